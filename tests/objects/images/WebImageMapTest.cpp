// The image map's model: defaults, its record byte for byte, crafted
// records, the copy, the handles and the reshaping of hotspots.

#include "objects/images/ImageTestSupport.h"
#include "support/ArchiveBytes.h"
#include "support/RecordArchive.h"

#include "document/ObjectKindRegistry.h"
#include "editor/BaseTool.h"
#include "objects/images/WebImageMap.h"

#include <wx/dcmemory.h>

#include <gtest/gtest.h>

#include <climits>

using ArchiveBytes::ItemBytes;

namespace
{
// The picture part of an image map's record alone.
struct MapImagePartOf
{
    // Held by reference, so the part is stored from the map as it is at the time of the call; the
    // map has to outlive this wrapper.
    CWebImageMap& map;
    // The qualified name bypasses the virtual call and runs the base class's code alone. Its bytes
    // are the start of a whole image map record, and the tests append the image map's own items to
    // them.
    bool Serialize(wxSerialize& archive) { return map.CWebImage::Serialize(archive); }
};

// For a circle Left and Top hold the centre and not a corner. Width and Height are left as the
// constructor set them. The three helpers use different default links, titles and targets, so
// mixed-up entries show in a comparison.
CHotSpot MapCircle(int cx, int cy, int r, const wxString& link = "http://a.example/", const wxString& title = "c",
                   const wxString& target = "_self")
{
    CHotSpot spot;
    spot.Shape = CHotSpot::ShapeCircle;
    spot.Left = cx;
    spot.Top = cy;
    spot.Radius = r;
    spot.Link = link;
    spot.Title = title;
    spot.Target = target;
    return spot;
}

// The right edge counts as Left + Width: a rectangle at 170 with width 20 has its edge at 190. The
// limit checks below are worked out that way.
CHotSpot MapRectangle(int x, int y, int w, int h, const wxString& link = "http://b.example/",
                      const wxString& title = "r", const wxString& target = "_blank")
{
    CHotSpot spot;
    spot.Shape = CHotSpot::ShapeRectangle;
    spot.Left = x;
    spot.Top = y;
    spot.Width = w;
    spot.Height = h;
    spot.Link = link;
    spot.Title = title;
    spot.Target = target;
    return spot;
}

// An empty list is allowed and gives a polygon without points, which the handle test uses.
CHotSpot MapPolygon(std::initializer_list<wxPoint> points, const wxString& link = "http://p.example/",
                    const wxString& title = "p", const wxString& target = "")
{
    CHotSpot spot;
    spot.Shape = CHotSpot::ShapePolygon;
    for (const wxPoint& point : points)
        spot.Points.Add(point);
    spot.Link = link;
    spot.Title = title;
    spot.Target = target;
    return spot;
}

// The items of one hotspot as the record holds them.
void MapPutHotSpot(ItemBytes& items, const CHotSpot& spot)
{
    // The order is the record format: six numbers, three strings, the count of points, then the
    // points. Every field is written whatever the shape, so a circle also carries its unused width
    // and a count of 0. Change this only together with the format, or old records can no longer be
    // read.
    items.Int(spot.Shape).Int(spot.Left).Int(spot.Top).Int(spot.Width).Int(spot.Height).Int(spot.Radius);
    items.Str(spot.Link).Str(spot.Title).Str(spot.Target).Int(static_cast<int>(spot.Points.GetCount()));
    for (const wxPoint& point : spot.Points)
        items.Point(point.x, point.y);
}

void ExpectSameHotSpot(const CHotSpot& a, const CHotSpot& b)
{
    EXPECT_EQ(a.Shape, b.Shape);
    EXPECT_EQ(a.Left, b.Left);
    EXPECT_EQ(a.Top, b.Top);
    EXPECT_EQ(a.Width, b.Width);
    EXPECT_EQ(a.Height, b.Height);
    EXPECT_EQ(a.Radius, b.Radius);
    EXPECT_EQ(a.Link, b.Link);
    EXPECT_EQ(a.Title, b.Title);
    EXPECT_EQ(a.Target, b.Target);
    // A failed ASSERT leaves this helper alone, not the calling test. It is needed here because
    // the loop below indexes both lists by the count of the first.
    ASSERT_EQ(a.Points.GetCount(), b.Points.GetCount());
    for (size_t i = 0; i < a.Points.GetCount(); ++i)
        EXPECT_EQ(a.Points[i], b.Points[i]);
}

// The select tool is moving the selection while it lives.
class MapMoveDrag
{
public:
    // The old values are taken in the initialiser list, before the body overwrites the globals.
    MapMoveDrag()
        : m_tool(CBaseTool::g_toolType)
        , m_mode(selectMode)
    {
        // A move drag is recognised from global state, so tool and mode are set as a pair.
        CBaseTool::g_toolType = 16000;
        selectMode = SelectModeMove;
    }
    ~MapMoveDrag()
    {
        // Restoring in the destructor also covers a test that leaves early through an ASSERT;
        // otherwise the drag would leak into the tests that run afterwards.
        CBaseTool::g_toolType = m_tool;
        selectMode = m_mode;
    }

private:
    ToolType m_tool;
    int m_mode;
};

// An image map of 200 × 100 at (10, 20) on a page.
struct MapOnPage
{
    MapOnPage()
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        map = new CWebImageMap(wxRect(10, 20, 200, 100));
        doc.Add(page, map);
        // Cleared after the setup, so that a set flag comes from the call under test.
        doc.ObjectsMoved = false;
    }
    // The index is not checked here; a test asserts the count first or knows what it has added.
    CHotSpot& Spot(size_t index) { return map->m_hotSpots[index]; }
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    CWebImageMap* map = nullptr;
};
} // namespace

