// The FTP client's reading of replies: the size cap at its edge, replies
// that are not replies, multi-line replies and the quoted folder of PWD.
// The uploads themselves are tested through the publish worker.

#include "platform/FtpClient.h"

#include "support/HostileFtpServer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A reply of exactly size bytes: continuation lines "220-xxx\r\n" and a last
// line "220 xxx\r\n".
std::string ReplyOfSize(size_t size)
{
    const size_t lineSize = 1000;
    std::string reply;
    while (size - reply.size() > 2 * lineSize)
        reply += "220-" + std::string(lineSize - 6, 'x') + "\r\n";
    const size_t last = size - reply.size();
    reply += "220 " + std::string(last - 6, 'y') + "\r\n";
    return reply;
}

struct GreetingCase
{
    const char* name;
    std::string greeting;
    bool connects;
    std::string lastResult; // after a refusal
};

// Printed by name: the default printer dumps the raw bytes, padding included.
void PrintTo(const GreetingCase& test, std::ostream* os)
{
    *os << test.name;
}

class FtpClientGreeting : public ::testing::TestWithParam<GreetingCase>
{
};

TEST_P(FtpClientGreeting, TheGreetingDecidesTheConnection)
{
    const GreetingCase& test = GetParam();
    ASSERT_EQ(ReplyOfSize(5000).size(), 5000u);
    HostileFtpServer::Options options;
    options.greetingText = test.greeting;
    HostileFtpServer server(options);
    ASSERT_NE(server.Port(), 0);

    CFtpClient ftp;
    ftp.SetTimeout(5);
    EXPECT_EQ(ftp.Connect("127.0.0.1", static_cast<unsigned short>(server.Port()), "user", "pw"), test.connects);
    EXPECT_EQ(ftp.IsConnected(), test.connects);
    if (test.connects)
        EXPECT_EQ(ftp.GetLastResult(), "230 Logged in.");
    else
        EXPECT_EQ(ftp.GetLastResult().utf8_string(), test.lastResult);
    ftp.Close();
}

const GreetingCase GreetingCases[] = {
    {"AtTheSizeCap", ReplyOfSize(CFtpClient::MaxReplyBytes), true, ""},
    {"OneByteOverTheSizeCap", ReplyOfSize(CFtpClient::MaxReplyBytes + 1), false, "The server's reply is too long."},
    {"OneLineOverTheSizeCap", "220 " + std::string(CFtpClient::MaxReplyBytes, 'z') + "\r\n", false,
     "The server's reply is too long."},
    // The lines of a refusal are kept, joined by "\n", without the CR.
    {"MultiLineRefusal", "421-Too many users.\r\n421-Come back later.\r\n421 Bye.\r\n", false,
     "421-Too many users.\n421-Come back later.\n421 Bye."},
    // A line with another code, or "421" not followed by a space, does not
    // end a multi-line reply.
    {"OnlyTheSameCodeEndsAReply", "220-Hello\r\n230 not the end\r\n220-still not\r\n220 Ready\r\n", true, ""},
    {"ReadyInAMoment", "120 Wait.\r\n220 Ready.\r\n", true, ""},
    {"NotAReply", "hello\r\n", false, "hello"},
    // A line past the cap whose end never comes (the server then waits):
    // refused when the cap is passed, not at the time-out.
    {"OneLineOverTheSizeCapWithoutItsEnd", "220 " + std::string(CFtpClient::MaxReplyBytes, 'z'), false,
     "The server's reply is too long."},
    // A fourth digit makes no code "220": no greeting at all.
    {"FourDigits", "2201 Ready.\r\n", false, "2201 Ready."},
};

INSTANTIATE_TEST_SUITE_P(Greetings, FtpClientGreeting, ::testing::ValuesIn(GreetingCases),
                         [](const ::testing::TestParamInfo<GreetingCase>& info) { return info.param.name; });

TEST(FtpClient, PwdUnquotesTheFolder)
{
    struct Case
    {
        std::string reply;
        wxString folder;
    };
    const Case cases[] = {
        {"257 \"/www/site\" is the current folder.\r\n", "/www/site"},
        {"257 \"/a \"\"b\"\" c\" is current.\r\n", "/a \"b\" c"},
        {"257 \"/unterminated\r\n", ""},
        {"257 no quotes\r\n", ""},
        {"550 No.\r\n", ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.reply);
        HostileFtpServer::Options options;
        options.pwdReply = test.reply;
        HostileFtpServer server(options);
        ASSERT_NE(server.Port(), 0);
        CFtpClient ftp;
        ftp.SetTimeout(5);
        ASSERT_TRUE(ftp.Connect("127.0.0.1", static_cast<unsigned short>(server.Port()), "user", "pw"));
        EXPECT_EQ(ftp.Pwd(), test.folder);
        EXPECT_TRUE(ftp.IsConnected());
    }
}
// A server that resets the data connection halfway and still answers 226
// has not stored the file: the upload fails, and the result says why the
// data stopped rather than repeating the server's claim.
TEST(FtpClient, AnUploadWhoseDataConnectionIsResetFailsDespiteA226)
{
    for (const bool passive : {true, false})
    {
        SCOPED_TRACE(passive ? "passive" : "active");
        HostileFtpServer::Options options;
        options.resetDataAfter = 1000;
        HostileFtpServer server(options);
        ASSERT_NE(server.Port(), 0);
        CFtpClient ftp;
        ftp.SetTimeout(10);
        ftp.SetPassive(passive);
        ASSERT_TRUE(ftp.Connect("127.0.0.1", static_cast<unsigned short>(server.Port()), "user", "pw"));
        ASSERT_TRUE(ftp.StartUpload("file.bin"));
        // Far more than the connection's buffers hold, so the reset is met.
        const std::string block(64 * 1024, 'x');
        size_t sent = 0;
        bool refused = false;
        while (sent < 512u * 1024 * 1024)
        {
            const size_t count = ftp.Send(block.data(), block.size());
            if (count == 0)
            {
                refused = true;
                break;
            }
            sent += count;
        }
        EXPECT_TRUE(refused) << "the reset went unnoticed";
        EXPECT_FALSE(ftp.FinishUpload());
        EXPECT_FALSE(ftp.GetLastResult().StartsWith("226")) << ftp.GetLastResult();
        EXPECT_EQ(server.Stored().size(), 1000u);
        EXPECT_TRUE(ftp.IsConnected());
    }
}

// The port of a passive reply is two bytes; one above 255 is refused, even
// where it would wrap round to a port that listens.
TEST(FtpClient, APassiveReplyWithAPortByteAbove255IsRefused)
{
    HostileFtpServer::Options options;
    options.passivePortOver255 = true;
    HostileFtpServer server(options);
    ASSERT_NE(server.Port(), 0);
    CFtpClient ftp;
    ftp.SetTimeout(5);
    ASSERT_TRUE(ftp.Connect("127.0.0.1", static_cast<unsigned short>(server.Port()), "user", "pw"));
    EXPECT_FALSE(ftp.StartUpload("file.bin"));
    EXPECT_TRUE(ftp.GetLastResult().StartsWith("227 ")) << ftp.GetLastResult();
    EXPECT_FALSE(ftp.DataConnectionFailed());
    ftp.Close();
    EXPECT_EQ(server.Stored(), "");
}
} // namespace
