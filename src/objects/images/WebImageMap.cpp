// The image map on the canvas: its record, its copy, the hotspot outlines,
// and selecting, moving and reshaping hotspots with the mouse.

#include "objects/images/WebImageMap.h"

#include <wx/dc.h>

#include "document/ObjectKindRegistry.h"
#include "document/PageView.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/Geometry.h"
#include "foundation/ObjectArray.h"
#include "foundation/wxSerialize.h"
#include "objects/images/HotSpotsProperty.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Puts hotspots on top of a picture object: it stores them, outlines them on the canvas and lets
// the mouse select, move and reshape them. A left click sets m_selectedHotSpot, and that index
// then steers MoveTo, the handle methods and the deletion, so a move drag can shift a hotspot
// instead of the object. Handle numbers up to 8 go to the base classes and numbers from 9 belong
// to the selected hotspot. Hotspot coordinates are relative to the normalized object rectangle, so
// drawing and hit testing add its corner and dragging subtracts it. Mouse changes end in
// HotSpotChanged, while the list dialog records its change with the document itself.
wxIMPLEMENT_DYNAMIC_CLASS(CWebImageMap, CWebImage);

namespace
{
// A new image map asks for its picture as a new image does.
bool WebImageMapFirstUse(CZelvanObject* object, CZelvanView* view)
{
    // The plain image kind is looked up by class name at the time of the call. If it is not
    // registered or has no first-use function, the new map is accepted without asking for a
    // picture.
    const CObjectKind* image = CObjectKindRegistry::Get().FindByClassName("CWebImage");
    if (!image || !image->FirstUse)
        return true;
    return image->FirstUse(object, view);
}

// Hotspot values come from files; the arithmetic runs wide and is brought
// back into range once.
int WebImageMapToInt(long long value)
{
    // The clamp comes before the cast, so a sum such as INT_MAX + 5 becomes INT_MAX instead of
    // wrapping to a negative position.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// A polygon point on the page, held far beyond any page but close enough
// to 0 that the hit test's cross products of two such points stay within
// 64 bits.
int WebImageMapToPagePoint(long long value)
{
    // With coordinates limited to 2^29 either side of 0, the difference of two is at most 2^30 and
    // a product of two differences at most 2^60, so subtracting two such products still fits in a
    // signed 64-bit value.
    constexpr long long farthest = 1LL << 29;
    return static_cast<int>(std::clamp(value, -farthest, farthest));
}

// Works on a copy, because Rect itself may hold a negative width or height while it is being
// dragged and must not be altered by drawing or hit testing.
wxRect WebImageMapNormalized(const wxRect& rect)
{
    wxRect result(rect);
    NormalizeRect(result);
    return result;
}
} // namespace

// The name and the number 21 are the same literals that GetName and GetImageIndex return, so a
// change to one belongs in the other too.
REGISTER_OBJECT_KIND(CWebImageMap, 16041, "ImageMap", 21, WebImageMapFirstUse);

CWebImageMap::CWebImageMap()
{
    CommonConstruct();
}

CWebImageMap::CWebImageMap(const wxRect& rect)
    : CWebImage(rect)
{
    CommonConstruct();
}

CWebImageMap::~CWebImageMap() = default;

// Both constructors call this after the CWebImage constructor has run, so Rotatable ends up false
// whatever the base class set.
void CWebImageMap::CommonConstruct()
{
    m_hotSpotColor = wxColour(128, 128, 128, wxALPHA_OPAQUE);
    m_selectedHotSpot = -1;
    Rotatable = false;
}

wxString CWebImageMap::GetName() { return "ImageMap"; }
int CWebImageMap::GetImageIndex() { return 21; }

// ---------------------------------------------------------------------------
// Links

int CWebImageMap::GetURLCount()
{
    return static_cast<int>(m_hotSpots.GetCount());
}

// An index outside the hotspot list gives an empty string; SetURL ignores such an index in the
// same way.
wxString CWebImageMap::GetURL(int index)
{
    if (index < 0 || index >= GetURLCount())
        return wxString();
    return m_hotSpots[static_cast<size_t>(index)].Link;
}

void CWebImageMap::SetURL(int index, wxString& url)
{
    if (index >= 0 && index < GetURLCount())
        m_hotSpots[static_cast<size_t>(index)].Link = url;
}

bool CWebImageMap::IncludePopupScript()
{
    // One matching link is enough. The comparison is case-sensitive and looks for the text
    // anywhere in the link, not just at its start.
    for (const CHotSpot& spot : m_hotSpots)
    {
        if (spot.Link.Contains("javascript:popupwnd("))
            return true;
    }
    return false;
}

bool CWebImageMap::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    // A linked file that cannot be copied fails the publishing too.
    bool ok = true;
    // CopyLinkedFile stands on the left of && so that it runs for each hotspot even after an
    // earlier one failed. With the operands swapped, the first failure would skip the remaining
    // files. The base class call below is placed first for the same reason.
    for (const CHotSpot& spot : m_hotSpots)
        ok = CopyLinkedFile(outputFolder, spot.Link) && ok;
    return CWebImage::CopyObjectSpecificFiles(outputFolder, onlyModified) && ok;
}

