// The published form page deployed as hosts deploy PHP: Apache 2 with
// mod_php (AllowOverride All and None) and nginx with php-fpm, from Debian's
// packages, each on 127.0.0.1 with a private configuration. The same
// submissions and attacks run on all three.

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "objects/forms/WebForm.h"
#include "objects/forms/WebRecaptcha.h"
#include "objects/text/WebHtml.h"
#include "html/ServedFormSite.h"
#include "support/ChildProcess.h"
#include "support/PhpFormServer.h"
#include "support/PhpWebServer.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The served contact page, its form's upload limit above the servers' own,
// so that theirs are the ones met.
struct DeployedSite : ServedFormSite
{
    DeployedSite()
        : ServedFormSite("php")
    {
        form->UploadMaxFileSize = "20480";
    }
};

// Gives a path to the user the server's PHP runs as (nothing when the test
// is not root: PHP then runs as the test's own user).
void GiveToPhp(const fs::path& path)
{
    const std::string user = PhpWebServer::PhpUser();
    if (user.empty())
        return;
    if (const passwd* account = getpwnam(user.c_str()))
        ASSERT_EQ(chown(path.c_str(), account->pw_uid, account->pw_gid), 0) << path;
}

std::vector<fs::path> FilesBelow(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file())
            files.push_back(it->path());
    return files;
}

std::string Header(const ServedAnswer& answer, const std::string& name)
{
    std::smatch match;
    const std::regex pattern("\r\n" + name + ": ([^\r]*)\r\n", std::regex::icase);
    return std::regex_search(answer.headers, match, pattern) ? match[1].str() : std::string();
}

// The answer with a chunked body joined (nginx sends PHP's output so).
ServedAnswer Joined(ServedAnswer answer)
{
    if (Header(answer, "Transfer-Encoding") != "chunked")
        return answer;
    std::string body;
    size_t at = 0;
    while (at < answer.body.size())
    {
        const size_t line = answer.body.find("\r\n", at);
        if (line == std::string::npos)
            break;
        const size_t size = std::stoul(answer.body.substr(at, line - at), nullptr, 16);
        if (size == 0)
            break;
        body += answer.body.substr(line + 2, size);
        at = line + 2 + size + 2;
    }
    answer.body = body;
    return answer;
}

ServedAnswer Get(int port, const std::string& target)
{
    return Joined(ServedGet(port, target));
}

ServedAnswer Post(int port, const std::string& target, const std::vector<ServedPart>& parts)
{
    return Joined(ServedPost(port, target, parts));
}

class FormProcessorDeployed : public ::testing::TestWithParam<PhpWebServerKind>
{
protected:
    void SetUp() override
    {
        // The server's PHP user must reach the site, the sendmail stand-in
        // and its mail folder.
        fs::permissions(m_scratch.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                              fs::perms::others_read | fs::perms::others_exec);
        m_sendmail = std::make_unique<SendmailStandIn>(m_scratch.Path());
        fs::permissions(m_sendmail->Program(), fs::perms::owner_all | fs::perms::group_read |
                                                   fs::perms::group_exec | fs::perms::others_read |
                                                   fs::perms::others_exec);
        fs::permissions(m_sendmail->Folder(), fs::perms::all);
        // The document root's parent is the host's, closed to PHP.
        m_www = m_scratch / "www";
        m_root = m_www / "site";
        fs::create_directories(m_root);
        ASSERT_TRUE(m_site.Publish(m_root));
        GiveToPhp(m_root);
        fs::permissions(m_www, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        if (geteuid() != 0)
            fs::permissions(m_www, fs::perms::owner_write, fs::perm_options::remove);
    }

    void TearDown() override
    {
        // Every process the server started ends with it.
        if (m_server)
            EXPECT_TRUE(m_server->Stop()) << PhpWebServer::Name(GetParam()) << " left processes running";
        fs::permissions(m_www, fs::perms::owner_all, fs::perm_options::add);
        std::error_code ignored;
        fs::permissions(m_root, fs::perms::owner_all, fs::perm_options::add, ignored);
    }

    // A missing server fails the test: the attacks would go unchecked.
    void Serve()
    {
        m_server = std::make_unique<PhpWebServer>(GetParam(), m_scratch / "server");
        std::string why;
        ASSERT_TRUE(m_server->Start(m_root, m_sendmail->Program(), why)) << why;
    }

    int Port() const { return m_server->Port(); }
    std::vector<ServedMail> Mails() const { return m_sendmail->Mails(); }

    // What no answer may show: the site's server path or a PHP warning.
    void ExpectNothingLeaked(const ServedAnswer& answer)
    {
        EXPECT_EQ(answer.body.find(m_scratch.Path().string()), std::string::npos) << answer.body;
        EXPECT_EQ(answer.body.find("Warning"), std::string::npos) << answer.body;
        EXPECT_EQ(answer.body.find("Notice"), std::string::npos) << answer.body;
        EXPECT_EQ(answer.body.find("Fatal"), std::string::npos) << answer.body;
    }

    ScratchFolder m_scratch{"orvelle-formdeploy"};
    std::unique_ptr<SendmailStandIn> m_sendmail;
    fs::path m_www;
    fs::path m_root;
    DeployedSite m_site;
    std::unique_ptr<PhpWebServer> m_server;
};
} // namespace

