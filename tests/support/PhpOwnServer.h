#pragma once

// PHP's own server ("php -S") for a folder, on a free port of 127.0.0.1.

#include "support/ChildProcess.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Starts php with the flags given (such as "-n"), each setting after a "-d",
// serving root from root, its output in log; the port once it answers, or 0.
inline int StartPhpOwnServer(ChildProcess& server, const std::string& php, const std::vector<std::string>& settings,
                             const std::filesystem::path& root, const std::filesystem::path& log,
                             const std::map<std::string, std::string>& environment = {},
                             const std::vector<std::string>& flags = {})
{
    const int port = ChildProcess::FreePort();
    std::vector<std::string> args{php};
    args.insert(args.end(), flags.begin(), flags.end());
    for (const std::string& setting : settings)
    {
        args.push_back("-d");
        args.push_back(setting);
    }
    for (const std::string& arg : {std::string("-S"), "127.0.0.1:" + std::to_string(port), std::string("-t"),
                                   root.string()})
        args.push_back(arg);
    if (!server.Start(args, log.string(), environment, root.string()))
        return 0;
    return ChildProcess::WaitForPort(port, 10000) ? port : 0;
}
