// The save-as-template dialog: categories and templates listed from the
// user's template library, a new category, taking a listed name, the
// overwrite question and names that cannot become file names.

#include "site/SaveAsTemplateDlg.h"

#include "app/ZelvanApp.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/testing.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
using Steps = std::function<void(CSaveAsTemplateDlg*)>;

// Shows the dialog (modeless, so that its buttons act as they do for the
// user) and runs the steps on it. ShowModal answers OK when the OK button
// ended the dialog, Cancel otherwise.
class DriveDialog : public wxExpectModalBase<CSaveAsTemplateDlg, DriveDialog>
{
public:
    explicit DriveDialog(Steps steps) : m_steps(std::move(steps)) {}

protected:
    // The hook replaces the modal loop: it shows the dialog itself, and the steps run inside this
    // call. What it returns becomes the result of ShowModal.
    int OnInvoked(CSaveAsTemplateDlg* dialog) const override
    {
        int lastButton = wxID_NONE;
        const auto noteButton = [&lastButton](wxCommandEvent& event) {
            lastButton = event.GetId();
            // A dynamically bound handler runs ahead of the dialog's own ones, so without Skip the
            // OK and Cancel buttons would be noted here but never do their work.
            event.Skip();
        };
        dialog->Bind(wxEVT_BUTTON, noteButton);
        dialog->Show();
        m_steps(dialog);
        // Must be read before the Hide below, since afterwards a dialog that the steps left open
        // would look the same as one that ended itself.
        const bool ended = !dialog->IsShown();
        dialog->Hide();
        // The handler refers to the local lastButton, while the tests go on using the dialog after
        // this call, so it must not stay bound. Unbind finds it by the same noteButton object that
        // was given to Bind.
        dialog->Unbind(wxEVT_BUTTON, noteButton);
        // Both conditions are needed. After OK and a "No" to the overwrite question, lastButton is
        // wxID_OK but the dialog is still shown, so the answer is Cancel. After the Cancel button
        // the dialog is hidden but lastButton is wxID_CANCEL.
        return ended && lastButton == wxID_OK ? wxID_OK : wxID_CANCEL;
    }

private:
    Steps m_steps;
};

// Answers a message box, keeping its text.
class AnswerMessage : public wxExpectModalBase<wxMessageDialog, AnswerMessage>
{
public:
    // The text goes out through a pointer because OnInvoked is const; the string must outlive the
    // dialog call.
    AnswerMessage(int answer, wxString* text) : m_answer(answer), m_text(text) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        *m_text = dialog->GetCaption() + ": " + dialog->GetMessage();
        return m_answer;
    }

private:
    int m_answer;
    wxString* m_text;
};

// Answers the new-category prompt.
class AnswerPrompt : public wxExpectModalBase<wxTextEntryDialog, AnswerPrompt>
{
public:
    AnswerPrompt(const wxString& answer, int button = wxID_OK) : m_answer(answer), m_button(button) {}

protected:
    int OnInvoked(wxTextEntryDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "Category");
        // The text is entered even when the prompt is answered with Cancel, so a caller that
        // ignored the button and used the value would be noticed.
        dialog->SetValue(m_answer);
        return m_button;
    }

private:
    wxString m_answer;
    int m_button;
};

// Creates an empty file along with any missing parent folders, and replaces an existing file. A
// failed ASSERT leaves only this function; the calling test carries on.
void Touch(const wxString& path)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), 0700, wxPATH_MKDIR_FULL);
    wxFile file;
    ASSERT_TRUE(file.Create(path, true));
}

// Takes the base class shared by wxComboBox and wxListBox, so categories and templates are read
// the same way, in displayed order.
std::vector<wxString> Entries(const wxItemContainerImmutable* control)
{
    std::vector<wxString> entries;
    for (unsigned i = 0; i < control->GetCount(); ++i)
        entries.push_back(control->GetString(i));
    return entries;
}

// The categories after "Default", in name order (the folder listing has none).
std::vector<wxString> OtherCategories(CSaveAsTemplateDlg* dialog)
{
    std::vector<wxString> entries = Entries(dialog->m_pCategories);
    if (entries.empty())
        return entries;
    // Drops the first entry whatever it is, so tests that care check separately that it is
    // "Default".
    entries.erase(entries.begin());
    // Sorting goes by character value, which puts ".private" before "Archive" and "Business".
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Setting a selection from code raises no event, so the helpers send the one a user's action would
// cause. ProcessEvent is synchronous: the dialog has finished reacting when this returns, and the
// lists can be checked at once.
void Send(wxWindow* control, wxEventType type, int selection = 0)
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(selection);
    control->GetEventHandler()->ProcessEvent(event);
}

