// The form wizard's template file: titles, the templates applied to a form
// and its rows, previews, the processing code, the reading of the file's
// bytes and the bounds a hostile file meets.

#include "objects/forms/FormTemplateFile.h"

#include "foundation/StringFunctions.h"
#include "objects/forms/WebButton.h"
#include "objects/forms/WebCombobox.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebFileUpload.h"
#include "objects/forms/WebForm.h"
#include "objects/forms/WebHiddenField.h"
#include "objects/forms/WebLabel.h"
#include "objects/forms/WebTextArea.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <wx/base64.h>
#include <wx/image.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Runs CFormTemplateFile over one shared file of templates from the test data folder and compares
// what it reads with fixed expectations. Apply fills a form, a row list and a code string;
// AppliedTemplate keeps the three together for as long as a test looks at them. The titles, row
// indexes and item counts expected below follow the content and order of forms.dat, so a change
// there has to be matched here. The bounds are tested with XML built in memory, which goes in
// through Parse instead of Load.
const std::string FormTemplateFixture = std::string(ORVELLE_TEST_DATA_DIR) + "/forms/forms.dat";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string rather than an error, so the caller has to check for that.
std::string FormTemplateBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A template applied to a fresh form; the rows' objects are deleted after.
struct AppliedTemplate
{
    // Apply runs in the constructor's body, when form, rows and code have already been
    // initialised. A title that is not in the file leaves found false, and the test decides
    // whether that is a failure.
    AppliedTemplate(const CFormTemplateFile& file, const wxString& title)
    {
        found = file.Apply(title, form, rows, code);
    }
    // Pointers taken from Object lead to the rows' objects, so they must not be used once the
    // AppliedTemplate has gone out of scope.
    ~AppliedTemplate()
    {
        for (CFormControlRow& row : rows)
            row.DeleteObject();
    }
    // One string for each row, kind and label with a blank between them. A row without a label
    // therefore ends in a blank, as in "SubmitButton ". UTF-8 lets labels with umlauts compare
    // equal to the literals in this source.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        for (const CFormControlRow& row : rows)
            shown.push_back((row.TypeName + " " + row.Label).utf8_string());
        return shown;
    }
    // Null means either that there is no such row or that its object is of another kind.
    template <class Kind>
    Kind* Object(size_t index) const
    {
        return index < rows.size() ? wxDynamicCast(rows[index].Object, Kind) : nullptr;
    }

    CWebForm form{wxRect(10, 10, 100, 100)};
    std::vector<CFormControlRow> rows;
    wxString code;
    bool found = false;
};

// The fixture's templates.
struct FixtureTemplates
{
    // Google Test's ASSERT macros return from the function and cannot stand in a constructor, so a
    // failed load is recorded here and the test still runs on with whatever was read.
    FixtureTemplates() { EXPECT_TRUE(file.Load(FormTemplateFixture)); }
    CFormTemplateFile file;
};
} // namespace

