// Text objects break and place their lines as the browser does: in
// fractions of a pixel, a style change costing nothing, trailing spaces
// hanging, right-aligned lines by their fractional width, and the lines'
// heights and spacing stacked as the toolkit stacks them.

#include "objects/text/WebTextTestSupport.h"
#include "objects/images/ImageTestSupport.h"

#include "objects/text/PageTextLines.h"
#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"
#include "platform/TextMeasurer.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace text_test;

namespace
{
// Where each character ends when every character is as wide as advance
// but a soft hyphen, which takes no room.
std::vector<double> EvenEnds(const wxString& text, double advance)
{
    std::vector<double> ends;
    double end = 0;
    for (size_t i = 0; i < text.length(); ++i)
    {
        end += text[i] == wxUniChar(0xAD) ? 0 : advance;
        ends.push_back(end);
    }
    return ends;
}

// The lines of the buffer as "start-end" of each paragraph's lines.
std::vector<std::pair<long, long>> LineRanges(wxRichTextBuffer& buffer)
{
    std::vector<std::pair<long, long>> ranges;
    for (wxRichTextObject* child : buffer.GetChildren())
        if (auto* paragraph = wxDynamicCast(child, wxRichTextParagraph))
            for (const wxRichTextLine* line : paragraph->GetLines())
                ranges.emplace_back(line->GetAbsoluteRange().GetStart(), line->GetAbsoluteRange().GetEnd());
    return ranges;
}

} // namespace

TEST(PageTextLines, BreaksWhereTheBrowserBreaks)
{
    const wxString lineBreak(wxRichTextLineBreakChar);
    const struct
    {
        const char* name;
        wxString text;
        double advance, first, other;
        std::vector<std::pair<long, long>> lines;
        std::vector<double> widths;
        long hyphenated = -1;   // the line that ends at a soft hyphen, where one does
    } cases[] = {
        {"fits exactly", "aaa bbb", 10, 70, 70, {{0, 6}}, {70}},
        {"a fraction of a pixel past the box wraps", "aaa bbb", 10, 69.6, 69.6, {{0, 3}, {4, 6}}, {30, 30}},
        {"fractional advances add up unrounded", "aaa bbb", 9.6, 67.2, 67.2, {{0, 6}}, {67.2}},
        {"the space at a break hangs past the end", "aaa bbb", 10, 35, 35, {{0, 3}, {4, 6}}, {30, 30}},
        {"spaces before the last of a run are published unbreakable and count", "aaa   bbb", 10, 55, 55,
         {{0, 5}, {6, 8}}, {50, 30}},
        {"a word wider than the box stays whole", "abcdefghij kl", 10, 50, 50, {{0, 10}, {11, 12}}, {100, 20}},
        {"an empty paragraph is one empty line", "", 10, 50, 50, {{0, -1}}, {0}},
        {"a line break ends the line", "ab" + lineBreak + "cd", 10, 100, 100, {{0, 2}, {3, 4}}, {20, 20}},
        {"a hyphen between letters breaks", "well-known", 10, 60, 60, {{0, 4}, {5, 9}}, {50, 50}},
        {"a hyphen after a letter breaks before a figure", "ab-1 cd", 10, 30, 30, {{0, 2}, {3, 4}, {5, 6}},
         {30, 10, 20}},
        {"a minus sign keeps to its figure", "ab (-12)", 10, 30, 30, {{0, 2}, {3, 7}}, {20, 50}},
        {"a long address breaks after \"?\" and \"-\" only", "ab/cd?ef&gh=ij-kl.m:n", 10, 35, 35,
         {{0, 5}, {6, 14}, {15, 20}}, {60, 90, 60}},
        {"an opening bracket after punctuation starts a line", "ab.(cd", 10, 30, 30, {{0, 2}, {3, 5}}, {30, 30}},
        {"the Unicode rules hold next to other letters", wxString(L"ab/\u00e9c a-\u00e9"), 10, 25, 25,
         {{0, 2}, {3, 5}, {6, 7}, {8, 8}}, {30, 20, 20, 10}},
        {"a width within the slack of the box fits", "aaa bbb", 10, 70 - 1.0 / 256, 70 - 1.0 / 256, {{0, 6}}, {70}},
        {"the first line has its own width", "aa bb cc", 10, 20, 50, {{0, 2}, {3, 7}}, {20, 50}},
        {"ideographs break between each other, a full stop never starts a line",
         wxString(L"\u65e5\u672c\u8a9e\u3002\u65e5\u672c"), 10, 35, 35, {{0, 1}, {2, 4}, {5, 5}}, {20, 30, 10}},
        {"a small kana or a long vowel mark starts a line, as the browser lets them",
         wxString(L"\u304d\u3087\u3046\u30c3\u30fc"), 10, 15, 15, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}},
         {10, 10, 10, 10, 10}},
        {"Korean breaks at its spaces", wxString(L"\ud55c\uad6d\uc5b4 \ud55c\uad6d"), 10, 45, 45,
         {{0, 3}, {4, 5}}, {30, 20}},
        {"a soft hyphen ending a line shows a hyphen, its width counted", wxString(L"abc\u00addef"), 10, 40, 40,
         {{0, 3}, {4, 6}}, {35, 30}, 0},
        {"a line too narrow for the hyphen breaks before the word", wxString(L"xy abc\u00addef"), 10, 55, 55,
         {{0, 2}, {3, 6}, {7, 9}}, {20, 35, 30}, 1},
        {"a soft hyphen within a line shows nothing", wxString(L"abc\u00addef"), 10, 100, 100, {{0, 6}}, {60}},
        {"a closing quote, a space and an opening bracket break after the space", "ab\" (cd", 10, 40, 40,
         {{0, 3}, {4, 6}}, {30, 30}},
        {"so do guillemets", wxString(L"ab\u00a0\u00bb [cd"), 10, 45, 45, {{0, 4}, {5, 7}}, {40, 30}},
        {"a closing bracket after a space starts a line", "ab ) cd", 10, 25, 25, {{0, 2}, {3, 4}, {5, 6}},
         {20, 10, 20}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A hyphen is half a letter wide.
        std::vector<double> hyphens(c.text.length(), 0.0);
        for (size_t i = 0; i < c.text.length(); ++i)
            hyphens[i] = c.text[i] == wxUniChar(0xAD) ? c.advance / 2 : 0.0;
        const auto breaks =
            CPageTextLines::BreakText(c.text, EvenEnds(c.text, c.advance), c.first, c.other, hyphens);
        EXPECT_EQ(breaks.size(), c.lines.size());
        if (breaks.size() != c.lines.size())
            continue;
        for (size_t i = 0; i < breaks.size(); ++i)
        {
            EXPECT_EQ(breaks[i].Start, c.lines[i].first) << i;
            EXPECT_EQ(breaks[i].End, c.lines[i].second) << i;
            EXPECT_NEAR(breaks[i].Width, c.widths[i], 1e-9) << i;
            EXPECT_EQ(breaks[i].Hyphen, static_cast<long>(i) == c.hyphenated) << i;
        }
    }
}

