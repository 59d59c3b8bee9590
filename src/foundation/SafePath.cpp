#include "foundation/SafePath.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace
{
bool Exists(const wxString& path)
{
    struct stat st;
    return lstat(path.fn_str(), &st) == 0;
}

wxString RealPath(const wxString& path)
{
    char resolved[PATH_MAX];
    if (!realpath(path.fn_str(), resolved))
        return wxString();
    return wxString(resolved, *wxConvFileName);
}

wxString ParentOf(const wxString& path)
{
    const size_t slash = path.rfind('/');
    if (slash == wxString::npos || slash == 0)
        return "/";
    return path.Left(slash);
}

// The absolute path the operating system would reach, walking one component
// at a time: existing parts have their links resolved, the missing rest is
// taken as written.
wxString ResolvePath(const wxString& path)
{
    wxString absolute = path;
    if (!absolute.StartsWith("/"))
        absolute = wxFileName::GetCwd() + "/" + absolute;

    wxString current = "/";
    bool existing = true;
    wxStringTokenizer parts(absolute, "/", wxTOKEN_STRTOK);
    while (parts.HasMoreTokens())
    {
        const wxString part = parts.GetNextToken();
        if (part == ".")
            continue;
        if (part == "..")
        {
            current = ParentOf(current);
            continue;
        }
        const wxString next = (current == "/" ? current : current + "/") + part;
        if (existing && Exists(next))
        {
            const wxString real = RealPath(next);
            // A dangling link: nowhere to follow, take it as written.
            current = real.empty() ? next : real;
        }
        else
        {
            existing = false;
            current = next;
        }
    }
    return current;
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

bool IsPathInsideRoot(const wxString& path, const wxString& root)
{
    if (path.empty() || root.empty())
        return false;
    const wxString resolvedRoot = ResolvePath(root);
    const wxString resolvedPath = ResolvePath(path);
    const wxString prefix = resolvedRoot == "/" ? resolvedRoot : resolvedRoot + "/";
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
