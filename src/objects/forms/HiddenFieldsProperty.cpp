#include "objects/forms/HiddenFieldsProperty.h"

#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxHiddenFieldsProperty, wxArrayStringProperty, TextCtrlAndButton)

wxHiddenFieldsProperty::wxHiddenFieldsProperty(const wxString& label, const wxString& name,
                                               const wxArrayString& value)
    : wxArrayStringProperty(label, name, value)
{
    SetFlag(wxPG_PROP_READONLY);
}
