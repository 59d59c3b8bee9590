/*
 * Builds, frees, copies, saves and loads the table page object, and answers for the files, links
 * and styles its cells hold. The cells live in m_cells, which AllocateTable fills from m_columns
 * and m_rows, so both counts must be set before it runs. Afterwards each position owns a cell, and
 * the walks over the grid rely on that. Spans decide which positions are covered, so Clone and
 * Serialize call MarkVisible once the spans are in place. Serialize rebuilds the grid from the
 * record; SerializeFileContents walks a grid that must already have that size.
 */
#include "objects/text/WebTable.h"

#include "document/ObjectFileRecord.h"

#include <wx/richtext/richtextxml.h>
#include <wx/mstream.h>

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ColorFunctions.h"
#include "foundation/FileVersions.h"
#include "foundation/ObjectArray.h"
#include "foundation/UrlFunctions.h"
#include "foundation/wxSerialize.h"
#include "objects/text/WebTableCell.h"
#include "objects/text/WebText.h"
#include "platform/TextMeasurer.h"

#include <algorithm>
#include <climits>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CWebTable, CZelvanObject);

namespace
{
// A new table drawn with the table tool is 2 by 2 cells filling the rectangle.
bool WebTableFirstUse(CZelvanObject* object, CZelvanView*)
{
    CWebTable* table = wxDynamicCast(object, CWebTable);
    return table && table->Initialize();
}

// Fewest bytes one cell's record takes: it holds well over fifty items of at
// least two bytes each.
constexpr wxUint32 WebTableMinCellRecordBytes = 100;

// The largest border width, cell padding and cell spacing the inspector sets.
constexpr int WebTableMaxSpacing = 99;

// The strip cursors: arrows on a magenta field that becomes transparent.
const char* const WebTableCursorDownArrow[] = {
    "32 32 3 1",
    "m c #FF00FF",
    "b c #000000",
    "w c #FFFFFF",
    "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmmmmmmwwwwwwwmmmmmmmmmmmmm",
    "mmmmmmmmmmmmwbbbbbwmmmmmmmmmmmmm",
    "mmmmmmmmmmmmwbbbbbwmmmmmmmmmmmmm",
    "mmmmmmmmmmmmwbbbbbwmmmmmmmmmmmmm",
    "mmmmmmmmmmmmwbbbbbwmmmmmmmmmmmmm",
    "mmmmmmmmmmmmwbbbbbwmmmmmmmmmmmmm",
    "mmmmmmmmmmmmwbbbbbwmmmmmmmmmmmmm",
    "mmmmmmmmmmmmwbbbbbwmmmmmmmmmmmmm",
    "mmmmmmmmmmmmwbbbbbwmmmmmmmmmmmmm",
    "mmmmmmmmmmmmwbbbbbwmmmmmmmmmmmmm",
    "mmmmmmmmmmmmwbbbbbwmmmmmmmmmmmmm",
    "mmmmmmmmmmmmwbbbbbwmmmmmmmmmmmmm",
    "mmmmmmmmmmmmwbbbbbwmmmmmmmmmmmmm",
    "mmmmmmmmmmmmwbbbbbwmmmmmmmmmmmmm",
    "mwwwwwwwwwwwwbbbbbwwwwwwwwwwwwmm",
    "mwbbbbbbbbbbbbbbbbbbbbbbbbbbbwmm",
    "mwwbbbbbbbbbbbbbbbbbbbbbbbbbwwmm",
    "mmwwbbbbbbbbbbbbbbbbbbbbbbbwwmmm",
    "mmmwwbbbbbbbbbbbbbbbbbbbbbwwmmmm",
    "mmmmwwbbbbbbbbbbbbbbbbbbbwwmmmmm",
    "mmmmmwwbbbbbbbbbbbbbbbbbwwmmmmmm",
    "mmmmmmwwbbbbbbbbbbbbbbbwwmmmmmmm",
    "mmmmmmmwwbbbbbbbbbbbbbwwmmmmmmmm",
    "mmmmmmmmwwbbbbbbbbbbbwwmmmmmmmmm",
    "mmmmmmmmmwwbbbbbbbbbwwmmmmmmmmmm",
    "mmmmmmmmmmwwbbbbbbbwwmmmmmmmmmmm",
    "mmmmmmmmmmmwwbbbbbwwmmmmmmmmmmmm",
    "mmmmmmmmmmmmwwbbbwwmmmmmmmmmmmmm",
    "mmmmmmmmmmmmmwwbwwmmmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmwwwmmmmmmmmmmmmmmm"};
const char* const WebTableCursorRightArrow[] = {
    "32 32 3 1",
    "m c #FF00FF",
    "b c #000000",
    "w c #FFFFFF",
    "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmwwwmmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmwbwwmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmwbbwwmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmwbbbwwmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmwbbbbwwmmmmmmmmm",
    "mmmmmmmmmmmmmmmmwbbbbbwwmmmmmmmm",
    "mmmmmmmmmmmmmmmmwbbbbbbwwmmmmmmm",
    "mmmmmmmmmmmmmmmmwbbbbbbbwwmmmmmm",
    "mmmmmmmmmmmmmmmmwbbbbbbbbwwmmmmm",
    "mmmmmmmmmmmmmmmmwbbbbbbbbbwwmmmm",
    "mmmmmmmmmmmmmmmmwbbbbbbbbbbwwmmm",
    "mmwwwwwwwwwwwwwwwbbbbbbbbbbbwwmm",
    "mmwbbbbbbbbbbbbbbbbbbbbbbbbbbwwm",
    "mmwbbbbbbbbbbbbbbbbbbbbbbbbbbbww",
    "mmwbbbbbbbbbbbbbbbbbbbbbbbbbbbbw",
    "mmwbbbbbbbbbbbbbbbbbbbbbbbbbbbww",
    "mmwbbbbbbbbbbbbbbbbbbbbbbbbbbwwm",
    "mmwwwwwwwwwwwwwwwbbbbbbbbbbbwwmm",
    "mmmmmmmmmmmmmmmmwbbbbbbbbbbwwmmm",
    "mmmmmmmmmmmmmmmmwbbbbbbbbbwwmmmm",
    "mmmmmmmmmmmmmmmmwbbbbbbbbwwmmmmm",
    "mmmmmmmmmmmmmmmmwbbbbbbbwwmmmmmm",
    "mmmmmmmmmmmmmmmmwbbbbbbwwmmmmmmm",
    "mmmmmmmmmmmmmmmmwbbbbbwwmmmmmmmm",
    "mmmmmmmmmmmmmmmmwbbbbwwmmmmmmmmm",
    "mmmmmmmmmmmmmmmmwbbbwwmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmwbbwwmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmwbwwmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmwwwmmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm"};

// Turns one of the pictures above into a cursor whose active point is (hotX, hotY). The mask
// colour and both hotspot options have to be on the image before the cursor is made from it,
// because the constructor reads them there. A picture that fails to load gives an invalid cursor.
wxCursor WebTableMakeCursor(const char* const* picture, int hotX, int hotY)
{
    wxImage image(picture);
    if (!image.IsOk())
        return wxCursor();
    image.SetMaskColour(255, 0, 255);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hotX);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, hotY);
    return wxCursor(image);
}
} // namespace

