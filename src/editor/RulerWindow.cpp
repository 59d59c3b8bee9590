#include "editor/RulerWindow.h"

CRulerWindow::CRulerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style, const wxString& name)
    : wxWindow(parent, id, pos, size, style, name)
    , m_nOrientation(wxHORIZONTAL)
{
    SetBackgroundColour(*wxWHITE);
}
