/*
 * Edits one link and its target inside a host dialog. OnInitDialog takes m_url apart, works out
 * its kind and sets the controls to match; OnOK puts the link together again. m_url holds the real
 * link while m_urlText holds what the address box shows, and for a page these differ. Validators
 * tie most controls to members, so handlers first transfer from the window, then change members,
 * then transfer back. The host calls CreateControls, then OnInitDialog, and OnOK after the dialog
 * was accepted.
 */
#include "dialogs/LinkSection.h"

#include "dialogs/PopupWindowDlg.h"
#include "document/PageLinkFunctions.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "foundation/DialogFunctions.h"
#include "foundation/StringFunctions.h"
#include "objects/text/WebBookmark.h"
#include "site/SelectPageDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

namespace
{
// Bind in CreateControls and Unbind in the destructor both use these ids, so the two lists have to
// agree.
enum
{
    LinkSectionIdType = 11031,
    LinkSectionIdUrlLabel = 11039,
    LinkSectionIdUrl = 11012,
    LinkSectionIdSmartType = 11099,
    LinkSectionIdAnchors = 11059,
    LinkSectionIdSelect = 11047,
    LinkSectionIdTargetLabel = 11102,
    LinkSectionIdTargetType = 11098,
    LinkSectionIdValueLabel = 11103,
    LinkSectionIdTarget = 11005,
    LinkSectionIdSettings = 11104
};

const wxString LinkSectionPopupStart = "javascript:popupwnd(";
// The prefix has 16 characters; OnInitDialog reads the page's digits from position 16.
const wxString LinkSectionPageLinkStart = "smartlink://page";

// The index is the value of m_smartLinkType and the entry in the smart link choice, so this order
// must match the labels added in CreateControls: 5 is "close" here and "Close the current browser
// window" there.
const char* const LinkSectionSmartLinks[] = {"smartlink://parent",   "smartlink://child", "smartlink://next",
                                             "smartlink://previous", "smartlink://back",  "smartlink://close",
                                             "smartlink://print",    "smartlink://reload"};
// Has to equal the number of entries above, since the search in OnInitDialog and the check in
// GetSmartLink rely on it.
constexpr int LinkSectionSmartLinkCount = 8;

// True for the characters that would end a quoted argument of the popup call
// or the call itself, or that the link's readers split at.
bool BreaksPopupCall(wxUniChar c)
{
    return c == '\'' || c == ',' || c == ')' || c == '\\' || c.GetValue() < 0x20;
}

// Writes the characters that would break the call as a percent sign and two hex digits, so the
// address keeps its meaning: a comma becomes %2C and a quote %27.
wxString EncodePopupAddress(const wxString& link)
{
    wxString result;
    for (wxUniChar c : link)
    {
        if (BreaksPopupCall(c))
            result << wxString::Format("%%%02X", static_cast<unsigned>(c.GetValue()));
        else
            result << c;
    }
    return result;
}

// Drops the breaking characters instead of encoding them, as these texts are not addresses: "4,00"
// becomes "400".
wxString CleanPopupText(const wxString& text)
{
    wxString result;
    for (wxUniChar c : text)
    {
        if (!BreaksPopupCall(c))
            result << c;
    }
    return result;
}

// The controls ShowKindControls turns on (enables or shows); the others it
// turns off.
enum LinkSectionControl
{
    // Each value is one bit, so they can be combined: a file link uses 1 + 4 + 8 + 16 = 29.
    TargetOn = 1,    // the target type choice is enabled
    AnchorsOn = 2,   // the anchor choice is enabled
    SelectOn = 4,    // the Select button is shown
    UrlEnabled = 8,  // the address box takes typing
    UrlShown = 16,   // the address box is shown
    SmartOn = 32     // the smart link choice is shown
};

// ReadPopupLink compares with exactly "yes", so the two have to change together.
const char* PopupYesNo(bool flag)
{
    return flag ? "yes" : "no";
}

// The bookmark kind is found by its class name, so that the section works
// whether or not that kind is part of the program.
bool IsBookmarkObject(const CZelvanObject* object)
{
    // The class is looked up until it is found and then remembered. While it is not found, no
    // object counts as a bookmark.
    static const wxClassInfo* bookmark = nullptr;
    if (!bookmark)
        bookmark = wxClassInfo::FindClass("CWebBookmark");
    return bookmark && object->IsKindOf(bookmark);
}
} // namespace

