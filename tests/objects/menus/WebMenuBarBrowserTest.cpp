// Pages with a menu bar, generated as publishing does it and opened in
// headless Chromium: the bar stands at its designed place, hovering a main
// item opens its sub menu on the side the bar's direction says, and the
// links lead to the site's pages.

#include "MenuBarTestSupport.h"

#include "support/HeadlessBrowser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace
{
// A macro because skipping and asserting return from the function they stand in, which has to be
// the test itself. It also declares scope, which keeps the menu bar resources in place until the
// test ends, so it belongs at the start of a test and can be used once in it.
#define MENUBAR_REQUIRE_BROWSER()                                                                   \
    REQUIRE_DISPLAY();                                                                             \
    if (HeadlessBrowser::FindProgram().empty())                                                    \
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it"; \
    MenuBarResourcesScope scope(MenuBarShippedResources());                                        \
    ASSERT_TRUE(scope.Ready())

// A site of two pages, "index" with the bar and "about", generated into out.
struct MenuBarSite
{
    MenuBarSite(const wxRect& rect)
        : site(rect)
    {
        wxString name = "about";
        aboutId = site.doc.AddPage(name, -1);
        about = site.doc.FindPageID(aboutId);
    }
    // Generates index first and then about, and stops at the first failure. The bar has to be
    // fully set up before this call, as later changes do not reach the files.
    bool Generate(const ScratchFolder& out)
    {
        wxString folder = out.W() + "/";
        return site.doc.GeneratePage(nullptr, site.page, false, 0, folder, false, nullptr)
               && site.doc.GeneratePage(nullptr, about, false, 0, folder, false, nullptr);
    }
    MenuBarOnPage site;
    // Kept beside the pointer because a link to the page is written with its number.
    int aboutId = 0;
    CZelvanPageItem* about = nullptr;
};

// Adds the quotes for a script string but escapes nothing, so it suits plain class names without
// quotes or backslashes.
std::string Quote(const std::string& selector)
{
    return "'" + selector + "'";
}

// The box of the first visible sub menu, found = false while none is.
HeadlessBrowser::Box VisibleSubMenu(HeadlessBrowser& browser, const std::string& className)
{
    HeadlessBrowser::Box box;
    // The scroll offsets turn window coordinates into page coordinates, which can be compared with
    // the bar's rectangle in the document. The script returns null while no sub menu is visible,
    // and the check for an array of four then leaves the box as not found.
    const JsonValue value = browser.Evaluate(
        "(() => { for (const e of document.getElementsByClassName(" + Quote(className) + ")) {"
        " if (getComputedStyle(e).visibility == 'visible') { const r = e.getBoundingClientRect();"
        " return [r.left + scrollX, r.top + scrollY, r.width, r.height]; } } return null; })()");
    if (!value.IsArray() || value.Size() != 4)
        return box;
    box.left = value[0].AsNumber();
    box.top = value[1].AsNumber();
    box.width = value[2].AsNumber();
    box.height = value[3].AsNumber();
    box.found = true;
    return box;
}

// The box of the n-th element of that class.
HeadlessBrowser::Box Nth(HeadlessBrowser& browser, const std::string& className, int n)
{
    HeadlessBrowser::Box box;
    // Counts from 0 in document order. An index past the last element gives null and so a box that
    // is not found.
    const JsonValue value = browser.Evaluate("(() => { const e = document.getElementsByClassName(" + Quote(className)
                                             + ")[" + std::to_string(n) + "]; if (!e) return null;"
                                               " const r = e.getBoundingClientRect();"
                                               " return [r.left + scrollX, r.top + scrollY, r.width, r.height]; })()");
    if (!value.IsArray() || value.Size() != 4)
        return box;
    box.left = value[0].AsNumber();
    box.top = value[1].AsNumber();
    box.width = value[2].AsNumber();
    box.height = value[3].AsNumber();
    box.found = true;
    return box;
}
} // namespace

