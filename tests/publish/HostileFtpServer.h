#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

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
