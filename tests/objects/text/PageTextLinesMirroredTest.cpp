// A bracket that the directions of the text set right to left shows as its
// mirror image, as the browser shows it: each piece says which of its
// characters are drawn as their mirror images where the font system, drawing
// each part of the piece on its own, would not mirror them itself.

#include "objects/text/WebTextTestSupport.h"

#include "objects/text/PageTextLines.h"
#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace text_test;

namespace
{
// The pieces of the paragraph of runs (the ones flagged in bold) laid out
// at the width, the lines set apart or not: each piece's text as drawn,
// its shown characters where it has them, in brackets.
std::vector<std::wstring> MirroredPieces(const std::vector<std::pair<std::wstring, bool>>& runs, double width,
                                         bool apart)
{
    wxRichTextBuffer buffer;
    buffer.SetBasicStyle(Plain());
    buffer.SetMargins(0);
    std::vector<Run> added;
    for (const auto& run : runs)
        added.emplace_back(wxString(run.first), run.second ? Bold() : Plain());
    AddParagraph(buffer, added);
    CPageTextLines lines;
    lines.SetLinesApart(apart);
    LayOutForWidth(buffer, width, lines);
    std::vector<std::wstring> pieces;
    for (const CPageTextLines::Piece& piece : lines.Pieces())
        pieces.push_back(piece.Text.ToStdWstring() +
                         (piece.Shown.empty() ? std::wstring() : L" [" + piece.Shown.ToStdWstring() + L"]"));
    return pieces;
}
} // namespace

TEST(PageTextLinesMirrored, BracketsSetRightToLeftShowMirrored)
{
    REQUIRE_DISPLAY();
    const std::wstring alef = L"\u05d0", bet = L"\u05d1", gimel = L"\u05d2";
    // A long first word, so that a narrow width breaks the line after it.
    const std::wstring word = L"\u05d0\u05d1\u05d2\u05d3\u05d4\u05d5\u05d6\u05d7\u05d8\u05d9";
    const double narrow =
        CPageTextDC::TextWidth(wxString(word + L" (" + bet), CPageFonts::PageFont(Plain().GetFont())) - 1;
    const struct
    {
        const char* name;
        std::vector<std::pair<std::wstring, bool>> runs;
        double width;
        bool apart;
        std::vector<std::wstring> pieces;
    } cases[] = {
        // Each bracket of the pair stands apart from the figures at level
        // 2 and from the letters, which the font system turns without it.
        {"brackets around figures in right-to-left text",
         {{alef + L" (12) " + bet, false}},
         400,
         false,
         {alef + L" (12) " + bet + L" [" + alef + L" )12( " + bet + L"]"}},
        {"a bracket right to left in a run of its own",
         {{alef + L" ", false}, {L"(", true}, {L" " + bet, false}},
         400,
         false,
         {alef + L" ", L"( [)]", L" " + bet}},
        // The font has the division slash but not its mirror image: the
        // font system keeps the slash, and so does the browser.
        {"a sign whose mirror image the font lacks",
         {{alef + L" ", false}, {L"\u2215", true}, {L" " + bet, false}},
         400,
         false,
         {alef + L" ", L"\u2215", L" " + bet}},
        // Drawn with the letters around it, the font system mirrors it.
        {"a lone bracket among right-to-left words",
         {{alef + L" ( " + bet, false}},
         400,
         false,
         {alef + L" ( " + bet}},
        {"brackets around a right-to-left word", {{alef + L" (" + bet + L") " + gimel, false}}, 400, false,
         {alef + L" (" + bet + L") " + gimel}},
        {"brackets around Latin letters stay left to right",
         {{alef + L" [ab] " + bet, false}},
         400,
         false,
         {alef + L" [ab] " + bet}},
        {"left-to-right text", {{L"a (12) b [c] (", false}}, 400, false, {L"a (12) b [c] ("}},
        // A line that starts with the bracketed word: the paragraph sets
        // its brackets right to left, by the word before them on the line
        // above; the font system, drawing the line's opening bracket on its
        // own, does not.
        {"a line starting with brackets, the paragraph's directions",
         {{word + L" (" + bet + L") " + gimel, false}},
         narrow,
         false,
         {word + L" ", L"(" + bet + L") " + gimel + L" [)" + bet + L") " + gimel + L"]"}},
        // Set apart, the line's own directions set them left to right.
        {"a line starting with brackets, set apart",
         {{word + L" (" + bet + L") " + gimel, false}},
         narrow,
         true,
         {word + L" ", L"(" + bet + L") " + gimel}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MirroredPieces(c.runs, c.width, c.apart), c.pieces);
    }
}
