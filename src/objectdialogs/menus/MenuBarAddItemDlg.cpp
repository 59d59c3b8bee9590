/*
 * Builds the small dialog behind both adding and editing a menu entry: a text field above the
 * shared link section. The text passes through a validator into m_text, whereas address, target,
 * document and page are references straight into the section.
 */
#include "objectdialogs/menus/MenuBarAddItemDlg.h"

#include "foundation/DialogFunctions.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMenuBarAddItemDlg, CZelvanDialog);

// m_link is declared before the references and so already exists when they are bound to its
// fields; that order in the class must stay.
CMenuBarAddItemDlg::CMenuBarAddItemDlg()
    : m_url(m_link.m_url)
    , m_target(m_link.m_target)
    , m_doc(m_link.m_doc)
    , m_pageItem(m_link.m_pageItem)
{
    // A bookmark named in the link makes it a page link.
    m_link.m_anchorMakesPageLink = true;
}

CMenuBarAddItemDlg::CMenuBarAddItemDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                       const wxPoint& pos, const wxSize& size, long style)
    : CMenuBarAddItemDlg()
{
    // The delegated constructor has bound the references by now, so Create works on a complete
    // object.
    Create(parent, id, caption, pos, size, style);
}

void CMenuBarAddItemDlg::CreateControls()
{
    const auto width = [this](int units) { return wxSize(ConvertDialogToPixels(wxSize(units, -1)).x, -1); };

    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(mainSizer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    mainSizer->Add(inner, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* general = new wxStaticBoxSizer(wxHORIZONTAL, this, _("General"));
    inner->Add(general, 0, wxEXPAND | wxALL, 5);
    wxWindow* box = general->GetStaticBox();
    general->Add(new wxStaticText(box, wxID_STATIC, _("&Item Text:"), wxDefaultPosition, width(50)), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The validator holds the address of m_text: set the member before the dialog is shown and
    // read it after OK.
    general->Add(new wxTextCtrl(box, 11004, wxEmptyString, wxDefaultPosition, width(250), 0,
                                wxGenericValidator(&m_text)),
                 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_link.CreateControls(this, inner, false, 250);
    AddStandardButtons(this, mainSizer, wxLEFT | wxRIGHT | wxBOTTOM);
}
