#include "foundation/SafePath.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <climits>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
bool Exists(const wxString& path)
{
    struct stat st;
    return lstat(path.fn_str(), &st) == 0;
}

// True when path is a symbolic link; target gets its text, or stays empty
// when that cannot be read as a path.
bool ReadLink(const wxString& path, wxString& target)
{
    char buffer[PATH_MAX];
    const ssize_t length = readlink(path.fn_str(), buffer, sizeof(buffer));
    if (length < 0)
        return false;
    target.clear();
    if (static_cast<size_t>(length) < sizeof(buffer))
        target = wxString(buffer, *wxConvFileName, static_cast<size_t>(length));
    return true;
}

wxString ParentOf(const wxString& path)
{
    const size_t slash = path.rfind('/');
    if (slash == wxString::npos || slash == 0)
        return "/";
    return path.Left(slash);
}

// Pushes the components of path onto the stack so that the first one is
// taken next.
void PushComponents(std::vector<wxString>& pending, const wxString& path)
{
    // A single name (a page below its folder) needs no splitting.
    if (path.find('/') == wxString::npos)
    {
        if (!path.empty())
            pending.push_back(path);
        return;
    }
    const wxArrayString parts = wxStringTokenize(path, "/", wxTOKEN_STRTOK);
    for (size_t i = parts.size(); i > 0; --i)
        pending.push_back(parts[i - 1]);
}

// Where a walk through a path has got to.
struct PathWalk
{
    wxString Current = "/";
    bool Existing = true; // everything walked so far exists
    int Links = 0;
    bool Failed = false; // a link could not be read or the links go round
};

// The absolute path the operating system would reach, walking one component
// at a time from where walk is: every link is followed, also one whose
// target is missing, so that a dangling link counts where it points; the
// missing rest is taken as written. Fails when a link cannot be read or the
// links go round in circles.
void WalkPath(PathWalk& walk, const wxString& path)
{
    // As many links as the system follows before it gives up.
    constexpr int MaxLinks = 40;

    std::vector<wxString> pending;
    PushComponents(pending, path);
    while (!pending.empty() && !walk.Failed)
    {
        const wxString part = pending.back();
        pending.pop_back();
        if (part == wxS("."))
            continue;
        if (part == wxS(".."))
        {
            walk.Current = ParentOf(walk.Current);
            continue;
        }
        const wxString next = (walk.Current == wxS("/") ? walk.Current : walk.Current + wxS("/")) + part;
        // One look at the entry; its text is read only when it is a link.
        struct stat st;
        if (walk.Existing && lstat(next.fn_str(), &st) != 0)
            walk.Existing = false;
        else if (walk.Existing && S_ISLNK(st.st_mode))
        {
            wxString target;
            // A link that cannot be read leads nowhere known.
            if (!ReadLink(next, target) || target.empty() || ++walk.Links > MaxLinks)
            {
                walk.Failed = true;
                break;
            }
            if (target.StartsWith(wxS("/")))
                walk.Current = wxS("/");
            PushComponents(pending, target);
            continue;
        }
        walk.Current = next;
    }
}

wxString Absolute(const wxString& path)
{
    return path.StartsWith(wxS("/")) ? path : wxFileName::GetCwd() + wxS("/") + path;
}

// While a run is open on this thread: the walks through its roots, so that
// checks below the same root walk it once.
struct RootCache
{
    int Depth = 0;
    std::vector<std::pair<wxString, PathWalk>> Walks;
};
thread_local RootCache t_roots;

// The walk through root, an absolute path.
PathWalk WalkRoot(const wxString& root)
{
    if (t_roots.Depth > 0)
        for (const auto& known : t_roots.Walks)
            if (known.first == root)
                return known.second;
    PathWalk walk;
    WalkPath(walk, root);
    if (t_roots.Depth > 0)
        t_roots.Walks.emplace_back(root, walk);
    return walk;
}
} // namespace

bool IsSafePathComponent(const wxString& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (wxString::const_iterator it = name.begin(); it != name.end(); ++it)
    {
        const wxUniChar c = *it;
        if (c == '/' || c == '\\' || c.GetValue() < 32 || c.GetValue() == 127)
            return false;
        if (c.GetValue() >= 0x80 && c.GetValue() < 0xA0) // C1 controls
            return false;
    }
    return true;
}

void BeginPathCheckRun()
{
    ++t_roots.Depth;
}

void EndPathCheckRun()
{
    if (t_roots.Depth > 0 && --t_roots.Depth == 0)
        t_roots.Walks.clear();
}

bool IsPathInsideRoot(const wxString& path, const wxString& root)
{
    if (path.empty() || root.empty())
        return false;
    const wxString absoluteRoot = Absolute(root);
    const wxString absolutePath = Absolute(path);
    const PathWalk rootWalk = WalkRoot(absoluteRoot);
    // A path written below the root continues the root's walk: the same
    // steps the whole walk would take.
    PathWalk pathWalk;
    const wxString rootText = absoluteRoot.EndsWith(wxS("/")) ? absoluteRoot : absoluteRoot + wxS("/");
    if (absolutePath.StartsWith(rootText))
    {
        pathWalk = rootWalk;
        WalkPath(pathWalk, absolutePath.Mid(rootText.length()));
    }
    else
        WalkPath(pathWalk, absolutePath);
    // A root whose links cannot be followed holds nothing.
    if (rootWalk.Failed || pathWalk.Failed)
        return false;
    const wxString& resolvedRoot = rootWalk.Current;
    const wxString& resolvedPath = pathWalk.Current;
    const wxString prefix = resolvedRoot == wxS("/") ? resolvedRoot : resolvedRoot + wxS("/");
    return resolvedPath.length() > prefix.length() && resolvedPath.StartsWith(prefix);
}

wxString SafeJoinPath(const wxString& root, const wxString& name)
{
    if (!IsSafePathComponent(name) || root.empty())
        return wxString();
    const wxString joined = (root.EndsWith("/") ? root : root + "/") + name;
    return IsPathInsideRoot(joined, root) ? joined : wxString();
}

wxString SafeJoinRelativePath(const wxString& root, const wxString& relativePath)
{
    if (root.empty() || relativePath.empty())
        return wxString();
    wxString joined = root.EndsWith("/") ? root.Left(root.length() - 1) : root;
    // Split keeping empty pieces, so "a//b", "/a" and "a/" are refused.
    wxStringTokenizer parts(relativePath, "/", wxTOKEN_RET_EMPTY_ALL);
    while (parts.HasMoreTokens())
    {
        const wxString part = parts.GetNextToken();
        if (!IsSafePathComponent(part))
            return wxString();
        joined += "/" + part;
    }
    return IsPathInsideRoot(joined, root) ? joined : wxString();
}

wxString SafeResourcePath(const wxString& folder, const wxString& name)
{
    const wxString joined = SafeJoinPath(folder, name);
    if (joined.empty() || !Exists(joined))
        return wxString();
    return joined;
}

wxString NumberedFileName(const wxString& name, int number)
{
    const wxFileName file(name);
    wxString stem = file.GetName();
    const wxString tail = wxString::Format("_%d", number) + (file.HasExt() ? "." + file.GetExt() : wxString());
    while (stem.length() > 1 && (stem + tail).fn_str().length() > NAME_MAX)
        stem.RemoveLast();
    return stem + tail;
}
