#pragma once

#include "objectdialogs/forms/ValidateBaseDlg.h"

// "Validate" for combo boxes and list boxes: validation mode, error text,
// whether a selection is required and whether the first choice counts. The
// opener copies the object's settings in, calls OnInitDialog, shows the
// dialog and copies them back on OK.
class CValidateComboboxDlg : public CValidateBaseDlg
{
public:
    CValidateComboboxDlg();
    CValidateComboboxDlg(wxWindow* parent, wxWindowID id = 10631, const wxString& caption = wxEmptyString,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void CreateControls() override;

    bool disallowFirstChoice;

private:
    wxDECLARE_DYNAMIC_CLASS(CValidateComboboxDlg);
};
