// Where a table's columns, rows and cells lie and how their sizes change:
// the even layout, the minimum size, whole-table resizes with and without
// Alt, border drags, set widths and heights, padding, the handle hit test,
// and the drawing.

#include "objects/text/WebTableTestSupport.h"
#include "objects/text/WebTextTestSupport.h"
#include "editor/EditorTestSite.h"
#include "editor/ToolTestSupport.h"
#include "support/PixelProbe.h"

#include "editor/SelectTool.h"
#include "foundation/Geometry.h"

#include <gtest/gtest.h>
#include <wx/settings.h>

#include <memory>

using namespace table_test;

namespace
{
// A table on the site's page, drawn by the site's view.
CWebTable* TableOnSite(EditorTestSite& site, int columns, int rows, const wxRect& rect)
{
    CWebTable* table = site.Add(NewTable(columns, rows, rect));
    table->InitializePageItem();
    table->View = site.view;
    return table;
}

std::vector<double> Widths(const CWebTable& table)
{
    std::vector<double> widths;
    for (int c = 0; c < static_cast<int>(table.m_cells.size()); ++c)
        widths.push_back(table.GetColumnWidth(c));
    return widths;
}

std::vector<double> Heights(const CWebTable& table)
{
    std::vector<double> heights;
    for (int r = 0; r < static_cast<int>(table.m_cells[0].size()); ++r)
        heights.push_back(table.GetRowHeight(r));
    return heights;
}

// Every cell of a column as wide as its row-0 cell, of a row as high as its
// column-0 cell.
void ExpectEvenGrid(const CWebTable& table)
{
    for (int c = 0; c < static_cast<int>(table.m_cells.size()); ++c)
        for (int r = 0; r < static_cast<int>(table.m_cells[c].size()); ++r)
        {
            EXPECT_EQ(table.GetCell(c, r)->m_width, table.GetColumnWidth(c)) << c << "," << r;
            EXPECT_EQ(table.GetCell(c, r)->m_height, table.GetRowHeight(r)) << c << "," << r;
        }
}
} // namespace

// A new 2 by 2 table drawn 200 by 100 with border 2, spacing 1 and padding
// 0: inner 196 by 96, columns 96 and 97, rows 46 and 47, and the cells at
// their places.
TEST(WebTableGeometry, NewTableSpreadsTheRectangleEvenly)
{
    REQUIRE_DISPLAY();
    CWebTable table(wxRect(10, 20, 200, 100));
    ASSERT_TRUE(table.Initialize());
    EXPECT_EQ(table.GetInnerRect(), wxRect(12, 22, 196, 96));
    EXPECT_EQ(Widths(table), (std::vector<double>{96, 97}));
    EXPECT_EQ(Heights(table), (std::vector<double>{46, 47}));
    ExpectEvenGrid(table);
    EXPECT_EQ(table.GetCell(0, 0)->Rect, wxRect(13, 23, 96, 46));
    EXPECT_EQ(table.GetCell(1, 0)->Rect, wxRect(13 + 96 + 1 + 2, 23, 97, 46));
    EXPECT_EQ(table.GetCell(0, 1)->Rect, wxRect(13, 23 + 46 + 1 + 2, 96, 47));

    // Without a border the cells have no border allowance.
    CWebTable flat(wxRect(0, 0, 100, 50));
    flat.BorderWidth = 0;
    flat.m_cellSpacing = 4;
    flat.m_columns = 3;
    flat.m_rows = 1;
    flat.AllocateTable();
    flat.ResizeTable();
    EXPECT_EQ(Widths(flat), (std::vector<double>{28, 28, 28}));
    EXPECT_EQ(Heights(flat), (std::vector<double>{42}));
    EXPECT_EQ(flat.GetCell(2, 0)->Rect, wxRect(4 + 2 * 32, 4, 28, 42));

    // A rectangle too small for its columns and rows, even of no size or
    // turned inside out, still gives every column and row 3 pixels.
    for (const wxRect& small : {wxRect(5, 5, 8, 6), wxRect(5, 5, 0, 0), wxRect(50, 50, -30, -20)})
    {
        SCOPED_TRACE(testing::Message() << small.width << "x" << small.height);
        CWebTable tiny(small);
        tiny.m_columns = 4;
        tiny.m_rows = 3;
        tiny.AllocateTable();
        tiny.ResizeTable();
        for (double w : Widths(tiny))
            EXPECT_GE(w, 3);
        for (double h : Heights(tiny))
            EXPECT_GE(h, 3);
    }
}

