// Pages with a form, generated as publishing does it and opened in headless
// Chromium: classic validation stops an empty required field, a value kept
// in web storage comes back after a reload, and with the processor on the
// form posts to the page itself (served by PHP's built-in server).

#include "objects/images/ImageTestSupport.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "objects/forms/WebForm.h"
#include "objects/forms/WebFormTestSupport.h"
#include "support/ChildProcess.h"
#include "support/HeadlessBrowser.h"
#include "support/PhpFormServer.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace form_test;

namespace
{
// A page "index" with one form holding an edit box and a submit button.
struct WebFormPage
{
    // The form goes in before the two fields, because Member reaches through form for its ObjectID
    // and its list. The page has to be found first, since each object is added to it.
    WebFormPage()
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        form = new CWebForm(wxRect(20, 20, 300, 150));
        doc.Add(page, form);
        form->Name = "form1";
        edit = Member(new TestEditbox(wxRect(40, 40, 150, 22)), "Editbox1");
        // The id serves the tests' selectors, such as #Editbox1, while the name is what the
        // browser submits and what the validation script reads as theForm.Editbox1. The empty
        // value means that text found in the box later was typed or restored.
        edit->Markup = "<input type=\"text\" id=\"Editbox1\" name=\"Editbox1\" value=\"\">";
        submit = Member(new TestButton(wxRect(40, 80, 80, 25), CWebButton::KindPushButton), "Button1");
        submit->Markup = "<input type=\"submit\" id=\"Button1\" name=\"Button1\" value=\"Send\">";
    }
    // Membership is recorded on both sides: the form lists the object's ObjectID and the object
    // names the form as its container. Setting one without the other would leave the two
    // disagreeing. Returning the pointer in its own type lets the constructor go on to set Markup.
    template <typename Object>
    Object* Member(Object* object, const wxString& name)
    {
        doc.Add(page, object);
        object->Name = name;
        form->AddObject(object->ObjectID);
        object->ContainerID = form->ObjectID;
        return object;
    }
    // The output name comes from the page name and its extension, so "index" gives index.html, or
    // index.php once FileExtension is set to "php". Settings on the page, form and members must be
    // in place before this call.
    bool Generate(const ScratchFolder& out)
    {
        wxString folder = wxString::FromUTF8(out.Path().string()) + "/";
        return doc.GeneratePage(nullptr, page, false, 0, folder, false, nullptr);
    }

    // The pointers below refer to objects handed to this document. They are plain pointers that
    // the struct never deletes.
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    CWebForm* form = nullptr;
    TestEditbox* edit = nullptr;
    TestButton* submit = nullptr;
};

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// browser or server reads it. Binary mode keeps the bytes as given.
void WebFormWriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// This has to be a macro: GTEST_SKIP and ASSERT_TRUE return from the function they stand in, which
// must be the test itself, and scope has to live until the test ends. It declares a variable, so
// use it once per block and as a statement of its own.
#define WEBFORM_REQUIRE_BROWSER()                                                                   \
    REQUIRE_DISPLAY();                                                                             \
    if (HeadlessBrowser::FindProgram().empty())                                                    \
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it"; \
    ImagePublishScope scope;                                                                       \
    ASSERT_TRUE(scope.HasApp())
} // namespace

