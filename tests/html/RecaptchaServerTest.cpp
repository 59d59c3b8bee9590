// A published page with a CAPTCHA in a form that uses the form processor,
// served by PHP's own server, the verification address pointed at a stand-in
// on 127.0.0.1: a right answer lets the processor mail, a wrong answer or a
// post without one stops before any mail.

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "objects/forms/WebForm.h"
#include "objects/forms/WebRecaptcha.h"
#include "html/PhpSiteTest.h"
#include "html/ServedFormSite.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/LocalHttpServer.h"
#include "support/PhpFormServer.h"
#include "support/PhpOwnServer.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace
{
class RecaptchaServer : public PhpSiteTest
{
protected:
    RecaptchaServer() : PhpSiteTest("orvelle-captcha-server") {}

    void SetUp() override
    {
        PhpSiteTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_verifier.Start());

        // The page: a form with the processor on and a CAPTCHA in it.
        CZelvanPageItem* page = nullptr;
        CWebForm* form = AddProcessorFormPage(m_doc, "index", wxRect(20, 20, 400, 250), page);
        form->SuccessPage = "http://127.0.0.1/thanks.html";
        form->EncodingType = "multipart/form-data";
        form->Csv = true;
        form->CsvFileName = "data.csv";
        form->UploadFilesToFolder = true;
        form->UploadFolder = "files";
        auto* captcha = new CWebRecaptcha(wxRect(40, 40, 318, 129));
        m_doc.Add(page, captcha);
        captcha->Name = "Captcha1";
        captcha->PrivateKey = "pri\"v$key\\";
        captcha->PublicKey = "pub\"key";
        captcha->ThemeIndex = 1;
        form->AddObject(captcha->ObjectID);
        captcha->ContainerID = form->ObjectID;
        if (m_secondForm != SecondForm::None)
        {
            // Another form beside it, without a CAPTCHA.
            auto* second = new CWebForm(wxRect(20, 300, 400, 200));
            m_doc.Add(page, second);
            second->Name = "second";
            second->EnableFormProcessor = m_secondForm == SecondForm::Processor;
            second->EmailAddress = "desk@example.net";
            if (m_secondForm == SecondForm::Elsewhere)
                second->Action = "https://lists.example.net/subscribe";
            else if (m_secondForm == SecondForm::OwnCode)
                second->Action.clear();
        }
        wxString folder = wxString::FromUTF8(m_root.string()) + "/";
        ASSERT_TRUE(m_doc.GeneratePage(nullptr, page, false, 0, folder, false, nullptr));
        ASSERT_TRUE(fs::exists(m_root / "index.php"));
        ASSERT_TRUE(fs::exists(m_root / "recaptchalib.php"));

        // The library asks the stand-in instead of the service.
        const fs::path prepend = m_scratch / "prepend.php";
        std::ofstream(prepend) << "<?php define('RECAPTCHA_VERIFY_SERVER', '" << m_verifier.Url("/siteverify")
                               << "'); ?>";
        m_port = StartPhpOwnServer(m_server, m_php,
                                   {"sendmail_path=" + m_sendmail->Program(), "auto_prepend_file=" + prepend.string(),
                                    "display_errors=stderr", "error_reporting=E_ALL"},
                                   m_root, m_scratch / "php.log");
        ASSERT_NE(m_port, 0);
    }

    std::string PhpProblems() const { return PhpLogProblems(m_scratch / "php.log"); }

    void Answer(const std::string& json)
    {
        LocalHttpServer::Route route;
        route.body = json;
        m_verifier.SetRoute("/siteverify", route);
    }

    enum class SecondForm
    {
        None,
        Processor,   // uses the page's processor too
        OwnCode,     // posts to the page for code of the user's own
        Elsewhere    // sends its data to another address
    };
    SecondForm m_secondForm = SecondForm::None;

    // What the processor keeps: mails, CSV lines and stored files.
    size_t Kept() const
    {
        size_t files = 0;
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(m_root / "files", error); it != fs::recursive_directory_iterator();
             ++it)
            files += it->is_regular_file() && it->path().filename() != "index.html";
        const std::string csv = ServedRead(m_root / "data.csv");
        return m_sendmail->Mails().size() + static_cast<size_t>(std::count(csv.begin(), csv.end(), '\n')) + files;
    }

    static bool IsCaptchaError(const ServedAnswer& answer)
    {
        return answer.body.rfind("The reCAPTCHA wasn't entered correctly", 0) == 0;
    }
    LocalHttpServer m_verifier;
    CZelvanDoc m_doc;
};
} // namespace

