/*
 * Edits a link through an embedded CLinkSection and adds an optional list of the document's link
 * styles. The dialog's public link fields are references into the section, so both work on the
 * same data and nothing has to be copied between them. CreateControls builds the section and then
 * the style row; OnInitDialog fills both. The chosen style travels as a name in m_strStyleName,
 * where an empty name means none.
 */
#include "dialogs/LinkDlg.h"

#include "document/DocumentHost.h"
#include "document/ZelvanDoc.h"
#include "foundation/DialogFunctions.h"
#include "foundation/HyperLinkStyle.h"
#include "styles/StyleManagerSheet.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace
{
// The style controls sit inside a static box; their command events travel up to the dialog, where
// the event table matches them by these ids.
enum
{
    LinkDlgIdStyles = 11170,
    LinkDlgIdModifyStyles = 11171
};
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CLinkDlg, CZelvanDialog);

wxBEGIN_EVENT_TABLE(CLinkDlg, CZelvanDialog)
    EVT_COMBOBOX(LinkDlgIdStyles, CLinkDlg::OnStyleSelected)
    EVT_BUTTON(LinkDlgIdModifyStyles, CLinkDlg::OnModifyStyleClick)
wxEND_EVENT_TABLE()

CLinkDlg::CLinkDlg()
    : m_strLink(m_section.m_url)
    , m_strTarget(m_section.m_target)
    , m_strDisplayText(m_section.m_urlText)
    , m_pDocument(m_section.m_doc)
    , m_pPageItem(m_section.m_pageItem)
    , m_PopupInfo(m_section.m_popupInfo)
    , m_nType(m_section.m_linkType)
    , m_nTargetType(m_section.m_targetType)
    , m_nSmartType(m_section.m_smartLinkType)
    , m_bShowLinkStyles(false)
    , m_bUrlOnly(false)
    , m_pType(m_section.m_linkTypeCombo)
    , m_pUrlLabel(m_section.m_urlLabel)
    , m_pUrl(m_section.m_urlCtrl)
    , m_pSmartType(m_section.m_smartLinkCombo)
    , m_pBookmarkLabel(m_section.m_anchorLabel)
    , m_pBookmarks(m_section.m_anchorCombo)
    , m_pSelect(m_section.m_selectButton)
    , m_pTargetLabel(m_section.m_targetLabel)
    , m_pTargetType(m_section.m_targetTypeCombo)
    , m_pValueLabel(m_section.m_valueLabel)
    , m_pTarget(m_section.m_targetCombo)
    , m_pSettings(m_section.m_settingsButton)
    , m_pStyles(nullptr)
    , m_pModifyStyles(nullptr)
    , m_pMainSizer(nullptr)
{
    // A bookmark of the current page named in the link makes it a page link.
    m_section.m_anchorMakesPageLink = true;
}

// The delegated constructor binds the references and sets m_anchorMakesPageLink first. The two
// flags must be stored before Create, because CreateControls reads them.
CLinkDlg::CLinkDlg(wxWindow* parent, bool showLinkStyles, bool urlOnly, wxWindowID id, const wxString& caption,
                   const wxPoint& pos, const wxSize& size, long style)
    : CLinkDlg()
{
    m_bShowLinkStyles = showLinkStyles;
    m_bUrlOnly = urlOnly;
    Create(parent, id, caption, pos, size, style);
}

void CLinkDlg::CreateControls()
{
    // Turns a width in dialog units into pixels and leaves the height at its default.
    const auto width = [this](int units) { return wxSize(ConvertDialogToPixels(wxSize(units, -1)).x, -1); };

    m_pMainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_pMainSizer);

    m_section.CreateControls(this, m_pMainSizer, m_bUrlOnly, 200);

    // Appearance
    if (m_bShowLinkStyles)
    {
        auto* appearance = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Appearance"));
        m_pMainSizer->Add(appearance, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
        wxWindow* box = appearance->GetStaticBox();
        appearance->Add(new wxStaticText(box, wxID_STATIC, _("Sty&le:"), wxDefaultPosition, width(50)), 0,
                        wxALIGN_CENTER_VERTICAL | wxALL, 5);
        m_pStyles = new wxComboBox(box, LinkDlgIdStyles, wxEmptyString, wxDefaultPosition, width(100), 0, nullptr,
                                   wxCB_READONLY);
        appearance->Add(m_pStyles, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        appearance->AddStretchSpacer();
        m_pModifyStyles = new wxButton(box, LinkDlgIdModifyStyles, _("&Styles..."));
        appearance->Add(m_pModifyStyles, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }

    AddStandardButtons(this, m_pMainSizer, wxBOTTOM);
}

void CLinkDlg::OnInitDialog()
{
    // The style list is filled if the flag is set, and FillStyles uses m_pStyles unchecked. The
    // flag must therefore keep the value it had in CreateControls.
    m_section.OnInitDialog();
    if (m_bShowLinkStyles)
        FillStyles(_("None"));
}

void CLinkDlg::OnStyleSelected(wxCommandEvent& /*event*/)
{
    const int entry = m_pStyles ? m_pStyles->GetSelection() : wxNOT_FOUND;
    // Entry 0 is "None" and no selection is -1, so both give an empty name.
    m_strStyleName = entry > 0 ? m_pStyles->GetString(static_cast<unsigned>(entry)) : wxString();
}

void CLinkDlg::OnModifyStyleClick(wxCommandEvent& event)
{
    event.Skip();
    if (!m_pDocument || !m_pStyles)
        return;
    wxWindow* parent = GetDocumentHost().GetDialogParent();
    CStyleManagerSheet sheet(parent ? parent : this, m_pDocument, CStyleManagerSheet::LinkStylesOnly);
    if (sheet.ShowModal() != wxID_OK)
        return;
    // The sheet's changes are applied before the refill, so that the list shows the new set of
    // styles.
    sheet.ApplyPages();
    FillStyles(_("None"));
    // A style that is gone is no longer the link's.
    if (m_pStyles->GetSelection() <= 0)
        m_strStyleName.clear();
}

// Append returns the entry's index. "None" takes 0, so a style's index is at least 1 and 0 can
// stand for no match yet; the first match wins. With the styles Menu and Footer and the name
// "footer", entry 2 is selected. The name itself is left as it is.
void CLinkDlg::FillStyles(const wxString& none)
{
    m_pStyles->Clear();
    m_pStyles->Append(none);
    int selected = 0;
    if (m_pDocument)
    {
        for (const CHyperLinkStyle& style : m_pDocument->HyperLinkStyles)
        {
            const int entry = m_pStyles->Append(style.Name);
            if (selected == 0 && !m_strStyleName.empty() && style.Name.CmpNoCase(m_strStyleName) == 0)
                selected = entry;
        }
    }
    m_pStyles->SetSelection(selected);
}
