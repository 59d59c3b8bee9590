// Keys typed on the canvas: nudging and resizing by arrow keys, walking the
// objects with Tab, deleting, and leaving the special modes with Escape.

#include "editor/ZelvanCanvas.h"

#include <wx/event.h>

#include "document/DocumentHost.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/BaseTool.h"
#include "editor/EditorHost.h"
#include "editor/EditorSettings.h"
#include "editor/ZelvanView.h"
#include "html/HtmlRichTextCtrl.h"
#include "objects/forms/FormMembership.h"
#include "objects/images/WebImageMap.h"
#include "objects/text/WebTable.h"

#include <algorithm>

void CZelvanCanvas::OnKeyDown(wxKeyEvent& event)
{
    // Command is Ctrl here and the Command key on a Mac.
    const bool resize = event.CmdDown();
    switch (event.GetKeyCode())
    {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        MoveSelectedObjects(-1, 0, !resize);
        return;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        MoveSelectedObjects(0, -1, !resize);
        return;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        MoveSelectedObjects(1, 0, !resize);
        return;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        MoveSelectedObjects(0, 1, !resize);
        return;
    case WXK_TAB:
        SelectNextObject(!event.ShiftDown());
        return;
    case WXK_BACK:
        if (InEditMode())
        {
            SelectNextObject(!event.ShiftDown());
            return;
        }
        [[fallthrough]];
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
    {
        wxCommandEvent command;
        OnDelete(command);
        return;
    }
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        if (m_bCropMode)
            CancelCropMode(true);
        break;
    case WXK_ESCAPE:
        CancelCropMode(false);
        CancelTabOrderMode();
        CancelEditPointsMode();
        GetDocumentHost().CancelInspectorEdit();
        if (HasCapture())
            ReleaseMouse();
        CancelDrawMode();
        CBaseTool::g_toolType = SelectToolID;
        GetEditorHost().ShowCurrentTool();
        break;
    default:
        break;
    }
    event.Skip();
}

namespace
{
// Remainder with the sign of the dividend, as the grid arithmetic needs.
int CanvasKeysRemainder(int value, int step)
{
    return step > 0 ? value % step : 0;
}
} // namespace

void CZelvanCanvas::MoveSelectedObjects(int dx, int dy, bool move)
{
    if (!m_pView)
        return;
    CBaseTool* tool = CBaseTool::FindTool(CBaseTool::g_toolType);
    const bool snap = CEditorSettings::SnapToGrid && CEditorSettings::SnapToGrid();
    const int gridX = CEditorSettings::HorzSpace ? std::max(4, CEditorSettings::HorzSpace()) : 4;
    const int gridY = CEditorSettings::VertSpace ? std::max(4, CEditorSettings::VertSpace()) : 4;
    // A member selected with its form is moved by the form alone; a resize
    // takes each selected object.
    const std::vector<CZelvanObject*> selection =
        move && m_pView && m_pView->m_pPageItem ? CFormMembership::MovedAlone(m_pView->m_pPageItem->Page, GetSelection())
                                                : GetSelection();

    // No object may end up left of or above the page: the step shrinks for
    // all of them together.
    int stepX = dx;
    int stepY = dy;
    for (const CZelvanObject* object : selection)
    {
        int nx = object->Rect.x + stepX;
        int ny = object->Rect.y + stepY;
        if (snap)
        {
            const int rx = CanvasKeysRemainder(nx, gridX);
            const int ry = CanvasKeysRemainder(ny, gridY);
            if (rx != 0 || ry != 0)
            {
                nx -= rx;
                ny -= ry;
            }
        }
        // An image map with a selected hotspot moves the hotspot inside
        // the picture, which keeps it there on its own.
        const CWebImageMap* map = wxDynamicCast(object, CWebImageMap);
        if (map && map->m_selectedHotSpot != -1)
            continue;
        if (ny < 0)
            stepY += -ny;
        if (nx < 0)
            stepX += -nx;
    }

    for (CZelvanObject* object : selection)
    {
        // Grouped objects keep their size.
        if (!move && object->GroupID != -1)
            continue;
        wxRect rect = object->Rect;
        if (move)
        {
            rect.x += stepX;
            rect.y += stepY;
        }
        else
        {
            rect.width += stepX;
            rect.height += stepY;
        }
        if (snap)
        {
            // Right and down go to the next grid line, left and up to the
            // one at or before the new position.
            const int x = rect.x - CanvasKeysRemainder(rect.x, gridX) + (dx > 0 ? gridX : 0);
            const int y = rect.y - CanvasKeysRemainder(rect.y, gridY) + (dy > 0 ? gridY : 0);
            if (x != rect.x || y != rect.y)
            {
                rect.x = x;
                rect.y = y;
            }
        }
        if (!object->Locked)
            object->MoveTo(rect, m_pView);
        if (tool)
            tool->IntersectForm(m_pView, object);
    }

    // Every key press is one step, whether or not anything moved.
    CheckObjectOverlaps();
    PageChanged(true);
}

void CZelvanCanvas::SelectNextObject(bool forward)
{
    const bool editing = InEditMode();
    if (editing)
        KillEditFocus();
    CZelvanPage* page = GetPage();
    if (!page || !m_pView)
        return;
    const auto& objects = page->Objects;
    const std::vector<CZelvanObject*> selection = GetSelection();
    // Inside a table the key moves from cell to cell, the editor with it.
    if (!selection.empty())
        if (auto* table = wxDynamicCast(selection.front(), CWebTable))
            if (table->SelectNextCell(editing, !forward))
                return;
    if (selection.empty())
    {
        if (!objects.empty())
            m_pView->Select(objects.front(), false);
        return;
    }
    const auto at = std::find(objects.begin(), objects.end(), selection.front());
    if (at == objects.end())
        return;
    const size_t index = static_cast<size_t>(at - objects.begin());
    const size_t last = objects.size() - 1;
    size_t next;
    if (forward) // towards the back, from the back-most to the front-most
        next = index == 0 ? last : index - 1;
    else
        next = index == last ? 0 : index + 1;
    m_pView->Select(objects[next], false);
}
