// The menu bar's published fragment, generated style sheet, theme lines and
// files.

#include "MenuBarTestSupport.h"

#include "html/SupportFileStore.h"
#include "support/ChildProcess.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/image.h>

#include <fstream>
#include <sstream>

namespace
{
// One top-level item of a new bar, with its number left open for wxString::Format. Items without
// an address are published as spans, and blanks in labels as &nbsp;. The text goes through Format,
// so a literal percent sign added here would have to be doubled.
const char* const DefaultItem =
    "<li><span></span><span>Item&nbsp;%d</span>\r\n<ul>\r\n"
    "<li><span></span><span>Sub&nbsp;Item&nbsp;1</span></li>\r\n"
    "<li><span></span><span>Sub&nbsp;Item&nbsp;2</span>\r\n<ul>\r\n"
    "<li><span></span><span>Sub&nbsp;Item&nbsp;3</span></li>\r\n"
    "<li><span></span><span>Sub&nbsp;Item&nbsp;4</span></li>\r\n"
    "</ul>\r\n</li>\r\n"
    "</ul>\r\n</li>\r\n";

// The script lines for the default horizontal bar. The second number of offsetHMainAdjust is the
// item border width, 1 by default. Closing tags are written with a backslash so that no literal
// end tag stands inside the script block.
const char* const DefaultTheme =
    "var cmMenuBar1 =\r\n{\r\n"
    "   mainFolderLeft: '',\r\n   mainFolderRight: '',\r\n   mainItemLeft: '',\r\n   mainItemRight: '',\r\n"
    "   folderLeft: '',\r\n   folderRight: '',\r\n   itemLeft: '',\r\n   itemRight: '',\r\n"
    "   mainSpacing: 0,\r\n   subSpacing: 0,\r\n   delay: 100,\r\n"
    "   offsetHMainAdjust: [0, 1],\r\n   offsetSubAdjust: [0, 0]\r\n};\r\n"
    "var cmThemeMenuBar1HSplit = [_cmNoClick, '<td colspan=\"3\" class=\"ThemeMenuBar1MenuSplit\">"
    "<div class=\"ThemeMenuBar1MenuSplit\"><\\/div><\\/td>'];\r\n"
    "var cmThemeMenuBar1MainHSplit = [_cmNoClick, '<td colspan=\"3\" class=\"ThemeMenuBar1MenuSplit\">"
    "<div class=\"ThemeMenuBar1MenuSplit\"><\\/div><\\/td>'];\r\n"
    "var cmThemeMenuBar1MainVSplit = [_cmNoClick, '<div class=\"ThemeMenuBar1MenuVSplit\">|<\\/div>'];\r\n\r\n";

// The complete sheet of an unchanged bar, so any change to the generator's wording, order or line
// ends shows up here. The font size is converted from points to whole pixels at 96 per inch: 10
// points are 13.33 and become 13px.
const char* const DefaultStyleSheet =
    ".ThemeMenuBar1Menu,\r\n.ThemeMenuBar1SubMenuTable\r\n{\r\n"
    "   font-family: Arial, sans-serif;\r\n   font-size: 13px;\r\n   font-weight: normal;\r\n   color: #FFFFFF;\r\n"
    "   text-align: left;\r\n   padding: 0;\r\n   cursor: pointer;\r\n}\r\n"
    ".ThemeMenuBar1MenuOuter\r\n{\r\n   background-color: #6FA6DE;\r\n   border: 1px solid #5594D2;\r\n}\r\n"
    ".ThemeMenuBar1SubMenu\r\n{\r\n   position: absolute;\r\n   visibility: hidden;\r\n   border: 0;\r\n"
    "   padding: 0;\r\n   border: 1px solid #5594D2;\r\n}\r\n"
    ".ThemeMenuBar1Menu td\r\n{\r\n   padding: 3px 0px 3px 0px;\r\n}\r\n"
    ".ThemeMenuBar1SubMenuTable\r\n{\r\n   color: #FFFFFF;\r\n   text-align: left;\r\n"
    "   background-color: #6FA6DE;\r\n   font-weight: normal;\r\n   font-style: normal;\r\n"
    "   text-decoration: none;\r\n}\r\n"
    ".ThemeMenuBar1SubMenuTable td\r\n{\r\n   white-space: nowrap;\r\n}\r\n"
    ".ThemeMenuBar1MainItem,\r\n.ThemeMenuBar1MainItemHover,\r\n.ThemeMenuBar1MainItemActive,\r\n"
    ".ThemeMenuBar1MenuItem,\r\n.ThemeMenuBar1MenuItemHover,\r\n.ThemeMenuBar1MenuItemActive\r\n{\r\n"
    "   white-space: nowrap;\r\n}\r\n"
    ".ThemeMenuBar1MainItemHover,\r\n.ThemeMenuBar1MainItemActive\r\n{\r\n   color: #FFFFFF;\r\n"
    "   background-color: #627080;\r\n   font-weight: normal;\r\n   font-style: normal;\r\n"
    "   text-decoration: none;\r\n}\r\n"
    ".ThemeMenuBar1MenuItemHover,\r\n.ThemeMenuBar1MenuItemActive\r\n{\r\n   color: #FFFFFF;\r\n"
    "   background-color: #627080;\r\n   font-weight: normal;\r\n   font-style: normal;\r\n"
    "   text-decoration: none;\r\n}\r\n"
    ".ThemeMenuBar1MainItem .ThemeMenuBar1MainItemText,\r\n"
    ".ThemeMenuBar1MainItem .ThemeMenuBar1MainFolderText\r\n{\r\n   border: 1px solid transparent;\r\n}\r\n"
    ".ThemeMenuBar1MainItemHover .ThemeMenuBar1MainItemText,\r\n"
    ".ThemeMenuBar1MainItemActive .ThemeMenuBar1MainItemText,\r\n"
    ".ThemeMenuBar1MainItemHover .ThemeMenuBar1MainFolderText,\r\n"
    ".ThemeMenuBar1MainItemActive .ThemeMenuBar1MainFolderText\r\n{\r\n   border: 1px solid #5594D2;\r\n}\r\n"
    ".ThemeMenuBar1MenuFolderLeft,\r\n.ThemeMenuBar1MenuFolderRight,\r\n.ThemeMenuBar1MenuItemLeft,\r\n"
    ".ThemeMenuBar1MenuItemRight\r\n{\r\n   padding: 3px 0px 3px 0px;\r\n}\r\n"
    "td.ThemeMenuBar1MainFolderText,\r\ntd.ThemeMenuBar1MainItemText\r\n{\r\n   padding: 3px 5px 3px 5px;\r\n}\r\n"
    ".ThemeMenuBar1MenuFolderText,\r\n.ThemeMenuBar1MenuItemText\r\n{\r\n   padding: 3px 5px 3px 5px;\r\n}\r\n"
    ".ThemeMenuBar1MenuItem .ThemeMenuBar1MenuFolderText,\r\n"
    ".ThemeMenuBar1MenuItem .ThemeMenuBar1MenuItemText\r\n{\r\n   border: 1px solid transparent;\r\n}\r\n"
    ".ThemeMenuBar1MenuItemHover .ThemeMenuBar1MenuFolderText,\r\n"
    ".ThemeMenuBar1MenuItemActive .ThemeMenuBar1MenuFolderText,\r\n"
    ".ThemeMenuBar1MenuItemHover .ThemeMenuBar1MenuItemText,\r\n"
    ".ThemeMenuBar1MenuItemActive .ThemeMenuBar1MenuItemText\r\n{\r\n   border: 1px solid #5594D2;\r\n}\r\n"
    "td.ThemeMenuBar1MenuSplit\r\n{\r\n   overflow: hidden;\r\n   background-color: inherit;\r\n}\r\n"
    "div.ThemeMenuBar1MenuSplit\r\n{\r\n   height: 1px;\r\n   margin: 0px 0px 0px 0px;\r\n   overflow: hidden;\r\n"
    "   background-color: inherit;\r\n   border-top: 1px solid #FFFFFF;\r\n}\r\n"
    ".ThemeMenuBar1MenuVSplit\r\n{\r\n   display: block;\r\n   width: 1px;\r\n   margin: 0px 7px 0px 7px;\r\n"
    "   overflow: hidden;\r\n   background-color: inherit;\r\n   border-right: 1px solid #FFFFFF;\r\n}\r\n";

// The block of the style sheet whose selectors start with the line.
wxString Block(const wxString& css, const wxString& firstSelector)
{
    // A selector that ends in a comma is followed by others, so only the start of its list is
    // given. One without a comma must fill the whole line, which keeps ".ThemeMenuBar1MainItem"
    // from matching ".ThemeMenuBar1MainItemHover".
    const wxString line = firstSelector + (firstSelector.EndsWith(",") ? "" : "\r\n");
    // Looking for the end of the block before it restricts the match to the first selector of a
    // block. ".ThemeMenuBar1SubMenuTable" is also the second selector of the sheet's first block,
    // and that place must not match. The first block has nothing before it and is tested
    // separately.
    size_t at = css.StartsWith(line) ? 0 : css.find("}\r\n" + line);
    if (at == wxString::npos)
        return wxString();
    // Steps over the three characters "}", CR and LF of the preceding block. A block at the very
    // start of the sheet has none to skip.
    if (at > 0 || !css.StartsWith(line))
        at += 3;
    const size_t end = css.find("}\r\n", at);
    // Includes the closing brace and its line end, so the result can be compared with a complete
    // block.
    return css.substr(at, end + 3 - at);
}

} // namespace

