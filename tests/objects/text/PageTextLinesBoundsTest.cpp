// Laying a paragraph's lines takes time in proportion to its runs and lines
// (each line looks only at the runs on it), and spacings far beyond any
// page keep the arithmetic within int.

#include "objects/text/WebTextTestSupport.h"

#include "objects/text/PageTextLines.h"
#include "platform/PageTextDC.h"
#include "platform/TextMeasurer.h"
#include "support/GrowthCheck.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include <climits>
#include <memory>
#include <vector>

using namespace text_test;

namespace
{
// Enough runs in a narrow box that a layout that measures the runs again
// for every line takes several times as long for twice the runs.
constexpr int FirstDrawingRuns = 1500;
constexpr int FirstDrawingTurns = 4;

// One paragraph of the given number of runs, plain and bold in turn, a
// short word each, laid out by the toolkit at the width and broken again.
struct ManyRuns
{
    wxRichTextBuffer buffer;
    CPageTextLines lines;
    double width = 0;

    ManyRuns(int runs, double narrow)
        : width(narrow)
    {
        buffer.SetBasicStyle(Plain());
        buffer.SetMargins(0);
        std::vector<Run> list;
        for (int i = 0; i < runs; ++i)
            list.emplace_back("ab ", i % 2 ? Bold() : Plain());
        AddParagraph(buffer, list);
        CTextMeasurer measurer;
        const int room = CPageTextDC::LineRoom(buffer.GetBasicStyle().GetFont());
        measurer.LayoutBuffer(buffer, wxRect(0, 0, static_cast<int>(width) + room, 9999), wxRICHTEXT_FIXED_WIDTH);
        lines.Apply(buffer, width);
    }
};
} // namespace

// Laid again at another width (what the object does when it is resized),
// twice the runs on twice the lines take about twice the time: before, every
// line looked at every run of its paragraph twice over.
TEST(PageTextLinesGrowth, LinesAreLaidInOnePassOverTheRuns)
{
    REQUIRE_DISPLAY();
    const int runs = 3000;
    std::unique_ptr<ManyRuns> once(new ManyRuns(runs, 40));
    std::unique_ptr<ManyRuns> twice(new ManyRuns(2 * runs, 40));
    ASSERT_GT(once->buffer.GetChildCount(), 0u);
    auto* paragraph = wxDynamicCast(once->buffer.GetChild(0), wxRichTextParagraph);
    ASSERT_NE(paragraph, nullptr);
    ASSERT_GT(paragraph->GetLines().size(), size_t(runs / 4)) << "too few lines to tell";
    // Each width gives lines of its own: every call below lays new ones.
    once->lines.ApplyAgain(once->buffer, 60);
    const size_t wide = paragraph->GetLines().size();
    once->lines.ApplyAgain(once->buffer, 40);
    ASSERT_GT(paragraph->GetLines().size(), wide);
    bool narrow[2] = {true, true};
    const GrowthTimes times = MeasureGrowth([&](bool larger) {
        ManyRuns& text = larger ? *twice : *once;
        // Between two widths, so that every call lays new lines.
        narrow[larger] = !narrow[larger];
        const double width = narrow[larger] ? 40 : 60;
        return ThreadSecondsOf([&] { text.lines.ApplyAgain(text.buffer, width); });
    }, 5, 3.0);
    EXPECT_GROWTH_WITHIN_BOUND(times);
    // The pieces drawn are all there.
    EXPECT_GE(once->lines.Pieces().size(), size_t(runs));
}

