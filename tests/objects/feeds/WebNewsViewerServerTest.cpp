// The news viewer's PHP proxies served by PHP's own server: the feed proxy
// in its three fetch modes against feeds on a loopback server (RSS 2.0
// written by an RSS feed object, and Atom), a site path, and the addresses
// it refuses with 502; the Twitter proxy with a recording stand-in of the
// client; and our client's signed requests checked by a stand-in that
// verifies the signature itself.

#include "objects/feeds/NewsViewerTestSupport.h"
#include "support/HeadlessBrowser.h"
#include "support/LocalHttpServer.h"
#include "support/PhpFormServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <poll.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <future>
#include <regex>
#include <thread>

namespace fs = std::filesystem;
using namespace feed_test;
using namespace news_test;

namespace
{
// The feed holds no line breaks and no blanks before a closing bracket, so AsParsed() changes
// nothing in it but the declaration. It is served at /atom.xml and also written into the site as
// atom.xml.
const char* const AtomFeed =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><feed xmlns=\"http://www.w3.org/2005/Atom\"><title>A</title>"
    "<entry><title>Atom one</title><link href=\"http://a.example/1\"/><updated>2013-01-05T10:00:00Z</updated>"
    "<content>first</content></entry></feed>";

// The feed as the proxy writes it again: a declaration of its own, the
// root element as parsed (line ends made LF, blanks inside the tag gone).
std::string AsParsed(std::string feed)
{
    // The cut runs to just past the first "?>", so the feed must begin with a declaration. Without
    // one, find() gives npos, adding 2 wraps round to 1, and only the first character would
    // silently be lost.
    feed = std::regex_replace(feed.substr(feed.find("?>") + 2), std::regex("\r\n"), "\n");
    // The line end that followed the removed declaration goes here, because the return statement
    // puts exactly one after the new declaration.
    feed = std::regex_replace(feed, std::regex("^\n+|\n+$"), "");
    // The pattern works on the whole text and not only inside tags: <rss version="2.0" > becomes
    // <rss version="2.0">, but a blank before a bare ">" in a title would go as well. Feeds
    // compared through this helper must not contain one.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + std::regex_replace(feed, std::regex(" +>"), ">");
}

// A feed server that misbehaves below HTTP: it sends its status line and
// then trickles header bytes, or sends its headers and then trickles the
// body, or sends body bytes without end; each until it is stopped.
class RawFeedPeer
{
public:
    // The kind is fixed at construction and steers Serve(). Chunked gives one finished answer and
    // closes, while the other three keep sending until the client hangs up or Stop() is called.
    enum Kind
    {
        TrickleHeaders,
        TrickleBody,
        Endless,
        // A whole answer in chunks of every size form (with extensions and a
        // trailer), the body given.
        Chunked
    };

    // The destructor goes through Stop() because destroying a std::thread that is still joinable
    // ends the whole process, for instance when a failed ASSERT leaves a test early.
    explicit RawFeedPeer(Kind kind) : m_kind(kind) {}
    ~RawFeedPeer() { Stop(); }

    // Sets up the listener completely before the accepting thread starts, so that thread and Url()
    // see a final socket and port. On failure it returns false and leaves a socket that was opened
    // to Stop(), which the destructor calls.
    bool Start()
    {
        // The close-on-exec flag, here and on accepted connections, keeps the sockets out of
        // programs the tests start meanwhile. A child holding a copy would keep a connection open
        // after this side closed it.
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        inet_pton(AF_INET, TrustedFeedHost(), &address.sin_addr);
        socklen_t size = sizeof address;
        // The port in the zeroed address is 0, so the system picks a free one at bind().
        // getsockname() then overwrites the address with the real port, which is why it has to
        // come last in this chain.
        if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(m_listener, 8) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return false;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Accept(); });
        return true;
    }

    // Ends the threads in a fixed order: the flag first, then the accepting thread, then the
    // workers. A second call finds nothing left to do, so calling it before the destructor is
    // fine. The flag is not reset, so a stopped peer cannot serve again.
    void Stop()
    {
        m_stopping = true;
        if (m_thread.joinable())
            m_thread.join();
        // This loop may run without a lock only because the accepting thread, which alone adds
        // workers, has been joined above. A trickling worker may first finish its half second of
        // sleep before it sees the flag.
        for (std::thread& worker : m_workers)
            worker.join();
        m_workers.clear();
        if (m_listener >= 0)
            close(m_listener);
        m_listener = -1;
    }

    // Usable only after Start(), as the port is 0 until then. The path is just for show, since
    // Serve() gives the same answer whatever is asked for.
    std::string Url() const { return "http://" + std::string(TrustedFeedHost()) + ":" + std::to_string(m_port) + "/feed.xml"; }
    // To be called before Start(): the workers read the body from their own threads without a
    // lock.
    void SetBody(const std::string& body) { m_body = body; }
    // The bytes sent on all connections.
    size_t Sent() const { return m_sent; }