TEST(WebImageMapModel, NewMapDefaults)
{
    CWebImageMap map(wxRect(0, 0, 50, 40));
    EXPECT_EQ(map.GetName(), "ImageMap");
    EXPECT_EQ(map.GetImageIndex(), 21);
    EXPECT_TRUE(map.m_hotSpots.IsEmpty());
    EXPECT_EQ(map.m_hotSpotColor, wxColour(128, 128, 128));
    EXPECT_EQ(map.m_hotSpotColor.Alpha(), wxALPHA_OPAQUE);
    EXPECT_EQ(map.m_selectedHotSpot, -1);
    // With nothing selected there are just the eight handles of the object itself; a selected
    // hotspot adds its own from number 9 on.
    EXPECT_EQ(map.GetHandleCount(), 8);
    EXPECT_FALSE(map.Rotatable);
    EXPECT_EQ(map.GetURLCount(), 0);

    // The picture's defaults stay.
    CWebImage image(wxRect(0, 0, 50, 40));
    // A plain picture of the same size serves as the reference: turning is switched off for the
    // image map, while the other picture defaults compared here have to agree.
    EXPECT_TRUE(image.Rotatable);
    EXPECT_EQ(map.ReflectionAmount, image.ReflectionAmount);
    EXPECT_EQ(map.ShadowBlur, image.ShadowBlur);
    EXPECT_EQ(map.WaterMarkFontName, image.WaterMarkFontName);
}

TEST(WebImageMapModel, RegisteredForTheToolAndTheFactory)
{
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16041);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebImageMap");
    EXPECT_EQ(kind->TypeName, "ImageMap");
    EXPECT_EQ(kind->ImageIndex, 21);
    // The registry hands over a new object, and the caller has to delete it.
    std::unique_ptr<CZelvanObject> made(CObjectKindRegistry::Get().CreateObjectForTool(16041, wxRect(1, 2, 30, 40)));
    ASSERT_NE(made.get(), nullptr);
    EXPECT_TRUE(made->IsKindOf(wxCLASSINFO(CWebImageMap)));
    EXPECT_EQ(made->Rect, wxRect(1, 2, 30, 40));
    std::unique_ptr<CZelvanObject> loaded(CObjectKindRegistry::Get().CreateObject("CWebImageMap"));
    ASSERT_NE(loaded.get(), nullptr);
    // This path gets a class name and no rectangle, and turning has to be off here as well.
    EXPECT_FALSE(loaded->Rotatable);
}

// Compares the whole record with bytes put together by hand, then loads it and stores it again.
// The hand-made bytes catch a change of format that a plain round trip would miss, since writer
// and reader could change together.
TEST(WebImageMapRecord, ThreeShapesRoundTripByteForByte)
{
    CWebImageMap map(wxRect(5, 6, 200, 100));
    map.Name = "ImageMap3";
    map.FileName = "/pictures/plan.png";
    map.AlternateText = "plan";
    map.m_hotSpotColor = wxColour(10, 20, 30);
    map.AddHotSpot(MapCircle(50, 60, 25, "http://a.example/x?y=1&z=2", "Circle \"one\"", "_self"));
    map.AddHotSpot(MapRectangle(10, 20, 30, 40, "javascript:popupwnd('p.html','no','no','no','no','no','no','10','20','300','200')",
                                "Rect", "_blank"));
    map.AddHotSpot(MapPolygon({{1, 2}, {3, 4}, {5, 6}}, "file:///docs/a.pdf", L"Poly \u00e9", "frame1"));
    // The selection belongs to editing and not to the record: the expected bytes below have no
    // item for it.
    map.m_selectedHotSpot = 1;

    MapImagePartOf imagePart{map};
    const ArchiveBytes::Bytes image = StoreRecord(imagePart);
    const ArchiveBytes::Bytes all = StoreRecord(map);

    ItemBytes own;
    // The image map's own part starts with the hotspot colour and the count, and the hotspots
    // follow in list order.
    own.Color(10, 20, 30).Int(3);
    for (const CHotSpot& spot : map.m_hotSpots)
        MapPutHotSpot(own, spot);
    ArchiveBytes::Bytes expected = image;
    ArchiveBytes::Append(expected, own.Get());
    EXPECT_EQ(all, expected);

    CWebImageMap loaded;
    // A stale selection is set on purpose, because loading has to reset it to -1.
    loaded.m_selectedHotSpot = 2;
    ASSERT_TRUE(LoadRecord(all, loaded));
    EXPECT_EQ(loaded.m_hotSpotColor, wxColour(10, 20, 30));
    EXPECT_EQ(loaded.m_selectedHotSpot, -1);
    ASSERT_EQ(loaded.m_hotSpots.GetCount(), 3u);
    for (size_t i = 0; i < 3; ++i)
        ExpectSameHotSpot(loaded.m_hotSpots[i], map.m_hotSpots[i]);
    EXPECT_EQ(loaded.FileName, map.FileName);
    // Storing what was loaded covers the picture fields that are not compared one by one.
    EXPECT_EQ(StoreRecord(loaded), all);
}

// The count is written even when it is 0; a reader expects it after the colour in any case.
TEST(WebImageMapRecord, NoHotSpotsStoresTheColourAndACountOfZero)
{
    CWebImageMap map(wxRect(0, 0, 20, 20));
    MapImagePartOf imagePart{map};
    ArchiveBytes::Bytes expected = StoreRecord(imagePart);
    ArchiveBytes::Append(expected, ItemBytes().Color(128, 128, 128).Int(0).Get());
    EXPECT_EQ(StoreRecord(map), expected);
}

TEST(WebImageMapRecord, UnknownShapeIsKeptAndWrittenBack)
{
    CWebImageMap source(wxRect(0, 0, 100, 100));
    MapImagePartOf imagePart{source};
    ArchiveBytes::Bytes body = StoreRecord(imagePart);
    CHotSpot odd = MapRectangle(1, 2, 3, 4, "http://odd.example/", "odd", "_top");
    // A shape number outside the three known ones, as a record from elsewhere may hold.
    odd.Shape = 7;
    // A point on a hotspot that is no polygon: points have to be read and written by their count,
    // not by the shape.
    odd.Points.Add(wxPoint(9, 9));
    ItemBytes own;
    own.Color(128, 128, 128).Int(2);
    MapPutHotSpot(own, odd);
    MapPutHotSpot(own, MapRectangle(10, 10, 20, 20));
    ArchiveBytes::Append(body, own.Get());

    CWebImageMap map(wxRect(0, 0, 100, 100));
    ASSERT_TRUE(LoadRecord(body, map));
    ASSERT_EQ(map.m_hotSpots.GetCount(), 2u);
    EXPECT_EQ(map.m_hotSpots[0].Shape, 7);
    // Byte equality shows that neither the shape number nor the extra point was normalised while
    // loading.
    EXPECT_EQ(StoreRecord(map), body);

    // Nothing draws, hits or publishes it: a click on it finds the next one.
    wxMouseEvent event;
    // The map stands at (0, 0), so the point (15, 15) lies in the second rectangle, which runs
    // from 10 to 30 both ways.
    map.OnLButtonDown(nullptr, event, wxPoint(15, 15));
    EXPECT_EQ(map.m_selectedHotSpot, 1);
    map.m_selectedHotSpot = 0;
    // Selecting the unknown shape adds no handles, so the count stays at the object's eight and
    // number 9 gives (0, 0).
    EXPECT_EQ(map.GetHandleCount(), 8);
    EXPECT_EQ(map.GetHandle(9), wxPoint(0, 0));
    // The word is in both the link and the title of that hotspot, so either of them being
    // published would show.
    EXPECT_FALSE(map.GetHTMLCode(true).Contains("odd"));
}

