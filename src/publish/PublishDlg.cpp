/*
 * Runs the dialog that picks where and what to publish, and edits the list of publish locations
 * behind it. Each row of the list control owns a heap copy of one location, and those rows are the
 * working data: add, edit, copy and delete change them, then SynchronizeData rebuilds
 * m_PublishLocations from them and writes it to the configuration. CreateControls fills the rows,
 * OnInitDialog then applies the members the opener has set, and OnOkClick copies the chosen
 * location and the choices back into members for the opener to read. Passwords go through a
 * separate secret store, which can be replaced for tests.
 */
#include "publish/PublishDlg.h"

#include "dialogs/Configuration.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/SafePath.h"
#include "platform/ProcessLauncher.h"
#include "platform/SecretStore.h"
#include "publish/FtpManagerDlg.h"
#include "publish/PublishLocationDlg.h"
#include "site/SelectPageDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

// The dynamic class needs the default constructor, so an object can exist before it has a window
// or any controls.
wxIMPLEMENT_DYNAMIC_CLASS(CPublishDlg, CZelvanDialog);

// The list's delete event is what frees a row's location when OnDelete removes the row; without
// that entry the copy would leak.
wxBEGIN_EVENT_TABLE(CPublishDlg, CZelvanDialog)
    EVT_BUTTON(CPublishDlg::ID_ADD, CPublishDlg::OnAdd)
    EVT_BUTTON(CPublishDlg::ID_EDIT, CPublishDlg::OnEdit)
    EVT_BUTTON(CPublishDlg::ID_COPY, CPublishDlg::OnCopy)
    EVT_BUTTON(CPublishDlg::ID_DELETE, CPublishDlg::OnDelete)
    EVT_BUTTON(CPublishDlg::ID_EXPLORE, CPublishDlg::OnExploreClick)
    EVT_CHOICE(CPublishDlg::ID_PUBLISH_TYPE, CPublishDlg::OnPublishTypeSelected)
    EVT_BUTTON(CPublishDlg::ID_SELECT, CPublishDlg::OnSelectClick)
    EVT_BUTTON(wxID_OK, CPublishDlg::OnOkClick)
    EVT_LIST_DELETE_ITEM(CPublishDlg::ID_LOCATIONS, CPublishDlg::OnListDeleteItem)
wxEND_EVENT_TABLE()

CSecretStore* CPublishDlg::s_pTestPasswordStore = nullptr;

CPublishDlg::CPublishDlg()
{
    Init();
}

// Init runs before Create so that its nulls and zeros cannot overwrite anything set while the
// window is being created.
CPublishDlg::CPublishDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

// The child controls still exist here, because the base class destroys them later. The pointer is
// null if the controls were never built.
CPublishDlg::~CPublishDlg()
{
    // Removing all rows at once sends no event per row: free them here.
    if (m_pLocationList)
    {
        for (long row = 0; row < m_pLocationList->GetItemCount(); ++row)
        {
            delete GetRowLocation(row);
            // A cleared pointer means that a delete event arriving later finds null, and deleting
            // null does nothing.
            m_pLocationList->SetItemPtrData(row, 0);
        }
    }
}

void CPublishDlg::Init()
{
    m_nPublishType = 0;
    m_nFilesToPublish = 0;
    m_pDocument = nullptr;
    m_pPageItem = nullptr;
    m_pLocationList = nullptr;
    m_pFilesChoice = nullptr;
    m_pPageText = nullptr;
    m_pSelectButton = nullptr;
    m_pPublishTypeChoice = nullptr;
    m_bPresetRow = false;
}

void CPublishDlg::SetPasswordStoreForTesting(CSecretStore* store)
{
    // The pointer is shared by all dialogs of this class and is not owned. It has to be set before
    // CreateControls runs, since loading the list already reads passwords through it.
    s_pTestPasswordStore = store;
}

// With a project called "Garden.abc" the name becomes "Garden" and the result is that folder below
// the documents folder. A null document, a name of blanks only, or an empty result from
// SafeJoinPath leads to "My Web Site" instead.
wxString CPublishDlg::GetPresetFolder(const CZelvanDoc* document)
{
    const wxString documents = wxStandardPaths::Get().GetDocumentsDir();
    wxString name;
    if (document)
        name = wxFileName(document->GetUserReadableName()).GetName();
    // Trimming comes before the test for an empty name, so a name made of blanks also takes the
    // fallback.
    name.Trim(true).Trim(false);
    wxString folder = SafeJoinPath(documents, name);
    if (name.empty() || folder.empty())
        folder = SafeJoinPath(documents, _("My Web Site"));
    return folder;
}

