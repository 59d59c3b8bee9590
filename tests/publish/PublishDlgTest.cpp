// The publish dialog and its location list: loading and storing the list,
// the default location, preselection, adding, editing, copying and deleting
// through the location dialog, the page row and the Publish button.

#include "publish/FtpManagerDlg.h"
#include "publish/PublishDlg.h"
#include "publish/PublishLocationDlg.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "site/SelectPageDlg.h"

#include "support/ControlEvents.h"
#include "support/GermanCatalogueScope.h"
#include "support/TestSupport.h"
#include "support/HostileFtpServer.h"
#include "PublishTestSupport.h"
#include "FtpTestServer.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dirdlg.h>
#include <wx/progdlg.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// Creates the dialogs without showing them and drives them by calling their methods and sending
// button events. The settings and passwords come from the environment, so the user's own are not
// touched.
class PublishDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
    }

    // The members have to be set before OnInitDialog, which loads the stored locations and selects
    // the row for the remembered name. It is called by hand because the dialog is not shown.
    std::unique_ptr<CPublishDlg> MakeDialog(const wxString& locationName = "", int scope = 0)
    {
        auto dialog = std::make_unique<CPublishDlg>(nullptr, wxID_ANY, "Publish Web Site");
        dialog->m_strLocationName = locationName;
        dialog->m_nPublishType = scope;
        dialog->OnInitDialog();
        return dialog;
    }

    // Gives each row as name and second column with a bar between them. The second column holds
    // the folder of a local location and the host of an FTP one, as in "Disk|/srv/www".
    static std::vector<std::string> Rows(const CPublishDlg& dialog)
    {
        std::vector<std::string> rows;
        for (long row = 0; row < dialog.m_pLocationList->GetItemCount(); ++row)
            rows.push_back((dialog.m_pLocationList->GetItemText(row, 0) + "|" +
                            dialog.m_pLocationList->GetItemText(row, 1))
                               .utf8_string());
        return rows;
    }

    // The locations as the next dialog loads them.
    std::vector<std::string> StoredNames()
    {
        // A fresh dialog knows only what was stored, so this tells a change that was saved from
        // one that exists just in the open dialog.
        CPublishDlg reader(nullptr);
        std::vector<std::string> names;
        if (reader.LoadPublishLocations())
        {
            for (size_t i = 0; i < reader.m_PublishLocations.GetCount(); ++i)
                names.push_back(reader.m_PublishLocations[i].Name.utf8_string());
        }
        return names;
    }

    // Sends the event to the dialog itself, so the handler runs before this returns, whatever
    // state the button is in. A dialog that the handler opens has to be answered by the caller's
    // expectations.
    static void Click(wxDialog& dialog, int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(dialog.FindWindow(id));
        dialog.GetEventHandler()->ProcessEvent(event);
    }

    PublishEnvironment env;
};
} // namespace

TEST_F(PublishDialog, WithoutStoredLocationsOffersMyComputerAndStoresNothing)
{
    // With nothing stored, the remembered name cannot match; the offered default row is selected
    // instead.
    auto dialog = MakeDialog("Somewhere");
    // A folder of its own in the documents folder, never the documents
    // folder (or the home folder) itself.
    EXPECT_EQ(Rows(*dialog), std::vector<std::string>{"My Computer|" +
                                                      wxStandardPaths::Get().GetDocumentsDir().utf8_string() +
                                                      "/My Web Site"});
    EXPECT_EQ(dialog->GetSelectedRow(), 0);
    // The default is only a row in the list and not an entry among the loaded locations, so the
    // list has one row while this count stays 0.
    EXPECT_EQ(dialog->m_PublishLocations.GetCount(), 0u);
    const CPublishLocation* location = dialog->GetRowLocation(0);
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->Type, 0);
    EXPECT_EQ(location->Port, 21);
    EXPECT_TRUE(location->Passive);
    EXPECT_EQ(location->URL, "http://");
    // Merely opening the dialog must not store the default, or every user would end up with a
    // location they never chose.
    EXPECT_EQ(env.ConfigurationText().find("PublishLocation"), std::string::npos);

    // The page row: the whole site needs no page.
    EXPECT_FALSE(dialog->m_pSelectButton->IsEnabled());
    EXPECT_TRUE(dialog->m_pPageText->GetValue().empty());
}

// Checks the folder both from the function that works it out and from the row the dialog shows, so
// the two cannot drift apart.
TEST_F(PublishDialog, ThePresetFolderIsNamedAfterTheSite)
{
    const wxString documents = wxStandardPaths::Get().GetDocumentsDir();
    struct Case
    {
        const char* title; // nullptr: no document
        wxString folder;
    };
    // The .zlv extension is cut from the title, and a title without one is used whole. Blanks
    // alone, the parent folder's name and a control character give no usable folder name and lead
    // to My Web Site.
    const std::vector<Case> cases = {
        {nullptr, documents + "/My Web Site"},
        {"Holiday.zlv", documents + "/Holiday"},
        {"my club.zlv", documents + "/my club"},
        {"notes", documents + "/notes"},
        // Names that are no folder of their own fall back.
        {"   .zlv", documents + "/My Web Site"},
        {"..", documents + "/My Web Site"},
        {"a\x01" "b.zlv", documents + "/My Web Site"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title ? c.title : "no document");
        CZelvanDoc doc;
        doc.SetTitle(c.title ? wxString(c.title) : wxString());
        EXPECT_EQ(CPublishDlg::GetPresetFolder(c.title ? &doc : nullptr), c.folder);

        // The dialog shows it once the opener has handed over the site.
        CPublishDlg dialog(nullptr, wxID_ANY, "Publish Web Site");
        // Set after construction and before OnInitDialog, as an opener does it; the preset folder
        // therefore cannot be worked out in the constructor.
        dialog.m_pDocument = c.title ? &doc : nullptr;
        dialog.OnInitDialog();
        EXPECT_EQ(Rows(dialog), std::vector<std::string>{"My Computer|" + c.folder.utf8_string()});
        EXPECT_EQ(dialog.GetRowLocation(0)->Folder, c.folder);
    }

    // A stored list is shown as stored, whatever the site.
    env.StoreLocations({LocalLocation("Disk", "/srv/www")});
    CZelvanDoc doc;
    doc.SetTitle("Holiday.zlv");
    CPublishDlg dialog(nullptr, wxID_ANY, "Publish Web Site");
    dialog.m_pDocument = &doc;
    dialog.OnInitDialog();
    EXPECT_EQ(Rows(dialog), std::vector<std::string>{"Disk|/srv/www"});
}

