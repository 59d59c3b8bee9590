// An emoji sequence that the text's record keeps a character at a time (a
// family, a hand with its skin tone, a flag) is read back as runs of one
// style; the canvas lays those out and draws them as one, so that the
// sequence is one picture as wide as the browser shows it. Runs in other
// styles stay apart.

#include "objects/text/WebTextTestSupport.h"
#include "objects/text/DrawnTextDC.h"

#include "objects/text/PageTextLines.h"
#include "objects/text/RichTextXmlReader.h"
#include "objects/text/RichTextXmlWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace text_test;

namespace
{
// A buffer of one paragraph of the runs, in the paragraph's style.
void PageTextLinesJoinedBuild(wxRichTextBuffer& buffer, const std::vector<Run>& runs,
                              const wxRichTextAttr& paragraph)
{
    buffer.SetBasicStyle(Plain());
    buffer.SetMargins(0);
    AddParagraph(buffer, runs, paragraph);
}

// The paragraphs the runs are joined in: a plain one, and those the
// toolkit lays out by the width (a list item, a justified paragraph, one
// with a box of its own).
std::vector<std::pair<const char*, wxRichTextAttr>> PageTextLinesJoinedParagraphs()
{
    wxRichTextAttr item, justified, boxed;
    item.SetLeftIndent(60, 60);
    item.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_STANDARD);
    item.SetBulletName("standard/circle");
    justified.SetAlignment(wxTEXT_ALIGNMENT_JUSTIFIED);
    wxTextAttrDimensions& margins = boxed.GetTextBoxAttr().GetMargins();
    for (wxTextAttrDimension* side : {&margins.GetLeft(), &margins.GetRight(), &margins.GetTop(), &margins.GetBottom()})
        side->SetValue(0, wxTEXT_ATTR_UNITS_PIXELS);
    return {{"plain", wxRichTextAttr()}, {"a list item", item}, {"justified", justified}, {"boxed", boxed}};
}

size_t PageTextLinesJoinedRunCount(wxRichTextBuffer& buffer)
{
    auto* paragraph = wxDynamicCast(buffer.GetChildren().GetFirst()->GetData(), wxRichTextParagraph);
    return paragraph ? paragraph->GetChildCount() : 0;
}
} // namespace

