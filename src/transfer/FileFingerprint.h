#pragma once

#include <wx/defs.h>
#include <wx/string.h>

#include <cstddef>

// The size and a 64-bit FNV-1a hash of a file's bytes: enough to tell
// whether a file still holds exactly what a publish wrote, not a guard
// against a forger.
class CFileFingerprint
{
public:
    void Add(const void* data, size_t size);
    wxULongLong_t GetSize() const { return m_size; }
    wxUint64 GetHash() const { return m_hash; }
    bool operator==(const CFileFingerprint& other) const
    {
        return m_size == other.m_size && m_hash == other.m_hash;
    }
    bool operator!=(const CFileFingerprint& other) const { return !(*this == other); }

    // The fingerprint of what the open descriptor reads from its position to
    // its end; false on a read error.
    static bool OfDescriptor(int fd, CFileFingerprint& result);
    // The fingerprint of the file at path (a link is followed); false when
    // it cannot be read.
    static bool OfFile(const wxString& path, CFileFingerprint& result);
    // A fingerprint of the given size and hash, as a record keeps it.
    static CFileFingerprint Of(wxULongLong_t size, wxUint64 hash);

private:
    wxULongLong_t m_size = 0;
    wxUint64 m_hash = 14695981039346656037ULL;
};