// A line's whole-pixel width is its fractional width rounded up, but a
// fraction within the slack of the comparison is no pixel more: at 16 px
// every advance of the page's sans-serif face is a 128th of a pixel, so some
// word ends exactly a 128th past a whole pixel.
TEST(PageTextLines, AWidthWithinTheSlackIsNotRoundedUp)
{
    REQUIRE_DISPLAY();
    const wxFont font = CPageFonts::PageFont(Plain().GetFont());
    // The first word alone on the first line: the toolkit, laid out
    // wider, puts both words on one line, so the lines are the page's own.
    const wxString rest = " i";
    wxString word;
    double width = 0;
    const wxString letters = "ailmwBQ";
    for (size_t a = 0; a < letters.length() && word.empty(); ++a)
        for (int count = 1; count <= 12 && word.empty(); ++count)
            for (size_t b = 0; b < letters.length() && word.empty(); ++b)
            {
                const wxString candidate = wxString(letters[a], count) + letters[b];
                std::vector<double> prefix;
                ASSERT_TRUE(CPageTextDC::PrefixWidths(candidate + rest, font, prefix));
                const double w = prefix[candidate.length() - 1];
                const double fraction = w - std::floor(w);
                if (fraction > 1e-9 && fraction <= 1.0 / 128 + 1e-9)
                {
                    word = candidate;
                    width = w;
                }
            }
    ASSERT_FALSE(word.empty()) << "no word ends a 128th past a pixel";
    wxRichTextBuffer buffer;
    buffer.SetBasicStyle(Plain());
    buffer.SetMargins(0);
    AddParagraph(buffer, {{word + rest, Plain()}});
    CPageTextLines lines;
    LayOutForWidth(buffer, 1000, lines);
    lines.Apply(buffer, std::floor(width) + 2);
    auto* paragraph = wxDynamicCast(buffer.GetChildren().GetFirst()->GetData(), wxRichTextParagraph);
    ASSERT_TRUE(paragraph);
    ASSERT_EQ(paragraph->GetLines().size(), 2u);
    EXPECT_EQ(paragraph->GetLines().front()->GetRange().GetEnd(), static_cast<long>(word.length()));
    EXPECT_EQ(paragraph->GetLines().front()->GetSize().x, static_cast<int>(std::floor(width))) << word;
}

