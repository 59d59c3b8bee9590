// The benchmarks run with the heap the program runs with: the program asks
// for large pages first thing in main (CLargePageHeap), so this process
// does the same before anything else is made. The peers measured in this
// process run on the same heap.

#include "platform/LargePageHeap.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
__attribute__((constructor(101))) void LargePageStartLikeTheProgram()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<char*> argv;
    for (size_t at = 0; at < all.size(); at = all.find('\0', at) + 1)
    {
        argv.push_back(&all[at]);
        if (all.find('\0', at) == std::string::npos)
            break;
    }
    argv.push_back(nullptr);
    if (argv.size() > 1)
        CLargePageHeap::AtStart(argv.data());
}
} // namespace
