// The CSS menu's rows in the property inspector.

#include "objects/menus/WebCssMenu.h"

#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

#include <iterator>

#include "document/PropertyRows.h"
#include "document/SpinRowEditor.h"
#include "foundation/DialogFunctions.h"
#include "foundation/GradientColor.h"
#include "objects/menus/NavigationBarItemsProperty.h"

namespace
{
// The order top, right, bottom, left is shared by position with the value array in
// PopulatePropertyGrid and the pointer array in ApplyValue. Reordering one of the three alone
// would show or store a padding under the wrong side.
const char* const CssMenuPaddingSides[] = {"top", "right", "bottom", "left"};

// The full name of a side row of "Padding".
wxString CssMenuPaddingRow(const char* side)
{
    // The grid names a child row as parent name, dot, child name. Both parts are translated here
    // because the rows are created with translated names, so the comparison works in whatever
    // language the interface uses.
    return wxGetTranslation("Padding") + "." + wxGetTranslation(side);
}
} // namespace

// Builds the rows from the current field values. The row names used here are the keys that
// PropertyGridCleanup and ApplyValue look up later, so a renamed row must be changed in all three
// methods.
void CWebCssMenu::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    AppendCategoryRow(page, "Background", nullptr);
    AppendChoiceRow(page, "BackgroundMode", TranslatedChoices({"Solid", "Gradient", "Multicolor gradient"}),
                    BackgroundMode, "Specifies the fill effect.");
    AppendColourRow(page, "BackgroundColor", BackgroundColor, "Specifies the background color.");
    AppendColourRow(page, "BackgroundColorHover", BackgroundColorHover, "Specifies the background hover color.");
    AppendColourRow(page, "GradientColor", GradientColor, "Specifies the gradient color.");
    AppendColourRow(page, "GradientColorHover", GradientColorHover, "Specifies the gradient hover color.");
    int preset = 0;
    // One call gives both results: the list of presets as the return value, and the position of
    // the current name through the second argument.
    const wxPGChoices presets = GradientPresetChoices(GradientName, preset);
    AppendChoiceRow(page, "GradientName", presets, preset, nullptr);
    int hoverPreset = 0;
    // Called only for the position of the hover preset; the returned list is dropped because both
    // rows share the choices built above.
    GradientPresetChoices(GradientNameHover, hoverPreset);
    AppendChoiceRow(page, "GradientNameHover", presets, hoverPreset, nullptr);
    wxArrayString styles;
    // Styles are added in ascending order from 0, so a choice's position equals its style number
    // and ApplyValue can store the selection directly in GradientStyle.
    for (int style = 0; style < CGradientColor::StyleCount; ++style)
        styles.Add(wxGetTranslation(CGradientColor::GetStyleName(style)));
    AppendChoiceRow(page, "GradientStyle", wxPGChoices(styles), GradientStyle, nullptr);

    AppendCategoryRow(page, "Border", nullptr);
    AppendColourRow(page, "BorderColor", BorderColor, "Specifies the color of the border.");
    AppendColourRow(page, "BorderColorHover", BorderColorHover, "Specifies the color of the border.");
    AppendSpinRow(page, "BorderRadius", BorderRadius, 0, 99, "Specifies the radius of the border.");
    AppendChoiceRow(page, "BorderStyle",
                    TranslatedChoices({"Default", "Dotted", "Dashed", "Solid", "Double", "Groove", "Ridge", "Inset",
                                       "Outset"}),
                    BorderStyle, "Specifies the style of the border.");
    AppendSpinRow(page, "BorderWidth", BorderWidth, 0, 99, "Specifies the width of the border.");

    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    wxNavigationBarItemsProperty::AppendRow(page, *this, Items);
    AppendChoiceRow(page, "Layout", TranslatedChoices({"Horizontal", "Vertical"}), Layout,
                    "Specifies the layout type.");
    AppendSpinRow(page, "Space", Space, 0, 99, "Specifies the space between the buttons.");
    AppendChoiceRow(page, "ButtonSize", TranslatedChoices({"Fixed", "Variable"}), ButtonSizeMode,
                    "Specifies the whether the button size is fixed or variable.");
    AppendSpinRow(page, "ButtonHeight", ButtonHeight, 1, 999, "Specifies the height of the buttons.");
    AppendSpinRow(page, "ButtonWidth", ButtonWidth, 1, 999, "Specifies the width of the buttons.");
    const wxString padding = wxGetTranslation("Padding");
    // The special value "<composed>" makes the grid build the parent's text from its child rows.
    // The parent is read-only, so padding is edited through the four sides only.
    wxPGProperty* paddingRow = new wxStringProperty(padding, padding, "<composed>");
    paddingRow->ChangeFlag(wxPG_PROP_READONLY, true);
    AppendPropertyRow(page, paddingRow, "Specifies the padding.");
    // Plain copies for display, in the order of CssMenuPaddingSides; edits come back through
    // ApplyValue.
    const int sides[] = {PaddingTop, PaddingRight, PaddingBottom, PaddingLeft};
    for (size_t i = 0; i < std::size(sides); ++i)
    {
        wxPGProperty* side =
            page->AppendIn(paddingRow, new wxIntProperty(wxGetTranslation(CssMenuPaddingSides[i]), wxPG_LABEL, sides[i]));
        page->SetPropertyEditor(side, wxPGSpinRowEditor::Get());
        // Limits a side to 0 to 99, the same range as the border width and spacing rows.
        page->SetPropertyAttribute(side, wxPG_ATTR_MIN, 0);
        page->SetPropertyAttribute(side, wxPG_ATTR_MAX, 99);
    }
    AppendSwitchRow(page, "UseHoverStyleForCurrentPage", HoverCurrentPage,
                    "Use hover state style to indicate the current page.");

    ProperyInsertShadow(page);

    AppendTextRows(page, "TextColorHover", TextColorHover);

    // Runs last, because rows can be shown or hidden only once they exist on the page.
    PropertyGridCleanup(page->GetGrid());
}

