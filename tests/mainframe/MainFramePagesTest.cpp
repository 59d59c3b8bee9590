/*
 * Drives the site tree, the open page, the property inspector and the Object Manager through the
 * frame's commands and checks that they agree afterwards. SetUp opens the frame and builds the
 * tree from a site with one page; the tests then pick an entry with Choose, send a command and
 * compare the tree as text, the page returned by Open and what the panes show. Modal dialogs are
 * answered by wxTEST_DIALOG hooks such as AnswerName. What a command does depends on the
 * selection, and adding a page moves it, so the order of these calls matters.
 */
#include "mainframe/MainFrameFixture.h"
#include "html/HtmlRichTextCtrl.h"
#include "support/TestSupport.h"

#include "dialogs/PageHtmlDlg.h"
#include "document/ZelvanPage.h"
#include "dialogs/CommandIds.h"
#include "mainframe/ObjectManagerDlg.h"
#include "site/SiteManagerDlg.h"

#include <wx/aui/auibar.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/manager.h>
#include <wx/testing.h>
#include <wx/textdlg.h>
#include <wx/treectrl.h>

namespace
{
// The frame showing a site of one page, "index", with its site tree built.
class PageCommandsTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        frame = OpenFrame();
        // The Object Manager's pane is shown first, because several tests read its tree.
        frame->m_auiManager.GetPane("ObjectManager").Show();
        frame->m_auiManager.Update();
        site = std::make_unique<ShownSite>(frame);
        tree = frame->m_pSiteManager->m_pTree;
        // The tree is filled from the document, so the site has to exist by now. The root ends up
        // chosen, which the toolbar test relies on.
        frame->RebuildSiteTree(site->doc);
    }
    void TearDown() override
    {
        // The tree goes first because its entries lead to page items of the document, which is
        // about to be destroyed. The site in turn goes before the frame it was shown in.
        tree->DeleteAllItems();
        site.reset();
        MainFrameTest::TearDown();
    }

    // The leading "::" reaches the fixture's free function; the member of the same name would hide
    // it.
    void Command(int id) { ::Command(frame, id); }
    // Chooses the page's entry (the root for null) as the user does.
    void Choose(CZelvanPageItem* item)
    {
        const wxTreeItemId entry = item ? frame->FindItem(item->PageID) : tree->GetRootItem();
        // A failed assertion leaves only this helper and not the test that called it, so the test
        // goes on with the selection it had.
        ASSERT_TRUE(entry.IsOk());
        tree->SelectItem(entry);
    }
    CZelvanPageItem* Page(const wxString& name) { return site->doc.FindPageName(name); }
    // Null when no page is open, as after closing the site.
    CZelvanPageItem* Open() const { return site->view->m_pPageItem; }
    wxString Tree() const { return TreeText(tree, tree->GetRootItem()); }
    // Null when the inspector has no such row. The tests use "Width" to tell whether a page's rows
    // are shown.
    wxPGProperty* Row(const wxString& name) { return frame->m_pPropertyGrid->GetPage(0)->GetPropertyByName(name); }

    CMainFrame* frame = nullptr;
    std::unique_ptr<ShownSite> site;
    wxTreeCtrl* tree = nullptr;
};
} // namespace

TEST_F(PageCommandsTest, NewPagesFoldersAndFilesGoWhereTheTreeSays)
{
    REQUIRE_DISPLAY();
    // Under the chosen page, opened and chosen.
    Choose(site->item);
    // Clears the flag so that IsModified below reports what the command itself has done.
    site->doc.Modify(false);
    Command(ID_PAGE_ADD);
    CZelvanPageItem* first = Page("page1");
    ASSERT_NE(first, nullptr);
    // Brackets hold the children, commas part siblings, and the root is left out: page1 lies under
    // index here.
    EXPECT_EQ(Tree(), "index[page1]");
    EXPECT_EQ(Open(), first);
    wxTreeItemId chosen = tree->GetSelection();
    EXPECT_EQ(frame->GetPageItem(chosen), first);
    EXPECT_TRUE(site->doc.IsModified());
    // The inspector has followed to the new page and shows its rows.
    EXPECT_NE(Row("Width"), nullptr);

    // A folder only under a folder or the root.
    Choose(site->item);
    frame->OnFolderAdd();
    // A page was chosen, so nothing is added. Two lines further on the same call with the root
    // chosen makes the folder.
    EXPECT_EQ(Tree(), "index[page1]");
    Choose(nullptr);
    frame->OnFolderAdd();
    EXPECT_EQ(Tree(), "index[page1],folder1");

    // Files under the chosen page, in order, not opened.
    Choose(first);
    wxArrayString files;
    // "b" is put before "a" on purpose: the result must keep the given order and not sort the
    // names.
    files.Add("/tmp/b.html");
    files.Add("/tmp/a.htm");
    // Called directly, so no file dialog comes up. The entries get the bare file name,
    // "/tmp/b.html" becoming "b.html".
    frame->AddExternalFiles(files);
    EXPECT_EQ(Tree(), "index[page1[b.html,a.htm]],folder1");
    EXPECT_EQ(Open(), first);

    // With a file chosen a new page goes to the top level; choosing the
    // file or the folder leaves the canvas where it is.
    Choose(site->doc.FindPageName("b.html"));
    // A file is not a page that can be opened, so the canvas stays with page1.
    EXPECT_EQ(Open(), first);
    Command(ID_PAGE_ADD);
    // A file cannot hold pages, so page2 does not go under b.html but to the end of the top level.
    EXPECT_EQ(Tree(), "index[page1[b.html,a.htm]],folder1,page2");
    EXPECT_EQ(Open(), Page("page2"));
    Choose(Page("folder1"));
    EXPECT_EQ(Open(), Page("page2"));
}

