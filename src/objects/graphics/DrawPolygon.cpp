/*
 * Keeps a polygon or curve as a list of page points and derives its rectangle from them. AddPoint,
 * SetAngle and the dragging of a point end in RecalcBounds, which rewrites the rectangle; MoveTo
 * runs the other way and makes the points follow a new rectangle. The size of Points is only the
 * room allocated, so code that walks the points stops at PointCount. InPlaceEditing switches the
 * handle methods from the base class's handles to one handle per point, numbered from 1.
 */
#include "objects/graphics/DrawPolygon.h"
#include "objects/graphics/KeptPictures.h"
#include "objects/graphics/PublishedPicture.h"

#include "document/ObjectFileRecord.h"
#include "document/ObjectKindRegistry.h"
#include "document/PageView.h"
#include "document/ZelvanDoc.h"
#include "foundation/Geometry.h"
#include "foundation/UrlFunctions.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/wxSerialize.h"
#include "objects/graphics/WebShape.h"

#include <wx/bitmap.h>
#include <wx/event.h>

#include <algorithm>
#include <climits>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CDrawPolygon, CZelvanObject);

// The polygon tools draw it; no tool of the registry places it.
REGISTER_OBJECT_KIND(CDrawPolygon, NoToolID, "Polygon", 39, nullptr);

const wxString* const CDrawPolygon::g_szPatterns = CWebShape::g_szPatterns;

namespace
{
// Room a record may keep beyond its points; more is not allocated.
constexpr int PolygonMaxSpareCapacity = 1000;

// Saturates instead of wrapping: 3000000000 becomes INT_MAX.
int PolygonClampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
} // namespace

CDrawPolygon::CDrawPolygon()
{
    CommonConstruct();
}

CDrawPolygon::CDrawPolygon(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
}

CDrawPolygon::~CDrawPolygon()
{
    // Pictures are kept under this object's address, which a later object may get again.
    CKeptPictures::Forget(this);
}

// Both constructors rely on this: PointCount, Kind and the other plain numbers have no initial
// value in the class, so a new field of that sort needs its default here.
void CDrawPolygon::CommonConstruct()
{
    PointCount = 0;
    Points.clear();
    Kind = KindPolygon;
    BackgroundFill = FillSolid;
    ExtraValue1 = 0;
    ExtraValue2 = 0;
    PublishAsPng = true;
    ExtraFlag = false;
    BorderWidth = 1;
    BorderColor = wxColour(187, 187, 187);
    BackgroundColor = wxColour(217, 222, 229);
    GradientColor = wxColour(243, 245, 248);
    GradientStyle = 0;
    PatternStyle = 0;
    BorderStyle = 0;
    HideSize = true;
    Rotatable = true;
}

// A Kind outside the four known values is named as a polygon, and GetImageIndex treats it the same
// way.
wxString CDrawPolygon::GetName()
{
    switch (Kind)
    {
    case KindScribble: return "Scribble";
    case KindCurve: return "Curve";
    case KindClosedCurve: return "ClosedCurve";
    default: return "Polygon";
    }
}

int CDrawPolygon::GetImageIndex()
{
    switch (Kind)
    {
    case KindScribble: return 42;
    case KindCurve: return 40;
    case KindClosedCurve: return 41;
    default: return 39;
    }
}

void CDrawPolygon::Redraw(CZelvanView* view)
{
    if (CPageView* shown = CPageView::Of(view))
        shown->InvalObj(nullptr);
    else
        Invalidate();
}

// Ignores a repeat of the last point, so a mouse resting in one place adds nothing, and any point
// beyond MaxPoints. The mouse event is not used.
void CDrawPolygon::AddPoint(const wxPoint& point, CZelvanView* view, wxMouseEvent&)
{
    if (PointCount >= MaxPoints || (PointCount > 0 && Points[PointCount - 1] == point))
        return;
    // Grows the room, not the count: with 10 points in 10 places the size becomes 20 and the new
    // point goes to index 10.
    if (PointCount >= static_cast<int>(Points.size()))
        Points.resize(Points.size() + 10);
    Points[PointCount++] = point;
    RecalcBounds(view);
    if (Document)
        Document->SetModified(PageItem);
}

// Both end pixels count, and the border is added on each side. Points (10, 20) and (30, 50) with a
// border of 1 give x 9, y 19, width 30 - 10 + 1 + 2 = 23 and height 33.
bool CDrawPolygon::RecalcBounds(CZelvanView* view)
{
    if (PointCount <= 0)
        return false;
    int left = Points[0].x, top = Points[0].y;
    int right = 0, bottom = 0;
    for (int i = 0; i < PointCount; ++i)
    {
        left = std::min(left, Points[i].x);
        top = std::min(top, Points[i].y);
        right = std::max(right, Points[i].x);
        bottom = std::max(bottom, Points[i].y);
    }
    // Points read from a file may lie anywhere: the sums are made wide.
    const long long border = BorderWidth;
    Rect = wxRect(PolygonClampToInt(left - border), PolygonClampToInt(top - border),
                  PolygonClampToInt(static_cast<long long>(right) - left + 1 + 2 * border),
                  PolygonClampToInt(static_cast<long long>(bottom) - top + 1 + 2 * border));
    Redraw(view);
    return true;
}