TEST(WebTableGeometry, MinimumSize)
{
    REQUIRE_DISPLAY();
    std::unique_ptr<CWebTable> table(NewTable(2, 2));
    for (int r = 0; r < 2; ++r)
    {
        table->GetCell(0, r)->m_width = 50;
        table->GetCell(1, r)->m_width = 50;
        table->GetCell(0, r)->m_height = 20 + 10 * r;
        table->GetCell(1, r)->m_height = 20 + 10 * r;
    }
    wxSize size;
    table->GetMinSize(size);
    EXPECT_EQ(size, wxSize(2 * 2 + 1 + 2 * (50 + 1 + 2), 2 * 2 + 1 + (20 + 3) + (30 + 3)));
    EXPECT_EQ(size.x, 111);

    table->BorderWidth = 0;
    table->m_cellSpacing = 3;
    table->GetCell(0, 0)->m_width = 50.9;
    table->GetMinSize(size);
    EXPECT_EQ(size, wxSize(3 + 53.9 + 53, 3 + 23 + 33));
}

// The whole-table resize shares the change out in proportion to the
// columns and rows, rounds the new sizes, and keeps the minimum size.
TEST(WebTableGeometry, ResizeSharesTheChangeInProportion)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    CWebTable* table = TableOnSite(site, 2, 2, wxRect(10, 20, 200, 100));
    table->MoveTo(wxRect(10, 20, 400, 100), site.view);
    const double w0 = 200 - 4 - 3;
    const double first = RoundDouble(96 + 96 / w0 * 200 + 0.5);
    const double second = RoundDouble(97 + 97 / w0 * 200 + 0.5);
    EXPECT_EQ(Widths(*table), (std::vector<double>{first, second}));
    EXPECT_EQ(Heights(*table), (std::vector<double>{46, 47}));
    ExpectEvenGrid(*table);
    // Wider than asked when the rounded columns need it, the left edge kept.
    wxSize least;
    table->GetMinSize(least);
    EXPECT_EQ(table->Rect, wxRect(10, 20, std::max(400, least.x), 100));
    EXPECT_TRUE(site.doc.IsModified());

    // Dragging the left edge far right keeps the right edge where it was.
    const int right = table->Rect.GetRight() + 1;
    table->MoveTo(wxRect(right - 20, 20, 20, 100), site.view);
    table->GetMinSize(least);
    EXPECT_EQ(table->Rect.width, least.x);
    EXPECT_EQ(table->Rect.x + table->Rect.width, right);
    for (double w : Widths(*table))
        EXPECT_GE(w, 3);
}

// A table whose inner width or height is 0 or less shares a resize evenly
// and never makes a column or row smaller than 3 pixels.
TEST(WebTableGeometry, ResizeWithoutInnerSize)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    CWebTable* table = TableOnSite(site, 3, 2, wxRect(10, 20, 7, 7));
    for (double w : Widths(*table))
        ASSERT_EQ(w, 3);
    table->MoveTo(wxRect(10, 20, 157, 7 + 60), site.view);
    for (double w : Widths(*table))
        EXPECT_EQ(w, RoundDouble(3 + 150.0 / 3 + 0.5));
    for (double h : Heights(*table))
        EXPECT_GE(h, 3);
    table->MoveTo(wxRect(10, 20, 2, 2), site.view);
    for (double w : Widths(*table))
        EXPECT_GE(w, 3);
    for (double h : Heights(*table))
        EXPECT_GE(h, 3);
    wxSize least;
    table->GetMinSize(least);
    EXPECT_EQ(table->Rect.GetSize(), least);
}

