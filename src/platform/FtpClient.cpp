/*
 * Speaks FTP over non-blocking IPv4 sockets, with one control connection for commands and a fresh
 * data connection for each transfer. Command sends a line and ReadReply collects the answer;
 * callers mostly test the code's first digit, and 0 stands for no usable reply. A transfer is
 * started, fed by Send or Receive, then closed by the matching Finish method, which reads the
 * server's final reply and so keeps commands and replies in step. Waits on sockets go through
 * WaitFor, which watches the deadline and the cancel check. m_lastResult holds the latest reply or
 * error text, and the m_data flags tell the Finish methods how the transfer went.
 */
#include "platform/FtpClient.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>

namespace
{
// Longest single sleep of a wait, so that a stop request is seen promptly.
const int SliceMs = 50;

// The steady clock keeps deadlines right when the system time is changed.
long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The reply code of a reply's first line ("257 ..." gives 257); 0 when the
// line does not start with three digits followed by a space, a "-" or
// nothing.
int ReplyCode(const std::string& line)
{
    // "257-" and a bare "257" pass, while "2570" gives 0 because its fourth character is neither
    // separator.
    if (line.size() < 3 || !IsDigit(line[0]) || !IsDigit(line[1]) || !IsDigit(line[2]))
        return 0;
    if (line.size() > 3 && line[3] != ' ' && line[3] != '-')
        return 0;
    return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
}
} // namespace

CFtpClient::CFtpClient() = default;

// Says no goodbye to the server, unlike Close, so destruction does not wait for a reply.
CFtpClient::~CFtpClient()
{
    CloseSocket(m_data);
    CloseSocket(m_listener);
    CloseSocket(m_control);
}

// Resets the caller's variable to -1, the mark for "no socket" that the other methods test, so
// closing twice does no harm.
void CFtpClient::CloseSocket(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

long long CFtpClient::DeadlineMs() const
{
    return NowMs() + static_cast<long long>(m_timeoutSeconds) * 1000;
}

// Errors share this text with server replies and the last one wins; a caller that needs the
// earlier text saves it first.
void CFtpClient::Fail(const wxString& reason)
{
    m_lastResult = reason;
}

// Cancelled and Failed come with their reason already set, while TimedOut leaves the wording to
// the caller. The cancel check runs before each sleep, so a cancelled client gives up even when
// the socket is ready.
CFtpClient::Wait CFtpClient::WaitFor(int fd, short events, long long deadlineMs)
{
    while (true)
    {
        if (m_cancelCheck && m_cancelCheck())
        {
            m_cancelled = true;
            Fail(_("Canceled by user."));
            return Wait::Cancelled;
        }
        const long long left = deadlineMs - NowMs();
        if (left <= 0)
            return Wait::TimedOut;
        pollfd entry{fd, events, 0};
        // With 120 ms left the sleeps are 50, 50 and 20 ms. An interrupted poll goes round again
        // with the time left worked out anew.
        const int ready = ::poll(&entry, 1, static_cast<int>(std::min<long long>(left, SliceMs)));
        // Also reached when poll reports an error or hang-up; the caller's next socket call then
        // brings it out.
        if (ready > 0)
            return Wait::Ready;
        if (ready < 0 && errno != EINTR)
        {
            Fail(wxSysErrorMsgStr(errno));
            return Wait::Failed;
        }
    }
}

// Takes address in network byte order and port in host order. A socket already in fd is closed
// first, and after a failure fd is -1 again.
bool CFtpClient::ConnectSocket(int& fd, unsigned long address, unsigned short port)
{
    CloseSocket(fd);
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
    {
        Fail(wxSysErrorMsgStr(errno));
        return false;
    }
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = static_cast<in_addr_t>(address);
    target.sin_port = htons(port);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) != 0)
    {
        // A non-blocking connect normally answers EINPROGRESS and goes on in the background.
        if (errno != EINPROGRESS)
        {
            Fail(wxSysErrorMsgStr(errno));
            CloseSocket(fd);
            return false;
        }
        const Wait wait = WaitFor(fd, POLLOUT, DeadlineMs());
        if (wait == Wait::TimedOut)
            Fail(_("No answer from the server in time."));
        // The socket turns writable when the attempt ends either way; SO_ERROR tells success (0)
        // from a refusal.
        int error = 0;
        socklen_t length = sizeof(error);
        if (wait == Wait::Ready && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error != 0)
            Fail(wxSysErrorMsgStr(error));
        if (wait != Wait::Ready || error != 0)
        {
            CloseSocket(fd);
            return false;
        }
    }
    return true;
}

