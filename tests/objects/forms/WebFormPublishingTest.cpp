// The form in a published page as exact text: the fragment for a table of
// settings, hidden fields, members at their place inside the border, the
// CSS rule, the validation function and the document-ready script; and the
// outside text that must not escape its place.

#include "editor/EditorTestSite.h"
#include "objects/images/ImageTestSupport.h"
#include "document/PageTestSupport.h"

#include "foundation/ColorFunctions.h"
#include "html/FormProcessorWriter.h"
#include "html/HtmlGenerator.h"
#include "objects/forms/WebFileUpload.h"
#include "objects/forms/WebForm.h"
#include "objects/forms/WebFormTestSupport.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace form_test;

namespace
{
// The marks between dollar signs are still in the text GetHTMLCode returns, so the form's own
// position and stacking number play no part in these expectations. The size is filled in, 200 by
// 100 from WebFormOnPage's default rectangle.
const wxString WebFormDefaultWrapper =
    "<div id=\"zv_form1\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:200px;height:100px;"
    "z-index:$Z_INDEX$;\">\r\n";

CWebForm* WebFormOnPage(EditorTestSite& site, const wxRect& rect = wxRect(50, 60, 200, 100))
{
    auto* form = site.Add(new CWebForm(rect));
    form->Name = "form1";
    return form;
}

// The form finds the member by the id in its list, and ContainerID is the way back. The name
// matters as well, because it appears in the generated ids and scripts.
template <typename Object>
Object* WebFormMember(EditorTestSite& site, CWebForm* form, Object* object, const wxString& name)
{
    site.Add(object);
    object->Name = name;
    form->AddObject(object->ObjectID);
    object->ContainerID = form->ObjectID;
    return object;
}
} // namespace