// Works from the stored fields, not from the grid's values, so a caller must store a new mode
// first. For example, ButtonSizeMode 1 with BackgroundMode 2 shows Padding, GradientStyle and both
// preset names, and hides the button width and height and all the fill colours.
void CWebCssMenu::PropertyGridCleanup(wxPropertyGrid* grid)
{
    const bool fixed = ButtonSizeMode == 0;
    const int mode = BackgroundMode;
    ShowRows(grid, {{"ButtonWidth", fixed},
                    {"ButtonHeight", fixed},
                    {"Padding", !fixed},
                    {"BackgroundColor", mode != FillPreset},
                    {"BackgroundColorHover", mode != FillPreset},
                    {"GradientColor", mode == FillGradient},
                    {"GradientColorHover", mode == FillGradient},
                    {"GradientStyle", mode == FillGradient || mode == FillPreset},
                    {"GradientName", mode == FillPreset},
                    {"GradientNameHover", mode == FillPreset}});
}

// Offers the row to the base class first, then tries the layout rows, which return early, and then
// the appearance rows. Past the base class the result is true even when no name matches.
bool CWebCssMenu::ApplyValue(wxPGProperty* property)
{
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxVariant value = property->GetValue();
    const wxString name = property->GetName();
    // Reads the value as a colour only when a branch calls it, since the variant's type depends on
    // the row that changed.
    auto colour = [&]() {
        wxColour c;
        c << value;
        return c;
    };
    auto number = [&]() { return static_cast<int>(value.GetLong()); };
    // Rows of the layout re-lay the menu out and are no shadow rows.
    bool layout = false;
    if (wxNavigationBarItemsProperty::ApplyRow(property, Items))
        layout = true;
    else if (IsPropertyRow(name, "Layout"))
    {
        Layout = number();
        layout = true;
    }
    else if (IsPropertyRow(name, "Space"))
    {
        Space = number();
        layout = true;
    }
    else if (IsPropertyRow(name, "ButtonSize"))
    {
        ButtonSizeMode = number();
        layout = true;
        // Must follow the assignment above, since the visible rows depend on the mode just stored:
        // switching from 0 to 1 swaps the width and height rows for Padding.
        PropertyGridCleanup(property->GetGrid());
        wxPGPropertyFixFocus(property);
    }
    else if (IsPropertyRow(name, "ButtonWidth"))
    {
        ButtonWidth = number();
        layout = true;
    }
    else if (IsPropertyRow(name, "ButtonHeight"))
    {
        ButtonHeight = number();
        layout = true;
    }
    // One shared exit for the layout rows, so a new layout row needs only to store its value and
    // set the flag.
    if (layout)
    {
        SynchronizeNavigation();
        return true;
    }

    // Rows that change a button's size in the variable mode refit the menu,
    // so that it never ends up smaller than its buttons.
    bool refit = false;
    const CFontRowFields font{FontName, FontSize, Bold, Italic, Underline};
    if (ApplyFontRow(*this, property, font))
        refit = true;
    else if (ApplyBorderRow(*this, property))
        refit = IsPropertyRow(name, "BorderWidth");
    else if (name.StartsWith(wxGetTranslation("Padding") + "."))
    {
        // Pointers in the order of CssMenuPaddingSides, so the index of the matching name selects
        // the field: the "right" row matches at index 1 and writes PaddingRight.
        int* const sides[] = {&PaddingTop, &PaddingRight, &PaddingBottom, &PaddingLeft};
        for (size_t i = 0; i < std::size(sides); ++i)
            if (name == CssMenuPaddingRow(CssMenuPaddingSides[i]))
                *sides[i] = number();
        refit = true;
    }
    else if (IsPropertyRow(name, "TextColorHover"))
        TextColorHover = colour();
    else if (IsPropertyRow(name, "BackgroundColor"))
        BackgroundColor = colour();
    else if (IsPropertyRow(name, "BackgroundColorHover"))
        BackgroundColorHover = colour();
    else if (IsPropertyRow(name, "GradientColor"))
        GradientColor = colour();
    else if (IsPropertyRow(name, "GradientColorHover"))
        GradientColorHover = colour();
    else if (IsPropertyRow(name, "BackgroundMode"))
    {
        // Stored before the cleanup, which reads this field to choose between the plain colour,
        // gradient and preset rows.
        BackgroundMode = number();
        PropertyGridCleanup(property->GetGrid());
        wxPGPropertyFixFocus(property);
    }
    else if (IsPropertyRow(name, "GradientName"))
        GradientName = property->GetValueAsString();
    else if (IsPropertyRow(name, "GradientNameHover"))
        GradientNameHover = property->GetValueAsString();
    else if (IsPropertyRow(name, "GradientStyle"))
        GradientStyle = number();
    else if (IsPropertyRow(name, "BorderColorHover"))
        BorderColorHover = colour();
    else if (IsPropertyRow(name, "UseHoverStyleForCurrentPage"))
        HoverCurrentPage = value.GetBool();
    if (refit)
        Refit();
    // Reached by each row that is not a layout row, whether or not a branch above matched. The
    // chain has no branch for shadow rows, so their changes are handled by this call.
    PropertyApplyShadow(property);
    return true;
}
