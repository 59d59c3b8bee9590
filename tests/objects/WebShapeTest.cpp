// The shape painter, probed on the pixels of images it paints into: fills,
// gradients, patterns, images, borders, rounded corners, opacity, rotation
// and the hard shadow.

#include "support/FileSizeLimit.h"
#include "support/PixelProbe.h"
#include "support/ProcessMemory.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "foundation/GradientColor.h"
#include "objects/graphics/KeptPictures.h"
#include "objects/graphics/WebShape.h"

#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace
{
const wxColour ShapeRed(255, 0, 0);
const wxColour ShapeGreen(0, 255, 0);
const wxColour ShapeBlue(0, 0, 255);
const wxColour ShapeWhite(255, 255, 255);

// Paints the shape into rect of a white image of the size.
wxImage Paint(CWebShape& shape, int width, int height, wxRect rect)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 255, 255, 255);
    wxGraphicsContext* context = wxGraphicsContext::Create(image);
    EXPECT_NE(context, nullptr);
    if (context)
    {
        shape.DrawShape(context, rect);
        delete context;
    }
    return image;
}

// A shape that fills with the fill kind and draws no border.
void Plain(CWebShape& shape, int fillKind)
{
    shape.FillKind = fillKind;
    shape.ShapeBorderWidth = 0;
    shape.BackgroundColor = ShapeRed;
    shape.GradientColor = ShapeBlue;
}
} // namespace

TEST(WebShape, NewShapeDefaults)
{
    REQUIRE_DISPLAY();
    CWebShape shape;
    EXPECT_EQ(shape.ShapeType, CWebShape::TypeRectangle);
    EXPECT_EQ(shape.FillKind, CWebShape::FillGradient);
    EXPECT_EQ(shape.BackgroundColor, wxColour(217, 222, 229));
    EXPECT_EQ(shape.GradientColor, wxColour(243, 245, 248));
    EXPECT_EQ(shape.ShapeBorderColor, wxColour(187, 187, 187));
    EXPECT_EQ(shape.ShapeBorderWidth, 1);
    EXPECT_EQ(shape.ShapeBorderStyle, CWebShape::BorderSolid);
    EXPECT_EQ(shape.CornerRadius, 20);
    EXPECT_EQ(shape.ShapeOpacity, 100);
    EXPECT_FALSE(shape.ShadowEnabled);
    EXPECT_TRUE(shape.PngOutput);
    EXPECT_TRUE(shape.Rotatable);
    EXPECT_TRUE(shape.HideOpacity);
    EXPECT_EQ(shape.RoundedCorners, 3);
    EXPECT_EQ(shape.ReservedColors[0], shape.ShapeBorderColor);
    EXPECT_EQ(shape.ReservedColors[15], shape.BackgroundColor);
    EXPECT_TRUE(shape.OutlinePath);

    EXPECT_EQ(CWebShape::GetShapeName(1), "Round rect");
    EXPECT_EQ(CWebShape::GetShapeName(92), "Alternating Star");
    EXPECT_EQ(CWebShape::GetShapeName(93), "");
    EXPECT_EQ(CWebShape::GetShapeName(-1), "");
    EXPECT_EQ(CWebShape::g_szPatterns[47], "Solid diamond");

    // A type without an outline paints nothing.
    shape.SetType(-1);
    EXPECT_FALSE(shape.OutlinePath);
    Plain(shape, CWebShape::FillSolid);
    const wxImage image = Paint(shape, 20, 20, wxRect(0, 0, 20, 20));
    EXPECT_EQ(PixelAt(image, 10, 10), ShapeWhite);
}