// A row is a change to a fresh form and the exact text that must come out. With a border the
// wrapper shrinks on both sides, as CSS by default adds borders outside the width: 200 - 2 * 3 =
// 194 and 100 - 2 * 3 = 94.
TEST(WebFormPublishing, FragmentForATableOfSettings)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* what;
        std::function<void(CWebForm&)> set;
        bool innerOnly;
        wxString expected;
        wxString storedName;
    };
    const wxString end = "</form>\r\n</div>";
    // storedName: Name after generating, which keeps what the case set.
    const Case cases[] = {
        {"defaults", [](CWebForm&) {}, false,
         WebFormDefaultWrapper +
             "<form name=\"form1\" method=\"post\" action=\"mailto:yourname@yourdomain.com\" enctype=\"text/plain\" "
             "id=\"form1\">\r\n" + end,
         ""},
        {"get, no enctype, charset, target, hidden", [](CWebForm& f) {
             // 1 writes method get. An empty encoding type drops the enctype attribute instead of
             // writing it empty.
             f.Method = 1;
             f.EncodingType.clear();
             f.AcceptCharset = "UTF-8";
             f.Target = "_blank";
             f.FormName = "order";
             f.Visible = false;
         },
         false,
         "<div id=\"zv_form1\" style=\"position:absolute;visibility:hidden;left:$LEFT$px;top:$TOP$px;width:200px;"
         "height:100px;z-index:$Z_INDEX$;\">\r\n"
         "<form name=\"order\" method=\"get\" action=\"mailto:yourname@yourdomain.com\" accept-charset=\"UTF-8\" "
         "target=\"_blank\" id=\"form1\">\r\n" + end,
         "order"},
        {"processor", [](CWebForm& f) {
             // With the processor on, the form posts to its own page: the stored Action is passed
             // over and the PHP expression is written as it stands, not escaped. The encoding type
             // still comes from the setting.
             f.EnableFormProcessor = true;
             f.Action = "http://elsewhere.example/x";
             f.EncodingType = "multipart/form-data";
         },
         false,
         WebFormDefaultWrapper +
             "<form name=\"form1\" method=\"post\" action=\"<?php echo basename(__FILE__); ?>\" "
             "enctype=\"multipart/form-data\" id=\"form1\">\r\n" + end,
         ""},
        {"border 3", [](CWebForm& f) { f.BorderWidth = 3; }, false,
         "<div id=\"zv_form1\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:194px;height:94px;"
         "z-index:$Z_INDEX$;\">\r\n"
         "<form name=\"form1\" method=\"post\" action=\"mailto:yourname@yourdomain.com\" enctype=\"text/plain\" "
         "id=\"form1\">\r\n" + end,
         ""},
        {"custom HTML and events", [](CWebForm& f) {
             // The four pieces have four places: the style at the end of the wrapper's style
             // attribute, Before between the wrapper and the form tag, Inside as the last thing in
             // the form tag, After between the closing form tag and the closing div.
             f.CustomStyleHTML = "color:red;";
             f.BeforeTagHTML = "<!--b-->";
             f.InsideTagHTML = "data-x=\"1\"";
             f.AfterTagHTML = "<!--a-->";
             // The event lands ahead of the Inside text, and its script go() is written as
             // go();return false;
             CEventEx event;
             event.Event = "onsubmit";
             event.Action = CEventEx::ActionJavascript;
             event.Script = "go()";
             f.Events.Add(event);
         },
         false,
         "<div id=\"zv_form1\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:200px;height:100px;"
         "z-index:$Z_INDEX$;color:red;\">\r\n<!--b-->"
         "<form name=\"form1\" method=\"post\" action=\"mailto:yourname@yourdomain.com\" enctype=\"text/plain\" "
         "id=\"form1\" onsubmit=\"go();return false;\" data-x=\"1\">\r\n</form>\r\n<!--a--></div>",
         ""},
        {"custom HTML left out inside", [](CWebForm& f) {
             f.CustomStyleHTML = "color:red;";
             f.BeforeTagHTML = "<!--b-->";
             f.InsideTagHTML = "data-x=\"1\"";
             f.AfterTagHTML = "<!--a-->";
         },
         true,
         WebFormDefaultWrapper +
             "<form name=\"form1\" method=\"post\" action=\"mailto:yourname@yourdomain.com\" enctype=\"text/plain\" "
             "id=\"form1\">\r\n" + end,
         ""},
        {"upload limit and hidden fields", [](CWebForm& f) {
             f.UploadMaxFileSize = "500";
             // An entry is split at its one unescaped bar into name and value. No bar, or two of
             // them as in x|y|z, means no output. A backslash keeps a bar in the name, so a\|b|c
             // gives a|b and c. An empty value is still written. Five entries thus give three
             // inputs.
             f.HiddenFields.Add("lang|en");
             f.HiddenFields.Add("no bar");
             f.HiddenFields.Add("a\\|b|c");
             f.HiddenFields.Add("x|y|z");
             f.HiddenFields.Add("empty|");
         },
         false,
         WebFormDefaultWrapper +
             "<form name=\"form1\" method=\"post\" action=\"mailto:yourname@yourdomain.com\" enctype=\"text/plain\" "
             "id=\"form1\">\r\n"
             "<input type=\"hidden\" name=\"filesize\" value=\"500\">\r\n"
             "<input type=\"hidden\" name=\"lang\" value=\"en\">\r\n"
             "<input type=\"hidden\" name=\"a|b\" value=\"c\">\r\n"
             "<input type=\"hidden\" name=\"empty\" value=\"\">\r\n" + end,
         ""},
        // Outside text in attributes cannot leave its quotes.
        {"attacker's settings", [](CWebForm& f) {
             // The bar still splits name from value here; quotes and angle brackets in both parts
             // then come out as entities, which keeps the text inside its attribute.
             f.HiddenFields.Add("n\"><script>x()</script>|v\" onfocus=\"y()");
             f.Action = "a\"><b>";
             f.Target = "t\" x=\"";
             f.EncodingType = "e\"<";
             f.AcceptCharset = "c\">";
             f.UploadMaxFileSize = "1\"><i>";
         },
         false,
         WebFormDefaultWrapper +
             "<form name=\"form1\" method=\"post\" action=\"a&quot;&gt;&lt;b&gt;\" enctype=\"e&quot;&lt;\" "
             "accept-charset=\"c&quot;&gt;\" target=\"t&quot; x=&quot;\" id=\"form1\">\r\n"
             "<input type=\"hidden\" name=\"filesize\" value=\"1&quot;&gt;&lt;i&gt;\">\r\n"
             "<input type=\"hidden\" name=\"n&quot;&gt;&lt;script&gt;x()&lt;/script&gt;\" "
             "value=\"v&quot; onfocus=&quot;y()\">\r\n" + end,
         ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EditorTestSite site;
        CWebForm* form = WebFormOnPage(site);
        c.set(*form);
        // Read before generating, so that the last check notices if the processor's PHP action
        // were stored in the form.
        const wxString action = form->Action;
        EXPECT_EQ(form->GetHTMLCode(c.innerOnly), c.expected);
        EXPECT_EQ(form->FormName, c.storedName);
        EXPECT_EQ(form->Action, action);
    }
}

