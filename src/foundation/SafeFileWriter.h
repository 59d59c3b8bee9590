#pragma once

#include <wx/file.h>
#include <wx/string.h>
#include <wx/wfstream.h>

#include <memory>

// Writes a file so that a failed or interrupted write never leaves a
// half-written file in place of the old one: the bytes go to a new file
// beside the target, which replaces the target only when Commit() finds that
// every byte arrived. Without Commit() the temporary file is removed.
class CSafeFileWriter
{
public:
    explicit CSafeFileWriter(const wxString& target);
    ~CSafeFileWriter();

    CSafeFileWriter(const CSafeFileWriter&) = delete;
    CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

    // True while the temporary file is open and every write succeeded.
    bool IsOk() const;

    // A stream over the temporary file, for writers that take a stream.
    wxOutputStream& GetStream();
    bool Write(const void* data, size_t length);

    // Flushes, closes and moves the temporary file over the target. A
    // replaced file keeps its permissions. Returns false and keeps the old
    // file on any failure.
    bool Commit();

    // The whole job for a buffer in memory.
    static bool WriteFile(const wxString& target, const void* data, size_t length);

private:
    void Discard();

    wxString m_target;
    wxString m_tempPath;
    wxFile m_file;
    std::unique_ptr<wxFileOutputStream> m_stream;
    bool m_ok;
    bool m_committed;
};
