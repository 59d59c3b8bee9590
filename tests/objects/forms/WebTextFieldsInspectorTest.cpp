// The edit box's, text area's and file upload's rows in the property
// inspector: categories and rows in order, the background rows each fill
// shows, the look rows a text style greys, what applying a row stores and
// which caches it drops, translated row names, the font faces offered, the
// text area's long-text value, and the validation row with its bubble
// settings through the modal dialogs.

#include "support/MemoryCatalogLoader.h"
#include "support/TestSupport.h"

#include "objects/FormDialogTestSupport.h"
#include "FormInspectorFixture.h"

#include "document/DocumentSettings.h"
#include "document/PropertyRows.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/ColorFunctions.h"
#include "foundation/Style.h"
#include "objectdialogs/forms/ValidateDlg.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebFileUpload.h"
#include "objects/forms/WebTextArea.h"
#include "styles/BubbleSettingsDlg.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/propgrid/manager.h>
#include <wx/spinctrl.h>
#include <wx/translation.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using FieldRows = InspectorRows;

// An inspector page in a shown frame and a page of a document that holds
// the field.
using FieldInspector = FormInspectorFixture;

// Expected rows of the Background category, hidden ones included. They are compared by position,
// so a row added to the inspector has to go in at the same place here.
const FieldRows FieldBackgroundRows = {"BackgroundMode", "BackgroundColor", "BackgroundImage", "GradientColor", "GradientName",
                             "GradientStyle", "HorizontalAlignment", "Repeat", "VerticalAlignment"};
const FieldRows FieldFontRows = {"Alignment", "Bold", "Italic", "FontName", "FontSize", "TextColor", "Underline"};
// The rows a text style takes over, as counted by enabledLookRows. There are 19 names; the file
// upload has no "BorderRadius" and so reaches 18. "Alignment" is a font row but is not listed, so
// its state under a style is not checked.
const FieldRows FieldLookRows = {"BackgroundMode", "BackgroundColor", "BackgroundImage", "HorizontalAlignment", "Repeat",
                       "VerticalAlignment", "GradientColor", "GradientStyle", "GradientName", "BorderStyle",
                       "BorderColor", "BorderWidth", "BorderRadius", "Bold", "Italic", "FontName", "FontSize",
                       "TextColor", "Underline"};

// The three kinds, each made by the test.
struct FieldKindCase
{
    const char* kind;
    std::function<CZelvanObject*()> make;
    FieldRows categories;
    // Also tells the kinds apart: four rows mean that "BorderRadius" exists and 19 look rows are
    // expected, three rows mean 18.
    FieldRows border;
    FieldRows font;
    FieldRows misc;
};

std::vector<FieldKindCase> FieldKindCases()
{
    // The trailing blank in "Events " and "Style " is part of the category name. It keeps the
    // category "Style " distinct from the row "Style", which is looked up without it.
    const FieldRows all = {"General", "Background", "Border", "Events ", "Font", "Form Validation", "Misc", "Shadow",
                      "Style "};
    return {
        {"edit box", [] { return new CWebEditbox(wxRect(10, 10, 150, 22)); }, all,
         {"BorderColor", "BorderRadius", "BorderStyle", "BorderWidth"}, FieldFontRows,
         {"AccessKey", "AutoComplete", "Disabled", "MaxLength", "Name", "PlaceHolder", "ReadOnly", "TabIndex", "Title",
          "Type", "Value"}},
        {"text area", [] { return new CWebTextArea(wxRect(10, 10, 150, 60)); }, all,
         {"BorderColor", "BorderRadius", "BorderStyle", "BorderWidth"}, FieldFontRows,
         {"AccessKey", "Disabled", "Name", "ReadOnly", "TabIndex", "Title", "Value"}},
        {"file upload", [] { return new CWebFileUpload(wxRect(10, 10, 200, 25)); },
         {"General", "Background", "Border", "Font", "Form Validation", "Misc", "Style "},
         {"BorderColor", "BorderStyle", "BorderWidth"},
         {"Bold", "Italic", "FontName", "FontSize", "TextColor", "Underline"},
         {"AccessKey", "Disabled", "Name", "TabIndex", "Title", "Value"}},
    };
}
} // namespace