bool CFtpClient::SendAll(int fd, const std::string& bytes)
{
    // One deadline covers all the bytes, however many partial sends they take.
    const long long deadline = DeadlineMs();
    size_t sent = 0;
    while (sent < bytes.size())
    {
        const Wait wait = WaitFor(fd, POLLOUT, deadline);
        if (wait == Wait::TimedOut)
            Fail(_("No answer from the server in time."));
        if (wait != Wait::Ready)
            return false;
        // Without MSG_NOSIGNAL, a connection closed by the server would raise SIGPIPE, which ends
        // the process by default, instead of returning an error.
        const ssize_t count = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
        {
            Fail(wxSysErrorMsgStr(errno));
            return false;
        }
        if (count > 0)
            sent += static_cast<size_t>(count);
    }
    return true;
}

// Takes lines from m_pending, reading more when no full line is there, under one deadline for the
// whole reply. "230-Welcome" opens a reply of several lines that ends at "230 " with the same
// code. On failure it returns 0 with all sockets closed.
int CFtpClient::ReadReply()
{
    const long long deadline = DeadlineMs();
    wxString text;
    size_t replyBytes = 0;
    int code = 0;
    while (m_control >= 0)
    {
        const size_t end = m_pending.find('\n');
        if (end == std::string::npos)
        {
            // Unfinished input counts as well, so a server that never ends its line cannot make
            // the buffer grow without bound.
            if (replyBytes + m_pending.size() > MaxReplyBytes)
            {
                Fail(_("The server's reply is too long."));
                break;
            }
            const Wait wait = WaitFor(m_control, POLLIN, deadline);
            if (wait == Wait::TimedOut)
                Fail(_("No answer from the server in time."));
            if (wait != Wait::Ready)
                break;
            char buffer[4096];
            const ssize_t count = ::recv(m_control, buffer, sizeof(buffer), 0);
            if (count == 0)
            {
                Fail(_("The server closed the connection."));
                break;
            }
            if (count < 0)
            {
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                    continue;
                Fail(wxSysErrorMsgStr(errno));
                break;
            }
            m_pending.append(buffer, static_cast<size_t>(count));
            continue;
        }

        std::string line = m_pending.substr(0, end);
        // Only this line is removed: one read may bring the start of the next reply, which stays
        // for the next call.
        m_pending.erase(0, end + 1);
        replyBytes += end + 1;
        // Checked again because the line end may arrive in the same read that passes the limit.
        if (replyBytes > MaxReplyBytes)
        {
            Fail(_("The server's reply is too long."));
            break;
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!text.empty())
            text += "\n";
        text += wxString::FromUTF8(line.data(), line.size());

        const int lineCode = ReplyCode(line);
        if (code == 0)
        {
            // A first line without a code is no FTP reply; its text becomes the reason.
            if (lineCode == 0)
            {
                Fail(text);
                break;
            }
            code = lineCode;
            // "220 Ready" or a bare "220" is complete; "220-Ready" goes on until the closing line.
            if (line.size() <= 3 || line[3] == ' ')
            {
                m_lastResult = text;
                return code;
            }
        }
        else if (lineCode == code && line.size() > 3 && line[3] == ' ')
        {
            // Lines in between, even ones with another code or with "-" after the same code, were
            // only added to the text.
            m_lastResult = text;
            return code;
        }
    }
    // The conversation is out of step or the server misbehaves: no later
    // command can trust what comes next.
    CloseSocket(m_data);
    CloseSocket(m_listener);
    CloseSocket(m_control);
    m_pending.clear();
    return 0;
}

bool CFtpClient::HasControlCharacter(const wxString& text)
{
    for (wxUniChar c : text)
        if (c < 0x20 || c == 0x7f)
            return true;
    return false;
}

