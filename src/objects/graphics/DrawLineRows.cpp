// The arrowed line's rows in the property inspector.

#include "objects/graphics/DrawLine.h"

#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/PropertyRows.h"

namespace
{
// The labels carry no numbers of their own, so their order ties them to the values in ArrowStart
// and ArrowEnd. Inserting one in the middle would show existing lines with another head.
wxPGChoices LineHeadChoices()
{
    return TranslatedChoices({"None", "Arrow", "Circle", "Square", "Diamond", "Stealth Arrow", "Thin Arrow"});
}
} // namespace

// The row names are the keys ApplyValue looks for, and some differ from the field they edit:
// "Color" is BackgroundColor, "LineSize" is LineWidth and "Style" is LineStyle. Rename a row in
// both places.
void CDrawLine::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);
    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    AppendTextRow(page, "AlternateText", AlternateText, "The alternate text displayed when the image cannot be shown.");
    AppendChoiceRow(page, "ArrowStart", LineHeadChoices(), ArrowStart,
                    "Specifies the arrow type for the start of the line.");
    AppendSpinRow(page, "ArrowStartSize", ArrowStartSize, 1, 25, "Size of start arrow.");
    AppendChoiceRow(page, "ArrowEnd", LineHeadChoices(), ArrowEnd, "Specifies the arrow type for the end of the line.");
    AppendSpinRow(page, "ArrowEndSize", ArrowEndSize, 1, 25, "Size of end arrow.");
    AppendColourRow(page, "Color", BackgroundColor, "Specifies the color of the line.");
    AppendSpinRow(page, "LineSize", LineWidth, 1, 25, "Size of the line.");
    AppendChoiceRow(page, "Style", TranslatedChoices({"Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot"}), LineStyle,
                    "Specifies the line style.");
    AppendEventRows(page, *this, 0);
}

// The base class gets the first try, and only rows it does not take are compared here. True means
// handled; a null property counts as handled too.
bool CDrawLine::ApplyValue(wxPGProperty* property)
{
    if (!property)
        return true;
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxVariant value = property->GetValue();
    const wxString name = property->GetName();
    if (IsPropertyRow(name, "AlternateText"))
    {
        // The picture does not show the text.
        AlternateText = value.GetString();
        return true;
    }
    // Set before the names are compared, so each row below marks the picture for writing again;
    // the alternate text has returned by now.
    AssetsModified = true;
    if (IsPropertyRow(name, "Color"))
        BackgroundColor << value;
    else if (IsPropertyRow(name, "ArrowStart"))
        ArrowStart = value.GetLong();
    else if (IsPropertyRow(name, "ArrowStartSize"))
        ArrowStartSize = value.GetLong();
    else if (IsPropertyRow(name, "ArrowEnd"))
        ArrowEnd = value.GetLong();
    else if (IsPropertyRow(name, "ArrowEndSize"))
        ArrowEndSize = value.GetLong();
    else if (IsPropertyRow(name, "LineSize"))
        LineWidth = value.GetLong();
    else if (IsPropertyRow(name, "Style"))
        LineStyle = value.GetLong();
    return true;
}
