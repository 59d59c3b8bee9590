// The publish run dialog: the local copy, its log list and log file, the
// removal of the generated files, the outcome and the two links.

#include "publish/PublishWebsiteDlg.h"

#include "platform/FolderWalk.h"
#include "publish/FtpTestServer.h"

#include "support/TestSupport.h"
#include "PublishTestSupport.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dir.h>
#include <wx/gauge.h>
#include <wx/hyperlink.h>
#include <wx/generic/hyperlink.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/app.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>

namespace
{
// Turns the log list box into UTF-8 strings in display order, so that tests can compare rows with
// plain literals and index them from the top.
std::vector<std::string> LogRows(const CPublishWebsiteDlg& dialog)
{
    std::vector<std::string> rows;
    for (unsigned int i = 0; i < dialog.m_pLogList->GetCount(); ++i)
        rows.push_back(dialog.m_pLogList->GetString(i).utf8_string());
    return rows;
}

// The log file's lines without their date and time, each checked for the
// "dd/mm/yyyy hh:mm:ss.000 " start and the CR LF end.
std::vector<std::string> LogFileTexts(const std::filesystem::path& file)
{
    // The file is checked by adding up the matches: each one must begin where the one before
    // ended, and the last must end at the file's size. One stray byte between two lines makes the
    // second match start at consumed + 1, and the check fails there.
    const std::string bytes = ReadFile(file);
    std::vector<std::string> texts;
    // Group 7 is the text after the stamp. It excludes CR and LF, so a match cannot run on into
    // the next line. The milliseconds must be three literal zeros.
    const std::regex line(R"((\d\d)/(\d\d)/(\d{4}) (\d\d):(\d\d):(\d\d)\.000 ([^\r\n]*)\r\n)");
    auto begin = std::sregex_iterator(bytes.begin(), bytes.end(), line);
    size_t consumed = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it)
    {
        EXPECT_EQ(static_cast<size_t>(it->position()), consumed) << "malformed log file line";
        consumed = it->position() + it->length();
        texts.push_back((*it)[7]);
    }
    // Catches bytes after the last well-formed line, which no match in the loop would report. An
    // empty file passes as 0 == 0 and gives an empty list, so callers compare the returned texts
    // as well.
    EXPECT_EQ(consumed, bytes.size());
    return texts;
}

// Fixture that owns one generated folder and one target area per test. A test fills the generated
// folder, makes a dialog over it and starts the run by hand with OnPublish. A run that gets as far
// as its clean-up removes the generated folder, so a test with several runs has to renew generated
// and gen together.
class PublishRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip here bypasses the test body, but googletest still calls TearDown. At that point
        // generated is empty, which is why TearDown tests for that first.
        if (!HasDisplay())
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        // The folder is kept in two forms that must name the same place: generated is what the
        // dialog gets, gen is what the tests write through. Changing one without the other makes a
        // run publish a folder the test did not fill.
        generated = UniquePublishFolder();
        ASSERT_FALSE(generated.empty());
        gen = std::filesystem::path(generated.ToStdString());
    }

    void TearDown() override
    {
        // After an ordinary run the folder is already gone. This catches tests that only scan,
        // call a single step or never start a run.
        if (!generated.empty() && wxFileName::DirExists(generated))
            CWorkFolder::RemoveTree(generated, CWorkFolder::GetRoot());
    }

    // A run dialog for the location over the generated folder.
    std::unique_ptr<CPublishWebsiteDlg> MakeDialog(const CPublishLocation& location, const wxString& pagePath = "")
    {
        // The dialog takes the value that generated has at this moment, so a new folder must be
        // assigned before the call. The dialog has no parent and is not shown, so nothing runs
        // until the test calls OnPublish or shows it.
        auto dialog = std::make_unique<CPublishWebsiteDlg>(nullptr);
        dialog->m_PublishLocation = location;
        dialog->m_strPublishFolder = generated;
        dialog->m_strPagePath = pagePath;
        return dialog;
    }

    // Writes the standard site: three visible files of 17, 18 and 10 bytes, 45 in all, in the
    // folders docs and docs/images, and one hidden file that a run must leave out. It may be
    // called again on the same folder and just rewrites the files.
    void WriteSite()
    {
        WriteText(gen / "index.html", "<html>home</html>");
        WriteText(gen / "docs/guide.html", "<html>guide</html>");
        // The length of 10 is given because the data holds a zero byte. Built from the bare
        // literal, the string would stop after 8 bytes, and a copy that breaks at a zero byte
        // would go unnoticed.
        WriteText(gen / "docs/images/logo.png", std::string("\x89PNG\r\n\x1a\n\0\1", 10));
        WriteText(gen / ".htaccess", "hidden");
    }

    // One run of a project's pages (path, page id), each file holding text,
    // to the location; waits for its end and gives its log rows. The next
    // run has a generated folder of its own.
    std::vector<std::string> PublishPages(const CPublishLocation& location,
                                          const std::vector<std::pair<const char*, int>>& pages,
                                          const std::string& text = "<html>page</html>", bool succeeds = true)
    {
        // Files already lying in gen are published along with the pages, so a caller can add more
        // before the call, as the failed-run test does with docs/guide.html.
        for (const auto& page : pages)
            WriteText(gen / page.first, text);
        auto dialog = MakeDialog(location);
        // Each call names the same project, so successive calls count as later publishes of one
        // project, and pages can be matched between them.
        dialog->m_strProject = "/projects/site.zlv";
        for (const auto& page : pages)
        {
            // The id is what stays the same when a page's file name changes. Page 8 sent first as
            // index.html and then as index.php is one page with a new name, which makes its old
            // file a candidate for removal.
            CPublishRecord::Page written;
            written.PageID = page.second;
            written.Path = page.first;
            dialog->m_Pages.push_back(written);
        }
        dialog->OnPublish();
        // An upper limit: a worker that hangs fails the IsFinished check below instead of blocking
        // the whole test program. A local run is finished when OnPublish returns and skips the
        // loop.
        const wxDateTime end = wxDateTime::Now() + wxTimeSpan::Seconds(60);
        while (!dialog->IsFinished() && wxDateTime::Now() < end)
        {
            // No event loop runs in the test. The worker's queued events reach the dialog through
            // this call, and without it an FTP run would not be seen to finish.
            wxTheApp->ProcessPendingEvents();
            wxMilliSleep(10);
        }
        EXPECT_TRUE(dialog->IsFinished());
        EXPECT_EQ(dialog->HasSucceeded(), succeeds) << dialog->GetFirstFailure();
        // Copied out while the dialog still exists, since the list box goes with it when the
        // function returns.
        const std::vector<std::string> rows = LogRows(*dialog);
        // The run took its folder with it, so the next call gets a new, empty one. Pages of this
        // run therefore cannot slip into the next, which is what makes a renamed page's old file
        // disappear from the site.
        generated = UniquePublishFolder();
        gen = std::filesystem::path(generated.ToStdString());
        return rows;
    }

    // Declared first, so HOME and the password store are replaced before the other members are
    // built and put back after they are gone.
    PublishEnvironment env;
    ScratchFolder scratch{"orvelle-publish-target"};
    // Empty until SetUp has made the folder; TearDown relies on that.
    wxString generated;
    std::filesystem::path gen;
};

