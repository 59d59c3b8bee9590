// The table's rows in the property inspector: the table's own padding,
// spacing, background, border and style, and the rows of its cells, which
// show the current cell and write into every selected visible cell.

#include "objects/text/WebTable.h"

#include "document/SpinRowEditor.h"
#include "objects/text/WebTableCell.h"

#include <wx/arrstr.h>
#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>
#include <wx/richtext/richtextbuffer.h>

#include "document/ColourPropertyZqe.h"
#include "document/DocumentSettings.h"
#include "document/FilePropertyEx.h"
#include "document/ZelvanDoc.h"
#include "foundation/DialogFunctions.h"
#include "foundation/GradientColor.h"

namespace
{
// Table data and helpers feed the grid: PopulatePropertyGrid builds categories and rows, then runs
// PropertyGridCleanup for visibility and enabling and PropertyGridUpdateCellProperties for the
// current cell's values. An edit comes back through ApplyValue, which uses the parent category to
// tell table rows from cell rows and hands the latter to ApplyCellValue for one cell at a time.
// Categories are found by translated name and rows by translated label, so the same identifiers
// must be used when building, refreshing and applying. The build has to come first, since the
// refreshing methods look up rows that already exist.
const char* const TableFillModes[] = {"Solid", "Image", "Transparent", "Gradient", "Multicolor Gradient"};
const char* const TableImagePositionsX[] = {"Left", "Center", "Right"};
const char* const TableImagePositionsY[] = {"Top", "Middle", "Bottom"};
// The position in a list is the number stored in the object, as in the other label lists here: "No
// repeat" is stored as 3. Reordering or inserting entries would change the meaning of values
// already stored.
const char* const TableRepeatModes[] = {"Repeat in both directions", "Repeat horizontally", "Repeat vertically",
                                        "No repeat"};
// Position 0, "Default", is a value of its own here, while WebTableBorderStyleName publishes it
// with the name of style 3, the position of "Solid" in this list.
const char* const TableBorderStyles[] = {"Default", "Dotted", "Dashed", "Solid", "Double",
                                         "Groove",  "Ridge",  "Inset",  "Outset"};

// The background rows besides "BackgroundMode", and whether a fill mode
// shows them.
struct TableBackgroundRow
{
    // Untranslated identifier; TableFindRow translates it before comparing it with row labels.
    const char* id;
    bool (*shown)(int mode);
};
// Mode numbers are positions in TableFillModes. Mode 3, "Gradient", shows BackgroundColor,
// GradientColor and GradientStyle, while mode 4, "Multicolor Gradient", shows GradientName and
// GradientStyle. Mode 2, "Transparent", matches no entry and hides them all. "BackgroundMode" is
// left out so that the user can still switch back.
const TableBackgroundRow TableFillModeRows[] = {
    {"BackgroundColor", [](int mode) { return mode == 0 || mode == 3; }},
    {"BackgroundImage", [](int mode) { return mode == 1; }},
    {"GradientColor", [](int mode) { return mode == 3; }},
    {"GradientName", [](int mode) { return mode == 4; }},
    {"GradientStyle", [](int mode) { return mode == 3 || mode == 4; }},
    {"HorizontalAlignment", [](int mode) { return mode == 1; }},
    {"Repeat", [](int mode) { return mode == 1; }},
    {"VerticalAlignment", [](int mode) { return mode == 1; }},
};

// Taking the array by reference lets the compiler deduce N, so the choice values run from 0 to N-1
// and follow the list when it grows. The labels are translated for display, the values are not
// affected by language.
template <size_t N>
wxPGChoices TableChoices(const char* const (&labels)[N])
{
    wxPGChoices choices;
    for (size_t i = 0; i < N; ++i)
        choices.Add(wxGetTranslation(labels[i]), static_cast<int>(i));
    return choices;
}

wxPGChoices TableGradientStyles()
{
    wxPGChoices choices;
    for (int style = 0; style < CGradientColor::StyleCount; ++style)
        choices.Add(wxGetTranslation(CGradientColor::GetStyleName(style)), style);
    return choices;
}

// The library's gradients, named as stored.
wxArrayString TableGradientNames()
{
    // GradientPresetNames is tested before it is called; when it is not set, the gradient list is
    // empty and lookups fall back to position 0.
    return CDocumentSettings::GradientPresetNames ? CDocumentSettings::GradientPresetNames() : wxArrayString();
}

wxPGChoices TableGradients()
{
    wxPGChoices choices;
    const wxArrayString names = TableGradientNames();
    for (size_t i = 0; i < names.GetCount(); ++i)
        choices.Add(names[i], static_cast<int>(i));
    return choices;
}

// Position of the library gradient of that name, ignoring case: the first
// or the last match; 0 for none.
int TableGradientPosition(const wxString& name, bool last)
{
    // -1 keeps "no match" apart from a match at position 0 during the search; the return folds
    // both into 0. With the names Sky, Dawn, DAWN, a search for "dawn" gives 1 for the first match
    // and 2 for the last.
    int found = -1;
    const wxArrayString names = TableGradientNames();
    for (size_t i = 0; i < names.GetCount(); ++i)
    {
        if (names[i].CmpNoCase(name) != 0)
            continue;
        found = static_cast<int>(i);
        if (!last)
            break;
    }
    return found < 0 ? 0 : found;
}

// The category that rows appended now go into; rows of a category whose
// identifiers repeat those of another take a name of their own (the grid
// holds one row per name), and keep the identifier as their label.
struct TableRowScope
{
    // Already translated text, used as the prefix of qualified row names.
    wxString category;
    bool qualified = false;
};

// The page owns the row once it is appended; the returned pointer is for further setup and must
// not be deleted. The help text is set after Append because the page has to know the row by then.
// A null help leaves the row without one.
wxPGProperty* TableAppend(wxPropertyGridPage* page, wxPGProperty* row, const char* help)
{
    page->Append(row);
    if (help)
        page->SetPropertyHelpString(row, wxGetTranslation(help));
    return row;
}

// A qualified "Repeat" in "Cell Background" is named "Cell Background/Repeat", untranslated, and
// so does not clash with the plain "Repeat" of "Table Background". The lookups therefore go by
// label, which is the same for both.
wxString TableRowName(const TableRowScope& scope, const char* id)
{
    const wxString label = wxGetTranslation(id);
    return scope.qualified ? scope.category + "/" + label : label;
}

// Call this before appending the rows of a category: it changes the scope that TableRowName reads
// for them. The translated text serves as both label and name, which is what TableFindCategory
// looks up and ApplyValue compares.
wxPGProperty* TableCategory(wxPropertyGridPage* page, TableRowScope& scope, const char* id, bool qualified,
                            const char* help = nullptr)
{
    scope.category = wxGetTranslation(id);
    scope.qualified = qualified;
    return TableAppend(page, new wxPropertyCategory(scope.category, scope.category), help);
}

wxPGProperty* TableChoice(wxPropertyGridPage* page, const TableRowScope& scope, const char* id,
                          wxPGChoices choices, int value, const char* help = nullptr)
{
    return TableAppend(page,
                       new wxEnumProperty(wxGetTranslation(id), TableRowName(scope, id), choices, value), help);
}

// The row is appended first, because the editor and the limits are set through the page. The
// limits are 0 to 99.
wxPGProperty* TableSpin(wxPropertyGridPage* page, const TableRowScope& scope, const char* id, int value,
                        const char* help)
{
    wxPGProperty* row = TableAppend(
        page, new wxIntProperty(wxGetTranslation(id), TableRowName(scope, id), value), help);
    page->SetPropertyEditor(row, wxPGSpinRowEditor::Get());
    page->SetPropertyAttribute(row, wxPG_ATTR_MIN, 0);
    page->SetPropertyAttribute(row, wxPG_ATTR_MAX, 99);
    return row;
}

wxPGProperty* TableColour(wxPropertyGridPage* page, const TableRowScope& scope, const char* id,
                          const wxColour& colour, const char* help)
{
    return TableAppend(page, new wxColourPropertyZqe(wxGetTranslation(id), TableRowName(scope, id), colour), help);
}

wxPGProperty* TableFile(wxPropertyGridPage* page, const TableRowScope& scope, const char* id, const wxString& file,
                        const char* help)
{
    return TableAppend(page, wxFilePropertyEx::ForPictures(new wxFilePropertyEx(wxGetTranslation(id), TableRowName(scope, id), file)),
                       help);
}

// The background rows of one category, from "BackgroundMode" on; the cell
// category starts its gradient rows on their first entries.
void TableBackgroundRows(wxPropertyGridPage* page, const TableRowScope& scope, CZelvanObject* object,
                         bool cellRows)
{
    // The table's gradient is looked up from the last match backwards in effect, whereas the cell
    // refresh takes the first; the two differ only when names repeat apart from case. For cell
    // rows the object passed in is the table itself, so the other rows hold table values until
    // PropertyGridUpdateCellProperties replaces them.
    const int gradientPosition = cellRows ? 0 : TableGradientPosition(object->GradientName, true);
    TableChoice(page, scope, "BackgroundMode", TableChoices(TableFillModes), object->BackgroundMode,
                "Specifies the fill effect.");
    TableColour(page, scope, "BackgroundColor", object->BackgroundColor, "Specifies the background color.");
    TableFile(page, scope, "BackgroundImage", object->BackgroundImage, "Specifies the background image.");
    TableColour(page, scope, "GradientColor", object->GradientColor, "Specifies the gradient color.");
    TableChoice(page, scope, "GradientName", TableGradients(), gradientPosition);
    TableChoice(page, scope, "GradientStyle", TableGradientStyles(), cellRows ? 0 : object->GradientStyle);
    TableChoice(page, scope, "HorizontalAlignment", TableChoices(TableImagePositionsX), object->HorizontalAlignment);
    TableChoice(page, scope, "Repeat", TableChoices(TableRepeatModes), object->Repeat);
    TableChoice(page, scope, "VerticalAlignment", TableChoices(TableImagePositionsY), object->VerticalAlignment);
}

// The IsCategory test keeps an ordinary row that happens to have this name from being taken for
// the category. A null grid gives null.
wxPGProperty* TableFindCategory(wxPropertyGrid* grid, const char* id)
{
    wxPGProperty* category = grid ? grid->GetPropertyByName(wxGetTranslation(id)) : nullptr;
    return category && category->IsCategory() ? category : nullptr;
}

// The category's row of that identifier, found by its label.
wxPGProperty* TableFindRow(wxPGProperty* category, const char* id)
{
    if (!category)
        return nullptr;
    const wxString label = wxGetTranslation(id);
    // Only direct children are searched, and the first with the label wins. Labels repeat across
    // categories, so the search must start from the right one.
    for (unsigned int i = 0; i < category->GetChildCount(); ++i)
        if (category->Item(i)->GetLabel() == label)
            return category->Item(i);
    return nullptr;
}

// Shows or hides the background rows of the category for the fill mode.
void TableShowBackgroundRows(wxPropertyGrid* grid, wxPGProperty* category, int mode)
{
    // Rows missing from the category are skipped. HideProperty takes the opposite of shown, hence
    // the negation.
    for (const TableBackgroundRow& row : TableFillModeRows)
        if (wxPGProperty* property = TableFindRow(category, row.id))
            grid->HideProperty(property, !row.shown(mode));
}

// Setting the value on the row itself raises no change event, so loading a cell does not come back
// through ApplyValue as an edit. The row then has to be redrawn explicitly. A missing row is
// ignored.
void TableSetRow(wxPropertyGrid* grid, wxPGProperty* category, const char* id, const wxVariant& value)
{
    if (wxPGProperty* row = TableFindRow(category, id))
    {
        row->SetValue(value);
        grid->RefreshProperty(row);
    }
}

// Labels and category names are stored translated, so the identifier is translated before
// comparing.
bool TableIs(const wxString& name, const char* id)
{
    return name == wxGetTranslation(id);
}

wxColour TableColourOf(const wxVariant& value)
{
    wxColour colour;
    colour << value;
    return colour;
}
} // namespace

