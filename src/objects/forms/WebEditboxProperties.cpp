// The edit box's rows in the property inspector.

#include "objects/forms/WebEditbox.h"

#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/PropertyRows.h"
#include "foundation/DialogFunctions.h"

void CWebEditbox::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);
    AppendBackgroundRows(page, *this);
    AppendBorderRows(page, *this, true);
    AppendEventRows(page, *this, 16005);
    AppendFontRows(page, *this, CFontRowFields{fontName, fontSize, bold, italic, underline}, true);
    AppendValidationRows(page, *this, 16005);

    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    AppendTextRow(page, "AccessKey", accessKey,
                  "Specifies a character as a shortcut key for giving focus to the object.");
    AppendSwitchRow(page, "AutoComplete", autoComplete,
                    "Specifies whether the input field should have autocomplete enabled (if available in the browser).");
    AppendSwitchRow(page, "Disabled", disabled, "Specifies whether to disable the object.");
    AppendSpinRow(page, "MaxLength", maxLength, 0, 9999, "Specifies the maximum number of characters a user can enter.");
    AppendTextRow(page, "Name", inputName, "Name of the object.");
    AppendTextRow(page, "PlaceHolder", placeHolder,
                  "Specifies a short hint to help the user to fill out the input field. The text will disappear as "
                  "soon as the user enters some text.");
    AppendSwitchRow(page, "ReadOnly", readOnly, "Specifies whether the object is read-only.");
    AppendTextRow(page, "TabIndex", TabIndex, "Position of this object in the tabbing order for the current page.");
    AppendTextRow(page, "Title", title, "ToolTip displayed when you move the mouse over the object.");
    {
        // The type words are shown as they are in every language.
        wxPGChoices types;
        const char* const words[] = {"text",  "password", "color",  "date",   "datetime", "datetime-local",
                                     "email", "month",    "number", "range",  "search",   "tel",
                                     "time",  "url",      "week"};
        for (int i = 0; i < 15; ++i)
            types.Add(words[i], i);
        AppendChoiceRow(page, "Type", types, inputType < 15 ? inputType : 0, "Specifies the type of the input field.");
    }
    AppendTextRow(page, "Value", value, "Value of the object.");

    ProperyInsertShadow(page);
    AppendTextStyleRows(page, *this);
    PropertyGridCleanup(page->GetGrid());
}

void CWebEditbox::PropertyGridCleanup(wxPropertyGrid* grid)
{
    ShowBackgroundRows(grid, BackgroundMode);
    EnableLookRows(grid, *this);
}

bool CWebEditbox::ApplyValue(wxPGProperty* property)
{
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxVariant v = property->GetValue();
    const wxString name = property->GetName();
    bool modeChanged = false;
    bool cleanup = false;
    if (ApplyLookRow(*this, property, modeChanged, cleanup))
    {
    }
    else if (IsPropertyRow(name, "AutoComplete"))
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
    if (cleanup)
    {
        PropertyGridCleanup(property->GetGrid());
        if (modeChanged)
            wxPGPropertyFixFocus(property);
    }
    return PropertyApplyShadow(property);
}
