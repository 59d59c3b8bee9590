// The tab menu's published CSS and markup as exact text in both looks, its
// links, titles and targets, the theme files it copies, and theme names
// that name no theme folder.

#include "TabMenuTestSupport.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <wx/dir.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Compared as a whole, so line ends, indentation and the order of rules all count. The order
// matters to the browser too: the hover rule has the same weight as the link rule and wins only
// because it comes later, while the active rule wins from the top of the sheet through its extra
// class.
const char* const TabPlainCss =
    "#TabMenu1\r\n{\r\n   text-align: left;\r\n   margin: 0px 0 1px 0;\r\n   font-family: Arial, sans-serif;\r\n"
    "   font-size: 13px;\r\n   font-weight: normal;\r\n   border-bottom: 1px solid #5594D2;\r\n"
    "   list-style-type: none;\r\n   padding: 14px 0px 3px 10px;\r\n}\r\n"
    "#TabMenu1 li\r\n{\r\n   display: inline;\r\n}\r\n"
    "#TabMenu1 a:link.active, #TabMenu1 a:visited.active, #TabMenu1 a:hover.active\r\n{\r\n"
    "   border-bottom: 1px solid #627080;\r\n   background-color: #627080;\r\n   color: #FFFFFF;\r\n"
    "   position: relative;\r\n   padding-top: 3px;\r\n   font-weight: normal;\r\n   text-decoration: none;\r\n}\r\n"
    "#TabMenu1 a:link, #TabMenu1 a:visited\r\n{\r\n   padding: 3px 4px;\r\n   border: 1px solid #5594D2;\r\n"
    "   background-color: #6FA6DE;\r\n   color: #FFFFFF;\r\n   margin-right: 0px;\r\n   text-decoration: none;\r\n"
    "   border-bottom: none;\r\n}\r\n"
    "#TabMenu1 a:hover\r\n{\r\n   background: #627080;\r\n   color: #FFFFFF;\r\n   font-weight: normal;\r\n"
    "   text-decoration: underline;\r\n}\r\n";

// The themed sheet with the pictures' addresses and the state offsets.
wxString TabThemedCss(const wxString& left, const wxString& right, const wxString& hover, const wxString& active)
{
    // A tab is made of two pictures: the left one on the link, the right one on the span inside
    // it. Each offset therefore appears twice, at 0% for the link and at 100% for the span. The
    // left padding of 4px equals the width of the left pictures used in this file.
    return "#TabMenu1\r\n{\r\n   float: left;\r\n   width: 100%;\r\n   font-family: Arial, sans-serif;\r\n   font-size: 13px;\r\n"
           "   line-height: normal;\r\n   border-bottom: 1px solid #5594D2;\r\n}\r\n"
           "#TabMenu1 ul\r\n{\r\n   margin: 0;\r\n   padding: 10px 0px 3px 10px;\r\n   list-style: none;\r\n}\r\n"
           "#TabMenu1 li\r\n{\r\n   display: inline;\r\n   margin: 0;\r\n   padding: 0;\r\n}\r\n"
           "#TabMenu1 a\r\n{\r\n   float: left;\r\n   background: url(\"" + left + "\") no-repeat left top;\r\n"
           "   margin: 0;\r\n   padding: 0 0 0 4px;\r\n   text-decoration: none;\r\n}\r\n"
           "#TabMenu1 a span\r\n{\r\n   float: none;\r\n   display: block;\r\n   background: url(\"" + right
           + "\") no-repeat right top;\r\n   padding: 5px 15px 4px 6px;\r\n   color: #FFFFFF;\r\n"
             "   font-weight: normal;\r\n   text-decoration: none;\r\n}\r\n"
             "#TabMenu1 a:hover span\r\n{\r\n   background-position: 100% " + hover + ";\r\n   color: #FFFFFF;\r\n"
             "   font-weight: normal;\r\n   font-style: normal;\r\n   text-decoration: underline;\r\n}\r\n"
             "#TabMenu1 a:hover\r\n{\r\n   background-position: 0% " + hover + ";\r\n}\r\n"
             "#TabMenu1 #active a\r\n{\r\n   background-position: 0% " + active + ";\r\n}\r\n"
             "#TabMenu1 #active a span\r\n{\r\n   background-position: 100% " + active + ";\r\n   color: #FFFFFF;\r\n"
             "   font-weight: normal;\r\n   text-decoration: none;\r\n}\r\n";
}

