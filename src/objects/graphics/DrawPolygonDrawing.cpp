// The polygon's picture: its path, outline and fill, on the canvas and in
// the published picture. Patterns and preset stops come from the shape's
// painter.

#include "objects/graphics/DrawPolygon.h"

#include "document/DocumentSettings.h"
#include "document/ZelvanDoc.h"
#include "foundation/GradientColor.h"
#include "foundation/PictureHeader.h"
#include "foundation/ShadowBlur.h"
#include "objects/graphics/KeptPictures.h"
#include "objects/graphics/PictureKey.h"
#include "objects/graphics/PolygonRaster.h"
#include "objects/graphics/WebShape.h"

#include <wx/bitmap.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace
{
// Up to this many points the outline is drawn by the graphics context,
// antialiased; beyond, its stroking and filling grow with the square of the
// points (every crossing of two segments costs), and the picture is made by
// the linear masks instead.
constexpr int PolygonContextPoints = 1000;
// A picture of up to this many pixels is kept between paints.
constexpr long long PolygonMaxKeptPixels = 4LL * 1024 * 1024;
// Straight pieces each curve piece is drawn with in the masks.
constexpr int PolygonCurvePieces = 8;

// A colour that isn't set goes in as -1. GetRGBA is unsigned, so its values widen to zero or more
// and no real colour shares that key.
void PolygonKeyColour(CPictureKey& key, const wxColour& colour)
{
    key.AddInt(colour.IsOk() ? static_cast<long long>(colour.GetRGBA()) : -1);
}

// The length goes in ahead of the bytes, so neighbouring texts can't run into each other: "ab"
// then "c" gives other input than "a" then "bc".
void PolygonKeyText(CPictureKey& key, const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    key.AddInt(static_cast<long long>(bytes.length()));
    key.AddBytes(bytes.data(), bytes.length());
}
} // namespace

// Takes one of three ways: a kept bitmap, a bitmap rendered for this paint alone, or drawing
// straight into a graphics context. Pictures within PolygonMaxKeptPixels use the first. Larger
// ones are rendered on each paint if they have more than PolygonContextPoints points, and are
// otherwise drawn directly. A failed rendering falls through to direct drawing, which again is for
// few points only.
void CDrawPolygon::Draw(wxDC* dc)
{
    if (!dc || PointCount <= 0)
        return;
    // Points are page positions; inside a container the picture is drawn
    // relative to it.
    wxPoint offset(0, 0);
    // The test against this keeps a polygon whose container ID leads back to itself from being
    // offset by its own corner.
    if (ContainerID != -1 && Document && PageItem)
        if (CZelvanObject* container = Document->GetObjectFromID(PageItem, ContainerID))
            if (container != this)
                offset = container->Rect.GetTopLeft();

    // The picture is made once and drawn again until the polygon changes.
    if (IsPaintableSize(Rect.width, Rect.height))
    {
        // The product is taken in 64 bits, as two int sides can overflow. A picture of 2048 by
        // 2048 is exactly at the bound and is still kept.
        const bool keep = static_cast<long long>(Rect.width) * Rect.height <= PolygonMaxKeptPixels;
        const std::uint64_t key = GetPictureKey();
        const wxBitmap* picture = keep ? CKeptPictures::Find(this, key) : nullptr;
        // Declared out here because picture may point at it until DrawBitmap is done.
        wxBitmap made;
        if (!picture && (keep || PointCount > PolygonContextPoints))
        {
            const wxImage image = RenderPicture();
            if (image.IsOk())
            {
                made = wxBitmap(image);
                // Keep returns null for a picture it won't hold; the local bitmap is then drawn
                // instead and goes away with this call.
                picture = keep ? CKeptPictures::Keep(this, key, made) : nullptr;
                if (!picture)
                    picture = &made;
            }
        }
        if (picture && picture->IsOk())
        {
            // Subtracted in 64 bits and checked before the casts, so a far-off position can't wrap
            // round into the visible area. Such a polygon is skipped, and the method still
            // returns.
            const long long x = static_cast<long long>(Rect.x) - offset.x;
            const long long y = static_cast<long long>(Rect.y) - offset.y;
            if (std::abs(x) <= INT_MAX / 2 && std::abs(y) <= INT_MAX / 2)
                dc->DrawBitmap(*picture, static_cast<int>(x), static_cast<int>(y), false);
            return;
        }
    }
    // Larger than any picture: drawn directly when that stays cheap.
    if (PointCount > PolygonContextPoints)
        return;
    // This context belongs to the wxGCDC, so it isn't deleted here, and its pen, brush and clip
    // are put back after drawing. The context created further down is this method's own and has to
    // be deleted.
    if (auto* graphics = wxDynamicCast(dc, wxGCDC))
    {
        if (wxGraphicsContext* own = graphics->GetGraphicsContext())
        {
            own->PushState();
            Draw(own, Rect, offset);
            own->PopState();
        }
        return;
    }
    wxGraphicsContext* context = wxGraphicsContext::CreateFromUnknownDC(*dc);
    if (!context)
        return;
    Draw(context, Rect, offset);
    delete context;
}

