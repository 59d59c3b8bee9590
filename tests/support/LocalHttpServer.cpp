/*
 * Serves prepared HTTP answers on a loopback address. Start opens the listener and runs AcceptLoop
 * on its own thread, which gives each accepted connection a thread in Serve; that records the
 * request and answers from the route set for its target, or with a 404. Routes, recorded requests
 * and the list of workers are shared under m_mutex, while m_stopping tells the loops to end. Url
 * is meaningful only after Start has found a port.
 */
#include "support/LocalHttpServer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
const char* Reason(int status)
{
    switch (status)
    {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

bool SendAll(int connection, const std::string& data)
{
    size_t sent = 0;
    while (sent < data.size())
    {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would
        // end the process. send may take only part of the data, hence the loop.
        const ssize_t n = send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}
} // namespace

LocalHttpServer::LocalHttpServer()
{
    SetRoute("/ok", Route{200, "hello", 0, false});
    SetRoute("/missing", Route{404, "not here", 0, false});
    SetRoute("/slow", Route{200, "late", 60000, false});
}

LocalHttpServer::~LocalHttpServer()
{
    Stop();
}

void LocalHttpServer::SetRoute(const std::string& target, Route route)
{
    // Serve keeps its own pointer while it sends, so replacing a route does not disturb an answer
    // under way.
    auto shared = std::make_shared<const Route>(std::move(route));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routes[target] = std::move(shared);
}

bool LocalHttpServer::Start(const std::string& host)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Only an address of the loopback range.
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1 || (ntohl(address.sin_addr.s_addr) >> 24) != 127)
        return false;
    m_host = host;
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0)
        return false;
    // Port 0 lets the system pick a free one; getsockname reads it back for Url.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(m_listener, 16) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        close(m_listener);
        m_listener = -1;
        return false;
    }
    m_port = ntohs(address.sin_port);
    // Cleared before the thread starts, or AcceptLoop would end at once after an earlier Stop.
    m_stopping = false;
    m_acceptThread = std::thread(&LocalHttpServer::AcceptLoop, this);
    return true;
}

void LocalHttpServer::Stop()
{
    m_stopping = true;
    // The accept thread goes first, as it alone adds workers; after this join the list is final.
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    // Joined outside the lock, because a worker takes m_mutex to record its request and could
    // otherwise never finish.
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        workers.swap(m_workers);
    }
    for (std::thread& worker : workers)
        worker.join();
    if (m_listener >= 0)
    {
        close(m_listener);
        m_listener = -1;
    }
}

std::string LocalHttpServer::Url(const std::string& target) const
{
    return "http://" + m_host + ":" + std::to_string(m_port) + target;
}

std::vector<LocalHttpServer::Request> LocalHttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

// Sleeps in steps of 10 ms so that Stop can cut a long stall short. True means the full time
// passed, false that the server is stopping.
bool LocalHttpServer::Wait(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!m_stopping)
    {
        if (std::chrono::steady_clock::now() >= end)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void LocalHttpServer::AcceptLoop()
{
    while (!m_stopping)
    {
        pollfd waiting{m_listener, POLLIN, 0};
        // The 50 ms limit makes the loop look at m_stopping again even when nobody connects.
        if (poll(&waiting, 1, 50) <= 0)
            continue;
        const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_workers.emplace_back(&LocalHttpServer::Serve, this, connection);
    }
}

void LocalHttpServer::Serve(int connection)
{
    // Read the head, then as much body as Content-Length announces.
    std::string data;
    size_t headEnd = std::string::npos;
    size_t wanted = 0;
    char buffer[4096];
    while (!m_stopping)
    {
        // The 4 is the length of the blank line's end mark: a head of 100 bytes with a
        // Content-Length of 5 is complete at 109.
        if (headEnd != std::string::npos && data.size() >= headEnd + 4 + wanted)
            break;
        pollfd waiting{connection, POLLIN, 0};
        if (poll(&waiting, 1, 50) <= 0)
            continue;
        const ssize_t n = recv(connection, buffer, sizeof(buffer), 0);
        if (n <= 0)
            break;
        data.append(buffer, static_cast<size_t>(n));
        if (headEnd == std::string::npos)
        {
            // Searches all the data again, since the end mark may be split between two reads.
            headEnd = data.find("\r\n\r\n");
            if (headEnd != std::string::npos)
            {
                const std::string lower = Lower(data.substr(0, headEnd));
                const size_t field = lower.find("\r\ncontent-length:");
                // 17 is the length of the searched text, its line break included; strtoul skips
                // blanks before the digits.
                if (field != std::string::npos)
                    wanted = std::strtoul(lower.c_str() + field + 17, nullptr, 10);
            }
        }
    }
    if (headEnd == std::string::npos)
    {
        close(connection);
        return;
    }

    Request request;
    std::istringstream head(data.substr(0, headEnd));
    std::string line;
    std::getline(head, line);
    std::istringstream requestLine(line);
    requestLine >> request.method >> request.target;
    while (std::getline(head, line))
    {
        // Splits at the first colon, so a Host value with a port stays whole. Names are stored in
        // lower case, and a repeated header keeps its last value.
        const size_t colon = line.find(':');
        if (colon != std::string::npos)
            request.headers[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
    }
    request.body = data.substr(headEnd + 4);

    static const auto notFound = std::make_shared<const Route>(Route{404, "not found", 0, false});
    std::shared_ptr<const Route> found = notFound;
    {
        // Recorded before the wait, so a test can see the request while its answer is still held
        // back.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(request);
        const auto known = m_routes.find(request.target);
        if (known != m_routes.end())
            found = known->second;
    }
    const Route& route = *found;

    if (Wait(route.stallMilliseconds))
    {
        std::string answer = "HTTP/1.1 " + std::to_string(route.status) + " " + Reason(route.status) + "\r\n";
        if (!route.location.empty())
            answer += "Location: " + route.location + "\r\n";
        // A claimedLength of zero or more replaces the real size, so the announced length can
        // differ from the body sent.
        if (!route.omitContentLength)
            answer += "Content-Length: " +
                      (route.claimedLength >= 0 ? std::to_string(route.claimedLength)
                                                : std::to_string(route.body.size())) +
                      "\r\n";
        // Each connection carries one answer, and its close marks the end of the body when no
        // length is sent.
        answer += "Connection: close\r\n\r\n";
        // The body is sent from the route itself: a large one is not copied.
        if (SendAll(connection, answer))
            SendAll(connection, route.body);
    }
    shutdown(connection, SHUT_RDWR);
    close(connection);
}