TEST_F(PublishDialog, PreselectsTheRememberedLocationIgnoringCase)
{
    env.StoreLocations({LocalLocation("Disk", "/srv/www"), FtpLocation("Server", "ftp.example.org", "me", "pw"),
                        LocalLocation("Backup", "/mnt/backup")});
    struct Case
    {
        const char* name;
        long row;
    };
    // A name in another case still finds its row, so "server" selects row 1. An unknown name and
    // an empty one both fall back to row 0.
    for (const Case& c : std::vector<Case>{{"server", 1}, {"BACKUP", 2}, {"nowhere", 0}, {"", 0}})
    {
        SCOPED_TRACE(c.name);
        auto dialog = MakeDialog(c.name);
        EXPECT_EQ(Rows(*dialog), (std::vector<std::string>{"Disk|/srv/www", "Server|ftp.example.org",
                                                           "Backup|/mnt/backup"}));
        EXPECT_EQ(dialog->GetSelectedRow(), c.row);
    }
    // The password came back from the store.
    auto dialog = MakeDialog("Server");
    EXPECT_EQ(dialog->GetRowLocation(1)->Password, "pw");
}

// Follows a new location from the defaults in the location dialog through the list to the
// settings, where its password must not appear.
TEST_F(PublishDialog, AddShowsTheFtpDefaultsAndStoresTheNewLocation)
{
    auto dialog = MakeDialog();
    wxTEST_DIALOG(Click(*dialog, CPublishDlg::ID_ADD),
                  ExpectDialog<CPublishLocationDlg>([](CPublishLocationDlg* location) {
                      EXPECT_EQ(location->GetTitle(), "Add Publish Location");
                      // Type 1 is an FTP location and 0 a local folder. A new location starts as
                      // FTP, so the host field and the test button are shown and the folder button
                      // is hidden.
                      EXPECT_EQ(location->m_nType, 1);
                      EXPECT_EQ(location->m_strName, "New location");
                      EXPECT_EQ(location->m_nPort, 21);
                      EXPECT_TRUE(location->m_bPassive);
                      EXPECT_EQ(location->m_strURL, "http://");
                      EXPECT_TRUE(location->m_pHostText->IsShown());
                      EXPECT_TRUE(location->m_pTestButton->IsShown());
                      EXPECT_FALSE(location->m_pBrowseButton->IsShown());
                      EXPECT_EQ(location->m_pFolderLabel->GetLabel(), "Remote &folder:");
                      location->m_strName = "Web space";
                      location->m_strHost = "ftp.example.org";
                      location->m_strUserName = "site";
                      location->m_strPassword = "s3cret";
                      location->m_strFolder = "/htdocs";
                      location->m_nPort = 2121;
                      location->m_bPassive = false;
                      location->m_strURL = "https://example.org/";
                      return wxID_OK;
                  }));

    // The new row comes after the default one, which was only offered until now.
    EXPECT_EQ(Rows(*dialog), (std::vector<std::string>{"My Computer|" +
                                                           wxStandardPaths::Get().GetDocumentsDir().utf8_string() +
                                                           "/My Web Site",
                                                       "Web space|ftp.example.org"}));
    EXPECT_EQ(dialog->GetSelectedRow(), 1);
    EXPECT_EQ(dialog->m_pLocationList->GetSelectedItemCount(), 1);

    // The whole list is stored, the password only in the secret store.
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"My Computer", "Web space"}));
    const std::string text = env.ConfigurationText();
    EXPECT_EQ(text.find("s3cret"), std::string::npos);
    EXPECT_NE(text.find("Host=ftp.example.org"), std::string::npos);
    EXPECT_NE(text.find("Port=2121"), std::string::npos);
    EXPECT_NE(text.find("Passive=0"), std::string::npos);
    // Read back through a new dialog, the password is there again, although the configuration text
    // above does not contain it.
    CPublishDlg reader(nullptr);
    ASSERT_TRUE(reader.LoadPublishLocations());
    EXPECT_EQ(reader.m_PublishLocations[1].Password, "s3cret");
    EXPECT_EQ(reader.m_PublishLocations[1].Folder, "/htdocs");
    EXPECT_EQ(reader.m_PublishLocations[1].URL, "https://example.org/");

    // Cancelling the location dialog changes nothing.
    wxTEST_DIALOG(Click(*dialog, CPublishDlg::ID_ADD),
                  ExpectDialog<CPublishLocationDlg>([](CPublishLocationDlg*) { return wxID_CANCEL; }));
    // Still the two rows from before: a cancelled location dialog must not leave its preset "New
    // location" behind.
    EXPECT_EQ(dialog->m_pLocationList->GetItemCount(), 2);
}

