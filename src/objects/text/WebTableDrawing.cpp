// The table on the canvas: where its columns, rows and cells lie, how their
// sizes change, the hit test of its handles and borders, and its drawing.

#include "objects/text/WebTable.h"

#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/numdlg.h>
#include <wx/settings.h>

#include "document/DocumentSettings.h"
#include "document/PageView.h"
#include "document/ZelvanDoc.h"
#include "foundation/Border.h"
#include "foundation/Geometry.h"
#include "objects/text/WebTableCell.h"
#include "platform/TextMeasurer.h"

#include <algorithm>
#include <memory>

namespace
{
// The smallest width or height a column or row is given.
constexpr double WebTableSmallestSize = 3;

// A size worked out in 64 bits, cut into what an int holds and kept at
// least at the smallest size.
int WebTableSizeAtLeast3(long long size)
{
    // The lower bound is applied first, so a negative share such as -40 comes out as 3, and the
    // cast can't overflow.
    return static_cast<int>(std::min<long long>(std::max<long long>(size, 3), INT_MAX));
}

// The point lies in the rectangle less its last column and row, as the
// object hit tests count it.
bool WebTableInside(const wxRect& rect, const wxPoint& point)
{
    // A rectangle at x 10 with width 5 takes points 10 to 13. One with a side of 1 or less takes
    // no point at all.
    return rect.x <= point.x && point.x < rect.x + rect.width - 1 && rect.y <= point.y
        && point.y < rect.y + rect.height - 1;
}

// One side of a moved rectangle kept at least `least` long: a side that
// keeps its start grows at its end (unless its length did not change),
// one whose start moved keeps its end.
void WebTableKeepSideAtLeast(int& start, int& length, int oldStart, int oldLength, int least)
{
    if (length >= least)
        return;
    if (start == oldStart)
    {
        // With the start and the length both unchanged, this side was not being resized, so it
        // stays as it is even when it is shorter than `least`.
        if (length != oldLength)
            length = least;
    }
    else
    {
        // The end must be worked out from the old length, before that is overwritten. A side of
        // 100 to 300 whose start is dragged to 250 has length 50; with a least length of 80 the
        // end stays 300 and the start becomes 220.
        const int end = start + length;
        length = least;
        start = end - least;
    }
}

// Called before columns or rows change size: a cell still edited in place reports back through
// OnCellSizeChanged when it is moved, which would adjust the table in the middle of the caller's
// loop over its cells.
void WebTableCloseEditor(CZelvanView* view)
{
    if (CPageView* shown = CPageView::Of(view))
        shown->KillEditFocus();
}
} // namespace

// While it lives, the table's cells measure on one surface, each width of
// a cell once. The outermost of nested ones holds the surface.
class CWebTable::ResizeMeasuring
{
public:
    explicit ResizeMeasuring(CWebTable& table)
        : m_table(table)
        , m_outer(table.m_resizeDC == nullptr)
    {
        // A nested object leaves the surface and the resize number alone, so the sizes the cells
        // noted under that number stay usable.
        if (!m_outer)
            return;
        m_measurer = std::make_unique<CTextMeasurer>();
        // Without a usable measurer the table's surface stays null, and CWebTableCell::MoveTo
        // opens a measurer of its own.
        if (!m_measurer->IsOk())
            return;
        table.m_resizeDC = m_measurer->GetDC();
        // The cells store their measured size with this number, so stepping it puts the sizes of
        // earlier resizes out of use.
        ++table.m_resizeCount;
    }
    ~ResizeMeasuring()
    {
        // The pointer is cleared before m_measurer, which owns the surface, is destroyed with the
        // members. A nested object must not clear it, as the outer one still measures.
        if (m_outer)
            m_table.m_resizeDC = nullptr;
    }
    ResizeMeasuring(const ResizeMeasuring&) = delete;
    ResizeMeasuring& operator=(const ResizeMeasuring&) = delete;
    // The surface to measure on; null without a display.
    wxDC* GetDC() const { return m_table.m_resizeDC; }

private:
    CWebTable& m_table;
    const bool m_outer;
    std::unique_ptr<CTextMeasurer> m_measurer;
};

// ---------------------------------------------------------------------------
// Layout

double CWebTable::GetColumnWidth(int column) const
{
    // The cell in row 0 speaks for its whole column. Code that changes a width therefore has to
    // write it to all cells of the column, or the rows disagree.
    const CWebTableCell* cell = GetCell(column, 0);
    return cell ? cell->m_width : 0;
}

