// The form wizard run as the user runs it: a form drawn with the wizard tool
// on the canvas, finished or cancelled; and a form made from each shipped
// template, published and served by PHP, mailing a real POST.

#include "dialogs/FormWizardTestSupport.h"

#include "document/ZelvanPageItem.h"
#include "objectdialogs/forms/AddFieldDlg.h"
#include "objects/forms/WebEditbox.h"
#include "objects/images/ImageTestSupport.h"
#include "objects/text/WebText.h"
#include "site/SelectPageDlg.h"
#include "support/ChildProcess.h"
#include "support/HeadlessBrowser.h"
#include "support/PhpFormServer.h"
#include "support/ScratchEnvironment.h"

#include <wx/choice.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Adds three things to the site fixture: a snapshot of the page's objects, a drag on the canvas
// that opens the wizard, and one scripted path through its pages. The tests that start with an
// existing form call RunWizard instead of drawing.
class FormWizardRun : public FormWizardSite
{
protected:
    // Copies the pointers in page order, so a snapshot taken before a run can be compared with one
    // taken after it. Objects the run adds stand from index before.size() onward.
    std::vector<CZelvanObject*> PageObjects() const
    {
        return std::vector<CZelvanObject*>(m_item->Page.Objects.begin(), m_item->Page.Objects.end());
    }
    // Draws a form with the wizard tool, the wizard answered by the script
    // and the dialogs it opens.
    void DrawWizardForm(const DriveWizard::Script& script, std::vector<wxModalExpectation*> inner)
    {
        // The tool type is a global, so it is set before the drag and put to 16000 again at the
        // end. Otherwise later mouse input would still use the wizard tool.
        CBaseTool::g_toolType = 16059;
        wxTestingModalHook hook(__FILE__, __LINE__, "DrawWizardForm");
        DriveWizard drive(script);
        // The hook answers modal dialogs in the order in which they were added. The wizard opens
        // first and the inner dialogs open while it is running, so it has to be added ahead of
        // them. The hook keeps pointers, so the expectations must outlive it.
        hook.AddExpectation(drive);
        for (wxModalExpectation* expectation : inner)
            hook.AddExpectation(*expectation);
        // The wizard opens and closes inside this call, so the script has finished when it
        // returns. Counting both end pixels the drag spans 449 - 300 + 1 = 150 by 259 - 200 + 1 =
        // 60.
        Drag(wxPoint(300, 200), wxPoint(449, 259));
        // Fails the test if a dialog that was expected never opened.
        hook.CheckUnmetExpectations();
        CBaseTool::g_toolType = 16000;
    }
    // The wizard path that composes an edit box with its label and a hidden
    // field, sends the data to a mail link, goes back to the page given
    // and finishes or cancels there.
    static int Compose(CFormWizard* wizard, char stop, bool finish)
    {
        // These are EXPECT checks because gtest's ASSERT macros return without a value, which a
        // function returning int can't do.
        EXPECT_EQ(wizard->GetId(), 10145);
        EXPECT_EQ(wizard->GetTitle(), "Form Wizard");
        // Choice 1 is the blank form: Next leads from page 1 straight to page 3, past the
        // templates.
        WizardStartChoice(wizard, 1);
        WizardNext(wizard);
        // Each of these two calls opens a dialog and returns once it is answered: first the label
        // dialog, then the hidden field's. The caller's inner expectations must be in that order.
        wizard->m_page3->AddControl(16005);
        wizard->m_page3->AddControl(12124);
        WizardNext(wizard);
        Choose(wizard->m_page4->m_actionList, 1);
        wizard->m_page4->m_addressText->ChangeValue("me@example.com");
        WizardNext(wizard);
        if (finish)
            return WizardFinish(wizard);
        // Back visits 4, 3, 2 and 1, including the template page that the way forward left out, so
        // '2' can be reached too. For 'F' the loop body doesn't run. Any other stop would never
        // match.
        while (WizardPageName(wizard) != stop)
            WizardBack(wizard);
        return WizardCancel(wizard);
    }
    static void Choose(wxChoice* choice, int entry)
    {
        // SetSelection sends no event, so the page wouldn't notice the new mode. The event a
        // user's click would cause is built and sent by hand.
        choice->SetSelection(entry);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetInt(entry);
        event.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(event);
    }
};
} // namespace

