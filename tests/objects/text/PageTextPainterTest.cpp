// Page text composited from kept coverage masks: the same pixels as its
// glyphs filled in place, at every fraction of a pixel, and the kept masks
// held to their budget whatever is drawn.

#include "platform/GlyphMaskCache.h"
#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"
#include "platform/PageTextPainter.h"
#include "support/TestSupport.h"

#include <wx/dcmemory.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
cairo_t* CairoBeneath(wxDC& dc)
{
    wxGraphicsContext* context = dc.GetGraphicsContext();
    return context ? static_cast<cairo_t*>(context->GetNativeContext()) : nullptr;
}

// The glyphs' outlines filled in place, as every text was drawn before
// masks were kept.
void FillGlyphs(wxDC& dc, const wxString& text, const wxFont& font, double x, double baseline, const wxColour& colour)
{
    cairo_t* cr = CairoBeneath(dc);
    ASSERT_NE(cr, nullptr);
    PangoContext* context = CPageTextDC::NewPageContext(true);
    cairo_save(cr);
    pango_cairo_update_context(cr, context);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, font.GetNativeFontInfo()->description);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    const wxScopedCharBuffer utf8 = text.utf8_str();
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    cairo_new_path(cr);
    cairo_move_to(cr, x, baseline);
    pango_cairo_layout_line_path(cr, pango_layout_get_line_readonly(layout, 0));
    cairo_fill(cr);
    cairo_restore(cr);
    g_object_unref(layout);
    g_object_unref(context);
}

// A background of every shade, so that compositing differences show.
wxImage Backdrop(int width, int height)
{
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(x * 7 + y), static_cast<unsigned char>(255 - y * 5),
                         static_cast<unsigned char>((x * y) & 0xFF));
    return image;
}

struct Setting
{
    int depth;             // of the bitmap
    wxPoint origin;        // the context's logical origin
    double scale;          // the context's user scale
    wxRect clip;           // empty: none
};

wxImage Paint(const Setting& setting, const std::function<void(wxDC&)>& draw)
{
    wxBitmap bitmap(Backdrop(160, 60), setting.depth);
    {
        wxMemoryDC dc(bitmap);
        dc.SetLogicalOrigin(setting.origin.x, setting.origin.y);
        dc.SetUserScale(setting.scale, setting.scale);
        if (!setting.clip.IsEmpty())
            dc.SetClippingRegion(setting.clip);
        draw(dc);
    }
    return bitmap.ConvertToImage();
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() && std::memcmp(a.GetData(), b.GetData(), a.GetWidth() * a.GetHeight() * 3) == 0;
}

wxFont Font(const wxString& face, double pixels, bool bold, bool italic)
{
    wxFont font(wxFontInfo(10).FaceName(face).Bold(bold).Italic(italic));
    font.SetFractionalPointSize(pixels * 72.0 / 96.0);
    return CPageFonts::PageFont(font);
}
} // namespace

