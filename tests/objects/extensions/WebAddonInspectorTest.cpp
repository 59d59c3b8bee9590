// The extension object's rows in the inspector: one row per descriptor
// PROPERTY of every type code, the values they show and the text each edit
// stores; the data-set row's button.
#include "objects/extensions/AddonFixture.h"
#include "objects/FormDialogTestSupport.h"

#include "document/ColourPropertyZqe.h"
#include "document/FilePropertyEx.h"
#include "document/LinkProperty.h"
#include "objectdialogs/extensions/DataSetDlg.h"
#include "objects/extensions/DataSetProperty.h"
#include "objects/extensions/ImagesProperty.h"
#include "objects/extensions/WebAddonRows.h"
#include "objectdialogs/media/SlideShowImagesDlg.h"
#include "document/DocumentHost.h"
#include "document/ZelvanPage.h"
#include "foundation/ColorFunctions.h"

#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>

#include <string>
#include <vector>

namespace web_addon_inspector_test
{
using namespace addon_fixture;

// Descriptor shared by the tests below. Its odd values are deliberate and asserted one by one:
// "TRUE" in capitals, colours in three notations, a size of 13, a number "12abc", a choice label
// used twice, and a label and a category caption that repeat. Changing one of them changes the
// expected rows.
const std::string Rows =
    "<PROPERTIES>"
    "<CATEGORY name=\"Look\">"
    "<PROPERTY name=\"Visible\" variable=\"$VISIBLE$\" type=\"0\" value=\"TRUE\" description=\"Shown?\"></PROPERTY>"
    "<PROPERTY name=\"Back\" variable=\"$BACK$\" type=\"1\" value=\"0xFF8000\" colortype=\"1\"></PROPERTY>"
    "<PROPERTY name=\"Fore\" variable=\"$FORE$\" type=\"1\" value=\"336699\"></PROPERTY>"
    "<PROPERTY name=\"Named\" variable=\"$NAMED$\" type=\"1\" value=\"red\"></PROPERTY>"
    "<PROPERTY name=\"Caption\" variable=\"$CAPTION$\" type=\"2\" value=\"a &amp;lt; b\" edittype=\"3\"></PROPERTY>"
    "<PROPERTY name=\"Note\" variable=\"$NOTE$\" type=\"2\" value=\"n\" edittype=\"4\"></PROPERTY>"
    "<PROPERTY name=\"Picture\" variable=\"$PICTURE$\" type=\"3\" value=\"p.png\"></PROPERTY>"
    "<PROPERTY name=\"Face\" variable=\"$FACE$\" type=\"4\" value=\"Verdana\"></PROPERTY>"
    "<PROPERTY name=\"Size\" variable=\"$SIZE$\" type=\"5\" value=\"13\"></PROPERTY>"
    "</CATEGORY>"
    "<CATEGORY name=\"Behaviour\">"
    "<PROPERTY name=\"Images\" variable=\"$IMAGES$\" type=\"6\" description=\"Pictures\"></PROPERTY>"
    "<PROPERTY name=\"Align\" variable=\"$ALIGN$\" type=\"7\" value=\"Right\" "
    "options=\"Left~l|Right~r|Pipe\\|Bar~p|Right~x\"></PROPERTY>"
    "<PROPERTY name=\"Mode\" variable=\"$MODE$\" type=\"7\" value=\"custom\" options=\"A~a|B~b\" editable=\"1\">"
    "</PROPERTY>"
    "<PROPERTY name=\"Target\" variable=\"$TARGET$\" type=\"8\" value=\"http://example.com/\"></PROPERTY>"
    "<PROPERTY name=\"Rows\" variable=\"$ROWS$\" type=\"9\" description=\"Table\">"
    "<ITEM propertyname=\"Text\" elementname=\"TEXT\" type=\"2\"></ITEM></PROPERTY>"
    "<PROPERTY name=\"Count\" variable=\"$COUNT$\" type=\"10\" value=\"12abc\"></PROPERTY>"
    "<PROPERTY name=\"Speed\" variable=\"$SPEED$\" type=\"10\" value=\"5\" min=\"1\" max=\"9\"></PROPERTY>"
    "<PROPERTY name=\"Hidden\" variable=\"$HIDDEN$\" type=\"11\" value=\"h\"></PROPERTY>"
    "<PROPERTY name=\"Rows\" variable=\"$ROWS2$\" type=\"2\" value=\"t\"></PROPERTY>"
    "</CATEGORY>"
    // A second category of an earlier caption: its rows are looked up in
    // the first one.
    "<CATEGORY name=\"Look\">"
    "<PROPERTY name=\"Extra\" variable=\"$EXTRA$\" type=\"2\" value=\"e\"></PROPERTY>"
    "</CATEGORY>"
    "</PROPERTIES>";

// A real window with a property grid, so that a test can fill rows from an object, look them up by
// name and press a row's button. Pointers got from Row() belong to the grid and end with the next
// Populate().
struct Inspector
{
    // The frame is built before the manager, which takes it as its parent. That order comes from
    // the member declarations at the end of the struct, not from this list, so the two must stay
    // in step.
    Inspector()
        : frame(new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 900)))
        , manager(new wxPropertyGridManager(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 900)))
    {
        // Populate() fills page 0, which exists once this call has added it.
        manager->AddPage("Properties");
        frame->Show();
    }
    // Destroying the frame also destroys the manager, its child window, so the manager must not be
    // deleted separately.
    ~Inspector() { frame->Destroy(); }

    // Fills the page from the object, as often as a test needs and for whichever object it passes.
    void Populate(CWebAddon& addon)
    {
        // Without clearing first, rows of an earlier filling would still hold their names and the
        // new ones would be numbered, "Caption" becoming "Caption (2)".
        manager->GetPage(0)->Clear();
        addon.PopulatePropertyGrid(manager->GetPage(0));
    }
    wxPropertyGrid* Grid() { return manager->GetGrid(); }
    // Finds a row or a category by its unique name, not by its label: the second "Rows" is reached
    // as "Rows (2)". Gives null when there is no such name, which tests use to show that a row is
    // absent.
    wxPGProperty* Row(const char* name) { return Grid()->GetPropertyByName(name); }
    // Names of the direct children of a category, in grid order. A category that does not exist
    // gives an empty list rather than a failure here, so a mistyped caption shows up in the
    // caller's comparison.
    std::vector<std::string> RowsOf(const char* category)
    {
        std::vector<std::string> rows;
        if (wxPGProperty* parent = Row(category))
            for (unsigned i = 0; i < parent->GetChildCount(); ++i)
                rows.push_back(parent->Item(i)->GetName().ToStdString());
        return rows;
    }
    // Labels a choice row offers, in the order of their indexes, so a position in this list is the
    // value the row takes. The row must exist.
    std::vector<std::string> Choices(const char* name)
    {
        std::vector<std::string> labels;
        const wxPGChoices& choices = Row(name)->GetChoices();
        for (unsigned i = 0; i < choices.GetCount(); ++i)
            labels.push_back(choices.GetLabel(i).ToStdString());
        return labels;
    }
    // Selects the row, clicks its button and tells whether the grid reported a change while that
    // ran. The dialog behind the button is modal, so callers wrap this in wxTEST_DIALOG, which
    // answers it.
    bool PressButton(wxPGProperty* row)
    {
        int changes = 0;
        // Skipping the event lets other handlers of the change still see it; this one merely
        // counts.
        const auto count = [&changes](wxPropertyGridEvent& event) {
            ++changes;
            event.Skip();
        };
        // Kept in a named variable because Unbind() finds a functor by its identity: a second
        // lambda of the same text would not match.
        manager->Bind(wxEVT_PG_CHANGED, count);
        // A row's editor controls exist while the row is selected, so the button can be fetched
        // after this call and not before.
        Grid()->SelectProperty(row, true);
        wxWindow* button = Grid()->GetEditorControlSecondary();
        EXPECT_NE(button, nullptr);
        if (button)
        {
            // The click is made by hand and processed at once: the dialog has opened and closed by
            // the time ProcessEvent() returns, and the count is complete.
            wxCommandEvent click(wxEVT_BUTTON, button->GetId());
            click.SetEventObject(button);
            button->GetEventHandler()->ProcessEvent(click);
        }
        // The handler refers to the local counter, so it must be gone before this function
        // returns.
        manager->Unbind(wxEVT_PG_CHANGED, count);
        return changes > 0;
    }

    // Declared before the manager, since members are initialised in this order and the manager
    // needs its parent.
    wxFrame* frame;
    wxPropertyGridManager* manager;
};

