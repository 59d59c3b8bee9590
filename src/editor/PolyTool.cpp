#include "editor/PolyTool.h"

#include "document/DocumentHost.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "editor/SelectTool.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "objects/graphics/DrawPolygon.h"

#include <wx/event.h>

#include <algorithm>

namespace
{
void PolyToolRelease(CZelvanView* view)
{
    if (view && view->m_pCanvas && view->m_pCanvas->HasCapture())
        view->m_pCanvas->ReleaseMouse();
}

// The polygon being drawn is still on the view's page; an undo or a page
// change while drawing may have taken it away.
bool PolyToolOnPage(CZelvanView* view, CDrawPolygon* polygon)
{
    if (!view || !view->m_pPageItem || !polygon)
        return false;
    const CZelvanObjectList& objects = view->m_pPageItem->Page.Objects;
    return std::find(objects.begin(), objects.end(), polygon) != objects.end();
}

// The polygon stops showing its points and is drawn as finished; the
// inspector shows where it ended up.
void PolyToolFinish(CZelvanView* view, CDrawPolygon* polygon)
{
    polygon->InPlaceEditing = false;
    polygon->SetResizing(false);
    if (view && view->IsSelected(polygon))
        GetDocumentHost().SynchronizeObjectSize(polygon);
}

// Whether a window point lies on the canvas: while drawing, the canvas holds
// the mouse and gets the presses meant for other windows too.
bool PolyToolOnCanvas(CZelvanView* view, const wxPoint& point)
{
    if (!view || !view->m_pCanvas)
        return true;
    return wxRect(view->m_pCanvas->GetClientSize()).Contains(point);
}
} // namespace

CPolyTool::CPolyTool(ToolType type)
    : CBaseTool(type)
    , m_polygon(nullptr)
    , m_drawView(nullptr)
    , m_stroke(false)
{
}

void CPolyTool::OnLButtonDown(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    if (!view || !view->m_pPageItem)
        return;
    CZelvanDoc* doc = view->GetZelvanDoc();
    wxPoint p = point;
    view->ClientToDoc(p);
    if (m_polygon && !PolyToolOnPage(view, m_polygon))
        m_polygon = nullptr;

    // A press outside the canvas adds no point: it ends the drawing without
    // the floating point, as a press on the first point does.
    const bool outside = !PolyToolOnCanvas(view, point);
    if (!m_polygon)
    {
        if (!doc || outside)
            return;
        GetDocumentHost().RefreshInspector(false);
        if (view->m_pCanvas && !view->m_pCanvas->HasCapture())
            view->m_pCanvas->CaptureMouse();
        m_down = true;
        m_drawView = view;
        m_polygon = new CDrawPolygon(wxRect(p.x, p.y, 0, 0));
        m_polygon->InPlaceEditing = true;
        m_polygon->Kind = m_toolType - 16046;
        doc->Add(view->m_pPageItem, m_polygon);
        view->Select(m_polygon, false);
        m_polygon->AddPoint(p, view, event);
        m_polygon->AddPoint(wxPoint(p.x + 1, p.y), view, event);
        selectMode = SelectModeHandle;
        g_nDragHandle = m_polygon->GetHandleCount();
        g_lastPoint = wxPoint(p.x + 1, p.y);
        m_stroke = false;
        return;
    }

    if (outside || (m_polygon->PointCount > 0 && p == m_polygon->Points[0]))
    {
        // A press on the first point closes the drawing; the floating point goes.
        PolyToolRelease(view);
        m_down = false;
        CDrawPolygon* polygon = m_polygon;
        m_polygon = nullptr;
        --polygon->PointCount;
        if (polygon->PointCount <= 1)
        {
            view->Remove(polygon);
            if (doc)
                doc->Remove(view->m_pPageItem, polygon);
            polygon->Remove(view->m_pPageItem);
        }
        else
        {
            polygon->RecalcBounds(view);
            view->OnUpdate(nullptr, nullptr);
            PolyToolFinish(view, polygon);
        }
        g_toolType = SelectToolID;
        return;
    }

    m_polygon->AddPoint(wxPoint(p.x + 1, p.y), view, event);
    selectMode = SelectModeHandle;
    g_nDragHandle = m_polygon->PointCount;
    g_lastPoint = wxPoint(p.x + 1, p.y);
    m_stroke = false;
}