// Counts in a record are input like the rest: a reader has to check them against the bytes that
// follow before it makes room for entries. Every case must end in a refused load, not in an
// exception or a huge allocation.
TEST(WebImageMapRecord, CraftedCountsAreRefusedWithoutAllocating)
{
    CWebImageMap source(wxRect(0, 0, 100, 100));
    MapImagePartOf imagePart{source};
    const ArchiveBytes::Bytes image = StoreRecord(imagePart);

    struct Case
    {
        const char* what;
        ArchiveBytes::Bytes own;
    };
    ItemBytes hugePoints;
    // One hotspot with complete fields, whose last number announces INT_MAX points while no bytes
    // follow.
    hugePoints.Color(1, 1, 1).Int(1).Int(2).Int(0).Int(0).Int(0).Int(0).Int(0).Str("").Str("").Str("").Int(INT_MAX);
    ItemBytes negativePoints;
    negativePoints.Color(1, 1, 1).Int(1).Int(2).Int(0).Int(0).Int(0).Int(0).Int(0).Str("").Str("").Str("").Int(-1);
    ItemBytes truncatedSpot;
    // Ends after the shape and Left, in the middle of the six numbers.
    truncatedSpot.Color(1, 1, 1).Int(1).Int(0).Int(1);
    ItemBytes missingPoints;
    // Three points are announced and one is there, so the count looks harmless and reading has to
    // fail at the second point.
    missingPoints.Color(1, 1, 1).Int(1).Int(2).Int(0).Int(0).Int(0).Int(0).Int(0).Str("").Str("").Str("").Int(3).Point(1, 1);
    const Case cases[] = {
        {"hotspot count beyond the bytes", ItemBytes().Color(1, 1, 1).Int(INT_MAX).Get()},
        {"hotspot count far beyond the limit", ItemBytes().Color(1, 1, 1).Int(0x7ffffff0).Get()},
        {"negative hotspot count", ItemBytes().Color(1, 1, 1).Int(-5).Get()},
        {"point count beyond the bytes", hugePoints.Get()},
        {"negative point count", negativePoints.Get()},
        {"record cut inside a hotspot", truncatedSpot.Get()},
        {"fewer points than counted", missingPoints.Get()},
        {"colour missing", ItemBytes().Int(0).Get()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each body starts with an intact picture part, so the refusal has to come from the image
        // map's own items.
        ArchiveBytes::Bytes body = image;
        ArchiveBytes::Append(body, c.own);
        CWebImageMap map(wxRect(0, 0, 100, 100));
        EXPECT_FALSE(LoadRecord(body, map));
        // A refused load may leave the hotspot it was reading in the list, but no more than that
        // one.
        EXPECT_LE(map.m_hotSpots.GetCount(), 1u);
        EXPECT_EQ(map.m_selectedHotSpot, -1);
    }
}

// The values differ from the defaults, so that a field the copy forgets shows up as a difference.
// Some are compared by name, the rest through the stored record at the end.
TEST(WebImageMapModel, CopyKeepsEverythingThePictureHas)
{
    MapOnPage site;
    CWebImageMap& map = *site.map;
    map.FileName = "/pictures/plan.png";
    map.AlternateText = "alt";
    map.BorderWidth = 3;
    map.BorderColor = wxColour(1, 2, 3);
    map.Title = "title";
    map.Link = "http://x.example/";
    map.LinkTarget = "_blank";
    map.LinkTitle = "link title";
    map.ReservedValue2 = 7;
    map.ReservedValue3 = 8;
    CEffect sepia;
    sepia.Type = 10;
    map.Effects.Add(sepia);
    map.ReflectionEnabled = true;
    map.ReflectionAmount = 70;
    map.ShadowEnabled = true;
    map.ShadowOffsetX = 4;
    map.ShadowColor = wxColour(9, 9, 9);
    map.StencilName = "heart";
    map.TransparentColor = wxColour(255, 0, 255);
    map.WaterMarkType = 1;
    map.WaterMarkText = "(c)";
    map.m_hotSpotColor = wxColour(0, 200, 0);
    map.AddHotSpot(MapCircle(50, 50, 10));
    map.AddHotSpot(MapPolygon({{1, 1}, {20, 1}, {20, 20}}));
    // The copy has to start without a selection even though the original has one.
    map.m_selectedHotSpot = 1;
    map.ObjectID = 42;
    map.Name = "ImageMap42";

    CZelvanObject* made = map.Clone(&site.doc, site.page);
    // The cast gives null when the clone is not an image map, so the assertion checks that the
    // derived class was copied and not just its picture base.
    auto* copy = wxDynamicCast(made, CWebImageMap);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ObjectID, 42);
    EXPECT_EQ(copy->Name, "ImageMap42");
    EXPECT_EQ(copy->Rect, map.Rect);
    EXPECT_EQ(copy->FileName, map.FileName);
    EXPECT_EQ(copy->BorderWidth, 3);
    EXPECT_EQ(copy->LinkTitle, "link title");
    EXPECT_EQ(copy->ReservedValue2, 7);
    EXPECT_EQ(copy->ReservedValue3, 8);
    ASSERT_EQ(copy->Effects.GetCount(), 1u);
    EXPECT_EQ(copy->Effects[0].Type, 10);
    EXPECT_TRUE(copy->ReflectionEnabled);
    EXPECT_EQ(copy->ReflectionAmount, 70);
    EXPECT_TRUE(copy->ShadowEnabled);
    EXPECT_EQ(copy->ShadowOffsetX, 4);
    EXPECT_EQ(copy->StencilName, "heart");
    EXPECT_EQ(copy->TransparentColor, wxColour(255, 0, 255));
    EXPECT_EQ(copy->WaterMarkType, 1);
    EXPECT_EQ(copy->WaterMarkText, "(c)");
    EXPECT_EQ(copy->m_hotSpotColor, wxColour(0, 200, 0));
    EXPECT_EQ(copy->m_selectedHotSpot, -1);
    EXPECT_FALSE(copy->Rotatable);
    ASSERT_EQ(copy->m_hotSpots.GetCount(), 2u);
    ExpectSameHotSpot(copy->m_hotSpots[1], map.m_hotSpots[1]);
    // The copied record is the original's, byte for byte.
    copy->m_selectedHotSpot = 1;
    // This also covers fields not compared above, such as the border colour and the title. The
    // selection just set on the copy makes no difference, since it is not stored.
    EXPECT_EQ(StoreRecord(*copy), StoreRecord(map));
    // A deep copy: changing the copy leaves the original alone.
    copy->m_hotSpots[1].Points[0] = wxPoint(99, 99);
    EXPECT_EQ(map.m_hotSpots[1].Points[0], wxPoint(1, 1));
}

