// The record of published page files: which of them a publish leaves
// behind, what it keeps after a run, and its file.

#include "publish/PublishRecord.h"

#include "PublishTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
CPublishRecord::Page PublishRecordPage(int id, const char* path, const std::string& bytes)
{
    CPublishRecord::Page page;
    page.PageID = id;
    page.Path = path;
    page.Written.Add(bytes.data(), bytes.size());
    return page;
}

std::vector<std::string> PublishRecordLines(const CPublishRecord& record)
{
    std::vector<std::string> lines;
    for (const CPublishRecord::Entry& entry : record.GetEntries())
        lines.push_back(wxString::Format("%s %d %s %llu", entry.Project, entry.PageID, entry.Path,
                                         static_cast<unsigned long long>(entry.Written.GetSize()))
                            .utf8_string());
    std::sort(lines.begin(), lines.end());
    return lines;
}

wxArrayString PathsOf(const std::vector<CPublishRecord::Page>& pages)
{
    wxArrayString paths;
    for (const CPublishRecord::Page& page : pages)
        paths.Add(page.Path);
    return paths;
}
} // namespace

TEST(PublishRecord, LeavesBehindOnlyTheOldNamesOfThePagesPublishedNow)
{
    PublishEnvironment env;
    const wxString key = CPublishRecord::LocalKey("/srv/www");
    CPublishRecord record;
    ASSERT_TRUE(record.Load(key));
    const std::vector<CPublishRecord::Page> first = {
        PublishRecordPage(1, "a.html", "a"),       PublishRecordPage(2, "docs/b.html", "bb"),
        PublishRecordPage(3, "c.html", "ccc"),     PublishRecordPage(4, "Index.html", "dddd"),
        PublishRecordPage(5, "x.html", "eeeee"),
    };
    record.Update("/p/site.zlv", first, PathsOf(first), {});
    const std::vector<CPublishRecord::Page> other = {PublishRecordPage(1, "q.html", "q")};
    record.Update("/p/other.zlv", other, PathsOf(other), {});
    ASSERT_TRUE(record.Save());

    CPublishRecord again;
    ASSERT_TRUE(again.Load(key));
    EXPECT_EQ(PublishRecordLines(again), PublishRecordLines(record));
    const std::vector<CPublishRecord::Page> now = {
        PublishRecordPage(1, "a.php", "A"),        // another extension
        PublishRecordPage(2, "b.html", "bb"),      // moved out of its folder
        PublishRecordPage(4, "index.html", "D"),   // the same name to a server that ignores case
        PublishRecordPage(5, "y.html", "E"),       // renamed, and its old name
        PublishRecordPage(6, "x.html", "F"),       // taken by another page
    };
    wxArrayString written = PathsOf(now);
    written.Add("images/q.html");
    // Page 3 is not published now; the other project's page 1 is another page.
    std::vector<CStalePageFile> stale = again.FindStale("/p/site.zlv", now, written);
    ASSERT_EQ(stale.size(), 2u);
    EXPECT_EQ(stale[0].Path, "a.html");
    EXPECT_EQ(stale[0].Written.GetSize(), 1u);
    EXPECT_EQ(stale[1].Path, "docs/b.html");
    // A project without a path keeps no record.
    EXPECT_TRUE(again.FindStale("", now, written).empty());

    // Removed files are forgotten; one that could not be removed is tried
    // again next time.
    stale[0].Result = CStalePageFile::Outcome::Removed;
    stale[1].Result = CStalePageFile::Outcome::Failed;
    again.Update("/p/site.zlv", now, written, stale);
    EXPECT_EQ(PublishRecordLines(again), (std::vector<std::string>{
                                             "/p/other.zlv 1 q.html 1",
                                             "/p/site.zlv 1 a.php 1",
                                             "/p/site.zlv 2 b.html 2",
                                             "/p/site.zlv 2 docs/b.html 2",
                                             "/p/site.zlv 3 c.html 3",
                                             "/p/site.zlv 4 index.html 1",
                                             "/p/site.zlv 5 y.html 1",
                                             "/p/site.zlv 6 x.html 1",
                                         }));
    stale = again.FindStale("/p/site.zlv", now, written);
    ASSERT_EQ(stale.size(), 1u);
    EXPECT_EQ(stale[0].Path, "docs/b.html");
}

