#pragma once

#include <wx/image.h>

#include <cstdint>

class wxInputStream;

// Decodes the BMP files browsers show: 1, 4, 8, 16, 24 and 32 bits a pixel,
// uncompressed, with colour masks, or run-length coded (8 and 4 bits a
// pixel, and 24 bits after an OS/2 2.x header), rows stored from the bottom
// or the top, information headers of 12, 40, 52, 56, 108 and 124 bytes and
// the OS/2 2.x headers of 16 to 64. The rows start where the file header
// says, whatever the headers and the colour table take. A palette index
// beyond the colour table is black, and so is a pixel a run-length coded
// file leaves out (passed over by a delta, the end of a line or of the
// picture). The image gets RGB pixels and, when the file has an alpha mask
// (a colour mask of alpha, or the alpha field of a header of 108 bytes or
// more for 32 bits a pixel), an alpha channel taken as it is, values of 0
// included; without one, a 32-bit file's fourth byte is passed over. Every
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

    enum class Coding
    {
        Rows, // rows of pixels as they are
        Runs8,
        Runs4,
        Runs24,
    };

    // What the file and information headers say, as the decoder reads them.
    // Offsets count from the file's start.
    struct Layout
    {
        int width = 0;
        int height = 0;
        bool topDown = false;
        unsigned bitsPerPixel = 0;
        Coding coding = Coding::Rows;
        // Entries of the colour table read (none above 8 bits a pixel) and
        // the bytes of each: 3 after a 12-byte header, 4 otherwise.
        unsigned colours = 0;
        unsigned entryBytes = 4;
        // Red, green, blue and alpha masks of 16- and 32-bit pixels.
        std::uint32_t masks[4] = {};
        unsigned long long tableStart = 0; // the bytes the headers and masks take
        unsigned long long dataStart = 0;  // where the file header says
        unsigned long long stride = 0;     // a row, in whole 32-bit words
        // The end of the rows; for run-length codes the most the codes of
        // the pixels may take.
        unsigned long long dataEnd = 0;
    };

    // The bytes of run-length codes read for a picture of the size at most:
    // four bytes a pixel and a line and room for the longest code, more
    // than any coder writes.
    static unsigned long long MaxRunBytes(int width, int height);

    // Reads the headers from the stream's current position, just after the
    // signature "BM", up to the start of the colour table. False when the
    // bytes are no BMP this reader decodes.
    static bool ReadLayout(wxInputStream& stream, Layout& layout);

    // Reads from the stream's current position (the signature first); the
    // image is left empty unless the result is Decoded. The stream must
    // seek when the rows start before the end of the colour table.
    static Result Decode(wxInputStream& stream, wxImage& image, long long maxPixels);
    // Refuses what Decode refuses, without making pixels: the headers and
    // the colour table are read, and the file must hold every row (the
    // run-length codes are followed to their end).
    static Result Check(wxInputStream& stream, long long maxPixels);
};
