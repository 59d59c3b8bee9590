/*
 * Checks a gradient record of up to sixteen colour stops through its whole use: filling and
 * copying it, turning it into CSS text, storing and reading it through an archive, and painting
 * it. The CSS tests compare whole strings, so spacing, line ends and truncated percentages all
 * count. The archive tests write bytes to memory and read them back, or write a damaged record by
 * hand and expect the read to fail. The drawing tests paint on a white bitmap and probe single
 * pixels, so an untouched pixel shows as white.
 */
#include "foundation/GradientColor.h"
#include "foundation/wxSerialize.h"

#include "support/LogCapture.h"
#include "support/PixelProbe.h"
#include "support/TestSupport.h"

#include <wx/dcmemory.h>
#include <wx/mstream.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

// Stops go in through AddColor in list order, so its limit of sixteen applies here too.
CGradientColor MakeGradient(const std::vector<std::pair<wxColour, double>>& stops, const wxString& name = "")
{
    CGradientColor gradient;
    gradient.m_name = name;
    for (const auto& stop : stops)
        gradient.AddColor(stop.first, stop.second);
    return gradient;
}

// Red at 0, #12AB34 at 0.29, blue at 1.
CGradientColor ThreeStops()
{
    // The middle position is a telling value. In double arithmetic 0.29 * 100 comes out just below
    // 29, and cutting that off would print 28, yet the CSS tests expect 29%. Keep this in mind
    // when changing how GetCSS computes percentages.
    return MakeGradient({{wxColour(255, 0, 0), 0.0}, {wxColour(0x12, 0xAB, 0x34), 0.29}, {wxColour(0, 0, 255), 1.0}});
}

// The five declaration lines for one gradient.
std::string Lines(const std::string& kind, const std::string& prefixedWord, const std::string& standardWord,
                  const std::string& stops)
{
    // The four prefixed lines and the standard line differ in their direction word. The old syntax
    // names the side where the gradient starts, the standard one the side it runs to, so top pairs
    // with to bottom. Angles convert as 90 minus the old angle, modulo 360: 315 becomes 135, while
    // 45 and 225 stay as they are.
    const std::string body = kind + "-gradient(" + prefixedWord + stops + ");\r\n";
    return "   background: -moz-" + body + "   background: -webkit-" + body + "   background: -o-" + body +
           "   background: -ms-" + body + "   background: " + kind + "-gradient(" + standardWord + stops +
           ");\r\n";
}

// Runs the callback on a writing archive and returns what reached the stream. The inner block ends
// the archive's life before the length is taken, so nothing can write to the stream once the bytes
// are copied.
std::vector<std::uint8_t> StoredBytes(const std::function<void(wxSerialize&)>& write)
{
    wxMemoryOutputStream out;
    {
        wxSerialize archive(out, 1);
        write(archive);
        EXPECT_TRUE(archive.IsOk());
    }
    std::vector<std::uint8_t> bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Writes the stops in the layout Serialize reads, a colour followed by its position, after the
// caller has written the name and the count. Dividing by 32 gives positions a double holds
// exactly, so tests may compare them with ==.
void WriteStops(wxSerialize& archive, int count)
{
    for (int i = 0; i < count; ++i)
    {
        wxColour colour(i, 2 * i, 3 * i);
        SerializeColor(archive, colour);
        archive.WriteDouble(i / 32.0);
    }
}

// Paints a white bitmap of the size and lets the gradient paint rect.
wxImage Paint(const CGradientColor& gradient, int width, int height, const wxRect& rect)
{
    return PaintOnWhite(width, height, [&](wxDC& dc) { gradient.Draw(&dc, rect); });
}

// Each channel within the tolerance.
::testing::AssertionResult Near(const wxColour& actual, int red, int green, int blue, int tolerance = 6)
{
    // The default tolerance of 6 per channel leaves room for the rounding of interpolated colours;
    // tests of solid colour pass a tighter one.
    return ColourNear(actual, wxColour(red, green, blue), tolerance);
}

} // namespace