REGISTER_OBJECT_KIND(CWebTable, 16021, "Table", 6, WebTableFirstUse);

// Cuts toward zero, so 12.9 gives 12 and -12.9 gives -12. Converting a real that int cannot hold
// is undefined in C++, which is why not a number and far values are caught before the cast. Not a
// number needs its own test, as both range comparisons are false for it and would let it through.
int WebTableToInt(double value)
{
    // Far beyond any page, and small enough that sums of a few of them
    // still fit an int.
    constexpr double farthest = 1e7;
    if (std::isnan(value))
        return 0;
    if (value >= farthest)
        return static_cast<int>(farthest);
    if (value <= -farthest)
        return static_cast<int>(-farthest);
    return static_cast<int>(value);
}

// ---------------------------------------------------------------------------
// Construction and the grid

CWebTable::CWebTable()
{
    CommonConstruct();
}

CWebTable::CWebTable(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
}

CWebTable::~CWebTable()
{
    FreeTable();
}

// Runs from both constructors and leaves the table without a grid: both counts are 0 and m_cells
// is empty until Initialize, Clone or Serialize fills it.
void CWebTable::CommonConstruct()
{
    m_hitColumn = -1;
    m_hitRow = -1;
    m_pressPoint = wxPoint(0, 0);
    m_currentColumn = -1;
    m_currentRow = -1;
    m_backgroundImage = wxImage();
    m_cellBorders = true;
    m_columns = 0;
    m_rows = 0;
    m_cellPadding = 0;
    m_cellSpacing = 1;
    m_altResize = false;
    m_changeDepth = 0;

    HorizontalAlign = 0;
    VerticalAlign = 0;
    BorderWidth = 2;
    BorderColor = wxColour(192, 192, 192);
    BorderStyle = 0;
    BackgroundMode = 2;
    HideOpacity = true;

    // Cursors need the toolkit's GUI part; a console run has none.
    if (CTextMeasurer::IsAvailable())
    {
        // The active point sits at the arrow's tip: the middle of the bottom row here, and the
        // middle of the right edge for the row cursor.
        m_columnCursor = WebTableMakeCursor(WebTableCursorDownArrow, 15, 31);
        m_rowCursor = WebTableMakeCursor(WebTableCursorRightArrow, 31, 15);
    }
}

