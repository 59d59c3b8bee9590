#pragma once

#include <wx/string.h>

// The program's settings the site model reads. The application fills them in
// when it starts; unset, the settings are off and the folders unknown (empty).
class CDocumentSettings
{
public:
    // The user's own data folder (templates, unpacked pictures).
    static wxString (*UserDataFolder)();
    // Pages may ask for the PNG fix.
    static bool (*IncludePngFix)();
    // Object ids carry their page's name.
    static bool (*IncludePageNameInID)();
};