TEST_F(PageCommandsTest, ChoosingAPageSizesTheCanvasToIt)
{
    REQUIRE_DISPLAY();
    Choose(nullptr);
    Command(ID_PAGE_ADD);
    CZelvanPageItem* large = Page("page1");
    large->Page.AutomaticPageSize = false;
    // Set after the page has been opened, so the canvas does not know this size yet. index is
    // chosen first, which makes choosing this page a real change.
    large->Page.PageSize = wxSize(2000, 1500);
    site->item->Page.AutomaticPageSize = false;
    site->item->Page.PageSize = wxSize(1800, 1400);
    Choose(site->item);
    // The canvas is 25 larger than the page each way: 1800 + 25 = 1825 and 1400 + 25 = 1425. The
    // automatic size is switched off so that PageSize is the size in force.
    EXPECT_EQ(frame->m_pCanvas->GetVirtualSize(), wxSize(1825, 1425));
    Choose(large);
    EXPECT_EQ(Open(), large);
    EXPECT_EQ(frame->m_pCanvas->GetVirtualSize(), wxSize(2025, 1525));
}

TEST_F(PageCommandsTest, CloneCopiesTheObjectsIntoANewSiblingAndOpensIt)
{
    REQUIRE_DISPLAY();
    // Gives the source page one object, so that the test can tell a copied object from a shared
    // one.
    site->Add(new CZelvanObject(wxRect(5, 5, 50, 20)), "Title");
    Choose(site->item);
    Command(ID_PAGE_CLONE);
    CZelvanPageItem* clone = Page("page1");
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(Tree(), "index,page1");
    EXPECT_EQ(Open(), clone);
    ASSERT_EQ(clone->Page.Objects.size(), 1u);
    // The pointers must differ: a shared object would change on both pages with each edit.
    EXPECT_NE(clone->Page.Objects[0], site->item->Page.Objects[0]);
    EXPECT_EQ(clone->Page.Objects[0]->Name, "Title");
    // The copy has to name the clone as its page. A plain copy of the fields would still point to
    // the page it came from.
    EXPECT_EQ(clone->Page.Objects[0]->PageItem, clone);

    // A folder is not cloned.
    Choose(nullptr);
    // The new folder is chosen by being added, so the clone command that follows is aimed at it.
    frame->OnFolderAdd();
    Command(ID_PAGE_CLONE);
    EXPECT_EQ(Tree(), "index,page1,folder1");
}

