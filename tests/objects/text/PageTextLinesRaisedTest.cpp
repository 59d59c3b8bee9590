// Raised and lowered letters laid out as the browser sets the page's <sup>
// and <sub>: a size smaller, the baseline shifted by the size around it, the
// line as tall as its boxes reach, line tops in fractions from line to line
// (or at whole pixels where the page sets lines apart). The figures are
// Chromium's for Arial (its metric twin) at 16 px.

#include "objects/text/WebTextTestSupport.h"

#include "objects/text/PageTextLines.h"
#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"
#include "platform/TextMeasurer.h"
#include "support/GrowthCheck.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

using namespace text_test;

namespace raised_test
{
// A paragraph's runs: "^{...}" raised, "_{...}" lowered, the rest plain.
std::vector<Run> Runs(const wxString& words, const wxRichTextAttr& plain, int effects = 0)
{
    std::vector<Run> runs;
    wxString rest = words;
    while (!rest.empty())
    {
        const size_t up = rest.find("^{"), down = rest.find("_{");
        const size_t at = std::min(up, down);
        if (at == wxString::npos)
        {
            runs.push_back({rest, plain});
            break;
        }
        if (at > 0)
            runs.push_back({rest.Mid(0, at), plain});
        const size_t end = rest.find('}', at);
        wxRichTextAttr script = plain;
        script.SetTextEffects((at == up ? wxTEXT_ATTR_EFFECT_SUPERSCRIPT : wxTEXT_ATTR_EFFECT_SUBSCRIPT) | effects);
        script.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_SUPERSCRIPT | wxTEXT_ATTR_EFFECT_SUBSCRIPT | effects);
        runs.push_back({rest.Mid(at + 2, end - at - 2), script});
        rest = rest.Mid(end + 1);
    }
    return runs;
}

// Each line's top and height, paragraph after paragraph, in the buffer.
std::vector<std::pair<int, int>> Lines(wxRichTextBuffer& buffer)
{
    std::vector<std::pair<int, int>> found;
    for (wxRichTextObject* child : buffer.GetChildren())
        if (auto* paragraph = wxDynamicCast(child, wxRichTextParagraph))
            for (const wxRichTextLine* line : paragraph->GetLines())
                found.emplace_back(paragraph->GetPosition().y + line->GetPosition().y, line->GetSize().y);
    return found;
}

// Arial at 12 points: 16 pixels in the page.
wxRichTextAttr Sixteen() { return Plain(); }
} // namespace raised_test

// One line: its height, each piece's baseline and the raised piece's size,
// as Chromium gives them (H at 18.33 under a raised 2 at 12, 22.33 high;
// H at 14 over a lowered 2 at 18.19, 21.19 high), the canvas's rounded.
TEST(PageTextLinesRaised, ALineStandsAsTheBrowserSetsIt)
{
    REQUIRE_DISPLAY();
    ASSERT_TRUE(CPageFonts::IsInstalled("Liberation Sans"));
    const struct
    {
        const char* text;
        bool apart;
        int height;
        int whole;                    // the text's height
        std::vector<int> baselines;   // each piece's
    } cases[] = {
        {"H^{2}O", false, 22, 23, {18, 12, 18}},
        {"H^{2}O", true, 23, 23, {18, 12, 18}},
        {"H_{2}O", false, 21, 22, {14, 18, 14}},
        {"H_{2}O", true, 22, 22, {14, 18, 14}},
        {"mc^{2}", false, 22, 23, {18, 12}},
        {"plain", false, 18, 18, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + (c.apart ? " apart" : ""));
        wxRichTextBuffer buffer;
        buffer.SetBasicStyle(raised_test::Sixteen());
        buffer.SetMargins(0);
        AddParagraph(buffer, raised_test::Runs(c.text, raised_test::Sixteen()));
        CPageTextLines lines;
        lines.SetLinesApart(c.apart);
        LayOutForWidth(buffer, 300, lines);
        const auto found = raised_test::Lines(buffer);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].first, 0);
        EXPECT_EQ(found[0].second, c.height);
        // Running on, the text ends where the browser's line does, rounded
        // up, so that the box cuts none of it.
        EXPECT_EQ(buffer.GetCachedSize().y, c.whole);
        ASSERT_EQ(lines.Pieces().size(), std::max<size_t>(1, c.baselines.size()));
        for (size_t i = 0; i < c.baselines.size(); ++i)
        {
            const CPageTextLines::Piece& piece = lines.Pieces()[i];
            EXPECT_TRUE(piece.Stands) << i;
            EXPECT_EQ(piece.Baseline, c.baselines[i]) << i;
            // The raised or lowered piece in 13.33 px (10 pt), the others in
            // the font the recording sets.
            if (i == 1)
                EXPECT_DOUBLE_EQ(piece.Font.GetFractionalPointSize(), 10.0);
            else
                EXPECT_FALSE(piece.Font.IsOk());
        }
        if (c.baselines.empty())
            EXPECT_FALSE(lines.Pieces()[0].Stands) << "a plain paragraph keeps the toolkit's baseline";
    }
}

