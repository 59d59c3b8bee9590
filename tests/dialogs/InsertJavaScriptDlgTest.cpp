/*
 * Runs the script picker against a library file, js.dat, that each test writes into a scratch
 * folder while the application's resources path points there. The dialog reads the library as it
 * is constructed, so the file has to be in place before a dialog is built or PickLibraryScript is
 * called. Where a modal dialog comes up, an expectation object passed to wxTEST_DIALOG gets the
 * live dialog, selects a row, presses a button and returns the result for ShowModal. Other tests
 * build the dialog directly and send it the same selection event. The last test reaches the picker
 * by dragging with the object tool, through an object kind registered for that purpose.
 */
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/InsertJavaScriptDlg.h"
#include "document/ObjectKindRegistry.h"
#include "editor/ToolTestSupport.h"

#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace
{
// Selects the row alone as a click does, with the list's selection
// notification (-1: a notification without a row; -2: no row selected and
// no notification).
void ClickScriptRow(CInsertJavaScriptDlg& dialog, long row)
{
    // SetItemState touches just the row it is given, so every row is set or cleared in turn. With
    // -1 or -2 no index matches and the loop clears the whole selection.
    for (long other = 0; other < dialog.m_list->GetItemCount(); ++other)
        dialog.m_list->SetItemState(other, other == row ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    if (row == -2)
        return;
    // Setting the state from code is not relied on to notify the dialog, so the event is made by
    // hand. It carries the list's id and object and goes through the list's handler, from where a
    // command event climbs to the dialog. ProcessEvent returns after the handlers have run, so a
    // test can check the dialog's fields on the next line.
    wxListEvent event(wxEVT_LIST_ITEM_SELECTED, dialog.m_list->GetId());
    event.SetIndex(row);
    event.SetEventObject(dialog.m_list);
    dialog.m_list->GetEventHandler()->ProcessEvent(event);
}

// A resources folder of the test's own, holding the script library the
// test writes; the application's folder comes back afterwards.
class ScriptLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // GetZelvanApp may give null. Then nothing is changed here, and the tests stop at their
        // own ASSERT_NE on app.
        app = GetZelvanApp();
        if (app)
        {
            saved = app->m_strResourcesDir;
            app->m_strResourcesDir = folder.W();
        }
    }
    // Runs after a failed ASSERT in the test body as well, so a test that stops early does not
    // leave its scratch path in the application for the tests that follow.
    void TearDown() override
    {
        if (app)
            app->m_strResourcesDir = saved;
    }
    void Write(const std::string& text)
    {
        // Opening for output empties the file, so a second Write replaces the library instead of
        // adding to it. Binary mode keeps the line ends as given, and the stream closes on return,
        // so a dialog built next sees the whole text.
        std::ofstream out(folder / "js.dat", std::ios::binary);
        out << text;
    }
    // The library with these script elements inside its top element.
    void WriteScripts(const std::string& scripts)
    {
        // The scripts go in without escaping, which lets a test place broken markup inside an
        // otherwise well-formed library.
        Write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<JAVASCRIPTS>\r\n" + scripts + "</JAVASCRIPTS>\r\n");
    }
    static wxString Cell(const CInsertJavaScriptDlg& dialog, long row, int column)
    {
        return dialog.m_list->GetItemText(row, column);
    }
    static void Select(CInsertJavaScriptDlg& dialog, long row) { ClickScriptRow(dialog, row); }
    static void DeselectAll(CInsertJavaScriptDlg& dialog) { ClickScriptRow(dialog, -2); }

    // Google Test builds a new fixture object for each test, so each one starts with a folder of
    // its own and no js.dat from the test before.
    ScratchFolder folder;
    // Doubles as the sign for TearDown that there is a path to put back.
    CZelvanApp* app = nullptr;
    wxString saved;
};

// Expects the message about the library that could not be loaded and
// checks that it names the whole path.
class ExpectLibraryMessage : public wxExpectModalBase<wxMessageDialog>
{
public:
    explicit ExpectLibraryMessage(const wxString& path) : m_path(path) {}

protected:
    // The hook calls this instead of showing the message box, and the returned id becomes the
    // result of ShowModal. The checks are EXPECT and not ASSERT because ASSERT can be used only in
    // a function returning void.
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "Insert JavaScript");
        EXPECT_EQ(dialog->GetMessage(),
                  "Javascripts could not be loaded!\nMake sure the file " + m_path + " exists.");
        EXPECT_TRUE(dialog->GetMessageDialogStyle() & wxICON_EXCLAMATION);
        return wxID_OK;
    }