TEST(FormTemplateFile, TitlesAreListedInFileOrderAsReadAndMatchedExactly)
{
    CFormTemplateFile file;
    ASSERT_TRUE(file.Load(FormTemplateFixture));
    // Copied into a vector so that one comparison covers count, order and text. Equal titles are
    // not merged: both "Twin" entries are listed, and so is the empty title.
    const wxArrayString listed = file.GetTitles();
    const std::vector<wxString> titles(listed.begin(), listed.end());
    // The reader decodes an attribute's entities once: "&amp;" is "&".
    EXPECT_EQ(titles, (std::vector<wxString>{"Q & A", "Twin", "Twin", "twin", "Everything", ""}));

    const struct
    {
        const char* title;
        const char* formName;
        int method;
        std::vector<std::string> rows;
    } cases[] = {
        // Two equal titles: the first in file order; letter case tells
        // titles apart; "post" in lower case and a missing method are GET.
        {"Twin", "first", 1, {"Editbox First twin"}},
        {"twin", "lower", 1, {"Label Lower-case twin"}},
        // A keyword in any case makes its kind; a cut or unknown one is
        // skipped, and so are other elements.
        {"Q & A", "qa", 0, {"Editbox Your <name>:", "SubmitButton "}},
        {"", "untitled", 1, {"Editbox Nobody"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        AppliedTemplate applied(file, wxString::FromUTF8(c.title));
        ASSERT_TRUE(applied.found);
        EXPECT_EQ(applied.form.FormName, c.formName);
        EXPECT_EQ(applied.form.Method, c.method);
        EXPECT_EQ(applied.Shown(), c.rows);
    }

    // No template of that title: nothing changes.
    AppliedTemplate missing(file, "Nope");
    EXPECT_FALSE(missing.found);
    EXPECT_TRUE(missing.rows.empty());
    // Nothing was applied, so these are the values a newly made CWebForm holds; changing its
    // defaults would make this test fail too.
    EXPECT_EQ(missing.form.Action, "mailto:yourname@yourdomain.com");
    EXPECT_EQ(missing.form.EncodingType, "text/plain");
}

TEST(FormTemplateFile, ATemplateFillsTheFormTheRowsAndTheProcessingCode)
{
    const FixtureTemplates fixture;
    const CFormTemplateFile& file = fixture.file;
    AppliedTemplate applied(file, "Everything");
    ASSERT_TRUE(applied.found);
    EXPECT_EQ(applied.form.FormName, "all");
    EXPECT_EQ(applied.form.Action, "<?php echo basename(__FILE__); ?>");
    EXPECT_EQ(applied.form.EncodingType, "multipart/form-data");
    EXPECT_EQ(applied.form.Method, 0);
    // The last processing code that decodes, read as UTF-8.
    EXPECT_EQ(applied.code, wxString::FromUTF8("<?php echo 'zwei: Grüße'; ?>"));

    EXPECT_EQ(applied.Shown(),
              (std::vector<std::string>{"Label Größe & Farbe", "Checkbox Tick", "Checkbox Untick", "RadioButton Red",
                                        "RadioButton Blue", "Combobox Where:", "Combobox Twice:", "TextArea Notes:",
                                        "FileUpload File:", "HiddenField A hidden label that is rather long",
                                        "SubmitButton ", "ResetButton "}));
    for (const CFormControlRow& row : applied.rows)
    {
        // The rows' objects are made but not yet placed on a page: they share the form's Document,
        // while ObjectID is still -1 and Name is empty. The names given in the template go to
        // inputName instead.
        EXPECT_EQ(row.Object->Document, applied.form.Document);
        EXPECT_EQ(row.Object->ObjectID, -1);
        EXPECT_TRUE(row.Object->Name.empty());
    }

    // Check boxes and radio buttons: name, value, checked only for "true".
    const struct
    {
        size_t row;
        const char* name;
        const char* value;
        int state;
    } choices[] = {{1, "tick", "yes", 1}, {2, "untick", "no", 0}, {3, "colour", "red", 1}, {4, "shade", "blue", 0}};
    for (const auto& c : choices)
    {
        SCOPED_TRACE(c.row);
        const CWebButton* button = applied.Object<CWebButton>(c.row);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->inputName, c.name);
        EXPECT_EQ(button->value, c.value);
        EXPECT_EQ(button->state, c.state);
    }

    // Two options and a country list make 238 items, fields escaped; a
    // second country list adds the 236 names again.
    const CWebCombobox* where = applied.Object<CWebCombobox>(5);
    ASSERT_NE(where, nullptr);
    EXPECT_EQ(where->inputName, "where");
    ASSERT_EQ(where->items.GetCount(), 238u);
    // An item is text, value and Yes or No, joined by bars. A bar inside a field is written with a
    // backslash before it, and SplitText takes that away again: field 0 becomes "Here | there" and
    // field 1 "h|t".
    EXPECT_EQ(where->items[0], "Here \\| there|h\\|t|Yes");
    EXPECT_EQ(SplitText(where->items[0], 0), "Here | there");
    EXPECT_EQ(SplitText(where->items[0], 1), "h|t");
    EXPECT_EQ(where->items[1], "Nowhere|none|No");
    EXPECT_EQ(where->items[2], "Afghanistan|Afghanistan|No");
    // The two options come first, so country n stands at index 2 + n. The list keeps an order of
    // its own, with Vatican City at 93 and South Korea at 111; sorting it by name would break
    // these checks.
    EXPECT_EQ(where->items[2 + 93], "Vatican City|Vatican City|No");
    EXPECT_EQ(where->items[2 + 52], "Cote D'Ivoire|Cote D'Ivoire|No");
    EXPECT_EQ(where->items[237], "Zimbabwe|Zimbabwe|No");
    const CWebCombobox* twice = applied.Object<CWebCombobox>(6);
    ASSERT_NE(twice, nullptr);
    // 2 * 236 = 472: the second list is appended whole, without dropping duplicates, so index 236
    // holds its first country again.
    ASSERT_EQ(twice->items.GetCount(), 472u);
    EXPECT_EQ(twice->items[236], "Afghanistan|Afghanistan|No");
    EXPECT_EQ(CFormTemplateFile::Countries().GetCount(), 236u);
    EXPECT_EQ(CFormTemplateFile::Countries()[111], "South Korea");
    EXPECT_EQ(CFormTemplateFile::Countries()[112], "North Korea");

    const CWebTextArea* notes = applied.Object<CWebTextArea>(7);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->inputName, "notes");
    EXPECT_EQ(notes->value, "line");
    EXPECT_EQ(notes->Rect, wxRect(0, 0, 200, 100));
    const CWebFileUpload* upload = applied.Object<CWebFileUpload>(8);
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(upload->inputName, "upload");
    EXPECT_EQ(upload->value, "");
    const CWebHiddenField* hidden = applied.Object<CWebHiddenField>(9);
    ASSERT_NE(hidden, nullptr);
    // A hidden field keeps its bars as they are. Only the combo box items, which pack several
    // fields into one string, need the backslash.
    EXPECT_EQ(hidden->FieldName, "token|id");
    EXPECT_EQ(hidden->FieldValue, "a|b");
    const struct
    {
        size_t row;
        const char* name;
        const char* value;
        int type;
    } buttons[] = {{10, "send", "Send", CWebButton::TypeSubmit}, {11, "clear", "Clear", CWebButton::TypeReset}};
    for (const auto& c : buttons)
    {
        const CWebButton* button = applied.Object<CWebButton>(c.row);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->kind, CWebButton::KindPushButton);
        // For a push button, state holds the button's type; for the check boxes and radio buttons
        // above, the same field said whether they are checked.
        EXPECT_EQ(button->state, c.type);
        EXPECT_EQ(button->inputName, c.name);
        EXPECT_EQ(button->value, c.value);
        EXPECT_EQ(button->Rect, wxRect(0, 0, 96, 25));
    }

    // Entities in the other attributes are decoded as well.
    AppliedTemplate qa(file, "Q & A");
    // The ampersand of the subject stays %26 in the address; a bare one would begin another field
    // of the mailto link.
    EXPECT_EQ(qa.form.Action, "mailto:me@example.com?subject=Q%26A");
    EXPECT_EQ(qa.Object<CWebEditbox>(0)->value, "Ann & Bob");
    EXPECT_TRUE(qa.code.empty());
}

