#include "platform/AtomicFileWriter.h"

#include "platform/DeferredFileWriter.h"
#include "platform/FileCopy.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace
{
std::atomic<unsigned long> g_counter{0};

// The target's name starts the temporary name only so far that the whole
// temporary name stays within the file system's limit, whatever the
// target's length: ".<start>.<pid>.<counter>.tmp".
constexpr size_t MaxTempNameStartBytes = NAME_MAX - 64;

wxString TempNameStart(wxString name)
{
    // No character takes less than a byte: the first characters that fit
    // in the bytes are the most the start can hold; the longest of those
    // that fits is then found by halves.
    if (name.length() > MaxTempNameStartBytes)
        name.Truncate(MaxTempNameStartBytes);
    if (name.fn_str().length() <= MaxTempNameStartBytes)
        return name;
    size_t fits = 0;
    size_t over = name.length();
    while (over - fits > 1)
    {
        const size_t middle = fits + (over - fits) / 2;
        if (name.Left(middle).fn_str().length() <= MaxTempNameStartBytes)
            fits = middle;
        else
            over = middle;
    }
    name.Truncate(fits);
    return name;
}

// ".<process id>." for the temporary names, made once per thread; a child
// started by fork makes its own.
std::atomic<unsigned> g_forks{0};

const std::string& PidText()
{
    static std::once_flag hooked;
    std::call_once(hooked, [] { pthread_atfork(nullptr, nullptr, [] { g_forks.fetch_add(1); }); });
    thread_local std::string text;
    thread_local unsigned madeAt = 0;
    const unsigned forks = g_forks.load();
    if (text.empty() || madeAt != forks)
    {
        text = "." + std::to_string(static_cast<long>(getpid())) + ".";
        madeAt = forks;
    }
    return text;
}

// Links followed at most on the way to the file a link names.
constexpr int MaxLinkHops = 40;

thread_local CAtomicFileWriter::SyncBatch* t_syncBatch = nullptr;

// Files a batch keeps open before it flushes those written so far.
constexpr size_t MaxBatchFiles = 256;
// Folders a batch keeps open; with the files above they stay far below the
// usual limit of 1024 descriptors.
constexpr size_t MaxBatchFolders = 64;

// Whether the file lies on an ext4 file system, whose journal commits in
// order: a folder's flush commits everything recorded before.
bool IsExt4(int fd)
{
    constexpr unsigned long Ext4Magic = 0xEF53;
    struct statfs info;
    return fstatfs(fd, &info) == 0 && static_cast<unsigned long>(info.f_type) == Ext4Magic;
}

// The path as the system spells it; empty when it cannot be spelled so.
std::string SystemPath(const wxString& path)
{
    const wxScopedCharBuffer bytes = path.fn_str();
    return bytes.data() ? std::string(bytes.data(), bytes.length()) : std::string();
}

// The folder at path, reached from the folder from (-1: from the root, or
// from the working folder for a relative path) one name at a time, none of
// them followed when it is a symbolic link; opened for reading, -1 (errno
// set) when it cannot be reached so.
int OpenWithoutLinks(int from, const std::string& path)
{
    std::vector<std::string> names;
    for (size_t at = 0; at < path.size();)
    {
        size_t slash = path.find('/', at);
        if (slash == std::string::npos)
            slash = path.size();
        if (slash > at && path.compare(at, slash - at, ".") != 0)
            names.push_back(path.substr(at, slash - at));
        at = slash + 1;
    }
    int current = from;
    bool owned = false;
    if (current < 0)
    {
        current = open(!path.empty() && path[0] == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (current < 0)
            return -1;
        owned = true;
    }
    if (names.empty())
        names.push_back(".");
    for (size_t i = 0; i < names.size(); ++i)
    {
        // Only the folder itself is opened for reading (a flush needs it);
        // the folders on the way need no more than the right to pass.
        const int access = i + 1 == names.size() ? O_RDONLY : O_PATH;
        const int next = openat(current, names[i].c_str(), access | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        if (owned)
            close(current);
        if (next < 0)
        {
            errno = error;
            return -1;
        }
        current = next;
        owned = true;
    }
    return current;
}

// The folder a path's file is in, as the system spells it.
std::string FolderOf(const std::string& bytes)
{
    const size_t slash = bytes.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : bytes.substr(0, slash);
}
}

CAtomicFileWriter::SyncBatch::SyncBatch(Kind kind)
    : m_outer(t_syncBatch), m_workKind(kind == WorkFiles),
      m_work(kind == WorkFiles || (t_syncBatch && t_syncBatch->m_work)), m_mirrored(false), m_finished(false),
      m_failed(false), m_uses(0)
{
    t_syncBatch = this;
    // A batch opened while the writer thread runs has its counterpart there.
    SyncBatch* outermost = Outermost();
    if (outermost != this && outermost->m_writer)
    {
        outermost->m_writer->OpenBatch(m_workKind);
        m_mirrored = true;
    }
}

CAtomicFileWriter::SyncBatch* CAtomicFileWriter::SyncBatch::Outermost()
{
    SyncBatch* batch = this;
    while (batch->m_outer)
        batch = batch->m_outer;
    return batch;
}

void CAtomicFileWriter::SyncBatch::DrainWriter()
{
    SyncBatch* outermost = Outermost();
    if (!outermost->m_writer)
        return;
    outermost->m_writer->Drain();
    outermost->m_deferred.clear();
}

CAtomicFileWriter::SyncBatch::~SyncBatch()
{
    Finish();
}

bool CAtomicFileWriter::SyncBatch::Finish()
{
    if (m_finished)
        return true;
    m_finished = true;
    if (t_syncBatch == this)
        t_syncBatch = m_outer;
    if (m_outer)
    {
        // The files given to the writer thread in this batch are whole
        // under their names when it ends.
        SyncBatch* outermost = Outermost();
        if (m_mirrored && outermost->m_writer)
        {
            outermost->m_writer->CloseBatch();
            DrainWriter();
        }
        // The outer batch flushes what this one wrote: the files first, so
        // that a folder it lets go to take these is flushed after them.
        for (const File& file : m_fds)
            m_outer->NoteFile(file);
        m_fds.clear();
        for (const Folder& folder : m_folders)
            m_outer->TakeFolder(folder);
        m_folders.clear();
        if (m_failed)
            m_outer->m_failed = true;
        return true;
    }
    // The writer thread's files, written and flushed by its own batches;
    // those that failed are named here, on the batch's thread.
    if (m_writer)
    {
        std::vector<wxString> failed;
        if (!m_writer->Finish(&failed))
            m_failed = true;
        m_writer.reset();
        m_deferred.clear();
        for (const wxString& path : failed)
            wxLogError(_("The file \"%s\" could not be written."), path);
    }
    FlushFiles();
    // The renames: each folder once, after the files' data.
    for (const Folder& folder : m_folders)
        if (folder.RenamedIn && fsync(*folder.Fd) != 0)
            m_failed = true;
    m_folders.clear();
    return !m_failed;
}

void CAtomicFileWriter::SyncBatch::Note(int fd, const std::string& folder, const SharedFd& folderFd, bool started)
{
    const Folder* noted = NoteFolder(folder, folderFd);
    NoteFile(File{fd, started && noted && noted->Ext4});
}

void CAtomicFileWriter::SyncBatch::NoteFile(const File& file)
{
    m_fds.push_back(file);
    if (m_fds.size() >= MaxBatchFiles)
        FlushFiles();
}

bool CAtomicFileWriter::SyncBatch::HoldsFolder(const wxString& folder)
{
    if (!t_syncBatch)
        return false;
    std::string path = SystemPath(folder);
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return !path.empty() && t_syncBatch->FindFolder(path);
}

CAtomicFileWriter::SyncBatch::Folder* CAtomicFileWriter::SyncBatch::FindFolder(const std::string& path)
{
    for (auto it = m_folders.rbegin(); it != m_folders.rend(); ++it)
        if (it->Path == path)
            return &*it;
    return nullptr;
}

CAtomicFileWriter::SyncBatch::Folder* CAtomicFileWriter::SyncBatch::OpenFolder(const std::string& path,
                                                                                 const SharedFd& folderFd)
{
    if (Folder* known = FindFolder(path))
    {
        known->Used = ++m_uses;
        return known;
    }
    // A work batch walks to a folder once; one it could not reach so it
    // writes into by the path.
    if (m_work && std::find(m_unreached.begin(), m_unreached.end(), path) != m_unreached.end())
        return nullptr;
    // Kept open from now on, so that the files written there and the flush
    // reach this folder also when it is renamed or removed meanwhile. Its
    // files lie on its file system, asked about once. A new folder is
    // reached from the nearest folder above it that the batch holds.
    if (folderFd)
    {
        AddFolder(Folder{path, folderFd, IsExt4(*folderFd), false, ++m_uses});
        return &m_folders.back();
    }
    Folder* above = nullptr;
    for (Folder& folder : m_folders)
        if (path.size() > folder.Path.size() && path.compare(0, folder.Path.size(), folder.Path) == 0
            && (path[folder.Path.size()] == '/' || folder.Path.back() == '/')
            && (!above || folder.Path.size() > above->Path.size()))
            above = &folder;
    if (above)
        above->Used = ++m_uses;
    const int fd = above ? OpenWithoutLinks(*above->Fd, path.substr(above->Path.size())) : OpenWithoutLinks(-1, path);
    if (fd < 0)
    {
        if (m_work)
            m_unreached.push_back(path);
        return nullptr;
    }
    const SharedFd shared(new int(fd), [](const int* owned) {
        close(*owned);
        delete owned;
    });
    AddFolder(Folder{path, shared, IsExt4(fd), false, ++m_uses});
    return &m_folders.back();
}

void CAtomicFileWriter::SyncBatch::AddFolder(const Folder& folder)
{
    if (m_folders.size() >= MaxBatchFolders)
        ReleaseFolders();
    m_folders.push_back(folder);
}

void CAtomicFileWriter::SyncBatch::ReleaseFolders()
{
    // A folder's flush may only follow the data of every file renamed in
    // it, also of those the outer batches keep.
    for (SyncBatch* batch = this; batch; batch = batch->m_outer)
        batch->FlushFiles();
    std::sort(m_folders.begin(), m_folders.end(),
              [](const Folder& a, const Folder& b) { return a.Used < b.Used; });
    const size_t released = m_folders.size() - m_folders.size() / 2;
    for (size_t i = 0; i < released; ++i)
    {
        const Folder& folder = m_folders[i];
        if (folder.RenamedIn && fsync(*folder.Fd) != 0)
            m_failed = true;
    }
    m_folders.erase(m_folders.begin(), m_folders.begin() + static_cast<std::ptrdiff_t>(released));
}

const CAtomicFileWriter::SyncBatch::Folder* CAtomicFileWriter::SyncBatch::NoteFolder(const std::string& path,
                                                                                     const SharedFd& folderFd)
{
    Folder* folder = OpenFolder(path, folderFd);
    if (!folder)
    {
        m_failed = true;
        return nullptr;
    }
    folder->RenamedIn = true;
    return folder;
}

void CAtomicFileWriter::SyncBatch::TakeFolder(const Folder& folder)
{
    if (Folder* known = FindFolder(folder.Path))
    {
        known->RenamedIn = known->RenamedIn || folder.RenamedIn;
        known->Used = ++m_uses;
    }
    else
    {
        Folder taken = folder;
        taken.Used = ++m_uses;
        AddFolder(taken);
    }
}

void CAtomicFileWriter::SyncBatch::FlushFiles()
{
    // All the data first. A file whose records went into the file
    // system's journal before its rename is on disk with the folder's
    // flush; any other file flushes its size and blocks itself.
    for (const File& file : m_fds)
        if (sync_file_range(file.Fd, 0, 0,
                            SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER)
            != 0)
            m_failed = true;
    for (const File& file : m_fds)
    {
        if (!file.Journalled && fdatasync(file.Fd) != 0)
            m_failed = true;
        if (close(file.Fd) != 0)
            m_failed = true;
    }
    m_fds.clear();
}

class CAtomicFileWriter::Stream : public wxOutputStream
{
public:
    explicit Stream(CAtomicFileWriter& writer) : m_writer(writer) {}

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        if (m_writer.Write(buffer, size))
            return size;
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return 0;
    }

private:
    CAtomicFileWriter& m_writer;
};

CAtomicFileWriter::CAtomicFileWriter(const wxString& path, int mode)
    : CAtomicFileWriter(path, mode, SyncBatch::SharedFd())
{
}

CAtomicFileWriter::CAtomicFileWriter(const wxString& path, int mode, const std::shared_ptr<const int>& folder)
    : m_path(SystemPath(path)), m_nameAt(0), m_fd(-1), m_mode(mode)
{
    // The temporary file goes into the target's folder: the path up to its
    // last "/", kept as written. The system reads the path as bytes, so it
    // is cut there; a name too long to start the temporary name whole is
    // cut at a character.
    const size_t slash = m_path.rfind('/');
    const size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    if (nameAt == m_path.size())
        return;
    std::string start = m_path.substr(nameAt);
    if (start.size() > MaxTempNameStartBytes)
    {
        const size_t wideSlash = path.rfind('/');
        start = SystemPath(TempNameStart(wideSlash == wxString::npos ? path : path.Mid(wideSlash + 1)));
        if (start.empty())
            return;
    }
    m_nameAt = nameAt;
    if (folder)
        m_folder = folder;
    else if (!BatchFolder(m_path, nameAt, m_folder))
        return;
    // A file still waiting for the writer thread is written first.
    if (t_syncBatch)
    {
        SyncBatch* outermost = t_syncBatch->Outermost();
        if (outermost->m_deferred.count(m_path))
            t_syncBatch->DrainWriter();
    }
    const int folderFd = m_folder ? *m_folder : -1;
    const std::string& pid = PidText();
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt)
    {
        std::string tempPath(m_path, 0, nameAt);
        tempPath += '.';
        tempPath += start;
        tempPath += pid;
        tempPath += std::to_string(g_counter.fetch_add(1));
        tempPath += ".tmp";
        constexpr int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW;
        m_fd = folderFd >= 0 ? openat(folderFd, tempPath.c_str() + nameAt, flags, mode)
                             : open(tempPath.c_str(), flags, mode);
        if (m_fd >= 0)
            m_tempPath = std::move(tempPath);
        else if (errno != EEXIST)
            break;
    }
}

