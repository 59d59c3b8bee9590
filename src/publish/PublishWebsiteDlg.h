#pragma once

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/file.h>
#include <wx/intl.h>
#include <wx/longlong.h>

#include "foundation/PublishLocation.h"
#include "foundation/ZelvanDialog.h"
#include "publish/PublishRecord.h"
#include "transfer/PublishThread.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

class wxBoxSizer;
class wxButton;
class wxGauge;
class wxGenericHyperlinkCtrl;
class wxHyperlinkEvent;
class wxListBox;
class wxStaticText;
class wxIdleEvent;

// The "Publishing..." progress dialog of one publish run. As soon as it is
// shown (its first idle pass) it scans the generated folder and copies every
// file into a local folder, or hands the upload to the FTP worker and follows
// its events. Every step becomes a line of the log list and, with
// "EnableLogging" on, of "publish.txt" in the user data folder; the lines of
// the copies reach the list together, at most once a frame. Once every file
// went out, the page files that earlier publishes of the project's pages
// wrote at the location and that this one no longer writes under their names
// are removed (see CPublishRecord). The generated files are removed at
// the end; the outcome is "Successfully published!" only when every step
// succeeded.
class CPublishWebsiteDlg : public CZelvanDialog
{
public:
    // Ids of the controls.
    static constexpr int ID_STATUS = 11061;
    static constexpr int ID_GAUGE = 11062;
    static constexpr int ID_LOG = 11093;
    // Ids of the worker's events: a status text, and a percentage or -1 as
    // the end marker with the failure text.
    static constexpr int ID_WORKER_STATUS = 999;
    static constexpr int ID_WORKER_PROGRESS = 998;

