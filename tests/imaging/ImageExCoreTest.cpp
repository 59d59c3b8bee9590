// The image class's colour model, bicubic sampler, geometry, alpha handling
// and compositing, checked on small generated pictures.

#include "imaging/ImageEx.h"

#include "support/PixelProbe.h"

#include <wx/image.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
// A picture of one colour, with an alpha plane of the given value when alpha >= 0.
CImageEx CoreUniform(int width, int height, unsigned char r, unsigned char g, unsigned char b, int alpha = -1)
{
    CImageEx image;
    image.Create(width, height);
    image.Image.SetRGB(wxRect(0, 0, width, height), r, g, b);
    // The default of -1 leaves the picture without an alpha plane, which the refusal checks and
    // the Expand test below rely on. SetAlpha() without a buffer only allocates the plane, so the
    // fill must follow before an alpha value is read.
    if (alpha >= 0)
    {
        image.Image.SetAlpha();
        std::fill(image.Image.GetAlpha(), image.Image.GetAlpha() + width * height, static_cast<unsigned char>(alpha));
    }
    return image;
}

// Every pixel a colour of its own position.
CImageEx CoreGradient(int width, int height)
{
    CImageEx image;
    image.Create(width, height);
    // Red gives the column and green the row, so a test can tell where a pixel came from. The
    // casts wrap, e.g. column 37 gives 259 - 256 = 3, but 7 and 11 are odd, so no value repeats
    // within 256 columns or rows.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Image.SetRGB(x, y, static_cast<unsigned char>(x * 7), static_cast<unsigned char>(y * 11),
                               static_cast<unsigned char>((x + y) * 3));
    return image;
}

// An RGB input and the expected HSL triple, one byte per channel. The hue circle is scaled to 0 ..
// 255, so green sits at 85 and blue at 170.
struct HslCase
{
    unsigned char r, g, b, h, s, l;
};
} // namespace

TEST(ImageExColour, RGBtoHSLGivesTheIntegerTriples)
{
    // For 200, 100, 50 the lightness is (200 + 50) / 2 = 125, the saturation 150 / 250 of 255 =
    // 153 and the hue 20 degrees, about 14 on the byte scale. Greys have no hue of their own and
    // are pinned to 170 with saturation 0. In the last row the hue is about -1.7, which becomes -2
    // and so 254.
    const HslCase cases[] = {
        {255, 0, 0, 0, 255, 128},    {0, 255, 0, 85, 255, 128},   {0, 0, 255, 170, 255, 128},
        {128, 128, 128, 170, 0, 128}, {255, 255, 255, 170, 0, 255}, {0, 0, 0, 170, 0, 0},
        {200, 100, 50, 14, 153, 125},
        // A hue below 0 wraps to its low 8 bits.
        {255, 0, 10, 254, 255, 128},
    };
    for (const HslCase& c : cases)
    {
        const wxColour hsl = CImageEx::RGBtoHSL(wxColour(c.r, c.g, c.b));
        // The int() casts make the message print numbers; an unsigned char would be streamed as a
        // character.
        EXPECT_EQ(hsl.Red(), c.h) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_EQ(hsl.Green(), c.s) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_EQ(hsl.Blue(), c.l) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_EQ(hsl.Alpha(), 255);
    }
}

TEST(ImageExColour, HSLtoRGBIsNotAnExactRoundTrip)
{
    // Pure red became 0, 255, 128 in the test above. Lightness 128 lies just over the middle of
    // 255, so the low channels come back as 2 * 128 - 255 = 1.
    EXPECT_EQ(CImageEx::HSLtoRGB(wxColour(0, 255, 128)), wxColour(254, 1, 1));
    // With saturation 0 the hue must have no influence, otherwise greys would pick up a tint.
    for (int hue : {0, 40, 200})
        EXPECT_EQ(CImageEx::HSLtoRGB(wxColour(static_cast<unsigned char>(hue), 0, 128)), wxColour(128, 128, 128));
    // The hue is in degrees here. Over the first 60 degrees the value climbs from the low to the
    // high bound, so 30 gives one half; 390 is the same angle after a full turn, and 300 lies in
    // the part that stays at the low bound.
    EXPECT_FLOAT_EQ(CImageEx::HueToRGB(0.0f, 1.0f, 30.0f), 0.5f);
    EXPECT_FLOAT_EQ(CImageEx::HueToRGB(0.0f, 1.0f, 390.0f), 0.5f);
    EXPECT_FLOAT_EQ(CImageEx::HueToRGB(0.2f, 0.8f, 300.0f), 0.2f);
}