TEST(WebShape, SolidRectangleFillsExactlyItsRectangle)
{
    REQUIRE_DISPLAY();
    CWebShape shape;
    Plain(shape, CWebShape::FillSolid);
    const wxImage image = Paint(shape, 80, 60, wxRect(10, 20, 50, 30));
    ExpectPixels(image, {
        {10, 20, ShapeRed},
        {59, 49, ShapeRed},
        {60, 49, ShapeWhite},
        {59, 50, ShapeWhite},
        {9, 30, ShapeWhite},
        {30, 19, ShapeWhite},
    });

    // Fill kinds 5 and above fill nothing.
    for (int kind : {static_cast<int>(CWebShape::FillTransparent), 6})
    {
        shape.FillKind = kind;
        EXPECT_EQ(PixelAt(Paint(shape, 80, 60, wxRect(10, 20, 50, 30)), 30, 30), ShapeWhite) << kind;
    }
}

TEST(WebShape, GradientStyles)
{
    REQUIRE_DISPLAY();
    const wxColour Purple(127, 0, 127);
    struct Case
    {
        int style;
        std::vector<PixelProbe> probes;
    };
    // ShapeRed is the fill colour, blue the second colour, on 100 by 100.
    const std::vector<Case> cases = {
        {0, {{50, 0, ShapeBlue}, {50, 99, ShapeRed}, {50, 50, Purple}}},
        {4, {{50, 0, ShapeRed}, {50, 99, ShapeBlue}, {50, 50, Purple}}},
        {2, {{0, 50, ShapeBlue}, {99, 50, ShapeRed}}},
        {6, {{0, 50, ShapeRed}, {99, 50, ShapeBlue}}},
        {8, {{50, 0, ShapeBlue}, {50, 49, ShapeRed}, {50, 99, ShapeBlue}}},
        {9, {{50, 0, ShapeRed}, {50, 49, ShapeBlue}, {50, 99, ShapeRed}}},
        {10, {{0, 50, ShapeBlue}, {49, 50, ShapeRed}, {99, 50, ShapeBlue}}},
        {12, {{50, 50, ShapeRed}, {0, 0, ShapeBlue}, {99, 99, ShapeBlue}}},
        {13, {{50, 50, ShapeBlue}, {0, 0, ShapeRed}}},
        {1, {{0, 0, ShapeRed}, {99, 99, ShapeBlue}}},
    };
    for (const Case& c : cases)
    {
        CWebShape shape;
        Plain(shape, CWebShape::FillGradient);
        shape.GradientStyle = c.style;
        const wxImage image = Paint(shape, 100, 100, wxRect(0, 0, 100, 100));
        for (const PixelProbe& p : c.probes)
            EXPECT_TRUE(ColourNear(PixelAt(image, p.x, p.y), p.colour, 16))
                << "style " << c.style << " at " << p.x << "," << p.y;
    }

    // Vista: the fill colour, with a lighter band of the second colour over
    // the upper half only.
    CWebShape vista;
    Plain(vista, CWebShape::FillGradient);
    vista.GradientStyle = 14;
    vista.GradientColor = ShapeWhite;
    const wxImage image = Paint(vista, 100, 100, wxRect(0, 0, 100, 100));
    EXPECT_EQ(PixelAt(image, 50, 80), ShapeRed);
    EXPECT_GT(PixelAt(image, 50, 2).Green(), 100);
    // A style outside 0 to 16 fills nothing.
    vista.GradientStyle = 17;
    EXPECT_EQ(PixelAt(Paint(vista, 100, 100, wxRect(0, 0, 100, 100)), 50, 50), ShapeWhite);
}

