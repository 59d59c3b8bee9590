// One paragraph of many short runs of changing styles, as a long text read
// from outside may have: the canvas shows it in time that grows linearly
// with the runs, and says so when the text is too long to lay out. A text
// of a few thousand runs is still laid out.

#include "objects/text/WebTextTestSupport.h"
#include "support/GrowthCheck.h"

#include <wx/dcmemory.h>

using namespace text_test;

namespace
{
// One paragraph of `runs` runs of 34 characters, bold and plain by turns,
// in a 400 pixel wide text.
void FillManyRuns(CWebText& text, size_t runs)
{
    text.Buffer().Clear();
    text.Buffer().SetBasicStyle(Plain());
    std::vector<Run> pieces;
    pieces.reserve(runs);
    for (size_t i = 0; i < runs; ++i)
        pieces.emplace_back(wxString::Format("lorem ipsum dolor sit amet %06zu ", i), i % 2 ? Bold() : Plain());
    AddParagraph(text.Buffer(), pieces);
}

size_t LinesOf(wxRichTextBuffer& buffer)
{
    size_t lines = 0;
    for (wxRichTextObject* child : buffer.GetChildren())
        if (auto* paragraph = wxDynamicCast(child, wxRichTextParagraph))
            lines += paragraph->GetLines().size();
    return lines;
}

// Pixels of the picture that are not white.
size_t InkIn(const wxBitmap& bitmap)
{
    const wxImage image = bitmap.ConvertToImage();
    size_t ink = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            ink += image.GetRed(x, y) < 200 ? 1 : 0;
    return ink;
}
} // namespace

TEST(WebTextManyRuns, DrawingGrowsLinearlyWithTheRuns)
{
    REQUIRE_DISPLAY();
    KeptHeapScope heap;
    // 8,192 runs are about 280 KB: the toolkit's layout took seconds, and
    // three to four times as long for twice the runs. A new text each turn:
    // its first drawing is what is timed.
    wxBitmap bitmap(410, 310);
    const GrowthTimes times = MeasureGrowth(
        [&](bool doubled) {
            CWebText text(wxRect(0, 0, 400, 300));
            FillManyRuns(text, doubled ? 16384 : 8192);
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            return ThreadSecondsOf([&] { text.Draw(&dc); });
        },
        3);
    EXPECT_LINEAR_GROWTH(times);
}

TEST(WebTextManyRuns, TooLongTextIsSaidAndAShorterOneLaidOut)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        size_t runs;
        bool laidOut;
    };
    // 2,048 runs (70 KB) are laid out in well under a second.
    for (const Case& c : {Case{2048, true}, Case{16384, false}})
    {
        SCOPED_TRACE(std::to_string(c.runs) + " runs");
        CWebText text(wxRect(0, 0, 400, 300));
        FillManyRuns(text, c.runs);
        wxBitmap bitmap(400, 300);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            text.Draw(&dc);
        }
        EXPECT_EQ(LinesOf(text.Buffer()) > 100, c.laidOut) << LinesOf(text.Buffer()) << " lines";
        // Either the text or what is said about it shows.
        EXPECT_GT(InkIn(bitmap), 100u);
    }
}
