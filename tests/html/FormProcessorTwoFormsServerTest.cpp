// Two forms that use the built-in processor on one page, and a CAPTCHA
// beside them, served by PHP's own server with the mail caught and the
// CAPTCHA's verification answered by a stand-in on 127.0.0.1: each form's
// post is mailed to its own recipient under its own subject and ends on its
// own page, and a CAPTCHA guards the one form it stands on.

#include "html/PhpSiteTest.h"
#include "html/ServedFormSite.h"
#include "objects/forms/WebRecaptcha.h"
#include "support/ChildProcess.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/PhpFormServer.h"
#include "support/PhpOwnServer.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace
{
// A second processor form on the contact page, with settings of its own.
CWebForm* AddNewsletterForm(ServedFormSite& site, const wxRect& rect)
{
    auto* form = new CWebForm(rect);
    site.doc.Add(site.contact, form);
    form->Name = "newsletter";
    form->EnableFormProcessor = true;
    form->EmailAddress = "desk@example.net";
    form->Subject = "Newsletter sign-up";
    form->Message = "A reader signs up:";
    form->SuccessPage = "http://127.0.0.1/welcome.html";
    form->AcceptCharset = "UTF-8";
    site.Field("<input type=\"text\" name=\"email\">", rect.y + 10, form);
    return form;
}
} // namespace

// Each form mails its own recipient under its own subject and message, and
// sends the visitor to its own page; a post that names neither form is
// processed by neither.
TEST(FormProcessorTwoForms, EachFormMailsItsOwnRecipient)
{
    const std::string php = ChildProcess::Find("php");
    if (php.empty())
        GTEST_SKIP() << "php is not installed (Debian: php-cli); scripts/setup installs it";
    ScratchFolder scratch{"orvelle-two-forms"};
    const fs::path root = scratch / "site";
    fs::create_directories(root);
    ServedFormSite site("php");
    AddNewsletterForm(site, wxRect(10, 400, 400, 100));
    LogCapture log;
    ASSERT_TRUE(site.Publish(root));
    EXPECT_EQ(log.Warnings().GetCount(), 0u) << wxJoin(log.Warnings(), '\n');

    const std::string page = ServedRead(root / "contact.php");
    for (const char* name : {"contact_form", "newsletter"})
    {
        const size_t form = page.find(std::string("<form name=\"") + name + "\"");
        ASSERT_NE(form, std::string::npos) << name;
        EXPECT_EQ(page.find("<input type=\"hidden\" name=\"zv_form\" value=\"" + std::string(name) + "\">\r\n", form),
                  page.find('\n', form) + 1)
            << page.substr(form, 300);
    }

    SendmailStandIn sendmail(scratch.Path());
    ChildProcess server;
    const int port = StartPhpServerWithMail(server, php, sendmail, root);
    ASSERT_NE(port, 0);

    const ServedAnswer news = ServedPost(port, "/contact.php",
                                         {{"zv_form", "newsletter"}, {"email", "reader@example.org"}});
    EXPECT_EQ(news.status, 302) << news.body;
    EXPECT_EQ(news.Location(), "http://127.0.0.1/welcome.html");
    const ServedAnswer contact = ServedPost(port, "/contact.php",
                                            {{"zv_form", "contact_form"},
                                             {"email", "visitor@example.org"},
                                             {"comments", "hello"}});
    EXPECT_EQ(contact.status, 302) << contact.body;
    EXPECT_EQ(contact.Location(), "./thanks.html");
    const ServedAnswer nobody = ServedPost(port, "/contact.php", {{"email", "visitor@example.org"}});
    EXPECT_EQ(nobody.status, 200);

    const std::vector<ServedMail> mails = sendmail.Mails();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0].Get("To"), "desk@example.net");
    EXPECT_EQ(mails[0].Get("Subject"), "Newsletter sign-up");
    EXPECT_EQ(mails[0].Get("From"), "reader@example.org");
    EXPECT_NE(mails[0].body.find("\n\nA reader signs up:\nIP Address : 127.0.0.1\nEmail : reader@example.org\n\n"),
              std::string::npos)
        << mails[0].body;
    EXPECT_EQ(mails[1].Get("To"), "owner@example.com");
    EXPECT_EQ(mails[1].Get("Subject"), "Contact");
    EXPECT_NE(mails[1].body.find("\n\nSent from the site:\nIP Address : 127.0.0.1\nEmail : visitor@example.org\n"
                                 "Comments : hello\n"),
              std::string::npos)
        << mails[1].body;
    server.Stop();
    EXPECT_EQ(PhpLogProblems(root / "php.log"), "");
}