// The control pointers stay null until CreateControls. A target type of -1 stands for no choice
// yet; OnInitDialog replaces it.
CLinkSection::CLinkSection()
    : m_doc(nullptr)
    , m_pageItem(nullptr)
    , m_linkType(KindWebSite)
    , m_targetType(-1)
    , m_smartLinkType(0)
    , m_anchorMakesPageLink(false)
    , m_urlOnly(false)
    , m_linkTypeCombo(nullptr)
    , m_urlLabel(nullptr)
    , m_urlCtrl(nullptr)
    , m_smartLinkCombo(nullptr)
    , m_anchorLabel(nullptr)
    , m_anchorCombo(nullptr)
    , m_selectButton(nullptr)
    , m_targetLabel(nullptr)
    , m_targetTypeCombo(nullptr)
    , m_valueLabel(nullptr)
    , m_targetCombo(nullptr)
    , m_settingsButton(nullptr)
    , m_targetGroup(nullptr)
    , m_dialog(nullptr)
{
}

CLinkSection::~CLinkSection()
{
    // Without CreateControls nothing was bound. Otherwise the dialog must still exist here, which
    // holds when the section is a member of the dialog class, since members are destroyed before
    // the base class.
    if (!m_dialog)
        return;
    m_dialog->Unbind(wxEVT_CHOICE, &CLinkSection::OnTypeSelected, this, LinkSectionIdType);
    m_dialog->Unbind(wxEVT_CHOICE, &CLinkSection::OnTargetTypeSelected, this, LinkSectionIdTargetType);
    m_dialog->Unbind(wxEVT_BUTTON, &CLinkSection::OnSelectClick, this, LinkSectionIdSelect);
    m_dialog->Unbind(wxEVT_BUTTON, &CLinkSection::OnPopupPropertiesClick, this, LinkSectionIdSettings);
    m_dialog->Unbind(wxEVT_TEXT, &CLinkSection::OnUrlTextUpdated, this, LinkSectionIdUrl);
    // Mirrors the condition in CreateControls, so m_anchorMakesPageLink must not change after the
    // controls are made.
    if (m_anchorMakesPageLink)
        m_dialog->Unbind(wxEVT_CHOICE, &CLinkSection::OnBookmarksSelected, this, LinkSectionIdAnchors);
}