private:
    // Runs on m_thread until the flag is set. It waits in poll() for at most 100 milliseconds at a
    // time, since a plain blocking accept would never look at the flag and the join in Stop()
    // would hang.
    void Accept()
    {
        while (!m_stopping)
        {
            pollfd waiting{m_listener, POLLIN, 0};
            // A timeout (0) and an error (-1) are treated alike: both go back to look at the flag.
            if (poll(&waiting, 1, 100) <= 0)
                continue;
            const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            // Each connection gets a thread of its own, so one that trickles for many seconds does
            // not hold up the next. Finished threads stay in the list until Stop() joins them.
            if (connection >= 0)
                m_workers.emplace_back([this, connection] { Serve(connection); });
        }
    }

    // Returns false when the client has gone or took only part of the bytes, and Serve() ends its
    // loop on that. MSG_NOSIGNAL turns a write to a closed connection into an error return;
    // otherwise SIGPIPE would kill the test program.
    bool Send(int connection, const std::string& bytes)
    {
        if (send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size()))
            return false;
        m_sent += bytes.size();
        return true;
    }

    // Owns the connection and closes it on both ways out. One recv() takes the request off the
    // socket, and its content and result are ignored, since the answer depends on the kind alone.
    void Serve(int connection)
    {
        char request[4096];
        (void)recv(connection, request, sizeof request, 0);
        if (m_kind == Chunked)
        {
            std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n\r\n";
            // The five sizes give one, two and four hex digits, with 15, 16 and 255 at the places
            // where the digits change. Together they carry 4383 bytes a round.
            const size_t sizes[] = {1, 15, 16, 255, 4096};
            size_t at = 0;
            for (size_t i = 0; at < m_body.size(); ++i)
            {
                // The last chunk is cut to what remains. It cannot come out as 0 because the loop
                // runs only while bytes are left; a chunk of size 0 would end the body early.
                const size_t size = std::min(sizes[i % std::size(sizes)], m_body.size() - at);
                char hex[32];
                // Even chunks are written in lower case with an extension, odd ones in upper case
                // without: "1;ext=1", "F", "10;ext=1", "FF", "1000;ext=1". As there are five sizes
                // and two forms, the next round swaps them ("1", "f;ext=1" and so on), so ten
                // chunks show every size in both forms.
                std::snprintf(hex, sizeof hex, i % 2 ? "%zX" : "%zx;ext=1", size);
                answer += hex + std::string("\r\n") + m_body.substr(at, size) + "\r\n";
                at += size;
            }
            // The chunk of size 0 ends the body, then comes one trailer field and the empty line
            // that closes the trailer. A reader that stops at the 0 must not take the trailer for
            // feed text.
            answer += "0\r\nX-Trailer: t\r\n\r\n";
            Send(connection, answer);
            close(connection);
            return;
        }
        // For TrickleHeaders the X-Slow line is left without its line end, so the header block
        // never finishes. The other two finish their headers but name no length, so under HTTP/1.0
        // only the closing of the connection would mark the end of the body.
        bool open = Send(connection, m_kind == TrickleHeaders ? "HTTP/1.0 200 OK\r\nX-Slow: "
                                                              : "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n<rss>");
        const std::string chunk(m_kind == Endless ? 65536 : 1, ' ');
        while (open && !m_stopping)
        {
            // TrickleHeaders lengthens its one open header line by a letter each time. TrickleBody
            // sends a single blank and Endless 64 KiB of them, which are harmless text inside the
            // <rss> element already begun.
            open = Send(connection, m_kind == TrickleHeaders ? std::string("x") : chunk);
            // With a byte every half second the connection is never idle for long, so a timeout
            // that starts afresh with each read would not fire. Only a limit on the whole fetch
            // ends it. Endless does not pause, so that the byte count grows fast.
            if (m_kind != Endless)
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        close(connection);
    }

    Kind m_kind;
    std::string m_body;
    // -1 means no socket is open, and Stop() goes by this value so as not to close a descriptor
    // twice.
    int m_listener = -1;
    int m_port = 0;
    // Atomic because the test's thread sets it while the accepting thread and the workers read it;
    // the byte count below is added to by several workers at once.
    std::atomic<bool> m_stopping{false};
    std::atomic<size_t> m_sent{0};
    std::thread m_thread;
    std::vector<std::thread> m_workers;
};