// Site-wide link handling sees an image map as a list of addresses, one per hotspot, with the
// hotspot's index as the address's index.
TEST(WebImageMapModel, LinksPerHotSpot)
{
    CWebImageMap map(wxRect(0, 0, 100, 100));
    map.AddHotSpot(MapCircle(50, 50, 10, "http://a.example/"));
    map.AddHotSpot(MapRectangle(1, 1, 5, 5, "http://b.example/"));
    EXPECT_EQ(map.GetURLCount(), 2);
    EXPECT_EQ(map.GetURL(1), "http://b.example/");
    wxString changed = "http://c.example/";
    map.SetURL(1, changed);
    EXPECT_EQ(map.m_hotSpots[1].Link, "http://c.example/");
    // Out of range: nothing read, nothing written.
    EXPECT_EQ(map.GetURL(2), "");
    EXPECT_EQ(map.GetURL(-1), "");
    map.SetURL(5, changed);
    map.SetURL(-1, changed);
    EXPECT_EQ(map.GetURLCount(), 2);

    // One hotspot whose link calls popupwnd is enough to make the page need the script.
    EXPECT_FALSE(map.IncludePopupScript());
    map.m_hotSpots[0].Link = "javascript:popupwnd('a.html','no','no','no','no','no','no','1','2','3','4')";
    EXPECT_TRUE(map.IncludePopupScript());
}

TEST(WebImageMapModel, DeletingTheSelectedHotSpot)
{
    CWebImageMap map(wxRect(0, 0, 100, 100));
    map.AddHotSpot(MapCircle(50, 50, 10));
    map.AddHotSpot(MapRectangle(1, 1, 5, 5));
    map.m_selectedHotSpot = 0;
    map.DeleteSelectedHotSpot();
    // Asserted before the remaining entry is read: the rectangle must have moved up to index 0.
    // The selection is cleared, because index 0 now means another hotspot.
    ASSERT_EQ(map.m_hotSpots.GetCount(), 1u);
    EXPECT_EQ(map.m_hotSpots[0].Shape, CHotSpot::ShapeRectangle);
    EXPECT_EQ(map.m_selectedHotSpot, -1);
    // An index that no longer fits removes nothing and is cleared.
    map.m_selectedHotSpot = 4;
    map.DeleteSelectedHotSpot();
    EXPECT_EQ(map.m_hotSpots.GetCount(), 1u);
    EXPECT_EQ(map.m_selectedHotSpot, -1);
}