// Lines of raised letters one under the other: the browser's tops run on in
// fractions (0, 22.33, 44.66, 66.98, 89.31), also into the next paragraph,
// and the canvas's are those rounded, the text's end rounded up; set apart,
// each line is 23 pixels.
TEST(PageTextLinesRaised, FractionsRunOnFromLineToLine)
{
    REQUIRE_DISPLAY();
    const struct
    {
        bool apart;
        std::vector<std::pair<int, int>> lines;
        int height;
    } cases[] = {
        {false, {{0, 22}, {22, 23}, {45, 22}, {67, 22}}, 90},
        {true, {{0, 23}, {23, 23}, {46, 23}, {69, 23}}, 92},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.apart ? "apart" : "running on");
        wxRichTextBuffer buffer;
        buffer.SetBasicStyle(raised_test::Sixteen());
        buffer.SetMargins(0);
        // Three lines of one word each, then a paragraph of one line.
        AddParagraph(buffer, raised_test::Runs("x^{2} y^{2} z^{2}", raised_test::Sixteen()));
        AddParagraph(buffer, raised_test::Runs("w^{2}", raised_test::Sixteen()));
        CPageTextLines lines;
        lines.SetLinesApart(c.apart);
        LayOutForWidth(buffer, 20, lines);
        EXPECT_EQ(raised_test::Lines(buffer), c.lines);
        EXPECT_EQ(buffer.GetCachedSize().y, c.height);
        // Laid again over its own layout (a resize), wider and back, the
        // text comes to the same lines and height.
        for (double width : {400.0, 20.0, 20.0})
            lines.ApplyAgain(buffer, width);
        EXPECT_EQ(raised_test::Lines(buffer), c.lines);
        EXPECT_EQ(buffer.GetCachedSize().y, c.height);
        // Each piece stands in its line: the raised ones 6.33 above the
        // others' baseline, which is 18.33 below the browser's line top.
        const double tops[] = {0, 22.328125, 44.65625, 66.984375};
        std::vector<CPageTextLines::Piece> letters;
        for (const CPageTextLines::Piece& piece : lines.Pieces())
            if (!piece.Text.Strip(wxString::both).empty())
                letters.push_back(piece);
        ASSERT_EQ(letters.size(), 8u);
        for (size_t i = 0; i < 8; ++i)
        {
            const double top = c.apart ? c.lines[i / 2].first : tops[i / 2];
            const double baseline = top + 18.328125 - (i % 2 ? 6.328125 : 0);
            EXPECT_NEAR(letters[i].Baseline, baseline, 0.5) << i;
        }
    }
}

