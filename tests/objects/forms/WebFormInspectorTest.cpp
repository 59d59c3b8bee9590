// The form's rows in the property inspector: the rows in order, which are
// hidden or greyed for every switch, what applying a row stores and drags
// along, the masked password and the hidden-fields button.

#include "editor/EditorTestSite.h"

#include "objectdialogs/forms/HiddenFieldsDlg.h"
#include "objects/forms/HiddenFieldsProperty.h"
#include "document/ReadOnlyTextButtonEditor.h"
#include "objects/forms/WebForm.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/testing.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
// A real window holding a property grid, for tests that look at rows without a user. Populate
// fills the grid from a form and must come first; after that Row finds a row by name, Change sets
// a value and applies it to the form, and ShownRows lists what a category shows.
struct WebFormInspector
{
    WebFormInspector()
        : frame(new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 700)))
        , manager(new wxPropertyGridManager(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 700)))
    {
        // Populate works on page 0, so the page has to exist before it is called.
        manager->AddPage("Properties");
        frame->Show();
    }
    // Destroying the frame also destroys the manager, its child window, so the manager must not be
    // deleted separately. Top-level windows are released through Destroy, not delete.
    ~WebFormInspector() { frame->Destroy(); }

    // Clearing first allows a second call on the same inspector; property names have to be unique,
    // and the old rows would clash with the new ones.
    void Populate(CWebForm& form)
    {
        manager->GetPage(0)->Clear();
        form.PopulatePropertyGrid(manager->GetPage(0));
    }
    wxPropertyGrid* Grid() { return manager->GetGrid(); }
    wxPGProperty* Row(const char* name) { return Grid()->GetPropertyByName(name); }
    // Stands in for an edit by the user: the value is put in the row and the row is handed
    // straight to ApplyValue, without going through the grid's change events. The result is
    // ApplyValue's own: false for the rows the form handles itself, true for a base row such as
    // Opacity. A missing row also returns false, but has already been recorded as a failure.
    bool Change(CWebForm& form, const char* name, const wxVariant& value)
    {
        wxPGProperty* row = Row(name);
        EXPECT_NE(row, nullptr) << name;
        if (!row)
            return false;
        row->SetValue(value);
        return form.ApplyValue(row);
    }
    // Walks the direct children of one category in grid order, so comparing the result checks the
    // order as well as the selection. Names are returned, not labels. A category that does not
    // exist gives an empty list.
    std::vector<std::string> ShownRows(const char* category)
    {
        std::vector<std::string> rows;
        if (wxPGProperty* parent = Row(category))
            for (unsigned i = 0; i < parent->GetChildCount(); ++i)
                if (!parent->Item(i)->HasFlag(wxPG_PROP_HIDDEN))
                    rows.push_back(parent->Item(i)->GetName().ToStdString());
        return rows;
    }

    // Must stay declared before manager: members are initialised in this order, and the manager's
    // constructor takes the frame as its parent.
    wxFrame* frame;
    wxPropertyGridManager* manager;
};

using WebFormRows = std::vector<std::string>;
} // namespace

