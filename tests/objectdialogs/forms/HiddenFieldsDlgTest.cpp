/*
 * Drives the hidden fields dialog and the name and value dialog it opens, without showing either
 * on screen. Entries of the form "name|value" go into the dialog's string array, OnInitDialog
 * turns them into list rows, the buttons change the rows, and OnOK writes the rows back as
 * entries. The tests compare the rows and the array separately, because the two differ between an
 * edit and OK. A bar inside a name or value is stored as a backslash and a bar, so splitting and
 * joining have to agree on that escape.
 */
#include "support/TestSupport.h"

#include "objects/FormDialogTestSupport.h"

#include "foundation/StringFunctions.h"
#include "objectdialogs/forms/AddFieldDlg.h"
#include "objectdialogs/forms/HiddenFieldsDlg.h"

#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// Control ids of the three buttons, handed to ClickButton; they have to match the ids the dialog
// gives its buttons.
enum
{
    ID_HIDDEN_ADD = 11151,
    ID_HIDDEN_EDIT = 11000,
    ID_HIDDEN_REMOVE = 11152
};

using Rows = std::vector<std::pair<wxString, wxString>>;

// A hidden fields dialog filled with the entries, as its opener fills it.
struct HiddenFields
{
    // The entries must be in the array before OnInitDialog runs, since that call builds the rows
    // from them. It is called by hand here because the dialog is not shown.
    explicit HiddenFields(const std::vector<wxString>& entries)
        : dialog(nullptr, wxID_ANY, "Hidden Fields")
    {
        for (const wxString& entry : entries)
            dialog.hiddenFields.Add(entry);
        dialog.OnInitDialog();
    }

    void Select(long row) { dialog.m_pList->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED); }

    // Reads the list control and not the array, so edits are visible here before OK has written
    // them back.
    Rows Shown() const
    {
        Rows rows;
        for (int row = 0; row < dialog.m_pList->GetItemCount(); ++row)
            rows.emplace_back(dialog.m_pList->GetItemText(row, 0), dialog.m_pList->GetItemText(row, 1));
        return rows;
    }

    // Copies the array into a vector so that a test can compare it with a braced list in one step.
    std::vector<wxString> Entries() const
    {
        return std::vector<wxString>(dialog.hiddenFields.begin(), dialog.hiddenFields.end());
    }

    // The entries OK would hand back.
    std::vector<wxString> Confirm()
    {
        // Calling the handler directly leaves the dialog object alive, so the array can be read
        // right after it.
        dialog.OnOK();
        return Entries();
    }

    CHiddenFieldsDlg dialog;
};

// Types the pair into the name and value dialog as the user would.
AnswerDialog<CAddFieldDlg>::Edit TypePair(const wxString& name, const wxString& value,
                                          const wxString& expectedTitle)
{
    // Captures by copy, because the function runs later, when the button opens the dialog and
    // TypePair has long returned. ChangeValue fills the boxes without sending a text event.
    return [=](CAddFieldDlg* pair) {
        EXPECT_EQ(pair->GetTitle(), expectedTitle);
        EXPECT_EQ(pair->GetId(), 10041);
        wxDynamicCast(pair->FindWindow(11004), wxTextCtrl)->ChangeValue(name);
        wxDynamicCast(pair->FindWindow(11149), wxTextCtrl)->ChangeValue(value);
    };
}
}