// With Alt only the last column and the last row change; the select tool
// takes Alt from the mouse event of the drag.
TEST(WebTableGeometry, AltResizesOnlyTheLastColumnAndRow)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    CWebTable* table = TableOnSite(site, 3, 3, wxRect(10, 20, 300, 150));
    // The even layout leaves out the cell borders: the table first takes
    // its minimum size.
    table->AdjustSize(site.view);
    const wxRect start = table->Rect;
    const std::vector<double> widths = Widths(*table);
    const std::vector<double> heights = Heights(*table);
    table->m_altResize = true;
    table->MoveTo(wxRect(10, 20, start.width + 30, start.height + 40), site.view);
    table->m_altResize = false;
    EXPECT_EQ(Widths(*table), (std::vector<double>{widths[0], widths[1], widths[2] + 30}));
    EXPECT_EQ(Heights(*table), (std::vector<double>{heights[0], heights[1], heights[2] + 40}));
    EXPECT_EQ(table->Rect, wxRect(10, 20, start.width + 30, start.height + 40));
    ExpectEvenGrid(*table);

    // Shrinking below the minimum keeps 3 pixels and the minimum size.
    table->m_altResize = true;
    table->MoveTo(wxRect(10, 20, 40, start.height + 40), site.view);
    table->m_altResize = false;
    EXPECT_EQ(table->GetColumnWidth(2), 3);
    wxSize least;
    table->GetMinSize(least);
    EXPECT_EQ(table->Rect.width, least.x);

}

// The select tool takes Alt from the mouse events of a handle drag.
class WebTableSelectTool : public ToolTest
{
protected:
    void Send(wxEventType type, wxPoint at, bool alt)
    {
        m_view.DocToClient(at);
        wxMouseEvent event = MouseEvent(type, at, KeysNone, type != wxEVT_LEFT_UP);
        event.SetAltDown(alt);
        CSelectTool& tool = CSelectTool::Get();
        if (type == wxEVT_LEFT_DOWN)
            tool.OnLButtonDown(&m_view, event, at);
        else if (type == wxEVT_MOTION)
            tool.OnMouseMove(&m_view, event, at);
        else
            tool.OnLButtonUp(&m_view, event, at);
    }
};

TEST_F(WebTableSelectTool, AltDragResizesOnlyTheLastColumnAndRow)
{
    for (bool alt : {true, false})
    {
        SCOPED_TRACE(alt);
        auto* table = new CWebTable(wxRect(100, 100, 300, 150));
        m_doc.Add(m_item, table);
        table->m_columns = 3;
        table->m_rows = 2;
        table->AllocateTable();
        table->ResizeTable();
        table->View = &m_view;
        m_view.Select(table, false);
        const std::vector<double> widths = Widths(*table);
        const wxPoint corner = table->GetHandle(5);
        Send(wxEVT_LEFT_DOWN, corner, alt);
        Send(wxEVT_MOTION, corner + wxPoint(30, 0), alt);
        Send(wxEVT_LEFT_UP, corner + wxPoint(30, 0), alt);
        EXPECT_FALSE(table->m_altResize);
        const std::vector<double> after = Widths(*table);
        if (alt)
        {
            EXPECT_EQ(after[0], widths[0]);
            EXPECT_EQ(after[1], widths[1]);
            EXPECT_GE(after[2], widths[2] + 28);
        }
        else
        {
            EXPECT_GT(after[0], widths[0]);
            EXPECT_GT(after[1], widths[1]);
        }
        m_view.m_selection.Clear();
    }
}