// A line spacing at the end of int (a stored value that no check held)
// stacks the lines downwards, each below the one before; before, the
// spacing overflowed its conversion to int and the lines went up.
TEST(PageTextLinesBounds, AHugeLineSpacingStacksLinesDownwards)
{
    REQUIRE_DISPLAY();
    for (int spacing : {INT_MAX, 1000000, 30})
    {
        SCOPED_TRACE(spacing);
        wxRichTextBuffer buffer;
        buffer.SetBasicStyle(Plain());
        buffer.SetMargins(0);
        wxRichTextAttr paragraph;
        paragraph.SetLineSpacing(spacing);
        paragraph.SetFont(Plain().GetFont());
        AddParagraph(buffer, {{"one two three four five six seven eight nine ten", Plain()}}, paragraph);
        AddParagraph(buffer, {{"after", Plain()}});
        CTextMeasurer measurer;
        const int room = CPageTextDC::LineRoom(buffer.GetBasicStyle().GetFont());
        measurer.LayoutBuffer(buffer, wxRect(0, 0, 300 + room, 9999), wxRICHTEXT_FIXED_WIDTH);
        CPageTextLines lines;
        lines.Apply(buffer, 60);
        auto* first = wxDynamicCast(buffer.GetChild(0), wxRichTextParagraph);
        ASSERT_NE(first, nullptr);
        ASSERT_GT(first->GetLines().size(), 2u);
        for (size_t i = 1; i < first->GetLines().size(); ++i)
            EXPECT_GT(first->GetLines()[i]->GetPosition().y, first->GetLines()[i - 1]->GetPosition().y) << i;
        EXPECT_GT(buffer.GetChild(1)->GetPosition().y, first->GetPosition().y);
        EXPECT_GT(buffer.GetCachedSize().y, 0);
    }
}

// A text's first layout (the toolkit's, then the page's lines) of one
// paragraph of many runs grows with the runs: twice the runs take about
// twice the time.
TEST(PageTextLinesBounds, AFirstLayoutGrowsWithTheRuns)
{
    REQUIRE_DISPLAY();
    const int runs = 1500;
    const GrowthTimes times = MeasureGrowth(
        [&](bool larger) {
            const int count = larger ? 2 * runs : runs;
            wxRichTextBuffer buffer;
            buffer.SetBasicStyle(Plain());
            buffer.SetMargins(0);
            std::vector<text_test::Run> list;
            for (int i = 0; i < count; ++i)
                list.emplace_back("word ", i % 2 ? Bold() : Plain());
            AddParagraph(buffer, list);
            return ThreadSecondsOf([&] {
                CTextMeasurer measurer;
                const int room = CPageTextDC::LineRoom(buffer.GetBasicStyle().GetFont());
                measurer.LayoutBuffer(buffer, wxRect(0, 0, 300 + room, 9999), wxRICHTEXT_FIXED_WIDTH);
                CPageTextLines lines;
                lines.Apply(buffer, 300);
            });
        },
        3, 3.0);
    EXPECT_GROWTH_WITHIN_BOUND(times);
}

// A text object's first drawing of one paragraph of many runs (the layout
// the drawing asks for, its lines, and the drawing of every line) grows
// with the runs, words or lines ended by line breaks: before, the toolkit's
// own layout in the box's width measured the paragraph's runs again for
// every line it wrapped or broke, and its drawing of each line looked at
// every run before it.
TEST(PageTextLinesBounds, AFirstDrawingGrowsWithTheRunsOfAParagraph)
{
    REQUIRE_DISPLAY();
    const int runs = FirstDrawingRuns;
    for (const wxString& run : {wxString("ab "), "ab" + wxString(wxRichTextLineBreakChar)})
    {
        SCOPED_TRACE(run.Last() == ' ' ? "words" : "lines ended by line breaks");
        const GrowthTimes times = MeasureGrowth(
            [&](bool larger) {
                // Tall enough for every line.
                TextOnPage site(wxRect(0, 0, 60, 60000));
                std::vector<text_test::Run> list;
                for (int i = 0; i < (larger ? 2 * runs : runs); ++i)
                    list.emplace_back(run, i % 2 ? Bold() : Plain());
                AddParagraph(site.text->Buffer(), list);
                wxBitmap bitmap(60, 200);
                wxMemoryDC dc(bitmap);
                const double seconds = ThreadSecondsOf([&] { site.text->Draw(&dc); });
                EXPECT_GT(site.text->m_textHeight, 4 * runs) << "too few lines to tell";
                EXPECT_LT(site.text->m_textHeight, 60000) << "lines left undrawn";
                return seconds;
            },
            FirstDrawingTurns, 3.4);
        // Drawing every line is not quite linear (about 2.1 to 2.7 times on
        // a busy machine); the walk over every earlier run took 4.2 times.
        EXPECT_GROWTH_WITHIN_BOUND(times);
    }
}
