#include "support/HeadlessBrowser.h"

#include "support/LocalHttpServer.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

// The shared browser harness itself: what later checks of published pages
// rely on.
TEST(HeadlessBrowser, ReportsConsoleErrorsFailedRequestsAndBoxes)
{
    HeadlessBrowser browser;
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();

    LocalHttpServer server;
    LocalHttpServer::Route page;
    page.body = "<!doctype html><html><body style=\"margin:0;height:3000px\">"
                "<div id=\"box\" style=\"position:absolute;left:30px;top:40px;width:120px;height:50px\"></div>"
                "<input id=\"field\" style=\"position:absolute;left:10px;top:200px\">"
                "<img src=\"/missing.png\">"
                "<script>console.log('hello', 42); window.clicks = 0;"
                "document.getElementById('box').onclick = function(){ window.clicks++; };"
                "window.onload = function(){ setTimeout(function(){ undefinedFunction(); }, 0); };</script>"
                "</body></html>";
    server.SetRoute("/page.html", page);
    ASSERT_TRUE(server.Start());

    // An outside host name is served from this machine.
    const std::string url = "http://www.example.com:" + std::to_string(server.Port()) + "/page.html";
    ASSERT_TRUE(browser.Navigate(url)) << browser.Error();
    browser.Wait(100);
    ASSERT_FALSE(server.Requests().empty());
    EXPECT_EQ(server.Requests().front().headers.at("host"), "www.example.com:" + std::to_string(server.Port()));

    ASSERT_FALSE(browser.ConsoleMessages().empty());
    EXPECT_EQ(browser.ConsoleMessages().front(), "log: hello 42");
    ASSERT_EQ(browser.ScriptErrors().size(), 1u);
    EXPECT_NE(browser.ScriptErrors().front().find("undefinedFunction"), std::string::npos);
    bool missingReported = false;
    for (const std::string& failed : browser.FailedRequests())
        missingReported = missingReported || failed.find("missing.png") != std::string::npos;
    EXPECT_TRUE(missingReported) << browser.Problems();

    const HeadlessBrowser::Box box = browser.BoxOf("#box");
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.left, 30);
    EXPECT_EQ(box.top, 40);
    EXPECT_EQ(box.width, 120);
    EXPECT_EQ(box.height, 50);
    EXPECT_FALSE(browser.BoxOf("#nothing").found);

    EXPECT_TRUE(browser.ClickElement("#box"));
    EXPECT_EQ(browser.Evaluate("window.clicks").AsInt(), 1);
    browser.Click(35, 45);
    EXPECT_EQ(browser.Evaluate("window.clicks").AsInt(), 2);

    EXPECT_TRUE(browser.ClickElement("#field"));
    browser.Type("abc");
    EXPECT_EQ(browser.Evaluate("document.getElementById('field').value").AsString(), "abc");
    browser.PressKey("Tab");
    EXPECT_EQ(browser.Evaluate("document.activeElement.id").AsString(), "");

    browser.ScrollTo(0, 700);
    EXPECT_EQ(browser.Evaluate("window.pageYOffset").AsInt(), 700);
    EXPECT_EQ(browser.BoxOf("#box").top, 40);   // page coordinates
    EXPECT_EQ(browser.Evaluate("[1, 'two', {three: 3}]").Write(), "[1,\"two\",{\"three\":3}]");
    EXPECT_TRUE(browser.Evaluate("new Promise(function(r){ setTimeout(function(){ r(true); }, 30); })").AsBool());
    EXPECT_TRUE(browser.WaitFor("window.clicks == 2", 100));
    EXPECT_FALSE(browser.WaitFor("window.clicks == 3", 100));
    // What the page builds later may be read before it exists: not yet, and
    // no script error.
    const size_t errorsBefore = browser.ScriptErrors().size();
    browser.Evaluate("setTimeout(function(){ window.later = {n: 1}; }, 60); true");
    EXPECT_TRUE(browser.WaitFor("window.later.n == 1", 2000));
    EXPECT_EQ(browser.ScriptErrors().size(), errorsBefore);

    ScratchFolder folder("orvelle-shot");
    ASSERT_TRUE(browser.Screenshot(folder / "page.png"));
    std::ifstream shot(folder / "page.png", std::ios::binary);
    char magic[8] = {};
    shot.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}
