// Working inside a table: the current cell and the cell selection, clicks
// and Tab, inserting, deleting, merging and splitting, and cell HTML.

#include "objects/text/WebTable.h"

#include <wx/event.h>

#include "document/DocumentHost.h"
#include "document/PageView.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "foundation/ObjectArray.h"
#include "objects/text/WebTableCell.h"

#include <algorithm>

namespace
{
// Most columns or rows one insertion adds.
constexpr int WebTableMostInserted = 10000;

// Column comes before row, matching the m_cells[column][row] index order; the brace initializer in
// WebTableSelectedByRows relies on this field order.
struct WebTablePosition
{
    int column;
    int row;
};
} // namespace

// ---------------------------------------------------------------------------
// Changes

void CWebTable::BeginChange()
{
    // Changes nest: SplitCell calls InsertColumns inside its own change, and the depth count makes
    // the two end as one.
    ++m_changeDepth;
}

void CWebTable::EndChange()
{
    // The test keeps the depth from going below zero. An end without a begin therefore still
    // reaches the notifications below, while an inner end returns before them.
    if (m_changeDepth > 0)
        --m_changeDepth;
    if (m_changeDepth > 0)
        return;
    // Reached when the outermost change closes, so callers must have the grid, spans and sizes in
    // their final state before their last EndChange.
    if (Document)
        Document->SetModified(PageItem);
    if (PageItem)
        PageItem->Page.CheckPoint();
}

// ---------------------------------------------------------------------------
// Selection

void CWebTable::DeselectAll()
{
    for (std::vector<CTableEntry>& column : m_cells)
        for (CTableEntry& entry : column)
            entry.selected = false;
}

// Makes the cell current and marks it selected; with add set, cells selected earlier stay
// selected. The current position is stored before the range test, so a position outside the grid
// leaves no usable current cell, and with add false it also clears the selection.
void CWebTable::SelectCell(int column, int row, bool add)
{
    m_currentColumn = column;
    m_currentRow = row;
    if (!add)
        DeselectAll();
    if (IsInside(column, row))
        m_cells[column][row].selected = true;
    Invalidate();
}

// Finds the first visible cell under a view point, searching column by column. On a miss, column
// and row keep the values the caller put in them. The conversion to document coordinates works on
// a copy, so point itself must still be in client coordinates.
bool CWebTable::HitTestCell(CZelvanView* view, const wxPoint& point, int& column, int& row)
{
    wxPoint p = point;
    if (CPageView* pageView = CPageView::Of(view))
        pageView->ClientToDoc(p);
    for (int c = 0; c < static_cast<int>(m_cells.size()); ++c)
        for (int r = 0; r < static_cast<int>(m_cells[c].size()); ++r)
        {
            const CTableEntry& entry = m_cells[c][r];
            // Entries covered by a spanning neighbour still hold a cell, so the visible test has
            // to come first. The qualified call runs the base class hit test even if the cell
            // class overrides it.
            if (entry.visible && entry.cell->CZelvanObject::HitTest(p, view, false))
            {
                column = c;
                row = r;
                return true;
            }
        }
    return false;
}

// Moves the current cell one visible entry forward or back in reading order, wrapping at both
// ends. In a grid of 3 columns and 2 rows, forward from (2, 0) gives (0, 1) and from (2, 1) gives
// (0, 0); backwards from (0, 0) gives (2, 1). Returns false when there is no current cell to start
// from.
bool CWebTable::SelectNextCell(bool openEditor, bool backwards)
{
    if (!IsInside(m_currentColumn, m_currentRow))
        return false;
    MarkVisible();
    const int columns = static_cast<int>(m_cells.size());
    const int rows = static_cast<int>(m_cells[0].size());
    int c = m_currentColumn;
    int r = m_currentRow;
    // Cell (0, 0) is always visible, so a full round always ends.
    for (long long steps = 0; steps < static_cast<long long>(columns) * rows; ++steps)
    {
        if (!backwards)
        {
            if (++c >= columns)
            {
                c = 0;
                if (++r >= rows)
                    r = 0;
            }
        }
        else if (--c < 0)
        {
            c = columns - 1;
            if (--r < 0)
                r = rows - 1;
        }
        if (m_cells[c][r].visible)
            break;
    }
    m_currentColumn = c;
    m_currentRow = r;
    DeselectAll();
    m_cells[c][r].selected = true;
    Invalidate();
    if (openEditor && View)
        m_cells[c][r].cell->OnOpen(View);
    return true;
}

