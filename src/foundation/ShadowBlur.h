#pragma once

#include <cstdint>

class wxImage;
class wxColour;

// Soft shadows: an alpha mask in 8.8 fixed point (alpha × 256, so an opaque
// pixel is 65280) is blurred with running box filters and painted back into
// an image in the shadow colour. The mask holds width × height values, row by
// row from the top; callers allocate and free it.

// Fills the mask from the image's alpha: Round(alpha × 256 × intensity), with
// halves rounded away from zero. An image without an alpha channel counts as
// opaque. Negative results give 0; results saturate at the largest int.
void AlphaShr16Intensity(wxImage& image, std::uint32_t* buffer, double intensity);

// Blurs the mask in place: four running box filters of width size along the
// rows, then four along the columns. Sizes below 2 do nothing; 2 counts as 3.
void BlurRecursive(std::uint32_t* buffer, int width, int height, int size);

// One running box filter over count values taken as one sequence: output j is
// the sum of the inputs j + lead - size + 1 to j + lead that lie inside the
// sequence, divided by size (rounded down). Writes nothing when count < size,
// or when lead is not in 0 to size - 1.
void RecursiveFilterHor(const std::uint32_t* source, std::uint32_t* destination,
                        int count, int lead, int size);

// destination[c × height + r] = source[r × width + c].
void TransposeBits(const std::uint32_t* source, std::uint32_t* destination,
                   int width, int height);

// Sizes of pictures painted for objects come from project files; pictures
// beyond these bounds are not made. A side is at most what the toolkit's
// drawing surfaces take (32767 pixels); a larger bitmap has no surface to
// paint on.
constexpr int MaxPaintSide = 0x7fff;
constexpr long long MaxPaintPixels = 32LL * 1024 * 1024;

// True when a picture of the size is positive and within the bounds above.
bool IsPaintableSize(int width, int height);

// A fully transparent image of the size, for a shadow's shape to be painted
// into; an invalid image when the size is not paintable.
wxImage TransparentImage(int width, int height);

// The soft shadow of the shape painted into mask, of the mask's size: every
// pixel with any alpha gets the strength Round(opacity / 50 × 65280) (never
// below 0), the rest 0 (a mask without alpha counts as painted); the mask is blurred by blur with BlurRecursive and
// painted in the colour with AlphaShl16Color. An invalid mask gives an
// invalid image.
wxImage BlurredShadow(const wxImage& mask, int opacity, int blur, const wxColour& colour);

// Sets every pixel to the colour with the mask's alpha (value >> 8, 255 for
// values above 65279). Gives the image an alpha channel when it has none.
void AlphaShl16Color(wxImage& image, const std::uint32_t* buffer, const wxColour& colour);
