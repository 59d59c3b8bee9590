#include "foundation/Border.h"

#include "foundation/ColorFunctions.h"
#include "foundation/Geometry.h"
#include "foundation/ShadowBlur.h"
#include "platform/HairlineMask.h"
#include "platform/MaskBlend.h"

#include <wx/dc.h>
#include <wx/geometry.h>
#include <wx/graphics.h>
#include <wx/region.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{

// The four corners of a rectangle spanned by two inclusive corner points, in
// the order bottom-left, top-left, top-right, bottom-right.
void Corners(wxPoint corners[4], int left, int top, int right, int bottom)
{
    corners[0] = wxPoint(left, bottom);
    corners[1] = wxPoint(left, top);
    corners[2] = wxPoint(right, top);
    corners[3] = wxPoint(right, bottom);
}

// Widths come from project files: beyond the largest paintable side they
// are cut to it, so that the edges computed from them stay within int.
int DrawableWidth(int width)
{
    return std::clamp(width, -MaxPaintSide, MaxPaintSide);
}

// Whether the context draws a logical pixel onto a whole device pixel: no
// zoom or other scale, whole-pixel offsets.
bool OnWholePixels(wxDC* dc)
{
    double userX = 0, userY = 0, logicalX = 0, logicalY = 0;
    dc->GetUserScale(&userX, &userY);
    dc->GetLogicalScale(&logicalX, &logicalY);
    if (userX != 1 || userY != 1 || logicalX != 1 || logicalY != 1 || dc->GetMapMode() != wxMM_TEXT ||
        dc->GetContentScaleFactor() != 1)
        return false;
    const wxGraphicsContext* context = dc->GetGraphicsContext();
    if (!context)
        return true;
    wxDouble a = 0, b = 0, c = 0, d = 0, tx = 0, ty = 0;
    context->GetTransform().Get(&a, &b, &c, &d, &tx, &ty);
    return a == 1 && b == 0 && c == 0 && d == 1 && tx == std::floor(tx) && ty == std::floor(ty);
}

// Fills a band piece whose first and third edges run along the side, the
// outer edge one way and the inner edge back: the stretch that both edges
// reach as a rectangle, the slanted ends as triangles. Each pixel lies in
// one part and is crossed by the same edges as in the whole outline, so
// the pixels are the outline's; a long band costs no more than its ends.
// False, and nothing drawn, for any other outline (crossed or flat) or a
// context whose pixels the cuts would split.
bool FillStraightBand(wxDC* dc, const wxPoint points[4], bool vertical)
{
    const auto across = [vertical](const wxPoint& p) { return vertical ? p.x : p.y; };
    const auto along = [vertical](const wxPoint& p) { return vertical ? p.y : p.x; };
    const auto at = [vertical](int acrossValue, int alongValue) {
        return vertical ? wxPoint(acrossValue, alongValue) : wxPoint(alongValue, acrossValue);
    };
    const int a = across(points[0]);
    const int b = across(points[2]);
    if (across(points[1]) != a || across(points[3]) != b || a == b || !OnWholePixels(dc))
        return false;
    const int a0 = along(points[0]), a1 = along(points[1]);
    const int b0 = along(points[2]), b1 = along(points[3]);
    if (a0 == a1 || b0 == b1 || (a1 > a0) == (b1 > b0))
        return false;
    const int aLow = std::min(a0, a1), aHigh = std::max(a0, a1);
    const int bLow = std::min(b0, b1), bHigh = std::max(b0, b1);
    // A cut lies a pixel into the stretch: the rasteriser gives a slanted
    // pixel next to a cut across the rows another coverage.
    const int low = aLow == bLow ? aLow : std::max(aLow, bLow) + 1;
    const int high = aHigh == bHigh ? aHigh : std::min(aHigh, bHigh) - 1;
    if (low >= high)
        return false;
    const int from = std::min(a, b);
    const int to = std::max(a, b);
    dc->DrawRectangle(vertical ? wxRect(from, low, to - from, high - low) : wxRect(low, from, high - low, to - from));
    if (aLow != bLow)
    {
        wxPoint end[4] = {at(a, aLow), at(b, bLow), at(b, low), at(a, low)};
        dc->DrawPolygon(4, end, 0, 0, wxODDEVEN_RULE);
    }
    if (aHigh != bHigh)
    {
        wxPoint end[4] = {at(a, aHigh), at(b, bHigh), at(b, high), at(a, high)};
        dc->DrawPolygon(4, end, 0, 0, wxODDEVEN_RULE);
    }
    return true;
}

