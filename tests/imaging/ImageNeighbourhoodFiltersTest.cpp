// The neighbourhood and composite filters on small generated pictures.

#include "imaging/ImageEx.h"

#include <wx/image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Checks the filters that compute each pixel from its neighbours, and the effects composed from
// them. Most checks go through a table: a case builds a picture, applies one filter and lists the
// red values expected at some positions, and one runner carries them all out. Other tests compare
// two whole pictures, which shows that out-of-range parameters fall back to a known setting. The
// Gaussian blur is also compared byte for byte with a plain second implementation kept here. Many
// expected values depend on truncating integer division, so a change in rounding or in pass order
// shows up.
CImageEx AreaUniform(int width, int height, unsigned char value)
{
    CImageEx image;
    image.Create(width, height);
    image.Image.SetRGB(wxRect(0, 0, width, height), value, value, value);
    return image;
}

CImageEx AreaGradient(int width, int height)
{
    CImageEx image;
    image.Create(width, height);
    // Red depends on the column only and green on the row only, so a filter that mixes up its axes
    // gives different values. At the largest size used, 12 x 12, red ends at 77 and green at 121,
    // so neither wraps.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Image.SetRGB(x, y, static_cast<unsigned char>(x * 7), static_cast<unsigned char>(y * 11),
                               static_cast<unsigned char>((x * y) % 256));
    return image;
}

