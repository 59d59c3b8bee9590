// Jump menus whose shown caption is in letters their font lacks (Arabic in
// Courier New), with and without their button, in regular and bold letters,
// published on one page, opened in headless Chromium and screenshot, look
// as the canvas paints them: the caption is as wide as the browser sets it,
// in the face the browser finds for its letters, and stops short of the
// list's arrow as it does there.

#include "SlideMenuTestSupport.h"

#include "objects/images/ImageTestSupport.h"
#include "objects/menus/WebGoMenu.h"
#include "support/BrowserPageShot.h"
#include "support/HeadlessBrowser.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
struct JumpCase
{
    std::string what;
    CWebGoMenu* menu;
};
} // namespace

TEST(GoMenuCaptionBrowser, CaptionsInLettersTheFontLacksLookAsTheBrowserShowsThem)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());

    CZelvanDoc doc;
    wxString name = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(name, -1));
    page->Page.BackgroundColor = *wxWHITE;
    const wxString arabic = wxString::FromUTF8("اختر صفحة من صفحات الموقع");
    const struct
    {
        const char* what;
        bool button;
        bool bold;
    } looks[] = {
        {"jump menu with its button", true, false},
        {"jump menu without a button", false, false},
        {"jump menu with its button, bold", true, true},
        {"jump menu without a button, bold", false, true},
    };
    std::vector<JumpCase> cases;
    int y = 10;
    for (const auto& look : looks)
    {
        auto* menu = new CWebGoMenu(wxRect(10, y, 260, 25));
        doc.Add(page, menu);
        menu->Name = wxString::Format("GoMenu%zu", cases.size() + 1);
        menu->initialText = arabic;
        menu->showButton = look.button;
        menu->bold = look.bold;
        menu->items.Add("Home|http://127.0.0.1:1/|||");
        cases.push_back({look.what, menu});
        y += 45;
    }
    const wxSize pageSize(300, y);
    const wxImage canvas = PaintOnWhite(pageSize.x, pageSize.y, [&](wxDC& dc) {
        for (const JumpCase& c : cases)
            c.menu->Draw(&dc);
    });
    ScratchFolder out{"orvelle-jump-captions"};
    HeadlessBrowser browser;
    wxImage shown;
    ASSERT_NO_FATAL_FAILURE(PublishAndShowInBrowser(doc, page, out, pageSize, browser, shown));
    KeepPicturesToLookAt(canvas, shown, "jump");

    for (const JumpCase& c : cases)
    {
        const wxRect box = c.menu->GetPosition();
        const double share = DifferingShare(canvas, shown, box.Intersect(wxRect(pageSize)));
        EXPECT_LE(share, BrowserAllowedShare)
            << c.what << ": " << std::lround(share * 1000) / 10.0 << " % of its pixels differ from the browser's";
        // The list's right end, where its arrow stands: a caption set wider
        // than the browser's runs under it.
        const int list = box.width - (c.menu->showButton ? c.menu->GetButtonWidth() + 2 : 0);
        const wxRect arrow(box.x + list - 40, box.y, 40, box.height);
        const double underArrow = DifferingShare(canvas, shown, arrow);
        EXPECT_LE(underArrow, BrowserAllowedShare)
            << c.what << ": " << std::lround(underArrow * 1000) / 10.0 << " % of the pixels by the arrow differ";
    }
}