TEST(WebFormInspector, RowsOfANewForm)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* form = site.Add(new CWebForm(wxRect(10, 10, 300, 200)));
    WebFormInspector inspector;
    inspector.Populate(*form);
    // A new form has a plain colour background, so the picture and gradient rows exist but stay
    // hidden.
    EXPECT_EQ(inspector.ShownRows("Background"), (WebFormRows{"BackgroundMode", "BackgroundColor"}));
    EXPECT_EQ(inspector.ShownRows("Border"), (WebFormRows{"BorderColor", "BorderRadius", "BorderStyle", "BorderWidth"}));
    EXPECT_EQ(inspector.ShownRows("Misc"),
              (WebFormRows{"AcceptCharset", "Action", "EncodingType", "HiddenFields", "Method", "Name", "Target"}));
    EXPECT_EQ(inspector.ShownRows("Form Processor"), (WebFormRows{"EnableFormProcessor"}));
    // Only the three switches are listed. They are off, so the rows that belong to them are
    // hidden.
    EXPECT_EQ(inspector.ShownRows("Form Processor Advanced"), (WebFormRows{"AutoResponder", "Csv", "MySQL"}));
    // The trailing space is part of the category's name. It keeps the name distinct from the
    // WebStorage row inside it, because rows are looked up by name; "Events " below works the same
    // way.
    EXPECT_EQ(inspector.ShownRows("WebStorage "), (WebFormRows{"WebStorage", "WebStorageType"}));
    EXPECT_EQ(inspector.ShownRows("Events "), (WebFormRows{"Events"}));
    EXPECT_NE(inspector.Row("Shadow"), nullptr);
    EXPECT_NE(inspector.Row("(ID)"), nullptr);
    EXPECT_EQ(inspector.Row("BorderStyle")->GetValueAsString(), "Solid");
    EXPECT_EQ(inspector.Row("BorderWidth")->GetAttribute(wxPG_ATTR_MAX).GetLong(), 99);
    EXPECT_EQ(inspector.Row("BorderRadius")->GetAttribute(wxPG_ATTR_MIN).GetLong(), 0);
    EXPECT_EQ(inspector.Row("EncodingType")->GetValueAsString(), "text/plain");
    // Its text takes no typing; its button stays usable.
    EXPECT_FALSE(inspector.Row("HiddenFields")->HasFlag(wxPG_PROP_READONLY));
    EXPECT_EQ(inspector.Row("HiddenFields")->GetEditorClass(), wxPGReadOnlyTextButtonEditor::Get());
    EXPECT_TRUE(wxDynamicCast(inspector.Row("HiddenFields"), wxHiddenFieldsProperty));
}

