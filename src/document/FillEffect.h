#pragma once

#include <wx/colour.h>
#include <wx/string.h>

class CZelvanDoc;
class wxGraphicsContext;

// A fill the objects' drawing asks to have painted, with the values
// DrawFillEffect takes. The shape kind paints fills: it fills in Painter
// when the program starts; unset, no fill is painted.
struct CFillEffect
{
    CZelvanDoc* Document = nullptr;
    int Width = 0;
    int Height = 0;
    int FillType = 0;
    wxColour Colour;
    wxColour GradientColour;
    int GradientStyle = 0;
    int PatternStyle = 0;
    wxString GradientName;
    int BorderWidth = 0;
    wxColour BorderColour;
    int BorderStyle = 0;
    int BorderRadius = 0;
    wxString ImageFile;
    int HorizontalAlignment = 0;
    int VerticalAlignment = 0;
    int Repeat = 0;

    // Paints the fill into a context of Width by Height pixels.
    static void (*Painter)(wxGraphicsContext* context, const CFillEffect& fill);
};
