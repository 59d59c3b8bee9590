// The shape as a page object: its record byte by byte, copies, the small
// operations, its fragment as exact text and its published pictures,
// decoded.

#include "objects/images/ImageTestSupport.h"
#include "support/ArchiveBytes.h"
#include "support/PixelProbe.h"
#include "support/RecordArchive.h"

#include "document/ObjectKindRegistry.h"
#include "objects/graphics/WebShape.h"

#include <wx/dcmemory.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/graphics.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
// A shape on the page "index" of a document of its own.
struct ShapeKindSite
{
    // The page is made first and the shape added to it, which ties the shape to a document. A
    // solid red fill without a border gives the pixel checks one known colour up to the outline's
    // edge, and the name is the id the fragments expect.
    explicit ShapeKindSite(const wxRect& rect = wxRect(10, 20, 100, 60))
    {
        wxString name = "index";
        // AddPage gives an id, and the page pointer is then looked up by it.
        page = doc.FindPageID(doc.AddPage(name, -1));
        shape = new CWebShape(rect);
        doc.Add(page, shape);
        shape->Name = "Shape1";
        shape->FillKind = CWebShape::FillSolid;
        shape->BackgroundColor = wxColour(255, 0, 0);
        shape->ShapeBorderWidth = 0;
    }
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    CWebShape* shape = nullptr; // owned by the page
};

// The shape's own part of the record, after the base record.
ArchiveBytes::Bytes ShapeOwnRecord(const CWebShape& s, bool pngOutput, int pngMarker, int dropped = 0)
{
    using namespace ArchiveBytes;
    // The order of these calls is the stored format, so a field moved or added here must match the
    // shape's own writing. The PNG flag and marker are arguments, not read from the shape, so a
    // test can build a record in which the two disagree.
    Bytes b;
    PutString(b, s.ImageName);
    PutInt(b, s.ShapeType);
    PutColour(b, s.ShapeBorderColor);
    PutColour(b, s.GradientColor);
    PutInt(b, s.GradientStyle);
    PutInt(b, s.ShapeBorderWidth);
    PutInt(b, s.FillKind);
    PutInt(b, s.ReservedInteger);
    PutInt(b, s.CornerRadius);
    PutString(b, s.ShapeBackgroundImage);
    PutString(b, s.Link);
    PutString(b, s.LinkTarget);
    PutString(b, s.AlternateText);
    // Four integers that no field of the shape holds. The default of 0 is what the shape writes,
    // and another value makes a record to test reading with.
    for (int i = 0; i < 4; ++i)
        PutInt(b, dropped);
    PutString(b, s.InsideAnchorHTML);
    PutInt(b, s.ShadowOffsetX);
    PutInt(b, s.ShadowOffsetY);
    PutInt(b, s.ShadowOpacity);
    PutColour(b, s.ShadowColor);
    PutBool(b, pngOutput);
    PutBool(b, s.ShadowEnabled);
    PutInt(b, s.ShadowBlur);
    PutInt(b, s.StarRadius);
    PutInt(b, s.StarPoints);
    PutInt(b, s.ShapeBorderStyle);
    PutInt(b, s.ShapePatternStyle);
    PutString(b, s.ReservedString);
    PutInt(b, s.ShapeOpacity);
    PutInt(b, s.RoundedCorners);
    PutInt(b, pngMarker);
    PutString(b, s.GradientName);
    for (const wxColour& colour : s.ReservedColors)
        PutColour(b, colour);
    PutBool(b, s.ReservedFlag);
    return b;
}

// Writes the fields directly and not through SetType, so it does not rebuild the outline for type
// 57. A test that needs the outline calls SetType afterwards, as the clone test does.
void ShapeFillEveryField(CWebShape& s)
{
    s.ImageName = "img0007.png";
    s.ShapeType = 57;
    s.ShapeBorderColor = wxColour(1, 2, 3);
    s.GradientColor = wxColour(4, 5, 6);
    s.GradientStyle = 12;
    s.ShapeBorderWidth = 3;
    s.FillKind = CWebShape::FillPattern;
    s.ReservedInteger = 77;
    s.CornerRadius = 9;
    s.Link = "http://example.com/";
    s.LinkTarget = "_blank";
    // The three bytes are the euro sign in UTF-8, so the text stored is not plain ASCII.
    s.AlternateText = wxString::FromUTF8("Alt \xE2\x82\xAC");
    s.InsideAnchorHTML = "rel=\"x\"";
    s.ShadowOffsetX = -3;
    s.ShadowOffsetY = 4;
    s.ShadowOpacity = 66;
    s.ShadowColor = wxColour(7, 8, 9);
    s.PngOutput = false;
    s.ShadowEnabled = true;
    s.ShadowBlur = 5;
    s.StarRadius = 30;
    s.StarPoints = 7;
    s.ShapeBorderStyle = CWebShape::BorderDashDot;
    s.ShapePatternStyle = 40;
    s.ReservedString = "kept";
    s.ShapeOpacity = 70;
    s.RoundedCorners = 9;
    s.PngMarker = 0;
    s.GradientName = "Sunset";
    // Every slot gets another colour, slot 5 being (5, 10, 15), so a colour read into the wrong
    // slot is noticed.
    for (int i = 0; i < 16; ++i)
        s.ReservedColors[i] = wxColour(i, 2 * i, 3 * i);
    s.ReservedFlag = false;
}