void CWebTable::OnOpen(CZelvanView* view)
{
    // The open request carries no point, so the place of the last button press, stored by
    // OnLButtonDown, decides which cell opens.
    int column = -1;
    int row = -1;
    if (HitTestCell(view, m_pressPoint, column, row))
        m_cells[column][row].cell->OnOpen(view);
}

// Handles presses that select a whole row or column. A press on a single cell just records its
// point here; OnLButtonUp does the selecting.
void CWebTable::OnLButtonDown(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    m_pressPoint = point;
    wxPoint p = point;
    if (CPageView* pageView = CPageView::Of(view))
        pageView->ClientToDoc(p);
    const int code = HitTest(p, view, true);
    if (code == 13)
    {
        if (!IsInside(0, m_hitRow))
            return;
        if (!event.CmdDown())
            DeselectAll();
        // The value -1 means that no visible cell has been found yet. The loop flags every entry
        // in the row, covered ones too, and the first visible one becomes current. The column
        // branch below does the same with the axes swapped.
        m_currentColumn = -1;
        m_currentRow = m_hitRow;
        for (int c = 0; c < static_cast<int>(m_cells.size()); ++c)
        {
            CTableEntry& entry = m_cells[c][m_hitRow];
            entry.selected = true;
            if (m_currentColumn == -1 && entry.visible)
                m_currentColumn = c;
        }
        Invalidate();
    }
    else if (code == 12)
    {
        if (!IsInside(m_hitColumn, 0))
            return;
        if (!event.CmdDown())
            DeselectAll();
        m_currentRow = -1;
        m_currentColumn = m_hitColumn;
        std::vector<CTableEntry>& column = m_cells[m_hitColumn];
        for (int r = 0; r < static_cast<int>(column.size()); ++r)
        {
            column[r].selected = true;
            if (m_currentRow == -1 && column[r].visible)
                m_currentRow = r;
        }
        Invalidate();
    }
}

void CWebTable::OnLButtonUp(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    // A release counts as a click only at exactly the press point, so a drag leaves the selection
    // alone.
    if (point != m_pressPoint)
        return;
    int column = m_currentColumn;
    int row = m_currentRow;
    if (!HitTestCell(view, point, column, row))
        return;
    m_currentColumn = column;
    m_currentRow = row;
    CTableEntry& entry = m_cells[column][row];
    if (event.CmdDown())
    {
        entry.selected = !entry.selected;
        if (!entry.selected)
        {
            // Toggling a cell off also gives up the current cell. Later commands then take their
            // fallback: insertion uses the last cell, and OnEditCellHTML applies to the whole
            // table.
            m_currentColumn = -1;
            m_currentRow = -1;
        }
    }
    else
    {
        DeselectAll();
        entry.selected = true;
    }
    Invalidate();
    // The inspector shows the current cell's settings.
    GetDocumentHost().RefreshInspector(true);
}

// ---------------------------------------------------------------------------
// Inserting and deleting