// Column 0 speaks for the row in the same way, so a new height goes to all cells of the row.
double CWebTable::GetRowHeight(int row) const
{
    const CWebTableCell* cell = GetCell(0, row);
    return cell ? cell->m_height : 0;
}

wxRect CWebTable::GetInnerRect()
{
    // Works on a normalized copy, so Rect keeps its own orientation. The result can have a
    // negative size when the table is smaller than its two borders.
    wxRect inner = Rect;
    NormalizeRect(inner);
    const int border = GetBorderWidth();
    inner.x += border;
    inner.y += border;
    inner.width -= 2 * border;
    inner.height -= 2 * border;
    return inner;
}

int CWebTable::GetCellBorderAllowance()
{
    // One pixel of cell outline on either side. Draw takes the same 2 off the cell's rectangle,
    // and the layout sums add it once per column or row.
    return GetBorderWidth() > 0 ? 2 : 0;
}

// Gives the canvas position where a column's or row's box begins. With the inner edge at 10,
// spacing 2, allowance 2 and widths 50 and 60, index 2 starts at 12 + 54 + 64 = 130. An index
// equal to the number of tracks gives the position after the last one.
double CWebTable::GetTrackStart(bool columns, int index)
{
    const double sp = m_cellSpacing;
    const double e = GetCellBorderAllowance();
    const wxRect inner = GetInnerRect();
    double start = (columns ? inner.x : inner.y) + sp;
    for (int k = 0; k < index; ++k)
        start += (columns ? GetColumnWidth(k) : GetRowHeight(k)) + sp + e;
    return start;
}

// The size that just holds the present columns and rows. Border 1, spacing 2, allowance 2 and two
// columns of 50 give 2 + 2 + 54 + 54 = 112. Fractions are summed as they are and converted once at
// the end, so they don't build up an error.
void CWebTable::GetMinSize(wxSize& size)
{
    const double border = GetBorderWidth();
    const double sp = m_cellSpacing;
    const double e = GetCellBorderAllowance();
    double width = 2 * border + sp;
    for (int c = 0; c < static_cast<int>(m_cells.size()); ++c)
        width += GetColumnWidth(c) + sp + e;
    double height = 2 * border + sp;
    const int rows = m_cells.empty() ? 0 : static_cast<int>(m_cells[0].size());
    for (int r = 0; r < rows; ++r)
        height += GetRowHeight(r) + sp + e;
    size = wxSize(WebTableToInt(width), WebTableToInt(height));
}

bool CWebTable::AdjustSize(CZelvanView* view)
{
    wxRect rect = Rect;
    NormalizeRect(rect);
    wxSize size;
    GetMinSize(size);
    rect.width = size.x;
    rect.height = size.y;
    // The base class's MoveTo is called on purpose: the table's own would share the difference out
    // among the columns and rows again, although they already have their final sizes.
    CZelvanObject::MoveTo(rect, view);
    return true;
}

// Lays the grid out afresh with equal columns and rows, dropping the sizes they had. It relies on
// all columns having as many entries as the first.
void CWebTable::ResizeTable()
{
    const wxRect inner = GetInnerRect();
    const int columns = static_cast<int>(m_cells.size());
    const int rows = columns > 0 ? static_cast<int>(m_cells[0].size()) : 0;
    // Also keeps the divisions below from dividing by zero.
    if (columns == 0 || rows == 0)
        return;
    const long long sp = m_cellSpacing;
    const long long e = GetCellBorderAllowance();
    // A rectangle too small for its columns or rows still gives each of
    // them the smallest size.
    const long long w = (inner.width - (columns + 1) * sp) / columns;
    const long long h = (inner.height - (rows + 1) * sp) / rows;
    const int width = WebTableSizeAtLeast3(w);
    // The last column takes what the whole-number division leaves over. An inner width of 100 with
    // three columns and spacing 2 gives 92 / 3 = 30 for the first two and 100 - 60 - 8 = 32 for
    // the last.
    const int lastWidth = WebTableSizeAtLeast3(inner.width - (columns - 1) * w - (columns + 1) * sp);
    const int height = WebTableSizeAtLeast3(h);
    const int lastHeight = WebTableSizeAtLeast3(inner.height - (rows - 1) * h - (rows + 1) * sp);

    double x = inner.x + static_cast<double>(sp);
    for (int c = 0; c < columns; ++c)
    {
        double y = inner.y + static_cast<double>(sp);
        const int cellWidth = c < columns - 1 ? width : lastWidth;
        for (int r = 0; r < rows; ++r)
        {
            CWebTableCell* cell = m_cells[c][r].cell;
            cell->m_width = cellWidth;
            cell->m_height = r < rows - 1 ? height : lastHeight;
            cell->Rect = wxRect(WebTableToInt(x), WebTableToInt(y), cellWidth, WebTableToInt(cell->m_height));
            y += cell->m_height + static_cast<double>(sp + e);
        }
        x += cellWidth + static_cast<double>(sp + e);
    }
}

