// The outlines of the 93 shape types, their tables and computed vertices,
// and the shape's handles, item rectangles and shadow margin.

#include "support/PixelProbe.h"
#include "support/TestSupport.h"

#include "objects/graphics/WebShape.h"

#include <wx/graphics.h>
#include <wx/image.h>

#include <algorithm>
#include <climits>

namespace
{
// Checks outline geometry from two sides: by painting a shape flat red on white and probing
// pixels, and by comparing vertex tables, handles and rectangles as plain numbers. For the painted
// checks a test sets the shape's fields, calls SetType, and passes the shape to OutlinePaintSolid,
// which returns the picture to probe. Fields such as StarPoints or CornerRadius are set before
// SetType, and SetType is called again after they change, even when the type stays the same. The
// numeric checks read vertices in the tables' own coordinates, before any stretching to a drawn
// rectangle.
const wxColour OutlineRed(255, 0, 0);
const wxColour OutlineWhite(255, 255, 255);

// Overwrites the shape's fill, border width and background colour, so a caller's own values for
// these do not survive. With no border, red marks the outline's interior alone.
wxImage OutlinePaintSolid(CWebShape& shape, int width, int height, wxRect rect)
{
    shape.FillKind = CWebShape::FillSolid;
    shape.ShapeBorderWidth = 0;
    shape.BackgroundColor = OutlineRed;
    wxImage image(width, height);
    // A new wxImage starts black, which would count as painted in the tests, so it is made white
    // first.
    image.SetRGB(wxRect(0, 0, width, height), 255, 255, 255);
    wxGraphicsContext* context = wxGraphicsContext::Create(image);
    // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded here
    // and the null is guarded separately below.
    EXPECT_NE(context, nullptr);
    if (context)
    {
        shape.DrawShape(context, rect);
        // The context writes its drawing back into the image when it is destroyed, so it must go
        // before the image is returned.
        delete context;
    }
    return image;
}
} // namespace

// Every type fills inside the rectangle it is drawn into and nowhere else,
// and a fair part of it.
TEST(WebShapeOutlines, EveryTypeFillsInsideItsRectangle)
{
    REQUIRE_DISPLAY();
    // Leaves a margin of 20 pixels on all four sides of the 240 by 240 image, where spilled paint
    // can be seen.
    const wxRect area(20, 20, 200, 200);
    for (int type = 0; type < CWebShape::TypeCount; ++type)
    {
        SCOPED_TRACE(CWebShape::GetShapeName(type));
        // A fresh shape for each type keeps one type's state from reaching the next.
        CWebShape shape;
        shape.SetType(type);
        ASSERT_TRUE(shape.OutlinePath);
        const wxImage image = OutlinePaintSolid(shape, 240, 240, area);
        long inside = 0, outside = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 240; ++x)
            {
                // Anything not exactly white counts as painted, so even a faint antialiased edge
                // pixel outside the rectangle fails the test.
                if (PixelAt(image, x, y) == OutlineWhite)
                    continue;
                if (area.Contains(x, y))
                    ++inside;
                else
                    ++outside;
            }
        EXPECT_EQ(outside, 0);
        // Even the talk bubble with three small circles covers a tenth.
        EXPECT_GT(inside, 200 * 200 / 10);
    }
}

