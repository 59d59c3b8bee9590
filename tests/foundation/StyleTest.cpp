/*
 * Checks how CStyle starts out, copies, labels itself, goes through the archive and turns into a
 * wxFont. The archive tests share one filled style: StoreRecord turns it into bytes, LoadRecord
 * reads bytes back as a given version, and ExpectEqualStyles compares the outcome. The bytes are
 * also compared with a sequence built by hand from ItemBytes, because a round trip alone would
 * miss an order that is wrong in the same way on both sides. A change to the stored fields
 * therefore touches the filled style, the expected bytes and the comparison together.
 */
#include "foundation/Style.h"

#include "document/ZelvanDoc.h"
#include "foundation/wxSerialize.h"

#include "support/ArchiveBytes.h"
#include "support/LogCapture.h"
#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include <wx/font.h>
#include <wx/mstream.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

using ArchiveBytes::ItemBytes;

// Every field differs from its default and from every other text, so a field
// written into the wrong place shows.
CStyle MakeFilledTextStyle()
{
    CStyle style;
    style.Reserved = 3;
    style.Name = "Heading";
    style.Selector = "h2";
    style.TextColor = wxColour(1, 2, 3);
    style.BackgroundColor = wxColour(4, 5, 6);
    // BorderColor stays unset.
    style.BorderWidth = "2";
    style.BorderStyle = 4;
    style.BorderRadius = 7;
    style.BackgroundImage = "/img/bg.png";
    style.Repeat = 3;
    style.HorizontalAlignment = 2;
    style.VerticalAlignment = 1;
    // These flags are texts, not bools. Four different spellings show both a swapped pair and any
    // store or load step that would rewrite "TRUE" as "true".
    style.Bold = "true";
    style.Italic = "false";
    style.StrikeOut = "True";
    style.Underline = "TRUE";
    style.FontName = "Verdana";
    style.FontSize = "14";
    style.CustomStyles = "cursor: pointer;";
    style.MarginLeft = "1px";
    style.MarginTop = "2px";
    style.MarginBottom = "3px";
    style.MarginRight = "4px";
    style.PaddingLeft = "5px";
    style.PaddingTop = "6px";
    style.PaddingBottom = "7px";
    style.PaddingRight = "8px";
    style.ShadowBlur = 9;
    style.ShadowOffsetX = -2;
    style.ShadowOffsetY = 3;
    style.ShadowColor = wxColour(10, 20, 30);
    return style;
}

// Items 1 to 27 of the filled style.
ItemBytes FilledStyleHead()
{
    ItemBytes bytes;
    // The order is that of the archive, not of the assignments above: Reserved follows Name, and
    // the right margin "4px" comes before the bottom margin "3px". The border colour is unset and
    // still takes an item of its own.
    bytes.Str("Heading").Int(3).Str("h2")
        .Color(1, 2, 3).Color(4, 5, 6).NoColor()
        .Str("2").Int(4).Str("/img/bg.png").Int(3).Int(2).Int(1)
        .Str("true").Str("false").Str("True").Str("TRUE")
        .Str("Verdana").Str("14")
        .Str("1px").Str("2px").Str("4px").Str("3px")
        .Str("5px").Str("6px").Str("8px").Str("7px")
        .Str("cursor: pointer;");
    return bytes;
}

// Compares the same 32 fields that make up a stored record, each with EXPECT_EQ so that one run
// reports every difference. A field added to CStyle but not here would go unchecked in the copy
// and round-trip tests.
void ExpectEqualStyles(const CStyle& a, const CStyle& b)
{
    EXPECT_EQ(a.Reserved, b.Reserved);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Selector, b.Selector);
    EXPECT_EQ(a.TextColor, b.TextColor);
    EXPECT_EQ(a.BackgroundColor, b.BackgroundColor);
    EXPECT_EQ(a.BorderColor, b.BorderColor);
    EXPECT_EQ(a.BorderWidth, b.BorderWidth);
    EXPECT_EQ(a.BorderStyle, b.BorderStyle);
    EXPECT_EQ(a.BorderRadius, b.BorderRadius);
    EXPECT_EQ(a.BackgroundImage, b.BackgroundImage);
    EXPECT_EQ(a.Repeat, b.Repeat);
    EXPECT_EQ(a.HorizontalAlignment, b.HorizontalAlignment);
    EXPECT_EQ(a.VerticalAlignment, b.VerticalAlignment);
    EXPECT_EQ(a.Bold, b.Bold);
    EXPECT_EQ(a.Italic, b.Italic);
    EXPECT_EQ(a.StrikeOut, b.StrikeOut);
    EXPECT_EQ(a.Underline, b.Underline);
    EXPECT_EQ(a.FontName, b.FontName);
    EXPECT_EQ(a.FontSize, b.FontSize);
    EXPECT_EQ(a.CustomStyles, b.CustomStyles);
    EXPECT_EQ(a.MarginLeft, b.MarginLeft);
    EXPECT_EQ(a.MarginTop, b.MarginTop);
    EXPECT_EQ(a.MarginBottom, b.MarginBottom);
    EXPECT_EQ(a.MarginRight, b.MarginRight);
    EXPECT_EQ(a.PaddingLeft, b.PaddingLeft);
    EXPECT_EQ(a.PaddingTop, b.PaddingTop);
    EXPECT_EQ(a.PaddingBottom, b.PaddingBottom);
    EXPECT_EQ(a.PaddingRight, b.PaddingRight);
    EXPECT_EQ(a.ShadowBlur, b.ShadowBlur);
    EXPECT_EQ(a.ShadowOffsetX, b.ShadowOffsetX);
    EXPECT_EQ(a.ShadowOffsetY, b.ShadowOffsetY);
    EXPECT_EQ(a.ShadowColor, b.ShadowColor);
}
} // namespace

