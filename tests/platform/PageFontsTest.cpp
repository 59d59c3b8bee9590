// Fonts as the published page gets them, and text measured as the browser
// lays it out: the generic family written after a family, the face a missing
// family is drawn in, the published pixel sizes, unhinted widths in
// fractions of a pixel and the browser's normal line height.

#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"

#include "foundation/ColorFunctions.h"

#include "support/TestSupport.h"

#include <cmath>
#include <functional>
#include <vector>

TEST(PageFonts, FontFamiliesAreWrittenWithTheirGenericFamily)
{
    REQUIRE_DISPLAY();
    const struct
    {
        const char* name;
        bool singleQuotes;
        const char* css;
    } cases[] = {
        // The web-safe families, from the fixed table.
        {"Arial", true, "Arial, sans-serif"},
        {"Verdana", false, "Verdana, sans-serif"},
        {"Times New Roman", true, "'Times New Roman', serif"},
        {"Georgia", true, "Georgia, serif"},
        {"Courier New", false, "\"Courier New\", monospace"},
        {"Lucida Console", true, "'Lucida Console', monospace"},
        {"Comic Sans MS", true, "'Comic Sans MS', cursive"},
        {"times new roman", true, "'times new roman', serif"},
        // Other families, as the font system describes them.
        {"DejaVu Serif", true, "'DejaVu Serif', serif"},
        {"DejaVu Sans Mono", true, "'DejaVu Sans Mono', monospace"},
        {"Liberation Sans", true, "'Liberation Sans', sans-serif"},
        {"No Such Family Anywhere", true, "'No Such Family Anywhere', sans-serif"},
        // A generic name or no name stands alone.
        {"serif", true, "serif"},
        {"Monospace", true, "Monospace"},
        {"", true, ""},
        // A name read from a file stays one name, then its generic family.
        {"a}</style><script>", true, "'a}\\3c /style\\3e \\3c script\\3e ', sans-serif"},
        {"x;color:red", false, "\"x;color:red\", sans-serif"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetCssFontFamily(c.name, c.singleQuotes), c.css) << c.name;
}

TEST(PageFonts, TheCanvasDrawsAtThePublishedSizeAndAMissingFamilyInItsKind)
{
    REQUIRE_DISPLAY();
    const struct
    {
        int points;
        double pixels;
    } sizes[] = {{6, 8}, {7, 9.3}, {8, 11}, {10, 13}, {12, 16}, {14, 19}, {18, 24}, {36, 48}, {72, 96}, {120, 160}};
    for (const auto& s : sizes)
    {
        EXPECT_DOUBLE_EQ(CPageFonts::PixelSize(s.points), s.pixels) << s.points;
        const wxFont page = CPageFonts::PageFont(wxFont(wxFontInfo(s.points).FaceName("Liberation Sans")));
        EXPECT_NEAR(page.GetFractionalPointSize() * 96 / 72, s.pixels, 0.01) << s.points;
        EXPECT_EQ(page.GetFaceName(), "Liberation Sans");
    }

    const struct
    {
        const char* family;
        bool installed;
        const char* kind;
        const char* face;   // the face drawn, where the family is missing
    } families[] = {
        {"Liberation Serif", true, "serif", nullptr},
        {"DejaVu Sans", true, "sans-serif", nullptr},
        // A metric twin stands in for the family: the browser takes it too.
        {"Arial", true, "sans-serif", nullptr},
        {"Courier New", true, "monospace", nullptr},
        // Missing: drawn in the face the browser shows for the family's
        // kind (Chromium's own family for it, Arial's or Times New Roman's
        // twin here; its standard family, Times New Roman, for a cursive
        // family it lacks too), monospace in the font system's.
        {"Verdana", false, "sans-serif", "Liberation Sans"},
        {"Tahoma", false, "sans-serif", "Liberation Sans"},
        {"Trebuchet MS", false, "sans-serif", "Liberation Sans"},
        {"Georgia", false, "serif", "Liberation Serif"},
        {"Comic Sans MS", false, "serif", "Liberation Serif"},
        {"Lucida Console", false, "monospace", nullptr},
    };
    for (const auto& f : families)
    {
        SCOPED_TRACE(f.family);
        EXPECT_EQ(CPageFonts::IsInstalled(f.family), f.installed);
        const wxFont page = CPageFonts::PageFont(wxFont(wxFontInfo(12).FaceName(f.family)));
        ASSERT_TRUE(page.IsOk());
        if (f.installed)
            EXPECT_EQ(page.GetFaceName(), f.family);
        else
        {
            EXPECT_NE(page.GetFaceName(), f.family);
            EXPECT_TRUE(CPageFonts::IsInstalled(page.GetFaceName())) << page.GetFaceName();
            if (f.face)
                EXPECT_EQ(page.GetFaceName(), f.face);
        }
        EXPECT_EQ(CPageFonts::GenericFamily(page.GetFaceName()), f.kind) << page.GetFaceName();
    }
}

// A font changed by its holder after it was mapped is mapped again: each
// step's page font is the one a new font of the same make gets.
TEST(PageFonts, AFontChangedAfterItWasMappedIsMappedAgain)
{
    REQUIRE_DISPLAY();
    wxFont font(wxFontInfo(10).FaceName("Liberation Sans"));
    const struct
    {
        const char* step;
        std::function<void(wxFont&)> change;
        double pixels;
        const char* face;
    } steps[] = {
        {"first", [](wxFont&) {}, 13, "Liberation Sans"},
        {"larger", [](wxFont& f) { f.SetPointSize(18); }, 24, "Liberation Sans"},
        {"other face", [](wxFont& f) { f.SetFaceName("DejaVu Serif"); }, 24, "DejaVu Serif"},
        {"a missing face", [](wxFont& f) { f = wxFont(wxFontInfo(18).FaceName("Georgia")); }, 24, "Liberation Serif"},
        {"bold", [](wxFont& f) { f.SetWeight(wxFONTWEIGHT_BOLD); }, 24, "Liberation Serif"},
        {"smaller", [](wxFont& f) { f.SetPointSize(8); }, 11, "Liberation Serif"},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.step);
        s.change(font);
        for (int ask = 0; ask < 2; ++ask)
        {
            const wxFont page = CPageFonts::PageFont(font);
            EXPECT_NEAR(page.GetFractionalPointSize() * 96 / 72, s.pixels, 0.01);
            EXPECT_EQ(page.GetFaceName(), s.face);
            EXPECT_EQ(page.GetWeight(), font.GetWeight());
        }
    }
}

