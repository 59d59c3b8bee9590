/*
 * Imports HTML through CImportHtmlThread and compares what ends up on a document page with what
 * the markup asked for. The fixture's Import runs the thread to its end and then, only for a
 * ResultDone, lets CreatePageObjects turn the thread's records into page objects; the stop test
 * drives the thread by hand instead. Pages come from a local web server or from files in scratch
 * folders, and the server's log of requests shows what was fetched. Page objects are checked by
 * their index, so the order in which the import makes them is part of what is tested.
 */
#include "support/TestSupport.h"

#include "support/LocalHttpServer.h"
#include "support/PictureBytes.h"
#include "support/ScratchEnvironment.h"

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanImage.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "foundation/wxSerialize.h"
#include "html/ImportHtmlThread.h"
#include "objects/containers/WebInlineFrame.h"
#include "objects/forms/WebButton.h"
#include "objects/forms/WebCombobox.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebFileUpload.h"
#include "objects/forms/WebForm.h"
#include "objects/forms/WebTextArea.h"
#include "objects/images/WebImage.h"
#include "objects/text/WebHtml.h"
#include "objects/text/WebText.h"

#include <wx/filename.h>
#include <wx/mstream.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using PictureBytes::BlackPng;
using PictureBytes::PngHeader;

namespace
{
// The class an imported field is made of: its own kind once that kind can
// be saved, an HTML snippet until then.
const wxClassInfo* FieldClass(const wxClassInfo* kind)
{
    // The registry is asked at run time, so an expectation built with this follows the registry: a
    // registered kind expects its own class, any other expects CWebHtml. The returned pointer can
    // be compared directly with GetClassInfo().
    return CObjectKindRegistry::Get().IsObjectClassName(kind->GetClassName()) ? kind : wxCLASSINFO(CWebHtml);
}

// A document with one empty page, a private home folder (so that the
// "import" folder is private to the test) and a local web server.
class HtmlImportTest : public ::testing::Test
{
protected:
    // A fatal assertion here keeps the test body from running, so the tests may use server and
    // item without checking them again.
    void SetUp() override
    {
        // As the program does at its start: pictures are decoded to be taken.
        PictureBytes::EnsureImageHandlers();
        ASSERT_TRUE(server.Start());
        wxString name = "imported";
        // The page is looked up by the ID that AddPage returned. item is a borrowed pointer that
        // nothing here deletes, and it is used for as long as doc lives.
        item = doc.FindPageID(doc.AddPage(name, -1));
        ASSERT_NE(item, nullptr);
    }

    // Runs the import on its thread, then makes the objects as the main
    // frame does; returns the thread for its result and records.
    std::unique_ptr<CImportHtmlThread> Import(const wxString& source, bool local)
    {
        // The thread has to be joinable: Wait is called on it below and the unique_ptr deletes it,
        // while a detached wxThread would delete itself.
        auto thread = std::make_unique<CImportHtmlThread>(source, local, &doc, item);
        // The object count and the title are noted before the thread runs, so that the checks
        // after Wait can tell whether it touched the page. The count need not be zero, because a
        // test may import more than once.
        const size_t before = Page().Objects.size();
        const wxString title = Page().Title;
        EXPECT_EQ(thread->Create(), wxTHREAD_NO_ERROR);
        EXPECT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
        // Only after Wait may the result, the records and the page be read, since until then the
        // import thread may still be working.
        thread->Wait();
        // The thread itself leaves the page alone.
        EXPECT_EQ(Page().Objects.size(), before);
        EXPECT_EQ(Page().Title, title);
        // Objects are made on the calling thread and only for a completed import. After any other
        // result added keeps its earlier value, which is 0 if no import of the test has succeeded.
        if (thread->m_nResult == CImportHtmlThread::ResultDone)
            added = thread->CreatePageObjects();
        return thread;
    }
    std::unique_ptr<CImportHtmlThread> ImportServed(const std::string& html, const std::string& target = "/site/page.html")
    {
        // The target matters beyond naming the page, because relative addresses resolve against
        // it: with the default /site/page.html, img/pic.png is asked for as /site/img/pic.png.
        Serve(target, html);
        return Import(Url(target), false);
    }
    void Serve(const std::string& target, const std::string& body, int status = 200)
    {
        LocalHttpServer::Route route;
        route.status = status;
        route.body = body;
        server.SetRoute(target, std::move(route));
    }
    wxString Url(const std::string& target) const { return wxString(server.Url(target)); }
    CZelvanPage& Page() { return item->Page; }
    // Gives null past the end, so a test has to assert the number of objects before it uses the
    // result without a check.
    CZelvanObject* At(size_t index) { return index < Page().Objects.size() ? Page().Objects[index] : nullptr; }
    static wxString Text(CZelvanObject* object)
    {
        // An object of another kind gives a marker text instead of a null access, so a wrong kind
        // shows up as a readable mismatch.
        auto* text = dynamic_cast<CWebText*>(object);
        return text ? text->Buffer().GetText() : wxString("(not text)");
    }
    bool Requested(const std::string& target) const
    {
        // The whole target is compared, so asking for /slow1.png is not satisfied by a request for
        // /slow10.png.
        for (const LocalHttpServer::Request& request : server.Requests())
            if (request.target == target)
                return true;
        return false;
    }

