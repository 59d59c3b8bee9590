#include "objects/forms/HiddenFieldsProperty.h"

#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxHiddenFieldsProperty, wxArrayStringProperty, TextCtrlAndButton)

bool (*wxHiddenFieldsProperty::EditHiddenFields)(wxArrayString& fields) = nullptr;

wxHiddenFieldsProperty::wxHiddenFieldsProperty(const wxString& label, const wxString& name,
                                               const wxArrayString& value)
    : wxArrayStringProperty(label, name, value)
{
    SetFlag(wxPG_PROP_READONLY);
}

bool wxHiddenFieldsProperty::OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event)
{
    if (!grid || !grid->IsMainButtonEvent(event) || !EditHiddenFields)
        return false;
    wxArrayString fields = grid->GetUncommittedPropertyValue().GetArrayString();
    if (!EditHiddenFields(fields))
        return false;
    wxVariant edited = wxVariant(fields);
    SetValueInEvent(edited);
    return true;
}
