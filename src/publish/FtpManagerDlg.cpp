/*
 * Runs the FTP file manager: browsing, transfers, deleting, new folders and permissions. The
 * dialog's own connection m_ftp serves the short commands, while listings and transfers run in
 * workers that get the host and login and report back as command events. Opening a folder goes
 * from OpenRow through ShowFolder and StartListing to OnListingDone; a transfer goes through
 * RunTransfer and ends in OnFtpStatusComplete. m_rows holds the records the virtual list draws, so
 * each change to it must also be told to the list control.
 */
#include "publish/FtpManagerDlg.h"

#include "foundation/NetworkTextFunctions.h"
#include "foundation/SafePath.h"
#include "transfer/DownloadThread.h"
#include "publish/FtpFileListCtrl.h"
#include "transfer/FtpItemData.h"
#include "publish/FtpPermissionsDlg.h"
#include "transfer/UploadThread.h"

#include <wx/artprov.h>
#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <thread>

wxIMPLEMENT_DYNAMIC_CLASS(CFtpManagerDlg, CZelvanDialog);

// The workers' reports come in as command events with the three thread ids, so their handlers run
// in the dialog's thread and need no lock for its members.
wxBEGIN_EVENT_TABLE(CFtpManagerDlg, CZelvanDialog)
    EVT_BUTTON(CFtpManagerDlg::ID_CONNECT, CFtpManagerDlg::OnConnectClick)
    EVT_BUTTON(CFtpManagerDlg::ID_DISCONNECT, CFtpManagerDlg::OnDisconnectClick)
    EVT_BUTTON(CFtpManagerDlg::ID_DOWNLOAD, CFtpManagerDlg::OnDownloadClick)
    EVT_BUTTON(CFtpManagerDlg::ID_UPLOAD, CFtpManagerDlg::OnUploadClick)
    EVT_BUTTON(CFtpManagerDlg::ID_DELETE, CFtpManagerDlg::OnDeleteClick)
    EVT_BUTTON(CFtpManagerDlg::ID_NEW_FOLDER, CFtpManagerDlg::OnCreateFolderClick)
    EVT_BUTTON(CFtpManagerDlg::ID_PERMISSIONS, CFtpManagerDlg::OnPropertiesClick)
    EVT_BUTTON(CFtpManagerDlg::ID_MAKE_HOME, CFtpManagerDlg::OnSetasrootClick)
    EVT_BUTTON(CFtpManagerDlg::ID_STOP, CFtpManagerDlg::OnStopClick)
    EVT_LIST_COL_CLICK(CFtpManagerDlg::ID_FILES, CFtpManagerDlg::OnFilesColLeftClick)
    EVT_MENU(ID_PUBLISHTHREAD_STATUS, CFtpManagerDlg::OnFtpStatusUpdate)
    EVT_MENU(ID_PUBLISHTHREAD_PROGRESS, CFtpManagerDlg::OnFtpStatusComplete)
    EVT_MENU(ID_LISTINGTHREAD_DONE, CFtpManagerDlg::OnListingDone)
    EVT_CLOSE(CFtpManagerDlg::OnCloseWindow)
wxEND_EVENT_TABLE()

namespace
{
// How long closing waits for stopped transfers to tidy up.
const int FtpManagerCloseWaitMs = 3000;

// The folder as stored: "/" separators, no doubled or trailing one.
wxString NormaliseFtpFolder(const wxString& path)
{
    // Replace does not look again at what it has just put in, so one pass turns "a///b" into
    // "a//b" and the loop needs a second. The root loses its only slash below and gets it back; an
    // empty path also becomes "/".
    wxString folder = path;
    folder.Replace("\\", "/");
    while (folder.Replace("//", "/") > 0)
        continue;
    if (folder.EndsWith("/"))
        folder.RemoveLast();
    if (folder.empty())
        folder = "/";
    return folder;
}

// The order of CompareFunctionHelper made strict for sorting: of two ".."
// rows neither goes first.
bool FtpRowBefore(const CFtpItemData& a, const CFtpItemData& b, long column)
{
    // std::stable_sort needs a strict order, while CompareFunctionHelper answers -1 for two ".."
    // rows whichever way round they are given.
    const bool aUp = a.m_strName == "..";
    const bool bUp = b.m_strName == "..";
    if (aUp || bUp)
        return aUp && !bUp;
    return CompareFunctionHelper(&a, &b, column) < 0;
}

wxString ReplyWithoutLineBreaks(const wxString& reply)
{
    // A reply can span several lines, but it is shown as one entry of the log list.
    wxString text = reply;
    text.Replace("\n", wxEmptyString);
    text.Replace("\r", wxEmptyString);
    return text;
}
} // namespace