// Follows vertices from fixed tables to computed stars. The table values are compared unscaled,
// while the diamond shows how they are stretched to the drawn rectangle.
TEST(WebShapeOutlines, TablesAndComputedVertices)
{
    REQUIRE_DISPLAY();
    // The diamond stretched over (10, 20, 50, 30).
    CWebShape diamond;
    diamond.SetType(7);
    // The table's box is 200 wide, so vertex (100, 0) lands at x = 10 + 100 * 50 / 200 = 35, y =
    // 20, and (200, 100) lands at (60, 35). The probes sit just inside these corners and just
    // outside the slanted edges.
    const wxImage image = OutlinePaintSolid(diamond, 80, 60, wxRect(10, 20, 50, 30));
    ExpectPixels(image, {
        {35, 22, OutlineRed}, {55, 35, OutlineRed}, {35, 47, OutlineRed}, {15, 35, OutlineRed}, // near each corner
        {12, 22, OutlineWhite}, {57, 22, OutlineWhite}, {12, 48, OutlineWhite}, {57, 48, OutlineWhite},
        {35, 18, OutlineWhite}, {61, 35, OutlineWhite},
    });
    EXPECT_EQ(diamond.TableBoxWidth, 200);

    struct Vertices
    {
        int type;
        size_t index;
        wxPoint point;
    };
    const Vertices cases[] = {
        {7, 0, {100, 0}}, {7, 1, {200, 100}}, {7, 3, {0, 100}},
        // Triangle Left
        {11, 0, {0, 100}}, {11, 1, {200, 0}}, {11, 2, {200, 200}},
        {14, 0, {100, 200}},
        // Arrow Up, Arrow Right
        {17, 0, {100, 0}}, {18, 0, {200, 100}}, {19, 0, {100, 200}},
        {25, 0, {100, 0}},
    };
    for (const Vertices& c : cases)
    {
        SCOPED_TRACE(c.type);
        const auto tables = CWebShape::GetOutlineTables(c.type);
        ASSERT_EQ(tables.size(), 1u);
        // Guards the indexing below: the index must be strictly less than the number of points.
        ASSERT_GT(tables[0].Points.size(), c.index);
        EXPECT_EQ(tables[0].Points[c.index], c.point);
    }
    // Types without a table, and numbers on either side of the valid range, give an empty list, so
    // callers must check before taking the first table.
    EXPECT_TRUE(CWebShape::GetOutlineTables(0).empty());
    EXPECT_TRUE(CWebShape::GetOutlineTables(56).empty());
    EXPECT_TRUE(CWebShape::GetOutlineTables(93).empty());
    EXPECT_TRUE(CWebShape::GetOutlineTables(-1).empty());

    // Star: clamped and stored; the step uses 3.14.
    CWebShape star;
    star.StarPoints = 5;
    star.StarRadius = 50;
    star.SetType(CWebShape::TypeStar);
    // Tips of length 100 and inner vertices of length 50 alternate around (100, 100), 3.14 / 5
    // radians apart. Offsets are truncated toward zero before the centre is added: vertex 5 has 50
    // * cos(3.14) = -49.99994, which becomes -49 and gives x = 51. Using an exact pi, rounding, or
    // adding the centre first would change these numbers.
    const std::vector<wxPoint> expected = {{200, 100}, {140, 129}, {130, 195}, {85, 147}, {20, 158},
                                           {51, 100},  {19, 42},   {85, 53},   {130, 5},  {140, 71}};
    EXPECT_EQ(star.GetStarVertices(), expected);
    struct Clamp
    {
        int points, radius, storedPoints, storedRadius;
    };
    // Points are held to 3..100 and the radius to 1..100. The extreme integers check that the
    // limits apply before any arithmetic or allocation uses the values.
    for (const Clamp& c : {Clamp{2, 0, 3, 1}, Clamp{150, 500, 100, 100}, Clamp{-7, -7, 3, 1},
                           Clamp{INT_MAX, INT_MIN, 100, 1}})
    {
        star.StarPoints = c.points;
        star.StarRadius = c.radius;
        star.SetType(CWebShape::TypeStar);
        EXPECT_EQ(star.StarPoints, c.storedPoints);
        EXPECT_EQ(star.StarRadius, c.storedRadius);
        // One tip and one inner vertex per point, counted from the clamped value and not the
        // requested one.
        EXPECT_EQ(star.GetStarVertices().size(), 2u * c.storedPoints);
        EXPECT_TRUE(star.OutlinePath);
    }

    // Alternating star: spikes of full and of half length.
    CWebShape alternating;
    alternating.StarPoints = 6;
    alternating.StarRadius = 40;
    alternating.SetType(CWebShape::TypeAlternatingStar);
    const std::vector<wxPoint> spikes = alternating.GetStarVertices();
    ASSERT_EQ(spikes.size(), 12u);
    // Unlike the plain star, this one starts on an inner vertex, at 100 + 40; the tips have the
    // odd indexes.
    EXPECT_EQ(spikes[0], wxPoint(140, 100));
    // A full spike at about 30 degrees: 100 * cos = 86.6 and 100 * sin = 49.98. The tolerance of 1
    // absorbs truncation, which would turn the latter into 149.
    EXPECT_NEAR(spikes[1].x, 186, 1);
    EXPECT_NEAR(spikes[1].y, 150, 1);
    EXPECT_NEAR(spikes[3].x, 100, 1);
    EXPECT_EQ(spikes[3].y, 170); // (100 - 40) / 2 + 40 from the centre
}

