// The layer: its record after the form's, the exact markup of its four
// modes, eight dock modes and alignments, its CSS, sticky script and
// support files, the sticky invariant, stretch content, and the page
// writer keeping layers out of a centred page.

#include "support/ArchiveBytes.h"
#include "support/ObjectBaseExtras.h"
#include "support/RecordArchive.h"

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/FileVersions.h"
#include "html/HtmlGenerator.h"
#include "objects/containers/WebLayer.h"
#include "objects/forms/WebFormTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using ArchiveBytes::ItemBytes;
using namespace form_test;

namespace
{
// Writes the layer's record up to and including the form part, without the layer's own fields, by
// calling the form's Serialize directly.
struct LayerFormPart
{
    CWebLayer& layer;
    bool Serialize(wxSerialize& archive) { return layer.CWebForm::Serialize(archive); }
};

// A page "index" with a layer "Layer1" at (10, 20, 200, 100).
struct LayerSite
{
    LayerSite()
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        layer = new CWebLayer(wxRect(10, 20, 200, 100));
        doc.Add(page, layer);
        layer->Name = "Layer1";
    }
    // Adds an edit box and links it in both directions: the layer lists the member's id, and the
    // member names the layer as its container. The ids are read after Add. The rect is in page
    // coordinates, not relative to the layer. The fixed Markup makes the member easy to find in
    // the layer's output.
    TestEditbox* Member(const wxRect& rect, const wxString& name)
    {
        auto* edit = new TestEditbox(rect);
        doc.Add(page, edit);
        edit->Name = name;
        edit->Markup = "<input id=\"" + name + "\">";
        layer->AddObject(edit->ObjectID);
        edit->ContainerID = layer->ObjectID;
        return edit;
    }
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    CWebLayer* layer = nullptr;
};

// Shared start of the expected markup. The docking table spells out its own position, since some
// dock modes use fixed instead of absolute.
const wxString LayerOpen = "<div id=\"Layer1\" style=\"position:absolute;";
} // namespace