private:
    wxString m_path;
};

// Answers the picker by selecting a row (or none) and pressing a button.
class AnswerPicker : public wxExpectModalBase<CInsertJavaScriptDlg>
{
public:
    AnswerPicker(long row, int answer) : m_row(row), m_answer(answer) {}

protected:
    // Pressing the button and returning the answer are both needed: the return value becomes
    // ShowModal's result, while the press runs the dialog's own handler, which is what fills in
    // the chosen name on OK.
    int OnInvoked(CInsertJavaScriptDlg* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "Insert JavaScript");
        EXPECT_EQ(dialog->GetId(), 10020);
        // A negative row leaves the dialog's selection as it opened. This differs from
        // ClickScriptRow, where -1 clears the rows and still sends an event.
        if (m_row >= 0)
            ClickScriptRow(*dialog, m_row);
        Press(dialog, m_answer);
        return m_answer;
    }

private:
    long m_row;
    int m_answer;
};

// Answers the picker by selecting a row through the list control alone, the
// way a click on it does, leaving the list to drop the row selected before,
// then presses OK.
class PickRowThroughTheList : public wxExpectModalBase<CInsertJavaScriptDlg>
{
public:
    explicit PickRowThroughTheList(long row) : m_row(row) {}

protected:
    int OnInvoked(CInsertJavaScriptDlg* dialog) const override
    {
        // The dialog opens with row 0 selected. That is the row the list has to drop when another
        // one is picked.
        EXPECT_EQ(dialog->m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0);
        // Sets the new row and clears nothing, unlike ClickScriptRow. In a list that allowed
        // several selections, picking row 2 would leave rows 0 and 2 selected and the count below
        // would be 2.
        dialog->m_list->SetItemState(m_row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wxListEvent event(wxEVT_LIST_ITEM_SELECTED, dialog->m_list->GetId());
        event.SetIndex(m_row);
        event.SetEventObject(dialog->m_list);
        dialog->m_list->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(dialog->m_list->GetSelectedItemCount(), 1);
        Press(dialog, wxID_OK);
        return wxID_OK;
    }

private:
    long m_row;
};
} // namespace

// Six elements stand directly under the top one counting the comment, and four become rows. The
// comment and OTHER are skipped, and the PARAM inside Clock adds no row. Element and attribute
// names match in any case, and a missing name or description gives an empty cell instead of
// dropping the script.
TEST_F(ScriptLibrary, ListsTheScriptsOfTheLibraryInFileOrder)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(app, nullptr);
    WriteScripts("<!-- comment -->\r\n"
                 "<JAVASCRIPT name=\"Clock\" description=\"Shows the time\" usediv=\"1\" code=\"x\">\r\n"
                 "\t<PARAM name=\"Color\" type=\"color\" var=\"$C$\" value=\"#000000\"/>\r\n"
                 "</JAVASCRIPT>\r\n"
                 "<OTHER name=\"Not a script\" description=\"skipped\"/>\r\n"
                 "<javascript NAME=\"lower case\" Description=\"names in other cases\"/>\r\n"
                 "<JAVASCRIPT description=\"no name\"/>\r\n"
                 "<JAVASCRIPT name=\"no description\"></JAVASCRIPT>\r\n");
    CInsertJavaScriptDlg dialog(nullptr, 10020, "Insert JavaScript");
    ASSERT_NE(dialog.m_list, nullptr);
    EXPECT_EQ(dialog.m_list->GetId(), 11027);
    EXPECT_TRUE(dialog.m_list->HasFlag(wxLC_REPORT));
    ASSERT_EQ(dialog.m_list->GetColumnCount(), 2);
    wxListItem column;
    // GetColumn fills in the fields that the mask asks for, so the mask has to be set before the
    // call for the heading text to come back.
    column.SetMask(wxLIST_MASK_TEXT);
    dialog.m_list->GetColumn(0, column);
    EXPECT_EQ(column.GetText(), "Name");
    dialog.m_list->GetColumn(1, column);
    EXPECT_EQ(column.GetText(), "Description");

    const wxString expected[][2] = {{"Clock", "Shows the time"},
                                    {"lower case", "names in other cases"},
                                    {"", "no name"},
                                    {"no description", ""}};
    // An ASSERT, because the loop below reads four rows and must not run on a shorter list.
    ASSERT_EQ(dialog.m_list->GetItemCount(), 4);
    for (long row = 0; row < 4; ++row)
    {
        EXPECT_EQ(Cell(dialog, row, 0), expected[row][0]) << row;
        EXPECT_EQ(Cell(dialog, row, 1), expected[row][1]) << row;
    }
    // The first row starts selected; the results are untouched.
    EXPECT_EQ(dialog.m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0);
    // A selected row alone does not set the name. It is written when OK is accepted, so a caller
    // that cancels finds nothing here.
    EXPECT_EQ(dialog.m_scriptName, "");
    // Cancel is the default button.
    auto* cancel = wxDynamicCast(dialog.FindWindow(wxID_CANCEL), wxButton);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(dialog.GetDefaultItem(), cancel);
}

