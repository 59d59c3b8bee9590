#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <string>

// Fetches web addresses over http and https (through libcurl), with a
// time-out and a limit on the size of the body. One request at a time; an
// instance may be used on any one thread.
class CHttpClient
{
public:
    CHttpClient();

    // The address that request targets given as a path ("/a/b?c") are
    // taken relative to, such as "http://example.com" or
    // "https://example.com:8443". Targets that are whole addresses (with a
    // scheme of their own) ignore it; only http and https are ever fetched.
    void SetServer(const wxString& baseUrl) { m_server = baseUrl; }
    const wxString& GetServer() const { return m_server; }

    // Adds a request header, "Name: value".
    void SetHeader(const wxString& name, const wxString& value);
    // A request body; a request with a body goes out as a POST, else a GET.
    void SetPostBuffer(const std::string& body) { m_postBuffer = body; }

    // Longest time a whole request may take, in seconds (default 60, at
    // least 1).
    void SetTimeout(long seconds) { m_timeoutSeconds = seconds < 1 ? 1 : seconds; }
    // Largest body accepted, in bytes (default 64 MiB); a longer body fails.
    void SetMaxSize(size_t bytes) { m_maxSize = bytes; }

    // The address a request target goes to.
    wxString ResolveUrl(const wxString& target) const;

    // Sends the request and collects the body. True only when a success
    // status (2xx) came back and the whole body arrived within the limits.
    bool Get(const wxString& target, std::string& body);

    // Like Get, writing the body to the file. The file is replaced only
    // when the request succeeded; on failure it is left as it was (absent
    // when it did not exist) and no partial file remains.
    bool GetToFile(const wxString& target, const wxString& file);

    // Status code of the last request; 0 when no status came back.
    long GetResponseCode() const { return m_responseCode; }
    // Why the last request failed; empty after a success.
    const wxString& GetError() const { return m_error; }

private:
    // Runs the request, handing each piece of the body to sink, which
    // returns false to abort.
    bool Perform(const wxString& target, const std::function<bool(const char*, size_t)>& sink);

    wxString m_server;
    wxArrayString m_headers;
    std::string m_postBuffer;
    long m_timeoutSeconds;
    size_t m_maxSize;
    long m_responseCode;
    wxString m_error;
};
