// Check boxes, radio groups and push buttons in a published form, opened in
// headless Chromium: the classic check function, the real-time plug-in and
// the HTML5 attribute each accept and refuse as the user set them, a group
// of one radio button works, every element stands at its designed place and
// the page logs no error.

#include "objects/images/ImageTestSupport.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "objects/forms/WebButton.h"
#include "objects/forms/WebForm.h"
#include "support/HeadlessBrowser.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Puts a button on the page and into the form, and hands back a plain pointer that the caller
// never deletes. The name given as `name` becomes the object's name and so the element's id in the
// page, while `group` becomes the posted name that radio buttons of one group share.
CWebButton* AddBrowserButton(CZelvanDoc& doc, CZelvanPageItem* page, CWebForm* form, const wxRect& rect, int kind,
                      const wxString& name, const wxString& group, int mode, bool required)
{
    auto* b = new CWebButton(rect, kind);
    doc.Add(page, b);
    b->Name = name;
    b->inputName = group;
    b->validationMode = mode;
    b->required = required;
    // The text holds a double quote and an apostrophe, so it can end a script string written with
    // either mark. A slip in the escaping would break the page's script, and the checks on
    // Validateform1 and on the alert text below would fail.
    b->errorText = "It's \"required\"";
    // The link is stored on both sides: the form lists the button's id and the button names the
    // form as its container.
    form->AddObject(b->ObjectID);
    b->ContainerID = form->ObjectID;
    return b;
}

// Wraps the statements in a function called at once, so that a body may use return and its
// variables do not stay behind in the page between calls.
std::string ButtonJs(const std::string& body)
{
    return "(function(){ " + body + " })()";
}
} // namespace

