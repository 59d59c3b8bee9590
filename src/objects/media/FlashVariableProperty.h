#pragma once

#include <wx/propgrid/props.h>

// The row of a Flash movie's variables (one "name=value" entry each): its
// text cannot be typed into, and its button edits the list in the "Flash
// Variables" dialog.
class wxFlashVariableProperty : public wxArrayStringProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxFlashVariableProperty)
public:
    wxFlashVariableProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                            const wxArrayString& value = wxArrayString());

    // A click on the button opens the dialog; true when it ended with OK and
    // the row received the dialog's list.
    bool OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event) override;

    // The "Flash Variables" dialog over entries: true when it ended with OK and
    // entries holds the edited list. The dialogs fill it in; while unset the
    // button changes nothing.
    static bool (*EditVariables)(wxArrayString& entries);

protected:
    // The grid's own handling of the button comes here (before OnEvent):
    // the dialog above, never the toolkit's list editor.
    bool DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) override;
};
