#include "document/UndoSnapshot.h"

#include <array>
#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace
{
using Byte = unsigned char;

// Random values for the rolling hash, one a byte value (splitmix64).
constexpr std::array<std::uint64_t, 256> MakeGear()
{
    std::array<std::uint64_t, 256> gear{};
    std::uint64_t state = 0x4f72766c6c65ull;
    for (std::uint64_t& value : gear)
    {
        state += 0x9e3779b97f4a7c15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        value = z ^ (z >> 31);
    }
    return gear;
}
constexpr std::array<std::uint64_t, 256> Gear = MakeGear();

// A cut where the top 11 bits of the hash are 0: about every 2 KB beyond
// the least size. The hash covers the last 64 bytes only, so a cut depends
// on the bytes just before it and on where its segment began.
constexpr std::uint64_t CutMask = std::uint64_t(0x7ff) << 53;

// Segments of one key compared with a segment before it is stored anew.
constexpr int MaxTries = 4;

// The end of the segment that begins at begin.
std::size_t CutAfter(const Byte* data, std::size_t begin, std::size_t size)
{
    const std::size_t end = size - begin > CUndoSnapshot::MaxSegment ? begin + CUndoSnapshot::MaxSegment : size;
    if (end - begin <= CUndoSnapshot::MinSegment)
        return end;
    std::uint64_t hash = 0;
    for (std::size_t at = begin + CUndoSnapshot::MinSegment; at < end; ++at)
    {
        hash = (hash << 1) + Gear[data[at]];
        if ((hash & CutMask) == 0)
            return at + 1;
    }
    return end;
}

std::size_t HashOf(const Byte* data, std::size_t size)
{
    return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(data), size));
}

bool Same(const CUndoSnapshot::Segment& segment, const Byte* data)
{
    return std::memcmp(segment.Bytes.data(), data, segment.Bytes.size()) == 0;
}
} // namespace

// Every snapshot's segments are the cuts the rolling hash makes from the start
// of its record, and a cut depends only on where its segment began and on the
// segment's bytes. So the previous snapshot's segments hold wherever the bytes
// are the same from the start (the common head) and, once a cut of the new
// record meets one of the previous at the same distance from the end inside
// the common tail, up to the end. What lies between is cut afresh; a segment
// there that the previous snapshot held elsewhere is still shared.
CUndoSnapshot::CUndoSnapshot(const void* data, std::size_t size, const CUndoSnapshot* previous)
    : m_size(size)
{
    const Byte* bytes = static_cast<const Byte*>(data);
    static const std::vector<SegmentPtr> none;
    const std::vector<SegmentPtr>& old = previous ? previous->m_segments : none;
    const std::size_t count = old.size();

    // The common head: whole segments with the same bytes at the same place.
    // The previous record's last segment was cut by its end, so it holds only
    // when the new record ends there too.
    std::size_t head = 0;
    std::size_t at = 0;
    while (head < count)
    {
        const std::size_t length = old[head]->Bytes.size();
        const bool last = head + 1 == count;
        if (length > size - at || (last && at + length != size) || !Same(*old[head], bytes + at))
            break;
        m_segments.push_back(old[head]);
        at += length;
        ++head;
    }
    if (head == count && at == size)
        return;

    // The common tail: whole segments, from the last, with the same bytes at
    // the same distance from the end, never reaching into the head.
    std::size_t tail = count;
    std::size_t tailLength = 0;
    while (tail > head)
    {
        const std::size_t length = old[tail - 1]->Bytes.size();
        if (length > size - at - tailLength || !Same(*old[tail - 1], bytes + size - tailLength - length))
            break;
        tailLength += length;
        --tail;
    }

    // The previous snapshot's segments between head and tail, by hash.
    std::unordered_multimap<std::size_t, const SegmentPtr*> lent;
    for (std::size_t index = head; index < tail; ++index)
        lent.emplace(old[index]->Hash, &old[index]);

    // Where the tail's segments begin in the new record, the first first.
    std::size_t next = tail;
    std::size_t nextAt = size - tailLength;
    while (at < size)
    {
        if (next < count && at == nextAt)
        {
            m_segments.insert(m_segments.end(), old.begin() + static_cast<std::ptrdiff_t>(next), old.end());
            return;
        }
        const std::size_t end = CutAfter(bytes, at, size);
        const std::size_t length = end - at;
        const std::size_t hash = HashOf(bytes + at, length);
        // A few segments of the same key are tried at most: records built to
        // share keys cost no more than a missed sharing.
        const SegmentPtr* shared = nullptr;
        auto range = lent.equal_range(hash);
        int tries = 0;
        for (auto it = range.first; it != range.second && !shared && tries < MaxTries; ++it, ++tries)
        {
            if ((*it->second)->Bytes.size() == length && Same(**it->second, bytes + at))
                shared = it->second;
        }
        if (shared)
            m_segments.push_back(*shared);
        else
            m_segments.push_back(std::make_shared<const Segment>(
                Segment{std::string(reinterpret_cast<const char*>(bytes + at), length), hash}));
        at = end;
        while (next < count && nextAt < at)
            nextAt += old[next++]->Bytes.size();
    }
}

bool CUndoSnapshot::Equals(const void* data, std::size_t size) const
{
    if (size != m_size)
        return false;
    const Byte* at = static_cast<const Byte*>(data);
    for (const SegmentPtr& segment : m_segments)
    {
        if (!Same(*segment, at))
            return false;
        at += segment->Bytes.size();
    }
    return true;
}

void CUndoSnapshot::CopyTo(void* target) const
{
    char* at = static_cast<char*>(target);
    for (const SegmentPtr& segment : m_segments)
    {
        std::memcpy(at, segment->Bytes.data(), segment->Bytes.size());
        at += segment->Bytes.size();
    }
}

std::string CUndoSnapshot::Bytes() const
{
    std::string bytes(m_size, '\0');
    CopyTo(bytes.data());
    return bytes;
}

void CUndoSnapshot::SetMarks(Marks marks, const CUndoSnapshot* previous)
{
    if (marks.empty())
        m_marks.reset();
    else if (previous && previous->m_marks && *previous->m_marks == marks)
        m_marks = previous->m_marks;
    else
        m_marks = std::make_shared<const Marks>(std::move(marks));
}

const CUndoSnapshot::Marks& CUndoSnapshot::GetMarks() const
{
    static const Marks none;
    return m_marks ? *m_marks : none;
}