TEST_F(PageCommandsTest, RemovingAsksFirstAndOpensTheFirstPageThroughOpenPage)
{
    REQUIRE_DISPLAY();
    // The only top-level item stays, without a question.
    Choose(site->item);
    // There is no dialog hook around this call, since the command has to give up before it asks.
    Command(ID_PAGE_REMOVE);
    EXPECT_EQ(Tree(), "index");

    // index is still chosen, so this page goes under it; the next one is added with the root
    // chosen and lands at the top level.
    Command(ID_PAGE_ADD);
    CZelvanPageItem* second = Page("page1");
    Choose(nullptr);
    Command(ID_PAGE_ADD);
    CZelvanPageItem* third = Page("page2");
    auto* shown = new CZelvanObject(wxRect(0, 0, 30, 30));
    // The object goes to the page that will be deleted and is selected, so that both the inspector
    // and the selection point to something about to vanish.
    site->doc.Add(third, shown);
    shown->Name = "OnThird";
    site->view->Select(shown, false);
    ASSERT_EQ(frame->m_pPropertyObject, shown);
    ASSERT_EQ(Open(), third);

    // "No" keeps everything.
    Choose(third);
    // Covers the refusal with the same selection that is removed for good further down.
    wxTEST_DIALOG(Command(ID_PAGE_REMOVE), wxExpectModal<wxMessageDialog>(wxID_NO));
    EXPECT_EQ(Tree(), "index[page1],page2");

    // Removing the open page opens the first one: the inspector shows its
    // rows, the Object Manager its objects, and edits reach it.
    site->doc.Modify(false);
    wxTEST_DIALOG(Command(ID_PAGE_REMOVE), wxExpectModal<wxMessageDialog>(wxID_YES));
    EXPECT_EQ(Tree(), "index[page1]");
    // The page has left the document as well as the tree.
    EXPECT_EQ(Page("page2"), nullptr);
    EXPECT_EQ(Open(), site->item);
    EXPECT_TRUE(site->doc.IsModified());
    // The object shown before was on the removed page, so the inspector must have let go of it,
    // and so must the selection checked next.
    EXPECT_EQ(frame->m_pPropertyObject, nullptr);
    EXPECT_TRUE(site->view->m_selection.IsEmpty());
    wxTreeCtrl* objects = frame->m_pObjectManager->m_pTree;
    EXPECT_EQ(objects->GetItemText(objects->GetRootItem()), "index");
    site->item->Page.AutomaticPageSize = false;
    // ChangePropertyValue acts like an edit by the user and sends the change event. That 812
    // arrives in index proves that the inspector is tied to the page now open.
    frame->m_pPropertyGrid->GetGrid()->ChangePropertyValue("Width", 812L);
    EXPECT_EQ(site->item->Page.PageSize.GetWidth(), 812);

    // A nested page that is not open goes too, and the first page stays open.
    Choose(second);
    wxTEST_DIALOG(Command(ID_PAGE_REMOVE), wxExpectModal<wxMessageDialog>(wxID_YES));
    EXPECT_EQ(Tree(), "index");
    EXPECT_EQ(Open(), site->item);
}

// Notes which page's HTML the dialog shows, and closes it.
class NotePageHtml : public wxExpectModalBase<CPageHtmlDlg>
{
public:
    explicit NotePageHtml(wxString* html) : m_html(html) {}

protected:
    // Runs in place of showing the dialog, and what it returns becomes the result of ShowModal.
    // The method is const, so the text leaves through the pointer, which has to stay valid until
    // the dialog has been handled.
    int OnInvoked(CPageHtmlDlg* dialog) const override
    {
        *m_html = dialog->m_pageHtml;
        return wxID_CANCEL;
    }

private:
    wxString* m_html;
};

TEST_F(PageCommandsTest, PageHtmlShowsTheChosenPageOrTheOpenOne)
{
    REQUIRE_DISPLAY();
    site->item->Page.Title = "Open page";
    Choose(nullptr);
    frame->OnFolderAdd();
    Command(ID_PAGE_HTML); // a folder: no dialog

    Choose(nullptr);
    Command(ID_PAGE_ADD);
    // The two pages get different titles, so the HTML tells which of them was used.
    Page("page1")->Page.Title = "Chosen page";
    Choose(Page("page1"));
    wxString html;
    wxTEST_DIALOG(Command(ID_PAGE_HTML), NotePageHtml(&html));
    EXPECT_NE(html.Find("<title>Chosen page</title>"), wxNOT_FOUND) << html;

    // The root chosen: the open page.
    Choose(site->item);
    // Choosing index opens it, and choosing the root afterwards leaves it open. With no page
    // chosen, the command falls back to the open one.
    Choose(nullptr);
    wxTEST_DIALOG(Command(ID_PAGE_HTML), NotePageHtml(&html));
    EXPECT_NE(html.Find("<title>Open page</title>"), wxNOT_FOUND) << html;
}

namespace
{
// Answers the name dialog: OK with the answer, or Cancel; notes the
// caption and the starting text.
class AnswerName : public wxExpectModalBase<wxTextEntryDialog>
{
public:
    // seen must outlive the hook, as OnInvoked writes the caption and the old text to it.
    AnswerName(const wxString& answer, bool ok, wxString* seen) : m_answer(answer), m_ok(ok), m_seen(seen) {}

protected:
    int OnInvoked(wxTextEntryDialog* dialog) const override
    {
        *m_seen = dialog->GetTitle() + "|" + dialog->GetValue();
        // This overwrites the starting text, so that has to be noted before. The answer is set for
        // Cancel too, which shows that a cancelled dialog's text is ignored.
        dialog->SetValue(m_answer);
        return m_ok ? wxID_OK : wxID_CANCEL;
    }

private:
    wxString m_answer;
    bool m_ok;
    wxString* m_seen;
};

// Notes the file dialog's title and cancels it.
class NoteFileDialog : public wxExpectModalBase<wxFileDialog>
{
public:
    explicit NoteFileDialog(wxString* title) : m_title(title) {}

protected:
    // GetMessage is the title given to a wxFileDialog. Cancelling ends the command before any file
    // is added.
    int OnInvoked(wxFileDialog* dialog) const override
    {
        *m_title = dialog->GetMessage();
        return wxID_CANCEL;
    }

private:
    wxString* m_title;
};
} // namespace

