#pragma once

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// An FTP stand-in on 127.0.0.1 that misbehaves on purpose. It serves one
// control connection at a time on its own thread and stops when destroyed;
// every misbehaviour ends by itself after a bounded time, so that a client
// without defences fails a test instead of hanging it.
class HostileFtpServer
{
public:
    enum class Greeting
    {
        Normal,            // "220" and then a small, obliging server
        EndlessLines,      // "220-" continuation lines as fast as it can
        TrickledLines,     // one "220-" continuation line every 50 ms
        NoLineEnd,         // "220 " and then bytes without a line end, fast
        TrickledNoLineEnd, // "220 hello" and then one byte every 50 ms
        Silent             // takes the connection and says nothing
    };

    struct Options
    {
        Greeting greeting = Greeting::Normal;
        // The host named in the passive reply; the obliging server listens
        // there ("trap") and on 127.0.0.1 on the same port, each only when
        // asked to.
        std::string passiveHost = "127.0.0.1";
        bool listenOnPeer = true;
        bool listenOnPassiveHost = false;
        // In active mode, before its own data connection the server first
        // connects from this other address (empty for none), as a third
        // party would; what arrives there counts as trap bytes.
        std::string activeIntruder;
        // The obliging server's greeting and its answer to PWD, whole lines
        // with their line ends.
        std::string greetingText = "220 Stand-in ready.\r\n";
        std::string pwdReply = "257 \"/\" is the current folder.\r\n";
        // The passive reply names the listening port with 256 added to its
        // high byte: a client that takes the bytes without checking them
        // wraps round to the right port.
        bool passivePortOver255 = false;
        // When not 0, a stored file's data connection is reset once this
        // many bytes came, and the transfer is still answered with "226".
        size_t resetDataAfter = 0;
    };

    explicit HostileFtpServer(const Options& options);
    ~HostileFtpServer();

    HostileFtpServer(const HostileFtpServer&) = delete;
    HostileFtpServer& operator=(const HostileFtpServer&) = delete;

    int Port() const { return m_port; }
    // Control connections taken so far.
    int Connections() const { return m_connections; }
    // Bytes the server has sent on control connections.
    size_t BytesSent() const { return m_bytesSent; }
    // Stored data that arrived through the data listener on 127.0.0.1.
    std::string Stored() const;
    // Data connections to, and bytes at, the passive reply's host.
    int TrapConnections() const { return m_trapConnections; }
    size_t TrapBytes() const { return m_trapBytes; }

    // How long each misbehaviour lasts at most.
    static constexpr std::chrono::seconds Bound{15};
    // How long the obliging server serves one session: generous, since a
    // busy machine runs the client slowly, and a client that is done ends
    // the session at once.
    static constexpr std::chrono::seconds SessionBound{120};

private:
    void Run();
    void Serve(int connection);
    void ServeCommands(int connection);
    // Sends all bytes unless the server stops or the client goes.
    bool SendAll(int fd, const std::string& bytes);
    // Waits up to milliseconds for fd to become readable; false on stop.
    bool WaitReadable(int fd, int milliseconds);
    bool Sleep(int milliseconds);
    bool ReceiveData(int trap, int peer);
    // Active mode: connects to the client's listener from source and reads
    // until the client closes; the bytes go to the store or the trap.
    bool ConnectAndReceive(const std::string& source, bool intruder);
    // Reads a data connection until it ends.
    void Drain(int data, bool intruder);

    Options m_options;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_connections{0};
    std::atomic<size_t> m_bytesSent{0};
    std::atomic<int> m_trapConnections{0};
    std::atomic<size_t> m_trapBytes{0};
    mutable std::mutex m_lock;
    std::string m_stored;
    std::string m_activeAddress; // the client's PORT: host and port
    int m_activePort = 0;
    std::thread m_thread;
};

namespace HostileFtpDetail
{
// Most bytes a flood sends before it gives up.
constexpr size_t FloodLimit = 16 * 1024 * 1024;

// A listening socket on host:port (0 for a free port); -1 on failure.
inline int Listen(const std::string& host, int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 && listen(fd, 4) == 0)
        return fd;
    if (fd >= 0)
        close(fd);
    return -1;
}

inline int LocalPort(int fd)
{
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

inline void CloseIfOpen(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}
} // namespace HostileFtpDetail


inline HostileFtpServer::HostileFtpServer(const Options& options) : m_options(options)
{
    m_listener = HostileFtpDetail::Listen("127.0.0.1", 0);
    if (m_listener < 0)
        return;
    m_port = HostileFtpDetail::LocalPort(m_listener);
    m_thread = std::thread([this] { Run(); });
}

