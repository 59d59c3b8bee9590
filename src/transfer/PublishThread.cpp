#include "transfer/PublishThread.h"

#include "foundation/NetworkTextFunctions.h"
#include "foundation/SafePath.h"
#include "platform/FtpClient.h"
#include "platform/WorkFolder.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <memory>

namespace
{
const size_t BlockSize = 4096;

// Raised inside the run; the code says which step failed.
struct UploadFailure
{
    int code;
};
const int FailedRemoteFolder = 10;
const int FailedConnectOrOpen = 11;
const int FailedUpload = 12;
// New control connections tried, one after another, when the server refuses
// a file's data connection.
const int MaxReconnects = 3;

// True when every "/"-separated piece is one safe path component, so that
// the path can neither leave the remote folder nor smuggle a line break into
// an FTP command.
bool IsSafeRemotePath(const wxString& path)
{
    if (path.empty())
        return false;
    wxStringTokenizer parts(path, "/", wxTOKEN_RET_EMPTY_ALL);
    while (parts.HasMoreTokens())
        if (!IsSafePathComponent(parts.GetNextToken()))
            return false;
    return true;
}

wxArrayString DeepCopy(const wxArrayString& list)
{
    wxArrayString copy;
    copy.reserve(list.size());
    for (const wxString& item : list)
        copy.push_back(item.Clone());
    return copy;
}

wxString WithoutTrailingSlash(const wxString& path)
{
    wxString result = path;
    while (result.length() > 1 && result.EndsWith("/"))
        result.RemoveLast();
    return result;
}

// Removes a work folder: with all it holds when its path names "~publish",
// else only when it is empty. Never follows a symbolic link out of root.
void RemoveWorkFolder(const wxString& folder, const wxString& root)
{
    if (!wxFileName::DirExists(folder))
        return;
    if (folder.Contains("~publish"))
        CWorkFolder::RemoveTree(folder, root);
    else
        wxFileName::Rmdir(folder);
}
// Deletes the generated files and their folders (the same rule as a local
// publish); nothing outside the generated folder is touched.
void RemoveTemporaryFiles(const wxString& generatedFolder, const wxArrayString& folderList,
                          const wxArrayString& fileList)
{
    for (const wxString& path : fileList)
        if (IsPathInsideRoot(path, generatedFolder))
            wxRemoveFile(path);

    for (const wxString& entry : folderList)
    {
        const wxString folder = SafeJoinRelativePath(generatedFolder, entry);
        if (!folder.empty())
            RemoveWorkFolder(folder, generatedFolder);
    }

    const wxString parent = wxFileName(generatedFolder).GetPath();
    if (!parent.empty())
        RemoveWorkFolder(generatedFolder, parent);
}
// How an entry of the current remote folder is listed.
enum class PublishThreadListed
{
    PlainFile,
    Folder,     // a real folder, not a link to one
    Other,      // a link or anything else
    Missing,
    Unknown     // the listing failed
};

// Looks the name up in the listing of the current remote folder; a plain
// file's listed size goes to size.
PublishThreadListed PublishThreadFindListed(CFtpClient& ftp, const wxString& name, long& size)
{
    wxArrayString lines;
    if (!ftp.List(lines))
        return PublishThreadListed::Unknown;
    for (const wxString& line : lines)
    {
        wxString listed;
        bool isFolder = false;
        unsigned long permissions = 0;
        long listedSize = 0;
        wxDateTime modified;
        ParseFileInfo(line, listed, isFolder, permissions, listedSize, modified);
        if (listed != name)
            continue;
        if (line.StartsWith("-"))
        {
            size = listedSize;
            return PublishThreadListed::PlainFile;
        }
        return line.StartsWith("d") ? PublishThreadListed::Folder : PublishThreadListed::Other;
    }
    return PublishThreadListed::Missing;
}
} // namespace

wxPublishThread::wxPublishThread(const wxString& host, int port, bool passive,
                                 const wxString& userName, const wxString& password,
                                 const wxString& remoteFolder, const wxString& generatedFolder,
                                 const wxArrayString& folderList, const wxArrayString& fileList,
                                 wxEvtHandler* target)
    : wxThread(wxTHREAD_DETACHED),
      m_targetLink(std::make_shared<TargetLink>(target)),
      m_folderList(DeepCopy(folderList)),
      m_fileList(DeepCopy(fileList)),
      m_host(host.Clone()),
      m_port(port),
      m_passive(passive),
      m_userName(userName.Clone()),
      m_password(password.Clone()),
      m_remoteFolder(remoteFolder.Clone()),
      m_generatedFolder(WithoutTrailingSlash(generatedFolder.Clone())),
      m_stopFlag(std::make_shared<std::atomic<bool>>(false))
{
}

