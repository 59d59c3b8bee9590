#include "platform/AtomicFileWriter.h"

#include "support/FileSizeLimit.h"
#include "support/GrowthCheck.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST(AtomicFileWriter, TargetChangesOnlyOnCommit)
{
    ScratchFolder folder("orvelle-atomic");
    const fs::path target = folder / "page.html";
    std::ofstream(target) << "old";

    {
        CAtomicFileWriter writer(wxString(target.string()));
        ASSERT_TRUE(writer.IsOpen());
        ASSERT_TRUE(writer.Write("new", 3));
        EXPECT_EQ(Read(target), "old");
        // Destroyed without Commit: discarded.
    }
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(folder.Count(), 1u);

    CAtomicFileWriter writer(wxString(target.string()));
    const char bytes[] = {'a', '\0', 'b'};
    ASSERT_TRUE(writer.Write(bytes, sizeof(bytes)));
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(Read(target), std::string(bytes, sizeof(bytes)));
    EXPECT_EQ(folder.Count(), 1u);
}

TEST(AtomicFileWriter, NewFileTakesTheRequestedModeUnderTheMask)
{
    ScratchFolder folder("orvelle-atomic");
    const mode_t mask = umask(022);
    for (int mode : {0666, 0600})
    {
        const fs::path target = folder / ("file" + std::to_string(mode));
        CAtomicFileWriter writer(wxString(target.string()), mode);
        ASSERT_TRUE(writer.Commit());
        struct stat st;
        ASSERT_EQ(stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, static_cast<mode_t>(mode & ~022));
    }
    umask(mask);
}

TEST(AtomicFileWriter, MissingFolderFailsCleanly)
{
    ScratchFolder folder("orvelle-atomic");
    CAtomicFileWriter writer(wxString((folder / "missing" / "file").string()));
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_FALSE(writer.Write("x", 1));
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(folder.Count(), 0u);
}

TEST(AtomicFileWriter, ReplacedFileKeepsItsModeAndStreamWritesLand)
{
    ScratchFolder folder("orvelle-atomic");
    const fs::path target = folder / "site.zlv";
    std::ofstream(target) << "old";
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);

    CAtomicFileWriter writer(wxString(target.string()));
    writer.GetStream().Write("new ", 4);
    ASSERT_TRUE(writer.Write("text", 4));
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(Read(target), "new text");
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // A narrower mode asked for narrows a wider existing file.
    ASSERT_TRUE(CAtomicFileWriter::WriteFile(wxString(target.string()), "x", 1, 0600));
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.Count(), 1u);

    // A memory stream: what was written into it, also past the stream's first
    // buffer, and nothing beyond; the mode as for bytes.
    wxMemoryOutputStream bytes;
    const std::string big(70000, 'b');
    bytes.Write("a", 1);
    bytes.Write(big.data(), big.size());
    ASSERT_TRUE(CAtomicFileWriter::WriteFile(wxString(target.string()), bytes, 0640));
    EXPECT_EQ(Read(target), "a" + big);
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_TRUE(CAtomicFileWriter::WriteFile(wxString(target.string()), wxMemoryOutputStream()));
    EXPECT_EQ(Read(target), "");
    EXPECT_EQ(folder.Count(), 1u);
}

