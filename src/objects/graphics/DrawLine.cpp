/*
 * Holds an arrowed line as two end points and keeps the object's rectangle equal to their bounding
 * box. Moves and handle drags work out new points, pass the resulting box to PlaceRect, and keep
 * the points only if that box is accepted. Drawing on a device context ends in the
 * graphics-context Draw, which strokes a shortened line and then fills a head at each end. Heads
 * are built upright above their tip and turned to the line's direction by the shared angle
 * helpers. Changes that alter the line's shape set AssetsModified; a plain move does not.
 */
#include "objects/graphics/DrawLine.h"
#include "objects/graphics/PublishedPicture.h"

#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include "document/ObjectKindRegistry.h"
#include "document/PageView.h"
#include "document/ZelvanDoc.h"
#include "foundation/Geometry.h"
#include "foundation/UrlFunctions.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/wxSerialize.h"

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CDrawLine, CZelvanObject);

// The name and the number 38 are also what GetName and GetImageIndex return, so the two places
// have to agree.
REGISTER_OBJECT_KIND(CDrawLine, 16050, "Line", 38, nullptr);

namespace
{
// The 2 pi and pi / 2 of the head geometry.
constexpr double LineTwoPi = 6.282;
constexpr double LineHalfPi = 1.5705;
// Pen widths beyond this draw nothing more on any page.
constexpr int LineMaxPenWidth = 1000;

// The direction of the line from o to t in whole degrees, and its angle.
int LineDegrees(const wxPoint& o, const wxPoint& t, double& alpha)
{
    // With y growing downward, a line to the right gives 0 degrees, one going up about 90 and one
    // going down about -90. The small addend keeps the angle at 0 when both points coincide.
    alpha = std::atan2(static_cast<double>(t.y - o.y), t.x - o.x + 0.0001);
    return static_cast<int>(-360.0 * alpha / LineTwoPi);
}

// Turns the points to the direction from o to t about the centre, then
// nudges them by a pixel of slant.
void LineTurnAndNudge(wxArrayPoint& points, const wxPoint& o, const wxPoint& t, const wxPoint& centre)
{
    // Shapes are drawn with their body above the tip, which suits a line coming straight down:
    // there d is -90 and the turn d + 90 is 0. For a line running right the turn is 90, which
    // swings the body to the left, back toward o.
    double alpha = 0;
    const int d = LineDegrees(o, t, alpha);
    CDrawLine::RotateHeadPoints(points, d + 90, centre);
    int dx = 0;
    int dy = 0;
    // The four bands cover every whole degree, and each takes the tangent of the line's angle to
    // its nearest axis. That stays close to 1 at most, so the nudge is no more than one pixel on
    // one axis. From (0, 0) to (10, -8), d is 38 and the tangent 0.8, so dy is 1; to (10, -4) the
    // tangent is 0.4 and nothing moves.
    if (d >= -44 && d <= 45)
        dy = RoundDouble(std::tan(-alpha));
    else if (d >= 46 && d <= 135)
        dx = RoundDouble(std::tan(LineHalfPi - alpha));
    else if (d >= -134 && d <= -45)
        dx = RoundDouble(std::tan(alpha - LineHalfPi));
    else
        dy = RoundDouble(std::tan(alpha));
    for (size_t i = 0; i < points.GetCount(); ++i)
    {
        points[i].x += dx;
        points[i].y += dy;
    }
}

wxPenStyle LinePenStyle(int style)
{
    // The stored style is read without bounds, so unknown values fall to a solid pen.
    switch (style)
    {
    case 1: return wxPENSTYLE_SHORT_DASH;
    case 2: return wxPENSTYLE_DOT;
    case 3: return wxPENSTYLE_DOT_DASH;
    case 4: return wxPENSTYLE_LONG_DASH;
    default: return wxPENSTYLE_SOLID;
    }
}

// Each coordinate one pixel toward the other's, where they differ.
void LineStepInward(int& s, int& e)
{
    if (e > s)
    {
        ++s;
        --e;
    }
    else if (e < s)
    {
        --s;
        ++e;
    }
}

wxRect LineBounds(const wxPoint& a, const wxPoint& b)
{
    // The two-corner rectangle counts both corners, so points at x = 10 and x = 109 give a width
    // of 100, and a level line has height 1, not 0.
    return wxRect(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)), wxPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
}

