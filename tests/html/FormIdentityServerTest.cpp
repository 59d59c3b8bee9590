// Forms of one page told apart by their object names, which the program keeps
// unique, whatever form names the user gave them: served by PHP's own server
// with the mail caught and the CAPTCHA's verification answered by a stand-in
// on 127.0.0.1, each form's post reaches its own owner and is checked by its
// own CAPTCHA alone. A page whose forms still cannot be told apart is not
// published.

#include "html/PhpSiteTest.h"
#include "html/ServedFormSite.h"
#include "objects/containers/WebLayer.h"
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
// The published form element whose id is the object name, from its start tag
// to its end tag; empty when there is none.
std::string FormById(const std::string& page, const std::string& id)
{
    for (size_t start = page.find("<form "); start != std::string::npos; start = page.find("<form ", start + 1))
    {
        // The processor's action holds PHP with a ">": the tag ends its line.
        const size_t tagEnd = page.find("\r\n", start);
        if (page.substr(start, tagEnd - start).find(" id=\"" + id + "\"") != std::string::npos)
            return page.substr(start, page.find("</form>", start) - start);
    }
    return std::string();
}

// What a browser posts for the form: its hidden form field as published (if
// any), then the parts given.
std::vector<ServedPart> PartsOf(const std::string& form, std::vector<ServedPart> parts)
{
    const std::string field = "<input type=\"hidden\" name=\"zv_form\" value=\"";
    const size_t at = form.find(field);
    if (at != std::string::npos)
    {
        const size_t value = at + field.size();
        parts.insert(parts.begin(), {"zv_form", form.substr(value, form.find('"', value) - value)});
    }
    return parts;
}

CWebForm* AddForm(ServedFormSite& site, const char* name, const char* formName, const char* owner, const wxRect& rect)
{
    auto* form = new CWebForm(rect);
    site.doc.Add(site.contact, form);
    form->Name = name;
    form->FormName = formName;
    form->EnableFormProcessor = true;
    form->EmailAddress = owner;
    form->Subject = std::string("To ") + owner;
    form->SuccessPage = std::string("http://127.0.0.1/") + name + ".html";
    form->AcceptCharset = "UTF-8";
    site.Field("<input type=\"text\" name=\"email\">", rect.y + 10, form);
    return form;
}

CWebRecaptcha* AddCaptcha(ServedFormSite& site, CWebForm* form, const char* name, const char* key)
{
    auto* captcha = new CWebRecaptcha(wxRect(form->Rect.x + 20, form->Rect.y + 30, 318, 129));
    site.doc.Add(site.contact, captcha);
    captcha->Name = name;
    captcha->PrivateKey = std::string("secret-") + key;
    captcha->PublicKey = std::string("public-") + key;
    form->AddObject(captcha->ObjectID);
    captcha->ContainerID = form->ObjectID;
    return captcha;
}

class FormIdentityServer : public PhpSiteTest
{
protected:
    FormIdentityServer() : PhpSiteTest("orvelle-form-identity") {}

    void SetUp() override
    {
        PhpSiteTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_verifier.Start());
        m_site.form->UploadFilesToFolder = false;
        m_site.form->Csv = false;
    }

    // Publishes the site without a warning or an error and serves it.
    void PublishAndServe()
    {
        LogCapture log;
        ASSERT_TRUE(m_site.Publish(m_root));
        EXPECT_EQ(log.Warnings().GetCount() + log.Errors().GetCount(), 0u)
            << wxJoin(log.Warnings(), '\n') << wxJoin(log.Errors(), '\n');
        m_page = ServedRead(m_root / "contact.php");
        std::string lint;
        EXPECT_EQ(ChildProcess::Run({m_php, "-l", (m_root / "contact.php").string()}, lint), 0) << lint;
        const fs::path prepend = m_scratch / "prepend.php";
        std::ofstream(prepend) << "<?php define('RECAPTCHA_VERIFY_SERVER', '" << m_verifier.Url("/siteverify")
                               << "'); ?>";
        m_port = StartPhpOwnServer(m_server, m_php,
                                   {"sendmail_path=" + m_sendmail->Program(), "auto_prepend_file=" + prepend.string(),
                                    "display_errors=stderr"},
                                   m_root, m_scratch / "php.log");
        ASSERT_NE(m_port, 0);
    }

    ServedAnswer PostAs(const std::string& id, const char* answer)
    {
        std::vector<ServedPart> parts = {{"email", "visitor@example.org"}};
        if (answer)
            parts.push_back({"g-recaptcha-response", answer});
        return ServedPost(m_port, "/contact.php", PartsOf(FormById(m_page, id), parts));
    }

    void Answer(bool right)
    {
        LocalHttpServer::Route route;
        route.body = right ? "{\"success\": true}" : "{\"success\": false}";
        m_verifier.SetRoute("/siteverify", route);
    }

    static bool IsCaptchaError(const ServedAnswer& answer)
    {
        return answer.body.rfind("The reCAPTCHA wasn't entered correctly", 0) == 0;
    }

    // The secret each verification the stand-in received was asked with.
    std::vector<std::string> SecretsAsked() const
    {
        std::vector<std::string> secrets;
        for (const LocalHttpServer::Request& request : m_verifier.Requests())
            secrets.push_back(request.body.substr(0, request.body.find('&')));
        return secrets;
    }

    ServedFormSite m_site{"php"};
    LocalHttpServer m_verifier;
    std::string m_page;
};
} // namespace

