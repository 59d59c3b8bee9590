// A site with a plain and a themed tab menu, generated as publishing does
// it, served on 127.0.0.1 and opened in headless Chromium: every tab opens
// its page, hovering a tab changes its computed colours, the current page's
// tab carries the active style in both looks, the theme's pictures load and
// the console stays clean.

#include "TabMenuTestSupport.h"

#include "support/HeadlessBrowser.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

// The stages build on each other: a theme folder, a document with three pages, the generated site,
// the server and then the browser. Setup steps are ASSERTs, because everything after them uses
// their result. The hover checks come before the clicks, since a click leaves the page they look
// at.
TEST(WebTabMenuBrowser, TabsOpenTheirPagesAndShowTheirStates)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    ScratchFolder root{"orvelle-tabmenu-browser"};
    // Made after the folder object and so destroyed before it.
    MenuBarResourcesScope scope(root.W());
    ASSERT_TRUE(scope.Ready());
    // Pictures 90 pixels high hold three states of 30 pixels each, which gives the offsets 0,
    // -30px and -60px checked below.
    ASSERT_TRUE(WriteTabTheme(root.W(), "Blue", wxSize(4, 90), wxSize(300, 90)));

    CZelvanDoc doc;
    wxString name = "index";
    CZelvanPageItem* index = doc.FindPageID(doc.AddPage(name, -1));
    name = "about";
    const int aboutId = doc.AddPage(name, -1);
    name = "contact";
    const int contactId = doc.AddPage(name, -1);
    wxArrayString items;
    for (const auto& item : {std::make_pair("Home", index->PageID), std::make_pair("About", aboutId),
                             std::make_pair("Contact", contactId)})
        items.Add(wxString::Format("%s|smartlink://page%05d||", item.first, item.second));

    // The selectors below expect this menu as #TabMenu1 and the themed one as #TabMenu2.
    auto* plain = new CWebTabMenu(wxRect(20, 20, 400, 40));
    doc.Add(index, plain);
    plain->Items = items;
    // Each state gets its own background colour, so a computed colour tells which rule was
    // applied.
    plain->TabBackgroundColor = wxColour(111, 166, 222);
    plain->TabHoverBackgroundColor = wxColour(200, 10, 10);
    plain->TabHoverTextColor = wxColour(255, 255, 0);
    plain->TabActiveBackgroundColor = wxColour(10, 120, 10);
    auto* themed = new CWebTabMenu(wxRect(20, 100, 400, 40));
    doc.Add(index, themed);
    themed->Items = items;
    themed->Theme = "Blue";
    themed->TabHoverTextColor = wxColour(0, 0, 255);
    themed->LoadTheme();

    ScratchFolder out{"orvelle-tabmenu-site"};
    // GeneratePage is given the folder with a trailing slash, CopyObjectSpecificFiles below the
    // same folder without one.
    wxString folder = out.W() + "/";
    for (int id : {index->PageID, aboutId, contactId})
        ASSERT_TRUE(doc.GeneratePage(nullptr, doc.FindPageID(id), false, 0, folder, false, nullptr));
    wxString files = out.W();
    // Has to come before the walk over the folder, which only serves files that exist by then.
    ASSERT_TRUE(themed->CopyObjectSpecificFiles(files, false));

    LocalHttpServer server;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out.Path()))
    {
        // The walk also yields folders such as "images", which have no content to serve.
        if (!entry.is_regular_file())
            continue;
        // Read in binary mode, so that the bytes of the pictures reach the browser unchanged.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        LocalHttpServer::Route route;
        route.body = bytes.str();
        // The path below the site folder becomes the address: "images/Blueleft.gif" is served as
        // "/images/Blueleft.gif", the form the request count at the end looks for.
        server.SetRoute("/" + std::filesystem::relative(entry.path(), out.Path()).generic_string(), route);
    }
    ASSERT_TRUE(server.Start());

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    const std::string home = server.Url("/index.html");
    ASSERT_TRUE(browser.Navigate(home)) << browser.Error();
    ASSERT_TRUE(browser.WaitFor("document.readyState == 'complete'", 5000));
    // The selector is placed between single quotes in the script, so it must not contain one
    // itself. Computed colours come back as "rgb(r, g, b)", whatever notation the sheet uses.
    auto style = [&](const std::string& selector, const std::string& property) {
        return browser.Evaluate("getComputedStyle(document.querySelector('" + selector + "'))." + property).AsString();
    };

    // The links of both menus; the current page's tab is active.
    for (const char* menu : {"TabMenu1", "TabMenu2"})
        EXPECT_EQ(browser.Evaluate(std::string("[...document.querySelectorAll('#") + menu
                                   + " a')].map(a => a.getAttribute('href')).join(' ')")
                      .AsString(),
                  "./index.html ./about.html ./contact.html")
            << menu;
    EXPECT_EQ(style("#TabMenu1 a.active", "backgroundColor"), "rgb(10, 120, 10)");
    EXPECT_EQ(style("#TabMenu1 li:nth-child(2) a", "backgroundColor"), "rgb(111, 166, 222)");
    // The themed look marks the current tab by the id of its list item, not by a class on the
    // link. Its picture is moved up by two states of 30 pixels.
    EXPECT_EQ(style("#TabMenu2 #active a span", "backgroundPosition"), "100% -60px");
    // "right top" in the sheet is computed as "100% 0%", a percentage and not "0px".
    EXPECT_EQ(style("#TabMenu2 li:nth-child(2) a span", "backgroundPosition"), "100% 0%");
    EXPECT_TRUE(browser.Evaluate("document.querySelector('#TabMenu2 #active a span').textContent == 'Home'").AsBool());

    // Hovering a tab changes its colours or its picture's state.
    const HeadlessBrowser::Box about = browser.BoxOf("#TabMenu1 li:nth-child(2) a");
    // Without a box the coordinates below would mean nothing, so the test stops here.
    ASSERT_TRUE(about.found);
    browser.MovePointer(about.left + about.width / 2, about.top + about.height / 2);
    // The new style arrives some time after the pointer has moved, so the colour is polled for up
    // to two seconds. The text colour belongs to the same hover rule and can then be read at once.
    EXPECT_TRUE(browser.WaitFor("getComputedStyle(document.querySelector('#TabMenu1 li:nth-child(2) a'))"
                                ".backgroundColor == 'rgb(200, 10, 10)'",
                                2000));
    EXPECT_EQ(style("#TabMenu1 li:nth-child(2) a", "color"), "rgb(255, 255, 0)");
    const HeadlessBrowser::Box contact = browser.BoxOf("#TabMenu2 li:nth-child(3) a");
    ASSERT_TRUE(contact.found);
    browser.MovePointer(contact.left + contact.width / 2, contact.top + contact.height / 2);
    EXPECT_TRUE(browser.WaitFor("getComputedStyle(document.querySelector('#TabMenu2 li:nth-child(3) a span'))"
                                ".backgroundPosition == '100% -30px'",
                                2000));
    EXPECT_EQ(style("#TabMenu2 li:nth-child(3) a span", "color"), "rgb(0, 0, 255)");
    // The link carries the left picture and the span the right one; both have to move by the same
    // 30 pixels for the tab to look whole.
    EXPECT_EQ(style("#TabMenu2 li:nth-child(3) a", "backgroundPosition"), "0% -30px");
    EXPECT_EQ(browser.Problems(), "");

    // Every tab opens its page.
    const std::string path = "location.pathname";
    // Only tabs 2 and 3 are clicked: the first one leads to the index page itself, so the path
    // would not change.
    for (const char* menu : {"TabMenu1", "TabMenu2"})
        for (const auto& tab : {std::make_pair(2, "/about.html"), std::make_pair(3, "/contact.html")})
        {
            SCOPED_TRACE(std::string(menu) + " " + tab.second);
            const std::string selector =
                "#" + std::string(menu) + " li:nth-child(" + std::to_string(tab.first) + ") a";
            // Lets the page opened by the previous click finish before it is left again.
            ASSERT_TRUE(browser.WaitFor("document.readyState == 'complete'", 5000));
            ASSERT_TRUE(browser.Navigate(home)) << browser.Error();
            // Path, load state and the tab itself are tested together, so the click cannot meet
            // the page of the previous round.
            ASSERT_TRUE(browser.WaitFor(path + " == '/index.html' && document.readyState == 'complete' && "
                                        "document.querySelector('" + selector + "') != null",
                                        5000));
            ASSERT_TRUE(browser.ClickElement(selector));
            EXPECT_TRUE(browser.WaitFor(path + " == '" + tab.second + "'", 5000)) << browser.Evaluate(path).AsString();
        }
    ASSERT_TRUE(browser.WaitFor("document.readyState == 'complete'", 5000));
    EXPECT_EQ(browser.Problems(), "");
    int pictures = 0;
    for (const LocalHttpServer::Request& request : server.Requests())
        if (request.target == "/images/Blueleft.gif" || request.target == "/images/Blueright.gif")
            ++pictures;
    // A lower bound, because the browser's cache decides how often a picture is asked for again.
    EXPECT_GE(pictures, 2) << "the theme's pictures are loaded";
}
