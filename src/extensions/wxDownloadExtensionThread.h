#pragma once

#include <wx/thread.h>

#include <memory>

class CDownloadReceiver;

// Fetches a package archive from the extension server into the temporary
// archive, unpacks it into the "extensions" folder on a worker thread of its
// own (detached: it deletes itself), then reports to the dialog with a
// command event of id 999: the integer 2 when the archive was received and
// written, else 0, and the path of the unpacked package in the text (empty
// when the archive held none or could not be unpacked).
class wxDownloadExtensionThread : public wxThread
{
public:
    // Biggest archive accepted.
    static constexpr size_t MaxArchiveBytes = 64 * 1024 * 1024;

    wxDownloadExtensionThread(const std::shared_ptr<CDownloadReceiver>& parent, const wxString& server,
                              const wxString& url, const wxString& archive, const wxString& folder,
                              long timeoutSeconds);

    // The request target on the extension server for the address of a list
    // entry: the path and query of an http or https address whatever host it
    // names (the request always goes to the extension server), a relative
    // address as it stands; empty for an address of any other scheme.
    static wxString RequestTarget(const wxString& url);

    // The whole job on the calling thread; the result code as above, and the
    // unpacked package in packagePath.
    int Download(wxString& packagePath);

protected:
    ExitCode Entry() override;

private:
    std::shared_ptr<CDownloadReceiver> m_parent;
    wxString m_server;
    wxString m_url;
    wxString m_archive;
    wxString m_folder;
    long m_timeoutSeconds;
};
