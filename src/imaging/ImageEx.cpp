/*
 * Wraps a wxImage with creation, file access, geometry, alpha handling and blending, and supplies
 * the colour conversions that filters use. Operations that build a new picture assign it to Image
 * at the end, so a refused size leaves the old one in place; Create and Load drop it first. Pixels
 * are three bytes of RGB in rows without padding, while alpha lies in a separate plane that may be
 * absent and then counts as opaque. RotateOnto chains the other methods: it turns one picture,
 * clears a second and mixes the first into it.
 */
#include "imaging/ImageEx.h"
#include "imaging/ImageRotation.h"

#include "foundation/Geometry.h"
#include "foundation/PictureHeader.h"
#include "foundation/PictureWriter.h"
#include "foundation/ShadowBlur.h"

#include <algorithm>
#include <cmath>
#include <cstring>

CImageEx::CImageEx() = default;

CImageEx::~CImageEx() = default;

void CImageEx::Copy(CImageEx& other)
{
    // A deep copy is needed, because plain wxImage assignment shares the pixels, and Clear and Mix
    // write through GetData. An invalid other changes nothing.
    if (other.Image.IsOk())
        Image = other.Image.Copy();
}

bool CImageEx::Create(int width, int height)
{
    // The old picture is gone even if the size is then refused.
    Image.Destroy();
    if (!IsPaintableSize(width, height))
        return false;
    Image.Create(width, height, true);
    return Image.IsOk();
}

bool CImageEx::Destroy()
{
    Image.Destroy();
    return true;
}

bool CImageEx::Load(const wxString& fileName, wxBitmapType type)
{
    // Dropped first, so that a failed load leaves no picture and the result can be read from Image
    // itself.
    Image.Destroy();
    wxImage loaded;
    if (LoadBoundedPicture(loaded, fileName, type))
        Image = loaded;
    return Image.IsOk();
}

bool CImageEx::Save(const wxString& fileName, wxBitmapType type)
{
    return CPictureWriter::WriteFile(fileName, Image, type);
}

int CImageEx::GetWidth() const
{
    return Image.IsOk() ? Image.GetWidth() : 0;
}

int CImageEx::GetHeight() const
{
    return Image.IsOk() ? Image.GetHeight() : 0;
}

bool CImageEx::IsValid() const
{
    return Image.IsOk();
}

bool CImageEx::Resample(int width, int height, int)
{
    if (!Image.IsOk() || !IsPaintableSize(width, height))
        return false;
    if (width == Image.GetWidth() && height == Image.GetHeight())
        return true;
    wxImage scaled = Image.Scale(width, height, wxIMAGE_QUALITY_NORMAL);
    if (!scaled.IsOk())
        return false;
    Image = scaled;
    return true;
}

bool CImageEx::AlphaInit()
{
    if (!Image.IsOk())
        return false;
    // InitAlpha may only be called without an alpha plane. It starts out opaque, except that
    // pixels of a mask colour become transparent.
    if (!Image.HasAlpha())
        Image.InitAlpha();
    return true;
}

bool CImageEx::AlphaIsValid() const
{
    return Image.IsOk() && Image.HasAlpha();
}

// Packs hue, saturation and lightness into the red, green and blue of the returned colour, the
// form that HSLtoRGB takes. The arithmetic is in integers, with half of each divisor added for
// rounding.
wxColour CImageEx::RGBtoHSL(const wxColour& colour)
{
    const int r = colour.Red(), g = colour.Green(), b = colour.Blue();
    const int high = std::max(r, std::max(g, b));
    const int low = std::min(r, std::min(g, b));
    const int l = ((high + low) * 255 + 255) / 510;
    // A grey has no hue, so a fixed 170 is reported. Leaving here also keeps the divisions by d
    // below from dividing by zero.
    if (high == low)
        return wxColour(170, 0, static_cast<unsigned char>(l), 255);
    const int d = high - low;
    int s;
    // Neither divisor can be zero, since high and low differ here.
    if (l <= 127)
        s = (d * 255 + (high + low) / 2) / (high + low);
    else
        s = (d * 255 + (510 - high - low) / 2) / (510 - high - low);
    // Distance of each channel from the highest one, scaled to 0 to 42, about a sixth of the hue
    // circle.
    const int rd = ((high - r) * 42 + d / 2) / d;
    const int gd = ((high - g) * 42 + d / 2) / d;
    const int bd = ((high - b) * 42 + d / 2) / d;
    // The highest channel picks the base, 0 for red, 85 for green and 170 for blue, and the other
    // two shift it by up to 42 either way.
    int h;
    if (r == high)
        h = bd - gd;
    else if (g == high)
        h = 85 + rd - bd;
    else
        h = 170 + gd - rd;
    // The mask wraps a negative hue round: magenta gives 0 - 42 = -42, which becomes 214.
    return wxColour(static_cast<unsigned char>(h & 255), static_cast<unsigned char>(s),
                    static_cast<unsigned char>(l), 255);
}

