// A soft hyphen shows a hyphen only where a line breaks after it: never at
// the end of the whole text, nor before a line break.

#include "objects/text/WebTextTestSupport.h"

#include "objects/text/PageTextLines.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include <vector>

using namespace text_test;

namespace
{
const wxUniChar SoftHyphenMark = 0xAD;

// Where each character ends when every character is 10 wide but a soft
// hyphen, which takes no room; and a hyphen of 5 for every soft hyphen.
std::vector<double> SoftHyphenEnds(const wxString& text)
{
    std::vector<double> ends;
    double end = 0;
    for (const wxUniChar c : text)
    {
        end += c == SoftHyphenMark ? 0 : 10;
        ends.push_back(end);
    }
    return ends;
}

std::vector<double> SoftHyphenWidths(const wxString& text)
{
    std::vector<double> hyphens;
    for (const wxUniChar c : text)
        hyphens.push_back(c == SoftHyphenMark ? 5 : 0);
    return hyphens;
}
} // namespace

TEST(PageTextLinesSoftHyphen, NoHyphenWhereTheTextOrTheLineEndsAnyway)
{
    const wxString lineBreak(wxRichTextLineBreakChar);
    const wxString soft(SoftHyphenMark);
    const struct
    {
        const char* what;
        wxString text;
        double width;
        std::vector<CPageTextLines::Break> lines; // Start, End, Width, Hyphen
    } cases[] = {
        {"the last character of the text", "abc" + soft, 100, {{0, 3, 30, false}}},
        {"the last character of a text as wide as the box", "abc" + soft, 30, {{0, 3, 30, false}}},
        {"the last character of a text of two lines", "ab cd" + soft, 25, {{0, 2, 20, false}, {3, 5, 20, false}}},
        {"the whole text", soft, 100, {{0, 0, 0, false}}},
        {"before a line break", "ab" + soft + lineBreak + "cd", 100, {{0, 3, 20, false}, {4, 5, 20, false}}},
        // Where the line does break after it, the hyphen shows.
        {"a line broken after it", "abc" + soft + "def", 40, {{0, 3, 35, true}, {4, 6, 30, false}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto lines =
            CPageTextLines::BreakText(c.text, SoftHyphenEnds(c.text), c.width, c.width, SoftHyphenWidths(c.text));
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(lines[i].Start, c.lines[i].Start);
            EXPECT_EQ(lines[i].End, c.lines[i].End);
            EXPECT_NEAR(lines[i].Width, c.lines[i].Width, 1e-9);
            EXPECT_EQ(lines[i].Hyphen, c.lines[i].Hyphen);
        }
    }
}

// On the canvas, a text that ends in a soft hyphen paints exactly what the
// text without it paints.
TEST(PageTextLinesSoftHyphen, ATextEndingInASoftHyphenPaintsNoHyphen)
{
    REQUIRE_DISPLAY();
    const auto paint = [](const wxString& words) {
        TextOnPage site(wxRect(10, 10, 160, 60));
        AddParagraph(site.text->Buffer(), {{words, Plain()}});
        return PaintOnWhite(200, 90, [&](wxDC& dc) { site.text->Draw(&dc); });
    };
    const wxString soft(SoftHyphenMark);
    for (const wxString& words : {wxString("Wort"), wxString("zwei Worte")})
    {
        SCOPED_TRACE(words);
        const wxImage plain = paint(words);
        EXPECT_TRUE(SamePicture(paint(words + soft), plain));
        // The check sees a hyphen where one is drawn.
        EXPECT_FALSE(SamePicture(paint(words + "-"), plain));
    }
}
