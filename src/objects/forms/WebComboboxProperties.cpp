// The combo box's and list box's rows in the property inspector; both types
// have the same rows.

#include "objects/forms/WebCombobox.h"

#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/ComboboxItemsProperty.h"
#include "document/PropertyRows.h"
#include "foundation/DialogFunctions.h"

// Fills the property inspector with the object's rows and takes edited values back into its
// fields. PopulatePropertyGrid appends the base, look, event and validation rows first, then the
// Misc rows with their current values. ApplyOwnRow stores a changed MultiSelect, Type or Items
// row; a row with another name changes nothing there.
void CWebCombobox::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);
    AppendBackgroundRows(page, *this);
    AppendBorderRows(page, *this, true);
    AppendEventRows(page, *this, 16009);
    AppendFontRows(page, *this, CFontRowFields{fontName, fontSize, bold, italic, underline}, false);
    AppendValidationRows(page, *this, 16009);

    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    AppendFieldRows(page, {"Disabled"});
    {
        const wxString label = wxGetTranslation("Items");
        AppendPropertyRow(page, new wxComboboxItemsProperty(label, label, items), "The items in the combo box.");
    }
    AppendSwitchRow(page, "MultiSelect", multiSelect, "Allow multiple selections.");
    AppendFieldRows(page, {"Name", "TabIndex", "Title"});
    // The position in the list is the stored type: Listbox is 1, and a type other than 1 shows as
    // Combobox.
    AppendChoiceRow(page, "Type", TranslatedChoices({"Combobox", "Listbox"}), type == TypeListbox ? 1 : 0,
                    "Specifies the object type.");

    ProperyInsertShadow(page);
    AppendTextStyleRows(page, *this);
    PropertyGridCleanup(page->GetGrid());
}

void CWebCombobox::ApplyOwnRow(const wxString& name, const wxVariant& v)
{
    if (IsPropertyRow(name, "MultiSelect"))
        multiSelect = v.GetBool();
    else if (IsPropertyRow(name, "Type"))
        type = v.GetLong();
    else if (IsPropertyRow(name, "Items"))
    {
        // MoveTo on the unchanged Rect raises a height below GetMinimumHeight and recounts
        // visibleRows.
        items = v.GetArrayString();
        // The box keeps room for its rows of text.
        MoveTo(Rect, View);
    }
}
