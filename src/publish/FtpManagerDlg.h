#pragma once

#include "foundation/ZelvanDialog.h"
#include "platform/FtpClient.h"
#include "transfer/FtpItemData.h"
#include "transfer/ListingThread.h"
#include "transfer/PublishThread.h"
#include "transfer/UploadThread.h"

#include <wx/datetime.h>
#include <wx/intl.h>

#include <memory>
#include <vector>

class wxListBox;
class wxListCtrl;
class wxListEvent;
class wxButton;

// Browses the folders of one FTP server: connect, list, sort, enter and
// leave folders, upload and download single files in the background,
// delete, create folders, change permissions, and take a folder as the
// location's remote folder (Make Home). The opener sets the connection
// fields and the home folder, shows the dialog and after OK reads the home
// folder back.
//
// The control connection serves the user interface thread only; every
// listing and every transfer runs on a worker with a connection of its own
// and reports through a shared link that the dialog cuts when it is
// destroyed, so no report reaches a dialog that is gone. A folder's rows
// appear when its listing arrives; the window stays responsive meanwhile.
// Stop ends the running transfers; closing the dialog stops them too and
// waits a moment for their workers to remove the partial files. OK is
// refused while a transfer runs.
class CFtpManagerDlg : public CZelvanDialog
{
public:
    enum
    {
        ID_FILES = 11085,
        ID_LOG = 11093,
        ID_CONNECT = 11159,
        ID_DISCONNECT = 11160,
        ID_DOWNLOAD = 11161,
        ID_UPLOAD = 11162,
        ID_DELETE = 11045,
        ID_NEW_FOLDER = 11163,
        ID_PERMISSIONS = 11037,
        ID_MAKE_HOME = 11164,
        ID_STOP = 11165
    };

    CFtpManagerDlg();
    CFtpManagerDlg(wxWindow* parent, wxWindowID id = 10023, const wxString& caption = _("Explore "),
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxTAB_TRAVERSAL);
    ~CFtpManagerDlg() override;

    void CreateControls() override;

    // Changes to a remote folder, clears the list and starts listing the
    // folder in the background; false (nothing changed) when the server
    // refuses the folder.
    bool ShowFolder(const wxString& path);
    // True while a listing has been started and its rows have not come.
    bool IsListing() const { return static_cast<bool>(m_listing); }
    long AddItem(const wxString& name, wxLongLong_t size, const wxDateTime& date, bool isFolder,
                 unsigned long permissions, bool isLink = false);
    void AddLogLine(const wxString& line);
    void UpdateButtons();
    // False while transfers run, so that OK does nothing.
    bool Validate() override;

    // The steps behind the commands, once the user has answered.
    void Connect();
    void Disconnect();
    // Opens the row: enters a folder, goes up for "..", downloads a file to
    // the local path (asked for when empty).
    void OpenRow(long row, const wxString& localPath = wxString());
    bool StartUpload(const wxString& localPath);
    bool StartDownload(long row, const wxString& localPath);
    void DeleteSelected();
    // Asks every running transfer to stop; each logs that it stopped.
    void StopTransfers();
    void CreateFolder(const wxString& name);
    // Sends the permission bits for the row; false when the server refused.
    bool ChangePermissions(long row, unsigned long permissions);
    void MakeHome();

    // The record of a row, or null.
    CFtpItemData* GetRowData(long row) const;
    long GetSelectedRow() const;
    // The first row whose name equals the text, ignoring case; -1 for none.
    long FindRow(const wxString& name) const;
    void SortRows(int column);

    wxString m_strHost;
    wxString m_strPassword;
    bool m_bPassive;
    wxString m_strUserName;
    int m_nPort;
    wxString m_strHomeFolder;
    int m_nRunningTransfers;
    CFtpClient m_ftp;
    wxString m_strCurrentFolder;
    bool m_bPermissionsSupported;

    wxListCtrl* m_pFileList;
    wxListBox* m_pLogList;
    wxButton* m_pButtons[8];
    wxButton* m_pStopButton;

private:
    void Init();
    void ClearRows();
    void DeleteRow(long row);
    // Shows the records as the rows, in their order, none selected.
    void SetRows(std::vector<CFtpItemData> rows);

    void OnConnectClick(wxCommandEvent& event);
    void OnDisconnectClick(wxCommandEvent& event);
    void OnDownloadClick(wxCommandEvent& event);
    void OnUploadClick(wxCommandEvent& event);
    void OnDeleteClick(wxCommandEvent& event);
    void OnCreateFolderClick(wxCommandEvent& event);
    void OnPropertiesClick(wxCommandEvent& event);
    void OnSetasrootClick(wxCommandEvent& event);
    void OnFilesColLeftClick(wxListEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnFtpStatusUpdate(wxCommandEvent& event);
    void OnFtpStatusComplete(wxCommandEvent& event);
    void OnListingDone(wxCommandEvent& event);
    void OnStopClick(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    void StartListing(const wxString& path);
    void CancelListing();
    // Starts a created transfer worker and keeps its control.
    bool RunTransfer(wxUploadThread* worker);
    void UpdateStopButton();

    // One record per row of the file list, in the order shown.
    std::vector<CFtpItemData> m_rows;
    std::shared_ptr<wxPublishThread::TargetLink> m_target;
    // The listing in flight, and the number that its done event must carry.
    std::shared_ptr<wxListingThread::Result> m_listing;
    int m_nListingNumber;
    // The row to select when the listing comes (the folder just left).
    wxString m_strSelectAfterListing;
    std::vector<std::shared_ptr<wxUploadThread::Control>> m_transfers;

    wxDECLARE_DYNAMIC_CLASS(CFtpManagerDlg);
    wxDECLARE_EVENT_TABLE();
};

// The order of two rows' records for a column (0 name, 1 size, 2 date):
// ".." first, folders before files, then by the column, ascending.
int CompareFunctionHelper(const CFtpItemData* a, const CFtpItemData* b, long column);
int wxCALLBACK CompareFunction(wxIntPtr item1, wxIntPtr item2, wxIntPtr column);
