// Cells whose lines are placed one by one (the "Optimize text positioning"
// mode): the cell's text stands in a positioned block of its own, and the
// table's rule places each line across its cell; cells of the default mode
// write neither.

#include "objects/text/WebTablePageSupport.h"

#include <wx/dcmemory.h>

using namespace table_page_test;

TEST(WebTablePositionedCells, LinesPlacedOneByOneStayInTheirCell)
{
    REQUIRE_DISPLAY();
    const wxString rule = "#Table1\r\n{\r\n"
                          "   border: 2px #C0C0C0 solid;\r\n"
                          "   background-color: transparent;\r\n"
                          "   table-layout: fixed;\r\n"
                          "}\r\n"
                          "#Table1 td\r\n{\r\n   overflow: hidden;\r\n}\r\n";
    const wxString lines = "#Table1 .optimize\r\n{\r\n"
                           "   position: absolute;\r\n"
                           "   left: 0px;\r\n"
                           "   width: 100%;\r\n"
                           "   white-space: nowrap;\r\n"
                           "}\r\n";
    for (int mode : {0, 1})
    {
        SCOPED_TRACE("mode " + std::to_string(mode));
        TablePage t(wxRect(10, 20, 200, 100), {100, 100}, {100});
        t.Type(0, 0, "Hello");
        t.Type(1, 0, "World");
        t.Cell(1, 0)->m_compatibility = mode;
        EXPECT_EQ(t.table->GetCSS(), mode == 1 ? rule + lines : rule);
        // Lines placed one by one are those the canvas laid out.
        wxBitmap bitmap(240, 140);
        {
            wxMemoryDC dc(bitmap);
            t.table->Draw(&dc);
        }

        const wxString text = t.Cell(1, 0)->CWebText::GetHTMLCode(true);
        ASSERT_NE(text.Find("World"), wxNOT_FOUND);
        const wxString cell = t.Cell(1, 0)->GetHTMLCode(false);
        // Their block as tall as the cell's one line, so that the cell
        // aligns it.
        EXPECT_EQ(cell.ToStdString(),
                  (mode == 1 ? "<div style=\"position:relative;height:18px;\">\r\n" + text + "</div>\r\n" : text)
                      .ToStdString());
        // The other cell keeps its text as it was.
        EXPECT_EQ(t.Cell(0, 0)->GetHTMLCode(false), t.Cell(0, 0)->CWebText::GetHTMLCode(true));
    }
}