// ---------------------------------------------------------------------------
// The record and the copy

bool CWebImageMap::Serialize(wxSerialize& archive)
{
    // Loading drops the old hotspots and the selection before anything is read, so a read that
    // fails in the base class leaves an empty list and no index into it.
    if (!archive.IsStoring())
    {
        m_hotSpots.Empty();
        m_selectedHotSpot = -1;
    }
    if (!CWebImage::Serialize(archive))
        return false;
    // Reading and writing share this one path, so the order of base record, colour and hotspot
    // list is the file layout. Reordering these calls would make existing records unreadable.
    SerializeColor(archive, m_hotSpotColor);
    if (!archive.IsOk())
        return false;
    // The count is bounded by the bytes left; a shape this program does not
    // know is kept as it was read and written back.
    if (!SerializeObjectArray(archive, m_hotSpots))
        return false;
    return archive.IsOk();
}

CZelvanObject* CWebImageMap::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CWebImageMap* copy = new CWebImageMap(Rect);
    CloneBaseMembers(copy);
    // Everything the picture has, so that a copied page looks the same.
    CopyImageMembers(copy);
    // These two values are copied here by hand along with the map's own members, after the
    // base-class copy helpers have run.
    copy->ReservedValue2 = ReservedValue2;
    copy->ReservedValue3 = ReservedValue3;
    // Set again after the base members were copied, so the copy cannot become rotatable through
    // them.
    copy->Rotatable = false;
    copy->m_hotSpotColor = m_hotSpotColor;
    copy->m_hotSpots = m_hotSpots;
    // The selection belongs to the object being edited, so a copy starts with none.
    copy->m_selectedHotSpot = -1;
    return PlaceClone(copy, document, item);
}

// ---------------------------------------------------------------------------
// Hotspots

CHotSpot* CWebImageMap::GetSelectedHotSpot()
{
    // The index is checked against the list on each call because the list can shrink, for example
    // in the dialog, without the index being reset. The returned pointer leads into m_hotSpots, so
    // use it before the list is changed.
    if (m_selectedHotSpot < 0 || static_cast<size_t>(m_selectedHotSpot) >= m_hotSpots.GetCount())
        return nullptr;
    return &m_hotSpots[static_cast<size_t>(m_selectedHotSpot)];
}

void CWebImageMap::AddHotSpot(const CHotSpot& spot)
{
    m_hotSpots.Add(spot);
    Invalidate();
}

void CWebImageMap::DeleteSelectedHotSpot()
{
    if (GetSelectedHotSpot())
    {
        m_hotSpots.RemoveAt(static_cast<size_t>(m_selectedHotSpot));
        Invalidate();
    }
    // After a removal the same index would name the hotspot that followed the deleted one, so it
    // is cleared rather than kept.
    m_selectedHotSpot = -1;
}

