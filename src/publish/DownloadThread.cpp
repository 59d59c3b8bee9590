/*
 * Fetches one remote file in a worker thread and writes it to a local file block by block. Entry
 * opens the remote folder, starts the transfer, loops over receive and write, and judges success
 * only after the connection and the file have both been closed off. Progress and results go out
 * through the status posts of the base class, and one completion post ends each run.
 */
#include "publish/DownloadThread.h"

#include "platform/FtpClient.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <memory>

namespace
{
const size_t DownloadThreadBlockSize = 4096;
}

// Clone makes a separate copy of the text, so the worker shares no string buffer with the thread
// that created it.
wxDownloadThread::wxDownloadThread(const wxString& host, int port, bool passive, const wxString& userName,
                                   const wxString& password, const wxString& remoteFolder,
                                   const wxString& localPath, const std::shared_ptr<TargetLink>& target,
                                   int logLine, const wxString& remoteFileName)
    : wxUploadThread(host, port, passive, userName, password, remoteFolder, localPath, target, logLine),
      m_strRemoteFileName(remoteFileName.Clone())
{
}

wxThread::ExitCode wxDownloadThread::Entry()
{
    // Keeps wxWidgets' own log messages quiet in this thread; failures are reported through the
    // status posts instead.
    wxLogNull noLog;
    const wxString name = wxFileName(m_strLocalPath).GetFullName();
    std::unique_ptr<char[]> buffer(new char[DownloadThreadBlockSize]);

    CFtpClient ftp;
    const bool opened = OpenRemoteFolder(ftp);
    if (!opened)
    {
        // The reason is in the log already.
    }
    else if (!ftp.StartDownload(m_strRemoteFileName))
    {
        PostStatusUpdate(_("Failed to download: ") + name, -1);
        PostStatusUpdate(wxString::Format("ERROR: %s", ftp.GetLastResult()), -1);
    }
    else
    {
        wxFile file;
        if (!file.Create(m_strLocalPath, true, wxS_DEFAULT))
        {
            PostStatusUpdate(_("Unable to create file: ") + m_strLocalPath, -1);
            // Ends the data connection; the server's reply is not needed.
            ftp.FinishDownload();
        }
        else
        {
            wxLongLong_t received = 0;
            int lastPercent = 0;
            bool writeFailed = false;
            while (true)
            {
                const size_t count = ftp.Receive(buffer.get(), DownloadThreadBlockSize);
                if (m_nExpectedSize > 0)
                {
                    received += static_cast<wxLongLong_t>(count);
                    // Multiplies before dividing to keep the fraction: 4096 of 10000 bytes gives
                    // 40. A post goes out only when the whole percentage changes, which spares the
                    // event queue.
                    const int percent = static_cast<int>(received * 100 / m_nExpectedSize);
                    if (percent != lastPercent)
                    {
                        PostStatusUpdate(wxString::Format(_("Downloading '%s' (%d%%)..."), name, percent),
                                         m_nLogLine);
                        lastPercent = percent;
                    }
                }
                else
                {
                    received += static_cast<wxLongLong_t>(count);
                }
                // An empty block ends the loop whatever its cause; whether the file is whole is
                // decided by the checks after the loop.
                if (count == 0)
                    break;
                if (file.Write(buffer.get(), count) != count)
                {
                    writeFailed = true;
                    break;
                }
            }
            // Called after a write failure too, since the data connection is still open then.
            const bool confirmed = ftp.FinishDownload();
            // A negative size is unknown and cannot be compared. A listed size of 0 is known, so
            // not one byte may have come.
            const bool complete = m_nExpectedSize < 0 || received == m_nExpectedSize;
            const bool closed = file.Close();
            if (confirmed && complete && closed && !writeFailed)
            {
                PostStatusUpdate(wxString::Format(_("Downloading '%s' (100%%)..."), name), m_nLogLine);
                PostStatusUpdate(_("Succesfully downloaded: ") + name, -1);
            }
            else
            {
                PostStatusUpdate(_("Failed to download: ") + name, -1);
                // Local write errors are named first, because breaking off the loop also spoils
                // the confirmation and the byte count.
                if (writeFailed || !closed)
                    PostStatusUpdate(_("Unable to write file: ") + m_strLocalPath, -1);
                else if (!confirmed)
                    PostStatusUpdate(wxString::Format("ERROR: %s", ftp.GetLastResult()), -1);
                else
                    PostStatusUpdate(wxString::Format(_("Received %lld of %lld bytes."),
                                                      static_cast<long long>(received),
                                                      static_cast<long long>(m_nExpectedSize)),
                                     -1);
            }
        }
    }
    // Reached on success and failure alike. The dialog counts its running transfers down on this
    // event; the size -1 tells it to add no row.
    PostStatusComplete(wxEmptyString, -1);
    ftp.Close();
    return 0;
}