// The value is compared as a whole string and not read as a number: " 1" and "11" are both off.
// The attribute's name, on the other hand, matches in any case, so USEDIV="1" is on.
TEST_F(ScriptLibrary, UseDivIsOnOnlyForTheSingleCharacterOne)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(app, nullptr);
    struct Case
    {
        const char* name;
        // Starts with its own blank, since it is pasted straight after the description. An empty
        // string therefore leaves the attribute out altogether.
        const char* attribute;
        bool useDiv;
    };
    const Case cases[] = {
        {"one", " usediv=\"1\"", true},
        {"zero", " usediv=\"0\"", false},
        {"empty", " usediv=\"\"", false},
        {"yes", " usediv=\"yes\"", false},
        {"missing", "", false},
        {"one with blanks", " usediv=\" 1\"", false},
        {"eleven", " usediv=\"11\"", false},
        {"upper-case name", " USEDIV=\"1\"", true},
    };
    std::string scripts;
    for (const Case& c : cases)
        scripts += std::string("<JAVASCRIPT name=\"") + c.name + "\" description=\"d\"" + c.attribute + "/>\r\n";
    WriteScripts(scripts);

    CInsertJavaScriptDlg dialog(nullptr, 10020, "Insert JavaScript");
    // The list keeps file order, so row n belongs to cases[n]. The loop below depends on that, and
    // on there being one row for each case.
    ASSERT_EQ(dialog.m_list->GetItemCount(), static_cast<int>(std::size(cases)));
    // Selected in an order where each value differs from the one before.
    for (long row : {1, 0, 2, 7, 3, 5, 4, 6})
    {
        SCOPED_TRACE(cases[row].name);
        // Set to the opposite of the expected value first, so the check passes only if the
        // selection handler wrote the field.
        dialog.m_useDiv = !cases[row].useDiv;
        Select(dialog, row);
        EXPECT_EQ(dialog.m_useDiv, cases[row].useDiv);
    }
}

// The setting is looked up by name, ignoring case, and the first match wins. Selecting row 1,
// "MENU", finds "Menu" first and takes its "0", although the selected script itself says "1".
TEST_F(ScriptLibrary, NamesThatDifferOnlyInCaseTakeTheFirstScriptsSetting)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(app, nullptr);
    WriteScripts("<JAVASCRIPT name=\"Menu\" description=\"first\" usediv=\"0\"/>\r\n"
                 "<JAVASCRIPT name=\"MENU\" description=\"second\" usediv=\"1\"/>\r\n");
    CInsertJavaScriptDlg dialog(nullptr, 10020, "Insert JavaScript");
    ASSERT_EQ(dialog.m_list->GetItemCount(), 2);
    // Starts true so that the first script's false can be told from the second script's true and
    // from a handler that did nothing.
    dialog.m_useDiv = true;
    Select(dialog, 1);
    EXPECT_FALSE(dialog.m_useDiv);
    // A notification without a row changes nothing.
    dialog.m_useDiv = true;
    // The event's index is -1, which the handler must not use as a row number. The field has to
    // keep the true set above.
    Select(dialog, -1);
    EXPECT_TRUE(dialog.m_useDiv);
}

TEST_F(ScriptLibrary, OkNeedsASelectedRow)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(app, nullptr);
    WriteScripts("<JAVASCRIPT name=\"Clock\" description=\"d\" usediv=\"1\"/>\r\n"
                 "<JAVASCRIPT name=\"Snow\" description=\"d\" usediv=\"0\"/>\r\n");
    CInsertJavaScriptDlg dialog(nullptr, 10020, "Insert JavaScript");
    // Shown without a modal loop, so IsShown tells whether OK closed the dialog or was refused.
    dialog.Show();
    // Row 0 starts selected, so the selection has to be cleared to reach the case where OK has
    // nothing to take.
    DeselectAll(dialog);
    Press(&dialog, wxID_OK);
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_EQ(dialog.m_scriptName, "");

    // Row 1 and not row 0, so that "Snow" shows OK took the current selection and not the one the
    // dialog opened with.
    Select(dialog, 1);
    Press(&dialog, wxID_OK);
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(dialog.m_scriptName, "Snow");
    EXPECT_FALSE(dialog.m_useDiv);
}

