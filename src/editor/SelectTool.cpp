/*
 * Turns mouse presses, moves and releases on the canvas into edits of the page. A press settles
 * one mode in selectMode (handle, move, guide or rubber band), each drag step acts on that mode,
 * and the release commits the result and tells the views. Between the calls the state sits in the
 * base tool: g_lastPoint is a page point, g_ptDown and g_ptLast are window points, and
 * m_trackObject with m_trackRect hold a resize not yet committed. The hover before a press matters
 * too, as it leaves the guide under the mouse in m_guideIndex.
 */
#include "editor/SelectTool.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "document/GuideLine.h"
#include "editor/EditorSettings.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "foundation/Geometry.h"
#include "objects/forms/FormMembership.h"
#include "objects/graphics/DrawLine.h"
#include "objects/graphics/DrawPolygon.h"
#include "objects/images/WebImageMap.h"
#include "objects/text/WebTable.h"
#include "objects/text/WebText.h"

#include <wx/msgdlg.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
// Objects snap to a guide this close, in pixels.
constexpr int SelectToolGuideReach = 7;

// Both settings must be on, so an object is not pulled to guides that are hidden. The settings are
// hooks that may be unset; an unset one counts as off.
bool SelectToolSnapToGuides()
{
    return CEditorSettings::SnapToGuideLines && CEditorSettings::ShowRulerGuides &&
           CEditorSettings::SnapToGuideLines() && CEditorSettings::ShowRulerGuides();
}

// Grid snap: each value loses its remainder, so negative values move
// towards 0.
void SelectToolGridSnap(int& x, int& y)
{
    // An unset hook means no grid, and the values stay as they are.
    if (!CEditorSettings::SnapToGrid || !CEditorSettings::SnapToGrid())
        return;
    // Spacing falls back to 10 without a hook and is never below 4, which also keeps the
    // remainders below from dividing by zero.
    const int horz = std::max(CEditorSettings::HorzSpace ? CEditorSettings::HorzSpace() : 10, 4);
    const int vert = std::max(CEditorSettings::VertSpace ? CEditorSettings::VertSpace() : 10, 4);
    // With a spacing of 10, 27 becomes 20, -7 becomes 0 and -13 becomes -10.
    x -= x % horz;
    y -= y % vert;
}

void SelectToolGridSnap(wxPoint& point)
{
    SelectToolGridSnap(point.x, point.y);
}

// The offset that brings the nearer of two edges onto its closest guide;
// the far edge wins ties, and nothing further away than the reach.
int SelectToolGuideOffset(CZelvanView* view, int nearEdge, int farEdge, bool horizontal)
{
    // Both distances are signed, so the result can be added to the position as it is. Distances of
    // 5 and -2 give -2; a distance of 7 still snaps, 8 gives 0.
    const int toNear = view->GetClosestGuideline(nearEdge, horizontal) - nearEdge;
    const int toFar = view->GetClosestGuideline(farEdge, horizontal) - farEdge;
    const int offset = std::abs(toNear) < std::abs(toFar) ? toNear : toFar;
    return std::abs(offset) > SelectToolGuideReach ? 0 : offset;
}

void SelectToolSetCursor(CZelvanView* view, const wxCursor& cursor)
{
    if (view->m_pCanvas)
        view->m_pCanvas->SetCursor(cursor);
}

// The rectangle spanning two points, both corners inclusive.
wxRect SelectToolSpan(const wxPoint& a, const wxPoint& b)
{
    // This wxRect constructor takes the bottom right corner as part of the rectangle: (10,5) and
    // (4,9) give origin (4,5) and size 7 by 5.
    return wxRect(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)), wxPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
}

bool SelectToolHasCapture(CZelvanView* view)
{
    return view->m_pCanvas && view->m_pCanvas->HasCapture();
}

void SelectToolWarnLocked()
{
    wxMessageBox(_("This object is locked and can not be edited!"), _("Warning"), wxOK | wxICON_INFORMATION);
}
} // namespace

CSelectTool::CSelectTool(ToolType type)
    : CBaseTool(type)
    , m_guideIndex(-1)
{
}