bool CWebTable::InsertColumns(int count, bool after)
{
    if (count < 1 || m_cells.empty() || m_cells[0].empty())
        return false;
    const int columns = static_cast<int>(m_cells.size());
    const int rows = static_cast<int>(m_cells[0].size());
    // Dividing instead of multiplying keeps the size test free of overflow. Were the limit 100, a
    // table of 4 rows and 20 columns could take 5 more, since 20 is not above 25 - 5, but not 6.
    // The division is valid because empty grids were turned away above.
    if (count > WebTableMostInserted || columns > MaxArchivedListCount / rows - count)
        return false;
    // Without a current cell the last one is chosen, so inserting after it appends to the table.
    if (!IsInside(m_currentColumn, m_currentRow))
        SelectCell(columns - 1, rows - 1, false);
    BeginChange();
    const int k = m_currentColumn;
    // Index of the first new column in the enlarged grid. With k = 2, inserting after gives 3 and
    // inserting before gives 2, which pushes the old column 2 to the right.
    const int first = after ? k + 1 : k;
    std::vector<std::vector<CTableEntry>> added;
    for (int n = 0; n < count; ++n)
    {
        std::vector<CTableEntry> column(static_cast<size_t>(rows));
        for (int r = 0; r < rows; ++r)
        {
            auto* cell = static_cast<CWebTableCell*>(m_cells[k][r].cell->Clone(nullptr, nullptr));
            cell->m_html = WebTableDefaultCellHtml;
            PrepareNewCellText(cell);
            // The width comes from the top cell of the source column, so all cells of a new column
            // start equally wide.
            cell->m_width = m_cells[k][0].cell->m_width;
            AdoptCell(cell);
            column[r].cell = cell;
            column[r].visible = true;
            column[r].selected = false;
        }
        added.push_back(std::move(column));
    }
    // The grid is put together from three runs: old columns before first, the new ones, then the
    // rest. Moving the columns hands over their cell pointers, so existing cells keep their
    // addresses.
    std::vector<std::vector<CTableEntry>> grid;
    grid.reserve(static_cast<size_t>(columns + count));
    for (int c = 0; c < first; ++c)
        grid.push_back(std::move(m_cells[c]));
    for (std::vector<CTableEntry>& column : added)
        grid.push_back(std::move(column));
    for (int c = first; c < columns; ++c)
        grid.push_back(std::move(m_cells[c]));
    m_cells = std::move(grid);
    // m_columns has to follow the real column count before AdjustSize lays the table out.
    m_columns = columns + count;
    AdjustSize(View);
    EndChange();
    return true;
}

// The counterpart of InsertColumns for rows. Since the grid is stored by column, each column
// receives its own count new entries at the same index, which keeps all columns equally long.
bool CWebTable::InsertRows(int count, bool after)
{
    if (count < 1 || m_cells.empty() || m_cells[0].empty())
        return false;
    const int columns = static_cast<int>(m_cells.size());
    const int rows = static_cast<int>(m_cells[0].size());
    if (count > WebTableMostInserted || rows > MaxArchivedListCount / columns - count)
        return false;
    if (!IsInside(m_currentColumn, m_currentRow))
        SelectCell(columns - 1, rows - 1, false);
    BeginChange();
    const int k = m_currentRow;
    const int first = after ? k + 1 : k;
    for (int c = 0; c < columns; ++c)
    {
        std::vector<CTableEntry>& column = m_cells[c];
        std::vector<CTableEntry> added(static_cast<size_t>(count));
        for (CTableEntry& entry : added)
        {
            auto* cell = static_cast<CWebTableCell*>(column[k].cell->Clone(nullptr, nullptr));
            cell->m_html = WebTableDefaultCellHtml;
            PrepareNewCellText(cell);
            // From the second column on, column 0 already contains its new rows. When inserting
            // before, m_cells[0][k] is then one of the new cells, but that cell was given the
            // height of the old row k, so the value is the same.
            cell->m_height = m_cells[0][k].cell->m_height;
            AdoptCell(cell);
            entry.cell = cell;
            entry.visible = true;
            entry.selected = false;
        }
        column.insert(column.begin() + first, added.begin(), added.end());
    }
    m_rows = rows + count;
    AdjustSize(View);
    EndChange();
    return true;
}

// Deletes one column, with -1 standing for the current one and any other index outside the grid
// for the last one. The last remaining column is kept.
void CWebTable::DeleteColumn(int column)
{
    const int columns = static_cast<int>(m_cells.size());
    if (columns < 2)
        return;
    if (column == -1)
        column = m_currentColumn;
    if (column < 0 || column >= columns)
        column = columns - 1;
    BeginChange();
    // The span correction below depends on up-to-date visible flags, and must run before the erase
    // while the indices still describe the old grid.
    MarkVisible();
    const int rows = static_cast<int>(m_cells[0].size());
    if (column > 0)
        for (int r = 0; r < rows; ++r)
            for (int c = column - 1; c >= 0; --c)
            {
                if (!m_cells[c][r].visible)
                    continue;
                CWebTableCell* cell = m_cells[c][r].cell;
                // The nearest visible cell to the left loses one column of span if it reaches the
                // deleted column. A cell in column 1 with span 3 covers columns 1 to 3; deleting
                // column 2 gives 1 + 3 - 1 = 3, which is at least 2, so its span becomes 2.
                if (static_cast<long long>(c) + cell->m_colSpan - 1 >= column)
                    --cell->m_colSpan;
                break;
            }
    // Entries hold plain pointers, so erasing the column would not free its cells; they are
    // deleted first.
    for (CTableEntry& entry : m_cells[column])
        delete entry.cell;
    m_cells.erase(m_cells.begin() + column);
    m_columns = columns - 1;
    AdjustSize(View);
    EndChange();
}