// A line split into runs of other styles is as wide as its runs' fractional
// widths together: a box exactly that wide holds it on one line, where the
// whole-pixel layout lost room at every change of style and wrapped it.
TEST(PageTextLines, AChangeOfStyleCostsNoRoom)
{
    REQUIRE_DISPLAY();
    const char* const words[] = {"Some ", "bold ", "and ", "plain ", "words ", "mixed"};
    TextOnPage site(wxRect(0, 0, 10, 10));
    std::vector<text_test::Run> runs;
    double width = 0;
    for (size_t i = 0; i < 6; ++i)
    {
        runs.emplace_back(words[i], i % 2 ? Bold() : Plain());
        width += CPageTextDC::TextWidth(words[i], CPageFonts::PageFont(runs.back().attributes.GetFont()));
    }
    AddParagraph(site.text->Buffer(), runs);
    site.text->BorderWidth = 0;
    CTextMeasurer measurer;
    ASSERT_TRUE(measurer.IsOk());
    const int oneLine = site.text->CalculateMinSize(measurer.GetDC(), 10000).y;
    const int box = static_cast<int>(std::ceil(width));
    EXPECT_EQ(site.text->CalculateMinSize(measurer.GetDC(), box).y, oneLine);
    // A pixel less and the last word wraps.
    EXPECT_EQ(site.text->CalculateMinSize(measurer.GetDC(), box - 1).y, 2 * oneLine);
}

// Right-aligned and centred lines stand by their fractional width; the
// buffer's lines, which the writer of positioned lines reads, are the page's.
TEST(PageTextLines, AlignsByFractionalWidths)
{
    REQUIRE_DISPLAY();
    for (wxTextAttrAlignment alignment : {wxTEXT_ALIGNMENT_RIGHT, wxTEXT_ALIGNMENT_CENTRE})
    {
        SCOPED_TRACE(alignment);
        wxRichTextBuffer buffer;
        buffer.SetBasicStyle(Plain());
        buffer.SetMargins(0);
        wxRichTextAttr paragraph;
        paragraph.SetAlignment(alignment);
        AddParagraph(buffer, {{"Right ", Plain()}, {"aligned", Bold()}, {" words ", Plain()}}, paragraph);
        CPageTextLines lines;
        LayOutForWidth(buffer, 250, lines);
        const double plain = CPageTextDC::TextWidth("Right ", CPageFonts::PageFont(Plain().GetFont()));
        const double bold = CPageTextDC::TextWidth("aligned", CPageFonts::PageFont(Bold().GetFont()));
        const double last = CPageTextDC::TextWidth(" words", CPageFonts::PageFont(Plain().GetFont()));
        const double content = plain + bold + last;
        const double left = alignment == wxTEXT_ALIGNMENT_RIGHT ? 250 - content : (250 - content) / 2;
        ASSERT_EQ(lines.Pieces().size(), 3u);
        EXPECT_NEAR(lines.Pieces()[0].X, left, 1e-3);
        EXPECT_NEAR(lines.Pieces()[1].X, left + plain, 1e-3);
        EXPECT_NEAR(lines.Pieces()[2].X, left + plain + bold, 1e-3);
        auto* first = wxDynamicCast(buffer.GetChildren().GetFirst()->GetData(), wxRichTextParagraph);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->GetLines().front()->GetPosition().x, static_cast<int>(std::lround(left)));
    }
}

// Lines broken again are stacked as the toolkit stacks lines: their heights,
// the line spacing after each, the paragraphs after them moved. Laid out
// narrow by the toolkit and broken again wide, the text stands exactly where
// the toolkit puts the same lines when it lays it out wide itself.
TEST(PageTextLines, StacksLinesAsTheToolkitDoes)
{
    REQUIRE_DISPLAY();
    const wxString prose = "The quick brown fox jumps over the lazy dog while seven wizards quietly judge boxing "
                           "matches, and a jovial sphinx of black quartz hears every vow.";
    for (int spacing : {10, 15, 20})
    {
        SCOPED_TRACE(spacing);
        auto build = [&](wxRichTextBuffer& buffer) {
            buffer.SetBasicStyle(Plain());
            buffer.SetMargins(0);
            wxRichTextAttr paragraph;
            paragraph.SetLineSpacing(spacing);
            AddParagraph(buffer, {{prose, Plain()}}, paragraph);
            AddParagraph(buffer, {{"", Plain()}});
            AddParagraph(buffer, {{"Last one, bold.", Bold()}}, paragraph);
        };
        wxRichTextBuffer rebroken, toolkit;
        build(rebroken);
        build(toolkit);
        CPageTextLines lines;
        LayOutForWidth(rebroken, 120, lines);
        const auto narrow = LineRanges(rebroken);
        lines.Apply(rebroken, 400);
        CPageTextLines wide;
        LayOutForWidth(toolkit, 400, wide);
        ASSERT_NE(narrow, LineRanges(rebroken)) << "the narrow layout had the same lines";
        ASSERT_EQ(LineRanges(rebroken), LineRanges(toolkit));
        EXPECT_EQ(rebroken.GetCachedSize().y, toolkit.GetCachedSize().y);
        auto a = rebroken.GetChildren().begin();
        auto b = toolkit.GetChildren().begin();
        for (; a != rebroken.GetChildren().end() && b != toolkit.GetChildren().end(); ++a, ++b)
        {
            auto* pa = wxDynamicCast(*a, wxRichTextParagraph);
            auto* pb = wxDynamicCast(*b, wxRichTextParagraph);
            ASSERT_TRUE(pa && pb);
            EXPECT_EQ(pa->GetPosition(), pb->GetPosition());
            EXPECT_EQ(pa->GetCachedSize().y, pb->GetCachedSize().y);
            ASSERT_EQ(pa->GetLines().size(), pb->GetLines().size());
            for (size_t i = 0; i < pa->GetLines().size(); ++i)
            {
                EXPECT_EQ(pa->GetLines()[i]->GetPosition().y, pb->GetLines()[i]->GetPosition().y) << i;
                EXPECT_EQ(pa->GetLines()[i]->GetSize().y, pb->GetLines()[i]->GetSize().y) << i;
                EXPECT_EQ(pa->GetLines()[i]->GetDescent(), pb->GetLines()[i]->GetDescent()) << i;
            }
        }
    }
}