void CPolyTool::OnLButtonUp(CZelvanView* view, wxMouseEvent&, const wxPoint&)
{
    // A scribble is drawn by hand: the stroke ends with the release of the
    // button. Presses without a move still place points one by one.
    if (m_toolType != ScribbleToolID || !m_stroke)
        return;
    m_stroke = false;
    CDrawPolygon* polygon = EndStroke(view);
    if (!polygon)
        return;
    m_polygon = nullptr;
    polygon->RecalcBounds(view);
    if (view)
        view->OnUpdate(nullptr, nullptr);
    PolyToolFinish(view, polygon);
    // The canvas's release, which follows with the select tool current,
    // takes the stroke's undo step.
    if (CZelvanDoc* doc = view ? view->GetZelvanDoc() : nullptr)
        doc->ObjectsMoved = true;
    g_toolType = SelectToolID;
}

CDrawPolygon* CPolyTool::EndStroke(CZelvanView* view)
{
    PolyToolRelease(view);
    m_down = false;
    if (m_polygon && !PolyToolOnPage(view, m_polygon))
        m_polygon = nullptr;
    return m_polygon;
}

void CPolyTool::OnMouseMove(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    if (!view)
        return;
    if (m_polygon && !PolyToolOnPage(view, m_polygon))
    {
        // Gone while drawing: the drawing ends.
        PolyToolRelease(view);
        m_down = false;
        m_polygon = nullptr;
    }
    if (m_polygon && event.LeftIsDown())
    {
        // Freehand: every move with the button held adds a point.
        wxPoint p = point;
        view->ClientToDoc(p);
        m_polygon->AddPoint(p, view, event);
        m_stroke = true;
        g_nDragHandle = m_polygon->PointCount;
        g_lastPoint = p;
        g_ptLast = point;
        if (view->m_pCanvas)
            view->m_pCanvas->SetCursor(wxCursor(wxCURSOR_CROSS));
        return;
    }
    if (view->m_pCanvas)
        view->m_pCanvas->SetCursor(wxCursor(wxCURSOR_CROSS));
    // The select tool drags the floating point while drawing, and otherwise
    // only looks for a guide under the mouse.
    CSelectTool& selectTool = CSelectTool::Get();
    const bool selectDown = selectTool.m_down;
    selectTool.m_down = m_down;
    selectTool.OnMouseMove(view, event, point);
    selectTool.m_down = selectDown;
}

void CPolyTool::OnLButtonDblClk(CZelvanView* view, wxMouseEvent&, const wxPoint&)
{
    CDrawPolygon* polygon = EndStroke(view);
    if (!polygon)
        return;
    const int count = polygon->PointCount;
    if (count >= 3)
    {
        // The first click of the double click added a floating point on or
        // just right of the last one.
        const wxPoint last = polygon->Points[count - 1];
        const wxPoint before = polygon->Points[count - 2];
        if (last == before || (last.y == before.y && last.x == before.x + 1))
        {
            --polygon->PointCount;
            polygon->RecalcBounds(view);
            if (view)
                view->OnUpdate(nullptr, nullptr);
        }
    }
    PolyToolFinish(view, polygon);
    m_polygon = nullptr;
    g_toolType = SelectToolID;
}

void CPolyTool::OnCancel()
{
    g_toolType = SelectToolID;
    m_down = false;
    m_stroke = false;
    if (m_polygon && !PolyToolOnPage(m_drawView, m_polygon))
        m_polygon = nullptr;
    if (!m_polygon)
        return;
    PolyToolFinish(m_drawView, m_polygon);
    m_polygon = nullptr;
}