// A coordinate of the old box [from, from + oldSize) placed in the new one.
int LineStretch(int value, int from, int oldSize, int to, int newSize)
{
    // A box one pixel wide has no span to scale and would divide by zero below; the value keeps
    // its offset, so a level line stays level when its box is made taller.
    if (oldSize <= 1)
        return to + (value - from);
    // Scaling by size - 1 maps the first pixel to the first and the last to the last: with old box
    // 10 and size 101, new box 20 and size 201, 10 becomes 20 and 110 becomes 100 * 200 / 100 + 20
    // = 220. The product is taken in 64 bits so that it does not overflow.
    const long long offset = static_cast<long long>(value - from) * (newSize - 1) / (oldSize - 1);
    return to + static_cast<int>(offset);
}
} // namespace

CDrawLine::CDrawLine()
{
    CommonConstruct();
}

CDrawLine::CDrawLine(const wxRect& rect)
    : CZelvanObject(rect)
{
    // Has to run before the points are set, because it puts both at (0, 0).
    CommonConstruct();
    StartPoint = wxPoint(rect.x, rect.y);
    // The last pixel inside the rectangle, so that LineBounds of the two points gives the same
    // rectangle back.
    EndPoint = wxPoint(rect.x + rect.width - 1, rect.y + rect.height - 1);
}

void CDrawLine::CommonConstruct()
{
    BackgroundColor = wxColour(0, 0, 0);
    LineWidth = 4;
    PngOutput = true;
    LineStyle = 0;
    ArrowStart = HeadNone;
    ArrowEnd = HeadNone;
    ArrowStartSize = 4;
    ArrowEndSize = 4;
    HideSize = true;
    StartPoint = wxPoint(0, 0);
    EndPoint = wxPoint(0, 0);
}

wxString CDrawLine::GetName()
{
    return "Line";
}

int CDrawLine::GetImageIndex()
{
    return 38;
}

int CDrawLine::GetAssetCount()
{
    return Link.Contains("file://") ? 1 : 0;
}

wxString CDrawLine::GetAssetFileName(int)
{
    return GetLinkedFile(Link);
}

void CDrawLine::SetAssetFileName(int, wxString& file)
{
    UpdateLinkedFile(Link, file);
    AssetsModified = true;
    FreeMemory();
}

int CDrawLine::GetURLCount()
{
    return 1;
}

wxString CDrawLine::GetURL(int)
{
    return Link;
}

void CDrawLine::SetURL(int, wxString& url)
{
    Link = url;
}

int CDrawLine::GetHandleCount()
{
    return 2;
}

wxPoint CDrawLine::GetHandle(int handle)
{
    if (handle == 1)
        return StartPoint;
    if (handle == 2)
        return EndPoint;
    return wxPoint(0, 0);
}

wxCursor CDrawLine::GetHandleCursor(int handle)
{
    // The end point takes the base's cursor for handle 5, the other number under which
    // MoveHandleTo accepts it.
    return CZelvanObject::GetHandleCursor(handle == 2 ? 5 : handle);
}

void CDrawLine::SetFillColor(wxColour&) {}

void CDrawLine::OnEditProperties() {}

bool CDrawLine::PlaceRect(const wxRect& rect, CZelvanView* zelvanView)
{
    CPageView* view = CPageView::Of(zelvanView);
    if (!view)
        return false;
    // Boxes reaching above or left of the page origin are refused before anything changes, so a
    // caller can drop its new points on false.
    if (rect.x < 0 || rect.y < 0 || rect.x + rect.width - 1 < 0 || rect.y + rect.height - 1 < 0)
        return false;
    if (rect.width < 1 || rect.height < 1 || rect == Rect)
        return false;
    // Invalidated once at the old place and once at the new, so both areas are repainted. The end
    // points are not touched here; the callers set them.
    view->InvalObj(this);
    Rect = rect;
    view->InvalObj(this);
    view->CheckObjectOverlaps();
    if (Document)
    {
        Document->SetModified(PageItem);
        Document->ObjectsMoved = true;
    }
    return true;
}

