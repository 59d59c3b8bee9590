// The insert rows or columns dialog, opened and answered through the modal
// dialog hooks as the canvas opens it.
#include "objectdialogs/text/InsertRowColumnDlg.h"
#include "support/TestSupport.h"

#include "objects/FormDialogTestSupport.h"

#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>

namespace
{
// A copy of the dialog's answer, needed because the dialog is gone once RunInsertDialog returns.
// The starting values 0, false and false differ from the 1, true and true the tests expect of an
// untouched dialog, so a field that was never copied can't pass for a default.
struct InsertDialogResult
{
    int code = 0;
    int count = 0;
    bool columns = false;
    bool before = false;
};

// Opens a fresh dialog the way the canvas does and answers it.
InsertDialogResult RunInsertDialog(int answer, AnswerDialog<CInsertRowColumnDlg>::Edit edit)
{
    // A top-level window is released with Destroy() rather than delete, hence the custom deleter.
    // The frame is declared before the dialog, so the dialog is destructed first and never
    // outlives its parent.
    std::unique_ptr<wxFrame, void (*)(wxFrame*)> frame(new wxFrame(nullptr, wxID_ANY, "host"),
                                                       [](wxFrame* f) { f->Destroy(); });
    CInsertRowColumnDlg dialog(frame.get(), -1, _("Insert Rows or Columns"));
    InsertDialogResult result;
    // The modal hook stands in for the user: ShowModal returns with the given answer after the
    // edit callback has run on the open dialog. The return code is assigned inside the same
    // statement, so the members are read only after it.
    wxTEST_DIALOG(result.code = dialog.ShowModal(), AnswerDialog<CInsertRowColumnDlg>(answer, edit));
    result.count = dialog.m_count;
    result.columns = dialog.m_columns;
    result.before = dialog.m_before;
    return result;
}

// Selects a radio button as a click would. SetValue changes the button without sending an event,
// so the dialog's relabelling would not run; the event is therefore built by hand with the
// button's id, source and checked state. The ASSERT leaves only this helper, and the calling test
// goes on.
void ChooseRadio(wxDialog* dialog, int id)
{
    auto* button = wxDynamicCast(dialog->FindWindow(id), wxRadioButton);
    ASSERT_NE(button, nullptr);
    button->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, id);
    event.SetEventObject(button);
    event.SetInt(1);
    button->GetEventHandler()->ProcessEvent(event);
}

// A missing control yields a text that no expected label equals, so the comparison fails with a
// readable message instead of a null dereference.
wxString LabelOf(wxDialog* dialog, int id)
{
    wxWindow* window = dialog->FindWindow(id);
    return window ? window->GetLabel() : wxString("<missing>");
}

// ChangeValue, unlike SetValue, sends no text event, so the typed text can reach m_count only
// through what the dialog reads when it closes.
void TypeCount(CInsertRowColumnDlg* dialog, const wxString& text)
{
    wxDynamicCast(dialog->FindWindow(11169), wxTextCtrl)->ChangeValue(text);
}
}

TEST(InsertRowColumnDlg, OkAtOnceGivesOneColumnLeftOfTheSelection)
{
    REQUIRE_DISPLAY();
    wxString countText;
    wxString caption;
    wxString windowName;
    // The callback runs during ShowModal, while the dialog still exists and these locals are in
    // scope, so capturing by reference works. The three strings are carried out and compared after
    // the dialog has closed.
    const InsertDialogResult result = RunInsertDialog(wxID_OK, [&](CInsertRowColumnDlg* dialog) {
        countText = wxDynamicCast(dialog->FindWindow(11169), wxTextCtrl)->GetValue();
        caption = dialog->GetTitle();
        windowName = dialog->GetName();
        // The opening label has a small "columns"; choosing Columns again later gives "&Number of
        // Columns:" with a capital, as the relabelling test expects. The two texts must not be
        // merged.
        EXPECT_EQ(LabelOf(dialog, 11039), "&Number of columns:");
        EXPECT_EQ(LabelOf(dialog, 11033), "&Left of selection");
        EXPECT_EQ(LabelOf(dialog, 11034), "Righ&t selection");
        EXPECT_EQ(LabelOf(dialog, 11167), "&Columns");
        EXPECT_EQ(LabelOf(dialog, 11168), "&Rows");
        EXPECT_NE(dialog->FindWindow(wxID_OK), nullptr);
        EXPECT_NE(dialog->FindWindow(wxID_CANCEL), nullptr);
    });
    EXPECT_EQ(result.code, wxID_OK);
    EXPECT_EQ(countText, "1");
    EXPECT_EQ(caption, "Insert Rows or Columns");
    EXPECT_EQ(windowName, "dialog");
    EXPECT_EQ(result.count, 1);
    EXPECT_TRUE(result.columns);
    EXPECT_TRUE(result.before);
}

TEST(InsertRowColumnDlg, CreatedByClassNameWithTheSameDefaults)
{
    // Looks the class up by name in the wxWidgets class table, which gives null for a class that
    // isn't registered there. The object comes from the default constructor, without parent or
    // title, and must still hold 1, columns and before.
    wxObject* made = wxCreateDynamicObject("CInsertRowColumnDlg");
    ASSERT_NE(made, nullptr);
    auto* dialog = wxDynamicCast(made, CInsertRowColumnDlg);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_count, 1);
    EXPECT_TRUE(dialog->m_columns);
    EXPECT_TRUE(dialog->m_before);
    delete made;
}