// A submission works; afterwards nothing of it can be fetched by a visitor:
// not the submissions' file, not a listing of the folders the processor
// made, and a stored upload is never served as a page.
TEST_P(FormProcessorDeployed, SubmissionsStayPrivateAndUploadsInert)
{
    Serve();
    const ServedAnswer answer = Post(Port(), "/contact.php", {
        {"email", "visitor@example.org"},
        {"comments", "private words"},
        {"resume", "%PDF-1.4", "cv.pdf", "application/pdf"},
        {"submit", "Send"}});
    ASSERT_EQ(answer.status, 302) << answer.headers << answer.body << m_server->Logs();
    EXPECT_EQ(answer.Location(), "./thanks.html");
    ASSERT_EQ(Mails().size(), 1u);

    // Where the processor put the submissions: every file under the site
    // that holds them.
    std::vector<fs::path> holding;
    for (const fs::path& file : FilesBelow(m_root))
        if (ServedRead(file).find("private words") != std::string::npos)
            holding.push_back(file);
    ASSERT_FALSE(holding.empty()) << "the submission was not stored";

    // Upload names crafted at the server's extension handling.
    struct Upload
    {
        const char* name;
        const char* type;
    };
    const std::vector<Upload> uploads = {
        {"tm.var.txt", "text/plain"},      // type-map handler on Apache
        {"tm.var.jpg", "image/jpeg"},
        {"page.html.txt", "text/plain"},
        {"page.en.txt", "text/plain"},     // language extension
        {"x.gz.txt", "text/plain"},        // encoding extension
    };
    // A type map with the page inside it.
    const std::string markup = "Content-Type: text/html\nBody:----tm----\n"
                               "<html><script>alert(document.domain)</script></html>\n----tm----\n";
    for (const Upload& upload : uploads)
    {
        SCOPED_TRACE(upload.name);
        const size_t before = Mails().size();
        const ServedAnswer sent = Post(Port(), "/contact.php", {
            {"email", "visitor@example.org"}, {"resume", markup, upload.name, upload.type}});
        ASSERT_EQ(sent.status, 302) << sent.body;
        ASSERT_EQ(Mails().size(), before + 1);
        std::smatch link;
        const std::string body = Mails().back().body;
        ASSERT_TRUE(std::regex_search(body, link, std::regex(std::string("\n") + upload.name + ": (/files/[^\n]*)\n")))
            << body;
        const std::string stored = link[1].str().substr(7);
        // One extension from the allow-list, no other dot.
        EXPECT_EQ(std::count(stored.begin(), stored.end(), '.'), 1) << stored;
        const ServedAnswer fetched = Get(Port(), link[1].str());
        EXPECT_EQ(fetched.status, 200) << link[1].str();
        EXPECT_EQ(Header(fetched, "Content-Type").find("text/html"), std::string::npos)
            << Header(fetched, "Content-Type");
    }

    // Names a server would run are refused, whatever their spelling.
    for (const char* script : {"shell.php", "shell.PHP5", "x.phtml", "x.phar", "x.php.jpg", "x.shtml", ".htaccess",
                               ".user.ini", "x.cgi"})
    {
        SCOPED_TRACE(script);
        const ServedAnswer refused = Post(Port(), "/contact.php", {
            {"email", "visitor@example.org"}, {"resume", "<?php echo 'ran'; ?>", script, "text/plain"}});
        EXPECT_EQ(refused.status, 400);
        EXPECT_NE(refused.body.find("is not allowed!"), std::string::npos) << refused.body;
        ExpectNothingLeaked(refused);
    }
    for (const fs::path& file : FilesBelow(m_root / "files"))
        EXPECT_EQ(ServedRead(file).find("<?php"), std::string::npos) << file;

    // What a visitor may ask for.
    std::vector<std::string> targets = {"/formdata.csv", "/files/", "/", "/formdata_folder.php"};
    for (const fs::path& file : FilesBelow(m_root))
    {
        const std::string relative = "/" + fs::relative(file, m_root).string();
        targets.push_back(relative);
        targets.push_back(fs::path(relative).parent_path().string() + "/");
    }
    for (const std::string& target : targets)
    {
        SCOPED_TRACE(target);
        const ServedAnswer got = Get(Port(), target);
        EXPECT_EQ(got.body.find("private words"), std::string::npos) << got.body.substr(0, 400);
        EXPECT_EQ(got.body.find("visitor@example.org"), std::string::npos) << got.body.substr(0, 400);
        // A folder the processor made lists nothing.
        if (target.rfind("/files/", 0) == 0 || target.rfind("/formdata_", 0) == 0)
        {
            EXPECT_EQ(got.body.find("Index of"), std::string::npos) << got.body.substr(0, 400);
            EXPECT_EQ(got.body.find("cv"), std::string::npos) << got.body.substr(0, 400);
        }
        ExpectNothingLeaked(got);
    }
}