TEST_F(FormWizardRun, FinishPlacesEveryObjectWithItsIdNameAndMembership)
{
    const std::vector<CZelvanObject*> before = PageObjects();
    auto label = TypeLabel("Your name:");
    AnswerDialog<CAddFieldDlg> field(wxID_OK, [](CAddFieldDlg* dialog) {
        FirstTextBox(dialog, 0)->ChangeValue("source");
        // The bar in the value is there on purpose: the form stores name and value in one text
        // with a bar between them, so a bar inside the value has to be escaped. The last checks
        // expect source|web\|site.
        FirstTextBox(dialog, 1)->ChangeValue("web|site");
    });
    DrawWizardForm([](CFormWizard* wizard) { return Compose(wizard, 'F', true); }, {&label, &field});

    const std::vector<CZelvanObject*> after = PageObjects();
    // Three objects, not four: the form, the label's text and the edit box. The hidden field
    // becomes an entry in the form's HiddenFields and not an object on the page.
    ASSERT_EQ(after.size(), before.size() + 3);
    auto* form = wxDynamicCast(after[before.size()], CWebForm);
    auto* text = wxDynamicCast(after[before.size() + 1], CWebText);
    auto* edit = wxDynamicCast(after[before.size() + 2], CWebEditbox);
    // wxDynamicCast gives null for an object of another class, so this checks the order and types
    // of the new objects before they are used.
    ASSERT_TRUE(form && text && edit);
    // The fixture's page already holds a form, so the drawn one gets number 2, while the text and
    // the edit box are the first of their kind.
    EXPECT_EQ(form->Name, "Form2");
    EXPECT_EQ(text->Name, "Text1");
    EXPECT_EQ(edit->Name, "Editbox1");
    EXPECT_EQ(std::vector<int>(form->MemberIds.begin(), form->MemberIds.end()),
              (std::vector<int>{text->ObjectID, edit->ObjectID}));
    EXPECT_EQ(text->ContainerID, form->ObjectID);
    EXPECT_EQ(edit->ContainerID, form->ObjectID);
    EXPECT_EQ(text->Buffer().GetText(), "Your name:");
    // The first row starts 10 right of and 15 below the form's corner: 300 + 10 and 200 + 15.
    EXPECT_EQ(text->Rect.GetTopLeft(), wxPoint(310, 215));
    EXPECT_EQ(edit->Rect.GetY(), 215);
    EXPECT_EQ(edit->Rect.GetSize(), wxSize(200, 25));
    // The form grew round the edit box and keeps the settings page's choice.
    EXPECT_EQ(form->Rect.GetTopLeft(), wxPoint(300, 200));
    // GetRight is the last pixel inside the rectangle, so 1 is added on both sides to compare
    // outer edges, with a margin of 20. With a label 60 wide, the edit box would start at 300 + 60
    // + 25 = 385 and end at 585, and the form would end at 605.
    EXPECT_EQ(form->Rect.GetRight() + 1, edit->Rect.GetRight() + 1 + 20);
    EXPECT_EQ(form->Action, "mailto:me@example.com");
    EXPECT_FALSE(form->EnableFormProcessor);
    EXPECT_EQ(std::vector<wxString>(form->HiddenFields.begin(), form->HiddenFields.end()),
              (std::vector<wxString>{"source|web\\|site"}));
    EXPECT_EQ(form->View, &m_view);
}

TEST_F(FormWizardRun, CancelOnAnyPageRemovesTheFormAndEveryRowObject)
{
    const std::vector<CZelvanObject*> before = PageObjects();
    for (char stop : {'1', '2', '3', '4', 'F'})
    {
        SCOPED_TRACE(stop);
        // Reset in each round, so that the check at the end of the round tells about this run
        // alone.
        m_doc.Modify(false);
        auto label = TypeLabel("Your name:");
        AnswerDialog<CAddFieldDlg> field(wxID_OK);
        DrawWizardForm([stop](CFormWizard* wizard) { return Compose(wizard, stop, false); },
                       {&label, &field});
        // Compares pointers and their order, so it also fails if an old object was replaced or
        // moved.
        EXPECT_EQ(PageObjects(), before);
        EXPECT_TRUE(m_view.m_selection.IsEmpty());
        // Nothing was made: a saved site stays saved.
        EXPECT_FALSE(m_doc.IsModified());
    }
}

