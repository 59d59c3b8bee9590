// The slide show: its record and the body-version gate, the lists kept
// parallel, links, sizing to the first image and the Ctrl fit, its copy,
// and what it gives the published page: fragment, CSS, support files,
// ready script and the files it copies.

#include "objects/media/GalleryTestSupport.h"
#include "support/LogCapture.h"
#include "support/ObjectBaseExtras.h"
#include "support/PictureBytes.h"
#include "support/RecordArchive.h"

#include "document/ObjectKindRegistry.h"
#include "editor/EditorTestSite.h"
#include "foundation/ColorFunctions.h"
#include "foundation/FileVersions.h"
#include "foundation/JpegDecoder.h"
#include "objects/media/WebSlideShow.h"
#include "platform/AtomicFileWriter.h"
#include "platform/WorkFolder.h"
#include "support/JpegBytes.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <fstream>

using namespace gallery_test;

namespace
{
// The slide show's base record alone.
struct SlideShowBasePart
{
    CWebSlideShow& show;
    bool Serialize(wxSerialize& archive) { return show.CZelvanObject::Serialize(archive); }
};

// A string list as SerializeStringArray writes it: the count, then each
// entry.
ArchiveBytes::ItemBytes& StringList(ArchiveBytes::ItemBytes& items, const std::vector<wxString>& entries)
{
    items.Int(static_cast<int>(entries.size()));
    for (const wxString& entry : entries)
        items.Str(entry);
    return items;
}

std::string Bytes(const wxString& text)
{
    return std::string(text.utf8_str().data());
}

void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
} // namespace

TEST(WebSlideShow, DefaultsAndKind)
{
    CWebSlideShow show(wxRect(1, 2, 30, 40));
    EXPECT_EQ(show.GetName(), "SlideShow");
    EXPECT_EQ(show.GetImageIndex(), 31);
    EXPECT_EQ(show.Delay, 3);
    EXPECT_EQ(show.Effect, 0);
    EXPECT_EQ(show.Type, 0);
    EXPECT_EQ(show.EffectLength, 2);
    EXPECT_EQ(show.Easing, 0);
    EXPECT_EQ(show.Speed, 3);
    EXPECT_EQ(show.Spacing, 5);
    EXPECT_EQ(show.LightboxStyle, "fancybox");
    EXPECT_EQ(show.BorderStyle, 3);
    EXPECT_EQ(show.BorderWidth, 0);
    EXPECT_EQ(show.BorderColor, wxColour(0, 0, 0));
    EXPECT_EQ(show.HorizontalAlign, 0);
    EXPECT_EQ(show.VerticalAlign, 0);
    EXPECT_TRUE(show.OuterHTMLOnly);
    EXPECT_FALSE(show.UseDIV());
    EXPECT_EQ(show.GetCustomStyle(), "");
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16031);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebSlideShow");
    EXPECT_EQ(kind->TypeName, "SlideShow");
    EXPECT_EQ(kind->ImageIndex, 31);
    EXPECT_NE(kind->FirstUse, nullptr);
}

// The record after the base record, byte for byte; read back it writes the
// same bytes. A body of version 104 has no easing, speed, spacing or
// settings, and its paths are read with "/" and made absolute.
TEST(WebSlideShow, RecordAndTheVersionGate)
{
    CWebSlideShow show(wxRect(3, 4, 300, 200));
    show.Delay = 4;
    show.Effect = 13;
    show.Type = 3;
    show.EffectLength = 6;
    show.BorderWidth = 2;
    show.BorderColor = wxColour(1, 2, 3);
    show.LightboxStyle = "colorbox";
    show.Images.Add("https://example.com/a.jpg");
    show.Images.Add("/pics/b.png");
    show.Links.Add("http://x.example/|_blank");
    show.Links.Add("|");
    show.Titles.Add("A");
    show.Titles.Add("B");
    show.Easing = 4;
    show.Speed = 7;
    show.Spacing = 9;
    show.LightboxSettings = "opacity: 0.5";

    SlideShowBasePart base{show};
    ArchiveBytes::Bytes expected = StoreRecord(base, BodyVersionCurrent);
    ArchiveBytes::ItemBytes early;
    early.Int(4).Int(13).Int(3).Int(6).Int(2).Color(1, 2, 3).Str("colorbox");
    StringList(early, {"https://example.com/a.jpg", "/pics/b.png"});
    StringList(StringList(early, {"http://x.example/|_blank", "|"}), {"A", "B"});
    ArchiveBytes::Append(expected, early.Get());
    ArchiveBytes::Append(expected, ArchiveBytes::ItemBytes().Int(4).Int(7).Int(9).Str("opacity: 0.5").Get());
    const ArchiveBytes::Bytes written = StoreRecord(show, BodyVersionCurrent);
    EXPECT_EQ(written, expected);
    CWebSlideShow read;
    ASSERT_TRUE(LoadRecord(written, read, BodyVersionCurrent));
    EXPECT_EQ(StoreRecord(read, BodyVersionCurrent), written);
    EXPECT_EQ(read.Speed, 7);
    EXPECT_EQ(read.LightboxSettings, "opacity: 0.5");

    // Version 104: the base record without its later part, then the
    // early items only; backslashes become "/".
    const ArchiveBytes::Bytes baseBytes = StoreRecord(base, BodyVersionCurrent);
    ArchiveBytes::Bytes old(baseBytes.begin(), baseBytes.end() - ObjectBaseExtras(show).size());
    ArchiveBytes::ItemBytes oldItems;
    oldItems.Int(4).Int(13).Int(3).Int(6).Int(2).Color(1, 2, 3).Str("colorbox");
    StringList(oldItems, {"https://example.com/a.jpg", "\\pics\\b.png"});
    StringList(StringList(oldItems, {"http://x.example/|_blank", "|"}), {"A", "B"});
    ArchiveBytes::Append(old, oldItems.Get());
    CWebSlideShow older;
    ASSERT_TRUE(LoadRecord(old, older, 104));
    EXPECT_EQ(older.Easing, 0);
    EXPECT_EQ(older.Speed, 3);
    EXPECT_EQ(older.Spacing, 5);
    EXPECT_EQ(older.LightboxSettings, "");
    EXPECT_EQ(older.Delay, 4);
    EXPECT_EQ(older.Images[0], "https://example.com/a.jpg");
    EXPECT_EQ(older.Images[1], "/pics/b.png");
    EXPECT_EQ(older.Titles[1], "B");

    // Cut short anywhere in its own part: refused.
    wxLogNull quiet;
    for (size_t cut = baseBytes.size(); cut < written.size(); cut += 5)
    {
        CWebSlideShow shortRead;
        EXPECT_FALSE(LoadRecord(ArchiveBytes::Bytes(written.begin(), written.begin() + cut), shortRead,
                                BodyVersionCurrent))
            << cut;
    }
}

