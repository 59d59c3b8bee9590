// The polygon as a page-object kind: its record byte for byte and crafted,
// cloning, its published picture and fragment, and its inspector rows.

#include "objects/images/ImageTestSupport.h"
#include "support/ArchiveBytes.h"
#include "support/PixelProbe.h"
#include "support/RecordArchive.h"

#include "document/EventsProperty.h"
#include "document/ObjectKindRegistry.h"
#include "foundation/GradientColor.h"
#include "objects/graphics/DrawPolygon.h"

#include <wx/event.h>
#include <wx/file.h>
#include <wx/frame.h>
#include <wx/propgrid/manager.h>

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

namespace
{
// A red triangle on the page "index" of a document of its own.
struct PolygonKindSite
{
    // With the default points the box is 100 by 60, because both end pixels count: 109 - 10 + 1 =
    // 100 and 79 - 20 + 1 = 60.
    explicit PolygonKindSite(const std::vector<wxPoint>& points = {{10, 20}, {109, 20}, {10, 79}})
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        polygon = new CDrawPolygon(wxRect(0, 0, 0, 0));
        doc.Add(page, polygon);
        polygon->Name = "Polygon1";
        polygon->BackgroundColor = wxColour(255, 0, 0);
        // The width goes to 0 before the points are added, so that the bounds fit the points
        // alone; a border would pad the box on each side by its width.
        polygon->BorderWidth = 0;
        wxMouseEvent event(wxEVT_MOTION);
        for (const wxPoint& point : points)
            polygon->AddPoint(point, nullptr, event);
    }
    // The document is declared first and so destroyed last among the members; page and polygon are
    // plain pointers that must not be used or deleted once the site is gone.
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    CDrawPolygon* polygon = nullptr; // owned by the page
};

// Appends one point as the marker 'I', 4 and then x and y as 32-bit values. The cast keeps the bit
// pattern of a negative coordinate, so -70 is stored as 0xFFFFFFBA.
void PutPoint(ArchiveBytes::Bytes& b, const wxPoint& point)
{
    b.push_back('I');
    b.push_back(4);
    ArchiveBytes::PutUint32(b, static_cast<std::uint32_t>(point.x));
    ArchiveBytes::PutUint32(b, static_cast<std::uint32_t>(point.y));
}

// The polygon's own part of the record, after the base record.
ArchiveBytes::Bytes PolygonOwnRecord(const CDrawPolygon& p, int count, int capacity, const std::vector<wxPoint>& points)
{
    using namespace ArchiveBytes;
    // Count, capacity and points come from the caller and are not checked against each other, so
    // that a record can be built whose numbers contradict its contents. The remaining fields are
    // read from the polygon in stored order; moving one line here breaks the byte comparison.
    Bytes b;
    PutInt(b, p.Kind);
    PutInt(b, count);
    PutInt(b, capacity);
    for (const wxPoint& point : points)
        PutPoint(b, point);
    PutInt(b, p.BackgroundFill);
    PutInt(b, p.ExtraValue1);
    PutColour(b, p.GradientColor);
    PutColour(b, p.BorderColor);
    PutInt(b, p.BorderWidth);
    PutInt(b, p.PatternStyle);
    PutString(b, p.FillImageFile);
    PutInt(b, p.ExtraValue2);
    PutInt(b, p.GradientStyle);
    PutBool(b, p.PublishAsPng);
    PutString(b, p.AlternateText);
    PutBool(b, p.ExtraFlag);
    PutString(b, p.ImageName);
    PutString(b, p.Link);
    PutString(b, p.LinkTarget);
    PutString(b, p.AnchorHtml);
    PutString(b, p.GradientName);
    PutString(b, p.LinkTitle);
    return b;
}

// Gives the fields values that differ from one another, such as 11 and 22 for the two extra
// values, so that two fields swapped in the record show up as a mismatch. The points are appended,
// not replaced: a polygon that already holds three ends up with six.
void PolygonFillEveryField(CDrawPolygon& p)
{
    wxMouseEvent event(wxEVT_MOTION);
    for (const wxPoint& point : {wxPoint(5, 6), wxPoint(-70, 80), wxPoint(30, 40)})
        p.AddPoint(point, nullptr, event);
    p.Kind = CDrawPolygon::KindClosedCurve;
    p.BackgroundFill = CDrawPolygon::FillPattern;
    p.ExtraValue1 = 11;
    p.GradientColor = wxColour(4, 5, 6);
    p.BorderColor = wxColour(1, 2, 3);
    p.BorderWidth = 7;
    p.PatternStyle = 40;
    p.FillImageFile = "http://example.com/tile.png";
    p.ExtraValue2 = 22;
    p.GradientStyle = 12;
    p.PublishAsPng = false;
    // A character outside ASCII, so that the text has to survive the record's string encoding.
    p.AlternateText = wxString::FromUTF8("Alt \xE2\x82\xAC");
    p.ExtraFlag = true;
    p.ImageName = "img0007.gif";
    p.Link = "http://example.com/";
    p.LinkTarget = "_blank";
    p.AnchorHtml = "rel=\"x\"";
    p.GradientName = "Sunset";
    p.LinkTitle = "Title";
}