TEST(WebShape, MultiColorGradientFollowsThePreset)
{
    REQUIRE_DISPLAY();
    CZelvanApp* app = GetZelvanApp();
    ASSERT_NE(app, nullptr);
    const CArrayGradientColor saved = app->m_arrGradients;
    app->m_arrGradients.Empty();
    CGradientColor preset;
    preset.m_name = "Three";
    preset.AddColor(ShapeRed, 0.0);
    preset.AddColor(ShapeGreen, 0.3);
    preset.AddColor(ShapeBlue, 1.0);
    app->m_arrGradients.Add(preset);

    CWebShape shape;
    Plain(shape, CWebShape::FillMultiColorGradient);
    shape.BackgroundColor = ShapeWhite;
    shape.GradientName = "three";
    shape.GradientStyle = 6;
    wxImage image = Paint(shape, 100, 20, wxRect(0, 0, 100, 20));
    EXPECT_TRUE(ColourNear(PixelAt(image, 0, 10), ShapeRed, 16));
    EXPECT_TRUE(ColourNear(PixelAt(image, 30, 10), ShapeGreen, 16));
    EXPECT_TRUE(ColourNear(PixelAt(image, 99, 10), ShapeBlue, 16));

    shape.GradientStyle = 2;
    image = Paint(shape, 100, 20, wxRect(0, 0, 100, 20));
    EXPECT_TRUE(ColourNear(PixelAt(image, 0, 10), ShapeBlue, 16));
    EXPECT_TRUE(ColourNear(PixelAt(image, 70, 10), ShapeGreen, 16));
    EXPECT_TRUE(ColourNear(PixelAt(image, 99, 10), ShapeRed, 16));

    // Without any preset the fill and second colours stand in.
    app->m_arrGradients.Empty();
    shape.BackgroundColor = ShapeRed;
    shape.GradientStyle = 6;
    image = Paint(shape, 100, 20, wxRect(0, 0, 100, 20));
    EXPECT_TRUE(ColourNear(PixelAt(image, 0, 10), ShapeRed, 16));
    EXPECT_TRUE(ColourNear(PixelAt(image, 99, 10), ShapeBlue, 16));

    app->m_arrGradients = saved;
}

TEST(WebShape, PatternTiles)
{
    REQUIRE_DISPLAY();
    CWebShape shape;
    Plain(shape, CWebShape::FillPattern);

    // "10%": a one-pixel checkerboard, black (second colour) first.
    shape.ShapePatternStyle = 1;
    wxImage image = Paint(shape, 24, 24, wxRect(0, 0, 24, 24));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(PixelAt(image, x, y), (x + y) % 2 == 0 ? ShapeBlue : ShapeRed) << x << "," << y;

    // "5%": two second-colour pixels in each 8 by 8 tile.
    shape.ShapePatternStyle = 0;
    image = Paint(shape, 16, 16, wxRect(0, 0, 16, 16));
    int blue = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            blue += PixelAt(image, x, y) == ShapeBlue ? 1 : 0;
    EXPECT_EQ(blue, 2);
    ExpectPixels(image, {
        {0, 0, ShapeBlue},
        {4, 4, ShapeBlue},
        {12, 12, ShapeBlue},
    });

    // Opacity does not apply to patterns.
    shape.ShapeOpacity = 50;
    image = Paint(shape, 16, 16, wxRect(0, 0, 16, 16));
    EXPECT_EQ(PixelAt(image, 1, 0), ShapeRed);

    // A style outside the table paints nothing.
    shape.ShapePatternStyle = 48;
    EXPECT_EQ(PixelAt(Paint(shape, 16, 16, wxRect(0, 0, 16, 16)), 1, 0), ShapeWhite);
}

