// The text menu's rows in the property inspector.

#include "objects/menus/WebTextMenu.h"

#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/PropertyRows.h"
#include "foundation/DialogFunctions.h"
#include "objects/menus/NavigationBarItemsProperty.h"

// Fills the inspector with the menu's rows and writes an edited row back into the matching member.
// The two directions meet in the row names: a name given to an Append call here is the string
// ApplyValue tests, so both must change together. ApplyValue offers the property to the base class
// first, then runs at most one branch of its chain, and edits that set refit end in one Refit
// call. Which background rows show follows BackgroundMode, both after filling and after a mode
// change.
void CWebTextMenu::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    AppendPlainBackgroundRows(page, *this);

    AppendCategoryRow(page, "Misc", "Misc Properties.");
    AppendTextRow(page, "DelimiterStart", DelimiterStart, "Specifies the start delimiter.");
    AppendTextRow(page, "DelimiterEnd", DelimiterEnd, "Specifies the end delimiter.");
    AppendSwitchRow(page, "IncludeDelimitersInLink", IncludeDelimitersInLink,
                    "Specifies whether to include delimiters in link.");
    wxNavigationBarItemsProperty::AppendRow(page, *this, Items);
    AppendChoiceRow(page, "Layout", TranslatedChoices({"Horizontal", "Vertical"}), Layout,
                    "Specifies the layout type.");

    AppendCategoryRow(page, "Text", "Text Properties.");
    AppendChoiceRow(page, "Alignment", TranslatedChoices({"Left", "Center", "Right"}), HorizontalAlign,
                    "Specifies the aligment.");
    AppendSwitchRow(page, "Bold", Bold, nullptr);
    AppendSwitchRow(page, "Italic", Italic, nullptr);
    int face = 0;
    // A statement of its own, so that face is settled before AppendChoiceRow reads it; inside one
    // call the order of the arguments would be unspecified.
    const wxPGChoices faces = FontFaceRowChoices(FontName, face, true);
    AppendChoiceRow(page, "FontName", faces, face, nullptr);
    int size = 0;
    const wxPGChoices sizes = FontSizeRowChoices(FontSize, size);
    AppendChoiceRow(page, "FontSize", sizes, size, nullptr);
    AppendColourRow(page, "Color", TextColor, "Specifies the text color.");
    AppendColourRow(page, "ColorMouseOver", HoverTextColor, "Specifies the color of the mouseover text.");
    AppendColourRow(page, "DelimiterColor", DelimiterColor, "Specifies the color of the delimiter.");
    AppendChoiceRow(page, "UnderlineMode", TranslatedChoices({"Never", "Always", "Hover Only"}), UnderlineMode,
                    "Specifies underline behavior of links.");

    // Last, because the rows it shows or hides must already be in the grid.
    PropertyGridCleanup(page->GetGrid());
}

void CWebTextMenu::PropertyGridCleanup(wxPropertyGrid* grid)
{
    ShowBackgroundRows(grid, BackgroundMode);
}

bool CWebTextMenu::ApplyValue(wxPGProperty* property)
{
    // A row the base class takes ends here, without reaching the chain or Refit.
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxVariant value = property->GetValue();
    const wxString name = property->GetName();
    // The operator reads from the variant into the colour. It runs only in the colour branches,
    // since other rows hold values of other types.
    auto colour = [&]() {
        wxColour c;
        c << value;
        return c;
    };
    bool modeChanged = false;
    bool imageChanged = false;
    bool refit = false;
    if (wxNavigationBarItemsProperty::ApplyRow(property, Items))
        refit = true;
    else if (IsPropertyRow(name, "Layout"))
    {
        // Stored as the number publishing tests: 1, the second choice, sets each link on a line of
        // its own.
        Layout = value.GetLong();
        refit = true;
    }
    else if (ApplyBackgroundRow(*this, property, modeChanged, imageChanged))
    {
        // The picture held belongs to the former file, so it is emptied.
        if (imageChanged)
            BackgroundPicture = wxImage();
        if (modeChanged)
        {
            PropertyGridCleanup(property->GetGrid());
            wxPGPropertyFixFocus(property);
        }
    }
    else if (IsPropertyRow(name, "Alignment"))
        HorizontalAlign = value.GetLong();
    else if (IsPropertyRow(name, "Bold"))
    {
        // Weight changes the width of the text; colours and alignment do not, so their branches
        // leave refit unset.
        Bold = value.GetBool();
        refit = true;
    }
    else if (IsPropertyRow(name, "Italic"))
    {
        Italic = value.GetBool();
        refit = true;
    }
    else if (IsPropertyRow(name, "FontName"))
    {
        // A choice row's variant holds a number, so the face name is taken from the row's text.
        FontName = property->GetValueAsString();
        refit = true;
    }
    else if (IsPropertyRow(name, "FontSize"))
    {
        long points = 0;
        // "12" gives 12, while "12pt" fails the conversion and keeps the old size.
        if (property->GetValueAsString().ToLong(&points))
            FontSize = static_cast<int>(points);
        refit = true;
    }
    else if (IsPropertyRow(name, "Color"))
        TextColor = colour();
    else if (IsPropertyRow(name, "ColorMouseOver"))
        HoverTextColor = colour();
    else if (IsPropertyRow(name, "UnderlineMode"))
        UnderlineMode = value.GetLong();
    else if (IsPropertyRow(name, "DelimiterStart"))
    {
        DelimiterStart = value.GetString();
        refit = true;
    }
    else if (IsPropertyRow(name, "DelimiterEnd"))
    {
        DelimiterEnd = value.GetString();
        refit = true;
    }
    else if (IsPropertyRow(name, "IncludeDelimitersInLink"))
        IncludeDelimitersInLink = value.GetBool();
    else if (IsPropertyRow(name, "DelimiterColor"))
        DelimiterColor = colour();
    // After the chain, so that it works with the member's new value.
    if (refit)
        Refit();
    return true;
}
