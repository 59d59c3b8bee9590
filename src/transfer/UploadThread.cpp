/*
 * Carries one upload from connecting to the final report. Entry enters the remote folder, then
 * reads the local file block by block and hands each block to the FTP connection. Success, failure
 * and stop all meet at the end: one completion event, then the closed connection, then the ended
 * flag. A stop request makes pending FTP calls fail, so a failed connection step is checked
 * against the stop flag before it is reported as an error.
 */
#include "transfer/UploadThread.h"

#include "platform/FtpClient.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <memory>

namespace
{
const size_t UploadThreadBlockSize = 4096;
// Longest wait of each step that removes a stopped upload's part.
const long UploadThreadCleanupSeconds = 10;
}

// Clone gives each string a buffer of its own, so the worker shares none with the creating thread.
wxUploadThread::wxUploadThread(const wxString& host, int port, bool passive, const wxString& userName,
                               const wxString& password, const wxString& remoteFolder,
                               const wxString& localPath, const std::shared_ptr<TargetLink>& target,
                               int logLine)
    : wxThread(wxTHREAD_DETACHED),
      m_strLocalPath(localPath.Clone()),
      m_target(target),
      m_nLogLine(logLine),
      m_strHost(host.Clone()),
      m_nPort(port),
      m_bPassive(passive),
      m_strUserName(userName.Clone()),
      m_strPassword(password.Clone()),
      m_strRemoteFolder(remoteFolder.Clone())
{
}

void wxUploadThread::PostStatusUpdate(const wxString& text, int value)
{
    if (m_target)
        m_target->Post(ID_PUBLISHTHREAD_STATUS, value, text);
}

void wxUploadThread::PostStatusComplete(const wxString& text, int value)
{
    if (m_target)
        m_target->Post(ID_PUBLISHTHREAD_PROGRESS, value, text);
}

bool wxUploadThread::OpenRemoteFolder(CFtpClient& ftp)
{
    ftp.SetPassive(m_bPassive);
    ftp.SetTimeout(m_timeout);
    // A stop request ends any wait of the connection at once.
    const std::shared_ptr<Control> control = m_control;
    // The lambda holds its own reference to the control, so the check does not depend on this
    // object's lifetime.
    ftp.SetCancelCheck([control] { return control->stop.load(); });
    // After a stop the caller says so; the failure it caused is no news.
    if (!ftp.Connect(m_strHost, static_cast<unsigned short>(m_nPort), m_strUserName, m_strPassword))
    {
        if (!StopRequested())
            PostStatusUpdate(wxString::Format(_("FTP connection error: %s"), ftp.GetLastResult()), -1);
        return false;
    }
    if (!ftp.ChDir(m_strRemoteFolder))
    {
        if (!StopRequested())
            PostStatusUpdate(wxString::Format("ERROR: %s", ftp.GetLastResult()), -1);
        return false;
    }
    return true;
}

wxThread::ExitCode wxUploadThread::Entry()
{
    // Silences wxWidgets' own messages about failed file calls in this thread; failures are told
    // through the posted texts instead.
    wxLogNull noLog;
    const wxString name = wxFileName(m_strLocalPath).GetFullName();
    std::unique_ptr<char[]> buffer(new char[UploadThreadBlockSize]);
    long result = -1;
    bool stopped = false;

    CFtpClient ftp;
    if (!OpenRemoteFolder(ftp))
    {
        // A false return covers both a failure and a stop; only the flag tells them apart.
        stopped = StopRequested();
    }
    else
    {
        wxFile file;
        if (!file.Open(m_strLocalPath, wxFile::read))
        {
            PostStatusUpdate(_("Unable to open file: ") + m_strLocalPath, -1);
        }
        else if (!ftp.StartUpload(name))
        {
            stopped = StopRequested();
            if (!stopped)
            {
                PostStatusUpdate(_("Failed to upload: ") + name, -1);
                PostStatusUpdate(wxString::Format("ERROR: %s", ftp.GetLastResult()), -1);
            }
        }
        else
        {
            const wxFileOffset length = file.Length();
            // An empty file, or one whose length cannot be read, counts as size 0, which the
            // percentage below must not divide by.
            const wxULongLong_t size = length > 0 ? static_cast<wxULongLong_t>(length) : 0;
            wxULongLong_t position = 0;
            int lastPercent = 0;
            bool failed = false;
            while (true)
            {
                if (StopRequested())
                {
                    stopped = true;
                    break;
                }
                // Send may take less than it was offered, and position grows only by what it took.
                // Seeking back to position reads the rest again: if 3000 of the first 4096 bytes
                // went out, the next block starts at byte 3000.
                file.Seek(static_cast<wxFileOffset>(position));
                const ssize_t count = file.Read(buffer.get(), UploadThreadBlockSize);
                if (count == wxInvalidOffset)
                {
                    failed = true;
                    break;
                }
                // Whole percents, rounded down: with 10000 bytes, 4096 sent gives 40 and 8192
                // gives 81. A block that leaves the number unchanged posts nothing.
                const int percent = size == 0 ? 100 : static_cast<int>(position * 100 / size);
                if (percent != lastPercent)
                {
                    PostStatusUpdate(wxString::Format(_("Uploading '%s' (%d%%)..."), name, percent), m_nLogLine);
                    lastPercent = percent;
                }
                // End of file is tested after the progress text, so the round that reads nothing
                // can still post 100%. An empty file leaves here without a Send.
                if (count <= 0)
                    break;
                const size_t sent = ftp.Send(buffer.get(), static_cast<size_t>(count));
                // A stream that takes nothing more is broken; offering the
                // block again would never end.
                if (sent == 0)
                {
                    failed = true;
                    break;
                }
                position += sent;
            }
            // The server's verdict on the stored file decides, unless the
            // user stopped first (or while it was awaited).
            stopped = stopped || StopRequested();
            // FinishUpload also runs after a failed read or send, to end the transfer, but failed
            // still keeps the file from counting as stored. After a stop it is skipped here and
            // called below, once the cancel check is gone.
            const bool stored = !stopped && ftp.FinishUpload() && !failed;
            // A stop that arrives after the server accepted the file changes nothing: the upload
            // is reported as done and the remote file stays.
            stopped = stopped || (!stored && StopRequested());
            if (stopped)
            {
                // The server has part of the file: end the transfer, then
                // remove that part, with waits of their own that no longer
                // heed the stop.
                ftp.SetCancelCheck(nullptr);
                ftp.SetTimeout(UploadThreadCleanupSeconds);
                ftp.FinishUpload();
                ftp.Delete(name);
            }
            else if (!stored)
            {
                PostStatusUpdate(_("Failed to upload: ") + name, -1);
                PostStatusUpdate(wxString::Format("ERROR: %s", ftp.GetLastResult()), -1);
            }
            else
            {
                PostStatusUpdate(wxString::Format(_("Uploading '%s' (100%%)..."), name), m_nLogLine);
                PostStatusUpdate(_("Successfully uploaded: ") + name, -1);
                const wxFileOffset sentLength = file.Length();
                // The event carries an int, so a larger length is capped: 3221225472 bytes are
                // reported as 2147483647.
                result = sentLength > 0x7fffffff ? 0x7fffffff : static_cast<long>(sentLength);
            }
        }
        if (file.IsOpened())
            file.Close();
    }
    if (stopped)
        PostStatusUpdate(_("Upload stopped: ") + name, -1);
    PostStatusComplete(name, static_cast<int>(result));
    ftp.Close();
    // Comes after the last use of the file and the connection, so whoever sees it set knows that
    // both are finished with.
    m_control->ended = true;
    return 0;
}
