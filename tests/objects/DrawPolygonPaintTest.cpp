// The polygon's picture, probed on the pixels of images it paints into:
// patterns, the gradient styles, presets, the curve path and the image fill.

#include "support/PixelProbe.h"
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "foundation/GradientColor.h"
#include "objects/graphics/DrawPolygon.h"
#include "objects/graphics/WebShape.h"

#include <wx/event.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

namespace
{
const wxColour Red(255, 0, 0);
const wxColour Blue(0, 0, 255);
const wxColour White(255, 255, 255);

// A borderless polygon of the kind through the points, filled with the fill
// kind in red and blue.
void PolygonPaintShape(CDrawPolygon& polygon, int kind, int fill, const std::vector<wxPoint>& points)
{
    polygon.Kind = kind;
    polygon.BackgroundFill = fill;
    polygon.BorderWidth = 0;
    polygon.BackgroundColor = Red;
    polygon.GradientColor = Blue;
    wxMouseEvent event(wxEVT_MOTION);
    for (const wxPoint& point : points)
        polygon.AddPoint(point, nullptr, event);
}

// A square polygon over the whole of a size by size image.
void PolygonPaintSquare(CDrawPolygon& polygon, int fill, int size)
{
    PolygonPaintShape(polygon, CDrawPolygon::KindPolygon, fill, {{0, 0}, {size, 0}, {size, size}, {0, size}});
}

// Paints into a white image of the size; rect places gradients.
wxImage PolygonPaint(const std::function<void(wxGraphicsContext*)>& paint, int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 255, 255, 255);
    wxGraphicsContext* context = wxGraphicsContext::Create(image);
    EXPECT_NE(context, nullptr);
    if (context)
    {
        paint(context);
        delete context;
    }
    return image;
}

wxImage PolygonPaint(CDrawPolygon& polygon, int width, int height)
{
    return PolygonPaint([&](wxGraphicsContext* c) { polygon.Draw(c, wxRect(0, 0, width, height), wxPoint(0, 0)); },
                        width, height);
}

// Gradient presets of the application for one test.
class PresetScope
{
public:
    PresetScope()
        : m_app(GetZelvanApp())
    {
        if (m_app)
        {
            m_saved = m_app->m_arrGradients;
            m_app->m_arrGradients.Empty();
        }
    }
    ~PresetScope()
    {
        if (m_app)
            m_app->m_arrGradients = m_saved;
    }
    void Add(const wxString& name, std::initializer_list<std::pair<wxColour, double>> stops)
    {
        CGradientColor preset;
        preset.m_name = name;
        for (const auto& stop : stops)
            preset.AddColor(stop.first, stop.second);
        m_app->m_arrGradients.Add(preset);
    }
    CZelvanApp* m_app;

private:
    CArrayGradientColor m_saved;
};
} // namespace

TEST(DrawPolygonPaint, PatternTilesPixelExact)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        int style;
        unsigned char rows[8];
    };
    const Case cases[] = {
        {1, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},
        {47, {0x00, 0x08, 0x1C, 0x3E, 0x7F, 0x3E, 0x1C, 0x08}},
    };
    for (const Case& c : cases)
    {
        CDrawPolygon polygon;
        PolygonPaintSquare(polygon, CDrawPolygon::FillPattern, 32);
        polygon.PatternStyle = c.style;
        const wxImage image = PolygonPaint(polygon, 32, 32);
        // Tiles from the image's origin: the tile at (8, 8) and the one at (16, 8).
        for (int y = 8; y < 16; ++y)
            for (int x = 8; x < 24; ++x)
            {
                const bool set = (c.rows[y % 8] & (0x80 >> (x % 8))) != 0;
                ASSERT_EQ(PixelAt(image, x, y), set ? Blue : Red) << "style " << c.style << " at " << x << "," << y;
            }
    }
    // A style outside the table, from a damaged record: a plain fill.
    for (int style : {-1, 48, 1000})
    {
        CDrawPolygon polygon;
        PolygonPaintSquare(polygon, CDrawPolygon::FillPattern, 32);
        polygon.PatternStyle = style;
        const wxImage image = PolygonPaint(polygon, 32, 32);
        EXPECT_EQ(PixelAt(image, 8, 8), Red) << style;
        EXPECT_EQ(PixelAt(image, 9, 8), Red) << style;
    }
}

