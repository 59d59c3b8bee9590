#pragma once

// The project's FTP server for tests, started on 127.0.0.1.

#include "support/ScratchEnvironment.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// The FTP server of tests/data/ftp_test_server.py, run on 127.0.0.1 on a
// free port for the lifetime of this object.
class FtpTestServer
{
public:
    // With a gate path the server holds uploaded data while that file exists;
    // the options are further switches of the script ("--no-chmod", ...). A
    // test may name a server script of its own, which takes "--root" and
    // "--port-file" as that one does.
    FtpTestServer(const std::filesystem::path& root, const std::filesystem::path& work, const std::filesystem::path& gate = {},
                  const std::vector<std::string>& options = {}, const std::filesystem::path& ownScript = {})
    {
        const std::filesystem::path portFile = work / "ftp.port";
        const std::filesystem::path logFile = work / "ftp.log";
        const std::string script =
            ownScript.empty() ? std::string(ORVELLE_TEST_DATA_DIR) + "/ftp_test_server.py" : ownScript.string();
        // Debian's interpreter first: python3-pyftpdlib installs there.
        const std::string python = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
        std::vector<std::string> args = {python, script, "--root", root.string(), "--port-file",
                                         portFile.string()};
        if (!gate.empty())
        {
            args.push_back("--gate");
            args.push_back(gate.string());
        }
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawnp(&m_pid, python.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);

        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (m_pid > 0 && m_port == 0 && std::chrono::steady_clock::now() < deadline)
        {
            if (std::filesystem::exists(portFile))
                m_port = std::atoi(ReadFile(portFile).c_str());
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (m_port == 0)
            m_startError = "the FTP test server did not start (is python3-pyftpdlib installed? "
                           "scripts/setup installs it): " + ReadFile(logFile);
    }

    ~FtpTestServer()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        for (int i = 0; i < 250; ++i)
        {
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }

    int Port() const { return m_port; }
    const std::string& StartError() const { return m_startError; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
    std::string m_startError;
};

