// A page with marquees, generated as publishing does it and opened in
// headless Chromium: each element stands at the object's place and size
// with its own rule applied, and the page reports no error.

#include "objects/text/WebTextTestSupport.h"
#include "objects/images/ImageTestSupport.h"
#include "objects/text/PublishedPageBrowserTest.h"

#include "objects/text/WebMarquee.h"
#include "support/HeadlessBrowser.h"

#include <gtest/gtest.h>

using namespace text_test;

// Adds nothing to the shared browser fixture except a suite name of its own. The test under it
// builds two marquees, publishes their page to a scratch folder and then asks the browser where
// the elements ended up.
class WebMarqueeBrowser : public PublishedPageBrowserTest
{
};

TEST_F(WebMarqueeBrowser, MarqueesStandAtTheirPlaceAndSize)
{
    ScratchFolder out{"orvelle-marquee-page"};

    TextOnPage site(wxRect(600, 500, 100, 30));
    auto* plain = new CWebMarquee(wxRect(40, 60, 300, 40));
    auto* styled = new CWebMarquee(wxRect(100, 200, 200, 120));
    for (CWebMarquee* marquee : {plain, styled})
    {
        site.doc.Add(site.page, marquee);
        // Emptied first, so that the text read back at the end is exactly what is added here.
        marquee->Buffer().Clear();
        marquee->Buffer().SetBasicStyle(Plain());
        AddParagraph(marquee->Buffer(), {{"Scrolling ", Plain()}, {"news", LinkTo("http://example.com/")}});
    }
    // The names become the element ids by which the browser finds the boxes below.
    plain->Name = "Marquee1";
    styled->Name = "Marquee2";
    styled->BackgroundMode = 0;
    styled->BackgroundColor = wxColour(255, 0, 0);
    // The numbers are indices: direction 2 is published as "up", which is checked at the end.
    styled->m_direction = 2;
    styled->m_behaviour = 2;
    styled->m_pauseOnMouseOver = true;

    wxString folder = out.W() + "/";
    // Everything has to be set on the marquees before this call, since the browser sees only the
    // written index.html.
    ASSERT_TRUE(site.doc.GeneratePage(nullptr, site.page, false, 0, folder, false, nullptr));

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("file://" + (out.Path() / "index.html").string())) << browser.Error();
    EXPECT_EQ(browser.Problems(), "");
    // The expected boxes are the objects' own rects, so position and size must reach the page
    // unchanged.
    const struct
    {
        const char* id;
        wxRect rect;
    } boxes[] = {{"Marquee1", plain->Rect}, {"Marquee2", styled->Rect}};
    for (const auto& b : boxes)
    {
        SCOPED_TRACE(b.id);
        const HeadlessBrowser::Box box = browser.BoxOf(std::string("#") + b.id);
        // Without an element there is no box to compare, so the test stops here.
        ASSERT_TRUE(box.found);
        EXPECT_EQ(box.left, b.rect.x);
        EXPECT_EQ(box.top, b.rect.y);
        EXPECT_EQ(box.width, b.rect.width);
        EXPECT_EQ(box.height, b.rect.height);
        // In an HTML document tagName is given in capitals.
        EXPECT_EQ(browser.Evaluate(std::string("document.getElementById('") + b.id + "').tagName").AsString(),
                  "MARQUEE");
    }
    // The computed colour is red only if the rule for this id was written and applied.
    EXPECT_EQ(browser.Evaluate("getComputedStyle(document.getElementById('Marquee2')).backgroundColor").AsString(),
              "rgb(255, 0, 0)");
    EXPECT_EQ(browser.Evaluate("document.getElementById('Marquee2').getAttribute('direction')").AsString(), "up");
    // The plain run and the link have to join into one text; trim drops the white space around
    // them.
    EXPECT_EQ(browser.Evaluate("document.getElementById('Marquee1').textContent.trim()").AsString(),
              "Scrolling news");
}