// The same lines object breaks a text again after its words or their font
// changed: what it measured for the text as it was is not used for the new
// one, and it breaks and places the new text as a fresh one does.
TEST(PageTextLines, ATextChangedIsMeasuredAgain)
{
    REQUIRE_DISPLAY();
    const wxString words = "Several words that wrap in a box";
    wxRichTextAttr larger = Plain();
    larger.SetFontSize(16);
    wxRichTextAttr italic = Plain();
    italic.SetFontStyle(wxFONTSTYLE_ITALIC);
    const struct
    {
        const char* name;
        text_test::Run after;
    } cases[] = {
        {"bold", {words, Bold()}},
        {"larger", {words, larger}},
        {"italic", {words, italic}},
        {"other words", {"Other words, wider ones, wrapping", Plain()}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPageTextLines kept;
        {
            wxRichTextBuffer before;
            before.SetBasicStyle(Plain());
            AddParagraph(before, {{words, Plain()}});
            LayOutForWidth(before, 130, kept);
        }
        wxRichTextBuffer changed, fresh;
        for (wxRichTextBuffer* buffer : {&changed, &fresh})
        {
            buffer->SetBasicStyle(Plain());
            AddParagraph(*buffer, {c.after});
        }
        CPageTextLines afresh;
        LayOutForWidth(changed, 130, kept);
        LayOutForWidth(fresh, 130, afresh);
        EXPECT_EQ(LineRanges(changed), LineRanges(fresh));
        ASSERT_EQ(kept.Pieces().size(), afresh.Pieces().size());
        for (size_t i = 0; i < kept.Pieces().size(); ++i)
        {
            EXPECT_EQ(kept.Pieces()[i].Text, afresh.Pieces()[i].Text) << i;
            EXPECT_DOUBLE_EQ(kept.Pieces()[i].X, afresh.Pieces()[i].X) << i;
            EXPECT_EQ(kept.Pieces()[i].Top, afresh.Pieces()[i].Top) << i;
            EXPECT_EQ(kept.Pieces()[i].Bottom, afresh.Pieces()[i].Bottom) << i;
        }
    }
}

// A list item's first line holds the list's font, the base style's, as the
// browser's marker does: with 10 pt Arial items in an 18 pt base, Chromium
// makes an item's first line 28 px (the 24 px font's line) and its other
// lines 15 px (the text's), in both modes; a paragraph that is no item, an
// item in a smaller base and an item as large as its base keep the text's
// lines.
TEST(PageTextLines, AListItemsFirstLineHoldsTheListsFont)
{
    REQUIRE_DISPLAY();
    ASSERT_TRUE(CPageFonts::IsInstalled("Liberation Sans")) << "the Liberation fonts are needed";
    const wxString wrapped = "An item long enough to wrap onto a second line and a third one";
    const struct
    {
        const char* name;
        int base, points, mode;
        bool item;
        std::vector<int> heights;   // the lines of the paragraph
    } cases[] = {
        {"item in a larger base", 18, 10, 0, true, {28, 15, 15}},
        {"item in a larger base, optimize", 18, 10, 1, true, {28, 15, 15}},
        {"paragraph in a larger base", 18, 10, 0, false, {15, 15, 15}},
        {"item in a smaller base", 8, 10, 0, true, {15, 15, 15}},
        {"item as large as its base", 10, 10, 1, true, {15, 15, 15}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TextOnPage site(wxRect(10, 10, 160, 300));
        CWebText& text = *site.text;
        text.BorderWidth = 0;
        text.BorderStyle = 0;
        text.m_compatibility = c.mode;
        wxRichTextAttr base = Plain();
        base.SetFontSize(c.base);
        text.Buffer().SetBasicStyle(base);
        wxRichTextAttr runs = Plain();
        runs.SetFontSize(c.points);
        wxRichTextAttr style;
        if (c.item)
        {
            style.SetLeftIndent(60, 60);
            style.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_STANDARD);
        }
        AddParagraph(text.Buffer(), {{wrapped, runs}}, style);
        AddParagraph(text.Buffer(), {{"Next", runs}}, style);
        text.Layout();
        std::vector<int> heights, tops;
        auto* first = wxDynamicCast(text.Buffer().GetChildren().GetFirst()->GetData(), wxRichTextParagraph);
        auto* next = wxDynamicCast(text.Buffer().GetChildren().GetLast()->GetData(), wxRichTextParagraph);
        ASSERT_TRUE(first && next);
        for (const wxRichTextLine* line : first->GetLines())
        {
            heights.push_back(line->GetSize().y);
            tops.push_back(first->GetPosition().y + line->GetPosition().y);
        }
        EXPECT_EQ(heights, c.heights);
        // The lines follow one another, and the next paragraph follows them.
        for (size_t i = 1; i < tops.size(); ++i)
            EXPECT_EQ(tops[i], tops[i - 1] + heights[i - 1]) << i;
        ASSERT_FALSE(tops.empty());
        EXPECT_EQ(next->GetPosition().y + next->GetLines().front()->GetPosition().y, tops.back() + heights.back());
        EXPECT_EQ(next->GetLines().front()->GetSize().y, c.heights.front());
    }
}

namespace
{
// Everything of a layout the canvas draws from: each paragraph's place and
// height, each line's range, place, height and descent, and the pieces.
struct LaidOut
{
    std::vector<long> shapes;
    std::vector<CPageTextLines::Piece> pieces;
    wxSize size;
};

LaidOut LaidOutOf(wxRichTextBuffer& buffer, const CPageTextLines& lines)
{
    LaidOut laid;
    laid.size = buffer.GetCachedSize();
    for (wxRichTextObject* child : buffer.GetChildren())
    {
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        if (!paragraph)
            continue;
        laid.shapes.insert(laid.shapes.end(), {paragraph->GetPosition().x, paragraph->GetPosition().y,
                                               paragraph->GetCachedSize().y, -1});
        for (const wxRichTextLine* line : paragraph->GetLines())
            laid.shapes.insert(laid.shapes.end(),
                               {line->GetRange().GetStart(), line->GetRange().GetEnd(), line->GetPosition().x,
                                line->GetPosition().y, line->GetSize().y, line->GetDescent()});
    }
    laid.pieces = lines.Pieces();
    return laid;
}

wxRichTextAttr Sized(int points)
{
    wxRichTextAttr a = Plain();
    a.SetFontSize(points);
    return a;
}
} // namespace

namespace
{
// Texts laid out and drawn both ways: by name, how each is built, whether
// its lines are all the page's (nothing else of its layout depends on the
// width), and whether each of its paragraphs gets the page's lines (and is
// drawn by them).
struct WholeTextCase
{
    const char* name;
    std::function<void(wxRichTextBuffer&)> build;
    bool wide;
    bool drawn = true;
};

std::vector<WholeTextCase> WholeTextCases()
{
    const wxString prose = "The quick brown fox jumps over the lazy dog while seven wizards quietly judge boxing "
                           "matches, and a jovial sphinx of black quartz hears every vow. ";
    const wxString lineBreak(wxRichTextLineBreakChar);
    auto paragraphStyle = [](auto set) {
        wxRichTextAttr a;
        set(a);
        return a;
    };
    return {
        {"one paragraph of runs in two fonts",
         [=](wxRichTextBuffer& b) {
             std::vector<text_test::Run> runs;
             for (int i = 0; i < 60; ++i)
                 runs.emplace_back(wxString::Format("word%d ", i), i % 3 ? Plain() : Bold());
             AddParagraph(b, runs);
         },
         true},
        {"runs of one character",
         [=](wxRichTextBuffer& b) {
             std::vector<text_test::Run> runs;
             for (size_t i = 0; i < prose.length(); ++i)
                 runs.emplace_back(wxString(prose[i]), i % 2 ? Plain() : Bold());
             AddParagraph(b, runs);
         },
         true},
        {"centred and right-aligned",
         [=](wxRichTextBuffer& b) {
             AddParagraph(b, {{prose, Plain()}}, paragraphStyle([](wxRichTextAttr& a) {
                              a.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
                          }));
             AddParagraph(b, {{prose, Bold()}}, paragraphStyle([](wxRichTextAttr& a) {
                              a.SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
                          }));
         },
         true},
        {"indents, spacing and an empty paragraph",
         [=](wxRichTextBuffer& b) {
             AddParagraph(b, {{prose, Plain()}}, paragraphStyle([](wxRichTextAttr& a) {
                              a.SetLeftIndent(50, 80);
                              a.SetRightIndent(40);
                              a.SetParagraphSpacingBefore(30);
                              a.SetParagraphSpacingAfter(20);
                          }));
             AddParagraph(b, {{"", Plain()}});
             AddParagraph(b, {{prose, Plain()}}, paragraphStyle([](wxRichTextAttr& a) {
                              a.SetLineSpacing(15);
                              a.SetFont(Plain().GetFont());
                          }));
         },
         true},
        {"sizes, capitals, tabs and line breaks",
         [=](wxRichTextBuffer& b) {
             wxRichTextAttr capitals = Plain();
             capitals.SetTextEffects(wxTEXT_ATTR_EFFECT_CAPITALS);
             capitals.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_CAPITALS);
             AddParagraph(b, {{"small words\tthen ", Sized(8)},
                              {"large ones " + lineBreak + "after a break ", Sized(20)},
                              {prose, capitals}});
         },
         true},
        {"lines ended by line breaks, one run each or many in one run",
         [=](wxRichTextBuffer& b) {
             std::vector<text_test::Run> runs;
             for (int i = 0; i < 12; ++i)
                 runs.emplace_back(wxString::Format("line %d", i) + lineBreak, i % 2 ? Plain() : Bold());
             runs.emplace_back(lineBreak + lineBreak + "after two" + lineBreak + prose + lineBreak, Sized(14));
             AddParagraph(b, runs);
         },
         true},
        {"a word wider than the box, and an indent wider than it",
         [=](wxRichTextBuffer& b) {
             AddParagraph(b, {{"Incomprehensibilities" + wxString('x', 40) + " and after", Sized(16)}});
             AddParagraph(b, {{prose, Plain()}}, paragraphStyle([](wxRichTextAttr& a) {
                              a.SetRightIndent(2000);
                          }));
         },
         true},
        {"justified", [=](wxRichTextBuffer& b) {
             AddParagraph(b, {{prose, Plain()}}, paragraphStyle([](wxRichTextAttr& a) {
                              a.SetAlignment(wxTEXT_ALIGNMENT_JUSTIFIED);
                          }));
         },
         false},
        {"a bullet", [=](wxRichTextBuffer& b) {
             AddParagraph(b, {{prose, Plain()}}, paragraphStyle([](wxRichTextAttr& a) {
                              a.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_STANDARD);
                              a.SetLeftIndent(0, 60);
                          }));
         },
         false},
        {"a paragraph's background", [=](wxRichTextBuffer& b) {
             AddParagraph(b, {{prose, Plain()}}, paragraphStyle([](wxRichTextAttr& a) {
                              a.SetBackgroundColour(*wxYELLOW);
                          }));
         },
         false},
        {"a paragraph's border", [=](wxRichTextBuffer& b) {
             AddParagraph(b, {{prose, Plain()}}, paragraphStyle([](wxRichTextAttr& a) {
                              wxTextAttrBorders& border = a.GetTextBoxAttr().GetBorder();
                              border.SetStyle(wxTEXT_BOX_ATTR_BORDER_SOLID);
                              border.SetWidth(2, wxTEXT_ATTR_UNITS_PIXELS);
                              border.SetColour(*wxRED);
                          }));
         },
         false},
        {"the buffer's margin", [=](wxRichTextBuffer& b) {
             b.SetMargins(5);
             AddParagraph(b, {{prose, Plain()}});
         },
         false},
        {"a picture in another paragraph", [=](wxRichTextBuffer& b) {
             AddParagraph(b, {{prose, Plain()}});
             auto* paragraph = AddParagraph(b, {});
             paragraph->AppendChild(new wxRichTextImage(wxImage(30, 20), paragraph));
             b.UpdateRanges();
         },
         false, false},
    };
}