TEST_F(PageCommandsTest, RenameGivesASafeUniqueNameOrNothing)
{
    REQUIRE_DISPLAY();
    Choose(nullptr);
    Command(ID_PAGE_ADD);   // page1, opened
    Choose(nullptr);
    frame->OnFolderAdd();   // folder1
    CZelvanPageItem* page = Page("page1");
    CZelvanPageItem* sibling = site->item;
    // The name is set directly and so does not reach the tree; the next line writes it there by
    // hand. This sibling is what "my page" will collide with once its space is replaced.
    sibling->Name = "my_page";
    tree->SetItemText(frame->FindItem(sibling->PageID), "my_page");
    ASSERT_EQ(Open(), page);
    wxTreeCtrl* objects = frame->m_pObjectManager->m_pTree;

    struct Case
    {
        const char* typed;
        bool ok;           // OK, else Cancel
        const char* name;  // the name afterwards
    };
    const Case cases[] = {
        {"Home", true, "Home"},
        {"About us", true, "About_us"},
        {"My Page?", true, "My_Page_"},
        {"../x", true, ".._x"},
        {"a/b\\c|d*e:f<g>h'i", true, "a_b_c_d_e_f_g_h_i"},
        {"Other", false, "a_b_c_d_e_f_g_h_i"},       // cancelled
        {"", true, "a_b_c_d_e_f_g_h_i"},             // empty
        {"FOLDER1", true, "a_b_c_d_e_f_g_h_i"},      // a sibling's, in other letters
        {"my page", true, "a_b_c_d_e_f_g_h_i"},      // a sibling's once made safe
        {"A_B_C_D_E_F_G_H_I", true, "A_B_C_D_E_F_G_H_I"}, // its own name, in other letters
    };
    // The name before the current case: the dialog has to offer it, and the document may count as
    // modified only if the new name differs from it.
    wxString before = "page1";
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.typed);
        site->doc.Modify(false);
        wxString seen;
        // The focus is not in the site tree: the open page is renamed.
        frame->m_pCanvas->SetFocus();
        wxTEST_DIALOG(Command(ID_PAGE_RENAME), AnswerName(test.typed, test.ok, &seen));
        // The hook has noted the caption, a bar and the starting text, for the first case "Rename
        // page|page1".
        EXPECT_EQ(seen, "Rename page|" + before);
        EXPECT_EQ(page->Name, test.name);
        EXPECT_EQ(tree->GetItemText(frame->FindItem(page->PageID)), test.name);
        // The page's copy of the name, the tree's entry and the Object Manager's root all have to
        // follow, and all have to stay when the name is refused.
        EXPECT_EQ(page->Page.ReservedText, test.name);
        EXPECT_EQ(objects->GetItemText(objects->GetRootItem()), test.name);
        EXPECT_EQ(site->doc.IsModified(), before != test.name);
        before = test.name;
    }
    // Renaming neither moves nor sorts the entries: the page keeps its place between index, now
    // "my_page", and the folder.
    EXPECT_EQ(Tree(), "my_page,A_B_C_D_E_F_G_H_I,folder1");

    // A page's own copy of its name follows only while it was the same.
    page->Page.ReservedText = "kept";
    wxString seen;
    wxTEST_DIALOG(Command(ID_PAGE_RENAME), AnswerName("Contact", true, &seen));
    EXPECT_EQ(page->Name, "Contact");
    EXPECT_EQ(page->Page.ReservedText, "kept");
}

