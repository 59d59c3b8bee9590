#include "editor/ObjectTool.h"

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "editor/SelectTool.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"

#include <wx/event.h>

CObjectTool::CObjectTool(ToolType type)
    : CBaseTool(type)
    , m_created(nullptr)
{
}

void CObjectTool::OnLButtonDown(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    CBaseTool::OnLButtonDown(view, event, point);
    m_created = nullptr;
    if (!view)
        return;
    wxPoint p = point;
    view->ClientToDoc(p);
    // The drag sizes the new object by its bottom-right handle; with no new
    // object it resizes nothing that was selected before.
    g_nDragHandle = 0;

    CZelvanDoc* doc = view->GetZelvanDoc();
    if (doc && view->m_pPageItem)
    {
        CZelvanObject* object =
            CObjectKindRegistry::Get().CreateObjectForTool(m_toolType, wxRect(p.x, p.y, 0, 0), view);
        if (object)
        {
            doc->Add(view->m_pPageItem, object);
            view->Select(object, false);
            m_created = object;
            g_nDragHandle = 5;
        }
    }
    selectMode = SelectModeHandle;
    g_lastPoint = p;
}

void CObjectTool::OnLButtonDblClk(CZelvanView*, wxMouseEvent&, const wxPoint&)
{
}

void CObjectTool::OnMouseMove(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    if (view && view->m_pCanvas)
        view->m_pCanvas->SetCursor(wxCursor(wxCURSOR_CROSS));
    // The select tool sizes the new object while this tool's button is down.
    CSelectTool& selectTool = CSelectTool::Get();
    const bool selectDown = selectTool.m_down;
    selectTool.m_down = m_down;
    selectTool.OnMouseMove(view, event, point);
    selectTool.m_down = selectDown;
}

void CObjectTool::TakeBack(CZelvanView* view, CZelvanObject* object)
{
    // The select tool must not apply a tracked rectangle to it afterwards.
    CSelectTool& selectTool = CSelectTool::Get();
    if (selectTool.m_trackObject == object)
        selectTool.m_trackObject = nullptr;
    if (m_created == object)
        m_created = nullptr;
    view->Remove(object);
    if (CZelvanDoc* doc = view->GetZelvanDoc())
        doc->Remove(view->m_pPageItem, object);
    object->Remove(view->m_pPageItem);
}

void CObjectTool::OnLButtonUp(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    CSelectTool& selectTool = CSelectTool::Get();
    // Only an object this press made is sized, kept or taken back; with
    // nothing made the release is the select tool's.
    CZelvanObject* object = m_created;
    if (!view || !object || view->m_selection.IsEmpty()
        || view->m_selection.GetLast()->GetData() != object)
    {
        m_created = nullptr;
        selectTool.OnLButtonUp(view, event, point);
        return;
    }
    if (view->m_pCanvas && view->m_pCanvas->IsFrozen())
        view->m_pCanvas->Thaw();

    if (point == g_ptDown)
    {
        // A click without a drag places nothing: it acts as a click of the
        // select tool at that point.
        TakeBack(view, object);
        selectTool.OnLButtonDown(view, event, point);
        selectTool.OnLButtonUp(view, event, point);
        m_down = false;
        return;
    }

    const CObjectKind::Tool* tool = CObjectKindRegistry::Get().FindTool(m_toolType);
    if (!tool || !tool->FirstUse)
    {
        selectTool.OnLButtonUp(view, event, point);
    }
    else
    {
        if (tool->ReleaseFirst)
            selectTool.OnLButtonUp(view, event, point);
        if (!tool->FirstUse(object, view))
        {
            TakeBack(view, object);
            view->OnUpdate(nullptr, nullptr);
        }
        if (!tool->ReleaseFirst)
            selectTool.OnLButtonUp(view, event, point);
    }
    m_created = nullptr;
    m_down = false;
}
