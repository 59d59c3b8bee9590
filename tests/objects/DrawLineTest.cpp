// The arrowed line: its end points and handles, the head geometry, its
// record, the published picture probed head by head, its fragment as exact
// text and its inspector rows.

#include "editor/EditorTestSite.h"
#include "objects/images/ImageTestSupport.h"
#include "support/ArchiveBytes.h"
#include "support/PixelProbe.h"
#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "objects/graphics/DrawLine.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/propgrid/manager.h>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

namespace
{
// A line on the editor's page, drawn as the object-creation tool draws it:
// made at the first point with no size, then its end handle dragged.
CDrawLine* DrawLineDragged(EditorTestSite& site, const wxPoint& from, const wxPoint& to)
{
    // Looks the kind up by its tool number, as RegisteredAsLine expects it to be registered, so
    // the tests go through the kind's own way of creating a line.
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16050);
    EXPECT_NE(kind, nullptr);
    auto* line = static_cast<CDrawLine*>(kind->CreateAt(wxRect(from, wxSize(0, 0))));
    // The line must be on the page before the drag. Its handles move only with a view, and a point
    // off the page is refused.
    site.Add(line);
    // Handle 5 drags the end point of a new line, although a finished line reports only two
    // handles and its end point is handle 2.
    line->MoveHandleTo(5, to, site.view);
    return line;
}

// Both sides are compared as UTF-8 strings, so a failure prints the whole markup and a single
// differing character counts.
#define EXPECT_FRAGMENT(actual, expected) \
    EXPECT_EQ(std::string((actual).utf8_str()), std::string(wxString(expected).utf8_str()))
} // namespace

TEST(DrawLine, RegisteredAsLine)
{
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByClassName("CDrawLine");
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ToolID, 16050);
    EXPECT_EQ(kind->TypeName, "Line");
    EXPECT_EQ(kind->ImageIndex, 38);
    CDrawLine line;
    EXPECT_EQ(line.GetName(), "Line");
    EXPECT_EQ(line.GetImageIndex(), 38);
    // A line's size follows from its end points, so the inspector test expects no Size row.
    EXPECT_TRUE(line.HideSize);
    // The background colour is the colour the line itself is drawn in; the published picture is
    // checked against it further down.
    EXPECT_EQ(line.BackgroundColor, wxColour(0, 0, 0));
    EXPECT_EQ(line.LineWidth, 4);
    EXPECT_EQ(line.ArrowStartSize, 4);
    EXPECT_EQ(line.ArrowEndSize, 4);
    EXPECT_TRUE(line.PngOutput);
    // The fill colour command leaves a line's colour alone.
    wxColour red(255, 0, 0);
    line.SetFillColor(red);
    EXPECT_EQ(line.BackgroundColor, wxColour(0, 0, 0));
}

TEST(DrawLine, DraggedOutFromItsFirstPoint)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    CDrawLine* line = DrawLineDragged(site, wxPoint(10, 10), wxPoint(110, 60));
    EXPECT_EQ(line->StartPoint, wxPoint(10, 10));
    EXPECT_EQ(line->EndPoint, wxPoint(110, 60));
    // Both end points lie inside the box, so each side is the distance plus one: 110 - 10 + 1 =
    // 101 and 60 - 10 + 1 = 51.
    EXPECT_EQ(line->Rect, wxRect(10, 10, 101, 51));
    EXPECT_EQ(line->GetHandleCount(), 2);
    EXPECT_EQ(line->GetHandle(1), wxPoint(10, 10));
    EXPECT_EQ(line->GetHandle(2), wxPoint(110, 60));
    // Handles are numbered from 1, and a number past the last one gives (0, 0).
    EXPECT_EQ(line->GetHandle(3), wxPoint(0, 0));
    EXPECT_TRUE(line->GetHandleCursor(2).IsOk());

    // A horizontal line is drawn from 4 pixels inside each end point (the
    // ends stepped one pixel inward first, then pulled back 4).
    CDrawLine* flat = DrawLineDragged(site, wxPoint(10, 100), wxPoint(110, 100));
    EXPECT_EQ(flat->Rect, wxRect(10, 100, 101, 1));
    // One pixel wide, so that no stroke thickness blurs where the ends fall.
    flat->LineWidth = 1;
    const wxImage image = PaintOnWhite(200, 200, [&](wxDC& dc) { flat->Draw(&dc); });
    // The ends come to 10 + 1 + 4 = 15 and 110 - 1 - 4 = 105. The probes stand on either side of
    // these: 13 and 106 stay white, 16 and 104 are painted.
    EXPECT_EQ(PixelAt(image, 13, 100), *wxWHITE);
    EXPECT_NE(PixelAt(image, 16, 100), *wxWHITE);
    EXPECT_NE(PixelAt(image, 104, 100), *wxWHITE);
    EXPECT_EQ(PixelAt(image, 106, 100), *wxWHITE);
}