    // The order of these members matters: homeScope reads home.Path(), so home has to be built
    // first, and HOME is already replaced when server and doc are built. Destruction runs the
    // other way round.
    ScratchFolder home{"orvelle-home"};
    EnvOverride homeScope{"HOME", home.Path().c_str()};
    LocalHttpServer server;
    CZelvanDoc doc;
    CZelvanPageItem* item = nullptr;
    // What the last successful CreatePageObjects returned. It stays 0 while no import has reached
    // ResultDone.
    int added = 0;
};

// Positions inside the form's element are relative to it. The div written with a blank in
// "position: absolute" makes no object of its own: only its inner span does, at the span's own 7,8
// without the outer 1 added.
const char* const AbsolutePage = R"(<!DOCTYPE html>
<html><head><title>Shop &amp; more</title>
<meta name="Author" content="Ann"><meta name="DESCRIPTION" content="All we sell"><meta name="robots" content="x">
<script>var a = "<div>";</script>
</head><body>
<div style="position:absolute;left:10px;top:20px;width:300px;height:40px">
  Hello &lt;world&gt;
</div>
<div style="position:absolute;left:5px;top:100px;width:64px;height:48px"><a href="shop.html" target="_blank"><img src="img/pic.png" alt="Picture">caption</a></div>
<div style="position: absolute;left:1px"><span style="position:absolute;left:7px;top:8px;width:9px;height:10px">inner</span></div>
<div style="position:absolute;left:400px;top:50px;width:300px;height:200px"><form action="send.php" method="post" name="order" accept-charset="UTF-8">
  <div style="position:absolute;left:10px;top:10px;width:80px;height:20px"><input type="text" name="who" value="me"></div>
  <div style="position:absolute;left:10px;top:40px;width:80px;height:20px"><input type="checkbox" name="ok"></div>
  <div style="position:absolute;left:10px;top:70px;width:80px;height:20px"><select name="n"><option value="1">One</option><option value="2">Two</option></select></div>
  <div style="position:absolute;left:10px;top:100px;width:80px;height:20px"><textarea name="t">typed</textarea></div>
  <div style="position:absolute;left:10px;top:130px;width:80px;height:20px"><input type="submit" value="Send"></div>
  <div style="position:absolute;left:10px;top:160px;width:80px;height:20px"><input type="file" name="f"></div>
  <div style="position:absolute;left:90px;top:160px;width:80px;height:20px"><input type="hidden" name="h"></div>
  <div style="position:absolute;left:100px;top:10px;width:80px;height:20px"><iframe src="x.html" name="side"></iframe></div>
  <div style="position:absolute;left:100px;top:40px;width:20px;height:20px"><img src="img/pic.png"></div>
</form></div>
<div style="position:absolute;left:0px;top:300px;width:90px;height:30px"><button name="b">Press</button></div>
</body></html>)";
} // namespace