// Compares whole rows, so a message with extra text after it, such as a system reason, does not
// count as a match.
bool HasRow(const std::vector<std::string>& rows, const std::string& row)
{
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}
} // namespace

TEST_F(PublishRun, CopiesEveryFileIntoTheLocalFolderAndLogsEachStep)
{
    // Must be set before the run starts, or the log file compared further down would not be
    // written.
    env.SetSetting("/EnableLogging", true);
    WriteSite();
    const std::filesystem::path target = scratch / "site";
    WriteText(target / "index.html", "old home page");
    WriteText(target / "keep.txt", "not ours");

    // The folder ends in a slash here, while the other local runs give it without one; the files
    // have to land in the same place either way.
    auto dialog = MakeDialog(LocalLocation("Disk", wxString(target.string()) + "/"));
    EXPECT_FALSE(dialog->HasStarted());
    EXPECT_EQ(dialog->GetTitle(), "Publishing...");
    EXPECT_EQ(dialog->m_pButton->GetLabel(), "Please wait...");
    // The button carries the cancel id even before the run starts. Its label changes to "Done"
    // later, but its events keep arriving under this id, as the tests that press it rely on.
    EXPECT_EQ(dialog->m_pButton->GetId(), wxID_CANCEL);
    EXPECT_EQ(dialog->m_pStatusText->GetLabel(), "Initializing...");
    EXPECT_FALSE(dialog->m_pVisitLink->IsShown());
    EXPECT_FALSE(dialog->m_pCopyLink->IsShown());

    // A local run does all its work inside this call, so the results can be checked at once
    // without handling events.
    dialog->OnPublish();

    EXPECT_TRUE(dialog->HasStarted());
    EXPECT_TRUE(dialog->IsFinished());
    EXPECT_TRUE(dialog->HasSucceeded());

    // Same-named files are replaced, others stay; hidden files are not published.
    EXPECT_EQ(FilesBelow(target),
              (std::vector<std::string>{"docs/guide.html", "docs/images/logo.png", "index.html", "keep.txt"}));
    EXPECT_EQ(ReadFile(target / "index.html"), "<html>home</html>");
    EXPECT_EQ(ReadFile(target / "docs/images/logo.png"), std::string("\x89PNG\r\n\x1a\n\0\1", 10));
    EXPECT_EQ(ReadFile(target / "keep.txt"), "not ours");

    // The scan: parents before their subfolders, sizes summed.
    EXPECT_EQ(dialog->m_FolderList, wxArrayString(2, std::array<wxString, 2>{"docs", "docs/images"}.data()));
    // 45 bytes. The 6 bytes of .htaccess would make it 51, so the sum also shows that hidden files
    // are left out of the scan.
    EXPECT_EQ(dialog->m_TotalBytes, wxULongLong(17 + 18 + 10));

    // The log list: fixed lines around one copy line per file.
    const std::vector<std::string> rows = LogRows(*dialog);
    // Three rows before the copies, one for each of the three files, three after. The fixed count
    // is asserted because the lines below index into the list.
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0], "*** START OF PUBLISH ***");
    EXPECT_EQ(rows[1], "Scanning publish folder...");
    EXPECT_EQ(rows[2], "Found 3 file(s).");
    // Compared as a set because the order in which the files are copied is not part of what is
    // tested. A file copied twice would leave another one out of these three rows and fail.
    EXPECT_EQ(std::set<std::string>(rows.begin() + 3, rows.begin() + 6),
              (std::set<std::string>{"Copying 'index.html'...", "Copying 'guide.html'...", "Copying 'logo.png'..."}));
    EXPECT_EQ(rows[6], "Removing temporary files...");
    EXPECT_EQ(rows[7], "Successfully published!");
    EXPECT_EQ(rows[8], "*** END OF PUBLISH ***");
    // Index 8 is the last of the nine rows, so the list has followed the log to its end.
    EXPECT_EQ(dialog->m_pLogList->GetSelection(), 8);

    // The same lines, dated, in the log file.
    const std::filesystem::path logFile = env.Home() / ".Orvelle/publish.txt";
    EXPECT_EQ(LogFileTexts(logFile), std::vector<std::string>(rows.begin(), rows.begin() + 9));

    // The generated files are gone.
    EXPECT_FALSE(wxFileName::DirExists(generated));

    // Finished state.
    EXPECT_EQ(dialog->m_pStatusText->GetLabel(), "Successfully published!");
    EXPECT_EQ(dialog->m_pGauge->GetValue(), 100);
    EXPECT_EQ(dialog->GetTitle(), "Publishing... Done");
    EXPECT_EQ(dialog->m_pButton->GetLabel(), "Done");
    EXPECT_TRUE(dialog->m_pVisitLink->IsShown());
    EXPECT_TRUE(dialog->m_pCopyLink->IsShown());
    // Validate decides whether the dialog may be left. It is true here because the run is over;
    // the FTP test sees false while its worker runs.
    EXPECT_TRUE(dialog->Validate());
}

// A picture a slide show linked into the work folder goes out as a plain
// file with the bytes of the file the link names, which stays where it is
// when the work folder is removed.
TEST_F(PublishRun, ALinkedPictureIsPublishedAsAPlainCopyAndItsFileStays)
{
    // 5004 bytes, far longer than the path the link stores. Counting the link's own size instead
    // of the picture's would give a wrong total in the m_TotalBytes check, which expects 17 + 5004
    // = 5021.
    const std::string photo = std::string("\xff\xd8\xff\xe0", 4) + std::string(5000, 'p');
    WriteText(scratch / "pictures/photo.jpg", photo);
    WriteText(gen / "index.html", "<html>home</html>");
    std::filesystem::create_directories(gen / "images");
    std::filesystem::create_symlink(scratch / "pictures/photo.jpg", gen / "images/photo.jpg");
    const std::filesystem::path target = scratch / "site";

    auto dialog = MakeDialog(LocalLocation("Disk", wxString(target.string())));
    dialog->OnPublish();
    EXPECT_TRUE(dialog->HasSucceeded());
    EXPECT_EQ(dialog->m_TotalBytes, wxULongLong(17 + photo.size()));
    // Both checks are needed: is_regular_file looks through a link and would be true for a link to
    // the photo as well.
    EXPECT_FALSE(std::filesystem::is_symlink(target / "images/photo.jpg"));
    EXPECT_TRUE(std::filesystem::is_regular_file(target / "images/photo.jpg"));
    EXPECT_EQ(ReadFile(target / "images/photo.jpg"), photo);
    EXPECT_FALSE(wxFileName::DirExists(generated));
    // Removing the work folder has to delete the link itself. Following it would destroy the
    // user's picture.
    EXPECT_EQ(ReadFile(scratch / "pictures/photo.jpg"), photo);
}