bool CWebTable::Initialize()
{
    // The counts come first because AllocateTable reads them. ResizeTable has to follow, since new
    // cells start with width and height 0 and receive their share of the rectangle there.
    m_columns = 2;
    m_rows = 2;
    m_cellPadding = 0;
    m_cellSpacing = 1;
    AllocateTable();
    ResizeTable();
    Invalidate();
    return true;
}

void CWebTable::AdoptCell(CWebTableCell* cell)
{
    cell->Document = Document;
    cell->PageItem = PageItem;
    cell->m_table = this;
}

void CWebTable::PrepareNewCellText(CWebTableCell* cell)
{
    cell->SetBasicStyle(nullptr);
    cell->Buffer().SetMargins(0);
}

// Old cells are deleted first, so pointers to them taken before this call are dead afterwards.
// With either count 0 or negative the grid stays empty; otherwise the outer vector gets one entry
// per column and each inner one an entry per row, so 3 columns and 2 rows make 6 cells.
void CWebTable::AllocateTable()
{
    FreeTable();
    if (m_columns <= 0 || m_rows <= 0)
        return;
    m_cells.assign(static_cast<size_t>(m_columns), std::vector<CTableEntry>(static_cast<size_t>(m_rows)));
    for (std::vector<CTableEntry>& column : m_cells)
        for (CTableEntry& entry : column)
        {
            auto* cell = new CWebTableCell;
            cell->m_width = 0;
            cell->m_height = 0;
            cell->m_padding = m_cellPadding;
            AdoptCell(cell);
            cell->m_html = WebTableDefaultCellHtml;
            PrepareNewCellText(cell);
            entry.cell = cell;
            entry.visible = true;
            entry.selected = false;
        }
}

void CWebTable::FreeTable()
{
    for (std::vector<CTableEntry>& column : m_cells)
        for (CTableEntry& entry : column)
        {
            delete entry.cell;
            entry.cell = nullptr;
        }
    m_cells.clear();
}

void CWebTable::InitializePageItem()
{
    // The cells share the table's document as well, however the table
    // came onto its page.
    for (std::vector<CTableEntry>& column : m_cells)
        for (CTableEntry& entry : column)
        {
            entry.cell->PageItem = PageItem;
            if (Document)
                entry.cell->Document = Document;
        }
}