// Names up to the file system's limit are written: the temporary name never
// grows past it, however long the target's name is.
// A link planted at the target's name is replaced by the new file: neither
// what it names nor its mode is touched or taken over, alone or in a batch.
TEST(AtomicFileWriter, LinkPlantedAtTheTargetIsReplacedNotFollowed)
{
    mode_t mask = umask(0);
    umask(mask);
    const mode_t fresh = 0666 & ~mask;
    // No batch, a batch that flushes, a batch of work files.
    const int kinds[] = {-1, CAtomicFileWriter::SyncBatch::Durable, CAtomicFileWriter::SyncBatch::WorkFiles};
    for (const int kind : kinds)
    {
        SCOPED_TRACE(kind);
        ScratchFolder folder("orvelle-atomic-linked");
        ScratchFolder elsewhere("orvelle-atomic-victim");
        std::ofstream(elsewhere / "victim") << "victim";
        ASSERT_EQ(chmod((elsewhere / "victim").c_str(), 0400), 0);
        fs::create_symlink(elsewhere / "victim", folder / "page.html");
        fs::create_symlink(elsewhere / "new", folder / "other.html");
        std::unique_ptr<CAtomicFileWriter::SyncBatch> batch;
        if (kind >= 0)
            batch = std::make_unique<CAtomicFileWriter::SyncBatch>(
                static_cast<CAtomicFileWriter::SyncBatch::Kind>(kind));
        ASSERT_TRUE(CAtomicFileWriter::WriteFile(folder.W("page.html"), "page", 4));
        ASSERT_TRUE(CAtomicFileWriter::WriteFile(folder.W("other.html"), "other", 5));
        if (batch)
            EXPECT_TRUE(batch->Finish());
        for (const char* name : {"page.html", "other.html"})
        {
            struct stat st;
            ASSERT_EQ(lstat((folder / name).c_str(), &st), 0) << name;
            EXPECT_TRUE(S_ISREG(st.st_mode)) << name;
            EXPECT_EQ(st.st_mode & 0777, fresh) << name;
        }
        EXPECT_EQ(Read(folder / "page.html"), "page");
        EXPECT_EQ(Read(folder / "other.html"), "other");
        EXPECT_EQ(elsewhere.Names(), std::vector<std::string>{"victim"});
        EXPECT_EQ(Read(elsewhere / "victim"), "victim");
        EXPECT_EQ(fs::status(elsewhere / "victim").permissions() & fs::perms::all, fs::perms::owner_read);
    }
}

TEST(AtomicFileWriter, NamesUpToTheLimitAreWritten)
{
    ScratchFolder folder("orvelle-atomic");
    std::string accented;
    for (int i = 0; i < 127; ++i)
        accented += "\xC3\xA9"; // two bytes each
    const std::vector<std::string> names = {
        std::string(241, 'a') + ".png",   // 245 characters
        std::string(255, 'b'),            // the limit
        accented + "x",                   // 255 bytes, 128 characters
    };
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name.size());
        const fs::path target = folder / name;
        const wxString path = wxString::FromUTF8(target.string());
        {
            CAtomicFileWriter writer(path);
            ASSERT_TRUE(writer.IsOpen());
            for (const std::string& entry : folder.Names())
                EXPECT_LE(entry.size(), 255u);
            ASSERT_TRUE(writer.Write("data", 4));
            ASSERT_TRUE(writer.Commit());
        }
        EXPECT_EQ(Read(target), "data");
        fs::remove(target);
        EXPECT_EQ(folder.Count(), 0u);
    }
}

// A write that fails midway (the file-size limit is hit) makes the commit
// fail: the target keeps its bytes and no temporary file stays.
TEST(AtomicFileWriter, WriteFailingMidwayMakesCommitFail)
{
    ScratchFolder folder("orvelle-atomic");
    const fs::path target = folder / "site.zlv";
    std::ofstream(target) << "old";
    const wxString path(target.string());
    const std::string big(64 * 1024, 'x');

    enum
    {
        WriteRefused = 1,
        CommitRefused = 2,
        StreamWriteRefused = 4,
        StreamCommitRefused = 8
    };
    const int result = RunWithFileSizeLimit(4096, [&]() {
        int answer = 0;
        {
            CAtomicFileWriter writer(path);
            if (!writer.Write(big.data(), big.size()))
                answer |= WriteRefused;
            if (!writer.Commit())
                answer |= CommitRefused;
        }
        {
            CAtomicFileWriter writer(path);
            writer.GetStream().Write(big.data(), big.size());
            if (!writer.GetStream().IsOk())
                answer |= StreamWriteRefused;
            if (!writer.Commit())
                answer |= StreamCommitRefused;
        }
        return answer;
    });
    EXPECT_EQ(result, WriteRefused | CommitRefused | StreamWriteRefused | StreamCommitRefused);
    EXPECT_TRUE(Read(target) == "old") << "the target was replaced";
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"site.zlv"});
}

