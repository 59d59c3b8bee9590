// A site of three pages, each with the same CSS menu, generated as
// publishing does it, served on 127.0.0.1 and opened in headless Chromium:
// the menu stands where it was designed with its buttons side by side;
// every button opens its page; hovering a button changes its computed
// colours; the current page's button carries the active look; the console
// stays clean.

#include "MenuBarTestSupport.h"

#include "objects/menus/WebCssMenu.h"
#include "support/BrowserPageShot.h"
#include "support/HeadlessBrowser.h"
#include "support/LocalHttpServer.h"
#include "support/PixelProbe.h"
#include "platform/PageFonts.h"

#include <gtest/gtest.h>

#include <cmath>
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

// Solid buttons with a blue border and the captions given; the size the
// captions need.
wxSize SolidButtonsWithCaptions(CWebCssMenu* menu, const std::vector<const char*>& captions)
{
    menu->BackgroundMode = CWebCssMenu::FillSolid;
    menu->BackgroundColor = wxColour(230, 236, 244);
    menu->BorderColor = wxColour(20, 40, 200);
    menu->Items.Clear();
    for (const char* caption : captions)
        menu->Items.Add(wxString(caption) + "||");
    return menu->CalculateMinSize();
}

// The menus drawn on white as the canvas draws them, and the page
// published to out and shown in the browser at the page's size.
void ShowBesideCanvas(CZelvanDoc& doc, CZelvanPageItem* page, const std::vector<CWebCssMenu*>& menus,
                      const wxSize& pageSize, const ScratchFolder& out, HeadlessBrowser& browser, wxImage& canvas,
                      wxImage& shown)
{
    canvas = PaintOnWhite(pageSize.x, pageSize.y, [&](wxDC& dc) {
        for (CWebCssMenu* menu : menus)
            menu->Draw(&dc);
    });
    PublishAndShowInBrowser(doc, page, out, pageSize, browser, shown);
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

// Buttons as wide as their captions (variable size), published and shown
// beside the canvas's drawing at 1:1: each button's left and right edge
// (its border, found along a row just inside the buttons' top) and its top
// and bottom stand within a pixel of the browser's, for captions of several
// widths, families and sizes, and in both layouts.
TEST(WebCssMenuBrowser, VariableButtonsStandWhereTheBrowserPutsThem)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());
    ASSERT_TRUE(CPageFonts::IsInstalled("Liberation Sans")) << "the Liberation fonts are needed";

    const struct
    {
        const char* family;
        int points;
        bool bold;
        int layout;
        int space;
        std::vector<const char*> captions;
    } cases[] = {
        {"Arial", 10, false, 0, 4, {"Home", "About us", "Products and services", "Contact"}},
        {"Arial", 13, true, 0, 0, {"W", "iiii", "Q&A", "Mixed Width 123"}},
        {"Times New Roman", 12, false, 0, 7, {"Start", "A longer caption here", "End"}},
        {"Courier New", 9, false, 0, 3, {"One", "Two", "Three", "Four", "Five", "Six"}},
        {"Verdana", 11, false, 0, 5, {"Missing family", "Shown as its kind"}},
        {"Arial", 10, false, 1, 4, {"Home", "About us", "Products and services"}},
    };
    CZelvanDoc doc;
    wxString pageName = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));
    page->Page.BackgroundColor = *wxWHITE;
    std::vector<CWebCssMenu*> menus;
    int top = 20;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& c = cases[i];
        auto* menu = new CWebCssMenu(wxRect(20, top, 10, 10));
        doc.Add(page, menu);
        menu->Name = wxString::Format("CssMenu%zu", i + 1);
        menu->FontName = c.family;
        menu->FontSize = c.points;
        menu->Bold = c.bold;
        menu->Layout = c.layout;
        menu->Space = c.space;
        menu->ButtonSizeMode = 1;
        const wxSize size = SolidButtonsWithCaptions(menu, c.captions);
        menu->Rect = wxRect(20, top, c.layout == 1 ? 200 : size.x, size.y);
        menus.push_back(menu);
        top += size.y + 30;
    }
    const wxSize pageSize(1200, top);
    ScratchFolder out{"orvelle-cssmenu-variable"};
    HeadlessBrowser browser;
    wxImage canvas, shown;
    ASSERT_NO_FATAL_FAILURE(ShowBesideCanvas(doc, page, menus, pageSize, out, browser, canvas, shown));

    // The border's columns along a row and its rows down a column; the
    // caption's ink inside a button.
    const wxColour border(20, 40, 200);
    auto columns = [&](const wxImage& image, int y, int from, int to) {
        std::vector<int> found;
        for (int x = std::max(from, 0); x < std::min(to, image.GetWidth()); ++x)
            if (ColourNear(PixelAt(image, x, y), border, 60))
                found.push_back(x);
        return found;
    };
    auto rows = [&](const wxImage& image, int x, int from, int to) {
        std::vector<int> found;
        for (int y = std::max(from, 0); y < std::min(to, image.GetHeight()); ++y)
            if (ColourNear(PixelAt(image, x, y), border, 60))
                found.push_back(y);
        return found;
    };
    auto caption = [&](const wxImage& image, const wxRect& area) {
        wxRect ink;
        for (int y = area.y; y < area.GetBottom() + 1; ++y)
            for (int x = area.x; x < area.GetRight() + 1; ++x)
                if (ColourNear(PixelAt(image, x, y), wxColour(98, 112, 128), 70))
                    ink = ink.IsEmpty() ? wxRect(x, y, 1, 1) : ink.Union(wxRect(x, y, 1, 1));
        return ink;
    };
    // Every column of one list within a pixel of one of the other's.
    auto matched = [](const std::vector<int>& a, const std::vector<int>& b) {
        for (int x : a)
            if (std::none_of(b.begin(), b.end(), [&](int y) { return std::abs(x - y) <= 1; }))
                return false;
        return !a.empty();
    };
    auto text = [](const std::vector<int>& list) {
        std::string out;
        for (int x : list)
            out += std::to_string(x) + " ";
        return out;
    };
    for (size_t i = 0; i < menus.size(); ++i)
    {
        const auto& c = cases[i];
        CWebCssMenu& menu = *menus[i];
        SCOPED_TRACE(menu.Name.ToStdString());
        const std::string selector = "#zv_" + menu.Name.ToStdString() + " a";
        // The buttons' left and right edges along a row inside their top
        // border, over the whole menu.
        const HeadlessBrowser::Box first = browser.BoxOf(selector);
        ASSERT_TRUE(first.found);
        const int row = static_cast<int>(std::lround(first.top)) + 2;
        const std::vector<int> drawn = columns(canvas, row, menu.Rect.x - 3, menu.Rect.GetRight() + 4);
        const std::vector<int> seen = columns(shown, row, menu.Rect.x - 3, menu.Rect.GetRight() + 4);
        EXPECT_TRUE(matched(drawn, seen) && matched(seen, drawn))
            << "button edges: canvas " << text(drawn) << "\n  browser " << text(seen);
        for (size_t b = 0; b < c.captions.size(); ++b)
        {
            const HeadlessBrowser::Box box =
                browser.BoxOf(selector + ":nth-child(" + std::to_string(b + 1) + ")");
            ASSERT_TRUE(box.found) << b;
            // Each button in the row the menu was designed in (the page
            // wraps none), its top and bottom border where the browser's is.
            if (c.layout == 0)
                EXPECT_NEAR(box.top, first.top, 0.01) << b << ": the page wrapped the button";
            const int column = static_cast<int>(std::lround(box.left)) + 2;
            const int from = static_cast<int>(std::floor(box.top)) - 3;
            const int to = static_cast<int>(std::ceil(box.top + box.height)) + 3;
            const std::vector<int> drawnRows = rows(canvas, column, from, to);
            const std::vector<int> seenRows = rows(shown, column, from, to);
            EXPECT_TRUE(matched(drawnRows, seenRows) && matched(seenRows, drawnRows))
                << b << ": rows of the border: canvas " << text(drawnRows) << ", browser " << text(seenRows);
            // The caption where the browser sets it.
            const wxRect inside(static_cast<int>(std::lround(box.left)) + 1, static_cast<int>(std::lround(box.top)) + 1,
                                static_cast<int>(std::lround(box.width)) - 2, static_cast<int>(std::lround(box.height)) - 2);
            const wxRect a = caption(canvas, inside), e = caption(shown, inside);
            ASSERT_FALSE(e.IsEmpty()) << b;
            EXPECT_TRUE(std::abs(a.x - e.x) <= 1 && std::abs(a.GetRight() - e.GetRight()) <= 1 &&
                        std::abs(a.y - e.y) <= 1 && std::abs(a.GetBottom() - e.GetBottom()) <= 1)
                << b << ": the caption's ink at " << a.x << "," << a.y << " " << a.width << "x" << a.height
                << ", the browser's at " << e.x << "," << e.y << " " << e.width << "x" << e.height;
        }
    }
}