// Compares the two sides as UTF-8 byte strings, which lets the expected side be a literal or a
// wxString and makes a failure print as readable text.
#define EXPECT_FRAGMENT(actual, expected) EXPECT_EQ(std::string((actual).utf8_str()), std::string(wxString(expected).utf8_str()))
} // namespace

TEST(DrawPolygonKind, RegisteredWithoutATool)
{
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByClassName("CDrawPolygon");
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ToolID, NoToolID);
    EXPECT_TRUE(kind->Tools.empty());
    // The four tool numbers 16046 to 16049 must lead to no registered kind at all, not merely to
    // one other than the polygon.
    for (int tool = 16046; tool <= 16049; ++tool)
        EXPECT_EQ(CObjectKindRegistry::Get().FindByToolID(tool), nullptr) << tool;
    // CreateObject hands over a new object that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<CZelvanObject> made(CObjectKindRegistry::Get().CreateObject("CDrawPolygon"));
    // The checked cast comes first; the static_cast below relies on it having succeeded.
    ASSERT_NE(wxDynamicCast(made.get(), CDrawPolygon), nullptr);
    auto* polygon = static_cast<CDrawPolygon*>(made.get());
    EXPECT_EQ(polygon->BackgroundColor, wxColour(217, 222, 229));
    EXPECT_EQ(polygon->GradientColor, wxColour(243, 245, 248));
    EXPECT_EQ(polygon->BorderColor, wxColour(187, 187, 187));
    EXPECT_EQ(polygon->BorderWidth, 1);
    EXPECT_TRUE(polygon->PublishAsPng);
    EXPECT_TRUE(polygon->HideSize);
    EXPECT_TRUE(polygon->Rotatable);
    EXPECT_TRUE(polygon->UseDIV());
    EXPECT_TRUE(polygon->IncludePngFix());
    // The first and last entries pin both ends of the pattern table, whose indexes 0 to 47 match
    // the 48 choices of the PatternStyle row.
    EXPECT_EQ(CDrawPolygon::g_szPatterns[0], "5%");
    EXPECT_EQ(CDrawPolygon::g_szPatterns[47], "Solid diamond");
}