// Text crafted at the edges: both effects at once, capitals, tabs and line
// breaks inside raised text, a paragraph of raised text alone, sizes from 1
// to 400 points: lines are laid, each piece stands inside its line, nothing
// is lost.
TEST(PageTextLinesRaised, CraftedRunsAreLaidWhole)
{
    REQUIRE_DISPLAY();
    const wxString lineBreak(wxRichTextLineBreakChar);
    const struct
    {
        const char* name;
        wxString text;
        int points;
        int effects;
        size_t lines;
    } cases[] = {
        {"both effects", "a^{bc}d", 12, wxTEXT_ATTR_EFFECT_SUBSCRIPT, 1},
        {"capitals", "a^{bc}d", 12, wxTEXT_ATTR_EFFECT_CAPITALS, 1},
        {"raised and lowered in turn", "a^{b}_{c}^{d}_{e}f", 12, 0, 1},
        {"a tab and a line break inside", "a^{b\tc" + lineBreak + "d}e", 12, 0, 2},
        {"raised text alone", "^{only raised}", 12, 0, 1},
        {"one point", "a^{b}_{c}d", 1, 0, 1},
        {"four hundred points", "a^{b}_{c}d", 400, 0, 1},
        {"no size", "a^{b}_{c}d", 0, 0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxRichTextAttr plain = Plain();
        plain.SetFontSize(c.points);
        wxRichTextBuffer buffer;
        buffer.SetBasicStyle(plain);
        buffer.SetMargins(0);
        AddParagraph(buffer, raised_test::Runs(c.text, plain, c.effects));
        CPageTextLines lines;
        LayOutForWidth(buffer, 5000, lines);
        const auto found = raised_test::Lines(buffer);
        ASSERT_EQ(found.size(), c.lines);
        wxString all;
        for (const CPageTextLines::Piece& piece : lines.Pieces())
        {
            all += piece.Text;
            EXPECT_TRUE(piece.Stands);
            EXPECT_GT(piece.Bottom, piece.Top);
            EXPECT_GE(piece.Baseline, piece.Top) << piece.Text;
            EXPECT_LE(piece.Baseline, piece.Bottom) << piece.Text;
        }
        wxString expected = c.text;
        for (const char* marker : {"^{", "_{", "}"})
            expected.Replace(marker, "");
        expected.Replace("\t", "");
        expected.Replace(lineBreak, " ");
        if (c.effects & wxTEXT_ATTR_EFFECT_CAPITALS)
            EXPECT_EQ(all, "aBCd");
        else
            EXPECT_EQ(all, expected);
        EXPECT_GT(buffer.GetCachedSize().y, 0);
    }
}

// The page's writer sets <sup> or <sub> for the effect alone; with another
// effect besides (the other one, strikethrough, capitals) the text is
// published as it is, and the canvas draws it so: on the others' baseline,
// in their font, not in the toolkit's smaller one.
TEST(PageTextLinesRaised, WithAnotherEffectTheTextStaysAsItIs)
{
    REQUIRE_DISPLAY();
    const struct
    {
        const char* name;
        const char* text;
        int effects;
    } cases[] = {
        {"raised and lowered", "a^{b}", wxTEXT_ATTR_EFFECT_SUBSCRIPT},
        {"lowered and raised", "a_{b}", wxTEXT_ATTR_EFFECT_SUPERSCRIPT},
        {"raised and struck through", "a^{b}", wxTEXT_ATTR_EFFECT_STRIKETHROUGH},
        {"lowered in capitals", "a_{b}", wxTEXT_ATTR_EFFECT_CAPITALS},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxRichTextBuffer buffer;
        buffer.SetBasicStyle(Plain());
        buffer.SetMargins(0);
        AddParagraph(buffer, raised_test::Runs(c.text, Plain(), c.effects));
        CPageTextLines lines;
        LayOutForWidth(buffer, 300, lines);
        ASSERT_EQ(lines.Pieces().size(), 2u);
        const CPageTextLines::Piece& plain = lines.Pieces()[0];
        const CPageTextLines::Piece& marked = lines.Pieces()[1];
        EXPECT_TRUE(marked.Stands);
        EXPECT_EQ(marked.Baseline, plain.Baseline);
        EXPECT_EQ(marked.Baseline, 14);
        ASSERT_TRUE(marked.Font.IsOk());
        EXPECT_DOUBLE_EQ(marked.Font.GetFractionalPointSize(), 12.0) << "16 px";
        EXPECT_EQ(raised_test::Lines(buffer), (std::vector<std::pair<int, int>>{{0, 18}}));
    }
}

// A text object's lines follow the mode it is published in: set apart
// ("Optimize text positioning", a line spacing), each line of raised letters
// is 23 pixels (and a line spacing follows each line, the last too);
// running on, the four lines end at 89.31, 90 rounded up. Switching the
// mode lays the text out again rather than keeping the other mode's height.
TEST(PageTextLinesRaised, ATextFollowsItsMode)
{
    REQUIRE_DISPLAY();
    TextOnPage site;
    CWebText& text = *site.text;
    AddParagraph(text.Buffer(), raised_test::Runs("x^{2} y^{2} z^{2} w^{2}", raised_test::Sixteen()));
    CTextMeasurer measurer;
    ASSERT_TRUE(measurer.IsOk());
    const int padding = text.CalculateMinSize(measurer.GetDC(), 20).y - 90;
    const struct
    {
        int mode;
        int spacing;
        int height;
    } cases[] = {{0, 10, 90}, {1, 10, 92}, {0, 10, 90}, {0, 20, 92 + 4 * 18}, {1, 10, 92}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString::Format("mode %d, spacing %d", c.mode, c.spacing).ToStdString());
        text.m_compatibility = c.mode;
        wxRichTextAttr spacing;
        spacing.SetLineSpacing(c.spacing);
        auto* paragraph = wxDynamicCast(text.Buffer().GetChildren().GetFirst()->GetData(), wxRichTextParagraph);
        ASSERT_TRUE(paragraph);
        paragraph->GetAttributes().SetLineSpacing(c.spacing);
        EXPECT_EQ(text.CalculateMinSize(measurer.GetDC(), 20).y - padding, c.height);
    }
}

