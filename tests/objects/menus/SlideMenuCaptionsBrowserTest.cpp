// Slide menus whose captions are wider than the menu: a long header and a
// long item caption, in Latin and Arabic letters, and one word longer than
// the menu is wide, published on one page, opened in headless Chromium and
// screenshot, look as the canvas paints them: each caption stays on its
// line, cut inside its box's border, so that the published menu grows no
// taller than the canvas draws it over what lies below.

#include "SlideMenuTestSupport.h"

#include "objects/images/ImageTestSupport.h"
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
struct CaptionCase
{
    std::string what;
    CZelvanObject* object;
};
} // namespace

TEST(SlideMenuCaptionsBrowser, SlideMenuCaptionsWiderThanTheMenuLookAsTheBrowserShowsThem)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    MenuBarResourcesScope resources(MenuBarShippedResources());
    ASSERT_TRUE(resources.Ready());
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());

    CZelvanDoc doc;
    wxString name = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(name, -1));
    page->Page.BackgroundColor = *wxWHITE;
    std::vector<CaptionCase> cases;

    const wxString latin = "Seasonal offers and everything else we sell";
    const wxString arabic = wxString::FromUTF8("العروض الموسمية وكل ما نبيعه في المتجر");
    const struct
    {
        const char* what;
        wxString caption;
        int width;
    } slides[] = {
        {"slide menu, Latin captions", latin, 150},
        {"slide menu, Arabic captions", arabic, 150},
        {"slide menu, one long word", "Internationalisation", 110},
    };
    int x = 10;
    for (const auto& s : slides)
    {
        auto* menu = new CWebSlideMenu(wxRect(x, 10, s.width, 40));
        doc.Add(page, menu);
        menu->Name = wxString::Format("SlideMenu%zu", cases.size() + 1);
        menu->Items.Clear();
        menu->Items.Add(SlideHeader(s.caption, "1", "0", {MenuItem("Short"), MenuItem(s.caption)}));
        menu->Items.Add(SlideHeader("Below", "1", "0", {MenuItem("Last")}));
        menu->Rect.height = menu->GetNeededHeight();
        cases.push_back({s.what, menu});
        x += s.width + 30;
    }
    const wxSize pageSize(620, 240);
    const wxImage canvas = PaintOnWhite(pageSize.x, pageSize.y, [&](wxDC& dc) {
        for (const CaptionCase& c : cases)
            c.object->Draw(&dc);
    });
    ScratchFolder out{"orvelle-long-captions"};
    HeadlessBrowser browser;
    wxImage shown;
    // Scripts that start on the load event run first.
    ASSERT_NO_FATAL_FAILURE(PublishAndShowInBrowser(doc, page, out, pageSize, browser, shown, {true, 300}));
    KeepPicturesToLookAt(canvas, shown, "captions");

    for (const CaptionCase& c : cases)
    {
        // The menu's box and what lies below it, where captions wrapped on
        // the page would push the rest; right of it, where a caption not cut
        // would run on, nothing is drawn.
        const wxRect box = c.object->GetPosition();
        const wxRect area(box.x, box.y, box.width, box.height + 40);
        const double share = DifferingShare(canvas, shown, area.Intersect(wxRect(pageSize)));
        EXPECT_LE(share, BrowserAllowedShare)
            << c.what << ": " << std::lround(share * 1000) / 10.0 << " % of its pixels differ from the browser's";
        const wxRect right(box.GetRight() + 2, box.y, 25, box.height);
        EXPECT_EQ(DifferingShare(canvas, shown, right), 0.0) << c.what << ": a caption runs on past the menu";
        const HeadlessBrowser::Box list = browser.BoxOf("#" + c.object->Name.ToStdString() + " > ul");
        ASSERT_TRUE(list.found) << c.what;
        EXPECT_LE(list.height, c.object->Rect.height) << c.what << ": the published menu grew";
    }
}
