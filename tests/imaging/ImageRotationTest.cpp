// The picture engine's rotation against the toolkit's interpolating
// rotation: the same size, pixels and alpha for every angle a shape takes
// and awkward ones, odd and even sides, thin pictures, a mask colour and
// centres off the picture.

#include "imaging/ImageRotation.h"

#include <wx/image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace
{
// Draws a picture that is the same on each run. The margin is a sixth of each side in whole
// numbers, so 64 x 48 gets 10 columns and 8 rows, while a side under 6 gets none.
wxImage Sample(int width, int height, bool alpha)
{
    // The false skips clearing the pixels; the loop below writes every byte.
    wxImage image(width, height, false);
    if (alpha)
        image.InitAlpha();
    unsigned char* rgb = image.GetData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const size_t i = static_cast<size_t>(y) * width + x;
            // Flat white margins (as a shape's transparent border), a
            // gradient and some grain inside.
            const bool margin = x < width / 6 || y < height / 6;
            // The cast wraps past 255, which adds sharp jumps to the gradient for the
            // interpolation to deal with.
            rgb[3 * i] = margin ? 255 : static_cast<unsigned char>(x * 5 + y);
            rgb[3 * i + 1] = margin ? 255 : static_cast<unsigned char>((x * 31 + y * 17) % 256);
            rgb[3 * i + 2] = margin ? 255 : static_cast<unsigned char>(y * 3);
            // Opaque columns next to partly transparent ones make neighbours differ in alpha, so
            // the weighting of colour by alpha is tested too.
            if (alpha)
                image.GetAlpha()[i] = margin ? 0 : static_cast<unsigned char>(x % 3 == 0 ? 255 : x * 7 + y);
        }
    return image;
}

// Sizes and planes are asserted before the bytes are compared, because the lengths come from the
// first picture and would overrun a smaller second one. A failed ASSERT leaves only this helper,
// so the callers' loops go on.
void ExpectSame(const wxImage& ours, const wxImage& theirs)
{
    ASSERT_TRUE(ours.IsOk());
    ASSERT_EQ(ours.GetWidth(), theirs.GetWidth());
    ASSERT_EQ(ours.GetHeight(), theirs.GetHeight());
    const size_t count = static_cast<size_t>(ours.GetWidth()) * ours.GetHeight();
    EXPECT_EQ(0, std::memcmp(ours.GetData(), theirs.GetData(), 3 * count));
    ASSERT_EQ(ours.HasAlpha(), theirs.HasAlpha());
    if (ours.HasAlpha())
        EXPECT_EQ(0, std::memcmp(ours.GetAlpha(), theirs.GetAlpha(), count));
    ASSERT_EQ(ours.HasMask(), theirs.HasMask());
    if (ours.HasMask())
        EXPECT_EQ(ours.GetMaskRed() << 16 | ours.GetMaskGreen() << 8 | ours.GetMaskBlue(),
                  theirs.GetMaskRed() << 16 | theirs.GetMaskGreen() << 8 | theirs.GetMaskBlue());
}
} // namespace

TEST(ImageRotation, PixelsAreTheToolkitsForEveryAngleAndShape)
{
    struct Picture
    {
        int Width, Height;
        bool Alpha;
    };
    const Picture pictures[] = {{64, 48, true}, {63, 47, false}, {1, 40, true}, {40, 1, true}, {2, 2, true}};
    for (const Picture& picture : pictures)
    {
        const wxImage image = Sample(picture.Width, picture.Height, picture.Alpha);
        const wxPoint centre(picture.Width / 2, picture.Height / 2);
        for (int degrees = -30; degrees <= 360; degrees += 15)
        {
            SCOPED_TRACE(std::to_string(picture.Width) + "x" + std::to_string(picture.Height) + " at " +
                         std::to_string(degrees));
            // The loop counts in degrees and Rotate takes radians with the opposite sign: 90
            // becomes about -1.571.
            const double angle = -degrees * M_PI / 180;
            // The final true selects wxImage's interpolating rotation, the one to be matched.
            ExpectSame(CImageRotation::Rotate(image, angle, centre), image.Rotate(angle, centre, true));
        }
    }
}

TEST(ImageRotation, AwkwardAnglesCentresAndMasksMatchTheToolkit)
{
    // No alpha plane here, so the white margin can serve as the mask colour and the mask is what
    // must carry over.
    wxImage masked = Sample(37, 29, false);
    masked.SetMaskColour(255, 255, 255);
    const wxImage soft = Sample(50, 30, true);
    const wxImage* images[] = {&masked, &soft};
    for (const wxImage* image : images)
        for (double angle : {1e-9, 0.001, 0.5, M_PI / 2, M_PI, -M_PI / 3, 2.0 * M_PI + 0.3, 100.0})
            for (const wxPoint& centre : {wxPoint(0, 0), wxPoint(image->GetWidth(), image->GetHeight() / 3),
                                          wxPoint(-20, 500)})
            {
                // to_string prints six decimals, so the angle 1e-9 shows as 0.000000 in a failure
                // message.
                SCOPED_TRACE(std::to_string(angle) + " about " + std::to_string(centre.x) + "," +
                             std::to_string(centre.y));
                ExpectSame(CImageRotation::Rotate(*image, angle, centre), image->Rotate(angle, centre, true));
            }
    // A picture that is not valid gives back one that is not valid either.
    EXPECT_FALSE(CImageRotation::Rotate(wxImage(), 1.0, wxPoint(0, 0)).IsOk());
}