// Every switch against the rows it hides or greys, as one table: for each
// setting, the rows hidden and the rows disabled, checked over all the rows
// the rule covers.
TEST(WebFormInspector, HiddenAndDisabledRowsForEverySwitch)
{
    REQUIRE_DISPLAY();
    // Only names in this list are checked. A row added to one of the hidden or disabled lists has
    // to be here too, or its expectation is never tested.
    const std::vector<std::string> covered = {
        "BackgroundColor", "BackgroundImage", "HorizontalAlignment", "Repeat", "VerticalAlignment", "GradientColor",
        "GradientStyle", "GradientName", "EmailAddress", "EmailCC", "EmailBCC", "Subject", "Message", "SuccessPage",
        "ErrorPage", "UploadFilesToFolder", "UploadFolder", "UploadMaxFileSize", "AutoResponder", "Csv", "MySQL",
        "AutoResponderFrom", "AutoResponderMessage", "AutoResponderSubject", "CsvFileName", "CsvSeparator",
        "MySQLDatabase", "MySQLPassword", "MySQLServer", "MySQLTable", "MySQLUserName", "Method", "EncodingType",
        "Action", "EnableFormProcessor", "HiddenFields", "Name", "Target", "AcceptCharset", "WebStorage",
        "WebStorageType"};
    // These rows appear as a group when the processor is switched on. The upload folder and size
    // are left out, because they also need UploadFilesToFolder.
    const std::vector<std::string> processorRows = {"EmailAddress", "EmailCC",   "EmailBCC",  "Subject",
                                                    "Message",      "SuccessPage", "ErrorPage", "UploadFilesToFolder"};
    // The advanced switches and their rows are greyed, shown or not, while
    // the processor is off.
    const std::vector<std::string> advanced = {
        "AutoResponder",     "Csv",          "MySQL",         "AutoResponderFrom", "AutoResponderMessage",
        "AutoResponderSubject", "CsvFileName", "CsvSeparator", "MySQLDatabase",     "MySQLPassword",
        "MySQLServer",       "MySQLTable",   "MySQLUserName"};
    // The rows hidden for a plain colour. BackgroundColor is not among them, so the transparent
    // case, which hides every background row, adds it itself.
    const std::vector<std::string> background = {"BackgroundImage", "HorizontalAlignment", "Repeat", "VerticalAlignment",
                                                 "GradientColor", "GradientStyle", "GradientName"};
    // Flattens several lists into one. A name given twice does no harm, as the result is only
    // searched.
    auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // The eight processor rows plus the twelve rows that depend on a further switch, for a form
    // with the processor and all those switches off.
    const std::vector<std::string> processorOffHidden =
        join({processorRows, {"UploadFolder", "UploadMaxFileSize", "AutoResponderFrom", "AutoResponderMessage",
                              "AutoResponderSubject", "CsvFileName", "CsvSeparator", "MySQLDatabase", "MySQLPassword",
                              "MySQLServer", "MySQLTable", "MySQLUserName"}});
    // set changes a new form, and the two lists name the rows expected to be hidden and greyed
    // afterwards. A covered row in neither list must be shown and enabled.
    struct Case
    {
        const char* what;
        std::function<void(CWebForm&)> set;
        std::vector<std::string> hidden;
        std::vector<std::string> disabled;
    };
    // BackgroundMode decides the background rows left in view: 0 the colour; 1 the picture with
    // its alignment and repeat; 2 none; 3 both colours and the gradient style; 4 the gradient
    // style and name. The other cases keep mode 0 and vary the processor, which greys Method,
    // EncodingType and Action when on and the advanced rows when off.
    const Case cases[] = {
        {"new form", [](CWebForm&) {}, join({background, processorOffHidden}), advanced},
        {"image", [](CWebForm& f) { f.BackgroundMode = 1; },
         join({{"BackgroundColor", "GradientColor", "GradientStyle", "GradientName"}, processorOffHidden}), advanced},
        {"transparent", [](CWebForm& f) { f.BackgroundMode = 2; },
         join({{"BackgroundColor"}, background, processorOffHidden}), advanced},
        {"gradient", [](CWebForm& f) { f.BackgroundMode = 3; },
         join({{"BackgroundImage", "HorizontalAlignment", "Repeat", "VerticalAlignment", "GradientName"},
               processorOffHidden}),
         advanced},
        {"multicolour", [](CWebForm& f) { f.BackgroundMode = 4; },
         join({{"BackgroundColor", "BackgroundImage", "HorizontalAlignment", "Repeat", "VerticalAlignment",
                "GradientColor"},
               processorOffHidden}),
         advanced},
        {"processor", [](CWebForm& f) { f.EnableFormProcessor = true; },
         join({background, {"UploadFolder", "UploadMaxFileSize", "AutoResponderFrom", "AutoResponderMessage",
                            "AutoResponderSubject", "CsvFileName", "CsvSeparator", "MySQLDatabase", "MySQLPassword",
                            "MySQLServer", "MySQLTable", "MySQLUserName"}}),
         {"Method", "EncodingType", "Action"}},
        {"processor and uploads", [](CWebForm& f) {
             f.EnableFormProcessor = true;
             // The upload rows need both switches: the next case sets this one alone, and they
             // stay hidden.
             f.UploadFilesToFolder = true;
         },
         join({background, {"AutoResponderFrom", "AutoResponderMessage", "AutoResponderSubject", "CsvFileName",
                            "CsvSeparator", "MySQLDatabase", "MySQLPassword", "MySQLServer", "MySQLTable",
                            "MySQLUserName"}}),
         {"Method", "EncodingType", "Action"}},
        {"uploads without the processor", [](CWebForm& f) { f.UploadFilesToFolder = true; },
         join({background, processorOffHidden}), advanced},
        {"processor with the three switches", [](CWebForm& f) {
             f.EnableFormProcessor = true;
             // With the processor on, all the advanced sub-rows come into view, and only the two
             // upload rows stay hidden besides the background ones. With it off, in the case after
             // this, the same sub-rows are still shown but greyed.
             f.AutoResponder = f.Csv = f.MySQL = true;
         },
         join({background, {"UploadFolder", "UploadMaxFileSize"}}), {"Method", "EncodingType", "Action"}},
        {"switches on, processor off: shown greyed", [](CWebForm& f) { f.AutoResponder = f.Csv = f.MySQL = true; },
         join({background, processorRows, {"UploadFolder", "UploadMaxFileSize"}}), advanced},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Everything is built anew for each case, so no setting carries over from the one before.
        EditorTestSite site;
        auto* form = site.Add(new CWebForm(wxRect(10, 10, 300, 200)));
        // The setting is made before Populate, so this table checks the state in which the rows
        // are first built. Changes made while the grid is open are covered by the next test.
        c.set(*form);
        WebFormInspector inspector;
        inspector.Populate(*form);
        for (const std::string& name : covered)
        {
            wxPGProperty* row = inspector.Row(name.c_str());
            ASSERT_NE(row, nullptr) << name;
            // Hidden and disabled are looked up separately, since a row can be both: CsvFileName
            // on a new form is hidden and greyed.
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), name) != c.hidden.end();
            const bool disabled = std::find(c.disabled.begin(), c.disabled.end(), name) != c.disabled.end();
            EXPECT_EQ(row->HasFlag(wxPG_PROP_HIDDEN) != 0, hidden) << name;
            EXPECT_EQ(!row->IsEnabled(), disabled) << name;
        }
    }
}

