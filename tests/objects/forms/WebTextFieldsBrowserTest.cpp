// Text areas of every checked data type and file uploads in published forms,
// opened in headless Chromium and filled by a script: the classic check
// function, the real-time plug-in and the HTML5 required flag accept and
// refuse as they should, a hostile text area value arrives whole, and the
// page logs no error.

#include "objects/images/ImageTestSupport.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "objects/forms/WebFileUpload.h"
#include "objects/forms/WebForm.h"
#include "objects/forms/WebTextArea.h"
#include "support/HeadlessBrowser.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// One row serves twice: to build a classic and a real-time text area of that type, and later to
// fill both with a value to accept and one to refuse. The values are pasted into single-quoted
// script strings, so they must hold no apostrophe, backslash or line break.
struct TextAreaBrowserCase
{
    int dataType;
    const char* good;
    const char* bad;
};

// Some rows lean on settings made while the page is built: type 1 accepts "12@.5" because digits
// and the other characters "@." are allowed, and type 16 uses the custom expression, which takes
// "abc" but not "ABC". Type 10 wants the day first.
const TextAreaBrowserCase TextAreaBrowserCases[] = {
    {1, "12@.5", "ab"},
    {2, "-12", "1x"},
    {3, "a@example.com", "a@"},
    {9, "4111111111111111", "5111"},
    {10, "31-12-2020", "2020-12-31"},
    {13, "192.168.0.1", "999.1.1.1"},
    {14, "http://example.com", "nope"},
    {16, "abc", "ABC"},
};

// The name ends up in the published check function, as in Validateareas for "areas", so it must be
// usable within a script identifier.
CWebForm* AddFieldForm(CZelvanDoc& doc, CZelvanPageItem* page, const wxString& name, const wxRect& rect)
{
    auto* form = new CWebForm(rect);
    doc.Add(page, form);
    form->Name = name;
    return form;
}

// Links both ways: the form lists the field's ID and the field names the form as its container.
// The IDs are read after both objects were added to the document, so the form must be added first.
// The name becomes the element's id, by which the scripts find the field.
template <typename Field> Field* AddFormField(CZelvanDoc& doc, CZelvanPageItem* page, CWebForm* form, Field* field,
                                          const wxString& name)
{
    doc.Add(page, field);
    field->Name = name;
    form->AddObject(field->ObjectID);
    field->ContainerID = form->ObjectID;
    return field;
}

// Sets a file input to one chosen file of that name ("" empties it), runs
// the check and empties the field again.
std::string UploadPickAndCheck(const std::string& id, const std::string& file, const std::string& check)
{
    // A script may empty a file input but not set its value to a file name, so the file is put in
    // through a DataTransfer list. The check is an expression that may use f; its result is turned
    // into text, so callers compare with "true" or "false".
    std::string pick = file.empty() ? "" : "var d = new DataTransfer(); d.items.add(new File(['x'], '" + file
                                               + "')); f.files = d.files; ";
    return "(function(){ var f = document.getElementById('" + id + "'); " + pick + "var r = " + check
           + "; f.value = ''; return String(r); })()";
}
} // namespace

