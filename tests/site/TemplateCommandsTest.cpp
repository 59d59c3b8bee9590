// The main window's template commands: a new site from a template, saved
// where the user says (never over a file without asking), and a new page
// copied from one page of a template.

#include "mainframe/MainFrameFixture.h"

#include "editor/BaseTool.h"
#include "imagingdialogs/wxThumbnailCtrl.h"
#include "dialogs/CommandIds.h"
#include "document/DocumentSettings.h"
#include "foundation/UrlFunctions.h"
#include "site/SaveAsTemplateDlg.h"
#include "site/SelectTemplateDlg.h"
#include "site/SelectTemplateForPageDlg.h"
#include "site/SiteManagerDlg.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <functional>
#include <memory>

namespace
{
// Climbs two folders from the test data and goes down into resources/templates: /src/tests/data
// would give /src/resources/templates/Simple site.zlvt.
wxString ShippedSiteTemplate()
{
    // DirName takes the whole string as a folder. The plain constructor would take the last part
    // for a file name, and one RemoveLastDir would then go too far.
    wxFileName folder = wxFileName::DirName(ORVELLE_TEST_DATA_DIR);
    folder.RemoveLastDir();
    folder.RemoveLastDir();
    folder.AppendDir("resources");
    folder.AppendDir("templates");
    return folder.GetPath() + "/Simple site.zlvt";
}

// Asks the program for the folder, so that the tests put templates where the program itself looks
// for them.
wxString TemplateLibrary()
{
    return CSaveAsTemplateDlg::GetLibraryFolder();
}

// Copies the shipped template into the library under another name, since the name matters later:
// the save dialog proposes it, and the unpacked files lie in a folder called after it. The copy is
// checked with EXPECT because ASSERT cannot be used in a function that returns a value.
wxString InstallShippedTemplate(const wxString& name)
{
    const wxString path = TemplateLibrary() + "/" + name + ".zlvt";
    wxFileName::Mkdir(TemplateLibrary(), 0700, wxPATH_MKDIR_FULL);
    EXPECT_TRUE(wxCopyFile(ShippedSiteTemplate(), path));
    return path;
}

// Reads the bytes unchanged, in binary mode. A file that cannot be opened gives an empty string.
std::string NewSiteFileText(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string text;
    if (file.IsOpened())
    {
        text.resize(static_cast<size_t>(file.Length()));
        file.Read(text.data(), text.size());
    }
    return text;
}

// Stands in for the user at the template chooser. Under wxTEST_DIALOG, OnInvoked runs in place of
// the modal loop, and what it returns becomes the result of ShowModal.
class PickSiteTemplate : public wxExpectModalBase<CSelectTemplateDlg, PickSiteTemplate>
{
public:
    explicit PickSiteTemplate(const wxString& path) : m_path(path) {}

protected:
    int OnInvoked(CSelectTemplateDlg* dialog) const override
    {
        EXPECT_EQ(dialog->GetId(), 10021);
        EXPECT_EQ(dialog->GetTitle(), "Template Chooser");
        // Puts the path straight into the result member, past the gallery, so a test can also
        // answer OK with an empty path or with a template that does not exist.
        dialog->m_strTemplatePath = m_path;
        return wxID_OK;
    }

private:
    wxString m_path;
};

// Chooses a page by its thumbnail's name. Unlike PickSiteTemplate it sends the selection event, so
// the dialog's own handler has to work out the page id.
class PickTemplatePage : public wxExpectModalBase<CSelectTemplateForPageDlg, PickTemplatePage>
{
public:
    explicit PickTemplatePage(const wxString& page) : m_page(page) {}

protected:
    int OnInvoked(CSelectTemplateForPageDlg* dialog) const override
    {
        EXPECT_EQ(dialog->GetId(), 10036);
        EXPECT_EQ(dialog->GetTitle(), "New Page from Template");
        // The page of that name among the thumbnails.
        for (int i = 0; i < dialog->m_pPages->GetCount(); ++i)
        {
            if (dialog->m_pPages->GetItem(i)->GetFilename() == m_page)
            {
                wxThumbnailEvent chosen(wxEVT_COMMAND_THUMBNAIL_ITEM_SELECTED, CSelectTemplateForPageDlg::PagesId);
                chosen.SetEventObject(dialog->m_pPages);
                chosen.SetIndex(i);
                dialog->m_pPages->GetEventHandler()->ProcessEvent(chosen);
            }
        }
        // An empty name plays the user who cancels.
        if (m_page.empty())
            return wxID_CANCEL;
        // -1 means that no page is chosen. It would still be there if no thumbnail had the name or
        // if the dialog had ignored the event.
        EXPECT_NE(dialog->m_nPageID, -1) << m_page;
        return wxID_OK;
    }

private:
    wxString m_page;
};

// Answers the save dialog with a path, or cancels it when the path is empty. Message, proposed
// name and file types are noted beforehand, so a cancelled dialog can be checked as well.
class AnswerNewSitePath : public wxExpectModalBase<wxFileDialog, AnswerNewSitePath>
{
public:
    explicit AnswerNewSitePath(const wxString& path, wxString* title = nullptr) : m_path(path), m_title(title) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        if (m_title)
            *m_title = dialog->GetMessage() + " | " + dialog->GetFilename() + " | " + dialog->GetWildcard();
        // Checked on each use, since this flag is what makes the file dialog ask before an
        // existing file is chosen.
        EXPECT_TRUE(dialog->HasFlag(wxFD_OVERWRITE_PROMPT));
        dialog->SetPath(m_path);
        return m_path.empty() ? wxID_CANCEL : wxID_OK;
    }

private:
    wxString m_path;
    wxString* m_title;
};

