// A page with feeds, generated as publishing does it and opened in headless
// Chromium: each linked logo stands at the object's designed box with the
// logo at its top left, the head announces the feed, and the page reports
// no error.

#include "objects/feeds/RssFeedTestSupport.h"
#include "support/HeadlessBrowser.h"

#include <gtest/gtest.h>

using namespace feed_test;

// Publishes one page holding two feeds and asks a real browser what became of them. One feed is
// created without a size, the other with a box larger than its logo, and a single GeneratePage
// call writes both. The loop compares the rendered boxes with each object's Rect; the checks after
// it cover the escaped texts and addresses. The browser opens the index.html in the scratch
// folder, so navigation has to follow the publishing.
TEST(WebRssFeedBrowser, LinkedLogosAtTheirBoxesAndTheFeedInTheHead)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-feed-page"};

    FeedOnPage site(wxRect(40, 60, 0, 0));
    CWebRssFeed* badge = site.feed;
    // Quotes, "&" and "<" would break an attribute written without escaping, and the blank in the
    // file name has to become %20 in addresses.
    badge->m_title = "News & \"more\" <now>";
    badge->m_fileName = "news feed.xml";
    auto* icon = new CWebRssFeed(wxRect(200, 120, 80, 50));
    site.doc.Add(site.page, icon);
    icon->m_logoKind = RssFeedLogo32;
    // Assigning the kind loads nothing by itself, so LoadLogos has to come after it.
    icon->LoadLogos();

    wxString folder = out.W();
    ASSERT_TRUE(site.doc.GeneratePage(nullptr, site.page, false, 0, folder, false, nullptr));

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("file://" + (out.Path() / "index.html").string())) << browser.Error();
    EXPECT_EQ(browser.Problems(), "");

    const struct
    {
        CWebRssFeed* feed;
        int logoWidth;
        int logoHeight;
    } feeds[] = {{badge, 36, 14}, {icon, 32, 32}};
    for (const auto& f : feeds)
    {
        const std::string id = f.feed->Name.ToStdString();
        SCOPED_TRACE(id);
        const HeadlessBrowser::Box box = browser.BoxOf("#" + id);
        ASSERT_TRUE(box.found);
        EXPECT_EQ(box.left, f.feed->Rect.x);
        EXPECT_EQ(box.top, f.feed->Rect.y);
        EXPECT_EQ(box.width, f.feed->Rect.width);
        EXPECT_EQ(box.height, f.feed->Rect.height);
        const HeadlessBrowser::Box logo = browser.BoxOf("#" + id + " img");
        ASSERT_TRUE(logo.found);
        EXPECT_EQ(logo.left, f.feed->Rect.x);
        EXPECT_EQ(logo.top, f.feed->Rect.y);
        EXPECT_EQ(logo.width, f.logoWidth);
        EXPECT_EQ(logo.height, f.logoHeight);
        // The picture loaded at its natural size.
        EXPECT_EQ(browser.Evaluate("document.querySelector('#" + id + " img').naturalWidth").AsNumber(), f.logoWidth);
    }
    EXPECT_EQ(browser.Evaluate("document.querySelector('#" + badge->Name.ToStdString() + "').href.split('/').pop()")
                  .AsString(),
              "news%20feed.xml");
    EXPECT_EQ(browser.Evaluate("document.querySelector('#" + badge->Name.ToStdString() + " img').alt").AsString(),
              "News & \"more\" <now>");

    // Both feeds announce themselves in the head, titles as typed.
    EXPECT_EQ(browser.Evaluate("Array.from(document.head.querySelectorAll('link[rel=alternate]"
                               "[type=\"application/rss+xml\"]')).map(function(l){return l.title+'|'+"
                               "l.getAttribute('href');}).join(' ')")
                  .AsString(),
              "News & \"more\" <now>|./news%20feed.xml RSS Feed|./rss.xml");
    // On disk the name keeps its plain blank.
    EXPECT_TRUE(wxFileExists(out.W("news feed.xml")));
    EXPECT_TRUE(wxFileExists(out.W("rss.xml")));
}