// Two processor forms with one form name, each with copies of its own: each
// post reaches its own owner, copy and blind copy. The visible form names stay
// as the user set them; the posts name the objects.
TEST_F(FormIdentityServer, FormsWithOneFormNameMailTheirOwnOwners)
{
    m_site.form->FormName = "contact";
    m_site.form->EmailCC = "owner-cc@example.com";
    m_site.form->EmailBCC = "owner-bcc@example.com";
    CWebForm* news = AddForm(m_site, "newsletter", "contact", "desk@example.net", wxRect(10, 400, 400, 100));
    news->EmailCC = "desk-cc@example.net";
    news->EmailBCC = "desk-bcc@example.net";
    PublishAndServe();

    for (const char* id : {"contact_form", "newsletter"})
    {
        const std::string form = FormById(m_page, id);
        EXPECT_EQ(form.rfind("<form name=\"contact\" ", 0), 0u) << form.substr(0, 200);
        EXPECT_NE(form.find("<input type=\"hidden\" name=\"zv_form\" value=\"" + std::string(id) + "\">\r\n"),
                  std::string::npos)
            << form.substr(0, 400);
    }

    EXPECT_EQ(PostAs("newsletter", nullptr).Location(), "http://127.0.0.1/newsletter.html");
    EXPECT_EQ(PostAs("contact_form", nullptr).Location(), "./thanks.html");
    // The name the user gave both forms, and no name, reach no one.
    for (const std::vector<ServedPart>& parts :
         std::vector<std::vector<ServedPart>>{{{"zv_form", "contact"}, {"email", "x@example.org"}},
                                              {{"email", "x@example.org"}}})
        EXPECT_EQ(ServedPost(m_port, "/contact.php", parts).status, 200);

    const std::vector<ServedMail> mails = m_sendmail->Mails();
    ASSERT_EQ(mails.size(), 2u);
    const char* const expected[2][4] = {
        {"desk@example.net", "desk-cc@example.net", "desk-bcc@example.net", "To desk@example.net"},
        {"owner@example.com", "owner-cc@example.com", "owner-bcc@example.com", "Contact"},
    };
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(expected[i][0]);
        EXPECT_EQ(mails[i].Get("To"), expected[i][0]);
        EXPECT_EQ(mails[i].All("Cc"), std::vector<std::string>{expected[i][1]});
        EXPECT_EQ(mails[i].All("Bcc"), std::vector<std::string>{expected[i][2]});
        EXPECT_EQ(mails[i].Get("Subject"), expected[i][3]);
    }
    m_server.Stop();
    EXPECT_EQ(PhpLogProblems(m_scratch / "php.log"), "");
}

// A form without the processor that posts to the page beside a processor
// form names itself, and its posts are never mailed.
TEST_F(FormIdentityServer, APlainFormPostingToThePageIsNotMailed)
{
    auto* plain = new CWebForm(wxRect(10, 400, 400, 100));
    m_site.doc.Add(m_site.contact, plain);
    plain->Name = "search";
    plain->FormName = "contact_form";
    plain->Action.clear();
    m_site.Field("<input type=\"text\" name=\"email\">", 410, plain);
    PublishAndServe();

    const ServedAnswer searched = PostAs("search", nullptr);
    EXPECT_EQ(searched.status, 200) << searched.body.substr(0, 300);
    EXPECT_NE(searched.body.find(" id=\"search\""), std::string::npos);
    EXPECT_TRUE(m_sendmail->Mails().empty());

    EXPECT_EQ(PostAs("contact_form", nullptr).status, 302);
    ASSERT_EQ(m_sendmail->Mails().size(), 1u);
    EXPECT_EQ(m_sendmail->Mails()[0].Get("To"), "owner@example.com");
}

