/*
 * Makes, checks and deletes the private folders that hold work files. GetPath asks GetRoot for the
 * running copy's folder, which in turn needs the user's folder from UserRootLocked; both are built
 * by MakePrivateFolder or MakeFreshFolder. The two resulting paths are cached in globals under
 * g_rootMutex and checked again on each use, so a folder that has vanished or changed is replaced.
 * Removal works on open descriptors from the root downwards instead of on whole path strings, so
 * that a link put in the way is not followed.
 */
#include "platform/WorkFolder.h"

#include "foundation/SafePath.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace
{
// Closes a descriptor when it goes out of scope.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    // Takes ownership of fd and closes the one held before. The new descriptor must differ from
    // the held one, which would otherwise be closed and then kept.
    FileDescriptor& operator=(int fd)
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = fd;
        return *this;
    }
    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }

private:
    int m_fd;
};

std::string ToNative(const wxString& path)
{
    return std::string(path.fn_str());
}

wxString FromNative(const char* path)
{
    return wxString(path, *wxConvFileName);
}

// Resolves links and dots through realpath, so the path must exist. An empty result stands for
// failure.
wxString RealPath(const wxString& path)
{
    char resolved[PATH_MAX];
    if (!realpath(ToNative(path).c_str(), resolved))
        return wxString();
    return FromNative(resolved);
}