// Edit changes the selected row in place, while Copy opens the same dialog with the row's values
// and adds the result as a new row.
TEST_F(PublishDialog, EditAndCopyOpenTheLocationDialogOnTheSelectedRow)
{
    env.StoreLocations({LocalLocation("Disk", "/srv/www"), FtpLocation("Server", "ftp.example.org", "me", "pw")});
    auto dialog = MakeDialog("Disk");

    wxTEST_DIALOG(Click(*dialog, CPublishDlg::ID_EDIT),
                  ExpectDialog<CPublishLocationDlg>([](CPublishLocationDlg* location) {
                      EXPECT_EQ(location->GetTitle(), "Edit Publish Location");
                      EXPECT_EQ(location->m_nType, 0);
                      EXPECT_EQ(location->m_strName, "Disk");
                      EXPECT_EQ(location->m_strFolder, "/srv/www");
                      EXPECT_FALSE(location->m_pHostText->IsShown());
                      EXPECT_TRUE(location->m_pBrowseButton->IsShown());
                      EXPECT_EQ(location->m_pFolderLabel->GetLabel(), "&Folder:");
                      location->m_strFolder = "/srv/public";
                      return wxID_OK;
                  }));
    // The row keeps its position and the other one is untouched.
    EXPECT_EQ(Rows(*dialog), (std::vector<std::string>{"Disk|/srv/public", "Server|ftp.example.org"}));

    dialog->SetFocus();
    dialog->m_pLocationList->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxTEST_DIALOG(Click(*dialog, CPublishDlg::ID_COPY),
                  ExpectDialog<CPublishLocationDlg>([](CPublishLocationDlg* location) {
                      EXPECT_EQ(location->GetTitle(), "Add Publish Location");
                      // Only the name differs from the original; the password and the port come
                      // along, so a copy works without entering them again.
                      EXPECT_EQ(location->m_strName, "Copy of Server");
                      EXPECT_EQ(location->m_strPassword, "pw");
                      EXPECT_EQ(location->m_nPort, 2121);
                      EXPECT_TRUE(location->m_pHostText->IsShown());
                      location->m_strHost = "ftp2.example.org";
                      return wxID_OK;
                  }));
    EXPECT_EQ(Rows(*dialog), (std::vector<std::string>{"Disk|/srv/public", "Server|ftp.example.org",
                                                       "Copy of Server|ftp2.example.org"}));
    // The selection moves to the new row and leaves the original, so that a following Edit or
    // Publish concerns the copy alone.
    EXPECT_EQ(dialog->GetSelectedRow(), 2);
    EXPECT_EQ(dialog->m_pLocationList->GetSelectedItemCount(), 1);
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Disk", "Server", "Copy of Server"}));
    CPublishDlg reader(nullptr);
    // Shows that the edit of the first row and the copy were both stored, with the copy having a
    // password entry of its own.
    reader.LoadPublishLocations();
    EXPECT_EQ(reader.m_PublishLocations[0].Folder, "/srv/public");
    EXPECT_EQ(reader.m_PublishLocations[2].Password, "pw");
}

TEST_F(PublishDialog, DeleteLeavesNoSelectionAndAnEmptyListOffersTheDefaultAgain)
{
    env.StoreLocations({LocalLocation("Disk", "/srv/www")});
    auto dialog = MakeDialog("Disk");
    Click(*dialog, CPublishDlg::ID_DELETE);
    EXPECT_EQ(dialog->m_pLocationList->GetItemCount(), 0);
    // The default -1 would mean that nothing was stored. A 0 shows that the emptied list was
    // written and the deleted location cannot come back.
    EXPECT_EQ(env.ReadLong("/PublishLocations/Count", -1), 0);

    // Without a selected row, Edit, Copy, Delete and Publish do nothing.
    for (int id : {int(CPublishDlg::ID_EDIT), int(CPublishDlg::ID_COPY), int(CPublishDlg::ID_DELETE),
                   int(CPublishDlg::ID_EXPLORE), int(wxID_OK)})
        Click(*dialog, id);
    EXPECT_NE(dialog->GetReturnCode(), wxID_OK);

    auto next = MakeDialog("Disk");
    // A stored but empty list is treated like no list at all, so the next dialog offers the
    // default again.
    EXPECT_EQ(Rows(*next).size(), 1u);
    EXPECT_EQ(next->GetRowLocation(0)->Name, "My Computer");
}