// Queues a command event with the id, number and a copy of the text that
// the main thread may keep; nothing without a target.
void wxPublishThread::TargetLink::Post(int id, int number, const wxString& text)
{
    wxMutexLocker lock(m_lock);
    if (!m_target)
        return;
    auto* event = new wxCommandEvent(wxEVT_COMMAND_MENU_SELECTED, id);
    event->SetInt(number);
    event->SetString(text.Clone());
    m_target->QueueEvent(event);
}

void wxPublishThread::TargetLink::Cut()
{
    wxMutexLocker lock(m_lock);
    m_target = nullptr;
}

void wxPublishThread::RequestStop(const StopFlag& flag)
{
    if (flag)
        flag->store(true);
}

bool wxPublishThread::StopRequested()
{
    return m_stopFlag->load() || TestDestroy();
}

void wxPublishThread::PostStatusUpdate(const wxString& text, int number)
{
    m_targetLink->Post(ID_PUBLISHTHREAD_STATUS, number, text);
}

void wxPublishThread::PostProgressUpdate(int number, const wxString& text)
{
    m_targetLink->Post(ID_PUBLISHTHREAD_PROGRESS, number, text);
}

bool wxPublishThread::MakeRemoteFolder(CFtpClient& ftp)
{
    wxString path = m_remoteFolder.StartsWith("/") ? wxString("/") : wxString();
    wxStringTokenizer parts(m_remoteFolder, "/", wxTOKEN_STRTOK);
    while (parts.HasMoreTokens())
    {
        if (!path.empty() && !path.EndsWith("/"))
            path += "/";
        path += parts.GetNextToken();
        // A folder that exists already refuses; the last change of folder
        // tells whether the whole path is there.
        if (ftp.MkDir(path))
            PostStatusUpdate(wxString::Format(_("Successfully created folder '%s'..."), path), -1);
        else if (!ftp.IsConnected())
            return false;
    }
    return true;
}

CStalePageFile::Outcome wxPublishThread::RemoveStaleFileHere(CFtpClient& ftp, const wxString& name,
                                                             const CFileFingerprint& written, wxString& reason)
{
    using Outcome = CStalePageFile::Outcome;
    long listedSize = 0;
    switch (PublishThreadFindListed(ftp, name, listedSize))
    {
    case PublishThreadListed::Missing:
        return Outcome::Gone;
    case PublishThreadListed::Unknown:
        reason = ftp.GetLastResult();
        return Outcome::Failed;
    case PublishThreadListed::Folder:
    case PublishThreadListed::Other:
        return Outcome::Kept;
    case PublishThreadListed::PlainFile:
        break;
    }
    if (listedSize < 0 || static_cast<wxULongLong_t>(listedSize) != written.GetSize())
        return Outcome::Kept;

    // Its bytes tell whether it is still what was written; a server that
    // sends more than that is not read to its end.
    if (!ftp.StartDownload(name))
    {
        reason = ftp.GetLastResult();
        return Outcome::Failed;
    }
    std::unique_ptr<char[]> buffer(new char[BlockSize]);
    CFileFingerprint found;
    while (found.GetSize() <= written.GetSize() && !StopRequested())
    {
        const size_t count = ftp.Receive(buffer.get(), BlockSize);
        if (count == 0)
            break;
        found.Add(buffer.get(), count);
    }
    const bool complete = ftp.FinishDownload();
    if (found.GetSize() > written.GetSize())
        return Outcome::Kept;
    if (!complete || StopRequested())
    {
        reason = ftp.GetLastResult();
        return Outcome::Failed;
    }
    if (found != written)
        return Outcome::Kept;
    if (!ftp.Delete(name))
    {
        reason = ftp.GetLastResult();
        return Outcome::Failed;
    }
    return Outcome::Removed;
}