// A target the user reaches through links of his own (a linked home or web
// root) is published into; the copies go where the links lead.
TEST_F(PublishRun, ATargetReachedThroughTheUsersOwnLinksIsPublishedInto)
{
    const std::filesystem::path real = scratch / "disk";
    std::filesystem::create_directories(real / "www");
    // Makes scratch/home another name for scratch/disk. Links at or above the target are the
    // user's and are followed, unlike links below the target, which a run replaces.
    std::filesystem::create_symlink(real, scratch / "home");
    struct Case
    {
        const char* what;
        std::filesystem::path target;
    };
    const Case cases[] = {
        {"a linked folder above the target", scratch / "home" / "www" / "site"},
        {"the target itself a link", scratch / "home"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each run removes the generated folder it published.
        generated = UniquePublishFolder();
        gen = std::filesystem::path(generated.ToStdString());
        WriteSite();
        auto dialog = MakeDialog(LocalLocation("Disk", wxString(c.target.string())));
        dialog->OnPublish();
        EXPECT_TRUE(dialog->HasSucceeded()) << ::testing::PrintToString(LogRows(*dialog));
        // Resolved after the run because canonical needs the path to exist, and "site" is made by
        // the run. In the first case scratch/home/www/site becomes scratch/disk/www/site; in the
        // second, scratch/home becomes scratch/disk.
        const std::filesystem::path landed = std::filesystem::canonical(c.target);
        EXPECT_EQ(ReadFile(landed / "index.html"), "<html>home</html>");
        EXPECT_EQ(ReadFile(landed / "docs/images/logo.png"), std::string("\x89PNG\r\n\x1a\n\0\1", 10));
        // The files would also be readable if the run had swapped the link for a real folder, so
        // the link itself is checked too.
        EXPECT_TRUE(std::filesystem::is_symlink(scratch / "home"));
    }
}

TEST_F(PublishRun, AFileOrFolderThatCannotBeMadeFailsTheRun)
{
    // A file stands where the run needs the folder "docs": that folder and
    // the file inside it cannot be made, whoever runs the test.
    WriteSite();
    const std::filesystem::path target = scratch / "site";
    // The name "docs" is taken by a regular file. This fails for root as well, which a
    // permission-based obstacle would not.
    WriteText(target / "docs", "a file in the way");

    auto dialog = MakeDialog(LocalLocation("Disk", wxString(target.string())));
    dialog->OnPublish();

    EXPECT_TRUE(dialog->IsFinished());
    EXPECT_FALSE(dialog->HasSucceeded());
    const std::vector<std::string> rows = LogRows(*dialog);
    const auto has = [&rows](const std::string& text) {
        return std::find(rows.begin(), rows.end(), text) != rows.end();
    };
    // Each failed step with the system's reason.
    const std::string firstFailure = "Unable to create folder: " + (target / "docs").string() + " (File exists)";
    EXPECT_TRUE(has(firstFailure));
    // The run goes on after the folder fails and tries the file inside it. The reason differs,
    // because here a path component is not a folder, whereas making the folder failed since the
    // name exists.
    EXPECT_TRUE(has("Unable to copy file: " + (target / "docs/guide.html").string() + " (Not a directory)"));
    EXPECT_FALSE(has("Successfully published!"));
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[rows.size() - 2], "Publish failed!");
    EXPECT_EQ(rows.back(), "*** END OF PUBLISH ***");
    // The first failure is the reason the window shows; its title says the
    // run failed.
    EXPECT_EQ(dialog->GetFirstFailure(), firstFailure);
    // The status line carries the first failure, not the latest: the folder error comes before the
    // copy error that follows from it.
    EXPECT_EQ(dialog->m_pStatusText->GetLabel(), "Publish failed: " + firstFailure);
    EXPECT_EQ(dialog->GetTitle(), "Publishing... Failed");
    EXPECT_EQ(dialog->m_pButton->GetLabel(), "Done");

    // What could be copied was, and the generated files are gone all the same.
    EXPECT_EQ(ReadFile(target / "index.html"), "<html>home</html>");
    EXPECT_FALSE(wxFileName::DirExists(generated));
}

TEST_F(PublishRun, AReadOnlyTargetFolderFailsWithTheSystemsReason)
{
    // The administrator may write anywhere; the case needs an ordinary user.
    if (geteuid() == 0)
        GTEST_SKIP() << "runs as root, for whom no folder is read-only";
    WriteSite();
    const std::filesystem::path target = scratch / "site";
    std::filesystem::create_directories(target);
    // Read and search rights without write: the run can enter the folder and look at it, but
    // making any entry in it fails with EACCES.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);

    auto dialog = MakeDialog(LocalLocation("Disk", wxString(target.string())));
    dialog->OnPublish();
    // Write permission comes back before the checks, so the folder can be emptied and deleted
    // whatever they find.
    std::filesystem::permissions(target, std::filesystem::perms::owner_all);

    EXPECT_FALSE(dialog->HasSucceeded());
    // Taken from strerror, since the wording of the reason belongs to the C library.
    const std::string reason = std::string(" (") + strerror(EACCES) + ")";
    // The folder error is the first failure although index.html cannot be copied either, because
    // folders are made before files are copied.
    EXPECT_EQ(dialog->GetFirstFailure(), "Unable to create folder: " + (target / "docs").string() + reason);
    EXPECT_EQ(dialog->m_pStatusText->GetLabel(), "Publish failed: " + dialog->GetFirstFailure());
    EXPECT_EQ(dialog->GetTitle(), "Publishing... Failed");
    const std::vector<std::string> rows = LogRows(*dialog);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Unable to copy file: " + (target / "index.html").string() + reason),
              rows.end());
}

