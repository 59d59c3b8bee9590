// The cell on its own: keeping its box large enough for its text, the
// width its content has across spanned columns, its background image, the
// colour behind it, and the styles and events the table gathers from it.

#include "objects/text/WebTableTestSupport.h"
#include "objects/text/WebTextTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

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
    cell->m_buffer.SetBasicStyle(Plain());
    AddParagraph(cell->m_buffer, {{"one line of text", Plain()}});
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
    AddParagraph(table->GetCell(1, 0)->m_buffer, {{"title", styled}});
    table->Style = "TableStyle";
    wxArrayString styles;
    table->GetStyles(styles);
    EXPECT_NE(styles.Index("TableStyle"), wxNOT_FOUND);
    EXPECT_NE(styles.Index("Heading"), wxNOT_FOUND);

    EXPECT_FALSE(table->IncludeEventAction(5));
}