// Candidates are tried in order: a handle of the only selected object, then the object under the
// mouse, then the empty page. Objects get the window point, while hit tests use the page point p.
void CSelectTool::OnLButtonDown(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    if (!view || !view->m_pPageItem)
        return;
    CZelvanDoc* doc = view->GetZelvanDoc();
    wxPoint p = point;
    view->ClientToDoc(p);
    // Drops what an earlier drag left behind, so that the release cannot commit an old rectangle
    // to an old object.
    selectMode = SelectModeNone;
    m_trackObject = nullptr;
    m_trackRect = wxRect(0, 0, 0, 0);

    // Handles are tested only for a single visible selection. Otherwise g_nDragHandle keeps its
    // old value, which does no harm because it is read only in handle mode.
    const std::vector<CZelvanObject*> selection = view->GetSelectedObjects();
    if (selection.size() == 1 && selection[0]->IsVisible())
    {
        g_nDragHandle = selection[0]->HitTest(p, view, true);
        if (g_nDragHandle != 0)
            selectMode = SelectModeHandle;
        // A table's column and row selector strips are not resize handles.
        if (selection[0]->IsKindOf(wxCLASSINFO(CWebTable)) && (g_nDragHandle == 12 || g_nDragHandle == 13))
            selectMode = SelectModeNone;
    }

    if (selectMode == SelectModeHandle)
    {
        // A polygon may delete the point pressed.
        if (selection[0]->IsKindOf(wxCLASSINFO(CDrawPolygon)))
            selection[0]->OnLButtonDown(view, event, point);
    }
    else
    {
        CZelvanObject* hit = doc ? doc->ObjectAt(view->m_pPageItem, p) : nullptr;
        // With Ctrl (Cmd on macOS) a press moves an object that is already selected but never
        // selects a new one; elsewhere the mode stays none and the press can start a rubber band.
        if (event.CmdDown())
        {
            if (hit && hit->IsVisible() && view->IsSelected(hit))
            {
                selectMode = SelectModeMove;
                hit->OnLButtonDown(view, event, point);
            }
        }
        else if (hit && hit->IsVisible())
        {
            selectMode = SelectModeMove;
            if (hit->IsKindOf(wxCLASSINFO(CWebTable)) && view->m_pCanvas && view->m_pCanvas->InEditMode())
                selectMode = SelectModeNone;
            // Shift toggles: an unselected object joins the selection, a selected one leaves it.
            // Without Shift, a press on a selected object keeps the whole selection, so that
            // several objects can be dragged together.
            if (!view->IsSelected(hit))
                view->Select(hit, event.ShiftDown());
            else if (event.ShiftDown())
                view->Deselect(hit);
            // An object just deselected by Shift does not get the press. The mode is still move,
            // so a drag carries whatever remains selected.
            if (view->IsSelected(hit))
                hit->OnLButtonDown(view, event, point);
        }
    }

    // The index comes from the last hover in OnMouseMove and overrides the mode chosen above.
    // Hovering over a selected object or its handle resets it to -1, so those presses keep their
    // own mode.
    if (m_guideIndex != -1)
    {
        selectMode = SelectModeGuide;
    }
    else if (selectMode == SelectModeNone)
    {
        if (!event.ShiftDown())
        {
            // Update repaints at once, so the old handles are gone before the rubber band starts
            // to draw.
            view->Select(nullptr, false);
            if (view->m_pCanvas)
                view->m_pCanvas->Update();
        }
        selectMode = SelectModeRubberBand;
        // The band starts empty at the press and is kept in page coordinates, unlike the band that
        // OnMouseMove computes.
        view->m_rcNetSelect = wxRect(p.x, p.y, 0, 0);
        if (view->m_pCanvas)
            view->m_pCanvas->Refresh();
    }

    // The first drag step measures its distance from this point. It is stored unsnapped, so the
    // first step also takes up the distance to the grid.
    g_lastPoint = p;
    CBaseTool::OnLButtonDown(view, event, point);
}