TEST(GradientColorTest, NewRecordIsEmpty)
{
    const CGradientColor gradient;
    EXPECT_TRUE(gradient.m_name.empty());
    EXPECT_EQ(gradient.m_count, 0);
    for (const wxColour& colour : gradient.m_colors)
        EXPECT_FALSE(colour.IsOk());
    for (int style = 0; style < CGradientColor::StyleCount; ++style)
        EXPECT_TRUE(gradient.GetCSS(style).empty());
}

// Stops are not sorted by position: 0.9 stays ahead of 0.1. After 2 + 14 stops the record is full,
// and one more is dropped without changing the count or the last slot.
TEST(GradientColorTest, StopsKeepTheirOrderAndTheCapacityIsSixteen)
{
    CGradientColor gradient;
    gradient.AddColor(*wxBLUE, 0.9);
    gradient.AddColor(*wxRED, 0.1);
    EXPECT_EQ(gradient.m_count, 2);
    EXPECT_EQ(gradient.m_colors[0], *wxBLUE);
    EXPECT_EQ(gradient.m_positions[0], 0.9);
    EXPECT_EQ(gradient.m_colors[1], *wxRED);
    EXPECT_EQ(gradient.m_positions[1], 0.1);

    for (int i = 2; i < 16; ++i)
        gradient.AddColor(wxColour(i, i, i), i / 16.0);
    EXPECT_EQ(gradient.m_count, 16);
    gradient.AddColor(*wxGREEN, 0.5);
    EXPECT_EQ(gradient.m_count, 16);
    EXPECT_EQ(gradient.m_colors[15], wxColour(15, 15, 15));
    EXPECT_EQ(gradient.m_positions[15], 15 / 16.0);
}

TEST(GradientColorTest, CopiesTakeNameCountAndStopsInUse)
{
    const CGradientColor source = ThreeStops();
    CGradientColor copy(source);
    EXPECT_EQ(copy.m_count, 3);
    EXPECT_EQ(copy.GetCSS(4), source.GetCSS(4));

    // The old record has five stops and the new one two, so slots 2 to 4 show whether assignment
    // touches anything beyond the new count.
    CGradientColor target = MakeGradient(
        {{*wxWHITE, 0.0}, {*wxWHITE, 0.2}, {*wxWHITE, 0.4}, {*wxCYAN, 0.6}, {*wxLIGHT_GREY, 0.8}}, "Old");
    target = MakeGradient({{*wxRED, 0.0}, {*wxBLUE, 1.0}}, "Pair");
    EXPECT_EQ(target.m_name, "Pair");
    EXPECT_EQ(target.m_count, 2);
    EXPECT_EQ(target.m_colors[1], *wxBLUE);
    EXPECT_EQ(target.m_positions[1], 1.0);
    // Slots past the count keep what they held.
    EXPECT_EQ(target.m_colors[3], *wxCYAN);
    EXPECT_EQ(target.m_positions[4], 0.8);

    const CGradientColor& alias = target;
    // Assignment through a reference is still self-assignment. An operator that cleared its target
    // before copying would lose the name and stops here.
    target = alias;
    EXPECT_EQ(target.m_name, "Pair");
    EXPECT_EQ(target.m_count, 2);
    EXPECT_EQ(target.m_colors[0], *wxRED);
}

TEST(GradientColorTest, ArrayOwnsCopies)
{
    CArrayGradientColor presets;
    CGradientColor gradient = ThreeStops();
    gradient.m_name = "Sunset";
    presets.Add(gradient, 3);
    ASSERT_EQ(presets.GetCount(), 3u);
    presets[0].m_name = "Changed";
    EXPECT_EQ(presets[1].m_name, "Sunset");
    EXPECT_EQ(gradient.m_name, "Sunset");

    CArrayGradientColor copy;
    // The entry added first must vanish: assignment replaces the contents, so the count ends at 3,
    // not 4.
    copy.Add(CGradientColor());
    copy = presets;
    ASSERT_EQ(copy.GetCount(), 3u);
    EXPECT_EQ(copy[0].m_name, "Changed");
    EXPECT_EQ(copy[2].m_count, 3);
}