// Lists of other lengths than the images' (a crafted or damaged record)
// are made parallel on reading: missing links are "|", missing titles
// empty, surplus entries dropped; nothing is read past an end.
TEST(WebSlideShow, ListsAreMadeParallelOnReading)
{
    const struct
    {
        std::vector<wxString> images, links, titles;
        std::vector<wxString> links2, titles2;
    } cases[] = {
        {{"a.png", "b.png", "c.png"}, {"x|_top"}, {}, {"x|_top", "|", "|"}, {"", "", ""}},
        {{"a.png"}, {"x|", "y|", "z|"}, {"1", "2"}, {"x|"}, {"1"}},
        {{}, {"x|"}, {"t"}, {}, {}},
    };
    for (const auto& c : cases)
    {
        CWebSlideShow source(wxRect(0, 0, 10, 10));
        for (const wxString& s : c.images)
            source.Images.Add("https://h.example/" + s);
        for (const wxString& s : c.links)
            source.Links.Add(s);
        for (const wxString& s : c.titles)
            source.Titles.Add(s);
        CWebSlideShow read;
        ASSERT_TRUE(LoadRecord(StoreRecord(source, BodyVersionCurrent), read, BodyVersionCurrent));
        ASSERT_EQ(read.Images.GetCount(), c.images.size());
        EXPECT_EQ(std::vector<wxString>(read.Links.begin(), read.Links.end()), c.links2);
        EXPECT_EQ(std::vector<wxString>(read.Titles.begin(), read.Titles.end()), c.titles2);
        // Every operation over the images stays inside the lists.
        read.Type = 2;
        EXPECT_FALSE(read.GetHTMLCode(false).empty());
        EXPECT_EQ(read.GetURLCount(), static_cast<int>(c.images.size()));
    }
    // Written by code with short lists, the page is still written whole.
    CWebSlideShow shortLists(wxRect(0, 0, 10, 10));
    shortLists.Images.Add("https://h.example/a.png");
    shortLists.Images.Add("https://h.example/b.png");
    EXPECT_NE(shortLists.GetHTMLCode(true).find("b.png"), wxString::npos);
}

// Links: the link part only changes, the target stays; a "|" inside a
// field is escaped so that it reads back whole.
TEST(WebSlideShow, LinksKeepTheirTargets)
{
    CWebSlideShow show(wxRect(0, 0, 10, 10));
    show.Images.Add("https://h.example/a.png");
    show.Images.Add("https://h.example/b.png");
    show.Links.Add("http://old.example/|_blank");
    show.Links.Add("|");
    show.Titles.Add("");
    show.Titles.Add("");
    wxString url = "http://new.example/";
    show.SetURL(0, url);
    EXPECT_EQ(show.Links[0], "http://new.example/|_blank");
    EXPECT_EQ(show.GetURL(0), "http://new.example/");
    url = "http://a.example/?q=x|y";
    show.SetURL(1, url);
    EXPECT_EQ(show.Links[1], "http://a.example/?q=x\\|y|");
    EXPECT_EQ(show.GetURL(1), "http://a.example/?q=x|y");
    EXPECT_EQ(show.GetURLCount(), 2);
    EXPECT_EQ(show.GetURL(2), "");
    url = "ignored";
    show.SetURL(5, url);
    show.SetURL(-1, url);
    EXPECT_EQ(show.Links.GetCount(), 2u);

    // Assets: the images, then the local files of "file://" links.
    show.Links[1] = "file:///docs/a.pdf|";
    EXPECT_EQ(show.GetAssetCount(), 3);
    EXPECT_EQ(show.GetAssetFileName(1), "https://h.example/b.png");
    EXPECT_EQ(show.GetAssetFileName(2), "/docs/a.pdf");
    wxString moved = "/other/a.pdf";
    show.AssetsModified = false;
    show.SetAssetFileName(2, moved);
    EXPECT_EQ(show.GetAssetFileName(2), "/other/a.pdf");
    EXPECT_TRUE(show.AssetsModified);
    moved = "/pics/c.png";
    show.SetAssetFileName(0, moved);
    EXPECT_EQ(show.Images[0], "/pics/c.png");

    show.Links[0] = "javascript:popupwnd('x.html','',1,1)|";
    EXPECT_TRUE(show.IncludePopupScript());
    EXPECT_TRUE(show.IncludePngFix());
    show.Images[0] = "/pics/c.jpg";
    show.Images[1] = "/pics/d.JPG";
    EXPECT_FALSE(show.IncludePngFix());
    show.Images[1] = "/pics/d.PNG";
    EXPECT_TRUE(show.IncludePngFix());
}