// Two CAPTCHA forms and a form without one, the second CAPTCHA form named
// like the form without one: each CAPTCHA form's posts need an answer checked
// with its own secret, its widget shows its own public key, and each post
// reaches its own owner. The form name, which a visitor may post, lets
// nothing by.
TEST_F(FormIdentityServer, EachCaptchaChecksItsOwnFormWithItsOwnKeys)
{
    AddCaptcha(m_site, m_site.form, "Captcha1", "one");
    CWebForm* news = AddForm(m_site, "newsletter", "shared", "desk@example.net", wxRect(10, 400, 400, 200));
    AddCaptcha(m_site, news, "Captcha2", "two");
    AddForm(m_site, "feedback", "shared", "feedback@example.net", wxRect(10, 700, 400, 100));
    PublishAndServe();

    EXPECT_NE(FormById(m_page, "contact_form").find("echo recaptcha_get_html(\"public-one\", 'light');"),
              std::string::npos);
    EXPECT_NE(FormById(m_page, "newsletter").find("echo recaptcha_get_html(\"public-two\", 'light');"),
              std::string::npos);
    const ServedAnswer shown = ServedGet(m_port, "/contact.php");
    const size_t one = shown.body.find("data-sitekey=\"public-one\"");
    const size_t two = shown.body.find("data-sitekey=\"public-two\"");
    ASSERT_NE(one, std::string::npos) << shown.body;
    ASSERT_NE(two, std::string::npos) << shown.body;
    EXPECT_LT(shown.body.find(" id=\"contact_form\""), one);
    EXPECT_LT(one, shown.body.find(" id=\"newsletter\""));
    EXPECT_LT(shown.body.find(" id=\"newsletter\""), two);

    Answer(false);
    for (const char* id : {"contact_form", "newsletter"})
    {
        SCOPED_TRACE(id);
        EXPECT_TRUE(IsCaptchaError(PostAs(id, nullptr)));
        EXPECT_TRUE(IsCaptchaError(PostAs(id, "wrong")));
    }
    for (const char* named : {"shared", "Captcha2", "newsletter ", ""})
    {
        SCOPED_TRACE(named);
        const ServedAnswer answer =
            ServedPost(m_port, "/contact.php", {{"zv_form", named}, {"email", "x@example.org"}});
        EXPECT_TRUE(IsCaptchaError(answer)) << answer.body.substr(0, 300);
    }
    EXPECT_EQ(SecretsAsked(), (std::vector<std::string>{"secret=secret-one", "secret=secret-two"}));
    EXPECT_TRUE(m_sendmail->Mails().empty());

    EXPECT_EQ(PostAs("feedback", nullptr).Location(), "http://127.0.0.1/feedback.html");
    Answer(true);
    EXPECT_EQ(PostAs("newsletter", "right").Location(), "http://127.0.0.1/newsletter.html");
    EXPECT_EQ(PostAs("contact_form", "right").Location(), "./thanks.html");
    EXPECT_EQ(SecretsAsked(), (std::vector<std::string>{"secret=secret-one", "secret=secret-two",
                                                        "secret=secret-two", "secret=secret-one"}));
    const std::vector<ServedMail> mails = m_sendmail->Mails();
    ASSERT_EQ(mails.size(), 3u);
    EXPECT_EQ(mails[0].Get("To"), "feedback@example.net");
    EXPECT_EQ(mails[1].Get("To"), "desk@example.net");
    EXPECT_EQ(mails[2].Get("To"), "owner@example.com");
    m_server.Stop();
    EXPECT_EQ(PhpLogProblems(m_scratch / "php.log"), "");
}

// A CAPTCHA over a layer that lies on its form guards the form: the layer is
// a form only in the editor.
TEST_F(FormIdentityServer, ACaptchaOverALayerGuardsTheForm)
{
    // The layer covers more of the CAPTCHA than the form and lies on top.
    auto* layer = new CWebLayer(wxRect(0, 0, 600, 600));
    m_site.doc.Add(m_site.contact, layer);
    layer->Name = "layer";
    auto* captcha = new CWebRecaptcha(wxRect(40, 150, 318, 129));
    m_site.doc.Add(m_site.contact, captcha);
    captcha->Name = "Captcha1";
    captcha->PrivateKey = "secret";
    captcha->PublicKey = "public";
    EXPECT_EQ(captcha->HoldingForm(), m_site.form);
    EXPECT_TRUE(m_site.form->HoldsCaptcha());
    EXPECT_FALSE(layer->HoldsCaptcha());
    PublishAndServe();

    EXPECT_NE(FormById(m_page, "contact_form").find("recaptcha_get_html(\"public\""), std::string::npos);
    Answer(false);
    EXPECT_TRUE(IsCaptchaError(PostAs("contact_form", nullptr)));
    Answer(true);
    EXPECT_EQ(PostAs("contact_form", "right").status, 302);
    ASSERT_EQ(m_sendmail->Mails().size(), 1u);
    EXPECT_EQ(m_verifier.Requests().size(), 1u);
}

