#pragma once

#include <wx/propgrid/editors.h>

// Editor of the rows whose text is only shown: a text box that takes no
// typing beside a button that works. (A read-only row would disable its
// button too.)
class wxPGReadOnlyTextButtonEditor : public wxPGTextCtrlAndButtonEditor
{
    wxDECLARE_DYNAMIC_CLASS(wxPGReadOnlyTextButtonEditor);
public:
    wxString GetName() const override;
    wxPGWindowList CreateControls(wxPropertyGrid* propgrid, wxPGProperty* property, const wxPoint& pos,
                                  const wxSize& size) const override;

    // The editor, registered with the grid on first use.
    static wxPGEditor* Get();
};
