/*
 * Fetches http and https addresses with a libcurl that is opened at run time, handing the body
 * piece by piece to a sink. Get and GetToFile supply different sinks, a string or a temporary
 * file, and both go through Perform, which resolves the target, sets up a new curl handle and
 * turns the outcome into a status code and an error text. While a request runs, libcurl calls
 * OnBody, which shares a Transfer record on Perform's stack with it and leaves there why it
 * aborted. Headers and a post body set beforehand stay with the instance and go out with later
 * requests too.
 */
#include "platform/HttpClient.h"

#include "platform/AtomicFileWriter.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <mutex>
#include <type_traits>

namespace
{
const long ConnectTimeoutSeconds = 15;
const long MaxRedirects = 5;

// libcurl is loaded at the first request, not with the program: it brings
// some thirty libraries (TLS, Kerberos, LDAP, SSH ...) whose loading every
// start would pay for a fetch that most sessions never make.
struct CurlCalls
{
    // decltype only takes the types from the curl header, so these members create no link-time
    // need for the library.
    decltype(&curl_global_init) GlobalInit = nullptr;
    decltype(&curl_easy_init) EasyInit = nullptr;
    decltype(&curl_easy_setopt) EasySetopt = nullptr;
    decltype(&curl_easy_perform) EasyPerform = nullptr;
    decltype(&curl_easy_getinfo) EasyGetinfo = nullptr;
    decltype(&curl_easy_strerror) EasyStrerror = nullptr;
    decltype(&curl_easy_cleanup) EasyCleanup = nullptr;
    decltype(&curl_slist_append) SlistAppend = nullptr;
    decltype(&curl_slist_free_all) SlistFreeAll = nullptr;

    bool Load()
    {
        void* library = nullptr;
        for (const char* name : {"libcurl.so.4", "libcurl-gnutls.so.4"})
            if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL)))
                break;
        if (!library)
            return false;
        // Stores one symbol in its typed pointer; a missing symbol ends the && chain below and
        // makes Load fail. The handle is not closed after success, since the pointers are valid
        // only while the library stays loaded.
        const auto get = [library](auto& call, const char* name) {
            call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(library, name));
            return call != nullptr;
        };
        return get(GlobalInit, "curl_global_init") && get(EasyInit, "curl_easy_init") &&
               get(EasySetopt, "curl_easy_setopt") && get(EasyPerform, "curl_easy_perform") &&
               get(EasyGetinfo, "curl_easy_getinfo") && get(EasyStrerror, "curl_easy_strerror") &&
               get(EasyCleanup, "curl_easy_cleanup") && get(SlistAppend, "curl_slist_append") &&
               get(SlistFreeAll, "curl_slist_free_all");
    }
};

// The library's calls, loaded and initialised once; null when it cannot be
// loaded.
const CurlCalls* Curl()
{
    static std::once_flag once;
    static CurlCalls calls;
    static bool loaded = false;
    // Threads arriving together wait here until the one load has ended. A failure is remembered as
    // well, so later requests fail at once without another try.
    std::call_once(once, [] {
        loaded = calls.Load() && calls.GlobalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    });
    return loaded ? &calls : nullptr;
}

struct Transfer
{
    const std::function<bool(const char*, size_t)>* sink;
    size_t maxSize;
    size_t received;
    bool tooLarge;
    bool sinkFailed;
};

// libcurl's write callback. Returning fewer bytes than were offered makes libcurl abort the
// transfer, so the flag set first tells Perform the true cause. A piece that would cross the limit
// is refused whole: with maxSize 100 and 90 received, a piece of 20 never reaches the sink.
size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    Transfer* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->received + bytes > transfer->maxSize)
    {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->received += bytes;
    if (!(*transfer->sink)(data, bytes))
    {
        transfer->sinkFailed = true;
        return 0;
    }
    return bytes;
}

bool HasScheme(const wxString& target)
{
    const wxString lower = target.Lower();
    return lower.StartsWith("http://") || lower.StartsWith("https://");
}

// True when the target begins with a scheme of any kind ("ftp:", "file:"),
// so it is a whole address and not a path on the server.
bool HasAnyScheme(const wxString& target)
{
    // The first character must be a letter, so "/a:b" stops at its slash and counts as a path,
    // while "ftp:" reaches the colon and counts as an address.
    for (size_t i = 0; i < target.length(); ++i)
    {
        const wxUint32 c = target[i].GetValue();
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (c == ':')
            return i > 0;
        if (!letter && (i == 0 || (!digit && c != '+' && c != '-' && c != '.')))
            return false;
    }
    return false;
}
} // namespace

CHttpClient::CHttpClient()
    : m_timeoutSeconds(60), m_maxSize(64 * 1024 * 1024), m_responseCode(0)
{
}

void CHttpClient::SetHeader(const wxString& name, const wxString& value)
{
    m_headers.push_back(name + ": " + value);
}

wxString CHttpClient::ResolveUrl(const wxString& target) const
{
    if (HasAnyScheme(target) || m_server.empty())
        return target;
    wxString base = m_server;
    if (base.EndsWith("/"))
        base.RemoveLast();
    return target.StartsWith("/") ? base + target : base + "/" + target;
}

