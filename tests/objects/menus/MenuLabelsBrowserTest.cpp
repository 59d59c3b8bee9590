// Menu and list labels holding "<?" and markup, published on a plain page
// and on a PHP page served by PHP's built-in server, opened in headless
// Chromium: no label becomes an element or runs a handler; on the PHP page
// a complete server block of a label runs on the server.

#include "MenuBarTestSupport.h"
#include "SlideMenuTestSupport.h"

#include "objects/forms/WebCombobox.h"
#include "objects/menus/WebCssMenu.h"
#include "objects/menus/WebGoMenu.h"
#include "objects/menus/WebTabMenu.h"
#include "objects/menus/WebTextMenu.h"
#include "support/ChildProcess.h"
#include "support/HeadlessBrowser.h"

#include <gtest/gtest.h>

namespace
{
const char* const Payload = "Home<?x><img src=x onerror=\"window.hits=(window.hits||0)+1\">";

// Every labelled kind on the page, each label the payload after prefix.
void PutLabelledObjects(CZelvanDoc& doc, CZelvanPageItem* page, const wxString& prefix)
{
    const wxString label = prefix + Payload;
    int top = 10;
    auto place = [&](CZelvanObject* object, const char* name) {
        doc.Add(page, object);
        object->Name = name;
        top += 60;
    };
    auto* text = new CWebTextMenu(wxRect(10, top, 400, 24));
    place(text, "TextMenu1");
    text->Items.Clear();
    text->Items.Add(label + "|http://127.0.0.1:1/|||");
    auto* css = new CWebCssMenu(wxRect(10, top, 400, 30));
    place(css, "CssMenu1");
    css->Items.Clear();
    css->Items.Add(label + "|http://127.0.0.1:1/|||");
    auto* tab = new CWebTabMenu(wxRect(10, top, 400, 30));
    place(tab, "TabMenu1");
    tab->Items.Clear();
    tab->Items.Add(label + "|http://127.0.0.1:1/|||");
    auto* jump = new CWebGoMenu(wxRect(10, top, 300, 25));
    place(jump, "GoMenu1");
    jump->items.Add(label + "|http://127.0.0.1:1/|||");
    auto* slide = new CWebSlideMenu(wxRect(10, top, 200, 120));
    place(slide, "SlideMenu1");
    slide->Items.Clear();
    slide->Items.Add(SlideHeader(label, "1", "0", {MenuItem(label, "http://127.0.0.1:1/")}));
    auto* combo = new CWebCombobox(wxRect(10, top, 200, 25));
    place(combo, "Combobox1");
    combo->items.Clear();
    combo->items.Add(label + "|one|Yes");
}

// PHP's built-in server on 127.0.0.1 for the folder, for the test's life.
struct PhpServer
{
    bool Start(const std::filesystem::path& folder)
    {
        const std::string php = ChildProcess::Find("php");
        if (php.empty())
            return false;
        port = ChildProcess::FreePort();
        if (!server.Start({php, "-n", "-S", "127.0.0.1:" + std::to_string(port), "-t", folder.string()},
                          (folder / "server.log").string(), {}, folder.string()))
            return false;
        return ChildProcess::WaitForPort(port, 10000);
    }
    std::string Url(const std::string& page) const { return "http://127.0.0.1:" + std::to_string(port) + "/" + page; }
    ~PhpServer() { server.Stop(); }
    ChildProcess server;
    int port = 0;
};
} // namespace

TEST(MenuLabelsBrowser, LabelsAreTextAndOnlyServerBlocksRunOnPhpPages)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    if (ChildProcess::Find("php").empty())
        GTEST_SKIP() << "php is not installed (Debian: php-cli); scripts/setup installs it";
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());

    CZelvanDoc doc;
    wxString name = "index";
    CZelvanPageItem* index = doc.FindPageID(doc.AddPage(name, -1));
    PutLabelledObjects(doc, index, "");
    name = "shop";
    CZelvanPageItem* shop = doc.FindPageID(doc.AddPage(name, -1));
    shop->Page.FileExtension = "php";
    PutLabelledObjects(doc, shop, "<?php echo 'Server' . 'Side'; ?>");

    ScratchFolder out{"orvelle-menu-labels"};
    wxString folder = out.W() + "/";
    for (CZelvanPageItem* page : {index, shop})
        ASSERT_TRUE(doc.GeneratePage(nullptr, page, false, 0, folder, false, nullptr));

    PhpServer server;
    ASSERT_TRUE(server.Start(out.Path()));
    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();

    // Every label shows as written, in the page's text: one per object, two
    // in the slide menu.
    const std::string count =
        "document.body.textContent.toLowerCase().split('home<?x><img src=x onerror=').length - 1";
    for (const char* page : {"index.html", "shop.php"})
    {
        SCOPED_TRACE(page);
        ASSERT_TRUE(browser.Navigate(server.Url(page))) << browser.Error();
        browser.Wait(500);
        EXPECT_EQ(browser.Evaluate("String(window.hits)").AsString(), "undefined");
        EXPECT_EQ(browser.Evaluate("document.querySelectorAll('img[src=x]').length").AsNumber(), 0);
        EXPECT_EQ(browser.Evaluate(count).AsNumber(), 7);
    }
    // On the PHP page the server block ran, once per label.
    EXPECT_EQ(browser.Evaluate("document.body.textContent.split('ServerSide').length - 1").AsNumber(), 7);
    EXPECT_EQ(browser.Evaluate("document.documentElement.outerHTML.indexOf('<?php')").AsNumber(), -1);
}