// One GET whose answer may take long to come.
ServedAnswer SlowGet(int port, const std::string& target)
{
    return ServedExchange(port, "GET " + target + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n", 120);
}

// Each test gets a fresh site folder, a PHP server with that folder as its root and a feed server
// beside it. A test sets up a viewer, writes its files with Publish(), asks the PHP server for the
// proxy and compares the answer, then checks PhpProblems() for what PHP logged meanwhile.
class NewsViewerServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_php = ChildProcess::Find("php");
        // A skip here also leaves out the test's body, but TearDown() still runs, so Stop() is
        // then called on a server that was never started.
        if (m_php.empty())
            GTEST_SKIP() << "php is not installed (Debian: php-cli); scripts/setup installs it";
        std::string output;
        ChildProcess::Run({m_php, "-m"}, output);
        // "php -m" lists one module per line. For the DOM module below, the line ends on both
        // sides are part of the search, because a bare "dom" is also found inside "random".
        m_curl = output.find("curl") != std::string::npos;
        // The feed proxy passes only a feed that PHP's DOM parsed.
        m_dom = output.find("\ndom\n") != std::string::npos;
        m_root = m_scratch.Path() / "site";
        fs::create_directories(m_root);

        // An RSS feed object's own file, served from the loopback server and
        // written beside the page.
        FeedOnPage site;
        // The first title holds angle brackets, so the feed has escaped text that must come
        // through parsing and writing unchanged.
        site.feed->m_headlines.Add(Headline("Feed <one>", "http://a.example/r1", Utc(5, wxDateTime::Jan, 2013)));
        site.feed->m_headlines.Add(Headline("Feed two", "http://a.example/r2", Utc(6, wxDateTime::Jan, 2013)));
        // This one string is both what the feed server and the site file deliver and what the
        // answers are compared with, by way of AsParsed().
        m_rss = Utf8(site.feed->GenerateFeed());
        ASSERT_TRUE(WriteText(wxString(m_root / "rss.xml"), m_rss));
        ASSERT_TRUE(WriteText(wxString(m_root / "atom.xml"), AtomFeed));
        LocalHttpServer::Route rss;
        rss.body = m_rss;
        m_feeds.SetRoute("/feed.xml", rss);
        LocalHttpServer::Route atom;
        atom.body = AtomFeed;
        m_feeds.SetRoute("/atom.xml", atom);
        // The feed server listens on the address that Publish() can have the proxy take for a
        // public one. Other loopback addresses stay refused, which the redirect test relies on.
        ASSERT_TRUE(m_feeds.Start(TrustedFeedHost()));

        m_port = ChildProcess::FreePort();
        // PHP's messages go to the log and not into the answers, where they would upset the
        // comparisons. PHP's own server handles one request at a time unless given workers; 16 of
        // them let the 16 requests of FeedProxyBoundsTimeAndBytes run side by side.
        ASSERT_TRUE(m_server.Start({m_php, "-d", "display_errors=stderr", "-d", "error_reporting=E_ALL", "-S",
                                    "127.0.0.1:" + std::to_string(m_port), "-t", m_root.string()},
                                   (m_scratch.Path() / "php.log").string(), {{"PHP_CLI_SERVER_WORKERS", "16"}},
                                   m_root.string()));
        // The process may be running before it listens, so the first request has to wait until the
        // port answers.
        ASSERT_TRUE(ChildProcess::WaitForPort(m_port, 10000));
    }

    void TearDown() override { m_server.Stop(); }

    // Returns the log lines that tell of a problem, so a comparison with "" prints them when it
    // fails. The log covers the whole test, and so a warning from any request made so far is
    // found. Plain notices are not searched for.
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

    // Writes the viewer's files into the site; the feed proxy takes the
    // tests' feed servers for public ones unless told otherwise.
    void Publish(CWebNewsViewer& viewer, bool trustFeedServer = true)
    {
        wxString folder = wxString(m_root.string());
        // An ASSERT in a helper leaves only the helper. After a failure here the test is marked as
        // failed but goes on to its request.
        ASSERT_TRUE(viewer.CopyObjectSpecificFiles(folder, false));
        // The trust is patched into the proxy file just written, so it has to follow the copying
        // and be repeated at every Publish(). That lets a loop switch between trusted and
        // untrusted under one file name. Only data sources 1 and 4 are taken to have a _feed.php.
        if (trustFeedServer && (viewer.m_dataSource == 1 || viewer.m_dataSource == 4))
            ASSERT_TRUE(TrustFeedServer(wxString((m_root / (Utf8(viewer.GetFileNameBase()) + "_feed.php")).string())));
    }

    // Declared first and so destroyed last, after the server objects whose files and log lie in
    // this folder.
    ScratchFolder m_scratch{"orvelle-news-server"};
    fs::path m_root;
    std::string m_php;
    bool m_curl = false;
    bool m_dom = false;
    std::string m_rss;
    LocalHttpServer m_feeds;
    ChildProcess m_server;
    int m_port = 0;
};
} // namespace