// The long tables: counts, mode, extents and first points.
TEST(WebShapeOutlines, LongTables)
{
    REQUIRE_DISPLAY();
    struct Table
    {
        int type;
        size_t table;
        size_t count;
        bool curves;
        int minX, maxX, minY, maxY;
        // May be left empty, in which case only the count, mode and extents are checked.
        std::vector<wxPoint> first;
    };
    const Table tables[] = {
        {20, 0, 148, true, 0, 266, 0, 266, {{266, 84}, {265, 79}, {265, 73}, {262, 69}}},
        {21, 0, 247, true, 5, 262, 8, 258, {{244, 171}, {247, 184}, {249, 198}}},
        {22, 0, 66, false, 0, 194, 0, 200, {{105, 0}, {105, 30}, {135, 15}, {140, 25}}},
        {28, 0, 109, true, 0, 266, 0, 266, {{0, 38}, {0, 38}, {0, 187}, {0, 187}}},
        {29, 0, 235, true, 0, 266, 0, 266, {{266, 106}, {266, 105}, {266, 103}}},
        {32, 0, 73, true, 0, 266, 0, 266, {{265, 37}, {255, 31}, {244, 27}}},
        {33, 0, 148, true, 0, 266, 0, 266, {}},
        {34, 0, 157, true, 0, 266, 0, 266, {}},
        {35, 0, 112, true, 0, 266, 0, 266, {}},
        {36, 0, 58, true, 0, 266, 0, 266, {}},
        {37, 0, 175, true, 0, 266, 0, 266, {}},
        {38, 0, 64, true, 0, 266, 0, 266, {}},
        {49, 0, 43, true, 0, 266, 0, 170, {{133, 0}, {106, 0}, {80, 5}}},
        {49, 1, 22, true, 21, 63, 241, 266, {}},
        {49, 2, 31, true, 39, 123, 176, 229, {}},
        {50, 0, 40, true, 0, 100, 0, 100, {}},
        {51, 0, 109, true, 0, 99, 0, 99, {}},
        {52, 3, 31, true, 1, 98, 1, 70, {}},
        {53, 0, 220, true, 0, 268, 0, 266, {}},
        {54, 0, 34, true, 0, 99, 0, 99, {}},
        {55, 0, 100, true, 0, 266, 0, 266, {{133, 0}, {94, 0}, {53, 14}, {27, 43}}},
        {78, 0, 48, false, 0, 199, 0, 199, {{166, 100}, {199, 106}, {194, 132}}},
        {79, 0, 48, false, 0, 199, 0, 199, {{150, 100}, {199, 109}, {195, 128}}},
    };
    for (const Table& t : tables)
    {
        SCOPED_TRACE(testing::Message() << CWebShape::GetShapeName(t.type) << " table " << t.table);
        const auto all = CWebShape::GetOutlineTables(t.type);
        // Strictly greater, because the table number is used as an index on the next line.
        ASSERT_GT(all.size(), t.table);
        const auto& points = all[t.table].Points;
        EXPECT_EQ(points.size(), t.count);
        EXPECT_EQ(all[t.table].Curves, t.curves);
        auto [minX, maxX] = std::minmax_element(points.begin(), points.end(),
                                                [](const wxPoint& a, const wxPoint& b) { return a.x < b.x; });
        auto [minY, maxY] = std::minmax_element(points.begin(), points.end(),
                                                [](const wxPoint& a, const wxPoint& b) { return a.y < b.y; });
        EXPECT_EQ(minX->x, t.minX);
        EXPECT_EQ(maxX->x, t.maxX);
        EXPECT_EQ(minY->y, t.minY);
        EXPECT_EQ(maxY->y, t.maxY);
        for (size_t i = 0; i < t.first.size(); ++i)
            EXPECT_EQ(points[i], t.first[i]) << "point " << i;
        if (t.curves)
        {
            // A cubic Bezier run is one start point plus three points per segment, so 148 points
            // make 49 segments. A point added or lost would shift the role of all those after it.
            EXPECT_EQ((points.size() - 1) % 3, 0u);
            EXPECT_EQ(points.front(), points.back()); // curve tables end where they begin
        }
    }
    // A straight-edged table need not repeat its first point: this one starts at (105, 0) and ends
    // at (95, 0).
    EXPECT_EQ(CWebShape::GetOutlineTables(22).back().Points.back(), wxPoint(95, 0));
    EXPECT_EQ(CWebShape::GetOutlineTables(23).size(), 2u);
    EXPECT_EQ(CWebShape::GetOutlineTables(52).size(), 4u);
}