// Each cell's HTML is generated and then searched for class names, row by row. Covered cells are
// searched as well, since the visible flag is not asked.
void CWebTable::GetOwnStyleClasses(wxArrayString& classes)
{
    const int rows = m_cells.empty() ? 0 : static_cast<int>(m_cells[0].size());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < static_cast<int>(m_cells.size()); ++c)
            if (CWebTableCell* cell = GetCell(c, r))
                GetStylesFromHTML(cell->GetHTMLCode(false), classes);
}

// Checks against the real size of the grid, not against m_columns and m_rows, which keep their
// values when FreeTable removes the cells. The column is tested before it indexes m_cells for the
// row check, so the order of the conditions matters.
bool CWebTable::IsInside(int column, int row) const
{
    return column >= 0 && row >= 0 && column < static_cast<int>(m_cells.size())
        && row < static_cast<int>(m_cells[static_cast<size_t>(column)].size());
}

CWebTableCell* CWebTable::GetCell(int column, int row) const
{
    return IsInside(column, row) ? m_cells[static_cast<size_t>(column)][static_cast<size_t>(row)].cell : nullptr;
}

// Walks column by column from the top and lets each cell still visible hide the positions its
// spans cover. A span reaches only right and down, to positions the walk has yet to visit, so a
// covered cell is skipped before its own span can hide anything. In a 3 by 3 grid, a cell at
// column 0, row 0 spanning 2 by 2 hides (1,0), (1,1) and (0,1).
void CWebTable::MarkVisible()
{
    const int columns = static_cast<int>(m_cells.size());
    // The flags are all reset first; otherwise positions covered by a span that has since shrunk
    // would stay hidden.
    for (std::vector<CTableEntry>& column : m_cells)
        for (CTableEntry& entry : column)
            entry.visible = true;
    for (int c = 0; c < columns; ++c)
    {
        const int rows = static_cast<int>(m_cells[c].size());
        for (int r = 0; r < rows; ++r)
        {
            const CTableEntry& entry = m_cells[c][r];
            if (!entry.visible)
                continue;
            const int s = entry.cell->m_colSpan;
            const int t = entry.cell->m_rowSpan;
            // Spans are cut at the grid's edge before they are added, so
            // that no stored span can overflow.
            const int lastColumn = s >= 2 ? std::min(columns, c + std::min(s, columns)) : c + 1;
            // Both ends are exclusive. A span below 2, including 0 or a negative value, covers
            // only its own position; in a grid of 3 columns, a column span of 1000 at column 1
            // ends at min(3, 1 + 3) = 3.
            const int lastRow = t >= 2 ? std::min(rows, r + std::min(t, rows)) : r + 1;
            for (int c2 = c + 1; c2 < lastColumn; ++c2)
                for (int r2 = r; r2 < lastRow && r2 < static_cast<int>(m_cells[c2].size()); ++r2)
                    m_cells[c2][r2].visible = false;
            for (int r2 = r + 1; r2 < lastRow; ++r2)
                m_cells[c][r2].visible = false;
        }
    }
}

// ---------------------------------------------------------------------------
// The simple answers

wxString CWebTable::GetName() { return "Table"; }
int CWebTable::GetImageIndex() { return 6; }
void CWebTable::OnEditProperties() {}
bool CWebTable::OnKeyDown(unsigned int, unsigned int, unsigned int) { return false; }

void CWebTable::FreeMemory()
{
    m_backgroundImage = wxImage();
    CZelvanObject::FreeMemory();
}

void CWebTable::GetStyles(wxArrayString& styles)
{
    CZelvanObject::GetStyles(styles);
    for (std::vector<CTableEntry>& column : m_cells)
        for (CTableEntry& entry : column)
            entry.cell->GetStyles(styles);
}

bool CWebTable::IncludeEventAction(int action)
{
    for (std::vector<CTableEntry>& column : m_cells)
        for (CTableEntry& entry : column)
            if (entry.cell->IncludeEventAction(action))
                return true;
    return false;
}

// ---------------------------------------------------------------------------
// Assets and links