// The position in this list is the style number that GetCSS takes, so reordering the names would
// detach them from their gradients: entry 4, Linear Down, is the style that yields to bottom. The
// count is asserted before the loop because the loop indexes the list up to 16.
TEST(GradientColorTest, StyleNames)
{
    const char* const expected[] = {
        "Linear Up", "Linear Diagonal (Down/Right)", "Linear Left", "Linear Diagonal (Down/Left)",
        "Linear Down", "Linear Diagonal (Up/Left)", "Linear Right", "Linear Diagonal (Up/Right)",
        "Linear Up (50 percent)", "Linear Down (50 percent)", "Linear Left (50 percent)",
        "Linear Right (50 percent)", "Ellipse from Center", "Ellipse to Center", "Vista", "Glass", "Glossy",
    };
    ASSERT_EQ(CGradientColor::StyleCount, 17);
    for (int style = 0; style < 17; ++style)
        EXPECT_EQ(CGradientColor::GetStyleName(style), expected[style]) << "style " << style;
    EXPECT_TRUE(CGradientColor::GetStyleName(-1).empty());
    EXPECT_TRUE(CGradientColor::GetStyleName(17).empty());
}

// The prefixed lines keep the old syntax; the standard line names the same
// direction in the standard syntax.
TEST(GradientColorCssTest, EveryStyleByteForByte)
{
    const std::string stored = ",#FF0000 0%,#12AB34 29%,#0000FF 100%";
    // Reversing flips both the order and the positions: 1 - 0.29 puts the middle stop at 71%.
    const std::string reversed = ",#0000FF 0%,#12AB34 71%,#FF0000 100%";
    // The 50 percent styles squeeze two runs into one gradient, each over half the length. Here
    // the reversed run comes first, with the middle stop at 0.71 / 2 = 35.5%, then the stored run
    // at 50 + 14.5 = 64.5%, both truncated. The next list swaps the runs, giving 14 and 85. The
    // doubled stop at 50% is where the runs meet.
    const std::string outerFirst = ",#0000FF 0%,#12AB34 35%,#FF0000 50%,#FF0000 50%,#12AB34 64%,#0000FF 100%";
    const std::string firstOutside = ",#FF0000 0%,#12AB34 14%,#0000FF 50%,#0000FF 50%,#12AB34 85%,#FF0000 100%";

    struct Case
    {
        int style;
        std::string css;
    };
    const std::vector<Case> cases = {
        {0, Lines("linear", "bottom", "to top", stored)},
        {1, Lines("linear", "315deg", "135deg", stored)},
        {2, Lines("linear", "right", "to left", stored)},
        {3, Lines("linear", "225deg", "225deg", stored)},
        {4, Lines("linear", "top", "to bottom", stored)},
        {5, Lines("linear", "135deg", "315deg", stored)},
        {6, Lines("linear", "left", "to right", stored)},
        {7, Lines("linear", "45deg", "45deg", stored)},
        {8, Lines("linear", "bottom", "to top", outerFirst)},
        {9, Lines("linear", "top", "to bottom", firstOutside)},
        {10, Lines("linear", "right", "to left", outerFirst)},
        {11, Lines("linear", "left", "to right", firstOutside)},
        {12, Lines("radial", "circle", "circle", stored)},
        {13, Lines("radial", "circle", "circle", reversed)},
        {14, Lines("linear", "top", "to bottom", stored)},
        {15, Lines("linear", "top", "to bottom", stored)},
        {16, Lines("linear", "top", "to bottom", stored)},
    };
    // Guards against a style being added or dropped without its row in the table.
    ASSERT_EQ(cases.size(), 17u);

    const CGradientColor gradient = ThreeStops();
    for (const Case& c : cases)
        EXPECT_EQ(gradient.GetCSS(c.style).ToStdString(), c.css) << "style " << c.style;

    // GetCSS works on a copy.
    EXPECT_EQ(gradient.m_count, 3);
    EXPECT_EQ(gradient.m_colors[0], *wxRED);
    EXPECT_EQ(gradient.m_positions[1], 0.29);
}