// -1 in either index means that there is no current cell. This does not check the upper bounds, so
// it can be true while GetCurrentCell returns null, for example with column 5 in a table of 3
// columns.
bool CWebTable::HasCurrentCell() const
{
    return m_currentColumn != -1 && m_currentRow != -1;
}

CWebTableCell* CWebTable::GetCurrentCell() const
{
    // Bounds are checked before indexing m_cells, which is addressed by column first and row
    // second.
    if (m_currentColumn < 0 || m_currentColumn >= m_columns || m_currentRow < 0 || m_currentRow >= m_rows)
        return nullptr;
    return m_cells[m_currentColumn][m_currentRow].cell;
}

// The base class rows come first. The cell categories are created even without a current cell and
// are hidden by the refresh at the end, so they need not be rebuilt when the current cell changes.
void CWebTable::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);
    TableRowScope scope;

    TableCategory(page, scope, "Table", false);
    TableSpin(page, scope, "CellPadding", m_cellPadding, "Specifies the cell padding.");
    TableSpin(page, scope, "CellSpacing", m_cellSpacing, "Specifies the cell spacing.");

    TableCategory(page, scope, "Table Background", false);
    TableBackgroundRows(page, scope, this, false);

    TableCategory(page, scope, "Table Border", false);
    TableColour(page, scope, "BorderColor", BorderColor, "Specifies the color of the border.");
    TableChoice(page, scope, "BorderStyle", TableChoices(TableBorderStyles), BorderStyle, "Specifies the style of the border.");
    TableSpin(page, scope, "BorderWidth", BorderWidth, "Specifies the width of the border.");

    // Qualified, because "HorizontalAlignment" and "VerticalAlignment" also occur in "Table
    // Background". The zeros are starting values that the refresh replaces when there is a current
    // cell.
    TableCategory(page, scope, "Cell Alignment", true);
    TableChoice(page, scope, "HorizontalAlignment", TableChoices(TableImagePositionsX), 0);
    TableChoice(page, scope, "VerticalAlignment", TableChoices(TableImagePositionsY), 0);

    // Loaded from the current cell by the refresh below.
    TableCategory(page, scope, "Cell Background", true);
    TableBackgroundRows(page, scope, this, true);

    TableCategory(page, scope, "Cell Border", true);
    TableColour(page, scope, "BorderColor", BorderColor, "Specifies the color of the border.");
    TableChoice(page, scope, "BorderStyle", TableChoices(TableBorderStyles), BorderStyle, "Specifies the style of the border.");

    // Qualified, because the row "Style" would otherwise have the same name as its category.
    TableCategory(page, scope, "Style", true, "Style properties");
    wxPGChoices styles;
    styles.Add(_("(None)"), 0);
    // Value 0 is "(None)", so document styles are shifted by one: Styles[0] has value 1 and
    // Styles[2] has value 3. A style name not found in the document, or a missing document, leaves
    // "(None)" selected. If names repeat, the last one is selected.
    int selected = 0;
    if (Document)
    {
        for (size_t i = 0; i < Document->Styles.GetCount(); ++i)
        {
            const wxString& name = Document->Styles[i].Name;
            styles.Add(name, static_cast<int>(i) + 1);
            if (name == Style)
                selected = static_cast<int>(i) + 1;
        }
    }
    TableChoice(page, scope, "Style", styles, selected,
                "Specifies the style name (as defined in the Style Manager). This option will overwrite all custom "
                "style settings for this object.");

    wxPropertyGrid* grid = page->GetGrid();
    // Both calls need the finished rows. The second also unhides or hides the cell categories and
    // sets the visibility of the cell background rows again.
    PropertyGridCleanup(grid);
    PropertyGridUpdateCellProperties(grid);
}

