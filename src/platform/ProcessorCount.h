#pragma once

// How many processors this process may run on.
class CProcessorCount
{
public:
    // The processors in the process's CPU affinity mask (taskset, cgroup
    // cpusets), at least 1; the number online when the mask cannot be read.
    static int Usable();
};
