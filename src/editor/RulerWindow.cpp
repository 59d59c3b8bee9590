/*
 * Draws a ruler strip beside the canvas, marks the mouse position on it and lets the user drag new
 * guide lines out of it. The canvas sends its scroll offset, page size and mouse position through
 * UpdateRulersInfo, which either moves the marker or asks for a repaint. A press on the strip
 * starts a guide drag, moves shift a preview line held by the active view, and the release turns
 * it into a guide on the page. The drag rectangle is in canvas window coordinates until the
 * release converts it to document coordinates.
 */
#include "editor/RulerWindow.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "document/GuideLine.h"
#include "editor/EditorHost.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(CRulerWindow, wxWindow)
    EVT_PAINT(CRulerWindow::OnPaint)
    EVT_ERASE_BACKGROUND(CRulerWindow::OnEraseBackground)
    EVT_MOTION(CRulerWindow::OnMouseMove)
    EVT_LEFT_DOWN(CRulerWindow::OnLeftDown)
    EVT_LEFT_UP(CRulerWindow::OnLeftUp)
    EVT_SET_CURSOR(CRulerWindow::OnSetCursor)
    EVT_MOUSE_CAPTURE_LOST(CRulerWindow::OnMouseCaptureLost)
wxEND_EVENT_TABLE()

CRulerWindow::CRulerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style, const wxString& name)
    : wxWindow(parent, id, pos, size, style, name)
    , m_nOrientation(wxHORIZONTAL)
    , m_bDragging(false)
    , m_colBackground(255, 255, 255)
    , m_pPageItem(nullptr)
{
    // The paint handler covers the whole background itself, so the system need not erase it first,
    // which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxWHITE);
}

// Looked up at each use and not kept, as the active view can change; callers must handle null.
CZelvanView* CRulerWindow::ActiveView() const
{
    return GetEditorHost().GetEditorView();
}

wxCursor CRulerWindow::RulerCursor() const
{
    // The cursor shows the way the guide moves: a horizontal ruler yields horizontal guides, which
    // are dragged up and down.
    return wxCursor(IsHorizontal() ? wxCURSOR_SIZENS : wxCURSOR_SIZEWE);
}

// The scroll offset and page size are stored for every kind of message, because the marker, the
// ticks and the press test read them later.
void CRulerWindow::UpdateRulersInfo(CRulerInfo info)
{
    m_ptScroll = info.ptScroll;
    m_szPage = info.szPage;
    m_pPageItem = info.pPageItem;
    if (info.nType == 3)
    {
        DrawCursorPos(info.ptCursor);
        return;
    }
    // Repaints only when the strip on screen is out of date: never painted whole, scrolled or
    // resized since. A skipped repaint also leaves the marker in place.
    if ((info.nType == 2 && IsHorizontal()) || (info.nType == 1 && !IsHorizontal()))
        if (!m_bPaintedWhole || m_ptScroll != m_ptPaintedScroll || GetClientSize() != m_szPainted)
            Refresh(false);
}

void CRulerWindow::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    PaintRuler(dc);
    m_szPainted = GetClientSize();
    m_ptPaintedScroll = m_ptScroll;
    // A paint that covered only part of the strip leaves this false, so the next matching update
    // repaints it all, even at the same scroll offset and size.
    m_bPaintedWhole = GetUpdateRegion().Contains(wxRect(m_szPainted)) == wxInRegion;
}

