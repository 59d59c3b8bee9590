// A field that the user brings into a form on the canvas is published inside
// the form element: what a visitor types into it is posted with the form,
// reaches PHP's own server and arrives in the form processor's mail. So is a
// field that reaches past the form's edge: it belongs to the form it stands
// over, and what a visitor enters into it in Chromium arrives in the mail.

#include "editor/EditorTestSite.h"
#include "editor/InspectorRowTyping.h"

#include "editor/BaseTool.h"
#include "objects/forms/WebButton.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebForm.h"
#include "objects/forms/WebTextArea.h"
#include "support/HeadlessBrowser.h"
#include "support/ChildProcess.h"
#include "support/PhpFormServer.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The parts a browser posts for the form element named: each input between
// its start and its end tag, with the value given for its name or else its
// own.
std::vector<ServedPart> PostedParts(const std::string& page, const std::string& formName,
                                    const std::vector<std::pair<std::string, std::string>>& typed)
{
    std::vector<ServedPart> parts;
    const size_t start = page.find("<form name=\"" + formName + "\"");
    if (start == std::string::npos)
        return parts;
    const size_t end = page.find("</form>", start);
    const std::string form = page.substr(start, end == std::string::npos ? std::string::npos : end - start);
    static const std::regex input("<input[^>]*>");
    static const std::regex name("name=\"([^\"]*)\"");
    static const std::regex value("value=\"([^\"]*)\"");
    for (std::sregex_iterator it(form.begin(), form.end(), input), last; it != last; ++it)
    {
        const std::string tag = it->str();
        std::smatch found;
        if (!std::regex_search(tag, found, name))
            continue;
        ServedPart part{found[1].str(), std::string()};
        if (std::regex_search(tag, found, value))
            part.value = found[1].str();
        for (const auto& [field, text] : typed)
            if (field == part.name)
                part.value = text;
        parts.push_back(part);
    }
    return parts;
}
} // namespace

TEST(FormMembershipServer, AFieldTheFormIsEnlargedOverIsPostedAndMailed)
{
    REQUIRE_DISPLAY();
    const std::string php = ChildProcess::Find("php");
    if (php.empty())
        GTEST_SKIP() << "php is not installed (Debian: php-cli); scripts/setup installs it";

    EditorTestSite site(true, wxSize(800, 600));
    CBaseTool::g_toolType = 16000;
    site.Page().FileExtension = "php";
    auto* form = site.Add(new CWebForm(wxRect(10, 10, 300, 120)));
    form->Name = "contact";
    form->EnableFormProcessor = true;
    form->EncodingType = "multipart/form-data";
    form->EmailAddress = "owner@example.com";
    form->Subject = "Contact";
    auto* email = site.Add(new CWebEditbox(wxRect(20, 20, 200, 22)));
    email->Name = "email";
    CBaseTool::FindTool(16000)->IntersectForm(site.view, email);
    ASSERT_EQ(email->ContainerID, form->ObjectID);
    // Drawn below the form, outside it.
    auto* phone = site.Add(new CWebEditbox(wxRect(20, 180, 200, 22)));
    phone->Name = "phone";
    site.Page().CheckPoint();
    ASSERT_EQ(phone->ContainerID, -1);

    // The form's bottom-right handle is dragged down over the field.
    site.view->Select(form, false);
    const wxPoint handle = form->GetHandle(5);
    site.Mouse(wxEVT_LEFT_DOWN, handle);
    site.Mouse(wxEVT_MOTION, handle + wxPoint(10, 60));
    site.Mouse(wxEVT_MOTION, handle + wxPoint(20, 120));
    site.Mouse(wxEVT_LEFT_UP, handle + wxPoint(20, 120));
    wxRect box = phone->Rect;
    ASSERT_TRUE(form->InDropArea(box)) << form->Rect.x << "," << form->Rect.y << " " << form->Rect.width << "x"
                                       << form->Rect.height;

    ScratchFolder scratch("orvelle-membership");
    const fs::path root = scratch.Path() / "site";
    fs::create_directories(root);
    wxString out = wxString(root.string()) + "/";
    ASSERT_TRUE(site.doc.GeneratePage(nullptr, site.item, false, 0, out, false, nullptr));
    const std::string page = ServedRead(root / "index.php");
    const std::vector<ServedPart> parts =
        PostedParts(page, "contact", {{"email", "visitor@example.org"}, {"phone", "555-0100"}});
    std::vector<std::string> names;
    for (const ServedPart& part : parts)
        names.push_back(part.name);
    EXPECT_NE(std::find(names.begin(), names.end(), "phone"), names.end()) << page;

    SendmailStandIn sendmail(scratch.Path());
    ChildProcess server;
    const int port = StartPhpServerWithMail(server, php, sendmail, root);
    ASSERT_NE(port, 0);
    const ServedAnswer answer = ServedPost(port, "/index.php", parts);
    EXPECT_LT(answer.status, 400) << answer.body.substr(0, 300);
    const std::vector<ServedMail> mails = sendmail.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].Get("To"), "owner@example.com");
    EXPECT_NE(mails[0].body.find("visitor@example.org"), std::string::npos) << mails[0].body;
    EXPECT_NE(mails[0].body.find("555-0100"), std::string::npos) << mails[0].body;
    server.Stop();
}