// The first block of a sheet.
wxString TabFirstBlock(const wxString& css)
{
    // The closing brace itself is not part of the result. A sheet without one would come back
    // whole.
    return css.BeforeFirst('}');
}

// The files below the folder, by their relative paths, sorted.
std::vector<std::string> TabFilesIn(const wxString& folder)
{
    // GetAllFiles goes down into subfolders and gives full paths of files only, so an empty folder
    // leaves no trace in the result.
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS);
    std::vector<std::string> names;
    // Cuts off the folder and one separator: "/tmp/x/images/a.gif" below "/tmp/x" becomes
    // "images/a.gif". The folder must be passed without a trailing slash, or the first letter is
    // lost.
    for (const wxString& file : files)
        names.push_back(file.Mid(folder.length() + 1).ToStdString());
    // The order in which a folder is read is not fixed, so the names are sorted before lists are
    // compared.
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

TEST(WebTabMenuPublishing, NewMenuSheetAndMarkup)
{
    TabMenuOnPage site;
    CWebTabMenu& menu = *site.menu;
    EXPECT_EQ(menu.GetCSS(), TabPlainCss);
    // Items without an address link to "#", and no tab is marked as active because none leads to
    // this page.
    EXPECT_EQ(menu.GetHTMLCode(false), "<ul id=\"TabMenu1\">\r\n<li><a href=\"#\">Item 1</a></li>\r\n"
                                       "<li><a href=\"#\">Item 2</a></li>\r\n<li><a href=\"#\">Item 3</a></li>\r\n"
                                       "<li><a href=\"#\">Item 4</a></li>\r\n</ul>\r\n");

    // Hidden, no bottom line, the fill colour of a record that cleared the
    // transparent flag, the styles' switches.
    menu.Visible = false;
    menu.ShowBorderAtBottom = false;
    menu.TransparentBackground = false;
    // Appears as "#010203" in the first block only because the transparent flag was cleared above.
    menu.BackgroundColor = wxColour(1, 2, 3);
    menu.Italic = true;
    menu.ActiveItalic = true;
    menu.HoverBold = true;
    menu.HoverUnderline = false;
    menu.Underline = true;
    wxString css = menu.GetCSS();
    // Against the sheet of a new menu this block gains the background and the italic line and
    // loses the bottom border.
    EXPECT_EQ(TabFirstBlock(css), "#TabMenu1\r\n{\r\n   text-align: left;\r\n   margin: 0px 0 1px 0;\r\n"
                               "   background: #010203;\r\n   font-family: Arial, sans-serif;\r\n   font-size: 13px;\r\n"
                               "   font-weight: normal;\r\n   font-style: italic;\r\n   list-style-type: none;\r\n"
                               "   padding: 14px 0px 3px 10px;\r\n");
    // The closing brace in the pattern ties the match to the end of the active tab's rule, where
    // the italic line has to stand between weight and decoration.
    EXPECT_NE(css.Find("   padding-top: 3px;\r\n   font-weight: normal;\r\n   font-style: italic;\r\n"
                       "   text-decoration: none;\r\n}"),
              wxNOT_FOUND);
    // This pair of lines occurs in the rule for normal links, which is where the plain underline
    // switch belongs.
    EXPECT_NE(css.Find("   margin-right: 0px;\r\n   text-decoration: underline;\r\n"), wxNOT_FOUND);
    // The hover rule is the last one, so the end of the sheet shows its bold and underline
    // switches.
    EXPECT_TRUE(css.EndsWith("   font-weight: bold;\r\n   text-decoration: none;\r\n}\r\n"));
    // The first 20 characters are the complete opening line with its line end, so a style
    // attribute would show up here.
    EXPECT_EQ(menu.GetHTMLCode(true).Left(20), "<ul id=\"TabMenu1\">\r\n") << "no hidden style in this look";

    // Before and after the tag only for the whole markup.
    menu.BeforeTagHTML = "<!--a-->";
    menu.AfterTagHTML = "<!--b-->";
    EXPECT_TRUE(menu.GetHTMLCode(false).StartsWith("<!--a--><ul"));
    EXPECT_TRUE(menu.GetHTMLCode(false).EndsWith("</ul>\r\n<!--b-->"));
    // With true the same menu starts at its own list, although both texts are still set.
    EXPECT_TRUE(menu.GetHTMLCode(true).StartsWith("<ul"));
}

