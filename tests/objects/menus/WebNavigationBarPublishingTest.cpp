// The navigation bar's published list, style sheet, hover script and button
// files, as exact text and decoded files.

#include "NavigationBarTestSupport.h"

#include "foundation/HtmlFunctions.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <fstream>

namespace
{
// A bar of three stock buttons (button01.gif, 100 x 26) on "index": a link
// to "about", one with a title and a new window, one with text that tries
// to leave its attributes.
struct PublishedBar : NavigationBarOnPage
{
    PublishedBar()
        : NavigationBarOnPage(wxRect(10, 20, 308, 26))
    {
        bar->Items.Clear();
        bar->Items.Add("About|" + PageLink(about) + "|||");
        bar->Items.Add("Go|http://example.com/a?b=1&c=2|_blank||Go & \"see\"");
        bar->Items.Add("Evil|http://x/\"><script>|\"><b>|../../evil.png|");
        // The default buttons' names are no longer used: numbering starts again.
        doc.ImageCounter = 0;
        bar->LoadImageButton();
    }
};

const char* const NoHoverCss =
    "#NavigationBar1 ul.navbar\r\n{\r\n   list-style: none;\r\n   margin: 0;\r\n   padding: 0;\r\n   width: 312px;\r\n}\r\n"
    "#NavigationBar1 ul.navbar li\r\n{\r\n   height: 26px;\r\n   width: 100px;\r\n   float: left;\r\n"
    "   margin: 0px 4px 0px 0px;\r\n}\r\n"
    "#NavigationBar1 ul.navbar li a\r\n{\r\n   display: block;\r\n   position: relative;\r\n}\r\n"
    "#NavigationBar1 ul.navbar li a img\r\n{\r\n   position: absolute;\r\n   z-index: 1;\r\n   border-width: 0px;\r\n}\r\n"
    "#NavigationBar1 ul.navbar li span\r\n{\r\n   display: block;\r\n   height: 26px;\r\n   width: 100px;\r\n"
    "   position: absolute;\r\n   z-index: 2;\r\n}\r\n";
} // namespace

