// A master page's forms and CAPTCHA on the pages built inside it, served by
// PHP's own server with the mail caught and the CAPTCHA's verification
// answered by a stand-in on 127.0.0.1: the master's form mails its own owner
// with its own fields from every page, the page's own form mails the page
// form's owner, and the master's CAPTCHA checks only the master's form. A
// field keeps the name it was given where the form's data goes.

#include "html/PhpSiteTest.h"
#include "html/ServedFormSite.h"
#include "objects/containers/WebContentPlaceHolder.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebForm.h"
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
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// A site of PHP pages built inside the master page "master", put together
// object by object.
struct MasterFormParts
{
    CZelvanDoc doc;
    CZelvanPageItem* master = nullptr;

    MasterFormParts() { master = AddPage("master", "php"); }

    CZelvanPageItem* AddPage(const char* name, const char* extension)
    {
        wxString text = name;
        CZelvanPageItem* item = doc.FindPageID(doc.AddPage(text, -1));
        item->Page.FileExtension = extension;
        return item;
    }
    CWebForm* AddForm(CZelvanPageItem* item, const char* name, const wxRect& rect)
    {
        auto* form = new CWebForm(rect);
        doc.Add(item, form);
        form->Name = name;
        return form;
    }
    CWebEditbox* AddField(CZelvanPageItem* item, CWebForm* form, const char* name, const wxRect& rect)
    {
        auto* field = new CWebEditbox(rect);
        doc.Add(item, field);
        field->Name = name;
        form->AddObject(field->ObjectID);
        field->ContainerID = form->ObjectID;
        return field;
    }
    CWebRecaptcha* AddCaptcha(CZelvanPageItem* item, const wxRect& rect)
    {
        auto* captcha = new CWebRecaptcha(rect);
        doc.Add(item, captcha);
        captcha->Name = "Captcha1";
        captcha->PrivateKey = "secret";
        captcha->PublicKey = "public";
        return captcha;
    }
    void ShowInsideMaster(CZelvanPageItem* item)
    {
        item->Page.EnableMasterFrame = true;
        item->Page.MasterFrame = wxString::Format("smartlink://page%05d", master->PageID);
    }
    // A processor form of the name on the page, mailing its owner with the
    // subject and going on to the page after sending; its fields "email"
    // and the one named.
    CWebForm* AddProcessorForm(CZelvanPageItem* item, const char* name, const char* owner, const char* subject,
                               const char* done, const char* field)
    {
        CWebForm* form = AddForm(item, name, wxRect(10, 10, 400, 300));
        form->EnableFormProcessor = true;
        form->EmailAddress = owner;
        form->Subject = subject;
        form->SuccessPage = done;
        AddField(item, form, "email", wxRect(20, 20, 200, 24));
        AddField(item, form, field, wxRect(20, 60, 200, 24));
        return form;
    }
    // A page built inside the master page with a processor form "cform".
    CWebForm* AddFormPage(const char* name, CZelvanPageItem*& item)
    {
        item = AddPage(name, "php");
        ShowInsideMaster(item);
        return AddProcessorForm(item, "cform", "c-owner@example.com", "Content", "http://127.0.0.1/content-done.html",
                                "words");
    }

};

// A PHP master page "master" with a processor form "mform" (its fields
// "email" and "topic", a CAPTCHA standing on it) and a content placeholder;
// built inside it a page "withform" with a processor form "cform" of its own
// (its fields "email" and "words"), a page "guarded" with such a form and a
// CAPTCHA of its own in it, and a page "plain" with text only.
struct MasterFormSite : MasterFormParts
{
    CZelvanPageItem* withForm = nullptr;
    CZelvanPageItem* guarded = nullptr;
    CZelvanPageItem* plain = nullptr;

