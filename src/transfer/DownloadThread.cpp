/*
 * Downloads one remote file on a worker thread and puts it in place only when it has arrived
 * whole. Entry opens the remote folder, starts the transfer and writes the blocks to a part file
 * beside the target, which is renamed over the target at the end or removed on failure. Progress,
 * errors and stops are reported as status updates. A stop request is looked at between blocks and
 * after the steps that may wait, so that a stopped download is reported as stopped and not as
 * failed.
 */
#include "transfer/DownloadThread.h"

#include "platform/FtpClient.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <unistd.h>

#include <atomic>
#include <limits>
#include <memory>

namespace
{
// One block is the most that is received between two looks at the stop request.
const size_t DownloadThreadBlockSize = 4096;

// Creates a new, empty file beside the target with a name no one uses, so
// that a download never writes into a file it did not make (nor through a
// link planted there).
bool CreateDownloadPartFile(const wxString& target, wxFile& file, wxString& partPath)
{
    // The process ID keeps programs apart and the shared counter keeps the threads of this one
    // apart, as in ".download-1234-0.part" and ".download-1234-1.part". The counter is atomic
    // because several downloads may ask at once.
    static std::atomic<unsigned> counter{0};
    // Staying in the target's folder lets the final step be a plain rename instead of a copy
    // between file systems.
    const wxString folder = wxFileName(target).GetPath();
    // A name left over from an earlier run makes Create fail, and the next attempt takes the next
    // number. A folder that cannot be written fails all 100 attempts and gives false.
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const wxString name = wxString::Format(".download-%lu-%u.part", static_cast<unsigned long>(::getpid()),
                                               counter.fetch_add(1));
        const wxString path = wxFileName(folder, name).GetFullPath();
        // Made only when nothing of that name exists, not even a link.
        if (file.Create(path, false, wxS_DEFAULT))
        {
            partPath = path;
            return true;
        }
    }
    return false;
}
} // namespace

wxDownloadThread::wxDownloadThread(const wxString& host, int port, bool passive, const wxString& userName,
                                   const wxString& password, const wxString& remoteFolder,
                                   const wxString& localPath, const std::shared_ptr<TargetLink>& target,
                                   int logLine, const wxString& remoteFileName)
    : wxUploadThread(host, port, passive, userName, password, remoteFolder, localPath, target, logLine),
      m_strRemoteFileName(remoteFileName.Clone())
{
}

// Rounds down, so 100 appears only when everything is there: 4096 of 12288 bytes gives 409600 /
// 12288 = 33. An expected size of 0 or less counts as done, which also keeps the division from a
// zero divisor.
int wxDownloadThread::Percent(wxLongLong_t received, wxLongLong_t expected)
{
    if (expected <= 0 || received >= expected)
        return 100;
    if (received <= 0)
        return 0;
    // 100 times any 64-bit count fits 128 bits.
    const auto percent = static_cast<unsigned __int128>(received) * 100 / static_cast<unsigned __int128>(expected);
    return static_cast<int>(percent);
}

