// The check box's, radio button's and push button's rows in the property
// inspector; only push buttons have the look rows.

#include "objects/forms/WebButton.h"

#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/PropertyRows.h"
#include "foundation/DialogFunctions.h"

namespace
{
// The tool each kind is made with, which picks the events dialog's events.
int ButtonTool(int kind)
{
    // An unknown kind gets the push button's tool, matching the name and drawing it receives
    // elsewhere.
    switch (kind)
    {
    case CWebButton::KindCheckbox:
        return 16007;
    case CWebButton::KindRadioButton:
        return 16008;
    default:
        return 16010;
    }
}
} // namespace

// Builds the rows in display order, with the kind deciding which appear. The state member feeds
// two different rows: InitialState for a check box or radio button, Type for a push button. A
// value outside a row's choices shows as the first one, so a push button with state 7 reads
// "Normal", while the member itself stays 7 until the row is edited.
void CWebButton::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);
    const bool push = kind == KindPushButton;
    if (push)
    {
        AppendBackgroundRows(page, *this);
        AppendBorderRows(page, *this, true);
    }
    AppendEventRows(page, *this, ButtonTool(kind));
    if (push)
        AppendFontRows(page, *this, CFontRowFields{fontName, fontSize, bold, italic, underline}, false);
    if (kind == KindCheckbox)
        AppendValidationRows(page, *this, 16007);

    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    AppendFieldRows(page, {"AccessKey", "Disabled"});
    if (!push)
    {
        const wxPGChoices states = kind == KindCheckbox ? TranslatedChoices({"Not Checked", "Checked"})
                                                        : TranslatedChoices({"Not Selected", "Selected"});
        AppendChoiceRow(page, "InitialState", states, state == 1 ? 1 : 0,
                        "Specifies the initial state of the control.");
    }
    AppendFieldRows(page, {"Name", "TabIndex", "Title"});
    if (push)
        AppendChoiceRow(page, "Type", TranslatedChoices({"Normal", "Submit", "Reset"}),
                        state >= TypeNormal && state <= TypeReset ? state : TypeNormal, "Specifies the object type.");
    AppendFieldRows(page, {"Value"});

    if (push)
    {
        ProperyInsertShadow(page);
        AppendTextStyleRows(page, *this);
    }
    // Comes last because it adjusts rows that must already be in the grid.
    PropertyGridCleanup(page->GetGrid());
}

void CWebButton::PropertyGridCleanup(wxPropertyGrid* grid)
{
    // A check box or radio button has none of these rows.
    ShowBackgroundRows(grid, BackgroundMode);
    if (kind == KindPushButton)
        EnableLookRows(grid, *this);
}

void CWebButton::ApplyOwnRow(const wxString& name, const wxVariant& v)
{
    // InitialState and Type can share state because an object has only one of these rows. The
    // chosen value is stored directly, so the order of the choices has to match the numbers:
    // "Reset" is third and TypeReset is 2. Other names change nothing here.
    if (IsPropertyRow(name, "InitialState"))
        state = v.GetLong();
    else if (IsPropertyRow(name, "Type"))
        state = v.GetLong();
    else if (IsPropertyRow(name, "Value"))
        value = v.GetString();
}
