#pragma once

#include "foundation/GradientColor.h"
#include "foundation/ZelvanDialog.h"

class CGradientCtrl;
class wxTextCtrl;

// "Add Gradient" / "Edit Gradient Style": the name and the colour stops of
// one gradient preset. The opener sets m_gradient, calls OnInitDialog,
// shows the dialog and after OK calls OnOK and reads m_gradient back.
class CAddGradientDlg : public CZelvanDialog
{
public:
    enum
    {
        ID_ADDGRADIENT_NAME = 11004,
        ID_ADDGRADIENT_STOPS = 10591
    };

    CAddGradientDlg() = default;
    CAddGradientDlg(wxWindow* parent, wxWindowID id, const wxString& caption = _("Add Gradient"),
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    void CreateControls() override;

    // The gradient goes into the stop control.
    void OnInitDialog();
    // The stop control's stops come back under the name typed in the box.
    void OnOK();

    CGradientColor m_gradient;
    wxTextCtrl* m_pName = nullptr;
    CGradientCtrl* m_pGradientCtrl = nullptr;

private:
    wxDECLARE_DYNAMIC_CLASS(CAddGradientDlg);
};
