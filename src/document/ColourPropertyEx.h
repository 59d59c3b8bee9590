#pragma once

#include <wx/propgrid/advprops.h>

// Colour row whose button opens the colour dialog preset with the custom
// colours of the site being edited.
class wxColourPropertyEx : public wxColourProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxColourPropertyEx)
public:
    // An invalid colour is taken as white.
    wxColourPropertyEx(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                       const wxColour& value = *wxWHITE);

    bool OnEvent(wxPropertyGrid* propgrid, wxWindow* primary, wxEvent& event) override;

    // Holds colour (white when invalid) and selects its entry of the list,
    // or the custom entry when the list has none.
    void Init(wxColour colour);

protected:
    // Asks the user for a colour while the grid handles the editor's event;
    // true when the dialog was confirmed and the value set.
    bool AskColour(wxPropertyGrid* propgrid);
};