TEST(WebMenuBarPublishing, DefaultFragmentAndStyleSheetAreExact)
{
    MenuBarOnPage site;
    // Put together from the constants: two top-level items, the theme lines, then the draw call,
    // with "hbr" for a horizontal bar in its default direction.
    const wxString expected = wxString("<div id=\"MenuIDMenuBar1\">\r\n<ul style=\"display:none;\">\r\n")
                              + wxString::Format(DefaultItem, 1) + wxString::Format(DefaultItem, 2)
                              + "</ul>\r\n</div>\r\n<script type=\"text/javascript\">\r\n<!--\r\n" + DefaultTheme
                              + "cmDrawFromText('MenuIDMenuBar1', 'hbr', cmMenuBar1, 'ThemeMenuBar1');\r\n"
                                "-->\r\n</script>\r\n";
    EXPECT_EQ(site.bar->GetHTMLCode(false), expected);
    EXPECT_EQ(site.bar->GetCSS(), DefaultStyleSheet);
    EXPECT_EQ(site.bar->GetBeforeStylesHTML(), "");
    EXPECT_TRUE(site.bar->UseDIV());

    // The custom HTML around it, only when not inner only.
    site.bar->BeforeTagHTML = "<!--b-->";
    site.bar->AfterTagHTML = "<!--a-->";
    EXPECT_TRUE(site.bar->GetHTMLCode(false).StartsWith("<!--b--><div id="));
    EXPECT_TRUE(site.bar->GetHTMLCode(false).EndsWith("</script>\r\n<!--a-->"));
    // Inner only leaves out the HTML before and after the tag although both are set, so the result
    // equals the default fragment again.
    EXPECT_EQ(site.bar->GetHTMLCode(true), expected);
}