// Lists kept per font find a font made anew by its equal; any difference
// the drawing shows keeps them apart.
TEST(PageFonts, FontsMadeAnewAreTheSameFontAsTheirEquals)
{
    REQUIRE_DISPLAY();
    const auto make = [] { return wxFont(wxFontInfo(12).FaceName("DejaVu Sans")); };
    const wxFont font = make();
    const struct
    {
        const char* name;
        wxFont other;
        bool same;
    } cases[] = {
        {"the same font", font, true},
        {"made again alike", make(), true},
        {"larger", wxFont(wxFontInfo(13).FaceName("DejaVu Sans")), false},
        {"another face", wxFont(wxFontInfo(12).FaceName("DejaVu Serif")), false},
        {"bold", wxFont(wxFontInfo(12).FaceName("DejaVu Sans").Bold()), false},
        {"italic", wxFont(wxFontInfo(12).FaceName("DejaVu Sans").Italic()), false},
        {"underlined", wxFont(wxFontInfo(12).FaceName("DejaVu Sans").Underlined()), false},
        {"struck through", wxFont(wxFontInfo(12).FaceName("DejaVu Sans").Strikethrough()), false},
        {"no font", wxNullFont, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CPageFonts::SameFont(font, c.other), c.same);
        EXPECT_EQ(CPageFonts::SameFont(c.other, font), c.same);
        EXPECT_EQ(CPageFonts::FontDigest(font) == CPageFonts::FontDigest(c.other), c.same);
        // The page font of each, asked right after the other's, is its own.
        const wxFont page = CPageFonts::PageFont(font);
        const wxFont otherPage = CPageFonts::PageFont(c.other);
        if (c.other.IsOk())
        {
            EXPECT_EQ(otherPage.GetUnderlined(), c.other.GetUnderlined());
            EXPECT_EQ(otherPage.GetStrikethrough(), c.other.GetStrikethrough());
            EXPECT_EQ(otherPage.GetWeight(), c.other.GetWeight());
            EXPECT_EQ(otherPage.GetStyle(), c.other.GetStyle());
            EXPECT_EQ(otherPage.GetFaceName(), c.other.GetFaceName());
        }
        EXPECT_FALSE(page.GetUnderlined());
        EXPECT_EQ(page.GetFaceName(), "DejaVu Sans");
    }
}

