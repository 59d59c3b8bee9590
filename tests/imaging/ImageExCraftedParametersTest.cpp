// Effect parameters come from project files: every operation is run with the
// extremes a crafted file can hold and must leave a valid picture of a
// positive size, without dividing by zero or reaching outside its buffers.

#include "imaging/ImageEx.h"

#include <wx/image.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
CImageEx CraftedPicture(bool alpha)
{
    CImageEx image;
    // Unequal odd sides expose swapped width and height, and many of the tested values are larger
    // than the picture itself. The colours peak at 6 * 40 = 240 and 4 * 60 = 240, so they do not
    // wrap.
    image.Create(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            image.Image.SetRGB(x, y, static_cast<unsigned char>(x * 40), static_cast<unsigned char>(y * 60), 128);
    if (alpha)
    {
        image.Image.SetAlpha();
        // 35 is 7 * 5, the whole plane, and must follow the size above. The one transparent pixel
        // lets the effects meet alpha 0 as well as 200.
        std::memset(image.Image.GetAlpha(), 200, 35);
        image.Image.SetAlpha(0, 0, 0);
    }
    return image;
}

// -v without overflow.
int CraftedNeg(int v)
{
    // INT_MIN has no positive counterpart in an int and negating it is undefined, so it maps to
    // INT_MAX.
    return v == INT_MIN ? INT_MAX : -v;
}

// Small values around 0 try divisors, counts and radii, 255 and 256 the edge of a byte. 100000
// fits an int but its square does not, and the two ends overflow on almost any further addition or
// multiplication.
const int CraftedValues[] = {INT_MIN, -100000, -255, -3, -2, -1, 0, 1, 2, 3, 4, 5, 100, 255, 256, 100000, INT_MAX};
} // namespace

