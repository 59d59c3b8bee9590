#include "publish/PublishWebsiteDlg.h"

#include "dialogs/Configuration.h"
#include "foundation/PathCheckRun.h"
#include "foundation/SafePath.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"
#include "platform/AtomicFileWriter.h"
#include "platform/FolderWalk.h"
#include "platform/ProcessLauncher.h"
#include "platform/WorkFolder.h"
#include "transfer/PublishThread.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/hyperlink.h>
#include <wx/generic/hyperlink.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

wxIMPLEMENT_DYNAMIC_CLASS(CPublishWebsiteDlg, CZelvanDialog);

static_assert(CPublishWebsiteDlg::ID_WORKER_STATUS == ID_PUBLISHTHREAD_STATUS &&
                  CPublishWebsiteDlg::ID_WORKER_PROGRESS == ID_PUBLISHTHREAD_PROGRESS,
              "the dialog handles the events the upload thread posts");

wxBEGIN_EVENT_TABLE(CPublishWebsiteDlg, CZelvanDialog)
    EVT_IDLE(CPublishWebsiteDlg::OnIdle)
    EVT_BUTTON(wxID_CANCEL, CPublishWebsiteDlg::OnCancelClick)
    EVT_HYPERLINK(wxID_OPEN, CPublishWebsiteDlg::OnVisitWebsiteHyperlinkClicked)
    EVT_HYPERLINK(wxID_COPY, CPublishWebsiteDlg::OnCopyHyperlinkClicked)
    EVT_MENU(CPublishWebsiteDlg::ID_WORKER_STATUS, CPublishWebsiteDlg::OnFtpStatusUpdate)
    EVT_MENU(CPublishWebsiteDlg::ID_WORKER_PROGRESS, CPublishWebsiteDlg::OnFtpStatusProgress)
    EVT_CLOSE(CPublishWebsiteDlg::OnCloseWindow)
wxEND_EVENT_TABLE()

