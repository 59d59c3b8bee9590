#pragma once

#include <wx/arrstr.h>
#include <wx/longlong.h>
#include <wx/string.h>

// The files below a folder, walked once: each entry is looked at once and
// each file's size read as it is listed.
class CFolderWalk
{
public:
    // Adds the files below folder to files (each as folder, "/" and its
    // path below it) and their sizes to bytes, in the order of the
    // toolkit's folder walk: each subfolder with everything below it
    // first, then the folder's own files, both as the folder lists them.
    // Hidden entries (a leading dot) are left out; a link is listed as a
    // file, never entered, and counts the size of the plain file it leads
    // to (none for anything else). A subfolder that cannot be opened is
    // passed over. False when folder itself cannot be opened.
    static bool ListFiles(const wxString& folder, wxArrayString& files, wxULongLong& bytes);

    // The entries every walk so far has looked at.
    static unsigned long long EntriesLookedAt();
};