// Sets the column width in one cell and lets the cell fit its rectangle to it. The rectangle is
// asked for 2 pixels narrower than the column; a cell not being edited may make it wider for its
// text, while m_width keeps the width given here.
void CWebTable::MoveCellToWidth(CWebTableCell* cell, double width, CZelvanView* view)
{
    cell->m_width = width;
    wxRect rect = cell->Rect;
    rect.width = WebTableToInt(width) - 2;
    cell->MoveTo(rect, view);
}

// Sets a row to the wanted height or to that of its tallest content, whichever is greater. The
// column widths must be settled first, because the text is measured at them.
void CWebTable::FitRowHeight(int row, double height, wxDC* dc, bool contentWidth)
{
    double content = 0;
    for (std::vector<CTableEntry>& column : m_cells)
    {
        CWebTableCell* cell = column[static_cast<size_t>(row)].cell;
        // With contentWidth a cell spanning two columns is measured across both, so its text wraps
        // as it does in the span; otherwise its rectangle's width alone counts.
        const int width = contentWidth ? cell->GetWidth() : cell->Rect.width;
        content = std::max(content, static_cast<double>(cell->MeasureInResize(dc, width).y + 2));
    }
    // The tallest cell must be known before any is written, hence two passes. Contents needing 30
    // and 42 with a wanted height of 35 give all cells of the row 42 + 2 = 44.
    const double fitted = std::max(std::max(content, height), WebTableSmallestSize);
    for (std::vector<CTableEntry>& column : m_cells)
        column[static_cast<size_t>(row)].cell->m_height = fitted;
}

// ---------------------------------------------------------------------------
// Resizing the whole table

void CWebTable::MoveTo(wxRect const& rect, CZelvanView* view)
{
    if (rect == Rect)
        return;
    WebTableCloseEditor(view);
    if (m_altResize)
    {
        MoveToEx(rect, view);
        return;
    }

    // Must live until the rows are fitted: the cells' MoveTo and FitRowHeight both measure on this
    // surface, and a width measured in one is reused in the other.
    const ResizeMeasuring measuring(*this);
    const int columns = static_cast<int>(m_cells.size());
    const int rows = columns > 0 ? static_cast<int>(m_cells[0].size()) : 0;
    const double border = GetBorderWidth();
    const double sp = m_cellSpacing;
    // The sizes before the resize, column by column. The loop at the end walks the grid in the
    // same order, so one running index matches them.
    std::vector<double> widths;
    std::vector<double> heights;
    for (std::vector<CTableEntry>& column : m_cells)
        for (CTableEntry& entry : column)
        {
            widths.push_back(entry.cell->m_width);
            heights.push_back(entry.cell->m_height);
        }

    if (rect.width != Rect.width && rows > 0)
    {
        const double d = rect.width - Rect.width;
        const double w0 = Rect.width - 2 * border - (columns + 1) * sp;
        for (std::vector<CTableEntry>& column : m_cells)
            for (CTableEntry& entry : column)
            {
                // Columns grow in proportion to their width. A table going from 200 to 250 with
                // border 1, spacing 2 and two columns of 96 has an inner width of 192, so each
                // column becomes 96 + 96 / 192 * 50 = 121.
                const double w = entry.cell->m_width;
                // Without inner width to share out, the columns share the
                // change evenly.
                const double grown = w0 > 0 ? w + w / w0 * d : w + d / columns;
                MoveCellToWidth(entry.cell, std::max(grown, WebTableSmallestSize), view);
            }
    }
    // Heights come after widths, since a changed width can wrap the text differently and alter the
    // height it needs.
    if (rect.height != Rect.height && rows > 0)
    {
        const double d = rect.height - Rect.height;
        const double h0 = Rect.height - 2 * border - (rows + 1) * sp;
        for (int r = 0; r < rows; ++r)
        {
            const double h = GetRowHeight(r);
            // This is the height wished for; FitRowHeight raises it where the text needs more, so
            // a table can't be squeezed below its content.
            const double q = h0 > 0 ? h + h / h0 * d : h + d / rows;
            FitRowHeight(r, q, measuring.GetDC(), true);
        }
    }
    size_t i = 0;
    for (std::vector<CTableEntry>& column : m_cells)
        for (CTableEntry& entry : column)
        {
            // An exact comparison is enough here: a size this resize did not touch was never
            // recalculated, and it keeps its fraction.
            if (entry.cell->m_width != widths[i])
                entry.cell->m_width = RoundDouble(entry.cell->m_width + 0.5);
            if (entry.cell->m_height != heights[i])
                entry.cell->m_height = RoundDouble(entry.cell->m_height + 0.5);
            ++i;
        }

    wxRect moved = rect;
    wxSize least;
    // Asked for after the rounding, so that the rectangle fits the final sizes. Rect still holds
    // the old rectangle here, which tells which edges were moved.
    GetMinSize(least);
    WebTableKeepSideAtLeast(moved.x, moved.width, Rect.x, Rect.width, least.x);
    WebTableKeepSideAtLeast(moved.y, moved.height, Rect.y, Rect.height, least.y);
    CZelvanObject::MoveTo(moved, view);
}

