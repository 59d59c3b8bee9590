/*
 * Checks the making of soft shadows, from the integer filter up to finished images. Alpha values
 * are scaled by 256 into a buffer of integers, blurred by repeated running sums along rows and
 * then columns, and shifted back by 8 bits into the alpha of a coloured image. The first tests fix
 * the filter and the transposition by hand-worked numbers, the next ones the whole blur, and the
 * last ones the image conversions and size limits. Expected values are exact because each pass
 * rounds down, so changing the number or order of passes changes them.
 */
#include "support/TestSupport.h"

#include "foundation/ShadowBlur.h"

#include <wx/colour.h>
#include <wx/image.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace
{
using Buffer = std::vector<std::uint32_t>;

// Full alpha in the scaled form: 255 * 256. The low eight bits keep fractions that would be lost
// if the passes worked on plain alpha.
const std::uint32_t Opaque = 65280;

// Takes the buffer by value because BlurRecursive works in place, so callers can compare the
// result with their untouched input.
Buffer Blurred(Buffer buffer, int width, int height, int size)
{
    BlurRecursive(buffer.data(), width, height, size);
    return buffer;
}
} // namespace

TEST(ShadowBlur, RunningFilterSumsTheWindowAndRoundsDown)
{
    const Buffer source = {10, 20, 0, 5, 7};
    struct Case
    {
        int lead;
        int size;
        Buffer expected;
    };
    // Output j sums source[j + lead - size + 1 .. j + lead] (values outside
    // count as 0) and divides by size.
    const std::vector<Case> cases = {
        {1, 3, {10, 10, 8, 4, 4}},  // 30/3, 30/3, 25/3, 12/3, 12/3
        {2, 4, {7, 8, 8, 3, 3}},    // 30/4, 35/4, 32/4, 12/4, 12/4
        {0, 2, {5, 15, 10, 2, 6}},  // 10/2, 30/2, 20/2, 5/2, 12/2
        {4, 5, {8, 6, 2, 2, 1}},    // 42/5, 32/5, 12/5, 12/5, 7/5
        {2, 5, {6, 7, 8, 6, 2}},    // 30/5, 35/5, 42/5, 32/5, 12/5
    };
    for (const Case& c : cases)
    {
        // The fill value 999 occurs in no expected result, so an output the filter skipped would
        // stand out.
        Buffer destination(source.size(), 999);
        RecursiveFilterHor(source.data(), destination.data(), 5, c.lead, c.size);
        EXPECT_EQ(destination, c.expected) << "lead " << c.lead << " size " << c.size;
    }
}

TEST(ShadowBlur, RunningFilterWritesNothingForShortSequencesOrBadLeads)
{
    const Buffer source = {100, 200, 300, 400};
    struct Case
    {
        int count;
        int lead;
        int size;
    };
    // A usable call needs at least as many values as the window, a window of at least one, and a
    // lead from 0 to size - 1.
    const std::vector<Case> cases = {
        {4, 2, 5},   // fewer values than the window
        {0, 0, 1},   // empty sequence
        {4, 3, 3},   // lead reaching past the window
        {4, -1, 3},  // negative lead
        {4, 0, 0},   // no window
    };
    for (const Case& c : cases)
    {
        Buffer destination(source.size(), 7);
        RecursiveFilterHor(source.data(), destination.data(), c.count, c.lead, c.size);
        EXPECT_EQ(destination, Buffer(4, 7)) << c.count << " " << c.lead << " " << c.size;
    }

    // Exactly as many values as the window is enough.
    Buffer destination(3, 7);
    // The source holds a fourth value, 400, beyond the given count. The last output must treat it
    // as 0: (200 + 300) / 3 = 166, where reading it would give 300.
    RecursiveFilterHor(source.data(), destination.data(), 3, 1, 3);
    EXPECT_EQ(destination, (Buffer{100, 200, 166}));
}

TEST(ShadowBlur, TransposeSwapsRowsAndColumns)
{
    // 3 wide, 2 high.
    const Buffer source = {1, 2, 3,
                           4, 5, 6};
    Buffer transposed(6, 0);
    // Width and height describe the source. The value at column x, row y moves to index x * height
    // + y: the 2 at column 1, row 0 goes to 1 * 2 + 0 = 2. Going back therefore needs the two
    // sizes swapped.
    TransposeBits(source.data(), transposed.data(), 3, 2);
    EXPECT_EQ(transposed, (Buffer{1, 4,
                                  2, 5,
                                  3, 6}));
    Buffer back(6, 0);
    TransposeBits(transposed.data(), back.data(), 2, 3);
    EXPECT_EQ(back, source);
}