TEST(ImageExSampling, BiCubicKernelIsTheCubicBSpline)
{
    // The weights at -1, 0 and 1 add up to 1, so flat areas keep their colour, while a single
    // pixel is spread over its neighbours. From distance 2 on the weight is exactly 0, which is
    // why a 4 x 4 neighbourhood is enough.
    EXPECT_NEAR(BiCubicKernel(0.0f), 2.0f / 3.0f, 1e-6);
    EXPECT_NEAR(BiCubicKernel(1.0f), 1.0f / 6.0f, 1e-6);
    EXPECT_NEAR(BiCubicKernel(-1.0f), 1.0f / 6.0f, 1e-6);
    EXPECT_EQ(BiCubicKernel(2.0f), 0.0f);
    EXPECT_EQ(BiCubicKernel(7.5f), 0.0f);
}

TEST(ImageExSampling, ClampBicubicRepeatsTheCornerAndIgnoresOutsidePositions)
{
    // A white corner on black: at the corner the clamped neighbours count it
    // (1/6 + 2/3)^2 = 25/36 of the time.
    CImageEx image = CoreUniform(4, 4, 0, 0, 0);
    image.Image.SetRGB(0, 0, 200, 200, 200);
    unsigned char out[3] = {1, 2, 3};
    // The last argument is the row length in bytes, 4 pixels of 3. The result is 200 * 25 / 36 =
    // 138.9, cut to 138 and not rounded.
    ClampBicubic(4, 4, 0.0, 0.0, out, image.Image.GetData(), 12);
    EXPECT_EQ(out[0], 138);
    EXPECT_EQ(out[2], 138);
    // Valid positions run from 0 up to but not including the width, so 4.0 is already outside. The
    // output then keeps what the caller put there, which the preset 1, 2, 3 makes visible.
    for (double x : {4.0, -0.5, 100.0})
    {
        unsigned char kept[3] = {1, 2, 3};
        ClampBicubic(4, 4, x, 1.0, kept, image.Image.GetData(), 12);
        EXPECT_EQ(kept[0], 1);
        EXPECT_EQ(kept[2], 3);
    }
    unsigned char kept[3] = {9, 9, 9};
    ClampBicubic(4, 4, 1.0, 4.0, kept, image.Image.GetData(), 12);
    EXPECT_EQ(kept[1], 9);
}

TEST(ImageExGeometry, ResampleKeepsTheSameSizeAndRefusesEmptyOrHugeSizes)
{
    CImageEx image = CoreGradient(10, 10);
    // Comparing the data pointer shows that asking for the present size returns early and neither
    // reallocates nor resamples.
    const unsigned char* before = image.Image.GetData();
    EXPECT_TRUE(image.Resample(10, 10));
    EXPECT_EQ(image.Image.GetData(), before);
    EXPECT_FALSE(image.Resample(0, 10));
    EXPECT_FALSE(image.Resample(10, -3));
    EXPECT_FALSE(image.Resample(100000, 100000));
    // The refused calls must leave the old picture in place, not an empty or half-built one.
    EXPECT_EQ(image.GetWidth(), 10);
    ASSERT_TRUE(image.Resample(20, 5));
    EXPECT_EQ(image.GetWidth(), 20);
    EXPECT_EQ(image.GetHeight(), 5);
    CImageEx empty;
    EXPECT_FALSE(empty.Resample(5, 5));
}

