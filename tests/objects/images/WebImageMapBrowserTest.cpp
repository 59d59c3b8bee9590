// A page with an image map, generated as publishing does it and opened in
// headless Chromium: a click on a hotspot follows its link, a click beside
// every hotspot stays, and the page reports no error.

#include "objects/images/ImageTestSupport.h"

#include "document/ZelvanPageItem.h"
#include "objects/images/WebImageMap.h"
#include "support/HeadlessBrowser.h"

#include <gtest/gtest.h>

TEST(WebImageMapBrowser, AClickOnAHotSpotFollowsItsLink)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder pictures{"orvelle-map-browser-pictures"};
    ScratchFolder out{"orvelle-map-browser-site"};

    CZelvanDoc doc;
    wxString name = "index";
    CZelvanPageItem* index = doc.FindPageID(doc.AddPage(name, -1));
    name = "about";
    CZelvanPageItem* about = doc.FindPageID(doc.AddPage(name, -1));
    ASSERT_NE(index, nullptr);
    ASSERT_NE(about, nullptr);
    auto* map = new CWebImageMap(wxRect(40, 60, 120, 80));
    doc.Add(index, map);
    map->Name = "Plan \"A\"";
    const wxString picture = pictures.W("plan.png");
    ASSERT_TRUE(WriteTestPicture(picture, 120, 80, wxColour(30, 120, 200)));
    map->FileName = picture;

    CHotSpot rectangle;
    rectangle.Shape = CHotSpot::ShapeRectangle;
    rectangle.Left = 10;
    rectangle.Top = 10;
    rectangle.Width = 40;
    rectangle.Height = 30;
    rectangle.Link = wxString::Format("smartlink://page%05d", about->PageID);
    rectangle.Title = "About \"us\"";
    map->AddHotSpot(rectangle);
    CHotSpot circle;
    circle.Shape = CHotSpot::ShapeCircle;
    circle.Left = 90;
    circle.Top = 50;
    circle.Radius = 20;
    circle.Link = "#circle";
    circle.Target = "_self";
    map->AddHotSpot(circle);

    wxString folder = out.W() + "/";
    ASSERT_TRUE(doc.GeneratePage(nullptr, index, false, 0, folder, false, nullptr));
    ASSERT_TRUE(doc.GeneratePage(nullptr, about, false, 0, folder, false, nullptr));

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    const std::string start = "file://" + (out.Path() / "index.html").string();
    ASSERT_TRUE(browser.Navigate(start)) << browser.Error();
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('map area').length").AsInt(), 2);
    EXPECT_EQ(browser.Evaluate("document.getElementById('Plan \"A\"').naturalWidth").AsInt(), 120);

    // Beside every hotspot nothing happens; inside the circle the address
    // takes its fragment.
    browser.Click(40 + 5, 60 + 5);
    browser.Wait(200);
    EXPECT_EQ(browser.Evaluate("location.href").AsString(), start);
    browser.Click(40 + 90, 60 + 50);
    EXPECT_TRUE(browser.WaitFor("location.hash === '#circle'"));

    // The rectangle leads to the other page.
    browser.Click(40 + 20, 60 + 20);
    EXPECT_TRUE(browser.WaitFor("location.pathname.endsWith('/about.html')", 5000))
        << browser.Evaluate("location.href").AsString();
    EXPECT_EQ(browser.Problems(), "");
}