TEST_F(ScriptLibrary, PickerReturnsTheChosenScript)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(app, nullptr);
    // Names are keys, never paths: separators and dots come back as stored.
    WriteScripts("<JAVASCRIPT name=\"Clock\" description=\"d\" usediv=\"0\"/>\r\n"
                 "<JAVASCRIPT name=\"../../etc/passwd\" description=\"d\" usediv=\"1\"/>\r\n"
                 "<JAVASCRIPT name=\"a\\b/c\" description=\"d\"/>\r\n");
    struct Case
    {
        long row;
        int answer;
        bool kept;
        wxString name;
        bool useDiv;
    };
    // On OK both results are written. On Cancel both keep what the caller passed in, and there the
    // name is the telling one, since script 1's setting is true just as useDiv is before the call.
    const Case cases[] = {
        {0, wxID_OK, true, "Clock", false},
        {1, wxID_OK, true, "../../etc/passwd", true},
        {2, wxID_OK, true, "a\\b/c", false},
        {1, wxID_CANCEL, false, "unchanged", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        wxString name = "unchanged";
        bool useDiv = true;
        // Preset to the wrong answer, so the check fails unless the assignment inside
        // wxTEST_DIALOG took place.
        bool kept = !c.kept;
        wxTEST_DIALOG(kept = PickLibraryScript(name, useDiv), AnswerPicker(c.row, c.answer));
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(useDiv, c.useDiv);
    }
    // Nothing was made from the names.
    EXPECT_EQ(folder.Count(), 1u);
}

TEST_F(ScriptLibrary, PickingAnotherRowLeavesItTheOnlySelectionAndOkTakesIt)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(app, nullptr);
    WriteScripts("<JAVASCRIPT name=\"Digital Clock\" description=\"d\" usediv=\"1\"/>\r\n"
                 "<JAVASCRIPT name=\"Back Link\" description=\"d\" usediv=\"0\"/>\r\n"
                 "<JAVASCRIPT name=\"Snow\" description=\"d\" usediv=\"1\"/>\r\n");
    struct Case
    {
        long row;
        wxString name;
        bool useDiv;
    };
    // Rows 1 and 2 make the list drop row 0. The last case picks row 0, which is selected already,
    // and must still end with one row selected.
    const Case cases[] = {{1, "Back Link", false}, {2, "Snow", true}, {0, "Digital Clock", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        wxString name;
        bool useDiv = !c.useDiv;
        bool kept = false;
        wxTEST_DIALOG(kept = PickLibraryScript(name, useDiv), PickRowThroughTheList(c.row));
        EXPECT_TRUE(kept);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(useDiv, c.useDiv);
    }
    CInsertJavaScriptDlg dialog(nullptr, 10020, "Insert JavaScript");
    // This style is what makes the list drop the earlier row by itself, as PickRowThroughTheList
    // expects.
    EXPECT_TRUE(dialog.m_list->HasFlag(wxLC_SINGLE_SEL));
}