TEST(HiddenFieldsDlg, EntriesShowAsRowsAndOKWritesThemBack)
{
    REQUIRE_DISPLAY();
    // Each case gives the stored entry, the two cells it shows and the entry OK writes. In
    // a\|b|c\|d the first and third bars are escaped, so the split falls on the second and the
    // cells read a|b and c|d; writing escapes them again. The bar between the fields is written
    // even with an empty value, so "nobar" comes back as "nobar|", and fields after the second are
    // dropped.
    const struct
    {
        const char* entry;
        const char* name;
        const char* value;
        const char* written;
    } cases[] = {
        {"redirect|thanks.html", "redirect", "thanks.html", "redirect|thanks.html"},
        {"nobar", "nobar", "", "nobar|"},
        {"", "", "", "|"},
        {"|", "", "", "|"},
        {"a\\|b|c\\|d", "a|b", "c|d", "a\\|b|c\\|d"},
        {"n|v|ignored|more", "n", "v", "n|v"},
        // Kept exactly: markup, quotes, blanks and a trailing backslash.
        {" <b>\"x\" & 'y' | a&amp;<\\/script> \\", " <b>\"x\" & 'y' ", " a&amp;<\\/script> \\",
         " <b>\"x\" & 'y' | a&amp;<\\/script> \\"},
    };
    std::vector<wxString> entries;
    Rows rows;
    std::vector<wxString> written;
    for (const auto& c : cases)
    {
        entries.push_back(wxString::FromUTF8(c.entry));
        rows.emplace_back(wxString::FromUTF8(c.name), wxString::FromUTF8(c.value));
        written.push_back(wxString::FromUTF8(c.written));
    }
    HiddenFields fields(entries);
    EXPECT_EQ(fields.Shown(), rows);
    EXPECT_EQ(fields.Confirm(), written);
}

TEST(HiddenFieldsDlg, NamesAndValuesWithBarsAndBackslashesReadBackWhole)
{
    // Needs no display, since joining and splitting work on plain strings.
    const std::pair<const char*, const char*> pairs[] = {
        {"a|b", "c|d"},  {"||", "||"},       {"x\\|y", "v\\|w"}, {"name", "C:\\dir\\"},
        {"\\", "|\\"},   {"é|ü", "日本|語"}, {"", "|"},
    };
    for (const auto& pair : pairs)
    {
        const wxString name = wxString::FromUTF8(pair.first);
        const wxString value = wxString::FromUTF8(pair.second);
        SCOPED_TRACE(std::string(pair.first) + " / " + pair.second);
        const wxString entry = CHiddenFieldsDlg::JoinField(name, value);
        // A trailing backslash of the name cannot be told from an escaped bar.
        wxString expectedName = name;
        while (expectedName.EndsWith("\\"))
            expectedName.RemoveLast();
        EXPECT_EQ(SplitText(entry, 0), expectedName);
        EXPECT_EQ(SplitText(entry, 1), value);
        // An empty third field shows that a bar in the value, as in "||", did not split off
        // another field.
        EXPECT_EQ(SplitText(entry, 2), "");
    }
}

TEST(HiddenFieldsDlg, AddAppendsEveryPairAndCancelAddsNothing)
{
    REQUIRE_DISPLAY();
    // Starts with an "id" entry so that adding a second "id" shows duplicates are kept as separate
    // rows.
    HiddenFields fields({"id|1"});
    {
        wxTEST_DIALOG(ClickButton(&fields.dialog, ID_HIDDEN_ADD),
                      AnswerDialog<CAddFieldDlg>(wxID_OK, TypePair("id", "2", "Add Hidden Field")));
    }
    {
        // Empty name and value are taken as they stand.
        wxTEST_DIALOG(ClickButton(&fields.dialog, ID_HIDDEN_ADD),
                      AnswerDialog<CAddFieldDlg>(wxID_OK, TypePair("", "", "Add Hidden Field")));
    }
    {
        wxTEST_DIALOG(ClickButton(&fields.dialog, ID_HIDDEN_ADD),
                      AnswerDialog<CAddFieldDlg>(wxID_CANCEL, TypePair("lost", "x", "Add Hidden Field")));
    }
    {
        // The row shows the name with its plain bar and its outer blanks; the escape appears only
        // in the entry that OK writes.
        wxTEST_DIALOG(ClickButton(&fields.dialog, ID_HIDDEN_ADD),
                      AnswerDialog<CAddFieldDlg>(wxID_OK, TypePair(" a|b ", "<i>\"q\"</i>", "Add Hidden Field")));
    }
    EXPECT_EQ(fields.Shown(), (Rows{{"id", "1"}, {"id", "2"}, {"", ""}, {" a|b ", "<i>\"q\"</i>"}}));
    EXPECT_EQ(fields.Confirm(), (std::vector<wxString>{"id|1", "id|2", "|", " a\\|b |<i>\"q\"</i>"}));
}

