#include "foundation/Border.h"
#include "foundation/ShadowBlur.h"

#include "support/PixelProbe.h"
#include "support/TestSupport.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <climits>
#include <functional>
#include <memory>
#include <vector>

namespace
{

const wxColour Ink(200, 100, 40);
// The browser's shades of Ink (BorderTest.SideShadesAreTheBrowsers).
const wxColour Shadowed = CBorder::SideShade(Ink, false);
const wxColour Lit = CBorder::SideShade(Ink, true);
const wxColour Paper(255, 255, 255);

wxImage PaintBorder(CBorder& border, const wxRect& rect, int width = 26, int height = 22)
{
    return PaintOnWhite(width, height, [&](wxDC& dc) { border.Draw(&dc, rect); });
}

CBorder MakeBorder(int style, int width, int radius = 0)
{
    CBorder border;
    border.SetColor(Ink);
    border.SetStyle(style);
    border.SetWidth(width);
    border.SetRadius(radius);
    return border;
}

bool IsBlank(const wxImage& image)
{
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (PixelAt(image, x, y) != Paper)
                return false;
    return true;
}

bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

// Where two pictures of one size first differ, for a failure's message.
std::string FirstDifference(const wxImage& actual, const wxImage& expected)
{
    for (int y = 0; y < expected.GetHeight(); ++y)
        for (int x = 0; x < expected.GetWidth(); ++x)
            if (PixelAt(actual, x, y) != PixelAt(expected, x, y))
                return "first difference at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                       PixelAt(actual, x, y).GetAsString(wxC2S_CSS_SYNTAX).ToStdString() + " instead of " +
                       PixelAt(expected, x, y).GetAsString(wxC2S_CSS_SYNTAX).ToStdString();
    return std::string();
}

// Longest run of Ink pixels along a row, and whether the row also holds
// white pixels between its first and last Ink pixel.
struct RowRuns
{
    int longest = 0;
    bool gaps = false;
};

RowRuns ScanRow(const wxImage& image, int y, int from, int to)
{
    RowRuns runs;
    int current = 0;
    bool seenInk = false;
    bool pendingGap = false;
    for (int x = from; x <= to; ++x)
    {
        const wxColour pixel = PixelAt(image, x, y);
        if (pixel == Ink)
        {
            ++current;
            runs.longest = std::max(runs.longest, current);
            runs.gaps = runs.gaps || pendingGap;
            seenInk = true;
        }
        else
        {
            current = 0;
            if (seenInk && pixel == Paper)
                pendingGap = true;
        }
    }
    return runs;
}

} // namespace

TEST(BorderTest, ConstructorAndSettersCoverAllFourSides)
{
    CBorder border;
    for (int side = 0; side < 4; ++side)
    {
        EXPECT_EQ(border.m_color[side], wxColour(0, 0, 0));
        EXPECT_EQ(border.m_color[side].Alpha(), wxALPHA_OPAQUE);
        EXPECT_EQ(border.m_style[side], 3);
        EXPECT_EQ(border.m_width[side], 1);
        EXPECT_EQ(border.m_radius[side], 0);
    }

    border.SetColor(Ink);
    border.SetStyle(6);
    border.SetWidth(7);
    border.SetRadius(9);
    for (int side = 0; side < 4; ++side)
    {
        EXPECT_EQ(border.m_color[side], Ink);
        EXPECT_EQ(border.m_style[side], 6);
        EXPECT_EQ(border.m_width[side], 7);
        EXPECT_EQ(border.m_radius[side], 9);
    }
}

