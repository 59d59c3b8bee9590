// The roll-over's model: defaults and registration, its record byte for byte
// after the base record, crafted records, copies, the asset and link
// accessors, and sizing to the picture with and without Ctrl.

#include "objects/images/ImageTestSupport.h"
#include "support/ArchiveBytes.h"
#include "support/RecordArchive.h"

#include "document/ObjectKindRegistry.h"
#include "editor/EditorTestSite.h"
#include "foundation/FileVersions.h"
#include "objects/images/WebRollOver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include <wx/mstream.h>

using ArchiveBytes::ItemBytes;

namespace
{
// The base part of a roll-over's record alone.
struct RollOverBasePartOf
{
    // Held by reference, so the wrapped roll-over must outlive this wrapper.
    CWebRollOver& object;
    // The qualified call bypasses virtual dispatch. A plain object.Serialize would run the
    // roll-over's own override and write the ten items as well.
    bool Serialize(wxSerialize& archive) { return object.CZelvanObject::Serialize(archive); }
};

// The values differ from the constructor's defaults (ReservedValue1 4 against 1, Animation 3
// against 0, AnimationDuration 750 against 500), so a field dropped while storing, loading or
// cloning shows up as its default.
void FillRollOver(CWebRollOver& r)
{
    r.Rect = wxRect(5, 6, 120, 80);
    r.Name = "RollOver3";
    r.InitialImage = "/pictures/up.png";
    r.MouseOverImage = "http://example.com/over.gif";
    r.ReservedValue1 = 4;
    r.Link = "http://example.com/a?b=1&c=2";
    r.LinkTarget = "_blank";
    r.AlternateText = "Alt \"text\"";
    r.Title = "Tip";
    r.Animation = 3;
    r.AnimationDuration = 750;
    r.LinkTitle = "Go";
}

// Builds only the roll-over's own items, to be appended to the base bytes. The chained calls fix
// the order and the kind of each item, so they have to change together with the class's Serialize.
ItemBytes RollOverItems(const wxString& initial, const wxString& over, int reserved, const wxString& link,
                        const wxString& target, const wxString& alt, const wxString& title, int animation,
                        int duration, const wxString& linkTitle)
{
    ItemBytes items;
    items.Str(initial).Str(over).Int(reserved).Str(link).Str(target).Str(alt).Str(title);
    items.Int(animation).Int(duration).Str(linkTitle);
    return items;
}
} // namespace

TEST(WebRollOverRecord, DefaultsAndKind)
{
    // Both constructors must set the same defaults; only the rectangle may differ.
    for (bool withRect : {false, true})
    {
        SCOPED_TRACE(withRect);
        std::unique_ptr<CWebRollOver> made(withRect ? new CWebRollOver(wxRect(1, 2, 30, 40)) : new CWebRollOver());
        CWebRollOver& r = *made;
        EXPECT_EQ(r.GetName(), "RollOver");
        EXPECT_EQ(r.GetImageIndex(), 30);
        EXPECT_EQ(r.ReservedValue1, 1);
        EXPECT_EQ(r.Animation, 0);
        EXPECT_EQ(r.AnimationDuration, 500);
        EXPECT_EQ(r.HorizontalAlign, 0);
        EXPECT_EQ(r.VerticalAlign, 0);
        EXPECT_TRUE(r.OuterHTMLOnly);
        EXPECT_FALSE(r.UseDIV());
        EXPECT_EQ(r.GetURLCount(), 1);
        EXPECT_EQ(r.GetAssetCount(), 2);
        EXPECT_EQ(r.Rect, withRect ? wxRect(1, 2, 30, 40) : wxRect(0, 0, 0, 0));
        // The roll-over derives straight from the base object, so code that asks for CWebImage
        // does not pick it up.
        EXPECT_FALSE(r.IsKindOf(wxCLASSINFO(CWebImage)));
    }
    // The kind's entry must agree with what an instance reports above: type name "RollOver" and
    // image index 30.
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16022);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebRollOver");
    EXPECT_EQ(kind->TypeName, "RollOver");
    EXPECT_EQ(kind->ImageIndex, 30);
    EXPECT_NE(kind->FirstUse, nullptr);
    EXPECT_TRUE(kind->ReleaseFirst);
    EXPECT_STREQ(wxCLASSINFO(CWebRollOver)->GetBaseClassName1(), wxT("CZelvanObject"));
    // The registry creates by class name and hands over the object, so the test has to free it.
    // The cast below gives null if another class was made.
    std::unique_ptr<CZelvanObject> byName(CObjectKindRegistry::Get().CreateObject("CWebRollOver"));
    EXPECT_TRUE(wxDynamicCast(byName.get(), CWebRollOver));
}

