/*
 * Drives Chromium without a window against a small local web server and checks what the harness
 * reads back from a page. Where the browser program is missing the tests skip; otherwise each
 * object goes through Start, then Navigate, then reads or input. The server gets its routes first,
 * and the URLs are built after its start because they need its port. The objects share one browser
 * process but not their pages, so killing that process in the last test ends the page of the
 * earlier object too.
 */
#include "support/HeadlessBrowser.h"

#include "support/LocalHttpServer.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <string>
#include <vector>

// The shared browser harness itself: what later checks of published pages
// rely on.
TEST(HeadlessBrowser, ReportsConsoleErrorsFailedRequestsAndBoxes)
{
    HeadlessBrowser browser;
    // Skipping comes before Start, so a machine without the browser reports a skipped test and not
    // a failed one.
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();

    LocalHttpServer server;
    LocalHttpServer::Route page;
    // With no body margin and absolute positions, the boxes read back must equal the numbers in
    // the styles. The height of 3000 leaves room to scroll a 600 high window. No route exists for
    // the image, and the bad call runs from a timer so that it fails outside the load handler.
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
    // The script error comes after the load event, the failed request's
    // report may too.
    auto reported = [](const std::vector<std::string>& texts, const std::string& part) {
        for (const std::string& text : texts)
            if (text.find(part) != std::string::npos)
                return true;
        return false;
    };
    // The three reports come in no fixed order, so the wait ends only when all are there.
    EXPECT_TRUE(browser.WaitUntil([&] {
        return !browser.ConsoleMessages().empty() && !browser.ScriptErrors().empty() &&
               reported(browser.FailedRequests(), "missing.png");
    })) << browser.Problems();
    ASSERT_FALSE(server.Requests().empty());
    // The first request is the page itself, and its Host header still carries the outside name
    // although this machine answered.
    EXPECT_EQ(server.Requests().front().headers.at("host"), "www.example.com:" + std::to_string(server.Port()));

    ASSERT_FALSE(browser.ConsoleMessages().empty());
    // The level stands in front, and the arguments are joined by a space.
    EXPECT_EQ(browser.ConsoleMessages().front(), "log: hello 42");
    // Exactly one: the image that failed to load must not count as a script error.
    ASSERT_EQ(browser.ScriptErrors().size(), 1u);
    EXPECT_NE(browser.ScriptErrors().front().find("undefinedFunction"), std::string::npos);
    EXPECT_TRUE(reported(browser.FailedRequests(), "missing.png")) << browser.Problems();

    const HeadlessBrowser::Box box = browser.BoxOf("#box");
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.left, 30);
    EXPECT_EQ(box.top, 40);
    EXPECT_EQ(box.width, 120);
    EXPECT_EQ(box.height, 50);
    // A selector that matches nothing is an answer, not an error.
    EXPECT_FALSE(browser.BoxOf("#nothing").found);

    EXPECT_TRUE(browser.ClickElement("#box"));
    EXPECT_EQ(browser.Evaluate("window.clicks").AsInt(), 1);
    // The box covers 30 to 150 across and 40 to 90 down, so this point lies 5 pixels inside its
    // corner and the counter goes from 1 to 2.
    browser.Click(35, 45);
    EXPECT_EQ(browser.Evaluate("window.clicks").AsInt(), 2);

    // The click gives the field the focus, which the typed text needs to arrive there.
    EXPECT_TRUE(browser.ClickElement("#field"));
    browser.Type("abc");
    EXPECT_EQ(browser.Evaluate("document.getElementById('field').value").AsString(), "abc");
    // The page has no other field to go to, so the focus leaves the input and the active element
    // has no id.
    browser.PressKey("Tab");
    EXPECT_EQ(browser.Evaluate("document.activeElement.id").AsString(), "");

    browser.ScrollTo(0, 700);
    EXPECT_EQ(browser.Evaluate("window.pageYOffset").AsInt(), 700);
    // In the window the box now stands at 40 - 700 = -660; getting 40 shows that the scroll offset
    // is added back.
    EXPECT_EQ(browser.BoxOf("#box").top, 40);   // page coordinates
    EXPECT_EQ(browser.Evaluate("[1, 'two', {three: 3}]").Write(), "[1,\"two\",{\"three\":3}]");
    // The value is the promise's result, not the promise: Evaluate waits the 30 ms until it
    // resolves.
    EXPECT_TRUE(browser.Evaluate("new Promise(function(r){ setTimeout(function(){ r(true); }, 30); })").AsBool());
    EXPECT_TRUE(browser.WaitFor("window.clicks == 2", 100));
    // The counter stays at 2, so this wait has to run out and return false.
    EXPECT_FALSE(browser.WaitFor("window.clicks == 3", 100));
    // What the page builds later may be read before it exists: not yet, and
    // no script error.
    const size_t errorsBefore = browser.ScriptErrors().size();
    // The closing true gives the script a plain value in place of the timer's number. Until the
    // timer fires, reading n of the undefined object throws, and WaitFor must take that as not
    // yet.
    browser.Evaluate("setTimeout(function(){ window.later = {n: 1}; }, 60); true");
    EXPECT_TRUE(browser.WaitFor("window.later.n == 1", 2000));
    EXPECT_EQ(browser.ScriptErrors().size(), errorsBefore);

    ScratchFolder folder("orvelle-shot");
    ASSERT_TRUE(browser.Screenshot(folder / "page.png"));
    std::ifstream shot(folder / "page.png", std::ios::binary);
    char magic[8] = {};
    shot.read(magic, 8);
    // A PNG file starts with a byte that is not text, followed by these three letters. If nothing
    // could be read, the zeroed buffer makes the comparison fail.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