TEST_F(HtmlImportTest, AbsoluteLayoutMakesOneObjectPerPositionedElement)
{
    // The page uses this picture twice, once alone and once in the form, which is what gives the
    // two file names pic.png and pic_1.png further down.
    const std::string picture = BlackPng(3, 2);
    Serve("/site/img/pic.png", picture);
    auto thread = ImportServed(AbsolutePage);
    ASSERT_EQ(thread->m_nResult, CImportHtmlThread::ResultDone);
    EXPECT_FALSE(thread->IsFluidLayout());

    // The title keeps its entity as written, unlike the text objects, whose entities are decoded.
    EXPECT_EQ(Page().Title, "Shop &amp; more");
    // The names of meta elements match in any case, as "Author" and "DESCRIPTION" show. The robots
    // entry goes nowhere, and without a keywords entry Keywords is empty.
    EXPECT_EQ(Page().Author, "Ann");
    EXPECT_EQ(Page().Description, "All we sell");
    EXPECT_EQ(Page().Keywords, "");

    struct Expected
    {
        const wxClassInfo* kind;
        wxRect rect;
    };
    // Listed in the order of the markup, and later checks rely on the indexes: 3 is the form, 4 to
    // 11 are its members and 12 is the button outside. The form lies at 400,50, so a field at
    // 10,10 in it lands at 410,60 and the frame at 100,10 lands at 500,60.
    const Expected expected[] = {
        {wxCLASSINFO(CWebText), wxRect(10, 20, 300, 40)},
        {wxCLASSINFO(CWebImage), wxRect(5, 100, 64, 48)},
        {wxCLASSINFO(CWebText), wxRect(7, 8, 9, 10)},
        {wxCLASSINFO(CWebForm), wxRect(400, 50, 300, 200)},
        {FieldClass(wxCLASSINFO(CWebEditbox)), wxRect(410, 60, 80, 20)},
        {FieldClass(wxCLASSINFO(CWebButton)), wxRect(410, 90, 80, 20)},
        {FieldClass(wxCLASSINFO(CWebCombobox)), wxRect(410, 120, 80, 20)},
        {FieldClass(wxCLASSINFO(CWebTextArea)), wxRect(410, 150, 80, 20)},
        {FieldClass(wxCLASSINFO(CWebButton)), wxRect(410, 180, 80, 20)},
        {FieldClass(wxCLASSINFO(CWebFileUpload)), wxRect(410, 210, 80, 20)},
        {wxCLASSINFO(CWebInlineFrame), wxRect(500, 60, 80, 20)},
        {wxCLASSINFO(CWebImage), wxRect(500, 90, 20, 20)},
        {FieldClass(wxCLASSINFO(CWebButton)), wxRect(0, 300, 90, 30)},
    };
    // This has to stop the test on a mismatch, because the loop below uses At(i) without a null
    // check.
    ASSERT_EQ(Page().Objects.size(), std::size(expected));
    EXPECT_EQ(added, static_cast<int>(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        EXPECT_EQ(At(i)->GetClassInfo(), expected[i].kind) << i;
        EXPECT_EQ(At(i)->Rect, expected[i].rect) << i;
    }

    // Text: trimmed, entities decoded.
    EXPECT_EQ(Text(At(0)), "Hello <world>");
    EXPECT_EQ(Text(At(2)), "inner");

    // The picture comes from the page's address into the import's folder;
    // the link is made a web address of the page's site.
    auto* image = static_cast<CWebImage*>(At(1));
    // The word "caption" next to the picture makes no object, as the table above has only the
    // picture for that element.
    EXPECT_EQ(image->AlternateText, "Picture");
    EXPECT_EQ(image->Link, Url("/site/shop.html"));
    EXPECT_EQ(image->LinkTarget, "_blank");
    const wxString folder = thread->GetDownloadFolder();
    ASSERT_FALSE(folder.empty());
    // The folder must be a direct child of the import folder. Going through DirName makes the
    // comparison independent of a separator at the end of GetImportFolder's result.
    EXPECT_EQ(wxFileName(folder).GetPath(), wxFileName::DirName(GetImportFolder()).GetPath());
    EXPECT_EQ(image->FileName, folder + "/pic.png");
    EXPECT_EQ(ReadFile(image->FileName.ToStdString()), picture);

    // Fields, the frame and the picture join the form, which a picture or
    // frame among its fields does not swallow (the hidden field makes
    // nothing); the button outside stays alone.
    auto* form = static_cast<CWebForm*>(At(3));
    EXPECT_EQ(form->AcceptCharset, "UTF-8");
    // Asserted rather than expected, because the loop indexes MemberIds with i - 4: objects 4 to
    // 11 stand for members 0 to 7.
    ASSERT_EQ(form->MemberIds.size(), 8u);
    for (size_t i = 4; i <= 11; ++i)
    {
        // Membership is stored on both sides, as the form's ID in each member and as the member's
        // ID in the form, and the two must agree in content and order.
        EXPECT_EQ(At(i)->ContainerID, form->ObjectID) << i;
        EXPECT_EQ(form->MemberIds[i - 4], At(i)->ObjectID) << i;
    }
    auto* frame = static_cast<CWebInlineFrame*>(At(10));
    // The address of a frame stays as it was written, unlike the link of the picture above, which
    // was made a full web address.
    EXPECT_EQ(frame->URL, "x.html");
    EXPECT_EQ(frame->FrameName, "side");
    EXPECT_EQ(static_cast<CWebImage*>(At(11))->FileName, folder + "/pic_1.png");
    // An object that belongs to no form has -1 as its container.
    EXPECT_EQ(At(12)->ContainerID, -1);
    EXPECT_EQ(At(0)->ContainerID, -1);

    // The cast gives null while fields are imported as snippets. Objects 5, 8 and 12 get their
    // class from the same FieldClass call, so one successful cast vouches for all three. There is
    // no else branch here, whereas an edit box, text area or file upload that comes in as a
    // snippet is a failure.
    if (auto* button = dynamic_cast<CWebButton*>(At(5)))
    {
        EXPECT_EQ(button->kind, CWebButton::KindCheckbox);
        EXPECT_EQ(static_cast<CWebButton*>(At(8))->kind, CWebButton::KindPushButton);
        EXPECT_EQ(static_cast<CWebButton*>(At(12))->kind, CWebButton::KindPushButton);
    }
    if (auto* editbox = dynamic_cast<CWebEditbox*>(At(4)))
    {
        EXPECT_EQ(editbox->inputName, "who");
        EXPECT_EQ(editbox->value, "me");
    }
    else
        ADD_FAILURE() << "the edit box kind is registered";
    if (auto* textArea = dynamic_cast<CWebTextArea*>(At(7)))
    {
        EXPECT_EQ(textArea->inputName, "t");
        EXPECT_EQ(textArea->value, "typed");
    }
    else
        ADD_FAILURE() << "the text area kind is registered";
    if (auto* upload = dynamic_cast<CWebFileUpload*>(At(9)))
        EXPECT_EQ(upload->inputName, "f");
    else
        ADD_FAILURE() << "the file upload kind is registered";
    if (auto* combobox = dynamic_cast<CWebCombobox*>(At(6)))
    {
        const wxArrayString& items = combobox->items;
        ASSERT_EQ(items.size(), 2u);
        // An item packs the option's text first and its value second, separated by bars; the third
        // part is "No" for both options here.
        EXPECT_EQ(items[0], "One|1|No");
        EXPECT_EQ(items[1], "Two|2|No");
    }
    // Snippets carry the field as it was written.
    const char* const markup[] = {"<input type=\"text\" name=\"who\" value=\"me\">",
                                  "<input type=\"checkbox\" name=\"ok\">",
                                  "<select name=\"n\"><option value=\"1\">One</option><option value=\"2\">Two</option>"
                                  "</select>",
                                  "<textarea name=\"t\">typed</textarea>",
                                  "<input type=\"submit\" value=\"Send\">",
                                  "<input type=\"file\" name=\"f\">"};
    // Objects 4 to 9 pair with markup entries 0 to 5. Those made as a real field kind give null in
    // the cast and are skipped, since their values are checked above.
    for (size_t i = 4; i <= 9; ++i)
    {
        if (auto* snippet = dynamic_cast<CWebHtml*>(At(i)))
            EXPECT_EQ(snippet->HTML, markup[i - 4]) << i;
    }
    if (auto* snippet = dynamic_cast<CWebHtml*>(At(12)))
        EXPECT_EQ(snippet->HTML, "<button name=\"b\">Press</button>");

    // Records keep what the field kinds do not hold yet.
    const auto& records = thread->GetImportedObjects();
    // Records and page objects share their indexes here, so record 3 belongs to the form and
    // record 8 to the submit button.
    EXPECT_EQ(records[3].action, "send.php");
    // The form was written with method="post", which is recorded as 0.
    EXPECT_EQ(records[3].method, 0);
    // The checkbox has no value attribute, and its record stays empty rather than taking the "on"
    // that a browser would send.
    EXPECT_EQ(records[5].value, "");
    EXPECT_EQ(records[8].buttonType, 1);
    EXPECT_EQ(records[8].value, "Send");
    EXPECT_EQ(records[7].text, "typed");
    EXPECT_EQ(records[10].link, "x.html");
    EXPECT_EQ(records[12].value, "Press");
}

TEST_F(HtmlImportTest, AbsoluteModeIsChosenByTheExactTextAnywhere)
{
    // Only in the style sheet: elements without it in their own style are
    // walked for one that has it.
    auto thread = ImportServed("<html><head><style>.x{position:absolute}</style></head><body>"
                               "<p class=x>free text</p>"
                               "<div style=\"position:absolute;left:3;top:4;width:abc;height:-5px\">t</div>"
                               "</body></html>");
    // The text position:absolute also stands in the style sheet, and one occurrence anywhere is
    // enough to turn fluid layout off for the whole page.
    EXPECT_FALSE(thread->IsFluidLayout());
    // The paragraph gives nothing: in absolute mode text outside a positioned element is dropped.
    ASSERT_EQ(Page().Objects.size(), 1u);
    // A number without a unit counts as pixels, so 3 and 4 are taken as they are. A width that is
    // no number and a negative height both become 0.
    EXPECT_EQ(At(0)->Rect, wxRect(3, 4, 0, 0));
    EXPECT_EQ(Text(At(0)), "t");
}

TEST_F(HtmlImportTest, FluidLayoutStacksTextAndPicturesKeepingBlanksBetweenWords)
{
    // Only a.png is served. The request for missing.png fails, which gives the page one loaded
    // picture and one that could not be fetched.
    Serve("/site/a.png", BlackPng(30, 20));
    auto thread = ImportServed("<html><body>\n"
                               "<p>First   <b>bold</b> word\n and <i>x</i>y</p>\n"
                               "<p>Before <img src=\"a.png\"> after</p>\n"
                               "<p><img src=\"missing.png\"></p>"
                               "<form><input value=\"no\"></form><script>skip()</script>"
                               "<div>Last &amp; end</div>"
                               "</body></html>");
    ASSERT_EQ(thread->m_nResult, CImportHtmlThread::ResultDone);
    EXPECT_TRUE(thread->IsFluidLayout());
    // Five objects come from three paragraphs and the div; the form with its input and the script
    // add none.
    ASSERT_EQ(Page().Objects.size(), 5u);

    // Runs of blanks and line breaks shrink to one blank, and inline elements add none of their
    // own, which is why x and y stay joined.
    EXPECT_EQ(Text(At(0)), "First bold word and xy");
    ASSERT_TRUE(At(1)->IsKindOf(wxCLASSINFO(CWebImage)));
    // The words on both sides of the picture become one text, placed after the picture although
    // "Before" precedes it in the markup.
    EXPECT_EQ(Text(At(2)), "Before after");
    ASSERT_TRUE(At(3)->IsKindOf(wxCLASSINFO(CWebImage)));
    EXPECT_EQ(Text(At(4)), "Last & end");

    // Stacked from the top at the left edge: text 800 wide and as high as
    // it needs, a loaded picture at its own size, a missing one 100 by 100.
    int top = 0;
    // Each object must begin exactly where the one before it ends, with no gap, so top is the sum
    // of the heights so far.
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(At(i)->Rect.x, 0) << i;
        EXPECT_EQ(At(i)->Rect.y, top) << i;
        top += At(i)->Rect.height;
    }
    for (size_t i : {0u, 2u, 4u})
    {
        EXPECT_EQ(At(i)->Rect.width, 800) << i;
        // The height of a text depends on the fonts of the machine, so only a plausible range for
        // a single line is checked.
        EXPECT_GT(At(i)->Rect.height, 5) << i;
        EXPECT_LT(At(i)->Rect.height, 60) << i;
    }
    EXPECT_EQ(At(1)->Rect.GetSize(), wxSize(30, 20));
    EXPECT_EQ(At(3)->Rect.GetSize(), wxSize(100, 100));
    // The picture that could not be fetched keeps its web address.
    EXPECT_EQ(static_cast<CWebImage*>(At(3))->FileName, Url("/site/missing.png"));
}

