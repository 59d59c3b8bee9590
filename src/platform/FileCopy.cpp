#include "platform/FileCopy.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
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

bool CopyThroughBuffer(int in, int out)
{
    char buffer[64 * 1024];
    for (;;)
    {
        const ssize_t count = read(in, buffer, sizeof(buffer));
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
    }
}

enum class KernelCopy
{
    Copied,
    Failed,
    Unsupported, // the call cannot copy these files; nothing moved
};

// Repeats one kernel copy call to the end of the file. An error after bytes
// moved, or one that does not mean "cannot copy this way", is a failure.
template <typename Call, typename CannotCopy>
KernelCopy CopyInKernel(int in, int out, Call call, CannotCopy cannotCopy)
{
    for (bool moved = false;;)
    {
        const ssize_t count = call();
        if (count > 0)
        {
            moved = true;
            continue;
        }
        // Some file systems answer nothing for a file they cannot copy
        // this way; the buffer then tells an empty file.
        if (count == 0)
            return moved || CopyThroughBuffer(in, out) ? KernelCopy::Copied : KernelCopy::Failed;
        if (errno == EINTR)
            continue;
        return moved || !cannotCopy(errno) ? KernelCopy::Failed : KernelCopy::Unsupported;
    }
}
} // namespace

bool CFileCopy::CopyDescriptor(int in, int out)
{
    // In the kernel first; a file system or file kind that cannot (another
    // device on an old kernel, a pipe) answers at once, before any byte moved.
    KernelCopy copied = CopyInKernel(
        in, out, [&]() { return copy_file_range(in, nullptr, out, nullptr, CopyChunk, 0); },
        [](int error) {
            return error == EXDEV || error == ENOSYS || error == EINVAL || error == EOPNOTSUPP || error == EBADF ||
                   error == EPERM;
        });
    if (copied == KernelCopy::Unsupported)
        copied = CopyInKernel(
            in, out, [&]() { return sendfile(out, in, nullptr, CopyChunk); },
            [](int error) { return error == EINVAL || error == ENOSYS; });
    if (copied == KernelCopy::Unsupported)
        return CopyThroughBuffer(in, out);
    return copied == KernelCopy::Copied;
}

int CFileCopy::OpenRegularFile(const wxString& path)
{
    Descriptor fd(open(path.fn_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat st;
    if (fd.Get() < 0 || fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    const int flags = fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return -1;
    return fd.Release();
}

CFileCopy::Result CFileCopy::CopyFile(const wxString& source, const wxString& target, bool followLink)
{
    Descriptor in(OpenRegularFile(source));
    struct stat st;
    if (in.Get() < 0 || fstat(in.Get(), &st) != 0)
        return Result::Failed;
    const mode_t mode = st.st_mode & 07777;
    Descriptor out(open(target.fn_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW),
                        mode));
    if (out.Get() < 0)
        return errno == ELOOP ? Result::TargetIsLink : Result::Failed;
    if (!CopyDescriptor(in.Get(), out.Get()) || fchmod(out.Get(), mode) != 0 || !out.Close())
        return Result::Failed;
    return Result::Copied;
}