namespace
{
const char StartMark[] = "*** START OF PUBLISH ***";
const char EndMark[] = "*** END OF PUBLISH ***";
// The least time between two updates of the log list while files are
// copied, in ms: a frame at 20 frames a second.
constexpr int FrameMs = 50;

// path relative to folder, with "/" separators; path lies below folder.
wxString RelativePath(const wxString& path, const wxString& folder)
{
    const wxString prefix = folder.EndsWith("/") ? folder : folder + "/";
    wxString rest;
    if (path.StartsWith(prefix, &rest))
        return rest;
    wxFileName name(path);
    name.MakeRelativeTo(folder);
    return name.GetFullPath(wxPATH_UNIX);
}

// Makes the folder with its missing parents; true when it is there.
bool MakeFolder(const wxString& path)
{
    return wxFileName::DirExists(path) || wxFileName::Mkdir(path, 0777, wxPATH_MKDIR_FULL);
}

// The local target folder: absolute, with "~" and ".." resolved; empty when
// none is set.
wxString LocalTargetFolder(const wxString& folder)
{
    if (folder.empty())
        return wxString();
    wxFileName name = wxFileName::DirName(folder);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    const wxString path = name.GetPath();
    return path.empty() ? wxString("/") : path;
}

// The folder as the system reaches it now, every link on its way resolved;
// the path as given when it cannot be resolved.
wxString ResolvedFolder(const wxString& path)
{
    char resolved[PATH_MAX];
    if (!realpath(path.fn_str(), resolved))
        return path;
    return wxString(resolved, *wxConvFileName);
}

// Removes a symbolic link that stands at path, so that what is made there
// next is a real entry and never the place the link points to.
bool RemoveLinkAt(const wxString& path)
{
    struct stat st;
    if (lstat(path.fn_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return true;
    return unlink(path.fn_str()) == 0;
}

// The place below target of a generated entry ("/" separated, relative),
// with a link that stood there removed; empty when the path could leave
// target (error 0) or the link could not be removed (error the system's).
wxString PrepareDestination(const wxString& target, const wxString& relative, int& error)
{
    error = 0;
    const wxString name = relative.AfterLast('/');
    const wxString parent = relative.Contains("/") ? SafeJoinRelativePath(target, relative.BeforeLast('/')) : target;
    if (parent.empty() || !IsSafePathComponent(name))
        return wxString();
    if (!RemoveLinkAt(parent + "/" + name))
    {
        error = errno;
        return wxString();
    }
    return SafeJoinPath(parent, name);
}

// Makes the folder at a destination prepared above; true when a real folder
// stands there, otherwise error says why.
bool MakeRealFolder(const wxString& path, int& error)
{
    error = 0;
    struct stat st;
    if (lstat(path.fn_str(), &st) != 0 && mkdir(path.fn_str(), 0777) != 0)
    {
        error = errno;
        return false;
    }
    if (lstat(path.fn_str(), &st) != 0)
    {
        error = errno;
        return false;
    }
    if (!S_ISDIR(st.st_mode))
    {
        // Something else than a folder stands there.
        error = EEXIST;
        return false;
    }
    return true;
}

// A step's log line with the system's reason for its failure: error 0 is a
// destination that would leave the target folder.
wxString WithReason(const wxString& line, int error)
{
    const wxString reason = error != 0 ? wxString(strerror(error)) : wxString(_("outside the target folder"));
    return wxString::Format("%s (%s)", line, reason);
}

// The web address of an FTP location without its trailing "\" or "/":
// empty unless it is an http or https address with a host.
wxString WebAddress(const wxString& url)
{
    const wxString lower = url.Lower();
    wxString rest;
    if (!lower.StartsWith("http://", &rest) && !lower.StartsWith("https://", &rest))
        return wxString();
    if (rest.empty() || rest[0] == '/' || rest[0] == '\\')
        return wxString();
    return url;
}

// Removes a "~publish" work folder inside the private work area with
// everything in it; false when path is no such folder or was not removed.
bool RemoveWorkTree(const wxString& path, const wxString& workRoot)
{
    return path.Contains("~publish") && !workRoot.empty() && CWorkFolder::RemoveTree(path, workRoot);
}

// Removes a generated folder: with everything in it when it is a "~publish"
// work folder inside the private work area, otherwise only when it is empty.
void RemoveGeneratedFolder(const wxString& path, const wxString& workRoot)
{
    if (!wxFileName::DirExists(path))
        return;
    if (RemoveWorkTree(path, workRoot))
        return;
    wxRmdir(path);
}

// An open folder, closed when it goes.
struct PublishWebsiteFolderFd
{
    int fd;
    ~PublishWebsiteFolderFd()
    {
        if (fd >= 0)
            close(fd);
    }
};

// Removes a stale page file below target when a plain file stands at
// exactly its path and holds exactly what was written there: every folder
// on the way is opened without following a link, and only that entry is
// unlinked. error is the system's reason of a failure.
CStalePageFile::Outcome PublishWebsiteRemoveStale(const wxString& target, const CStalePageFile& file, int& error)
{
    using Outcome = CStalePageFile::Outcome;
    error = 0;
    const wxArrayString parts = wxSplit(file.Path, '/', 0);
    if (parts.empty() || !std::all_of(parts.begin(), parts.end(), IsSafePathComponent))
        return Outcome::Kept;
    PublishWebsiteFolderFd folder{open(target.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd < 0)
    {
        error = errno;
        return Outcome::Failed;
    }
    for (size_t i = 0; i + 1 < parts.size(); ++i)
    {
        const int next = openat(folder.fd, parts[i].fn_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0)
        {
            error = errno;
            // A link or a file where the folder was is not followed.
            return error == ENOENT ? Outcome::Gone
                : error == ELOOP || error == ENOTDIR ? Outcome::Kept
                                                     : Outcome::Failed;
        }
        close(folder.fd);
        folder.fd = next;
    }
    const wxCharBuffer name = parts.back().fn_str();
    struct stat st;
    if (fstatat(folder.fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
    {
        error = errno;
        return error == ENOENT ? Outcome::Gone : Outcome::Failed;
    }
    if (!S_ISREG(st.st_mode) || static_cast<wxULongLong_t>(st.st_size) != file.Written.GetSize())
        return Outcome::Kept;
    const int fd = openat(folder.fd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
    {
        error = errno;
        return error == ELOOP ? Outcome::Kept : Outcome::Failed;
    }
    CFileFingerprint found;
    const bool read = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && CFileFingerprint::OfDescriptor(fd, found);
    error = errno;
    close(fd);
    if (!read)
        return Outcome::Failed;
    if (found != file.Written)
        return Outcome::Kept;
    if (unlinkat(folder.fd, name, 0) != 0)
    {
        error = errno;
        return Outcome::Failed;
    }
    return Outcome::Removed;
}
} // namespace

void CPublishWebsiteDlg::RemoveWorkFolder(const wxString& folder)
{
    RemoveGeneratedFolder(folder, CWorkFolder::GetRoot());
}

CPublishWebsiteDlg::CPublishWebsiteDlg()
{
    Init();
}

CPublishWebsiteDlg::CPublishWebsiteDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                       const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

CPublishWebsiteDlg::~CPublishWebsiteDlg()
{
    if (m_pTargetLink)
        m_pTargetLink->Cut();
    wxPublishThread::RequestStop(m_pStopFlag);
    CloseLog();
}

void CPublishWebsiteDlg::Init()
{
    m_TotalBytes = 0;
    m_pGauge = nullptr;
    m_pStatusText = nullptr;
    m_pLogList = nullptr;
    m_pVisitLink = nullptr;
    m_pCopyLink = nullptr;
    m_pButton = nullptr;
    m_pLinkSizer = nullptr;
    m_bLogging = true;
    m_bWorkerRunning = false;
    m_bStarted = false;
    m_bFinished = false;
    m_bSucceeded = false;
    m_strFirstFailure.clear();
    m_bBatchLines = false;
    m_nPendingPercent = -1;
    m_LastShown = {};
    m_bRecording = false;
}


void CPublishWebsiteDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    m_pStatusText = new wxStaticText(this, ID_STATUS, _("Initializing..."));
    sizer->Add(m_pStatusText, 0, wxEXPAND | wxALL, 5);

    m_pGauge = new wxGauge(this, ID_GAUGE, 100, wxDefaultPosition,
                           wxSize(-1, ConvertDialogToPixels(wxSize(0, 14)).y), wxGA_HORIZONTAL);
    m_pGauge->SetValue(0);
    sizer->Add(m_pGauge, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

    m_pLogList = new wxListBox(this, ID_LOG, wxDefaultPosition, ConvertDialogToPixels(wxSize(300, 150)), 0,
                               nullptr, wxLB_SINGLE);
    sizer->Add(m_pLogList, 1, wxEXPAND | wxALL, 5);

    m_pLinkSizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_pLinkSizer, 0, wxEXPAND | wxALL, 5);
    m_pVisitLink = new wxGenericHyperlinkCtrl(this, wxID_OPEN, _("Visit published website"), wxEmptyString);
    m_pVisitLink->Hide();
    m_pLinkSizer->Add(m_pVisitLink, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    m_pCopyLink = new wxGenericHyperlinkCtrl(this, wxID_COPY, _("Copy publish log to Clipboard"), wxEmptyString);
    m_pCopyLink->Hide();
    m_pLinkSizer->Add(m_pCopyLink, 0, wxALIGN_CENTER_VERTICAL);
    m_pLinkSizer->AddStretchSpacer();
    m_pButton = new wxButton(this, wxID_CANCEL, _("Please wait..."));
    m_pLinkSizer->Add(m_pButton, 0, wxALIGN_CENTER_VERTICAL);
}

// ---------------------------------------------------------------------------
// Log

wxString CPublishWebsiteDlg::GetLogFilePath()
{
    return wxFileName(GetConfigurationFolder(), "publish.txt").GetFullPath();
}

wxString CPublishWebsiteDlg::FormatLogFileLine(const wxDateTime& time, const wxString& text)
{
    const wxString date =
        wxString::Format("%02d/%02d/%02d", time.GetDay(), static_cast<int>(time.GetMonth()) + 1, time.GetYear());
    const wxString clock = wxString::Format("%02d:%02d:%02d.%03d", time.GetHour(), time.GetMinute(),
                                            time.GetSecond(), time.GetMillisecond());
    return wxString::Format("%s %s %s\r\n", date, clock, text);
}

void CPublishWebsiteDlg::OpenLog()
{
    bool logging = false;
    if (std::unique_ptr<wxFileConfig> config = OpenConfiguration())
        config->Read("/EnableLogging", &logging, false);
    m_bLogging = logging;
    if (!m_bLogging)
        return;

    wxLogNull noMessages;
    const wxString path = GetLogFilePath();
    MakeSureDirectoryPathExists(wxFileName(path).GetPath());
    if (!m_LogFile.Open(path, wxFile::write_append, wxS_DEFAULT))
        m_bLogging = false;
}

void CPublishWebsiteDlg::CloseLog()
{
    if (m_LogFile.IsOpened())
        m_LogFile.Close();
}

void CPublishWebsiteDlg::AddLogLine(const wxString& text)
{
    m_PendingLines.Add(text);
    if (!m_bBatchLines || FrameDue())
        ShowPendingLines();

    if (m_bLogging && m_LogFile.IsOpened())
    {
        // The locale's encoding; UTF-8 where that cannot hold the text.
        const wxString line = FormatLogFileLine(wxDateTime::Now(), text);
        wxCharBuffer bytes = line.mb_str(wxConvLibc);
        if (bytes.length() == 0)
            bytes = line.utf8_str();
        m_LogFile.Write(bytes.data(), bytes.length());
    }
}

void CPublishWebsiteDlg::AddFailureLine(const wxString& text)
{
    AddLogLine(text);
    if (m_strFirstFailure.empty())
        m_strFirstFailure = text;
}

bool CPublishWebsiteDlg::FrameDue() const
{
    return std::chrono::steady_clock::now() - m_LastShown >= std::chrono::milliseconds(FrameMs);
}

void CPublishWebsiteDlg::ShowPendingLines()
{
    if (!m_PendingLines.empty())
    {
        m_pLogList->Append(m_PendingLines);
        m_pLogList->SetSelection(static_cast<int>(m_pLogList->GetCount()) - 1);
        m_PendingLines.clear();
    }
    if (!m_strPendingStatus.empty())
    {
        m_pStatusText->SetLabel(m_strPendingStatus);
        m_strPendingStatus.clear();
    }
    if (m_nPendingPercent >= 0)
    {
        m_pGauge->SetValue(m_nPendingPercent);
        m_nPendingPercent = -1;
    }
    m_LastShown = std::chrono::steady_clock::now();
}

wxString CPublishWebsiteDlg::GetLogText() const
{
    wxString text;
    for (unsigned int i = 0; i < m_pLogList->GetCount(); ++i)
        text << m_pLogList->GetString(i) << "\r\n";
    return text;
}

// ---------------------------------------------------------------------------
// The run

void CPublishWebsiteDlg::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // The first idle pass after the dialog is shown (it has been painted)
    // starts the run, once the idle handling has returned.
    if (m_bStarted || !IsShown())
        return;
    m_bStarted = true;
    CallAfter([this] {
        // Unless the run was started meanwhile by a direct call.
        if (m_PendingLines.empty() && m_pLogList->IsEmpty())
            OnPublish();
    });
}

void CPublishWebsiteDlg::OnPublish()
{
    m_bStarted = true;

    Refresh();
    Update();

    OpenLog();
    AddLogLine(StartMark);
    // What generation left out is named first; the run cannot succeed.
    // Its warnings follow, in the same list.
    for (const wxString& line : m_LeftOut)
        AddFailureLine(wxString::Format(_("Left out: %s"), line));
    for (const wxString& line : m_Warnings)
        AddLogLine(wxString::Format(_("Warning: %s"), line));
    AddLogLine(_("Scanning publish folder..."));
    bool ok = true;
    const bool scanned = ScanPublishFolder();
    if (!scanned)
    {
        AddFailureLine(wxString::Format(_("Unable to read the publish folder: %s"), m_strPublishFolder));
        ok = false;
    }
    AddLogLine(wxString::Format(_("Found %d file(s)."), static_cast<int>(m_FileList.size())));
    if (scanned)
        PrepareStaleFiles();

    if (m_PublishLocation.Type != 0)
    {
        // The rest goes out even when something was left out.
        if (scanned && StartUpload())
            return;
        ok = false;
    }
    else if (scanned)
    {
        ok = PublishLocal() && ok;
        if (ok)
            UpdateRecord();
    }

    AddLogLine(_("Removing temporary files..."));
    RemoveTemporaryFiles();
    FinishRun(ok);
}

bool CPublishWebsiteDlg::ScanPublishFolder()
{
    m_FileList.clear();
    m_FolderList.clear();
    m_TotalBytes = 0;

    if (!CFolderWalk::ListFiles(m_strPublishFolder, m_FileList, m_TotalBytes))
        return false;

    for (const wxString& file : m_FileList)
    {
        const wxString relative = RelativePath(file, m_strPublishFolder);
        wxString folder;
        const wxArrayString parts = wxSplit(relative, '/', 0);
        for (size_t i = 0; i + 1 < parts.size(); ++i)
        {
            if (parts[i].empty())
                continue;
            folder += folder.empty() ? parts[i] : "/" + parts[i];
            AddIfUnique(m_FolderList, folder);
        }
    }
    return true;
}

bool CPublishWebsiteDlg::PublishLocal()
{
    bool ok = true;
    // The toolkit's own messages stay out of the way: failures become log
    // lines of the run.
    wxLogNull noMessages;

    const wxString chosen = LocalTargetFolder(m_PublishLocation.Folder);
    if (chosen.empty())
    {
        AddFailureLine(_("No target folder is set for this location."));
        return false;
    }
    const wxString targetPrefix = chosen.EndsWith("/") ? chosen : chosen + "/";

    errno = 0;
    if (!MakeFolder(chosen))
    {
        const int error = errno != 0 ? errno : ENOENT;
        AddFailureLine(WithReason(wxString::Format(_("Unable to create folder: %s"), chosen), error));
        ok = false;
    }
    // Links of the user's own on the way to the target (a linked home or web
    // root) are taken as they stand now; below the target, the copies follow
    // no link.
    const wxString target = ResolvedFolder(chosen);
    // Every destination must lie inside the target; a link planted there is
    // replaced by a real folder or file, never followed.
    for (const wxString& folder : m_FolderList)
    {
        int error = 0;
        const wxString path = PrepareDestination(target, folder, error);
        if (path.empty() || !MakeRealFolder(path, error))
        {
            AddFailureLine(WithReason(wxString::Format(_("Unable to create folder: %s"), targetPrefix + folder), error));
            ok = false;
        }
    }

    // The copies reach the disk together once all are written. Their log
    // lines, status text and gauge are shown together, once a frame.
    CAtomicFileWriter::SyncBatch batch;
    // The target and the folders made in it are walked once for all files.
    const CPathCheckRun paths;
    wxULongLong copied = 0;
    m_bBatchLines = true;
    for (const wxString& file : m_FileList)
    {
        const wxString text = wxString::Format(_("Copying '%s'..."), file.AfterLast('/'));
        m_strPendingStatus = text;
        AddLogLine(text);

        const wxString relative = RelativePath(file, m_strPublishFolder);
        int error = 0;
        const wxString destination = PrepareDestination(target, relative, error);
        bool written = !destination.empty();
        unsigned long long size = 0;
        if (written)
        {
            errno = 0;
            written = CAtomicFileWriter::CopyFile(file, destination, 0666, &size);
            error = errno != 0 ? errno : EIO;
        }
        if (!written)
        {
            AddFailureLine(WithReason(wxString::Format(_("Unable to copy file: %s"), targetPrefix + relative), error));
            ok = false;
        }

        copied += size;
        const int percent = m_TotalBytes == 0 ? 0 : static_cast<int>((copied * 100 / m_TotalBytes).GetLo());
        m_nPendingPercent = wxMin(percent, 100);
    }
    m_bBatchLines = false;
    ShowPendingLines();
    errno = 0;
    if (!batch.Finish())
    {
        const int error = errno != 0 ? errno : EIO;
        AddFailureLine(WithReason(wxString::Format(_("Unable to copy file: %s"), target), error));
        ok = false;
    }
    // Only once every file is there: the page files of earlier publishes
    // that no longer are the pages' names.
    if (ok)
        RemoveStaleLocal(target);
    return ok;
}

wxString CPublishWebsiteDlg::RecordKey() const
{
    const CPublishLocation& location = m_PublishLocation;
    if (location.Type == 0)
    {
        const wxString folder = LocalTargetFolder(location.Folder);
        return folder.empty() ? wxString() : CPublishRecord::LocalKey(folder);
    }
    return CPublishRecord::FtpKey(location.Host, location.Port, location.UserName, location.Folder);
}

void CPublishWebsiteDlg::PrepareStaleFiles()
{
    m_bRecording = false;
    m_WrittenPages.clear();
    m_WrittenPaths.clear();
    m_pStaleFiles.reset();
    const wxString key = RecordKey();
    if (m_strProject.empty() || key.empty())
        return;
    if (!m_Record.Load(key))
    {
        AddLogLine(wxString::Format(_("The list of published pages could not be read: %s"),
                                    CPublishRecord::GetFilePath()));
        return;
    }
    for (const wxString& file : m_FileList)
        m_WrittenPaths.Add(RelativePath(file, m_strPublishFolder));
    // A page counts as written when its file is in the generated folder.
    for (const CPublishRecord::Page& page : m_Pages)
    {
        if (m_WrittenPaths.Index(page.Path, true) == wxNOT_FOUND)
            continue;
        const wxString source = SafeJoinRelativePath(m_strPublishFolder, page.Path);
        CPublishRecord::Page written = page;
        if (!source.empty() && CFileFingerprint::OfFile(source, written.Written))
            m_WrittenPages.push_back(written);
    }
    m_pStaleFiles = std::make_shared<std::vector<CStalePageFile>>(
        m_Record.FindStale(m_strProject, m_WrittenPages, m_WrittenPaths));
    m_bRecording = true;
}

void CPublishWebsiteDlg::RemoveStaleLocal(const wxString& target)
{
    if (!m_bRecording)
        return;
    for (CStalePageFile& file : *m_pStaleFiles)
    {
        int error = 0;
        file.Result = PublishWebsiteRemoveStale(target, file, error);
        // A file that could not be removed is tried again next time; the
        // site itself went out.
        const wxString line = file.GetLogLine(error != 0 ? wxString(strerror(error)) : wxString());
        if (!line.empty())
            AddLogLine(line);
    }
}

void CPublishWebsiteDlg::UpdateRecord()
{
    if (!m_bRecording)
        return;
    m_bRecording = false;
    m_Record.Update(m_strProject, m_WrittenPages, m_WrittenPaths, *m_pStaleFiles);
    if (!m_Record.Save())
        AddLogLine(wxString::Format(_("The list of published pages could not be saved: %s"),
                                    CPublishRecord::GetFilePath()));
}

void CPublishWebsiteDlg::RemoveTemporaryFiles()
{
    wxLogNull noMessages;
    const wxString root = CWorkFolder::GetRoot();
    // A work folder goes whole; any other, file by file.
    if (!m_strPublishFolder.empty() && RemoveWorkTree(m_strPublishFolder, root))
        return;
    for (const wxString& file : m_FileList)
    {
        if (wxFileExists(file))
            wxRemoveFile(file);
    }
    const wxString prefix = m_strPublishFolder.EndsWith("/") ? m_strPublishFolder : m_strPublishFolder + "/";
    for (const wxString& folder : m_FolderList)
        RemoveGeneratedFolder(prefix + folder, root);
    if (!m_strPublishFolder.empty())
        RemoveGeneratedFolder(m_strPublishFolder, root);
}

void CPublishWebsiteDlg::FinishRun(bool transferred)
{
    // What generation left out keeps the run from succeeding, though the
    // rest went out as asked.
    const bool success = transferred && m_LeftOut.empty();
    const bool partly = transferred && !success;
    m_bFinished = true;
    m_bSucceeded = success;

    m_pCopyLink->Show();
    // Without an address there is nothing to visit.
    m_pVisitLink->Show(!GetVisitAddress().empty());
    m_pLinkSizer->Layout();

    const wxString leftOut = wxString::Format(wxPLURAL("Published; %d item left out", "Published; %d items left out",
                                                       static_cast<int>(m_LeftOut.size())),
                                              static_cast<int>(m_LeftOut.size()));
    AddLogLine(success ? _("Successfully published!") : partly ? leftOut : _("Publish failed!"));
    AddLogLine(EndMark);
    CloseLog();

    if (success)
        m_pStatusText->SetLabel(_("Successfully published!"));
    else if (partly)
        m_pStatusText->SetLabel(leftOut);
    else if (m_strFirstFailure.empty())
        m_pStatusText->SetLabel(_("Publish failed"));
    else
        m_pStatusText->SetLabel(wxString::Format(_("Publish failed: %s"), m_strFirstFailure));
    m_pGauge->SetValue(100);
    SetTitle(success ? _("Publishing... Done") : partly ? _("Publishing... Incomplete") : _("Publishing... Failed"));
    m_pButton->SetLabel(_("Done"));
    Layout();
    Refresh();
    Update();
}

bool CPublishWebsiteDlg::StartUpload()
{
    long timeout = 30;
    if (std::unique_ptr<wxFileConfig> config = OpenConfiguration())
        timeout = config->ReadLong("/PublishTimeout", 30);

    const CPublishLocation& location = m_PublishLocation;
    auto* worker = new wxPublishThread(location.Host, static_cast<int>(location.Port), location.Passive,
                                       location.UserName, location.Password, location.Folder, m_strPublishFolder,
                                       m_FolderList, m_FileList, this);
    worker->SetTimeout(timeout);
    worker->SetTotalBytes(m_TotalBytes);
    if (m_bRecording)
        worker->SetStaleFiles(m_pStaleFiles);
    m_pStopFlag = worker->GetStopFlag();
    m_pTargetLink = worker->GetTargetLink();
    if (worker->Create() != wxTHREAD_NO_ERROR)
    {
        // No thread was made: the object is freed and the run ends here, so
        // that the dialog can be closed.
        delete worker;
        m_pStopFlag.reset();
        m_pTargetLink.reset();
        AddFailureLine(_("Failed to create publish thread!"));
        return false;
    }
    m_bWorkerRunning = true;
    if (worker->Run() != wxTHREAD_NO_ERROR)
    {
        // The waiting thread is woken to end and delete itself.
        worker->Delete();
        m_bWorkerRunning = false;
        m_pStopFlag.reset();
        m_pTargetLink.reset();
        AddFailureLine(_("Failed to create publish thread!"));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Worker events

void CPublishWebsiteDlg::OnFtpStatusUpdate(wxCommandEvent& event)
{
    AddLogLine(event.GetString());
    m_pStatusText->SetLabel(event.GetString());
}

void CPublishWebsiteDlg::OnFtpStatusProgress(wxCommandEvent& event)
{
    if (event.GetInt() != -1)
    {
        m_pGauge->SetValue(wxMax(0, wxMin(event.GetInt(), 100)));
        return;
    }
    m_bWorkerRunning = false;
    m_pStopFlag.reset();
    m_pTargetLink.reset();
    // The worker's failure text is its reason; it has been logged already.
    if (m_strFirstFailure.empty())
        m_strFirstFailure = event.GetString();
    if (event.GetString().empty())
        UpdateRecord();
    FinishRun(event.GetString().empty());
}

// ---------------------------------------------------------------------------
// Buttons, links and closing

bool CPublishWebsiteDlg::Validate()
{
    if (m_bWorkerRunning)
        return false;
    return wxDialog::Validate();
}

void CPublishWebsiteDlg::OnCancelClick(wxCommandEvent& /*event*/)
{
    if (m_bWorkerRunning)
    {
        // Through the flag shared with the worker: safe even when the worker
        // has just ended and deleted itself.
        wxPublishThread::RequestStop(m_pStopFlag);
        return;
    }
    if (IsModal())
        EndModal(wxID_OK);
    else
    {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

void CPublishWebsiteDlg::OnCloseWindow(wxCloseEvent& event)
{
    if (m_bWorkerRunning && event.CanVeto())
    {
        event.Veto();
        return;
    }
    event.Skip();
}

wxString CPublishWebsiteDlg::GetVisitAddress() const
{
    const bool local = m_PublishLocation.Type == 0;
    wxString address = local ? LocalTargetFolder(m_PublishLocation.Folder) : WebAddress(m_PublishLocation.URL);
    if (address.empty())
        return wxString();
    if (address.EndsWith("\\"))
        address.RemoveLast();
    if (address.EndsWith("/"))
        address.RemoveLast();
    address += m_strPagePath;
    if (!local)
        return address;

    address.Replace("\\", "/");
    while (address.Replace("//", "/"))
        ;
    if (address.empty())
        address = "/";
    return CProcessLauncher::FileUrlFromPath(address);
}

void CPublishWebsiteDlg::OnVisitWebsiteHyperlinkClicked(wxHyperlinkEvent& /*event*/)
{
    const wxString address = GetVisitAddress();
    if (!address.empty())
        CProcessLauncher::OpenInDefaultBrowser(address);
}

void CPublishWebsiteDlg::OnCopyHyperlinkClicked(wxHyperlinkEvent& /*event*/)
{
    const wxString text = GetLogText();
    if (wxTheClipboard->Open())
    {
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
}
