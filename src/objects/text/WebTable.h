#pragma once

#include <wx/cursor.h>
#include <wx/image.h>

#include "document/ZelvanObject.h"

#include <vector>

class CWebTableCell;
class wxPropertyGrid;

// A size or position held as a real, cut to an integer; not a number is 0,
// and values beyond ten million pixels either way are held there.
int WebTableToInt(double value);

// One position of a table's grid.
struct CTableEntry
{
    CWebTableCell* cell = nullptr;     // owned by the table
    bool visible = true;               // not covered by a spanning cell
    bool selected = false;             // part of the cell selection
};

// The table page object: rich-text cells in a grid of columns and rows. The
// grid is column-major: m_cells[c][r] is row r of column c. Column widths
// and row heights are kept in the cells (the row-0 cell of a column, the
// column-0 cell of a row).
//
// Every operation that changes the table for the user (inserting, deleting,
// merging, splitting, setting a width or height, cell HTML) marks the
// document modified and takes one undo checkpoint of the page itself; the
// callers take none of their own.
class CWebTable : public CZelvanObject
{
public:
    CWebTable();
    explicit CWebTable(const wxRect& rect);

    // Sets every default and builds the strip cursors.
    void CommonConstruct();
    // A new table of 2 columns and 2 rows filling the rectangle.
    bool Initialize();
    // A grid of m_columns by m_rows new default cells; none when either is 0.
    void AllocateTable();
    // Deletes every cell; the counts stay.
    void FreeTable();
    // Gives every cell the table's page item.
    void InitializePageItem() override;
    // The style classes the cells' HTML names.
    void GetOwnStyleClasses(wxArrayString& classes) override;
    // Recomputes the visible flags from the spans.
    void MarkVisible();
    // The cell at a position, or null outside the grid.
    CWebTableCell* GetCell(int column, int row) const;
    // Whether the position lies inside the grid.
    bool IsInside(int column, int row) const;

    // --- Page-object contract ---------------------------------------------

