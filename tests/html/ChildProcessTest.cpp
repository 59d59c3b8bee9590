#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/ScratchEnvironment.h"

#include <signal.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace
{
bool ProcessExists(pid_t pid)
{
    return pid > 0 && kill(pid, 0) == 0;
}
} // namespace

// A server that forks workers (PHP's with PHP_CLI_SERVER_WORKERS) leaves
// them running when only the server is told to stop: the whole group goes.
TEST(ChildProcess, StopEndsWhatTheChildStarted)
{
    ScratchFolder folder{"orvelle-child-process"};
    const std::string pidFile = (folder.Path() / "worker.pid").string();
    ChildProcess child;
    // The worker ignores the polite signal, as a busy worker may.
    ASSERT_TRUE(child.Start({"/bin/sh", "-c", "(trap '' TERM; exec sleep 300) & echo $! > " + pidFile + "; wait"},
                            (folder.Path() / "log").string()));
    pid_t worker = 0;
    for (int i = 0; i < 500 && worker == 0; ++i)
    {
        std::ifstream in(pidFile);
        if (!(in >> worker))
            worker = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GT(worker, 0);
    ASSERT_TRUE(ProcessExists(worker));
    child.Stop();
    // The worker was our grandchild: once killed, init reaps it.
    bool gone = false;
    for (int i = 0; i < 500 && !gone; ++i)
    {
        gone = !ProcessExists(worker);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gone) << "the child's worker " << worker << " outlived Stop";
    if (!gone)
        kill(worker, SIGKILL);
}