// Three-way comparison for a column: 0 is the name without regard to case, 1 the size, 2 the date.
// ".." comes before everything and folders come before files, whichever column is chosen.
int CompareFunctionHelper(const CFtpItemData* a, const CFtpItemData* b, long column)
{
    if (a->m_strName == "..")
        return -1;
    if (b->m_strName == "..")
        return 1;
    // An unknown column makes the rows equal, so a stable sort leaves them in place apart from
    // "..".
    if (column < 0 || column > 2)
        return 0;
    if (a->m_bFolder != b->m_bFolder)
        return a->m_bFolder ? -1 : 1;
    switch (column)
    {
    case 0:
        return a->m_strName.CmpNoCase(b->m_strName);
    case 1:
        return a->m_nSize < b->m_nSize ? -1 : (a->m_nSize > b->m_nSize ? 1 : 0);
    default:
        if (a->m_date.IsEarlierThan(b->m_date))
            return -1;
        return a->m_date.IsLaterThan(b->m_date) ? 1 : 0;
    }
}

// Adapter with the signature of a wxListCtrl sort callback; both items must be pointers to
// CFtpItemData.
int wxCALLBACK CompareFunction(wxIntPtr item1, wxIntPtr item2, wxIntPtr column)
{
    return CompareFunctionHelper(reinterpret_cast<const CFtpItemData*>(item1),
                                 reinterpret_cast<const CFtpItemData*>(item2), static_cast<long>(column));
}

CFtpManagerDlg::CFtpManagerDlg()
{
    Init();
}

CFtpManagerDlg::CFtpManagerDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

void CFtpManagerDlg::Init()
{
    // Runs before the controls exist. The null pointers let methods such as SetRows,
    // GetSelectedRow and UpdateStopButton notice that.
    m_bPassive = true;
    m_nPort = 21;
    m_nRunningTransfers = 0;
    m_bPermissionsSupported = false;
    m_pFileList = nullptr;
    m_pLogList = nullptr;
    for (wxButton*& button : m_pButtons)
        button = nullptr;
    m_pStopButton = nullptr;
    m_nListingNumber = 0;
    // The workers share this link and post through it, so it can outlive the dialog.
    m_target = std::make_shared<wxPublishThread::TargetLink>(this);
}

CFtpManagerDlg::~CFtpManagerDlg()
{
    // Workers still running post nothing more once the link is cut.
    m_target->Cut();
    // A listing worker still running is told to stop, as nobody will read its rows.
    CancelListing();
}

void CFtpManagerDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 1, wxEXPAND | wxALL, 5);
    auto* left = new wxBoxSizer(wxVERTICAL);
    row->Add(left, 1, wxEXPAND, 5);

    m_pFileList = new CFtpFileListCtrl(this, ID_FILES, ConvertDialogToPixels(wxSize(310, 180)), &m_rows);
    left->Add(m_pFileList, 1, wxEXPAND | wxALL, 5);
    m_pLogList = new wxListBox(this, ID_LOG, wxDefaultPosition, ConvertDialogToPixels(wxSize(310, 50)), 0,
                               nullptr, wxLB_SINGLE);
    left->Add(m_pLogList, 0, wxEXPAND | wxALL, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    row->Add(right, 0, wxEXPAND, 5);
    // The order matters: UpdateButtons treats index 0 as Connect and the other seven as usable
    // only while connected.
    const struct
    {
        int id;
        wxString label;
    } buttons[8] = {
        {ID_CONNECT, _("&Connect")},        {ID_DISCONNECT, _("Disconnec&t")},
        {ID_DOWNLOAD, _("&Download...")},   {ID_UPLOAD, _("&Upload...")},
        {ID_DELETE, _("De&lete")},          {ID_NEW_FOLDER, _("New &Folder...")},
        {ID_PERMISSIONS, _("&Permissions...")}, {ID_MAKE_HOME, _("&Make Home")},
    };
    for (int i = 0; i < 8; ++i)
    {
        m_pButtons[i] = new wxButton(this, buttons[i].id, buttons[i].label);
        right->Add(m_pButtons[i], 0, wxEXPAND | wxALL, 5);
    }
    m_pStopButton = new wxButton(this, ID_STOP, _("&Stop"));
    right->Add(m_pStopButton, 0, wxEXPAND | wxALL, 5);
    right->Add(7, 8, 1);
    right->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxEXPAND | wxALL, 5);

    // The order of adding gives the image numbers that rows refer to: 0 is the folder and 1 the
    // file. AssignImageList hands the list over to the control, which deletes it.
    auto* images = new wxImageList(16, 16, true);
    images->Add(wxArtProvider::GetBitmap(wxART_FOLDER, wxART_OTHER, wxSize(16, 16)));
    images->Add(wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, wxSize(16, 16)));
    m_pFileList->AssignImageList(images, wxIMAGE_LIST_SMALL);
    m_pFileList->InsertColumn(0, _("Name"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE_USEHEADER);
    m_pFileList->InsertColumn(1, _("Size"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE_USEHEADER);
    m_pFileList->InsertColumn(2, _("Date"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE_USEHEADER);
    // Bound on the list itself, because mouse and key events do not travel up from a child control
    // to the dialog.
    m_pFileList->Bind(wxEVT_LEFT_DCLICK, &CFtpManagerDlg::OnLeftDClick, this);
    m_pFileList->Bind(wxEVT_KEY_DOWN, &CFtpManagerDlg::OnKeyDown, this);

    UpdateButtons();
    UpdateStopButton();
}

// Gives null for a row out of range, including the -1 of GetSelectedRow. The pointer goes stale as
// soon as m_rows grows, shrinks or is replaced, so it must not be kept across such a change.
CFtpItemData* CFtpManagerDlg::GetRowData(long row) const
{
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size())
        return nullptr;
    return const_cast<CFtpItemData*>(&m_rows[static_cast<size_t>(row)]);
}

long CFtpManagerDlg::GetSelectedRow() const
{
    return m_pFileList ? m_pFileList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) : -1;
}

// Ignores case, so "Index.html" finds "index.html"; the first match wins and -1 means none.
long CFtpManagerDlg::FindRow(const wxString& name) const
{
    for (size_t row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].m_strName.CmpNoCase(name) == 0)
            return static_cast<long>(row);
    return -1;
}

void CFtpManagerDlg::ClearRows()
{
    SetRows({});
}

void CFtpManagerDlg::SetRows(std::vector<CFtpItemData> rows)
{
    if (!m_pFileList)
        return;
    // The list remembers selection by row number, so it is cleared first; otherwise an unrelated
    // new record would appear selected.
    const long selected = GetSelectedRow();
    if (selected >= 0)
        m_pFileList->SetItemState(selected, 0, wxLIST_STATE_SELECTED);
    m_rows = std::move(rows);
    // The cast holds because CreateControls makes this control a CFtpFileListCtrl.
    static_cast<CFtpFileListCtrl*>(m_pFileList)->ShowRows();
}

