/*
 * Pins the exact results of the rectangle, rounding, angle, rotation and hit-test helpers, and the
 * copying behaviour of the point and rectangle arrays. The table tests walk a local list of inputs
 * and expected outputs, label the current row with SCOPED_TRACE, and copy the input first where
 * the helper changes its argument in place. Many expected values depend on rounding, inclusive
 * edges or operand order, so a mathematically equivalent rewrite of a helper can still fail here.
 * The tests share no state.
 */
#include "foundation/Geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Tables compare these strings instead of the objects, so a mismatch prints all the numbers at
// once; the same text labels the row.
std::string Describe(const wxRect& r)
{
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " +
           std::to_string(r.height) + ")";
}

std::string Describe(const wxPoint& p)
{
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}
} // namespace

// The right edge is inclusive, x + width - 1. A width of 0 or less puts it left of x, and the two
// are swapped: x 10 with width -5 has its edge at 4, so the result spans 4 to 10, which is 7
// pixels. Height follows the same rule.
TEST(Geometry, NormalizeRect)
{
    struct Case
    {
        wxRect in;
        wxRect out;
    };
    const std::vector<Case> cases = {
        {{10, 10, 5, 5}, {10, 10, 5, 5}},
        {{10, 10, 1, 1}, {10, 10, 1, 1}},
        {{10, 10, 0, 5}, {9, 10, 2, 5}},
        {{10, 10, -5, 5}, {4, 10, 7, 5}},
        {{10, 10, 5, 0}, {10, 9, 5, 2}},
        {{10, 10, 5, -5}, {10, 4, 5, 7}},
        {{10, 10, -1, -1}, {8, 8, 3, 3}},
        {{-20, -30, 0, 0}, {-21, -31, 2, 2}},
        // Extreme stored values saturate instead of overflowing.
        {{INT_MIN, 0, INT_MIN, 1}, {INT_MIN, 0, INT_MAX, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Describe(c.in));
        wxRect r = c.in;
        NormalizeRect(r);
        EXPECT_EQ(Describe(r), Describe(c.out));
    }
}

// The margins' x, y, width and height act as left, top, right and bottom. A negative size is then
// normalized: in the last row x becomes 18 and the width 10 - 16 - 8 + 1 = -13, so the right edge
// is 4 and the swap gives x 4, width 15.
TEST(Geometry, DeflateRect)
{
    struct Case
    {
        wxRect in;
        wxRect margins;
        wxRect out;
    };
    const std::vector<Case> cases = {
        // Margins (0, 0, 1, 1) leave a rectangle as it is.
        {{10, 10, 100, 50}, {0, 0, 1, 1}, {10, 10, 100, 50}},
        // The left and top margins count twice: width - 2*l - r + 1.
        {{10, 10, 100, 50}, {2, 3, 4, 5}, {12, 13, 93, 40}},
        {{0, 0, 10, 10}, {0, 0, 0, 0}, {0, 0, 11, 11}},
        // Margins larger than the rectangle turn the corners round.
        {{10, 10, 10, 10}, {8, 0, 8, 0}, {4, 10, 15, 11}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Describe(c.in) + " less " + Describe(c.margins));
        wxRect r = c.in;
        DeflateRect(r, c.margins);
        EXPECT_EQ(Describe(r), Describe(c.out));
    }
}

// In this table the two functions differ only on exact halves: 2.5 gives 3 and 2, while 1.5 gives
// 2 from both. Values beyond the int range clamp and NaN becomes 0, because a bare cast of either
// to int is undefined.
TEST(Geometry, RoundAndRoundDouble)
{
    struct Case
    {
        double value;
        int round;       // halves away from zero
        int roundDouble; // halves to even
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases = {
        {0.0, 0, 0},      {-0.0, 0, 0},     {0.5, 1, 0},        {1.5, 2, 2},        {2.5, 3, 2},
        {3.5, 4, 4},      {-0.5, -1, 0},    {-1.5, -2, -2},     {-2.5, -3, -2},     {0.49, 0, 0},
        {-0.49, 0, 0},    {2.4, 2, 2},      {2.6, 3, 3},        {-2.6, -3, -3},     {1e6 + 0.5, 1000001, 1000000},
        {1e10, INT_MAX, INT_MAX},           {-1e10, INT_MIN, INT_MIN},              {nan, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Round(c.value), c.round);
        EXPECT_EQ(RoundDouble(c.value), c.roundDouble);
    }
}

// The helpers round pi to nine decimals, about 4e-10 above the true value. Switching them to M_PI
// would fail here, since EXPECT_DOUBLE_EQ allows only 4 units in the last place.
TEST(Geometry, AnglesUseTheShortenedPi)
{
    EXPECT_DOUBLE_EQ(GetAngle(180), 3.141592654);
    EXPECT_NE(GetAngle(180), M_PI);
    EXPECT_DOUBLE_EQ(GetAngle(90), 90 * 3.141592654 / 180);
    EXPECT_DOUBLE_EQ(GetAngle(-45.5), -45.5 * 3.141592654 / 180);
    EXPECT_DOUBLE_EQ(DegToRad(180), 3.141592654);
    EXPECT_DOUBLE_EQ(DegToRad(-30), -30 * 3.141592654 / 180);
    EXPECT_EQ(DegToRad(0), 0.0);
}

// Results lie in 0 to 359. The % operator keeps the dividend's sign, so -370 leaves -10 and needs
// 360 added, while -360 leaves 0 and must not become 360. INT_MIN leaves -128, hence 232; negating
// it first would overflow.
TEST(Geometry, NormalizeAngle)
{
    struct Case
    {
        int in;
        int out;
    };
    const std::vector<Case> cases = {
        {0, 0},      {1, 1},      {359, 359}, {360, 0},      {370, 10},     {720, 0},
        {-1, 359},   {-30, 330},  {-360, 0},  {-370, 350},   {-720, 0},     {INT_MAX, 127},
        {INT_MIN, 232},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(NormalizeAngle(c.in), c.out);
    }
}

// Positive angles turn x toward y, which is clockwise where y grows downward. Results round to the
// nearest pixel: (37, -12) is (32, -20) from its centre (5, 8), turns by 30 degrees to about
// (37.7, -1.3), and lands on (42.7, 6.7), so (43, 7).
TEST(Geometry, RotatePointAboutCentre)
{
    struct Case
    {
        wxPoint point;
        wxPoint centre;
        double degrees;
        wxPoint out;
    };
    const std::vector<Case> cases = {
        {{110, 100}, {100, 100}, 90, {100, 110}},
        {{110, 100}, {100, 100}, 180, {90, 100}},
        {{110, 100}, {100, 100}, -90, {100, 90}},
        {{110, 100}, {100, 100}, 270, {100, 90}},
        {{110, 100}, {100, 100}, 360, {110, 100}},
        {{110, 100}, {100, 100}, 0, {110, 100}},
        // Less than a tenth of a degree is no turn at all.
        {{110, 100}, {100, 100}, 0.05, {110, 100}},
        {{110, 100}, {100, 100}, -0.09, {110, 100}},
        {{100, 0}, {0, 0}, 45, {71, 71}},
        // 45.67 degrees turns as 45.6 (the y would be 72 at 45.67).
        {{100, 0}, {0, 0}, 45.67, {70, 71}},
        {{37, -12}, {5, 8}, 30, {43, 7}},
        {{100, 100}, {100, 100}, 123, {100, 100}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Describe(c.point) + " by " + std::to_string(c.degrees));
        wxPoint p = c.point;
        Rotate(p, c.centre, c.degrees);
        EXPECT_EQ(Describe(p), Describe(c.out));
    }
}

// Rotate is the reference: each point of the batch must land where Rotate puts it alone. The
// literal check of the first point keeps the test from passing if both did nothing.
TEST(Geometry, RotatePoints)
{
    const std::vector<wxPoint> original = {{110, 100}, {100, 90}, {37, -12}};
    std::vector<wxPoint> points = original;
    RotatePoints(points.data(), static_cast<int>(points.size()), wxPoint(100, 100), 90);
    for (size_t i = 0; i < points.size(); ++i)
    {
        wxPoint expected = original[i];
        Rotate(expected, wxPoint(100, 100), 90);
        EXPECT_EQ(points[i], expected) << "point " << i;
    }
    EXPECT_EQ(points[0], wxPoint(100, 110));

    // Only the first count points move; a count of 0 or less moves nothing.
    points = original;
    RotatePoints(points.data(), 1, wxPoint(100, 100), 90);
    EXPECT_EQ(points[1], original[1]);
    points = original;
    RotatePoints(points.data(), 0, wxPoint(100, 100), 90);
    RotatePoints(points.data(), -3, wxPoint(100, 100), 90);
    // A count of 0 must keep the array from being read, so a null pointer is acceptable.
    RotatePoints(nullptr, 0, wxPoint(100, 100), 90);
    EXPECT_EQ(points, original);
}

// The sense is opposite to Rotate: 90 degrees takes (100, 0) to (0, -100). The vector is turned by
// length and direction: (30, 40) has length 50 at 53 degrees, less 45 leaves 8, and 50 times its
// cosine and sine gives 49.5 and 6.96.
TEST(Geometry, RotateVector)
{
    struct Case
    {
        wxPoint vector;
        int degrees;
        wxPoint out;
    };
    const std::vector<Case> cases = {
        {{100, 0}, 0, {100, 0}},
        {{100, 0}, 360, {100, 0}},
        {{100, 0}, -720, {100, 0}},
        {{37, -5}, 360, {37, -5}},
        {{100, 0}, 90, {0, -100}},
        {{100, 0}, 450, {0, -100}},
        // A negative angle turns the vector forward.
        {{100, 0}, -90, {0, 100}},
        {{0, 100}, -90, {-100, 0}},
        {{30, 40}, 45, {50, 7}},
        // The direction is rounded to whole degrees first: 10.42 becomes 10,
        // so the result lies at 9 degrees, not 9.42.
        {{984, 181}, 1, {988, 157}},
        {{0, 0}, 90, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Describe(c.vector) + " by " + std::to_string(c.degrees));
        EXPECT_EQ(Describe(RotateVector(c.vector, c.degrees)), Describe(c.out));
    }
}

// These are not the exact enclosing boxes: that box is the same for 30 and -30 degrees, yet the
// rows differ by a pixel. Nor may the angle be reduced first, since 360 gives 103 by 52 and 0
// gives 102 by 52.
TEST(Geometry, GetNewSize)
{
    struct Case
    {
        double degrees;
        long width;
        long height;
        wxSize out;
    };
    const std::vector<Case> cases = {
        {0, 100, 50, {102, 52}},
        {90, 100, 50, {52, 102}},
        // Coordinates are floored, so tiny negative remainders of the sine and
        // cosine add a pixel at half and three-quarter turns.
        {180, 100, 50, {102, 53}},
        {270, 100, 50, {53, 103}},
        {360, 100, 50, {103, 52}},
        {45, 100, 50, {107, 108}},
        {30, 100, 50, {112, 95}},
        {-30, 100, 50, {113, 94}},
        {0, 0, 0, {3, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.degrees) + " degrees, " + std::to_string(c.width) + " x " +
                     std::to_string(c.height));
        const wxSize size = GetNewSize(c.degrees, c.width, c.height);
        EXPECT_EQ(size.x, c.out.x);
        EXPECT_EQ(size.y, c.out.y);
    }
}

// Distance is measured to the segment, not to its endless line. (6, 1) is 1.41 from the end (5, 0)
// and counts; (7, 0) is on the extended line but 2 from that end and does not.
TEST(Geometry, IsPointOnLine)
{
    struct Case
    {
        wxPoint point;
        wxPoint start;
        wxPoint end;
        bool on;
    };
    const std::vector<Case> cases = {
        {{0, 1}, {-5, 0}, {5, 0}, true},
        // Exactly 2 pixels away is not on the line.
        {{0, 2}, {-5, 0}, {5, 0}, false},
        {{0, -2}, {-5, 0}, {5, 0}, false},
        {{0, 0}, {-5, 0}, {5, 0}, true},
        // Past an end the distance is measured to that end.
        {{6, 1}, {-5, 0}, {5, 0}, true},
        {{-6, -1}, {-5, 0}, {5, 0}, true},
        {{7, 0}, {-5, 0}, {5, 0}, false},
        {{5, 6}, {0, 0}, {10, 10}, true},
        {{5, 8}, {0, 0}, {10, 10}, false},
        {{5, 6}, {10, 10}, {0, 0}, true},
        // A segment whose ends coincide contains nothing.
        {{3, 3}, {3, 3}, {3, 3}, false},
        {{4, 3}, {3, 3}, {3, 3}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Describe(c.point) + " on " + Describe(c.start) + "-" + Describe(c.end));
        EXPECT_EQ(IsPointOnLine(c.point, c.start, c.end), c.on);
    }
}

// Segments that only touch can change their answer when their ends are swapped, so callers must
// not reorder them. The far rows span 80000 units each way; 80000 squared is 6.4e9, beyond a
// 32-bit int, and a wrapped product could flip the sign that decides the side.
TEST(Geometry, Intersect)
{
    struct Case
    {
        wxPoint p1, p2, p3, p4;
        bool crosses;
    };
    const std::vector<Case> cases = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true},
        {{0, 0}, {10, 0}, {5, -5}, {5, 5}, true},
        // Segments on one line never cross.
        {{0, 0}, {10, 0}, {5, 0}, {15, 0}, false},
        {{0, 0}, {10, 0}, {0, 0}, {10, 0}, false},
        {{0, 0}, {10, 0}, {0, 5}, {10, 5}, false},
        {{0, 0}, {10, 0}, {5, 1}, {5, 10}, false},
        // A touching end counts by orientation.
        {{0, 0}, {10, 0}, {10, 0}, {10, 10}, true},
        {{0, 0}, {10, 0}, {10, 10}, {10, 0}, false},
        // Far coordinates whose products do not fit in 32 bits.
        {{-40000, -40000}, {40000, 40000}, {-40000, 40000}, {40000, -40000}, true},
        {{-40000, -40000}, {40000, 40000}, {-40000, 40000}, {-30000, 30000}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Describe(c.p1) + "-" + Describe(c.p2) + " x " + Describe(c.p3) + "-" + Describe(c.p4));
        EXPECT_EQ(Intersect(c.p1, c.p2, c.p3, c.p4), c.crosses);
    }
}