// Probes are placed by distance from the arc's centre. The same object is reused with a new type
// or new corner settings, so SetType must replace the earlier outline.
TEST(WebShapeOutlines, BowlsAndRoundCorners)
{
    REQUIRE_DISPLAY();
    // Bowl Left: the left half disc of a 100 by 200 box.
    CWebShape bowl;
    bowl.SetType(3);
    // The arc is centred on (100, 100) with radius 100: (5, 100) is 95 away and red, (5, 5) is
    // about 134 away and white.
    wxImage image = OutlinePaintSolid(bowl, 100, 200, wxRect(0, 0, 100, 200));
    ExpectPixels(image, {{5, 100, OutlineRed}, {95, 5, OutlineRed}, {95, 195, OutlineRed}, {5, 5, OutlineWhite}, {5, 195, OutlineWhite}});
    bowl.SetType(6); // Bowl Down
    image = OutlinePaintSolid(bowl, 200, 100, wxRect(0, 0, 200, 100));
    ExpectPixels(image, {{100, 95, OutlineRed}, {5, 2, OutlineRed}, {195, 2, OutlineRed}, {5, 95, OutlineWhite}, {195, 95, OutlineWhite}});

    // Round corner: bits 3 round the top corners only; 0 is a rectangle.
    CWebShape corner;
    corner.CornerRadius = 20;
    corner.RoundedCorners = 3;
    corner.SetType(CWebShape::TypeRoundCorner);
    image = OutlinePaintSolid(corner, 100, 80, wxRect(0, 0, 100, 80));
    // With radius 20 the top left arc is centred on (20, 20); (1, 1) is about 27 from it and so
    // stays white.
    ExpectPixels(image, {{1, 1, OutlineWhite}, {98, 1, OutlineWhite}, {1, 78, OutlineRed}, {98, 78, OutlineRed}, {50, 1, OutlineRed}});
    corner.RoundedCorners = 4 | 8;
    corner.SetType(CWebShape::TypeRoundCorner);
    image = OutlinePaintSolid(corner, 100, 80, wxRect(0, 0, 100, 80));
    ExpectPixels(image, {{1, 1, OutlineRed}, {98, 1, OutlineRed}, {1, 78, OutlineWhite}, {98, 78, OutlineWhite}});
    corner.RoundedCorners = 0;
    corner.SetType(CWebShape::TypeRoundCorner);
    image = OutlinePaintSolid(corner, 100, 80, wxRect(0, 0, 100, 80));
    ExpectPixels(image, {{0, 0, OutlineRed}, {99, 0, OutlineRed}, {0, 79, OutlineRed}, {99, 79, OutlineRed}});
    // The radius stays within half the shorter side.
    corner.RoundedCorners = 15;
    corner.CornerRadius = 99;
    corner.SetType(CWebShape::TypeRoundCorner);
    // Half of the shorter side is 20, so 99 acts as 20: the ends become half circles and the top
    // stays flat between x = 20 and x = 80.
    image = OutlinePaintSolid(corner, 100, 40, wxRect(0, 0, 100, 40));
    ExpectPixels(image, {{50, 1, OutlineRed}, {50, 38, OutlineRed}, {1, 1, OutlineWhite}, {1, 20, OutlineRed}, {98, 20, OutlineRed}});
}

