// Working inside a table: inserting, deleting, merging and splitting as
// grids before and after, Tab stepping, clicks and strip presses, the
// editor on a cell, the size and cell HTML dialogs, and one undo step per
// change.

#include "objects/text/WebTableTestSupport.h"
#include "objects/text/WebTextTestSupport.h"
#include "document/PageTestSupport.h"
#include "editor/EditorTestSite.h"

#include "dialogs/ObjectHtmlDlg.h"
#include "document/PropertyDialogs.h"
#include "html/HtmlRichTextCtrl.h"

#include <gtest/gtest.h>
#include <wx/numdlg.h>
#include <wx/testing.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

using namespace table_test;

namespace
{
// The cells' m_html row by row with the default cell HTML shown as "*".
wxString TableNames(const CWebTable& table)
{
    wxString names = Names(table);
    names.Replace(WebTableDefaultCellHtml, "*");
    return names;
}

// A named table of the shape whose current cell is (column, row).
CWebTable* NamedTable(int columns, int rows, int column, int row)
{
    CWebTable* table = NewTable(columns, rows);
    NameCells(*table);
    table->m_currentColumn = column;
    table->m_currentRow = row;
    return table;
}

// The number prompt's value, set as its OK would.
struct WebTableNumberAccess : wxNumberEntryDialog
{
    static long& Value(wxNumberEntryDialog* dialog) { return dialog->*(&WebTableNumberAccess::m_value); }
};

class WebTableAnswerNumber : public wxExpectModalBase<wxNumberEntryDialog>
{
public:
    WebTableAnswerNumber(long answer, const wxString& title, long initial)
        : m_answer(answer), m_title(title), m_initial(initial)
    {
    }

protected:
    int OnInvoked(wxNumberEntryDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), m_title);
        EXPECT_EQ(WebTableNumberAccess::Value(dialog), m_initial);
        if (m_answer < 0)
            return wxID_CANCEL;
        WebTableNumberAccess::Value(dialog) = m_answer;
        return wxID_OK;
    }

private:
    long m_answer;
    wxString m_title;
    long m_initial;
};

class WebTableAnswerCellHtml : public wxExpectModalBase<CObjectHtmlDlg>
{
public:
    explicit WebTableAnswerCellHtml(std::function<int(CObjectHtmlDlg&)> answer) : m_answer(std::move(answer)) {}

protected:
    int OnInvoked(CObjectHtmlDlg* dialog) const override { return m_answer(*dialog); }

private:
    std::function<int(CObjectHtmlDlg&)> m_answer;
};

// A table on a shown page of a site, drawn once so that its cells have
// their places, and selected.
struct TableSite
{
    explicit TableSite(int columns = 3, int rows = 2)
        : site(true)
    {
        table = site.Add(NewTable(columns, rows, wxRect(40, 30, 360, 120)));
        table->InitializePageItem();
        table->View = site.view;
        site.view->Select(table, false);
        Draw();
        site.Page().CheckPoint();
        site.doc.Modify(false);
    }
    ~TableSite()
    {
        if (site.canvas->m_pEditor)
            site.canvas->KillEditFocus();
        wxTheApp->ProcessIdle();
    }
    void Draw()
    {
        wxBitmap bitmap(600, 400);
        wxMemoryDC dc(bitmap);
        table->Draw(&dc);
    }
    // The client point at the middle of a cell.
    wxPoint ClientAt(int column, int row)
    {
        const wxRect rect = table->GetCell(column, row)->Rect;
        wxPoint point(rect.x + rect.width / 2, rect.y + rect.height / 2);
        site.view->DocToClient(point);
        return point;
    }
    wxMouseEvent Mouse(wxEventType type, const wxPoint& at, bool command = false)
    {
        wxMouseEvent event(type);
        event.m_x = at.x;
        event.m_y = at.y;
        event.SetControlDown(command);
        return event;
    }
    // Presses on a cell and opens its editor as a double-click does.
    CHtmlRichTextCtrl* OpenEditorAt(const wxPoint& at)
    {
        wxMouseEvent down = Mouse(wxEVT_LEFT_DOWN, at);
        table->OnLButtonDown(site.view, down, at);
        table->OnOpen(site.view);
        wxTheApp->Yield(true);
        return site.canvas->m_pEditor;
    }
    void Click(const wxPoint& at, bool command = false)
    {
        wxMouseEvent down = Mouse(wxEVT_LEFT_DOWN, at, command);
        table->OnLButtonDown(site.view, down, at);
        wxMouseEvent up = Mouse(wxEVT_LEFT_UP, at, command);
        table->OnLButtonUp(site.view, up, at);
    }
    size_t Steps() { return site.Page().UndoList.size(); }