// The first image sizes a new slide show; later images do not; Restore
// Original Size gives the first image's size back; a web address or a
// missing file leaves the size as drawn.
TEST(WebSlideShow, SizedToTheFirstImage)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder{"orvelle-slideshow-size"};
    ASSERT_TRUE(WriteTestPicture(folder.W() + "/wide.png", 40, 20, *wxRED));
    ASSERT_TRUE(WriteTestPicture(folder.W() + "/tall.png", 10, 30, *wxBLUE));
    CWebSlideShow show(wxRect(5, 6, 100, 100));
    show.Initialize(folder.W() + "/wide.png");
    EXPECT_EQ(show.Rect, wxRect(5, 6, 40, 20));
    EXPECT_TRUE(show.AssetsModified);
    show.Initialize(folder.W() + "/tall.png");
    EXPECT_EQ(show.Rect, wxRect(5, 6, 40, 20));
    EXPECT_EQ(show.Links.GetCount(), 2u);
    EXPECT_EQ(show.Links[1], "|");
    EXPECT_EQ(show.Titles[1], "");
    show.Rect = wxRect(5, 6, 333, 444);
    show.RestoreOriginalSize();
    EXPECT_EQ(show.Rect, wxRect(5, 6, 40, 20));

    for (const wxString& first : {wxString("https://127.0.0.1:9/a.png"), folder.W() + "/none.png"})
    {
        CWebSlideShow other(wxRect(1, 1, 60, 40));
        other.Initialize(first);
        EXPECT_EQ(other.Rect, wxRect(1, 1, 60, 40));
        other.RestoreOriginalSize();
        EXPECT_EQ(other.Rect, wxRect(1, 1, 60, 40));
    }
}

// The canvas shows the first picture only: a damaged one among the others
// is named as the first would be, once while the program runs, whether it
// is added or the list is taken from the dialog, again and again.
TEST(WebSlideShow, ADamagedPictureIsNamedOnce)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder{"orvelle-slideshow-damaged"};
    ASSERT_TRUE(WriteTestPicture(folder.W() + "/first.png", 40, 20, *wxRED));
    const wxString damaged = folder.W() + "/cut once.png";
    ASSERT_TRUE(PictureBytes::WriteFile(damaged.ToStdString(), PictureBytes::CutPng(PictureBytes::BlackPng(40, 30))));
    LogCapture log;
    CWebSlideShow show(wxRect(5, 6, 100, 100));
    show.Initialize(folder.W() + "/first.png");
    EXPECT_TRUE(log.Warnings().empty());
    show.Initialize(damaged);
    EXPECT_EQ(log.Warnings(), wxArrayString(1, "The picture \"" + damaged + "\" is damaged and is not shown."));
    CWebSlideShow reopened(wxRect(5, 6, 100, 100));
    reopened.TakeImages(show.Images, show.Links, show.Titles);
    reopened.TakeImages(show.Images, show.Links, show.Titles);
    EXPECT_EQ(log.Warnings().size(), 1u);
}

// Dragging the bottom-right handle with Ctrl held in the canvas's mouse
// event keeps the first image's proportions; without Ctrl, on another
// handle or turned, the rectangle is taken as dragged.
TEST(WebSlideShow, CtrlDragFitsTheFirstImage)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder{"orvelle-slideshow-ctrl"};
    ASSERT_TRUE(WriteTestPicture(folder.W() + "/wide.png", 400, 200, *wxRED));
    ASSERT_TRUE(WriteTestPicture(folder.W() + "/tall.png", 200, 400, *wxRED));
    EditorTestSite site;
    const struct
    {
        const char* picture;
        bool ctrl;
        int handle, angle;
        wxSize expected;
    } cases[] = {
        {"wide.png", true, 5, 0, {300, 150}},  {"tall.png", true, 5, 0, {150, 300}},
        {"wide.png", false, 5, 0, {300, 300}}, {"wide.png", true, 3, 0, {300, 300}},
        {"wide.png", true, 5, 30, {300, 300}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.picture << " " << c.ctrl << " " << c.handle << " " << c.angle);
        auto* show = site.Add(new CWebSlideShow(wxRect(0, 0, 10, 10)));
        show->View = site.view;
        show->Initialize(folder.W() + "/" + c.picture);
        wxMouseEvent move(wxEVT_MOTION);
        move.SetControlDown(c.ctrl);
        site.canvas->GetEventHandler()->ProcessEvent(move);
        show->Angle = c.angle;
        show->HitHandle = c.handle;
        show->MoveTo(wxRect(0, 0, 300, 300), site.view);
        EXPECT_EQ(show->Rect.GetSize(), c.expected);
    }
}

TEST(WebSlideShow, CloneKeepsTheShowAndItsIdentity)
{
    OnPage<CWebSlideShow> site(wxRect(1, 2, 300, 200));
    CWebSlideShow& show = *site.object;
    show.Delay = 9;
    show.Effect = 5;
    show.Type = 3;
    show.EffectLength = 4;
    show.Easing = 2;
    show.Speed = 8;
    show.Spacing = 1;
    show.LightboxStyle = "colorbox";
    show.LightboxSettings = "s";
    show.Images.Add("https://h.example/a.png");
    show.Links.Add("x|_top");
    show.Titles.Add("t");
    show.BorderWidth = 3;
    CZelvanObject* made = show.Clone(&site.doc, site.page);
    auto* copy = wxDynamicCast(made, CWebSlideShow);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name, show.Name);
    EXPECT_EQ(copy->ObjectID, show.ObjectID);
    EXPECT_EQ(copy->Rect, show.Rect);
    EXPECT_EQ(StoreRecord(*copy, BodyVersionCurrent), StoreRecord(show, BodyVersionCurrent));
}

// ---------------------------------------------------------------------------
// The published page

namespace
{
const char* const ImgStyle = "<img style=\"border-width:0;left:0px;top:0px;";

struct SlideShowPage : public OnPage<CWebSlideShow>
{
    SlideShowPage()
        : OnPage<CWebSlideShow>(wxRect(10, 20, 300, 200))
    {
        object->Name = "SlideShow1";
    }
};
} // namespace

