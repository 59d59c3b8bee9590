#pragma once

// While a page is written nothing of the site changes, so what an object
// works out from what it holds (a digest of its content, say) holds for the
// rest of the write. A scope marks such a write on its thread; scopes
// inside one belong to it.
class CPageWriteScope
{
public:
    CPageWriteScope();
    ~CPageWriteScope();
    CPageWriteScope(const CPageWriteScope&) = delete;
    CPageWriteScope& operator=(const CPageWriteScope&) = delete;

    // The number of the write going on on this thread, its own among all
    // writes of the run; 0 outside a write.
    static unsigned long long Current();
};
