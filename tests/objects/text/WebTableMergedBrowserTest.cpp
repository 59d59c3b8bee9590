// A table as the user makes it: drawn with the table tool (2 by 2), a column
// and a row inserted, two cells of the first row merged and two cells of the
// last column merged down, padding 8 set as the inspector sets it and a
// bulleted list between two lines in a cell. Published and opened in headless Chromium with
// the cells' text in either positioning mode, the canvas draws the table as
// the browser shows it: borders in the same pixel columns and rows, and no
// more differing pixels than glyph shapes leave.

#include "objects/text/TableCellText.h"
#include "objects/text/WebTextTestSupport.h"
#include "objects/images/ImageTestSupport.h"
#include "objects/text/PublishedPageBrowserTest.h"

#include "editor/EditorTestSite.h"
#include "objects/text/WebTable.h"
#include "objects/text/WebTableCell.h"
#include "support/BrowserPageShot.h"
#include "support/HeadlessBrowser.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <tuple>

namespace
{
// The pixel columns (across) or rows (down) of a line through the picture
// that are not white, as a readable list.
std::string InkedAlong(const wxImage& image, bool across, int at, int from, int to)
{
    std::string inked;
    for (int k = from; k < to; ++k)
    {
        const int x = across ? k : at;
        const int y = across ? at : k;
        if (image.GetRed(x, y) < 250)
            inked += std::to_string(k) + " ";
    }
    return inked;
}
} // namespace

class WebTableMergedBrowser : public PublishedPageBrowserTest
{
};

TEST_F(WebTableMergedBrowser, ToolMadeTableWithMergedCellsDrawsAsTheBrowserShowsIt)
{
    for (int mode : {0, 1})
    {
        SCOPED_TRACE("positioning mode " + std::to_string(mode));
        ScratchFolder out{"orvelle-merged-table"};
        EditorTestSite site;
        auto* table = site.Add(new CWebTable(wxRect(40, 60, 360, 182)));
        table->View = site.view;
        ASSERT_TRUE(table->Initialize());
        table->InitializePageItem();
        table->BorderColor = wxColour(0, 0, 0);
        ASSERT_TRUE(table->InsertColumns(1, true));
        ASSERT_TRUE(table->InsertRows(1, true));
        ASSERT_EQ(table->m_columns, 3);
        ASSERT_EQ(table->m_rows, 3);
        table->DeselectAll();
        table->SelectCell(0, 0, false);
        table->SelectCell(1, 0, true);
        table->Merge();
        table->DeselectAll();
        table->SelectCell(2, 0, false);
        table->SelectCell(2, 1, true);
        table->Merge();
        table->DeselectAll();
        ASSERT_EQ(table->m_cells[0][0].cell->m_colSpan, 2);
        ASSERT_EQ(table->m_cells[2][0].cell->m_rowSpan, 2);
        table->MarkVisible();
        table->AdjustCellPadding(site.view, 8);
        for (auto& column : table->m_cells)
            for (CTableEntry& entry : column)
                entry.cell->m_compatibility = mode;
        for (auto [col, row, text] : {std::tuple<int, int, const char*>{0, 0, "Across two columns"},
                                      {2, 0, "Down two rows"}, {1, 2, "Last row"}})
            text_test::SetCellLines(table->m_cells[col][row].cell, {{text, false}});
        text_test::SetCellLines(table->m_cells[0][1].cell,
                                {{"Before", false}, {"One", true}, {"Two", true}, {"After", false}});
        table->AdjustSize(site.view);

        const wxImage canvas = PaintOnWhite(900, 600, [&](wxDC& dc) { site.view->OnDraw(&dc); });
        HeadlessBrowser browser;
        wxImage shown;
        ASSERT_NO_FATAL_FAILURE(PublishAndShowInBrowser(site.doc, site.item, out, wxSize(1000, 700), browser, shown));

        const HeadlessBrowser::Box box = browser.BoxOf("#" + table->Name.ToStdString());
        ASSERT_TRUE(box.found);
        EXPECT_EQ(box.width, table->Rect.width);
        EXPECT_EQ(box.height, table->Rect.height);

        // Below the text of each row, and right of the text of each column,
        // the borders stand where the browser has them.
        for (int r = 0; r < table->m_rows; ++r)
        {
            const wxRect cell = table->m_cells[0][r].cell->Rect;
            const int y = cell.GetBottom() - 1;
            EXPECT_EQ(InkedAlong(canvas, true, y, 0, 900), InkedAlong(shown, true, y, 0, 900)) << "across at y " << y;
        }
        for (int c = 0; c < table->m_columns; ++c)
        {
            const wxRect cell = table->m_cells[c][table->m_rows - 1].cell->Rect;
            const int x = cell.GetRight() - 1;
            EXPECT_EQ(InkedAlong(canvas, false, x, 0, 600), InkedAlong(shown, false, x, 0, 600)) << "down at x " << x;
        }
        // Every visible cell's box inside its border as the canvas has it.
        int index = 0;
        for (int r = 0; r < table->m_rows; ++r)
            for (int col = 0; col < table->m_columns; ++col)
            {
                if (!table->m_cells[col][r].visible)
                    continue;
                SCOPED_TRACE("cell " + std::to_string(col) + "," + std::to_string(r));
                const wxRect drawn = table->m_cells[col][r].cell->Rect;
                const std::string cell = "document.querySelectorAll('#" + table->Name.ToStdString() + " td')["
                                         + std::to_string(index++) + "]";
                EXPECT_EQ(browser.Evaluate(cell + ".getBoundingClientRect().left + " + cell + ".clientLeft").AsNumber(),
                          drawn.x);
                EXPECT_EQ(browser.Evaluate(cell + ".getBoundingClientRect().top + " + cell + ".clientTop").AsNumber(),
                          drawn.y);
                EXPECT_EQ(browser.Evaluate(cell + ".clientWidth").AsNumber(), drawn.width);
                EXPECT_EQ(browser.Evaluate(cell + ".clientHeight").AsNumber(), drawn.height);
            }
        EXPECT_EQ(index, 7);

        const double share = DifferingShare(canvas, shown, table->Rect);
        EXPECT_LE(share, BrowserAllowedShare)
            << std::lround(share * 1000) / 10.0 << " % of the table's pixels differ from the browser's";
    }
}