TEST(WebLayer, DefaultsKindAndRecord)
{
    CWebLayer fresh;
    EXPECT_EQ(fresh.GetName(), "Layer");
    EXPECT_EQ(fresh.GetImageIndex(), 28);
    EXPECT_EQ(fresh.BackgroundColor, wxColour(243, 245, 248));
    EXPECT_EQ(fresh.GradientColor, wxColour(243, 245, 248));
    EXPECT_EQ(fresh.BorderStyle, 2);
    EXPECT_EQ(fresh.StickyDelay, 500);
    EXPECT_FALSE(fresh.UseDIV());
    // GetOpacity reports 100 whatever the field holds; the field itself reaches the page through
    // GetCSS, as the CSS test shows.
    fresh.Opacity = 40;
    EXPECT_EQ(fresh.GetOpacity(), 100);
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16043);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebLayer");
    EXPECT_EQ(kind->TypeName, "Layer");
    EXPECT_EQ(kind->ImageIndex, 28);

    CWebLayer layer(wxRect(1, 2, 30, 40));
    // The member id is absent from the layer's own fields below, so it has to travel in the part
    // written by LayerFormPart.
    layer.MemberIds.Add(7);
    layer.Repeat = 3;
    layer.HorizontalAlignment = 2;
    layer.VerticalAlignment = 1;
    layer.Opacity = 60;
    layer.Title = "T";
    layer.BottomPosition = "5";
    layer.RightPosition = "6";
    layer.RelativeHorizontalPosition = true;
    layer.RelativeVerticalSizing = true;
    layer.Alignment = 2;
    layer.Mode = 3;
    layer.StickyDelay = 800;
    layer.StickyOffsetX = 11;
    layer.StickyOffsetY = 12;
    layer.StickyOrientation = 6;
    layer.DockMode = 5;
    LayerFormPart form{layer};
    ArchiveBytes::Bytes expected = StoreRecord(form, BodyVersionCurrent);
    // The layer's own fields in record order. BottomPosition comes before RightPosition, and
    // DockMode is last, which is what lets the older record be made by cutting the end off.
    const ArchiveBytes::Bytes own = ItemBytes()
                                        .Int(3).Int(2).Int(1).Int(60)
                                        .Str("T").Str("5").Str("6")
                                        .Bool(true).Bool(false).Bool(false).Bool(true)
                                        .Int(2).Int(3).Int(800).Int(11).Int(12).Int(6)
                                        .Int(5)
                                        .Get();
    ArchiveBytes::Append(expected, own);
    const ArchiveBytes::Bytes written = StoreRecord(layer, BodyVersionCurrent);
    EXPECT_EQ(written, expected);

    CWebLayer read;
    ASSERT_TRUE(LoadRecord(written, read, BodyVersionCurrent));
    EXPECT_EQ(StoreRecord(read, BodyVersionCurrent), written);

    // Up to body version 103 the dock mode is not in the record; nor are
    // the base's and the form's later fields.
    struct LayerBasePart
    {
        // Its byte count tells where the form's part begins inside formBytes.
        CWebLayer& layer;
        bool Serialize(wxSerialize& archive) { return layer.CZelvanObject::Serialize(archive); }
    } basePart{layer};
    // Storing with 103 still writes the later fields, so a genuine old record has to be assembled
    // by hand: each part is stored and its later fields are cut off by their byte length.
    const ArchiveBytes::Bytes baseBytes = StoreRecord(basePart, 103);
    const ArchiveBytes::Bytes formBytes = StoreRecord(form, 103);
    // Only the size of these bytes is used. The strings vary in length, so the layer's real values
    // are needed to get the right count.
    const ArchiveBytes::Bytes formLate = ItemBytes()
                                             .Int(layer.CsvSeparator)
                                             .Bool(layer.AutoResponder)
                                             .Str(layer.AutoResponderFrom)
                                             .Str(layer.AutoResponderMessage)
                                             .Str(layer.AutoResponderSubject)
                                             .Int(layer.WebStorageType)
                                             .Bool(layer.WebStorage)
                                             .Str(layer.Target)
                                             .Str(layer.UploadMaxFileSize)
                                             .Bool(layer.KeepUploadFileNames)
                                             .Get();
    ArchiveBytes::Bytes old(baseBytes.begin(), baseBytes.end() - ObjectBaseExtras(layer).size());
    // Starting at baseBytes.size() skips the whole base part, extras included, because the form's
    // record begins with the base's. The shortened base is already in place from the line above.
    ArchiveBytes::Append(old, ArchiveBytes::Bytes(formBytes.begin() + baseBytes.size(), formBytes.end() - formLate.size()));
    // Copied before the layer's fields are added, so the two old records differ in nothing but the
    // dock mode.
    ArchiveBytes::Bytes at104 = old;
    // The final Int takes six bytes in the archive, so dropping six removes exactly the dock mode.
    ArchiveBytes::Append(old, ArchiveBytes::Bytes(own.begin(), own.end() - 6));
    ArchiveBytes::Append(at104, own);
    CWebLayer older;
    {
        SCOPED_TRACE("103");
        ASSERT_TRUE(LoadRecord(old, older, 103));
    }
    // The missing dock mode falls back to 0. The orientation is the field just before the cut, so
    // reading 6 shows that the rest of the record stayed in step.
    EXPECT_EQ(older.DockMode, 0);
    EXPECT_EQ(older.StickyOrientation, 6);
    CWebLayer newer;
    {
        SCOPED_TRACE("104");
        ASSERT_TRUE(LoadRecord(at104, newer, 104));
    }
    // From 104 on the dock mode is read, even though this record still lacks the base's and the
    // form's later fields.
    EXPECT_EQ(newer.DockMode, 5);

    // A record cut short fails.
    ArchiveBytes::Bytes cut(written.begin(), written.end() - 3);
    CWebLayer broken;
    EXPECT_FALSE(LoadRecord(cut, broken, BodyVersionCurrent));
}