// Dragging a column border left past the column's left edge leaves the
// column 3 pixels wide, or 20 times the padding; a row border stops at the
// row's content.
TEST(WebTableGeometry, BorderDragsStopAtTheirMinimum)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    for (int padding : {0, 5})
    {
        SCOPED_TRACE(padding);
        CWebTable* table = TableOnSite(site, 3, 2, wxRect(10, 20, 500, 100));
        table->AdjustCellPadding(site.view, padding);
        const double before = table->GetColumnWidth(1);
        // Press on the border right of column 0: it is found as code 10.
        const wxRect inner = table->GetInnerRect();
        const double x1 = inner.x + 1 + table->GetColumnWidth(0) + 1 + 2;
        const wxPoint border(static_cast<int>(x1) - 2, inner.y + 5);
        table->MarkVisible();
        ASSERT_EQ(table->HitTest(border, site.view, true), 10);
        EXPECT_EQ(table->m_hitColumn, 1);
        table->MoveHandleTo(10, wxPoint(0, border.y), site.view);
        EXPECT_EQ(table->GetColumnWidth(0), padding == 0 ? 3 : 100);
        EXPECT_EQ(table->GetColumnWidth(1), before);
        ExpectEvenGrid(*table);
        wxSize least;
        table->GetMinSize(least);
        EXPECT_EQ(table->Rect.GetSize(), least);

        // Dragged right, the column takes the distance moved.
        const double width = table->GetColumnWidth(0);
        table->m_hitColumn = 1;
        double x = table->GetInnerRect().x + table->m_cellSpacing + width + table->m_cellSpacing + 2;
        table->MoveHandleTo(10, wxPoint(static_cast<int>(x) + 40, 0), site.view);
        EXPECT_EQ(table->GetColumnWidth(0), width + 40);

        // A row border dragged up stops at the content and the padding.
        table->m_hitRow = 1;
        table->MoveHandleTo(11, wxPoint(0, -500), site.view);
        EXPECT_GE(table->GetRowHeight(0), 2.0 * padding + 10);
        EXPECT_EQ(table->GetCell(2, 0)->m_height, table->GetRowHeight(0));
    }
}

// Setting the width of the last column widens the table by the difference;
// another column's width moves the border right of it.
TEST(WebTableGeometry, SetColumnWidthAndRowHeight)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    CWebTable* table = TableOnSite(site, 3, 2, wxRect(10, 20, 300, 100));
    table->AdjustSize(site.view);
    const wxRect before = table->Rect;
    const double last = table->GetColumnWidth(2);
    table->SetColumnWidth(2, static_cast<int>(last) + 50);
    EXPECT_EQ(table->GetColumnWidth(2), static_cast<int>(last) + 50);
    EXPECT_EQ(table->Rect.width, before.width + 50);
    EXPECT_EQ(table->m_hitColumn, 3);

    table->SetColumnWidth(0, 120);
    EXPECT_EQ(table->GetColumnWidth(0), 120);
    ExpectEvenGrid(*table);
    table->SetRowHeight(0, 60);
    EXPECT_EQ(table->GetRowHeight(0), 60);
    table->SetRowHeight(1, 70);
    EXPECT_EQ(table->GetRowHeight(1), 70);
    wxSize least;
    table->GetMinSize(least);
    EXPECT_EQ(table->Rect.height, least.y);

    // Outside the grid nothing changes.
    const std::vector<double> widths = Widths(*table);
    table->SetColumnWidth(3, 10);
    table->SetColumnWidth(-1, 10);
    table->SetRowHeight(2, 10);
    EXPECT_EQ(Widths(*table), widths);
}

// The padding changes every cell's width by the difference and the table
// fits itself again.
TEST(WebTableGeometry, CellPadding)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    CWebTable* table = TableOnSite(site, 2, 2, wxRect(10, 20, 200, 100));
    table->AdjustCellPadding(site.view, 4);
    EXPECT_EQ(table->m_cellPadding, 4);
    EXPECT_EQ(Widths(*table), (std::vector<double>{100, 101}));
    EXPECT_EQ(table->GetCell(1, 1)->m_padding, 4);
    EXPECT_EQ(Heights(*table), (std::vector<double>{50, 51}));
    wxSize least;
    table->GetMinSize(least);
    EXPECT_EQ(table->Rect.GetSize(), least);
    table->AdjustCellPadding(site.view, 0);
    EXPECT_EQ(Widths(*table), (std::vector<double>{96, 97}));
}