// The fragment of the four looks, byte for byte.
TEST(WebSlideShowPage, FragmentOfEachLook)
{
    REQUIRE_DISPLAY();
    GalleryScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder pictures{"orvelle-slideshow-fragment"};
    const wxString first = pictures.W() + "/a b.jpg";
    ASSERT_TRUE(WriteTestPicture(first, 400, 200, *wxRED, wxBITMAP_TYPE_JPEG));

    const std::string title = "T &quot;1&quot; &lt;x&gt; &amp;";
    const std::string shownFirst = std::string(ImgStyle) + "width:296px;height:196px;\" src=\"images/a%20b.jpg\" alt=\"" +
                                   title + "\" title=\"" + title + "\">";
    const std::string divStart =
        "<div id=\"SlideShow1\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;";
    const struct
    {
        const char* what;
        int type, effect;
        bool visible;
        const char* style;
        std::string expected;
    } cases[] = {
        {"border", 0, 1, true, "fancybox",
         divStart + "border:2px #010203 solid;z-index:$Z_INDEX$;color:red;\">\r\n"
                    "<a href=\"http://x.example/?a=1&amp;b=2\" target=\"_blank\">" +
             shownFirst + "</a>\r\n" + ImgStyle +
             "width:296px;height:196px;display:none;\" src=\"https://cdn.example/p.png\" alt=\"\" title=\"\">\r\n"
             "</div>"},
        {"hidden", 1, 0, false, "fancybox",
         divStart + "visibility:hidden;border:2px #010203 solid;z-index:$Z_INDEX$;color:red;\">\r\n"
                    "<a href=\"http://x.example/?a=1&amp;b=2\" target=\"_blank\">" +
             shownFirst + "</a>\r\n" + ImgStyle +
             "width:296px;height:196px;display:none;\" src=\"https://cdn.example/p.png\" alt=\"\" title=\"\">\r\n"
             "</div>"},
        {"Ken Burns overflow", 0, 19, true, "fancybox",
         divStart + "overflow:hidden;border:2px #010203 solid;z-index:$Z_INDEX$;color:red;\">\r\n"
                    "<a href=\"http://x.example/?a=1&amp;b=2\" target=\"_blank\">" +
             shownFirst + "</a>\r\n" + ImgStyle +
             "width:296px;height:196px;display:none;\" src=\"https://cdn.example/p.png\" alt=\"\" title=\"\">\r\n"
             "</div>"},
        {"lightbox", 2, 0, true, "fancybox",
         divStart + "border:2px #010203 solid;z-index:$Z_INDEX$;color:red;\">\r\n"
                    "<a href=\"images/a%20b.jpg\" target=\"_blank\" rel=\"SlideShow1\" title=\"" +
             title + "\">" + shownFirst +
             "</a>\r\n"
             "<a href=\"https://cdn.example/p.png\" target=\"\" rel=\"SlideShow1\" title=\"\">" +
             ImgStyle +
             "width:296px;height:196px;display:none;\" src=\"https://cdn.example/p.png\" alt=\"\" title=\"\"></a>\r\n"
             "</div>"},
        {"cycle", 2, 0, true, "cycle",
         divStart + "border:2px #010203 solid;z-index:$Z_INDEX$;color:red;\">\r\n"
                    "<a href=\"images/a%20b.jpg\" target=\"_blank\" rel=\"\" title=\"" +
             title + "\">" + shownFirst +
             "</a>\r\n"
             "<a href=\"https://cdn.example/p.png\" target=\"\" rel=\"\" title=\"\">" +
             ImgStyle +
             "width:296px;height:196px;\" src=\"https://cdn.example/p.png\" alt=\"\" title=\"\"></a>\r\n"
             "</div>"},
        // 400 x 200 at a height of 196; a picture that cannot be read takes
        // the size before it.
        {"conveyer belt", 3, 0, true, "fancybox",
         divStart + "overflow:hidden;border:2px #010203 solid;z-index:$Z_INDEX$;color:red;\">\r\n"
                    "<a href=\"http://x.example/?a=1&amp;b=2\" target=\"_blank\">" +
             std::string(ImgStyle) + "width:392px;height:196px;\" src=\"images/a%20b.jpg\" alt=\"" + title +
             "\" title=\"" + title + "\"></a>\r\n" + ImgStyle +
             "width:392px;height:196px;display:none;\" src=\"https://cdn.example/p.png\" alt=\"\" title=\"\">\r\n"
             "</div>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SlideShowPage site;
        CWebSlideShow& show = *site.object;
        show.Type = c.type;
        show.Effect = c.effect;
        show.Visible = c.visible;
        show.LightboxStyle = c.style;
        show.BorderWidth = 2;
        show.BorderStyle = 0;
        show.BorderColor = wxColour(1, 2, 3);
        show.CustomStyleHTML = "color:red;";
        show.BeforeTagHTML = "<!--before-->";
        show.AfterTagHTML = "<!--after-->";
        show.Images.Add(first);
        show.Images.Add("https://cdn.example/p.png");
        show.Links.Add("http://x.example/?a=1&b=2|_blank");
        show.Links.Add("|");
        show.Titles.Add("T \"1\" <x> &");
        show.Titles.Add("");
        EXPECT_EQ(Bytes(show.GetHTMLCode(false)), "<!--before-->" + c.expected + "<!--after-->");
        std::string inner = c.expected;
        inner.erase(inner.find("color:red;"), 10);
        EXPECT_EQ(Bytes(show.GetHTMLCode(true)), inner);
    }
}

// Support files, CSS and the ready script, as one table.
TEST(WebSlideShowPage, SupportFilesCssAndReadyScript)
{
    REQUIRE_DISPLAY();
    GalleryScope scope;
    ASSERT_TRUE(scope.HasApp());
    // A style whose script takes every placeholder and gives settings.
    const std::filesystem::path custom = scope.Resources().Path() / "lightbox" / "custom";
    WriteText(custom / "lightbox.ini", "[init]\nscript=go('$ID$', $WIDTH$, $HEIGHT$, {$SETTINGS$});\n"
                                       "settings=speed: '$ID$'\n[attribute]\nrel=$ID$\n");
    WriteText(custom / "custom.js", "var custom = 1;\n");

    const std::vector<std::string> effects = {
        "jquery-1.7.2.min.js",          "jquery.effects.core.min.js", "jquery.effects.blind.min.js",
        "jquery.effects.bounce.min.js", "jquery.effects.clip.min.js", "jquery.effects.drop.min.js",
        "jquery.effects.fold.min.js",   "jquery.effects.scale.min.js", "jquery.effects.slide.min.js",
        "zv.slideshow.js"};
    const std::string start = "   $(\"#SlideShow1\").slideshow(\r\n   {\r\n";
    const struct
    {
        const char* what;
        int type, delay, effect, length, easing;
        const char* style;
        std::vector<std::string> files;
        std::string script;
    } cases[] = {
        {"fade", 0, 3, 1, 2, 0, "", effects,
         start + "      interval: 5000,\r\n      type: 'sequence',\r\n      effect: 'fade',\r\n"
                 "      direction: '',\r\n      effectlength: 2000\r\n   });\r\n"},
        {"delay 0", 1, 0, 2, 2, 0, "", effects,
         start + "      current: 0,\r\n      interval: 0,\r\n      type: 'random',\r\n      effect: 'slide',\r\n"
                 "      direction: 'left',\r\n      effectlength: 2000\r\n   });\r\n"},
        {"Ken Burns", 0, 3, 19, 5, 0, "", effects,
         start + "      interval: 5000,\r\n      type: 'sequence',\r\n      effect: 'kenburns',\r\n"
                 "      direction: '',\r\n      effectlength: 5000\r\n   });\r\n"},
        {"Ken Burns, longer delay", 0, 7, 19, 5, 0, "", effects,
         start + "      interval: 7000,\r\n      type: 'sequence',\r\n      effect: 'kenburns',\r\n"
                 "      direction: '',\r\n      effectlength: 7000\r\n   });\r\n"},
        {"Drop Up with easing", 0, 1, 13, 1, 4, "", effects,
         start + "      interval: 2000,\r\n      type: 'sequence',\r\n      effect: 'drop',\r\n"
                 "      direction: 'up',\r\n      easing: 'easeOutQuad',\r\n      effectlength: 1000\r\n   });\r\n"},
        {"Blocks, no effect length", 0, 2, 8, 0, 0, "", effects,
         start + "      interval: 2000,\r\n      type: 'sequence',\r\n      effect: 'blocks',\r\n"
                 "      direction: '',\r\n      effectlength: 0\r\n   });\r\n"},
        {"None", 0, 4, 0, 3, 0, "", effects,
         start + "      interval: 4000,\r\n      type: 'sequence',\r\n      effect: 'none',\r\n"
                 "      direction: '',\r\n      effectlength: 3000\r\n   });\r\n"},
        {"unknown effect and easing", 0, 1, 20, 1, 99, "", effects,
         start + "      interval: 2000,\r\n      type: 'sequence',\r\n      effect: '',\r\n"
                 "      direction: '',\r\n      easing: '',\r\n      effectlength: 1000\r\n   });\r\n"},
        {"conveyer belt", 3, 3, 0, 2, 0, "", {"jquery-1.7.2.min.js", "zv.conveyerbelt.js"},
         "   if ($.fn.conveyerbelt) $(\"#SlideShow1\").conveyerbelt({speed:7, spacing: 2});\r\n"},
        {"lightbox", 2, 3, 0, 2, 0, "custom", {"jquery-1.7.2.min.js"},
         "go('SlideShow1', 300, 200, {speed: '$ID$'});\r\n"},
        {"lightbox without a style", 2, 3, 0, 2, 0, "", {"jquery-1.7.2.min.js"}, ""},
        {"lightbox of a style not shipped", 2, 3, 0, 2, 0, "../custom", {"jquery-1.7.2.min.js"}, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SlideShowPage site;
        CWebSlideShow& show = *site.object;
        show.Type = c.type;
        show.Delay = c.delay;
        show.Effect = c.effect;
        show.EffectLength = c.length;
        show.Easing = c.easing;
        show.Speed = 7;
        show.Spacing = 2;
        show.LightboxStyle = c.style;
        wxArrayString files;
        files.Add("jquery-1.7.2.min.js");
        show.IncludeResource(files);
        EXPECT_EQ(std::vector<std::string>(files.begin(), files.end()), c.files);
        EXPECT_EQ(Bytes(show.GetDocumentReadyScript()), c.script);
        EXPECT_EQ(Bytes(show.GetHeaderHTML()),
                  std::string(c.style) == "custom"
                      ? "<script type=\"text/javascript\" src=\"./custom/custom.js\"></script>\r\n"
                      : "");
    }

    // The settings are taken from the style once and kept with the object.
    SlideShowPage site;
    CWebSlideShow& show = *site.object;
    show.Type = 2;
    show.LightboxStyle = "custom";
    EXPECT_EQ(Bytes(show.GetDocumentReadyScript()), "go('SlideShow1', 300, 200, {speed: '$ID$'});\r\n");
    EXPECT_EQ(show.LightboxSettings, "speed: '$ID$'");
    WriteText(custom / "lightbox.ini", "[init]\nscript=go({$SETTINGS$});\nsettings=other\n");
    EXPECT_EQ(Bytes(show.GetDocumentReadyScript()), "go({speed: '$ID$'});\r\n");

    // CSS: nothing by default; opacity, then the shadow, each its block.
    EXPECT_EQ(show.GetCSS(), "");
    show.Opacity = 50;
    show.BoxShadowOffsetX = 2;
    show.BoxShadowBlur = 3;
    show.BoxShadowColor = wxColour(10, 20, 30);
    EXPECT_EQ(show.GetCSS(), "#SlideShow1\r\n{\r\n" + GetOpacityCSS(50, false) + "}\r\n#SlideShow1\r\n{\r\n" +
                                 GetBoxShadowCSS(2, 0, 3, wxColour(10, 20, 30), 255) + "}\r\n");
    show.Opacity = 100;
    EXPECT_EQ(show.GetCSS(),
              "#SlideShow1\r\n{\r\n" + GetBoxShadowCSS(2, 0, 3, wxColour(10, 20, 30), 255) + "}\r\n");
    EXPECT_NE(GetBoxShadowCSS(2, 0, 3, wxColour(10, 20, 30), 255), "");
}

// Hostile texts stay inside their attribute and the selector inside its
// string.
TEST(WebSlideShowPage, HostileTextsAreEscaped)
{
    SlideShowPage site;
    CWebSlideShow& show = *site.object;
    show.Name = "a\"b";
    show.Images.Add("https://h.example/x.png?\"><script>");
    show.Links.Add("javascript:alert(\"x\")\"><b>|_\"blank");
    show.Titles.Add("\"><script>alert(1)</script>");
    const std::string html = Bytes(show.GetHTMLCode(false));
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_NE(html.find("id=\"a&quot;b\""), std::string::npos);
    EXPECT_NE(html.find("target=\"_&quot;blank\""), std::string::npos);
    const std::string script = Bytes(show.GetDocumentReadyScript());
    EXPECT_EQ(script.find("a\"b"), std::string::npos);
    EXPECT_EQ(script.rfind("   $(\"#a\\\\22 b\").slideshow(", 0), 0u) << script;
}

// Published files: the images under their own names (two different files
// never under one name), the linked local files, the lightbox style's
// files; a web address is not copied; a file that cannot be copied fails
// the publish; unchanged assets are skipped when only modified files go.
TEST(WebSlideShowPage, PublishedFiles)
{
    REQUIRE_DISPLAY();
    GalleryScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder pictures{"orvelle-slideshow-files"};
    ScratchFolder out{"orvelle-slideshow-out"};
    std::filesystem::create_directories(pictures.Path() / "one");
    std::filesystem::create_directories(pictures.Path() / "two");
    ASSERT_TRUE(WriteTestPicture(pictures.W("one/same name.png"), 4, 3, *wxRED));
    ASSERT_TRUE(WriteTestPicture(pictures.W("two/same name.png"), 5, 3, *wxBLUE));
    WriteText(pictures.Path() / "doc.pdf", "%PDF-1.4\n");

    SlideShowPage site;
    CWebSlideShow& show = *site.object;
    show.Type = 2;
    for (const char* file : {"one/same name.png", "two/same name.png", "one/same name.png"})
        show.Images.Add(pictures.W(file));
    show.Images.Add("https://h.example/web.png");
    show.Links.Add("file://" + pictures.W("doc.pdf") + "|");
    for (int i = 0; i < 3; ++i)
        show.Links.Add("|");
    for (int i = 0; i < 4; ++i)
        show.Titles.Add("");
    show.AssetsModified = true;
    wxString folder = out.W();
    ASSERT_TRUE(show.CopyObjectSpecificFiles(folder, false));
    const std::filesystem::path images = out.Path() / "images";
    EXPECT_EQ(wxImage(wxString((images / "same name.png").string())).GetWidth(), 4);
    EXPECT_EQ(wxImage(wxString((images / "same name_1.png").string())).GetWidth(), 5);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(images), std::filesystem::directory_iterator()), 2);
    EXPECT_EQ(ReadFile(out.Path() / "files" / "doc.pdf"), "%PDF-1.4\n");
    EXPECT_TRUE(std::filesystem::exists(out.Path() / "fancybox" / "jquery.fancybox.min.js"));
    EXPECT_FALSE(std::filesystem::exists(out.Path() / "fancybox" / "lightbox.ini"));
    const std::string html = Bytes(show.GetHTMLCode(true));
    EXPECT_NE(html.find("src=\"images/same%20name.png\""), std::string::npos);
    EXPECT_NE(html.find("src=\"images/same%20name_1.png\""), std::string::npos);
    EXPECT_NE(html.find("src=\"https://h.example/web.png\""), std::string::npos);
    EXPECT_EQ(html.find("same%20name_2"), std::string::npos) << "the same file keeps its one name";

    // Only modified files: nothing while the assets are unchanged.
    ScratchFolder again{"orvelle-slideshow-again"};
    wxString againFolder = again.W();
    show.AssetsModified = false;
    EXPECT_TRUE(show.CopyObjectSpecificFiles(againFolder, true));
    EXPECT_TRUE(std::filesystem::is_empty(again.Path()));

    // A picture that is gone or damaged (a PNG cut short), or a linked file
    // that is gone: the publish fails, the other files are still written.
    {
        const std::string whole = ReadFile(pictures.Path() / "one" / "same name.png");
        WriteText(pictures.Path() / "cut.png", PictureBytes::CutPng(whole));
    }
    for (const char* gone : {"image", "damaged", "link"})
    {
        SCOPED_TRACE(gone);
        ScratchFolder failed{"orvelle-slideshow-failed"};
        wxString failedFolder = failed.W();
        CWebSlideShow broken(wxRect(0, 0, 10, 10));
        const std::string first = std::string(gone) == "image"     ? "missing.png"
                                  : std::string(gone) == "damaged" ? "cut.png"
                                                                   : "one/same name.png";
        broken.Images.Add(pictures.W(first));
        broken.Images.Add(pictures.W("two/same name.png"));
        broken.Links.Add(std::string(gone) == "link" ? "file://" + pictures.W("missing.pdf") + "|" : wxString("|"));
        broken.Links.Add("|");
        broken.Titles.Add("");
        broken.Titles.Add("");
        wxLogNull quiet;
        EXPECT_FALSE(broken.CopyObjectSpecificFiles(failedFolder, false));
        EXPECT_TRUE(std::filesystem::exists(failed.Path() / "images" / "same name.png"));
        EXPECT_FALSE(std::filesystem::exists(failed.Path() / "images" / "cut.png"));
        // A picture that is gone or damaged is left out of the show too: the
        // other one is the first, shown.
        if (std::string(gone) != "link")
        {
            const std::string shown = Bytes(broken.GetHTMLCode(true));
            EXPECT_EQ(shown.find(first), std::string::npos) << shown;
            EXPECT_NE(shown.find("<img style=\"border-width:0;left:0px;top:0px;width:10px;height:10px;\" "
                                 "src=\"images/same%20name.png\""),
                      std::string::npos)
                << shown;
        }
    }
}

