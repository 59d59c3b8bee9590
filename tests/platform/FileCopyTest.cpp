// Copying files in the kernel: the bytes and permission bits of files of
// many sizes, files the kernel copy reads as empty, sources that are no
// file, and a link planted where the copy goes.

#include "platform/FileCopy.h"

#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Pattern(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + i / 4096) & 0xFF);
    return bytes;
}
} // namespace

TEST(FileCopy, CopiesBytesAndPermissionsOverAnyOldContent)
{
    ScratchFolder folder{"orvelle-file-copy"};
    const struct
    {
        size_t size;
        std::filesystem::perms perms;
    } cases[] = {
        {0, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write},
        {1, std::filesystem::perms::owner_all},
        {64 * 1024 + 7, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write
                            | std::filesystem::perms::group_read},
        {5 * 1024 * 1024 + 3, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.size);
        const std::string bytes = Pattern(c.size);
        std::ofstream(folder / "source", std::ios::binary | std::ios::trunc) << bytes;
        std::filesystem::permissions(folder / "source", c.perms);
        // A longer old file is cut to the new length.
        std::ofstream(folder / "target", std::ios::binary | std::ios::trunc) << Pattern(c.size + 9000);
        EXPECT_EQ(CFileCopy::CopyFile(folder.W("source"), folder.W("target"), false), CFileCopy::Result::Copied);
        EXPECT_EQ(ReadAll(folder / "target"), bytes);
        EXPECT_EQ(std::filesystem::status(folder / "target").permissions(), c.perms);
    }
}

TEST(FileCopy, FilesTheKernelMakesUpAndSourcesThatAreNoFileAreRefused)
{
    ScratchFolder folder{"orvelle-file-copy"};
    // Files of the process and system file systems report no size and have
    // content, some without end.
    for (const wxString& source :
         {folder.W("missing"), folder.W(), wxString("/dev/null"), wxString("/proc/self/status"),
          wxString("/proc/self/pagemap"), wxString("/proc/self/maps"), wxString("/sys/kernel/uevent_seqnum")})
    {
        SCOPED_TRACE(source);
        EXPECT_EQ(CFileCopy::CopyFile(source, folder.W("out"), false), CFileCopy::Result::Failed);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "out"));
}

TEST(FileCopy, ALinkAtTheTargetIsFollowedOnlyWhenAsked)
{
    ScratchFolder folder{"orvelle-file-copy"};
    ScratchFolder elsewhere{"orvelle-file-copy-elsewhere"};
    std::ofstream(folder / "source", std::ios::binary) << "new";
    std::ofstream(elsewhere / "victim", std::ios::binary) << "old";
    std::filesystem::create_symlink(elsewhere / "victim", folder / "link");
    EXPECT_EQ(CFileCopy::CopyFile(folder.W("source"), folder.W("link"), false), CFileCopy::Result::TargetIsLink);
    EXPECT_EQ(ReadAll(elsewhere / "victim"), "old");
    EXPECT_EQ(CFileCopy::CopyFile(folder.W("source"), folder.W("link"), true), CFileCopy::Result::Copied);
    EXPECT_EQ(ReadAll(elsewhere / "victim"), "new");
}