TEST_F(PageCommandsTest, SiteTreeRenamesItsSelectionAndAnEditedLabel)
{
    REQUIRE_DISPLAY();
    CSiteManagerDlg* pane = frame->m_pSiteManager;
    Choose(nullptr);
    frame->OnFolderAdd();
    CZelvanPageItem* folder = Page("folder1");
    Choose(folder);
    wxString seen;
    wxCommandEvent rename(wxEVT_MENU, ID_FOLDER_RENAME);
    // The event is sent to the pane and names it as its source, so the pane renames its own
    // selection. The open page is index, which makes a wrong target visible.
    rename.SetEventObject(pane);
    wxTEST_DIALOG(pane->ProcessWindowEvent(rename), AnswerName("Images", true, &seen));
    EXPECT_EQ(seen, "Rename folder|folder1");
    EXPECT_EQ(folder->Name, "Images");
    // The open page keeps its name and the Object Manager its root.
    EXPECT_EQ(site->item->Name, "index");

    // The root is never renamed.
    wxTreeItemId root = tree->GetRootItem();
    const wxString site_name = tree->GetItemText(root);
    // No hook is set because the root must be turned away before a dialog opens.
    pane->RenameItem(root);
    EXPECT_EQ(tree->GetItemText(root), site_name);

    // A label edited in place: the safe name, or nothing; the tree never
    // takes the text as typed.
    struct Case
    {
        const char* typed;
        bool cancelled;
        const char* name;
    };
    // "INDEX" is refused because it equals the page "index" apart from case. The empty text and
    // the cancelled edit also leave the name that the first case gave.
    const Case cases[] = {
        {"Photo album", false, "Photo_album"},
        {"INDEX", false, "Photo_album"},
        {"", false, "Photo_album"},
        {"Other", true, "Photo_album"},
    };
    const wxTreeItemId entry = frame->FindItem(folder->PageID);
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.typed);
        // The edit is played with two events made by hand, so no text field opens. m_LabelEditing
        // has to be true exactly between them.
        wxTreeEvent begin(wxEVT_TREE_BEGIN_LABEL_EDIT, tree, entry);
        tree->GetEventHandler()->ProcessEvent(begin);
        EXPECT_TRUE(pane->m_LabelEditing);
        wxTreeEvent end(wxEVT_TREE_END_LABEL_EDIT, tree, entry);
        end.SetLabel(test.typed);
        end.SetEditCanceled(test.cancelled);
        tree->GetEventHandler()->ProcessEvent(end);
        EXPECT_FALSE(pane->m_LabelEditing);
        EXPECT_EQ(folder->Name, test.name);
        EXPECT_EQ(tree->GetItemText(entry), test.name);
        // Left allowed, the tree would show the text as typed after the handler returns. The
        // handler therefore vetoes the event and sets the label itself; a cancelled edit needs no
        // veto.
        EXPECT_TRUE(test.cancelled || !end.IsAllowed());
    }
    wxTreeEvent begin(wxEVT_TREE_BEGIN_LABEL_EDIT, tree, root);
    tree->GetEventHandler()->ProcessEvent(begin);
    // The root's edit is refused at its start, so the flag must stay false: no end event would
    // come to reset it.
    EXPECT_FALSE(begin.IsAllowed());
    EXPECT_FALSE(pane->m_LabelEditing);
}

TEST_F(PageCommandsTest, RenamePageTakesTheTreesChoiceOnlyWhileTheTreeHasTheFocus)
{
    REQUIRE_DISPLAY();
    // Only a shown window can take the keyboard focus.
    frame->Show();
    Choose(nullptr);
    frame->OnFolderAdd();
    Choose(Page("folder1"));
    // The tree has the folder chosen while index is the open page, so the caption tells which of
    // the two the command has taken.
    ASSERT_EQ(Open(), site->item);
    struct Case
    {
        wxWindow* focus;
        const char* caption;
    };
    const Case cases[] = {
        {tree, "Rename folder|folder1"},
        {frame->m_pCanvas, "Rename page|index"},
    };
    for (const Case& test : cases)
    {
        test.focus->SetFocus();
        // The focus can arrive later than the call, so events are handled for up to 20 rounds of
        // 10 ms, about 200 ms, until it is there.
        for (int i = 0; i < 20 && wxWindow::FindFocus() != test.focus; ++i)
        {
            wxTheApp->Yield();
            wxMilliSleep(10);
        }
        // Without the focus the case would test the wrong branch, so the test is skipped rather
        // than failed.
        if (wxWindow::FindFocus() != test.focus)
            GTEST_SKIP() << "the display gives no keyboard focus";
        wxString seen;
        // Cancelled, so both names are still the old ones for the next case.
        wxTEST_DIALOG(Command(ID_PAGE_RENAME), AnswerName("", false, &seen));
        EXPECT_EQ(seen, test.caption);
    }
    // The root chosen while the tree has the focus: nothing to rename.
    Choose(nullptr);
    tree->SetFocus();
    Command(ID_PAGE_RENAME);
}

