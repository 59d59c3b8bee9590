#include "mainframe/wxAuiZelvanToolBar.h"

wxIMPLEMENT_CLASS(wxAuiZelvanToolBar, wxAuiToolBar);

wxAuiZelvanToolBar::wxAuiZelvanToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style)
    : wxAuiToolBar(parent, id, pos, size, style)
{
}