bool AreaSamePixels(const CImageEx& a, const CImageEx& b)
{
    // The sizes are compared first because memcmp reads the byte count of the first picture from
    // both. Alpha is not compared.
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight()
           && std::memcmp(a.Image.GetData(), b.Image.GetData(), static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

struct AreaProbe
{
    int x, y, value;
};

// The picture comes from a function rather than being stored, so every case starts from a fresh
// one.
struct AreaCase
{
    std::string name;
    std::function<CImageEx()> make;
    std::function<bool(CImageEx&)> apply;
    std::vector<AreaProbe> probes; // red channel values
};

void RunAreaCases(const std::vector<AreaCase>& cases)
{
    for (const AreaCase& c : cases)
    {
        CImageEx image = c.make();
        const int w = image.GetWidth(), h = image.GetHeight();
        // ASSERT_TRUE leaves only this function: after a failed filter the remaining cases are
        // skipped, but the calling test goes on.
        ASSERT_TRUE(c.apply(image)) << c.name;
        EXPECT_EQ(image.GetWidth(), w) << c.name;
        EXPECT_EQ(image.GetHeight(), h) << c.name;
        for (const AreaProbe& p : c.probes)
            EXPECT_EQ(image.Image.GetRed(p.x, p.y), p.value) << c.name << " at " << p.x << "," << p.y;
    }
}

// Reds 30, 60, 90, 120, 150 along a row (or down a column).
CImageEx AreaRow(bool down)
{
    // Being one pixel thick, the picture cuts the window at both ends. MotionBlur with distance 2
    // takes 30 three times and 60 once at the first pixel, 150 / 4 = 37; the middle gives 450 / 5
    // = 90 and the last pixel 570 / 4 = 142.
    CImageEx image = AreaUniform(down ? 1 : 5, down ? 5 : 1, 0);
    for (int i = 0; i < 5; ++i)
        image.Image.SetRGB(down ? 0 : i, down ? i : 0, static_cast<unsigned char>(30 * (i + 1)), 0, 0);
    return image;
}

// The dot sits in the centre of 5 x 5, so a 3 x 3 window finds it from (1, 1) to (3, 3) and never
// from the border. A box of nine 1s then gives 255 / 9 = 28 at those pixels and 0 at the corner.
CImageEx AreaDot(unsigned char background, unsigned char dot)
{
    CImageEx image = AreaUniform(5, 5, background);
    image.Image.SetRGB(2, 2, dot, dot, dot);
    return image;
}
} // namespace

// Covers the ends of the parameter ranges as well as ordinary sizes. A divisor of 0 leaves just
// the offset of 127 with the zero kernel, and a divisor of -1 turns 90 into -90, which is clamped
// to 0. Edge is inverted: no contrast gives 255. With a size of 0, Edge gives 0 and Erode 255
// whatever the picture holds.
TEST(ImageNeighbourhoodFilters, KernelsEdgesAndWindows)
{
    // The kernels are static so that the lambdas below can use them without a capture.
    static long zero[9] = {};
    static long box[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    static long identity[9] = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    RunAreaCases({
        {"Filter zero kernel", [] { return AreaGradient(4, 4); }, [](CImageEx& i) { return i.Filter(zero, 3, 0, 127); },
         {{0, 0, 127}, {3, 3, 127}}},
        {"Filter box with replicated edges", [] { return AreaDot(0, 255); }, [](CImageEx& i) { return i.Filter(box, 3, 9, 0); },
         {{2, 2, 28}, {1, 1, 28}, {0, 0, 0}}},
        {"Filter negative divisor", [] { return AreaUniform(3, 3, 90); },
         [](CImageEx& i) { return i.Filter(identity, 3, -1, 0); }, {{1, 1, 0}}},
        {"Edge(2) uniform", [] { return AreaUniform(4, 4, 90); }, [](CImageEx& i) { return i.Edge(2); },
         {{0, 0, 255}, {3, 3, 255}}},
        {"Edge(0)", [] { return AreaGradient(4, 4); }, [](CImageEx& i) { return i.Edge(0); }, {{1, 1, 0}}},
        {"Edge(3) dot", [] { return AreaDot(0, 255); }, [](CImageEx& i) { return i.Edge(3); },
         {{1, 1, 0}, {0, 0, 255}, {2, 4, 255}}},
        {"Erode(0)", [] { return AreaGradient(4, 4); }, [](CImageEx& i) { return i.Erode(0); }, {{1, 1, 255}}},
        {"Erode(3) dot", [] { return AreaDot(255, 0); }, [](CImageEx& i) { return i.Erode(3); },
         {{1, 1, 0}, {3, 3, 0}, {0, 0, 255}, {4, 2, 255}}},
        {"Median(3) dot", [] { return AreaDot(0, 255); }, [](CImageEx& i) { return i.Median(3); },
         {{2, 2, 0}, {1, 2, 0}}},
        {"Median(3) halves",
         [] {
             CImageEx image = AreaUniform(6, 4, 0);
             // Columns 0 to 2 are white. Around (2, 1) six of the nine pixels are white and the
             // median is 255; around (3, 1) only three are, giving 0, so the edge stays sharp.
             image.Image.SetRGB(wxRect(0, 0, 3, 4), 255, 255, 255);
             return image;
         },
         [](CImageEx& i) { return i.Median(3); }, {{2, 1, 255}, {3, 1, 0}, {0, 0, 255}, {5, 3, 0}}},
        {"Median(0) is taken as 1", [] { return AreaDot(0, 255); }, [](CImageEx& i) { return i.Median(0); },
         {{2, 2, 255}, {1, 1, 0}}},
        {"MotionBlur(0,0) keeps", [] { return AreaGradient(5, 5); }, [](CImageEx& i) { return i.MotionBlur(0, 0); },
         {{3, 3, 21}}},
        // The direction's cosine is a hair above -1 (pi is taken in single
        // precision), so offsets +-1 truncate to 0 and only +-2 reach a neighbour.
        {"MotionBlur(0,1) keeps", [] { return AreaRow(false); }, [](CImageEx& i) { return i.MotionBlur(0, 1); },
         {{0, 0, 30}, {2, 0, 90}}},
        {"MotionBlur(0,2) across", [] { return AreaRow(false); }, [](CImageEx& i) { return i.MotionBlur(0, 2); },
         {{0, 0, 37}, {2, 0, 90}, {4, 0, 142}}},
        {"MotionBlur(90,2) down", [] { return AreaRow(true); }, [](CImageEx& i) { return i.MotionBlur(90, 2); },
         {{0, 0, 37}, {0, 2, 90}, {0, 4, 142}}},
        {"MotionBlur huge distance", [] { return AreaUniform(3, 3, 40); },
         [](CImageEx& i) { return i.MotionBlur(10, 0x7FFFFFFF); }, {{1, 1, 40}}},
        {"Pixelate partial block counts the corner",
         [] { return AreaGradient(5, 5); }, [](CImageEx& i) { return i.Pixelate(4); },
         {{4, 0, 28}, {4, 4, 28}, {0, 0, 10}, {3, 3, 10}}},
        {"Pixelate huge block", [] { return AreaUniform(7, 5, 33); },
         [](CImageEx& i) { return i.Pixelate(0x7FFFFFFF); }, {{6, 4, 33}}},
    });
    // The green channel of the partial block: rows 0..3 of column 4 and 12
    // positions outside counted with the corner's 0.
    CImageEx pixelated = AreaGradient(5, 5);
    pixelated.Pixelate(4);
    // The sum is 66 and the block still counts 16 positions, so the result is 4 and not the 16
    // that dividing by the four real pixels would give. Red hides this, as the corner's 28 equals
    // the whole column.
    EXPECT_EQ(pixelated.Image.GetGreen(4, 1), (0 + 11 + 22 + 33) / 16);

    // A block size of 1 is raised to 2, so the two pictures have to agree.
    CImageEx one = AreaGradient(7, 7), two = AreaGradient(7, 7);
    one.Pixelate(1);
    two.Pixelate(2);
    EXPECT_TRUE(AreaSamePixels(one, two));
    // A kernel that is missing or has no entries is refused.
    CImageEx kept = AreaGradient(3, 3);
    EXPECT_FALSE(kept.Filter(nullptr, 3, 1, 0));
    EXPECT_FALSE(kept.Filter(box, 0, 1, 0));
    EXPECT_FALSE(kept.Filter(box, -3, 1, 0));
}

// A uniform picture has no gradient, so values other than 255 (or 0 when not inverted) come from
// the border, where part of the kernel is cut off. One direction off balance gives 100, and both
// give the root of 100² + 100², 141.4, shown as 141 or inverted as 255 - 141.4 = 113. Laplace
// reaches two pixels, so in the 7 x 7 picture (1, 1) is already affected and (2, 2) is not.
TEST(ImageNeighbourhoodFilters, SobelAndLaplaceRenormaliseTheCutWindow)
{
    RunAreaCases({
        {"Sobel(true) uniform", [] { return AreaUniform(5, 5, 100); }, [](CImageEx& i) { return i.Sobel(true); },
         {{2, 2, 255}, {2, 0, 255}, {4, 2, 255}, {4, 0, 255}, {0, 2, 155}, {0, 0, 155}, {2, 4, 155}, {4, 4, 155}, {0, 4, 113}}},
        {"Sobel(false) uniform", [] { return AreaUniform(5, 5, 100); }, [](CImageEx& i) { return i.Sobel(false); },
         {{2, 2, 0}, {0, 2, 100}, {0, 4, 141}}},
        {"Laplace uniform", [] { return AreaUniform(7, 7, 100); }, [](CImageEx& i) { return i.Laplace(); },
         {{2, 2, 255}, {4, 4, 255}, {3, 3, 255}, {1, 1, 155}, {0, 3, 155}, {6, 6, 155}, {5, 3, 155}}},
    });
}

// With weights 1, 7, 1 the row pass turns the dot into 28, 198, 28, each division by 9 being cut.
// The column pass then gives 198 * 7 / 9 = 154 in the centre, 198 / 9 = 22 above it and 28 * 7 / 9
// = 21 beside it. The 22 against 21 fixes the order: rows first, then columns.
TEST(ImageNeighbourhoodFilters, GaussianBlurWeightsAndAlpha)
{
    RunAreaCases({
        {"size 5 is 1,7,1", [] { return AreaDot(0, 255); }, [](CImageEx& i) { return i.GaussianBlur(5); },
         {{2, 2, 154}, {2, 1, 22}, {2, 3, 22}, {1, 2, 21}, {1, 1, 3}, {0, 0, 0}}},
        {"uniform stays at the borders", [] { return AreaUniform(9, 6, 100); },
         [](CImageEx& i) { return i.GaussianBlur(40); }, {{0, 0, 100}, {8, 5, 100}, {4, 3, 100}}},
        {"smaller than the kernel", [] { return AreaUniform(2, 2, 60); },
         [](CImageEx& i) { return i.GaussianBlur(140); }, {{1, 1, 60}}},
    });
    // Sizes outside 5..200 count as 5.
    for (int size : {3, -7, 201, 0x7FFFFFFF})
    {
        CImageEx a = AreaGradient(9, 9), b = AreaGradient(9, 9);
        a.GaussianBlur(size);
        b.GaussianBlur(5);
        EXPECT_TRUE(AreaSamePixels(a, b)) << size;
    }
    // The alpha plane is kept as it was; a picture without one gets none.
    CImageEx withAlpha = AreaDot(0, 255);
    withAlpha.Image.SetAlpha();
    std::memset(withAlpha.Image.GetAlpha(), 77, 25);
    // One differing alpha value among the 77s would be smoothed away if the plane were blurred
    // with the colours. The centre's 154 matches the case without alpha, so alpha does not weight
    // the colours either.
    withAlpha.Image.SetAlpha(0, 0, 3);
    ASSERT_TRUE(withAlpha.GaussianBlur(5));
    ASSERT_TRUE(withAlpha.Image.HasAlpha());
    EXPECT_EQ(withAlpha.AlphaGet(0, 0), 3);
    EXPECT_EQ(withAlpha.AlphaGet(2, 2), 77);
    EXPECT_EQ(withAlpha.Image.GetRed(2, 2), 154);
    CImageEx opaque = AreaDot(0, 255);
    ASSERT_TRUE(opaque.GaussianBlur(5));
    EXPECT_FALSE(opaque.Image.HasAlpha());
}

// On a uniform picture an emboss leaves only the colour passed in, 128, and the untouched rim
// shows its reach: one pixel for Emboss, two for EmbossMore.
TEST(ImageNeighbourhoodFilters, GlowOilPaintingAndEmbossParameters)
{
    RunAreaCases({
        {"Glow uniform", [] { return AreaUniform(6, 6, 100); }, [](CImageEx& i) { return i.Glow(10, 20); },
         {{3, 3, 140}, {0, 0, 140}}},
        {"NeonGlow", [] { return AreaUniform(6, 6, 100); }, [](CImageEx& i) { return i.NeonGlow(*wxRED, 10, 0); },
         {{3, 3, 155}}},
        {"Emboss uniform", [] { return AreaUniform(5, 5, 100); },
         [](CImageEx& i) { return i.Emboss(wxColour(128, 128, 128), false); }, {{1, 1, 128}, {3, 3, 128}, {0, 2, 100}, {4, 4, 100}}},
        {"EmbossMore uniform", [] { return AreaUniform(6, 6, 100); },
         [](CImageEx& i) { return i.EmbossMore(wxColour(128, 128, 128), true); },
         {{2, 2, 128}, {3, 3, 128}, {1, 1, 100}, {4, 4, 100}, {0, 5, 100}}},
        {"OilPainting uniform", [] { return AreaUniform(5, 5, 70); }, [](CImageEx& i) { return i.OilPainting(2, 10); },
         {{0, 0, 70}, {2, 2, 70}}},
    });
    CImageEx neon = AreaUniform(6, 6, 100);
    neon.NeonGlow(*wxRED, 10, 0);
    // Pure red has no green part, so the grey's green must vanish.
    EXPECT_EQ(neon.Image.GetGreen(2, 2), 0);

    // Each pair puts an out-of-range parameter beside the setting it falls back to: a Glow size of
    // 0 acts as 140, a strength of 150 as 20, and OilPainting(9, 2) as (2, 50). The gradient is
    // used because a uniform picture would hide a difference in size.
    struct Same
    {
        std::function<bool(CImageEx&)> a, b;
        const char* name;
    } same[] = {
        {[](CImageEx& i) { return i.Glow(0, 50); }, [](CImageEx& i) { return i.Glow(140, 50); }, "Glow size"},
        {[](CImageEx& i) { return i.Glow(10, 150); }, [](CImageEx& i) { return i.Glow(10, 20); }, "Glow strength"},
        {[](CImageEx& i) { return i.OilPainting(9, 2); }, [](CImageEx& i) { return i.OilPainting(2, 50); }, "OilPainting"},
    };
    for (const Same& s : same)
    {
        CImageEx a = AreaGradient(12, 12), b = AreaGradient(12, 12);
        ASSERT_TRUE(s.a(a));
        ASSERT_TRUE(s.b(b));
        EXPECT_TRUE(AreaSamePixels(a, b)) << s.name;
    }
}

TEST(ImageNeighbourhoodFilters, CompositeFilters)
{
    // A threshold of 0 leaves nothing dark; the inverted edges show where the
    // cut window sees a gradient.
    CImageEx sketch = AreaUniform(5, 5, 100);
    // The values equal those of the inverted Sobel on the same uniform picture: 255 inside, 155 at
    // the left edge and 113 in the lower left corner.
    ASSERT_TRUE(sketch.Sketch(0));
    EXPECT_EQ(sketch.Image.GetRed(2, 2), 255);
    EXPECT_EQ(sketch.Image.GetRed(0, 2), 155);
    EXPECT_EQ(sketch.Image.GetRed(0, 4), 113);
    // The result keeps the picture's own alpha plane, here none.
    EXPECT_FALSE(sketch.Image.HasAlpha());

    // Darker pixels come through the threshold in steps of 16.
    CImageEx dark = AreaUniform(5, 5, 100);
    ASSERT_TRUE(dark.Sketch(200));
    // 100 lies below the threshold of 200 and is rounded down to a multiple of 16: 6 * 16 = 96.
    EXPECT_EQ(dark.Image.GetRed(2, 2), 96);

    CImageEx pencil = AreaGradient(10, 10);
    ASSERT_TRUE(pencil.BlackPencil());
    // Equal channels on the diagonal show that the colour is gone; the grey values themselves are
    // left open.
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(pencil.Image.GetRed(i, i), pencil.Image.GetGreen(i, i));
        EXPECT_EQ(pencil.Image.GetRed(i, i), pencil.Image.GetBlue(i, i));
    }
    CImageEx impression = AreaGradient(10, 10);
    EXPECT_TRUE(impression.Impressionism(100));
    EXPECT_EQ(impression.GetWidth(), 10);
}

TEST(ImageNeighbourhoodFilters, CompareColorsOrdersByLuminance)
{
    // Pure blue, red and green have the same channel sum, so only weighting the channels can put
    // them in the order blue, red, green.
    wxColour colours[] = {wxColour(255, 255, 255), wxColour(0, 0, 255), wxColour(0, 255, 0), wxColour(255, 0, 0),
                          wxColour(0, 0, 0)};
    std::qsort(colours, 5, sizeof(wxColour), CImageEx::CompareColors);
    EXPECT_EQ(colours[0], wxColour(0, 0, 0));
    EXPECT_EQ(colours[1], wxColour(0, 0, 255));
    EXPECT_EQ(colours[2], wxColour(255, 0, 0));
    EXPECT_EQ(colours[3], wxColour(0, 255, 0));
    EXPECT_EQ(colours[4], wxColour(255, 255, 255));
    const wxColour grey(100, 100, 100);
    EXPECT_EQ(CImageEx::CompareColors(&grey, &grey), 0);
}

namespace
{
// The blur written straight from its definition: Gaussian integer weights,
// one pass along the rows and one down the columns, each dividing by the
// weights whose taps fell inside the picture.
std::vector<unsigned char> AreaReferenceBlur(const CImageEx& picture, int size)
{
    const int q = (50 * size + 100) / 100;
    // The number of taps is made odd so that one of them is the centre. Size 5 gives q = 350 / 100
    // = 3 and stays 3; size 50 gives 26 and becomes 25.
    const int n = (q % 2) ? q : q - 1;
    const int half = n / 2;
    // Scales the bell so that its outermost weight comes out near 1. For size 5, half is 1 and e
    // is exp(2) = 7.39, giving the weights 1, 7, 1. The lower limit of 1 below matters there,
    // because a product a hair under 1 would be cut to 0.
    const double e = std::exp(100.0 * half * half / (2.0 * size * size));
    std::vector<long long> weights(n);
    weights[half] = static_cast<long long>(e);
    for (int i = 1; i <= half; ++i)
        weights[half - i] = weights[half + i] =
            std::max(1LL, static_cast<long long>(e * std::exp(-100.0 * i * i / (2.0 * size * size))));
    const int w = picture.GetWidth(), h = picture.GetHeight();
    std::vector<unsigned char> in(picture.Image.GetData(), picture.Image.GetData() + w * h * 3), mid(in.size()),
        out(in.size());
    // The first pass is stored as bytes before the second reads it, so its truncation is part of
    // the expected result. Keeping full precision in between would give other values than the
    // filter.
    for (int pass = 0; pass < 2; ++pass)
    {
        const std::vector<unsigned char>& from = pass == 0 ? in : mid;
        std::vector<unsigned char>& to = pass == 0 ? mid : out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                {
                    long long sum = 0, used = 0;
                    for (int k = 0; k < n; ++k)
                    {
                        const int sx = pass == 0 ? x + k - half : x, sy = pass == 0 ? y : y + k - half;
                        // Taps outside are left out of both the sum and the divisor, so a uniform
                        // picture keeps its value right up to the border.
                        if (sx < 0 || sy < 0 || sx >= w || sy >= h)
                            continue;
                        sum += weights[k] * from[(sy * w + sx) * 3 + c];
                        used += weights[k];
                    }
                    // The centre tap is always inside and weighs at least 1, so the divisor is
                    // positive for every pixel.
                    const long long v = used ? sum / used : sum;
                    to[(y * w + x) * 3 + c] = static_cast<unsigned char>(std::min(255LL, std::max(0LL, v)));
                }
    }
    return out;
}
} // namespace

TEST(ImageNeighbourhoodFilters, GaussianBlurMatchesItsDefinitionEverywhere)
{
    // The sizes include kernels longer than the picture: size 200 has 101 taps on a picture of 3 x
    // 2. Widths and heights mostly differ so that swapped axes are noticed.
    const struct
    {
        int width, height, size;
    } cases[] = {{23, 17, 5}, {23, 17, 8}, {40, 9, 20}, {31, 33, 60}, {12, 80, 140}, {3, 2, 200}, {1, 1, 50}};
    for (const auto& c : cases)
    {
        CImageEx picture;
        picture.Create(c.width, c.height);
        // A fixed seed makes the picture the same on every run. The unsigned product wraps by
        // definition, and the top byte is taken because the low bits of such a generator repeat
        // quickly.
        unsigned seed = 7;
        unsigned char* p = picture.Image.GetData();
        for (int i = 0; i < c.width * c.height * 3; ++i)
        {
            seed = seed * 1103515245u + 12345u;
            p[i] = static_cast<unsigned char>(seed >> 24);
        }
        const std::vector<unsigned char> expected = AreaReferenceBlur(picture, c.size);
        ASSERT_TRUE(picture.GaussianBlur(c.size));
        EXPECT_EQ(0, std::memcmp(picture.Image.GetData(), expected.data(), expected.size()))
            << c.width << "x" << c.height << " size " << c.size;
    }
}

// A kernel's result is clamped to the channel's range: nine 1s with a
// divisor of 1 on a uniform grey of 200 sum to 1800 and give 255 (not the
// 8 that the low byte would); an offset that takes it below 0 gives 0.
TEST(KernelFilter, ResultIsClampedToTheChannelRange)
{
    long box[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    struct Case
    {
        int divisor;
        int offset;
        unsigned char expected;
    };
    // The mean is 200, so an offset of 55 lands exactly on 255 and 54 just below it, which shows
    // that the limit does not cut too early. An offset of -300 leads to -100 and so to 0.
    for (const Case& c : {Case{1, 0, 255}, Case{9, 0, 200}, Case{9, -300, 0}, Case{9, 55, 255}, Case{9, 54, 254}})
    {
        SCOPED_TRACE(testing::Message() << c.divisor << " " << c.offset);
        CImageEx image = AreaUniform(6, 5, 200);
        ASSERT_TRUE(image.Filter(box, 3, c.divisor, c.offset));
        const unsigned char* data = image.Image.GetData();
        // Border pixels must match too: their windows are filled by repeating the edge, so they
        // also see nine values of 200.
        for (int i = 0; i < 6 * 5 * 3; ++i)
            ASSERT_EQ(data[i], c.expected) << "byte " << i;
    }
}