CSecretStore& CPublishDlg::GetPasswordStore() const
{
    return s_pTestPasswordStore ? *s_pTestPasswordStore : CPublishLocation::GetPasswordStore();
}


void CPublishDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    // Location list with its buttons.
    auto* locationBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Location"));
    sizer->Add(locationBox, 1, wxEXPAND | wxALL, 5);
    // GetSelectedRow returns the first selected row, so single selection makes that row the only
    // one the buttons can mean.
    m_pLocationList = new wxListCtrl(locationBox->GetStaticBox(), ID_LOCATIONS, wxDefaultPosition,
                                     ConvertDialogToPixels(wxSize(220, 100)), wxLC_REPORT | wxLC_SINGLE_SEL);
    locationBox->Add(m_pLocationList, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    locationBox->Add(buttons, 0, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, 5);
    buttons->Add(new wxButton(locationBox->GetStaticBox(), ID_ADD, _("&Add...")), 0, wxEXPAND | wxBOTTOM, 5);
    buttons->Add(new wxButton(locationBox->GetStaticBox(), ID_EDIT, _("&Edit...")), 0, wxEXPAND | wxBOTTOM, 5);
    buttons->Add(new wxButton(locationBox->GetStaticBox(), ID_COPY, _("&Copy...")), 0, wxEXPAND | wxBOTTOM, 5);
    buttons->Add(new wxButton(locationBox->GetStaticBox(), ID_DELETE, _("&Delete")), 0, wxEXPAND | wxBOTTOM, 5);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(locationBox->GetStaticBox(), ID_EXPLORE, _("E&xplore...")), 0, wxEXPAND);

    // What to publish.
    auto* pagesBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Pages to publish"));
    sizer->Add(pagesBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    wxWindow* pages = pagesBox->GetStaticBox();
    const wxSize labelSize(ConvertDialogToPixels(wxSize(40, 0)).x, -1);
    const wxSize fieldSize(ConvertDialogToPixels(wxSize(220, 0)).x, -1);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    pagesBox->Add(row, 0, wxEXPAND | wxALL, 5);
    row->Add(new wxStaticText(pages, wxID_STATIC, _("Pu&blish:"), wxDefaultPosition, labelSize), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    // The order of the entries is the meaning of m_nPublishType: the validator stores the index,
    // so the third entry gives 2, page and sub pages. Inserting or reordering entries would change
    // what the tests for 1 and 2 select.
    wxArrayString scopes;
    scopes.Add(_("Entire web site"));
    scopes.Add(_("Selected page only"));
    scopes.Add(_("Selected page and sub pages"));
    m_pPublishTypeChoice = new wxChoice(pages, ID_PUBLISH_TYPE, wxDefaultPosition, fieldSize, scopes, 0,
                                        wxGenericValidator(&m_nPublishType));
    row->Add(m_pPublishTypeChoice, 0, wxALIGN_CENTER_VERTICAL);

    row = new wxBoxSizer(wxHORIZONTAL);
    pagesBox->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    row->Add(new wxStaticText(pages, wxID_STATIC, _("Page:"), wxDefaultPosition, labelSize), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    // Read-only because the text only mirrors m_pPageItem; the page itself changes through
    // OnSelectClick.
    m_pPageText = new wxTextCtrl(pages, ID_PAGE, wxEmptyString, wxDefaultPosition, fieldSize, wxTE_READONLY);
    m_pPageText->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    row->Add(m_pPageText, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    m_pSelectButton = new wxButton(pages, ID_SELECT, _("&Select..."));
    row->Add(m_pSelectButton, 0, wxALIGN_CENTER_VERTICAL);

    row = new wxBoxSizer(wxHORIZONTAL);
    pagesBox->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    row->Add(new wxStaticText(pages, wxID_STATIC, _("Files:"), wxDefaultPosition, labelSize), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    // As above, the index is the value: 0 for all files, 1 for HTML files only.
    wxArrayString files;
    files.Add(_("Publish all files"));
    files.Add(_("Publish HTML files only"));
    m_pFilesChoice = new wxChoice(pages, ID_FILES, wxDefaultPosition, fieldSize, files, 0,
                                  wxGenericValidator(&m_nFilesToPublish));
    row->Add(m_pFilesChoice, 0, wxALIGN_CENTER_VERTICAL);

    row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxEXPAND | wxALL, 5);
    row->AddStretchSpacer();
    row->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxRIGHT, 5);
    auto* publish = new wxButton(this, wxID_OK, _("&Publish"));
    publish->SetDefault();
    // Return right after the dialog opens publishes: the focus starts on
    // Publish, not on the first of the location buttons.
    publish->SetFocus();
    row->Add(publish, 0);

    // The rows.
    m_pLocationList->InsertColumn(0, _("Name"));
    m_pLocationList->InsertColumn(1, _("Location"));
    if (LoadPublishLocations())
    {
        for (size_t i = 0; i < m_PublishLocations.GetCount(); ++i)
            AppendRow(m_PublishLocations[i]);
    }
    else
    {
        CPublishLocation location;
        location.Type = 0;
        location.Name = _("My Computer");
        // The site's own folder; OnInitDialog names it after the site.
        location.Folder = GetPresetFolder(m_pDocument);
        location.Port = 21;
        location.Passive = true;
        location.URL = "http://";
        AppendRow(location);
        m_bPresetRow = true;
    }
    // Autosizing measures the rows present, so it comes after they have been added.
    m_pLocationList->SetColumnWidth(0, wxLIST_AUTOSIZE);
    m_pLocationList->SetColumnWidth(1, wxLIST_AUTOSIZE);
}

// ---------------------------------------------------------------------------
// The list and the configuration

bool CPublishDlg::LoadPublishLocations()
{
    std::unique_ptr<wxFileConfig> config = OpenConfiguration();
    // Emptied before the configuration is checked, so a failed load leaves an empty list and not
    // the previous one.
    m_PublishLocations.Empty();
    if (!config)
        return false;
    config->SetPath("/PublishLocations");
    const long count = config->ReadLong("Count", 0);
    for (long i = 0; i < count; ++i)
    {
        // Each location has its own group, numbered from 0: a count of 3 reads PublishLocation0 to
        // PublishLocation2. The path starts with a slash, so it does not depend on the group set
        // before.
        config->SetPath(wxString::Format("/PublishLocation%ld", i));
        CPublishLocation location;
        location.Read(*config, GetPasswordStore());
        m_PublishLocations.Add(location);
    }
    return count != 0;
}

bool CPublishDlg::StorePublishLocations()
{
    std::unique_ptr<wxFileConfig> config = OpenConfiguration();
    if (!config)
        return true;
    CPublishLocation::WriteList(*config, m_PublishLocations, GetPasswordStore());
    return true;
}

// The control stores only a number per row, here the address of a new copy that the row owns from
// now on. OnListDeleteItem or the destructor frees it.
long CPublishDlg::AppendRow(const CPublishLocation& location)
{
    const long row = m_pLocationList->InsertItem(m_pLocationList->GetItemCount(), location.Name);
    m_pLocationList->SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(new CPublishLocation(location)));
    UpdateRow(row);
    return row;
}

// Must be called after a row's location changes, because the control keeps its own texts. The
// second column shows the folder for type 0 and the host for any other type.
void CPublishDlg::UpdateRow(long row)
{
    const CPublishLocation* location = GetRowLocation(row);
    if (!location)
        return;
    m_pLocationList->SetItem(row, 0, location->Name);
    m_pLocationList->SetItem(row, 1, location->Type != 0 ? location->Host : location->Folder);
}

// Returns null for an index out of range, including the -1 of GetSelectedRow, so callers can pass
// that result straight in and test once. The pointer stays owned by the row and is valid until the
// row is deleted.
CPublishLocation* CPublishDlg::GetRowLocation(long row) const
{
    if (row < 0 || row >= m_pLocationList->GetItemCount())
        return nullptr;
    return reinterpret_cast<CPublishLocation*>(m_pLocationList->GetItemData(row));
}

long CPublishDlg::GetSelectedRow() const
{
    return m_pLocationList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

// Clears every row first, then selects and focuses the given one; a negative row leaves nothing
// selected.
void CPublishDlg::SelectOnly(long row)
{
    for (long i = 0; i < m_pLocationList->GetItemCount(); ++i)
        m_pLocationList->SetItemState(i, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    if (row >= 0)
        m_pLocationList->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                      wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

// The rows are the source and m_PublishLocations is derived from them, so a change must be in the
// rows before this is called. Rows without a location are left out.
void CPublishDlg::SynchronizeData()
{
    m_PublishLocations.Empty();
    for (long row = 0; row < m_pLocationList->GetItemCount(); ++row)
    {
        if (const CPublishLocation* location = GetRowLocation(row))
            m_PublishLocations.Add(*location);
    }
    StorePublishLocations();
}

void CPublishDlg::OnListDeleteItem(wxListEvent& event)
{
    const long row = event.GetIndex();
    delete GetRowLocation(row);
    m_pLocationList->SetItemPtrData(row, 0);
}

// ---------------------------------------------------------------------------
// Showing and ending

void CPublishDlg::OnInitDialog()
{
    // The preset exists only when no stored location was loaded, so it is row 0. Its folder is
    // computed again because the opener may have set the document after the controls were built,
    // and the column is resized for the new text.
    if (m_bPresetRow)
    {
        if (CPublishLocation* preset = GetRowLocation(0))
        {
            preset->Folder = GetPresetFolder(m_pDocument);
            UpdateRow(0);
            m_pLocationList->SetColumnWidth(1, wxLIST_AUTOSIZE);
        }
    }
    // Upper and lower case count as equal, and the first match wins among duplicate names. Without
    // a match the first row is selected; an empty list gets no selection.
    long selected = -1;
    for (long row = 0; row < m_pLocationList->GetItemCount(); ++row)
    {
        const CPublishLocation* location = GetRowLocation(row);
        if (location && location->Name.CmpNoCase(m_strLocationName) == 0)
        {
            selected = row;
            break;
        }
    }
    if (selected < 0 && m_pLocationList->GetItemCount() > 0)
        selected = 0;
    if (selected >= 0)
        SelectOnly(selected);

    // Tests the member the opener set, not the choice control, which receives that value through
    // its validator.
    if (m_nPublishType == 1 || m_nPublishType == 2)
    {
        if (m_pPageItem)
            m_pPageText->SetValue(m_pPageItem->Name);
        m_pSelectButton->Enable();
    }
    else
    {
        m_pSelectButton->Disable();
    }
}

void CPublishDlg::OnOkClick(wxCommandEvent& /*event*/)
{
    // Without a selected row the dialog stays open.
    const CPublishLocation* location = GetRowLocation(GetSelectedRow());
    if (!location)
        return;
    // Copied by value, because the destructor frees the row's own object.
    m_PublishLocation = *location;
    m_strLocationName = location->Name;
    if (!Validate() || !TransferDataFromWindow())
        return;
    // EndModal is valid only for a dialog shown with ShowModal; otherwise only the return code is
    // set.
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
}

void CPublishDlg::OnPublishTypeSelected(wxCommandEvent& event)
{
    // Read from the control, because m_nPublishType is updated only when OnOkClick transfers the
    // data. Going back to the whole site clears the text but keeps m_pPageItem, so choosing a page
    // scope again shows the same page.
    const int scope = m_pPublishTypeChoice->GetSelection();
    if (scope == 1 || scope == 2)
    {
        if (m_pPageItem)
            m_pPageText->SetValue(m_pPageItem->Name);
        m_pSelectButton->Enable();
    }
    else
    {
        m_pPageText->Clear();
        m_pSelectButton->Disable();
    }
    event.Skip();
}

void CPublishDlg::OnSelectClick(wxCommandEvent& /*event*/)
{
    CSelectPageDlg dialog(this, wxID_ANY, _("Select Page"), wxDefaultPosition, wxDefaultSize,
                          wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);
    // These members are set before OnInitDialog, as with this dialog's own opener.
    dialog.m_Document = m_pDocument;
    dialog.m_ExcludeItem = nullptr;
    dialog.m_AllowFolders = true;
    dialog.m_ShowFiles = true;
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_pPageItem = dialog.m_SelectedItem;
    m_pPageText->SetValue(m_pPageItem ? m_pPageItem->Name : wxString());
}

// ---------------------------------------------------------------------------
// Editing the list

bool CPublishDlg::EditLocation(CPublishLocation& location, const wxString& title, const wxString* name)
{
    // Works on a dialog's fields and writes to location only after OK, so a cancel leaves it
    // untouched. A given name replaces the location's own in the dialog, which OnCopy uses for its
    // suggestion.
    CPublishLocationDlg dialog(this, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                               wxDEFAULT_DIALOG_STYLE);
    dialog.SetPasswordStore(&GetPasswordStore());
    // Reduces the type to the dialog's two kinds: 0 stays local, and any other value becomes 1,
    // remote.
    dialog.m_nType = location.Type != 0 ? 1 : 0;
    dialog.m_strName = name ? *name : location.Name;
    dialog.m_strHost = location.Host;
    dialog.m_strFolder = location.Folder;
    dialog.m_strPassword = location.Password;
    dialog.m_strUserName = location.UserName;
    dialog.m_nPort = static_cast<int>(location.Port);
    dialog.m_bPassive = location.Passive;
    dialog.m_strURL = location.URL;
    if (dialog.m_nType != 0)
        dialog.OnRemote();
    else
        dialog.OnLocal();
    dialog.Centre();
    if (dialog.ShowModal() != wxID_OK)
        return false;

    location.Type = dialog.m_nType;
    location.Name = dialog.m_strName;
    location.Host = dialog.m_strHost;
    location.Folder = dialog.m_strFolder;
    location.Password = dialog.m_strPassword;
    location.UserName = dialog.m_strUserName;
    location.Port = dialog.m_nPort;
    location.Passive = dialog.m_bPassive;
    location.URL = dialog.m_strURL;
    return true;
}

void CPublishDlg::OnAdd(wxCommandEvent& /*event*/)
{
    // The location dialog's defaults, as an FTP server.
    CPublishLocation location;
    location.Type = 1;
    location.Name = _("New location");
    location.Port = 21;
    location.Passive = true;
    location.URL = "http://";
    if (!EditLocation(location, _("Add Publish Location"), nullptr))
        return;
    // The row is added before the list is stored, since SynchronizeData collects from the rows.
    const long row = AppendRow(location);
    SynchronizeData();
    SelectOnly(row);
}

void CPublishDlg::OnEdit(wxCommandEvent& /*event*/)
{
    const long row = GetSelectedRow();
    CPublishLocation* location = GetRowLocation(row);
    if (!location)
        return;
    // Edits a copy, then assigns it into the row's existing object, so the row keeps the same
    // pointer.
    CPublishLocation edited(*location);
    if (!EditLocation(edited, _("Edit Publish Location"), nullptr))
        return;
    *location = edited;
    UpdateRow(row);
    SynchronizeData();
}

void CPublishDlg::OnCopy(wxCommandEvent& /*event*/)
{
    const CPublishLocation* source = GetRowLocation(GetSelectedRow());
    if (!source)
        return;
    CPublishLocation copy(*source);
    // Copying "Home" suggests "Copy of Home"; the other fields, password included, start as in the
    // source.
    const wxString name = _("Copy of ") + source->Name;
    if (!EditLocation(copy, _("Add Publish Location"), &name))
        return;
    const long row = AppendRow(copy);
    SynchronizeData();
    SelectOnly(row);
}

void CPublishDlg::OnDelete(wxCommandEvent& /*event*/)
{
    const long row = GetSelectedRow();
    if (!GetRowLocation(row))
        return;
    // Sends the delete event, whose handler frees the location; deleting it here too would free it
    // twice.
    m_pLocationList->DeleteItem(row);
    SynchronizeData();
}

void CPublishDlg::OnExploreClick(wxCommandEvent& /*event*/)
{
    const CPublishLocation* location = GetRowLocation(GetSelectedRow());
    if (!location)
        return;
    // A local folder is handed to the system's default application; other types open the FTP
    // manager with the location's connection data.
    if (location->Type == 0)
    {
        CProcessLauncher::Start(CProcessLauncher::BuildDefaultApplicationArguments(location->Folder));
        return;
    }
    CFtpManagerDlg manager(this, 10023, _("Explore "));
    manager.m_strHost = location->Host;
    manager.m_strUserName = location->UserName;
    manager.m_strPassword = location->Password;
    manager.m_bPassive = location->Passive;
    manager.m_nPort = location->Port;
    manager.m_strHomeFolder = location->Folder;
    // Only OK with a folder that is not empty changes the location. The row's text needs no
    // update, since a remote row shows its host.
    if (manager.ShowModal() != wxID_OK || manager.m_strHomeFolder.empty())
        return;
    // Reaches the configuration with the next store of the list.
    if (CPublishLocation* row = GetRowLocation(GetSelectedRow()))
        row->Folder = manager.m_strHomeFolder;
}
