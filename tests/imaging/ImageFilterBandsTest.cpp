#include "imaging/ImageFilter.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace
{
// Calls ForEachRowBand on a large picture's rows and counts the bands and
// the rows they cover.
void CountBands(int rows, long long pixels, int& bands, int& covered)
{
    std::atomic<int> calls{0}, sum{0};
    CImageEx::CImageFilter::ForEachRowBand(rows, pixels, [&](int first, int end) {
        ++calls;
        sum += end - first;
    });
    bands = calls;
    covered = sum;
}
} // namespace

// Work is shared among the processors the process may use (taskset, cgroup
// cpusets), never among all the machine has.
TEST(ImageFilterBands, NeverMoreThreadsThanUsableProcessors)
{
    cpu_set_t saved;
    ASSERT_EQ(0, sched_getaffinity(0, sizeof saved, &saved));
    const int usable = CPU_COUNT(&saved);
    int bands = 0, covered = 0;
    CountBands(3000, 12000000, bands, covered);
    EXPECT_EQ(covered, 3000);
    EXPECT_EQ(bands, std::min(usable, 16));

    int first = 0;
    while (!CPU_ISSET(first, &saved))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(0, sched_setaffinity(0, sizeof one, &one));
    CountBands(3000, 12000000, bands, covered);
    sched_setaffinity(0, sizeof saved, &saved);
    EXPECT_EQ(bands, 1) << "one processor: the work stays on this thread";
    EXPECT_EQ(covered, 3000);

    // Small pictures stay on this thread whatever the processors.
    CountBands(100, 10000, bands, covered);
    EXPECT_EQ(bands, 1);
    EXPECT_EQ(covered, 100);
}
