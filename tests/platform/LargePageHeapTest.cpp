/*
 * Checks when a process should start itself again with glibc's malloc set to ask for huge pages,
 * and how the restarted process cleans up. The first test passes setting, marker and kernel mode
 * to Decide as plain text and compares the whole plan. The second changes the real environment,
 * which the whole test process shares, calls AtStart and puts GLIBC_TUNABLES back at the end. The
 * marker joins the two halves: a restart plan carries the earlier setting in it, and a restore
 * takes it from there.
 */
#include "platform/LargePageHeap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
using Plan = CLargePageHeap::Plan;

struct DecideCase
{
    const char* Name;
    // Null stands for a variable that is not set, which differs from one set to an empty text.
    const char* Tunables;
    const char* Marker;
    const char* Mode;
    Plan::Action What;
    // Tells a restore to an empty value from a restore to no variable at all, as NewTunables is
    // empty in both.
    bool SetTunables;
    const char* NewTunables;
    // "-" when there was no setting before, else "+" and the old value, so "a=1" becomes "+a=1"
    // and an empty one just "+".
    const char* NewMarker;
};

TEST(LargePageHeap, AsksOnceOnlyWhereLargePagesAreGivenOnRequest)
{
    // The brackets mark the mode in force, here large pages on request.
    const char* madvise = "always [madvise] never\n";
    const DecideCase cases[] = {
        {"nothing set, pages on request", nullptr, nullptr, madvise, Plan::Restart, false,
         "glibc.malloc.hugetlb=1", "-"},
        {"other settings kept", "glibc.malloc.arena_max=2", nullptr, madvise, Plan::Restart, false,
         "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1", "+glibc.malloc.arena_max=2"},
        {"set but empty", "", nullptr, madvise, Plan::Restart, false, "glibc.malloc.hugetlb=1", "+"},
        {"the starter's own choice stands", "glibc.malloc.hugetlb=0", nullptr, madvise, Plan::GoOn, false, "",
         ""},
        {"large pages always", nullptr, nullptr, "[always] madvise never\n", Plan::GoOn, false, "", ""},
        {"large pages never", nullptr, nullptr, "always madvise [never]\n", Plan::GoOn, false, "", ""},
        {"no such system file", nullptr, nullptr, "", Plan::GoOn, false, "", ""},
        {"started again, nothing before", "glibc.malloc.hugetlb=1", "-", madvise, Plan::Restore, false, "", ""},
        {"started again, a value before", "a=1:glibc.malloc.hugetlb=1", "+a=1", madvise, Plan::Restore, true,
         "a=1", ""},
        {"started again, empty before", "glibc.malloc.hugetlb=1", "+", madvise, Plan::Restore, true, "", ""},
        {"started again, whatever the mode", "glibc.malloc.hugetlb=1", "-", "", Plan::Restore, false, "", ""},
    };
    for (const DecideCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const Plan plan = CLargePageHeap::Decide(c.Tunables, c.Marker, c.Mode);
        EXPECT_EQ(plan.What, c.What);
        EXPECT_EQ(plan.SetTunables, c.SetTunables);
        EXPECT_EQ(plan.Tunables, c.NewTunables);
        EXPECT_EQ(plan.Marker, c.NewMarker);
    }
}

// The process started again puts the environment back, so that the
// programs it starts (a browser, the PHP checker) never see the setting.
TEST(LargePageHeap, TheProcessStartedAgainPutsTheEnvironmentBack)
{
    const char* before = std::getenv("GLIBC_TUNABLES");
    // Copied because the setenv calls below may overwrite or free the text getenv points to;
    // afterwards the pointer only tells whether there was a value.
    const std::string kept = before ? before : "";
    struct Case
    {
        const char* Marker;
        bool Set;
        const char* Value;
    } cases[] = {{"-", false, ""}, {"+glibc.malloc.arena_max=2", true, "glibc.malloc.arena_max=2"}, {"+", true, ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Marker);
        // Both are set anew each round, since the call under test removes the marker and changes
        // the setting.
        setenv("GLIBC_TUNABLES", "glibc.malloc.hugetlb=1", 1);
        setenv(CLargePageHeap::MarkerName(), c.Marker, 1);
        char* argv[] = {nullptr};
        CLargePageHeap::AtStart(argv);
        EXPECT_EQ(std::getenv(CLargePageHeap::MarkerName()), nullptr);
        const char* now = std::getenv("GLIBC_TUNABLES");
        ASSERT_EQ(now != nullptr, c.Set);
        if (now)
            EXPECT_STREQ(now, c.Value);
    }
    if (before)
        setenv("GLIBC_TUNABLES", kept.c_str(), 1);
    else
        unsetenv("GLIBC_TUNABLES");
}
} // namespace