void CWebTable::PropertyGridCleanup(wxPropertyGrid* grid)
{
    if (!grid)
        return;
    // The table's rows follow the table's own fill mode; the cell rows below follow that of the
    // current cell, so the two categories can show different rows.
    if (wxPGProperty* category = TableFindCategory(grid, "Table Background"))
        TableShowBackgroundRows(grid, category, BackgroundMode);
    if (HasCurrentCell())
    {
        CWebTableCell* cell = GetCurrentCell();
        if (!cell)
            return;
        if (wxPGProperty* category = TableFindCategory(grid, "Cell Background"))
            TableShowBackgroundRows(grid, category, cell->BackgroundMode);
    }
    // A named style takes the place of the table's own border and background: GetCSS writes
    // neither when Style is set. The rows of both categories are therefore disabled, and enabled
    // again once Style is empty.
    const bool enabled = Style.empty();
    for (const char* id : {"Table Background", "Table Border"})
    {
        wxPGProperty* category = TableFindCategory(grid, id);
        if (!category)
            continue;
        for (unsigned int i = 0; i < category->GetChildCount(); ++i)
            grid->EnableProperty(category->Item(i), enabled);
    }
}

// Shows the current cell's values without changing the cell. Without a current cell the three cell
// categories are hidden and their rows keep their former values.
void CWebTable::PropertyGridUpdateCellProperties(wxPropertyGrid* grid)
{
    if (!grid)
        return;
    const bool hasCell = HasCurrentCell();
    CWebTableCell* cell = hasCell ? GetCurrentCell() : nullptr;

    if (wxPGProperty* category = TableFindCategory(grid, "Cell Background"))
    {
        // HideProperty also acts on the child rows, so showing the category shows all of its
        // background rows. The call to TableShowBackgroundRows must come after this to hide those
        // that the fill mode does not use.
        grid->HideProperty(category, !hasCell);
        if (hasCell)
        {
            if (!cell)
                return;
            TableSetRow(grid, category, "BackgroundColor", WXVARIANT(cell->BackgroundColor));
            TableSetRow(grid, category, "BackgroundImage", wxVariant(cell->BackgroundImage));
            // Choice rows take their value as a long, which is the choice's number and not its
            // position on screen or its label.
            TableSetRow(grid, category, "HorizontalAlignment", wxVariant(static_cast<long>(cell->HorizontalAlignment)));
            TableSetRow(grid, category, "Repeat", wxVariant(static_cast<long>(cell->Repeat)));
            TableSetRow(grid, category, "VerticalAlignment", wxVariant(static_cast<long>(cell->VerticalAlignment)));
            TableSetRow(grid, category, "BackgroundMode", wxVariant(static_cast<long>(cell->BackgroundMode)));
            TableSetRow(grid, category, "GradientColor", WXVARIANT(cell->GradientColor));
            TableSetRow(grid, category, "GradientStyle", wxVariant(static_cast<long>(cell->GradientStyle)));
            // The cell stores the gradient by name and the row holds a position, so the name is
            // looked up here; ApplyCellValue goes the other way and stores the row's text.
            TableSetRow(grid, category, "GradientName",
                        wxVariant(static_cast<long>(TableGradientPosition(cell->GradientName, false))));
            TableShowBackgroundRows(grid, category, cell->BackgroundMode);
        }
    }
    if (wxPGProperty* category = TableFindCategory(grid, "Cell Border"))
    {
        grid->HideProperty(category, !hasCell);
        if (hasCell)
        {
            if (!cell)
                return;
            // The colour is read from m_borderColor, the same field that ApplyCellValue writes and
            // GetHTMLCode publishes.
            TableSetRow(grid, category, "BorderColor", WXVARIANT(cell->m_borderColor));
            TableSetRow(grid, category, "BorderStyle", wxVariant(static_cast<long>(cell->BorderStyle)));
        }
    }
    if (wxPGProperty* category = TableFindCategory(grid, "Cell Alignment"))
    {
        grid->HideProperty(category, !hasCell);
        if (hasCell)
        {
            if (!cell)
                return;
            TableSetRow(grid, category, "HorizontalAlignment", wxVariant(static_cast<long>(cell->GetHorizontalAlign())));
            TableSetRow(grid, category, "VerticalAlignment", wxVariant(static_cast<long>(cell->GetVerticalAlign())));
        }
    }
}