bool CWebImageMap::IsInside(const CHotSpot& spot, int width, int height)
{
    // The edges are computed in 64 bits because hotspot values read from a file can be large
    // enough to overflow an int sum.
    const long long W = width, H = height;
    switch (spot.Shape)
    {
    case CHotSpot::ShapeCircle:
    {
        // For a circle, Left and Top hold the centre, not a corner. With a width of 100 and a
        // radius of 10, the centre may lie from 10 to 89.
        const long long cx = spot.Left, cy = spot.Top, r = spot.Radius;
        return cx - r >= 0 && cy - r >= 0 && cx + r <= W - 1 && cy + r <= H - 1;
    }
    case CHotSpot::ShapeRectangle:
    {
        const long long x = spot.Left, y = spot.Top;
        // The far edge may reach the last pixel but not pass it. In a picture 100 wide, Left 70
        // with Width 29 gives 99 and passes, while Width 30 gives 100 and fails.
        return x >= 0 && y >= 0 && x + spot.Width <= W - 1 && y + spot.Height <= H - 1;
    }
    case CHotSpot::ShapePolygon:
        // A polygon without corners counts as not inside, so Draw does not hand an empty point
        // array to DrawPolygon.
        if (spot.Points.IsEmpty())
            return false;
        for (const wxPoint& point : spot.Points)
        {
            if (point.x < 0 || point.y < 0 || point.x > W - 1 || point.y > H - 1)
                return false;
        }
        return true;
    default:
        return false;
    }
}

// Builds a new list and leaves the stored, object-relative corners alone. The sums are widened
// before they are clamped, since an int addition could overflow first.
std::vector<wxPoint> CWebImageMap::PagePoints(const CHotSpot& spot, const wxRect& r) const
{
    std::vector<wxPoint> points;
    points.reserve(spot.Points.GetCount());
    for (const wxPoint& point : spot.Points)
        points.emplace_back(WebImageMapToPagePoint(static_cast<long long>(r.x) + point.x),
                            WebImageMapToPagePoint(static_cast<long long>(r.y) + point.y));
    return points;
}

void CWebImageMap::HotSpotChanged()
{
    // An object not attached to a document has nothing to mark, but is still repainted.
    if (Document)
        Document->ObjectsMoved = true;
    Invalidate();
}

// ---------------------------------------------------------------------------
// The canvas

void CWebImageMap::Draw(wxDC* dc)
{
    if (!dc)
        return;
    // The picture goes first so that the outlines lie over it; the transparent brush below keeps
    // the areas from covering it.
    CWebImage::Draw(dc);
    const wxRect R = WebImageMapNormalized(Rect);
    dc->SetPen(wxPen(m_hotSpotColor, 1, wxPENSTYLE_SOLID));
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    for (const CHotSpot& spot : m_hotSpots)
    {
        if (!IsInside(spot, R.width, R.height))
            continue;
        switch (spot.Shape)
        {
        case CHotSpot::ShapeCircle:
            dc->DrawEllipse(R.x + spot.Left - spot.Radius, R.y + spot.Top - spot.Radius, 2 * spot.Radius,
                            2 * spot.Radius);
            break;
        case CHotSpot::ShapeRectangle:
            dc->DrawRectangle(R.x + spot.Left, R.y + spot.Top, spot.Width, spot.Height);
            break;
        case CHotSpot::ShapePolygon:
        {
            const std::vector<wxPoint> points = PagePoints(spot, R);
            dc->DrawPolygon(static_cast<int>(points.size()), points.data(), 0, 0, wxODDEVEN_RULE);
            break;
        }
        default:
            break;
        }
    }
}

void CWebImageMap::OnLButtonDown(CZelvanView* view, wxMouseEvent& /*event*/, const wxPoint& point)
{
    // The old selection is dropped before the search, so a click that hits no hotspot deselects.
    // MoveTo then moves the whole object again.
    m_selectedHotSpot = -1;
    wxPoint p = point;
    // Hotspots are compared in document coordinates, so the window point is converted first. If no
    // page view belongs to the view, the point is used as it came.
    if (CPageView* shown = CPageView::Of(view))
        shown->ClientToDoc(p);
    const wxRect R = WebImageMapNormalized(Rect);
    const long long px = p.x, py = p.y;
    // The first hit in list order wins, so where hotspots overlap the one earlier in the list is
    // selected. IsInside is not asked here, so a hotspot that Draw leaves without an outline can
    // still be selected.
    for (size_t i = 0; i < m_hotSpots.GetCount(); ++i)
    {
        const CHotSpot& spot = m_hotSpots[i];
        bool hit = false;
        switch (spot.Shape)
        {
        case CHotSpot::ShapeCircle:
        {
            // The bounding square, not the disc.
            const long long left = static_cast<long long>(R.x) + spot.Left - spot.Radius;
            const long long top = static_cast<long long>(R.y) + spot.Top - spot.Radius;
            const long long side = 2LL * spot.Radius;
            hit = left <= px && px < left + side && top <= py && py < top + side;
            break;
        }
        case CHotSpot::ShapeRectangle:
        {
            const long long left = static_cast<long long>(R.x) + spot.Left;
            const long long top = static_cast<long long>(R.y) + spot.Top;
            // The near edge counts and the far edge does not. With the object at x 100, Left 10
            // and Width 20, a click hits from 110 to 129. A hotspot of zero width or height can
            // therefore not be hit.
            hit = left <= px && px < left + spot.Width && top <= py && py < top + spot.Height;
            break;
        }
        case CHotSpot::ShapePolygon:
            if (!spot.Points.IsEmpty())
            {
                const std::vector<wxPoint> points = PagePoints(spot, R);
                hit = PointInPolygon(points.data(), static_cast<int>(points.size()), p, Rect);
            }
            break;
        default:
            break;
        }
        if (hit)
        {
            m_selectedHotSpot = static_cast<int>(i);
            break;
        }
    }
    Invalidate();
}

