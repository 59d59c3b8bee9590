#include "support/GermanCatalogueScope.h"
#include "support/TestSupport.h"

#include "objects/FormDialogTestSupport.h"

#include "objectdialogs/forms/ComboBoxAddItemDlg.h"
#include "objectdialogs/forms/ComboBoxItemsDlg.h"

#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace
{
enum
{
    ID_ADD = 11151,
    ID_EDIT = 11000,
    ID_REMOVE = 11152,
    ID_MOVE_UP = 11153,
    ID_MOVE_DOWN = 11154
};

// An items dialog filled with the records, as its openers fill it.
struct ItemsDialog
{
    explicit ItemsDialog(const std::vector<wxString>& records)
        : dialog(nullptr, 10126, "ComboBox Items")
    {
        for (const wxString& record : records)
            dialog.m_arrItems.Add(record);
        dialog.OnInitDialog();
    }

    void Select(long row)
    {
        dialog.m_pList->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    long Selected() const { return dialog.m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }

    // The records OK would hand back.
    std::vector<wxString> Records()
    {
        dialog.OnOK();
        return std::vector<wxString>(dialog.m_arrItems.begin(), dialog.m_arrItems.end());
    }

    CComboBoxItemsDlg dialog;
};

// Fills the item dialog's fields as the user would type them.
void Type(CComboBoxAddItemDlg* dialog, const wxString& text, const wxString& value, int selected)
{
    wxDynamicCast(dialog->FindWindow(11179), wxTextCtrl)->ChangeValue(text);
    wxDynamicCast(dialog->FindWindow(11149), wxTextCtrl)->ChangeValue(value);
    dialog->m_pSelected->SetSelection(selected);
}
}

TEST(ComboBoxItemsDlg, RowsShowTheRecordFieldsAndOKRebuildsThem)
{
    REQUIRE_DISPLAY();
    ItemsDialog items({"Red|r|No", "Green||Yes", "Pipe \\| inside|a\\|b|No"});
    ASSERT_EQ(items.dialog.m_pList->GetItemCount(), 3);
    EXPECT_EQ(items.dialog.m_pList->GetItemText(1, 0), "Green");
    EXPECT_EQ(items.dialog.m_pList->GetItemText(1, 1), "");
    EXPECT_EQ(items.dialog.m_pList->GetItemText(1, 2), "Yes");
    EXPECT_EQ(items.dialog.m_pList->GetItemText(2, 0), "Pipe | inside");
    EXPECT_EQ(items.dialog.m_pList->GetItemText(2, 1), "a|b");
    // OK without a change gives the same records back.
    EXPECT_EQ(items.Records(), (std::vector<wxString>{"Red|r|No", "Green||Yes", "Pipe \\| inside|a\\|b|No"}));
}

TEST(ComboBoxItemsDlg, AddAppendsAndEditReplacesTheSelectedRow)
{
    REQUIRE_DISPLAY();
    ItemsDialog items({"One|1|No", "Two|2|Yes"});
    items.Select(0);

    // Add opens an empty item dialog on "No"; the new row goes to the end and
    // the selection stays. A "|" in a field survives the round trip.
    wxTEST_DIALOG(ClickButton(&items.dialog, ID_ADD),
                  AnswerDialog<CComboBoxAddItemDlg>(wxID_OK, [](CComboBoxAddItemDlg* d) {
                      EXPECT_EQ(d->GetTitle(), "Add Item");
                      EXPECT_EQ(d->GetId(), 10007);
                      EXPECT_EQ(d->m_pSelected->GetSelection(), 0);
                      Type(d, "Either|or", "x|y", 1);
                  }));
    EXPECT_EQ(items.Selected(), 0);

    // Edit opens on the selected row's fields, its stored word chosen.
    items.Select(1);
    wxTEST_DIALOG(ClickButton(&items.dialog, ID_EDIT),
                  AnswerDialog<CComboBoxAddItemDlg>(wxID_OK, [](CComboBoxAddItemDlg* d) {
                      EXPECT_EQ(d->GetTitle(), "Edit Item");
                      EXPECT_EQ(wxDynamicCast(d->FindWindow(11179), wxTextCtrl)->GetValue(), "Two");
                      EXPECT_EQ(wxDynamicCast(d->FindWindow(11149), wxTextCtrl)->GetValue(), "2");
                      EXPECT_EQ(d->m_pSelected->GetSelection(), 1);
                      Type(d, "Deux", "2", 0);
                  }));

    // Cancel in the item dialog changes no row.
    wxTEST_DIALOG(ClickButton(&items.dialog, ID_ADD),
                  AnswerDialog<CComboBoxAddItemDlg>(wxID_CANCEL, [](CComboBoxAddItemDlg* d) { Type(d, "No", "", 0); }));
    wxTEST_DIALOG(ClickButton(&items.dialog, ID_EDIT),
                  AnswerDialog<CComboBoxAddItemDlg>(wxID_CANCEL, [](CComboBoxAddItemDlg* d) { Type(d, "No", "", 0); }));

    const std::vector<wxString> records = items.Records();
    EXPECT_EQ(records, (std::vector<wxString>{"One|1|No", "Deux|2|No", "Either\\|or|x\\|y|Yes"}));

    // Read back, the "|" fields are whole again.
    ItemsDialog reread(records);
    EXPECT_EQ(reread.dialog.m_pList->GetItemText(2, 0), "Either|or");
    EXPECT_EQ(reread.dialog.m_pList->GetItemText(2, 1), "x|y");
}

TEST(ComboBoxItemsDlg, RemoveAndMoveWorkOnTheSelectedRowOnly)
{
    REQUIRE_DISPLAY();
    ItemsDialog items({"A|a|No", "B|b|No", "C|c|No", "D|d|No"});

    // Without a selection Edit, Remove and the moves do nothing (an Edit that
    // opened a dialog would fail the test).
    for (int id : {ID_EDIT, ID_REMOVE, ID_MOVE_UP, ID_MOVE_DOWN})
        ClickButton(&items.dialog, id);
    ASSERT_EQ(items.dialog.m_pList->GetItemCount(), 4);

    struct Step
    {
        long select;
        int button;
        long selectedAfter;
        std::vector<wxString> texts;
    };
    const Step steps[] = {
        {0, ID_MOVE_UP, 0, {"A", "B", "C", "D"}},     // first row cannot go up
        {3, ID_MOVE_DOWN, 3, {"A", "B", "C", "D"}},   // last row cannot go down
        {2, ID_MOVE_UP, 1, {"A", "C", "B", "D"}},
        {0, ID_MOVE_DOWN, 1, {"C", "A", "B", "D"}},
        {1, ID_REMOVE, -1, {"C", "B", "D"}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.select);
        for (long row = 0; row < items.dialog.m_pList->GetItemCount(); ++row)
            items.dialog.m_pList->SetItemState(row, 0, wxLIST_STATE_SELECTED);
        items.Select(step.select);
        ClickButton(&items.dialog, step.button);
        EXPECT_EQ(items.Selected(), step.selectedAfter);
        std::vector<wxString> texts;
        for (long row = 0; row < items.dialog.m_pList->GetItemCount(); ++row)
            texts.push_back(items.dialog.m_pList->GetItemText(row, 0));
        EXPECT_EQ(texts, step.texts);
    }
    // Whole records move, not only their texts.
    EXPECT_EQ(items.Records(), (std::vector<wxString>{"C|c|No", "B|b|No", "D|d|No"}));
}

TEST(ComboBoxItemsDlg, ItemDialogKeepsTheSelectedWordUntranslated)
{
    REQUIRE_DISPLAY();
    const struct
    {
        const char* stored;
        int shown;
    } cases[] = {{"Yes", 1}, {"yes", 1}, {"No", 0}, {"", 0}, {"maybe", 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        CComboBoxAddItemDlg dialog(nullptr, 10007, "Edit Item");
        dialog.m_strSelected = c.stored;
        dialog.TransferDataToWindow();
        EXPECT_EQ(dialog.m_pSelected->GetSelection(), c.shown);
        dialog.TransferDataFromWindow();
        EXPECT_EQ(dialog.m_strSelected, c.shown == 1 ? "Yes" : "No");
    }
}

TEST(ComboBoxItemsDlg, TheSelectedColumnSpeaksTheInterfaceLanguageAndKeepsTheStoredWord)
{
    REQUIRE_DISPLAY();
    GermanCatalogueScope german;
    ASSERT_TRUE(german.Loaded());
    const std::vector<wxString> records = {"Rot|r|No", "Gruen||Yes", "Ja|j|maybe", "Nein|n|yes"};
    ItemsDialog items(records);
    std::vector<wxString> shown;
    for (long row = 0; row < items.dialog.m_pList->GetItemCount(); ++row)
        shown.push_back(items.dialog.m_pList->GetItemText(row, 2));
    // Only the stored words are translated; any other text shows as it is.
    EXPECT_EQ(shown, (std::vector<wxString>{"Nein", "Ja", "maybe", "yes"}));

    // Edit opens on the stored word; the edited row shows it translated.
    items.Select(1);
    wxTEST_DIALOG(ClickButton(&items.dialog, ID_EDIT),
                  AnswerDialog<CComboBoxAddItemDlg>(wxID_OK, [](CComboBoxAddItemDlg* d) {
                      EXPECT_EQ(d->m_pSelected->GetSelection(), 1);
                      EXPECT_EQ(d->m_pSelected->GetString(1), "Ja");
                      Type(d, "Blau", "b", 0);
                  }));
    EXPECT_EQ(items.dialog.m_pList->GetItemText(1, 2), "Nein");
    wxTEST_DIALOG(ClickButton(&items.dialog, ID_ADD),
                  AnswerDialog<CComboBoxAddItemDlg>(wxID_OK, [](CComboBoxAddItemDlg* d) { Type(d, "Gelb", "", 1); }));
    EXPECT_EQ(items.dialog.m_pList->GetItemText(4, 2), "Ja");

    // The records keep the untranslated words.
    EXPECT_EQ(items.Records(),
              (std::vector<wxString>{"Rot|r|No", "Blau|b|No", "Ja|j|maybe", "Nein|n|yes", "Gelb||Yes"}));
}