TEST(Style, Defaults)
{
    const CStyle style;
    EXPECT_EQ(style.Reserved, -1);
    for (const wxString* text :
         {&style.Name, &style.Selector, &style.BorderWidth, &style.BackgroundImage, &style.Bold,
          &style.Italic, &style.StrikeOut, &style.Underline, &style.FontName, &style.FontSize,
          &style.CustomStyles, &style.MarginLeft, &style.MarginTop, &style.MarginBottom,
          &style.MarginRight, &style.PaddingLeft, &style.PaddingTop, &style.PaddingBottom,
          &style.PaddingRight})
        EXPECT_TRUE(text->empty());
    for (int number : {style.BorderStyle, style.BorderRadius, style.Repeat,
                       style.HorizontalAlignment, style.VerticalAlignment, style.ShadowBlur,
                       style.ShadowOffsetX, style.ShadowOffsetY})
        EXPECT_EQ(number, 0);
    // Unset is an invalid colour and not black, so "no colour" can be told from a chosen one. The
    // shadow colour is different: it starts as opaque black.
    for (const wxColour* colour : {&style.TextColor, &style.BackgroundColor, &style.BorderColor})
    {
        EXPECT_FALSE(colour->IsOk());
        EXPECT_EQ(*colour, wxNullColour);
    }
    EXPECT_EQ(style.ShadowColor, wxColour(0, 0, 0));
    EXPECT_EQ(style.ShadowColor.Alpha(), wxALPHA_OPAQUE);

    EXPECT_EQ(style.GetClassInfo()->GetClassName(), wxString("CStyle"));
    // Creation by name works only while the class is registered with the wxWidgets runtime class
    // information; otherwise the result is null. The caller owns the object, hence the delete
    // below.
    wxObject* created = wxCreateDynamicObject("CStyle");
    ASSERT_NE(created, nullptr);
    EXPECT_NE(wxDynamicCast(created, CStyle), nullptr);
    delete created;
}

TEST(Style, Label)
{
    CStyle style;
    style.Name = "Heading 1";
    EXPECT_EQ(style.GetLabel(), "Heading 1");
    style.Selector = "h1";
    // A selector is appended in angle brackets, the form from which ExtractStyleName can take "h1"
    // back out. With an empty selector the brackets are left out too.
    EXPECT_EQ(style.GetLabel(), "Heading 1 <h1>");
}

TEST(Style, CopiesAreIndependent)
{
    const CStyle source = MakeFilledTextStyle();
    CStyle copy(source);
    ExpectEqualStyles(copy, source);
    copy.Name = "Other";
    copy.MarginRight = "9px";
    copy.TextColor = wxNullColour;
    copy.ShadowOffsetY = 0;
    EXPECT_EQ(source.Name, "Heading");
    EXPECT_EQ(source.MarginRight, "4px");
    EXPECT_EQ(source.TextColor, wxColour(1, 2, 3));
    EXPECT_EQ(source.ShadowOffsetY, 3);

    CStyle assigned;
    assigned = source;
    ExpectEqualStyles(assigned, source);
    CStyle& self = assigned;
    // Going through the reference makes this a self-assignment, which must return the same object
    // and leave its fields intact.
    EXPECT_EQ(&(assigned = self), &assigned);
    ExpectEqualStyles(assigned, source);
}