// The base record, then the ten items in their order; reading brings every
// field back (the reserved value too).
TEST(WebRollOverRecord, BytesRoundTrip)
{
    // The same ten items are expected at both versions; only the base part, stored anew for each
    // version, may change with the version.
    for (int version : {0, BodyVersionCurrent})
    {
        SCOPED_TRACE(version);
        CWebRollOver source;
        FillRollOver(source);
        RollOverBasePartOf base{source};
        // The base bytes come from the base class itself, at the same version. A change in the
        // base layout therefore does not break this test, while a change in the roll-over's own
        // items does.
        ArchiveBytes::Bytes expected = StoreRecord(base, version);
        ArchiveBytes::Append(expected, RollOverItems("/pictures/up.png", "http://example.com/over.gif", 4,
                                                     "http://example.com/a?b=1&c=2", "_blank", "Alt \"text\"",
                                                     "Tip", 3, 750, "Go")
                                           .Get());
        const ArchiveBytes::Bytes written = StoreRecord(source, version);
        EXPECT_EQ(written, expected);

        // A fresh object holds the defaults, so each value found below must have come from the
        // record.
        CWebRollOver read;
        ASSERT_TRUE(LoadRecord(written, read, version));
        EXPECT_EQ(read.Name, "RollOver3");
        EXPECT_EQ(read.Rect, wxRect(5, 6, 120, 80));
        EXPECT_EQ(read.InitialImage, "/pictures/up.png");
        EXPECT_EQ(read.MouseOverImage, "http://example.com/over.gif");
        EXPECT_EQ(read.ReservedValue1, 4);
        EXPECT_EQ(read.Link, "http://example.com/a?b=1&c=2");
        EXPECT_EQ(read.LinkTarget, "_blank");
        EXPECT_EQ(read.AlternateText, "Alt \"text\"");
        EXPECT_EQ(read.Title, "Tip");
        EXPECT_EQ(read.Animation, 3);
        EXPECT_EQ(read.AnimationDuration, 750);
        EXPECT_EQ(read.LinkTitle, "Go");
        EXPECT_FALSE(read.DesignImage.IsLoaded()) << "reading loads no picture";
    }
}