// Generating shows the object name for an empty form name and the
// processor's own action, and stores neither: the saved page stays as it
// was.
TEST(WebFormPublishing, GeneratingLeavesTheFormAsItWas)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    CWebForm* form = WebFormOnPage(site);
    // The processor and the empty form name are the two settings here whose written text differs
    // from the stored value.
    form->EnableFormProcessor = true;
    form->Action = "send.php";
    auto* edit = WebFormMember(site, form, new TestEditbox(wxRect(60, 70, 80, 20)), "Editbox1");
    edit->Validation = "   check();\r\n";
    // Comparing the saved bytes covers the page as it is written, beyond the two fields that are
    // checked by name below.
    const PageBytes before = WritePage(site.Page(), &site.doc);

    const wxString html = form->GetHTMLCode(false);
    EXPECT_NE(html.find("<form name=\"form1\" method=\"post\" action=\"<?php echo basename(__FILE__); ?>\" "
                        "enctype=\"text/plain\" id=\"form1\" onsubmit=\"return Validateform1(this)\">"),
              wxString::npos)
        << html;
    EXPECT_NE(form->GetHeaderHTML().find("function Validateform1(theForm)"), wxString::npos);
    EXPECT_EQ(form->FormName, "");
    EXPECT_EQ(form->Action, "send.php");
    EXPECT_EQ(WritePage(site.Page(), &site.doc), before);
}

TEST(WebFormPublishing, MembersSitInsideTheBorderAndValidationNamesTheObject)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    CWebForm* form = WebFormOnPage(site, wxRect(100, 50, 200, 100));
    // A member's position is counted from inside the border: left 110 - 100 - 3 = 7 and top 70 -
    // 50 - 3 = 17. Unlike the form's own marks, the members' places are already written as
    // numbers.
    form->BorderWidth = 3;
    // A dot cannot stand in a JavaScript function name. The function is called after Name instead,
    // form1, so two forms may share a FormName without their functions colliding.
    form->FormName = "my.form";
    auto* edit = WebFormMember(site, form, new TestEditbox(wxRect(110, 70, 80, 20)), "Editbox1");
    edit->Markup = "<input id=\"Editbox1\">";
    edit->BorderWidth = 0; // the box as placed, without an edit box's border
    edit->Validation = "   if (theForm.Editbox1.value == \"\") return false;\r\n";
    auto* realtime = WebFormMember(site, form, new TestEditbox(wxRect(110, 100, 80, 20)), "Editbox2");
    // The word realtime is a marker and not script text: it asks for no submit function and must
    // not turn up in the header.
    realtime->Validation = "realtime";

    CHtmlGenerator::ResetZIndex();
    const wxString html = form->GetHTMLCode(false);
    EXPECT_NE(html.find("<form name=\"my.form\" method=\"post\" action=\"mailto:yourname@yourdomain.com\" "
                        "enctype=\"text/plain\" id=\"form1\" onsubmit=\"return Validateform1(this)\">\r\n"),
              wxString::npos)
        << html;
    // 10 pixels right of the form's left edge is 7 inside the border.
    EXPECT_NE(html.find("<div id=\"zv_Editbox1\" style=\"margin:0;padding:0;position:absolute;left:7px;top:17px;"
                        "width:80px;height:20px;"),
              wxString::npos)
        << html;
    EXPECT_NE(html.find("<input id=\"Editbox1\"></div>\r\n"), wxString::npos);
    EXPECT_TRUE(html.EndsWith("</form>\r\n</div>"));

    // The member's validation text sits between the head of the function and the final return
    // true, so a failing check leaves early with false.
    EXPECT_EQ(form->GetHeaderHTML(),
              "<script type=\"text/javascript\">\r\n<!--\r\nfunction Validateform1(theForm)\r\n{\r\n"
              "   if (theForm.Editbox1.value == \"\") return false;\r\n"
              "   return true;\r\n}\r\n//-->\r\n</script>\r\n");
    // A copy with the same form name validates with a function of its own.
    auto* other = site.Add(new CWebForm(wxRect(100, 200, 200, 100)));
    other->Name = "form2";
    other->FormName = "my.form";
    auto* otherEdit = WebFormMember(site, other, new TestEditbox(wxRect(110, 220, 80, 20)), "Editbox3");
    otherEdit->Validation = "   other();\r\n";
    EXPECT_NE(other->GetHTMLCode(false).find("<form name=\"my.form\" method=\"post\" "
                                             "action=\"mailto:yourname@yourdomain.com\" enctype=\"text/plain\" "
                                             "id=\"form2\" onsubmit=\"return Validateform2(this)\">\r\n"),
              wxString::npos);
    EXPECT_EQ(other->GetHeaderHTML(), "<script type=\"text/javascript\">\r\n<!--\r\nfunction Validateform2(theForm)\r\n"
                                      "{\r\n   other();\r\n   return true;\r\n}\r\n//-->\r\n</script>\r\n");

    // Real-time validation alone: no onsubmit, the events instead, no head.
    edit->Validation.clear();
    CEventEx event;
    event.Event = "onreset";
    event.Action = CEventEx::ActionJavascript;
    event.Script = "r()";
    form->Events.Add(event);
    EXPECT_NE(form->GetHTMLCode(false).find("id=\"form1\" onreset=\"r();return false;\">\r\n"), wxString::npos);
    EXPECT_EQ(form->GetHeaderHTML(), "");
}