// Sends one command and waits for its reply. It returns 0 when the argument is refused, nothing
// could be sent or no valid reply came, and since 0 / 100 is 0, the callers' tests for a class of
// codes then fail too.
int CFtpClient::Command(const wxString& verb, const wxString& argument)
{
    if (m_control < 0)
    {
        // After a cancellation the reason already set is kept.
        if (!m_cancelled)
            Fail(_("Not connected."));
        return 0;
    }
    // A line break would end the command and start another one.
    if (HasControlCharacter(argument))
    {
        Fail(_("Invalid command argument."));
        return 0;
    }
    wxString line = verb;
    if (!argument.empty())
        line += " " + argument;
    if (!SendAll(m_control, (line + "\r\n").utf8_string()))
    {
        // Part of the line may have gone out, and anything sent later would be joined to it, so
        // the connection is given up.
        CloseSocket(m_control);
        return 0;
    }
    return ReadReply();
}

bool CFtpClient::Connect(const wxString& host, unsigned short port, const wxString& userName,
                         const wxString& password)
{
    // Comes before the flags are reset, because Close looks at m_cancelled to decide whether to
    // send QUIT to the old server.
    Close();
    m_cancelled = false;
    // The transfer type belongs to a connection, so a new one must be told again.
    m_binary = false;
    m_lastResult.clear();
    // Command would refuse these too, but only once connected and with a less fitting message.
    if (HasControlCharacter(userName) || HasControlCharacter(password))
    {
        Fail(_("Invalid user name or password"));
        return false;
    }
    if (port == 0)
        port = 21;

    addrinfo hints{};
    // The casts to sockaddr_in below and the four-number form of PORT rely on IPv4 addresses.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int lookup = ::getaddrinfo(host.utf8_str(), nullptr, &hints, &found);
    if (lookup != 0 || !found)
    {
        Fail(wxString::FromUTF8(::gai_strerror(lookup)));
        return false;
    }
    // Tries the addresses in turn until one connects, each with a deadline of its own; a
    // cancellation ends the search. The address that answered is kept for checking and opening
    // data connections.
    for (addrinfo* entry = found; entry && m_control < 0 && !m_cancelled; entry = entry->ai_next)
    {
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        if (ConnectSocket(m_control, address->sin_addr.s_addr, port))
            m_peerAddress = address->sin_addr.s_addr;
    }
    ::freeaddrinfo(found);
    if (m_control < 0)
        return false;

    int code = ReadReply();
    // "Ready in a moment": the real greeting follows.
    if (code / 100 == 1)
        code = ReadReply();
    if (code / 100 != 2)
    {
        CloseSocket(m_control);
        return false;
    }
    code = Command("USER", userName);
    // 331 asks for the password. A 2xx right after USER means none is needed, and any other code
    // ends the login below.
    if (code == 331)
        code = Command("PASS", password);
    if (code / 100 != 2)
    {
        // The server's refusal stays in m_lastResult for the caller.
        CloseSocket(m_control);
        return false;
    }
    return true;
}

// Returns an empty string when the command fails or the reply holds no properly quoted name.
wxString CFtpClient::Pwd()
{
    if (Command("PWD") != 257)
        return wxString();
    // 257 "/the ""quoted"" folder" is the current folder.
    const wxString line = m_lastResult.BeforeFirst('\n');
    const int open = line.Find('"');
    if (open == wxNOT_FOUND)
        return wxString();
    wxString folder;
    for (size_t i = static_cast<size_t>(open) + 1; i < line.length(); ++i)
    {
        // A doubled quote skips its first half and adds the second below, so "a""b" in the reply
        // gives a"b; a single quote ends the name.
        if (line[i] == '"')
        {
            if (i + 1 < line.length() && line[i + 1] == '"')
                ++i;
            else
                return folder;
        }
        folder += line[i];
    }
    // No closing quote was found, so nothing is returned rather than a name that may be cut short.
    return wxString();
}

bool CFtpClient::ChDir(const wxString& folder)
{
    return Command("CWD", folder) / 100 == 2;
}

bool CFtpClient::MkDir(const wxString& folder)
{
    return Command("MKD", folder) / 100 == 2;
}