bool CHttpClient::Perform(const wxString& target, const std::function<bool(const char*, size_t)>& sink)
{
    m_responseCode = 0;
    m_error.clear();

    const wxString url = ResolveUrl(target);
    // Checked after resolving, so it also refuses a path given with no server set, and a server
    // address of another scheme.
    if (!HasScheme(url))
    {
        m_error = "only http and https addresses can be fetched: " + url;
        return false;
    }

    const CurlCalls* calls = Curl();
    if (!calls)
    {
        m_error = "the web client library (libcurl) cannot be loaded";
        return false;
    }
    CURL* curl = calls->EasyInit();
    if (!curl)
    {
        m_error = "cannot start a transfer";
        return false;
    }

    curl_slist* headers = nullptr;
    // curl_slist_append copies the string, so the temporary UTF-8 buffer may go after each call;
    // the list itself must live until the transfer has ended.
    for (const wxString& header : m_headers)
        headers = calls->SlistAppend(headers, header.utf8_str());

    Transfer transfer = {&sink, m_maxSize, 0, false, false};
    char errorBuffer[CURL_ERROR_SIZE] = "";
    const std::string address(url.utf8_str());

    // These calls go through a variadic pointer, so nothing converts the arguments: number options
    // need a real long (hence 1L) or, for the _LARGE ones, a curl_off_t.
    calls->EasySetopt(curl, CURLOPT_URL, address.c_str());
    calls->EasySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Holds redirects to the same two schemes, which the check on the first address cannot do.
    calls->EasySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    calls->EasySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    calls->EasySetopt(curl, CURLOPT_MAXREDIRS, MaxRedirects);
    // Keeps libcurl from using signals for its time-outs, which would disturb a program with
    // several threads.
    calls->EasySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    // The connection gets at most 15 seconds, and less when the whole request has less: a time-out
    // of 10 gives 10 for both.
    calls->EasySetopt(curl, CURLOPT_CONNECTTIMEOUT, std::min(ConnectTimeoutSeconds, m_timeoutSeconds));
    calls->EasySetopt(curl, CURLOPT_TIMEOUT, m_timeoutSeconds);
    // Ends the request early when the server announces too large a size; OnBody counts the bytes
    // for answers that announce none.
    calls->EasySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_maxSize));
    // Makes a status of 400 or above a failed transfer, so the text of an error page does not
    // reach the sink.
    calls->EasySetopt(curl, CURLOPT_FAILONERROR, 1L);
    calls->EasySetopt(curl, CURLOPT_USERAGENT, "Orvelle");
    calls->EasySetopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    calls->EasySetopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    calls->EasySetopt(curl, CURLOPT_WRITEDATA, &transfer);
    if (headers)
        calls->EasySetopt(curl, CURLOPT_HTTPHEADER, headers);
    if (!m_postBuffer.empty())
    {
        // libcurl does not copy this data, so m_postBuffer must stay unchanged until EasyPerform
        // returns. The explicit size lets the body hold zero bytes.
        calls->EasySetopt(curl, CURLOPT_POSTFIELDS, m_postBuffer.data());
        calls->EasySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_postBuffer.size()));
    }

    const CURLcode result = calls->EasyPerform(curl);
    calls->EasyGetinfo(curl, CURLINFO_RESPONSE_CODE, &m_responseCode);

    // The range still matters after CURLE_OK: a 304, for example, is no curl error but counts as a
    // failure here.
    bool ok = result == CURLE_OK && m_responseCode >= 200 && m_responseCode < 300;
    // The flags come before the general result because an abort by OnBody reaches curl only as a
    // write error, whose text would hide the reason.
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        m_error = wxString::Format("the answer is larger than %lu bytes", static_cast<unsigned long>(m_maxSize));
    else if (transfer.sinkFailed)
        m_error = "the answer could not be stored";
    else if (result != CURLE_OK)
        m_error = wxString::FromUTF8(errorBuffer[0] ? errorBuffer : calls->EasyStrerror(result));
    else if (!ok)
        m_error = wxString::Format("the server answered with status %ld", m_responseCode);
    if (!ok && m_error.empty())
        m_error = "the request failed";

    calls->SlistFreeAll(headers);
    calls->EasyCleanup(curl);
    return ok;
}

bool CHttpClient::Get(const wxString& target, std::string& body)
{
    body.clear();
    const bool ok = Perform(target, [&body](const char* data, size_t size) {
        body.append(data, size);
        return true;
    });
    // Pieces may have arrived before the failure, so the caller gets an empty body and not a cut
    // one.
    if (!ok)
        body.clear();
    return ok;
}

bool CHttpClient::GetToFile(const wxString& target, const wxString& file)
{
    // Opened before the request, so a folder that cannot be written to fails without any network
    // traffic.
    CAtomicFileWriter writer(file);
    if (!writer.IsOpen())
    {
        m_responseCode = 0;
        m_error = "cannot create a file beside '" + file + "'";
        return false;
    }
    if (!Perform(target, [&writer](const char* data, size_t size) { return writer.Write(data, size); }))
        return false; // the writer discards its temporary file
    // Only a complete 2xx answer gets this far. If the commit fails, the response code keeps the
    // server's success status and only the error text tells of it.
    if (!writer.Commit())
    {
        m_error = "cannot write '" + file + "'";
        return false;
    }
    return true;
}
