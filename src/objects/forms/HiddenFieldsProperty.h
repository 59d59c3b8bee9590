#pragma once

#include <wx/propgrid/props.h>

// The row of a list of hidden fields (one "name|value" string each): its text
// cannot be typed into, and its button edits the list in the "Hidden Fields"
// dialog.
class wxHiddenFieldsProperty : public wxArrayStringProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxHiddenFieldsProperty)
public:
    wxHiddenFieldsProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                           const wxArrayString& value = wxArrayString());

    // A click on the button opens the dialog; true when it ended with OK and
    // the row received the dialog's list.
    bool OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event) override;

    // The "Hidden Fields" dialog over fields: true when it ended with OK and
    // fields holds the edited list. The dialogs fill it in; while unset the
    // button changes nothing.
    static bool (*EditHiddenFields)(wxArrayString& fields);

protected:
    // The grid's own handling of the button comes here (before OnEvent):
    // the dialog above, never the toolkit's list editor.
    bool DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) override;
};
