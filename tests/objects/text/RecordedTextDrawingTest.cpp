// A recorded drawing played back paints in the fonts and colours it
// recorded, whatever the device context had set, and measures kept for
// several fonts answer each font with its own measure.

#include "objects/text/RecordedTextDrawing.h"

#include "support/PixelProbe.h"
#include "support/TestSupport.h"

#include <wx/dcmemory.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
wxFont RecordedFontOf(const wxString& face, int size, wxFontWeight weight = wxFONTWEIGHT_NORMAL)
{
    return wxFont(wxFontInfo(size).FaceName(face).Weight(weight));
}

bool RecordedSamePixels(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize()
        && std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}
} // namespace

// The drawing sets a font and a text colour and draws a text; the context
// it is played on had nothing set, the same font and colour (the very
// font or an equal one), or another face, size or colour. Each plays the
// pixels played on a fresh context and leaves the recorded font and
// colour set.
TEST(RecordedTextDrawing, PlayingSetsTheRecordedFontAndColourWhateverTheContextHad)
{
    REQUIRE_DISPLAY();
    const wxFont font = RecordedFontOf("Arial", 14);
    const wxColour colour(200, 30, 40);
    wxBitmap target(8, 8, 24);
    wxMemoryDC targetDc(target);
    CRecordedTextDrawing drawing;
    ASSERT_TRUE(drawing.Record(targetDc, [&](wxDC& dc) {
        dc.SetFont(font);
        dc.SetTextForeground(colour);
        dc.SetBackgroundMode(wxTRANSPARENT);
        dc.DrawText("Kept words", 4, 3);
    }));
    targetDc.SelectObject(wxNullBitmap);

    struct Before
    {
        const char* name;
        std::function<void(wxDC&)> set;
    };
    const std::vector<Before> cases = {
        {"nothing", [](wxDC&) {}},
        {"the very font and colour", [&](wxDC& dc) {
             dc.SetFont(font);
             dc.SetTextForeground(colour);
         }},
        {"an equal font", [&](wxDC& dc) {
             dc.SetFont(RecordedFontOf("Arial", 14));
             dc.SetTextForeground(colour);
         }},
        {"another face", [&](wxDC& dc) {
             dc.SetFont(RecordedFontOf("Courier New", 14));
             dc.SetTextForeground(colour);
         }},
        {"another size", [&](wxDC& dc) {
             dc.SetFont(RecordedFontOf("Arial", 22));
             dc.SetTextForeground(colour);
         }},
        {"bold", [&](wxDC& dc) {
             dc.SetFont(RecordedFontOf("Arial", 14, wxFONTWEIGHT_BOLD));
             dc.SetTextForeground(colour);
         }},
        {"another colour", [&](wxDC& dc) {
             dc.SetFont(font);
             dc.SetTextForeground(wxColour(20, 160, 40));
         }},
    };
    // The font recorded is the page's for the one set.
    wxString recordedFont;
    const wxImage fresh = PaintOnWhite(120, 30, [&](wxDC& dc) {
        drawing.Play(dc, wxPoint(2, 1));
        recordedFont = dc.GetFont().GetNativeFontInfoDesc();
    });
    for (const Before& before : cases)
    {
        SCOPED_TRACE(before.name);
        wxFont left;
        wxColour leftColour;
        const wxImage played = PaintOnWhite(120, 30, [&](wxDC& dc) {
            before.set(dc);
            drawing.Play(dc, wxPoint(2, 1));
            left = dc.GetFont();
            leftColour = dc.GetTextForeground();
        });
        EXPECT_TRUE(RecordedSamePixels(played, fresh));
        EXPECT_EQ(left.GetNativeFontInfoDesc(), recordedFont);
        EXPECT_EQ(leftColour, colour);
    }
}