TEST(WebShape, ImageFill)
{
    REQUIRE_DISPLAY();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    ScratchFolder folder;
    // 10 by 10: red with a green first column.
    wxImage tile(10, 10);
    tile.SetRGB(wxRect(0, 0, 10, 10), 255, 0, 0);
    tile.SetRGB(wxRect(0, 0, 1, 10), 0, 255, 0);
    const wxString file = (folder / "tile.png").string();
    ASSERT_TRUE(tile.SaveFile(file, wxBITMAP_TYPE_PNG));

    CWebShape shape;
    Plain(shape, CWebShape::FillImage);
    shape.ShapeBackgroundImage = file;
    // Tiled from the shape's own top-left corner.
    wxImage image = Paint(shape, 60, 40, wxRect(5, 5, 40, 30));
    ExpectPixels(image, {
        {5, 5, ShapeGreen},
        {6, 5, ShapeRed},
        {15, 20, ShapeGreen},
        {44, 34, ShapeRed},
        {45, 20, ShapeWhite},
        {4, 20, ShapeWhite},
    });
    EXPECT_TRUE(shape.ImageFillBitmap);

    // Half opacity halves the image's alpha; the cached bitmap is kept until
    // it is dropped.
    CWebShape faded;
    Plain(faded, CWebShape::FillImage);
    faded.ShapeBackgroundImage = file;
    faded.ShapeOpacity = 50;
    image = Paint(faded, 60, 40, wxRect(5, 5, 40, 30));
    EXPECT_TRUE(ColourNear(PixelAt(image, 6, 5), wxColour(255, 128, 128), 3));

    // No image, or one that does not load: no fill, nothing cached.
    for (const wxString& name : {wxString(), wxString((folder / "missing.png").string())})
    {
        CWebShape empty;
        Plain(empty, CWebShape::FillImage);
        empty.ShapeBackgroundImage = name;
        EXPECT_EQ(PixelAt(Paint(empty, 60, 40, wxRect(5, 5, 40, 30)), 20, 20), ShapeWhite);
        EXPECT_FALSE(empty.ImageFillBitmap);
    }
}

TEST(WebShape, BorderStyles)
{
    REQUIRE_DISPLAY();
    // The border-coloured pixels along the top edge of a 100 by 40 frame
    // (x 10 to 89), and the longest unbroken run of them.
    struct Edge
    {
        int count = 0;
        int longest = 0;
    };
    auto topEdge = [](CWebShape& shape, wxImage& image) {
        image = Paint(shape, 100, 40, wxRect(0, 0, 100, 40));
        Edge edge;
        int run = 0;
        for (int x = 10; x < 90; ++x)
        {
            const bool blue = PixelAt(image, x, 1) == ShapeBlue;
            edge.count += blue ? 1 : 0;
            run = blue ? run + 1 : 0;
            edge.longest = std::max(edge.longest, run);
        }
        return edge;
    };

    struct Case
    {
        int style;
        int minCount, maxCount;
        int minRun, maxRun;
    };
    const Case cases[] = {
        {CWebShape::BorderSolid, 80, 80, 80, 80},
        {CWebShape::BorderDash, 30, 60, 6, 12},         // short dashes
        {CWebShape::BorderDot, 20, 50, 1, 5},           // dots
        {CWebShape::BorderDashDot, 30, 60, 6, 12},
        {CWebShape::BorderDashDotDot, 40, 70, 14, 30},  // long dashes
        {CWebShape::BorderInset, 0, 0, 0, 0},           // no border
    };
    for (const Case& c : cases)
    {
        CWebShape shape;
        Plain(shape, CWebShape::FillTransparent);
        shape.ShapeBorderWidth = 2;
        shape.ShapeBorderColor = ShapeBlue;
        shape.ShapeBorderStyle = c.style;
        wxImage image;
        const Edge edge = topEdge(shape, image);
        EXPECT_GE(edge.count, c.minCount) << "style " << c.style;
        EXPECT_LE(edge.count, c.maxCount) << "style " << c.style;
        EXPECT_GE(edge.longest, c.minRun) << "style " << c.style;
        EXPECT_LE(edge.longest, c.maxRun) << "style " << c.style;
        EXPECT_EQ(PixelAt(image, 50, 20), ShapeWhite) << "style " << c.style;
    }

    // Width 2: the border covers the rectangle's outer two pixels.
    CWebShape framed;
    Plain(framed, CWebShape::FillSolid);
    framed.ShapeBorderWidth = 2;
    framed.ShapeBorderColor = ShapeBlue;
    wxImage image = Paint(framed, 60, 60, wxRect(10, 10, 40, 40));
    ExpectPixels(image, {
        {10, 30, ShapeBlue},
        {11, 30, ShapeBlue},
        {12, 30, ShapeRed},
        {49, 30, ShapeBlue},
        {50, 30, ShapeWhite},
        {9, 30, ShapeWhite},
    });

    // Style 5 with width 20: the width is held at 16, the shape is inset by
    // 32 on every side and no border is drawn.
    CWebShape inset;
    Plain(inset, CWebShape::FillSolid);
    inset.ShapeBorderWidth = 20;
    inset.ShapeBorderColor = ShapeBlue;
    inset.ShapeBorderStyle = CWebShape::BorderInset;
    image = Paint(inset, 100, 100, wxRect(0, 0, 100, 100));
    EXPECT_EQ(inset.ShapeBorderWidth, 16);
    ExpectPixels(image, {
        {31, 50, ShapeWhite},
        {50, 50, ShapeRed},
        {68, 50, ShapeWhite},
    });
    for (int x = 0; x < 100; ++x)
        ASSERT_NE(PixelAt(image, x, 50), ShapeBlue) << x;

    // Half opacity also fades the border.
    framed.ShapeOpacity = 50;
    image = Paint(framed, 60, 60, wxRect(10, 10, 40, 40));
    EXPECT_TRUE(ColourNear(PixelAt(image, 10, 30), wxColour(128, 128, 255), 3));
    EXPECT_TRUE(ColourNear(PixelAt(image, 30, 30), wxColour(255, 128, 128), 3));
}