TEST(WebTextFieldsBrowser, TextAreasAndFileUploadsCheckAlike)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-textfields-validation"};

    CZelvanDoc doc;
    wxString pageName = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));

    // Optional text areas, one per data type and mode.
    CWebForm* areas = AddFieldForm(doc, page, "areas", wxRect(10, 10, 700, 400));
    int row = 0;
    for (const TextAreaBrowserCase& c : TextAreaBrowserCases)
    {
        for (int mode = 0; mode < 2; ++mode)
        {
            // The letter comes from indexing "CR" with the mode: type 13 gives C13 for the classic
            // check and R13 for the real-time one, side by side in two columns.
            auto* t = AddFormField(doc, page, areas, new CWebTextArea(wxRect(20 + 220 * mode, 20 + 44 * row, 200, 40)),
                               wxString::Format("%c%d", "CR"[mode], c.dataType));
            t->validationMode = mode;
            t->dataType = c.dataType;
            t->allowDigits = true;
            t->allowOther = true;
            t->otherCharacters = "@.";
            t->customExpression = "/^[a-z]+$/";
            // The apostrophe, the quotes and the closing script tag would each end a script string
            // or block if written raw. The alert text compared further down proves that they
            // arrive intact.
            t->errorText = "It's \"wrong\" </script>";
        }
        ++row;
    }
    auto* hostile = AddFormField(doc, page, areas, new CWebTextArea(wxRect(460, 20, 200, 60)), "V");
    // An HTML parser drops a line break directly after the opening textarea tag, so the first
    // character is lost unless the writer makes up for it. The closing tag inside the value would
    // end the field early if it were not escaped.
    const wxString hostileValue = wxString::FromUTF8("\n</textarea><script>x()</script> & \"q\"\n  two \xC3\xA9 <br>");
    hostile->value = hostileValue;
    // A hyphen is not allowed in a script identifier, so a check that reached the field by a
    // dotted name would break.
    hostile->inputName = "first-name";

    // File uploads: required with extensions, optional with extensions and
    // required without, in each mode; each form holds one.
    struct UploadSetup
    {
        const char* form;
        bool required;
        bool extensions;
    };
    // With the mode appended these become nine forms, req0 to any2: 0 for the classic check, 1 for
    // the real-time plug-in, 2 for HTML5.
    const UploadSetup setups[] = {{"req", true, true}, {"opt", false, true}, {"any", true, false}};
    int top = 420;
    for (const UploadSetup& s : setups)
    {
        for (int mode = 0; mode < 3; ++mode)
        {
            CWebForm* form = AddFieldForm(doc, page, wxString::Format("%s%d", s.form, mode), wxRect(10, top, 300, 40));
            // On its own form, which the page is written from.
            auto* u = AddFormField(doc, page, form, new CWebFileUpload(wxRect(20, top + 5, 250, 25)),
                               wxString::Format("U%s%d", s.form, mode));
            top += 50;
            u->required = s.required;
            u->validationMode = mode;
            u->errorText = "Don't";
            if (s.extensions)
            {
                // One extension in capitals without a dot and one in lower case with it: both
                // spellings have to work, and photo.JPG and scan.Png below show that case does not
                // matter.
                u->allowedExtensions.Add("JPG");
                u->allowedExtensions.Add(".png");
            }
        }
    }

    wxString folder = wxString::FromUTF8(out.Path().string()) + "/";
    ASSERT_TRUE(doc.GeneratePage(nullptr, page, false, 0, folder, false, nullptr));

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 1000)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("file://" + (out.Path() / "index.html").string())) << browser.Error();
    browser.Wait(200);
    // A real alert would block the page until someone closed it. The replacement must be in place
    // before the first check and keeps the last message for a later comparison.
    browser.Evaluate("window.alert = function(m) { window.lastAlert = m; }");
    EXPECT_EQ(browser.Evaluate("typeof $.validate.check").AsString(), "function");
    EXPECT_EQ(browser.Evaluate("document.getElementById('V').value").AsString(),
              std::string(hostileValue.utf8_str()))
        << "the value arrives whole, its first line break too";
    EXPECT_EQ(browser.Evaluate("String(Validateareas(document.forms[0]))").AsString(), "true")
        << "optional fields pass while empty";

    for (const TextAreaBrowserCase& c : TextAreaBrowserCases)
        for (const char* value : {c.good, c.bad})
        {
            // Compares pointers, not text: value is a copy of one of the two, so good and bad must
            // be different literals.
            const bool good = value == c.good;
            SCOPED_TRACE(testing::Message() << c.dataType << " " << value);
            const std::string id = std::to_string(c.dataType);
            const std::string set = "var f = document.getElementById('%'); f.value = '" + std::string(value) + "'; ";
            std::string classic = set;
            classic.replace(classic.find('%'), 1, "C" + id);
            std::string realTime = set;
            realTime.replace(realTime.find('%'), 1, "R" + id);
            // The function checks the whole form, so the field is emptied afterwards; a refused
            // value left behind would make the next good one fail too.
            EXPECT_EQ(browser.Evaluate("(function(){ " + classic
                                       + "var r = Validateareas(document.forms[0]); f.value = ''; return String(r); })()")
                          .AsString(),
                      good ? "true" : "false")
                << "classic";
            EXPECT_EQ(browser.Evaluate("(function(){ " + realTime
                                       + "var r = $.validate.check(f); f.value = ''; return String(r); })()")
                          .AsString(),
                      good ? "true" : "false")
                << "real-time";
        }
    // The last message comes from refusing "ABC" for type 16. Without any alert this would read
    // "undefined".
    EXPECT_EQ(browser.Evaluate("String(window.lastAlert)").AsString(), "It's \"wrong\" </script>");

    struct UploadCase
    {
        const char* form;
        const char* file;
        bool accepted;
    };
    // "jpg" is a bare name without a dot, so it must not pass as having the extension. The "any"
    // form has no list and takes every file, but not an empty field.
    const UploadCase uploads[] = {
        {"req", "photo.JPG", true}, {"req", "photo.png", true},   {"req", "photo.gif", false},
        {"req", "", false},         {"opt", "", true},            {"opt", "scan.Png", true},
        {"opt", "scan.pdf", false}, {"opt", "jpg", false},        {"any", "notes.txt", true},
        {"any", "", false},
    };
    for (const UploadCase& c : uploads)
    {
        SCOPED_TRACE(testing::Message() << c.form << " " << c.file);
        const std::string classic = std::string(c.form) + "0";
        const std::string realTime = std::string(c.form) + "1";
        EXPECT_EQ(browser
                      .Evaluate(UploadPickAndCheck("U" + classic, c.file, "Validate" + classic + "(f.form)"))
                      .AsString(),
                  c.accepted ? "true" : "false")
            << "classic";
        EXPECT_EQ(browser.Evaluate(UploadPickAndCheck("U" + realTime, c.file, "$.validate.check(f)")).AsString(),
                  c.accepted ? "true" : "false")
            << "real-time";
    }
    // HTML5: only the required flag.
    EXPECT_EQ(browser.Evaluate(UploadPickAndCheck("Ureq2", "", "f.validity.valueMissing")).AsString(), "true");
    // A .gif is not among the allowed extensions, yet the browser's own flag only asks whether a
    // file was chosen.
    EXPECT_EQ(browser.Evaluate(UploadPickAndCheck("Ureq2", "photo.gif", "f.validity.valueMissing")).AsString(), "false");
    EXPECT_EQ(browser.Evaluate(UploadPickAndCheck("Uopt2", "", "f.validity.valueMissing")).AsString(), "false");
    // Stays last, so that errors logged by any of the checks above are counted as well.
    EXPECT_EQ(browser.Problems(), "");
}