// A page whose forms post the same name where a CAPTCHA or a processor reads
// it (object names a project file repeated or left empty) is refused with a
// message naming both forms; the site's other pages are written.
TEST(FormIdentityPublish, PagesWhoseFormsCannotBeToldApartAreRefused)
{
    struct Case
    {
        const char* what;
        const char* secondName;   // the second form's object name
        bool secondCaptcha;       // a CAPTCHA in the second form
        bool firstCaptcha;
        bool secondProcessor;
        bool refused;
        bool firstProcessor = true;
    };
    const Case cases[] = {
        {"empty name beside a CAPTCHA form", "", false, true, true, true},
        {"empty name on a second CAPTCHA form", "", true, true, true, true},
        {"empty name without the processor beside a CAPTCHA form", "", false, true, false, true},
        {"repeated name on a second CAPTCHA form, the first posting none", "contact_form", true, true, true, false},
        {"repeated name of two processor forms", "contact_form", false, false, true, true},
        {"distinct names beside a CAPTCHA form", "news", false, true, true, false},
        {"distinct names, two CAPTCHAs", "news", true, true, true, false},
        // The CAPTCHA checks every post to its page, the processor or not.
        {"empty name beside a CAPTCHA form, neither using the processor", "", false, true, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch{"orvelle-form-clash"};
        ServedFormSite site("php");
        if (c.firstCaptcha)
            AddCaptcha(site, site.form, "Captcha1", "one");
        if (!c.firstProcessor)
        {
            site.form->EnableFormProcessor = false;
            site.form->Action.clear();
        }
        CWebForm* second = AddForm(site, "news", "", "desk@example.net", wxRect(10, 400, 400, 200));
        second->EnableFormProcessor = c.secondProcessor;
        second->Action.clear();
        if (c.secondCaptcha)
            AddCaptcha(site, second, "Captcha2", "two");
        second->Name = c.secondName;
        LogCapture log;
        EXPECT_EQ(site.Publish(scratch.Path()), !c.refused);
        EXPECT_EQ(fs::exists(scratch / "contact.php"), !c.refused);
        EXPECT_TRUE(fs::exists(scratch / "thanks.html"));
        const wxString said = wxJoin(log.Errors(), '\n');
        if (c.refused)
            EXPECT_EQ(said, wxString::Format("The forms \"contact_form\" and \"%s\" on the page \"contact.php\" cannot "
                                             "be told apart: each form needs an object name of its own. The page "
                                             "was not published.",
                                             c.secondName));
        else
            EXPECT_EQ(said, "");
    }
}

// The check's first lines for each CAPTCHA of a page byte for byte: its own
// secret, escaped so that no "?>" ends the block, and the other forms' posted
// names let by, never the name its own form posts, even where a project file
// gave two forms one object name.
TEST(FormIdentityPublish, ACaptchaNeverLetsItsOwnFormsNameBy)
{
    ServedFormSite site("php");
    CWebRecaptcha* first = AddCaptcha(site, site.form, "Captcha1", "one");
    first->PrivateKey = "a?>b\"$";
    CWebForm* news = AddForm(site, "news", "", "desk@example.net", wxRect(10, 400, 400, 200));
    CWebRecaptcha* second = AddCaptcha(site, news, "Captcha2", "two");
    second->PublicKey = "p?>k";
    CWebForm* plain = AddForm(site, "plain", "news", "plain@example.net", wxRect(10, 700, 400, 100));

    const wxString head = "<?php\r\nrequire_once('recaptchalib.php');\r\n";
    const wxString test = "if ($_SERVER['REQUEST_METHOD'] == 'POST' && !in_array(isset($_POST['zv_form']) ? "
                          "$_POST['zv_form'] : '', array(";
    EXPECT_EQ(first->GetStartofPageHTML().BeforeFirst('{'),
              head + "$privatekey = \"a?\\x3eb\\\"\\$\";\r\n" + test + "'news', 'plain'), true))\r\n");
    EXPECT_EQ(second->GetStartofPageHTML().BeforeFirst('{'),
              head + "$privatekey = \"secret-two\";\r\n" + test + "'', 'plain'), true))\r\n");
    EXPECT_EQ(second->GetHTMLCode(true), "<?php\r\necho recaptcha_get_html(\"p?\\x3ek\", 'light');\r\n?>\r\n");

    // The plain form takes the second CAPTCHA form's object name.
    plain->Name = "news";
    EXPECT_EQ(second->GetStartofPageHTML().BeforeFirst('{'),
              head + "$privatekey = \"secret-two\";\r\n" + test + "''), true))\r\n");
    const CWebForm* one = nullptr;
    const CWebForm* other = nullptr;
    ASSERT_TRUE(CWebForm::FindPostedNameClash(site.contact->Page, one, other));
    EXPECT_EQ(one, news);
    EXPECT_EQ(other, plain);
}
