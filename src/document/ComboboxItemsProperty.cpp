/*
 * Shows the combo box items as a list that cannot be typed into, and passes them to the
 * EditComboboxItems hook when the button is clicked.
 */
#include "document/ComboboxItemsProperty.h"

#include "document/PropertyDialogs.h"

#include "document/ReadOnlyTextButtonEditor.h"

#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxComboboxItemsProperty, wxArrayStringProperty, TextCtrlAndButton)

wxComboboxItemsProperty::wxComboboxItemsProperty(const wxString& label, const wxString& name,
                                                 const wxArrayString& value)
    : wxArrayStringProperty(label, name, value)
{
    SetEditor(wxPGReadOnlyTextButtonEditor::Get());
}

wxPGEditorDialogAdapter* wxComboboxItemsProperty::GetEditorDialog() const
{
    return nullptr;
}

bool wxComboboxItemsProperty::OnEvent(wxPropertyGrid* propgrid, wxWindow* /*primary*/, wxEvent& event)
{
    // The hook is a function pointer and is tested before use; while it is null the click is left
    // unhandled.
    if (!propgrid->IsMainButtonEvent(event) || !CPropertyDialogs::EditComboboxItems)
        return false;
    // Starts from the editor's pending value and works on a local copy, so a cancelled dialog
    // leaves the row as it was.
    wxArrayString items = propgrid->GetUncommittedPropertyValue().GetArrayString();
    if (!CPropertyDialogs::EditComboboxItems(items))
        return false;
    wxVariant value = WXVARIANT(items);
    SetValueInEvent(value);
    return true;
}