TEST(ShadowBlur, BlurOfThreeValuesByHand)
{
    // Size 3, leads 1 and 1; three values: out0 = (a+b)/3, out1 = (a+b+c)/3,
    // out2 = (b+c)/3.
    // Rows:    [0,729,0] -> [243,243,243] -> [162,243,162] -> [135,189,135] -> [108,153,108]
    // Columns: -> [87,123,87] -> [70,99,70] -> [56,79,56] -> [45,63,45]
    EXPECT_EQ(Blurred({0, 729, 0}, 3, 1, 3), (Buffer{45, 63, 45}));
    // Transposing a single row or column leaves the order of the values unchanged, so both shapes
    // go through the same eight passes.
    EXPECT_EQ(Blurred({0, 729, 0}, 1, 3, 3), (Buffer{45, 63, 45}));
}

TEST(ShadowBlur, BlurRunsOverTheWholeBufferAsOneSequence)
{
    // Expected values follow the window definition pass by pass: four passes
    // along the buffer as one sequence (windows cross from one row into the
    // next), transpose, four passes, transpose back.
    struct Case
    {
        const char* name;
        Buffer input;
        int width;
        int height;
        int size;
        Buffer expected;
    };
    // In the first case the lit value is at index 5, two steps after index 3, the end of the row
    // above, so it spreads there as well. An even window has no middle: with size 4, lead 2 covers
    // j-1 to j+2 and lead 1 covers j-2 to j+1, shifting half a step in opposite directions.
    const std::vector<Case> cases = {
        {"4x3 odd size",
         {0, 0, 0, 0,
          0, Opaque, 0, 0,
          0, 0, 0, 0},
         4, 3, 3,
         {2496, 5858, 5928, 5242,
          4366, 5977, 5918, 4058,
          5431, 5957, 5759, 2248}},
        {"4x3 even size, leads 2 and 1",
         {0, Opaque, 0, 0,
          0, 0, 30000, 0,
          0, 0, 0, 0},
         4, 3, 4,
         {2653, 5666, 5804, 4180,
          4084, 5900, 5499, 2801,
          5029, 5897, 4972, 1597}},
        {"one row, odd size",
         {Opaque, 0, 0, 0, 0, Opaque, 0, 0}, 8, 1, 3,
         {4247, 7729, 10166, 11689, 12316, 11689, 9341, 5232}},
        {"one row, even size",
         {Opaque, 0, 0, 0, 0, Opaque, 0, 0}, 8, 1, 4,
         {3863, 6206, 8069, 9253, 9387, 8405, 5852, 3412}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Blurred(c.input, c.width, c.height, c.size), c.expected) << c.name;
}

TEST(ShadowBlur, SmallSizesAndShortBuffersLeaveTheMaskAlone)
{
    const Buffer mask = {0, Opaque, 300, 0,
                         12, 0, Opaque, 1};
    EXPECT_EQ(Blurred(mask, 4, 2, 0), mask);
    EXPECT_EQ(Blurred(mask, 4, 2, 1), mask);
    EXPECT_EQ(Blurred(mask, 4, 2, -3), mask);
    // A size of 2 is blurred just like 3, which is the smallest size with an effect of its own.
    EXPECT_EQ(Blurred(mask, 4, 2, 2), Blurred(mask, 4, 2, 3));
    EXPECT_NE(Blurred(mask, 4, 2, 3), mask);

    // Four values in all, window of five: no pass filters, the two
    // transpositions still run and cancel out.
    const Buffer small = {1000, 2000, 3000, 4000};
    EXPECT_EQ(Blurred(small, 2, 2, 5), small);
}

TEST(ShadowBlur, SinglePixelSpreadsOverNineByNineAndLosesToRounding)
{
    const int width = 21;
    const int height = 21;
    Buffer mask(width * height, 0);
    // Each pass of size 3 reaches one pixel further, so four passes reach from 10 - 4 = 6 to 10 +
    // 4 = 14 in both directions. The margin of six pixels keeps the blur from running over a row's
    // end into the next row.
    mask[10 * width + 10] = Opaque;
    const Buffer blurred = Blurred(mask, width, height, 3);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const bool inside = x >= 6 && x <= 14 && y >= 6 && y <= 14;
            EXPECT_EQ(blurred[y * width + x] != 0, inside) << x << "," << y;
        }
    // Corner: 65280/3/3/3/3 = 805 along the row, then 268, 89, 29, 9.
    EXPECT_EQ(blurred[6 * width + 6], 9u);
    EXPECT_EQ(blurred[14 * width + 14], 9u);

    // The type of the start value is the type std::accumulate adds in, so the sum is kept in 64
    // bits.
    const std::uint64_t total = std::accumulate(blurred.begin(), blurred.end(), std::uint64_t{0});
    EXPECT_LT(total, Opaque);
    // Rounding down may lose something in every pass, but less than a tenth overall: the total has
    // to stay above 58752.
    EXPECT_GT(total, Opaque * 9 / 10);
}