TEST(WebLayer, FragmentOfEveryModeAndDockMode)
{
    struct Case
    {
        const char* what;
        std::function<void(CWebLayer&)> set;
        bool innerOnly;
        wxString expected;
    };
    // Closes the style, adds the empty title that is written even when none is set, and ends a
    // layer with no members.
    const wxString tail = "\" title=\"\">\r\n</div>";
    // A border comes off both sides: 200 - 2 * 2 = 196 and 100 - 2 * 2 = 96. Outside docking,
    // innerOnly leaves out the placement, the size, the z-index and the custom style, but keeps
    // the overflow and the text alignment. The sticky row sets RightPosition and still expects a
    // left offset, because sticky mode does not keep a right one.
    const Case cases[] = {
        {"default", [](CWebLayer&) {}, false,
         LayerOpen + "text-align:left;left:$LEFT$px;top:$TOP$px;width:200px;height:100px;z-index:$Z_INDEX$;" + tail},
        {"border 2", [](CWebLayer& l) { l.BorderWidth = 2; }, false,
         LayerOpen + "text-align:left;left:$LEFT$px;top:$TOP$px;width:196px;height:96px;z-index:$Z_INDEX$;" + tail},
        {"inner only", [](CWebLayer& l) { l.Overflow = 2; l.CustomStyleHTML = "color:red;"; }, true,
         LayerOpen + "overflow:scroll;text-align:left;" + tail},
        {"hidden, overflow auto, custom html",
         [](CWebLayer& l) {
             l.Visible = false;
             l.Overflow = 3;
             l.BeforeTagHTML = "<b>";
             l.InsideTagHTML = "data-x=\"1\"";
             l.AfterTagHTML = "<a>";
             l.Title = "a\"<b>";
         },
         false,
         "<b>" + LayerOpen
             + "overflow:auto;text-align:left;visibility:hidden;left:$LEFT$px;top:$TOP$px;width:200px;height:100px;"
               "z-index:$Z_INDEX$;\" title=\"a&quot;&lt;b&gt;\" data-x=\"1\">\r\n</div><a>"},
        {"right and bottom", [](CWebLayer& l) { l.RightPosition = "20"; l.BottomPosition = "5\"x"; }, false,
         LayerOpen + "text-align:left;right:20px;bottom:5&quot;xpx;width:200px;height:100px;z-index:$Z_INDEX$;" + tail},
        {"relative wins over right",
         [](CWebLayer& l) {
             // Chosen to give whole percentages against a page width of 994, the width the
             // container case in the next test also shows: 497 is 50%, and 200 is 20.1, written as
             // 20%. RightPosition is set as well, to show that it is ignored once the horizontal
             // position is relative.
             l.Rect = wxRect(497, 331, 200, 100);
             l.RightPosition = "20";
             l.RelativeHorizontalPosition = true;
             l.RelativeVerticalPosition = true;
             l.RelativeHorizontalSizing = true;
             l.RelativeVerticalSizing = true;
         },
         false, LayerOpen + "text-align:left;left:50%;top:43%;width:20%;height:13%;z-index:$Z_INDEX$;" + tail},
        {"header/footer as default", [](CWebLayer& l) { l.Mode = 2; }, false,
         LayerOpen + "text-align:left;left:$LEFT$px;top:$TOP$px;width:200px;height:100px;z-index:$Z_INDEX$;" + tail},
        {"sticky", [](CWebLayer& l) { l.Mode = 1; l.RightPosition = "9"; }, false,
         LayerOpen + "text-align:left;left:$LEFT$px;top:$TOP$px;width:200px;height:100px;z-index:$Z_INDEX$;" + tail},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LayerSite site;
        c.set(*site.layer);
        EXPECT_EQ(site.layer->GetHTMLCode(c.innerOnly), c.expected);
    }

    // Indexed by DockMode. Entries 0 to 2 centre the layer horizontally, vertically or both ways:
    // opposite edges at 0 with a given size let the auto margins share the space. Entries 3 to 7
    // are fixed: fill, left, right, top and bottom. These leave out the width or height wherever
    // two opposite edges already determine it.
    const wxString docking[] = {
        "absolute;text-align:left;left:0px;top:$TOP$px;right:0px;width:200px;height:100px;margin-left:auto;"
        "margin-right:auto;",
        "absolute;text-align:left;left:$LEFT$px;top:0px;bottom:0px;width:200px;height:100px;margin-top:auto;"
        "margin-bottom:auto;",
        "absolute;text-align:left;left:0px;top:0px;right:0px;bottom:0px;width:200px;height:100px;margin-left:auto;"
        "margin-top:auto;margin-right:auto;margin-bottom:auto;",
        "fixed;text-align:left;left:0px;top:0px;right:0px;bottom:0px;",
        "fixed;text-align:left;left:0px;top:0px;bottom:0px;width:200px;",
        "fixed;text-align:left;right:0px;top:0px;bottom:0px;width:200px;",
        "fixed;text-align:left;left:0px;top:0px;right:0px;height:100px;",
        "fixed;text-align:left;left:0px;right:0px;bottom:0px;height:100px;",
    };
    // The bound has to match the number of entries in docking.
    for (int dock = 0; dock < 8; ++dock)
    {
        SCOPED_TRACE(dock);
        LayerSite site;
        site.layer->Mode = CWebLayer::ModeDocking;
        site.layer->DockMode = dock;
        // Shows the one difference between the two calls below: the full markup carries the custom
        // style and the inner markup does not.
        site.layer->CustomStyleHTML = "color:red;";
        EXPECT_EQ(site.layer->GetHTMLCode(false), "<div id=\"Layer1\" style=\"position:" + docking[dock]
                                                      + "z-index:$Z_INDEX$;color:red;" + tail);
        // Docking keeps its placement when only the tag is asked for.
        EXPECT_EQ(site.layer->GetHTMLCode(true),
                  "<div id=\"Layer1\" style=\"position:" + docking[dock] + "z-index:$Z_INDEX$;" + tail);
    }
}