// The table above builds its expected text with Lines, so a mistake in that helper could hide
// there. These literals do not depend on it.
TEST(GradientColorCssTest, LiteralLinesForADownAndADiagonalGradient)
{
    const CGradientColor gradient = MakeGradient({{*wxRED, 0.0}, {*wxBLUE, 1.0}});
    EXPECT_EQ(gradient.GetCSS(4).ToStdString(),
              "   background: -moz-linear-gradient(top,#FF0000 0%,#0000FF 100%);\r\n"
              "   background: -webkit-linear-gradient(top,#FF0000 0%,#0000FF 100%);\r\n"
              "   background: -o-linear-gradient(top,#FF0000 0%,#0000FF 100%);\r\n"
              "   background: -ms-linear-gradient(top,#FF0000 0%,#0000FF 100%);\r\n"
              "   background: linear-gradient(to bottom,#FF0000 0%,#0000FF 100%);\r\n");
    EXPECT_EQ(gradient.GetCSS(1).ToStdString(),
              "   background: -moz-linear-gradient(315deg,#FF0000 0%,#0000FF 100%);\r\n"
              "   background: -webkit-linear-gradient(315deg,#FF0000 0%,#0000FF 100%);\r\n"
              "   background: -o-linear-gradient(315deg,#FF0000 0%,#0000FF 100%);\r\n"
              "   background: -ms-linear-gradient(315deg,#FF0000 0%,#0000FF 100%);\r\n"
              "   background: linear-gradient(135deg,#FF0000 0%,#0000FF 100%);\r\n");
}

