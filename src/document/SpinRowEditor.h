#pragma once

#include <wx/propgrid/advprops.h>

// Editor of the inspector's number rows: the toolkit's spin editor with
// narrow arrows (wxSpinRowArrows) in place of the toolkit's spin button, so
// that the number keeps the room it needs in the value column. Keys step
// the number as in the toolkit's editor.
class wxPGSpinRowEditor : public wxPGSpinCtrlEditor
{
    wxDECLARE_DYNAMIC_CLASS(wxPGSpinRowEditor);
public:
    wxString GetName() const override;
    wxPGWindowList CreateControls(wxPropertyGrid* propgrid, wxPGProperty* property, const wxPoint& pos,
                                  const wxSize& size) const override;

    // The editor, registered with the grid on first use.
    static wxPGEditor* Get();
};
