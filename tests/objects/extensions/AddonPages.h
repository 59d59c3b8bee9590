#pragma once

// Pages with an extension's values written in, opened in headless Chromium
// and, where PHP runs them, served by PHP's own server.

#include "support/ChildProcess.h"
#include "support/HeadlessBrowser.h"
#include "support/PhpFormServer.h"
#include "support/PhpOwnServer.h"

#include "objects/extensions/WebAddon.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace addon_pages
{
// The text with the characters markup escapes written as references, as a
// page shows a value taken as markup's text.
inline std::string AsMarkupText(const std::string& value)
{
    std::string text;
    for (char c : value)
        text += c == '&' ? std::string("&amp;") : c == '<' ? std::string("&lt;") : c == '>' ? std::string("&gt;")
                : c == '"' ? std::string("&quot;") : c == '\'' ? std::string("&#39;") : std::string(1, c);
    return text;
}

// text made the page with the payload written for each "$V$" as markup's
// value, on a page PHP runs when phpPage is set.
inline void WriteValue(wxString& text, const std::string& page, const std::string& payload, bool phpPage)
{
    text = wxString::FromUTF8(page.c_str());
    ASSERT_TRUE(CWebAddon::ReplaceInPlace(text, "$V$", wxString::FromUTF8(payload.c_str()),
                                          CWebAddon::SubstitutionContext::Html, false, 1 << 20, phpPage));
}

// PHP's own server for folder without php.ini ("-n"), each setting given
// with "-d", its output logged in logName beside the folder; port is where
// it answers.
inline void StartPhpServer(ChildProcess& server, int& port, const std::string& php,
                           const std::filesystem::path& folder, const std::string& logName,
                           const std::vector<std::string>& settings)
{
    port = StartPhpOwnServer(server, php, settings, folder, folder.parent_path() / logName, {}, {"-n"});
    ASSERT_NE(port, 0) << "PHP's server did not answer";
}

inline std::string PhpPageUrl(int port, const std::string& target)
{
    return "http://127.0.0.1:" + std::to_string(port) + target;
}

// "<?x>" runs to the end as PHP where short tags are on, and is markup
// where they are off: a value there is refused. After a block opened
// by "<?" alone that reads the same either way, the value is written:
// tags is that page.
inline void WriteAfterShortPhpBlocks(wxString& tags)
{
    wxString unsure = "<?x><img src=x title=$W$>";
    bool refused = false;
    EXPECT_FALSE(CWebAddon::ReplaceInPlace(unsure, "$W$", "x", CWebAddon::SubstitutionContext::Html, false, 1 << 20,
                                           true, &refused));
    EXPECT_TRUE(refused);
    tags = "<!doctype html><html><head><meta charset=\"utf-8\"><title>t</title></head><body>\n"
           "<? /* x */ ?><img src=x title=$W$></body></html>\n";
    ASSERT_TRUE(CWebAddon::ReplaceInPlace(tags, "$W$", "x' onerror=window.ran=1 '",
                                          CWebAddon::SubstitutionContext::Html, false, 1 << 20, true));
}

// The page WriteAfterShortPhpBlocks gives, served as /tags.php: it answers,
// and in the browser its image has the whole value as its title and nothing
// of the value ran.
inline void ExpectShortPhpBlockPageKeepsTheValue(HeadlessBrowser& browser, int port)
{
    const ServedAnswer tagsAnswer = ServedGet(port, "/tags.php");
    EXPECT_EQ(tagsAnswer.status, 200) << tagsAnswer.body;
    ASSERT_TRUE(browser.Navigate(PhpPageUrl(port, "/tags.php"))) << browser.Error();
    EXPECT_TRUE(browser.WaitFor("document.images.length === 1 && document.images[0].complete"));
    browser.Wait(300);
    EXPECT_EQ(browser.Evaluate("String(window.ran)").AsString(), "undefined");
    EXPECT_EQ(browser.Evaluate("document.images[0].title").AsString(), "x' onerror=window.ran=1 '");
}
} // namespace addon_pages
