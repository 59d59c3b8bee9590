#pragma once

#include "objectdialogs/forms/ValidateBaseDlg.h"

// "Validate" for check boxes and radio buttons: validation mode, error text
// and whether a selection is required. The opener copies the object's
// settings in, calls OnInitDialog, shows the dialog and copies them back on OK.
class CValidateCheckboxDlg : public CValidateBaseDlg
{
public:
    CValidateCheckboxDlg();
    CValidateCheckboxDlg(wxWindow* parent, wxWindowID id = 10601, const wxString& caption = wxEmptyString,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void CreateControls() override;

private:
    wxDECLARE_DYNAMIC_CLASS(CValidateCheckboxDlg);
};