TEST_F(HtmlImportTest, BodyRulesSetThePageBackgroundInOrder)
{
    // Two body rules from different places are applied in the order of the markup: the style
    // element first, then the linked sheet. The test shows which properties a later rule
    // overwrites, clears or leaves alone.
    const std::string tile = BlackPng(4, 4);
    Serve("/site/img/tile.png", tile);
    Serve("/site/css/look.css", "body { margin: 0; background-repeat: repeat-y }");
    auto thread = ImportServed("<html><head>"
                               "<style>body { background-color: #102030; background-image: url('img/tile.png');"
                               " background-repeat: no-repeat; background-position: center bottom }</style>"
                               "<link rel=stylesheet href=\"css/look.css\">"
                               "</head><body><p>x</p></body></html>");
    ASSERT_EQ(thread->m_nResult, CImportHtmlThread::ResultDone);
    EXPECT_TRUE(Requested("/site/css/look.css"));
    // The later rule has no colour and no picture: the colour stays, the
    // picture name is emptied and the mode stays "Image"; its repeat wins.
    EXPECT_EQ(Page().BackgroundColor, wxColour(0x10, 0x20, 0x30));
    EXPECT_EQ(Page().BackgroundMode, 1);
    EXPECT_EQ(Page().BackgroundImage, "");
    // The linked sheet's repeat-y gives 2 and replaces the no-repeat of the first rule.
    EXPECT_EQ(Page().Repeat, 2);
    EXPECT_EQ(Page().HorizontalAlignment, 0);
    EXPECT_EQ(Page().VerticalAlignment, 0);
    // The first rule's picture was already fetched when the second rule emptied the name, so its
    // file is still in the folder.
    EXPECT_EQ(ReadFile(fs::path(thread->GetDownloadFolder().ToStdString()) / "tile.png"), tile);
}

TEST_F(HtmlImportTest, BackgroundPictureIsFetchedIntoTheImportFolder)
{
    const std::string tile = BlackPng(4, 4);
    // The rule names ../img/tile.png and the page is /site/page.html, so the address climbs out of
    // /site and becomes /img/tile.png.
    Serve("/img/tile.png", tile);
    const wxColour before = Page().BackgroundColor;
    auto thread = ImportServed("<html><head><style>body { margin:0 }</style>"
                               "<style>body{background-image:url(../img/tile.png);background-position:right}</style>"
                               "</head><body>t</body></html>");
    // Neither body rule names a colour, so the page must keep the one it had before the import.
    EXPECT_EQ(Page().BackgroundColor, before);
    EXPECT_EQ(Page().BackgroundMode, 1);
    EXPECT_EQ(Page().BackgroundImage, thread->GetDownloadFolder() + "/tile.png");
    EXPECT_EQ(Page().HorizontalAlignment, 2);
    EXPECT_EQ(ReadFile(Page().BackgroundImage.ToStdString()), tile);
}

