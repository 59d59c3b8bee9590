// A news viewer in ticker mode on its published page in headless Chromium:
// its headline shows inside the viewer's box as soon as the page is up, and
// again after the ticker has moved on. A headline whose link leads nowhere
// (no page chosen) is published without an address and shows as no link.

#include "objects/feeds/NewsViewerTestSupport.h"
#include "support/HeadlessBrowser.h"

#include <gtest/gtest.h>

using namespace feed_test;
using namespace news_test;

namespace
{
// True when the first headline's title lies within the viewer's box and is
// what the browser shows at its middle (nothing clipped or covering it).
const char* const TickerTitleShown =
    "(function() {"
    "  var box = document.getElementById('ticker').getBoundingClientRect();"
    "  var title = document.querySelector('#ticker .headline h4 a');"
    "  if (!title) return false;"
    "  var r = title.getBoundingClientRect();"
    "  var hit = document.elementFromPoint(r.left + Math.min(5, r.width / 2), r.top + r.height / 2);"
    "  return r.height > 0 && r.top >= box.top && r.bottom <= box.bottom && !!hit && title.contains(hit);"
    "})()";
} // namespace

TEST(WebNewsViewerTickerBrowser, HeadlineShowsInsideTheBox)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    EnsureImageHandlers();
    ImagePublishScope scope;
    ScratchFolder out{"orvelle-news-ticker"};

    ViewerOnPage site(wxRect(40, 30, 300, 51));
    CWebNewsViewer* ticker = site.viewer;
    ticker->Name = "ticker";
    ticker->m_displayMode = 3;
    ticker->m_pause = 1;
    ticker->m_headlines.Add(Headline("First", "http://a.example/1", Utc(5, wxDateTime::Jan, 2013), "one"));
    ticker->m_headlines.Add(Headline("Second", "http://a.example/2", Utc(6, wxDateTime::Jan, 2013), "two"));
    // "Page in this project" with no page chosen keeps the bare scheme.
    ticker->m_headlines.Add(Headline("Third", "http://", Utc(7, wxDateTime::Jan, 2013), "three"));
    wxString folder = out.W();
    ASSERT_TRUE(site.doc.GeneratePage(nullptr, site.page, false, 0, folder, false, nullptr));

    HeadlessBrowser b;
    ASSERT_TRUE(b.Start(800, 600)) << b.Error();
    ASSERT_TRUE(b.Navigate("file://" + (out.Path() / "index.html").string())) << b.Error();
    ASSERT_EQ(b.Evaluate("$('#ticker .headline').length").AsNumber(), 3);
    EXPECT_EQ(b.Evaluate("$('#ticker h4 a').map(function(){return this.hasAttribute('href') ? "
                         "$(this).attr('href') : '(none)';}).get().join('|')").AsString(),
              "http://a.example/1|http://a.example/2|(none)");
    EXPECT_TRUE(b.Evaluate(TickerTitleShown).AsBool())
        << b.Evaluate("$('#ticker .headline').first().css('top')").AsString();
    // After a move the headline on top shows as well.
    const std::string first = b.Evaluate("$('#ticker .headline h4 a').first().text()").AsString();
    ASSERT_TRUE(b.WaitFor("$('#ticker .headline h4 a').first().text() != '" + first + "'", 8000));
    EXPECT_TRUE(b.WaitFor(TickerTitleShown, 3000));
    EXPECT_EQ(b.Problems(), "");
}

TEST(WebNewsViewerTickerBrowser, HeadlineWithoutAnAddressIsPublishedWithoutOne)
{
    REQUIRE_DISPLAY();
    ViewerOnPage site;
    CWebNewsViewer& v = *site.viewer;
    v.m_includeDate = false;
    v.m_headlines.Add(Headline("No page", "http://", Utc(5, wxDateTime::Jan, 2013), "a"));
    v.m_headlines.Add(Headline("Also none", "HTTPS://", Utc(5, wxDateTime::Jan, 2013), "b"));
    v.m_headlines.Add(Headline("Some", "https://a.example/x", Utc(5, wxDateTime::Jan, 2013), "c"));
    const std::string script = Utf8(v.GetDocumentReadyScript());
    EXPECT_EQ(script.substr(0, script.find("   $(")),
              "   var NewsFeedTicker1_Data = new Array();\r\n"
              "   NewsFeedTicker1_Data[0] = [\"\", \"No page\", \"\", \"a\"];\r\n"
              "   NewsFeedTicker1_Data[1] = [\"\", \"Also none\", \"\", \"b\"];\r\n"
              "   NewsFeedTicker1_Data[2] = [\"https://a.example/x\", \"Some\", \"\", \"c\"];\r\n");
}
