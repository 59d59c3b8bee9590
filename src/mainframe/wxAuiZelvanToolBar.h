#pragma once

#include <wx/aui/auibar.h>

// The format toolbar: a docking toolbar whose colour tools open a palette.
class wxAuiZelvanToolBar : public wxAuiToolBar
{
public:
    wxAuiZelvanToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style);

private:
    wxDECLARE_CLASS(wxAuiZelvanToolBar);
};