TEST_F(HtmlImportTest, FailuresGiveTheirResultAndNoObjects)
{
    Serve("/picture.png", BlackPng(2, 2));
    Serve("/empty.html", "");
    Serve("/nohtml.html", "<body><p>no html element</p></body>");
    // The body is a valid page on purpose: the status alone has to make the import fail.
    Serve("/error.html", "<html><body>x</body></html>", 500);
    struct Case
    {
        wxString source;
        bool local;
        int result;
    };
    // The last three sources fall to local rules or to odd content: a page without an html element
    // still counts as done but makes nothing, and a folder given as a local page cannot be opened.
    // A bare path and a file: address fail when local is false, whether or not the file exists.
    const Case cases[] = {
        {Url("/missing.html"), false, CImportHtmlThread::ResultOpenFailed},
        {Url("/error.html"), false, CImportHtmlThread::ResultOpenFailed},
        {"ftp://127.0.0.1/page.html", false, CImportHtmlThread::ResultOpenFailed},
        {"/etc/hostname", false, CImportHtmlThread::ResultOpenFailed},
        {"file:///etc/hostname", false, CImportHtmlThread::ResultOpenFailed},
        {Url("/picture.png"), false, CImportHtmlThread::ResultWrongFormat},
        {Url("/empty.html"), false, CImportHtmlThread::ResultWrongFormat},
        {Url("/nohtml.html"), false, CImportHtmlThread::ResultDone},
        {home.W("nothing-here.html"), true, CImportHtmlThread::ResultOpenFailed},
        {home.W(), true, CImportHtmlThread::ResultOpenFailed},
    };
    // The cases run on the same page, so an object left by one of them would also be noticed in
    // those that follow.
    for (const Case& c : cases)
    {
        auto thread = Import(c.source, c.local);
        EXPECT_EQ(thread->m_nResult, c.result) << c.source;
        EXPECT_TRUE(Page().Objects.empty()) << c.source;
        // None of these imports gets as far as a picture, and the folder's name stays empty.
        EXPECT_TRUE(thread->GetDownloadFolder().empty()) << c.source;
    }
}

TEST_F(HtmlImportTest, EveryImportFetchesIntoAFolderOfItsOwnUnderUniqueNames)
{
    Serve("/a/pic.png", BlackPng(1, 1));
    Serve("/b/pic.png", BlackPng(2, 2));
    Serve("/c/", BlackPng(3, 3));
    Serve("/a/pic.png?v=2", BlackPng(1, 1));
    const std::string html = "<html><body><img src=\"/a/pic.png\"><img src=\"/b/pic.png\">"
                             "<img src=\"/c/\"><img src=\"/a/pic.png?v=2\"></body></html>";
    auto first = ImportServed(html);
    const wxString folder = first->GetDownloadFolder();
    ASSERT_EQ(Page().Objects.size(), 4u);
    // The name is the last part of the address without its query, so /a/pic.png?v=2 is again
    // pic.png. A name already taken gets the next number, giving pic_1 and pic_2, and /c/ has no
    // last part and becomes "download".
    const wxString names[] = {"pic.png", "pic_1.png", "download", "pic_2.png"};
    const std::string bytes[] = {BlackPng(1, 1), BlackPng(2, 2), BlackPng(3, 3), BlackPng(1, 1)};
    for (size_t i = 0; i < 4; ++i)
    {
        const wxString file = static_cast<CWebImage*>(At(i))->FileName;
        EXPECT_EQ(file, folder + "/" + names[i]) << i;
        // Comparing the bytes shows that each name holds the picture of its own address and that
        // none was overwritten by a later one.
        EXPECT_EQ(ReadFile(file.ToStdString()), bytes[i]) << i;
    }

    // A second import of the same page neither shares nor replaces them.
    Page().DeleteContents();
    auto second = ImportServed(html);
    EXPECT_NE(second->GetDownloadFolder(), folder);
    EXPECT_EQ(static_cast<CWebImage*>(At(0))->FileName, second->GetDownloadFolder() + "/pic.png");
    size_t count = 0;
    // The first folder must still hold exactly its four files after the second import, with
    // nothing added, removed or left over from fetching.
    for (const auto& entry : fs::directory_iterator(folder.ToStdString()))
    {
        (void)entry;
        ++count;
    }
    EXPECT_EQ(count, 4u);
}

TEST_F(HtmlImportTest, CraftedWebPageNeverReachesLocalFiles)
{
    // A secret beside the page's would-be folder, and names that try to
    // climb out of the import folder.
    const fs::path secret = home / "secret.png";
    { std::ofstream(secret) << BlackPng(5, 5); }
    Serve("/evil.png", BlackPng(6, 6));
    // The target keeps its %2F as written, so that decoding them into slashes would turn the last
    // part of the address into a path with parent steps.
    Serve("/x/..%2F..%2Fescape.png", BlackPng(7, 7));
    const std::string local = secret.string();
    // The same file is named in every way a page can ask for one: as a style sheet, a background,
    // a picture and a link, both with file: and as a bare path. The page lies two folders deep on
    // the server, which the four parent steps of evil.png exceed.
    auto thread = ImportServed(
        "<html><head><link rel=stylesheet href=\"file://" + local + "\">"
        "<link rel=stylesheet href=\"" + local + "\">"
        "<style>body{background-image:url(file://" + local + ")}</style></head><body>"
        "<img src=\"file://" + local + "\">"
        "<img src=\"" + local + "\">"
        "<img src=\"../../../../evil.png\">"
        "<img src=\"/x/..%2F..%2Fescape.png\">"
        "<a href=\"file://" + local + "\"><img src=\"javascript:alert(1)\"></a>"
        "</body></html>",
        "/deep/er/page.html");
    ASSERT_EQ(thread->m_nResult, CImportHtmlThread::ResultDone);
    ASSERT_EQ(Page().Objects.size(), 5u);
    auto file = [this](size_t i) { return static_cast<CWebImage*>(At(i))->FileName; };

    // A refused address leaves the object in place with an empty file name, so the five pictures
    // keep their indexes.
    EXPECT_EQ(file(0), "");
    // A path on a web page is a path on its server.
    EXPECT_EQ(file(1), Url(local));
    // The server has nothing at that path. The request proves that the path was looked up there,
    // and the picture keeps the web address as any other that cannot be fetched.
    EXPECT_TRUE(Requested(local));
    const wxString folder = thread->GetDownloadFolder();
    // Parent steps beyond the server's root are dropped, so ../../../../evil.png from /deep/er/
    // ends at /evil.png.
    EXPECT_EQ(file(2), folder + "/evil.png");
    EXPECT_EQ(ReadFile(file(2).ToStdString()), BlackPng(6, 6));
    // Only the folder is checked and not the name: whatever is made of the encoded slashes, the
    // file must lie directly in the import's folder.
    EXPECT_EQ(wxFileName(file(3)).GetPath(), folder);
    EXPECT_EQ(ReadFile(file(3).ToStdString()), BlackPng(7, 7));
    EXPECT_EQ(file(4), "");
    EXPECT_EQ(static_cast<CWebImage*>(At(4))->Link, "");
    EXPECT_EQ(Page().BackgroundImage, "");
    // A refused background leaves the mode at 0 as well, so the page is not set to show a picture
    // it does not have.
    EXPECT_EQ(Page().BackgroundMode, 0);
    for (size_t i = 0; i < Page().Objects.size(); ++i)
    {
        EXPECT_NE(file(i), wxString(local)) << i;
        EXPECT_FALSE(file(i).Lower().StartsWith("file:")) << i;
    }
    // Nothing outside the import's folder was written.
    EXPECT_EQ(home.Names().size(), 2u); // ".Orvelle" and the secret
}