// For each case, builds a target holding links that lead outside, publishes over it, and checks
// that the outside folder is unchanged and the target holds real files and folders.
TEST_F(PublishRun, LinksPlantedInTheTargetAreReplacedNeverFollowed)
{
    struct Link
    {
        const char* at;           // below the target
        const char* pointsTo;     // below the outside folder
    };
    struct Case
    {
        const char* what;
        std::vector<const char*> realFolders;
        std::vector<Link> links;
    };
    // The dangling links matter as much as the others. Writing through index.html would create
    // outside/index.html, a file that was not there before, and the listing of the outside folder
    // would show it.
    const std::vector<Case> cases = {
        {"a folder link to a folder outside", {}, {{"docs", "away"}}},
        {"a link to a folder outside, deeper down", {"docs"}, {{"docs/images", "away"}}},
        {"a dangling page link", {}, {{"index.html", "index.html"}}},
        {"a page link to a file outside", {}, {{"index.html", "away/victim.html"}}},
        {"a dangling link to a folder", {}, {{"docs", "gone"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteSite();
        const std::filesystem::path target = scratch / "site";
        const std::filesystem::path outside = scratch / "outside";
        // Starts each case from nothing, so links and files of the case before cannot hide a
        // failure. remove_all deletes a link itself and not what it points to.
        std::filesystem::remove_all(target);
        std::filesystem::remove_all(outside);
        WriteText(outside / "away/victim.html", "not yours");
        for (const char* folder : c.realFolders)
            std::filesystem::create_directories(target / folder);
        for (const Link& link : c.links)
        {
            // A link deeper down needs its parent first: docs/images can be linked only once docs
            // is there.
            std::filesystem::create_directories((target / link.at).parent_path());
            std::filesystem::create_symlink(outside / link.pointsTo, target / link.at);
        }

        auto dialog = MakeDialog(LocalLocation("Disk", wxString(target.string())));
        dialog->OnPublish();

        EXPECT_TRUE(dialog->HasSucceeded());
        // Nothing outside was touched; the links gave way to real entries.
        EXPECT_EQ(FilesBelow(outside), std::vector<std::string>{"away/victim.html"});
        EXPECT_EQ(ReadFile(outside / "away/victim.html"), "not yours");
        // A separate check, because FilesBelow also lists a link whose target is a regular file,
        // so its result alone cannot tell a replaced link from one left in place.
        for (const Link& link : c.links)
            EXPECT_FALSE(std::filesystem::is_symlink(target / link.at)) << link.at;
        EXPECT_EQ(FilesBelow(target),
                  (std::vector<std::string>{"docs/guide.html", "docs/images/logo.png", "index.html"}));
        EXPECT_EQ(ReadFile(target / "index.html"), "<html>home</html>");

        generated = UniquePublishFolder();
        gen = std::filesystem::path(generated.ToStdString());
    }
}

TEST_F(PublishRun, DestinationsOutsideTheTargetAreRefused)
{
    // Lists as a tampered scan could give them: entries that climb out of
    // the generated folder, and so out of the target.
    WriteSite();
    const std::filesystem::path target = scratch / "site";
    auto dialog = MakeDialog(LocalLocation("Disk", wxString(target.string())));
    // The publish folder is narrowed to docs, so that generated/index.html, a file that does
    // exist, lies outside it and is reached as ../index.html.
    dialog->m_strPublishFolder = generated + "/docs";
    // Three ways out: the parent itself, a new folder beside the target, and a path that starts
    // inside but climbs further than it went down. images/../../up2 comes to ../up2, so looking at
    // the first component is not enough.
    dialog->m_FolderList = wxArrayString(3, std::array<wxString, 3>{"..", "../up", "images/../../up2"}.data());
    dialog->m_FileList = wxArrayString(2, std::array<wxString, 2>{generated + "/docs/../index.html",
                                                                  generated + "/docs/guide.html"}
                                              .data());
    // 17 bytes of index.html and 18 of guide.html, set by hand because no scan runs here.
    dialog->m_TotalBytes = 35;

    // Called directly so that the hand-made lists are used; OnPublish would scan the folder first.
    // The result is false because entries were refused, although the valid file is still copied.
    EXPECT_FALSE(dialog->PublishLocal());

    // Lists the whole scratch area and not just the target, so a file written beside the target
    // would show up. Only guide.html, which lies inside the publish folder, got through.
    EXPECT_EQ(FilesBelow(scratch.Path()), std::vector<std::string>{"site/guide.html"});
    // FilesBelow lists files only, so a folder made outside the target needs its own check.
    EXPECT_FALSE(std::filesystem::exists(scratch / "up"));
    const std::vector<std::string> rows = LogRows(*dialog);
    // The messages show the path as it was put together, with its ".." parts still in it, so the
    // expected lines are built as text and not through path normalisation.
    const std::string site = target.string();
    for (const std::string& line : {"Unable to create folder: " + site + "/.. (outside the target folder)",
                                    "Unable to create folder: " + site + "/../up (outside the target folder)",
                                    "Unable to create folder: " + site + "/images/../../up2 (outside the target folder)",
                                    "Unable to copy file: " + site + "/../index.html (outside the target folder)"})
        EXPECT_NE(std::find(rows.begin(), rows.end(), line), rows.end()) << line;
}

TEST_F(PublishRun, TargetsThatCannotBeUsedFailTheRun)
{
    WriteSite();
    WriteText(scratch / "blocker", "a file");
    struct Case
    {
        const char* what;
        wxString folder;
        bool generatedFolderMissing;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"no target folder", "", false, "No target folder is set for this location."},
        {"target below a file", wxString((scratch / "blocker/site").string()), false,
         "Unable to create folder: "},
        {"nothing generated", wxString((scratch / "site").string()), true, "Unable to read the publish folder: "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.generatedFolderMissing)
            CWorkFolder::RemoveTree(generated, CWorkFolder::GetRoot());
        else
            WriteSite();
        auto dialog = MakeDialog(LocalLocation("Disk", c.folder));
        dialog->OnPublish();
        EXPECT_FALSE(dialog->HasSucceeded());
        const std::vector<std::string> rows = LogRows(*dialog);
        // Compares the start of a row: the texts of the last two cases are only the beginning of
        // their lines, with the path still to follow.
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                [&c](const std::string& row) { return row.rfind(c.line, 0) == 0; }));
        EXPECT_EQ(rows[rows.size() - 2], "Publish failed!");
        // Holds both for a target that was not made and for one made but left empty, as FilesBelow
        // gives an empty list for either.
        EXPECT_EQ(FilesBelow(scratch / "site"), std::vector<std::string>{});
        generated = UniquePublishFolder();
        gen = std::filesystem::path(generated.ToStdString());
    }
}

TEST_F(PublishRun, AnEmptySitePublishesNothingAndSucceeds)
{
    // Set explicitly, so the check that no log file appears does not depend on the default.
    env.SetSetting("/EnableLogging", false);
    const std::filesystem::path target = scratch / "new/site";
    auto dialog = MakeDialog(LocalLocation("Disk", wxString(target.string())));
    dialog->OnPublish();

    EXPECT_TRUE(dialog->HasSucceeded());
    // The nine rows of the three-file run without its three copy rows. Having nothing to copy is
    // no failure.
    EXPECT_EQ(LogRows(*dialog),
              (std::vector<std::string>{"*** START OF PUBLISH ***", "Scanning publish folder...", "Found 0 file(s).",
                                        "Removing temporary files...", "Successfully published!",
                                        "*** END OF PUBLISH ***"}));
    // The target folder is made with its parents; logging off writes no file.
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_FALSE(std::filesystem::exists(env.Home() / ".Orvelle/publish.txt"));
    EXPECT_FALSE(wxFileName::DirExists(generated));
}