// Drawn the first time (the mask made) and again (the kept mask), a text
// shows exactly the pixels of its glyphs filled in place: fonts, sizes,
// weights, slants, fractions of a pixel, translucent colour, contexts
// moved, scaled and clipped.
TEST(PageTextPainter, KeptMasksDrawTheSamePixels)
{
    REQUIRE_DISPLAY();
    const struct
    {
        const char* face;
        double pixels;
        bool bold;
        bool italic;
        const char* text;
    } fonts[] = {
        {"Arial", 13.33, false, false, "Cell 12, 7"},
        {"Arial", 16, true, false, "Wavy AVAWAY fi ffl"},
        {"Times New Roman", 11, false, true, "Il|-_ 1.5"},
        {"Courier New", 9, true, true, "[x] = {y};"},
        {"Verdana", 27.5, false, false, "\xC3\x87\x61 \xC3\xA9t\xC3\xA9 \xE2\x80\x94 \xE2\x98\x83"},
        {"Georgia", 6, false, false, "tiny"},
        // A face the font system leaves unhinted, drawn so where it is the
        // font asked for.
        {"WenQuanYi Zen Hei", 16, false, false, "\xE5\xA4\xA9\xE4\xB8\x8B\xE5\xA4\xA7\xE5\x8A\xBF"},
    };
    const double placesX[] = {10, 10.25, 10.5, 10.999, 10.0 + 1.0 / 3.0, 11.7109375};
    const double baselines[] = {30, 30.5, 30.37};
    const wxColour colours[] = {*wxBLACK, wxColour(200, 0, 40), wxColour(0, 90, 255, 128)};
    const Setting settings[] = {
        {24, wxPoint(0, 0), 1.0, wxRect()},
        {32, wxPoint(0, 0), 1.0, wxRect()},
        {24, wxPoint(-7, 3), 1.0, wxRect()},
        {24, wxPoint(0, 0), 1.0, wxRect(20, 22, 40, 12)},
        {24, wxPoint(0, 0), 1.5, wxRect()},
    };
    int compared = 0;
    for (const auto& f : fonts)
    {
        const wxFont font = Font(f.face, f.pixels, f.bold, f.italic);
        const wxString text = wxString::FromUTF8(f.text);
        for (const Setting& setting : settings)
            for (double x : placesX)
                for (double baseline : baselines)
                    for (const wxColour& colour : colours)
                    {
                        SCOPED_TRACE(testing::Message() << f.face << " " << f.pixels << " " << f.text << " x=" << x
                                                        << " baseline=" << baseline << " depth=" << setting.depth
                                                        << " scale=" << setting.scale << " origin=" << setting.origin.x
                                                        << " clip=" << setting.clip.width << " alpha="
                                                        << int(colour.Alpha()));
                        const wxImage filled =
                            Paint(setting, [&](wxDC& dc) { FillGlyphs(dc, text, font, x, baseline, colour); });
                        CGlyphMaskCache::Shared().Clear();
                        const wxImage first = Paint(setting, [&](wxDC& dc) {
                            EXPECT_TRUE(CPageTextPainter::DrawText(dc, text, font, x, baseline, colour));
                        });
                        const size_t kept = CGlyphMaskCache::Shared().Count();
                        EXPECT_EQ(kept, setting.scale == 1.0 ? 1u : 0u);
                        const wxImage again = Paint(setting, [&](wxDC& dc) {
                            EXPECT_TRUE(CPageTextPainter::DrawText(dc, text, font, x, baseline, colour));
                        });
                        ASSERT_TRUE(SamePixels(filled, first));
                        ASSERT_TRUE(SamePixels(filled, again));
                        ++compared;
                    }
    }
    EXPECT_EQ(compared, 7 * 5 * 6 * 3 * 3);
}

