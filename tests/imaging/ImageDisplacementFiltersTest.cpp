// Displacement, soft-edge and bevel-frame filters on small generated pictures.

#include "imaging/ImageEx.h"

#include <wx/image.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
CImageEx MoveGradient(int width, int height)
{
    CImageEx image;
    image.Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Image.SetRGB(x, y, static_cast<unsigned char>(x * 9), static_cast<unsigned char>(y * 13),
                               static_cast<unsigned char>(x * y));
    return image;
}

CImageEx MoveUniform(int width, int height, unsigned char value)
{
    CImageEx image;
    image.Create(width, height);
    image.Image.SetRGB(wxRect(0, 0, width, height), value, value, value);
    return image;
}

bool MoveSamePixels(const CImageEx& a, const CImageEx& b)
{
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight()
           && std::memcmp(a.Image.GetData(), b.Image.GetData(), static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
}
} // namespace

TEST(ImageDisplacementFilters, NeutralParametersLeaveThePicture)
{
    const std::vector<std::pair<std::string, std::function<bool(CImageEx&)>>> cases = {
        {"Jitter(0)", [](CImageEx& i) { return i.Jitter(0); }},
        {"Diffuse(0)", [](CImageEx& i) { return i.Diffuse(0); }},
        {"Splash(1)", [](CImageEx& i) { return i.Splash(1); }},
        {"Splash(0) counts as 1", [](CImageEx& i) { return i.Splash(0); }},
        {"Splash(-5) counts as 1", [](CImageEx& i) { return i.Splash(-5); }},
        {"Ripple(0)", [](CImageEx& i) { return i.Ripple(0); }},
        {"CircleTransform unknown type", [](CImageEx& i) { return i.CircleTransform(7, 0, 0); }},
        {"CircleTransform negative radius", [](CImageEx& i) { return i.CircleTransform(0, -4, 1); }},
    };
    for (const auto& c : cases)
    {
        CImageEx image = MoveGradient(9, 7), original = MoveGradient(9, 7);
        ASSERT_TRUE(c.second(image)) << c.first;
        EXPECT_TRUE(MoveSamePixels(image, original)) << c.first;
        EXPECT_TRUE(image.Image.HasAlpha()) << c.first;
    }
}

TEST(ImageDisplacementFilters, RandomMovesTakeColoursFromThePicture)
{
    // Every pixel of a two-colour picture stays one of the two colours.
    const std::vector<std::pair<std::string, std::function<bool(CImageEx&)>>> cases = {
        {"Jitter", [](CImageEx& i) { return i.Jitter(3); }},
        {"Jitter huge", [](CImageEx& i) { return i.Jitter(0x7FFFFFFF); }},
        {"Splash", [](CImageEx& i) { return i.Splash(5); }},
        {"Splash huge", [](CImageEx& i) { return i.Splash(0x7FFFFFFF); }},
        {"Diffuse", [](CImageEx& i) { return i.Diffuse(6); }},
        {"Diffuse huge", [](CImageEx& i) { return i.Diffuse(0x7FFFFFFF); }},
        {"Diffuse negative", [](CImageEx& i) { return i.Diffuse(-9); }},
    };
    for (const auto& c : cases)
    {
        CImageEx image = MoveUniform(16, 16, 10);
        image.Image.SetRGB(wxRect(0, 0, 8, 16), 200, 200, 200);
        ASSERT_TRUE(c.second(image)) << c.first;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const int red = image.Image.GetRed(x, y);
                EXPECT_TRUE(red == 10 || red == 200) << c.first << " " << x << "," << y;
            }
    }
}

TEST(ImageDisplacementFilters, CircleTransformsKeepTheCentreAndTheOutside)
{
    for (int type = 0; type <= 3; ++type)
    {
        CImageEx image = MoveGradient(9, 9), original = MoveGradient(9, 9);
        ASSERT_TRUE(image.CircleTransform(type, 0, 0)) << type;
        // The default radius is the distance to the corner: trunc(sqrt(32)) = 5.
        for (const wxPoint& p : {wxPoint(0, 0), wxPoint(8, 8), wxPoint(0, 8), wxPoint(8, 0), wxPoint(1, 0)})
            EXPECT_EQ(image.Image.GetRed(p.x, p.y), original.Image.GetRed(p.x, p.y)) << type << " " << p.x << "," << p.y;
        if (type != 3)
        {
            EXPECT_EQ(image.Image.GetRed(4, 4), original.Image.GetRed(4, 4)) << type;
        }
    }
    // The cylinder folds the angles onto columns 0 .. cx.
    CImageEx cylinder = MoveGradient(9, 9);
    ASSERT_TRUE(cylinder.CircleTransform(3, 20, 1));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_LE(cylinder.Image.GetRed(x, y), 4 * 9);
    // The twirl moves pixels inside the circle.
    CImageEx twirl = MoveGradient(21, 21), plain = MoveGradient(21, 21);
    ASSERT_TRUE(twirl.CircleTransform(2, 0, 0));
    EXPECT_FALSE(MoveSamePixels(twirl, plain));
}

