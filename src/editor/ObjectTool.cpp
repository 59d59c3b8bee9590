#include "editor/ObjectTool.h"

#include "document/DocumentHost.h"
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/SelectTool.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"

#include <wx/event.h>

#include <cstdlib>

namespace
{
// An object drawn smaller than this in both directions, or empty in one,
// was not really drawn (a press, a twitch and a release): it gets its
// kind's default size instead of staying too small to see or to grab.
constexpr int MinDrawnSize = 4;

bool ObjectToolTooSmall(const wxRect& rect)
{
    const int width = std::abs(rect.width);
    const int height = std::abs(rect.height);
    return width < 2 || height < 2 || (width < MinDrawnSize && height < MinDrawnSize);
}
} // namespace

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

    CSelectTool::Get().m_trackObject = nullptr;

    CZelvanDoc* doc = view->GetZelvanDoc();
    if (doc && view->m_pPageItem)
    {
        CZelvanObject* object =
            CObjectKindRegistry::Get().CreateObjectForTool(m_toolType, wxRect(p.x, p.y, 0, 0), view);
        if (object)
        {
            // A page shown without a snapshot yet gets one first, so that
            // the new object is an undo step of its own.
            CZelvanPage& page = view->m_pPageItem->Page;
            if (page.UndoList.empty())
            {
                if (!page.SnapshotDocument)
                    page.SnapshotDocument = doc;
                page.StartHistory();
            }
            doc->Add(view->m_pPageItem, object);
            view->Select(object, false);
            m_created = object;
            g_nDragHandle = 5;
        }
    }
    // Without a new object the drag has nothing to size: it neither moves
    // nor resizes what was selected before.
    selectMode = m_created ? SelectModeHandle : SelectModeNone;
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
    selectTool.m_down = m_down && m_created;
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
    // Made and taken back, it changed nothing: a page as its newest step
    // holds it is in that step's state again.
    if (view->m_pPageItem)
        view->m_pPageItem->Page.IsAtNewestSnapshot();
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

    // A release that no move event went before (a quick drag) still ends
    // the sizing where the mouse is.
    if (point != g_ptLast)
    {
        const bool selectDown = selectTool.m_down;
        selectTool.m_down = true;
        selectTool.OnMouseMove(view, event, point);
        selectTool.m_down = selectDown;
    }
    if (ObjectToolTooSmall(object->Rect))
    {
        wxPoint p = g_ptDown;
        view->ClientToDoc(p);
        object->MoveTo(wxRect(p, CZelvanCanvas::GetInitialObjectSize(m_toolType)), view);
        if (selectTool.m_trackObject == object)
            selectTool.m_trackRect = object->Rect;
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
        // The rows were built when the object was made; the step may have
        // filled what they show (pictures, items, a font).
        if (m_created == object)
            GetDocumentHost().RefreshInspector(true);
    }
    // A kept object is an undo step of its own, whatever its size: the
    // canvas takes the checkpoint once the release is done.
    CZelvanDoc* doc = view->GetZelvanDoc();
    if (doc && m_created == object)
        doc->ObjectsMoved = true;
    m_created = nullptr;
    m_down = false;
}
