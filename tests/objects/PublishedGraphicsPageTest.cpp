// A page with a text logo and arrowed lines, generated as publishing does it
// and opened in headless Chromium: each picture is found and shown at its
// published rectangle, the logo at its opacity and the line where the
// canvas draws it, and the page reports no error.

#include "objects/images/ImageTestSupport.h"
#include "support/PixelProbe.h"

#include "document/ZelvanPageItem.h"
#include "objects/graphics/DrawLine.h"
#include "objects/graphics/WebLogo.h"
#include "support/BrowserPageShot.h"
#include "support/HeadlessBrowser.h"

#include <gtest/gtest.h>

// Builds a one-page document holding a logo and two lines, publishes it to a scratch folder and
// loads the result in the browser. Object names become the element ids that the scripts query, and
// the rectangles expected come from the same objects once publishing is done. Checks go from files
// on disk to element sizes, then attributes, then pixels of the screenshot.
TEST(PublishedGraphicsPage, LogoAndLinesAtTheirRectangles)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    PictureBytes::EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-graphics-page"};
    CZelvanDoc doc;
    wxString pageName = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));

    auto* logo = new CWebLogo(wxRect(20, 30, 300, 60));
    doc.Add(page, logo);
    logo->Name = "Banner";
    logo->ShadowEnabled = true;
    logo->ReflectionEnabled = true;
    logo->Opacity = 50;
    logo->Link = "http://example.com/?a=1&b=2";
    logo->LinkTarget = "_blank";

    auto* line = new CDrawLine(wxRect(40, 200, 201, 1));
    doc.Add(page, line);
    line->Name = "Arrow";
    line->ArrowStart = CDrawLine::HeadCircle;
    line->ArrowEnd = CDrawLine::HeadArrow;
    line->ArrowEndSize = 6;
    line->BackgroundColor = wxColour(0, 0, 255);
    line->AlternateText = "An arrow";

    auto* old = new CDrawLine(wxRect(300, 150, 101, 51));
    doc.Add(page, old);
    old->Name = "OldLine";
    old->PngOutput = false;

    HeadlessBrowser browser;
    wxImage image;
    // A fatal failure inside the helper only leaves the helper, so this wrapper ends the test
    // before the checks use an empty image.
    ASSERT_NO_FATAL_FAILURE(PublishAndShowInBrowser(doc, page, out, wxSize(800, 600), browser, image));
    EXPECT_TRUE(wxFileExists(out.W("images/" + old->ImageName.ToStdString())));
    // PngOutput was switched off for this line, so its picture gets the other format; the name is
    // read after publishing.
    EXPECT_EQ(old->ImageName.AfterLast('.'), "gif");

    const std::pair<const char*, CZelvanObject*> shown[] = {{"Banner", logo}, {"Arrow", line}, {"OldLine", old}};
    for (const auto& [id, object] : shown)
    {
        SCOPED_TRACE(id);
        // The expected rectangle is the one the object reports, not the one passed to its
        // constructor.
        const wxRect position = object->GetPosition();
        const std::string query = std::string("document.getElementById('") + id + "')";
        // naturalWidth is the picture file's own pixel width and stays 0 when loading failed;
        // together with the box check below it shows that the browser does not scale the picture.
        EXPECT_EQ(browser.Evaluate(query + ".naturalWidth").AsInt(), position.width);
        EXPECT_EQ(browser.Evaluate(query + ".naturalHeight").AsInt(), position.height);
        const HeadlessBrowser::Box box = browser.BoxOf(std::string("#") + id);
        ASSERT_TRUE(box.found);
        EXPECT_EQ(box.left, position.x);
        EXPECT_EQ(box.top, position.y);
        EXPECT_EQ(box.width, position.width);
        EXPECT_EQ(box.height, position.height);
    }
    // Opacity is a percentage on the object, so 50 becomes 0.5 in the computed style.
    EXPECT_EQ(browser.Evaluate("getComputedStyle(document.getElementById('Banner')).opacity").AsString(), "0.5");
    EXPECT_EQ(browser.Evaluate("document.querySelector('a').getAttribute('target')").AsString(), "_blank");
    EXPECT_EQ(browser.Evaluate("document.getElementById('Arrow').title").AsString(), "An arrow");

    // On screen the line lies where the canvas draws it.
    EXPECT_TRUE(ColourNear(PixelAt(image, 140, 200), wxColour(0, 0, 255), 8));
    // The line runs from x 40 to 240, so 140 is 100 pixels from both heads; five rows lower the
    // page must still be white.
    EXPECT_TRUE(ColourNear(PixelAt(image, 140, 205), wxColour(255, 255, 255), 8));
}