namespace
{
// Sample answers for the field names the templates use. A template's page has only some of them,
// and the test posts just those it finds in the page. The apostrophe and the line break check that
// such text gets through the form's processing.
const char* const FormWizardRunFields[][2] = {
    {"name", "Ann O'Neil"},   {"email", "ann@example.org"},  {"subject", "Hello"},
    {"message", "Two\r\nlines"}, {"found_by", "friend"},     {"rating", "satisfied"},
    {"comments", "Fine"},     {"newsletter", "yes"},         {"address", "1 Main Street"},
    {"country", "Iceland"},   {"product", "large"},          {"quantity", "3"},
    {"order_form", "1"},
};
} // namespace

TEST_F(FormWizardRun, EachShippedTemplatePublishesAPageThatMailsARealPost)
{
    const std::string php = ChildProcess::Find("php");
    if (php.empty())
        GTEST_SKIP() << "php is not installed (Debian: php-cli); scripts/setup installs it";
    ImagePublishScope scope;
    // Set before the default path is asked for, so that the shipped template file is the one
    // loaded.
    CImagingSettings::ResourcesFolder = &FormWizardShippedFolder;
    CFormTemplateFile shipped;
    ASSERT_TRUE(shipped.Load(CFormTemplateFile::GetDefaultPath()));
    const wxArrayString titles = shipped.GetTitles();
    // Without a lower bound an empty template file would skip the loop and the test would pass
    // without checking anything.
    ASSERT_GE(titles.GetCount(), 3u);
    m_item->Page.FileExtension = "php";

    for (const wxString& title : titles)
    {
        SCOPED_TRACE(title.utf8_string());
        // A fresh form for each template.
        m_doc.Remove(m_item, m_form);
        m_form->Remove(m_item);
        // The wizard's choices and the member ids are kept in the form, so reusing it would carry
        // one template's settings into the next round. m_form must point to the new form before
        // RunWizard is called.
        m_form = new CWebForm(wxRect(20, 30, 150, 60));
        m_doc.Add(m_item, m_form);
        m_form->View = &m_view;

        AnswerDialog<CSelectPageDlg> successPage(wxID_OK, [&](CSelectPageDlg* dialog) {
            dialog->m_SelectedItem = m_thanks;
        });
        ASSERT_TRUE(RunWizard(
            [&](CFormWizard* wizard) {
                // The start choice is left at its default, from a template, so this Next shows the
                // template page.
                WizardNext(wizard);
                WizardPickTemplate(wizard, title);
                WizardNext(wizard);
                EXPECT_FALSE(wizard->m_page3->m_rows.empty());
                WizardNext(wizard);
                // The template posts to the built-in processor.
                EXPECT_EQ(wizard->m_page4->m_actionList->GetSelection(), 3);
                wizard->m_page4->m_addressText->ChangeValue("owner@example.com");
                wizard->m_page4->m_subjectText->ChangeValue("From the site");
                // Opens the page picker, which successPage answers with the thanks page. That
                // choice is what the redirect to ./thanks.html is checked against later.
                ClickButton(wizard->m_page4, 11090);
                WizardNext(wizard);
                return WizardFinish(wizard);
            },
            {&successPage}));
        EXPECT_TRUE(m_form->EnableFormProcessor);
        m_form->ErrorPage = "error.html";
        ASSERT_FALSE(m_form->MemberIds.IsEmpty());

        ScratchFolder out("orvelle-formwizard-php");
        wxString folder = out.W() + "/";
        ASSERT_TRUE(m_doc.GeneratePage(nullptr, m_item, false, 0, folder, false, nullptr));
        const std::filesystem::path page = out / "index.php";
        std::string output;
        // php -l only parses the page. A syntax error is reported here with PHP's own message,
        // before it could show up as a failed request.
        EXPECT_EQ(ChildProcess::Run({php, "-l", page.string()}, output), 0) << output;

        SendmailStandIn sendmail(out.Path() / "mail");
        ChildProcess server;
        const int port = StartPhpServerWithMail(server, php, sendmail, out.Path());
        ASSERT_NE(port, 0);
        // The page's own fields, posted as the browser would.
        const std::string html = ServedRead(page);
        std::vector<ServedPart> parts;
        // The closing quote is part of the search, so a field counts only if its whole name
        // matches. The name and email answers are needed for the sender and body checks below.
        for (const auto& field : FormWizardRunFields)
            if (html.find(std::string("name=\"") + field[0] + "\"") != std::string::npos)
                parts.push_back({field[0], field[1]});
        ASSERT_GE(parts.size(), 2u);
        const ServedAnswer answer = ServedPost(port, "/index.php", parts);
        // The server is stopped before its log and the collected mails are read.
        server.Stop();
        // With a success page chosen, a processed post is answered by a redirect, 302, to that
        // page.
        EXPECT_EQ(answer.status, 302) << answer.headers << answer.body << ServedRead(out / "php.log");
        EXPECT_EQ(answer.Location(), "./thanks.html");
        const std::vector<ServedMail> mails = sendmail.Mails();
        // An ASSERT, because the lines below index the first mail.
        ASSERT_EQ(mails.size(), 1u) << ServedRead(out / "php.log");
        EXPECT_EQ(mails[0].Get("To"), "owner@example.com");
        EXPECT_EQ(mails[0].Get("Subject"), "From the site");
        EXPECT_EQ(mails[0].Get("From"), "ann@example.org");
        EXPECT_NE(mails[0].body.find("Ann O'Neil"), std::string::npos) << mails[0].body;
    }
}

