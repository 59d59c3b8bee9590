/*
 * A text box and button editor for property rows, whose text box is made uneditable once the base
 * class has created both controls.
 */
#include "document/ReadOnlyTextButtonEditor.h"

#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxPGReadOnlyTextButtonEditor, wxPGTextCtrlAndButtonEditor);

wxString wxPGReadOnlyTextButtonEditor::GetName() const
{
    return "ReadOnlyTextButton";
}

wxPGWindowList wxPGReadOnlyTextButtonEditor::CreateControls(wxPropertyGrid* propgrid, wxPGProperty* property,
                                                            const wxPoint& pos, const wxSize& size) const
{
    wxPGWindowList windows = wxPGTextCtrlAndButtonEditor::CreateControls(propgrid, property, pos, size);
    if (auto* text = wxDynamicCast(windows.GetPrimary(), wxTextCtrl))
        text->SetEditable(false);
    return windows;
}

wxPGEditor* wxPGReadOnlyTextButtonEditor::Get()
{
    // The static registers the editor once; the grid library owns it from then on, so it is not
    // deleted here.
    static wxPGEditor* editor = wxPropertyGrid::RegisterEditorClass(new wxPGReadOnlyTextButtonEditor);
    return editor;
}
