#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// The HTML checker of the tests: Debian's tidy, run as "tidy -q -e".
namespace PageTidy
{
inline bool Available()
{
    return std::system("command -v tidy >/dev/null 2>&1") == 0;
}

// Empty when tidy finds no error in the file (warnings are allowed), else
// what it reported. The report goes to a file: tidy writes its standard
// error a byte at a time, a system call per byte.
inline std::string Errors(const std::string& path, const std::string& options = "")
{
    const char* folder = std::getenv("TMPDIR");
    std::string report = std::string(folder && *folder ? folder : "/tmp") + "/orvelle-tidy-XXXXXX";
    const int fd = mkstemp(report.data());
    if (fd < 0)
        return "tidy's report file could not be made";
    close(fd);
    const std::string command = "tidy -q -e -f '" + report + "' " + options + " '" + path + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(report, std::ios::binary);
    const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::remove(report.c_str());
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 99;
    return code < 2 ? std::string() : "exit " + std::to_string(code) + ":\n" + output;
}

inline void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}
} // namespace PageTidy
