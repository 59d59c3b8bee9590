#include "platform/FileCopy.h"

#include <algorithm>
#include <cerrno>

#include <linux/magic.h>

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace
{
// The most one call moves: large enough to pass whole files mostly, small
// enough that no call takes long.
constexpr size_t CopyChunk = 1 << 30;

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }
    int Release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    bool Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return close(fd) == 0;
    }

private:
    int m_fd;
};

// Copies until in ends or left bytes moved; left counts down.
bool CopyThroughBuffer(int in, int out, unsigned long long& left)
{
    char buffer[64 * 1024];
    while (left > 0)
    {
        const ssize_t count = read(in, buffer, static_cast<size_t>(std::min<unsigned long long>(sizeof(buffer), left)));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        if (count == 0)
            return true;
        for (ssize_t done = 0; done < count;)
        {
            const ssize_t written = write(out, buffer + done, static_cast<size_t>(count - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            done += written;
        }
        left -= static_cast<unsigned long long>(count);
    }
    return true;
}

enum class KernelCopy
{
    Copied,
    Failed,
    Unsupported, // the call cannot copy these files; nothing moved
};

// Repeats one kernel copy call (handed the most it may move) to the end of
// the file or of left. An error after bytes moved, or one that does not
// mean "cannot copy this way", is a failure.
template <typename Call, typename CannotCopy>
KernelCopy CopyInKernel(int in, int out, unsigned long long& left, Call call, CannotCopy cannotCopy)
{
    for (bool moved = false; left > 0;)
    {
        const ssize_t count = call(static_cast<size_t>(std::min<unsigned long long>(CopyChunk, left)));
        if (count > 0)
        {
            moved = true;
            left -= std::min<unsigned long long>(static_cast<unsigned long long>(count), left);
            continue;
        }
        // Some file systems answer nothing for a file they cannot copy
        // this way; the buffer then tells an empty file.
        if (count == 0)
            return moved || CopyThroughBuffer(in, out, left) ? KernelCopy::Copied : KernelCopy::Failed;
        if (errno == EINTR)
            continue;
        return moved || !cannotCopy(errno) ? KernelCopy::Failed : KernelCopy::Unsupported;
    }
    return KernelCopy::Copied;
}

// File systems whose files the kernel makes up as they are read: they call
// themselves regular files of no size, and some never end.
bool IsMadeUpFileSystem(int fd)
{
    struct statfs info;
    if (fstatfs(fd, &info) != 0)
        return true;
    switch (static_cast<unsigned long>(info.f_type))
    {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case SELINUX_MAGIC:
    case SMACK_MAGIC:
    case PSTOREFS_MAGIC:
    case EFIVARFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case BINFMTFS_MAGIC:
    case NSFS_MAGIC:
    case BPF_FS_MAGIC:
        return true;
    default:
        return false;
    }
}
} // namespace

bool CFileCopy::CopyDescriptor(int in, int out, unsigned long long limit)
{
    // In the kernel first; a file system or file kind that cannot (another
    // device on an old kernel, a pipe) answers at once, before any byte moved.
    unsigned long long left = limit;
    KernelCopy copied = CopyInKernel(
        in, out, left, [&](size_t most) { return copy_file_range(in, nullptr, out, nullptr, most, 0); },
        [](int error) {
            return error == EXDEV || error == ENOSYS || error == EINVAL || error == EOPNOTSUPP || error == EBADF ||
                   error == EPERM;
        });
    if (copied == KernelCopy::Unsupported)
        copied = CopyInKernel(
            in, out, left, [&](size_t most) { return sendfile(out, in, nullptr, most); },
            [](int error) { return error == EINVAL || error == ENOSYS; });
    if (copied == KernelCopy::Unsupported)
        return CopyThroughBuffer(in, out, left);
    return copied == KernelCopy::Copied;
}

int CFileCopy::OpenRegularFile(const wxString& path, unsigned long long* size)
{
    Descriptor fd(open(path.fn_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat st;
    if (fd.Get() < 0 || fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
        IsMadeUpFileSystem(fd.Get()))
        return -1;
    if (size)
        *size = static_cast<unsigned long long>(st.st_size);
    const int flags = fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return -1;
    return fd.Release();
}

CFileCopy::Result CFileCopy::CopyFile(const wxString& source, const wxString& target, bool followLink)
{
    unsigned long long size = 0;
    Descriptor in(OpenRegularFile(source, &size));
    struct stat st;
    if (in.Get() < 0 || fstat(in.Get(), &st) != 0)
        return Result::Failed;
    const mode_t mode = st.st_mode & 07777;
    Descriptor out(open(target.fn_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW),
                        mode));
    if (out.Get() < 0)
        return errno == ELOOP ? Result::TargetIsLink : Result::Failed;
    if (!CopyDescriptor(in.Get(), out.Get(), size) || fchmod(out.Get(), mode) != 0 || !out.Close())
        return Result::Failed;
    return Result::Copied;
}
