#pragma once

#include <wx/window.h>

#include "foundation/GradientColor.h"

class wxGraphicsContext;

// A gradient bar with one marker per colour stop under it. Dragging a marker
// moves its stop, a click under the bar adds a stop, a double click on a
// marker recolours its stop, and dragging a marker below the control or
// past an end of the bar takes its stop out. The first stop stays at 0, the
// last at 1, and there are never more than 16 stops.
class CGradientCtrl : public wxWindow
{
public:
    CGradientCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = wxString());

    // Paints bar and markers as the control shows them.
    void PaintControl(wxDC& dc);
    // Draws the marker of stop i under the track.
    void DrawThumb(wxGraphicsContext* gc, int i, const wxRect& track);

    // The left edge of the marker of a stop at position.
    int GetThumbLeft(double position) const;
    int GetSelectedStop() const { return m_nSelected; }

    CGradientColor m_gradient;  // the stops being edited; read and written by the owner

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    // The first stop whose marker contains the point, or -1.
    int HitThumb(const wxPoint& point) const;
    int TrackWidth() const;
    void InsertStop(int index, const wxColour& colour, double position);
    void RemoveStop(int index);

    int m_nSelected;            // selected stop, or -1
    wxPoint m_ptLast;           // last pointer position
    wxColour m_removedColour;   // the stop the current drag took out
    float m_fRemovedPosition;

    wxDECLARE_EVENT_TABLE();
};