// The point has to pass both the bounds and the outline. The bounds come from the caller: (5, 5)
// is in the square, yet bounds starting at 6 reject it. (5, 3) lies in the cup's notch, which a
// convex test would accept.
TEST(Geometry, PointInPolygon)
{
    const std::vector<wxPoint> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<wxPoint> diamond = {{10, 0}, {20, 10}, {10, 20}, {0, 10}};
    // A U shape open at the top, with a notch from x 4 to 6 down to y 6.
    const std::vector<wxPoint> cup = {{0, 0}, {4, 0}, {4, 6}, {6, 6}, {6, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case
    {
        const std::vector<wxPoint>* polygon;
        int count;
        wxPoint point;
        wxRect bounds;
        bool inside;
    };
    const std::vector<Case> cases = {
        {&square, 4, {5, 5}, {0, 0, 11, 11}, true},
        {&square, 4, {15, 5}, {0, 0, 20, 20}, false},
        // The bounds' right and bottom edges are outside them.
        {&square, 4, {10, 5}, {0, 0, 10, 10}, false},
        {&square, 4, {5, 10}, {0, 0, 10, 10}, false},
        {&square, 4, {5, 5}, {6, 6, 10, 10}, false},
        {&diamond, 4, {10, 10}, {0, 0, 21, 21}, true},
        {&diamond, 4, {5, 10}, {0, 0, 21, 21}, true},
        {&diamond, 4, {2, 2}, {0, 0, 21, 21}, false},
        {&diamond, 4, {18, 18}, {0, 0, 21, 21}, false},
        {&cup, 8, {2, 5}, {0, 0, 11, 11}, true},
        {&cup, 8, {5, 3}, {0, 0, 11, 11}, false},
        {&cup, 8, {5, 8}, {0, 0, 11, 11}, true},
        // Fewer than two points contain nothing.
        {&square, 1, {0, 0}, {0, 0, 11, 11}, false},
        {&square, 0, {5, 5}, {0, 0, 11, 11}, false},
        {&square, -1, {5, 5}, {0, 0, 11, 11}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Describe(c.point) + " in " + Describe(c.bounds) + " count " + std::to_string(c.count));
        EXPECT_EQ(PointInPolygon(c.polygon->data(), c.count, c.point, c.bounds), c.inside);
    }
}

// Add takes a repeat count, so the calls add 1, 3 and 0 elements. ASSERT_EQ stops the test on a
// wrong count, before the indexing that relies on it.
TEST(Geometry, PointArray)
{
    wxArrayPoint points;
    points.Add(wxPoint(1, 2));
    points.Add(wxPoint(3, 4), 3);
    points.Add(wxPoint(9, 9), 0);
    ASSERT_EQ(points.GetCount(), 4u);
    EXPECT_EQ(points[0], wxPoint(1, 2));
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(points[i], wxPoint(3, 4));

    // Each element is its own copy.
    points[1].x = 30;
    EXPECT_EQ(points[2], wxPoint(3, 4));

    wxArrayPoint copy(points);
    copy[0] = wxPoint(-1, -1);
    EXPECT_EQ(points[0], wxPoint(1, 2));
    ASSERT_EQ(copy.GetCount(), 4u);

    // The insertion makes 5 elements, and removing 2 from index 0 drops (7, 7) and (1, 2). The
    // element changed to x 30 is now first.
    points.Insert(wxPoint(7, 7), 0);
    EXPECT_EQ(points[0], wxPoint(7, 7));
    points.RemoveAt(0, 2);
    EXPECT_EQ(points.GetCount(), 3u);
    EXPECT_EQ(points[0], wxPoint(30, 4));

    points.Empty();
    EXPECT_TRUE(points.IsEmpty());
    EXPECT_EQ(copy.GetCount(), 4u);
}

TEST(Geometry, RectArray)
{
    CArrayRect rects;
    rects.Add(wxRect(1, 2, 3, 4), 2);
    rects.Add(wxRect(5, 6, 7, 8));
    ASSERT_EQ(rects.GetCount(), 3u);
    EXPECT_EQ(rects[0], wxRect(1, 2, 3, 4));
    EXPECT_EQ(rects[1], wxRect(1, 2, 3, 4));
    EXPECT_EQ(rects.Last(), wxRect(5, 6, 7, 8));

    CArrayRect assigned;
    // Starting with one element shows that assignment replaces the contents: the count ends at 3,
    // not 4.
    assigned.Add(wxRect(0, 0, 1, 1));
    assigned = rects;
    assigned[0].width = 100;
    EXPECT_EQ(rects[0].width, 3);
    EXPECT_EQ(assigned.GetCount(), 3u);

    rects.RemoveAt(1);
    EXPECT_EQ(rects.GetCount(), 2u);
    EXPECT_EQ(rects[1], wxRect(5, 6, 7, 8));
    rects.Clear();
    EXPECT_EQ(rects.GetCount(), 0u);
}
