/*
 * Hashes bytes in blocks of 32, each feeding four 64-bit accumulators with 8 bytes apiece. Update
 * mixes whole blocks at once and keeps the remainder in m_buffer, so the way the input is cut into
 * pieces does not affect the result. Digest folds the accumulators, the total length and the
 * remainder into one number without changing the object. OfFile runs a file through both and
 * checks that its length held still.
 */
#include "foundation/ContentHash.h"

#include "platform/FileCopy.h"

#include <cstring>
#include <vector>

#include <unistd.h>

namespace
{
// These multipliers define the hash: changing one gives other results for the same bytes.
constexpr std::uint64_t ContentHashP1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t ContentHashP2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t ContentHashP3 = 0x165667B19E3779F9ULL;
constexpr std::uint64_t ContentHashP4 = 0x85EBCA77C2B2AE63ULL;
constexpr std::uint64_t ContentHashP5 = 0x27D4EB2F165667C5ULL;

inline std::uint64_t ContentHashRotate(std::uint64_t value, int bits)
{
    // Bits must lie between 1 and 63; with 0 the right shift would be by 64, which is undefined.
    return (value << bits) | (value >> (64 - bits));
}

inline std::uint64_t ContentHashRead64(const unsigned char* bytes)
{
    // Assembling from single bytes, lowest first, gives the same value on every processor and
    // needs no alignment.
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

inline std::uint32_t ContentHashRead32(const unsigned char* bytes)
{
    // The casts come before the shifts: a byte of 128 or more shifted by 24 would not fit a signed
    // int.
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

inline std::uint64_t ContentHashRound(std::uint64_t acc, std::uint64_t input)
{
    // Unsigned overflow is intended here and throughout: the arithmetic is modulo 2 to the 64th.
    acc += input * ContentHashP2;
    acc = ContentHashRotate(acc, 31);
    return acc * ContentHashP1;
}

inline std::uint64_t ContentHashMerge(std::uint64_t acc, std::uint64_t value)
{
    acc ^= ContentHashRound(0, value);
    return acc * ContentHashP1 + ContentHashP4;
}

inline void ContentHashStripe(std::uint64_t* acc, const unsigned char* bytes)
{
    for (int lane = 0; lane < 4; ++lane)
        acc[lane] = ContentHashRound(acc[lane], ContentHashRead64(bytes + 8 * lane));
}
} // namespace

CContentHash::CContentHash(std::uint64_t seed)
    : m_acc{seed + ContentHashP1 + ContentHashP2, seed + ContentHashP2, seed, seed - ContentHashP1}, m_seed(seed)
{
}

void CContentHash::Update(const void* data, size_t size)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    m_total += size;
    // After every call fewer than 32 bytes stay buffered. With 20 waiting and 50 arriving, 12
    // complete the block, 32 are mixed directly and 6 are kept.
    if (m_buffered + size < sizeof(m_buffer))
    {
        // Passing a null pointer to memcpy is undefined even for size 0, so an empty update skips
        // it.
        if (size > 0)
            std::memcpy(m_buffer + m_buffered, bytes, size);
        m_buffered += size;
        return;
    }
    if (m_buffered > 0)
    {
        const size_t taken = sizeof(m_buffer) - m_buffered;
        std::memcpy(m_buffer + m_buffered, bytes, taken);
        ContentHashStripe(m_acc, m_buffer);
        bytes += taken;
        size -= taken;
        m_buffered = 0;
    }
    // Whole blocks are read straight from the caller's memory, without a copy.
    for (; size >= sizeof(m_buffer); bytes += sizeof(m_buffer), size -= sizeof(m_buffer))
        ContentHashStripe(m_acc, bytes);
    if (size > 0)
        std::memcpy(m_buffer, bytes, size);
    m_buffered = size;
}

std::uint64_t CContentHash::Digest() const
{
    std::uint64_t hash;
    // Below 32 bytes no block was ever mixed, so the accumulators hold only the seed and the hash
    // starts from that directly.
    if (m_total >= sizeof(m_buffer))
    {
        hash = ContentHashRotate(m_acc[0], 1) + ContentHashRotate(m_acc[1], 7) + ContentHashRotate(m_acc[2], 12) +
               ContentHashRotate(m_acc[3], 18);
        for (int lane = 0; lane < 4; ++lane)
            hash = ContentHashMerge(hash, m_acc[lane]);
    }
    else
    {
        hash = m_seed + ContentHashP5;
    }
    hash += static_cast<std::uint64_t>(m_total);
    const unsigned char* bytes = m_buffer;
    size_t left = m_buffered;
    // The remainder goes in eights, then at most one four, then single bytes: 31 bytes make three
    // eights, one four and three singles.
    for (; left >= 8; bytes += 8, left -= 8)
        hash = ContentHashRotate(hash ^ ContentHashRound(0, ContentHashRead64(bytes)), 27) * ContentHashP1 +
               ContentHashP4;
    if (left >= 4)
    {
        hash = ContentHashRotate(hash ^ (ContentHashRead32(bytes) * ContentHashP1), 23) * ContentHashP2 +
               ContentHashP3;
        bytes += 4;
        left -= 4;
    }
    for (; left > 0; ++bytes, --left)
        hash = ContentHashRotate(hash ^ (*bytes * ContentHashP5), 11) * ContentHashP1;
    // The closing shifts and multiplications let every input bit reach the whole result.
    hash ^= hash >> 33;
    hash *= ContentHashP2;
    hash ^= hash >> 29;
    hash *= ContentHashP3;
    hash ^= hash >> 32;
    return hash;
}

bool CContentHash::OfFile(const wxString& path, std::uint64_t seed, std::uint64_t& hash, unsigned long long& size)
{
    const int fd = CFileCopy::OpenRegularFile(path, &size);
    if (fd < 0)
        return false;
    CContentHash content(seed);
    std::vector<unsigned char> buffer(1 << 20);
    unsigned long long left = size;
    bool ok = true;
    while (left > 0)
    {
        // Never asks for more than the size found at opening, so a growing file cannot prolong the
        // loop.
        const ssize_t got = read(fd, buffer.data(), static_cast<size_t>(std::min<unsigned long long>(left, buffer.size())));
        // A signal interrupted the read before it delivered anything; try again.
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means that the file ended before its opening size.
        if (got <= 0)
        {
            ok = false;
            break;
        }
        content.Update(buffer.data(), static_cast<size_t>(got));
        left -= static_cast<unsigned long long>(got);
    }
    // Bytes past the size as opened: the file grew meanwhile.
    unsigned char more;
    ok = ok && read(fd, &more, 1) == 0;
    close(fd);
    // Set after a failure too, then covering only the bytes read, so callers must check the result
    // first.
    hash = content.Digest();
    return ok;
}
