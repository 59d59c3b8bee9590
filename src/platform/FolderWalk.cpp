/*
 * Lists the files below a folder and adds up their sizes, going down through open descriptors
 * instead of full paths. ListFiles opens the top folder and settles the prefix; FolderWalkList
 * then calls itself for each subfolder, adding to the same array and total. Every level keeps its
 * folder open until those below are done, so the descriptors in use grow with depth.
 */
#include "platform/FolderWalk.h"

#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
unsigned long long g_folderWalkEntriesLooked = 0;

// The size of the plain file a name in the open folder leads to, as a copy
// reads it; 0 for anything else.
wxULongLong FolderWalkFileBytes(int folder, const char* name)
{
    struct stat st;
    // Flag 0 follows links, so a link counts its target's size.
    if (fstatat(folder, name, &st, 0) != 0 || !S_ISREG(st.st_mode))
        return 0;
    return static_cast<wxULongLong_t>(st.st_size);
}

// The walk below the open folder fd, reached as prefix (ending in "/").
// Takes fd over.
void FolderWalkList(int fd, const wxString& prefix, wxArrayString& files, wxULongLong& bytes)
{
    DIR* dir = fdopendir(fd);
    if (!dir)
    {
        close(fd);
        return;
    }
    // Gathered first, as readdir mixes both kinds and subfolders must come before files.
    std::vector<std::string> folders, own;
    while (const dirent* entry = readdir(dir))
    {
        if (entry->d_name[0] == '.')
            continue;
        ++g_folderWalkEntriesLooked;
        bool folder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN)
        {
            struct stat st;
            // Some file systems give no type; the link itself is examined, so one to a folder
            // stays a file.
            folder = fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        }
        (folder ? folders : own).emplace_back(entry->d_name);
    }
    for (const std::string& name : folders)
    {
        // O_NOFOLLOW also refuses a folder replaced by a link since it was read.
        const int below = openat(dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (below >= 0)
            FolderWalkList(below, prefix + wxString(name.c_str(), *wxConvFileName) + "/", files, bytes);
    }
    for (const std::string& name : own)
    {
        files.Add(prefix + wxString(name.c_str(), *wxConvFileName));
        bytes += FolderWalkFileBytes(dirfd(dir), name.c_str());
    }
    closedir(dir);
}
} // namespace

bool CFolderWalk::ListFiles(const wxString& folder, wxArrayString& files, wxULongLong& bytes)
{
    if (folder.empty())
        return false;
    const int fd = open(folder.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    wxString prefix = folder;
    // "/a//" becomes "/a"; a lone "/" stays.
    while (prefix.length() > 1 && prefix.EndsWith("/"))
        prefix.RemoveLast();
    FolderWalkList(fd, prefix == "/" ? prefix : prefix + "/", files, bytes);
    return true;
}

unsigned long long CFolderWalk::EntriesLookedAt()
{
    return g_folderWalkEntriesLooked;
}
