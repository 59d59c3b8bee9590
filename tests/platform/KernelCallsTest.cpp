// Copies and saves seen from the calls they make into the kernel: this test
// program puts its own copy_file_range, fsync, fdatasync and
// sync_file_range in front of the C library's, so that a copy call can be
// made to answer what some file systems answer (or to find its source grown
// meanwhile), and the flushes of saved files and folders can be counted. Sources that
// are no regular file (a device that never ends, a named pipe without a
// writer, a folder) are refused before a byte is read.

#include "platform/AtomicFileWriter.h"
#include "platform/FileCopy.h"

#include "support/FileSizeLimit.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace
{
// How many of the next copy_file_range calls answer 0 without moving a
// byte, as a file system that cannot copy a file this way does.
int g_copyRangeAnswersNothing = 0;
int g_copyRangeCalls = 0;
// Run once at the next copy_file_range call, before it does anything.
std::function<void()> g_beforeCopyRange;

// While set: the name each fsync'd descriptor had at the moment of the call.
// Also the names fdatasync'd, and those whose written data
// sync_file_range waited for.
bool g_noteFlushes = false;
std::mutex g_flushesLock;
std::vector<std::string> g_flushes;
std::vector<std::string> g_dataFlushes;
std::vector<std::string> g_rangeWaits;
// Both flushes and the renames relative to a folder in the order made:
// "fsync ", "fdatasync " or "rename " and the name (a renamed file's new).
std::vector<std::string> g_flushOrder;

std::string KernelNameOf(int fd)
{
    char target[4096];
    const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof(target) - 1);
    return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string();
}

template <typename Function>
Function KernelNext(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C" ssize_t copy_file_range(int in, __off64_t* inOffset, int out, __off64_t* outOffset, size_t length,
                                   unsigned int flags)
{
    using Call = ssize_t (*)(int, __off64_t*, int, __off64_t*, size_t, unsigned int);
    static const Call next = KernelNext<Call>("copy_file_range");
    ++g_copyRangeCalls;
    if (g_beforeCopyRange)
    {
        const std::function<void()> before = std::move(g_beforeCopyRange);
        g_beforeCopyRange = nullptr;
        before();
    }
    if (g_copyRangeAnswersNothing > 0)
    {
        --g_copyRangeAnswersNothing;
        return 0;
    }
    return next(in, inOffset, out, outOffset, length, flags);
}

extern "C" int fsync(int fd)
{
    using Call = int (*)(int);
    static const Call next = KernelNext<Call>("fsync");
    if (g_noteFlushes)
    {
        std::lock_guard<std::mutex> lock(g_flushesLock);
        g_flushes.push_back(KernelNameOf(fd));
        g_flushOrder.push_back("fsync " + g_flushes.back());
    }
    return next(fd);
}

extern "C" int fdatasync(int fd)
{
    using Call = int (*)(int);
    static const Call next = KernelNext<Call>("fdatasync");
    if (g_noteFlushes)
    {
        std::lock_guard<std::mutex> lock(g_flushesLock);
        g_dataFlushes.push_back(KernelNameOf(fd));
        g_flushOrder.push_back("fdatasync " + g_dataFlushes.back());
    }
    return next(fd);
}

extern "C" int renameat(int oldFolder, const char* oldName, int newFolder, const char* newName)
{
    using Call = int (*)(int, const char*, int, const char*);
    static const Call next = KernelNext<Call>("renameat");
    const int result = next(oldFolder, oldName, newFolder, newName);
    if (g_noteFlushes && result == 0)
    {
        std::lock_guard<std::mutex> lock(g_flushesLock);
        g_flushOrder.push_back("rename " + KernelNameOf(newFolder) + "/" + newName);
    }
    return result;
}

extern "C" int sync_file_range(int fd, __off64_t offset, __off64_t count, unsigned int flags)
{
    using Call = int (*)(int, __off64_t, __off64_t, unsigned int);
    static const Call next = KernelNext<Call>("sync_file_range");
    if (g_noteFlushes && (flags & SYNC_FILE_RANGE_WAIT_AFTER))
    {
        std::lock_guard<std::mutex> lock(g_flushesLock);
        g_rangeWaits.push_back(KernelNameOf(fd));
    }
    return next(fd, offset, count, flags);
}

