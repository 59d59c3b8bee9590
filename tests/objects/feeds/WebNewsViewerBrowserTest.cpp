// Published news viewers in headless Chromium, the page served by PHP's own
// server: each source (own items, an RSS feed through the proxy, an Atom
// feed fetched directly, a Twitter timeline through the proxy and a
// stand-in client, the Flickr feed from a stand-in) gives its items in
// count and order, "maxItems" holds, dates follow their patterns, fetched
// text cannot run script, and the four display modes run.

#include "objects/feeds/NewsViewerTestSupport.h"
#include "support/HeadlessBrowser.h"
#include "support/LocalHttpServer.h"
#include "support/PhpFormServer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace feed_test;
using namespace news_test;

namespace
{
// An RSS 2.0 feed of count items "Item 1" ... with hostile text in the first.
std::string BigFeed(int count)
{
    // The hostile markup is written with XML entities, so the feed stays well formed and the page
    // receives real tags only after decoding. Five payloads each give window.hit a different
    // number: 1 from the title, 2 from a script element, 3 from a link address and 4 from a click
    // handler in the description, 5 from the second item's link. One look at window.hit at the end
    // of the test therefore covers them all.
    std::string xml = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Big</title>";
    for (int i = 1; i <= count; ++i)
    {
        const std::string n = std::to_string(i);
        const std::string title = i == 1 ? "Item 1 &lt;img src=x onerror=&quot;window.hit=1&quot;&gt;" : "Item " + n;
        const std::string description =
            i == 1 ? "&lt;b&gt;bold&lt;/b&gt;&lt;script&gt;window.hit=2&lt;/script&gt;"
                     "&lt;a href=&quot;javascript:window.hit=3&quot; onclick=&quot;window.hit=4&quot;&gt;x&lt;/a&gt;"
                   : "text " + n;
        // The leading space and the mixed case make this a harder script address than a plain
        // lower-case one: a bare prefix comparison would let it through.
        const std::string link = i == 2 ? " JavaScript:window.hit=5" : "http://a.example/" + n;
        xml += "<item><title>" + title + "</title><link>" + link + "</link><pubDate>Sat, 05 Jan 2013 " +
               "10:00:00 GMT</pubDate><description>" + description + "</description></item>";
    }
    return xml + "</channel></rss>";
}
} // namespace