TEST_F(PublishDialog, PublishHandsBackTheChosenLocationScopeAndFiles)
{
    env.StoreLocations({LocalLocation("Disk", "/srv/www"), FtpLocation("Server", "ftp.example.org", "me", "pw")});
    // Declared before the dialog, which keeps only a pointer to it, so it outlives the dialog.
    CZelvanPageItem page;
    page.Name = "news";

    // A page scope shows the page and offers Select.
    auto dialog = std::make_unique<CPublishDlg>(nullptr);
    // Written in lower case on purpose: the name handed back later is the stored spelling of the
    // chosen row.
    dialog->m_strLocationName = "disk";
    dialog->m_nPublishType = 2;
    dialog->m_pPageItem = &page;
    dialog->OnInitDialog();
    EXPECT_EQ(dialog->m_pPageText->GetValue(), "news");
    EXPECT_TRUE(dialog->m_pSelectButton->IsEnabled());
    dialog->TransferDataToWindow();
    EXPECT_EQ(dialog->m_pPublishTypeChoice->GetSelection(), 2);

    // Back to the whole site: no page.
    dialog->m_pPublishTypeChoice->SetSelection(0);
    // Setting a selection from code sends no event, so the change the user would cause is sent by
    // hand; without it the page row would not be updated.
    wxCommandEvent choice(wxEVT_CHOICE, CPublishDlg::ID_PUBLISH_TYPE);
    choice.SetEventObject(dialog->m_pPublishTypeChoice);
    dialog->m_pPublishTypeChoice->GetEventHandler()->ProcessEvent(choice);
    EXPECT_TRUE(dialog->m_pPageText->GetValue().empty());
    EXPECT_FALSE(dialog->m_pSelectButton->IsEnabled());

    // Disk was preselected and is cleared first, leaving Server as the one selected row.
    dialog->m_pLocationList->SetItemState(0, 0, wxLIST_STATE_SELECTED);
    dialog->m_pLocationList->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    dialog->m_pFilesChoice->SetSelection(1);
    Click(*dialog, wxID_OK);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    // The dialog hands back both the name, which the site remembers, and the full location with
    // its password, which the run needs.
    EXPECT_EQ(dialog->m_strLocationName, "Server");
    EXPECT_EQ(dialog->m_PublishLocation.Host, "ftp.example.org");
    EXPECT_EQ(dialog->m_PublishLocation.Password, "pw");
    EXPECT_EQ(dialog->m_nPublishType, 0);
    EXPECT_EQ(dialog->m_nFilesToPublish, 1);
    // Choosing the whole site empties the page text but keeps the page itself, so going back to a
    // page scope does not lose it.
    EXPECT_EQ(dialog->m_pPageItem, &page);
}

// Return right after the dialog opens publishes: Publish is the default
// button and has the focus, so no location button takes the key.
TEST_F(PublishDialog, ReturnRightAfterOpeningPublishes)
{
    env.StoreLocations({LocalLocation("Disk", "/srv/www")});
    // A modal dialog opened meanwhile ("Add Publish Location") is noted and
    // answered at once instead of shown.
    struct NoModal : wxModalDialogHook
    {
        // Any result other than wxID_NONE makes ShowModal return it at once without showing the
        // dialog, so a wrongly opened dialog cannot block the test waiting for a user.
        int Enter(wxDialog* dialog) override
        {
            opened.push_back(dialog->GetTitle().utf8_string());
            return wxID_CANCEL;
        }
        void Exit(wxDialog*) override {}
        std::vector<std::string> opened;
    } hook;
    hook.Register();
    auto dialog = MakeDialog("Disk");
    auto* publish = wxDynamicCast(dialog->FindWindow(wxID_OK), wxButton);
    ASSERT_NE(publish, nullptr);
    // The default button is what Return presses, but a focused button takes the key before it;
    // that is why the focus is checked as well.
    EXPECT_EQ(dialog->GetDefaultItem(), publish);

    bool returned = false;
    // Notes whether the key arrived at all. Skip passes the event on; otherwise the key would end
    // here and never press the button.
    dialog->Bind(wxEVT_CHAR_HOOK, [&returned](wxKeyEvent& event) {
        returned = returned || event.GetKeyCode() == WXK_RETURN;
        event.Skip();
    });
    dialog->Show();
    dialog->Raise();
    // Handles window events until the condition holds or the time is up. Focus and key presses
    // arrive as events some time after they are asked for, so checking at once would be too early.
    const auto runEvents = [](int milliseconds, const std::function<bool()>& done) {
        const wxLongLong end = wxGetLocalTimeMillis() + milliseconds;
        while (!done() && wxGetLocalTimeMillis() < end)
        {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
    };
    runEvents(3000, [&] { return wxWindow::FindFocus() == publish; });
    EXPECT_EQ(wxWindow::FindFocus(), publish);

    wxUIActionSimulator keys;
    keys.Char(WXK_RETURN);
    // Ends on either outcome: the dialog was published, or the key opened another dialog and the
    // hook noted it.
    runEvents(3000, [&] { return dialog->GetReturnCode() == wxID_OK || !hook.opened.empty(); });
    hook.Unregister();
    // On some displays simulated keys do not reach the window. The test is then skipped, since a
    // missing result would say nothing about the dialog.
    if (!returned)
        GTEST_SKIP() << "keys pressed here do not reach the dialog";
    EXPECT_EQ(hook.opened, std::vector<std::string>{});
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog->m_strLocationName, "Disk");
}

