/*
 * Turns a selected object by dragging one of its handles and hands other mouse work to the select
 * tool's handlers. A press on a handle records the object's rectangle, angle and handle centre;
 * each move works out a new angle from those starting values and shows only an outline; the
 * release writes the angle to the object and takes the undo step. The mode set by the press ties
 * the three together: without SelectModeRotate, a move or release during a drag goes to the select
 * tool.
 */
#include "editor/RotateTool.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"

#include <wx/event.h>

#include <cmath>

namespace
{
// The one selected object, or null.
CZelvanObject* RotateToolSingle(CZelvanView* view)
{
    // Callers must pass a view that is not null. An empty selection and one of several objects
    // both give null.
    if (view->m_selection.GetCount() != 1)
        return nullptr;
    return static_cast<CZelvanObject*>(view->m_selection.GetFirst()->GetData());
}

// Runs a select tool handler on the rotate tool object with the select
// tool current, so that its default release cannot end the rotate tool.
template <class Handler>
void RotateToolAsSelect(CRotateTool* tool, Handler handler)
{
    CBaseTool::g_toolType = SelectToolID;
    handler();
    CBaseTool::g_toolType = tool->m_toolType;
}
} // namespace

// The angles start at 0 only as placeholders; a press on a handle sets them before a drag reads
// them.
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

double CRotateTool::DragAngle(const wxPoint& centre, const wxPoint& from, const wxPoint& to, int startAngle,
                              bool snap)
{
    // The cross and dot products of the two arms give atan2 a signed angle, whatever the arm
    // lengths. With the centre at (0,0), a drag from (10,0) to (0,10) has cross 100 and dot 0, so
    // it adds 90 to the start angle.
    const double ax = from.x - centre.x, ay = from.y - centre.y;
    const double bx = to.x - centre.x, by = to.y - centre.y;
    // Exact degrees per radian, so that a quarter turn is 90 and not a hair
    // less (the angle is truncated when it is applied).
    double angle = std::atan2(ax * by - ay * bx, ax * bx + ay * by) * (180.0 / std::acos(-1.0)) + startAngle;
    if (snap)
    {
        // The nearest multiple of 15 (halfway goes up), in (-180, 180].
        angle = 15.0 * std::floor((angle + 7.5) / 15.0);
        // Rounding can leave the range: 190 snaps to 195 and becomes -165, while -180 becomes 180.
        // Without snap the sum is returned as it is, so a start of 170 plus a turn of 90 gives
        // 260.
        while (angle > 180.0)
            angle -= 360.0;
        while (angle <= -180.0)
            angle += 360.0;
    }
    return angle;
}

void CRotateTool::OnLButtonDown(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    if (!view || !view->m_pPageItem)
        return;
    wxPoint p = point;
    view->ClientToDoc(p);
    // Clears the mode of an earlier drag, so that a press that misses the handles cannot go on as
    // a rotation.
    selectMode = SelectModeNone;
    CZelvanObject* object = RotateToolSingle(view);
    // A locked object is not turned, as it is not moved or resized.
    if (object && object->IsVisible() && object->Rotatable && !object->Locked)
    {
        g_nDragHandle = object->HitTest(p, view, true);
        if (g_nDragHandle != 0)
        {
            selectMode = SelectModeRotate;
            m_startRect = object->Rect;
            m_startAngle = object->Angle;
            // A release without a move then applies the angle the object already has.
            m_angle = m_startAngle;
            // The turn is measured from the handle's centre, not from the pressed pixel, so the
            // handle lines up with the mouse during the drag.
            const wxRect handle = object->GetHandleRect(g_nDragHandle, view);
            m_handleCenter = wxPoint(handle.x + handle.width / 2, handle.y + handle.height / 2);
            g_lastPoint = p;
            // Calls the base class directly: the select tool's own press handling must not run for
            // a rotation.
            CBaseTool::OnLButtonDown(view, event, point);
            return;
        }
    }
    RotateToolAsSelect(this, [&]() { CSelectTool::OnLButtonDown(view, event, point); });
}