// True when path is a real folder (not a link), owned by this user, with no
// access for group or others.
bool IsPrivateFolder(const wxString& path)
{
    // The checks run on the opened descriptor, so they describe the very folder that was opened.
    // O_NOFOLLOW makes the open fail when the last component is a link.
    FileDescriptor fd(open(ToNative(path).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.IsOpen())
        return false;
    struct stat st;
    if (fstat(fd.Get(), &st) != 0)
        return false;
    // The mask 077 picks the bits of group and others: 0700 & 077 is 0 and passes, 0750 & 077 is
    // 050 and fails.
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

// Deletes the folder entry name of the folder dirFd with all its contents.
bool RemoveFolderAt(int parentFd, const std::string& name);

bool RemoveContents(int dirFd)
{
    // Names are collected first and the listing is closed before anything is deleted, so the
    // folder does not change while readdir walks it.
    std::vector<std::string> files;
    std::vector<std::string> folders;
    {
        // closedir closes the descriptor given to fdopendir. The duplicate takes that fate, while
        // dirFd stays open for the calls below and belongs to the caller.
        const int listFd = dup(dirFd);
        if (listFd < 0)
            return false;
        DIR* dir = fdopendir(listFd);
        if (!dir)
        {
            close(listFd);
            return false;
        }
        while (dirent* entry = readdir(dir))
        {
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            struct stat st;
            // Without following links, a link to a folder counts as a file here and is later
            // unlinked instead of entered.
            if (fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            {
                closedir(dir);
                return false;
            }
            (S_ISDIR(st.st_mode) ? folders : files).push_back(name);
        }
        closedir(dir);
    }

    // Links, files and other entries are unlinked themselves; nothing is
    // ever followed.
    for (const std::string& name : files)
    {
        if (unlinkat(dirFd, name.c_str(), 0) != 0)
            return false;
    }
    for (const std::string& name : folders)
    {
        if (!RemoveFolderAt(dirFd, name))
            return false;
    }
    return true;
}

bool RemoveFolderAt(int parentFd, const std::string& name)
{
    FileDescriptor fd(openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.IsOpen())
        return false;
    if (!RemoveContents(fd.Get()))
        return false;
    // AT_REMOVEDIR removes only an empty folder, so the contents must be gone first. An entry
    // added meanwhile makes this fail.
    return unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) == 0;
}

// The components of path below root, or an empty list when path does not
// lie strictly below root as written (no "." or ".." allowed on the way).
std::vector<std::string> ComponentsBelow(const wxString& path, const wxString& root)
{
    std::vector<std::string> result;
    wxString rest;
    // The prefix ends in a slash so that "/tmp/u" does not match "/tmp/user2". With root "/tmp/u",
    // the path "/tmp/u/run/a" gives "run" and "a", and the root itself gives an empty list.
    const wxString prefix = root.EndsWith("/") ? root : root + "/";
    if (!path.StartsWith(prefix, &rest))
        return result;
    wxStringTokenizer parts(rest, "/", wxTOKEN_STRTOK);
    while (parts.HasMoreTokens())
    {
        const wxString part = parts.GetNextToken();
        if (!IsSafePathComponent(part))
            return std::vector<std::string>();
        result.push_back(ToNative(part));
    }
    return result;
}

// Guards both cached paths below.
std::mutex g_rootMutex;
wxString g_userRoot;
wxString g_root;

// The user's folder; g_rootMutex is held.
wxString UserRootLocked()
{
    if (!g_userRoot.empty() && IsPrivateFolder(g_userRoot))
        return g_userRoot;
    g_userRoot = CWorkFolder::MakePrivateFolder(wxFileName::GetTempDir(),
                                                wxString::Format("orvelle-%lu", static_cast<unsigned long>(geteuid())));
    return g_userRoot;
}
} // namespace

wxString CWorkFolder::MakePrivateFolder(const wxString& parent, const wxString& name)
{
    if (!IsSafePathComponent(name))
        return wxString();
    const wxString realParent = RealPath(parent);
    if (realParent.empty())
        return wxString();
    // A parent of "/" already ends in the separator, so none is added.
    const wxString path = (realParent == "/" ? realParent : realParent + "/") + name;

    // The else branch reads the errno that mkdir left, so no other call may come between.
    if (mkdir(ToNative(path).c_str(), 0700) == 0)
    {
        // Made here: set the exact mode whatever the process mask says.
        FileDescriptor fd(open(ToNative(path).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (fd.IsOpen() && fchmod(fd.Get(), 0700) == 0 && IsPrivateFolder(path))
            return path;
    }
    else if (errno == EEXIST && IsPrivateFolder(path))
    {
        return path;
    }

    // The name is taken by something that is not ours alone: use a fresh one.
    return MakeFreshFolder(realParent, name);
}

wxString CWorkFolder::MakeFreshFolder(const wxString& parent, const wxString& prefix)
{
    if (!IsSafePathComponent(prefix))
        return wxString();
    const wxString realParent = RealPath(parent);
    if (realParent.empty())
        return wxString();
    std::string pattern = ToNative((realParent == "/" ? realParent : realParent + "/") + prefix + "-XXXXXX");
    // mkdtemp writes the chosen name over the six X characters, so it needs a writable, terminated
    // buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        return wxString();
    const wxString fresh = FromNative(buffer.data());
    return IsPrivateFolder(fresh) ? fresh : wxString();
}

wxString CWorkFolder::GetUserRoot()
{
    std::lock_guard<std::mutex> lock(g_rootMutex);
    return UserRootLocked();
}

wxString CWorkFolder::GetRoot()
{
    // The lock is held while the folder is made, so two threads asking at once get the same one.
    std::lock_guard<std::mutex> lock(g_rootMutex);
    const wxString userRoot = UserRootLocked();
    // When the user's folder had to be replaced, the cached run folder no longer lies below it and
    // is given up for a new one.
    if (!g_root.empty() && !userRoot.empty() && g_root.StartsWith(userRoot + "/") && IsPrivateFolder(g_root))
        return g_root;

    // A folder of this copy's own, never one another copy uses.
    g_root = userRoot.empty() ? wxString()
                              : MakeFreshFolder(userRoot, wxString::Format("run-%lu", static_cast<unsigned long>(getpid())));
    if (g_root.empty())
        wxLogError(_("Cannot create a private work folder in '%s'."), wxFileName::GetTempDir());
    return g_root;
}

void CWorkFolder::RemoveRoot()
{
    wxString root;
    wxString userRoot;
    {
        // The paths are copied and g_root is cleared under the lock, but the deletion runs outside
        // it, so other threads do not wait for it. A GetRoot call meanwhile makes a new folder.
        std::lock_guard<std::mutex> lock(g_rootMutex);
        root = g_root;
        userRoot = g_userRoot;
        g_root.clear();
    }
    if (!root.empty() && !userRoot.empty())
        RemoveTree(root, userRoot);
}

wxString CWorkFolder::GetPath(const wxString& name)
{
    const wxString root = GetRoot();
    if (root.empty())
        return wxString();
    return SafeJoinPath(root, name);
}

bool CWorkFolder::RemoveTree(const wxString& path, const wxString& root)
{
    if (path.empty() || root.empty() || !path.StartsWith("/"))
        return false;

    // The path must lie below root as written, or below root's real path.
    std::vector<std::string> parts = ComponentsBelow(path, root);
    // The second attempt serves a root written through a link: if "/tmp/w" leads to "/data/w", the
    // path "/data/w/run" matches only the real root.
    wxString realRoot = RealPath(root);
    if (parts.empty() && !realRoot.empty())
        parts = ComponentsBelow(path, realRoot);
    if (parts.empty() || realRoot.empty())
        return false;

    FileDescriptor parentFd(open(ToNative(realRoot).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parentFd.IsOpen())
        return false;
    // Walks down to the parent of the last component. For "a", "b", "c" it opens a, then b inside
    // a, and leaves c for RemoveFolderAt. A link on the way makes openat fail.
    for (size_t i = 0; i + 1 < parts.size(); ++i)
    {
        const int next = openat(parentFd.Get(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0)
            return false;
        // The assignment closes the upper folder, which is no longer needed once next has been
        // opened relative to it.
        parentFd = next;
    }

    struct stat st;
    if (fstatat(parentFd.Get(), parts.back().c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode))
        return false;
    return RemoveFolderAt(parentFd.Get(), parts.back());
}