TEST(GradientColorCssTest, EdgeCases)
{
    // One stop: nothing; an unknown style: nothing.
    EXPECT_TRUE(MakeGradient({{*wxRED, 0.0}}).GetCSS(4).empty());
    EXPECT_TRUE(ThreeStops().GetCSS(-1).empty());
    EXPECT_TRUE(ThreeStops().GetCSS(17).empty());

    struct Case
    {
        const char* name;
        CGradientColor gradient;
        int style;
        std::string stops; // the stop list of the standard line
    };
    const std::vector<Case> cases = {
        {"two stops at 50 percent", MakeGradient({{*wxRED, 0.0}, {*wxBLUE, 1.0}}), 8,
         ",#0000FF 0%,#FF0000 50%,#FF0000 50%,#0000FF 100%"},
        {"reversed", MakeGradient({{*wxRED, 0.0}, {*wxGREEN, 0.25}, {*wxBLUE, 1.0}}), 13,
         ",#0000FF 0%,#00FF00 75%,#FF0000 100%"},
        {"truncated, not rounded", MakeGradient({{*wxRED, 0.0}, {*wxBLUE, 0.999}}), 4,
         ",#FF0000 0%,#0000FF 99%"},
        {"stored positions, unsorted", MakeGradient({{*wxRED, 0.6}, {*wxBLUE, 0.2}}), 6,
         ",#FF0000 60%,#0000FF 20%"},
        {"negative truncates toward zero", MakeGradient({{*wxRED, -0.257}, {*wxBLUE, 1.0}}), 4,
         ",#FF0000 -25%,#0000FF 100%"},
        {"no colour is black", MakeGradient({{wxNullColour, 0.0}, {*wxBLUE, 1.0}}), 4,
         ",#000000 0%,#0000FF 100%"},
    };
    for (const Case& c : cases)
    {
        const std::string css = c.gradient.GetCSS(c.style).ToStdString();
        // The last match is the standard line, since it comes after the prefixed ones. Cutting
        // from its first comma skips the direction word and leaves the stops. The assert must come
        // before substr, which throws when given npos.
        const size_t lastLine = css.rfind("   background: ");
        ASSERT_NE(lastLine, std::string::npos) << c.name;
        const std::string standard = css.substr(lastLine);
        EXPECT_EQ(standard.substr(standard.find(',')), c.stops + ");\r\n") << c.name;
    }

    // Nine or more stops in a 50-percent style: all 2n stops. Stop k of 16
    // sits at k / 15: the first colour at both ends, the last in the middle.
    CGradientColor many;
    for (int i = 0; i < 16; ++i)
        many.AddColor(wxColour(i, 0, 0), i / 15.0);
    // Stop k sits at k / 15 and is halved, so its percentage is 100 * k / 30 with the fraction
    // cut: stop 1 gives 3.33 and prints 3, stop 8 gives 26.67 and prints 26.
    const int firstHalf[16] = {0, 3, 6, 10, 13, 16, 20, 23, 26, 30, 33, 36, 40, 43, 46, 50};
    std::string manyStops;
    for (int k = 0; k < 16; ++k)
        manyStops += wxString::Format(",#%02X0000 %d%%", k, firstHalf[k]).ToStdString();
    // The second half runs the colours backwards, so step 1 is colour 14 at 53%. The last colour
    // therefore appears twice at 50%.
    for (int k = 0; k < 16; ++k)
        manyStops += wxString::Format(",#%02X0000 %d%%", 15 - k, 50 + firstHalf[k]).ToStdString();
    const std::string css = many.GetCSS(9).ToStdString();
    EXPECT_EQ(css, Lines("linear", "top", "to bottom", manyStops));

    // A count set past the capacity from outside never reads past the slots.
    many.m_count = 40;
    EXPECT_EQ(many.GetCSS(9).ToStdString(), css);
}

// One Serialize method works both ways: it writes when the archive is built on an output stream
// and reads on an input stream. Positions are compared exactly, so values such as 1/3 must be
// stored as full doubles and not as rounded text.
TEST(GradientColorArchiveTest, RoundTrip)
{
    CGradientColor source;
    source.m_name = "Sunset \xC3\xA9t\xC3\xA9";
    // Stop 5 has no colour. It has to come back as no colour and not as black, although GetCSS
    // prints it as black.
    for (int i = 0; i < 16; ++i)
        source.AddColor(i == 5 ? wxNullColour : wxColour(10 * i, 255 - i, 3 * i), i / 15.0);
    source.m_positions[7] = 1.0 / 3.0;

    const std::vector<std::uint8_t> bytes = StoredBytes([&](wxSerialize& archive) {
        EXPECT_TRUE(source.Serialize(archive));
    });

    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxSerialize archive(in);
    // The target starts with a name and a stop of its own, so anything the read fails to overwrite
    // would show.
    CGradientColor target = MakeGradient({{*wxWHITE, 0.5}}, "Other");
    ASSERT_TRUE(target.Serialize(archive));
    EXPECT_EQ(target.m_name, source.m_name);
    ASSERT_EQ(target.m_count, 16);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(target.m_colors[i], source.m_colors[i]) << "stop " << i;
        EXPECT_EQ(target.m_positions[i], source.m_positions[i]) << "stop " << i;
    }
    EXPECT_FALSE(target.m_colors[5].IsOk());

    // An empty record reads back empty.
    const CGradientColor empty;
    CGradientColor emptyCopy(empty);
    const std::vector<std::uint8_t> emptyBytes = StoredBytes([&](wxSerialize& ar) { emptyCopy.Serialize(ar); });
    wxMemoryInputStream emptyIn(emptyBytes.data(), emptyBytes.size());
    wxSerialize emptyArchive(emptyIn);
    // The target still holds sixteen stops here, so reading an empty record must reset both the
    // name and the count.
    ASSERT_TRUE(target.Serialize(emptyArchive));
    EXPECT_TRUE(target.m_name.empty());
    EXPECT_EQ(target.m_count, 0);
}