void CWebImageMap::MoveTo(wxRect const& rect, CZelvanView* view)
{
    // A move drag (the size stays) with a hotspot selected moves the hotspot.
    const bool sameSize = rect.width == Rect.width && rect.height == Rect.height;
    // Rect still holds the old position here, so the difference from the requested rectangle is
    // the drag distance. Returning before the base call leaves Rect unchanged and the object in
    // place.
    if (sameSize && m_selectedHotSpot != -1 && CPageView::ToolMoves())
    {
        MoveSelectedHotSpot(rect.x - Rect.x, rect.y - Rect.y);
        HotSpotChanged();
        return;
    }
    const wxRect n = WebImageMapNormalized(rect);
    // A position beyond the left or top edge is refused as a whole; the object stays where it was
    // instead of being pushed back to 0.
    if (n.x < 0 || n.y < 0)
        return;
    CWebImage::MoveTo(n, view);
}

// Horizontal and vertical movement are decided separately, so a hotspot stopped at one edge can
// still slide along it. A step that would go too far is dropped, not shortened.
void CWebImageMap::MoveSelectedHotSpot(int dx, int dy)
{
    CHotSpot* spot = GetSelectedHotSpot();
    if (!spot)
        return;
    const wxRect R = WebImageMapNormalized(Rect);
    const long long W = R.width, H = R.height;
    switch (spot->Shape)
    {
    case CHotSpot::ShapeCircle:
    {
        const long long r = spot->Radius;
        const long long cx = static_cast<long long>(spot->Left) + dx;
        // The comparisons are strict, so a move keeps the circle clear of the border pixels. In a
        // picture 100 wide, a radius of 10 allows centres from 11 to 88.
        if (cx - r > 0 && cx + r < W - 1)
            spot->Left = WebImageMapToInt(cx);
        const long long cy = static_cast<long long>(spot->Top) + dy;
        if (cy - r > 0 && cy + r < H - 1)
            spot->Top = WebImageMapToInt(cy);
        break;
    }
    case CHotSpot::ShapeRectangle:
    {
        const long long x = static_cast<long long>(spot->Left) + dx;
        // With Left 80 and Width 15 in a picture 100 wide, a step of 4 ends at 99 and is taken,
        // while a step of 5 would end at 100 and leaves Left at 80.
        if (x >= 0 && x + spot->Width <= W - 1)
            spot->Left = WebImageMapToInt(x);
        const long long y = static_cast<long long>(spot->Top) + dy;
        if (y >= 0 && y + spot->Height <= H - 1)
            spot->Top = WebImageMapToInt(y);
        break;
    }
    case CHotSpot::ShapePolygon:
    {
        // One corner that would leave the picture stops that axis for all.
        long long mx = dx, my = dy;
        // All corners are tested before one is written, since moving them while testing could
        // shift some and not others and distort the shape. Once an axis is set to 0 it stays 0 for
        // the rest. A corner already outside blocks its axis as well.
        for (const wxPoint& point : spot->Points)
        {
            const long long y = point.y + my;
            if (y < 0 || y > H - 1)
                my = 0;
            const long long x = point.x + mx;
            if (x < 0 || x > W - 1)
                mx = 0;
        }
        for (wxPoint& point : spot->Points)
        {
            point.x = WebImageMapToInt(point.x + mx);
            point.y = WebImageMapToInt(point.y + my);
        }
        break;
    }
    default:
        break;
    }
}