TEST_F(PublishRun, TheScanListsWhatTheFolderWalkListsLookingAtEachEntryOnce)
{
    // Thirteen visible entries result: seven at the top (index.html, docs, a, b.css, empty and the
    // two links), three below docs and three below a. The hidden file and the hidden folder with
    // its content are not counted.
    WriteSite();
    WriteText(gen / "a/b/c.txt", "c");
    WriteText(gen / "a/z.txt", "zz");
    WriteText(gen / "b.css", "b");
    WriteText(gen / ".hidden/x.txt", "x");
    std::filesystem::create_directory(gen / "empty");
    std::filesystem::create_directory_symlink(gen / "docs", gen / "linked-folder");
    std::filesystem::create_symlink(gen / "index.html", gen / "linked.html");
    // Every entry but the hidden ones and what lies in them.
    const unsigned long long entries = 13;

    // The folder as given, and with separators after it.
    for (const wxString& folder : {generated, generated + "/", generated + "//"})
    {
        SCOPED_TRACE(folder.utf8_string());
        wxArrayString expected;
        // wxWidgets' own listing serves as the reference. Without wxDIR_HIDDEN it passes over dot
        // entries, and wxDIR_NO_FOLLOW keeps it from going into linked-folder and listing the
        // files of docs a second time.
        wxDir::GetAllFiles(folder, &expected, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_NO_FOLLOW);
        wxULongLong bytes = 0;
        // An entry whose size cannot be read is left out, since adding wxInvalidSize as a number
        // would ruin the sum.
        for (const wxString& file : expected)
            if (wxFileName::GetSize(file) != wxInvalidSize)
                bytes += wxFileName::GetSize(file);

        auto dialog = MakeDialog(LocalLocation("Disk", wxString((scratch / "site").string())));
        dialog->m_strPublishFolder = folder;
        // The counter is a running total for the program, so only the difference across the scan
        // says what this scan looked at.
        const unsigned long long before = CFolderWalk::EntriesLookedAt();
        ASSERT_TRUE(dialog->ScanPublishFolder());
        EXPECT_EQ(CFolderWalk::EntriesLookedAt() - before, entries);
        // The arrays are compared element by element, so the order and the spelling of the paths
        // must agree too, including how extra separators after the folder are handled.
        EXPECT_EQ(dialog->m_FileList, expected);
        EXPECT_EQ(dialog->m_TotalBytes, bytes);
        // Sorted in a copy, because only the content is checked here. The folder called empty and
        // the linked folder are not among the four expected names.
        wxArrayString folders = dialog->m_FolderList;
        folders.Sort();
        EXPECT_EQ(folders, wxArrayString(4, std::array<wxString, 4>{"a", "a/b", "docs", "docs/images"}.data()));
    }

    // A folder that is not there cannot be scanned.
    auto missing = MakeDialog(LocalLocation("Disk", wxString((scratch / "site").string())));
    missing->m_strPublishFolder = generated + "/nowhere";
    EXPECT_FALSE(missing->ScanPublishFolder());
    EXPECT_TRUE(missing->m_FileList.empty());
}

