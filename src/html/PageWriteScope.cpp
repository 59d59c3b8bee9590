/*
 * Counts nested page writes per thread and gives the outermost one a fresh number, from 1 up, out
 * of a counter shared by all threads.
 */
#include "html/PageWriteScope.h"

#include <atomic>

namespace
{
std::atomic<unsigned long long> PageWritesStarted{0};
thread_local unsigned long long PageWriteCurrent = 0;
thread_local int PageWriteDepth = 0;
} // namespace

CPageWriteScope::CPageWriteScope()
{
    if (PageWriteDepth++ == 0)
        PageWriteCurrent = ++PageWritesStarted;
}

CPageWriteScope::~CPageWriteScope()
{
    if (--PageWriteDepth == 0)
        PageWriteCurrent = 0;
}

unsigned long long CPageWriteScope::Current()
{
    return PageWriteCurrent;
}