namespace
{
std::string KernelReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Both copies of a file the program has, as one call each.
struct KernelCopyCall
{
    const char* name;
    std::function<bool(const wxString& source, const wxString& target)> copy;
};

const KernelCopyCall KernelCopyCalls[] = {
    {"CFileCopy::CopyFile",
     [](const wxString& source, const wxString& target) {
         return CFileCopy::CopyFile(source, target, false) == CFileCopy::Result::Copied;
     }},
    {"CAtomicFileWriter::CopyFile",
     [](const wxString& source, const wxString& target) { return CAtomicFileWriter::CopyFile(source, target); }},
};
} // namespace

// A kernel copy that answers nothing at its first call for a file that has
// bytes (some file systems do) is no empty file: the copy goes on through
// the buffer and the target gets every byte.
TEST(KernelCalls, ACopyCallAnsweringNothingFirstFallsBackToTheBuffer)
{
    ScratchFolder folder{"orvelle-kernel-calls"};
    std::string bytes(300 * 1024 + 5, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 31 + i / 977);
    std::ofstream(folder / "source", std::ios::binary) << bytes;
    for (const KernelCopyCall& call : KernelCopyCalls)
    {
        SCOPED_TRACE(call.name);
        std::filesystem::remove(folder / "target");
        g_copyRangeCalls = 0;
        g_copyRangeAnswersNothing = 1;
        EXPECT_TRUE(call.copy(folder.W("source"), folder.W("target")));
        g_copyRangeAnswersNothing = 0;
        EXPECT_EQ(g_copyRangeCalls, 1);
        EXPECT_EQ(KernelReadAll(folder / "target"), bytes);
    }
}

// Sources that are no regular file are refused before a byte moves: a
// device that never ends, a named pipe nobody writes to (opened without
// waiting for a writer), a folder, and files the kernel makes up that call
// themselves regular and empty (the page map reads on for gigabytes).
TEST(KernelCalls, SourcesThatAreNoRegularFileAreRefusedBeforeAByteIsRead)
{
    ScratchFolder folder{"orvelle-kernel-calls"};
    ScratchFolder sources{"orvelle-kernel-sources"};
    const std::string pipe = (sources / "pipe").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const KernelCopyCall& call : KernelCopyCalls)
        for (const wxString& source : {wxString("/dev/zero"), wxString("/dev/urandom"), wxString(pipe), sources.W(),
                                       wxString("/proc/self/pagemap"), wxString("/proc/self/maps")})
        {
            SCOPED_TRACE(std::string(call.name) + " " + source.ToStdString());
            EXPECT_EQ(RunOnNoRegularFile([&]() {
                          wxLogNull quiet;
                          return call.copy(source, folder.W("out"));
                      }),
                      0)
                << "1: copied, 2: bytes read and written, -1: waited for a writer";
            EXPECT_EQ(folder.Count(), 0u);
        }
}

// Outside a batch a commit flushes its temporary file once, while the file
// still has its temporary name: the rename never comes before the data is
// on disk.
TEST(KernelCalls, ACommitFlushesTheTemporaryFileBeforeItsRename)
{
    ScratchFolder folder{"orvelle-kernel-calls"};
    const std::filesystem::path target = folder / "page.html";
    std::ofstream(folder / "source", std::ios::binary) << "copied";
    const std::vector<std::pair<const char*, std::function<bool()>>> writes = {
        {"WriteFile", [&]() { return CAtomicFileWriter::WriteFile(wxString(target.string()), "written", 7); }},
        {"CopyFile",
         [&]() { return CAtomicFileWriter::CopyFile(folder.W("source"), wxString(target.string())); }},
        {"writer",
         [&]() {
             CAtomicFileWriter writer{wxString(target.string())};
             return writer.Write("by hand", 7) && writer.Commit();
         }},
    };
    for (const auto& write : writes)
    {
        SCOPED_TRACE(write.first);
        {
            std::lock_guard<std::mutex> lock(g_flushesLock);
            g_flushes.clear();
        }
        g_noteFlushes = true;
        const bool written = write.second();
        g_noteFlushes = false;
        EXPECT_TRUE(written);
        std::lock_guard<std::mutex> lock(g_flushesLock);
        ASSERT_EQ(g_flushes.size(), 1u);
        const std::string flushed = std::filesystem::path(g_flushes[0]).filename().string();
        EXPECT_EQ(flushed.rfind(".page.html.", 0), 0u) << flushed;
        EXPECT_NE(flushed.find(".tmp"), std::string::npos) << flushed;
    }
    EXPECT_EQ(KernelReadAll(target), "by hand");
}