// Hands the question out through a pointer, because OnInvoked is const and the object is a
// temporary inside wxTEST_DIALOG.
class AnswerReplaceQuestion : public wxExpectModalBase<wxMessageDialog, AnswerReplaceQuestion>
{
public:
    AnswerReplaceQuestion(int answer, wxString* text) : m_answer(answer), m_text(text) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        *m_text = dialog->GetMessage();
        return m_answer;
    }

private:
    int m_answer;
    wxString* m_text;
};

class TemplateCommandsTest : public MainFrameTest
{
protected:
    // The folder is just named here; tests that save into it create it first.
    wxString Folder() const { return wxGetHomeDir() + "/sites"; }
};
} // namespace

TEST_F(TemplateCommandsTest, NewSiteNameNeverReplacesAFileUnasked)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    // A folder with a dot in its name: "a.b/new" must still get its extension, so a dot counts in
    // the last part of the path alone.
    ASSERT_TRUE(wxFileName::Mkdir(Folder() + "/a.b", 0700, wxPATH_MKDIR_FULL));
    {
        // The inner block closes the file, so that its text is on disk before the frame looks at
        // it.
        wxFFile kept(Folder() + "/kept.zlv", "wb");
        kept.Write(std::string("keep me"));
    }
    struct Case
    {
        const char* typed;
        const char* question;  // asked about the file; empty: no question
        int answer;
        const char* result;
    };
    // "kept" has no extension and becomes kept.zlv, which exists. The file dialog has seen just
    // the typed name "kept" and had nothing to ask about, so the question must come after the name
    // is completed. "site.old" has an extension and keeps it, and the empty path of a cancelled
    // dialog stays empty.
    const Case cases[] = {
        {"new", "", 0, "new.zlv"},
        {"a.b/new", "", 0, "a.b/new.zlv"},
        {"site.old", "", 0, "site.old"},
        {"kept", "kept.zlv already exists.\nDo you want to replace it?", wxID_NO, ""},
        {"kept", "kept.zlv already exists.\nDo you want to replace it?", wxID_YES, "kept.zlv"},
        {"", "", 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // An empty entry is passed on as it is; joined to the folder it would no longer be empty.
        const wxString typed = *c.typed ? Folder() + "/" + c.typed : wxString();
        wxString path, question;
        if (*c.question)
        {
            // wxTEST_DIALOG reports a failure when the expected question does not come. In the
            // other branch no dialog is expected, and question must stay empty.
            wxTEST_DIALOG(path = frame->CompleteNewSitePath(typed), AnswerReplaceQuestion(c.answer, &question));
        }
        else
        {
            path = frame->CompleteNewSitePath(typed);
        }
        EXPECT_EQ(path, *c.result ? Folder() + "/" + c.result : wxString());
        EXPECT_EQ(question, *c.question ? Folder() + "/" + c.question : wxString());
    }
    // The file dialog proposes the template's name and asks before it
    // replaces a file itself.
    wxString title;
    // The template need not exist, because just its name is used: "/x/Shop.zlvt" gives the
    // proposal "Shop".
    wxTEST_DIALOG(frame->AskNewSitePath("/x/Shop.zlvt"), AnswerNewSitePath(wxString(), &title));
    EXPECT_EQ(title, "Save Web Site As | Shop | Orvelle Files (*.zlv)|*.zlv|All Files (*.*)|*.*||");
    // Even after the answer Yes the file holds its old text, since completing the path asks and
    // does not write.
    EXPECT_EQ(NewSiteFileText(Folder() + "/kept.zlv"), "keep me");
}

