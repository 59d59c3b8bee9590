/*
 * Checks to the pixel how page objects place their handles, answer hit tests, move, resize, turn
 * and draw their tracker. Plain measurements use a bare object on the stack, while tests of
 * containers, moving and resizing build a small document with one page and a view, because there
 * other objects, change flags or the view matter. Where the rows of a table change one shared
 * object, it is put back before each row, so that no row starts from the result of the last. The
 * tracker test draws into a bitmap and reads pixels back; it depends on the global current tool,
 * which a guard sets and restores.
 */
#include "support/TestSupport.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/BaseTool.h"
#include "editor/ZelvanView.h"
#include "objects/graphics/DrawLine.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
struct GeometrySite
{
    GeometrySite()
    {
        // The page is linked by hand to its item and to the document, so code that holds only the
        // page can reach both. The page keeps the address of this site's own document, so a site
        // must not be copied or moved.
        item = new CZelvanPageItem;
        item->Name = "index";
        item->Page.PageItem = item;
        item->Page.ParentDocument = &document;
        document.PageItems.push_back(item);
    }

    // Objects go in through the document, so that a ContainerID can be resolved to another object
    // of the same page. The pointer is handed back for tests to change the object afterwards.
    CZelvanObject* AddObject(const wxRect& rect)
    {
        CZelvanObject* object = new CZelvanObject(rect);
        document.Add(item, object);
        return object;
    }

    CZelvanDoc document;
    CZelvanPageItem* item;
    CZelvanView view;
};

// A tool that answers like the rotate tool, under an id of its own.
class RotateLikeTool : public CBaseTool
{
public:
    // The id must match the one the tracker test passes to CurrentTool, and must differ from
    // 16000, which that test uses for the ordinary mode.
    RotateLikeTool() : CBaseTool(17999) {}
    bool IsModeRotate() override { return true; }
};
// No test uses this object by name. It is reached only through its id as the current tool, so it
// has to exist before the tests run.
RotateLikeTool g_rotateLikeTool;

// Sets the current tool for the time of a test.
class CurrentTool
{
public:
    // Guards may be nested. Each puts back the value it found, and since they end in reverse
    // order, the tool from before the first one is current again at the end, even when a test
    // returns early.
    explicit CurrentTool(ToolType type) : m_saved(CBaseTool::g_toolType) { CBaseTool::g_toolType = type; }
    ~CurrentTool() { CBaseTool::g_toolType = m_saved; }

private:
    ToolType m_saved;
};
} // namespace

TEST(ObjectGeometry, HandlePointsAndHitSquares)
{
    CZelvanObject o(wxRect(100, 100, 50, 40));
    struct Case
    {
        int handle;
        wxPoint normal;
        wxPoint inPlace;
    };
    // Handles run clockwise from the top left corner, and numbers outside 1 to 8 give (0, 0). The
    // far sides sit one pixel inside the last column and row: 100 + 50 - 1 = 149, so x is 148.
    // In-place editing pushes the handles out to 6 pixels before the first pixel (94) and 6 beyond
    // the last (155).
    const Case cases[] = {
        {1, {100, 100}, {94, 94}},   {2, {125, 100}, {125, 94}}, {3, {148, 100}, {155, 94}},
        {4, {148, 120}, {155, 120}}, {5, {148, 138}, {155, 145}}, {6, {125, 138}, {125, 145}},
        {7, {100, 138}, {94, 145}},  {8, {100, 120}, {94, 120}},  {0, {0, 0}, {0, 0}},
        {9, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.handle);
        o.InPlaceEditing = false;
        EXPECT_EQ(o.GetHandle(c.handle), c.normal);
        // The square starts 3 pixels before the handle and is 6 wide, so for handle 1 it covers 97
        // to 102.
        EXPECT_EQ(o.GetHandleRect(c.handle, nullptr), wxRect(c.normal.x - 3, c.normal.y - 3, 6, 6));
        o.InPlaceEditing = true;
        EXPECT_EQ(o.GetHandle(c.handle), c.inPlace);
    }

    // A rectangle stored with a negative width is measured normalised; the
    // middle handles use the stored values.
    CZelvanObject flipped(wxRect(149, 100, -50, 40));
    // The left side comes from the stored right edge, 149 - 50 - 1 = 98. The middle handle takes
    // half the negative width instead, 149 - 25 = 124.
    EXPECT_EQ(flipped.GetHandle(1), wxPoint(98, 100));
    EXPECT_EQ(flipped.GetHandle(2), wxPoint(124, 100));

    // Handles turn with the object.
    CZelvanObject turned(wxRect(100, 100, 50, 40));
    turned.Angle = 90;
    // Handle 4 at (148, 120) lies 23 right of the centre (125, 120). A turn of 90 degrees puts it
    // 23 below, at (125, 143), and the square starts 3 before that.
    EXPECT_EQ(turned.GetHandleRect(4, nullptr), wxRect(122, 140, 6, 6));
}