// Into publishing's work folder (copied or uploaded from there, then
// removed) a picture published as it is goes as a link to its file, also
// over a name taken there already: its bytes are copied once, where they
// are published. A picture scaled down is written there; the file itself
// is left as it was. Any other folder gets copies.
TEST(WebSlideShowPage, PicturesPublishedAsTheyAreAreLinkedIntoAWorkFolder)
{
    REQUIRE_DISPLAY();
    GalleryScope scope;
    ASSERT_TRUE(scope.HasApp());
    PictureBytes::EnsureImageHandlers();
    ScratchFolder pictures{"orvelle-slideshow-linked"};
    ASSERT_TRUE(WriteTestPicture(pictures.W("small.png"), 40, 30, *wxRED));
    ASSERT_TRUE(WriteTestPicture(pictures.W("other.png"), 20, 10, *wxBLUE));
    WriteText(pictures.Path() / "wide.png", PictureBytes::BlackPng(8200, 4100));
    const std::string small = ReadFile(pictures.Path() / "small.png");

    SlideShowPage site;
    CWebSlideShow& show = *site.object;
    show.Rect = wxRect(0, 0, 400, 300);
    for (const char* file : {"small.png", "other.png", "wide.png"})
    {
        show.Images.Add(pictures.W(file));
        show.Links.Add("|");
        show.Titles.Add("");
    }
    const wxString root = CWorkFolder::GetRoot();
    if (wxFileName::DirExists(CWorkFolder::GetPath("~publish")))
        CWorkFolder::RemoveTree(CWorkFolder::GetPath("~publish"), root);
    const wxString work = CWorkFolder::MakePrivateFolder(root, "~publish");
    ASSERT_FALSE(work.empty());
    const std::filesystem::path images = std::filesystem::path(work.ToStdString()) / "images";
    // A name taken already: replaced by the link.
    WriteText(images / "other.png", "an earlier file");
    wxString folder = work;
    ASSERT_TRUE(show.CopyObjectSpecificFiles(folder, false));
    for (const char* file : {"small.png", "other.png"})
    {
        SCOPED_TRACE(file);
        ASSERT_TRUE(std::filesystem::is_symlink(images / file));
        EXPECT_EQ(std::filesystem::read_symlink(images / file), pictures.Path() / file);
    }
    EXPECT_EQ(ReadFile(images / "small.png"), small);
    EXPECT_FALSE(std::filesystem::is_symlink(images / "wide.png"));
    EXPECT_EQ(wxImage(wxString((images / "wide.png").string()), wxBITMAP_TYPE_PNG).GetSize(), wxSize(400, 200));
    EXPECT_FALSE(std::filesystem::exists(images / "other.png.link~"));

    // Removing the work folder leaves the pictures.
    EXPECT_TRUE(CWorkFolder::RemoveTree(work, root));
    EXPECT_EQ(ReadFile(pictures.Path() / "small.png"), small);
    EXPECT_TRUE(std::filesystem::exists(pictures.Path() / "other.png"));

    // Anywhere else, another work folder too, every picture is a copy of
    // its own.
    ScratchFolder out{"orvelle-slideshow-linked-out"};
    const wxString preview = CWorkFolder::MakePrivateFolder(root, "~publish-not");
    for (const wxString& other : {out.W(), preview})
    {
        SCOPED_TRACE(other.ToStdString());
        wxString otherFolder = other;
        ASSERT_TRUE(show.CopyObjectSpecificFiles(otherFolder, false));
        const std::filesystem::path copy = std::filesystem::path(other.ToStdString()) / "images" / "small.png";
        EXPECT_FALSE(std::filesystem::is_symlink(copy));
        EXPECT_EQ(ReadFile(copy), small);
    }
    CWorkFolder::RemoveTree(preview, root);
}

