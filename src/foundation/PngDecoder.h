#pragma once

#include <wx/image.h>

class wxInputStream;

// Decodes a PNG file with libpng under limits of its own: each side at most
// MaxPaintSide, the pixels at most the bound given, every chunk that is kept
// in memory at most MaxChunkBytes, at most MaxCachedChunks ancillary chunks,
// a wrong checksum in any chunk refused, and the picture refused when the
// file ends before its last row. The image gets RGB pixels and, when the
// file has transparency, an alpha channel; every pixel is one the decoder
// wrote.
class CPngDecoder
{
public:
    enum class Result
    {
        Decoded,
        TooLarge, // over the pixel bound; no row was decoded
        Damaged,  // not a PNG, cut short, or its data is broken
    };

    static constexpr unsigned MaxChunkBytes = 8u << 20;
    static constexpr unsigned MaxCachedChunks = 128;

    // Reads from the stream's current position; the image is left empty
    // unless the result is Decoded.
    static Result Decode(wxInputStream& stream, wxImage& image, long long maxPixels);
    // Reads the picture as Decode does, under the same limits and refusing
    // the same files, without making its pixels: the rows are read as they
    // are stored into one row and let go. Decoded means the picture is sound.
    static Result Check(wxInputStream& stream, long long maxPixels);
};
