// A site with a text menu and two jump menus, generated as publishing does
// it, served on 127.0.0.1 and opened in headless Chromium: the text menu's
// links open their pages; a jump menu without a button opens the chosen
// entry at once, one with a button when Go is pressed, in the entry's
// target; the initial entry opens nothing; the console stays clean.

#include "MenuBarTestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "editor/EditorTestSite.h"
#include "objects/menus/WebGoMenu.h"
#include "objects/menus/WebTextMenu.h"
#include "support/BrowserPageShot.h"
#include "support/HeadlessBrowser.h"
#include "support/LocalHttpServer.h"
#include "support/PictureBytes.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
std::string ReadWhole(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int RequestsOf(const LocalHttpServer& server, const std::string& target)
{
    int count = 0;
    for (const LocalHttpServer::Request& request : server.Requests())
        if (request.target == target)
            ++count;
    return count;
}

// The smallest rectangle holding the picture's dark pixels in the area.
wxRect InkOf(const wxImage& image, const wxRect& area)
{
    wxRect ink;
    for (int y = area.y; y <= area.GetBottom(); ++y)
        for (int x = area.x; x <= area.GetRight(); ++x)
            if (image.GetRed(x, y) < 200 || image.GetGreen(x, y) < 200 || image.GetBlue(x, y) < 200)
                ink = ink.IsEmpty() ? wxRect(x, y, 1, 1) : ink.Union(wxRect(x, y, 1, 1));
    return ink;
}

// The site's page drawn on white as the canvas draws it, and published to
// out and shown in the browser at area's size.
void ShowPageBesideCanvas(EditorTestSite& site, const wxSize& area, const ScratchFolder& out, HeadlessBrowser& browser,
                      wxImage& canvas, wxImage& shown)
{
    canvas = PaintOnWhite(area.x, area.y, [&](wxDC& dc) { site.view->OnDraw(&dc); });
    PublishAndShowInBrowser(site.doc, site.item, out, area, browser, shown);
}
} // namespace

