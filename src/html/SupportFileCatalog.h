#pragma once

#include <cstddef>
#include <wx/string.h>

// The support files that published pages load and that the program carries
// inside itself: its own scripts, style sheet and images (resources/scripts)
// and the third-party libraries installed from the npm registry when the
// program is built. The bytes are built into the program; the page
// generation writes them out under their names.
class CSupportFileCatalog
{
public:
    enum class Origin
    {
        Resource,   // written for this program (resources/scripts)
        Npm         // a third-party library from the npm registry, minified
    };

    struct StoredFile
    {
        const char* name;
        const unsigned char* data;
        unsigned long size;
        Origin origin;
    };

    // Every stored support file, with its bytes and where they come from.
    // The array lives as long as the program.
    static const StoredFile* GetStoredFiles(size_t& count);

    // The stored file of that exact name (case-sensitive), or null when the
    // program stores no such file.
    static const StoredFile* Find(const wxString& name);
};