TEST(ImageExGeometry, RotateTurnsClockwiseByWholeDegrees)
{
    CImageEx image = CoreUniform(40, 20, 0, 0, 0);
    // A clockwise quarter turn sends (x, y) to (19 - y, x), so this patch lands on columns 15 ..
    // 19 and rows 30 .. 39.
    image.Image.SetRGB(wxRect(30, 0, 10, 5), 255, 0, 0); // top-right corner red
    CImageEx quarter;
    quarter.Copy(image);
    ASSERT_TRUE(quarter.Rotate(90));
    // The tolerance leaves room for rounding in the size of the turned picture, so the probes
    // below are taken from the actual size.
    EXPECT_NEAR(quarter.GetWidth(), 20, 3);
    EXPECT_NEAR(quarter.GetHeight(), 40, 3);
    // Clockwise: the top-right corner goes to the bottom right.
    const int w = quarter.GetWidth(), h = quarter.GetHeight();
    EXPECT_GT(quarter.Image.GetRed(w - 3, h - 5), 200);
    // A counter-clockwise turn would bring the red patch to columns 0 .. 4 and rows 0 .. 9, so
    // this probe fails if the direction is reversed.
    EXPECT_LT(quarter.Image.GetRed(2, 5), 50);

    CImageEx a, b;
    a.Copy(image);
    b.Copy(image);
    ASSERT_TRUE(a.Rotate(45.9f));
    ASSERT_TRUE(b.Rotate(45.0f));
    // The sizes have to agree first, because memcmp walks both buffers by the size of a.
    ASSERT_EQ(a.GetWidth(), b.GetWidth());
    EXPECT_EQ(0, memcmp(a.Image.GetData(), b.Image.GetData(), a.GetWidth() * a.GetHeight() * 3));
    a.Copy(image);
    b.Copy(image);
    // The fraction is dropped towards zero: -45.9 acts as -45, where rounding down would give -46.
    a.Rotate(-45.9f);
    b.Rotate(-45.0f);
    EXPECT_EQ(0, memcmp(a.Image.GetData(), b.Image.GetData(), a.GetWidth() * a.GetHeight() * 3));
    CImageEx empty;
    EXPECT_FALSE(empty.Rotate(10));
}

TEST(ImageExGeometry, ExpandAddsMarginsInTheColourAlphaIncluded)
{
    CImageEx image = CoreUniform(10, 10, 10, 20, 30, 200);
    // The margins are left, top, right, bottom: 10 + 1 + 3 = 14 wide and 10 + 2 + 4 = 16 high. The
    // old picture covers columns 1 .. 10 and rows 2 .. 11, so the probes below sit on its corners
    // and just past them.
    ASSERT_TRUE(image.Expand(1, 2, 3, 4, wxColour(255, 255, 255, 0)));
    ASSERT_EQ(image.GetWidth(), 14);
    ASSERT_EQ(image.GetHeight(), 16);
    EXPECT_EQ(image.Image.GetRed(0, 0), 255);
    EXPECT_EQ(image.Image.GetAlpha(0, 0), 0);
    EXPECT_EQ(image.Image.GetAlpha(13, 15), 0);
    EXPECT_EQ(image.Image.GetRed(1, 2), 10);
    EXPECT_EQ(image.Image.GetAlpha(1, 2), 200);
    EXPECT_EQ(image.Image.GetAlpha(10, 11), 200);
    EXPECT_EQ(image.Image.GetAlpha(11, 11), 0);

    // Without an alpha channel the picture's area keeps the colour's alpha.
    CImageEx opaque = CoreUniform(10, 10, 10, 20, 30);
    ASSERT_TRUE(opaque.Expand(1, 1, 1, 1, wxColour(0, 0, 0, 0)));
    EXPECT_EQ(opaque.Image.GetAlpha(5, 5), 0);
    EXPECT_EQ(opaque.Image.GetGreen(5, 5), 20);

    // A negative margin on either end, a sum that does not fit an int, and a height of 70003. The
    // last makes only 3 x 70003 pixels, so the total area is not the only limit.
    const int refused[][4] = {{-1, 0, 0, 0}, {0, 0, 0, -5}, {0x7FFFFFFF, 0, 0x7FFFFFFF, 0}, {0, 70000, 0, 0}};
    for (const auto& m : refused)
    {
        CImageEx kept = CoreUniform(3, 3, 1, 2, 3);
        EXPECT_FALSE(kept.Expand(m[0], m[1], m[2], m[3], *wxWHITE));
        EXPECT_EQ(kept.GetWidth(), 3);
    }
}