// Has to cover whatever RenderPicture reads. A property that changes the picture but is left out
// here would leave the old bitmap on screen, since Draw renders again only when the key differs.
std::uint64_t CDrawPolygon::GetPictureKey()
{
    CPictureKey key;
    key.AddInt(Rect.width);
    key.AddInt(Rect.height);
    key.AddInt(PointCount);
    // The points from the picture's corner: moving the polygon keeps it.
    for (int i = 0; i < PointCount; ++i)
    {
        // A point at x 130 in a rectangle at x 100 goes in as 30. Moved together to 330 and 300 it
        // is still 30, so the key stays the same.
        key.AddInt(static_cast<long long>(Points[i].x) - Rect.x);
        key.AddInt(static_cast<long long>(Points[i].y) - Rect.y);
    }
    for (int value : {Kind, BackgroundFill, BorderWidth, BorderStyle, GradientStyle, PatternStyle})
        key.AddInt(value);
    PolygonKeyColour(key, BackgroundColor);
    PolygonKeyColour(key, GradientColor);
    PolygonKeyColour(key, BorderColor);
    PolygonKeyText(key, GradientName);
    PolygonKeyText(key, FillImageFile);
    return key.Get();
}

// Makes the picture for both the canvas and Save, with its corner at the rectangle's corner. Few
// points go through the graphics context; many go through masks, with the fill first and the
// border over it. Returns an image that isn't Ok when there are no points or the size can't be
// painted.
wxImage CDrawPolygon::RenderPicture()
{
    if (PointCount <= 0 || !IsPaintableSize(Rect.width, Rect.height))
        return wxImage();
    const int width = Rect.width;
    const int height = Rect.height;
    wxImage picture = TransparentImage(width, height);
    if (!picture.IsOk())
        return picture;
    // Sets the colour bytes alone and leaves the alpha as it is, so pixels that nothing is drawn
    // on are white beneath their transparency.
    picture.SetRGB(wxRect(0, 0, width, height), 255, 255, 255);
    if (PointCount <= PolygonContextPoints)
    {
        if (wxGraphicsContext* context = wxGraphicsContext::Create(picture))
        {
            // The rectangle starts at zero while the offset is the polygon's own corner. Both are
            // needed: the points are shifted by the offset, and gradients are laid out in the
            // rectangle.
            Draw(context, wxRect(0, 0, width, height), Rect.GetTopLeft());
            // A context made on a wxImage writes its result back when it is destroyed, so this has
            // to come before the picture is returned.
            delete context;
        }
        return picture;
    }

    // Many points: the outline's masks, and the fill painted over the whole
    // picture and kept where the mask covers.
    bool closed = true;
    const std::vector<wxPoint2DDouble> outline = GetOutline(Rect.GetTopLeft(), closed);
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Scribbles and open curves have no inside to fill and go straight on to the border.
    if ((Kind == KindPolygon || Kind == KindClosedCurve) && BackgroundFill != FillTransparent)
    {
        wxImage fill = TransparentImage(width, height);
        if (fill.IsOk())
        {
            if (wxGraphicsContext* context = wxGraphicsContext::Create(fill))
            {
                // PaintFill strokes with whatever pen is set. Without this the picture's rectangle
                // would get a border of its own.
                context->SetPen(*wxTRANSPARENT_PEN);
                wxGraphicsPath whole = context->CreatePath();
                whole.AddRectangle(0, 0, width, height);
                // The rectangle is the same as in the direct way, so a gradient runs across the
                // polygon alike however many points it has.
                PaintFill(context, whole, wxRect(0, 0, width, height));
                // Ends the drawing into fill; its pixels are read just below.
                delete context;
            }
            std::vector<unsigned char> inside(pixels, 0);
            RasterFillEvenOdd(inside, width, height, outline);
            const unsigned char* fillRgb = fill.GetData();
            const unsigned char* fillAlpha = fill.GetAlpha();
            unsigned char* rgb = picture.GetData();
            unsigned char* alpha = picture.GetAlpha();
            for (size_t i = 0; i < pixels; ++i)
            {
                // The mask holds 0 or 255, with no steps between. Nothing has been drawn into the
                // picture yet, so the fill's colour and alpha are copied rather than blended.
                if (!inside[i] || !fillAlpha[i])
                    continue;
                std::copy(fillRgb + 3 * i, fillRgb + 3 * i + 3, rgb + 3 * i);
                alpha[i] = fillAlpha[i];
            }
        }
    }
    // The alpha test also protects the division below: with a above zero, total can't be zero.
    if (BorderWidth > 0 && BorderColor.IsOk() && BorderColor.Alpha() > 0)
    {
        std::vector<unsigned char> pen(pixels, 0);
        RasterStrokeLine(pen, width, height, outline, closed, std::min(BorderWidth, 1000));
        unsigned char* rgb = picture.GetData();
        unsigned char* alpha = picture.GetAlpha();
        const unsigned a = BorderColor.Alpha();
        const unsigned char colour[3] = {BorderColor.Red(), BorderColor.Green(), BorderColor.Blue()};
        for (size_t i = 0; i < pixels; ++i)
        {
            if (!pen[i])
                continue;
            // The pen's colour over what lies below it.
            const unsigned below = alpha[i] * (255 - a) / 255;
            const unsigned total = a + below;
            for (int c = 0; c < 3; ++c)
                rgb[3 * i + c] = static_cast<unsigned char>((colour[c] * a + rgb[3 * i + c] * below) / total);
            alpha[i] = static_cast<unsigned char>(total);
        }
    }
    return picture;
}