bool CWebTable::ApplyValue(wxPGProperty* property)
{
    // The base class gets the first chance; a row it handles never reaches the comparisons below.
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxVariant value = property->GetValue();
    // Rows are known by their label: the name of a cell row is qualified.
    const wxString name = property->GetLabel();
    wxPGProperty* parent = property->GetParent();
    // Stays empty when the parent is no category, which sends the row to the table branch.
    const wxString category = parent && parent->IsCategory() ? parent->GetName() : wxString();
    const auto cleanup = [&]() {
        PropertyGridCleanup(property->GetGrid());
        wxPGPropertyFixFocus(property);
    };

    // This test must come before the table branch: labels such as "BackgroundColor" and
    // "BorderStyle" are the same in both, and a cell edit would otherwise change the table.
    if (TableIs(category, "Cell Background") || TableIs(category, "Cell Border")
        || TableIs(category, "Cell Alignment"))
    {
        for (int column = 0; column < m_columns; ++column)
        {
            for (int row = 0; row < m_rows; ++row)
            {
                // The edit goes to selected cells, not to the current cell as such. Positions that
                // are not visible, which GetHTMLCode also leaves out, are passed over.
                const CTableEntry& entry = m_cells[column][row];
                if (entry.selected && entry.visible)
                    ApplyCellValue(entry.cell, category, name, property);
            }
        }
        // Done once after the loop, when the cells hold the new mode, so that the visible rows
        // match it.
        if (TableIs(name, "BackgroundMode"))
            cleanup();
        return true;
    }

    if (TableIs(name, "CellPadding"))
        AdjustCellPadding(View, value.GetLong());
    else if (TableIs(name, "CellSpacing"))
    {
        // The spacing is stored before AdjustCellPadding runs, and the padding is passed on
        // unchanged.
        m_cellSpacing = value.GetLong();
        AdjustCellPadding(View, m_cellPadding);
    }
    else if (TableIs(name, "BackgroundMode"))
    {
        BackgroundMode = value.GetLong();
        // The mode must be stored first, because the cleanup reads BackgroundMode to choose the
        // rows.
        cleanup();
    }
    else if (TableIs(name, "BackgroundColor"))
        BackgroundColor = TableColourOf(value);
    else if (TableIs(name, "BackgroundImage"))
    {
        BackgroundImage = value.GetString();
        // Drops the picture held for the former file, so that it is not kept alongside the new
        // file name.
        m_backgroundImage = wxImage();
    }
    else if (TableIs(name, "GradientColor"))
        GradientColor = TableColourOf(value);
    else if (TableIs(name, "GradientName"))
        GradientName = property->GetValueAsString();
    else if (TableIs(name, "GradientStyle"))
        GradientStyle = value.GetLong();
    else if (TableIs(name, "HorizontalAlignment"))
        HorizontalAlignment = value.GetLong();
    else if (TableIs(name, "Repeat"))
        Repeat = value.GetLong();
    else if (TableIs(name, "VerticalAlignment"))
        VerticalAlignment = value.GetLong();
    else if (TableIs(name, "BorderColor"))
        BorderColor = TableColourOf(value);
    else if (TableIs(name, "BorderStyle"))
        BorderStyle = value.GetLong();
    else if (TableIs(name, "BorderWidth"))
    {
        BorderWidth = value.GetLong();
        AdjustCellPadding(View, m_cellPadding);
    }
    else if (TableIs(name, "Style"))
    {
        // The name is stored rather than the choice's number, which depends on the order of the
        // document's styles. The "(None)" entry is stored as an empty name, the form that the
        // publishing code tests for.
        Style = property->GetValueAsString();
        if (Style == _("(None)"))
            Style.clear();
        PropertyGridCleanup(property->GetGrid());
    }
    return true;
}

