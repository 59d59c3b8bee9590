#pragma once

// The test process's memory, as the kernel counts it: for checks that a
// piece of work (best run in a child process, see FileSizeLimit.h) stays
// within a bound of memory however its input is crafted.

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

// Kilobytes of the process's memory: its resident set now ("VmRSS:") or the
// most it has had ("VmHWM:"); -1 when the kernel does not say.
inline long ProcessMemoryKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

// Kilobytes the process's peak grew by while the work ran, from its
// resident set before (the peak starts again there); -1 when unknown.
template <typename Work>
long PeakGrowthKbOf(Work&& work)
{
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = ProcessMemoryKb("VmRSS:");
    work();
    const long peak = ProcessMemoryKb("VmHWM:");
    return before < 0 || peak < 0 ? -1 : peak - before;
}
