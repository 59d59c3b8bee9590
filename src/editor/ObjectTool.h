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

private:
    // Takes a new object off the page again and destroys it.
    void TakeBack(CZelvanView* view, CZelvanObject* object);

    CZelvanObject* m_created;          // the object the last press made, or null; owned by its page
};
