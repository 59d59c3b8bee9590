#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <malloc.h>
#include <sstream>
#include <string>

// Growth checks: the same work at one size and at twice that size, measured
// in one run of the test. What is compared is the ratio of the two times,
// never a time against the clock, so that a slow or busy machine does not
// count: both sizes run once first, then in turns, and the fastest run of
// each size is kept (load that falls on a run only makes it slower). Work
// done on the test's own thread is best timed with ThreadSecondsOf.

struct GrowthTimes
{
    double once = 0;   // seconds for the work at its size
    double twice = 0;  // seconds for the work at twice the size

    // True when twice the input took at most `factor` times as long (a few
    // milliseconds of grace, for work too quick to measure well).
    bool AtMost(double factor) const { return twice <= factor * once + 0.005; }
    std::string Describe() const
    {
        std::ostringstream text;
        text << once << " s at the size, " << twice << " s at twice the size";
        return text.str();
    }
};

// Seconds the callable takes.
template <typename Work>
double SecondsOf(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Processor seconds the calling thread spends on the callable: for work
// done on the calling thread alone, the time it waits for a processor on a
// busy machine does not count.
template <typename Work>
double ThreadSecondsOf(Work&& work)
{
    timespec start{};
    timespec end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    work();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    return static_cast<double>(end.tv_sec - start.tv_sec) + static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e9;
}

// While it lives, memory the process frees stays with it instead of going
// back to the system, so that work which takes much memory and runs in turns
// at two sizes does not touch fresh pages each time: a loaded machine makes
// those dear in a way that has nothing to do with the work measured.
struct KeptHeapScope
{
    KeptHeapScope()
    {
        mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
        mallopt(M_TOP_PAD, 64 * 1024 * 1024);
    }
    ~KeptHeapScope()
    {
        mallopt(M_TOP_PAD, 128 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024);
        malloc_trim(0);
    }
    KeptHeapScope(const KeptHeapScope&) = delete;
    KeptHeapScope& operator=(const KeptHeapScope&) = delete;
};

// measure(false) and measure(true) each do the work once, at the size and at
// twice the size, and return the seconds it took (so that the caller times
// only the work, not its setting up). Both run once first; then `turns` runs
// of each, in turns, and the fastest of each is kept.
template <typename Measure>
GrowthTimes MeasureGrowth(Measure&& measure, int turns = 5)
{
    measure(false);
    measure(true);
    GrowthTimes times{1e9, 1e9};
    for (int turn = 0; turn < turns; ++turn)
    {
        times.once = std::min(times.once, static_cast<double>(measure(false)));
        times.twice = std::min(times.twice, static_cast<double>(measure(true)));
    }
    return times;
}

// The usual bound: twice the input takes at most about 2.5 times the time.
#define EXPECT_LINEAR_GROWTH(times) \
    EXPECT_TRUE((times).AtMost(2.5)) << "not linear: " << (times).Describe()
