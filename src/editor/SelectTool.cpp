#include "editor/SelectTool.h"

CSelectTool::CSelectTool(ToolType type)
    : CBaseTool(type)
    , m_guideIndex(-1)
{
}

void CSelectTool::OnLButtonDown(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    CBaseTool::OnLButtonDown(view, event, point);
}

void CSelectTool::OnLButtonDblClk(CZelvanView*, wxMouseEvent&, const wxPoint&)
{
}

void CSelectTool::OnLButtonUp(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    CBaseTool::OnLButtonUp(view, event, point);
}

void CSelectTool::OnMouseMove(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    CBaseTool::OnMouseMove(view, event, point);
}

void CSelectTool::OnEditProperties(CZelvanView*)
{
}

void CSelectTool::OnEditHTML(CZelvanView*)
{
}

bool CSelectTool::SnapPoint(CZelvanView*, wxPoint*)
{
    return false;
}
