// Values in the less common places of an extension's template, on pages
// opened in headless Chromium (and served by PHP where PHP runs): each
// value arrives as its own text and nothing of it runs.
#include "objects/extensions/AddonFixture.h"
#include "objects/extensions/AddonPages.h"
#include "support/ChildProcess.h"
#include "support/HeadlessBrowser.h"
#include "support/PhpFormServer.h"
#include "support/ServedPage.h"

namespace web_addon_value_corners_page_test
{
using namespace addon_fixture;
using namespace addon_pages;

TEST(WebAddonValueCornersPage, ValuesStayTheirOwnTextInTheBrowser)
{
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    // It starts with what would finish a "%" escape before it, and holds a
    // character beyond the Basic Multilingual Plane (a surrogate pair in script).
    const std::string payload = "27);window.ran=4;//Tom & Jerry's Caf\xC3\xA9 \xF0\x9F\x98\x80 C++ \"</script>"
                                "<img src=x onerror=window.ran=1>${window.ran=2}--!>";
    const std::string page = "<!doctype html><html><head><meta charset=\"utf-8\"><title>t</title></head><body>\n"
                             "<!-- widget v2 --!>\n<script>window.v1 = $V$;</script>\n"
                             "<!--><script>window.v2 = $V$;</script>\n"
                             "<!---><script>window.v3 = $V$;</script>\n"
                             "<script type=\"application/ld+json\" id=\"j4\">{\"name\": \"$V$\"}</script>\n"
                             "<script type=\"text/x-template\" id=\"t5\"><p title=\"$V$\">$V$</p></script>\n"
                             "<svg><font color=red><![CDATA[ a > $V$ ]]></svg>\n"
                             "<svg><g></br><![CDATA[ a > $V$ ]]></svg>\n"
                             "<svg><g></p><![CDATA[ a > $V$ ]]></svg>\n"
                             "<script>window.r9 = /^$V$$/.test(window.v1);</script>\n"
                             "<a id=\"a10\" href=\"javascript:window.v10 = '%$V$'; void 0\">a</a>\n"
                             "<?php '?><script>window.v11 = '$V$';</script>\n"
                             "</body></html>\n";
    wxString text;
    ASSERT_NO_FATAL_FAILURE(WriteValue(text, page, payload, false));
    LocalHttpServer server;
    HeadlessBrowser browser;
    ASSERT_TRUE(OpenServedPage(server, browser, "/corners.html", text.utf8_str().data()));
    ASSERT_TRUE(browser.ClickElement("#a10"));
    EXPECT_TRUE(browser.WaitFor("window.v10 !== undefined"));
    browser.Wait(300);
    EXPECT_EQ(browser.Evaluate("String(window.ran)").AsString(), "undefined");
    EXPECT_EQ(browser.Evaluate("document.images.length").AsNumber(), 0);
    for (int place : {1, 2, 3, 11})
        EXPECT_EQ(browser.Evaluate("String(window.v" + std::to_string(place) + ")").AsString(), payload) << place;
    EXPECT_EQ(browser.Evaluate("JSON.parse(document.getElementById('j4').textContent).name").AsString(), payload);
    // A template block is markup: its text and attribute are the value.
    const std::string parsed =
        "new DOMParser().parseFromString(document.getElementById('t5').textContent, 'text/html').querySelector('p')";
    EXPECT_EQ(browser.Evaluate(parsed + ".title").AsString(), payload);
    EXPECT_EQ(browser.Evaluate(parsed + ".textContent").AsString(), payload);
    EXPECT_TRUE(browser.Evaluate("window.r9 === true").AsBool());
    // The string a "javascript:" address ends with becomes the page: there
    // the value is markup's text, after the template's "%" as it stands.
    EXPECT_EQ(browser.Evaluate("String(window.v10)").AsString(), "%" + AsMarkupText(payload));
    EXPECT_TRUE(browser.ScriptErrors().empty()) << browser.Problems();
}

// A value in a constant on a page PHP runs, inside a double-quoted
// attribute value: PHP takes it (the page answers), and it arrives whole.
TEST(WebAddonValueCornersPage, PhpConstantsInAttributesAnswer)
{
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    const std::string php = ChildProcess::Find("php");
    if (php.empty())
        GTEST_SKIP() << "php is not installed (Debian: php-cli); scripts/setup installs it";
    const std::string payload = "Tom & \"Jerry\" <b>'x'</b>";
    const std::string page = "<!doctype html><html><head><meta charset=\"utf-8\"><title>t</title></head><body>\n"
                             "<p id=\"p1\" title=\"<?php class K { const T = '$V$'; } echo htmlspecialchars(K::T); "
                             "?>\">x</p>\n"
                             "<p id=\"p2\" title=\"<?php function g($a = '$V$') { return $a; } "
                             "echo htmlspecialchars(g()); ?>\">x</p>\n"
                             "</body></html>\n";
    wxString text;
    ASSERT_NO_FATAL_FAILURE(WriteValue(text, page, payload, true));
    ScratchFolder out{"orvelle-addon-php-constant"};
    WriteBytes((out.Path() / "index.php").string(), std::string(text.utf8_str().data()));
    int port = 0;
    ChildProcess server;
    ASSERT_NO_FATAL_FAILURE(
        StartPhpServer(server, port, php, out.Path(), "addon-php-constant.log", {"display_errors=stderr"}));
    const ServedAnswer answer = ServedGet(port, "/index.php");
    EXPECT_EQ(answer.status, 200) << answer.body;

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate(PhpPageUrl(port, "/index.php"))) << browser.Error();
    for (const char* id : {"p1", "p2"})
        EXPECT_EQ(browser.Evaluate(std::string("document.getElementById('") + id + "').title").AsString(), payload)
            << id;
    server.Stop();
}
} // namespace web_addon_value_corners_page_test