TEST_F(ScriptLibrary, MissingOrRefusedLibraryShowsTheMessageAndLeavesCancel)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(app, nullptr);
    const wxString path = folder.W("js.dat");
    struct Case
    {
        const char* what;
        // Puts js.dat into the state under test. The cases run in the order listed and each clears
        // away what the one before left behind, so moving one means checking what it removes
        // first.
        std::function<void()> make;
    };
    const Case cases[] = {
        {"missing", [&] { std::filesystem::remove(folder / "js.dat"); }},
        {"larger than the reader takes",
         [&] {
             std::ofstream out(folder / "js.dat", std::ios::binary);
             out << "<JAVASCRIPTS>";
             const std::string line = "<JAVASCRIPT name=\"x\" description=\"padding padding padding\"/>\n";
             // Each pass adds 61 bytes, so the loop ends after 292227 lines, the first total to
             // reach 17825792 bytes (17 MiB). The markup is well formed, which leaves the size as
             // what sets this file apart.
             for (size_t written = 0; written < 17u * 1024 * 1024; written += line.size())
                 out << line;
             out << "</JAVASCRIPTS>";
         }},
        {"a folder in its place",
         [&] {
             // The large file has to go first, as a directory cannot be created under a name that
             // a file holds.
             std::filesystem::remove(folder / "js.dat");
             std::filesystem::create_directory(folder / "js.dat");
         }},
        {"a link to an endless device",
         [&] {
             std::filesystem::remove_all(folder / "js.dat");
             // Reading /dev/zero never reaches an end, so a loader that read until the end of the
             // file would hang here instead of showing the message.
             std::filesystem::create_symlink("/dev/zero", folder / "js.dat");
         }},
        {"nested beyond the reader's depth",
         [&] {
             // Removes the link itself and not the device behind it. If the link stayed, Write
             // would send its text to /dev/zero and js.dat would never hold the nested elements.
             std::filesystem::remove_all(folder / "js.dat");
             std::string text;
             for (int i = 0; i < 400; ++i)
                 text += "<JAVASCRIPT name=\"n\">";
             Write(text);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.make();
        wxString name = "unchanged";
        bool useDiv = false;
        bool kept = true;
        // The expectations are listed in the order the dialogs appear: the message comes while the
        // picker is being built, then the picker itself. Row -1 is passed because the list is
        // empty.
        wxTEST_DIALOG(kept = PickLibraryScript(name, useDiv), ExpectLibraryMessage(path),
                      AnswerPicker(-1, wxID_CANCEL));
        EXPECT_FALSE(kept);
        EXPECT_EQ(name, "unchanged");

        // The dialog stays usable: an empty list, and OK does nothing.
        CInsertJavaScriptDlg* dialog = nullptr;
        // The constructor raises the message, so it has to run inside wxTEST_DIALOG. A pointer
        // lets the dialog live on after that statement for the checks below.
        wxTEST_DIALOG(dialog = new CInsertJavaScriptDlg(nullptr, 10020, "Insert JavaScript"),
                      ExpectLibraryMessage(path));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->m_list->GetItemCount(), 0);
        dialog->Show();
        Press(dialog, wxID_OK);
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_EQ(dialog->m_scriptName, "");
        // Destroy, and not delete, is the wxWidgets way to end a top-level window, as events may
        // still be waiting for it.
        dialog->Destroy();
    }
}

TEST_F(ScriptLibrary, CraftedElementsAreReadWithinTheirBounds)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(app, nullptr);
    // Unclosed quotes, a stray closing tag, an element with no attributes,
    // an empty top element and many scripts.
    std::string scripts = "<JAVASCRIPT name=\"open quote description=\"d\"/>\r\n"
                          "</JAVASCRIPT>\r\n<JAVASCRIPT/>\r\n<JAVASCRIPT name=\"fine\" usediv=\"1\"/>\r\n";
    for (int i = 0; i < 2000; ++i)
        scripts += "<JAVASCRIPT name=\"s" + std::to_string(i) + "\" description=\"d\"/>";
    WriteScripts(scripts);
    CInsertJavaScriptDlg dialog(nullptr, 10020, "Insert JavaScript");
    const int rows = dialog.m_list->GetItemCount();
    // A lower bound, because the test does not fix how many rows the broken elements at the start
    // produce. What it does require is that the 2000 good scripts after them are all read, down to
    // s1999 in the last row.
    EXPECT_GE(rows, 2000);
    EXPECT_EQ(Cell(dialog, rows - 1, 0), "s1999");
    // Looked up by name, since its row number depends on what became of the broken elements above
    // it.
    const long fine = dialog.m_list->FindItem(-1, "fine");
    ASSERT_NE(fine, -1);
    dialog.m_useDiv = false;
    Select(dialog, fine);
    EXPECT_TRUE(dialog.m_useDiv);

    // An empty file is not a failed load: no message is expected, so the construction is not
    // wrapped in wxTEST_DIALOG. The first dialog is unaffected, as it has read its library
    // already.
    Write("");
    CInsertJavaScriptDlg empty(nullptr, 10020, "Insert JavaScript");
    EXPECT_EQ(empty.m_list->GetItemCount(), 0);
}

