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
// each size is kept (load that falls on a run only makes it slower). The
// work is timed by the processor time of the thread that does it
// (ThreadSecondsOf), so that the time it waits for a processor does not
// count either.
//
// Even so, processor time on a loaded machine is not the work's alone: the
// caches are shared, and a run that is interrupted often finds them cold.
// When the fastest runs are not yet within the bound after the given turns,
// more turns are measured, up to a few times as many: the fastest run of
// each size only comes nearer to what the work itself costs with every turn,
// so that work growing faster than the bound never gets within it, however
// many turns are taken.

// The usual bound: twice the input takes at most about 2.5 times the time
// (linear work takes 2, work growing with the square of the input 4).
constexpr double LinearGrowthBound = 2.5;

struct GrowthTimes
{
    double once = 0;                   // seconds for the work at its size
    double twice = 0;                  // seconds for the work at twice the size
    double bound = LinearGrowthBound;  // the ratio measured against
    int turns = 0;                     // turns measured

    // True when twice the input took at most `factor` times as long (a few
    // milliseconds of grace, for work too quick to measure well).
    bool AtMost(double factor) const { return twice <= factor * once + 0.005; }
    bool WithinBound() const { return AtMost(bound); }
    std::string Describe() const
    {
        std::ostringstream text;
        text << once << " s at the size, " << twice << " s at twice the size (" << twice / once
             << " times, best of " << turns << " turns; bound " << bound << ")";
        return text.str();
    }
};

// Seconds the callable takes by the clock (only for work that is not done
// on the calling thread; see ThreadSecondsOf).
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
// those dear in a way that has nothing to do with the work measured. Scopes
// inside one another keep the heap until the outermost ends.
struct KeptHeapScope
{
    KeptHeapScope()
    {
        if (Depth()++ > 0)
            return;
        mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
        mallopt(M_TOP_PAD, 64 * 1024 * 1024);
        // Blocks up to the largest the heap serves come from it too, not
        // from pages mapped afresh for each and given back when freed.
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    }
    ~KeptHeapScope()
    {
        if (--Depth() > 0)
            return;
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        mallopt(M_TOP_PAD, 128 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024);
        malloc_trim(0);
    }
    static int& Depth()
    {
        static int depth = 0;
        return depth;
    }
    KeptHeapScope(const KeptHeapScope&) = delete;
    KeptHeapScope& operator=(const KeptHeapScope&) = delete;
};

// measure(false) and measure(true) each do the work once, at the size and at
// twice the size, and return the seconds it took (so that the caller times
// only the work, not its setting up: ThreadSecondsOf around the work). Both
// run once first; then `turns` runs of each, in turns (the order swapped
// every turn), and the fastest of each is kept. While the fastest are not
// within the bound, up to three times the turns (at least ten more) are
// taken, as long as the time measured stays below a minute. The heap is kept
// meanwhile (KeptHeapScope): a turn that took fresh pages from the system
// took several times as long on a loaded machine.
template <typename Measure>
GrowthTimes MeasureGrowth(Measure&& measure, int turns = 5, double bound = LinearGrowthBound)
{
    const KeptHeapScope kept;
    measure(false);
    measure(true);
    GrowthTimes times;
    times.once = 1e9;
    times.twice = 1e9;
    times.bound = bound;
    const int most = std::max(3 * turns, turns + 10);
    double spent = 0;
    for (int turn = 0; turn < most; ++turn)
    {
        if (turn >= turns && (times.WithinBound() || spent > 60))
            break;
        for (const bool twice : {turn % 2 == 1, turn % 2 == 0})
        {
            const double seconds = static_cast<double>(measure(twice));
            spent += seconds;
            double& best = twice ? times.twice : times.once;
            best = std::min(best, seconds);
        }
        times.turns = turn + 1;
    }
    return times;
}

// The check of a growth measured by MeasureGrowth, against its bound.
#define EXPECT_GROWTH_WITHIN_BOUND(times) \
    EXPECT_TRUE((times).WithinBound()) << "grows too fast: " << (times).Describe()
// The same, for times measured against the usual bound.
#define EXPECT_LINEAR_GROWTH(times) EXPECT_GROWTH_WITHIN_BOUND(times)
