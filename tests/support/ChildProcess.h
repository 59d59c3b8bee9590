#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

// A program started by a test with an argument list (never a shell): run to
// its end with its output collected, or kept running as a peer (a server)
// and stopped when the object goes.
class ChildProcess
{
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs the program to its end (killed after timeoutSeconds) with stdin
    // from input; output receives stdout and stderr together. The exit
    // status, or -1 when it could not start or was killed.
    static int Run(const std::vector<std::string>& args, std::string& output,
                   const std::string& input = std::string(), int timeoutSeconds = 30,
                   const std::map<std::string, std::string>& environment = {});

    // The full path of a program found in PATH (or the standard system
    // folders), empty when there is none.
    static std::string Find(const std::string& program);

    // Starts the program in the background, its output going to logFile.
    bool Start(const std::vector<std::string>& args, const std::string& logFile,
               const std::map<std::string, std::string>& environment = {},
               const std::string& workingFolder = std::string());
    // Whether it is still running.
    bool IsRunning();
    // SIGTERM, then SIGKILL when it has not ended within two seconds.
    void Stop();
    pid_t Pid() const { return m_pid; }

    // Waits until something accepts connections on 127.0.0.1:port.
    static bool WaitForPort(int port, int timeoutMilliseconds);
    // A TCP port on 127.0.0.1 that is free now.
    static int FreePort();

private:
    pid_t m_pid = -1;
};