// The buffer built by the case for a text object, laid out by LayOut for
// the width.
bool LayOutWholeTextCase(const WholeTextCase& c, wxRichTextBuffer& buffer, CPageTextLines& lines, int width)
{
    buffer.SetBasicStyle(Plain());
    buffer.SetMargins(0);
    c.build(buffer);
    CTextMeasurer measurer;
    const int room = CPageTextDC::LineRoom(Plain().GetFont());
    bool whole = false;
    const bool done = lines.LayOut(
        buffer, width + room, width,
        [&](int layoutWidth) {
            return measurer.LayoutBuffer(buffer, wxRect(0, 0, layoutWidth, 9999), wxRICHTEXT_FIXED_WIDTH);
        },
        whole);
    return done && whole;
}
} // namespace

// The first layout of a text whose lines are all the page's is the toolkit's
// at about the width of its longest paragraph, broken here: what it leaves
// is what the toolkit's layout at the box's width followed by Apply leaves,
// to the pieces' fractions. Texts with anything the toolkit lays out by the
// width are laid out at the width alone.
TEST(PageTextLines, AWideFirstLayoutLeavesWhatALayoutAtTheWidthLeaves)
{
    REQUIRE_DISPLAY();
    EnsureImageHandlers();
    for (const WholeTextCase& c : WholeTextCases())
    {
        SCOPED_TRACE(c.name);
        for (int width : {90, 240})
        {
            SCOPED_TRACE(width);
            wxRichTextBuffer atWidth, first;
            for (wxRichTextBuffer* buffer : {&atWidth, &first})
            {
                buffer->SetBasicStyle(Plain());
                buffer->SetMargins(0);
                c.build(*buffer);
            }
            CTextMeasurer measurer;
            ASSERT_TRUE(measurer.IsOk());
            const int room = CPageTextDC::LineRoom(Plain().GetFont());
            CPageTextLines toolkit;
            ASSERT_TRUE(measurer.LayoutBuffer(atWidth, wxRect(0, 0, width + room, 9999), wxRICHTEXT_FIXED_WIDTH));
            const bool wholeAtWidth = toolkit.Apply(atWidth, width);

            const wxString text = first.GetText();
            CPageTextLines lines;
            std::vector<int> asked;
            bool whole = !wholeAtWidth;
            ASSERT_TRUE(lines.LayOut(first, width + room, width,
                                     [&](int layoutWidth) {
                                         asked.push_back(layoutWidth);
                                         return measurer.LayoutBuffer(first, wxRect(0, 0, layoutWidth, 9999),
                                                                      wxRICHTEXT_FIXED_WIDTH);
                                     },
                                     whole));
            EXPECT_EQ(whole, wholeAtWidth);
            EXPECT_EQ(whole, c.wide);
            EXPECT_EQ(first.GetText(), text) << "the text is not what it was";
            ASSERT_EQ(asked.size(), 1u);
            if (c.wide)
                EXPECT_GT(asked[0], width + room);
            else
                EXPECT_EQ(asked[0], width + room);

            const LaidOut expected = LaidOutOf(atWidth, toolkit);
            const LaidOut got = LaidOutOf(first, lines);
            EXPECT_EQ(got.shapes, expected.shapes);
            EXPECT_EQ(got.size.y, expected.size.y);
            ASSERT_EQ(got.pieces.size(), expected.pieces.size());
            for (size_t i = 0; i < got.pieces.size(); ++i)
            {
                EXPECT_EQ(got.pieces[i].Text, expected.pieces[i].Text) << i;
                EXPECT_EQ(got.pieces[i].Top, expected.pieces[i].Top) << i;
                EXPECT_EQ(got.pieces[i].Bottom, expected.pieces[i].Bottom) << i;
                EXPECT_DOUBLE_EQ(got.pieces[i].X, expected.pieces[i].X) << i;
                EXPECT_EQ(got.pieces[i].Parts, expected.pieces[i].Parts) << i;
            }
            // Nothing is left as wide as the wide layout: a paragraph is as
            // wide as its lines reach, the text as the box or its widest
            // paragraph. (One laid out at the width is as the toolkit
            // leaves it, with its own box's border besides.)
            if (!c.wide)
                continue;
            int widest = width + room;
            for (wxRichTextObject* child : first.GetChildren())
            {
                auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
                ASSERT_NE(paragraph, nullptr);
                int reach = 0;
                for (const wxRichTextLine* line : paragraph->GetLines())
                    reach = std::max(reach, line->GetPosition().x + line->GetSize().x);
                EXPECT_LE(paragraph->GetCachedSize().x, std::max(reach, width + room));
                widest = std::max(widest, paragraph->GetCachedSize().x);
            }
            EXPECT_LE(got.size.x, widest);
        }
    }
}

