// The roll-over in a published page: the fragment, the head's style sheet
// and the document-ready script as exact text, names escaped for each place
// they go, the picture files in the folders the addresses name, and the
// pictures swapping under the mouse in headless Chromium.

#include "objects/images/ImageTestSupport.h"

#include "foundation/ColorFunctions.h"
#include "objects/images/WebImage.h"
#include "objects/images/WebRollOver.h"
#include "support/FileSizeLimit.h"
#include "support/HeadlessBrowser.h"
#include "support/LogCapture.h"
#include "support/PictureBytes.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <map>

#include <sys/stat.h>

namespace
{
wxString WithDuration(wxString text, int duration)
{
    text.Replace("{d}", wxString::Format("%d", duration));
    return text;
}

// A roll-over of 120 x 80 named RollOver1 with two pictures in a folder.
struct RollOverSite
{
    RollOverSite()
    {
        up = folder.W() + "/up.png";
        over = folder.W() + "/over.png";
        WriteTestPicture(up, 12, 8, *wxRED);
        WriteTestPicture(over, 300, 200, *wxBLUE);
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        rollOver = new CWebRollOver(wxRect(10, 20, 120, 80));
        doc.Add(page, rollOver);
        rollOver->Name = "RollOver1";
        rollOver->InitialImage = up;
        rollOver->MouseOverImage = over;
        rollOver->AlternateText = "A";
    }
    ImagePublishScope scope;
    ScratchFolder folder{"orvelle-rollover"};
    wxString up, over;
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    CWebRollOver* rollOver = nullptr; // owned by the page
};

const char* const RollOverHover = "   $(\"#RollOver1 a\").hover(function()\r\n   {\r\n";
const char* const RollOverBetween = "   }, function()\r\n   {\r\n";
const char* const RollOverEnd = "   })\r\n";

// A 40 by 30 PNG cut short in its image data, written to path.
bool WriteCutPng(const wxString& path)
{
    const std::string whole = PictureBytes::BlackPng(40, 30);
    return PictureBytes::WriteFile(path.ToStdString(), PictureBytes::CutPng(whole));
}
} // namespace

