#include "editor/RotateTool.h"

CRotateTool::CRotateTool(ToolType type)
    : CSelectTool(type)
    , m_startAngle(0)
    , m_angle(0)
{
}

bool CRotateTool::IsModeRotate()
{
    return true;
}

void CRotateTool::OnLButtonDown(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    CSelectTool::OnLButtonDown(view, event, point);
}

void CRotateTool::OnLButtonUp(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    CSelectTool::OnLButtonUp(view, event, point);
}

void CRotateTool::OnMouseMove(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    CSelectTool::OnMouseMove(view, event, point);
}

double CRotateTool::DragAngle(const wxPoint&, const wxPoint&, const wxPoint&, int startAngle, bool)
{
    return startAngle;
}