TEST_F(PageCommandsTest, SiteTreeToolbarAndMenusReachTheFramesCommands)
{
    REQUIRE_DISPLAY();
    CSiteManagerDlg* pane = frame->m_pSiteManager;
    // The event starts at the toolbar and travels up through its parents like a click on a button
    // would, so the result tells whether a handler on the way has taken it.
    auto send = [pane](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(pane->m_pToolBar);
        return pane->m_pToolBar->ProcessWindowEvent(event);
    };
    // An id that no handler answers counts as enabled, as the toolkit treats it too.
    auto enabled = [pane](int id) {
        wxUpdateUIEvent event(id);
        event.SetEventObject(pane->m_pToolBar);
        pane->m_pToolBar->ProcessWindowEvent(event);
        return !event.GetSetEnabled() || event.GetEnabled();
    };
    // Fills a menu that is never shown and returns its labels without "&" and shortcuts, joined by
    // commas, with "-" for a separator.
    auto menu = [pane]() {
        wxMenu items;
        pane->FillContextMenu(items);
        wxString labels;
        for (const wxMenuItem* item : items.GetMenuItems())
            labels << (labels.empty() ? "" : ",") << (item->IsSeparator() ? "-" : item->GetItemLabelText());
        return labels;
    };

    // The tree is built with its root chosen: new pages and folders go to
    // the top.
    EXPECT_EQ(tree->GetSelection(), tree->GetRootItem());
    EXPECT_TRUE(tree->IsExpanded(tree->GetRootItem()));
    EXPECT_EQ(menu(), "New Page,New Page from Template...,New Folder,-,Insert External File...,-,"
                      "Sort Alphabetically,-,Sitemap...");
    EXPECT_TRUE(enabled(ID_FOLDER_ADD));
    EXPECT_FALSE(enabled(ID_PAGE_CLONE));
    EXPECT_FALSE(enabled(ID_PAGE_REMOVE));
    EXPECT_TRUE(send(ID_PAGE_ADD));
    EXPECT_EQ(Tree(), "index,page1");
    EXPECT_EQ(Open(), Page("page1"));

    // A page chosen: clone and remove; no folder below a page.
    EXPECT_EQ(menu(), "New Page,New Page from Template...,New Folder,-,Insert External File...,-,Clone Page,"
                      "Delete Page,Rename Page,-,Move Up,Move Down,Move Left,Move Right,-,Sort Alphabetically,-,Site Map,-,"
                      "Don't Publish this Page,Don't Include this Page in the Site Map");
    EXPECT_FALSE(enabled(ID_FOLDER_ADD));
    EXPECT_TRUE(enabled(ID_PAGE_CLONE));
    EXPECT_TRUE(enabled(ID_PAGE_REMOVE));
    // The clone becomes chosen. The folder command after it therefore meets a page again and adds
    // nothing.
    send(ID_PAGE_CLONE);
    EXPECT_EQ(Tree(), "index,page1,page2");
    send(ID_FOLDER_ADD);
    EXPECT_EQ(Tree(), "index,page1,page2");
    // It is the clone, page2, that goes, as it is the entry chosen.
    wxTEST_DIALOG(send(ID_PAGE_REMOVE), wxExpectModal<wxMessageDialog>(wxID_YES));
    EXPECT_EQ(Tree(), "index,page1");

    // A folder chosen: its own delete and rename.
    Choose(nullptr);
    send(ID_FOLDER_ADD);
    CZelvanPageItem* folder = Page("folder1");
    EXPECT_EQ(Tree(), "index,page1,folder1");
    wxTreeItemId chosen = tree->GetSelection();
    EXPECT_EQ(frame->GetPageItem(chosen), folder);
    EXPECT_EQ(menu(), "New Page,New Page from Template...,New Folder,-,Insert External File...,-,Delete Folder,"
                      "Rename Folder,-,Move Up,Move Down,Move Left,Move Right,-,Sort Alphabetically,-,Don't Publish,-,"
                      "Folder Properties...");
    EXPECT_TRUE(enabled(ID_FOLDER_ADD));
    EXPECT_FALSE(enabled(ID_PAGE_CLONE));
    // The first folder is still chosen, so the new one is put inside it.
    send(ID_FOLDER_ADD);
    EXPECT_EQ(Tree(), "index,page1,folder1[folder2]");
    wxString title;
    wxTEST_DIALOG(send(ID_EXTERNAL_FILE_ADD), NoteFileDialog(&title));
    EXPECT_EQ(title, "Select one or more files");

    // A file chosen: only its delete.
    Choose(folder);
    // folder2 has been chosen since it was added, hence the return to folder1 first.
    wxArrayString files;
    files.Add("/tmp/x.html");
    frame->AddExternalFiles(files);
    Choose(Page("x.html"));
    EXPECT_EQ(menu(), "Delete File,-,Move Up,Move Down,Move Left,Move Right,-,Don't Publish this File");
    EXPECT_FALSE(enabled(ID_FOLDER_ADD));
    EXPECT_FALSE(enabled(ID_PAGE_CLONE));
    // The page command also removes a file; there is no separate command for it here.
    wxTEST_DIALOG(send(ID_PAGE_REMOVE), wxExpectModal<wxMessageDialog>(wxID_YES));
    EXPECT_EQ(Tree(), "index,page1,folder1[folder2]");

    Choose(folder);
    // The folder goes together with folder2 inside it, after one question.
    wxTEST_DIALOG(send(ID_FOLDER_REMOVE), wxExpectModal<wxMessageDialog>(wxID_YES));
    EXPECT_EQ(Tree(), "index,page1");

    // A single top-level item cannot go; one nested in it can.
    Choose(Page("page1"));
    wxTEST_DIALOG(send(ID_PAGE_REMOVE), wxExpectModal<wxMessageDialog>(wxID_YES));
    EXPECT_EQ(Tree(), "index");
    Choose(site->item);
    EXPECT_FALSE(enabled(ID_PAGE_REMOVE));
    send(ID_PAGE_ADD);
    EXPECT_EQ(Tree(), "index[page1]");
    // The new page is chosen and lies inside index. Removing it leaves index at the top level, so
    // it is allowed.
    EXPECT_TRUE(enabled(ID_PAGE_REMOVE));
}

