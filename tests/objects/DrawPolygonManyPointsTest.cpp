// Polygons with many points: the bound on the points a record holds, the
// picture made in time linear in the points and kept between paints until
// the polygon changes, and the masks' picture matching the antialiased one.

#include "support/GrowthCheck.h"
#include "support/PixelProbe.h"
#include "support/TestSupport.h"

#include "objects/graphics/DrawPolygon.h"
#include "objects/graphics/KeptPictures.h"
#include "objects/graphics/PolygonRaster.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/event.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace
{
void ManyPointsAdd(CDrawPolygon& polygon, const std::vector<wxPoint>& points)
{
    wxMouseEvent event(wxEVT_MOTION);
    for (const wxPoint& point : points)
        polygon.AddPoint(point, nullptr, event);
}

std::vector<wxPoint> ManyPointsRandom(int count, int side)
{
    std::mt19937 random(11);
    std::vector<wxPoint> points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(static_cast<int>(random() % side), static_cast<int>(random() % side));
    return points;
}

// The regular polygon of count corners around (cx, cy); with halves, the
// middle of each side is a point too (the same shape, twice the points).
std::vector<wxPoint> ManyPointsRegular(int count, double cx, double cy, double radius, bool halves)
{
    std::vector<wxPoint> corners;
    for (int i = 0; i < count; ++i)
    {
        const double a = 2 * M_PI * i / count;
        corners.emplace_back(static_cast<int>(std::lround(cx + radius * std::cos(a))),
                             static_cast<int>(std::lround(cy + radius * std::sin(a))));
    }
    std::vector<wxPoint> points;
    for (int i = 0; i < count; ++i)
    {
        points.push_back(corners[i]);
        if (halves)
        {
            const wxPoint& next = corners[(i + 1) % count];
            points.emplace_back((corners[i].x + next.x) / 2, (corners[i].y + next.y) / 2);
        }
    }
    return points;
}
} // namespace

// Twice the points of a self-crossing outline take at most about twice the
// time to draw and publish (through the graphics context every crossing of
// two segments cost, four times the time and more).
TEST(DrawPolygonManyPoints, PictureTimeGrowsLinearly)
{
    REQUIRE_DISPLAY();
    auto make = [](CDrawPolygon& polygon, int count) {
        polygon.BorderWidth = 1;
        polygon.BorderColor = *wxBLACK;
        polygon.BackgroundColor = *wxRED;
        ManyPointsAdd(polygon, ManyPointsRandom(count, 1000));
    };
    CDrawPolygon some;
    make(some, 5000);
    CDrawPolygon twice;
    make(twice, 10000);
    ASSERT_EQ(twice.PointCount, 10000);
    // Drawn on this thread: its processor time, so that waiting for a
    // processor on a busy machine does not count.
    const GrowthTimes times = MeasureGrowth(
        [&](bool doubled) {
            CDrawPolygon& polygon = doubled ? twice : some;
            return ThreadSecondsOf([&]() { EXPECT_TRUE(polygon.RenderPicture().IsOk()); });
        },
        3);
    EXPECT_LINEAR_GROWTH(times);
}

// The picture is made once and drawn again until the polygon changes: a
// second paint finds the same kept picture, a moved polygon keeps it, a
// changed colour or point makes a new one; the kept bytes are the picture's.
TEST(DrawPolygonManyPoints, PictureKeptUntilThePolygonChanges)
{
    REQUIRE_DISPLAY();
    CDrawPolygon polygon;
    polygon.BackgroundColor = *wxRED;
    ManyPointsAdd(polygon, ManyPointsRegular(1500, 100, 80, 500, false));
    ASSERT_EQ(polygon.PointCount, 1500);
    wxBitmap target(300, 300, 24);
    auto paint = [&]() {
        wxMemoryDC dc(target);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        polygon.Draw(&dc);
    };
    const size_t before = CKeptPictures::GetKeptBytes();
    paint();
    const wxBitmap* kept = CKeptPictures::Find(&polygon, polygon.GetPictureKey());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetSize(), polygon.Rect.GetSize());
    EXPECT_EQ(CKeptPictures::GetKeptBytes() - before, CKeptPictures::BytesOf(*kept));
    paint();
    EXPECT_EQ(CKeptPictures::Find(&polygon, polygon.GetPictureKey()), kept);
    EXPECT_EQ(PixelAt(target.ConvertToImage(), 100, 80), *wxRED);

    // Moved: the same picture at the new place.
    const std::uint64_t key = polygon.GetPictureKey();
    polygon.MoveTo(wxRect(polygon.Rect.x + 50, polygon.Rect.y + 40, polygon.Rect.width, polygon.Rect.height), nullptr);
    EXPECT_EQ(polygon.GetPictureKey(), key);

    // Changed: a new picture.
    polygon.BackgroundColor = *wxBLUE;
    EXPECT_EQ(CKeptPictures::Find(&polygon, polygon.GetPictureKey()), nullptr);
    paint();
    EXPECT_EQ(PixelAt(target.ConvertToImage(), 150, 120), *wxBLUE);
    polygon.Points[3].x += 1;
    EXPECT_NE(polygon.GetPictureKey(), key);

    // Freed or gone: nothing kept for it.
    polygon.FreeMemory();
    EXPECT_EQ(CKeptPictures::GetKeptBytes(), before);
}

