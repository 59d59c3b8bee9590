#pragma once

#include <wx/thread.h>

#include <memory>

#include "platform/HttpClient.h"

class CDownloadReceiver;

// Fetches the online extension list from the extension server into
// "extensions.xml" on a worker thread of its own (detached: it deletes
// itself), then reports to the dialog with a command event of id 999: the
// integer 1 when the server answered (an error status leaves the previous
// list as it was), 0 otherwise, with the text "Error: Extension server
// returned no data." for the dialog to show first.
class wxDownloadXmlThread : public wxThread
{
public:
    // The request that fetches the list, relative to the server.
    static const char ListRequest[];

    wxDownloadXmlThread(const std::shared_ptr<CDownloadReceiver>& parent, const wxString& server,
                        const wxString& listFile, long timeoutSeconds);

    // The whole request on the calling thread; the result code as above, and
    // the message for the user in message (empty when there is none).
    int Download(wxString& message);

protected:
    ExitCode Entry() override;

private:
    std::shared_ptr<CDownloadReceiver> m_parent;
    CHttpClient m_http;
    wxString m_file;
};
