// The document's publish command from the publish dialog to the files in
// the target folder, with the settings and the site's remembered choices.

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "publish/PublishDlg.h"
#include "publish/PublishWebsiteDlg.h"
#include "objects/forms/WebRecaptcha.h"

#include "publish/FtpTestServer.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "PublishTestSupport.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <wx/app.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
// A document with a view showing one of its pages: index, and the folder
// docs with the page guide.
struct ViewedSite
{
    // The view is shown in no window; it exists so that the document has a view to ask for its
    // current page. It is allocated here and freed in the destructor.
    ViewedSite() : view(new CZelvanView)
    {
        view->SetDocument(&doc);
        wxString name = "index";
        // A parent of -1 puts the item at the top level, so this page is published as index.html,
        // while the guide, added with the ID of docs as its parent, becomes docs/guide.html.
        doc.AddPage(name, -1);
        name = "docs";
        const int docs = doc.AddFolder(name, -1);
        name = "guide";
        guide = doc.FindPageID(doc.AddPage(name, docs));
        // The publish command takes its starting page from the view. With scope 1 the site
        // therefore publishes docs/guide.html alone, and tests rely on that.
        view->m_pPageItem = guide;
    }
    ~ViewedSite()
    {
        // Taken out of the list directly: removing the last view through the
        // document would make the document delete itself.
        doc.Modify(false);
        doc.GetViews().DeleteObject(view);
        // The view must let go of the document before it is deleted, or its destructor would still
        // reach the document and try to take itself out of the list again.
        view->SetDocument(nullptr);
        delete view;
    }

    // Held as a member, not on the heap, which is why it must never come to delete itself. It is
    // destroyed after the destructor's body, when its list of views is already empty.
    CZelvanDoc doc;
    CZelvanView* view;
    // Belongs to doc; valid as long as the page stays in the document.
    CZelvanPageItem* guide = nullptr;
    // Name of the location the test publishes to. It is filled in only by tests whose steps
    // publish again from inside a helper and need to know where to.
    wxString location;
};

// Plays the user in the publish dialog: picks the row of that name, the
// scope and the files, and presses Publish.
int ChoosePublish(CPublishDlg* dialog, const wxString& location, int scope, int files)
{
    // The dialog is answered without being shown, so nothing else fills its controls from its
    // members. This has to come first: done later, it would overwrite the choices made below.
    dialog->TransferDataToWindow();
    for (long row = 0; row < dialog->m_pLocationList->GetItemCount(); ++row)
    {
        // Every row is set or cleared, not just the wanted one, because the dialog has already
        // preselected a row. With Server preselected and Disk wanted, row 0 becomes selected and
        // row 1 loses its selection.
        const bool chosen = dialog->GetRowLocation(row)->Name == location;
        dialog->m_pLocationList->SetItemState(row, chosen ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    }
    dialog->m_pPublishTypeChoice->SetSelection(scope);
    dialog->m_pFilesChoice->SetSelection(files);
    // The event runs the Publish handler before ProcessEvent returns, so the return code read next
    // is the one that handler left. It becomes the answer the publish command gets from the
    // dialog.
    wxCommandEvent publish(wxEVT_BUTTON, wxID_OK);
    dialog->GetEventHandler()->ProcessEvent(publish);
    return dialog->GetReturnCode();
}

// Gives each test its own settings, a scratch folder and two stored locations, one local and one
// on an FTP server. Tests that need other locations store their own list over this one.
class PublishCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        // Only the path is made up here; the folder is not created. Tests use its absence as proof
        // that nothing was published.
        target = scratch / "www";
        env.StoreLocations({LocalLocation("Disk", wxString(target.string())),
                            FtpLocation("Server", "ftp.example.org", "me", "pw")});
    }

    PublishEnvironment env;
    ScratchFolder scratch{"orvelle-publish-target"};
    std::filesystem::path target;
};
} // namespace