TEST(WebFormPublishing, MembersFoundInTheRenderList)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    CWebForm* form = WebFormOnPage(site, wxRect(0, 0, 200, 100));
    // A master page's member: not on the page, carried 25000 higher.
    TestEditbox master(wxRect(20, 30, 50, 20));
    // The form lists 12 and this object carries 12 + 25000 = 25012, so finding it in the render
    // list means trying the raised number too.
    master.ObjectID = 25012;
    master.Name = "Master1";
    master.Markup = "<i>m</i>";
    master.Validation = "   check();\r\n";
    form->MemberIds.Add(12);
    CZelvanObjectList list{form, &master};
    form->RenderList = &list;
    const wxString html = form->GetHTMLCode(false);
    // The form belongs to the site, which is declared before the list and outlives it, so the
    // pointer is taken back once it has served.
    form->RenderList = nullptr;
    EXPECT_NE(html.find("<div id=\"zv_Master1\""), wxString::npos) << html;
    EXPECT_NE(html.find("<i>m</i>"), wxString::npos);
    // The validation text looks for the id itself only.
    EXPECT_EQ(html.find("onsubmit"), wxString::npos);
    // With the plain id the validation lookup succeeds as well, and the onsubmit appears.
    master.ObjectID = 12;
    form->RenderList = &list;
    EXPECT_NE(form->GetHTMLCode(false).find("onsubmit=\"return Validateform1(this)\""), wxString::npos);
    form->RenderList = nullptr;
}

TEST(WebFormPublishing, CssRule)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* what;
        std::function<void(CWebForm&)> set;
        wxString expected;
    };
    // storedName: Name after generating, which keeps what the case set.
    const Case cases[] = {
        {"new form", [](CWebForm&) {},
         "#zv_form1\r\n{\r\n   background-color: #F3F5F8;\r\n   border: 0px #000000 solid;\r\n}\r\n"},
        {"dotted, radius, opacity", [](CWebForm& f) {
             f.BorderStyle = 0;
             f.BorderWidth = 2;
             f.BorderColor = wxColour(1, 2, 255);
             f.BorderRadius = 5;
             f.BackgroundMode = 2;
             // The expected text takes this part from GetOpacityCSS, so the test checks that it is
             // there and where, not its wording.
             f.Opacity = 50;
         },
         "#zv_form1\r\n{\r\n   background-color: transparent;\r\n   border: 2px #0102FF dotted;\r\n"
         "   -moz-border-radius: 5px;\r\n   -webkit-border-radius: 5px;\r\n   border-radius: 5px;\r\n" +
             GetOpacityCSS(50, false) + "}\r\n"},
        {"outset", [](CWebForm& f) { f.BorderStyle = 7; },
         "#zv_form1\r\n{\r\n   background-color: #F3F5F8;\r\n   border: 0px #000000 outset;\r\n}\r\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EditorTestSite site;
        CWebForm* form = WebFormOnPage(site);
        c.set(*form);
        EXPECT_EQ(form->GetCSS(), c.expected);
    }
}