// The script for every animation the program knows (and one it does not),
// with durations 0 and 400.
TEST(WebRollOverPublishing, DocumentReadyScriptPerAnimation)
{
    RollOverSite site;
    CWebRollOver& r = *site.rollOver;
    r.Link = "http://example.com/";
    const wxString zoomEnter =
        "      var cx = 300;\r\n"
        "      var cy = 200;\r\n"
        "      var x = $(this).offset().left + $(this).parent().width()/2 - cx/2;\r\n"
        "      var y = $(this).offset().top + $(this).parent().height()/2 - cy/2;\r\n"
        "      $RollOver1_Large.closest('a').attr('href', $(this).attr('href'));\r\n"
        "      $RollOver1_Large.closest('a').attr('target', $(this).attr('target'));\r\n"
        "      $RollOver1_Large.attr('title', $(this).find('img').attr('title'));\r\n"
        "      $RollOver1_Large.attr('src', 'images/over.png').css({\r\n"
        "       'position' : 'absolute',\r\n"
        "       'z-index' : 9000,\r\n"
        "       'left': x,\r\n"
        "       'top' : y,\r\n"
        "       'width': cx,\r\n"
        "       'height': cy,\r\n"
        "      })\r\n"
        "{show}"
        "      .one('click', function()\r\n"
        "      {\r\n"
        "        $RollOver1_Large.stop().fadeOut();\r\n"
        "      })\r\n"
        "      .one('mouseout', function()\r\n"
        "      {\r\n"
        "        $RollOver1_Large{hide}"
        "      });\r\n";
    const struct
    {
        int animation;
        const char* prefix;
        wxString enter;
        const char* leave;
    } cases[] = {
        {0, "   $(\"#RollOver1 .hover\").hide();\r\n",
         "      $(\"#RollOver1 .hover\").show();\r\n      $(this).children(\"span\").hide();\r\n",
         "      $(this).children(\"span\").show();\r\n      $(\"#RollOver1 .hover\").hide();\r\n"},
        {1, "", "      $(this).children(\"span\").stop().fadeTo({d}, 0);\r\n",
         "      $(this).children(\"span\").stop().fadeTo({d}, 1);\r\n"},
        {2, "",
         "      $(\".hover\", this).css(\"left\",\"120px\");\r\n      $(\".hover\", this).css(\"zIndex\",\"3\");\r\n"
         "      $(\".hover\", this).stop().animate({left:\"0px\"},{queue:false,duration:{d}});\r\n",
         "      $(\".hover\", this).stop().animate({left:\"120px\"},{queue:false,duration:{d}});\r\n"},
        {3, "",
         "      $(\".hover\", this).css(\"left\",\"-120px\");\r\n      $(\".hover\", this).css(\"zIndex\",\"3\");\r\n"
         "      $(\"img\", this).stop().animate({left:\"0px\"},{queue:false,duration:{d}});\r\n",
         "      $(\".hover\", this).stop().animate({left:\"-120px\"},{queue:false,duration:{d}});\r\n"},
        {4, "",
         "      $(\".hover\", this).css(\"top\",\"80px\");\r\n      $(\".hover\", this).css(\"zIndex\",\"3\");\r\n"
         "      $(\".hover\", this).stop().animate({top:\"0px\"},{queue:false,duration:{d}});\r\n",
         "      $(\".hover\", this).stop().animate({top:\"80px\"},{queue:false,duration:{d}});\r\n"},
        {5, "",
         "      $(\".hover\", this).css(\"top\",\"-80px\");\r\n      $(\".hover\", this).css(\"zIndex\",\"3\");\r\n"
         "      $(\".hover\", this).stop().animate({top:\"0px\"},{queue:false,duration:{d}});\r\n",
         "      $(\".hover\", this).stop().animate({top:\"-80px\"},{queue:false,duration:{d}});\r\n"},
        {6,
         "   var $RollOver1_Large = $('<img style=\"border-width:0\"/>').hide().appendTo('body');\r\n"
         "   $RollOver1_Large.wrap('<a/>');\r\n",
         zoomEnter, ""},
        {7, "", "", ""},
        {8, "",
         "      var width = $(this).outerWidth() / 2;\r\n"
         "      $(this).find('.left').animate({left: -width},{queue:false,duration:{d}});\r\n"
         "      $(this).find('.right').animate({right: -width},{queue:false,duration:{d}});\r\n",
         "      $(this).find('.left').animate({left: 0},{queue:false,duration:{d}});\r\n"
         "      $(this).find('.right').animate({right: 0},{queue:false,duration:{d}});\r\n"},
    };
    for (const auto& c : cases)
        for (int duration : {0, 400})
        {
            SCOPED_TRACE(testing::Message() << c.animation << " " << duration);
            r.Animation = c.animation;
            r.AnimationDuration = duration;
            wxString enter = c.enter;
            enter.Replace("{show}", duration ? "      .stop().show('scale', 400)\r\n" : "      .show()");
            enter.Replace("{hide}", duration ? ".stop().hide('scale', 400);\r\n" : ".hide();\r\n");
            const wxString expected = wxString(c.prefix) + RollOverHover + WithDuration(enter, duration) +
                                      RollOverBetween + WithDuration(c.leave, duration) + RollOverEnd;
            EXPECT_EQ(r.GetDocumentReadyScript(), expected);
        }

    // Without a link the zoom neither wraps nor copies the link; without a
    // readable picture it uses the object's size; without a mouse-over
    // picture the initial one is the large picture.
    r.Animation = 6;
    r.AnimationDuration = 0;
    r.Link.clear();
    r.MouseOverImage = site.folder.W() + "/missing.png";
    wxString script = r.GetDocumentReadyScript();
    EXPECT_EQ(script.Find(".wrap("), wxNOT_FOUND);
    EXPECT_EQ(script.Find("closest('a')"), wxNOT_FOUND);
    EXPECT_NE(script.Find("var cx = 120;\r\n      var cy = 80;"), wxNOT_FOUND);
    EXPECT_NE(script.Find("'src', 'images/missing.png'"), wxNOT_FOUND);
    r.MouseOverImage.clear();
    script = r.GetDocumentReadyScript();
    EXPECT_NE(script.Find("var cx = 12;\r\n      var cy = 8;"), wxNOT_FOUND);
    EXPECT_NE(script.Find("'src', 'images/up.png'"), wxNOT_FOUND);
}

