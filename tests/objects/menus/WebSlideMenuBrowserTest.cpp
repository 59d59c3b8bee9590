// Pages with a slide menu, generated as publishing does it, served from
// 127.0.0.1 and opened in headless Chromium: headers open and close their
// lists, single expand closes the others, a header that cannot fold stays,
// resting on a header opens it, and the items lead to their pages.

#include "SlideMenuTestSupport.h"

#include "support/HeadlessBrowser.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
#define SLIDEMENU_REQUIRE_BROWSER()                                                                 \
    REQUIRE_DISPLAY();                                                                             \
    if (HeadlessBrowser::FindProgram().empty())                                                    \
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it"; \
    MenuBarResourcesScope scope(MenuBarShippedResources());                                        \
    ASSERT_TRUE(scope.Ready())

// A site of two pages, "index" with the menu and "about", generated into a
// scratch folder and served file by file.
struct SlideMenuSite
{
    SlideMenuSite()
        : site(wxRect(40, 30, 200, 40))
    {
        wxString name = "about";
        aboutId = site.doc.AddPage(name, -1);
        about = site.doc.FindPageID(aboutId);
        CWebSlideMenu& menu = *site.menu;
        menu.Items.Empty();
        menu.Items.Add(SlideHeader("Open", "1", "0",
                                   {MenuItem("To About", wxString::Format("smartlink://page%05d", aboutId)),
                                    MenuItem("Second")}));
        menu.Items.Add(SlideHeader("Closed", "0", "0", {MenuItem("Hidden one"), MenuItem("Hidden two")}));
        menu.Items.Add(SlideHeader("Fixed", "1", "1", {MenuItem("Always")}));
    }
    // Publishes both pages and serves every file; false when that failed.
    bool Serve()
    {
        wxString folder = out.W() + "/";
        if (!site.doc.GeneratePage(nullptr, site.page, false, 0, folder, false, nullptr)
            || !site.doc.GeneratePage(nullptr, about, false, 0, folder, false, nullptr))
            return false;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(out.Path()))
        {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            LocalHttpServer::Route route;
            route.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            server.SetRoute("/" + std::filesystem::relative(entry.path(), out.Path()).generic_string(), route);
        }
        return server.Start();
    }
    ScratchFolder out{"orvelle-slidemenu-browser"};
    LocalHttpServer server;
    SlideMenuOnPage site;
    int aboutId = 0;
    CZelvanPageItem* about = nullptr;
};

// Whether the item list of the n-th header is shown.
std::string ListShown(int n)
{
    return "getComputedStyle(document.querySelectorAll('#SlideMenu1 > ul > li > ul')[" + std::to_string(n)
           + "]).display != 'none'";
}

void ClickHeader(HeadlessBrowser& browser, int n)
{
    ASSERT_TRUE(browser.ClickElement("#SlideMenu1 > ul > li:nth-child(" + std::to_string(n + 1) + ") > div"));
}
} // namespace

TEST(WebSlideMenuBrowser, HeadersOpenAndCloseTheirListsAndItemsLeadToPages)
{
    SLIDEMENU_REQUIRE_BROWSER();
    SlideMenuSite site;
    ASSERT_TRUE(site.Serve());
    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate(site.server.Url("/index.html"))) << browser.Error();
    EXPECT_EQ(browser.Problems(), "");

    const HeadlessBrowser::Box box = browser.BoxOf("#SlideMenu1");
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.left, 40);
    EXPECT_EQ(box.top, 30);
    EXPECT_TRUE(browser.Evaluate(ListShown(0)).AsBool());
    EXPECT_FALSE(browser.Evaluate(ListShown(1)).AsBool());

    ClickHeader(browser, 1);
    EXPECT_TRUE(browser.WaitFor(ListShown(1), 3000));
    EXPECT_TRUE(browser.Evaluate(ListShown(0)).AsBool()) << "without single expand the others stay open";
    ClickHeader(browser, 1);
    EXPECT_TRUE(browser.WaitFor("!(" + ListShown(1) + ")", 3000));
    // The header that cannot fold keeps its list.
    ClickHeader(browser, 2);
    browser.Wait(300);
    EXPECT_TRUE(browser.Evaluate(ListShown(2)).AsBool());

    ASSERT_TRUE(browser.ClickElement("#SlideMenu1 li li a"));
    EXPECT_TRUE(browser.WaitFor("location.pathname.endsWith('/about.html')", 5000))
        << browser.Evaluate("location.href").AsString();
    EXPECT_EQ(browser.Problems(), "");
}

TEST(WebSlideMenuBrowser, SingleExpandAndRestingOnAHeader)
{
    SLIDEMENU_REQUIRE_BROWSER();
    SlideMenuSite site;
    site.site.menu->SingleExpand = true;
    site.site.menu->ExpandOnHover = true;
    site.site.menu->Animation = 1;
    ASSERT_TRUE(site.Serve());
    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate(site.server.Url("/index.html"))) << browser.Error();

    // Resting on the closed header opens it and closes the others.
    const HeadlessBrowser::Box header = browser.BoxOf("#SlideMenu1 > ul > li:nth-child(2) > div");
    ASSERT_TRUE(header.found);
    browser.MovePointer(header.left + 10, header.top + header.height / 2);
    EXPECT_TRUE(browser.WaitFor(ListShown(1) + " && !(" + ListShown(0) + ")", 5000));
    // The header that cannot fold is closed by the others like any list,
    // but its own header does nothing.
    browser.MovePointer(700, 500);
    ClickHeader(browser, 0);
    EXPECT_TRUE(browser.WaitFor(ListShown(0) + " && !(" + ListShown(1) + ")", 5000));
    EXPECT_EQ(browser.Problems(), "");
}