wxThread::ExitCode wxDownloadThread::Entry()
{
    // Silences wxWidgets' own log messages on this thread; failures are reported through the
    // status updates instead.
    wxLogNull noLog;
    const wxString name = wxFileName(m_strLocalPath).GetFullName();
    std::unique_ptr<char[]> buffer(new char[DownloadThreadBlockSize]);
    bool stopped = false;

    CFtpClient ftp;
    if (!OpenRemoteFolder(ftp))
    {
        // No failure line is posted from this branch; it only records whether a stop was the
        // cause.
        stopped = StopRequested();
    }
    else if (!ftp.StartDownload(m_strRemoteFileName))
    {
        stopped = StopRequested();
        if (!stopped)
        {
            PostStatusUpdate(_("Failed to download: ") + name, -1);
            PostStatusUpdate(wxString::Format("ERROR: %s", ftp.GetLastResult()), -1);
        }
    }
    else
    {
        wxFile file;
        wxString partPath;
        if (!CreateDownloadPartFile(m_strLocalPath, file, partPath))
        {
            PostStatusUpdate(_("Unable to create file: ") + m_strLocalPath, -1);
            // Ends the data connection; the server's reply is not needed.
            ftp.FinishDownload();
        }
        else
        {
            // A known size bounds what is taken, whatever the server sends.
            const bool bounded = m_nExpectedSize >= 0 &&
                                 m_nExpectedSize <= std::numeric_limits<wxLongLong_t>::max() - SizeMargin;
            // The bounded test comes before the addition so that a huge listed size cannot
            // overflow it. The margin only decides when to break off: a file slightly over the
            // listed size is read to its end, but still fails the exact comparison after the loop.
            const wxLongLong_t limit = bounded ? m_nExpectedSize + SizeMargin : 0;
            wxLongLong_t received = 0;
            int lastPercent = 0;
            bool writeFailed = false;
            bool tooLong = false;
            while (true)
            {
                if (StopRequested())
                {
                    stopped = true;
                    break;
                }
                const size_t count = ftp.Receive(buffer.get(), DownloadThreadBlockSize);
                received += static_cast<wxLongLong_t>(count);
                // Checked before the write, so the block that goes over the limit never reaches
                // the disk.
                if (bounded && received > limit)
                {
                    tooLong = true;
                    break;
                }
                if (m_nExpectedSize > 0)
                {
                    const int percent = Percent(received, m_nExpectedSize);
                    // Posting only on a change limits the updates. For a file of 1048576 bytes,
                    // the first two blocks of 4096 still give 0 and post nothing; the third, at
                    // 12288 bytes, posts 1.
                    if (percent != lastPercent)
                    {
                        PostStatusUpdate(wxString::Format(_("Downloading '%s' (%d%%)..."), name, percent),
                                         m_nLogLine);
                        lastPercent = percent;
                    }
                }
                // Zero ends the loop, whether the file is complete or the connection broke;
                // FinishDownload and the size comparison settle which it was.
                if (count == 0)
                    break;
                // A short write, as on a full disk, counts as a failure, since the part file would
                // have a gap.
                if (file.Write(buffer.get(), count) != count)
                {
                    writeFailed = true;
                    break;
                }
            }
            // Catches a stop that came while the last Receive was waiting.
            stopped = stopped || StopRequested();
            // A stopped transfer is dropped as it is; the server's reply
            // would only make the stop wait.
            const bool confirmed = !stopped && ftp.FinishDownload();
            // A stop can also come during FinishDownload. If the call failed, the stop is taken as
            // the reason; if it succeeded, the file is kept and the late stop is ignored.
            stopped = stopped || (!confirmed && StopRequested());
            // A negative expected size means that the size is unknown, and any length is accepted.
            const bool complete = m_nExpectedSize < 0 || received == m_nExpectedSize;
            // Closed in every case and before the rename or removal; a failing close counts as a
            // write error.
            const bool closed = file.Close();
            // The rename stands last in the chain, so it runs only when all the other conditions
            // hold. Until then an existing target file is untouched; the final true lets it be
            // replaced.
            const bool saved = confirmed && complete && closed && !writeFailed && !tooLong &&
                               wxRenameFile(partPath, m_strLocalPath, true);
            if (saved)
            {
                PostStatusUpdate(wxString::Format(_("Downloading '%s' (100%%)..."), name), m_nLogLine);
                PostStatusUpdate(_("Successfully downloaded: ") + name, -1);
            }
            else
            {
                wxRemoveFile(partPath);
                if (!stopped)
                {
                    PostStatusUpdate(_("Failed to download: ") + name, -1);
                    // The causes are tested from the most specific on. Breaking off an overlong or
                    // unwritable transfer can make FinishDownload fail too, so those two come
                    // before the server's result. The last branch is left for a failed rename.
                    if (tooLong)
                        PostStatusUpdate(wxString::Format(_("The server sent more than the listed %lld bytes."),
                                                          static_cast<long long>(m_nExpectedSize)),
                                         -1);
                    else if (writeFailed || !closed)
                        PostStatusUpdate(_("Unable to write file: ") + m_strLocalPath, -1);
                    else if (!confirmed)
                        PostStatusUpdate(wxString::Format("ERROR: %s", ftp.GetLastResult()), -1);
                    else if (!complete)
                        PostStatusUpdate(wxString::Format(_("Received %lld of %lld bytes."),
                                                          static_cast<long long>(received),
                                                          static_cast<long long>(m_nExpectedSize)),
                                         -1);
                    else
                        PostStatusUpdate(_("Unable to write file: ") + m_strLocalPath, -1);
                }
            }
        }
    }
    if (stopped)
        PostStatusUpdate(_("Download stopped: ") + name, -1);
    // Posted on every path, after a success, a failure or a stop alike.
    PostStatusComplete(wxEmptyString, -1);
    ftp.Close();
    // Set last, so that whoever sees it true knows the final status has been posted and the
    // connection closed.
    m_control->ended = true;
    return 0;
}