// Records made at the format's structure: out-of-range animations are kept
// as stored; a record cut short, a wrong item or a string claiming more
// bytes than the file holds fails.
TEST(WebRollOverRecord, CraftedRecords)
{
    CWebRollOver source;
    FillRollOver(source);
    RollOverBasePartOf base{source};
    const ArchiveBytes::Bytes baseBytes = StoreRecord(base);
    {
        ArchiveBytes::Bytes body = baseBytes;
        // Reserved -7, animation 99 and duration -1 lie outside what the other tests use. Loading
        // must neither reject nor clamp them, or saving the document again would change them.
        ArchiveBytes::Append(body, RollOverItems("", "", -7, "", "", "", "", 99, -1, "").Get());
        CWebRollOver read;
        ASSERT_TRUE(LoadRecord(body, read));
        EXPECT_EQ(read.Animation, 99);
        EXPECT_EQ(read.AnimationDuration, -1);
        EXPECT_EQ(read.ReservedValue1, -7);
        // An unknown animation writes no enter or leave lines.
        EXPECT_EQ(read.GetDocumentReadyScript(), "   $(\"#RollOver3 a\").hover(function()\r\n   {\r\n   }, "
                                                 "function()\r\n   {\r\n   })\r\n");
    }
    ArchiveBytes::Bytes whole = baseBytes;
    ArchiveBytes::Append(whole, RollOverItems("a", "b", 1, "c", "d", "e", "f", 1, 2, "g").Get());
    // The cuts fall at different places: one byte short of the end, inside the last string, inside
    // the first own item, right after the base record with no own item at all, and within the base
    // record itself.
    for (size_t cut : {whole.size() - 1, whole.size() - 4, baseBytes.size() + 2, baseBytes.size(), size_t(3)})
    {
        SCOPED_TRACE(cut);
        CWebRollOver read;
        EXPECT_FALSE(LoadRecord(ArchiveBytes::Bytes(whole.begin(), whole.begin() + cut), read));
    }
    {
        ArchiveBytes::Bytes body = baseBytes;
        // A number stands where the initial picture's string belongs. Loading has to check each
        // item's kind instead of converting it or skipping ahead.
        ArchiveBytes::Append(body, ItemBytes().Int(5).Str("b").Int(1).Get());
        CWebRollOver read;
        EXPECT_FALSE(LoadRecord(body, read));
    }
    {
        ArchiveBytes::Bytes body = baseBytes;
        // Bytes 1 to 4 of a stored string are its length. Setting them to ff ff ff 3f claims over
        // a billion bytes where only the three of "abc" follow, so the length has to be checked
        // against what is left before it is used.
        ArchiveBytes::Bytes huge = ItemBytes().Str("abc").Get();
        huge[1] = 0xff;
        huge[2] = 0xff;
        huge[3] = 0xff;
        huge[4] = 0x3f;
        ArchiveBytes::Append(body, huge);
        CWebRollOver read;
        EXPECT_FALSE(LoadRecord(body, read));
    }
}

// A copy keeps the pictures, the link, the texts and the animation and
// takes the source's identity; the reserved value keeps its default.
TEST(WebRollOverRecord, CloneKeepsSettings)
{
    ImageOnPage site;
    auto* source = new CWebRollOver(wxRect(10, 10, 120, 80));
    // The page takes ownership here, so the test never deletes source.
    site.doc.Add(site.page, source);
    FillRollOver(*source);
    // These belong to the base object and are set away from their usual state, to show that Clone
    // carries the base settings along with the roll-over's own.
    source->Visible = false;
    source->GroupID = 3;
    source->Locked = true;
    source->Opacity = 40;

    // Without a document and page the clone belongs to the caller, hence the unique_ptr. The
    // second clone is placed on the page, which then owns it, so it stays a raw pointer.
    std::unique_ptr<CZelvanObject> loose(source->Clone(nullptr, nullptr));
    CZelvanObject* added = source->Clone(&site.doc, site.page);
    for (CZelvanObject* object : {loose.get(), added})
    {
        auto* copy = wxDynamicCast(object, CWebRollOver);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->InitialImage, source->InitialImage);
        EXPECT_EQ(copy->MouseOverImage, source->MouseOverImage);
        EXPECT_EQ(copy->Link, source->Link);
        EXPECT_EQ(copy->LinkTarget, "_blank");
        EXPECT_EQ(copy->LinkTitle, "Go");
        EXPECT_EQ(copy->AlternateText, source->AlternateText);
        EXPECT_EQ(copy->Title, "Tip");
        EXPECT_EQ(copy->Animation, 3);
        EXPECT_EQ(copy->AnimationDuration, 750);
        // The source holds 4 here. A clone made by storing and loading the record would bring that
        // 4 along, as the round trip above does.
        EXPECT_EQ(copy->ReservedValue1, 1);
        EXPECT_EQ(copy->Opacity, 40);
        EXPECT_EQ(copy->Name, "RollOver3");
        // Name and ObjectID are not made unique, even for the clone added to the source's own
        // page. A caller that needs distinct ones has to assign them afterwards.
        EXPECT_EQ(copy->ObjectID, source->ObjectID);
        EXPECT_FALSE(copy->Visible);
        EXPECT_EQ(copy->GroupID, 3);
        EXPECT_TRUE(copy->Locked);
        EXPECT_EQ(copy->Rect, source->Rect);
    }
    const auto& objects = site.page->Page.Objects;
    EXPECT_NE(std::find(objects.begin(), objects.end(), added), objects.end());
}