namespace
{
// The objects whose background image file makes an asset, in list order.
std::vector<CZelvanObject*> WebTableAssetHolders(CWebTable& table)
{
    // The list is rebuilt on each call and leaves out empty names, so an index holds only until a
    // background name is set or cleared. With a table background, none in cell (0,0) and one in
    // cell (0,1), index 0 is the table and index 1 that cell.
    std::vector<CZelvanObject*> holders;
    if (!table.BackgroundImage.empty())
        holders.push_back(&table);
    for (std::vector<CTableEntry>& column : table.m_cells)
        for (CTableEntry& entry : column)
            if (!entry.cell->BackgroundImage.empty())
                holders.push_back(entry.cell);
    return holders;
}
} // namespace

int CWebTable::GetAssetCount()
{
    return static_cast<int>(WebTableAssetHolders(*this).size());
}

wxString CWebTable::GetAssetFileName(int index)
{
    const std::vector<CZelvanObject*> holders = WebTableAssetHolders(*this);
    if (index < 0 || index >= static_cast<int>(holders.size()))
        return wxString();
    return holders[static_cast<size_t>(index)]->BackgroundImage;
}

void CWebTable::SetAssetFileName(int index, wxString& file)
{
    const std::vector<CZelvanObject*> holders = WebTableAssetHolders(*this);
    if (index < 0 || index >= static_cast<int>(holders.size()))
        return;
    CZelvanObject* holder = holders[static_cast<size_t>(index)];
    holder->BackgroundImage = file;
    // The holder, be it table or cell, is marked and told to free its memory, since a picture
    // decoded from the former file no longer matches; for the table this empties
    // m_backgroundImage.
    holder->AssetsModified = true;
    holder->FreeMemory();
}

// The leading :: calls the global function that counts the links in one text; without it the
// member of the same name would hide it.
int CWebTable::GetURLCount()
{
    int count = 0;
    for (std::vector<CTableEntry>& column : m_cells)
        for (CTableEntry& entry : column)
            count += ::GetURLCount(entry.cell->m_html);
    return count;
}

// The running total covers the links up to and including the current cell, so the first cell where
// index is below it holds the link. Inside a cell the numbering runs backwards: if the first cell
// has 3 links, index 0 asks for its link 2 and index 2 for its link 0. SetURL counts the same way,
// so both mean the same link by one index.
wxString CWebTable::GetURL(int index)
{
    if (index < 0)
        return wxString();
    int total = 0;
    for (std::vector<CTableEntry>& column : m_cells)
        for (CTableEntry& entry : column)
        {
            total += ::GetURLCount(entry.cell->m_html);
            if (index < total)
                return ::GetURL(entry.cell->m_html, total - index - 1);
        }
    return wxString();
}

void CWebTable::SetURL(int index, wxString& url)
{
    if (index < 0)
        return;
    int total = 0;
    for (std::vector<CTableEntry>& column : m_cells)
        for (CTableEntry& entry : column)
        {
            total += ::GetURLCount(entry.cell->m_html);
            if (index < total)
            {
                ::SetURL(entry.cell->m_html, total - index - 1, url);
                // Stops at the one link asked for; going on would pass the test in every later
                // cell as well.
                return;
            }
        }
}

void CWebTable::VisitLocalFiles(const LocalFileVisit& visit)
{
    CZelvanObject::VisitLocalFiles(visit);
    for (std::vector<CTableEntry>& column : m_cells)
        for (CTableEntry& entry : column)
            if (entry.cell)
                entry.cell->VisitLocalFiles(visit);
}

// ---------------------------------------------------------------------------
// Copies