CAtomicFileWriter::~CAtomicFileWriter()
{
    Discard();
}

bool CAtomicFileWriter::Write(const void* data, size_t size)
{
    if (m_fd < 0)
        return false;
    const char* bytes = static_cast<const char*>(data);
    while (size > 0)
    {
        const ssize_t written = write(m_fd, bytes, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            Discard();
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

wxOutputStream& CAtomicFileWriter::GetStream()
{
    if (!m_stream)
        m_stream.reset(new Stream(*this));
    return *m_stream;
}

bool CAtomicFileWriter::WriteFile(const wxString& path, const void* data, size_t size, int mode)
{
    CAtomicFileWriter writer(path, mode);
    return writer.Write(data, size) && writer.Commit();
}

bool CAtomicFileWriter::BatchFolder(const std::string& path, size_t nameAt, std::shared_ptr<const int>& folder)
{
    // A batch opens each folder of an absolute path once. A folder a batch
    // that flushes cannot reach (a link in its place) takes no file; a
    // batch of work files writes there by the path, as outside a batch.
    if (!t_syncBatch || nameAt == 0 || path[0] != '/')
        return true;
    const std::string name = nameAt == 1 ? std::string("/") : path.substr(0, nameAt - 1);
    const SyncBatch::Folder* opened = t_syncBatch->OpenFolder(name);
    if (!opened && !t_syncBatch->m_work)
        return false;
    if (opened)
        folder = opened->Fd;
    return true;
}

bool CAtomicFileWriter::WriteFileLater(const wxString& path, std::string bytes, int mode)
{
    if (!t_syncBatch)
        return WriteFile(path, bytes.data(), bytes.size(), mode);
    // The folder is the one the batch holds for the path now, as for a file
    // written here.
    std::string system = SystemPath(path);
    const size_t slash = system.rfind('/');
    SyncBatch::SharedFd folder;
    if (slash != std::string::npos && slash + 1 < system.size() && !BatchFolder(system, slash + 1, folder))
        return false;
    SyncBatch* outermost = t_syncBatch->Outermost();
    if (!outermost->m_writer)
    {
        // Started with batches standing for those open now.
        outermost->m_writer = std::make_unique<CDeferredFileWriter>();
        std::vector<SyncBatch*> open;
        for (SyncBatch* batch = t_syncBatch; batch; batch = batch->m_outer)
            open.push_back(batch);
        for (auto it = open.rbegin(); it != open.rend(); ++it)
        {
            outermost->m_writer->OpenBatch((*it)->m_workKind);
            (*it)->m_mirrored = true;
        }
    }
    outermost->m_deferred.insert(std::move(system));
    outermost->m_writer->Write(path, std::move(bytes), mode, folder);
    return true;
}

bool CAtomicFileWriter::WriteFile(const wxString& path, const wxMemoryOutputStream& bytes, int mode)
{
    const wxStreamBuffer* buffer = bytes.GetOutputStreamBuffer();
    return WriteFile(path, buffer->GetBufferStart(), static_cast<size_t>(buffer->GetIntPosition()), mode);
}

bool CAtomicFileWriter::LinkFile(const wxString& source, const wxString& path)
{
    const wxString absolute = wxFileName(source).GetAbsolutePath();
    const std::string to(absolute.fn_str()), at(path.fn_str());
    if (to.empty() || at.empty())
        return false;
    if (symlink(to.c_str(), at.c_str()) == 0)
        return true;
    if (errno != EEXIST)
        return false;
    // A name taken already: a link beside it renamed over it.
    const std::string beside = at + ".link~";
    unlink(beside.c_str());
    if (symlink(to.c_str(), beside.c_str()) != 0)
        return false;
    if (rename(beside.c_str(), at.c_str()) == 0)
        return true;
    unlink(beside.c_str());
    return false;
}

bool CAtomicFileWriter::CopyFile(const wxString& source, const wxString& path, int mode, unsigned long long* sizeOut)
{
    // Only a regular file: a device such as /dev/zero never ends, and a
    // named pipe would wait for a writer. No more than its size as opened.
    unsigned long long size = 0;
    const int in = CFileCopy::OpenRegularFile(source, &size);
    if (in < 0)
        return false;
    if (sizeOut)
        *sizeOut = size;
    CAtomicFileWriter writer(path, mode);
    bool ok = writer.IsOpen() && CFileCopy::CopyDescriptor(in, writer.m_fd, size);
    close(in);
    // A source cut short meanwhile ends the copy early: that is no copy.
    struct stat copied;
    ok = ok && fstat(writer.m_fd, &copied) == 0 && static_cast<unsigned long long>(copied.st_size) == size;
    if (!ok)
        return false;
    return writer.Commit();
}

bool CAtomicFileWriter::Commit()
{
    if (m_stream)
    {
        m_stream->Close();
        m_stream.reset();
    }
    if (m_fd < 0)
        return false;
    const int folderFd = m_folder ? *m_folder : -1;
    const char* const name = m_path.c_str() + m_nameAt;
    const char* const tempName = m_tempPath.c_str() + m_nameAt;
    // A replaced file keeps its permissions, never wider than asked for; a
    // link in its place is replaced, and what it names is not looked at.
    struct stat existing;
    if ((folderFd >= 0 ? fstatat(folderFd, name, &existing, AT_SYMLINK_NOFOLLOW) : lstat(m_path.c_str(), &existing))
            == 0
        && S_ISREG(existing.st_mode))
        fchmod(m_fd, existing.st_mode & 07777 & static_cast<mode_t>(m_mode));
    const bool work = t_syncBatch && t_syncBatch->m_work;
    if (t_syncBatch && !work)
    {
        // Inside a batch the data starts on its way to disk now and the
        // batch waits for it at its end. On ext4 starting the write places
        // the file's blocks and size in the journal before the rename, so
        // that the folder's flush at the end commits them with it.
        const bool started = sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE) == 0;
        if ((folderFd >= 0 ? renameat(folderFd, tempName, folderFd, name) : rename(m_tempPath.c_str(), m_path.c_str()))
            != 0)
        {
            Discard();
            return false;
        }
        t_syncBatch->Note(m_fd, FolderOf(m_tempPath), m_folder, started);
        m_fd = -1;
        m_tempPath.clear();
        return true;
    }
    // Outside a batch the data reaches the disk before the rename; work
    // files only need to be whole under their names.
    const bool synced = work || fsync(m_fd) == 0;
    const bool closed = close(m_fd) == 0;
    m_fd = -1;
    if (!synced || !closed
        || (folderFd >= 0 ? renameat(folderFd, tempName, folderFd, name) : rename(m_tempPath.c_str(), m_path.c_str()))
               != 0)
    {
        Discard();
        return false;
    }
    m_tempPath.clear();
    return true;
}

void CAtomicFileWriter::Discard()
{
    if (m_fd >= 0)
    {
        close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.empty())
    {
        if (m_folder)
            unlinkat(*m_folder, m_tempPath.c_str() + m_nameAt, 0);
        else
            unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}

wxString CAtomicFileWriter::LinkTarget(const wxString& path)
{
    wxString current = path;
    for (int hop = 0; hop <= MaxLinkHops; ++hop)
    {
        struct stat st;
        if (lstat(current.fn_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        char target[PATH_MAX];
        const ssize_t length = readlink(current.fn_str(), target, sizeof(target) - 1);
        if (length <= 0)
            return wxString();
        target[length] = '\0';
        const wxString next(target, *wxConvFileName);
        if (next.empty())
            return wxString();
        // A relative link is relative to the folder holding it; ".." is left
        // for the system to resolve, as it does when it follows the link.
        if (next.StartsWith("/"))
            current = next;
        else
        {
            const int slash = current.Find('/', true);
            current = (slash == wxNOT_FOUND ? wxString() : current.Left(static_cast<size_t>(slash) + 1)) + next;
        }
    }
    return wxString();
}
