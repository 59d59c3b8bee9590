// The filter operations of the image class: each builds its filter, runs it
// over the held image and keeps the result.
#include "imaging/ImageEx.h"

#include "imaging/ImageAquarelle.h"
#include "imaging/ImageBlack.h"
#include "imaging/ImageCircleTransform.h"
#include "imaging/ImageColorize.h"
#include "imaging/ImageComic.h"
#include "imaging/ImageCorrelation.h"
#include "imaging/ImageDiffuse.h"
#include "imaging/ImageEdge.h"
#include "imaging/ImageEmboss.h"
#include "imaging/ImageEmbossMore.h"
#include "imaging/ImageErode.h"
#include "imaging/ImageFlame.h"
#include "imaging/ImageGaussianBlur.h"
#include "imaging/ImageGlow.h"
#include "imaging/ImageGrayScale.h"
#include "imaging/ImageHueSaturation.h"
#include "imaging/ImageInnerBevelFrame.h"
#include "imaging/ImageInvertLuminance.h"
#include "imaging/ImageJitter.h"
#include "imaging/ImageKernel.h"
#include "imaging/ImageLight.h"
#include "imaging/ImageMedian.h"
#include "imaging/ImageMetallicStep1.h"
#include "imaging/ImageMetallicStep2.h"
#include "imaging/ImageMetallicStep3.h"
#include "imaging/ImageMotionBlur.h"
#include "imaging/ImageNegative.h"
#include "imaging/ImageNeonGlow.h"
#include "imaging/ImageNoise.h"
#include "imaging/ImageOilPainting.h"
#include "imaging/ImageOldPhoto.h"
#include "imaging/ImagePixelate.h"
#include "imaging/ImagePsychedelic.h"
#include "imaging/ImageReplaceColor.h"
#include "imaging/ImageRipple.h"
#include "imaging/ImageRotateChannels.h"
#include "imaging/ImageSepia.h"
#include "imaging/ImageSobel.h"
#include "imaging/ImageSoftEdges.h"
#include "imaging/ImageSolarize.h"
#include "imaging/ImageSplash.h"
#include "imaging/ImageThermique.h"
#include "imaging/ImageThreshold.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

// Common path by which most operations put a filter to work on Image. An invalid image gives false
// before the filter runs, and an invalid result gives false too. With copy false, the base Process
// hands the pixel routine a null copy pointer, so it writes Image's own colour plane. With copy
// true it writes a duplicate, so the routine can still read neighbouring pixels in their unchanged
// state.
bool CImageEx::RunFilter(CImageFilter& filter, bool copy)
{
    if (!Image.IsOk())
        return false;
    // In-place filters write the pixel data: never through data another
    // handle shares.
    if (Image.GetRefData() && Image.GetRefData()->GetRefCount() > 1)
        Image = Image.Copy();
    // Process takes Image by reference and may replace what it holds, so Image can carry new
    // pixels even before the assignment below.
    wxImage result = filter.Process(Image, copy);
    if (!result.IsOk())
        return false;
    Image = result;
    return true;
}

// The filter gets only its parameters, never Image, so it can be built before anything is known
// about the picture. The validity check is left to RunFilter, as in the other short operations.
bool CImageEx::Light(long brightness, long contrast)
{
    CImageLight filter(brightness, contrast);
    return RunFilter(filter, false);
}

bool CImageEx::HueSaturation(int hue, int saturation)
{
    CImageHueSaturation filter(hue, saturation);
    return RunFilter(filter, false);
}

bool CImageEx::GrayScale()
{
    CImageGrayScale filter;
    return RunFilter(filter, false);
}

bool CImageEx::Negative()
{
    CImageNegative filter;
    return RunFilter(filter, false);
}

bool CImageEx::InvertLuminance()
{
    CImageInvertLuminance filter;
    return RunFilter(filter, false);
}

