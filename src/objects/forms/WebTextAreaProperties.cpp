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
    AppendFieldRows(page, {"AccessKey", "Disabled", "Name"});
    AppendSwitchRow(page, "ReadOnly", readOnly, "Specifies whether the object is read-only.");
    AppendFieldRows(page, {"TabIndex", "Title"});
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

void CWebTextArea::ApplyOwnRow(const wxString& name, const wxVariant& v)
{
    if (IsPropertyRow(name, "ReadOnly"))
        readOnly = v.GetBool();
    else if (IsPropertyRow(name, "Value"))
    {
        // Back from the grid's escaped form: "\\" a backslash, "\n" a line
        // break, "\t" a tab.
        wxString text;
        wxPropertyGrid::ExpandEscapeSequences(text, v.GetString());
        value = text;
    }
}