// Follows one pointer path through the bar: hover the second item, move to the first, then click
// its first entry and arrive at the other page. Each step needs the state the one before it left
// behind.
TEST(WebMenuBarBrowser, HorizontalGeneratedBarDropsDownBelowItsItem)
{
    MENUBAR_REQUIRE_BROWSER();
    ScratchFolder out{"orvelle-menubar-browser-h"};
    MenuBarSite site(wxRect(40, 30, 300, 24));
    CWebMenuBar& bar = *site.site.bar;
    // The page number is padded to five digits, so page 2 would be page00002. Publishing has to
    // turn this into the relative address checked below.
    bar.Items[0].Items[0].URL = wxString::Format("smartlink://page%05d", site.aboutId);
    bar.MoveTo(bar.Rect, nullptr);
    // Read after the move, so the comparisons use the rectangle the bar has when it is published.
    const wxRect rect = bar.Rect;
    ASSERT_TRUE(site.Generate(out));

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("file://" + (out / "index.html").string())) << browser.Error();
    EXPECT_EQ(browser.Problems(), "");

    const HeadlessBrowser::Box wrapper = browser.BoxOf("#zv_MenuBar1");
    ASSERT_TRUE(wrapper.found);
    EXPECT_EQ(wrapper.left, rect.x);
    EXPECT_EQ(wrapper.top, rect.y);
    const HeadlessBrowser::Box table = Nth(browser, "ThemeMenuBar1Menu", 0);
    ASSERT_TRUE(table.found);
    EXPECT_EQ(table.left, rect.x);
    EXPECT_EQ(table.top, rect.y);
    // The table's height comes from the browser's own layout of the text, so a few pixels of
    // difference are allowed. Its position has to match exactly.
    EXPECT_LE(std::abs(table.height - rect.height), 3) << table.height;
    EXPECT_EQ(browser.Evaluate("document.querySelector('#MenuIDMenuBar1 ul a').getAttribute('href')").AsString(),
              "./about.html");

    // Nothing may be open before the pointer arrives, or the wait below would succeed without any
    // hovering.
    EXPECT_FALSE(VisibleSubMenu(browser, "ThemeMenuBar1SubMenu").found);
    const HeadlessBrowser::Box item = Nth(browser, "ThemeMenuBar1MainItem", 1);
    ASSERT_TRUE(item.found);
    browser.MovePointer(item.left + item.width / 2, item.top + item.height / 2);
    ASSERT_TRUE(browser.WaitFor("[...document.getElementsByClassName('ThemeMenuBar1SubMenu')]"
                                ".some(e => getComputedStyle(e).visibility == 'visible')",
                                3000));
    const HeadlessBrowser::Box sub = VisibleSubMenu(browser, "ThemeMenuBar1SubMenu");
    ASSERT_TRUE(sub.found);
    // Below the second item, from its left edge, shifted down by the border.
    EXPECT_NEAR(sub.left, item.left, 1);
    // One pixel below the item's lower edge is the border's share, and one more is allowed for
    // rounding.
    EXPECT_NEAR(sub.top, item.top + item.height + 1, 1);
    EXPECT_EQ(browser.Evaluate("document.getElementsByClassName('ThemeMenuBar1MainItemActive').length").AsNumber(), 1);

    // Over the first item its own sub menu replaces the other; its first
    // entry leads to the other page.
    const HeadlessBrowser::Box first = Nth(browser, "ThemeMenuBar1MainItem", 0);
    browser.MovePointer(first.left + 5, first.top + first.height / 2);
    // A fixed pause, because waiting for a visible sub menu would end at once: the second item's
    // may still be open. The left edge then tells which of the two is showing.
    browser.Wait(200);
    const HeadlessBrowser::Box firstSub = VisibleSubMenu(browser, "ThemeMenuBar1SubMenu");
    ASSERT_TRUE(firstSub.found);
    EXPECT_NEAR(firstSub.left, first.left, 1);
    const HeadlessBrowser::Box entry = Nth(browser, "ThemeMenuBar1MenuItemText", 0);
    ASSERT_TRUE(entry.found);
    // The pointer is moved onto the entry before the click, as a user would do it, which keeps the
    // sub menu open.
    browser.MovePointer(entry.left + 5, entry.top + entry.height / 2);
    browser.Click(entry.left + 5, entry.top + entry.height / 2);
    EXPECT_TRUE(browser.WaitFor("location.pathname.endsWith('/about.html')", 5000))
        << browser.Evaluate("location.href").AsString();
    EXPECT_EQ(browser.Problems(), "");
}

