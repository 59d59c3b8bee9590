/*
 * Collects the bytes in a temporary file and renames it over the target as the last step. Bytes
 * arrive through Write or through the stream, both on the same open file, and IsOk joins the
 * errors of the two ways. Commit ends the work; without a successful one, Discard removes the
 * temporary file.
 */
#include "foundation/SafeFileWriter.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace
{
// Creates a new file beside the target, never one that already exists, with
// the usual permissions of a new file.
bool CreateTempBeside(const wxString& target, wxFile& file, wxString& tempPath)
{
    const unsigned long pid = wxGetProcessId();
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        tempPath = wxString::Format("%s.~%lx-%d.tmp", target, pid, attempt);
        if (wxFileName::Exists(tempPath, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW))
            continue;
        // Without overwriting, Create fails if another process has made the same name since the
        // check above.
        return file.Create(tempPath, false, wxS_DEFAULT);
    }
    tempPath.clear();
    return false;
}
} // namespace

CSafeFileWriter::CSafeFileWriter(const wxString& target)
    : m_target(target)
    , m_ok(false)
    , m_committed(false)
{
    m_ok = CreateTempBeside(target, m_file, m_tempPath);
    if (!m_ok)
        wxLogError(_("Cannot create a file in the folder of \"%s\"."), target);
}

CSafeFileWriter::~CSafeFileWriter()
{
    if (!m_committed)
        Discard();
}

bool CSafeFileWriter::IsOk() const
{
    return m_ok && (!m_stream || m_stream->IsOk());
}

wxOutputStream& CSafeFileWriter::GetStream()
{
    // Made on first use. The stream only borrows m_file, and Commit destroys it, so the reference
    // must not be used afterwards.
    if (!m_stream)
        m_stream.reset(new wxFileOutputStream(m_file));
    return *m_stream;
}

bool CSafeFileWriter::Write(const void* data, size_t length)
{
    const char* bytes = static_cast<const char*>(data);
    size_t done = 0;
    // A write may take only part of the bytes: if 6 of 10 go out, the next round sends the last 4.
    // Zero written counts as failure and ends the loop.
    while (m_ok && done < length)
    {
        const size_t written = m_file.Write(bytes + done, length - done);
        if (written == 0)
            m_ok = false;
        done += written;
    }
    return m_ok;
}

bool CSafeFileWriter::Commit()
{
    if (m_committed)
        return false;
    bool ok = IsOk();
    if (m_stream)
    {
        // Close stands first so that it runs even after an earlier error; the file's own Close
        // below does the same.
        ok = m_stream->Close() && ok;
        m_stream.reset();
    }
    ok = ok && m_file.IsOpened() && m_file.Flush();
    if (m_file.IsOpened())
        ok = m_file.Close() && ok;

    if (ok && wxFileName::FileExists(m_target))
    {
        // A replaced file keeps its permissions.
        wxStructStat info;
        // Set on the temporary file before the rename, so the target never appears with other
        // permissions. The mask drops the file type bits: 0100640 becomes 0640.
        if (wxStat(m_target, &info) == 0)
            wxFileName(m_tempPath).SetPermissions(info.st_mode & 07777);
    }

    if (ok && wxRename(m_tempPath, m_target) != 0)
    {
        wxLogSysError(_("Cannot replace the file \"%s\"."), m_target);
        ok = false;
    }
    if (!ok)
    {
        Discard();
        m_ok = false;
        return false;
    }
    m_committed = true;
    return true;
}

bool CSafeFileWriter::WriteFile(const wxString& target, const void* data, size_t length)
{
    CSafeFileWriter writer(target);
    return writer.Write(data, length) && writer.Commit();
}

void CSafeFileWriter::Discard()
{
    // The stream refers to m_file, so it goes first.
    m_stream.reset();
    if (m_file.IsOpened())
        m_file.Close();
    if (!m_tempPath.empty())
    {
        // Discard may run twice, in a failed Commit and again in the destructor; the second
        // removal finds no file and should not log an error.
        wxLogNull noLog;
        wxRemoveFile(m_tempPath);
    }
}