    EditorTestSite site;
    CWebTable* table = nullptr;
};
} // namespace

TEST(WebTableEditing, InsertColumnsAndRows)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* name;
        bool columns;
        int column, row, count;
        bool after;
        const char* names;
        const char* selection;
    };
    for (const Case& test : std::vector<Case>{
             {"two columns after column 0", true, 0, 0, 2, true, "0,0 * * 1,0 2,0|0,1 * * 1,1 2,1", "-----|-----"},
             {"one column before column 1", true, 1, 1, 1, false, "0,0 * 1,0 2,0|0,1 * 1,1 2,1", "----|----"},
             {"no current cell: after the last", true, -1, -1, 1, true, "0,0 1,0 2,0 *|0,1 1,1 2,1 *", "----|--x-"},
             {"no current cell: before the last", true, -1, -1, 1, false, "0,0 1,0 * 2,0|0,1 1,1 * 2,1", "----|---x"},
             {"current cell outside the grid", true, 7, 0, 1, true, "0,0 1,0 2,0 *|0,1 1,1 2,1 *", "----|--x-"},
             {"no columns", true, 0, 0, 0, true, "0,0 1,0 2,0|0,1 1,1 2,1", "---|---"},
             {"a row after row 0", false, 2, 0, 1, true, "0,0 1,0 2,0|* * *|0,1 1,1 2,1", "---|---|---"},
             {"two rows before row 1", false, 0, 1, 2, false, "0,0 1,0 2,0|* * *|* * *|0,1 1,1 2,1", "---|---|---|---"},
             {"no current cell: a row before", false, -1, -1, 1, false, "0,0 1,0 2,0|* * *|0,1 1,1 2,1", "---|---|--x"},
             {"no rows", false, 0, 0, -3, true, "0,0 1,0 2,0|0,1 1,1 2,1", "---|---"},
         })
    {
        SCOPED_TRACE(test.name);
        std::unique_ptr<CWebTable> table(NamedTable(3, 2, test.column, test.row));
        const bool inserted = test.columns ? table->InsertColumns(test.count, test.after)
                                           : table->InsertRows(test.count, test.after);
        EXPECT_EQ(inserted, test.count > 0);
        EXPECT_EQ(TableNames(*table), test.names);
        EXPECT_EQ(Selection(*table), test.selection);
        EXPECT_EQ(table->m_columns, static_cast<int>(table->m_cells.size()));
        EXPECT_EQ(table->m_rows, static_cast<int>(table->m_cells[0].size()));
        for (std::vector<CTableEntry>& column : table->m_cells)
            for (CTableEntry& entry : column)
                EXPECT_EQ(entry.cell->m_table, table.get());
    }
}

// New cells copy the settings and spans of the cells they are made from,
// without their text, at the width of that column or height of that row.
TEST(WebTableEditing, InsertedCellsCopyTheirNeighbours)
{
    REQUIRE_DISPLAY();
    std::unique_ptr<CWebTable> table(NamedTable(3, 2, 0, 1));
    for (int r = 0; r < 2; ++r)
    {
        CWebTableCell* cell = table->GetCell(0, r);
        cell->BackgroundColor = wxColour(1, 2, 3 + r);
        cell->m_borderColor = wxColour(4, 5, 6);
        cell->Buffer().AddParagraph("text");
        cell->m_rowSpan = 2 - r;
    }
    table->GetCell(0, 0)->m_width = 61;
    ASSERT_TRUE(table->InsertColumns(2, true));
    ASSERT_EQ(table->m_cells.size(), 5u);
    for (int c : {1, 2})
        for (int r = 0; r < 2; ++r)
        {
            SCOPED_TRACE(testing::Message() << c << "," << r);
            CWebTableCell* cell = table->GetCell(c, r);
            EXPECT_EQ(cell->BackgroundColor, wxColour(1, 2, 3 + r));
            EXPECT_EQ(cell->m_borderColor, wxColour(4, 5, 6));
            EXPECT_EQ(cell->Buffer().GetText(), "");
            EXPECT_EQ(cell->m_width, 61);
            EXPECT_EQ(cell->m_rowSpan, 2 - r);
            EXPECT_EQ(cell->m_html, WebTableDefaultCellHtml);
        }
    table->MarkVisible();
    EXPECT_EQ(Grid(*table), "11111|...11");

    table->GetCell(4, 1)->m_height = 33;
    table->GetCell(0, 1)->m_height = 44;
    table->m_currentColumn = 4;
    ASSERT_TRUE(table->InsertRows(1, false));
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(table->GetCell(c, 1)->m_height, 44) << c;
}

