#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One undo snapshot: an owner's record held as a row of immutable segments,
// cut where the bytes themselves say, so that an edit moves no cut far from
// it. A snapshot made after another takes over that one's segments wherever
// the bytes are the same: a history of small edits holds about one record
// plus the segments that changed.
class CUndoSnapshot
{
public:
    struct Segment
    {
        std::string Bytes;
        // Key of the length and the first and last bytes: equal bytes have
        // equal keys.
        std::size_t Hash;
    };
    using SegmentPtr = std::shared_ptr<const Segment>;

    // Holds the size bytes at data; previous (may be null) lends the segments
    // that hold the same bytes, which are then shared rather than copied.
    CUndoSnapshot(const void* data, std::size_t size, const CUndoSnapshot* previous);
    CUndoSnapshot(const CUndoSnapshot&) = delete;
    CUndoSnapshot& operator=(const CUndoSnapshot&) = delete;

    std::size_t Size() const { return m_size; }
    // Whether the record is exactly these bytes.
    bool Equals(const void* data, std::size_t size) const;
    // Copies the record's Size() bytes to target.
    void CopyTo(void* target) const;
    std::string Bytes() const;
    const std::vector<SegmentPtr>& Segments() const { return m_segments; }

    // Offsets into the record that its owner marked while writing it (where
    // each of its parts begins, and where the last ends), ascending; empty
    // when none were marked. Equal marks are shared with previous.
    using Marks = std::vector<std::uint32_t>;
    void SetMarks(Marks marks, const CUndoSnapshot* previous);
    const Marks& GetMarks() const;
    // The marks' storage, one for snapshots sharing them; null without.
    const Marks* MarksHeld() const { return m_marks.get(); }

    // Which state of its owner the snapshot holds, as the history keeping it
    // numbers them; never 0.
    std::uint64_t State = 0;

    // Segments are cut after at least MinSegment and at most MaxSegment bytes.
    static constexpr std::size_t MinSegment = 512;
    static constexpr std::size_t MaxSegment = 16384;

private:
    std::vector<SegmentPtr> m_segments;
    std::size_t m_size;
    std::shared_ptr<const Marks> m_marks;
};