void CDrawPolygon::SetAngle(int angle)
{
    if (PointCount > 0)
    {
        // The centre is taken from the rectangle as it was before the turn; RecalcBounds then
        // replaces that rectangle.
        RotatePoints(Points.data(), PointCount, wxPoint(Rect.x + Rect.width / 2, Rect.y + Rect.height / 2), angle);
        RecalcBounds(View);
    }
    // Adds up, as the points are already turned: 350 followed by 20 shows 10. Normalizing the new
    // angle first keeps the sum small.
    TurnedAngle = NormalizeAngle(TurnedAngle + NormalizeAngle(angle));
    SetModifiedAssets(true);
}

int CDrawPolygon::GetAssetCount()
{
    return (FillImageFile.empty() ? 0 : 1) + (Link.Contains("file://") ? 1 : 0);
}

// The fill image comes first when there is one, and the link's file takes the next index. With no
// fill image the link's file is index 0, so an index is valid only until FillImageFile is set or
// cleared.
wxString CDrawPolygon::GetAssetFileName(int index)
{
    if (FillImageFile.empty() || index != 0)
        return GetLinkedFile(Link);
    return FillImageFile;
}

void CDrawPolygon::SetAssetFileName(int index, wxString& file)
{
    if (FillImageFile.empty() || index != 0)
        UpdateLinkedFile(Link, file);
    else
        FillImageFile = file;
    SetModifiedAssets(true);
    // Drops the loaded fill image and the kept picture, which may still show the old file.
    FreeMemory();
}

int CDrawPolygon::GetURLCount()
{
    return 1;
}

wxString CDrawPolygon::GetURL(int)
{
    return Link;
}

void CDrawPolygon::SetURL(int, wxString& url)
{
    Link = url;
}

int CDrawPolygon::GetHandleCount()
{
    return InPlaceEditing ? PointCount : CZelvanObject::GetHandleCount();
}

wxPoint CDrawPolygon::GetHandle(int handle)
{
    if (!InPlaceEditing)
        return CZelvanObject::GetHandle(handle);
    // Handles count from 1 and points from 0. The insert handle, PointCount + 1, has no place of
    // its own and gives (0, 0) like other numbers out of range.
    if (handle < 1 || handle > PointCount)
        return wxPoint(0, 0);
    return Points[handle - 1];
}

wxCursor CDrawPolygon::GetHandleCursor(int handle)
{
    return InPlaceEditing ? wxCursor(wxCURSOR_CROSS) : CZelvanObject::GetHandleCursor(handle);
}

// Without handles the answer is 1 or 0 for the whole rectangle; with handles it is a handle's
// number or 0. Point handles are tried before the segments, so near a corner the existing point
// wins over inserting one.
int CDrawPolygon::HitTest(const wxPoint& point, CZelvanView* view, bool handles)
{
    if (!IsVisible())
        return 0;
    auto inside = [&point](const wxRect& r) {
        return r.x <= point.x && point.x < r.x + r.width - 1 && r.y <= point.y && point.y < r.y + r.height - 1;
    };
    if (!handles)
    {
        // A rectangle may have a negative width or height; it is flipped in a copy, as the test
        // below needs positive sizes.
        wxRect n = Rect;
        if (n.width < 0)
            n = wxRect(n.x + n.width, n.y, -n.width, n.height);
        if (n.height < 0)
            n = wxRect(n.x, n.y + n.height, n.width, -n.height);
        return inside(n) ? 1 : 0;
    }
    const int count = GetHandleCount();
    for (int i = 1; i <= count; ++i)
    {
        if (inside(GetHandleRect(i, view)))
            return i;
    }
    // The insert handle: a segment of a polygon or scribble, the closing one
    // included.
    if (InPlaceEditing && (Kind == KindPolygon || Kind == KindScribble) && PointCount > 0)
    {
        for (int i = 0; i < PointCount; ++i)
        {
            const wxPoint& a = Points[i];
            // The modulo joins the last point to the first, giving the closing segment.
            const wxPoint& b = Points[(i + 1) % PointCount];
            if (IsPointOnLine(point, a, b))
                return PointCount + 1;
        }
    }
    return 0;
}

