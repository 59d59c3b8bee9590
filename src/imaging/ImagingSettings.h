#pragma once

#include <wx/string.h>

// The settings the picture engine reads. The application fills them in when
// it starts; unset, there is no shipped data and font sizes stay as given.
class CImagingSettings
{
public:
    // The folder of the data the program ships (stencils, frame gallery,
    // script library).
    static wxString (*ResourcesFolder)();
    // A font size in points, scaled for the screen's resolution.
    static int (*ScaleFont)(int size);
};
