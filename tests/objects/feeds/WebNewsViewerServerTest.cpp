// The news viewer's PHP proxies served by PHP's own server: the feed proxy
// in its three fetch modes against feeds on a loopback server (RSS 2.0
// written by an RSS feed object, and Atom), a site path, and the addresses
// it refuses with 502; the Twitter proxy with a recording stand-in of the
// client; and our client's signed requests checked by a stand-in that
// verifies the signature itself.

#include "objects/feeds/NewsViewerTestSupport.h"
#include "support/LocalHttpServer.h"
#include "support/PhpFormServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace feed_test;
using namespace news_test;

namespace
{
const char* const AtomFeed =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><feed xmlns=\"http://www.w3.org/2005/Atom\"><title>A</title>"
    "<entry><title>Atom one</title><link href=\"http://a.example/1\"/><updated>2013-01-05T10:00:00Z</updated>"
    "<content>first</content></entry></feed>";

class NewsViewerServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_php = ChildProcess::Find("php");
        if (m_php.empty())
            GTEST_SKIP() << "php is not installed (Debian: php-cli); scripts/setup installs it";
        std::string output;
        ChildProcess::Run({m_php, "-m"}, output);
        m_curl = output.find("curl") != std::string::npos;
        m_root = m_scratch.Path() / "site";
        fs::create_directories(m_root);

        // An RSS feed object's own file, served from the loopback server and
        // written beside the page.
        FeedOnPage site;
        site.feed->m_headlines.Add(Headline("Feed <one>", "http://a.example/r1", Utc(5, wxDateTime::Jan, 2013)));
        site.feed->m_headlines.Add(Headline("Feed two", "http://a.example/r2", Utc(6, wxDateTime::Jan, 2013)));
        m_rss = Utf8(site.feed->GenerateFeed());
        ASSERT_TRUE(WriteText(wxString(m_root / "rss.xml"), m_rss));
        ASSERT_TRUE(WriteText(wxString(m_root / "atom.xml"), AtomFeed));
        LocalHttpServer::Route rss;
        rss.body = m_rss;
        m_feeds.SetRoute("/feed.xml", rss);
        LocalHttpServer::Route atom;
        atom.body = AtomFeed;
        m_feeds.SetRoute("/atom.xml", atom);
        ASSERT_TRUE(m_feeds.Start());

        m_port = ChildProcess::FreePort();
        ASSERT_TRUE(m_server.Start({m_php, "-d", "display_errors=stderr", "-d", "error_reporting=E_ALL", "-S",
                                    "127.0.0.1:" + std::to_string(m_port), "-t", m_root.string()},
                                   (m_scratch.Path() / "php.log").string(), {}, m_root.string()));
        ASSERT_TRUE(ChildProcess::WaitForPort(m_port, 10000));
    }

    void TearDown() override { m_server.Stop(); }

    std::string PhpProblems() const
    {
        std::string problems;
        std::istringstream lines(ServedRead(m_scratch.Path() / "php.log"));
        std::string line;
        while (std::getline(lines, line))
            if (line.find("Warning") != std::string::npos || line.find("Fatal") != std::string::npos ||
                line.find("Deprecated") != std::string::npos || line.find("Parse error") != std::string::npos)
                problems += line + "\n";
        return problems;
    }

    // Writes the viewer's files into the site.
    void Publish(CWebNewsViewer& viewer)
    {
        wxString folder = wxString(m_root.string());
        ASSERT_TRUE(viewer.CopyObjectSpecificFiles(folder, false));
    }

    ScratchFolder m_scratch{"orvelle-news-server"};
    fs::path m_root;
    std::string m_php;
    bool m_curl = false;
    std::string m_rss;
    LocalHttpServer m_feeds;
    ChildProcess m_server;
    int m_port = 0;
};
} // namespace

TEST_F(NewsViewerServer, FeedProxyInEachFetchMode)
{
    REQUIRE_DISPLAY();
    ViewerOnPage site;
    CWebNewsViewer& v = *site.viewer;
    v.m_dataSource = 1;
    const struct
    {
        std::string url;
        std::string body;
    } feeds[] = {{m_feeds.Url("/feed.xml"), m_rss}, {m_feeds.Url("/atom.xml"), AtomFeed}, {"./rss.xml", m_rss},
                 {"atom.xml", AtomFeed}};
    for (int fetch : {0, 1, 2})
    {
        if (fetch == 2 && !m_curl)
        {
            ADD_FAILURE() << "PHP has no cURL (Debian: php-curl); scripts/setup installs it";
            continue;
        }
        for (const auto& feed : feeds)
        {
            SCOPED_TRACE(testing::Message() << fetch << " " << feed.url);
            v.m_fetchMode = fetch;
            v.m_feedUrl = feed.url;
            Publish(v);
            const ServedAnswer answer = ServedGet(m_port, "/newsfeedticker1_feed.php");
            EXPECT_EQ(answer.status, 200);
            EXPECT_NE(answer.headers.find("Content-type: text/xml"), std::string::npos) << answer.headers;
            EXPECT_EQ(answer.body, feed.body);
        }
    }
    EXPECT_EQ(PhpProblems(), "");
}