TEST(WebFormBrowser, ClassicValidationStopsAnEmptyRequiredField)
{
    WEBFORM_REQUIRE_BROWSER();
    ScratchFolder out{"orvelle-form-validation"};
    WebFormPage site;
    // The action is relative, so it resolves to the done.html written beside the page. Method 1 is
    // GET, which puts the submitted fields in the address where location.search can read them.
    site.form->Action = "done.html";
    site.form->Method = 1;
    site.form->EncodingType.clear();
    // A name with a space cannot be used as a bare script identifier; the validation below reaches
    // the form through theForm instead.
    site.form->FormName = "order form";
    // This is a fragment of a function body, not a whole script: returning false cancels the
    // submit, and falling through lets it go on.
    site.edit->Validation = "   if (theForm.Editbox1.value == \"\")\r\n   {\r\n      return false;\r\n   }\r\n";
    ASSERT_TRUE(site.Generate(out));
    WebFormWriteFile(out / "done.html", "<!doctype html><title>done</title><p id=\"done\">done</p>");

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("file://" + (out / "index.html").string())) << browser.Error();
    EXPECT_EQ(browser.Problems(), "");
    // A member's rectangle is in page coordinates, although the form around it starts at 20,20.
    // The box must therefore show at 40,40; adding the form's corner a second time would give
    // 60,60.
    const HeadlessBrowser::Box box = browser.BoxOf("#Editbox1");
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.left, 40);
    EXPECT_EQ(box.top, 40);

    // A script variable is lost when another document loads, so finding it still set after the
    // click proves that the page was never left.
    browser.Evaluate("window.stayed = 1");
    ASSERT_TRUE(browser.ClickElement("#Button1"));
    // Nothing is expected to happen here, so there is no condition to poll for. The pause gives a
    // wrongly allowed submit time to load the next page.
    browser.Wait(500);
    EXPECT_EQ(browser.Evaluate("String(window.stayed)").AsString(), "1") << "the empty field stopped it";
    EXPECT_EQ(browser.Evaluate("String(document.getElementById('done'))").AsString(), "null");

    // The click gives the box the focus, so that the typed text lands in it.
    ASSERT_TRUE(browser.ClickElement("#Editbox1"));
    browser.Type("ok");
    ASSERT_TRUE(browser.ClickElement("#Button1"));
    EXPECT_TRUE(browser.WaitFor("document.getElementById('done') !== null", 5000));
    // The check searches for the pair instead of comparing the whole query, because the clicked
    // button has a name too and adds its own Button1=Send.
    EXPECT_NE(browser.Evaluate("location.search").AsString().find("Editbox1=ok"), std::string::npos);
}

TEST(WebFormBrowser, WebStoredValueSurvivesAReload)
{
    WEBFORM_REQUIRE_BROWSER();
    ScratchFolder out{"orvelle-form-storage"};
    WebFormPage site;
    site.form->WebStorage = true;
    site.form->WebStorageType = 0;
    // Submitting by GET to the page's own file loads the same page again, with the fields added to
    // its address.
    site.form->Action = "index.html";
    site.form->Method = 1;
    ASSERT_TRUE(site.Generate(out));

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    const std::string url = "file://" + (out / "index.html").string();
    ASSERT_TRUE(browser.Navigate(url)) << browser.Error();
    EXPECT_EQ(browser.Problems(), "");
    ASSERT_TRUE(browser.ClickElement("#Editbox1"));
    browser.Type("kept value");
    ASSERT_TRUE(browser.ClickElement("#Button1"));
    browser.Wait(500);
    // The plain address is opened again, without the query left by the submit. Since the markup
    // has an empty value, the text can only come back from storage.
    ASSERT_TRUE(browser.Navigate(url)) << browser.Error();
    EXPECT_TRUE(browser.WaitFor("document.getElementById('Editbox1').value == 'kept value'", 5000))
        << browser.Evaluate("document.getElementById('Editbox1').value").AsString();
    EXPECT_EQ(browser.Problems(), "");
}

