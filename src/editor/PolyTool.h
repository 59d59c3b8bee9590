#pragma once

#include "editor/BaseTool.h"

class CDrawPolygon;

// The polygon tools (16046 polygon, 16047 scribble, 16048 curve, 16049
// closed curve): draw a new polygon point by point. A press adds a point,
// a press on the first point or a double click ends the drawing, moves with
// the button held add points freehand. A scribble's stroke ends when the
// button is released after such moves; a press outside the canvas ends any
// drawing and adds nothing.
class CPolyTool : public CBaseTool
{
public:
    explicit CPolyTool(ToolType type);

    void OnLButtonDown(CZelvanView* view, wxMouseEvent& event, const wxPoint& point) override;
    void OnLButtonDblClk(CZelvanView* view, wxMouseEvent& event, const wxPoint& point) override;
    // Ends a scribble's freehand stroke; otherwise the drawing goes on.
    void OnLButtonUp(CZelvanView* view, wxMouseEvent& event, const wxPoint& point) override;
    void OnMouseMove(CZelvanView* view, wxMouseEvent& event, const wxPoint& point) override;
    // Ends a drawing, keeping every point, and makes the select tool current.
    void OnCancel() override;

    CDrawPolygon* m_polygon;           // the polygon being drawn, or null; owned by its page

private:
    // Lets the button go and returns the polygon still on its page, or null.
    CDrawPolygon* EndStroke(CZelvanView* view);

    CZelvanView* m_drawView;           // the view the drawing started in; not owned
    bool m_stroke;                     // moves with the button held added points since the press

    static constexpr ToolType ScribbleToolID = 16047;
};
