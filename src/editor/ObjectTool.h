#pragma once

#include "editor/BaseTool.h"

// The tool of an object kind (16001 to 16075, 18000 + n): a press puts a
// new object of the kind that belongs to the id on top of the page with an
// empty rectangle, a drag sizes it, and the release takes it back (a plain
// click) or runs the kind's first-use step.
class CObjectTool : public CBaseTool
{
public:
    explicit CObjectTool(ToolType type);

    void OnLButtonDown(CZelvanView* view, wxMouseEvent& event, const wxPoint& point) override;
    // Nothing.
    void OnLButtonDblClk(CZelvanView* view, wxMouseEvent& event, const wxPoint& point) override;
    void OnLButtonUp(CZelvanView* view, wxMouseEvent& event, const wxPoint& point) override;
    void OnMouseMove(CZelvanView* view, wxMouseEvent& event, const wxPoint& point) override;
};