TEST(BorderTest, StyleNamesAreTheCssKeywords)
{
    const std::vector<std::pair<int, const char*>> cases = {
        {-1, "none"},    {0, "none"},   {1, "dotted"}, {2, "dashed"},
        {3, "solid"},    {4, "double"}, {5, "groove"}, {6, "ridge"},
        {7, "inset"},    {8, "outset"}, {9, "none"},   {1000, "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CBorder::GetStyleName(c.first), c.second) << "style " << c.first;
}

// The colours headless Chromium gave the top (shadowed) and bottom (lit)
// sides of a border of each colour in the inset style; within one step of
// rounding.
TEST(BorderTest, SideShadesAreTheBrowsers)
{
    const struct
    {
        wxColour in, shadowed, lit;
    } cases[] = {
        {wxColour(40, 110, 190), wxColour(22, 61, 106), wxColour(53, 148, 255)},
        {wxColour(200, 100, 40), wxColour(116, 58, 23), wxColour(255, 127, 51)},
        {wxColour(128, 128, 128), wxColour(44, 44, 44), wxColour(212, 212, 212)},
        {wxColour(255, 0, 0), wxColour(171, 0, 0), wxColour(255, 0, 0)},
        // Dark enough to darken to black on the shadowed side.
        {wxColour(60, 60, 60), wxColour(0, 0, 0), wxColour(144, 144, 144)},
        {wxColour(0, 50, 0), wxColour(0, 0, 0), wxColour(0, 134, 0)},
        {wxColour(33, 33, 33), wxColour(0, 0, 0), wxColour(117, 117, 117)},
        // Near black: lightened on both sides.
        {wxColour(0, 0, 0), wxColour(84, 84, 84), wxColour(168, 168, 168)},
        {wxColour(31, 31, 31), wxColour(115, 115, 115), wxColour(199, 199, 199)},
        {wxColour(10, 20, 30), wxColour(38, 76, 114), wxColour(66, 132, 198)},
        {wxColour(0, 0, 60), wxColour(0, 0, 144), wxColour(0, 0, 229)},
        // Near white: kept on the lit side.
        {wxColour(255, 255, 255), wxColour(171, 171, 171), wxColour(255, 255, 255)},
        {wxColour(236, 236, 236), wxColour(152, 152, 152), wxColour(236, 236, 236)},
        {wxColour(234, 234, 234), wxColour(150, 150, 150), wxColour(255, 255, 255)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.in.GetAsString(wxC2S_CSS_SYNTAX).ToStdString());
        EXPECT_TRUE(ColourNear(CBorder::SideShade(c.in, false), c.shadowed, 1));
        EXPECT_TRUE(ColourNear(CBorder::SideShade(c.in, true), c.lit, 1));
    }
    EXPECT_EQ(CBorder::SideShade(wxColour(200, 100, 40, 10), true).Alpha(), wxALPHA_OPAQUE);
}

TEST(BorderTest, NullDeviceContextDrawsNothing)
{
    CBorder border;
    border.Draw(nullptr, wxRect(0, 0, 10, 10));
    border.SetRadius(3);
    border.Draw(nullptr, wxRect(0, 0, 10, 10));
}

// Square borders on the rectangle (2, 2, 20, 16): the outer box spans 2..21
// by 2..17; the bands end one pixel short of the last column and row, which
// stay white.
TEST(BorderDrawTest, SquareStylesPaintTheirBands)
{
    REQUIRE_DISPLAY();

    enum Kind { W, C, D, L };
    struct Probe
    {
        int x, y;
        Kind kind;
    };
    struct Case
    {
        const char* name;
        int style;
        int width;
        std::vector<Probe> probes;
    };
    // Width 4: the inner box spans 6..17 by 6..13; the bands' middle lines lie
    // at x 4 and 19, y 4 and 15.
    const std::vector<Case> cases = {
        {"none", 0, 4, {{2, 10, W}, {12, 2, W}, {20, 10, W}, {12, 16, W}}},
        {"unknown", 9, 4, {{2, 10, W}, {12, 2, W}, {20, 10, W}, {12, 16, W}}},
        {"solid", 3, 4,
         {{2, 10, C}, {5, 10, C}, {6, 10, W}, {12, 2, C}, {12, 5, C}, {17, 10, C}, {20, 10, C},
          {21, 10, W}, {12, 13, C}, {12, 16, C}, {12, 17, W}, {3, 2, C}, {1, 10, W}}},
        {"inset", 7, 4, {{2, 10, D}, {5, 10, D}, {12, 2, D}, {20, 10, L}, {17, 10, L}, {12, 16, L}, {3, 2, D}}},
        {"outset", 8, 4, {{2, 10, L}, {5, 10, L}, {12, 2, L}, {20, 10, D}, {17, 10, D}, {12, 16, D}, {3, 2, L}}},
        {"groove", 5, 4,
         {{2, 10, D}, {3, 10, D}, {4, 10, L}, {5, 10, L}, {12, 2, D}, {12, 5, L},
          {20, 10, L}, {19, 10, L}, {18, 10, D}, {17, 10, D}, {12, 16, L}, {12, 13, D}}},
        {"ridge", 6, 4,
         {{2, 10, L}, {3, 10, L}, {4, 10, D}, {5, 10, D}, {12, 2, L}, {12, 5, D},
          {20, 10, D}, {19, 10, D}, {18, 10, L}, {17, 10, L}, {12, 16, D}, {12, 13, L}}},
        // An odd width: the left and top sides' outer band takes the odd
        // pixel, the right and bottom sides' inner one (inner box 7..15 by
        // 7..11).
        {"groove 5", 5, 5,
         {{2, 10, D}, {4, 10, D}, {5, 10, L}, {6, 10, L}, {7, 10, W}, {12, 4, D}, {12, 5, L},
          {20, 10, L}, {19, 10, L}, {18, 10, D}, {16, 10, D}, {15, 10, W}, {12, 16, L}, {12, 15, L},
          {12, 14, D}, {12, 12, D}}},
        // Two 1-pixel bands with 2 pixels between them.
        {"double 4", 4, 4,
         {{2, 10, C}, {3, 10, W}, {4, 10, W}, {5, 10, C}, {6, 10, W}, {12, 2, C}, {12, 3, W}, {12, 5, C},
          {20, 10, C}, {19, 10, W}, {17, 10, C}, {12, 16, C}, {12, 14, W}, {12, 13, C}}},
        // Two 2-pixel bands with 1 pixel between them (inner box 7..16 by 7..12).
        {"double 5", 4, 5,
         {{2, 10, C}, {3, 10, C}, {4, 10, W}, {5, 10, C}, {6, 10, C}, {7, 10, W},
          {12, 2, C}, {12, 3, C}, {12, 4, W}, {12, 5, C}, {12, 6, C}, {12, 7, W}}},
        // Width 1: four 1-pixel lines; the right and bottom ones lie on the
        // inner box's right column and bottom row.
        {"solid 1", 3, 1,
         {{2, 10, C}, {3, 10, W}, {12, 2, C}, {12, 3, W}, {20, 10, C}, {21, 10, W}, {19, 10, W},
          {12, 16, C}, {12, 17, W}, {12, 15, W}}},
        {"inset 1", 7, 1, {{2, 10, D}, {12, 2, D}, {20, 10, L}, {12, 16, L}}},
        // No room for two bands: a line of the colour itself.
        {"ridge 1", 6, 1, {{2, 10, C}, {12, 2, C}, {20, 10, C}, {12, 16, C}}},
        {"groove 1", 5, 1, {{2, 10, C}, {12, 2, C}, {20, 10, C}, {12, 16, C}}},
        // No room for two lines: drawn as one solid line.
        {"double 1", 4, 1, {{2, 10, C}, {12, 2, C}, {20, 10, C}, {12, 16, C}, {3, 10, W}}},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBorder border = MakeBorder(c.style, c.width);
        const wxImage image = PaintBorder(border, wxRect(2, 2, 20, 16));
        EXPECT_EQ(PixelAt(image, 12, 10), Paper) << "middle";
        for (const Probe& probe : c.probes)
        {
            const wxColour expected = probe.kind == C   ? Ink
                                      : probe.kind == D ? Shadowed
                                      : probe.kind == L ? Lit
                                                        : Paper;
            EXPECT_EQ(PixelAt(image, probe.x, probe.y), expected) << "at " << probe.x << "," << probe.y;
        }
    }
}

TEST(BorderDrawTest, SidesAreDrawnEachWithItsOwnValues)
{
    REQUIRE_DISPLAY();

    CBorder border = MakeBorder(3, 1);
    // Left solid 2, top none, right inset 3, bottom outset 4.
    border.m_width[0] = 2;
    border.m_width[1] = 0;
    border.m_style[1] = 0;
    border.m_width[2] = 3;
    border.m_style[2] = 7;
    border.m_width[3] = 4;
    border.m_style[3] = 8;
    border.m_color[0] = *wxBLUE;

    const wxImage image = PaintBorder(border, wxRect(2, 2, 20, 16));
    ExpectPixels(image, {
        {2, 8, *wxBLUE},
        {3, 8, *wxBLUE},
        {4, 8, Paper},
        {12, 2, Paper},
        {17, 8, Paper},
        {18, 8, Lit},
        {20, 8, Lit},
        {12, 12, Paper},
        {12, 13, Shadowed},
        {12, 16, Shadowed},
        {12, 17, Paper},
    });
}

// Square shaded borders on their boxes, probed where headless Chromium
// painted these pixels: where two sides of one shade meet they join without
// a seam, the groove's bands turning the corner as a step; where a shadowed
// side meets a lit one the corner is split along its diagonal, the pixels
// it halves a blend of the two shades rather than of a shade and the page.
TEST(BorderDrawTest, ShadedCornersAreJoinedAndSplitAsTheBrowsers)
{
    REQUIRE_DISPLAY();
    const wxColour blue(40, 110, 190);
    const wxColour shadowed(22, 61, 106);
    const wxColour lit(53, 148, 255);
    const wxColour blend(37, 104, 181);
    CBorder groove;
    groove.SetColor(blue);
    groove.SetStyle(CBorder::StyleGroove);
    groove.SetWidth(5);
    CBorder inset;
    inset.SetColor(blue);
    inset.SetStyle(CBorder::StyleInset);
    inset.SetWidth(1);
    const wxImage image = PaintOnWhite(64, 96, [&](wxDC& dc) {
        groove.DrawOnBox(&dc, wxRect(10, 10, 50, 40));
        inset.DrawOnBox(&dc, wxRect(10, 60, 42, 32));
    });
    const PixelProbe probes[] = {
        // Groove, top left: the outer bands meet, then the inner ones.
        {10, 10, shadowed}, {11, 11, shadowed}, {12, 12, shadowed}, {12, 13, shadowed}, {13, 12, shadowed},
        {13, 13, lit}, {14, 14, lit}, {14, 30, lit}, {15, 30, Paper},
        // Top right: split along the diagonal through both bands.
        {58, 10, shadowed}, {59, 10, blend}, {59, 11, lit}, {57, 12, shadowed}, {58, 12, lit},
        {56, 13, blend}, {57, 13, shadowed}, {55, 14, blend}, {56, 14, shadowed}, {55, 15, shadowed},
        // Bottom right: the inner (shadowed) bands and the outer ones meet.
        {55, 45, shadowed}, {57, 47, shadowed}, {58, 47, lit}, {57, 48, lit}, {59, 49, lit}, {60, 50, Paper},
        // Bottom left.
        {10, 49, blend}, {11, 48, blend}, {12, 48, lit}, {12, 47, shadowed}, {13, 46, blend}, {14, 45, blend},
        {13, 45, lit},
        // The middle of each side: 3 outer pixels at the left and top, 2 at
        // the right and bottom.
        {12, 30, shadowed}, {13, 30, lit}, {57, 30, shadowed}, {58, 30, lit}, {30, 12, shadowed}, {30, 13, lit},
        {30, 47, shadowed}, {30, 48, lit},
        // A 1-pixel inset border: each split corner one blended pixel.
        {10, 60, shadowed}, {50, 60, shadowed}, {51, 60, blend}, {51, 61, lit}, {51, 91, lit}, {11, 91, lit},
        {10, 91, blend}, {10, 90, shadowed}, {11, 61, Paper},
    };
    for (const PixelProbe& probe : probes)
        EXPECT_TRUE(ColourNear(PixelAt(image, probe.x, probe.y), probe.colour, 2))
            << "at " << probe.x << "," << probe.y;
}

TEST(BorderDrawTest, DottedAndDashedSquareBordersAreBrokenLines)
{
    REQUIRE_DISPLAY();

    // A long thin box, width 2: the top band's pen runs along row 1.
    const wxRect rect(0, 0, 120, 20);
    CBorder dotted = MakeBorder(1, 2);
    CBorder dashed = MakeBorder(2, 2);
    const wxImage dottedImage = PaintBorder(dotted, rect, 120, 20);
    const wxImage dashedImage = PaintBorder(dashed, rect, 120, 20);

    const RowRuns dots = ScanRow(dottedImage, 1, 10, 110);
    const RowRuns dashes = ScanRow(dashedImage, 1, 10, 110);
    EXPECT_TRUE(dots.gaps);
    EXPECT_TRUE(dashes.gaps);
    EXPECT_GT(dots.longest, 0);
    EXPECT_GT(dashes.longest, dots.longest);
    EXPECT_EQ(PixelAt(dottedImage, 60, 10), Paper);
    EXPECT_EQ(PixelAt(dashedImage, 60, 10), Paper);

    // A band of width 0 shows nothing at all.
    CBorder empty = MakeBorder(1, 0);
    EXPECT_TRUE(IsBlank(PaintBorder(empty, rect, 120, 20)));
}

// Rounded outlines on (0, 0, 40, 30) with width 3: the pen runs 1.5 pixels
// inside the rectangle and covers its outer 3 pixels.
TEST(BorderDrawTest, RoundedOutline)
{
    REQUIRE_DISPLAY();

    const wxRect rect(0, 0, 40, 30);
    CBorder solid = MakeBorder(3, 3, 8);
    const wxImage image = PaintBorder(solid, rect, 40, 30);
    EXPECT_EQ(PixelAt(image, 0, 0), Paper) << "rounded corner";
    EXPECT_EQ(PixelAt(image, 1, 1), Paper) << "rounded corner";
    EXPECT_EQ(PixelAt(image, 20, 1), Ink) << "top edge";
    EXPECT_EQ(PixelAt(image, 1, 15), Ink) << "left edge";
    EXPECT_EQ(PixelAt(image, 38, 15), Ink) << "right edge";
    EXPECT_EQ(PixelAt(image, 20, 28), Ink) << "bottom edge";
    EXPECT_EQ(PixelAt(image, 20, 15), Paper) << "middle";
    EXPECT_EQ(PixelAt(image, 20, 4), Paper) << "inside the pen";

    // Nothing for width 0 or a style that shows no border.
    for (const auto& values : std::vector<std::pair<int, int>>{{3, 0}, {0, 3}, {9, 3}, {-1, 3}})
    {
        CBorder border = MakeBorder(values.first, values.second, 8);
        EXPECT_TRUE(IsBlank(PaintBorder(border, rect, 40, 30)))
            << "style " << values.first << " width " << values.second;
    }
}

TEST(BorderDrawTest, RadiusBeyondTheRectangleStaysAClosedRoundedOutline)
{
    REQUIRE_DISPLAY();

    CBorder border = MakeBorder(3, 3, 100);
    const wxImage image = PaintBorder(border, wxRect(0, 0, 40, 30), 40, 30);
    ExpectPixels(image, {
        {0, 0, Paper},
        {20, 1, Ink},
        {20, 28, Ink},
        {1, 15, Ink},
        {20, 15, Paper},
    });
    // No stroke crosses the inside.
    for (int y = 4; y < 26; ++y)
        EXPECT_EQ(PixelAt(image, 20, y), Paper) << "row " << y;
}

TEST(BorderDrawTest, DashedUsesShortDashesSquareAndLongDashesRounded)
{
    REQUIRE_DISPLAY();

    const wxRect rect(0, 0, 120, 20);
    CBorder square = MakeBorder(2, 2);
    CBorder rounded = MakeBorder(2, 2, 2);
    CBorder roundedDots = MakeBorder(1, 2, 2);
    const RowRuns shortDashes = ScanRow(PaintBorder(square, rect, 120, 20), 1, 10, 110);
    const RowRuns longDashes = ScanRow(PaintBorder(rounded, rect, 120, 20), 1, 10, 110);
    const RowRuns dots = ScanRow(PaintBorder(roundedDots, rect, 120, 20), 1, 10, 110);
    EXPECT_TRUE(shortDashes.gaps);
    EXPECT_TRUE(longDashes.gaps);
    EXPECT_TRUE(dots.gaps);
    EXPECT_GT(longDashes.longest, shortDashes.longest);
    EXPECT_GT(shortDashes.longest, dots.longest);
}

// Widths from crafted files draw as the widest paintable band instead of
// overflowing the edges computed from them.
TEST(BorderDrawTest, WidthsBeyondThePaintBoundDrawAsTheBound)
{
    for (int style : {CBorder::StyleSolid, CBorder::StyleDouble, CBorder::StyleGroove})
    {
        SCOPED_TRACE(style);
        for (const auto& c : {std::make_pair(INT_MAX, MaxPaintSide), std::make_pair(INT_MIN, -MaxPaintSide)})
        {
            CBorder crafted = MakeBorder(style, c.first);
            CBorder bound = MakeBorder(style, c.second);
            EXPECT_TRUE(SameImage(PaintBorder(crafted, wxRect(5, 5, 10, 6)), PaintBorder(bound, wxRect(5, 5, 10, 6))));
        }
        CBorder rounded = MakeBorder(style, INT_MAX, 3);
        CBorder roundedBound = MakeBorder(style, MaxPaintSide, 3);
        EXPECT_TRUE(SameImage(PaintBorder(rounded, wxRect(5, 5, 10, 6)), PaintBorder(roundedBound, wxRect(5, 5, 10, 6))));
    }
}

namespace
{
// A band piece as the toolkit draws its outline: a 1-pixel line along the
// piece when it is 1 pixel thick, otherwise the filled quadrilateral.
void DrawPieceOutline(wxDC& dc, const wxPoint points[4], const wxColour& colour, int side)
{
    const bool vertical = side == CBorder::SideLeft || side == CBorder::SideRight;
    const int thickness = vertical ? std::abs(points[2].x - points[1].x) : std::abs(points[1].y - points[2].y);
    if (thickness == 1)
    {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
        if (side == CBorder::SideLeft)
            dc.DrawLine(points[0].x, points[1].y, points[0].x, points[3].y);
        else if (side == CBorder::SideTop)
            dc.DrawLine(points[0].x, points[1].y, points[1].x, points[1].y);
        else if (side == CBorder::SideRight)
            dc.DrawLine(points[2].x, points[0].y, points[2].x, points[1].y);
        else
            dc.DrawLine(points[1].x, points[3].y, points[3].x, points[3].y);
        return;
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    wxPoint corners[4] = {points[0], points[1], points[2], points[3]};
    dc.DrawPolygon(4, corners, 0, 0, wxODDEVEN_RULE);
}

// The four corners of a rectangle given by inclusive edges, in the order
// the border's pieces take them: bottom-left, top-left, top-right,
// bottom-right.
void PieceCorners(wxPoint corners[4], int left, int top, int right, int bottom)
{
    corners[0] = wxPoint(left, bottom);
    corners[1] = wxPoint(left, top);
    corners[2] = wxPoint(right, top);
    corners[3] = wxPoint(right, bottom);
}
} // namespace

// Every band piece paints byte for byte what its outline filled (or its
// 1-pixel line stroked) paints: bands of equal and unequal widths, bands
// of no width, inner edges outside the outer ones, lines running back, in
// an opaque and a translucent colour, followed by a fill that shows the
// pen and brush the piece leaves set.
TEST(BorderDrawTest, BandPiecesPaintWhatTheirOutlinesPaint)
{
    REQUIRE_DISPLAY();
    struct Bands
    {
        const char* name;
        wxRect outer;
        int left, top, right, bottom; // band widths
    };
    const std::vector<Bands> cases = {
        {"1 each", wxRect(3, 2, 30, 20), 1, 1, 1, 1},
        {"2 each", wxRect(3, 2, 30, 20), 2, 2, 2, 2},
        {"5 each", wxRect(1, 1, 33, 25), 5, 5, 5, 5},
        {"unequal", wxRect(2, 3, 31, 22), 1, 3, 6, 2},
        {"one side none", wxRect(2, 3, 31, 22), 4, 0, 3, 2},
        {"bands meeting", wxRect(4, 4, 9, 8), 5, 4, 5, 4},
        {"inner outside", wxRect(6, 6, 20, 14), -2, -1, -3, -2},
        {"thin box", wxRect(2, 2, 30, 3), 2, 2, 2, 2},
        // Lines that run back: the inner edge before the outer one.
        {"flat box", wxRect(3, 5, 20, 1), 1, 1, 1, 1},
        {"narrow box", wxRect(5, 3, 1, 20), 1, 1, 1, 1},
        {"long lines", wxRect(0, 0, 36, 28), 1, 1, 1, 1},
    };
    // The context as the canvas has it, without antialiasing, zoomed, and
    // clipped.
    struct Context
    {
        const char* name;
        std::function<void(wxDC&)> set;
    };
    const std::vector<Context> contexts = {
        {"plain", [](wxDC&) {}},
        {"no antialiasing",
         [](wxDC& dc) {
             if (wxGraphicsContext* context = dc.GetGraphicsContext())
                 context->SetAntialiasMode(wxANTIALIAS_NONE);
         }},
        {"zoomed", [](wxDC& dc) { dc.SetUserScale(1.5, 1.5); }},
        {"clipped across the pieces", [](wxDC& dc) { dc.SetClippingRegion(4, 3, 21, 15); }},
        // Every pixel's edges split between two pixels.
        {"moved half a pixel",
         [](wxDC& dc) {
             if (wxGraphicsContext* context = dc.GetGraphicsContext())
                 context->Translate(0.5, 0.5);
         }},
        {"moved half a pixel across", [](wxDC& dc) {
             if (wxGraphicsContext* context = dc.GetGraphicsContext())
                 context->Translate(0.5, 0);
         }},
    };
    for (const Context& context : contexts)
    for (const wxColour& colour : {Ink, wxColour(20, 120, 220, 128)})
        for (const Bands& c : cases)
            for (int side = 0; side < 4; ++side)
            {
                SCOPED_TRACE(::testing::Message() << context.name << ", " << c.name << " side " << side << " alpha "
                                                  << int(colour.Alpha()));
                wxPoint o[4], i[4];
                const int outerRight = c.outer.x + c.outer.width - 1;
                const int outerBottom = c.outer.y + c.outer.height - 1;
                PieceCorners(o, c.outer.x, c.outer.y, outerRight, outerBottom);
                PieceCorners(i, c.outer.x + c.left, c.outer.y + c.top, outerRight - c.right, outerBottom - c.bottom);
                const int next = (side + 1) % 4;
                const wxPoint points[4] = {o[side], o[next], i[next], i[side]};
                // The fill after the piece uses whatever pen and brush it left.
                const auto after = [](wxDC& dc) { dc.DrawRectangle(14, 8, 6, 5); };
                const wxImage expected = PaintOnWhite(36, 28, [&](wxDC& dc) {
                    context.set(dc);
                    DrawPieceOutline(dc, points, colour, side);
                    after(dc);
                });
                CBorder border;
                const wxImage actual = PaintOnWhite(36, 28, [&](wxDC& dc) {
                    context.set(dc);
                    border.DrawPolygon(&dc, points, colour, side);
                    after(dc);
                });
                EXPECT_TRUE(SameImage(actual, expected)) << FirstDifference(actual, expected);
            }
}

// A rounded border in bands of colour is painted by the one rounded painter
// whichever way it is asked for: through Draw, as for the fill's border.
TEST(BorderDrawTest, RoundedBandsArePaintedByTheRoundedPainter)
{
    REQUIRE_DISPLAY();
    const wxRect box(2, 2, 40, 30);
    for (const int style :
         {CBorder::StyleDouble, CBorder::StyleGroove, CBorder::StyleRidge, CBorder::StyleInset, CBorder::StyleOutset})
    {
        SCOPED_TRACE(CBorder::GetStyleName(style).ToStdString());
        CBorder border = MakeBorder(style, 6, 10);
        const wxImage drawn = PaintBorder(border, box, 44, 34);
        const wxImage rounded = PaintOnWhite(44, 34, [&](wxDC& dc) {
            std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::CreateFromUnknownDC(dc));
            ASSERT_TRUE(context);
            EXPECT_TRUE(border.DrawRounded(*context, box));
        });
        EXPECT_TRUE(SamePicture(drawn, rounded));
        // The bands are not one solid stroke: the middle of the top side
        // and that of the bottom side, or the outer and the inner line of a
        // double border, differ.
        EXPECT_NE(PixelAt(drawn, 22, 3), style == CBorder::StyleDouble ? PixelAt(drawn, 22, 5)
                                                                         : PixelAt(drawn, 22, 30));
    }
    CBorder solid = MakeBorder(CBorder::StyleSolid, 6, 10);
    const wxImage none = PaintOnWhite(44, 34, [&](wxDC& dc) {
        std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::CreateFromUnknownDC(dc));
        ASSERT_TRUE(context);
        EXPECT_FALSE(solid.DrawRounded(*context, box));
    });
    EXPECT_EQ(PixelAt(none, 22, 3), Paper);
}