TEST(ObjectGeometry, HitTests)
{
    CZelvanObject o(wxRect(100, 100, 50, 40));
    struct Case
    {
        const char* what;
        int angle;
        wxPoint point;
        bool handles;
        int expected;
    };
    // With handles asked for, the answer is the handle's number, or 0 even inside the body;
    // otherwise it is 1 or 0 for the body. The last column and row count in neither case. For a
    // turned object the point is turned back first: (102, 120) lies 23 left of the centre and
    // becomes (125, 143), below the rectangle, while (110, 130) becomes (135, 135), inside it.
    const Case cases[] = {
        {"inside handle 5", 0, {146, 136}, true, 5},
        {"last column of the handle square", 0, {150, 140}, true, 0},
        {"handle 1", 0, {97, 97}, true, 1},
        {"body, not a handle", 0, {120, 120}, true, 0},
        {"body", 0, {120, 120}, false, 1},
        {"top-left pixel", 0, {100, 100}, false, 1},
        {"last column does not count", 0, {149, 120}, false, 0},
        {"second last column", 0, {148, 138}, false, 1},
        {"outside", 0, {99, 120}, false, 0},
        {"rotated: centre", 90, {125, 120}, false, 1},
        {"rotated: inside the unturned, outside the turned", 90, {102, 120}, false, 0},
        {"rotated: inside both", 90, {110, 130}, false, 1},
        {"rotated handle 4 moved below", 90, {124, 142}, true, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        o.Angle = c.angle;
        EXPECT_EQ(o.HitTest(c.point, nullptr, c.handles), c.expected);
    }

    // The last row left the object turned by 90 degrees. The same point hits when the object is
    // upright, so the zeros below come from in-place editing and from being hidden.
    o.Angle = 0;
    o.InPlaceEditing = true;
    EXPECT_EQ(o.HitTest(wxPoint(120, 120), nullptr, false), 0);
    o.InPlaceEditing = false;
    o.Visible = false;
    EXPECT_EQ(o.HitTest(wxPoint(120, 120), nullptr, false), 0);
}

TEST(ObjectGeometry, VisibilityAndRectangleTestsFollowContainers)
{
    GeometrySite site;
    CZelvanObject* outer = site.AddObject(wxRect(0, 0, 300, 300));
    CZelvanObject* layer = site.AddObject(wxRect(10, 10, 200, 200));
    CZelvanObject* inner = site.AddObject(wxRect(20, 20, 50, 50));
    // Containers are linked by id and two levels deep, so the checks below fail if only the direct
    // container is asked.
    layer->ContainerID = outer->ObjectID;
    inner->ContainerID = layer->ObjectID;

    EXPECT_TRUE(inner->IsVisible());
    EXPECT_TRUE(inner->Intersects(wxRect(60, 60, 30, 30)));
    // The inner object's own Visible stays true. Hiding the outermost container alone must hide it
    // and also make both rectangle tests fail, though the rectangles still overlap.
    outer->Visible = false;
    EXPECT_FALSE(inner->IsVisible());
    EXPECT_FALSE(inner->Intersects(wxRect(60, 60, 30, 30)));
    EXPECT_FALSE(inner->InRect(wxRect(60, 60, 30, 30)));
    outer->Visible = true;

    struct Case
    {
        const char* what;
        wxRect object;
        wxRect band;
        bool intersects;
        bool inRect;
    };
    // The object covers 20 to 69, so a band that starts at 70 only touches it. A band of negative
    // size is put the right way round first. The object one pixel wide is the only row where the
    // two tests differ: Intersects refuses a band that starts right beside it, InRect accepts it.
    const Case cases[] = {
        {"overlap", {20, 20, 50, 50}, {60, 60, 30, 30}, true, true},
        {"touching edge only", {20, 20, 50, 50}, {70, 20, 10, 10}, false, false},
        {"band drawn backwards", {20, 20, 50, 50}, {80, 80, -20, -20}, true, true},
        {"one pixel wide object", {20, 20, 1, 50}, {21, 30, 5, 5}, false, true},
        {"apart", {20, 20, 50, 50}, {200, 200, 5, 5}, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        inner->Rect = c.object;
        EXPECT_EQ(inner->Intersects(c.band), c.intersects);
        EXPECT_EQ(inner->InRect(c.band), c.inRect);
    }
}

TEST(ObjectGeometry, MoveToRefusesWhatItMust)
{
    GeometrySite site;
    CZelvanObject* o = site.AddObject(wxRect(100, 100, 50, 40));
    site.document.Modify(false);
    site.document.ObjectsMoved = false;

    struct Case
    {
        const char* what;
        int angle;
        wxRect target;
        bool moves;
    };
    // A side of one pixel is refused, and so is a target equal to the present rectangle, which
    // must not mark the document as changed. Negative positions are refused only at angle 0: the
    // same -5 is taken at 30 degrees.
    const Case cases[] = {
        {"too narrow", 0, {10, 10, 1, 50}, false},
        {"too low", 0, {10, 10, 50, 1}, false},
        {"negative x unrotated", 0, {-5, 10, 50, 50}, false},
        {"negative y unrotated", 0, {5, -1, 50, 50}, false},
        {"unchanged", 0, {100, 100, 50, 40}, false},
        {"ordinary move", 0, {10, 10, 50, 50}, true},
        {"negative x rotated", 30, {-5, 10, 50, 50}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        o->Rect = wxRect(100, 100, 50, 40);
        o->Angle = c.angle;
        // A successful move sets both flags, so they are cleared for each row; otherwise a refused
        // move after it would seem to have changed the document.
        site.document.Modify(false);
        site.document.ObjectsMoved = false;
        o->MoveTo(c.target, &site.view);
        EXPECT_EQ(o->Rect, c.moves ? c.target : wxRect(100, 100, 50, 40));
        EXPECT_EQ(site.document.IsModified(), c.moves);
        EXPECT_EQ(site.document.ObjectsMoved, c.moves);
    }

    // Without a view nothing happens.
    o->Rect = wxRect(100, 100, 50, 40);
    // This target would be accepted with a view, so the missing view is the only reason for the
    // refusal.
    o->MoveTo(wxRect(0, 0, 20, 20), nullptr);
    EXPECT_EQ(o->Rect, wxRect(100, 100, 50, 40));
}

TEST(ObjectGeometry, ResizeByHandles)
{
    GeometrySite site;
    CZelvanObject* o = site.AddObject(wxRect(100, 100, 50, 40));

    struct Case
    {
        const char* what;
        int angle;
        int shadowX;
        int shadowY;
        bool ignoreShadow;
        int handle;
        wxPoint point;
        wxRect expected;
    };
    // The dragged edge ends on the point itself: 100 to 179 is 80 wide. Middle handles use one
    // coordinate only, so x = 500 does nothing to the top edge. A shadow counts only on the side
    // it falls to: 160 + 5 makes the width 66, while -3 leaves the bottom at 150. For a turned
    // object the point is turned back first, and the opposite edge stays where it is on screen:
    // (125, 170) becomes (175, 120), the width 76, and the centre moves down to 133, so that the
    // fixed edge stays at 133 - 38 = 95.
    const Case cases[] = {
        {"right edge", 0, 0, 0, false, 4, {179, 120}, {100, 100, 80, 40}},
        {"left edge flips past the right", 0, 0, 0, false, 8, {160, 120}, {149, 100, 12, 40}},
        {"top-left corner", 0, 0, 0, false, 1, {90, 95}, {90, 95, 60, 45}},
        {"top edge", 0, 0, 0, false, 2, {500, 90}, {100, 90, 50, 50}},
        {"top-right corner", 0, 0, 0, false, 3, {169, 90}, {100, 90, 70, 50}},
        {"bottom edge", 0, 0, 0, false, 6, {0, 159}, {100, 100, 50, 60}},
        {"bottom-left corner", 0, 0, 0, false, 7, {80, 159}, {80, 100, 70, 60}},
        {"shadow extends the dragged edges", 0, 5, -3, false, 5, {160, 150}, {100, 100, 66, 51}},
        {"shadow on the left edge", 0, -4, 0, false, 8, {90, 120}, {86, 100, 64, 40}},
        {"shadow ignored", 0, 5, -3, true, 5, {160, 150}, {100, 100, 61, 51}},
        {"smaller than two pixels keeps the size", 0, 0, 0, false, 4, {100, 120}, {100, 100, 50, 40}},
        {"unknown handle", 0, 0, 0, false, 9, {300, 300}, {100, 100, 50, 40}},
        {"rotated by 90: right edge dragged down", 90, 0, 0, false, 4, {125, 170}, {87, 113, 76, 40}},
        {"rotated by 90: bottom edge dragged left, halves rounded out", 90, 0, 0, false, 6, {85, 120}, {89, 89, 50, 62}},
        {"rotated by 180: left edge dragged right", 180, 0, 0, false, 8, {170, 120}, {100, 100, 70, 40}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        o->Rect = wxRect(100, 100, 50, 40);
        o->Angle = c.angle;
        o->ShadowOffsetX = c.shadowX;
        o->ShadowOffsetY = c.shadowY;
        o->IgnoreShadowOffset = c.ignoreShadow;
        o->MoveHandleTo(c.handle, c.point, &site.view);
        EXPECT_EQ(o->Rect, c.expected);
    }
}

TEST(ObjectGeometry, HandleCursorsTurnWithTheAngle)
{
    struct Case
    {
        int handle;
        int angle;
        wxStockCursor expected;
    };
    // The cursor changes one step for each 45 degrees, but the steps begin at 30, 75, 120 and 165,
    // and at the same values below zero. So handle 1 keeps its cursor at 29 and changes at 30, and
    // handle 8 at 75 has gone two steps, from west-east to north-south. Handles outside 1 to 8
    // give no cursor at any angle.
    const Case cases[] = {
        {2, 0, wxCURSOR_SIZENS},      {1, 0, wxCURSOR_SIZENWSE},   {3, 0, wxCURSOR_SIZENESW},
        {8, 0, wxCURSOR_SIZEWE},      {2, 45, wxCURSOR_SIZENESW},  {1, -30, wxCURSOR_SIZEWE},
        {1, 29, wxCURSOR_SIZENWSE},   {1, 30, wxCURSOR_SIZENS},    {1, 75, wxCURSOR_SIZENESW},
        {1, 120, wxCURSOR_SIZEWE},    {1, 165, wxCURSOR_SIZENWSE}, {8, 75, wxCURSOR_SIZENS},
        {1, -75, wxCURSOR_SIZENESW},  {1, -120, wxCURSOR_SIZENS},  {1, -165, wxCURSOR_SIZENWSE},
        {0, 0, wxCURSOR_NONE},        {9, 45, wxCURSOR_NONE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "handle " << c.handle << " angle " << c.angle);
        EXPECT_EQ(HandleCursorType(c.handle, c.angle), c.expected);
    }
}

TEST(ObjectGeometry, BoundingBoxOfATurnedObject)
{
    CZelvanObject o(wxRect(100, 100, 50, 40));
    // Starts with values that fit nothing, to show that the call fills the rectangle even for an
    // object that isn't turned.
    wxRect rect(1, 2, 3, 4);
    EXPECT_TRUE(o.GetRectFromAngle(rect));
    EXPECT_EQ(rect, wxRect(100, 100, 50, 40));

    o.Angle = 90;
    EXPECT_TRUE(o.GetRectFromAngle(rect));
    // A quarter turn swaps the sides, 50 by 40 becoming 40 by 50, about the same centre.
    EXPECT_EQ(rect, wxRect(105, 96, 40, 50));
    wxRect bounds;
    EXPECT_TRUE(o.GetBoundingRect(bounds));
    EXPECT_EQ(bounds, rect);

    // The largest values start from 0, so a box left of the page's origin
    // ends at 0.
    CZelvanObject left(wxRect(-100, -100, 20, 20));
    left.Angle = 90;
    EXPECT_TRUE(left.GetBoundingRect(bounds));
    // The object itself ends at -81, so 0 can only come from that starting value.
    EXPECT_EQ(bounds.GetRight(), 0);
    EXPECT_EQ(bounds.GetBottom(), 0);
}

namespace
{
// Draws the tracker on black and tells which handle centres were painted
// and in which colour.
std::vector<wxColour> TrackerCentres(CZelvanObject& object)
{
    wxBitmap bitmap(300, 300, 24);
    {
        // The inner block ends the device context before the bitmap is converted, because a bitmap
        // should not be read while it is still selected into one.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        object.DrawTracker(&dc, TrackerSelected);
    }
    const wxImage image = bitmap.ConvertToImage();
    std::vector<wxColour> colours;
    for (int i = 1; i <= 8; ++i)
    {
        // Handle i ends up at index i - 1. All eight points must lie within the 300 by 300 bitmap,
        // including those of handles that aren't drawn.
        const wxPoint p = object.GetHandle(i);
        colours.emplace_back(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y));
    }
    return colours;
}
} // namespace

TEST(ObjectGeometry, TrackerShowsTheHandlesThatFit)
{
    REQUIRE_DISPLAY();
    const wxColour white(255, 255, 255), black(0, 0, 0), green(0, 255, 0);
    CurrentTool select(16000);

    // Middle handles need more than 18 pixels, except on kinds that draw all
    // their handles (lines and polygons). A line's two handles are its end
    // points.
    struct AllHandles : CZelvanObject
    {
        using CZelvanObject::CZelvanObject;
        bool DrawsAllHandles() override { return true; }
    };
    enum Kind
    {
        Plain,
        Every,
        Line
    };
    struct Case
    {
        const char* what;
        wxRect rect;
        Kind kind;
        std::vector<int> drawn;
    };
    // The limit works on each side separately: a width of 18 drops handles 2 and 6, a height of 18
    // drops 4 and 8, and 19 is enough to keep them.
    const Case cases[] = {
        {"18 wide", {100, 100, 18, 50}, Plain, {1, 3, 4, 5, 7, 8}},
        {"19 wide", {100, 100, 19, 50}, Plain, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"18 high", {50, 100, 100, 18}, Plain, {1, 2, 3, 5, 6, 7}},
        {"18 high, every handle drawn", {50, 100, 100, 18}, Every, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"18 high line", {50, 100, 100, 18}, Line, {1, 2}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        std::unique_ptr<CZelvanObject> object(k.kind == Line    ? static_cast<CZelvanObject*>(new CDrawLine(k.rect))
                                              : k.kind == Every ? new AllHandles(k.rect)
                                                                : new CZelvanObject(k.rect));
        const std::vector<wxColour> c = TrackerCentres(*object);
        for (int i = 1; i <= 8; ++i)
        {
            const bool drawn = std::find(k.drawn.begin(), k.drawn.end(), i) != k.drawn.end();
            // Handles that should be missing are checked as well, so one drawn too many fails just
            // like one too few.
            EXPECT_EQ(c[i - 1], drawn ? white : black) << "handle " << i;
        }
    }
    CZelvanObject thin(wxRect(50, 100, 100, 18));

    // Nothing for other states.
    {
        wxBitmap bitmap(300, 300, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        thin.DrawTracker(&dc, TrackerNone);
        // The device context is still alive here, so the bitmap has to be taken out of it before
        // it is converted.
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        // This point is the centre of handle 1, which would be white if the tracker had been
        // drawn.
        EXPECT_EQ(image.GetRed(50, 100), 0);
    }

    // In rotate mode a rotatable object shows its corners only, green.
    CurrentTool rotate(17999);
    CZelvanObject big(wxRect(50, 50, 100, 100));
    std::vector<wxColour> c = TrackerCentres(big);
    // The mode alone changes nothing: an object that isn't rotatable keeps its white handles.
    EXPECT_EQ(c[0], white);
    big.Rotatable = true;
    c = TrackerCentres(big);
    for (int i : {1, 3, 5, 7})
        EXPECT_EQ(c[i - 1], green) << "handle " << i;
    // With sides of 100 pixels the middle handles would fit, so they are absent because of the
    // rotate mode and not for lack of room.
    for (int i : {2, 4, 6, 8})
        EXPECT_EQ(c[i - 1], black) << "handle " << i;
}