// A cell edited in place that grows makes its whole row higher; a cell
// spanning rows grows only the first of them.
TEST(WebTableGeometry, EditedCellGrowsItsRow)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    CWebTable* table = TableOnSite(site, 2, 3, wxRect(10, 20, 200, 150));
    CWebTableCell* cell = table->GetCell(1, 0);
    const double h = cell->m_height;
    cell->Rect.height = static_cast<int>(h) + 30;
    table->OnCellSizeChanged(cell);
    EXPECT_EQ(table->GetRowHeight(0), h + 32);
    EXPECT_EQ(table->GetCell(1, 0)->m_height, h + 32);
    wxSize least;
    table->GetMinSize(least);
    EXPECT_EQ(table->Rect.height, least.y);

    CWebTableCell* spanning = table->GetCell(0, 1);
    spanning->m_rowSpan = 2;
    const double below = table->GetRowHeight(2);
    spanning->Rect.height = static_cast<int>(spanning->m_height + below) + 20;
    table->OnCellSizeChanged(spanning);
    EXPECT_EQ(table->GetRowHeight(1), spanning->Rect.height - static_cast<int>(below) + 2);
    EXPECT_EQ(table->GetRowHeight(2), below);

    // A cell that is not in the grid changes nothing.
    CWebTableCell stranger;
    table->OnCellSizeChanged(&stranger);
}

// The handles, the strips above and left of the table, the borders between
// columns and rows, and the inside of a cell.
TEST(WebTableGeometry, HitTestCodes)
{
    REQUIRE_DISPLAY();
    CWebTable table(wxRect(100, 100, 200, 100));
    ASSERT_TRUE(table.Initialize());
    table.MarkVisible();
    const wxRect c00 = table.GetCell(0, 0)->Rect;
    const wxRect c10 = table.GetCell(1, 0)->Rect;
    const wxRect c01 = table.GetCell(0, 1)->Rect;
    struct Case
    {
        const char* name;
        wxPoint point;
        bool handles;
        int code;
        int column;
        int row;
    };
    for (const Case& test : std::vector<Case>{
             {"handle 1", {101, 101}, true, 1, -1, -1},
             {"handle 5", {297, 197}, true, 5, -1, -1},
             {"outside", {80, 150}, true, 0, -1, -1},
             {"row strip, row 1", {101, c01.y + 3}, true, 13, 0, 1},
             {"row strip, row 0", {102, c00.y + 10}, true, 13, 0, 0},
             {"column strip, column 1", {c10.x + 10, 102}, true, 12, 1, 0},
             {"column border", {c10.x - 2, c10.y + 10}, true, 10, 1, 0},
             {"row border", {c01.x + 10, c01.y - 2}, true, 11, 0, 1},
             {"inside a cell", {c00.x + 20, c00.y + 20}, true, 0, -1, -1},
             {"body without handles", {c00.x + 20, c00.y + 20}, false, 1, -1, -1},
             {"right edge is outside", {299, 150}, false, 0, -1, -1},
         })
    {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(table.HitTest(test.point, nullptr, test.handles), test.code);
        EXPECT_EQ(table.m_hitColumn, test.column);
        EXPECT_EQ(table.m_hitRow, test.row);
    }

    // A column border beside a hidden cell is no handle.
    table.GetCell(0, 0)->m_colSpan = 2;
    table.MarkVisible();
    EXPECT_EQ(table.HitTest(wxPoint(c10.x - 2, c10.y + 10), nullptr, true), 0);
    EXPECT_EQ(table.m_hitColumn, 1);
}