// The hit test turns the page point into a point relative to the map and takes the first match in
// list order, not the one drawn last.
TEST(WebImageMapModel, ClickSelectsTheFirstHotSpotUnderThePoint)
{
    // Page coordinates; the map stands at (10, 20).
    CWebImageMap map(wxRect(10, 20, 200, 100));
    map.AddHotSpot(MapRectangle(10, 10, 50, 50));   // 0
    map.AddHotSpot(MapRectangle(40, 40, 50, 50));   // 1, overlaps 0
    map.AddHotSpot(MapCircle(150, 50, 20));         // 2
    map.AddHotSpot(MapPolygon({{100, 80}, {140, 80}, {120, 99}})); // 3

    struct Case
    {
        const char* what;
        wxPoint at;
        int selected;
    };
    // Left and top edges count as inside, right and bottom ones do not: page x 70 is 60 in the
    // map, the right edge 10 + 50 of the first rectangle. A circle is hit anywhere in its square,
    // here 130 to 170 by 30 to 70. The page point (141, 51) becomes (131, 31), about 27 pixels
    // from the centre and so beyond the radius of 20, yet it selects the circle.
    const Case cases[] = {
        {"inside the first rectangle", {25, 35}, 0},
        {"in the overlap: the earlier one", {55, 65}, 0},
        {"second rectangle alone", {95, 105}, 1},
        {"rectangle right edge is outside", {70, 35}, -1},
        {"rectangle left edge is inside", {20, 30}, 0},
        {"circle centre", {160, 70}, 2},
        {"circle square corner outside the disc", {141, 51}, 2},
        {"circle square right edge outside", {180, 70}, -1},
        {"inside the polygon", {130, 105}, 3},
        {"outside the polygon near its corner", {111, 117}, -1},
        {"nothing there", {12, 22}, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starting from a valid selection, a miss has to clear it and not just leave it alone.
        map.m_selectedHotSpot = 1;
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        map.OnLButtonDown(nullptr, event, c.at);
        EXPECT_EQ(map.m_selectedHotSpot, c.selected);
    }
}

TEST(WebImageMapModel, HandlePositionsOnARectangle)
{
    struct Case
    {
        wxRect rect;
        int k;
        wxPoint at;
    };
    // Handles run clockwise from the top left, with corners and edge middles in turn. Right and
    // bottom ones sit 2 pixels inside: 10 + 30 - 2 = 38 and 20 + 40 - 2 = 58. Middles use integer
    // division, so width 7 gives 10 + 3 = 13 and height 5 gives 20 + 2 = 22. Numbers outside 1 to
    // 8 give (0, 0).
    const Case cases[] = {
        {{10, 20, 30, 40}, 1, {10, 20}}, {{10, 20, 30, 40}, 2, {25, 20}}, {{10, 20, 30, 40}, 3, {38, 20}},
        {{10, 20, 30, 40}, 4, {38, 40}}, {{10, 20, 30, 40}, 5, {38, 58}}, {{10, 20, 30, 40}, 6, {25, 58}},
        {{10, 20, 30, 40}, 7, {10, 58}}, {{10, 20, 30, 40}, 8, {10, 40}}, {{10, 20, 30, 40}, 0, {0, 0}},
        {{10, 20, 30, 40}, 9, {0, 0}},   {{10, 20, 7, 5}, 2, {13, 20}},   {{10, 20, 7, 5}, 8, {10, 22}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.k);
        EXPECT_EQ(CWebImageMap::GetHandleRectangle(c.rect, c.k), c.at);
    }
}

// Handles 1 to 8 belong to the object; those of the selected hotspot follow from 9 on, in page
// coordinates. How many follow depends on the shape: eight for a rectangle, four for a circle, one
// per point for a polygon.
TEST(WebImageMapModel, HandlesOfTheSelectedHotSpot)
{
    CWebImageMap map(wxRect(10, 20, 200, 100));
    map.AddHotSpot(MapRectangle(10, 20, 30, 40));            // 0
    map.AddHotSpot(MapCircle(50, 50, 10));                   // 1
    map.AddHotSpot(MapPolygon({{1, 2}, {3, 4}, {5, 6}}));    // 2
    map.AddHotSpot(MapRectangle(190, 10, 30, 10));           // 3: sticks out
    map.AddHotSpot(MapPolygon({}));                          // 4

    map.m_selectedHotSpot = 0;
    EXPECT_EQ(map.GetHandleCount(), 16);
    // The map's origin is added: 10 + 10 = 20 and 20 + 20 = 40.
    EXPECT_EQ(map.GetHandle(9), wxPoint(20, 40));
    // Number 13 is the rectangle's fifth handle, its bottom right: 20 + 30 - 2 = 48 and 40 + 40 -
    // 2 = 78.
    EXPECT_EQ(map.GetHandle(13), wxPoint(48, 78));
    EXPECT_EQ(map.GetHandle(16), wxPoint(20, 60));
    // A selected hotspot does not hide the object's own handles.
    EXPECT_EQ(map.GetHandle(1), wxPoint(10, 20));
    EXPECT_EQ(map.GetHandle(17), wxPoint(0, 0));

    // The circle's square runs from 40 to 60 in the map and so starts at (50, 60) on the page. Its
    // corners are not numbered clockwise: top left is followed by bottom right, then top right and
    // bottom left. CircleCorners drags them by the same numbers.
    map.m_selectedHotSpot = 1;
    EXPECT_EQ(map.GetHandleCount(), 12);
    EXPECT_EQ(map.GetHandle(9), wxPoint(50, 60));   // top-left of the square
    EXPECT_EQ(map.GetHandle(10), wxPoint(68, 78));  // bottom-right
    EXPECT_EQ(map.GetHandle(11), wxPoint(68, 60));  // top-right
    EXPECT_EQ(map.GetHandle(12), wxPoint(50, 78));  // bottom-left
    EXPECT_EQ(map.GetHandle(13), wxPoint(0, 0));

    map.m_selectedHotSpot = 2;
    EXPECT_EQ(map.GetHandleCount(), 11);
    // Handle 9 + i stands on point i itself, with no 2-pixel inset: (1, 2) becomes (11, 22).
    EXPECT_EQ(map.GetHandle(9), wxPoint(11, 22));
    EXPECT_EQ(map.GetHandle(11), wxPoint(15, 26));
    EXPECT_EQ(map.GetHandle(12), wxPoint(0, 0));

    map.m_selectedHotSpot = 3;
    // The right edge at 190 + 30 = 220 lies past the picture. The count goes by the shape alone
    // and stays at 16, but the positions fall back to (0, 0).
    EXPECT_EQ(map.GetHandleCount(), 16);
    EXPECT_EQ(map.GetHandle(9), wxPoint(0, 0));

    map.m_selectedHotSpot = 4;
    // A polygon without points adds nothing to the eight.
    EXPECT_EQ(map.GetHandleCount(), 8);

    map.m_selectedHotSpot = 9; // no longer fits the list
    EXPECT_EQ(map.GetHandleCount(), 8);
    EXPECT_EQ(map.GetHandle(9), wxPoint(0, 0));
}

TEST(WebImageMapEditing, MoveDragMovesTheSelectedHotSpotWithinItsLimits)
{
    // The map is 200 × 100: W - 1 = 199, H - 1 = 99.
    struct Case
    {
        const char* what;
        CHotSpot spot;
        wxPoint step;
        CHotSpot expected;
    };
    // A step is judged per axis and refused as a whole, not cut down: from Left 3 a step of -4
    // leaves x alone while y still moves by 2. A rectangle may reach 0 and W - 1: 170 + 20 + 9 =
    // 199 is taken, a step of 10 is not. A circle keeps one pixel more distance, with 11 - 10 = 1
    // and 188 + 10 = 198 as its limits. One polygon point at a limit holds back that axis for all
    // its points, so the outline keeps its form.
    const Case cases[] = {
        {"rectangle moves", MapRectangle(10, 10, 20, 20), {5, 7}, MapRectangle(15, 17, 20, 20)},
        {"rectangle left edge to 0", MapRectangle(3, 10, 20, 20), {-3, 0}, MapRectangle(0, 10, 20, 20)},
        {"rectangle not past 0", MapRectangle(3, 10, 20, 20), {-4, 2}, MapRectangle(3, 12, 20, 20)},
        {"rectangle right edge to W - 1", MapRectangle(170, 10, 20, 20), {9, 0}, MapRectangle(179, 10, 20, 20)},
        {"rectangle not past W - 1", MapRectangle(170, 10, 20, 20), {10, 0}, MapRectangle(170, 10, 20, 20)},
        {"rectangle bottom to H - 1", MapRectangle(10, 70, 20, 20), {0, 9}, MapRectangle(10, 79, 20, 20)},
        {"rectangle not past H - 1", MapRectangle(10, 70, 20, 20), {1, 10}, MapRectangle(11, 70, 20, 20)},
        {"circle moves", MapCircle(50, 50, 10), {-5, 5}, MapCircle(45, 55, 10)},
        {"circle left edge stops at 1", MapCircle(12, 50, 10), {-1, 0}, MapCircle(11, 50, 10)},
        {"circle left edge not to 0", MapCircle(11, 50, 10), {-1, 0}, MapCircle(11, 50, 10)},
        {"circle right edge stops at W - 2", MapCircle(187, 50, 10), {1, 0}, MapCircle(188, 50, 10)},
        {"circle right edge not to W - 1", MapCircle(188, 50, 10), {1, 3}, MapCircle(188, 53, 10)},
        {"circle top not to 0", MapCircle(50, 11, 10), {2, -1}, MapCircle(52, 11, 10)},
        {"polygon moves", MapPolygon({{10, 10}, {30, 10}, {20, 30}}), {4, 5}, MapPolygon({{14, 15}, {34, 15}, {24, 35}})},
        {"polygon stops on x for all, y still moves", MapPolygon({{10, 10}, {199, 10}, {20, 30}}), {1, 2},
         MapPolygon({{10, 12}, {199, 12}, {20, 32}})},
        {"polygon stops on y for all", MapPolygon({{10, 0}, {30, 10}, {20, 30}}), {3, -1},
         MapPolygon({{13, 0}, {33, 10}, {23, 30}})},
        {"polygon to the last row", MapPolygon({{10, 90}, {30, 98}}), {0, 1}, MapPolygon({{10, 91}, {30, 99}})},
    };
    // One drag covers the whole table; its destructor restores the globals at the end of the test.
    MapMoveDrag drag;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MapOnPage site;
        site.map->AddHotSpot(c.spot);
        site.map->m_selectedHotSpot = 0;
        const wxRect before = site.map->Rect;
        // The caller passes the rectangle the object would get. The step is its difference from
        // the current one, and it goes to the hotspot while the object stays in place.
        site.map->MoveTo(wxRect(before.x + c.step.x, before.y + c.step.y, before.width, before.height), nullptr);
        EXPECT_EQ(site.map->Rect, before);
        EXPECT_EQ(site.Spot(0).Left, c.expected.Left);
        EXPECT_EQ(site.Spot(0).Top, c.expected.Top);
        EXPECT_EQ(site.Spot(0).Width, c.expected.Width);
        EXPECT_EQ(site.Spot(0).Radius, c.expected.Radius);
        ASSERT_EQ(site.Spot(0).Points.GetCount(), c.expected.Points.GetCount());
        for (size_t i = 0; i < c.expected.Points.GetCount(); ++i)
            EXPECT_EQ(site.Spot(0).Points[i], c.expected.Points[i]);
        // The flag is set by refused steps too, as in the rectangle case with a step of (10, 0)
        // that changes nothing.
        EXPECT_TRUE(site.doc.ObjectsMoved);
    }
}