TEST_F(NewsViewerServer, FeedProxyRefusesWhatIsNotAFeedAddress)
{
    REQUIRE_DISPLAY();
    ViewerOnPage site;
    CWebNewsViewer& v = *site.viewer;
    v.m_dataSource = 1;
    ASSERT_TRUE(WriteText(wxString(m_scratch.Path() / "secret.xml"), "<secret/>"));
    const std::string refused[] = {
        "../secret.xml",          "sub/../../secret.xml", (m_scratch.Path() / "secret.xml").string(),
        "file:///etc/passwd",     "php://filter/resource=rss.xml", "ftp://127.0.0.1/x",
        "..\\secret.xml",         "",                      m_feeds.Url("/missing"),
        "http://127.0.0.1:1/x.xml"};
    for (int fetch : {1, 2})
    {
        if (fetch == 2 && !m_curl)
            continue;
        for (const std::string& url : refused)
        {
            SCOPED_TRACE(testing::Message() << fetch << " " << url);
            v.m_fetchMode = fetch;
            v.m_feedUrl = wxString::FromUTF8(url.c_str());
            Publish(v);
            const ServedAnswer answer = ServedGet(m_port, "/newsfeedticker1_feed.php");
            EXPECT_EQ(answer.status, 502);
            EXPECT_EQ(answer.body, "");
        }
    }
    EXPECT_EQ(PhpProblems(), "");
}

TEST_F(NewsViewerServer, TwitterProxyHandsCredentialsToTheClient)
{
    REQUIRE_DISPLAY();
    ViewerOnPage site;
    CWebNewsViewer& v = *site.viewer;
    v.m_dataSource = 2;
    v.m_maxItems = 2;
    v.m_twitterAccount = "some one/\"x\"";
    v.m_twitterConsumerKey = "k'\"\\{$x}";
    v.m_twitterConsumerSecret = "s\r\n?>";
    v.m_twitterAccessToken = "t</script>";
    v.m_twitterAccessTokenSecret = wxString::FromUTF8("x\xC3\xA9");
    Publish(v);
    // A stand-in client that records what it is given.
    ASSERT_TRUE(WriteText(wxString(m_root / "twitteroauth.php"),
                          "<?php\nclass TwitterOAuth {\n"
                          "  function __construct($a, $b, $c, $d) { $this->log(array('keys' => array($a, $b, $c, $d))); }\n"
                          "  function log($x) { file_put_contents(__DIR__ . '/record.txt', json_encode($x) . \"\\n\", FILE_APPEND); }\n"
                          "  function get($url) { $this->log(array('get' => $url));\n"
                          "    if (strpos($url, '/users/by/username/') !== false) return json_decode('{\"data\":{\"id\":\"12\"}}');\n"
                          "    return json_decode('{\"data\":[{\"id\":\"1\",\"text\":\"first <b>\",\"created_at\":\"2013-01-05T10:11:12.000Z\"},"
                          "{\"id\":\"2\",\"text\":\"second\",\"created_at\":\"2013-01-04T00:00:00.000Z\"},"
                          "{\"id\":\"3\",\"text\":\"third\",\"created_at\":\"2013-01-03T00:00:00.000Z\"}]}'); }\n}\n"));
    const ServedAnswer answer = ServedGet(m_port, "/newsfeedticker1_twitter.php");
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "[{\"text\":\"first <b>\",\"created_at\":\"Sat Jan 05 10:11:12 +0000 2013\"},"
                           "{\"text\":\"second\",\"created_at\":\"Fri Jan 04 00:00:00 +0000 2013\"}]");
    const std::string record = ServedRead(m_root / "record.txt");
    EXPECT_EQ(record,
              "{\"keys\":[\"k'\\\"\\\\{$x}\",\"s\\r\\n?>\",\"t<\\/script>\",\"x\\u00e9\"]}\n"
              "{\"get\":\"https:\\/\\/api.twitter.com\\/2\\/users\\/by\\/username\\/some%20one%2F%22x%22\"}\n"
              "{\"get\":\"https:\\/\\/api.twitter.com\\/2\\/users\\/12\\/tweets?max_results=5&tweet.fields=created_at\"}\n");
    EXPECT_EQ(PhpProblems(), "");
}