// One list of measures asked about the same text in fonts that differ in
// one thing each, twice over: every answer is the one a context measuring
// afresh gives for that font.
TEST(RecordedTextDrawing, KeptMeasuresTellFontsApart)
{
    REQUIRE_DISPLAY();
    wxFont underlined = RecordedFontOf("Arial", 14);
    underlined.SetUnderlined(true);
    wxFont italic = RecordedFontOf("Arial", 14);
    italic.SetStyle(wxFONTSTYLE_ITALIC);
    const std::vector<wxFont> fonts = {RecordedFontOf("Arial", 14), RecordedFontOf("Arial", 19), RecordedFontOf("Courier New", 14),
                                       RecordedFontOf("Arial", 14, wxFONTWEIGHT_BOLD), italic, underlined};
    wxBitmap bitmap(8, 8, 24);
    wxMemoryDC dc(bitmap);
    const wxString text = "Measured words";
    std::vector<wxSize> expected;
    for (const wxFont& font : fonts)
    {
        CRecordedTextDrawing::Measures fresh;
        wxSize size;
        CRecordedTextDrawing::MeasureWith(dc, fresh, [&](wxDC& measuring) {
            measuring.SetFont(font);
            size = measuring.GetTextExtent(text);
        });
        expected.push_back(size);
    }
    EXPECT_NE(expected[0], expected[1]);
    EXPECT_NE(expected[0], expected[2]);
    CRecordedTextDrawing::Measures kept;
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < fonts.size(); ++i)
        {
            SCOPED_TRACE(::testing::Message() << "round " << round << " font " << i);
            wxSize size, other;
            CRecordedTextDrawing::MeasureWith(dc, kept, [&](wxDC& measuring) {
                // The font as set, and a copy of it changed in place.
                measuring.SetFont(fonts[i]);
                size = measuring.GetTextExtent(text);
                wxFont larger = fonts[i];
                larger.SetPointSize(fonts[i].GetPointSize() + 9);
                measuring.GetTextExtent(text, &other.x, &other.y, nullptr, nullptr, &larger);
            });
            EXPECT_EQ(size, expected[i]);
            EXPECT_GT(other.x, size.x);
        }
}

// A placer that gives a text's characters as drawn (brackets mirrored,
// capitals that are more characters than the text) has them drawn in its
// place, each part where the placer puts it, counted in them, a hyphen
// given for a soft hyphen at its end still shown. Each is compared with the
// characters it should show, placed the same way.
TEST(RecordedTextDrawing, APlacersShownCharactersAreDrawnInPlaceOfTheText)
{
    REQUIRE_DISPLAY();
    const wxFont font = RecordedFontOf("Arial", 16);
    const wxString soft(wxUniChar(0xAD)), hyphen(wxUniChar(0x2010));
    // The text drawn, the characters the placer gives for it and the
    // hyphen for a soft hyphen at its end, and what shows.
    const struct
    {
        const char* name;
        wxString drawn;
        wxString shown;
        wxString hyphen;
        wxString expected;
    } cases[] = {
        {"mirrored brackets", "a(12)b[", "a)12(b]", "", "a)12(b]"},
        {"with the hyphen of a soft hyphen", "(ab" + soft, ")ab" + soft, hyphen, ")ab" + hyphen},
        {"of another length, its parts counted in it", "(ab)", "(ABBA)", "", "(ABBA)"},
        {"none", "(ab)", "", "", "(ab)"},
    };
    const CRecordedTextDrawing::TextParts parts = {{0, 3.25}, {2, 30.5}};
    auto played = [&](const wxString& text, const wxString& shown, const wxString& hyphen) {
        wxBitmap target(8, 8, 24);
        wxMemoryDC targetDc(target);
        CRecordedTextDrawing drawing;
        EXPECT_TRUE(drawing.Record(
            targetDc,
            [&](wxDC& dc) {
                dc.SetFont(font);
                dc.SetTextForeground(*wxBLACK);
                dc.DrawText(text, 0, 2);
            },
            nullptr,
            [&](const wxString&, int, CRecordedTextDrawing::TextParts& placed, CRecordedTextDrawing::TextStand& stand) {
                placed = parts;
                stand.Shown = shown;
                stand.Hyphen = hyphen;
                return true;
            }));
        targetDc.SelectObject(wxNullBitmap);
        return PaintOnWhite(120, 30, [&](wxDC& dc) { drawing.Play(dc, wxPoint(2, 1)); });
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxImage got = played(c.drawn, c.shown, c.hyphen);
        EXPECT_TRUE(RecordedSamePixels(got, played(c.expected, "", "")));
        // What shows is not the text as it is, where the two differ.
        if (c.expected != c.drawn)
            EXPECT_FALSE(RecordedSamePixels(got, played(c.drawn, "", "")));
    }
}
