#include "document/ComboboxItemsProperty.h"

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