    ~CWebTable() override;
    wxString GetName() override;
    int GetImageIndex() override;
    // The background image files of the table and of its cells (column by
    // column), the empty ones left out, as one list.
    int GetAssetCount() override;
    wxString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, wxString& file) override;
    // The links of the cells' m_html texts as one list.
    int GetURLCount() override;
    wxString GetURL(int index) override;
    void SetURL(int index, wxString& url) override;
    // Adds every cell's own names and the links of its text.
    void VisitLocalFiles(const LocalFileVisit& visit) override;
    void GetStyles(wxArrayString& styles) override;
    wxCursor GetHandleCursor(int handle) override;
    void Draw(wxDC* dc) override;
    // Resizes all columns and rows in proportion (with Alt only the last
    // column and row, MoveToEx).
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    // 1 to 8 the resize handles, 10 a column border, 11 a row border, 12 the
    // column strip above the table, 13 the row strip left of it; 0 nothing.
    int HitTest(const wxPoint& point, CZelvanView* view, bool handles) override;
    // 10 and 11 drag a border; 12 and 13 do nothing.
    void MoveHandleTo(int handle, wxPoint point, CZelvanView* view) override;
    // Opens the editor of the visible cell under the last press.
    void OnOpen(CZelvanView* view) override;
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    // Strip presses select a whole column or row.
    void OnLButtonDown(CZelvanView* view, wxMouseEvent& event, const wxPoint& point) override;
    // A click on a cell selects it (Ctrl adds or removes it).
    void OnLButtonUp(CZelvanView* view, wxMouseEvent& event, const wxPoint& point) override;
    bool IncludeEventAction(int action) override;
    bool Serialize(wxSerialize& archive) override;
    // The table's background file, then every cell's, row by row.
    void SerializeFileContents(wxSerialize& archive) override;
    void FreeMemory() override;

    // Moves the current cell on (Tab); false when there is none.
    virtual bool SelectNextCell(bool openEditor, bool backwards);
    // Handles no key.
    virtual bool OnKeyDown(unsigned int keyCode, unsigned int repeat, unsigned int flags);

    // --- Selection --------------------------------------------------------

    void SelectCell(int column, int row, bool add);
    void DeselectAll();
    // The visible cell under the point, given in the view's client
    // coordinates as the canvas passes them; false when there is none.
    bool HitTestCell(CZelvanView* view, const wxPoint& point, int& column, int& row);

    // --- Structure --------------------------------------------------------

    // Insert count columns or rows beside the current cell (the last cell
    // when there is none); false when nothing was inserted.
    bool InsertColumns(int count, bool after);
    bool InsertRows(int count, bool after);
    // -1: the current cell's column or row. The only column or row stays.
    void DeleteColumn(int column);
    void DeleteRow(int row);
    // Merges the selected visible cells of one row.
    void Merge();
    bool CanMerge();
    void Split();
    bool CanSplit();
    void SplitCell(int row, int column);
    // The custom-HTML dialog of the current cell; without one, of cell
    // (0, 0) and on OK given to every cell. True when a dialog ended with OK.
    bool OnEditCellHTML();

    // --- Geometry ---------------------------------------------------------

    // The smallest size that holds every column and row.
    void GetMinSize(wxSize& size);
    // Moves the table to its minimum size.
    bool AdjustSize(CZelvanView* view);
    // Spreads the rectangle evenly over the columns and rows.
    void ResizeTable();
    // Resizes through the last column and the last row only.
    void MoveToEx(const wxRect& rect, CZelvanView* view);
    void SetColumnWidth(int column, int width);
    void SetRowHeight(int row, int height);
    // Sets a column's width (true) or a row's height (false) by moving the
    // divider after it, or the table's edge after the last one.
    void SetTrackSize(bool columns, int index, int size);
    // Asks a width (true) or height for the columns or rows of the
    // selected cells.
    void OnSize(bool columns);
    // A cell edited in place has grown: its row grows with it.
    void OnCellSizeChanged(CWebTableCell* cell);
    void AdjustCellPadding(CZelvanView* view, int padding);
    void DrawBorder(wxDC* dc, wxRect& rect);

    // Width of a column, height of a row; 0 outside the grid.
    double GetColumnWidth(int column) const;
    double GetRowHeight(int row) const;
    // The inner rectangle: the normalised rectangle less the border.
    wxRect GetInnerRect();
    // The cell-border allowance: 2 with a table border, else 0.
    int GetCellBorderAllowance();
    // Where a column (true) or a row starts: the inner edge and the spacing,
    // then every column or row before it with its spacing and cell borders.
    double GetTrackStart(bool columns, int index);

    // --- Publishing and the property inspector --------------------------

    // One positioned table element; innerOnly leaves out the custom HTML
    // and style of the table and its cells.
    wxString GetHTMLCode(bool innerOnly) override;
    wxString GetCSS() override;
    wxString GetHeaderHTML() override;
    // The page generator does not wrap the table in a positioned division.
    bool UseDIV() override;
    bool IncludePopupScript() override;
    // The background image file unless a style gives the background.
    wxString GetBkImage() override;
    wxString GetBkColor() override;
    // The table's generated background, then every cell's linked files,
    // background image file and generated background, row by row; false
    // when a file could not be written or copied.
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    // The name a cell is published under, after the table:
    // "<table>_cell<n>" with n = column + columns * row. The cell keeps its
    // own name.
    wxString GetCellPublishingName(int column, int row) const;

    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    // Cell rows go to every selected visible cell; always true.
    bool ApplyValue(wxPGProperty* property) override;
    // Background rows by fill mode; the table's background and border rows
    // disabled while a style gives them.
    void PropertyGridCleanup(wxPropertyGrid* grid);
    // The cell categories shown only with a current cell, loaded from it.
    void PropertyGridUpdateCellProperties(wxPropertyGrid* grid);
    bool HasCurrentCell() const;
    // The current cell, or null when there is none or it lies outside.
    CWebTableCell* GetCurrentCell() const;
    void ApplyCellValue(CWebTableCell* cell, const wxString& category, const wxString& name,
                        wxPGProperty* property);

    // Fields, in declared order.
    int m_hitColumn;
    int m_hitRow;
    wxCursor m_columnCursor;
    wxCursor m_rowCursor;
    wxPoint m_pressPoint;              // last press on the table, client coordinates
    int m_currentColumn;
    int m_currentRow;
    wxImage m_backgroundImage;         // decoded background image, runtime
    bool m_cellBorders;
    std::vector<std::vector<CTableEntry>> m_cells;
    int m_columns;
    int m_rows;
    int m_cellPadding;
    int m_cellSpacing;
    // Set by the select tool from the mouse event while it drags a resize
    // handle: the next MoveTo changes only the last column and row.
    bool m_altResize;

private:
    friend class CWebTableCell;
    // While the table resizes its columns and rows: one measuring surface
    // for all its cells, and the number of that resize, so that a cell's
    // text is measured once at each width in it.
    class ResizeMeasuring;
    wxDC* m_resizeDC = nullptr;
    unsigned long long m_resizeCount = 0;

    // A change of the table begins and ends; when the outermost of nested
    // changes ends, the document is marked modified and the page takes its
    // undo checkpoint.
    void BeginChange();
    void EndChange();
    int m_changeDepth;

    // The cell's rectangle with another width, moved through its MoveTo.
    void MoveCellToWidth(CWebTableCell* cell, double width, CZelvanView* view);
    // Every cell of the row gets max(its content's height + 2, height);
    // the content is measured at the cell's GetWidth (or its rectangle's
    // width).
    void FitRowHeight(int row, double height, wxDC* dc, bool contentWidth);
    // One visible cell at its box: its outline (the table's border, or the
    // cell outline shown without one), the selection's highlight and the
    // cell itself.
    void DrawCell(wxDC* dc, CWebTableCell& cell, const wxRect& box, bool selected, bool bordered, bool outlines);
    // A new cell of the table's document, page item and padding.
    void AdoptCell(CWebTableCell* cell);
    // A new or inserted cell's empty text as reading a cell gives it (the
    // basic style, no margins), so that the cell saves the same bytes after a
    // save and load, and Redo gives back exactly what was inserted.
    static void PrepareNewCellText(CWebTableCell* cell);

    wxDECLARE_DYNAMIC_CLASS(CWebTable);
};
