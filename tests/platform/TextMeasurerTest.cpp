// The text measuring service: it measures and lays out on its own memory
// device context, needing no window, as page generation does.

#include "platform/TextMeasurer.h"

#include "support/TestSupport.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/richtext/richtextbuffer.h>

// A plain wxMemoryDC with the same font gives the expected sizes, so no pixel count that depends
// on the installed fonts is written into the test.
TEST(TextMeasurer, MeasuresLikeAMemoryContextWithoutAnyWindow)
{
    REQUIRE_DISPLAY();
    ASSERT_TRUE(CTextMeasurer::IsAvailable());
    CTextMeasurer measurer;
    ASSERT_TRUE(measurer.IsOk());
    ASSERT_NE(measurer.GetDC(), nullptr);

    const wxFont font(wxFontInfo(12).FaceName("Liberation Sans"));
    // A memory context needs a bitmap selected before it can measure. One pixel is enough, since
    // text extents do not depend on the bitmap's size.
    wxBitmap bitmap(1, 1);
    wxMemoryDC reference(bitmap);
    reference.SetFont(font);
    const struct
    {
        const char* text;
    } cases[] = {{"Hello world"}, {"W"}, {""}, {"\xc3\xa9t\xc3\xa9 \xe2\x82\xac"}};
    for (const auto& c : cases)
    {
        const wxString text = wxString::FromUTF8(c.text);
        wxCoord w = 0, h = 0;
        reference.GetTextExtent(text, &w, &h);
        EXPECT_EQ(measurer.GetTextExtent(text, font), wxSize(w, h)) << c.text;
        // The static call must agree with the instance call for every text, the empty one
        // included.
        EXPECT_EQ(CTextMeasurer::TextExtent(text, font), wxSize(w, h)) << c.text;
    }
    const wxSize one = measurer.GetTextExtent("Wide line", font);
    const wxSize two = measurer.GetMultiLineTextExtent("Wide line\nx", font);
    // The widest line sets the width. "x" is narrower than "Wide line", so the second line adds
    // height and no width.
    EXPECT_EQ(two.x, one.x);
    EXPECT_EQ(two.y, 2 * one.y);
    EXPECT_GT(measurer.GetTextExtent("WWWW", wxFont(wxFontInfo(24).FaceName("Liberation Sans"))).x,
              measurer.GetTextExtent("WWWW", font).x);

    // Unusable fonts measure nothing.
    EXPECT_EQ(measurer.GetTextExtent("x", wxNullFont), wxSize(0, 0));
    EXPECT_EQ(CTextMeasurer::TextExtent("x", wxNullFont), wxSize(0, 0));
}

TEST(TextMeasurer, LaysOutRichTextAndConvertsLengths)
{
    REQUIRE_DISPLAY();
    wxRichTextBuffer buffer;
    wxRichTextAttr basic;
    basic.SetFontFaceName("Liberation Sans");
    basic.SetFontSize(12);
    buffer.SetBasicStyle(basic);
    // With no margins the full width of the rectangle is left to the text.
    buffer.SetMargins(0);
    buffer.AddParagraph("one two three four five six seven eight nine ten");

    CTextMeasurer measurer;
    ASSERT_TRUE(measurer.LayoutBuffer(buffer, wxRect(0, 0, 1000, 500), wxRICHTEXT_FIXED_WIDTH));
    EXPECT_FALSE(buffer.IsDirty());
    // At 1000 pixels the ten words fit on one line, so this is the height of a single line.
    const int wide = buffer.GetCachedSize().y;
    // Marks everything for a new layout; otherwise the lines broken for 1000 pixels could be kept
    // for the narrow rectangle.
    buffer.Invalidate(wxRICHTEXT_ALL);
    ASSERT_TRUE(measurer.LayoutBuffer(buffer, wxRect(0, 0, 60, 500), wxRICHTEXT_FIXED_WIDTH));
    const int narrow = buffer.GetCachedSize().y;
    EXPECT_GT(wide, 0);
    // At 60 pixels the words must wrap onto at least four lines.
    EXPECT_GE(narrow, 4 * wide);

    // Tests run at 96 dots per inch: an inch is 254 tenths of a millimetre.
    EXPECT_EQ(CTextMeasurer::GetPPI(), wxSize(96, 96));
    // 254 tenths of a millimetre times 96, divided by 254, gives 96.
    EXPECT_EQ(CTextMeasurer::TenthsMMToPixels(254), 96);
    EXPECT_EQ(CTextMeasurer::TenthsMMToPixels(0), 0);
}

// Without the GUI part (a console run) nothing is measured and nothing of
// the display is touched.
TEST(TextMeasurer, ConsoleRunMeasuresNothing)
{
    // The counterpart of the tests above, which need a display.
    if (HasDisplay())
        GTEST_SKIP() << "runs without a display only";
    EXPECT_FALSE(CTextMeasurer::IsAvailable());
    CTextMeasurer measurer;
    EXPECT_FALSE(measurer.IsOk());
    EXPECT_EQ(measurer.GetDC(), nullptr);
    wxRichTextBuffer buffer;
    EXPECT_FALSE(measurer.LayoutBuffer(buffer, wxRect(0, 0, 10, 10), 0));
    // With no screen to ask, the resolution still comes back as 96, so length conversion has a
    // value to work with.
    EXPECT_EQ(CTextMeasurer::GetPPI(), wxSize(96, 96));
}