// Walks through the conditions for moving a hotspot: a move drag and a selection. The steps build
// on each other, so the rectangle expected at the end is the one the resize left behind.
TEST(WebImageMapEditing, WithoutASelectedHotSpotTheObjectMoves)
{
    MapOnPage site;
    site.map->AddHotSpot(MapRectangle(10, 10, 20, 20));
    CZelvanView view;
    {
        MapMoveDrag drag;
        // The drag is on but nothing is selected, so the object itself takes the rectangle.
        site.map->MoveTo(wxRect(15, 25, 200, 100), &view);
    }
    EXPECT_EQ(site.map->Rect, wxRect(15, 25, 200, 100));
    // Hotspots are stored relative to the map and keep their numbers when it moves.
    EXPECT_EQ(site.Spot(0).Left, 10);
    // A negative left or top is ignored.
    site.map->MoveTo(wxRect(-1, 25, 200, 100), &view);
    // The whole rectangle is refused, not just the coordinate below 0.
    EXPECT_EQ(site.map->Rect, wxRect(15, 25, 200, 100));
    // Without a move drag the object moves even with a hotspot selected,
    // and a resize leaves every hotspot as it was.
    site.map->m_selectedHotSpot = 0;
    // With the mode reset, the selected hotspot no longer catches the move.
    selectMode = SelectModeNone;
    site.map->MoveTo(wxRect(15, 25, 300, 150), &view);
    EXPECT_EQ(site.map->Rect, wxRect(15, 25, 300, 150));
    EXPECT_EQ(site.Spot(0).Left, 10);
    EXPECT_EQ(site.Spot(0).Width, 20);
    // A selection index that no longer fits moves nothing.
    {
        MapMoveDrag drag;
        site.map->m_selectedHotSpot = 3;
        site.map->MoveTo(wxRect(20, 30, 300, 150), &view);
    }
    // An index past the end still counts as a selection, so the object does not move in its place.
    EXPECT_EQ(site.map->Rect, wxRect(15, 25, 300, 150));
}

TEST(WebImageMapEditing, RectangleHandles)
{
    // Map at (10, 20), 200 × 100; hotspot x 40, y 30, 60 × 40 (right 100, bottom 70).
    struct Case
    {
        int handle;
        wxPoint to; // page point
        wxRect expected;
    };
    // The page point is made relative to the map first: (30, 40) becomes (20, 20). Handle 9 then
    // moves left and top while right 100 and bottom 70 stay, which gives 80 × 50. An edge handle
    // ignores the other axis, hence the 999. Clamping stops at 199 and 99, so the size is 199 - 40
    // = 159 by 99 - 30 = 69. An edge dragged past its opposite stays where it was dropped and the
    // size becomes 0, never negative.
    const Case cases[] = {
        {9, {30, 40}, {20, 20, 80, 50}},     // top-left corner
        {10, {999, 45}, {40, 25, 60, 45}},   // top edge
        {11, {130, 45}, {40, 25, 80, 45}},   // top-right corner
        {12, {130, 999}, {40, 30, 80, 40}},  // right edge
        {13, {130, 110}, {40, 30, 80, 60}},  // bottom-right corner
        {14, {0, 110}, {40, 30, 60, 60}},    // bottom edge
        {15, {30, 110}, {20, 30, 80, 60}},   // bottom-left corner
        {16, {30, 0}, {20, 30, 80, 40}},     // left edge
        {9, {0, 0}, {0, 0, 100, 70}},        // clamped to the picture's corner
        {13, {999, 999}, {40, 30, 159, 69}}, // clamped to W - 1, H - 1
        {16, {150, 50}, {140, 30, 0, 40}},   // left edge past the right edge: width 0
        {10, {50, 100}, {40, 80, 60, 0}},    // top edge past the bottom: height 0
        {17, {50, 50}, {40, 30, 60, 40}},    // no such handle: nothing changes
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.handle);
        MapOnPage site;
        site.map->AddHotSpot(MapRectangle(40, 30, 60, 40));
        site.map->m_selectedHotSpot = 0;
        // Handle numbers are those of GetHandle, so the rectangle's own start at 9.
        site.map->MoveHandleTo(c.handle, c.to, nullptr);
        const CHotSpot& spot = site.Spot(0);
        EXPECT_EQ(wxRect(spot.Left, spot.Top, spot.Width, spot.Height), c.expected);
        // Holds for handle 17 as well, which changes no value.
        EXPECT_TRUE(site.doc.ObjectsMoved);
    }
}