TEST(WebTableEditing, DeleteColumnsAndRows)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* name;
        int columns, rows;
        std::vector<Span> spans;
        int currentColumn, currentRow;
        bool column;
        int index;
        const char* grid;
        const char* names;
    };
    for (const Case& test : std::vector<Case>{
             {"span from column 0 loses the deleted column", 4, 1, {{0, 0, 4, 1}}, -1, -1, true, 2, "3..", "0,0 1,0 3,0"},
             {"span from column 1 over the deleted one", 4, 2, {{1, 1, 2, 1}}, -1, -1, true, 2, "111|111", "0,0 1,0 3,0|0,1 1,1 3,1"},
             {"deleted cell's span is gone with it", 3, 1, {{1, 0, 2, 1}}, -1, -1, true, 1, "11", "0,0 2,0"},
             {"-1 is the current column", 3, 2, {}, 0, 1, true, -1, "11|11", "1,0 2,0|1,1 2,1"},
             {"outside is the last column", 3, 2, {}, -1, -1, true, 9, "11|11", "0,0 1,0|0,1 1,1"},
             {"the only column stays", 1, 2, {}, 0, 0, true, 0, "1|1", "0,0|0,1"},
             {"a row: spans that cross it stay", 2, 3, {{0, 0, 1, 3}}, -1, -1, false, 1, "11|.1", "0,0 1,0|0,2 1,2"},
             {"-1 is the current row", 2, 3, {}, 1, 0, false, -1, "11|11", "0,1 1,1|0,2 1,2"},
             {"outside is the last row", 2, 3, {}, -1, -1, false, -4, "11|11", "0,0 1,0|0,1 1,1"},
             {"the only row stays", 2, 1, {}, 0, 0, false, -1, "11", "0,0 1,0"},
         })
    {
        SCOPED_TRACE(test.name);
        std::unique_ptr<CWebTable> table(NamedTable(test.columns, test.rows, test.currentColumn, test.currentRow));
        SetSpans(*table, test.spans);
        if (test.column)
            table->DeleteColumn(test.index);
        else
            table->DeleteRow(test.index);
        table->MarkVisible();
        EXPECT_EQ(Grid(*table), test.grid);
        EXPECT_EQ(Names(*table), test.names);
        EXPECT_EQ(table->m_columns, static_cast<int>(table->m_cells.size()));
        EXPECT_EQ(table->m_rows, static_cast<int>(table->m_cells[0].size()));
    }
}

// Only two or more selected visible cells of one row without a visible
// unselected cell between them can be merged.
TEST(WebTableEditing, CanMerge)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* name;
        std::vector<Span> spans;
        std::vector<std::pair<int, int>> selected;
        bool can;
    };
    for (const Case& test : std::vector<Case>{
             {"nothing", {}, {}, false},
             {"one cell", {}, {{1, 0}}, false},
             {"two neighbours", {}, {{1, 0}, {2, 0}}, true},
             {"the last two", {}, {{2, 0}, {3, 0}}, true},
             {"two neighbours before an unselected pair", {}, {{0, 0}, {1, 0}}, true},
             {"a gap", {}, {{0, 0}, {2, 0}}, false},
             {"three with a gap", {}, {{0, 0}, {1, 0}, {3, 0}}, false},
             {"two rows", {}, {{0, 0}, {0, 1}}, false},
             {"two rows, same columns", {}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, false},
             {"a hidden cell between", {{0, 0, 2, 1}}, {{0, 0}, {2, 0}}, true},
             {"a hidden selected cell alone beside", {{0, 0, 2, 1}}, {{0, 0}, {1, 0}}, false},
         })
    {
        SCOPED_TRACE(test.name);
        std::unique_ptr<CWebTable> table(NewTable(4, 2));
        SetSpans(*table, test.spans);
        table->DeselectAll();
        for (const auto& at : test.selected)
            table->m_cells[at.first][at.second].selected = true;
        EXPECT_EQ(table->CanMerge(), test.can);
    }
}

