// The table in a published page: one positioned table element with a row
// element per row and a cell element per visible cell, its CSS rule, and the
// files its cells need.

#include "objects/text/WebTable.h"

#include "objects/text/WebTableCell.h"

#include "foundation/Border.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"

#include <algorithm>

namespace
{
// "#RRGGBB" of a colour; black when it is not set.
wxString WebTableHexColour(const wxColour& colour)
{
    const wxColour c = colour.IsOk() ? colour : wxColour(0, 0, 0);
    return wxString::Format("#%02X%02X%02X", c.Red(), c.Green(), c.Blue());
}

// A border style as CSS names it; the default style is drawn solid.
wxString WebTableBorderStyleName(int style)
{
    return CBorder::GetStyleName(style == 0 ? 3 : style);
}

// A cell's box size less its padding on both sides, never below 0.
int WebTableInnerSize(double size, int padding)
{
    return std::max(0, WebTableToInt(size - 2.0 * padding));
}

// A cell carries its published name only while its markup and background
// are written, and gets its own name back afterwards: looking at a page's
// HTML leaves the table as it was.
class WebTablePublishedCellName
{
public:
    WebTablePublishedCellName(CWebTableCell* cell, const wxString& name)
        : m_cell(cell)
        , m_ownName(cell->Name)
    {
        m_cell->Name = name;
    }
    ~WebTablePublishedCellName() { m_cell->Name = m_ownName; }
    WebTablePublishedCellName(const WebTablePublishedCellName&) = delete;
    WebTablePublishedCellName& operator=(const WebTablePublishedCellName&) = delete;

private:
    CWebTableCell* m_cell;
    wxString m_ownName;
};
} // namespace

wxString CWebTable::GetCellPublishingName(int column, int row) const
{
    return Name + "_cell" + ToString(column + m_columns * row);
}

wxString CWebTable::GetHTMLCode(bool innerOnly)
{
    wxString style = "position:absolute;left:$LEFT$px;top:$TOP$px;width:" + ToString(Rect.width) + "px;height:"
                     + ToString(Rect.height) + "px;z-index:$Z_INDEX$;";
    if (!Visible)
        style << "visibility:hidden;";
    style << "table-layout:fixed;";

    wxString classPart;
    if (!Style.empty())
        classPart = " class=\"" + ToSafeAttribute(Style) + "\"";
    else if (!innerOnly)
        style << CustomStyleHTML;

    wxString html;
    if (!innerOnly)
        html << BeforeTagHTML;
    html << "<table style=\"" << style << "\" cellpadding=\"" << ToString(m_cellPadding) << "\" cellspacing=\""
         << ToString(m_cellSpacing) << "\"" << classPart << " id=\"" << ToSafeAttribute(Name) << "\"";
    if (!innerOnly && !InsideTagHTML.empty())
        html << " " << InsideTagHTML;
    html << ">\r\n";

    const bool cellBorders = m_cellBorders && (BorderWidth > 0 || GetBorderStyle() == 9);
    // The browser sizes the columns of a fixed table from its first row, and
    // shares a spanning cell's width evenly over the columns it covers. With
    // a spanning cell there, each column but the last is given its own
    // width, as wide as the canvas draws its cells.
    bool firstRowSpans = false;
    for (int column = 0; column < m_columns && m_rows > 0; ++column)
        firstRowSpans = firstRowSpans || (m_cells[column][0].visible && m_cells[column][0].cell->m_colSpan > 1);
    if (firstRowSpans)
    {
        html << "<colgroup>\r\n";
        for (int column = 0; column < m_columns; ++column)
        {
            html << "<col";
            if (column != m_columns - 1)
                html << " style=\"width:"
                     << ToString(WebTableInnerSize(GetColumnWidth(column), m_cellPadding) + 2 * m_cellPadding
                                 + (cellBorders ? 2 : 0))
                     << "px;\"";
            html << ">\r\n";
        }
        html << "</colgroup>\r\n";
    }
    for (int row = 0; row < m_rows; ++row)
    {
        html << "<tr>\r\n";
        for (int column = 0; column < m_columns; ++column)
        {
            const CTableEntry& entry = m_cells[column][row];
            if (!entry.visible)
                continue;
            CWebTableCell* cell = entry.cell;
            if (!innerOnly)
                html << cell->BeforeTagHTML;
            html << "<td";
            const WebTablePublishedCellName publishedName(cell, GetCellPublishingName(column, row));

            wxString cellStyle = cell->GetBackgroundHTML();
            cellStyle.Replace("\r", "");
            cellStyle.Replace("\n", "");
            cellStyle.Replace("   ", "");
            cellStyle.Replace(": ", ":");
            if (cellBorders)
                cellStyle << "border:1px " << WebTableHexColour(cell->m_borderColor) << " "
                          << WebTableBorderStyleName(cell->BorderStyle) << ";";
            switch (cell->HorizontalAlign)
            {
            case 1: cellStyle << "text-align:center;"; break;
            case 2: cellStyle << "text-align:right;"; break;
            case 3: cellStyle << "text-align:justify;"; break;
            default: cellStyle << "text-align:left;"; break;
            }
            switch (cell->VerticalAlign)
            {
            case 1: cellStyle << "vertical-align:middle;"; break;
            case 2: cellStyle << "vertical-align:bottom;"; break;
            default: cellStyle << "vertical-align:top;"; break;
            }
            // The last column and the last row take what the table's size
            // leaves them, as the canvas stretches them to its inner edge.
            // A spanning cell that ends before the last column is given the
            // width of its columns: the browser sizes the columns of a fixed
            // table from its first row.
            if (cell->m_colSpan > 1)
            {
                html << " colspan=\"" << ToString(cell->m_colSpan) << "\"";
                if (column + cell->m_colSpan < m_columns)
                {
                    double width = 0;
                    for (int k = 0; k < cell->m_colSpan; ++k)
                        width += GetColumnWidth(column + k);
                    width += (cell->m_colSpan - 1.0) * (m_cellSpacing + (cellBorders ? 2 : 0));
                    cellStyle << "width:" << ToString(WebTableInnerSize(width, m_cellPadding)) << "px;";
                }
            }
            else if (column != m_columns - 1)
                cellStyle << "width:" << ToString(WebTableInnerSize(cell->m_width, m_cellPadding)) << "px;";
            if (cell->m_rowSpan > 1)
                html << " rowspan=\"" << ToString(cell->m_rowSpan) << "\"";
            else if (row != m_rows - 1)
                cellStyle << "height:" << ToString(WebTableInnerSize(cell->m_height, m_cellPadding)) << "px;";
            if (!cellStyle.empty())
                html << " style=\"" << cellStyle << "\"";
            if (!innerOnly && !cell->InsideTagHTML.empty())
                html << " " << cell->InsideTagHTML;
            html << ">\r\n" << cell->GetHTMLCode(false) << "</td>\r\n";
            if (!innerOnly)
                html << cell->AfterTagHTML;
        }
        html << "</tr>\r\n";
    }
    html << "</table>";
    if (!innerOnly)
        html << AfterTagHTML;
    return html;
}