TEST(WebLayer, MembersAlignmentsAndTheContainerBlock)
{
    // Positions inside the layer are relative to it: a member at (20, 25) in a layer at (10, 20)
    // lands at left 10, top 5. The edit box's border takes 2 from each dimension, so 50 by 20
    // becomes 48 by 18.
    const wxString members = "<div id=\"zv_Edit1\" style=\"margin:0;padding:0;position:absolute;left:10px;top:5px;"
                             "width:48px;height:18px;text-align:left;z-index:0;\">\r\n<input id=\"Edit1\"></div>\r\n";
    struct Case
    {
        int alignment;
        int mode;
        wxString align;
        wxString container;   // the "_Container" width, empty for none
    };
    // Left alignment needs no inner block. Centre and right wrap the members in one as wide as the
    // layer, or 994 wide in mode 3, where the layer's own width is not used.
    const Case cases[] = {
        {0, 0, "text-align:left;", ""},
        {1, 0, "text-align:center;", "200"},
        {2, 0, "text-align:right;", "200"},
        {1, 3, "text-align:center;", "994"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.alignment * 10 + c.mode);
        LayerSite site;
        site.Member(wxRect(20, 25, 50, 20), "Edit1");
        site.layer->Alignment = c.alignment;
        site.layer->Mode = c.mode;
        // The counter is shared by the whole generator, so without a reset for each case the
        // member's z-index would depend on what ran before and would not be 0.
        CHtmlGenerator::ResetZIndex();
        const wxString html = site.layer->GetHTMLCode(true);
        // BeforeLast cuts the text back to "position" and the next piece puts ":absolute;" back,
        // which gives LayerOpen followed by the alignment.
        const wxString opening = LayerOpen.BeforeLast(':') + ":absolute;" + c.align;
        ASSERT_TRUE(html.StartsWith(c.mode == 3 ? wxString("<div id=\"Layer1\" style=\"position:absolute;") + c.align
                                                : opening))
            << html;
        // The block sets text-align back to left, so the members do not inherit the layer's centre
        // or right alignment.
        wxString inner = members;
        if (!c.container.empty())
            inner = "<div id=\"Layer1_Container\" style=\"width:" + c.container
                    + "px;position:relative;margin-left:auto;margin-right:auto;text-align:left;\">\r\n" + members
                    + "</div>\r\n";
        // Start and end are checked separately, which leaves the placement written between them in
        // mode 3 unchecked here.
        EXPECT_TRUE(html.EndsWith("\" title=\"\">\r\n" + inner + "</div>")) << html;
    }

    // A member id that names nothing is left out and stays listed.
    LayerSite site;
    site.layer->MemberIds.Add(77);
    EXPECT_TRUE(site.layer->GetHTMLCode(true).EndsWith(">\r\n</div>"));
    // Generating must not prune the list; the unknown id is skipped in the output and nothing
    // more.
    EXPECT_EQ(site.layer->MemberIds.GetCount(), 1u);
}

