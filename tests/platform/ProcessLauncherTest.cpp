/*
 * Checks how CProcessLauncher turns paths and command lines into file URLs and argument lists,
 * starts programs from them and words its failures. The URL, argument and exit status tests only
 * compare returned values, while the start tests hand real commands to the system, one of them a
 * script written to a scratch folder. The failure text outlives the call that set it, so the tests
 * read it straight after the start it describes. The last test puts a hook in place of the
 * system's start and has to take it out again, since the hook is shared by the whole process and
 * refers to that test's locals.
 */
#include "platform/ProcessLauncher.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Copies the list so that it can be compared with a braced vector of expected arguments.
std::vector<wxString> ToVector(const wxArrayString& list)
{
    return std::vector<wxString>(list.begin(), list.end());
}
} // namespace

TEST(ProcessLauncher, FileUrlsAreEncodedPerSegment)
{
    struct Case
    {
        wxString path;
        wxString url;
    };
    // Slashes, "~" and "'" stay as they are, while "#" and "?" become %23 and %3F, as they would
    // otherwise begin a fragment or a query. The accented letter is two UTF-8 bytes, C3 A9, and
    // each is encoded on its own.
    const std::vector<Case> cases = {
        {"/tmp/index.html", "file:///tmp/index.html"},
        {"/tmp/orvelle-0/~preview/My Page#1?.html", "file:///tmp/orvelle-0/~preview/My%20Page%231%3F.html"},
        {wxString::FromUTF8("/tmp/caf\xC3\xA9/p.html"), "file:///tmp/caf%C3%A9/p.html"},
        {"/tmp/a&b;c'd.html", "file:///tmp/a%26b%3Bc'd.html"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CProcessLauncher::FileUrlFromPath(c.path), c.url) << c.path;

    // A relative path comes back as an absolute URL. Its middle depends on the working folder, so
    // only the two ends are checked.
    const wxString relative = CProcessLauncher::FileUrlFromPath("page.html");
    EXPECT_TRUE(relative.StartsWith("file:///")) << relative;
    EXPECT_TRUE(relative.EndsWith("/page.html")) << relative;
}

TEST(ProcessLauncher, BrowserCommandsBecomeArgumentLists)
{
    const wxString url = "file:///tmp/a%20b.html";
    struct Case
    {
        wxString command;
        std::vector<wxString> arguments;
    };
    // Double quotes hold a program path with spaces together and are dropped. The URL goes last as
    // one argument, but a blank command gives an empty list, without even the URL.
    const std::vector<Case> cases = {
        {"firefox", {"firefox", url}},
        {"chromium --new-window", {"chromium", "--new-window", url}},
        {"\"/opt/My Browser/run\" -x", {"/opt/My Browser/run", "-x", url}},
        // No shell: separators and substitutions stay literal arguments.
        {"browser; rm -rf ~", {"browser;", "rm", "-rf", "~", url}},
        {"browser $(id)", {"browser", "$(id)", url}},
        {"", {}},
        {"   ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToVector(CProcessLauncher::BuildBrowserArguments(c.command, url)), c.arguments) << c.command;

    EXPECT_EQ(ToVector(CProcessLauncher::BuildDefaultApplicationArguments(url)),
              (std::vector<wxString>{"xdg-open", url}));
}

TEST(ProcessLauncher, StartPassesArgumentsWithoutAShell)
{
    // mkdtemp overwrites the six X's in place, so the string must be writable and holds the real
    // folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "orvelle-launch-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder(pattern);
    const fs::path script = folder / "record.sh";
    const fs::path output = folder / "arguments.txt";
    {
        // The inner scope closes the stream before the start: the text must be on disk, and Linux
        // refuses to execute a file still open for writing.
        std::ofstream out(script);
        // The first argument names the output file and is shifted away; the rest are written one
        // per line. The final mv makes the output appear only when complete, as the wait below
        // looks just for its existence.
        out << "#!/bin/sh\n"
               "out=\"$1\"; shift\n"
               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.part\"\n"
               "mv \"$out.part\" \"$out\"\n";
    }
    fs::permissions(script, fs::perms::owner_all);

    // A shell would split the first, run the substitution in the second, creating "pwned", and end
    // a command at the third's semicolon.
    const std::vector<wxString> tricky = {"a b", "$(touch " + wxString((folder / "pwned").string()) + ")",
                                          "; touch x", "file:///tmp/a%20b.html"};
    wxArrayString arguments;
    arguments.push_back(script.string());
    arguments.push_back(output.string());
    for (const wxString& argument : tricky)
        arguments.push_back(argument);

    EXPECT_NE(CProcessLauncher::Start(arguments), 0);
    // The script runs on its own after Start returns. If it never delivers, the loop ends after
    // ten seconds and the comparison fails on an empty list.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(output) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));

    std::ifstream in(output);
    std::vector<wxString> received;
    for (std::string line; std::getline(in, line);)
        received.push_back(line);
    EXPECT_EQ(received, tricky);
    EXPECT_FALSE(fs::exists(folder / "pwned"));

    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

TEST(ProcessLauncher, MissingProgramIsNotStarted)
{
    wxArrayString arguments;
    EXPECT_EQ(CProcessLauncher::Start(arguments), 0);
    // The same list goes from empty to naming a missing program, and 0 means not started in both
    // cases.
    arguments.push_back("/nonexistent/orvelle-no-such-browser");
    arguments.push_back("file:///tmp/x.html");
    EXPECT_EQ(CProcessLauncher::Start(arguments), 0);
    EXPECT_FALSE(CProcessLauncher::OpenInBrowser("orvelle-no-such-browser-on-path", "file:///tmp/x.html"));
    EXPECT_FALSE(CProcessLauncher::OpenInBrowser("", "file:///tmp/x.html"));
}

TEST(ProcessLauncher, AStartThatFailsSaysWhy)
{
    struct Case
    {
        wxString command;
        wxString failure;
    };
    const std::vector<Case> cases = {
        {"", "No program to start was given."},
        {"orvelle-no-such-browser-on-path --new", "The program \"orvelle-no-such-browser-on-path\" was not found."},
        {"/nonexistent/browser", "The program \"/nonexistent/browser\" was not found."},
    };
    // The message names the program alone: "--new" from the second command does not appear in it.
    for (const Case& c : cases)
    {
        EXPECT_FALSE(CProcessLauncher::OpenInBrowser(c.command, "file:///tmp/x.html")) << c.command;
        EXPECT_EQ(CProcessLauncher::GetLastFailure(), c.failure) << c.command;
    }
    // A start that works leaves no reason behind.
    EXPECT_TRUE(CProcessLauncher::OpenInBrowser("true", "file:///tmp/x.html"));
    EXPECT_EQ(CProcessLauncher::GetLastFailure(), "");
}

TEST(ProcessLauncher, TheOpenersExitStatusesBecomeReasons)
{
    EXPECT_EQ(CProcessLauncher::DefaultApplicationFailure(0), "");
    EXPECT_EQ(CProcessLauncher::DefaultApplicationFailure(2), "The file does not exist.");
    EXPECT_EQ(CProcessLauncher::DefaultApplicationFailure(3), "No application is set up to open this kind of file.");
    EXPECT_EQ(CProcessLauncher::DefaultApplicationFailure(4), "The application could not open the file.");
    EXPECT_EQ(CProcessLauncher::DefaultApplicationFailure(1), "The desktop's opener ended with status 1.");
}

TEST(ProcessLauncher, TheStartHookSeesEveryStartInsteadOfTheSystem)
{
    std::vector<std::vector<wxString>> started;
    // Captured by reference, so setting it to 0 further down makes the same hook report a failed
    // start.
    long answer = 77;
    CProcessLauncher::SetStartHookForTesting([&](const wxArrayString& arguments) {
        started.push_back(ToVector(arguments));
        return answer;
    });
    bool reported = false;
    EXPECT_TRUE(CProcessLauncher::OpenWithDefaultApplication("/usr/share/doc/a b.pdf",
                                                             [&reported](const wxString&) { reported = true; }));
    EXPECT_TRUE(CProcessLauncher::OpenInDefaultBrowser("file:///tmp/p.html"));
    EXPECT_TRUE(CProcessLauncher::OpenInBrowser("my-browser -x", "file:///tmp/p.html"));
    answer = 0;
    EXPECT_FALSE(CProcessLauncher::OpenWithDefaultApplication("/tmp/b.pdf", nullptr));
    EXPECT_EQ(CProcessLauncher::GetLastFailure(), "The program \"xdg-open\" could not be started.");
    CProcessLauncher::SetStartHookForTesting(nullptr);

    // The refused fourth start is listed too, because the hook records before it answers. The path
    // with a space reaches xdg-open unencoded, as one argument.
    EXPECT_EQ(started, (std::vector<std::vector<wxString>>{{"xdg-open", "/usr/share/doc/a b.pdf"},
                                                          {"xdg-open", "file:///tmp/p.html"},
                                                          {"my-browser", "-x", "file:///tmp/p.html"},
                                                          {"xdg-open", "/tmp/b.pdf"}}));
    EXPECT_FALSE(reported);
    // Without the hook, the system starts programs again.
    EXPECT_FALSE(CProcessLauncher::OpenInBrowser("orvelle-no-such-browser-on-path", "file:///tmp/x.html"));
    EXPECT_EQ(CProcessLauncher::GetLastFailure(),
              "The program \"orvelle-no-such-browser-on-path\" was not found.");
}