TEST(WebFormBrowser, WithTheProcessorTheFormPostsToThePageItself)
{
    WEBFORM_REQUIRE_BROWSER();
    const std::string php = ChildProcess::Find("php");
    if (php.empty())
        GTEST_SKIP() << "php is not installed (Debian: php-cli); scripts/setup installs it";
    ScratchFolder out{"orvelle-form-self"};
    WebFormPage site;
    // The extension makes the output index.php, which PHP's server runs instead of sending it as
    // plain text.
    site.page->Page.FileExtension = "php";
    site.form->EnableFormProcessor = true;
    // This action must not survive: with the processor on, the page is expected to post to
    // index.php, as checked below.
    site.form->Action = "elsewhere.html";
    site.form->EncodingType = "multipart/form-data";
    // The user's own code after the form tells a POST from a GET.
    site.form->AfterTagHTML = "<p id=\"method\"><?php echo $_SERVER['REQUEST_METHOD']; ?></p>";
    // A POST runs the processor at the top of the page; its mail is refused
    // here, so it answers with the error page.
    site.form->ErrorPage = "error.html";
    ASSERT_TRUE(site.Generate(out));
    // The processor replaces ##error## with its message, so the text awaited after the post also
    // shows that this file was used as the template.
    WebFormWriteFile(out / "error.html", "<html><body><p id=\"error\">##error##</p></body></html>");

    ChildProcess server;
    const int port = ChildProcess::FreePort();
    // /bin/false exits with a failure status, so PHP's mail() reports failure without any mail
    // leaving the machine. The -t folder is the document root, which makes the page /index.php.
    ASSERT_TRUE(server.Start({php, "-d", "sendmail_path=/bin/false", "-S", "127.0.0.1:" + std::to_string(port), "-t",
                              out.Path().string()},
                             (out / "php.log").string(), {}, out.Path().string()));
    // The process starts before it listens, so loading the page at once could be refused.
    ASSERT_TRUE(ChildProcess::WaitForPort(port, 10000));

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    ASSERT_TRUE(browser.Navigate(base + "/index.php")) << browser.Error();
    EXPECT_EQ(browser.Evaluate("document.getElementById('method').textContent").AsString(), "GET");
    EXPECT_EQ(browser.Evaluate("document.forms[0].getAttribute('action')").AsString(), "index.php");
    ASSERT_TRUE(browser.ClickElement("#Editbox1"));
    browser.Type("x");
    ASSERT_TRUE(browser.ClickElement("#Button1"));
    // The first half guards the second: until the error page is loaded the element is missing, and
    // reading textContent from null would throw.
    EXPECT_TRUE(browser.WaitFor("document.getElementById('error') && "
                                "document.getElementById('error').textContent == 'The message could not be sent!\\n'",
                                5000))
        << browser.Evaluate("document.body.innerHTML").AsString();
    // The address is unchanged, so the error page was sent as the answer to the post and not
    // through a redirect.
    EXPECT_EQ(browser.Evaluate("location.pathname").AsString(), "/index.php");
    server.Stop();
}

