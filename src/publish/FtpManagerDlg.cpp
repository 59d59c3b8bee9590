#include "publish/FtpManagerDlg.h"

#include "foundation/NetworkTextFunctions.h"
#include "foundation/SafePath.h"
#include "publish/DownloadThread.h"
#include "publish/FtpItemData.h"
#include "publish/FtpPermissionsDlg.h"
#include "publish/UploadThread.h"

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

wxIMPLEMENT_DYNAMIC_CLASS(CFtpManagerDlg, CZelvanDialog);

wxBEGIN_EVENT_TABLE(CFtpManagerDlg, CZelvanDialog)
    EVT_BUTTON(CFtpManagerDlg::ID_CONNECT, CFtpManagerDlg::OnConnectClick)
    EVT_BUTTON(CFtpManagerDlg::ID_DISCONNECT, CFtpManagerDlg::OnDisconnectClick)
    EVT_BUTTON(CFtpManagerDlg::ID_DOWNLOAD, CFtpManagerDlg::OnDownloadClick)
    EVT_BUTTON(CFtpManagerDlg::ID_UPLOAD, CFtpManagerDlg::OnUploadClick)
    EVT_BUTTON(CFtpManagerDlg::ID_DELETE, CFtpManagerDlg::OnDeleteClick)
    EVT_BUTTON(CFtpManagerDlg::ID_NEW_FOLDER, CFtpManagerDlg::OnCreateFolderClick)
    EVT_BUTTON(CFtpManagerDlg::ID_PERMISSIONS, CFtpManagerDlg::OnPropertiesClick)
    EVT_BUTTON(CFtpManagerDlg::ID_MAKE_HOME, CFtpManagerDlg::OnSetasrootClick)
    EVT_LIST_COL_CLICK(CFtpManagerDlg::ID_FILES, CFtpManagerDlg::OnFilesColLeftClick)
    EVT_MENU(ID_PUBLISHTHREAD_STATUS, CFtpManagerDlg::OnFtpStatusUpdate)
    EVT_MENU(ID_PUBLISHTHREAD_PROGRESS, CFtpManagerDlg::OnFtpStatusComplete)
    EVT_CLOSE(CFtpManagerDlg::OnCloseWindow)
wxEND_EVENT_TABLE()