// A clip whose edge passes next to or through the text: where the text's
// pixels lie inside, the kept mask serves; where the clip cuts them, the
// glyphs are filled. Either way the pixels are those of the glyphs filled.
TEST(PageTextPainter, ClipEdgesNearTheTextKeepThePixels)
{
    REQUIRE_DISPLAY();
    const Setting plain{24, wxPoint(0, 0), 1.0, wxRect()};
    const wxImage backdrop = Paint(plain, [](wxDC&) {});
    for (const char* face : {"Arial", "Times New Roman"})
        for (double x : {10.0, 10.4, 10.75})
        {
            const wxFont font = Font(face, 15, false, true);
            const wxString text = "Cell gqj 12";
            const double baseline = 30.3;
            const wxImage whole =
                Paint(plain, [&](wxDC& dc) { FillGlyphs(dc, text, font, x, baseline, *wxBLACK); });
            // The text's pixels.
            int x0 = whole.GetWidth(), y0 = whole.GetHeight(), x1 = -1, y1 = -1;
            for (int y = 0; y < whole.GetHeight(); ++y)
                for (int column = 0; column < whole.GetWidth(); ++column)
                    if (std::memcmp(whole.GetData() + 3 * (y * whole.GetWidth() + column),
                                    backdrop.GetData() + 3 * (y * whole.GetWidth() + column), 3) != 0)
                    {
                        x0 = std::min(x0, column);
                        x1 = std::max(x1, column);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
            ASSERT_GE(x1, 0);
            for (int side = 0; side < 4; ++side)
                for (int shift = -2; shift <= 1; ++shift)
                {
                    int left = x0 - 3, top = y0 - 3, right = x1 + 4, bottom = y1 + 4;
                    if (side == 0)
                        left = x0 + shift;
                    else if (side == 1)
                        top = y0 + shift;
                    else if (side == 2)
                        right = x1 + 1 - shift;
                    else
                        bottom = y1 + 1 - shift;
                    const Setting clipped{24, wxPoint(0, 0), 1.0, wxRect(left, top, right - left, bottom - top)};
                    SCOPED_TRACE(testing::Message() << face << " x=" << x << " side=" << side << " shift=" << shift);
                    const wxImage filled =
                        Paint(clipped, [&](wxDC& dc) { FillGlyphs(dc, text, font, x, baseline, *wxBLACK); });
                    for (int round = 0; round < 2; ++round)
                    {
                        const wxImage drawn = Paint(clipped, [&](wxDC& dc) {
                            CPageTextPainter::DrawText(dc, text, font, x, baseline, *wxBLACK);
                        });
                        EXPECT_TRUE(SamePixels(filled, drawn)) << round;
                    }
                }
            // Kept from a draw without a clip, the mask paints nothing
            // where the clip holds no pixel at all.
            Paint(plain, [&](wxDC& dc) { CPageTextPainter::DrawText(dc, text, font, x, baseline, *wxBLACK); });
            const Setting nothing{24, wxPoint(0, 0), 1.0, wxRect(x0, y0, 1, 1)};
            const wxImage drawn = Paint(nothing, [&](wxDC& dc) {
                dc.SetClippingRegion(wxRect(x0, y0, 0, 0));
                CPageTextPainter::DrawText(dc, text, font, x, baseline, *wxBLACK);
            });
            EXPECT_TRUE(SamePixels(backdrop, drawn)) << face << " x=" << x << " clipped to nothing";
        }
}

// A text kept at one fraction of a pixel is not reused at another: moved
// by a quarter pixel it shows the pixels of its glyphs filled there.
TEST(PageTextPainter, AnotherFractionIsNotTheKeptMask)
{
    REQUIRE_DISPLAY();
    const wxFont font = Font("Arial", 13.33, false, false);
    const Setting plain{24, wxPoint(0, 0), 1.0, wxRect()};
    CGlyphMaskCache::Shared().Clear();
    Paint(plain, [&](wxDC& dc) { CPageTextPainter::DrawText(dc, "Moved", font, 20.0, 30, *wxBLACK); });
    // Whole pixels apart the same mask serves.
    Paint(plain, [&](wxDC& dc) { CPageTextPainter::DrawText(dc, "Moved", font, 41.0, 35, *wxBLACK); });
    EXPECT_EQ(CGlyphMaskCache::Shared().Count(), 1u);
    for (double x : {20.25, 41.0})
    {
        const wxImage filled = Paint(plain, [&](wxDC& dc) { FillGlyphs(dc, "Moved", font, x, 30, *wxBLACK); });
        const wxImage drawn =
            Paint(plain, [&](wxDC& dc) { CPageTextPainter::DrawText(dc, "Moved", font, x, 30, *wxBLACK); });
        EXPECT_TRUE(SamePixels(filled, drawn)) << x;
    }
    EXPECT_EQ(CGlyphMaskCache::Shared().Count(), 2u);
}

// A font changed by its holder after a drawing draws in its new make: each
// step shows the pixels of its glyphs filled in place, never a coverage
// kept for the font as it was.
TEST(PageTextPainter, AFontChangedAfterADrawingDrawsInItsNewMake)
{
    REQUIRE_DISPLAY();
    wxFont font(wxFontInfo(10).FaceName("Liberation Sans"));
    const struct
    {
        const char* step;
        std::function<void(wxFont&)> change;
    } steps[] = {
        {"first", [](wxFont&) {}},
        {"larger", [](wxFont& f) { f.SetFractionalPointSize(13.5); }},
        {"bold", [](wxFont& f) { f.SetWeight(wxFONTWEIGHT_BOLD); }},
        {"italic", [](wxFont& f) { f.SetStyle(wxFONTSTYLE_ITALIC); }},
        {"other face", [](wxFont& f) { f.SetFaceName("DejaVu Serif"); }},
        {"first again", [](wxFont& f) { f = wxFont(wxFontInfo(10).FaceName("Liberation Sans")); }},
    };
    const Setting plain{24, wxPoint(0, 0), 1.0, wxRect()};
    CGlyphMaskCache::Shared().Clear();
    wxImage before;
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.step);
        s.change(font);
        const wxImage filled =
            Paint(plain, [&](wxDC& dc) { FillGlyphs(dc, "Made anew", font, 12.25, 30, *wxBLACK); });
        EXPECT_FALSE(before.IsOk() && SamePixels(before, filled));
        before = filled;
        for (int draw = 0; draw < 2; ++draw)
        {
            const wxImage drawn = Paint(plain, [&](wxDC& dc) {
                EXPECT_TRUE(CPageTextPainter::DrawText(dc, "Made anew", font, 12.25, 30, *wxBLACK));
            });
            EXPECT_TRUE(SamePixels(filled, drawn)) << draw;
        }
    }
}

