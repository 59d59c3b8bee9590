// The preview browser list: read from and written to "/Preview" in the
// configuration file, only on OK; one browser's dialog and its Browse.

#include "dialogs/EditBrowserListDlg.h"

#include "dialogs/Configuration.h"
#include "dialogs/AddBrowserDlg.h"
#include "platform/ProcessLauncher.h"
#include "support/ControlEvents.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <wx/filedlg.h>
#include <wx/fileconf.h>
#include <wx/listctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Passes itself to the base as the second template argument, so the base template knows the
// concrete expectation type. The action is a callable, which lets a test write what the user does
// in the dialog as a lambda right where the dialog is expected.
template <class T>
class ExpectBrowserDialog : public wxExpectModalBase<T, ExpectBrowserDialog<T>>
{
public:
    explicit ExpectBrowserDialog(std::function<int(T*)> action) : m_action(std::move(action)) {}

protected:
    // The returned id becomes the result of the dialog's ShowModal. No OK or Cancel button is
    // pressed here, so a lambda that returns wxID_OK has to leave the dialog's members as the
    // opener is to read them.
    int OnInvoked(T* dialog) const override { return m_action(dialog); }

private:
    std::function<int(T*)> m_action;
};

// HOME points at a scratch folder while a test runs, so a configuration kept under the home
// directory belongs to that test alone.
class BrowserList : public ::testing::Test
{
protected:
    // The count is written apart from the browsers, so a test can store a count that disagrees
    // with the groups. Groups are numbered from 0: with browsers A and B, B goes under Browser1.
    // The configuration object is destroyed on return, which flushes the values to the file.
    void Store(long count, const std::vector<std::pair<wxString, wxString>>& browsers)
    {
        std::unique_ptr<wxFileConfig> config = OpenConfiguration();
        config->Write("/Preview/Count", count);
        for (size_t i = 0; i < browsers.size(); ++i)
        {
            config->Write(wxString::Format("/Preview/Browser%zu/Name", i), browsers[i].first);
            config->Write(wxString::Format("/Preview/Browser%zu/Command", i), browsers[i].second);
        }
    }

    // Opens the configuration anew for each key, so the answer comes from what was stored and not
    // from a dialog's memory. "<absent>" tells a missing key from one stored with an empty value.
    std::string Setting(const wxString& key)
    {
        return OpenConfiguration()->Read(key, "<absent>").utf8_string();
    }

    // Joins name and command with a bar, so a row whose cells are both empty reads "|" and still
    // counts as a row.
    static std::vector<std::string> ListRows(const CEditBrowserListDlg& dialog)
    {
        std::vector<std::string> rows;
        for (long row = 0; row < dialog.m_pBrowserList->GetItemCount(); ++row)
            rows.push_back((dialog.m_pBrowserList->GetItemText(row, 0) + "|" +
                            dialog.m_pBrowserList->GetItemText(row, 1))
                               .utf8_string());
        return rows;
    }

    static void SelectRow(CEditBrowserListDlg& dialog, long row)
    {
        dialog.m_pBrowserList->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    // The folder must be declared before the override, which takes its path. Destruction runs in
    // reverse, so the override ends before the folder object does.
    ScratchFolder m_home{"orvelle-browsers-home"};
    EnvOverride m_homeOverride{"HOME", m_home.Path().c_str()};
};

TEST_F(BrowserList, WithoutAPreviewGroupTheListIsEmpty)
{
    // The dialog is not shown, so the test calls OnInitDialog itself to fill the list.
    CEditBrowserListDlg dialog(nullptr);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.m_pBrowserList->GetItemCount(), 0);
    // Edit and Remove without a row do nothing.
    ClickButton(&dialog, CEditBrowserListDlg::ID_EDIT);
    ClickButton(&dialog, CEditBrowserListDlg::ID_REMOVE);
    EXPECT_EQ(dialog.m_pBrowserList->GetItemCount(), 0);
}

