// The polygon's points: bounds, moving and scaling with its rectangle,
// turning, and the handles of edit-points mode: moving, inserting and
// removing points.

#include "document/ZelvanObject.h"
#include "editor/BaseTool.h"
#include "objects/graphics/DrawPolygon.h"

#include "support/TestSupport.h"

#include <wx/event.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A polygon with these points, outside any document.
void DrawPolygonFill(CDrawPolygon& polygon, const std::vector<wxPoint>& points)
{
    // One motion event serves every point, and the second argument stays null, so points go in
    // with no window at hand.
    wxMouseEvent event(wxEVT_MOTION);
    for (const wxPoint& point : points)
        polygon.AddPoint(point, nullptr, event);
}

// Points holds more entries than the polygon has, as its room grows ahead of need; only the first
// PointCount are real. Comparing the whole container would bring in the spare entries, for example
// 5 of them after 25 points.
std::vector<wxPoint> DrawPolygonPoints(const CDrawPolygon& polygon)
{
    return std::vector<wxPoint>(polygon.Points.begin(), polygon.Points.begin() + polygon.PointCount);
}
} // namespace

TEST(DrawPolygon, BoundsAreThePointsWidenedByTheBorder)
{
    // The bounds count both end pixels and then the border on each side: x from 100 to 200 with a
    // border of 5 starts at 95 and is 200 - 100 + 1 + 10 = 111 wide. In the negative case the
    // largest x stays 0, so the width is 0 + 10 + 1 + 2 = 13.
    struct Case
    {
        const char* what;
        std::vector<wxPoint> points;
        int border;
        wxRect bounds;
    };
    const Case cases[] = {
        {"one point", {{10, 20}}, 1, {9, 19, 3, 3}},
        {"a repeated point is added once", {{10, 20}, {10, 20}, {30, 25}}, 0, {10, 20, 21, 6}},
        // The largest x and y start from 0, so they never drop below it.
        {"negative points", {{-10, -5}, {-2, -1}}, 1, {-11, -6, 13, 8}},
        {"a wide border", {{100, 100}, {200, 150}}, 5, {95, 95, 111, 61}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CDrawPolygon polygon(wxRect(0, 0, 0, 0));
        // The border goes in before the points, because the rectangle is compared right after the
        // last one with no recalculation asked for.
        polygon.BorderWidth = c.border;
        DrawPolygonFill(polygon, c.points);
        EXPECT_EQ(polygon.Rect, c.bounds);
    }
    CDrawPolygon empty(wxRect(5, 5, 0, 0));
    // Without points there is nothing to measure: the call answers false and the rectangle keeps
    // its place.
    EXPECT_FALSE(empty.RecalcBounds(nullptr));
    EXPECT_EQ(empty.Rect, wxRect(5, 5, 0, 0));

    // Points grow in steps of 10.
    CDrawPolygon many(wxRect(0, 0, 0, 0));
    // Each point differs from the one before, since a repeated point would be dropped and the
    // count would fall short of 25.
    for (int i = 0; i < 25; ++i)
        DrawPolygonFill(many, {{i, i}});
    EXPECT_EQ(many.PointCount, 25);
    EXPECT_EQ(many.Points.size(), 30u);
}

TEST(DrawPolygon, PointsFollowTheRectangle)
{
    // Each case gives the rectangle asked for and what must come of it. A wider rectangle scales
    // the distance from the left edge: 100 + 50 x 1.5 = 175, or 50 + 75 = 125 when the left edge
    // moves to 50. At width 25 the distance is 12.5, which becomes 13. Width 24 is refused as a
    // whole, so point and rectangle both stay.
    struct Case
    {
        const char* what;
        // In edit-points mode the points shift by the change of the corner, here (10, -5), and are
        // not scaled, while the rectangle takes the size it is given, even 10 by 10.
        bool editing;
        wxRect to;
        wxPoint point;        // the point (150, 120) of a polygon at (100, 100, 100, 50)
        wxRect rect;
    };
    const Case cases[] = {
        {"moved", false, {130, 90, 100, 50}, {180, 110}, {130, 90, 100, 50}},
        {"right edge dragged: scaled from the left", false, {100, 100, 150, 50}, {175, 120}, {100, 100, 150, 50}},
        {"left edge dragged: scaled to the new left", false, {50, 100, 150, 50}, {125, 120}, {50, 100, 150, 50}},
        {"too narrow", false, {100, 100, 24, 50}, {150, 120}, {100, 100, 100, 50}},
        {"25 is wide enough", false, {100, 100, 25, 50}, {113, 120}, {100, 100, 25, 50}},
        {"edit-points mode only moves", true, {110, 95, 10, 10}, {160, 115}, {110, 95, 10, 10}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CDrawPolygon polygon(wxRect(0, 0, 0, 0));
        polygon.BorderWidth = 0;
        // With no border the far point (199, 149) gives exactly 100 by 50, as both end pixels
        // count, which keeps the scale factors plain.
        DrawPolygonFill(polygon, {{100, 100}, {150, 120}, {199, 149}});
        ASSERT_EQ(polygon.Rect, wxRect(100, 100, 100, 50));
        polygon.InPlaceEditing = c.editing;
        polygon.MoveTo(c.to, nullptr);
        EXPECT_EQ(polygon.Points[1], c.point);
        EXPECT_EQ(polygon.Rect, c.rect);
    }
    // Halfway between pixels rounds away from zero: 1 x 1.5.
    CDrawPolygon polygon(wxRect(0, 0, 0, 0));
    polygon.BorderWidth = 0;
    DrawPolygonFill(polygon, {{0, 0}, {1, 0}, {99, 99}});
    polygon.MoveTo(wxRect(0, 0, 150, 100), nullptr);
    EXPECT_EQ(polygon.Points[1], wxPoint(2, 0));
}

TEST(DrawPolygon, EditPointsModeMakesThePointsTheHandles)
{
    CDrawPolygon polygon(wxRect(0, 0, 0, 0));
    DrawPolygonFill(polygon, {{100, 100}, {200, 100}, {150, 180}});
    // Outside edit-points mode the count is the usual 8 whatever the number of points; inside it
    // there is one handle for each point.
    EXPECT_EQ(polygon.GetHandleCount(), 8);
    polygon.InPlaceEditing = true;
    ASSERT_EQ(polygon.GetHandleCount(), 3);
    // Handles count from 1 and the points from 0, so handle 2 is Points[1].
    EXPECT_EQ(polygon.GetHandle(2), wxPoint(200, 100));
    // With handles asked for, a hit gives the handle's number, and one pixel off still counts. The
    // inside of the shape gives 0 then, and 1 only when handles are left out.
    EXPECT_EQ(polygon.HitTest(wxPoint(199, 101), nullptr, true), 2);
    EXPECT_EQ(polygon.HitTest(wxPoint(150, 140), nullptr, true), 0);
    EXPECT_EQ(polygon.HitTest(wxPoint(150, 140), nullptr, false), 1);
    // Handles outside the points are not moved.
    for (int handle : {0, 4, -1})
    {
        polygon.MoveHandleTo(handle, wxPoint(5, 5), nullptr);
        EXPECT_EQ(DrawPolygonPoints(polygon), (std::vector<wxPoint>{{100, 100}, {200, 100}, {150, 180}}));
    }
    polygon.MoveHandleTo(3, wxPoint(150, 220), nullptr);
    EXPECT_EQ(polygon.Points[2], wxPoint(150, 220));
    // Moving a point renews the bounds at once: y runs from 100 to 220, so the height is 121 plus
    // a border pixel on each side, 123.
    EXPECT_EQ(polygon.Rect, wxRect(99, 99, 103, 123));
    // A hidden polygon gives no hit, even where handle 2 answered before.
    polygon.Visible = false;
    EXPECT_EQ(polygon.HitTest(wxPoint(199, 101), nullptr, true), 0);
}

TEST(DrawPolygon, TurningMovesThePointsAndKeepsTheAngleZero)
{
    CDrawPolygon polygon(wxRect(0, 0, 0, 0));
    polygon.BorderWidth = 0;
    DrawPolygonFill(polygon, {{100, 100}, {200, 100}, {200, 120}});
    EXPECT_TRUE(polygon.Rotatable);
    // Centre (150, 110); a quarter turn clockwise.
    polygon.SetAngle(90);
    EXPECT_EQ(polygon.Angle, 0);
    // Each offset (x, y) from the centre becomes (-y, x): the first point, at (-50, -10), goes to
    // (10, -50), which is (160, 60). The turn is stored in the points themselves, which is why the
    // angle reads 0 afterwards.
    EXPECT_EQ(DrawPolygonPoints(polygon), (std::vector<wxPoint>{{160, 60}, {160, 160}, {140, 160}}));
    EXPECT_EQ(polygon.Rect, wxRect(140, 60, 21, 101));
}

TEST(DrawPolygon, NamesAndIconsByKind)
{
    struct Case
    {
        int kind;
        const char* name;
        int icon;
    };
    // The icon numbers do not follow the order of the kinds, and an unknown kind such as 7 gets
    // the name and icon of kind 0.
    const Case cases[] = {{0, "Polygon", 39}, {1, "Scribble", 42}, {2, "Curve", 40}, {3, "ClosedCurve", 41}, {7, "Polygon", 39}};
    for (const Case& c : cases)
    {
        CDrawPolygon polygon;
        polygon.Kind = c.kind;
        EXPECT_EQ(polygon.GetName(), c.name);
        EXPECT_EQ(polygon.GetImageIndex(), c.icon);
    }
}

TEST(DrawPolygon, EditPointsInsertAndRemovePoints)
{
    // A square in edit-points mode; clicks on it by kind.
    const std::vector<wxPoint> square = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    struct Case
    {
        const char* what;
        int kind;
        wxPoint at;
        // The square has four points, so 5, one past the last point, is the insert handle. The
        // clicks lie one pixel off the segment and still hit it.
        int hit;                        // HitTest with handles
        std::vector<wxPoint> inserted;  // the points after dragging the insert handle there
        // Once the point is in, the drag goes on with the new point's own handle: a point put
        // between the first and the second becomes handle 2, and one on the closing segment goes
        // to the end as handle 5.
        int dragged;                    // the drag handle then
    };
    const Case cases[] = {
        {"polygon, first segment", CDrawPolygon::KindPolygon, {150, 101}, 5,
         {{100, 100}, {150, 101}, {200, 100}, {200, 200}, {100, 200}}, 2},
        {"scribble, third segment", CDrawPolygon::KindScribble, {150, 199}, 5,
         {{100, 100}, {200, 100}, {200, 200}, {150, 199}, {100, 200}}, 4},
        {"polygon, closing segment", CDrawPolygon::KindPolygon, {101, 150}, 5,
         {{100, 100}, {200, 100}, {200, 200}, {100, 200}, {101, 150}}, 5},
        {"curve: no insert handle", CDrawPolygon::KindCurve, {150, 101}, 0, square, 0},
        {"closed curve: no insert handle", CDrawPolygon::KindClosedCurve, {150, 101}, 0, square, 0},
        {"inside, on no segment", CDrawPolygon::KindPolygon, {150, 150}, 0, square, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CDrawPolygon polygon(wxRect(0, 0, 0, 0));
        polygon.Kind = c.kind;
        DrawPolygonFill(polygon, square);
        polygon.InPlaceEditing = true;
        EXPECT_EQ(polygon.HitTest(c.at, nullptr, true), c.hit);
        // This global outlives each case, so it is cleared first; a 0 afterwards then shows that
        // no point was inserted.
        g_nDragHandle = 0;
        polygon.MoveHandleTo(5, c.at, nullptr);
        EXPECT_EQ(DrawPolygonPoints(polygon), c.inserted);
        EXPECT_EQ(g_nDragHandle, c.dragged);
    }

    // Command-click removes the point under it, down to three points.
    CDrawPolygon polygon(wxRect(0, 0, 0, 0));
    DrawPolygonFill(polygon, {{100, 100}, {200, 100}, {200, 200}, {150, 250}, {100, 200}});
    polygon.InPlaceEditing = true;
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    // wxWidgets reports the Command key as Control on macOS, so this one flag stands for the
    // modifier on each platform.
    click.SetControlDown(true);
    // On a segment or on nothing, nothing goes.
    for (const wxPoint& at : {wxPoint(150, 101), wxPoint(150, 150), wxPoint(400, 400)})
    {
        polygon.OnLButtonDown(nullptr, click, at);
        EXPECT_EQ(polygon.PointCount, 5);
    }
    // Without the modifier nothing goes either.
    wxMouseEvent plain(wxEVT_LEFT_DOWN);
    polygon.OnLButtonDown(nullptr, plain, wxPoint(150, 250));
    EXPECT_EQ(polygon.PointCount, 5);
    polygon.OnLButtonDown(nullptr, click, wxPoint(150, 250));
    EXPECT_EQ(DrawPolygonPoints(polygon), (std::vector<wxPoint>{{100, 100}, {200, 100}, {200, 200}, {100, 200}}));
    EXPECT_EQ(polygon.Rect, wxRect(99, 99, 103, 103));
    EXPECT_EQ(polygon.Points.size(), 10u); // the room stays
    polygon.OnLButtonDown(nullptr, click, wxPoint(100, 100));
    EXPECT_EQ(polygon.PointCount, 3);
    // Three points are the least that remain, so this click on a point changes nothing.
    polygon.OnLButtonDown(nullptr, click, wxPoint(200, 100));
    EXPECT_EQ(DrawPolygonPoints(polygon), (std::vector<wxPoint>{{200, 100}, {200, 200}, {100, 200}}));
}

TEST(DrawPolygon, SmallShapesMoveButAreNotResizedBelow25)
{
    CDrawPolygon polygon(wxRect(0, 0, 0, 0));
    DrawPolygonFill(polygon, {{10, 10}, {18, 10}, {18, 18}});
    ASSERT_EQ(polygon.Rect, wxRect(9, 9, 11, 11));
    // The size is unchanged, so this is a plain move by (50, 30), allowed although both sides are
    // under 25.
    polygon.MoveTo(wxRect(59, 39, 11, 11), nullptr);
    EXPECT_EQ(polygon.Rect, wxRect(59, 39, 11, 11));
    EXPECT_EQ(DrawPolygonPoints(polygon), (std::vector<wxPoint>{{60, 40}, {68, 40}, {68, 48}}));
    // A flat shape can be widened, not made lower.
    polygon.MoveTo(wxRect(59, 39, 22, 11), nullptr);
    EXPECT_EQ(polygon.Rect, wxRect(59, 39, 11, 11));
    polygon.MoveTo(wxRect(59, 39, 33, 11), nullptr);
    // Only a side that changes has to reach 25: the width goes to 33 while the height may stay at
    // 11. Changing the height to 8 is refused below.
    EXPECT_EQ(polygon.Rect, wxRect(59, 39, 33, 11));
    polygon.MoveTo(wxRect(59, 39, 33, 8), nullptr);
    EXPECT_EQ(polygon.Rect, wxRect(59, 39, 33, 11));
}

TEST(DrawPolygon, TwoQuarterTurnsMakeAHalfTurn)
{
    CDrawPolygon polygon(wxRect(0, 0, 0, 0));
    polygon.BorderWidth = 0;
    DrawPolygonFill(polygon, {{100, 100}, {200, 100}, {200, 120}});
    polygon.SetAngle(90);
    // The second call turns again because the first left the angle at 0 and the points already
    // turned. The centre is still (150, 110), so (160, 60) goes on to (200, 120).
    polygon.SetAngle(90);
    EXPECT_EQ(polygon.Angle, 0);
    EXPECT_EQ(DrawPolygonPoints(polygon), (std::vector<wxPoint>{{200, 120}, {100, 120}, {100, 100}}));
    EXPECT_EQ(polygon.Rect, wxRect(100, 100, 101, 21));
    EXPECT_TRUE(polygon.AssetsModified);
}
