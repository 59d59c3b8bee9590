#pragma once

#include "transfer/UploadThread.h"

// Detached worker that fetches one remote file of one remote folder into a
// local file over an FTP connection of its own; reports as wxUploadThread.
// The transfer counts as done only when the server confirms it and, when
// the listed size is known, exactly that many bytes came. The bytes go to a
// new file beside the local path, which takes that path's place only on
// success; a failed or stopped download leaves no file behind and an older
// file at the path as it was.
class wxDownloadThread : public wxUploadThread
{
public:
    wxDownloadThread(const wxString& host, int port, bool passive, const wxString& userName,
                     const wxString& password, const wxString& remoteFolder, const wxString& localPath,
                     const std::shared_ptr<TargetLink>& target, int logLine, const wxString& remoteFileName);

    // The listed size in bytes; below 0 when unknown.
    wxLongLong_t m_nExpectedSize = -1;

    // How far a download with a known size may run past it before it is cut
    // off as failed: a server that sends more than it listed fills no disk.
    static constexpr wxLongLong_t SizeMargin = 64 * 1024;

    // The progress of received bytes out of expected ones in whole percent,
    // 0 to 100 (100 for an expected size of 0 or less).
    static int Percent(wxLongLong_t received, wxLongLong_t expected);

protected:
    ExitCode Entry() override;

private:
    wxString m_strRemoteFileName;
};