TEST(WebRollOverPublishing, HeadStyleSheet)
{
    RollOverSite site;
    EXPECT_EQ(site.rollOver->GetHeaderHTML(),
              "<style type=\"text/css\">\r\n"
              "#RollOver1 a\r\n{\r\n   display: block;\r\n   position: relative;\r\n}\r\n"
              "#RollOver1 a img\r\n{\r\n   position: absolute;\r\n   z-index: 1;\r\n   border-width: 0px;\r\n}\r\n"
              "#RollOver1 span\r\n{\r\n   display: block;\r\n   height: 80px;\r\n   width: 120px;\r\n"
              "   position: absolute;\r\n   z-index: 2;\r\n}\r\n"
              "</style>\r\n");
}

TEST(WebRollOverPublishing, FragmentExactText)
{
    RollOverSite site;
    CWebRollOver& r = *site.rollOver;
    const wxString plainTail = "<span><img alt=\"A\" src=\"images/up.png\" "
                               "style=\"left:0px;top:0px;width:120px;height:80px\"></span>\r\n</a>\r\n";
    EXPECT_EQ(r.GetHTMLCode(false),
              "<div id=\"RollOver1\" style=\"position:absolute;overflow:hidden;left:$LEFT$px;top:$TOP$px;"
              "width:120px;height:80px;z-index:$Z_INDEX$\">\r\n<a>\r\n"
              "<img class=\"hover\" alt=\"A\" src=\"images/over.png\" "
              "style=\"left:0px;top:0px;width:120px;height:80px;\">\r\n" +
                  plainTail + "</div>");

    // Everything set; attribute texts escaped only once ("%" stays); the
    // link title takes the title off the hover picture only.
    r.BeforeTagHTML = "<p>";
    r.AfterTagHTML = "</p>";
    r.InsideTagHTML = "data-x=\"1\"";
    r.CustomStyleHTML = "cursor:pointer;";
    r.Visible = false;
    r.Opacity = 50;
    r.Link = "http://example.com/?a=1&b=2";
    r.LinkTarget = "_blank";
    r.LinkTitle = "Go <now>";
    r.Title = "T%1";
    r.AlternateText = "100% \"sure\"";
    r.Animation = 1;
    const wxString inner = "<a href=\"http://example.com/?a=1&amp;b=2\" target=\"_blank\" title=\"Go &lt;now&gt;\">"
                           "\r\n<img class=\"hover\" alt=\"100% &quot;sure&quot;\" src=\"images/over.png\" "
                           "style=\"left:0px;top:0px;width:120px;height:80px;{custom}\">\r\n"
                           "<span><img alt=\"100% &quot;sure&quot;\" title=\"T%1\" src=\"images/up.png\" "
                           "style=\"left:0px;top:0px;width:120px;height:80px\"></span>\r\n</a>\r\n";
    wxString outerInner = inner;
    outerInner.Replace("{custom}", "cursor:pointer;");
    EXPECT_EQ(r.GetHTMLCode(false), "<p><div id=\"RollOver1\" style=\"position:absolute;overflow:hidden;"
                                    "visibility:hidden;" +
                                        GetOpacityCSS(50, true) +
                                        "left:$LEFT$px;top:$TOP$px;width:120px;height:80px;z-index:$Z_INDEX$\" "
                                        "data-x=\"1\">\r\n" +
                                        outerInner + "</div></p>");
    wxString innerOnly = inner;
    innerOnly.Replace("{custom}", "");
    EXPECT_EQ(r.GetHTMLCode(true), innerOnly);

    // The zoom writes one picture, the initial one, and no span.
    r.Animation = 6;
    r.LinkTitle.clear();
    EXPECT_EQ(r.GetHTMLCode(true), "<a href=\"http://example.com/?a=1&amp;b=2\" target=\"_blank\">\r\n"
                                   "<img class=\"hover\" alt=\"100% &quot;sure&quot;\" title=\"T%1\" "
                                   "src=\"images/up.png\" style=\"left:0px;top:0px;width:120px;height:80px;\">"
                                   "\r\n\r\n</a>\r\n");

    // No pictures: empty, folder-less addresses in both tags. No link: the
    // anchor is no link, without an address or a target.
    CWebRollOver empty(wxRect(0, 0, 10, 20));
    empty.LinkTarget = "_blank";
    EXPECT_EQ(empty.GetHTMLCode(true),
              "<a>\r\n<img class=\"hover\" alt=\"\" src=\"\" style=\"left:0px;top:0px;width:10px;"
              "height:20px;\">\r\n<span><img alt=\"\" src=\"\" style=\"left:0px;top:0px;width:10px;height:20px\">"
              "</span>\r\n</a>\r\n");
}