bool CFtpClient::RmDir(const wxString& folder)
{
    return Command("RMD", folder) / 100 == 2;
}

bool CFtpClient::Delete(const wxString& path)
{
    return Command("DELE", path) / 100 == 2;
}

// Hands back the bare code, leaving it to the caller to judge which replies mean success.
int CFtpClient::Site(const wxString& argument)
{
    return Command("SITE", argument);
}

// In passive mode m_data is connected on return. In active mode only m_listener is ready, and
// StartTransfer accepts the server's connection after the transfer command.
bool CFtpClient::OpenDataConnection()
{
    if (m_passive)
    {
        if (Command("PASV") != 227)
            return false;
        // "227 Entering Passive Mode (h1,h2,h3,h4,p1,p2)": only the port is
        // taken; the data goes to the host this connection already talks to.
        const std::string line = m_lastResult.BeforeFirst('\n').utf8_string();
        // Steps over the reply code, which would otherwise be read as the first number, then on to
        // the next digit, so the parentheses are not required.
        const char* numbers = line.c_str() + 3;
        while (*numbers && !IsDigit(*numbers))
            ++numbers;
        // The last two numbers form the port, high byte first: 19 and 137 give 19 * 256 + 137 =
        // 5001.
        unsigned part[6] = {};
        if (std::sscanf(numbers, "%u,%u,%u,%u,%u,%u", &part[0], &part[1], &part[2], &part[3], &part[4],
                        &part[5]) != 6 ||
            part[4] > 255 || part[5] > 255 || part[4] * 256 + part[5] == 0)
        {
            // An unusable answer is itself shown as the reason.
            Fail(m_lastResult);
            return false;
        }
        if (ConnectSocket(m_data, m_peerAddress, static_cast<unsigned short>(part[4] * 256 + part[5])))
            return true;
        // The data port refused or did not answer.
        m_dataConnectionFailed = !m_cancelled;
        return false;
    }

    // Active: listen on the address the control connection leaves from.
    sockaddr_in local{};
    socklen_t length = sizeof(local);
    CloseSocket(m_listener);
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_listener < 0 || ::getsockname(m_control, reinterpret_cast<sockaddr*>(&local), &length) != 0)
    {
        Fail(wxSysErrorMsgStr(errno));
        CloseSocket(m_listener);
        return false;
    }
    // Port 0 lets the system pick a free one; the second getsockname below finds out which.
    local.sin_port = 0;
    length = sizeof(local);
    if (::bind(m_listener, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0 ||
        ::listen(m_listener, 1) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&local), &length) != 0)
    {
        Fail(wxSysErrorMsgStr(errno));
        CloseSocket(m_listener);
        return false;
    }
    const unsigned long address = ntohl(local.sin_addr.s_addr);
    const unsigned port = ntohs(local.sin_port);
    // PORT wants the address and port as bytes, high byte first: port 5001 becomes 19 (5001 >> 8)
    // and 137 (5001 & 0xff).
    const wxString argument = wxString::Format("%lu,%lu,%lu,%lu,%u,%u", (address >> 24) & 0xff,
                                               (address >> 16) & 0xff, (address >> 8) & 0xff, address & 0xff,
                                               port >> 8, port & 0xff);
    if (Command("PORT", argument) / 100 != 2)
    {
        CloseSocket(m_listener);
        return false;
    }
    return true;
}