TEST(WebMenuBarPublishing, LayoutDirectionEffectAndOpacityChangeTheirLines)
{
    MenuBarOnPage site;
    CWebMenuBar& bar = *site.bar;
    bar.Layout = 1;
    // A width other than the default shows that the offset follows the border. In the vertical
    // layout it is the first number, [2, 0], where the horizontal layout has it second.
    bar.Styles[CWebMenuBar::GroupItem].BorderWidth = 2;
    bar.Effect = 1;
    wxString html = bar.GetHTMLCode(true);
    EXPECT_NE(html.find("   offsetVMainAdjust: [2, 0],\r\n   offsetSubAdjust"), wxString::npos);
    EXPECT_EQ(html.find("offsetHMainAdjust"), wxString::npos);
    // Matches the end of the theme lines, the effect and the draw call as one text, because the
    // effect must be set after the theme object exists and before the menu is drawn.
    EXPECT_NE(html.find("<\\/div>'];\r\n\r\ncmMenuBar1.effect = new CMFadingEffect(30, 50);\r\n"
                        "cmDrawFromText('MenuIDMenuBar1', 'vbr', cmMenuBar1, 'ThemeMenuBar1');\r\n"),
              wxString::npos);
    const wxString css = bar.GetCSS();
    EXPECT_EQ(Block(css, ".ThemeMenuBar1MenuOuter"),
              ".ThemeMenuBar1MenuOuter\r\n{\r\n   background-color: #6FA6DE;\r\n   border: 2px solid #5594D2;\r\n}\r\n");
    // The default sheet of a horizontal bar has no block starting with this selector; layout 1
    // brings it in.
    EXPECT_EQ(Block(css, "td.ThemeMenuBar1MainFolderLeft,"),
              "td.ThemeMenuBar1MainFolderLeft,\r\ntd.ThemeMenuBar1MainFolderRight,\r\ntd.ThemeMenuBar1MainItemLeft,\r\n"
              "td.ThemeMenuBar1MainItemRight\r\n{\r\n   padding: 3px 0px 3px 0px;\r\n}\r\n");

    struct Case
    {
        int layout, direction, effect;
        const char* orientation;
        const char* effectLine;
    };
    // The code is built from the layout, h for 0 and v for 1, and the direction: 0 is br, 1 is bl,
    // 2 is ur and 3 is ul. Directions outside that range, here 7 and -1, fall back to br. With an
    // empty effect line, only the draw call is looked for.
    for (const Case& c : {Case{0, 1, 2, "hbl", "cmMenuBar1.effect = new CMSlidingEffect(8);\r\n"},
                          Case{0, 2, 0, "hur", ""}, Case{0, 3, 0, "hul", ""}, Case{1, 1, 0, "vbl", ""},
                          Case{1, 2, 0, "vur", ""}, Case{1, 3, 0, "vul", ""}, Case{1, 7, 0, "vbr", ""},
                          Case{0, -1, 0, "hbr", ""}})
    {
        bar.Layout = c.layout;
        bar.Direction = c.direction;
        bar.Effect = c.effect;
        html = bar.GetHTMLCode(true);
        EXPECT_NE(html.find(wxString(c.effectLine) + "cmDrawFromText('MenuIDMenuBar1', '" + c.orientation + "',"),
                  wxString::npos)
            << c.orientation;
    }

    // Opacity 80 adds its two lines to the sub menu table; 100 adds none.
    bar.SubMenuOpacity = 80;
    EXPECT_EQ(Block(bar.GetCSS(), ".ThemeMenuBar1SubMenuTable"),
              ".ThemeMenuBar1SubMenuTable\r\n{\r\n   color: #FFFFFF;\r\n   text-align: left;\r\n"
              "   background-color: #6FA6DE;\r\n   font-weight: normal;\r\n   font-style: normal;\r\n"
              "   text-decoration: none;\r\n   opacity: 0.80;\r\n   filter: Alpha(style=0,opacity=80);\r\n}\r\n");
}

