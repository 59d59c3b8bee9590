/*
 * Supplies the two-mode variant of the shared validation dialog and adds one flag of its own,
 * disallowFirstChoice, to the inherited settings.
 */
#include "objectdialogs/forms/ValidateComboboxDlg.h"

#include <wx/intl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CValidateComboboxDlg, CValidateBaseDlg);

// A combo box has no HTML5 mode: its list offers the first two.
CValidateComboboxDlg::CValidateComboboxDlg()
    : CValidateBaseDlg(2)
    , disallowFirstChoice(false)
{
}

CValidateComboboxDlg::CValidateComboboxDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                           const wxPoint& pos, const wxSize& size, long style)
    : CValidateComboboxDlg()
{
    Create(parent, id, caption, pos, size, style);
}

void CValidateComboboxDlg::CreateControls()
{
    // The error text is fixed at 238 dialog units here, and both check boxes are bound to members
    // of this dialog.
    CreateGeneralControls(_("&Error message:"), 238,
                          {{_("&Selection required"), &required}, {_("&Disallow first choice"), &disallowFirstChoice}});
}