// A paragraph of many raised and lowered marks is laid again at another
// width in time that grows with its runs: twice the runs on twice the lines
// take about twice the time, and every piece is placed.
TEST(PageTextLinesRaised, ManyMarksAreLaidInOnePass)
{
    REQUIRE_DISPLAY();
    struct Marks
    {
        wxRichTextBuffer buffer;
        CPageTextLines lines;
        explicit Marks(int count)
        {
            buffer.SetBasicStyle(Plain());
            buffer.SetMargins(0);
            wxString text;
            for (int i = 0; i < count; ++i)
                text += i % 2 ? "ab_{c} " : "ab^{c} ";
            AddParagraph(buffer, raised_test::Runs(text, Plain()));
            LayOutForWidth(buffer, 40, lines);
        }
    };
    const int count = 1500;
    std::unique_ptr<Marks> once(new Marks(count));
    std::unique_ptr<Marks> twice(new Marks(2 * count));
    ASSERT_GT(raised_test::Lines(once->buffer).size(), size_t(count / 4)) << "too few lines to tell";
    // Each width gives lines of its own: every call below lays new ones.
    once->lines.ApplyAgain(once->buffer, 60);
    const size_t wide = raised_test::Lines(once->buffer).size();
    once->lines.ApplyAgain(once->buffer, 40);
    ASSERT_GT(raised_test::Lines(once->buffer).size(), wide);
    bool narrow[2] = {true, true};
    const GrowthTimes times = MeasureGrowth([&](bool larger) {
        Marks& text = larger ? *twice : *once;
        narrow[larger] = !narrow[larger];
        const double width = narrow[larger] ? 40 : 60;
        return ThreadSecondsOf([&] { text.lines.ApplyAgain(text.buffer, width); });
    }, 5, 3.0);
    EXPECT_GROWTH_WITHIN_BOUND(times);
    size_t marks = 0;
    for (const CPageTextLines::Piece& piece : twice->lines.Pieces())
        marks += piece.Text == "c" && piece.Font.IsOk() ? 1 : 0;
    EXPECT_EQ(marks, size_t(2 * count));
}