TEST(DrawLine, HeadGeometryWorkedExamples)
{
    REQUIRE_DISPLAY();
    // The second point is pulled 4 pixels towards the first, which only gives the direction: 100
    // becomes 96 when coming from 0, and 0 becomes 4 when coming from 100.
    EXPECT_EQ(CDrawLine::ShortenLine(wxPoint(0, 0), wxPoint(100, 0)), wxPoint(96, 0));
    EXPECT_EQ(CDrawLine::ShortenLine(wxPoint(100, 0), wxPoint(0, 0)), wxPoint(4, 0));
    EXPECT_EQ(CDrawLine::ShortenLine(wxPoint(0, 0), wxPoint(0, 100)), wxPoint(0, 96));
    EXPECT_EQ(CDrawLine::ShortenLine(wxPoint(0, 100), wxPoint(0, 0)), wxPoint(0, 4));

    wxArrayPoint points;
    CDrawLine::RotateHeadPoints(points, 90, wxPoint(0, 0)); // nothing to turn
    points.Add(wxPoint(10, 0));
    points.Add(wxPoint(13, 4));
    // With y pointing down, 90 degrees takes an offset (dx, dy) from the centre to (dy, -dx).
    // Around (3, 0) the point (10, 0) has offset (7, 0), which becomes (0, -7) and gives (3, -7);
    // (13, 4) has (10, 4), which becomes (4, -10) and gives (7, -10).
    CDrawLine::RotateHeadPoints(points, 90, wxPoint(3, 0));
    EXPECT_EQ(points[0], wxPoint(3, -7));
    EXPECT_EQ(points[1], wxPoint(7, -10));

    // Each head at (100, 0) of a line from (0, 0), size 4, by its bounding
    // box: the arrow is the triangle (100, 0), (92, 4), (92, -4).
    wxBitmap bitmap(4, 4);
    // The tiny bitmap only serves to obtain a graphics context that can create paths. Nothing is
    // drawn on it, so the heads may lie far outside its 4 by 4 pixels.
    wxMemoryDC dc(bitmap);
    std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(dc));
    ASSERT_TRUE(context);
    struct Case
    {
        // Counted from 0 here: 0 to 5 give a shape and 6 gives none. The line's own ArrowStart and
        // ArrowEnd use 1 to 6 and keep 0 for no head.
        int type;
        // Left, top, width and height. A head is twice its size across, so size 4 gives 8 pixels;
        // type 5 is also 12 long instead of 8. Type 1 is centred on the end point, from 96 to 104,
        // while type 0 lies wholly behind it, from 92 to 100.
        wxRect box;
        wxPoint inside;
    };
    // The square turns about a point half its size up and left of the end.
    const Case cases[] = {
        {0, {92, -4, 8, 8}, {98, 0}}, {1, {96, -4, 8, 8}, {100, 0}}, {2, {92, -8, 8, 8}, {96, -4}},
        {3, {92, -4, 8, 8}, {96, 0}}, {4, {92, -4, 8, 8}, {99, 0}},  {5, {88, -4, 12, 8}, {95, 0}},
    };
    for (const Case& c : cases)
    {
        wxGraphicsPath path = context->CreatePath();
        CDrawLine::CalculatePoints(c.type, 4, wxPoint(0, 0), wxPoint(100, 0), path);
        double x = 0, y = 0, w = 0, h = 0;
        path.GetBox(&x, &y, &w, &h);
        // The corners are turned by an angle and can miss whole numbers by a tiny amount, so the
        // box is rounded before it is compared.
        EXPECT_EQ(wxRect(std::lround(x), std::lround(y), std::lround(w), std::lround(h)), c.box) << c.type;
        // The box alone could also come from stray points or an open outline; the inner point
        // shows that the path encloses the area a head should fill.
        EXPECT_TRUE(path.Contains(c.inside.x, c.inside.y)) << c.type;
    }
    // An unknown type adds nothing.
    wxGraphicsPath none = context->CreatePath();
    CDrawLine::CalculatePoints(6, 4, wxPoint(0, 0), wxPoint(100, 0), none);
    // (98, 0) is the inner point of type 0, so this also fails if an unknown type falls back to
    // the first head.
    EXPECT_FALSE(none.Contains(98, 0));
}