namespace
{
// The contact page with the newsletter form below the contact form, and a
// CAPTCHA drawn where a case puts it, served with its check answered by a
// stand-in.
class RecaptchaStanding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_php = ChildProcess::Find("php");
        if (m_php.empty())
            GTEST_SKIP() << "php is not installed (Debian: php-cli); scripts/setup installs it";
        ASSERT_TRUE(m_verifier.Start());
    }

    // Publishes the page with the CAPTCHA at rect (a member of the form
    // named member, when given) and the newsletter form at newsletter; the
    // warnings of the run go to m_warnings.
    void Publish(const wxRect& captchaRect, const wxRect& newsletter, const char* member = nullptr)
    {
        m_site = std::make_unique<ServedFormSite>("php");
        m_site->form->UploadFilesToFolder = false;
        m_site->form->Csv = false;
        m_news = AddNewsletterForm(*m_site, newsletter);
        auto* captcha = new CWebRecaptcha(captchaRect);
        m_site->doc.Add(m_site->contact, captcha);
        captcha->Name = "Captcha1";
        captcha->PrivateKey = "secret";
        captcha->PublicKey = "public";
        if (member)
        {
            CWebForm* form = std::string(member) == "newsletter" ? m_news : m_site->form;
            form->AddObject(captcha->ObjectID);
            captcha->ContainerID = form->ObjectID;
        }
        m_root = m_scratch / ("site" + std::to_string(++m_runs));
        fs::create_directories(m_root);
        LogCapture log;
        ASSERT_TRUE(m_site->Publish(m_root));
        m_warnings = log.Warnings();
        // Publishing leaves the page as it was.
        EXPECT_EQ(captcha->ContainerID, member ? captcha->ContainerID : -1);
        EXPECT_EQ(m_news->MemberIds.GetCount() + m_site->form->MemberIds.GetCount(), member ? 7u : 6u);
    }

    // Serves the published site; the port, 0 when it did not start.
    int Serve()
    {
        const fs::path prepend = m_root / "prepend.php.inc";
        std::ofstream(prepend) << "<?php define('RECAPTCHA_VERIFY_SERVER', '" << m_verifier.Url("/siteverify")
                               << "'); ?>";
        m_sendmail = std::make_unique<SendmailStandIn>(m_root);
        m_server.Stop();
        m_port = StartPhpOwnServer(m_server, m_php,
                                   {"sendmail_path=" + m_sendmail->Program(), "auto_prepend_file=" + prepend.string(),
                                    "display_errors=stderr"},
                                   m_root, m_root / "php.log");
        return m_port;
    }

    void TearDown() override { m_server.Stop(); }

    void Answer(bool right)
    {
        LocalHttpServer::Route route;
        route.body = right ? "{\"success\": true}" : "{\"success\": false}";
        m_verifier.SetRoute("/siteverify", route);
    }

    // The published form's markup, from its start tag to its end tag.
    std::string FormMarkup(const std::string& name) const
    {
        const std::string page = ServedRead(m_root / "contact.php");
        const size_t start = page.find("<form name=\"" + name + "\"");
        if (start == std::string::npos)
            return std::string();
        return page.substr(start, page.find("</form>", start) - start);
    }

    // Posts as the form (its name field as it publishes it) with the answer
    // given, or none.
    ServedAnswer PostAs(const std::string& name, const char* answer)
    {
        std::vector<ServedPart> parts;
        const std::string markup = FormMarkup(name);
        if (markup.find("name=\"zv_form\" value=\"" + name + "\"") != std::string::npos)
            parts.push_back({"zv_form", name});
        parts.push_back({"email", "visitor@example.org"});
        if (answer)
            parts.push_back({"g-recaptcha-response", answer});
        return ServedPost(m_port, "/contact.php", parts);
    }

    static bool IsCaptchaError(const ServedAnswer& answer)
    {
        return answer.body.rfind("The reCAPTCHA wasn't entered correctly", 0) == 0;
    }

    ScratchFolder m_scratch{"orvelle-captcha-standing"};
    LocalHttpServer m_verifier;
    std::unique_ptr<ServedFormSite> m_site;
    CWebForm* m_news = nullptr;
    wxArrayString m_warnings;
    fs::path m_root;
    int m_runs = 0;
    std::string m_php;
    std::unique_ptr<SendmailStandIn> m_sendmail;
    ChildProcess m_server;
    int m_port = 0;
};
} // namespace