TEST(WebNavigationBarPublishing, FragmentCssAndScriptAreExactText)
{
    REQUIRE_DISPLAY();
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());

    // No hover look: the two names differ only in case.
    PublishedBar site;
    CWebNavigationBar& bar = *site.bar;
    bar.HoverImageName = "BUTTON01.GIF";
    const wxString list =
        "<ul class=\"navbar\">\r\n"
        "<li><a href=\"./about.html\"><img alt=\"\" src=\"images/img0001.png\"></a></li>\r\n"
        "<li><a href=\"http://example.com/a?b=1&amp;c=2\" target=\"_blank\"><img alt=\"Go &amp; &quot;see&quot;\" "
        "title=\"Go &amp; &quot;see&quot;\" src=\"images/img0002.png\"></a></li>\r\n"
        "<li><a href=\"http://x/&quot;&gt;&lt;script&gt;\" target=\"&quot;&gt;&lt;b&gt;\"><img alt=\"\" "
        "src=\"images/img0003.png\"></a></li>\r\n"
        "</ul>\r\n";
    EXPECT_EQ(bar.GetHTMLCode(false), "<div id=\"NavigationBar1\" style=\"position:absolute;left:$LEFT$px;"
                                      "top:$TOP$px;width:308px;height:26px;z-index:$Z_INDEX$;\">\r\n"
                                          + list + "</div>");
    EXPECT_EQ(bar.Items[2], "Evil|http://x/\"><script>|\"><b>|img0003.png|") << "an unsafe name is replaced";
    EXPECT_EQ(bar.GetHTMLCode(true), list) << "the names assigned are kept";
    EXPECT_EQ(bar.GetCSS(), NoHoverCss);
    EXPECT_EQ(bar.GetDocumentReadyScript(), "");
    wxArrayString resources;
    bar.IncludeResource(resources);
    EXPECT_TRUE(resources.empty());

    // A hidden bar with HTML of the user's around and inside its element.
    bar.Visible = false;
    bar.BeforeTagHTML = "<!--b-->";
    bar.AfterTagHTML = "<!--a-->";
    bar.InsideTagHTML = "data-x=\"1\"";
    bar.CustomStyleHTML = "color:red;";
    EXPECT_EQ(bar.GetHTMLCode(false), "<!--b--><div id=\"NavigationBar1\" style=\"position:absolute;visibility:hidden;"
                                      "left:$LEFT$px;top:$TOP$px;width:308px;height:26px;z-index:$Z_INDEX$;color:red;\""
                                      " data-x=\"1\">\r\n"
                                          + list + "</div><!--a-->");

    // The hover looks: the hover text colour alone makes one.
    bar.HoverTextColor = *wxRED;
    bar.IncludeResource(resources);
    EXPECT_EQ(resources, wxArrayString(1, wxString("jquery-1.7.2.min.js")));
    const struct
    {
        int animation;
        int layout;
        const char* firstItem;
        const char* liRule;    // the second rule's lines after the size
        const char* imgExtra;  // the fourth rule's extra line
        const char* in;
        const char* out;
    } cases[] = {
        {1, 0,
         "<li><a href=\"./about.html\"><img alt=\"\" src=\"images/img0001_over.png\"><span><img alt=\"\" "
         "src=\"images/img0001.png\"></span></a></li>\r\n",
         "   float: left;\r\n   margin: 0px 4px 0px 0px;\r\n", "",
         "      $(this).children(\"span\").stop().fadeTo(500, 0);\r\n",
         "      $(this).children(\"span\").stop().fadeTo(500, 1);\r\n"},
        {2, 0, "<li><a href=\"./about.html\"><img alt=\"\" src=\"images/img0001.png\"></a></li>\r\n",
         "   float: left;\r\n   margin: 0px 4px 0px 0px;\r\n   overflow:hidden;\r\n", "",
         "      $(\"img\", this).stop().animate({left:\"-100px\"},{queue:false,duration:500});\r\n",
         "      $(\"img\", this).stop().animate({left:\"0px\"},{queue:false,duration:500});\r\n"},
        {5, 1, "<li><a href=\"./about.html\"><img alt=\"\" src=\"images/img0001.png\"></a></li>\r\n",
         "   margin: 0px 0px 4px 0px;\r\n   vertical-align: bottom;\r\n   overflow:hidden;\r\n", "   top: -26px;\r\n",
         "      $(\"img\", this).stop().animate({top:\"0px\"},{queue:false,duration:500});\r\n",
         "      $(\"img\", this).stop().animate({top:\"-26px\"},{queue:false,duration:500});\r\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.animation);
        bar.Animation = c.animation;
        bar.Layout = c.layout;
        EXPECT_TRUE(bar.GetHTMLCode(true).StartsWith(wxString("<ul class=\"navbar\">\r\n") + c.firstItem));
        wxString css = NoHoverCss;
        css.Replace("   float: left;\r\n   margin: 0px 4px 0px 0px;\r\n", c.liRule);
        css.Replace("   border-width: 0px;\r\n", wxString("   border-width: 0px;\r\n") + c.imgExtra);
        if (c.layout == 1)
            css.Replace("   width: 312px;\r\n", "");
        EXPECT_EQ(bar.GetCSS(), css);
        EXPECT_EQ(bar.GetDocumentReadyScript(),
                  wxString("   $(\"#NavigationBar1 .navbar a\").hover(function()\r\n   {\r\n") + c.in
                      + "   }, function()\r\n   {\r\n" + c.out + "   })\r\n");
    }

    // Opacity lines, and a name that would end the script's string.
    bar.Opacity = 50;
    EXPECT_TRUE(bar.GetCSS().StartsWith("#NavigationBar1 ul.navbar\r\n{\r\n   list-style: none;\r\n   margin: 0;\r\n"
                                        "   padding: 0;\r\n   opacity: 0.50;\r\n"));
    // The name is a selector there, as in the style sheet: escaped for
    // CSS, then for the script's string.
    bar.Name = "a\"b</script>";
    EXPECT_TRUE(bar.GetDocumentReadyScript().StartsWith("   $(\"#a\\\\22 b\\\\3C \\\\2F script\\\\3E  .navbar a\")"))
        << bar.GetDocumentReadyScript();
    EXPECT_FALSE(bar.GetDocumentReadyScript().Contains("</script>"));
    // A name that would end the style element stays in its selector.
    bar.Name = "nb</style><img src=x>";
    EXPECT_TRUE(bar.GetCSS().StartsWith("#nb\\3C \\2F style\\3E \\3C img\\20 src\\3D x\\3E  ul.navbar\r\n{\r\n"))
        << bar.GetCSS();
    EXPECT_FALSE(bar.GetCSS().Contains("<"));
}

