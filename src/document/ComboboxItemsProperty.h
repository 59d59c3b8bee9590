#pragma once

#include <wx/propgrid/props.h>

// "Items" row of a combo box: the item records as a list; its button edits
// them in the items dialog.
class wxComboboxItemsProperty : public wxArrayStringProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxComboboxItemsProperty)
public:
    wxComboboxItemsProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                            const wxArrayString& value = wxArrayString());

    // None: the button is handled in OnEvent, not by the list's own editor.
    wxPGEditorDialogAdapter* GetEditorDialog() const override;
    // True when the dialog was confirmed; its list is then the new value.
    bool OnEvent(wxPropertyGrid* propgrid, wxWindow* primary, wxEvent& event) override;
};