// Without capture and without a button down this is a hover, which only picks the cursor and looks
// for a guide. Otherwise the move is one step of the drag chosen by the press.
void CSelectTool::OnMouseMove(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    if (!view || !view->m_pPageItem)
        return;
    wxPoint p = point;
    view->ClientToDoc(p);
    std::vector<CZelvanObject*> selection = view->GetSelectedObjects();

    if (!SelectToolHasCapture(view) && !m_down)
    {
        // A guide found by an earlier move is forgotten: a press over an
        // object must not drag it.
        m_guideIndex = -1;
        // Handles are tested before the body, as they lie on its edge and would otherwise be
        // hidden by the move cursor.
        if (g_toolType == SelectToolID && selection.size() == 1)
        {
            CZelvanObject* object = selection[0];
            const int handle = object->HitTest(p, view, true);
            if (handle != 0)
            {
                SelectToolSetCursor(view, object->Locked ? wxCursor(wxCURSOR_NO_ENTRY) : object->GetHandleCursor(handle));
                return;
            }
            if (object->HitTest(p, view, false) == 1)
            {
                SelectToolSetCursor(view, wxCursor(object->Locked ? wxCURSOR_NO_ENTRY : wxCURSOR_SIZING));
                return;
            }
        }
        if (g_toolType == SelectToolID)
        {
            for (CZelvanObject* object : selection)
            {
                if (object->HitTest(p, view, false) == 1)
                {
                    SelectToolSetCursor(view, wxCursor(wxCURSOR_SIZING));
                    return;
                }
            }
            g_ptLast = point;
            SelectToolSetCursor(view, wxNullCursor);
        }
        if (view->m_pCanvas)
        {
            // Reached only when no return above was taken, so a selected object lying over a guide
            // hides it from the next press. A horizontal guide moves up and down, hence the
            // north-south cursor.
            m_guideIndex = view->m_pCanvas->GuidelineHitTest(p);
            if (m_guideIndex != -1)
            {
                if (const CGuideLine* guide = view->m_pCanvas->GetGuideLineInfo(m_guideIndex))
                    SelectToolSetCursor(view, wxCursor(guide->Horizontal ? wxCURSOR_SIZENS : wxCURSOR_SIZEWE));
            }
        }
        return;
    }

    if (selectMode == SelectModeRubberBand)
    {
        // The band drawn last must be invalidated before g_ptLast moves on, or a shrinking band
        // would leave its old border behind. The 4 pixels cover what is drawn around it.
        if (view->m_pCanvas)
            view->m_pCanvas->RefreshRect(SelectToolSpan(g_ptDown, g_ptLast).Inflate(4, 4));
        // SelectWithinRectEx takes the band in window coordinates, while m_rcNetSelect needs a
        // copy converted to page coordinates.
        const wxRect band = SelectToolSpan(g_ptDown, point);
        wxRect onPage = band;
        view->ClientToDoc(onPage);
        view->m_rcNetSelect = onPage;
        view->SelectWithinRectEx(band);
        if (view->m_pCanvas)
            view->m_pCanvas->RefreshRect(band);
        g_ptLast = point;
        SelectToolSetCursor(view, wxCursor(wxCURSOR_CROSS));
        return;
    }

    if (selectMode == SelectModeGuide)
    {
        CGuideLine* guide = view->m_pCanvas ? view->m_pCanvas->GetGuideLineInfo(m_guideIndex) : nullptr;
        if (guide && !guide->Locked)
        {
            CZelvanCanvas* canvas = view->m_pCanvas;
            const wxSize client = canvas->GetClientSize();
            // Captures the guide by reference and reads its position at each call, so one call
            // before the change and one after invalidate the old and the new place. A horizontal
            // guide at 120 covers page rows 119 and 120 over the full window width.
            auto strip = [&]() {
                wxPoint at(guide->Position - 1, guide->Position - 1);
                view->DocToClient(at);
                return guide->Horizontal ? wxRect(0, at.y, client.x, 2) : wxRect(at.x, 0, 2, client.y);
            };
            canvas->RefreshRect(strip());
            // Guides follow the mouse freely: p is not snapped to the grid in this mode.
            guide->Position = guide->Horizontal ? p.y : p.x;
            canvas->RefreshRect(strip());
            canvas->Update();
        }
        g_ptLast = point;
        return;
    }

    if (selectMode == SelectModeMove || selectMode == SelectModeHandle)
    {
        // Snapping only a changed point keeps a press without movement from shifting the object.
        // With a grid of 10, a press at (23,41) and a move to (36,41) give p (30,40), so dx is 7
        // and dy is -1.
        if (p != g_lastPoint)
            SelectToolGridSnap(p);
        int dx = p.x - g_lastPoint.x;
        int dy = p.y - g_lastPoint.y;
        bool advanceX = true;
        bool advanceY = true;

        // A form carries its members: a member selected with its form is
        // moved by the form alone, so that each object moves once.
        const std::vector<CZelvanObject*> moved = selectMode == SelectModeMove
                                                      ? CFormMembership::MovedAlone(view->m_pPageItem->Page, selection)
                                                      : selection;
        // Corrections go into the shared dx and dy, so the whole selection stops together and
        // keeps its spacing. With a grid of 10, an object at x 5 and dx -30 reaches -25, which
        // snaps to -20; dx becomes -10, and the resulting -5 later snaps to 0.
        if (selectMode == SelectModeMove)
        {
            // No moved object may end left of or above the page origin.
            for (CZelvanObject* object : moved)
            {
                // A selected hotspot moves inside its image map instead.
                const CWebImageMap* map = wxDynamicCast(object, CWebImageMap);
                if (map && map->m_selectedHotSpot != -1)
                    continue;
                const wxRect position = object->GetPosition();
                int qx = position.x + dx;
                int qy = position.y + dy;
                if (dx != 0 || dy != 0)
                    SelectToolGridSnap(qx, qy);
                if (qx < 0)
                    dx += -qx;
                if (qy < 0)
                    dy += -qy;
            }
        }

        for (CZelvanObject* object : moved)
        {
            if (selectMode == SelectModeMove)
            {
                // A copy is shifted and snapped, so a locked object takes part in the arithmetic
                // without its rectangle changing.
                wxRect r = object->Rect;
                const int x0 = r.x;
                const int y0 = r.y;
                r.x += dx;
                r.y += dy;
                bool guided = false;
                if (SelectToolSnapToGuides() && (dx != 0 || dy != 0))
                {
                    const int oy = SelectToolGuideOffset(view, r.y, r.y + r.height - 1, true);
                    const int ox = SelectToolGuideOffset(view, r.x, r.x + r.width - 1, false);
                    // Only a lone, ungrouped object snaps to guides. In a larger selection each
                    // object would get its own offset and the arrangement would be lost.
                    if (object->GroupID == -1 && selection.size() == 1 && (ox != 0 || oy != 0))
                    {
                        guided = true;
                        r.x += ox;
                        r.y += oy;
                        // When the guide pulls the object back to where it was, g_lastPoint stays
                        // put on that axis so that the distance adds up. With the grid off, three
                        // steps of 3 pixels away from a guide give dx 3, 6 and then 9, which
                        // exceeds the reach and frees the object; otherwise slow moves could never
                        // leave the guide.
                        if (r.x == x0)
                            advanceX = false;
                        if (r.y == y0)
                            advanceY = false;
                    }
                }
                // The grid applies only when no guide did, or it would pull the object off the
                // guide again.
                if (!guided && (dx != 0 || dy != 0))
                    SelectToolGridSnap(r.x, r.y);
                if (!object->Locked)
                    object->MoveTo(r, view);
                if (dx != 0 || dy != 0)
                    IntersectForm(view, object);
                HighlightForm(view, object);
                continue;
            }

            const int handle = g_nDragHandle;
            if (handle == 0)
                continue;
            // A handle is not dragged past the left or top edge of the page; the object keeps its
            // size until the mouse comes back.
            if (p.x < 0 || p.y < 0)
            {
                HighlightForm(view, object);
                continue;
            }
            if (object->Angle != 0)
            {
                // A turned object keeps its rectangle until the release; the
                // view shows the turned outline of the new one.
                const wxRect saved = object->Rect;
                // The handle is moved only to learn the new rectangle. The target is an absolute
                // page point, so restoring the old rectangle below loses nothing between steps,
                // and OnLButtonUp applies m_trackRect at the end.
                if (!object->Locked)
                    object->MoveHandleTo(handle, p, view);
                m_trackRect = object->Rect;
                wxPoint corners[4];
                TurnedCorners(m_trackRect, object->Angle, corners);
                ShowOutline(view, corners);
                if (view->m_pCanvas)
                    view->m_pCanvas->Refresh();
                object->Rect = saved;
                // The return skips the common end of the drag step, so the last points are stored
                // here. Handle mode starts with a single selected object, so no other object is
                // passed over.
                g_lastPoint = p;
                g_ptLast = point;
                m_trackObject = object;
                return;
            }

            wxPoint target = p;
            const bool corner = handle == 1 || handle == 3 || handle == 5 || handle == 7;
            if (event.ShiftDown() && corner && !object->IsKindOf(wxCLASSINFO(CWebText))
                && !object->IsKindOf(wxCLASSINFO(CDrawLine)))
            {
                // The corner moves along its outward diagonal.
                const wxRect& r = object->Rect;
                // The larger outward movement goes to both sides, so width and height change by
                // the same number of pixels, not in proportion. For handle 1 of a rectangle at
                // (100,50), dx -12 and dy -5 give m 12 and the target (88,38).
                int m = 0;
                switch (handle)
                {
                case 1:
                    m = std::max(-dx, -dy);
                    target = wxPoint(r.x - m, r.y - m);
                    break;
                case 3:
                    m = std::max(dx, -dy);
                    // The right and bottom edges are inclusive, hence the -1: a rectangle at x 100
                    // that is 50 wide has its right handle at 149.
                    target = wxPoint(r.x + r.width - 1 + m, r.y - m);
                    break;
                case 5:
                    m = std::max(dx, dy);
                    target = wxPoint(r.x + r.width - 1 + m, r.y + r.height - 1 + m);
                    break;
                default:
                    m = std::max(dy, -dx);
                    target = wxPoint(r.x - m, r.y + r.height - 1 + m);
                    break;
                }
            }
            // Guides come after the diagonal and may shift each coordinate on its own.
            SnapPoint(view, &target);
            // A table resized with Alt held changes only its last column and row.
            auto* table = wxDynamicCast(object, CWebTable);
            if (table)
                table->m_altResize = event.AltDown();
            // The Alt flag is set for this call only and cleared right after it, so later changes
            // of the table do not see it.
            if (!object->Locked)
                object->MoveHandleTo(handle, target, view);
            if (table)
                table->m_altResize = false;
            // A line is not tracked, so the release leaves it as MoveHandleTo placed it instead of
            // fitting it to m_trackRect.
            m_trackObject = object->IsKindOf(wxCLASSINFO(CDrawLine)) ? nullptr : object;
            object->SetResizing(true);
            m_trackRect = object->Rect;
            IntersectForm(view, object);
            HighlightForm(view, object);
        }

        if (advanceX)
            g_lastPoint.x = p.x;
        if (advanceY)
            g_lastPoint.y = p.y;
        g_ptLast = point;

        if (g_toolType == SelectToolID)
        {
            if (selectMode == SelectModeHandle && !selection.empty())
                SelectToolSetCursor(view, selection[0]->GetHandleCursor(g_nDragHandle));
            else if (selectMode == SelectModeMove)
                SelectToolSetCursor(view, wxCursor(wxCURSOR_SIZING));
            else
            {
                g_ptLast = point;
                SelectToolSetCursor(view, wxNullCursor);
            }
        }
    }
}