// Fixed buttons with captions that fit and captions far too long for them,
// in each alignment, published and shown beside the canvas's drawing: the
// browser keeps each caption on its line inside its button as the canvas
// does, and its ink stands within a pixel of the canvas's.
TEST(WebCssMenuBrowser, LongCaptionsStayInTheirButtonsAsOnTheCanvas)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());
    ASSERT_TRUE(CPageFonts::IsInstalled("Liberation Sans")) << "the Liberation fonts are needed";

    const std::vector<const char*> captions = {"Home", "Words that run far past the button", "Contact us today"};
    CZelvanDoc doc;
    wxString pageName = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));
    page->Page.BackgroundColor = *wxWHITE;
    std::vector<CWebCssMenu*> menus;
    for (int alignment = 0; alignment < 3; ++alignment)
    {
        auto* menu = new CWebCssMenu(wxRect(20, 20 + alignment * 60, 10, 10));
        doc.Add(page, menu);
        menu->Name = wxString::Format("CssMenu%d", alignment + 1);
        menu->HorizontalAlign = alignment;
        const wxSize size = SolidButtonsWithCaptions(menu, captions);
        menu->Rect = wxRect(20, 20 + alignment * 60, size.x, size.y);
        menus.push_back(menu);
    }
    const wxSize pageSize(600, 220);
    ScratchFolder out{"orvelle-cssmenu-captions"};
    HeadlessBrowser browser;
    wxImage canvas, shown;
    ASSERT_NO_FATAL_FAILURE(ShowBesideCanvas(doc, page, menus, pageSize, out, browser, canvas, shown));

    // The caption's ink in an area.
    auto ink = [](const wxImage& image, const wxRect& area) {
        wxRect found;
        for (int y = std::max(area.y, 0); y < std::min(area.GetBottom() + 1, image.GetHeight()); ++y)
            for (int x = std::max(area.x, 0); x < std::min(area.GetRight() + 1, image.GetWidth()); ++x)
                if (ColourNear(PixelAt(image, x, y), wxColour(98, 112, 128), 70))
                    found = found.IsEmpty() ? wxRect(x, y, 1, 1) : found.Union(wxRect(x, y, 1, 1));
        return found;
    };
    for (CWebCssMenu* menu : menus)
    {
        SCOPED_TRACE(menu->Name.ToStdString());
        for (size_t b = 0; b < captions.size(); ++b)
        {
            SCOPED_TRACE(captions[b]);
            // The button as the canvas lays it out, and the band below it
            // down to the next menu.
            const wxRect button(menu->Rect.x + static_cast<int>(b) * (80 + 4), menu->Rect.y, 80, 28);
            const HeadlessBrowser::Box box = browser.BoxOf("#zv_" + menu->Name.ToStdString() + " a:nth-child(" +
                                                           std::to_string(b + 1) + ")");
            ASSERT_TRUE(box.found);
            EXPECT_NEAR(box.left, button.x, 0.01);
            EXPECT_NEAR(box.top, button.y, 0.01);
            const wxRect inside(button.x + 1, button.y + 1, button.width - 2, button.height - 2);
            const wxRect a = ink(canvas, inside), e = ink(shown, inside);
            ASSERT_FALSE(e.IsEmpty());
            EXPECT_TRUE(std::abs(a.x - e.x) <= 1 && std::abs(a.GetRight() - e.GetRight()) <= 1 &&
                        std::abs(a.y - e.y) <= 1 && std::abs(a.GetBottom() - e.GetBottom()) <= 1)
                << "the caption's ink at " << a.x << "," << a.y << " " << a.width << "x" << a.height
                << ", the browser's at " << e.x << "," << e.y << " " << e.width << "x" << e.height;
            const wxRect below(button.x, button.GetBottom() + 1, 80, 30);
            EXPECT_TRUE(ink(canvas, below).IsEmpty()) << "the canvas shows a caption below its button";
            EXPECT_TRUE(ink(shown, below).IsEmpty()) << "the browser shows a caption below its button";
        }
    }
}