// The masks' counterpart of BuildPath and of the scribble in Draw: it yields the same shape as a
// list of points, with curves cut into straight pieces. The two have to be changed together, or a
// polygon would change shape on passing PolygonContextPoints. It needs at least one point, which
// RenderPicture has checked.
std::vector<wxPoint2DDouble> CDrawPolygon::GetOutline(const wxPoint& origin, bool& closed)
{
    std::vector<wxPoint2DDouble> p;
    p.reserve(static_cast<size_t>(PointCount) + 1);
    for (int i = 0; i < PointCount; ++i)
        p.emplace_back(static_cast<double>(Points[i].x) - origin.x, static_cast<double>(Points[i].y) - origin.y);
    // The repeated first point gives middle(0, 1) a second point even when the polygon has just
    // one.
    p.push_back(p.front());
    closed = Kind != KindScribble && Kind != KindCurve;
    std::vector<wxPoint2DDouble> outline;
    if (Kind == KindPolygon || Kind == KindScribble)
    {
        // The repeat isn't handed out. The raster functions join the last point to the first
        // themselves, the stroke when closed says so.
        p.pop_back();
        return p;
    }
    // The curve as the path has it: straight to the first middle, curves
    // through the middles of the sides, straight to the last point.
    const int n = static_cast<int>(p.size()) - 1;
    auto middle = [&p](int a, int b) { return wxPoint2DDouble((p[a].m_x + p[b].m_x) / 2, (p[a].m_y + p[b].m_y) / 2); };
    outline.reserve(static_cast<size_t>(n) * PolygonCurvePieces + 3);
    outline.push_back(p[0]);
    outline.push_back(middle(0, 1));
    // With four points A, B, C, D, the outline goes from A to the middle of AB, curves with
    // control B to the middle of BC, curves with control C to the middle of CD, and runs straight
    // to D.
    for (int j = 2; j <= n - 1; ++j)
    {
        // Copied, because the loop below appends to the same vector.
        const wxPoint2DDouble from = outline.back();
        const wxPoint2DDouble& control = p[j - 1];
        const wxPoint2DDouble end = middle(j - 1, j);
        for (int k = 1; k <= PolygonCurvePieces; ++k)
        {
            // Runs from 1/8 to 1. The start at 0 is left out, being already the last point in the
            // outline, and at 1 the formula gives the end itself.
            const double t = static_cast<double>(k) / PolygonCurvePieces;
            const double u = 1 - t;
            outline.emplace_back(u * u * from.m_x + 2 * u * t * control.m_x + t * t * end.m_x,
                                 u * u * from.m_y + 2 * u * t * control.m_y + t * t * end.m_y);
        }
    }
    outline.push_back(p[n - 1]);
    return outline;
}