// Assets: 0 the initial, 1 the mouse-over picture, any other the linked
// file, which makes a "file://" link; every change marks the assets.
TEST(WebRollOverRecord, AssetsLinksAndResources)
{
    CWebRollOver r(wxRect(0, 0, 10, 10));
    wxString file = "/a/Up.PNG";
    r.SetAssetFileName(0, file);
    file = "/a/over.jpg";
    r.SetAssetFileName(1, file);
    EXPECT_TRUE(r.AssetsModified);
    EXPECT_EQ(r.GetAssetFileName(0), "/a/Up.PNG");
    EXPECT_EQ(r.GetAssetFileName(1), "/a/over.jpg");
    EXPECT_EQ(r.GetAssetCount(), 2);
    file = "/docs/manual.pdf";
    r.SetAssetFileName(2, file);
    EXPECT_EQ(r.Link, "file:///docs/manual.pdf");
    EXPECT_EQ(r.GetAssetCount(), 3);
    EXPECT_EQ(r.GetAssetFileName(2), "/docs/manual.pdf");
    EXPECT_EQ(r.GetAssetFileName(7), "/docs/manual.pdf");
    wxString url = "javascript:popupwnd('x')";
    // There is one URL and the index is ignored: what is set at 5 is read back at 0. It replaces
    // the file link, and the call to popupwnd in it is what asks for the popup script.
    r.SetURL(5, url);
    EXPECT_EQ(r.GetURL(0), url);
    EXPECT_TRUE(r.IncludePopupScript());
    // Only the initial picture is a PNG at this point; the mouse-over one is a JPEG. Once the
    // initial picture becomes a GIF below, neither asks for the fix.
    EXPECT_TRUE(r.IncludePngFix()) << "\".PNG\" in any case";
    r.InitialImage = "/a/up.gif";
    EXPECT_FALSE(r.IncludePngFix());

    wxArrayString preload;
    // Only the mouse-over picture is listed, by file name without its folder: "/a/over.jpg"
    // becomes "over.jpg". An empty name must add no entry at all.
    r.GetPreloadImages(preload);
    ASSERT_EQ(preload.GetCount(), 1u);
    EXPECT_EQ(preload[0], "over.jpg");
    r.MouseOverImage.clear();
    preload.Clear();
    r.GetPreloadImages(preload);
    EXPECT_TRUE(preload.IsEmpty());

    const struct
    {
        // Each row gives the whole list expected afterwards. Animation 6 needs the effect scripts
        // only with a duration above zero: at 0 nothing is added, at 400 the core comes first
        // because the scale effect builds on it.
        int animation, duration;
        std::vector<wxString> resources;
    } cases[] = {
        {0, 500, {"jquery-1.7.2.min.js"}},
        {6, 0, {"jquery-1.7.2.min.js"}},
        {6, 400, {"jquery-1.7.2.min.js", "jquery.effects.core.min.js", "jquery.effects.scale.min.js"}},
    };
    for (const auto& c : cases)
    {
        r.Animation = c.animation;
        r.AnimationDuration = c.duration;
        wxArrayString list;
        // jQuery is already listed, as if another object had asked for it. The two calls after it
        // stand for two roll-overs on one page, and neither may add a name twice.
        list.Add("jquery-1.7.2.min.js");
        r.IncludeResource(list);
        r.IncludeResource(list);
        ASSERT_EQ(list.GetCount(), c.resources.size()) << c.animation << " " << c.duration;
        for (size_t i = 0; i < c.resources.size(); ++i)
            EXPECT_EQ(list[i], c.resources[i]);
    }
}

