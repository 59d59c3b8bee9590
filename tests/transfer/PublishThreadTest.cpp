/*
 * Runs wxPublishThread against FTP servers on the loopback address and checks the events it posts,
 * the files that arrive and what is left of the generated folder. A test builds a GeneratedSite in
 * a scratch folder, fills an UploadSettings and hands both to RunUpload, or to StartUpload and
 * Finish when it must act during the run. The worker's events wait in the toolkit's queue until
 * the test thread pumps them in EventSink::WaitFor, so the sink is filled on the thread that reads
 * it. A progress event with the number -1 marks the end of a run, and its text is the failure
 * reason, or empty after success. The sink must outlive the worker's posting, so a test waits for
 * that marker before it lets the sink go.
 */
#include "transfer/PublishThread.h"

#include "publish/FtpTestServer.h"
#include "support/HostileFtpServer.h"

#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <wx/app.h>
#include <wx/event.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace
{
// Default password of UploadSettings and the text ExpectNoPassword searches for. It must not be a
// word that a status text could contain by itself, or that check would fail without a leak.
const char Password[] = "secret";

// Makes the parent folders first, because an ofstream does not create them. An existing file is
// replaced.
void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // bytes can be read back once the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The standard fixes the output of mt19937 for a given seed, so the same count and seed give the
// same bytes in every run and a failure can be repeated.
std::string RandomBytes(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// Copy of what a test needs from a wxCommandEvent, since the event object itself does not outlive
// its handling.
struct PostedEvent
{
    int id;
    // The progress value, or -1 for the end marker. Status events carry -1 as well, so -1 means
    // the end only together with the progress id.
    int number;
    std::string text;
};

// Plain event handler that records what the worker posts to it.
class EventSink : public wxEvtHandler
{
public:
    // Bound without an id, so status and progress events both reach OnCommand and keep their
    // common order in one list.
    EventSink() { Bind(wxEVT_COMMAND_MENU_SELECTED, &EventSink::OnCommand, this); }

    // In order of arrival. It grows only while pending events are processed, so reading it without
    // WaitFor shows an old state.
    std::vector<PostedEvent> events;

    // Looks at the last event alone: anything handled after the end marker makes this false again,
    // so a true result also shows that the marker came last.
    bool Ended() const
    {
        return !events.empty() && events.back().id == ID_PUBLISHTHREAD_PROGRESS && events.back().number == -1;
    }

    // Handles queued events until the condition holds or the time is up.
    bool WaitFor(const std::function<bool()>& condition, int milliseconds)
    {
        // The steady clock does not jump when the system time is set, so the limit holds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (true)
        {
            // The test program runs no event loop, so queued events are delivered by this call. It
            // comes before the condition, which therefore sees what arrived during the last sleep.
            wxTheApp->ProcessPendingEvents();
            if (condition())
                return true;
            // Tested after the condition, so the condition is tried at least once even with a
            // limit of 0.
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::vector<std::string> Statuses() const
    {
        std::vector<std::string> texts;
        for (const PostedEvent& event : events)
            if (event.id == ID_PUBLISHTHREAD_STATUS)
                texts.push_back(event.text);
        return texts;
    }

    // Leaves out the end marker, whose -1 would break the checks for climbing values and for a
    // last value of 100.
    std::vector<int> Progress() const
    {
        std::vector<int> values;
        for (const PostedEvent& event : events)
            if (event.id == ID_PUBLISHTHREAD_PROGRESS && event.number != -1)
                values.push_back(event.number);
        return values;
    }

    // The placeholder keeps a run without an end marker from passing for a successful one, whose
    // end text is empty.
    std::string EndText() const { return Ended() ? events.back().text : "<no end marker>"; }

private:
    void OnCommand(wxCommandEvent& event)
    {
        events.push_back({event.GetId(), event.GetInt(), event.GetString().utf8_string()});
    }
};

// A generated folder "~publish" with its folder and file lists as the
// publish run builds them.
struct GeneratedSite
{
    // Has to be set before the first Add, which builds the file paths from it.
    fs::path folder;
    // Kept in memory because the run deletes the generated files, and the uploaded copies are
    // compared afterwards.
    std::vector<std::pair<std::string, std::string>> contents; // relative path, bytes
    // Paths relative to the generated folder, parents before children, so that a server can make
    // them in list order.
    wxArrayString folders;
    // Full local paths, unlike the relative ones in folders.
    wxArrayString files;
    // Sum of the sizes of the files given to Add. StartUpload passes it to the worker as the total
    // for the progress.
    unsigned long long totalBytes = 0;

    // Writes the file and extends both lists. For "sub/deeper/picture.bin" the loop over the
    // parent path builds "sub" and then "sub/deeper"; for "index.html" the parent path is empty
    // and no folder is added.
    void Add(const std::string& relative, const std::string& bytes)
    {
        WriteFile(folder / relative, bytes);
        contents.emplace_back(relative, bytes);
        files.push_back(wxString::FromUTF8((folder / relative).string()));
        totalBytes += bytes.size();
        std::string prefix;
        for (const auto& part : fs::path(relative).parent_path())
        {
            prefix += (prefix.empty() ? "" : "/") + part.string();
            // Files in the same folder share their prefixes, so a folder already listed is not
            // listed twice. A second entry would make the worker ask for the same folder again.
            if (folders.Index(prefix) == wxNOT_FOUND)
                folders.push_back(prefix);
        }
    }
};

// Two folder levels, text, binary data and an empty file. The folder list becomes "sub",
// "sub/deeper", and the tests that expect exact statuses or name the first failing file rely on
// the order of these calls.
GeneratedSite SmallSite(const fs::path& folder)
{
    GeneratedSite site{folder};
    // The CR LF line ends let the byte comparison notice a transfer that converts line ends.
    site.Add("index.html", "<!doctype html>\r\n<html><body>Home</body></html>\r\n");
    site.Add("sub/page.html", "<html><body>Page</body></html>");
    // 4096 * 3 + 123 = 12,411 bytes. The size is odd, so sending it in blocks of any even size
    // ends with a partly filled block.
    site.Add("sub/deeper/picture.bin", RandomBytes(4096 * 3 + 123, 7));
    // Sends no data at all, yet the file must still appear on the server.
    site.Add("sub/empty.txt", "");
    return site;
}

struct UploadSettings
{
    // The servers choose their port when they start, so a test has to fill this in; 0 is no port
    // to connect to.
    int port = 0;
    std::string user = "publisher";
    std::string password = Password;
    // When empty, the run posts no "Setting remote folder" status and the site goes to the folder
    // the login starts in.
    std::string remoteFolder;
    bool passive = true;
    // In seconds.
    long timeout = 10;
};

// Starts a worker for the site and returns the sink that receives its
// events. Nothing here blocks; see Finish.
std::unique_ptr<EventSink> StartUpload(const GeneratedSite& site, const UploadSettings& settings,
                                       wxPublishThread::StopFlag* stopFlag = nullptr,
                                       wxPublishThread** worker = nullptr)
{
    auto sink = std::make_unique<EventSink>();
    // The worker gets a plain pointer to the sink, so the caller must keep the returned sink alive
    // while the worker can still post to it.
    auto* thread = new wxPublishThread("127.0.0.1", settings.port, settings.passive,
                                       wxString::FromUTF8(settings.user), wxString::FromUTF8(settings.password),
                                       wxString::FromUTF8(settings.remoteFolder),
                                       wxString::FromUTF8(site.folder.string()), site.folders, site.files,
                                       sink.get());
    // Settings are made before Run, since the worker works on its own from then on.
    thread->SetTimeout(settings.timeout);
    thread->SetTotalBytes(site.totalBytes);
    // Taken before the thread runs. RequestStop needs just this flag, so a run can be stopped
    // without touching the thread object.
    if (stopFlag)
        *stopFlag = thread->GetStopFlag();
    // Good only while the run lasts. Callers test Ended before they use it.
    if (worker)
        *worker = thread;
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns the sink.
    EXPECT_EQ(thread->Create(), wxTHREAD_NO_ERROR);
    EXPECT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
    return sink;
}

// Waits for the end marker. A run that does not end in time is asked to
// stop; should it still not end, the sink is left alive for the worker.
void Finish(std::unique_ptr<EventSink>& sink, const wxPublishThread::StopFlag& stopFlag, int milliseconds = 30000)
{
    // The normal way out. With the default limit an overdue run costs at most 30 s here and
    // another 15 s after the stop request.
    if (sink->WaitFor([&] { return sink->Ended(); }, milliseconds))
        return;
    // Records the failure and goes on, so the stop request below is still made.
    ADD_FAILURE() << "the upload did not end in time";
    wxPublishThread::RequestStop(stopFlag);
    if (!sink->WaitFor([&] { return sink->Ended(); }, 15000))
        sink.release();
}

// A whole run in one call: returns once the end marker was handled. The stop flag is fetched only
// so that Finish can stop a run that takes too long.
std::unique_ptr<EventSink> RunUpload(const GeneratedSite& site, const UploadSettings& settings)
{
    wxPublishThread::StopFlag stopFlag;
    auto sink = StartUpload(site, settings, &stopFlag);
    Finish(sink, stopFlag);
    return sink;
}

// Covers status texts, progress events and the end marker alike. It searches for the default
// password, so tests that log in with another one need a loop of their own.
void ExpectNoPassword(const EventSink& sink)
{
    for (const PostedEvent& event : sink.events)
        EXPECT_EQ(event.text.find(Password), std::string::npos) << event.text;
}

// rfind with position 0 can match only at the start of a text, so a prefix that turns up in the
// middle of another status does not count.
bool Contains(const std::vector<std::string>& texts, const std::string& prefix)
{
    for (const std::string& text : texts)
        if (text.rfind(prefix, 0) == 0)
            return true;
    return false;
}

class PublishThreadTest : public ::testing::Test
{
protected:
    // Must stay the first member: members are initialized in the order of their declaration, and
    // the two paths below are built from it.
    ScratchFolder scratch{"orvelle-ftp"};
    fs::path serverRoot = scratch / "server";
    fs::path generated = scratch / "~publish";

    // Only the server's root is made here. The generated folder appears with the first file that a
    // site adds to it.
    void SetUp() override { fs::create_directories(serverRoot); }
};

// The parameter is true for passive and false for active mode.
class PublishThreadModeTest : public PublishThreadTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(PublishThreadModeTest, UploadsTheGeneratedTreeByteIdenticalAndReportsEveryStepInOrder)
{
    const bool passive = GetParam();
    FtpTestServer server(serverRoot, scratch.Path());
    ASSERT_NE(server.Port(), 0) << server.StartError();
    // Made beforehand, so the run finds its remote folder and the expected list has no status
    // about creating 'site'.
    fs::create_directories(serverRoot / "site");
    const GeneratedSite site = SmallSite(generated);

    UploadSettings settings;
    settings.port = server.Port();
    settings.passive = passive;
    settings.remoteFolder = "site";
    auto sink = RunUpload(site, settings);
    ASSERT_TRUE(sink->Ended());

    // Compared as a whole, so a missing, additional or swapped status fails the test. Folders come
    // before files and parents before children, as the server needs them.
    const std::vector<std::string> expected = {
        "Initializing FTP connection...",
        "Connecting to 127.0.0.1...",
        passive ? "Using PASV mode." : "Using PORT mode.",
        "Successfully connected.",
        "Current directory is '/'",
        "Setting remote folder to site...",
        "Successfully created folder 'sub'...",
        "Successfully created folder 'sub/deeper'...",
        "Uploading 'index.html'...",
        "Uploading 'sub/page.html'...",
        "Uploading 'sub/deeper/picture.bin'...",
        "Uploading 'sub/empty.txt'...",
        "Removing temporary files...",
    };
    EXPECT_EQ(sink->Statuses(), expected);
    for (const PostedEvent& event : sink->events)
        if (event.id == ID_PUBLISHTHREAD_STATUS)
            EXPECT_EQ(event.number, -1);

    // Progress climbs to 100 without repeating a value, and the end marker
    // with an empty text comes last, after the removal.
    const std::vector<int> progress = sink->Progress();
    // Stops here when nothing was posted, because back() of an empty vector is undefined.
    ASSERT_FALSE(progress.empty());
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_LT(progress[i - 1], progress[i]);
    EXPECT_EQ(progress.back(), 100);
    EXPECT_EQ(sink->EndText(), "");
    // Index size - 2 is the event before the end marker. It exists, since at least one progress
    // event and the marker were found above.
    EXPECT_EQ(sink->events[sink->events.size() - 2].text, "Removing temporary files...");
    ExpectNoPassword(*sink);

    for (const auto& [relative, bytes] : site.contents)
    {
        const fs::path uploaded = serverRoot / "site" / relative;
        ASSERT_TRUE(fs::is_regular_file(uploaded)) << relative;
        // Compared with == inside EXPECT_TRUE so that a failure prints the file name and not
        // thousands of binary bytes.
        EXPECT_TRUE(ReadFile(uploaded) == bytes) << relative << " differs";
    }
    EXPECT_FALSE(fs::exists(generated)) << "the generated files are removed";
}

// The function gives the readable end of the test name. Such names must be unique within the suite
// and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, PublishThreadModeTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Passive" : "Active"; });

// Publishes twice to the same server. The second site is smaller, which shows that files of an
// earlier run stay.
TEST_F(PublishThreadTest, RepublishingIntoExistingFoldersSucceedsAndReplacesFiles)
{
    FtpTestServer server(serverRoot, scratch.Path());
    ASSERT_NE(server.Port(), 0) << server.StartError();
    UploadSettings settings;
    settings.port = server.Port();

    ASSERT_EQ(RunUpload(SmallSite(generated), settings)->EndText(), "");

    // The first run removed the generated folder, so this site builds it anew with just two files
    // and the folders "sub" and "sub/deeper".
    GeneratedSite again{generated};
    again.Add("sub/page.html", "changed");
    again.Add("sub/deeper/picture.bin", "new picture");
    auto sink = RunUpload(again, settings);

    // The server refuses to make the folders again; they exist, so the run
    // goes on and succeeds.
    EXPECT_TRUE(Contains(sink->Statuses(), "Response from server: 550")) << sink->EndText();
    // No remote folder is set in this test, so the step must be skipped and not run with an empty
    // name.
    EXPECT_FALSE(Contains(sink->Statuses(), "Setting remote folder"));
    EXPECT_EQ(sink->EndText(), "");
    EXPECT_EQ(ReadFile(serverRoot / "sub/page.html"), "changed");
    EXPECT_EQ(ReadFile(serverRoot / "sub/deeper/picture.bin"), "new picture");
    // Came with the first run and is not part of the second: publishing replaces files but does
    // not clear the target.
    EXPECT_TRUE(fs::exists(serverRoot / "index.html"));
}

TEST_F(PublishThreadTest, WrongPasswordEndsWithTheServersAnswer)
{
    FtpTestServer server(serverRoot, scratch.Path());
    ASSERT_NE(server.Port(), 0) << server.StartError();
    UploadSettings settings;
    settings.port = server.Port();
    settings.password = "wrong-password";
    auto sink = RunUpload(SmallSite(generated), settings);

    const std::vector<std::string> statuses = sink->Statuses();
    // Guards the index size - 2 below.
    ASSERT_GE(statuses.size(), 3u);
    // The server's answer is posted once and ends the run as its reason.
    EXPECT_EQ(statuses[statuses.size() - 2].rfind("FTP connection error: 530", 0), 0u) << statuses[statuses.size() - 2];
    EXPECT_EQ(statuses.back(), "Removing temporary files...");
    EXPECT_FALSE(Contains(statuses, "Successfully connected."));
    EXPECT_FALSE(Contains(statuses, "General exception!"));
    // The end marker repeats the posted error word for word.
    EXPECT_EQ(sink->EndText(), statuses[statuses.size() - 2]);
    // The run used another password than the default, so ExpectNoPassword would look for the wrong
    // text.
    for (const PostedEvent& event : sink->events)
        EXPECT_EQ(event.text.find("wrong-password"), std::string::npos) << event.text;
    EXPECT_TRUE(fs::is_empty(serverRoot));
    EXPECT_FALSE(fs::exists(generated));
}

TEST_F(PublishThreadTest, ServerWithoutListenerEndsWithTheConnectionError)
{
    // Declared outside the block because it is used after the server is gone. The server picks a
    // free port, and closing it at the end of the block leaves a port number where nobody listens.
    int port = 0;
    {
        FtpTestServer server(serverRoot, scratch.Path());
        ASSERT_NE(server.Port(), 0) << server.StartError();
        port = server.Port();
    }
    UploadSettings settings;
    settings.port = port;
    auto sink = RunUpload(SmallSite(generated), settings);
    // Only the prefix is fixed; the rest is the reason for the failed connection.
    EXPECT_EQ(sink->EndText().rfind("FTP connection error: ", 0), 0u) << sink->EndText();
    EXPECT_TRUE(Contains(sink->Statuses(), sink->EndText()));
    EXPECT_FALSE(fs::exists(generated));
}

struct RefusalCase
{
    // Also the end of the test's name, so letters, digits and underscores only.
    const char* name;
    // The test server decides by the account what it refuses.
    const char* user;
    const char* remoteFolder;
    const char* endPrefix;    // the failure text of the end marker starts so
    const char* statusPrefix; // and a status starting so was posted
};

class PublishThreadRefusalTest : public PublishThreadTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(PublishThreadRefusalTest, ARefusedStepMakesTheRunFail)
{
    const RefusalCase& refusal = GetParam();
    FtpTestServer server(serverRoot, scratch.Path());
    ASSERT_NE(server.Port(), 0) << server.StartError();
    UploadSettings settings;
    settings.port = server.Port();
    settings.user = refusal.user;
    settings.remoteFolder = refusal.remoteFolder;
    auto sink = RunUpload(SmallSite(generated), settings);

    ASSERT_TRUE(sink->Ended());
    const std::string end = sink->EndText();
    EXPECT_EQ(end.rfind(refusal.endPrefix, 0), 0u) << end;
    const std::vector<std::string> statuses = sink->Statuses();
    EXPECT_TRUE(Contains(statuses, refusal.statusPrefix));
    // The failure is logged as a status before the removal.
    ASSERT_GE(statuses.size(), 2u);
    // The end marker comes after the last status and repeats the one before it, so log and result
    // give the same reason.
    EXPECT_EQ(statuses[statuses.size() - 2], end);
    EXPECT_EQ(statuses.back(), "Removing temporary files...");
    EXPECT_FALSE(fs::exists(generated));
    // Matters for the case with the line break: had its second line reached the server as a
    // command, this folder would exist.
    EXPECT_FALSE(fs::exists(serverRoot / "injected"));
    ExpectNoPassword(*sink);
}

// The named file shows how far a run got. A refused folder does not stop it at once: "reader"
// fails at the first file, "nomkdir" still stores index.html and fails at sub/page.html, the first
// file inside a folder, and "diskfull" gets as far as the picture of 12,411 bytes. In the last row
// the status prefix stops before the line break, so the test does not depend on how the break is
// shown.
const RefusalCase RefusalCases[] = {
    // No right to write at all: folders and uploads are refused.
    {"ReadOnlyUser", "reader", "", "Unable to upload file 'index.html': 550", "Response from server: 550"},
    // Uploads are allowed but folders cannot be made.
    {"NoFolderCreation", "nomkdir", "", "Unable to upload file 'sub/page.html': 550", "Response from server: 550"},
    // The server aborts the transfer when it cannot store the data.
    {"TransferFailsOnServer", "diskfull", "", "Unable to upload file 'sub/deeper/picture.bin': 426",
     "Uploading 'sub/deeper/picture.bin'..."},
    // The remote folder does not exist and cannot be made.
    {"MissingRemoteFolderThatCannotBeMade", "nomkdir", "no/such/folder", "Unable to create folder 'no/such/folder': 550",
     "Setting remote folder to no/such/folder..."},
    // A line break would smuggle a second command to the server.
    {"LineBreakInRemoteFolder", "publisher", "site\r\nMKD injected", "Invalid folder name: ",
     "Setting remote folder to site"},
};

INSTANTIATE_TEST_SUITE_P(Refusals, PublishThreadRefusalTest, ::testing::ValuesIn(RefusalCases),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// A remote folder that is not there is made with its parents, as a local
// publish makes its target; one part that exists already is fine.
TEST_F(PublishThreadTest, AMissingRemoteFolderIsMadeWithItsParents)
{
    FtpTestServer server(serverRoot, scratch.Path());
    ASSERT_NE(server.Port(), 0) << server.StartError();
    // The part of the first case's path that exists already, so no status about creating 'www' is
    // expected.
    fs::create_directories(serverRoot / "www");
    struct Case
    {
        std::string remoteFolder;
        fs::path onServer;
        // The statuses expected directly after the remote folder was set.
        std::vector<std::string> made;
    };
    // "www/new site/en" has three parts of which two are new, one with a space in its name.
    // "/top//deep/" keeps its leading slash, while the doubled and the trailing slash add no empty
    // part, so '/top' and '/top/deep' are made.
    const Case cases[] = {
        {"www/new site/en", serverRoot / "www" / "new site" / "en",
         {"Successfully created folder 'www/new site'...", "Successfully created folder 'www/new site/en'..."}},
        {"/top//deep/", serverRoot / "top" / "deep",
         {"Successfully created folder '/top'...", "Successfully created folder '/top/deep'..."}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.remoteFolder);
        // Built anew in each round, because the run before it deleted the generated folder.
        const GeneratedSite site = SmallSite(generated);
        UploadSettings settings;
        settings.port = server.Port();
        settings.remoteFolder = test.remoteFolder;
        auto sink = RunUpload(site, settings);
        EXPECT_EQ(sink->EndText(), "");
        const std::vector<std::string> statuses = sink->Statuses();
        const auto setting = std::find(statuses.begin(), statuses.end(),
                                       "Setting remote folder to " + test.remoteFolder + "...");
        // Fatal, because the range below starts one past this position and is invalid when nothing
        // was found.
        ASSERT_NE(setting, statuses.end());
        // Made right after the folder was set, parents first.
        EXPECT_EQ(std::vector<std::string>(setting + 1, setting + 1 + static_cast<long>(test.made.size())),
                  test.made);
        for (const auto& [relative, bytes] : site.contents)
            EXPECT_TRUE(ReadFile(test.onServer / relative) == bytes) << relative;
    }
}

// Here the 550 is about a folder that does not exist afterwards, unlike in the republishing test,
// where the same code is harmless.
TEST_F(PublishThreadTest, FolderThatCannotBeMadeFailsTheRunEvenWhenEveryFileArrives)
{
    FtpTestServer server(serverRoot, scratch.Path());
    ASSERT_NE(server.Port(), 0) << server.StartError();
    GeneratedSite site{generated};
    site.Add("index.html", "home");
    // A folder of the list that holds no listed file of its own.
    site.folders.push_back("assets");
    UploadSettings settings;
    settings.port = server.Port();
    settings.user = "nomkdir";
    auto sink = RunUpload(site, settings);

    EXPECT_EQ(ReadFile(serverRoot / "index.html"), "home");
    // index.html arrived, so nothing but the missing folder can have caused this end text.
    EXPECT_EQ(sink->EndText().rfind("Unable to create folder 'assets': 550", 0), 0u) << sink->EndText();
}

// Cancelling while a large file is on its way: by the shared stop flag or
// by the toolkit's thread deletion.
class PublishThreadCancelTest : public PublishThreadTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(PublishThreadCancelTest, CancellingMidTransferStopsTheRun)
{
    const bool byDelete = GetParam();
    // The server holds the upload while the gate exists, so the stop comes
    // while the worker is in the middle of the large file.
    const fs::path gate = scratch / "gate";
    // Written before the server starts, so the upload is held from its first byte.
    WriteFile(gate, "");
    FtpTestServer server(serverRoot, scratch.Path(), gate);
    ASSERT_NE(server.Port(), 0) << server.StartError();
    GeneratedSite site{generated};
    // 32 MiB, or 33,554,432 bytes. Socket buffers accept some data even when the server does not
    // read, so the file has to be much larger than they are for the send to stall.
    const std::string big = RandomBytes(32 * 1024 * 1024, 3);
    site.Add("big.bin", big);
    // Comes after the large file in the list and shows that the run does not go on to the next
    // file.
    site.Add("after.html", "after");
    UploadSettings settings;
    settings.port = server.Port();

    wxPublishThread::StopFlag stopFlag;
    wxPublishThread* worker = nullptr;
    auto sink = StartUpload(site, settings, &stopFlag, &worker);
    // Waits for a progress of at least 1. A value of 0 would not prove that a noticeable part of
    // the file is on its way.
    const bool started = sink->WaitFor(
        [&] {
            const std::vector<int> progress = sink->Progress();
            return !progress.empty() && progress.back() >= 1;
        },
        20000);
    // Open the gate shortly after the stop request, from another thread, in
    // case the request waits for the worker.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The overload with an error code does not throw. An exception leaving a thread function
        // would end the whole test program.
        std::error_code ignored;
        fs::remove(gate, ignored);
    });
    // After the end marker the worker pointer must not be used any more, so a run that has already
    // ended is left alone.
    if (started && !sink->Ended())
    {
        if (byDelete)
            worker->Delete();
        else
            wxPublishThread::RequestStop(stopFlag);
    }
    // Joined before any ASSERT can return from the test, since destroying a joinable std::thread
    // terminates the program.
    opener.join();
    Finish(sink, stopFlag, 20000);
    // Checked only after Finish: returning earlier would destroy the sink while the worker may
    // still post to it.
    ASSERT_TRUE(started) << "no progress";
    ASSERT_TRUE(sink->Ended());

    EXPECT_EQ(sink->EndText(), "Canceled by user.");
    // The report names the file the stop cut off.
    EXPECT_TRUE(Contains(sink->Statuses(), "The file 'big.bin' may be left incomplete on the server."));
    EXPECT_FALSE(Contains(sink->Statuses(), "Uploading 'after.html'..."));
    EXPECT_EQ(sink->Statuses().back(), "Removing temporary files...");
    // The list is not empty here, because the wait above saw a value of at least 1.
    EXPECT_LT(sink->Progress().back(), 100);
    EXPECT_FALSE(fs::exists(serverRoot / "after.html"));
    // The file being sent stays on the server with what had arrived.
    ASSERT_TRUE(fs::exists(serverRoot / "big.bin"));
    // Smaller than the original, so the stop came during the transfer and not after it.
    EXPECT_LT(fs::file_size(serverRoot / "big.bin"), big.size());
    EXPECT_FALSE(fs::exists(generated));
}

INSTANTIATE_TEST_SUITE_P(Ways, PublishThreadCancelTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Delete" : "StopFlag"; });

TEST_F(PublishThreadTest, AFrozenServerCostsOneTimeOutAndTheCutOffFileIsNamed)
{
    // The server stops taking data (and answering) while the gate exists.
    const fs::path gate = scratch / "gate";
    WriteFile(gate, "");
    FtpTestServer server(serverRoot, scratch.Path(), gate);
    ASSERT_NE(server.Port(), 0) << server.StartError();
    GeneratedSite site{generated};
    site.Add("media/big.bin", RandomBytes(32 * 1024 * 1024, 5));
    UploadSettings settings;
    settings.port = server.Port();
    // The limit below is 2 * 6 - 1 = 11 s. One time-out of 6 s leaves 5 s for everything else,
    // while two in a row take 12 s and fail the test.
    settings.timeout = 6;

    const auto start = std::chrono::steady_clock::now();
    auto sink = RunUpload(site, settings);
    const auto seconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count() / 1000.0;
    // Lets the server go on before its object is destroyed. This stands ahead of the assertion so
    // that it also happens when the run did not end.
    std::error_code ignored;
    fs::remove(gate, ignored);
    ASSERT_TRUE(sink->Ended());

    // The stalled send waits out the time-out once; the server's verdict on
    // the file is not waited for again (that took a second time-out). The
    // time-out is long enough for a busy machine to tell one from two.
    EXPECT_LT(seconds, 2 * settings.timeout - 1) << "waited " << seconds << " s";
    // Compared in full: the end text has to give both the reason and the file that may be
    // incomplete.
    EXPECT_EQ(sink->EndText(), "Unable to upload file 'media/big.bin': No answer from the server in time. "
                               "The file 'media/big.bin' may be left incomplete on the server.");
    EXPECT_TRUE(Contains(sink->Statuses(), "Uploading 'media/big.bin'..."));
}

struct RefusedDataCase
{
    const char* name;
    const char* how;     // the server's way of refusing
    // The cases use 1 and 2 for refusals that a run gets over, and 100 for a server that keeps
    // refusing longer than the worker keeps trying.
    int refusals;        // how many data connections it refuses
    // Compared as a prefix. An empty one matches any end text, so the success cases are decided by
    // comparing the stored files.
    const char* endText; // the run's end text ("" for success)
};

class PublishThreadRefusedDataTest : public PublishThreadTest, public ::testing::WithParamInterface<RefusedDataCase>
{
};

TEST_P(PublishThreadRefusedDataTest, ARefusedDataConnectionIsTriedAgainOnANewConnection)
{
    const RefusedDataCase& c = GetParam();
    // The empty braces mean that no gate file is used; the list holds additional arguments for the
    // server.
    FtpTestServer server(serverRoot, scratch.Path(), {},
                         {"--refuse-data", std::to_string(c.refusals), "--refuse-how", c.how});
    ASSERT_NE(server.Port(), 0) << server.StartError();
    const GeneratedSite site = SmallSite(generated);
    UploadSettings settings;
    settings.port = server.Port();
    auto sink = RunUpload(site, settings);
    ASSERT_TRUE(sink->Ended());

    const std::string end = sink->EndText();
    EXPECT_EQ(end.rfind(c.endText, 0), 0u) << end;
    EXPECT_TRUE(Contains(sink->Statuses(), "The server refused the data connection for 'index.html' ("));
    // Chooses by the case's expectation, not by the result, so a run that fails unexpectedly is
    // still held to the success checks.
    if (*c.endText == 0)
    {
        // is_regular_file comes first, so a missing file counts as a difference without being
        // read.
        for (const auto& [relative, bytes] : site.contents)
            EXPECT_TRUE(fs::is_regular_file(serverRoot / relative) && ReadFile(serverRoot / relative) == bytes)
                << relative;
    }
    else
    {
        EXPECT_TRUE(Contains(sink->Statuses(), "The server refused the data connection for 'index.html' (") );
        // The second file of the site. It must be missing because the run ends with the first file
        // that cannot be sent.
        EXPECT_FALSE(fs::exists(serverRoot / "sub" / "page.html"));
    }
}

// In "ReplyOnce" the first connection for index.html is refused and the next one carries the file;
// "PortTwice" needs a third. The last row leaves the reason after the file name open, while
// "ReplyEveryTime" expects the server's code 425.
const RefusedDataCase RefusedDataCases[] = {
    {"ReplyOnce", "reply", 1, ""},
    {"PortTwice", "port", 2, ""},
    {"ReplyEveryTime", "reply", 100, "Unable to upload file 'index.html': 425"},
    {"PortEveryTime", "port", 100, "Unable to upload file 'index.html': "},
};

INSTANTIATE_TEST_SUITE_P(Refusals, PublishThreadRefusedDataTest, ::testing::ValuesIn(RefusedDataCases),
                         [](const ::testing::TestParamInfo<RefusedDataCase>& info) { return info.param.name; });

// With empty files alone the total is 0, so a share of it cannot be calculated. The value stays 0,
// is posted once for each of the two files and never reaches 100.
TEST_F(PublishThreadTest, EmptyFilesPostZeroAfterEveryBlock)
{
    FtpTestServer server(serverRoot, scratch.Path());
    ASSERT_NE(server.Port(), 0) << server.StartError();
    GeneratedSite site{generated};
    site.Add("a.txt", "");
    site.Add("b.txt", "");
    UploadSettings settings;
    settings.port = server.Port();
    auto sink = RunUpload(site, settings);

    EXPECT_EQ(sink->Progress(), (std::vector<int>{0, 0}));
    EXPECT_EQ(sink->EndText(), "");
    EXPECT_TRUE(fs::exists(serverRoot / "a.txt"));
    EXPECT_TRUE(fs::exists(serverRoot / "b.txt"));
}

TEST_F(PublishThreadTest, FilesOutsideTheGeneratedFolderAreNeitherSentNorDeleted)
{
    FtpTestServer server(serverRoot, scratch.Path());
    ASSERT_NE(server.Port(), 0) << server.StartError();
    GeneratedSite site{generated};
    site.Add("index.html", "home");
    const fs::path outside = scratch / "private.txt";
    WriteFile(outside, "keep me");
    // Added to the file list directly and not through Add, so the path lies beside the generated
    // folder and not below it.
    site.files.push_back(wxString::FromUTF8(outside.string()));
    UploadSettings settings;
    settings.port = server.Port();
    auto sink = RunUpload(site, settings);

    EXPECT_EQ(sink->EndText().rfind("Invalid file name: ", 0), 0u) << sink->EndText();
    // The run also deletes what it published. A file from outside must survive that step, although
    // it stands in the same list.
    EXPECT_EQ(ReadFile(outside), "keep me");
    EXPECT_FALSE(fs::exists(serverRoot / "private.txt"));
}
// A listener on 127.0.0.1 that takes connections but never says a word, so
// that a client waits for the greeting until its time-out.
class SilentServer
{
public:
    SilentServer()
    {
        // There is no accept call anywhere in this class: the system completes connections in the
        // listen queue, so a client connects and then waits in vain.
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and bind picks a free one. getsockname then writes the chosen
        // port back into this structure.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // The steps run from left to right and stop at the first failure. The port is set after
        // all of them succeeded, so 0 tells a test that the server is not listening.
        if (m_fd >= 0 && bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            listen(m_fd, 4) == 0 && getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~SilentServer()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    int Port() const { return m_port; }

private:
    // -1 means that no socket was opened and there is nothing to close.
    int m_fd = -1;
    int m_port = 0;
};

TEST_F(PublishThreadTest, ACutLinkKeepsEveryLaterEventFromTheTarget)
{
    SilentServer server;
    ASSERT_NE(server.Port(), 0);
    const GeneratedSite site = SmallSite(generated);
    auto sink = std::make_unique<EventSink>();
    // Built here and not by StartUpload, because the link has to be fetched from the thread before
    // it runs.
    auto* thread = new wxPublishThread("127.0.0.1", server.Port(), true, "publisher", Password, "",
                                       wxString::FromUTF8(site.folder.string()), site.folders, site.files,
                                       sink.get());
    // One second is enough to cut the link while the worker waits, and keeps the test short.
    thread->SetTimeout(1);
    // A shared pointer, so the link can be used whatever happens to the thread object in the
    // meantime.
    const std::shared_ptr<wxPublishThread::TargetLink> link = thread->GetTargetLink();
    ASSERT_EQ(thread->Create(), wxTHREAD_NO_ERROR);
    ASSERT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
    // The worker now waits for the greeting; the target goes.
    link->Cut();

    // The generated files are removed right before the end marker.
    const bool removed = sink->WaitFor([&] { return !fs::exists(generated); }, 30000);
    // The folder disappears before the worker would post its end marker. This pause and the second
    // pumping give a wrongly posted marker time to arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    wxTheApp->ProcessPendingEvents();
    ASSERT_TRUE(removed);
    // No end marker can arrive here, which is why the test waits for the removal of the folder and
    // not with Finish.
    EXPECT_FALSE(sink->Ended());
    EXPECT_FALSE(Contains(sink->Statuses(), "Removing temporary files..."));
}

using Greeting = HostileFtpServer::Greeting;

// A duration in double keeps the fraction, which a cast to whole seconds would cut off.
double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct HostileReplyCase
{
    const char* name;
    Greeting greeting;
    long timeout;        // the run's time-out in seconds
    const char* status;  // the connection error posted
    // Must be below the 20 s after which the test itself stops the run, or a stopped run could
    // meet it.
    double withinSeconds; // the run ends this soon
};

class PublishThreadHostileReplyTest : public PublishThreadTest, public ::testing::WithParamInterface<HostileReplyCase>
{
};

TEST_P(PublishThreadHostileReplyTest, AReplyWithoutEndFailsTheRunInTime)
{
    const HostileReplyCase& hostile = GetParam();
    HostileFtpServer::Options options;
    options.greeting = hostile.greeting;
    HostileFtpServer server(options);
    ASSERT_NE(server.Port(), 0);
    UploadSettings settings;
    settings.port = server.Port();
    settings.timeout = hostile.timeout;

    const auto start = std::chrono::steady_clock::now();
    wxPublishThread::StopFlag stopFlag;
    // Started and finished separately, because RunUpload would wait up to 30 s and this test wants
    // the stop at 20 s.
    auto sink = StartUpload(SmallSite(generated), settings, &stopFlag);
    Finish(sink, stopFlag, 20000);
    ASSERT_TRUE(sink->Ended());
    EXPECT_LT(SecondsSince(start), hostile.withinSeconds);

    // Index 3 is the fourth status, after the initializing, connecting and mode texts; at() throws
    // when there are fewer. The cut at 200 characters keeps a huge reply out of the output, and
    // the expected texts are shorter than that, so they are still compared whole.
    EXPECT_EQ(sink->Statuses().at(3).substr(0, 200), hostile.status);
    EXPECT_EQ(sink->EndText().substr(0, 200), hostile.status);
    EXPECT_FALSE(Contains(sink->Statuses(), "Successfully connected."));
    EXPECT_FALSE(fs::exists(generated));
}

// The first two rows must end within 15 s with a time-out of 30 s, so the time-out cannot be what
// ended them. The others have a time-out of 1 s and 10 s of room.
const HostileReplyCase HostileReplyCases[] = {
    // Each continuation line comes at once, the reply never ends: the size
    // cap ends it long before the time-out.
    {"EndlessContinuationLines", Greeting::EndlessLines, 30, "FTP connection error: The server's reply is too long.",
     15},
    {"EndlessReplyWithoutLineEnd", Greeting::NoLineEnd, 30, "FTP connection error: The server's reply is too long.",
     15},
    // A slow trickle stays under the cap: the reply's deadline ends it (a
    // deadline per read would let it run on until the stop at 20 s).
    {"TrickledContinuationLines", Greeting::TrickledLines, 1,
     "FTP connection error: No answer from the server in time.", 10},
    {"TrickledReplyWithoutLineEnd", Greeting::TrickledNoLineEnd, 1,
     "FTP connection error: No answer from the server in time.", 10},
    {"SilentServer", Greeting::Silent, 1, "FTP connection error: No answer from the server in time.", 10},
};

INSTANTIATE_TEST_SUITE_P(Replies, PublishThreadHostileReplyTest, ::testing::ValuesIn(HostileReplyCases),
                         [](const ::testing::TestParamInfo<HostileReplyCase>& info) { return info.param.name; });

class PublishThreadStopHostileTest : public PublishThreadTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(PublishThreadStopHostileTest, StopEndsTheRunAtOnceWhileTheServerTrickles)
{
    const bool byDelete = GetParam();
    HostileFtpServer::Options options;
    options.greeting = Greeting::TrickledLines;
    HostileFtpServer server(options);
    ASSERT_NE(server.Port(), 0);
    UploadSettings settings;
    settings.port = server.Port();
    // Long enough that a run ending within 20 s was ended by the stop and not by the time-out.
    settings.timeout = 60;

    wxPublishThread::StopFlag stopFlag;
    wxPublishThread* worker = nullptr;
    auto sink = StartUpload(SmallSite(generated), settings, &stopFlag, &worker);
    // The worker is in the middle of the endless greeting.
    ASSERT_TRUE(sink->WaitFor([&] { return server.BytesSent() > 100; }, 10000));
    // The worker must still be running, since its pointer may be used next.
    ASSERT_FALSE(sink->Ended());
    const auto start = std::chrono::steady_clock::now();
    if (byDelete)
        worker->Delete();
    else
        wxPublishThread::RequestStop(stopFlag);
    Finish(sink, stopFlag, 20000);
    ASSERT_TRUE(sink->Ended());
    // Far below the 60 s time-out, with room for a busy machine.
    EXPECT_LT(SecondsSince(start), 20.0);

    EXPECT_EQ(sink->EndText(), "Canceled by user.");
    EXPECT_EQ(sink->Statuses().back(), "Removing temporary files...");
    EXPECT_FALSE(Contains(sink->Statuses(), "General exception!"));
    EXPECT_FALSE(fs::exists(generated));
}

INSTANTIATE_TEST_SUITE_P(Ways, PublishThreadStopHostileTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Delete" : "StopFlag"; });

struct PassiveRedirectCase
{
    const char* name;
    // The peer is the host of the control connection, where the data has to go.
    bool listenOnPeer;   // a data listener on 127.0.0.1 at the port
    bool listenOnOther;  // a data listener at the named host and port
};

class PublishThreadPassiveRedirectTest : public PublishThreadTest,
                                         public ::testing::WithParamInterface<PassiveRedirectCase>
{
};

TEST_P(PublishThreadPassiveRedirectTest, DataGoesOnlyToTheControlPeer)
{
    const PassiveRedirectCase& redirect = GetParam();
    HostileFtpServer::Options options;
    // The passive reply names another host than the one the program talks to.
    options.passiveHost = "127.0.0.2";
    // Both listeners are switched separately, so a test can tell which of the two hosts the worker
    // tried.
    options.listenOnPeer = redirect.listenOnPeer;
    options.listenOnPassiveHost = redirect.listenOnOther;
    HostileFtpServer server(options);
    ASSERT_NE(server.Port(), 0);
    GeneratedSite site{generated};
    const std::string page = "<html><body>" + RandomBytes(5000, 11) + "</body></html>";
    site.Add("index.html", page);
    UploadSettings settings;
    settings.port = server.Port();
    settings.passive = true;
    auto sink = RunUpload(site, settings);
    ASSERT_TRUE(sink->Ended());

    // Not even a connection is allowed at the other host, whether or not the upload succeeds.
    EXPECT_EQ(server.TrapConnections(), 0);
    EXPECT_EQ(server.TrapBytes(), 0u);
    if (redirect.listenOnPeer)
    {
        EXPECT_EQ(sink->EndText(), "");
        EXPECT_TRUE(server.Stored() == page) << "the page did not arrive whole at the control peer";
    }
    else
    {
        // Nobody listens at the control peer in this case. The upload has to fail, although the
        // address named in the reply would have taken the data.
        EXPECT_EQ(sink->EndText().rfind("Unable to upload file 'index.html': ", 0), 0u) << sink->EndText();
        EXPECT_TRUE(server.Stored().empty());
    }
}

// The second row is the stricter one: using the other host as a fallback would go unnoticed as
// long as the peer listens too.
const PassiveRedirectCase PassiveRedirectCases[] = {
    {"BothHostsListen", true, true},
    {"OnlyTheOtherHostListens", false, true},
};

INSTANTIATE_TEST_SUITE_P(Redirects, PublishThreadPassiveRedirectTest, ::testing::ValuesIn(PassiveRedirectCases),
                         [](const ::testing::TestParamInfo<PassiveRedirectCase>& info) { return info.param.name; });

// In active mode the program listens and the server connects to it, so here the program has to
// check who is calling.
TEST_F(PublishThreadTest, AnActiveDataConnectionIsTakenOnlyFromTheControlPeer)
{
    HostileFtpServer::Options options;
    // Another host connects to the program's data port first.
    options.activeIntruder = "127.0.0.2";
    HostileFtpServer server(options);
    ASSERT_NE(server.Port(), 0);
    GeneratedSite site{generated};
    const std::string page = RandomBytes(9000, 5);
    site.Add("index.html", page);
    UploadSettings settings;
    settings.port = server.Port();
    settings.passive = false;
    auto sink = RunUpload(site, settings);

    // The wrong caller must not spoil the run either: it goes on and the real server still gets
    // its connection.
    EXPECT_EQ(sink->EndText(), "");
    EXPECT_EQ(server.TrapBytes(), 0u) << "page bytes went to the other host";
    EXPECT_TRUE(server.Stored() == page) << "the page did not arrive whole at the control peer";
}

struct LoginTextCase
{
    const char* name;
    const char* user;
    const char* password;
};

class PublishThreadLoginTextTest : public PublishThreadTest, public ::testing::WithParamInterface<LoginTextCase>
{
};

TEST_P(PublishThreadLoginTextTest, AControlCharacterInTheLoginIsRefusedBeforeConnecting)
{
    const LoginTextCase& login = GetParam();
    // Default options are enough, since the worker must give up before it connects.
    HostileFtpServer server(HostileFtpServer::Options{});
    ASSERT_NE(server.Port(), 0);
    UploadSettings settings;
    settings.port = server.Port();
    settings.user = login.user;
    settings.password = login.password;
    auto sink = RunUpload(SmallSite(generated), settings);

    EXPECT_TRUE(Contains(sink->Statuses(), "FTP connection error: Invalid user name or password"));
    EXPECT_EQ(sink->EndText(), "FTP connection error: Invalid user name or password");
    EXPECT_EQ(server.Connections(), 0) << "the server was reached";
    // Searches for the password of the case, which differs from the default in the last three
    // rows.
    for (const PostedEvent& event : sink->events)
        EXPECT_EQ(event.text.find(login.password), std::string::npos) << event.text;
}

// FTP commands end at a line break, so "publisher\rSITE x" could be read as a login followed by a
// command of its own. The delete character 0x7f is a control character above the range below 0x20,
// so a check of that range alone would miss it. A hex escape takes in all hex digits that follow:
// "\x7fret" works because r is none, but a letter from a to f there would change the character.
const LoginTextCase LoginTextCases[] = {
    {"CarriageReturnInUser", "publisher\rSITE x", Password},
    {"LineFeedInUser", "publisher\nSITE x", Password},
    {"DeleteInUser", "publisher\x7f", Password},
    {"CarriageReturnInPassword", "publisher", "sec\rret"},
    {"LineFeedInPassword", "publisher", "sec\nret"},
    {"DeleteInPassword", "publisher", "sec\x7fret"},
};

INSTANTIATE_TEST_SUITE_P(Logins, PublishThreadLoginTextTest, ::testing::ValuesIn(LoginTextCases),
                         [](const ::testing::TestParamInfo<LoginTextCase>& info) { return info.param.name; });
} // namespace
