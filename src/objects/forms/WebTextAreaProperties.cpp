// The text area's rows in the property inspector.

#include "objects/forms/WebTextArea.h"

#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/PropertyRows.h"
#include "foundation/DialogFunctions.h"

void CWebTextArea::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);
    AppendBackgroundRows(page, *this);
    AppendBorderRows(page, *this, true);
    AppendEventRows(page, *this, 0);
    AppendFontRows(page, *this, CFontRowFields{fontName, fontSize, bold, italic, underline}, true);
    AppendValidationRows(page, *this, 16006);

    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    AppendTextRow(page, "AccessKey", accessKey,
                  "Specifies a character as a shortcut key for giving focus to the object.");
    AppendSwitchRow(page, "Disabled", disabled, "Specifies whether to disable the object.");
    AppendTextRow(page, "Name", inputName, "Name of the object.");
    AppendSwitchRow(page, "ReadOnly", readOnly, "Specifies whether the object is read-only.");
    AppendTextRow(page, "TabIndex", TabIndex, "Position of this object in the tabbing order for the current page.");
    AppendTextRow(page, "Title", title, "ToolTip displayed when you move the mouse over the object.");
    {
        // The long-text row holds its text in the grid's escaped form.
        wxString escaped;
        wxPropertyGrid::CreateEscapeSequences(escaped, value);
        AppendPropertyRow(page, new wxLongStringProperty(wxGetTranslation("Value"), wxPG_LABEL, escaped),
                          "Value of the object.");
    }

    ProperyInsertShadow(page);
    AppendTextStyleRows(page, *this);
    PropertyGridCleanup(page->GetGrid());
}

void CWebTextArea::PropertyGridCleanup(wxPropertyGrid* grid)
{
    ShowBackgroundRows(grid, BackgroundMode);
    EnableLookRows(grid, *this);
}

bool CWebTextArea::ApplyValue(wxPGProperty* property)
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
    else if (IsPropertyRow(name, "ReadOnly"))
        readOnly = v.GetBool();
    else if (IsPropertyRow(name, "Value"))
    {
        // Back from the grid's escaped form: "\\" a backslash, "\n" a line
        // break, "\t" a tab.
        wxString text;
        wxPropertyGrid::ExpandEscapeSequences(text, v.GetString());
        value = text;
    }
    if (cleanup)
    {
        PropertyGridCleanup(property->GetGrid());
        if (modeChanged)
            wxPGPropertyFixFocus(property);
    }
    return PropertyApplyShadow(property);
}
