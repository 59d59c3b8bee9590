// The shipped ready-to-use scripts with values a project file could hold
// that no list offers: each value is escaped for the attribute it lands in,
// and a choice or colour not in its list gives the parameter's default.
#include "support/HeadlessBrowser.h"
#include "support/ServedPage.h"

#include "objects/text/ScriptLibrary.h"

#include <wx/filename.h>

#include <gtest/gtest.h>

#include <map>

namespace script_library_values_test
{
// Builds the Back Link, Digital Clock and Fading Image code from the shipped library through
// lookups that stand in for a project's stored values. The first test compares the code, in whole
// or in part, with expected text; the second serves the same Back Link and Digital Clock values to
// Chromium and asks the parsed page. Both share the two value tables below, in which each scripted
// value sets window.ran to a number of its own, so a failure shows which one ran.
CScriptLibrary::ValueLookup Stored(const std::map<wxString, wxString>& values)
{
    return [values](const wxString& name) {
        // A scan instead of find(), because the map orders its keys by case while names here match
        // in any case.
        for (const auto& [key, value] : values)
            if (key.IsSameAs(name, false))
                return value;
        // A name the map lacks gives an empty string: the clock built below without a Font comes
        // out in Arial.
        return wxString();
    };
}

std::shared_ptr<const CScriptLibrary> Shipped()
{
    return CScriptLibrary::Load(wxFileName(ORVELLE_TEST_DATA_DIR "/../../resources/js.dat").GetFullPath());
}

// Apostrophes, because this script writes its attributes between apostrophes: a raw one in Font
// would end style and start onfocus. Prefix lands in the element's content, so it tries a tag
// instead.
const std::map<wxString, wxString> BackLinkValues = {
    {"Font", "A' onfocus='window.ran=1' tabindex='1"},
    {"Color", "red' onmouseover='window.ran=2"},
    {"Prefix", "<img src=x onerror=window.ran=3>"},
    {"Text", "Back 'home'"}};
// The same with double quotes, which this script's attributes use. Color is one digit short of
// six, and Format starts with a valid choice, so matching only its beginning would let it through.
const std::map<wxString, wxString> ClockValues = {
    {"Font", "A\" onfocus=\"window.ran=4\" tabindex=\"1"},
    {"Font Size", "16\" onmouseover=\"window.ran=5"},
    {"Color", "#12345"},
    {"Format", "12 hour\" onclick=\"window.ran=6"}};

TEST(ScriptLibraryValues, ValuesNotFromTheListsAreEscapedOrReplaced)
{
    const auto library = Shipped();
    ASSERT_NE(library, nullptr);
    // Color and Prefix fall back to their defaults, while Font and Text are free text and are
    // kept, escaped.
    EXPECT_EQ(CScriptLibrary::BuildCode(library->FindScript("Back Link"), Stored(BackLinkValues), 10, 20),
              "<a href='javascript:history.back()' style='color:#0000FF;font-family:&quot;A&#39; onfocus=&#39;window.ran=1&#39; "
              "tabindex=&#39;1&quot;, sans-serif'>&lt; Back &#39;home&#39;</a>");
    EXPECT_EQ(CScriptLibrary::BuildCode(library->FindScript("Digital Clock"), Stored(ClockValues), 10, 20),
              "<span class=\"zv-clock\" data-format=\"24 hour\" style=\"display:block;width:10px;height:20px;"
              "font-family:&#39;A&quot; onfocus=&quot;window.ran=4&quot; tabindex=&quot;1&#39;, sans-serif;font-size:16px;"
              "color:#000000;\"></span>\r\n");
    // Values from the lists stand as they are.
    EXPECT_EQ(CScriptLibrary::BuildCode(library->FindScript("Digital Clock"),
                                        Stored({{"Font Size", "32"}, {"Color", "#a0B0c0"}, {"Format", "12 hour"}}), 1, 2),
              "<span class=\"zv-clock\" data-format=\"12 hour\" style=\"display:block;width:1px;height:2px;"
              "font-family:Arial, sans-serif;font-size:32px;color:#a0B0c0;\"></span>\r\n");
    EXPECT_EQ(CScriptLibrary::BuildCode(library->FindScript("Fading Image"), Stored({{"Glow", "0x1A2b3C"}}), 1, 2)
                  .Contains("data-glow=\"0x1A2b3C\""),
              true);
    // One quote after valid digits drops the whole value for the default; the valid part is not
    // cut out and kept.
    EXPECT_EQ(CScriptLibrary::BuildCode(library->FindScript("Fading Image"), Stored({{"Glow", "0x1A2b3C\" x=\""}}), 1, 2)
                  .Contains("data-glow=\"0x808080\""),
              true);
}

// The same code on a page in Chromium: each element keeps its own
// attributes and nothing runs when the visitor moves over, clicks or
// focuses it.
TEST(ScriptLibraryValues, ValuesRunNothingInTheBrowser)
{
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    const auto library = Shipped();
    ASSERT_NE(library, nullptr);
    const wxString page = "<!doctype html><html><head><meta charset=\"utf-8\"><title>t</title></head><body>\n" +
                          CScriptLibrary::BuildCode(library->FindScript("Back Link"), Stored(BackLinkValues), 100, 40) +
                          "\n" +
                          CScriptLibrary::BuildCode(library->FindScript("Digital Clock"), Stored(ClockValues), 100, 40) +
                          "</body></html>\n";
    LocalHttpServer server;
    HeadlessBrowser browser;
    ASSERT_TRUE(OpenServedPage(server, browser, "/scripts.html", page.utf8_str().data()));
    // A quote that ended its attribute early would add names such as onfocus or tabindex to this
    // list.
    EXPECT_EQ(browser.Evaluate("document.querySelector('a').getAttributeNames().join()").AsString(), "href,style");
    EXPECT_EQ(browser.Evaluate("document.querySelector('span').getAttributeNames().join()").AsString(),
              "class,data-format,style");
    EXPECT_EQ(browser.Evaluate("document.querySelector('a').textContent").AsString(), "< Back 'home'");
    EXPECT_EQ(browser.Evaluate("document.images.length").AsNumber(), 0);
    browser.Evaluate("document.querySelectorAll('a, span').forEach(function (e) {"
                     " ['mouseover', 'click', 'focus'].forEach(function (t) { e.dispatchEvent(new Event(t)); }); })");
    // Dispatched handlers have already run by now; the wait is for what comes later, such as an
    // image's onerror.
    browser.Wait(200);
    // String() turns an unset window.ran into text that can be compared.
    EXPECT_EQ(browser.Evaluate("String(window.ran)").AsString(), "undefined");
    EXPECT_EQ(browser.Evaluate("getComputedStyle(document.querySelector('a')).fontFamily").AsString(),
              "\"A' onfocus='window.ran=1' tabindex='1\", sans-serif");
}
} // namespace script_library_values_test