// Runs the whole command twice, once confirming the remembered choices and once changing them, and
// compares the dialogs, the published files, the settings, the site and the log file after each
// run.
TEST_F(PublishCommand, PublishesTheChosenScopeToALocalFolder)
{
    struct Case
    {
        const char* what;
        // Position in the dialog's scope list: 0 publishes the whole site, 1 only the page shown
        // in the view.
        int scope;
        const char* location;
        std::vector<std::string> files;
        // Whether the site counts as changed after publishing. It is false even for the case that
        // changes scope and location.
        bool modified;
    };
    const std::vector<Case> cases = {
        {"same choices as before", 1, "Server", {"docs/guide.html"}, false},
        // Publishing never marks the site changed; the choices are kept.
        {"other scope and location", 0, "Disk", {"docs/guide.html", "index.html"}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Without this, index.html or the guide from the previous case could satisfy the file list
        // of the next one.
        std::filesystem::remove_all(target);
        env.SetSetting("/EnableLogging", true);
        // Starts at 0 while the user picks 1 below, so finding 1 afterwards proves that publishing
        // stored the choice.
        env.SetSetting("/Publish/FilesToPublish", 0L);
        // Both names lead to the same local folder, so one check of the files fits either choice.
        // Server is no FTP location in this test, and no connection is made.
        env.StoreLocations({LocalLocation("Disk", wxString(target.string())),
                            LocalLocation("Server", wxString(target.string()))});
        ViewedSite site;
        site.doc.PublishScope = 1;
        site.doc.PublishLocation = "Server";
        // Adding the pages and setting the choices may have marked the site changed; cleared here,
        // the flag afterwards tells only about publishing.
        site.doc.Modify(false);

        bool ran = false;
        // The expected dialogs are met in this order: the command first opens the publish dialog,
        // then, once that returns OK, the window that runs the publishing.
        wxTEST_DIALOG(
            site.doc.OnFilePublish(),
            ExpectDialog<CPublishDlg>([&](CPublishDlg* dialog) {
                EXPECT_EQ(dialog->GetTitle(), "Publish Web Site");
                EXPECT_EQ(dialog->m_strLocationName, "Server");
                EXPECT_EQ(dialog->m_nPublishType, 1);
                EXPECT_EQ(dialog->m_nFilesToPublish, 0);
                EXPECT_EQ(dialog->m_pPageItem, site.guide);
                EXPECT_EQ(dialog->m_pDocument, &site.doc);
                // Server is the second stored location, so the remembered name has to lead to row
                // 1.
                EXPECT_EQ(dialog->GetSelectedRow(), 1);
                return ChoosePublish(dialog, c.location, c.scope, 1);
            }),
            ExpectDialog<CPublishWebsiteDlg>([&](CPublishWebsiteDlg* run) {
                EXPECT_EQ(run->GetTitle(), "Publishing...");
                // The path is that of the page in the view in both cases, also when the whole site
                // is published.
                EXPECT_EQ(run->m_strPagePath, "/docs/guide.html");
                EXPECT_EQ(run->m_PublishLocation.Name, c.location);
                EXPECT_EQ(run->m_strPublishFolder, CWorkFolder::GetPath("~publish"));
                // Called by hand because the window is answered without being shown. The checks
                // below read the result straight after the call, without waiting.
                run->OnPublish();
                ran = true;
                EXPECT_TRUE(run->HasSucceeded());
                const wxArrayString& rows = run->m_pLogList->GetStrings();
                EXPECT_NE(rows.Index("Successfully published!"), wxNOT_FOUND);
                return wxID_OK;
            }));
        // The checks inside the run window's handler prove nothing unless that handler was
        // reached.
        ASSERT_TRUE(ran);

        // The list must match exactly, so with scope 1 an index.html in the target would fail the
        // test as surely as a missing guide.
        EXPECT_EQ(FilesBelow(target), c.files);
        EXPECT_NE(ReadFile(target / "docs/guide.html").find("<html"), std::string::npos);
        // The site is generated into this work folder and sent from there; nothing of it may be
        // left once the run is over.
        EXPECT_FALSE(wxFileName::DirExists(CWorkFolder::GetPath("~publish")));

        // The choices are remembered: files in the settings, scope and
        // location in the site, which counts as changed only when they did.
        EXPECT_EQ(env.ReadLong("/Publish/FilesToPublish", -1), 1);
        EXPECT_EQ(site.doc.PublishScope, c.scope);
        EXPECT_EQ(site.doc.PublishLocation, c.location);
        EXPECT_EQ(site.doc.IsModified(), c.modified);

        // The log file is read as raw bytes, and its lines must end in a carriage return and a
        // line feed on each platform.
        const std::string log = ReadFile(env.Home() / ".Orvelle/publish.txt");
        EXPECT_NE(log.find(" Copying 'guide.html'...\r\n"), std::string::npos);
        EXPECT_NE(log.find(" Successfully published!\r\n"), std::string::npos);
    }
}

TEST_F(PublishCommand, CancelWritesAndGeneratesNothing)
{
    // The old file put into the work folder is a marker: generating a site would start from a
    // clean folder, so its survival shows that generation never began.
    const wxString folder = FreshPublishFolder();
    WriteText(std::filesystem::path(folder.ToStdString()) / "stale.html", "old");
    // Taken after the locations were stored, so that comparing the whole text later catches any
    // key the cancelled dialog might write.
    const std::string before = env.ConfigurationText();

    ViewedSite site;
    site.doc.PublishScope = 2;
    site.doc.PublishLocation = "Disk";
    site.doc.Modify(false);
    wxTEST_DIALOG(site.doc.OnFilePublish(), ExpectDialog<CPublishDlg>([](CPublishDlg* dialog) {
                      // The control is moved away from the remembered scope 2 before cancelling.
                      // If the command took over the controls anyway, the scope would be 0 at the
                      // end.
                      dialog->m_pPublishTypeChoice->SetSelection(0);
                      return wxID_CANCEL;
                  }));

    EXPECT_EQ(env.ConfigurationText(), before);
    // The key was never written, so the default comes back; a stored 0 would show up as 0.
    EXPECT_EQ(env.ReadLong("/Publish/FilesToPublish", -1), -1);
    EXPECT_TRUE(wxFileExists(folder + "/stale.html"));
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_FALSE(site.doc.IsModified());
    EXPECT_EQ(site.doc.PublishScope, 2);
    EXPECT_EQ(site.doc.PublishLocation, "Disk");

    // Without a view there is no publish dialog at all.
    CZelvanDoc alone;
    // No dialog is expected here, and one that opened would fail the test.
    alone.OnFilePublish();
}

TEST_F(PublishCommand, AnUnwritableTargetReportsFailure)
{
    env.SetSetting("/EnableLogging", true);
    // A regular file stands where a folder is needed, so blocker/www cannot be created by anyone.
    // Taking away write permission would not stop a test run as root.
    WriteText(scratch / "blocker", "a file where the folder should be");
    env.StoreLocations({LocalLocation("Disk", wxString((scratch / "blocker/www").string()))});
    ViewedSite site;

    bool ran = false;
    wxTEST_DIALOG(site.doc.OnFilePublish(),
                  ExpectDialog<CPublishDlg>([](CPublishDlg* dialog) { return ChoosePublish(dialog, "Disk", 0, 0); }),
                  ExpectDialog<CPublishWebsiteDlg>([&](CPublishWebsiteDlg* run) {
                      run->OnPublish();
                      ran = true;
                      EXPECT_FALSE(run->HasSucceeded());
                      const wxArrayString& rows = run->m_pLogList->GetStrings();
                      EXPECT_EQ(rows.Index("Successfully published!"), wxNOT_FOUND);
                      EXPECT_NE(rows.Index("Publish failed!"), wxNOT_FOUND);
                      return wxID_OK;
                  }));
    // Guards the log checks below: if the run window never opened, the failure is reported here
    // and not as a missing line.
    ASSERT_TRUE(ran);
    const std::string log = ReadFile(env.Home() / ".Orvelle/publish.txt");
    EXPECT_NE(log.find(" Publish failed!\r\n"), std::string::npos);
    EXPECT_EQ(log.find("Successfully published!"), std::string::npos);
    // The work folder has to be cleaned up after a failed run as well as after a good one.
    EXPECT_FALSE(wxFileName::DirExists(CWorkFolder::GetPath("~publish")));
}

// Builds a site with two problems and one warning, then answers the question about them once with
// Cancel and once with OK. Cancel must leave the target untouched; OK must publish whatever has no
// problem.
TEST_F(PublishCommand, ProblemsAreListedFirstAndTheRestIsPublishedOrNothing)
{
    for (const bool publishRest : {false, true})
    {
        SCOPED_TRACE(publishRest ? "publish the rest" : "cancel");
        std::filesystem::remove_all(target);
        env.SetSetting("/EnableLogging", true);
        ViewedSite site;
        wxString name = "../escape";
        // Published as it stands, this name would lead to a file above the target folder, so the
        // page has to be left out.
        site.doc.AddPage(name, -1);
        // The file is never created. Adding it to the site works all the same; that it is missing
        // comes out when the site is generated.
        const wxString missing = wxString((scratch / "gone.pdf").string());
        site.doc.AddFile(missing, -1);
        // A CAPTCHA in no form: a warning, listed with the problems instead
        // of a message window over them.
        name = "contact";
        CZelvanPageItem* contact = site.doc.FindPageID(site.doc.AddPage(name, -1));
        contact->Page.FileExtension = "php";
        auto* captcha = new CWebRecaptcha(wxRect(40, 40, 318, 129));
        site.doc.Add(contact, captcha);
        captcha->Name = "Captcha1";
        site.doc.Modify(false);
        const wxString escape = "Page \"../escape.html\": The page \"../escape.html\" cannot be written into the site.";
        const wxString gone = "Page \"gone.pdf\": The file \"" + missing + "\" does not exist.";
        const wxString warning = "Page \"contact.php\": The CAPTCHA \"Captcha1\" on the page \"contact.php\" is not "
                                 "in a form whose data is sent to the page; it protects nothing.";

        // Created after the site is built, so it records only what the publish command itself
        // logs.
        LogCapture log;
        bool ran = false;
        bool asked = false;
        wxTEST_DIALOG(site.doc.OnFilePublish(),
                      ExpectDialog<CPublishDlg>([](CPublishDlg* dialog) { return ChoosePublish(dialog, "Disk", 0, 0); }),
                      ExpectDialog<wxMessageDialog>([&](wxMessageDialog* box) {
                          asked = true;
                          // Nothing has reached the target yet.
                          EXPECT_FALSE(std::filesystem::exists(target));
                          // The box lists three entries but counts two: the page outside the site
                          // and the missing file are left out, whereas the page with the warning
                          // is published.
                          EXPECT_EQ(box->GetMessage(),
                                    "2 problems were found while the site was generated. What they concern will be "
                                    "left out of the published site.");
                          const wxString bullet = wxString(wxUniChar(0x2022)) + " ";
                          // The problems come first and the warning last, although a page with a
                          // problem and the page with the warning are mixed in the site.
                          EXPECT_EQ(box->GetExtendedMessage(), bullet + escape + "\n" + bullet + gone + "\n" +
                                                                   bullet + "Warning: " + warning + "\n");
                          EXPECT_EQ(box->GetOKLabel(), "Publish the Rest");
                          // OK leads on to the run window; Cancel ends the command, which is why
                          // the next expected dialog is optional.
                          return publishRest ? wxID_OK : wxID_CANCEL;
                      }),
                      ExpectDialog<CPublishWebsiteDlg>([&](CPublishWebsiteDlg* run) {
                          run->OnPublish();
                          ran = true;
                          // The rest went out; the run says so and is
                          // still no success.
                          EXPECT_FALSE(run->HasSucceeded());
                          const wxArrayString& rows = run->m_pLogList->GetStrings();
                          EXPECT_NE(rows.Index("Left out: " + escape), wxNOT_FOUND);
                          EXPECT_NE(rows.Index("Left out: " + gone), wxNOT_FOUND);
                          EXPECT_NE(rows.Index("Warning: " + warning), wxNOT_FOUND);
                          // An incomplete run is a third outcome besides success and failure, so
                          // neither of the two usual closing rows may appear.
                          EXPECT_EQ(rows.Index("Publish failed!"), wxNOT_FOUND);
                          EXPECT_EQ(rows.Index("Successfully published!"), wxNOT_FOUND);
                          EXPECT_NE(rows.Index("Published; 2 items left out"), wxNOT_FOUND);
                          EXPECT_EQ(run->m_pStatusText->GetLabel(), "Published; 2 items left out");
                          EXPECT_EQ(run->GetTitle(), "Publishing... Incomplete");
                          // The first failure is the first problem in list order, with the same
                          // wording as its row in the log.
                          EXPECT_EQ(run->GetFirstFailure(), "Left out: " + escape);
                          return wxID_OK;
                      }).Optional());
        EXPECT_TRUE(asked);
        // Covers both directions: a cancelled question must not open the run window, and an
        // accepted one must.
        EXPECT_EQ(ran, publishRest);
        EXPECT_TRUE(log.Errors().empty());
        // No message window: the warning is in the list alone.
        EXPECT_TRUE(log.Warnings().empty()) << wxJoin(log.Warnings(), '\n');
        EXPECT_FALSE(site.doc.IsModified());
        EXPECT_FALSE(wxFileName::DirExists(CWorkFolder::GetPath("~publish")));
        if (publishRest)
        {
            // The page with the warning is there together with recaptchalib.php, while escape.html
            // and gone.pdf are missing.
            EXPECT_EQ(FilesBelow(target),
                      (std::vector<std::string>{"contact.php", "docs/guide.html", "index.html", "recaptchalib.php"}));
            const std::string text = ReadFile(env.Home() / ".Orvelle/publish.txt");
            EXPECT_NE(text.find(" Left out: " + gone.utf8_string() + "\r\n"), std::string::npos);
        }
        else
            EXPECT_FALSE(std::filesystem::exists(target));
    }
}

namespace
{
// Publishes the site with the scope to the location, waits for the run's
// end and gives its log rows; the run must succeed.
// Every plain file below folder (no link), as sorted relative paths.
std::vector<std::string> PlainFilesBelow(const std::filesystem::path& folder)
{
    std::vector<std::string> files;
    // Iterating over a missing folder would throw; a location nothing was published to simply
    // counts as empty.
    if (!std::filesystem::exists(folder))
        return files;
    // A link to a regular file also passes is_regular_file, which follows it, so links have to be
    // ruled out separately. The iterator does not descend into linked folders either.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (!entry.is_symlink() && entry.is_regular_file())
            files.push_back(entry.path().lexically_relative(folder).generic_string());
    // A directory is walked in no fixed order; the expected lists are compared in sorted order.
    std::sort(files.begin(), files.end());
    return files;
}

// Drives one complete publish through both dialogs and requires it to succeed. Unlike a direct
// call of OnPublish, it also suits an FTP location, where the run may still be going when that
// call returns.
wxArrayString PublishAndWait(ViewedSite& site, const wxString& location, int scope)
{
    wxArrayString rows;
    bool ran = false;
    wxTEST_DIALOG(site.doc.OnFilePublish(),
                  ExpectDialog<CPublishDlg>([&](CPublishDlg* dialog) {
                      return ChoosePublish(dialog, location, scope, 0);
                  }),
                  ExpectDialog<CPublishWebsiteDlg>([&](CPublishWebsiteDlg* run) {
                      run->OnPublish();
                      // An upper limit only, so that a run that hangs fails the test instead of
                      // blocking it.
                      const wxDateTime end = wxDateTime::Now() + wxTimeSpan::Seconds(60);
                      while (!run->IsFinished() && wxDateTime::Now() < end)
                      {
                          // No modal loop is running, so events queued for the program are
                          // delivered only here; without this the run could not report its end.
                          wxTheApp->ProcessPendingEvents();
                          wxMilliSleep(10);
                      }
                      // Stays false when the time runs out, which fails the check after the
                      // dialogs.
                      ran = run->IsFinished();
                      EXPECT_TRUE(run->HasSucceeded()) << run->GetFirstFailure();
                      // Copied out now because the list belongs to the window, which is gone when
                      // the command returns.
                      rows = run->m_pLogList->GetStrings();
                      return wxID_OK;
                  }));
    EXPECT_TRUE(ran);
    return rows;
}
} // namespace

// A page published under a new name (another extension, a new name) takes
// the file it was published as before away from the location, on a folder
// and on an FTP server alike; a file there that this program did not write,
// or that is no longer what it wrote, stays, and a link is never followed.
TEST_F(PublishCommand, APageUnderANewNameTakesItsOldFileAwayAndNothingElse)
{
    // One FTP server serves all the cases; each case starts by emptying its folder.
    FtpStandIn stand{"orvelle-stale-ftp"};
    ASSERT_NE(stand.server.Port(), 0) << stand.server.StartError();
    const CPublishLocation& ftp = stand.location;
    const ScratchFolder& root = stand.root;
    // Lies beside the target, not in it, so that a link in the published folder can point out of
    // the location.
    const std::filesystem::path outside = scratch / "outside";

    using Files = std::vector<std::string>;
    struct Case
    {
        const char* what;
        // Between the two publishes, with the location's folder.
        std::function<void(ViewedSite&, const std::filesystem::path&)> change;
        int secondScope;
        // Without contact.html and contact.php, which are the same in all cases and are added
        // before comparing.
        Files files;              // regular files at the location at the end
        std::vector<const char*> lines;  // in the second run's log
    };
    // Gives both pages a new extension. The first item is the index page, so index.html and
    // docs/guide.html become names the site no longer uses.
    auto toPhp = [](ViewedSite& site) {
        site.doc.PageItems[0]->Page.FileExtension = "php";
        site.guide->Page.FileExtension = "php";
    };
    const std::vector<Case> cases = {
        {"html to php",
         [&](ViewedSite& site, const std::filesystem::path&) { toPhp(site); },
         0,
         {"docs/guide.php", "index.php"},
         {"Removed 'index.html': this page is now published under another name.",
          "Removed 'docs/guide.html': this page is now published under another name."}},
        {"php to html and a new name",
         [&](ViewedSite& site, const std::filesystem::path& target) {
             // Published as php first; then html, and the guide renamed.
             toPhp(site);
             // This case publishes three times: html before the change, php here, html again
             // afterwards. The last run must take away the php files, which shows that the record
             // follows each publish and not just the first.
             PublishAndWait(site, site.location, 0);
             EXPECT_EQ(PlainFilesBelow(target), (Files{"contact.html", "contact.php", "docs/guide.php", "index.php"}));
             site.doc.PageItems[0]->Page.FileExtension = "html";
             site.guide->Page.FileExtension = "html";
             site.guide->Name = "manual";
         },
         0,
         {"docs/manual.html", "index.html"},
         {"Removed 'index.php': this page is now published under another name.",
          "Removed 'docs/guide.php': this page is now published under another name."}},
        {"a file of that name changed after it was published",
         [&](ViewedSite& site, const std::filesystem::path& target) {
             // The page was published under this name, but its content is no longer what was
             // written, so the file now counts as the user's own.
             WriteText(target / "docs/guide.html", "<html>my own fix</html>");
             toPhp(site);
         },
         0,
         {"docs/guide.html", "docs/guide.php", "index.php"},
         {"Removed 'index.html': this page is now published under another name.",
          "Kept 'docs/guide.html': it is no longer the file this program published there."}},
        {"a link planted at the old name, to a copy of what was published",
         [&](ViewedSite& site, const std::filesystem::path& target) {
             // The copy has exactly the published content, so comparing content through the link
             // would find a match. Only noticing that the name is a link keeps it from being
             // removed.
             WriteText(outside / "victim.html", ReadFile(target / "docs/guide.html"));
             std::filesystem::remove(target / "docs/guide.html");
             std::filesystem::create_symlink(outside / "victim.html", target / "docs/guide.html");
             toPhp(site);
         },
         0,
         // The link still stands, pointing at the file outside.
         {"docs/guide.php", "index.php"},
         {"Removed 'index.html': this page is now published under another name.",
          "Kept 'docs/guide.html': it is no longer the file this program published there."}},
        {"only the pages published now",
         [&](ViewedSite& site, const std::filesystem::path&) { toPhp(site); },
         1,
         {"docs/guide.php", "index.html"},
         {"Removed 'docs/guide.html': this page is now published under another name."}},
    };
    for (const char* location : {"Disk", "Server"})
    {
        const bool onServer = wxString(location) == "Server";
        // The server's location points at www below its root, so both kinds of location can be
        // inspected as plain folders.
        const std::filesystem::path place = onServer ? root.Path() / "www" : target;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(location) + ": " + c.what);
            std::filesystem::remove_all(place);
            std::filesystem::remove_all(outside);
            // The record of published pages outlives a site object; left in place, it would carry
            // names from one case into the next.
            std::filesystem::remove(env.Home() / ".Orvelle/published-pages.txt");
            env.StoreLocations({LocalLocation("Disk", wxString(target.string())), ftp});
            // The user's own file, never published by this program, under
            // a name the site gives up.
            WriteText(place / "contact.html", "<html>mine</html>");

            ViewedSite site;
            site.location = location;
            // Setting the path is enough for the site to count as a saved one; no project file is
            // written.
            site.doc.ProjectPath = wxString((scratch / "site.zlv").string());
            wxString name = "contact";
            // The page is php from its first publish, so contact.html is the name an html version
            // would have had, yet no run has written it.
            site.doc.FindPageID(site.doc.AddPage(name, -1))->Page.FileExtension = "php";
            PublishAndWait(site, location, 0);
            // Fixes the starting point: the user's contact.html survived the first publish next to
            // contact.php.
            ASSERT_EQ(PlainFilesBelow(place), (Files{"contact.html", "contact.php", "docs/guide.html", "index.html"}));

            c.change(site, place);
            const wxArrayString rows = PublishAndWait(site, location, c.secondScope);

            Files expected = c.files;
            expected.push_back("contact.html");
            expected.push_back("contact.php");
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(PlainFilesBelow(place), expected);
            EXPECT_EQ(ReadFile(place / "contact.html"), "<html>mine</html>");
            for (const char* line : c.lines)
                EXPECT_NE(rows.Index(line), wxNOT_FOUND) << line << "\n" << wxJoin(rows, '\n');
            // True only in the case with the link, since the outside folder is emptied before each
            // case.
            if (std::filesystem::exists(outside / "victim.html"))
            {
                // Neither the link nor the file it points at was removed.
                EXPECT_TRUE(std::filesystem::is_symlink(place / "docs/guide.html"));
                EXPECT_NE(ReadFile(outside / "victim.html").find("<html"), std::string::npos);
            }
            // The record names no password.
            EXPECT_EQ(ReadFile(env.Home() / ".Orvelle/published-pages.txt").find("secret"), std::string::npos);
        }
    }
}