// Resizes the table by its last column and last row alone; the others keep their sizes. Widening a
// table by 20 makes the last column 20 wider, whereas MoveTo would spread the change.
void CWebTable::MoveToEx(const wxRect& rect, CZelvanView* view)
{
    wxRect moved = rect;
    NormalizeRect(moved);
    wxRect old = Rect;
    NormalizeRect(old);
    const double d = moved.width - old.width;
    const double e2 = moved.height - old.height;
    const int columns = static_cast<int>(m_cells.size());
    const int rows = columns > 0 ? static_cast<int>(m_cells[0].size()) : 0;

    // A row count above zero also means there is at least one column, so the last column's index
    // is valid.
    if (rows > 0)
    {
        const ResizeMeasuring measuring(*this);
        for (CTableEntry& entry : m_cells[static_cast<size_t>(columns - 1)])
            MoveCellToWidth(entry.cell, std::max(entry.cell->m_width + d, WebTableSmallestSize), view);
        FitRowHeight(rows - 1, GetRowHeight(rows - 1) + e2, measuring.GetDC(), false);
    }

    wxSize least;
    GetMinSize(least);
    // A rectangle too narrow for the columns goes back to the old left edge and takes the least
    // width; the height below is handled alike with the top edge.
    if (moved.width < least.x)
    {
        moved.x = Rect.x;
        moved.width = least.x;
    }
    if (moved.height < least.y)
    {
        moved.y = Rect.y;
        moved.height = least.y;
    }
    CZelvanObject::MoveTo(moved, view);
}

// ---------------------------------------------------------------------------
// Columns and rows

void CWebTable::MoveHandleTo(int handle, wxPoint point, CZelvanView* view)
{
    const int columns = static_cast<int>(m_cells.size());
    const int rows = columns > 0 ? static_cast<int>(m_cells[0].size()) : 0;
    switch (handle)
    {
    case 10:
    {
        WebTableCloseEditor(view);
        const ResizeMeasuring measuring(*this);
        // The hit column is the one to the right of the dragged border, so the column that changes
        // is k - 1. The columns after it keep their widths and the table grows or shrinks instead.
        const int k = m_hitColumn;
        if (k >= 1 && k < columns)
        {
            // The distance from where column k starts now to the pointer: with its start at 130
            // and the pointer at 150, the column before it gets 20 wider.
            const double d = point.x - WebTableToInt(GetTrackStart(true, k));
            // A padding of 5 keeps the column at 100 or more; without padding the smallest size of
            // 3 applies.
            const double least = std::max(20.0 * m_cellPadding, WebTableSmallestSize);
            for (CTableEntry& entry : m_cells[static_cast<size_t>(k - 1)])
                MoveCellToWidth(entry.cell, std::max(entry.cell->m_width + d, least), view);
        }
        // All rows are refitted, as the text of the narrowed or widened column may wrap anew.
        // Their present height is passed as the wish, so they can grow here but not shrink.
        for (int r = 0; r < rows; ++r)
            FitRowHeight(r, GetRowHeight(r), measuring.GetDC(), true);
        AdjustSize(view);
        return;
    }
    case 11:
    {
        WebTableCloseEditor(view);
        CTextMeasurer measurer;
        const int k = m_hitRow;
        if (k >= 1 && k < rows)
        {
            const double d = point.y - WebTableToInt(GetTrackStart(false, k));
            // Padding 4 sets a floor of 18. The loop below raises it to the tallest text in the
            // row, so that a drag upwards stops at the content.
            double least = 2.0 * m_cellPadding + 10;
            for (std::vector<CTableEntry>& column : m_cells)
            {
                CWebTableCell* cell = column[static_cast<size_t>(k - 1)].cell;
                least = std::max(least, static_cast<double>(cell->MeasureAt(measurer.GetDC(), cell->Rect.width).y + 2));
            }
            for (std::vector<CTableEntry>& column : m_cells)
            {
                CWebTableCell* cell = column[static_cast<size_t>(k - 1)].cell;
                cell->m_height = std::max(cell->m_height + d, least);
            }
        }
        AdjustSize(view);
        return;
    }
    // These mark the strips along the top and left edges, where HitTest finds a whole column or
    // row; dragging there changes no size.
    case 12:
    case 13:
        return;
    default:
        CZelvanObject::MoveHandleTo(handle, point, view);
        return;
    }
}