    MasterFormSite()
    {
        AddProcessorForm(master, "mform", "m-owner@example.com", "Master", "http://127.0.0.1/master-done.html",
                         "topic");
        AddCaptcha(master, wxRect(40, 120, 318, 129));
        doc.Add(master, new CWebContentPlaceHolder(wxRect(420, 10, 400, 400)));

        AddFormPage("withform", withForm);
        CWebForm* guardedForm = AddFormPage("guarded", guarded);
        CWebRecaptcha* captcha = AddCaptcha(guarded, wxRect(40, 120, 318, 129));
        guardedForm->AddObject(captcha->ObjectID);
        captcha->ContainerID = guardedForm->ObjectID;

        plain = AddPage("plain", "php");
        ShowInsideMaster(plain);
        auto* text = new CWebHtml(wxRect(10, 10, 200, 24));
        doc.Add(plain, text);
        text->HTML = "<p>Plain words</p>";
    }
};

// The published form's markup, from its start tag to its end tag.
std::string FormMarkup(const std::string& page, const std::string& name)
{
    const size_t start = page.find("<form name=\"" + name + "\"");
    if (start == std::string::npos)
        return std::string();
    return page.substr(start, page.find("</form>", start) - start);
}

class FormProcessorMasterPage : public PhpSiteTest
{
protected:
    FormProcessorMasterPage() : PhpSiteTest("orvelle-master-forms") {}

    void SetUp() override
    {
        PhpSiteTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(m_verifier.Start());
    }

    int Serve()
    {
        const fs::path prepend = m_root / "prepend.php.inc";
        std::ofstream(prepend) << "<?php define('RECAPTCHA_VERIFY_SERVER', '" << m_verifier.Url("/siteverify")
                               << "'); ?>";
        m_port = StartPhpOwnServer(m_server, m_php,
                                   {"sendmail_path=" + m_sendmail->Program(), "auto_prepend_file=" + prepend.string(),
                                    "display_errors=stderr"},
                                   m_root, m_root / "php.log");
        return m_port;
    }

    void Answer(bool right)
    {
        LocalHttpServer::Route route;
        route.body = right ? "{\"success\": true}" : "{\"success\": false}";
        m_verifier.SetRoute("/siteverify", route);
    }

    // Posts as the form on the page does: its fields under the names its
    // markup gives them (each must be there), the field naming the form when
    // the markup has one, and the CAPTCHA's answer when given.
    ServedAnswer PostAs(const std::string& page, const std::string& form,
                        const std::vector<std::pair<std::string, std::string>>& fields, const char* answer)
    {
        const std::string markup = FormMarkup(ServedRead(m_root / page), form);
        EXPECT_NE(markup, "") << page << " " << form;
        std::vector<ServedPart> parts;
        const std::string naming = "<input type=\"hidden\" name=\"zv_form\" value=\"";
        const size_t named = markup.find(naming);
        if (named != std::string::npos)
        {
            const size_t value = named + naming.size();
            parts.push_back({"zv_form", markup.substr(value, markup.find('"', value) - value)});
        }
        for (const auto& field : fields)
        {
            EXPECT_NE(markup.find(" name=\"" + field.first + "\""), std::string::npos)
                << page << " " << form << " " << field.first << "\n"
                << markup;
            parts.push_back({field.first, field.second});
        }
        if (answer)
            parts.push_back({"g-recaptcha-response", answer});
        return ServedPost(m_port, "/" + page, parts);
    }

    static bool IsCaptchaError(const ServedAnswer& answer)
    {
        return answer.body.rfind("The reCAPTCHA wasn't entered correctly", 0) == 0;
    }

    LocalHttpServer m_verifier;
};
} // namespace

