// The canvas's mouse, scrolling, ruler and size-synchronisation handling,
// and the special modes.

#include "editor/ZelvanCanvas.h"

#include "document/DocumentHost.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/BaseTool.h"
#include "editor/EditorHost.h"
#include "editor/RulerWindow.h"
#include "editor/ZelvanView.h"
#include "html/HtmlRichTextCtrl.h"
#include "objects/forms/WebForm.h"
#include "objects/graphics/DrawPolygon.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>

namespace
{
constexpr int CanvasRotateTool = 16045;

// Ends the view's selection-only repaints when the release is handled.
struct ZelvanCanvasMouseUpdateReset
{
    CZelvanView* view;
    ~ZelvanCanvasMouseUpdateReset() { view->m_bSelectionOnlyUpdate = false; }
};

bool CanvasIsPolygonTool(int tool)
{
    return tool >= 16046 && tool <= 16049;
}
} // namespace

void CZelvanCanvas::OnDraw(wxDC& dc)
{
    if (m_pView)
        m_pView->OnDraw(&dc);
}

void CZelvanCanvas::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    DoPrepareDC(dc);
    // Only the damaged part is painted (the view skips the objects outside
    // it), first into a bitmap in memory and then copied to the window in
    // one go, which costs the window system far less than each shape and
    // text drawn on the window itself.
    wxRect area = GetUpdateRegion().GetBox();
    if (area.IsEmpty())
        return;
    area.Offset(GetScrollPosition());
    if (!m_paintBuffer.IsOk() || m_paintBuffer.GetWidth() < area.width || m_paintBuffer.GetHeight() < area.height)
    {
        const int width = m_paintBuffer.IsOk() ? std::max(m_paintBuffer.GetWidth(), area.width) : area.width;
        const int height = m_paintBuffer.IsOk() ? std::max(m_paintBuffer.GetHeight(), area.height) : area.height;
        m_paintBuffer.Create(width, height);
    }
    wxMemoryDC buffer(m_paintBuffer);
    buffer.SetDeviceOrigin(-area.x, -area.y);
    buffer.SetClippingRegion(area);
    OnDraw(buffer);
    buffer.DestroyClippingRegion();
    dc.Blit(area.x, area.y, area.width, area.height, &buffer, area.x, area.y);
}

void CZelvanCanvas::OnErase(wxEraseEvent&)
{
}

wxPoint CZelvanCanvas::GetScrollPosition() const
{
    int unitX = 0, unitY = 0, startX = 0, startY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    GetViewStart(&startX, &startY);
    return wxPoint(startX * unitX, startY * unitY);
}

void CZelvanCanvas::OnLeftDown(wxMouseEvent& event)
{
    if (!m_pView)
        return;
    m_bLeftButtonDown = true;
    m_nMouseModifiers = event.GetModifiers();
    GetDocumentHost().CancelInspectorEdit();
    const wxPoint point = event.GetPosition();
    m_ptLeftDown = point;
    m_bDraggedSinceDown = false;
    if (CBaseTool* tool = CBaseTool::FindTool(CBaseTool::g_toolType))
        tool->OnLButtonDown(m_pView, event, point);
    UpdateRulersInfo(3, GetScrollPosition(), point);
    event.Skip();
}

void CZelvanCanvas::OnMouseMove(wxMouseEvent& event)
{
    if (!m_pView)
        return;
    m_bLeftButtonDown = event.LeftIsDown();
    m_nMouseModifiers = event.GetModifiers();
    const wxPoint point = event.GetPosition();
    if (m_bLeftButtonDown && point != m_ptLeftDown)
        m_bDraggedSinceDown = true;
    if (CBaseTool* tool = CBaseTool::FindTool(CBaseTool::g_toolType))
        tool->OnMouseMove(m_pView, event, point);
    UpdateRulersInfo(3, GetScrollPosition(), point);
    event.Skip();
}

void CZelvanCanvas::OnLButtonDblClk(wxMouseEvent& event)
{
    if (!m_pView)
        return;
    KillEditFocus();
    CBaseTool* tool = CBaseTool::FindTool(CBaseTool::g_toolType);
    // The select tool opens the one selected object, perhaps in its dialog:
    // handled as the Properties command handles that dialog.
    if (tool && CBaseTool::g_toolType == SelectToolID && !event.ShiftDown() && m_pView->m_selection.GetCount() == 1)
        RunObjectEdit([&]() { tool->OnLButtonDblClk(m_pView, event, event.GetPosition()); });
    else if (tool)
        tool->OnLButtonDblClk(m_pView, event, event.GetPosition());
    event.Skip();
}