inline HostileFtpServer::~HostileFtpServer()
{
    m_stopping = true;
    if (m_thread.joinable())
        m_thread.join();
    HostileFtpDetail::CloseIfOpen(m_listener);
}

inline std::string HostileFtpServer::Stored() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_stored;
}

inline bool HostileFtpServer::WaitReadable(int fd, int milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!m_stopping && std::chrono::steady_clock::now() < deadline)
    {
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, 20) > 0)
            return true;
    }
    return false;
}

inline bool HostileFtpServer::Sleep(int milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!m_stopping && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return !m_stopping;
}

inline bool HostileFtpServer::SendAll(int fd, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size() && !m_stopping)
    {
        pollfd entry{fd, POLLOUT, 0};
        if (poll(&entry, 1, 20) <= 0)
            continue;
        const ssize_t count = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (count > 0)
        {
            sent += static_cast<size_t>(count);
            m_bytesSent += static_cast<size_t>(count);
        }
    }
    return sent == bytes.size();
}

inline void HostileFtpServer::Run()
{
    while (!m_stopping)
    {
        if (!WaitReadable(m_listener, 100))
            continue;
        const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0)
            continue;
        ++m_connections;
        Serve(connection);
        close(connection);
    }
}

inline void HostileFtpServer::Serve(int connection)
{
    const auto end = std::chrono::steady_clock::now() + Bound;
    auto inTime = [&] { return !m_stopping && std::chrono::steady_clock::now() < end; };
    switch (m_options.greeting)
    {
    case Greeting::Normal:
        ServeCommands(connection);
        return;
    case Greeting::EndlessLines:
    {
        std::string lines;
        for (int i = 0; i < 100; ++i)
            lines += "220-" + std::string(60, 'x') + "\r\n";
        while (inTime() && m_bytesSent < HostileFtpDetail::FloodLimit && SendAll(connection, lines))
        {
        }
        return;
    }
    case Greeting::TrickledLines:
        while (inTime() && SendAll(connection, "220-still there\r\n") && Sleep(50))
        {
        }
        return;
    case Greeting::NoLineEnd:
        if (!SendAll(connection, "220 "))
            return;
        while (inTime() && m_bytesSent < HostileFtpDetail::FloodLimit && SendAll(connection, std::string(4096, 'x')))
        {
        }
        return;
    case Greeting::TrickledNoLineEnd:
        if (!SendAll(connection, "220 hello"))
            return;
        while (inTime() && SendAll(connection, "x") && Sleep(50))
        {
        }
        return;
    case Greeting::Silent:
        while (inTime())
        {
            // Reads what comes, answers nothing; a closed peer ends it.
            if (WaitReadable(connection, 50))
            {
                char buffer[256];
                if (recv(connection, buffer, sizeof(buffer), 0) == 0)
                    return;
            }
        }
        return;
    }
}