// A text whose paragraphs all got the page's lines is drawn by them as the
// toolkit draws it, to the pixel, whole or in a band, bullets hidden as the
// canvas hides them (a list's markers are drawn apart): a justified
// paragraph, a list item and a paragraph with a box of its own too. Any
// other text is left to the toolkit.
TEST(PageTextLines, DrawsAsTheToolkitDraws)
{
    REQUIRE_DISPLAY();
    EnsureImageHandlers();
    auto paint = [](const wxSize& size, const std::function<void(wxDC&)>& draw) {
        wxBitmap bitmap(size.x, size.y, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            draw(dc);
        }
        return bitmap.ConvertToImage();
    };
    for (const WholeTextCase& c : WholeTextCases())
    {
        SCOPED_TRACE(c.name);
        wxRichTextBuffer buffer;
        CPageTextLines lines;
        ASSERT_EQ(LayOutWholeTextCase(c, buffer, lines, 120), c.wide);
        for (wxRichTextObject* child : buffer.GetChildren())
            child->GetAttributes().SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_NONE);
        const wxSize size(std::max(buffer.GetCachedSize().x, 200), buffer.GetCachedSize().y + 10);
        for (const wxRect& rect : {wxRect(wxPoint(0, 0), size), wxRect(0, 37, size.x, 40)})
        {
            SCOPED_TRACE(rect.y);
            bool drawn = false;
            const wxImage ours = paint(size, [&](wxDC& dc) {
                wxRichTextDrawingContext context(&buffer);
                drawn = lines.Draw(buffer, dc, context, rect);
            });
            EXPECT_EQ(drawn, c.drawn);
            const wxImage toolkit = paint(size, [&](wxDC& dc) {
                wxRichTextDrawingContext context(&buffer);
                if (c.drawn)
                    buffer.Draw(dc, context, buffer.GetOwnRange(), wxRichTextSelection(), rect, 0, 0);
            });
            ASSERT_TRUE(ours.IsOk() && toolkit.IsOk());
            int differ = 0;
            bool inked = false;
            for (int y = 0; y < size.y; ++y)
                for (int x = 0; x < size.x; ++x)
                {
                    const unsigned char* a = ours.GetData() + 3 * (y * size.x + x);
                    const unsigned char* b = toolkit.GetData() + 3 * (y * size.x + x);
                    differ += std::equal(a, a + 3, b) ? 0 : 1;
                    inked = inked || a[0] != 255;
                }
            EXPECT_EQ(differ, 0);
            EXPECT_EQ(inked, c.drawn) << "nothing drawn to compare";
        }
    }
}

