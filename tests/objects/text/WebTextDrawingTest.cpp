// The text object on the canvas: background, border and vertical alignment
// as painted, layout marks, and the filling of a new text.

#include "objects/text/WebTextTestSupport.h"

#include "platform/PageFonts.h"
#include "platform/PageTextPainter.h"
#include "support/PixelProbe.h"

#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <vector>

using namespace text_test;

namespace
{
const wxColour TextFill(200, 0, 0);

wxImage DrawText(CWebText& text)
{
    return PaintOnWhite(140, 120, [&](wxDC& dc) { text.Draw(&dc); });
}
} // namespace

// A solid fill is painted from the text's moved top down: with the text
// centred or at the bottom a band above it stays unpainted.
TEST(WebTextDrawing, VerticalAlignmentMovesTextAndFill)
{
    REQUIRE_DISPLAY();
    const struct
    {
        int align;
        bool topPainted;
    } cases[] = {{0, true}, {1, false}, {2, false}, {7, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.align);
        TextOnPage site(wxRect(10, 10, 100, 90));
        AddParagraph(site.text->Buffer(), {{"Hi", Plain()}});
        site.text->BackgroundMode = 0;
        site.text->BackgroundColor = TextFill;
        site.text->VerticalAlign = c.align;
        const wxImage image = DrawText(*site.text);
        EXPECT_TRUE(site.text->m_textHeightValid);
        EXPECT_GT(site.text->m_textHeight, 10);
        EXPECT_LT(site.text->m_textHeight, 40);
        EXPECT_EQ(PixelAt(image, 100, 12) == TextFill, c.topPainted);
        EXPECT_EQ(PixelAt(image, 100, 97), TextFill);
        // Nothing outside the object.
        EXPECT_EQ(PixelAt(image, 100, 105), *wxWHITE);
        EXPECT_EQ(PixelAt(image, 115, 50), *wxWHITE);
        EXPECT_FALSE(site.text->Buffer().IsDirty());
    }
}

// The border is drawn inside the rectangle when its radius is 0; while the
// text is edited in place only the border shows. A box smaller than its
// border draws without harm.
TEST(WebTextDrawing, BorderEditingAndTinyBoxes)
{
    REQUIRE_DISPLAY();
    TextOnPage site(wxRect(10, 10, 100, 90));
    AddParagraph(site.text->Buffer(), {{"Hi", Plain()}});
    site.text->BackgroundMode = 0;
    site.text->BackgroundColor = TextFill;
    site.text->BorderWidth = 4;
    site.text->BorderColor = wxColour(0, 0, 255);
    wxImage image = DrawText(*site.text);
    ExpectPixels(image, {{11, 50, wxColour(0, 0, 255)}, {100, 80, TextFill}, {9, 50, *wxWHITE}});

    // A border of width 0 is not drawn.
    site.text->BorderWidth = 0;
    image = DrawText(*site.text);
    ExpectPixels(image, {{11, 50, TextFill}});

    site.text->BorderWidth = 4;
    site.text->InPlaceEditing = true;
    image = DrawText(*site.text);
    ExpectPixels(image, {{11, 50, wxColour(0, 0, 255)}, {100, 80, *wxWHITE}});
    site.text->InPlaceEditing = false;

    for (const wxSize size : {wxSize(4, 3), wxSize(9, 9), wxSize(2, 100)})
    {
        TextOnPage tiny(wxRect(5, 5, size.x, size.y));
        AddParagraph(tiny.text->Buffer(), {{"Hello there", Plain()}});
        tiny.text->BorderWidth = 5;
        tiny.text->m_padding = 2;
        tiny.text->BackgroundMode = 0;
        tiny.text->Layout();
        image = DrawText(*tiny.text);
        EXPECT_EQ(PixelAt(image, 30, 60), *wxWHITE);
        wxMemoryDC dc;
        const wxSize min = tiny.text->CalculateMinSize(&dc, 0);
        EXPECT_EQ(min, wxSize(4, 14));
    }
}

// A move without a size change keeps the layout; a new size asks for a new
// one, except while the text is edited in place.
TEST(WebTextDrawing, OnlyASizeChangeAsksForANewLayout)
{
    REQUIRE_DISPLAY();
    TextOnPage site(wxRect(10, 10, 100, 90));
    AddParagraph(site.text->Buffer(), {{"Hi", Plain()}});
    DrawText(*site.text);
    ASSERT_FALSE(site.text->Buffer().IsDirty());
    site.text->MoveTo(wxRect(20, 20, 100, 90), nullptr);
    EXPECT_FALSE(site.text->Buffer().IsDirty());
    site.text->InPlaceEditing = true;
    site.text->MoveTo(wxRect(20, 20, 50, 90), nullptr);
    EXPECT_FALSE(site.text->Buffer().IsDirty());
    site.text->InPlaceEditing = false;
    site.text->MoveTo(wxRect(20, 20, 50, 90), nullptr);
    EXPECT_TRUE(site.text->Buffer().IsDirty());

    // The measured height: one line plus twice the padding.
    site.text->m_padding = 3;
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    const wxSize min = site.text->CalculateMinSize(&dc, 80);
    EXPECT_EQ(min.x, 6);
    EXPECT_EQ(min.y, site.text->m_textHeight);
    EXPECT_GT(min.y, 6 + 10);
}