TEST(DrawLine, HandlesAndMovesKeepTheBoxAroundTheEndPoints)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    CDrawLine* line = DrawLineDragged(site, wxPoint(100, 100), wxPoint(200, 150));

    // The start handle: a new box, the end point stays.
    line->AssetsModified = false;
    line->MoveHandleTo(1, wxPoint(250, 180), site.view);
    EXPECT_EQ(line->StartPoint, wxPoint(250, 180));
    EXPECT_EQ(line->EndPoint, wxPoint(200, 150));
    // The start point is now below and to the right of the end point. The box still runs from the
    // smaller to the larger coordinates: 200 to 250 is 51 wide, 150 to 180 is 31 high.
    EXPECT_EQ(line->Rect, wxRect(200, 150, 51, 31));
    EXPECT_TRUE(line->AssetsModified);

    // Dragged to the mirrored place the box keeps its size: still no move.
    line->MoveHandleTo(1, wxPoint(100, 100), site.view);
    line->MoveHandleTo(2, wxPoint(0, 50), site.view);
    EXPECT_EQ(line->StartPoint, wxPoint(100, 100));
    EXPECT_EQ(line->EndPoint, wxPoint(0, 50));
    EXPECT_EQ(line->Rect, wxRect(0, 50, 101, 51));
    // A point off the page is refused whole.
    line->MoveHandleTo(2, wxPoint(-5, 50), site.view);
    EXPECT_EQ(line->EndPoint, wxPoint(0, 50));

    // One call of MoveTo: the requested rectangle, then the expected start point, end point and
    // box. In the refused case all three stay as they were.
    struct Case
    {
        const char* what;
        wxRect to;
        wxPoint start;
        wxPoint end;
        wxRect rect;
    };
    // From start (100, 100) and end (0, 50).
    const Case cases[] = {
        {"moved", {20, 70, 101, 51}, {120, 120}, {20, 70}, {20, 70, 101, 51}},
        {"wider: stretched, each point on its side", {0, 50, 201, 51}, {200, 100}, {0, 50}, {0, 50, 201, 51}},
        {"smaller", {10, 60, 51, 26}, {60, 85}, {10, 60}, {10, 60, 51, 26}},
        {"refused off the page", {-1, 50, 101, 51}, {100, 100}, {0, 50}, {0, 50, 101, 51}},
    };
    // When the box is stretched, each point stays on the edge it was on. The start is at the right
    // and bottom, so "smaller" puts it at 10 + 51 - 1 = 60 and 60 + 26 - 1 = 85, while the end
    // takes the box's left top corner, (10, 60).
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Both handles are put back first, so each case starts from the same line and not from the
        // result of the one before.
        line->MoveHandleTo(1, wxPoint(100, 100), site.view);
        line->MoveHandleTo(2, wxPoint(0, 50), site.view);
        // Cleared after the handles have moved, since moving them can set the flag itself.
        line->AssetsModified = false;
        line->MoveTo(c.to, site.view);
        EXPECT_EQ(line->StartPoint, c.start);
        EXPECT_EQ(line->EndPoint, c.end);
        EXPECT_EQ(line->Rect, c.rect);
        // Only an accepted change of size marks the picture as outdated. A plain move keeps the
        // same picture, and the refused move changes nothing.
        EXPECT_EQ(line->AssetsModified, c.to.GetSize() != wxSize(101, 51) && c.to.x >= 0);
    }

    // A vertical line keeps its one pixel of width when made wider; a
    // horizontal one moves with its one pixel of height.
    CDrawLine* upright = DrawLineDragged(site, wxPoint(300, 10), wxPoint(300, 60));
    // The requested width of 40 is dropped, since both points share one x, but the height is
    // taken: the end goes to 10 + 101 - 1 = 110.
    upright->MoveTo(wxRect(300, 10, 40, 101), site.view);
    EXPECT_EQ(upright->StartPoint, wxPoint(300, 10));
    EXPECT_EQ(upright->EndPoint, wxPoint(300, 110));
    EXPECT_EQ(upright->Rect, wxRect(300, 10, 1, 101));
    CDrawLine* flat = DrawLineDragged(site, wxPoint(10, 300), wxPoint(60, 300));
    // The size requested is the one the line already has, so this is a pure move by (10, 10), and
    // the end lands at 20 + 51 - 1 = 70.
    flat->MoveTo(wxRect(20, 310, 51, 1), site.view);
    EXPECT_EQ(flat->StartPoint, wxPoint(20, 310));
    EXPECT_EQ(flat->EndPoint, wxPoint(70, 310));

    // Without a view nothing moves.
    flat->MoveTo(wxRect(0, 0, 51, 1), nullptr);
    // (0, 0) is a valid place on the page, so it is the null view alone that stops the move.
    flat->MoveHandleTo(2, wxPoint(0, 0), nullptr);
    EXPECT_EQ(flat->Rect, wxRect(20, 310, 51, 1));
    EXPECT_EQ(flat->EndPoint, wxPoint(70, 310));
}