// Sets up an FTP location, switches the type to local as a user would and checks which controls
// remain, what becomes of the hidden values and how the port text is read.
TEST_F(PublishDialog, TheLocationDialogSwitchesBetweenLocalAndFtp)
{
    CPublishLocationDlg dialog(nullptr, wxID_ANY, "Add Publish Location");
    dialog.SetPasswordStore(&env.Passwords());
    dialog.m_strHost = "ftp.example.org";
    dialog.m_nPort = 2121;
    dialog.m_nType = 1;
    // Arranges the controls for an FTP location; the members are then transferred so that the
    // fields show them.
    dialog.OnRemote();
    dialog.TransferDataToWindow();
    EXPECT_EQ(dialog.m_pPortText->GetValue(), "2121");
    EXPECT_EQ(dialog.m_pTypeBox->GetSelection(), 1);
    EXPECT_TRUE(dialog.m_pPasswordText->HasFlag(wxTE_PASSWORD));
    // Without a keyring the dialog says where the password stays.
    EXPECT_TRUE(dialog.m_pPasswordNote->IsShown());
    // Kept for comparison: the local form has fewer rows, so the dialog has to become lower when
    // it is switched.
    const wxSize remoteSize = dialog.GetSize();

    dialog.m_pTypeBox->SetSelection(0);
    // As with any choice set from code, no event is sent by SetSelection, and the controls would
    // stay as they are without this one.
    wxCommandEvent event(wxEVT_COMBOBOX, CPublishLocationDlg::ID_TYPE);
    event.SetEventObject(dialog.m_pTypeBox);
    dialog.m_pTypeBox->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(dialog.m_nType, 0);
    for (wxWindow* window : std::initializer_list<wxWindow*>{dialog.m_pHostText, dialog.m_pPortText,
                                                            dialog.m_pUserNameText, dialog.m_pPasswordText,
                                                            dialog.m_pTestButton, dialog.m_pPassiveCheck,
                                                            dialog.m_pPasswordNote, dialog.m_pExploreButton})
        EXPECT_FALSE(window->IsShown());
    EXPECT_TRUE(dialog.m_pBrowseButton->IsShown());
    EXPECT_EQ(dialog.m_pFolderLabel->GetLabel(), "&Folder:");
    EXPECT_LT(dialog.GetSize().y, remoteSize.y);

    // Hidden fields keep their values; the port reads as a decimal number.
    dialog.m_pPortText->SetValue("80abc");
    dialog.TransferDataFromWindow();
    // The host field is hidden by now, yet its text is still transferred, so switching the type
    // back and forth loses nothing.
    EXPECT_EQ(dialog.m_strHost, "ftp.example.org");
    EXPECT_EQ(dialog.m_nPort, 80);
    dialog.m_pPortText->SetValue("abc");
    dialog.TransferDataFromWindow();
    EXPECT_EQ(dialog.m_nPort, 0);
}

// Every label of the location dialog is shown whole, for both kinds of
// location, in English and in German (where the remote folder's label is
// the longest).
TEST_F(PublishDialog, LocationLabelsAreNotCut)
{
    for (const bool german : {false, true})
    {
        SCOPED_TRACE(german ? "German" : "English");
        // Declared before the dialog so that the German texts are in place when the labels are
        // created and go away only after the dialog is destroyed.
        std::unique_ptr<GermanCatalogueScope> catalogue;
        if (german)
        {
            catalogue = std::make_unique<GermanCatalogueScope>();
            ASSERT_TRUE(catalogue->Loaded());
        }
        CPublishLocationDlg dialog(nullptr, wxID_ANY, "Add Publish Location");
        dialog.SetPasswordStore(&env.Passwords());
        for (const bool remote : {true, false})
        {
            remote ? dialog.OnRemote() : dialog.OnLocal();
            // Makes sure that the translation really took effect; with English labels the German
            // round would pass without testing anything.
            if (german && remote)
                EXPECT_EQ(dialog.m_pFolderLabel->GetLabel(), "Entfernter &Ordner:");
            for (wxWindow* child : dialog.GetChildren())
            {
                auto* label = wxDynamicCast(child, wxStaticText);
                if (!label || !label->IsShown() || label->GetLabel().empty())
                    continue;
                // The ampersand marks the shortcut letter and is not drawn, so it must not count
                // towards the width.
                const wxString text = wxControl::RemoveMnemonics(label->GetLabel());
                // The label must be at least as wide as its text in its own font. A label sized
                // for the other kind of location or the other language would fail here.
                EXPECT_GE(label->GetSize().x, label->GetTextExtent(text).x) << text;
            }
        }
    }
}

TEST_F(PublishDialog, ExploreOnAnFtpRowTakesBackANonEmptyHomeFolder)
{
    env.StoreLocations({FtpLocation("Server", "ftp.example.org", "me", "pw")});
    struct Case
    {
        int result;
        const char* home;
        const char* folder;
    };
    // The home folder is taken over only if the manager ends with OK and the folder is not empty.
    // Of the three cases the first alone changes /www; an empty folder and a cancelled manager
    // leave it.
    const Case cases[] = {{wxID_OK, "/public_html", "/public_html"}, {wxID_OK, "", "/www"}, {wxID_CANCEL, "/x", "/www"}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.home);
        // Each case loads the stored location anew. After the first case has taken /public_html,
        // the second must find /www again, so the folder from the manager stays in the open dialog
        // and is not stored.
        auto dialog = MakeDialog("Server");
        wxTEST_DIALOG(Click(*dialog, CPublishDlg::ID_EXPLORE),
                      ExpectDialog<CFtpManagerDlg>([&](CFtpManagerDlg* manager) {
                          EXPECT_EQ(manager->GetTitle(), "Explore ");
                          EXPECT_EQ(manager->m_strHost, "ftp.example.org");
                          EXPECT_EQ(manager->m_strUserName, "me");
                          EXPECT_EQ(manager->m_strPassword, "pw");
                          EXPECT_EQ(manager->m_nPort, 2121);
                          EXPECT_FALSE(manager->m_bPassive);
                          EXPECT_EQ(manager->m_strHomeFolder, "/www");
                          // The manager does not connect by itself.
                          EXPECT_FALSE(manager->m_ftp.IsConnected());
                          // Stands for the user setting a home folder in the manager; the dialog
                          // reads this member after the manager has closed.
                          manager->m_strHomeFolder = test.home;
                          return test.result;
                      }));
        EXPECT_EQ(dialog->GetRowLocation(0)->Folder, test.folder);
    }
}