// The wizard's default, the built-in processor, on a new page (an HTML
// page): Finish makes the page a PHP page, whose form posts to itself and
// is processed there.
TEST_F(FormWizardRun, TheBuiltInProcessorMakesItsPageAPhpPageThatProcessesThePost)
{
    const std::string php = ChildProcess::Find("php");
    if (php.empty())
        GTEST_SKIP() << "php is not installed (Debian: php-cli); scripts/setup installs it";
    ImagePublishScope scope;
    // Starts as html, so the php found after the run can only have come from the wizard.
    m_item->Page.FileExtension = "html";
    auto label = TypeLabel("Your words:");
    DrawWizardForm(
        [](CFormWizard* wizard) {
            WizardStartChoice(wizard, 1);
            WizardNext(wizard);
            wizard->m_page3->AddControl(CFormControlRow::EditboxId);
            wizard->m_page3->AddControl(CFormControlRow::SubmitButtonId);
            WizardNext(wizard);
            // No mode is chosen here: the check proves that the processor is what the page offers
            // by itself.
            EXPECT_EQ(wizard->m_page4->m_actionList->GetSelection(), CFormWizardPage4::FormProcessor);
            wizard->m_page4->m_addressText->ChangeValue("owner@example.com");
            wizard->m_page4->m_subjectText->ChangeValue("From the wizard");
            WizardNext(wizard);
            return WizardFinish(wizard);
        },
        {&label});
    EXPECT_EQ(m_item->Page.FileExtension, "php");
    CWebForm* form = nullptr;
    // There is no break, so the last form found wins. That is the drawn one, since new objects are
    // added after the fixture's form.
    for (CZelvanObject* object : PageObjects())
        if (auto* found = wxDynamicCast(object, CWebForm))
            form = found;
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->EnableFormProcessor);
    CWebEditbox* edit = nullptr;
    for (CZelvanObject* object : PageObjects())
        if (auto* found = wxDynamicCast(object, CWebEditbox))
            edit = found;
    ASSERT_NE(edit, nullptr);

    ScratchFolder out("orvelle-formwizard-default");
    wxString folder = out.W() + "/";
    ASSERT_TRUE(m_doc.GeneratePage(nullptr, m_item, false, 0, folder, false, nullptr));
    EXPECT_FALSE(std::filesystem::exists(out / "index.html"));
    const std::filesystem::path page = out / "index.php";
    SendmailStandIn sendmail(out.Path() / "mail");
    ChildProcess server;
    const int port = StartPhpServerWithMail(server, php, sendmail, out.Path());
    ASSERT_NE(port, 0);
    // Fetched through the server and not read from disk, because the form's action is a PHP
    // expression that becomes index.php only when PHP runs the page.
    const ServedAnswer shown = ServedGet(port, "/index.php");
    EXPECT_NE(shown.body.find("<form name=\"" + form->Name.utf8_string() + "\" method=\"post\" action=\"index.php\""),
              std::string::npos)
        << shown.body;
    const ServedAnswer answer = ServedPost(port, "/index.php", {{edit->Name.utf8_string(), "words of mine"}});
    server.Stop();
    // No success page was picked on this path, so the page answers with status 200 and its own
    // thank-you text instead of a redirect.
    EXPECT_EQ(answer.status, 200) << answer.headers << answer.body << ServedRead(out / "php.log");
    EXPECT_NE(answer.body.find("Thank you! Your message has been sent."), std::string::npos) << answer.body;
    const std::vector<ServedMail> mails = sendmail.Mails();
    ASSERT_EQ(mails.size(), 1u) << ServedRead(out / "php.log");
    EXPECT_EQ(mails[0].Get("To"), "owner@example.com");
    EXPECT_EQ(mails[0].Get("Subject"), "From the wizard");
    // Looks for the separator, the value and the line end, and leaves out the field's name in
    // front of them.
    EXPECT_NE(mails[0].body.find(" : words of mine\n"), std::string::npos) << mails[0].body;
}