// Names and targets crafted to break out of the id, the selector, the
// style sheet or the script are escaped for each place.
TEST(WebRollOverPublishing, HostileNamesAreEscaped)
{
    RollOverSite site;
    CWebRollOver& r = *site.rollOver;
    r.Name = "x\"y<z'$";
    r.LinkTarget = "_a\" onclick=\"b";
    r.Link = "http://example.com/";
    const wxString html = r.GetHTMLCode(false);
    EXPECT_TRUE(html.StartsWith("<div id=\"x&quot;y&lt;z'$\" style=")) << html;
    EXPECT_NE(html.Find(" target=\"_a&quot; onclick=&quot;b\">"), wxNOT_FOUND);

    const wxString css = r.GetHeaderHTML();
    EXPECT_TRUE(css.StartsWith("<style type=\"text/css\">\r\n#x\\22 y\\3C z\\27 \\24  a\r\n{")) << css;
    EXPECT_EQ(css.Find("</style>"), int(css.length()) - 10);

    r.Animation = 6;
    r.AnimationDuration = 400;
    const wxString script = r.GetDocumentReadyScript();
    EXPECT_TRUE(script.StartsWith("   var $x$22$y$3C$z$27$$24$_Large = $('<img")) << script;
    EXPECT_NE(script.Find("   $(\"#x\\\\22 y\\\\3C z\\\\27 \\\\24  a\").hover("), wxNOT_FOUND) << script;
    EXPECT_EQ(script.Find("</"), wxNOT_FOUND);

    // A picture name with a quote cannot end the zoom's string.
    r.MouseOverImage = "http://example.com/a'b.png";
    EXPECT_NE(r.GetDocumentReadyScript().Find("'src', 'http://example.com/a\\'b.png')"), wxNOT_FOUND);
}

// Each picture goes to the publish folder of its own type, and the
// addresses name those folders; names are percent-encoded; only modified
// assets are copied on an incremental run; a missing picture fails.
TEST(WebRollOverPublishing, FilesGoWhereTheAddressesPoint)
{
    RollOverSite site;
    GetZelvanApp()->m_arrFileTypes.Add("bmp|bitmaps");
    CWebRollOver& r = *site.rollOver;
    const wxString over = site.folder.W() + "/My Over.bmp";
    ASSERT_TRUE(WriteTestPicture(over, 5, 5, *wxGREEN, wxBITMAP_TYPE_BMP));
    r.MouseOverImage = over;
    r.Animation = 6;
    EXPECT_NE(r.GetDocumentReadyScript().Find("'src', 'bitmaps/My%20Over.bmp'"), wxNOT_FOUND);
    r.Animation = 0;
    EXPECT_NE(r.GetHTMLCode(true).Find("src=\"bitmaps/My%20Over.bmp\""), wxNOT_FOUND);

    ScratchFolder out{"orvelle-rollover-out"};
    wxString target = out.W();
    r.AssetsModified = false;
    EXPECT_TRUE(r.CopyObjectSpecificFiles(target, true));
    EXPECT_FALSE(wxFileExists(target + "/images/up.png"));
    EXPECT_TRUE(r.CopyObjectSpecificFiles(target, false));
    EXPECT_TRUE(wxFileExists(target + "/images/up.png"));
    EXPECT_TRUE(wxFileExists(target + "/bitmaps/My Over.bmp"));

    // Without a mouse-over picture one file is copied and both tags use the
    // initial address.
    ScratchFolder single{"orvelle-rollover-single"};
    wxString singleTarget = single.W();
    r.MouseOverImage.clear();
    EXPECT_TRUE(r.CopyObjectSpecificFiles(singleTarget, false));
    wxArrayString copied;
    wxDir::GetAllFiles(singleTarget, &copied);
    EXPECT_EQ(copied.GetCount(), 1u);
    const wxString html = r.GetHTMLCode(true);
    EXPECT_NE(html.Find("class=\"hover\" alt=\"A\" src=\"images/up.png\""), wxNOT_FOUND);

    r.InitialImage = site.folder.W() + "/gone.png";
    EXPECT_FALSE(r.CopyObjectSpecificFiles(singleTarget, false)) << "a picture that cannot be copied fails";
    r.InitialImage = "http://example.com/remote.png";
    EXPECT_TRUE(r.CopyObjectSpecificFiles(singleTarget, false)) << "a web address is not copied";
    EXPECT_NE(r.GetHTMLCode(true).Find("src=\"http://example.com/remote.png\""), wxNOT_FOUND);
}