void CZelvanCanvas::OnLeftUp(wxMouseEvent& event)
{
    m_bLeftButtonDown = false;
    m_nMouseModifiers = event.GetModifiers();
    if (!m_pView || !m_pView->m_pPageItem)
        return;
    // The release of a click on an object that moved nothing changes no
    // more than the selected objects (a table's cell, a hotspot picked):
    // only the selection's areas are repainted.
    CZelvanView* view = m_pView;
    const bool click = CBaseTool::g_toolType == SelectToolID && selectMode == SelectModeMove && !m_bDraggedSinceDown;
    view->m_bSelectionOnlyUpdate = click;
    const ZelvanCanvasMouseUpdateReset reset{view};
    if (CBaseTool* tool = CBaseTool::FindTool(CBaseTool::g_toolType))
        tool->OnLButtonUp(m_pView, event, event.GetPosition());
    // A polygon being drawn takes the release alone.
    if (CanvasIsPolygonTool(CBaseTool::g_toolType))
        return;
    if (CBaseTool::g_toolType != CanvasRotateTool && !event.ShiftDown())
    {
        CBaseTool::g_toolType = SelectToolID;
        if (GetEditorHost().GetEditorCanvas() == this)
            GetEditorHost().ShowCurrentTool();
    }
    // The release ends the view's page only if a tool switched pages.
    if (!m_pView->m_pPageItem)
        return;
    CZelvanDoc* doc = GetDocument();
    if (doc && doc->ObjectsMoved)
    {
        // A page that is back where its newest step left it takes no step:
        // it would undo nothing and drop what can be redone.
        CZelvanPage& page = m_pView->m_pPageItem->Page;
        if (!page.IsAtNewestSnapshot())
            page.CheckPoint();
        doc->ObjectsMoved = false;
    }
    event.Skip();
    m_pView->OnUpdate(nullptr, nullptr);
    FormHighlightOff();
    ValidatePageSize();
}

void CZelvanCanvas::OnMouseWheel(wxMouseEvent& event)
{
    UpdateRulers();
    event.Skip();
}

void CZelvanCanvas::OnTextEditorWheel(wxMouseEvent& event)
{
    // An editor of fixed size scrolls its own text. A growing one lies over
    // the part of its text in view and scrolls only with the page: the page
    // scrolls, and the editor is placed over its text again when the canvas
    // is next idle.
    const int delta = event.GetWheelDelta();
    if (!m_pEditor || m_pEditor->m_bFixedSize || event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || delta <= 0)
    {
        event.Skip();
        return;
    }
    const int lines = event.GetWheelRotation() / delta * event.GetLinesPerAction();
    if (lines == 0)
        return;
    Scroll(-1, std::max(0, GetViewStart().y - lines));
    UpdateRulers();
}

void CZelvanCanvas::OnMouseCaptureLost(wxMouseCaptureLostEvent&)
{
    m_bLeftButtonDown = false;
    if (HasCapture())
        ReleaseMouse();
}

void CZelvanCanvas::OnScroll(wxScrollWinEvent& event)
{
    const int kind = event.GetOrientation() == wxHORIZONTAL ? 2 : 1;
    event.Skip();
    // The rulers are told once the window has scrolled.
    CallAfter([this, kind]() { UpdateRulersInfo(kind, GetScrollPosition(), wxPoint(0, 0)); });
}

void CZelvanCanvas::OnSize(wxSizeEvent&)
{
    UpdateRulers();
}

void CZelvanCanvas::UpdateRulersInfo(int kind, wxPoint scroll, wxPoint mouse)
{
    if (!m_pView || !m_pView->m_pPageItem)
        return;
    CEditorHost& host = GetEditorHost();
    if (host.GetEditorCanvas() != this)
        return;
    CRulerInfo info;
    info.nType = kind;
    info.ptScroll = scroll;
    info.ptCursor = mouse;
    info.szPage = m_pView->m_pPageItem->Page.PageSize;
    info.pPageItem = m_pView->m_pPageItem;
    host.UpdateRulers(info);
}

void CZelvanCanvas::UpdateRulers()
{
    UpdateRulersInfo(2, GetScrollPosition(), wxPoint(0, 0));
    UpdateRulersInfo(1, GetScrollPosition(), wxPoint(0, 0));
}

void CZelvanCanvas::CheckObjectOverlaps()
{
    ValidatePageSize();
    ScheduleObjectSizeUpdate();
}

void CZelvanCanvas::ScheduleObjectSizeUpdate()
{
    if (m_bSizeSyncScheduled)
        return;
    m_bSizeSyncScheduled = true;
    m_propertySyncTimer.StartOnce(250);
}

void CZelvanCanvas::OnPropertySyncTimer(wxTimerEvent&)
{
    m_bSizeSyncScheduled = false;
    if (!m_pView || !m_pView->m_pPageItem)
        return;
    // The inspector shows the first selected object, or the page.
    const std::vector<CZelvanObject*> selection = GetSelection();
    if (selection.empty())
        GetDocumentHost().SynchronizePageSize(m_pView->m_pPageItem);
    else
        GetDocumentHost().SynchronizeObjectSize(selection.front());
}