TEST(FlatMenuBrowser, TextMenuLinksAndJumpMenusOpenTheirPages)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());

    CZelvanDoc doc;
    wxString name = "index";
    CZelvanPageItem* index = doc.FindPageID(doc.AddPage(name, -1));
    name = "about";
    const int aboutId = doc.AddPage(name, -1);
    name = "contact";
    const int contactId = doc.AddPage(name, -1);
    const wxString about = wxString::Format("smartlink://page%05d", aboutId);
    const wxString contact = wxString::Format("smartlink://page%05d", contactId);

    auto* text = new CWebTextMenu(wxRect(20, 20, 300, 24));
    doc.Add(index, text);
    text->Items.Clear();
    text->Items.Add("About|" + about + "|||Read about us");
    text->Items.Add("Contact|" + contact + "|||");
    const wxRect textRect = text->Rect;

    auto* direct = new CWebGoMenu(wxRect(20, 80, 200, 25));
    doc.Add(index, direct);
    direct->showButton = false;
    direct->items.Add("About|" + about + "|||");
    direct->items.Add("Contact|" + contact + "|_self||");

    auto* withGo = new CWebGoMenu(wxRect(20, 140, 220, 25));
    doc.Add(index, withGo);
    withGo->items.Add("Contact|" + contact + "|_blank||");
    const wxRect goRect = withGo->Rect;

    ScratchFolder out{"orvelle-flatmenu-browser"};
    wxString folder = out.W() + "/";
    for (int id : {index->PageID, aboutId, contactId})
        ASSERT_TRUE(doc.GeneratePage(nullptr, doc.FindPageID(id), false, 0, folder, false, nullptr));

    LocalHttpServer server;
    for (const char* page : {"index.html", "about.html", "contact.html"})
    {
        LocalHttpServer::Route route;
        route.body = ReadWhole(out / page);
        ASSERT_FALSE(route.body.empty()) << page;
        server.SetRoute(std::string("/") + page, route);
    }
    ASSERT_TRUE(server.Start());

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    const std::string home = server.Url("/index.html");
    ASSERT_TRUE(browser.Navigate(home)) << browser.Error();
    EXPECT_EQ(browser.Problems(), "");
    const std::string path = "location.pathname";
    // The home page again, once the page a link opened has loaded.
    auto openHome = [&]() {
        ASSERT_TRUE(browser.WaitFor("document.readyState == 'complete'", 5000));
        ASSERT_TRUE(browser.Navigate(home)) << browser.Error();
        ASSERT_TRUE(browser.WaitFor(path + " == '/index.html' && document.forms.length == 2", 5000));
    };

    // The text menu stands where it was designed; its links lead to the
    // pages.
    const HeadlessBrowser::Box box = browser.BoxOf("#TextMenu1");
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.left, textRect.x);
    EXPECT_EQ(box.top, textRect.y);
    EXPECT_EQ(browser.Evaluate("[...document.querySelectorAll('#TextMenu1 a')].map(a => a.getAttribute('href'))"
                               ".join(' ')")
                  .AsString(),
              "./about.html ./contact.html");
    EXPECT_EQ(browser.Evaluate("document.querySelector('#TextMenu1 a').title").AsString(), "Read about us");
    ASSERT_TRUE(browser.ClickElement("#TextMenu1 span:nth-child(2) a"));
    EXPECT_TRUE(browser.WaitFor(path + " == '/contact.html'", 5000)) << browser.Evaluate(path).AsString();

    // Without a button: the initial entry opens nothing, another entry its
    // page in its target. The list is worked from the keyboard, as a user
    // does it.
    openHome();
    const std::string list = "document.forms['GoMenuForm" + std::to_string(direct->ObjectID) + "'].GoMenu";
    EXPECT_EQ(browser.Evaluate(list + ".options.length").AsNumber(), 3);
    browser.Evaluate("(() => { const s = " + list + "; s.selectedIndex = 1; s.focus(); return true; })()");
    browser.PressKey("ArrowUp");
    browser.Wait(300);
    EXPECT_EQ(browser.Evaluate(path).AsString(), "/index.html");
    EXPECT_EQ(browser.Evaluate(list + ".selectedIndex").AsNumber(), 0);
    EXPECT_FALSE(browser.Evaluate("document.activeElement == " + list).AsBool()) << "the list lets go of the focus";
    browser.Evaluate(list + ".focus()");
    browser.PressKey("ArrowDown");
    EXPECT_TRUE(browser.WaitFor(path + " == '/about.html'", 5000)) << browser.Evaluate(path).AsString();
    EXPECT_EQ(browser.Problems(), "");

    // With Go: choosing alone opens nothing; Go opens the entry in a new
    // window (the page stays); Go on the initial entry opens nothing.
    openHome();
    const std::string form = "form[name=GoMenuForm" + std::to_string(withGo->ObjectID) + "]";
    const HeadlessBrowser::Box select = browser.BoxOf(form + " select");
    ASSERT_TRUE(select.found);
    EXPECT_EQ(select.left, goRect.x);
    EXPECT_EQ(select.top, goRect.y);
    const HeadlessBrowser::Box go = browser.BoxOf(form + " input");
    ASSERT_TRUE(go.found);
    EXPECT_EQ(go.left + go.width, goRect.x + goRect.width - 2) << "the button ends inside the menu's border";
    const std::string goList = "document.querySelector('" + form + " select')";
    ASSERT_TRUE(browser.ClickElement(form + " input"));
    browser.Wait(300);
    EXPECT_EQ(RequestsOf(server, "/contact.html"), 1) << "only the text menu's visit";
    browser.Evaluate(goList + ".focus()");
    browser.PressKey("ArrowDown");
    browser.Wait(200);
    EXPECT_EQ(browser.Evaluate(goList + ".selectedIndex").AsNumber(), 1);
    EXPECT_EQ(RequestsOf(server, "/contact.html"), 1);
    ASSERT_TRUE(browser.ClickElement(form + " input"));
    bool opened = false;
    for (int i = 0; i < 50 && !opened; ++i)
    {
        browser.Wait(100);
        opened = RequestsOf(server, "/contact.html") == 2;
    }
    EXPECT_TRUE(opened) << "Go opens the entry";
    EXPECT_EQ(browser.Evaluate(path).AsString(), "/index.html") << "in its own window";
    EXPECT_EQ(browser.Evaluate(goList + ".selectedIndex").AsNumber(), 0) << "the list goes back to its first entry";
    EXPECT_EQ(browser.Problems(), "");
}