// The form's name reaches its rule and its submit selector only as a CSS
// identifier (inside a JavaScript string for the selector).
TEST(WebFormPublishing, SelectorsEscapeTheName)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    CWebForm* form = WebFormOnPage(site);
    // The braces and the quote become a backslash, the hex code and a space. The space ends the
    // code: without it the b after the closing brace would be read as one more hex digit, making
    // 7Db.
    form->Name = "a{}b\"";
    form->WebStorage = true;
    EXPECT_TRUE(form->GetCSS().StartsWith("#zv_a\\7B \\7D b\\22 \r\n{\r\n")) << form->GetCSS();
    // Here the name stands inside a JavaScript string, so its backslashes are doubled once more.
    // The selector aims at the form's own id, without the zv_ prefix that the wrapper and the CSS
    // rule use.
    EXPECT_EQ(form->GetDocumentReadyScript(),
              "   $(\"#a\\\\7B \\\\7D b\\\\22 \").submit(function(event)\r\n   {\r\n      return true;\r\n   });\r\n");
}

TEST(WebFormPublishing, DocumentReadyScript)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    CWebForm* form = WebFormOnPage(site);
    EXPECT_EQ(form->GetDocumentReadyScript(), "");
    // Web storage alone is enough for a submit handler, even with no member to store; it then just
    // returns true.
    form->WebStorage = true;
    EXPECT_EQ(form->GetDocumentReadyScript(),
              "   $(\"#form1\").submit(function(event)\r\n   {\r\n      return true;\r\n   });\r\n");

    WebFormMember(site, form, new TestButton(wxRect(60, 70, 20, 20), CWebButton::KindCheckbox), "Check'1");
    // The push button and the file upload have no line in the expected script, neither for loading
    // nor for storing.
    WebFormMember(site, form, new TestButton(wxRect(60, 90, 20, 20), CWebButton::KindPushButton), "Push1");
    WebFormMember(site, form, new CWebFileUpload(wxRect(60, 110, 20, 20)), "Upload1");
    WebFormMember(site, form, new TestCombobox(wxRect(90, 70, 20, 20)), "Combo1");
    // Names reach the script as quoted strings. The quote in Check'1 gets a backslash, and so does
    // the slash of the closing script tag, or the browser would end the script element at that
    // spot.
    auto* edit = WebFormMember(site, form, new TestEditbox(wxRect(90, 90, 20, 20)), "Edit</script>");
    form->WebStorageType = 1;
    // Values are loaded when the document is ready and stored on submit, in member order. The last
    // argument tells the kinds apart: 1 for the checkbox, 2 for the combo box, 0 for the edit box.
    EXPECT_EQ(form->GetDocumentReadyScript(),
              "   LoadValue('Check\\'1', 'session', 1);\r\n"
              "   LoadValue('Combo1', 'session', 2);\r\n"
              "   LoadValue('Edit<\\/script>', 'session', 0);\r\n"
              "   $(\"#form1\").submit(function(event)\r\n   {\r\n"
              "      StoreValue('Check\\'1', 'session', 1);\r\n"
              "      StoreValue('Combo1', 'session', 2);\r\n"
              "      StoreValue('Edit<\\/script>', 'session', 0);\r\n"
              "      return true;\r\n   });\r\n");

    form->WebStorage = false;
    // Real-time validation changes the handler's result from a fixed true to what $.validate.form
    // gives, so a form found invalid is not sent.
    edit->RealTime = true;
    EXPECT_EQ(form->GetDocumentReadyScript(),
              "   $(\"#form1\").submit(function(event)\r\n   {\r\n      var isValid = $.validate.form(this);\r\n"
              "      return isValid;\r\n   });\r\n");

    // Local storage, any other number gives no kind.
    form->WebStorage = true;
    edit->RealTime = false;
    form->WebStorageType = 0;
    EXPECT_NE(form->GetDocumentReadyScript().find("   LoadValue('Combo1', 'local', 2);\r\n"), wxString::npos);
    form->WebStorageType = 5;
    EXPECT_NE(form->GetDocumentReadyScript().find("   LoadValue('Combo1', '', 2);\r\n"), wxString::npos);

    wxArrayString resources;
    resources.Add("jquery-1.7.2.min.js");
    form->IncludeResource(resources);
    EXPECT_EQ(resources.GetCount(), 1u);
    form->WebStorage = false;
    wxArrayString none;
    // Neither web storage nor real-time validation is on now, so no script file is asked for.
    form->IncludeResource(none);
    EXPECT_TRUE(none.IsEmpty());
}

