/*
 * Makes soft shadows from an image's alpha channel. Strengths are held as alpha times 256 in a
 * buffer of one number per pixel, which keeps fractions through the blur. BlurredShadow fills that
 * buffer from a mask, BlurRecursive averages it along rows and then columns, and AlphaShl16Color
 * turns it back into alpha under a single colour. AlphaShr16Intensity is another way to fill such
 * a buffer, and the size check guards the making of empty transparent images.
 */
#include "foundation/ShadowBlur.h"

#include "foundation/Geometry.h"

#include <wx/colour.h>
#include <wx/image.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace
{
// The fixed-point value with halves rounded away from zero; never negative.
std::uint32_t ToFixedPoint(double value)
{
    // Written as a negated comparison so that NaN also gives 0.
    if (!(value > 0.0))
        return 0;
    return static_cast<std::uint32_t>(Round(value));
}
} // namespace

void AlphaShr16Intensity(wxImage& image, std::uint32_t* buffer, double intensity)
{
    if (!image.IsOk() || !buffer)
        return;
    const size_t count = static_cast<size_t>(image.GetWidth()) * image.GetHeight();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    for (size_t i = 0; i < count; ++i)
    {
        // An image without alpha counts as opaque. Alpha 128 at intensity 0.5 gives 128 * 256 *
        // 0.5 = 16384, which AlphaShl16Color turns back into 64.
        const int value = alpha ? alpha[i] : 255;
        buffer[i] = ToFixedPoint((value * 256) * intensity);
    }
}

// A running sum gives the mean of the window from j + lead - size + 1 to j + lead, so the cost
// does not grow with size. Places outside the sequence count as zero, since the divisor stays
// size. With size 3 and lead 1, the values 3, 6, 9 become 3, 6, 5. Source and destination must be
// different buffers, because entries already passed are read again to be subtracted. Arguments out
// of range leave the destination untouched.
void RecursiveFilterHor(const std::uint32_t* source, std::uint32_t* destination,
                        int count, int lead, int size)
{
    if (!source || !destination || size < 1 || lead < 0 || lead >= size || count < size)
        return;

    const std::uint32_t divisor = static_cast<std::uint32_t>(size);
    std::uint32_t sum = 0;
    for (int k = 0; k < lead; ++k)
        sum += source[k];

    int j = 0;
    // Window still reaching before the start: only add.
    for (; j < size - lead; ++j)
    {
        sum += source[j + lead];
        destination[j] = sum / divisor;
    }
    // Full window inside the sequence.
    for (; j < count - lead; ++j)
    {
        sum += source[j + lead];
        sum -= source[j + lead - size];
        destination[j] = sum / divisor;
    }
    // Window reaching past the end: only subtract.
    for (; j < count; ++j)
    {
        sum -= source[j + lead - size];
        destination[j] = sum / divisor;
    }
}

// The result is height wide and width high, and needs a buffer of its own. In a picture 3 wide and
// 2 high, the first value of the second row moves from index 3 to index 1.
void TransposeBits(const std::uint32_t* source, std::uint32_t* destination,
                   int width, int height)
{
    if (!source || !destination || width <= 0 || height <= 0)
        return;
    for (int r = 0; r < height; ++r)
    {
        const std::uint32_t* row = source + static_cast<size_t>(r) * width;
        for (int c = 0; c < width; ++c)
            destination[static_cast<size_t>(c) * height + r] = row[c];
    }
}