// A text menu made with its tool takes the size of its text. Published, the
// browser shows its links in that box as the canvas draws them: a row does
// not break for want of room (the links at the widths the page gives them,
// each with its gap), and blanks in the delimiters are not folded away.
TEST(FlatMenuBrowser, TextMenuShowsTheDrawnLinksInTheDrawnBox)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    PictureBytes::EnsureImageHandlers();
    struct Case
    {
        const char* font;
        int size;
        bool bold;
        int layout;
        const char* start;
        const char* end;
        CWebTextMenu* menu;
    };
    Case cases[] = {
        {"Arial", 10, false, 0, "[", "]", nullptr},
        {"Arial", 14, false, 0, "[", "]", nullptr},
        {"Times New Roman", 12, false, 0, "[", "]", nullptr},
        {"Verdana", 12, true, 0, "[", "]", nullptr},
        {"Arial", 10, false, 0, "", "", nullptr},
        {"Arial", 10, false, 0, " | ", " | ", nullptr},
        {"Arial", 10, false, 0, "", " | ", nullptr},
        {"Arial", 10, false, 1, " | ", " | ", nullptr},
    };
    // One menu of each case under the other, each made as the tool makes
    // it and then given the case's look.
    EditorTestSite site;
    site.Page().BackgroundColor = *wxWHITE;
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16044);
    ASSERT_NE(kind, nullptr);
    int top = 20;
    for (Case& c : cases)
    {
        const wxRect drag(40, top, 5, 5);
        c.menu = site.Add(dynamic_cast<CWebTextMenu*>(CObjectKindRegistry::Get().CreateObjectForTool(16044, drag, site.view)));
        ASSERT_NE(c.menu, nullptr);
        site.Page().FontName = c.font;
        site.Page().FontSize = c.size;
        ASSERT_TRUE(kind->FirstUse(c.menu, site.view));
        c.menu->Bold = c.bold;
        c.menu->Layout = c.layout;
        c.menu->DelimiterStart = c.start;
        c.menu->DelimiterEnd = c.end;
        c.menu->MoveTo(drag, site.view);
        ASSERT_EQ(c.menu->Rect.GetPosition(), drag.GetPosition());
        top = c.menu->Rect.GetBottom() + 20;
    }
    const wxSize area(500, top);
    ScratchFolder out{"orvelle-textmenu-row"};
    HeadlessBrowser browser;
    wxImage canvas, shown;
    ASSERT_NO_FATAL_FAILURE(ShowPageBesideCanvas(site, area, out, browser, canvas, shown));
    ASSERT_GE(shown.GetWidth(), area.x);
    ASSERT_GE(shown.GetHeight(), area.y);

    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.font) + " " + std::to_string(c.size) + (c.bold ? " bold" : "") +
                     (c.layout ? " column" : " row") + " '" + c.start + "' '" + c.end + "'");
        const wxRect rect = c.menu->Rect;
        const std::string id = c.menu->Name.ToStdString();
        const HeadlessBrowser::Box box = browser.BoxOf("#" + id);
        ASSERT_TRUE(box.found);
        EXPECT_EQ(wxRect(box.left, box.top, box.width, box.height), rect);
        // The links stand one to a row, or all in the one row, inside the
        // box: the browser broke no row and nothing runs out of the box.
        const std::string rows =
            "new Set([...document.querySelectorAll('#" + id + " span')].map(s => s.offsetTop)).size";
        EXPECT_EQ(browser.Evaluate(rows).AsNumber(), c.layout ? 4 : 1);
        EXPECT_EQ(browser.Evaluate("document.getElementById('" + id + "').scrollWidth").AsNumber(), rect.width);
        EXPECT_EQ(browser.Evaluate("document.getElementById('" + id + "').scrollHeight").AsNumber(), rect.height);
        // The words where the canvas draws them, to the pixel the glyphs'
        // smoothing leaves.
        const wxRect around(0, rect.y - 10, area.x, rect.height + 20);
        const wxRect drawn = InkOf(canvas, around);
        const wxRect published = InkOf(shown, around);
        ASSERT_FALSE(drawn.IsEmpty());
        EXPECT_NEAR(published.x, drawn.x, 1);
        EXPECT_NEAR(published.GetRight(), drawn.GetRight(), 1);
        EXPECT_NEAR(published.y, drawn.y, 1);
        EXPECT_NEAR(published.GetBottom(), drawn.GetBottom(), 1);
    }
    EXPECT_EQ(browser.Problems(), "");
}

