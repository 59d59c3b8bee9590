#pragma once

#include <wx/image.h>
#include <wx/string.h>

#include <vector>

// Writes plain 8-bit RGB and RGBA pictures as PNG, byte for byte as the
// toolkit's PNG handler writes them at CompressionLevel (the same library,
// chunks, zlib settings and per-row filters), only quicker: the rows go to the library already
// interleaved, and each row's filter is chosen here, by the library's own
// rule (the least sum of the filtered bytes taken as signed), in one pass
// over the row instead of five. Pictures it does not take (a palette, a
// mask, saving options) go through the toolkit's handler.
class CPngEncoder
{
public:
    // Deflate's effort: its quick matching, about a seventh more bytes than
    // its default effort for a little over half the time.
    static constexpr int CompressionLevel = 2;

    // True when the picture is one this encoder writes itself.
    static bool Handles(const wxImage& image);
    // The picture's PNG bytes; false when it cannot be encoded.
    static bool Encode(const wxImage& image, std::vector<unsigned char>& bytes);
    // Encodes the picture and writes the file whole (CAtomicFileWriter);
    // false when it cannot be encoded or written, the file then as it was.
    static bool WriteFile(const wxString& path, const wxImage& image);

    // The filter (0 none, 1 sub, 2 up, 3 average, 4 Paeth) the library picks
    // for a row of count bytes, bpp bytes a pixel, under the previous row
    // (all zero above the first).
    static int ChooseFilter(const unsigned char* row, const unsigned char* previous, size_t count, int bpp);
};
