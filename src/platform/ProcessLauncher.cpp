#include "platform/ProcessLauncher.h"

#include "foundation/UrlFunctions.h"

#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/process.h>
#include <wx/time.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <cerrno>
#include <cstring>
#include <utility>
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

thread_local wxString t_lastFailure;
CProcessLauncher::StartHook g_startHook;

// An opener ending with a failure status within this time failed to open;
// a later end is the application itself closing, whatever its status.
constexpr long long OpenerFailureWindowMs = 30000;

// Watches a started opener and reports a failure status it ends with soon,
// in the words describe gives for the status.
class OpenerProcess : public wxProcess
{
public:
    explicit OpenerProcess(std::function<void(const wxString&)> failed,
                           std::function<wxString(int status)> describe = &CProcessLauncher::DefaultApplicationFailure)
        : m_failed(std::move(failed)), m_describe(std::move(describe)), m_started(wxGetLocalTimeMillis())
    {
    }

    void OnTerminate(int /*pid*/, int status) override
    {
        const bool soon = (wxGetLocalTimeMillis() - m_started).GetValue() < OpenerFailureWindowMs;
        std::function<void(const wxString&)> failed = std::move(m_failed);
        std::function<wxString(int)> describe = std::move(m_describe);
        delete this;
        if (!soon || status == 0 || !failed)
            return;
        // Told from the event loop, not from inside the toolkit's handling
        // of ended children: a program that failed starts (the next
        // browser) and that ends at once must still be seen to end.
        const wxString reason = describe(status);
        if (wxTheApp)
            wxTheApp->CallAfter([failed, reason] { failed(reason); });
        else
            failed(reason);
    }

private:
    std::function<void(const wxString&)> m_failed;
    std::function<wxString(int)> m_describe;
    wxLongLong m_started;
};

// Starts the argument list, watched by process when it is not null (wxExecute
// owns it from then on only when a process was started). Returns the process
// id, or 0 with t_lastFailure set.
long StartProgram(const wxArrayString& arguments, wxProcess* process)
{
    t_lastFailure.clear();
    if (arguments.empty() || arguments[0].empty())
    {
        t_lastFailure = _("No program to start was given.");
        return 0;
    }
    if (g_startHook)
    {
        const long pid = g_startHook(arguments);
        if (pid == 0)
            t_lastFailure = wxString::Format(_("The program \"%s\" could not be started."), arguments[0]);
        return pid;
    }
    const wxString program = FindProgram(arguments[0]);
    if (program.empty())
    {
        t_lastFailure = wxString::Format(_("The program \"%s\" was not found."), arguments[0]);
        return 0;
    }

    std::vector<const wchar_t*> argv;
    argv.push_back(program.wc_str());
    for (size_t i = 1; i < arguments.size(); ++i)
        argv.push_back(arguments[i].wc_str());
    argv.push_back(nullptr);
    errno = 0;
    long pid = 0;
    {
        // The reason is handed to the caller instead of the toolkit's log.
        wxLogNull quiet;
        pid = wxExecute(argv.data(), wxEXEC_ASYNC, process);
    }
    if (pid == 0)
    {
        const int error = errno;
        t_lastFailure = error != 0 ? wxString::Format(_("The program \"%s\" could not be started: %s"), program,
                                                      wxString(strerror(error)))
                                   : wxString::Format(_("The program \"%s\" could not be started."), program);
    }
    return pid;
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
    return StartProgram(arguments, nullptr);
}

wxString CProcessLauncher::GetLastFailure()
{
    return t_lastFailure;
}

void CProcessLauncher::SetStartHookForTesting(StartHook hook)
{
    g_startHook = std::move(hook);
}

wxString CProcessLauncher::DefaultApplicationFailure(int status)
{
    // The exit statuses xdg-open documents.
    switch (status)
    {
    case 0:
        return wxString();
    case 2:
        return _("The file does not exist.");
    case 3:
        return _("No application is set up to open this kind of file.");
    case 4:
        return _("The application could not open the file.");
    default:
        return wxString::Format(_("The desktop's opener ended with status %d."), status);
    }
}

