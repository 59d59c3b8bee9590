#pragma once

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/longlong.h>
#include <wx/string.h>
#include <wx/thread.h>

#include "transfer/StalePageFile.h"

#include <atomic>
#include <memory>
#include <vector>

class CFtpClient;

// Event ids the upload thread posts (as wxEVT_COMMAND_MENU_SELECTED command
// events) to its target, which handles them in order on the UI thread.
enum
{
    // String: a status text (one step of the run); integer: -1.
    ID_PUBLISHTHREAD_STATUS = 999,
    // Integer: progress 0..100, or -1 as the end marker, whose string is the
    // failure text (empty when everything succeeded). Always the last event.
    ID_PUBLISHTHREAD_PROGRESS = 998
};

// Detached worker thread that uploads the generated site to an FTP server and
// deletes itself when done. It never touches a window; it only posts events to
// its target. Once every file went out it removes the page files of earlier
// publishes that it was given (SetStaleFiles). Before the end marker it
// removes the generated files.
//
// Creator, on the UI thread:
//     auto* worker = new wxPublishThread(host, port, passive, user, password,
//                                        remoteFolder, generatedFolder,
//                                        folders, files, this);
//     worker->SetTimeout(seconds);
//     worker->SetTotalBytes(total);
//     m_StopFlag = worker->GetStopFlag();      // keep both before Run()
//     m_TargetLink = worker->GetTargetLink();
//     if (worker->Create() != wxTHREAD_NO_ERROR) { delete worker; ... }
//     else worker->Run();
// To cancel, call RequestStop(m_StopFlag); the step in progress ends at once,
// whatever the server does. The shared flag stays valid after
// the thread has deleted itself, so a cancel that races with the end of the
// run is harmless; worker->Delete() also stops the run, but only while the
// worker is certain not to have posted its end marker yet. A target that goes
// away before the end marker calls m_TargetLink->Cut() first.
class wxPublishThread : public wxThread
{
public:
    using StopFlag = std::shared_ptr<std::atomic<bool>>;
    // Shared by both sides: the worker sets each file's Result before its end
    // marker, and the creator reads them only after that marker.
    using StaleFiles = std::shared_ptr<std::vector<CStalePageFile>>;

    // The worker's way to its target, shared by both sides. Once cut, the
    // worker posts nothing more; Cut waits for a post in progress.
    class TargetLink
    {
    public:
        explicit TargetLink(wxEvtHandler* target) : m_target(target) {}
        void Post(int id, int number, const wxString& text);
        void Cut();

    private:
        wxMutex m_lock;
        wxEvtHandler* m_target;
    };

    // Host, port (handed to the FTP client as its low 16 bits), passive mode,
    // user name, password, remote folder (empty for none), generated folder,
    // folder list (relative paths, "/" separated, parents first), file list
    // (full local paths below the generated folder) and the event target.
    // Every argument is copied; the target must outlive the run (the dialog
    // refuses to close while the worker runs) or cut the link when it goes.
    wxPublishThread(const wxString& host, int port, bool passive, const wxString& userName,
                    const wxString& password, const wxString& remoteFolder,
                    const wxString& generatedFolder, const wxArrayString& folderList,
                    const wxArrayString& fileList, wxEvtHandler* target);

    // Shared flag that the worker tests together with TestDestroy().
    StopFlag GetStopFlag() const { return m_stopFlag; }
    // Shared link to the target; stays valid after the thread has ended.
    std::shared_ptr<TargetLink> GetTargetLink() const { return m_targetLink; }
    // Asks a run to stop through its shared flag; safe at any time, also after
    // the worker has ended and deleted itself.
    static void RequestStop(const StopFlag& flag);

    // Posts an id 999 event with the text and number to the target.
    void PostStatusUpdate(const wxString& text, int number = -1);
    // Posts an id 998 event with the number and text to the target.
    void PostProgressUpdate(int number, const wxString& text = wxEmptyString);

    // Set by the creator after construction, before Run(): the FTP time-out
    // in seconds (the longest wait for any one reply or transfer step) and
    // the sum of the sizes of the listed files.
    void SetTimeout(long seconds) { m_timeout = seconds; }
    void SetTotalBytes(wxULongLong totalBytes) { m_totalBytes = totalBytes; }
    // Set by the creator before Run(): the page files of earlier publishes
    // to remove below the remote folder once every file went out.
    void SetStaleFiles(const StaleFiles& files) { m_staleFiles = files; }

protected:
    ExitCode Entry() override;

private:
    bool StopRequested();
    // Makes the remote folder and each of its parents that is missing,
    // relative to the login folder; false when the connection was lost.
    bool MakeRemoteFolder(CFtpClient& ftp);
    // Removes each stale file that is still a plain file holding exactly
    // what was written, and posts what it did. Folders on the way are
    // entered only when the listing shows them as real folders, never as
    // links.
    void RemoveStaleFiles(CFtpClient& ftp, const wxString& baseFolder);
    // One stale file whose folder is the current one on the server.
    CStalePageFile::Outcome RemoveStaleFileHere(CFtpClient& ftp, const wxString& name,
                                                const CFileFingerprint& written, wxString& reason);

    std::shared_ptr<TargetLink> m_targetLink;
    wxArrayString m_folderList;
    wxArrayString m_fileList;
    wxString m_host;
    int m_port;
    bool m_passive;
    wxString m_userName;
    wxString m_password;
    wxString m_remoteFolder;
    wxString m_generatedFolder;
    long m_timeout = 30;
    wxULongLong m_totalBytes = 0;
    StopFlag m_stopFlag;
    StaleFiles m_staleFiles;
};
