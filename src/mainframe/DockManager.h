#pragma once

#include <wx/aui/framemanager.h>

class wxDC;

// The main window's dock manager. A paint of the window whose every pixel
// lies under a docked pane's window leaves the docks' captions, borders and
// sashes undrawn: the pane paints that area itself right after, so nothing
// drawn there would show. Any other paint draws the docks as the toolkit's
// manager does.
class CDockManager : public wxAuiManager
{
public:
    using wxAuiManager::wxAuiManager;

    // Whether the part of the managed window that dc paints lies wholly
    // under the windows of shown, docked panes.
    bool PanesCoverPaint(wxDC& dc) const;
    // How many paints left the docks undrawn.
    int PaintsLeftToPanes() const { return m_paintsLeftToPanes; }

private:
    void OnPaint(wxPaintEvent& event);

    int m_paintsLeftToPanes = 0;

    wxDECLARE_EVENT_TABLE();
};