class WebAddonInspectorTest : public AddonTest
{
};

// The colour a row holds, or an invalid colour when the row is null or of another class. An
// invalid colour equals no valid one, so the comparison fails instead of the test crashing.
wxColour ShownColour(wxPGProperty* row)
{
    auto* colour = dynamic_cast<wxColourPropertyZqe*>(row);
    return colour ? colour->GetColour() : wxColour();
}

// Fills the grid three times: from the descriptor's defaults, with stored values on top of them,
// and from a package that has no PROPERTIES.
TEST_F(WebAddonInspectorTest, RowsChoicesAndShownValues)
{
    REQUIRE_DISPLAY();
    CWebAddon addon;
    Install(addon, Descriptor("developer=\"Dev &amp; Co\" title=\"Widget\"", Rows));
    Inspector inspector;
    inspector.Populate(addon);

    // No "Website" row here, in contrast to the package at the end of the test, whose descriptor
    // gives a website.
    EXPECT_EQ(inspector.RowsOf("Information"), std::vector<std::string>({"Developer", "Name"}));
    EXPECT_EQ(inspector.Row("Developer")->GetValueAsString(), "Dev & Co");
    EXPECT_EQ(inspector.Row("Developer")->GetHelpString(), "Developer of the extension.");
    // What the package says about itself is shown but cannot be edited.
    EXPECT_FALSE(inspector.Row("Developer")->IsEnabled());
    EXPECT_EQ(inspector.Row("Name")->GetValueAsString(), "Widget");
    EXPECT_EQ(inspector.Row("Opacity"), nullptr);
    // Labels the grid holds already are kept; the names take a number.
    EXPECT_EQ(inspector.Row("Size (2)")->GetLabel(), "Size");
    // The repeated caption makes a category of its own under a numbered name, so "Extra" does not
    // join the rows of the first "Look".
    EXPECT_EQ(inspector.RowsOf("Look (2)"), std::vector<std::string>({"Extra"}));
    // "Hidden" is missing from the list, and the text row labelled "Rows" is numbered because the
    // data set before it took the name.
    EXPECT_EQ(inspector.RowsOf("Behaviour"), std::vector<std::string>({"Images", "Align", "Mode", "Target", "Rows",
                                                                       "Count", "Speed", "Rows (2)"}));

    // Row classes by type code, and the text rows' editors.
    const struct
    {
        const char* row;
        const wxClassInfo* type;
    } classes[] = {
        {"Visible", wxCLASSINFO(wxBoolProperty)},        {"Back", wxCLASSINFO(wxColourPropertyZqe)},
        {"Caption", wxCLASSINFO(wxLongStringProperty)}, {"Note", wxCLASSINFO(wxStringProperty)},
        {"Picture", wxCLASSINFO(wxFilePropertyEx)},     {"Face", wxCLASSINFO(wxEnumProperty)},
        {"Size (2)", wxCLASSINFO(wxEnumProperty)},          {"Images", wxCLASSINFO(wxImagesProperty)},
        {"Align", wxCLASSINFO(wxEnumProperty)},         {"Mode", wxCLASSINFO(wxEditEnumProperty)},
        {"Rows", wxCLASSINFO(wxDataSetProperty)},       {"Count", wxCLASSINFO(wxIntProperty)},
    };
    // The class is compared exactly, so a derived class would fail. That tells "Mode", whose text
    // can be typed, from the plain choice list of "Align", and "Caption" (edittype 3) from "Note"
    // (edittype 4).
    for (const auto& c : classes)
    {
        SCOPED_TRACE(c.row);
        ASSERT_NE(inspector.Row(c.row), nullptr);
        EXPECT_EQ(inspector.Row(c.row)->GetClassInfo(), c.type);
    }
    // Unlike the exact comparison above, this accepts a class derived from wxLinkProperty.
    EXPECT_NE(dynamic_cast<wxLinkProperty*>(inspector.Row("Target")), nullptr);
    // Type 11 puts no row in the grid, although the descriptor gives it a variable and a value.
    EXPECT_EQ(inspector.Row("Hidden"), nullptr);

    // Shown values.
    EXPECT_FALSE(inspector.Row("Visible")->GetValue().GetBool()) << "only \"true\" ticks";
    EXPECT_EQ(inspector.Row("Visible")->GetHelpString(), "Shown?");
    // "0xFF8000" is read with red first: FF is 255, 80 is 128 and 00 is 0. The next two lines
    // cover bare hex digits and a colour name.
    EXPECT_EQ(ShownColour(inspector.Row("Back")), wxColour(255, 128, 0));
    EXPECT_EQ(ShownColour(inspector.Row("Fore")), wxColour(0x33, 0x66, 0x99));
    EXPECT_EQ(ShownColour(inspector.Row("Named")), wxColour(255, 0, 0));
    // The descriptor's "&amp;lt;" is decoded once, to "&lt;". Decoding it again would show "<".
    EXPECT_EQ(inspector.Row("Caption")->GetValueAsString(), "a &lt; b");
    // A file default that the package does not carry shows no file.
    EXPECT_EQ(inspector.Row("Picture")->GetValue().GetString(), "");
    // Fonts by their web names, installed or not.
    std::vector<std::string> faces;
    for (const wxString& face : GetFontFaceChoices(wxArrayString(), true))
        faces.push_back(face.ToStdString());
    // Both lists are compared whole, so the order of the faces counts too.
    EXPECT_EQ(inspector.Choices("Face"), faces);
    EXPECT_EQ(inspector.Row("Face")->GetValueAsString(), "Verdana");
    EXPECT_EQ(inspector.Choices("Size (2)"),
              std::vector<std::string>({"6", "7", "8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24",
                                        "26", "28", "36", "48", "72"}));
    // A default outside the list falls back to the first choice.
    EXPECT_EQ(inspector.Row("Size (2)")->GetValueAsString(), "6") << "13 is not offered";
    // A "|" separates the options, "\|" stands for a bar inside a label, and the part from "~" on
    // is not shown. The four options therefore give four labels, with "Right" twice.
    EXPECT_EQ(inspector.Choices("Align"), std::vector<std::string>({"Left", "Right", "Pipe|Bar", "Right"}));
    // The row's value is an index: "Right" is at 1 and at 3, and 3 is taken.
    EXPECT_EQ(inspector.Row("Align")->GetValue().GetLong(), 3) << "the last label that matches";
    // "custom" is neither "A" nor "B". The descriptor marks this list editable, so the text is
    // kept rather than replaced by a choice.
    EXPECT_EQ(inspector.Row("Mode")->GetValueAsString(), "custom");
    EXPECT_EQ(inspector.Row("Target")->GetValue().GetString(), "http://example.com/");
    // The leading digits of "12abc" are taken and the rest is dropped.
    EXPECT_EQ(inspector.Row("Count")->GetValue().GetLong(), 12);
    // Bounds only where the descriptor gives them.
    EXPECT_TRUE(inspector.Row("Count")->GetAttribute(wxPG_ATTR_MIN).IsNull());
    EXPECT_TRUE(inspector.Row("Count")->GetAttribute(wxPG_ATTR_MAX).IsNull());
    EXPECT_EQ(inspector.Row("Speed")->GetAttribute(wxPG_ATTR_MIN).GetLong(), 1);
    EXPECT_EQ(inspector.Row("Speed")->GetAttribute(wxPG_ATTR_MAX).GetLong(), 9);
    // List rows show a fixed word; their XML text is kept apart, in m_listText.
    for (const char* list : {"Images", "Rows"})
        EXPECT_EQ(inspector.Row(list)->GetValueAsString(), "(Collection)");
    // The description goes to a data-set row as its "Hint" attribute, while the image list on the
    // next line has it as its help text.
    EXPECT_EQ(inspector.Row("Rows")->GetAttribute("Hint").GetString(), "Table");
    EXPECT_EQ(inspector.Row("Images")->GetHelpString(), "Pictures");

    // A stored value shows instead of the default.
    addon.m_variables["$size$"] = "14";
    addon.m_variables["$VISIBLE$"] = "true";
    inspector.Populate(addon);
    // The value was stored under "$size$" and the descriptor writes "$SIZE$", so the two names
    // match without regard to case.
    EXPECT_EQ(inspector.Row("Size (2)")->GetValueAsString(), "14");
    EXPECT_TRUE(inspector.Row("Visible")->GetValue().GetBool());

    // Without PROPERTIES: the base and "Information" rows only; a website
    // is shown when there is one.
    CWebAddon plain;
    Install(plain, Descriptor("website=\"http://w.test/\"", ""), "plain.xmz");
    inspector.Populate(plain);
    EXPECT_EQ(inspector.RowsOf("Information"), std::vector<std::string>({"Developer", "Name", "Website"}));
    EXPECT_EQ(inspector.Row("Website")->GetValueAsString(), "http://w.test/");
    // One child of the root for the base's rows and one for "Information": a descriptor without
    // PROPERTIES adds no empty category.
    EXPECT_EQ(inspector.Grid()->GetRoot()->GetChildCount(), 2u);
}