TEST_F(RecaptchaServer, PublishedPagePassesPhpLint)
{
    std::string output;
    EXPECT_EQ(ChildProcess::Run({m_php, "-l", (m_root / "index.php").string()}, output), 0) << output;
    EXPECT_EQ(ChildProcess::Run({m_php, "-l", (m_root / "recaptchalib.php").string()}, output), 0) << output;
    const std::string page = ServedRead(m_root / "index.php");
    EXPECT_EQ(page.rfind("<?php\r\nrequire_once('recaptchalib.php');\r\n", 0), 0u) << page.substr(0, 200);
}

TEST_F(RecaptchaServer, ShowsTheWidgetWithTheEscapedKeyAndTheme)
{
    const ServedAnswer answer = ServedGet(m_port, "/index.php");
    EXPECT_EQ(answer.status, 200);
    EXPECT_NE(answer.body.find("<div class=\"g-recaptcha\" data-sitekey=\"pub&quot;key\" data-theme=\"dark\">"),
              std::string::npos)
        << answer.body;
    EXPECT_TRUE(m_verifier.Requests().empty());
    EXPECT_EQ(PhpProblems(), "");
}

TEST_F(RecaptchaServer, RightAnswerLetsTheProcessorMail)
{
    Answer("{\"success\": true}");
    const ServedAnswer answer = ServedPost(m_port, "/index.php",
                                          {{"email", "visitor@example.org"}, {"g-recaptcha-response", "right"}});
    EXPECT_EQ(answer.status, 302) << answer.body;
    EXPECT_EQ(answer.Location(), "http://127.0.0.1/thanks.html");
    const std::vector<LocalHttpServer::Request> asked = m_verifier.Requests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].method, "POST");
    EXPECT_EQ(asked[0].body, "secret=pri%22v%24key%5C&response=right&remoteip=127.0.0.1");
    ASSERT_EQ(m_sendmail->Mails().size(), 1u);
    EXPECT_EQ(m_sendmail->Mails()[0].Get("To"), "owner@example.com");
    EXPECT_EQ(PhpProblems(), "");
}

// A wrong answer, a post without the answer field, an answer posted as a
// list, and a stand-in that says nothing useful all end the page before any
// mail, with the service's codes escaped.
TEST_F(RecaptchaServer, WrongOrMissingAnswersStopBeforeAnyMail)
{
    struct Case
    {
        const char* what;
        std::string verifier;            // the stand-in's answer
        std::vector<ServedPart> parts;
        size_t verifications;            // requests the stand-in receives
        std::string error;               // what the page says the service said
    };
    const Case cases[] = {
        {"wrong answer", "{\"success\": false, \"error-codes\": [\"invalid-input-response\", \"<b>x</b>\"]}",
         {{"email", "visitor@example.org"}, {"g-recaptcha-response", "wrong"}}, 1,
         "invalid-input-response,&lt;b&gt;x&lt;/b&gt;"},
        {"no answer field", "{\"success\": true}", {{"email", "visitor@example.org"}}, 0, "missing-input-response"},
        {"empty answer", "{\"success\": true}", {{"email", "visitor@example.org"}, {"g-recaptcha-response", ""}}, 0,
         "missing-input-response"},
        {"answer as a list", "{\"success\": true}",
         {{"email", "visitor@example.org"}, {"g-recaptcha-response[]", "right"}}, 0, "missing-input-response"},
        {"not json", "<html>", {{"g-recaptcha-response", "right"}}, 1, "invalid-json"},
        {"success as text", "{\"success\": \"true\"}", {{"g-recaptcha-response", "right"}}, 1,
         "incorrect-captcha-sol"},
    };
    size_t asked = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Answer(c.verifier);
        const ServedAnswer answer = ServedPost(m_port, "/index.php", c.parts);
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body, "The reCAPTCHA wasn't entered correctly. Go back and try it again.(reCAPTCHA said: " +
                                   c.error + ")");
        asked += c.verifications;
        EXPECT_EQ(m_verifier.Requests().size(), asked);
        EXPECT_TRUE(m_sendmail->Mails().empty());
    }
    EXPECT_EQ(PhpProblems(), "");
}

namespace
{
class RecaptchaBesideOwnCodeForm : public RecaptchaServer
{
protected:
    RecaptchaBesideOwnCodeForm() { m_secondForm = SecondForm::OwnCode; }
};

class RecaptchaBesideAnotherProcessorForm : public RecaptchaServer
{
protected:
    RecaptchaBesideAnotherProcessorForm() { m_secondForm = SecondForm::Processor; }
};

class RecaptchaBesideAFormPostingElsewhere : public RecaptchaServer
{
protected:
    RecaptchaBesideAFormPostingElsewhere() { m_secondForm = SecondForm::Elsewhere; }
};
} // namespace

