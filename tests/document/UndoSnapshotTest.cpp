#include "document/UndoSnapshot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace
{
// A record of items bytes that looks like an archive: many similar
// items (names, numbers, runs of zeros) rather than noise.
std::string Record(size_t items)
{
    std::string record;
    std::uint32_t state = 12345;
    for (size_t i = 0; i < items; ++i)
    {
        state = state * 1103515245u + 12345u;
        record += "\x01\x00\x00\x00CZelvanObject"s;
        record += "Box" + std::to_string(i);
        record.append(8, '\0');
        record += std::to_string(state % 1000) + "," + std::to_string((state >> 10) % 700);
        record.push_back(static_cast<char>(state >> 24));
        record += "\x02onload\x00target"s;
    }
    return record;
}

std::vector<size_t> SegmentSizes(const CUndoSnapshot& snapshot)
{
    std::vector<size_t> sizes;
    for (const CUndoSnapshot::SegmentPtr& segment : snapshot.Segments())
        sizes.push_back(segment->Bytes.size());
    return sizes;
}

// The bytes of segments of after that before does not hold.
size_t FreshBytes(const CUndoSnapshot& before, const CUndoSnapshot& after)
{
    std::set<const CUndoSnapshot::Segment*> held;
    for (const CUndoSnapshot::SegmentPtr& segment : before.Segments())
        held.insert(segment.get());
    size_t fresh = 0;
    for (const CUndoSnapshot::SegmentPtr& segment : after.Segments())
        if (!held.count(segment.get()))
            fresh += segment->Bytes.size();
    return fresh;
}

struct EditCase
{
    const char* name;
    std::function<std::string(const std::string&)> edit;
    // The most fresh bytes the edited snapshot may hold beside the first.
    size_t freshAtMost;
};

// A segment holds at most MaxSegment bytes: a local edit renews about two.
const size_t Local = CUndoSnapshot::MaxSegment;
} // namespace

// Every edit: the second snapshot holds the edited record byte for byte,
// cut exactly as a snapshot made without a predecessor (so cuts never drift
// along a history), and stores fresh only what lies near the edits.
TEST(UndoSnapshotTest, SharesWhatAnEditLeftAndHoldsTheEditedRecordExactly)
{
    const std::string base = Record(3000);
    ASSERT_GT(base.size(), 150000u);
    const size_t middle = base.size() / 2;
    const std::vector<EditCase> cases = {
        {"unchanged", [](const std::string& r) { return r; }, 0},
        {"one byte at the start", [](std::string r) { r[0] ^= 1; return r; }, Local},
        {"one byte in the middle", [&](std::string r) { r[middle] ^= 1; return r; }, Local},
        {"last byte", [](std::string r) { r.back() ^= 1; return r; }, Local},
        {"bytes inserted at the start", [](const std::string& r) { return "new" + r; }, Local},
        {"bytes inserted in the middle", [&](std::string r) { return r.insert(middle, "Box9999 moved"); }, Local},
        {"bytes appended", [](const std::string& r) { return r + "more"; }, Local},
        {"bytes removed in the middle", [&](std::string r) { return r.erase(middle, 300); }, Local},
        {"last bytes removed", [](const std::string& r) { return r.substr(0, r.size() - 5); }, Local},
        {"a count at the start and an item at the end",
         [](std::string r) {
             r[2] = 'X';
             return r + "\x01\x00\x00\x00CZelvanObjectBox3000"s;
         },
         2 * Local},
        {"two items swapped",
         [&](const std::string& r) {
             const size_t a = 10000, b = r.size() - 20000, length = 3000;
             return r.substr(0, a) + r.substr(b, length) + r.substr(a + length, b - a - length) + r.substr(a, length)
                    + r.substr(b + length);
         },
         4 * Local},
        {"all but a few bytes removed", [](const std::string& r) { return r.substr(100, 20); }, 20},
        {"emptied", [](const std::string&) { return std::string(); }, 0},
    };
    const CUndoSnapshot first(base.data(), base.size(), nullptr);
    ASSERT_EQ(first.Bytes(), base);
    for (const EditCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string edited = c.edit(base);
        const CUndoSnapshot second(edited.data(), edited.size(), &first);
        const CUndoSnapshot alone(edited.data(), edited.size(), nullptr);
        EXPECT_EQ(second.Size(), edited.size());
        EXPECT_TRUE(second.Bytes() == edited);
        EXPECT_EQ(SegmentSizes(second), SegmentSizes(alone));
        EXPECT_LE(FreshBytes(first, second), c.freshAtMost);
        EXPECT_TRUE(second.Equals(edited.data(), edited.size()));
        if (!edited.empty())
        {
            std::string other = edited;
            other[other.size() / 3] ^= 0x40;
            EXPECT_FALSE(second.Equals(other.data(), other.size()));
            EXPECT_FALSE(second.Equals(edited.data(), edited.size() - 1));
        }
    }
}

// Records built to meet the cutting's limits: too short to cut, one byte
// value throughout (no content cut, or one at every chance), and a record
// grown from nothing.
TEST(UndoSnapshotTest, RecordsAtTheLimitsOfCuttingHoldTheirBytes)
{
    const std::vector<std::string> records = {
        std::string(),
        std::string("x"),
        std::string(CUndoSnapshot::MinSegment, 'a'),
        std::string(CUndoSnapshot::MinSegment + 1, 'a'),
        std::string(3 * CUndoSnapshot::MaxSegment + 7, '\0'),
        std::string(3 * CUndoSnapshot::MaxSegment + 7, '\xff'),
    };
    for (size_t i = 0; i < records.size(); ++i)
    {
        SCOPED_TRACE(i);
        const CUndoSnapshot alone(records[i].data(), records[i].size(), nullptr);
        EXPECT_TRUE(alone.Bytes() == records[i]);
        for (const CUndoSnapshot::SegmentPtr& segment : alone.Segments())
            EXPECT_LE(segment->Bytes.size(), CUndoSnapshot::MaxSegment);
        for (const std::string& before : records)
        {
            const CUndoSnapshot previous(before.data(), before.size(), nullptr);
            const CUndoSnapshot next(records[i].data(), records[i].size(), &previous);
            EXPECT_TRUE(next.Bytes() == records[i]);
            EXPECT_EQ(SegmentSizes(next), SegmentSizes(alone));
        }
    }
}