TEST(ShadowBlur, AlphaIntoMaskRoundsHalvesUp)
{
    wxImage image(4, 1);
    // Without arguments this creates the alpha channel, which must exist before single values can
    // be set.
    image.SetAlpha();
    const unsigned char alphas[] = {255, 1, 0, 128};
    for (int x = 0; x < 4; ++x)
        image.SetAlpha(x, 0, alphas[x]);

    struct Case
    {
        double intensity;
        Buffer expected;
    };
    // Each value is alpha * 256 * intensity, rounded. An intensity of 2 goes past 65280 unclamped,
    // since the limit is applied only on the way back to an image. The intensity 0.005859375 is
    // exactly 1.5 / 256, so its halves are true halves and not products of floating-point error.
    const std::vector<Case> cases = {
        {1.0, {65280, 256, 0, 32768}},
        {0.5, {32640, 128, 0, 16384}},
        {2.0, {130560, 512, 0, 65536}},
        {0.001, {65, 0, 0, 33}},        // 65.28, 0.256, 0, 32.768
        {0.00390625, {255, 1, 0, 128}}, // 1/256: 255, 1 exactly
        {0.005859375, {383, 2, 0, 192}}, // 382.5 and 1.5 round up
        {-1.0, {0, 0, 0, 0}},           // no negative alpha
    };
    for (const Case& c : cases)
    {
        Buffer mask(4, 77);
        AlphaShr16Intensity(image, mask.data(), c.intensity);
        EXPECT_EQ(mask, c.expected) << "intensity " << c.intensity;
    }
}

TEST(ShadowBlur, ImageWithoutAlphaCountsAsOpaque)
{
    wxImage image(2, 2);
    ASSERT_FALSE(image.HasAlpha());
    Buffer mask(4, 0);
    AlphaShr16Intensity(image, mask.data(), 1.0);
    EXPECT_EQ(mask, Buffer(4, Opaque));
}

TEST(ShadowBlur, MaskIntoColouredImageSaturates)
{
    // The way back drops the low eight bits without rounding: 65279 gives 254, 255 gives 0 and
    // 32640 gives 127. Results above 255, such as 70000 >> 8 = 273, are held at 255 instead of
    // wrapping round.
    const Buffer mask = {65280, 65279, 255, 256, 0, 70000, 130560, 32640};
    wxImage image(4, 2);
    image.SetAlpha();
    AlphaShl16Color(image, mask.data(), wxColour(10, 20, 30));

    const unsigned char expected[] = {255, 254, 0, 1, 0, 255, 255, 127};
    for (int i = 0; i < 8; ++i)
    {
        const int x = i % 4;
        const int y = i / 4;
        EXPECT_EQ(image.GetAlpha(x, y), expected[i]) << "value " << mask[i];
        EXPECT_EQ(image.GetRed(x, y), 10);
        EXPECT_EQ(image.GetGreen(x, y), 20);
        EXPECT_EQ(image.GetBlue(x, y), 30);
    }

    // An image without an alpha channel gets one.
    wxImage plain(2, 1);
    // This image has two pixels, so only the first two mask values are used.
    AlphaShl16Color(plain, mask.data(), wxColour(1, 2, 3));
    ASSERT_TRUE(plain.HasAlpha());
    EXPECT_EQ(plain.GetAlpha(0, 0), 255);
    EXPECT_EQ(plain.GetAlpha(1, 0), 254);
}

TEST(ShadowBlur, ShadowRoundTripThroughImage)
{
    // A 3x1 opaque-centred picture: mask, blur, colour back.
    wxImage picture(3, 1);
    picture.SetAlpha();
    picture.SetAlpha(0, 0, 0);
    picture.SetAlpha(1, 0, 255);
    picture.SetAlpha(2, 0, 0);

    Buffer mask(3, 0);
    AlphaShr16Intensity(picture, mask.data(), 1.0);
    BlurRecursive(mask.data(), 3, 1, 3);
    // Same steps as the hand-computed three-value blur, from 65280:
    // rows 21760, 14506/21760/14506, 12088/16924/12088, 9670/13700/9670
    // columns 7790/11013/7790, 6267/8864/6267, 5043/7132/5043, 4058/5739/4058
    EXPECT_EQ(mask, (Buffer{4058, 5739, 4058}));

    wxImage shadow(3, 1);
    shadow.SetAlpha();
    AlphaShl16Color(shadow, mask.data(), wxColour(0, 0, 0));
    // The shift leaves 15 at both ends and 22 in the middle.
    EXPECT_EQ(shadow.GetAlpha(0, 0), 4058 >> 8);
    EXPECT_EQ(shadow.GetAlpha(1, 0), 5739 >> 8);
    EXPECT_EQ(shadow.GetAlpha(2, 0), 4058 >> 8);
}

