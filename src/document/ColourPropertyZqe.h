#pragma once

#include <wx/weakref.h>

#include "document/ColourPropertyEx.h"

class wxColourPanel;

// The colour row of the property grids: its button pops up the colour panel
// under it, and the colour picked there reaches the grid's owner as if the
// user had edited the row. Nothing can be typed.
class wxColourPropertyZqe : public wxColourPropertyEx
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxColourPropertyZqe)
public:
    wxColourPropertyZqe(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                        const wxColour& value = *wxWHITE);
    ~wxColourPropertyZqe() override;

    using wxColourProperty::GetColour;
    // The value as a colour; invalid when the value holds no colour.
    wxColour GetColour() const;
    // Sets the value and sends the grid's property-changed notification,
    // also when the colour is the one the row already had.
    void SetColour(wxColour colour);

    // The button pops up the panel; every other event goes to the base.
    bool OnEvent(wxPropertyGrid* propgrid, wxWindow* window, wxEvent& event) override;

    // Lets go of panel when it is the one popped up for this row; it is
    // destroyed once its own handlers have returned.
    void ReleasePanel(wxColourPanel* panel);

    // The panel popped up for this row; cleared when it goes, also when the
    // grid destroys the button it belongs to.
    wxWeakRef<wxColourPanel> m_panel;
};