TEST_F(TemplateCommandsTest, NewSiteFromTemplateIsSavedWithTheTemplatesPages)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    // Not kept in a variable: the template registers itself with the manager, which deletes it.
    new wxDocTemplate(&m_manager, "Orvelle", "*.zlv", "", "zlv", "Orvelle Document", "Orvelle View",
                      wxCLASSINFO(CZelvanDoc), wxCLASSINFO(CZelvanView));
    // With room for one document, the manager closes the open one before it makes another.
    m_manager.SetMaxDocsOpen(1);
    // A static that outlives this test, so the last line sets it to 16000 and 16005 does not reach
    // the tests that follow.
    CBaseTool::g_toolType = 16005;
    const wxString shop = InstallShippedTemplate("Shop");
    ASSERT_TRUE(wxFileName::Mkdir(Folder(), 0700, wxPATH_MKDIR_FULL));

    // Cancelled anywhere: nothing made.
    wxTEST_DIALOG(::Command(frame, ID_FILE_NEW_FROM_TEMPLATE), PickSiteTemplate(""));
    // The chooser is answered with OK but the template is gone. No file dialog is expected, so the
    // command has to stop before it asks where to save.
    wxTEST_DIALOG(::Command(frame, ID_FILE_NEW_FROM_TEMPLATE), PickSiteTemplate(TemplateLibrary() + "/Gone.zlvt"));
    wxTEST_DIALOG(::Command(frame, ID_FILE_NEW_FROM_TEMPLATE), PickSiteTemplate(shop), AnswerNewSitePath(""));
    EXPECT_EQ(m_manager.GetDocuments().GetCount(), 0u);

    // What the command does with the path the user gave. The template's
    // files are copied beside the new project even with the setting off,
    // and the site is among the recent files.
    const auto assetSetting = CDocumentSettings::EnableAssetManagement;
    // A lambda without captures, put in place of the setting. The old value returns before the
    // ASSERT on the result, so a failure cannot leave the setting switched off for later tests.
    CDocumentSettings::EnableAssetManagement = [] { return false; };
    const size_t history = m_manager.GetHistoryFilesCount();
    const bool made = frame->NewSiteFromTemplate(shop, Folder() + "/mine.zlv");
    CDocumentSettings::EnableAssetManagement = assetSetting;
    ASSERT_TRUE(made);
    ASSERT_EQ(m_manager.GetDocuments().GetCount(), 1u);
    auto* doc = wxDynamicCast(m_manager.GetCurrentDocument(), CZelvanDoc);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(m_manager.GetHistoryFilesCount(), history + 1);
    EXPECT_EQ(m_manager.GetHistoryFile(0), Folder() + "/mine.zlv");
    EXPECT_EQ(m_manager.GetLastDirectory(), Folder());
    int localFiles = 0;
    // Checks one file name. Empty names and web addresses are passed over; anything else must
    // exist in the folder named after the project, so /sites/mine.zlv has its files in
    // /sites/mine/.
    const auto beside = [&](wxString& file) {
        if (!file.empty() && !IsURL(file))
        {
            // Counted so that the walk cannot pass by finding nothing to check.
            ++localFiles;
            EXPECT_TRUE(file.StartsWith(Folder() + "/mine/")) << file;
            EXPECT_TRUE(wxFileExists(file)) << file;
        }
        return true;
    };
    // A std::function, because the lambda has to call itself for the entries inside folders.
    std::function<void(CArrayPageItem&)> walk = [&](CArrayPageItem& items) {
        for (CZelvanPageItem* item : items)
        {
            for (int index = 0; index < item->Page.GetAssetCount(); ++index)
            {
                // A named copy, since beside takes a reference that a temporary cannot bind to.
                wxString file = item->Page.GetAssetFileName(index);
                beside(file);
            }
            for (CZelvanObject* object : item->Page.Objects)
                object->VisitLocalFiles(beside);
            walk(item->Items);
        }
    };
    walk(doc->PageItems);
    EXPECT_GT(localFiles, 0);
    EXPECT_EQ(doc->GetFilename(), Folder() + "/mine.zlv");
    EXPECT_EQ(doc->GetTitle(), "mine.zlv");
    // Three entries at the top: index, contact and the about folder. The history page lies inside
    // about, so FindPageName must search below the top level as well.
    ASSERT_EQ(doc->PageItems.size(), 3u);
    EXPECT_EQ(doc->PageItems[0]->Name, "index");
    EXPECT_NE(doc->FindPageName("history"), nullptr);
    // The site was saved while it was made, so it starts without unsaved changes.
    EXPECT_FALSE(doc->IsModified());
    // The file holds the template's site.
    CZelvanDoc reread;
    // A second document reads the file, which shows that the pages were saved and are not just
    // held in memory.
    ASSERT_TRUE(reread.OnOpenDocument(Folder() + "/mine.zlv"));
    ASSERT_EQ(reread.PageItems.size(), 3u);
    EXPECT_NE(reread.FindPageName("contact"), nullptr);
    // The site tree shows it.
    wxTreeCtrl* tree = frame->m_pSiteManager->m_pTree;
    EXPECT_EQ(TreeText(tree, tree->GetRootItem()), "index,contact,about[history]");
    // Without unsaved changes, closing has no reason to ask a question that nobody here would
    // answer.
    doc->Modify(false);
    m_manager.CloseDocuments(true);
    CBaseTool::g_toolType = 16000;
}