bool CImageEx::Psychedelic(int amount, int frequency)
{
    CImagePsychedelic filter(amount, frequency);
    return RunFilter(filter, false);
}

bool CImageEx::Solarize(int band)
{
    CImageSolarize filter(band);
    return RunFilter(filter, false);
}

bool CImageEx::Sepia()
{
    CImageSepia filter;
    return RunFilter(filter, false);
}

// Draws one random offset for each image column and hands the table to the filter. It checks the
// image itself, ahead of RunFilter, because the table's length comes from the width.
bool CImageEx::OldPhoto(int strength)
{
    if (!Image.IsOk())
        return false;
    // For strength 30 the spread is 10 and the modulus 11, so a drawn offset lies between -10 and
    // 0. A strength of 0 to 2 gives spread 0 and modulus 1, which leaves every offset at 0.
    const int spread = strength / 3;
    // A strength below -2 would make the modulus below zero or zero.
    const int modulus = spread + 1 > 0 ? spread + 1 : 1;
    std::vector<int> offsets(static_cast<size_t>(Image.GetWidth()));
    for (int& offset : offsets)
    {
        // An odd draw, about half of them, leaves the column's offset at zero. Only an even draw
        // uses a second random number.
        const int r = std::rand() % 101;
        offset = (r & 1) ? 0 : std::rand() % modulus - spread;
    }
    // The filter gets a bare pointer into the vector, which therefore has to stay alive and keep
    // its size until the run has ended.
    CImageOldPhoto filter(strength, offsets.data());
    return RunFilter(filter, false);
}

bool CImageEx::Noise(long amount)
{
    CImageNoise filter(amount);
    return RunFilter(filter, false);
}

bool CImageEx::Colorize(unsigned char hue, unsigned char saturation, float amount)
{
    // Written as a negated comparison so that NaN, for which every ordered comparison is false,
    // also ends up as 0 and never reaches the conversion to int.
    if (!(amount >= 0.0f))
        amount = 0.0f;
    if (amount > 1.0f)
        amount = 1.0f;
    CImageColorize filter(hue, saturation, static_cast<int>(256 * amount), amount > 0.999f);
    return RunFilter(filter, false);
}

bool CImageEx::Threshold(bool levels, int low, int high, int channel, wxColour outside, wxColour inside)
{
    CImageThreshold filter(levels, low, high, channel, outside, inside);
    return RunFilter(filter, true);
}

bool CImageEx::ReplaceColor(wxColour oldColour, wxColour newColour, int tolerance)
{
    CImageReplaceColor filter(oldColour, newColour, tolerance);
    return RunFilter(filter, false);
}

bool CImageEx::RotateChannels(int kind)
{
    CImageRotateChannels filter(kind);
    return RunFilter(filter, true);
}

bool CImageEx::Thermique()
{
    CImageThermique filter;
    return RunFilter(filter, false);
}

bool CImageEx::Black()
{
    CImageBlack filter;
    return RunFilter(filter, false);
}

bool CImageEx::Aquarelle(int amount)
{
    CImageAquarelle filter(amount);
    return RunFilter(filter, false);
}

bool CImageEx::Comic(int amount, int passes)
{
    CImageComic filter(amount, passes);
    return RunFilter(filter, false);
}

bool CImageEx::Flame()
{
    CImageFlame filter;
    return RunFilter(filter, true);
}

// Runs two or three filters in turn, each on the picture the one before left in Image, so their
// order matters. Style 0 stops after the second step; other values go to the third.
bool CImageEx::Metallic(int style, int levels, int offset)
{
    if (!Image.IsOk())
        return false;
    // The zigzag table needs at least one level and has room for 256.
    levels = std::min(std::max(levels, 1), 255);
    CImageMetallicStep1 first;
    RunFilter(first, false);
    // An odd level count is rounded up to the next even one: 7 becomes 8, and the upper limit 255
    // becomes 256. After the clamp above, the filter therefore gets an even count from 2 to 256.
    CImageMetallicStep2 second((levels & 1) ? levels + 1 : levels, offset);
    RunFilter(second, false);
    if (style != 0)
    {
        CImageMetallicStep3 third(style);
        RunFilter(third, false);
    }
    return true;
}