// Here the folder is one field of a form still being edited, so an empty one is taken as well,
// unlike on a row of the publish dialog.
TEST_F(PublishDialog, ExploreInTheLocationDialogAlwaysTakesTheFolder)
{
    CPublishLocationDlg dialog(nullptr, wxID_ANY, "Add Publish Location");
    dialog.m_strHost = "ftp.example.org";
    dialog.m_strFolder = "/www";
    dialog.m_nType = 1;
    dialog.OnRemote();
    dialog.TransferDataToWindow();
    EXPECT_TRUE(dialog.m_pExploreButton->IsShown());
    // Typed into the field after the member was transferred. The manager must get this text, so
    // the fields have to be read before it opens.
    dialog.m_pHostText->SetValue("typed.example.org");
    wxTEST_DIALOG(Click(dialog, CPublishLocationDlg::ID_EXPLORE),
                  ExpectDialog<CFtpManagerDlg>([](CFtpManagerDlg* manager) {
                      EXPECT_EQ(manager->m_strHost, "typed.example.org");
                      manager->m_strHomeFolder = "";
                      return wxID_OK;
                  }));
    // Both the member and the field are checked, because a field left at /www would bring the old
    // folder back at the next transfer.
    EXPECT_EQ(dialog.m_strFolder, "");
    EXPECT_EQ(dialog.m_pFolderText->GetValue(), "");
}

TEST_F(PublishDialog, SelectTakesThePickedPage)
{
    CZelvanDoc doc;
    wxString name = "index";
    doc.AddPage(name, -1);
    name = "contact";
    CZelvanPageItem* contact = doc.FindPageID(doc.AddPage(name, -1));

    auto dialog = std::make_unique<CPublishDlg>(nullptr);
    dialog->m_pDocument = &doc;
    dialog->m_nPublishType = 1;
    dialog->OnInitDialog();
    EXPECT_TRUE(dialog->m_pSelectButton->IsEnabled());
    // The scope asks for a page but none was handed over, so the row is empty and Select is the
    // way to fill it.
    EXPECT_TRUE(dialog->m_pPageText->GetValue().empty());

    wxTEST_DIALOG(Click(*dialog, CPublishDlg::ID_SELECT), ExpectDialog<CSelectPageDlg>([&](CSelectPageDlg* picker) {
                      EXPECT_EQ(picker->GetTitle(), "Select Page");
                      EXPECT_EQ(picker->m_Document, &doc);
                      EXPECT_TRUE(picker->m_AllowFolders);
                      EXPECT_TRUE(picker->m_ShowFiles);
                      EXPECT_EQ(picker->m_ExcludeItem, nullptr);
                      // Stands for the user's pick; the page belongs to the document, and the
                      // dialog just keeps the pointer.
                      picker->m_SelectedItem = contact;
                      return wxID_OK;
                  }));
    EXPECT_EQ(dialog->m_pPageItem, contact);
    EXPECT_EQ(dialog->m_pPageText->GetValue(), "contact");

    // Cancelling the second time must leave the page that was picked the first time.
    wxTEST_DIALOG(Click(*dialog, CPublishDlg::ID_SELECT),
                  ExpectDialog<CSelectPageDlg>([](CSelectPageDlg*) { return wxID_CANCEL; }));
    EXPECT_EQ(dialog->m_pPageItem, contact);
    doc.Modify(false);
}