// Initialize sizes the object to the picture; the same name in another
// letter case is another file here. Restore Original Size takes the
// picture's size back. A picture that cannot be loaded keeps the size.
TEST(WebRollOverRecord, InitializeAndRestoreSize)
{
    ScratchFolder folder{"orvelle-rollover-size"};
    // The two names differ only in letter case, so this test needs a case-sensitive file system.
    // Elsewhere the second picture would overwrite the first and both would measure 30 x 20.
    const wxString lower = folder.W() + "/pic.png";
    const wxString upper = folder.W() + "/PIC.png";
    ASSERT_TRUE(WriteTestPicture(lower, 200, 100, *wxRED));
    ASSERT_TRUE(WriteTestPicture(upper, 30, 20, *wxBLUE));

    CWebRollOver r(wxRect(7, 8, 50, 50));
    r.Initialize(lower);
    EXPECT_EQ(r.Rect, wxRect(7, 8, 200, 100));
    EXPECT_TRUE(r.AssetsModified);
    // A comparison that ignored case would take this for the picture already set and leave 200 x
    // 100. The position 7, 8 stays as it was.
    r.Initialize(upper);
    EXPECT_EQ(r.InitialImage, upper);
    EXPECT_EQ(r.Rect, wxRect(7, 8, 30, 20));

    r.Rect = wxRect(7, 8, 333, 444);
    // The size is taken from the picture, not from an earlier rectangle: 333 x 444 goes back to 30
    // x 20.
    r.RestoreOriginalSize();
    EXPECT_EQ(r.Rect, wxRect(7, 8, 30, 20));

    CWebRollOver missing(wxRect(1, 1, 60, 40));
    missing.Initialize(folder.W() + "/none.png");
    EXPECT_EQ(missing.Rect, wxRect(1, 1, 60, 40));
    missing.RestoreOriginalSize();
    EXPECT_EQ(missing.Rect, wxRect(1, 1, 60, 40));
}

// Dragging the bottom-right handle with Ctrl held in the mouse event keeps
// the picture's proportions; without Ctrl, on another handle or turned, the
// rectangle is taken as dragged.
TEST(WebRollOverRecord, CtrlFromTheMouseEventKeepsProportions)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder{"orvelle-rollover-ctrl"};
    const wxString file = folder.W() + "/pic.png";
    ASSERT_TRUE(WriteTestPicture(file, 200, 100, *wxRED));
    EditorTestSite site;
    auto* r = site.Add(new CWebRollOver(wxRect(0, 0, 10, 10)));
    r->View = site.view;
    r->Initialize(file);
    ASSERT_EQ(r->Rect, wxRect(0, 0, 200, 100));

    const struct
    {
        // The picture is 200 x 100 and the dragged width decides: 300 wide gives 300 * 100 / 200 =
        // 150 high, and 100 wide gives 50, whatever height was dragged. Handle 5 is the
        // bottom-right one.
        bool ctrl;
        int handle, angle;
        wxSize dragged, expected;
    } cases[] = {
        {true, 5, 0, {300, 300}, {300, 150}},
        {true, 5, 0, {100, 300}, {100, 50}},
        {false, 5, 0, {300, 300}, {300, 300}},
        {true, 3, 0, {300, 300}, {300, 300}},
        {true, 5, 30, {300, 300}, {300, 300}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.ctrl << " " << c.handle << " " << c.angle);
        wxMouseEvent move(wxEVT_MOTION);
        move.SetControlDown(c.ctrl);
        // MoveTo has no parameter for Ctrl; the state comes from the mouse event the canvas
        // handled last. The event must therefore be processed before the move.
        site.canvas->GetEventHandler()->ProcessEvent(move);
        r->Angle = c.angle;
        r->LastHitHandle = c.handle;
        r->MoveTo(wxRect(wxPoint(0, 0), c.dragged), site.view);
        EXPECT_EQ(r->Rect.GetSize(), c.expected);
    }
    r->Angle = 0;
}