// Fills three colour tables with a linear ramp from the first colour at start to the second
// towards end. Each table must have room for 256 entries. An empty or reversed range, or a null
// table, leaves all three untouched, and the return value is 0 in every case.
int MakeGradient(int start, int end, int r1, int g1, int b1, int r2, int g2, int b2, unsigned char* red,
                 unsigned char* green, unsigned char* blue)
{
    if (start >= end || !red || !green || !blue)
        return 0;
    for (int i = 0; i <= end - start; ++i)
    {
        const int index = start + i;
        // Positions outside the tables are skipped, but the ramp still counts them. With start -10
        // and end 10, entry 0 is already the halfway point, with h at 127.5.
        if (index < 0 || index > 255)
            continue;
        const double h = i * (255.0 / (end - start));
        if (h == 0.0)
        {
            red[index] = static_cast<unsigned char>(r1);
            green[index] = static_cast<unsigned char>(g1);
            blue[index] = static_cast<unsigned char>(b1);
        }
        else if (h == 255.0)
        {
            red[index] = static_cast<unsigned char>(r2);
            green[index] = static_cast<unsigned char>(g2);
            blue[index] = static_cast<unsigned char>(b2);
        }
        else
        {
            // The weights add up to 255 while the divisor is 256, so blended values come out
            // slightly low. With start 0, end 255, r1 0 and r2 255, entry 128 gets 128 * 255 /
            // 256, cut to 127.
            red[index] = static_cast<unsigned char>(static_cast<int>(((255 - h) * r1 + h * r2) / 256));
            green[index] = static_cast<unsigned char>(static_cast<int>(((255 - h) * g1 + h * g2) / 256));
            blue[index] = static_cast<unsigned char>(static_cast<int>(((255 - h) * b1 + h * b2) / 256));
        }
    }
    return 0;
}

// The size is checked while it is still a long, so the cast to int cannot change it. The caller
// owns the kernel and must keep it alive during the call.
bool CImageEx::Filter(long* kernel, long size, long divisor, long offset)
{
    // A kernel must be there and hold at least one entry.
    if (!Image.IsOk() || !kernel || size < 1 || size > 255)
        return false;
    CImageKernel filter(kernel, static_cast<int>(size), static_cast<int>(divisor), static_cast<int>(offset));
    return RunFilter(filter, true);
}

bool CImageEx::Edge(long size)
{
    // The limit is applied before the cast, so a long too large for an int runs as 255 instead of
    // being cut to some other value.
    CImageEdge filter(static_cast<int>(std::min(size, 255L)));
    return RunFilter(filter, true);
}

bool CImageEx::Erode(long size)
{
    CImageErode filter(static_cast<int>(std::min(size, 255L)));
    return RunFilter(filter, true);
}

bool CImageEx::Median(long size)
{
    // The window holds at least the pixel itself.
    CImageMedian filter(static_cast<int>(std::max(1L, std::min(size, 63L))));
    return RunFilter(filter, true);
}

bool CImageEx::Sobel(bool invert)
{
    CImageSobel filter(invert);
    return RunFilter(filter, true);
}

// Correlates with a 5 x 5 kernel whose 24 outer weights of -1 balance the centre weight of 24. In
// an area of even colour the weighted sum is zero: for value 100 it is 2400 - 2400. The negative
// then runs on that result.
bool CImageEx::Laplace()
{
    if (!Image.IsOk())
        return false;
    int values[5][5];
    int* rows[5];
    for (int i = 0; i < 5; ++i)
    {
        for (int j = 0; j < 5; ++j)
            values[i][j] = -1;
        // The filter takes the kernel as an array of row pointers. Both arrays are local, so they
        // last until the correlation has run.
        rows[i] = values[i];
    }
    values[2][2] = 24;
    CImageCorrelation correlation(rows, 5);
    RunFilter(correlation, true);
    CImageNegative negative;
    return RunFilter(negative, false);
}