// The order matters: transfer type, data connection, then the command that uses it. True means the
// server announced the transfer and m_data is connected.
bool CFtpClient::StartTransfer(const wxString& verb, const wxString& path)
{
    m_dataBroken = false;
    m_dataTimedOut = false;
    m_dataConnectionFailed = false;
    // Sent once for each connection. Binary type keeps the server from converting line ends.
    if (!m_binary)
    {
        if (Command("TYPE", "I") / 100 != 2)
            return false;
        m_binary = true;
    }
    // Checked before the data connection is opened, so that a refused name
    // leaves no connection behind.
    if (HasControlCharacter(path))
    {
        Fail(_("Invalid command argument."));
        return false;
    }
    if (!OpenDataConnection())
        return false;
    const int code = Command(verb, path);
    // A 1xx reply such as 150 announces the transfer; its final reply comes later and is read by
    // the Finish methods. Anything else, such as 550, means no data will follow.
    if (code / 100 != 1)
    {
        CloseSocket(m_data);
        CloseSocket(m_listener);
        // "425 Can't open data connection."
        m_dataConnectionFailed = code == 425;
        return false;
    }
    if (!m_passive)
    {
        // Only the server's own connection is taken; any other caller is
        // turned away.
        const long long deadline = DeadlineMs();
        while (m_data < 0)
        {
            const Wait wait = WaitFor(m_listener, POLLIN, deadline);
            if (wait == Wait::TimedOut)
                Fail(_("No answer from the server in time."));
            if (wait != Wait::Ready)
            {
                CloseSocket(m_listener);
                // A cancellation or a poll error is not counted as a failed data connection, only
                // a server that never connected.
                m_dataConnectionFailed = wait == Wait::TimedOut;
                return false;
            }
            sockaddr_in peer{};
            socklen_t length = sizeof(peer);
            const int fd = ::accept4(m_listener, reinterpret_cast<sockaddr*>(&peer), &length,
                                     SOCK_NONBLOCK | SOCK_CLOEXEC);
            // The caller may have gone again before it was accepted; the deadline still bounds the
            // loop.
            if (fd < 0)
                continue;
            // Both addresses are in network byte order, so they compare directly.
            if (peer.sin_addr.s_addr == m_peerAddress)
                m_data = fd;
            else
                ::close(fd);
        }
        // One connection serves one transfer, so no further caller is let in.
        CloseSocket(m_listener);
    }
    return true;
}

bool CFtpClient::StartUpload(const wxString& remotePath)
{
    return StartTransfer("STOR", remotePath);
}

bool CFtpClient::StartDownload(const wxString& remotePath)
{
    return StartTransfer("RETR", remotePath);
}

// Returns what one read brings, up to size. 0 means the end of the data or a failure; m_dataBroken
// tells them apart, so the outcome is known only after FinishDownload.
size_t CFtpClient::Receive(char* data, size_t size)
{
    if (m_data < 0 || size == 0)
        return 0;
    // The deadline starts anew with each call, so a slow transfer that keeps moving is not cut
    // off.
    const long long deadline = DeadlineMs();
    while (true)
    {
        const Wait wait = WaitFor(m_data, POLLIN, deadline);
        if (wait == Wait::TimedOut)
        {
            Fail(_("No answer from the server in time."));
            m_dataTimedOut = true;
        }
        if (wait != Wait::Ready)
        {
            m_dataBroken = true;
            return 0;
        }
        const ssize_t count = ::recv(m_data, data, size, 0);
        if (count > 0)
            return static_cast<size_t>(count);
        // The server marks the end of the data by closing the connection.
        if (count == 0)
            return 0;
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
        {
            Fail(wxSysErrorMsgStr(errno));
            m_dataBroken = true;
            return 0;
        }
    }
}

bool CFtpClient::FinishDownload()
{
    // Saved now because ReadReply overwrites m_lastResult.
    const bool broken = m_dataBroken;
    const wxString reason = m_lastResult;
    // Closed before the reply is read: when reading stopped early, a server still sending notices
    // and can end the transfer.
    CloseSocket(m_data);
    CloseSocket(m_listener);
    if (m_cancelled)
        return false;
    if (m_dataTimedOut)
    {
        // The server stalled a whole time-out already: its reply is not
        // waited for a second time.
        DropFrozenConnection();
        return false;
    }
    // Data that arrived without error still counts only when the server confirms it with a 2xx.
    const bool stored = ReadReply() / 100 == 2;
    if (broken)
    {
        // The reply does not hide why the data stopped.
        m_lastResult = reason;
        return false;
    }
    return stored;
}