TEST(ImageExCraftedParameters, EveryOperationSurvivesExtremeValues)
{
    using Operation = std::function<void(CImageEx&, int)>;
    // The lambdas return nothing, so an operation may refuse a value; only the picture it leaves
    // behind is judged. One value usually feeds several parameters at once, and CraftedNeg
    // supplies the opposite sign where two of them should pull apart, as with the bounds of
    // Threshold.
    const std::vector<std::pair<std::string, Operation>> operations = {
        {"Light", [](CImageEx& i, int v) { i.Light(v, CraftedNeg(v)); }},
        {"Light long", [](CImageEx& i, int v) { i.Light(v < 0 ? LONG_MIN : LONG_MAX, v); }},
        {"HueSaturation", [](CImageEx& i, int v) { i.HueSaturation(v, v); }},
        {"Psychedelic", [](CImageEx& i, int v) { i.Psychedelic(v, v); }},
        {"Solarize", [](CImageEx& i, int v) { i.Solarize(v); }},
        {"OldPhoto", [](CImageEx& i, int v) { i.OldPhoto(v); }},
        {"Noise", [](CImageEx& i, int v) { i.Noise(v); }},
        {"Colorize", [](CImageEx& i, int v) { i.Colorize(static_cast<unsigned char>(v), 9, static_cast<float>(v)); }},
        {"Threshold", [](CImageEx& i, int v) { i.Threshold(v & 1, v, CraftedNeg(v), v, *wxRED, *wxBLUE); }},
        {"ReplaceColor", [](CImageEx& i, int v) { i.ReplaceColor(*wxRED, *wxBLUE, v); }},
        {"RotateChannels", [](CImageEx& i, int v) { i.RotateChannels(v); }},
        {"Aquarelle", [](CImageEx& i, int v) { i.Aquarelle(v); }},
        {"Comic", [](CImageEx& i, int v) { i.Comic(v, v); }},
        {"Metallic", [](CImageEx& i, int v) { i.Metallic(v, v, v); }},
        {"Filter", [](CImageEx& i, int v) {
             // The weights add up to 2v + 2 (INT_MIN aside), which is 0 for v = -1, so the kernel
             // sum can vanish independently of the last two arguments, which are 0 for v = 0.
             long kernel[9] = {v, CraftedNeg(v), v, 1, v, 1, CraftedNeg(v), 0, v};
             i.Filter(kernel, 3, v, v);
         }},
        {"Edge", [](CImageEx& i, int v) { i.Edge(v); }},
        {"Erode", [](CImageEx& i, int v) { i.Erode(v); }},
        {"Median", [](CImageEx& i, int v) { i.Median(v); }},
        {"OilPainting", [](CImageEx& i, int v) { i.OilPainting(v, v); }},
        {"MotionBlur", [](CImageEx& i, int v) { i.MotionBlur(v, v); }},
        {"Pixelate", [](CImageEx& i, int v) { i.Pixelate(v); }},
        {"GaussianBlur", [](CImageEx& i, int v) { i.GaussianBlur(v); }},
        {"Glow", [](CImageEx& i, int v) { i.Glow(v, v); }},
        {"NeonGlow", [](CImageEx& i, int v) { i.NeonGlow(*wxGREEN, v, v); }},
        {"Sketch", [](CImageEx& i, int v) { i.Sketch(v); }},
        {"Impressionism", [](CImageEx& i, int v) { i.Impressionism(v); }},
        {"Jitter", [](CImageEx& i, int v) { i.Jitter(v); }},
        {"Splash", [](CImageEx& i, int v) { i.Splash(v); }},
        {"Diffuse", [](CImageEx& i, int v) { i.Diffuse(v); }},
        {"Ripple", [](CImageEx& i, int v) { i.Ripple(v); }},
        {"CircleTransform", [](CImageEx& i, int v) { i.CircleTransform(v & 3, v, static_cast<float>(v)); }},
        {"CircleTransform tiny factor", [](CImageEx& i, int v) { i.CircleTransform(2, v, 1e-30f); }},
        {"SoftEdges", [](CImageEx& i, int v) { i.SoftEdges(v); }},
        {"InnerBevelFrame", [](CImageEx& i, int v) { i.InnerBevelFrame(v, v); }},
        {"WaterReflection", [](CImageEx& i, int v) { i.WaterReflection(v, v, v, v); }},
        {"Reflection", [](CImageEx& i, int v) { i.Reflection(v); }},
        {"FishEye", [](CImageEx& i, int v) { i.FishEye(v); }},
        {"MosaicTiles", [](CImageEx& i, int v) { i.MosaicTiles(v, v, v, *wxWHITE); }},
        {"Buttonize", [](CImageEx& i, int v) { i.Buttonize(v, v, v); }},
        {"Rotate", [](CImageEx& i, int v) { i.Rotate(static_cast<float>(v)); }},
        {"Expand", [](CImageEx& i, int v) { i.Expand(v, v, v, v, *wxRED); }},
        {"Crop", [](CImageEx& i, int v) { i.Crop(v, CraftedNeg(v), v / 2, v); }},
        {"Split", [](CImageEx& i, int v) { i.Split(v, v, v); }},
        {"Resample", [](CImageEx& i, int v) { i.Resample(v, v); }},
    };
    for (const auto& operation : operations)
    {
        for (bool alpha : {false, true})
        {
            for (int value : CraftedValues)
            {
                // A new picture for each run keeps a size or alpha change made by one value from
                // reaching the next.
                CImageEx image = CraftedPicture(alpha);
                operation.second(image, value);
                // The messages name the operation and the value but not the alpha flag, so a
                // failure may come from either kind of picture.
                ASSERT_TRUE(image.IsValid()) << operation.first << " " << value;
                ASSERT_GT(image.GetWidth(), 0) << operation.first << " " << value;
                ASSERT_GT(image.GetHeight(), 0) << operation.first << " " << value;
                // The limit is 33554432 pixels, against the 35 of the input. The product is taken
                // in long long because two large sides can overflow an int. Resample to 256 x 256
                // is well within it, while 100000 x 100000 has to be refused and leave the old
                // size.
                ASSERT_LE(static_cast<long long>(image.GetWidth()) * image.GetHeight(), 32LL * 1024 * 1024)
                    << operation.first << " " << value;
            }
        }
    }
}

TEST(ImageExCraftedParameters, WaterMarkSurvivesExtremeValues)
{
    for (int value : CraftedValues)
    {
        for (int type = 0; type <= 4; ++type)
        {
            // Odd types get the picture with an alpha plane, even types the one without.
            CImageEx image = CraftedPicture(type & 1);
            // In contrast to the test above the result counts: extreme values must still report
            // success. The four flags are bits of the value, so 5 sets the first and third, -1
            // sets them all and 0 none.
            EXPECT_TRUE(image.WaterMark("Ab", type, value, value, value, value, "DejaVu Sans", value & 1, value & 2,
                                        value & 4, value & 8, value, value, *wxRED))
                << type << " " << value;
            ASSERT_TRUE(image.IsValid());
            // The mark is drawn into the existing picture and must not enlarge it, however far off
            // its position or size would reach.
            EXPECT_EQ(image.GetWidth(), 7);
        }
    }
}
