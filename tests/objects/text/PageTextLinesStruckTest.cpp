// Struck-through words in the middle of a right-to-left line are struck
// where the directions of the text put them, not at their place in the
// text's order: the line drawn over them reaches no other word, in both
// layout modes, in Hebrew and Arabic and in a left-to-right line too.

#include "objects/text/WebTextTestSupport.h"

#include "support/PixelProbe.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace text_test;

namespace
{
enum class Marked
{
    Struck,
    Unmarked,
    Red,
};

// The text of words, the marked ones struck, left as they are or red,
// drawn on white.
wxImage DrawnText(const wxString& before, const wxString& marked, const wxString& after, int mode, Marked how)
{
    const wxRect rect(10, 10, 300, 80);
    TextOnPage site(rect);
    site.text->BorderWidth = 0;
    site.text->BorderStyle = 0;
    site.text->m_overflow = 1;
    site.text->m_compatibility = mode;
    wxRichTextAttr mark = Plain();
    if (how == Marked::Struck)
    {
        mark.SetTextEffects(wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
        mark.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
    }
    if (how == Marked::Red)
        mark.SetTextColour(wxColour(255, 0, 0));
    AddParagraph(site.text->Buffer(), {{before, Plain()}, {marked, mark}, {after, Plain()}});
    site.text->Buffer().Invalidate(wxRICHTEXT_ALL);
    site.text->Layout();
    return PaintOnWhite(rect.GetRight() + 10, rect.GetBottom() + 10, [&](wxDC& dc) { site.text->Draw(&dc); });
}
} // namespace

TEST(PageTextLinesStruck, TheLineGoesOverTheStruckWordsWhereTheyStand)
{
    REQUIRE_DISPLAY();
    const struct
    {
        const char* name;
        const wchar_t* before;
        const wchar_t* marked;
        const wchar_t* after;
    } cases[] = {
        {"Hebrew", L"\u05d4\u05de\u05d7\u05d9\u05e8 ", L"\u05d4\u05e7\u05d5\u05d3\u05dd 120 \u05e9\u05e7\u05dc\u05d9\u05dd",
         L" \u05d5\u05d4\u05de\u05d7\u05d9\u05e8 \u05d4\u05d7\u05d3\u05e9 90."},
        {"Arabic", L"\u0627\u0644\u0633\u0639\u0631 ", L"\u0627\u0644\u0642\u062f\u064a\u0645 120",
         L" \u0648\u0627\u0644\u062c\u062f\u064a\u062f 90 \u062f\u0631\u0647\u0645\u0627."},
        {"English", L"The price ", L"was 120", L" and is 90 now."},
    };
    for (const auto& c : cases)
        for (int mode : {0, 1})
        {
            SCOPED_TRACE(std::string(c.name) + (mode ? " optimize" : " default"));
            const wxImage struck = DrawnText(c.before, c.marked, c.after, mode, Marked::Struck);
            const wxImage plain = DrawnText(c.before, c.marked, c.after, mode, Marked::Unmarked);
            const wxImage red = DrawnText(c.before, c.marked, c.after, mode, Marked::Red);
            ASSERT_TRUE(struck.IsOk() && plain.IsOk() && red.IsOk());
            // The struck words' extent, from their red letters; the line,
            // from what striking them adds.
            int wordLeft = struck.GetWidth(), wordRight = -1, lineLeft = struck.GetWidth(), lineRight = -1;
            int lineRow = -1;
            for (int y = 0; y < struck.GetHeight(); ++y)
                for (int x = 0; x < struck.GetWidth(); ++x)
                {
                    if (red.GetRed(x, y) > 150 && red.GetGreen(x, y) < 100)
                    {
                        wordLeft = std::min(wordLeft, x);
                        wordRight = std::max(wordRight, x);
                    }
                    if (struck.GetRed(x, y) < 128 && plain.GetRed(x, y) > 200)
                    {
                        lineLeft = std::min(lineLeft, x);
                        lineRight = std::max(lineRight, x);
                        lineRow = y;
                    }
                }
            ASSERT_GE(wordRight, wordLeft) << "no red letters";
            ASSERT_GE(lineRight, lineLeft) << "no line drawn";
            EXPECT_GE(lineLeft, wordLeft - 2);
            EXPECT_LE(lineRight, wordRight + 2);
            // Across the words, not a part of them.
            EXPECT_GE(lineRight - lineLeft, (wordRight - wordLeft) * 8 / 10);
            EXPECT_GT(lineRow, 10);
        }
}