// A site template carries both picture files, the initial one first; a
// picture named by a web address keeps its address.
TEST(WebRollOverRecord, TemplateEmbedsBothPictures)
{
    REQUIRE_DISPLAY();
    ScratchFolder home{"orvelle-rollover-home"};
    // Declared after the scratch folder, so HOME is set back before that folder goes away.
    EnvOverride homeScope("HOME", home.Path().c_str());
    ScratchFolder pictures{"orvelle-rollover-template"};
    const wxString up = pictures.W() + "/up.png";
    const wxString over = pictures.W() + "/over.png";
    // The two pictures differ in size, so each can be told from the other after reading.
    ASSERT_TRUE(WriteTestPicture(up, 6, 4, *wxGREEN));
    ASSERT_TRUE(WriteTestPicture(over, 9, 3, *wxBLUE));

    const struct
    {
        // The second row pairs a local picture with a web address, to show that the address does
        // not disturb the file stored before it.
        wxString initial, mouseOver;
    } cases[] = {{up, over}, {up, "https://example.com/over.png"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mouseOver.ToStdString());
        CZelvanDoc doc;
        wxMemoryOutputStream bytes;
        {
            // The mode argument 1 writes and 0, further down, reads. The inner scope ends the
            // writing archive before the stream's length is taken.
            wxSerialize archive(bytes, 1);
            archive.Document = &doc;
            CWebRollOver source(wxRect(0, 0, 6, 4));
            source.InitialImage = c.initial;
            source.MouseOverImage = c.mouseOver;
            source.SerializeFileContents(archive);
            ASSERT_TRUE(archive.IsOk());
        }
        std::vector<char> data(bytes.GetLength());
        bytes.CopyTo(data.data(), data.size());
        wxMemoryInputStream in(data.data(), data.size());
        wxSerialize archive(in, 0);
        archive.Document = &doc;
        CWebRollOver read(wxRect(0, 0, 6, 4));
        // The reader starts with the same names as the writer, since this call carries the files'
        // contents and not the record. The names must then change to those of the unpacked files.
        read.InitialImage = c.initial;
        read.MouseOverImage = c.mouseOver;
        read.SerializeFileContents(archive);
        ASSERT_TRUE(archive.IsOk());
        EXPECT_NE(read.InitialImage, up);
        // The size proves the order: had the two pictures been swapped, this would be 9 x 3.
        EXPECT_EQ(wxImage(read.InitialImage).GetSize(), wxSize(6, 4));
        if (c.mouseOver == over)
        {
            EXPECT_NE(read.MouseOverImage, over);
            EXPECT_EQ(wxImage(read.MouseOverImage).GetSize(), wxSize(9, 3));
        }
        else
            EXPECT_EQ(read.MouseOverImage, c.mouseOver);
    }
}

// The picture is drawn at the object's size: a size beyond any page is held
// to the largest page side as the record is read.
TEST(WebRollOverRecord, SizesBeyondAnyPageAreHeld)
{
    struct Case
    {
        // The size put into the record, followed by the size expected after loading.
        int width;
        int height;
        int heldWidth;
        int heldHeight;
    };
    // Each side is held to 32767 on its own and keeps its sign, so 32768 becomes 32767 and -32768
    // becomes -32767. INT_MIN has no positive counterpart in an int, so a clamp that negated it
    // first would overflow. Sizes at the limit and zero pass unchanged.
    const Case cases[] = {
        {16777217, 80, 32767, 80}, {120, 4194344, 120, 32767}, {32768, 80, 32767, 80},
        {120, -32768, 120, -32767}, {INT_MIN, 80, -32767, 80}, {32767, 32767, 32767, 32767},
        {-32767, 80, -32767, 80},  {0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        CWebRollOver source;
        FillRollOver(source);
        source.Rect.width = c.width;
        source.Rect.height = c.height;
        const ArchiveBytes::Bytes body = StoreRecord(source);
        CWebRollOver read;
        ASSERT_TRUE(LoadRecord(body, read));
        EXPECT_EQ(read.Rect, wxRect(source.Rect.x, source.Rect.y, c.heldWidth, c.heldHeight));
    }
}