TEST_F(HtmlImportTest, LocalPageTakesLocalPicturesInPlaceAndFetchesWebOnes)
{
    // A folder apart from home, so the page's own files cannot be confused with what the import
    // writes under HOME.
    ScratchFolder site;
    fs::create_directories(site / "img");
    { std::ofstream(site / "img" / "local.png") << BlackPng(8, 9); }
    { std::ofstream(site / "look.css") << "body { background-color: red; background-image: url(img/local.png) }"; }
    // The server's address is known only at run time, which is why the page below is put together
    // with server.Url.
    Serve("/web.png", BlackPng(2, 3));
    { std::ofstream(site / "page.html") << "<html><head><link href=\"look.css\"></head><body>"
                                          "<img src=\"img/local.png\"><img src=\"" + server.Url("/web.png") + "\">"
                                          "</body></html>"; }
    auto thread = Import(site.W("page.html"), true);
    ASSERT_EQ(thread->m_nResult, CImportHtmlThread::ResultDone);
    ASSERT_EQ(Page().Objects.size(), 2u);
    // A local picture is referred to where it lies and is not copied into the download folder.
    EXPECT_EQ(static_cast<CWebImage*>(At(0))->FileName, site.W("img/local.png"));
    EXPECT_EQ(At(0)->Rect, wxRect(0, 0, 8, 9));
    EXPECT_EQ(static_cast<CWebImage*>(At(1))->FileName, thread->GetDownloadFolder() + "/web.png");
    // The second picture starts at 9 because the first one is 9 high.
    EXPECT_EQ(At(1)->Rect, wxRect(0, 9, 2, 3));
    // The link element has no rel attribute and its sheet is still read. Colour names are
    // understood as well as hexadecimal values.
    EXPECT_EQ(Page().BackgroundColor, *wxRED);
    EXPECT_EQ(Page().BackgroundImage, site.W("img/local.png"));
}

TEST_F(HtmlImportTest, HugeCountsDeepNestingAndHugePicturesStayBounded)
{
    // More positioned elements than one page takes, absurd positions, a
    // picture header that declares a giant picture, and deep nesting.
    std::string html = "<html><body>";
    // These values do not fit the usual integers: the left one exceeds 64 bits, and 4294967297 is
    // 2 to the power of 32 plus 1, which would wrap to a width of 1. The element comes first so
    // that the limit on objects cannot cut it off.
    html += "<div style=\"position:absolute;left:99999999999999999999px;top:-99999999999px;"
            "width:4294967297px;height:12\">far</div>";
    // Together with the element above this is 51 more than the limit.
    for (int i = 0; i < CImportHtmlThread::MaxImportedObjects + 50; ++i)
        html += "<div style=\"position:absolute;left:1px;top:1px;width:1px;height:1px\">t</div>";
    // A walk that used stack for every level could run out of it at this depth, which would end
    // the whole test program and not just fail one check.
    for (int i = 0; i < 200000; ++i)
        html += "<div>";
    html += "deep";
    for (int i = 0; i < 200000; ++i)
        html += "</div>";
    html += "</body></html>";
    // Started after the markup is built, so that only the import and its object making are timed.
    const auto start = std::chrono::steady_clock::now();
    auto thread = ImportServed(html);
    ASSERT_EQ(thread->m_nResult, CImportHtmlThread::ResultDone);
    EXPECT_EQ(Page().Objects.size(), static_cast<size_t>(CImportHtmlThread::MaxImportedObjects));
    // Out-of-range values are held at the page limit with their sign kept, and the ordinary height
    // of 12 passes unchanged.
    EXPECT_EQ(At(0)->Rect, wxRect(CZelvanPage::MaxPageDimension, -CZelvanPage::MaxPageDimension,
                                  CZelvanPage::MaxPageDimension, 12));
    // A generous limit for slow machines; it is there to catch work that grows with the square of
    // the depth or the count.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));

    Page().DeleteContents();
    // Only the header is served. Decoding what it declares would mean 10 billion pixels, so the
    // size has to be turned down before any memory is taken for it.
    Serve("/giant.png", PngHeader(100000, 100000));
    ImportServed("<html><body><img src=\"/giant.png\"><p>after</p></body></html>");
    ASSERT_EQ(Page().Objects.size(), 2u);
    // The picture gets the same 100 by 100 as one that could not be loaded, and the text below it
    // starts at 100.
    EXPECT_EQ(At(0)->Rect, wxRect(0, 0, 100, 100));
    EXPECT_EQ(At(1)->Rect.y, 100);
}