// On each page built inside the master page, the master's form mails the
// master form's owner with the master form's fields, only with the master's
// CAPTCHA answered; the page's own form mails its own owner with its own
// fields and is checked only by a CAPTCHA of its own, once. Each field posts
// under its own name, also where the page has an object of that name.
TEST_F(FormProcessorMasterPage, EachFormMailsItsOwnerFromEveryPage)
{
    MasterFormSite site;
    LogCapture log;
    wxString out = wxString(m_root.string()) + "/";
    for (CZelvanPageItem* item : {site.master, site.withForm, site.guarded, site.plain})
        EXPECT_TRUE(site.doc.GeneratePage(nullptr, item, false, 0, out, false, nullptr)) << item->Name;
    EXPECT_EQ(log.Errors().GetCount(), 0u) << wxJoin(log.Errors(), '\n');
    EXPECT_EQ(log.Warnings().GetCount(), 0u) << wxJoin(log.Warnings(), '\n');
    const char* const pages[] = {"master.php", "withform.php", "guarded.php", "plain.php"};
    const std::string widget = "echo recaptcha_get_html(\"public\", 'light');";
    for (const char* page : pages)
    {
        std::string lint;
        EXPECT_EQ(ChildProcess::Run({m_php, "-l", (m_root / page).string()}, lint), 0) << page << lint;
        EXPECT_NE(FormMarkup(ServedRead(m_root / page), "mform").find(widget), std::string::npos) << page;
    }
    EXPECT_EQ(FormMarkup(ServedRead(m_root / "withform.php"), "cform").find("recaptcha_get_html"), std::string::npos);
    EXPECT_NE(FormMarkup(ServedRead(m_root / "guarded.php"), "cform").find(widget), std::string::npos);
    ASSERT_NE(Serve(), 0);

    const std::vector<std::pair<std::string, std::string>> masterFields = {{"email", "visitor@example.org"},
                                                                           {"topic", "master words"}};
    const std::vector<std::pair<std::string, std::string>> pageFields = {{"email", "reader@example.net"},
                                                                         {"words", "page words"}};
    // A guarded form without a right answer: refused on every page.
    Answer(false);
    const std::pair<const char*, const char*> guardedForms[] = {
        {"master.php", "mform"}, {"withform.php", "mform"}, {"guarded.php", "mform"}, {"plain.php", "mform"},
        {"guarded.php", "cform"}};
    for (const auto& guarded : guardedForms)
    {
        const auto& fields = std::string(guarded.second) == "mform" ? masterFields : pageFields;
        EXPECT_TRUE(IsCaptchaError(PostAs(guarded.first, guarded.second, fields, nullptr))) << guarded.first;
        EXPECT_TRUE(IsCaptchaError(PostAs(guarded.first, guarded.second, fields, "wrong"))) << guarded.first;
    }
    EXPECT_EQ(m_verifier.Requests().size(), std::size(guardedForms));
    EXPECT_TRUE(m_sendmail->Mails().empty());

    struct Case
    {
        const char* page;
        const char* form;
        const std::vector<std::pair<std::string, std::string>>& fields;
        const char* answer;
        const char* location;
        const char* to;
        const char* subject;
        const char* from;
        const char* lines;      // the fields in the mail
        const char* foreign;    // a field of the other form, never in it
    };
    const Case cases[] = {
        {"withform.php", "cform", pageFields, nullptr, "http://127.0.0.1/content-done.html", "c-owner@example.com",
         "Content", "reader@example.net", "Email : reader@example.net\nWords : page words\n", "Topic"},
        {"withform.php", "mform", masterFields, "right", "http://127.0.0.1/master-done.html", "m-owner@example.com",
         "Master", "visitor@example.org", "Email : visitor@example.org\nTopic : master words\n", "Words"},
        {"guarded.php", "cform", pageFields, "right", "http://127.0.0.1/content-done.html", "c-owner@example.com",
         "Content", "reader@example.net", "Email : reader@example.net\nWords : page words\n", "Topic"},
        {"guarded.php", "mform", masterFields, "right", "http://127.0.0.1/master-done.html", "m-owner@example.com",
         "Master", "visitor@example.org", "Email : visitor@example.org\nTopic : master words\n", "Words"},
        {"plain.php", "mform", masterFields, "right", "http://127.0.0.1/master-done.html", "m-owner@example.com",
         "Master", "visitor@example.org", "Email : visitor@example.org\nTopic : master words\n", "Words"},
        {"master.php", "mform", masterFields, "right", "http://127.0.0.1/master-done.html", "m-owner@example.com",
         "Master", "visitor@example.org", "Email : visitor@example.org\nTopic : master words\n", "Words"},
    };
    Answer(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.page) + " " + c.form);
        const size_t asked = m_verifier.Requests().size();
        const size_t mailed = m_sendmail->Mails().size();
        const ServedAnswer answer = PostAs(c.page, c.form, c.fields, c.answer);
        EXPECT_EQ(answer.status, 302) << answer.body.substr(0, 300);
        EXPECT_EQ(answer.Location(), c.location);
        // A guarded form's post is checked once, any other never.
        EXPECT_EQ(m_verifier.Requests().size(), asked + (c.answer ? 1u : 0u));
        const std::vector<ServedMail> mails = m_sendmail->Mails();
        ASSERT_EQ(mails.size(), mailed + 1);
        const ServedMail& mail = mails.back();
        EXPECT_EQ(mail.All("To"), std::vector<std::string>({c.to}));
        EXPECT_EQ(mail.Get("Subject"), c.subject);
        EXPECT_EQ(mail.Get("From"), c.from);
        EXPECT_NE(mail.body.find(c.lines), std::string::npos) << mail.body;
        EXPECT_EQ(mail.body.find(c.foreign), std::string::npos) << mail.body;
    }
    m_server.Stop();
    EXPECT_EQ(PhpLogProblems(m_root / "php.log"), "");
}