// One switch changes three other settings. The form's fields and the rows on screen are checked
// separately, because updating only the fields would leave the grid showing old values.
TEST(WebFormInspector, ApplyingTheProcessorSwitchDragsTheElementSettings)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* form = site.Add(new CWebForm(wxRect(10, 10, 300, 200)));
    // Starts from GET, so that the change to 0, which is POST, can be seen.
    form->Method = 1;
    WebFormInspector inspector;
    inspector.Populate(*form);

    EXPECT_FALSE(inspector.Change(*form, "EnableFormProcessor", true));
    EXPECT_TRUE(form->EnableFormProcessor);
    // When the page runs, PHP replaces this with the page's own file name, for example index.php,
    // so the form keeps posting to itself even if the file is renamed.
    EXPECT_EQ(form->Action, "<?php echo basename(__FILE__); ?>");
    EXPECT_EQ(form->EncodingType, "multipart/form-data");
    EXPECT_EQ(form->Method, 0);
    EXPECT_EQ(inspector.Row("Action")->GetValueAsString(), "<?php echo basename(__FILE__); ?>");
    EXPECT_EQ(inspector.Row("EncodingType")->GetValueAsString(), "multipart/form-data");
    EXPECT_EQ(inspector.Row("Method")->GetValueAsString(), "POST");
    for (const char* name : {"Method", "EncodingType", "Action"})
        EXPECT_FALSE(inspector.Row(name)->IsEnabled()) << name;
    EXPECT_FALSE(inspector.Row("EmailAddress")->HasFlag(wxPG_PROP_HIDDEN));
    EXPECT_TRUE(inspector.Row("AutoResponder")->IsEnabled());

    // Field and row are both put back to GET by hand, so that switching off can be seen to leave
    // the method alone.
    form->Method = 1;
    inspector.Row("Method")->SetValue(1L);
    EXPECT_FALSE(inspector.Change(*form, "EnableFormProcessor", false));
    // Switching off does not bring back an earlier action: it is emptied, and the encoding returns
    // to the text/plain of a new form.
    EXPECT_EQ(form->Action, "");
    EXPECT_EQ(form->EncodingType, "text/plain");
    EXPECT_EQ(form->Method, 1) << "the method stays";
    EXPECT_EQ(inspector.Row("Action")->GetValueAsString(), "");
    for (const char* name : {"Method", "EncodingType", "Action"})
        EXPECT_TRUE(inspector.Row(name)->IsEnabled()) << name;
    EXPECT_TRUE(inspector.Row("EmailAddress")->HasFlag(wxPG_PROP_HIDDEN));

    // The upload switch shows its two rows alone.
    inspector.Change(*form, "EnableFormProcessor", true);
    // Turning the processor on is not enough for these rows; they wait for their own switch.
    EXPECT_TRUE(inspector.Row("UploadFolder")->HasFlag(wxPG_PROP_HIDDEN));
    inspector.Change(*form, "UploadFilesToFolder", true);
    EXPECT_FALSE(inspector.Row("UploadFolder")->HasFlag(wxPG_PROP_HIDDEN));
    EXPECT_FALSE(inspector.Row("UploadMaxFileSize")->HasFlag(wxPG_PROP_HIDDEN));

    // The sub-rows follow their switches.
    inspector.Change(*form, "Csv", true);
    EXPECT_FALSE(inspector.Row("CsvFileName")->HasFlag(wxPG_PROP_HIDDEN));
    inspector.Change(*form, "MySQL", true);
    EXPECT_FALSE(inspector.Row("MySQLServer")->HasFlag(wxPG_PROP_HIDDEN));
    // Mode 4 swaps the plain colour for a named gradient, so one row appears as the other goes.
    inspector.Change(*form, "BackgroundMode", 4L);
    EXPECT_FALSE(inspector.Row("GradientName")->HasFlag(wxPG_PROP_HIDDEN));
    EXPECT_TRUE(inspector.Row("BackgroundColor")->HasFlag(wxPG_PROP_HIDDEN));
}