void CSelectTool::OnLButtonUp(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    if (!view)
        return;
    // Without a drag in progress there is nothing to commit, and only the base tool's own handling
    // runs.
    if ((!SelectToolHasCapture(view) && !m_down) || selectMode == SelectModeNone || !view->m_pPageItem)
    {
        CBaseTool::OnLButtonUp(view, event, point);
        return;
    }
    CZelvanDoc* doc = view->GetZelvanDoc();
    CZelvanCanvas* canvas = view->m_pCanvas;

    if (selectMode == SelectModeRubberBand)
    {
        // Uses the corner of the last drag step, so the final selection matches the band that was
        // last shown.
        const wxRect band = SelectToolSpan(g_ptDown, g_ptLast);
        view->m_rcNetSelect = wxRect();
        // The preview selection made during the drag is dropped and built anew from the final
        // band.
        view->Select(nullptr, false);
        view->SelectWithinRect(band, event.CmdDown());
        selectMode = SelectModeNone;
    }
    else if (selectMode == SelectModeGuide)
    {
        if (CGuideLine* guide = canvas ? canvas->GetGuideLineInfo(m_guideIndex) : nullptr)
        {
            wxPoint p = point;
            view->ClientToDoc(p);
            // A guide dropped at page position 0 or less, such as back over its ruler, is removed;
            // at 1 it stays. After the removal the guide pointer must not be used again.
            if (!guide->Locked && (guide->Horizontal ? p.y : p.x) < 1)
                canvas->RemoveGuideLine(m_guideIndex);
            // Guides are saved with the page.
            if (doc)
                doc->SetModified(view->m_pPageItem);
            view->m_pPageItem->Page.CheckPoint();
            if (doc)
                doc->UpdateAllViews(view, nullptr);
        }
        // The index may now belong to another guide or to none, so the next hover has to find it
        // again.
        m_guideIndex = -1;
    }
    else if (selectMode == SelectModeMove || selectMode == SelectModeHandle)
    {
        // An undo during the drag may have taken the tracked object away.
        const CZelvanObjectList& objects = view->m_pPageItem->Page.Objects;
        // Only the address is compared, so a tracked object that no longer exists is not touched.
        if (m_trackObject && std::find(objects.begin(), objects.end(), m_trackObject) == objects.end())
            m_trackObject = nullptr;
        if (m_trackObject)
        {
            m_trackObject->SetResizing(false);
            if (!m_trackObject->Locked)
            {
                // For a turned object this is the moment when its rectangle really changes, since
                // each drag step put the old one back.
                m_trackObject->MoveTo(m_trackRect, view);
                // Thaw has to match an earlier Freeze, hence the test.
                if (canvas && canvas->IsFrozen())
                    canvas->Thaw();
            }
            m_trackObject = nullptr;
        }
        ClearOutline(view);
        // A null sender makes this view update as well; the guide branch above passes the view and
        // so leaves it out.
        if (doc)
            doc->UpdateAllViews(nullptr, nullptr);
        if (selectMode == SelectModeMove && doc)
        {
            wxPoint p = point;
            view->ClientToDoc(p);
            // The object under the mouse gets the release only if it is still selected, as the
            // counterpart of the press passed on by OnLButtonDown.
            CZelvanObject* hit = doc->ObjectAt(view->m_pPageItem, p);
            if (hit && view->IsSelected(hit))
                hit->OnLButtonUp(view, event, point);
        }
    }

    CBaseTool::OnLButtonUp(view, event, point);
}