void CDrawLine::MoveTo(const wxRect& asked, CZelvanView* view)
{
    if (!CPageView::Of(view))
        return;
    wxRect rect = asked;
    NormalizeRect(rect);
    const wxRect old = LineBounds(StartPoint, EndPoint);
    // The size is compared with the box of the points, not with Rect, since the points are what
    // gets shifted or stretched.
    if (rect.width == old.width && rect.height == old.height)
    {
        if (!PlaceRect(rect, view))
            return;
        // The picture is drawn relative to the line's box, so a shift leaves it the same and
        // AssetsModified stays as it was.
        const wxPoint shift(rect.x - old.x, rect.y - old.y);
        StartPoint += shift;
        EndPoint += shift;
        return;
    }
    // A new size: the end points are stretched over the new box, each
    // keeping its side, so that the picture holds the whole line.
    wxPoint start(LineStretch(StartPoint.x, old.x, old.width, rect.x, rect.width),
                  LineStretch(StartPoint.y, old.y, old.height, rect.y, rect.height));
    wxPoint end(LineStretch(EndPoint.x, old.x, old.width, rect.x, rect.width),
                LineStretch(EndPoint.y, old.y, old.height, rect.y, rect.height));
    // The box of the stretched points is stored instead of the requested one, as a level or
    // upright line cannot fill a box that grows across it.
    if (!PlaceRect(LineBounds(start, end), view))
        return;
    StartPoint = start;
    EndPoint = end;
    AssetsModified = true;
}

void CDrawLine::MoveHandleTo(int handle, wxPoint point, CZelvanView* view)
{
    if (!CPageView::Of(view))
        return;
    const wxPoint start = StartPoint;
    const wxPoint end = EndPoint;
    // Either point may pass the other during a drag, since LineBounds sorts the coordinates.
    if (handle == 2 || handle == 5)
        EndPoint = point;
    else if (handle == 1)
        StartPoint = point;
    const wxRect box = LineBounds(StartPoint, EndPoint);
    // The points are where they belong: the box follows them without
    // moving them again, whatever its size.
    if (!PlaceRect(box, view) && box != Rect)
    {
        // The box was refused, for example because the point was dragged to a negative coordinate,
        // so both points go back to match the unchanged Rect.
        StartPoint = start;
        EndPoint = end;
        return;
    }
    if (StartPoint != start || EndPoint != end)
        AssetsModified = true;
}

void CDrawLine::Draw(wxDC* dc)
{
    if (!dc)
        return;
    if (auto* graphics = wxDynamicCast(dc, wxGCDC))
    {
        if (wxGraphicsContext* own = graphics->GetGraphicsContext())
        {
            // This context belongs to the wxGCDC, so its state is saved and restored around the
            // drawing, and it is not deleted, unlike the one created below.
            own->PushState();
            Draw(own, false);
            own->PopState();
        }
        return;
    }
    wxGraphicsContext* context = wxGraphicsContext::CreateFromUnknownDC(*dc);
    if (!context)
        return;
    Draw(context, false);
    delete context;
}

int CDrawLine::GetMargin() const
{
    return 2 * std::clamp(std::max(ArrowStartSize, ArrowEndSize), 0, MaxHeadSize);
}