TEST(WebTableEditing, Merge)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* name;
        std::vector<Span> spans;
        std::vector<std::pair<int, int>> selected;
        const char* grid;
        const char* names;
    };
    for (const Case& test : std::vector<Case>{
             {"two cells", {}, {{1, 0}, {2, 0}}, "12.1|1111", "0,0 2,0  3,0|0,1 1,1 2,1 3,1"},
             {"three cells", {}, {{0, 0}, {1, 0}, {2, 0}}, "3..1|1111", "2,01,0   3,0|0,1 1,1 2,1 3,1"},
             {"a spanning cell and its neighbour", {{0, 0, 2, 1}}, {{0, 0}, {2, 0}}, "3..1|1111", "2,0 1,0  3,0|0,1 1,1 2,1 3,1"},
             {"two rows", {}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, "2.11|..11", "0,11,11,0  2,0 3,0|  2,1 3,1"},
             {"one cell", {}, {{3, 1}}, "1111|1111", "0,0 1,0 2,0 3,0|0,1 1,1 2,1 3,1"},
         })
    {
        SCOPED_TRACE(test.name);
        std::unique_ptr<CWebTable> table(NewTable(4, 2));
        NameCells(*table);
        SetSpans(*table, test.spans);
        table->DeselectAll();
        for (const auto& at : test.selected)
            table->m_cells[at.first][at.second].selected = true;
        table->GetCell(1, 0)->Buffer().AddParagraph("kept");
        table->Merge();
        EXPECT_EQ(Names(*table), test.names);
        table->MarkVisible();
        EXPECT_EQ(Grid(*table), test.grid);
        EXPECT_EQ(table->GetCell(1, 0)->Buffer().GetText(), "kept");
    }
}

// A cell spanning several columns gives one back; a single cell halves its
// column and adds one, and the cells above and below span one more.
TEST(WebTableEditing, Split)
{
    REQUIRE_DISPLAY();
    std::unique_ptr<CWebTable> table(NewTable(4, 2));
    SetSpans(*table, {{1, 0, 3, 1}});
    SelectOnly(*table, {{1, 0}});
    EXPECT_TRUE(table->CanSplit());
    table->Split();
    table->MarkVisible();
    EXPECT_EQ(Grid(*table), "12.1|1111");
    EXPECT_EQ(table->m_cells.size(), 4u);

    std::unique_ptr<CWebTable> plain(NewTable(3, 3));
    const double width = plain->GetColumnWidth(1);
    SelectOnly(*plain, {{1, 1}});
    plain->Split();
    plain->MarkVisible();
    EXPECT_EQ(Grid(*plain), "12.1|1111|12.1");
    ASSERT_EQ(plain->m_cells.size(), 4u);
    const double half = (width - plain->m_cellSpacing) * 0.5;
    EXPECT_EQ(plain->GetColumnWidth(1), half);
    EXPECT_EQ(plain->GetColumnWidth(2), half);
    EXPECT_EQ(plain->GetCell(1, 2)->m_width, half);
    EXPECT_EQ(plain->m_currentColumn, 1);
    EXPECT_EQ(plain->m_currentRow, 1);

    // A hidden column in another row: the cell to its left takes one more.
    std::unique_ptr<CWebTable> covered(NewTable(3, 2));
    SetSpans(*covered, {{0, 1, 2, 1}});
    SelectOnly(*covered, {{1, 0}});
    covered->Split();
    covered->MarkVisible();
    EXPECT_EQ(Grid(*covered), "1111|3..1");

    for (const std::vector<std::pair<int, int>>& selection :
         std::vector<std::vector<std::pair<int, int>>>{{}, {{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}})
    {
        std::unique_ptr<CWebTable> other(NewTable(3, 2));
        other->DeselectAll();
        for (const auto& at : selection)
            other->m_cells[at.first][at.second].selected = true;
        EXPECT_FALSE(other->CanSplit());
        other->Split();
        other->MarkVisible();
        EXPECT_EQ(Grid(*other), "111|111");
    }
}

// Tab moves column by column through the visible cells and wraps at both
// ends; without a current cell it is not the table's to handle.
TEST(WebTableEditing, TabStepping)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        int column, row;
        bool backwards;
        int toColumn, toRow;
    };
    std::unique_ptr<CWebTable> table(NewTable(3, 3));
    SetSpans(*table, {{0, 0, 2, 1}, {2, 1, 1, 2}});
    ASSERT_EQ(Grid(*table), "2.1|111|11.");
    for (const Case& test : std::vector<Case>{{0, 0, false, 2, 0},
                                              {2, 0, false, 0, 1},
                                              {1, 2, false, 0, 0},
                                              {0, 0, true, 1, 2},
                                              {2, 0, true, 0, 0},
                                              {0, 2, true, 2, 1},
                                              {1, 0, false, 2, 0}})
    {
        SCOPED_TRACE(testing::Message() << test.column << "," << test.row << (test.backwards ? " back" : ""));
        table->SelectCell(test.column, test.row, false);
        table->m_cells[2][2].selected = true;
        ASSERT_TRUE(table->SelectNextCell(false, test.backwards));
        EXPECT_EQ(table->m_currentColumn, test.toColumn);
        EXPECT_EQ(table->m_currentRow, test.toRow);
        int selected = 0;
        for (std::vector<CTableEntry>& column : table->m_cells)
            for (CTableEntry& entry : column)
                selected += entry.selected ? 1 : 0;
        EXPECT_EQ(selected, 1);
        EXPECT_TRUE(table->m_cells[test.toColumn][test.toRow].selected);
    }
    for (auto at : {std::make_pair(-1, -1), std::make_pair(3, 0), std::make_pair(0, 5)})
    {
        table->m_currentColumn = at.first;
        table->m_currentRow = at.second;
        EXPECT_FALSE(table->SelectNextCell(false, false));
    }
}