TEST(DrawLine, RecordByteByByteAndClone)
{
    REQUIRE_DISPLAY();
    // Almost every field gets a value of its own, so two fields swapped in the record would show
    // up in the comparison.
    CDrawLine line(wxRect(5, 6, 70, 80));
    line.LineWidth = 3;
    line.PngOutput = false;
    line.LineStyle = 2;
    // A character outside ASCII, so the record's string encoding is tested beyond plain letters.
    line.AlternateText = wxString::FromUTF8("Alt \xE2\x82\xAC");
    line.ArrowStart = 5;
    line.ArrowEnd = 6;
    line.ArrowStartSize = 7;
    line.ArrowEndSize = 8;
    line.ImageName = "img0009.gif";
    line.Link = "http://example.com/";
    line.LinkTarget = "_blank";
    line.InsideAnchorHTML = "rel=\"x\"";
    line.LinkTitle = "Title";
    line.StartPoint = wxPoint(74, 6);
    line.EndPoint = wxPoint(5, 85);
    const ArchiveBytes::Bytes stored = StoreRecord(line);
    using namespace ArchiveBytes;
    // The line's own fields in the order they must be stored. Existing files depend on this order,
    // so a change to it has to be made together with the reading side.
    Bytes own;
    PutInt(own, 3);
    PutBool(own, false);
    PutInt(own, 2);
    PutString(own, line.AlternateText);
    PutInt(own, 5);
    PutInt(own, 6);
    PutInt(own, 7);
    PutInt(own, 8);
    PutString(own, "img0009.gif");
    PutString(own, "http://example.com/");
    PutString(own, "_blank");
    PutString(own, "rel=\"x\"");
    PutString(own, "Title");
    // The end points are stored as both x values and then both y values: start x 74, end x 5,
    // start y 6, end y 85.
    for (int v : {74, 5, 6, 85})
        PutInt(own, v);
    // Makes sure the subtraction in the next line can't reach back before the start of the record.
    ASSERT_GE(stored.size(), own.size());
    // Only the tail is compared. What comes before it is written by the common part of the record
    // and is not this test's concern.
    EXPECT_TRUE(std::equal(own.begin(), own.end(), stored.end() - own.size()));

    CDrawLine back;
    ASSERT_TRUE(LoadRecord(stored, back));
    EXPECT_EQ(back.StartPoint, wxPoint(74, 6));
    EXPECT_EQ(back.EndPoint, wxPoint(5, 85));
    EXPECT_EQ(back.AlternateText, line.AlternateText);
    EXPECT_EQ(back.ArrowEnd, 6);
    EXPECT_EQ(back.LinkTitle, "Title");
    EXPECT_FALSE(back.PngOutput);
    // Cut short: false.
    const Bytes cut(stored.begin(), stored.end() - 3);
    CDrawLine partial;
    EXPECT_FALSE(LoadRecord(cut, partial));

    // A copy has everything but the picture name.
    EditorTestSite site;
    // Cloned into a document, the copy gets a place on the page and a picture name of its own. It
    // ends in .gif because PngOutput is false.
    auto* copy = static_cast<CDrawLine*>(line.Clone(&site.doc, site.item));
    EXPECT_EQ(copy->ImageName, "img0001.gif"); // its own, of its format
    // Cloned without a document, the copy belongs to the caller, hence the unique_ptr, and its
    // picture name stays empty. Two lines sharing one name would overwrite each other's picture.
    std::unique_ptr<CDrawLine> loose(static_cast<CDrawLine*>(line.Clone(nullptr, nullptr)));
    EXPECT_EQ(loose->ImageName, "");
    EXPECT_EQ(copy->StartPoint, line.StartPoint);
    EXPECT_EQ(copy->EndPoint, line.EndPoint);
    EXPECT_EQ(copy->LinkTitle, "Title");
    EXPECT_EQ(copy->ArrowEndSize, 8);
    EXPECT_FALSE(copy->PngOutput);

    // Links and assets.
    EXPECT_EQ(line.GetAssetCount(), 0);
    wxString file = "/docs/a.pdf";
    // Cleared so that the flag checked below can only have been set by SetAssetFileName.
    line.AssetsModified = false;
    // A local file used as a link is kept as a file: address in Link and so counts as an asset,
    // whereas the web address before it did not. GetAssetFileName turns it back into the plain
    // path.
    line.SetAssetFileName(4, file);
    EXPECT_EQ(line.Link, "file:///docs/a.pdf");
    EXPECT_EQ(line.GetAssetCount(), 1);
    EXPECT_EQ(line.GetAssetFileName(0), file);
    EXPECT_TRUE(line.AssetsModified);
    EXPECT_EQ(line.GetURL(3), line.Link);
    EXPECT_FALSE(line.IncludePopupScript());
    EXPECT_TRUE(line.IncludePngFix());
    EXPECT_TRUE(line.UseDIV());
}