// The page's other form, which posts to the page for code of the user's own,
// names itself in a hidden field and is let by without an answer; the
// processor, whose form holds the CAPTCHA, takes no post that names it: the
// CAPTCHA form's own fields and file sent under that name are neither mailed
// nor stored. A post that names no form, the CAPTCHA's form or a list still
// needs an answer.
TEST_F(RecaptchaBesideOwnCodeForm, ItsPostsPassTheCheckButNeverReachTheProcessor)
{
    const std::string page = ServedRead(m_root / "index.php");
    const size_t second = page.find("<form name=\"second\"");
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(page.find("<input type=\"hidden\" name=\"zv_form\" value=\"second\">", second), std::string::npos)
        << page.substr(second, 400);
    EXPECT_EQ(page.find("name=\"zv_form\""), page.find("name=\"zv_form\"", second));

    Answer("{\"success\": false}");
    const std::vector<std::vector<ServedPart>> named = {
        {{"email", "visitor@example.org"}, {"zv_form", "second"}, {"note", "hi"}},
        // The bypass: the CAPTCHA form's fields and file under the other
        // form's name.
        {{"email", "visitor@example.org"}, {"zv_form", "second"}, {"comments", "spam"},
         {"upload", "%PDF-1.4", "cv.pdf", "application/pdf"}},
    };
    for (const auto& parts : named)
    {
        SCOPED_TRACE(parts.back().name);
        const ServedAnswer answer = ServedPost(m_port, "/index.php", parts);
        EXPECT_EQ(answer.status, 200) << answer.body;
        EXPECT_FALSE(IsCaptchaError(answer)) << answer.body;
        EXPECT_NE(answer.body.find("<form name=\"second\""), std::string::npos) << answer.body.substr(0, 400);
    }
    EXPECT_TRUE(m_verifier.Requests().empty());
    EXPECT_EQ(Kept(), 0u);

    const std::vector<std::vector<ServedPart>> guarded = {
        {{"email", "visitor@example.org"}},
        {{"email", "visitor@example.org"}, {"zv_form", "form1"}},
        {{"email", "visitor@example.org"}, {"zv_form", "Second"}},
        {{"email", "visitor@example.org"}, {"zv_form[]", "second"}},
    };
    for (const auto& parts : guarded)
    {
        SCOPED_TRACE(parts.back().name + "=" + parts.back().value);
        const ServedAnswer answer = ServedPost(m_port, "/index.php", parts);
        EXPECT_EQ(answer.status, 200);
        EXPECT_TRUE(IsCaptchaError(answer)) << answer.body;
    }
    EXPECT_EQ(Kept(), 0u);

    // The CAPTCHA form's own post with a right answer is processed.
    Answer("{\"success\": true}");
    const ServedAnswer right = ServedPost(m_port, "/index.php", {{"email", "visitor@example.org"},
                                                                {"g-recaptcha-response", "right"}});
    EXPECT_EQ(right.status, 302) << right.body;
    EXPECT_EQ(m_sendmail->Mails().size(), 1u);
    EXPECT_EQ(PhpProblems(), "");
}

// A second form that uses the processor too has a processor of its own,
// which the CAPTCHA does not guard: it names itself, its posts need no
// answer and go to its own recipient. Every other post needs an answer,
// whatever form it names.
TEST_F(RecaptchaBesideAnotherProcessorForm, OnlyTheCaptchaFormsPostsNeedAnAnswer)
{
    const std::string page = ServedRead(m_root / "index.php");
    const size_t second = page.find("<form name=\"second\"");
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(page.find("<input type=\"hidden\" name=\"zv_form\" value=\"second\">", second), std::string::npos)
        << page.substr(second, 400);
    EXPECT_EQ(page.find("name=\"zv_form\""), page.find("name=\"zv_form\"", second));

    Answer("{\"success\": false}");
    for (const char* named : {"form1", "Second", ""})
    {
        SCOPED_TRACE(named);
        const ServedAnswer answer = ServedPost(m_port, "/index.php", {{"email", "visitor@example.org"},
                                                                      {"zv_form", named},
                                                                      {"g-recaptcha-response", "wrong"},
                                                                      {"upload", "%PDF-1.4", "cv.pdf", "application/pdf"}});
        EXPECT_TRUE(IsCaptchaError(answer)) << answer.body;
    }
    EXPECT_EQ(m_verifier.Requests().size(), 3u);
    EXPECT_EQ(Kept(), 0u);

    const ServedAnswer other = ServedPost(m_port, "/index.php", {{"email", "visitor@example.org"},
                                                                {"zv_form", "second"}});
    EXPECT_FALSE(IsCaptchaError(other)) << other.body;
    EXPECT_EQ(m_verifier.Requests().size(), 3u);
    ASSERT_EQ(m_sendmail->Mails().size(), 1u);
    EXPECT_EQ(m_sendmail->Mails()[0].Get("To"), "desk@example.net");

    Answer("{\"success\": true}");
    const ServedAnswer right = ServedPost(m_port, "/index.php", {{"email", "visitor@example.org"},
                                                                {"g-recaptcha-response", "right"}});
    EXPECT_EQ(right.status, 302) << right.body;
    ASSERT_EQ(m_sendmail->Mails().size(), 2u);
    EXPECT_EQ(m_sendmail->Mails()[1].Get("To"), "owner@example.com");
    EXPECT_EQ(PhpProblems(), "");
}

