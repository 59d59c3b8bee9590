#pragma once

// Shared by the table publishing and inspector tests: a page holding one table of a given grid with
// set column widths and row heights.

#include "objects/text/WebTextTestSupport.h"

#include "objects/text/WebTable.h"
#include "objects/text/WebTableCell.h"

#include <vector>

namespace table_page_test
{
struct TablePage
{
    // A table of the columns' widths and the rows' heights at the rectangle.
    TablePage(const wxRect& rect, const std::vector<double>& widths, const std::vector<double>& heights)
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        table = new CWebTable(rect);
        doc.Add(page, table);
        table->m_columns = static_cast<int>(widths.size());
        table->m_rows = static_cast<int>(heights.size());
        table->AllocateTable();
        for (int c = 0; c < table->m_columns; ++c)
            for (int r = 0; r < table->m_rows; ++r)
            {
                CWebTableCell* cell = table->m_cells[c][r].cell;
                cell->m_width = widths[c];
                cell->m_height = heights[r];
            }
        table->MarkVisible();
    }
    CWebTableCell* Cell(int column, int row) { return table->m_cells[column][row].cell; }
    // Gives the cell one paragraph of plain text.
    void Type(int column, int row, const wxString& text)
    {
        CWebTableCell* cell = Cell(column, row);
        cell->Buffer().Clear();
        cell->Buffer().SetBasicStyle(text_test::Plain());
        text_test::AddParagraph(cell->Buffer(), {{text, text_test::Plain()}});
    }

    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    CWebTable* table = nullptr; // owned by the page
};
} // namespace table_page_test
