// Table cells aligned to the top, the middle and the bottom, their lines
// flowing or placed one by one (the optimized mode, line spacing), with and
// without cell padding: published and opened in headless Chromium, each
// cell's text stands where the canvas draws it.

#include "objects/text/WebTextTestSupport.h"
#include "objects/images/ImageTestSupport.h"
#include "objects/text/PublishedPageBrowserTest.h"
#include "objects/text/WebTableTestSupport.h"

#include "editor/EditorTestSite.h"
#include "objects/text/WebTable.h"
#include "objects/text/WebTableCell.h"
#include "support/BrowserPageShot.h"
#include "support/HeadlessBrowser.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>

using namespace text_test;

class TableCellAlignmentBrowser : public PublishedPageBrowserTest
{
};

TEST_F(TableCellAlignmentBrowser, AlignedCellsShowTheirTextWhereTheCanvasDoesIt)
{
    struct Case
    {
        const char* what;
        int mode;    // the cells' text positioning: 0 default, 1 optimize
        int spacing; // tenths of a line; 10 is single
        int padding;
    };
    const Case cases[] = {
        {"default", 0, 10, 0},
        {"optimize", 1, 10, 0},
        {"line spacing", 0, 15, 0},
        {"default, padded", 0, 10, 5},
        {"optimize, padded", 1, 10, 5},
        {"line spacing, padded", 0, 15, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScratchFolder out{"orvelle-table-cell-alignment"};
        EditorTestSite site;
        auto* table =
            table_test::SetUpBorderedTable(site.Add(new CWebTable(wxRect(40, 60, 450, 150))), site.view, 3, 1, 1);
        table->MarkVisible();
        if (c.padding)
            table->AdjustCellPadding(site.view, c.padding);
        wxRichTextAttr paragraph;
        if (c.spacing != 10)
        {
            paragraph.SetLineSpacing(c.spacing);
            paragraph.SetFont(Plain().GetFont());
        }
        for (int col = 0; col < 3; ++col)
        {
            CWebTableCell* cell = table->m_cells[col][0].cell;
            cell->m_compatibility = c.mode;
            cell->VerticalAlign = col; // top, middle, bottom
            cell->Buffer().Clear();
            cell->Buffer().SetBasicStyle(Plain());
            AddParagraph(cell->Buffer(), {{"Two lines of text in a cell", Plain()}}, paragraph);
        }
        table->AdjustSize(site.view);

        const wxImage canvas = PaintOnWhite(600, 300, [&](wxDC& dc) { site.view->OnDraw(&dc); });
        HeadlessBrowser browser;
        wxImage shown;
        ASSERT_NO_FATAL_FAILURE(PublishAndShowInBrowser(site.doc, site.item, out, wxSize(600, 300), browser, shown));
        const bool kept = KeepPicturesToLookAt(canvas, shown, wxString("cells-") + c.what);

        const HeadlessBrowser::Box box = browser.BoxOf("#" + table->Name.ToStdString());
        ASSERT_TRUE(box.found);
        EXPECT_EQ(box.height, table->Rect.height) << "the published table grew";
        // Each cell by itself: text missing from one is a large share of it.
        for (int col = 0; col < 3; ++col)
        {
            SCOPED_TRACE("cell " + std::to_string(col));
            const wxRect cell = table->m_cells[col][0].cell->Rect;
            const double share = DifferingShare(canvas, shown, cell);
            if (kept)
                std::cout << "[ share ] " << c.what << ", cell " << col << ": " << share * 100 << " %\n";
            EXPECT_LE(share, BrowserAllowedShare)
                << std::lround(share * 1000) / 10.0 << " % of the cell's pixels differ from the browser's";
            // The first row of the text's ink, to the pixel: a text a pixel
            // lower is a picture alike to the share.
            const auto firstRow = [&](const wxImage& image) {
                for (int y = cell.y + 2; y < cell.GetBottom() - 1; ++y)
                    for (int x = cell.x + 2; x < cell.GetRight() - 1; ++x)
                        if (PixelAt(image, x, y).Red() < 100 && PixelAt(image, x, y).Green() < 100)
                            return y;
                return -1;
            };
            EXPECT_EQ(firstRow(canvas), firstRow(shown)) << "the text's first row";
        }
    }
}