TEST_F(PublishRun, TheLogFileKeepsEarlierRunsAndWritesEveryCharacter)
{
    env.SetSetting("/EnableLogging", true);
    const std::filesystem::path logFile = env.Home() / ".Orvelle/publish.txt";
    WriteText(logFile, "earlier run\r\n");

    auto dialog = MakeDialog(LocalLocation("Disk", wxString((scratch / "site").string())));
    dialog->OnPublish();
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows, and \x9Fe would be read as one oversized character.
    dialog->AddLogLine(wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC"));  // after the run: list only

    const std::string bytes = ReadFile(logFile);
    ASSERT_EQ(bytes.rfind("earlier run\r\n", 0), 0u);
    const std::vector<std::string> texts = [&] {
        const std::filesystem::path rest = scratch / "rest.txt";
        // LogFileTexts wants dated lines from the first byte on, so the 13 bytes of the earlier
        // run are cut off and the remainder is checked as a file of its own.
        WriteText(rest, bytes.substr(13));
        return LogFileTexts(rest);
    }();
    // The six rows of a run without files. The line added after the end is not among them, so the
    // file was no longer being written by then.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts.front(), "*** START OF PUBLISH ***");
    EXPECT_EQ(texts.back(), "*** END OF PUBLISH ***");

    // A line with non-ASCII text, byte for byte, at a fixed time.
    const wxDateTime time(5, wxDateTime::Mar, 2026, 14, 7, 9);
    // The day comes before the month and each part is padded with zeros: 5 March, 14:07:09 becomes
    // 05/03/2026 14:07:09.
    EXPECT_EQ(CPublishWebsiteDlg::FormatLogFileLine(time, "Copying 'a.html'...").utf8_string(),
              "05/03/2026 14:07:09.000 Copying 'a.html'...\r\n");
    EXPECT_EQ(CPublishWebsiteDlg::GetLogFilePath(), wxString((env.Home() / ".Orvelle/publish.txt").string()));

    // While the file is open, a non-ASCII line reaches it whole.
    env.SetSetting("/EnableLogging", true);
    auto second = MakeDialog(LocalLocation("Disk", wxString((scratch / "site").string())));
    // Opens the log file without a run, so that a single chosen line can be written to it.
    second->OpenLog();
    second->AddLogLine(wxString::FromUTF8("Copying 'caf\xC3\xA9 \xE2\x82\xAC.html'..."));
    // The dialog is destroyed before the file is read back, so the check does not depend on
    // anything it still holds open.
    second.reset();
    const std::string after = ReadFile(logFile);
    EXPECT_NE(after.find("Copying 'caf\xC3\xA9 \xE2\x82\xAC.html'...\r\n"), std::string::npos);
}

TEST_F(PublishRun, TheVisitLinkAddress)
{
    struct Case
    {
        long type;
        wxString folder;
        wxString url;
        wxString pagePath;
        wxString expected;
    };
    const std::vector<Case> cases = {
        {1, "", "http://example.org/", "/docs/guide.html", "http://example.org/docs/guide.html"},
        {1, "", "http://example.org/", "", "http://example.org"},
        {1, "", "https://example.org\\", "/a.html", "https://example.org/a.html"},
        {0, "/srv/www/site/", "http://example.org/", "/index.html", "file:///srv/www/site/index.html"},
        {0, "/srv/www//my site", "", "/about us.html", "file:///srv/www/my%20site/about%20us.html"},
        {0, "/srv/www", "", "", "file:///srv/www"},
        {0, "~/site", "", "/index.html", "file://" + wxString(env.Home().string()) + "/site/index.html"},
        // Nothing to visit: no web address, or no folder.
        {1, "", "", "/docs/guide.html", ""},
        {1, "", "http://", "/docs/guide.html", ""},
        {1, "", "www", "/docs/guide.html", ""},
        {0, "", "http://example.org/", "/index.html", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected.utf8_string());
        // LocalLocation supplies the remaining fields; the type and web address are then
        // overwritten, so rows of type 1 are made from it as well.
        CPublishLocation location = LocalLocation("x", c.folder);
        location.Type = c.type;
        location.URL = c.url;
        auto dialog = MakeDialog(location, c.pagePath);
        EXPECT_EQ(dialog->GetVisitAddress(), c.expected);
    }
}

TEST_F(PublishRun, TheVisitLinkOpensOnlyAnAddressThereIs)
{
    // A stand-in "xdg-open", first on the search path, records what it is
    // handed.
    const std::filesystem::path bin = scratch / "bin";
    const std::filesystem::path handed = scratch / "handed.txt";
    // The script writes to a .part file and renames it when done. The test waits for handed.txt to
    // exist, and the rename ensures that it never sees it half written.
    WriteText(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + handed.string() + ".part\" && mv \""
                                    + handed.string() + ".part\" \"" + handed.string() + "\"\n");
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const std::string path = bin.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    // Puts the script's folder ahead of the real search path, which stays behind it because the
    // script itself needs mv. The override lasts until the test ends.
    EnvOverride search("PATH", path.c_str());

    struct Case
    {
        const char* what;
        CPublishLocation location;
        std::string opened;  // empty: the link is hidden and nothing starts
    };
    CPublishLocation noAddress = FtpLocation("Server", "127.0.0.1", "user", "secret");
    noAddress.URL = "";
    const std::vector<Case> cases = {
        {"an FTP location without a web address", noAddress, ""},
        {"an FTP location", FtpLocation("Server", "127.0.0.1", "user", "secret"),
         "http://example.org/about us.html"},
        {"a local folder", LocalLocation("Disk", wxString((scratch / "my site").string())),
         "file://" + (scratch / "my%20site").string() + "/about%20us.html"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Removes the record of the case before; otherwise the wait below would end at once with
        // an old address.
        std::filesystem::remove(handed);
        auto dialog = MakeDialog(c.location, "/about us.html");
        // Puts the dialog into its finished state without publishing, which is all the link needs.
        dialog->FinishRun(true);
        EXPECT_EQ(dialog->m_pVisitLink->IsShown(), !c.opened.empty());

        // The event carries an empty address, so whatever gets opened was worked out by the dialog
        // itself.
        wxHyperlinkEvent click(dialog->m_pVisitLink, wxID_OPEN, wxString());
        dialog->m_pVisitLink->GetEventHandler()->ProcessEvent(click);
        // Where nothing should start, half a second is waited in full to catch an unwanted launch.
        // Otherwise ten seconds is a limit, and the loop ends as soon as the file appears.
        const wxDateTime end = wxDateTime::UNow() + wxTimeSpan::Milliseconds(c.opened.empty() ? 500 : 10000);
        while (!std::filesystem::exists(handed) && wxDateTime::UNow() < end)
            wxMilliSleep(20);
        // The script prints one line per argument, so a single line also shows that an address
        // with a space was passed as one argument.
        EXPECT_EQ(std::filesystem::exists(handed) ? ReadFile(handed) : "", c.opened.empty() ? "" : c.opened + "\n");
    }
}

TEST_F(PublishRun, TheCopyLinkPutsTheWholeLogOnTheClipboard)
{
    auto dialog = MakeDialog(LocalLocation("Disk", wxString((scratch / "site").string())));
    dialog->OnPublish();
    const wxString expected = "*** START OF PUBLISH ***\r\nScanning publish folder...\r\nFound 0 file(s).\r\n"
                              "Removing temporary files...\r\nSuccessfully published!\r\n*** END OF PUBLISH ***\r\n";
    // Every row ends in CR LF, the last one included.
    EXPECT_EQ(dialog->GetLogText(), expected);

    wxHyperlinkEvent click(dialog->m_pCopyLink, wxID_COPY, wxString());
    dialog->m_pCopyLink->GetEventHandler()->ProcessEvent(click);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject text;
    EXPECT_TRUE(wxTheClipboard->GetData(text));
    wxTheClipboard->Close();
    EXPECT_EQ(text.GetText(), expected);
}

TEST_F(PublishRun, WorkerEventsFillTheLogAndEndTheRun)
{
    struct Case
    {
        const char* failure;
        const char* outcome;
        const char* status;
    };
    const std::vector<Case> cases = {
        {"", "Successfully published!", "Successfully published!"},
        {"Canceled by user.", "Publish failed!", "Publish failed: Canceled by user."},
        {"FTP connection error: 530 Login incorrect.", "Publish failed!",
         "Publish failed: FTP connection error: 530 Login incorrect."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.outcome);
        auto dialog = MakeDialog(FtpLocation("Server", "127.0.0.1", "user", "secret"));
        // Plays the worker: sends the dialog the same kind of menu event, with a number and a
        // text. ProcessEvent handles it at once, so the effect can be checked on the next line.
        auto post = [&dialog](int id, int number, const wxString& text) {
            wxCommandEvent event(wxEVT_MENU, id);
            event.SetInt(number);
            event.SetString(text);
            dialog->GetEventHandler()->ProcessEvent(event);
        };
        // A status event does two things: it changes the status line and adds a row to the log.
        post(CPublishWebsiteDlg::ID_WORKER_STATUS, -1, "Uploading 'index.html'...");
        EXPECT_EQ(dialog->m_pStatusText->GetLabel(), "Uploading 'index.html'...");
        // A progress number moves the gauge and adds no row, as the three-row log below confirms.
        post(CPublishWebsiteDlg::ID_WORKER_PROGRESS, 40, "");
        EXPECT_EQ(dialog->m_pGauge->GetValue(), 40);
        EXPECT_FALSE(dialog->IsFinished());
        // Progress -1 marks the end of the run. Its text is the reason for failure, and an empty
        // text means success.
        post(CPublishWebsiteDlg::ID_WORKER_PROGRESS, -1, c.failure);

        EXPECT_TRUE(dialog->IsFinished());
        // There is no start row because OnPublish was not called; the rows come from the events
        // alone.
        EXPECT_EQ(LogRows(*dialog), (std::vector<std::string>{"Uploading 'index.html'...", c.outcome,
                                                              "*** END OF PUBLISH ***"}));
        EXPECT_EQ(dialog->m_pStatusText->GetLabel(), c.status);
        // The gauge is filled after a failure too, so the outcome has to be read from the title
        // and the status line.
        EXPECT_EQ(dialog->m_pGauge->GetValue(), 100);
        EXPECT_EQ(dialog->GetTitle(), *c.failure ? "Publishing... Failed" : "Publishing... Done");
        EXPECT_TRUE(dialog->m_pVisitLink->IsShown());
    }
}

TEST_F(PublishRun, AnFtpRunWaitsForTheWorkerAndCannotBeClosedMeanwhile)
{
    WriteSite();
    CPublishLocation location = FtpLocation("Server", "127.0.0.1", "user", "secret");
    // Nothing listens on this port, so the connection is refused and the worker ends by itself
    // even if the stop request comes too late.
    location.Port = ClosedPort();
    auto dialog = MakeDialog(location);
    dialog->OnPublish();

    ASSERT_TRUE(dialog->IsWorkerRunning());
    EXPECT_FALSE(dialog->Validate());
    wxCloseEvent close(wxEVT_CLOSE_WINDOW, dialog->GetId());
    close.SetEventObject(dialog.get());
    // A close event that cannot be vetoed would have to be obeyed; allowing the veto lets the
    // dialog refuse.
    close.SetCanVeto(true);
    dialog->GetEventHandler()->ProcessEvent(close);
    EXPECT_TRUE(close.GetVeto());
    // The button asks the worker to stop; the dialog stays.
    wxCommandEvent button(wxEVT_BUTTON, wxID_CANCEL);
    dialog->GetEventHandler()->ProcessEvent(button);
    EXPECT_TRUE(dialog->IsWorkerRunning());

    const wxDateTime end = wxDateTime::Now() + wxTimeSpan::Seconds(60);
    while (!dialog->IsFinished() && wxDateTime::Now() < end)
    {
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(10);
    }
    ASSERT_TRUE(dialog->IsFinished());
    EXPECT_FALSE(dialog->IsWorkerRunning());
    EXPECT_TRUE(dialog->Validate());

    // The refused connection fails the run; the worker's texts are logged
    // as they come, and it removed the generated files.
    EXPECT_FALSE(dialog->HasSucceeded());
    const std::vector<std::string> rows = LogRows(*dialog);
    // Asserted before indexing. Rows 0 to 2 come from the dialog's own start and scan, and row 3
    // is the first one sent by the worker.
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(rows[2], "Found 3 file(s).");
    EXPECT_EQ(rows[3], "Initializing FTP connection...");
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Removing temporary files..."), rows.end());
    EXPECT_EQ(rows[rows.size() - 2], "Publish failed!");
    EXPECT_EQ(rows.back(), "*** END OF PUBLISH ***");
    // The reason is the worker's: the stop request or the refused connection,
    // whichever came first.
    const wxString status = dialog->m_pStatusText->GetLabel();
    EXPECT_TRUE(status == "Publish failed: Canceled by user." ||
                status.StartsWith("Publish failed: FTP connection error: "))
        << status;
    EXPECT_EQ(dialog->GetTitle(), "Publishing... Failed");
    EXPECT_TRUE(dialog->m_pVisitLink->IsShown());
    EXPECT_FALSE(wxFileName::DirExists(generated));
}

// The run waits for nothing but the dialog being shown: a dialog not yet
// shown starts nothing however long the program handles its events; once
// shown, its first idle pass starts the run.
TEST_F(PublishRun, TheRunStartsOnceTheDialogIsShown)
{
    WriteSite();
    const std::filesystem::path target = scratch / "site";
    auto dialog = MakeDialog(LocalLocation("Disk", wxString(target.string())));
    // Handles events until the run has finished or the time is up. The 700 ms before the dialog is
    // shown are therefore waited in full, while the 20 seconds afterwards are just a limit.
    const auto runEvents = [&](int milliseconds) {
        const wxDateTime end = wxDateTime::UNow() + wxTimeSpan::Milliseconds(milliseconds);
        while (!dialog->IsFinished() && wxDateTime::UNow() < end)
        {
            // Yield also handles window events and idle passes, which the start of the run depends
            // on; handling only the queued events would not be enough.
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
    };
    runEvents(700);
    EXPECT_FALSE(dialog->HasStarted());
    EXPECT_FALSE(dialog->IsFinished());
    EXPECT_FALSE(std::filesystem::exists(target));

    dialog->Show();
    runEvents(20000);
    ASSERT_TRUE(dialog->IsFinished());
    EXPECT_TRUE(dialog->HasSucceeded());
    EXPECT_EQ(FilesBelow(target), (std::vector<std::string>{"docs/guide.html", "docs/images/logo.png", "index.html"}));
    // Started once: one start mark in the log.
    const std::vector<std::string> rows = LogRows(*dialog);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "*** START OF PUBLISH ***"), 1);

    // "Done" ends the dialog with OK.
    wxCommandEvent done(wxEVT_BUTTON, wxID_CANCEL);
    // The same button id that asks a running worker to stop closes the dialog once the run has
    // finished.
    dialog->GetEventHandler()->ProcessEvent(done);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_FALSE(dialog->IsShown());
}

TEST_F(PublishRun, ADialogThatGoesWhileTheWorkerRunsGetsNoMoreEvents)
{
    // A listener that never greets keeps the worker waiting for a second.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Closes the socket on every way out, including a failed ASSERT, which returns from the test
    // early. It is declared before the dialog and so outlives it.
    const std::unique_ptr<const int, void (*)(const int*)> closer(&fd, [](const int* socket) { close(*socket); });
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // The system completes connections to a listening socket without accept being called. The
    // worker therefore connects and then waits for a greeting that does not come.
    ASSERT_EQ(listen(fd, 4), 0);
    // The port was left at zero for bind, so the system chose a free one, and this reads back
    // which.
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    // Must be set before OnPublish. It keeps the worker's wait short, well inside the 30-second
    // limit below.
    env.SetSetting("/PublishTimeout", 1L);

    WriteSite();
    CPublishLocation location = FtpLocation("Server", "127.0.0.1", "user", "secret");
    location.Port = ntohs(address.sin_port);
    auto dialog = MakeDialog(location);
    dialog->OnPublish();
    ASSERT_TRUE(dialog->IsWorkerRunning());
    // Destroys the dialog while its worker is still waiting, the moment at which an event to a
    // dead window could arise.
    dialog.reset();

    // The worker ends (it removes the generated files just before its last
    // event) and none of its events reaches the destroyed dialog.
    const wxDateTime end = wxDateTime::Now() + wxTimeSpan::Seconds(30);
    // The dialog can no longer be asked whether the run has ended, so the disappearance of the
    // generated folder serves as the signal.
    while (wxFileName::DirExists(generated) && wxDateTime::Now() < end)
    {
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(10);
    }
    // The folder goes just before the last event is sent, so that event gets time to arrive before
    // the queue is handled and found empty.
    wxMilliSleep(300);
    wxTheApp->ProcessPendingEvents();
    EXPECT_FALSE(wxFileName::DirExists(generated));
    EXPECT_FALSE(wxTheApp->HasPendingEvents());
}

// A page file of an earlier publish is looked for at exactly its path: a
// link planted where its folder was is not followed, on a folder or on an
// FTP server, while the page's other old file goes.
TEST_F(PublishRun, ALinkPlantedOnTheWayToAnOldPageFileIsNeverFollowed)
{
    FtpStandIn stand{"orvelle-stale-link"};
    // Port 0 means the server did not start; without this check the FTP pass would fail later with
    // a misleading connection error.
    ASSERT_NE(stand.server.Port(), 0) << stand.server.StartError();
    const CPublishLocation& ftp = stand.location;
    const ScratchFolder& root = stand.root;
    const std::filesystem::path outside = scratch / "outside";

    auto run = [this](const CPublishLocation& location, const std::vector<std::pair<const char*, int>>& pages) {
        return PublishPages(location, pages);
    };
    for (const CPublishLocation& location : {LocalLocation("Disk", wxString((scratch / "site").string())), ftp})
    {
        SCOPED_TRACE(location.Name.utf8_string());
        // The same site seen from the disk: the local target itself, or the www folder below the
        // FTP server's root.
        const std::filesystem::path place = location.Type == 0 ? scratch / "site" : root.Path() / "www";
        std::filesystem::remove_all(place);
        std::filesystem::remove_all(outside);
        run(location, {{"index.html", 8}, {"docs/guide.html", 7}});
        ASSERT_EQ(ReadFile(place / "docs/guide.html"), "<html>page</html>");

        // The folder moved away, a link to it in its place; the guide now
        // lies at the top and the index is a PHP page.
        std::filesystem::create_directories(outside);
        // The old guide stays reachable under its old path and holds the very bytes that were
        // published, so comparing content alone would allow its removal. Only noticing the link on
        // the way protects it.
        std::filesystem::rename(place / "docs", outside / "docs");
        std::filesystem::create_symlink(outside / "docs", place / "docs");
        // Both pages change their path under the same ids. index.html has no link on its way and
        // is removed, while docs/guide.html would be reached through the link and is kept.
        const std::vector<std::string> rows = run(location, {{"index.php", 8}, {"guide.html", 7}});

        EXPECT_EQ(ReadFile(outside / "docs/guide.html"), "<html>page</html>");
        EXPECT_TRUE(std::filesystem::is_symlink(place / "docs"));
        EXPECT_FALSE(std::filesystem::exists(place / "index.html"));
        EXPECT_TRUE(std::filesystem::exists(place / "index.php"));
        for (const char* line : {"Removed 'index.html': this page is now published under another name.",
                                 "Kept 'docs/guide.html': it is no longer the file this program published there."})
            EXPECT_NE(std::find(rows.begin(), rows.end(), line), rows.end()) << line;
    }
}

// An old page file is removed only while it holds the bytes that were
// published: one the user edited in place to the same length stays, on a
// folder and on an FTP server, while an untouched one goes.
TEST_F(PublishRun, AnOldPageFileEditedToTheSameLengthIsKept)
{
    FtpStandIn stand{"orvelle-stale-edit"};
    ASSERT_NE(stand.server.Port(), 0) << stand.server.StartError();
    for (const CPublishLocation& location : {LocalLocation("Disk", wxString((scratch / "site").string())), stand.location})
    {
        SCOPED_TRACE(location.Name.utf8_string());
        const std::filesystem::path place = location.Type == 0 ? scratch / "site" : stand.root.Path() / "www";
        std::filesystem::remove_all(place);
        // Forgets the earlier publishes along with the emptied target, so the FTP pass does not
        // start from what the local pass recorded.
        std::filesystem::remove(env.Home() / ".Orvelle/published-pages.txt");
        PublishPages(location, {{"index.html", 1}, {"about.html", 2}});
        ASSERT_EQ(ReadFile(place / "index.html"), "<html>page</html>");

        // Edited in place: the same file, as long as before.
        {
            // Opening for both reading and writing does not cut the file short, so the edit
            // changes bytes in the existing file and does not replace it.
            std::fstream edit(place / "index.html", std::ios::in | std::ios::out | std::ios::binary);
            // Offset 6 is just past "<html>", so the four letters of "page" become "PAGE" and the
            // length stays 17. A check by size alone would take the file for the published one.
            edit.seekp(6);
            edit << "PAGE";
        }
        ASSERT_EQ(ReadFile(place / "index.html"), "<html>PAGE</html>");
        // Both pages are renamed in the same run, so the edited file and the untouched one are
        // judged side by side.
        const std::vector<std::string> rows = PublishPages(location, {{"index.php", 1}, {"about.php", 2}});

        EXPECT_EQ(ReadFile(place / "index.html"), "<html>PAGE</html>");
        EXPECT_FALSE(std::filesystem::exists(place / "about.html"));
        EXPECT_TRUE(HasRow(rows, "Kept 'index.html': it is no longer the file this program published there."));
        EXPECT_TRUE(HasRow(rows, "Removed 'about.html': this page is now published under another name."));
    }
}

// A local run that failed removes no old page file, and remembers them: the
// next run that succeeds takes them away.
TEST_F(PublishRun, AFailedLocalRunLeavesTheOldPageFiles)
{
    const CPublishLocation location = LocalLocation("Disk", wxString((scratch / "site").string()));
    const std::filesystem::path place = scratch / "site";
    PublishPages(location, {{"index.html", 1}});
    ASSERT_TRUE(std::filesystem::exists(place / "index.html"));

    // A file stands where the folder "docs" must be made.
    WriteText(place / "docs", "in the way");
    // An extra file in the generated folder, not given as a page. It makes the run need the folder
    // "docs", which the file in the target blocks.
    WriteText(gen / "docs/guide.html", "<html>guide</html>");
    std::vector<std::string> rows = PublishPages(location, {{"index.php", 1}}, "<html>page</html>", false);
    // After the failure the old and the new page file stand side by side: index.php was copied,
    // but nothing was taken away.
    EXPECT_EQ(ReadFile(place / "index.html"), "<html>page</html>");
    EXPECT_EQ(ReadFile(place / "index.php"), "<html>page</html>");
    // Neither a "Removed" nor a "Kept" line may name the old file, which shows that the removal
    // step was not reached at all.
    for (const std::string& row : rows)
        EXPECT_EQ(row.find("index.html"), std::string::npos) << row;

    std::filesystem::remove(place / "docs");
    // index.html was last published two runs ago, and this run can remove it only because the
    // failed run in between did not drop it from the record.
    rows = PublishPages(location, {{"index.php", 1}});
    EXPECT_FALSE(std::filesystem::exists(place / "index.html"));
    EXPECT_TRUE(HasRow(rows, "Removed 'index.html': this page is now published under another name."));
}
