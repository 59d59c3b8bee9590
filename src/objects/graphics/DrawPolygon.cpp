#include "objects/graphics/DrawPolygon.h"

#include "document/PageView.h"
#include "document/ZelvanDoc.h"
#include "foundation/Geometry.h"

#include <wx/event.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CDrawPolygon, CZelvanObject);

CDrawPolygon::CDrawPolygon()
    : PointCount(0)
    , Kind(KindPolygon)
{
    BorderWidth = 1;
    Rotatable = true;
}

CDrawPolygon::CDrawPolygon(const wxRect& rect)
    : CZelvanObject(rect)
    , PointCount(0)
    , Kind(KindPolygon)
{
    BorderWidth = 1;
    Rotatable = true;
}

wxString CDrawPolygon::GetName()
{
    switch (Kind)
    {
    case KindScribble: return "Scribble";
    case KindCurve: return "Curve";
    case KindClosedCurve: return "ClosedCurve";
    default: return "Polygon";
    }
}

int CDrawPolygon::GetImageIndex()
{
    switch (Kind)
    {
    case KindScribble: return 42;
    case KindCurve: return 40;
    case KindClosedCurve: return 41;
    default: return 39;
    }
}

void CDrawPolygon::Redraw(CZelvanView* view)
{
    if (CPageView* shown = CPageView::Of(view))
        shown->InvalObj(nullptr);
    else
        Invalidate();
}

void CDrawPolygon::AddPoint(const wxPoint& point, CZelvanView* view, wxMouseEvent&)
{
    if (PointCount > 0 && Points[PointCount - 1] == point)
        return;
    if (PointCount >= static_cast<int>(Points.size()))
        Points.resize(Points.size() + 10);
    Points[PointCount++] = point;
    RecalcBounds(view);
    if (Document)
        Document->SetModified(PageItem);
}

bool CDrawPolygon::RecalcBounds(CZelvanView* view)
{
    if (PointCount <= 0)
        return false;
    int left = Points[0].x, top = Points[0].y;
    int right = 0, bottom = 0;
    for (int i = 0; i < PointCount; ++i)
    {
        left = std::min(left, Points[i].x);
        top = std::min(top, Points[i].y);
        right = std::max(right, Points[i].x);
        bottom = std::max(bottom, Points[i].y);
    }
    Rect = wxRect(left, top, right - left + 1, bottom - top + 1).Inflate(BorderWidth, BorderWidth);
    Redraw(view);
    return true;
}

void CDrawPolygon::SetAngle(int angle)
{
    if (PointCount > 0)
    {
        RotatePoints(Points.data(), PointCount, wxPoint(Rect.x + Rect.width / 2, Rect.y + Rect.height / 2), angle);
        RecalcBounds(View);
    }
    SetModifiedAssets(true);
}

int CDrawPolygon::GetHandleCount()
{
    return InPlaceEditing ? PointCount : CZelvanObject::GetHandleCount();
}

wxPoint CDrawPolygon::GetHandle(int handle)
{
    if (!InPlaceEditing)
        return CZelvanObject::GetHandle(handle);
    if (handle < 1 || handle > PointCount)
        return wxPoint(0, 0);
    return Points[handle - 1];
}

wxCursor CDrawPolygon::GetHandleCursor(int handle)
{
    return InPlaceEditing ? wxCursor(wxCURSOR_CROSS) : CZelvanObject::GetHandleCursor(handle);
}

int CDrawPolygon::HitTest(const wxPoint& point, CZelvanView* view, bool handles)
{
    if (!IsVisible())
        return 0;
    auto inside = [&point](const wxRect& r) {
        return r.x <= point.x && point.x < r.x + r.width - 1 && r.y <= point.y && point.y < r.y + r.height - 1;
    };
    if (!handles)
    {
        wxRect n = Rect;
        if (n.width < 0)
            n = wxRect(n.x + n.width, n.y, -n.width, n.height);
        if (n.height < 0)
            n = wxRect(n.x, n.y + n.height, n.width, -n.height);
        return inside(n) ? 1 : 0;
    }
    const int count = GetHandleCount();
    for (int i = 1; i <= count; ++i)
    {
        if (inside(GetHandleRect(i, view)))
            return i;
    }
    return 0;
}

void CDrawPolygon::MoveTo(wxRect const& rect, CZelvanView* view)
{
    if (rect == Rect)
        return;
    const wxRect old = Rect;
    if (!InPlaceEditing && (rect.width < 25 || rect.height < 25))
        return;
    Redraw(view);
    // Points follow the rectangle: translated, or scaled from the edge that
    // stayed.
    auto follow = [](int value, int from, int size, int to, int newSize) {
        if (newSize == size || size == 0)
            return value + to - from;
        const int base = to + newSize == from + size ? to : from;
        return static_cast<int>(std::lround((value - from) * (static_cast<double>(newSize) / size))) + base;
    };
    for (int i = 0; i < PointCount; ++i)
    {
        if (InPlaceEditing)
        {
            Points[i].x += rect.x - old.x;
            Points[i].y += rect.y - old.y;
            continue;
        }
        Points[i].x = follow(Points[i].x, old.x, old.width, rect.x, rect.width);
        Points[i].y = follow(Points[i].y, old.y, old.height, rect.y, rect.height);
    }
    Rect = rect;
    Redraw(view);
    if (CPageView* shown = CPageView::Of(view))
        shown->CheckObjectOverlaps();
    if (Document)
    {
        Document->SetModified(PageItem);
        Document->ObjectsMoved = true;
    }
    SetModifiedAssets(true);
}

void CDrawPolygon::MoveHandleTo(int handle, wxPoint point, CZelvanView* view)
{
    if (!InPlaceEditing)
    {
        CZelvanObject::MoveHandleTo(handle, point, view);
        return;
    }
    if (handle < 1 || handle > PointCount || Points[handle - 1] == point)
        return;
    Points[handle - 1] = point;
    RecalcBounds(view);
    if (Document)
    {
        Document->SetModified(PageItem);
        Document->ObjectsMoved = true;
    }
}

void CDrawPolygon::OnLButtonDown(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    if (!event.CmdDown() || !InPlaceEditing || PointCount <= 3)
        return;
    wxPoint p = point;
    if (CPageView* shown = CPageView::Of(view))
        shown->ClientToDoc(p);
    const int handle = HitTest(p, view, true);
    // Only a point handle removes a point.
    if (handle < 1 || handle > PointCount)
        return;
    Points.erase(Points.begin() + (handle - 1));
    --PointCount;
    RecalcBounds(view);
    if (Document)
        Document->SetModified(PageItem);
}
