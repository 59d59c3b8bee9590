/*
 * Runs other programs for the tests through posix_spawnp: either to their end with the output
 * gathered in memory, or in the background with the output going to a log file. Both ways build
 * the argument and environment arrays with the same two helpers. A background child is known by
 * m_pid alone, which goes back to -1 once the child has been reaped, so that later calls leave
 * alone a number the system may since have given away. The port functions use no child: a test can
 * take a free port, hand it to a server and wait until it accepts.
 */
#include "support/ChildProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace
{
// Going through a map leaves one entry for each name: with TZ=CET inherited and TZ set to UTC in
// extra, the child gets TZ=UTC and no second TZ.
std::vector<std::string> ChildEnvironment(const std::map<std::string, std::string>& extra)
{
    std::map<std::string, std::string> merged;
    for (char** entry = environ; *entry; ++entry)
    {
        const char* equals = std::strchr(*entry, '=');
        // Split at the first equals sign, so A=b=c gives the name A and the value b=c.
        if (equals)
            merged[std::string(static_cast<const char*>(*entry), equals)] = equals + 1;
    }
    for (const auto& pair : extra)
        merged[pair.first] = pair.second;
    std::vector<std::string> result;
    for (const auto& pair : merged)
        result.push_back(pair.first + "=" + pair.second);
    return result;
}

// The pointers lead into the given strings, which must stay alive and unchanged until the spawn
// call returns. The closing null marks the end of the list for posix_spawnp.
std::vector<char*> ChildPointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}
}

ChildProcess::~ChildProcess()
{
    Stop();
}

std::string ChildProcess::Find(const std::string& program)
{
    if (program.find('/') != std::string::npos)
        return access(program.c_str(), X_OK) == 0 ? program : std::string();
    std::string path = getenv("PATH") ? getenv("PATH") : "";
    path += ":/usr/sbin:/sbin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= path.size())
    {
        size_t end = path.find(':', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string candidate = path.substr(start, end - start) + "/" + program;
        // An empty part of the search path, as between two colons, is skipped instead of being
        // read as the root folder.
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::string();
}

int ChildProcess::Run(const std::vector<std::string>& args, std::string& output, const std::string& input,
                      int timeoutSeconds, const std::map<std::string, std::string>& environment)
{
    output.clear();
    if (args.empty())
        return -1;
    // Close-on-exec keeps the pipe ends themselves out of the child; the copies made by dup2 as 0,
    // 1 and 2 stay open there. A child that held in[1] would never see the end of its own input.
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0)
        return -1;
    if (pipe2(out, O_CLOEXEC) != 0)
    {
        close(in[0]);
        close(in[1]);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    std::vector<std::string> argStrings = args;
    std::vector<std::string> envStrings = ChildEnvironment(environment);
    std::vector<char*> argv = ChildPointers(argStrings);
    std::vector<char*> envp = ChildPointers(envStrings);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // As long as this process held out[1], the read below could not report the end of the output.
    close(in[0]);
    close(out[1]);
    if (failed != 0)
    {
        close(in[1]);
        close(out[0]);
        return -1;
    }

    // A child that ends without reading its input then makes write fail instead of ending the test
    // program by the signal.
    signal(SIGPIPE, SIG_IGN);
    size_t written = 0;
    if (input.empty())
    {
        close(in[1]);
        in[1] = -1;
    }
    // Neither pipe may block, since one loop serves both: a child stuck on a full output pipe
    // reads no input until its output is taken.
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    if (in[1] >= 0)
        fcntl(in[1], F_SETFL, O_NONBLOCK);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    bool killed = false;
    for (;;)
    {
        pollfd fds[2] = {{out[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
        poll(fds, in[1] >= 0 ? 2 : 1, 100);
        if (in[1] >= 0 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP)))
        {
            const ssize_t n = write(in[1], input.data() + written, input.size() - written);
            if (n > 0)
                written += static_cast<size_t>(n);
            if (n < 0 || written == input.size())
            {
                close(in[1]);
                in[1] = -1;
            }
        }
        char buffer[65536];
        // 0 means that the last holder of the write end has gone; -1, as when there is nothing to
        // read yet, goes on to the deadline check.
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n > 0)
            output.append(buffer, static_cast<size_t>(n));
        else if (n == 0)
            break;
        if (std::chrono::steady_clock::now() > deadline)
        {
            kill(pid, SIGKILL);
            killed = true;
            break;
        }
    }
    if (in[1] >= 0)
        close(in[1]);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (killed || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

bool ChildProcess::Start(const std::vector<std::string>& args, const std::string& logFile,
                         const std::map<std::string, std::string>& environment,
                         const std::string& workingFolder)
{
    Stop();
    if (args.empty())
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    std::vector<std::string> argStrings = args;
    std::vector<std::string> envStrings = ChildEnvironment(environment);
    std::vector<char*> argv = ChildPointers(argStrings);
    std::vector<char*> envp = ChildPointers(envStrings);
    // A process group of its own, so that Stop also ends what the child
    // started (a server's workers, a browser's helpers).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 stands for the child's own process id, which lets Stop reach the group as -m_pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    const int failed = posix_spawnp(&m_pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        m_pid = -1;
    return m_pid > 0;
}

bool ChildProcess::IsRunning()
{
    if (m_pid <= 0)
        return false;
    if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
    {
        m_pid = -1;
        return false;
    }
    return true;
}

void ChildProcess::Stop()
{
    // With m_pid at -1 the kill below would address process 1 instead of a group.
    if (m_pid <= 0)
        return;
    // The whole group: the child and whatever it started.
    kill(-m_pid, SIGTERM);
    // 100 rounds of 20 ms make the two seconds of grace.
    for (int i = 0; i < 100; ++i)
    {
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
        {
            // Members that outlive the child (workers that ignore the
            // signal or were not told) go too.
            kill(-m_pid, SIGKILL);
            m_pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(-m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

bool ChildProcess::WaitForPort(int port, int timeoutMilliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    while (std::chrono::steady_clock::now() < deadline)
    {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        if (connected)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return false;
}

// Binding to port 0 makes the kernel choose a free port, which getsockname then reads back; 0 is
// returned when either fails. The number is not reserved once the socket is closed.
int ChildProcess::FreePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}