// The fragment as an exact text, shown whole when it differs.
#define EXPECT_FRAGMENT(actual, expected) EXPECT_EQ(std::string((actual).utf8_str()), std::string(wxString(expected).utf8_str()))
} // namespace

TEST(WebShapeKind, RegisteredAsShape)
{
    // The kind is found by class name first, then by tool id, and both ways must lead to the same
    // object, not to two equal ones.
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByClassName("CWebShape");
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ToolID, 16036);
    EXPECT_EQ(kind->TypeName, "Shape");
    EXPECT_EQ(kind->ImageIndex, 4);
    EXPECT_EQ(CObjectKindRegistry::Get().FindByToolID(16036), kind);
}

TEST(WebShapeKind, RecordByteByByteAndBack)
{
    REQUIRE_DISPLAY();
    CWebShape shape(wxRect(5, 6, 70, 80));
    ShapeFillEveryField(shape);
    const ArchiveBytes::Bytes stored = StoreRecord(shape);
    // The expected bytes are built with PNG output false and marker 0, the values
    // ShapeFillEveryField has just set.
    const ArchiveBytes::Bytes own = ShapeOwnRecord(shape, false, 0);
    // Without this check a record that is too short would put the start of the comparison before
    // the buffer.
    ASSERT_GE(stored.size(), own.size());
    // The base record comes first and its length is not known here, so the shape's part is
    // compared from the end of the stored bytes.
    EXPECT_TRUE(std::equal(own.begin(), own.end(), stored.end() - own.size()));

    CWebShape back;
    // Read into a default shape, so the values below can come only from the record or from the
    // defaults, not from the shape written.
    ASSERT_TRUE(LoadRecord(stored, back));
    EXPECT_EQ(back.Rect, wxRect(5, 6, 70, 80));
    EXPECT_EQ(back.ImageName, "img0007.png");
    EXPECT_EQ(back.ShapeType, 57);
    EXPECT_EQ(back.ShapeBorderColor, wxColour(1, 2, 3));
    EXPECT_EQ(back.GradientColor, wxColour(4, 5, 6));
    EXPECT_EQ(back.GradientStyle, 12);
    EXPECT_EQ(back.ShapeBorderWidth, 3);
    EXPECT_EQ(back.FillKind, CWebShape::FillPattern);
    EXPECT_EQ(back.ReservedInteger, 77);
    EXPECT_EQ(back.CornerRadius, 9);
    EXPECT_EQ(back.Link, "http://example.com/");
    EXPECT_EQ(back.LinkTarget, "_blank");
    EXPECT_EQ(back.AlternateText, shape.AlternateText);
    EXPECT_EQ(back.InsideAnchorHTML, "rel=\"x\"");
    EXPECT_EQ(back.ShadowOffsetX, -3);
    EXPECT_EQ(back.ShadowOffsetY, 4);
    EXPECT_EQ(back.ShadowOpacity, 66);
    EXPECT_EQ(back.ShadowColor, wxColour(7, 8, 9));
    EXPECT_FALSE(back.PngOutput);
    EXPECT_TRUE(back.ShadowEnabled);
    EXPECT_EQ(back.ShadowBlur, 5);
    EXPECT_EQ(back.StarRadius, 30);
    EXPECT_EQ(back.StarPoints, 7);
    EXPECT_EQ(back.ShapeBorderStyle, CWebShape::BorderDashDot);
    EXPECT_EQ(back.ShapePatternStyle, 40);
    EXPECT_EQ(back.ReservedString, "kept");
    EXPECT_EQ(back.ShapeOpacity, 70);
    EXPECT_EQ(back.RoundedCorners, 9);
    EXPECT_EQ(back.PngMarker, 0);
    EXPECT_EQ(back.GradientName, "Sunset");
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(back.ReservedColors[i], wxColour(i, 2 * i, 3 * i));
    EXPECT_FALSE(back.ReservedFlag);
    EXPECT_TRUE(back.OutlinePath); // rebuilt for the type read

    // The dropped integers are read and forgotten; a PNG marker sets PNG
    // output; the shape's second colour and preset win over the base's.
    const ArchiveBytes::Bytes base(stored.begin(), stored.end() - own.size());
    // The base bytes still come from the first shape, with colour (4, 5, 6) and preset "Sunset".
    // This one differs in both, which shows which of the two parts decides.
    CWebShape own2(wxRect(5, 6, 70, 80));
    ShapeFillEveryField(own2);
    own2.GradientColor = wxColour(200, 201, 202);
    own2.GradientName = "Own";
    ArchiveBytes::Bytes crafted = base;
    // The flag says no PNG output while the marker is 3, so the true expected below can come only
    // from the marker. The four dropped integers are 12345.
    ArchiveBytes::Append(crafted, ShapeOwnRecord(own2, false, 3, 12345));
    CWebShape read;
    ASSERT_TRUE(LoadRecord(crafted, read));
    EXPECT_TRUE(read.PngOutput);
    EXPECT_EQ(read.PngMarker, 3);
    EXPECT_EQ(read.GradientColor, wxColour(200, 201, 202));
    EXPECT_EQ(read.GradientName, "Own");
    // Written again, the dropped integers are 0.
    const ArchiveBytes::Bytes again = StoreRecord(read);
    // Built from the shape as read, with the flag now true and the marker kept at 3.
    const ArchiveBytes::Bytes expected = ShapeOwnRecord(read, true, 3, 0);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), again.end() - expected.size()));

    // Cut short: false, and the shape still has an outline.
    for (size_t cut : {size_t(1), own.size() / 2, own.size() - 1})
    {
        // The cuts fall inside the shape's own part: one byte short, about half of it gone, and
        // only its first byte left. Reading must fail at each, wherever it stops.
        ArchiveBytes::Bytes shortRecord(stored.begin(), stored.end() - cut);
        CWebShape partial;
        EXPECT_FALSE(LoadRecord(shortRecord, partial)) << cut;
        EXPECT_NE(partial.OutlinePath, nullptr);
    }
}