CZelvanObject* CWebTable::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    auto* copy = new CWebTable(Rect);
    CloneBaseMembers(copy);
    copy->m_cellPadding = m_cellPadding;
    copy->m_cellSpacing = m_cellSpacing;
    copy->m_columns = m_columns;
    copy->m_rows = m_rows;
    copy->Document = document;
    copy->PageItem = item;
    copy->AllocateTable();

    for (int c = 0; c < static_cast<int>(copy->m_cells.size()); ++c)
        for (int r = 0; r < static_cast<int>(copy->m_cells[c].size()); ++r)
        {
            CWebTableCell* from = GetCell(c, r);
            CWebTableCell* to = copy->GetCell(c, r);
            if (!from || !to)
                continue;
            // The fields are copied one by one into cells the copy already owns, so a new cell
            // field that CopyTextTo does not carry has to be added here to appear in copies.
            to->m_width = from->m_width;
            to->m_height = from->m_height;
            to->m_padding = from->m_padding;
            to->m_html = from->m_html;
            to->BackgroundMode = from->BackgroundMode;
            to->BackgroundColor = from->BackgroundColor;
            to->m_borderColor = from->m_borderColor;
            to->BorderStyle = from->BorderStyle;
            to->HorizontalAlign = from->HorizontalAlign;
            to->VerticalAlign = from->VerticalAlign;
            to->BeforeTagHTML = from->BeforeTagHTML;
            to->AfterTagHTML = from->AfterTagHTML;
            to->InsideTagHTML = from->InsideTagHTML;
            to->m_insideCellHtml = from->m_insideCellHtml;
            to->BackgroundImage = from->BackgroundImage;
            to->Repeat = from->Repeat;
            to->HorizontalAlignment = from->HorizontalAlignment;
            to->VerticalAlignment = from->VerticalAlignment;
            to->GradientColor = from->GradientColor;
            to->GradientName = from->GradientName;
            to->GradientStyle = from->GradientStyle;
            to->PatternStyle = from->PatternStyle;
            to->TabIndex = from->TabIndex;
            to->ImageWithColor = from->ImageWithColor;
            to->m_colSpan = from->m_colSpan;
            to->m_rowSpan = from->m_rowSpan;
            to->Rect = from->Rect;
            from->CopyTextTo(to);
            // CopyTextTo copies the text object's fields as well; the cell's
            // own padding and HTML are the ones above.
            to->m_padding = from->m_padding;
            to->m_html = from->m_html;
        }
    // AllocateTable marked every position visible; only now that the spans are copied can the
    // covered ones be hidden.
    copy->MarkVisible();
    copy->m_cellBorders = true;
    return PlaceClone(copy, document, item);
}

// ---------------------------------------------------------------------------
// The record