TEST_F(PageCommandsTest, ClosingTheSiteEmptiesTheTreesAndTheInspector)
{
    REQUIRE_DISPLAY();
    auto* shown = site->Add(new CZelvanObject(wxRect(0, 0, 30, 30)), "Shown");
    // The object was added behind the Object Manager's back, so its tree is refreshed to have
    // something that closing can empty.
    frame->m_pObjectManager->Refresh(true);
    site->view->Select(shown, false);
    ASSERT_EQ(frame->m_pPropertyObject, shown);
    ASSERT_TRUE(frame->m_pObjectManager->m_pTree->GetRootItem().IsOk());
    // Stands for a text being edited on the canvas. Closing has to end the edit and clear
    // m_pEditor, or the canvas would keep an editor for an object that is gone.
    auto* editor = new CHtmlRichTextCtrl(frame->m_pCanvas, wxID_ANY, "", wxPoint(0, 0), wxSize(200, 100));
    frame->m_pCanvas->m_pEditor = editor;

    ASSERT_TRUE(site->doc.OnCloseDocument());
    // From here on, page and object pointers taken earlier, site->item and shown included, must
    // not be followed; the checks below only compare pointers with null.
    EXPECT_TRUE(site->doc.PageItems.empty());
    EXPECT_FALSE(tree->GetRootItem().IsOk());
    EXPECT_EQ(frame->m_pSiteManager->m_Document, nullptr);
    EXPECT_FALSE(frame->m_pObjectManager->m_pTree->GetRootItem().IsOk());
    EXPECT_EQ(frame->m_pObjectManager->m_pDoc, nullptr);
    EXPECT_EQ(frame->m_pPropertyObject, nullptr);
    EXPECT_EQ(frame->m_pPropertyGrid->GetPage(0)->GetPropertyByName("Width"), nullptr);
    EXPECT_EQ(frame->m_pCanvas->m_pEditor, nullptr);
    // The view itself is still there, but it has no page.
    EXPECT_EQ(Open(), nullptr);
    EXPECT_TRUE(site->view->m_selection.IsEmpty());

    // Nothing left reaches the deleted pages.
    for (int id : {ID_PAGE_ADD, ID_PAGE_CLONE, ID_PAGE_REMOVE, ID_PAGE_RENAME, ID_PAGE_HTML, int(wxID_DELETE),
                   ID_EDIT_UNDO, ID_PROPERTIES, ID_OBJECT_HTML})
        Command(id);
    // Refreshing without a document must leave the tree empty and not bring back old entries.
    frame->m_pObjectManager->Refresh(true);
    EXPECT_FALSE(frame->m_pObjectManager->m_pTree->GetRootItem().IsOk());
}