namespace
{
// The ink of a text drawn in black on white: its amount (in pixels fully
// inked), its middle, its extent, and whether every pixel is either
// untouched or fully inked.
struct TextInk
{
    double Amount = 0, MiddleX = 0, MiddleY = 0;
    int Left = 0, Top = 0, Right = -1, Bottom = -1;
    bool Whole = true;
};

TextInk TextInkOf(const wxImage& image)
{
    TextInk ink;
    ink.Left = image.GetWidth();
    ink.Top = image.GetHeight();
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            const int value = image.GetRed(x, y);
            if (value == 255)
                continue;
            const double cover = (255 - value) / 255.0;
            ink.Amount += cover;
            ink.MiddleX += cover * (x + 0.5);
            ink.MiddleY += cover * (y + 0.5);
            ink.Left = std::min(ink.Left, x);
            ink.Top = std::min(ink.Top, y);
            ink.Right = std::max(ink.Right, x);
            ink.Bottom = std::max(ink.Bottom, y);
            ink.Whole = ink.Whole && value == 0;
        }
    if (ink.Amount > 0)
    {
        ink.MiddleX /= ink.Amount;
        ink.MiddleY /= ink.Amount;
    }
    return ink;
}

wxImage PainterOnWhite(const std::function<void(wxDC&)>& draw)
{
    wxBitmap bitmap(160, 60, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        draw(dc);
    }
    return bitmap.ConvertToImage();
}
} // namespace

// Bold letters of a face fallen back to (Hebrew in a Latin face) that the
// layout draws in its regular face are thickened as the browser thickens
// them: as wide as the regular letters, their strokes widened evenly on
// both sides, the ink's middle where it was; drawn again from the kept
// coverage, the same pixels.
TEST(PageTextPainter, BoldLettersOfAFaceFallenBackToAreThickenedAboutTheirMiddle)
{
    REQUIRE_DISPLAY();
    const wxString word = wxString::FromUTF8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D");
    for (double pixels : {13.33, 16.0, 24.0, 32.0})
        for (double x : {10.0, 10.4})
        {
            SCOPED_TRACE(testing::Message() << pixels << " px at " << x);
            CGlyphMaskCache::Shared().Clear();
            const wxFont regular = Font("Arial", pixels, false, false);
            const wxFont bold = Font("Arial", pixels, true, false);
            ASSERT_NEAR(CPageTextDC::TextWidth(word, regular), CPageTextDC::TextWidth(word, bold), 1e-9)
                << "as wide as the regular letters";
            const TextInk thin = TextInkOf(PainterOnWhite(
                [&](wxDC& dc) { EXPECT_TRUE(CPageTextPainter::DrawText(dc, word, regular, x, 40, *wxBLACK)); }));
            const wxImage first =
                PainterOnWhite([&](wxDC& dc) { EXPECT_TRUE(CPageTextPainter::DrawText(dc, word, bold, x, 40, *wxBLACK)); });
            const wxImage again =
                PainterOnWhite([&](wxDC& dc) { EXPECT_TRUE(CPageTextPainter::DrawText(dc, word, bold, x, 40, *wxBLACK)); });
            EXPECT_TRUE(SamePixels(first, again));
            const TextInk thick = TextInkOf(first);
            ASSERT_GT(thin.Amount, 0);
            EXPECT_GT(thick.Amount, thin.Amount * 1.15);
            EXPECT_LT(thick.Amount, thin.Amount * 2.0);
            // (Its middle moves a little with the letters' shapes, less
            // than a hundredth of the size; widened towards one side it
            // would move by half the width added.)
            EXPECT_NEAR(thick.MiddleX, thin.MiddleX, pixels / 100);
            EXPECT_NEAR(thick.MiddleY, thin.MiddleY, pixels / 100);
            for (int grown : {thin.Left - thick.Left, thin.Top - thick.Top, thick.Right - thin.Right,
                              thick.Bottom - thin.Bottom})
            {
                EXPECT_GE(grown, 0);
                EXPECT_LE(grown, 1);
            }
        }
}

