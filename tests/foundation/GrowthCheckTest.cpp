// The tests' growth check itself: linear work is within its bound, work
// growing with the square of its input is far past it, whatever the turns.

#include "support/GrowthCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
// Work of about count × count steps (or count steps), on the calling
// thread, that the compiler cannot leave out.
std::uint64_t GrowthSteps(std::uint64_t count, bool squared)
{
    volatile std::uint64_t sum = 0;
    const std::uint64_t inner = squared ? count : 64;
    for (std::uint64_t i = 0; i < count; ++i)
        for (std::uint64_t j = 0; j < inner; ++j)
            sum = sum + (i ^ j);
    return sum;
}
} // namespace

TEST(GrowthCheck, LinearWorkIsWithinTheBoundAndSquaredWorkIsNot)
{
    const struct
    {
        const char* what;
        std::uint64_t count;
        bool squared;
        bool within;
    } cases[] = {
        {"linear", 200000, false, true},
        {"squared", 3000, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        int calls[2] = {0, 0};
        const GrowthTimes times = MeasureGrowth(
            [&](bool twice) {
                ++calls[twice];
                return ThreadSecondsOf([&] { GrowthSteps(twice ? 2 * c.count : c.count, c.squared); });
            },
            3);
        EXPECT_EQ(times.WithinBound(), c.within) << times.Describe();
        EXPECT_EQ(times.bound, LinearGrowthBound);
        // The sizes ran as often, once more than measured (the untimed runs).
        EXPECT_EQ(calls[0], calls[1]);
        EXPECT_EQ(calls[0], times.turns + 1);
        EXPECT_GE(times.turns, 3);
        if (c.squared)
        {
            // More turns were taken before giving up, and the work stayed
            // near four times as long.
            EXPECT_GT(times.turns, 3);
            EXPECT_GT(times.twice, 3.2 * times.once) << times.Describe();
        }
    }
}

// The fastest turn of each size counts: a turn slowed by anything else
// does not make the work look as if it grew.
TEST(GrowthCheck, TheFastestTurnOfEachSizeCounts)
{
    int call = 0;
    const std::vector<double> seconds = {9, 9, 1.0, 50, 40, 2.1, 1.2, 2.0};
    const GrowthTimes times = MeasureGrowth([&](bool) { return seconds.at(size_t(call++)); }, 3);
    EXPECT_EQ(times.turns, 3);
    EXPECT_DOUBLE_EQ(times.once, 1.0);
    EXPECT_DOUBLE_EQ(times.twice, 2.0);
    EXPECT_TRUE(times.WithinBound());
}