// Sets a value in the row, hands the row to ApplyValue() and reads the stored text back. Rows are
// named by their numbered grid names, variables as the descriptor writes them.
TEST_F(WebAddonInspectorTest, EveryEditIsStoredUnderItsVariable)
{
    REQUIRE_DISPLAY();
    CWebAddon addon;
    Install(addon, Descriptor("", Rows));
    Inspector inspector;
    inspector.Populate(addon);
    wxVariant red;
    red << wxColour(255, 0, 0);
    // The index depends on the list of faces, so it is looked up. Index() gives a negative number
    // when the label is missing, hence the check before it is used.
    const long georgia = inspector.Row("Face")->GetChoices().Index("Georgia");
    ASSERT_GE(georgia, 0);
    const struct
    {
        const char* row;
        // Of the type the row holds. For a choice row it is the index and not the label: index 7
        // of the sizes 6, 7, 8, 9, 10, 11, 12, 14 is "14".
        wxVariant value;
        const char* variable;
        // The text expected under the variable: the label for a choice, "#RRGGBB" for a colour
        // whatever notation its default used, "true" for a ticked box.
        const char* stored;
    } edits[] = {
        {"Visible", true, "$VISIBLE$", "true"},
        {"Back", red, "$BACK$", "#FF0000"},
        {"Caption", wxString("x|y"), "$CAPTION$", "x|y"},
        {"Note", wxString(""), "$NOTE$", ""},
        {"Picture", wxString("/pictures/p.png"), "$PICTURE$", "/pictures/p.png"},
        {"Face", georgia, "$FACE$", "Georgia"},
        {"Size (2)", 7L, "$SIZE$", "14"},
        {"Align", 0L, "$ALIGN$", "Left"},
        {"Mode", wxString("typed"), "$MODE$", "typed"},
        {"Target", wxString("smartlink://page1"), "$TARGET$", "smartlink://page1"},
        {"Count", -3L, "$COUNT$", "-3"},
    };
    for (const auto& e : edits)
    {
        SCOPED_TRACE(e.row);
        wxPGProperty* row = inspector.Row(e.row);
        ASSERT_NE(row, nullptr);
        // SetValue() sends no change event, so nothing reaches the object until ApplyValue() is
        // called.
        row->SetValue(e.value);
        // Cleared for each row, so the check below shows that this very edit set it.
        addon.AssetsModified = false;
        // False does not mean that nothing was stored: descriptor rows return it after storing as
        // well, whereas the base's "Position" row at the end returns true.
        EXPECT_FALSE(addon.ApplyValue(row));
        EXPECT_EQ(addon.m_variables[e.variable], e.stored);
        // An only-modified publish writes the object's files again.
        EXPECT_TRUE(addon.AssetsModified);
    }
    // A row of a repeated caption is looked up in the first category only.
    const size_t stored = addon.m_variables.size();
    inspector.Row("Extra")->SetValue(wxString("x"));
    EXPECT_FALSE(addon.ApplyValue(inspector.Row("Extra")));
    // "Extra" sits in the second "Look"; the search goes to the first one, finds no such label
    // there and stores nothing.
    EXPECT_EQ(addon.m_variables.size(), stored);
    EXPECT_EQ(addon.m_variables.count("$EXTRA$"), 0u);
    // A repeated label finds the first PROPERTY of it: a text row does not
    // overwrite the data set before it.
    inspector.Row("Rows (2)")->SetValue(wxString("x"));
    EXPECT_FALSE(addon.ApplyValue(inspector.Row("Rows (2)")));
    // The label "Rows" leads to $ROWS$, a data set, so neither that variable nor the text row's
    // own $ROWS2$ gains an entry.
    EXPECT_EQ(addon.m_variables.size(), stored);

    // The next filling shows the edits.
    inspector.Populate(addon);
    // The stored "#FF0000" is read back into a colour, which shows that the written form is one
    // the filling understands. The rows are looked up anew, as filling replaced the earlier ones.
    EXPECT_EQ(ShownColour(inspector.Row("Back")), wxColour(255, 0, 0));
    EXPECT_EQ(inspector.Row("Face")->GetValueAsString(), "Georgia");
    EXPECT_EQ(inspector.Row("Mode")->GetValueAsString(), "typed");

    // The base's rows go to the base, which reports them applied.
    inspector.Row("Position")->SetValue(WXVARIANT(wxPoint(30, 40)));
    EXPECT_TRUE(addon.ApplyValue(inspector.Row("Position")));
}