TEST(DrawPolygonKind, RecordByteByByteAndBack)
{
    REQUIRE_DISPLAY();
    CDrawPolygon polygon;
    PolygonFillEveryField(polygon);
    const std::vector<wxPoint> points = {{5, 6}, {-70, 80}, {30, 40}};
    const ArchiveBytes::Bytes stored = StoreRecord(polygon);
    // Three points were added but the array has room for ten, and the record keeps both numbers.
    const ArchiveBytes::Bytes own = PolygonOwnRecord(polygon, 3, 10, points);
    // Without this check, stepping back own.size() bytes from the end could land before the start
    // of a record that came out too short.
    ASSERT_GE(stored.size(), own.size());
    // Comparing the tail avoids having to know how long the base record in front of it is.
    EXPECT_TRUE(std::equal(own.begin(), own.end(), stored.end() - own.size()));

    CDrawPolygon back;
    ASSERT_TRUE(LoadRecord(stored, back));
    // Storing the loaded polygon again covers the fields that the checks below do not name, base
    // record included.
    EXPECT_EQ(StoreRecord(back), stored);
    EXPECT_EQ(back.PointCount, 3);
    EXPECT_EQ(back.Points.size(), 10u);
    EXPECT_EQ(back.Kind, CDrawPolygon::KindClosedCurve);
    EXPECT_EQ(back.BorderColor, wxColour(1, 2, 3));
    EXPECT_EQ(back.LinkTitle, "Title");
    EXPECT_FALSE(back.PublishAsPng);

    // Crafted counts at the record's structure.
    const ArchiveBytes::Bytes base(stored.begin(), stored.end() - own.size());
    struct Case
    {
        const char* what;
        int count;
        int capacity;
        bool ok;
        // Looked at just for the cases that load; the refused ones leave it 0.
        size_t room;      // the capacity read
    };
    // The count decides what is read and the capacity is a hint. A capacity of 1 is raised to the
    // count 3, while INT_MAX is cut to 1003, the 3 points plus 1000 spare places. A negative value
    // in either place refuses the record.
    const Case cases[] = {
        {"count above the capacity raises it", 3, 1, true, 3},
        {"no points", 0, 0, true, 0},
        {"spare room beyond reason is not allocated", 3, INT_MAX, true, 1003},
        {"negative count", -1, 10, false, 0},
        {"negative capacity", 3, -5, false, 0},
        {"count beyond the bytes left", 100000000, 100000000, false, 0},
        {"largest count", INT_MAX, INT_MAX, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ArchiveBytes::Bytes crafted = base;
        // The three points are written whenever the count says 3, so in the negative capacity case
        // the capacity is the one thing wrong. The huge counts are followed by no points, which
        // leaves them far more than the remaining bytes can hold.
        const std::vector<wxPoint> written =
            c.count == 3 ? points : std::vector<wxPoint>();
        ArchiveBytes::Append(crafted, PolygonOwnRecord(polygon, c.count, c.capacity, written));
        CDrawPolygon read;
        EXPECT_EQ(LoadRecord(crafted, read), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(read.PointCount, c.count);
        EXPECT_EQ(read.Points.size(), c.room);
        // The title is the last field of the record, so reading it correctly shows that the loader
        // consumed exactly the points that were written.
        EXPECT_EQ(read.LinkTitle, "Title");
    }

    // The points a polygon may hold, and one more: refused whole.
    for (int count : {CDrawPolygon::MaxPoints, CDrawPolygon::MaxPoints + 1})
    {
        SCOPED_TRACE(count);
        std::vector<wxPoint> many;
        // Lays the points out in rows of 300 so that no two coincide: index 301 becomes (1, 1).
        for (int i = 0; i < count; ++i)
            many.emplace_back(i % 300, i / 300);
        ArchiveBytes::Bytes crafted = base;
        // Here the points really are in the record, so the refusal of the larger count comes from
        // the limit and not from missing bytes.
        ArchiveBytes::Append(crafted, PolygonOwnRecord(polygon, count, count, many));
        CDrawPolygon read;
        const bool within = count <= CDrawPolygon::MaxPoints;
        EXPECT_EQ(LoadRecord(crafted, read), within);
        if (within)
        {
            EXPECT_EQ(read.PointCount, count);
        }
    }

    // Cut short: false.
    for (size_t cut : {size_t(1), own.size() / 2, own.size() - 1})
    {
        ArchiveBytes::Bytes shortRecord(stored.begin(), stored.end() - cut);
        CDrawPolygon partial;
        EXPECT_FALSE(LoadRecord(shortRecord, partial)) << cut;
        // Even after a failed load the count must not exceed the array, since code that walks
        // Points up to PointCount would otherwise run past its end.
        EXPECT_LE(partial.PointCount, static_cast<int>(partial.Points.size()));
    }
}

TEST(DrawPolygonKind, CloneAndAssets)
{
    REQUIRE_DISPLAY();
    PolygonKindSite site;
    CDrawPolygon& source = *site.polygon;
    // The site's polygon already has the triangle's three points, so the source now holds six.
    PolygonFillEveryField(source);
    CEventEx click;
    click.Event = "onclick";
    source.Events.Add(click);
    // Cloned without a document or page, the copy keeps its name and object ID, but its picture
    // name is emptied so that it does not share the source's file.
    std::unique_ptr<CZelvanObject> copied(source.Clone(nullptr, nullptr));
    auto* copy = wxDynamicCast(copied.get(), CDrawPolygon);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name, "Polygon1");
    EXPECT_EQ(copy->ObjectID, source.ObjectID);
    EXPECT_TRUE(copy->ImageName.empty());
    // The picture name is part of the record, so it is put back before the two records are
    // compared; it is the one difference the clone should have.
    copy->ImageName = source.ImageName;
    EXPECT_EQ(StoreRecord(*copy), StoreRecord(source));

    // Placed on the page, the copy takes a new picture name when published.
    CZelvanObject* placed = source.Clone(&site.doc, site.page);
    EXPECT_EQ(static_cast<CDrawPolygon*>(placed)->ImageName, "img0002.gif");
    // So does a copy read from the clipboard's record and placed.
    auto* pasted = new CDrawPolygon;
    // Loading alone keeps the picture name found in the record. The name is exchanged when the
    // document takes the object in, which the checks before and after Add show.
    ASSERT_TRUE(LoadRecord(StoreRecord(source), *pasted));
    EXPECT_EQ(pasted->ImageName, "img0007.gif");
    site.doc.Add(site.page, pasted);
    EXPECT_EQ(pasted->ImageName, "img0003.gif");

    // Assets: the fill image, then the file of a file link.
    CDrawPolygon polygon;
    EXPECT_EQ(polygon.GetAssetCount(), 0);
    // With no fill image set, the linked file is asset 0; once there is one, the link moves up to
    // index 1. Callers must therefore not hold on to an asset index across such a change.
    polygon.Link = "file:///docs/a.pdf";
    EXPECT_EQ(polygon.GetAssetCount(), 1);
    EXPECT_EQ(polygon.GetAssetFileName(0), "/docs/a.pdf");
    polygon.FillImageFile = "/pictures/tile.png";
    EXPECT_EQ(polygon.GetAssetCount(), 2);
    EXPECT_EQ(polygon.GetAssetFileName(0), "/pictures/tile.png");
    EXPECT_EQ(polygon.GetAssetFileName(1), "/docs/a.pdf");
    wxString moved = "/moved/b.pdf";
    // Cleared first, so that finding it set afterwards can be put down to SetAssetFileName.
    polygon.AssetsModified = false;
    polygon.SetAssetFileName(1, moved);
    EXPECT_EQ(polygon.Link, "file:///moved/b.pdf");
    EXPECT_TRUE(polygon.AssetsModified);
    polygon.Link = "javascript:popupwnd('a.html','no','no','no','no','no','no','','',100,100)";
    EXPECT_TRUE(polygon.IncludePopupScript());
}

TEST(DrawPolygonKind, FragmentAsExactText)
{
    REQUIRE_DISPLAY();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    PolygonKindSite site;
    CDrawPolygon& polygon = *site.polygon;
    // The width and height in the expected fragments come from this rectangle, so going on with a
    // different one would make no sense.
    ASSERT_EQ(polygon.Rect, wxRect(10, 20, 100, 60));
    // With neither a link nor an alternate text, the picture still carries empty alt and title
    // attributes and has no anchor around it.
    const wxString img = "<img src=\"images/img0001.png\" id=\"Polygon1\" alt=\"\" title=\"\" "
                         "style=\"border-width:0;width:100px;height:60px;\">";
    EXPECT_FRAGMENT(polygon.GetHTMLCode(false), img);
    EXPECT_EQ(polygon.ImageName, "img0001.png");

    polygon.Link = "http://example.com/?a=1&b=2";
    polygon.LinkTarget = "_blank";
    polygon.LinkTitle = "Go \"there\"";
    polygon.AlternateText = "A & B";
    polygon.AnchorHtml = "rel=\"nofollow\"";
    // These four go into the fragment as raw HTML, unlike the link, its title and the alternate
    // text, whose ampersands and quotes are escaped.
    polygon.BeforeTagHTML = "<!--b-->";
    polygon.InsideTagHTML = "data-x=\"1\"";
    polygon.AfterTagHTML = "<!--a-->";
    polygon.CustomStyleHTML = "opacity:0.5;";
    EXPECT_FRAGMENT(polygon.GetHTMLCode(false),
                    "<!--b--><a href=\"http://example.com/?a=1&amp;b=2\" target=\"_blank\" "
                    "title=\"Go &quot;there&quot;\" rel=\"nofollow\"><img src=\"images/img0001.png\" id=\"Polygon1\" "
                    "alt=\"A &amp; B\" style=\"border-width:0;width:100px;height:60px;opacity:0.5;\" "
                    "data-x=\"1\"></a><!--a-->");
    // With true, the user's own HTML is left out: the tags before, inside and after, the custom
    // style and the anchor's extra text. The link, its target and its title stay.
    EXPECT_FRAGMENT(polygon.GetHTMLCode(true),
                    "<a href=\"http://example.com/?a=1&amp;b=2\" target=\"_blank\" title=\"Go &quot;there&quot;\">"
                    "<img src=\"images/img0001.png\" id=\"Polygon1\" alt=\"A &amp; B\" "
                    "style=\"border-width:0;width:100px;height:60px;\"></a>");

    // Events only: an anchor to "#" carries them; a link title alone makes
    // no title anywhere.
    polygon.Link.clear();
    polygon.LinkTarget.clear();
    polygon.BeforeTagHTML.clear();
    polygon.InsideTagHTML.clear();
    polygon.AfterTagHTML.clear();
    polygon.CustomStyleHTML.clear();
    CEventEx click;
    click.Event = "onclick";
    click.Action = CEventEx::ActionJavascript;
    click.Script = "go()";
    polygon.Events.Add(click);
    // The events text is taken from the polygon itself, so this checks where it is placed and not
    // how it is spelled. The check below makes sure there is something to place.
    const wxString events = polygon.GetEventsHTML();
    ASSERT_FALSE(events.empty());
    EXPECT_FRAGMENT(polygon.GetHTMLCode(false), "<a href=\"#\" " + events +
                                                    "><img src=\"images/img0001.png\" id=\"Polygon1\" alt=\"A &amp; "
                                                    "B\" style=\"border-width:0;width:100px;height:60px;\"></a>");
    polygon.Events.Clear();

    // Hostile link text stays inside its attributes.
    polygon.Link = "http://x/\"onmouseover=\"alert(1)";
    polygon.LinkTarget = "t\"><script>";
    const wxString html = polygon.GetHTMLCode(false);
    EXPECT_EQ(html.Find("<script>"), wxNOT_FOUND);
    EXPECT_EQ(html.Find("\"onmouseover"), wxNOT_FOUND);
    // Shows that the target was escaped and kept; the two searches above would also pass if it had
    // simply been dropped.
    EXPECT_NE(html.Find("target=\"t&quot;&gt;&lt;script&gt;\""), wxNOT_FOUND);

    // GIF output: the fragment names the picture publishing writes.
    polygon.Link.clear();
    polygon.LinkTarget.clear();
    // The picture name follows the format: img0001.png no longer fits GIF output, so a new name
    // with the next number replaces it.
    polygon.PublishAsPng = false;
    const wxString gif = polygon.GetHTMLCode(true);
    EXPECT_EQ(polygon.ImageName, "img0002.gif");
    EXPECT_NE(gif.Find("src=\"images/img0002.gif\""), wxNOT_FOUND);
    // A name with a blank is percent-encoded in the src.
    polygon.ImageName = "my pic.gif";
    EXPECT_NE(polygon.GetHTMLCode(true).Find("src=\"images/my%20pic.gif\""), wxNOT_FOUND);
}

TEST(DrawPolygonKind, PublishedPicturesDecoded)
{
    REQUIRE_DISPLAY();
    // wxImage can load a PNG or GIF only after the handler for that format has been registered.
    PictureBytes::EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-polygon-site"};
    wxString folder = out.W();

    // The triangle: the object's size, transparent outside the shape.
    PolygonKindSite site;
    CDrawPolygon& polygon = *site.polygon;
    ASSERT_TRUE(polygon.CopyObjectSpecificFiles(folder, false));
    wxImage image;
    ASSERT_TRUE(image.LoadFile(out.W("images/img0001.png"), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(image.GetSize(), wxSize(100, 60));
    ASSERT_TRUE(image.HasAlpha());
    // In picture coordinates the corners are (0, 0), (99, 0) and (0, 59). A point is inside while
    // x/99 + y/59 stays below 1: (10, 10) gives about 0.27, (95, 55) about 1.89.
    EXPECT_EQ(image.GetAlpha(95, 55), 0);
    EXPECT_EQ(image.GetAlpha(99, 59), 0);
    EXPECT_EQ(image.GetAlpha(10, 10), 255);
    EXPECT_EQ(PixelAt(image, 10, 10), wxColour(255, 0, 0));

    // As GIF: a GIF name, transparent outside.
    polygon.PublishAsPng = false;
    ASSERT_TRUE(polygon.CopyObjectSpecificFiles(folder, false));
    EXPECT_EQ(polygon.ImageName, "img0002.gif");
    ASSERT_TRUE(image.LoadFile(out.W("images/img0002.gif"), wxBITMAP_TYPE_GIF));
    EXPECT_EQ(image.GetSize(), wxSize(100, 60));
    EXPECT_TRUE(image.IsTransparent(95, 55));
    EXPECT_FALSE(image.IsTransparent(10, 10));
    // GIF stores palette colours, so the red may come back slightly off and is compared with a
    // tolerance of 4.
    EXPECT_TRUE(ColourNear(PixelAt(image, 10, 10), wxColour(255, 0, 0), 4));

    // After ResetUniqueName the next publish writes under a new name.
    polygon.ResetUniqueName();
    ASSERT_TRUE(polygon.CopyObjectSpecificFiles(folder, false));
    EXPECT_EQ(polygon.ImageName, "img0003.gif");

    // Sizes that make no picture: false, and nothing written.
    for (const wxRect& rect : {wxRect(0, 0, 0, 40), wxRect(0, 0, 40, -5), wxRect(0, 0, INT_MAX, INT_MAX)})
    {
        ScratchFolder empty{"orvelle-polygon-empty"};
        wxString emptyFolder = empty.W();
        PolygonKindSite one;
        // Set after the points were added, which overrides the bounds computed from them.
        one.polygon->Rect = rect;
        EXPECT_FALSE(one.polygon->CopyObjectSpecificFiles(emptyFolder, false));
        EXPECT_FALSE(wxFileExists(empty.W("images/" + one.polygon->ImageName.ToStdString())));
    }
    // A folder that cannot be made fails the publish.
    {
        // Puts an ordinary file where a folder would be needed. The block closes it before the
        // publish, which then cannot create a folder beneath it.
        wxFile blocker(out.W("blocker"), wxFile::write);
        ASSERT_TRUE(blocker.IsOpened());
    }
    PolygonKindSite blocked;
    wxString missing = out.W("blocker/site");
    EXPECT_FALSE(blocked.polygon->CopyObjectSpecificFiles(missing, false));
}

TEST(DrawPolygonKind, ModifiedFilesOnly)
{
    REQUIRE_DISPLAY();
    PictureBytes::EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-polygon-modified"};
    wxString folder = out.W();
    PolygonKindSite site;
    // In the modified-only mode an unchanged polygon is skipped, and that counts as success: true
    // is returned though nothing was written.
    site.polygon->AssetsModified = false;
    EXPECT_TRUE(site.polygon->CopyObjectSpecificFiles(folder, true));
    EXPECT_EQ(out.Count(), 0u);
    // Turning the polygon changes its picture, so the same call now has to write the file.
    site.polygon->SetAngle(45);
    EXPECT_TRUE(site.polygon->CopyObjectSpecificFiles(folder, true));
    EXPECT_TRUE(wxFileExists(out.W("images/img0001.png")));
}

namespace
{
struct PolygonInspector
{
    // The frame is declared before the manager and so initialised first, as it must be to serve as
    // the manager's parent.
    PolygonInspector()
        : frame(new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 900)))
        , manager(new wxPropertyGridManager(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 900)))
    {
        manager->AddPage("Properties");
        frame->Show();
    }
    // Destroying the frame also destroys the manager, its child window, so the manager must not be
    // deleted separately.
    ~PolygonInspector() { frame->Destroy(); }

    wxPGProperty* Row(const char* name) { return manager->GetGrid()->GetPropertyByName(name); }
    // Setting a row's value from code does not notify the polygon, so ApplyValue is called
    // directly. A missing row ends just this helper, and the calling test goes on.
    void Change(CDrawPolygon& polygon, const char* name, const wxVariant& value)
    {
        wxPGProperty* row = Row(name);
        ASSERT_NE(row, nullptr) << name;
        row->SetValue(value);
        EXPECT_TRUE(polygon.ApplyValue(row));
    }
    // Collects the visible rows among a fixed list of names; a row whose name is not listed goes
    // unnoticed. Size is listed although no case expects it, so that it is caught if it appears.
    // Rows that exist but are hidden count as not shown.
    std::set<std::string> Shown()
    {
        std::set<std::string> shown;
        for (const char* name : {"BackgroundColor", "BackgroundFill", "BackgroundImage", "GradientColor",
                                 "GradientName", "GradientStyle", "PatternColor", "PatternStyle", "BorderColor",
                                 "BorderStyle", "BorderWidth", "AlternateText", "Angle", "Events", "Size",
                                 "Opacity"})
            if (wxPGProperty* row = Row(name); row && row->IsVisible())
                shown.insert(name);
        return shown;
    }

    wxFrame* frame;
    wxPropertyGridManager* manager;
};

// wxColour is put into a wxVariant through the stream operator, which needs a named variant to
// write to.
wxVariant PolygonColourValue(const wxColour& colour)
{
    wxVariant value;
    value << colour;
    return value;
}
} // namespace