// The label alone does not identify the value: "HorizontalAlignment" sets the picture position in
// "Cell Background" and the text alignment in "Cell Alignment". The two are separate fields,
// HorizontalAlignment and HorizontalAlign. A label that is not known in its category changes
// nothing.
void CWebTable::ApplyCellValue(CWebTableCell* cell, const wxString& category, const wxString& name,
                               wxPGProperty* property)
{
    const wxVariant value = property->GetValue();
    if (TableIs(category, "Cell Background"))
    {
        if (TableIs(name, "BackgroundMode"))
            cell->BackgroundMode = value.GetLong();
        else if (TableIs(name, "BackgroundColor"))
            cell->BackgroundColor = TableColourOf(value);
        else if (TableIs(name, "BackgroundImage"))
        {
            wxString file = value.GetString();
            // The picture goes through the cell's setter, while the other background values are
            // written straight to their fields.
            cell->SetBackgroundImage(file);
        }
        else if (TableIs(name, "GradientColor"))
            cell->GradientColor = TableColourOf(value);
        else if (TableIs(name, "GradientName"))
            cell->GradientName = property->GetValueAsString();
        else if (TableIs(name, "GradientStyle"))
            cell->GradientStyle = value.GetLong();
        else if (TableIs(name, "HorizontalAlignment"))
            cell->HorizontalAlignment = value.GetLong();
        else if (TableIs(name, "Repeat"))
            cell->Repeat = value.GetLong();
        else if (TableIs(name, "VerticalAlignment"))
            cell->VerticalAlignment = value.GetLong();
    }
    else if (TableIs(category, "Cell Border"))
    {
        if (TableIs(name, "BorderColor"))
            cell->m_borderColor = TableColourOf(value);
        else if (TableIs(name, "BorderStyle"))
            cell->BorderStyle = value.GetLong();
    }
    else if (TableIs(category, "Cell Alignment"))
    {
        if (TableIs(name, "HorizontalAlignment"))
        {
            const int align = value.GetLong();
            // The field alone serves the published td style; the paragraphs in the buffer carry
            // their own alignment and are changed below. For example, 2 gives "text-align:right"
            // there and wxTEXT_ALIGNMENT_RIGHT here.
            cell->HorizontalAlign = align;
            wxRichTextAttr style;
            style.SetAlignment(align == 1 ? wxTEXT_ALIGNMENT_CENTRE
                                          : align == 2 ? wxTEXT_ALIGNMENT_RIGHT : wxTEXT_ALIGNMENT_LEFT);
            // Limits the change to alignment, so fonts, colours and spacing in the text stay as
            // they are.
            style.SetFlags(wxTEXT_ATTR_ALIGNMENT);
            wxRichTextBuffer& buffer = cell->Buffer();
            // The range covers the whole buffer. The flags apply the style to paragraphs rather
            // than to the text runs within them, and record the change for undo in this cell's
            // buffer.
            buffer.SetStyle(wxRichTextRange(0, buffer.GetOwnRange().GetEnd()), style,
                            wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_OPTIMIZE
                                | wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY);
            // Marks the whole buffer for a new layout, since the lines now start at other
            // positions.
            buffer.Invalidate(wxRICHTEXT_ALL);
        }
        else if (TableIs(name, "VerticalAlignment"))
            cell->VerticalAlign = value.GetLong();
    }
}
