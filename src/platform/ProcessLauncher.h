#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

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

    // Opens the address in the desktop's default browser.
    static bool OpenInDefaultBrowser(const wxString& url);
    // Opens the address with the given browser command.
    static bool OpenInBrowser(const wxString& command, const wxString& url);
};