// The page font of a style, kept per the style's font values: each value
// changed in turn gives the page font of the style's font as it now is.
TEST(PageTextLines, AStylesPageFontFollowsEachOfItsFontValues)
{
    REQUIRE_DISPLAY();
    wxRichTextAttr style;
    style.SetFontFaceName("Liberation Sans");
    style.SetFontSize(10);
    const struct
    {
        const char* step;
        std::function<void(wxRichTextAttr&)> change;
    } steps[] = {
        {"first", [](wxRichTextAttr&) {}},
        {"larger", [](wxRichTextAttr& s) { s.SetFontSize(14); }},
        {"other face", [](wxRichTextAttr& s) { s.SetFontFaceName("DejaVu Serif"); }},
        {"bold", [](wxRichTextAttr& s) { s.SetFontWeight(wxFONTWEIGHT_BOLD); }},
        {"italic", [](wxRichTextAttr& s) { s.SetFontStyle(wxFONTSTYLE_ITALIC); }},
        {"underlined", [](wxRichTextAttr& s) { s.SetFontUnderlined(true); }},
        {"struck through", [](wxRichTextAttr& s) { s.SetFontStrikethrough(true); }},
        {"pixels", [](wxRichTextAttr& s) { s.SetFontPixelSize(14); }},
        {"no face", [](wxRichTextAttr& s) {
             s.SetFontFaceName(wxString());
             s.SetFlags(s.GetFlags() & ~wxTEXT_ATTR_FONT_FACE);
         }},
        {"family", [](wxRichTextAttr& s) { s.SetFontFamily(wxFONTFAMILY_TELETYPE); }},
        {"another family", [](wxRichTextAttr& s) { s.SetFontFamily(wxFONTFAMILY_ROMAN); }},
        {"not underlined", [](wxRichTextAttr& s) { s.SetFontUnderlined(false); }},
        {"not struck through", [](wxRichTextAttr& s) { s.SetFontStrikethrough(false); }},
        {"points again", [](wxRichTextAttr& s) { s.SetFontPointSize(14); }},
    };
    wxString before;
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.step);
        s.change(style);
        const wxFont expected = CPageFonts::PageFont(style.GetFont());
        ASSERT_TRUE(expected.IsOk());
        const wxString described = expected.GetNativeFontInfoDesc();
        EXPECT_NE(described, before);
        before = described;
        for (int ask = 0; ask < 2; ++ask)
        {
            const wxFont page = CPageTextLines::PageFontOf(style);
            EXPECT_EQ(page.GetNativeFontInfoDesc(), described);
            EXPECT_EQ(page.GetUnderlined(), expected.GetUnderlined());
            EXPECT_EQ(page.GetStrikethrough(), expected.GetStrikethrough());
        }
    }
}