void CSelectTool::OnLButtonDblClk(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    if (!view || !view->m_pPageItem)
        return;
    if (event.ShiftDown())
    {
        wxPoint p = point;
        view->ClientToDoc(p);
        CZelvanDoc* doc = view->GetZelvanDoc();
        if (CZelvanObject* hit = doc ? doc->ObjectAt(view->m_pPageItem, p) : nullptr)
            view->Deselect(hit);
        return;
    }
    // A double click opens nothing for an empty or multiple selection. The test also guarantees
    // that GetFirst returns a node.
    if (view->m_selection.GetCount() != 1)
        return;
    CZelvanObject* object = static_cast<CZelvanObject*>(view->m_selection.GetFirst()->GetData());
    if (object->Locked)
        SelectToolWarnLocked();
    else
        object->OnOpen(view);
}

void CSelectTool::OnEditProperties(CZelvanView* view)
{
    if (!view || view->m_selection.GetCount() != 1)
        return;
    CZelvanObject* object = static_cast<CZelvanObject*>(view->m_selection.GetFirst()->GetData());
    if (object->Locked)
        SelectToolWarnLocked();
    else
        object->OnEditProperties();
}

void CSelectTool::OnEditHTML(CZelvanView* view)
{
    // Unlike OnEditProperties, no lock is tested before the object is called.
    if (!view || view->m_selection.GetCount() != 1)
        return;
    static_cast<CZelvanObject*>(view->m_selection.GetFirst()->GetData())->OnEditHTML();
}