TEST(WebShape, RoundRect)
{
    REQUIRE_DISPLAY();
    CWebShape shape;
    Plain(shape, CWebShape::FillSolid);
    shape.CornerRadius = 20;
    shape.SetType(CWebShape::TypeRoundRect);
    wxImage image = Paint(shape, 120, 80, wxRect(10, 10, 100, 60));
    EXPECT_EQ(shape.OutlineRect, wxRect(10, 10, 100, 60));   // rebuilt at the drawn size
    ExpectPixels(image, {
        {12, 12, ShapeWhite}, // cut corner
        {107, 67, ShapeWhite},
        {10, 40, ShapeRed}, // straight edges reach the rectangle
        {60, 10, ShapeRed},
        {20, 20, ShapeRed},
    });

    // Radius limited to half of a narrow side, so that the arcs of two
    // corners never overlap: 24 wide gives 12.
    CWebShape narrow;
    Plain(narrow, CWebShape::FillSolid);
    narrow.SetType(CWebShape::TypeRoundRect);
    image = Paint(narrow, 24, 90, wxRect(0, 0, 24, 90));
    ExpectPixels(image, {
        {0, 3, ShapeWhite},
        {0, 13, ShapeRed}, // the straight edge starts 12 down, not 16 or 20
        {0, 76, ShapeRed},
        {0, 86, ShapeWhite},
        {12, 2, ShapeRed}, // the top edge's middle is reached
    });

    // A solid border on a rounded rectangle is drawn only for PNG output;
    // a dashed one always.
    CWebShape bordered;
    Plain(bordered, CWebShape::FillTransparent);
    bordered.ShapeBorderWidth = 2;
    bordered.ShapeBorderColor = ShapeBlue;
    bordered.SetType(CWebShape::TypeRoundRect);
    bordered.PngOutput = false;
    EXPECT_EQ(PixelAt(Paint(bordered, 120, 80, wxRect(0, 0, 120, 80)), 60, 1), ShapeWhite);
    bordered.ShapeBorderStyle = CWebShape::BorderDash;
    image = Paint(bordered, 120, 80, wxRect(0, 0, 120, 80));
    int blue = 0;
    for (int x = 30; x < 90; ++x)
        blue += PixelAt(image, x, 1) == ShapeBlue ? 1 : 0;
    EXPECT_GT(blue, 10);
    bordered.ShapeBorderStyle = CWebShape::BorderSolid;
    bordered.PngOutput = true;
    EXPECT_EQ(PixelAt(Paint(bordered, 120, 80, wxRect(0, 0, 120, 80)), 60, 1), ShapeBlue);
}

