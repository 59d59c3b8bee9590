/*
 * Supplies the three-mode check box variant of the shared validation dialog, inheriting its event
 * handling and enabling.
 */
#include "objectdialogs/forms/ValidateCheckboxDlg.h"

#include <wx/intl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CValidateCheckboxDlg, CValidateBaseDlg);

CValidateCheckboxDlg::CValidateCheckboxDlg()
    : CValidateBaseDlg(3)
{
}

CValidateCheckboxDlg::CValidateCheckboxDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                           const wxPoint& pos, const wxSize& size, long style)
    : CValidateCheckboxDlg()
{
    Create(parent, id, caption, pos, size, style);
}

void CValidateCheckboxDlg::CreateControls()
{
    // The width of -1 lets the error text stretch; the check box writes straight to the inherited
    // required flag.
    CreateGeneralControls(_("Error message:"), -1, {{_("&Selection required"), &required}});
}