// Sites made from one template leave one copy of its files in the
// program's data folder, however many there are; each site finds its
// pictures, opened again too.
TEST_F(TemplateCommandsTest, SitesFromOneTemplateLeaveOneCopyOfItsFiles)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    new wxDocTemplate(&m_manager, "Orvelle", "*.zlv", "", "zlv", "Orvelle Document", "Orvelle View",
                      wxCLASSINFO(CZelvanDoc), wxCLASSINFO(CZelvanView));
    m_manager.SetMaxDocsOpen(1);
    const wxString shop = InstallShippedTemplate("Shop");
    ASSERT_TRUE(wxFileName::Mkdir(Folder(), 0700, wxPATH_MKDIR_FULL));
    const wxString unpacked = CDocumentSettings::UserDataFolder() + "/templatedata";
    // Lists the files of the folder and its subfolders. The result is sorted because a folder's
    // order is not fixed, and the lists are compared as they stand.
    const auto entries = [](const wxString& folder) {
        wxArrayString files;
        wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
        files.Sort();
        return files;
    };
    wxArrayString first;
    for (const char* name : {"one", "two", "three"})
    {
        SCOPED_TRACE(name);
        const wxString path = Folder() + "/" + name + ".zlv";
        ASSERT_TRUE(frame->NewSiteFromTemplate(shop, path));
        // Filled after the first site; the second and third must then leave exactly the same list.
        if (first.empty())
            first = entries(unpacked);
        EXPECT_EQ(entries(unpacked), first);
        // Closed before the file is opened again, so that the pictures are found from what was
        // saved.
        m_manager.CloseDocuments(true);
        CZelvanDoc reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(path));
        const wxString header = reopened.PageItems.at(0)->Page.BackgroundImage;
        EXPECT_EQ(header, Folder() + "/" + name + "/header.png");
        EXPECT_TRUE(wxFileExists(header)) << header;
    }
    // If nothing had been unpacked, the three lists would agree by being empty.
    ASSERT_FALSE(first.empty());
    for (const wxString& file : first)
        EXPECT_TRUE(file.StartsWith(unpacked + "/Shop/")) << file;
}