    CPublishWebsiteDlg();
    CPublishWebsiteDlg(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("Publishing..."),
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~CPublishWebsiteDlg() override;

    void Init();
    // Builds the controls; the run starts at the first idle pass after the
    // dialog is shown.
    void CreateControls() override;

    // Appends the text to the log list (and selects it) and, with logging
    // on, as a dated line to the log file. While files are copied the list
    // takes the lines together, at most once a frame.
    void AddLogLine(const wxString& text);
    // Adds the line of a failed step; the first one becomes the reason the
    // finished run shows.
    void AddFailureLine(const wxString& text);

    // The run (once, whoever starts it): reads the settings, opens the log file, scans the generated
    // folder, then copies to the local folder or starts the FTP upload.
    void OnPublish();

    // Steps of the run, called in this order by OnPublish.
    // Reads "EnableLogging" and opens "publish.txt" for appending when on.
    void OpenLog();
    // Fills the file list, the folder list and the total bytes; false when
    // the generated folder cannot be read.
    bool ScanPublishFolder();
    // Copies the scanned files into the local target folder and ends the
    // run; false when a folder or a file could not be made.
    bool PublishLocal();
    // Deletes the scanned files and the generated folders.
    void RemoveTemporaryFiles();
    // Shows the outcome: links, the last log lines, caption and button.
    // transferred tells whether every step of the copy or upload succeeded;
    // with items left out the run then says how many and is still not a
    // success. A failed run shows the first failure line as its reason.
    void FinishRun(bool transferred);

    // Removes a generated "~publish" folder with everything in it.
    static void RemoveWorkFolder(const wxString& folder);

    // The address the visit link opens.
    wxString GetVisitAddress() const;
    // Every row of the log list, each followed by CR LF.
    wxString GetLogText() const;
    // The line written to the log file for text at the given local time.
    static wxString FormatLogFileLine(const wxDateTime& time, const wxString& text);
    // The publish log file in the user data folder.
    static wxString GetLogFilePath();

    // False while the FTP worker runs.
    bool Validate() override;
    bool IsWorkerRunning() const { return m_bWorkerRunning; }
    // True once the run has begun.
    bool HasStarted() const { return m_bStarted; }
    // True once the run has ended (links shown, button "Done").
    bool IsFinished() const { return m_bFinished; }
    bool HasSucceeded() const { return m_bSucceeded; }
    // The first failure of the run, with the system's reason; empty while
    // nothing failed.
    const wxString& GetFirstFailure() const { return m_strFirstFailure; }

    // Set by the opener.
    wxString m_strPagePath;         // published path of the page to visit, "/..."; may be empty
    wxString m_strPublishFolder;    // the generated folder ("~publish")
    CPublishLocation m_PublishLocation;
    // What generation left out, one line each: logged as failures at the
    // start, and the run ends as failed even when every file went out.
    wxArrayString m_LeftOut;
    // What generation warned about, one line each: logged after them.
    wxArrayString m_Warnings;
    // The name the record of published pages knows the site by (its project
    // file's path, or the name a site without a file was given) and the page
    // files the generated folder holds for its pages (paths relative to it);
    // without a name nothing is recorded or removed.
    wxString m_strProject;
    std::vector<CPublishRecord::Page> m_Pages;

    // Scan results of the run.
    wxArrayString m_FileList;       // full paths of the generated files
    wxArrayString m_FolderList;     // folders below the generated folder, "/" joined, parents first
    wxULongLong m_TotalBytes;

    wxGauge* m_pGauge;
    wxStaticText* m_pStatusText;
    wxListBox* m_pLogList;
    wxGenericHyperlinkCtrl* m_pVisitLink;
    wxGenericHyperlinkCtrl* m_pCopyLink;
    wxButton* m_pButton;
    wxBoxSizer* m_pLinkSizer;

private:
    void OnIdle(wxIdleEvent& event);
    void OnCancelClick(wxCommandEvent& event);
    void OnVisitWebsiteHyperlinkClicked(wxHyperlinkEvent& event);
    void OnCopyHyperlinkClicked(wxHyperlinkEvent& event);
    void OnFtpStatusUpdate(wxCommandEvent& event);
    void OnFtpStatusProgress(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    // Starts the upload thread; false when it could not be started.
    bool StartUpload();
    void CloseLog();
    // Puts the log lines not yet in the list there, the last one selected,
    // with the copy's status text and gauge.
    void ShowPendingLines();
    // True when a frame's time has passed since the list was last brought
    // up to date.
    bool FrameDue() const;
    // The location's key in the record of published pages.
    wxString RecordKey() const;
    // After the scan: reads the record and finds the stale page files of
    // the pages written now.
    void PrepareStaleFiles();
    // Removes the stale files below the local target folder.
    void RemoveStaleLocal(const wxString& target);
    // After a run that wrote every file: records what it wrote and removed.
    void UpdateRecord();

    bool m_bLogging;                // lines go to the log file
    wxFile m_LogFile;
    bool m_bWorkerRunning;
    // Shared with the worker: a stop request stays safe after it has ended.
    std::shared_ptr<std::atomic<bool>> m_pStopFlag;
    // Cut when the dialog goes while the worker runs, so that no event of
    // the worker reaches a destroyed dialog.
    std::shared_ptr<wxPublishThread::TargetLink> m_pTargetLink;
    bool m_bStarted;
    bool m_bFinished;
    bool m_bSucceeded;
    // While files are copied: the lines, status text and gauge value the
    // list, label and gauge do not show yet, and when they were last shown.
    bool m_bBatchLines;
    wxArrayString m_PendingLines;
    wxString m_strPendingStatus;
    int m_nPendingPercent;
    std::chrono::steady_clock::time_point m_LastShown;
    wxString m_strFirstFailure;
    // The record of the location, while the run keeps it.
    bool m_bRecording;
    CPublishRecord m_Record;
    std::vector<CPublishRecord::Page> m_WrittenPages;
    wxArrayString m_WrittenPaths;
    wxPublishThread::StaleFiles m_pStaleFiles;

    wxDECLARE_DYNAMIC_CLASS(CPublishWebsiteDlg);
    wxDECLARE_EVENT_TABLE();
};