// Where the inner line of a double border starts and the outer one ends,
// from the band's outer edge: the outer line a third of the band (the odd
// pixel of a band of 3n+2 its), the inner line as thick.
int BorderDoubleThird(int band)
{
    return band / 3 + (band % 3 == 2 ? 1 : 0);
}

// The path of a ring of a rounded box: between its outline inset by from
// and by to, each corner's radius less the inset.
wxGraphicsPath BorderRing(wxGraphicsContext& context, const wxRect& box, double radius, int from, int to)
{
    wxGraphicsPath path = context.CreatePath();
    for (const int inset : {from, to})
    {
        const double width = box.width - 2.0 * inset;
        const double height = box.height - 2.0 * inset;
        if (width <= 0 || height <= 0)
            continue;
        path.AddRoundedRectangle(box.x + inset, box.y + inset, width, height, std::max(0.0, radius - inset));
    }
    return path;
}

// One band of a side in the shaded styles: from and to its depths into the
// side from its outer edge, in its colour.
struct BorderShadedBand
{
    int from;
    int to;
    wxColour colour;
};

// Whether a style is one the browser paints in a lit and a shadowed shade.
bool BorderShaded(int style)
{
    return style == CBorder::StyleGroove || style == CBorder::StyleRidge || style == CBorder::StyleInset ||
           style == CBorder::StyleOutset;
}

// The colour the browser gives the outer or the inner band of a side in a
// shaded style, square or rounded, the side's band being width wide: inset
// shadows the top and left sides and lights the others, outset the other
// way round; groove is an inset band outside an outset one, ridge an outset
// one outside an inset one. A groove or ridge too thin for two bands is the
// colour itself.
wxColour BorderShadedColour(int style, int side, bool innerBand, int width, const wxColour& colour)
{
    if ((style == CBorder::StyleGroove || style == CBorder::StyleRidge) && width < 2)
        return colour;
    const bool topOrLeft = side == CBorder::SideLeft || side == CBorder::SideTop;
    const bool inset = style == CBorder::StyleInset || (style == CBorder::StyleGroove && !innerBand) ||
                       (style == CBorder::StyleRidge && innerBand);
    return CBorder::SideShade(colour, topOrLeft != inset);
}

// The bands of a square side in a shaded style, in their colours
// (BorderShadedColour): a groove or ridge split where the top and left
// sides give their outer band the odd pixel and the right and bottom sides
// their inner one, as the browser splits them. The count of bands; none
// for a band without width or another style.
int BorderShadedBands(int style, int side, int width, const wxColour& colour, BorderShadedBand bands[2])
{
    if (width <= 0 || !BorderShaded(style))
        return 0;
    if (style == CBorder::StyleInset || style == CBorder::StyleOutset || width < 2)
    {
        bands[0] = {0, width, BorderShadedColour(style, side, false, width, colour)};
        return 1;
    }
    const bool topOrLeft = side == CBorder::SideLeft || side == CBorder::SideTop;
    const int middle = topOrLeft ? (width + 1) / 2 : width / 2;
    bands[0] = {0, middle, BorderShadedColour(style, side, false, width, colour)};
    bands[1] = {middle, width, BorderShadedColour(style, side, true, width, colour)};
    return 2;
}

// Fills a band piece of four points (see FillStraightBand) in the colour,
// setting the pen and brush only when the context has others.
void BorderFillPiece(wxDC* dc, const wxPoint points[4], const wxColour& colour, bool vertical)
{
    if (dc->GetPen() != *wxTRANSPARENT_PEN)
        dc->SetPen(*wxTRANSPARENT_PEN);
    const wxBrush brush(colour, wxBRUSHSTYLE_SOLID);
    if (dc->GetBrush() != brush)
        dc->SetBrush(brush);
    if (FillStraightBand(dc, points, vertical))
        return;
    wxPoint corners[4] = {points[0], points[1], points[2], points[3]};
    dc->DrawPolygon(4, corners, 0, 0, wxODDEVEN_RULE);
}