void CZelvanCanvas::ValidatePageSize()
{
    if (!m_pView || !m_pView->m_pPageItem)
        return;
    CZelvanPage& page = m_pView->m_pPageItem->Page;
    // Wide sums: a rectangle read from a file may hold any values.
    long long maxRight = 0;
    long long maxBottom = 0;
    for (CZelvanObject* object : page.Objects)
    {
        if (!object)
            continue;
        const wxRect rect = object->GetPosition();
        maxRight = std::max(maxRight, static_cast<long long>(rect.x) + rect.width - 1);
        maxBottom = std::max(maxBottom, static_cast<long long>(rect.y) + rect.height - 1);
    }
    const int width = static_cast<int>(std::clamp<long long>(maxRight, CZelvanPage::DefaultPageWidth, INT_MAX));
    const int height = static_cast<int>(std::clamp<long long>(maxBottom, CZelvanPage::DefaultPageHeight, INT_MAX));
    // A page that would shrink waits for the release of the button.
    if ((page.PageSize.x > width || page.PageSize.y > height) && m_bLeftButtonDown)
        return;
    if (page.AutomaticPageSize && page.PageSize != wxSize(width, height))
    {
        page.PageSize = wxSize(width, height);
        m_pView->SetPageSize(page.PageSize, false);
    }
}

void CZelvanCanvas::CancelTabOrderMode()
{
    if (!m_bTabOrderMode)
        return;
    m_bTabOrderMode = false;
    CZelvanPage* page = GetPage();
    if (!page)
        return;
    for (CZelvanObject* object : page->Objects)
    {
        auto* form = wxDynamicCast(object, CWebForm);
        if (!form || !form->TabOrder)
            continue;
        form->TabOrder = false;
        page->CheckPoint();
        if (CZelvanDoc* doc = GetDocument())
            doc->SetModified(m_pView->m_pPageItem);
        m_pView->InvalObj(form);
        break;
    }
}

void CZelvanCanvas::CancelEditPointsMode()
{
    if (!m_bEditPointsMode)
        return;
    m_bEditPointsMode = false;
    CZelvanPage* page = GetPage();
    if (!page)
        return;
    // A polygon edits its points while its in-place flag is set.
    for (CZelvanObject* object : page->Objects)
    {
        auto* polygon = wxDynamicCast(object, CDrawPolygon);
        if (!polygon || !polygon->InPlaceEditing)
            continue;
        polygon->InPlaceEditing = false;
        m_pView->InvalObj(polygon);
        break;
    }
}

void CZelvanCanvas::CancelDrawMode()
{
    if (!CanvasIsPolygonTool(CBaseTool::g_toolType))
        return;
    if (CBaseTool* tool = CBaseTool::FindTool(CBaseTool::g_toolType))
        tool->OnCancel();
    // No release follows to take the drawing's undo step: it is taken here.
    CZelvanDoc* doc = GetDocument();
    if (!doc || !doc->ObjectsMoved || !m_pView || !m_pView->m_pPageItem)
        return;
    CZelvanPage& page = m_pView->m_pPageItem->Page;
    if (!page.IsAtNewestSnapshot())
        page.CheckPoint();
    doc->ObjectsMoved = false;
}

void CZelvanCanvas::FormHighlightOff()
{
    CZelvanPage* page = GetPage();
    if (!page)
        return;
    // Only the forms that change are repainted.
    for (CZelvanObject* object : page->Objects)
    {
        auto* form = wxDynamicCast(object, CWebForm);
        if (form && form->Highlight)
        {
            form->Highlight = false;
            m_pView->InvalObj(form);
        }
    }
}

void CZelvanCanvas::OnKillEditFocus(wxCommandEvent&)
{
    KillEditFocus();
}

bool CZelvanCanvas::IsRuntimeClassSelected(wxClassInfo* info) const
{
    const std::vector<CZelvanObject*> selection = GetSelection();
    return info && selection.size() == 1 && selection.front()->IsKindOf(info);
}

wxPoint CZelvanCanvas::GetCurrentPos() const
{
    const std::vector<CZelvanObject*> selection = GetSelection();
    if (selection.size() == 1)
        return selection.front()->Rect.GetPosition();
    if (m_pView && CBaseTool::FindTool(CBaseTool::g_toolType))
    {
        wxPoint point = CBaseTool::g_ptLast;
        m_pView->ClientToDoc(point);
        return point;
    }
    return wxPoint(0, 0);
}

wxSize CZelvanCanvas::GetCurrentSize() const
{
    const std::vector<CZelvanObject*> selection = GetSelection();
    return selection.size() == 1 ? selection.front()->Rect.GetSize() : wxSize(-1, -1);
}

wxString CZelvanCanvas::GetCurrentID() const
{
    const std::vector<CZelvanObject*> selection = GetSelection();
    return selection.size() == 1 ? "id:" + selection.front()->Name : wxString(" ");
}
