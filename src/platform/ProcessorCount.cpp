#include "platform/ProcessorCount.h"

#include <errno.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

int CProcessorCount::Usable()
{
    // The mask may have to be larger than a cpu_set_t on machines with
    // more than 1024 processors: grow it until the call accepts it.
    for (int processors = CPU_SETSIZE; processors <= (1 << 16); processors *= 2)
    {
        const size_t size = CPU_ALLOC_SIZE(processors);
        std::vector<unsigned char> storage(size);
        auto* mask = reinterpret_cast<cpu_set_t*>(storage.data());
        if (sched_getaffinity(0, size, mask) == 0)
            return std::max(1, CPU_COUNT_S(size, mask));
        if (errno != EINVAL)
            break;
    }
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}
