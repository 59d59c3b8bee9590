// The cell on its own: keeping its box large enough for its text, the
// width its content has across spanned columns, its background image, the
// colour behind it, and the styles and events the table gathers from it.

#include "objects/text/WebTableTestSupport.h"
#include "objects/text/WebTextTestSupport.h"
#include "platform/TextMeasurer.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <vector>

using namespace table_test;
using namespace text_test;

// A cell that is not edited in place keeps its box large enough for its
// text: too small a rectangle keeps the old position and takes the
// minimum size; a large one is taken as it is, without marking anything.
TEST(WebTableCell, MoveKeepsRoomForTheText)
{
    REQUIRE_DISPLAY();
    TextOnPage site;
    std::unique_ptr<CWebTable> table(NewTable(2, 1));
    CWebTableCell* cell = table->GetCell(0, 0);
    cell->Buffer().SetBasicStyle(Plain());
    AddParagraph(cell->Buffer(), {{"one line of text", Plain()}});
    cell->Rect = wxRect(50, 60, 120, 40);
    site.doc.Modify(false);

    cell->MoveTo(wxRect(10, 20, 1, 1), nullptr);
    EXPECT_EQ(cell->Rect.x, 50);
    EXPECT_EQ(cell->Rect.y, 60);
    EXPECT_EQ(cell->Rect.width, std::max(2, 2 * cell->m_padding) + 2);
    EXPECT_GT(cell->Rect.height, 10);

    cell->MoveTo(wxRect(10, 20, 300, 200), nullptr);
    EXPECT_EQ(cell->Rect, wxRect(10, 20, 300, 200));
    EXPECT_FALSE(site.doc.IsModified());

    // A cell without HTML moves like any object: not without a view.
    cell->m_html.clear();
    cell->MoveTo(wxRect(1, 2, 3, 4), nullptr);
    EXPECT_EQ(cell->Rect, wxRect(10, 20, 300, 200));
}

TEST(WebTableCell, WidthAcrossSpannedColumns)
{
    REQUIRE_DISPLAY();
    std::unique_ptr<CWebTable> table(NewTable(4, 2));
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 2; ++r)
            table->GetCell(c, r)->m_width = 10.5 * (c + 1);
    CWebTableCell* cell = table->GetCell(1, 1);
    cell->Rect.width = 30;
    EXPECT_EQ(cell->GetWidth(), 30);
    cell->m_colSpan = 2;
    EXPECT_EQ(cell->GetWidth(), static_cast<int>(30 + 31.5));
    cell->m_colSpan = 3;
    EXPECT_EQ(cell->GetWidth(), static_cast<int>(30 + 31.5 + 42));
    // A span past the grid stops at its edge.
    cell->m_colSpan = 1000;
    EXPECT_EQ(cell->GetWidth(), static_cast<int>(30 + 31.5 + 42));
    cell->m_colSpan = INT_MAX;
    EXPECT_EQ(cell->GetWidth(), static_cast<int>(30 + 31.5 + 42));

    CWebTableCell loose;
    loose.Rect.width = 17;
    loose.m_colSpan = 3;
    EXPECT_EQ(loose.GetWidth(), 17);
}

TEST(WebTableCell, BackgroundImageAndColourBehind)
{
    REQUIRE_DISPLAY();
    std::unique_ptr<CWebTable> table(NewTable(1, 1));
    CWebTableCell* cell = table->GetCell(0, 0);
    wxString name = "/pictures/Back.png";
    cell->SetBackgroundImage(name);
    EXPECT_EQ(cell->BackgroundImage, "/pictures/Back.png");
    EXPECT_TRUE(cell->AssetsModified);
    cell->AssetsModified = false;
    wxString sameIgnoringCase = "/PICTURES/back.png";
    cell->SetBackgroundImage(sameIgnoringCase);
    EXPECT_EQ(cell->BackgroundImage, "/pictures/Back.png");
    EXPECT_FALSE(cell->AssetsModified);

    table->BackgroundMode = 0;
    table->BackgroundColor = wxColour(12, 34, 56);
    EXPECT_EQ(cell->GetDocumentBackgroundColor(), wxColour(12, 34, 56));
    EXPECT_FALSE(cell->OnKeyDown('A', 1, 0));
}