TEST_F(BrowserList, OkWritesTheRowsAndLeavesLaterGroups)
{
    Store(3, {{"A", "a --new"}, {"B", "b"}, {"C", "/opt/c\\ d"}});
    // EditBrowserList creates and shows its own dialog, so the test reaches it only through the
    // expectation. The lambda returning wxID_OK is what makes the call store the rows.
    wxTEST_DIALOG(CEditBrowserListDlg::EditBrowserList(nullptr),
                  ExpectBrowserDialog<CEditBrowserListDlg>([](CEditBrowserListDlg* dialog) {
                      EXPECT_EQ(ListRows(*dialog),
                                (std::vector<std::string>{"A|a --new", "B|b", "C|/opt/c\\ d"}));
                      // Row 1 is B. Once it is gone, C moves from the third place to the second
                      // and is expected under Browser1 after OK.
                      SelectRow(*dialog, 1);
                      ClickButton(dialog, CEditBrowserListDlg::ID_REMOVE);
                      return wxID_OK;
                  }));
    // The count follows the rows that are left, and the groups are numbered again without a gap.
    // The backslash in C's command has to come back unchanged from the file.
    EXPECT_EQ(Setting("/Preview/Count"), "2");
    EXPECT_EQ(Setting("/Preview/Browser0/Name"), "A");
    EXPECT_EQ(Setting("/Preview/Browser1/Name"), "C");
    EXPECT_EQ(Setting("/Preview/Browser1/Command"), "/opt/c\\ d");
    // The old third group stays, unread.
    EXPECT_EQ(Setting("/Preview/Browser2/Name"), "C");

    wxTEST_DIALOG(CEditBrowserListDlg::EditBrowserList(nullptr),
                  ExpectBrowserDialog<CEditBrowserListDlg>([](CEditBrowserListDlg* dialog) {
                      EXPECT_EQ(ListRows(*dialog), (std::vector<std::string>{"A|a --new", "C|/opt/c\\ d"}));
                      SelectRow(*dialog, 0);
                      ClickButton(dialog, CEditBrowserListDlg::ID_REMOVE);
                      // Row 0 again, because removing A moved C up to the first place.
                      SelectRow(*dialog, 0);
                      ClickButton(dialog, CEditBrowserListDlg::ID_REMOVE);
                      return wxID_OK;
                  }));
    EXPECT_EQ(Setting("/Preview/Count"), "0");
}

TEST_F(BrowserList, CancelLeavesTheConfigurationAsItWas)
{
    Store(2, {{"A", "a"}, {"B", "b"}});
    // Taken after Store has closed its configuration, so the text is what the dialog starts from.
    // Comparing whole files also catches a rewrite that keeps the values but changes their order.
    const std::string before = ReadFile(GetConfigurationPath().utf8_string());
    wxTEST_DIALOG(
        CEditBrowserListDlg::EditBrowserList(nullptr),
        ExpectBrowserDialog<CEditBrowserListDlg>([](CEditBrowserListDlg* dialog) {
            // This expectation is nested in the outer one: the button opens a second modal dialog
            // while the list dialog is still being answered. The lambda sets the members directly,
            // and the opener reads them after wxID_OK.
            wxTEST_DIALOG(ClickButton(dialog, CEditBrowserListDlg::ID_ADD),
                          ExpectBrowserDialog<CAddBrowserDlg>([](CAddBrowserDlg* add) {
                              EXPECT_EQ(add->GetTitle(), "Add Browser");
                              add->m_strName = "New";
                              add->m_strCommand = "new";
                              return wxID_OK;
                          }));
            // The new browser was appended, so A is still row 0 and B is still row 1.
            SelectRow(*dialog, 0);
            wxTEST_DIALOG(ClickButton(dialog, CEditBrowserListDlg::ID_EDIT),
                          ExpectBrowserDialog<CAddBrowserDlg>([](CAddBrowserDlg* edit) {
                              EXPECT_EQ(edit->GetTitle(), "Edit Browser");
                              EXPECT_EQ(edit->m_strName, "A");
                              EXPECT_EQ(edit->m_strCommand, "a");
                              edit->m_strName = "A2";
                              return wxID_OK;
                          }));
            SelectRow(*dialog, 1);
            ClickButton(dialog, CEditBrowserListDlg::ID_REMOVE);
            // All three kinds of change show in the list before it is cancelled: A renamed to A2
            // with its command kept, B removed and New at the end. This proves that the unchanged
            // file below is due to Cancel and not to edits that had no effect.
            EXPECT_EQ(ListRows(*dialog), (std::vector<std::string>{"A2|a", "New|new"}));
            return wxID_CANCEL;
        }));
    EXPECT_EQ(ReadFile(GetConfigurationPath().utf8_string()), before);
}

