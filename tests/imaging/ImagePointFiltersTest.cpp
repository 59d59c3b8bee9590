// The point filters: one table of cases per filter, each run on a small
// picture of one colour and checked pixel by pixel.

#include "imaging/ImageEx.h"

#include "support/PixelProbe.h"

#include <wx/image.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace
{
// Creates the picture and fills the whole rectangle through the wxImage inside it. No alpha plane
// is asked for here, so tests that need one beforehand call AlphaInit themselves.
CImageEx PointUniform(unsigned char r, unsigned char g, unsigned char b, int width = 3, int height = 2)
{
    CImageEx image;
    image.Create(width, height);
    image.Image.SetRGB(wxRect(0, 0, width, height), r, g, b);
    return image;
}

// Gives a colour as text such as "100,150,200", so a failed comparison prints readable channel
// values. Alpha is left out, so two colours that differ only in alpha compare equal here.
std::string PointText(const wxColour& c)
{
    return std::to_string(c.Red()) + "," + std::to_string(c.Green()) + "," + std::to_string(c.Blue());
}

// One row of a filter table. The function returns the filter's own success flag, which
// RunPointCases checks before it looks at the pixels.
struct PointCase
{
    std::string name;
    wxColour input;
    std::function<bool(CImageEx&)> apply;
    wxColour expected;
};

// Runs every case on a 3 x 2 picture of its input colour: every pixel must
// come out as expected, and the picture must have gained an opaque alpha plane.
void RunPointCases(const std::vector<PointCase>& cases)
{
    // An ASSERT in this helper returns from the helper alone, so the first row that fails one ends
    // the rest of its table. The pixel checks are EXPECTs and let the remaining rows run.
    for (const PointCase& c : cases)
    {
        // Each row gets a fresh picture, so no filter sees the result of the row before it.
        CImageEx image = PointUniform(c.input.Red(), c.input.Green(), c.input.Blue());
        ASSERT_TRUE(c.apply(image)) << c.name;
        ASSERT_EQ(image.GetWidth(), 3) << c.name;
        // Asserted rather than expected because the loop below reads GetAlpha, which needs an
        // alpha plane.
        ASSERT_TRUE(image.Image.HasAlpha()) << c.name;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
            {
                EXPECT_EQ(PointText(wxColour(image.Image.GetRed(x, y), image.Image.GetGreen(x, y),
                                             image.Image.GetBlue(x, y))),
                          PointText(c.expected))
                    << c.name << " at " << x << "," << y;
                EXPECT_EQ(image.Image.GetAlpha(x, y), 255) << c.name;
            }
    }
}

// Takes a colour through the class's own two conversions, so the rounding loss of the round trip
// is part of the expected value. A hue of 0 or more replaces the colour's hue and must fit a byte;
// a negative one, the default, keeps it. Hue, saturation and lightness travel in the red, green
// and blue slots of wxColour.
wxColour PointHslRoundTrip(const wxColour& colour, int hue = -1)
{
    wxColour hsl = CImageEx::RGBtoHSL(colour);
    if (hue >= 0)
        hsl = wxColour(static_cast<unsigned char>(hue), hsl.Green(), hsl.Blue());
    return CImageEx::HSLtoRGB(hsl);
}
} // namespace

TEST(ImagePointFilters, EveryOperationRefusesAnEmptyImage)
{
    // The arguments are ordinary ones for the most part, so that the missing picture is the reason
    // for the refusal. Filter also gets a null pointer, which must not be read before the empty
    // image is noticed.
    const std::vector<std::function<bool(CImageEx&)>> operations = {
        [](CImageEx& i) { return i.Light(0, 0); },
        [](CImageEx& i) { return i.HueSaturation(100, 100); },
        [](CImageEx& i) { return i.GrayScale(); },
        [](CImageEx& i) { return i.Negative(); },
        [](CImageEx& i) { return i.OldPhoto(30); },
        [](CImageEx& i) { return i.Colorize(1, 2, 0.5f); },
        [](CImageEx& i) { return i.Threshold(true, 1, 2, 0, *wxBLACK, *wxWHITE); },
        [](CImageEx& i) { return i.Metallic(1, 4, 0); },
        [](CImageEx& i) { return i.Filter(nullptr, 3, 0, 0); },
        [](CImageEx& i) { return i.GaussianBlur(10); },
        [](CImageEx& i) { return i.Glow(10, 10); },
        [](CImageEx& i) { return i.Sketch(10); },
        [](CImageEx& i) { return i.CircleTransform(1, 0, 0); },
        [](CImageEx& i) { return i.InnerBevelFrame(3, 3); },
    };
    for (const auto& operation : operations)
    {
        // A new empty image for each operation keeps one that wrongly creates a picture from
        // hiding the next failure; the second check catches a filter that returns false but still
        // leaves a picture behind.
        CImageEx empty;
        EXPECT_FALSE(operation(empty));
        EXPECT_FALSE(empty.IsValid());
    }
}