namespace
{
// "total 12": the block count some servers put before a listing.
bool IsListingTotalLine(const wxString& line)
{
    wxString rest;
    if (!line.StartsWith("total ", &rest))
        return false;
    rest.Trim(true).Trim(false);
    return !rest.empty() && rest.find_first_not_of("0123456789") == wxString::npos;
}

// The folder as stored: "/" separators, no doubled or trailing one.
wxString NormaliseFtpFolder(const wxString& path)
{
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

wxString ReplyWithoutLineBreaks(const wxString& reply)
{
    wxString text = reply;
    text.Replace("\n", wxEmptyString);
    text.Replace("\r", wxEmptyString);
    return text;
}
} // namespace

int CompareFunctionHelper(const CFtpItemData* a, const CFtpItemData* b, long column)
{
    if (a->m_strName == "..")
        return -1;
    if (b->m_strName == "..")
        return 1;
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
    m_bPassive = true;
    m_nPort = 21;
    m_nRunningTransfers = 0;
    m_bPermissionsSupported = false;
    m_pFileList = nullptr;
    m_pLogList = nullptr;
    for (wxButton*& button : m_pButtons)
        button = nullptr;
    m_target = std::make_shared<wxPublishThread::TargetLink>(this);
}

CFtpManagerDlg::~CFtpManagerDlg()
{
    // Workers still running post nothing more once the link is cut.
    m_target->Cut();
    ClearRows();
}

void CFtpManagerDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 1, wxEXPAND | wxALL, 5);
    auto* left = new wxBoxSizer(wxVERTICAL);
    row->Add(left, 1, wxEXPAND, 5);

    m_pFileList = new wxListCtrl(this, ID_FILES, wxDefaultPosition, ConvertDialogToPixels(wxSize(310, 180)),
                                 wxLC_REPORT | wxLC_SINGLE_SEL);
    left->Add(m_pFileList, 1, wxEXPAND | wxALL, 5);
    m_pLogList = new wxListBox(this, ID_LOG, wxDefaultPosition, ConvertDialogToPixels(wxSize(310, 50)), 0,
                               nullptr, wxLB_SINGLE);
    left->Add(m_pLogList, 0, wxEXPAND | wxALL, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    row->Add(right, 0, wxEXPAND, 5);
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
    right->Add(7, 8, 1);
    right->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxEXPAND | wxALL, 5);

    auto* images = new wxImageList(16, 16, true);
    images->Add(wxArtProvider::GetBitmap(wxART_FOLDER, wxART_OTHER, wxSize(16, 16)));
    images->Add(wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, wxSize(16, 16)));
    m_pFileList->AssignImageList(images, wxIMAGE_LIST_SMALL);
    m_pFileList->InsertColumn(0, _("Name"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE_USEHEADER);
    m_pFileList->InsertColumn(1, _("Size"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE_USEHEADER);
    m_pFileList->InsertColumn(2, _("Date"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE_USEHEADER);
    m_pFileList->Bind(wxEVT_LEFT_DCLICK, &CFtpManagerDlg::OnLeftDClick, this);
    m_pFileList->Bind(wxEVT_KEY_DOWN, &CFtpManagerDlg::OnKeyDown, this);

    UpdateButtons();
}

CFtpItemData* CFtpManagerDlg::GetRowData(long row) const
{
    if (!m_pFileList || row < 0 || row >= m_pFileList->GetItemCount())
        return nullptr;
    return reinterpret_cast<CFtpItemData*>(m_pFileList->GetItemData(row));
}

long CFtpManagerDlg::GetSelectedRow() const
{
    return m_pFileList ? m_pFileList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) : -1;
}

long CFtpManagerDlg::FindRow(const wxString& name) const
{
    for (long row = 0; m_pFileList && row < m_pFileList->GetItemCount(); ++row)
        if (m_pFileList->GetItemText(row).CmpNoCase(name) == 0)
            return row;
    return -1;
}

void CFtpManagerDlg::ClearRows()
{
    if (!m_pFileList)
        return;
    for (long row = 0; row < m_pFileList->GetItemCount(); ++row)
        delete GetRowData(row);
    m_pFileList->DeleteAllItems();
}

void CFtpManagerDlg::DeleteRow(long row)
{
    CFtpItemData* data = GetRowData(row);
    if (!data)
        return;
    m_pFileList->DeleteItem(row);
    delete data;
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

long CFtpManagerDlg::AddItem(const wxString& name, wxLongLong_t size, const wxDateTime& date, bool isFolder,
                             unsigned long permissions, bool isLink)
{
    auto* data = new CFtpItemData;
    data->m_strName = name;
    data->m_nSize = size;
    data->m_date = date;
    data->m_bFolder = isFolder;
    data->m_nImage = isFolder ? 0 : 1;
    data->m_nPermissions = permissions;
    data->m_bLink = isLink;

    const long row = m_pFileList->InsertItem(m_pFileList->GetItemCount(), name, data->m_nImage);
    wxString sizeText;
    if (name == "..")
        sizeText = _("[UP-DIR]");
    else if (isFolder)
        sizeText = _("[SUB-DIR]");
    else
        sizeText = wxString::Format("%lld", static_cast<long long>(size));
    m_pFileList->SetItem(row, 1, sizeText);
    m_pFileList->SetItem(row, 2, date.FormatISODate() + " " + date.FormatISOTime());
    m_pFileList->SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(data));
    return row;
}

void CFtpManagerDlg::SortRows(int column)
{
    m_pFileList->SortItems(CompareFunction, column);
}

bool CFtpManagerDlg::ShowFolder(const wxString& path)
{
    AddLogLine(wxString::Format(_("Setting remote folder to %s..."), path));
    if (!m_ftp.ChDir(path))
    {
        AddLogLine(wxString::Format("ERROR: %s", m_ftp.GetLastResult()));
        return false;
    }
    m_strCurrentFolder = NormaliseFtpFolder(path);

    ClearRows();
    const wxDateTime now = wxDateTime::Now();
    wxArrayString lines;
    if (!m_ftp.List(lines) || lines.empty())
    {
        if (!m_ftp.List(lines))
            AddLogLine(wxString::Format("ERROR: %s", m_ftp.GetLastResult()));
    }

    bool hasParent = false;
    for (const wxString& line : lines)
    {
        if (IsListingTotalLine(line))
            continue;
        wxString name;
        bool isFolder = false;
        unsigned long permissions = 0;
        long size = 0;
        wxDateTime date = now;
        ParseFileInfo(line, name, isFolder, permissions, size, date);
        if (name == "." || name.empty())
            continue;
        if (name == "..")
            hasParent = true;
        AddItem(name, size, date, isFolder, permissions, line.StartsWith("l"));
    }
    // Servers seldom list "..": every folder but the top gets one, so that
    // the user can go up.
    if (!hasParent && m_strCurrentFolder != "/")
        AddItem("..", 0, now, true, 0);
    SortRows(0);

    if (m_pFileList->GetItemCount() > 0)
        m_pFileList->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                  wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    for (int column = 0; column < 3; ++column)
        m_pFileList->SetColumnWidth(column, wxLIST_AUTOSIZE);
    return true;
}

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
    AddLogLine(_("Succesfully connected."));
    UpdateButtons();

    m_bPermissionsSupported = false;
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

void CFtpManagerDlg::OpenRow(long row, const wxString& localPath)
{
    const CFtpItemData* data = GetRowData(row);
    if (!m_ftp.IsConnected() || !data)
        return;
    if (data->m_strName == "..")
    {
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
        if (!ShowFolder(parent))
            return;
        const long found = FindRow(child);
        if (found >= 0 && !child.empty())
        {
            m_pFileList->SetItemState(0, 0, wxLIST_STATE_SELECTED);
            m_pFileList->SetItemState(found, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                      wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        }
        return;
    }
    if (data->m_bFolder)
    {
        wxString path = m_strCurrentFolder;
        if (path.EndsWith("/"))
            path.RemoveLast();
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
    StartDownload(row, target);
}

bool CFtpManagerDlg::StartDownload(long row, const wxString& localPath)
{
    const CFtpItemData* data = GetRowData(row);
    if (!data || localPath.empty())
        return false;
    const wxString name = wxFileName(localPath).GetFullName();
    AddLogLine(wxString::Format(_("Downloading '%s' (0%%)..."), name));
    const int line = static_cast<int>(m_pLogList->GetCount()) - 1;
    auto* worker = new wxDownloadThread(m_strHost, m_nPort, m_bPassive, m_strUserName, m_strPassword,
                                        m_strCurrentFolder, localPath, m_target, line, data->m_strName);
    worker->m_nExpectedSize = data->m_nSize;
    if (worker->Create() != wxTHREAD_NO_ERROR)
    {
        delete worker;
        AddLogLine(_("Failed to create download thread!"));
        return false;
    }
    ++m_nRunningTransfers;
    worker->Run();
    return true;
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
    ++m_nRunningTransfers;
    worker->Run();
    return true;
}

void CFtpManagerDlg::DeleteSelected()
{
    long row = -1;
    while ((row = m_pFileList->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1)
    {
        const CFtpItemData* data = GetRowData(row);
        const wxString name = data->m_strName;
        // A link is removed itself, never the folder it points to.
        const bool folder = data->m_bFolder && !data->m_bLink;
        const bool removed = folder ? m_ftp.RmDir(name) : m_ftp.Delete(name);
        if (!removed)
        {
            AddLogLine(_("Failed to remove: ") + name);
            return;
        }
        AddLogLine((folder ? _("Succesfully removed directory: ") : _("Succesfully removed: ")) + name);
        DeleteRow(row);
        --row;
    }
}

void CFtpManagerDlg::CreateFolder(const wxString& name)
{
    if (name.empty())
        return;
    if (m_ftp.MkDir(name))
    {
        AddItem(name, 0, wxDateTime::Now(), true, 0);
        AddLogLine(_("Succesfully created directory: ") + name);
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
    if (code == 0 && reply.empty())
    {
        AddLogLine(_("Did not received any response!"));
        return false;
    }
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
    const int line = event.GetInt();
    if (line == -1)
        AddLogLine(event.GetString());
    else if (line >= 0 && static_cast<unsigned>(line) < m_pLogList->GetCount())
        m_pLogList->SetString(static_cast<unsigned>(line), event.GetString());
}

void CFtpManagerDlg::OnFtpStatusComplete(wxCommandEvent& event)
{
    const int size = event.GetInt();
    if (size != -1 && FindRow(event.GetString()) < 0)
        AddItem(event.GetString(), size, wxDateTime::Now(), false, 0);
    if (m_nRunningTransfers > 0)
        --m_nRunningTransfers;
}

void CFtpManagerDlg::OnCloseWindow(wxCloseEvent& event)
{
    if (m_nRunningTransfers > 0 && event.CanVeto())
    {
        event.Veto();
        return;
    }
    event.Skip();
}
