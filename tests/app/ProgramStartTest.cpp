// The built program started as a process of its own with a project file
// argument, in the ways a user or a tool may start it: directly, through the
// dynamic loader, under valgrind. Its main window's title names the project
// it opened ("Orvelle [name]"); the windows are read with xwininfo and
// xprop.
#include "AppTestSupport.h"

#include "document/ZelvanDoc.h"
#include "support/ChildProcess.h"

#include <wx/filename.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The program the build made beside its resources folder.
std::string BuiltProgram()
{
    wxFileName program = wxFileName::DirName(ORVELLE_BUILT_RESOURCES_DIR);
    program.RemoveLastDir();
    program.SetFullName("orvelle");
    return program.GetFullPath().ToStdString();
}

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether the process shows a window titled exactly title (other programs
// on the same display may show windows of the same title).
bool WindowTitled(const std::string& xwininfo, const std::string& xprop, const std::string& title, pid_t pid)
{
    std::string windows;
    ChildProcess::Run({xwininfo, "-root", "-tree"}, windows);
    const std::string named = "\"" + title + "\":";
    for (size_t at = windows.find(named); at != std::string::npos; at = windows.find(named, at + 1))
    {
        const size_t line = windows.rfind('\n', at) + 1;
        const size_t id = windows.find("0x", line);
        if (id == std::string::npos || id > at)
            continue;
        std::string owner;
        ChildProcess::Run({xprop, "-id", windows.substr(id, windows.find(' ', id) - id), "_NET_WM_PID"}, owner);
        if (owner.find("= " + std::to_string(pid) + "\n") != std::string::npos)
            return true;
    }
    return false;
}

class ProgramStart : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        m_program = BuiltProgram();
        ASSERT_EQ(access(m_program.c_str(), X_OK), 0) << "build the target orvelle: " << m_program;
        m_xwininfo = ChildProcess::Find("xwininfo");
        m_xprop = ChildProcess::Find("xprop");
        ASSERT_FALSE(m_xwininfo.empty() || m_xprop.empty())
            << "xwininfo and xprop (x11-utils) are needed to read the windows' titles";
        m_loader = "/lib64/ld-linux-x86-64.so.2";
        ASSERT_EQ(access(m_loader.c_str(), X_OK), 0) << m_loader;
    }

    // Starts args with its log in the test's folder, waits until a window
    // titled title shows (up to timeoutSeconds), hands the running program
    // to whileShown, and stops the program. Empty when it showed, else what
    // happened.
    std::string StartsAndShows(const std::vector<std::string>& args, const std::string& title,
                               int timeoutSeconds, const std::function<void(pid_t)>& whileShown = {})
    {
        const std::string log = (m_root + wxString::Format("/program%d.log", ++m_runs)).ToStdString();
        ChildProcess program;
        if (!program.Start(args, log, {}, m_home.ToStdString()))
            return "did not start";
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
        std::string wrong;
        for (;;)
        {
            if (WindowTitled(m_xwininfo, m_xprop, title, program.Pid()))
            {
                if (whileShown)
                    whileShown(program.Pid());
                break;
            }
            if (!program.IsRunning())
            {
                wrong = "ended before its window showed: " + FileText(log);
                break;
            }
            if (std::chrono::steady_clock::now() > until)
            {
                wrong = "no window \"" + title + "\" within the time: " + FileText(log);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        program.Stop();
        return wrong;
    }

    // A project of one page saved in the home folder under name; empty when
    // it could not be saved.
    std::string OnePageProject(const char* name) const
    {
        const std::string project = (m_home + "/" + name).ToStdString();
        CZelvanDoc doc;
        wxString page = "index";
        doc.AddPage(page, -1);
        return doc.DoSaveDocument(project) ? project : std::string();
    }

    std::string m_program, m_xwininfo, m_xprop, m_loader;
    int m_runs = 0;
};

TEST_F(ProgramStart, OpensItsProjectHoweverItIsStarted)
{
    const std::string project = OnePageProject("start check.zlv");
    ASSERT_FALSE(project.empty());
    const std::string valgrind = ChildProcess::Find("valgrind");
    ASSERT_FALSE(valgrind.empty()) << "valgrind is needed";

    const struct
    {
        const char* how;
        std::vector<std::string> args;
        int timeoutSeconds;
    } cases[] = {
        {"directly", {m_program, project}, 60},
        {"through the dynamic loader", {m_loader, m_program, project}, 60},
        {"under valgrind", {valgrind, "--tool=none", m_program, project}, 240},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        EXPECT_EQ(StartsAndShows(c.args, "Orvelle [start check.zlv]", c.timeoutSeconds), "");
    }
}

// The web client's library (and the thirty it brings) is loaded by the
// first fetch, not by the start: a shown project has none of it mapped.
TEST_F(ProgramStart, StartsWithoutTheWebClientLibrary)
{
    const std::string project = OnePageProject("no fetch.zlv");
    ASSERT_FALSE(project.empty());
    std::string maps;
    EXPECT_EQ(StartsAndShows({m_program, project}, "Orvelle [no fetch.zlv]", 60,
                             [&maps](pid_t pid) { maps = FileText("/proc/" + std::to_string(pid) + "/maps"); }),
              "");
    ASSERT_NE(maps.find("libwx_baseu"), std::string::npos) << maps.substr(0, 2000);
    for (const char* library : {"libcurl", "libssh2", "libldap", "libgnutls"})
        EXPECT_EQ(maps.find(library), std::string::npos) << library;
}

// A file named as a project that is a program (a script that leaves a
// marker) is refused as a project and never run, through the loader too.
TEST_F(ProgramStart, AProjectFileThatIsAProgramIsNeverRun)
{
    const std::string marker = (m_root + "/ran").ToStdString();
    const std::string project = (m_home + "/script.zlv").ToStdString();
    {
        std::ofstream out(project, std::ios::binary);
        out << "#!/bin/sh\necho ran > '" << marker << "'\n";
    }
    ASSERT_EQ(chmod(project.c_str(), 0700), 0);

    const struct
    {
        const char* how;
        std::vector<std::string> args;
    } cases[] = {
        {"directly", {m_program, project}},
        {"through the dynamic loader", {m_loader, m_program, project}},
        {"through the dynamic loader, named from its folder", {m_loader, m_program, "script.zlv"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        // Read and refused: the program says so.
        EXPECT_EQ(StartsAndShows(c.args, "Orvelle Error", 60), "");
        EXPECT_FALSE(wxFileName::FileExists(marker));
    }
}
} // namespace