TEST(Style, ArchiveBytes)
{
    // Margins and paddings go left, top, right, bottom; radius and shadow last.
    CStyle filled = MakeFilledTextStyle();
    ItemBytes expected = FilledStyleHead();
    expected.Int(7).Int(9).Int(-2).Int(3).Color(10, 20, 30);
    EXPECT_EQ(StoreRecord(filled), expected.Get());

    CStyle empty;
    ItemBytes defaults;
    defaults.Str("").Int(-1).Str("").NoColor().NoColor().NoColor().Str("").Int(0).Str("")
        .Int(0).Int(0).Int(0);
    // Fifteen empty texts follow the first twelve items: four flags, font name and size, eight
    // margins and paddings, and the custom styles. With the five items below that makes 32.
    for (int i = 0; i < 15; ++i)
        defaults.Str("");
    defaults.Int(0).Int(0).Int(0).Int(0).Color(0, 0, 0);
    EXPECT_EQ(StoreRecord(empty), defaults.Get());
}

TEST(Style, RoundTripAtCurrentVersion)
{
    CStyle filled = MakeFilledTextStyle();
    const Bytes body = StoreRecord(filled, 168);
    CStyle read;
    ASSERT_TRUE(LoadRecord(body, read, 168));
    ExpectEqualStyles(read, filled);
    EXPECT_EQ(read.MarginBottom, "3px");
    EXPECT_EQ(read.MarginRight, "4px");
    EXPECT_EQ(read.PaddingBottom, "7px");
    EXPECT_EQ(read.PaddingRight, "8px");
    // The unset colour must come back unset and not as black, while a stored colour comes back
    // opaque.
    EXPECT_FALSE(read.BorderColor.IsOk());
    EXPECT_EQ(read.TextColor.Alpha(), wxALPHA_OPAQUE);
}

TEST(Style, RadiusAndShadowReadFromVersion120)
{
    // A body of version 119 has no radius and shadow items.
    const Bytes oldBody = FilledStyleHead().Get();

    CStyle read;
    // 119 and 120 are the two sides of the boundary. If the five late items were expected here,
    // reading would run past the end of this 27-item body, and the load would fail as it does for
    // a truncated one.
    ASSERT_TRUE(LoadRecord(oldBody, read, 119));
    EXPECT_EQ(read.Name, "Heading");
    EXPECT_EQ(read.CustomStyles, "cursor: pointer;");
    EXPECT_EQ(read.BorderRadius, 0);
    EXPECT_EQ(read.ShadowBlur, 0);
    EXPECT_EQ(read.ShadowOffsetX, 0);
    EXPECT_EQ(read.ShadowOffsetY, 0);
    EXPECT_EQ(read.ShadowColor, wxColour(0, 0, 0));

    // Read into a style that had them, an old body still leaves the defaults.
    CStyle reused = MakeFilledTextStyle();
    ASSERT_TRUE(LoadRecord(oldBody, reused, 119));
    EXPECT_EQ(reused.BorderRadius, 0);
    EXPECT_EQ(reused.ShadowOffsetX, 0);
    EXPECT_EQ(reused.ShadowColor, wxColour(0, 0, 0));

    // Written back it stores all 32 items.
    ItemBytes rewritten = FilledStyleHead();
    // What is written does not depend on the version the style was read from: the five missing
    // items go out with their default values.
    rewritten.Int(0).Int(0).Int(0).Int(0).Color(0, 0, 0);
    EXPECT_EQ(StoreRecord(read), rewritten.Get());

    // From version 120 on the five items are read.
    CStyle filled = MakeFilledTextStyle();
    CStyle current;
    ASSERT_TRUE(LoadRecord(StoreRecord(filled), current, 120));
    EXPECT_EQ(current.BorderRadius, 7);
    EXPECT_EQ(current.ShadowBlur, 9);
    EXPECT_EQ(current.ShadowOffsetX, -2);
    EXPECT_EQ(current.ShadowOffsetY, 3);
    EXPECT_EQ(current.ShadowColor, wxColour(10, 20, 30));
}

TEST(Style, TruncatedBodyKeepsDefaults)
{
    // The body of a current file cut after the font name.
    CStyle filled = MakeFilledTextStyle();
    Bytes body = StoreRecord(filled);
    ItemBytes head;
    head.Str("Heading").Int(3).Str("h2").Color(1, 2, 3).Color(4, 5, 6).NoColor()
        .Str("2").Int(4).Str("/img/bg.png").Int(3).Int(2).Int(1)
        .Str("true").Str("false").Str("True").Str("TRUE").Str("Verdana");
    // The length of the hand-built head places the cut exactly between two items: 17 are whole,
    // and the font size is the first one missing.
    body.resize(head.Get().size());

    // Must exist before the load, so that the message the load provokes is collected.
    LogCapture log;
    CStyle read;
    EXPECT_FALSE(LoadRecord(body, read, 168));
    EXPECT_EQ(read.FontName, "Verdana");
    EXPECT_TRUE(read.FontSize.empty());
    EXPECT_TRUE(read.MarginLeft.empty());
    EXPECT_EQ(read.BorderRadius, 0);
    EXPECT_EQ(read.ShadowColor, wxColour(0, 0, 0));
    // Fifteen items are missing, yet only one error is logged, so a failed read must not report
    // again for each later item. The assertion also guards the index below.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "End of stream error while reading!");
}

