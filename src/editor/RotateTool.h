#pragma once

#include "editor/SelectTool.h"

// The rotate tool (16045): turns the one selected object about its centre
// while one of its handles is dragged (Shift: 15-degree steps); anywhere
// else it acts as the select tool. The angle is applied at the release.
class CRotateTool : public CSelectTool
{
public:
    explicit CRotateTool(ToolType type);

    // The one rotate tool object (16045).
    static CRotateTool& Get();

    bool IsModeRotate() override;
    void OnLButtonDown(CZelvanView* view, wxMouseEvent& event, const wxPoint& point) override;
    void OnLButtonUp(CZelvanView* view, wxMouseEvent& event, const wxPoint& point) override;
    void OnMouseMove(CZelvanView* view, wxMouseEvent& event, const wxPoint& point) override;

    // The angle of a drag that turns the handle centre `from` to the page
    // point `to` about `centre`, added to `startAngle`; with snap, the
    // nearest multiple of 15 in the range above -180 up to 180.
    static double DragAngle(const wxPoint& centre, const wxPoint& from, const wxPoint& to,
                            int startAngle, bool snap);

    wxRect m_startRect;                // the object's rectangle at the press
    wxPoint m_handleCenter;            // centre of the pressed handle, page point
    int m_startAngle;                  // the object's angle at the press
    double m_angle;                    // the angle being set
};