// The drawing: the table's border, each visible cell's border box, spans
// past the last column cut and kept, outlines only when asked, and the
// highlight of selected cells.
TEST(WebTableGeometry, Drawing)
{
    REQUIRE_DISPLAY();
    CZelvanApp* app = GetZelvanApp();
    ASSERT_NE(app, nullptr);
    const bool outlinesWere = app->ShowTableCellOutlines;
    EditorTestSite site;
    CWebTable* table = TableOnSite(site, 3, 2, wxRect(10, 10, 200, 80));
    table->BorderColor = *wxRED;
    table->GetCell(1, 0)->m_colSpan = 3;
    for (std::vector<CTableEntry>& column : table->m_cells)
        for (CTableEntry& entry : column)
            entry.cell->m_borderColor = *wxBLUE;
    site.view->Select(table, false);
    table->SelectCell(0, 1, false);

    const wxImage image = PaintOnWhite(230, 110, [&](wxDC& dc) { table->Draw(&dc); });
    EXPECT_EQ(table->GetCell(1, 0)->m_colSpan, 2);
    EXPECT_EQ(Grid(*table), "12.|111");
    const wxRect spanning = table->GetCell(1, 0)->Rect;
    const wxRect last = table->GetCell(2, 1)->Rect;
    // The spanning cell takes the width of the columns it spans with the
    // spacing and cell borders between them; the last column reaches the
    // table's inner edge less the spacing.
    EXPECT_EQ(spanning.width, static_cast<int>(table->GetColumnWidth(1)) + 2 + 1 + static_cast<int>(table->GetColumnWidth(2)));
    const wxRect inner = table->GetInnerRect();
    EXPECT_EQ(last.x - 1 + last.width + 2, inner.x + inner.width - table->m_cellSpacing);
    ExpectPixels(image, {{10, 40, *wxRED}, {11, 40, *wxRED}, {13, 40, *wxBLUE}});
    const wxRect selected = table->GetCell(0, 1)->Rect;
    EXPECT_EQ(PixelAt(image, selected.x + selected.width - 3, selected.y + selected.height - 3),
              wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
    EXPECT_EQ(table->GetCell(0, 1)->BackgroundMode, 2);

    // Border 0 and no outlines: nothing but white around the cells.
    app->ShowTableCellOutlines = false;
    table->BorderWidth = 0;
    table->SelectCell(-1, -1, false);
    const wxImage bare = PaintOnWhite(230, 110, [&](wxDC& dc) { table->Draw(&dc); });
    const wxRect cell = table->GetCell(0, 0)->Rect;
    ExpectPixels(bare, {{10, 40, *wxWHITE}, {cell.x - 1, cell.y + 5, *wxWHITE}, {cell.x + 5, cell.y - 1, *wxWHITE}});
    app->ShowTableCellOutlines = true;
    const wxImage outlined = PaintOnWhite(230, 110, [&](wxDC& dc) { table->Draw(&dc); });
    int grey = 0;
    for (int y = cell.y; y < cell.y + 6; ++y)
        grey += PixelAt(outlined, cell.x, y) != *wxWHITE ? 1 : 0;
    EXPECT_GT(grey, 0);

    // Drawn while not selected, the table loses its current cell and selection.
    table->SelectCell(1, 1, false);
    site.view->m_selection.Clear();
    PaintOnWhite(230, 110, [&](wxDC& dc) { table->Draw(&dc); });
    EXPECT_EQ(table->m_currentColumn, -1);
    EXPECT_EQ(Selection(*table), "---|---");
    app->ShowTableCellOutlines = outlinesWere;
}

// Inside a container the table is drawn where the container puts it; its
// cells then hold page places for later hit tests.
TEST(WebTableGeometry, CellsOfATableInAContainer)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    CPaintedBox* container = site.Add(new CPaintedBox(wxRect(100, 50, 400, 300), *wxWHITE));
    CWebTable* table = TableOnSite(site, 2, 2, wxRect(10, 20, 200, 100));
    table->ContainerID = container->ObjectID;
    PaintOnWhite(300, 200, [&](wxDC& dc) { table->Draw(&dc); });
    EXPECT_EQ(table->GetCell(0, 0)->Rect.GetPosition(), wxPoint(100 + 14, 50 + 24));
    EXPECT_EQ(table->GetCell(0, 0)->ContainerID, -1);

    // A table on no page draws without its container.
    table->PageItem = nullptr;
    PaintOnWhite(300, 200, [&](wxDC& dc) { table->Draw(&dc); });
    EXPECT_EQ(table->GetCell(0, 0)->Rect.GetPosition(), wxPoint(14, 24));
    table->PageItem = site.item;
}
