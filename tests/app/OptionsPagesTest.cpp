// The pages of the Preferences sheet on their own: the publish page's file
// types and log buttons, the miscellaneous page's language list and folder.
#include "AppTestSupport.h"

#include "mainframe/PreferencesTestSupport.h"
#include "support/TestSupport.h"

#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Gives each test a hidden dialog to hold the page it builds, without the rest of the Preferences
// sheet. A test fills the page's members, moves them into the controls, presses buttons or changes
// controls, and then compares members, controls and files. Pages are created with new and belong
// to the parent dialog, which destroys them along with itself. Modal dialogs opened by a button
// are answered by an expectation set around the click, so nothing waits for a user.
class OptionsPagesTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // When the base skips the test, no window is made and m_parent stays null, which TearDown
        // allows for.
        if (IsSkipped())
            return;
        m_parent = new wxDialog(nullptr, wxID_ANY, "pages");
    }
    void TearDown() override
    {
        if (m_parent)
            m_parent->Destroy();
        AppTest::TearDown();
    }

    wxString LogPath() const { return m_home + "/.Orvelle/publish.txt"; }

    wxDialog* m_parent = nullptr;
};
} // namespace

TEST_F(OptionsPagesTest, FileTypeRowsRoundTrip)
{
    auto* page = new COptionsPage4(m_parent);
    // An entry is an extension and a folder parted by a bar; a backslash before a bar makes it
    // part of the text. The third entry is therefore the extension "a|b" with the folder "odd".
    for (const char* entry : {"jpg|images", "doc", "a\\|b|odd", "|empty"})
        page->m_arrFileTypes.Add(entry);
    page->OnInitDialog();
    // A missing folder shows empty; an escaped bar stays in its field.
    EXPECT_EQ(FileTypeRows(page), (std::vector<std::string>{"jpg|images", "doc|", "a|b|odd", "|empty"}));
    // Taken before a row is added, to compare with the width afterwards.
    const int width = page->m_pFileTypesCtrl->GetColumnWidth(0);

    // Edit and Remove without a selection do nothing.
    ClickPageButton(page, COptionsPage4::ID_OPTIONS_FILETYPE_EDIT);
    ClickPageButton(page, COptionsPage4::ID_OPTIONS_FILETYPE_REMOVE);
    EXPECT_EQ(page->m_pFileTypesCtrl->GetItemCount(), 4);

    // The dialog accepts whatever is typed; new rows keep the widths.
    wxTEST_DIALOG(ClickPageButton(page, COptionsPage4::ID_OPTIONS_FILETYPE_ADD),
                  TypeFileType(".PNG", "", "File Extension"));
    EXPECT_EQ(page->m_pFileTypesCtrl->GetColumnWidth(0), width);

    // Edit, then Cancel: the row stays.
    SelectFileTypeRow(page, 0);
    wxTEST_DIALOG(ClickPageButton(page, COptionsPage4::ID_OPTIONS_FILETYPE_EDIT),
                  DriveModal<CAddFileTypeDlg>(
                      [](CAddFileTypeDlg* dialog) {
                          EXPECT_EQ(dialog->GetTitle(), "Edit File Type");
                          EXPECT_EQ(dialog->GetId(), COptionsPage4::ID_OPTIONS_FILETYPE_DIALOG);
                          EXPECT_EQ(dialog->m_extension, "jpg");
                          EXPECT_EQ(dialog->m_folder, "images");
                          // The field is changed before Cancel, so the unchanged row below shows
                          // that the edit was dropped.
                          ChildrenOfKind<wxTextCtrl>(dialog).front()->ChangeValue("gif");
                      },
                      wxID_CANCEL));
    EXPECT_EQ(FileTypeRows(page).front(), "jpg|images");

    // OnOK writes the rows back to the member, so the array now holds what the list showed.
    page->OnOK();
    const std::vector<wxString> stored(page->m_arrFileTypes.begin(), page->m_arrFileTypes.end());
    // Rows are written with their bar even when the folder is empty, so "doc" comes back as
    // "doc|". The bar inside "a|b" is escaped again, and ".PNG" keeps its dot and capitals.
    EXPECT_EQ(stored, (std::vector<wxString>{"jpg|images", "doc|", "a\\|b|odd", "|empty", ".PNG|"}));
}