// Expects the points as Draw builds them, with the first repeated at the end, so n is the number
// of real points. The caller deals with scribbles itself: any kind other than the two curves comes
// out here as a closed polygon.
wxGraphicsPath CDrawPolygon::BuildPath(wxGraphicsContext* context, const std::vector<wxPoint2DDouble>& p)
{
    wxGraphicsPath path = context->CreatePath();
    const int n = static_cast<int>(p.size()) - 1;
    path.MoveToPoint(p[0]);
    if (Kind == KindCurve || Kind == KindClosedCurve)
    {
        auto middle = [&p](int a, int b) { return wxPoint2DDouble((p[a].m_x + p[b].m_x) / 2, (p[a].m_y + p[b].m_y) / 2); };
        path.AddLineToPoint(middle(0, 1));
        for (int j = 2; j <= n - 1; ++j)
        {
            const wxPoint2DDouble end = middle(j - 1, j);
            path.AddQuadCurveToPoint(p[j - 1].m_x, p[j - 1].m_y, end.m_x, end.m_y);
        }
        path.AddLineToPoint(p[n - 1]);
        if (Kind == KindClosedCurve)
            path.CloseSubpath();
        return path;
    }
    // Stops before the repeated point; CloseSubpath draws that last side and joins its corner
    // properly.
    for (int i = 1; i < n; ++i)
        path.AddLineToPoint(p[i]);
    path.CloseSubpath();
    return path;
}

// Draws into any context, for the canvas and for RenderPicture alike. The offset is subtracted
// from the points, whereas rect is used as given and has to be in the coordinates that result. The
// pen is set first because each later drawing call strokes with it.
void CDrawPolygon::Draw(wxGraphicsContext* context, const wxRect& rect, const wxPoint& offset)
{
    if (!context || PointCount <= 0)
        return;
    // The points and the first once more, so that one point has a second.
    std::vector<wxPoint2DDouble> points;
    points.reserve(static_cast<size_t>(PointCount) + 1);
    for (int i = 0; i < PointCount; ++i)
        points.emplace_back(static_cast<double>(Points[i].x) - offset.x, static_cast<double>(Points[i].y) - offset.y);
    points.push_back(points.front());

    if (BorderWidth > 0 && BorderColor.IsOk())
    {
        wxPenStyle style;
        switch (BorderStyle)
        {
        case 1: style = wxPENSTYLE_SHORT_DASH; break;
        case 2: style = wxPENSTYLE_DOT; break;
        case 3: style = wxPENSTYLE_DOT_DASH; break;
        case 4: style = wxPENSTYLE_LONG_DASH; break;
        default: style = wxPENSTYLE_SOLID; break;
        }
        context->SetPen(wxPen(BorderColor, BorderWidth, style));
    }
    else
        context->SetPen(*wxTRANSPARENT_PEN);

    // The loop ends before the repeated first point, so the line stays open.
    if (Kind == KindScribble)
    {
        wxGraphicsPath line = context->CreatePath();
        line.MoveToPoint(points[0]);
        for (int i = 1; i < PointCount; ++i)
            line.AddLineToPoint(points[i]);
        context->SetBrush(*wxTRANSPARENT_BRUSH);
        context->StrokePath(line);
        return;
    }
    const wxGraphicsPath path = BuildPath(context, points);
    if (Kind == KindCurve)
    {
        // DrawPath fills as well as strokes, and a brush left in the context would fill the area
        // between the curve's ends.
        context->SetBrush(*wxTRANSPARENT_BRUSH);
        context->DrawPath(path, wxODDEVEN_RULE);
        return;
    }
    PaintFill(context, path, rect);
}