// A file that grows while it is copied is copied as it was when opened: its
// size then, byte for byte, by the kernel's copy and by the buffer alike.
TEST(KernelCalls, AFileGrowingWhileCopiedIsCopiedAtItsSizeWhenOpened)
{
    ScratchFolder folder{"orvelle-kernel-calls"};
    std::string bytes(200 * 1024 + 3, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 13 + i / 511);
    for (const KernelCopyCall& call : KernelCopyCalls)
        for (const bool buffer : {false, true})
        {
            SCOPED_TRACE(std::string(call.name) + (buffer ? " through the buffer" : " in the kernel"));
            std::ofstream(folder / "source", std::ios::binary | std::ios::trunc) << bytes;
            std::filesystem::remove(folder / "target");
            g_copyRangeAnswersNothing = buffer ? 1 : 0;
            bool grown = false;
            g_beforeCopyRange = [&]() {
                std::ofstream(folder / "source", std::ios::binary | std::ios::app) << std::string(64 * 1024, 'g');
                grown = true;
            };
            EXPECT_TRUE(call.copy(folder.W("source"), folder.W("target")));
            g_beforeCopyRange = nullptr;
            g_copyRangeAnswersNothing = 0;
            EXPECT_TRUE(grown);
            EXPECT_EQ(std::filesystem::file_size(folder / "source"), bytes.size() + 64 * 1024);
            EXPECT_EQ(KernelReadAll(folder / "target"), bytes);
        }
}

// A file cut short while it is saved as a copy is no copy: the save fails
// and the file it was to replace stays as it was.
TEST(KernelCalls, AFileCutShortWhileCopiedIsNotSaved)
{
    ScratchFolder folder{"orvelle-kernel-calls"};
    const std::string bytes(200 * 1024, 'b');
    for (const bool buffer : {false, true})
    {
        SCOPED_TRACE(buffer ? "through the buffer" : "in the kernel");
        std::ofstream(folder / "source", std::ios::binary | std::ios::trunc) << bytes;
        std::ofstream(folder / "target", std::ios::binary | std::ios::trunc) << "old";
        g_copyRangeAnswersNothing = buffer ? 1 : 0;
        g_beforeCopyRange = [&]() { std::filesystem::resize_file(folder / "source", 1000); };
        {
            wxLogNull quiet;
            EXPECT_FALSE(CAtomicFileWriter::CopyFile(folder.W("source"), folder.W("target")));
        }
        g_beforeCopyRange = nullptr;
        g_copyRangeAnswersNothing = 0;
        EXPECT_EQ(KernelReadAll(folder / "target"), "old");
        EXPECT_EQ(folder.Count(), 2u);
    }
}

namespace
{
bool OnFileSystem(const std::filesystem::path& path, unsigned long magic)
{
    struct statfs info;
    return statfs(path.c_str(), &info) == 0 && static_cast<unsigned long>(info.f_type) == magic;
}

std::map<std::string, int> Counted(const std::vector<std::string>& names)
{
    std::map<std::string, int> counts;
    for (const std::string& name : names)
        ++counts[name];
    return counts;
}
} // namespace

