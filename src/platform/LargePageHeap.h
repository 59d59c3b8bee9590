#pragma once

#include <string>

// The C library's heap on the system's large memory pages (2 MiB) where
// the system hands them out only to those who ask (transparent huge pages
// set to "madvise"). Opening a large site touches tens of megabytes of
// fresh memory, and each small page is faulted in on its own; asked for
// large pages, the heap is faulted in 512 pages at a time.
//
// The C library reads its setting (GLIBC_TUNABLES) only when a process
// starts, so the process starts itself again once with the setting added,
// and the environment is put back as it was in the new process, so that
// programs it starts in turn never see the setting.
class CLargePageHeap
{
public:
    // What to do at the start of the process.
    struct Plan
    {
        enum Action
        {
            GoOn,     // nothing to do
            Restart,  // set Tunables and Marker, then start again
            Restore,  // the new process: put GLIBC_TUNABLES back, drop Marker
        } What = GoOn;
        bool SetTunables = false;  // Restore: whether GLIBC_TUNABLES was set before
        std::string Tunables;      // the value GLIBC_TUNABLES gets
        std::string Marker;        // Restart: the value of the marker variable
    };
    // The plan for the variables as they stand (null: unset) and the
    // system's large-page mode (the text of the kernel's "enabled" file).
    static Plan Decide(const char* tunables, const char* marker, const std::string& pageMode);
    // Carries out the plan for this process: returns unless it starts the
    // process again. Called first thing in main, before any thread starts.
    static void AtStart(char** argv);
    // The marker variable's name.
    static const char* MarkerName();
};