// Turns the fill kind into a brush and draws the path with it and with the pen the caller has set.
// The path is the polygon's own from Draw, or the whole picture from RenderPicture. The even-odd
// rule matches RasterFillEvenOdd: an area the outline goes round twice stays empty in both.
void CDrawPolygon::PaintFill(wxGraphicsContext* context, const wxGraphicsPath& path, const wxRect& rect)
{
    auto outline = [&]() {
        context->SetBrush(*wxTRANSPARENT_BRUSH);
        context->DrawPath(path, wxODDEVEN_RULE);
    };
    auto solid = [&]() {
        if (BackgroundColor.IsOk())
            context->SetBrush(wxBrush(BackgroundColor));
        else
            context->SetBrush(*wxTRANSPARENT_BRUSH);
        context->DrawPath(path, wxODDEVEN_RULE);
    };
    switch (BackgroundFill)
    {
    case FillSolid:
        solid();
        break;
    case FillGradient:
    case FillMultiColorGradient:
        FillGradientPath(context, path, rect);
        break;
    case FillImage:
        FillImagePath(context, path);
        // Comes after the tiles so that the border lies over them. It is also what remains visible
        // when no image could be loaded.
        outline();
        break;
    case FillPattern:
    {
        wxBitmap pattern;
        LoadPattern(pattern, PatternStyle);
        if (!pattern.IsOk())
        {
            // Only a damaged record names a pattern outside the table.
            solid();
            break;
        }
        context->SetBrush(wxBrush(pattern));
        context->DrawPath(path, wxODDEVEN_RULE);
        break;
    }
    default:
        outline();
        break;
    }
}