int CWebImageMap::HitTest(const wxPoint& point, CZelvanView* view, bool handles)
{
    return CWebImage::HitTest(point, view, handles);
}

// ---------------------------------------------------------------------------
// Handles

wxPoint CWebImageMap::GetHandleRectangle(const wxRect& rect, int k)
{
    // Handles run clockwise from the top-left corner, with odd numbers for corners and even ones
    // for side middles. For a rectangle at (10, 10) of size 20 by 20, handle 2 is at (20, 10) and
    // handle 5 at (28, 28), because the far sides are taken 2 pixels in.
    const int mx = rect.x + rect.width / 2;
    const int my = rect.y + rect.height / 2;
    const wxRect n = WebImageMapNormalized(rect);
    const int right = n.x + n.width - 2;
    const int bottom = n.y + n.height - 2;
    switch (k)
    {
    case 1: return wxPoint(n.x, n.y);
    case 2: return wxPoint(mx, n.y);
    case 3: return wxPoint(right, n.y);
    case 4: return wxPoint(right, my);
    case 5: return wxPoint(right, bottom);
    case 6: return wxPoint(mx, bottom);
    case 7: return wxPoint(n.x, bottom);
    case 8: return wxPoint(n.x, my);
    default: return wxPoint(0, 0);
    }
}

// The count does not depend on IsInside. A selected circle or rectangle that reaches outside the
// picture still has its handles counted, and GetHandle reports (0, 0) for them. The numbering must
// stay in step with GetHandle and MoveHandleTo.
int CWebImageMap::GetHandleCount()
{
    int count = CWebImage::GetHandleCount();
    if (const CHotSpot* spot = GetSelectedHotSpot())
    {
        switch (spot->Shape)
        {
        case CHotSpot::ShapeCircle: count += 4; break;
        case CHotSpot::ShapeRectangle: count += 8; break;
        case CHotSpot::ShapePolygon: count += static_cast<int>(spot->Points.GetCount()); break;
        default: break;
        }
    }
    return count;
}

namespace
{
// The standard handle a circle's handle 9..12 stands for: its corners
// top-left, bottom-right, top-right and bottom-left.
int WebImageMapCircleCorner(int handle)
{
    switch (handle)
    {
    case 9: return 1;
    case 10: return 5;
    case 11: return 3;
    case 12: return 7;
    default: return 0;
    }
}
} // namespace

wxPoint CWebImageMap::GetHandle(int handle)
{
    if (handle < 9)
        return CWebImage::GetHandle(handle);
    const CHotSpot* spot = GetSelectedHotSpot();
    if (!spot)
        return wxPoint(0, 0);
    const wxRect R = WebImageMapNormalized(Rect);
    switch (spot->Shape)
    {
    case CHotSpot::ShapeRectangle:
        if (!IsInside(*spot, R.width, R.height))
            break;
        return GetHandleRectangle(wxRect(R.x + spot->Left, R.y + spot->Top, spot->Width, spot->Height), handle - 8);
    case CHotSpot::ShapeCircle:
    {
        const int corner = WebImageMapCircleCorner(handle);
        if (corner == 0 || !IsInside(*spot, R.width, R.height))
            break;
        const int r = spot->Radius;
        return GetHandleRectangle(wxRect(R.x + spot->Left - r, R.y + spot->Top - r, 2 * r, 2 * r), corner);
    }
    case CHotSpot::ShapePolygon:
    {
        // Polygon handles start at 9, so handle 9 is corner 0. A number past the last corner falls
        // through to (0, 0).
        const int index = handle - 9;
        if (index < 0 || static_cast<size_t>(index) >= spot->Points.GetCount())
            break;
        const wxPoint& point = spot->Points[static_cast<size_t>(index)];
        return wxPoint(WebImageMapToInt(static_cast<long long>(R.x) + point.x),
                       WebImageMapToInt(static_cast<long long>(R.y) + point.y));
    }
    default:
        break;
    }
    return wxPoint(0, 0);
}