// m_anchorMakesPageLink has to be set before this call, because it decides whether the anchor
// choice gets a handler.
void CLinkSection::CreateControls(wxWindow* dialog, wxSizer* sizer, bool urlOnly, int urlWidth)
{
    m_dialog = dialog;
    m_urlOnly = urlOnly;
    const auto width = [dialog](int units) { return wxSize(dialog->ConvertDialogToPixels(wxSize(units, -1)).x, -1); };

    // Link
    auto* linkGroup = new wxStaticBoxSizer(wxVERTICAL, dialog, _("Link"));
    sizer->Add(linkGroup, 0, wxEXPAND | wxALL, 5);
    wxWindow* box = linkGroup->GetStaticBox();

    auto* typeRow = new wxBoxSizer(wxHORIZONTAL);
    linkGroup->Add(typeRow, 0, wxEXPAND);
    auto* linkToLabel = new wxStaticText(box, wxID_STATIC, _("&Link to:"), wxDefaultPosition, width(50));
    typeRow->Add(linkToLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxArrayString kinds;
    // The validator stores the selected index in m_linkType, so the entries must follow the order
    // of the Kind values. The URL-only mode offers the first two.
    kinds.Add(_("Web Site"));
    kinds.Add(_("Page in this project"));
    if (!urlOnly)
    {
        kinds.Add(_("Email Address"));
        kinds.Add(_("File"));
        kinds.Add(_("Smart Link"));
    }
    m_linkTypeCombo = new wxChoice(box, LinkSectionIdType, wxDefaultPosition, width(100), kinds, 0,
                                   wxGenericValidator(&m_linkType));
    typeRow->Add(m_linkTypeCombo, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* urlRow = new wxBoxSizer(wxHORIZONTAL);
    linkGroup->Add(urlRow, 0, wxEXPAND);
    m_urlLabel = new wxStaticText(box, LinkSectionIdUrlLabel, _("&URL:"), wxDefaultPosition, width(50));
    urlRow->Add(m_urlLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_urlCtrl = new wxTextCtrl(box, LinkSectionIdUrl, wxEmptyString, wxDefaultPosition, width(urlWidth), 0,
                               wxGenericValidator(&m_urlText));
    urlRow->Add(m_urlCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxArrayString smartTypes;
    smartTypes.Add(_("Parent page"));
    smartTypes.Add(_("Child page"));
    smartTypes.Add(_("Next page"));
    smartTypes.Add(_("Previous page"));
    smartTypes.Add(_("Back"));
    smartTypes.Add(_("Close the current browser window"));
    smartTypes.Add(_("Print the current page"));
    smartTypes.Add(_("Reload Page"));
    m_smartLinkCombo = new wxChoice(box, LinkSectionIdSmartType, wxDefaultPosition, width(100), smartTypes, 0,
                                    wxGenericValidator(&m_smartLinkType));
    // Shares its row with the address box; each call of ShowKindControls shows one of the two and
    // hides the other.
    m_smartLinkCombo->Hide();
    urlRow->Add(m_smartLinkCombo, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* anchorRow = new wxBoxSizer(wxHORIZONTAL);
    linkGroup->Add(anchorRow, 0, wxEXPAND);
    m_anchorLabel = new wxStaticText(box, wxID_STATIC, _("Anchor:"), wxDefaultPosition, width(50));
    anchorRow->Add(m_anchorLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Has no validator: its selection is set and read directly, and a transfer does not touch it.
    m_anchorCombo = new wxChoice(box, LinkSectionIdAnchors, wxDefaultPosition, width(100));
    anchorRow->Add(m_anchorCombo, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    anchorRow->AddStretchSpacer();
    m_selectButton = new wxButton(box, LinkSectionIdSelect, _("&Select..."));
    anchorRow->Add(m_selectButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Target Window or Frame
    m_targetGroup = new wxStaticBoxSizer(wxVERTICAL, dialog, _("Target Window or Frame"));
    sizer->Add(m_targetGroup, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    box = m_targetGroup->GetStaticBox();
    auto* targetRow = new wxBoxSizer(wxHORIZONTAL);
    m_targetGroup->Add(targetRow, 0, wxEXPAND);
    m_targetLabel = new wxStaticText(box, LinkSectionIdTargetLabel, _("&Target:"), wxDefaultPosition, width(50));
    targetRow->Add(m_targetLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxArrayString targetTypes;
    // As with the kinds, the index becomes m_targetType, so the order must match the Target
    // values.
    targetTypes.Add(_("Open in the same browser window"));
    targetTypes.Add(_("Open in a new browser window"));
    targetTypes.Add(_("Open in a popup window"));
    targetTypes.Add(_("Open in another window or frame"));
    m_targetTypeCombo = new wxChoice(box, LinkSectionIdTargetType, wxDefaultPosition, width(140), targetTypes, 0,
                                     wxGenericValidator(&m_targetType));
    targetRow->Add(m_targetTypeCombo, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    targetRow->AddStretchSpacer();
    m_valueLabel = new wxStaticText(box, LinkSectionIdValueLabel, _("&Value:"), wxDefaultPosition, width(22),
                                    wxALIGN_CENTRE_HORIZONTAL);
    targetRow->Add(m_valueLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    const wxString names[] = {"_blank", "_self", "_parent", "_top"};
    // The four names are suggestions; the box also takes a typed frame name.
    m_targetCombo = new wxComboBox(box, LinkSectionIdTarget, wxEmptyString, wxDefaultPosition, width(50), 4, names,
                                   wxCB_DROPDOWN, wxGenericValidator(&m_target));
    targetRow->Add(m_targetCombo, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* settingsRow = new wxBoxSizer(wxHORIZONTAL);
    m_targetGroup->Add(settingsRow, 0, wxEXPAND);
    settingsRow->AddStretchSpacer();
    m_settingsButton = new wxButton(box, LinkSectionIdSettings, _("Settings..."), wxDefaultPosition, width(50));
    settingsRow->Add(m_settingsButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    LineUpLabels({linkToLabel, m_urlLabel, m_anchorLabel, m_targetLabel}, width(50).x);

    // The controls are hidden but still created, so the rest of the section can use their pointers
    // in either mode.
    if (urlOnly)
    {
        m_anchorLabel->Hide();
        m_anchorCombo->Hide();
        m_targetTypeCombo->Hide();
        sizer->Show(m_targetGroup, false, true);
    }

    // Command events from the child controls travel up to the dialog, so they are caught there and
    // the host needs no entries of its own for them.
    dialog->Bind(wxEVT_CHOICE, &CLinkSection::OnTypeSelected, this, LinkSectionIdType);
    dialog->Bind(wxEVT_CHOICE, &CLinkSection::OnTargetTypeSelected, this, LinkSectionIdTargetType);
    dialog->Bind(wxEVT_BUTTON, &CLinkSection::OnSelectClick, this, LinkSectionIdSelect);
    dialog->Bind(wxEVT_BUTTON, &CLinkSection::OnPopupPropertiesClick, this, LinkSectionIdSettings);
    dialog->Bind(wxEVT_TEXT, &CLinkSection::OnUrlTextUpdated, this, LinkSectionIdUrl);
    if (m_anchorMakesPageLink)
        dialog->Bind(wxEVT_CHOICE, &CLinkSection::OnBookmarksSelected, this, LinkSectionIdAnchors);
}

// Lists the anchors of the given page, or of the current page when item is null. With neither, the
// old list stays.
void CLinkSection::FillBookmarks(CZelvanPageItem* item)
{
    if (!item)
        item = m_pageItem;
    if (!item)
        return;
    m_anchorCombo->Clear();
    // The blank first entry means no anchor. Callers trim the selection, which turns it into an
    // empty string.
    m_anchorCombo->Append(" ");
    for (CZelvanObject* object : item->Page.Objects)
    {
        if (IsBookmarkObject(object))
            m_anchorCombo->Append(GetBookmarkAnchor(object));
    }
}

void CLinkSection::OnInitDialog()
{
    // The current page's anchors come first, for links such as "#top" that name no page. A link to
    // another page refills the list further down.
    FillBookmarks(m_pageItem);

    // Target type. A popup call that cannot be taken apart is treated as an
    // address, so that OK keeps it as it is instead of wrapping it in a
    // second call.
    if (m_url.Contains(LinkSectionPopupStart) && ReadPopupLink(m_url, m_url, m_popupInfo))
        m_targetType = TargetPopup;
    else if (m_target.empty() || m_target.CmpNoCase("_self") == 0)
        m_targetType = TargetSameWindow;
    else if (m_target.CmpNoCase("_blank") == 0)
        m_targetType = TargetNewWindow;
    else
        m_targetType = TargetOther;

    // What the link points to.
    m_linkType = KindWebSite;
    // If the link was a popup call, ReadPopupLink has already replaced m_url with the address
    // inside it, so the steps below classify that address.
    m_urlText = m_url;
    CZelvanPageItem* linkPage = nullptr;
    const int colon = m_url.Find(':');
    if (colon != wxNOT_FOUND)
    {
        // The scheme compares without case, so "MAILTO:" is an email link too.
        const wxString scheme = m_url.Left(static_cast<size_t>(colon)).Lower();
        if (scheme == "mailto")
        {
            m_linkType = KindEmail;
            ShowKindControls(UrlEnabled | UrlShown, _("To:"));
        }
        else if (scheme == "file")
        {
            m_linkType = KindFile;
            ShowKindControls(TargetOn | SelectOn | UrlEnabled | UrlShown, _("Filename:"), _("Browse..."));
        }
        else if (scheme == "smartlink")
        {
            // Ends at the count when no fixed smart link matches; the whole link has to match,
            // with case.
            int smart = 0;
            while (smart < LinkSectionSmartLinkCount && m_url != LinkSectionSmartLinks[smart])
                ++smart;
            if (smart == LinkSectionSmartLinkCount && m_url.Contains(LinkSectionPageLinkStart))
            {
                long id = 0;
                if (!m_url.Mid(16, 5).ToLong(&id, 10))
                    id = 0;
                linkPage = m_doc ? m_doc->FindPageID(static_cast<int>(id)) : nullptr;
            }
            if (linkPage)
            {
                m_linkType = KindPage;
                // The path is taken from the page found, also when the id
                // digits were not a number.
                m_urlText = GetPageName(wxString::Format("smartlink://page%05d", linkPage->PageID), m_doc,
                                        m_pageItem);
                // Must come before the anchor lookup below, which searches this list.
                FillBookmarks(linkPage);
                ShowKindControls(TargetOn | AnchorsOn | SelectOn | UrlShown, _("Page:"));
            }
            else if (smart < LinkSectionSmartLinkCount)
            {
                m_linkType = KindSmartLink;
                m_smartLinkType = smart;
                ShowKindControls(TargetOn | SmartOn, _("Type:"));
            }
            else
            {
                // A page that no longer exists or an unknown smart link: shown
                // whole as an address, so that OK keeps it.
                ShowKindControls(TargetOn | UrlEnabled | UrlShown, _("URL:"));
            }
        }
        else
            ShowKindControls(TargetOn | UrlEnabled | UrlShown, _("URL:"));
    }
    else
    {
        // A relative link is traced back to a page by its file name: "./news/index.html" gives
        // "index.html" and then "index". Links starting with "../" contain "./" as well.
        if (m_url.Contains("./"))
        {
            wxString name = m_url.AfterLast('/');
            if (name.Contains("."))
                name = name.BeforeLast('.');
            linkPage = m_doc ? m_doc->FindPageName(name) : nullptr;
            if (linkPage)
            {
                m_linkType = KindPage;
                m_urlText = name;
                m_targetTypeCombo->Enable();
                FillBookmarks(linkPage);
                m_anchorCombo->Enable();
                m_urlCtrl->Disable();
            }
        }
        m_urlLabel->SetLabel(_("Page:"));
    }

    // Anchor.
    if (m_url.Contains("#"))
    {
        const wxString anchor = m_url.AfterFirst('#');
        // The comparison is case-sensitive, so "#Top" does not find the anchor "top".
        const int entry = m_anchorCombo->FindString(anchor, true);
        if (entry != wxNOT_FOUND)
        {
            m_anchorCombo->SetSelection(entry);
            if (m_anchorMakesPageLink)
                m_linkType = KindPage;
            m_targetTypeCombo->Enable();
            m_anchorCombo->Enable();
            m_urlCtrl->Disable();
        }
        else
        {
            // An anchor the page no longer has: the link is shown whole as an
            // address, so that OK keeps it.
            m_linkType = KindWebSite;
            m_urlText = m_url;
            ShowKindControls(TargetOn | UrlEnabled | UrlShown, _("URL:"));
        }
    }

    // Kinds the URL-only mode does not offer show their link as an address,
    // which OK then keeps.
    if (m_urlOnly && m_linkType > KindPage)
    {
        // These kinds have no entry in the two-entry choice, so their index could not be selected
        // there.
        m_linkType = KindWebSite;
        m_urlText = m_url;
        m_urlCtrl->Enable();
        m_urlCtrl->Show();
        m_smartLinkCombo->Hide();
        m_selectButton->Hide();
        m_urlLabel->SetLabel(_("URL:"));
    }

    // The Select button does nothing for a web address.
    if (m_linkType == KindWebSite)
        m_selectButton->Hide();

    if (m_url.empty())
    {
        // A new link starts as a page link, with the prompt to select a page as its text. OnOK
        // does not use that text for pages, so it cannot end up in the link.
        m_linkType = KindPage;
        OnSelchangeType();
    }

    EnableTargetControls();
    // The code above mostly changed members; this puts them into the controls. Relayout follows
    // because controls were shown or hidden.
    m_dialog->TransferDataToWindow();
    Relayout();
}

// Gives the fields the starting values of the kind in m_linkType, which must already hold the new
// kind.
void CLinkSection::OnSelchangeType()
{
    // An empty list has no entry 0 to select.
    if (m_anchorCombo->GetCount() > 0)
        m_anchorCombo->SetSelection(0);

    switch (m_linkType)
    {
    case KindWebSite:
        // A relative address is kept; any other text gives way to the start of a web address.
        if (!m_urlText.Contains("./"))
            m_urlText = "http://";
        ShowKindControls(TargetOn | UrlEnabled | UrlShown, _("&URL:"));
        break;
    case KindPage:
        m_urlText = _("Click 'Select' to choose a page");
        // OnOK builds a page link from m_url, so the previous address must go. Without a page
        // selected, an anchor "top" then gives just "#top".
        m_url.clear();
        ShowKindControls(TargetOn | AnchorsOn | SelectOn | UrlShown, _("Page:"), _("Select..."));
        break;
    case KindEmail:
        m_urlText = "mailto:";
        // The target choice is disabled for email links, so an earlier target is reset here; the
        // user could not change it any more.
        m_target.clear();
        m_targetType = TargetSameWindow;
        ShowKindControls(UrlEnabled | UrlShown, _("T&o:"));
        break;
    case KindFile:
        m_urlText = "file://";
        m_target.clear();
        m_targetType = TargetSameWindow;
        ShowKindControls(TargetOn | SelectOn | UrlEnabled | UrlShown, _("FileName"), _("Browse..."));
        break;
    case KindSmartLink:
        ShowKindControls(TargetOn | SmartOn, _("Type:"));
        break;
    default:
        break;
    }

    EnableTargetControls();
    m_dialog->TransferDataToWindow();
    Relayout();
}

// Expects the members to hold the controls' values already. The anchor is the exception, as its
// choice is read directly.
void CLinkSection::OnOK()
{
    switch (m_linkType)
    {
    case KindPage:
    {
        wxString anchor = m_anchorCombo->GetStringSelection();
        anchor.Trim(true);
        // For a page m_urlText is display text, so the link is made from m_url and the anchor.
        ApplyAnchor(anchor);
        break;
    }
    case KindSmartLink:
        m_url = GetSmartLink(m_smartLinkType);
        break;
    default:
        // Web, email and file links are taken as typed.
        m_url = m_urlText;
        break;
    }

    if (m_targetType == TargetPopup)
    {
        // Wrapped last, so that the anchor and smart link are inside the call. OnInitDialog
        // unwraps it again.
        m_url = MakePopupLink(m_url, m_popupInfo);
        m_target = "_self";
    }
}

void CLinkSection::OnTypeSelected(wxCommandEvent& /*event*/)
{
    // Brings the new kind into m_linkType and saves the other fields, which the transfer back at
    // the end of OnSelchangeType would otherwise overwrite with old values.
    m_dialog->TransferDataFromWindow();
    OnSelchangeType();
}

void CLinkSection::OnTargetTypeSelected(wxCommandEvent& /*event*/)
{
    m_dialog->TransferDataFromWindow();
    switch (m_targetType)
    {
    case TargetSameWindow:
    case TargetPopup:
        m_target = "_self";
        break;
    case TargetNewWindow:
        m_target = "_blank";
        break;
    default:
        // Another window or frame needs a name from the user, so the box starts empty;
        // EnableTargetControls then unlocks it.
        m_target.clear();
        break;
    }
    EnableTargetControls();
    m_dialog->TransferDataToWindow();
}

void CLinkSection::OnSelectClick(wxCommandEvent& /*event*/)
{
    if (m_linkType == KindFile)
    {
        wxFileDialog dialog(m_dialog, _("Select a file"), wxEmptyString, wxEmptyString, _("All Files (*.*)|*.*"),
                            wxFD_OPEN);
        if (dialog.ShowModal() != wxID_OK || dialog.GetPath().empty())
            return;
        // Picks up what was typed in the other fields before the transfer back replaces it.
        m_dialog->TransferDataFromWindow();
        m_url = "file://" + dialog.GetPath();
        m_urlText = m_url;
        m_dialog->TransferDataToWindow();
    }
    else if (m_linkType == KindPage)
    {
        CSelectPageDlg dialog(m_dialog, 10107, _("Select Page"), wxDefaultPosition, wxDefaultSize,
                              wxDEFAULT_DIALOG_STYLE | wxMAXIMIZE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
        dialog.m_Document = m_doc;
        dialog.m_ShowFiles = true;
        // The document and the file option have to be set before this call, and the call made
        // before the dialog is shown.
        dialog.OnInitDialog();
        if (dialog.ShowModal() != wxID_OK)
            return;
        m_dialog->TransferDataFromWindow();
        if (dialog.m_SelectedItem)
        {
            m_url = wxString::Format("smartlink://page%05d", dialog.m_SelectedItem->PageID);
            FillBookmarks(dialog.m_SelectedItem);
        }
        m_linkType = KindPage;
        // Anchors belong to a page, so the choice goes back to the blank entry.
        if (m_anchorCombo->GetCount() > 0)
            m_anchorCombo->SetSelection(0);
        // The box shows the page's name while m_url keeps the smart link.
        m_urlText = GetPageName(m_url, m_doc, m_pageItem);
        m_dialog->TransferDataToWindow();
    }
}

// The dialog works on copies of the settings, so Cancel leaves m_popupInfo unchanged. A new
// setting has to be copied both before and after showing.
void CLinkSection::OnPopupPropertiesClick(wxCommandEvent& /*event*/)
{
    CPopupWindowDlg dialog(m_dialog, 10033, _("Popup Window Settings"));
    dialog.Centre(wxBOTH);
    dialog.m_bResizable = m_popupInfo.Resizable;
    dialog.m_bMenuBar = m_popupInfo.MenuBar;
    dialog.m_bLocationBar = m_popupInfo.LocationBar;
    dialog.m_bScrollbars = m_popupInfo.ScrollBars;
    dialog.m_bStatusBar = m_popupInfo.StatusBar;
    dialog.m_bToolbar = m_popupInfo.ToolBar;
    dialog.m_strLeft = m_popupInfo.Left;
    dialog.m_strTop = m_popupInfo.Top;
    dialog.m_strWidth = m_popupInfo.Width;
    dialog.m_strHeight = m_popupInfo.Height;
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_popupInfo.Resizable = dialog.m_bResizable;
    m_popupInfo.MenuBar = dialog.m_bMenuBar;
    m_popupInfo.LocationBar = dialog.m_bLocationBar;
    m_popupInfo.ScrollBars = dialog.m_bScrollbars;
    m_popupInfo.StatusBar = dialog.m_bStatusBar;
    m_popupInfo.ToolBar = dialog.m_bToolbar;
    m_popupInfo.Left = dialog.m_strLeft;
    m_popupInfo.Top = dialog.m_strTop;
    m_popupInfo.Width = dialog.m_strWidth;
    m_popupInfo.Height = dialog.m_strHeight;
}

void CLinkSection::OnUrlTextUpdated(wxCommandEvent& event)
{
    // Nothing is stored here; the typed text reaches m_urlText at the next transfer from the
    // window.
    event.Skip();
}

void CLinkSection::OnBookmarksSelected(wxCommandEvent& /*event*/)
{
    m_dialog->TransferDataFromWindow();
    wxString anchor = m_anchorCombo->GetStringSelection();
    anchor.Trim(true).Trim(false);
    // The blank entry removes the anchor from a link of any kind, while a named anchor is added to
    // page links alone.
    if (anchor.empty() || m_linkType == KindPage)
        ApplyAnchor(anchor);
    m_dialog->TransferDataToWindow();
}

wxString CLinkSection::MakePopupLink(const wxString& link, const CPopupWindowInfo& info)
{
    // Each later piece closes the quote before it and opens its own, and the last line closes the
    // final one. The result has eleven arguments: the address, six flags and four position and
    // size texts, as in javascript:popupwnd('a.htm','no','no', and so on.
    wxString result = LinkSectionPopupStart + "'" + EncodePopupAddress(link);
    // ReadPopupLink takes the flags back by position, so this order must match its pieces 1 to 6,
    // and the texts below its pieces 7 to 10.
    for (bool flag : {info.ToolBar, info.MenuBar, info.LocationBar, info.Resizable, info.ScrollBars, info.StatusBar})
        result << "','" << PopupYesNo(flag);
    for (const wxString* text : {&info.Left, &info.Top, &info.Width, &info.Height})
        result << "','" << CleanPopupText(*text);
    result << "')";
    return result;
}

// Gives false when there is no call or the number of arguments is wrong, and then link and info
// are unchanged. OnInitDialog passes m_url as both text and link, which works because text is not
// read after link is written.
bool CLinkSection::ReadPopupLink(const wxString& text, wxString& link, CPopupWindowInfo& info)
{
    const int start = text.Find(LinkSectionPopupStart);
    if (start == wxNOT_FOUND)
        return false;
    wxString arguments = text.Mid(static_cast<size_t>(start) + LinkSectionPopupStart.length());
    const size_t close = arguments.find(')', static_cast<size_t>(start) + LinkSectionPopupStart.length());
    if (close != wxString::npos)
        arguments.Truncate(close);
    wxArrayString pieces;
    if (Split(arguments, ",", pieces) != 11)
        return false;
    link = pieces[0];
    // Anything other than "yes" turns the setting off.
    info.ToolBar = pieces[1] == "yes";
    info.MenuBar = pieces[2] == "yes";
    info.LocationBar = pieces[3] == "yes";
    info.Resizable = pieces[4] == "yes";
    info.ScrollBars = pieces[5] == "yes";
    info.StatusBar = pieces[6] == "yes";
    info.Left = pieces[7];
    info.Top = pieces[8];
    info.Width = pieces[9];
    info.Height = pieces[10];
    return true;
}

wxString CLinkSection::GetSmartLink(int type)
{
    // An index outside the table, such as -1 for no selection, gives an empty link.
    return type >= 0 && type < LinkSectionSmartLinkCount ? wxString(LinkSectionSmartLinks[type]) : wxString();
}

// Goes by m_targetType, so it has to be called after that member is set.
void CLinkSection::EnableTargetControls()
{
    m_settingsButton->Enable(m_targetType == TargetPopup);
    m_targetCombo->Enable(m_targetType == TargetOther);
}

// Sets all these controls at once: a flag left out turns its control off, so nothing remains from
// the previous kind. An empty selectLabel keeps the button's caption.
void CLinkSection::ShowKindControls(int on, const wxString& urlLabel, const wxString& selectLabel)
{
    m_targetTypeCombo->Enable((on & TargetOn) != 0);
    m_anchorCombo->Enable((on & AnchorsOn) != 0);
    m_selectButton->Show((on & SelectOn) != 0);
    if (!selectLabel.empty())
        m_selectButton->SetLabel(selectLabel);
    m_urlCtrl->Enable((on & UrlEnabled) != 0);
    m_urlCtrl->Show((on & UrlShown) != 0);
    m_urlLabel->SetLabel(urlLabel);
    m_smartLinkCombo->Show((on & SmartOn) != 0);
}

void CLinkSection::Relayout()
{
    m_dialog->Layout();
    // SetSizeHints fits the dialog to the controls now visible and makes that its smallest size.
    if (m_dialog->GetSizer())
        m_dialog->GetSizer()->SetSizeHints(m_dialog);
}

void CLinkSection::ApplyAnchor(const wxString& anchor)
{
    const int hash = m_url.Find('#');
    if (hash != wxNOT_FOUND)
        m_url.Truncate(static_cast<size_t>(hash));
    if (!anchor.empty())
        m_url << "#" << anchor;
}