bool CDrawPolygon::Intersects(wxRect const& rect)
{
    if (InPlaceEditing && (Kind == KindCurve || Kind == KindClosedCurve))
        return false;
    return CZelvanObject::Intersects(rect);
}

// Refuses the whole change when a resized side would fall below 25: from 30 to 24 nothing happens,
// while a shape 20 wide can still be moved. In edit-points mode the points are only shifted, by
// the difference between the two corners.
void CDrawPolygon::MoveTo(wxRect const& rect, CZelvanView* view)
{
    if (rect == Rect)
        return;
    const wxRect old = Rect;
    // Below 25 pixels a shape is not made by resizing; moving it keeps its
    // size, whatever that is.
    if (!InPlaceEditing && ((rect.width != old.width && rect.width < 25) ||
                            (rect.height != old.height && rect.height < 25)))
        return;
    Redraw(view);
    // Points follow the rectangle: translated, or scaled from the edge that
    // stayed.
    auto follow = [](int value, int from, int size, int to, int newSize) {
        // An unchanged size means a plain shift; a size of 0 is shifted too, as it cannot be
        // divided by.
        if (newSize == size || size == 0)
            return PolygonClampToInt(static_cast<long long>(value) + to - from);
        // If the far edge stayed, the new near edge is the base. From 100 with size 50 to 80 with
        // size 70, both end at 150: a value of 125 becomes 25 * 1.4 + 80 = 115, and 150 stays 150.
        // Otherwise the old near edge is the base.
        const long long base = static_cast<long long>(to) + newSize == static_cast<long long>(from) + size ? to : from;
        const double scaled = std::round((static_cast<double>(value) - from) * (static_cast<double>(newSize) / size));
        // Limited before the cast, as converting a double too large for the integer type is
        // undefined.
        return PolygonClampToInt(static_cast<long long>(std::clamp(scaled, -1e15, 1e15)) + base);
    };
    for (int i = 0; i < PointCount; ++i)
    {
        if (InPlaceEditing)
        {
            Points[i].x = PolygonClampToInt(static_cast<long long>(Points[i].x) + rect.x - old.x);
            Points[i].y = PolygonClampToInt(static_cast<long long>(Points[i].y) + rect.y - old.y);
            continue;
        }
        Points[i].x = follow(Points[i].x, old.x, old.width, rect.x, rect.width);
        Points[i].y = follow(Points[i].y, old.y, old.height, rect.y, rect.height);
    }
    Rect = rect;
    Redraw(view);
    if (CPageView* shown = CPageView::Of(view))
        shown->CheckObjectOverlaps();
    if (Document)
    {
        Document->SetModified(PageItem);
        Document->ObjectsMoved = true;
    }
    SetModifiedAssets(true);
}

void CDrawPolygon::MoveHandleTo(int handle, wxPoint point, CZelvanView* view)
{
    if (!InPlaceEditing)
    {
        CZelvanObject::MoveHandleTo(handle, point, view);
        return;
    }
    if (handle > PointCount)
    {
        // The insert handle: the point goes into the segment it lies on.
        if (Kind == KindCurve || Kind == KindClosedCurve || PointCount <= 0)
            return;
        // The index the new point will take. The first segment that fits wins; a point on the
        // closing segment goes to the end.
        int at = -1;
        for (int j = 1; j < PointCount && at < 0; ++j)
            if (IsPointOnLine(point, Points[j - 1], Points[j]))
                at = j;
        if (at < 0 && IsPointOnLine(point, Points[PointCount - 1], Points[0]))
            at = PointCount;
        if (at < 0 || PointCount >= MaxPoints)
            return;
        if (PointCount >= static_cast<int>(Points.size()))
            Points.resize(Points.size() + 10);
        // Copies from the back because the ranges overlap. With 4 points and at = 2, indexes 2 and
        // 3 move to 3 and 4, which is why the room is grown first.
        std::copy_backward(Points.begin() + at, Points.begin() + PointCount, Points.begin() + PointCount + 1);
        Points[at] = point;
        ++PointCount;
        // Hands the drag over to the new point, index at and so handle at + 1; the next mouse move
        // then drags it instead of inserting another.
        CPageView::SetDragHandle(at + 1);
        return;
    }
    if (handle < 1 || Points[handle - 1] == point)
        return;
    Points[handle - 1] = point;
    RecalcBounds(view);
    if (Document)
    {
        Document->SetModified(PageItem);
        Document->ObjectsMoved = true;
    }
}