// With many points the picture comes from the masks; for the same shape it
// matches the antialiased picture but for a thin seam along the outline,
// and the even-odd rule leaves the middle of a pentagram empty.
TEST(DrawPolygonManyPoints, MasksMatchTheAntialiasedPicture)
{
    REQUIRE_DISPLAY();
    auto prepare = [](CDrawPolygon& polygon, const std::vector<wxPoint>& points) {
        polygon.BackgroundColor = *wxRED;
        polygon.BorderColor = *wxBLUE;
        polygon.BorderWidth = 3;
        ManyPointsAdd(polygon, points);
    };
    CDrawPolygon drawn;
    prepare(drawn, ManyPointsRegular(1000, 0, 0, 500, false));
    CDrawPolygon masked;
    prepare(masked, ManyPointsRegular(1000, 0, 0, 500, true));
    ASSERT_EQ(masked.PointCount, 2000);
    ASSERT_EQ(masked.Rect, drawn.Rect);
    const wxImage a = drawn.RenderPicture();
    const wxImage b = masked.RenderPicture();
    ASSERT_TRUE(a.IsOk() && b.IsOk());
    int differ = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
        {
            const int alpha = std::abs(a.GetAlpha(x, y) - b.GetAlpha(x, y));
            const bool shown = a.GetAlpha(x, y) > 128 && b.GetAlpha(x, y) > 128;
            const int colour = shown ? std::abs(a.GetRed(x, y) - b.GetRed(x, y)) + std::abs(a.GetBlue(x, y) - b.GetBlue(x, y)) : 0;
            differ += alpha > 128 || colour > 128 ? 1 : 0;
        }
    // The outline is about 3,100 pixels around; a pixel's width of it may
    // differ, nothing inside or outside.
    EXPECT_LT(differ, 3200) << differ;
    const int middle = a.GetWidth() / 2;
    EXPECT_EQ(b.GetAlpha(middle, middle), 255);
    EXPECT_EQ(b.GetRed(middle, middle), 255);
    EXPECT_EQ(b.GetAlpha(0, 0), 0);

    // A pentagram of 1500 points: its middle lies inside twice, so outside.
    std::vector<wxPoint> star;
    for (int corner = 0; corner < 5; ++corner)
    {
        const double a1 = 2 * M_PI * (corner * 2 % 5) / 5 - M_PI / 2;
        const double a2 = 2 * M_PI * ((corner * 2 + 2) % 5) / 5 - M_PI / 2;
        for (int step = 0; step < 300; ++step)
        {
            const double t = step / 300.0;
            star.emplace_back(static_cast<int>(std::lround(200 + 150 * ((1 - t) * std::cos(a1) + t * std::cos(a2)))),
                              static_cast<int>(std::lround(200 + 150 * ((1 - t) * std::sin(a1) + t * std::sin(a2)))));
        }
    }
    CDrawPolygon pentagram;
    pentagram.BackgroundColor = *wxRED;
    pentagram.BorderWidth = 0;
    ManyPointsAdd(pentagram, star);
    ASSERT_GT(pentagram.PointCount, 1000);
    const wxImage p = pentagram.RenderPicture();
    const wxPoint centre(200 - pentagram.Rect.x, 200 - pentagram.Rect.y);
    EXPECT_EQ(p.GetAlpha(centre.x, centre.y), 0);
    EXPECT_EQ(p.GetAlpha(centre.x, centre.y - 100), 255); // in the top point
}

// The masks by themselves: spans by pixel centres, the even-odd rule, and
// pens that leave no gaps at any slope.
TEST(DrawPolygonManyPoints, MaskRules)
{
    std::vector<unsigned char> mask(10 * 10, 0);
    RasterFillEvenOdd(mask, 10, 10, {{2, 2}, {8, 2}, {8, 6}, {2, 6}});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(mask[y * 10 + x] != 0, x >= 2 && x < 8 && y >= 2 && y < 6) << x << "," << y;

    // Far outside the picture: nothing, and no failure.
    std::fill(mask.begin(), mask.end(), 0);
    RasterFillEvenOdd(mask, 10, 10, {{-1e9, -1e9}, {1e9, -1e9}, {1e9, -5e8}});
    RasterStrokeLine(mask, 10, 10, {{-1e9, 50}, {1e9, 60}}, false, 5);
    EXPECT_TRUE(std::all_of(mask.begin(), mask.end(), [](unsigned char v) { return v == 0; }));

    // A thin pen at every slope: one covered pixel in each row it crosses.
    for (const wxPoint2DDouble& end : {wxPoint2DDouble(90, 99), wxPoint2DDouble(99, 30), wxPoint2DDouble(10, 99)})
    {
        std::vector<unsigned char> line(100 * 100, 0);
        RasterStrokeLine(line, 100, 100, {{0, 0}, end}, false, 1);
        const int rows = static_cast<int>(end.m_y);
        for (int y = 1; y < rows; ++y)
            EXPECT_TRUE(std::any_of(line.begin() + y * 100, line.begin() + (y + 1) * 100, [](unsigned char v) { return v != 0; }))
                << end.m_x << "," << end.m_y << " row " << y;
    }
}

// A record holds at most MaxPoints points: one more is refused, and the
// polygon tools add no more.
TEST(DrawPolygonManyPoints, PointsBeyondTheBoundAreRefused)
{
    std::vector<wxPoint> points;
    for (int i = 0; i <= CDrawPolygon::MaxPoints; ++i)
        points.emplace_back(i % 500, i / 500 + (i % 2));
    CDrawPolygon drawn;
    ManyPointsAdd(drawn, points);
    EXPECT_EQ(drawn.PointCount, CDrawPolygon::MaxPoints);
}
