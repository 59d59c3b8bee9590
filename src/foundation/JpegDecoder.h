#pragma once

#include <wx/image.h>

class wxInputStream;

// Decodes a JPEG file with libjpeg-turbo under limits of its own: the pixels
// at most the bound given, at most MaxScans scans (a progressive file may
// repeat its scans without end; the library's own tools stop at the same
// count) decoding each coefficient at most MaxCoefficientScans times, the
// decoder's working memory and the pixels made within MaxDecodeBytes, and
// the picture refused when the file ends before its image data does (a file
// lacking only its end marker holds every row and is decoded). The image
// gets RGB pixels, each one the decoder wrote.
class CJpegDecoder
{
public:
    enum class Result
    {
        Decoded,
        TooLarge, // over the pixel or memory bound
        Damaged,  // not a JPEG, cut short, too many scans, or broken data
    };

    static constexpr int MaxScans = 100;
    // The scans may decode each coefficient at most this many times: once,
    // then once for each bit a refinement scan adds (at most 13).
    static constexpr unsigned long long MaxCoefficientScans = 14;
    // A progressive picture keeps all of its coefficients (two bytes a
    // sample), at most four full-size planes: what a check may take.
    static constexpr long MaxWorkingBytesPerPixel = 8;

    // Reads from the stream's current position; the image is left empty
    // unless the result is Decoded. A reduction of 2, 4 or 8 makes the
    // picture that many times smaller inside the decoder (sides rounded up):
    // every scan is still read to its end, so a damaged file is refused as
    // in a full decode, for a fraction of the work. The pixel bound is the
    // full picture's.
    static Result Decode(wxInputStream& stream, wxImage& image, long long maxPixels, int reduction = 1);

    // The pictures decoded so far in this process.
    static unsigned long long Decodes();
};
