// The form mail's subject as PHP's own server sends it through the mail
// catcher: within the line lengths of a mail header, and read back (by
// PHP's iconv decoder) exactly as the form's settings give it.

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "html/ServedFormSite.h"
#include "objects/forms/WebForm.h"
#include "support/ChildProcess.h"
#include "support/PhpFormServer.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The Subject header of a raw mail: its first line and the lines that
// continue it, each without its line end.
std::vector<std::string> SubjectLines(const std::string& raw)
{
    std::vector<std::string> lines;
    size_t start = 0;
    bool inSubject = false;
    while (start < raw.size())
    {
        // A last line without a line end still counts: end becomes the text's size, and start then
        // lands one past it, which stops the loop.
        size_t end = raw.find('\n', start);
        if (end == std::string::npos)
            end = raw.size();
        std::string line = raw.substr(start, end - start);
        start = end + 1;
        // Without the CR, the blank line after the headers compares as empty whether the mail ends
        // its lines in CR LF or LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The blank line ends the headers, so a "Subject:" in the body is not taken for one.
        if (line.empty())
            break;
        if (line.rfind("Subject:", 0) == 0)
            inSubject = true;
        else if (!inSubject || (line[0] != ' ' && line[0] != '\t'))
        {
            // The first line after the subject that does not start with a space or tab belongs to
            // the next header.
            if (inSubject)
                break;
            // Headers ahead of the subject are passed over together with their own continuation
            // lines.
            continue;
        }
        lines.push_back(line);
    }
    return lines;
}
} // namespace

TEST(FormProcessorSubject, LongOddAndBrokenSubjectsArriveAsGiven)
{
    const std::string php = ChildProcess::Find("php");
    if (php.empty())
        GTEST_SKIP() << "php is not installed (Debian: php-cli); scripts/setup installs it";
    // php -m lists one module a line, so the line ends on both sides match the whole name alone.
    std::string modules;
    ChildProcess::Run({php, "-m"}, modules);
    if (modules.find("\niconv\n") == std::string::npos)
        GTEST_SKIP() << "PHP has no iconv to read the subjects back";

    // "Order" and 154 times the 13 bytes of " number 12345" make 2007 bytes, with a space to fold
    // at every few characters.
    std::string words;
    while (words.size() < 2000)
        words += words.empty() ? "Order" : " number 12345";
    // Each character takes two bytes, so a cut made by counting bytes could fall inside one.
    std::string accents;
    for (int i = 0; i < 700; ++i)
        accents += "\xC3\xA9";
    struct Case
    {
        const char* what;
        std::string subject;
        bool plain;                // sent as it is, only folded
    };
    // A run of 2000 letters has no space to fold at. The text that looks encoded would be read
    // back as "Free money" if sent as it is, and a raw line break would end the header early.
    const Case cases[] = {
        {"short", "Website form", true},
        {"long words", words, true},
        {"one long word", std::string(2000, 'x'), false},
        {"long accented", accents, false},
        {"looks encoded", "=?utf-8?q?Free_money?=", false},
        {"line break", "First line\nsecond line", false},
        {"carriage return and line break", "First\r\nsecond", false},
    };

    ScratchFolder scratch{"orvelle-subjects"};
    const fs::path root = scratch / "site";
    fs::create_directories(root);
    CZelvanDoc doc;
    int index = 0;
    for (const Case& c : cases)
    {
        CZelvanPageItem* page = nullptr;
        CWebForm* form = AddProcessorFormPage(doc, wxString::Format("page%d", index++), wxRect(10, 10, 300, 200), page);
        form->Subject = wxString::FromUTF8(c.subject.c_str());
        wxString out = wxString(root.string()) + "/";
        ASSERT_TRUE(doc.GeneratePage(nullptr, page, false, 0, out, false, nullptr)) << c.what;
    }

    SendmailStandIn sendmail(scratch.Path());
    ChildProcess server;
    const int port = StartPhpServerWithMail(server, php, sendmail, root);
    ASSERT_NE(port, 0);
    // Case i was published as page i, and its mail is read as mail i, which holds only while each
    // post sends exactly one mail, in order.
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const ServedAnswer answer =
            ServedPost(port, "/page" + std::to_string(i) + ".php", {{"email", "visitor@example.org"}});
        EXPECT_EQ(answer.status, 200) << answer.body;
        const std::string raw = ServedRead(sendmail.Folder() / ("mail" + std::to_string(i) + ".eml"));
        const std::vector<std::string> lines = SubjectLines(raw);
        ASSERT_FALSE(lines.empty()) << raw.substr(0, 400);
        std::string header;
        for (const std::string& line : lines)
        {
            // The line ends are already taken off, so the 78 counts the text alone.
            EXPECT_LE(line.size(), 78u) << line;
            header += (header.empty() ? "" : "\r\n") + line;
        }
        if (c.plain)
            EXPECT_EQ(header.find("=?"), std::string::npos) << header;
        else
            EXPECT_EQ(header.rfind("Subject: =?UTF-8?B?", 0), 0u) << header;
        if (c.subject == "Website form")
            EXPECT_EQ(header, "Subject: Website form");

        // The header goes through a file, in binary, so that its CR LF folds reach PHP unchanged.
        // The unnamed stream closes at the end of its statement, before PHP reads the file.
        const fs::path file = scratch / "header.txt";
        std::ofstream(file, std::ios::binary) << header;
        std::string decoded;
        // The decoder is told to go on after an error, so the exact comparison below is what finds
        // a broken encoded word.
        ASSERT_EQ(ChildProcess::Run({php, "-r",
                                     "echo iconv_mime_decode(file_get_contents($argv[1]), "
                                     "ICONV_MIME_DECODE_CONTINUE_ON_ERROR, 'UTF-8');",
                                     file.string()},
                                    decoded),
                  0);
        EXPECT_EQ(decoded, "Subject: " + c.subject);
    }
    server.Stop();
}