namespace
{
// The resources hook is given a plain function without arguments, so the folder, known only at run
// time, reaches it through this global. It must be set before the wizard reads its templates.
wxString g_formWizardHostileFolder;

wxString FormWizardHostileFolder()
{
    return g_formWizardHostileFolder;
}
} // namespace

// Puts markup into the names, labels, values and options of a template, then opens the published
// page in a real browser. Had any of the embedded script run, the document's title would have
// become "hacked".
TEST_F(FormWizardRun, HostileTemplateTextReachesThePageAsText)
{
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    ImagePublishScope scope;
    ScratchFolder templates("orvelle-formwizard-hostile");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the wizard loads it. The entities belong to the template's XML: &quot; is read as a
    // real quote, which could end an HTML attribute if it were written out unescaped.
    std::ofstream(templates / "forms.dat", std::ios::binary)
        << "<T><FORM_TEMPLATE title=\"Hostile\" name=\"f&quot; onsubmit=&quot;document.title='hacked'\">"
           "<FORM_CONTROL type=\"EDITBOX\" label=\"&lt;/div&gt;&lt;script&gt;document.title='hacked'&lt;/script&gt;\""
           " name=\"n&quot; autofocus onfocus=&quot;document.title='hacked'\" value=\"&lt;b&gt;v&lt;/b&gt;\"/>"
           "<FORM_CONTROL type=\"COMBOBOX\" label=\"Pick\" name=\"c\">"
           "<SELECT_OPTION name=\"&lt;img src=x onerror=document.title='hacked'&gt;\" value=\"v|w\"/>"
           "</FORM_CONTROL>"
           "<FORM_CONTROL type=\"HIDDEN\" name=\"h&quot;&gt;&lt;script&gt;document.title='hacked'&lt;/script&gt;\" "
           "value=\"x\"/>"
           "<FORM_CONTROL type=\"SUBMITBUTTON\" name=\"s\" value=\"Go\"/></FORM_TEMPLATE></T>";
    g_formWizardHostileFolder = templates.W();
    CImagingSettings::ResourcesFolder = &FormWizardHostileFolder;

    ASSERT_TRUE(RunWizard([](CFormWizard* wizard) {
        WizardNext(wizard);
        WizardPickTemplate(wizard, "Hostile");
        WizardNext(wizard);
        WizardNext(wizard);
        WizardNext(wizard);
        return WizardFinish(wizard);
    }));
    ScratchFolder out("orvelle-formwizard-hostile-page");
    wxString folder = out.W() + "/";
    ASSERT_TRUE(m_doc.GeneratePage(nullptr, m_item, false, 0, folder, false, nullptr));

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("file://" + (out / "index.html").string())) << browser.Error();
    // Gives focus and image error handlers time to fire before the title is read.
    browser.Wait(300);
    EXPECT_NE(browser.Evaluate("document.title").AsString(), "hacked");
    EXPECT_TRUE(browser.Evaluate("document.body.innerText.includes(\"</div><script>document.title='hacked'</script>\")")
                    .AsBool());
    // The browser returns the name decoded, so equality shows that the text was escaped exactly
    // once: unescaped it would have been cut at the quote, escaped twice it would contain
    // entities.
    EXPECT_EQ(browser.Evaluate("document.querySelector('input[type=text]').name").AsString(),
              "n\" autofocus onfocus=\"document.title='hacked'");
    // Reads the attribute itself, because a form's name property can be hidden by a control called
    // name.
    EXPECT_EQ(browser.Evaluate("document.forms[0].getAttribute('name')").AsString(),
              "f\" onsubmit=\"document.title='hacked'");
    EXPECT_EQ(browser.Evaluate("document.querySelector('select option').textContent").AsString(),
              "<img src=x onerror=document.title='hacked'>");
    // The bar has to come through as part of the option's value and not split it.
    EXPECT_EQ(browser.Evaluate("document.querySelector('select option').value").AsString(), "v|w");
    EXPECT_EQ(browser.Evaluate("String(document.querySelectorAll('img').length)").AsString(), "0");
    EXPECT_EQ(browser.Evaluate("document.querySelector('input[type=hidden]').name").AsString(),
              "h\"><script>document.title='hacked'</script>");
    EXPECT_EQ(browser.Problems(), "");
}