void CWebTable::SetColumnWidth(int column, int width)
{
    SetTrackSize(true, column, width);
}

void CWebTable::SetRowHeight(int row, int height)
{
    SetTrackSize(false, row, height);
}

// Reaches an absolute size through the same paths as a drag with the mouse, so the limits for text
// and padding hold here too.
void CWebTable::SetTrackSize(bool columns, int index, int size)
{
    const int rows = m_cells.empty() ? 0 : static_cast<int>(m_cells[0].size());
    const int count = columns ? static_cast<int>(m_cells.size()) : rows;
    // Leaving before BeginChange keeps its pairing with EndChange intact.
    if (index < 0 || index >= count || rows == 0)
        return;
    BeginChange();
    const double sp = m_cellSpacing;
    const double e = GetCellBorderAllowance();
    const double start = GetTrackStart(columns, index);
    (columns ? m_hitColumn : m_hitRow) = index + 1;
    // The last track has no divider after it, so the table's own edge is moved instead, and
    // MoveToEx gives the whole difference to this track.
    if (index == count - 1)
    {
        wxRect rect = Rect;
        (columns ? rect.width : rect.height) +=
            size - WebTableToInt(columns ? GetColumnWidth(index) : GetRowHeight(index));
        MoveToEx(rect, View);
    }
    else
    {
        // The divider after the track moves to its new far edge.
        const int edge = size + WebTableToInt(start + sp + e);
        // MoveHandleTo subtracts the start of the next track from this edge, which leaves the
        // wanted size less the present one. A column starting at 12 with width 50, spacing 2 and
        // allowance 2 has its neighbour at 66; size 70 gives the edge 86, so it grows by 20.
        MoveHandleTo(columns ? 10 : 11, columns ? wxPoint(edge, 0) : wxPoint(0, edge), View);
    }
    EndChange();
}

void CWebTable::OnSize(bool columns)
{
    if (!IsInside(m_currentColumn, m_currentRow))
        return;
    const int current = WebTableToInt(columns ? GetColumnWidth(m_currentColumn) : GetRowHeight(m_currentRow));
    const long value = columns
        ? wxGetNumberFromUser(_("Set column width"), _("Width:"), _("Table Column Width"),
                              std::min(std::max(current, 1), 999), 1, 999, nullptr, wxDefaultPosition)
        : wxGetNumberFromUser(_("Set row height"), _("Height:"), _("Table Row Height"),
                              std::min(std::max(current, 1), 999), 1, 999, nullptr, wxDefaultPosition);
    // The dialog returns -1 when it is cancelled, which can't be mistaken for a size because those
    // start at 1.
    if (value == -1)
        return;
    BeginChange();
    // A column with three selected cells is set three times. The value is an absolute size and not
    // a difference, so the repeats don't add up.
    for (int c = 0; c < static_cast<int>(m_cells.size()); ++c)
        for (int r = 0; r < static_cast<int>(m_cells[c].size()); ++r)
        {
            const CTableEntry& entry = m_cells[c][r];
            if (!entry.selected || !entry.visible)
                continue;
            if (columns)
                SetColumnWidth(c, static_cast<int>(value));
            else
                SetRowHeight(r, static_cast<int>(value));
        }
    EndChange();
}

// Called by a cell whose in-place editor changed its size. The row grows when the cell no longer
// fits, and is not shrunk here.
void CWebTable::OnCellSizeChanged(CWebTableCell* cell)
{
    if (!cell)
        return;
    const int column = cell->GetColumn();
    const int row = cell->GetRow();
    if (column < 0 || row < 0)
        return;
    const int rows = static_cast<int>(m_cells[0].size());
    double below = 0;
    // The rows the cell spans below its own already give it room; a span reaching past the last
    // row is counted only as far as the grid goes.
    if (cell->m_rowSpan >= 2)
        for (int r = row + 1; r < rows && r - row < cell->m_rowSpan; ++r)
            below += WebTableToInt(GetRowHeight(r));
    const double h = cell->Rect.height;
    // A cell 45 high in a row of 20 that also spans a row of 15 needs 47 but has 35. Its own row
    // becomes 45 - 15 + 2 = 32, and the two rows together then give 47.
    if (h + 2 > below + cell->m_height)
    {
        for (std::vector<CTableEntry>& entries : m_cells)
            entries[static_cast<size_t>(row)].cell->m_height = h - below + 2;
        AdjustSize(View);
    }
}

