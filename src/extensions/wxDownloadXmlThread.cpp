/*
 * Fetches the online extension list into a file and posts the outcome under the same event id as
 * the package download, with 1 rather than 2 for success. The constructor prepares the whole
 * request before the thread runs; Entry then calls Download and posts what it returns.
 */
#include "extensions/wxDownloadXmlThread.h"

#include "extensions/DownloadReceiver.h"
#include "extensions/ExtensionManager.h"
#include "foundation/UrlFunctions.h"

const char wxDownloadXmlThread::ListRequest[] = "/extensions/process.php?action=extensions.xml";

wxDownloadXmlThread::wxDownloadXmlThread(const std::shared_ptr<CDownloadReceiver>& parent,
                                         const wxString& server, const wxString& listFile, long timeoutSeconds)
    : wxThread(wxTHREAD_DETACHED)
    , m_parent(parent)
    , m_file(listFile.wc_str())
{
    // Copies of the texts, so that the thread shares no string buffer.
    m_http.SetServer(wxString(server.wc_str()));
    m_http.SetHeader("Content-Type", "application/x-www-form-urlencoded");
    m_http.SetPostBuffer("action=extensions.xml");
    m_http.SetTimeout(timeoutSeconds);
    m_http.SetMaxSize(CExtensionManager::MaxListBytes);
}

int wxDownloadXmlThread::Download(wxString& message)
{
    message.clear();
    if (DoHttpRequestToFile(m_http, ListRequest, m_file))
        return 1;
    // An error status is an answer: the previous list stays and is shown.
    const long status = m_http.GetResponseCode();
    // A failed request with status 404 thus returns 1 and an empty message, while one with status
    // 200 returns 0 and the error text.
    if (status >= 300)
        return 1;
    message = "Error: Extension server returned no data.";
    return 0;
}

wxThread::ExitCode wxDownloadXmlThread::Entry()
{
    wxString message;
    int result = 0;
    try
    {
        result = Download(message);
    }
    catch (...)
    {
        // Download clears the message first, so an exception would otherwise reach the user
        // without a text.
        result = 0;
        message = "Error: Extension server returned no data.";
    }
    m_parent->Post(CExtensionManager::ID_DOWNLOAD_DONE, result, message);
    return nullptr;
}