// A batch that saves files on a file system in memory (whose flush of a
// folder commits nothing else) and on ext4 (whose journal commits a file's
// blocks and size in order with its folder's flush), partly through a
// nested batch: at its end each file's written data has been waited for
// once; each file on the file system in memory is flushed once, each on
// ext4 not on its own; each folder a file was renamed in is flushed once,
// also one the outer batch opened without renaming in it and the nested
// batch renamed in; nothing else is flushed.
TEST(KernelCalls, ABatchFlushesEachFileAndEachFolderRenamedInOnce)
{
    constexpr unsigned long TmpfsMagic = 0x01021994;
    constexpr unsigned long Ext4Magic = 0xEF53;
    if (!OnFileSystem("/dev/shm", TmpfsMagic))
        GTEST_SKIP() << "no file system in memory at /dev/shm";
    ScratchFolder memory{"orvelle-kernel-batch", "/dev/shm"};
    ScratchFolder disk{"orvelle-kernel-batch"};
    const bool ext4 = OnFileSystem(disk.Path(), Ext4Magic);
    for (const char* name : {"a", "b", "c", "d"})
        std::filesystem::create_directory(memory / name);
    for (const char* name : {"e", "f"})
        std::filesystem::create_directory(disk / name);
    const auto write = [](const std::filesystem::path& path) {
        const std::string text = path.filename().string();
        return CAtomicFileWriter::WriteFile(wxString(path.string()), text.data(), text.size());
    };
    const std::vector<std::filesystem::path> inMemory = {memory / "a" / "1.html", memory / "a" / "2.html",
                                                         memory / "b" / "3.html", memory / "b" / "5.html",
                                                         memory / "c" / "6.html", memory / "d" / "7.html"};
    const std::vector<std::filesystem::path> onDisk = {disk / "e" / "4.html", disk / "f" / "8.html",
                                                       disk / "e" / "9.html"};
    {
        std::lock_guard<std::mutex> lock(g_flushesLock);
        g_flushes.clear();
        g_dataFlushes.clear();
        g_rangeWaits.clear();
    }
    g_noteFlushes = true;
    bool finished = false;
    {
        CAtomicFileWriter::SyncBatch outer;
        EXPECT_TRUE(write(inMemory[0]));
        EXPECT_TRUE(write(inMemory[1]));
        EXPECT_TRUE(write(inMemory[2]));
        EXPECT_TRUE(write(onDisk[0]));
        {
            CAtomicFileWriter opened(wxString((memory / "d" / "never.html").string()));
            EXPECT_TRUE(opened.IsOpen());
        } // discarded: nothing renamed in d by the outer batch
        {
            CAtomicFileWriter::SyncBatch inner;
            EXPECT_TRUE(write(inMemory[3]));
            EXPECT_TRUE(write(inMemory[4]));
            EXPECT_TRUE(write(inMemory[5]));
            EXPECT_TRUE(write(onDisk[1]));
            EXPECT_TRUE(write(onDisk[2]));
            EXPECT_TRUE(inner.Finish());
        }
        finished = outer.Finish();
    }
    g_noteFlushes = false;
    EXPECT_TRUE(finished);

    std::map<std::string, int> folders;
    for (const char* name : {"a", "b", "c", "d"})
        folders[(memory / name).string()] = 1;
    for (const char* name : {"e", "f"})
        folders[(disk / name).string()] = 1;
    std::map<std::string, int> files;
    std::map<std::string, int> dataFlushes;
    for (const std::filesystem::path& path : inMemory)
    {
        files[path.string()] = 1;
        dataFlushes[path.string()] = 1;
    }
    for (const std::filesystem::path& path : onDisk)
    {
        files[path.string()] = 1;
        if (!ext4)
            dataFlushes[path.string()] = 1;
    }
    std::lock_guard<std::mutex> lock(g_flushesLock);
    EXPECT_EQ(Counted(g_flushes), folders);
    EXPECT_EQ(Counted(g_dataFlushes), dataFlushes);
    EXPECT_EQ(Counted(g_rangeWaits), files);
    for (const auto& file : files)
        EXPECT_EQ(KernelReadAll(file.first), std::filesystem::path(file.first).filename().string());
}

namespace
{
// Where the flushes break their order: a folder flushed while a file
// renamed in it still waits for its data, or a rename no flush of its
// folder follows.
std::vector<std::string> FlushOrderFaults(const std::vector<std::string>& order)
{
    std::map<std::string, std::vector<std::string>> waiting; // folder: files renamed in, data not flushed
    std::map<std::string, bool> unflushed; // folder: renamed in since its last flush
    std::vector<std::string> faults;
    const auto folderOf = [](const std::string& path) { return path.substr(0, path.rfind('/')); };
    for (const std::string& entry : order)
    {
        const size_t space = entry.find(' ');
        const std::string call = entry.substr(0, space);
        const std::string name = entry.substr(space + 1);
        if (call == "rename")
        {
            waiting[folderOf(name)].push_back(name);
            unflushed[folderOf(name)] = true;
        }
        else if (call == "fdatasync")
        {
            std::vector<std::string>& files = waiting[folderOf(name)];
            files.erase(std::remove(files.begin(), files.end(), name), files.end());
        }
        else if (call == "fsync")
        {
            if (!waiting[name].empty())
                faults.push_back(name + " flushed before the data of " + waiting[name].front());
            unflushed[name] = false;
        }
    }
    for (const auto& folder : unflushed)
        if (folder.second)
            faults.push_back(folder.first + " not flushed after its last rename");
    return faults;
}
} // namespace