TEST(PageTextDC, MeasuresUnhintedFractionsAndTheBrowsersLineHeight)
{
    REQUIRE_DISPLAY();
    const struct
    {
        const char* family;
        int points;
        int ascent, descent, gap;
    } fonts[] = {
        // Line heights as the browser computes "normal" for these faces.
        {"Liberation Sans", 12, 14, 3, 1},
        {"Liberation Serif", 12, 14, 3, 1},
        {"Liberation Mono", 10, 11, 4, 0},
        {"DejaVu Sans", 10, 12, 3, 0},
        {"Liberation Sans", 72, 87, 20, 3},
    };
    for (const auto& f : fonts)
    {
        SCOPED_TRACE(f.family);
        const wxFont font = CPageFonts::PageFont(wxFont(wxFontInfo(f.points).FaceName(f.family)));
        const CPageTextDC::LineMetrics m = CPageTextDC::Metrics(font);
        EXPECT_EQ(m.Ascent, f.ascent);
        EXPECT_EQ(m.Descent, f.descent);
        EXPECT_EQ(m.LineGap, f.gap);
        CPageTextDC dc;
        dc.SetFont(wxFont(wxFontInfo(f.points).FaceName(f.family)));
        EXPECT_EQ(dc.GetCharHeight(), f.ascent + f.descent + f.gap);
    }

    // Liberation Sans at 16 px: "i" advances 455/2048 em, kept in fractions.
    const wxFont sans = CPageFonts::PageFont(wxFont(wxFontInfo(12).FaceName("Liberation Sans")));
    EXPECT_NEAR(CPageTextDC::TextWidth("iiiiiiiiii", sans), 10 * 455.0 / 2048 * 16, 1e-3);
    std::vector<double> widths;
    ASSERT_TRUE(CPageTextDC::PrefixWidths("iiiiiiiiii", sans, widths));
    ASSERT_EQ(widths.size(), 10u);
    for (size_t i = 0; i < widths.size(); ++i)
        EXPECT_NEAR(widths[i], (i + 1) * 455.0 / 2048 * 16, 1e-3) << i;
    // Whole pixels are the fractions rounded up, so that text fits where it
    // fits in the browser; they start at the line's room (a space, 569/2048
    // em), and a space adds nothing until the next word.
    CPageTextDC dc;
    dc.SetFont(wxFont(wxFontInfo(12).FaceName("Liberation Sans")));
    const int room = CPageTextDC::LineRoom(sans);
    EXPECT_EQ(room, static_cast<int>(std::ceil(569.0 / 2048 * 16)));
    wxArrayInt whole;
    ASSERT_TRUE(dc.GetPartialTextExtents("iiiiiiiiii", whole));
    ASSERT_EQ(whole.size(), 10u);
    for (size_t i = 0; i < whole.size(); ++i)
        EXPECT_EQ(whole[i], room + static_cast<int>(std::ceil((i + 1) * 455.0 / 2048 * 16 - 1e-3))) << i;
    const double i1 = 455.0 / 2048 * 16, space = 569.0 / 2048 * 16;
    ASSERT_TRUE(dc.GetPartialTextExtents("i  i", whole));
    const std::vector<int> spaced = {room + static_cast<int>(std::ceil(i1)), room + static_cast<int>(std::ceil(i1)),
                                     room + static_cast<int>(std::ceil(i1 + space)),
                                     room + static_cast<int>(std::ceil(2 * i1 + 2 * space - 1e-3))};
    EXPECT_EQ(std::vector<int>(whole.begin(), whole.end()), spaced);
    EXPECT_EQ(dc.GetTextExtent("iiiiiiiiii"), wxSize(36, 18));
    // Characters past the basic plane and an empty text.
    ASSERT_TRUE(CPageTextDC::PrefixWidths(wxString::FromUTF8("a\xF0\x9F\x98\x80" "b"), sans, widths));
    ASSERT_EQ(widths.size(), 3u);
    EXPECT_LT(widths[0], widths[1]);
    EXPECT_LT(widths[1], widths[2]);
    ASSERT_TRUE(CPageTextDC::PrefixWidths("", sans, widths));
    EXPECT_TRUE(widths.empty());
}
