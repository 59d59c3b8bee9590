// The edit box's rows in the property inspector.

#include "objects/forms/WebEditbox.h"

#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/PropertyRows.h"
#include "foundation/DialogFunctions.h"

// Shows the edit box's settings as inspector rows and writes changed ones back to the fields.
// PopulatePropertyGrid appends the shared groups first and then the Misc rows with their current
// values. ApplyOwnRow finds the field by the row's name, so a name used in one method has to match
// the other.
void CWebEditbox::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);
    AppendBackgroundRows(page, *this);
    AppendBorderRows(page, *this, true);
    AppendEventRows(page, *this, 16005);
    AppendFontRows(page, *this, CFontRowFields{fontName, fontSize, bold, italic, underline}, true);
    AppendValidationRows(page, *this, 16005);

    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    AppendFieldRows(page, {"AccessKey"});
    AppendSwitchRow(page, "AutoComplete", autoComplete,
                    "Specifies whether the input field should have autocomplete enabled (if available in the browser).");
    AppendFieldRows(page, {"Disabled"});
    AppendSpinRow(page, "MaxLength", maxLength, 0, 9999, "Specifies the maximum number of characters a user can enter.");
    AppendFieldRows(page, {"Name"});
    AppendTextRow(page, "PlaceHolder", placeHolder,
                  "Specifies a short hint to help the user to fill out the input field. The text will disappear as "
                  "soon as the user enters some text.");
    AppendSwitchRow(page, "ReadOnly", readOnly, "Specifies whether the object is read-only.");
    AppendFieldRows(page, {"TabIndex", "Title"});
    {
        // The type words are shown as they are in every language.
        wxPGChoices types;
        // The position of a word is the stored inputType, so "email" is 6. Changing the order
        // would give existing fields another type; a new word also needs the count of 15 raised in
        // the loop and in the check below.
        const char* const words[] = {"text",  "password", "color",  "date",   "datetime", "datetime-local",
                                     "email", "month",    "number", "range",  "search",   "tel",
                                     "time",  "url",      "week"};
        for (int i = 0; i < 15; ++i)
            types.Add(words[i], i);
        // An inputType of 15 or more has no word and shows as "text"; the field itself is left as
        // it is.
        AppendChoiceRow(page, "Type", types, inputType < 15 ? inputType : 0, "Specifies the type of the input field.");
    }
    AppendFieldRows(page, {"Value"});

    ProperyInsertShadow(page);
    AppendTextStyleRows(page, *this);
    PropertyGridCleanup(page->GetGrid());
}

void CWebEditbox::ApplyOwnRow(const wxString& name, const wxVariant& v)
{
    // Of the rows added through AppendFieldRows, only Value is stored here. A name without a
    // branch changes nothing.
    if (IsPropertyRow(name, "AutoComplete"))
        autoComplete = v.GetBool();
    else if (IsPropertyRow(name, "MaxLength"))
        maxLength = v.GetLong();
    else if (IsPropertyRow(name, "PlaceHolder"))
        placeHolder = v.GetString();
    else if (IsPropertyRow(name, "Type"))
        inputType = static_cast<wxUint8>(v.GetLong());
    else if (IsPropertyRow(name, "ReadOnly"))
        readOnly = v.GetBool();
    else if (IsPropertyRow(name, "Value"))
        value = v.GetString();
}