// One mark of a dotted or dashed side, along it from its start: a bar from
// from to to across the band, or (round) a dot of the band's width centred
// at from.
struct BorderMark
{
    double from;
    double to;
    bool round;
};

// The gap between dashes of dash length that puts a whole dash at each end
// of an open line length long, the nearest to gap the whole dashes allow.
double BorderBestGap(double length, double dash, double gap)
{
    const double fewer = std::floor((length + gap) / (dash + gap));
    const double more = fewer + 1;
    const double fewerGap = fewer > 1 ? (length - fewer * dash) / (fewer - 1) : length;
    const double moreGap = (length - more * dash) / (more - 1);
    return moreGap <= 0 || std::fabs(fewerGap - gap) < std::fabs(moreGap - gap) ? fewerGap : moreGap;
}

// Bars of dash length and gap after each from from up to to (the last one
// cut there), as a dash pattern lays them along a line.
void BorderBars(double from, double to, double dash, double gap, std::vector<BorderMark>& marks)
{
    if (dash <= 0 || dash + gap <= 0)
        return;
    for (double at = from; at < to; at += dash + gap)
        marks.push_back({at, std::min(at + dash, to), false});
}

// The marks the browser draws along a straight dotted or dashed side length
// pixels long (from corner to corner) and width wide. Dashes are twice the
// width long with gaps of one width from a width of 3 on, three widths with
// gaps of two below, the gaps fitted so that a whole dash ends each end; a
// side no longer than two dashes is solid, one no longer than two dashes
// and a gap holds two dashes shortened alike. Dots up to 3 pixels wide are
// squares with gaps of their width, a whole dot at each end (the first or
// last a pixel longer, or the gap next to it a pixel shorter or longer, as
// the length allows); wider dots are round, the first and last touching the
// ends, the gaps between them alike.
std::vector<BorderMark> BorderSideMarks(int style, int width, int length)
{
    std::vector<BorderMark> marks;
    if (width <= 0 || length <= 0)
        return marks;
    const double n = length;
    const double w = width;
    if (style == CBorder::StyleDotted && width > 3)
    {
        const double period = n < 2 * w ? 2 * w : BorderBestGap(n, w, w) + w - 0.01;
        if (n <= w)
            marks.push_back({n / 2, n / 2, true});
        for (double at = 0; n > w && at <= n - w + 1e-3; at += period)
            marks.push_back({w / 2 + at, w / 2 + at, true});
        return marks;
    }
    const bool dotted = style == CBorder::StyleDotted;
    double dash = dotted ? w : (width >= 3 ? 2 * w : 3 * w);
    double gap = dotted ? w : (width >= 3 ? w : 2 * w);
    if (n <= 2 * dash)
    {
        marks.push_back({0, n, false});
        return marks;
    }
    if (n <= 2 * dash + gap)
    {
        const double shrink = n / (2 * dash + gap);
        dash *= shrink;
        gap *= shrink;
    }
    else if (!dotted)
        gap = BorderBestGap(n, dash, gap);
    double start = 0;
    double end = n;
    if (dotted)
    {
        const int mod4 = length % 4;
        const int mod6 = length % 6;
        bool startDot = false;
        bool endDot = false;
        int startGrowth = 0;
        int startOffset = 0;
        int endGrowth = 0;
        if ((width == 1 && length % 2 == 0) || (width == 3 && mod6 == 0))
            startDot = true, startGrowth = 1, startOffset = 1;
        if ((width == 2 && mod4 <= 1) || (width == 3 && (mod6 == 1 || mod6 == 2)))
            startDot = true, startOffset = -1;
        if ((width == 2 && mod4 == 0) || (width == 3 && mod6 == 1))
            endDot = true;
        if ((width == 2 && mod4 == 3) || (width == 3 && mod6 >= 4))
            startDot = true, startOffset = 1;
        if (width == 3 && mod6 == 5)
            endDot = true;
        else if (width == 3 && mod6 == 0)
            endDot = true, endGrowth = 1;
        if (startDot)
        {
            marks.push_back({0, w + startGrowth, false});
            start = 2 * w + startOffset;
        }
        if (endDot)
        {
            marks.push_back({n - w - endGrowth, n, false});
            end = n - (w + endGrowth + 1);
        }
    }
    BorderBars(start, end, dash, gap, marks);
    return marks;
}