// Per kind: the categories in order and the rows of each; the background
// rows each fill mode shows; the look rows a text style greys and "(None)"
// enables again.
TEST(WebTextFieldsInspector, RowsVisibilityAndLook)
{
    REQUIRE_DISPLAY();
    for (const FieldKindCase& k : FieldKindCases())
    {
        SCOPED_TRACE(k.kind);
        FieldInspector inspector;
        CZelvanObject* field = inspector.Add(k.make());
        inspector.Populate(*field);
        EXPECT_EQ(inspector.Categories(), k.categories);
        EXPECT_EQ(inspector.RowsOf("Background"), FieldBackgroundRows);
        EXPECT_EQ(inspector.RowsOf("Border"), k.border);
        EXPECT_EQ(inspector.RowsOf("Font"), k.font);
        EXPECT_EQ(inspector.RowsOf("Form Validation"), FieldRows{"Validation"});
        EXPECT_EQ(inspector.RowsOf("Misc"), k.misc);
        EXPECT_EQ(inspector.RowsOf("Style "), FieldRows{"Style"});
        EXPECT_EQ(inspector.Row("Validation")->GetAttribute(wxPG_ATTR_HINT).GetString(), "(Collection)");

        // Visible background rows, indexed by the BackgroundMode value: entry 0 has the mode and
        // colour rows, entry 2 the mode row alone. Within an entry the order is that of
        // FieldBackgroundRows.
        const FieldRows shown[] = {
            {"BackgroundMode", "BackgroundColor"},
            {"BackgroundMode", "BackgroundImage", "HorizontalAlignment", "Repeat", "VerticalAlignment"},
            {"BackgroundMode"},
            {"BackgroundMode", "BackgroundColor", "GradientColor", "GradientStyle"},
            {"BackgroundMode", "GradientName", "GradientStyle"},
        };
        // Applies each of the five modes once. The walk ends on 0, which leaves seven of the nine
        // background rows hidden for the style checks below.
        for (int mode : {2, 4, 1, 3, 0})
        {
            SCOPED_TRACE(mode);
            inspector.Change(*field, "BackgroundMode", long(mode));
            EXPECT_EQ(field->BackgroundMode, mode);
            EXPECT_EQ(inspector.RowsOf("Background", true), shown[mode]);
        }

        // Counts the enabled look rows and checks on each call how many exist. Hidden rows count
        // too: with BackgroundMode 0 just two background rows are visible, yet all nine must be
        // found for the total to reach 19.
        auto enabledLookRows = [&]() {
            int enabled = 0;
            int present = 0;
            for (const std::string& id : FieldLookRows)
                if (wxPGProperty* row = inspector.Row(id))
                {
                    ++present;
                    enabled += row->IsEnabled() ? 1 : 0;
                }
            EXPECT_EQ(present, k.border.size() == 4 ? 19 : 18);
            return enabled;
        };
        EXPECT_EQ(enabledLookRows(), k.border.size() == 4 ? 19 : 18);
        // Choice 0 is "(None)" and the document's styles follow it, so with n styles the value n
        // picks the last one, which must be "Field" here.
        inspector.Change(*field, "Style", long(inspector.doc.Styles.GetCount()));
        EXPECT_EQ(field->Style, "Field");
        EXPECT_EQ(enabledLookRows(), 0);
        // A text style covers looks, not behaviour, so the Misc rows and "Validation" must stay
        // editable while one is set.
        for (const std::string& id : k.misc)
            EXPECT_TRUE(inspector.Row(id)->IsEnabled()) << id;
        EXPECT_TRUE(inspector.Row("Validation")->IsEnabled());
        inspector.Change(*field, "Style", long(0));
        // Choosing "(None)" stores an empty string, not the label.
        EXPECT_EQ(field->Style, "");
        EXPECT_EQ(enabledLookRows(), k.border.size() == 4 ? 19 : 18);

        // Built again with a style: greyed from the start.
        field->Style = "Gone";
        // No style is called "Gone", so the style row falls back to "(None)". The look rows are
        // greyed all the same: that depends on the name stored in the field, not on whether the
        // style is found.
        inspector.Populate(*field);
        EXPECT_EQ(enabledLookRows(), 0);
        EXPECT_EQ(inspector.Row("Style")->GetValueAsString(), "(None)");
    }
}