TEST(PublishRecord, TheFileKeepsEveryLocationApartAndDropsWhatItCannotRead)
{
    PublishEnvironment env;
    const wxString disk = CPublishRecord::LocalKey("/srv/www");
    const wxString server = CPublishRecord::FtpKey("ftp.example.org", 21, "me", "/www/");
    EXPECT_EQ(server, CPublishRecord::FtpKey("ftp.example.org", 21, "me", "/www"));
    EXPECT_NE(server, CPublishRecord::FtpKey("ftp.example.org", 2121, "me", "/www"));
    EXPECT_NE(server, CPublishRecord::FtpKey("ftp.example.org", 21, "you", "/www"));
    // Parts that would split a line are not recorded at all.
    EXPECT_TRUE(CPublishRecord::LocalKey("/srv/w\nw").empty());
    EXPECT_TRUE(CPublishRecord::FtpKey("host\tx", 21, "me", "/www").empty());

    for (const wxString& key : {disk, server})
    {
        CPublishRecord record;
        ASSERT_TRUE(record.Load(key));
        const std::vector<CPublishRecord::Page> pages = {PublishRecordPage(1, "a.html", key.utf8_string()),
                                                         PublishRecordPage(2, "b\tc.html", "x")};
        record.Update("/p/site.zlv", pages, PathsOf(pages), {});
        record.Update("/p/t\tab.zlv", pages, PathsOf(pages), {});
        ASSERT_TRUE(record.Save());
    }
    // Lines that are not the record's are dropped when it is written again.
    {
        std::string text = ReadFile(CPublishRecord::GetFilePath().ToStdString());
        text += "file:/srv/www\t/p/site.zlv\tseven\tz.html\t1\t0000000000000000\n";
        text += "file:/srv/www\t/p/site.zlv\t7\tz.html\t1\t00\n";
        text += "garbage\n";
        WriteText(CPublishRecord::GetFilePath().ToStdString(), text);
    }
    for (const wxString& key : {disk, server})
    {
        CPublishRecord record;
        ASSERT_TRUE(record.Load(key));
        ASSERT_EQ(record.GetEntries().size(), 1u) << key;
        EXPECT_EQ(record.GetEntries()[0].Path, "a.html");
        EXPECT_EQ(record.GetEntries()[0].Written.GetSize(), key.utf8_string().size());
        ASSERT_TRUE(record.Save());
    }
    const std::string text = ReadFile(CPublishRecord::GetFilePath().ToStdString());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    EXPECT_EQ(text.find("garbage"), std::string::npos);
    EXPECT_EQ(std::filesystem::status(CPublishRecord::GetFilePath().ToStdString()).permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // A record far larger than a line a page is not read at all.
    WriteText(CPublishRecord::GetFilePath().ToStdString(), text + std::string(17 * 1024 * 1024, 'x'));
    CPublishRecord huge;
    EXPECT_FALSE(huge.Load(disk));
    EXPECT_TRUE(huge.GetEntries().empty());
}

// A site's first file takes over what was recorded for the site without a
// file, at every location; what other sites recorded stays as it was.
TEST(PublishRecord, ASitesFirstFileTakesOverItsRecordAtEveryLocation)
{
    PublishEnvironment env;
    const wxString unsaved = CPublishRecord::UnsavedProject();
    const wxString otherUnsaved = CPublishRecord::UnsavedProject();
    ASSERT_NE(unsaved, otherUnsaved);
    const std::vector<wxString> keys = {CPublishRecord::LocalKey("/srv/www"),
                                        CPublishRecord::FtpKey("example.org", 21, "me", "/www")};
    for (const wxString& key : keys)
    {
        CPublishRecord record;
        ASSERT_TRUE(record.Load(key));
        const std::vector<CPublishRecord::Page> pages = {PublishRecordPage(1, "index.html", "a")};
        record.Update(unsaved, pages, PathsOf(pages), {});
        const std::vector<CPublishRecord::Page> others = {PublishRecordPage(1, "home.html", "bb")};
        record.Update(otherUnsaved, others, PathsOf(others), {});
        const std::vector<CPublishRecord::Page> saved = {PublishRecordPage(1, "start.html", "ccc")};
        record.Update("/p/other.zlv", saved, PathsOf(saved), {});
        ASSERT_TRUE(record.Save());
    }

    ASSERT_TRUE(CPublishRecord::TakeOver(unsaved, "/p/site.zlv"));
    for (const wxString& key : keys)
    {
        SCOPED_TRACE(key.utf8_string());
        CPublishRecord record;
        ASSERT_TRUE(record.Load(key));
        EXPECT_EQ(PublishRecordLines(record), (std::vector<std::string>{"/p/other.zlv 1 start.html 3",
                                                                        "/p/site.zlv 1 index.html 1",
                                                                        otherUnsaved.utf8_string() + " 1 home.html 2"}));
        // The file's publish now leaves the old page file behind.
        const std::vector<CPublishRecord::Page> now = {PublishRecordPage(1, "index.php", "c")};
        const std::vector<CStalePageFile> stale = record.FindStale("/p/site.zlv", now, PathsOf(now));
        ASSERT_EQ(stale.size(), 1u);
        EXPECT_EQ(stale[0].Path, "index.html");
    }
    // Taken over once: nothing is left under the old name.
    const std::string before = ReadFile(CPublishRecord::GetFilePath().ToStdString());
    ASSERT_TRUE(CPublishRecord::TakeOver(unsaved, "/p/elsewhere.zlv"));
    EXPECT_EQ(ReadFile(CPublishRecord::GetFilePath().ToStdString()), before);
}