TEST(AtomicFileWriter, LinkTargetFollowsTheChainOfLinks)
{
    ScratchFolder folder("orvelle-atomic");
    fs::create_directory(folder / "real");
    std::ofstream(folder / "real" / "site.zlv") << "real";
    const std::string root = folder.Path().string();
    fs::create_symlink("real/site.zlv", folder / "relative.zlv");
    fs::create_symlink(folder / "real" / "site.zlv", folder / "absolute.zlv");
    fs::create_symlink("relative.zlv", folder / "chain.zlv");
    fs::create_symlink("../real/site.zlv", folder / "real" / "up.zlv");
    fs::create_symlink("real/new.zlv", folder / "dangling.zlv");
    fs::create_symlink("loopB", folder / "loopA");
    fs::create_symlink("loopA", folder / "loopB");

    struct Case
    {
        const char* name;
        std::string expected; // "" = refused
    };
    const Case cases[] = {
        {"real/site.zlv", root + "/real/site.zlv"},  // no link
        {"missing.zlv", root + "/missing.zlv"},      // no file yet
        {"relative.zlv", root + "/real/site.zlv"},
        {"absolute.zlv", root + "/real/site.zlv"},
        {"chain.zlv", root + "/real/site.zlv"},
        {"real/up.zlv", root + "/real/../real/site.zlv"},
        {"dangling.zlv", root + "/real/new.zlv"},
        {"loopA", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CAtomicFileWriter::LinkTarget(wxString(root + "/" + c.name)), wxString(c.expected)) << c.name;
}

TEST(AtomicFileWriter, BatchedCommitsReplaceTargetsAndFlushOnceAtTheEnd)
{
    ScratchFolder folder("orvelle-atomic");
    const fs::path kept = folder / "kept.html";
    const fs::path gone = folder / "sub";
    fs::create_directory(gone);
    std::ofstream(kept) << "old";
    {
        CAtomicFileWriter::SyncBatch outer;
        {
            CAtomicFileWriter::SyncBatch inner;
            EXPECT_TRUE(CAtomicFileWriter::WriteFile(wxString((gone / "a.html").string()), "aaa", 3));
            // A nested batch leaves the flush to the outer one.
            EXPECT_TRUE(inner.Finish());
        }
        {
            CAtomicFileWriter half(wxString(kept.string()));
            ASSERT_TRUE(half.IsOpen());
            ASSERT_TRUE(half.Write("new", 3));
        } // never committed
        EXPECT_EQ(Read(kept), "old");
        EXPECT_TRUE(CAtomicFileWriter::WriteFile(wxString(kept.string()), "new", 3));
        // Committed files are whole and in place before the flush; a folder
        // removed meanwhile does not make the flush fail.
        EXPECT_EQ(Read(kept), "new");
        EXPECT_EQ(Read(gone / "a.html"), "aaa");
        fs::remove_all(gone);
        EXPECT_TRUE(outer.Finish());
        EXPECT_TRUE(outer.Finish());
    }
    // Outside a batch every commit flushes on its own again.
    EXPECT_TRUE(CAtomicFileWriter::WriteFile(wxString(kept.string()), "last", 4));
    EXPECT_EQ(Read(kept), "last");
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

size_t OpenDescriptors()
{
    size_t count = 0;
    for (auto it = fs::directory_iterator("/proc/self/fd"); it != fs::directory_iterator(); ++it)
        ++count;
    return count;
}

// The descriptors open on regular files.
size_t OpenFiles()
{
    size_t count = 0;
    std::error_code error;
    for (auto it = fs::directory_iterator("/proc/self/fd"); it != fs::directory_iterator(); ++it)
        if (fs::is_regular_file(fs::status(it->path(), error)))
            ++count;
    return count;
}

TEST(AtomicFileWriter, LargeBatchKeepsFewDescriptorsAndFlushesEveryFile)
{
    ScratchFolder folder("orvelle-atomic-many");
    const std::vector<fs::path> folders = {folder / "a", folder / "b", folder / "c"};
    for (const fs::path& f : folders)
        fs::create_directory(f);
    const size_t before = OpenDescriptors();
    size_t most = before;
    {
        CAtomicFileWriter::SyncBatch batch;
        for (int i = 0; i < 900; ++i)
        {
            const std::string text = "page " + std::to_string(i);
            const fs::path path = folders[i % 3] / ("p" + std::to_string(i) + ".html");
            ASSERT_TRUE(CAtomicFileWriter::WriteFile(wxString(path.string()), text.data(), text.size()));
            most = std::max(most, OpenDescriptors());
        }
        // A folder renamed before the flush is still reached.
        fs::rename(folders[2], folder / "moved");
        EXPECT_TRUE(batch.Finish());
    }
    // The files written wait for the flush in bounded numbers, and none is
    // left open afterwards.
    EXPECT_LT(most, before + 300);
    EXPECT_EQ(OpenDescriptors(), before);
    for (int i = 0; i < 900; ++i)
    {
        const fs::path in = i % 3 == 2 ? folder / "moved" : folders[i % 3];
        EXPECT_EQ(Read(in / ("p" + std::to_string(i) + ".html")), "page " + std::to_string(i)) << i;
    }
}

// Writers open at once in a folder of a batch take one descriptor each, for
// their file: the folder's is the batch's, shared. It stays open until the
// last of them is done, also after the batch let it go.
TEST(AtomicFileWriter, WritersInABatchShareItsDescriptorOfTheFolder)
{
    ScratchFolder folder("orvelle-atomic-shared");
    const size_t before = OpenDescriptors();
    std::vector<std::unique_ptr<CAtomicFileWriter>> writers;
    {
        CAtomicFileWriter::SyncBatch batch;
        for (int i = 0; i < 40; ++i)
        {
            writers.push_back(std::make_unique<CAtomicFileWriter>(folder.W("p" + std::to_string(i) + ".html")));
            ASSERT_TRUE(writers.back()->IsOpen());
        }
        EXPECT_EQ(OpenDescriptors(), before + 40 + 1);
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(writers[i]->Write("early", 5) && writers[i]->Commit());
        writers.erase(writers.begin(), writers.begin() + 20);
        EXPECT_TRUE(batch.Finish());
    }
    EXPECT_EQ(OpenDescriptors(), before + 20 + 1);
    for (auto& writer : writers)
        ASSERT_TRUE(writer->Write("late", 4) && writer->Commit());
    writers.clear();
    EXPECT_EQ(OpenDescriptors(), before);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(Read(folder / ("p" + std::to_string(i) + ".html")), i < 20 ? "early" : "late") << i;
    EXPECT_EQ(folder.Count(), 40u);
}

// Inside a batch the files of a folder go into the folder the batch first
// wrote in: a link put in its place afterwards is never followed, whether
// the folder was moved away (its files still reach it) or removed (it takes
// no more files). A file replaced there keeps its mode.
TEST(AtomicFileWriter, BatchNeverFollowsALinkPutInTheFoldersPlace)
{
    struct Case
    {
        const char* what;
        bool moved; // else removed
    };
    const Case cases[] = {{"the folder moved away", true}, {"the folder removed", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScratchFolder root("orvelle-atomic-swap");
        ScratchFolder outside("orvelle-atomic-outside");
        std::ofstream(outside / "b.html") << "outside";
        const fs::path site = root / "site";
        fs::create_directory(site);
        std::ofstream(site / "b.html") << "old";
        ASSERT_EQ(chmod((site / "b.html").c_str(), 0600), 0);
        const auto write = [&](const char* name, const char* text) {
            wxLogNull quiet;
            return CAtomicFileWriter::WriteFile(wxString((site / name).string()), text, std::strlen(text));
        };
        CAtomicFileWriter::SyncBatch batch;
        ASSERT_TRUE(write("a.html", "a"));
        const fs::path moved = root / "moved";
        if (c.moved)
            fs::rename(site, moved);
        else
            fs::remove_all(site);
        fs::create_directory_symlink(outside.Path(), site);

        EXPECT_EQ(write("b.html", "b"), c.moved);
        EXPECT_EQ(write("c.html", "c"), c.moved);
        EXPECT_TRUE(batch.Finish());
        EXPECT_TRUE(fs::is_symlink(site));
        EXPECT_EQ(outside.Names(), std::vector<std::string>{"b.html"});
        EXPECT_EQ(Read(outside / "b.html"), "outside");
        if (c.moved)
        {
            std::vector<std::string> names;
            for (const fs::directory_entry& entry : fs::directory_iterator(moved))
                names.push_back(entry.path().filename().string());
            std::sort(names.begin(), names.end());
            EXPECT_EQ(names, (std::vector<std::string>{"a.html", "b.html", "c.html"}));
            for (const char* name : {"a.html", "b.html", "c.html"})
                EXPECT_EQ(Read(moved / name), std::string(name, 1)) << name;
            EXPECT_EQ(fs::status(moved / "b.html").permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write);
        }
    }
}

// Work files are written whole under their names, but nothing waits for the
// disk: no file is kept open for a flush, in the batch or in batches inside
// it, and a write that fails still leaves the old file.
TEST(AtomicFileWriter, WorkBatchWritesWholeFilesAndKeepsNoneForAFlush)
{
    ScratchFolder folder("orvelle-atomic-work");
    const fs::path kept = folder / "kept.html";
    std::ofstream(kept) << "old";
    const size_t before = OpenFiles();
    {
        CAtomicFileWriter::SyncBatch work(CAtomicFileWriter::SyncBatch::WorkFiles);
        for (int i = 0; i < 20; ++i)
        {
            const std::string text = "page " + std::to_string(i);
            ASSERT_TRUE(CAtomicFileWriter::WriteFile(wxString((folder / ("p" + std::to_string(i) + ".html")).string()),
                                                     text.data(), text.size()));
        }
        {
            CAtomicFileWriter::SyncBatch inner;
            ASSERT_TRUE(CAtomicFileWriter::WriteFile(wxString((folder / "inner.html").string()), "in", 2));
            EXPECT_EQ(OpenFiles(), before);
            EXPECT_TRUE(inner.Finish());
        }
        {
            CAtomicFileWriter half(wxString(kept.string()));
            ASSERT_TRUE(half.IsOpen());
            ASSERT_TRUE(half.Write("new", 3));
        } // never committed
        EXPECT_EQ(OpenFiles(), before);
        EXPECT_TRUE(work.Finish());
    }
    EXPECT_EQ(Read(kept), "old");
    EXPECT_EQ(Read(folder / "inner.html"), "in");
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Read(folder / ("p" + std::to_string(i) + ".html")), "page " + std::to_string(i)) << i;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST(AtomicFileWriter, CopyFileReplacesTheTargetWithTheWholeSource)
{
    ScratchFolder folder("orvelle-atomic-copy");
    const fs::path source = folder / "source.bin";
    const fs::path target = folder / "target.bin";
    std::string bytes(200 * 1024, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    std::ofstream(source, std::ios::binary) << bytes;
    std::ofstream(target) << "old";

    EXPECT_TRUE(CAtomicFileWriter::CopyFile(wxString(source.string()), wxString(target.string())));
    EXPECT_EQ(Read(target), bytes);

    // The size copied, when asked for.
    unsigned long long size = 0;
    std::ofstream(target) << "old";
    EXPECT_TRUE(CAtomicFileWriter::CopyFile(wxString(source.string()), wxString(target.string()), 0666, &size));
    EXPECT_EQ(size, bytes.size());
    EXPECT_EQ(Read(target), bytes);

    wxLogNull quiet;
    size = 0;
    EXPECT_FALSE(
        CAtomicFileWriter::CopyFile(wxString((folder / "missing").string()), wxString(target.string()), 0666, &size));
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(Read(target), bytes);
}

// The temporary name's start is cut from a long target name in one step:
// twice the name costs about twice the time, however long it is. (Each
// writer opens: the temporary name always fits.)
TEST(AtomicFileWriter, ALongNameIsShortenedInOneStep)
{
    ScratchFolder folder("orvelle-atomic-long");
    const auto open = [&](size_t length) {
        std::string name;
        for (size_t i = 0; i < length; ++i)
            name += i % 3 ? "a" : "\xC3\xA9"; // one and two bytes
        const wxString path = wxString::FromUTF8((folder / name).string());
        return ThreadSecondsOf([&] {
            CAtomicFileWriter writer(path);
            EXPECT_TRUE(writer.IsOpen());
            for (const std::string& entry : folder.Names())
                EXPECT_LE(entry.size(), 255u);
        });
    };
    const GrowthTimes times = MeasureGrowth([&](bool twice) { return open(twice ? 16384 : 8192); }, 3);
    EXPECT_LINEAR_GROWTH(times);
    EXPECT_EQ(folder.Count(), 0u);
}

// A file and a symbolic link planted at the temporary names the next
// writers take (the names are told by a writer opened first) are never
// written into: each writer takes a name of its own, the planted file keeps
// its bytes and the file the link names stays as it was.
TEST(AtomicFileWriter, FilesPlantedAtTheNextTemporaryNamesAreNeverWrittenInto)
{
    // Outside a batch and inside one (whose writers work in the folder it
    // opened).
    for (const bool batched : {false, true})
    {
        SCOPED_TRACE(batched ? "in a batch" : "alone");
        std::unique_ptr<CAtomicFileWriter::SyncBatch> batch;
        if (batched)
            batch = std::make_unique<CAtomicFileWriter::SyncBatch>();
        ScratchFolder folder("orvelle-atomic-planted");
        ScratchFolder elsewhere("orvelle-atomic-victim");
        std::ofstream(elsewhere / "victim", std::ios::binary) << "victim";
        const wxString target = folder.W("page.html");
        unsigned long counter = 0;
        {
            CAtomicFileWriter probe(target);
            ASSERT_TRUE(probe.IsOpen());
            const std::vector<std::string> names = folder.Names();
            ASSERT_EQ(names.size(), 1u);
            const std::string start = ".page.html." + std::to_string(getpid()) + ".";
            ASSERT_EQ(names[0].rfind(start, 0), 0u) << names[0];
            counter = std::stoul(names[0].substr(start.size()));
        }
        const auto temporary = [&](unsigned long n) {
            return folder / (".page.html." + std::to_string(getpid()) + "." + std::to_string(n) + ".tmp");
        };
        std::ofstream(temporary(counter + 1), std::ios::binary) << "planted";
        fs::create_symlink(elsewhere / "victim", temporary(counter + 2));
        fs::create_symlink(elsewhere / "new", temporary(counter + 3));

        for (const char* text : {"first", "second", "third"})
        {
            SCOPED_TRACE(text);
            ASSERT_TRUE(CAtomicFileWriter::WriteFile(target, text, std::strlen(text)));
            EXPECT_EQ(Read(folder / "page.html"), text);
        }
        EXPECT_EQ(Read(temporary(counter + 1)), "planted");
        EXPECT_TRUE(fs::is_symlink(temporary(counter + 2)));
        EXPECT_EQ(Read(elsewhere / "victim"), "victim");
        EXPECT_FALSE(fs::exists(elsewhere / "new"));
        EXPECT_EQ(elsewhere.Count(), 1u);
        if (batch)
            EXPECT_TRUE(batch->Finish());
    }
}

TEST(AtomicFileWriter, ChildStartedByForkNamesItsTemporaryFilesAfterItself)
{
    ScratchFolder folder("orvelle-atomic-fork");
    const wxString target = folder.W("page.html");
    // The parent's own name first, so that its process id is known to the
    // writer before the fork.
    ASSERT_TRUE(CAtomicFileWriter::WriteFile(target, "parent", 6));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // The child ends with _exit: nothing of the parent's runs twice.
        CAtomicFileWriter writer(target);
        const std::string start = ".page.html." + std::to_string(getpid()) + ".";
        bool found = false;
        if (DIR* dir = opendir(folder.Path().c_str()))
        {
            while (dirent* entry = readdir(dir))
                found = found || std::strncmp(entry->d_name, start.c_str(), start.size()) == 0;
            closedir(dir);
        }
        _exit(writer.IsOpen() && found ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Read(folder / "page.html"), "parent");
}

// A site of more folders than the usual limit of 1024 open descriptors,
// written and copied (as a publish to a local folder copies) in one batch by
// a child process held to that limit: every file lands whole, byte for
// byte, and the batch reports success only then.
TEST(AtomicFileWriter, BatchWritesIntoMoreFoldersThanDescriptorsMayBeOpen)
{
    // In memory when the system has such a folder: a thousand folders
    // flushed on a busy disk take long, and the descriptors are the same.
    const fs::path parent = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    ScratchFolder folder("orvelle-atomic-folders", parent);
    ASSERT_FALSE(folder.Path().empty());
    constexpr int Folders = 1100;
    const auto path = [&](int i) { return folder / ("f" + std::to_string(i)) / "page.html"; };
    const auto text = [](int i) {
        std::string bytes = "page " + std::to_string(i) + "\n";
        for (int b = 0; b < 64 + i % 50; ++b)
            bytes += static_cast<char>((i * 31 + b * 7) & 0xFF);
        return bytes;
    };
    fs::create_directory(folder / "sources");
    const auto source = [&](int i) { return folder / "sources" / (std::to_string(i) + ".bin"); };
    for (int i = 0; i < Folders; ++i)
    {
        fs::create_directory(folder / ("f" + std::to_string(i)));
        if (i % 2 == 0)
            std::ofstream(source(i), std::ios::binary) << text(i);
    }

    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = 1024;
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
            _exit(100);
        int failed = 0;
        CAtomicFileWriter::SyncBatch batch;
        for (int i = 0; i < Folders; ++i)
        {
            const std::string bytes = text(i);
            const wxString target(path(i).string());
            if (i % 2 == 0 ? !CAtomicFileWriter::CopyFile(wxString(source(i).string()), target)
                           : !CAtomicFileWriter::WriteFile(target, bytes.data(), bytes.size()))
                ++failed;
        }
        const bool finished = batch.Finish();
        _exit(std::min(failed, 98) + (finished ? 0 : 1));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "files not written, plus one when the batch failed";
    int wrong = 0;
    for (int i = 0; i < Folders; ++i)
        if (Read(path(i)) != text(i) && ++wrong < 5)
            ADD_FAILURE() << path(i);
    EXPECT_EQ(wrong, 0);
}

// A link planted in place of a folder the batch has not opened yet, below
// one it holds or on the way from the root, is never followed: the write
// fails and the place the link names stays as it was.
// A batch of work files, too, writes into the folder it first wrote in: a
// link put in the folder's place afterwards is never followed. A folder
// reached through a link from the start is written into by its path.
TEST(AtomicFileWriter, WorkBatchKeepsWritingIntoTheFolderItFirstWroteIn)
{
    ScratchFolder root("orvelle-atomic-work-swap");
    ScratchFolder outside("orvelle-atomic-outside");
    const fs::path site = root / "site";
    fs::create_directory(site);
    fs::create_directory(root / "real");
    fs::create_directory_symlink(root / "real", root / "linked");
    CAtomicFileWriter::SyncBatch batch(CAtomicFileWriter::SyncBatch::WorkFiles);
    EXPECT_FALSE(CAtomicFileWriter::SyncBatch::HoldsFolder(wxString(site.string())));
    ASSERT_TRUE(CAtomicFileWriter::WriteFile(wxString((site / "a.html").string()), "a", 1));
    EXPECT_TRUE(CAtomicFileWriter::SyncBatch::HoldsFolder(wxString(site.string())));
    EXPECT_TRUE(CAtomicFileWriter::SyncBatch::HoldsFolder(wxString(site.string() + "/")));
    EXPECT_FALSE(CAtomicFileWriter::SyncBatch::HoldsFolder(wxString((root / "real").string())));

    fs::rename(site, root / "moved");
    fs::create_directory_symlink(outside.Path(), site);
    EXPECT_TRUE(CAtomicFileWriter::WriteFile(wxString((site / "b.html").string()), "b", 1));
    for (const char* name : {"c.html", "d.html"})
        EXPECT_TRUE(CAtomicFileWriter::WriteFile(wxString((root / "linked" / name).string()), name, 1));
    EXPECT_FALSE(CAtomicFileWriter::SyncBatch::HoldsFolder(wxString((root / "linked").string())));
    EXPECT_TRUE(batch.Finish());

    EXPECT_TRUE(outside.Names().empty());
    EXPECT_EQ(Read(root / "moved" / "a.html"), "a");
    EXPECT_EQ(Read(root / "moved" / "b.html"), "b");
    EXPECT_EQ(Read(root / "real" / "c.html"), "c");
    EXPECT_EQ(Read(root / "real" / "d.html"), "d");
    EXPECT_FALSE(CAtomicFileWriter::SyncBatch::HoldsFolder(wxString((root / "moved").string())));
}

TEST(AtomicFileWriter, BatchNeverFollowsALinkPlantedInPlaceOfAFolderItReachesLater)
{
    struct Case
    {
        const char* what;
        const char* link; // below the root, in a folder's place
        const char* written; // below the root
    };
    const Case cases[] = {
        {"a folder below one the batch holds", "site/sub", "site/sub/b.html"},
        {"a folder on the way to the file", "site/sub", "site/sub/deep/c.html"},
        {"a folder above any the batch holds", "other", "other/deep/d.html"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScratchFolder root("orvelle-atomic-planted-folder");
        ScratchFolder outside("orvelle-atomic-outside");
        fs::create_directory(outside / "deep");
        fs::create_directories(root / "site" / "sub" / "deep");
        fs::create_directories(root / "other" / "deep");
        CAtomicFileWriter::SyncBatch batch;
        ASSERT_TRUE(CAtomicFileWriter::WriteFile(wxString((root / "site" / "a.html").string()), "a", 1));
        fs::remove_all(root / c.link);
        fs::create_directory_symlink(outside.Path(), root / c.link);
        {
            wxLogNull quiet;
            EXPECT_FALSE(CAtomicFileWriter::WriteFile(wxString((root / c.written).string()), "x", 1));
        }
        EXPECT_TRUE(batch.Finish());
        EXPECT_EQ(outside.Names(), std::vector<std::string>{"deep"});
        EXPECT_TRUE(fs::is_empty(outside / "deep"));
        EXPECT_EQ(Read(root / "site" / "a.html"), "a");
    }
}

// A writer opened in a batch that ended before its commit still commits
// into the folder it was opened in, whether another batch is open (whose
// folders take the descriptors the first batch let go) or none.
TEST(AtomicFileWriter, WriterOutlivingItsBatchCommitsIntoItsOwnFolder)
{
    for (const bool another : {true, false})
    {
        SCOPED_TRACE(another ? "another batch open" : "no batch open");
        ScratchFolder root("orvelle-atomic-late");
        fs::create_directory(root / "x");
        fs::create_directory(root / "y");
        std::unique_ptr<CAtomicFileWriter> late;
        {
            CAtomicFileWriter::SyncBatch first;
            late = std::make_unique<CAtomicFileWriter>(wxString((root / "x" / "page.html").string()));
            ASSERT_TRUE(late->IsOpen());
            EXPECT_TRUE(first.Finish());
        }
        std::unique_ptr<CAtomicFileWriter::SyncBatch> second;
        if (another)
        {
            second = std::make_unique<CAtomicFileWriter::SyncBatch>();
            for (const char* name : {"1.html", "2.html", "3.html"})
                ASSERT_TRUE(CAtomicFileWriter::WriteFile(wxString((root / "y" / name).string()), name, 6));
        }
        ASSERT_TRUE(late->Write("late", 4));
        EXPECT_TRUE(late->Commit());
        late.reset();
        if (second)
            EXPECT_TRUE(second->Finish());
        EXPECT_EQ(Read(root / "x" / "page.html"), "late");
        std::vector<std::string> inX;
        for (const fs::directory_entry& entry : fs::directory_iterator(root / "x"))
            inX.push_back(entry.path().filename().string());
        EXPECT_EQ(inX, std::vector<std::string>{"page.html"});
        std::vector<std::string> inY;
        for (const fs::directory_entry& entry : fs::directory_iterator(root / "y"))
            inY.push_back(entry.path().filename().string());
        std::sort(inY.begin(), inY.end());
        EXPECT_EQ(inY, another ? (std::vector<std::string>{"1.html", "2.html", "3.html"}) : std::vector<std::string>{});
    }
}