wxCursor CWebImageMap::GetHandleCursor(int handle)
{
    if (handle <= 8)
        return CZelvanObject::GetHandleCursor(handle);
    const CHotSpot* spot = GetSelectedHotSpot();
    if (!spot)
        return CZelvanObject::GetHandleCursor(handle - 8);
    switch (spot->Shape)
    {
    case CHotSpot::ShapePolygon:
        return wxCursor(wxCURSOR_CROSS);
    case CHotSpot::ShapeCircle:
        // A circle's four handles are not in the standard order, so they are mapped to the
        // matching corner. Handle 10 becomes standard handle 5, bottom-right, where subtracting 8
        // would give the top middle.
        return CZelvanObject::GetHandleCursor(WebImageMapCircleCorner(handle));
    default:
        return CZelvanObject::GetHandleCursor(handle - 8);
    }
}

// Works out a new radius from the distance between the dragged corner of the bounding square and
// the pointer, limits it to the picture, then places the centre so that the opposite corner keeps
// its position.
void CWebImageMap::DragCircleCorner(CHotSpot& spot, int handle, int lx, int ly, int width, int height)
{
    // The old edges are taken before the hotspot is written, because both the limits and the new
    // centre are measured from them.
    const long long r = spot.Radius;
    const long long left = static_cast<long long>(spot.Left) - r;
    const long long top = static_cast<long long>(spot.Top) - r;
    const long long right = static_cast<long long>(spot.Left) + r;
    const long long bottom = static_cast<long long>(spot.Top) + r;
    const long long W = width, H = height;
    // Half of a value, truncated toward zero.
    auto half = [](long long v) { return static_cast<long long>(std::trunc(static_cast<double>(v) / 2.0)); };
    // Each limit (tested with r1) lowers the radius to at most its value.
    const auto leftLimit = [&](long long r1, double& radius) {
        if (right - 2 * r1 < 0)
            radius = std::min(radius, static_cast<double>(right) / 2.0 - 0.5);
    };
    const auto topLimit = [&](long long r1, double& radius) {
        if (bottom - 2 * r1 < 0)
            radius = std::min(radius, static_cast<double>(bottom) / 2.0 - 0.5);
    };
    // Solving left + 2r <= W - 1 for r gives (W - left) / 2 - 0.5. With W 100, left 40 and a
    // wanted radius of 35, the edge would be at 110, so the radius drops to 29.5, is cut to 29
    // below, and the edge lands on 98.
    const auto rightLimit = [&](long long r1, double& radius) {
        if (left + 2 * r1 > W - 1)
            radius = std::min(radius, static_cast<double>(W - left) / 2.0 - 0.5);
    };
    const auto bottomLimit = [&](long long r1, double& radius) {
        if (top + 2 * r1 > H - 1)
            radius = std::min(radius, static_cast<double>(H - top) / 2.0 - 0.5);
    };

    long long r1 = 0;
    switch (handle)
    {
    // The signs are chosen so that dragging outward enlarges the circle at each corner. For a
    // square from 40 to 60 with radius 10, pulling handle 9 to (34, 36) adds half of 6 + 4, which
    // gives 15.
    case 9: r1 = r + half((left - lx) + (top - ly)); break;
    case 11: r1 = r - half((right - lx) - (top - ly)); break;
    case 10: r1 = r - half((right - lx) + (bottom - ly)); break;
    case 12: r1 = r + half((left - lx) - (bottom - ly)); break;
    default: return;
    }
    // Each corner is checked only against the two picture sides it can grow towards. Both limits
    // use the unlimited r1 and keep the smaller radius, so their order does not matter.
    double radius = static_cast<double>(r1);
    switch (handle)
    {
    case 9: leftLimit(r1, radius); topLimit(r1, radius); break;
    case 11: rightLimit(r1, radius); topLimit(r1, radius); break;
    case 10: rightLimit(r1, radius); bottomLimit(r1, radius); break;
    case 12: leftLimit(r1, radius); bottomLimit(r1, radius); break;
    default: break;
    }
    long long r2 = static_cast<long long>(std::trunc(radius));
    // Dragging a corner past its opposite gives a negative radius; it becomes 0 and the circle
    // shrinks to a point at the fixed corner.
    if (r2 < 0)
        r2 = 0;
    // The corner opposite the dragged one stays.
    long long cx = 0, cy = 0;
    switch (handle)
    {
    // In the example of a square from 40 to 60 and a new radius of 15, the centre becomes 45, and
    // 45 + 15 is still 60.
    case 9: cx = right - r2; cy = bottom - r2; break;
    case 11: cx = left + r2; cy = bottom - r2; break;
    case 10: cx = left + r2; cy = top + r2; break;
    case 12: cx = right - r2; cy = top + r2; break;
    default: break;
    }
    spot.Radius = WebImageMapToInt(r2);
    spot.Left = WebImageMapToInt(cx);
    spot.Top = WebImageMapToInt(cy);
}

