// Page text drawn under a clip of more than one rectangle paints only
// inside the clip: the quick blend of kept masks takes a clip of one
// rectangle alone. A mask kept from a clipped drawing holds the whole line.

#include "platform/GlyphMaskCache.h"
#include "platform/PageFonts.h"
#include "platform/PageTextPainter.h"
#include "support/PixelProbe.h"
#include "support/TestSupport.h"

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/region.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A backdrop of many shades, so that any pixel painted over shows.
wxImage ClipBackdrop(int width, int height)
{
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(x * 3 + y), static_cast<unsigned char>(250 - y * 2),
                         static_cast<unsigned char>((x ^ y) & 0xFF));
    return image;
}
} // namespace

// Lines of text across two clip rectangles (side by side, one above the
// other, overlapping, drawn once before the clip is set so that the masks
// are kept), in opaque and translucent colours: every pixel outside both
// rectangles keeps the backdrop, and some inside each are painted.
TEST(PageTextPainterClip, TextUnderAClipOfTwoRectanglesPaintsOnlyInsideThem)
{
    REQUIRE_DISPLAY();
    const int width = 420, height = 90;
    const wxImage backdrop = ClipBackdrop(width, height);
    wxFont base(wxFontInfo(10).FaceName("Arial").Bold());
    base.SetFractionalPointSize(20 * 72.0 / 96.0);
    const wxFont font = CPageFonts::PageFont(base);
    const struct
    {
        const char* what;
        wxRect first;
        wxRect second;
    } clips[] = {
        {"side by side with a gap", wxRect(10, 5, 100, 80), wxRect(220, 5, 120, 80)},
        {"one above the other", wxRect(0, 0, 420, 28), wxRect(30, 50, 250, 30)},
        {"overlapping", wxRect(20, 10, 150, 40), wxRect(120, 30, 200, 40)},
    };
    for (const auto& clip : clips)
        for (const wxColour& colour : {wxColour(0, 0, 0), wxColour(200, 20, 40), wxColour(0, 90, 255, 128)})
            for (const bool kept : {false, true})
            {
                SCOPED_TRACE(::testing::Message() << clip.what << ", colour " << colour.GetAsString().utf8_str()
                                                  << (kept ? ", masks kept" : ""));
                wxBitmap bitmap(backdrop, 24);
                {
                    wxMemoryDC dc(bitmap);
                    const auto draw = [&] {
                        // Words narrower than the picture, so that each one's
                        // mask fits in it.
                        for (int row = 0; row < 4; ++row)
                            for (int word = 0; word < 4; ++word)
                                ASSERT_TRUE(CPageTextPainter::DrawText(dc, "Hamburg WM", font,
                                                                       2.25 + row * 3 + word * 100,
                                                                       20.0 + row * 20, colour));
                    };
                    if (kept)
                    {
                        draw();
                        dc.DrawBitmap(wxBitmap(backdrop, 24), 0, 0);
                    }
                    wxRegion region(clip.first);
                    region.Union(clip.second);
                    dc.SetDeviceClippingRegion(region);
                    draw();
                }
                const wxImage image = bitmap.ConvertToImage();
                int outside = 0;
                int paintedFirst = 0, paintedSecond = 0;
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x)
                    {
                        const bool same = image.GetRed(x, y) == backdrop.GetRed(x, y) &&
                                          image.GetGreen(x, y) == backdrop.GetGreen(x, y) &&
                                          image.GetBlue(x, y) == backdrop.GetBlue(x, y);
                        const bool inFirst = clip.first.Contains(x, y);
                        const bool inSecond = clip.second.Contains(x, y);
                        if (!inFirst && !inSecond)
                        {
                            if (!same && outside++ == 0)
                                ADD_FAILURE() << "painted outside the clip at " << x << "," << y;
                        }
                        else if (!same)
                        {
                            paintedFirst += inFirst;
                            paintedSecond += inSecond;
                        }
                    }
                EXPECT_EQ(outside, 0);
                EXPECT_GT(paintedFirst, 50);
                EXPECT_GT(paintedSecond, 50);
            }
}

// A line first drawn where most of it lies far outside the clip or the
// picture paints whole when drawn again where it all shows: every glyph
// stays in the kept mask, also those cairo leaves out of a clipped path.
TEST(PageTextPainterClip, LineFirstDrawnMostlyOutOfSightPaintsWholeLater)
{
    REQUIRE_DISPLAY();
    const wxString line = "Words that run on far past the narrow first picture's edge";
    const int width = 560, height = 40;
    wxFont base(wxFontInfo(10).FaceName("Arial"));
    base.SetFractionalPointSize(13 * 72.0 / 96.0);
    const wxFont font = CPageFonts::PageFont(base);
    const auto paint = [&](int pictureWidth, const wxRect& clip) {
        return PaintOnWhite(pictureWidth, height, [&](wxDC& dc) {
            if (!clip.IsEmpty())
                dc.SetClippingRegion(clip);
            ASSERT_TRUE(CPageTextPainter::DrawText(dc, line, font, 4.25, 25.0, *wxBLACK));
        });
    };
    CGlyphMaskCache::Shared().Clear();
    const wxImage whole = paint(width, wxRect());
    const struct
    {
        const char* what;
        int pictureWidth;
        wxRect clip;
    } firsts[] = {
        {"a clip one pixel wide", width, wxRect(4, 0, 1, height)},
        {"a clip of the first word", width, wxRect(0, 0, 40, height)},
        {"a picture 20 pixels wide", 20, wxRect()},
    };
    for (const auto& first : firsts)
    {
        SCOPED_TRACE(first.what);
        CGlyphMaskCache::Shared().Clear();
        paint(first.pictureWidth, first.clip);
        EXPECT_TRUE(SamePicture(paint(width, wxRect()), whole));
    }
}