// Rows of other types under the first row's label (a package may leave its
// labels empty): their edits are looked up under the first PROPERTY of the
// label and store nothing there, as the text "Hi" would make its colour
// black.
TEST_F(WebAddonInspectorTest, ARowOfAnotherTypeUnderARepeatedLabelStoresNothing)
{
    REQUIRE_DISPLAY();
    CWebAddon addon;
    // Three types under one label: the grid names them "Shade", "Shade (2)" and "Shade (3)", and a
    // lookup by label ends at the colour row.
    Install(addon, Descriptor("", "<PROPERTIES><CATEGORY name=\"Look\">"
                                  "<PROPERTY name=\"Shade\" variable=\"$SHADE$\" type=\"1\" value=\"#008000\"/>"
                                  "<PROPERTY name=\"Shade\" variable=\"$LABEL$\" type=\"2\" value=\"Hello\"/>"
                                  "<PROPERTY name=\"Shade\" variable=\"$COUNT$\" type=\"10\" value=\"3\"/>"
                                  "</CATEGORY></PROPERTIES>"));
    Inspector inspector;
    inspector.Populate(addon);
    const struct
    {
        const char* row;
        wxVariant value;
    } edits[] = {{"Shade (2)", wxString("Hi")}, {"Shade (3)", 7L}};
    for (const auto& e : edits)
    {
        SCOPED_TRACE(e.row);
        wxPGProperty* row = inspector.Row(e.row);
        ASSERT_NE(row, nullptr);
        row->SetValue(e.value);
        EXPECT_FALSE(addon.ApplyValue(row));
        // Nothing is stored under the first row's variable, nor under the edited row's own.
        EXPECT_TRUE(addon.m_variables.empty());
    }
    inspector.Populate(addon);
    // Still the default #008000, which is 0, 128, 0.
    EXPECT_EQ(ShownColour(inspector.Row("Shade")), wxColour(0, 128, 0));

    // The row the label belongs to stores as before.
    wxVariant red;
    red << wxColour(255, 0, 0);
    inspector.Row("Shade")->SetValue(red);
    EXPECT_FALSE(addon.ApplyValue(inspector.Row("Shade")));
    EXPECT_EQ(addon.m_variables["$SHADE$"], "#FF0000");
    // One entry in total, so the two refused edits have left nothing behind.
    EXPECT_EQ(addon.m_variables.size(), 1u);
}

