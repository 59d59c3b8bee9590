/*
 * Runs a small FTP server on its own thread, which either misbehaves right at the greeting or
 * answers commands with canned replies and records where the client's data goes. The constructor
 * opens the listener and starts the thread; Run takes a control connection and Serve picks the
 * greeting's behaviour or hands over to ServeCommands. There PASV or PORT prepares the data path
 * and STOR uses it, through ReceiveData or ConnectAndReceive, both of which end in Drain. The test
 * reads results while the thread runs, so the counters are atomic and the stored data is guarded
 * by m_lock. Setting m_stopping ends the loops.
 */
#include "HostileFtpServer.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// Most bytes a flood sends before it gives up.
const size_t FloodLimit = 16 * 1024 * 1024;

// A listening socket on host:port (0 for a free port); -1 on failure.
int Listen(const std::string& host, int port)
{
    // Non-blocking, so that accept4 returns with an error instead of hanging when a client has
    // gone between the poll and the accept.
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

// With port 0 the kernel picks the port at bind, so the number has to be asked for afterwards.
int LocalPort(int fd)
{
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// Resetting to -1 makes a second call harmless: after a STOR the listeners are closed once more
// when ServeCommands ends.
void CloseIfOpen(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}
} // namespace

HostileFtpServer::HostileFtpServer(const Options& options) : m_options(options)
{
    m_listener = Listen("127.0.0.1", 0);
    // Without a listener no thread starts and Port() stays 0.
    if (m_listener < 0)
        return;
    // Set before the thread starts and not changed later, so Port() needs no lock.
    m_port = LocalPort(m_listener);
    m_thread = std::thread([this] { Run(); });
}

HostileFtpServer::~HostileFtpServer()
{
    // The flag comes first, or the join would not end; the listener is closed last because Run
    // polls it until it returns.
    m_stopping = true;
    if (m_thread.joinable())
        m_thread.join();
    CloseIfOpen(m_listener);
}

std::string HostileFtpServer::Stored() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_stored;
}

// Polls in slices of 20 ms so that a stop is noticed soon, even in a wait of 5000 ms. A hang-up or
// socket error also counts as readable; the recv that follows then reports it.
bool HostileFtpServer::WaitReadable(int fd, int milliseconds)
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

// Returns false on a stop, which lets the trickling loops use it as their last condition.
bool HostileFtpServer::Sleep(int milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!m_stopping && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return !m_stopping;
}

bool HostileFtpServer::SendAll(int fd, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size() && !m_stopping)
    {
        pollfd entry{fd, POLLOUT, 0};
        if (poll(&entry, 1, 20) <= 0)
            continue;
        // MSG_NOSIGNAL turns a write to a closed peer into an error; otherwise SIGPIPE would end
        // the whole test process.
        const ssize_t count = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (count > 0)
        {
            // The kernel may take a part: if 4096 of 6600 bytes go, the next send starts at offset
            // 4096. m_bytesSent counts what was taken over all connections, so the flood limit
            // covers them together.
            sent += static_cast<size_t>(count);
            m_bytesSent += static_cast<size_t>(count);
        }
    }
    return sent == bytes.size();
}

void HostileFtpServer::Run()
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
        // Serve leaves the connection open on every path, so it is closed here.
        close(connection);
    }
}

void HostileFtpServer::Serve(int connection)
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
        // One batch is 100 lines of 4 + 60 + 2 = 66 bytes, 6600 in all. "220-" tells an FTP client
        // that more lines follow, so the greeting never completes. The flood limit is tested
        // between batches and can be passed by part of one.
        std::string lines;
        for (int i = 0; i < 100; ++i)
            lines += "220-" + std::string(60, 'x') + "\r\n";
        while (inTime() && m_bytesSent < FloodLimit && SendAll(connection, lines))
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
        // "220 " with a space would be the last line of a greeting, but no line end follows, so
        // the client cannot finish reading it.
        if (!SendAll(connection, "220 "))
            return;
        while (inTime() && m_bytesSent < FloodLimit && SendAll(connection, std::string(4096, 'x')))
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

