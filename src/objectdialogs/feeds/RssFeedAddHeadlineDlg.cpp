/*
 * Edits one headline's subject, description and link, turning the stored link into a type plus a
 * readable text and back again. OnInitDialog sorts the link into a web address, a page of the
 * document or a link it can't place, then sets linkType, displayUrl and the controls to match.
 * Validators carry linkType and displayUrl between members and controls, so handlers pull from the
 * window before changing members and push back afterwards. While a page is the target, link holds
 * the real value and displayUrl only its name; for a web address, OnOK copies the typed text into
 * link.
 */
#include "objectdialogs/feeds/RssFeedAddHeadlineDlg.h"

#include "document/PageLinkFunctions.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "foundation/DialogFunctions.h"
#include "site/SelectPageDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

wxIMPLEMENT_DYNAMIC_CLASS(CRssFeedAddHeadlineDlg, CZelvanDialog);

CRssFeedAddHeadlineDlg::CRssFeedAddHeadlineDlg()
    : doc(nullptr)
    , pageItem(nullptr)
    , linkType(LinkTypeWebSite)
    , m_linkTypeChoice(nullptr)
    , m_urlText(nullptr)
    , m_urlLabel(nullptr)
    , m_selectButton(nullptr)
{
}

// The delegated constructor has set every pointer to null before Create runs, so nothing stored
// during creation is overwritten afterwards.
CRssFeedAddHeadlineDlg::CRssFeedAddHeadlineDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                               const wxPoint& pos, const wxSize& size, long style)
    : CRssFeedAddHeadlineDlg()
{
    Create(parent, id, caption, pos, size, style);
}