TEST_F(TemplateCommandsTest, PageFromTemplateIsAddedAtTheTopUnderAFreeName)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    auto site = std::make_unique<ShownSite>(frame);
    frame->RebuildSiteTree(site->doc);
    wxTreeCtrl* tree = frame->m_pSiteManager->m_pTree;
    InstallShippedTemplate("Simple");
    // The steps build on one another: tree is the whole site tree after the step, so the order of
    // the rows matters.
    struct Case
    {
        const char* page;
        const char* added;  // the new page's name
        const char* tree;
    };
    // The first "history" is free and is taken as it is. "index" is in use and becomes page1; the
    // second "history" finds page1 taken too and becomes page2.
    const Case cases[] = {
        {"history", "history", "index,history"},
        {"contact", "contact", "index,history,contact"},
        // A name the site has, in any letter case: a fresh one.
        {"index", "page1", "index,history,contact,page1"},
        {"history", "page2", "index,history,contact,page1,page2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page);
        // Cleared before each step, so that the check for changes below speaks for this command
        // alone.
        site->doc.Modify(false);
        wxTEST_DIALOG(::Command(frame, ID_PAGE_FROM_TEMPLATE), PickTemplatePage(c.page));
        EXPECT_EQ(TreeText(tree, tree->GetRootItem()), c.tree);
        // New pages go to the end of the top level, even history, which lies inside a folder in
        // the template.
        CZelvanPageItem* added = site->doc.PageItems.back();
        EXPECT_EQ(added->Name, c.added);
        EXPECT_EQ(added->Page.ReservedText, c.added);
        // The copy must point to its own entry and to this document, and not back to the template
        // it was read from.
        EXPECT_EQ(added->Page.PageItem, added);
        EXPECT_EQ(added->Page.ParentDocument, &site->doc);
        EXPECT_EQ(site->view->m_pPageItem, added);
        EXPECT_TRUE(site->doc.IsModified());
        wxTreeItemId chosen = tree->GetSelection();
        EXPECT_EQ(frame->GetPageItem(chosen), added);
    }
    // The copy keeps the template page's own settings.
    EXPECT_EQ(site->doc.FindPageName("history")->Page.Title, "Our story");
    // Cancelled: nothing added.
    wxTEST_DIALOG(::Command(frame, ID_PAGE_FROM_TEMPLATE), PickTemplatePage(wxString()));
    // The page the site started with and the four added above.
    EXPECT_EQ(site->doc.PageItems.size(), 5u);
    // The tree belongs to the frame and outlives the site. Its items lead to the site's pages, so
    // they are removed before the document goes.
    tree->DeleteAllItems();
    site.reset();
}