TEST(DrawPolygonPaint, GradientStylesStartAndEnd)
{
    REQUIRE_DISPLAY();
    // Red is the first colour, blue the second, on a 100 by 100 square.
    const wxColour R = Red, B = Blue;
    struct Case
    {
        int style;
        std::vector<PixelProbe> probes;
    };
    const std::vector<Case> cases = {
        {0, {{50, 1, B}, {50, 98, R}}},
        {1, {{1, 1, R}, {98, 98, B}}},
        {2, {{1, 50, B}, {98, 50, R}}},
        {3, {{1, 98, B}, {98, 1, R}}},
        {4, {{50, 1, R}, {50, 98, B}}},
        {5, {{1, 1, B}, {98, 98, R}}},
        {6, {{1, 50, R}, {98, 50, B}}},
        {7, {{1, 98, R}, {98, 1, B}}},
        {8, {{50, 1, B}, {50, 49, R}, {50, 98, B}}},
        {9, {{50, 1, R}, {50, 49, B}, {50, 98, R}}},
        {10, {{1, 50, B}, {49, 50, R}, {98, 50, B}}},
        {11, {{1, 50, R}, {49, 50, B}, {98, 50, R}}},
        {12, {{50, 50, R}, {1, 1, B}, {98, 98, B}}},
        {13, {{50, 50, B}, {1, 1, R}, {98, 98, R}}},
    };
    for (const Case& c : cases)
    {
        CDrawPolygon polygon;
        PolygonPaintSquare(polygon, CDrawPolygon::FillGradient, 100);
        polygon.GradientStyle = c.style;
        const wxImage image = PolygonPaint(polygon, 100, 100);
        for (const PixelProbe& p : c.probes)
            EXPECT_TRUE(ColourNear(PixelAt(image, p.x, p.y), p.colour, 20))
                << "style " << c.style << " at " << p.x << "," << p.y;
    }
    // The ellipse styles reach the corners: on 100 by 50 at (0, 0) the
    // radius is 55 about (50, 25).
    wxPoint2DDouble centre;
    int radius = 0;
    CWebShape::GradientCircle(0, 0, 100, 50, centre, radius);
    EXPECT_EQ(radius, 55);
    EXPECT_EQ(centre, wxPoint2DDouble(50, 25));
    // A style from a damaged record: the outline only, no fill.
    CDrawPolygon odd;
    PolygonPaintSquare(odd, CDrawPolygon::FillGradient, 100);
    odd.GradientStyle = 14;
    EXPECT_EQ(PixelAt(PolygonPaint(odd, 100, 100), 50, 50), White);
}

TEST(DrawPolygonPaint, PresetGradients)
{
    REQUIRE_DISPLAY();
    PresetScope presets;
    ASSERT_NE(presets.m_app, nullptr);
    presets.Add("First", {{wxColour(0, 128, 0), 0.0}, {wxColour(128, 128, 0), 1.0}});
    presets.Add("Pair", {{Red, 0.0}, {Blue, 1.0}});

    // A two-colour preset paints as the two-colour gradient of its colours.
    for (int style : {4, 3, 9, 13})
    {
        CDrawPolygon preset;
        PolygonPaintSquare(preset, CDrawPolygon::FillMultiColorGradient, 60);
        preset.BackgroundColor = White;
        preset.GradientColor = White;
        preset.GradientName = "PAIR";
        preset.GradientStyle = style;
        CDrawPolygon plain;
        PolygonPaintSquare(plain, CDrawPolygon::FillGradient, 60);
        plain.GradientStyle = style;
        const wxImage a = PolygonPaint(preset, 60, 60);
        const wxImage b = PolygonPaint(plain, 60, 60);
        for (int y = 0; y < 60; y += 3)
            for (int x = 0; x < 60; x += 3)
                ASSERT_TRUE(ColourNear(PixelAt(a, x, y), PixelAt(b, x, y), 1)) << style << " at " << x << "," << y;
    }
    // A name that matches no preset takes the first.
    CDrawPolygon unknown;
    PolygonPaintSquare(unknown, CDrawPolygon::FillMultiColorGradient, 60);
    unknown.GradientName = "None such";
    unknown.GradientStyle = 4;
    EXPECT_TRUE(ColourNear(PixelAt(PolygonPaint(unknown, 60, 60), 30, 1), wxColour(0, 128, 0), 8));

    // No presets at all: a plain fill of the fill colour.
    presets.m_app->m_arrGradients.Empty();
    const wxImage none = PolygonPaint(unknown, 60, 60);
    EXPECT_EQ(PixelAt(none, 30, 1), Red);
    EXPECT_EQ(PixelAt(none, 30, 58), Red);
}

