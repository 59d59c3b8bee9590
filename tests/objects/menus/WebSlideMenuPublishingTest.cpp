// The slide menu in the published page: its fragment, CSS and accordion
// script as exact text, its links and files, and the page around it.

#include "SlideMenuTestSupport.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>

#include <fstream>
#include <functional>

namespace
{
// $LEFT$, $TOP$ and $Z_INDEX$ are still placeholders when the menu hands out its fragment;
// position values replace them when the page is generated, while width and height are already the
// numbers of the menu's rectangle. Lines end in CRLF except the last, since the object's own
// closing HTML follows the div directly.
const char* const SlideDefaultFragment =
    "<div id=\"SlideMenu1\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:150px;height:200px;"
    "z-index:$Z_INDEX$;\">\r\n"
    "<ul>\r\n"
    "   <li class=\"SlideMenu1_Folder\"><div><a href=\"#\">Folder 1</a></div><span><!-- empty --></span>\r\n"
    "      <ul>\r\n"
    "         <li><a>Item 1</a></li>\r\n"
    "         <li><a>Item 2</a></li>\r\n"
    "      </ul>\r\n"
    "   </li>\r\n"
    "   <li class=\"SlideMenu1_Folder\"><div><a href=\"#\">Folder 2</a></div><span><!-- empty --></span>\r\n"
    "      <ul>\r\n"
    "         <li><a>Item 3</a></li>\r\n"
    "         <li><a>Item 4</a></li>\r\n"
    "      </ul>\r\n"
    "   </li>\r\n"
    "</ul>\r\n"
    "</div>";

// The header width of 141px is what is left for content in a menu 150 wide: 150 less two borders
// of 1 and the paddings 5 and 2. Without that subtraction the header box would stick out of the
// div. An item is an li inside an li, so the li rule reaches it as well, and the li li rule has to
// set the cursor back to auto.
const char* const SlideDefaultCss =
    "#SlideMenu1 ul\r\n{\r\n   list-style: none;\r\n   margin: 0;\r\n   padding: 0;\r\n   font-family: Arial, sans-serif;\r\n"
    "   font-size: 13px;\r\n}\r\n"
    "#SlideMenu1 li\r\n{\r\n   cursor: pointer;\r\n}\r\n"
    "#SlideMenu1 li div\r\n{\r\n   margin: 0px 0px 0px 0px;\r\n   padding: 2px 2px 2px 5px;\r\n"
    "   background-color: #6FA6DE;\r\n   border-style: solid;\r\n   border-width: 1px;\r\n   border-color: #5594D2;\r\n"
    "   position: relative;\r\n   left: 0;\r\n   top: 0;\r\n   width: 141px;\r\n   white-space: nowrap;\r\n"
    "   overflow: hidden;\r\n}\r\n"
    "#SlideMenu1 li div:hover\r\n{\r\n   background-color: #408FDA;\r\n   border-style: solid;\r\n"
    "   border-width: 1px;\r\n   border-color: #5594D2;\r\n}\r\n"
    "#SlideMenu1 li a\r\n{\r\n   color: #FFFFFF;\r\n   font-weight: normal;\r\n   text-decoration: none;\r\n}\r\n"
    "#SlideMenu1 li a:hover\r\n{\r\n   color: #FFFFFF;\r\n   font-weight: normal;\r\n   text-decoration: none;\r\n}\r\n"
    "#SlideMenu1 li li\r\n{\r\n   cursor: auto;\r\n   padding: 2px 2px 2px 5px;\r\n   margin: 1px 0px 1px 0px;\r\n"
    "   background-color: #F3F5F8;\r\n   border-style: solid;\r\n   border-width: 1px;\r\n   border-color: #BBBBBB;\r\n"
    "   white-space: nowrap;\r\n   overflow: hidden;\r\n}\r\n"
    "#SlideMenu1 li li a\r\n{\r\n   color: #627080;\r\n   font-weight: normal;\r\n   text-decoration: none;\r\n}\r\n"
    "#SlideMenu1 li li:hover\r\n{\r\n   background-color: #408FDA;\r\n   border-style: solid;\r\n"
    "   border-width: 1px;\r\n   border-color: #BBBBBB;\r\n}\r\n"
    "#SlideMenu1 li li a:hover\r\n{\r\n   color: #627080;\r\n   font-weight: normal;\r\n"
    "   text-decoration: none;\r\n}\r\n";

// The handler asks the header's own list whether it is hidden and then shows or hides it, so the
// script keeps no state and works for lists that start folded. It is bound through the _Folder
// class: a header without that class does not react to clicks.
const char* const SlideDefaultScript = "   $(\".SlideMenu1_Folder div\").click(function()\r\n"
                                  "   {\r\n"
                                  "      if ($(this).parent().find('ul').is(':hidden'))\r\n"
                                  "      {\r\n"
                                  "         $(this).parent().find('ul').show();\r\n"
                                  "      }\r\n"
                                  "      else\r\n"
                                  "      {\r\n"
                                  "         $(this).parent().find('ul').hide();\r\n"
                                  "      }\r\n"
                                  "   });\r\n";

// Binary mode keeps CRLF as it was written. A file that cannot be opened gives an empty string, so
// comparing the result with expected text also fails when the file is missing.
std::string SlideReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t SlideCount(const wxString& text, const wxString& part)
{
    size_t count = 0;
    // The search goes on one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
} // namespace

// Whole texts are compared before any setting is touched, so a changed blank or line end shows
// here. The cases of the next test can then look at parts only.
TEST(WebSlideMenuPublishing, DefaultsAreExact)
{
    SlideMenuOnPage site;
    CWebSlideMenu& menu = *site.menu;
    EXPECT_EQ(menu.GetHTMLCode(false), SlideDefaultFragment);
    // With true the method gives the lists alone, without the div; this text is kept to compare
    // with after the object's settings have changed.
    const wxString inner = menu.GetHTMLCode(true);
    EXPECT_TRUE(inner.StartsWith("<ul>\r\n"));
    EXPECT_TRUE(inner.EndsWith("</ul>\r\n"));
    EXPECT_EQ(menu.GetCSS(), SlideDefaultCss);
    EXPECT_EQ(menu.GetDocumentReadyScript(), SlideDefaultScript);

    // The object's own HTML around the div; hidden objects say so.
    menu.BeforeTagHTML = "<!--before-->";
    menu.AfterTagHTML = "<!--after-->";
    menu.InsideTagHTML = "data-x=\"1\"";
    menu.Visible = false;
    const wxString html = menu.GetHTMLCode(false);
    // A hidden object keeps its place and size in the style; visibility:hidden is added between
    // position and left, and the placeholders stay.
    EXPECT_TRUE(html.StartsWith("<!--before--><div id=\"SlideMenu1\" style=\"position:absolute;visibility:hidden;"
                                "left:$LEFT$px;"));
    // InsideTagHTML lands in the opening tag behind the style attribute, so it can carry further
    // attributes.
    EXPECT_TRUE(html.Contains("z-index:$Z_INDEX$;\" data-x=\"1\">\r\n<ul>"));
    EXPECT_TRUE(html.EndsWith("</ul>\r\n</div><!--after-->"));
    // Neither visibility nor the three HTML snippets may reach the inner lists, because they
    // belong to the div.
    EXPECT_EQ(menu.GetHTMLCode(true), inner);
}

TEST(WebSlideMenuPublishing, SettingsChangeTheirLines)
{
    // One setting and its traces in the published texts. The members are filled by position, so a
    // case without CSS parts still needs its empty braces there, or its script parts would be
    // looked for in the CSS.
    struct Case
    {
        const char* what;
        // Runs on a new menu with default settings before the three texts are taken.
        std::function<void(CWebSlideMenu&)> set;
        std::vector<wxString> html;   // parts the fragment holds
        std::vector<wxString> css;    // parts the CSS holds
        std::vector<wxString> script; // parts the script holds
        // Searched in the fragment, the CSS and the script alike. The border 0 case relies on
        // this: the word "border" may not turn up in any of them.
        std::vector<wxString> absent; // parts none of the three holds
    };
    // In a header, Target "0" folds its list from the start, and Extra "1" takes away the _Folder
    // class so that it cannot fold. With border 0 the header's content grows by the two border
    // pixels, from 141 to 143.
    const std::vector<Case> cases = {
        {"collapsed header",
         [](CWebSlideMenu& m) { m.Items[1].Target = "0"; },
         {"Folder 2</a></div><span><!-- empty --></span>\r\n      <ul style=\"display:none\">\r\n"},
         {},
         {},
         {"Folder 1</a></div><span><!-- empty --></span>\r\n      <ul style"}},
        {"header that cannot fold",
         [](CWebSlideMenu& m) { m.Items[0].Extra = "1"; },
         {"<ul>\r\n   <li><div><a href=\"#\">Folder 1</a>", "<li class=\"SlideMenu1_Folder\"><div><a href=\"#\">Folder 2"},
         {},
         {},
         {}},
        {"border 0",
         [](CWebSlideMenu& m) { m.MenuBorderWidth = 0; },
         {},
         {"   background-color: #6FA6DE;\r\n   position: relative;\r\n", "   width: 143px;\r\n"},
         {},
         {"border"}},
        {"narrower than its paddings",
         [](CWebSlideMenu& m) {
             // With a width of 8 and a left margin of 3, the content would be 8 - 3 - 2 borders -
             // 7 paddings = -4. The width is held at 0, since a browser drops a negative width and
             // the box would take its automatic size.
             m.Rect.width = 8;
             m.HeaderMargin.Left = 3;
         },
         {},
         {"   width: 0px;\r\n"},
         {},
         {"width: -"}},
        {"opacity",
         [](CWebSlideMenu& m) { m.Opacity = 40; },
         {},
         {"   font-size: 13px;\r\n   opacity: 0.40;\r\n   -moz-opacity: 0.40;\r\n   -khtml-opacity: 0.40;\r\n"
          "   filter: alpha(opacity=40);\r\n}\r\n"},
         {},
         {}},
        {"fonts and margins",
         [](CWebSlideMenu& m) {
             // A family name with blanks is put in quotes, and the generic family follows the
             // font: serif here, sans-serif for Arial. Twelve points become 16 pixels, at 96
             // pixels to 72 points.
             m.FontName = "Times New Roman";
             m.FontSize = 12;
             // Each of the three flags is set in a different group, so a flag written to the wrong
             // rule would be noticed. Italic adds a line of its own, while weight and decoration
             // are written even when they are off.
             m.Styles[CWebSlideMenu::GroupHeaderHover].Bold = true;
             m.Styles[CWebSlideMenu::GroupItem].Italic = true;
             m.Styles[CWebSlideMenu::GroupItemHover].Underline = true;
             // The braces go left, right, top, bottom, but CSS wants top, right, bottom, left. For
             // headers the right margin is written as 0px and taken off the width instead: 141 - 3
             // - 4 = 134.
             m.HeaderMargin = CWebSlideMenu::Spacing{3, 4, 5, 6};
             // Items have no fixed width, so their right margin stands in the margin line itself:
             // 9px 8px 10px 7px.
             m.ItemMargin = CWebSlideMenu::Spacing{7, 8, 9, 10};
         },
         {},
         {"   font-family: 'Times New Roman', serif;\r\n   font-size: 16px;\r\n",
          "#SlideMenu1 li div\r\n{\r\n   margin: 5px 0px 6px 3px;\r\n",
          "   width: 134px;\r\n",
          "#SlideMenu1 li a:hover\r\n{\r\n   color: #FFFFFF;\r\n   font-weight: bold;\r\n   text-decoration: none;\r\n}",
          "#SlideMenu1 li li a\r\n{\r\n   color: #627080;\r\n   font-weight: normal;\r\n   font-style: italic;\r\n"
          "   text-decoration: none;\r\n}",
          "   margin: 9px 8px 10px 7px;\r\n",
          "#SlideMenu1 li li a:hover\r\n{\r\n   color: #627080;\r\n   font-weight: normal;\r\n"
          "   text-decoration: underline;\r\n}"},
         {},
         {}},
        {"capitals",
         [](CWebSlideMenu& m) {
             // Capitals are made before the text is escaped: "a&b<c" becomes "A&B<C" and then
             // "A&amp;B&lt;C", with the entity names left in lower case. The item "x&y" is escaped
             // but keeps its small letters.
             m.UpperCaseHeaders = true;
             m.Items[0].Label = "a&b<c";
             m.Items[0].Items[0].Label = "x&y";
         },
         {"<a href=\"#\">A&amp;B&lt;C</a>", "<a>x&amp;y</a>", "FOLDER 2"},
         {},
         {},
         {}},
        {"slide with single expand",
         [](CWebSlideMenu& m) {
             // Animation 1 slides. Single expand first closes the lists of all headers and then
             // opens the clicked one, so that order matters; closing a header touches its own list
             // only.
             m.Animation = 1;
             m.SingleExpand = true;
         },
         {},
         {},
         {"      {\r\n         $(\"#SlideMenu1 > ul > li > ul\").slideUp();\r\n"
          "         $(this).parent().find('ul').slideDown();\r\n      }\r\n      else\r\n      {\r\n"
          "         $(this).parent().find('ul').slideUp();\r\n      }\r\n"},
         {}},
        {"fade with single expand",
         [](CWebSlideMenu& m) {
             // Animation 2 fades the clicked list, but the other lists are closed with a plain
             // hide. The search for "slide" is case-sensitive, so the name SlideMenu1 does not
             // trip it.
             m.Animation = 2;
             m.SingleExpand = true;
         },
         {},
         {},
         {"         $(\"#SlideMenu1 > ul > li > ul\").hide();\r\n"
          "         $(this).parent().find('ul').fadeIn();\r\n      }\r\n      else\r\n      {\r\n"
          "         $(this).parent().find('ul').fadeOut();\r\n"},
         {"slide"}},
        {"expand on hover",
         [](CWebSlideMenu& m) { m.ExpandOnHover = true; },
         {},
         {},
         {"   {\r\n      $(this).removeClass('sliding');\r\n      if (",
          "   });\r\n   $(\".SlideMenu1_Folder div\").hover(function()\r\n   {\r\n      $(this).addClass('sliding');\r\n"
          "      setTimeout(function() \r\n      {\r\n         $('#SlideMenu1 .sliding').click().removeClass('sliding');\r\n"
          "      }, 600);\r\n   }, function() \r\n   {\r\n      $('#SlideMenu1 .sliding').removeClass('sliding');\r\n"
          "   });\r\n"},
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case gets its own page and menu, so no setting carries over into the next one.
        SlideMenuOnPage site;
        c.set(*site.menu);
        const wxString html = site.menu->GetHTMLCode(false);
        const wxString css = site.menu->GetCSS();
        // For expand on hover, entering a header marks it with the class sliding, and 600
        // milliseconds later whatever is still marked gets a click. Leaving earlier removes the
        // mark, so the timer finds nothing. The click handler clears the mark too, so a click by
        // hand is not undone by the pending timer.
        const wxString script = site.menu->GetDocumentReadyScript();
        for (const wxString& part : c.html)
            EXPECT_TRUE(html.Contains(part)) << part << "\n" << html;
        for (const wxString& part : c.css)
            EXPECT_TRUE(css.Contains(part)) << part << "\n" << css;
        for (const wxString& part : c.script)
            EXPECT_TRUE(script.Contains(part)) << part << "\n" << script;
        // Without this list a case could only show that new text was added, not that the old text
        // is gone.
        for (const wxString& part : c.absent)
            EXPECT_FALSE(html.Contains(part) || css.Contains(part) || script.Contains(part)) << part;
    }
}

TEST(WebSlideMenuPublishing, HostileTextStaysText)
{
    SlideMenuOnPage site;
    CWebSlideMenu& menu = *site.menu;
    // The name is used in four places: the id, the class, the selectors in the script and those in
    // the CSS. Each has its own rules for quotes and angle brackets, so each is checked below.
    menu.Name = "Slide\"Menu</script>";
    CMenuBarItem item = MenuItem("<img src=x onerror=alert(1)>", "\"><script>alert(1)</script>");
    // The target is written into an attribute; a raw quote would end it and turn the rest into an
    // attribute of its own.
    item.Target = "_blank\" onclick=\"alert(1)";
    menu.Items.Empty();
    menu.Items.Add(SlideHeader("</a><script>", "1", "0", {item}));
    const wxString html = menu.GetHTMLCode(false);
    EXPECT_TRUE(html.Contains("<div id=\"Slide&quot;Menu&lt;/script&gt;\""));
    EXPECT_TRUE(html.Contains("class=\"Slide&quot;Menu&lt;/script&gt;_Folder\""));
    EXPECT_TRUE(html.Contains("<a href=\"#\">&lt;/a&gt;&lt;script&gt;</a>"));
    // Quotes are escaped in the attributes and angle brackets in the caption, so the item stays
    // one link with one text.
    EXPECT_TRUE(html.Contains("<li><a href=\"&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\" "
                              "target=\"_blank&quot; onclick=&quot;alert(1)\">&lt;img src=x onerror=alert(1)&gt;</a></li>"));
    const wxString script = menu.GetDocumentReadyScript();
    // A browser ends a script element at "</script" even inside a quoted string, so escaping the
    // quote alone would not be enough.
    EXPECT_FALSE(script.Contains("</script")) << script;
    // A bare quote from the name would close the selector's string early and break the whole
    // script.
    EXPECT_FALSE(script.Contains("\"Menu")) << script;
    // The same holds for a style element, which ends at its closing tag wherever that stands.
    EXPECT_FALSE(menu.GetCSS().Contains("</")) << menu.GetCSS();
    EXPECT_FALSE(menu.GetCSS().Contains("\"")) << menu.GetCSS();
}

TEST(WebSlideMenuPublishing, LinksFilesAndSupportScript)
{
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());
    ScratchFolder source{"orvelle-slidemenu-source"};
    ScratchFolder out{"orvelle-slidemenu-out"};
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the menu looks for the file.
    std::ofstream(source / "report.pdf") << "pdf";
    std::ofstream(source / "notes.txt") << "txt";

    SlideMenuOnPage site;
    CWebSlideMenu& menu = *site.menu;
    wxString name = "about";
    const int about = site.doc.AddPage(name, -1);
    menu.Items.Empty();
    CMenuBarItem report = MenuItem("Report", "file://" + source.W("report.pdf"));
    report.Target = "_blank";
    // A link to a page holds the page's id padded to five digits, for example page00002 for id 2.
    // It is published under the page's name, not its id.
    menu.Items.Add(SlideHeader("A", "1", "0", {report, MenuItem("About", wxString::Format("smartlink://page%05d", about))}));
    menu.Items.Add(SlideHeader("B", "1", "0", {MenuItem("Notes", "file://" + source.W("notes.txt")),
                                             MenuItem("Web", "https://example.com/?a=1&b=2")}));

    // Items only, header by header.
    EXPECT_EQ(menu.GetURLCount(), 4);
    EXPECT_EQ(menu.GetURL(2), "file://" + source.W("notes.txt"));
    EXPECT_EQ(menu.GetURL(4), "");
    EXPECT_EQ(menu.GetURL(-1), "");
    wxString changed = "http://example.org/";
    // Index 4 lies behind the last item and has nothing to change; index 3 is the Web item.
    menu.SetURL(4, changed);
    menu.SetURL(3, changed);
    EXPECT_EQ(menu.Items[1].Items[1].URL, "http://example.org/");
    EXPECT_EQ(menu.GetAssetCount(), 2);
    EXPECT_EQ(menu.GetAssetFileName(1), source.W("notes.txt"));
    EXPECT_EQ(menu.GetAssetFileName(2), "");
    menu.AssetsModified = false;
    wxString moved = source.W("report.pdf");
    // The bare path goes in and the prefix is put back in front of it. The flag is set even though
    // the path is the one already there.
    menu.SetAssetFileName(0, moved);
    EXPECT_TRUE(menu.AssetsModified);
    EXPECT_EQ(menu.Items[0].Items[0].URL, "file://" + source.W("report.pdf"));

    const wxString html = menu.GetHTMLCode(true);
    // Report is published in the files folder and Notes beside the page. The copies are looked for
    // in the same two places below, since a link and its copy must agree.
    EXPECT_TRUE(html.Contains("<li><a href=\"./files/report.pdf\" target=\"_blank\">Report</a></li>")) << html;
    EXPECT_TRUE(html.Contains("<li><a href=\"./notes.txt\">Notes</a></li>")) << html;
    EXPECT_TRUE(html.Contains("<li><a href=\"./about.html\">About</a></li>")) << html;
    wxString folder = out.W();
    EXPECT_TRUE(menu.CopyObjectSpecificFiles(folder, true));
    EXPECT_EQ(SlideReadText(out / "files/report.pdf"), "pdf");
    EXPECT_EQ(SlideReadText(out / "notes.txt"), "txt");
    // A linked file that is gone is reported; the other is still copied,
    // and the gone one's item stays as text without an address.
    std::filesystem::remove(source / "notes.txt");
    // The earlier copies are removed as well; otherwise they would satisfy the checks after the
    // second copy run.
    std::filesystem::remove(out / "notes.txt");
    std::filesystem::remove(out / "files/report.pdf");
    {
        // Keeps the expected log message about the missing file quiet until the end of this block.
        wxLogNull quiet;
        EXPECT_FALSE(menu.CopyObjectSpecificFiles(folder, false));
    }
    EXPECT_EQ(SlideReadText(out / "files/report.pdf"), "pdf");
    EXPECT_FALSE(std::filesystem::exists(out / "notes.txt"));
    wxString expected = html;
    // Replace returns how often it replaced. Exactly one replacement, followed by a whole
    // comparison, shows that nothing but this item changed.
    ASSERT_EQ(expected.Replace("<li><a href=\"./notes.txt\">Notes</a></li>", "<li><a>Notes</a></li>"), 1u);
    EXPECT_EQ(menu.GetHTMLCode(true), expected);

    // Popup links at any depth, headers included.
    EXPECT_FALSE(menu.IncludePopupScript());
    // Only an address that calls popupwnd asks for the script; the same words in a caption do not.
    menu.Items[1].Items[0].Label = "javascript:popupwnd(";
    EXPECT_FALSE(menu.IncludePopupScript());
    menu.Items[1].Items[0].URL = "javascript:popupwnd('x.html','',0,0,0,0,0,0,0,0,0)";
    EXPECT_TRUE(menu.IncludePopupScript());

    wxArrayString resources;
    menu.IncludeResource(resources);
    // The second call must add nothing, because every slide menu on a page puts its resource into
    // the same list.
    menu.IncludeResource(resources);
    ASSERT_EQ(resources.size(), 1u);
    EXPECT_EQ(resources[0], "jquery-1.7.2.min.js");

    // Two slide menus on a page: jQuery once, each menu's script once.
    auto* second = wxDynamicCast(menu.Clone(&site.doc, site.page), CWebSlideMenu);
    ASSERT_NE(second, nullptr);
    // A clone keeps the name of its source. Without a new one, both menus would share one id and
    // one _Folder class, and a click would run two handlers.
    second->Name = "SlideMenu2";
    wxString target = out.W() + "/";
    ASSERT_TRUE(site.doc.GeneratePage(nullptr, site.page, false, 0, target, false, nullptr));
    const wxString page = wxString::FromUTF8(SlideReadText(out / "index.html"));
    // The closing quote in the search text ties the count to the end of the script's address.
    EXPECT_EQ(SlideCount(page, "jquery-1.7.2.min.js\""), 1u) << page;
    EXPECT_EQ(SlideCount(page, "$(\".SlideMenu1_Folder div\").click("), 1u);
    EXPECT_EQ(SlideCount(page, "$(\".SlideMenu2_Folder div\").click("), 1u);
    // In the finished page the placeholders have become the menu's real position.
    EXPECT_EQ(SlideCount(page, "<div id=\"SlideMenu1\" style=\"position:absolute;left:10px;top:20px;width:150px;"), 1u)
        << page;
}