TEST(ShadowBlur, ShapeShadowTakesEveryPaintedPixelAtTheOpacity)
{
    // A 3 by 1 shape with only its middle pixel painted (faintly: any alpha
    // counts in full); no blur, so the strength shows unchanged.
    wxImage mask = TransparentImage(3, 1);
    ASSERT_TRUE(mask.HasAlpha());
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(mask.GetAlpha(x, 0), 0);
    mask.SetAlpha(1, 0, 1);
    const wxColour colour(10, 20, 30);
    // An opacity of 50 already gives full strength and higher values add nothing. An opacity of 10
    // gives 0.2 * 65280 = 13056, and 13056 >> 8 = 51. Negative values count as 0.
    const struct
    {
        int opacity;
        int alpha;  // Round(opacity / 50 * 65280) >> 8, at most 255
    } cases[] = {{50, 255}, {25, 127}, {10, 51}, {100, 255}, {0, 0}, {-20, 0}};
    for (const auto& c : cases)
    {
        const wxImage shadow = BlurredShadow(mask, c.opacity, 0, colour);
        ASSERT_EQ(shadow.GetSize(), wxSize(3, 1));
        ASSERT_TRUE(shadow.HasAlpha());
        EXPECT_EQ(shadow.GetAlpha(1, 0), c.alpha) << "opacity " << c.opacity;
        EXPECT_EQ(shadow.GetAlpha(0, 0), 0) << "opacity " << c.opacity;
        EXPECT_EQ(shadow.GetAlpha(2, 0), 0) << "opacity " << c.opacity;
        // The colour is set even where the alpha is 0.
        EXPECT_EQ(wxColour(shadow.GetRed(0, 0), shadow.GetGreen(0, 0), shadow.GetBlue(0, 0)), colour);
    }

    // Blurred, the strength spreads to the neighbours and the total is kept
    // but for rounding.
    wxImage wide = TransparentImage(9, 9);
    wide.SetAlpha(4, 4, 255);
    const wxImage soft = BlurredShadow(wide, 50, 3, colour);
    // One neighbour to the side and one above, so a blur that worked in one direction only would
    // fail.
    EXPECT_GT(soft.GetAlpha(3, 4), 0);
    EXPECT_GT(soft.GetAlpha(4, 3), 0);
    EXPECT_LT(soft.GetAlpha(4, 4), 255);

    // A mask without an alpha channel counts as painted all over.
    const wxImage opaque = BlurredShadow(wxImage(2, 2), 50, 0, colour);
    EXPECT_EQ(opaque.GetAlpha(0, 0), 255);
    EXPECT_EQ(opaque.GetAlpha(1, 1), 255);
}

TEST(ShadowBlur, PicturesBeyondTheBoundsAreNotMade)
{
    struct Case
    {
        int width;
        int height;
        bool made;
    };
    // Both a limit on each side and a limit on the pixel count apply: 4096 * 8192 is 33554432, and
    // one more row is refused. For the last case 90000 * 90000 is 8.1 billion, so a product taken
    // in int could wrap to a value that looks acceptable.
    const Case cases[] = {
        {1, 1, true},
        {MaxPaintSide, 512, true},
        {4096, 8192, true},              // exactly MaxPaintPixels
        {0, 10, false},
        {10, -1, false},
        {MaxPaintSide + 1, 1, false},
        {4096, 8193, false},
        {90000, 90000, false},           // the pixel count overflows an int
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_EQ(IsPaintableSize(c.width, c.height), c.made);
        const wxImage image = TransparentImage(c.width, c.height);
        // Fatal on purpose, because the size and alpha of an invalid image can't be read below.
        ASSERT_EQ(image.IsOk(), c.made);
        if (c.made)
        {
            EXPECT_EQ(image.GetSize(), wxSize(c.width, c.height));
            EXPECT_EQ(image.GetAlpha()[0], 0);
        }
        // An invalid mask must give an invalid shadow, so a refused size carries through to the
        // caller.
        if (!c.made)
            EXPECT_FALSE(BlurredShadow(image, 50, 4, *wxBLACK).IsOk());
    }
    EXPECT_EQ(BlurredShadow(TransparentImage(3, 2), 50, 4, *wxBLACK).GetSize(), wxSize(3, 2));
}