TEST(WebShapeOutlines, HandlesItemRectanglesAndExtraSpace)
{
    REQUIRE_DISPLAY();
    CWebShape shape(wxRect(0, 0, 100, 50));
    // Handles 1 to 8 run clockwise from the top left; 0 and 9 are out of range and give (0, 0).
    // The far handles sit 2 pixels inside the 100 by 50 size, while the middle ones use half of
    // the full size.
    const wxPoint handles[] = {{0, 0}, {0, 0}, {50, 0}, {98, 0}, {98, 25}, {98, 48}, {50, 48}, {0, 48}, {0, 25}, {0, 0}};
    for (int handle = 0; handle <= 9; ++handle)
        EXPECT_EQ(shape.GetHandle(handle), handles[handle]) << "handle " << handle;

    CWebShape placed(wxRect(100, 100, 50, 40));
    placed.ShadowBlur = 10;
    placed.ShadowOffsetX = 5;
    placed.ShadowOffsetY = 5;
    wxRect rect;
    EXPECT_TRUE(placed.GetItemRect(1, rect));
    EXPECT_EQ(rect, wxRect(100, 100, 50, 40)); // no shadow: the shape's rectangle
    EXPECT_EQ(placed.GetExtraSpace(), 0);
    EXPECT_EQ(placed.GetPosition(), wxRect(100, 100, 50, 40));
    placed.ShadowEnabled = true;
    EXPECT_TRUE(placed.GetItemRect(1, rect));
    // The numbers work out as a margin of 15 on each side, then a move by the offset of 5: 100 -
    // 15 + 5 = 90, 50 + 30 = 80 and 40 + 30 = 70.
    EXPECT_EQ(rect, wxRect(90, 90, 80, 70));
    EXPECT_EQ(placed.GetExtraSpace(), 15);
    EXPECT_EQ(placed.GetPosition(), wxRect(90, 90, 80, 70));
    placed.ShadowBlur = 7;
    // The margin is one and a half times the blur, and 10.5 goes up to 11, so a half pixel is not
    // cut off.
    EXPECT_EQ(placed.GetExtraSpace(), 11);
    placed.ShadowBlur = 0;
    // The offsets are still 5 here, so they take no part in the margin.
    EXPECT_EQ(placed.GetExtraSpace(), 0);
    // A blur from a file far beyond the inspector's stays a number.
    placed.ShadowBlur = INT_MAX;
    // One and a half times INT_MAX does not fit an int; a wrapped result would be negative and
    // shrink the rectangle.
    EXPECT_GT(placed.GetExtraSpace(), 0);

    // Turned: item 0 is the turned bounding box; the shadow grows with it.
    CWebShape turned(wxRect(100, 100, 60, 20));
    turned.Angle = 90;
    EXPECT_TRUE(turned.GetItemRect(0, rect));
    // A quarter turn swaps 60 by 20 into 20 by 60. Item 0 leaves the shadow out, which makes it
    // the baseline for item 1 below.
    EXPECT_EQ(rect.GetSize(), wxSize(20, 60));
    turned.ShadowEnabled = true;
    turned.ShadowBlur = 4;
    turned.ShadowOffsetX = 5;
    turned.ShadowOffsetY = 0;
    wxRect shadow;
    EXPECT_TRUE(turned.GetItemRect(1, shadow));
    EXPECT_GT(shadow.width, rect.width);
    EXPECT_GT(shadow.height, rect.height);
    EXPECT_TRUE(turned.GetPosition().Contains(rect));
    // Other items leave the rectangle as it was.
    wxRect kept(1, 2, 3, 4);
    // The result is true even though nothing was written, so a caller cannot take true as proof
    // that the rectangle was filled in.
    EXPECT_TRUE(turned.GetItemRect(7, kept));
    EXPECT_EQ(kept, wxRect(1, 2, 3, 4));
}
