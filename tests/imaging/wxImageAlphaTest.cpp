// The RGBA drawing surface: its pixel format, blending formula, clipping and text.

#include "imaging/wxImageAlpha.h"

#include "support/TestSupport.h"

#include <wx/image.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace
{
// The four bytes of a pixel in memory order.
struct SurfaceBytes
{
    // The channels are held as int so that a failure prints them as numbers and not as characters.
    int r, g, b, a;
    bool operator==(const SurfaceBytes& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// GoogleTest finds this operator by the argument's type and uses it to show both pixels when a
// comparison fails.
std::ostream& operator<<(std::ostream& os, const SurfaceBytes& p)
{
    return os << p.r << "," << p.g << "," << p.b << "," << p.a;
}

SurfaceBytes SurfacePixel(const wxImageAlpha& surface, int x, int y)
{
    // The offset is added while the pointer still counts 32-bit words, one a pixel, with no
    // padding between rows. After the cast it would count bytes and need a factor of 4.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(surface.GetDataRGBA() + y * surface.GetWidth() + x);
    return {p[0], p[1], p[2], p[3]};
}
} // namespace

TEST(wxImageAlpha, CreateClearAndTheWordLayout)
{
    wxImageAlpha surface(4, 3, true);
    ASSERT_TRUE(surface.IsOk());
    EXPECT_EQ(SurfacePixel(surface, 3, 2), (SurfaceBytes{0, 0, 0, 0}));
    surface.SetPen(wxColour(10, 20, 30, 40));
    surface.Clear(true);
    EXPECT_EQ(SurfacePixel(surface, 1, 1), (SurfaceBytes{10, 20, 30, 40}));
    // Read as a little-endian word, red is the low byte and alpha the high one.
    EXPECT_EQ(surface.GetDataRGBA()[0], 0x281E140Au);
    surface.Clear(false);
    EXPECT_EQ(surface.GetDataRGBA()[5], 0u);

    // These are an empty side, a negative side, and a product of 10000000000 pixels that no longer
    // fits in 32 bits. After each refusal, drawing has to do nothing and converting has to give an
    // invalid image.
    for (const wxSize& size : {wxSize(0, 3), wxSize(-1, 5), wxSize(100000, 100000)})
    {
        wxImageAlpha refused;
        EXPECT_FALSE(refused.Create(size.x, size.y, true));
        EXPECT_FALSE(refused.IsOk());
        refused.DrawRect(wxRect(0, 0, 5, 5), true);
        refused.DrawLine(wxPoint(0, 0), wxPoint(3, 3));
        EXPECT_FALSE(refused.ConvertToImage().IsOk());
    }
}

TEST(wxImageAlpha, MadeFromAPictureWithOrWithoutAlpha)
{
    wxImage opaque(2, 2);
    opaque.SetRGB(wxRect(0, 0, 2, 2), 1, 2, 3);
    EXPECT_EQ(SurfacePixel(wxImageAlpha(opaque), 1, 1), (SurfaceBytes{1, 2, 3, 255}));
    // This call makes an alpha plane without giving it values, so only the pixel set on the next
    // line is checked.
    opaque.SetAlpha();
    opaque.SetAlpha(1, 0, 77);
    EXPECT_EQ(SurfacePixel(wxImageAlpha(opaque), 1, 0).a, 77);
}

TEST(wxImageAlpha, BlendingTable)
{
    // The expected values follow one rule with fractions dropped: a colour is (source * alpha +
    // destination * (255 - alpha)) / 256, and the alpha is alpha + destination alpha * (255 -
    // alpha) / 256. In the last row blue is 200 * 191 / 256 = 149 and alpha stays 64. Source
    // alphas 255 and 0 stand apart: the first replaces the pixel exactly, where the rule would
    // give 254, and the second leaves it as it was.
    struct BlendCase
    {
        SurfaceBytes source, destination, expected;
    } cases[] = {
        {{255, 255, 255, 128}, {0, 0, 0, 255}, {127, 127, 127, 254}},
        {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}},
        {{255, 255, 255, 0}, {9, 9, 9, 9}, {9, 9, 9, 9}},
        {{200, 100, 0, 64}, {0, 0, 200, 0}, {50, 25, 149, 64}},
    };
    for (const BlendCase& c : cases)
    {
        // The target has three columns so that one stays untouched, one is blended and one is
        // copied, each checked against the same source.
        wxImageAlpha source(1, 1, true), target(3, 1, true);
        source.SetPen(wxColour(c.source.r, c.source.g, c.source.b, c.source.a));
        source.Clear(true);
        target.SetPen(wxColour(c.destination.r, c.destination.g, c.destination.b, c.destination.a));
        target.Clear(true);
        target.DrawImage(source, 1, 0, wxRect(0, 0, 3, 1), false);
        EXPECT_EQ(SurfacePixel(target, 1, 0), c.expected) << c.source;
        EXPECT_EQ(SurfacePixel(target, 0, 0), c.destination);
        // Copy mode moves the source unchanged.
        target.DrawImage(source, 2, 0, wxRect(0, 0, 3, 1), true);
        EXPECT_EQ(SurfacePixel(target, 2, 0), c.source);
    }
}

TEST(wxImageAlpha, RectanglesLinesAndClipping)
{
    wxImageAlpha surface(6, 4, true);
    surface.SetPen(wxColour(255, 255, 255, 255));
    // The rectangle runs past the right and bottom edges, so only columns 4 and 5 of rows 2 and 3
    // are filled. An opaque fill stores the pen exactly, unlike the line below.
    surface.DrawRect(wxRect(4, 2, 10, 10), true);
    EXPECT_EQ(SurfacePixel(surface, 5, 3), (SurfaceBytes{255, 255, 255, 255}));
    EXPECT_EQ(SurfacePixel(surface, 3, 3), (SurfaceBytes{0, 0, 0, 0}));
    // A line blends even with an opaque pen.
    surface.DrawLine(wxPoint(0, 0), wxPoint(3, 0));
    // The line uses the blending rule even at alpha 255, so white over an empty pixel comes to 255
    // * 255 / 256 = 254, with alpha 255 + 0.
    EXPECT_EQ(SurfacePixel(surface, 2, 0), (SurfaceBytes{254, 254, 254, 255}));
    // Lines leaving the surface keep their inside pixels only.
    surface.DrawLine(wxPoint(-3, 1), wxPoint(20, 1));
    EXPECT_EQ(SurfacePixel(surface, 5, 1).a, 255);
    // The ends are 4294967294 pixels apart, more than an int can hold, so a plain subtraction
    // would overflow. The test here is that the call comes back.
    surface.DrawLine(wxPoint(-0x7FFFFFFF, 0), wxPoint(0x7FFFFFFF, 3));
    // A pen with alpha 0 draws no rectangle at all.
    wxImageAlpha clear(4, 4, true);
    clear.SetPen(wxColour(255, 0, 0, 0));
    clear.DrawRect(wxRect(0, 0, 4, 4), true);
    clear.DrawRect(wxRect(0, 0, 4, 4), false);
    EXPECT_EQ(SurfacePixel(clear, 0, 0), (SurfaceBytes{0, 0, 0, 0}));
    // A translucent fill blends.
    clear.SetPen(wxColour(255, 0, 0, 128));
    clear.DrawRect(wxRect(1, 1, 2, 2), true);
    // Over an empty pixel red is 255 * 128 / 256 = 127 and the alpha is the pen's own 128.
    EXPECT_EQ(SurfacePixel(clear, 1, 1), (SurfaceBytes{127, 0, 0, 128}));
    EXPECT_EQ(SurfacePixel(clear, 3, 3), (SurfaceBytes{0, 0, 0, 0}));
    clear.SetPen(wxColour(0, 255, 0, 255));
    clear.DrawRect(wxRect(0, 0, 4, 4), false);
    // An outline is blended like a line, hence 254 and not 255, and the pixels within it keep the
    // earlier fill.
    EXPECT_EQ(SurfacePixel(clear, 0, 3).g, 254);
    EXPECT_EQ(SurfacePixel(clear, 1, 1).g, 0);

    // A source placed at a negative x shows only its right part, from column 0.
    wxImageAlpha source(3, 1, true);
    source.SetPen(wxColour(9, 9, 9, 255));
    source.Clear(true);
    source.GetDataRGBA()[2] = 0xFF000063; // red 99 at the source's last column
    wxImageAlpha target(4, 1, true);
    // At x = -2 the source's column 2 lands on column 0 and nothing reaches column 1. The clip
    // rectangle is far larger than the target and has to be cut to it.
    target.DrawImage(source, -2, 0, wxRect(-100, -100, 1000, 1000), false);
    EXPECT_EQ(SurfacePixel(target, 0, 0).r, 99);
    EXPECT_EQ(SurfacePixel(target, 1, 0).a, 0);
    // Neither call may draw: the first lies outside the target and the second has a clip rectangle
    // of no width.
    target.DrawImage(source, 10, 10, wxRect(0, 0, 4, 1), false);
    target.DrawImage(source, 0, 0, wxRect(0, 0, 0, 1), false);
    EXPECT_EQ(SurfacePixel(target, 1, 0).a, 0);
}

TEST(wxImageAlpha, ConvertToImageDropsAlpha)
{
    wxImageAlpha surface(4, 3, true);
    surface.SetPen(wxColour(10, 20, 30, 40));
    surface.Clear(true);
    const wxImage whole = surface.ConvertToImage();
    ASSERT_TRUE(whole.IsOk());
    EXPECT_FALSE(whole.HasAlpha());
    // The colour is taken as stored, not scaled by the alpha of 40 that is dropped.
    EXPECT_EQ(whole.GetGreen(3, 2), 20);
    // The rectangle is cut to the surface, leaving 4 - 2 = 2 columns and 3 - 1 = 2 rows. One
    // wholly outside gives an invalid image.
    const wxImage part = surface.ConvertToImage(wxRect(2, 1, 10, 10));
    EXPECT_EQ(part.GetWidth(), 2);
    EXPECT_EQ(part.GetHeight(), 2);
    EXPECT_FALSE(surface.ConvertToImage(wxRect(10, 10, 3, 3)).IsOk());
}

TEST(wxImageAlpha, CopiesShareEverything)
{
    wxImageAlpha first(3, 3, true);
    // The copy takes on the same pixels and the same pen, so a change made through either object
    // shows in the other.
    wxImageAlpha second = first;
    second.SetPen(wxColour(1, 2, 3, 255));
    EXPECT_EQ(first.GetPen(), wxColour(1, 2, 3, 255));
    second.DrawRect(wxRect(0, 0, 3, 3), true);
    EXPECT_EQ(SurfacePixel(first, 2, 2), (SurfaceBytes{1, 2, 3, 255}));
    wxImageAlpha created;
    EXPECT_FALSE(created.IsOk());
    EXPECT_EQ(created.GetDataRGBA(), nullptr);
    EXPECT_STREQ(wxImageAlpha().GetClassInfo()->GetClassName(), wxT("wxImageAlpha"));
}

TEST(wxImageAlpha, TextIsAntiAliasedCoverageInThePen)
{
    REQUIRE_DISPLAY();
    wxImageAlpha surface(80, 30, true);
    surface.SetFont(wxFont(16, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "DejaVu Sans"));
    const wxSize size = surface.GetTextSize("IH");
    EXPECT_GT(size.x, 10);
    EXPECT_GT(size.y, 10);
    surface.DrawText("IH", 2, 2);
    int full = 0, partial = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x)
        {
            const SurfaceBytes p = SurfacePixel(surface, x, y);
            // A fully covered pixel gets alpha 255 * 255 / 256 = 254, and its red is then blended
            // with that alpha: 255 * 254 / 256 = 253. Both steps drop the fraction, so 255 is
            // never reached.
            if (p.a == 254)
            {
                ++full;
                EXPECT_EQ(p.r, 253);
            }
            else if (p.a != 0)
                ++partial;
            // No ink may fall outside the measured box, which starts where the text was placed, at
            // (2, 2).
            if (x < 2 || y < 2 || x >= 2 + size.x || y >= 2 + size.y)
            {
                EXPECT_EQ(p.a, 0) << x << "," << y;
            }
        }
    // Without this count the loop would also pass on a surface where no text was drawn.
    EXPECT_GT(full, 20);

    // Brushed text takes the brush's colours, scaled by the pen's alpha.
    wxImage brush(80, 30);
    brush.SetRGB(wxRect(0, 0, 80, 30), 0, 200, 0);
    wxImageAlpha brushed(80, 30, true);
    brushed.SetFont(surface.GetFont());
    // With a pen alpha of 0 the brush adds nothing, so every word stays 0.
    brushed.SetPen(wxColour(255, 255, 255, 0));
    brushed.DrawTextBrushed("IH", 2, 2, brush);
    for (int i = 0; i < 80 * 30; ++i)
        ASSERT_EQ(brushed.GetDataRGBA()[i], 0u);
    brushed.SetPen(wxColour(255, 255, 255, 255));
    brushed.DrawTextBrushed("IH", 2, 2, brush);
    int green = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x)
            if (SurfacePixel(brushed, x, y).a == 254)
            {
                ++green;
                // The green is the brush's 200 * 254 / 256 = 198. Red stays 0 although the pen is
                // white, as only the pen's alpha counts.
                EXPECT_EQ(SurfacePixel(brushed, x, y).g, 198);
                EXPECT_EQ(SurfacePixel(brushed, x, y).r, 0);
            }
    EXPECT_GT(green, 20);
    // Text partly off the brush draws only the part over it.
    brushed.DrawTextBrushed("IH", 70, 25, brush);
    brushed.DrawTextBrushed("IH", -500, -500, brush);

    // A font of size 0 draws and measures nothing.
    wxImageAlpha none(10, 10, true);
    // Changing the size of this copy leaves the surface's own font as it is, since wxFont objects
    // part when one of them is changed.
    wxFont zero = surface.GetFont();
    zero.SetPointSize(0);
    none.SetFont(zero);
    if (zero.GetPointSize() <= 0)
    {
        // The toolkit may refuse a size of 0 and keep the old one.
        EXPECT_EQ(none.GetTextSize("IH"), wxSize(0, 0));
        none.DrawText("IH", 0, 0);
        EXPECT_EQ(none.GetDataRGBA()[0], 0u);
    }
}