void ChooseCategory(CSaveAsTemplateDlg* dialog, const wxString& name)
{
    // The search is case-sensitive, so the entry must be written exactly as listed.
    const int index = dialog->m_pCategories->FindString(name, true);
    ASSERT_NE(index, wxNOT_FOUND) << name;
    // The selection is set before the event is sent, so a handler sees the same state whether it
    // asks the control or reads the event's index.
    dialog->m_pCategories->SetSelection(index);
    Send(dialog->m_pCategories, wxEVT_COMBOBOX, index);
}

void ChooseTemplate(CSaveAsTemplateDlg* dialog, const wxString& name)
{
    const int index = dialog->m_pTemplates->FindString(name, true);
    ASSERT_NE(index, wxNOT_FOUND) << name;
    dialog->m_pTemplates->SetSelection(index);
    Send(dialog->m_pTemplates, wxEVT_LISTBOX, index);
}

void Click(CSaveAsTemplateDlg* dialog, int id)
{
    wxWindow* button = dialog->FindWindow(id);
    ASSERT_NE(button, nullptr);
    Send(button, wxEVT_BUTTON);
}

// Each test gets its own home folder with a small template library in it. The entries are picked
// so that each one tests a listing rule: hidden, nested, wrong extension, or a folder that is
// named like a template.
class SaveAsTemplateDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        m_library = CSaveAsTemplateDlg::GetLibraryFolder();
        // Guards the rest of the setup: files are created only once the library is known to lie
        // inside the scratch home.
        ASSERT_EQ(m_library, wxString(m_home.Path().string()) + "/.Orvelle/templates");
        Touch(m_library + "/Shop.zlvt");
        Touch(m_library + "/Blog.zlvt");
        Touch(m_library + "/.Hidden.zlvt");
        Touch(m_library + "/notes.txt");
        // Has the base name of a real template, so "Shop" would be listed twice if the extension
        // were not looked at.
        Touch(m_library + "/Shop.jpg");
        // A folder with the template extension has to show up among the categories and not among
        // the templates.
        ASSERT_TRUE(wxFileName::Mkdir(m_library + "/Folder.zlvt", 0700));
        Touch(m_library + "/Business/Card.zlvt");
        // Two levels down: neither "Deep" may become a category nor "Inner" a template of
        // Business.
        Touch(m_library + "/Business/Deep/Inner.zlvt");
        Touch(m_library + "/.private/Secret.zlvt");
        Touch(m_library + "/default/Lost.zlvt");
    }

    // Runs the dialog with the steps; true when it ended with OK.
    bool Run(CSaveAsTemplateDlg& dialog, const Steps& steps)
    {
        int result = wxID_NONE;
        // wxTEST_DIALOG reports a failure if the expected dialog does not appear or another one
        // does. Steps that bring up a further dialog therefore wrap that click in their own
        // wxTEST_DIALOG.
        wxTEST_DIALOG(result = dialog.ShowModal(), DriveDialog(steps));
        return result == wxID_OK;
    }

    // Must be declared before m_homeVariable, whose initializer reads its path; members are
    // constructed in order of declaration and destroyed in reverse.
    ScratchFolder m_home;
    EnvOverride m_homeVariable{"HOME", m_home.Path().c_str()};
    wxString m_library;
};
}  // namespace

