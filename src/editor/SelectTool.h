#pragma once

#include "editor/BaseTool.h"

// The canvas's normal tool (16000): selects by click or rubber band, moves
// the selection, resizes by the handles, drags ruler guides and opens an
// object's editor on a double click; moves and resizes snap to the grid and
// the ruler guides.
class CSelectTool : public CBaseTool
{
public:
    explicit CSelectTool(ToolType type);

    // The one select tool object (16000).
    static CSelectTool& Get();

    void OnLButtonDown(CZelvanView* view, wxMouseEvent& event, const wxPoint& point) override;
    // Shift: deselects the object under the point; otherwise opens the one
    // selected object's editor (a locked one gets a warning).
    void OnLButtonDblClk(CZelvanView* view, wxMouseEvent& event, const wxPoint& point) override;
    void OnLButtonUp(CZelvanView* view, wxMouseEvent& event, const wxPoint& point) override;
    void OnMouseMove(CZelvanView* view, wxMouseEvent& event, const wxPoint& point) override;
    void OnEditProperties(CZelvanView* view) override;
    void OnEditHTML(CZelvanView* view) override;

    // Snaps a page point to the ruler guides within 7 pixels, when guides
    // are shown and snapping to them is on; whether the point changed.
    static bool SnapPoint(CZelvanView* view, wxPoint* pt);

    // The four corners of a page rectangle, clockwise from the top left,
    // turned about its centre by the angle.
    static void TurnedCorners(const wxRect& rect, double angle, wxPoint corners[4]);
    // Shows the page corners as the view's turned outline; the outline goes
    // again when cleared.
    static void ShowOutline(CZelvanView* view, const wxPoint corners[4]);
    static void ClearOutline(CZelvanView* view);

    int m_guideIndex;                  // ruler guide under the mouse, -1 none
};