TEST(DrawPolygonKind, InspectorRowsByKindAndFill)
{
    REQUIRE_DISPLAY();
    using Shown = std::set<std::string>;
    const Shown always = {"BorderColor", "BorderStyle", "BorderWidth", "AlternateText", "Angle", "Events", "Opacity"};
    // Takes its set by value, so the caller's extra rows are merged into a copy and the common set
    // stays unchanged.
    auto with = [&always](Shown more) {
        more.insert(always.begin(), always.end());
        return more;
    };
    struct Case
    {
        int kind;
        int fill;
        Shown shown;
    };
    // The two open kinds show no background rows, whatever their fill says. For closed shapes the
    // fill picks the rows: the multi-colour gradient drops BackgroundColor, while the transparent
    // fill keeps it.
    const Case cases[] = {
        {CDrawPolygon::KindScribble, CDrawPolygon::FillSolid, always},
        {CDrawPolygon::KindCurve, CDrawPolygon::FillPattern, always},
        {CDrawPolygon::KindPolygon, CDrawPolygon::FillSolid, with({"BackgroundColor", "BackgroundFill"})},
        {CDrawPolygon::KindPolygon, CDrawPolygon::FillGradient,
         with({"BackgroundColor", "BackgroundFill", "GradientColor", "GradientStyle"})},
        {CDrawPolygon::KindClosedCurve, CDrawPolygon::FillImage,
         with({"BackgroundColor", "BackgroundFill", "BackgroundImage"})},
        {CDrawPolygon::KindPolygon, CDrawPolygon::FillPattern,
         with({"BackgroundColor", "BackgroundFill", "PatternColor", "PatternStyle"})},
        {CDrawPolygon::KindClosedCurve, CDrawPolygon::FillMultiColorGradient,
         with({"BackgroundFill", "GradientName", "GradientStyle"})},
        {CDrawPolygon::KindPolygon, CDrawPolygon::FillTransparent, with({"BackgroundColor", "BackgroundFill"})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " fill " << c.fill);
        PolygonInspector inspector;
        PolygonKindSite site;
        // Kind and fill are set before the grid is populated, so this covers the rows as first
        // built; the switch further down covers an existing grid.
        site.polygon->Kind = c.kind;
        site.polygon->BackgroundFill = c.fill;
        site.polygon->PopulatePropertyGrid(inspector.manager->GetPage(0));
        EXPECT_EQ(inspector.Shown(), c.shown);
    }

    // Switching the fill reshapes the rows in place.
    PolygonInspector inspector;
    PolygonKindSite site;
    CDrawPolygon& polygon = *site.polygon;
    polygon.PopulatePropertyGrid(inspector.manager->GetPage(0));
    inspector.Change(polygon, "BackgroundFill", wxVariant(long(CDrawPolygon::FillPattern)));
    EXPECT_EQ(inspector.Shown(), with({"BackgroundColor", "BackgroundFill", "PatternColor", "PatternStyle"}));
    EXPECT_EQ(polygon.BackgroundFill, CDrawPolygon::FillPattern);
    ASSERT_NE(inspector.Row("PatternStyle"), nullptr);
    EXPECT_EQ(inspector.Row("PatternStyle")->GetChoices().GetCount(), 48u);
    // The GradientStyle row is hidden under a pattern fill but still exists with its 14 choices,
    // so changing the fill shows and hides rows without rebuilding them.
    EXPECT_EQ(inspector.Row("GradientStyle")->GetChoices().GetCount(), 14u);
}

