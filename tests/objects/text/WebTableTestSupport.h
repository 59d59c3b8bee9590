#pragma once

// Shared by the table tests: tables built from a few numbers, and the grid
// shown as text so that whole grids compare at once.

#include "objects/text/WebTable.h"
#include "objects/text/WebTableCell.h"

#include <wx/colour.h>
#include <wx/string.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace table_test
{
// A table of the size at the rectangle with its grid made and spread evenly.
inline CWebTable* NewTable(int columns, int rows, const wxRect& rect = wxRect(10, 20, 300, 120))
{
    auto* table = new CWebTable(rect);
    table->m_columns = columns;
    table->m_rows = rows;
    table->AllocateTable();
    table->ResizeTable();
    return table;
}

// The table, already on its page, set up for the view as the editor sets up
// one it places: a grid of the size spread evenly, the page's settings and a
// black border of the width.
inline CWebTable* SetUpBorderedTable(CWebTable* table, CZelvanView* view, int columns, int rows, int borderWidth)
{
    table->View = view;
    table->m_columns = columns;
    table->m_rows = rows;
    table->AllocateTable();
    table->ResizeTable();
    table->InitializePageItem();
    table->BorderWidth = borderWidth;
    table->BorderColor = wxColour(0, 0, 0);
    return table;
}

struct Span
{
    int column;
    int row;
    int columns;
    int rows;
};

inline void SetSpans(CWebTable& table, const std::vector<Span>& spans)
{
    for (const Span& span : spans)
    {
        table.GetCell(span.column, span.row)->m_colSpan = span.columns;
        table.GetCell(span.column, span.row)->m_rowSpan = span.rows;
    }
    table.MarkVisible();
}

// The grid as text: what entryText gives for each position, rows joined by
// "|" and the positions of a row by separator.
template <typename EntryText>
wxString RowsText(const CWebTable& table, const wxString& separator, EntryText entryText)
{
    wxString text;
    const int columns = static_cast<int>(table.m_cells.size());
    const int rows = columns > 0 ? static_cast<int>(table.m_cells[0].size()) : 0;
    for (int r = 0; r < rows; ++r)
    {
        if (r > 0)
            text << "|";
        for (int c = 0; c < columns; ++c)
            text << (c > 0 ? separator : wxString()) << entryText(table.m_cells[c][r]);
    }
    return text;
}

// One character per position: for a visible cell its column span (a digit),
// "." for a hidden cell.
inline wxString Grid(const CWebTable& table)
{
    return RowsText(table, "", [](const CTableEntry& entry) {
        return entry.visible ? wxString::Format("%d", entry.cell->m_colSpan) : wxString(".");
    });
}

// "x" for a selected entry, "-" otherwise.
inline wxString Selection(const CWebTable& table)
{
    return RowsText(table, "",
                    [](const CTableEntry& entry) { return wxString(entry.selected ? "x" : "-"); });
}

// Selects the positions given as (column, row) pairs, and nothing else.
inline void SelectOnly(CWebTable& table, std::initializer_list<std::pair<int, int>> positions)
{
    table.DeselectAll();
    for (const auto& at : positions)
        table.m_cells[at.first][at.second].selected = true;
}

// Every cell's m_html set to its position, "c,r", so that moves show.
inline void NameCells(CWebTable& table)
{
    for (int c = 0; c < static_cast<int>(table.m_cells.size()); ++c)
        for (int r = 0; r < static_cast<int>(table.m_cells[c].size()); ++r)
            table.m_cells[c][r].cell->m_html = wxString::Format("%d,%d", c, r);
}

// The cells' m_html, cells joined by " ".
inline wxString Names(const CWebTable& table)
{
    return RowsText(table, " ", [](const CTableEntry& entry) { return entry.cell->m_html; });
}
} // namespace table_test