// A face that keeps its letters as pictures for a size (WenQuanYi Zen Hei
// Sharp from 12 to 16 pixels), where the font system has them used, shows
// those pictures as the browser does: each pixel fully inked or left, at
// any fraction of a pixel, drawn again the same; at 13 1/3 pixels the 13
// pixels' pictures; at a size it keeps none for, its outlines anti-aliased.
TEST(PageTextPainter, LettersKeptAsPicturesForTheSizeAreShownFromThem)
{
    REQUIRE_DISPLAY();
    if (!CPageFonts::IsInstalled("WenQuanYi Zen Hei Sharp"))
        GTEST_SKIP() << "WenQuanYi Zen Hei Sharp is not installed (Debian: fonts-wqy-zenhei)";
    const wxString word = wxString::FromUTF8("\xE5\xA4\xA9\xE4\xB8\x8B\xE5\xA4\xA7\xE5\x8A\xBF\xEF\xBC\x8C");
    const struct
    {
        double pixels;
        bool pictures;
    } sizes[] = {{12, true}, {13.33, true}, {16, true}, {18.67, false}, {24, false}};
    for (const auto& size : sizes)
        for (double x : {10.0, 10.3, 10.75})
        {
            SCOPED_TRACE(testing::Message() << size.pixels << " px at " << x);
            const wxFont font = Font("WenQuanYi Zen Hei Sharp", size.pixels, false, false);
            const wxImage first =
                PainterOnWhite([&](wxDC& dc) { EXPECT_TRUE(CPageTextPainter::DrawText(dc, word, font, x, 40, *wxBLACK)); });
            const wxImage again =
                PainterOnWhite([&](wxDC& dc) { EXPECT_TRUE(CPageTextPainter::DrawText(dc, word, font, x, 40, *wxBLACK)); });
            EXPECT_TRUE(SamePixels(first, again));
            const TextInk ink = TextInkOf(first);
            EXPECT_GT(ink.Amount, 20);
            EXPECT_EQ(ink.Whole, size.pictures);
        }
}

// A line that mixes letters shown from pictures (Chinese in WenQuanYi Zen
// Hei Sharp at 12 pixels) with letters drawn from outlines (Hebrew, from a
// face fallen back to) shows both, the first time and again.
TEST(PageTextPainter, PicturedAndOutlinedLettersOfOneLineBothShow)
{
    REQUIRE_DISPLAY();
    if (!CPageFonts::IsInstalled("WenQuanYi Zen Hei Sharp"))
        GTEST_SKIP() << "WenQuanYi Zen Hei Sharp is not installed (Debian: fonts-wqy-zenhei)";
    const wxFont font = Font("WenQuanYi Zen Hei Sharp", 12, false, false);
    const wxString pictured = wxString::FromUTF8("\xE5\xA4\xA9\xE4\xB8\x8B");
    const wxString outlined = wxString::FromUTF8("\xD7\x90\xD7\x91");
    auto draw = [&](const wxString& text) {
        return PainterOnWhite([&](wxDC& dc) { EXPECT_TRUE(CPageTextPainter::DrawText(dc, text, font, 10.3, 40, *wxBLACK)); });
    };
    const TextInk alone = TextInkOf(draw(pictured));
    const TextInk other = TextInkOf(draw(outlined));
    ASSERT_TRUE(alone.Whole);
    ASSERT_FALSE(other.Whole);
    const wxImage first = draw(pictured + outlined);
    const TextInk both = TextInkOf(first);
    EXPECT_FALSE(both.Whole);
    EXPECT_NEAR(both.Amount, alone.Amount + other.Amount, 0.1 * (alone.Amount + other.Amount));
    EXPECT_TRUE(SamePixels(first, draw(pictured + outlined)));
}