void CWebTable::DeleteRow(int row)
{
    const int rows = m_cells.empty() ? 0 : static_cast<int>(m_cells[0].size());
    if (rows < 2)
        return;
    if (row == -1)
        row = m_currentRow;
    // Also catches -1 left over from a missing current cell, so the last row goes in that case.
    if (row < 0 || row >= rows)
        row = rows - 1;
    BeginChange();
    for (std::vector<CTableEntry>& column : m_cells)
    {
        delete column[row].cell;
        column.erase(column.begin() + row);
    }
    m_rows = rows - 1;
    AdjustSize(View);
    EndChange();
}

// ---------------------------------------------------------------------------
// Merging and splitting

namespace
{
// The selected visible entries, row by row and, within a row, column by
// column.
std::vector<WebTablePosition> WebTableSelectedByRows(const CWebTable& table)
{
    std::vector<WebTablePosition> found;
    const int columns = static_cast<int>(table.m_cells.size());
    const int rows = columns > 0 ? static_cast<int>(table.m_cells[0].size()) : 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
        {
            const CTableEntry& entry = table.m_cells[c][r];
            if (entry.selected && entry.visible)
                found.push_back({c, r});
        }
    return found;
}
} // namespace

// True when the selected visible cells lie in one row, number at least two and have no unselected
// visible cell between them. Comparing the first and last position is enough for the row test
// because the list is sorted by row.
bool CWebTable::CanMerge()
{
    MarkVisible();
    const std::vector<WebTablePosition> selected = WebTableSelectedByRows(*this);
    if (selected.empty())
        return false;
    const WebTablePosition first = selected.front();
    const WebTablePosition last = selected.back();
    if (first.row != last.row || first.column == last.column)
        return false;
    const int columns = static_cast<int>(m_cells.size());
    // The first visible, unselected cell from the start of the selection onwards. With columns 0,
    // 1 and 3 selected, the gap is 2 and the selected entry at 3 makes the result false.
    int gap = -1;
    for (int c = first.column; c < columns; ++c)
    {
        const CTableEntry& entry = m_cells[c][first.row];
        if (entry.visible && !entry.selected)
        {
            gap = c;
            break;
        }
    }
    if (gap == -1 || gap == columns - 1)
        return true;
    for (int c = gap + 1; c < columns; ++c)
        if (m_cells[c][first.row].selected)
            return false;
    return true;
}

void CWebTable::Merge()
{
    MarkVisible();
    const std::vector<WebTablePosition> selected = WebTableSelectedByRows(*this);
    if (selected.size() < 2)
    {
        Invalidate();
        return;
    }
    BeginChange();
    wxString text;
    // Holds the leftmost selected cell of each row. The other cells of that row are folded into it
    // by adding up their column spans: spans 1 and 2 give 3.
    std::vector<WebTablePosition> groups;
    int span = 0;
    auto closeGroup = [&]() { m_cells[groups.back().column][groups.back().row].cell->m_colSpan = span; };
    for (const WebTablePosition& at : selected)
    {
        CTableEntry& entry = m_cells[at.column][at.row];
        if (!groups.empty() && at.row == groups.back().row)
        {
            text = entry.cell->m_html + text;
            span += entry.cell->m_colSpan;
            // A merged-away entry keeps its cell and its place in the grid and is merely hidden,
            // so the grid stays rectangular.
            entry.visible = false;
            entry.selected = false;
            entry.cell->m_html.clear();
            entry.cell->RefreshCache = true;
            continue;
        }
        if (!groups.empty())
            closeGroup();
        groups.push_back(at);
        span = entry.cell->m_colSpan;
    }
    // The loop closes a row when the next one starts, so the last row still has to be closed here.
    // At least two cells are selected, so groups is not empty.
    closeGroup();

    CWebTableCell* merged = m_cells[groups.front().column][groups.front().row].cell;
    if (groups.size() > 1)
    {
        // The row leaders below are folded into the top one by adding up row spans, so three rows
        // of span 1 give 3. The column span remains the one found for the top row.
        int rowSpan = merged->m_rowSpan;
        for (size_t g = 1; g < groups.size(); ++g)
        {
            CTableEntry& entry = m_cells[groups[g].column][groups[g].row];
            text = entry.cell->m_html + text;
            rowSpan += entry.cell->m_rowSpan;
            entry.visible = false;
            entry.selected = false;
            entry.cell->m_html.clear();
            entry.cell->RefreshCache = true;
        }
        merged->m_rowSpan = rowSpan;
    }
    merged->m_html = text;
    merged->RefreshCache = true;
    Invalidate();
    EndChange();
}

