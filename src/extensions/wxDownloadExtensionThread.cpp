/*
 * Downloads one extension package, unpacks it and posts the outcome to the receiver, which the
 * shared pointer keeps alive. Entry runs on the worker thread and calls Download, which gets the
 * path to ask for from RequestTarget, fetches the archive file and unpacks it. The texts and the
 * timeout are set in the constructor and only read afterwards.
 */
#include "extensions/wxDownloadExtensionThread.h"

#include "extensions/DownloadReceiver.h"
#include "extensions/ExtensionManager.h"
#include "foundation/UrlFunctions.h"
#include "platform/HttpClient.h"

#include <wx/filename.h>

wxDownloadExtensionThread::wxDownloadExtensionThread(const std::shared_ptr<CDownloadReceiver>& parent,
                                                     const wxString& server, const wxString& url,
                                                     const wxString& archive, const wxString& folder,
                                                     long timeoutSeconds)
    : wxThread(wxTHREAD_DETACHED)
    , m_parent(parent)
    // Copies of the texts, so that the thread shares no string buffer.
    , m_server(server.wc_str())
    , m_url(url.wc_str())
    , m_archive(archive.wc_str())
    , m_folder(folder.wc_str())
    , m_timeoutSeconds(timeoutSeconds)
{
}

wxString wxDownloadExtensionThread::RequestTarget(const wxString& url)
{
    // Only the scheme is compared in lower case; the target is cut from url itself, so the path
    // keeps its case.
    const wxString lower = url.Lower();
    size_t start = 0;
    if (lower.StartsWith("http://"))
        start = 7;
    else if (lower.StartsWith("https://"))
        start = 8;
    else
    {
        // Any other scheme ("ftp:", "file:") is refused; a relative address
        // is a path on the server.
        const int colon = url.Find(':');
        const int slash = url.Find('/');
        // A colon after the first slash belongs to the path: get/a:b gives /get/a:b, while ftp:a
        // is refused.
        if (colon != wxNOT_FOUND && (slash == wxNOT_FOUND || colon < slash))
            return wxString();
        return url.StartsWith("/") ? url : "/" + url;
    }
    const size_t path = url.find_first_of("/?#", start);
    if (path == wxString::npos)
        return "/";
    wxString target = url.Mid(path);
    // A query may follow the host directly: host?x=1 after the scheme gives /?x=1.
    if (!target.StartsWith("/"))
        target.Prepend("/");
    const int fragment = target.Find('#');
    if (fragment != wxNOT_FOUND)
        target.Truncate(static_cast<size_t>(fragment));
    return target;
}

int wxDownloadExtensionThread::Download(wxString& packagePath)
{
    packagePath.clear();
    const wxString target = RequestTarget(m_url);
    if (target.empty() || m_archive.empty())
        return 0;

    CHttpClient http;
    http.SetServer(m_server);
    http.SetHeader("Content-Type", "application/x-www-form-urlencoded");
    http.SetTimeout(m_timeoutSeconds);
    http.SetMaxSize(MaxArchiveBytes);
    if (!DoHttpRequestToFile(http, target, m_archive) || !wxFileName::FileExists(m_archive))
        return 0;

    wxString found;
    // A refused or partly unpacked archive registers nothing.
    if (UnzipAllFiles(m_archive, m_folder, found))
        packagePath = found;
    // The archive has arrived, so the code is 2 even when unpacking failed; the empty packagePath
    // tells the receiver.
    return 2;
}

wxThread::ExitCode wxDownloadExtensionThread::Entry()
{
    wxString packagePath;
    int result = 0;
    try
    {
        result = Download(packagePath);
    }
    catch (...)
    {
        result = 0;
        packagePath.clear();
    }
    // Reached after an exception as well, so that the receiver is not left waiting for an answer.
    m_parent->Post(CExtensionManager::ID_DOWNLOAD_DONE, result, packagePath);
    return nullptr;
}