// Changes one bar step by step through fonts, background pictures and button mode. GetCSS is not a
// pure read: in button mode it also gives the bar a picture name and clears its paddings, so the
// order of the calls matters.
TEST(WebMenuBarPublishing, BackgroundsFontAndButtonModeInTheStyleSheet)
{
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());
    MenuBarOnPage site;
    CWebMenuBar& bar = *site.bar;
    bar.Styles[CWebMenuBar::GroupItem].FontName = "Trebuchet MS";
    // A local picture is published as images/ plus its file name with the blank encoded. The web
    // address on the next line is published as it stands.
    bar.Styles[CWebMenuBar::GroupItem].BackgroundImage = "/home/user/pictures/bar tile.png";
    bar.Styles[CWebMenuBar::GroupSubItem].BackgroundImage = "http://example.com/sub.png";
    // Mode 2 adds a transparent background after the colour, so it wins in the cascade, and the
    // picture set for the same style does not appear.
    bar.Styles[CWebMenuBar::GroupItemHover].BackgroundMode = 2;
    bar.Styles[CWebMenuBar::GroupItemHover].BackgroundImage = "/x/y.png";
    wxString css = bar.GetCSS();
    // The name is put in quotes because it contains a blank; Arial is written without them.
    EXPECT_EQ(Block(css, ".ThemeMenuBar1Menu,").substr(0, 80),
              wxString(".ThemeMenuBar1Menu,\r\n.ThemeMenuBar1SubMenuTable\r\n{\r\n   font-family: \"Trebuchet MS\", sans-serif;\r\n")
                  .substr(0, 80));
    EXPECT_EQ(Block(css, ".ThemeMenuBar1MenuOuter"),
              ".ThemeMenuBar1MenuOuter\r\n{\r\n   background-color: #6FA6DE;\r\n"
              "   background: url(images/bar%20tile.png);\r\nbackground-repeat: no-repeat;\r\n"
              "   border: 1px solid #5594D2;\r\n}\r\n");
    EXPECT_NE(Block(css, ".ThemeMenuBar1SubMenuTable").find("   background: url(http://example.com/sub.png);\r\n"
                                                            "background-repeat: no-repeat;\r\n"),
              wxString::npos);
    EXPECT_EQ(Block(css, ".ThemeMenuBar1MainItemHover,"),
              ".ThemeMenuBar1MainItemHover,\r\n.ThemeMenuBar1MainItemActive\r\n{\r\n   color: #FFFFFF;\r\n"
              "   background-color: #627080;\r\n   background: transparent;\r\n   font-weight: normal;\r\n"
              "   font-style: normal;\r\n   text-decoration: none;\r\n}\r\n");

    // A hostile font name cannot leave its declaration.
    bar.Styles[CWebMenuBar::GroupItem].FontName = "A;}</style><script>x</script>";
    css = bar.GetCSS();
    EXPECT_EQ(css.find("</style>"), wxString::npos);
    EXPECT_NE(css.find("   font-family: A/stylescriptx/script, sans-serif;\r\n"), wxString::npos);

    // Button mode: paddings become 0, the two picture blocks appear, the
    // hover border blocks go.
    bar.Styles[CWebMenuBar::GroupItem].FontName = "Arial";
    bar.Styles[CWebMenuBar::GroupItem].BackgroundMode = 3;
    // Set by hand because nothing here lays out the buttons; the width and height lines of the
    // button blocks come from it.
    bar.ButtonSize = wxSize(75, 26);
    css = bar.GetCSS();
    EXPECT_EQ(bar.UniqueName, "img0001.png");
    // GetCSS has cleared the padding in the bar itself, not just in the text it returned.
    EXPECT_EQ(bar.Padding[0].Left + bar.Padding[0].Top + bar.Padding[0].Right + bar.Padding[0].Bottom, 0);
    EXPECT_EQ(Block(css, ".ThemeMenuBar1MenuOuter"), ".ThemeMenuBar1MenuOuter\r\n{\r\n   border: 0;\r\n}\r\n");
    EXPECT_EQ(Block(css, ".ThemeMenuBar1Menu td"), ".ThemeMenuBar1Menu td\r\n{\r\n   padding: 0;\r\n}\r\n");
    EXPECT_EQ(Block(css, ".ThemeMenuBar1MainItem"),
              ".ThemeMenuBar1MainItem\r\n{\r\n   background: url(images/img0001.png);\r\n   width: 75px;\r\n"
              "   height: 26px;\r\n}\r\n");
    // The hover picture has no stored name of its own. It is the unique name with "_hover" put
    // before the extension.
    EXPECT_NE(css.find(".ThemeMenuBar1MainItemHover,\r\n.ThemeMenuBar1MainItemActive\r\n{\r\n"
                       "   background: url(images/img0001_hover.png);\r\n   width: 75px;\r\n   height: 26px;\r\n}\r\n"),
              wxString::npos);
    EXPECT_EQ(Block(css, "td.ThemeMenuBar1MainFolderText,"),
              "td.ThemeMenuBar1MainFolderText,\r\ntd.ThemeMenuBar1MainItemText\r\n{\r\n   padding: 0px 0px 0px 0px;\r\n"
              "   width: 75px;\r\n   height: 26px;\r\n}\r\n");
    EXPECT_EQ(css.find(".ThemeMenuBar1MainItem .ThemeMenuBar1MainItemText"), wxString::npos);
    // The name stays once given; a ".gif" or unusable one is replaced.
    EXPECT_EQ(bar.GetCSS(), css);
    // Covers another extension, a path that climbs out of its folder and a plain subfolder. The
    // picture is written as a PNG directly into the images folder, so a usable name ends in .png
    // and contains no slash.
    for (const char* stored : {"old.gif", "../../evil.png", "a/b.png"})
    {
        bar.UniqueName = stored;
        bar.GetCSS();
        EXPECT_TRUE(bar.UniqueName.StartsWith("img")) << stored;
        EXPECT_EQ(bar.UniqueName.Find('/'), wxNOT_FOUND);
    }
}