TEST_F(NewsViewerServer, ClientSignsItsRequests)
{
    REQUIRE_DISPLAY();
    if (!m_curl)
        GTEST_FAIL() << "PHP has no cURL (Debian: php-curl); scripts/setup installs it";
    ViewerOnPage site;
    site.viewer->m_dataSource = 2;
    Publish(*site.viewer);

    // The stand-in checks the signature on its own: HMAC-SHA1 over the
    // method, the address and the sorted parameters.
    const fs::path standIn = m_scratch.Path() / "api";
    fs::create_directories(standIn);
    const int port = ChildProcess::FreePort();
    ASSERT_TRUE(WriteText(wxString(standIn / "router.php"),
                          "<?php\n"
                          "$h = isset($_SERVER['HTTP_AUTHORIZATION']) ? $_SERVER['HTTP_AUTHORIZATION'] : '';\n"
                          "preg_match_all('/([a-z_]+)=\"([^\"]*)\"/', $h, $m, PREG_SET_ORDER);\n"
                          "$o = array(); foreach ($m as $x) $o[rawurldecode($x[1])] = rawurldecode($x[2]);\n"
                          "$sig = isset($o['oauth_signature']) ? $o['oauth_signature'] : ''; unset($o['oauth_signature']);\n"
                          "$p = array(); foreach ($o as $k => $v) $p[] = rawurlencode($k) . '=' . rawurlencode($v);\n"
                          "$q = $_SERVER['QUERY_STRING'];\n"
                          "if ($q !== '') foreach (explode('&', $q) as $pair) { $kv = explode('=', $pair, 2);\n"
                          "  $p[] = rawurlencode(rawurldecode($kv[0])) . '=' . rawurlencode(rawurldecode(isset($kv[1]) ? $kv[1] : '')); }\n"
                          "sort($p, SORT_STRING);\n"
                          "$path = parse_url($_SERVER['REQUEST_URI'], PHP_URL_PATH);\n"
                          "$base = 'GET&' . rawurlencode('http://127.0.0.1:" + std::to_string(port) +
                              "' . $path) . '&' . rawurlencode(implode('&', $p));\n"
                          "$key = rawurlencode('c secret&') . '&' . rawurlencode('t\"secret');\n"
                          "$want = base64_encode(hash_hmac('sha1', $base, $key, true));\n"
                          "$ok = hash_equals($want, $sig) && $o['oauth_consumer_key'] === 'c key'\n"
                          "  && $o['oauth_token'] === 'a token' && $o['oauth_signature_method'] === 'HMAC-SHA1'\n"
                          "  && $o['oauth_version'] === '1.0' && strlen($o['oauth_nonce']) >= 16\n"
                          "  && abs(time() - (int)$o['oauth_timestamp']) < 300;\n"
                          "header('Content-Type: application/json');\n"
                          "if (!$ok) { http_response_code(401); echo '{\"ok\":false}'; return true; }\n"
                          "echo json_encode(array('ok' => true, 'path' => $path, 'x' => isset($_GET['x']) ? $_GET['x'] : null));\n"
                          "return true;\n"));
    ChildProcess api;
    ASSERT_TRUE(api.Start({m_php, "-S", "127.0.0.1:" + std::to_string(port), (standIn / "router.php").string()},
                          (m_scratch.Path() / "api.log").string(), {}, standIn.string()));
    ASSERT_TRUE(ChildProcess::WaitForPort(port, 10000));

    const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/2/users/by/username/a%20b?x=a%2Bb%20c&y=1";
    const auto call = [&](const std::string& secret) {
        const std::string code = "require 'twitteroauth.php'; $c = new TwitterOAuth('c key', '" + secret +
                                 "', 'a token', 't\"secret'); $r = $c->get('" + address +
                                 "'); echo json_encode(array($c->http_code, $r));";
        std::string output;
        ChildProcess::Run({m_php, "-d", "display_errors=stderr", "-r", code}, output, std::string(), 30, {});
        return output;
    };
    // Run from the site folder, where the client and its library were written.
    const fs::path here = fs::current_path();
    fs::current_path(m_root);
    const std::string good = call("c secret&");
    const std::string bad = call("wrong");
    fs::current_path(here);
    api.Stop();
    EXPECT_EQ(good, "[200,{\"ok\":true,\"path\":\"\\/2\\/users\\/by\\/username\\/a%20b\",\"x\":\"a+b c\"}]");
    EXPECT_EQ(bad, "[401,null]");
}
