#pragma once

#include <wx/string.h>

#include "foundation/GradientColor.h"

// The application's settings the dialogs read. The application fills them
// in; unset, fonts keep their size, the shipped data is looked for beside the
// executable, only the web-safe fonts are offered and there are no presets.
class CWindowsSettings
{
public:
    // A point size meant for 96 dots per inch, scaled to the screen.
    static int (*ScaleFont)(int size);
    // The folder of the data the program ships.
    static wxString (*ResourcesFolder)();
    // The running program's user data folder; empty without one.
    static wxString (*UserDataFolder)();
    // Offer only the web-safe font families.
    static bool (*WebSafeFonts)();
    // The program's gradient presets, which the style manager edits; null
    // when there are none to edit.
    static CArrayGradientColor* (*GradientPresets)();
    // The server the extension manager downloads from; empty for its own.
    static wxString (*ExtensionServer)();
    // The folder of the installed extensions.
    static wxString (*ExtensionsFolder)();
};