TEST(WebButtonBrowser, ChecksAcceptAndRefuseInEveryMode)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-button-validation"};

    CZelvanDoc doc;
    wxString pageName = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));
    auto* form = new CWebForm(wxRect(10, 10, 700, 400));
    doc.Add(page, form);
    form->Name = "form1";
    // The loop number is the validation mode itself: 0 gives names starting with C, 1 with R and 2
    // with H. Mode 1 thus makes Rbox, Rradio0, Rradio1 and Rsingle, the ids the scripts below look
    // up.
    for (int mode = 0; mode < 3; ++mode)
    {
        // One column for each mode, at 20, 220 and 420. The last one is where Hsingle is looked
        // for at the end.
        const int x = 20 + 200 * mode;
        const char m = "CRH"[mode];
        AddBrowserButton(doc, page, form, wxRect(x, 20, 20, 20), CWebButton::KindCheckbox, wxString::Format("%cbox", m),
                  wxString::Format("%cbox", m), mode, true);
        // The two buttons differ in their id but share the group name, so the browser allows only
        // one of them to be checked.
        for (int r = 0; r < 2; ++r)
            AddBrowserButton(doc, page, form, wxRect(x, 50 + 30 * r, 20, 20), CWebButton::KindRadioButton,
                      wxString::Format("%cradio%d", m, r), wxString::Format("%cgroup", m), mode, true);
        // The only button of its group. For such a name a form hands out the element itself and
        // not a list, so a check that just loops over a list would miss it.
        AddBrowserButton(doc, page, form, wxRect(x, 120, 20, 20), CWebButton::KindRadioButton,
                  wxString::Format("%csingle", m), wxString::Format("%clone", m), mode, true);
    }
    const wxRect pushRects[] = {wxRect(20, 200, 96, 25), wxRect(130, 200, 80, 30), wxRect(230, 200, 70, 22)};
    for (int type = 0; type < 3; ++type)
    {
        // Push buttons take no part in the validation: they are added in mode 0 and not required.
        // Their three sizes differ, so a mix-up of two buttons shows.
        CWebButton* push = AddBrowserButton(doc, page, form, pushRects[type], CWebButton::KindPushButton,
                                     wxString::Format("Push%d", type), "action", 0, false);
        // For a push button the state holds its type: 0 is a normal button, 1 submit and 2 reset.
        push->state = type;
        push->value = wxString::Format("Go %d", type);
    }
    wxString folder = wxString::FromUTF8(out.Path().string()) + "/";
    ASSERT_TRUE(doc.GeneratePage(nullptr, page, false, 0, folder, false, nullptr));

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("file://" + (out.Path() / "index.html").string())) << browser.Error();
    browser.Wait(200);
    browser.Evaluate("window.alert = function(m) { window.lastAlert = m; }");
    ASSERT_EQ(browser.Evaluate("typeof Validateform1").AsString(), "function");
    ASSERT_EQ(browser.Evaluate("typeof $.validate.check").AsString(), "function");

    // Classic: each unmet check refuses with the error text; all met passes.
    const std::string clear = "['Cbox','Cradio0','Cradio1','Csingle'].forEach(function(i){"
                              " document.getElementById(i).checked = false; });";
    // Gives the result and the last alert in one string, such as "false|" followed by the error
    // text. An alert that never came is undefined and turns into an empty text.
    const std::string run = "var r = Validateform1(document.forms[0]); return String(r) + '|' + "
                            "(window.lastAlert || ''); ";
    EXPECT_EQ(browser.Evaluate(ButtonJs(clear + run)).AsString(), "false|It's \"required\"");
    // The last alert is emptied first, so the text seen here must come from this call and not from
    // the one before. Only Csingle is left unmet.
    EXPECT_EQ(browser.Evaluate(ButtonJs(clear + "window.lastAlert = '';"
                                          "document.getElementById('Cbox').checked = true;"
                                          "document.getElementById('Cradio1').checked = true;" + run))
                  .AsString(),
              "false|It's \"required\"")
        << "the group of one is still unselected";
    // Nothing after the bar means that no alert was shown. The R and H fields are still unchecked,
    // so this also shows that the classic function leaves the other two modes alone.
    EXPECT_EQ(browser.Evaluate(ButtonJs(clear + "window.lastAlert = '';"
                                          "document.getElementById('Cbox').checked = true;"
                                          "document.getElementById('Cradio1').checked = true;"
                                          "document.getElementById('Csingle').checked = true;" + run))
                  .AsString(),
              "true|");

    // Real time: the plug-in's check on each field.
    for (const char* id : {"Rbox", "Rradio0", "Rsingle"})
    {
        SCOPED_TRACE(id);
        const std::string field = std::string("document.getElementById('") + id + "')";
        // Rradio1 is unchecked too at this point, so Rradio0 stands for a group with no selection.
        EXPECT_EQ(browser.Evaluate(ButtonJs(field + ".checked = false; return String($.validate.check(" + field + "));"))
                      .AsString(),
                  "false");
        EXPECT_EQ(browser.Evaluate(ButtonJs(field + ".checked = true; return String($.validate.check(" + field + "));"))
                      .AsString(),
                  "true");
    }
    // The check is asked of Rradio0, which is itself unchecked, so it can only pass by looking at
    // the whole group.
    EXPECT_EQ(browser.Evaluate(ButtonJs("document.getElementById('Rradio0').checked = false;"
                                  "document.getElementById('Rradio1').checked = true;"
                                  "return String($.validate.check(document.getElementById('Rradio0')));"))
                  .AsString(),
              "true")
        << "another button of the group counts";

    // HTML5: the required attribute.
    EXPECT_EQ(browser.Evaluate(ButtonJs("var f = document.getElementById('Hbox'); f.checked = false;"
                                  "var a = f.validity.valueMissing; f.checked = true;"
                                  "return String(a) + String(f.validity.valueMissing);"))
                  .AsString(),
              "truefalse");

    // Every element at its designed place; push buttons at their size.
    for (int type = 0; type < 3; ++type)
    {
        SCOPED_TRACE(type);
        const wxRect& r = pushRects[type];
        // The rectangle the browser reports includes border and padding, so it equals the designed
        // one only if the width and height in the style cover them as well. The second button has
        // to give "submit,130,200,80,30".
        EXPECT_EQ(browser.Evaluate(ButtonJs("var e = document.getElementById('Push" + std::to_string(type) +
                                      "'); var b = e.getBoundingClientRect(); return [e.type, b.left, b.top,"
                                      " b.width, b.height].join(',');"))
                      .AsString(),
                  std::string(type == 0 ? "button" : type == 1 ? "submit" : "reset") + "," +
                      std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) +
                      "," + std::to_string(r.height));
    }
    // The left and top of a positioned element place the edge of its margin, while the reported
    // rectangle starts at its border. The margin is therefore taken off: with a margin of 3 the
    // border would start at 423, and 423 - 3 gives the designed 420.
    EXPECT_EQ(browser.Evaluate(ButtonJs("var b = document.getElementById('Hsingle').getBoundingClientRect();"
                                  "return [Math.round(b.left - parseFloat(getComputedStyle("
                                  "document.getElementById('Hsingle')).marginLeft)), Math.round(b.top - "
                                  "parseFloat(getComputedStyle(document.getElementById('Hsingle')).marginTop))].join(',');"))
                  .AsString(),
              "420,120")
        << "a radio button's box starts at its designed corner";
    // Asked last, so that errors raised by the checks above are included and not just those from
    // loading the page.
    EXPECT_EQ(browser.Problems(), "");
}