TEST(WebSlideShowPage, APictureTooLargeToShowIsPublishedAtTheShowsSize)
{
    REQUIRE_DISPLAY();
    GalleryScope scope;
    ASSERT_TRUE(scope.HasApp());
    PictureBytes::EnsureImageHandlers();
    ScratchFolder pictures{"orvelle-slideshow-large"};
    ScratchFolder out{"orvelle-slideshow-large-out"};
    // Just over the pixel bound of the canvas: 8200 x 4100; and one far
    // beyond what is ever decoded.
    WriteText(pictures.Path() / "wide.png", PictureBytes::BlackPng(8200, 4100));
    WriteText(pictures.Path() / "huge.png", PictureBytes::PngHeader(40000, 40000));
    ASSERT_TRUE(WriteTestPicture(pictures.W("small.png"), 40, 30, *wxRED));

    SlideShowPage site;
    CWebSlideShow& show = *site.object;
    show.Rect = wxRect(0, 0, 400, 300);
    for (const char* file : {"wide.png", "small.png"})
    {
        show.Images.Add(pictures.W(file));
        show.Links.Add("|");
        show.Titles.Add("");
    }
    show.AssetsModified = true;
    wxString folder = out.W();
    {
        LogCapture log;
        ASSERT_TRUE(show.CopyObjectSpecificFiles(folder, false));
        EXPECT_TRUE(log.Errors().empty());
    }
    // Scaled to fit the show, under its own name; a small one is copied.
    const wxImage wide(wxString((out.Path() / "images" / "wide.png").string()), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(wide.IsOk());
    EXPECT_EQ(wide.GetSize(), wxSize(400, 200));
    EXPECT_EQ(ReadFile(out.Path() / "images" / "small.png"), ReadFile(pictures.Path() / "small.png"));
    EXPECT_NE(Bytes(show.GetHTMLCode(true)).find("src=\"images/wide.png\""), std::string::npos);

    // Too large to decode at all: left out, and the reason names the file.
    show.Images[1] = pictures.W("huge.png");
    ScratchFolder failed{"orvelle-slideshow-large-failed"};
    wxString failedFolder = failed.W();
    LogCapture log;
    EXPECT_FALSE(show.CopyObjectSpecificFiles(failedFolder, false));
    EXPECT_FALSE(std::filesystem::exists(failed.Path() / "images" / "huge.png"));
    EXPECT_TRUE(std::filesystem::exists(failed.Path() / "images" / "wide.png"));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "The picture \"" + pictures.W("huge.png")
                                   + "\" is too large (40000 x 40000 pixels; at most 134217728 pixels).");
}