void CDrawLine::Draw(wxGraphicsContext* context, bool imageMode)
{
    if (!context)
        return;
    // Also turns a negative width into 0.
    const int width = std::clamp(LineWidth, 0, LineMaxPenWidth);
    context->SetPen(wxPen(BackgroundColor, width, LinePenStyle(LineStyle)));
    context->SetBrush(wxBrush(BackgroundColor));

    wxPoint s = StartPoint;
    wxPoint e = EndPoint;
    LineStepInward(s.x, e.x);
    LineStepInward(s.y, e.y);
    if (imageMode)
    {
        // Relative to the rectangle, inside the picture's margin, so that the
        // published picture shows the line where the canvas draws it.
        const wxRect box = LineBounds(StartPoint, EndPoint);
        // Moves the box's corner to (margin, margin). With head sizes of 4 the margin is 8, so a
        // box at (100, 50) shifts by (-92, -42).
        const wxPoint shift(GetMargin() - box.x, GetMargin() - box.y);
        s += shift;
        e += shift;
    }

    // The stroke stops 4 pixels before each end, so that a thick line does not cover the tip of a
    // head; this happens without heads too.
    const wxPoint from = ShortenLine(e, s);
    const wxPoint to = ShortenLine(s, e);
    context->StrokeLine(from.x, from.y, to.x, to.y);

    // The heads get a thin solid outline, whatever the line's width and dash style.
    context->SetPen(wxPen(BackgroundColor, 1, wxPENSTYLE_SOLID));
    context->SetBrush(wxBrush(BackgroundColor));
    const auto head = [&](int type, int size, const wxPoint& o, const wxPoint& t) {
        // HeadNone and unknown stored types draw nothing; the others are passed on one lower, as
        // CalculatePoints counts from 0.
        if (type < HeadArrow || type > HeadThinArrow)
            return;
        wxGraphicsPath path = context->CreatePath();
        CalculatePoints(type - 1, size, o, t, path);
        context->DrawPath(path, wxODDEVEN_RULE);
    };
    head(ArrowStart, ArrowStartSize, e, s);
    head(ArrowEnd, ArrowEndSize, s, e);
}

void CDrawLine::RotateHeadPoints(wxArrayPoint& points, int degrees, const wxPoint& centre)
{
    if (points.IsEmpty())
        return;
    const double theta = degrees * LineTwoPi / 360.0;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    for (size_t i = 0; i < points.GetCount(); ++i)
    {
        // Offsets are taken from the centre and put back after rounding, so the centre itself does
        // not move. At 90 degrees the offset (0, -4) becomes (-4, 0).
        const double x = points[i].x - centre.x;
        const double y = points[i].y - centre.y;
        points[i].x = RoundDouble(x * c + y * s) + centre.x;
        points[i].y = RoundDouble(y * c - x * s) + centre.y;
    }
}

wxPoint CDrawLine::ShortenLine(const wxPoint& o, const wxPoint& t)
{
    wxArrayPoint points;
    // For o = (0, 0) and t = (100, 0), the point (100, -4) is turned by 90 degrees about t and
    // ends at (96, 0).
    points.Add(wxPoint(t.x, t.y - 4));
    LineTurnAndNudge(points, o, t, t);
    return points[0];
}