// A click on a cell makes it current and the only selected one; Ctrl adds
// or removes it; a press and release apart select nothing; the cell comes
// from the point passed, whatever the screen mouse does.
TEST(WebTableEditing, ClicksSelectCells)
{
    REQUIRE_DISPLAY();
    TableSite s;
    s.Click(s.ClientAt(1, 1));
    EXPECT_EQ(s.table->m_currentColumn, 1);
    EXPECT_EQ(s.table->m_currentRow, 1);
    EXPECT_EQ(Selection(*s.table), "---|-x-");
    s.Click(s.ClientAt(2, 0), true);
    EXPECT_EQ(Selection(*s.table), "--x|-x-");
    EXPECT_EQ(s.table->m_currentColumn, 2);
    s.Click(s.ClientAt(2, 0), true);
    EXPECT_EQ(Selection(*s.table), "---|-x-");
    EXPECT_EQ(s.table->m_currentColumn, -1);
    EXPECT_EQ(s.table->m_currentRow, -1);
    s.Click(s.ClientAt(0, 0));
    EXPECT_EQ(Selection(*s.table), "x--|---");

    // Pressed on one cell and released on another.
    wxMouseEvent down = s.Mouse(wxEVT_LEFT_DOWN, s.ClientAt(1, 0));
    s.table->OnLButtonDown(s.site.view, down, s.ClientAt(1, 0));
    wxMouseEvent up = s.Mouse(wxEVT_LEFT_UP, s.ClientAt(2, 1));
    s.table->OnLButtonUp(s.site.view, up, s.ClientAt(2, 1));
    EXPECT_EQ(Selection(*s.table), "x--|---");

    int column = -1, row = -1;
    ASSERT_TRUE(s.table->HitTestCell(s.site.view, s.ClientAt(2, 1), column, row));
    EXPECT_EQ(std::make_pair(column, row), std::make_pair(2, 1));
    ASSERT_TRUE(s.table->HitTestCell(s.site.view, s.ClientAt(0, 1), column, row));
    EXPECT_EQ(std::make_pair(column, row), std::make_pair(0, 1));
    wxPoint outside(5, 5);
    EXPECT_FALSE(s.table->HitTestCell(s.site.view, outside, column, row));
    EXPECT_EQ(std::make_pair(column, row), std::make_pair(0, 1));
}

// A press on the strip above a column selects the column, on the strip left
// of a row the row; Ctrl keeps what was selected.
TEST(WebTableEditing, StripsSelectColumnsAndRows)
{
    REQUIRE_DISPLAY();
    TableSite s;
    SetSpans(*s.table, {{1, 0, 1, 2}});
    s.Draw();
    auto press = [&](wxPoint doc, bool command) {
        s.site.view->DocToClient(doc);
        wxMouseEvent down = s.Mouse(wxEVT_LEFT_DOWN, doc, command);
        s.table->OnLButtonDown(s.site.view, down, doc);
    };
    const wxRect table = s.table->Rect;
    press(wxPoint(s.table->GetCell(1, 0)->Rect.x + 5, table.y + 1), false);
    EXPECT_EQ(Selection(*s.table), "-x-|-x-");
    EXPECT_EQ(s.table->m_currentColumn, 1);
    EXPECT_EQ(s.table->m_currentRow, 0);
    press(wxPoint(table.x + 1, s.table->GetCell(0, 1)->Rect.y + 5), true);
    EXPECT_EQ(Selection(*s.table), "-x-|xxx");
    EXPECT_EQ(s.table->m_currentRow, 1);
    EXPECT_EQ(s.table->m_currentColumn, 0);
    press(wxPoint(table.x + 1, s.table->GetCell(0, 0)->Rect.y + 5), false);
    EXPECT_EQ(Selection(*s.table), "xxx|---");
}