TEST_F(BrowserList, ACountBeyondTheStoredGroupsIsBounded)
{
    // Reading has to end where the stored groups end, not at the count of two billion. The second
    // browser has an empty name and command, so an empty name cannot serve as the end mark either.
    Store(2000000000, {{"A", "a"}, {"", ""}});
    CEditBrowserListDlg dialog(nullptr);
    dialog.OnInitDialog();
    // An empty name is still a row of the list.
    EXPECT_EQ(ListRows(dialog), (std::vector<std::string>{"A|a", "|"}));
}

TEST(AddBrowser, BrowseOffersAllFilesFirstAndCancelChangesNothing)
{
    CAddBrowserDlg dialog(nullptr);
    dialog.m_strCommand = "kept";
    dialog.TransferDataToWindow();
    wxTEST_DIALOG(ClickButton(&dialog, CAddBrowserDlg::ID_BROWSE),
                  ExpectBrowserDialog<wxFileDialog>([](wxFileDialog* chooser) {
                      EXPECT_EQ(chooser->GetMessage(), "Select browser");
                      // Only the start of the wildcard is fixed, so further filters may follow.
                      // The full text is printed if the check fails.
                      EXPECT_TRUE(chooser->GetWildcard().StartsWith("All Files (*)|*|")) << chooser->GetWildcard();
                      return wxID_CANCEL;
                  }));
    // Reads the controls back into the members, so a command changed just in the text box would be
    // noticed as well.
    dialog.TransferDataFromWindow();
    EXPECT_EQ(dialog.m_strCommand, "kept");
}

TEST(AddBrowser, BrowseStoresACommandThatStartsThatProgram)
{
    struct Case
    {
        const char* chosen;
        const char* command;
    };
    const Case cases[] = {
        {"/Applications/Google Chrome.app", "/Applications/Google\\ Chrome.app"},
        {"/usr/bin/firefox", "/usr/bin/firefox"},
        {"/opt/my  browser/run it", "/opt/my\\ \\ browser/run\\ it"},
        {"/opt/it's \"odd\"\\x", "/opt/it\\'s\\ \\\"odd\\\"\\\\x"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.chosen);
        CAddBrowserDlg dialog(nullptr);
        dialog.TransferDataToWindow();
        // A name typed before Browse survives it.
        auto* name = wxDynamicCast(dialog.FindWindow(CAddBrowserDlg::ID_NAME), wxTextCtrl);
        // Ends the test here, since the next line uses the pointer.
        ASSERT_NE(name, nullptr);
        name->SetValue("Typed");
        // Hands over the path as if it had been picked, so no file dialog is needed for these
        // cases.
        dialog.TakeChosenProgram(wxString::FromUTF8(test.chosen));
        // "Typed" was put only into the text box, so finding it in the member shows that the
        // controls are read before the chosen program is stored.
        EXPECT_EQ(dialog.m_strName, "Typed");
        EXPECT_EQ(dialog.m_strCommand.utf8_string(), test.command);
        auto* command = wxDynamicCast(dialog.FindWindow(CAddBrowserDlg::ID_COMMAND), wxTextCtrl);
        // The text box must show the command too, or a later transfer from the window would bring
        // back the old text.
        EXPECT_EQ(command->GetValue().utf8_string(), test.command);
        // The launcher splits the stored command back into that one program.
        const wxArrayString arguments =
            CProcessLauncher::BuildBrowserArguments(dialog.m_strCommand, "file:///tmp/a.html");
        // One program and one address. An unescaped space would split the path and give more
        // arguments. The assertion guards the two index accesses that follow.
        ASSERT_EQ(arguments.size(), 2u);
        EXPECT_EQ(arguments[0].utf8_string(), test.chosen);
        EXPECT_EQ(arguments[1], "file:///tmp/a.html");
    }
}
} // namespace
