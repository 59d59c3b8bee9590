// A page with shapes, generated as publishing does it and opened in
// headless Chromium: each picture is found, shown whole at its published
// rectangle, and the page reports no error.

#include "objects/images/ImageTestSupport.h"

#include "document/ZelvanPageItem.h"
#include "objects/graphics/WebShape.h"
#include "support/HeadlessBrowser.h"

#include <gtest/gtest.h>

// Publishes three shapes that differ in type, angle, picture format, shadow and link, then
// compares what the browser lays out with what each object reports. A table drives the setup, and
// the vector of shapes keeps the table's order so that one index serves both in the checks.
// Generating has to succeed before the browser is started on the written page.
TEST(PublishedShapePage, PicturesAreShownAtTheirRectangles)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-shape-page"};
    CZelvanDoc doc;
    wxString pageName = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));
    struct Placed
    {
        // Serves as the object's name and, after publishing, as the element id looked up in the
        // page.
        const char* name;
        wxRect rect;
        int type;
        int angle;
        bool png;
        bool shadow;
        const char* link;
    };
    const Placed placed[] = {
        {"Plain", wxRect(20, 30, 120, 80), 7, 0, true, false, ""},
        {"Turned", wxRect(200, 40, 100, 40), 0, 90, false, false, ""},
        {"Shadowed", wxRect(60, 220, 90, 60), 41, 0, true, true, "http://example.com/?a=1&b=2"},
    };
    std::vector<CWebShape*> shapes;
    for (const Placed& p : placed)
    {
        auto* shape = new CWebShape(p.rect);
        doc.Add(page, shape);
        shape->Name = p.name;
        shape->SetType(p.type);
        shape->SetAngle(p.angle);
        shape->PngOutput = p.png;
        shape->ShadowEnabled = p.shadow;
        // The offsets are given to each shape, but ShadowEnabled is true just for the third.
        shape->ShadowOffsetX = 6;
        shape->ShadowOffsetY = 6;
        shape->Link = p.link;
        shapes.push_back(shape);
    }
    // The folder is passed with its trailing slash; the page named "index" is then opened from it
    // as index.html.
    wxString folder = out.W() + "/";
    ASSERT_TRUE(doc.GeneratePage(nullptr, page, false, 0, folder, false, nullptr));

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("file://" + (out.Path() / "index.html").string())) << browser.Error();
    EXPECT_EQ(browser.Problems(), "");
    for (size_t i = 0; i < shapes.size(); ++i)
    {
        SCOPED_TRACE(placed[i].name);
        // Read after generating, from the object itself and not from the table's rect.
        const wxRect position = shapes[i]->GetPosition();
        const std::string id = placed[i].name;
        EXPECT_EQ(browser.Evaluate("document.getElementById('" + id + "').naturalWidth").AsInt(), position.width);
        EXPECT_EQ(browser.Evaluate("document.getElementById('" + id + "').naturalHeight").AsInt(), position.height);
        const HeadlessBrowser::Box box = browser.BoxOf("#" + id);
        ASSERT_TRUE(box.found);
        EXPECT_EQ(box.left, position.x);
        EXPECT_EQ(box.top, position.y);
        EXPECT_EQ(box.width, position.width);
        EXPECT_EQ(box.height, position.height);
    }
    // querySelector returns the first anchor, so this also needs the two shapes with an empty link
    // to put none before it. The attribute is read after HTML decoding, so an escaped ampersand
    // comes back as a plain one.
    EXPECT_EQ(browser.Evaluate("document.querySelector('a').getAttribute('href')").AsString(),
              "http://example.com/?a=1&b=2");
}
