#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP server on 127.0.0.1 for tests: listens on a free port, answers
// each request from a table of routes on its own thread, and stops (also
// cutting short a stalled answer) when it is destroyed.
class LocalHttpServer
{
public:
    struct Route
    {
        int status = 200;
        std::string body;
        // Waits this long before answering (the wait ends early on Stop).
        int stallMilliseconds = 0;
        // Sends no Content-Length; the body ends when the connection closes.
        bool omitContentLength = false;
        // Sent as the Location header when not empty (for redirects).
        std::string location;
        // The Content-Length sent, when not -1: a server that lies about
        // the size of its body.
        long claimedLength = -1;
    };

    struct Request
    {
        std::string method;
        std::string target;
        std::map<std::string, std::string> headers; // names in lower case
        std::string body;
    };

    // Routes ready to use: "/ok" 200 "hello", "/missing" 404 and "/slow",
    // which stalls for a minute before answering 200.
    LocalHttpServer();
    ~LocalHttpServer();

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Adds or replaces a route; unknown targets get 404. A route handed over
    // as a temporary keeps its body without a copy: large bodies are served
    // as they were set.
    void SetRoute(const std::string& target, Route route);

    // Binds 127.0.0.1 (or the loopback address given) on a free port and
    // starts listening; false on failure.
    bool Start(const std::string& host = "127.0.0.1");
    void Stop();

    int Port() const { return m_port; }
    // "http://<address>:<port>" followed by the target.
    std::string Url(const std::string& target = "") const;

    // The requests received so far, in order.
    std::vector<Request> Requests() const;

private:
    void AcceptLoop();
    void Serve(int connection);
    bool Wait(int milliseconds);

    int m_listener = -1;
    int m_port = 0;
    std::string m_host = "127.0.0.1";
    std::atomic<bool> m_stopping{false};
    std::thread m_acceptThread;
    mutable std::mutex m_mutex;
    // Shared with the answers being sent, which need not copy the body.
    std::map<std::string, std::shared_ptr<const Route>> m_routes;
    std::vector<Request> m_requests;
    std::vector<std::thread> m_workers;
};