// Gives one channel for a hue in degrees: it climbs from m1 to m2 up to 60, holds until 180, falls
// back until 240 and stays at m1 for the rest. One wrap is enough, because HSLtoRGB passes values
// from -120 to 480.
float CImageEx::HueToRGB(float m1, float m2, float hue)
{
    if (hue > 360)
        hue -= 360;
    else if (hue < 0)
        hue += 360;
    if (hue < 60)
        return m1 + (m2 - m1) * hue / 60;
    if (hue < 180)
        return m2;
    if (hue < 240)
        return m1 + (m2 - m1) * (240 - hue) / 60;
    return m1;
}

wxColour CImageEx::HSLtoRGB(const wxColour& hsl)
{
    const float h = hsl.Red() * 360.0f / 255.0f;
    const float s = hsl.Green() / 255.0f;
    const float l = hsl.Blue() / 255.0f;
    // m2 is the highest channel value and m1 below the lowest: lightness 0.5 at full saturation
    // gives 1 and 0.
    const float m2 = l <= 0.5f ? l * (1 + s) : l + s - l * s;
    // Without saturation the hue has no effect, and the lightness serves all three channels.
    if (s == 0)
    {
        const unsigned char grey = static_cast<unsigned char>(static_cast<int>(l * 255));
        return wxColour(grey, grey, grey, 255);
    }
    const float m1 = 2 * l - m2;
    // The same curve serves all three channels, read 120 degrees apart.
    const int r = static_cast<int>(HueToRGB(m1, m2, h + 120) * 255);
    const int g = static_cast<int>(HueToRGB(m1, m2, h) * 255);
    const int b = static_cast<int>(HueToRGB(m1, m2, h - 120) * 255);
    return wxColour(static_cast<unsigned char>(r), static_cast<unsigned char>(g), static_cast<unsigned char>(b), 255);
}

// Orders colours by brightness in the form qsort expects. The weights add up to 1024, so the shift
// by 10 brings each sum back to 0 to 255; different colours of equal brightness compare as equal.
int CImageEx::CompareColors(const void* a, const void* b)
{
    const wxColour& first = *static_cast<const wxColour*>(a);
    const wxColour& second = *static_cast<const wxColour*>(b);
    const int la = (117 * first.Blue() + 601 * first.Green() + 306 * first.Red()) >> 10;
    const int lb = (117 * second.Blue() + 601 * second.Green() + 306 * second.Red()) >> 10;
    return la - lb;
}

// Cubic B-spline weight at distance x, made of cubes that count only when positive: 4/6 at 0, 1/6
// at 1 and -1, and zero from 2 outwards.
float BiCubicKernel(float x)
{
    // Above 2 the cubes cancel only up to rounding, so zero is returned directly; below -2 they
    // are all zero anyway.
    if (x > 2.0f)
        return 0.0f;
    auto cube = [](float t) { return t > 0.0f ? t * t * t : 0.0f; };
    return (cube(x + 2) - 4 * cube(x + 1) + 6 * cube(x) - 4 * cube(x - 1)) * 0.1666667f;
}

// Samples the source at a fractional position from the 4 by 4 pixels around it. The stride is the
// length of a row in bytes, and a position outside the picture leaves out unchanged.
void ClampBicubic(int width, int height, double x, double y, unsigned char* out, unsigned char* source, int stride)
{
    if (!out || !source || !(x >= 0 && x < width && y >= 0 && y < height))
        return;
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    const float fx = static_cast<float>(x - ix), fy = static_cast<float>(y - iy);
    float sum[3] = {0, 0, 0};
    for (int m = -1; m <= 2; ++m)
    {
        const float wy = BiCubicKernel(fy - m);
        // Rows and columns beyond the edge repeat the border pixel, so the sixteen weights still
        // add up to one.
        const int row = std::min(std::max(iy + m, 0), height - 1);
        const unsigned char* line = source + static_cast<size_t>(row) * stride;
        for (int n = -1; n <= 2; ++n)
        {
            const float w = BiCubicKernel(n - fx) * wy;
            const int column = std::min(std::max(ix + n, 0), width - 1);
            const unsigned char* p = line + column * 3;
            sum[0] += p[0] * w;
            sum[1] += p[1] * w;
            sum[2] += p[2] * w;
        }
    }
    for (int c = 0; c < 3; ++c)
        out[c] = static_cast<unsigned char>(static_cast<int>(sum[c]));
}