TEST_F(PublishDialog, BrowseKeepsTypedTextAndTakesTheChosenFolder)
{
    CPublishLocationDlg dialog(nullptr, wxID_ANY, "Add Publish Location");
    dialog.OnLocal();
    dialog.TransferDataToWindow();
    auto* name = wxDynamicCast(dialog.FindWindow(CPublishLocationDlg::ID_NAME), wxTextCtrl);
    // Only the field changes here. The member still holds its preset, which the check after the
    // cancelled chooser depends on.
    name->SetValue("Typed name");

    // The system's chooser opens with the prompt; cancelling changes nothing.
    wxTEST_DIALOG(Click(dialog, CPublishLocationDlg::ID_BROWSE), ExpectDialog<wxDirDialog>([](wxDirDialog* chooser) {
                      EXPECT_EQ(chooser->GetMessage(), "Choose a folder");
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(dialog.m_strName, "New location");
    EXPECT_TRUE(dialog.m_strFolder.empty());

    // A chosen folder is taken with every typed text; an empty one is not.
    dialog.TakeChosenFolder("/srv/chosen");
    EXPECT_EQ(dialog.m_strName, "Typed name");
    EXPECT_EQ(dialog.m_strFolder, "/srv/chosen");
    EXPECT_EQ(dialog.m_pFolderText->GetValue(), "/srv/chosen");
    // An empty result means that nothing was chosen and must not wipe out the folder taken before.
    dialog.TakeChosenFolder("");
    EXPECT_EQ(dialog.m_strFolder, "/srv/chosen");
}

TEST_F(PublishDialog, AFailedConnectionTestShowsTheErrorBox)
{

    CPublishLocationDlg dialog(nullptr, wxID_ANY, "Add Publish Location");
    dialog.m_nType = 1;
    dialog.m_strHost = "127.0.0.1";
    // A port on this machine where nothing listens, so the connection is refused at once and the
    // test needs no network.
    dialog.m_nPort = ClosedPort();
    dialog.m_strUserName = "user";
    dialog.OnRemote();
    dialog.TransferDataToWindow();
    wxTEST_DIALOG(Click(dialog, CPublishLocationDlg::ID_TEST),
                  ExpectDialog<wxMessageDialog>([](wxMessageDialog* box) {
                      EXPECT_EQ(box->GetTitle(), "Test Connection");
                      // Only the beginning and the end are compared, as the reason between them
                      // may differ from system to system.
                      EXPECT_TRUE(box->GetMessage().StartsWith("FTP Connection Error: "));
                      EXPECT_TRUE(box->GetMessage().EndsWith(
                          "\n\nPlease verify the server address, username and password.\nAlso check that your "
                          "firewall allows Orvelle to connect to the Internet."));
                      EXPECT_TRUE(box->GetMessageDialogStyle() & wxICON_ERROR);
                      return wxID_OK;
                  }));
}

namespace
{
const char TestAdvice[] = "\n\nPlease verify the server address, username and password.\nAlso check that your "
                          "firewall allows Orvelle to connect to the Internet.";

// A location dialog for an FTP server on 127.0.0.1, its fields filled.
std::unique_ptr<CPublishLocationDlg> FtpLocationDialog(int port, const wxString& user, const wxString& password)
{
    // The members are filled before the transfer, which copies them into the fields. The
    // connection test uses the fields, so a test may still type into them afterwards.
    auto dialog = std::make_unique<CPublishLocationDlg>(nullptr, wxID_ANY, "Add Publish Location");
    dialog->m_nType = 1;
    dialog->m_strHost = "127.0.0.1";
    dialog->m_nPort = port;
    dialog->m_strUserName = user;
    dialog->m_strPassword = password;
    dialog->OnRemote();
    dialog->TransferDataToWindow();
    return dialog;
}

double ElapsedSeconds(std::chrono::steady_clock::time_point start)
{
    // A steady clock does not jump when the system time is set, so the measured time stays true on
    // any machine.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct TestButtonCase
{
    const char* name;
    // How the server behaves once a connection is made, from a normal login to replies that never
    // end.
    HostileFtpServer::Greeting greeting;
    const char* user;
    const char* password;
    const char* message; // the box's text, the advice left out
    // 0 means that the login has to be refused before any connection is opened.
    int connections;     // the connections the server saw
};

// Takes over the fixture with its display check and settings and adds the server cases as a
// parameter, so each case is reported as a test of its own.
class PublishLocationTest : public PublishDialog, public ::testing::WithParamInterface<TestButtonCase>
{
};

// The test looks for the remote folder too: a missing one is named, with
// what publishing will do about it, in a warning instead of the plain
// success.
TEST_F(PublishDialog, TheTestNamesARemoteFolderThatIsMissing)
{
    ScratchFolder root{"orvelle-test-folder-root"};
    ScratchFolder work{"orvelle-test-folder-work"};
    FtpTestServer server(root.Path(), work.Path());
    ASSERT_NE(server.Port(), 0) << server.StartError();
    auto dialog = FtpLocationDialog(server.Port(), "publisher", "secret");
    // The blank in the name has to survive on its way to the server and into the message.
    dialog->m_pFolderText->SetValue("www/new site");

    // The missing folder comes first: the same dialog is used for both rounds, and the folder is
    // created between them.
    for (const bool made : {false, true})
    {
        SCOPED_TRACE(made ? "folder there" : "folder missing");
        if (made)
            std::filesystem::create_directories(root.Path() / "www" / "new site");
        wxTEST_DIALOG(Click(*dialog, CPublishLocationDlg::ID_TEST),
                      ExpectDialog<wxMessageDialog>([&](wxMessageDialog* box) {
                          EXPECT_EQ(box->GetTitle(), "Test Connection");
                          const wxString connected = "Successfully connected to the FTP server.\nThe server "
                                                     "address, user name and password are correct.";
                          EXPECT_EQ(box->GetMessage(),
                                    made ? connected
                                         : connected + "\n\nThe remote folder \"www/new site\" does not exist; "
                                                       "publishing will create it.");
                          // The connection itself works in both rounds; the icon alone tells a
                          // missing folder, a warning, from a complete success.
                          EXPECT_TRUE(box->GetMessageDialogStyle() & (made ? wxICON_INFORMATION : wxICON_WARNING));
                          return wxID_OK;
                      }));
    }
}

// Presses the test button against one server behaviour and checks the message, the icon, the time
// taken and the number of connections.
TEST_P(PublishLocationTest, TheTestButtonEndsInTimeWithTheRightBox)
{
    const TestButtonCase& test = GetParam();
    HostileFtpServer::Options options;
    options.greeting = test.greeting;
    HostileFtpServer server(options);
    ASSERT_NE(server.Port(), 0);
    auto dialog = FtpLocationDialog(server.Port(), wxString::FromUTF8(test.user), wxString::FromUTF8(test.password));
    // The fields hold what the test gave them.
    ASSERT_EQ(dialog->m_pUserNameText->GetValue(), wxString::FromUTF8(test.user));
    // If a field dropped the line break or the control character, the case would go on to test an
    // ordinary login and prove nothing.
    ASSERT_EQ(dialog->m_pPasswordText->GetValue(), wxString::FromUTF8(test.password));

    // A normal greeting alone does not mean success: the cases with an invalid login use it too,
    // but expect 0 connections.
    const bool success = test.greeting == HostileFtpServer::Greeting::Normal && test.connections == 1;
    const auto start = std::chrono::steady_clock::now();
    wxTEST_DIALOG(Click(*dialog, CPublishLocationDlg::ID_TEST),
                  ExpectDialog<wxMessageDialog>([&](wxMessageDialog* box) {
                      EXPECT_EQ(box->GetTitle(), "Test Connection");
                      // The expected texts are shorter than 300 bytes, so the cut leaves them
                      // whole and only limits the output should a server's endless reply end up in
                      // the message.
                      EXPECT_EQ(box->GetMessage().utf8_string().substr(0, 300),
                                success ? std::string(test.message) : test.message + std::string(TestAdvice));
                      EXPECT_TRUE(box->GetMessageDialogStyle() & (success ? wxICON_INFORMATION : wxICON_ERROR));
                      return wxID_OK;
                  }));
    // Far below the 30 s time-out a hang would wait out, with room for a busy machine.
    EXPECT_LT(ElapsedSeconds(start), 15.0);
    // Besides the message, this proves that an invalid login never reached the server, and that
    // the other cases connected once without trying again.
    EXPECT_EQ(server.Connections(), test.connections);
}

// The first entry is the one success. Each name becomes part of the test's name, so it may hold
// only letters and digits and must not occur twice.
const TestButtonCase TestButtonCases[] = {
    {"Success", HostileFtpServer::Greeting::Normal, "user", "pw",
     "Successfully connected to the FTP server.\nThe server address, user name and password are correct.", 1},
    // A reply that never ends is cut at its size cap.
    {"EndlessContinuationLines", HostileFtpServer::Greeting::EndlessLines, "user", "pw",
     "FTP Connection Error: The server's reply is too long.", 1},
    {"EndlessReplyWithoutLineEnd", HostileFtpServer::Greeting::NoLineEnd, "user", "pw",
     "FTP Connection Error: The server's reply is too long.", 1},
    // A line break or DEL in the login would reach the server as a command
    // of its own: refused before connecting.
    {"CarriageReturnInUser", HostileFtpServer::Greeting::Normal, "user\rSITE x", "pw",
     "FTP Connection Error: Invalid user name or password", 0},
    {"LineFeedInPassword", HostileFtpServer::Greeting::Normal, "user", "pw\nSITE x",
     "FTP Connection Error: Invalid user name or password", 0},
    {"DeleteInPassword", HostileFtpServer::Greeting::Normal, "user", "pw\x7f",
     "FTP Connection Error: Invalid user name or password", 0},
};

INSTANTIATE_TEST_SUITE_P(Servers, PublishLocationTest, ::testing::ValuesIn(TestButtonCases),
                         [](const ::testing::TestParamInfo<TestButtonCase>& info) { return info.param.name; });

// Presses Cancel in the progress window once it shows. A timer fires only
// while the program keeps handling its window system's events.
class CancelPresser : public wxTimer
{
public:
    // Stays at the clock's zero point until Cancel has been pressed, which lets the test tell a
    // press from none.
    std::chrono::steady_clock::time_point pressed{};

    void Notify() override
    {
        // The progress window is created inside the connection test, out of the caller's reach, so
        // it is looked for among all top-level windows each time the timer fires.
        for (wxWindow* window : wxTopLevelWindows)
        {
            auto* progress = dynamic_cast<wxGenericProgressDialog*>(window);
            if (progress && progress->IsShown())
            {
                // Stopped before the click, since handling the click may process further events
                // and a second tick could press Cancel again.
                Stop();
                // Taken before the click, so that the time measured from here includes all the
                // work of ending the test.
                pressed = std::chrono::steady_clock::now();
                ClickButton(progress, wxID_CANCEL);
                return;
            }
        }
    }
};

TEST_F(PublishDialog, TheTestOfASilentServerKeepsTheWindowAliveAndCancels)
{
    HostileFtpServer::Options options;
    // The server accepts the connection and says nothing, so without a cancel the client would
    // wait for the greeting until its time-out.
    options.greeting = HostileFtpServer::Greeting::Silent;
    HostileFtpServer server(options);
    ASSERT_NE(server.Port(), 0);
    auto dialog = FtpLocationDialog(server.Port(), "user", "pw");

    CancelPresser presser;
    // Started before the click below, which returns only when the connection test is over. Its
    // ticks get through only if the program handles events while it waits.
    presser.Start(100);
    // No box follows a cancelled test (an unexpected one fails the test).
    Click(*dialog, CPublishLocationDlg::ID_TEST);
    // Taken straight after the click returns, so that stopping the timer and the wait for the
    // server's count do not add to the measured time.
    const auto returned = std::chrono::steady_clock::now();
    presser.Stop();

    ASSERT_NE(presser.pressed, std::chrono::steady_clock::time_point{})
        << "the program handled no events while testing";
    // Far below the 30 s time-out the test would otherwise wait out.
    EXPECT_LT(std::chrono::duration<double>(returned - presser.pressed).count(), 10.0);
    // The connection is counted once the server's thread takes it, which on
    // a busy machine may come after the cancel.
    const auto waitUntil = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits until the server has counted the connection or the time is up. The check after it then
    // fails if no connection was seen.
    while (server.Connections() == 0 && std::chrono::steady_clock::now() < waitUntil)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(server.Connections(), 1);
}
} // namespace
