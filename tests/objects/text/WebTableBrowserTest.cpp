// A bordered table with spanning cells and a list in a cell, published and
// opened in headless Chromium: the table's box is the designed rectangle and
// every visible cell stands where the canvas draws it.

#include "objects/text/WebTextTestSupport.h"
#include "objects/images/ImageTestSupport.h"

#include "editor/EditorTestSite.h"
#include "objects/text/WebTable.h"
#include "objects/text/WebTableCell.h"
#include "support/HeadlessBrowser.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <cmath>
#include <string>

TEST(WebTableBrowser, CellsStandWhereTheCanvasDrawsThem)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-table-page"};

    EditorTestSite site;
    auto* table = site.Add(new CWebTable(wxRect(40, 60, 360, 180)));
    table->View = site.view;
    table->m_columns = 3;
    table->m_rows = 3;
    table->AllocateTable();
    table->ResizeTable();
    table->InitializePageItem();
    table->BorderWidth = 2;
    table->BorderColor = wxColour(0, 0, 0);
    // (0,0) spans two columns, (2,0) two rows.
    table->m_cells[0][0].cell->m_colSpan = 2;
    table->m_cells[2][0].cell->m_rowSpan = 2;
    table->MarkVisible();
    ASSERT_EQ(table->Name, "Table1");
    // A bulleted list in a cell: its items as tight in the browser as on
    // the canvas, so that the rows stand where they are drawn.
    {
        CWebTableCell* cell = table->m_cells[0][1].cell;
        cell->m_buffer.Clear();
        cell->m_buffer.SetBasicStyle(text_test::Plain());
        wxRichTextAttr item;
        item.SetLeftIndent(60, 60);
        item.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_STANDARD);
        item.SetBulletName("standard/circle");
        text_test::AddParagraph(cell->m_buffer, {{"One", text_test::Plain()}}, item);
        text_test::AddParagraph(cell->m_buffer, {{"Two", text_test::Plain()}}, item);
    }

    // Drawing places every visible cell's box on the page.
    wxBitmap bitmap(600, 400);
    {
        wxMemoryDC dc(bitmap);
        table->Draw(&dc);
    }

    wxString folder = out.W() + "/";
    ASSERT_TRUE(site.doc.GeneratePage(nullptr, site.item, false, 0, folder, false, nullptr));

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("file://" + (out.Path() / "index.html").string())) << browser.Error();
    EXPECT_EQ(browser.Problems(), "");

    const HeadlessBrowser::Box box = browser.BoxOf("#Table1");
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.left, table->Rect.x);
    EXPECT_EQ(box.top, table->Rect.y);
    EXPECT_EQ(box.width, table->Rect.width);
    EXPECT_EQ(box.height, table->Rect.height);

    // The cells in document order are the visible ones row by row.
    int index = 0;
    for (int r = 0; r < table->m_rows; ++r)
        for (int c = 0; c < table->m_columns; ++c)
        {
            if (!table->m_cells[c][r].visible)
                continue;
            SCOPED_TRACE(wxString::Format("cell %d,%d", c, r).ToStdString());
            const wxRect drawn = table->m_cells[c][r].cell->Rect;
            const std::string cell = "document.querySelectorAll('#Table1 td')[" + std::to_string(index++) + "]";
            // The box inside the cell's border, as the canvas draws it.
            const double left = browser.Evaluate(cell + ".getBoundingClientRect().left + " + cell + ".clientLeft + scrollX").AsNumber();
            const double top = browser.Evaluate(cell + ".getBoundingClientRect().top + " + cell + ".clientTop + scrollY").AsNumber();
            const double width = browser.Evaluate(cell + ".clientWidth").AsNumber();
            const double height = browser.Evaluate(cell + ".clientHeight").AsNumber();
            EXPECT_LE(std::fabs(left - drawn.x), 2.0) << left << " drawn " << drawn.x;
            EXPECT_LE(std::fabs(top - drawn.y), 2.0) << top << " drawn " << drawn.y;
            EXPECT_LE(std::fabs(width - drawn.width), 2.0) << width << " drawn " << drawn.width;
            EXPECT_LE(std::fabs(height - drawn.height), 2.0) << height << " drawn " << drawn.height;
        }
    EXPECT_EQ(index, 7);
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('#Table1 td').length").AsNumber(), 7);
}