// A master form that posts to an outside list service: on a page that has
// an object named like one of its fields in another case, the field gets an
// element id of its own but posts under the name it was given; the page
// says nothing, and the master's objects keep their names.
TEST(MasterPageForms, FieldPostingElsewhereKeepsItsName)
{
    ScratchFolder scratch{"orvelle-master-names"};
    CZelvanDoc doc;
    wxString name = "master";
    CZelvanPageItem* master = doc.FindPageID(doc.AddPage(name, -1));
    auto* form = new CWebForm(wxRect(10, 10, 300, 100));
    doc.Add(master, form);
    form->Name = "signup";
    form->Action = "https://list.example.net/subscribe";
    auto* field = new CWebEditbox(wxRect(20, 20, 200, 24));
    doc.Add(master, field);
    field->Name = "EMAIL";
    form->AddObject(field->ObjectID);
    field->ContainerID = form->ObjectID;
    doc.Add(master, new CWebContentPlaceHolder(wxRect(420, 10, 400, 400)));
    name = "news";
    CZelvanPageItem* news = doc.FindPageID(doc.AddPage(name, -1));
    news->Page.EnableMasterFrame = true;
    news->Page.MasterFrame = wxString::Format("smartlink://page%05d", master->PageID);
    auto* text = new CWebHtml(wxRect(10, 10, 200, 24));
    doc.Add(news, text);
    text->Name = "email";
    text->HTML = "<p>Sign up</p>";

    LogCapture log;
    wxString out = wxString(scratch.Path().string()) + "/";
    ASSERT_TRUE(doc.GeneratePage(nullptr, news, false, 0, out, false, nullptr));
    EXPECT_EQ(log.Errors().GetCount() + log.Warnings().GetCount(), 0u)
        << wxJoin(log.Errors(), '\n') << wxJoin(log.Warnings(), '\n');
    const std::string markup = FormMarkup(ServedRead(scratch / "news.html"), "signup");
    const size_t input = markup.find("<input type=\"text\"");
    ASSERT_NE(input, std::string::npos) << markup;
    EXPECT_EQ(markup.substr(input, markup.find('>', input) + 1 - input),
              "<input type=\"text\" id=\"EMAIL_1\" style=\"position:absolute;left:10px;top:10px;width:198px;"
              "height:22px;line-height:22px;z-index:0;box-sizing:content-box;\" name=\"EMAIL\" value=\"\">");
    EXPECT_EQ(field->Name, "EMAIL");
    EXPECT_EQ(field->inputName, "");
    EXPECT_EQ(text->Name, "email");
}