// Form1 at 20,20, 301 by 300, with a submit button: a text area whose Size
// row makes it reach 2 pixels past the form's right edge, and an edit box
// whose Position row puts 12 of its 23 rows inside across the bottom edge.
// Each is written inside the form element; filled in Chromium and sent, its
// line is in the mail.
TEST(FormMembershipServer, AFieldReachingPastTheFormsEdgeIsPostedFromTheBrowserAndMailed)
{
    REQUIRE_DISPLAY();
    const std::string php = ChildProcess::Find("php");
    if (php.empty())
        GTEST_SKIP() << "php is not installed (Debian: php-cli); scripts/setup installs it";
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    struct Case
    {
        const char* what;
        bool textArea;
        wxRect drawn;        // inside the form
        const char* row;     // the row that takes it past the edge
        wxVariant value;
        wxRect ends;
    };
    const Case cases[] = {
        {"2 px past the right edge", true, wxRect(40, 240, 200, 61), "Size", WXVARIANT(wxSize(283, 61)),
         wxRect(40, 240, 283, 61)},
        {"across the bottom edge", false, wxRect(40, 200, 200, 23), "Position", WXVARIANT(wxPoint(40, 308)),
         wxRect(40, 308, 200, 23)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EditorTestSite site(true, wxSize(800, 600));
        auto* rows = new wxPropertyGridManager(site.frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 500));
        rows->AddPage("Properties");
        rows->Hide();
        CBaseTool::g_toolType = 16000;
        site.Page().FileExtension = "php";
        auto* form = site.Add(new CWebForm(wxRect(20, 20, 301, 300)));
        form->Name = "Form1";
        form->EnableFormProcessor = true;
        form->EncodingType = "multipart/form-data";
        form->EmailAddress = "owner@example.com";
        auto* send = site.Add(new CWebButton(wxRect(40, 40, 80, 25), CWebButton::KindPushButton));
        send->Name = "Button1";
        CZelvanObject* field =
            c.textArea ? static_cast<CZelvanObject*>(site.Add(new CWebTextArea(c.drawn))) : site.Add(new CWebEditbox(c.drawn));
        field->Name = c.textArea ? "TextArea1" : "Editbox1";
        site.Page().CheckPoint();
        ASSERT_EQ(field->ContainerID, form->ObjectID);

        site.view->Select(field, false);
        TypeInspectorRow(site, *rows, *field, c.row, c.value);
        ASSERT_EQ(field->Rect, c.ends);
        EXPECT_EQ(field->ContainerID, form->ObjectID);

        ScratchFolder scratch("orvelle-membership-edge");
        const fs::path root = scratch.Path() / "site";
        fs::create_directories(root);
        wxString out = wxString(root.string()) + "/";
        ASSERT_TRUE(site.doc.GeneratePage(nullptr, site.item, false, 0, out, false, nullptr));

        SendmailStandIn sendmail(scratch.Path());
        ChildProcess server;
        const int port = StartPhpServerWithMail(server, php, sendmail, root);
        ASSERT_NE(port, 0);
        HeadlessBrowser browser;
        ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
        ASSERT_TRUE(browser.Navigate("http://127.0.0.1:" + std::to_string(port) + "/index.php")) << browser.Error();
        const std::string id = field->Name.ToStdString();
        EXPECT_EQ(browser.Evaluate("document.getElementById('" + id + "').form ? "
                                   "document.getElementById('" + id + "').form.name : ''")
                      .AsString(),
                  "Form1");
        browser.Evaluate("document.getElementById('" + id + "').value = 'Entered past the edge'");
        ASSERT_TRUE(browser.ClickElement("#Button1"));
        EXPECT_TRUE(browser.WaitFor("document.body && document.body.innerText.includes('Thank you')", 120000))
            << browser.Evaluate("document.body.innerHTML").AsString();
        server.Stop();

        const std::vector<ServedMail> mails = sendmail.Mails();
        ASSERT_EQ(mails.size(), 1u);
        EXPECT_NE(mails[0].body.find(id + " : Entered past the edge\n"), std::string::npos) << mails[0].body;
    }
}