bool CWebTable::Serialize(wxSerialize& archive)
{
    // The order of the record is fixed: base object, sizes, background file name, border colour,
    // counts, the cells column by column, then the fill settings. The reading half below must take
    // the items in just the order the writing half puts them.
    if (!CZelvanObject::Serialize(archive))
        return false;

    if (archive.IsStoring())
    {
        archive << BorderWidth << m_cellPadding << m_cellSpacing;
        SerializeObjectFileName(archive, Document, BackgroundImage);
        SerializeColor(archive, BorderColor);
        archive << m_columns << m_rows;
        if (m_columns > 0 && m_rows > 0)
        {
            for (int c = 0; c < m_columns; ++c)
                for (int r = 0; r < m_rows; ++r)
                {
                    CWebTableCell* cell = GetCell(c, r);
                    // Counts without a grid of their size would write a
                    // record no reader takes back.
                    if (!cell)
                    {
                        archive.LogError(wxSerialize::ErrorIllegal, wxSerialize::MsgRecordSize);
                        return false;
                    }
                    if (!cell->Serialize(archive))
                        return false;
                }
        }
        SerializeColor(archive, GradientColor);
        archive << PatternStyle << GradientName << GradientStyle << Repeat << HorizontalAlignment
                << VerticalAlignment << m_cellBorders;
        return archive.IsOk();
    }

    archive >> BorderWidth >> m_cellPadding >> m_cellSpacing;
    // Sizes beyond what the inspector sets would overflow the layout's
    // arithmetic; they are held to its range.
    BorderWidth = std::clamp(BorderWidth, 0, WebTableMaxSpacing);
    m_cellPadding = std::clamp(m_cellPadding, 0, WebTableMaxSpacing);
    m_cellSpacing = std::clamp(m_cellSpacing, 0, WebTableMaxSpacing);
    SerializeObjectFileName(archive, Document, BackgroundImage);
    m_backgroundImage = wxImage();
    SerializeColor(archive, BorderColor);
    // The counts go into locals first, so the members never hold numbers that failed the checks
    // below.
    int columns = 0;
    int rows = 0;
    archive >> columns >> rows;
    if (!archive.IsOk())
    {
        FreeTable();
        m_columns = 0;
        m_rows = 0;
        return false;
    }
    // The counts are bounded before anything is made for them: negative or
    // more cells than a list may hold or the rest of the input could carry
    // refuses the record.
    const long long cells = static_cast<long long>(columns) * rows;
    // The product is taken in 64 bits, since 100000 by 100000 would overflow an int. The order of
    // the tests matters too: when the casts to wxUint32 are reached, cells is known to be neither
    // negative nor above MaxArchivedListCount.
    if (columns < 0 || rows < 0 || columns > MaxArchivedListCount || rows > MaxArchivedListCount
        || cells > MaxArchivedListCount
        || !archive.CheckCount(static_cast<wxUint32>(cells), WebTableMinCellRecordBytes,
                               static_cast<wxUint32>(MaxArchivedListCount)))
    {
        if (archive.IsOk())
            archive.LogError(wxSerialize::ErrorIllegal, wxSerialize::MsgRecordSize);
        FreeTable();
        m_columns = 0;
        m_rows = 0;
        return false;
    }
    m_columns = columns;
    m_rows = rows;
    AllocateTable();
    for (int c = 0; c < m_columns; ++c)
        for (int r = 0; r < m_rows; ++r)
        {
            CWebTableCell* cell = m_cells[c][r].cell;
            if (!cell->Serialize(archive))
                return false;
            // A span ends at the grid's edge, so that a column or row plus
            // its span never overflows.
            cell->m_colSpan = std::clamp(cell->m_colSpan, 1, m_columns - c);
            // With 4 rows, a stored row span of 9 at row 2 becomes 2, and 0 becomes 1. The upper
            // bound is at least 1 because r is below m_rows, as std::clamp requires.
            cell->m_rowSpan = std::clamp(cell->m_rowSpan, 1, m_rows - r);
        }
    // Bodies below this version lack the fill settings, so reading on would take bytes that belong
    // to whatever comes next. For them the members keep the values they had before.
    if (GetArchiveBodyVersion(archive) >= BodyVersionTableFillExtras)
    {
        SerializeColor(archive, GradientColor);
        archive >> PatternStyle >> GradientName >> GradientStyle >> Repeat >> HorizontalAlignment
            >> VerticalAlignment >> m_cellBorders;
    }
    InitializePageItem();
    MarkVisible();
    return archive.IsOk();
}

// Walks the files row by row, while Serialize goes column by column; a 2 by 2 table gives the
// table's file, then (0,0), (1,0), (0,1), (1,1). Empty names are passed on too, so both directions
// make the same number of calls, 5 here. For loading, the grid must already have the size it had
// when saved.
void CWebTable::SerializeFileContents(wxSerialize& archive)
{
    // The archive's document takes precedence over the table's own; with neither, nothing is
    // written or read.
    CZelvanDoc* doc = archive.Document ? archive.Document : Document;
    if (!doc)
        return;
    const int columns = static_cast<int>(m_cells.size());
    const int rows = columns > 0 ? static_cast<int>(m_cells[0].size()) : 0;
    if (archive.IsStoring())
    {
        doc->StoreFile(archive, BackgroundImage);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (CWebTableCell* cell = GetCell(c, r))
                    doc->StoreFile(archive, cell->BackgroundImage);
        return;
    }
    BackgroundImage = doc->LoadFile(archive);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (CWebTableCell* cell = GetCell(c, r))
                cell->BackgroundImage = doc->LoadFile(archive);
}