TEST(WebImageMapEditing, CircleCorners)
{
    // Map at (10, 20), 200 × 100 (W - 1 = 199, H - 1 = 99). The circle at
    // (100, 50) with radius 20 has the square 80..120 × 30..70.
    struct Case
    {
        const char* what;
        CHotSpot start;
        int handle;
        wxPoint to; // relative to the map
        int cx, cy, r;
    };
    // The opposite corner stays fixed and the radius changes by half the sum of both movements.
    // From the corner (80, 30) to (70, 20) that is (10 + 10) / 2 = 10: radius 30 and centre (90,
    // 40), with the corner (120, 70) unmoved. Growth ends when the square comes within 2 pixels of
    // the left or top, as in 21 - 19 = 2, or reaches W - 1 or H - 1 less one, as in 179 + 19 = 198
    // and 64 + 34 = 98. Dragged past the opposite corner, the circle collapses onto it with radius
    // 0.
    const Case cases[] = {
        {"top-left up and left grows by half the sum", MapCircle(100, 50, 20), 9, {70, 20}, 90, 40, 30},
        {"top-left inward shrinks", MapCircle(100, 50, 20), 9, {90, 40}, 110, 60, 10},
        {"top-left held back by the left edge", MapCircle(30, 70, 10), 9, {-100, 55}, 21, 61, 19},
        {"top-left held back by the top edge", MapCircle(100, 50, 20), 9, {70, -300}, 86, 36, 34},
        {"top-right out grows", MapCircle(100, 50, 20), 11, {130, 20}, 110, 40, 30},
        {"top-right held back by the right edge", MapCircle(170, 50, 10), 11, {230, 35}, 179, 41, 19},
        {"bottom-right out grows", MapCircle(100, 50, 20), 10, {130, 80}, 110, 60, 30},
        {"bottom-right held back by the bottom edge", MapCircle(100, 50, 20), 10, {130, 400}, 114, 64, 34},
        {"bottom-left out grows", MapCircle(100, 50, 20), 12, {70, 80}, 90, 60, 30},
        {"bottom-left past the opposite corner: radius 0", MapCircle(100, 50, 20), 12, {300, -300}, 120, 30, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MapOnPage site;
        site.map->AddHotSpot(c.start);
        site.map->m_selectedHotSpot = 0;
        // The table holds points relative to the map, so its origin (10, 20) is added to get page
        // points.
        site.map->MoveHandleTo(c.handle, wxPoint(10 + c.to.x, 20 + c.to.y), nullptr);
        EXPECT_EQ(site.Spot(0).Radius, c.r);
        EXPECT_EQ(site.Spot(0).Left, c.cx);
        EXPECT_EQ(site.Spot(0).Top, c.cy);
        EXPECT_TRUE(site.doc.ObjectsMoved);
    }
}

TEST(WebImageMapEditing, PolygonPoints)
{
    struct Case
    {
        const char* what;
        int handle;
        wxPoint to; // page point
        wxPoint second;
        bool marked;
    };
    // Handle 10 is the second point, as 9 is the first. The page point (500, -5) becomes (490,
    // -25) and is clamped to (199, 0). Dropping a point where it already stands leaves the
    // document unmarked, while handle 12, one past the three points, marks it without changing
    // anything.
    const Case cases[] = {
        {"point moves", 10, {50, 60}, {40, 40}, true},
        {"clamped into the picture", 10, {500, -5}, {199, 0}, true},
        {"unmoved point: no checkpoint", 10, {10 + 30, 20 + 5}, {30, 5}, false},
        {"handle past the last point changes nothing", 12, {50, 60}, {30, 5}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MapOnPage site;
        site.map->AddHotSpot(MapPolygon({{10, 10}, {30, 5}, {20, 40}}));
        site.map->m_selectedHotSpot = 0;
        site.map->MoveHandleTo(c.handle, c.to, nullptr);
        EXPECT_EQ(site.Spot(0).Points[1], c.second);
        // The neighbouring point must stay, or the wrong index was moved.
        EXPECT_EQ(site.Spot(0).Points[0], wxPoint(10, 10));
        EXPECT_EQ(site.doc.ObjectsMoved, c.marked);
    }
}

TEST(WebImageMapEditing, CraftedHotSpotValuesNeitherOverflowNorCrash)
{
    MapOnPage site;
    // Left + Width would already pass INT_MAX here, so edges have to be computed in a wider type
    // or checked before adding. Signed overflow is undefined behaviour in C++, not a wrap-around.
    site.map->AddHotSpot(MapRectangle(INT_MAX, INT_MAX, INT_MAX, INT_MAX));
    site.map->AddHotSpot(MapCircle(INT_MIN, INT_MAX, INT_MAX));
    site.map->AddHotSpot(MapPolygon({{INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}}));
    for (int i = 0; i < 3; ++i)
    {
        site.map->m_selectedHotSpot = i;
        // All eight numbers are tried on every shape, so circle and polygon also get numbers they
        // have no handle for. The results are not compared; the calls have to come back.
        for (int handle = 9; handle <= 16; ++handle)
        {
            site.map->GetHandle(handle);
            site.map->MoveHandleTo(handle, wxPoint(50, 50), nullptr);
        }
        // Created after the handle calls, so those run outside a drag, and gone before the next
        // shape's turn.
        MapMoveDrag drag;
        // Built from the current rectangle, so the step is 5 by 5 in each round.
        site.map->MoveTo(wxRect(site.map->Rect.x + 5, site.map->Rect.y + 5, 200, 100), nullptr);
        wxMouseEvent event;
        site.map->OnLButtonDown(nullptr, event, wxPoint(60, 60));
    }
    EXPECT_FALSE(site.map->GetHTMLCode(true).empty());
}

TEST(WebImageMapDrawing, OnlyHotSpotsWhollyInsideAreOutlined)
{
    ScratchFolder folder("orvelle-imagemap-draw");
    const wxString file = folder.W("white.png");
    // White, so that the red outline differs from the picture in green and blue and from the black
    // background in red.
    ASSERT_TRUE(WriteTestPicture(file, 100, 60, *wxWHITE));
    CWebImageMap map(wxRect(0, 0, 100, 60));
    map.FileName = file;
    map.m_hotSpotColor = wxColour(255, 0, 0);
    map.AddHotSpot(MapRectangle(10, 10, 20, 20));          // inside
    // 80 + 19 = 99 is the last column of a picture 100 wide and still counts as inside.
    map.AddHotSpot(MapRectangle(80, 10, 19, 20));          // right edge at W - 1: inside
    // 40 + 20 = 60 is one past the last row, 59, so the whole outline is left out and not just the
    // part that sticks out.
    map.AddHotSpot(MapRectangle(50, 40, 20, 20));          // bottom at 60: outside
    map.AddHotSpot(MapPolygon({{40, 5}, {60, 5}, {60, 25}}));

    wxBitmap bitmap(100, 60, 24);
    {
        // The inner block ends the device context before the bitmap is read: a bitmap still
        // selected into a wxMemoryDC must not be used elsewhere.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        map.Draw(&dc);
    }
    const wxImage picture = bitmap.ConvertToImage();
    // Tests for strong red with little green and blue, which neither the white picture nor the
    // black background passes.
    const auto red = [&](int x, int y) {
        // Corners may be smoothed a little.
        return picture.GetRed(x, y) > 200 && picture.GetGreen(x, y) < 60 && picture.GetBlue(x, y) < 60;
    };
    EXPECT_TRUE(red(10, 10));
    EXPECT_TRUE(red(20, 10));
    EXPECT_FALSE(red(20, 20)); // the brush is transparent
    EXPECT_TRUE(red(80, 15));
    // (50, 45) would be on the left side of the rectangle that sticks out, and (60, 45) in its
    // middle.
    EXPECT_FALSE(red(50, 45));
    EXPECT_FALSE(red(60, 45));
    // The point lies on the polygon's top edge, between (40, 5) and (60, 5).
    EXPECT_TRUE(red(50, 5));
}

// A rectangle hotspot is inside the picture only when its last column and
// row are: on a picture of 100 × 60, Left 90 and Width 10 ends one pixel
// past the right edge and is outside, Width 9 is inside; the same at the
// bottom. Drawing outlines and the handles follow.
TEST(WebImageMapDrawing, RectangleOnePixelPastTheEdgeIsOutside)
{
    ScratchFolder folder("orvelle-imagemap-edge");
    const wxString file = folder.W("white.png");
    ASSERT_TRUE(WriteTestPicture(file, 100, 60, *wxWHITE));
    struct Case
    {
        const char* what;
        CHotSpot spot;
        bool inside;
        wxPoint edge; // a pixel of the outline when it is drawn
    };
    // The pixels tested lie on the left or top side of the rectangle and so on the bitmap even
    // when the rectangle sticks out. A missing outline therefore means it was skipped, not
    // clipped.
    const Case cases[] = {
        {"right edge passed", MapRectangle(90, 10, 10, 20), false, {90, 15}},
        {"right edge reached", MapRectangle(90, 10, 9, 20), true, {90, 15}},
        {"bottom edge passed", MapRectangle(10, 50, 20, 10), false, {15, 50}},
        {"bottom edge reached", MapRectangle(10, 50, 20, 9), true, {15, 50}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Checks the rule itself before its two users, the handles and the drawing, so a failure
        // shows which of them departs from it.
        EXPECT_EQ(CWebImageMap::IsInside(c.spot, 100, 60), c.inside);

        CWebImageMap map(wxRect(0, 0, 100, 60));
        map.FileName = file;
        map.m_hotSpotColor = wxColour(255, 0, 0);
        map.AddHotSpot(c.spot);
        map.m_selectedHotSpot = 0;
        // The map stands at (0, 0), so the hotspot's corner is also its page position. The count
        // of handles would not show the difference, since it does not depend on the position.
        EXPECT_EQ(map.GetHandle(9), c.inside ? wxPoint(c.spot.Left, c.spot.Top) : wxPoint(0, 0));

        wxBitmap bitmap(100, 60, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxBLACK_BRUSH);
            dc.Clear();
            map.Draw(&dc);
        }
        const wxImage picture = bitmap.ConvertToImage();
        const bool red = picture.GetRed(c.edge.x, c.edge.y) > 200 && picture.GetGreen(c.edge.x, c.edge.y) < 60;
        EXPECT_EQ(red, c.inside);
    }
}

// A crafted polygon reaching the ends of the int range, its right edge on
// the map: a click left of that edge is inside, right of it outside (the hit
// test's cross products of such points overflowed before).
TEST(WebImageMapEditing, ClickOnAPolygonReachingTheEndsOfTheIntRange)
{
    MapOnPage site;
    site.map->AddHotSpot(MapPolygon({{INT_MIN, INT_MIN}, {150, INT_MIN}, {150, INT_MAX}, {INT_MIN, INT_MAX}}));
    wxMouseEvent event;
    // The page point (60, 60) is (50, 40) in the map, left of the polygon's edge at 150.
    site.map->OnLButtonDown(nullptr, event, wxPoint(60, 60));
    EXPECT_EQ(site.map->m_selectedHotSpot, 0);
    // The page x of 170 is 160 in the map: right of the edge but still on the object, so the miss
    // comes from the polygon test and clears the selection made by the first click.
    site.map->OnLButtonDown(nullptr, event, wxPoint(170, 60));
    EXPECT_EQ(site.map->m_selectedHotSpot, -1);
}