TEST(WebShape, AngleAndHardShadow)
{
    REQUIRE_DISPLAY();
    // A 100 by 20 bar turned by 90 degrees about its centre stands upright.
    CWebShape bar;
    Plain(bar, CWebShape::FillSolid);
    bar.Angle = 90;
    wxImage image = Paint(bar, 100, 100, wxRect(0, 40, 100, 20));
    ExpectPixels(image, {
        {50, 5, ShapeRed},
        {50, 95, ShapeRed},
        {5, 50, ShapeWhite},
        {95, 50, ShapeWhite},
    });

    // Blur 0: a hard copy of the outline, offset, in the shadow colour
    // whatever the shadow opacity.
    CWebShape shape;
    Plain(shape, CWebShape::FillSolid);
    shape.ShadowEnabled = true;
    shape.ShadowBlur = 0;
    shape.ShadowOffsetX = 5;
    shape.ShadowOffsetY = 5;
    shape.ShadowColor = ShapeGreen;
    shape.ShadowOpacity = 10;
    image = Paint(shape, 60, 60, wxRect(10, 10, 30, 30));
    ExpectPixels(image, {
        {20, 20, ShapeRed},
        {42, 42, ShapeGreen},
        {44, 44, ShapeGreen},
        {45, 45, ShapeWhite},
        {12, 42, ShapeWhite},
    });

    // Opacity 0: no shadow at all.
    shape.ShadowOpacity = 0;
    image = Paint(shape, 60, 60, wxRect(10, 10, 30, 30));
    EXPECT_EQ(PixelAt(image, 42, 42), ShapeWhite);

    // A blurred shadow, margin (6 - 1) * 1.5 on each side: painted outside
    // the canvas it is not kept.
    shape.ShadowOpacity = 50;
    shape.ShadowBlur = 6;
    const size_t kept = CKeptPictures::GetKeptBytes();
    image = Paint(shape, 80, 80, wxRect(10, 10, 30, 30));
    EXPECT_NE(PixelAt(image, 44, 30), ShapeWhite);
    EXPECT_EQ(shape.ShadowCacheRect, wxRect(10, 10, 30, 30));
    EXPECT_EQ(CKeptPictures::GetKeptBytes(), kept);
}

// A shape whose turned box lies past the pixel bound is refused before it
// is drawn or turned: a 32000 by 1000 rectangle (within the bound as it
// stands) turned 45 degrees would need 23,000 by 23,000 pixels. Run in a
// child process whose peak memory is measured from the call on; a shape
// turned within the bound is still written.
TEST(WebShape, ATurnedBoxPastTheBoundIsRefusedBeforeDrawing)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder{"orvelle-turned-shape"};
    const struct
    {
        wxRect rect;
        int angle;
        bool written;
    } cases[] = {
        {wxRect(0, 0, 32000, 1000), 45, false},
        {wxRect(0, 0, 32000, 1000), -135, false},
        {wxRect(0, 0, 300, 100), 45, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.angle);
        const wxString path = folder.W("turned.png");
        const int answer = RunWithFileSizeLimit(RLIM_INFINITY, [&]() {
            CWebShape shape;
            Plain(shape, CWebShape::FillSolid);
            shape.Rect = c.rect;
            shape.Angle = c.angle;
            shape.PngOutput = true;
            bool written = false;
            const long grown = PeakGrowthKbOf([&] { written = shape.Save(path); });
            return (written ? 1 : 0) + (grown < 0 || grown > 300 * 1024 ? 2 : 0);
        });
        EXPECT_EQ(answer, c.written ? 1 : 0) << "1: written, 2: more than 300 MB used";
        EXPECT_EQ(wxFileExists(path), c.written);
        if (c.written)
            wxRemoveFile(path);
    }
}