void CFtpManagerDlg::DeleteRow(long row)
{
    if (!GetRowData(row))
        return;
    // The record goes first, so that drawing set off by DeleteItem already reads the shortened
    // vector.
    m_rows.erase(m_rows.begin() + row);
    // The list moves the selection of the rows below up by one.
    m_pFileList->DeleteItem(row);
}

void CFtpManagerDlg::AddLogLine(const wxString& line)
{
    const int index = m_pLogList->Append(line);
    m_pLogList->SetSelection(index);
}

void CFtpManagerDlg::UpdateButtons()
{
    const bool connected = m_ftp.IsConnected();
    m_pButtons[0]->Enable(!connected);
    for (int i = 1; i < 8; ++i)
        m_pButtons[i]->Enable(connected);
    m_pFileList->Enable(connected);
}

// Appends at the end without sorting and returns the new row's number.
long CFtpManagerDlg::AddItem(const wxString& name, wxLongLong_t size, const wxDateTime& date, bool isFolder,
                             unsigned long permissions, bool isLink)
{
    m_rows.push_back(CFtpItemData::Make(name, size, date, isFolder, permissions, isLink));
    static_cast<CFtpFileListCtrl*>(m_pFileList)->ShowRows();
    return static_cast<long>(m_rows.size()) - 1;
}