// What each row stores: a table of row, value and field; only "BorderRadius"
// drops the shadow cache and only "BackgroundImage" the picture cache.
TEST(WebTextFieldsInspector, ApplyValueStoresAndDropsCaches)
{
    REQUIRE_DISPLAY();
    FieldInspector inspector;
    auto* e = inspector.Add(new CWebEditbox(wxRect(10, 10, 150, 22)));
    inspector.Populate(*e);
    struct Case
    {
        const char* row;
        // wxVariant has constructors for long, bool and double, so a plain int would be ambiguous;
        // hence the long(...) in the table.
        wxVariant value;
        std::function<bool()> stored;
    };
    // The cases run in this order on one field and their values add up. Rows with choices may take
    // an index: "FontSize" 6 stores 12. "FontName" 0 depends on the faces offered, so it is
    // compared with the text its own row shows. The last case clears the style again, as a set
    // style greys the look rows.
    const Case cases[] = {
        {"FontSize", long(6), [&] { return e->fontSize == 12; }},
        {"FontName", long(0), [&] { return e->fontName == inspector.Row("FontName")->GetValueAsString(); }},
        {"Type", long(14), [&] { return e->inputType == 14; }},
        {"Bold", true, [&] { return e->bold; }},
        {"Italic", true, [&] { return e->italic; }},
        {"Underline", true, [&] { return e->underline; }},
        {"Alignment", long(2), [&] { return e->HorizontalAlign == 2; }},
        {"MaxLength", long(40), [&] { return e->maxLength == 40; }},
        {"Name", wxString("mail"), [&] { return e->inputName == "mail"; }},
        {"PlaceHolder", wxString("you"), [&] { return e->placeHolder == "you"; }},
        {"AutoComplete", false, [&] { return !e->autoComplete; }},
        {"ReadOnly", true, [&] { return e->readOnly; }},
        {"Disabled", true, [&] { return e->disabled; }},
        {"AccessKey", wxString("m"), [&] { return e->accessKey == "m"; }},
        {"TabIndex", wxString("3"), [&] { return e->TabIndex == "3"; }},
        {"Title", wxString("tip"), [&] { return e->title == "tip"; }},
        {"Value", wxString("C:\\new"), [&] { return e->value == "C:\\new"; }},
        {"BorderStyle", long(3), [&] { return e->BorderStyle == 3; }},
        {"BorderWidth", long(4), [&] { return e->BorderWidth == 4; }},
        {"BorderRadius", long(5), [&] { return e->BorderRadius == 5; }},
        {"BackgroundImage", wxString("/tmp/back.png"), [&] { return e->BackgroundImage == "/tmp/back.png"; }},
        {"Style", long(inspector.doc.Styles.GetCount()), [&] { return e->Style == "Field"; }},
        {"Style", long(0), [&] { return e->Style.empty(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        // Both caches are filled afresh for each case, since the case before may have emptied one.
        e->BoxShadowBitmap = std::make_unique<wxBitmap>(2, 2);
        e->backgroundImageCache = wxImage(2, 2);
        // Change returns false for each row of this table and true for "Opacity" below, which sets
        // the field's own rows apart from the base ones.
        EXPECT_FALSE(inspector.Change(*e, c.row, c.value));
        EXPECT_TRUE(c.stored());
        // Comparing two truth values catches both errors: the named row keeping its cache, and
        // another row dropping it.
        EXPECT_EQ(e->BoxShadowBitmap == nullptr, std::string(c.row) == "BorderRadius");
        EXPECT_EQ(e->backgroundImageCache.IsOk(), std::string(c.row) != "BackgroundImage");
    }
    EXPECT_TRUE(inspector.Change(*e, "Opacity", long(50))) << "a base row";
    EXPECT_EQ(e->Opacity, 50);

    // The text area has none of the edit box's own rows: such names change
    // nothing; its "Value" is read back with the grid's own unescaping.
    auto* t = inspector.Add(new CWebTextArea(wxRect(10, 10, 150, 60)));
    t->value = "C:\\new\nline\ttab";
    // No change below may touch this number; it is read again at the end.
    t->rows = 4;
    inspector.Populate(*t);
    for (const char* absent : {"AutoComplete", "MaxLength", "PlaceHolder", "Type"})
        EXPECT_EQ(inspector.Row(absent), nullptr) << absent;
    wxString escaped;
    // A backslash is doubled and a newline or tab becomes a backslash with n or t, so the row can
    // show the long text on one line.
    wxPropertyGrid::CreateEscapeSequences(escaped, t->value);
    EXPECT_EQ(inspector.Row("Value")->GetValueAsString(), escaped);
    EXPECT_EQ(escaped, "C:\\\\new\\nline\\ttab");
    // The doubled backslash turns into one and leaves "new" as plain letters, while the single
    // ones before n and t give a newline and a tab. Unescaping the n first would break the path in
    // two.
    inspector.Change(*t, "Value", wxString("C:\\\\new\\nsecond\\tx"));
    EXPECT_EQ(t->value, "C:\\new\nsecond\tx") << "a typed backslash stays one";
    // Index 25 of the size choices stands for 96, as index 6 stands for 12.
    inspector.Change(*t, "FontSize", long(25));
    EXPECT_EQ(t->fontSize, 96);
    EXPECT_EQ(t->rows, 4);
}

// With a German catalogue the rows are found and applied under their
// translated names.
TEST(WebTextFieldsInspector, TranslatedRowNames)
{
    REQUIRE_DISPLAY();
    // The catalogue is process-wide and the test clears it at the end, so it must not replace one
    // that is in use.
    if (wxTranslations::Get())
        GTEST_SKIP() << "a translation catalogue is already active";
    auto* translations = new wxTranslations;
    // Names without an entry, such as "Validation", stay English. The literal is split before its
    // last "e" because a hex escape takes in all hex digits that follow it.
    translations->SetLoader(new MemoryCatalogLoader(
        "fieldrows", {{"FontSize", "Schriftgr\xC3\xB6\xC3\x9F" "e"}, {"Misc", "Verschiedenes"}, {"Name", "Feldname"},
                      {"Style", "Stil"}, {"(None)", "(Kein)"}, {"BorderRadius", "Eckenradius"},
                      {"Value", "Wert"}}));
    translations->SetLanguage("de");
    ASSERT_TRUE(translations->AddCatalog("fieldrows"));
    // Set takes ownership, so nothing is deleted here. It comes before the inspector is built
    // because the rows must get their translated names.
    wxTranslations::Set(translations);
    {
        // The inner block destroys the inspector before the catalogue is removed.
        FieldInspector inspector;
        auto* t = inspector.Add(new CWebTextArea(wxRect(10, 10, 150, 60)));
        t->Style = "Field";
        inspector.Populate(*t);
        // Row finds categories as well as rows; this is the translated "Misc".
        EXPECT_NE(inspector.Row("Verschiedenes"), nullptr);
        inspector.Change(*t, wxString::FromUTF8("Schriftgr\xC3\xB6\xC3\x9F" "e"), long(6));
        EXPECT_EQ(t->fontSize, 12);
        inspector.Change(*t, "Feldname", wxString("notes"));
        EXPECT_EQ(t->inputName, "notes");
        inspector.Change(*t, "Wert", wxString("a\\nb"));
        EXPECT_EQ(t->value, "a\nb");
        EXPECT_FALSE(inspector.Row("Eckenradius")->IsEnabled());
        EXPECT_EQ(inspector.Row("Stil")->GetValueAsString(), "Field");
        inspector.Change(*t, "Stil", long(0));
        EXPECT_EQ(t->Style, "");
        EXPECT_TRUE(inspector.Row("Eckenradius")->IsEnabled());
    }
    // Deletes the catalogue, so that later tests in this process find the rows under their English
    // names again.
    wxTranslations::Set(nullptr);
}

// The font row offers the web-safe families by name whether installed or
// not; the installed faces are enumerated once.
TEST(WebTextFieldsInspector, FontFaces)
{
    REQUIRE_DISPLAY();
    // The hook is global. The checks below are EXPECTs, which carry on after a failure, so the
    // restoring line is reached; an ASSERT between them could skip it.
    const auto saved = CDocumentSettings::WebSafeFonts;
    for (bool webSafeOnly : {true, false})
    {
        SCOPED_TRACE(webSafeOnly);
        // The plus turns each lambda into a plain function pointer. Without it the two branches
        // would have unrelated closure types and no common one.
        CDocumentSettings::WebSafeFonts = webSafeOnly ? +[] { return true; } : +[] { return false; };
        int selected = -1;
        const wxPGChoices faces = FontFaceRowChoices("Verdana", selected);
        wxArrayString labels = faces.GetLabels();
        for (const wxString& family : GetWebSafeFontNames())
            EXPECT_NE(labels.Index(family), wxNOT_FOUND) << family;
        EXPECT_EQ(labels[selected], "Verdana");
        // With the setting on, the web-safe families are the whole list; with it off, other faces
        // may join them.
        if (webSafeOnly)
            EXPECT_EQ(labels.size(), GetWebSafeFontNames().size());
        // An unknown face selects the first choice instead of leaving the index where "Verdana"
        // put it.
        FontFaceRowChoices("No such face", selected);
        EXPECT_EQ(selected, 0);
    }
    CDocumentSettings::WebSafeFonts = saved;
    // Equal addresses show that both calls return the same list, not a new one each time.
    EXPECT_EQ(&InstalledFontFaces(), &InstalledFontFaces());
}

// "Validation", then "Settings...": OK in the bubble dialog but Cancel in
// the validation dialog leaves the bubble; OK in both stores it.
TEST(WebTextFieldsInspector, ValidationRowAndBubbleSettings)
{
    REQUIRE_DISPLAY();
    FieldInspector inspector;
    auto* e = inspector.Add(new CWebEditbox(wxRect(10, 10, 150, 22)));
    e->validationMode = 1;
    e->bubbleStyle.m_offsetX = 3;
    inspector.Populate(*e);
    wxPGProperty* row = inspector.Row("Validation");
    ASSERT_NE(row, nullptr);
    // Selecting the row makes the grid create its editor and button. The event is processed at
    // once, so the call returns after the modal dialogs have closed. ASSERT_NE leaves just the
    // lambda, which therefore returns nothing.
    auto click = [&]() {
        wxPropertyGrid* grid = inspector.Grid();
        grid->SelectProperty(row, true);
        wxWindow* button = grid->GetEditorControlSecondary();
        ASSERT_NE(button, nullptr);
        wxCommandEvent press(wxEVT_BUTTON, button->GetId());
        press.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(press);
    };
    // Runs while the validation dialog is open; the press opens the bubble dialog from within this
    // call.
    auto settings = [](CValidateDlg* dialog) {
        auto* button = wxDynamicCast(dialog->FindWindow(12294), wxButton);
        ASSERT_NE(button, nullptr);
        wxCommandEvent press(wxEVT_BUTTON, button->GetId());
        press.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(press);
    };
    auto offset = [](CBubbleSettingsDlg* dialog) {
        auto* spin = wxDynamicCast(dialog->FindWindow(10641), wxSpinCtrl);
        ASSERT_NE(spin, nullptr);
        spin->SetValue(9);
    };
    // Cancel has to come first, while the stored offset is still 3. After the OK run it is 9, and
    // the Cancel check would fail.
    for (int answer : {wxID_CANCEL, wxID_OK})
    {
        SCOPED_TRACE(answer);
        // The dialogs are listed in the order they open. The bubble dialog is answered with OK in
        // both runs, so the difference comes from the validation dialog alone.
        wxTEST_DIALOG(click(), AnswerDialog<CValidateDlg>(answer, settings),
                      AnswerDialog<CBubbleSettingsDlg>(wxID_OK, offset));
        EXPECT_EQ(e->bubbleStyle.m_offsetX, answer == wxID_OK ? 9 : 3);
    }
}

// The font rows show the field's own face and size, not the first choices.
TEST(WebTextFieldsInspector, FontRowsShowTheStoredFaceAndSize)
{
    REQUIRE_DISPLAY();
    FieldInspector inspector;
    auto* e = inspector.Add(new CWebEditbox(wxRect(10, 10, 150, 22)));
    // Both are set before Populate, as the rows are filled from the field at that point.
    e->fontName = "Verdana";
    e->fontSize = 14;
    inspector.Populate(*e);
    ASSERT_NE(inspector.Row("FontName"), nullptr);
    EXPECT_EQ(inspector.Row("FontName")->GetValueAsString(), "Verdana");
    // The row shows the size itself, although a change to it is passed as an index.
    EXPECT_EQ(inspector.Row("FontSize")->GetValueAsString(), "14");
}
