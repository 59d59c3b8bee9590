// A site of three pages, each with the same CSS menu, generated as
// publishing does it, served on 127.0.0.1 and opened in headless Chromium:
// the menu stands where it was designed with its buttons side by side;
// every button opens its page; hovering a button changes its computed
// colours; the current page's button carries the active look; the console
// stays clean.

#include "MenuBarTestSupport.h"

#include "objects/menus/WebCssMenu.h"
#include "support/HeadlessBrowser.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
std::string CssMenuReadWhole(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST(WebCssMenuBrowser, ButtonsOpenTheirPagesAndHover)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());

    CZelvanDoc doc;
    const char* const names[] = {"index", "about", "contact"};
    std::vector<int> ids;
    for (const char* page : names)
    {
        wxString name = page;
        ids.push_back(doc.AddPage(name, -1));
    }
    std::vector<CWebCssMenu*> menus;
    for (int id : ids)
    {
        auto* menu = new CWebCssMenu(wxRect(20, 30, 338, 28));
        doc.Add(doc.FindPageID(id), menu);
        menu->Items.Clear();
        for (size_t i = 0; i < ids.size(); ++i)
            menu->Items.Add(wxString::Format("%s|smartlink://page%05d||", names[i], ids[i]));
        menu->HoverCurrentPage = true;
        menu->BorderRadius = 4;
        menus.push_back(menu);
    }

    ScratchFolder out{"orvelle-cssmenu-browser"};
    wxString folder = out.W() + "/";
    for (int id : ids)
        ASSERT_TRUE(doc.GeneratePage(nullptr, doc.FindPageID(id), false, 0, folder, false, nullptr));

    LocalHttpServer server;
    for (const char* page : names)
    {
        LocalHttpServer::Route route;
        route.body = CssMenuReadWhole(out / (std::string(page) + ".html"));
        ASSERT_FALSE(route.body.empty()) << page;
        server.SetRoute(std::string("/") + page + ".html", route);
    }
    ASSERT_TRUE(server.Start());

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    const std::string path = "location.pathname";
    std::string menu;    // the shown page's menu element
    std::string anchors; // its anchors, as a script array
    auto style = [&](int index, const char* property) {
        return browser
            .Evaluate("getComputedStyle(" + anchors + "[" + std::to_string(index) + "])." + property)
            .AsString();
    };

    for (size_t p = 0; p < ids.size(); ++p)
    {
        SCOPED_TRACE(names[p]);
        menu = "#zv_" + menus[p]->Name.ToStdString();
        anchors = "[...document.querySelectorAll('" + menu + " a')]";
        ASSERT_TRUE(browser.Navigate(server.Url(std::string("/") + names[p] + ".html"))) << browser.Error();
        ASSERT_TRUE(browser.WaitFor(path + " == '/" + names[p] + ".html'", 5000));
        EXPECT_EQ(browser.Problems(), "");

        // Three 80 x 28 buttons side by side, 4 pixels apart, inside the
        // designed box.
        const HeadlessBrowser::Box box = browser.BoxOf(menu);
        ASSERT_TRUE(box.found);
        EXPECT_EQ(box.left, 20);
        EXPECT_EQ(box.top, 30);
        for (int b = 0; b < 3; ++b)
        {
            const HeadlessBrowser::Box button =
                browser.BoxOf(menu + " a:nth-child(" + std::to_string(b + 1) + ")");
            ASSERT_TRUE(button.found) << b;
            EXPECT_EQ(button.left, 20 + b * 84) << b;
            EXPECT_EQ(button.top, 30) << b;
            EXPECT_EQ(button.width, 80) << b;
            EXPECT_EQ(button.height, 28) << b;
        }

        // The current page's button alone carries the active look: the
        // hover colours without the pointer on it.
        EXPECT_EQ(browser.Evaluate(anchors + ".map(a => a.className).join(',')").AsString(),
                  p == 0 ? "active,," : p == 1 ? ",active," : ",,active");
        const int other = p == 0 ? 1 : 0;
        // (The gradient's shorthand follows the background colour, so the
        // gradient is what shows.)
        const std::string hoverLook = "linear-gradient(to top, rgb(111, 166, 222) 0%, rgb(64, 143, 218) 100%)";
        const std::string normalLook = "linear-gradient(to top, rgb(217, 222, 229) 0%, rgb(243, 245, 248) 100%)";
        EXPECT_EQ(style(static_cast<int>(p), "color"), "rgb(255, 255, 255)");
        EXPECT_EQ(style(static_cast<int>(p), "backgroundImage"), hoverLook);
        EXPECT_EQ(style(other, "color"), "rgb(98, 112, 128)");
        EXPECT_EQ(style(other, "backgroundImage"), normalLook);
        EXPECT_EQ(style(other, "borderTopLeftRadius"), "4px");

        // Hovering another button gives it the hover colours.
        const HeadlessBrowser::Box target =
            browser.BoxOf(menu + " a:nth-child(" + std::to_string(other + 1) + ")");
        browser.MovePointer(target.left + target.width / 2, target.top + target.height / 2);
        EXPECT_TRUE(browser.WaitFor("getComputedStyle(" + anchors + "[" + std::to_string(other) +
                                        "]).color == 'rgb(255, 255, 255)'",
                                    3000))
            << style(other, "color");
        EXPECT_EQ(style(other, "backgroundImage"), hoverLook);
        browser.MovePointer(700, 500);
        EXPECT_TRUE(browser.WaitFor("getComputedStyle(" + anchors + "[" + std::to_string(other) +
                                        "]).color == 'rgb(98, 112, 128)'",
                                    3000));

        // The next page's button opens it.
        const size_t next = (p + 1) % ids.size();
        ASSERT_TRUE(browser.ClickElement(menu + " a:nth-child(" + std::to_string(next + 1) + ")"));
        EXPECT_TRUE(browser.WaitFor(path + " == '/" + names[next] + ".html'", 5000))
            << browser.Evaluate(path).AsString();
        EXPECT_TRUE(browser.WaitFor("document.readyState == 'complete'", 5000));
        EXPECT_EQ(browser.Problems(), "");
    }
}