void CRotateTool::OnMouseMove(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    if (!view || !view->m_pPageItem)
        return;
    wxPoint p = point;
    view->ClientToDoc(p);
    const bool dragging = (view->m_pCanvas && view->m_pCanvas->HasCapture()) || m_down;

    if (!dragging && g_toolType == m_toolType)
    {
        // With no button held, only the cursor is chosen here. A single object that cannot be
        // rotated falls through to the select tool below.
        CZelvanObject* object = RotateToolSingle(view);
        if (object && object->Rotatable)
        {
            wxCursor cursor;
            if (object->HitTest(p, view, true) != 0)
                cursor = wxCursor(object->Locked ? wxCURSOR_NO_ENTRY : wxCURSOR_HAND);
            else if (object->HitTest(p, view, false) == 1)
                cursor = wxCursor(object->Locked ? wxCURSOR_NO_ENTRY : wxCURSOR_SIZING);
            else
                g_ptLast = point;
            if (view->m_pCanvas)
                view->m_pCanvas->SetCursor(cursor);
            return;
        }
        if (!object)
        {
            // No object here means that none or several are selected; being over any one of them
            // is enough for the sizing cursor.
            bool inside = false;
            for (wxObject* selected : view->m_selection)
                inside = inside || static_cast<CZelvanObject*>(selected)->HitTest(p, view, false) == 1;
            if (!inside)
                g_ptLast = point;
            if (view->m_pCanvas)
                view->m_pCanvas->SetCursor(inside ? wxCursor(wxCURSOR_SIZING) : wxNullCursor);
            return;
        }
    }

    if (dragging && selectMode == SelectModeRotate)
    {
        const wxPoint centre(m_startRect.x + m_startRect.width / 2, m_startRect.y + m_startRect.height / 2);
        const double before = m_angle;
        // Computed from the values of the press each time, so rounding does not add up from move
        // to move.
        m_angle = DragAngle(centre, m_handleCenter, p, m_startAngle, event.ShiftDown());
        wxPoint corners[4];
        TurnedCorners(m_startRect, m_angle, corners);
        for (const wxPoint& corner : corners)
        {
            // No corner may leave the page to the left or the top.
            if (corner.x < 0 || corner.y < 0)
            {
                // The last accepted angle stays for the release, and the outline already shown
                // stays with it.
                m_angle = before;
                return;
            }
        }
        ShowOutline(view, corners);
        if (view->m_pCanvas)
            view->m_pCanvas->Refresh();
        return;
    }

    RotateToolAsSelect(this, [&]() { CSelectTool::OnMouseMove(view, event, point); });
}

void CRotateTool::OnLButtonUp(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    if (!view)
        return;
    const bool dragging = (view->m_pCanvas && view->m_pCanvas->HasCapture()) || m_down;
    if (selectMode != SelectModeRotate || !dragging || !view->m_pPageItem)
    {
        RotateToolAsSelect(this, [&]() { CSelectTool::OnLButtonUp(view, event, point); });
        return;
    }
    ClearOutline(view);
    if (view->m_pCanvas)
        view->m_pCanvas->Refresh();
    // The selection is read again, since it may have changed since the press; without exactly one
    // object the angle is dropped, but the base release below still runs.
    CZelvanObject* object = RotateToolSingle(view);
    if (g_toolType == m_toolType && object)
    {
        // The cast cuts towards zero: 44.9 becomes 44 and -44.9 becomes -44. The checkpoint
        // follows the change, so that the page already holds the new angle when it is taken.
        object->SetAngle(static_cast<int>(m_angle));
        view->m_pPageItem->Page.CheckPoint();
        if (CZelvanDoc* doc = view->GetZelvanDoc())
            doc->SetModified(view->m_pPageItem);
        view->OnUpdate(nullptr, nullptr);
    }
    CBaseTool::OnLButtonUp(view, event, point);
}