// Presses the button twice, once cancelling the dialog and once accepting it. The dialog's result
// goes to the row's text first and reaches the object when ApplyValue() is called.
TEST_F(WebAddonInspectorTest, DataSetRowButtonEditsTheRowsText)
{
    REQUIRE_DISPLAY();
    CWebAddon addon;
    Install(addon, Descriptor("", Rows));
    addon.m_variables["$ROWS$"] = "<DATASET><ITEM><TEXT>one</TEXT></ITEM><ITEM><TEXT>two</TEXT></ITEM></DATASET>";
    Inspector inspector;
    inspector.Populate(addon);
    // The list text is a member of this class and cannot be read through the base property
    // pointer.
    auto* row = dynamic_cast<wxDataSetProperty*>(inspector.Row("Rows"));
    ASSERT_NE(row, nullptr);
    const wxString before = row->m_listText;

    // Starts as true, so the false expected after cancelling has to come from the press itself.
    bool changed = true;
    wxTEST_DIALOG(changed = inspector.PressButton(row), AnswerDialog<CDataSetDlg>(wxID_CANCEL, [](CDataSetDlg* d) {
                      EXPECT_EQ(d->GetId(), 10508);
                      EXPECT_EQ(d->GetTitle(), "Rows");
                      // One list line for each ITEM of the stored text; the title above is the
                      // row's label.
                      EXPECT_EQ(d->m_pList->GetItemCount(), 2);
                      ClickButton(d, 11053);
                  }));
    EXPECT_FALSE(changed);
    EXPECT_EQ(row->m_listText, before);

    // OK after moving the second row up: the row reports the change and the
    // object takes the text.
    wxTEST_DIALOG(changed = inspector.PressButton(row), AnswerDialog<CDataSetDlg>(wxID_OK, [](CDataSetDlg* d) {
                      // List lines count from 0, so this selects "two". The selection has to come
                      // before the click, as the button moves the selected line.
                      d->m_pList->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                      ClickButton(d, 11054);
                  }));
    EXPECT_TRUE(changed);
    // The dialog writes the text afresh, with an XML declaration, CRLF line ends and tabs, so it
    // differs from the stored form in more than the order of the items.
    const std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<DATASET>\r\n"
                                 "\t<ITEM>\r\n\t\t<TEXT>two</TEXT>\r\n\t</ITEM>\r\n"
                                 "\t<ITEM>\r\n\t\t<TEXT>one</TEXT>\r\n\t</ITEM>\r\n</DATASET>\r\n";
    EXPECT_EQ(row->m_listText.utf8_string(), expected);
    addon.AssetsModified = false;
    EXPECT_FALSE(addon.ApplyValue(row));
    EXPECT_EQ(addon.m_variables["$ROWS$"].utf8_string(), expected);
    EXPECT_TRUE(addon.AssetsModified);
}