bool CImageEx::Rotate(float angle)
{
    if (!Image.IsOk())
        return false;
    // Whole degrees, taken modulo a full turn so that any angle converts.
    const double whole = std::fmod(std::trunc(static_cast<double>(angle)), 360.0);
    // An infinite or NaN angle ends up as NaN here, and converting that to int is undefined.
    if (!std::isfinite(whole))
        return false;
    // An angle of 725.9 is cut to 725, reduced to 5 and passed on as -5 degrees.
    const double radians = DegToRad(-static_cast<int>(whole));
    const wxPoint centre(Image.GetWidth() / 2, Image.GetHeight() / 2);
    // The returned image is enlarged to hold the turned corners, so the size can change.
    wxImage turned = Image.Rotate(radians, centre, true, nullptr);
    if (!turned.IsOk())
        return false;
    Image = turned;
    return true;
}

bool CImageEx::RotateOnto(float angle, const wxRect& box)
{
    if (!Image.IsOk() || !IsPaintableSize(box.width, box.height))
        return false;
    const double whole = std::fmod(std::trunc(static_cast<double>(angle)), 360.0);
    if (!std::isfinite(whole))
        return false;
    const wxPoint centre(Image.GetWidth() / 2, Image.GetHeight() / 2);
    // Uses the same whole degrees and centre as Rotate, so the bounds fit the picture that Rotate
    // makes; change both together.
    const wxRect turned = CImageRotation::TurnedBounds(Image.GetSize(), DegToRad(-static_cast<int>(whole)), centre);
    CImageEx picture;
    // Working on a second object leaves Image untouched until every step has succeeded.
    picture.Image = Image;
    // With an alpha plane, the corners uncovered by the turn come out transparent.
    picture.AlphaInit();
    if (!picture.Rotate(angle))
        return false;
    CImageEx canvas;
    if (!canvas.Create(box.width, box.height))
        return false;
    canvas.AlphaInit();
    canvas.Clear(wxColour(255, 255, 255, 0));
    // Both rectangles share one coordinate system, so their difference is the place on the canvas:
    // bounds at -20 in a box at -30 land at 10. OpCopy takes over colour and alpha unblended, and
    // parts outside the box are cut off.
    canvas.Mix(picture, OpCopy, turned.x - box.x, turned.y - box.y, true);
    Image = canvas.Image;
    return true;
}

bool CImageEx::Expand(int left, int top, int right, int bottom, wxColour colour)
{
    if (!Image.IsOk() || left < 0 || top < 0 || right < 0 || bottom < 0)
        return false;
    // Added in 64 bits because the int sum could overflow; the side limits are tested before the
    // casts for the same reason.
    const long long width = static_cast<long long>(left) + Image.GetWidth() + right;
    const long long height = static_cast<long long>(top) + Image.GetHeight() + bottom;
    if (width > MaxPaintSide || height > MaxPaintSide || !IsPaintableSize(static_cast<int>(width), static_cast<int>(height)))
        return false;
    wxImage result(static_cast<int>(width), static_cast<int>(height), false);
    if (!result.IsOk())
        return false;
    // SetAlpha without data only allocates the plane, and the memset below has to fill it.
    result.SetAlpha();
    const size_t count = static_cast<size_t>(width) * height;
    unsigned char* rgb = result.GetData();
    for (size_t i = 0; i < count; ++i)
    {
        rgb[3 * i] = colour.Red();
        rgb[3 * i + 1] = colour.Green();
        rgb[3 * i + 2] = colour.Blue();
    }
    std::memset(result.GetAlpha(), colour.Alpha(), count);
    result.Paste(Image, left, top);
    Image = result;
    return true;
}

bool CImageEx::Crop(int left, int top, int right, int bottom)
{
    // The right and bottom edges are exclusive: left 10 and right 30 keep 20 columns.
    if (!Image.IsOk() || right <= left || bottom <= top)
        return false;
    const long long width = static_cast<long long>(right) - left, height = static_cast<long long>(bottom) - top;
    if (width > MaxPaintSide || height > MaxPaintSide || !IsPaintableSize(static_cast<int>(width), static_cast<int>(height)))
        return false;
    // The negative offset moves the wanted corner to the origin. The rectangle may reach past the
    // picture, as Size fills the uncovered area.
    wxImage cropped = Image.Size(wxSize(static_cast<int>(width), static_cast<int>(height)), wxPoint(-left, -top));
    if (!cropped.IsOk())
        return false;
    Image = cropped;
    return true;
}