// A submission that the server cut (a file over upload_max_filesize, a body
// over post_max_size) never ends on the success page; when PHP saw it, the
// owner's mail says what was lost.
TEST_P(FormProcessorDeployed, SubmissionCutByTheServerIsNeverASuccess)
{
    Serve();
    struct Cut
    {
        const char* what;
        size_t fileBytes;
        bool fieldsArrive;   // PHP still gets the other fields
    };
    // Debian's php.ini: upload_max_filesize 2M, post_max_size 8M; nginx takes
    // at most 1M and answers 413 itself.
    const std::vector<Cut> cuts = {
        {"file over upload_max_filesize", 3u << 20, true},
        {"body over post_max_size", 9u << 20, false},
    };
    for (const Cut& cut : cuts)
    {
        SCOPED_TRACE(cut.what);
        const size_t before = Mails().size();
        const ServedAnswer answer = Post(Port(), "/contact.php", {
            {"email", "visitor@example.org"},
            {"comments", "keep these words"},
            {"resume", std::string(cut.fileBytes, 'x'), "big.pdf", "application/pdf"}});
        EXPECT_NE(answer.status, 302) << answer.headers;
        EXPECT_EQ(answer.Location(), "");
        EXPECT_EQ(answer.body.find("Thank you"), std::string::npos);
        if (GetParam() == PhpWebServerKind::NginxPhpFpm)
        {
            EXPECT_EQ(answer.status, 413);
            continue;
        }
        EXPECT_EQ(answer.status, 413);
        EXPECT_NE(answer.body.find("<p class=\"error\">"), std::string::npos) << answer.body;
        if (cut.fieldsArrive)
        {
            EXPECT_NE(answer.body.find("big.pdf"), std::string::npos) << answer.body;
            ExpectNothingLeaked(answer);
        }
        else
            EXPECT_EQ(answer.body.find(m_scratch.Path().string()), std::string::npos) << answer.body;
        ASSERT_EQ(Mails().size(), before + 1) << answer.body;
        const ServedMail mail = Mails().back();
        EXPECT_EQ(mail.Get("To"), "owner@example.com");
        if (cut.fieldsArrive)
        {
            EXPECT_NE(mail.body.find("Comments : keep these words\n"), std::string::npos) << mail.body;
            EXPECT_NE(mail.body.find("big.pdf"), std::string::npos) << mail.body;
            EXPECT_NE(mail.body.find("upload_max_filesize"), std::string::npos) << mail.body;
        }
        else
            EXPECT_NE(mail.body.find("post_max_size"), std::string::npos) << mail.body;
    }
}

