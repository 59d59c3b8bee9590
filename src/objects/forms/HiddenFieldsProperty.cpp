/*
 * Lets a property grid row edit its list of strings through the EditHiddenFields hook, which all
 * such rows share. The edited list reaches the row only when the hook returns true.
 */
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
    if (!grid || !grid->IsMainButtonEvent(event))
        return false;
    wxVariant edited = grid->GetUncommittedPropertyValue();
    if (!DisplayEditorDialog(grid, edited))
        return false;
    // Hands the list to the grid as a pending change, so that it passes through the grid's usual
    // change handling.
    SetValueInEvent(edited);
    return true;
}

bool wxHiddenFieldsProperty::DisplayEditorDialog(wxPropertyGrid*, wxVariant& value)
{
    if (!EditHiddenFields)
        return false;
    // A copy, so a cancelled dialog leaves value untouched.
    wxArrayString fields = value.GetArrayString();
    if (!EditHiddenFields(fields))
        return false;
    value = wxVariant(fields);
    return true;
}