TEST(WebFormInspector, ApplyingEachKindOfRow)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* form = site.Add(new CWebForm(wxRect(10, 10, 300, 200)));
    // A valid picture has to be in the cache beforehand, or the check that a new BackgroundImage
    // drops it would pass without proving anything.
    form->FormBackgroundCache = wxImage(4, 4);
    WebFormInspector inspector;
    inspector.Populate(*form);
    // stored reads back the one field the row should have changed, which need not have the row's
    // name.
    struct Case
    {
        const char* row;
        wxVariant value;
        std::function<bool(const CWebForm&)> stored;
    };
    // A colour is not one of wxVariant's built-in types, so it goes in through the << operator.
    wxVariant red;
    red << *wxRED;
    wxArrayString fields;
    fields.Add("a|1");
    fields.Add("b|2");
    // Choices and numbers are passed as long, the integer type a wxVariant holds. The Name row is
    // stored in FormName, with characters unfit for an identifier replaced: "my form-1" becomes
    // "my_form_1". UploadMaxFileSize, by contrast, keeps even "lots" as typed. Some rows, such as
    // GradientColor at the start, are hidden when applied, and the value is stored all the same.
    const Case cases[] = {
        {"BackgroundColor", red, [](const CWebForm& f) { return f.BackgroundColor == *wxRED; }},
        {"GradientColor", red, [](const CWebForm& f) { return f.GradientColor == *wxRED; }},
        {"BackgroundMode", 3L, [](const CWebForm& f) { return f.BackgroundMode == 3; }},
        {"GradientStyle", 2L, [](const CWebForm& f) { return f.GradientStyle == 2; }},
        {"HorizontalAlignment", 2L, [](const CWebForm& f) { return f.HorizontalAlignment == 2; }},
        {"Repeat", 3L, [](const CWebForm& f) { return f.Repeat == 3; }},
        {"VerticalAlignment", 1L, [](const CWebForm& f) { return f.VerticalAlignment == 1; }},
        // A new background picture drops the one loaded for the canvas.
        {"BackgroundImage", wxString("/pictures/back.png"),
         [](const CWebForm& f) { return f.BackgroundImage == "/pictures/back.png" && !f.FormBackgroundCache.IsOk(); }},
        {"BorderColor", red, [](const CWebForm& f) { return f.BorderColor == *wxRED; }},
        {"BorderStyle", 0L, [](const CWebForm& f) { return f.BorderStyle == 0; }},
        {"BorderWidth", 5L, [](const CWebForm& f) { return f.BorderWidth == 5; }},
        {"CsvSeparator", 1L, [](const CWebForm& f) { return f.CsvSeparator == 1; }},
        {"WebStorageType", 1L, [](const CWebForm& f) { return f.WebStorageType == 1; }},
        {"WebStorage", true, [](const CWebForm& f) { return f.WebStorage; }},
        {"Name", wxString("my form-1"), [](const CWebForm& f) { return f.FormName == "my_form_1"; }},
        {"Target", wxString("_top"), [](const CWebForm& f) { return f.Target == "_top"; }},
        {"UploadMaxFileSize", wxString("lots"), [](const CWebForm& f) { return f.UploadMaxFileSize == "lots"; }},
        {"MySQLPassword", wxString("s3cret"), [](const CWebForm& f) { return f.MySQLPassword == "s3cret"; }},
        {"AcceptCharset", wxString("UTF-8"), [](const CWebForm& f) { return f.AcceptCharset == "UTF-8"; }},
        {"HiddenFields", wxVariant(fields), [fields](const CWebForm& f) { return f.HiddenFields == fields; }},
    };
    // The cases share one form and one grid and run in order, so earlier values remain in place.
    // BackgroundMode, for example, stays at 3 for the rows after it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        // False means the form took the row itself.
        EXPECT_FALSE(inspector.Change(*form, c.row, c.value));
        EXPECT_TRUE(c.stored(*form));
    }
    // A base row is taken by the base.
    EXPECT_TRUE(inspector.Change(*form, "Opacity", 50L));
}

