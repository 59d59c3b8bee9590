// The ruler guide record: three items, bool, int and bool, whatever the
// body version; a record cut short or of the wrong items is refused.

#include "document/GuideLine.h"

#include "support/ArchiveBytes.h"
#include "support/LogCapture.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
ArchiveBytes::Bytes GuideBytes(bool horizontal, int position, bool locked)
{
    return ArchiveBytes::ItemBytes().Bool(horizontal).Int(position).Bool(locked).Get();
}
} // namespace

TEST(GuideLineRecord, WritesAndReadsTheThreeItemsExactly)
{
    struct Case
    {
        CGuideLine guide;
        int bodyVersion;
    };
    const Case cases[] = {
        {CGuideLine(true, 100, false), 0},
        {CGuideLine(false, 640, true), 0},
        {CGuideLine(true, -1, false), 0},
        {CGuideLine(false, INT_MAX, true), 0},
        {CGuideLine(true, INT_MIN, false), 0},
        {CGuideLine(false, 33, false), 1000}, // no version gate
    };
    for (const Case& c : cases)
    {
        CGuideLine guide = c.guide;
        const ArchiveBytes::Bytes bytes = StoreRecord(guide, c.bodyVersion);
        EXPECT_EQ(bytes, GuideBytes(c.guide.Horizontal, c.guide.Position, c.guide.Locked)) << c.guide.Position;
        CGuideLine read(true, 7, true);
        ASSERT_TRUE(LoadRecord(bytes, read, c.bodyVersion));
        EXPECT_EQ(read, c.guide);
    }
}

TEST(GuideLineRecord, ARecordCutShortOrOfOtherItemsIsRefused)
{
    LogCapture quiet; // the archive logs what it refuses
    const ArchiveBytes::Bytes whole = GuideBytes(false, 640, true);
    for (size_t length = 0; length < whole.size(); ++length)
    {
        CGuideLine read;
        EXPECT_FALSE(LoadRecord(ArchiveBytes::Bytes(whole.begin(), whole.begin() + length), read)) << length;
    }
    // An int where the flag belongs.
    CGuideLine read;
    EXPECT_FALSE(LoadRecord(ArchiveBytes::ItemBytes().Int(1).Int(640).Bool(true).Get(), read));
}
