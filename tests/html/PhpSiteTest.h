#pragma once

// Tests of a site folder served by PHP's own server.

#include "support/ChildProcess.h"
#include "support/PhpFormServer.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

// The lines of PHP's log in which PHP complained (the server's request lines
// left out).
inline std::string PhpLogProblems(const std::filesystem::path& log)
{
    std::string problems;
    std::istringstream lines(ServedRead(log));
    std::string line;
    while (std::getline(lines, line))
        for (const char* word : {"Warning", "Notice", "Deprecated", "Fatal", "Parse error"})
            if (line.find(word) != std::string::npos)
            {
                problems += line + "\n";
                break;
            }
    return problems;
}

// PHP found (the test skipped without it), an empty "site" folder in a
// scratch folder of the test's own, and a sendmail stand-in keeping its
// mails there; the server, once started, stopped at the end.
class PhpSiteTest : public ::testing::Test
{
protected:
    explicit PhpSiteTest(const std::string& scratchName) : m_scratch{scratchName} {}

    void SetUp() override
    {
        m_php = ChildProcess::Find("php");
        if (m_php.empty())
            GTEST_SKIP() << "php is not installed (Debian: php-cli); scripts/setup installs it";
        m_root = m_scratch / "site";
        std::filesystem::create_directories(m_root);
        m_sendmail = std::make_unique<SendmailStandIn>(m_scratch.Path());
    }
    void TearDown() override { m_server.Stop(); }

    ScratchFolder m_scratch;
    std::filesystem::path m_root;
    std::string m_php;
    std::unique_ptr<SendmailStandIn> m_sendmail;
    ChildProcess m_server;
    int m_port = 0;
};