TEST_F(PageCommandsTest, RemovingTheFolderOfEveryPageLeavesNoPageOpenAndANewPageWorks)
{
    REQUIRE_DISPLAY();
    Choose(nullptr);
    frame->OnFolderAdd();
    Choose(Page("folder1"));
    Command(ID_PAGE_ADD);
    CZelvanPageItem* inner = Page("page1");
    // index gets an object of its own, so the page removed first is not an empty one.
    site->Add(new CZelvanObject(wxRect(0, 0, 10, 10)), "OnIndex");
    Choose(site->item);
    wxTEST_DIALOG(Command(ID_PAGE_REMOVE), wxExpectModal<wxMessageDialog>(wxID_YES));
    // The only page left lies inside a folder. It has to be found there, as the top level holds no
    // page any more.
    EXPECT_EQ(Open(), inner);
    // With the root chosen, the file goes to the top level. It is needed there because the only
    // top-level item cannot be removed, and the folder is to go next.
    Choose(nullptr);
    wxArrayString files;
    files.Add("/tmp/top.html");
    frame->AddExternalFiles(files);
    EXPECT_EQ(Tree(), "folder1[page1],top.html");

    auto* shown = new CZelvanObject(wxRect(0, 0, 10, 10));
    // Puts a selected object on the page inside the folder, so that removing the folder has to
    // clear the inspector and the selection too.
    site->doc.Add(inner, shown);
    site->view->Select(shown, false);
    Choose(Page("folder1"));
    wxTEST_DIALOG(Command(ID_PAGE_REMOVE), wxExpectModal<wxMessageDialog>(wxID_YES));
    EXPECT_EQ(Tree(), "top.html");
    // The remaining file is not a page, so nothing is opened in place of the removed one.
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(frame->m_pPropertyObject, nullptr);
    EXPECT_EQ(frame->m_pPropertyGrid->GetPage(0)->GetPropertyByName("Width"), nullptr);
    wxTreeCtrl* objects = frame->m_pObjectManager->m_pTree;
    EXPECT_FALSE(objects->GetRootItem().IsOk());

    // Commands on no page do nothing; a new page opens.
    for (int id : {int(wxID_SELECTALL), int(wxID_DELETE), ID_EDIT_UNDO, ID_EDIT_LOCK_ALL, ID_ALIGN_GROUP,
                   ID_ADD_HORIZONTAL_RULER_GUIDE, ID_PAGE_CLONE, ID_PROPERTIES})
        Command(id);
    // The root is chosen so that the new page goes to the top level beside the file.
    Choose(nullptr);
    Command(ID_PAGE_ADD);
    EXPECT_EQ(Tree(), "top.html,page1");
    EXPECT_EQ(Open(), Page("page1"));
    EXPECT_NE(Row("Width"), nullptr);
    // The same tree control, empty a moment ago, now has the new page as its root.
    EXPECT_EQ(objects->GetItemText(objects->GetRootItem()), "page1");
}

TEST_F(PageCommandsTest, APageShownForTheFirstTimeStartsItsUndoHistory)
{
    REQUIRE_DISPLAY();
    Choose(nullptr);
    Command(ID_PAGE_ADD);
    CZelvanPageItem* other = Page("page1");
    ASSERT_NE(other, nullptr);
    Choose(site->item);
    // Adding the page has already opened it and begun its history. Emptying the list while index
    // is open puts it back into the state of a page not shown before.
    other->Page.UndoList.clear();
    const wxDateTime changed = other->Page.LastChanged;
    Choose(other);
    ASSERT_EQ(Open(), other);
    // The state the first edit goes back to; the page is not "changed" by it.
    EXPECT_EQ(other->Page.UndoList.size(), 1u);
    EXPECT_EQ(other->Page.LastChanged, changed);
    // The single entry is the state to return to, not a step, so there is nothing to undo yet.
    EXPECT_FALSE(other->Page.CanUndo());

    // The first edit is one step that undo takes back.
    CZelvanObject* box = new CZelvanObject(wxRect(5, 5, 20, 20));
    site->doc.Add(other, box);
    // The checkpoint records the page with the box as a second entry. Only now is there an earlier
    // state to go back to.
    other->Page.CheckPoint();
    EXPECT_TRUE(other->Page.CanUndo());
    Command(ID_EDIT_UNDO);
    EXPECT_TRUE(other->Page.Objects.empty());

    // Shown again later, the page keeps its history.
    Choose(site->item);
    Choose(other);
    EXPECT_EQ(other->Page.UndoList.size(), 1u);
    EXPECT_EQ(other->Page.RedoList.size(), 1u);
}

TEST_F(PageCommandsTest, SaveAsRenamesTheSiteTreesRoot)
{
    REQUIRE_DISPLAY();
    const wxString folder = wxGetHomeDir();
    ASSERT_TRUE(site->doc.SaveAsFile(folder + "/First.zlv"));
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "First.zlv");
    // The name has no extension this time; ".zlv" is added to it, and the tree's root shows the
    // completed name without the folder.
    ASSERT_TRUE(site->doc.SaveAsFile(folder + "/Second"));
    EXPECT_EQ(site->doc.GetFilename(), folder + "/Second.zlv");
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "Second.zlv");
    // The pages stay where they were.
    EXPECT_TRUE(tree->GetChildrenCount(tree->GetRootItem(), false) > 0);
}