TEST(WebTabMenuPublishing, ThemedSheetMarkupAndFiles)
{
    ScratchFolder root{"orvelle-tabmenu-publish"};
    MenuBarResourcesScope scope(root.W());
    ASSERT_TRUE(scope.Ready());
    // The data names Verdana, yet the sheet below expects Arial: setting the field and asking for
    // the CSS cuts the pictures but does not take over the theme's text style.
    ASSERT_TRUE(WriteTabTheme(root.W(), "Blue", wxSize(4, 90), wxSize(60, 90), "[Style]\nFont=Verdana\n"));
    // A file that the sheet does not mention, to show that copying goes by the theme's folder and
    // not by the two known pictures.
    ASSERT_TRUE(wxFFile(root.W("tabmenu/Blue/extra.png"), "wb").Write(wxString("x")));
    // Pictures 60 pixels high give states of 20 pixels.
    ASSERT_TRUE(WriteTabTheme(root.W(), "Deep Sea #1", wxSize(4, 60), wxSize(60, 60)));
    TabMenuOnPage site;
    CWebTabMenu& menu = *site.menu;
    menu.Theme = "Blue";
    // A third of 90 pixels is 30, so hover lies at -30px and active at -60px.
    EXPECT_EQ(menu.GetCSS(), TabThemedCss("images/Blueleft.gif", "images/Blueright.gif", "-30px", "-60px"))
        << "the pieces are cut when the sheet needs them";

    // The second item now leads to the page the menu stands on, which makes it the active tab.
    menu.Items[1] = "Item 2|" + TabMenuOnPage::PageLink(site.page) + "||";
    menu.Visible = false;
    // In this look the hidden style is written on the surrounding div, and the active mark is an
    // id on the list item.
    EXPECT_EQ(menu.GetHTMLCode(true), "<div style=\"visibility:hidden\" id=\"TabMenu1\">\r\n<ul>\r\n"
                                      "<li><a href=\"#\"><span>Item 1</span></a></li>\r\n"
                                      "<li id=\"active\"><a href=\"./index.html\"><span>Item 2</span></a></li>\r\n"
                                      "<li><a href=\"#\"><span>Item 3</span></a></li>\r\n"
                                      "<li><a href=\"#\"><span>Item 4</span></a></li>\r\n</ul>\r\n</div>");
    menu.Visible = true;
    EXPECT_TRUE(menu.GetHTMLCode(true).StartsWith("<div id=\"TabMenu1\">\r\n<ul>\r\n"));

    // Every file of the theme but its data, into the pictures' folder.
    ScratchFolder out{"orvelle-tabmenu-out"};
    // No trailing slash, as TabFilesIn needs it below.
    wxString folder = out.W();
    EXPECT_TRUE(menu.CopyObjectSpecificFiles(folder, true));
    // themedata.ini exists in the theme's folder but is missing here, and each copied file keeps
    // its name.
    EXPECT_EQ(TabFilesIn(folder), (std::vector<std::string>{"images/Blueleft.gif", "images/Blueright.gif", "images/extra.png"}));

    // Italic switches and the bottom line.
    menu.HoverItalic = true;
    menu.Italic = true;
    menu.ShowBorderAtBottom = false;
    const wxString css = menu.GetCSS();
    EXPECT_EQ(TabFirstBlock(css).Find("border-bottom"), wxNOT_FOUND);
    // The underline at the end singles out the hover rule, as it is the only one underlined here.
    EXPECT_NE(css.Find("   font-weight: normal;\r\n   font-style: italic;\r\n   text-decoration: underline;"),
              wxNOT_FOUND);
    // That line is written while the hover italic is off, as in the full sheet above; with it on,
    // none may be left.
    EXPECT_EQ(css.Find("font-style: normal"), wxNOT_FOUND);

    // A name with blanks and signs is encoded in the address; its pieces
    // are 20 pixels high.
    menu.Theme = "Deep Sea #1";
    menu.Italic = menu.HoverItalic = false;
    menu.ShowBorderAtBottom = true;
    // The pieces cut so far belong to "Blue", so the new theme is loaded before its sheet is
    // compared.
    menu.LoadTheme();
    // A blank becomes %20 and the number sign %23; left as it is, the latter would start a
    // fragment and cut the address short.
    EXPECT_EQ(menu.GetCSS(), TabThemedCss("images/Deep%20Sea%20%231left.gif", "images/Deep%20Sea%20%231right.gif",
                                       "-20px", "-40px"));
}