TEST(DrawPolygonPaint, KindsAndTheClosedCurvePath)
{
    REQUIRE_DISPLAY();
    // The three-point closed curve: a line to the first midpoint, one
    // quadratic curve about point 1 to the second midpoint, a line to point 2
    // and a straight closing segment.
    const std::vector<wxPoint> points = {{10, 10}, {90, 20}, {40, 90}};
    CDrawPolygon curve;
    PolygonPaintShape(curve, CDrawPolygon::KindClosedCurve, CDrawPolygon::FillSolid, points);
    curve.BorderWidth = 3;
    curve.BorderColor = Blue;
    const wxImage drawn = PolygonPaint(curve, 100, 100);
    const wxImage expected = PolygonPaint(
        [&](wxGraphicsContext* c) {
            wxGraphicsPath path = c->CreatePath();
            path.MoveToPoint(10, 10);
            path.AddLineToPoint(50, 15);
            path.AddQuadCurveToPoint(90, 20, 65, 55);
            path.AddLineToPoint(40, 90);
            path.CloseSubpath();
            c->SetPen(wxPen(Blue, 3));
            c->SetBrush(wxBrush(Red));
            c->DrawPath(path, wxODDEVEN_RULE);
        },
        100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(PixelAt(drawn, x, y), PixelAt(expected, x, y)) << x << "," << y;

    // By kind, at a point inside the triangle and at the middle of the
    // closing segment.
    struct Case
    {
        int kind;
        wxColour inside;
        bool closed;
    };
    const Case cases[] = {
        {CDrawPolygon::KindPolygon, Red, true},
        {CDrawPolygon::KindScribble, White, false},
        {CDrawPolygon::KindCurve, White, false},
        {CDrawPolygon::KindClosedCurve, Red, true},
    };
    for (const Case& c : cases)
    {
        CDrawPolygon polygon;
        PolygonPaintShape(polygon, c.kind, CDrawPolygon::FillSolid, points);
        polygon.BorderWidth = 3;
        polygon.BorderColor = Blue;
        const wxImage image = PolygonPaint(polygon, 100, 100);
        EXPECT_EQ(PixelAt(image, 45, 40), c.inside) << c.kind;
        EXPECT_EQ(PixelAt(image, 25, 50) == Blue, c.closed) << c.kind;
    }

    // A polygon without points and a transparent one without a border paint
    // nothing.
    CDrawPolygon empty;
    empty.BackgroundColor = Red;
    CDrawPolygon clear;
    PolygonPaintShape(clear, CDrawPolygon::KindPolygon, CDrawPolygon::FillTransparent, points);
    for (CDrawPolygon* nothing : {&empty, &clear})
    {
        const wxImage image = PolygonPaint(*nothing, 100, 100);
        for (int y = 0; y < 100; y += 2)
            for (int x = 0; x < 100; x += 2)
                ASSERT_EQ(PixelAt(image, x, y), White) << x << "," << y;
    }
}

TEST(DrawPolygonPaint, ImageFillWithAMissingFileShowsTheOutline)
{
    REQUIRE_DISPLAY();
    CDrawPolygon polygon;
    PolygonPaintSquare(polygon, CDrawPolygon::FillImage, 40);
    polygon.BorderWidth = 4;
    polygon.BorderColor = Blue;
    polygon.FillImageFile = "/nonexistent/tile.png";
    for (int pass = 0; pass < 2; ++pass)
    {
        const wxImage image = PolygonPaint(polygon, 40, 40);
        EXPECT_EQ(PixelAt(image, 20, 20), White);
        EXPECT_EQ(PixelAt(image, 20, 0), Blue);
        // Tried again at the next drawing.
        EXPECT_FALSE(polygon.FillBitmapCache);
    }
}

TEST(DrawPolygonPaint, CanvasDrawingThroughTheDeviceContext)
{
    REQUIRE_DISPLAY();
    CDrawPolygon polygon;
    PolygonPaintShape(polygon, CDrawPolygon::KindPolygon, CDrawPolygon::FillSolid,
                      {{10, 10}, {50, 10}, {50, 50}, {10, 50}});
    wxBitmap bitmap(60, 60, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        polygon.Draw(&dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_EQ(PixelAt(image, 30, 30), Red);
    EXPECT_EQ(PixelAt(image, 5, 5), White);
    EXPECT_EQ(PixelAt(image, 55, 55), White);
}

TEST(DrawPolygonPaint, ImageFillTilesTheLoadedPictureOnce)
{
    REQUIRE_DISPLAY();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxString path = wxFileName::CreateTempFileName("orvelle-polygon-tile") + ".png";
    wxImage tile(2, 2);
    tile.SetRGB(wxRect(0, 0, 2, 2), 0, 0, 255);
    tile.SetRGB(0, 0, 0, 255, 0);
    ASSERT_TRUE(tile.SaveFile(path, wxBITMAP_TYPE_PNG));
    CDrawPolygon polygon;
    PolygonPaintShape(polygon, CDrawPolygon::KindPolygon, CDrawPolygon::FillImage, {{4, 4}, {36, 4}, {36, 36}, {4, 36}});
    polygon.FillImageFile = path;
    const wxImage image = PolygonPaint(polygon, 40, 40);
    // Tiled from the top-left corner of the shape's box.
    EXPECT_EQ(PixelAt(image, 10, 10), wxColour(0, 255, 0));
    EXPECT_EQ(PixelAt(image, 11, 10), Blue);
    EXPECT_EQ(PixelAt(image, 2, 2), White);
    ASSERT_TRUE(polygon.FillBitmapCache);
    // Kept between drawings, dropped when memory is freed.
    wxRemoveFile(path);
    EXPECT_EQ(PixelAt(PolygonPaint(polygon, 40, 40), 10, 10), wxColour(0, 255, 0));
    polygon.FreeMemory();
    EXPECT_FALSE(polygon.FillBitmapCache);
}

TEST(DrawPolygonPaint, PointsFarApartMakeNoPicture)
{
    REQUIRE_DISPLAY();
    // Points a record may hold: the rectangle stays within an int, and no
    // picture of that size is made.
    CDrawPolygon polygon;
    PolygonPaintShape(polygon, CDrawPolygon::KindPolygon, CDrawPolygon::FillImage,
                      {{-2000000000, 0}, {2000000000, 10}, {0, 2000000000}});
    EXPECT_EQ(polygon.Rect.x, -2000000000);
    EXPECT_EQ(polygon.Rect.width, INT_MAX);
    polygon.FillImageFile = "/nonexistent.png";
    EXPECT_FALSE(polygon.Save(wxFileName::GetTempDir() + "/orvelle-polygon-never.png"));
    EXPECT_FALSE(wxFileExists(wxFileName::GetTempDir() + "/orvelle-polygon-never.png"));
    // Drawn on the canvas, only what is shown is painted.
    polygon.BackgroundFill = CDrawPolygon::FillSolid;
    EXPECT_TRUE(PolygonPaint(polygon, 20, 20).IsOk());
}