// The database password is stored as typed but never shown.
TEST(WebFormInspector, PasswordIsMasked)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* form = site.Add(new CWebForm(wxRect(10, 10, 300, 200)));
    // Both switches are needed for the password row to be shown and enabled.
    form->MySQL = true;
    form->EnableFormProcessor = true;
    form->MySQLPassword = "s3cret";
    WebFormInspector inspector;
    inspector.Populate(*form);
    wxPGProperty* row = inspector.Row("MySQLPassword");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->GetAttribute(wxPG_STRING_PASSWORD).GetBool());
    // The full value is the real text, which the form needs when the row is applied; the displayed
    // string checked next is what the grid paints.
    EXPECT_EQ(row->GetValueAsString(wxPG_FULL_VALUE), "s3cret");
    EXPECT_EQ(row->GetDisplayedString().find("s3cret"), wxString::npos);
}

TEST(WebFormInspector, HiddenFieldsDialogOkAndCancel)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* form = site.Add(new CWebForm(wxRect(10, 10, 300, 200)));
    form->HiddenFields.Add("a|1");
    WebFormInspector inspector;
    inspector.Populate(*form);
    auto* row = wxDynamicCast(inspector.Row("HiddenFields"), wxHiddenFieldsProperty);
    ASSERT_NE(row, nullptr);
    // The grid creates a row's editor controls only when the row is selected, so without this
    // there would be no button to fetch below.
    inspector.Grid()->SelectProperty(row, true);
    wxCommandEvent click(wxEVT_BUTTON, inspector.Grid()->GetId());
    wxWindow* button = inspector.Grid()->GetEditorControlSecondary();
    ASSERT_NE(button, nullptr);
    // The event is built by hand, so it has to carry the button as its source and id, as a real
    // click would.
    click.SetEventObject(button);
    click.SetId(button->GetId());
    {
        // The hook answers the modal dialog in place of a user, and the test fails if a different
        // dialog, or none, opens. Cancel must return false, which tells the grid that the value
        // did not change.
        wxTEST_DIALOG(EXPECT_FALSE(row->OnEvent(inspector.Grid(), button, click)),
                      wxExpectDismissableModal<CHiddenFieldsDlg>(wxID_CANCEL));
    }
    {
        // OK counts as a change even though nothing was edited in the dialog.
        wxTEST_DIALOG(EXPECT_TRUE(row->OnEvent(inspector.Grid(), button, click)),
                      wxExpectDismissableModal<CHiddenFieldsDlg>(wxID_OK));
    }
    // Any other event is not the button's.
    wxCommandEvent other(wxEVT_TEXT, inspector.Grid()->GetId());
    // A text event is turned away although it comes with the same button, so it is the kind of
    // event that decides.
    EXPECT_FALSE(row->OnEvent(inspector.Grid(), button, other));
    // Without the dialog installed the button changes nothing.
    const auto installed = wxHiddenFieldsProperty::EditHiddenFields;
    // EditHiddenFields is static and shared by every such row, so it is saved first and put back
    // afterwards for later tests. The check in between is an EXPECT, which does not return early
    // and skip the restore.
    wxHiddenFieldsProperty::EditHiddenFields = nullptr;
    EXPECT_FALSE(row->OnEvent(inspector.Grid(), button, click));
    wxHiddenFieldsProperty::EditHiddenFields = installed;
}