bool CProcessLauncher::OpenWithDefaultApplication(const wxString& target,
                                                  std::function<void(const wxString& reason)> failed)
{
    auto* process = new OpenerProcess(std::move(failed));
    const long pid = StartProgram(BuildDefaultApplicationArguments(target), process);
    // A process was started only with a process id; a hook starts none.
    if (pid == 0 || g_startHook)
        delete process;
    return pid != 0;
}

bool CProcessLauncher::OpenInDefaultBrowser(const wxString& url)
{
    return OpenInDefaultBrowser(url, nullptr);
}

bool CProcessLauncher::OpenInDefaultBrowser(const wxString& url, std::function<void(const wxString& reason)> failed)
{
    if (g_startHook || !FindProgram("xdg-open").empty())
        return OpenWithDefaultApplication(url, std::move(failed));
    t_lastFailure.clear();
    if (wxLaunchDefaultBrowser(url))
        return true;
    t_lastFailure = _("No web browser is set up on this desktop.");
    return false;
}

bool CProcessLauncher::OpenInBrowser(const wxString& command, const wxString& url)
{
    return OpenInBrowser(command, url, nullptr);
}

namespace
{
// Watches a browser that was started: one that soon ends with a failure
// calls failed with the browser's name and status.
OpenerProcess* WatchBrowser(const wxString& browser, std::function<void(const wxString&)> failed)
{
    if (!failed)
        return nullptr;
    return new OpenerProcess(std::move(failed), [browser](int status) {
        return wxString::Format(_("The web browser \"%s\" ended with status %d."), browser, status);
    });
}
} // namespace

bool CProcessLauncher::OpenInBrowser(const wxString& command, const wxString& url,
                                     std::function<void(const wxString& reason)> failed)
{
    const wxArrayString arguments = BuildBrowserArguments(command, url);
    OpenerProcess* process = arguments.empty() ? nullptr : WatchBrowser(arguments[0], std::move(failed));
    const long pid = StartProgram(arguments, process);
    // A process was started only with a process id; a hook starts none.
    if (pid == 0 || g_startHook)
        delete process;
    return pid != 0;
}

wxArrayString CProcessLauncher::FindInstalledBrowsers()
{
    // Debian's alternatives first, then browsers by their usual names.
    static const char* const names[] = {"x-www-browser", "sensible-browser", "firefox", "firefox-esr",
                                        "chromium", "chromium-browser", "google-chrome", "google-chrome-stable",
                                        "epiphany-browser", "epiphany", "falkon", "konqueror", "midori"};
    wxArrayString found;
    for (const char* name : names)
    {
        const wxString program = FindProgram(name);
        if (!program.empty() && found.Index(program) == wxNOT_FOUND)
            found.push_back(program);
    }
    return found;
}

namespace
{
// Starts the first of the browsers from index on that starts. With failed
// set, each is watched: one that ends soon with a failure hands the address
// on to the next, and failed hears when the last one has failed too.
bool StartBrowserFrom(const wxArrayString& browsers, size_t index, const wxString& url,
                      const std::function<void(const wxString&)>& failed)
{
    for (; index < browsers.size(); ++index)
    {
        wxArrayString arguments;
        arguments.push_back(browsers[index]);
        arguments.push_back(url);
        OpenerProcess* process = nullptr;
        if (failed)
            process = WatchBrowser(browsers[index], [browsers, index, url, failed](const wxString& reason) {
                if (!StartBrowserFrom(browsers, index + 1, url, failed))
                    failed(index + 1 < browsers.size() ? CProcessLauncher::GetLastFailure() : reason);
            });
        const long pid = StartProgram(arguments, process);
        // A process was started only with a process id; a hook starts none.
        if (pid == 0 || g_startHook)
            delete process;
        if (pid != 0)
            return true;
    }
    return false;
}
} // namespace

bool CProcessLauncher::OpenInInstalledBrowser(const wxString& url)
{
    return OpenInInstalledBrowser(url, nullptr);
}

bool CProcessLauncher::OpenInInstalledBrowser(const wxString& url, std::function<void(const wxString& reason)> failed)
{
    const wxArrayString browsers = FindInstalledBrowsers();
    if (StartBrowserFrom(browsers, 0, url, failed))
        return true;
    if (browsers.empty())
        t_lastFailure = _("No web browser is installed.");
    return false;
}