TEST(WebLayer, StretchContentInPercentAndAFailedPassKeepsTheMarkup)
{
    LayerSite site;
    // The offset in the layer is 60 - 10 = 50 of 200 and 45 - 20 = 25 of 100, hence 25% for both
    // left and top. The size of 98 by 48 then gives 49% of the width and 48% of the height.
    site.Member(wxRect(60, 45, 100, 50), "Edit1");
    site.layer->Alignment = CWebLayer::AlignStretch;
    CHtmlGenerator::ResetZIndex();
    const wxString html = site.layer->GetHTMLCode(true);
    // The edit box's border is taken off its box first: 98 by 48 pixels.
    EXPECT_NE(html.Find("left:25%;top:25%;width:49%;height:48%;"), wxNOT_FOUND) << html;
    EXPECT_NE(html.Find("<input id=\"Edit1\">"), wxNOT_FOUND) << html;

    // PHP inside a member comes back as PHP.
    LayerSite php;
    TestEditbox* edit = php.Member(wxRect(60, 45, 100, 50), "Edit1");
    // Stretching rewrites the members' markup, so the PHP tag has to come through character for
    // character, neither escaped nor dropped.
    edit->Markup = "<?php echo 1; ?>";
    php.layer->Alignment = CWebLayer::AlignStretch;
    EXPECT_NE(php.layer->GetHTMLCode(true).Find("<?php echo 1; ?>"), wxNOT_FOUND);
}

TEST(WebLayer, StickyModeScriptSupportFilesAndTheInvariant)
{
    LayerSite site;
    CWebLayer& layer = *site.layer;
    // Outside sticky mode the layer asks for no support file and adds no script.
    wxArrayString files;
    layer.IncludeResource(files);
    EXPECT_TRUE(files.IsEmpty());
    EXPECT_EQ(layer.GetDocumentReadyScript(), "");

    layer.Mode = CWebLayer::ModeSticky;
    layer.StickyOrientation = 2;
    layer.StickyOffsetX = 10;
    layer.StickyOffsetY = 20;
    // These positions, relative flags and the stretch alignment do not go with sticky mode. They
    // are set here so that the later call has something to clear.
    layer.RightPosition = "5";
    layer.BottomPosition = "6";
    layer.RelativeHorizontalPosition = layer.RelativeHorizontalSizing = true;
    layer.RelativeVerticalPosition = layer.RelativeVerticalSizing = true;
    layer.Alignment = CWebLayer::AlignStretch;
    // Orientation 2 is written as 3, and the delay is the default of 500, as nothing here changes
    // it.
    EXPECT_EQ(layer.GetDocumentReadyScript(),
              "   $(\"#Layer1\").stickylayer({orientation: 3, position: [10, 20], delay: 500});\r\n");
    // The list already holds jQuery, so the layer may add only its own script; a second jQuery
    // entry would make the count 3.
    files.Add("jquery-1.7.2.min.js");
    layer.IncludeResource(files);
    ASSERT_EQ(files.GetCount(), 2u);
    EXPECT_EQ(files[1], "zv.stickylayer.js");

    // Called for its side effect: generating the markup changes the layer itself, clearing both
    // positions and the four relative flags and turning stretch into left alignment. Code that
    // reads these fields after a publish sees the cleared values.
    layer.GetHTMLCode(false);
    EXPECT_EQ(layer.RightPosition, "");
    EXPECT_EQ(layer.BottomPosition, "");
    EXPECT_FALSE(layer.RelativeHorizontalPosition || layer.RelativeHorizontalSizing
                 || layer.RelativeVerticalPosition || layer.RelativeVerticalSizing);
    EXPECT_EQ(layer.Alignment, CWebLayer::AlignLeft);

    // A hostile name stays inside the string and the selector.
    layer.Name = "a\"); alert(1); //</script>";
    const wxString script = layer.GetDocumentReadyScript();
    EXPECT_EQ(script.Find("</script>"), wxNOT_FOUND) << script;
    EXPECT_EQ(script.Find("\"); alert"), wxNOT_FOUND) << script;
}