// Paints a dotted or dashed side of the border between the outer and the
// inner rectangle (as DrawBorder takes them) as the browser paints a
// straight one: its marks (BorderSideMarks) along the whole side from outer
// corner to outer corner, over the corners it shares with sides alike, cut
// along the corner's diagonal where the side next to it differs in style or
// colour. Marks fall at fractions of a pixel, their ends blended, where the
// context is drawn through cairo; elsewhere at whole pixels.
void BorderMarkedSide(wxDC* dc, const CBorder& border, int side, const wxRect& outer, const wxRect& inner)
{
    const int left = outer.x;
    const int top = outer.y;
    const int right = outer.x + outer.width - 1;
    const int bottom = outer.y + outer.height - 1;
    const int band[4] = {inner.x - outer.x, inner.y - outer.y, right - (inner.x + inner.width - 1),
                         bottom - (inner.y + inner.height - 1)};
    const int width = band[side];
    if (width <= 0)
        return;
    const bool vertical = side == CBorder::SideLeft || side == CBorder::SideRight;
    const int length = vertical ? bottom - top : right - left;
    const std::vector<BorderMark> marks = BorderSideMarks(border.m_style[side], width, length);
    if (marks.empty())
        return;
    const wxColour colour = UsableColour(border.m_color[side]);
    // The side's band across, and where it starts along.
    const int across = side == CBorder::SideLeft ? left
                       : side == CBorder::SideTop ? top
                       : side == CBorder::SideRight ? right - width
                                                     : bottom - width;
    const int along = vertical ? top : left;
    // The sides at its start (left or top) and at its end.
    const int first = vertical ? CBorder::SideTop : CBorder::SideLeft;
    const int last = vertical ? CBorder::SideBottom : CBorder::SideRight;
    const auto mitred = [&](int other) {
        return band[other] > 0 && (border.m_style[other] != border.m_style[side] ||
                                   UsableColour(border.m_color[other]) != colour);
    };
    const int cutFirst = mitred(first) ? band[first] : 0;
    const int cutLast = mitred(last) ? band[last] : 0;
    const bool outerAtLow = side == CBorder::SideLeft || side == CBorder::SideTop;
    const int outerEdge = outerAtLow ? across : across + width;
    const int innerEdge = outerAtLow ? across + width : across;
    const auto point = [vertical](double a, double b) {
        return vertical ? wxPoint2DDouble(b, a) : wxPoint2DDouble(a, b);
    };
    const wxPoint2DDouble cut[4] = {point(along, outerEdge), point(along + length, outerEdge),
                                    point(along + length - cutLast, innerEdge), point(along + cutFirst, innerEdge)};
    if (cairo_t* cr = CMaskBlend::CairoOf(*dc))
    {
        cairo_save(cr);
        if (cutFirst || cutLast)
        {
            cairo_new_path(cr);
            cairo_move_to(cr, cut[0].m_x, cut[0].m_y);
            for (int k = 1; k < 4; ++k)
                cairo_line_to(cr, cut[k].m_x, cut[k].m_y);
            cairo_close_path(cr);
            cairo_clip(cr);
        }
        cairo_new_path(cr);
        for (const BorderMark& mark : marks)
        {
            if (mark.round)
            {
                const wxPoint2DDouble centre = point(along + mark.from, across + width / 2.0);
                cairo_new_sub_path(cr);
                cairo_arc(cr, centre.m_x, centre.m_y, width / 2.0, 0, 2 * M_PI);
                continue;
            }
            const wxPoint2DDouble from = point(along + mark.from, across);
            const wxPoint2DDouble to = point(along + mark.to, across + width);
            cairo_rectangle(cr, from.m_x, from.m_y, to.m_x - from.m_x, to.m_y - from.m_y);
        }
        cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                              colour.Alpha() / 255.0);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    for (const BorderMark& mark : marks)
    {
        const double from = mark.round ? mark.from - width / 2.0 : mark.from;
        const double to = mark.round ? mark.from + width / 2.0 : mark.to;
        const int a = along + static_cast<int>(std::lround(from));
        const int b = along + static_cast<int>(std::lround(to));
        if (b <= a)
            continue;
        const wxRect rect = vertical ? wxRect(across, a, width, b - a) : wxRect(a, across, b - a, width);
        if (mark.round)
            dc->DrawEllipse(rect);
        else
            dc->DrawRectangle(rect);
    }
}
} // namespace

