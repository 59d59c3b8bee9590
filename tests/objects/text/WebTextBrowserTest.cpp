// A page with a few texts, generated as publishing does it and opened in
// headless Chromium: every text's box stands at the object's position and
// size, the picture form included, and the page reports no error.

#include "objects/text/WebTextTestSupport.h"
#include "objects/images/ImageTestSupport.h"
#include "objects/text/PublishedPageBrowserTest.h"

#include "support/HeadlessBrowser.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

using namespace text_test;

class WebTextBrowser : public PublishedPageBrowserTest
{
};

TEST_F(WebTextBrowser, TextBoxesStandAtTheirPlaceAndSize)
{
    ScratchFolder out{"orvelle-text-page"};

    const struct
    {
        const char* name;
        wxRect rect;
        int border;
        bool picture;
        int overflow;
    } texts[] = {
        {"Text1", wxRect(40, 60, 200, 50), 0, false, 1},
        {"Text2", wxRect(300, 30, 150, 120), 3, false, 3},
        {"Text3", wxRect(20, 200, 180, 40), 2, true, 1},
        // Much more text than fits: the box keeps its size.
        {"Text4", wxRect(500, 300, 90, 30), 1, false, 1},
    };
    TextOnPage site(texts[0].rect);
    std::vector<CWebText*> objects{site.text};
    for (size_t i = 1; i < std::size(texts); ++i)
        objects.push_back(site.Add(texts[i].rect));
    for (size_t i = 0; i < std::size(texts); ++i)
    {
        CWebText* text = objects[i];
        text->Name = texts[i].name;
        text->BorderWidth = texts[i].border;
        text->m_publishAsImage = texts[i].picture;
        text->m_overflow = texts[i].overflow;
        wxString words = "Some text ";
        if (i == 3)
            for (int n = 0; n < 5; ++n)
                words += words;
        AddParagraph(text->Buffer(), {{words, Plain()}, {"and a link", LinkTo("http://example.com/"), "_blank"}});
        text->Layout();
    }

    wxString folder = out.W() + "/";
    ASSERT_TRUE(site.doc.GeneratePage(nullptr, site.page, false, 0, folder, false, nullptr));

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("file://" + (out.Path() / "index.html").string())) << browser.Error();
    EXPECT_EQ(browser.Problems(), "");
    for (const auto& t : texts)
    {
        SCOPED_TRACE(t.name);
        const std::string selector = t.picture ? std::string("#") + t.name : std::string("#zv_") + t.name;
        const HeadlessBrowser::Box box = browser.BoxOf(selector);
        ASSERT_TRUE(box.found);
        EXPECT_EQ(box.left, t.rect.x);
        EXPECT_EQ(box.top, t.rect.y);
        EXPECT_EQ(box.width, t.rect.width);
        EXPECT_EQ(box.height, t.rect.height);
    }
    // The picture was written and shows at its natural size inside the border.
    EXPECT_EQ(browser.Evaluate("document.getElementById('Text3').naturalWidth").AsInt(), 176);
    EXPECT_EQ(browser.Evaluate("document.querySelector('#zv_Text1 a').getAttribute('target')").AsString(), "_blank");
}