TEST(WebMenuBarPublishing, HostileTextIsEscapedAndNamesMadeSafe)
{
    MenuBarOnPage site;
    CWebMenuBar& bar = *site.bar;
    // In ids, variables and class names, each character that cannot stand there becomes one
    // underscore: the dash, the blank and both quotes, giving Menu_Bar__1_. All the places have to
    // agree, or the draw call would not find its element, theme variable or styles.
    bar.Name = "Menu-Bar \"1\"";
    bar.Items.Empty();
    // The quotes in the address and target must come out as &quot;, or they would end the
    // attribute. In the label the blanks also become &nbsp;.
    CMenuBarItem item = MenuItem("<b>\"Tom & Jerry\"</b>", "page.html\" onmouseover=\"alert(1)");
    item.Target = "_x\"><script>";
    bar.Items.Add(item);
    // An address that is only a scheme, in any case, counts as none, so the item becomes a span.
    bar.Items.Add(MenuItem("Plain", "HTTP://"));
    // A label of dashes is a separator and becomes an empty list item. Its address and its
    // children are dropped, which the search for "Hidden" confirms.
    bar.Items.Add(MenuItem("----------", "x.html", {MenuItem("Hidden")}));
    // An empty label is published as a single &nbsp;, so the item still has content.
    bar.Items.Add(MenuItem(""));
    const wxString html = bar.GetHTMLCode(true);
    EXPECT_NE(html.find("<li><span></span><a href=\"page.html&quot; onmouseover=&quot;alert(1)\" "
                        "target=\"_x&quot;&gt;&lt;script&gt;\">&lt;b&gt;&quot;Tom&nbsp;&amp;&nbsp;Jerry&quot;&lt;/b&gt;"
                        "</a>\r\n</li>\r\n"),
              wxString::npos)
        << html;
    EXPECT_NE(html.find("<li><span></span><span>Plain</span></li>\r\n<li></li>\r\n<li><span></span>"
                        "<span>&nbsp;</span></li>\r\n</ul>"),
              wxString::npos)
        << html;
    EXPECT_EQ(html.find("Hidden"), wxString::npos);
    EXPECT_NE(html.find("<div id=\"MenuIDMenu_Bar__1_\">"), wxString::npos);
    EXPECT_NE(html.find("var cmMenu_Bar__1_ =\r\n"), wxString::npos);
    EXPECT_NE(html.find("cmDrawFromText('MenuIDMenu_Bar__1_', 'hbr', cmMenu_Bar__1_, 'ThemeMenu_Bar__1_');"),
              wxString::npos);
    EXPECT_TRUE(bar.GetCSS().StartsWith(".ThemeMenu_Bar__1_Menu,\r\n"));
}