// A text's basic style is the system font at the page's size in the page's
// family, whatever size the text before it took: sizes one after another,
// back to one taken before, and no page at all.
TEST(WebTextDrawing, BasicStyleFollowsEachPagesFontSize)
{
    REQUIRE_DISPLAY();
    TextOnPage site;
    site.page->Page.FontName = "Liberation Serif";
    CWebText other(wxRect(0, 0, 50, 20));
    for (const int size : {14, 0, 14, 9, -1, 14})
    {
        SCOPED_TRACE(size);
        CZelvanPageItem* item = size < 0 ? nullptr : site.page;
        if (item)
            item->Page.FontSize = size;
        site.text->SetBasicStyle(item);
        other.SetBasicStyle(site.page);

        wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        if (size > 0)
            font.SetPointSize(size);
        wxRichTextAttr expected;
        expected.SetFont(font);
        expected.SetFontFaceName(item ? "Liberation Serif" : "Arial");
        expected.SetTextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
        expected.SetAlignment(wxTEXT_ALIGNMENT_LEFT);
        expected.SetParagraphSpacingBefore(0);
        expected.SetParagraphSpacingAfter(0);
        const wxRichTextAttr& basic = site.text->Buffer().GetBasicStyle();
        EXPECT_TRUE(basic == expected) << basic.GetFontSize() << " pt " << basic.GetFontFaceName();
        EXPECT_EQ(basic.GetFontSize(), size > 0 ? size : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize());
    }
}

// A new text: line ends become paragraphs, in the page's font and default
// text colour, with the document's style sheet.
TEST(WebTextDrawing, InitialTextTakesThePagesFontAndColour)
{
    REQUIRE_DISPLAY();
    TextOnPage site;
    site.page->Page.FontName = "Liberation Serif";
    site.page->Page.FontSize = 14;
    site.page->Page.DefaultTextColor = wxColour(0, 128, 0);
    site.text->SetInitialText("first\r\nsecond\rthird", &site.doc, site.page);
    EXPECT_EQ(site.text->Buffer().GetText(), "first\nsecond\nthird");
    EXPECT_EQ(site.text->Buffer().GetParagraphCount(), 3);
    EXPECT_EQ(site.text->Buffer().GetStyleSheet(), &site.doc.StyleSheet);
    EXPECT_EQ(site.text->Buffer().GetBasicStyle().GetFontFaceName(), "Liberation Serif");
    EXPECT_EQ(site.text->Buffer().GetBasicStyle().GetFontSize(), 14);
    EXPECT_EQ(site.text->Buffer().GetBasicStyle().GetParagraphSpacingAfter(), 0);
    wxRichTextAttr attributes;
    ASSERT_TRUE(site.text->Buffer().GetStyle(8, attributes));
    EXPECT_EQ(attributes.GetTextColour(), wxColour(0, 128, 0));
    EXPECT_EQ(attributes.GetFontFaceName(), "Liberation Serif");
}

// An underlined run is underlined as the browser underlines it: solid rows
// of the underline's thickness, its offset below the baseline (the bottom of
// "Hello"), across the run's middle.
TEST(WebTextDrawing, UnderlineStandsWhereTheBrowserPutsIt)
{
    REQUIRE_DISPLAY();
    auto painted = [](bool underlined) {
        TextOnPage site(wxRect(10, 10, 100, 90));
        wxRichTextAttr attributes = Plain();
        attributes.SetFontUnderlined(underlined);
        AddParagraph(site.text->Buffer(), {{"Hello", attributes}});
        return DrawText(*site.text);
    };
    const wxImage plain = painted(false);
    const wxImage underlined = painted(true);
    auto inked = [](const wxImage& image, int y) {
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) < 128)
                return true;
        return false;
    };
    int baseline = -1;
    for (int y = 0; y < plain.GetHeight(); ++y)
        if (inked(plain, y))
            baseline = y + 1;
    ASSERT_GT(baseline, 0);
    std::vector<int> changed;
    for (int y = 0; y < plain.GetHeight(); ++y)
        for (int x = 0; x < plain.GetWidth(); ++x)
            if (plain.GetRed(x, y) != underlined.GetRed(x, y))
            {
                changed.push_back(y);
                break;
            }
    wxFont font(wxFontInfo(12).FaceName("Arial"));
    const CPageTextPainter::UnderlineRows rows = CPageTextPainter::Underline(CPageFonts::PageFont(font));
    std::vector<int> expected;
    for (int i = 0; i < rows.Thickness; ++i)
        expected.push_back(baseline + rows.Offset + i);
    EXPECT_EQ(changed, expected);
    for (int y : expected)
        EXPECT_EQ(PixelAt(underlined, 30, y), *wxBLACK) << "row " << y;
}
