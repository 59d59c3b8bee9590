#include "dialogs/LinkDlg.h"

#include "dialogs/PopupWindowDlg.h"
#include "document/PageLinkFunctions.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "foundation/DialogFunctions.h"
#include "foundation/HyperLinkStyle.h"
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
enum
{
    ID_TYPE = 11031,
    ID_URL_LABEL = 11039,
    ID_URL = 11012,
    ID_SMART_TYPE = 11099,
    ID_BOOKMARKS = 11059,
    ID_SELECT = 11047,
    ID_TARGET_LABEL = 11102,
    ID_TARGET_TYPE = 11098,
    ID_VALUE_LABEL = 11103,
    ID_TARGET = 11005,
    ID_SETTINGS = 11104,
    ID_STYLES = 11170,
    ID_MODIFY_STYLES = 11171
};

const wxString PopupStart = "javascript:popupwnd(";
const wxString PageLinkStart = "smartlink://page";

const char* const SmartLinks[] = {"smartlink://parent", "smartlink://child",  "smartlink://next",
                                  "smartlink://previous", "smartlink://back", "smartlink://close",
                                  "smartlink://print",  "smartlink://reload"};
constexpr int SmartLinkCount = 8;

// True for the characters that would end a quoted argument of the popup call
// or the call itself, or that the link's readers split at.
bool BreaksPopupCall(wxUniChar c)
{
    return c == '\'' || c == ',' || c == ')' || c == '\\' || c.GetValue() < 0x20;
}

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
enum KindControl
{
    TargetOn = 1,    // the target type choice is enabled
    AnchorsOn = 2,   // the anchor choice is enabled
    SelectOn = 4,    // the Select button is shown
    UrlEnabled = 8,  // the address box takes typing
    UrlShown = 16,   // the address box is shown
    SmartOn = 32     // the smart link choice is shown
};

const char* YesNo(bool flag)
{
    return flag ? "yes" : "no";
}

// The bookmark kind is found by its class name, so that the dialog works
// whether or not that kind is part of the program.
bool IsBookmark(const CZelvanObject* object)
{
    static const wxClassInfo* bookmark = nullptr;
    if (!bookmark)
        bookmark = wxClassInfo::FindClass("CWebBookmark");
    return bookmark && object->IsKindOf(bookmark);
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CLinkDlg, CZelvanDialog);

wxBEGIN_EVENT_TABLE(CLinkDlg, CZelvanDialog)
    EVT_CHOICE(ID_TYPE, CLinkDlg::OnTypeSelected)
    EVT_CHOICE(ID_TARGET_TYPE, CLinkDlg::OnTargetTypeSelected)
    EVT_BUTTON(ID_SELECT, CLinkDlg::OnSelectClick)
    EVT_BUTTON(ID_SETTINGS, CLinkDlg::OnPopupPropertiesClick)
    EVT_TEXT(ID_URL, CLinkDlg::OnUrlTextUpdated)
    EVT_COMBOBOX(ID_STYLES, CLinkDlg::OnStyleSelected)
    EVT_BUTTON(ID_MODIFY_STYLES, CLinkDlg::OnModifyStyleClick)
    EVT_CHOICE(ID_BOOKMARKS, CLinkDlg::OnBookmarksSelected)
wxEND_EVENT_TABLE()

