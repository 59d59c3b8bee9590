#include "objects/forms/HiddenFieldsProperty.h"

#include "document/ReadOnlyTextButtonEditor.h"

#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxHiddenFieldsProperty, wxArrayStringProperty, TextCtrlAndButton)

bool (*wxHiddenFieldsProperty::EditHiddenFields)(wxArrayString& fields) = nullptr;

wxHiddenFieldsProperty::wxHiddenFieldsProperty(const wxString& label, const wxString& name,
                                               const wxArrayString& value)
    : wxArrayStringProperty(label, name, value)
{
    // The text takes no typing; the button stays usable (a read-only row
    // would grey it).
    SetEditor(wxPGReadOnlyTextButtonEditor::Get());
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