TEST(GradientColorArchiveTest, ReadingKeepsAtMostSixteenStops)
{
    const std::vector<std::uint8_t> bytes = StoredBytes([](wxSerialize& archive) {
        // Builds a record by hand with more stops than fit, which AddColor would not allow. The
        // number after it marks where the next item starts: a reader that stopped after sixteen
        // stops would take the bytes of stop 17 for it.
        archive.WriteString("Many");
        archive.WriteInt(20);
        WriteStops(archive, 20);
        archive.WriteInt(777);
    });

    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxSerialize archive(in);
    CGradientColor gradient;
    ASSERT_TRUE(gradient.Serialize(archive));
    EXPECT_EQ(gradient.m_name, "Many");
    ASSERT_EQ(gradient.m_count, 16);
    EXPECT_EQ(gradient.m_colors[15], wxColour(15, 30, 45));
    EXPECT_EQ(gradient.m_positions[15], 15 / 32.0);
    // The dropped stops were read past: the next item is in step.
    int next = 0;
    EXPECT_TRUE(archive.ReadInt(next));
    EXPECT_EQ(next, 777);
}

// A bad count must fail the read, mark the archive as failed and log an error, not merely yield
// fewer stops. The count must also stay within sixteen after the failure, because it tells how
// many slots are in use. The rows cover a count below zero, two far beyond the data, and one just
// a single stop too high.
TEST(GradientColorArchiveTest, BadCountsAndShortInputFail)
{
    struct Case
    {
        const char* name;
        int count;
        int stopsPresent;
    };
    const std::vector<Case> cases = {
        {"negative", -1, 0},
        {"absurd", 0x7FFFFFFF, 1},
        {"more than the input holds", 1000000, 2},
        {"truncated", 3, 2},
    };
    for (const Case& c : cases)
    {
        const std::vector<std::uint8_t> bytes = StoredBytes([&](wxSerialize& archive) {
            archive.WriteString("Bad");
            archive.WriteInt(c.count);
            WriteStops(archive, c.stopsPresent);
        });
        // Created anew for each row and only after the bytes are written, so every row has to log
        // an error of its own while reading.
        LogCapture log;
        wxMemoryInputStream in(bytes.data(), bytes.size());
        wxSerialize archive(in);
        CGradientColor gradient;
        EXPECT_FALSE(gradient.Serialize(archive)) << c.name;
        EXPECT_FALSE(archive.IsOk()) << c.name;
        EXPECT_LE(gradient.m_count, 16) << c.name;
        EXPECT_FALSE(log.Errors().empty()) << c.name;
    }
}

TEST(GradientColorDrawTest, PaintsLeftToRight)
{
    REQUIRE_DISPLAY();

    // Red to blue over (10, 2, 100, 10) of a 120 by 14 bitmap.
    const wxImage image = Paint(MakeGradient({{*wxRED, 0.0}, {*wxBLUE, 1.0}}), 120, 14, wxRect(10, 2, 100, 10));
    // The rectangle covers x 10 to 109 and y 2 to 11. The share of blue is (x - 10) / 100, so x 35
    // is a quarter and gives about (191, 0, 64).
    EXPECT_TRUE(Near(PixelAt(image, 10, 2), 255, 0, 0)) << "top-left corner";
    EXPECT_TRUE(Near(PixelAt(image, 109, 11), 0, 0, 255)) << "bottom-right corner";
    EXPECT_TRUE(Near(PixelAt(image, 60, 7), 127, 0, 127)) << "middle";
    EXPECT_TRUE(Near(PixelAt(image, 35, 11), 191, 0, 64)) << "quarter, bottom edge";
    // The gradient runs across only: one column has one colour.
    EXPECT_EQ(PixelAt(image, 35, 2), PixelAt(image, 35, 11));
    // Nothing outside the rectangle.
    EXPECT_EQ(PixelAt(image, 9, 7), *wxWHITE);
    EXPECT_EQ(PixelAt(image, 110, 7), *wxWHITE);
    EXPECT_EQ(PixelAt(image, 60, 1), *wxWHITE);
    EXPECT_EQ(PixelAt(image, 60, 12), *wxWHITE);
}

