#include "platform/AtomicFileWriter.h"

#include <wx/file.h>
#include <wx/filename.h>

#include <atomic>
#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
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
    while (!name.empty() && name.fn_str().length() > MaxTempNameStartBytes)
        name.RemoveLast();
    return name;
}

// Links followed at most on the way to the file a link names.
constexpr int MaxLinkHops = 40;

thread_local CAtomicFileWriter::SyncBatch* t_syncBatch = nullptr;
}

CAtomicFileWriter::SyncBatch::SyncBatch() : m_outer(t_syncBatch), m_finished(false), m_failed(false)
{
    t_syncBatch = this;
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
        // The outer batch flushes what this one wrote.
        for (size_t i = 0; i < m_fds.size(); ++i)
        {
            if (!m_outer->Note(m_fds[i], m_devices[i]) && syncfs(m_fds[i]) != 0)
                m_outer->m_failed = true;
            close(m_fds[i]);
        }
        m_fds.clear();
        return true;
    }
    bool synced = !m_failed;
    for (int fd : m_fds)
    {
        if (syncfs(fd) != 0)
            synced = false;
        close(fd);
    }
    m_fds.clear();
    m_devices.clear();
    return synced;
}

bool CAtomicFileWriter::SyncBatch::Note(int fd, unsigned long long device)
{
    for (unsigned long long known : m_devices)
        if (known == device)
            return true;
    const int kept = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (kept < 0)
        return false;
    m_devices.push_back(device);
    m_fds.push_back(kept);
    return true;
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
    : m_path(path), m_fd(-1), m_mode(mode)
{
    const wxFileName target(path);
    if (target.GetFullName().empty())
        return;
    const wxString start = TempNameStart(target.GetFullName());
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt)
    {
        wxFileName temp(target);
        temp.SetFullName(wxString::Format(".%s.%ld.%lu.tmp", start,
                                          static_cast<long>(getpid()), g_counter.fetch_add(1)));
        const wxString tempPath = temp.GetFullPath();
        m_fd = open(tempPath.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (m_fd >= 0)
            m_tempPath = tempPath;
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

bool CAtomicFileWriter::WriteFile(const wxString& path, const wxMemoryOutputStream& bytes, int mode)
{
    const wxStreamBuffer* buffer = bytes.GetOutputStreamBuffer();
    return WriteFile(path, buffer->GetBufferStart(), static_cast<size_t>(buffer->GetIntPosition()), mode);
}

bool CAtomicFileWriter::CopyFile(const wxString& source, const wxString& path, int mode)
{
    wxFile in;
    if (!in.Open(source))
        return false;
    CAtomicFileWriter writer(path, mode);
    if (!writer.IsOpen())
        return false;
    char buffer[64 * 1024];
    for (;;)
    {
        const ssize_t count = in.Read(buffer, sizeof(buffer));
        if (count == wxInvalidOffset)
            return false;
        if (count == 0)
            break;
        if (!writer.Write(buffer, static_cast<size_t>(count)))
            return false;
    }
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
    // A replaced file keeps its permissions, never wider than asked for.
    struct stat existing;
    if (stat(m_path.fn_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        fchmod(m_fd, existing.st_mode & 07777 & static_cast<mode_t>(m_mode));
    // Inside a batch the flush is left to the batch's end.
    bool synced = true;
    struct stat written;
    if (!t_syncBatch || fstat(m_fd, &written) != 0
        || !t_syncBatch->Note(m_fd, static_cast<unsigned long long>(written.st_dev)))
        synced = fsync(m_fd) == 0;
    const bool closed = close(m_fd) == 0;
    m_fd = -1;
    if (!synced || !closed || rename(m_tempPath.fn_str(), m_path.fn_str()) != 0)
    {
        unlink(m_tempPath.fn_str());
        m_tempPath.clear();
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
        unlink(m_tempPath.fn_str());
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