// The table gathers the styles of its cells' text and asks its cells, not
// itself, about event actions.
TEST(WebTableCell, StylesAndEventsOfTheCells)
{
    REQUIRE_DISPLAY();
    std::unique_ptr<CWebTable> table(NewTable(2, 2));
    wxRichTextAttr styled = Plain();
    styled.SetCharacterStyleName("Heading");
    AddParagraph(table->GetCell(1, 0)->Buffer(), {{"title", styled}});
    table->Style = "TableStyle";
    wxArrayString styles;
    table->GetStyles(styles);
    EXPECT_NE(styles.Index("TableStyle"), wxNOT_FOUND);
    EXPECT_NE(styles.Index("Heading"), wxNOT_FOUND);

    EXPECT_FALSE(table->IncludeEventAction(5));
}

// A cell keeps what it learnt of its text's size (from which width on no
// line wraps) and measures no more at such widths; after any change of
// the text, its style or the padding every measure is still the one a
// fresh measurement gives, at widths where it wraps and where it does not.
TEST(WebTableCell, KeptMeasuresMatchFreshMeasures)
{
    REQUIRE_DISPLAY();
    TextOnPage site;
    std::unique_ptr<CWebTable> table(NewTable(1, 1));
    CWebTableCell* cell = table->GetCell(0, 0);
    cell->Buffer().Clear();
    cell->Buffer().SetBasicStyle(Plain());
    AddParagraph(cell->Buffer(), {{"a few words", Plain()}});
    CTextMeasurer measurer;
    ASSERT_TRUE(measurer.IsOk());
    wxDC* dc = measurer.GetDC();
    wxRichTextAttr large = Plain();
    large.SetFontSize(30);
    struct Step
    {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Step> steps{
        {"first measures", [] {}},
        {"longer text",
         [&] {
             cell->Buffer().Clear();
             AddParagraph(cell->Buffer(), {{"a few words and then many more words, far too many for one line", Plain()}});
         }},
        {"a larger font", [&] {
             cell->Buffer().Clear();
             AddParagraph(cell->Buffer(), {{"a few words", large}});
         }},
        {"a second paragraph", [&] { AddParagraph(cell->Buffer(), {{"and a second one", Plain()}}); }},
        {"the padding", [&] { cell->m_padding = 9; }},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.change();
        for (int width : {900, 400, 300, 600, 40, 900, 300})
        {
            const wxSize kept = cell->MeasureAt(dc, width);
            EXPECT_EQ(cell->m_textHeight, kept.y) << width;
            cell->ForgetKeptDrawing();
            EXPECT_EQ(kept, cell->CalculateMinSize(dc, width)) << width;
            wxSize known;
            if (cell->MeasureKnown(width, known))
                EXPECT_EQ(known, kept) << width;
        }
    }
    // Moved to a box too low for its text, the cell takes the text's height.
    cell->MeasureAt(dc, 500);
    cell->MoveTo(wxRect(0, 0, 500, 3), nullptr);
    cell->ForgetKeptDrawing();
    EXPECT_EQ(cell->Rect.height, cell->CalculateMinSize(dc, 500).y);
}

// What the cell learnt of one text never serves another: a text that
// wraps, then a short one of the same line height, then the first again
// (as an undo brings it back), each measured at the widths given, measure
// as a fresh measurement does.
TEST(WebTableCell, KeptMeasuresFollowATextChangedAndBack)
{
    REQUIRE_DISPLAY();
    std::unique_ptr<CWebTable> table(NewTable(1, 1));
    CWebTableCell* cell = table->GetCell(0, 0);
    CTextMeasurer measurer;
    ASSERT_TRUE(measurer.IsOk());
    wxDC* dc = measurer.GetDC();
    const auto setText = [&](const wxString& text) {
        cell->Buffer().Clear();
        cell->Buffer().SetBasicStyle(Plain());
        AddParagraph(cell->Buffer(), {{text, Plain()}});
    };
    const wxString wrapping = "words enough to wrap in a narrow box of a table";
    struct Step
    {
        wxString text;
        std::vector<int> widths;
    };
    const std::vector<Step> steps = {
        {wrapping, {120, 200}}, {"ab", {40}}, {wrapping, {120, 200, 3000}}, {"ab", {200}}, {wrapping, {60}}};
    for (const Step& step : steps)
    {
        setText(step.text);
        for (int width : step.widths)
        {
            SCOPED_TRACE(::testing::Message() << step.text << " at " << width);
            const wxSize kept = cell->MeasureAt(dc, width);
            cell->ForgetKeptDrawing();
            EXPECT_EQ(kept, cell->CalculateMinSize(dc, width));
        }
    }
}