// A CAPTCHA that lies on no form of its own page but, where a page and its
// master page meet, on a form of the other would guard a form it is not
// published in, which would then refuse every visitor: the page is refused
// with a message naming both as their own pages name them.
TEST(MasterPageForms, CaptchaOverAFormOfTheOtherPageIsRefused)
{
    struct Case
    {
        const char* what;
        bool captchaOnMaster;
        wxRect holder;
        wxRect captcha;     // on its own page
        const char* error;
    };
    const Case cases[] = {
        {"the master's CAPTCHA over the page's form", true, wxRect(420, 10, 400, 400), wxRect(440, 100, 318, 129),
         "The CAPTCHA \"Captcha1\" lies on the form \"form1\" where the page \"page.php\" and its master page "
         "\"master\" meet, not on a form of its own page: it would guard a form it is not published in. The page "
         "was not published."},
        {"the page's CAPTCHA over the master's form", false, wxRect(100, 10, 400, 400), wxRect(0, 50, 318, 129),
         "The CAPTCHA \"Captcha1\" lies on the form \"form1\" where the page \"page.php\" and its master page "
         "\"master\" meet, not on a form of its own page: it would guard a form it is not published in. The page "
         "was not published."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch{"orvelle-master-captcha"};
        MasterFormParts site;
        CZelvanPageItem* page = nullptr;
        CWebForm* own = site.AddFormPage("page", page);
        own->Name = "form1";
        // Both pages lay out on one plane: the placeholder draws no box.
        auto* holder = new CWebContentPlaceHolder(c.holder);
        site.doc.Add(site.master, holder);
        holder->BackgroundMode = 2;
        if (!c.captchaOnMaster)
        {
            site.AddForm(site.master, "form1", wxRect(10, 10, 400, 300))->EnableFormProcessor = true;
            own->Rect = wxRect(0, 200, 300, 100);
        }
        site.AddCaptcha(c.captchaOnMaster ? site.master : page, c.captcha);

        LogCapture log;
        wxString out = wxString(scratch.Path().string()) + "/";
        EXPECT_FALSE(site.doc.GeneratePage(nullptr, page, false, 0, out, false, nullptr));
        ASSERT_EQ(log.Errors().GetCount(), 1u) << wxJoin(log.Errors(), '\n');
        EXPECT_EQ(log.Errors()[0], c.error);
        EXPECT_FALSE(fs::exists(scratch / "page.php"));
    }
}

// Forms name their members by object id: a page object whose id is that of
// a master object as raised for the write (only a damaged file holds one)
// would be taken for it, so the page is refused.
TEST(MasterPageForms, ObjectsWhoseIdsMeetAreRefused)
{
    ScratchFolder scratch{"orvelle-master-ids"};
    MasterFormParts site;
    auto* banner = new CWebHtml(wxRect(10, 10, 200, 24));
    site.doc.Add(site.master, banner);
    banner->Name = "banner";
    site.doc.Add(site.master, new CWebContentPlaceHolder(wxRect(10, 40, 400, 400)));
    CZelvanPageItem* page = site.AddPage("page", "html");
    site.ShowInsideMaster(page);
    auto* note = new CWebHtml(wxRect(10, 10, 200, 24));
    site.doc.Add(page, note);
    note->Name = "note";
    note->ObjectID = banner->ObjectID + 25000;

    LogCapture log;
    wxString out = wxString(scratch.Path().string()) + "/";
    EXPECT_FALSE(site.doc.GeneratePage(nullptr, page, false, 0, out, false, nullptr));
    ASSERT_EQ(log.Errors().GetCount(), 1u) << wxJoin(log.Errors(), '\n');
    EXPECT_EQ(log.Errors()[0], "The objects \"banner\" and \"note\" on the page \"page.html\" built inside its master "
                               "page \"master\" cannot be told apart. The page was not published.");
    EXPECT_FALSE(fs::exists(scratch / "page.html"));
    EXPECT_EQ(banner->ObjectID + 25000, note->ObjectID);
}