TEST_F(HtmlImportTest, FetchesOfOneImportAreBounded)
{
    // Every style sheet names a picture of its own, and so does every image.
    std::string html = "<html><head>";
    // Style sheets and images together name about 40 more pictures than the limit allows. Every
    // name differs, so remembering earlier addresses could not lower the count.
    for (int i = 0; i < CImportHtmlThread::MaxFetches / 2 + 20; ++i)
        html += "<style>body{background-image:url(bg" + std::to_string(i) + ".png)}</style>";
    html += "</head><body>";
    for (int i = 0; i < CImportHtmlThread::MaxFetches / 2 + 20; ++i)
        html += "<img src=\"p" + std::to_string(i) + ".png\">";
    html += "</body></html>";
    auto thread = ImportServed(html);
    ASSERT_EQ(thread->m_nResult, CImportHtmlThread::ResultDone);
    // The extra one is the page itself. None of the pictures is served, so this also shows that
    // failed fetches count towards the limit.
    EXPECT_EQ(server.Requests().size(), static_cast<size_t>(CImportHtmlThread::MaxFetches) + 1);
    // Images beyond the limit are not fetched but still make their objects.
    EXPECT_EQ(Page().Objects.size(), static_cast<size_t>(CImportHtmlThread::MaxFetches / 2 + 20));
}

TEST_F(HtmlImportTest, ImportedFormSavesAndReadsBackWhole)
{
    ScratchFolder site;
    { std::ofstream(site / "page.html") <<
          "<html><body>"
          "<div style=\"position:absolute;left:10px;top:10px;width:400px;height:300px\"><form action=\"send.php\">"
          "<div style=\"position:absolute;left:10px;top:10px;width:80px;height:20px\"><input type=\"text\" name=\"a\"></div>"
          "<div style=\"position:absolute;left:10px;top:40px;width:80px;height:60px\"><textarea name=\"b\">t</textarea></div>"
          "<div style=\"position:absolute;left:10px;top:110px;width:80px;height:20px\">"
          "<select name=\"c\"><option value=\"1\">One</option></select></div>"
          "<div style=\"position:absolute;left:10px;top:140px;width:80px;height:20px\"><button name=\"d\">Go</button></div>"
          "</form></div></body></html>"; }
    auto thread = Import(site.W("page.html"), true);
    ASSERT_EQ(thread->m_nResult, CImportHtmlThread::ResultDone);
    // The form and its four fields.
    ASSERT_EQ(Page().Objects.size(), 5u);
    // Every object made is of a kind the project file can name.
    for (CZelvanObject* object : Page().Objects)
        EXPECT_TRUE(CObjectKindRegistry::Get().IsObjectClassName(object->GetClassInfo()->GetClassName()))
            << object->GetClassInfo()->GetClassName();

    wxMemoryOutputStream out;
    {
        // The archive lives only in this block, so it is gone before the stream's bytes are taken.
        wxSerialize archive(out);
        ASSERT_TRUE(doc.Serialize(archive));
        ASSERT_TRUE(archive.IsOk());
    }
    // The string has to have its full length first, because CopyTo writes into it and does not
    // make it grow.
    std::string bytes(static_cast<size_t>(out.GetLength()), '\0');
    out.CopyTo(bytes.data(), bytes.size());

    // Reading into a fresh document makes sure that nothing seen below is left from the one that
    // was saved.
    CZelvanDoc loaded;
    // The stream reads from bytes without copying them, so bytes has to live until the loading is
    // done.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxSerialize reader(in);
    ASSERT_TRUE(loaded.Serialize(reader));
    // The page is looked up by the old document's ID, so the IDs of pages must survive saving too.
    CZelvanPageItem* read = loaded.FindPageID(item->PageID);
    ASSERT_NE(read, nullptr);
    // Has to hold before the loop, which uses the same index into both lists.
    ASSERT_EQ(read->Page.Objects.size(), Page().Objects.size());
    for (size_t i = 0; i < Page().Objects.size(); ++i)
    {
        CZelvanObject* before = Page().Objects[i];
        CZelvanObject* after = read->Page.Objects[i];
        EXPECT_EQ(after->GetClassInfo(), before->GetClassInfo()) << i;
        EXPECT_EQ(after->Rect, before->Rect) << i;
        // Containers are compared as plain numbers, so the IDs must come back unchanged and not be
        // given out anew.
        EXPECT_EQ(after->ContainerID, before->ContainerID) << i;
        if (auto* snippet = dynamic_cast<CWebHtml*>(before))
            EXPECT_EQ(static_cast<CWebHtml*>(after)->HTML, snippet->HTML) << i;
    }
    auto* form = dynamic_cast<CWebForm*>(read->Page.Objects[0]);
    ASSERT_NE(form, nullptr);
    // The form's own list of members is saved apart from their ContainerID, so it needs its own
    // check.
    EXPECT_EQ(form->MemberIds.size(), 4u);
}