TEST(ImageDisplacementFilters, RippleSamplesInsideThePicture)
{
    CImageEx image = MoveUniform(30, 30, 90);
    ASSERT_TRUE(image.Ripple(25));
    // A uniform picture stays within a step of its value (the spline smooths).
    for (int y = 0; y < 30; y += 7)
        for (int x = 0; x < 30; x += 7)
            EXPECT_NEAR(image.Image.GetRed(x, y), 90, 1);
    CImageEx negative = MoveGradient(12, 12);
    EXPECT_TRUE(negative.Ripple(-40));
}

TEST(ImageDisplacementFilters, SoftEdgesFadeTheAlphaInLayers)
{
    CImageEx image = MoveUniform(20, 20, 50);
    ASSERT_TRUE(image.SoftEdges(3));
    ASSERT_TRUE(image.Image.HasAlpha());
    struct
    {
        int x, y, alpha;
    } probes[] = {
        // From the left and from the bottom: 0, 85, 170, then 255.
        {0, 10, 0}, {1, 10, 85}, {2, 10, 170}, {3, 10, 255}, {10, 19, 0}, {10, 18, 85}, {10, 17, 170}, {10, 16, 255},
        // From the right and from the top one pixel wider at 0.
        {19, 10, 0}, {18, 10, 0}, {17, 10, 85}, {16, 10, 170}, {15, 10, 255},
        {10, 0, 0}, {10, 1, 0}, {10, 2, 85}, {10, 3, 170}, {10, 4, 255}, {10, 10, 255},
    };
    for (const auto& p : probes)
        EXPECT_EQ(image.AlphaGet(p.x, p.y), p.alpha) << p.x << "," << p.y;
    EXPECT_EQ(image.Image.GetRed(0, 10), 50);

    // A previous alpha plane is replaced, not combined.
    CImageEx translucent = MoveUniform(10, 10, 50);
    translucent.AlphaInit();
    std::memset(translucent.Image.GetAlpha(), 9, 100);
    ASSERT_TRUE(translucent.SoftEdges(0));
    EXPECT_EQ(translucent.AlphaGet(0, 0), 255);
    EXPECT_EQ(translucent.AlphaGet(5, 5), 255);

    // A huge width stops once every pixel is peeled.
    CImageEx wide = MoveUniform(40, 30, 50);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(wide.SoftEdges(0x7FFFFFFF));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(wide.AlphaGet(20, 15), 0);
}

TEST(ImageDisplacementFilters, InnerBevelFrameLightsTopLeftAndShadesBottomRight)
{
    struct
    {
        int x, y, value;
    } hard[] = {
        {5, 50, 255}, {50, 5, 255}, {95, 50, 80}, {50, 95, 80}, {50, 50, 200},
        // The top-left diagonal keeps 100; the first column and row are lit.
        {10, 10, 200}, {0, 0, 200}, {0, 50, 255}, {50, 0, 255},
        // Dark bands are one pixel narrower than light ones.
        {80, 50, 200}, {81, 50, 80}, {50, 80, 200}, {50, 81, 80}, {19, 50, 255}, {20, 50, 200},
    };
    for (int smoothing : {0, 1})
    {
        CImageEx image = MoveUniform(100, 100, 200);
        ASSERT_TRUE(image.InnerBevelFrame(20, smoothing));
        for (const auto& p : hard)
            EXPECT_EQ(image.Image.GetRed(p.x, p.y), p.value) << smoothing << ": " << p.x << "," << p.y;
    }
    // Smoothing averages the factors over 10 x 10 cells: at the light band's
    // inner edge half of them are 160 and half 100.
    CImageEx smooth = MoveUniform(100, 100, 100);
    ASSERT_TRUE(smooth.InnerBevelFrame(20, 10));
    EXPECT_EQ(smooth.Image.GetRed(50, 50), 100);
    EXPECT_EQ(smooth.Image.GetRed(5, 50), 160);
    EXPECT_EQ(smooth.Image.GetRed(20, 50), 130);

    // Crafted smoothing and widths run without fault.
    CImageEx crafted = MoveUniform(30, 20, 200);
    EXPECT_TRUE(crafted.InnerBevelFrame(0x7FFFFFFF, 0x7FFFFFFF));
    EXPECT_TRUE(crafted.InnerBevelFrame(-50, -3));
}