// Opening the table opens the editor of the cell under the press; an empty
// cell gets a space first; Tab moves the editor on; closing takes the text.
TEST(WebTableEditing, EditorOnCells)
{
    REQUIRE_DISPLAY();
    TableSite s;
    const size_t steps = s.Steps();
    CHtmlRichTextCtrl* editor = s.OpenEditorAt(s.ClientAt(1, 1));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->m_pObject, s.table->GetCell(1, 1));
    EXPECT_EQ(editor->GetValue(), " ");
    editor->SetValue("typed");

    // The canvas's Tab: the editor closes, the next cell opens.
    s.table->SelectCell(1, 1, false);
    s.site.canvas->KillEditFocus();
    wxTheApp->Yield(true);
    EXPECT_EQ(s.table->GetCell(1, 1)->Buffer().GetText(), "typed");
    EXPECT_EQ(s.Steps(), steps + 1);
    EXPECT_TRUE(s.site.doc.IsModified());
    ASSERT_TRUE(s.table->SelectNextCell(true, false));
    wxTheApp->Yield(true);
    ASSERT_NE(s.site.canvas->m_pEditor, nullptr);
    EXPECT_EQ(s.site.canvas->m_pEditor->m_pObject, s.table->GetCell(2, 1));

    // The canvas's Tab and Shift+Tab: the editor closes and opens on the
    // next cell, wrapping at the table's ends.
    s.site.canvas->SelectNextObject(true);
    wxTheApp->Yield(true);
    ASSERT_NE(s.site.canvas->m_pEditor, nullptr);
    EXPECT_EQ(s.site.canvas->m_pEditor->m_pObject, s.table->GetCell(0, 0));
    s.site.canvas->SelectNextObject(false);
    wxTheApp->Yield(true);
    ASSERT_NE(s.site.canvas->m_pEditor, nullptr);
    EXPECT_EQ(s.site.canvas->m_pEditor->m_pObject, s.table->GetCell(2, 1));
    s.site.canvas->KillEditFocus();
    wxTheApp->Yield(true);
    // Without an editor Tab moves the current cell only.
    s.site.canvas->SelectNextObject(true);
    EXPECT_EQ(s.site.canvas->m_pEditor, nullptr);
    EXPECT_EQ(s.table->m_currentColumn, 0);
    EXPECT_EQ(s.table->m_currentRow, 0);
    EXPECT_TRUE(s.site.view->IsSelected(s.table));

    // Nothing under the press: no editor.
    wxPoint outside(s.table->Rect.GetRight() + 40, s.table->Rect.y);
    s.site.view->DocToClient(outside);
    wxMouseEvent away = s.Mouse(wxEVT_LEFT_DOWN, outside);
    s.table->OnLButtonDown(s.site.view, away, outside);
    s.table->OnOpen(s.site.view);
    EXPECT_EQ(s.site.canvas->m_pEditor, nullptr);
}

// An empty cell's editor starts before the blank that keeps the cell's
// line: typed text does not start with a blank that the canvas shows and
// the browser drops.
TEST(WebTableEditing, TypingInAnEmptyCellGoesBeforeItsBlank)
{
    REQUIRE_DISPLAY();
    TableSite s;
    const wxString untouched = s.table->GetCell(0, 0)->GetHTMLCode(false);
    const wxPoint at = s.ClientAt(0, 0);
    CHtmlRichTextCtrl* editor = s.OpenEditorAt(at);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetValue(), " ");
    EXPECT_EQ(editor->GetInsertionPoint(), 0);
    for (const char c : {'C', 'e', 'l', 'l'})
    {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = c;
        key.m_uniChar = c;
        key.SetEventObject(editor);
        editor->GetEventHandler()->ProcessEvent(key);
    }
    EXPECT_EQ(editor->GetValue(), "Cell ");
    s.table->SelectCell(0, 0, false);
    s.site.canvas->KillEditFocus();
    wxTheApp->Yield(true);
    CWebTableCell* cell = s.table->GetCell(0, 0);
    EXPECT_EQ(cell->Buffer().GetText(), "Cell ");
    // The letters in the cell's own font, with no blank before them.
    EXPECT_EQ(untouched, "&nbsp;");
    EXPECT_EQ(std::string(cell->GetHTMLCode(false).utf8_str()),
              "<div style=\"font-family:Arial, sans-serif;font-size:13px;color:#000000;\">\n"
              "<div style=\"text-align:left\">Cell </div>\n</div>\n");

    // A cell with text opens with the caret at its end, as before.
    editor = s.OpenEditorAt(at);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetInsertionPoint(), 5);
}