CLinkDlg::CLinkDlg()
    : m_pDocument(nullptr)
    , m_pPageItem(nullptr)
    , m_nType(KindWebSite)
    , m_nTargetType(-1)
    , m_nSmartType(0)
    , m_bShowLinkStyles(false)
    , m_bUrlOnly(false)
    , m_pType(nullptr)
    , m_pUrlLabel(nullptr)
    , m_pUrl(nullptr)
    , m_pSmartType(nullptr)
    , m_pBookmarkLabel(nullptr)
    , m_pBookmarks(nullptr)
    , m_pSelect(nullptr)
    , m_pTargetLabel(nullptr)
    , m_pTargetType(nullptr)
    , m_pValueLabel(nullptr)
    , m_pTarget(nullptr)
    , m_pSettings(nullptr)
    , m_pStyles(nullptr)
    , m_pModifyStyles(nullptr)
    , m_pMainSizer(nullptr)
    , m_pTargetGroup(nullptr)
{
}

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
    const auto width = [this](int units) { return wxSize(ConvertDialogToPixels(wxSize(units, -1)).x, -1); };

    m_pMainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_pMainSizer);

    // Link
    auto* linkGroup = new wxStaticBoxSizer(wxVERTICAL, this, _("Link"));
    m_pMainSizer->Add(linkGroup, 0, wxEXPAND | wxALL, 5);
    wxWindow* box = linkGroup->GetStaticBox();

    auto* typeRow = new wxBoxSizer(wxHORIZONTAL);
    linkGroup->Add(typeRow, 0, wxEXPAND);
    typeRow->Add(new wxStaticText(box, wxID_STATIC, _("&Link to:"), wxDefaultPosition, width(50)), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxArrayString kinds;
    kinds.Add(_("Web Site"));
    kinds.Add(_("Page in this project"));
    if (!m_bUrlOnly)
    {
        kinds.Add(_("Email Address"));
        kinds.Add(_("File"));
        kinds.Add(_("Smart Link"));
    }
    m_pType = new wxChoice(box, ID_TYPE, wxDefaultPosition, width(100), kinds, 0, wxGenericValidator(&m_nType));
    typeRow->Add(m_pType, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* urlRow = new wxBoxSizer(wxHORIZONTAL);
    linkGroup->Add(urlRow, 0, wxEXPAND);
    m_pUrlLabel = new wxStaticText(box, ID_URL_LABEL, _("&URL:"), wxDefaultPosition, width(50));
    urlRow->Add(m_pUrlLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_pUrl = new wxTextCtrl(box, ID_URL, wxEmptyString, wxDefaultPosition, width(200), 0,
                            wxGenericValidator(&m_strDisplayText));
    urlRow->Add(m_pUrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxArrayString smartTypes;
    smartTypes.Add(_("Parent page"));
    smartTypes.Add(_("Child page"));
    smartTypes.Add(_("Next page"));
    smartTypes.Add(_("Previous page"));
    smartTypes.Add(_("Back"));
    smartTypes.Add(_("Close the current browser window"));
    smartTypes.Add(_("Print the current page"));
    smartTypes.Add(_("Reload Page"));
    m_pSmartType = new wxChoice(box, ID_SMART_TYPE, wxDefaultPosition, width(100), smartTypes, 0,
                                wxGenericValidator(&m_nSmartType));
    m_pSmartType->Hide();
    urlRow->Add(m_pSmartType, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* anchorRow = new wxBoxSizer(wxHORIZONTAL);
    linkGroup->Add(anchorRow, 0, wxEXPAND);
    m_pBookmarkLabel = new wxStaticText(box, wxID_STATIC, _("Anchor:"), wxDefaultPosition, width(50));
    anchorRow->Add(m_pBookmarkLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_pBookmarks = new wxChoice(box, ID_BOOKMARKS, wxDefaultPosition, width(100));
    anchorRow->Add(m_pBookmarks, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    anchorRow->AddStretchSpacer();
    m_pSelect = new wxButton(box, ID_SELECT, _("&Select..."));
    anchorRow->Add(m_pSelect, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Target Window or Frame
    m_pTargetGroup = new wxStaticBoxSizer(wxVERTICAL, this, _("Target Window or Frame"));
    m_pMainSizer->Add(m_pTargetGroup, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    box = m_pTargetGroup->GetStaticBox();
    auto* targetRow = new wxBoxSizer(wxHORIZONTAL);
    m_pTargetGroup->Add(targetRow, 0, wxEXPAND);
    m_pTargetLabel = new wxStaticText(box, ID_TARGET_LABEL, _("&Target:"), wxDefaultPosition, width(50));
    targetRow->Add(m_pTargetLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxArrayString targetTypes;
    targetTypes.Add(_("Open in the same browser window"));
    targetTypes.Add(_("Open in a new browser window"));
    targetTypes.Add(_("Open in a popup window"));
    targetTypes.Add(_("Open in another window or frame"));
    m_pTargetType = new wxChoice(box, ID_TARGET_TYPE, wxDefaultPosition, width(140), targetTypes, 0,
                                 wxGenericValidator(&m_nTargetType));
    targetRow->Add(m_pTargetType, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    targetRow->AddStretchSpacer();
    m_pValueLabel = new wxStaticText(box, ID_VALUE_LABEL, _("&Value:"), wxDefaultPosition, width(22),
                                     wxALIGN_CENTRE_HORIZONTAL);
    targetRow->Add(m_pValueLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    const wxString names[] = {"_blank", "_self", "_parent", "_top"};
    m_pTarget = new wxComboBox(box, ID_TARGET, wxEmptyString, wxDefaultPosition, width(50), 4, names,
                               wxCB_DROPDOWN, wxGenericValidator(&m_strTarget));
    targetRow->Add(m_pTarget, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* settingsRow = new wxBoxSizer(wxHORIZONTAL);
    m_pTargetGroup->Add(settingsRow, 0, wxEXPAND);
    settingsRow->AddStretchSpacer();
    m_pSettings = new wxButton(box, ID_SETTINGS, _("Settings..."), wxDefaultPosition, width(50));
    settingsRow->Add(m_pSettings, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Appearance
    if (m_bShowLinkStyles)
    {
        auto* appearance = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Appearance"));
        m_pMainSizer->Add(appearance, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
        box = appearance->GetStaticBox();
        appearance->Add(new wxStaticText(box, wxID_STATIC, _("Sty&le:"), wxDefaultPosition, width(50)), 0,
                        wxALIGN_CENTER_VERTICAL | wxALL, 5);
        m_pStyles = new wxComboBox(box, ID_STYLES, wxEmptyString, wxDefaultPosition, width(100), 0, nullptr,
                                   wxCB_READONLY);
        appearance->Add(m_pStyles, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        appearance->AddStretchSpacer();
        m_pModifyStyles = new wxButton(box, ID_MODIFY_STYLES, _("&Styles..."));
        // The link style manager is not part of the program yet.
        m_pModifyStyles->Disable();
        appearance->Add(m_pModifyStyles, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }

    AddStandardButtons(this, m_pMainSizer, wxBOTTOM);

    if (m_bUrlOnly)
    {
        m_pBookmarkLabel->Hide();
        m_pBookmarks->Hide();
        m_pTargetType->Hide();
        m_pMainSizer->Show(m_pTargetGroup, false, true);
    }
}

void CLinkDlg::FillBookmarks(CZelvanPageItem* item)
{
    if (!item)
        item = m_pPageItem;
    if (!item)
        return;
    m_pBookmarks->Clear();
    m_pBookmarks->Append(" ");
    for (CZelvanObject* object : item->Page.Objects)
    {
        if (IsBookmark(object))
            m_pBookmarks->Append(GetBookmarkAnchor(object));
    }
}

void CLinkDlg::OnInitDialog()
{
    FillBookmarks(m_pPageItem);

    // Target type. A popup call that cannot be taken apart is treated as an
    // address, so that OK keeps it as it is instead of wrapping it in a
    // second call.
    if (m_strLink.Contains(PopupStart) && ReadPopupLink(m_strLink, m_strLink, m_PopupInfo))
        m_nTargetType = TargetPopup;
    else if (m_strTarget.empty() || m_strTarget.CmpNoCase("_self") == 0)
        m_nTargetType = TargetSameWindow;
    else if (m_strTarget.CmpNoCase("_blank") == 0)
        m_nTargetType = TargetNewWindow;
    else
        m_nTargetType = TargetOther;

    // What the link points to.
    m_nType = KindWebSite;
    m_strDisplayText = m_strLink;
    CZelvanPageItem* linkPage = nullptr;
    const int colon = m_strLink.Find(':');
    if (colon != wxNOT_FOUND)
    {
        const wxString scheme = m_strLink.Left(static_cast<size_t>(colon)).Lower();
        if (scheme == "mailto")
        {
            m_nType = KindEmail;
            ShowKindControls(UrlEnabled | UrlShown, _("To:"));
        }
        else if (scheme == "file")
        {
            m_nType = KindFile;
            ShowKindControls(TargetOn | SelectOn | UrlEnabled | UrlShown, _("Filename:"), _("Browse..."));
        }
        else if (scheme == "smartlink")
        {
            int smart = 0;
            while (smart < SmartLinkCount && m_strLink != SmartLinks[smart])
                ++smart;
            if (smart == SmartLinkCount && m_strLink.Contains(PageLinkStart))
            {
                long id = 0;
                if (!m_strLink.Mid(16, 5).ToLong(&id, 10))
                    id = 0;
                linkPage = m_pDocument ? m_pDocument->FindPageID(static_cast<int>(id)) : nullptr;
            }
            if (linkPage)
            {
                m_nType = KindPage;
                // The path is taken from the page found, also when the id
                // digits were not a number.
                m_strDisplayText = GetPageName(wxString::Format("smartlink://page%05d", linkPage->PageID),
                                               m_pDocument, m_pPageItem);
                FillBookmarks(linkPage);
                ShowKindControls(TargetOn | AnchorsOn | SelectOn | UrlShown, _("Page:"));
            }
            else if (smart < SmartLinkCount)
            {
                m_nType = KindSmartLink;
                m_nSmartType = smart;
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
        if (m_strLink.Contains("./"))
        {
            wxString name = m_strLink.AfterLast('/');
            if (name.Contains("."))
                name = name.BeforeLast('.');
            linkPage = m_pDocument ? m_pDocument->FindPageName(name) : nullptr;
            if (linkPage)
            {
                m_nType = KindPage;
                m_strDisplayText = name;
                m_pTargetType->Enable();
                FillBookmarks(linkPage);
                m_pBookmarks->Enable();
                m_pUrl->Disable();
            }
        }
        m_pUrlLabel->SetLabel(_("Page:"));
    }

    // Anchor.
    if (m_strLink.Contains("#"))
    {
        const wxString anchor = m_strLink.AfterFirst('#');
        const int entry = m_pBookmarks->FindString(anchor, true);
        if (entry != wxNOT_FOUND)
        {
            m_pBookmarks->SetSelection(entry);
            m_nType = KindPage;
            m_pTargetType->Enable();
            m_pBookmarks->Enable();
            m_pUrl->Disable();
        }
        else
        {
            // An anchor the page no longer has: the link is shown whole as an
            // address, so that OK keeps it.
            m_nType = KindWebSite;
            m_strDisplayText = m_strLink;
            ShowKindControls(TargetOn | UrlEnabled | UrlShown, _("URL:"));
        }
    }

    // Kinds the URL-only mode does not offer show their link as an address,
    // which OK then keeps.
    if (m_bUrlOnly && m_nType > KindPage)
    {
        m_nType = KindWebSite;
        m_strDisplayText = m_strLink;
        m_pUrl->Enable();
        m_pUrl->Show();
        m_pSmartType->Hide();
        m_pSelect->Hide();
        m_pUrlLabel->SetLabel(_("URL:"));
    }

    // The Select button does nothing for a web address.
    if (m_nType == KindWebSite)
        m_pSelect->Hide();

    if (m_strLink.empty())
    {
        m_nType = KindPage;
        OnSelchangeType();
    }

    EnableTargetControls();
    if (m_bShowLinkStyles)
        FillStyles(_("None"));
    TransferDataToWindow();
    Relayout();
}

void CLinkDlg::OnSelchangeType()
{
    if (m_pBookmarks->GetCount() > 0)
        m_pBookmarks->SetSelection(0);

    switch (m_nType)
    {
    case KindWebSite:
        if (!m_strDisplayText.Contains("./"))
            m_strDisplayText = "http://";
        ShowKindControls(TargetOn | UrlEnabled | UrlShown, _("&URL:"));
        break;
    case KindPage:
        m_strDisplayText = _("Click 'Select' to choose a page");
        m_strLink.clear();
        ShowKindControls(TargetOn | AnchorsOn | SelectOn | UrlShown, _("Page:"), _("Select..."));
        break;
    case KindEmail:
        m_strDisplayText = "mailto:";
        m_strTarget.clear();
        m_nTargetType = TargetSameWindow;
        ShowKindControls(UrlEnabled | UrlShown, _("T&o:"));
        break;
    case KindFile:
        m_strDisplayText = "file://";
        m_strTarget.clear();
        m_nTargetType = TargetSameWindow;
        ShowKindControls(TargetOn | SelectOn | UrlEnabled | UrlShown, _("FileName"), _("Browse..."));
        break;
    case KindSmartLink:
        ShowKindControls(TargetOn | SmartOn, _("Type:"));
        break;
    default:
        break;
    }

    EnableTargetControls();
    TransferDataToWindow();
    Relayout();
}

void CLinkDlg::OnOK()
{
    switch (m_nType)
    {
    case KindPage:
    {
        wxString anchor = m_pBookmarks->GetStringSelection();
        anchor.Trim(true);
        ApplyAnchor(anchor);
        break;
    }
    case KindSmartLink:
        m_strLink = GetSmartLink(m_nSmartType);
        break;
    default:
        m_strLink = m_strDisplayText;
        break;
    }

    if (m_nTargetType == TargetPopup)
    {
        m_strLink = MakePopupLink(m_strLink, m_PopupInfo);
        m_strTarget = "_self";
    }
}

void CLinkDlg::OnTypeSelected(wxCommandEvent& /*event*/)
{
    TransferDataFromWindow();
    OnSelchangeType();
}

void CLinkDlg::OnTargetTypeSelected(wxCommandEvent& /*event*/)
{
    TransferDataFromWindow();
    switch (m_nTargetType)
    {
    case TargetSameWindow:
    case TargetPopup:
        m_strTarget = "_self";
        break;
    case TargetNewWindow:
        m_strTarget = "_blank";
        break;
    default:
        m_strTarget.clear();
        break;
    }
    EnableTargetControls();
    TransferDataToWindow();
}

void CLinkDlg::OnSelectClick(wxCommandEvent& /*event*/)
{
    if (m_nType == KindFile)
    {
        wxFileDialog dialog(this, _("Select a file"), wxEmptyString, wxEmptyString, _("All Files (*.*)|*.*"),
                            wxFD_OPEN);
        if (dialog.ShowModal() != wxID_OK)
            return;
        TransferDataFromWindow();
        m_strLink = "file://" + dialog.GetPath();
        m_strDisplayText = m_strLink;
        TransferDataToWindow();
    }
    else if (m_nType == KindPage)
    {
        CSelectPageDlg dialog(this, 10107, _("Select  Page"), wxDefaultPosition, wxDefaultSize,
                              wxDEFAULT_DIALOG_STYLE | wxMAXIMIZE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
        dialog.m_Document = m_pDocument;
        dialog.m_ShowFiles = true;
        dialog.OnInitDialog();
        if (dialog.ShowModal() != wxID_OK)
            return;
        TransferDataFromWindow();
        if (dialog.m_SelectedItem)
        {
            m_strLink = wxString::Format("smartlink://page%05d", dialog.m_SelectedItem->PageID);
            FillBookmarks(dialog.m_SelectedItem);
        }
        m_nType = KindPage;
        if (m_pBookmarks->GetCount() > 0)
            m_pBookmarks->SetSelection(0);
        m_strDisplayText = GetPageName(m_strLink, m_pDocument, m_pPageItem);
        TransferDataToWindow();
    }
}

void CLinkDlg::OnPopupPropertiesClick(wxCommandEvent& /*event*/)
{
    CPopupWindowDlg dialog(this, 10033, _("Popup Window Settings"));
    dialog.Centre(wxBOTH);
    dialog.m_bResizable = m_PopupInfo.Resizable;
    dialog.m_bMenuBar = m_PopupInfo.MenuBar;
    dialog.m_bLocationBar = m_PopupInfo.LocationBar;
    dialog.m_bScrollbars = m_PopupInfo.ScrollBars;
    dialog.m_bStatusBar = m_PopupInfo.StatusBar;
    dialog.m_bToolbar = m_PopupInfo.ToolBar;
    dialog.m_strLeft = m_PopupInfo.Left;
    dialog.m_strTop = m_PopupInfo.Top;
    dialog.m_strWidth = m_PopupInfo.Width;
    dialog.m_strHeight = m_PopupInfo.Height;
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_PopupInfo.Resizable = dialog.m_bResizable;
    m_PopupInfo.MenuBar = dialog.m_bMenuBar;
    m_PopupInfo.LocationBar = dialog.m_bLocationBar;
    m_PopupInfo.ScrollBars = dialog.m_bScrollbars;
    m_PopupInfo.StatusBar = dialog.m_bStatusBar;
    m_PopupInfo.ToolBar = dialog.m_bToolbar;
    m_PopupInfo.Left = dialog.m_strLeft;
    m_PopupInfo.Top = dialog.m_strTop;
    m_PopupInfo.Width = dialog.m_strWidth;
    m_PopupInfo.Height = dialog.m_strHeight;
}

void CLinkDlg::OnUrlTextUpdated(wxCommandEvent& event)
{
    event.Skip();
}

void CLinkDlg::OnStyleSelected(wxCommandEvent& /*event*/)
{
    const int entry = m_pStyles ? m_pStyles->GetSelection() : wxNOT_FOUND;
    m_strStyleName = entry > 0 ? m_pStyles->GetString(static_cast<unsigned>(entry)) : wxString();
}

void CLinkDlg::OnModifyStyleClick(wxCommandEvent& /*event*/)
{
}

void CLinkDlg::OnBookmarksSelected(wxCommandEvent& /*event*/)
{
    TransferDataFromWindow();
    wxString anchor = m_pBookmarks->GetStringSelection();
    anchor.Trim(true).Trim(false);
    if (anchor.empty() || m_nType == KindPage)
        ApplyAnchor(anchor);
    TransferDataToWindow();
}

wxString CLinkDlg::MakePopupLink(const wxString& link, const CPopupWindowInfo& info)
{
    wxString result = PopupStart + "'" + EncodePopupAddress(link);
    for (bool flag : {info.ToolBar, info.MenuBar, info.LocationBar, info.Resizable, info.ScrollBars, info.StatusBar})
        result << "','" << YesNo(flag);
    for (const wxString* text : {&info.Left, &info.Top, &info.Width, &info.Height})
        result << "','" << CleanPopupText(*text);
    result << "')";
    return result;
}

bool CLinkDlg::ReadPopupLink(const wxString& text, wxString& link, CPopupWindowInfo& info)
{
    const int start = text.Find(PopupStart);
    if (start == wxNOT_FOUND)
        return false;
    wxString arguments = text.Mid(static_cast<size_t>(start) + PopupStart.length());
    const size_t close = arguments.find(')', static_cast<size_t>(start) + PopupStart.length());
    if (close != wxString::npos)
        arguments.Truncate(close);
    wxArrayString pieces;
    if (Split(arguments, ",", pieces) != 11)
        return false;
    link = pieces[0];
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

wxString CLinkDlg::GetSmartLink(int type)
{
    return type >= 0 && type < SmartLinkCount ? wxString(SmartLinks[type]) : wxString();
}

void CLinkDlg::EnableTargetControls()
{
    m_pSettings->Enable(m_nTargetType == TargetPopup);
    m_pTarget->Enable(m_nTargetType == TargetOther);
}

void CLinkDlg::ShowKindControls(int on, const wxString& urlLabel, const wxString& selectLabel)
{
    m_pTargetType->Enable((on & TargetOn) != 0);
    m_pBookmarks->Enable((on & AnchorsOn) != 0);
    m_pSelect->Show((on & SelectOn) != 0);
    if (!selectLabel.empty())
        m_pSelect->SetLabel(selectLabel);
    m_pUrl->Enable((on & UrlEnabled) != 0);
    m_pUrl->Show((on & UrlShown) != 0);
    m_pUrlLabel->SetLabel(urlLabel);
    m_pSmartType->Show((on & SmartOn) != 0);
}

void CLinkDlg::Relayout()
{
    Layout();
    GetSizer()->SetSizeHints(this);
}

void CLinkDlg::ApplyAnchor(const wxString& anchor)
{
    const int hash = m_strLink.Find('#');
    if (hash != wxNOT_FOUND)
        m_strLink.Truncate(static_cast<size_t>(hash));
    if (!anchor.empty())
        m_strLink << "#" << anchor;
}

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
