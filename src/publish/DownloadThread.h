#pragma once

#include "publish/UploadThread.h"

// Detached worker that fetches one remote file of one remote folder into a
// local file over an FTP connection of its own; reports as wxUploadThread.
// The transfer counts as done only when the server confirms it and, when
// the listed size is known, exactly that many bytes came.
class wxDownloadThread : public wxUploadThread
{
public:
    wxDownloadThread(const wxString& host, int port, bool passive, const wxString& userName,
                     const wxString& password, const wxString& remoteFolder, const wxString& localPath,
                     const std::shared_ptr<TargetLink>& target, int logLine, const wxString& remoteFileName);

    // The listed size in bytes; below 0 when unknown.
    wxLongLong_t m_nExpectedSize = -1;

protected:
    ExitCode Entry() override;

private:
    wxString m_strRemoteFileName;
};