CBorder::CBorder()
{
    for (int side = 0; side < 4; ++side)
    {
        m_color[side] = wxColour(0, 0, 0, wxALPHA_OPAQUE);
        m_style[side] = StyleSolid;
        m_width[side] = 1;
        m_radius[side] = 0;
    }
}

CBorder::~CBorder() = default;

void CBorder::SetWidth(int width)
{
    std::fill(std::begin(m_width), std::end(m_width), width);
}

void CBorder::SetStyle(int style)
{
    std::fill(std::begin(m_style), std::end(m_style), style);
}

void CBorder::SetColor(const wxColour& colour)
{
    std::fill(std::begin(m_color), std::end(m_color), colour);
}

void CBorder::SetRadius(int radius)
{
    std::fill(std::begin(m_radius), std::end(m_radius), radius);
}

void CBorder::DrawOnBox(wxDC* dc, const wxRect& box)
{
    Draw(dc, m_radius[0] > 0 ? box : wxRect(box.x, box.y, box.width + 1, box.height + 1));
}

void CBorder::Draw(wxDC* dc, const wxRect& rect)
{
    if (!dc)
        return;
    if (m_radius[0] > 0)
    {
        DrawSimple(dc, rect);
        return;
    }

    const int left = rect.x + DrawableWidth(m_width[SideLeft]);
    const int top = rect.y + DrawableWidth(m_width[SideTop]);
    const int right = rect.x + rect.width - DrawableWidth(m_width[SideRight]) - 1;
    const int bottom = rect.y + rect.height - DrawableWidth(m_width[SideBottom]) - 1;
    DrawBorder(dc, rect, wxRect(left, top, right - left + 1, bottom - top + 1));
}

void CBorder::DrawSimple(wxDC* dc, const wxRect& rect)
{
    const int width = DrawableWidth(m_width[0]);
    const int style = m_style[0];
    // A "none" border shows nothing in the page, so it shows nothing here.
    if (!dc || width <= 0 || style < StyleDotted || style > StyleOutset)
        return;

    // The corner value is twice the stored radius, limited to the smaller side.
    long long corner = std::min({2LL * m_radius[0], static_cast<long long>(rect.width),
                                 static_cast<long long>(rect.height)});
    if (corner < 0)
        corner = 0;

    std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::CreateFromUnknownDC(*dc));
    if (!context)
        return;
    // Bands of colour are painted as the page paints them.
    if (DrawRounded(*context, rect))
        return;

    wxPenStyle penStyle = wxPENSTYLE_SOLID;
    if (style == StyleDotted)
        penStyle = wxPENSTYLE_DOT;
    else if (style == StyleDashed)
        penStyle = wxPENSTYLE_LONG_DASH;
    const wxPen pen(UsableColour(m_color[0]), width, penStyle);

    const double inset = width < 2 ? 0.0 : width / 2.0;
    const int pathWidth = static_cast<int>(rect.width - 2.0 * inset);
    const int pathHeight = static_cast<int>(rect.height - 2.0 * inset);

    // Corners that meet leave no straight edge; a larger radius would make
    // the toolkit draw a self-crossing figure instead of a rounded outline.
    double pathRadius = static_cast<double>(corner);
    const double halfSide = std::min(pathWidth, pathHeight) / 2.0;
    if (pathRadius > halfSide)
        pathRadius = halfSide > 0.0 ? halfSide : 0.0;

    wxGraphicsPath path = context->CreatePath();
    path.AddRoundedRectangle(rect.x + inset, rect.y + inset, pathWidth, pathHeight, pathRadius);
    path.CloseSubpath();

    context->SetBrush(*wxTRANSPARENT_BRUSH);
    context->SetPen(pen);
    context->DrawPath(path, wxODDEVEN_RULE);
}