TEST_F(NewsViewerServer, FeedProxyInEachFetchMode)
{
    REQUIRE_DISPLAY();
    ASSERT_TRUE(m_dom) << "PHP has no DOM (Debian: php-xml); scripts/setup installs it";
    ViewerOnPage site;
    CWebNewsViewer& v = *site.viewer;
    v.m_dataSource = 1;
    // The same two feeds are reached in two ways, over HTTP and as files of the site, with and
    // without a leading "./". The expected body does not depend on the way.
    const struct
    {
        std::string url;
        std::string body;
    } feeds[] = {{m_feeds.Url("/feed.xml"), m_rss}, {m_feeds.Url("/atom.xml"), AtomFeed}, {"./rss.xml", m_rss},
                 {"atom.xml", AtomFeed}};
    // A page that fetches the feed itself has no proxy.
    for (int fetch : {1, 2})
    {
        // The failure is recorded without leaving the test, so missing cURL still lets the rest
        // run to the check of the log.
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
            // The searches for these headers include the line ends on both sides, so that the
            // whole header line must match and a longer value would not pass.
            EXPECT_NE(answer.headers.find("\r\nX-Content-Type-Options: nosniff\r\n"), std::string::npos);
            EXPECT_NE(answer.headers.find("\r\nContent-Security-Policy: sandbox; default-src 'none'\r\n"),
                      std::string::npos);
            EXPECT_EQ(answer.body, AsParsed(feed.body));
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
    // The file lies one level above the site's root and does exist, so the refusals of the
    // climbing paths below are not merely those of a missing file.
    ASSERT_TRUE(WriteText(wxString(m_scratch.Path() / "secret.xml"), "<secret/>"));
    // The list mixes paths that leave the site (climbing, absolute, with a backslash), schemes
    // other than HTTP, an empty address, an address the feed server has no route for, and a port
    // where nothing is expected to answer. All must look the same from outside: status 502 and an
    // empty body.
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

// The proxy fetches only from public addresses: a loopback, private or
// unspecified address in any of its written forms is refused as the first
// address and as the target of a redirect, in both fetch modes, and the
// internal service behind it sees no request. Redirects between public
// addresses are followed, five at most.
TEST_F(NewsViewerServer, FeedProxyFollowsRedirectsOnlyToPublicAddresses)
{
    REQUIRE_DISPLAY();
    ASSERT_TRUE(m_dom) << "PHP has no DOM (Debian: php-xml); scripts/setup installs it";
    ASSERT_TRUE(m_curl) << "PHP has no cURL (Debian: php-curl); scripts/setup installs it";
    // The internal service offers a valid feed on purpose. If the proxy did reach it, the answer
    // would be 200 with a body, and not a 502 that came only from a failed parse.
    LocalHttpServer internal;
    LocalHttpServer::Route secret;
    secret.body = m_rss;
    internal.SetRoute("/feed.xml", secret);
    ASSERT_TRUE(internal.Start());
    const std::string port = std::to_string(internal.Port());
    const std::string inside[] = {
        "http://127.0.0.1:" + port + "/feed.xml",      "http://0:" + port + "/feed.xml",
        "http://2130706433:" + port + "/feed.xml",     "http://127.1:" + port + "/feed.xml",
        "http://0x7f.1:" + port + "/feed.xml",         "http://[::1]:" + port + "/feed.xml",
        "http://[::ffff:127.0.0.1]:" + port + "/feed.xml", "http://user@127.0.0.1:" + port + "/feed.xml",
        "http://localhost:" + port + "/feed.xml",      "http://0.0.0.0:" + port + "/feed.xml"};
    // A chain of redirects on the feed server: /r1 to /r6, then the feed.
    for (int i = 1; i <= 6; ++i)
    {
        LocalHttpServer::Route hop;
        hop.status = 302;
        // The hops use different forms of Location: /r4 names its target relative to its own path
        // ("r5"), /r6 gives a full address, and the others a path from the root.
        hop.location = i == 6 ? m_feeds.Url("/feed.xml") : i == 4 ? std::string("r5") : "/r" + std::to_string(i + 1);
        m_feeds.SetRoute("/r" + std::to_string(i), hop);
    }
    LocalHttpServer::Route schemeless;
    schemeless.status = 301;
    // A target without a scheme takes over that of the page before it. It enters the chain at /r3,
    // so this way also comes to five redirects: to /r3, /r4, /r5, /r6 and the feed.
    schemeless.location = "//" + std::string(TrustedFeedHost()) + ":" + std::to_string(m_feeds.Port()) + "/r3";
    m_feeds.SetRoute("/schemeless", schemeless);
    struct Case
    {
        std::string url;
        bool trusted; // the feed server's own address taken as public
        int status;
    };
    // From /r2 there are exactly five redirects to the feed and it passes; from /r1 there are six
    // and it is refused. The last case asks for the plain feed without the trust, which shows that
    // the feed server's address is refused by itself and that the other cases pass only through
    // the patch.
    std::vector<Case> cases = {{m_feeds.Url("/r2"), true, 200},
                               {m_feeds.Url("/schemeless"), true, 200},
                               {m_feeds.Url("/r1"), true, 502},
                               {m_feeds.Url("/feed.xml"), false, 502}};
    // Each inside address is tried directly with the unpatched proxy, then as the target of a
    // redirect. The second needs the trust, or the proxy would already refuse the feed server and
    // never see the redirect.
    for (size_t i = 0; i < std::size(inside); ++i)
    {
        LocalHttpServer::Route away;
        away.status = 302;
        away.location = inside[i];
        m_feeds.SetRoute("/away" + std::to_string(i), away);
        cases.push_back({inside[i], false, 502});
        cases.push_back({m_feeds.Url("/away" + std::to_string(i)), true, 502});
    }
    LocalHttpServer::Route schemelessAway;
    schemelessAway.status = 302;
    schemelessAway.location = "//127.0.0.1:" + port + "/feed.xml";
    m_feeds.SetRoute("/away", schemelessAway);
    cases.push_back({m_feeds.Url("/away"), true, 502});

    ViewerOnPage site;
    CWebNewsViewer& v = *site.viewer;
    v.m_dataSource = 1;
    for (int fetch : {1, 2})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << fetch << " " << c.url << (c.trusted ? " (trusted)" : ""));
            v.m_fetchMode = fetch;
            v.m_feedUrl = wxString(c.url);
            Publish(v, c.trusted);
            const ServedAnswer answer = ServedGet(m_port, "/newsfeedticker1_feed.php");
            EXPECT_EQ(answer.status, c.status);
            EXPECT_EQ(answer.body, c.status == 200 ? AsParsed(m_rss) : std::string());
        }
    // The status alone would not show a proxy that sent the request and then threw the answer
    // away. The internal server's own list of requests does.
    for (const LocalHttpServer::Request& request : internal.Requests())
        ADD_FAILURE() << "the internal service was reached: " << request.target;
    EXPECT_EQ(PhpProblems(), "");
}

