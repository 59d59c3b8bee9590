/*
 * Fills and strokes outlines into a byte mask, one byte a pixel, 255 where covered. Shapes are cut
 * into horizontal spans, and a pixel belongs to a span when its centre does. The even-odd fill
 * sweeps down the rows with a list of active edges; the stroke marks a rectangle for each segment
 * and, for wider pens, a disc at each point. Pixels are only ever set, so overlapping pieces do no
 * harm, but the caller has to hand in a cleared mask of width times height bytes.
 */
#include "objects/graphics/PolygonRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// The first row whose centre lies at or below y, within 0 to height.
int RasterRowAtOrBelow(double y, int height)
{
    const double row = std::ceil(y - 0.5);
    return static_cast<int>(std::clamp(row, 0.0, static_cast<double>(height)));
}

// Marks the pixels of the row whose centres lie in [from, to).
void RasterSpan(std::vector<unsigned char>& mask, int width, int row, double from, double to)
{
    const double first = std::clamp(std::ceil(from - 0.5), 0.0, static_cast<double>(width));
    const double end = std::clamp(std::ceil(to - 0.5), 0.0, static_cast<double>(width));
    if (end <= first)
        return;
    unsigned char* line = mask.data() + static_cast<size_t>(row) * width;
    std::memset(line + static_cast<size_t>(first), 255, static_cast<size_t>(end - first));
}

// Marks a convex polygon (a pen's piece of a segment).
void RasterConvex(std::vector<unsigned char>& mask, int width, int height, const wxPoint2DDouble* corners,
                  int count)
{
    double top = corners[0].m_y, bottom = corners[0].m_y;
    for (int i = 1; i < count; ++i)
    {
        top = std::min(top, corners[i].m_y);
        bottom = std::max(bottom, corners[i].m_y);
    }
    const int firstRow = RasterRowAtOrBelow(top, height);
    const int endRow = RasterRowAtOrBelow(bottom, height);
    for (int row = firstRow; row < endRow; ++row)
    {
        const double y = row + 0.5;
        double left = HUGE_VAL, right = -HUGE_VAL;
        for (int i = 0; i < count; ++i)
        {
            const wxPoint2DDouble& a = corners[i];
            const wxPoint2DDouble& b = corners[(i + 1) % count];
            // Skips edges that don't cross this row's centre, horizontal ones included, so the
            // division below can't be by zero. Counting a corner exactly on the centre as above it
            // keeps the crossings in pairs.
            if ((a.m_y <= y) == (b.m_y <= y))
                continue;
            const double x = a.m_x + (y - a.m_y) * (b.m_x - a.m_x) / (b.m_y - a.m_y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (left < right)
            RasterSpan(mask, width, row, left, right);
    }
}

void RasterDisc(std::vector<unsigned char>& mask, int width, int height, const wxPoint2DDouble& centre,
                double radius)
{
    const int firstRow = RasterRowAtOrBelow(centre.m_y - radius, height);
    const int endRow = RasterRowAtOrBelow(centre.m_y + radius, height);
    for (int row = firstRow; row < endRow; ++row)
    {
        const double dy = row + 0.5 - centre.m_y;
        // At the rim, rounding can push the difference just below zero, which the square root
        // wouldn't take.
        const double dx = std::sqrt(std::max(0.0, radius * radius - dy * dy));
        RasterSpan(mask, width, row, centre.m_x - dx, centre.m_x + dx);
    }
}
} // namespace

void RasterFillEvenOdd(std::vector<unsigned char>& mask, int width, int height,
                       const std::vector<wxPoint2DDouble>& outline)
{
    struct Edge
    {
        int FirstRow;
        int EndRow;
        double X;     // at the first row's centre
        double Slope; // x per row
    };
    std::vector<Edge> edges;
    const size_t count = outline.size();
    edges.reserve(count);
    for (size_t i = 0; i < count; ++i)
    {
        const wxPoint2DDouble& a = outline[i];
        // The last point is joined to the first, so the outline needn't repeat it.
        const wxPoint2DDouble& b = outline[(i + 1) % count];
        if (a.m_y == b.m_y)
            continue;
        const wxPoint2DDouble& upper = a.m_y < b.m_y ? a : b;
        const wxPoint2DDouble& lower = a.m_y < b.m_y ? b : a;
        const int firstRow = RasterRowAtOrBelow(upper.m_y, height);
        const int endRow = RasterRowAtOrBelow(lower.m_y, height);
        if (firstRow >= endRow)
            continue;
        const double slope = (lower.m_x - upper.m_x) / (lower.m_y - upper.m_y);
        // X is taken at the first row inside the picture, even for an edge that starts above it.
        // From (10, -4) to (20, 6) the slope is 1 and the first row 0, so X is 10 + 4.5 = 14.5.
        edges.push_back({firstRow, endRow, upper.m_x + (firstRow + 0.5 - upper.m_y) * slope, slope});
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.FirstRow < b.FirstRow; });

    // One sweep down the rows with the edges that cross each.
    std::vector<Edge*> active;
    std::vector<double> crossings;
    size_t next = 0;
    for (int row = 0; row < height && (next < edges.size() || !active.empty()); ++row)
    {
        while (next < edges.size() && edges[next].FirstRow == row)
            active.push_back(&edges[next++]);
        active.erase(std::remove_if(active.begin(), active.end(), [row](const Edge* e) { return e->EndRow <= row; }),
                     active.end());
        crossings.clear();
        for (const Edge* edge : active)
            crossings.push_back(edge->X + (row - edge->FirstRow) * edge->Slope);
        std::sort(crossings.begin(), crossings.end());
        // Fills between the first and second crossing, the third and fourth, and so on, which is
        // the even-odd rule.
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
            RasterSpan(mask, width, row, crossings[i], crossings[i + 1]);
    }
}

void RasterStrokeLine(std::vector<unsigned char>& mask, int width, int height,
                      const std::vector<wxPoint2DDouble>& line, bool closed, double penWidth)
{
    if (line.empty())
        return;
    // A pen thinner than one pixel is drawn one pixel wide, as a narrower one could slip between
    // the pixel centres.
    const double half = std::max(penWidth, 1.0) / 2;
    const bool joins = penWidth > 2;
    const size_t count = line.size();
    // An open line has one segment fewer, leaving out the one back to the start.
    const size_t segments = closed ? count : count - 1;
    for (size_t i = 0; i < segments; ++i)
    {
        const wxPoint2DDouble& a = line[i];
        const wxPoint2DDouble& b = line[(i + 1) % count];
        const double dx = b.m_x - a.m_x;
        const double dy = b.m_y - a.m_y;
        const double length = std::hypot(dx, dy);
        // Repeated points have no direction, and the division below would be by zero.
        if (length == 0)
            continue;
        // The offset is at right angles to the segment. From (0, 0) to (10, 0) with a pen of 4 it
        // is (0, 2), so the rectangle reaches from y -2 to y 2.
        const double nx = -dy / length * half;
        const double ny = dx / length * half;
        const wxPoint2DDouble corners[4] = {{a.m_x + nx, a.m_y + ny},
                                            {b.m_x + nx, b.m_y + ny},
                                            {b.m_x - nx, b.m_y - ny},
                                            {a.m_x - nx, a.m_y - ny}};
        RasterConvex(mask, width, height, corners, 4);
    }
    // The rectangles leave a wedge open on the outer side of each bend; the discs close it, and
    // give an open line round ends.
    if (joins)
        for (const wxPoint2DDouble& point : line)
            RasterDisc(mask, width, height, point, half);
}