TEST(WebMenuBarPublishing, NamedThemesMustBeShippedFolders)
{
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());
    MenuBarOnPage site;
    CWebMenuBar& bar = *site.bar;
    bar.Theme = "Slate";
    // Set to show that a named theme ignores it: the theme's own script supplies the variable
    // cmSlate, and the fragment contains nothing but the draw call.
    bar.Effect = 1;
    const wxString html = bar.GetHTMLCode(true);
    EXPECT_EQ(html.find("var cm"), wxString::npos);
    EXPECT_EQ(html.find("effect"), wxString::npos);
    EXPECT_NE(html.find("<!--\r\ncmDrawFromText('MenuIDMenuBar1', 'hbr', cmSlate, 'Slate');\r\n-->"), wxString::npos);
    EXPECT_EQ(bar.GetBeforeStylesHTML(), "<link rel=\"stylesheet\" href=\"./Slate/theme.css\" type=\"text/css\">\r\n"
                                         "<script type=\"text/javascript\" src=\"./Slate/theme.js\"></script>\r\n");
    // The look comes from the linked theme.css, so the bar generates no rules of its own.
    EXPECT_EQ(bar.GetCSS(), "");

    // Names that are no shipped theme folder publish the generated look.
    for (const char* theme : {"Missing", "../Slate", "Slate/..", "", "Sl ate", "User defined"})
    {
        SCOPED_TRACE(theme);
        bar.Theme = theme;
        EXPECT_EQ(bar.GetBeforeStylesHTML(), "");
        EXPECT_TRUE(bar.GetCSS().StartsWith(".ThemeMenuBar1Menu,"));
        EXPECT_NE(bar.GetHTMLCode(true).find("cmMenuBar1, 'ThemeMenuBar1');"), wxString::npos);
    }
}