TEST(ImageExGeometry, CropKeepsTheRectangleAndRefusesEmptyOnes)
{
    CImageEx image = CoreGradient(10, 10);
    // The arguments are left, top, right, bottom, with right and bottom exclusive, so rows 5 .. 9
    // remain.
    ASSERT_TRUE(image.Crop(0, 5, 10, 10));
    EXPECT_EQ(image.GetWidth(), 10);
    EXPECT_EQ(image.GetHeight(), 5);
    EXPECT_EQ(image.Image.GetGreen(0, 0), 55); // row 5 of the source
    // Equal edges give width 0 and swapped edges a negative width; both are refused and the
    // picture stays as the first crop left it.
    EXPECT_FALSE(image.Crop(5, 0, 5, 3));
    EXPECT_FALSE(image.Crop(6, 0, 2, 3));
    EXPECT_FALSE(image.Crop(0, 0, 0x7FFFFFFF, 10));
    EXPECT_EQ(image.GetWidth(), 10);
    // Beyond the picture the area gets the mask colour.
    ASSERT_TRUE(image.Crop(-2, 0, 10, 5));
    EXPECT_EQ(image.GetWidth(), 12);
    EXPECT_TRUE(image.Image.HasMask());
}

TEST(ImageExGeometry, SplitSpreadsTilesApartWithTransparentGaps)
{
    CImageEx image = CoreGradient(100, 60);
    // Tiles are 33 x 20 and start at columns 0, 38, 76 and rows 0, 25, 50. The last column and row
    // of a tile are transparent too, so the first one shows only columns 0 .. 31 and rows 0 .. 18.
    // Column 109 lies past the third tile, since 3 * 33 leaves one source column over.
    ASSERT_TRUE(image.Split(3, 3, 5));
    ASSERT_EQ(image.GetWidth(), 110);
    ASSERT_EQ(image.GetHeight(), 70);
    ASSERT_TRUE(image.Image.HasAlpha());
    struct
    {
        int x, y, alpha;
    } probes[] = {{0, 0, 255},   {31, 0, 255},  {32, 0, 0},    {33, 0, 0},   {37, 0, 0}, {38, 0, 255},
                  {76, 25, 255}, {76, 50, 255}, {0, 19, 0},    {0, 18, 255}, {0, 25, 255}, {109, 0, 0},
                  {108, 0, 0},   {107, 69, 0}};
    for (const auto& p : probes)
        EXPECT_EQ(image.Image.GetAlpha(p.x, p.y), p.alpha) << p.x << "," << p.y;
    // The second tile starts with source column 33.
    EXPECT_EQ(image.Image.GetRed(38, 0), static_cast<unsigned char>(33 * 7));
    EXPECT_EQ(image.Image.GetGreen(38, 25), static_cast<unsigned char>(20 * 11));

    CImageEx single = CoreGradient(10, 10);
    // A single tile has no gap, so the 7 does not enlarge the picture, yet its last column and row
    // still turn transparent.
    ASSERT_TRUE(single.Split(1, 1, 7));
    EXPECT_EQ(single.GetWidth(), 10);
    EXPECT_EQ(single.Image.GetAlpha(8, 8), 255);
    EXPECT_EQ(single.Image.GetAlpha(9, 3), 0);
    EXPECT_EQ(single.Image.GetAlpha(3, 9), 0);

    // A fourth tile one pixel wide is left out: its place stays black.
    CImageEx narrow = CoreUniform(10, 4, 200, 200, 200);
    // The tile width 10 / 4 is rounded to 3, so the tiles start at 0, 5, 10 and 15 and the fourth
    // has just one source column left.
    ASSERT_TRUE(narrow.Split(4, 1, 2));
    EXPECT_EQ(narrow.GetWidth(), 16);
    EXPECT_EQ(narrow.Image.GetRed(15, 0), 0);
    EXPECT_EQ(narrow.Image.GetRed(10, 0), 200);

    CImageEx none = CoreGradient(6, 6);
    // A count of 0 is accepted: the size stays and no tile is drawn.
    ASSERT_TRUE(none.Split(0, 3, 2));
    EXPECT_EQ(none.GetWidth(), 6);
    EXPECT_EQ(none.Image.GetAlpha(2, 2), 0);

    // Counts and gaps that would make a huge or negative picture are refused.
    CImageEx kept = CoreGradient(6, 6);
    EXPECT_FALSE(kept.Split(100000, 1, 100000));
    // Two gaps of -10 would make the width 6 - 20 = -14.
    EXPECT_FALSE(kept.Split(3, 1, -10));
    EXPECT_FALSE(kept.Split(0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF));
    EXPECT_EQ(kept.GetWidth(), 6);
}