// A picture over the canvas's bound that its publish refuses (damaged, found
// only by the decode that scales it, or too large to decode at all) is left
// out of the page as out of the files, and the publish names it.
TEST(WebSlideShowPage, APictureRefusedForItsFilesIsLeftOutOfThePage)
{
    REQUIRE_DISPLAY();
    GalleryScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder pictures{"orvelle-slideshow-refused"};
    const std::string wide = PictureBytes::BlackPng(8200, 4100);
    WriteText(pictures.Path() / "cut.png", PictureBytes::CutPng(wide));
    WriteText(pictures.Path() / "huge.png", PictureBytes::PngHeader(40000, 40000));
    ASSERT_TRUE(WriteTestPicture(pictures.W("small.png"), 40, 30, *wxRED));
    const struct
    {
        const char* file;
        wxString error;
    } cases[] = {
        {"cut.png", "The picture \"" + pictures.W("cut.png") + "\" is damaged and is not published."},
        {"huge.png", "The picture \"" + pictures.W("huge.png")
                         + "\" is too large (40000 x 40000 pixels; at most 134217728 pixels)."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        SlideShowPage site;
        CWebSlideShow& show = *site.object;
        show.Rect = wxRect(0, 0, 400, 300);
        for (const char* file : {c.file, "small.png"})
        {
            show.Images.Add(pictures.W(file));
            show.Links.Add("|");
            show.Titles.Add("");
        }
        show.AssetsModified = true;
        ScratchFolder out{"orvelle-slideshow-refused-out"};
        wxString folder = out.W();
        LogCapture log;
        const std::string page = Bytes(show.GetHTMLCode(true));
        EXPECT_FALSE(show.CopyObjectSpecificFiles(folder, false));
        EXPECT_EQ(log.Errors(), wxArrayString(1, c.error));
        EXPECT_FALSE(std::filesystem::exists(out.Path() / "images" / c.file));
        EXPECT_EQ(page.find(c.file), std::string::npos) << page;
        EXPECT_NE(page.find("<img style=\"border-width:0;left:0px;top:0px;width:400px;height:300px;\" "
                            "src=\"images/small.png\""),
                  std::string::npos)
            << page;
    }
}

// A publish asks about each picture for the page and again for its files;
// each picture is decoded for its check once, in a show of more pictures
// than half of the answers kept, and not again while the files stay as they
// are. A JPEG cut in its last scan is still found, left out and named.
TEST(WebSlideShowPage, APublishDecodesEachPictureOnce)
{
    REQUIRE_DISPLAY();
    GalleryScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder pictures{"orvelle-slideshow-checks"};
    jpeg_bytes::Options options;
    options.width = 48;
    options.height = 32;
    options.progressive = true;
    const std::string photo = jpeg_bytes::Encode(options, [](int x, int y, unsigned char* p) {
        p[0] = static_cast<unsigned char>(x * 37 + y * 11);
        p[1] = static_cast<unsigned char>(x * y);
        p[2] = static_cast<unsigned char>(y * 53);
    });
    constexpr int count = 300;
    const auto name = [](int i) { return "photo" + std::to_string(i) + ".jpg"; };
    SlideShowPage site;
    CWebSlideShow& show = *site.object;
    show.Rect = wxRect(0, 0, 48, 32);
    for (int i = 0; i < count; ++i)
    {
        WriteText(pictures.Path() / name(i), i == count - 1 ? photo.substr(0, photo.size() - 20) : photo);
        show.Images.Add(pictures.W(name(i)));
        show.Links.Add("|");
        show.Titles.Add("");
    }
    struct Published
    {
        unsigned long long decodes;
        bool ok;
        std::string page;
        wxArrayString errors;
    };
    const auto publish = [&show]() {
        ScratchFolder out{"orvelle-slideshow-checks-out"};
        wxString folder = out.W();
        CAtomicFileWriter::SyncBatch batch(CAtomicFileWriter::SyncBatch::WorkFiles);
        LogCapture log;
        const unsigned long long before = CJpegDecoder::Decodes();
        Published published;
        published.page = Bytes(show.GetHTMLCode(true));
        published.ok = show.CopyObjectSpecificFiles(folder, false);
        published.decodes = CJpegDecoder::Decodes() - before;
        published.errors = log.Errors();
        return published;
    };
    const wxString damaged = pictures.W(name(count - 1));
    const Published first = publish();
    EXPECT_EQ(first.decodes, static_cast<unsigned long long>(count));
    EXPECT_FALSE(first.ok);
    EXPECT_EQ(first.errors, wxArrayString(1, "The picture \"" + damaged + "\" is damaged and is not published."));
    EXPECT_EQ(first.page.find(name(count - 1)), std::string::npos);
    EXPECT_NE(first.page.find(name(count - 2)), std::string::npos);

    const Published again = publish();
    EXPECT_EQ(again.decodes, 0u);
    EXPECT_EQ(again.errors.size(), 1u);

    // The damaged picture replaced by a sound one: only it is decoded again.
    WriteText(pictures.Path() / name(count - 1), photo);
    const Published mended = publish();
    EXPECT_EQ(mended.decodes, 1u);
    EXPECT_TRUE(mended.ok);
    EXPECT_TRUE(mended.errors.empty());
    EXPECT_NE(mended.page.find(name(count - 1)), std::string::npos);
}