TEST(WebMenuBarPublishing, FilesWrittenForEachLook)
{
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());
    // Holds the files that the bar links to. It outlives the blocks below, each of which publishes
    // a bar of its own into a new folder.
    ScratchFolder source{"orvelle-menubar-source"};
    std::ofstream(source / "report.pdf") << "pdf";
    std::ofstream(source / "tile.png") << "png";

    // The generated look: the script, the linked file, the background pictures.
    {
        ScratchFolder out{"orvelle-menubar-out"};
        MenuBarOnPage site;
        site.bar->Items[0].Items[1].Items[0].URL = "file://" + source.W("report.pdf");
        site.bar->Styles[CWebMenuBar::GroupSubItemHover].BackgroundImage = source.W("tile.png");
        // With the assets marked as unchanged, passing true writes nothing and still succeeds,
        // while passing false copies regardless of the mark.
        site.bar->AssetsModified = false;
        wxString folder = out.W();
        EXPECT_TRUE(site.bar->CopyObjectSpecificFiles(folder, true));
        EXPECT_EQ(out.Count(), 0u) << "unchanged: nothing at all";
        EXPECT_TRUE(site.bar->CopyObjectSpecificFiles(folder, false));
        const std::vector<unsigned char>* script = CSupportFileStore::Get().Find("jscookmenu.js");
        ASSERT_NE(script, nullptr);
        EXPECT_EQ(ReadFile(out / "js/jscookmenu.js"), std::string(script->begin(), script->end()));
        EXPECT_EQ(ReadFile(out / "files/report.pdf"), "pdf");
        EXPECT_EQ(ReadFile(out / "images/tile.png"), "png");
        // The file address of the source folder does not appear on the page; the link points to
        // the copy in files.
        EXPECT_NE(site.bar->GetHTMLCode(true).find("<a href=\"./files/report.pdf\" target=\"_self\">"),
                  wxString::npos);
        // A background picture that cannot be copied is reported.
        site.bar->Styles[CWebMenuBar::GroupSubItem].BackgroundImage = source.W("gone.png");
        EXPECT_FALSE(site.bar->CopyObjectSpecificFiles(folder, false));

        // A linked file that is gone: its item stays as a label without an
        // address; a file that is there is still copied and linked.
        site.bar->Styles[CWebMenuBar::GroupSubItem].BackgroundImage.clear();
        std::ofstream(source / "kept.pdf") << "kept";
        site.bar->Items.Add(MenuItem("Kept", "file://" + source.W("kept.pdf")));
        const wxString before = site.bar->GetHTMLCode(true);
        const wxString link = "<a href=\"./files/report.pdf\" target=\"_self\">";
        const size_t at = before.find(link);
        ASSERT_NE(at, wxString::npos) << before;
        const size_t close = before.find("</a>\r\n", at);
        ASSERT_NE(close, wxString::npos);
        const wxString caption = before.substr(at + link.length(), close - at - link.length());
        // Derives the expected page from the current one by turning this one link into a span. The
        // 6 skips "</a>" and its line end, since a label is not followed by a line break there.
        // The rest of the page, including the link to the kept file, has to stay the same.
        const wxString expected = before.substr(0, at) + "<span>" + caption + "</span>" + before.substr(close + 6);
        std::filesystem::remove(source / "report.pdf");
        ScratchFolder again{"orvelle-menubar-again"};
        wxString againFolder = again.W();
        {
            // Silences the log messages about the missing file until the end of the block.
            wxLogNull quiet;
            // The failure is reported, but it does not stop the copying: kept.pdf still arrives,
            // as checked next.
            EXPECT_FALSE(site.bar->CopyObjectSpecificFiles(againFolder, false));
        }
        EXPECT_EQ(ReadFile(again / "files/kept.pdf"), "kept");
        EXPECT_FALSE(std::filesystem::exists(again / "files/report.pdf"));
        EXPECT_TRUE(expected.Contains("<a href=\"./files/kept.pdf\" target=\"_self\">")) << expected;
        EXPECT_EQ(site.bar->GetHTMLCode(true), expected);
    }

    // A named theme: its folder, the style sheet's font lines rewritten.
    {
        ScratchFolder out{"orvelle-menubar-theme"};
        MenuBarOnPage site;
        site.bar->Theme = "Slate";
        site.bar->Styles[CWebMenuBar::GroupItem].FontName = "Courier New";
        site.bar->FontSize = 12;
        wxString folder = out.W();
        EXPECT_TRUE(site.bar->CopyObjectSpecificFiles(folder, false));
        const std::string css = ReadFile(out / "Slate/theme.css");
        // The theme's style sheet gets the bar's own font and size. 12 points become 16px, and
        // Courier New gets monospace as its generic family. The colour line after them is
        // untouched.
        EXPECT_NE(css.find("{\n\tfont-family: \"Courier New\", monospace;\n\tfont-size: 16px;\n\tcolor:"), std::string::npos) << css;
        EXPECT_EQ(css.find("Verdana"), std::string::npos);
        EXPECT_EQ(ReadFile(out / "Slate/theme.js"),
                  ReadFile(std::filesystem::path(MenuBarShippedResources().ToStdString()) / "menubar/Slate/theme.js"));
        EXPECT_TRUE(std::filesystem::exists(out / "Slate/themedata.ini"));
        // A named theme uses none of the bar's own pictures, so the images folder is not created.
        EXPECT_FALSE(std::filesystem::exists(out / "images"));
    }

    // Button pictures keep their names from one publishing to the next.
    {
        ScratchFolder out{"orvelle-menubar-buttons"};
        // The two default items and the two added below share the 300 pixels, so each button is 75
        // wide and as high as the bar, 26.
        MenuBarOnPage site(wxRect(0, 0, 300, 26));
        site.bar->Styles[CWebMenuBar::GroupItem].BackgroundMode = 3;
        site.bar->Items.Add(MenuItem("Three"));
        site.bar->Items.Add(MenuItem("Four"));
        wxString folder = out.W();
        EXPECT_TRUE(site.bar->CopyObjectSpecificFiles(folder, false));
        const wxString name = site.bar->UniqueName;
        EXPECT_EQ(name, "img0001.png");
        wxImage normal(out.W("images/img0001.png"), wxBITMAP_TYPE_PNG);
        wxImage hover(out.W("images/img0001_hover.png"), wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(normal.IsOk());
        ASSERT_TRUE(hover.IsOk());
        EXPECT_EQ(normal.GetSize(), wxSize(75, 26));
        EXPECT_EQ(hover.GetSize(), wxSize(75, 26));
        EXPECT_TRUE(site.bar->CopyObjectSpecificFiles(folder, false));
        // Publishing again must reuse the name, or each run would leave another pair of pictures
        // in the images folder.
        EXPECT_EQ(site.bar->UniqueName, name);
        EXPECT_EQ(out.Count(), 2u); // js and images
        site.bar->ResetUniqueName();
        EXPECT_EQ(site.bar->UniqueName, "");
    }
}

