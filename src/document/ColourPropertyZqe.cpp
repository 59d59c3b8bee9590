#include "document/ColourPropertyZqe.h"

wxPG_IMPLEMENT_PROPERTY_CLASS(wxColourPropertyZqe, wxColourPropertyEx, TextCtrlAndButton)

wxColourPropertyZqe::wxColourPropertyZqe(const wxString& label, const wxString& name, const wxColour& value)
    : wxColourPropertyEx(label, name, value)
{
}