// Every object has a page of its own in the one shared browser: what one
// page stores, sends or reports is not seen by another, at the same time or
// later.
TEST(HeadlessBrowser, PagesOfTwoObjectsAreIsolated)
{
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    LocalHttpServer server;
    LocalHttpServer::Route page;
    // The path in the message tells which page logged it, since all four routes serve the same
    // body.
    page.body = "<!doctype html><html><body><script>console.log('loaded ' + location.pathname);</script>"
                "</body></html>";
    for (const char* name : {"/first.html", "/again.html", "/second.html", "/later.html"})
        server.SetRoute(name, page);
    ASSERT_TRUE(server.Start());
    const std::string site = "http://site.example:" + std::to_string(server.Port());
    // A missing entry reads as null, so an empty store gives "|null|null" and a filled one
    // "k=first|first|first".
    const std::string stored =
        "document.cookie + '|' + localStorage.getItem('k') + '|' + sessionStorage.getItem('k')";
    // An empty result means the request came without a cookie; a request that never came gives a
    // different text, so it cannot pass for one.
    auto cookieSentFor = [&server](const std::string& target) {
        for (const LocalHttpServer::Request& request : server.Requests())
            if (request.target == target)
                return request.headers.count("cookie") ? request.headers.at("cookie") : std::string();
        return std::string("(not requested)");
    };

    {
        HeadlessBrowser first;
        HeadlessBrowser second;
        ASSERT_TRUE(first.Start(640, 480)) << first.Error();
        ASSERT_TRUE(second.Start(800, 600)) << second.Error();
        ASSERT_TRUE(first.Navigate(site + "/first.html")) << first.Error();
        // The cookie's age of an hour keeps it valid to the end of the test, so its absence later
        // comes from isolation and not from expiry.
        first.Evaluate("document.cookie = 'k=first; max-age=3600'; localStorage.setItem('k', 'first');"
                       "sessionStorage.setItem('k', 'first'); true");
        ASSERT_TRUE(first.Navigate(site + "/again.html")) << first.Error();
        // Within one object the cookie does last from page to page.
        EXPECT_EQ(cookieSentFor("/again.html"), "k=first");
        ASSERT_TRUE(second.Navigate(site + "/second.html")) << second.Error();
        EXPECT_EQ(cookieSentFor("/second.html"), "");
        EXPECT_EQ(second.Evaluate(stored).AsString(), "|null|null");
        EXPECT_EQ(first.Evaluate(stored).AsString(), "k=first|first|first");

        // Each page has the size its Start gave.
        EXPECT_EQ(first.Evaluate("innerWidth + 'x' + innerHeight").AsString(), "640x480");
        EXPECT_EQ(second.Evaluate("innerWidth + 'x' + innerHeight").AsString(), "800x600");

        // What a page reports reaches its own object only, also while the
        // other one is the one waiting.
        first.Evaluate("setTimeout(function(){ console.error('first only'); fetch('/gone-first'); }, 0); true");
        second.Evaluate("console.error('second only'); true");
        // Only the second object waits here, while the first page's timer fires and its fetch
        // fails.
        second.Wait(300);
        EXPECT_TRUE(second.WaitUntil([&second] { return second.ConsoleMessages().size() >= 2; }));
        EXPECT_TRUE(first.WaitUntil([&first] {
            return first.ConsoleMessages().size() >= 3 && first.Problems().find("gone-first") != std::string::npos;
        })) << first.Problems();
        // The messages of both loads are kept across Navigate. Comparing whole lists also catches
        // a stray line from the other page.
        const std::vector<std::string> firstLog = {"log: loaded /first.html", "log: loaded /again.html", "error: first only"};
        EXPECT_EQ(first.ConsoleMessages(), firstLog);
        EXPECT_EQ(second.ConsoleMessages(), std::vector<std::string>({"log: loaded /second.html", "error: second only"}));
        EXPECT_NE(first.Problems().find("gone-first"), std::string::npos) << first.Problems();
        EXPECT_EQ(second.Problems().find("gone-first"), std::string::npos) << second.Problems();
        EXPECT_EQ(first.Problems().find("second only"), std::string::npos) << first.Problems();
    }

    // A later object starts from nothing too.
    HeadlessBrowser later;
    ASSERT_TRUE(later.Start(800, 600)) << later.Error();
    ASSERT_TRUE(later.Navigate(site + "/later.html")) << later.Error();
    EXPECT_EQ(cookieSentFor("/later.html"), "");
    EXPECT_EQ(later.Evaluate(stored).AsString(), "|null|null");
}

// When the shared browser has died, the pages on it report it and the next
// Start brings up a fresh one.
TEST(HeadlessBrowser, StartsAFreshBrowserAfterTheSharedOneDied)
{
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    HeadlessBrowser before;
    ASSERT_TRUE(before.Start(800, 600)) << before.Error();
    const int pid = HeadlessBrowser::SharedProcessId();
    // A pid of 0 or -1 would make kill signal a whole group of processes, this test among them.
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    // A data URL needs no server, so only the dead browser can make this fail.
    EXPECT_FALSE(before.Navigate("data:text/html,<p>gone</p>", 20000));

    // The object of the dead browser still exists here and must not keep the new one from
    // starting.
    HeadlessBrowser after;
    ASSERT_TRUE(after.Start(800, 600)) << after.Error();
    EXPECT_NE(HeadlessBrowser::SharedProcessId(), pid);
    ASSERT_TRUE(after.Navigate("data:text/html,<p id=x>alive</p>")) << after.Error();
    EXPECT_EQ(after.Evaluate("document.getElementById('x').textContent").AsString(), "alive");
    EXPECT_EQ(after.Evaluate("innerWidth").AsInt(), 800);
}