TEST(WebNavigationBarPublishing, ButtonFilesAndLinkedFilesAreWritten)
{
    REQUIRE_DISPLAY();
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());
    ScratchFolder out{"orvelle-navbar-out"};
    ScratchFolder own{"orvelle-navbar-own"};
    const wxString pdf = own.W() + "/guide book.pdf";
    std::ofstream(pdf.ToStdString()) << "pdf";

    PublishedBar site;
    CWebNavigationBar& bar = *site.bar;
    bar.Items[2] = "File|file://" + pdf + "||img0009.gif|";
    bar.HoverCurrentPage = true;
    bar.Items[0] = "Home|" + site.PageLink(site.page) + "|||";
    wxString folder = out.W();

    // No hover look: one file per button, nothing else.
    bar.HoverImageName = "button01.gif";
    EXPECT_TRUE(bar.GetHTMLCode(true).Contains("<a href=\"./files/guide%20book.pdf\">"));
    ASSERT_TRUE(bar.CopyObjectSpecificFiles(folder, false));
    EXPECT_EQ(ReadFile(out / "files/guide book.pdf"), "pdf");
    EXPECT_EQ(CWebNavigationBar::Item::Read(bar.Items[2]).Image, "img0003.png") << "a .gif name gets a new name";
    for (const char* name : {"img0001.png", "img0002.png", "img0003.png"})
    {
        wxImage file;
        ASSERT_TRUE(file.LoadFile(out.W("images/") + name, wxBITMAP_TYPE_PNG)) << name;
        EXPECT_EQ(file.GetSize(), wxSize(100, 26));
        EXPECT_TRUE(file.HasAlpha());
    }
    EXPECT_FALSE(wxFileExists(out.W("images/img0001_over.png")));

    // A hover look writes the "_over" twins, also for the sliding looks.
    bar.HoverImageName = "button04.png";
    bar.Animation = 2;
    ASSERT_TRUE(bar.CopyObjectSpecificFiles(folder, false));
    for (const char* name : {"img0001.png", "img0002_over.png", "img0003_over.png"})
    {
        wxImage file;
        ASSERT_TRUE(file.LoadFile(out.W("images/") + name, wxBITMAP_TYPE_PNG)) << name;
        EXPECT_EQ(file.GetSize(), wxSize(200, 26)) << name;
    }
    // The current page's button rests in the hover look: both its cells are
    // the hover look, while another button's first cell is the normal one.
    const auto cellsDiffer = [&out](const char* name) {
        wxImage file;
        EXPECT_TRUE(file.LoadFile(out.W("images/") + name, wxBITMAP_TYPE_PNG));
        int differ = 0;
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 26; ++y)
                differ += file.GetRed(x, y) != file.GetRed(x + 100, y) || file.GetAlpha(x, y) != file.GetAlpha(x + 100, y);
        return differ;
    };
    EXPECT_EQ(cellsDiffer("img0001.png"), 0);
    EXPECT_GT(cellsDiffer("img0002.png"), 100);

    // Only modified files: nothing while the flag is clear.
    ScratchFolder quiet{"orvelle-navbar-quiet"};
    wxString quietFolder = quiet.W();
    bar.AssetsModified = false;
    EXPECT_TRUE(bar.CopyObjectSpecificFiles(quietFolder, true));
    EXPECT_EQ(quiet.Count(), 0u);

    // Without a picture the markup names files nobody writes: a failure.
    bar.AssetsModified = true;
    bar.ImageName = "missing.gif";
    bar.HoverImageName = "missing.gif";
    bar.NormalImage = wxImage();
    EXPECT_FALSE(bar.CopyObjectSpecificFiles(quietFolder, false));
    EXPECT_FALSE(wxFileExists(quiet.W("images/img0001.png")));
    EXPECT_TRUE(bar.GetHTMLCode(true).Contains("src=\"images/img0001.png\""));

    // A linked file that is gone: its button stays without an address; a
    // file that is there is still copied and linked.
    std::ofstream(own.W("kept.pdf").ToStdString()) << "kept";
    bar.Items[1] = "Kept|file://" + own.W("kept.pdf") + "|_blank||";
    const wxString before = bar.GetHTMLCode(true);
    ASSERT_TRUE(wxRemoveFile(pdf));
    ScratchFolder last{"orvelle-navbar-last"};
    wxString lastFolder = last.W();
    {
        wxLogNull silent;
        EXPECT_FALSE(bar.CopyObjectSpecificFiles(lastFolder, false));
    }
    EXPECT_EQ(ReadFile(last / "files/kept.pdf"), "kept");
    EXPECT_FALSE(wxFileExists(last.W("files/guide book.pdf")));
    wxString expected = before;
    ASSERT_EQ(expected.Replace("<a href=\"./files/guide%20book.pdf\">", "<a>"), 1u) << before;
    EXPECT_TRUE(expected.Contains("<a href=\"./files/kept.pdf\" target=\"_blank\">")) << expected;
    EXPECT_EQ(bar.GetHTMLCode(true), expected);
}