// A picture named by a device that never ends or a named pipe nobody
// writes to: publishing fails at once for it, reading nothing and writing
// no file.
TEST(WebRollOverPublishing, APictureThatIsNoFileFailsAtOnce)
{
    RollOverSite site;
    const wxString pipe = site.folder.W() + "/pipe.png";
    ASSERT_EQ(mkfifo(pipe.fn_str(), 0600), 0);
    for (const wxString& picture : {wxString("/dev/zero"), pipe})
    {
        SCOPED_TRACE(picture.ToStdString());
        CWebRollOver& r = *site.rollOver;
        r.InitialImage = picture;
        r.MouseOverImage.clear();
        ScratchFolder out{"orvelle-rollover-device"};
        wxString target = out.W();
        EXPECT_EQ(RunOnNoRegularFile([&]() {
                      wxLogNull quiet;
                      return r.CopyObjectSpecificFiles(target, false);
                  }),
                  0)
            << "1: published, 2: bytes read and written, -1: waited on the picture";
        wxArrayString written;
        wxDir::GetAllFiles(target, &written, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
        EXPECT_TRUE(written.IsEmpty()) << written[0];
    }
}

// A published page in headless Chromium: hovering shows the mouse-over
// picture (at once, and by fading the initial one out), and the page
// reports no error.
TEST(WebRollOverPublishing, HoverShowsTheMouseOverPictureInChromium)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    EnsureImageHandlers();
    RollOverSite site;
    ASSERT_TRUE(site.scope.HasApp());
    CWebRollOver& none = *site.rollOver;
    auto* fade = new CWebRollOver(wxRect(300, 20, 120, 80));
    site.doc.Add(site.page, fade);
    fade->Name = "Roll.Over-2";
    fade->InitialImage = site.up;
    fade->MouseOverImage = site.over;
    fade->Animation = 1;
    fade->AnimationDuration = 100;
    none.Link = "http://example.com/";
    // A name that would end every string and selector it went into as it is.
    auto* hostile = new CWebRollOver(wxRect(20, 300, 120, 80));
    site.doc.Add(site.page, hostile);
    hostile->Name = "h'i\"j</script>$";
    hostile->InitialImage = site.up;
    hostile->MouseOverImage = site.over;
    hostile->Animation = 6;
    hostile->AnimationDuration = 0;
    hostile->Link = "http://example.com/";

    ScratchFolder out{"orvelle-rollover-page"};
    wxString folder = out.W() + "/";
    ASSERT_TRUE(site.doc.GeneratePage(nullptr, site.page, false, 0, folder, false, nullptr));

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("file://" + (out.Path() / "index.html").string())) << browser.Error();
    const std::string first = "document.getElementById('RollOver1')";
    const std::string second = "document.getElementById('Roll.Over-2')";
    EXPECT_EQ(browser.Evaluate("getComputedStyle(" + first + ".querySelector('.hover')).display").AsString(), "none");
    EXPECT_EQ(browser.Evaluate(first + ".querySelector('.hover').getAttribute('src')").AsString(), "images/over.png");

    browser.MovePointer(70, 60);
    EXPECT_TRUE(browser.WaitFor("getComputedStyle(" + first + ".querySelector('.hover')).display != 'none' && "
                                "getComputedStyle(" + first + ".querySelector('span')).display == 'none'"));
    browser.MovePointer(600, 500);
    EXPECT_TRUE(browser.WaitFor("getComputedStyle(" + first + ".querySelector('.hover')).display == 'none'"));

    browser.MovePointer(360, 60);
    EXPECT_TRUE(browser.WaitFor("getComputedStyle(" + second + ".querySelector('span')).opacity == '0'"));
    browser.MovePointer(600, 500);
    EXPECT_TRUE(browser.WaitFor("getComputedStyle(" + second + ".querySelector('span')).opacity == '1'"));

    // The hostile name's zoom shows its large picture beside the body's end.
    const std::string large = "document.querySelector('body > a > img')";
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('body > a > img').length").AsInt(), 1);
    EXPECT_EQ(browser.Evaluate(large + ".style.display").AsString(), "none");
    browser.MovePointer(80, 340);
    EXPECT_TRUE(browser.WaitFor(large + ".getAttribute('src') == 'images/over.png' && " + large +
                                ".style.display != 'none' && " + large + ".width == 300"));
    EXPECT_EQ(browser.Problems(), "");
}