// The end points are page coordinates: one left of or above the page comes
// back as it was stored; one beyond the coordinate bound either way is held
// to it.
TEST(DrawLine, EndPointsReadBackWithinTheCoordinateBound)
{
    REQUIRE_DISPLAY();
    const struct
    {
        // What is stored, followed by what must be read back.
        wxPoint start, end, startRead, endRead;
    } cases[] = {
        {{-40, -30}, {60, 70}, {-40, -30}, {60, 70}},
        {{-1, 5}, {5, -1}, {-1, 5}, {5, -1}},
        {{-32767, -32767}, {32767, 32767}, {-32767, -32767}, {32767, 32767}},
        {{INT_MIN, -40000}, {INT_MAX, 40000}, {-32767, -32767}, {32767, 32767}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.start.x << "," << c.start.y);
        CDrawLine line(wxRect(0, 0, 70, 80));
        line.StartPoint = c.start;
        line.EndPoint = c.end;
        CDrawLine back;
        // Each coordinate is held on its own, to -32767 at the low end and 32767 at the high end.
        // INT_MIN and -40000 therefore both read back as -32767, and values on the bound itself
        // stay unchanged.
        ASSERT_TRUE(LoadRecord(StoreRecord(line), back));
        EXPECT_EQ(back.StartPoint, c.startRead);
        EXPECT_EQ(back.EndPoint, c.endRead);
    }
}