// Cuts the picture into a grid and lays the tiles out again with a gap between them, on a canvas
// that starts fully transparent.
bool CImageEx::Split(int columns, int rows, int gap)
{
    if (!Image.IsOk())
        return false;
    const int w = Image.GetWidth(), h = Image.GetHeight();
    // Only the gaps between tiles widen the canvas: 100 pixels in 3 columns with gap 10 make 120.
    const long long width = columns >= 2 ? w + static_cast<long long>(columns - 1) * gap : w;
    const long long height = rows >= 2 ? h + static_cast<long long>(rows - 1) * gap : h;
    if (width > MaxPaintSide || height > MaxPaintSide || !IsPaintableSize(static_cast<int>(width), static_cast<int>(height)))
        return false;
    const int tileWidth = columns >= 2 ? static_cast<int>(static_cast<double>(w) / columns + 0.5) : static_cast<int>(width);
    const int tileHeight = rows >= 2 ? static_cast<int>(static_cast<double>(h) / rows + 0.5) : static_cast<int>(height);
    wxImage result(static_cast<int>(width), static_cast<int>(height), true);
    if (!result.IsOk())
        return false;
    result.SetAlpha();
    std::memset(result.GetAlpha(), 0, static_cast<size_t>(width) * height);
    unsigned char* alpha = result.GetAlpha();
    for (int i = 0; i < columns; ++i)
    {
        for (int j = 0; j < rows; ++j)
        {
            const long long dx = static_cast<long long>(i) * (tileWidth + gap);
            const long long dy = static_cast<long long>(j) * (tileHeight + gap);
            const long long sx = static_cast<long long>(i) * tileWidth, sy = static_cast<long long>(j) * tileHeight;
            // Opacity stops short of the tile's last row and column. The limits also clip to the
            // canvas, since a strongly negative gap makes dx or dy negative.
            for (long long y = std::max(0LL, dy); y < std::min(height, dy + tileHeight - 1); ++y)
                for (long long x = std::max(0LL, dx); x < std::min(width, dx + tileWidth - 1); ++x)
                    alpha[y * width + x] = 255;
            // Rounding can leave tiles with nothing to show: 3 pixels in 5 columns give tiles 1
            // wide, and the last two start past the edge.
            if (sx >= w || sy >= h)
                continue;
            // The last tile may be cut: 110 pixels in 4 columns give tiles of 28, with 26 left for
            // the last.
            const int cw = static_cast<int>(std::min<long long>(tileWidth, w - sx));
            const int ch = static_cast<int>(std::min<long long>(tileHeight, h - sy));
            if (cw >= 2 && ch >= 2 && dx < width && dy < height)
                result.Paste(Image.GetSubImage(wxRect(static_cast<int>(sx), static_cast<int>(sy), cw, ch)),
                             static_cast<int>(dx), static_cast<int>(dy));
        }
    }
    Image = result;
    return true;
}

bool CImageEx::Flip()
{
    // Mirror(false) swaps top and bottom; without a picture nothing happens and the result is
    // still true.
    if (Image.IsOk())
        Image = Image.Mirror(false);
    return true;
}

bool CImageEx::FlipHorizontal()
{
    // Mirror(true) swaps left and right.
    if (Image.IsOk())
        Image = Image.Mirror(true);
    return true;
}

bool CImageEx::AlphaCopy(CImageEx& other)
{
    if (!Image.IsOk() || !other.Image.IsOk() || !other.Image.HasAlpha())
        return false;
    // Only an image at least as large has an alpha byte for every pixel here.
    if (other.Image.GetWidth() < Image.GetWidth() || other.Image.GetHeight() < Image.GetHeight())
        return false;
    AlphaInit();
    // The other image's own width steps through its rows, so a larger one supplies its top left
    // part.
    const int w = Image.GetWidth(), h = Image.GetHeight(), ow = other.Image.GetWidth();
    // Equal sizes copy the plane whole; a larger one is read row by row.
    for (int y = 0; y < h; ++y)
        std::memcpy(Image.GetAlpha() + static_cast<size_t>(y) * w, other.Image.GetAlpha() + static_cast<size_t>(y) * ow, w);
    return true;
}

void CImageEx::AlphaSet(int x, int y, unsigned char alpha)
{
    if (Image.IsOk() && Image.HasAlpha() && x >= 0 && y >= 0 && x < Image.GetWidth() && y < Image.GetHeight())
        Image.SetAlpha(x, y, alpha);
}

