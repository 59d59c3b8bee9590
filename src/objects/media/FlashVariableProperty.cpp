#include "objects/media/FlashVariableProperty.h"

#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxFlashVariableProperty, wxArrayStringProperty, TextCtrlAndButton)

wxFlashVariableProperty::wxFlashVariableProperty(const wxString& label, const wxString& name,
                                                 const wxArrayString& value)
    : wxArrayStringProperty(label, name, value)
{
    SetFlag(wxPG_PROP_READONLY);
}
