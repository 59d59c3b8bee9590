#include "editor/ObjectTool.h"

CObjectTool::CObjectTool(ToolType type)
    : CBaseTool(type)
{
}

void CObjectTool::OnLButtonDown(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    CBaseTool::OnLButtonDown(view, event, point);
}

void CObjectTool::OnLButtonDblClk(CZelvanView*, wxMouseEvent&, const wxPoint&)
{
}

void CObjectTool::OnLButtonUp(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    CBaseTool::OnLButtonUp(view, event, point);
}

void CObjectTool::OnMouseMove(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    CBaseTool::OnMouseMove(view, event, point);
}