TEST(WebLayer, CssBytes)
{
    // After the rule's opening and the object's own background lines.
    struct Case
    {
        const char* what;
        std::function<void(CWebLayer&)> set;
        // What follows the background lines, closing brace included.
        wxString rest;
    };
    // A radius is written only together with a border. Style 0 is dotted here, while the inline
    // frame writes its style 0 as solid, so the two numberings cannot be swapped.
    const Case cases[] = {
        {"new", [](CWebLayer&) {}, "}\r\n"},
        {"radius without border", [](CWebLayer& l) { l.BorderRadius = 10; }, "}\r\n"},
        {"border, radius, opacity",
         [](CWebLayer& l) {
             l.BorderWidth = 2;
             l.BorderStyle = 7;
             // Each channel becomes two upper-case hex digits, so 1, 2, 255 gives 0102FF. Opacity
             // 50 appears as 0.50 in three forms of the property and as plain 50 in the filter.
             l.BorderColor = wxColour(1, 2, 255);
             l.BorderRadius = 4;
             l.Opacity = 50;
         },
         "   border: 2px #0102FF outset;\r\n   -moz-border-radius: 4px;\r\n"
         "   -webkit-border-radius: 4px;\r\n   border-radius: 4px;\r\n   opacity: 0.50;\r\n   -moz-opacity: 0.50;\r\n"
         "   -khtml-opacity: 0.50;\r\n   filter: alpha(opacity=50);\r\n}\r\n"},
        {"dotted", [](CWebLayer& l) { l.BorderWidth = 1; l.BorderStyle = 0; },
         "   border: 1px #000000 dotted;\r\n}\r\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LayerSite site;
        c.set(*site.layer);
        // The background lines come from the object itself, so this pins only what the layer adds
        // after them.
        EXPECT_EQ(site.layer->GetCSS(), "#Layer1\r\n{\r\n" + site.layer->GetBackgroundHTML() + c.rest);
    }
    LayerSite site;
    // Guards the comparison above, which would also pass if the background lines were empty on
    // both sides. The default colour 243, 245, 248 is F3F5F8 in hex.
    EXPECT_NE(site.layer->GetBackgroundHTML().Find("#F3F5F8"), wxNOT_FOUND);
}

TEST(WebLayer, CloneKeepsIdsButNoContainer)
{
    LayerSite site;
    CWebLayer& layer = *site.layer;
    layer.Title = "t";
    layer.Mode = 3;
    layer.DockMode = 4;
    layer.MemberIds.Add(3);
    // Set to something other than -1, so that the last check proves the clone resets it and does
    // not simply copy a default.
    layer.ContainerID = 9;
    layer.GroupID = 2;
    std::unique_ptr<CZelvanObject> copy(layer.Clone(nullptr, nullptr));
    // Clone returns the base type; the cast gives null if the copy is of another class, so the
    // ASSERT has to come before the fields are read.
    auto* clone = wxDynamicCast(copy.get(), CWebLayer);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Title, "t");
    EXPECT_EQ(clone->Mode, 3);
    EXPECT_EQ(clone->DockMode, 4);
    EXPECT_EQ(clone->MemberIds.GetCount(), 1u);
    // The copy keeps the original's id and name, so neither can tell the two apart until one of
    // them is changed.
    EXPECT_EQ(clone->ObjectID, layer.ObjectID);
    EXPECT_EQ(clone->Name, "Layer1");
    EXPECT_EQ(clone->GroupID, 2);
    EXPECT_EQ(clone->ContainerID, -1);
}
