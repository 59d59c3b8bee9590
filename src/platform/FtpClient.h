#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <string>

// A small FTP client: login, folders, listings, deletion, stored and
// fetched files, over IPv4, with passive or active data connections.
//
// Every wait (connecting, a server reply, a data connection, a write) ends
// at the time-out, and a reply longer than a fixed cap is refused, so a
// server that stalls or talks without end cannot hold the caller. Waits are
// cut into short slices that ask the cancel check, so a stop request ends
// the current step at once. A passive data connection always goes to the
// control connection's own peer; the address in the server's answer is
// ignored. An active one is taken only from that peer.
//
// One instance belongs to one thread at a time; the cancel check runs on it.
class CFtpClient
{
public:
    CFtpClient();
    ~CFtpClient();

    CFtpClient(const CFtpClient&) = delete;
    CFtpClient& operator=(const CFtpClient&) = delete;

    // Longest wait of each step, in seconds (default 60, at least 1).
    void SetTimeout(long seconds) { m_timeoutSeconds = seconds < 1 ? 1 : seconds; }
    void SetPassive(bool passive) { m_passive = passive; }
    // Asked while waiting; returning true ends the current step as failed.
    void SetCancelCheck(std::function<bool()> check) { m_cancelCheck = std::move(check); }

    // Connects to the host (port 0 is 21) and logs in. A user name or
    // password holding a control character is refused before connecting.
    bool Connect(const wxString& host, unsigned short port, const wxString& userName, const wxString& password);
    bool IsConnected() const { return m_control >= 0; }

    // The server's current folder; empty when it gave none.
    wxString Pwd();
    bool ChDir(const wxString& folder);
    bool MkDir(const wxString& folder);
    bool RmDir(const wxString& folder);
    // Deletes a file (DELE).
    bool Delete(const wxString& path);
    // Sends "SITE argument" and returns the reply code (0 when none came).
    int Site(const wxString& argument);
    // The long listing of the current folder (LIST), one entry per line,
    // without line ends; at most MaxListingBytes. False when the server
    // refused it or the transfer broke; the lines then stay empty.
    bool List(wxArrayString& lines);

    // Opens a data connection and asks the server to send the path there.
    bool StartDownload(const wxString& remotePath);
    // Reads up to size bytes of the download; 0 at its end, and when the
    // connection broke, stalled past the time-out or was cancelled (then
    // FinishDownload reports failure).
    size_t Receive(char* data, size_t size);
    // Ends the data connection and reads the server's verdict; true when
    // all data came and the server reports success.
    bool FinishDownload();

    // Opens a data connection and asks the server to store the path there.
    bool StartUpload(const wxString& remotePath);
    // Sends up to size bytes of the upload; returns how many went out, 0
    // when the connection broke, stalled past the time-out or was cancelled.
    size_t Send(const char* data, size_t size);
    // Ends the data connection and reads the server's verdict on the file;
    // true when it reports success.
    bool FinishUpload();

    // Says goodbye (when still possible) and closes the connection.
    void Close();

    // The server's last reply, its lines joined by "\n", or why the last
    // step failed on this side (no reply in time, a reply too long, ...).
    const wxString& GetLastResult() const { return m_lastResult; }
    // True when the last failure came from the cancel check.
    bool WasCancelled() const { return m_cancelled; }
    // True when the last StartUpload or StartDownload failed because no data
    // connection came about (refused, not answered in time, or the server
    // answered 425): a new control connection may well succeed.
    bool DataConnectionFailed() const { return m_dataConnectionFailed; }

    // True when the text holds a control character (below 0x20, or DEL),
    // which would end a command line and start another one.
    static bool HasControlCharacter(const wxString& text);

    // Cap on one reply, continuation lines included.
    static constexpr size_t MaxReplyBytes = 64 * 1024;
    // Cap on one folder listing.
    static constexpr size_t MaxListingBytes = 32 * 1024 * 1024;

private:
    enum class Wait
    {
        Ready,
        TimedOut,
        Cancelled,
        Failed
    };

    Wait WaitFor(int fd, short events, long long deadlineMs);
    long long DeadlineMs() const;
    void Fail(const wxString& reason);
    bool ConnectSocket(int& fd, unsigned long address, unsigned short port);
    bool SendAll(int fd, const std::string& bytes);
    // Sends a command line and reads the reply; returns its code (0 when
    // none came). The argument may hold no control character.
    int Command(const wxString& verb, const wxString& argument = wxString());
    int ReadReply();
    bool OpenDataConnection();
    // Sends the transfer command (STOR, RETR, LIST) on a fresh data
    // connection and waits for the server's side of it.
    bool StartTransfer(const wxString& verb, const wxString& path);
    void CloseSocket(int& fd);
    // Closes every connection without a goodbye; the last result stays.
    void DropFrozenConnection();

    int m_control = -1;
    int m_data = -1;
    int m_listener = -1;
    unsigned long m_peerAddress = 0; // network byte order
    std::string m_pending;           // bytes received after the last reply
    long m_timeoutSeconds = 60;
    bool m_passive = true;
    bool m_binary = false;
    bool m_cancelled = false;
    bool m_dataBroken = false;
    // The data connection stalled past the time-out: the server is taken
    // as frozen, and its reply is not waited for again.
    bool m_dataTimedOut = false;
    bool m_dataConnectionFailed = false;
    std::function<bool()> m_cancelCheck;
    wxString m_lastResult;
};