// A chunked answer is read in both fetch modes.
TEST_F(NewsViewerServer, FeedProxyReadsAChunkedAnswer)
{
    REQUIRE_DISPLAY();
    ASSERT_TRUE(m_dom) << "PHP has no DOM (Debian: php-xml); scripts/setup installs it";
    ASSERT_TRUE(m_curl) << "PHP has no cURL (Debian: php-curl); scripts/setup installs it";
    // One peer serves both modes, each on a new connection. The body has to be set before Start().
    RawFeedPeer chunked(RawFeedPeer::Chunked);
    chunked.SetBody(m_rss);
    ASSERT_TRUE(chunked.Start());
    ViewerOnPage site;
    CWebNewsViewer& v = *site.viewer;
    v.m_dataSource = 1;
    v.m_feedUrl = wxString(chunked.Url());
    for (int fetch : {1, 2})
    {
        SCOPED_TRACE(fetch);
        v.m_fetchMode = fetch;
        Publish(v);
        const ServedAnswer answer = ServedGet(m_port, "/newsfeedticker1_feed.php");
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body, AsParsed(m_rss));
    }
    chunked.Stop();
    EXPECT_EQ(PhpProblems(), "");
}

// Feeds that lie about their size, stall, trickle their headers or body, or
// never end: each request is answered 502 within the proxy's 20 seconds in
// both fetch modes, while the peers would go on for as long as they are let.
// A feed under the size limit passes; one over it does not.
TEST_F(NewsViewerServer, FeedProxyBoundsTimeAndBytes)
{
    REQUIRE_DISPLAY();
    ASSERT_TRUE(m_dom) << "PHP has no DOM (Debian: php-xml); scripts/setup installs it";
    ASSERT_TRUE(m_curl) << "PHP has no cURL (Debian: php-curl); scripts/setup installs it";
    RawFeedPeer headers(RawFeedPeer::TrickleHeaders), body(RawFeedPeer::TrickleBody), endless(RawFeedPeer::Endless);
    ASSERT_TRUE(headers.Start() && body.Start() && endless.Start());
    // Builds a feed a little smaller than asked for. An item is 1056 bytes and the 20 spare bytes
    // cover the closing tags, which take 16, so the result ends between 5 and 1060 bytes below the
    // given size.
    const auto sized = [](size_t bytes) {
        std::string feed = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Big</title>";
        const std::string item = "<item><title>t</title><description>" + std::string(1000, 'x') + "</description></item>";
        while (feed.size() + item.size() + 20 < bytes)
            feed += item;
        return feed + "</channel></rss>";
    };
    LocalHttpServer::Route big, huge, longer, shorter;
    // 3 MiB and 5 MiB lie on either side of the proxy's limit of 4 MiB; the exact edge is left to
    // the test of the chunked answer.
    big.body = sized(3 * 1024 * 1024);
    huge.body = sized(5 * 1024 * 1024);
    longer.body = shorter.body = m_rss;
    // One answer promises 100 bytes more than it delivers. The other claims only 20, which ends
    // inside the XML declaration, so a reader that keeps to the length has no whole feed.
    longer.claimedLength = static_cast<long>(m_rss.size()) + 100;
    shorter.claimedLength = 20;
    m_feeds.SetRoute("/big.xml", big);
    m_feeds.SetRoute("/huge.xml", huge);
    m_feeds.SetRoute("/longer.xml", longer);
    m_feeds.SetRoute("/shorter.xml", shorter);
    const struct
    {
        std::string url;
        int status;
    } feeds[] = {{headers.Url(), 502},           {body.Url(), 502},
                 {endless.Url(), 502},           {m_feeds.Url("/slow"), 502},
                 {m_feeds.Url("/longer.xml"), 502}, {m_feeds.Url("/shorter.xml"), 502},
                 {m_feeds.Url("/huge.xml"), 502}, {m_feeds.Url("/big.xml"), 200}};

    ViewerOnPage site;
    CWebNewsViewer& v = *site.viewer;
    v.m_dataSource = 1;
    std::vector<std::pair<std::string, std::future<std::pair<ServedAnswer, double>>>> answers;
    for (int fetch : {1, 2})
        for (size_t i = 0; i < std::size(feeds); ++i)
        {
            // Each request gets a proxy file of its own, from f1x0 to f2x7. The requests start
            // while the loop is still publishing, and with a shared name a later Publish() would
            // change the file under a request already sent.
            v.Name = wxString::Format("f%dx%zu", fetch, i);
            v.m_fetchMode = fetch;
            v.m_feedUrl = wxString(feeds[i].url);
            Publish(v);
            const std::string target = "/" + Utf8(v.Name) + "_feed.php";
            // The requests run at the same time, so the test waits about as long as the slowest
            // one and not for the sum of all time limits. The target is copied into the task
            // because the loop's variable is gone by the time it is used.
            answers.emplace_back(target, std::async(std::launch::async, [this, target] {
                                     // The clock runs inside the task, so time spent below waiting
                                     // for earlier answers does not count against this one.
                                     const auto start = std::chrono::steady_clock::now();
                                     ServedAnswer answer = SlowGet(m_port, target);
                                     const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
                                     return std::make_pair(answer, took.count());
                                 }));
        }
    for (size_t i = 0; i < answers.size(); ++i)
    {
        // The answers stand in the order they were started, all feeds for mode 1 and then all for
        // mode 2, so the remainder leads back to the feed. Answer 10 is feeds[2], the endless one,
        // in mode 2 under the name f2x2.
        SCOPED_TRACE(answers[i].first + " " + feeds[i % std::size(feeds)].url);
        const auto [answer, seconds] = answers[i].second.get();
        EXPECT_EQ(answer.status, feeds[i % std::size(feeds)].status);
        // The bound is the proxy's own 20 seconds, with room for a busy machine.
        EXPECT_LT(seconds, 75.0);
        // Only big.xml is expected to pass. The comparison is wrapped in EXPECT_TRUE so that a
        // failure prints the size and not two texts of 3 MiB.
        if (answer.status == 200)
            EXPECT_TRUE(answer.body == AsParsed(big.body)) << answer.body.size();
        else
            EXPECT_EQ(answer.body, "");
    }
    headers.Stop();
    body.Stop();
    endless.Stop();
    EXPECT_EQ(PhpProblems(), "");
}

