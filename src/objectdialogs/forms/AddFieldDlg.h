#pragma once

#include "foundation/ZelvanDialog.h"

// One pair of a name and a value. The two strings move into the text boxes
// when the dialog is shown and back on OK; nothing is trimmed or refused.
class CAddFieldDlg : public CZelvanDialog
{
public:
    CAddFieldDlg() = default;
    CAddFieldDlg(wxWindow* parent, wxWindowID id = 10041, const wxString& caption = wxEmptyString,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void CreateControls() override;

    wxString fieldName;
    wxString fieldValue;

private:
    wxDECLARE_DYNAMIC_CLASS(CAddFieldDlg);
};