// A whole form posted from Chromium to the built-in processor on PHP's
// server: every kind of field reaches the owner's mail under its name (a
// check box and a radio button without a name of their own post under the
// object's name, as the other fields do), and the mail names the encoding
// the browser posted in, accents and CJK included: the page's UTF-8 as
// PHP's header declares it, or the form's accept-charset.
TEST(WebFormBrowser, AWholeFormPostedFromTheBrowserReachesTheMail)
{
    WEBFORM_REQUIRE_BROWSER();
    const std::string php = ChildProcess::Find("php");
    if (php.empty())
        GTEST_SKIP() << "php is not installed (Debian: php-cli); scripts/setup installs it";
    struct Case
    {
        const char* acceptCharset;
        const char* charset;       // the mail's
        std::string name;          // the typed name as the mail holds it
    };
    // Both rows type the same name, Zoë followed by two CJK characters. In UTF-8 it arrives byte
    // for byte. Browsers treat ISO-8859-1 as windows-1252, where ë is the single byte EB; U+6771
    // and U+4EAC have no place there, so they are posted as the decimal references 26481 and
    // 20140.
    const Case cases[] = {
        {"", "UTF-8", "Zo\xC3\xAB \xE6\x9D\xB1\xE4\xBA\xAC"},
        {"ISO-8859-1", "windows-1252", "Zo\xEB &#26481;&#20140;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.charset);
        // Each case gets its own folder, so the count of one mail below is not disturbed by the
        // case before.
        ScratchFolder out{"orvelle-form-whole"};
        CZelvanDoc doc;
        wxString pageName = "index";
        CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));
        page->Page.FileExtension = "php";
        // The first case depends on this: with the page itself set to ISO-8859-1, a UTF-8 mail
        // shows that the HTTP header took precedence.
        ASSERT_EQ(page->Page.CharacterSet, "ISO-8859-1");
        auto* form = new CWebForm(wxRect(20, 20, 400, 300));
        doc.Add(page, form);
        form->Name = "form1";
        // As the inspector's switch sets it.
        form->EnableFormProcessor = true;
        form->EncodingType = "multipart/form-data";
        form->EmailAddress = "owner@example.com";
        form->AcceptCharset = c.acceptCharset;
        // Makes the same two-way link as WebFormPage::Member, but for the real field classes,
        // whose own markup is under test here. It sets only the object's name; inputName is filled
        // in afterwards where a field has one.
        const auto member = [&](CZelvanObject* object, const wxString& name) {
            doc.Add(page, object);
            object->Name = name;
            form->AddObject(object->ObjectID);
            object->ContainerID = form->ObjectID;
        };
        auto* email = new CWebEditbox(wxRect(40, 30, 150, 22));
        member(email, "Editbox1");
        email->inputName = "email";
        auto* name = new CWebEditbox(wxRect(40, 60, 150, 22));
        member(name, "Editbox2");
        name->inputName = "name";
        auto* agree = new CWebButton(wxRect(40, 100, 13, 13), CWebButton::KindCheckbox);
        // With neither an inputName nor a value, the box posts under its object name with the
        // browser's default, giving "Agree : on".
        member(agree, "Agree");
        auto* small = new CWebButton(wxRect(40, 130, 13, 13), CWebButton::KindRadioButton);
        member(small, "Radio1");
        // Radio1 and Radio2 share this name and so form one group: choosing Radio2 posts only
        // "large".
        small->inputName = "size";
        small->value = "small";
        auto* large = new CWebButton(wxRect(80, 130, 13, 13), CWebButton::KindRadioButton);
        member(large, "Radio2");
        large->inputName = "size";
        large->value = "large";
        // Having no inputName, it forms a group of its own and stays chosen alongside Radio2.
        auto* alone = new CWebButton(wxRect(40, 160, 13, 13), CWebButton::KindRadioButton);
        member(alone, "Radio3");
        alone->value = "alone";
        auto* send = new CWebButton(wxRect(40, 200, 80, 25), CWebButton::KindPushButton);
        member(send, "Button1");
        wxString folder = wxString::FromUTF8(out.Path().string()) + "/";
        ASSERT_TRUE(doc.GeneratePage(nullptr, page, false, 0, folder, false, nullptr));

        SendmailStandIn sendmail(out.Path() / "mail");
        ChildProcess server;
        const int port = StartPhpServerWithMail(server, php, sendmail, out.Path());
        ASSERT_NE(port, 0);

        HeadlessBrowser browser;
        ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
        ASSERT_TRUE(browser.Navigate("http://127.0.0.1:" + std::to_string(port) + "/index.php")) << browser.Error();
        browser.Evaluate("document.getElementById('Editbox1').value = 'zoe@example.org'");
        browser.Evaluate("document.getElementById('Editbox2').value = 'Zo\xC3\xAB \xE6\x9D\xB1\xE4\xBA\xAC'");
        ASSERT_TRUE(browser.ClickElement("#Agree"));
        ASSERT_TRUE(browser.ClickElement("#Radio2"));
        ASSERT_TRUE(browser.ClickElement("#Radio3"));
        ASSERT_TRUE(browser.ClickElement("#Button1"));
        // document.body can be missing while the next page loads, hence the guard before its text
        // is read.
        EXPECT_TRUE(browser.WaitFor("document.body && document.body.innerText.includes('Thank you')", 60000))
            << browser.Evaluate("document.body.innerHTML").AsString();
        server.Stop();

        const std::vector<ServedMail> mails = sendmail.Mails();
        // This is an assertion that stops the test, because mails[0] is read next; on failure the
        // server's log is printed.
        ASSERT_EQ(mails.size(), 1u) << ServedRead(out / "php.log");
        const std::string& body = mails[0].body;
        EXPECT_NE(body.find(std::string("Content-Type: text/plain; charset=") + c.charset + "\n"), std::string::npos)
            << body;
        // The mail writes the field name with a capital first letter, so "email" becomes "Email"
        // and "size" becomes "Size".
        EXPECT_NE(body.find("Email : zoe@example.org\n"), std::string::npos) << body;
        EXPECT_NE(body.find("Name : " + c.name + "\n"), std::string::npos) << body;
        EXPECT_NE(body.find("Agree : on\n"), std::string::npos) << body;
        EXPECT_NE(body.find("Size : large\n"), std::string::npos) << body;
        EXPECT_NE(body.find("Radio3 : alone\n"), std::string::npos) << body;
        EXPECT_EQ(body.find("Submit"), std::string::npos) << body;
    }
}