TEST_F(OptionsPagesTest, PrefixFieldFollowsUsePageName)
{
    auto* page = new COptionsPage4(m_parent);
    // With page names in use the prefix does not apply, so its field has to start disabled.
    page->m_bUsePageName = true;
    page->m_strImagesPrefix = "pic";
    page->TransferDataToWindow();
    page->OnInitDialog();
    EXPECT_FALSE(page->m_pImagesPrefixCtrl->IsEnabled());

    auto* box = wxDynamicCast(page->FindWindow(COptionsPage4::ID_OPTIONS_USE_PAGENAME), wxCheckBox);
    ASSERT_NE(box, nullptr);
    // The box starts ticked, so each step is a real change, and both directions are covered.
    for (bool ticked : {false, true, false})
    {
        // SetValue sends no event, so the click's event is built and sent by hand below.
        box->SetValue(ticked);
        wxCommandEvent event(wxEVT_CHECKBOX, COptionsPage4::ID_OPTIONS_USE_PAGENAME);
        event.SetEventObject(box);
        event.SetInt(ticked);
        box->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(page->m_pImagesPrefixCtrl->IsEnabled(), !ticked);
    }
    // Disabling and enabling the field must not lose its text.
    page->TransferDataFromWindow();
    EXPECT_EQ(page->m_strImagesPrefix, "pic");
}

TEST_F(OptionsPagesTest, PublishLogIsMadeAndCleared)
{
    auto* page = new COptionsPage4(m_parent);
    // The folder must be absent at first, or the test would not show that PrepareLogFile makes it.
    ASSERT_FALSE(wxFileName::DirExists(m_home + "/.Orvelle"));

    // Viewing without a log makes the folder and an empty file.
    const mode_t old = umask(022);
    // The mask is fixed at 022 so the permissions checked below do not depend on the user's own:
    // 0666 without 022 is 0644.
    EXPECT_EQ(COptionsPage4::PrepareLogFile(), LogPath());
    // The mask belongs to the whole process, so it is put back at once.
    umask(old);
    ASSERT_TRUE(wxFileName::FileExists(LogPath()));
    EXPECT_EQ(wxFileName(LogPath()).GetSize(), 0u);
    struct stat info = {};
    ASSERT_EQ(stat(LogPath().fn_str(), &info), 0);
    // The mask 0777 drops the file type bits and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0644u);

    // An existing log is left as it is.
    WriteFile(LogPath(), "line\n");
    COptionsPage4::PrepareLogFile();
    EXPECT_EQ(ReadFile(LogPath()), "line\n");

    // Clearing asks; No keeps the log, Yes deletes it, Yes without a log
    // does nothing more.
    wxTEST_DIALOG(ClickPageButton(page, COptionsPage4::ID_OPTIONS_CLEAR_LOG),
                  wxExpectModal<wxMessageDialog>(wxNO).Describe("clear question"));
    EXPECT_EQ(ReadFile(LogPath()), "line\n");
    wxTEST_DIALOG(ClickPageButton(page, COptionsPage4::ID_OPTIONS_CLEAR_LOG),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe("clear question"));
    EXPECT_FALSE(wxFileName::FileExists(LogPath()));
    // The question comes even when there is no log left to delete.
    wxTEST_DIALOG(ClickPageButton(page, COptionsPage4::ID_OPTIONS_CLEAR_LOG),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe("clear question"));
    EXPECT_FALSE(wxFileName::FileExists(LogPath()));
}