// Settles the two end colours, then lays out the gradient by style: a single line where
// CWebShape::GradientLine has one, two mirrored halves for styles 8 to 11, a circle for 12 and 13.
// With a preset, its stops take the place of the plain run between two colours.
void CDrawPolygon::FillGradientPath(wxGraphicsContext* context, const wxGraphicsPath& path, const wxRect& rect)
{
    const CGradientColor* preset = nullptr;
    if (BackgroundFill == FillMultiColorGradient)
    {
        // The lookup is itself a hook that may not be set, so it is tested before it is called.
        if (CDocumentSettings::GetGradientColor)
            preset = CDocumentSettings::GetGradientColor(GradientName);
        if (!preset || preset->m_count <= 0)
        {
            // No preset library: a plain fill.
            if (BackgroundColor.IsOk())
                context->SetBrush(wxBrush(BackgroundColor));
            context->DrawPath(path, wxODDEVEN_RULE);
            return;
        }
    }
    wxColour c1 = BackgroundColor;
    wxColour c2 = GradientColor;
    if (preset)
    {
        c1 = preset->m_colors[0];
        // The count is held to MaxStops so that the index stays inside the array; a preset of
        // three colours ends with index 2.
        c2 = preset->m_colors[std::min(preset->m_count, static_cast<int>(CGradientColor::MaxStops)) - 1];
    }
    if (!c1.IsOk())
        c1 = *wxWHITE;
    if (!c2.IsOk())
        c2 = *wxBLACK;
    const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;

    // A linear brush from one colour to the other, or the preset's stops.
    auto linear = [&](double x1, double y1, double x2, double y2, const wxColour& from, const wxColour& to,
                      bool mirrored) {
        if (!preset)
            return context->CreateLinearGradientBrush(x1, y1, x2, y2, from, to);
        wxGraphicsGradientStops stops(from, to);
        // The stops have to be turned round whenever from and to are swapped, so callers pass
        // mirrored along with the swapped colours.
        SetInterpolationColors(stops, preset, mirrored);
        return context->CreateLinearGradientBrush(x1, y1, x2, y2, stops);
    };
    auto draw = [&](const wxGraphicsBrush& brush) {
        context->SetBrush(brush);
        context->DrawPath(path, wxODDEVEN_RULE);
    };
    // The state is pushed and popped around the clip because clips intersect: without that, the
    // second half would be cut down to its overlap with the first.
    auto clipped = [&](const wxRect& clip, const wxGraphicsBrush& brush) {
        context->PushState();
        context->Clip(clip.x, clip.y, clip.width, clip.height);
        draw(brush);
        context->PopState();
    };

    wxPoint2DDouble from, to;
    bool reversed = false;
    if (CWebShape::GradientLine(GradientStyle, x, y, w, h, from, to, reversed))
    {
        draw(linear(from.m_x, from.m_y, to.m_x, to.m_y, reversed ? c2 : c1, reversed ? c1 : c2, reversed));
        return;
    }
    switch (GradientStyle)
    {
    case 8:
    case 9:
    {
        // The edges show the first colour of the half, the middle the other.
        const bool swapped = GradientStyle == 9;
        const wxColour& edge = swapped ? c1 : c2;
        const wxColour& middle = swapped ? c2 : c1;
        // The halves use whole numbers and overlap a little, so an odd height leaves no gap. With
        // h 101, the upper clip covers 50 rows and its line is 52 long; the lower clip starts at
        // row 50 and is 51 high, and its line starts one row earlier. The lines reach past the
        // seam so that no clip edge meets the end of a gradient.
        clipped(wxRect(x, y, w + 2, h / 2), linear(x, y, x, y + h - h / 2 + 1, edge, middle, !swapped));
        clipped(wxRect(x, y + h / 2, w, h / 2 + 1), linear(x, y + h / 2 - 1, x, y + h, middle, edge, swapped));
        break;
    }
    case 10:
    case 11:
    {
        const bool swapped = GradientStyle == 11;
        const wxColour& edge = swapped ? c1 : c2;
        const wxColour& middle = swapped ? c2 : c1;
        // As above, turned sideways. With w 100, the left clip is 52 wide and the right one starts
        // at column 50, so the right half is drawn over the last two columns of the left.
        clipped(wxRect(x, y, w / 2 + 2, h), linear(x, y, x + w - w / 2 + 1, y, edge, middle, !swapped));
        clipped(wxRect(x + w / 2, y, w / 2 + 2, h), linear(x + w / 2 - 1, y, x + w, y, middle, edge, swapped));
        break;
    }
    case 12:
    case 13:
    {
        const bool toCentre = GradientStyle == 13;
        wxPoint2DDouble centre;
        int radius = 0;
        CWebShape::GradientCircle(x, y, w, h, centre, radius);
        const wxColour& inner = toCentre ? c2 : c1;
        const wxColour& outer = toCentre ? c1 : c2;
        wxGraphicsGradientStops stops(inner, outer);
        // Without a preset this changes nothing, and the stops keep just the inner and outer
        // colour.
        SetInterpolationColors(stops, preset, toCentre);
        draw(context->CreateRadialGradientBrush(centre.m_x, centre.m_y, centre.m_x, centre.m_y, radius, stops));
        break;
    }
    default:
        // Only a damaged record holds another style: the outline alone.
        context->SetBrush(*wxTRANSPARENT_BRUSH);
        context->DrawPath(path, wxODDEVEN_RULE);
        break;
    }
}

// Loads the image on first use and keeps it in FillBitmapCache for later paints. A failed load
// leaves the cache empty, so the next call tries again.
void CDrawPolygon::FillImagePath(wxGraphicsContext* context, const wxGraphicsPath& path)
{
    if (!FillBitmapCache && !FillImageFile.empty())
    {
        wxImage image;
        if (LoadBoundedPicture(image, FillImageFile))
            FillBitmapCache = std::make_unique<wxBitmap>(image);
    }
    if (!FillBitmapCache || !FillBitmapCache->IsOk())
        return;
    CWebShape::TileBitmapInPath(context, path, *FillBitmapCache);
}

// Leaves the bitmap untouched when the style has no pattern; PaintFill tests for that and falls
// back to a solid fill. GradientColor serves as the pattern's second colour.
void CDrawPolygon::LoadPattern(wxBitmap& bitmap, int style)
{
    wxImage image = CWebShape::PatternImage(style);
    if (!image.IsOk())
        return;
    CWebShape::ColourPattern(image, BackgroundColor, GradientColor);
    bitmap = wxBitmap(image);
}

void CDrawPolygon::SetInterpolationColors(wxGraphicsGradientStops& stops, const CGradientColor* preset,
                                          bool mirrored)
{
    // FillGradientPath has already returned if this fill has no usable preset, so the pointer
    // isn't null here.
    if (BackgroundFill == FillMultiColorGradient)
        CWebShape::PresetStops(stops, preset, mirrored, 100);
}