// Every head at each end, probed on the published picture of a horizontal
// line from (20, 30) to (120, 30), heads of size 6, 2 pixels wide: the
// picture is 125 by 25, the end points at (13, 12) and (111, 12).
TEST(DrawLine, EveryHeadOnThePublishedPicture)
{
    REQUIRE_DISPLAY();
    // The pictures are loaded back from disk below, which needs the image format handlers
    // registered first.
    PictureBytes::EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-line-heads"};
    EditorTestSite site;
    CDrawLine* line = DrawLineDragged(site, wxPoint(20, 30), wxPoint(120, 30));
    // The margin around the line is twice the larger head size, here 12 on each side: 101 + 24 =
    // 125 wide and 1 + 24 = 25 high. The picture starts at page x 8, so the end point, stepped one
    // pixel inward to 119, falls at 111.
    line->LineWidth = 2;
    line->ArrowStartSize = 6;
    line->ArrowEndSize = 6;
    line->BackgroundColor = wxColour(0, 0, 255);
    struct Case
    {
        int type;
        wxPoint endInside;    // opaque with the head at the end
        wxPoint endOutside;   // transparent with it
        wxPoint startInside;  // the same at the start
    };
    // Positions are pixels of the picture. For the arrow at the end, the tip is at (111, 12) and
    // the head is 12 long and 6 to either side. At x 103, 8 behind the tip, it reaches 4 from the
    // middle, so (103, 15) is inside; x 96 is 15 behind the tip and therefore outside.
    const Case cases[] = {
        {CDrawLine::HeadArrow, {103, 15}, {96, 16}, {20, 8}},
        {CDrawLine::HeadCircle, {111, 16}, {103, 15}, {13, 7}},
        {CDrawLine::HeadSquare, {105, 4}, {105, 16}, {10, 15}},
        {CDrawLine::HeadDiamond, {105, 16}, {100, 16}, {18, 7}},
        {CDrawLine::HeadStealthArrow, {102, 15}, {100, 13}, {21, 8}},
        {CDrawLine::HeadThinArrow, {96, 16}, {111, 17}, {27, 7}},
    };
    wxString folder = out.W();
    // Sets both heads, publishes and loads the picture back. The false argument writes the file
    // whether or not the assets are marked as modified. The size is checked each time, since the
    // margin depends on the head sizes and must not change with the head type.
    const auto publish = [&](int start, int end) {
        line->ArrowStart = start;
        line->ArrowEnd = end;
        EXPECT_TRUE(line->CopyObjectSpecificFiles(folder, false));
        wxImage image;
        EXPECT_TRUE(image.LoadFile(out.W("images/" + line->ImageName.ToStdString()), wxBITMAP_TYPE_PNG));
        EXPECT_EQ(image.GetSize(), wxSize(125, 25));
        return image;
    };
    // The line without heads is the baseline for the probes: the stroke is opaque at y 12, and
    // three pixels below it the picture is transparent.
    const wxImage bare = publish(0, 0);
    ASSERT_TRUE(bare.HasAlpha());
    EXPECT_EQ(bare.GetAlpha(60, 12), 255); // the stroke
    EXPECT_EQ(PixelAt(bare, 60, 12), wxColour(0, 0, 255));
    EXPECT_EQ(bare.GetAlpha(60, 15), 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        // All the inner probe points must be clear without a head, so that an opaque pixel found
        // there later can only come from the head itself.
        for (const Case& other : cases)
        {
            EXPECT_EQ(bare.GetAlpha(other.endInside.x, other.endInside.y), 0);
            EXPECT_EQ(bare.GetAlpha(other.startInside.x, other.startInside.y), 0);
        }
        const wxImage atEnd = publish(0, c.type);
        // The limits 200 and 30 leave room for smoothed edges near a probe. At the end without a
        // head the alpha must be exactly 0.
        EXPECT_GT(atEnd.GetAlpha(c.endInside.x, c.endInside.y), 200);
        EXPECT_LT(atEnd.GetAlpha(c.endOutside.x, c.endOutside.y), 30);
        EXPECT_EQ(atEnd.GetAlpha(c.startInside.x, c.startInside.y), 0);
        // The same head on the other end, which shows that it is turned to face along the line and
        // isn't simply drawn in one fixed direction.
        const wxImage atStart = publish(c.type, 0);
        EXPECT_GT(atStart.GetAlpha(c.startInside.x, c.startInside.y), 200);
        EXPECT_EQ(atStart.GetAlpha(c.endInside.x, c.endInside.y), 0);
    }
    // A type outside 1 to 6 draws no head.
    const wxImage unknown = publish(7, -1);
    // (103, 15) lies inside an arrow head, so an end type of -1 taken for the first head would
    // show here. The stroke is still drawn.
    EXPECT_EQ(unknown.GetAlpha(103, 15), 0);
    EXPECT_EQ(unknown.GetAlpha(60, 12), 255);
}

