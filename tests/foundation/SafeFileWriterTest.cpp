/*
 * Checks that a file is replaced only on commit, that its mode is kept, and that a write which is
 * abandoned or impossible leaves no stray file. Each test works on a target inside a fresh private
 * folder, then reads the target back and counts the files beside it.
 */
#include "support/LogCapture.h"

#include "foundation/SafeFileWriter.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <sys/stat.h>

namespace
{
class SafeFileWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = wxFileName::CreateTempFileName("safewrite");
        // CreateTempFileName reserves its name by creating a file, which has to go before a folder
        // can take that name.
        wxRemoveFile(m_dir);
        ASSERT_TRUE(wxFileName::Mkdir(m_dir, 0700));
        m_target = m_dir + "/file.txt";
    }
    void TearDown() override { wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE); }

    wxString Content(const wxString& path) const
    {
        wxString text;
        wxFFile f(path, "rb");
        if (f.IsOpened())
            f.ReadAll(&text, wxConvUTF8);
        return text;
    }
    // Hidden files are counted too, so a temporary file with a leading dot can't escape the check.
    size_t FilesInDir() const
    {
        wxArrayString files;
        return wxDir::GetAllFiles(m_dir, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    }

    wxString m_dir;
    wxString m_target;
};
} // namespace

TEST_F(SafeFileWriterTest, CommitReplacesTheFileAndKeepsItsMode)
{
    ASSERT_TRUE(CSafeFileWriter::WriteFile(m_target, "old", 3));
    ASSERT_EQ(chmod(m_target.fn_str(), 0600), 0);

    {
        CSafeFileWriter writer(m_target);
        ASSERT_TRUE(writer.IsOk());
        // Bytes sent through the stream and through Write must land in one file in call order,
        // giving "new text".
        writer.GetStream().Write("new ", 4);
        EXPECT_TRUE(writer.Write("text", 4));
        EXPECT_EQ(Content(m_target), "old"); // nothing replaced before the commit
        EXPECT_TRUE(writer.Commit());
    }
    EXPECT_EQ(Content(m_target), "new text");
    struct stat info;
    ASSERT_EQ(stat(m_target.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(FilesInDir(), 1u); // no temporary file left behind
}

TEST_F(SafeFileWriterTest, WithoutCommitTheOldFileStaysAndNoTemporaryRemains)
{
    ASSERT_TRUE(CSafeFileWriter::WriteFile(m_target, "old", 3));
    {
        // The writer is destroyed without a Commit, which must discard "half" and its temporary
        // file.
        CSafeFileWriter writer(m_target);
        writer.Write("half", 4);
    }
    EXPECT_EQ(Content(m_target), "old");
    EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(SafeFileWriterTest, MissingFolderFailsWithAMessage)
{
    LogCapture log;
    const wxString target = m_dir + "/missing/file.txt";
    EXPECT_FALSE(CSafeFileWriter::WriteFile(target, "x", 1));
    EXPECT_FALSE(wxFileName::FileExists(target));
    EXPECT_FALSE(log.Errors().empty());
}
