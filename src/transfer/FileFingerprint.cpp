/*
 * Computes fingerprints block by block through a fixed 16384-byte buffer, so memory use does not
 * grow with the file. OfFile opens and closes the descriptor, OfDescriptor reads it, and Add folds
 * each block into the running hash.
 */
#include "transfer/FileFingerprint.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

void CFileFingerprint::Add(const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    wxUint64 hash = m_hash;
    for (size_t i = 0; i < size; ++i)
    {
        // The xor comes before the multiplication, as FNV-1a demands; the unsigned product wraps
        // at 64 bits.
        hash ^= bytes[i];
        hash *= 1099511628211ULL;
    }
    m_hash = hash;
    m_size += size;
}

bool CFileFingerprint::OfDescriptor(int fd, CFileFingerprint& result)
{
    result = CFileFingerprint();
    char buffer[16384];
    while (true)
    {
        const ssize_t count = read(fd, buffer, sizeof(buffer));
        if (count == 0)
            return true;
        if (count < 0)
        {
            // A signal interrupted the read before any byte came, so it is simply repeated.
            if (errno == EINTR)
                continue;
            return false;
        }
        result.Add(buffer, static_cast<size_t>(count));
    }
}

bool CFileFingerprint::OfFile(const wxString& path, CFileFingerprint& result)
{
    const int fd = open(path.fn_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    const bool read = OfDescriptor(fd, result);
    close(fd);
    return read;
}

CFileFingerprint CFileFingerprint::Of(wxULongLong_t size, wxUint64 hash)
{
    CFileFingerprint result;
    result.m_size = size;
    result.m_hash = hash;
    return result;
}
