// A table drawn on a picture of part of the page, as a paint draws its
// damaged area: the picture shows what a drawing of the whole shows there,
// and the cells left out show their later changes at the next drawing that
// reaches them, as they would had they been drawn all along.

#include "objects/text/WebTableTestSupport.h"
#include "objects/text/WebTextTestSupport.h"
#include "editor/EditorTestSite.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace table_test;

namespace
{
constexpr int PartPictureWidth = 320;
constexpr int PartPictureHeight = 200;

// A table of 3 by 3 with a border, spacing between its cells, text in each
// of them (one aligned to the middle, one on a background of its own) and
// one cell selected.
CWebTable* PartTable(EditorTestSite& site)
{
    CWebTable* table = site.Add(NewTable(3, 3, wxRect(10, 10, 270, 150)));
    table->InitializePageItem();
    table->View = site.view;
    table->m_cellSpacing = 3;
    table->BorderColor = *wxRED;
    table->ResizeTable();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
        {
            CWebTableCell* cell = table->GetCell(c, r);
            cell->m_borderColor = *wxBLUE;
            cell->Buffer().Clear();
            cell->Buffer().SetBasicStyle(text_test::Plain());
            text_test::AddParagraph(cell->Buffer(),
                                    {{wxString::Format("cell %d of row %d", c + 1, r + 1), text_test::Plain()}});
        }
    table->GetCell(0, 2)->VerticalAlign = 1;
    table->GetCell(2, 0)->BackgroundMode = 0;
    table->GetCell(2, 0)->BackgroundColor = wxColour(250, 240, 200);
    site.view->m_selection.Append(table);
    table->SelectCell(1, 1, false);
    return table;
}

// The table drawn on white: all of it, or the part given on a picture of
// that part's size, as a paint draws its damaged part.
wxImage Draw(CWebTable& table, const wxRect& part = wxRect())
{
    const wxRect picture = part.IsEmpty() ? wxRect(0, 0, PartPictureWidth, PartPictureHeight) : part;
    return PaintOnWhite(picture.width, picture.height, [&](wxDC& dc) {
        dc.SetDeviceOrigin(-picture.x, -picture.y);
        table.Draw(&dc);
    });
}
} // namespace

TEST(WebTablePartDrawing, InsideThePartAsTheWholeDrawing)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    CWebTable* table = PartTable(site);
    const wxImage whole = Draw(*table);
    const wxRect middle = table->GetCell(1, 1)->Rect;
    const wxRect first = table->GetCell(0, 0)->Rect;
    const wxRect last = table->GetCell(2, 2)->Rect;
    // The part of each case, from where the cells lie.
    const std::vector<std::pair<std::string, wxRect>> parts{
        {"inside one cell", wxRect(middle.x + 4, middle.y + 4, 10, 6)},
        {"across the spacing between two cells", wxRect(middle.GetRight() - 3, middle.y + 5, 12, 4)},
        {"the outline right of a cell", wxRect(middle.GetRight() + 1, middle.y, 1, middle.height)},
        {"the outline below a cell", wxRect(middle.x, middle.GetBottom() + 1, middle.width, 1)},
        {"the table's corner and border", wxRect(8, 8, first.x - 6, first.y - 6)},
        {"a strip across the whole table", wxRect(0, last.y + 3, PartPictureWidth, 5)},
        {"beside the table", wxRect(table->Rect.GetRight() + 5, 20, 20, 20)},
        {"the whole table", wxRect(0, 0, PartPictureWidth, PartPictureHeight)},
    };
    for (const auto& [name, part] : parts)
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(SamePicture(Draw(*table, part), whole.GetSubImage(part)));
    }
    // The cells still lie where the whole drawing puts them.
    EXPECT_EQ(table->GetCell(2, 2)->Rect, last);
}

// Two tables alike go through the same changes; one is drawn on a picture
// of a corner that leaves most cells out in between, the other whole. Each drawing of
// the whole that follows is the same, to the byte.
TEST(WebTablePartDrawing, CellsLeftOutShowTheirChangesAtTheNextWholeDrawing)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    CWebTable* parts = PartTable(site);
    CWebTable* wholes = PartTable(site);
    const wxRect corner = [&] {
        Draw(*parts);
        Draw(*wholes);
        const wxRect first = parts->GetCell(0, 0)->Rect;
        return wxRect(first.x, first.y, 8, 8);
    }();
    wxRichTextAttr large = text_test::Plain();
    large.SetFontSize(14);
    large.SetTextColour(*wxRED);
    struct Change
    {
        const char* name;
        std::function<void(CWebTable&)> apply;
    };
    const std::vector<Change> changes{
        {"a longer text",
         [](CWebTable& table) {
             CWebTableCell* cell = table.GetCell(2, 2);
             cell->Buffer().Clear();
             text_test::AddParagraph(cell->Buffer(), {{"a longer text than before, on lines", text_test::Plain()}});
         }},
        {"a larger red font",
         [&](CWebTable& table) {
             CWebTableCell* cell = table.GetCell(1, 2);
             cell->Buffer().Clear();
             text_test::AddParagraph(cell->Buffer(), {{"large", large}});
         }},
        {"a text set anew in the cell aligned to the middle",
         [&](CWebTable& table) {
             table.GetCell(0, 2)->Initialize("set anew, and long enough to wrap", site.view);
             table.GetCell(0, 2)->Buffer().SetBasicStyle(text_test::Plain());
         }},
        {"the table larger", [&](CWebTable& table) {
             wxRect rect = table.Rect;
             rect.width += 23;
             rect.height += 11;
             table.MoveTo(rect, site.view);
         }},
        {"a cell's size", [](CWebTable& table) { table.SetColumnWidth(1, 40); }},
        {"the background of a cell",
         [](CWebTable& table) { table.GetCell(2, 0)->BackgroundColor = wxColour(200, 240, 250); }},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.name);
        Draw(*parts, corner);
        Draw(*wholes);
        change.apply(*parts);
        change.apply(*wholes);
        EXPECT_TRUE(SamePicture(Draw(*parts), Draw(*wholes)));
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                EXPECT_EQ(parts->GetCell(c, r)->Rect, wholes->GetCell(c, r)->Rect) << c << "," << r;
    }
}