TEST(WebMenuBarPublishing, UpdateFontRewritesOnlyTheFontLines)
{
    ScratchFolder out{"orvelle-menubar-font"};
    const std::string path = (out / "theme.css").string();
    // Mixes the awkward cases: a byte order mark, CR LF and plain LF line ends, a character
    // outside ASCII and a last line without an end. Binary mode writes the bytes exactly as given.
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF.a\r\n{\r\n  font-family: x;\r\n  font-size: 3px;\r\n"
                                             "  color: red;\r\n}\nlast \xC3\xA9";
    CWebMenuBar bar;
    bar.Styles[CWebMenuBar::GroupItem].FontName = "Times New Roman";
    bar.FontSize = 8;
    bar.UpdateFont(path);
    // The two font lines come back with a tab and a plain LF, the other lines keep their own ends,
    // and the byte order mark is gone. 8 points are 10.67 pixels and become 11px.
    EXPECT_EQ(ReadFile(path), ".a\r\n{\r\n\tfont-family: \"Times New Roman\", serif;\n\tfont-size: 11px;\n  color: red;\r\n}\n"
                               "last \xC3\xA9");
    bar.UpdateFont((out / "missing.css").string());
    // A missing style sheet is left missing; no file holding only font lines is created.
    EXPECT_FALSE(std::filesystem::exists(out / "missing.css"));
}

TEST(WebMenuBarPublishing, TheMenuScriptIsValidJavaScript)
{
    const std::string node = ChildProcess::Find("node");
    if (node.empty())
        GTEST_SKIP() << "node is not installed";
    const std::vector<unsigned char>* script = CSupportFileStore::Get().Find("jscookmenu.js");
    ASSERT_NE(script, nullptr);
    const std::string text(script->begin(), script->end());
    // The published fragment refers to these names, so the script has to define them or the menu
    // would fail in the browser.
    for (const char* name : {"function cmDrawFromText(", "var _cmNoClick", "function CMFadingEffect(",
                             "function CMSlidingEffect("})
        EXPECT_NE(text.find(name), std::string::npos) << name;
    ScratchFolder out{"orvelle-menubar-node"};
    std::ofstream(out / "jscookmenu.js", std::ios::binary) << text;
    std::string output;
    // With --check, node only parses the file. This finds syntax errors but runs none of the menu
    // code.
    EXPECT_EQ(ChildProcess::Run({node, "--check", (out / "jscookmenu.js").string()}, output), 0) << output;
}

// A kept button picture name with blanks, brackets or quotes cannot end
// the CSS url() it goes into.
TEST(WebMenuBarPublishing, KeptButtonPictureNamesAreEscapedInTheUrl)
{
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());
    MenuBarOnPage site;
    CWebMenuBar& bar = *site.bar;
    bar.Styles[CWebMenuBar::GroupItem].BackgroundMode = 3;
    bar.ButtonSize = wxSize(75, 26);
    // The address is kept without its extension, so the normal and the hover check can each add
    // their own ending. Blanks, brackets and quotes are percent-encoded: "x)y" becomes x%29y.
    const struct
    {
        const char* name;
        const char* address;
    } cases[] = {{"my (1).png", "images/my%20%281%29"},
                 {"it's \"x\".png", "images/it%27s%20%22x%22"},
                 {"x)y.png", "images/x%29y"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        bar.UniqueName = c.name;
        const wxString css = bar.GetCSS();
        // The encoding applies to the address in the sheet alone; the stored name stays as it was
        // and is not replaced by a new one.
        EXPECT_EQ(bar.UniqueName, c.name);
        EXPECT_EQ(Block(css, ".ThemeMenuBar1MainItem"),
                  ".ThemeMenuBar1MainItem\r\n{\r\n   background: url(" + wxString(c.address) +
                      ".png);\r\n   width: 75px;\r\n   height: 26px;\r\n}\r\n");
        EXPECT_NE(css.find(".ThemeMenuBar1MainItemHover,\r\n.ThemeMenuBar1MainItemActive\r\n{\r\n   background: url(" +
                           wxString(c.address) + "_hover.png);\r\n"),
                  wxString::npos);
    }
}