// Crafted values at the record's structure: types without an outline, star
// counts and sizes far beyond what the inspector offers.
TEST(WebShapeKind, HostileRecordValues)
{
    REQUIRE_DISPLAY();
    CWebShape source(wxRect(0, 0, 40, 40));
    const ArchiveBytes::Bytes stored = StoreRecord(source);
    // Only the length of these bytes is used, to find where the base record ends.
    const ArchiveBytes::Bytes own = ShapeOwnRecord(source, true, 0);
    const ArchiveBytes::Bytes base(stored.begin(), stored.end() - own.size());
    // One crafted record: what is changed in the shape before its bytes are built, and what must
    // hold after reading them.
    struct Case
    {
        const char* what;
        std::function<void(CWebShape&)> change;
        std::function<void(CWebShape&)> check;
    };
    // Unknown types are accepted but get no outline. Star values are brought into range, INT_MAX
    // points becoming 100 and an INT_MIN radius 1. For the blur, the extra space must come out
    // above zero, which a sum wrapped round to a negative number would not.
    const Case cases[] = {
        {"type beyond the table", [](CWebShape& s) { s.ShapeType = INT_MAX; },
         [](CWebShape& s) { EXPECT_FALSE(s.OutlinePath); }},
        {"negative type", [](CWebShape& s) { s.ShapeType = INT_MIN; },
         [](CWebShape& s) { EXPECT_FALSE(s.OutlinePath); }},
        {"star counts", [](CWebShape& s) { s.ShapeType = 56; s.StarPoints = INT_MAX; s.StarRadius = INT_MIN; },
         [](CWebShape& s) { EXPECT_EQ(s.StarPoints, 100); EXPECT_EQ(s.StarRadius, 1); }},
        {"huge blur", [](CWebShape& s) { s.ShadowEnabled = true; s.ShadowBlur = INT_MAX; },
         [](CWebShape& s) { EXPECT_GT(s.GetExtraSpace(), 0); }},
        {"huge corner radius", [](CWebShape& s) { s.ShapeType = 1; s.CornerRadius = INT_MAX; },
         [](CWebShape& s) { EXPECT_TRUE(s.OutlinePath); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CWebShape crafted(wxRect(0, 0, 40, 40));
        c.change(crafted);
        ArchiveBytes::Bytes bytes = base;
        // The fields were set directly and written as they are, so any limit the check finds was
        // applied while reading.
        ArchiveBytes::Append(bytes, ShapeOwnRecord(crafted, true, 0));
        CWebShape read;
        ASSERT_TRUE(LoadRecord(bytes, read));
        c.check(read);
        // Drawing it stays within its rectangle and ends.
        wxImage image(60, 60);
        // Create can give null, and the drawing is then skipped. The image is declared first
        // because the context writes to it until it is deleted.
        if (wxGraphicsContext* context = wxGraphicsContext::Create(image))
        {
            // The 40 by 40 shape leaves a margin of 10 pixels all round in the 60 by 60 image.
            wxRect rect(10, 10, 40, 40);
            read.DrawShape(context, rect);
            delete context;
        }
    }
}

TEST(WebShapeKind, CloneAndSmallOperations)
{
    REQUIRE_DISPLAY();
    ShapeKindSite site;
    CWebShape& shape = *site.shape;
    ShapeFillEveryField(shape);
    // Builds the outline for the type, which the comparison of the two OutlinePath pointers needs.
    shape.SetType(57);
    CEventEx click;
    click.Event = "onclick";
    click.Action = CEventEx::ActionJavascript;
    click.Script = "go()";
    shape.Events.Add(click);
    shape.Angle = 30;

    auto* copy = static_cast<CWebShape*>(shape.Clone(&site.doc, site.page));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ObjectID, shape.ObjectID);
    EXPECT_EQ(copy->Name, shape.Name);
    EXPECT_FALSE(copy->ImageName.empty()); // a picture of its own
    // Both shapes keep the same ObjectID and Name, so the picture name is what keeps their
    // published files apart. With a shared name one would overwrite the other.
    EXPECT_NE(copy->ImageName, shape.ImageName);
    EXPECT_EQ(copy->ShapeType, 57);
    EXPECT_EQ(copy->Angle, 30);
    EXPECT_EQ(copy->GradientName, "Sunset");
    EXPECT_EQ(copy->RoundedCorners, 9);
    EXPECT_EQ(copy->ReservedColors[5], shape.ReservedColors[5]);
    EXPECT_EQ(copy->ReservedString, "kept");
    ASSERT_EQ(copy->Events.GetCount(), 1u);
    EXPECT_EQ(copy->Events[0].Script, "go()");
    ASSERT_TRUE(copy->OutlinePath);
    // The copy holds an outline object of its own, so a change to one shape's outline cannot reach
    // the other.
    EXPECT_NE(copy->OutlinePath.get(), shape.OutlinePath.get());

    // Angle, assets, links.
    CWebShape loose(wxRect(0, 0, 50, 50));
    // Cleared first, so that the flag checked below was set by SetAngle.
    loose.AssetsModified = false;
    loose.SetAngle(-90);
    // The angle is wrapped into the circle: -90 + 360 = 270.
    EXPECT_EQ(loose.Angle, 270);
    EXPECT_TRUE(loose.AssetsModified);
    EXPECT_TRUE(loose.RefreshCache);
    EXPECT_EQ(loose.GetAssetCount(), 0);
    wxString file = "/pictures/fill.png";
    loose.AssetsModified = false;
    // The file is stored under index 3 and read back under 0: the shape has a single asset, and
    // the index given does not choose another.
    loose.SetAssetFileName(3, file);
    EXPECT_EQ(loose.GetAssetCount(), 1);
    EXPECT_EQ(loose.GetAssetFileName(0), file);
    EXPECT_TRUE(loose.AssetsModified);
    // The count is 1 before any URL has been given, unlike the asset count, which was 0 until a
    // file was set.
    EXPECT_EQ(loose.GetURLCount(), 1);
    wxString url = "http://example.com/";
    loose.SetURL(3, url);
    // Written with index 3 and read with index 5, because the one link answers for both.
    EXPECT_EQ(loose.GetURL(5), url);
    EXPECT_FALSE(loose.IncludePopupScript());
    // It is the call in the link that asks for the popup script; the plain URL before it did not.
    loose.Link = "javascript:popupwnd('a.html','x',-1,-1,0,0,0,0,0,0,0)";
    EXPECT_TRUE(loose.IncludePopupScript());
    // Follows PngOutput, which a new shape has switched on.
    EXPECT_TRUE(loose.IncludePngFix());
    loose.PngOutput = false;
    EXPECT_FALSE(loose.IncludePngFix());
    EXPECT_EQ(loose.GetName(), "Shape");
    EXPECT_EQ(loose.GetImageIndex(), 4);

    // Moving without resizing keeps the flags; a new size makes them set.
    loose.RefreshCache = false;
    // SetAngle and SetAssetFileName above have set these flags, so they are cleared to see what
    // MoveTo does.
    loose.AssetsModified = false;
    loose.MoveTo(wxRect(10, 10, 50, 50), nullptr);
    EXPECT_FALSE(loose.RefreshCache);
    EXPECT_FALSE(loose.AssetsModified);
    // Only the width changes here, from 50 to 60, and that is enough to make the picture stale.
    loose.MoveTo(wxRect(10, 10, 60, 50), nullptr);
    EXPECT_TRUE(loose.RefreshCache);
    EXPECT_TRUE(loose.AssetsModified);

    wxArrayString names;
    shape.GetGeneratedImageNames(names);
    ASSERT_EQ(names.GetCount(), 1u);
    EXPECT_EQ(names[0], "img0007.png");
    shape.ResetUniqueName();
    EXPECT_FALSE(shape.ImageName.empty());
    EXPECT_NE(shape.ImageName, "img0007.png");
    // The new name must also miss the copy's, not just the shape's old one.
    EXPECT_NE(shape.ImageName, copy->ImageName);
    // Without a document there is no name to give.
    loose.ResetUniqueName();
    EXPECT_EQ(loose.ImageName, "");
}

// The canvas drawing goes through a graphics context on the DC, with the
// DC's origin, and a stale picture forgets its cached shadow first.
TEST(WebShapeKind, CanvasDrawing)
{
    REQUIRE_DISPLAY();
    // Placed outside the 100 by 100 bitmap in its own coordinates. The device origin of -100, -100
    // brings it to (10, 20), so it covers columns 10 to 39 and rows 20 to 39.
    CWebShape shape(wxRect(110, 120, 30, 20));
    shape.FillKind = CWebShape::FillSolid;
    shape.BackgroundColor = wxColour(255, 0, 0);
    shape.ShapeBorderWidth = 0;
    shape.ShadowEnabled = true;
    shape.ShadowBlur = 4;
    shape.ShadowOffsetX = 3;
    shape.ShadowOffsetY = 3;
    wxBitmap bitmap(100, 100, 24);
    {
        // The DC lives in a block of its own so that it lets go of the bitmap before the bitmap is
        // converted to an image.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetDeviceOrigin(-100, -100);
        shape.Draw(&dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    ExpectPixels(image, {{15, 25, wxColour(255, 0, 0)}, {11, 21, wxColour(255, 0, 0)}, {5, 5, wxColour(255, 255, 255)},
                         {60, 60, wxColour(255, 255, 255)}});
    // The shape ends at column 39. Its shadow is moved 3 to the right and reaches column 42 even
    // before the blur spreads it.
    EXPECT_NE(PixelAt(image, 42, 30), wxColour(255, 255, 255)); // the shadow beside it
    // Drawing uses up the stale mark, so the next Draw may take the cached shadow.
    EXPECT_FALSE(shape.RefreshCache);
    // Kept in the shape's own coordinates, not in those of the bitmap.
    EXPECT_EQ(shape.ShadowCacheRect, wxRect(110, 120, 30, 20));
    // The angle stays 0, but the call marks the picture stale. The false rectangle set next must
    // then be dropped and replaced by Draw.
    shape.SetAngle(0);
    shape.ShadowCacheRect = wxRect(1, 1, 1, 1);
    wxMemoryDC dc(bitmap);
    dc.SetDeviceOrigin(-100, -100);
    shape.Draw(&dc);
    EXPECT_EQ(shape.ShadowCacheRect, wxRect(110, 120, 30, 20)); // rebuilt
    // Out of sight nothing is made.
    shape.ShadowCacheRect = wxRect(1, 1, 1, 1);
    // With the origin back at 0 the shape starts at (110, 120), beyond the bitmap. The false
    // rectangle is still there afterwards, which shows that no shadow was built.
    dc.SetDeviceOrigin(0, 0);
    shape.Draw(&dc);
    EXPECT_EQ(shape.ShadowCacheRect, wxRect(1, 1, 1, 1));
}

TEST(WebShapeKind, FragmentAsExactText)
{
    REQUIRE_DISPLAY();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ShapeKindSite site(wxRect(10, 20, 100, 60));
    CWebShape& shape = *site.shape;
    // The bare tag, reused below wherever nothing is put inside it.
    const wxString img = "<img src=\"images/img0001.png\" id=\"Shape1\" alt=\"\" title=\"\" "
                         "style=\"border-width:0;width:100px;height:60px\">";
    // Placed on a site, the shape has its picture name before any page is
    // generated: generating a preview changes nothing of the site.
    EXPECT_EQ(shape.ImageName, "img0001.png");
    EXPECT_FRAGMENT(shape.GetHTMLCode(false), img);
    EXPECT_EQ(shape.ImageName, "img0001.png");
    // A second call must not take another number.
    EXPECT_FRAGMENT(shape.GetHTMLCode(false), img); // the name is kept

    shape.Link = "http://example.com/?a=1&b=2";
    shape.LinkTarget = "_blank";
    shape.InsideAnchorHTML = "rel=\"nofollow\"";
    shape.BeforeTagHTML = "<!--b-->";
    shape.InsideTagHTML = "data-x=\"1\"";
    shape.AfterTagHTML = "<!--a-->";
    const wxString imgInside = "<img src=\"images/img0001.png\" id=\"Shape1\" alt=\"\" title=\"\" "
                               "style=\"border-width:0;width:100px;height:60px\" data-x=\"1\">";
    // Fixes the order: the text before, the anchor with its own extra text after the target, the
    // image with its extra text last in the tag, then the text after. The "&" in the address
    // becomes "&amp;".
    EXPECT_FRAGMENT(shape.GetHTMLCode(false), "<!--b--><a href=\"http://example.com/?a=1&amp;b=2\" target=\"_blank\" "
                                              "rel=\"nofollow\">" + imgInside + "</a><!--a-->");
    // With true, the user's own pieces of HTML are all left out, while link and target stay.
    EXPECT_FRAGMENT(shape.GetHTMLCode(true),
                    "<a href=\"http://example.com/?a=1&amp;b=2\" target=\"_blank\">" + img + "</a>");

    // A local file link points into the file's publish folder.
    shape.BeforeTagHTML.clear();
    // Emptied one by one, since the exact comparisons below would otherwise still contain them.
    shape.InsideTagHTML.clear();
    shape.AfterTagHTML.clear();
    shape.InsideAnchorHTML.clear();
    shape.LinkTarget.clear();
    // The folder of the file is dropped and its name kept, with the blank written as %20.
    shape.Link = "file:///docs/my report.pdf";
    EXPECT_FRAGMENT(shape.GetHTMLCode(false), "<a href=\"./files/my%20report.pdf\">" + img + "</a>");

    // Events without a link: an anchor to "#" carries them.
    shape.Link.clear();
    CEventEx click;
    click.Event = "onclick";
    click.Action = CEventEx::ActionJavascript;
    click.Script = "go()";
    shape.Events.Add(click);
    const wxString events = shape.GetEventsHTML();
    // Checked first, because with an empty text the next comparison would no longer show that the
    // events are carried.
    ASSERT_FALSE(events.empty());
    EXPECT_FRAGMENT(shape.GetHTMLCode(false), "<a href=\"#\" " + events + ">" + img + "</a>");
    // Removed so that the fragment below depends on the link alone.
    shape.Events.Clear();

    // Hostile text stays inside its attributes.
    shape.Name = "S\"><script>";
    // The last two bytes are an e with an acute accent, U+00E9 in UTF-8. It is expected as &#233;,
    // since 0xE9 is 233.
    shape.AlternateText = wxString::FromUTF8("a\"b<c>&\xC3\xA9");
    shape.Link = "http://x/\"onmouseover=\"alert(1)";
    shape.LinkTarget = "t\"x";
    const wxString html = shape.GetHTMLCode(false);
    EXPECT_EQ(html.Find("<script>"), wxNOT_FOUND);
    EXPECT_NE(html.Find("id=\"S&quot;&gt;&lt;script&gt;\""), wxNOT_FOUND);
    EXPECT_NE(html.Find("alt=\"a&quot;b&lt;c&gt;&amp;&#233;\" title=\"a&quot;b&lt;c&gt;&amp;&#233;\""), wxNOT_FOUND);
    // A bare quote here would close the href and turn the rest of the link into an attribute.
    EXPECT_EQ(html.Find("\"onmouseover"), wxNOT_FOUND);
    EXPECT_NE(html.Find("target=\"t&quot;x\""), wxNOT_FOUND);

    // A rotated shape shows at its turned size; GIF output gets a GIF name.
    ShapeKindSite turned(wxRect(0, 0, 100, 40));
    // A quarter turn swaps the sides: 100 by 40 shows as 40 by 100.
    turned.shape->SetAngle(90);
    // The output format changes after the shape was placed, so the ending of the picture name has
    // to follow when the fragment is made.
    turned.shape->PngOutput = false;
    EXPECT_FRAGMENT(turned.shape->GetHTMLCode(false),
                    "<img src=\"images/img0002.gif\" id=\"Shape1\" alt=\"\" title=\"\" "
                    "style=\"border-width:0;width:40px;height:100px\">");
    turned.shape->PngOutput = true; // a GIF name is replaced for PNG output
    // Called for what it does to ImageName; the text itself is not needed.
    turned.shape->GetHTMLCode(false);
    EXPECT_EQ(turned.shape->ImageName.AfterLast('.'), "png");
}

TEST(WebShapeKind, PublishedPicturesDecoded)
{
    REQUIRE_DISPLAY();
    // wxImage can load PNG and GIF only once their handlers are registered.
    PictureBytes::EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-shape-site"};
    wxString folder = out.W();

    // A diamond: its rectangle's size, transparent outside the outline.
    ShapeKindSite site(wxRect(10, 20, 100, 60));
    CWebShape& shape = *site.shape;
    shape.SetType(7);
    ASSERT_TRUE(shape.CopyObjectSpecificFiles(folder, false));
    wxImage image;
    ASSERT_TRUE(image.LoadFile(out.W("images/img0001.png"), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(image.GetSize(), wxSize(100, 60));
    ASSERT_TRUE(image.HasAlpha());
    // The two points lie 2 pixels in from opposite corners, where a diamond that touches the
    // middle of each side leaves the rectangle uncovered. The centre must be fully opaque.
    EXPECT_EQ(image.GetAlpha(2, 2), 0);
    EXPECT_EQ(image.GetAlpha(97, 57), 0);
    EXPECT_EQ(image.GetAlpha(50, 30), 255);
    EXPECT_EQ(PixelAt(image, 50, 30), wxColour(255, 0, 0));

    // Turned by 90 degrees: the picture stands upright, at GetPosition's size.
    ShapeKindSite bar(wxRect(0, 0, 100, 20));
    // A long, flat bar shows the turn clearly, since 100 by 20 has to become 20 by 100.
    bar.shape->SetAngle(90);
    ASSERT_TRUE(bar.shape->CopyObjectSpecificFiles(folder, false));
    ASSERT_TRUE(image.LoadFile(out.W("images/" + bar.shape->ImageName.ToStdString()), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(image.GetSize(), bar.shape->GetPosition().GetSize());
    EXPECT_EQ(image.GetSize(), wxSize(20, 100));
    EXPECT_GT(image.GetAlpha(10, 50), 200);
    // Near the top end of the upright bar. Had only the picture's size been turned and not the
    // drawing, a bar centred in it would fill rows 40 to 59 and leave this point clear.
    EXPECT_GT(image.GetAlpha(10, 5), 200);

    // The same as GIF is turned too, and transparent outside.
    bar.shape->PngOutput = false;
    ASSERT_TRUE(bar.shape->CopyObjectSpecificFiles(folder, false));
    // Publishing itself changes the ending; no fragment was made in between.
    EXPECT_EQ(bar.shape->ImageName.AfterLast('.'), "gif");
    ASSERT_TRUE(image.LoadFile(out.W("images/" + bar.shape->ImageName.ToStdString()), wxBITMAP_TYPE_GIF));
    EXPECT_EQ(image.GetSize(), wxSize(20, 100));
    EXPECT_FALSE(image.IsTransparent(10, 50));
    EXPECT_TRUE(ColourNear(PixelAt(image, 10, 50), wxColour(255, 0, 0), 4)); // through a palette

    // A GIF with an outline: transparent outside it.
    ShapeKindSite ellipse(wxRect(0, 0, 60, 60));
    ellipse.shape->SetType(2);
    ellipse.shape->PngOutput = false;
    ASSERT_TRUE(ellipse.shape->CopyObjectSpecificFiles(folder, false));
    ASSERT_TRUE(image.LoadFile(out.W("images/" + ellipse.shape->ImageName.ToStdString()), wxBITMAP_TYPE_GIF));
    // GIF has no partial alpha, so the outline shows as transparent or not. (1, 1) lies outside
    // the circle that fills the 60 by 60 square.
    EXPECT_TRUE(image.IsTransparent(1, 1));
    EXPECT_FALSE(image.IsTransparent(30, 30));

    // The shadow: the picture holds shape and shadow, the shape at its own
    // offset and the shadow at its offset beside it.
    ShapeKindSite shadowed(wxRect(100, 100, 40, 40));
    CWebShape& s = *shadowed.shape;
    s.ShadowEnabled = true;
    s.ShadowBlur = 4;
    s.ShadowOffsetX = 10;
    s.ShadowOffsetY = 10;
    s.ShadowColor = wxColour(0, 0, 255);
    s.ShadowOpacity = 100;
    const wxRect position = s.GetPosition();
    // A blur of 4 adds 6 on each side here: 40 + 2 * 6 = 52, starting at 100 + 10 - 6 = 104. The
    // shadow ends at 156, so together with the shape the rectangle is (100, 100, 56, 56).
    EXPECT_EQ(position, wxRect(100 + 10 - 6, 100 + 10 - 6, 52, 52).Union(wxRect(100, 100, 40, 40)));
    ASSERT_TRUE(s.CopyObjectSpecificFiles(folder, false));
    ASSERT_TRUE(image.LoadFile(out.W("images/" + s.ImageName.ToStdString()), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(image.GetSize(), position.GetSize());
    // The shadow starts further right and lower than the shape, so the shape's corner is also the
    // picture's corner.
    EXPECT_EQ(PixelAt(image, 20, 20), wxColour(255, 0, 0)); // the shape, at (0, 0)
    EXPECT_EQ(image.GetAlpha(1, 1), 255);
    // The shape ends at 39 and the shadow, moved by 10, covers 10 to 49 before the blur, so 45
    // lies well inside the shadow alone.
    const int sx = 45, sy = 45; // under the shadow, outside the shape
    EXPECT_GT(image.GetAlpha(sx, sy), 100);
    EXPECT_EQ(PixelAt(image, sx, sy), wxColour(0, 0, 255));
    // The top right corner is beyond the shape, which ends at column 39, and above the shadow,
    // which starts at row 4.
    EXPECT_EQ(image.GetAlpha(image.GetWidth() - 1, 0), 0);

    // Sizes that make no picture: false, and nothing written.
    struct Bad
    {
        const char* what;
        wxRect rect;
        // Left empty where the rectangle alone spoils the picture; an empty std::function tests
        // false and is skipped below.
        std::function<void(CWebShape&)> change;
    };
    const Bad bad[] = {
        {"zero width", wxRect(0, 0, 0, 40), nullptr},
        {"negative height", wxRect(0, 0, 40, -5), nullptr},
        {"unbounded", wxRect(0, 0, INT_MAX, INT_MAX), nullptr},
        {"huge blur", wxRect(0, 0, 40, 40),
         [](CWebShape& c) {
             c.ShadowEnabled = true;
             c.ShadowBlur = INT_MAX;
         }},
    };
    for (const Bad& b : bad)
    {
        SCOPED_TRACE(b.what);
        // A fresh folder for each case, so a picture published earlier in the test cannot be
        // mistaken for one written here.
        ScratchFolder empty{"orvelle-shape-empty"};
        wxString emptyFolder = empty.W();
        ShapeKindSite one(b.rect);
        if (b.change)
            b.change(*one.shape);
        EXPECT_FALSE(one.shape->CopyObjectSpecificFiles(emptyFolder, false));
        EXPECT_FALSE(wxFileExists(empty.W("images/" + one.shape->ImageName.ToStdString())));
    }
    // Border style 5 on a small shape insets it to nothing: an empty but
    // valid picture.
    ShapeKindSite small(wxRect(0, 0, 12, 12));
    small.shape->ShapeBorderStyle = CWebShape::BorderInset;
    small.shape->ShapeBorderWidth = 20;
    EXPECT_TRUE(small.shape->CopyObjectSpecificFiles(folder, false));
    // Publishing has also reduced the stored border width, from 20 to 16.
    EXPECT_EQ(small.shape->ShapeBorderWidth, 16);

    // A folder that cannot be made (a file stands in its way) fails the
    // publish.
    {
        // The block closes the file before the publish, which then has to make a folder below
        // something that is not a folder.
        wxFile blocker(out.W("blocker"), wxFile::write);
        ASSERT_TRUE(blocker.IsOpened());
    }
    ShapeKindSite blocked;
    wxString missing = out.W("blocker/site");
    EXPECT_FALSE(blocked.shape->CopyObjectSpecificFiles(missing, false));
}

TEST(WebShapeKind, ModifiedFilesOnly)
{
    REQUIRE_DISPLAY();
    PictureBytes::EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-shape-modified"};
    wxString folder = out.W();
    ShapeKindSite site;
    // Cleared by hand, so that the shape counts as already published.
    site.shape->AssetsModified = false;
    // Having nothing to write is a success, not a failure.
    EXPECT_TRUE(site.shape->CopyObjectSpecificFiles(folder, true));
    EXPECT_EQ(out.Count(), 0u);
    // Marks the picture as modified again, and that alone makes the same call write the file.
    site.shape->SetAngle(45);
    EXPECT_TRUE(site.shape->CopyObjectSpecificFiles(folder, true));
    EXPECT_TRUE(wxFileExists(out.W("images/img0001.png")));
    // Without modifiedOnly the picture is always written.
    wxRemoveFile(out.W("images/img0001.png"));
    // The flag is cleared and the file is gone, so a picture found afterwards was written by this
    // call in spite of the flag.
    site.shape->AssetsModified = false;
    EXPECT_TRUE(site.shape->CopyObjectSpecificFiles(folder, false));
    EXPECT_TRUE(wxFileExists(out.W("images/img0001.png")));
}

// A site template carries the background image; reading takes the
// unpacked file as the shape's image.
TEST(WebShapeKind, TemplateEmbedsTheBackgroundImage)
{
    REQUIRE_DISPLAY();
    ScratchFolder home{"orvelle-shape-home"};
    // HOME points to a scratch folder during the test, so whatever is looked up or written by way
    // of it stays out of the real one.
    EnvOverride homeScope("HOME", home.Path().c_str());
    ScratchFolder pictures{"orvelle-shape-template"};
    const wxString fill = pictures.W() + "/fill.png";
    // The uneven size of 7 by 5 serves to recognise the picture after it has been unpacked.
    ASSERT_TRUE(WriteTestPicture(fill, 7, 5, *wxGREEN));
    CZelvanDoc doc;
    wxMemoryOutputStream bytes;
    {
        // Mode 1 writes and mode 0, further down, reads. SerializeFileContents handles both
        // directions, and each archive is given the document before the call.
        wxSerialize archive(bytes, 1);
        archive.Document = &doc;
        CWebShape source(wxRect(0, 0, 20, 20));
        source.ShapeBackgroundImage = fill;
        source.SerializeFileContents(archive);
        ASSERT_TRUE(archive.IsOk());
    }
    // The input stream reads from this buffer without copying it, so the buffer has to stay alive
    // and unchanged until reading is done.
    std::vector<char> data(bytes.GetLength());
    bytes.CopyTo(data.data(), data.size());
    wxMemoryInputStream in(data.data(), data.size());
    wxSerialize archive(in, 0);
    archive.Document = &doc;
    CWebShape read(wxRect(0, 0, 20, 20));
    // Starts with the original path, so a different path afterwards shows that reading replaced
    // it. The original file still exists, and the size check alone could not tell the two apart.
    read.ShapeBackgroundImage = fill;
    read.SerializeFileContents(archive);
    ASSERT_TRUE(archive.IsOk());
    EXPECT_NE(read.ShapeBackgroundImage, fill);
    EXPECT_EQ(wxImage(read.ShapeBackgroundImage).GetSize(), wxSize(7, 5));
}
