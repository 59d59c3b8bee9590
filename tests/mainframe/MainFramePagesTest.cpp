#include "mainframe/MainFrameFixture.h"
#include "support/TestSupport.h"

#include "dialogs/PageHtmlDlg.h"
#include "document/ZelvanPage.h"
#include "mainframe/CommandIds.h"
#include "mainframe/ObjectManagerDlg.h"
#include "site/SiteManagerDlg.h"

#include <wx/msgdlg.h>
#include <wx/propgrid/manager.h>
#include <wx/testing.h>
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
        frame->m_auiManager.GetPane("ObjectManager").Show();
        frame->m_auiManager.Update();
        site = std::make_unique<ShownSite>(frame);
        tree = frame->m_pSiteManager->m_pTree;
        frame->RebuildSiteTree(site->doc);
    }
    void TearDown() override
    {
        tree->DeleteAllItems();
        site.reset();
        MainFrameTest::TearDown();
    }

    void Command(int id) { ::Command(frame, id); }
    // Chooses the page's entry (the root for null) as the user does.
    void Choose(CZelvanPageItem* item)
    {
        const wxTreeItemId entry = item ? frame->FindItem(item->PageID) : tree->GetRootItem();
        ASSERT_TRUE(entry.IsOk());
        tree->SelectItem(entry);
    }
    CZelvanPageItem* Page(const wxString& name) { return site->doc.FindPageName(name); }
    CZelvanPageItem* Open() const { return site->view->m_pPageItem; }
    wxString Tree() const { return TreeText(tree, tree->GetRootItem()); }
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
    site->doc.Modify(false);
    Command(ID_PAGE_ADD);
    CZelvanPageItem* first = Page("page1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Tree(), "index[page1]");
    EXPECT_EQ(Open(), first);
    wxTreeItemId chosen = tree->GetSelection();
    EXPECT_EQ(frame->GetPageItem(chosen), first);
    EXPECT_TRUE(site->doc.IsModified());
    EXPECT_NE(Row("Width"), nullptr);

    // A folder only under a folder or the root.
    Choose(site->item);
    frame->OnFolderAdd();
    EXPECT_EQ(Tree(), "index[page1]");
    Choose(nullptr);
    frame->OnFolderAdd();
    EXPECT_EQ(Tree(), "index[page1],folder1");

    // Files under the chosen page, in order, not opened.
    Choose(first);
    wxArrayString files;
    files.Add("/tmp/b.html");
    files.Add("/tmp/a.htm");
    frame->AddExternalFiles(files);
    EXPECT_EQ(Tree(), "index[page1[b.html,a.htm]],folder1");
    EXPECT_EQ(Open(), first);

    // With a file chosen a new page goes to the top level; choosing the
    // file or the folder leaves the canvas where it is.
    Choose(site->doc.FindPageName("b.html"));
    EXPECT_EQ(Open(), first);
    Command(ID_PAGE_ADD);
    EXPECT_EQ(Tree(), "index[page1[b.html,a.htm]],folder1,page2");
    EXPECT_EQ(Open(), Page("page2"));
    Choose(Page("folder1"));
    EXPECT_EQ(Open(), Page("page2"));
}

TEST_F(PageCommandsTest, CloneCopiesTheObjectsIntoANewSiblingAndOpensIt)
{
    REQUIRE_DISPLAY();
    site->Add(new CZelvanObject(wxRect(5, 5, 50, 20)), "Title");
    Choose(site->item);
    Command(ID_PAGE_CLONE);
    CZelvanPageItem* clone = Page("page1");
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(Tree(), "index,page1");
    EXPECT_EQ(Open(), clone);
    ASSERT_EQ(clone->Page.Objects.size(), 1u);
    EXPECT_NE(clone->Page.Objects[0], site->item->Page.Objects[0]);
    EXPECT_EQ(clone->Page.Objects[0]->Name, "Title");
    EXPECT_EQ(clone->Page.Objects[0]->PageItem, clone);

    // A folder is not cloned.
    Choose(nullptr);
    frame->OnFolderAdd();
    Command(ID_PAGE_CLONE);
    EXPECT_EQ(Tree(), "index,page1,folder1");
}

TEST_F(PageCommandsTest, RemovingAsksFirstAndOpensTheFirstPageThroughOpenPage)
{
    REQUIRE_DISPLAY();
    // The only top-level item stays, without a question.
    Choose(site->item);
    Command(ID_PAGE_REMOVE);
    EXPECT_EQ(Tree(), "index");

    Command(ID_PAGE_ADD);
    CZelvanPageItem* second = Page("page1");
    Choose(nullptr);
    Command(ID_PAGE_ADD);
    CZelvanPageItem* third = Page("page2");
    auto* shown = new CZelvanObject(wxRect(0, 0, 30, 30));
    site->doc.Add(third, shown);
    shown->Name = "OnThird";
    site->view->Select(shown, false);
    ASSERT_EQ(frame->m_pPropertyObject, shown);
    ASSERT_EQ(Open(), third);

    // "No" keeps everything.
    Choose(third);
    wxTEST_DIALOG(Command(ID_PAGE_REMOVE), wxExpectModal<wxMessageDialog>(wxID_NO));
    EXPECT_EQ(Tree(), "index[page1],page2");

    // Removing the open page opens the first one: the inspector shows its
    // rows, the Object Manager its objects, and edits reach it.
    site->doc.Modify(false);
    wxTEST_DIALOG(Command(ID_PAGE_REMOVE), wxExpectModal<wxMessageDialog>(wxID_YES));
    EXPECT_EQ(Tree(), "index[page1]");
    EXPECT_EQ(Page("page2"), nullptr);
    EXPECT_EQ(Open(), site->item);
    EXPECT_TRUE(site->doc.IsModified());
    EXPECT_EQ(frame->m_pPropertyObject, nullptr);
    EXPECT_TRUE(site->view->m_selection.IsEmpty());
    wxTreeCtrl* objects = frame->m_pObjectManager->m_pTree;
    EXPECT_EQ(objects->GetItemText(objects->GetRootItem()), "index");
    site->item->Page.AutomaticPageSize = false;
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
    Page("page1")->Page.Title = "Chosen page";
    Choose(Page("page1"));
    wxString html;
    wxTEST_DIALOG(Command(ID_PAGE_HTML), NotePageHtml(&html));
    EXPECT_NE(html.Find("<title>Chosen page</title>"), wxNOT_FOUND) << html;

    // The root chosen: the open page.
    Choose(site->item);
    Choose(nullptr);
    wxTEST_DIALOG(Command(ID_PAGE_HTML), NotePageHtml(&html));
    EXPECT_NE(html.Find("<title>Open page</title>"), wxNOT_FOUND) << html;
}
