/*
 * Does whole-pixel geometry: rebuilding and shrinking rectangles, rounding, angles, turning points
 * and hit tests. Both rectangle functions go through one two-corner helper, so their results are
 * at least 1 pixel wide and high. Doubles become ints through one saturating truncation. The
 * polygon test counts crossings of a horizontal ray, using the same segment test that callers can
 * use. Nothing is kept between calls.
 */
#include "foundation/Geometry.h"

#include "foundation/Transform.h"

#include <wx/arrimpl.cpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdint>

// These expand to the arrays' member definitions, which needs wx/arrimpl.cpp included above and
// may happen only once in the program.
WX_DEFINE_OBJARRAY(CArrayRect);
WX_DEFINE_OBJARRAY(wxArrayPoint);

namespace
{
const double kPi = 3.141592654;
const double kTwoPow52 = 4503599627370496.0;

// Truncation toward zero that stays defined for values outside the int range
// (they saturate) and for NaN (0).
int TruncateToInt(double value)
{
    // Comparisons with NaN are false, so without this test NaN would reach the cast below, which
    // is undefined for it.
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return INT_MAX;
    if (value <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(value);
}

int64_t Clamp(int64_t value)
{
    return std::min<int64_t>(std::max<int64_t>(value, INT_MIN), INT_MAX);
}

// The rectangle spanned by two inclusive corners (the rule of wxRect's
// two-point constructor), worked out in 64 bits so that extreme stored
// values cannot overflow.
wxRect TwoCornerRect(int64_t ax, int64_t ay, int64_t bx, int64_t by)
{
    // The added 1 counts both inclusive corners: 3 and 7 span 5 pixels.
    return wxRect(static_cast<int>(Clamp(std::min(ax, bx))), static_cast<int>(Clamp(std::min(ay, by))),
                  static_cast<int>(Clamp(std::llabs(ax - bx) + 1)),
                  static_cast<int>(Clamp(std::llabs(ay - by) + 1)));
}

// +1 when q lies to the left of a->b (cross product above 0), -1 otherwise.
int Side(const wxPoint& a, const wxPoint& b, const wxPoint& q)
{
    const int64_t cross = (int64_t(b.x) - a.x) * (int64_t(q.y) - a.y) -
                          (int64_t(b.y) - a.y) * (int64_t(q.x) - a.x);
    // A point exactly on the line counts as -1, so where a polygon passes through the test ray at
    // a corner, just one of the two edges counts as crossing it.
    return cross > 0 ? 1 : -1;
}
} // namespace

void NormalizeRect(wxRect& rect)
{
    // A width of -5 at x 10 gives corners 10 and 4, so the result starts at 4 and is 7 wide.
    rect = TwoCornerRect(rect.x, rect.y, int64_t(rect.x) + rect.width - 1,
                         int64_t(rect.y) + rect.height - 1);
}

void DeflateRect(wxRect& rect, const wxRect& margins)
{
    rect = TwoCornerRect(int64_t(rect.x) + margins.x, int64_t(rect.y) + margins.y,
                         int64_t(rect.x) + rect.width - margins.x - margins.width,
                         int64_t(rect.y) + rect.height - margins.y - margins.height);
}

int RoundDouble(double value)
{
    // Adding and taking away 2^52 leaves the value rounded to an integer in
    // the current rounding mode (to nearest, halves to even).
    if (value >= 0)
        return TruncateToInt((value + kTwoPow52) - kTwoPow52);
    // Negative values are mirrored, since the trick needs a sum of at least 2^52, where doubles
    // have no fraction: 2.5 gives 2 and -2.5 gives -2.
    return TruncateToInt(-((kTwoPow52 - value) - kTwoPow52));
}

int Round(double value)
{
    if (value > 0)
        return TruncateToInt(value + 0.5);
    if (value < 0)
        return TruncateToInt(value - 0.5);
    return 0;
}

double GetAngle(double degrees)
{
    return degrees * kPi / 180;
}

double DegToRad(int degrees)
{
    return degrees * kPi / 180;
}

int NormalizeAngle(int degrees)
{
    const int b = static_cast<int>(std::llabs(static_cast<long long>(degrees)) % 360);
    if (degrees >= 0)
        return b;
    // -90 becomes 270, while -720 must give 0 and not 360.
    return b == 0 ? 0 : 360 - b;
}

void Rotate(wxPoint& point, const wxPoint& centre, double degrees)
{
    CTransform transform;
    // The angle is cut to tenths, not rounded: 12.39 degrees turns by 123 tenths.
    transform.Rotate(TruncateToInt(degrees * 10), static_cast<float>(centre.x),
                     static_cast<float>(centre.y), wxSize(1, 1));
    point = transform.TransformPoint(point);
}

void RotatePoints(wxPoint* points, int count, const wxPoint& centre, double degrees)
{
    for (int i = 0; i < count; ++i)
        Rotate(points[i], centre, degrees);
}

wxPoint RotateVector(const wxPoint& vector, int degrees)
{
    const int angle = NormalizeAngle(degrees);
    // Returning early keeps the vector exact; the whole-degree direction below would turn (100, 1)
    // into (100, 2).
    if (angle == 0)
        return vector;

    const double x = vector.x;
    const double y = vector.y;
    const int direction = Round(std::atan2(y, x) * 180 / kPi);
    const double length = std::sqrt(x * x + y * y);
    const double turned = (direction - angle) * kPi / 180;
    return wxPoint(Round(std::cos(turned) * length), Round(std::sin(turned) * length));
}

wxSize GetNewSize(double degrees, long width, long height)
{
    const double r = degrees * -1.5707963267948966 / 90;
    const double c = std::cos(r);
    const double s = std::sin(r);

    // The fourth corner is taken one pixel in from the right.
    const double corners[4][2] = {{0, 0},
                                  {static_cast<double>(width), 0},
                                  {0, static_cast<double>(height)},
                                  {static_cast<double>(width) - 1, static_cast<double>(height)}};
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const auto& corner : corners)
    {
        const int x = TruncateToInt(std::floor(corner[0] * c - corner[1] * s));
        const int y = TruncateToInt(std::floor(corner[0] * s + corner[1] * c));
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    return wxSize(TruncateToInt(double(maxX) - minX + 2), TruncateToInt(double(maxY) - minY + 2));
}

bool IsPointOnLine(const wxPoint& point, const wxPoint& start, const wxPoint& end)
{
    const double dx = double(end.x) - start.x;
    const double dy = double(end.y) - start.y;
    const double px = double(point.x) - start.x;
    const double py = double(point.y) - start.y;

    // A segment whose ends coincide gives NaN here, and NaN is never on it.
    double t = (px * dx + py * dy) / (dx * dx + dy * dy);
    // t is how far along the segment the nearest point lies; outside 0 to 1 the nearest point is
    // an end.
    if (t < 0)
        t = 0;
    if (t > 1)
        t = 1;
    const double ex = px - t * dx;
    const double ey = py - t * dy;
    return ex * ex + ey * ey < 4.0;
}

bool Intersect(const wxPoint& p1, const wxPoint& p2, const wxPoint& p3, const wxPoint& p4)
{
    // Each product is negative when two points lie on opposite sides of the other segment's line.
    // One test alone would accept a segment that crosses only the line's extension.
    return Side(p1, p2, p3) * Side(p1, p2, p4) < 0 && Side(p3, p4, p1) * Side(p3, p4, p2) < 0;
}

bool PointInPolygon(const wxPoint* points, int count, const wxPoint& point, const wxRect& bounds)
{
    if (!bounds.Contains(point))
        return false;
    if (count < 2)
        return false;

    // The ray must end outside the polygon, so bounds has to enclose all the points.
    const wxPoint rayEnd(static_cast<int>(Clamp(int64_t(bounds.x) + bounds.width + 49)), point.y);
    int crossings = 0;
    for (int i = 0; i < count - 1; ++i)
    {
        if (Intersect(points[i], points[i + 1], point, rayEnd))
            ++crossings;
    }
    if (Intersect(points[count - 1], points[0], point, rayEnd))
        ++crossings;
    return crossings % 2 == 1;
}