void BlurRecursive(std::uint32_t* buffer, int width, int height, int size)
{
    if (size < 2 || !buffer || width <= 0 || height <= 0)
        return;
    if (size == 2)
        size = 3;

    const size_t total = static_cast<size_t>(width) * height;
    // The filter counts in int; a larger buffer is left unblurred.
    if (total > static_cast<size_t>(INT_MAX))
        return;
    const int count = static_cast<int>(total);

    // An even window cannot be centred, so the two leads lean opposite ways and cancel out. Size 4
    // gives leads 2 and 1, windows from j - 1 to j + 2 and from j - 2 to j + 1. Size 5 gives 2 and
    // 2. If size exceeds count, the filters write nothing and the two transposes restore the
    // buffer.
    const int lead1 = size / 2;
    int lead2 = (size % 2 == 1) ? lead1 : lead1 - 1;
    if (lead2 < 1)
        lead2 = 1;

    std::vector<std::uint32_t> temporary(total, 0);
    std::uint32_t* temp = temporary.data();

    // Along the rows (the whole buffer as one sequence).
    for (int pass = 0; pass < 2; ++pass)
    {
        RecursiveFilterHor(buffer, temp, count, lead1, size);
        RecursiveFilterHor(temp, buffer, count, lead2, size);
    }

    TransposeBits(buffer, temp, width, height);

    // Along the columns, leads in the reverse order.
    for (int pass = 0; pass < 2; ++pass)
    {
        RecursiveFilterHor(temp, buffer, count, lead2, size);
        RecursiveFilterHor(buffer, temp, count, lead1, size);
    }

    // Width and height are swapped because the data is lying on its side.
    TransposeBits(temp, buffer, height, width);
}

void AlphaShl16Color(wxImage& image, const std::uint32_t* buffer, const wxColour& colour)
{
    if (!image.IsOk() || !buffer)
        return;
    if (!image.HasAlpha())
        image.SetAlpha();

    const unsigned char red = colour.IsOk() ? colour.Red() : 0;
    const unsigned char green = colour.IsOk() ? colour.Green() : 0;
    const unsigned char blue = colour.IsOk() ? colour.Blue() : 0;

    const size_t count = static_cast<size_t>(image.GetWidth()) * image.GetHeight();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (size_t i = 0; i < count; ++i)
    {
        rgb[3 * i] = red;
        rgb[3 * i + 1] = green;
        rgb[3 * i + 2] = blue;
        // Sums above full strength must be capped before the shift: 65536 >> 8 is 256, which would
        // wrap to 0 in a byte.
        alpha[i] = buffer[i] > 65279 ? 255 : static_cast<unsigned char>(buffer[i] >> 8);
    }
}

bool IsPaintableSize(int width, int height)
{
    // Multiplied as long long so that the product cannot overflow an int.
    return width > 0 && height > 0 && width <= MaxPaintSide && height <= MaxPaintSide
           && static_cast<long long>(width) * height <= MaxPaintPixels;
}

wxImage TransparentImage(int width, int height)
{
    if (!IsPaintableSize(width, height))
        return wxImage();
    wxImage image(width, height);
    if (!image.IsOk())
        return image;
    image.InitAlpha();
    // InitAlpha leaves the image opaque, so the channel is cleared afterwards.
    std::fill(image.GetAlpha(), image.GetAlpha() + static_cast<size_t>(width) * height, 0);
    return image;
}

wxImage BlurredShadow(const wxImage& mask, int opacity, int blur, const wxColour& colour)
{
    if (!mask.IsOk())
        return wxImage();
    const int width = mask.GetWidth();
    const int height = mask.GetHeight();
    // Opacity 50 is already full alpha, 65280. At 100 the strength is 130560, so blurred edges
    // stay denser and the excess is capped at the end. Negative opacity gives 0.
    const std::uint32_t strength = static_cast<std::uint32_t>(std::max(0, Round(opacity / 50.0 * 65280)));
    std::vector<std::uint32_t> buffer(static_cast<size_t>(width) * height, strength);
    if (const unsigned char* alpha = mask.HasAlpha() ? mask.GetAlpha() : nullptr)
    {
        // Coverage is all or nothing: a faint mask pixel casts as much shadow as an opaque one.
        for (size_t i = 0; i < buffer.size(); ++i)
            buffer[i] = alpha[i] != 0 ? strength : 0;
    }
    BlurRecursive(buffer.data(), width, height, blur);
    wxImage shadow(width, height);
    AlphaShl16Color(shadow, buffer.data(), colour);
    return shadow;
}