// Checks the opposite case: a vertical bar with a named theme whose sub menus open against the
// usual direction. The bar starts at 400, 200 so that there is room to the left and above.
TEST(WebMenuBarBrowser, VerticalNamedThemeBarOpensToTheLeftUpwards)
{
    MENUBAR_REQUIRE_BROWSER();
    ScratchFolder out{"orvelle-menubar-browser-v"};
    MenuBarSite site(wxRect(400, 200, 120, 40));
    CWebMenuBar& bar = *site.site.bar;
    bar.Layout = 1;
    bar.Theme = "Slate";
    bar.Direction = 3; // up and to the left
    // A caption of dashes becomes a separator and not an item that can be chosen. It accounts for
    // the two split elements counted below.
    bar.Items.Add(MenuItem("----------"));
    bar.Items.Add(MenuItem("Last", "http://example.com/"));
    ASSERT_TRUE(site.Generate(out));
    // A named theme is published in a folder of its own name, and its classes begin with that
    // name, where the bar in the test above uses ThemeMenuBar1.
    EXPECT_TRUE(std::filesystem::exists(out / "Slate/theme.css"));

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("file://" + (out / "index.html").string())) << browser.Error();
    EXPECT_EQ(browser.Problems(), "");
    const HeadlessBrowser::Box table = Nth(browser, "SlateMenu", 0);
    ASSERT_TRUE(table.found);
    EXPECT_EQ(table.left, 400);
    EXPECT_EQ(table.top, 200);
    EXPECT_EQ(browser.Evaluate("document.getElementsByClassName('SlateMenuSplit').length").AsNumber(), 2)
        << "the separator's cell and line";
    // This asks for the first link in the bar, so the items before "Last" must not have produced
    // one.
    EXPECT_EQ(browser.Evaluate("document.querySelector('#MenuIDMenuBar1 a').getAttribute('href')").AsString(),
              "http://example.com/");

    const HeadlessBrowser::Box item = Nth(browser, "SlateMainItem", 1);
    ASSERT_TRUE(item.found);
    EXPECT_GT(item.top, table.top);
    browser.MovePointer(item.left + item.width / 2, item.top + item.height / 2);
    ASSERT_TRUE(browser.WaitFor("[...document.getElementsByClassName('SlateSubMenu')]"
                                ".some(e => getComputedStyle(e).visibility == 'visible')",
                                3000));
    const HeadlessBrowser::Box sub = VisibleSubMenu(browser, "SlateSubMenu");
    ASSERT_TRUE(sub.found);
    // Left of the item, its bottom on the item's bottom.
    EXPECT_NEAR(sub.left + sub.width, item.left, 1);
    // Compares lower edges, top plus height on both sides, since a sub menu that opens upwards is
    // lined up at its bottom.
    EXPECT_NEAR(sub.top + sub.height, item.top + item.height, 1);

    // Away from the menu it closes.
    browser.MovePointer(10, 550);
    // The condition is negated as a whole, so it holds only once no sub menu is visible. It is
    // waited for because closing need not happen at the moment the pointer leaves.
    EXPECT_TRUE(browser.WaitFor("![...document.getElementsByClassName('SlateSubMenu')]"
                                ".some(e => getComputedStyle(e).visibility == 'visible')",
                                3000));
    EXPECT_EQ(browser.Problems(), "");
}
