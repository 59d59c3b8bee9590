// A field that the user brings into a form on the canvas is published inside
// the form element: what a visitor types into it is posted with the form,
// reaches PHP's own server and arrives in the form processor's mail.

#include "editor/EditorTestSite.h"

#include "editor/BaseTool.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebForm.h"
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