TEST(ImagePointFilters, LightHueSaturationAndGreys)
{
    // The Light rows follow from distances to 128: contrast 100 doubles them, so 100 gives 128 -
    // 56 = 72, 150 gives 172, and 200 would give 272 and stops at 255. Contrast -100 removes them,
    // leaving 128, and brightness -20 makes 108. The largest int for both must still end at 255
    // instead of wrapping. Saturation 0 leaves the lightness, (200 + 50) / 2 = 125. Red's hue 0
    // turned by -127 is expected at 128, which is -127 + 255.
    RunPointCases({
        {"Light(0,0) keeps", {100, 150, 200}, [](CImageEx& i) { return i.Light(0, 0); }, {100, 150, 200}},
        {"Light brightness", {100, 150, 200}, [](CImageEx& i) { return i.Light(10, 0); }, {110, 160, 210}},
        {"Light contrast -100", {10, 150, 250}, [](CImageEx& i) { return i.Light(-20, -100); }, {108, 108, 108}},
        {"Light clamps", {100, 150, 200}, [](CImageEx& i) { return i.Light(300, 0); }, {255, 255, 255}},
        {"Light contrast 100", {100, 150, 200}, [](CImageEx& i) { return i.Light(0, 100); }, {72, 172, 255}},
        {"Light huge values", {100, 150, 200}, [](CImageEx& i) { return i.Light(0x7FFFFFFF, 0x7FFFFFFF); },
         {255, 255, 255}},
        {"HueSaturation identity", {200, 100, 50}, [](CImageEx& i) { return i.HueSaturation(100, 100); },
         PointHslRoundTrip({200, 100, 50})},
        {"HueSaturation hue 0 turns by -127", {255, 0, 0}, [](CImageEx& i) { return i.HueSaturation(0, 100); },
         PointHslRoundTrip({255, 0, 0}, 128)},
        {"HueSaturation saturation 0", {200, 100, 50}, [](CImageEx& i) { return i.HueSaturation(100, 0); },
         {125, 125, 125}},
        {"GrayScale", {100, 150, 200}, [](CImageEx& i) { return i.GrayScale(); }, {143, 143, 143}},
        {"Negative", {100, 150, 200}, [](CImageEx& i) { return i.Negative(); }, {155, 105, 55}},
        {"InvertLuminance black", {0, 0, 0}, [](CImageEx& i) { return i.InvertLuminance(); }, {255, 255, 255}},
        {"Sepia", {100, 150, 200}, [](CImageEx& i) { return i.Sepia(); }, {189, 126, 84}},
        {"Sepia bright", {250, 250, 250}, [](CImageEx& i) { return i.Sepia(); }, {255, 236, 194}},
        {"Sepia dark", {10, 10, 10}, [](CImageEx& i) { return i.Sepia(); }, {59, 0, 0}},
        {"OldPhoto(0)", {100, 150, 200}, [](CImageEx& i) { return i.OldPhoto(0); }, {142, 142, 142}},
        {"Metallic(0,3,0) grey on 4 levels", {30, 60, 90}, [](CImageEx& i) { return i.Metallic(0, 3, 0); },
         {241, 241, 241}},
        {"Metallic levels 0 is taken as 1, so 2", {30, 60, 90}, [](CImageEx& i) { return i.Metallic(0, 0, 0); },
         {118, 118, 118}},
    });
}

