/*
 * Drives a headless Chromium over its DevTools protocol, JSON messages in websocket frames on a
 * local socket. One browser process is shared by the objects of the program; Start launches it
 * when needed, connects and opens a page in a browser context of its own, and ClosePage takes both
 * down while the browser runs on. Page calls end in Command, which sends one message and reads
 * frames until the answer with its id comes, handing the other messages to HandleEvent. Events are
 * thus noticed only while some call is reading, so the waiting functions read instead of sleeping.
 * m_error holds the text of the latest failure.
 */
#include "support/HeadlessBrowser.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace
{
using BrowserClock = std::chrono::steady_clock;

// Never negative, because poll takes a negative time as waiting without end. Less than a whole
// millisecond counts as 0.
int BrowserRemaining(BrowserClock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - BrowserClock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// One send may take only part of the bytes, so it is repeated from where the last one stopped.
// MSG_NOSIGNAL turns a closed connection into an error return instead of a SIGPIPE.
bool BrowserSendAll(int socket, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size())
    {
        const ssize_t n = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// bits says how far the collected bits reach beyond a whole byte: it starts at -8, each character
// adds 6, and a byte is ready from 0 on. For "TWFu" it runs -8, -2, 4 (gives M, back to -4), 2
// (gives a, back to -6), 0 (gives n, back to -8).
std::string BrowserDecodeBase64(const std::string& text)
{
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve(text.size() * 3 / 4);
    int value = 0, bits = -8;
    for (char c : text)
    {
        // Line breaks and the closing equals signs are not in the alphabet and are passed over;
        // bits left short of a byte at the end are dropped.
        const size_t index = alphabet.find(c);
        if (index == std::string::npos)
            continue;
        // The mask keeps the value from overflowing on long input; fewer than 24 bits are ever
        // still needed.
        value = ((value << 6) + static_cast<int>(index)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 0)
        {
            out.push_back(static_cast<char>((value >> bits) & 0xFF));
            bits -= 8;
        }
    }
    return out;
}

// The request a browser makes by itself for a site's icon.
bool BrowserIsFavicon(const std::string& url)
{
    // The size is compared first, since the subtraction would wrap round for an address shorter
    // than the tail.
    const std::string tail = "/favicon.ico";
    return url.size() >= tail.size() && url.compare(url.size() - tail.size(), tail.size(), tail) == 0;
}

// The text of a console call's arguments, joined by blanks.
std::string BrowserConsoleText(const JsonValue& args)
{
    std::string text;
    for (size_t i = 0; i < args.Size(); ++i)
    {
        const JsonValue& arg = args[i];
        if (i)
            text += ' ';
        // An argument sent without a value, as objects are, is shown by its description, and one
        // that has neither by the name of its type.
        if (arg.Has("value"))
            text += arg["value"].AsString();
        else if (arg.Has("description"))
            text += arg["description"].AsString();
        else
            text += arg["type"].AsString();
    }
    return text;
}
}

// The browser process the objects of this program share, and its profile.
struct HeadlessBrowser::SharedProcess
{
    std::unique_ptr<ChildProcess> process = std::make_unique<ChildProcess>();
    fs::path profile;
    int port = 0;
    std::string path;
    // Taken when the object is built, so that the destructor can tell the process that launched
    // the browser from a fork of it.
    pid_t owner = getpid();

    ~SharedProcess()
    {
        // A forked copy of the program leaves its parent's browser alone.
        if (getpid() != owner)
        {
            (void)process.release();
            return;
        }
        // The browser shuts down cleanly on SIGTERM when given the time.
        const pid_t pid = process->Pid();
        // The signal goes to the browser process alone, not to its group as in Stop, and 500
        // rounds of 20 ms give it up to ten seconds. Once IsRunning has reaped it, the Stop below
        // finds nothing left to do.
        if (pid > 0 && kill(pid, SIGTERM) == 0)
            for (int i = 0; i < 500 && process->IsRunning(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        process->Stop();
        if (profile.empty())
            return;
        // A browser that did not end cleanly leaves its socket folder in the
        // temporary folder, named by a link in the profile.
        std::error_code ignored;
        // The link names the socket itself, so its parent is the folder to remove. The check of
        // the folder's name keeps remove_all away from anything else the link might lead to.
        const fs::path socket = fs::read_symlink(profile / "SingletonSocket", ignored);
        if (!ignored && socket.parent_path().filename().string().rfind("org.chromium.Chromium.", 0) == 0)
            fs::remove_all(socket.parent_path(), ignored);
        // Its helper processes may still write into the profile for a moment.
        for (int i = 0; i < 20 && fs::exists(profile, ignored); ++i)
        {
            // Tried up to 20 times with 50 ms between, about a second in all, as a file written
            // during the removal can leave the folder standing.
            fs::remove_all(profile, ignored);
            if (fs::exists(profile, ignored))
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
};

namespace
{
// Guards the pointer in Shared and the process behind it. Launch runs with it held, so two threads
// cannot start a browser each; connecting and page commands run without it.
std::mutex& BrowserSharedMutex()
{
    static std::mutex mutex;
    return mutex;
}
}

HeadlessBrowser::HeadlessBrowser() = default;

HeadlessBrowser::~HeadlessBrowser()
{
    ClosePage();
}

// Callers hold BrowserSharedMutex while they use the reference, since Start may replace the
// process it holds.
std::unique_ptr<HeadlessBrowser::SharedProcess>& HeadlessBrowser::Shared()
{
    // Destroyed when the program exits, which ends the browser.
    static std::unique_ptr<SharedProcess> shared;
    return shared;
}

int HeadlessBrowser::SharedProcessId()
{
    std::lock_guard<std::mutex> lock(BrowserSharedMutex());
    const std::unique_ptr<SharedProcess>& shared = Shared();
    return shared ? static_cast<int>(shared->process->Pid()) : -1;
}

std::string HeadlessBrowser::FindProgram()
{
    // The program itself rather than Debian's wrapper script, so that the
    // process id is the browser's.
    for (const char* candidate : {"/usr/lib/chromium/chromium", "/usr/lib/chromium-browser/chromium-browser"})
        if (access(candidate, X_OK) == 0)
            return candidate;
    // Failing those, the first of these names that is found in PATH or the system folders, which
    // may be a wrapper script.
    for (const char* name : {"chromium", "chromium-browser", "google-chrome"})
    {
        const std::string found = ChildProcess::Find(name);
        if (!found.empty())
            return found;
    }
    return std::string();
}

std::unique_ptr<HeadlessBrowser::SharedProcess> HeadlessBrowser::Launch(std::string& error)
{
    const std::string program = FindProgram();
    if (program.empty())
    {
        error = "Chromium is not installed (Debian: chromium); scripts/setup installs it";
        return nullptr;
    }
    // mkdtemp fills in the X characters in place and creates the folder. As the folder is new, a
    // DevToolsActivePort file found in it later can only come from the browser launched here.
    std::string pattern = (fs::temp_directory_path() / "orvelle-browser-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
    {
        error = "no profile folder";
        return nullptr;
    }
    // From here on each early return destroys this object, which stops the browser if it runs and
    // removes the profile.
    auto shared = std::make_unique<SharedProcess>();
    shared->profile = pattern;
    // Pages in windows of their own run at full speed whether or not
    // another window is in front.
    // The browser ends with this program however it ends (a failed
    // assertion that aborts, a time-out's kill), not only when the shared
    // process is destroyed.
    const std::string pdeath = ChildProcess::Find("setpriv");
    std::vector<std::string> args;
    // setpriv asks the kernel for a SIGKILL at the parent's death and then becomes the browser by
    // exec, so the process id stays the same. Without setpriv the browser is started directly and
    // lacks this tie.
    if (!pdeath.empty())
        args = {pdeath, "--pdeathsig", "KILL", "--"};
    // Debugging port 0 lets the browser choose a free port, so that test programs running side by
    // side do not collide. The resolver rule sends host names to this machine, so a page can be
    // loaded under any name from a local server.
    args.insert(args.end(), {
        program, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--no-default-browser-check", "--mute-audio", "--disable-extensions",
        "--disable-background-timer-throttling", "--disable-backgrounding-occluded-windows",
        "--disable-renderer-backgrounding",
        // Each window would otherwise load the address bar's pop-up pages in
        // renderers of their own, which took more processor time than the
        // tests' own pages, and a spare renderer was started after each page
        // that no page of a context of its own could use.
        "--disable-features=WebUIOmniboxPopup,WebUIOmniboxAimPopup,SpareRendererForSitePerProcess",
        "--user-data-dir=" + shared->profile.string(), "--remote-debugging-port=0",
        "--remote-debugging-address=127.0.0.1",
        "--host-resolver-rules=MAP * 127.0.0.1", "about:blank"});
    // The log lies beside the profile: the folder orvelle-browser-ab12cd has the log
    // orvelle-browser-ab12cd.log.
    const fs::path log = shared->profile.parent_path() / (shared->profile.filename().string() + ".log");
    // Dates in pages read the same on every machine.
    if (!shared->process->Start(args, log.string(), {{"TZ", "UTC"}}))
    {
        error = "Chromium could not be started: " + program;
        return nullptr;
    }

    // The browser writes its DevTools port and path into the profile.
    const fs::path portFile = shared->profile / "DevToolsActivePort";
    // Generous: a busy machine starts the browser slowly.
    const auto deadline = BrowserClock::now() + std::chrono::seconds(120);
    // A browser that dies while starting ends the wait early instead of using up the two minutes.
    while (BrowserClock::now() < deadline && shared->process->IsRunning())
    {
        std::ifstream in(portFile);
        // The file may be seen before it is fully written, so port and path must both be there.
        // Otherwise the port is set back to 0, which after the loop is the sign of failure.
        if (in >> shared->port >> shared->path && shared->port > 0 && !shared->path.empty())
            break;
        shared->port = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    std::error_code ignored;
    if (shared->port == 0)
    {
        // The browser's own output goes into the error text, since the log is removed right after.
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        error = "Chromium did not open its DevTools port: " + text.str();
        fs::remove(log, ignored);
        return nullptr;
    }
    fs::remove(log, ignored);
    return shared;
}

bool HeadlessBrowser::Start(int width, int height)
{
    // An object can be started again: its old page goes first. The lists of console lines, errors
    // and failed requests are not emptied by this.
    ClosePage();
    // The shared browser as it is, then once more with a fresh one when it
    // has died or cannot be reached.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        int port = 0;
        std::string path;
        m_error.clear();
        m_connectionLost = false;
        {
            std::lock_guard<std::mutex> lock(BrowserSharedMutex());
            std::unique_ptr<SharedProcess>& shared = Shared();
            // The second attempt replaces the browser even if its process still runs, because the
            // first could not use it. Other objects connected to the old browser lose their pages
            // then.
            if (attempt > 0 || !shared || !shared->process->IsRunning())
            {
                // The old browser is ended and its profile removed before the new one is launched.
                shared.reset();
                std::string error;
                shared = Launch(error);
                if (!shared)
                {
                    m_error = error;
                    return false;
                }
            }
            // Copied while the lock is held, so that connecting can go on without it.
            port = shared->port;
            path = shared->path;
        }
        // The port may refuse for a moment after the browser has named it;
        // a browser that has died is not waited for.
        const auto deadline = BrowserClock::now() + std::chrono::seconds(20);
        bool connected = Connect(port, path);
        while (!connected && BrowserRemaining(deadline) > 0)
        {
            {
                std::lock_guard<std::mutex> lock(BrowserSharedMutex());
                const std::unique_ptr<SharedProcess>& shared = Shared();
                // Another port means that another thread has put a new browser in place; the next
                // attempt then works with the current state.
                if (!shared || !shared->process->IsRunning() || shared->port != port)
                    break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            connected = Connect(port, path);
        }
        if (connected && OpenPage(width, height))
            return true;
        // Read before ClosePage, which resets both. The error text is kept aside as well, since
        // the commands ClosePage sends may overwrite it.
        const bool unreachable = m_socket < 0 || m_connectionLost;
        const std::string error = m_error;
        ClosePage();
        m_error = error;
        // A browser that answered but refused the page would refuse it again, so only a lost or
        // failed connection leads to the second attempt.
        if (!unreachable)
            return false;
    }
    return false;
}

bool HeadlessBrowser::OpenPage(int width, int height)
{
    // A context of its own keeps cookies, storage and cache from every other
    // page, as a fresh profile would.
    JsonValue context = JsonValue::MakeObject();
    // The browser drops the context when this connection ends, even if ClosePage was not reached.
    context.Set("disposeOnDetach", true);
    // The commands that make context, page and session go to the browser itself, hence the false.
    // A failed Command gives an empty value, so the check of the id covers a refusal and a lost
    // connection alike.
    const JsonValue contextId = Command("Target.createBrowserContext", context, false)["browserContextId"];
    if (!contextId.IsString() || contextId.AsString().empty())
    {
        m_error = "no browser context: " + m_error;
        return false;
    }
    m_context = contextId.AsString();
    JsonValue create = JsonValue::MakeObject();
    create.Set("url", "about:blank").Set("browserContextId", m_context).Set("width", width).Set("height", height)
        .Set("newWindow", true);
    const JsonValue targetId = Command("Target.createTarget", create, false)["targetId"];
    if (!targetId.IsString() || targetId.AsString().empty())
    {
        m_error = "no page: " + m_error;
        return false;
    }
    m_target = targetId.AsString();
    JsonValue attach = JsonValue::MakeObject();
    // With flatten the page's messages travel over this same socket, marked with a sessionId that
    // Command adds and HandleEvent compares.
    attach.Set("targetId", m_target).Set("flatten", true);
    const JsonValue sessionId = Command("Target.attachToTarget", attach, false)["sessionId"];
    if (!sessionId.IsString() || sessionId.AsString().empty())
    {
        m_error = "no page session: " + m_error;
        return false;
    }
    m_session = sessionId.AsString();
    // The browser reports events of a domain only once it is enabled. Page gives the load event
    // Navigate waits for, the other three what HandleEvent collects.
    for (const char* domain : {"Page.enable", "Runtime.enable", "Log.enable", "Network.enable"})
        Command(domain);
    JsonValue metrics = JsonValue::MakeObject();
    // A scale factor of 1 makes one CSS pixel one pixel of a screenshot, whatever the machine's
    // display settings.
    metrics.Set("width", width).Set("height", height).Set("deviceScaleFactor", 1).Set("mobile", false);
    Command("Emulation.setDeviceMetricsOverride", metrics);
    // The page keeps the focus, whichever window the browser puts in front.
    JsonValue focus = JsonValue::MakeObject();
    focus.Set("enabled", true);
    Command("Emulation.setFocusEmulationEnabled", focus);
    return m_error.empty();
}

void HeadlessBrowser::ClosePage()
{
    if (m_socket >= 0)
    {
        // Short waits: a browser that does not answer is ended at exit.
        if (!m_target.empty() && !m_connectionLost)
        {
            JsonValue target = JsonValue::MakeObject();
            target.Set("targetId", m_target);
            Command("Target.closeTarget", target, false, 10000);
        }
        // When closing the page has timed out, m_connectionLost is set and this command is left
        // out, so a silent browser costs ten seconds here, not twenty.
        if (!m_context.empty() && !m_connectionLost)
        {
            JsonValue context = JsonValue::MakeObject();
            context.Set("browserContextId", m_context);
            Command("Target.disposeBrowserContext", context, false, 10000);
        }
        // Asked again, because ReadFrame may have closed the socket during the commands above.
        if (m_socket >= 0)
            close(m_socket);
        m_socket = -1;
    }
    // With the session empty, Command speaks to the browser itself again and HandleEvent ignores
    // what arrives, which is the state OpenPage starts from.
    m_pending.clear();
    m_session.clear();
    m_target.clear();
    m_context.clear();
    m_connectionLost = false;
}

// Opens the TCP connection and turns it into a websocket by an HTTP upgrade. Each failure closes
// the socket and leaves m_socket at -1, by which Start knows that the browser was not reached.
bool HeadlessBrowser::Connect(int port, const std::string& path)
{
    m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (m_socket < 0 || connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    {
        m_error = "cannot connect to the DevTools port";
        if (m_socket >= 0)
            close(m_socket);
        m_socket = -1;
        return false;
    }
    std::mt19937 random(std::random_device{}());
    std::string key;
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // The handshake wants 16 bytes in base64, which is 24 characters. 21 random ones carry 126
    // bits, and the A supplies the last two bits as zeros before the padding.
    for (int i = 0; i < 21; ++i)
        key += alphabet[random() % 64];
    key += "A==";
    const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + key +
                                "\r\nSec-WebSocket-Version: 13\r\n\r\n";
    if (!BrowserSendAll(m_socket, request))
    {
        m_error = "cannot send the websocket handshake";
        close(m_socket);
        m_socket = -1;
        return false;
    }
    std::string answer;
    const auto deadline = BrowserClock::now() + std::chrono::seconds(10);
    // The answer may come in pieces, so it is read up to the blank line that ends the header; the
    // ten seconds cover all the pieces together.
    while (answer.find("\r\n\r\n") == std::string::npos)
    {
        pollfd fd = {m_socket, POLLIN, 0};
        if (poll(&fd, 1, BrowserRemaining(deadline)) <= 0)
            break;
        char buffer[4096];
        const ssize_t n = recv(m_socket, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    const size_t end = answer.find("\r\n\r\n");
    if (end == std::string::npos || answer.compare(0, 12, "HTTP/1.1 101") != 0)
    {
        m_error = "websocket handshake refused: " + answer.substr(0, 200);
        close(m_socket);
        m_socket = -1;
        return false;
    }
    // Bytes behind the header already belong to the first frames. ReadFrame looks into m_pending
    // before it reads the socket, so they are not lost.
    m_pending = answer.substr(end + 4);
    return true;
}

bool HeadlessBrowser::SendFrame(const std::string& text)
{
    std::string frame;
    frame += static_cast<char>(0x81);   // final text frame
    // The length takes one of three forms, with the top bit marking a masked frame: 5 is the
    // single byte 0x85, 300 is 0xFE followed by 0x01 0x2C, and from 65536 on 0xFF is followed by
    // eight bytes, highest first.
    const size_t length = text.size();
    if (length < 126)
        frame += static_cast<char>(0x80 | length);
    else if (length < 65536)
    {
        frame += static_cast<char>(0x80 | 126);
        frame += static_cast<char>((length >> 8) & 0xFF);
        frame += static_cast<char>(length & 0xFF);
    }
    else
    {
        frame += static_cast<char>(0x80 | 127);
        for (int shift = 56; shift >= 0; shift -= 8)
            frame += static_cast<char>((static_cast<uint64_t>(length) >> shift) & 0xFF);
    }
    static std::mt19937 random(std::random_device{}());
    // The websocket protocol requires a client to mask its frames, each with a new mask; a server
    // ends the connection on an unmasked one.
    unsigned char mask[4];
    for (unsigned char& byte : mask)
        byte = static_cast<unsigned char>(random() & 0xFF);
    frame.append(reinterpret_cast<const char*>(mask), 4);
    for (size_t i = 0; i < length; ++i)
        frame += static_cast<char>(text[i] ^ mask[i % 4]);
    return m_socket >= 0 && BrowserSendAll(m_socket, frame);
}

// Gives the next whole text message, joined from its fragments. False means that the time ran out
// or that the connection ended; in the second case m_socket is -1. Bytes of an unfinished frame
// stay in m_pending for the next call.
bool HeadlessBrowser::ReadFrame(std::string& text, int timeoutMilliseconds)
{
    text.clear();
    const auto deadline = BrowserClock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    std::string message;
    for (;;)
    {
        // A whole frame in the pending bytes?
        if (m_pending.size() >= 2)
        {
            const unsigned char first = static_cast<unsigned char>(m_pending[0]);
            const unsigned char second = static_cast<unsigned char>(m_pending[1]);
            size_t header = 2;
            // Values up to 125 are the length itself; 126 and 127 say that it follows in two or
            // eight bytes. After 126 the bytes 0x01 0x2C give 300.
            uint64_t length = second & 0x7F;
            if (length == 126 && m_pending.size() >= 4)
            {
                length = (static_cast<unsigned char>(m_pending[2]) << 8) | static_cast<unsigned char>(m_pending[3]);
                header = 4;
            }
            else if (length == 127 && m_pending.size() >= 10)
            {
                length = 0;
                for (int i = 2; i < 10; ++i)
                    length = (length << 8) | static_cast<unsigned char>(m_pending[static_cast<size_t>(i)]);
                header = 10;
            }
            else if (length >= 126)
                header = 0;   // length bytes not all here yet
            const size_t maskBytes = (second & 0x80) ? 4 : 0;
            // A frame that is not here in full is left untouched, and the code below reads more
            // bytes before it is looked at again.
            if (header && length < (1u << 30) && m_pending.size() >= header + maskBytes + length)
            {
                std::string payload = m_pending.substr(header + maskBytes, static_cast<size_t>(length));
                if (maskBytes)
                    for (size_t i = 0; i < payload.size(); ++i)
                        payload[i] = static_cast<char>(payload[i] ^ m_pending[header + i % 4]);
                // Removed before the opcode is examined, so that each way on finds the next frame
                // at the front.
                m_pending.erase(0, header + maskBytes + static_cast<size_t>(length));
                const int opcode = first & 0x0F;
                if (opcode == 0x8)
                {
                    // The browser's close frame ends the connection for good; later sends fail on
                    // the missing socket.
                    close(m_socket);
                    m_socket = -1;
                    return false;
                }
                if (opcode == 0x9)
                {
                    // Pong with the same payload (masked, as a client must).
                    std::string pong;
                    pong += static_cast<char>(0x8A);
                    // The length fits into this one byte, since the protocol limits a ping to 125
                    // bytes.
                    pong += static_cast<char>(0x80 | payload.size());
                    pong.append(4, '\0');
                    pong += payload;
                    BrowserSendAll(m_socket, pong);
                    continue;
                }
                if (opcode == 0x1 || opcode == 0x0)
                {
                    message += payload;
                    // The top bit marks the last fragment; until then the parts gather in message.
                    if (first & 0x80)
                    {
                        text = message;
                        return true;
                    }
                }
                continue;
            }
        }
        // Reached only when m_pending holds no complete frame, so a message already received is
        // delivered even with a time of 0.
        if (m_socket < 0)
            return false;
        pollfd fd = {m_socket, POLLIN, 0};
        if (poll(&fd, 1, BrowserRemaining(deadline)) <= 0)
            return false;
        char buffer[65536];
        const ssize_t n = recv(m_socket, buffer, sizeof buffer, 0);
        if (n <= 0)
        {
            close(m_socket);
            m_socket = -1;
            return false;
        }
        m_pending.append(buffer, static_cast<size_t>(n));
    }
}

// Sends one command and waits for its answer, so commands are not sent in parallel. An empty value
// comes back on failure, with the reason in m_error.
JsonValue HeadlessBrowser::Command(const std::string& method, const JsonValue& params, bool toPage,
                                   int timeoutMilliseconds)
{
    const int id = m_nextId++;
    JsonValue message = JsonValue::MakeObject();
    message.Set("id", id).Set("method", method).Set("params", params);
    if (toPage && !m_session.empty())
        message.Set("sessionId", m_session);
    if (!SendFrame(message.Write()))
    {
        m_error = "the browser connection is closed (" + method + ")";
        m_connectionLost = true;
        return JsonValue();
    }
    const auto deadline = BrowserClock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    std::string text;
    while (ReadFrame(text, BrowserRemaining(deadline)))
    {
        const JsonValue answer = JsonValue::Parse(text);
        if (answer["id"].IsNumber() && answer["id"].AsInt() == id)
        {
            if (answer.Has("error"))
            {
                // A refusal by the browser leaves the connection usable, so m_connectionLost is
                // not set here.
                m_error = method + ": " + answer["error"]["message"].AsString();
                return JsonValue();
            }
            return answer["result"];
        }
        // Events can arrive between a command and its answer. Handling them here keeps a load
        // event or an error report that comes early from being lost.
        HandleEvent(answer);
    }
    m_error = "no answer from the browser to " + method;
    // Silence counts as a lost connection just as a closed socket does: ClosePage then sends
    // nothing more, and Start goes on to a fresh browser if it was its first attempt.
    m_connectionLost = true;
    return JsonValue();
}

void HeadlessBrowser::HandleEvent(const JsonValue& message)
{
    // Only this object's page: the connection's own events (the browser's,
    // without a session) are not the page's.
    if (m_session.empty() || !message["sessionId"].IsString() || message["sessionId"].AsString() != m_session)
        return;
    const std::string method = message["method"].AsString();
    const JsonValue& params = message["params"];
    // Noted for Navigate, which names the event beforehand and reads the flag after pumping.
    if (!m_seenEvent.empty() && method == m_seenEvent)
        m_eventSeen = true;
    if (method == "Runtime.consoleAPICalled")
    {
        const std::string type = params["type"].AsString();
        const std::string text = BrowserConsoleText(params["args"]);
        m_console.push_back(type + ": " + text);
        // Errors and failed assertions stand in both lists; other kinds, such as log or warning,
        // only in m_console.
        if (type == "error" || type == "assert")
            m_consoleErrors.push_back(text);
    }
    else if (method == "Runtime.exceptionThrown")
    {
        const JsonValue& details = params["exceptionDetails"];
        std::string text = details["text"].AsString();
        if (details["exception"].Has("description"))
            text += " " + details["exception"]["description"].AsString();
        m_scriptErrors.push_back(text);
    }
    else if (method == "Log.entryAdded")
    {
        const JsonValue& entry = params["entry"];
        if (entry["level"].AsString() != "error" || BrowserIsFavicon(entry["url"].AsString()))
            return;
        const std::string text = entry["text"].AsString() + " " + entry["url"].AsString();
        // A resource that could not be loaded is logged by the browser too. The same failure may
        // therefore stand twice in m_failedRequests, once from here and once from the network
        // events below.
        if (entry["source"].AsString() == "network")
            m_failedRequests.push_back(text);
        else
            m_consoleErrors.push_back(text);
    }
    else if (method == "Network.requestWillBeSent")
        m_requestUrls[params["requestId"].AsString()] = params["request"]["url"].AsString();
    else if (method == "Network.loadingFailed")
    {
        // This event names the request only by its id, so the address comes from the map that
        // requestWillBeSent filled. Cancelled requests, as when a page is left while loading, are
        // no failures.
        if (params["canceled"].AsBool() || BrowserIsFavicon(m_requestUrls[params["requestId"].AsString()]))
            return;
        m_failedRequests.push_back(m_requestUrls[params["requestId"].AsString()] + " " +
                                   params["errorText"].AsString());
    }
    else if (method == "Network.responseReceived")
    {
        // An answer such as 404 is a completed load to the browser and brings no loadingFailed, so
        // the status has to be checked.
        const int status = params["response"]["status"].AsInt();
        if (status >= 400 && !BrowserIsFavicon(params["response"]["url"].AsString()))
            m_failedRequests.push_back(params["response"]["url"].AsString() + " status " + std::to_string(status));
    }
}

// Reads and handles events for the given time. A non-empty event ends it as soon as m_eventSeen is
// set; which event sets that flag is decided by m_seenEvent, so the caller must set m_seenEvent
// first.
void HeadlessBrowser::PumpUntil(int timeoutMilliseconds, const std::string& event)
{
    const auto deadline = BrowserClock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    std::string text;
    while (!(m_eventSeen && !event.empty()) && BrowserRemaining(deadline) > 0)
    {
        // False here is the end of the time or of the connection, so the function may return early
        // when the browser has gone.
        if (!ReadFrame(text, BrowserRemaining(deadline)))
            break;
        HandleEvent(JsonValue::Parse(text));
    }
}

bool HeadlessBrowser::Navigate(const std::string& url, int timeoutMilliseconds)
{
    // Set before the command is sent, because the load event may already be read while Command
    // waits for its answer. PumpUntil then returns at once.
    m_seenEvent = "Page.loadEventFired";
    m_eventSeen = false;
    JsonValue params = JsonValue::MakeObject();
    params.Set("url", url);
    const JsonValue result = Command("Page.navigate", params);
    if (result.Has("errorText"))
    {
        m_error = "navigation failed: " + result["errorText"].AsString();
        m_seenEvent.clear();
        return false;
    }
    PumpUntil(timeoutMilliseconds, m_seenEvent);
    const bool loaded = m_eventSeen;
    m_seenEvent.clear();
    m_eventSeen = false;
    if (!loaded)
        m_error = "the page did not finish loading: " + url;
    return loaded;
}

JsonValue HeadlessBrowser::Evaluate(const std::string& expression)
{
    JsonValue params = JsonValue::MakeObject();
    // returnByValue brings the result itself as JSON instead of a handle to an object in the page,
    // and awaitPromise waits for a promise and gives what it resolves to.
    params.Set("expression", expression).Set("returnByValue", true).Set("awaitPromise", true);
    const JsonValue result = Command("Runtime.evaluate", params);
    if (result.Has("exceptionDetails"))
    {
        const JsonValue& details = result["exceptionDetails"];
        // Listed with the page's script errors, so that a faulty expression in a test shows up in
        // Problems as well.
        m_scriptErrors.push_back("while evaluating " + expression + ": " + details["text"].AsString() + " " +
                                 details["exception"]["description"].AsString());
        return JsonValue();
    }
    // The inner result describes the value with its type; for undefined it has no value entry.
    return result["result"]["value"];
}

// The text is put inside parentheses, so it must be one expression, not statements. It is
// evaluated at least once, even with a time of 0, and then again after pauses of at most 25 ms.
bool HeadlessBrowser::WaitFor(const std::string& expression, int timeoutMilliseconds)
{
    const auto deadline = BrowserClock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    for (;;)
    {
        // Until the page has built what the expression reads, it may throw:
        // that counts as not yet, not as a script error of the page.
        if (Evaluate("(function(){try{return !!(" + expression + ");}catch(e){return false;}})()").AsBool())
            return true;
        if (BrowserRemaining(deadline) == 0)
            return false;
        Wait(std::min(25, BrowserRemaining(deadline)));
    }
}

// Not a plain sleep: events that arrive meanwhile are read and recorded.
void HeadlessBrowser::Wait(int milliseconds)
{
    PumpUntil(milliseconds);
}

// Unlike WaitFor, the condition runs in the test program, for instance on what HandleEvent has
// recorded. Pumping between the checks is what lets such a condition become true.
bool HeadlessBrowser::WaitUntil(const std::function<bool()>& reported, int timeoutMilliseconds)
{
    const auto deadline = BrowserClock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    for (;;)
    {
        if (reported())
            return true;
        if (BrowserRemaining(deadline) == 0)
            return false;
        PumpUntil(std::min(25, BrowserRemaining(deadline)));
    }
}

HeadlessBrowser::Box HeadlessBrowser::BoxOf(const std::string& selector)
{
    // The scroll position is added, which gives coordinates in the document: an element 40 pixels
    // below the window's top edge, with the page scrolled by 300, has top 340. Writing the
    // selector as JSON makes it a quoted script string, so quotes inside it do no harm.
    const JsonValue value = Evaluate(
        "(function(){var e=document.querySelector(" + JsonValue(selector).Write() + ");"
        "if(!e)return null;var r=e.getBoundingClientRect();"
        "return {left:r.left+window.pageXOffset,top:r.top+window.pageYOffset,width:r.width,height:r.height};})()");
    Box box;
    if (value.IsObject())
    {
        box.found = true;
        box.left = value["left"].AsNumber();
        box.top = value["top"].AsNumber();
        box.width = value["width"].AsNumber();
        box.height = value["height"].AsNumber();
    }
    return box;
}

// x and y count from the corner of the visible window, not of the document as in BoxOf. On a
// scrolled page the scroll position must be taken off a box before its numbers are used here.
void HeadlessBrowser::Mouse(const std::string& type, double x, double y, int clicks)
{
    JsonValue params = JsonValue::MakeObject();
    params.Set("type", type).Set("x", x).Set("y", y);
    if (type != "mouseMoved")
        params.Set("button", "left").Set("clickCount", clicks);
    Command("Input.dispatchMouseEvent", params);
}

void HeadlessBrowser::MovePointer(double x, double y)
{
    Mouse("mouseMoved", x, y);
}

// The pointer moves there first, as a user's would, so the page sees it enter the element before
// the button goes down.
void HeadlessBrowser::Click(double x, double y)
{
    Mouse("mouseMoved", x, y);
    Mouse("mousePressed", x, y, 1);
    Mouse("mouseReleased", x, y, 1);
}

bool HeadlessBrowser::ClickElement(const std::string& selector)
{
    // Measured after the scrolling, so the point is where the element now stands in the window. A
    // left edge at 100 and a width of 80 give x 140.
    const JsonValue point = Evaluate(
        "(function(){var e=document.querySelector(" + JsonValue(selector).Write() + ");"
        "if(!e)return null;e.scrollIntoView({block:'center'});var r=e.getBoundingClientRect();"
        "return {x:r.left+r.width/2,y:r.top+r.height/2};})()");
    if (!point.IsObject())
        return false;
    Click(point["x"].AsNumber(), point["y"].AsNumber());
    return true;
}

// Sends a press and a release for each byte, so the text must be ASCII, where each byte is a
// character. The text entry of the press is what inserts the character.
void HeadlessBrowser::Type(const std::string& text)
{
    for (char c : text)
    {
        const std::string character(1, c);
        JsonValue down = JsonValue::MakeObject();
        down.Set("type", "keyDown").Set("text", character).Set("key", character);
        Command("Input.dispatchKeyEvent", down);
        JsonValue up = JsonValue::MakeObject();
        up.Set("type", "keyUp").Set("key", character);
        Command("Input.dispatchKeyEvent", up);
    }
}

// Presses a key by its DOM name. The names listed here get their virtual key code; another name is
// sent with code 0.
void HeadlessBrowser::PressKey(const std::string& key)
{
    int code = 0;
    std::string text;
    if (key == "Tab")
        code = 9;
    else if (key == "Enter")
    {
        code = 13;
        // Without this text the page would see the key events, but Enter would not act as it does
        // in a form or a text field.
        text = "\r";
    }
    else if (key == "Escape")
        code = 27;
    else if (key == "ArrowUp")
        code = 38;
    else if (key == "ArrowDown")
        code = 40;
    JsonValue down = JsonValue::MakeObject();
    down.Set("type", "keyDown").Set("key", key).Set("code", key).Set("windowsVirtualKeyCode", code)
        .Set("nativeVirtualKeyCode", code);
    if (!text.empty())
        down.Set("text", text);
    Command("Input.dispatchKeyEvent", down);
    JsonValue up = JsonValue::MakeObject();
    up.Set("type", "keyUp").Set("key", key).Set("code", key).Set("windowsVirtualKeyCode", code)
        .Set("nativeVirtualKeyCode", code);
    Command("Input.dispatchKeyEvent", up);
}

void HeadlessBrowser::ScrollTo(double x, double y)
{
    Evaluate("window.scrollTo(" + JsonValue(x).Write() + "," + JsonValue(y).Write() + ")");
    // Gives the page time to run its scroll handlers, while the events they cause are read.
    Wait(50);
}

bool HeadlessBrowser::Screenshot(const fs::path& file)
{
    JsonValue params = JsonValue::MakeObject();
    params.Set("format", "png");
    const JsonValue result = Command("Page.captureScreenshot", params);
    const std::string png = BrowserDecodeBase64(result["data"].AsString());
    // A failed command gives no data, and bytes 1 to 3 of a PNG file spell its name. Anything else
    // returns false before the file is created.
    if (png.size() < 8 || png.compare(1, 3, "PNG") != 0)
        return false;
    std::ofstream out(file, std::ios::binary);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

// Empty when nothing has gone wrong so far. The lines are grouped by kind, not in order of time,
// and ordinary console output is left out.
std::string HeadlessBrowser::Problems() const
{
    std::string text;
    for (const auto* list : {&m_consoleErrors, &m_scriptErrors, &m_failedRequests})
        for (const std::string& line : *list)
            text += line + "\n";
    return text;
}
