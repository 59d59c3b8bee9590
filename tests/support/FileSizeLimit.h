#pragma once

// Runs a piece of a test in a child process whose files can grow only to a
// small size, so that a write fails midway; the limit never touches the
// test process itself. Also: an operation handed something that is no
// regular file, run so that it can neither fill the disk nor hang.

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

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

// Bytes the process has read and written through the kernel so far.
inline long long ProcessIoBytes()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    long long total = 0;
    while (io >> key >> value)
        if (key == "rchar:" || key == "wchar:")
            total += value;
    return total;
}

// Runs an operation that is handed something that is no regular file (a
// device that never ends, a named pipe nobody writes to) in a child process
// whose files may grow to 16 MB only and which is stopped after two minutes,
// so that an operation that reads on or waits cannot fill the disk or hang
// the test. Answers 1 when the operation succeeded, plus 2 when more than a
// megabyte was read and written on its way; -1 when it had to be stopped.
inline int RunOnNoRegularFile(const std::function<bool()>& operation)
{
    return RunWithFileSizeLimit(16 * 1024 * 1024, [&operation]() {
        alarm(120);
        const long long before = ProcessIoBytes();
        const bool succeeded = operation();
        const long long moved = ProcessIoBytes() - before;
        return (succeeded ? 1 : 0) + (moved > 1024 * 1024 ? 2 : 0);
    });
}