TEST(DrawLine, PictureSizeMarginAndFragment)
{
    REQUIRE_DISPLAY();
    PictureBytes::EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-line-publish"};
    wxString folder = out.W();
    EditorTestSite site;
    CDrawLine* line = DrawLineDragged(site, wxPoint(10, 10), wxPoint(110, 60));
    line->Name = "Line1";
    // The published picture is larger than the line's box by twice the head size on every side:
    // with 4, the box (10, 10, 101, 51) becomes (2, 2, 117, 67).
    EXPECT_EQ(line->GetPosition(), wxRect(2, 2, 117, 67));
    // The name is already there before the first publishing, and publishing keeps it, so markup
    // written earlier still points at the right file.
    EXPECT_EQ(line->ImageName, "img0001.png");
    ASSERT_TRUE(line->CopyObjectSpecificFiles(folder, false));
    EXPECT_EQ(line->ImageName, "img0001.png");
    wxImage image;
    ASSERT_TRUE(image.LoadFile(out.W("images/img0001.png"), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(image.GetSize(), wxSize(117, 67));
    // The line lies where the canvas draws it: its middle at (60, 35) on the
    // page, (58, 33) in the picture.
    EXPECT_EQ(image.GetAlpha(58, 33), 255);
    EXPECT_EQ(image.GetAlpha(0, 0), 0);

    line->ArrowStartSize = 2;
    line->ArrowEndSize = 9;
    // The larger of the two heads decides the margin for all sides: 2 * 9 = 18, so 10 - 18 = -8
    // and 101 + 36 = 137. A picture's position may be negative even though the end points are on
    // the page.
    EXPECT_EQ(line->GetPosition(), wxRect(-8, -8, 137, 87));
    // Back to 4, since the markup and the picture sizes below are worked out for 117 by 67.
    line->ArrowStartSize = 4;
    line->ArrowEndSize = 4;

    // The alternate text serves as both alt and title while there is no link, with its quotes
    // escaped. The string stops inside the style attribute, so each check can add its own styles
    // and close it.
    const wxString img = "<img src=\"images/img0001.png\" id=\"Line1\" alt=\"An &quot;arrow&quot;\" "
                         "title=\"An &quot;arrow&quot;\" style=\"border-width:0;width:117px;height:67px;";
    line->AlternateText = "An \"arrow\"";
    line->CustomStyleHTML = "margin:0;";
    line->BeforeTagHTML = "<!--b-->";
    line->InsideTagHTML = "data-x=\"1\"";
    line->AfterTagHTML = "<!--a-->";
    // With false, the fragment includes the custom HTML before, inside and after the tag and the
    // custom style. With true, all four are left out.
    EXPECT_FRAGMENT(line->GetHTMLCode(false), "<!--b-->" + img + "margin:0;\" data-x=\"1\"><!--a-->");
    EXPECT_FRAGMENT(line->GetHTMLCode(true), img + "\">");

    // Events only: an anchor to "#" carries them.
    CEventEx click;
    click.Event = "onclick";
    click.Action = CEventEx::ActionJavascript;
    click.Script = "go()";
    line->Events.Add(click);
    const wxString events = line->GetEventsHTML();
    // Without this check, events that produced no text would go unnoticed, as the expected markup
    // below is built from the same string.
    ASSERT_FALSE(events.empty());
    EXPECT_FRAGMENT(line->GetHTMLCode(true), "<a href=\"#\" " + events + ">" + img + "\"></a>");
    // Removed again, so that the anchor in the next check comes from the link alone.
    line->Events.Clear();

    // A link with a title: the title is the anchor's, the image has none.
    line->Link = "http://example.com/?a=1&b=2";
    line->LinkTarget = "_blank";
    line->LinkTitle = "Go <there>";
    line->InsideAnchorHTML = "rel=\"nofollow\"";
    // The address, target, title and extra attributes all go on the anchor. The ampersand and
    // angle brackets are escaped, while InsideAnchorHTML is meant as markup and is copied as it
    // is.
    EXPECT_FRAGMENT(line->GetHTMLCode(false),
                    "<!--b--><a href=\"http://example.com/?a=1&amp;b=2\" target=\"_blank\" title=\"Go &lt;there&gt;\" "
                    "rel=\"nofollow\"><img src=\"images/img0001.png\" id=\"Line1\" alt=\"An &quot;arrow&quot;\" "
                    "style=\"border-width:0;width:117px;height:67px;margin:0;\" data-x=\"1\"></a><!--a-->");

    // Hostile names and links stay inside their attributes.
    line->Name = "L\"><script>";
    line->Link = "http://x/\"onmouseover=\"alert(1)";
    line->LinkTarget = "t\"x";
    const wxString html = line->GetHTMLCode(false);
    EXPECT_EQ(html.Find("<script>"), wxNOT_FOUND);
    // A bare quote before onmouseover would end the href attribute and turn the rest of the link
    // into an attribute of its own.
    EXPECT_EQ(html.Find("\"onmouseover"), wxNOT_FOUND);
    EXPECT_NE(html.Find("target=\"t&quot;x\""), wxNOT_FOUND);

    // GIF output: a GIF name before any markup, transparent around the line.
    line->Link.clear();
    line->LinkTitle.clear();
    line->PngOutput = false;
    // Changing the format gives the line a new name with the matching ending, and this already
    // happens when the markup is asked for. Otherwise the page would refer to a PNG while a GIF is
    // written.
    EXPECT_NE(line->GetHTMLCode(true).Find("src=\"images/img0002.gif\""), wxNOT_FOUND);
    ASSERT_TRUE(line->CopyObjectSpecificFiles(folder, false));
    EXPECT_EQ(line->ImageName, "img0002.gif");
    ASSERT_TRUE(image.LoadFile(out.W("images/img0002.gif"), wxBITMAP_TYPE_GIF));
    EXPECT_EQ(image.GetSize(), wxSize(117, 67));
    // A GIF has no alpha channel, so the test asks through IsTransparent, which also covers a
    // mask, instead of reading alpha values as for the PNG.
    EXPECT_TRUE(image.IsTransparent(0, 0));
    EXPECT_FALSE(image.IsTransparent(58, 33));

    // Only modified files: no picture while the assets are unchanged.
    ScratchFolder again{"orvelle-line-modified"};
    wxString second = again.W();
    // An unmodified line with the modified-only argument set counts as a success, but writes
    // nothing.
    line->AssetsModified = false;
    EXPECT_TRUE(line->CopyObjectSpecificFiles(second, true));
    EXPECT_EQ(again.Count(), 0u);

    // Head sizes from a file too large for a picture fail the publish.
    line->AssetsModified = true;
    line->ArrowEndSize = INT_MAX;
    // The assets are marked as modified, so the call can't return early. A margin of twice INT_MAX
    // doesn't fit in an int, and the publishing has to fail without leaving a file behind.
    EXPECT_FALSE(line->CopyObjectSpecificFiles(second, true));
    EXPECT_FALSE(wxFileExists(again.W("images/img0002.gif")));
}

TEST(DrawLine, InspectorRowsAndTheirFlag)
{
    REQUIRE_DISPLAY();
    // The frame owns the manager, so the single Destroy at the end releases both; neither may be
    // deleted separately.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 900));
    auto* manager = new wxPropertyGridManager(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 900));
    manager->AddPage("Properties");
    EditorTestSite site;
    CDrawLine* line = DrawLineDragged(site, wxPoint(10, 10), wxPoint(110, 60));
    line->PopulatePropertyGrid(manager->GetPage(0));
    wxPropertyGrid* grid = manager->GetGrid();
    EXPECT_EQ(grid->GetPropertyByName("Size"), nullptr);
    std::vector<std::string> misc;
    wxPGProperty* category = grid->GetPropertyByName("Misc");
    ASSERT_NE(category, nullptr);
    // Names are collected in display order, so the comparison also fails if a row is moved, not
    // just if one is missing.
    for (unsigned i = 0; i < category->GetChildCount(); ++i)
        misc.push_back(category->Item(i)->GetName().ToStdString());
    EXPECT_EQ(misc, (std::vector<std::string>{"AlternateText", "ArrowStart", "ArrowStartSize", "ArrowEnd", "ArrowEndSize",
                                              "Color", "LineSize", "Style"}));
    EXPECT_NE(grid->GetPropertyByName("Events"), nullptr);
    // The inspector allows head sizes up to 25. This limits only what is typed there, not what a
    // record can hold.
    EXPECT_EQ(grid->GetPropertyByName("ArrowStartSize")->GetAttribute("Max").GetLong(), 25);

    struct Case
    {
        const char* row;
        wxVariant value;
        // Whether applying the row must mark the picture as outdated. The alternate text appears
        // only in the markup, so it leaves the flag alone; colours, sizes and styles change the
        // picture.
        bool flagged;
        // Asks the line itself whether the new value arrived; rows without a simple value just
        // return true.
        std::function<bool()> stored;
    };
    wxVariant red;
    // wxVariant has no constructor for a colour, so the value is put in with the stream operator.
    red << wxColour(255, 0, 0);
    const Case cases[] = {
        {"AlternateText", wxVariant("alt"), false, [&] { return line->AlternateText == "alt"; }},
        {"ArrowEnd", wxVariant(6L), true, [&] { return line->ArrowEnd == 6; }},
        {"ArrowStart", wxVariant(2L), true, [&] { return line->ArrowStart == 2; }},
        {"ArrowStartSize", wxVariant(9L), true, [&] { return line->ArrowStartSize == 9; }},
        {"ArrowEndSize", wxVariant(3L), true, [&] { return line->ArrowEndSize == 3; }},
        {"Color", red, true, [&] { return line->BackgroundColor == wxColour(255, 0, 0); }},
        {"LineSize", wxVariant(7L), true, [&] { return line->LineWidth == 7; }},
        {"Style", wxVariant(4L), true, [&] { return line->LineStyle == 4; }},
        {"Events", wxVariant(""), true, [] { return true; }},
        {"Position", wxVariant(""), false, [] { return true; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        wxPGProperty* row = grid->GetPropertyByName(c.row);
        ASSERT_NE(row, nullptr);
        // These two rows are applied as they stand, without a new value; only their effect on the
        // flag is checked.
        if (std::string(c.row) != "Position" && std::string(c.row) != "Events")
            row->SetValue(c.value);
        // Cleared for each row, since the flag would otherwise stay set from the row before.
        line->AssetsModified = false;
        EXPECT_TRUE(line->ApplyValue(row));
        EXPECT_EQ(line->AssetsModified, c.flagged);
        EXPECT_TRUE(c.stored());
    }
    frame->Destroy();
}
