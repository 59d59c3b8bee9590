#include "editor/PolyTool.h"

CPolyTool::CPolyTool(ToolType type)
    : CBaseTool(type)
    , m_polygon(nullptr)
{
}

void CPolyTool::OnLButtonDown(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    CBaseTool::OnLButtonDown(view, event, point);
}

void CPolyTool::OnLButtonDblClk(CZelvanView*, wxMouseEvent&, const wxPoint&)
{
}

void CPolyTool::OnLButtonUp(CZelvanView*, wxMouseEvent&, const wxPoint&)
{
}

void CPolyTool::OnMouseMove(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    CBaseTool::OnMouseMove(view, event, point);
}

void CPolyTool::OnCancel()
{
    CBaseTool::OnCancel();
}
