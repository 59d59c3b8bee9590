// The polygon's picture: its path, outline and fill, on the canvas and in
// the published picture. Patterns and preset stops come from the shape's
// painter.

#include "objects/graphics/DrawPolygon.h"

#include "document/DocumentSettings.h"
#include "document/ZelvanDoc.h"
#include "foundation/GradientColor.h"
#include "foundation/PictureHeader.h"
#include "objects/graphics/WebShape.h"

#include <wx/bitmap.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <algorithm>

void CDrawPolygon::Draw(wxDC* dc)
{
    if (!dc || PointCount <= 0)
        return;
    // Points are page positions; inside a container the picture is drawn
    // relative to it.
    wxPoint offset(0, 0);
    if (ContainerID != -1 && Document && PageItem)
        if (CZelvanObject* container = Document->GetObjectFromID(PageItem, ContainerID))
            if (container != this)
                offset = container->Rect.GetTopLeft();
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
    for (int i = 1; i < n; ++i)
        path.AddLineToPoint(p[i]);
    path.CloseSubpath();
    return path;
}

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
    if (Kind == KindCurve)
    {
        outline();
        return;
    }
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

void CDrawPolygon::FillGradientPath(wxGraphicsContext* context, const wxGraphicsPath& path, const wxRect& rect)
{
    const CGradientColor* preset = nullptr;
    if (BackgroundFill == FillMultiColorGradient)
    {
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
        SetInterpolationColors(stops, preset, mirrored);
        return context->CreateLinearGradientBrush(x1, y1, x2, y2, stops);
    };
    auto draw = [&](const wxGraphicsBrush& brush) {
        context->SetBrush(brush);
        context->DrawPath(path, wxODDEVEN_RULE);
    };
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
    if (BackgroundFill == FillMultiColorGradient)
        CWebShape::PresetStops(stops, preset, mirrored, 100);
}