// The same two presses for an image list. It also follows a URL that contains "|", the character
// the dialog uses between a link and its target.
TEST_F(WebAddonInspectorTest, ImageListRowButtonEditsTheRowsText)
{
    REQUIRE_DISPLAY();
    CWebAddon addon;
    Install(addon, Descriptor("", Rows));
    addon.m_variables["$IMAGES$"] =
        "<GALLERY><IMAGE><FILENAME>/p/a.png</FILENAME><TITLE>A</TITLE><URL>http://a.test/x|y</URL>"
        "<TARGET>_blank</TARGET></IMAGE><IMAGE><FILENAME>/p/b.png</FILENAME><URL>b.html</URL></IMAGE>"
        "<IMAGE><FILENAME>/p/c.png</FILENAME></IMAGE></GALLERY>";
    Inspector inspector;
    inspector.Populate(addon);
    auto* row = dynamic_cast<wxImagesProperty*>(inspector.Row("Images"));
    ASSERT_NE(row, nullptr);
    const wxString before = row->m_listText;

    bool changed = true;
    wxTEST_DIALOG(changed = inspector.PressButton(row),
                  AnswerDialog<CSlideShowImagesDlg>(wxID_CANCEL, [](CSlideShowImagesDlg* d) {
                      EXPECT_EQ(d->GetId(), 10126);
                      EXPECT_EQ(d->GetTitle(), "Images");
                      EXPECT_EQ(d->m_pList->GetItemCount(), 3);
                      EXPECT_EQ(d->m_Links[0], "http://a.test/x\\|y|_blank");
                      // An image with neither URL nor target still has the separator.
                      EXPECT_EQ(d->m_Links[2], "|");
                      d->m_pList->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                      // Takes the first image out of the dialog's list before it is cancelled; the
                      // row's text must stay as it was.
                      ClickButton(d, 11152);
                  }));
    EXPECT_FALSE(changed);
    EXPECT_EQ(row->m_listText, before);

    // OK after removing the last image and moving the second up.
    wxTEST_DIALOG(changed = inspector.PressButton(row),
                  AnswerDialog<CSlideShowImagesDlg>(wxID_OK, [](CSlideShowImagesDlg* d) {
                      // Removing the last line first leaves indexes 0 and 1 as they are, so index
                      // 1 below is still b.png, which then moves above a.png.
                      d->m_pList->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                      ClickButton(d, 11152);
                      d->m_pList->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                      ClickButton(d, 11153);
                  }));
    EXPECT_TRUE(changed);
    // Image b comes first and c is gone. Fields are written in the order FILENAME, URL, TARGET,
    // TITLE, though the stored text had the title earlier; the bar in the URL is plain again.
    const std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<GALLERY>\r\n"
                                 "\t<IMAGE>\r\n\t\t<FILENAME>/p/b.png</FILENAME>\r\n\t\t<URL>b.html</URL>\r\n"
                                 "\t</IMAGE>\r\n"
                                 "\t<IMAGE>\r\n\t\t<FILENAME>/p/a.png</FILENAME>\r\n"
                                 "\t\t<URL>http://a.test/x|y</URL>\r\n\t\t<TARGET>_blank</TARGET>\r\n"
                                 "\t\t<TITLE>A</TITLE>\r\n\t</IMAGE>\r\n</GALLERY>\r\n";
    EXPECT_EQ(row->m_listText.utf8_string(), expected);
    addon.AssetsModified = false;
    EXPECT_FALSE(addon.ApplyValue(row));
    EXPECT_EQ(addon.m_variables["$IMAGES$"].utf8_string(), expected);
    EXPECT_TRUE(addon.AssetsModified);
}

