#include "mainframe/wxToolBox.h"

const char wxToolBoxNameStr[] = "toolBox";

wxToolBox::wxToolBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                     long style, const wxString& name)
    : wxVListBox(parent, id, pos, size, style, name)
{
}

void wxToolBox::OnDrawItem(wxDC&, const wxRect&, size_t) const
{
}

wxCoord wxToolBox::OnMeasureItem(size_t) const
{
    return 20;
}
