// Copies and saves seen from the calls they make into the kernel: this test
// program puts its own copy_file_range and fsync in front of the C
// library's, so that a copy call can be made to answer what some file
// systems answer, and the flush of a saved file can be counted. Sources that
// are no regular file (a device that never ends, a named pipe without a
// writer, a folder) are refused before a byte is read.

#include "platform/AtomicFileWriter.h"
#include "platform/FileCopy.h"

#include "support/FileSizeLimit.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// How many of the next copy_file_range calls answer 0 without moving a
// byte, as a file system that cannot copy a file this way does.
int g_copyRangeAnswersNothing = 0;
int g_copyRangeCalls = 0;

// While set: the name each fsync'd descriptor had at the moment of the call.
bool g_noteFlushes = false;
std::mutex g_flushesLock;
std::vector<std::string> g_flushes;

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
    }
    return next(fd);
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
