// A bordered table with spanning cells, without and with cell padding and
// with a list in a cell, published and opened in headless Chromium: the
// table's box is the designed rectangle, every visible cell stands where the
// canvas draws it, and the canvas paints the borders in the browser's pixel
// columns and rows.

#include "objects/text/TableCellText.h"
#include "objects/text/WebTableTestSupport.h"
#include "objects/text/WebTextTestSupport.h"
#include "objects/images/ImageTestSupport.h"

#include "editor/EditorTestSite.h"
#include "objects/text/WebTable.h"
#include "objects/text/WebTableCell.h"
#include "support/BrowserPageShot.h"
#include "support/HeadlessBrowser.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <filesystem>
#include <string>

TEST(WebTableBrowser, CellsStandWhereTheCanvasDrawsThem)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    struct Case
    {
        const char* what;
        int padding; // set as the inspector sets it; 0 leaves it
        bool list;   // a bulleted list in the first row's second cell
    };
    const Case cases[] = {
        {"bordered", 0, false},
        {"bordered and padded", 4, false},
        {"bordered and padded wide", 9, false},
        {"bordered, a list in a cell", 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScratchFolder out{"orvelle-table-page"};

        EditorTestSite site;
        auto* table =
            table_test::SetUpBorderedTable(site.Add(new CWebTable(wxRect(40, 60, 360, 180))), site.view, 3, 3, 2);
        // (0,0) spans two columns, (2,0) two rows.
        table->m_cells[0][0].cell->m_colSpan = 2;
        table->m_cells[2][0].cell->m_rowSpan = 2;
        table->MarkVisible();
        if (c.padding)
            table->AdjustCellPadding(site.view, c.padding);
        ASSERT_EQ(table->Name, "Table1");
        // The list's items as tight in the browser as on the canvas, so
        // that the rows stand where they are drawn.
        if (c.list)
            text_test::SetCellLines(table->m_cells[0][1].cell, {{"One", true}, {"Two", true}});

        // Drawing places every visible cell's box on the page.
        const wxImage canvas = PaintOnWhite(600, 400, [&](wxDC& dc) { site.view->OnDraw(&dc); });

        HeadlessBrowser browser;
        wxImage shown;
        ASSERT_NO_FATAL_FAILURE(PublishAndShowInBrowser(site.doc, site.item, out, wxSize(800, 600), browser, shown));

        const HeadlessBrowser::Box box = browser.BoxOf("#Table1");
        ASSERT_TRUE(box.found);
        EXPECT_EQ(box.left, table->Rect.x);
        EXPECT_EQ(box.top, table->Rect.y);
        EXPECT_EQ(box.width, table->Rect.width);
        EXPECT_EQ(box.height, table->Rect.height);

        // Across each row, below the cells' text, the table's and the cells'
        // borders stand in the same columns on the canvas as in the browser.
        for (int r = 0; r < table->m_rows; ++r)
        {
            const wxRect cellRect = table->m_cells[0][r].cell->Rect;
            const int y = cellRect.y + cellRect.height - 2;
            std::string drawn, published;
            for (int x = 0; x < 600; ++x)
            {
                if (canvas.GetRed(x, y) < 250)
                    drawn += std::to_string(x) + " ";
                if (shown.GetRed(x, y) < 250)
                    published += std::to_string(x) + " ";
            }
            EXPECT_EQ(drawn, published) << "border columns at y " << y;
        }
        // Down the last column, right of its text, the rows' borders too.
        {
            const wxRect cellRect = table->m_cells[table->m_columns - 1][table->m_rows - 1].cell->Rect;
            const int x = cellRect.x + cellRect.width - 2;
            std::string drawn, published;
            for (int y = 0; y < 400; ++y)
            {
                if (canvas.GetRed(x, y) < 250)
                    drawn += std::to_string(y) + " ";
                if (shown.GetRed(x, y) < 250)
                    published += std::to_string(y) + " ";
            }
            EXPECT_EQ(drawn, published) << "border rows at x " << x;
        }

        // The cells in document order are the visible ones row by row.
        int index = 0;
        for (int r = 0; r < table->m_rows; ++r)
            for (int col = 0; col < table->m_columns; ++col)
            {
                if (!table->m_cells[col][r].visible)
                    continue;
                SCOPED_TRACE(wxString::Format("cell %d,%d", col, r).ToStdString());
                const wxRect drawn = table->m_cells[col][r].cell->Rect;
                const std::string cell = "document.querySelectorAll('#Table1 td')[" + std::to_string(index++) + "]";
                // The box inside the cell's border, as the canvas draws it.
                const double left =
                    browser.Evaluate(cell + ".getBoundingClientRect().left + " + cell + ".clientLeft + scrollX").AsNumber();
                const double top =
                    browser.Evaluate(cell + ".getBoundingClientRect().top + " + cell + ".clientTop + scrollY").AsNumber();
                const double width = browser.Evaluate(cell + ".clientWidth").AsNumber();
                const double height = browser.Evaluate(cell + ".clientHeight").AsNumber();
                EXPECT_EQ(left, drawn.x);
                EXPECT_EQ(top, drawn.y);
                EXPECT_EQ(width, drawn.width);
                EXPECT_EQ(height, drawn.height);
            }
        EXPECT_EQ(index, 7);
        EXPECT_EQ(browser.Evaluate("document.querySelectorAll('#Table1 td').length").AsNumber(), 7);
    }
}
