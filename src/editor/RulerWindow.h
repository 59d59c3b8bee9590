#pragma once

#include <wx/window.h>

#include "editor/RulerInfo.h"

class CZelvanView;
class wxDC;

// The ruler strip above or left of the page canvas: page positions of the
// visible part of the page, a mouse marker, and new guides dragged out of it.
class CRulerWindow : public wxWindow
{
public:
    // A white ruler without a page, horizontal until the owner sets
    // m_nOrientation.
    CRulerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                 long style, const wxString& name);

    // Stores the scroll position, page size and page; kind 3 moves the
    // marker, kind 2 repaints a horizontal ruler, kind 1 a vertical one.
    void UpdateRulersInfo(CRulerInfo info);

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnSetCursor(wxSetCursorEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);

    // The marks of one series (every step pixels, from inset to the canvas
    // edge), with the numbers when labels is set.
    void DrawTicker(wxDC* dc, wxRect rect, int step, int inset, bool labels);
    // Moves the inverted marker line to the window point.
    void DrawCursorPos(wxPoint point);
    // The whole strip: border, background and the three series of marks.
    void PaintRuler(wxDC& dc);

    // Thickness of both rulers; a point across a ruler becomes a canvas
    // point by subtracting it.
    static constexpr int Thickness = 18;

    int m_nOrientation;            // wxHORIZONTAL (4) or wxVERTICAL (8)
    wxPoint m_ptScroll;            // canvas scroll offset as last told
    wxPoint m_ptMarker;            // marker position along the ruler; 0 for none
    wxSize m_szPage;               // page size as last told
    bool m_bDragging;              // a new guide is being dragged out
    wxRect m_rcDrag;               // its preview line, canvas window coordinates
    wxColour m_colBackground;
    CZelvanPageItem* m_pPageItem;  // page as last told, not owned

private:
    bool IsHorizontal() const { return m_nOrientation != wxVERTICAL; }
    // The main window's view of the canvas, or null.
    CZelvanView* ActiveView() const;
    wxCursor RulerCursor() const;
    void InvertMarker(wxDC& dc, int position);

    // The scroll offset and size the window was last painted whole at: a
    // ruler told the same again is not painted again.
    bool m_bPaintedWhole = false;
    wxPoint m_ptPaintedScroll;
    wxSize m_szPainted;

    wxDECLARE_EVENT_TABLE();
};