// A batch over more folders than it keeps open flushes each folder it lets
// go only after the data of every file renamed in it, also of files an outer
// batch keeps, and nothing is left out at its end. Alone, it flushes each
// folder once.
TEST(KernelCalls, ABatchFlushesTheFoldersItLetsGoAfterTheirFiles)
{
    constexpr unsigned long TmpfsMagic = 0x01021994;
    if (!OnFileSystem("/dev/shm", TmpfsMagic))
        GTEST_SKIP() << "no file system in memory at /dev/shm";
    constexpr int Folders = 150;
    enum Scenario
    {
        Alone,
        NestedAfterward,
        NestedIntoAFullBatch
    };
    for (const Scenario scenario : {Alone, NestedAfterward, NestedIntoAFullBatch})
    {
        SCOPED_TRACE(scenario == Alone             ? "one batch"
                     : scenario == NestedAfterward ? "a nested batch coming back to every folder"
                                                   : "a nested batch handing folders to a full one");
        const bool nested = scenario != Alone;
        ScratchFolder memory{"orvelle-kernel-folders", "/dev/shm"};
        const auto folder = [&](int i) { return memory / ("f" + std::to_string(i)); };
        for (int i = 0; i < Folders; ++i)
            std::filesystem::create_directory(folder(i));
        const auto write = [&](const char* name, bool backwards) { // in every folder
            for (int n = 0; n < Folders; ++n)
            {
                const int i = backwards ? Folders - 1 - n : n;
                EXPECT_TRUE(CAtomicFileWriter::WriteFile(wxString((folder(i) / name).string()), name, 6));
            }
        };
        {
            std::lock_guard<std::mutex> lock(g_flushesLock);
            g_flushes.clear();
            g_dataFlushes.clear();
            g_flushOrder.clear();
        }
        g_noteFlushes = true;
        bool finished = false;
        {
            CAtomicFileWriter::SyncBatch batch;
            // Alone, each folder takes both of its files in turn; nested,
            // the inner batch comes back to every folder after the outer,
            // first to those whose files the outer has not flushed yet.
            if (scenario == NestedAfterward)
            {
                write("a.html", true);
                CAtomicFileWriter::SyncBatch inner;
                write("b.html", false);
                EXPECT_TRUE(inner.Finish());
            }
            else if (scenario == NestedIntoAFullBatch)
            {
                // The outer batch holds as many folders as it keeps; the
                // inner one hands it new folders first, then some of its.
                const auto writeIn = [&](int from, int to, const char* name) {
                    for (int i = from; i < to; ++i)
                        EXPECT_TRUE(CAtomicFileWriter::WriteFile(wxString((folder(i) / name).string()), name, 6));
                };
                writeIn(0, 64, "a.html");
                {
                    CAtomicFileWriter::SyncBatch inner;
                    writeIn(64, 96, "b.html");
                    writeIn(0, 32, "b.html");
                    EXPECT_TRUE(inner.Finish());
                }
                writeIn(96, Folders, "a.html");
                writeIn(96, Folders, "b.html");
                writeIn(32, 64, "b.html");
                writeIn(64, 96, "a.html");
            }
            else
                for (int i = 0; i < Folders; ++i)
                    for (const char* name : {"a.html", "b.html"})
                        EXPECT_TRUE(CAtomicFileWriter::WriteFile(wxString((folder(i) / name).string()), name, 6));
            finished = batch.Finish();
        }
        g_noteFlushes = false;
        EXPECT_TRUE(finished);

        std::lock_guard<std::mutex> lock(g_flushesLock);
        std::map<std::string, int> files;
        for (int i = 0; i < Folders; ++i)
        {
            files[(folder(i) / "a.html").string()] = 1;
            files[(folder(i) / "b.html").string()] = 1;
        }
        EXPECT_EQ(Counted(g_dataFlushes), files);
        const std::map<std::string, int> folderFlushes = Counted(g_flushes);
        EXPECT_EQ(folderFlushes.size(), size_t(Folders));
        int wrong = 0;
        for (int i = 0; i < Folders; ++i)
        {
            const std::string name = folder(i).string();
            const auto found = folderFlushes.find(name);
            const int times = found == folderFlushes.end() ? 0 : found->second;
            if ((nested ? times < 1 : times != 1) && ++wrong < 5)
                ADD_FAILURE() << name << " flushed " << times << " times";
        }
        for (const std::string& fault : FlushOrderFaults(g_flushOrder))
            if (++wrong < 5)
                ADD_FAILURE() << fault;
        EXPECT_EQ(wrong, 0);
    }
}
