/*
 * Checks how CHttpClient resolves addresses, chooses between GET and POST, and reports failures,
 * size limits and time-outs. The fixture starts a local server for each test and points the client
 * at it, so a test may pass a bare path or a full address. Tests that need special answers add
 * routes before they send a request. What was sent is read back from the server's recorded
 * requests; what came of it is read from the client's body, status and error. The address test
 * needs no server, as it only resolves.
 */
#include "platform/HttpClient.h"

#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace
{
class HttpClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Requests must reach the local server, never a proxy.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
        // A failed ASSERT in SetUp keeps the test's body from running, so no test sends requests
        // without a started server.
        ASSERT_TRUE(m_server.Start());
        m_client.SetServer(m_server.Url());
    }

    LocalHttpServer m_server;
    CHttpClient m_client;
};
} // namespace

TEST(HttpClientAddress, RelativeTargetsGoToTheServer)
{
    struct Case
    {
        const char* server;
        const char* target;
        const char* url;
    };
    // Exactly one slash joins server and target, whether both, one or neither brings it. A target
    // with a scheme of its own, in capitals too, is passed on unchanged, even file: addresses;
    // those are refused by Get, not here. Without a server the target stays as it is.
    const std::vector<Case> cases = {
        {"http://example.test", "/a/b?c=1", "http://example.test/a/b?c=1"},
        {"http://example.test/", "/a", "http://example.test/a"},
        {"http://example.test:8080", "a", "http://example.test:8080/a"},
        {"http://example.test", "https://other.test/x", "https://other.test/x"},
        {"http://example.test", "HTTP://OTHER.TEST/x", "HTTP://OTHER.TEST/x"},
        {"http://example.test", "file:///etc/hostname", "file:///etc/hostname"},
        {"", "/a", "/a"},
    };
    for (const Case& c : cases)
    {
        CHttpClient client;
        client.SetServer(c.server);
        EXPECT_EQ(client.ResolveUrl(c.target), c.url) << c.server << " " << c.target;
    }
}

TEST_F(HttpClientTest, GetReturnsTheBody)
{
    std::string body;
    EXPECT_TRUE(m_client.Get("/ok", body));
    EXPECT_EQ(body, "hello");
    EXPECT_EQ(m_client.GetResponseCode(), 200);
    EXPECT_TRUE(m_client.GetError().empty());

    const std::vector<LocalHttpServer::Request> requests = m_server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/ok");
}

TEST_F(HttpClientTest, BodyAndHeadersMakeAPost)
{
    m_client.SetHeader("Content-Type", "application/x-www-form-urlencoded");
    // Setting a body is enough to turn the request that Get sends into a POST.
    m_client.SetPostBuffer("action=list&x=1");
    std::string body;
    EXPECT_TRUE(m_client.Get(m_server.Url("/ok"), body));

    const std::vector<LocalHttpServer::Request> requests = m_server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, "action=list&x=1");
    EXPECT_EQ(requests[0].headers.at("content-type"), "application/x-www-form-urlencoded");
}

TEST_F(HttpClientTest, FailuresReportNoBody)
{
    m_server.SetRoute("/error", LocalHttpServer::Route{500, "oops", 0, false});
    m_server.SetRoute("/redirect-loop", LocalHttpServer::Route{302, "", 0, false});

    struct Case
    {
        std::string target;
        long status;
    };
    const std::vector<Case> cases = {
        {"/missing", 404},
        {"/error", 500},
        {"/nothing-here", 404},
        {"/redirect-loop", 302}, // a redirect without a place to go is no success
        {"file:///etc/hostname", 0},
        {"ftp://127.0.0.1:" + std::to_string(m_server.Port()) + "/ok", 0},
        {"gopher://127.0.0.1/", 0},
    };
    for (const Case& c : cases)
    {
        // The old content shows whether Get empties the body on failure, also where the server
        // sent one, as with "oops". The client is shared by the cases, so the 302 of one must not
        // linger as the status of the next.
        std::string body = "stale";
        EXPECT_FALSE(m_client.Get(c.target, body)) << c.target;
        EXPECT_TRUE(body.empty()) << c.target;
        EXPECT_EQ(m_client.GetResponseCode(), c.status) << c.target;
        EXPECT_FALSE(m_client.GetError().empty()) << c.target;
    }
}

TEST_F(HttpClientTest, SizeLimitHoldsWithAndWithoutLength)
{
    const std::string big(5000, 'x');
    m_server.SetRoute("/big", LocalHttpServer::Route{200, big, 0, false});
    m_server.SetRoute("/big-unannounced", LocalHttpServer::Route{200, big, 0, true});

    struct Case
    {
        const char* target;
        size_t limit;
        bool ok;
    };
    // The limit is inclusive: 5000 bytes pass at 5000. Over it the caller gets nothing, not the
    // first 1000 bytes.
    const std::vector<Case> cases = {
        {"/big", 1000, false},
        {"/big-unannounced", 1000, false},
        {"/big", 5000, true},
        {"/big-unannounced", 5000, true},
    };
    for (const Case& c : cases)
    {
        m_client.SetMaxSize(c.limit);
        std::string body;
        EXPECT_EQ(m_client.Get(c.target, body), c.ok) << c.target << " " << c.limit;
        EXPECT_EQ(body, c.ok ? big : std::string()) << c.target << " " << c.limit;
    }
}

TEST_F(HttpClientTest, StalledServerTimesOut)
{
    m_client.SetTimeout(1);
    const auto start = std::chrono::steady_clock::now();
    std::string body;
    EXPECT_FALSE(m_client.Get("/slow", body));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The upper bound leaves room for a slow machine. The lower one, a little under the second
    // that was set, shows that the client really waited and did not fail at once.
    EXPECT_LT(elapsed, std::chrono::seconds(10));
    EXPECT_GE(elapsed, std::chrono::milliseconds(900));
    EXPECT_EQ(m_client.GetResponseCode(), 0);
}

TEST_F(HttpClientTest, ClosedPortGivesNoStatus)
{
    // The address is taken while the server still runs; after Stop the request goes to a port it
    // has given up.
    const std::string url = m_server.Url("/ok");
    m_server.Stop();
    std::string body;
    EXPECT_FALSE(m_client.Get(url, body));
    EXPECT_EQ(m_client.GetResponseCode(), 0);
}
