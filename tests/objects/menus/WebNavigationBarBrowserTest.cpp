// A site with a navigation bar, generated as publishing does it, served on
// 127.0.0.1 and opened in headless Chromium: the console stays clean, every
// button leads to its page and hovering changes the look.

#include "NavigationBarTestSupport.h"

#include "objects/containers/WebEmbeddedPage.h"
#include "support/HeadlessBrowser.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// Three pages, each named on a button of the bar on "index".
struct NavigationBarBrowserSite : NavigationBarOnPage
{
    // The bar is as wide as three stock buttons of 100 pixels with a 4-pixel gap between them: 3 *
    // 100 + 2 * 4 = 308. Buttons therefore start every 104 pixels from x = 40, and the pointer
    // positions in the tests rely on this.
    NavigationBarBrowserSite()
        : NavigationBarOnPage(wxRect(40, 30, 308, 26))
    {
        wxString name = "contact";
        contact = doc.FindPageID(doc.AddPage(name, -1));
        // The default buttons make way for three items. Their fields, split by pipes, are text,
        // address, target, picture name and title.
        bar->Items.Clear();
        bar->Items.Add("Home|" + PageLink(page) + "|||");
        bar->Items.Add("About|" + PageLink(about) + "|||About us");
        bar->Items.Add("Contact|" + PageLink(contact) + "|||");
        // A hover picture other than the normal one gives the bar a hover look; without a look
        // there would be no hover change to test. The 50 ms duration keeps each change far shorter
        // than the waits in the test.
        bar->HoverImageName = "button04.png";
        bar->HoverTextColor = *wxRED;
        bar->AnimationDuration = 50;
        bar->LoadImageButton();
    }
    // Stops at the first page that fails, so a false result can leave some pages already written.
    bool Generate(const ScratchFolder& out)
    {
        wxString folder = out.W() + "/";
        for (CZelvanPageItem* item : {page, about, contact})
            if (!doc.GeneratePage(nullptr, item, false, 0, folder, false, nullptr))
                return false;
        return true;
    }
    CZelvanPageItem* contact = nullptr;
};

// Serves every file of the folder under its relative path.
void ServeFolder(LocalHttpServer& server, const std::filesystem::path& folder)
{
    // The walk goes into subfolders because the pages refer to their button files as
    // images/img0001.png and the like.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        if (!entry.is_regular_file())
            continue;
        // Binary mode keeps the bytes of the pictures unchanged.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        LocalHttpServer::Route route;
        route.body = bytes.str();
        // The path is made relative and given forward slashes, so images/img0001.png below the
        // folder answers to /images/img0001.png.
        server.SetRoute("/" + std::filesystem::relative(entry.path(), folder).generic_string(), route);
    }
}
} // namespace

TEST(WebNavigationBarBrowser, ButtonsLeadToTheirPagesAndHoverChangesTheLook)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());

    // What hovering the second button changes, by animation.
    const struct
    {
        // 0 hides the span that covers the hover picture, 1 fades it out, and 2 slides a strip of
        // two cells left by one button width, 100 pixels.
        int animation;
        const char* atRest;
        const char* hovered;
    } cases[] = {
        {0, "getComputedStyle(document.querySelectorAll('#NavigationBar1 li span')[1]).display == 'block'",
         "getComputedStyle(document.querySelectorAll('#NavigationBar1 li span')[1]).display == 'none'"},
        {1, "getComputedStyle(document.querySelectorAll('#NavigationBar1 li span')[1]).opacity == '1'",
         "getComputedStyle(document.querySelectorAll('#NavigationBar1 li span')[1]).opacity == '0'"},
        {2, "getComputedStyle(document.querySelectorAll('#NavigationBar1 li img')[1]).left == '0px'",
         "getComputedStyle(document.querySelectorAll('#NavigationBar1 li img')[1]).left == '-100px'"},
    };
    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.animation);
        // Folder, site and server are new in each round, so no page or picture of another
        // animation can be served.
        ScratchFolder out{"orvelle-navbar-browser"};
        NavigationBarBrowserSite site;
        // Must come before Generate: the markup, the style sheet and the size of the button files
        // all depend on the animation.
        site.bar->Animation = c.animation;
        ASSERT_TRUE(site.Generate(out));
        LocalHttpServer server;
        ServeFolder(server, out.Path());
        ASSERT_TRUE(server.Start());

        ASSERT_TRUE(browser.Navigate(server.Url("/index.html"))) << browser.Error();
        ASSERT_TRUE(browser.WaitFor("document.readyState == 'complete'", 5000));
        EXPECT_EQ(browser.Problems(), "");
        const HeadlessBrowser::Box box = browser.BoxOf("#NavigationBar1");
        ASSERT_TRUE(box.found);
        EXPECT_EQ(box.left, 40);
        EXPECT_EQ(box.top, 30);
        // A picture that failed to load also counts as complete; only a natural width above 0
        // shows that it was decoded.
        EXPECT_TRUE(browser.WaitFor("[...document.querySelectorAll('#NavigationBar1 img')]"
                                    ".every(i => i.complete && i.naturalWidth > 0)",
                                    3000))
            << "every button picture loads";

        EXPECT_TRUE(browser.Evaluate(c.atRest).AsBool());
        // The middle of the second button: x = 40 + 104 + 50 = 194, y = 30 + 13 = 43.
        browser.MovePointer(40 + 104 + 50, 30 + 13);
        EXPECT_TRUE(browser.WaitFor(c.hovered, 3000));
        // Inside the 800 x 600 window but well off the bar, which ends at x = 348 and y = 56.
        browser.MovePointer(700, 500);
        EXPECT_TRUE(browser.WaitFor(c.atRest, 3000)) << "the look comes back";

        // Every button opens its page.
        const char* const pages[] = {"/index.html", "/about.html", "/contact.html"};
        for (int i = 0; i < 3; ++i)
        {
            ASSERT_TRUE(browser.Navigate(server.Url("/index.html"))) << browser.Error();
            // Only index has the bar, so its element tells index apart from the page that the
            // previous click opened.
            ASSERT_TRUE(browser.WaitFor("document.readyState == 'complete' && !!document.querySelector('#NavigationBar1')",
                                        5000));
            EXPECT_EQ(browser.Evaluate("document.querySelectorAll('#NavigationBar1 a')[" + std::to_string(i)
                                       + "].getAttribute('href')")
                          .AsString(),
                      std::string(".") + pages[i]);
            browser.MovePointer(40 + i * 104 + 50, 30 + 13);
            // Twice the animation's 50 ms, so the click comes after the hover change has had time
            // to finish.
            browser.Wait(100);
            browser.Click(40 + i * 104 + 50, 30 + 13);
            EXPECT_TRUE(browser.WaitFor(std::string("location.pathname == '") + pages[i] + "'", 5000))
                << browser.Evaluate("location.href").AsString();
        }
        // Asked again because hovering and following the links run scripts and load pages after
        // the first check.
        EXPECT_EQ(browser.Problems(), "");
    }
}