bool CBorder::DrawsRounded(int style)
{
    return style == StyleDouble || style == StyleGroove || style == StyleRidge || style == StyleInset ||
           style == StyleOutset;
}

bool CBorder::DrawRounded(wxGraphicsContext& context, const wxRect& box) const
{
    const int style = m_style[0];
    if (!DrawsRounded(style))
        return false;
    const int shorter = std::min(box.width, box.height);
    const int width = std::min(DrawableWidth(m_width[0]), shorter / 2);
    if (width <= 0)
        return true;
    const double radius = std::clamp(static_cast<double>(m_radius[0]), 0.0, shorter / 2.0);
    const wxColour colour = UsableColour(m_color[0]);
    const auto fill = [&](int from, int to, const wxColour& ringColour) {
        context.SetPen(*wxTRANSPARENT_PEN);
        context.SetBrush(wxBrush(ringColour, wxBRUSHSTYLE_SOLID));
        context.FillPath(BorderRing(context, box, radius, from, to), wxODDEVEN_RULE);
    };
    if (style == StyleDouble)
    {
        // A band too thin for two lines shows as one.
        const int third = BorderDoubleThird(width);
        if (width < 3)
            fill(0, width, colour);
        else
        {
            fill(0, third, colour);
            fill(width - third, width, colour);
        }
        return true;
    }
    // The top and left sides, cut off by the diagonals of the top right and
    // bottom left corners, which meet on the box's middle line.
    const int reach = shorter / 2;
    const int right = box.x + box.width;
    const int bottom = box.y + box.height;
    const wxPoint topLeft[5] = {wxPoint(box.x, box.y), wxPoint(right, box.y), wxPoint(right - reach, box.y + reach),
                                wxPoint(box.x + reach, bottom - reach), wxPoint(box.x, bottom)};
    const wxRegion topLeftSides(5, topLeft);
    const auto ring = [&](int from, int to, bool innerBand) {
        fill(from, to, BorderShadedColour(style, SideBottom, innerBand, width, colour));
        context.PushState();
        context.Clip(topLeftSides);
        fill(from, to, BorderShadedColour(style, SideTop, innerBand, width, colour));
        context.PopState();
    };
    if (style == StyleInset || style == StyleOutset || width < 2)
        ring(0, width, false);
    else
    {
        // The outer band is the thinner one on every side.
        const int middle = width / 2;
        ring(0, middle, false);
        ring(middle, width, true);
    }
    return true;
}

