// The FTP client's listings, downloads and deletions against the project's
// FTP server, in passive and active mode, and names that could smuggle a
// second command.

#include "platform/FtpClient.h"

#include "publish/FtpTestServer.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace
{
namespace fsc = std::filesystem;

// The stream is a temporary, so the file is flushed and closed when the statement ends, before the
// server can be asked for it.
void PutServedFile(const fsc::path& path, const std::string& bytes)
{
    fsc::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Collects what Receive hands over until it returns 0. A refused download and an empty file both
// give an empty string, so callers must look at confirmed, which holds the result of
// FinishDownload.
std::string Fetch(CFtpClient& ftp, const wxString& name, bool* confirmed)
{
    std::string bytes;
    *confirmed = false;
    if (!ftp.StartDownload(name))
        return bytes;
    char buffer[4096];
    size_t count = 0;
    while ((count = ftp.Receive(buffer, sizeof(buffer))) > 0)
        bytes.append(buffer, count);
    *confirmed = ftp.FinishDownload();
    return bytes;
}

class FtpClientTransfer : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        std::mt19937 random(3);
        // 70001 = 17 * 4096 + 369, so the loop in Fetch needs at least 18 reads. The fixed seed
        // gives the same bytes in each run.
        m_bytes.resize(70001);
        for (char& byte : m_bytes)
            byte = static_cast<char>(random() & 0xff);
        // %41 is the URL escape for A: a client that decoded names would fetch dataA.bin and get
        // its other content instead of m_bytes.
        PutServedFile(m_root.Path() / "sub" / "data%41.bin", m_bytes);
        PutServedFile(m_root.Path() / "sub" / "dataA.bin", "not this one");
        PutServedFile(m_root.Path() / "sub" / "two  blanks", "");
        m_server = std::make_unique<FtpTestServer>(m_root.Path(), m_work.Path());
        ASSERT_NE(m_server->Port(), 0) << m_server->StartError();
        m_ftp.SetTimeout(10);
        m_ftp.SetPassive(GetParam());
        ASSERT_TRUE(m_ftp.Connect("127.0.0.1", static_cast<unsigned short>(m_server->Port()), "publisher",
                                  "secret"));
    }

    // Members are destroyed in reverse order: the client goes first, then the server, and the
    // folders it was given last.
    ScratchFolder m_root{"orvelle-ftpc-root"};
    ScratchFolder m_work{"orvelle-ftpc-work"};
    std::unique_ptr<FtpTestServer> m_server;
    CFtpClient m_ftp;
    std::string m_bytes;
};

TEST_P(FtpClientTransfer, ListsAndFetchesNamesAsThemselves)
{
    ASSERT_TRUE(m_ftp.ChDir("sub"));
    wxArrayString lines;
    ASSERT_TRUE(m_ftp.List(lines));
    ASSERT_EQ(lines.size(), 3u);
    // The order of the listing is left open, so each line is matched by its ending. The blank
    // before the name makes sure that the whole name is there.
    for (const wxString& line : lines)
    {
        EXPECT_FALSE(line.Contains("\r")) << line;
        EXPECT_TRUE(line.EndsWith(" data%41.bin") || line.EndsWith(" dataA.bin") || line.EndsWith(" two  blanks"))
            << line;
    }

    bool confirmed = false;
    EXPECT_EQ(Fetch(m_ftp, "data%41.bin", &confirmed), m_bytes);
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(Fetch(m_ftp, "two  blanks", &confirmed), "");
    EXPECT_TRUE(confirmed);
    // A missing file is refused before any data.
    EXPECT_FALSE(m_ftp.StartDownload("missing"));
    EXPECT_EQ(m_ftp.GetLastResult().Left(3), "550");
    EXPECT_TRUE(m_ftp.IsConnected());

    EXPECT_TRUE(m_ftp.Delete("dataA.bin"));
    EXPECT_FALSE(fsc::exists(m_root.Path() / "sub" / "dataA.bin"));
    EXPECT_TRUE(m_ftp.MkDir("new"));
    EXPECT_TRUE(m_ftp.RmDir("new"));
    EXPECT_FALSE(m_ftp.RmDir("new"));
    EXPECT_EQ(m_ftp.Site("HELP") / 100, 2);
    EXPECT_TRUE(m_ftp.GetLastResult().Upper().Contains("CHMOD"));
}

TEST_P(FtpClientTransfer, NoNameWithALineBreakOrNulReachesTheServer)
{
    // The NUL would end a plain literal, so the length is given: 1 + 1 + 18 = 20 characters. Sent
    // as it is, such a name could delete the file that SetUp put there.
    const wxString crafted[] = {"x\r\nDELE sub/dataA.bin", "x\nDELE sub/dataA.bin",
                                wxString("x\0DELE sub/dataA.bin", 20), "x\rDELE sub/dataA.bin"};
    for (const wxString& name : crafted)
    {
        EXPECT_FALSE(m_ftp.Delete(name));
        EXPECT_FALSE(m_ftp.StartDownload(name));
        EXPECT_FALSE(m_ftp.StartUpload(name));
        EXPECT_FALSE(m_ftp.MkDir(name));
        EXPECT_FALSE(m_ftp.RmDir(name));
        EXPECT_FALSE(m_ftp.ChDir(name));
        EXPECT_EQ(m_ftp.Site("CHMOD 777 " + name), 0);
        EXPECT_EQ(m_ftp.GetLastResult(), "Invalid command argument.");
    }
    EXPECT_TRUE(fsc::exists(m_root.Path() / "sub" / "dataA.bin"));
    // The conversation is still in step.
    EXPECT_TRUE(m_ftp.IsConnected());
    // A second command that got through would have drawn a reply of its own, which could be read
    // here as the answer to PWD.
    EXPECT_EQ(m_ftp.Pwd(), "/");
}

INSTANTIATE_TEST_SUITE_P(Modes, FtpClientTransfer, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Passive" : "Active"; });
} // namespace