TEST(ImageExGeometry, FlipsMirrorTheRightWay)
{
    CImageEx image = CoreGradient(4, 3);
    ASSERT_TRUE(image.Flip());
    // Flip swaps rows, so the top row now holds source row 2 with green 2 * 11; FlipHorizontal
    // then brings source column 3 with red 3 * 7 to the left.
    EXPECT_EQ(image.Image.GetGreen(0, 0), 22);
    ASSERT_TRUE(image.FlipHorizontal());
    EXPECT_EQ(image.Image.GetRed(0, 0), 21);
    CImageEx empty;
    // Unlike Resample and Rotate, the flips report success on an empty picture and leave it empty.
    EXPECT_TRUE(empty.Flip());
    EXPECT_TRUE(empty.FlipHorizontal());
    EXPECT_FALSE(empty.IsValid());
}

TEST(ImageExAlpha, AlphaOperationsAndTheirRefusals)
{
    CImageEx empty;
    EXPECT_FALSE(empty.AlphaInit());
    EXPECT_FALSE(empty.AlphaIsValid());
    EXPECT_FALSE(empty.Clear(*wxRED));

    CImageEx image = CoreUniform(4, 4, 1, 2, 3);
    CImageEx noAlpha = CoreUniform(4, 4, 9, 9, 9);
    // The source needs an alpha plane and the same size as the target. The target needs no plane
    // of its own: the successful copy below starts from a picture without one and leaves its
    // colours alone.
    EXPECT_FALSE(image.AlphaCopy(noAlpha));
    CImageEx smaller = CoreUniform(2, 2, 9, 9, 9, 7);
    EXPECT_FALSE(image.AlphaCopy(smaller));
    CImageEx source = CoreUniform(4, 4, 9, 9, 9, 77);
    source.Image.SetAlpha(3, 3, 5);
    ASSERT_TRUE(image.AlphaCopy(source));
    EXPECT_EQ(image.AlphaGet(0, 0), 77);
    EXPECT_EQ(image.AlphaGet(3, 3), 5);
    EXPECT_EQ(image.Image.GetRed(0, 0), 1);
    image.AlphaSet(1, 1, 12);
    EXPECT_EQ(image.AlphaGet(1, 1), 12);
    // Positions outside are ignored.
    image.AlphaSet(-1, 0, 1);
    image.AlphaSet(4, 0, 1);
    // Reading outside the picture answers 255, fully opaque.
    EXPECT_EQ(image.AlphaGet(100, 100), 255);

    ASSERT_TRUE(image.Clear(wxColour(10, 20, 30, 40)));
    EXPECT_EQ(image.Image.GetBlue(2, 2), 30);
    EXPECT_EQ(image.AlphaGet(2, 2), 40);
}

TEST(ImageExAlpha, FixedPointShadowBuffers)
{
    CImageEx image = CoreUniform(3, 1, 0, 0, 0, 255);
    image.Image.SetAlpha(1, 0, 0);
    // One entry per pixel; the callee gets only a pointer, so the caller must provide width *
    // height entries.
    std::vector<std::uint32_t> buffer(3);
    image.AlphaShr16Intensity(buffer.data(), 0.5);
    // Values carry 8 fraction bits: a factor of 0.5 becomes 128, and 255 * 128 stands for half of
    // full alpha.
    EXPECT_EQ(buffer[0], 255u * 128u);
    EXPECT_EQ(buffer[1], 0u);

    // Going back drops the low 8 bits: 65280 is 255 * 256, and one less gives 254. 70000 / 256 is
    // 273, which must be held at 255 and not wrap to 17.
    buffer = {65280, 65279, 70000};
    image.AlphaShl16Color(buffer.data(), wxColour(1, 2, 3));
    EXPECT_EQ(image.AlphaGet(0, 0), 255);
    EXPECT_EQ(image.AlphaGet(1, 0), 254);
    EXPECT_EQ(image.AlphaGet(2, 0), 255);
    EXPECT_EQ(image.Image.GetGreen(1, 0), 2);
}