TEST(ImagePointFilters, TablesOfTonesAndChannels)
{
    // Solarize(20) inverts only values within 20 of 128: 148 becomes 107 and 128 becomes 127,
    // while 100 lies below the band and stays. RotateChannels knows 1 to 5; 0 and 6 leave the
    // colour alone. Thermique keeps the single greatest channel and clears the others, but a tie
    // for the top leaves the pixel unchanged. For Black, one channel at 127 is enough to give
    // black. Ten Comic passes move a value by 50, stopping at 0 and 255, and a huge pass count
    // must still finish.
    RunPointCases({
        {"Psychedelic(0) keeps", {64, 128, 200}, [](CImageEx& i) { return i.Psychedelic(0, 10); }, {64, 128, 200}},
        {"Psychedelic(100,10)", {64, 64, 200}, [](CImageEx& i) { return i.Psychedelic(100, 10); }, {254, 254, 4}},
        {"Solarize band", {100, 128, 148}, [](CImageEx& i) { return i.Solarize(20); }, {100, 127, 107}},
        {"Solarize huge band", {0, 128, 255}, [](CImageEx& i) { return i.Solarize(0x7FFFFFFF); }, {255, 127, 0}},
        {"RotateChannels 1", {10, 20, 30}, [](CImageEx& i) { return i.RotateChannels(1); }, {10, 30, 20}},
        {"RotateChannels 2", {10, 20, 30}, [](CImageEx& i) { return i.RotateChannels(2); }, {30, 10, 20}},
        {"RotateChannels 3", {255, 0, 0}, [](CImageEx& i) { return i.RotateChannels(3); }, {0, 0, 255}},
        {"RotateChannels 4", {10, 20, 30}, [](CImageEx& i) { return i.RotateChannels(4); }, {20, 10, 30}},
        {"RotateChannels 5", {10, 20, 30}, [](CImageEx& i) { return i.RotateChannels(5); }, {20, 30, 10}},
        {"RotateChannels 0", {10, 20, 30}, [](CImageEx& i) { return i.RotateChannels(0); }, {10, 20, 30}},
        {"RotateChannels 6", {10, 20, 30}, [](CImageEx& i) { return i.RotateChannels(6); }, {10, 20, 30}},
        {"Thermique shared top", {200, 200, 10}, [](CImageEx& i) { return i.Thermique(); }, {200, 200, 10}},
        {"Thermique red", {200, 100, 10}, [](CImageEx& i) { return i.Thermique(); }, {200, 0, 0}},
        {"Thermique green", {10, 100, 50}, [](CImageEx& i) { return i.Thermique(); }, {0, 100, 0}},
        {"Black dark", {126, 126, 126}, [](CImageEx& i) { return i.Black(); }, {255, 255, 255}},
        {"Black light", {127, 0, 0}, [](CImageEx& i) { return i.Black(); }, {0, 0, 0}},
        {"Aquarelle light", {200, 200, 200}, [](CImageEx& i) { return i.Aquarelle(2); }, {190, 190, 190}},
        {"Aquarelle dark", {50, 50, 50}, [](CImageEx& i) { return i.Aquarelle(2); }, {60, 60, 60}},
        {"Aquarelle mixed", {120, 50, 50}, [](CImageEx& i) { return i.Aquarelle(2); }, {120, 50, 50}},
        {"Aquarelle out of range", {250, 250, 130}, [](CImageEx& i) { return i.Aquarelle(-2); }, {250, 250, 140}},
        {"Comic light", {200, 200, 200}, [](CImageEx& i) { return i.Comic(1, 10); }, {200, 250, 250}},
        {"Comic stops at 255", {200, 240, 250}, [](CImageEx& i) { return i.Comic(1, 10); }, {200, 255, 255}},
        {"Comic dark", {100, 100, 100}, [](CImageEx& i) { return i.Comic(1, 10); }, {50, 50, 50}},
        {"Comic endless passes", {100, 100, 100}, [](CImageEx& i) { return i.Comic(1, 0x7FFFFFFF); }, {0, 0, 0}},
        {"Flame bluish", {50, 100, 150}, [](CImageEx& i) { return i.Flame(); }, {150, 100, 17}},
        {"Flame reddish", {200, 10, 10}, [](CImageEx& i) { return i.Flame(); }, {200, 10, 10}},
    });
}