void CBorder::DrawBorder(wxDC* dc, const wxRect& outer, const wxRect& inner)
{
    if (!dc)
        return;

    const int outerRight = outer.x + outer.width - 1;
    const int outerBottom = outer.y + outer.height - 1;
    const int innerRight = inner.x + inner.width - 1;
    const int innerBottom = inner.y + inner.height - 1;

    wxPoint o[4], i[4], d1[4], d2[4];
    Corners(o, outer.x, outer.y, outerRight, outerBottom);
    Corners(i, inner.x, inner.y, innerRight, innerBottom);

    const int band[4] = {inner.x - outer.x, inner.y - outer.y, outerRight - innerRight,
                         outerBottom - innerBottom};

    bool needThirds = false;
    for (int style : m_style)
        needThirds = needThirds || style == StyleDouble;
    if (needThirds)
    {
        int third[4];
        for (int side = 0; side < 4; ++side)
            third[side] = BorderDoubleThird(band[side]);
        Corners(d1, outer.x + third[SideLeft], outer.y + third[SideTop], outerRight - third[SideRight],
                outerBottom - third[SideBottom]);
        Corners(d2, inner.x - third[SideLeft], inner.y - third[SideTop], innerRight + third[SideRight],
                innerBottom + third[SideBottom]);
    }

    // The shaded styles' bands of each side.
    BorderShadedBand shaded[4][2];
    int shadedCount[4];
    for (int side = 0; side < 4; ++side)
        shadedCount[side] =
            BorderShadedBands(m_style[side], side, band[side], UsableColour(m_color[side]), shaded[side]);
    // The line along side s at a depth into it from its outer edge.
    const int outerEdge[4] = {outer.x, outer.y, outerRight, outerBottom};
    const auto line = [&](int s, long long depth) {
        const long long edge = s == SideLeft || s == SideTop ? outerEdge[s] + depth : outerEdge[s] - depth;
        return static_cast<int>(edge);
    };
    // Paints band k of a shaded side. At the top left and bottom right
    // corners a side meets another of its style and colour in shades that
    // match: each band runs on to where the other side's band starts, and
    // the two join as one. Elsewhere the corner is split along the line
    // from its outer to its inner corner: the side painted first runs on to
    // the box's edge, the later one ends on that line, its slanted pixels
    // blended into the first one's rather than into the page.
    const auto shadedPiece = [&](int side, int k) {
        const BorderShadedBand& piece = shaded[side][k];
        const bool vertical = side == SideLeft || side == SideRight;
        // Where the piece ends at a depth towards the corner it shares with
        // the adjacent side, painted earlier or later.
        const auto end = [&](int adjacent, int corner, bool earlier, int depth) {
            const bool matching = (corner == 1 || corner == 3) && m_style[adjacent] == m_style[side] &&
                                  UsableColour(m_color[adjacent]) == UsableColour(m_color[side]) &&
                                  shadedCount[adjacent] == shadedCount[side];
            if (matching)
                return line(adjacent, shaded[adjacent][k].from);
            if (!earlier)
                return line(adjacent, 0);
            return line(adjacent, std::llround(static_cast<double>(depth) * band[adjacent] / band[side]));
        };
        const int previous = (side + 3) % 4;
        const int next = (side + 1) % 4;
        const int start[2] = {end(previous, side, previous < side, piece.from),
                              end(previous, side, previous < side, piece.to)};
        const int finish[2] = {end(next, next, next < side, piece.from), end(next, next, next < side, piece.to)};
        const auto at = [&](int depth, int along) {
            return vertical ? wxPoint(line(side, depth), along) : wxPoint(along, line(side, depth));
        };
        const wxPoint points[4] = {at(piece.from, start[0]), at(piece.from, finish[0]), at(piece.to, finish[1]),
                                   at(piece.to, start[1])};
        BorderFillPiece(dc, points, piece.colour, vertical);
    };

    for (int side = 0; side < 4; ++side)
    {
        const int next = (side + 1) % 4;
        const int style = m_style[side];
        const wxColour colour = UsableColour(m_color[side]);

        auto piece = [&](const wxPoint* from, const wxPoint* to, const wxColour& pieceColour) {
            const wxPoint points[4] = {from[side], from[next], to[next], to[side]};
            DrawPolygon(dc, points, pieceColour, side);
        };

        switch (style)
        {
        case StyleSolid:
            piece(o, i, colour);
            break;
        case StyleInset:
        case StyleOutset:
        case StyleGroove:
        case StyleRidge:
            for (int k = 0; k < shadedCount[side]; ++k)
                shadedPiece(side, k);
            break;
        case StyleDouble:
            // A 1-pixel band has no room for two lines; the page shows it as
            // one solid line.
            if (band[side] == 1)
            {
                piece(o, i, colour);
                break;
            }
            piece(o, d1, colour);
            piece(d2, i, colour);
            break;
        case StyleDotted:
        case StyleDashed:
            BorderMarkedSide(dc, *this, side, outer, inner);
            break;
        default:
            break;
        }
    }
}