// With 3 points or fewer nothing is removed, so a polygon cannot shrink below a triangle this way.
void CDrawPolygon::OnLButtonDown(CZelvanView* view, wxMouseEvent& event, const wxPoint& point)
{
    if (!event.CmdDown() || !InPlaceEditing || PointCount <= 3)
        return;
    wxPoint p = point;
    if (CPageView* shown = CPageView::Of(view))
        shown->ClientToDoc(p);
    const int handle = HitTest(p, view, true);
    // Only a point handle removes a point; the room it leaves stays.
    if (handle < 1 || handle > PointCount)
        return;
    // Closes the gap: removing handle 2 of 5 moves indexes 2 to 4 down to 1 to 3, and the freed
    // last place is cleared.
    std::copy(Points.begin() + handle, Points.begin() + PointCount, Points.begin() + (handle - 1));
    --PointCount;
    Points[PointCount] = wxPoint(0, 0);
    RecalcBounds(view);
    if (Document)
        Document->SetModified(PageItem);
}

void CDrawPolygon::OnEditProperties() {}

// Fields are copied one by one, so a new field must be added here as well. TurnedAngle goes along
// because the copied points are already turned; the loaded fill image is not shared.
CZelvanObject* CDrawPolygon::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    auto* copy = new CDrawPolygon(Rect);
    CloneBaseMembers(copy);
    copy->Points = Points;
    copy->PointCount = PointCount;
    copy->TurnedAngle = TurnedAngle;
    copy->BackgroundFill = BackgroundFill;
    copy->GradientColor = GradientColor;
    copy->ExtraValue2 = ExtraValue2;
    copy->FillImageFile = FillImageFile;
    copy->BorderWidth = BorderWidth;
    copy->BorderColor = BorderColor;
    copy->GradientStyle = GradientStyle;
    copy->PatternStyle = PatternStyle;
    copy->ExtraValue1 = ExtraValue1;
    copy->PublishAsPng = PublishAsPng;
    copy->AlternateText = AlternateText;
    copy->ExtraFlag = ExtraFlag;
    copy->Link = Link;
    copy->LinkTarget = LinkTarget;
    copy->LinkTitle = LinkTitle;
    copy->AnchorHtml = AnchorHtml;
    copy->GradientName = GradientName;
    copy->Kind = Kind;
    copy->Events = Events;
    return PlaceClone(copy, document, item);
}

// One sequence serves both reading and writing, so the order of the items is the record's format
// and must not change.
bool CDrawPolygon::Serialize(wxSerialize& archive)
{
    const bool baseOk = CZelvanObject::Serialize(archive);
    if (!baseOk)
        return false;
    const bool storing = archive.IsStoring();
    auto item = [&](auto& value) { archive.Transfer(value); };
    item(Kind);
    int count = PointCount;
    int capacity = static_cast<int>(Points.size());
    item(count);
    item(capacity);
    if (!storing)
    {
        // Points are allocated only for what the record can hold; a count
        // above the capacity raises the capacity.
        if (!archive.IsOk() || count < 0 || capacity < 0 || count > MaxPoints ||
            !archive.CheckCount(static_cast<wxUint32>(count), 4, wxSerialize::MaxArrayCount))
        {
            archive.LogError(wxSerialize::ErrorIllegal, wxSerialize::MsgRecordSize);
            return false;
        }
        // At least the count, at most 1000 more: a count of 12 turns a capacity of 5 into 12 and
        // one of 5000 into 1012.
        capacity = std::clamp(capacity, count, count + PolygonMaxSpareCapacity);
        Points.assign(static_cast<size_t>(capacity), wxPoint(0, 0));
        PointCount = 0;
    }
    for (int i = 0; i < count && archive.IsOk(); ++i)
    {
        item(Points[i]);
        // Raised point by point, so a read that breaks off leaves no more points in use than were
        // reached.
        if (!storing)
            PointCount = i + 1;
    }
    item(BackgroundFill);
    item(ExtraValue1);
    SerializeColor(archive, GradientColor);
    SerializeColor(archive, BorderColor);
    TransferBounded(archive, BorderWidth, 0, MaxArchivedSpacing);
    item(PatternStyle);
    SerializeObjectFileName(archive, Document, FillImageFile);
    item(ExtraValue2);
    item(GradientStyle);
    item(PublishAsPng);
    item(AlternateText);
    item(ExtraFlag);
    item(ImageName);
    item(Link);
    item(LinkTarget);
    item(AnchorHtml);
    item(GradientName);
    item(LinkTitle);
    if (!storing)
        FillBitmapCache.reset();
    return archive.IsOk();
}

void CDrawPolygon::GetGeneratedImageNames(wxArrayString& names)
{
    AddPictureName(ImageName, names);
}

void CDrawPolygon::ResetUniqueName()
{
    ResetPictureName(*this, ImageName, PublishAsPng);
}

void CDrawPolygon::FreeMemory()
{
    CZelvanObject::FreeMemory();
    FillBitmapCache.reset();
    CKeptPictures::Forget(this);
}