void CDrawLine::CalculatePoints(int type, int size, const wxPoint& o, const wxPoint& t, wxGraphicsPath& path)
{
    // Sizes come from project files: heads larger than a picture can hold
    // are drawn at the largest size a picture can.
    const int s = std::clamp(size, -MaxHeadSize, MaxHeadSize);
    const int tx = t.x;
    const int ty = t.y;
    wxArrayPoint points;
    wxPoint centre = t;
    // Each polygon is given upright, body above t. An arrow of size 4 at (100, 0) on a line from
    // the left starts as (100, 0), (96, -8), (104, -8) and is turned to (100, 0), (92, 4), (92,
    // -4).
    switch (type)
    {
    case 0:
        points.Add(wxPoint(tx, ty));
        points.Add(wxPoint(tx - s, ty - 2 * s));
        points.Add(wxPoint(tx + s, ty - 2 * s));
        break;
    case 1:
        // A circle looks the same from any direction, so it is added at once, centred on t, and
        // skips the turn and the nudge.
        path.AddEllipse(tx - s, ty - s, 2 * s, 2 * s);
        return;
    case 2:
        points.Add(wxPoint(tx - s, ty));
        points.Add(wxPoint(tx - s, ty - 2 * s));
        points.Add(wxPoint(tx + s, ty - 2 * s));
        points.Add(wxPoint(tx + s, ty));
        centre = wxPoint(tx - s / 2, ty - s / 2);
        break;
    case 3:
        points.Add(wxPoint(tx, ty));
        points.Add(wxPoint(tx - s, ty - s));
        points.Add(wxPoint(tx, ty - 2 * s));
        points.Add(wxPoint(tx + s, ty - s));
        break;
    case 4:
        points.Add(wxPoint(tx, ty));
        points.Add(wxPoint(tx - s, ty - 2 * s));
        points.Add(wxPoint(tx, ty - s));
        points.Add(wxPoint(tx + s, ty - 2 * s));
        break;
    case 5:
        points.Add(wxPoint(tx, ty));
        points.Add(wxPoint(tx - s, ty - 3 * s));
        points.Add(wxPoint(tx + s, ty - 3 * s));
        break;
    default:
        // Leaving here keeps the point list below from being empty when its first point is read.
        return;
    }
    // Turned from the head's own point, also for the square.
    LineTurnAndNudge(points, o, t, centre);
    path.MoveToPoint(points[0].x, points[0].y);
    for (size_t i = 1; i < points.GetCount(); ++i)
        path.AddLineToPoint(points[i].x, points[i].y);
    path.CloseSubpath();
}

CZelvanObject* CDrawLine::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    // The constructor runs the line from top-left to bottom-right; the real end points copied
    // below restore its direction. ImageName is not copied here, since two lines under one name
    // would publish to the same file.
    auto* copy = new CDrawLine(Rect);
    CloneBaseMembers(copy);
    copy->Link = Link;
    copy->LinkTarget = LinkTarget;
    copy->ArrowStartSize = ArrowStartSize;
    copy->ArrowEndSize = ArrowEndSize;
    copy->PngOutput = PngOutput;
    copy->LineStyle = LineStyle;
    copy->AlternateText = AlternateText;
    copy->LineWidth = LineWidth;
    copy->ArrowEnd = ArrowEnd;
    copy->ArrowStart = ArrowStart;
    copy->LinkTitle = LinkTitle;
    copy->InsideAnchorHTML = InsideAnchorHTML;
    copy->StartPoint = StartPoint;
    copy->EndPoint = EndPoint;
    copy->Events = Events;
    return PlaceClone(copy, document, item);
}

bool CDrawLine::Serialize(wxSerialize& archive)
{
    // The same calls read and write, so their order is the record's format, and both x coordinates
    // come before both y coordinates. If the base record fails, nothing more is transferred.
    const bool baseOk = CZelvanObject::Serialize(archive);
    auto item = [&](auto& value) { archive.Transfer(value); };
    if (baseOk)
    {
        TransferBounded(archive, LineWidth, 0, MaxArchivedSpacing);
        item(PngOutput);
        item(LineStyle);
        item(AlternateText);
        item(ArrowStart);
        item(ArrowEnd);
        TransferBounded(archive, ArrowStartSize, 0, MaxArchivedSpacing);
        TransferBounded(archive, ArrowEndSize, 0, MaxArchivedSpacing);
        item(ImageName);
        item(Link);
        item(LinkTarget);
        item(InsideAnchorHTML);
        item(LinkTitle);
        TransferBounded(archive, StartPoint.x, -MaxArchivedCoordinate, MaxArchivedCoordinate);
        TransferBounded(archive, EndPoint.x, -MaxArchivedCoordinate, MaxArchivedCoordinate);
        TransferBounded(archive, StartPoint.y, -MaxArchivedCoordinate, MaxArchivedCoordinate);
        TransferBounded(archive, EndPoint.y, -MaxArchivedCoordinate, MaxArchivedCoordinate);
    }
    return baseOk && archive.IsOk();
}

void CDrawLine::GetGeneratedImageNames(wxArrayString& names)
{
    AddPictureName(ImageName, names);
}

void CDrawLine::ResetUniqueName()
{
    ResetPictureName(*this, ImageName, PngOutput);
}