namespace
{
// A script object as the script step leaves it: the chosen name and setting.
class CPickedScriptStandIn : public CZelvanObject
{
public:
    // wxIMPLEMENT_DYNAMIC_CLASS needs a constructor without arguments to create the object by
    // class name.
    CPickedScriptStandIn() = default;
    explicit CPickedScriptStandIn(const wxRect& rect) : CZelvanObject(rect) {}
    wxString ScriptName;
    bool UseDiv = false;

private:
    wxDECLARE_DYNAMIC_CLASS(CPickedScriptStandIn);
};

// Hands the object's own fields to the picker, which fills them on OK. The result decides the
// object's fate: false, after Cancel, makes the tool take the drawn object back. The cast is
// unchecked and holds because this function is registered with the kind made for this class.
bool PickedScriptFirstUse(CZelvanObject* object, CZelvanView*)
{
    auto* script = static_cast<CPickedScriptStandIn*>(object);
    return PickLibraryScript(script->ScriptName, script->UseDiv);
}

// The object-creation tool with a kind whose first-use step is the picker,
// over a resources folder with a library of two scripts.
class PickedScriptTool : public ToolTest
{
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        CObjectKindRegistry& registry = CObjectKindRegistry::Get();
        // Searches downwards for the highest object tool id that no registered kind uses, and
        // stops at the first one found. The test's kind thus takes no id away from a kind already
        // there.
        for (int id = LastObjectToolID; id >= FirstObjectToolID && !m_toolId; --id)
            if (IsObjectToolID(id) && !registry.FindByToolID(id))
                m_toolId = id;
        ASSERT_NE(m_toolId, 0);
        CObjectKind kind = MakeObjectKind<CPickedScriptStandIn>(m_toolId, "PickedScript", 0, &PickedScriptFirstUse);
        kind.ReleaseFirst = true;
        ASSERT_TRUE(registry.Register(kind));
        // Set after Register has succeeded, so TearDown does not unregister a kind this fixture
        // never added.
        m_registered = true;
        m_app = GetZelvanApp();
        ASSERT_NE(m_app, nullptr);
        m_savedResources = m_app->m_strResourcesDir;
        m_app->m_strResourcesDir = m_folder.W();
        // The unnamed stream is destroyed at the end of the statement, so the file is written and
        // closed before the test body starts.
        std::ofstream(m_folder / "js.dat", std::ios::binary)
            << "<JAVASCRIPTS><JAVASCRIPT name=\"Clock\" description=\"d\" usediv=\"1\"/>"
               "<JAVASCRIPT name=\"Snow\" description=\"d\" usediv=\"0\"/></JAVASCRIPTS>";
    }
    // Also runs when SetUp stopped halfway, hence the two conditions. Once m_app is not null, the
    // path has been saved too.
    void TearDown() override
    {
        if (m_app)
            m_app->m_strResourcesDir = m_savedResources;
        ToolTest::TearDown();
        if (m_registered)
            CObjectKindRegistry::Get().Unregister("CPickedScriptStandIn");
    }
    size_t ObjectCount() const { return m_item->Page.Objects.size(); }

    ScratchFolder m_folder;
    CZelvanApp* m_app = nullptr;
    wxString m_savedResources;
    int m_toolId = 0;
    bool m_registered = false;
};
} // namespace

// Defines the class information that wxDynamicCast uses in the test below. The unnamed namespace
// is closed by now, but its names can still be used in this source file.
wxIMPLEMENT_DYNAMIC_CLASS(CPickedScriptStandIn, CZelvanObject);

TEST_F(PickedScriptTool, CancelTakesTheDrawnObjectBackAndOkKeepsTheChoice)
{
    CBaseTool::g_toolType = m_toolId;
    wxTEST_DIALOG(Drag(wxPoint(40, 40), wxPoint(140, 90)), AnswerPicker(1, wxID_CANCEL));
    EXPECT_EQ(ObjectCount(), 0u);

    // Chosen again, so that the second drag does not depend on which tool is current after the
    // first.
    CBaseTool::g_toolType = m_toolId;
    wxTEST_DIALOG(Drag(wxPoint(40, 40), wxPoint(140, 90)), AnswerPicker(1, wxID_OK));
    ASSERT_EQ(ObjectCount(), 1u);
    auto* made = wxDynamicCast(m_item->Page.Objects.back(), CPickedScriptStandIn);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ScriptName, "Snow");
    EXPECT_FALSE(made->UseDiv);
    // Both end points count as part of the rectangle: 140 - 40 + 1 = 101 wide and 90 - 40 + 1 = 51
    // high.
    EXPECT_EQ(made->Rect, wxRect(40, 40, 101, 51));
}
