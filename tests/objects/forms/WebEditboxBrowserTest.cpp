// Edit boxes of every checked data type in a published form, opened in
// headless Chromium and filled by a script with good and bad values: the
// classic check function, the real-time plug-in and the HTML5 pattern each
// accept and refuse alike, and the page logs no error.

#include "objects/images/ImageTestSupport.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebForm.h"
#include "support/HeadlessBrowser.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Publishes one form with three edit boxes for each data type, one per validation mode, and tries
// a good and a bad value in each mode. The page is generated into a scratch folder and opened in
// the browser, where scripts fill one field, ask for the verdict and empty the field again. That
// last step matters because the classic check runs over the whole form, so a value left behind
// would spoil the checks after it.
struct EditboxBrowserCase
{
    int dataType;
    const char* good;
    const char* bad;
};

// Several bad values are good ones for another type: the bad value of type 5 is the good one of
// type 4, and the bad date of type 12 is the good one of type 10. A check that accepts any card
// number or any date would therefore fail.
const EditboxBrowserCase EditboxBrowserCases[] = {
    {1, "12@.5", "ab"},
    {2, "-12", "1x"},
    {3, "a@example.com", "a@"},
    {4, "4111111111111111", "1234"},
    {5, "378282246310005", "4111111111111111"},
    {6, "30569309025904", "123"},
    {7, "6011111111111117", "5011"},
    {8, "5555555555554444", "4111"},
    {9, "4111111111111111", "5111"},
    {10, "31-12-2020", "2020-12-31"},
    {11, "12/31/2020", "31.12.2020"},
    {12, "2020.12.31", "31-12-2020"},
    {13, "192.168.0.1", "999.1.1.1"},
    {14, "http://example.com", "nope"},
    {16, "abc", "ABC"},
};

// Adds quotes without escaping anything, so a value in the table must not hold an apostrophe or a
// backslash.
std::string EditboxJsString(const std::string& text)
{
    return "'" + text + "'";
}
} // namespace

TEST(WebEditboxBrowser, EveryModeAcceptsAndRefusesAlike)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-editbox-validation"};

    CZelvanDoc doc;
    wxString pageName = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));
    auto* form = new CWebForm(wxRect(10, 10, 700, 560));
    doc.Add(page, form);
    form->Name = "form1";
    int row = 0;
    for (const EditboxBrowserCase& c : EditboxBrowserCases)
    {
        for (int mode = 0; mode < 3; ++mode)
        {
            // One column per mode and one row per type. The last box starts at 460, 496 and ends
            // at 660, 518, inside the form.
            auto* e = new CWebEditbox(wxRect(20 + 220 * mode, 20 + 34 * row, 200, 22));
            doc.Add(page, e);
            // Picks a letter by mode: C for classic, R for real-time, H for HTML5. Type 3 gives
            // C3, R3 and H3, the ids the scripts look up later.
            e->Name = wxString::Format("%c%d", "CRH"[mode], c.dataType);
            e->validationMode = mode;
            e->dataType = c.dataType;
            // Set on every box for simplicity. The values of type 1 rely on the digits and the
            // extra characters "@.", those of type 16 on the expression, which takes lower-case
            // letters only.
            e->allowDigits = true;
            e->allowOther = true;
            e->otherCharacters = "@.";
            e->customExpression = "/^[a-z]+$/";
            // The link is made on both sides: the form lists the box, and the box names its
            // container.
            form->AddObject(e->ObjectID);
            e->ContainerID = form->ObjectID;
        }
        ++row;
    }
    wxString folder = wxString::FromUTF8(out.Path().string()) + "/";
    ASSERT_TRUE(doc.GeneratePage(nullptr, page, false, 0, folder, false, nullptr));

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 700)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("file://" + (out.Path() / "index.html").string())) << browser.Error();
    browser.Wait(200);
    // A real alert would wait for an answer and hold up the script. It is replaced after the page
    // has loaded, because loading brings a new window object.
    browser.Evaluate("window.alert = function(m) { window.lastAlert = m; }");
    EXPECT_EQ(browser.Evaluate("typeof Validateform1").AsString(), "function");
    EXPECT_EQ(browser.Evaluate("typeof $.validate.check").AsString(), "function");
    EXPECT_EQ(browser.Evaluate("String(Validateform1(document.forms[0]))").AsString(), "true")
        << "optional fields pass while empty";

    for (const EditboxBrowserCase& c : EditboxBrowserCases)
    {
        for (const char* value : {c.good, c.bad})
        {
            // Compares pointers, not text. That works because value is a copy of one of the two
            // pointers and the two texts differ in each row.
            const bool good = value == c.good;
            SCOPED_TRACE(testing::Message() << c.dataType << " " << value);
            const std::string id = std::to_string(c.dataType);
            const std::string v = EditboxJsString(value);
            EXPECT_EQ(browser
                          .Evaluate("(function(){ var f = document.getElementById('C" + id + "'); f.value = " + v
                                    + "; var r = Validateform1(document.forms[0]); f.value = ''; return String(r); })()")
                          .AsString(),
                      good ? "true" : "false")
                << "classic";
            EXPECT_EQ(browser
                          .Evaluate("(function(){ var f = document.getElementById('R" + id + "'); f.value = " + v
                                    + "; var r = $.validate.check(f); f.value = ''; return String(r); })()")
                          .AsString(),
                      good ? "true" : "false")
                << "real-time";
            // No pattern is checked for these three types; the other two modes have already been
            // tried.
            if (c.dataType == 2 || c.dataType == 3 || c.dataType == 14)
                continue;
            // The browser reports a mismatch, not a pass, so the expected answers are the reverse
            // of the two above.
            EXPECT_EQ(browser
                          .Evaluate("(function(){ var f = document.getElementById('H" + id + "'); f.value = " + v
                                    + "; var r = f.validity.patternMismatch; f.value = ''; return String(r); })()")
                          .AsString(),
                      good ? "false" : "true")
                << "HTML5";
        }
    }
    EXPECT_EQ(browser.Problems(), "");
}