// A picture the canvas refuses as damaged (here a PNG cut short in its
// image data) is neither copied into the site nor passed over in silence:
// publishing fails and names it, whichever of the two pictures it is, and
// the canvas says it is damaged rather than missing.
TEST(WebRollOverPublishing, ADamagedPictureIsNotPublished)
{
    RollOverSite site;
    CWebRollOver& r = *site.rollOver;
    const wxString damaged = site.folder.W() + "/damaged.png";
    ASSERT_TRUE(WriteCutPng(damaged));
    EXPECT_EQ(CWebImage::MissingPictureText(damaged), "The picture \"damaged.png\" is damaged and is not shown.");

    for (wxString CWebRollOver::*picture : {&CWebRollOver::InitialImage, &CWebRollOver::MouseOverImage})
    {
        const wxString kept = r.*picture;
        r.*picture = damaged;
        ScratchFolder out{"orvelle-rollover-damaged"};
        wxString target = out.W();
        LogCapture log;
        EXPECT_FALSE(r.CopyObjectSpecificFiles(target, false));
        EXPECT_FALSE(wxFileExists(target + "/images/damaged.png"));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(log.Errors()[0], "The picture \"" + damaged + "\" is damaged and is not published.");
        r.*picture = kept;
    }
}

// A picture refused as damaged gets no tag, whichever it is: the box and its
// anchor stay. Without the picture the mouse brings in, the script that
// would bring it is left out as well.
TEST(WebRollOverPublishing, ADamagedPictureGetsNoTag)
{
    RollOverSite site;
    CWebRollOver& r = *site.rollOver;
    const wxString damaged = site.folder.W() + "/cut.png";
    ASSERT_TRUE(WriteCutPng(damaged));
    const wxString style = "style=\"left:0px;top:0px;width:120px;height:80px";
    const wxString hoverOver = "<img class=\"hover\" alt=\"A\" src=\"images/over.png\" " + style + ";\">\r\n";
    const wxString hoverUp = "<img class=\"hover\" alt=\"A\" src=\"images/up.png\" " + style + ";\">\r\n";
    const wxString spanUp = "<span><img alt=\"A\" src=\"images/up.png\" " + style + "\"></span>";

    const struct
    {
        const char* what;
        bool initialDamaged, overDamaged, overEmpty;
        int animation;
        wxString inner;
        bool script;
    } cases[] = {
        {"initial", true, false, false, 0, "<a>\r\n" + hoverOver + "<span></span>\r\n</a>\r\n", true},
        {"mouse-over", false, true, false, 0, "<a>\r\n" + spanUp + "\r\n</a>\r\n", false},
        {"initial, no mouse-over", true, false, true, 1, "<a>\r\n<span></span>\r\n</a>\r\n", false},
        {"zoom, initial", true, false, false, 6, "<a>\r\n\r\n</a>\r\n", true},
        {"zoom, mouse-over", false, true, false, 6, "<a>\r\n" + hoverUp + "\r\n</a>\r\n", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        r.InitialImage = c.initialDamaged ? damaged : site.up;
        r.MouseOverImage = c.overEmpty ? wxString() : c.overDamaged ? damaged : site.over;
        r.Animation = c.animation;
        const auto utf8 = [](const wxString& text) { return std::string(text.utf8_str()); };
        EXPECT_EQ(utf8(r.GetHTMLCode(true)), utf8(c.inner));
        EXPECT_EQ(utf8(r.GetHTMLCode(false)), utf8("<div id=\"RollOver1\" style=\"position:absolute;overflow:hidden;"
                                                   "left:$LEFT$px;top:$TOP$px;width:120px;height:80px;"
                                                   "z-index:$Z_INDEX$\">\r\n" + c.inner + "</div>"));
        if (c.script)
            EXPECT_TRUE(r.GetDocumentReadyScript().StartsWith(c.animation == 6 ? "   var $RollOver1_Large"
                                                                               : "   $(\"#RollOver1 .hover\").hide();"));
        else
            EXPECT_EQ(r.GetDocumentReadyScript(), "");
    }
}