// The kept bytes never pass the budget: thousands of distinct texts push
// the oldest out, and a text too large for a share of the budget (a huge
// font, a huge text) is drawn without being kept.
TEST(PageTextPainter, KeptMasksStayWithinTheBudget)
{
    REQUIRE_DISPLAY();
    CGlyphMaskCache& cache = CGlyphMaskCache::Shared();
    cache.Clear();
    const Setting plain{24, wxPoint(0, 0), 1.0, wxRect()};
    const wxFont font = Font("Arial", 40, false, false);
    size_t most = 0;
    Paint(plain, [&](wxDC& dc) {
        for (int i = 0; i < 6000; ++i)
        {
            CPageTextPainter::DrawText(dc, wxString::Format("Distinct text number %d", i), font, 2.0 + (i % 7) / 8.0,
                                       40, *wxBLACK);
            most = std::max(most, cache.Bytes());
        }
    });
    EXPECT_LE(most, cache.Budget());
    EXPECT_GT(most, cache.Budget() / 2);
    EXPECT_LT(cache.Count(), 6000u);

    // Too large to keep, yet drawn: a mask of a font that large, a key of a
    // text that long would take more than a share of the budget.
    const struct
    {
        double pixels;
        int repeat;
    } large[] = {{2000, 1}, {13, 300000}};
    for (const auto& c : large)
    {
        cache.Clear();
        const wxFont big = Font("Arial", c.pixels, false, false);
        wxString text;
        for (int i = 0; i < c.repeat; ++i)
            text += "Wm";
        const wxImage drawn =
            Paint(plain, [&](wxDC& dc) { EXPECT_TRUE(CPageTextPainter::DrawText(dc, text, big, 0.5, 55, *wxBLACK)); });
        const wxImage filled = Paint(plain, [&](wxDC& dc) { FillGlyphs(dc, text, big, 0.5, 55, *wxBLACK); });
        EXPECT_TRUE(SamePixels(filled, drawn)) << c.pixels;
        EXPECT_EQ(cache.Count(), 0u) << c.pixels;
        EXPECT_EQ(cache.Bytes(), 0u);
    }
}

// The cache's own accounting: least recent out first, a found item made
// the most recent, an item beyond the share refused.
TEST(PageTextPainter, CacheDropsTheLeastRecent)
{
    const size_t maskBytes = 64 * 10;
    const size_t item = CGlyphMaskCache::ItemBytes(2, maskBytes);
    CGlyphMaskCache cache(item * 16 * 3);
    auto keep = [&](const std::string& key, int width) {
        cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, 10);
        const bool kept = cache.Keep(key, mask, -1, -2);
        cairo_surface_destroy(mask);
        return kept;
    };
    ASSERT_TRUE(keep("k0", 64));
    ASSERT_TRUE(keep("k1", 64));
    ASSERT_TRUE(keep("k2", 64));
    EXPECT_EQ(cache.Bytes(), 3 * item);
    int left = 0, top = 0;
    cairo_surface_t* found = cache.Find("k0", left, top);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(left, -1);
    EXPECT_EQ(top, -2);
    cairo_surface_destroy(found);
    // One more than fits: k1, now the least recent, goes.
    for (int i = 3; i < 3 * 16; ++i)
        ASSERT_TRUE(keep("k" + std::to_string(i % 10) + std::string(1, 'a' + i / 10), 64)) << i;
    EXPECT_LE(cache.Bytes(), cache.Budget());
    EXPECT_EQ(cache.Count(), 47u);
    for (const char* key : {"k0", "k1", "k2"})
    {
        found = cache.Find(key, left, top);
        EXPECT_EQ(found != nullptr, std::string(key) != "k1") << key;
        if (found)
            cairo_surface_destroy(found);
    }
    // A mask larger than a sixteenth of the budget is refused.
    EXPECT_FALSE(keep("wide", 64 * 4));
    EXPECT_EQ(cache.Find("wide", left, top), nullptr);
    // A mask found stays usable after it is dropped.
    found = cache.Find("k3a", left, top);
    ASSERT_NE(found, nullptr);
    cache.Clear();
    EXPECT_EQ(cache.Bytes(), 0u);
    EXPECT_EQ(cairo_image_surface_get_width(found), 64);
    cairo_surface_destroy(found);
}
