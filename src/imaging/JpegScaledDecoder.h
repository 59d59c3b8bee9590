#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <functional>

// Decodes a JPEG file already reduced by 2, 4 or 8 inside the decoder, for
// pictures that are only wanted much smaller than they are (thumbnails): the
// full picture is never made. The pixels are the file's as stored (no
// orientation tag is applied), as the toolkit's own decoder gives them.
class CJpegScaledDecoder
{
public:
    enum class Result
    {
        Decoded,   // image holds the reduced picture
        NotReduced, // no reduction fits (or the file is no JPEG this decoder takes): decode it in full
        TooLarge,  // the picture is over the pixel bound; nothing was decoded
        Failed,    // the file could not be read or is damaged past its header
    };

    // The reduction (1, 2, 4 or 8) whose picture is the smallest one still at
    // least atLeast on both sides; 1 when none is.
    static int Reduction(const wxSize& picture, const wxSize& atLeast);

    // Reads the file's header; atLeast gets the picture's full size and
    // answers the size the reduced picture must at least have. Decodes at
    // Reduction of the two when it is above 1. original gets the full size
    // whenever the header was read.
    static Result Decode(const wxString& path, const std::function<wxSize(const wxSize&)>& atLeast,
                         wxImage& image, wxSize& original);
};
