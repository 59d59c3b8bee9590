// A table whose cells hold words longer than their columns are wide (words
// and an address), in both positioning modes of
// the cells' text: published and opened in headless Chromium, the table
// keeps the canvas's size, and it looks as the canvas draws it.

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

#include <cmath>
#include <cstdlib>
#include <string>

// Builds a two by two table once for each positioning mode, paints it on the canvas, then
// publishes it and compares the browser's box and pixels with the canvas's. The order matters:
// text and column width are set before AdjustSize, and the picture is painted only after it, so
// both sides show the final layout.
class TableLongWordBrowser : public PublishedPageBrowserTest
{
};

TEST_F(TableLongWordBrowser, WordsLongerThanTheirColumnLookAsTheBrowserShowsThem)
{
    for (int mode : {0, 1})
    {
        SCOPED_TRACE("positioning mode " + std::to_string(mode));
        // Made anew in each round, so one mode's published page is not mixed with the other's.
        ScratchFolder out{"orvelle-table-long-word"};
        EditorTestSite site;
        auto* table = site.Add(new CWebTable(wxRect(40, 60, 300, 120)));
        table->View = site.view;
        ASSERT_TRUE(table->Initialize());
        table->InitializePageItem();
        table->BorderColor = wxColour(0, 0, 0);
        ASSERT_EQ(table->m_columns, 2);
        ASSERT_EQ(table->m_rows, 2);
        table->AdjustCellPadding(site.view, 4);
        // Cells are indexed by column first, then row: m_cells[1][0] is the second column's top
        // cell.
        for (auto& column : table->m_cells)
            for (CTableEntry& entry : column)
                entry.cell->m_compatibility = mode;
        text_test::SetCellLines(table->m_cells[0][0].cell, {{"Donaudampfschifffahrtsgesellschaft", false}});
        text_test::SetCellLines(table->m_cells[1][0].cell, {{"Short words", false}});
        text_test::SetCellLines(table->m_cells[0][1].cell,
                                {{"Mail: someone.with.a.long.name@example.org", false}});
        text_test::SetCellLines(table->m_cells[1][1].cell, {{"Pneumonoultramicroscopicsilicovolcanoconiosis", false}});
        // With 4 of padding on each side, at most 112 pixels are left for the long word and the
        // address in this column.
        table->SetColumnWidth(0, 120);
        table->AdjustSize(site.view);

        const wxImage canvas = PaintOnWhite(600, 400, [&](wxDC& dc) { site.view->OnDraw(&dc); });
        HeadlessBrowser browser;
        wxImage shown;
        // A fatal failure inside the helper only leaves the helper; this wrapper ends the test
        // too, before an empty picture is compared.
        ASSERT_NO_FATAL_FAILURE(PublishAndShowInBrowser(site.doc, site.item, out, wxSize(600, 400), browser, shown));

        KeepPicturesToLookAt(canvas, shown, wxString::Format("table%d", mode));
        const HeadlessBrowser::Box box = browser.BoxOf("#" + table->Name.ToStdString());
        ASSERT_TRUE(box.found);
        EXPECT_EQ(box.width, table->Rect.width);
        EXPECT_EQ(box.height, table->Rect.height) << "the published table grew";

        wxRect area = table->Rect;
        // Takes in 40 pixels below the table, so text or a border that runs out of its bottom on
        // one side counts as a difference.
        area.height += 40;
        const double share = DifferingShare(canvas, shown, area);
        EXPECT_LE(share, BrowserAllowedShare)
            << std::lround(share * 1000) / 10.0 << " % of the table's pixels differ from the browser's";
    }
}