// Values out of range fall back to a default and are not moved to the nearest limit: radius 9
// becomes 2, not 8, and 300 levels become 50, not 255.
bool CImageEx::OilPainting(int radius, int levels)
{
    if (radius < 1 || radius > 8)
        radius = 2;
    if (levels < 3 || levels > 255)
        levels = 50;
    CImageOilPainting filter(radius, levels);
    return RunFilter(filter, true);
}

bool CImageEx::MotionBlur(int angle, int distance)
{
    // The window never needs to reach further than the picture is long.
    distance = std::min(distance, 0x10000);
    CImageMotionBlur filter(angle, distance);
    return RunFilter(filter, true);
}

bool CImageEx::Pixelate(int size)
{
    if (size < 2)
        size = 2;
    size = std::min(size, 0x10000);
    CImagePixelate filter(size);
    return RunFilter(filter, true);
}

// Does the work of RunFilter itself, because the alpha plane has to be copied from Image to the
// result before Image is replaced. A size outside 5..200 runs as 5.
bool CImageEx::GaussianBlur(int size)
{
    if (!Image.IsOk())
        return false;
    if (size < 5 || size > 200)
        size = 5;
    CImageGaussianBlur filter(size);
    wxImage blurred = filter.Process(Image, true);
    if (!blurred.IsOk())
        return false;
    // The blur works on the colours only: the picture keeps its alpha plane.
    if (Image.HasAlpha())
    {
        // Without an argument SetAlpha only allocates the plane, so the copy must fill it
        // completely, with one byte per pixel. This relies on the blurred picture having the same
        // width and height as Image.
        blurred.SetAlpha();
        std::memcpy(blurred.GetAlpha(), Image.GetAlpha(), static_cast<size_t>(Image.GetWidth()) * Image.GetHeight());
    }
    Image = blurred;
    return true;
}

// Blurs a copy of the picture and then adds a share of that blur to the picture itself. Out of
// range, size falls back to 140 and strength to 20.
bool CImageEx::Glow(int size, int strength)
{
    if (!Image.IsOk())
        return false;
    if (size < 4 || size > 200)
        size = 140;
    if (strength < 0 || strength > 100)
        strength = 20;
    // Process may replace the image it is given. Blurring a deep copy keeps Image sharp for the
    // second step.
    wxImage source = Image.Copy();
    CImageGaussianBlur blur(size);
    wxImage blurred = blur.Process(source, true);
    if (!blurred.IsOk())
        return false;
    // The glow filter keeps only the pointer to these pixels, so blurred must stay alive and
    // unchanged until RunFilter returns.
    CImageGlow glow(blurred.GetData(), strength);
    return RunFilter(glow, true);
}

// The recoloured picture stays in Image and is what Glow then blurs and brightens. Size and
// strength get their limits there.
bool CImageEx::NeonGlow(wxColour colour, int size, int strength)
{
    if (!Image.IsOk())
        return false;
    CImageNeonGlow filter(colour);
    RunFilter(filter, true);
    return Glow(size, strength);
}

bool CImageEx::Emboss(wxColour base, bool reverse)
{
    CImageEmboss filter(base, reverse);
    return RunFilter(filter, false);
}

bool CImageEx::EmbossMore(wxColour base, bool reverse)
{
    CImageEmbossMore filter(base, reverse);
    return RunFilter(filter, true);
}