inline void HostileFtpServer::ServeCommands(int connection)
{
    if (!SendAll(connection, m_options.greetingText))
        return;
    std::string pending;
    int trap = -1;
    int peer = -1;
    const auto end = std::chrono::steady_clock::now() + SessionBound;
    while (!m_stopping && std::chrono::steady_clock::now() < end)
    {
        const size_t lineEnd = pending.find("\r\n");
        if (lineEnd == std::string::npos)
        {
            if (!WaitReadable(connection, 50))
                continue;
            char buffer[1024];
            const ssize_t count = recv(connection, buffer, sizeof(buffer), 0);
            if (count == 0)
                break;
            if (count > 0)
                pending.append(buffer, static_cast<size_t>(count));
            continue;
        }
        const std::string line = pending.substr(0, lineEnd);
        pending.erase(0, lineEnd + 2);
        std::string verb = line.substr(0, line.find(' '));
        std::transform(verb.begin(), verb.end(), verb.begin(), ::toupper);

        std::string reply;
        if (verb == "USER")
            reply = "331 Password required.";
        else if (verb == "PASS")
            reply = "230 Logged in.";
        else if (verb == "PWD")
        {
            if (!SendAll(connection, m_options.pwdReply))
                break;
            continue;
        }
        else if (verb == "TYPE" || verb == "MODE")
            reply = "200 Ok.";
        else if (verb == "CWD")
            reply = "250 Ok.";
        else if (verb == "MKD")
            reply = "257 Created.";
        else if (verb == "QUIT")
        {
            SendAll(connection, "221 Bye.\r\n");
            break;
        }
        else if (verb == "PASV")
        {
            HostileFtpDetail::CloseIfOpen(trap);
            HostileFtpDetail::CloseIfOpen(peer);
            int port = 0;
            if (m_options.listenOnPassiveHost)
            {
                trap = HostileFtpDetail::Listen(m_options.passiveHost, 0);
                port = trap >= 0 ? HostileFtpDetail::LocalPort(trap) : 0;
            }
            if (m_options.listenOnPeer)
            {
                peer = HostileFtpDetail::Listen("127.0.0.1", port);
                port = peer >= 0 ? HostileFtpDetail::LocalPort(peer) : port;
            }
            std::string host = m_options.passiveHost;
            std::replace(host.begin(), host.end(), '.', ',');
            const int high = port / 256 + (m_options.passivePortOver255 ? 256 : 0);
            reply = "227 Entering Passive Mode (" + host + "," + std::to_string(high) + "," +
                    std::to_string(port % 256) + ").";
        }
        else if (verb == "PORT")
        {
            unsigned part[6] = {};
            if (std::sscanf(line.c_str() + 5, "%u,%u,%u,%u,%u,%u", &part[0], &part[1], &part[2], &part[3], &part[4],
                            &part[5]) == 6)
            {
                m_activeAddress = std::to_string(part[0]) + "." + std::to_string(part[1]) + "." +
                                  std::to_string(part[2]) + "." + std::to_string(part[3]);
                m_activePort = static_cast<int>(part[4] * 256 + part[5]);
                HostileFtpDetail::CloseIfOpen(trap);
                HostileFtpDetail::CloseIfOpen(peer);
                reply = "200 Ok.";
            }
            else
                reply = "501 Bad address.";
        }
        else if (verb == "STOR")
        {
            if (!SendAll(connection, "150 Ok to send data.\r\n"))
                break;
            bool received = false;
            if (trap < 0 && peer < 0 && m_activePort != 0)
            {
                if (!m_options.activeIntruder.empty())
                    ConnectAndReceive(m_options.activeIntruder, true);
                received = ConnectAndReceive("127.0.0.1", false);
                m_activePort = 0;
            }
            else
                received = ReceiveData(trap, peer);
            reply = received ? "226 Transfer complete." : "425 No data connection.";
            HostileFtpDetail::CloseIfOpen(trap);
            HostileFtpDetail::CloseIfOpen(peer);
        }
        else
            reply = "502 Not implemented.";
        if (!SendAll(connection, reply + "\r\n"))
            break;
    }
    HostileFtpDetail::CloseIfOpen(trap);
    HostileFtpDetail::CloseIfOpen(peer);
}

inline bool HostileFtpServer::ReceiveData(int trap, int peer)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!m_stopping && std::chrono::steady_clock::now() < end)
    {
        pollfd entries[2] = {{trap, POLLIN, 0}, {peer, POLLIN, 0}};
        if (poll(entries, 2, 20) <= 0)
            continue;
        const bool fromTrap = trap >= 0 && (entries[0].revents & POLLIN);
        const int data = accept4(fromTrap ? trap : peer, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (data < 0)
            continue;
        if (fromTrap)
            ++m_trapConnections;
        Drain(data, fromTrap);
        return true;
    }
    return false;
}

inline void HostileFtpServer::Drain(int data, bool intruder)
{
    size_t taken = 0;
    while (WaitReadable(data, 5000))
    {
        char buffer[4096];
        size_t wanted = sizeof(buffer);
        if (!intruder && m_options.resetDataAfter > 0)
            wanted = std::min(wanted, m_options.resetDataAfter - taken);
        const ssize_t count = recv(data, buffer, wanted, 0);
        if (count <= 0)
            break;
        taken += static_cast<size_t>(count);
        if (intruder)
            m_trapBytes += static_cast<size_t>(count);
        else
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_stored.append(buffer, static_cast<size_t>(count));
        }
        if (!intruder && m_options.resetDataAfter > 0 && taken >= m_options.resetDataAfter)
        {
            // Closed with a reset instead of an orderly end.
            linger abort{1, 0};
            setsockopt(data, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
            break;
        }
    }
    close(data);
}

inline bool HostileFtpServer::ConnectAndReceive(const std::string& source, bool intruder)
{
    const int data = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(m_activePort));
    inet_pton(AF_INET, m_activeAddress.c_str(), &to.sin_addr);
    if (data < 0 || bind(data, reinterpret_cast<sockaddr*>(&from), sizeof(from)) != 0 ||
        connect(data, reinterpret_cast<sockaddr*>(&to), sizeof(to)) != 0)
    {
        if (data >= 0)
            close(data);
        return false;
    }
    if (intruder)
        ++m_trapConnections;
    Drain(data, intruder);
    return true;
}