TEST_F(HtmlImportTest, LocalPageTakesNothingFromOutsideItsFolder)
{
    // The page lives two folders down; secrets lie above it, in the home
    // folder and elsewhere, all real pictures so that only the path decides.
    ScratchFolder outside;
    ScratchFolder site;
    // Two levels down, so that ../../ leads exactly to the site folder, where a real picture and a
    // style sheet lie.
    const fs::path folder = site / "a/b";
    fs::create_directories(folder);
    { std::ofstream(outside / "secret.png") << BlackPng(5, 5); }
    { std::ofstream(home / "secret.png") << BlackPng(5, 5); }
    { std::ofstream(site / "secret.png") << BlackPng(5, 5); }
    { std::ofstream(site / "evil.css") << "body{background-color:red;background-image:url(secret.png)}"; }
    { std::ofstream(folder / "good.png") << BlackPng(4, 3); }
    { std::ofstream(folder / "notes.png") << "password=hunter2\n"; }
    { std::ofstream(folder / "look.css") << "body{background-image:url(~/secret.png)}"; }
    // The link's own path is inside the page's folder and only its target is not, so comparing the
    // written path would not be enough to refuse it.
    fs::create_symlink(outside / "secret.png", folder / "link.png");
    Serve("/text.png", "not a picture at all");
    const std::string secret = (outside / "secret.png").string();
    { std::ofstream(folder / "page.html") <<
          "<html><head><link rel=stylesheet href=\"../../evil.css\"><link rel=stylesheet href=\"look.css\">"
          "<link rel=stylesheet href=\"" + (site / "evil.css").string() + "\"></head><body>"
          "<img src=\"~/secret.png\"><img src=\"../../secret.png\"><img src=\"" + secret + "\">"
          "<img src=\"file://" + secret + "\"><img src=\"notes.png\"><img src=\"link.png\">"
          "<img src=\"" + server.Url("/text.png") + "\"><img src=\"./good.png\">"
          "<a href=\"file://" + secret + "\"><img src=\"good.png\"></a>"
          "<a href=\"javascript:popupwnd('file://" + secret + "','',0,0,0,0,0,0,0,0,0)\"><img src=\"good.png\"></a>"
          "<a href=\"other.html\"><img src=\"good.png\"></a>"
          "</body></html>"; }
    auto thread = Import(wxString((folder / "page.html").string()), true);
    ASSERT_EQ(thread->m_nResult, CImportHtmlThread::ResultDone);
    ASSERT_EQ(Page().Objects.size(), 11u);
    auto image = [this](size_t i) { return static_cast<CWebImage*>(At(i)); };
    // In order: a home path, a parent path, an absolute path, a file: address, a text named as a
    // picture, the symbolic link and the fetched text. Each keeps an object of the default size
    // but no file.
    for (size_t i = 0; i < 7; ++i)
    {
        EXPECT_EQ(image(i)->FileName, "") << i;
        EXPECT_EQ(At(i)->Rect.GetSize(), wxSize(100, 100)) << i;
    }
    const wxString good = wxString((folder / "good.png").string());
    // The remaining four all name good.png, one of them as ./good.png, and must come out with the
    // same plain path and the real size of 4 by 3.
    for (size_t i = 7; i < 11; ++i)
    {
        EXPECT_EQ(image(i)->FileName, good) << i;
        EXPECT_EQ(At(i)->Rect.GetSize(), wxSize(4, 3)) << i;
    }
    EXPECT_EQ(image(8)->Link, "");
    EXPECT_EQ(image(9)->Link, "");
    // A link to a neighbouring page stays as written, since a local page has no web address to
    // complete it with.
    EXPECT_EQ(image(10)->Link, "other.html");
    // Only the style sheet beside the page was read; its picture is refused.
    EXPECT_NE(Page().BackgroundColor, *wxRED);
    EXPECT_EQ(Page().BackgroundImage, "");
    EXPECT_EQ(Page().BackgroundMode, 0);
    // The fetched text was not kept as a picture.
    EXPECT_TRUE(Requested("/text.png"));
    // The folder was made for the fetch of text.png and must be empty again, because what arrived
    // was no picture.
    ASSERT_FALSE(thread->GetDownloadFolder().empty());
    EXPECT_TRUE(fs::is_empty(thread->GetDownloadFolder().ToStdString()));
}

TEST_F(HtmlImportTest, DownloadsOfOneImportAreBoundedInBytesAsAFailure)
{
    // Eight files of 40 MiB: the seventh passes the bound.
    const std::string big(40 * 1024 * 1024, 'x');
    std::string html = "<html><body>";
    for (int i = 0; i < 8; ++i)
    {
        Serve("/big" + std::to_string(i) + ".png", big);
        html += "<img src=\"/big" + std::to_string(i) + ".png\">";
    }
    html += "</body></html>";
    auto thread = ImportServed(html);
    EXPECT_EQ(thread->m_nResult, CImportHtmlThread::ResultDownloadTooLarge);
    EXPECT_TRUE(Page().Objects.empty());
    EXPECT_EQ(added, 0);
    // Counting starts at 0, so big6 is the seventh file and the one that goes over. The import
    // must end there without asking for the eighth.
    EXPECT_TRUE(Requested("/big6.png"));
    EXPECT_FALSE(Requested("/big7.png"));
    // Nothing of it is left behind either.
    const wxString folder = thread->GetDownloadFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::is_empty(folder.ToStdString()));
    // The sizes above only fit this limit, so changing it stops the build here until the test is
    // adapted.
    static_assert(CImportHtmlThread::MaxDownloadBytes == 256u * 1024 * 1024, "the bound the test is sized for");
}

TEST_F(HtmlImportTest, StopEndsTheImportWithNothingMade)
{
    // Asked before it starts.
    Serve("/site/page.html", "<html><body><p>text</p></body></html>");
    {
        CImportHtmlThread thread(Url("/site/page.html"), false, &doc, item);
        // The request comes before Create and Run, so it must be remembered and not reset when the
        // thread starts.
        thread.RequestStop();
        ASSERT_EQ(thread.Create(), wxTHREAD_NO_ERROR);
        ASSERT_EQ(thread.Run(), wxTHREAD_NO_ERROR);
        // The thread is a local object, so it has to be finished before the block ends and
        // destroys it.
        thread.Wait();
        EXPECT_EQ(thread.m_nResult, CImportHtmlThread::ResultStopped);
        EXPECT_TRUE(thread.GetImportedObjects().empty());
    }

    // Asked while the first of several slow pictures is fetched: no other
    // picture is asked for.
    LocalHttpServer::Route slow;
    slow.body = BlackPng(1, 1);
    // One second per picture leaves time for the stop to arrive while the first one is still being
    // fetched.
    slow.stallMilliseconds = 1000;
    std::string html = "<html><body>";
    for (int i = 0; i < 5; ++i)
    {
        server.SetRoute("/slow" + std::to_string(i) + ".png", slow);
        html += "<p>t</p><img src=\"/slow" + std::to_string(i) + ".png\">";
    }
    html += "</body></html>";
    Serve("/site/slow.html", html);
    CImportHtmlThread thread(Url("/site/slow.html"), false, &doc, item);
    ASSERT_EQ(thread.Create(), wxTHREAD_NO_ERROR);
    ASSERT_EQ(thread.Run(), wxTHREAD_NO_ERROR);
    const auto start = std::chrono::steady_clock::now();
    // Waits until the server has logged the first picture, which proves that the thread is in the
    // middle of its fetches. The limit of 20 seconds keeps the test from hanging if that request
    // never comes.
    while (!Requested("/slow0.png") && std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    thread.RequestStop();
    thread.Wait();
    EXPECT_EQ(thread.m_nResult, CImportHtmlThread::ResultStopped);
    EXPECT_TRUE(thread.GetImportedObjects().empty());
    // The stop must take effect before the next picture, so the second one, slow1, is never asked
    // for.
    EXPECT_FALSE(Requested("/slow1.png"));
    EXPECT_TRUE(Page().Objects.empty());
}
