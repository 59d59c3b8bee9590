// The jump menu's rows in the property inspector.

#include "objects/menus/WebGoMenu.h"

#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/PropertyRows.h"
#include "foundation/DialogFunctions.h"
#include "objects/menus/NavigationBarItemsProperty.h"

// The row names used here are the ones ApplyValue tests; rename them in both places.
void CWebGoMenu::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    AppendPlainBackgroundRows(page, *this);
    AppendBorderRows(page, *this, false);
    AppendFontRows(page, *this, CFontRowFields{fontName, fontSize, bold, italic, underline}, false, true);

    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    wxNavigationBarItemsProperty::AppendRow(page, *this, items);
    AppendTextRow(page, "ButtonText", buttonText, "Specifies button text.");
    AppendTextRow(page, "InitialText", initialText, "Specifies the initial text displayed in the dropdown menu.");
    AppendSwitchRow(page, "ShowButton", showButton, "Indicates whether to display the button.");

    // Comes after the rows are appended, since it can only show or hide rows that exist.
    PropertyGridCleanup(page->GetGrid());
}

void CWebGoMenu::PropertyGridCleanup(wxPropertyGrid* grid)
{
    ShowBackgroundRows(grid, BackgroundMode);
}

// The base class has the first try; after that the first branch that knows the row ends the chain.
// The answer is true even for a row that no branch knows.
bool CWebGoMenu::ApplyValue(wxPGProperty* property)
{
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxVariant value = property->GetValue();
    const wxString name = property->GetName();
    bool modeChanged = false;
    bool imageChanged = false;
    bool refit = false;
    if (wxNavigationBarItemsProperty::ApplyRow(property, items))
        refit = true;
    else if (ApplyBorderRow(*this, property))
        refit = IsPropertyRow(name, "BorderWidth");
    else if (ApplyBackgroundRow(*this, property, modeChanged, imageChanged))
    {
        if (modeChanged)
        {
            // Another background mode uses other rows, so they are shown or hidden anew.
            PropertyGridCleanup(property->GetGrid());
            wxPGPropertyFixFocus(property);
        }
    }
    else if (ApplyFontRow(*this, property, CFontRowFields{fontName, fontSize, bold, italic, underline}))
    {
    }
    else if (IsPropertyRow(name, "ButtonText"))
    {
        // GetButtonWidth measures this text, so a longer caption can raise the menu's minimum
        // width.
        buttonText = value.GetString();
        refit = true;
    }
    else if (IsPropertyRow(name, "InitialText"))
        initialText = value.GetString();
    else if (IsPropertyRow(name, "ShowButton"))
    {
        // Switching the button on raises the minimum width from 0 to the button's. Switching it
        // off does not narrow the menu, as the minimums only enlarge.
        showButton = value.GetBool();
        refit = true;
    }
    // Waits until the new value is stored, because Refit measures with the current fields.
    if (refit)
        Refit();
    return true;
}
