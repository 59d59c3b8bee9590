#pragma once

#include "transfer/PublishThread.h"

#include <wx/string.h>
#include <wx/thread.h>

#include <atomic>
#include <memory>

// Detached worker that sends one local file into one remote folder over an
// FTP connection of its own, then deletes itself. It touches no window: it
// reports through the FTP file manager's shared target link, which the
// manager cuts before it goes away.
//
// A transfer can be stopped through its shared control: the worker looks at
// the stop request before every 4096-byte block, and every wait of its
// connection ends at once. A stopped upload removes what reached the server,
// a stopped download what reached the local disk; the log says it stopped.
//
// Events (wxEVT_COMMAND_MENU_SELECTED):
//   999  string: a log text; integer: the log line to rewrite, or -1 for a
//        new line.
//   998  string: the remote file name (upload) or empty (download);
//        integer: the bytes sent, or -1 on failure and for every download.
class CFtpClient;

class wxUploadThread : public wxThread
{
public:
    using TargetLink = wxPublishThread::TargetLink;

    // Shared by the worker and the manager; stays valid after the worker has
    // deleted itself.
    struct Control
    {
        // Set by the manager: end the transfer and remove the partial file.
        std::atomic<bool> stop{false};
        // Set by the worker as its last step, once its files are tidied.
        std::atomic<bool> ended{false};
    };

    wxUploadThread(const wxString& host, int port, bool passive, const wxString& userName,
                   const wxString& password, const wxString& remoteFolder, const wxString& localPath,
                   const std::shared_ptr<TargetLink>& target, int logLine);

    void PostStatusUpdate(const wxString& text, int value);
    void PostStatusComplete(const wxString& text, int value);

    // Longest wait of each step of the connection, in seconds.
    void SetTimeout(long seconds) { m_timeout = seconds; }

    std::shared_ptr<Control> GetControl() const { return m_control; }

protected:
    ExitCode Entry() override;

    // Connects ftp with the thread's settings and enters the remote folder;
    // a failure is posted to the log and gives false.
    bool OpenRemoteFolder(CFtpClient& ftp);
    bool StopRequested() const { return m_control->stop; }

    wxString m_strLocalPath;
    std::shared_ptr<TargetLink> m_target;
    int m_nLogLine;
    wxString m_strHost;
    int m_nPort;
    bool m_bPassive;
    wxString m_strUserName;
    wxString m_strPassword;
    wxString m_strRemoteFolder;
    long m_timeout = 60;
    std::shared_ptr<Control> m_control = std::make_shared<Control>();
};
