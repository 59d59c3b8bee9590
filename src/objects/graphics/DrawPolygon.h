#pragma once

#include "document/ZelvanObject.h"

#include <vector>

// The polygon object: points in page coordinates, drawn point by point with
// the polygon tools. Its rectangle is the points' bounding box widened by the
// border width. While InPlaceEditing is set (edit-points mode) its handles
// are its points and moving it only translates them.
class CDrawPolygon : public CZelvanObject
{
public:
    enum
    {
        KindPolygon = 0,
        KindScribble = 1,
        KindCurve = 2,
        KindClosedCurve = 3
    };

    CDrawPolygon();
    explicit CDrawPolygon(const wxRect& rect);

    wxString GetName() override;
    int GetImageIndex() override;
    // Turns every point by the angle about the rectangle's centre; the
    // stored angle stays 0.
    void SetAngle(int angle) override;
    int GetHandleCount() override;
    bool DrawsAllHandles() override { return true; }
    wxPoint GetHandle(int handle) override;
    wxCursor GetHandleCursor(int handle) override;
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    int HitTest(const wxPoint& point, CZelvanView* view, bool handles) override;
    // In edit-points mode a point handle moves that point.
    void MoveHandleTo(int handle, wxPoint point, CZelvanView* view) override;
    // Command-click in edit-points mode on a point of a polygon of more than
    // three points removes that point.
    void OnLButtonDown(CZelvanView* view, wxMouseEvent& event, const wxPoint& point) override;

    // Appends a point unless it equals the last one; the bounds follow and
    // the document is marked modified.
    void AddPoint(const wxPoint& point, CZelvanView* view, wxMouseEvent& event);
    // The rectangle from the points; false without points.
    virtual bool RecalcBounds(CZelvanView* view);

    int PointCount;                    // points in use
    std::vector<wxPoint> Points;       // PointCount of them in use; grows by 10
    int Kind;                          // KindPolygon to KindClosedCurve

private:
    void Redraw(CZelvanView* view);

    wxDECLARE_DYNAMIC_CLASS(CDrawPolygon);
};