bool CWebTable::CanSplit()
{
    MarkVisible();
    const std::vector<WebTablePosition> selected = WebTableSelectedByRows(*this);
    // Positions in the list are distinct, so equal first and last positions mean exactly one
    // selected cell.
    return !selected.empty() && selected.front().column == selected.back().column
        && selected.front().row == selected.back().row;
}

void CWebTable::Split()
{
    MarkVisible();
    const std::vector<WebTablePosition> selected = WebTableSelectedByRows(*this);
    if (selected.empty() || selected.front().row != selected.back().row)
        return;
    if (selected.size() == 1)
        SplitCell(selected.front().row, selected.front().column);
    Invalidate();
}

// Takes row before column, the reverse of IsInside and SelectCell. A spanning cell gives up its
// last column; a cell of span 1 needs a new grid column, which the other rows then absorb.
void CWebTable::SplitCell(int row, int column)
{
    if (!IsInside(column, row))
        return;
    BeginChange();
    // InsertColumns works beside the current column, so the split cell has to be current first.
    m_currentColumn = column;
    m_currentRow = row;
    CWebTableCell* split = m_cells[column][row].cell;
    if (split->m_colSpan != 1)
    {
        --split->m_colSpan;
        EndChange();
        return;
    }
    // Two halves and the spacing between them fill the old width: 100 with spacing 4 gives 48 + 4
    // + 48. The whole column is narrowed before inserting, because the new column copies its width
    // from this one.
    const double half = (split->m_width - m_cellSpacing) * 0.5;
    for (CTableEntry& entry : m_cells[column])
        entry.cell->m_width = half;
    if (!InsertColumns(1, true))
    {
        EndChange();
        return;
    }
    MarkVisible();
    for (int r = 0; r < static_cast<int>(m_cells[column].size()); ++r)
    {
        if (r == row)
            continue;
        // In the other rows the new column must not show up as a separate cell, so the nearest
        // visible cell at or left of the split column grows over it. A cell in column 0 with span
        // 2 gets span 3 when column 1 is split.
        for (int c = column; c >= 0; --c)
            if (m_cells[c][r].visible)
            {
                ++m_cells[c][r].cell->m_colSpan;
                break;
            }
    }
    EndChange();
}

// ---------------------------------------------------------------------------
// Cell HTML

bool CWebTable::OnEditCellHTML()
{
    if (!View)
        return false;
    if (IsInside(m_currentColumn, m_currentRow))
    {
        if (!m_cells[m_currentColumn][m_currentRow].cell->EditHTML())
            return false;
        // The edit has already happened inside EditHTML; the empty pair serves to report it
        // through EndChange.
        BeginChange();
        EndChange();
        return true;
    }
    // With no current cell, the top left cell is edited as a model and its tag and inside-cell
    // HTML is copied to every entry, hidden ones included. The content in m_html is not copied, so
    // each cell keeps its own text.
    CWebTableCell* first = GetCell(0, 0);
    if (!first || !first->EditHTML())
        return false;
    BeginChange();
    for (std::vector<CTableEntry>& column : m_cells)
        for (CTableEntry& entry : column)
        {
            entry.cell->BeforeTagHTML = first->BeforeTagHTML;
            entry.cell->AfterTagHTML = first->AfterTagHTML;
            entry.cell->InsideTagHTML = first->InsideTagHTML;
            entry.cell->m_insideCellHtml = first->m_insideCellHtml;
        }
    EndChange();
    return true;
}