wxString CWebTable::GetCSS()
{
    wxString css;
    css << "#" << EscapeCssIdentifier(Name) << "\r\n{\r\n";
    if (Style.empty())
    {
        css << "   border: " << ToString(BorderWidth) << "px " << WebTableHexColour(BorderColor) << " "
            << WebTableBorderStyleName(BorderStyle) << ";\r\n";
        css << GetBackgroundHTML();
    }
    css << "   table-layout: fixed;\r\n";
    css << "}\r\n";
    // A word longer than its cell is wide stays whole and is cut at the
    // cell's border, as the canvas draws it: the table keeps its size.
    css << "#" << EscapeCssIdentifier(Name) << " td\r\n";
    css << "{\r\n";
    css << "   overflow: hidden;\r\n";
    css << "}\r\n";
    // Cells whose lines are placed one by one: each line across its cell.
    bool positioned = false;
    for (const std::vector<CTableEntry>& column : m_cells)
        for (const CTableEntry& entry : column)
            positioned = positioned || (entry.cell->m_compatibility == 1 || entry.cell->HasLineSpacing());
    if (positioned)
    {
        css << "#" << EscapeCssIdentifier(Name) << " .optimize\r\n";
        css << "{\r\n";
        css << "   position: absolute;\r\n";
        css << "   left: 0px;\r\n";
        css << "   width: 100%;\r\n";
        css << "   white-space: nowrap;\r\n";
        css << "}\r\n";
    }
    return css;
}

wxString CWebTable::GetHeaderHTML()
{
    return wxString();
}

bool CWebTable::UseDIV()
{
    return false;
}

bool CWebTable::IncludePopupScript()
{
    for (int column = 0; column < m_columns; ++column)
        for (int row = 0; row < m_rows; ++row)
            if (m_cells[column][row].cell->IncludePopupScript())
                return true;
    return false;
}

wxString CWebTable::GetBkImage()
{
    return Style.empty() ? BackgroundImage : wxString();
}

wxString CWebTable::GetBkColor()
{
    return wxString();
}

bool CWebTable::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    bool ok = GenerateBackgroundImage(outputFolder);
    for (int row = 0; row < m_rows; ++row)
    {
        for (int column = 0; column < m_columns; ++column)
        {
            CWebTableCell* cell = m_cells[column][row].cell;
            if (!cell->CopyLinkedFiles(cell->ExportHTML(cell->m_compatibility), outputFolder))
                ok = false;
            const wxString& image = cell->BackgroundImage;
            if (!image.empty())
            {
                if (IsURL(image) || (onlyModified && !cell->AssetsModified))
                    continue;
                if (!cell->CopyLinkedFile(outputFolder, "file://" + image))
                    ok = false;
            }
            const WebTablePublishedCellName publishedName(cell, GetCellPublishingName(column, row));
            if (!cell->GenerateBackgroundImage(outputFolder))
                ok = false;
        }
    }
    return ok;
}