TEST(WebNewsViewerBrowser, SourcesModesAndDatesOnThePublishedPage)
{
    REQUIRE_DISPLAY();
    // GTEST_SKIP returns from the test body, so the tools are looked up before any server, folder
    // or page is created.
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    const std::string php = ChildProcess::Find("php");
    if (php.empty())
        GTEST_SKIP() << "php is not installed (Debian: php-cli); scripts/setup installs it";
    std::string modules;
    ChildProcess::Run({php, "-m"}, modules);
    // The module list has one name per line. The newlines on both sides match a whole line, so a
    // module such as "random", which ends in the same three letters, does not count as DOM.
    ASSERT_NE(modules.find("\ndom\n"), std::string::npos) << "PHP has no DOM (Debian: php-xml); scripts/setup installs it";
    EnsureImageHandlers();
    ImagePublishScope scope;
    ScratchFolder out{"orvelle-news-page"};

    LocalHttpServer feeds;
    LocalHttpServer::Route big;
    // The feed has 25 items, more than the ten expected on the page. The "rss" viewer leaves
    // m_maxItems untouched, so this also checks the limit that applies by default.
    big.body = BigFeed(25);
    feeds.SetRoute("/big.xml", big);
    ASSERT_TRUE(feeds.Start(TrustedFeedHost()));

    ViewerOnPage site(wxRect(10, 10, 300, 400));
    CWebNewsViewer* local = site.viewer;
    local->Name = "local";
    // With 1 the order is turned round: the items added for 5, 6 and 7 January are expected as
    // Third, Second, First.
    local->m_sortOrder = 1;
    // DD is the full weekday, d the day without a leading zero, MM the full month name and yy the
    // four-digit year, so 5 January 2013 becomes "Saturday, 5 January, 2013".
    local->m_dateFormat = "DD, d MM, yy";
    // The quotes in the title and the two spaces in the text must survive publishing. The spaces
    // are expected as a no-break space followed by a plain one, the bytes C2 A0 20 in the check
    // below.
    local->m_headlines.Add(Headline("First \"one\"", "http://a.example/1", Utc(5, wxDateTime::Jan, 2013), "a  b"));
    local->m_headlines.Add(Headline("Second", "http://a.example/2", Utc(6, wxDateTime::Jan, 2013), "<i>two</i>"));
    local->m_headlines.Add(Headline("Third", "http://a.example/3", Utc(7, wxDateTime::Jan, 2013), "three"));

    // A viewer joins the page before its properties are set. That works because they are all
    // filled in before GeneratePage runs.
    const auto add = [&site](const char* name, int x, int y) {
        auto* v = new CWebNewsViewer(wxRect(x, y, 300, 400));
        site.doc.Add(site.page, v);
        v->Name = name;
        return v;
    };
    CWebNewsViewer* rss = add("rss", 320, 10);
    rss->m_dataSource = 1;
    rss->m_fetchMode = 1;
    rss->m_feedUrl = wxString(feeds.Url("/big.xml"));
    // A single y gives a two-digit year and M the short month name: "5 Jan, 13".
    rss->m_dateFormat = "d M, y";
    CWebNewsViewer* atom = add("atom", 640, 10);
    atom->m_dataSource = 1;
    // A relative address, so the browser asks the PHP server that delivers the page for the file
    // written further down.
    atom->m_feedUrl = "atom.xml";
    atom->m_dateFormat = "yy-mm-dd";
    atom->m_sortOrder = 1;
    CWebNewsViewer* twitter = add("twitter", 960, 10);
    twitter->m_dataSource = 2;
    twitter->m_twitterAccount = "someone";
    twitter->m_maxItems = 2;
    // Minutes are nn because mm is already the month: 10:11:12 on 5 January gives "5 01 2013
    // 10:11:12".
    twitter->m_dateFormat = "d mm yy hh:nn:ss";
    CWebNewsViewer* flickr = add("flickr", 10, 420);
    flickr->m_dataSource = 3;
    flickr->m_maxItems = 3;
    flickr->m_flickrQuery = "tags=cats";
    // The photo feed from the site's own stand-in.
    flickr->BeforeTagHTML = "<script>jQuery.newsviewer.flickrFeed = 'flickr.php';</script>";
    // The other three modes over the own items.
    CWebNewsViewer* modes[3] = {add("scroller", 320, 420), add("rotate", 640, 420), add("ticker", 960, 420)};
    // The values 1, 2 and 3 go to the scroller, the rotating viewer and the ticker, in the order
    // of the array. The "local" viewer leaves its display mode untouched.
    for (int i = 0; i < 3; ++i)
    {
        modes[i]->m_displayMode = i + 1;
        modes[i]->m_speed = 10;
        modes[i]->m_pause = 1;
        modes[i]->m_animation = 0;
        // This must come after the three items are added to "local". The sort order is not set
        // here, so the items start as First, Second, Third, and "three" at the head of the ticker
        // shows that it has moved.
        modes[i]->m_headlines = local->m_headlines;
    }

    wxString folder = out.W();
    ASSERT_TRUE(site.doc.GeneratePage(nullptr, site.page, false, 0, folder, false, nullptr));
    // This works on the proxy script inside the published folder, so it follows GeneratePage and
    // comes before the browser opens the page.
    ASSERT_TRUE(TrustFeedServer(out.W("rss_feed.php")));
    ASSERT_TRUE(WriteText(out.W("atom.xml"),
                          "<?xml version=\"1.0\"?><feed xmlns=\"http://www.w3.org/2005/Atom\">"
                          "<entry><title>A1</title><link href=\"http://b.example/1\"/>"
                          "<updated>2013-01-05T10:00:00Z</updated><content>c1</content></entry>"
                          "<entry><title>A2</title><link href=\"http://b.example/2\"/>"
                          "<updated>2013-02-06T10:00:00Z</updated><content>c2</content></entry></feed>"));
    // The client is asked twice: an address with "/by/username/" yields the account's id, any
    // other address yields the entries. The constructor ignores its four arguments, so no real
    // keys are needed. The raw <b> in the first entry must end up as visible text.
    ASSERT_TRUE(WriteText(out.W("twitteroauth.php"),
                          "<?php class TwitterOAuth { function __construct($a, $b, $c, $d) {}\n"
                          "function get($url) { if (strpos($url, '/by/username/') !== false) return json_decode('{\"data\":{\"id\":\"7\"}}');\n"
                          "return json_decode('{\"data\":[{\"text\":\"see http://x.example/a and @friend <b>\",\"created_at\":\"2013-01-05T10:11:12Z\"},"
                          "{\"text\":\"two\",\"created_at\":\"2013-01-04T10:11:12Z\"},{\"text\":\"three\",\"created_at\":\"2013-01-03T10:11:12Z\"}]}'); } }\n"));
    std::string photos;
    // The JSON is pasted into a single-quoted PHP string below, so it must not contain a single
    // quote. Six photos against a limit of three show that the list is cut.
    for (int i = 1; i <= 6; ++i)
        photos += std::string(i > 1 ? "," : "") + "{\"title\":\"P" + std::to_string(i) + " <b>\",\"link\":\"http://f.example/" +
                  std::to_string(i) + "\",\"author\":\"nobody@f.example (Ann)\",\"media\":{\"m\":\"zv.newsviewer.gif\"}}";
    // The reply is a call to the function named in jsoncallback. If tags is not "cats" the script
    // ends with an empty body, no photos arrive and the wait for them fails, which proves that
    // m_flickrQuery reaches the request.
    ASSERT_TRUE(WriteText(out.W("flickr.php"),
                          "<?php header('Content-Type: application/javascript'); if ($_GET['tags'] !== 'cats') exit;\n"
                          "echo preg_replace('/[^A-Za-z0-9_]/', '', $_GET['jsoncallback']) . '({\"items\":[" + photos +
                              "]});';\n"));

    const int port = ChildProcess::FreePort();
    ChildProcess server;
    // The log goes into the parent folder, outside the folder being served.
    ASSERT_TRUE(server.Start({php, "-S", "127.0.0.1:" + std::to_string(port), "-t", out.Path().string()},
                             (out.Path().parent_path() / "news-php.log").string(), {}, out.Path().string()));
    // A started process is not yet a listening one; without this wait the first request could be
    // refused.
    ASSERT_TRUE(ChildProcess::WaitForPort(port, 10000));

    HeadlessBrowser b;
    ASSERT_TRUE(b.Start(1400, 900)) << b.Error();
    ASSERT_TRUE(b.Navigate("http://127.0.0.1:" + std::to_string(port) + "/index.html")) << b.Error();
    // Joining the text of all matches with '|' lets one comparison check count, order and content;
    // no match gives an empty string. The selector sits inside a single-quoted script string, so
    // it must not contain single quotes.
    const auto texts = [&b](const std::string& selector) {
        return b.Evaluate("$('" + selector + "').map(function(){return $(this).text();}).get().join('|')").AsString();
    };

    // Own items, newest first, with their dates and text as written.
    EXPECT_EQ(texts("#local h4 a"), "Third|Second|First \"one\"");
    EXPECT_EQ(texts("#local .publication-date"), "Monday, 7 January, 2013|Sunday, 6 January, 2013|Saturday, 5 January, 2013");
    // Own descriptions are text.
    EXPECT_EQ(texts("#local .summary"), "three|<i>two</i>|a\xC2\xA0 b");
    EXPECT_EQ(b.Evaluate("$('#local .headline').css('position')").AsString(), "relative");

    // The feed through the proxy: the first ten, fetched text inert.
    ASSERT_TRUE(b.WaitFor("$('#rss .headline').length == 10", 10000)) << texts("#rss h4 a");
    // text() returns the tag as characters, which it could not do if the title had been parsed
    // into an img element.
    EXPECT_EQ(b.Evaluate("$('#rss h4 a').eq(0).text()").AsString(), "Item 1 <img src=x onerror=\"window.hit=1\">");
    EXPECT_EQ(b.Evaluate("$('#rss h4 a').eq(9).text()").AsString(), "Item 10");
    EXPECT_EQ(b.Evaluate("$('#rss h4 a').eq(3).attr('href')").AsString(), "http://a.example/4");
    // A script address from the feed is no link.
    EXPECT_EQ(b.Evaluate("$('#rss h4 a').eq(1).attr('href')").AsString(), "#");
    EXPECT_EQ(b.Evaluate("$('#rss .publication-date').eq(0).text()").AsString(), "5 Jan, 13");
    // Unlike own descriptions, fetched ones keep harmless markup: the b element is real, while the
    // script element is gone.
    EXPECT_EQ(b.Evaluate("$('#rss .summary').eq(0).find('b').text()").AsString(), "bold");
    EXPECT_EQ(b.Evaluate("$('#rss .summary').eq(0).find('script').length").AsInt(), 0);
    // attr() is undefined both for a link stripped of the attribute and for no link at all, so
    // either way of disarming it passes.
    EXPECT_EQ(b.Evaluate("$('#rss .summary a').attr('href') === undefined && "
                         "$('#rss .summary a').attr('onclick') === undefined")
                  .AsBool(),
              true);
    EXPECT_EQ(b.Evaluate("$('#rss .news-wait').length").AsInt(), 0);

    // Atom, fetched directly, reversed.
    ASSERT_TRUE(b.WaitFor("$('#atom .headline').length == 2", 10000));
    EXPECT_EQ(texts("#atom h4 a"), "A2|A1");
    EXPECT_EQ(texts("#atom .publication-date"), "2013-02-06|2013-01-05");
    EXPECT_EQ(texts("#atom .summary"), "c2|c1");

    // The timeline: two of three, addresses and mentions as links.
    ASSERT_TRUE(b.WaitFor("$('#twitter .headline').length == 2", 10000));
    EXPECT_EQ(texts("#twitter h4"), "see http://x.example/a and @friend <b>|two");
    // Reading this.href gives the resolved address. The account name becomes a link without its @
    // sign.
    EXPECT_EQ(b.Evaluate("$('#twitter h4 a[target=_blank]').map(function(){return this.href;}).get().join(' ')").AsString(),
              "http://x.example/a https://twitter.com/friend");
    EXPECT_EQ(texts("#twitter .publication-date"), "5 01 2013 10:11:12|4 01 2013 10:11:12");

    // Photos: at most maxItems, in feed order.
    ASSERT_TRUE(b.WaitFor("$('#flickr .headline').length == 3", 10000)) << texts("#flickr h4");
    EXPECT_EQ(texts("#flickr h4 a"), "P1 <b>|P2 <b>|P3 <b>");
    EXPECT_EQ(texts("#flickr .publication-date"), "Ann|Ann|Ann");

    // The modes run.
    EXPECT_TRUE(b.WaitFor("parseInt($('#scroller p').css('top'), 10) < -10", 3000));
    // eq() counts from zero, so this waits until the second headline is fully visible, meaning the
    // rotation has advanced at least once.
    EXPECT_TRUE(b.WaitFor("$('#rotate .headline').eq(1).css('opacity') == '1'", 4000));
    // The ticker moves every five seconds (its pause is the page script's own).
    EXPECT_TRUE(b.WaitFor("$('#ticker .headline:first .summary').text() == 'three'", 8000));
    // Checked last, so that handlers which fire late, such as onerror after a failed image load,
    // have had the earlier waits in which to run.
    EXPECT_EQ(b.Evaluate("window.hit === undefined").AsBool(), true);
    EXPECT_EQ(b.Problems(), "");
    server.Stop();
}