bool CSelectTool::SnapPoint(CZelvanView* view, wxPoint* pt)
{
    if (!view || !pt || !SelectToolSnapToGuides())
        return false;
    const wxPoint before = *pt;
    // Each axis snaps on its own: vertical guides act on x and horizontal ones on y. With a
    // vertical guide at 100 and a horizontal one at 70, (103,60) becomes (100,60). A point already
    // on its guides gives false.
    const int gx = view->GetClosestGuideline(pt->x, false);
    if (std::abs(gx - pt->x) <= SelectToolGuideReach)
        pt->x = gx;
    const int gy = view->GetClosestGuideline(pt->y, true);
    if (std::abs(gy - pt->y) <= SelectToolGuideReach)
        pt->y = gy;
    return *pt != before;
}

void CSelectTool::TurnedCorners(const wxRect& rect, double angle, wxPoint corners[4])
{
    // Corners are inclusive pixels: a rectangle at x 10 that is 100 wide has corners at 10 and 109
    // and turns about x 60.
    corners[0] = wxPoint(rect.x, rect.y);
    corners[1] = wxPoint(rect.x + rect.width - 1, rect.y);
    corners[2] = wxPoint(rect.x + rect.width - 1, rect.y + rect.height - 1);
    corners[3] = wxPoint(rect.x, rect.y + rect.height - 1);
    RotatePoints(corners, 4, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2), angle);
}

void CSelectTool::ShowOutline(CZelvanView* view, const wxPoint corners[4])
{
    for (int i = 0; i < 4; ++i)
    {
        // The outline is stored in window coordinates, so it fits only the scroll position of this
        // call; each drag step sets it anew.
        wxPoint corner = corners[i];
        view->DocToClient(corner);
        view->m_ptRotation[i] = corner;
    }
}

void CSelectTool::ClearOutline(CZelvanView* view)
{
    // Four zero points stand for no outline.
    for (wxPoint& corner : view->m_ptRotation)
        corner = wxPoint(0, 0);
}
