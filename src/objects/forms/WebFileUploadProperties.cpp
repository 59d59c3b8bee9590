// The file upload's rows in the property inspector.

#include "objects/forms/WebFileUpload.h"

#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/PropertyRows.h"
#include "foundation/DialogFunctions.h"

void CWebFileUpload::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);
    AppendBackgroundRows(page, *this);
    AppendBorderRows(page, *this, false);
    AppendFontRows(page, *this, CFontRowFields{fontName, fontSize, bold, italic, underline}, false);
    AppendValidationRows(page, *this, 16032);

    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    AppendTextRow(page, "AccessKey", accessKey,
                  "Specifies a character as a shortcut key for giving focus to the object.");
    AppendSwitchRow(page, "Disabled", disabled, "Specifies whether to disable the object.");
    AppendTextRow(page, "Name", inputName, "Name of the object.");
    AppendTextRow(page, "TabIndex", TabIndex, "Position of this object in the tabbing order for the current page.");
    AppendTextRow(page, "Title", title, "ToolTip displayed when you move the mouse over the object.");
    AppendTextRow(page, "Value", value, "Value of the object.");

    AppendTextStyleRows(page, *this);
    PropertyGridCleanup(page->GetGrid());
}

void CWebFileUpload::PropertyGridCleanup(wxPropertyGrid* grid)
{
    ShowBackgroundRows(grid, BackgroundMode);
    EnableLookRows(grid, *this);
}

bool CWebFileUpload::ApplyValue(wxPGProperty* property)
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
    else if (IsPropertyRow(name, "Value"))
        value = v.GetString();
    if (cleanup)
    {
        PropertyGridCleanup(property->GetGrid());
        if (modeChanged)
            wxPGPropertyFixFocus(property);
    }
    return false;
}
