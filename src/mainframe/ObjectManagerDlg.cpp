#include "mainframe/ObjectManagerDlg.h"

wxIMPLEMENT_DYNAMIC_CLASS(CObjectManagerDlg, wxPanel);

CObjectManagerDlg::CObjectManagerDlg(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                     const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
}