unsigned char CImageEx::AlphaGet(int x, int y) const
{
    if (Image.IsOk() && Image.HasAlpha() && x >= 0 && y >= 0 && x < Image.GetWidth() && y < Image.GetHeight())
        return Image.GetAlpha(x, y);
    // Without an alpha plane, or outside the picture, a pixel counts as opaque.
    return 255;
}

bool CImageEx::Clear(wxColour colour)
{
    if (!Image.IsOk())
        return false;
    // The plane must exist before the memset below, so clearing gives any picture an alpha
    // channel.
    AlphaInit();
    const size_t count = static_cast<size_t>(Image.GetWidth()) * Image.GetHeight();
    unsigned char* rgb = Image.GetData();
    for (size_t i = 0; i < count; ++i)
    {
        rgb[3 * i] = colour.Red();
        rgb[3 * i + 1] = colour.Green();
        rgb[3 * i + 2] = colour.Blue();
    }
    std::memset(Image.GetAlpha(), colour.Alpha(), count);
    return true;
}

// The leading :: reaches the free function of the same name, where a plain call would find this
// member. AlphaInit runs first, so the picture has an alpha plane by then.
void CImageEx::AlphaShr16Intensity(std::uint32_t* buffer, double factor)
{
    if (!AlphaInit() || !buffer)
        return;
    ::AlphaShr16Intensity(Image, buffer, factor);
}

void CImageEx::AlphaShl16Color(std::uint32_t* buffer, wxColour colour)
{
    if (!AlphaInit() || !buffer)
        return;
    ::AlphaShl16Color(Image, buffer, colour);
}

void CImageEx::Mix(CImageEx& source, ImageOpType mode, int x, int y, bool alpha)
{
    if (!Image.IsOk() || !source.Image.IsOk())
        return;
    // The flag decides only whether the target's alpha is written; the source's alpha weights the
    // blend either way.
    const bool withAlpha = alpha && source.Image.HasAlpha();
    if (withAlpha)
        AlphaInit();
    // Blending needs both alpha planes; a missing one counts as opaque.
    const unsigned char* sourceAlpha = source.Image.HasAlpha() ? source.Image.GetAlpha() : nullptr;
    unsigned char* targetAlpha = Image.HasAlpha() ? Image.GetAlpha() : nullptr;
    const int sw = source.Image.GetWidth(), sh = source.Image.GetHeight();
    const int tw = Image.GetWidth(), th = Image.GetHeight();
    // The limits are source columns, clipped to the target: x = -10 starts at column 10, and a
    // source 50 wide at x = 80 on a target of 100 ends at 20. The subtraction is in 64 bits
    // because a negative x could overflow it.
    const int firstX = std::max(0, -x), endX = static_cast<int>(std::min<long long>(sw, static_cast<long long>(tw) - x));
    const int firstY = std::max(0, -y), endY = static_cast<int>(std::min<long long>(sh, static_cast<long long>(th) - y));
    const unsigned char* src = source.Image.GetData();
    unsigned char* dst = Image.GetData();
    for (int j = firstY; j < endY; ++j)
    {
        for (int i = firstX; i < endX; ++i)
        {
            const size_t si = static_cast<size_t>(j) * sw + i;
            const size_t di = static_cast<size_t>(j + y) * tw + (i + x);
            const int sa = sourceAlpha ? sourceAlpha[si] : 255;
            const unsigned char* s = src + 3 * si;
            unsigned char* d = dst + 3 * di;
            // Alpha from 250 up is treated as opaque and takes the plain copy below.
            if (mode == OpAlphaBlend && sa < 250)
            {
                // Skipping transparent pixels also keeps da + sa from being zero.
                if (sa == 0)
                    continue;
                const int da = targetAlpha ? targetAlpha[di] : 255;
                // Each colour is weighted by its alpha: 100 at 255 and 200 at 85 give 42500 / 340
                // = 125.
                for (int c = 0; c < 3; ++c)
                    d[c] = static_cast<unsigned char>((d[c] * da + s[c] * sa) / (da + sa));
                // The source covers part of what was still transparent: 100 with 51 on top gives
                // 131.
                if (withAlpha && targetAlpha)
                    targetAlpha[di] = static_cast<unsigned char>(da + (255 - da) * sa / 255);
                continue;
            }
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            if (withAlpha && targetAlpha)
                targetAlpha[di] = static_cast<unsigned char>(sa);
        }
    }
}