TEST(ImagePointFilters, ThresholdColorizeAndReplace)
{
    // The colour a full Colorize should reach: hue 30 and saturation 200 from the call, with the
    // lightness of the input, which RGBtoHSL returns in the blue slot.
    const wxColour fullColour = CImageEx::HSLtoRGB(wxColour(30, 200, CImageEx::RGBtoHSL(wxColour(100, 150, 200)).Blue()));
    // Mixes the full colour with the input 100, 150, 200 in 256ths, rounding down. Weight 128
    // stands for the amount 0.5, and weight 256 would return the full colour exactly.
    auto blend = [&](int weight) {
        return wxColour(static_cast<unsigned char>((fullColour.Red() * weight + 100 * (256 - weight)) >> 8),
                        static_cast<unsigned char>((fullColour.Green() * weight + 150 * (256 - weight)) >> 8),
                        static_cast<unsigned char>((fullColour.Blue() * weight + 200 * (256 - weight)) >> 8));
    };
    // Amounts outside 0 to 1 act as the nearer end. The amount 0.9995 is 255.87 in 256ths, yet it
    // must give the full colour and not a blend one step short. Threshold with the unknown channel
    // 9 and the range 0 to 0 lands inside, so such a channel has to count as 0. ReplaceColor
    // compares channel by channel and includes the tolerance itself: 15 and 5 are both 5 away from
    // 10 and match, 16 is 6 away and does not.
    RunPointCases({
        {"Threshold inside", {200, 200, 200}, [](CImageEx& i) { return i.Threshold(true, 128, 255, 0, *wxBLACK, *wxWHITE); },
         {255, 255, 255}},
        {"Threshold levels", {100, 100, 100}, [](CImageEx& i) { return i.Threshold(true, 128, 255, 0, *wxBLACK, *wxWHITE); },
         {96, 96, 96}},
        {"Threshold outside colour", {100, 100, 100},
         [](CImageEx& i) { return i.Threshold(false, 128, 255, 0, *wxRED, *wxWHITE); }, {255, 0, 0}},
        {"Threshold on blue", {10, 10, 200}, [](CImageEx& i) { return i.Threshold(false, 150, 255, 3, *wxRED, *wxGREEN); },
         {0, 255, 0}},
        {"Threshold unknown channel", {10, 10, 200},
         [](CImageEx& i) { return i.Threshold(false, 0, 0, 9, *wxRED, *wxGREEN); }, {0, 255, 0}},
        {"Colorize 0 keeps", {100, 150, 200}, [](CImageEx& i) { return i.Colorize(30, 200, 0.0f); }, {100, 150, 200}},
        {"Colorize 1", {100, 150, 200}, [](CImageEx& i) { return i.Colorize(30, 200, 1.0f); }, fullColour},
        {"Colorize 0.9995", {100, 150, 200}, [](CImageEx& i) { return i.Colorize(30, 200, 0.9995f); }, fullColour},
        {"Colorize above 1", {100, 150, 200}, [](CImageEx& i) { return i.Colorize(30, 200, 7.0f); }, fullColour},
        {"Colorize 0.5", {100, 150, 200}, [](CImageEx& i) { return i.Colorize(30, 200, 0.5f); }, blend(128)},
        {"Colorize below 0", {100, 150, 200}, [](CImageEx& i) { return i.Colorize(30, 200, -3.0f); }, {100, 150, 200}},
        {"ReplaceColor edge of tolerance", {15, 5, 10},
         [](CImageEx& i) { return i.ReplaceColor({10, 10, 10}, {1, 2, 3}, 5); }, {1, 2, 3}},
        {"ReplaceColor beyond tolerance", {16, 10, 10},
         [](CImageEx& i) { return i.ReplaceColor({10, 10, 10}, {1, 2, 3}, 5); }, {16, 10, 10}},
    });

    // With an alpha plane the matching pixels take the new colour's alpha.
    CImageEx image = PointUniform(10, 10, 10);
    // One pixel that does not match, to show that both its colour and its alpha survive the
    // replacement.
    image.Image.SetRGB(0, 0, 99, 99, 99);
    image.AlphaInit();
    // Tolerance 0 accepts only the exact colour. The new colour is fully transparent, so the
    // matching pixel at 1,0 drops from alpha 255 to 0.
    ASSERT_TRUE(image.ReplaceColor({10, 10, 10}, wxColour(0, 0, 0, 0), 0));
    EXPECT_EQ(image.AlphaGet(1, 0), 0);
    EXPECT_EQ(image.AlphaGet(0, 0), 255);
    EXPECT_EQ(image.Image.GetRed(0, 0), 99);
}