TEST(ImageExAlpha, MixBlendsByAlphaAndNeverWritesOutside)
{
    // Blending weights both colours by their alphas: 51100 / 383 = 133 in the first row. The
    // resulting alpha is the target's plus the source's share of what is missing to 255. A source
    // alpha of 250 replaces the pixel outright while 249 still blends, and OpCopy stores even a
    // lower alpha.
    struct MixCase
    {
        int sourceAlpha, targetAlpha;
        CImageEx::ImageOpType mode;
        int red, alpha;
    };
    // Source red 200 over destination red 100.
    const MixCase cases[] = {
        {128, 255, CImageEx::OpAlphaBlend, (100 * 255 + 200 * 128) / 383, 255},
        {128, 0, CImageEx::OpAlphaBlend, 200, 128},
        {0, 90, CImageEx::OpAlphaBlend, 100, 90},
        {250, 10, CImageEx::OpAlphaBlend, 200, 250},
        {249, 10, CImageEx::OpAlphaBlend, (100 * 10 + 200 * 249) / 259, 10 + 245 * 249 / 255},
        {30, 200, CImageEx::OpCopy, 200, 30},
    };
    for (const MixCase& c : cases)
    {
        CImageEx target = CoreUniform(4, 4, 100, 100, 100, c.targetAlpha);
        CImageEx source = CoreUniform(2, 2, 200, 200, 200, c.sourceAlpha);
        // At offset 1, 1 the 2 x 2 source covers (1, 1) to (2, 2), so the corners (0, 0) and (3,
        // 3) must keep their red of 100.
        target.Mix(source, c.mode, 1, 1, true);
        EXPECT_EQ(target.Image.GetRed(1, 1), c.red) << c.sourceAlpha << "/" << c.targetAlpha;
        EXPECT_EQ(target.AlphaGet(2, 2), c.alpha) << c.sourceAlpha << "/" << c.targetAlpha;
        EXPECT_EQ(target.Image.GetRed(0, 0), 100);
        EXPECT_EQ(target.Image.GetRed(3, 3), 100);
    }
    // Sources hanging over any side are cut; far-away ones draw nothing.
    const wxPoint places[] = {{-1, -1}, {3, 3}, {-5, 0}, {0x7FFFFFF0, 0}, {-0x7FFFFFF0, -0x7FFFFFF0}};
    for (const wxPoint& p : places)
    {
        CImageEx target = CoreUniform(4, 4, 100, 100, 100, 255);
        CImageEx source = CoreUniform(2, 2, 200, 200, 200, 255);
        target.Mix(source, CImageEx::OpCopy, p.x, p.y, true);
        int changed = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                changed += target.Image.GetRed(x, y) == 200;
        // At -1, -1 only the source's last pixel lands on the target, at 3, 3 only its first; the
        // other places miss the target altogether.
        EXPECT_EQ(changed, (p.x == -1 || p.x == 3) ? 1 : 0) << p.x;
    }
}

TEST(ImageExLifecycle, CreateRefusesSizesThatCannotBePainted)
{
    CImageEx image;
    EXPECT_FALSE(image.Create(0, 5));
    EXPECT_FALSE(image.Create(5, -1));
    EXPECT_FALSE(image.Create(100000, 100000));
    EXPECT_FALSE(image.IsValid());
    // The same object can be created after refusals, and a new picture starts black and without an
    // alpha plane.
    ASSERT_TRUE(image.Create(3, 2));
    EXPECT_EQ(image.Image.GetRed(2, 1), 0);
    EXPECT_FALSE(image.AlphaIsValid());
    CImageEx copy;
    copy.Copy(image);
    // wxImage objects can share their pixel data, so painting the copy checks that the source does
    // not change with it.
    copy.Image.SetRGB(0, 0, 9, 9, 9);
    EXPECT_EQ(image.Image.GetRed(0, 0), 0);
}