// Only a feed that parses is passed on, written anew: no document that is
// no feed, nothing broken, no declarations or processing instructions, no
// file or network entity read. A feed carrying an XHTML script is passed on
// with headers that keep a browser from running it, and opened in Chromium
// it runs nothing.
TEST_F(NewsViewerServer, FeedProxyPassesOnlyParsedFeedsThatCannotRun)
{
    REQUIRE_DISPLAY();
    ASSERT_TRUE(m_dom) << "PHP has no DOM (Debian: php-xml); scripts/setup installs it";
    ASSERT_TRUE(WriteText(wxString(m_scratch.Path() / "secret.txt"), "SECRET-WORDS"));
    // No route is needed for this address: the feed server's list of requests is enough to show
    // whether the script ran.
    const std::string beacon = m_feeds.Url("/ran");
    // The XHTML namespace is what would make a browser treat the element as a real script when the
    // feed is opened as a page of its own. The text is already in the form the proxy writes, so
    // the expected answer differs only in the declaration.
    const std::string script = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>T</title>"
                               "<script xmlns=\"http://www.w3.org/1999/xhtml\">new Image().src = '" + beacon +
                               "?' + document.domain;</script>"
                               "<item><title>One</title></item></channel></rss>";
    // Some cases pass in a changed form: the stylesheet instruction and the DOCTYPE are gone, the
    // reference &s; stays as written instead of being filled with the file's words, and the
    // Latin-1 byte E9 comes out as the UTF-8 pair C3 A9. The XHTML page, the broken feed and the
    // plain text are refused.
    const struct
    {
        const char* name;
        std::string body;
        std::string answer; // empty: refused with 502
    } cases[] = {
        {"script", script,
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + script.substr(script.find("?>") + 2)},
        {"page", "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><script>x()</script></body></html>", ""},
        {"broken", "<rss version=\"2.0\"><channel><title>T</title>", ""},
        {"text", "just text", ""},
        {"stylesheet", "<?xml-stylesheet type=\"text/xsl\" href=\"" + m_feeds.Url("/style.xsl") +
                           "\"?><rss><channel/></rss>",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rss><channel/></rss>"},
        {"file-entity", "<!DOCTYPE rss [<!ENTITY s SYSTEM \"file://" + (m_scratch.Path() / "secret.txt").string() +
                            "\">]><rss><channel><title>&s;</title></channel></rss>",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rss><channel><title>&s;</title></channel></rss>"},
        {"network-dtd", "<!DOCTYPE rss SYSTEM \"" + m_feeds.Url("/feed.dtd") + "\"><rss><channel/></rss>",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rss><channel/></rss>"},
        {"latin1", "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><rss><channel><title>caf\xE9</title></channel></rss>",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rss><channel><title>caf\xC3\xA9</title></channel></rss>"},
    };
    ViewerOnPage site;
    CWebNewsViewer& v = *site.viewer;
    v.m_dataSource = 1;
    for (int fetch : {1, 2})
    {
        if (fetch == 2 && !m_curl)
            continue;
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << fetch << " " << c.name);
            LocalHttpServer::Route route;
            route.body = c.body;
            m_feeds.SetRoute(std::string("/") + c.name, route);
            v.m_fetchMode = fetch;
            v.m_feedUrl = wxString(m_feeds.Url(std::string("/") + c.name));
            Publish(v);
            const ServedAnswer answer = ServedGet(m_port, "/newsfeedticker1_feed.php");
            EXPECT_EQ(answer.status, c.answer.empty() ? 502 : 200);
            EXPECT_EQ(answer.body, c.answer);
            // The two headers are asked of refused answers as well, so the proxy must send them
            // before it knows whether the feed is good.
            EXPECT_NE(answer.headers.find("\r\nX-Content-Type-Options: nosniff\r\n"), std::string::npos);
            EXPECT_NE(answer.headers.find("\r\nContent-Security-Policy: sandbox; default-src 'none'\r\n"),
                      std::string::npos);
        }
    }
    // Fetching the DTD or the stylesheet would leave a trace here even where the answer looked
    // right. A value of 0 from rfind() with start 0 means that the target begins with the given
    // text.
    for (const LocalHttpServer::Request& request : m_feeds.Requests())
        EXPECT_TRUE(request.target.rfind("/feed.dtd", 0) != 0 && request.target.rfind("/style.xsl", 0) != 0)
            << request.target;
    EXPECT_EQ(PhpProblems(), "");

    // The checks above have been made by now, so a missing browser leaves out only the part below.
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    // The route /script is still in place from the loop, but the proxy file now points at the last
    // case and has to be written again.
    v.m_fetchMode = 1;
    v.m_feedUrl = wxString(m_feeds.Url("/script"));
    Publish(v);
    HeadlessBrowser b;
    ASSERT_TRUE(b.Start(800, 600)) << b.Error();
    b.Navigate("http://127.0.0.1:" + std::to_string(m_port) + "/newsfeedticker1_feed.php");
    // Gives a script time to run and its image request time to arrive; without the wait the list
    // could be read too early and the test would pass for nothing.
    b.Wait(1500);
    // Reading the list again takes in the whole test, and /ran must not appear in it from any
    // step.
    for (const LocalHttpServer::Request& request : m_feeds.Requests())
        EXPECT_NE(request.target.rfind("/ran", 0), 0u) << "the feed's script ran: " << request.target;
}

TEST_F(NewsViewerServer, TwitterProxyHandsCredentialsToTheClient)
{
    REQUIRE_DISPLAY();
    ViewerOnPage site;
    CWebNewsViewer& v = *site.viewer;
    v.m_dataSource = 2;
    v.m_maxItems = 2;
    v.m_twitterAccount = "some one/\"x\"";
    // The credentials are chosen to break careless quoting in the generated PHP: quotes, a
    // backslash, a variable in braces, line ends, a closing PHP tag, a closing script tag and a
    // letter outside ASCII. The record has to show each of them unchanged.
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
    // The times are changed from the ISO form to the older one with weekday and offset, while the
    // markup in the text is handed on as it is.
    EXPECT_EQ(answer.body, "[{\"text\":\"first <b>\",\"created_at\":\"Sat Jan 05 10:11:12 +0000 2013\"},"
                           "{\"text\":\"second\",\"created_at\":\"Fri Jan 04 00:00:00 +0000 2013\"}]");
    const std::string record = ServedRead(m_root / "record.txt");
    // The record fixes the order of the calls as well: the four credentials, then the lookup of
    // the user by name, then the tweets of the id 12 which that lookup returned. The account name
    // arrives percent-encoded, its slash as %2F, so it stays a single part of the path.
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
    // The port must be known before the script is written, since the signed address in it contains
    // the port.
    const int port = ChildProcess::FreePort();
    // The script takes the oauth fields from the header, sets the signature aside, adds the
    // query's parameters decoded and encoded anew, sorts them all and signs the result with both
    // secrets. The "&" within the first secret becomes %26 in the key, so it cannot be taken for
    // the "&" that joins the two.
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
    // Runs the client in a PHP process of its own and returns its status and decoded result as
    // JSON. The secret is put between single quotes in the PHP code, so it must contain neither a
    // single quote nor a backslash.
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
    // The working folder belongs to the whole test program, so it is set back right after the two
    // calls. No ASSERT may stand in between: it would return early and leave later tests in this
    // folder.
    fs::current_path(m_root);
    const std::string good = call("c secret&");
    const std::string bad = call("wrong");
    fs::current_path(here);
    api.Stop();
    EXPECT_EQ(good, "[200,{\"ok\":true,\"path\":\"\\/2\\/users\\/by\\/username\\/a%20b\",\"x\":\"a+b c\"}]");
    EXPECT_EQ(bad, "[401,null]");
}

// The address check of the feed proxy as written, cut from the proxy and run
// by PHP itself over the edges of every range it refuses and the public
// addresses beside them.
TEST(NewsViewerProxy, AddressCheckJudgesEachRangeAtItsEdges)
{
    const std::string php = ChildProcess::Find("php");
    if (php.empty())
        GTEST_SKIP() << "php is not installed (Debian: php-cli); scripts/setup installs it";
    ScratchFolder folder{"orvelle-news-address"};
    ViewerOnPage site;
    site.viewer->m_dataSource = 1;
    site.viewer->m_feedUrl = "http://feeds.example/rss.xml";
    // Only the generated file is needed here, as the check is run from the command line. That is
    // why this test uses no fixture and starts no server.
    site.viewer->m_fetchMode = NewsFetchProxy;
    wxString out = folder.W();
    ASSERT_TRUE(site.viewer->CopyObjectSpecificFiles(out, false));
    // Opened as binary so that the line ends stay as written; the searches below look for CR LF.
    std::ifstream in(folder / (Utf8(site.viewer->GetFileNameBase()) + "_feed.php"), std::ios::binary);
    const std::string proxy((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The function is found by its exact first line, with its indent and line end. If the proxy's
    // text changes there, the ASSERT stops the test, and these strings have to change with it.
    const size_t start = proxy.find("   function feed_public_address($ip)\r\n");
    ASSERT_NE(start, std::string::npos);
    // The function ends at the first closing brace that stands alone at an indent of three blanks;
    // braces inside it must therefore be indented differently.
    const size_t end = proxy.find("\r\n   }\r\n", start);
    ASSERT_NE(end, std::string::npos);
    // The 7 takes in the line end, three blanks, the brace and the CR after it, so the cut piece
    // is a complete function.
    const std::string check = proxy.substr(start, end + 7 - start);

    const std::vector<std::pair<const char*, bool>> cases = {
        {"0.0.0.0", false},          {"0.255.255.255", false},   {"1.0.0.0", true},
        {"9.255.255.255", true},     {"10.0.0.0", false},        {"10.255.255.255", false},
        {"11.0.0.0", true},          {"100.63.255.255", true},   {"100.64.0.0", false},
        {"100.127.255.255", false},  {"100.128.0.0", true},      {"126.255.255.255", true},
        {"127.0.0.0", false},        {"127.255.255.255", false}, {"128.0.0.0", true},
        {"169.253.255.255", true},   {"169.254.0.0", false},     {"169.254.255.255", false},
        {"169.255.0.0", true},       {"172.15.255.255", true},   {"172.16.0.0", false},
        {"172.31.255.255", false},   {"172.32.0.0", true},       {"192.167.255.255", true},
        {"192.168.0.0", false},      {"192.168.255.255", false}, {"192.169.0.0", true},
        {"198.17.255.255", true},    {"198.18.0.0", false},      {"198.19.255.255", false},
        {"198.20.0.0", true},        {"223.255.255.255", true},  {"224.0.0.0", false},
        {"239.255.255.255", false},  {"255.255.255.255", false}, {"8.8.8.8", true},
        {"93.184.216.34", true},     {"::", false},              {"::1", false},
        {"fc00::", false},           {"fdff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", false},
        {"fe80::1", false},          {"febf:ffff::1", false},    {"ff02::1", false},
        {"::ffff:10.0.0.1", false},  {"::ffff:127.0.0.1", false}, {"::ffff:8.8.8.8", true},
        {"64:ff9b::7f00:1", false},  {"64:ff9b::a00:1", false},  {"64:ff9b::808:808", true},
        {"2001:4860:4860::8888", true}, {"2a00:1450:4001::1", true}, {"2002:a00:1::1", false},
        {"not an address", false},   {"", false},
    };
    std::string code = check + "\nforeach (array(";
    std::string expected;
    for (const auto& c : cases)
    {
        // The addresses go into the PHP code between single quotes, so an entry must not contain
        // one. The comma after the last entry is allowed in a PHP array.
        code += std::string("'") + c.first + "',";
        expected += std::string(c.first) + (c.second ? " public\n" : " refused\n");
    }
    code += ") as $ip) echo $ip, feed_public_address($ip) ? ' public' : ' refused', \"\\n\";";
    std::string output;
    ASSERT_EQ(ChildProcess::Run({php, "-d", "display_errors=stderr", "-d", "error_reporting=E_ALL", "-r", code}, output),
              0)
        << output;
    // Code and expectation were built in the same loop, one line per address, so the first
    // differing line names the address that was misjudged.
    EXPECT_EQ(output, expected);
}

// A chunked feed over the proxy's size limit by a little (its chunks' lines
// keep the whole answer within what the proxy reads) is not passed on in
// either fetch mode; one a little under the limit is.
TEST_F(NewsViewerServer, FeedProxyRefusesAChunkedAnswerOverTheSizeLimit)
{
    REQUIRE_DISPLAY();
    ASSERT_TRUE(m_dom) << "PHP has no DOM (Debian: php-xml); scripts/setup installs it";
    ASSERT_TRUE(m_curl) << "PHP has no cURL (Debian: php-curl); scripts/setup installs it";
    constexpr size_t Limit = 4 * 1024 * 1024;
    // Builds a feed of exactly the given size: whole items first, then a comment filled with "p".
    // The 7 is the length of "<!--" and "-->" together. The loop keeps that room free, so the
    // subtraction below cannot go under zero as long as the size holds at least the head, the tail
    // and an empty comment.
    const auto sized = [](size_t bytes) {
        std::string feed = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Big</title>";
        const std::string item = "<item><title>t</title><description>" + std::string(1000, 'x') + "</description></item>";
        const std::string tail = "</channel></rss>";
        while (feed.size() + item.size() + tail.size() + 7 <= bytes)
            feed += item;
        feed += "<!--" + std::string(bytes - feed.size() - tail.size() - 7, 'p') + "-->";
        return feed + tail;
    };
    // Ten chunks of the peer carry 8766 bytes of feed and 90 bytes of size lines and line ends,
    // about 43,000 bytes for a whole feed. So even the smaller feed is over 4 MiB as sent and must
    // still pass: the limit is judged on the feed with the chunk lines taken out.
    const struct
    {
        size_t bytes;
        int status;
    } cases[] = {{Limit + 1000, 502}, {Limit - 1000, 200}};
    for (const auto& c : cases)
    {
        const std::string feed = sized(c.bytes);
        // The margin is only 1000 bytes, less than one item, so a small slip in the builder could
        // move a case to the other side of the limit unnoticed.
        ASSERT_EQ(feed.size(), c.bytes);
        // A new peer for each size, as the body may not be changed once the threads are running.
        RawFeedPeer chunked(RawFeedPeer::Chunked);
        chunked.SetBody(feed);
        ASSERT_TRUE(chunked.Start());
        ViewerOnPage site;
        CWebNewsViewer& v = *site.viewer;
        v.m_dataSource = 1;
        v.m_feedUrl = wxString(chunked.Url());
        for (int fetch : {1, 2})
        {
            SCOPED_TRACE(std::to_string(c.bytes) + " bytes, fetch mode " + std::to_string(fetch));
            v.m_fetchMode = fetch;
            Publish(v);
            const ServedAnswer answer = SlowGet(m_port, "/newsfeedticker1_feed.php");
            EXPECT_EQ(answer.status, c.status);
            // A refused feed must leave nothing behind, not even its first part. For the one that
            // passes, the closing tag shows that the end was not cut off.
            if (c.status != 200)
                EXPECT_TRUE(answer.body.empty()) << answer.body.size() << " bytes passed on";
            else
                EXPECT_NE(answer.body.find("</rss>"), std::string::npos);
        }
        chunked.Stop();
    }
    EXPECT_EQ(PhpProblems(), "");
}