void CWebTable::AdjustCellPadding(CZelvanView* view, int padding)
{
    if (padding == m_cellPadding)
    {
        AdjustSize(view);
        return;
    }
    // Columns and rows change by the difference in padding: going from 4 to 10 turns a width of 50
    // into 56.
    const double d = static_cast<double>(padding) - m_cellPadding;
    for (std::vector<CTableEntry>& column : m_cells)
        for (CTableEntry& entry : column)
        {
            // The padding has to be set before the cell is moved, because the move measures the
            // text with it; a size learnt with another padding is then no longer accepted.
            entry.cell->m_padding = padding;
            MoveCellToWidth(entry.cell, std::max(entry.cell->m_width + d, WebTableSmallestSize), view);
        }
    CTextMeasurer measurer;
    const int rows = m_cells.empty() ? 0 : static_cast<int>(m_cells[0].size());
    for (int r = 0; r < rows; ++r)
        FitRowHeight(r, GetRowHeight(r) + d, measurer.GetDC(), false);
    AdjustSize(view);
    m_cellPadding = padding;
}

// ---------------------------------------------------------------------------
// Handles

wxCursor CWebTable::GetHandleCursor(int handle)
{
    // The numbers are those HitTest returns: 10 and 11 for the borders between columns and rows,
    // 12 and 13 for the strips that stand for a whole column or row.
    switch (handle)
    {
    case 10:
        return wxCursor(wxCURSOR_SIZEWE);
    case 11:
        return wxCursor(wxCURSOR_SIZENS);
    case 12:
        return m_columnCursor;
    case 13:
        return m_rowCursor;
    default:
        return CZelvanObject::GetHandleCursor(handle);
    }
}

