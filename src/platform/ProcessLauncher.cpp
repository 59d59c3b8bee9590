#include "platform/ProcessLauncher.h"

#include "foundation/UrlFunctions.h"

#include <wx/cmdline.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <vector>

#include <unistd.h>

namespace
{
// The full path of the program to run, or empty when there is none.
wxString FindProgram(const wxString& program)
{
    if (program.Contains("/"))
        return access(program.fn_str(), X_OK) == 0 ? program : wxString();
    wxString path;
    wxString found;
    if (wxGetEnv("PATH", &path) && wxFindFileInPath(&found, path, program) && access(found.fn_str(), X_OK) == 0)
        return found;
    return wxString();
}
} // namespace

wxString CProcessLauncher::FileUrlFromPath(const wxString& path)
{
    wxFileName name(path);
    name.MakeAbsolute();
    const wxString absolute = name.GetFullPath();

    wxString url = "file://";
    wxStringTokenizer parts(absolute, "/", wxTOKEN_RET_EMPTY_ALL);
    bool first = true;
    while (parts.HasMoreTokens())
    {
        const wxString part = parts.GetNextToken();
        if (!first)
            url += "/";
        url += URLEncode(part);
        first = false;
    }
    return url;
}

wxArrayString CProcessLauncher::BuildBrowserArguments(const wxString& command, const wxString& url)
{
    wxArrayString arguments = wxCmdLineParser::ConvertStringToArgs(command, wxCMD_LINE_SPLIT_UNIX);
    if (arguments.empty() || arguments[0].empty())
        return wxArrayString();
    arguments.push_back(url);
    return arguments;
}

wxArrayString CProcessLauncher::BuildDefaultApplicationArguments(const wxString& url)
{
    wxArrayString arguments;
    arguments.push_back("xdg-open");
    arguments.push_back(url);
    return arguments;
}

long CProcessLauncher::Start(const wxArrayString& arguments)
{
    if (arguments.empty())
        return 0;
    const wxString program = FindProgram(arguments[0]);
    if (program.empty())
        return 0;

    std::vector<const wchar_t*> argv;
    argv.push_back(program.wc_str());
    for (size_t i = 1; i < arguments.size(); ++i)
        argv.push_back(arguments[i].wc_str());
    argv.push_back(nullptr);
    return wxExecute(argv.data(), wxEXEC_ASYNC);
}

bool CProcessLauncher::OpenInDefaultBrowser(const wxString& url)
{
    if (!FindProgram("xdg-open").empty())
        return Start(BuildDefaultApplicationArguments(url)) != 0;
    return wxLaunchDefaultBrowser(url);
}

bool CProcessLauncher::OpenInBrowser(const wxString& command, const wxString& url)
{
    return Start(BuildBrowserArguments(command, url)) != 0;
}