void CWebImageMap::MoveHandleTo(int handle, wxPoint point, CZelvanView* view)
{
    if (handle < 9)
    {
        CWebImage::MoveHandleTo(handle, point, view);
        return;
    }
    const wxRect R = WebImageMapNormalized(Rect);
    // At least 1 keeps the upper bound of the clamps below from falling under the lower one, which
    // std::clamp does not allow.
    const int W = std::max(R.width, 1);
    const int H = std::max(R.height, 1);
    if (CHotSpot* spot = GetSelectedHotSpot())
    {
        switch (spot->Shape)
        {
        case CHotSpot::ShapeRectangle:
        {
            const int lx = std::clamp(point.x, R.x, R.x + W - 1) - R.x;
            const int ly = std::clamp(point.y, R.y, R.y + H - 1) - R.y;
            const long long x0 = spot->Left, y0 = spot->Top, w0 = spot->Width, h0 = spot->Height;
            long long x = x0, y = y0, w = w0, h = h0;
            // Maps handles 9 to 16 to the standard numbers 1 to 8. Corner handles appear in two of
            // the tests below and so change both a horizontal and a vertical side.
            const int k = handle - 8;
            // Left side, top side, right side and bottom side of each handle.
            if (k == 1 || k == 7 || k == 8)
            {
                x = lx;
                // The right edge stays while the left one moves. With Left 20 and Width 30, a drag
                // to 10 gives width 30 + 20 - 10 = 40, and the edge remains at 50.
                w = w0 + x0 - lx;
            }
            if (k == 1 || k == 2 || k == 3)
            {
                y = ly;
                h = h0 + y0 - ly;
            }
            if (k == 3 || k == 4 || k == 5)
                w = lx - x0;
            if (k == 5 || k == 6 || k == 7)
                h = ly - y0;
            spot->Left = WebImageMapToInt(x);
            spot->Top = WebImageMapToInt(y);
            // A side dragged past its opposite side gives a negative size, which is stored as 0 so
            // the rectangle never flips over.
            spot->Width = WebImageMapToInt(std::max(w, 0LL));
            spot->Height = WebImageMapToInt(std::max(h, 0LL));
            break;
        }
        case CHotSpot::ShapeCircle:
            // The pointer is passed on unclamped; DragCircleCorner limits the radius itself.
            DragCircleCorner(*spot, handle, point.x - R.x, point.y - R.y, R.width, R.height);
            break;
        case CHotSpot::ShapePolygon:
        {
            const int index = handle - 9;
            if (index < 0 || static_cast<size_t>(index) >= spot->Points.GetCount())
                break;
            wxPoint& corner = spot->Points[static_cast<size_t>(index)];
            // A corner grabbed and let go where it was changes nothing.
            if (static_cast<long long>(R.x) + corner.x == point.x && static_cast<long long>(R.y) + corner.y == point.y)
                return;
            corner.x = std::clamp(point.x, R.x, R.x + W - 1) - R.x;
            corner.y = std::clamp(point.y, R.y, R.y + H - 1) - R.y;
            break;
        }
        default:
            break;
        }
    }
    HotSpotChanged();
}

// ---------------------------------------------------------------------------
// The list dialog

void CWebImageMap::OnEditProperties()
{
    // EditHotSpots can be unset, in which case nothing happens. It works directly on m_hotSpots,
    // and a false result ends the method without marking the document or taking a checkpoint.
    if (!wxHotSpotsProperty::EditHotSpots || !wxHotSpotsProperty::EditHotSpots(Document, PageItem, m_hotSpots, true))
        return;
    Invalidate();
    if (Document)
        Document->SetModified(PageItem);
    // The checkpoint comes last, when the edited list is in place and the document is already
    // marked as modified.
    if (PageItem)
        PageItem->Page.CheckPoint();
}