int CWebTable::HitTest(const wxPoint& point, CZelvanView* view, bool handles)
{
    // MoveHandleTo later reads the column and row noted here, so a hit from an earlier point must
    // not remain.
    m_hitColumn = -1;
    m_hitRow = -1;
    wxRect table = Rect;
    NormalizeRect(table);
    if (!handles)
        return WebTableInside(table, point) ? 1 : 0;
    const int count = GetHandleCount();
    // The table's own handles come before its strips and inner borders, which they can overlap.
    for (int i = 1; i <= count; ++i)
        if (WebTableInside(GetHandleRect(i, view), point))
            return i;
    if (!WebTableInside(table, point))
        return 0;

    const int border = GetBorderWidth();
    const double sp = m_cellSpacing;
    const double e = GetCellBorderAllowance();
    const int columns = static_cast<int>(m_cells.size());
    const int rows = columns > 0 ? static_cast<int>(m_cells[0].size()) : 0;

    // The left strip is tested before the top one, so a point that lies in both and beside a row
    // counts as that row.
    if (point.x <= table.x + border + m_cellSpacing)
    {
        double position = table.y + sp;
        for (int r = 0; r < rows; ++r)
        {
            const double h = GetRowHeight(r);
            if (WebTableToInt(position) <= point.y && point.y <= WebTableToInt(position + h))
            {
                m_hitColumn = 0;
                m_hitRow = r;
                return 13;
            }
            position += h + sp + e;
        }
    }
    if (point.y <= table.y + border + m_cellSpacing)
    {
        double position = table.x + sp;
        for (int c = 0; c < columns; ++c)
        {
            const double w = GetColumnWidth(c);
            if (WebTableToInt(position) <= point.x && point.x <= WebTableToInt(position + w))
            {
                m_hitColumn = c;
                m_hitRow = 0;
                return 12;
            }
            position += w + sp + e;
        }
    }

    const wxRect inner = GetInnerRect();
    double x = inner.x + sp;
    for (int c = 0; c < columns; ++c)
    {
        double y = inner.y + sp;
        for (int r = 0; r < rows; ++r)
        {
            const CTableEntry& entry = m_cells[c][r];
            const CWebTableCell* cell = entry.cell;
            // The zone covers the spacing and 2 pixels on either side, so it can be grabbed even
            // without spacing. For a column at x 100 with spacing 2 it runs from 96 to 101.
            const wxRect columnBorder(WebTableToInt(x - sp - 2), WebTableToInt(y), m_cellSpacing + 4,
                                      WebTableToInt(cell->m_height));
            // The first column has no divider before it; its left side is the table's edge. Where
            // a column and a row border of the same cell cross, the column wins.
            if (c > 0 && columnBorder.Contains(point))
            {
                m_hitColumn = c;
                m_hitRow = r;
                if (entry.visible)
                    return 10;
            }
            const wxRect rowBorder(WebTableToInt(x), WebTableToInt(y - sp - 2), WebTableToInt(cell->m_width),
                                   m_cellSpacing + 4);
            if (r > 0 && rowBorder.Contains(point))
            {
                m_hitColumn = c;
                m_hitRow = r;
                return 11;
            }
            y += cell->m_height + sp + e;
        }
        x += GetColumnWidth(c) + sp + e;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Drawing

void CWebTable::DrawBorder(wxDC* dc, wxRect& rect)
{
    const int width = GetBorderWidth();
    if (!dc || width <= 0)
        return;
    CBorder border;
    border.SetWidth(width);
    border.SetColor(GetBorderColor());
    const int style = GetBorderStyle();
    // A style of 0 stands for no choice made, and is drawn as a solid line; the cells' outlines
    // follow the same rule.
    border.SetStyle(style == 0 ? CBorder::StyleSolid : style);
    border.DrawOnBox(dc, rect);
}

void CWebTable::DrawCell(wxDC* dc, CWebTableCell& cell, const wxRect& box, bool selected, bool bordered,
                          bool outlines)
{
    if (bordered)
    {
        CBorder outline;
        outline.SetWidth(1);
        outline.SetColor(cell.m_borderColor);
        outline.SetStyle(cell.BorderStyle == 0 ? CBorder::StyleSolid : cell.BorderStyle);
        outline.DrawOnBox(dc, box);
    }
    else if (outlines)
    {
        dc->SetPen(wxPen(wxColour(188, 188, 188), 1, wxPENSTYLE_DOT));
        dc->SetBrush(*wxTRANSPARENT_BRUSH);
        dc->DrawRectangle(box);
    }
    // Remembered because the selection changes the mode for this one drawing; it is put back at
    // the end, so a selected cell keeps its own fill setting.
    const int fillMode = cell.BackgroundMode;
    if (selected && !cell.InPlaceEditing)
    {
        dc->SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
        dc->SetPen(*wxTRANSPARENT_PEN);
        // The highlight fills the cell's rectangle and not the box, so the outline drawn before
        // stays visible. Draw must have set that rectangle beforehand.
        dc->DrawRectangle(cell.Rect);
        cell.BackgroundMode = 2;
    }
    // The cell borrows the table's container for the time of its drawing and has none again
    // afterwards.
    cell.ContainerID = ContainerID;
    cell.Draw(dc);
    cell.ContainerID = -1;
    cell.BackgroundMode = fillMode;
}

void CWebTable::Draw(wxDC* dc)
{
    if (!dc)
        return;
    MarkVisible();
    wxRect rect = Rect;
    NormalizeRect(rect);
    // When this returns true it takes the place of the fill modes below. The border follows the
    // fill, which would otherwise paint over it.
    if (!DrawBackgroundStyle(dc, rect))
    {
        switch (BackgroundMode)
        {
        case 3:
        case 4:
        case 5:
        case 6:
            DrawFillEffect(dc, rect);
            break;
        case 1:
            if (!BackgroundImage.empty())
                DrawBackgroundImageEx(dc, rect, m_backgroundImage, BackgroundImage);
            break;
        case 0:
            dc->SetBrush(wxBrush(BackgroundColor, wxBRUSHSTYLE_SOLID));
            dc->SetPen(*wxTRANSPARENT_PEN);
            dc->DrawRectangle(rect);
            break;
        default:
            break;
        }
    }
    DrawBorder(dc, rect);

    const wxRect inner = GetInnerRect();
    const int border = GetBorderWidth();
    const int e = GetCellBorderAllowance();
    const int one = border > 0 ? 1 : 0;
    const int sp = m_cellSpacing;
    const int columns = static_cast<int>(m_cells.size());
    const int rows = columns > 0 ? static_cast<int>(m_cells[0].size()) : 0;
    // A table that is not selected in its view, or has no view, loses its current cell and its
    // cell selection as it is drawn.
    if (columns > 0 && rows > 0 && (!View || !CPageView::Of(View)->IsSelected(this)))
    {
        m_currentColumn = -1;
        m_currentRow = -1;
        DeselectAll();
    }
    // The setting is a function that may not be installed; the outlines are shown then.
    const bool outlines =
        CDocumentSettings::ShowTableCellOutlines ? CDocumentSettings::ShowTableCellOutlines() : true;
    CZelvanObject* container =
        ContainerID != -1 && Document && PageItem ? Document->GetObjectFromID(PageItem, ContainerID) : nullptr;
    // The surface the DC draws on, in the table's coordinates (a paint's
    // bitmap of the damaged part, a window's visible part): a cell wholly
    // beyond it changes no pixel and is placed but not drawn. Only on a DC
    // that draws through a graphics context.
    wxRect surface;
    // Without a graphics context the surface stays empty, and the test below then lets every cell
    // be drawn.
    if (dc->GetGraphicsContext())
    {
        const wxSize size = dc->GetSize();
        surface = wxRect(dc->DeviceToLogical(0, 0), dc->DeviceToLogicalRel(size.x, size.y));
    }
    const auto beyond = [&surface](const wxRect& box, const CWebTableCell* cell) {
        // A cell's drawing lies within its box (the outline's pixel with a
        // margin); one not measured yet, or to forget what it kept, draws
        // all the same.
        return surface.width > 0 && surface.height > 0 && box.width > 0 && box.height > 0 && !cell->InPlaceEditing
            && cell->m_textHeightValid && !cell->RefreshCache
            && !wxRect(box.x - 2, box.y - 2, box.width + 4, box.height + 4).Intersects(surface);
    };

    // Positions are summed with their fractions and converted only where a pixel is needed, so the
    // error doesn't grow from column to column.
    double x = inner.x + sp;
    for (int c = 0; c < columns; ++c)
    {
        double y = inner.y + sp;
        for (int r = 0; r < rows; ++r)
        {
            const CTableEntry& entry = m_cells[c][r];
            CWebTableCell* cell = entry.cell;
            // Summed wide, so that sizes read from a file cannot overflow.
            long long spanWidth = WebTableToInt(cell->m_width) + e;
            long long spanHeight = WebTableToInt(cell->m_height);
            if (cell->m_colSpan >= 2)
            {
                // A span past the last column is cut there, and stays cut.
                if (cell->m_colSpan > columns - c)
                    cell->m_colSpan = columns - c;
                // Spanned columns add their width and the gap before them. Widths 50 and 60 with
                // spacing 2 and allowance 2 give 52 + 4 + 60 = 116, which ends exactly where the
                // second column's box ends.
                for (int k = 1; k < cell->m_colSpan; ++k)
                    spanWidth += e + sp + WebTableToInt(m_cells[c + k][r].cell->m_width);
            }
            spanHeight += e;
            // A row span past the last row is cut by the loop's condition; unlike the column span,
            // the stored value is left alone.
            if (cell->m_rowSpan >= 2)
                for (int k = 1; k < cell->m_rowSpan && r + k < rows; ++k)
                    spanHeight += e + sp + WebTableToInt(m_cells[c][r + k].cell->m_height);
            int cw = WebTableToInt(static_cast<double>(spanWidth));
            int ch = WebTableToInt(static_cast<double>(spanHeight));

            // A cell that is not visible is neither placed nor drawn, but its column and row still
            // advance the positions.
            if (entry.visible)
            {
                // The last column is stretched or cut to end one spacing before the inner edge,
                // whatever the sum of the widths. With the inner right edge at 210, x at 112 and
                // spacing 2 it gets 96.
                if (c == columns - 1)
                    cw = inner.x + inner.width - WebTableToInt(x) - sp;
                if (r == rows - 1)
                    ch = inner.y + inner.height - WebTableToInt(y) - sp;
                const wxRect box(WebTableToInt(x), WebTableToInt(y), cw, ch);
                // With a border the cell lies one pixel inside its box on all sides, leaving room
                // for the outline. This is set also for a cell that is then skipped, since other
                // code relies on its position.
                cell->Rect = wxRect(box.x + one, box.y + one, cw - e, ch - e);
                cell->View = View;
                if (!beyond(box, cell))
                    DrawCell(dc, *cell, box, entry.selected, border > 0, outlines);
                // The drawing uses coordinates relative to the container; afterwards the rectangle
                // is shifted by the container's position. The shift doesn't add up, because the
                // next drawing sets the rectangle anew.
                if (container)
                    cell->Rect.Offset(container->Rect.x, container->Rect.y);
            }
            // Moves on by this row's height and not by the spanned one, as the cells under a span
            // are visited in their own turn.
            y += cell->m_height + sp + e;
        }
        x += GetColumnWidth(c) + sp + e;
    }
}
