// Pages are written from the form membership rule: a field a visitor fills
// that stands on no form is named in the publish's list, and writing a
// page built inside its master page leaves the master's ids and members as
// they were, however often it is written.

#include "document/PublishProblemLog.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "objects/containers/WebContentPlaceHolder.h"
#include "objects/forms/WebButton.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebForm.h"
#include "objects/forms/WebRecaptcha.h"
#include "objects/forms/WebTextArea.h"
#include "support/PhpFormServer.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct FormRuleSite
{
    CZelvanDoc doc;

    CZelvanPageItem* AddPage(const char* name)
    {
        wxString text = name;
        return doc.FindPageID(doc.AddPage(text, -1));
    }
    template <typename Object> Object* Add(CZelvanPageItem* item, Object* object, const char* name)
    {
        doc.Add(item, object);
        object->Name = name;
        return object;
    }
    // Writes the page alone into the folder, collecting the problems and
    // warnings as publishing does.
    void Write(CZelvanPageItem* item, const ScratchFolder& folder, wxArrayString& problems, wxArrayString& warnings)
    {
        CPublishProblemLog log;
        wxString out = wxString::FromUTF8(folder.Path().string()) + "/";
        EXPECT_TRUE(doc.GeneratePage(nullptr, item, false, 0, out, false, nullptr));
        problems = log.GetProblems();
        warnings = log.GetWarnings();
    }
};

// Every object's id and container, and every form's members.
std::vector<std::string> IdsOf(const CZelvanPage& page)
{
    std::vector<std::string> ids;
    for (const CZelvanObject* object : page.Objects)
    {
        std::string line = object->Name.ToStdString() + " " + std::to_string(object->ObjectID) + " in "
            + std::to_string(object->ContainerID);
        if (const auto* form = wxDynamicCast(object, CWebForm))
            for (int id : form->MemberIds)
                line += " " + std::to_string(id);
        ids.push_back(line);
    }
    return ids;
}
} // namespace

// Only a field a visitor fills, on no form and without events of its own, is
// named among the publish's warnings: once, with its page and its name. The
// page is written as drawn.
TEST(DocumentPageWriterFormRule, AFieldOnNoFormIsNamedWhenThePageIsPublished)
{
    REQUIRE_DISPLAY();
    FormRuleSite site;
    CZelvanPageItem* item = site.AddPage("index");
    site.Add(item, new CWebForm(wxRect(20, 20, 301, 300)), "Form1");
    // Inside, and two pixels past the form's right edge: both are the form's.
    site.Add(item, new CWebEditbox(wxRect(40, 40, 200, 22)), "Inside");
    site.Add(item, new CWebTextArea(wxRect(40, 240, 283, 61)), "TextArea1");
    site.Add(item, new CWebEditbox(wxRect(400, 40, 200, 22)), "Stray");
    site.Add(item, new CWebButton(wxRect(400, 80, 13, 13), CWebButton::KindCheckbox), "Agree");
    site.Add(item, new CWebButton(wxRect(400, 120, 80, 25), CWebButton::KindPushButton), "Go");
    auto* scripted = site.Add(item, new CWebEditbox(wxRect(400, 160, 200, 22)), "Scripted");
    CEventEx event;
    event.Event = "onchange";
    event.Action = CEventEx::ActionSetImage;
    event.Target = "Image1";
    scripted->Events.Add(event);

    ScratchFolder folder("orvelle-unsent-fields");
    wxArrayString problems;
    wxArrayString warnings;
    site.Write(item, folder, problems, warnings);
    EXPECT_TRUE(problems.IsEmpty()) << wxJoin(problems, '\n');
    const char* const tail = " stands on no form: no form sends what a visitor enters in it. Move it onto the form "
                             "that is to send it.";
    wxArrayString expected;
    expected.Add(wxString("Page \"index.html\", object \"Stray\": The field \"Stray\"") + tail);
    expected.Add(wxString("Page \"index.html\", object \"Agree\": The field \"Agree\"") + tail);
    EXPECT_EQ(warnings, expected) << wxJoin(warnings, '\n');
    const std::string page = ServedRead(folder.Path() / "index.html");
    for (const char* id : {"Inside", "TextArea1", "Go", "Scripted", "Stray", "Agree"})
        EXPECT_NE(page.find(std::string("id=\"") + id + "\""), std::string::npos) << id;
}

// The master page's form, its member field, a CAPTCHA and a field reaching
// past the form's edge that the page held as no member: the page built
// inside it writes both inside the master's form element, and after it was
// written twice every id, container and member list of both pages is what
// it was.
TEST(DocumentPageWriterFormRule, APageInsideItsMasterIsWrittenByTheRuleAndKeepsTheMastersIds)
{
    REQUIRE_DISPLAY();
    FormRuleSite site;
    CZelvanPageItem* master = site.AddPage("master");
    master->Page.FileExtension = "php";
    auto* form = site.Add(master, new CWebForm(wxRect(10, 10, 400, 300)), "mform");
    auto* field = site.Add(master, new CWebEditbox(wxRect(20, 20, 200, 24)), "topic");
    form->AddObject(field->ObjectID);
    field->ContainerID = form->ObjectID;
    auto* captcha = site.Add(master, new CWebRecaptcha(wxRect(40, 250, 318, 129)), "Captcha1");
    captcha->PrivateKey = "secret";
    captcha->PublicKey = "public";
    site.Add(master, new CWebContentPlaceHolder(wxRect(420, 10, 400, 400)), "holder");
    // Stored as no member, reaching past the form's bottom edge.
    site.Add(master, new CWebEditbox(wxRect(300, 300, 200, 24)), "past");

    CZelvanPageItem* content = site.AddPage("content");
    content->Page.FileExtension = "php";
    content->Page.EnableMasterFrame = true;
    content->Page.MasterFrame = wxString::Format("smartlink://page%05d", master->PageID);
    auto* own = site.Add(content, new CWebForm(wxRect(10, 10, 300, 200)), "cform");
    auto* words = site.Add(content, new CWebEditbox(wxRect(20, 20, 200, 24)), "words");
    own->AddObject(words->ObjectID);
    words->ContainerID = own->ObjectID;

    const std::vector<std::string> masterBefore = IdsOf(master->Page);
    const std::vector<std::string> contentBefore = IdsOf(content->Page);
    ScratchFolder folder("orvelle-master-ids");
    for (int write = 1; write <= 2; ++write)
    {
        SCOPED_TRACE(write);
        wxArrayString problems;
        wxArrayString warnings;
        site.Write(content, folder, problems, warnings);
        EXPECT_TRUE(problems.IsEmpty()) << wxJoin(problems, '\n');
        EXPECT_EQ(IdsOf(master->Page), masterBefore);
        EXPECT_EQ(IdsOf(content->Page), contentBefore);
        const std::string page = ServedRead(folder.Path() / "content.php");
        const size_t start = page.find("<form name=\"mform\"");
        ASSERT_NE(start, std::string::npos);
        const size_t end = page.find("</form>", start);
        for (const char* mark : {"id=\"topic\"", "recaptcha_get_html(", "id=\"past\""})
        {
            const size_t at = page.find(mark);
            EXPECT_TRUE(start < at && at < end) << mark;
        }
    }
}