void CFtpManagerDlg::SortRows(int column)
{
    // The records are put in order; the selected and the focused one stay
    // selected and focused.
    const long selected = GetSelectedRow();
    const long focused = m_pFileList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    // Row numbers are sorted instead of records, so that each record's old place stays known. With
    // "b" selected in row 0 and "a" in row 1, the order becomes 1, 0 and the selection moves to
    // row 1.
    std::vector<size_t> order(m_rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [this, column](size_t a, size_t b) { return FtpRowBefore(m_rows[a], m_rows[b], column); });
    std::vector<CFtpItemData> sorted;
    sorted.reserve(m_rows.size());
    long newSelected = -1;
    long newFocused = -1;
    for (size_t i = 0; i < order.size(); ++i)
    {
        // Moving empties the records in m_rows, so comparisons must be finished by now and nothing
        // may draw until SetRows puts the sorted ones in.
        sorted.push_back(std::move(m_rows[order[i]]));
        if (static_cast<long>(order[i]) == selected)
            newSelected = static_cast<long>(i);
        if (static_cast<long>(order[i]) == focused)
            newFocused = static_cast<long>(i);
    }
    SetRows(std::move(sorted));
    if (newSelected >= 0)
        m_pFileList->SetItemState(newSelected, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    if (newFocused >= 0)
        m_pFileList->SetItemState(newFocused, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
}

// Changes folder on the dialog's connection first; when the server refuses, the current folder and
// its rows stay as they were. The rows themselves arrive later through OnListingDone.
bool CFtpManagerDlg::ShowFolder(const wxString& path)
{
    AddLogLine(wxString::Format(_("Setting remote folder to %s..."), path));
    if (!m_ftp.ChDir(path))
    {
        AddLogLine(wxString::Format("ERROR: %s", m_ftp.GetLastResult()));
        return false;
    }
    // Must be set before StartListing, which compares it with "/" to tell the worker whether this
    // is the root.
    m_strCurrentFolder = NormaliseFtpFolder(path);
    ClearRows();
    // Drops a wish left by an earlier listing. A caller wanting a row selected must therefore set
    // the name after this method returns.
    m_strSelectAfterListing.clear();
    StartListing(path);
    return true;
}

void CFtpManagerDlg::StartListing(const wxString& path)
{
    CancelListing();
    // Each listing gets its own number, so a late report of listing 4 is recognised while 5 is
    // awaited.
    ++m_nListingNumber;
    auto byName = [](const CFtpItemData& a, const CFtpItemData& b) { return FtpRowBefore(a, b, 0); };
    auto* worker = new wxListingThread(m_strHost, m_nPort, m_bPassive, m_strUserName, m_strPassword, path,
                                       m_strCurrentFolder == "/", byName, m_target, m_nListingNumber);
    if (worker->Create() != wxTHREAD_NO_ERROR)
    {
        // A thread whose Create failed never runs, so it has to be deleted by hand.
        delete worker;
        AddLogLine(_("Failed to create listing thread!"));
        return;
    }
    // The shared result is taken before Run, so the worker object need not be touched once it is
    // running.
    m_listing = worker->GetResult();
    worker->Run();
}

void CFtpManagerDlg::CancelListing()
{
    // Only sets a flag that the worker shares; this does not wait for it to end. Letting go of the
    // result makes OnListingDone ignore a report still under way.
    if (m_listing)
        m_listing->stop = true;
    m_listing.reset();
}

void CFtpManagerDlg::OnListingDone(wxCommandEvent& event)
{
    // A listing overtaken by another one is dropped.
    if (!m_listing || event.GetInt() != m_nListingNumber)
        return;
    // The local copy keeps the result alive after the member is cleared, which marks the listing
    // as finished.
    const std::shared_ptr<wxListingThread::Result> result = m_listing;
    m_listing.reset();
    if (!result->error.empty())
        AddLogLine(wxString::Format("ERROR: %s", result->error));

    SetRows(std::move(result->rows));
    // A folder that was just left is selected by name; when it is not found, the first row is
    // taken, and an empty list gets no selection.
    long selected = m_strSelectAfterListing.empty() ? -1 : FindRow(m_strSelectAfterListing);
    m_strSelectAfterListing.clear();
    if (selected < 0 && m_pFileList->GetItemCount() > 0)
        selected = 0;
    if (selected >= 0)
    {
        m_pFileList->SetItemState(selected, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                  wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        m_pFileList->EnsureVisible(selected);
    }
    for (int column = 0; column < 3; ++column)
        m_pFileList->SetColumnWidth(column, wxLIST_AUTOSIZE);
}

// Connects, asks what the server supports and shows its starting folder. The call blocks the
// dialog, hence the busy cursor; a failure is logged and leaves the buttons unchanged.
void CFtpManagerDlg::Connect()
{
    m_ftp.SetPassive(m_bPassive);
    AddLogLine(wxString::Format(_("Connecting to %s..."), m_strHost));
    wxBusyCursor busy;
    if (!m_ftp.Connect(m_strHost, static_cast<unsigned short>(m_nPort), m_strUserName, m_strPassword))
    {
        AddLogLine(wxString::Format(_("FTP connection error: %s"), m_ftp.GetLastResult()));
        return;
    }
    AddLogLine(_("Successfully connected."));
    UpdateButtons();

    m_bPermissionsSupported = false;
    // The reply to SITE HELP lists the server's extra commands; OnPropertiesClick opens the
    // permissions dialog only if CHMOD is among them.
    m_ftp.Site("HELP");
    if (m_ftp.GetLastResult().Upper().Contains("CHMOD"))
        m_bPermissionsSupported = true;

    const wxString folder = m_ftp.Pwd();
    AddLogLine(wxString::Format(_("Current directory is '%s'"), folder));
    ShowFolder(folder);
}

void CFtpManagerDlg::Disconnect()
{
    AddLogLine(_("Closing FTP connection..."));
    if (m_ftp.IsConnected())
        m_ftp.Close();
    UpdateButtons();
}

// Opens what the row stands for: ".." leads to the parent, a folder is entered and a file is
// downloaded. An empty localPath asks the user for the target.
void CFtpManagerDlg::OpenRow(long row, const wxString& localPath)
{
    const CFtpItemData* data = GetRowData(row);
    if (!m_ftp.IsConnected() || !data)
        return;
    if (data->m_strName == "..")
    {
        // Splits at the last slash: "/a/b" gives parent "/a" and child "b". For "/a" the parent
        // comes out empty and becomes "/".
        const int slash = m_strCurrentFolder.Find('/', true);
        wxString child;
        wxString parent;
        if (slash != wxNOT_FOUND)
        {
            child = m_strCurrentFolder.Mid(static_cast<size_t>(slash) + 1);
            parent = m_strCurrentFolder.Left(static_cast<size_t>(slash));
        }
        if (parent.empty())
            parent = "/";
        // The folder just left is selected when the listing comes.
        if (ShowFolder(parent))
            m_strSelectAfterListing = child;
        return;
    }
    if (data->m_bFolder)
    {
        wxString path = m_strCurrentFolder;
        if (path.EndsWith("/"))
            path.RemoveLast();
        // The path is complete before ShowFolder clears the rows; data must not be used after
        // that.
        ShowFolder(path + "/" + data->m_strName + "/");
        return;
    }

    wxString target = localPath;
    if (target.empty())
    {
        // A listed name is offered only when it is one plain file name.
        const wxString offered = IsSafePathComponent(data->m_strName) ? data->m_strName : wxString();
        wxFileDialog dialog(this, _("Download to"), wxEmptyString, offered, _("All Files (*.*)|*.*"),
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        dialog.Centre(wxBOTH);
        if (dialog.ShowModal() != wxID_OK)
            return;
        target = dialog.GetPath();
    }
    // Passes the row number, not data: events handled while the file dialog was open may have
    // added rows and moved the records.
    StartDownload(row, target);
}

bool CFtpManagerDlg::StartDownload(long row, const wxString& localPath)
{
    const CFtpItemData* data = GetRowData(row);
    if (!data || localPath.empty())
        return false;
    const wxString name = wxFileName(localPath).GetFullName();
    AddLogLine(wxString::Format(_("Downloading '%s' (0%%)..."), name));
    // Number of the log line just added, so with five lines it is 4. The worker sends it back with
    // its progress, and OnFtpStatusUpdate rewrites that line in place.
    const int line = static_cast<int>(m_pLogList->GetCount()) - 1;
    auto* worker = new wxDownloadThread(m_strHost, m_nPort, m_bPassive, m_strUserName, m_strPassword,
                                        m_strCurrentFolder, localPath, m_target, line, data->m_strName);
    // Set before the worker runs, as Entry reads it to compute progress and to check completeness.
    worker->m_nExpectedSize = data->m_nSize;
    if (worker->Create() != wxTHREAD_NO_ERROR)
    {
        delete worker;
        AddLogLine(_("Failed to create download thread!"));
        return false;
    }
    return RunTransfer(worker);
}

bool CFtpManagerDlg::StartUpload(const wxString& localPath)
{
    if (!m_ftp.IsConnected() || localPath.empty())
        return false;
    const wxString name = wxFileName(localPath).GetFullName();
    AddLogLine(wxString::Format(_("Uploading '%s' (0%%)..."), name));
    const int line = static_cast<int>(m_pLogList->GetCount()) - 1;
    auto* worker = new wxUploadThread(m_strHost, m_nPort, m_bPassive, m_strUserName, m_strPassword,
                                      m_strCurrentFolder, localPath, m_target, line);
    if (worker->Create() != wxTHREAD_NO_ERROR)
    {
        delete worker;
        AddLogLine(_("Failed to create upload thread!"));
        return false;
    }
    return RunTransfer(worker);
}

// Expects a worker whose Create succeeded. Its Control is shared, so the dialog can still stop it
// or see its end without touching the thread object.
bool CFtpManagerDlg::RunTransfer(wxUploadThread* worker)
{
    // Controls of workers that have ended are no longer needed.
    m_transfers.erase(std::remove_if(m_transfers.begin(), m_transfers.end(),
                                     [](const std::shared_ptr<wxUploadThread::Control>& control) {
                                         return control->ended.load();
                                     }),
                      m_transfers.end());
    // The control is fetched before Run, because a detached thread deletes itself when it ends and
    // the pointer may then be gone at once.
    m_transfers.push_back(worker->GetControl());
    ++m_nRunningTransfers;
    worker->Run();
    UpdateStopButton();
    return true;
}

// Only raises the flags. The running count falls later, as each worker's completion event arrives.
void CFtpManagerDlg::StopTransfers()
{
    for (const std::shared_ptr<wxUploadThread::Control>& control : m_transfers)
        control->stop = true;
}

void CFtpManagerDlg::UpdateStopButton()
{
    if (m_pStopButton)
        m_pStopButton->Enable(m_nRunningTransfers > 0);
}

void CFtpManagerDlg::DeleteSelected()
{
    long row = -1;
    while ((row = m_pFileList->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1)
    {
        const CFtpItemData* data = GetRowData(row);
        // Copied, because DeleteRow destroys the record while the name is still needed for the log
        // and the command.
        const wxString name = data->m_strName;
        // A link is removed itself, never the folder it points to.
        const bool folder = data->m_bFolder && !data->m_bLink;
        const bool removed = folder ? m_ftp.RmDir(name) : m_ftp.Delete(name);
        if (!removed)
        {
            AddLogLine(_("Failed to remove: ") + name);
            return;
        }
        AddLogLine((folder ? _("Successfully removed directory: ") : _("Successfully removed: ")) + name);
        DeleteRow(row);
        // The next row has moved up into the freed place. After deleting row 3 the search resumes
        // after 2 and so looks at the new row 3; after row 0 it restarts from -1.
        --row;
    }
}

// The name is relative to the server's current folder. On success a row is appended locally with
// the present time instead of listing the folder again.
void CFtpManagerDlg::CreateFolder(const wxString& name)
{
    if (name.empty())
        return;
    if (m_ftp.MkDir(name))
    {
        AddItem(name, 0, wxDateTime::Now(), true, 0);
        AddLogLine(_("Successfully created directory: ") + name);
    }
    else
    {
        AddLogLine(_("Failed to create directory: ") + name);
    }
}

bool CFtpManagerDlg::ChangePermissions(long row, unsigned long permissions)
{
    CFtpItemData* data = GetRowData(row);
    if (!data)
        return false;
    // Three digits always: servers refuse a mode such as "55".
    const wxString argument = wxString::Format("CHMOD %03lx %s", permissions & 0x777, data->m_strName);
    AddLogLine(_("Sending ") + "SITE " + argument + "...");
    const int code = m_ftp.Site(argument);
    const wxString reply = ReplyWithoutLineBreaks(m_ftp.GetLastResult());
    // No code and no text means that no answer came at all, which is logged apart from a refusal.
    if (code == 0 && reply.empty())
    {
        AddLogLine(_("Did not received any response!"));
        return false;
    }
    // Replies from 200 to 299 mean success, as 250 / 100 is 2 while 550 / 100 is 5. The record
    // below changes only after that.
    if (code / 100 != 2)
    {
        AddLogLine(_("Failed to change permissions: ") + reply);
        return false;
    }
    data->m_nPermissions = permissions & 0x777;
    AddLogLine(reply);
    return true;
}

void CFtpManagerDlg::MakeHome()
{
    if (m_ftp.IsConnected())
        m_strHomeFolder = m_ftp.Pwd();
}

// Fails while a transfer is counted as running, so pressing OK does not close the dialog under it.
bool CFtpManagerDlg::Validate()
{
    if (m_nRunningTransfers > 0)
        return false;
    return CZelvanDialog::Validate();
}

void CFtpManagerDlg::OnConnectClick(wxCommandEvent&)
{
    Connect();
}

void CFtpManagerDlg::OnDisconnectClick(wxCommandEvent&)
{
    Disconnect();
}

void CFtpManagerDlg::OnDownloadClick(wxCommandEvent&)
{
    if (!m_ftp.IsConnected())
        return;
    OpenRow(GetSelectedRow());
}

void CFtpManagerDlg::OnUploadClick(wxCommandEvent&)
{
    if (!m_ftp.IsConnected())
        return;
    wxFileDialog dialog(this, _("Upload"), wxEmptyString, wxEmptyString, _("All Files (*.*)|*.*"), wxFD_OPEN);
    if (dialog.ShowModal() == wxID_OK)
        StartUpload(dialog.GetPath());
}

void CFtpManagerDlg::OnDeleteClick(wxCommandEvent&)
{
    if (wxMessageBox(_("Are you sure you want to delete the selected file(s)?"), _("Confirm File Delete"),
                     wxYES_NO | wxICON_QUESTION) != wxYES)
        return;
    DeleteSelected();
}

void CFtpManagerDlg::OnCreateFolderClick(wxCommandEvent&)
{
    const wxString name = wxGetTextFromUser(_("New Folder"), _("Folder"), wxEmptyString, this);
    CreateFolder(name);
}

void CFtpManagerDlg::OnPropertiesClick(wxCommandEvent&)
{
    if (!m_bPermissionsSupported)
    {
        wxMessageBox(_("This server does not support changing file permissions."), _("Permissions"),
                     wxOK | wxICON_INFORMATION);
        return;
    }
    const long row = GetSelectedRow();
    const CFtpItemData* data = GetRowData(row);
    if (!data)
        return;
    CFtpPermissionsDlg dialog(this, 10038, _("Permissions"));
    dialog.SetPermissions(data->m_nPermissions);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return;
    // ChangePermissions looks the record up again, since transfers finishing while the dialog was
    // open may have moved the records that data points into.
    ChangePermissions(row, dialog.GetPermissions());
}

void CFtpManagerDlg::OnSetasrootClick(wxCommandEvent&)
{
    MakeHome();
}

void CFtpManagerDlg::OnFilesColLeftClick(wxListEvent& event)
{
    SortRows(event.GetColumn());
    event.Skip();
}

// A double click acts like the Download button, whose handler also enters folders; the event made
// here is only a placeholder that it does not read.
void CFtpManagerDlg::OnLeftDClick(wxMouseEvent& event)
{
    wxCommandEvent command;
    OnDownloadClick(command);
    event.Skip();
}

void CFtpManagerDlg::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_RETURN)
    {
        wxCommandEvent command;
        OnDownloadClick(command);
    }
    event.Skip();
}

void CFtpManagerDlg::OnFtpStatusUpdate(wxCommandEvent& event)
{
    // Line -1 appends a new log entry, and any other valid number overwrites that entry. A number
    // beyond the list is ignored.
    const int line = event.GetInt();
    if (line == -1)
        AddLogLine(event.GetString());
    else if (line >= 0 && static_cast<unsigned>(line) < m_pLogList->GetCount())
        m_pLogList->SetString(static_cast<unsigned>(line), event.GetString());
}

void CFtpManagerDlg::OnFtpStatusComplete(wxCommandEvent& event)
{
    const int size = event.GetInt();
    // Size -1 means there is nothing to add, as after a download. Otherwise the name gets a row,
    // unless FindRow already knows it.
    if (size != -1 && FindRow(event.GetString()) < 0)
        AddItem(event.GetString(), size, wxDateTime::Now(), false, 0);
    if (m_nRunningTransfers > 0)
        --m_nRunningTransfers;
    UpdateStopButton();
}

void CFtpManagerDlg::OnStopClick(wxCommandEvent&)
{
    StopTransfers();
}

void CFtpManagerDlg::OnCloseWindow(wxCloseEvent&)
{
    // Closing stops every transfer; their workers get a moment to remove
    // the partial files before the dialog goes.
    StopTransfers();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(FtpManagerCloseWaitMs);
    // Reads the flags the workers set themselves. The running count would not fall here, because
    // this loop blocks the thread that handles their events. Without transfers the test is true at
    // once and nothing waits.
    auto ended = [this] {
        return std::all_of(m_transfers.begin(), m_transfers.end(),
                           [](const std::shared_ptr<wxUploadThread::Control>& control) {
                               return control->ended.load();
                           });
    };
    while (!ended() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Ended here rather than by the toolkit, which would press OK for want
    // of a Cancel button: closing never takes the home folder back.
    EndDialog(wxID_CANCEL);
}