void CRulerWindow::PaintRuler(wxDC& dc)
{
    // The repaint wipes the marker.
    m_ptMarker = wxPoint(0, 0);
    dc.SetFont(wxFont(7, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial"));
    dc.SetPen(wxPen(wxColour(100, 99, 88), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(m_colBackground, wxBRUSHSTYLE_SOLID));
    const wxRect client(GetClientSize());
    dc.DrawRectangle(client);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // One pixel is left free on each side so that the ticks do not overwrite the border.
    const wxRect inner = wxRect(client).Deflate(1);
    // The inset shortens the finer ticks: marks at 100 span the strip and carry numbers, those at
    // 50 start 10 pixels in and those at 5 start 12 in. Where steps coincide, the longest tick
    // covers the others.
    DrawTicker(&dc, inner, 100, 0, true);
    DrawTicker(&dc, inner, 50, 10, false);
    DrawTicker(&dc, inner, 5, 12, false);
}

void CRulerWindow::DrawTicker(wxDC* dc, wxRect rect, int step, int inset, bool labels)
{
    if (!dc || step <= 0)
        return;
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->SetBrush(*wxBLACK_BRUSH);
    const bool horizontal = IsHorizontal();
    // The last visible position, widened before adding so that a large scroll offset cannot
    // overflow an int. A strip 500 wide, deflated by 1 and scrolled to 250, ends at 250 + 1 + 498
    // - 1 = 748, so step 100 stops at k = 7.
    const long long end = horizontal ? static_cast<long long>(m_ptScroll.x) + rect.x + rect.width - 1
                                     : static_cast<long long>(m_ptScroll.y) + rect.y + rect.height - 1;
    const long long count = end / step;
    // Marks scrolled out at the start would lie wholly outside the strip
    // (their numbers stand left of, or above, them): begin at the first one
    // that can show, so a far scrolled ruler does not count from 0.
    const long long scrolled = horizontal ? m_ptScroll.x : m_ptScroll.y;
    // Scrolled to 250 with step 100 this starts at k = 2, the mark at -50. The minimum of 1 means
    // that 0 gets no tick or number.
    const long long first = std::max<long long>(1, scrolled / step);
    for (long long k = first; k <= count; ++k)
    {
        const int value = static_cast<int>(k * step);
        const int pos = value - (horizontal ? m_ptScroll.x : m_ptScroll.y);
        const wxString label = wxString::Format("%d", value);
        if (horizontal)
        {
            dc->DrawRectangle(pos, rect.y + inset, 1, rect.height - inset);
            if (labels)
                dc->DrawText(label, pos - 1 - dc->GetTextExtent(label).GetWidth(), rect.y);
        }
        else
        {
            dc->DrawRectangle(rect.x + inset, pos, rect.width - inset, 1);
            // Turned by 90 degrees the text runs upwards from the tick, so the number stands above
            // its mark.
            if (labels)
                dc->DrawRotatedText(label, rect.x, pos, 90);
        }
    }
}

// Draws a line one pixel wide across the strip. The caller must have set wxINVERT, under which a
// second call at the same position restores the pixels.
void CRulerWindow::InvertMarker(wxDC& dc, int position)
{
    const wxSize client = GetClientSize();
    if (IsHorizontal())
        dc.DrawRectangle(position, 0, 1, client.y);
    else
        dc.DrawRectangle(0, position, client.x, 1);
}

void CRulerWindow::DrawCursorPos(wxPoint point)
{
    const bool horizontal = IsHorizontal();
    const int position = horizontal ? point.x : point.y;
    // Past the page's end the marker stays where it was last drawn.
    if (position > (horizontal ? m_szPage.x : m_szPage.y))
        return;
    int& marker = horizontal ? m_ptMarker.x : m_ptMarker.y;
    // Nothing can be inverted on a hidden strip, so only the position is kept; the next paint
    // resets it.
    if (!IsShownOnScreen())
    {
        marker = position;
        return;
    }
    wxClientDC dc(this);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetLogicalFunction(wxINVERT);
    // Zero stands for no marker drawn. The old line must be inverted away before the new position
    // is stored, or it would stay on the strip.
    if (marker != 0)
        InvertMarker(dc, marker);
    marker = position;
    if (marker != 0)
        InvertMarker(dc, marker);
    dc.SetLogicalFunction(wxCOPY);
}

void CRulerWindow::OnEraseBackground(wxEraseEvent&)
{
}

void CRulerWindow::OnLeftDown(wxMouseEvent& event)
{
    event.Skip();
    CZelvanView* view = ActiveView();
    if (!view || !view->m_pCanvas)
        return;
    const wxPoint at = event.GetPosition();
    if (IsHorizontal() ? at.x >= m_szPage.x : at.y >= m_szPage.y)
        return;
    // With the capture, moves and the release still arrive here once the mouse has left the strip
    // for the canvas.
    CaptureMouse();
    m_bDragging = true;
    const wxRect canvas(view->m_pCanvas->GetClientSize());
    // Subtracting Thickness turns ruler coordinates into canvas ones: a mouse at exactly Thickness
    // lies on canvas row or column 0, and one still on the strip gives a negative value.
    if (IsHorizontal())
        m_rcDrag = wxRect(canvas.x, at.y - Thickness, canvas.width - 1, 1);
    else
        m_rcDrag = wxRect(at.x - Thickness, canvas.y, 1, canvas.height);
}

void CRulerWindow::OnMouseMove(wxMouseEvent& event)
{
    event.Skip();
    CZelvanView* view = ActiveView();
    if (HasCapture() && m_bDragging && view && view->m_pCanvas)
    {
        const wxPoint at = event.GetPosition();
        const int position = IsHorizontal() ? at.y - Thickness : at.x - Thickness;
        // A reference into the drag rectangle: assigning it below moves the rectangle, so the
        // first RefreshRect covers the old line and the second the new one.
        int& current = IsHorizontal() ? m_rcDrag.y : m_rcDrag.x;
        if (position != current)
        {
            view->m_rcGuidePreview = wxRect();
            view->m_pCanvas->RefreshRect(m_rcDrag);
            current = position;
            wxRect preview = m_rcDrag;
            // The preview is a converted copy, as the view keeps it in document coordinates while
            // RefreshRect needs window ones.
            view->ClientToDoc(preview);
            view->m_rcGuidePreview = preview;
            view->m_pCanvas->RefreshRect(m_rcDrag);
        }
    }
    SetCursor(RulerCursor());
}

void CRulerWindow::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    // Also stops a release that follows a lost capture from adding a guide.
    if (!m_bDragging)
        return;
    if (HasCapture())
        ReleaseMouse();
    m_bDragging = false;
    CZelvanView* view = ActiveView();
    if (!view)
        return;
    view->m_rcGuidePreview = wxRect();
    // Converted in place, which is fine as the next press sets the rectangle anew.
    view->ClientToDoc(m_rcDrag);
    const CGuideLine guide(IsHorizontal(), IsHorizontal() ? m_rcDrag.y : m_rcDrag.x, false);
    // A guide at 0 or below is not added, but the canvas is still repainted below to wipe the
    // preview.
    if (guide.Position > 0 && view->m_pPageItem)
    {
        view->m_pPageItem->Page.Guides.Add(guide);
        view->m_pPageItem->Page.CheckPoint();
        if (CZelvanDoc* doc = view->GetZelvanDoc())
            doc->SetModified(view->m_pPageItem);
    }
    if (view->m_pCanvas)
    {
        view->m_pCanvas->Refresh();
        view->m_pCanvas->Update();
    }
}

void CRulerWindow::OnSetCursor(wxSetCursorEvent& event)
{
    event.SetCursor(RulerCursor());
}

// The capture is already gone here, so ReleaseMouse must not be called. wxWidgets expects a window
// that captures the mouse to handle this event.
void CRulerWindow::OnMouseCaptureLost(wxMouseCaptureLostEvent&)
{
    // A drag cut short adds no guide.
    m_bDragging = false;
    if (CZelvanView* view = ActiveView())
    {
        view->m_rcGuidePreview = wxRect();
        if (view->m_pCanvas)
            view->m_pCanvas->Refresh();
    }
}
