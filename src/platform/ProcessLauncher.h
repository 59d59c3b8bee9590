#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>

// Starts other programs (a preview browser, the desktop's default
// application) from an argument list; no shell ever sees the text.
// Starting is done on the user interface thread.
class CProcessLauncher
{
public:
    // The "file://" URL of a local absolute path; every path segment is
    // percent-encoded, so blanks, "#", "?" and non-ASCII names survive.
    static wxString FileUrlFromPath(const wxString& path);

    // The arguments for a browser command text as the user entered it (the
    // program, possibly quoted, and its options), followed by the address.
    // Empty when the command holds no program.
    static wxArrayString BuildBrowserArguments(const wxString& command, const wxString& url);

    // The arguments that open an address with the desktop's default
    // application ("xdg-open" and the address).
    static wxArrayString BuildDefaultApplicationArguments(const wxString& url);

    // Starts the program arguments[0] with the rest as its arguments and
    // does not wait. Returns the process id, 0 when it could not be started.
    static long Start(const wxArrayString& arguments);

    // Why the last Start on this thread started nothing; empty after a
    // start that succeeded.
    static wxString GetLastFailure();

    // Opens a file or address with the desktop's default application. When
    // nothing could be started, returns false with the reason in
    // GetLastFailure. When the opener starts but soon ends with a failure
    // (no application for this kind of file, the file is gone), failed is
    // called later on the user interface thread with the reason.
    static bool OpenWithDefaultApplication(const wxString& target,
                                           std::function<void(const wxString& reason)> failed);

    // The reason the default-application opener ("xdg-open") gives through
    // its exit status; empty for 0.
    static wxString DefaultApplicationFailure(int status);

    // Tests: every start is handed to the hook instead of the system; the
    // hook returns what Start returns. An empty hook restores the system.
    using StartHook = std::function<long(const wxArrayString& arguments)>;
    static void SetStartHookForTesting(StartHook hook);

    // Opens the address in the desktop's default browser.
    static bool OpenInDefaultBrowser(const wxString& url);
    // The same, reporting like OpenWithDefaultApplication.
    static bool OpenInDefaultBrowser(const wxString& url, std::function<void(const wxString& reason)> failed);
    // Opens the address with the given browser command.
    static bool OpenInBrowser(const wxString& command, const wxString& url);
    // The same, reporting like OpenWithDefaultApplication: a browser that
    // soon ends with a failure calls failed with the reason.
    static bool OpenInBrowser(const wxString& command, const wxString& url,
                              std::function<void(const wxString& reason)> failed);

    // The web browsers installed on this machine that are found in PATH,
    // the system's preferred one first.
    static wxArrayString FindInstalledBrowsers();
    // Opens the address with the first installed browser that starts; when
    // none does, returns false with the reason in GetLastFailure.
    static bool OpenInInstalledBrowser(const wxString& url);
    // The same, watching each browser started: one that soon ends with a
    // failure hands the address to the next installed one, and failed is
    // called later on the user interface thread, with the reason, when no
    // browser is left.
    static bool OpenInInstalledBrowser(const wxString& url, std::function<void(const wxString& reason)> failed);
};