TEST_F(SaveAsTemplateDlgTest, ListsCategoriesAndTheirTemplates)
{
    CSaveAsTemplateDlg dialog(nullptr, wxID_ANY, "Save as Template");
    EXPECT_EQ(dialog.GetTitle(), "Save as Template");
    EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));

    // "Default" first and selected, then the subfolders (hidden ones too,
    // whatever their names); a folder named "default" could not be told
    // from the library itself and is not offered.
    ASSERT_GE(dialog.m_pCategories->GetCount(), 1u);
    // The lists are already filled by the constructor, as nothing has been shown yet.
    EXPECT_EQ(dialog.m_pCategories->GetString(0), "Default");
    EXPECT_EQ(dialog.m_pCategories->GetSelection(), 0);
    EXPECT_EQ(OtherCategories(&dialog), (std::vector<wxString>{".private", "Business", "Folder.zlvt"}));
    // Template files of the library folder, sorted, without extension; no
    // hidden files, folders or other files.
    EXPECT_EQ(Entries(dialog.m_pTemplates), (std::vector<wxString>{"Blog", "Shop"}));
    EXPECT_EQ(dialog.m_pName->GetValue(), "");

    const bool ended = Run(dialog, [](CSaveAsTemplateDlg* shown) {
        ChooseCategory(shown, "Business");
        EXPECT_EQ(Entries(shown->m_pTemplates), (std::vector<wxString>{"Card"}));
        ChooseCategory(shown, ".private");
        EXPECT_EQ(Entries(shown->m_pTemplates), (std::vector<wxString>{"Secret"}));
        ChooseCategory(shown, "Default");
        EXPECT_EQ(Entries(shown->m_pTemplates), (std::vector<wxString>{"Blog", "Shop"}));
        Click(shown, wxID_CANCEL);
        EXPECT_FALSE(shown->IsShown());
    });
    EXPECT_FALSE(ended);
    // Cancelling leaves the result empty, although categories were chosen on the way.
    EXPECT_EQ(dialog.m_strCategory, "");
}

TEST_F(SaveAsTemplateDlgTest, ListedNameAsksBeforeOverwriting)
{
    CSaveAsTemplateDlg dialog(nullptr);
    wxString question;
    wxString again;
    // The two answers are kept in separate strings, which proves that the second click on OK asks
    // again rather than remembering the first question.
    const bool ended = Run(dialog, [&](CSaveAsTemplateDlg* shown) {
        ChooseTemplate(shown, "Shop");
        EXPECT_EQ(shown->m_pName->GetValue(), "Shop");

        // No: the dialog stays open with the name.
        wxTEST_DIALOG(Click(shown, wxID_OK), AnswerMessage(wxID_NO, &question));
        EXPECT_TRUE(shown->IsShown());
        EXPECT_EQ(shown->m_pName->GetValue(), "Shop");

        wxTEST_DIALOG(Click(shown, wxID_OK), AnswerMessage(wxID_YES, &again));
    });
    EXPECT_EQ(question, "Save as template: A template with the name 'Shop' already exists.\n"
                        "Are you sure you want to overwrite this template?");
    EXPECT_EQ(again, question);
    EXPECT_TRUE(ended);
    EXPECT_EQ(dialog.m_strCategory, "Default");
    EXPECT_EQ(dialog.m_strTemplateName, "Shop");
}

TEST_F(SaveAsTemplateDlgTest, NewNameEndsAtOnce)
{
    // "Card" exists only in Business: in the library folder it is new.
    struct Case
    {
        const char* category;
        const char* name;
        const char* result;
    };
    // The first two rows mirror each other: "Card" exists only in Business and "Shop" only in the
    // library folder, so a check that looked in the wrong category would ask about overwriting.
    const Case cases[] = {
        {"Default", "Card", "Default"},
        {"Business", "Shop", "Business"},
        {"Business", "Fresh start", "Business"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.category << " / " << c.name);
        CSaveAsTemplateDlg dialog(nullptr);
        const bool ended = Run(dialog, [&](CSaveAsTemplateDlg* shown) {
            ChooseCategory(shown, c.category);
            shown->m_pName->ChangeValue(c.name);
            // No message box is expected here, so an overwrite question would fail the test.
            Click(shown, wxID_OK);
        });
        EXPECT_TRUE(ended);
        EXPECT_EQ(dialog.m_strCategory, c.result);
        EXPECT_EQ(dialog.m_strTemplateName, c.name);
    }
}

TEST_F(SaveAsTemplateDlgTest, NamesThatAreNoFileNameAreRefused)
{
    // After C++ escapes, the last two names hold a single backslash and a tab character followed
    // by "here".
    const char* const names[] = {"", "..", ".", "a/b", "../Shop", "back\\slash", "tab\there"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        CSaveAsTemplateDlg dialog(nullptr);
        wxString message;
        const bool ended = Run(dialog, [&](CSaveAsTemplateDlg* shown) {
            shown->m_pName->ChangeValue(name);
            wxTEST_DIALOG(Click(shown, wxID_OK), AnswerMessage(wxID_OK, &message));
        });
        // OK was the last button, but the dialog is still shown, so Run gives false.
        EXPECT_FALSE(ended);
        EXPECT_TRUE(message.StartsWith("Save as template: ")) << message;
        // For the empty name only the caption is checked, as there is no name to quote in the
        // message.
        if (*name)
            EXPECT_NE(message.Find(wxString("'") + name + "' cannot be used as a name"), wxNOT_FOUND) << message;
    }
}