// Draws two layers, a threshold picture and an edge picture, over a white sheet. The sheet starts
// as a copy of Image to take over its size, and Image is replaced only at the very end, so both
// layers are made from the original pixels.
bool CImageEx::Sketch(int level)
{
    if (!Image.IsOk())
        return false;
    wxImage result = Image.Copy();
    const size_t count = static_cast<size_t>(result.GetWidth()) * result.GetHeight();
    std::memset(result.GetData(), 255, count * 3);

    wxImage thresholdSource = Image.Copy();
    // The lower bound is three quarters of level, so 128 gives 96. The product is formed in long
    // long because level * 3 could overflow an int.
    CImageThreshold threshold(true, static_cast<int>(static_cast<long long>(level) * 3 / 4), 255, 0, *wxBLACK, *wxWHITE);
    wxImage levels = threshold.Process(thresholdSource, true);

    wxImage sobelSource = Image.Copy();
    CImageSobel sobel(true);
    wxImage edges = sobel.Process(sobelSource, true);
    // Old and new colour are both white, with level as the tolerance. Pixels that come out white
    // are left out by the merge below.
    CImageReplaceColor whiten(*wxWHITE, *wxWHITE, level);
    edges = whiten.Process(edges, false);

    unsigned char* out = result.GetData();
    // The order decides who wins: where both layers have a pixel to draw, the edges overwrite the
    // threshold layer.
    for (const wxImage* layer : {&levels, &edges})
    {
        const unsigned char* in = layer->GetData();
        for (size_t i = 0; i < count; ++i)
        {
            const unsigned char* p = in + 3 * i;
            // A pixel is drawn only if none of its channels is 255. Pure red (255, 0, 0) is
            // therefore skipped like white, while (254, 0, 0) is drawn.
            if (p[0] != 255 && p[1] != 255 && p[2] != 255)
            {
                out[3 * i] = p[0];
                out[3 * i + 1] = p[1];
                out[3 * i + 2] = p[2];
            }
        }
    }
    Image = result;
    return true;
}

bool CImageEx::BlackPencil()
{
    if (!Sketch(128))
        return false;
    return GrayScale();
}

// Three passes build on each other through Image. Only the last one uses hue, and only its outcome
// is returned.
bool CImageEx::Impressionism(int hue)
{
    if (!Image.IsOk())
        return false;
    CImagePsychedelic psychedelic(50, 24);
    RunFilter(psychedelic, false);
    CImageOilPainting oil(2, 50);
    RunFilter(oil, true);
    CImageHueSaturation hueSaturation(hue, 100);
    return RunFilter(hueSaturation, false);
}

bool CImageEx::Jitter(long amount)
{
    CImageJitter filter(amount);
    return RunFilter(filter, true);
}

bool CImageEx::Splash(int size)
{
    // The size is a divisor.
    if (size < 1)
        size = 1;
    CImageSplash filter(size);
    return RunFilter(filter, true);
}

bool CImageEx::Diffuse(int amount)
{
    CImageDiffuse filter(amount);
    return RunFilter(filter, false);
}

bool CImageEx::Ripple(int wavelength)
{
    CImageRipple filter(wavelength);
    return RunFilter(filter, true);
}

bool CImageEx::CircleTransform(int type, long radius, float factor)
{
    if (!Image.IsOk())
        return false;
    const int cx = Image.GetWidth() / 2, cy = Image.GetHeight() / 2;
    // Radius 0 stands for the distance from the centre to a corner. A 640 x 480 picture has its
    // centre at (320, 240), which gives 400.
    if (radius == 0)
        radius = static_cast<long>(std::sqrt(static_cast<float>(cx * cx + cy * cy)));
    if (factor == 0.0f)
        factor = 1.0f;
    CImageCircleTransform filter(type, static_cast<int>(radius), factor, cx, cy);
    return RunFilter(filter, true);
}

bool CImageEx::SoftEdges(int width)
{
    CImageSoftEdges filter(width);
    return RunFilter(filter, false);
}

bool CImageEx::InnerBevelFrame(int width, int smoothing)
{
    CImageInnerBevelFrame filter(width, smoothing);
    return RunFilter(filter, false);
}