// Gathers the whole listing before splitting it, so a line or a UTF-8 character divided between
// two reads stays whole. lines is empty when it fails.
bool CFtpClient::List(wxArrayString& lines)
{
    lines.clear();
    if (!StartTransfer("LIST", wxString()))
        return false;
    std::string bytes;
    char buffer[4096];
    bool tooLong = false;
    while (true)
    {
        const size_t count = Receive(buffer, sizeof(buffer));
        if (count == 0)
            break;
        // Checked before appending, so the text never passes the limit. Setting m_dataBroken makes
        // FinishDownload keep this reason instead of the server's reply.
        if (bytes.size() + count > MaxListingBytes)
        {
            tooLong = true;
            m_dataBroken = true;
            Fail(_("The folder listing is too long."));
            break;
        }
        bytes.append(buffer, count);
    }
    // FinishDownload runs even for a listing that is too long, as the connection still has a reply
    // to read.
    if (!FinishDownload() || tooLong)
        return false;

    size_t start = 0;
    while (start < bytes.size())
    {
        size_t end = bytes.find('\n', start);
        // The last line may lack its line end. For "a\r\nb" the first pass yields "a" and sets
        // start to 3, and the second takes "b" up to the end.
        if (end == std::string::npos)
            end = bytes.size();
        size_t stop = end;
        if (stop > start && bytes[stop - 1] == '\r')
            --stop;
        // Blank lines are dropped, so an empty string from FromUTF8 below can only mean invalid
        // UTF-8.
        if (stop > start)
        {
            wxString line = wxString::FromUTF8(bytes.data() + start, stop - start);
            // A server that does not speak UTF-8: every byte is one character.
            if (line.empty())
                line = wxString(bytes.data() + start, wxConvISO8859_1, stop - start);
            lines.push_back(line);
        }
        start = end + 1;
    }
    return true;
}

// May take fewer bytes than offered; the caller sends the rest with further calls. For a size
// above 0, a result of 0 means failure.
size_t CFtpClient::Send(const char* data, size_t size)
{
    if (m_data < 0 || size == 0)
        return 0;
    const long long deadline = DeadlineMs();
    while (true)
    {
        const Wait wait = WaitFor(m_data, POLLOUT, deadline);
        if (wait == Wait::TimedOut)
        {
            Fail(_("No answer from the server in time."));
            m_dataTimedOut = true;
        }
        if (wait != Wait::Ready)
        {
            m_dataBroken = true;
            return 0;
        }
        const ssize_t count = ::send(m_data, data, size, MSG_NOSIGNAL);
        if (count > 0)
            return static_cast<size_t>(count);
        if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
        {
            Fail(wxSysErrorMsgStr(errno));
            m_dataBroken = true;
            return 0;
        }
    }
}

// True only when all data went out without error and the server confirmed the file with a 2xx
// reply.
bool CFtpClient::FinishUpload()
{
    // Closing the data connection is what tells the server that the file is complete, so it must
    // happen before the reply is awaited.
    CloseSocket(m_data);
    CloseSocket(m_listener);
    if (m_cancelled)
        return false;
    if (m_dataTimedOut)
    {
        // The server took no data for a whole time-out: waiting as long
        // again for its verdict would double the wait.
        DropFrozenConnection();
        return false;
    }
    const bool broken = m_dataBroken;
    const wxString reason = m_lastResult;
    const bool stored = ReadReply() / 100 == 2;
    // Unlike in FinishDownload, a refusal from the server replaces the local reason: a 552 for
    // lack of space says more than a broken connection. The local reason returns when the server
    // claims success or gives no text.
    if (broken)
    {
        // The reply does not hide why the data stopped.
        if (stored || m_lastResult.empty())
            m_lastResult = reason;
        return false;
    }
    return stored;
}

// Gives up the control connection as well, or a late reply to the stalled transfer would be taken
// for the answer to the next command.
void CFtpClient::DropFrozenConnection()
{
    CloseSocket(m_data);
    CloseSocket(m_listener);
    CloseSocket(m_control);
    m_pending.clear();
}

void CFtpClient::Close()
{
    CloseSocket(m_data);
    CloseSocket(m_listener);
    // After a cancellation a reply may still be outstanding, so QUIT is left out and the socket
    // simply closed.
    if (m_control >= 0 && !m_cancelled)
    {
        // The goodbye must not hide the reply that explains a failure.
        const wxString lastResult = m_lastResult;
        Command("QUIT");
        m_lastResult = lastResult;
    }
    CloseSocket(m_control);
    // Leftover bytes would otherwise be read as the greeting of the next connection.
    m_pending.clear();
}