// Each text goes through its record as the editor's closing takes it
// (stored, then read back), is laid out and drawn, in a plain paragraph, a
// list item, a justified one and a boxed one: its lines and pieces are
// those of the same text whose runs of one style are one run, and the
// sequence is drawn in one piece. A sequence that spans two styles is laid
// out and drawn in two.
TEST(PageTextLinesJoined, SequencesOfRunsInOneStyleAreLaidOutAndDrawnWhole)
{
    REQUIRE_DISPLAY();
    const wxString family(L"\U0001F468\u200d\U0001F469\u200d\U0001F467\u200d\U0001F466");
    const wxString hand(L"\U0001F44B\U0001F3FD");
    const wxString flag(L"\U0001F1E9\U0001F1EA");
    const wxString keycap(L"1\ufe0f\u20e3");
    const struct
    {
        const char* name;
        std::vector<text_test::Run> runs;     // as typed
        std::vector<text_test::Run> whole;    // its runs of one style as one
        wxString sequence;
        bool cutByRecord;          // the record keeps the sequence a character at a time
        bool apart;                // the sequence spans two styles
    } cases[] = {
        {"a family", {{"A family " + family + " sat down at the table.", Plain()}},
         {{"A family " + family + " sat down at the table.", Plain()}}, family, true, false},
        {"a hand with its skin tone", {{"A hand " + hand + " waved.", Plain()}},
         {{"A hand " + hand + " waved.", Plain()}}, hand, true, false},
        {"a flag", {{"Under the flag " + flag + " they met.", Plain()}},
         {{"Under the flag " + flag + " they met.", Plain()}}, flag, true, false},
        {"a keycap", {{"A keycap " + keycap + " marked it.", Plain()}}, {{"A keycap " + keycap + " marked it.", Plain()}},
         keycap, false, false},
        {"a family across two runs of one style",
         {{"Words, then a family " + family.Left(3), Plain()}, {family.Mid(3) + " sat down.", Plain()}},
         {{"Words, then a family " + family + " sat down.", Plain()}}, family, true, false},
        {"a family across two styles",
         {{"A family " + family.Left(3), Plain()}, {family.Mid(3) + " sat down.", Bold()}},
         {{"A family " + family.Left(3), Plain()}, {family.Mid(3) + " sat down.", Bold()}}, family, true, true},
        {"several sequences among words in bold",
         {{"Bold ", Bold()}, {"then " + family + " and " + flag + " and " + hand + " end", Plain()}, {" bold", Bold()}},
         {{"Bold ", Bold()}, {"then " + family + " and " + flag + " and " + hand + " end", Plain()}, {" bold", Bold()}},
         flag, true, false},
    };
    for (const auto& [kind, style] : PageTextLinesJoinedParagraphs())
        for (const auto& c : cases)
        {
            SCOPED_TRACE(kind);
            SCOPED_TRACE(c.name);
            wxRichTextBuffer typed, read, whole;
            PageTextLinesJoinedBuild(typed, c.runs, style);
            PageTextLinesJoinedBuild(whole, c.whole, style);
            std::string xml;
            SaveRichTextXml(typed, xml);
            ASSERT_TRUE(LoadRichTextXml(read, xml.data(), xml.size()));
            read.SetMargins(0);
            read.UpdateRanges();
            read.Invalidate(wxRICHTEXT_ALL);
            EXPECT_EQ(PageTextLinesJoinedRunCount(read) > c.runs.size(), c.cutByRecord);

            for (double width : {400.0, 120.0})
            {
                SCOPED_TRACE(width);
                CPageTextLines readLines, wholeLines;
                LayOutForWidth(read, width, readLines);
                LayOutForWidth(whole, width, wholeLines);
                // The same lines, as wide, the same pieces in the same places.
                auto* readParagraph = wxDynamicCast(read.GetChildren().GetFirst()->GetData(), wxRichTextParagraph);
                auto* wholeParagraph = wxDynamicCast(whole.GetChildren().GetFirst()->GetData(), wxRichTextParagraph);
                ASSERT_TRUE(readParagraph && wholeParagraph);
                ASSERT_EQ(readParagraph->GetLines().size(), wholeParagraph->GetLines().size());
                for (size_t i = 0; i < readParagraph->GetLines().size(); ++i)
                {
                    const wxRichTextLine* ours = readParagraph->GetLines()[i];
                    const wxRichTextLine* theirs = wholeParagraph->GetLines()[i];
                    EXPECT_EQ(ours->GetRange(), theirs->GetRange()) << i;
                    EXPECT_EQ(ours->GetSize(), theirs->GetSize()) << i;
                    EXPECT_EQ(ours->GetPosition(), theirs->GetPosition()) << i;
                }
                const auto& pieces = readLines.Pieces();
                ASSERT_EQ(pieces.size(), wholeLines.Pieces().size());
                for (size_t i = 0; i < pieces.size(); ++i)
                {
                    EXPECT_EQ(pieces[i].Text, wholeLines.Pieces()[i].Text) << i;
                    EXPECT_DOUBLE_EQ(pieces[i].X, wholeLines.Pieces()[i].X) << i;
                }

                // Drawn as laid out: the sequence in one text, or in two.
                DrawnTextDC dc;
                wxRichTextDrawingContext context(&read);
                readLines.Rewind();
                ASSERT_TRUE(readLines.Draw(read, dc, context, wxRect(0, 0, 4000, 4000)));
                bool drawnWhole = false;
                for (const DrawnTextImpl::Drawn& drawn : dc.Drawn())
                    drawnWhole = drawnWhole || drawn.text.find(c.sequence) != wxString::npos;
                EXPECT_EQ(drawnWhole, !c.apart);
                wxString all;
                for (const DrawnTextImpl::Drawn& drawn : dc.Drawn())
                    all += drawn.text;
                wxString expected;
                for (const text_test::Run& run : c.runs)
                    expected += run.text;
                EXPECT_EQ(all, expected);
            }
        }
}
