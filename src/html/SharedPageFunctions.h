#pragma once

#include <wx/string.h>

class CHtmlGenerator;

// The small JavaScript library that event handlers, jump menus, popup links,
// sound objects and stored form fields of generated pages call: inline in the
// page head, or in the shared file "zlv1.js" when the generator's external
// JavaScript setting is on.
class CSharedPageFunctions
{
public:
    // The name of the shared file.
    static const wxString FileName;

    // The functions the page needs, in their fixed order, each ending with an
    // empty line; every function when external JavaScript is on.
    static wxString GetFunctions(const CHtmlGenerator& generator);

    // Whether the page needs any of the functions.
    static bool IsNeeded(const CHtmlGenerator& generator);

    // What the page head gets: nothing when no function is needed; with
    // external JavaScript the script include (scriptFolder is the publish
    // subfolder of ".js" files, empty for none) and fileText receives the
    // text of "zlv1.js" to save; otherwise the functions inline in a script
    // element and fileText is cleared.
    static wxString GetPageText(const CHtmlGenerator& generator, const wxString& scriptFolder,
                                wxString& fileText);
};
