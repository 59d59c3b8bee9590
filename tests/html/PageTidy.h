#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>

// The HTML checker of the tests: Debian's tidy, run as "tidy -q -e".
namespace PageTidy
{
inline bool Available()
{
    return std::system("command -v tidy >/dev/null 2>&1") == 0;
}

// Empty when tidy finds no error in the file (warnings are allowed), else
// what it reported.
inline std::string Errors(const std::string& path, const std::string& options = "")
{
    const std::string command = "tidy -q -e " + options + " '" + path + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return "tidy could not be started";
    std::string output;
    char buffer[4096];
    size_t read;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, read);
    const int status = pclose(pipe);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 99;
    return code < 2 ? std::string() : "exit " + std::to_string(code) + ":\n" + output;
}

inline void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}
} // namespace PageTidy