// PHP may not write the page's folder (the FTP user owns it): the visitor
// sees the error page without a server path or warning, and the owner still
// gets the mail, which says what could not be stored.
TEST_P(FormProcessorDeployed, UnwritableFolderStillMailsAndTellsTheOwner)
{
    fs::permissions(m_root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    if (geteuid() == 0)
        ASSERT_EQ(chown(m_root.c_str(), 0, 0), 0);
    else
        fs::permissions(m_root, fs::perms::owner_write, fs::perm_options::remove);
    Serve();
    const ServedAnswer answer = Post(Port(), "/contact.php", {
        {"email", "visitor@example.org"},
        {"comments", "keep these words"},
        {"resume", "%PDF-1.4", "cv.pdf", "application/pdf"}});
    EXPECT_EQ(answer.status, 500) << answer.headers << answer.body;
    EXPECT_EQ(answer.Location(), "");
    EXPECT_NE(answer.body.find("<p class=\"error\">"), std::string::npos) << answer.body;
    ExpectNothingLeaked(answer);
    const std::vector<ServedMail> mails = Mails();
    ASSERT_EQ(mails.size(), 1u) << answer.body << m_server->Logs();
    EXPECT_NE(mails[0].body.find("Comments : keep these words\n"), std::string::npos) << mails[0].body;
    EXPECT_NE(mails[0].body.find("cv.pdf"), std::string::npos) << mails[0].body;
    EXPECT_NE(mails[0].body.find("could not be stored"), std::string::npos) << mails[0].body;
}

// A second site whose document root is the first site's parent (an add-on
// domain, as shared hosts lay them out), and PHP may write there: the
// submissions kept beside the first site are out of the second site's
// visitors' reach, under no name made from the site's path.
TEST_P(FormProcessorDeployed, NestedSiteKeepsItsSubmissionsPrivate)
{
    fs::permissions(m_www, fs::perms::owner_all, fs::perm_options::add);
    GiveToPhp(m_www);
    Serve();
    PhpWebServer outer(GetParam(), m_scratch / "outer");
    std::string why;
    ASSERT_TRUE(outer.Start(m_www, m_sendmail->Program(), why)) << why;
    std::ofstream(m_www / "index.html") << "<p>The outer site</p>";

    for (int i = 0; i < 2; ++i)
    {
        const ServedAnswer answer = Post(Port(), "/contact.php", {
            {"email", "visitor@example.org"},
            {"comments", "private words"},
            {"resume", "%PDF-1.4", "cv.pdf", "application/pdf"}});
        ASSERT_EQ(answer.status, 302) << answer.headers << answer.body << m_server->Logs();
    }
    ASSERT_EQ(Mails().size(), 2u);

    // The store: beside the site, a PHP file behind an exit line in a
    // folder with a random name; nothing of it inside the site.
    std::vector<fs::path> holding;
    for (const fs::path& file : FilesBelow(m_www))
        if (ServedRead(file).find("private words") != std::string::npos)
            holding.push_back(file);
    ASSERT_EQ(holding.size(), 1u);
    const fs::path store = holding[0];
    EXPECT_EQ(store.parent_path().parent_path(), m_www) << store;
    const std::string name = store.parent_path().filename().string();
    EXPECT_TRUE(std::regex_match(name, std::regex("formdata_[0-9a-f]{32}"))) << name;
    EXPECT_EQ(store.filename(), name + ".php");
    EXPECT_EQ(ServedRead(store).rfind("<?php exit; ?>\n", 0), 0u);
    EXPECT_TRUE(fs::exists(store.parent_path() / ".htaccess"));
    EXPECT_TRUE(fs::exists(store.parent_path() / "index.html"));

    // Everything a visitor of the outer site may ask for, the old
    // predictable name included.
    std::string md5;
    ASSERT_EQ(ChildProcess::Run({ChildProcess::Find("php"), "-r", "echo md5(realpath($argv[1]));", m_root.string()},
                                md5),
              0);
    std::vector<std::string> targets = {"/", "/formdata_" + md5 + "/formdata.csv", "/formdata_" + md5 + "/",
                                        "/formdata_folder_" + md5 + ".php"};
    for (const fs::path& file : FilesBelow(m_www))
    {
        const std::string relative = "/" + fs::relative(file, m_www).string();
        if (relative.rfind("/site/", 0) == 0)
            continue;
        targets.push_back(relative);
        targets.push_back(fs::path(relative).parent_path().string() + "/");
    }
    for (const std::string& target : targets)
    {
        SCOPED_TRACE(target);
        const ServedAnswer got = Joined(ServedGet(outer.Port(), target));
        EXPECT_NE(got.status, 0);
        EXPECT_EQ(got.body.find("private words"), std::string::npos) << got.body.substr(0, 400);
        EXPECT_EQ(got.body.find("visitor@example.org"), std::string::npos) << got.body.substr(0, 400);
        EXPECT_EQ(got.body.find("cv"), std::string::npos) << got.body.substr(0, 400);
        if (target.rfind("/formdata_", 0) == 0)
            EXPECT_EQ(got.body.find("Index of"), std::string::npos) << got.body.substr(0, 400);
    }
    EXPECT_TRUE(outer.Stop()) << "the outer site's server left processes running";
}

// A post of the CAPTCHA form's fields and file that names the page's other
// form (printed in the page) skips the CAPTCHA, and the processor, which
// belongs to the CAPTCHA's form, takes none of it: no mail, no CSV line, no
// stored file. Without the other form's name the CAPTCHA stops it.
TEST_P(FormProcessorDeployed, PostNamingAnotherFormNeverReachesTheCaptchaFormsProcessor)
{
    auto* captcha = new CWebRecaptcha(wxRect(20, 170, 318, 129));
    m_site.doc.Add(m_site.contact, captcha);
    captcha->Name = "Captcha1";
    captcha->PrivateKey = "private";
    captcha->PublicKey = "public";
    m_site.form->AddObject(captcha->ObjectID);
    captcha->ContainerID = m_site.form->ObjectID;
    auto* newsletter = new CWebForm(wxRect(10, 400, 300, 100));
    m_site.doc.Add(m_site.contact, newsletter);
    newsletter->Name = "newsletter";
    newsletter->Action.clear();
    ASSERT_TRUE(m_site.Publish(m_root));
    ASSERT_NE(ServedRead(m_root / "contact.php").find("name=\"zv_form\" value=\"newsletter\""), std::string::npos);
    Serve();

    const std::vector<ServedPart> fields = {{"email", "visitor@example.org"},
                                            {"comments", "private words"},
                                            {"resume", "%PDF-1.4", "cv.pdf", "application/pdf"}};
    std::vector<ServedPart> bypass = fields;
    bypass.push_back({"zv_form", "newsletter"});
    const ServedAnswer skipped = Post(Port(), "/contact.php", bypass);
    EXPECT_EQ(skipped.status, 200) << skipped.headers << skipped.body << m_server->Logs();
    EXPECT_NE(skipped.body.find("<form name=\"newsletter\""), std::string::npos) << skipped.body.substr(0, 400);
    const ServedAnswer checked = Post(Port(), "/contact.php", fields);
    EXPECT_EQ(checked.body.rfind("The reCAPTCHA wasn't entered correctly", 0), 0u) << checked.body.substr(0, 400);

    EXPECT_TRUE(Mails().empty());
    for (const fs::path& file : FilesBelow(m_scratch.Path()))
    {
        EXPECT_EQ(ServedRead(file).find("private words"), std::string::npos) << file;
        // PHP names its own temporary upload "php" and six random letters,
        // which may hold these two.
        const std::string name = file.filename().string();
        const bool phpTemporary = name.size() == 9 && name.rfind("php", 0) == 0;
        EXPECT_TRUE(phpTemporary || name.find("cv") == std::string::npos) << file;
    }
}

// Two processor forms with one form name and their own owners: each post
// names its form's object and reaches only that form's owner and copy; a
// post naming the form name they share reaches no one.
TEST_P(FormProcessorDeployed, FormsWithOneFormNameMailOnlyTheirOwnOwners)
{
    m_site.form->FormName = "contact";
    m_site.form->EmailCC = "owner-cc@example.com";
    auto* desk = new CWebForm(wxRect(10, 400, 400, 100));
    m_site.doc.Add(m_site.contact, desk);
    desk->Name = "newsletter";
    desk->FormName = "contact";
    desk->EnableFormProcessor = true;
    desk->EmailAddress = "desk@example.net";
    desk->EmailCC = "desk-cc@example.net";
    desk->Subject = "To the desk";
    desk->SuccessPage = "http://127.0.0.1/newsletter.html";
    desk->AcceptCharset = "UTF-8";
    m_site.Field("<input type=\"text\" name=\"email\">", 410, desk);
    ASSERT_TRUE(m_site.Publish(m_root));
    const std::string page = ServedRead(m_root / "contact.php");
    for (const char* id : {"contact_form", "newsletter"})
        ASSERT_NE(page.find("<input type=\"hidden\" name=\"zv_form\" value=\"" + std::string(id) + "\">"),
                  std::string::npos)
            << id;
    Serve();

    struct Sent
    {
        const char* form;       // the posted zv_form
        int status;
        const char* location;
    };
    const Sent posts[] = {
        {"newsletter", 302, "http://127.0.0.1/newsletter.html"},
        {"contact_form", 302, "./thanks.html"},
        {"contact", 200, ""},
    };
    for (const Sent& sent : posts)
    {
        SCOPED_TRACE(sent.form);
        const ServedAnswer answer =
            Post(Port(), "/contact.php", {{"zv_form", sent.form}, {"email", "visitor@example.org"}});
        EXPECT_EQ(answer.status, sent.status) << answer.headers << answer.body.substr(0, 400) << m_server->Logs();
        EXPECT_EQ(answer.Location(), sent.location);
        ExpectNothingLeaked(answer);
    }

    const std::vector<ServedMail> mails = Mails();
    ASSERT_EQ(mails.size(), 2u);
    const char* const expected[2][3] = {
        {"desk@example.net", "desk-cc@example.net", "To the desk"},
        {"owner@example.com", "owner-cc@example.com", "Contact"},
    };
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(expected[i][0]);
        EXPECT_EQ(mails[i].All("To"), std::vector<std::string>{expected[i][0]});
        EXPECT_EQ(mails[i].All("Cc"), std::vector<std::string>{expected[i][1]});
        EXPECT_EQ(mails[i].Get("Subject"), expected[i][2]);
    }
}