void wxPublishThread::RemoveStaleFiles(CFtpClient& ftp, const wxString& baseFolder)
{
    using Outcome = CStalePageFile::Outcome;
    for (CStalePageFile& file : *m_staleFiles)
    {
        if (StopRequested() || !ftp.IsConnected())
            return;
        if (!IsSafeRemotePath(file.Path))
        {
            file.Result = Outcome::Kept;
            continue;
        }
        const wxArrayString parts = wxSplit(file.Path, '/', 0);
        // A file below a folder needs the way back to the remote folder.
        if (parts.size() > 1 && baseFolder.empty())
        {
            file.Result = Outcome::Failed;
            continue;
        }
        wxString reason;
        Outcome outcome = Outcome::Pending;
        for (size_t i = 0; i + 1 < parts.size() && outcome == Outcome::Pending; ++i)
        {
            long size = 0;
            switch (PublishThreadFindListed(ftp, parts[i], size))
            {
            case PublishThreadListed::Folder:
                if (!ftp.ChDir(parts[i]))
                {
                    reason = ftp.GetLastResult();
                    outcome = ftp.IsConnected() ? Outcome::Gone : Outcome::Failed;
                }
                break;
            case PublishThreadListed::Missing:
                outcome = Outcome::Gone;
                break;
            case PublishThreadListed::Unknown:
                reason = ftp.GetLastResult();
                outcome = Outcome::Failed;
                break;
            default:
                // A link or a file where the folder was: not followed.
                outcome = Outcome::Kept;
                break;
            }
        }
        if (outcome == Outcome::Pending)
            outcome = RemoveStaleFileHere(ftp, parts.back(), file.Written, reason);
        file.Result = outcome;

        const wxString line = file.GetLogLine(reason);
        if (!line.empty())
            PostStatusUpdate(line, -1);

        if (parts.size() > 1 && !ftp.ChDir(baseFolder))
            return;
    }
}