TEST_F(SaveAsTemplateDlgTest, AddCategoryMakesTheFolderAndSelectsIt)
{
    CSaveAsTemplateDlg dialog(nullptr);
    wxString message;
    const bool ended = Run(dialog, [&](CSaveAsTemplateDlg* shown) {
        // Cancelled or empty: nothing.
        wxTEST_DIALOG(Click(shown, CSaveAsTemplateDlg::NewCategoryId), AnswerPrompt("Ignored", wxID_CANCEL));
        wxTEST_DIALOG(Click(shown, CSaveAsTemplateDlg::NewCategoryId), AnswerPrompt(""));
        EXPECT_EQ(OtherCategories(shown), (std::vector<wxString>{".private", "Business", "Folder.zlvt"}));
        EXPECT_EQ(shown->m_pCategories->GetSelection(), 0);

        // A name that is no single folder name is refused; nothing is made.
        wxTEST_DIALOG(Click(shown, CSaveAsTemplateDlg::NewCategoryId), AnswerPrompt("../Outside"),
                      AnswerMessage(wxID_OK, &message));
        // The refusal is a second dialog after the prompt; the expectations are met in the order
        // they are listed.
        EXPECT_NE(message.Find("'../Outside' cannot be used as a name"), wxNOT_FOUND) << message;
        // The path leads out of the library, to where the folder would have landed had the name
        // been joined on unchecked.
        EXPECT_FALSE(wxFileName::Exists(m_library + "/../Outside"));

        // An existing category is selected, not added twice.
        wxTEST_DIALOG(Click(shown, CSaveAsTemplateDlg::NewCategoryId), AnswerPrompt("Business"));
        EXPECT_EQ(OtherCategories(shown), (std::vector<wxString>{".private", "Business", "Folder.zlvt"}));
        EXPECT_EQ(shown->m_pCategories->GetStringSelection(), "Business");
        EXPECT_EQ(Entries(shown->m_pTemplates), (std::vector<wxString>{"Card"}));

        // "Default" in any letter case is the library folder itself.
        wxTEST_DIALOG(Click(shown, CSaveAsTemplateDlg::NewCategoryId), AnswerPrompt("DEFAULT"));
        EXPECT_EQ(shown->m_pCategories->GetSelection(), 0);
        EXPECT_FALSE(wxFileName::DirExists(m_library + "/DEFAULT"));

        wxTEST_DIALOG(Click(shown, CSaveAsTemplateDlg::NewCategoryId), AnswerPrompt("Archive"));
        EXPECT_TRUE(wxFileName::DirExists(m_library + "/Archive"));
        EXPECT_EQ(OtherCategories(shown), (std::vector<wxString>{".private", "Archive", "Business", "Folder.zlvt"}));
        EXPECT_EQ(shown->m_pCategories->GetStringSelection(), "Archive");
        // The template list now follows the new, empty folder; "Card" or the library's own
        // templates must not linger.
        EXPECT_EQ(shown->m_pTemplates->GetCount(), 0u);

        shown->m_pName->ChangeValue("First");
        Click(shown, wxID_OK);
    });
    EXPECT_TRUE(ended);
    EXPECT_EQ(dialog.m_strCategory, "Archive");
    EXPECT_EQ(dialog.m_strTemplateName, "First");
}

TEST_F(SaveAsTemplateDlgTest, EmptyLibraryOffersOnlyDefault)
{
    // The library is removed before the dialog is constructed, because the constructor reads the
    // folders.
    wxFileName::Rmdir(m_library, wxPATH_RMDIR_RECURSIVE);
    CSaveAsTemplateDlg dialog(nullptr);
    EXPECT_EQ(Entries(dialog.m_pCategories), (std::vector<wxString>{"Default"}));
    EXPECT_EQ(dialog.m_pTemplates->GetCount(), 0u);

    // The name can still be typed and the dialog ended.
    const bool ended = Run(dialog, [](CSaveAsTemplateDlg* shown) {
        shown->m_pName->ChangeValue("Shop");
        // SetUp's "Shop" went with the library, so this name is new and no overwrite question is
        // expected.
        Click(shown, wxID_OK);
    });
    EXPECT_TRUE(ended);
    EXPECT_EQ(dialog.m_strCategory, "Default");
}