void CBorder::DrawPolygon(wxDC* dc, const wxPoint points[4], const wxColour& colour, int side)
{
    if (!dc)
        return;

    const bool vertical = side == SideLeft || side == SideRight;
    const int thickness = vertical ? std::abs(points[2].x - points[1].x) : std::abs(points[1].y - points[2].y);

    if (thickness == 1)
    {
        // Setting a pen or brush builds the context's own anew: skipped
        // when the context has an equal one (the cells of a table share
        // theirs).
        if (dc->GetBrush() != *wxTRANSPARENT_BRUSH)
            dc->SetBrush(*wxTRANSPARENT_BRUSH);
        const wxPen pen(colour, 1, wxPENSTYLE_SOLID);
        if (dc->GetPen() != pen)
            dc->SetPen(pen);
        wxPoint from, to;
        switch (side)
        {
        case SideLeft:
            from = wxPoint(points[0].x, points[1].y);
            to = wxPoint(points[0].x, points[3].y);
            break;
        case SideTop:
            from = wxPoint(points[0].x, points[1].y);
            to = wxPoint(points[1].x, points[1].y);
            break;
        case SideRight:
            from = wxPoint(points[2].x, points[0].y);
            to = wxPoint(points[2].x, points[1].y);
            break;
        case SideBottom:
            from = wxPoint(points[1].x, points[3].y);
            to = wxPoint(points[3].x, points[3].y);
            break;
        default:
            return;
        }
        // The pen's pixels from the kept coverage of a line of this length
        // where the context allows, else stroked.
        if (!CHairlineMask::DrawLine(*dc, from.x, from.y, to.x, to.y, colour))
            dc->DrawLine(from, to);
        return;
    }

    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    if (FillStraightBand(dc, points, vertical))
        return;
    wxPoint corners[4] = {points[0], points[1], points[2], points[3]};
    dc->DrawPolygon(4, corners, 0, 0, wxODDEVEN_RULE);
}

namespace
{
// The colour scaled by the brightest channel's share v of 256: darker to
// (v - 0.33) / v of it, or lighter to (v + 0.33) / v (at most 1 / v); black
// lightened is a dark grey. Channels are kept in fractions.
struct BorderShadeRgb
{
    double Red, Green, Blue;
    BorderShadeRgb Scaled(bool lighter) const
    {
        const double v = std::max({Red, Green, Blue}) / 256.0;
        if (v <= 0)
            return lighter ? BorderShadeRgb{84, 84, 84} : *this;
        const double factor = lighter ? std::min(1.0, v + 0.33) / v : std::max(0.0, (v - 0.33) / v);
        return BorderShadeRgb{Red * factor, Green * factor, Blue * factor};
    }
    wxColour Colour() const
    {
        const auto channel = [](double value) {
            return static_cast<unsigned char>(std::clamp(std::lround(value), 0L, 255L));
        };
        return wxColour(channel(Red), channel(Green), channel(Blue), wxALPHA_OPAQUE);
    }
};

// The relative luminance of an sRGB colour.
double BorderLuminance(const wxColour& colour)
{
    const auto linear = [](unsigned char channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.Red()) + 0.7152 * linear(colour.Green()) + 0.0722 * linear(colour.Blue());
}
} // namespace

wxColour CBorder::SideShade(const wxColour& colour, bool lit)
{
    const wxColour usable = UsableColour(colour);
    const BorderShadeRgb rgb{static_cast<double>(usable.Red()), static_cast<double>(usable.Green()),
                             static_cast<double>(usable.Blue())};
    // Darker than #202020 or lighter than #EBEBEB.
    const bool nearBlack = BorderLuminance(usable) < BorderLuminance(wxColour(32, 32, 32));
    const bool nearWhite = BorderLuminance(usable) > BorderLuminance(wxColour(235, 235, 235));
    if (nearBlack)
        return lit ? rgb.Scaled(true).Scaled(true).Colour() : rgb.Scaled(true).Colour();
    if (lit)
        return nearWhite ? rgb.Colour() : rgb.Scaled(true).Colour();
    return rgb.Scaled(false).Colour();
}

wxString CBorder::GetStyleName(int style)
{
    static const char* const Names[] = {"none",   "dotted", "dashed", "solid", "double",
                                        "groove", "ridge",  "inset",  "outset"};
    if (style < StyleNone || style > StyleOutset)
        return "none";
    return Names[style];
}
