#pragma once

#include <wx/image.h>
#include <wx/string.h>

class wxMemoryOutputStream;

// Writes pictures that the program generates (published pictures, exported
// images): PNG, JPEG (the alpha channel dropped) or GIF, which the toolkit
// writes only from a picture with a palette, so a picture without one is
// reduced first. Files are written whole through CAtomicFileWriter.
class CPictureWriter
{
public:
    // The picture's bytes in the format; false when it cannot be encoded.
    static bool Encode(const wxImage& image, wxBitmapType type, wxMemoryOutputStream& bytes);
    // Encodes the picture and writes the file whole; false when the picture
    // cannot be encoded or the file cannot be written, which then stays as
    // it was.
    static bool WriteFile(const wxString& path, const wxImage& image, wxBitmapType type);
    // Gives the picture a palette for GIF: its colours cut to 255, and the
    // pixels with alpha below 128 on a 256th colour of their own, the mask.
    // False when the colours cannot be reduced.
    static bool ReduceToPalette(wxImage& image);
};