// A form that sends its data to another address is never let by: a post
// that names it with a wrong answer gets the CAPTCHA's error.
TEST_F(RecaptchaBesideAFormPostingElsewhere, ThatFormIsNeverExempt)
{
    const std::string page = ServedRead(m_root / "index.php");
    ASSERT_NE(page.find("<form name=\"second\""), std::string::npos);
    EXPECT_EQ(page.find("name=\"zv_form\""), std::string::npos);
    EXPECT_EQ(page.find("'second'"), std::string::npos);

    Answer("{\"success\": false}");
    const ServedAnswer answer = ServedPost(m_port, "/index.php", {{"email", "visitor@example.org"},
                                                                  {"zv_form", "second"},
                                                                  {"g-recaptcha-response", "wrong"}});
    EXPECT_TRUE(IsCaptchaError(answer)) << answer.body;
    EXPECT_EQ(m_verifier.Requests().size(), 1u);
    EXPECT_EQ(Kept(), 0u);
    EXPECT_EQ(PhpProblems(), "");
}

// A CAPTCHA whose form sends its data elsewhere, or that sits in no form,
// protects nothing: generating the page says so.
TEST(RecaptchaPlacement, WarnsWhenTheDataDoesNotComeToThePage)
{
    struct Case
    {
        const char* what;
        const char* action;      // nullptr: the CAPTCHA sits in no form
        bool processor;
        bool warned;
    };
    const Case cases[] = {
        {"form posting to mailto", "mailto:owner@example.com", false, true},
        {"form posting to another script", "https://example.com/send.php", false, true},
        {"no form", nullptr, false, true},
        {"processor form", "mailto:owner@example.com", true, false},
        {"form posting to its page", "", false, false},
        {"form posting to its page by name", "./index.php", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch{"orvelle-captcha-place"};
        CZelvanDoc doc;
        wxString name = "index";
        CZelvanPageItem* page = doc.FindPageID(doc.AddPage(name, -1));
        page->Page.FileExtension = "php";
        auto* captcha = new CWebRecaptcha(wxRect(40, 40, 318, 129));
        doc.Add(page, captcha);
        captcha->Name = "Captcha1";
        if (c.action)
        {
            auto* form = new CWebForm(wxRect(20, 20, 400, 250));
            doc.Add(page, form);
            form->Name = "form1";
            form->Action = c.action;
            form->EnableFormProcessor = c.processor;
            form->EmailAddress = "owner@example.com";
            form->AddObject(captcha->ObjectID);
            captcha->ContainerID = form->ObjectID;
        }
        LogCapture log;
        wxString folder = scratch.W() + "/";
        doc.GeneratePage(nullptr, page, false, 0, folder, false, nullptr);
        bool warned = false;
        for (const wxString& warning : log.Warnings())
            warned = warned || (warning.Contains("Captcha1") && warning.Contains("index.php"));
        EXPECT_EQ(warned, c.warned) << wxJoin(log.Warnings(), '\n');
    }
}

// A CAPTCHA guards its own form alone: another form beside it, with a
// processor of its own or posting for code of the user's own, draws no
// warning.
TEST(RecaptchaPlacement, OtherFormsBesideItDrawNoWarning)
{
    for (const bool processor : {true, false})
    {
        SCOPED_TRACE(processor ? "second processor form" : "own code form");
        ScratchFolder scratch{"orvelle-captcha-second"};
        CZelvanDoc doc;
        CZelvanPageItem* page = nullptr;
        CWebForm* form = AddProcessorFormPage(doc, "index", wxRect(20, 20, 400, 250), page);
        auto* captcha = new CWebRecaptcha(wxRect(40, 40, 318, 129));
        doc.Add(page, captcha);
        captcha->Name = "Captcha1";
        form->AddObject(captcha->ObjectID);
        captcha->ContainerID = form->ObjectID;
        auto* second = new CWebForm(wxRect(20, 300, 400, 200));
        doc.Add(page, second);
        second->Name = "second";
        second->Action.clear();
        second->EnableFormProcessor = processor;
        LogCapture log;
        wxString folder = scratch.W() + "/";
        doc.GeneratePage(nullptr, page, false, 0, folder, false, nullptr);
        EXPECT_EQ(log.Warnings().GetCount(), 0u) << wxJoin(log.Warnings(), '\n');
    }
}
