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

    // The colour panel, filled in by the window layer when the program
    // starts; while unset the button does nothing.
    // Pops a new panel up under the row's button and makes it the row's.
    static void (*PopUpPanel)(wxColourPropertyZqe& row, wxWindow* button);
    // A panel the row lets go of forgets the row and closes; it is destroyed
    // at once with now, else once its own handlers have returned.
    static void (*ClosePanel)(wxColourPanel* panel, bool now);
    // Destroys a panel that closed itself, once its own handlers have
    // returned.
    static void (*DestroyPanel)(wxColourPanel* panel);
};