TEST(WebFormPublishing, ScriptIdentifier)
{
    // Letters, digits and underscores stay, while the others here become an underscore and their
    // code in hex: the dot is 2E, the brackets 28 and 29. The last case uses the code point E9,
    // not its two UTF-8 bytes C3 and A9.
    const std::pair<const char*, const char*> cases[] = {
        {"form1", "form1"}, {"my_form", "my_form"}, {"a.b", "a_2Eb"}, {"x(y)", "x_28y_29"}, {"\xC3\xA9", "_E9"}};
    for (const auto& c : cases)
        EXPECT_EQ(CWebForm::ToScriptIdentifier(wxString::FromUTF8(c.first)), c.second) << c.first;
}

// The processor's settings reach the generator: the first form with the
// processor on gives them, the upload limit among them; any form with web
// storage asks for its functions.
TEST(WebFormPublishing, ProcessorSettingsReachTheGenerator)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    // This form comes first on the page but has no processor: it must be passed over for the
    // settings and still raise the web storage flag.
    CWebForm* storing = WebFormOnPage(site);
    storing->WebStorage = true;
    CWebForm* first = WebFormOnPage(site);
    first->EnableFormProcessor = true;
    // The PHP text below holds this limit times 1024: 300 * 1024 = 307200.
    first->UploadMaxFileSize = "300";
    first->EmailAddress = "first@example.org";
    CWebForm* second = WebFormOnPage(site);
    second->EnableFormProcessor = true;
    second->EmailAddress = "second@example.org";
    CHtmlGenerator generator;
    EXPECT_TRUE(site.doc.UseFormProcessorCheck(&site.Page(), generator));
    EXPECT_TRUE(generator.m_includeWebStorage);
    EXPECT_EQ(generator.m_mailTo, "first@example.org");
    EXPECT_EQ(generator.m_uploadMaxFileSize, "300");
    // The processor fixes its limit from the setting.
    EXPECT_NE(CFormProcessorWriter::GetPhp(generator).find("      $max_filesize = 307200;\r\n"), wxString::npos);
}

TEST(WebFormPublishing, BackgroundImageIsCopiedIntoItsFolder)
{
    REQUIRE_DISPLAY();
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    // Source and target are separate folders, so a picture found in the second one can have got
    // there by copying alone.
    ScratchFolder in{"orvelle-form-in"};
    ScratchFolder out{"orvelle-form-out"};
    const std::filesystem::path picture = in / "back.png";
    wxImage(4, 4).SaveFile(wxString::FromUTF8(picture.string()), wxBITMAP_TYPE_PNG);

    CWebForm form(wxRect(0, 0, 100, 100));
    wxString folder = wxString::FromUTF8(out.Path().string());
    EXPECT_TRUE(form.CopyObjectSpecificFiles(folder, false)) << "nothing to copy";
    form.BackgroundImage = wxString::FromUTF8(picture.string());
    // With the flag off and true passed, the copy is skipped and still counts as success; with
    // false the file is copied although the flag is off.
    form.FilesModified = false;
    EXPECT_TRUE(form.CopyObjectSpecificFiles(folder, true));
    EXPECT_FALSE(std::filesystem::exists(out / "images" / "back.png")) << "unchanged files stay";
    EXPECT_TRUE(form.CopyObjectSpecificFiles(folder, false));
    EXPECT_TRUE(std::filesystem::exists(out / "images" / "back.png"));
    form.BackgroundImage = wxString::FromUTF8((in / "missing.png").string());
    EXPECT_FALSE(form.CopyObjectSpecificFiles(folder, false));
    // A web address names no local file, so there is nothing to copy and the call succeeds, unlike
    // the missing local picture just before.
    form.BackgroundImage = "http://example.org/back.png";
    EXPECT_TRUE(form.CopyObjectSpecificFiles(folder, false));
}