wxThread::ExitCode wxPublishThread::Entry()
{
    // Failures are reported through the events; keep the toolkit's own
    // messages of this thread (file and socket errors) out of the way.
    wxLogNull noLog;
    // Every file sent and removed lies below the generated folder, which
    // stays as it is for the run: where it leads is worked out once.
    BeginPathCheckRun();
    struct EndRun
    {
        ~EndRun() { EndPathCheckRun(); }
    } endRun;

    wxString failure;
    // A step that failed but let the run go on (a folder that could not be
    // made); the run still ends as failed.
    wxString laterFailure;
    std::unique_ptr<char[]> buffer(new char[BlockSize]);

    PostStatusUpdate(_("Initializing FTP connection..."), -1);
    std::unique_ptr<CFtpClient> ftp;
    try
    {
        ftp.reset(new CFtpClient());
        ftp->SetPassive(m_passive);
        ftp->SetTimeout(m_timeout > 0 ? m_timeout : 30);
        // Every wait of the client asks this, so a stop request ends the
        // step in progress, whatever the server does.
        ftp->SetCancelCheck([this] { return StopRequested(); });
        // The failure text of a step the client could not do.
        auto clientFailure = [&ftp](const wxString& format) {
            return ftp->WasCancelled() ? wxString(_("Canceled by user."))
                                       : wxString::Format(format, ftp->GetLastResult());
        };

        PostStatusUpdate(wxString::Format(_("Connecting to %s..."), m_host), -1);
        PostStatusUpdate(wxString::Format(_("Using %s mode."), m_passive ? "PASV" : "PORT"), -1);

        if (!ftp->Connect(m_host, static_cast<unsigned short>(m_port), m_userName, m_password))
        {
            if (ftp->WasCancelled())
            {
                failure = _("Canceled by user.");
                throw UploadFailure{FailedConnectOrOpen};
            }
            // The server's answer is the run's reason; it is posted below.
            failure = wxString::Format(_("FTP connection error: %s"), ftp->GetLastResult());
            throw UploadFailure{FailedConnectOrOpen};
        }
        PostStatusUpdate(_("Successfully connected."), -1);

        const wxString startFolder = ftp->Pwd();
        PostStatusUpdate(wxString::Format(_("Current directory is '%s'"), startFolder), -1);
        if (!ftp->IsConnected())
        {
            failure = clientFailure(_("FTP Connection Error: %s"));
            throw UploadFailure{FailedConnectOrOpen};
        }

        if (!m_remoteFolder.empty())
        {
            PostStatusUpdate(wxString::Format(_("Setting remote folder to %s..."), m_remoteFolder), -1);
            if (CFtpClient::HasControlCharacter(m_remoteFolder))
            {
                failure = wxString::Format(_("Invalid folder name: %s"), m_remoteFolder);
                throw UploadFailure{FailedRemoteFolder};
            }
            if (!ftp->ChDir(m_remoteFolder))
            {
                if (!ftp->IsConnected())
                {
                    failure = clientFailure(_("FTP Connection Error: %s"));
                    throw UploadFailure{FailedRemoteFolder};
                }
                // A folder that is not there yet is made, with its parents,
                // as a local publish makes its target folder.
                if (!MakeRemoteFolder(*ftp) || !ftp->ChDir(m_remoteFolder))
                {
                    failure = ftp->WasCancelled() ? wxString(_("Canceled by user."))
                                                  : wxString::Format(_("Unable to create folder '%s': %s"),
                                                                     m_remoteFolder, ftp->GetLastResult());
                    throw UploadFailure{FailedRemoteFolder};
                }
            }
        }
        // Where the uploads start; folders are made and files sent relative
        // to it.
        const wxString baseFolder = m_remoteFolder.empty() ? startFolder : ftp->Pwd();

        // A new control connection in the same remote folder, for a server
        // that refused a data connection on the old one.
        auto reconnect = [&]() {
            ftp->Close();
            if (!ftp->Connect(m_host, static_cast<unsigned short>(m_port), m_userName, m_password))
                return false;
            return baseFolder.empty() || ftp->ChDir(baseFolder);
        };
        // A short pause before each new connection, cut short by a stop.
        auto pause = [this](int milliseconds) {
            for (int waited = 0; waited < milliseconds && !StopRequested(); waited += 50)
                wxMilliSleep(50);
        };

        for (const wxString& entry : m_folderList)
        {
            wxString folder = entry;
            folder.Replace("\\", "/");
            if (!IsSafeRemotePath(folder))
            {
                if (laterFailure.empty())
                    laterFailure = wxString::Format(_("Invalid folder name: %s"), folder);
                continue;
            }
            if (ftp->MkDir(folder))
            {
                PostStatusUpdate(wxString::Format(_("Successfully created folder '%s'..."), entry), -1);
                continue;
            }
            const wxString response = ftp->GetLastResult();
            PostStatusUpdate(wxString::Format(_("Response from server: %s"), response), -1);
            // A lost connection (a stall, a reply without end, a stop) ends
            // the run here.
            if (!ftp->IsConnected())
            {
                failure = clientFailure(_("FTP Connection Error: %s"));
                throw UploadFailure{FailedRemoteFolder};
            }
            // A folder that exists already is fine; any other refusal makes
            // the run fail at its end. Entering the folder tells the two
            // apart, which needs the way back.
            const bool exists = !baseFolder.empty() && ftp->ChDir(folder);
            if (exists && !ftp->ChDir(baseFolder))
            {
                failure = clientFailure(_("FTP Connection Error: %s"));
                throw UploadFailure{FailedRemoteFolder};
            }
            if (!exists && laterFailure.empty())
                laterFailure = wxString::Format(_("Unable to create folder '%s': %s"), folder, response);
        }

        wxULongLong_t completedBytes = 0;
        const wxULongLong_t totalBytes = m_totalBytes.GetValue();
        int lastPercent = 0;
        for (const wxString& path : m_fileList)
        {
            wxFileName name(path);

            // Only files of the generated folder are sent, to the same
            // relative place below the remote folder.
            wxString remotePath;
            if (IsPathInsideRoot(path, m_generatedFolder) && name.MakeRelativeTo(m_generatedFolder))
                remotePath = name.GetFullPath(wxPATH_UNIX);
            if (!IsSafeRemotePath(remotePath))
            {
                PostStatusUpdate(wxString::Format(_("Uploading '%s'..."), wxFileName(path).GetFullName()), -1);
                failure = wxString::Format(_("Invalid file name: %s"), path);
                throw UploadFailure{FailedUpload};
            }
            // The folder and the file, so that equal names in two folders
            // are told apart.
            PostStatusUpdate(wxString::Format(_("Uploading '%s'..."), remotePath), -1);
            auto uploadFailure = [&]() {
                return ftp->WasCancelled()
                    ? wxString(_("Canceled by user."))
                    : wxString::Format(_("Unable to upload file '%s': %s"), remotePath, ftp->GetLastResult());
            };

            wxFile file;
            if (!file.Open(path, wxFile::read))
            {
                failure = wxString::Format(_("Unable to open file: %s"), path);
                throw UploadFailure{FailedConnectOrOpen};
            }

            bool started = ftp->StartUpload(remotePath);
            for (int attempt = 1; !started && ftp->DataConnectionFailed() && attempt <= MaxReconnects
                                  && !StopRequested();
                 ++attempt)
            {
                PostStatusUpdate(wxString::Format(_("The server refused the data connection for '%s' (%s); "
                                                    "connecting again (%d of %d)..."),
                                                  remotePath, ftp->GetLastResult(), attempt, MaxReconnects),
                                 -1);
                pause(500 * attempt);
                if (StopRequested())
                    break;
                if (!reconnect())
                {
                    failure = clientFailure(_("FTP Connection Error: %s"));
                    throw UploadFailure{FailedConnectOrOpen};
                }
                started = ftp->StartUpload(remotePath);
            }
            if (!started)
            {
                failure = StopRequested() ? wxString(_("Canceled by user.")) : uploadFailure();
                throw UploadFailure{FailedUpload};
            }
            // Until the server confirms the file, what it holds of it may be
            // cut off; a failure from here on names it.
            const wxString cutOff =
                wxString::Format(_("The file '%s' may be left incomplete on the server."), remotePath);

            wxULongLong_t sentBytes = 0;
            wxFileOffset readPosition = 0;
            ssize_t lastRead = 1;
            bool stalled = false;
            while (lastRead > 0 && !StopRequested())
            {
                file.Seek(readPosition);
                lastRead = file.Read(buffer.get(), BlockSize);
                if (lastRead == wxInvalidOffset)
                {
                    failure = wxString::Format(_("Unable to read file: %s"), path);
                    break;
                }
                size_t written = 0;
                if (lastRead > 0)
                {
                    written = ftp->Send(buffer.get(), static_cast<size_t>(lastRead));
                    // A connection that takes nothing more is broken (or its
                    // time-out passed); offering the block again would loop.
                    if (written == 0)
                        stalled = true;
                }
                readPosition += static_cast<wxFileOffset>(written);
                sentBytes += written;

                if (totalBytes != 0)
                {
                    wxULongLong_t percent = (completedBytes + sentBytes) * 100 / totalBytes;
                    if (percent > 100)
                        percent = 100;
                    if (static_cast<int>(percent) != lastPercent)
                    {
                        lastPercent = static_cast<int>(percent);
                        PostProgressUpdate(lastPercent, wxEmptyString);
                    }
                }
                else
                {
                    PostProgressUpdate(0, wxEmptyString);
                }
                if (stalled)
                    break;
            }

            // A stop leaves the file on the server with what was sent.
            if (StopRequested())
            {
                failure = _("Canceled by user.");
                PostStatusUpdate(cutOff, -1);
                break;
            }
            // Closing the data connection ends the file; the server then
            // answers whether it stored it.
            const bool stored = ftp->FinishUpload();
            if (failure.empty() && (stalled || !stored))
                failure = uploadFailure();
            if (!failure.empty())
            {
                if (!StopRequested())
                    failure += " " + cutOff;
                else
                    PostStatusUpdate(cutOff, -1);
                throw UploadFailure{FailedUpload};
            }

            completedBytes += static_cast<wxULongLong_t>(file.Length());
            file.Close();
            if (StopRequested())
            {
                failure = _("Canceled by user.");
                break;
            }
        }

        // Only once every file went out: the page files of earlier publishes
        // that the site no longer writes under their names.
        if (failure.empty() && laterFailure.empty() && m_staleFiles && !StopRequested())
            RemoveStaleFiles(*ftp, baseFolder);

        ftp->Close();
        ftp.reset();
        if (failure.empty() && !laterFailure.empty())
        {
            failure = laterFailure;
            PostStatusUpdate(failure, -1);
        }
    }
    catch (...)
    {
        ftp.reset();
        if (failure.empty())
            failure = _("General exception!");
        // A stop is no step of the run; only its end marker tells of it.
        if (!StopRequested())
            PostStatusUpdate(failure, -1);
    }

    PostStatusUpdate(_("Removing temporary files..."), -1);
    RemoveTemporaryFiles(m_generatedFolder, m_folderList, m_fileList);

    PostProgressUpdate(-1, failure);
    return 0;
}