// Links, titles and targets; local files; names that are no theme folder.
TEST(WebTabMenuPublishing, LinksFilesAndForeignThemeNames)
{
    ScratchFolder root{"orvelle-tabmenu-links"};
    MenuBarResourcesScope scope(root.W());
    ASSERT_TRUE(WriteTabTheme(root.W(), "Blue", wxSize(4, 90), wxSize(60, 90)));
    // A real file for the link below, since publishing copies linked local files.
    ASSERT_TRUE(wxFFile(root.W("report.pdf"), "wb").Write(wxString("%PDF")));
    TabMenuOnPage site;
    CWebTabMenu& menu = *site.menu;
    menu.Items.Clear();
    menu.Items.Add("A & <b>|" + TabMenuOnPage::PageLink(site.page) + "||");
    // The fields are text, address, target, one left empty here, and title. Target and title hold
    // quotes and angle brackets, so the expected markup shows whether each of them is encoded.
    menu.Items.Add("Report|file://" + root.W("report.pdf") + "|\"><script>x()</script>||"
                   + wxString::FromUTF8("Say \"hi\" <now> \xC3\xA9"));
    menu.Items.Add("Out|http://example.com/?a=1&b=\"2\"|_blank||");
    // An item with nothing in it still has to give a tab: a blank as its text and "#" as its
    // address.
    menu.Items.Add("|||");
    // A bare quote would end its attribute early, so quotes, brackets and ampersands become
    // entities, and the accented letter becomes &#233;. The local file is linked by its name under
    // "files", not by the path it was read from.
    EXPECT_EQ(menu.GetHTMLCode(true),
              wxString::FromUTF8("<ul id=\"TabMenu1\">\r\n"
                                 "<li><a href=\"./index.html\" class=\"active\">A &amp; &lt;b&gt;</a></li>\r\n"
                                 "<li><a href=\"./files/report.pdf\" title=\"Say &quot;hi&quot; &lt;now&gt; &#233;\" "
                                 "target=\"&quot;&gt;&lt;script&gt;x()&lt;/script&gt;\">Report</a></li>\r\n"
                                 "<li><a href=\"http://example.com/?a=1&amp;b=&quot;2&quot;\" target=\"_blank\">"
                                 "Out</a></li>\r\n"
                                 "<li><a href=\"#\"> </a></li>\r\n</ul>\r\n"));
    ScratchFolder out{"orvelle-tabmenu-links-out"};
    wxString folder = out.W();
    EXPECT_TRUE(menu.CopyObjectSpecificFiles(folder, false));
    EXPECT_EQ(TabFilesIn(folder), (std::vector<std::string>{"files/report.pdf"})) << "the plain look copies no theme";

    // A linked file that is gone fails the publishing; a file that is there
    // is still copied and linked, and the gone one's tab stays as text
    // without an address or a target.
    const wxString before = menu.GetHTMLCode(true);
    // Removed only after the markup was saved above, because the expected text is built from that
    // copy.
    ASSERT_TRUE(wxRemoveFile(root.W("report.pdf")));
    ASSERT_TRUE(wxFFile(root.W("kept.pdf"), "wb").Write(wxString("%PDF")));
    menu.Items.Add("Kept|file://" + root.W("kept.pdf") + "|_blank||");
    ScratchFolder again{"orvelle-tabmenu-links-again"};
    wxString againFolder = again.W();
    {
        // The failed copy is expected, so its log messages are silenced, but only until the end of
        // this block.
        wxLogNull quiet;
        EXPECT_FALSE(menu.CopyObjectSpecificFiles(againFolder, false));
    }
    // The missing file comes first in the list, so this shows that the copying goes on after a
    // failure.
    EXPECT_EQ(TabFilesIn(againFolder), (std::vector<std::string>{"files/kept.pdf"}));
    wxString expected = before;
    // Replace returns how often it found the text. Requiring 1 makes sure the expected markup
    // really was changed; a pattern that no longer fits would otherwise go unnoticed here.
    ASSERT_EQ(expected.Replace("<li><a href=\"./files/report.pdf\" title=\"Say &quot;hi&quot; &lt;now&gt; &#233;\" "
                               "target=\"&quot;&gt;&lt;script&gt;x()&lt;/script&gt;\">",
                               "<li><a title=\"Say &quot;hi&quot; &lt;now&gt; &#233;\">"),
              1u);
    // The added item comes last, directly before the end of the list.
    ASSERT_EQ(expected.Replace("</ul>\r\n", "<li><a href=\"./files/kept.pdf\" target=\"_blank\">Kept</a></li>\r\n</ul>\r\n"),
              1u);
    EXPECT_EQ(menu.GetHTMLCode(true), expected);

    // A theme file that cannot be written fails it too.
    menu.Items.Clear();
    // The items were cleared first, so the missing report cannot be the reason for the failure
    // below.
    menu.Theme = "Blue";
    ScratchFolder blocked{"orvelle-tabmenu-blocked"};
    // A folder now has the name of a picture to be copied, so no file can be written there,
    // whatever rights the user running the test has.
    ASSERT_TRUE(wxFileName::Mkdir(blocked.W("images/Blueleft.gif"), 0777, wxPATH_MKDIR_FULL));
    wxString blockedFolder = blocked.W();
    EXPECT_FALSE(menu.CopyObjectSpecificFiles(blockedFolder, false));

    // Names that are no entry of the themes folder: nothing is read or
    // copied, the address stays one encoded name, the offsets are 0.
    for (const char* theme : {"../tabmenu/Blue", "Blue/..", "/etc", ""})
    {
        SCOPED_TRACE(theme);
        menu.Theme = theme;
        menu.LoadTheme();
        // The height must not stay at a value from an earlier theme, as it decides the offsets in
        // the sheet.
        EXPECT_EQ(menu.StateHeight, 0);
        const wxString css = menu.GetCSS();
        // These lines belong to the themed sheet, so such a name does not fall back to the plain
        // look; hover and active then show the same part of the picture as a normal tab.
        EXPECT_NE(css.Find("background-position: 100% 0px;"), wxNOT_FOUND);
        EXPECT_NE(css.Find("background-position: 0% 0px;"), wxNOT_FOUND);
        // The text between the first pair of brackets is the left picture's address with its
        // quotes.
        const wxString address = css.AfterFirst('(').BeforeFirst(')');
        EXPECT_TRUE(address.StartsWith("\"images/")) << address;
        // The opening quote and "images/" take 8 characters. In the rest a slash would mean that
        // part of the theme's name had become a folder.
        EXPECT_EQ(address.Mid(8).Find('/'), wxNOT_FOUND) << address;
        ScratchFolder none{"orvelle-tabmenu-none"};
        wxString noneFolder = none.W();
        // Having no theme folder counts as nothing to copy, not as a failure.
        EXPECT_TRUE(menu.CopyObjectSpecificFiles(noneFolder, false));
        EXPECT_TRUE(TabFilesIn(noneFolder).empty());
    }
}