TEST(DrawPolygonKind, InspectorApplyValue)
{
    REQUIRE_DISPLAY();
    PolygonInspector inspector;
    PolygonKindSite site({{100, 100}, {200, 100}, {200, 120}});
    CDrawPolygon& polygon = *site.polygon;
    polygon.PopulatePropertyGrid(inspector.manager->GetPage(0));
    polygon.AssetsModified = false;

    // The PatternColor and GradientColor rows edit the same field, so the later of the two changes
    // wins.
    inspector.Change(polygon, "PatternColor", PolygonColourValue(wxColour(1, 2, 3)));
    EXPECT_EQ(polygon.GradientColor, wxColour(1, 2, 3));
    inspector.Change(polygon, "GradientColor", PolygonColourValue(wxColour(4, 5, 6)));
    EXPECT_EQ(polygon.GradientColor, wxColour(4, 5, 6));
    inspector.Change(polygon, "BackgroundColor", PolygonColourValue(wxColour(7, 8, 9)));
    EXPECT_EQ(polygon.BackgroundColor, wxColour(7, 8, 9));
    inspector.Change(polygon, "BorderColor", PolygonColourValue(wxColour(10, 11, 12)));
    EXPECT_EQ(polygon.BorderColor, wxColour(10, 11, 12));
    inspector.Change(polygon, "BorderStyle", wxVariant(long(3)));
    EXPECT_EQ(polygon.BorderStyle, 3);
    // 13 is the last of the 14 gradient styles, and 47 below is the last of the 48 patterns.
    inspector.Change(polygon, "GradientStyle", wxVariant(long(13)));
    EXPECT_EQ(polygon.GradientStyle, 13);
    inspector.Change(polygon, "PatternStyle", wxVariant(long(47)));
    EXPECT_EQ(polygon.PatternStyle, 47);
    inspector.Change(polygon, "BorderWidth", wxVariant(long(5)));
    EXPECT_EQ(polygon.BorderWidth, 5);
    // The points span 101 by 21 pixels from (100, 100). A border of 5 on each side moves the
    // corner to (95, 95) and makes the size 111 by 31.
    EXPECT_EQ(polygon.Rect, wxRect(95, 95, 111, 31));
    EXPECT_TRUE(polygon.AssetsModified);
    inspector.Change(polygon, "AlternateText", wxVariant(wxString("Alt")));
    EXPECT_EQ(polygon.AlternateText, "Alt");
    inspector.Change(polygon, "BackgroundImage", wxVariant(wxString("/pictures/tile.png")));
    EXPECT_EQ(polygon.FillImageFile, "/pictures/tile.png");

    // The row sets the angle the points stand at: 90, then 180, turns them
    // by 180 degrees in all, and 180 again turns nothing.
    polygon.BorderWidth = 0;
    polygon.RecalcBounds(nullptr);
    inspector.Change(polygon, "Angle", wxVariant(long(90)));
    // Turns by the difference, 180 - 90 = 90, and not by another 180. Half a turn about (150, 110)
    // takes the first point from (100, 100) to (200, 120).
    inspector.Change(polygon, "Angle", wxVariant(long(180)));
    EXPECT_EQ(polygon.Points[0], wxPoint(200, 120));
    inspector.Change(polygon, "Angle", wxVariant(long(180)));
    EXPECT_EQ(polygon.Points[0], wxPoint(200, 120));
    // The turn is worked into the points themselves: TurnedAngle remembers where they stand, and
    // Angle stays 0 so that the turn is not applied twice.
    EXPECT_EQ(polygon.TurnedAngle, 180);
    EXPECT_EQ(polygon.Angle, 0);
    EXPECT_EQ(inspector.Row("BorderWidth")->GetAttribute("Max").GetLong(), 99);
    EXPECT_EQ(inspector.Row("BorderWidth")->GetAttribute("Min").GetLong(), 0);
}

