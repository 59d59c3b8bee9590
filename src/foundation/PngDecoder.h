#pragma once

#include <wx/image.h>

class wxInputStream;

// Decodes a PNG file with libpng under limits of its own: each side at most
// MaxPaintSide, the pixels at most the bound given, the pixels made within
// MaxDecodeBytes, every chunk the pixels need other than the image data at
// most MaxChunkBytes, a wrong checksum in any of those chunks refused (other
// chunks are passed over unread, as browsers pass over a broken one), and
// the picture refused when the file ends before its last row (a file cut
// after it is whole, as browsers show it). The image data ends with the
// first chunk of another kind. Transparency of a palette picture that has
// more entries than the palette applies to the palette's. Decoding stops
// with the last row: compressed data beyond what the rows need is not
// inflated. The image gets RGB pixels and, when the file has transparency,
// an alpha channel; every pixel is one the decoder wrote.
class CPngDecoder
{
public:
    enum class Result
    {
        Decoded,
        TooLarge, // over the pixel, side or memory bound; no row was decoded
        Damaged,  // not a PNG, cut short, or its data is broken
    };

    static constexpr unsigned MaxChunkBytes = 8u << 20;
    static constexpr unsigned MaxCachedChunks = 128;

    // Reads from the stream's current position; the image is left empty
    // unless the result is Decoded.
    static Result Decode(wxInputStream& stream, wxImage& image, long long maxPixels);
    // Reads the picture as Decode does, under the same limits and refusing
    // the same files, without making its pixels: the rows of every pass are
    // decoded as they are stored and let go. Decoded means the picture is
    // sound.
    static Result Check(wxInputStream& stream, long long maxPixels);
};