TEST_F(OptionsPagesTest, LanguageListHoldsTheInstalledCatalogues)
{
    // The catalogue is named after the application, so the cases write CAT in its place and the
    // loop below fills it in.
    const wxString catalogue = wxTheApp->GetAppName() + ".mo";
    struct Case
    {
        const char* name;
        std::vector<const char*> files;
        std::vector<const char*> languages;
    };
    // A language is listed when its folder has a known language name and holds the catalogue as a
    // regular file. English is listed even with nothing installed.
    const Case cases[] = {
        {"no folders", {}, {"English"}},
        {"no catalogues", {"de/readme.txt", "fr/other.mo"}, {"English"}},
        {"unknown folder name", {"xx-unknown/CAT", "klingon/CAT"}, {"English"}},
        {"catalogue that is a folder, language that is a file", {"de/CAT/inner.txt", "fr"}, {"English"}},
        {"installed", {"de/CAT", "fr/readme.txt", "pt_BR/CAT"}, {"English", "German", "Portuguese (Brazil)"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty resources folder, so no catalogue is left over from the
        // one before.
        wxFileName::Rmdir(m_resources, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(m_resources, 0700, wxPATH_MKDIR_FULL);
        for (const char* file : c.files)
        {
            wxString path = m_resources + "/" + file;
            path.Replace("CAT", catalogue);
            WriteFile(path, "x");
        }
        // The list is read straight after construction, so the files must be in place before the
        // page is built.
        auto* page = new COptionsPage5(m_parent);
        std::vector<wxString> shown;
        for (unsigned i = 0; i < page->m_pLanguageChoice->GetCount(); ++i)
            shown.push_back(page->m_pLanguageChoice->GetString(i));
        std::vector<wxString> expected(c.languages.begin(), c.languages.end());
        // English must stay first, so sorting starts at the second entry; the order of the others
        // is not tested.
        std::sort(shown.begin() + 1, shown.end());
        EXPECT_EQ(shown, expected);
        page->Destroy();
    }
}

TEST_F(OptionsPagesTest, ChosenBackupFolderKeepsOtherEdits)
{
    auto* page = new COptionsPage5(m_parent);
    page->m_strBackupFolder = "/old";
    page->m_strLanguage = "English";
    page->m_nMaxBackups = 3;
    page->TransferDataToWindow();
    // Both edits change only the controls; the members still hold "/old" and 3.
    ChildrenOfKind<wxTextCtrl>(page).front()->ChangeValue("/typed");
    ChildrenOfKind<wxSpinCtrl>(page).front()->SetValue(100);

    // Cancelled: the typed text stays; the chooser starts at the field's
    // last transferred value.
    wxTEST_DIALOG(ClickPageButton(page, COptionsPage5::ID_OPTIONS_BROWSE_BACKUP),
                  DriveModal<wxDirDialog>(
                      [](wxDirDialog* chooser) {
                          EXPECT_EQ(chooser->GetMessage(), "Select a backup folder");
                          // The chooser is limited to folders that exist.
                          EXPECT_TRUE(chooser->GetWindowStyle() & wxDD_DIR_MUST_EXIST);
                      },
                      wxID_CANCEL));
    EXPECT_EQ(ChildrenOfKind<wxTextCtrl>(page).front()->GetValue(), "/typed");

    // Called directly with a path, in place of a folder picked in the chooser.
    page->TakeBackupFolder("/chosen");
    EXPECT_EQ(ChildrenOfKind<wxTextCtrl>(page).front()->GetValue(), "/chosen");
    EXPECT_EQ(page->m_strBackupFolder, "/chosen");
    // The edited 100 has to reach the member before the members are shown again. If only the
    // folder were set and the page refreshed, the count would fall back to 3.
    EXPECT_EQ(page->m_nMaxBackups, 100);
    EXPECT_EQ(ChildrenOfKind<wxSpinCtrl>(page).front()->GetValue(), 100);
}
