#pragma once

#include <wx/dialog.h>

// Base of the dialogs built in code. Create makes the window with the extra
// styles every such dialog uses (validators reach controls inside group
// boxes; command events of the controls stay in the dialog), builds the
// controls through CreateControls, fits the dialog to its sizer and centres
// it. The opener sets the public fields, calls OnInitDialog, shows the dialog
// and after OK calls OnOK; bound fields move through the validators.
class CZelvanDialog : public wxDialog
{
public:
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    // Lays out the controls and sets the dialog's sizer.
    virtual void CreateControls() = 0;

protected:
    CZelvanDialog() = default;

private:
    wxDECLARE_ABSTRACT_CLASS(CZelvanDialog);
};