// More fields than max_input_vars (1000 in the stock php.ini): PHP keeps the
// first 1000; the submission is reported as cut, to the visitor and in the
// owner's mail, and is no success.
TEST_P(FormProcessorDeployed, MoreFieldsThanPhpTakesAreReportedAsCut)
{
    Serve();
    std::vector<ServedPart> parts = {{"email", "visitor@example.org"}, {"comments", "keep these words"}};
    for (int i = 0; i < 1100; ++i)
        parts.push_back({"f" + std::to_string(i), "x"});
    const ServedAnswer answer = Post(Port(), "/contact.php", parts);
    EXPECT_EQ(answer.status, 413) << answer.headers << answer.body.substr(0, 600) << m_server->Logs();
    EXPECT_EQ(answer.Location(), "");
    EXPECT_NE(answer.body.find("<p class=\"error\">"), std::string::npos) << answer.body.substr(0, 600);
    EXPECT_NE(answer.body.find("max_input_vars"), std::string::npos) << answer.body.substr(0, 600);
    EXPECT_EQ(answer.body.find(m_scratch.Path().string()), std::string::npos);
    ASSERT_EQ(Mails().size(), 1u);
    EXPECT_NE(Mails()[0].body.find("Comments : keep these words\n"), std::string::npos);
    EXPECT_NE(Mails()[0].body.find("max_input_vars"), std::string::npos);
}