// Every change of the table marks the site modified and takes one undo
// step, however many changes it is made of.
TEST(WebTableEditing, EachChangeIsOneUndoStep)
{
    REQUIRE_DISPLAY();
    TableSite s(3, 3);
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"insert columns", [&] { s.table->SelectCell(0, 0, false); s.table->InsertColumns(2, true); }},
        {"insert rows", [&] { s.table->InsertRows(1, false); }},
        {"delete column", [&] { s.table->DeleteColumn(-1); }},
        {"delete row", [&] { s.table->DeleteRow(-1); }},
        {"merge", [&] { SelectOnly(*s.table, {{0, 0}, {1, 0}}); s.table->Merge(); }},
        {"split a span", [&] { SelectOnly(*s.table, {{0, 0}}); s.table->Split(); }},
        {"split a cell", [&] { SelectOnly(*s.table, {{2, 2}}); s.table->Split(); }},
        {"column width", [&] { s.table->SetColumnWidth(1, 80); }},
        {"row height", [&] { s.table->SetRowHeight(0, 50); }},
        {"size dialog", [&] {
             SelectOnly(*s.table, {{0, 0}, {2, 0}, {2, 1}});
             s.table->m_currentColumn = 0;
             s.table->m_currentRow = 0;
             const long initial = static_cast<long>(s.table->GetColumnWidth(0));
             wxTEST_DIALOG(s.table->OnSize(true), WebTableAnswerNumber(64, "Table Column Width", initial));
         }},
    };
    for (const auto& change : changes)
    {
        SCOPED_TRACE(change.first);
        s.site.doc.Modify(false);
        const size_t steps = s.Steps();
        change.second();
        EXPECT_EQ(s.Steps(), steps + 1);
        EXPECT_TRUE(s.site.doc.IsModified());
        s.Draw();
    }
    // Border drags work in whole pixels: a half column may end half a
    // pixel off.
    EXPECT_NEAR(s.table->GetColumnWidth(0), 64, 0.5);
    EXPECT_NEAR(s.table->GetColumnWidth(2), 64, 0.5);
    EXPECT_GT(std::abs(s.table->GetColumnWidth(1) - 64), 1);

    // A cancelled dialog or a change that does nothing takes no step.
    s.site.doc.Modify(false);
    const size_t steps = s.Steps();
    s.table->SelectCell(1, 1, false);
    wxTEST_DIALOG(s.table->OnSize(false),
                  WebTableAnswerNumber(-1, "Table Row Height", static_cast<long>(s.table->GetRowHeight(1))));
    s.table->InsertRows(0, true);
    SelectOnly(*s.table, {{0, 0}});
    s.table->Merge();
    EXPECT_EQ(s.Steps(), steps);
}

// The step an insertion takes reloads to the table in memory: Undo and Redo
// give back the bytes before and right after it, for a table as a project
// file gives it back.
TEST(WebTableEditing, InsertedCellsRedoExactly)
{
    REQUIRE_DISPLAY();
    const std::vector<std::pair<const char*, std::function<void(CWebTable&)>>> inserts = {
        {"rows", [](CWebTable& table) { EXPECT_TRUE(table.InsertRows(1, true)); }},
        {"columns", [](CWebTable& table) { EXPECT_TRUE(table.InsertColumns(2, false)); }},
    };
    for (const auto& insert : inserts)
    {
        SCOPED_TRACE(insert.first);
        TableSite s(2, 2);
        CZelvanPage& page = s.site.Page();
        // The cells as a project file gives them back.
        s.site.view->m_selection.Clear();
        ASSERT_TRUE(ReadPage(page, WritePage(page, &s.site.doc), &s.site.doc));
        s.table = wxDynamicCast(page.Objects.back(), CWebTable);
        ASSERT_NE(s.table, nullptr);
        s.table->View = s.site.view;
        page.UndoList.clear();
        page.CheckPoint();
        const PageBytes before = WritePage(page, &s.site.doc);
        insert.second(*s.table);
        const PageBytes after = WritePage(page, &s.site.doc);
        ASSERT_NE(after, before);
        // Undo rebuilds the page's objects.
        s.site.view->m_selection.Clear();
        ASSERT_TRUE(page.Undo());
        EXPECT_EQ(WritePage(page, &s.site.doc), before);
        ASSERT_TRUE(page.Redo());
        EXPECT_EQ(WritePage(page, &s.site.doc), after);
    }
}