TEST(DrawPolygonKind, SavedPageWithPolygonsReopens)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder{"orvelle-polygon-project"};
    const wxString path = folder.W("site.zlv");
    const wxString tile = folder.W("tile.png");
    ASSERT_TRUE(WriteTestPicture(tile, 4, 4, wxColour(0, 0, 255)));
    {
        PolygonKindSite site;
        site.polygon->FillImageFile = tile;
        site.polygon->BackgroundFill = CDrawPolygon::FillImage;
        // Unlike the site's polygon, the curve keeps the default border width of 1.
        auto* curve = new CDrawPolygon(wxRect(0, 0, 0, 0));
        curve->Kind = CDrawPolygon::KindCurve;
        site.doc.Add(site.page, curve);
        wxMouseEvent event(wxEVT_MOTION);
        for (const wxPoint& point : {wxPoint(300, 300), wxPoint(350, 320), wxPoint(330, 390), wxPoint(310, 350)})
            curve->AddPoint(point, nullptr, event);
        ASSERT_TRUE(site.doc.DoSaveDocument(path));
    }
    CZelvanDoc reopened;
    ASSERT_TRUE(reopened.DoOpenDocument(path));
    CZelvanPageItem* page = reopened.PageItems.empty() ? nullptr : reopened.PageItems[0];
    ASSERT_NE(page, nullptr);
    std::vector<CDrawPolygon*> polygons;
    for (CZelvanObject* object : page->Page.Objects)
        if (auto* polygon = wxDynamicCast(object, CDrawPolygon))
            polygons.push_back(polygon);
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0]->PointCount, 3);
    EXPECT_EQ(polygons[0]->Points[1], wxPoint(109, 20));
    EXPECT_EQ(polygons[0]->FillImageFile, tile);
    EXPECT_EQ(polygons[1]->Kind, CDrawPolygon::KindCurve);
    EXPECT_EQ(polygons[1]->PointCount, 4);
    // The points span 51 by 91 pixels from (300, 300); the border of 1 on each side gives 53 by 93
    // from (299, 299).
    EXPECT_EQ(polygons[1]->Rect, wxRect(299, 299, 53, 93));
}