TEST(HiddenFieldsDlg, EditRewritesTheSelectedRowOnOKOnly)
{
    REQUIRE_DISPLAY();
    HiddenFields fields({"first|1", "second|2", "third|3"});
    // Nothing selected: no dialog opens (one would fail the test) and nothing changes.
    ClickButton(&fields.dialog, ID_HIDDEN_EDIT);
    // Remove has the same need for a selected row as Edit, so the count stays at three.
    ClickButton(&fields.dialog, ID_HIDDEN_REMOVE);
    EXPECT_EQ(fields.Shown().size(), 3u);

    fields.Select(1);
    auto shownPair = [](CAddFieldDlg* pair) {
        // The boxes start with the row's name and value.
        EXPECT_EQ(wxDynamicCast(pair->FindWindow(11004), wxTextCtrl)->GetValue(), "second");
        EXPECT_EQ(wxDynamicCast(pair->FindWindow(11149), wxTextCtrl)->GetValue(), "2");
    };
    {
        wxTEST_DIALOG(ClickButton(&fields.dialog, ID_HIDDEN_EDIT),
                      AnswerDialog<CAddFieldDlg>(wxID_CANCEL, [&](CAddFieldDlg* pair) {
                          // Checks the starting values first, because TypePair then overwrites
                          // both boxes.
                          shownPair(pair);
                          TypePair("changed", "x", "Edit Hidden Field")(pair);
                      }));
    }
    EXPECT_EQ(fields.Shown()[1], std::make_pair(wxString("second"), wxString("2")));
    {
        wxTEST_DIALOG(ClickButton(&fields.dialog, ID_HIDDEN_EDIT),
                      AnswerDialog<CAddFieldDlg>(wxID_OK, [&](CAddFieldDlg* pair) {
                          // Finding "second" and "2" in the boxes again shows that the cancelled
                          // edit left nothing behind. The new name repeats that of row 0, and the
                          // empty value is accepted too.
                          shownPair(pair);
                          TypePair("first", "", "Edit Hidden Field")(pair);
                      }));
    }
    EXPECT_EQ(fields.Shown(), (Rows{{"first", "1"}, {"first", ""}, {"third", "3"}}));
}

TEST(HiddenFieldsDlg, RemoveDeletesWithoutAskingAndCancelKeepsTheEntries)
{
    REQUIRE_DISPLAY();
    const std::vector<wxString> entries = {"a|1", "b|2", "c|3"};
    HiddenFields fields(entries);
    // Removing row 0 moves the later rows up, and the pair added next goes to the end.
    fields.Select(0);
    ClickButton(&fields.dialog, ID_HIDDEN_REMOVE);
    EXPECT_EQ(fields.Shown(), (Rows{{"b", "2"}, {"c", "3"}}));
    {
        wxTEST_DIALOG(ClickButton(&fields.dialog, ID_HIDDEN_ADD),
                      AnswerDialog<CAddFieldDlg>(wxID_OK, TypePair("d", "4", "Add Hidden Field")));
    }
    // Closing with Cancel: OnOK never runs, so the entries stay as given.
    EXPECT_EQ(fields.Entries(), entries);
    // The same dialog is now confirmed, which brings the removal and the addition into the array
    // together.
    EXPECT_EQ(fields.Confirm(), (std::vector<wxString>{"b|2", "c|3", "d|4"}));
}

TEST(HiddenFieldsDlg, NameAndValueDialogMovesTheStringsOnlyOnOK)
{
    REQUIRE_DISPLAY();
    CAddFieldDlg pair(nullptr, 10041, "Add Hidden Field");
    EXPECT_TRUE(pair.fieldName.empty());
    EXPECT_TRUE(pair.fieldValue.empty());
    pair.fieldName = "keep";
    pair.fieldValue = "me";
    // Copies the two members into the boxes, so the typing below replaces "keep" and "me" there.
    pair.TransferDataToWindow();
    wxDynamicCast(pair.FindWindow(11004), wxTextCtrl)->ChangeValue("  spaced  ");
    wxDynamicCast(pair.FindWindow(11149), wxTextCtrl)->ChangeValue("");
    // Typing alone does not reach the member; TransferDataFromWindow copies it, with the outer
    // blanks kept and the emptied value taken as empty.
    EXPECT_EQ(pair.fieldName, "keep");
    EXPECT_TRUE(pair.TransferDataFromWindow());
    EXPECT_EQ(pair.fieldName, "  spaced  ");
    EXPECT_EQ(pair.fieldValue, "");
}