void CRssFeedAddHeadlineDlg::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    const wxSize labelSize = ConvertDialogToPixels(wxSize(50, 10));

    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, _("General"));
    outer->Add(general, 0, wxEXPAND | wxALL, 5);
    auto* generalGrid = new wxFlexGridSizer(2, 0, 0);
    general->Add(generalGrid, 0, wxEXPAND);
    generalGrid->Add(new wxStaticText(general->GetStaticBox(), wxID_STATIC, _("Subject:"), wxDefaultPosition,
                                      labelSize),
                     0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    generalGrid->Add(new wxTextCtrl(general->GetStaticBox(), SubjectId, wxEmptyString, wxDefaultPosition,
                                    ConvertDialogToPixels(wxSize(200, 12)), 0, wxTextValidator(wxFILTER_NONE, &subject)),
                     0, wxALL, 5);
    generalGrid->Add(new wxStaticText(general->GetStaticBox(), wxID_STATIC, _("Description:"), wxDefaultPosition,
                                      labelSize),
                     0, wxALL, 5);
    generalGrid->Add(new wxTextCtrl(general->GetStaticBox(), DescriptionId, wxEmptyString, wxDefaultPosition,
                                    ConvertDialogToPixels(wxSize(200, 36)), 0,
                                    wxTextValidator(wxFILTER_NONE, &description)),
                     0, wxALL, 5);

    auto* linkBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Link"));
    outer->Add(linkBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    wxWindow* box = linkBox->GetStaticBox();
    auto* typeRow = new wxBoxSizer(wxHORIZONTAL);
    linkBox->Add(typeRow, 0, wxEXPAND);
    typeRow->Add(new wxStaticText(box, wxID_STATIC, _("&Link To:"), wxDefaultPosition, labelSize), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxArrayString types;
    types.Add(_("Web Site"));
    types.Add(_("Page in this project"));
    // The order of the two entries must match LinkTypeWebSite (0) and LinkTypePage (1), because
    // the validator stores the selected index in linkType.
    m_linkTypeChoice = new wxChoice(box, LinkTypeId, wxDefaultPosition, ConvertDialogToPixels(wxSize(100, 12)), types,
                                    0, wxGenericValidator(&linkType));
    typeRow->Add(m_linkTypeChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* urlRow = new wxBoxSizer(wxHORIZONTAL);
    linkBox->Add(urlRow, 0, wxEXPAND);
    m_urlLabel = new wxStaticText(box, UrlLabelId, _("&URL:"), wxDefaultPosition, labelSize);
    urlRow->Add(m_urlLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_urlText = new wxTextCtrl(box, UrlId, wxEmptyString, wxDefaultPosition, ConvertDialogToPixels(wxSize(200, 12)),
                               0, wxTextValidator(wxFILTER_NONE, &displayUrl));
    urlRow->Add(m_urlText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_selectButton = new wxButton(box, SelectId, _("&Select..."), wxDefaultPosition,
                                  ConvertDialogToPixels(wxSize(50, 14)));
    urlRow->Add(m_selectButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    AddStandardButtons(this, outer, wxBOTTOM | wxLEFT | wxRIGHT);

    Bind(wxEVT_CHOICE, &CRssFeedAddHeadlineDlg::OnTypeSelected, this, LinkTypeId);
    Bind(wxEVT_BUTTON, &CRssFeedAddHeadlineDlg::OnSelectClick, this, SelectId);
}

// Remembers both the link and the text shown for it, so that OnOK can tell an untouched text from
// an edited one. The text is shown as an editable web address even where it is only a description
// of the link.
void CRssFeedAddHeadlineDlg::KeepUnplacedLink(const wxString& shown)
{
    linkType = LinkTypeWebSite;
    displayUrl = shown;
    m_keptLink = link;
    m_keptDisplay = shown;
    m_selectButton->Hide();
    m_urlText->Enable();
    m_urlLabel->SetLabel(_("URL:"));
}

void CRssFeedAddHeadlineDlg::OnInitDialog()
{
    m_keptLink.clear();
    m_keptDisplay.clear();
    const int colon = link.Find(':');
    if (colon != wxNOT_FOUND)
    {
        const wxString scheme = link.Left(static_cast<size_t>(colon)).Lower();
        int id = -1;
        if (scheme != "smartlink")
        {
            linkType = LinkTypeWebSite;
            m_selectButton->Hide();
            m_urlText->Enable();
            m_urlLabel->SetLabel(_("URL:"));
            displayUrl = link;
        }
        else if (doc && GetSmartLinkPageID(link, id) && doc->FindPageID(id))
        {
            linkType = LinkTypePage;
            m_selectButton->Show();
            m_urlText->Disable();
            m_urlLabel->SetLabel(_("Page:"));
            displayUrl = GetPageName(link, doc, pageItem);
        }
        else
        {
            // Another smart link, or a page that is gone.
            KeepUnplacedLink(GetSmartLinkDescription(link, doc));
        }
    }
    else if (!link.empty())
    {
        // Reduces a relative path to a page name: "./news.html" gives "news.html" and then "news".
        // Only the last dot is cut, so "a.b.html" gives "a.b". The link itself is left alone and,
        // being a page link, survives OnOK unchanged.
        wxString name = link.AfterLast('/');
        if (name.Find('.', true) != wxNOT_FOUND)
            name = name.BeforeLast('.');
        if (link.Contains("./") && doc && !name.empty() && doc->FindPageName(name))
        {
            linkType = LinkTypePage;
            m_selectButton->Show();
            m_urlText->Disable();
            m_urlLabel->SetLabel(_("Page:"));
            displayUrl = name;
        }
        else
        {
            // A relative path the site holds no page for.
            KeepUnplacedLink(link);
        }
    }
    else
    {
        // An empty link, as for a new headline, starts as a page still to be chosen.
        // OnSelchangeType does its own layout and transfer, hence the early return.
        linkType = LinkTypePage;
        OnSelchangeType();
        return;
    }
    Layout();
    TransferDataToWindow();
}

void CRssFeedAddHeadlineDlg::OnSelchangeType()
{
    // Once the type is set anew, the kept link must not come back through OnOK, even if the same
    // text were typed again.
    m_keptLink.clear();
    m_keptDisplay.clear();
    if (linkType == LinkTypePage)
    {
        m_selectButton->Show();
        m_selectButton->SetLabel(_("Select..."));
        m_urlText->Disable();
        m_urlLabel->SetLabel(_("Page:"));
        // Clearing link means that OK without a chosen page yields an empty link, not the one from
        // before the change. The prompt goes into displayUrl only and never reaches link while the
        // type is a page.
        link.clear();
        displayUrl = _("Click 'Select' to choose a page");
    }
    else
    {
        if (!displayUrl.Contains("./"))
            displayUrl = "http://";
        m_selectButton->Hide();
        m_urlText->Enable();
        m_urlLabel->SetLabel(_("&URL:"));
    }
    Layout();
    TransferDataToWindow();
}

void CRssFeedAddHeadlineDlg::OnTypeSelected(wxCommandEvent& /*event*/)
{
    // Brings the new selection into linkType, which OnSelchangeType reads, and saves the typed
    // subject and description before that method writes all members back to the window.
    TransferDataFromWindow();
    OnSelchangeType();
}

void CRssFeedAddHeadlineDlg::OnSelectClick(wxCommandEvent& /*event*/)
{
    if (linkType != LinkTypePage)
        return;
    CSelectPageDlg dialog(this, 10107, _("Select Page"), wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER |
                              wxTAB_TRAVERSAL);
    dialog.m_Document = doc;
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK || !dialog.m_SelectedItem)
        return;
    // What was typed so far stays.
    TransferDataFromWindow();
    link = wxString::Format("smartlink://page%05d", dialog.m_SelectedItem->PageID);
    linkType = LinkTypePage;
    displayUrl = GetPageName(link, doc, pageItem);
    TransferDataToWindow();
}

void CRssFeedAddHeadlineDlg::OnOK()
{
    // For a page, link was already set by OnInitDialog or OnSelectClick, and displayUrl holds a
    // name or prompt that must not replace it.
    if (linkType != LinkTypeWebSite)
        return;
    // If the text still equals what was shown for an unplaced link, the original link returns; any
    // edit makes the text itself the link.
    if (!m_keptLink.empty() && displayUrl == m_keptDisplay)
        link = m_keptLink;
    else
        link = displayUrl;
}
