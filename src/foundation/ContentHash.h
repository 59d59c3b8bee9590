#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

// A 64-bit hash of bytes fed in pieces (XXH64): fast enough to cost little
// beside reading the bytes, for telling whether a file's content is the one
// seen before. It is no protection against bytes made to collide with
// a known hash; a secret seed makes that a guess.
class CContentHash
{
public:
    explicit CContentHash(std::uint64_t seed = 0);

    void Update(const void* data, size_t size);
    // The hash of every byte fed so far (more may follow).
    std::uint64_t Digest() const;

    // The hash of a regular file's bytes, with the size it had as opened;
    // false when it is no regular file, or could not be read to that size.
    static bool OfFile(const wxString& path, std::uint64_t seed, std::uint64_t& hash, unsigned long long& size);

private:
    std::uint64_t m_acc[4];
    std::uint64_t m_seed;
    unsigned long long m_total = 0;
    unsigned char m_buffer[32];
    size_t m_buffered = 0;
};
