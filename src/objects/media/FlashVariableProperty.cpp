/*
 * Connects a property grid row to a list dialog supplied through the EditVariables pointer. A
 * button click runs OnEvent, which passes the pending value to DisplayEditorDialog and hands an
 * accepted list back to the grid.
 */
#include "objects/media/FlashVariableProperty.h"

#include "document/ReadOnlyTextButtonEditor.h"

#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxFlashVariableProperty, wxArrayStringProperty, TextCtrlAndButton)

bool (*wxFlashVariableProperty::EditVariables)(wxArrayString& entries) = nullptr;

wxFlashVariableProperty::wxFlashVariableProperty(const wxString& label, const wxString& name,
                                                 const wxArrayString& value)
    : wxArrayStringProperty(label, name, value)
{
    // The text takes no typing; the button stays usable (a read-only row
    // would grey it).
    SetEditor(wxPGReadOnlyTextButtonEditor::Get());
}

bool wxFlashVariableProperty::OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event)
{
    if (!grid || !grid->IsMainButtonEvent(event))
        return false;
    // Starts from the editor's pending value, which may not be committed yet.
    wxVariant edited = grid->GetUncommittedPropertyValue();
    if (!DisplayEditorDialog(grid, edited))
        return false;
    SetValueInEvent(edited);
    return true;
}

bool wxFlashVariableProperty::DisplayEditorDialog(wxPropertyGrid*, wxVariant& value)
{
    if (!EditVariables)
        return false;
    // The dialog edits a copy, so cancelling leaves the row's value untouched.
    wxArrayString entries = value.GetArrayString();
    if (!EditVariables(entries))
        return false;
    value = wxVariant(entries);
    return true;
}
