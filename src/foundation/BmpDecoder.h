#pragma once

#include <wx/image.h>

#include <cstdint>

class wxInputStream;

// Decodes the BMP files browsers show: 1, 4, 8, 16, 24 and 32 bits a pixel,
// uncompressed or with colour masks, rows stored from the bottom or the top,
// information headers of 12, 40, 52, 56, 108 and 124 bytes. Run-length
// coded files and every other kind are refused. The image gets RGB pixels
// and, when the file holds an alpha value that is not 0 somewhere, an alpha
// channel (a 32-bit file whose alpha values are all 0 is shown opaque, as
// browsers show it). A palette index beyond the colour table is black. Every
// pixel and alpha value is one the decoder wrote.
class CBmpDecoder
{
public:
    enum class Result
    {
        Decoded,
        TooLarge, // over the pixel bound or a side bound; no row was read
        Damaged,  // not a BMP this reader decodes, or cut short
    };

    // What the file and information headers say, as the decoder reads them.
    // Offsets count from the file's start.
    struct Layout
    {
        int width = 0;
        int height = 0;
        bool topDown = false;
        unsigned bitsPerPixel = 0;
        // Entries of the colour table (for 16 bits and more, passed over)
        // and the bytes of each: 3 after a 12-byte header, 4 otherwise.
        unsigned colours = 0;
        unsigned entryBytes = 4;
        // Red, green, blue and alpha masks of 16- and 32-bit pixels.
        std::uint32_t masks[4] = {};
        unsigned long long tableStart = 0; // the bytes the headers and masks take
        unsigned long long dataStart = 0;
        unsigned long long stride = 0; // a row, in whole 32-bit words
        unsigned long long dataEnd = 0;
    };

    // Reads the headers from the stream's current position, just after the
    // signature "BM", up to the start of the colour table. False when the
    // bytes are no BMP this reader decodes.
    static bool ReadLayout(wxInputStream& stream, Layout& layout);

    // Reads from the stream's current position (the signature first); the
    // image is left empty unless the result is Decoded.
    static Result Decode(wxInputStream& stream, wxImage& image, long long maxPixels);
    // Refuses what Decode refuses, without making pixels: the headers are
    // read and the file must hold every row.
    static Result Check(wxInputStream& stream, long long maxPixels);
};