TEST(GradientColorDrawTest, EndsSitAtTheEdgesAndMiddleStopsAtTheirPositions)
{
    REQUIRE_DISPLAY();

    // The stored end positions 0.3 and 0.7 are not used for drawing.
    const CGradientColor gradient = MakeGradient({{*wxRED, 0.3}, {*wxGREEN, 0.25}, {*wxBLUE, 0.7}});
    // Unlike GetCSS, which prints the stored positions, drawing pins the first and last stops to
    // the edges. From green at 0.25 to blue at 1, x 62 is (0.62 - 0.25) / 0.75, about half way.
    const wxImage image = Paint(gradient, 100, 4, wxRect(0, 0, 100, 4));
    EXPECT_TRUE(Near(PixelAt(image, 0, 1), 255, 0, 0));
    EXPECT_TRUE(Near(PixelAt(image, 25, 1), 0, 255, 0)) << "green at a quarter";
    EXPECT_TRUE(Near(PixelAt(image, 62, 1), 0, 127, 127)) << "half way from green to blue";
    EXPECT_TRUE(Near(PixelAt(image, 99, 1), 0, 0, 255));
    // At x 20 the colour is already four fifths of the way to green, about (51, 204, 0). If red
    // were held up to its stored 0.3, this pixel would still be pure red.
    EXPECT_FALSE(Near(PixelAt(image, 20, 1), 255, 0, 0, 20)) << "red ends at the edge";

    // Middle stops outside 0..1 are drawn at the ends without complaint.
    const CGradientColor wild = MakeGradient({{*wxRED, 0.0}, {*wxGREEN, -0.5}, {*wxGREEN, 1.5}, {*wxBLUE, 1.0}});
    // The greens at -0.5 and 1.5 clamp to 0 and 1, so the whole width lies between two green stops
    // and the middle is pure green.
    const wxImage wildImage = Paint(wild, 100, 4, wxRect(0, 0, 100, 4));
    EXPECT_TRUE(Near(PixelAt(wildImage, 50, 1), 0, 255, 0));
}

TEST(GradientColorDrawTest, OneStopIsSolidAndNoStopsPaintNothing)
{
    REQUIRE_DISPLAY();

    // A single stop needs no blending and its position plays no part, so corners and middle must
    // match within 1.
    const wxImage solid = Paint(MakeGradient({{wxColour(20, 140, 60), 0.4}}), 30, 12, wxRect(0, 0, 30, 12));
    for (const wxPoint& p : {wxPoint(0, 0), wxPoint(15, 6), wxPoint(29, 11), wxPoint(29, 0)})
        EXPECT_TRUE(Near(PixelAt(solid, p.x, p.y), 20, 140, 60, 1)) << p.x << "," << p.y;

    const wxImage none = Paint(CGradientColor(), 30, 12, wxRect(0, 0, 30, 12));
    for (const wxPoint& p : {wxPoint(0, 0), wxPoint(15, 6), wxPoint(29, 11)})
        EXPECT_EQ(PixelAt(none, p.x, p.y), *wxWHITE);

    // With no stops Draw has to return before it uses the device context, so a null pointer must
    // not crash.
    CGradientColor().Draw(nullptr, wxRect(0, 0, 5, 5));
}