// A table as the table tool draws it saves the same bytes after a save and
// load, and publishes the same markup before and after.
TEST(WebTableEditing, ANewTableComesBackWhole)
{
    REQUIRE_DISPLAY();
    EditorTestSite site(true);
    CWebTable* table = site.Add(new CWebTable(wxRect(40, 30, 360, 120)));
    ASSERT_TRUE(table->Initialize());
    table->InitializePageItem();
    table->View = site.view;
    CZelvanPage& page = site.Page();
    const wxString published = table->GetHTMLCode(false);
    const PageBytes first = WritePage(page, &site.doc);
    site.view->m_selection.Clear();
    ASSERT_TRUE(ReadPage(page, first, &site.doc));
    auto* again = wxDynamicCast(page.Objects.back(), CWebTable);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(WritePage(page, &site.doc), first);
    EXPECT_EQ(again->GetHTMLCode(false).ToStdString(), published.ToStdString());

    // A read cell's own markup: one space while it shows no text.
    CWebTableCell* cell = again->GetCell(0, 0);
    ASSERT_NE(cell, nullptr);
    const std::vector<std::pair<const char*, bool>> texts = {{" ", true}, {"x", false}, {"  ", false}};
    for (const auto& [text, space] : texts)
    {
        cell->SetInitialText(text, &site.doc, site.doc.FindPageName("index"));
        const wxString html = cell->GetHTMLCode(false);
        EXPECT_EQ(html == "&nbsp;", space) << "[" << text << "] " << html;
        if (!space)
            EXPECT_TRUE(html.Contains(wxString(text) == "x" ? "x" : "&nbsp;")) << html;
    }
}

// The cell HTML command edits the current cell; without one it edits cell
// (0, 0) and on OK gives every cell the same HTML; cancelling changes none.
TEST(WebTableEditing, CellHtml)
{
    REQUIRE_DISPLAY();
    TableSite s;
    s.table->SelectCell(2, 1, false);
    s.table->GetCell(2, 1)->m_insideCellHtml = "<i>kept</i>";
    wxTEST_DIALOG(EXPECT_TRUE(s.table->OnEditCellHTML()), WebTableAnswerCellHtml([](CObjectHtmlDlg& dialog) {
                      EXPECT_EQ(dialog.m_mode, 2);
                      EXPECT_EQ(dialog.GetTitle(), "Object HTML");
                      EXPECT_EQ(dialog.m_cellOrAnchor, "<i>kept</i>");
                      dialog.m_beforeTag = "<!--before-->";
                      dialog.m_cellOrAnchor = "<b>inside</b>";
                      dialog.m_customStyle = "color:red";
                      return wxID_OK;
                  }));
    EXPECT_EQ(s.table->GetCell(2, 1)->BeforeTagHTML, "<!--before-->");
    EXPECT_EQ(s.table->GetCell(2, 1)->m_insideCellHtml, "<b>inside</b>");
    // A cell has no style of its own in the dialog.
    EXPECT_EQ(s.table->GetCell(2, 1)->CustomStyleHTML, "");
    EXPECT_EQ(s.table->GetCell(0, 0)->BeforeTagHTML, "");

    s.table->SelectCell(-1, -1, false);
    wxTEST_DIALOG(EXPECT_FALSE(s.table->OnEditCellHTML()), WebTableAnswerCellHtml([](CObjectHtmlDlg& dialog) {
                      dialog.m_afterTag = "<!--lost-->";
                      return wxID_CANCEL;
                  }));
    for (std::vector<CTableEntry>& column : s.table->m_cells)
        for (CTableEntry& entry : column)
            EXPECT_EQ(entry.cell->AfterTagHTML, "");

    const size_t steps = s.Steps();
    wxTEST_DIALOG(EXPECT_TRUE(s.table->OnEditCellHTML()), WebTableAnswerCellHtml([](CObjectHtmlDlg& dialog) {
                      dialog.m_afterTag = "<!--after-->";
                      dialog.m_insideTag = "data-x=\"1\"";
                      return wxID_OK;
                  }));
    EXPECT_EQ(s.Steps(), steps + 1);
    for (std::vector<CTableEntry>& column : s.table->m_cells)
        for (CTableEntry& entry : column)
        {
            EXPECT_EQ(entry.cell->AfterTagHTML, "<!--after-->");
            EXPECT_EQ(entry.cell->InsideTagHTML, "data-x=\"1\"");
            EXPECT_EQ(entry.cell->BeforeTagHTML, "");
        }

    // Without the dialog the command changes nothing.
    const auto installed = CPropertyDialogs::EditObjectHtml;
    CPropertyDialogs::EditObjectHtml = nullptr;
    const size_t before = s.Steps();
    const bool edited = s.table->OnEditCellHTML();
    CPropertyDialogs::EditObjectHtml = installed;
    EXPECT_FALSE(edited);
    EXPECT_EQ(s.Steps(), before);
    EXPECT_EQ(s.table->GetCell(0, 0)->AfterTagHTML, "<!--after-->");

    s.table->View = nullptr;
    EXPECT_FALSE(s.table->OnEditCellHTML());
}
