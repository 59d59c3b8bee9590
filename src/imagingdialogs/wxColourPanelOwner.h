#pragma once

#include <wx/colour.h>

class wxMouseEvent;

// A toolbar whose tools open a colour panel: the panel hands it the colour
// picked and tells it when it closes.
class wxColourPanelOwner
{
public:
    virtual ~wxColourPanelOwner() = default;

    // The panel has closed: no tool is open any more.
    virtual void DestroyPopup() = 0;
    // True when the event's position (the toolbar's client coordinates) lies
    // on the tool whose panel is open.
    virtual bool HideColorPanel(wxMouseEvent& event) = 0;
    // A colour has been picked in the panel.
    virtual void SetColour(wxColour colour) = 0;
};
