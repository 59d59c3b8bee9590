#pragma once

#include <wx/aui/framemanager.h>

// The main window's dock manager. A paint of the window draws only the
// captions, sashes, borders and dock backgrounds the damaged area touches:
// the window is painted under every child window that repaints (the canvas,
// the inspector, a toolbar), and its captions were drawn anew each time.
class CDockManager : public wxAuiManager
{
public:
    CDockManager();

private:
    void OnPaintDamaged(wxPaintEvent& event);
    void DrawPart(wxDC& dc, wxAuiDockUIPart& part);
};
