#pragma once

// Runs a piece of a test in a child process whose files can grow only to a
// small size, so that a write fails midway; the limit never touches the
// test process itself.

#include <csignal>
#include <cstdio>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// The exit code of a child that ran body with files limited to limitBytes
// (a write past the limit fails instead of ending the process); body's
// answer must lie between 0 and 99. -1 when the child could not run or did
// not exit by itself, 100 when the limit could not be set.
inline int RunWithFileSizeLimit(rlim_t limitBytes, const std::function<int()>& body)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == -1)
        return -1;
    if (child == 0)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = limitBytes;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(100);
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