// Wherever the CAPTCHA is drawn on a form, it is published inside the form
// it stands over most and checks that form's posts alone: the other form's
// posts go through without an answer and reach their own recipient. It
// belongs to that form as any field would, past the form's edge or over two
// forms alike, and nothing is reported.
TEST_F(RecaptchaStanding, GuardsTheFormItStandsOnAndNoOther)
{
    // The contact form spans 10..309 down, 10..409 across.
    struct Case
    {
        const char* what;
        wxRect captcha;
        wxRect newsletter;
        const char* member;
        const char* guarded;     // the form's name
        const char* warning;     // what the warning says; nullptr: none
    };
    const Case cases[] = {
        {"member", wxRect(40, 40, 318, 129), wxRect(10, 400, 400, 100), "contact_form", "contact_form", nullptr},
        {"member of the second form", wxRect(40, 420, 318, 129), wxRect(10, 400, 400, 200), "newsletter",
         "newsletter", nullptr},
        {"wholly on the form", wxRect(40, 40, 318, 129), wxRect(10, 400, 400, 100), nullptr, "contact_form", nullptr},
        {"past the bottom edge", wxRect(40, 250, 318, 129), wxRect(10, 420, 400, 100), nullptr, "contact_form",
         nullptr},
        {"over both forms", wxRect(40, 280, 318, 129), wxRect(10, 330, 400, 200), nullptr, "newsletter", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Publish(c.captcha, c.newsletter, c.member);
        const std::string guarded = c.guarded;
        const std::string other = guarded == "newsletter" ? "contact_form" : "newsletter";
        wxString said;
        for (const wxString& warning : m_warnings)
            if (warning.Contains("Captcha1"))
                said << warning;
        if (c.warning)
            EXPECT_TRUE(said.Contains(c.warning) && said.Contains("contact.php")) << said;
        else
            EXPECT_EQ(said, "");
        EXPECT_EQ(m_warnings.GetCount(), c.warning ? 1u : 0u) << wxJoin(m_warnings, '\n');
        EXPECT_NE(FormMarkup(guarded).find("echo recaptcha_get_html(\"public\", 'light');"), std::string::npos)
            << FormMarkup(guarded);
        EXPECT_EQ(FormMarkup(other).find("recaptcha_get_html"), std::string::npos);
        std::string lint;
        EXPECT_EQ(ChildProcess::Run({m_php, "-l", (m_root / "contact.php").string()}, lint), 0) << lint;

        ASSERT_NE(Serve(), 0);
        Answer(false);
        const size_t asked = m_verifier.Requests().size();
        const ServedAnswer missing = PostAs(guarded, nullptr);
        EXPECT_TRUE(IsCaptchaError(missing)) << missing.body.substr(0, 300);
        const ServedAnswer wrong = PostAs(guarded, "wrong");
        EXPECT_TRUE(IsCaptchaError(wrong)) << wrong.body.substr(0, 300);
        EXPECT_EQ(m_verifier.Requests().size(), asked + 1);
        EXPECT_TRUE(m_sendmail->Mails().empty());

        // The other form needs no answer, and is never checked.
        const ServedAnswer passed = PostAs(other, nullptr);
        EXPECT_EQ(passed.status, 302) << passed.body.substr(0, 300);
        EXPECT_EQ(m_verifier.Requests().size(), asked + 1);
        ASSERT_EQ(m_sendmail->Mails().size(), 1u);
        EXPECT_EQ(m_sendmail->Mails()[0].Get("To"), other == "newsletter" ? "desk@example.net" : "owner@example.com");

        Answer(true);
        const ServedAnswer right = PostAs(guarded, "right");
        EXPECT_EQ(right.status, 302) << right.body.substr(0, 300);
        EXPECT_EQ(m_verifier.Requests().size(), asked + 2);
        ASSERT_EQ(m_sendmail->Mails().size(), 2u);
        EXPECT_EQ(m_sendmail->Mails()[1].Get("To"), guarded == "newsletter" ? "desk@example.net" : "owner@example.com");
        m_server.Stop();
        EXPECT_EQ(PhpLogProblems(m_root / "php.log"), "");
    }
}

// A CAPTCHA in each form: each form's post is checked once, by its own
// CAPTCHA, and reaches its own recipient.
TEST_F(RecaptchaStanding, TwoCaptchasCheckEachPostOnce)
{
    Publish(wxRect(40, 40, 318, 129), wxRect(10, 400, 400, 200), "contact_form");
    auto* second = new CWebRecaptcha(wxRect(40, 420, 318, 129));
    m_site->doc.Add(m_site->contact, second);
    second->Name = "Captcha2";
    second->PrivateKey = "secret";
    second->PublicKey = "public";
    m_news->AddObject(second->ObjectID);
    second->ContainerID = m_news->ObjectID;
    LogCapture log;
    ASSERT_TRUE(m_site->Publish(m_root));
    EXPECT_EQ(log.Warnings().GetCount(), 0u) << wxJoin(log.Warnings(), '\n');
    ASSERT_NE(Serve(), 0);

    Answer(true);
    for (const char* form : {"contact_form", "newsletter"})
    {
        SCOPED_TRACE(form);
        const size_t asked = m_verifier.Requests().size();
        const ServedAnswer right = PostAs(form, "right");
        EXPECT_EQ(right.status, 302) << right.body.substr(0, 300);
        EXPECT_EQ(m_verifier.Requests().size(), asked + 1);
    }
    ASSERT_EQ(m_sendmail->Mails().size(), 2u);
    EXPECT_EQ(m_sendmail->Mails()[0].Get("To"), "owner@example.com");
    EXPECT_EQ(m_sendmail->Mails()[1].Get("To"), "desk@example.net");
    Answer(false);
    for (const char* form : {"contact_form", "newsletter"})
        EXPECT_TRUE(IsCaptchaError(PostAs(form, nullptr))) << form;
    EXPECT_EQ(m_sendmail->Mails().size(), 2u);
}