TEST(FormTemplateFile, PreviewsDecodeWhenWrappedAndNotWhenBroken)
{
    // wxImage reads PNG data only when a handler for it is registered; without one, the previews
    // expected to show would fail to decode. wxImage takes ownership of the handler.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const FixtureTemplates fixture;
    const CFormTemplateFile& file = fixture.file;
    const struct
    {
        const char* title;
        bool shown;
        wxSize size;
    } cases[] = {
        {"Q & A", true, {40, 10}},     // wrapped over lines
        {"Twin", false, {}},           // a blank inside
        {"twin", true, {10, 40}},      // the first does not decode, the second does
        {"Everything", false, {}},     // none
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        wxImage picture;
        EXPECT_EQ(file.GetPreview(wxString::FromUTF8(c.title), picture), c.shown);
        // The size is compared only when a preview is expected; after a failed call the picture's
        // content is of no interest.
        if (c.shown)
            EXPECT_EQ(picture.GetSize(), c.size);
    }
    // Four characters with one padding sign make 3 - 1 = 2 bytes. A blank or a letter outside
    // ASCII makes the whole text give nothing, not just the part before it.
    EXPECT_EQ(CFormTemplateFile::DecodeBase64("aGk=").GetDataLen(), 2u);
    EXPECT_EQ(CFormTemplateFile::DecodeBase64("aG k=").GetDataLen(), 0u);
    EXPECT_EQ(CFormTemplateFile::DecodeBase64(wxString::FromUTF8("aGk\xc3\xa9")).GetDataLen(), 0u);
}