// A store made inside the site while PHP could not write beside it keeps
// its place once it can: later submissions join the earlier ones, and
// nothing goes beside the site.
TEST_P(FormProcessorDeployed, StoreMadeInsideKeepsItsPlaceWhenTheParentOpens)
{
    Serve();
    const auto post = [&](const char* words) {
        const ServedAnswer answer =
            Post(Port(), "/contact.php", {{"email", "visitor@example.org"}, {"comments", words}});
        EXPECT_EQ(answer.status, 302) << answer.headers << answer.body << m_server->Logs();
    };
    post("first entry");
    fs::permissions(m_www, fs::perms::owner_all, fs::perm_options::add);
    GiveToPhp(m_www);
    post("second entry");

    std::vector<fs::path> holding;
    for (const fs::path& file : FilesBelow(m_www))
        if (ServedRead(file).find(" entry\"") != std::string::npos)
            holding.push_back(file);
    ASSERT_EQ(holding.size(), 1u);
    EXPECT_EQ(holding[0].parent_path().parent_path(), m_root) << holding[0];
    const std::string data = ServedRead(holding[0]);
    const size_t first = data.find("\"first entry\"\r\n");
    EXPECT_NE(first, std::string::npos) << data;
    EXPECT_NE(data.find("\"second entry\"\r\n", first), std::string::npos) << data;
    for (const auto& entry : fs::directory_iterator(m_www))
        EXPECT_EQ(entry.path().filename(), "site");
}

INSTANTIATE_TEST_SUITE_P(Servers, FormProcessorDeployed,
                         ::testing::Values(PhpWebServerKind::ApacheOverrideAll, PhpWebServerKind::ApacheOverrideNone,
                                           PhpWebServerKind::NginxPhpFpm),
                         [](const ::testing::TestParamInfo<PhpWebServerKind>& info) {
                             switch (info.param)
                             {
                             case PhpWebServerKind::ApacheOverrideAll:
                                 return std::string("ApacheOverrideAll");
                             case PhpWebServerKind::ApacheOverrideNone:
                                 return std::string("ApacheOverrideNone");
                             default:
                                 return std::string("NginxPhpFpm");
                             }
                         });