TEST(DrawPolygonKind, GradientNameRowFallsBackToTheFirstPreset)
{
    REQUIRE_DISPLAY();
    CZelvanApp* app = GetZelvanApp();
    ASSERT_NE(app, nullptr);
    // The presets belong to the application object and not to this test, so a copy is kept here
    // and put back at the end.
    const CArrayGradientColor saved = app->m_arrGradients;
    app->m_arrGradients.Empty();
    for (const char* name : {"Aqua", "Sunset"})
    {
        CGradientColor preset;
        preset.m_name = name;
        preset.AddColor(wxColour(0, 0, 0), 0.0);
        preset.AddColor(wxColour(255, 255, 255), 1.0);
        app->m_arrGradients.Add(preset);
    }
    {
        PolygonInspector inspector;
        PolygonKindSite site;
        site.polygon->BackgroundFill = CDrawPolygon::FillMultiColorGradient;
        // Written in lower case on purpose: the lookup ignores case and finds "Sunset" at index 1.
        site.polygon->GradientName = "sunset";
        site.polygon->PopulatePropertyGrid(inspector.manager->GetPage(0));
        EXPECT_EQ(inspector.Row("GradientName")->GetChoiceSelection(), 1);
    }
    PolygonInspector inspector;
    PolygonKindSite site;
    site.polygon->GradientName = "No such preset";
    site.polygon->PopulatePropertyGrid(inspector.manager->GetPage(0));
    wxPGProperty* row = inspector.Row("GradientName");
    ASSERT_NE(row, nullptr);
    // For an unknown name the row selects the first preset, and applying the row then writes that
    // preset's name, "Aqua", into the polygon.
    EXPECT_EQ(row->GetChoiceSelection(), 0);
    EXPECT_TRUE(site.polygon->ApplyValue(row));
    EXPECT_EQ(site.polygon->GradientName, "Aqua");
    app->m_arrGradients = saved;
}