// The conversion between XML text and three parallel arrays, tested without a window. Index i of
// the files, titles and links describes one image.
TEST(WebAddonImageList, ListsFromTheTextAndBack)
{
    wxArrayString files, titles, links;
    wxImagesProperty::ReadImageList("<GALLERY><IMAGE><TITLE>t &amp; u</TITLE><URL>http://a.test/</URL>"
                                    "<TARGET>_blank</TARGET></IMAGE><OTHER></OTHER>"
                                    "<image><FILENAME>/p/b.png</FILENAME><URL>x</URL></image></GALLERY>",
                                    files, titles, links);
    // A missing field gives an empty string, so the arrays stay equally long. OTHER adds no entry,
    // and the lower-case "image" element counts as an image.
    EXPECT_EQ(files, wxArrayString(2, std::vector<wxString>{"", "/p/b.png"}.data()));
    EXPECT_EQ(titles, wxArrayString(2, std::vector<wxString>{"t & u", ""}.data()));
    // The second image has a URL and no target, which packs as "x|".
    EXPECT_EQ(links, wxArrayString(2, std::vector<wxString>{"http://a.test/|_blank", "x|"}.data()));
    // The arrays still hold two images from the call above, so this shows that unreadable text
    // empties them.
    wxImagesProperty::ReadImageList("not a list", files, titles, links);
    EXPECT_TRUE(files.empty() && titles.empty() && links.empty());

    // Written back: empty fields left out, a link without "|" as its URL.
    files = wxArrayString(3, std::vector<wxString>{"", "/p/b.png", "/p/<c>.png"}.data());
    titles = wxArrayString(3, std::vector<wxString>{"t & u", "", ""}.data());
    links = wxArrayString(3, std::vector<wxString>{"http://a.test/|_blank", "x|", "y"}.data());
    // Markup characters are escaped on the way out: "<c>" becomes "&lt;c&gt;" and "&" becomes
    // "&amp;".
    EXPECT_EQ(wxImagesProperty::WriteImageList(files, titles, links).utf8_string(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<GALLERY>\r\n"
              "\t<IMAGE>\r\n\t\t<URL>http://a.test/</URL>\r\n\t\t<TARGET>_blank</TARGET>\r\n"
              "\t\t<TITLE>t &amp; u</TITLE>\r\n\t</IMAGE>\r\n"
              "\t<IMAGE>\r\n\t\t<FILENAME>/p/b.png</FILENAME>\r\n\t\t<URL>x</URL>\r\n\t</IMAGE>\r\n"
              "\t<IMAGE>\r\n\t\t<FILENAME>/p/&lt;c&gt;.png</FILENAME>\r\n\t\t<URL>y</URL>\r\n\t</IMAGE>\r\n"
              "</GALLERY>\r\n");
    // No images still gives a complete document with an empty GALLERY, not an empty string.
    EXPECT_EQ(wxImagesProperty::WriteImageList(wxArrayString(), wxArrayString(), wxArrayString()).utf8_string(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<GALLERY>\r\n</GALLERY>\r\n");
}

// The rows in the main window's inspector, edited as the user does: the
// change reaches the object, is one undo step and shows at the next filling.
class WebAddonFrameTest : public MainFrameTest
{
};

// Goes through the main window instead of calling ApplyValue(): the grid's change event has to
// find the selected object, store the value, mark the document and record the undo step.
TEST_F(WebAddonFrameTest, AnEditInTheInspectorIsStoredAndShown)
{
    REQUIRE_DISPLAY();
    const wxString extensions = CZelvanApp::GetExtensionsFolder();
    // Creates missing parent folders as well, and an existing folder is no error. The package has
    // to be written here before Initialize() looks for it by name.
    wxFileName::Mkdir(extensions, 0700, wxPATH_MKDIR_FULL);
    WriteBytes((extensions + "/test.xmz").ToStdString(), AddonPackage(Descriptor("title=\"Widget\"", Rows)));
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    auto* addon = new CWebAddon(wxRect(10, 10, 120, 80));
    site.Add(addon, "Extension1");
    addon->View = site.view;
    ASSERT_TRUE(addon->Initialize("test.xmz", false));
    // Selecting the object is what puts its rows in the inspector; the two checks below depend on
    // it.
    site.view->Select(addon, false);
    wxPropertyGridPage* page = frame->m_pPropertyGrid->GetPage(0);
    ASSERT_NE(page->GetPropertyByName("Caption"), nullptr);
    EXPECT_EQ(page->GetPropertyByName("Name")->GetValueAsString(), "Widget");

    const size_t steps = site.item->Page.UndoList.size();
    // Adding the object may have marked the document as modified. Clearing the mark ties the later
    // check to the edit.
    site.doc.Modify(false);
    // ChangePropertyValue() acts as a user's edit and sends the change events, which SetValue()
    // does not.
    frame->m_pPropertyGrid->GetGrid()->ChangePropertyValue("Caption", wxString("typed"));
    EXPECT_EQ(addon->m_variables["$CAPTION$"], "typed");
    EXPECT_TRUE(addon->AssetsModified);
    EXPECT_TRUE(site.doc.IsModified());
    // One step more than before: the edit is undone as a whole.
    EXPECT_EQ(site.item->Page.UndoList.size(), steps + 1);
    GetDocumentHost().RefreshInspector(true);
    // The page and the row are fetched again after the refresh, so the value comes from the new
    // filling and not from the edited row.
    page = frame->m_pPropertyGrid->GetPage(0);
    EXPECT_EQ(page->GetPropertyByName("Caption")->GetValueAsString(), "typed");

    // The base's rows still move the object.
    frame->m_pPropertyGrid->GetGrid()->ChangePropertyValue("Position", WXVARIANT(wxPoint(30, 40)));
    EXPECT_EQ(addon->Rect.GetPosition(), wxPoint(30, 40));
}
} // namespace web_addon_inspector_test