TEST(Style, ArrayOfStylesRoundTrip)
{
    CArrayStyle styles;
    styles.Add(MakeFilledTextStyle());
    CStyle second;
    second.Name = "CustomStyle";
    styles.Add(second);

    // The inner block ends the writing archive before the stream's length is taken, so the archive
    // can add nothing after the bytes have been copied out.
    wxMemoryOutputStream out;
    {
        wxSerialize archive(out, 1);
        ASSERT_TRUE(SerializeObjectArray(archive, styles));
    }
    Bytes all(out.GetLength());
    out.CopyTo(all.data(), all.size());

    // The input stream reads directly from this buffer, so the vector must stay alive and
    // unchanged until loading is done.
    wxMemoryInputStream in(all.data(), all.size());
    wxSerialize archive(in, 0);
    CArrayStyle read;
    ASSERT_TRUE(SerializeObjectArray(archive, read));
    ASSERT_EQ(read.GetCount(), 2u);
    ExpectEqualStyles(read[0], styles[0]);
    ExpectEqualStyles(read[1], styles[1]);

    CArrayStyle copy(read);
    // Copying the array must copy the styles themselves; with shared elements this change would
    // show in the array it was copied from.
    copy[0].Name = "Changed";
    EXPECT_EQ(read[0].Name, "Heading");
}

TEST(Style, Font)
{
    // Collects each size passed to the scaling function, which lets the test check the size before
    // scaling apart from the size of the finished font.
    std::vector<int> asked;
    // A screen at 120 dots per inch: size × 96 / 120, rounded.
    const auto scale = [&asked](int size) {
        asked.push_back(size);
        // Adding 60, half the divisor, rounds to the nearest whole number: 24 gives 2364 / 120 =
        // 19 and 12 gives 1212 / 120 = 10.
        return (size * 96 + 60) / 120;
    };

    struct Case
    {
        wxString bold, italic, underline, strikeOut, fontName, fontSize;
        int points;  // before scaling
        bool isBold, isItalic, isUnderlined;
        wxString face;
    };
    // An empty size means 12 and an empty font name means Arial. A size is read by its leading
    // digits, so "24px" gives 24, while "large" has none and gives 0, not the default. Flags count
    // as set only for the word true in whatever case; "no" leaves the font upright.
    const std::vector<Case> cases = {
        {"", "", "", "", "", "", 12, false, false, false, "Arial"},
        {"TRUE", "True", "", "true", "", "", 12, true, true, false, "Arial"},
        {"false", "no", "true", "", "Verdana", "24px", 24, false, false, true, "Verdana"},
        {"", "", "", "", "", "10", 10, false, false, false, "Arial"},
        {"", "", "", "", "", "large", 0, false, false, false, "Arial"},
        // A run of digits too long for a number stops at the largest size.
        {"", "", "", "", "", "99999999999", 10000, false, false, false, "Arial"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fontSize + " " + c.bold);
        CStyle style;
        style.Bold = c.bold;
        style.Italic = c.italic;
        style.Underline = c.underline;
        style.StrikeOut = c.strikeOut;
        style.FontName = c.fontName;
        style.FontSize = c.fontSize;
        asked.clear();
        std::unique_ptr<wxFont> font = style.GetFont(scale);
        ASSERT_TRUE(font && font->IsOk());
        // The scaling function must be called once per font, since a second call would shrink the
        // size twice. The list is cleared for each row to keep this count per font.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], c.points);
        EXPECT_EQ(font->GetPointSize(), (c.points * 96 + 60) / 120);
        EXPECT_EQ(font->GetWeight(), c.isBold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
        EXPECT_EQ(font->GetStyle(), c.isItalic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
        EXPECT_EQ(font->GetUnderlined(), c.isUnderlined);
        // The strike-out flag does not reach the font: the second row sets it to "true" and still
        // expects none.
        EXPECT_FALSE(font->GetStrikethrough());
        EXPECT_EQ(font->GetFaceName(), c.face);
    }

    // Without a scaling function the size is taken as it is.
    CStyle plain;
    // 12 is the size for an empty FontSize; the scaling above would have made it 10.
    EXPECT_EQ(plain.GetFont(nullptr)->GetPointSize(), 12);
}
