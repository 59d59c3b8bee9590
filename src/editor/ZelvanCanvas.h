#pragma once

#include <wx/scrolwin.h>

class CZelvanView;
class wxFrame;

// The editing window the view draws the page on.
class CZelvanCanvas : public wxScrolledWindow
{
public:
    CZelvanCanvas(CZelvanView* view, wxWindow* parent, const wxPoint& position,
                  const wxSize& size, long style);

    // Called once after an object's rectangle changed: re-fits the page to
    // its objects.
    void CheckObjectOverlaps();
    // While the shown page sizes itself to its objects, sets its size to the
    // objects' largest right and bottom edges, at least 994 by 768.
    void ValidatePageSize();

    CZelvanView* m_pView;              // not owned

private:
    void OnPaint(wxPaintEvent& event);
};
