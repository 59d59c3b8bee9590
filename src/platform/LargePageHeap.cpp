#include "platform/LargePageHeap.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace
{
constexpr const char* TunablesName = "GLIBC_TUNABLES";
constexpr const char* HeapSetting = "glibc.malloc.hugetlb=1";
} // namespace

const char* CLargePageHeap::MarkerName()
{
    return "ORVELLE_TUNABLES_BEFORE";
}

CLargePageHeap::Plan CLargePageHeap::Decide(const char* tunables, const char* marker, const std::string& pageMode)
{
    Plan plan;
    if (marker)
    {
        // The process started again: "+" and the value it had, or "-" for
        // none. Anything else was not set by us; it is dropped all the same.
        plan.What = Plan::Restore;
        if (marker[0] == '+')
        {
            plan.SetTunables = true;
            plan.Tunables = marker + 1;
        }
        return plan;
    }
    // Only where large pages are given on request: with "always" the heap
    // has them already, with "never" there are none.
    if (pageMode.find("[madvise]") == std::string::npos)
        return plan;
    // A setting of the heap's pages chosen by whoever started us stands.
    if (tunables && std::strstr(tunables, "glibc.malloc.hugetlb"))
        return plan;
    plan.What = Plan::Restart;
    if (tunables && *tunables)
    {
        plan.Tunables = std::string(tunables) + ":" + HeapSetting;
        plan.Marker = std::string("+") + tunables;
    }
    else
    {
        plan.Tunables = HeapSetting;
        plan.Marker = tunables ? "+" : "-";
    }
    return plan;
}

void CLargePageHeap::AtStart(char** argv)
{
    std::string mode;
    if (!std::getenv(MarkerName()))
    {
        std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
        mode.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const Plan plan = Decide(std::getenv(TunablesName), std::getenv(MarkerName()), mode);
    switch (plan.What)
    {
    case Plan::GoOn:
        return;
    case Plan::Restore:
        if (plan.SetTunables)
            setenv(TunablesName, plan.Tunables.c_str(), 1);
        else
            unsetenv(TunablesName);
        unsetenv(MarkerName());
        return;
    case Plan::Restart:
    {
        const char* before = std::getenv(TunablesName);
        const std::string kept = before ? before : "";
        setenv(TunablesName, plan.Tunables.c_str(), 1);
        setenv(MarkerName(), plan.Marker.c_str(), 1);
        execv("/proc/self/exe", argv);
        // Not started again: go on as we are, with the environment as it was.
        if (before)
            setenv(TunablesName, kept.c_str(), 1);
        else
            unsetenv(TunablesName);
        unsetenv(MarkerName());
        return;
    }
    }
}