TEST(InsertRowColumnDlg, CountIsReadFromTheLeadingNumber)
{
    REQUIRE_DISPLAY();
    // Leading blanks are skipped, a sign is kept and reading stops at the first character that
    // isn't a digit: "  12" gives 12 and "7 rows" gives 7. Text without a leading number gives 0,
    // and -2 comes back as -2, so callers of the dialog can receive zero or a negative count.
    const struct
    {
        const char* typed;
        int count;
    } cases[] = {{"3abc", 3}, {"abc", 0}, {"", 0}, {"0", 0}, {"-2", -2}, {"  12", 12}, {"7 rows", 7}};
    for (const auto& c : cases)
    {
        const InsertDialogResult result
            = RunInsertDialog(wxID_OK, [&](CInsertRowColumnDlg* dialog) { TypeCount(dialog, c.typed); });
        EXPECT_EQ(result.count, c.count) << c.typed;
    }
}

TEST(InsertRowColumnDlg, RowsAndColumnsRelabelTheCountAndThePositions)
{
    REQUIRE_DISPLAY();
    const InsertDialogResult result = RunInsertDialog(wxID_OK, [](CInsertRowColumnDlg* dialog) {
        ChooseRadio(dialog, 11168);
        EXPECT_EQ(LabelOf(dialog, 11039), "&Number of Rows:");
        EXPECT_EQ(LabelOf(dialog, 11033), "&Above selection");
        EXPECT_EQ(LabelOf(dialog, 11034), "&Below selection");
        // The position choice is left as it was.
        EXPECT_TRUE(dialog->m_firstPosition->GetValue());
        ChooseRadio(dialog, 11167);
        EXPECT_EQ(LabelOf(dialog, 11039), "&Number of Columns:");
        EXPECT_EQ(LabelOf(dialog, 11033), "&Left of selection");
        EXPECT_EQ(LabelOf(dialog, 11034), "Righ&t selection");
        // Rows and the second position are chosen last, so all three results differ from the
        // defaults: 4 instead of 1, and false for both flags.
        ChooseRadio(dialog, 11168);
        ChooseRadio(dialog, 11034);
        TypeCount(dialog, "4");
    });
    EXPECT_EQ(result.count, 4);
    EXPECT_FALSE(result.columns);
    EXPECT_FALSE(result.before);
}

TEST(InsertRowColumnDlg, CancelReadsNoField)
{
    REQUIRE_DISPLAY();
    // Each input is moved off its default before Cancel, so the unchanged 1, true and true below
    // show that the members are filled on OK and not while the user edits.
    const InsertDialogResult result = RunInsertDialog(wxID_CANCEL, [](CInsertRowColumnDlg* dialog) {
        ChooseRadio(dialog, 11168);
        ChooseRadio(dialog, 11034);
        TypeCount(dialog, "9");
    });
    EXPECT_EQ(result.code, wxID_CANCEL);
    EXPECT_EQ(result.count, 1);
    EXPECT_TRUE(result.columns);
    EXPECT_TRUE(result.before);
}

TEST(InsertRowColumnDlg, TheDialogFitsItsTitleAndEveryLabel)
{
    REQUIRE_DISPLAY();
    std::unique_ptr<wxFrame, void (*)(wxFrame*)> frame(new wxFrame(nullptr, wxID_ANY, "host"),
                                                       [](wxFrame* f) { f->Destroy(); });
    // The dialog is only constructed and measured, never shown, so its sizes must already be right
    // after construction.
    CInsertRowColumnDlg dialog(frame.get(), -1, _("Insert Rows or Columns"));
    wxFont bold = dialog.GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    int title = 0;
    dialog.GetTextExtent(dialog.GetTitle(), &title, nullptr, nullptr, nullptr, &bold);
    // The title is measured in bold and must leave 64 pixels over: a title 180 pixels wide needs a
    // client width of at least 244.
    EXPECT_GE(dialog.GetClientSize().x, title + 64);

    // Checks that each control is at least as wide as its text needs and lies wholly in the client
    // area. It is run again after each switch, since "Above selection" and "Left of selection"
    // differ in width and a relabelled control could be cut off.
    auto everyLabelFits = [&dialog]() {
        for (int id : {5105, 11167, 11168, 11039, 11033, 11034})
        {
            wxWindow* control = dialog.FindWindow(id);
            ASSERT_NE(control, nullptr) << id;
            EXPECT_GE(control->GetSize().x, control->GetBestSize().x) << control->GetLabel();
            const wxRect inside(wxPoint(0, 0), dialog.GetClientSize());
            EXPECT_TRUE(inside.Contains(control->GetRect())) << control->GetLabel();
        }
    };
    everyLabelFits();
    ChooseRadio(&dialog, 11168);
    everyLabelFits();
    ChooseRadio(&dialog, 11167);
    everyLabelFits();
}