// A bar's name, and the name of a master page object showing a page with a
// bar, that would end the page's style element and add a picture whose
// error runs script: the style sheet holds the names escaped, the bar still
// takes its style, and nothing runs.
TEST(WebNavigationBarBrowser, ANameThatWouldEndTheStyleElementStaysInIt)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());
    // Unescaped, this would close the style element and leave a picture whose failed load sets
    // window.ran, which the page can then be asked for.
    const wxString payload = "nb</style><img src=x onerror=\"window.ran=1\">";
    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    for (const bool throughMasterPage : {false, true})
    {
        SCOPED_TRACE(throughMasterPage ? "master page object" : "bar");
        ScratchFolder out{"orvelle-navbar-browser"};
        NavigationBarBrowserSite site;
        site.bar->Animation = 1;
        if (throughMasterPage)
        {
            // The bar moves to a master page that index shows.
            wxString name = "shared";
            CZelvanPageItem* shared = site.doc.FindPageID(site.doc.AddPage(name, -1));
            // The bar leaves index first, so that index shows it only through the master page
            // object.
            site.doc.Remove(site.page, site.bar);
            site.doc.Add(shared, site.bar);
            // The bar has a plain name in this round; the payload goes to the object that shows
            // the shared page.
            site.bar->Name = "NavigationBar1";
            auto* shown = new CWebEmbeddedPage(wxRect(0, 0, 400, 100));
            site.doc.Add(site.page, shown);
            shown->Name = payload;
            shown->PageReference = site.PageLink(shared);
        }
        else
            site.bar->Name = payload;
        const wxString css = site.bar->GetCSS();
        // These two characters begin the tag that would end a style element. Escaped, the name
        // starts as nb\3C \2F style\3E, which holds neither of them.
        EXPECT_EQ(css.Find("</"), wxNOT_FOUND) << css;
        ASSERT_TRUE(site.Generate(out));
        LocalHttpServer server;
        ServeFolder(server, out.Path());
        ASSERT_TRUE(server.Start());

        ASSERT_TRUE(browser.Navigate(server.Url("/index.html"))) << browser.Error();
        ASSERT_TRUE(browser.WaitFor("document.readyState == 'complete'", 5000));
        // An error handler runs some time after the load fails; without the pause the next check
        // could pass only by being early.
        browser.Wait(300);
        EXPECT_EQ(browser.Evaluate("typeof window.ran").AsString(), "undefined");
        EXPECT_EQ(browser.Evaluate("document.querySelectorAll('img[src=x]').length").AsNumber(), 0);
        // A picture tag in the head makes the browser open the body, and later style elements
        // would land there. Equal counts show that none did.
        EXPECT_EQ(browser.Evaluate("document.querySelectorAll('style').length").AsNumber(),
                  browser.Evaluate("document.querySelectorAll('head style').length").AsNumber());
        // A plain list would show discs, so "none" proves that the bar's own rule matched. The
        // query uses the class, which is the same in both rounds.
        EXPECT_EQ(browser.Evaluate("getComputedStyle(document.querySelector('ul.navbar')).listStyleType").AsString(),
                  "none")
            << "the escaped selector still finds the bar";
        EXPECT_EQ(browser.Problems(), "");
    }
}
