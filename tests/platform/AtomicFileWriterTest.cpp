#include "platform/AtomicFileWriter.h"

#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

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
