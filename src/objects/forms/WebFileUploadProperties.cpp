// The file upload's rows in the property inspector.

#include "objects/forms/WebFileUpload.h"

#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/PropertyRows.h"
#include "foundation/DialogFunctions.h"

// The rows are appended from the general to the field's own, and the cleanup runs last, once the
// grid is complete.
void CWebFileUpload::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);
    AppendBackgroundRows(page, *this);
    AppendBorderRows(page, *this, false);
    AppendFontRows(page, *this, CFontRowFields{fontName, fontSize, bold, italic, underline}, false);
    // 16032 is the number under which this class registers its kind.
    AppendValidationRows(page, *this, 16032);

    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    AppendFieldRows(page, {"AccessKey", "Disabled", "Name", "TabIndex", "Title", "Value"});

    AppendTextStyleRows(page, *this);
    PropertyGridCleanup(page->GetGrid());
}

// Takes the value row alone; for other names the object stays as it is.
void CWebFileUpload::ApplyOwnRow(const wxString& name, const wxVariant& v)
{
    if (IsPropertyRow(name, "Value"))
        value = v.GetString();
}

bool CWebFileUpload::ApplyShadowRow(wxPGProperty*)
{
    return false;
}