// A site never saved has its old page files taken away as a saved one does,
// on a folder and on an FTP server; once it is saved, its file goes on from
// what was published before.
TEST_F(PublishCommand, ASiteNeverSavedTakesItsOldPageFilesAwayAndKeepsItsRecordWhenSaved)
{
    FtpStandIn stand{"orvelle-unsaved-ftp"};
    ASSERT_NE(stand.server.Port(), 0) << stand.server.StartError();
    using Files = std::vector<std::string>;
    auto extension = [](ViewedSite& site, const char* extension) {
        site.doc.PageItems[0]->Page.FileExtension = extension;
        site.guide->Page.FileExtension = extension;
    };
    for (const char* location : {"Disk", "Server"})
    {
        SCOPED_TRACE(location);
        const std::filesystem::path place = wxString(location) == "Server" ? stand.root.Path() / "www" : target;
        std::filesystem::remove_all(place);
        std::filesystem::remove(env.Home() / ".Orvelle/published-pages.txt");
        // Left over from the round with the other location, where the site was saved under this
        // name.
        std::filesystem::remove(scratch / "site.zlv");
        env.StoreLocations({LocalLocation("Disk", wxString(target.string())), stand.location});

        ViewedSite site;
        site.location = location;
        // The premise of the test: without a project path the site has to be recognised in the
        // record by something else.
        ASSERT_TRUE(site.doc.ProjectPath.empty());
        PublishAndWait(site, location, 0);
        ASSERT_EQ(PlainFilesBelow(place), (Files{"docs/guide.html", "index.html"}));

        extension(site, "php");
        wxArrayString rows = PublishAndWait(site, location, 0);
        EXPECT_EQ(PlainFilesBelow(place), (Files{"docs/guide.php", "index.php"}));
        EXPECT_NE(rows.Index("Removed 'index.html': this page is now published under another name."), wxNOT_FOUND)
            << wxJoin(rows, '\n');

        // Saved, the site's file knows what the site published.
        ASSERT_TRUE(site.doc.OnSaveDocument(wxString((scratch / "site.zlv").string())));
        // The php files were published before the site was saved. That they are removed now shows
        // that the record moved over to the saved site.
        extension(site, "html");
        rows = PublishAndWait(site, location, 0);
        EXPECT_EQ(PlainFilesBelow(place), (Files{"docs/guide.html", "index.html"}));
        EXPECT_NE(rows.Index("Removed 'docs/guide.php': this page is now published under another name."),
                  wxNOT_FOUND)
            << wxJoin(rows, '\n');
        const std::string record = ReadFile(env.Home() / ".Orvelle/published-pages.txt");
        // Entries of a site without a file carry this mark; after saving, none may remain beside
        // those of the saved site.
        EXPECT_EQ(record.find("unsaved:"), std::string::npos) << record;

        // Another new site is not the one published before: the files it
        // does not write stay.
        ViewedSite other;
        other.location = location;
        extension(other, "php");
        PublishAndWait(other, location, 0);
        // The second site has the same page names but no history here, so it adds its php files
        // and leaves both html files of the first site in place.
        EXPECT_EQ(PlainFilesBelow(place), (Files{"docs/guide.html", "docs/guide.php", "index.html", "index.php"}));
    }
}
