#pragma once

#include <wx/panel.h>

// The docked Object Manager panel: the objects of the open page as a tree.
class CObjectManagerDlg : public wxPanel
{
public:
    CObjectManagerDlg(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                      long style);

private:
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CObjectManagerDlg);
    CObjectManagerDlg() = default;
};