// A feed address the proxy refuses (a loopback one) answers 502: the
// viewer stops waiting and says so in place of the items.
TEST(WebNewsViewerBrowser, AFeedTheProxyRefusesShowsAMessage)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    const std::string php = ChildProcess::Find("php");
    if (php.empty())
        GTEST_SKIP() << "php is not installed (Debian: php-cli); scripts/setup installs it";
    EnsureImageHandlers();
    ImagePublishScope scope;
    ScratchFolder out{"orvelle-news-refused"};

    ViewerOnPage site(wxRect(10, 10, 300, 400));
    site.viewer->Name = "refused";
    site.viewer->m_dataSource = 1;
    site.viewer->m_fetchMode = NewsFetchProxy;
    site.viewer->m_feedUrl = "http://127.0.0.1:9/feed.xml";
    wxString folder = out.W();
    // TrustFeedServer is not called in this test, so the published proxy keeps its refusal of
    // loopback addresses.
    ASSERT_TRUE(site.doc.GeneratePage(nullptr, site.page, false, 0, folder, false, nullptr));

    const int port = ChildProcess::FreePort();
    ChildProcess server;
    ASSERT_TRUE(server.Start({php, "-S", "127.0.0.1:" + std::to_string(port), "-t", out.Path().string()},
                             (out.Path().parent_path() / "news-refused-php.log").string(), {}, out.Path().string()));
    ASSERT_TRUE(ChildProcess::WaitForPort(port, 10000));

    HeadlessBrowser b;
    ASSERT_TRUE(b.Start(800, 600)) << b.Error();
    ASSERT_TRUE(b.Navigate("http://127.0.0.1:" + std::to_string(port) + "/index.html")) << b.Error();
    // The message appears only after the proxy has answered, so the checks on the wait marker and
    // the items follow this wait; before it, an empty list would prove nothing.
    ASSERT_TRUE(b.WaitFor("$('#refused .news-error').length == 1", 10000));
    EXPECT_EQ(b.Evaluate("$('#refused .news-error').text()").AsString(), "The news could not be loaded.");
    EXPECT_EQ(b.Evaluate("$('#refused .news-wait').length").AsInt(), 0);
    EXPECT_EQ(b.Evaluate("$('#refused .headline').length").AsInt(), 0);
    // A refused feed must be handled by the page script, not surface as an uncaught error.
    EXPECT_TRUE(b.ScriptErrors().empty());
    server.Stop();
}