TEST(FormTemplateFile, TheFileIsReadAsUtf8OrElseLatin1)
{
    ScratchFolder scratch("orvelle-formtemplates");
    // The fixture's bytes in Latin-1 and with a UTF-8 mark.
    const wxString text = wxString::FromUTF8(FormTemplateBytes(FormTemplateFixture));
    // Conversion from invalid UTF-8 gives an empty string, so this catches a damaged fixture as
    // well as a missing one.
    ASSERT_FALSE(text.empty());
    // The fixture may hold only characters that Latin-1 has, or this conversion fails. Its umlauts
    // become single bytes that are not valid UTF-8, which is what forces the reader to fall back.
    const wxScopedCharBuffer latin1 = text.mb_str(wxConvISO8859_1);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load opens it below.
    std::ofstream(scratch / "latin1.dat", std::ios::binary).write(latin1.data(), latin1.length());
    std::ofstream(scratch / "marked.dat", std::ios::binary) << "\xEF\xBB\xBF" << FormTemplateBytes(FormTemplateFixture);
    for (const char* name : {"latin1.dat", "marked.dat"})
    {
        SCOPED_TRACE(name);
        CFormTemplateFile file;
        ASSERT_TRUE(file.Load(scratch.W(name)));
        EXPECT_EQ(file.GetTitles().GetCount(), 6u);
        AppliedTemplate applied(file, "Everything");
        ASSERT_FALSE(applied.rows.empty());
        EXPECT_EQ(applied.rows[0].Label, wxString::FromUTF8("Größe & Farbe"));
    }

    // No file: no list, and a missing template file is no error.
    CFormTemplateFile none;
    EXPECT_FALSE(none.Load(scratch.W("missing.dat")));
    EXPECT_TRUE(none.GetTitles().IsEmpty());
}

TEST(FormTemplateFile, AHostileFileMeetsTheBounds)
{
    // Many controls, a country list hundreds of times, a huge label and a
    // picture whose header claims a huge size.
    std::string huge = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // The explicit counts, here 13 and 16 above, keep the zero bytes; a string made from the plain
    // literal would end at the first of them.
    huge += std::string("\x00\x01\x00\x00\x00\x01\x00\x00\x08\x02\x00\x00\x00", 13);
    huge += std::string(4, '\0');
    const wxString picture = wxBase64Encode(huge.data(), huge.size());
    std::string xml = "<T><FORM_TEMPLATE title=\"Big\"><FORM_PREVIEW>" + std::string(picture.ToAscii()) +
                      "</FORM_PREVIEW><FORM_CONTROL type=\"COMBOBOX\" label=\"" + std::string(5000, 'L') + "\">";
    // 300 lists of 236 countries would make 70,800 items. With the 700 edit boxes below there are
    // 701 controls. These amounts must stay above the class's limits, or the checks at the end no
    // longer test them.
    for (int i = 0; i < 300; ++i)
        xml += "<SELECT_COUNTRY/>";
    xml += "</FORM_CONTROL>";
    for (int i = 0; i < 700; ++i)
        xml += "<FORM_CONTROL type=\"EDITBOX\" label=\"x\"></FORM_CONTROL>";
    xml += "</FORM_TEMPLATE></T>";
    CFormTemplateFile file;
    file.Parse(wxString::FromUTF8(xml));
    wxImage shown;
    EXPECT_FALSE(file.GetPreview("Big", shown));
    AppliedTemplate applied(file, "Big");
    // Too much input is cut, not refused: the template is still found, its first rows are kept,
    // and the label and items of row 0 end exactly at their limits.
    ASSERT_EQ(applied.rows.size(), CFormTemplateFile::MaxRows);
    EXPECT_EQ(applied.rows[0].Label.length(), CFormTemplateFile::MaxLabelLength);
    EXPECT_EQ(applied.Object<CWebCombobox>(0)->items.GetCount(), CFormTemplateFile::MaxComboItems);
}