void HostileFtpServer::ServeCommands(int connection)
{
    if (!SendAll(connection, "220 Stand-in ready.\r\n"))
        return;
    std::string pending;
    // The listeners of the latest PASV, -1 when not open; they live until a STOR, a PORT, another
    // PASV or the end of the connection.
    int trap = -1;
    int peer = -1;
    const auto end = std::chrono::steady_clock::now() + Bound;
    while (!m_stopping && std::chrono::steady_clock::now() < end)
    {
        // TCP keeps no command borders. From "PWD\r\nTY" the loop answers PWD and keeps "TY" until
        // the rest arrives.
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
            reply = "257 \"/\" is the current folder.";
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
            CloseIfOpen(trap);
            CloseIfOpen(peer);
            int port = 0;
            // The trap is opened first and picks the free port, then the peer asks for the same
            // number on 127.0.0.1. If the trap is not wanted or fails, port is still 0 and the
            // peer gets a free one. With neither open the reply names port 0.
            if (m_options.listenOnPassiveHost)
            {
                trap = Listen(m_options.passiveHost, 0);
                port = trap >= 0 ? LocalPort(trap) : 0;
            }
            if (m_options.listenOnPeer)
            {
                peer = Listen("127.0.0.1", port);
                port = peer >= 0 ? LocalPort(peer) : port;
            }
            std::string host = m_options.passiveHost;
            std::replace(host.begin(), host.end(), '.', ',');
            // The port travels as two numbers, high byte first: 50000 becomes 195,80, as 195 * 256
            // + 80 = 50000.
            reply = "227 Entering Passive Mode (" + host + "," + std::to_string(port / 256) + "," +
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
                // STOR chooses active mode by finding both listeners closed, so those of an
                // earlier PASV must go.
                CloseIfOpen(trap);
                CloseIfOpen(peer);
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
                // The other address connects first and is drained to its end. Its result is
                // ignored; the reply depends on the server's own connection.
                if (!m_options.activeIntruder.empty())
                    ConnectAndReceive(m_options.activeIntruder, true);
                received = ConnectAndReceive("127.0.0.1", false);
                // An address from PORT serves one transfer; the next needs a new PORT or PASV.
                m_activePort = 0;
            }
            else
                received = ReceiveData(trap, peer);
            reply = received ? "226 Transfer complete." : "425 No data connection.";
            CloseIfOpen(trap);
            CloseIfOpen(peer);
        }
        else
            reply = "502 Not implemented.";
        if (!SendAll(connection, reply + "\r\n"))
            break;
    }
    CloseIfOpen(trap);
    CloseIfOpen(peer);
}

// Takes the first data connection to either listener, and the trap's if both are ready. poll skips
// negative descriptors, so with no listener at all this waits out the five seconds and STOR
// answers 425.
bool HostileFtpServer::ReceiveData(int trap, int peer)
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

// Takes ownership of data and closes it. Reading ends when the client closes, on an error, after
// five quiet seconds or on a stop. Intruder bytes are counted but not kept.
void HostileFtpServer::Drain(int data, bool intruder)
{
    while (WaitReadable(data, 5000))
    {
        char buffer[4096];
        const ssize_t count = recv(data, buffer, sizeof(buffer), 0);
        if (count <= 0)
            break;
        if (intruder)
            m_trapBytes += static_cast<size_t>(count);
        else
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_stored.append(buffer, static_cast<size_t>(count));
        }
    }
    close(data);
}

bool HostileFtpServer::ConnectAndReceive(const std::string& source, bool intruder)
{
    const int data = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(m_activePort));
    inet_pton(AF_INET, m_activeAddress.c_str(), &to.sin_addr);
    // Binding to source before connecting makes the client see that address as its peer; port 0
    // leaves the local port to the kernel. This socket blocks, so connect has succeeded or failed
    // when it returns.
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