// Text menus in boxes wider than their links, in each alignment and both
// layouts, drawn and published: the links stand where the canvas draws
// them, the row's alignment as the column's.
TEST(FlatMenuBrowser, TextMenuLinksStandAsTheirAlignmentSays)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    PictureBytes::EnsureImageHandlers();
    EditorTestSite site;
    site.Page().BackgroundColor = *wxWHITE;
    site.Page().FontName = "Arial";
    site.Page().FontSize = 10;
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16044);
    ASSERT_NE(kind, nullptr);
    struct Case
    {
        int layout;
        int alignment;
        CWebTextMenu* menu;
    };
    std::vector<Case> cases;
    int top = 20;
    for (int layout : {0, 1})
        for (int alignment : {0, 1, 2})
        {
            const wxRect drag(40, top, 5, 5);
            auto* menu = site.Add(
                dynamic_cast<CWebTextMenu*>(CObjectKindRegistry::Get().CreateObjectForTool(16044, drag, site.view)));
            ASSERT_NE(menu, nullptr);
            ASSERT_TRUE(kind->FirstUse(menu, site.view));
            menu->Layout = layout;
            menu->HorizontalAlign = alignment;
            menu->MoveTo(wxRect(40, top, 420, 5), site.view);
            ASSERT_EQ(menu->Rect.width, 420);
            cases.push_back({layout, alignment, menu});
            top = menu->Rect.GetBottom() + 20;
        }
    // The new menu says centre, as its row shows.
    EXPECT_EQ(CWebTextMenu(wxRect()).HorizontalAlign, 1);
    const wxSize area(500, top);
    ScratchFolder out{"orvelle-textmenu-aligned"};
    HeadlessBrowser browser;
    wxImage canvas, shown;
    ASSERT_NO_FATAL_FAILURE(ShowPageBesideCanvas(site, area, out, browser, canvas, shown));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.layout ? "column" : "row") + " aligned " + std::to_string(c.alignment));
        const wxRect rect = c.menu->Rect;
        // Each link's row: its words where the canvas draws them.
        const int lines = c.layout ? 4 : 1;
        for (int line = 0; line < lines; ++line)
        {
            const int height = rect.height / lines;
            const wxRect around(0, rect.y + line * height, area.x, height);
            const wxRect drawn = InkOf(canvas, around);
            const wxRect published = InkOf(shown, around);
            ASSERT_FALSE(drawn.IsEmpty());
            EXPECT_NEAR(published.x, drawn.x, 1) << line;
            EXPECT_NEAR(published.GetRight(), drawn.GetRight(), 1) << line;
        }
        // Where the alignment puts the row or the column.
        const wxRect ink = InkOf(canvas, wxRect(rect.x, rect.y, rect.width, rect.height));
        if (c.alignment == 0)
            EXPECT_LE(ink.x - rect.x, 2);
        else if (c.alignment == 2)
            EXPECT_LE(rect.GetRight() - ink.GetRight(), c.layout ? 2 : 8);
        else
            EXPECT_LE(std::abs((ink.x - rect.x) - (rect.GetRight() - ink.GetRight())), c.layout ? 3 : 8);
    }
    EXPECT_EQ(browser.Problems(), "");
}

// A jump menu's list and Go button stand on the canvas where the browser
// shows them: as tall as the menu less its border above and below, the
// button's right edge inside the border, whatever the border's width.
TEST(FlatMenuBrowser, JumpMenuFieldsStandWhereTheBrowserShowsThem)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    PictureBytes::EnsureImageHandlers();
    EditorTestSite site;
    site.Page().BackgroundColor = *wxWHITE;
    struct Case
    {
        int border;
        bool button;
        CWebGoMenu* menu;
    };
    std::vector<Case> cases;
    int top = 20;
    for (int border : {1, 3})
        for (bool button : {true, false})
        {
            auto* menu = site.Add(new CWebGoMenu(wxRect(40, top, 240, 44)));
            menu->BorderWidth = border;
            menu->showButton = button;
            menu->initialText = "Choose";
            cases.push_back({border, button, menu});
            top += 80;
        }
    const wxSize area(400, top);
    ScratchFolder out{"orvelle-jumpmenu-fields"};
    HeadlessBrowser browser;
    wxImage canvas, shown;
    ASSERT_NO_FATAL_FAILURE(ShowPageBesideCanvas(site, area, out, browser, canvas, shown));
    for (const Case& c : cases)
    {
        SCOPED_TRACE("border " + std::to_string(c.border) + (c.button ? " with Go" : " without Go"));
        const wxRect rect = c.menu->Rect;
        const wxRect around(0, rect.y - 10, area.x, rect.height + 20);
        const wxRect drawn = InkOf(canvas, around);
        const wxRect published = InkOf(shown, around);
        ASSERT_FALSE(drawn.IsEmpty());
        ASSERT_FALSE(published.IsEmpty());
        EXPECT_EQ(published.GetBottom(), rect.y + rect.height - 2 * c.border - 1);
        EXPECT_NEAR(drawn.GetBottom(), published.GetBottom(), 1);
        EXPECT_NEAR(drawn.GetRight(), published.GetRight(), 1);
        EXPECT_NEAR(drawn.x, published.x, 1);
        EXPECT_NEAR(drawn.y, published.y, 1);
    }
    EXPECT_EQ(browser.Problems(), "");
}