TEST(ImagePointFilters, RandomFiltersChangeEachRunAndStayInRange)
{
    // With 4800 bytes per picture, two random runs agreeing by chance is practically impossible; a
    // tiny picture could make the comparison below fail now and then.
    CImageEx first = PointUniform(120, 120, 120, 40, 40);
    CImageEx second;
    // Both runs must start from the same pixels, so that any difference afterwards comes from the
    // noise alone.
    second.Copy(first);
    ASSERT_TRUE(first.Noise(100));
    ASSERT_TRUE(second.Noise(100));
    EXPECT_NE(0, std::memcmp(first.Image.GetData(), second.Image.GetData(), 40 * 40 * 3));

    CImageEx kept = PointUniform(120, 120, 120, 10, 10);
    // Strength 0 is the edge case where there is no range to draw from: the call must succeed and
    // change nothing.
    ASSERT_TRUE(kept.Noise(0));
    EXPECT_EQ(kept.Image.GetRed(5, 5), 120);

    CImageEx old1 = PointUniform(120, 120, 120, 40, 40), old2 = PointUniform(120, 120, 120, 40, 40);
    ASSERT_TRUE(old1.OldPhoto(60));
    ASSERT_TRUE(old2.OldPhoto(60));
    EXPECT_NE(0, std::memcmp(old1.Image.GetData(), old2.Image.GetData(), 40 * 40 * 3));
    // Red and green stay equal, blue is scaled down by strength / 3 percent.
    EXPECT_EQ(old1.Image.GetRed(7, 7), old1.Image.GetGreen(7, 7));
    // Strength 60 takes 60 / 3 = 20 percent off blue. The division is in whole numbers, so a red
    // of 121 goes with a blue of 9680 / 100 = 96.
    EXPECT_EQ(old1.Image.GetBlue(7, 7), old1.Image.GetRed(7, 7) * 80 / 100);

    // Strengths that would make a zero or negative modulus run without fault.
    for (int strength : {-3, -100, -0x7FFFFFF})
    {
        // Only the return value is checked, since these strengths have no defined look.
        CImageEx crafted = PointUniform(120, 120, 120, 8, 8);
        EXPECT_TRUE(crafted.OldPhoto(strength));
    }
}

TEST(ImagePointFilters, MakeGradientRampsDivideBy256)
{
    // Zeroed so that a nonzero entry can only come from MakeGradient.
    unsigned char red[256] = {}, green[256] = {}, blue[256] = {};
    // Entries 0 to 2 run from the colour 0,10,255 to 255,10,0. The ends are exact, but entries
    // between them are rounded down: the middle red is 127, and the middle green is 9 although
    // green is 10 at both ends.
    MakeGradient(0, 2, 0, 10, 255, 255, 10, 0, red, green, blue);
    EXPECT_EQ(red[0], 0);
    EXPECT_EQ(red[1], 127);
    EXPECT_EQ(red[2], 255);
    EXPECT_EQ(green[1], 9);
    EXPECT_EQ(blue[1], 127);
    EXPECT_EQ(blue[2], 0);
    unsigned char untouched[256];
    // The value 7 appears in neither colour of the two calls below, so any write would show.
    std::memset(untouched, 7, sizeof untouched);
    // A ramp of no length, then one that runs backwards: neither may write. One array can serve as
    // all three channels because only the absence of writes matters.
    MakeGradient(5, 5, 1, 1, 1, 2, 2, 2, untouched, untouched, untouched);
    MakeGradient(9, 3, 1, 1, 1, 2, 2, 2, untouched, untouched, untouched);
    // Entry 5 is the start of the first ramp and lies between 3 and 9, so it would be hit by
    // either call if it wrote.
    EXPECT_EQ(untouched[5], 7);
    // Entries beyond the table are never written.
    MakeGradient(250, 400, 1, 1, 1, 2, 2, 2, red, green, blue);
    // The part of the ramp inside the table is still written: entry 250 is its start and holds the
    // start colour.
    EXPECT_EQ(red[250], 1);
}

TEST(ImagePointFilters, MetallicStylesColourTheGreyRamps)
{
    // The two pictures are equal and get the same levels and offset, so the style number alone
    // makes the difference.
    CImageEx gold = PointUniform(30, 60, 90), ice = PointUniform(30, 60, 90);
    ASSERT_TRUE(gold.Metallic(1, 4, 0));
    ASSERT_TRUE(ice.Metallic(2, 4, 0));
    // Grey 241 lies on the last ramp, towards white.
    EXPECT_GT(gold.Image.GetRed(0, 0), gold.Image.GetBlue(0, 0));
    // Only the order of red and blue is compared, which leaves the exact tints of a style free to
    // change.
    EXPECT_GT(ice.Image.GetBlue(0, 0), ice.Image.GetRed(0, 0));
    // An offset moves the table: index |offset + i| mod 256 takes entry i.
    CImageEx shifted = PointUniform(62, 62, 62);
    // With offset 2, entry 60 moves to index 62, so grey 62 must read the 241 that grey 60 reads
    // without an offset.
    ASSERT_TRUE(shifted.Metallic(0, 4, 2));
    EXPECT_EQ(shifted.Image.GetRed(0, 0), PointUniform(60, 60, 60).Metallic(0, 4, 0) ? 241 : 0);
}
