// The Site Manager pane: moves, drag and drop, sorting, renaming, the
// publishing and site-map settings and the rules that enable its commands,
// each checked against the tree and the document's page tree.

#include "site/SiteManagerDlg.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "document/ZelvanTreeItemData.h"
#include "foundation/wxSerialize.h"
#include "dialogs/CommandIds.h"
#include "support/TestSupport.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/testing.h>
#include <wx/textdlg.h>
#include <wx/treectrl.h>

#include <functional>
#include <memory>

namespace
{
// Writes the entries below the parent as text, children in brackets: "index,A[a1,a2]". Pictures
// are left out, so that the result can be compared with what PageTreeText gives for the document.
wxString SiteTreeText(wxTreeCtrl* tree, const wxTreeItemId& parent)
{
    wxString text;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk(); child = tree->GetNextChild(parent, cookie))
    {
        if (!text.empty())
            text << ",";
        text << tree->GetItemText(child);
        if (tree->ItemHasChildren(child))
            text << "[" << SiteTreeText(tree, child) << "]";
    }
    return text;
}

// The same notation taken from the document's nodes. One expected string can thus prove that the
// tree and the site agree.
wxString PageTreeText(const CArrayPageItem& items)
{
    wxString text;
    for (const CZelvanPageItem* item : items)
    {
        if (!text.empty())
            text << ",";
        text << item->Name;
        if (!item->Items.empty())
            text << "[" << PageTreeText(item->Items) << "]";
    }
    return text;
}

// The entry of the label, depth first; invalid when none.
wxTreeItemId FindLabel(wxTreeCtrl* tree, const wxTreeItemId& parent, const wxString& label)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk(); child = tree->GetNextChild(parent, cookie))
    {
        // The comparison is exact in letter case, which keeps "Page" in B apart from the top-level
        // "page" although B is searched first.
        if (tree->GetItemText(child) == label)
            return child;
        // The whole branch of a child is searched before its next sibling, so of two equal labels
        // the upper one in the tree is found.
        const wxTreeItemId found = FindLabel(tree, child, label);
        if (found.IsOk())
            return found;
    }
    return wxTreeItemId();
}

// The pane in a frame of its own, showing a site of
//   index, A/ (a1, a2), B/ (Page), c (c1), page
class SiteManagerTest : public ::testing::Test
{
protected:
    // Also called by hand to rebuild the site between cases; it expects a document without pages
    // then.
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        frame = new wxFrame(nullptr, wxID_ANY, "site", wxDefaultPosition, wxSize(300, 500));
        pane = new CSiteManagerDlg(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
        tree = pane->m_pTree;
        Page("index");
        CZelvanPageItem* a = Folder("A");
        Page("a1", a);
        Page("a2", a);
        CZelvanPageItem* b = Folder("B");
        // "Page" here and "page" on the top level differ only in letter case; the refused moves
        // are built on this pair.
        Page("Page", b);
        // A page with a child of its own, so that moving a whole branch is tried with a page as
        // well as with a folder.
        CZelvanPageItem* c = Page("c");
        Page("c1", c);
        Page("page");
        Show();
    }
    void TearDown() override
    {
        // The frame is still null when SetUp ended before creating it, and TearDown runs even
        // then.
        if (frame)
        {
            // The entries refer to pages of the document, so they go first. The frame is only
            // queued for deletion, and the pages may be gone by the time it is deleted.
            tree->DeleteAllItems();
            frame->Destroy();
        }
    }

    // Returns the document's node for the new page. No parent means the top level, which the
    // document knows as -1. The tree shows the page only after the next Show().
    CZelvanPageItem* Page(const char* name, CZelvanPageItem* parent = nullptr)
    {
        wxString text = name;
        return doc.FindPageID(doc.AddPage(text, parent ? parent->PageID : -1));
    }
    CZelvanPageItem* Folder(const char* name, CZelvanPageItem* parent = nullptr)
    {
        wxString text = name;
        return doc.FindPageID(doc.AddFolder(text, parent ? parent->PageID : -1));
    }
    // Fills the tree as the document does.
    void Show()
    {
        // Lets a test call Show() again after it has added pages to the document.
        tree->DeleteAllItems();
        const wxTreeItemId root = tree->AddRoot("site.zlv", CSiteManagerDlg::PictureSite);
        doc.ShowPages(tree, nullptr, root);
        tree->ExpandAll();
        pane->m_Document = &doc;
        // Filling must not count as a change: from here on IsModified() tells only what the test
        // itself did.
        doc.Modify(false);
    }
    wxTreeItemId Entry(const wxString& label)
    {
        // FindLabel searches below its starting entry, so the root has to be answered separately.
        if (label == "site.zlv")
            return tree->GetRootItem();
        const wxTreeItemId item = FindLabel(tree, tree->GetRootItem(), label);
        // Only records the failure: a function that returns a value cannot use the ASSERT form, so
        // the invalid id goes on to the caller.
        EXPECT_TRUE(item.IsOk()) << label;
        return item;
    }
    void Select(const wxString& label)
    {
        if (label.empty())
            tree->UnselectAll();
        else
            tree->SelectItem(Entry(label));
    }
    // Sends the event a menu choice would send. It is handled before ProcessEvent returns, so
    // results can be checked at once.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(pane);
        pane->GetEventHandler()->ProcessEvent(event);
    }
    // Plays a whole drag: the begin event tells the pane which entry is dragged, and the end event
    // names the target. An empty target stands for a release outside every entry.
    void Drop(const wxString& dragged, const wxString& target)
    {
        wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, tree, Entry(dragged));
        pane->GetEventHandler()->ProcessEvent(begin);
        wxTreeEvent end(wxEVT_TREE_END_DRAG, tree, target.empty() ? wxTreeItemId() : Entry(target));
        pane->GetEventHandler()->ProcessEvent(end);
    }
    // The state the pane's update rules give a command id.
    std::pair<bool, bool> Update(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(pane);
        pane->GetEventHandler()->ProcessEvent(event);
        // First enabled, then checked. A command that the pane's rules leave alone counts as
        // enabled, as it does in a menu; the check mark counts only when a rule set it.
        return {event.GetSetEnabled() ? event.GetEnabled() : true, event.GetSetChecked() && event.GetChecked()};
    }
    wxString Tree() { return SiteTreeText(tree, tree->GetRootItem()); }
    // An empty string means that nothing is selected.
    wxString Selected()
    {
        const wxTreeItemId item = tree->GetSelection();
        return item.IsOk() ? tree->GetItemText(item) : wxString();
    }
    int Image(const wxString& label) { return tree->GetItemImage(Entry(label)); }

    wxFrame* frame = nullptr;
    CSiteManagerDlg* pane = nullptr;
    wxTreeCtrl* tree = nullptr;
    CZelvanDoc doc;
};

// The shape SetUp builds, and what a refused move must leave behind.
const char SiteStart[] = "index,A[a1,a2],B[Page],c[c1],page";
} // namespace

TEST_F(SiteManagerTest, MovesAndDropsReshapeTreeAndSiteAlike)
{
    // The move kinds double as command ids, so Down, Left and Right rely on the ids following
    // ID_MOVE_UP one by one in this order. DropOn is one past the last of them and is never sent
    // as a command.
    enum Kind { Up = CSiteManagerDlg::ID_MOVE_UP, Down, Left, Right, DropOn };
    struct Case
    {
        Kind kind;
        const char* item;
        const char* target;  // the drop target
        const char* tree;    // afterwards
        const char* selected;
    };
    // Left puts an entry directly behind its former parent: a2 leaves A and stands between A and
    // B. Right makes it the last child of the sibling before it: c follows B, so it ends up behind
    // Page inside B, with c1 still below it.
    const Case cases[] = {
        {Up, "c", "", "index,A[a1,a2],c[c1],B[Page],page", "c"},
        {Up, "A", "", "A[a1,a2],index,B[Page],c[c1],page", "A"},
        {Up, "a2", "", "index,A[a2,a1],B[Page],c[c1],page", "a2"},
        {Down, "index", "", "A[a1,a2],index,B[Page],c[c1],page", "index"},
        {Down, "a1", "", "index,A[a2,a1],B[Page],c[c1],page", "a1"},
        {Left, "a2", "", "index,A[a1],a2,B[Page],c[c1],page", "a2"},
        {Left, "c1", "", "index,A[a1,a2],B[Page],c,c1,page", "c1"},
        {Right, "c", "", "index,A[a1,a2],B[Page,c[c1]],page", "c"},
        {Right, "B", "", "index,A[a1,a2,B[Page]],c[c1],page", "B"},
        // Beside an entry named the same in other letter case: refused.
        {Left, "Page", "", SiteStart, "Page"},
        {DropOn, "page", "B", SiteStart, "page"},
        // A page dropped on a page becomes its last child; on the root, the
        // last top-level entry; a folder carries its whole branch.
        {DropOn, "c", "index", "index[c[c1]],A[a1,a2],B[Page],page", "c"},
        {DropOn, "a1", "site.zlv", "index,A[a2],B[Page],c[c1],page,a1", "a1"},
        {DropOn, "A", "c1", "index,B[Page],c[c1[A[a1,a2]]],page", "A"},
        {DropOn, "A", "page", "index,B[Page],c[c1],page[A[a1,a2]]", "A"},
        // Into its own branch, or onto itself: nothing moves.
        {DropOn, "A", "a1", SiteStart, "A"},
        {DropOn, "A", "A", SiteStart, "A"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%d %s -> %s", c.kind, c.item, c.target));
        // The order matters: the tree lets go of its entries before DeleteContents removes the
        // pages behind them, and only then is the same site built afresh.
        TearDown();
        doc.DeleteContents();
        SetUp();
        Select(c.item);
        if (c.kind == DropOn)
            Drop(c.item, c.target);
        else
            Command(c.kind);
        // The tree and the document are held against the same string, so a move that reached only
        // one of them fails.
        EXPECT_EQ(Tree(), c.tree);
        EXPECT_EQ(PageTreeText(doc.PageItems), c.tree);
        EXPECT_EQ(Selected(), c.selected);
        // Moved entries keep their pages and pictures.
        const wxTreeItemId moved = Entry(c.item);
        auto* data = dynamic_cast<CZelvanTreeItemData*>(tree->GetItemData(moved));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->PageItem->Name, c.item);
        // The picture is compared with the one the document derives from the page, so a folder or
        // page that changed its place must not change its look.
        EXPECT_EQ(tree->GetItemImage(moved), CZelvanDoc::GetTreeImage(*data->PageItem));
        // A drop onto itself changes nothing at all; everything else is
        // taken over by the site, also when it was refused.
        EXPECT_EQ(doc.IsModified(), c.target != wxString("A") || wxString(c.item) != "A");

        // The site saved and read back has the same shape.
        wxMemoryOutputStream out;
        {
            // The archive has a block of its own, so it is finished before its stream is read.
            wxSerialize archive(out);
            ASSERT_TRUE(doc.Serialize(archive));
        }
        CZelvanDoc copy;
        wxMemoryInputStream in(out);
        wxSerialize archive(in);
        ASSERT_TRUE(copy.Serialize(archive));
        // Saving must follow the moved shape and not the order in which the pages were once added.
        EXPECT_EQ(PageTreeText(copy.PageItems), c.tree);
    }
}

TEST_F(SiteManagerTest, SiteKeepsItsTreeWhenTheTreeLostANode)
{
    // An entry gone from the tree would lose its page: the site refuses.
    tree->Delete(Entry("c1"));
    EXPECT_FALSE(doc.ApplyMovedPages(tree));
    // Refusing must leave the document whole: neither a partly applied shape nor a mark as
    // modified.
    EXPECT_EQ(PageTreeText(doc.PageItems), SiteStart);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.ApplyMovedPages(nullptr));
}

TEST_F(SiteManagerTest, SortOrdersByCharacterCodeAndTheSiteFollows)
{
    // Label and page name are changed together, because the names in the document are compared
    // with the tree below. A now holds b before A, so sorting has to swap them.
    tree->SetItemText(Entry("a1"), "b");
    doc.FindPageName("a1")->Name = "b";
    tree->SetItemText(Entry("a2"), "A");
    doc.FindPageName("a2")->Name = "A";
    // A folder's children.
    Select("A");
    Command(CSiteManagerDlg::ID_SORT_ALPHABETICALLY);
    EXPECT_EQ(Tree(), "index,A[A,b],B[Page],c[c1],page");
    EXPECT_EQ(PageTreeText(doc.PageItems), Tree());
    // A childless page sorts the top level: capitals first.
    Select("index");
    // The command applies to the siblings of index here, as index has no children to sort. The
    // order inside A stays as the first sort left it.
    Command(CSiteManagerDlg::ID_SORT_ALPHABETICALLY);
    EXPECT_EQ(Tree(), "A[A,b],B[Page],c[c1],index,page");
    EXPECT_EQ(PageTreeText(doc.PageItems), Tree());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(SiteManagerTest, UpdateRules)
{
    const int up = CSiteManagerDlg::ID_MOVE_UP, down = CSiteManagerDlg::ID_MOVE_DOWN;
    const int left = CSiteManagerDlg::ID_MOVE_LEFT, right = CSiteManagerDlg::ID_MOVE_RIGHT;
    struct Case
    {
        const char* selected;  // empty: nothing
        int id;
        bool enabled;
    };
    // Up needs a sibling before the entry, Down one after it, Left a parent other than the root,
    // and Right a sibling before it to move into. B may move right because the folder A stands
    // before it; A may not, because index is a page. New folders are offered for the root, a
    // folder or no selection, cloning only for a page.
    const Case cases[] = {
        {"", up, false}, {"", down, false}, {"", left, false}, {"", right, false},
        {"", ID_FOLDER_ADD, true}, {"", ID_PAGE_CLONE, false},
        {"site.zlv", up, false}, {"site.zlv", right, false}, {"site.zlv", ID_FOLDER_ADD, true},
        {"site.zlv", ID_PAGE_CLONE, false},
        {"index", up, false}, {"index", down, true}, {"index", left, false}, {"index", right, false},
        {"index", ID_FOLDER_ADD, false}, {"index", ID_PAGE_CLONE, true},
        {"page", down, false}, {"page", up, true}, {"page", right, true},
        {"a1", left, true}, {"a1", up, false}, {"a2", right, true},
        // A folder moves right only onto a folder.
        {"B", right, true}, {"A", right, false}, {"A", ID_FOLDER_ADD, true}, {"A", ID_PAGE_CLONE, false},
        {"c", right, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%s %d", c.selected, c.id));
        Select(c.selected);
        EXPECT_EQ(Update(c.id).first, c.enabled);
    }
    // An entry labelled as its parent's first child counts as the first.
    const wxTreeItemId c = Entry("c");
    // The label alone is changed; c still stands fourth, yet Up is now refused.
    tree->SetItemText(c, "index");
    tree->SelectItem(c);
    EXPECT_FALSE(Update(up).first);
}

TEST_F(SiteManagerTest, DontPublishOnABranch)
{
    // The branch gets one of each kind: a folder, an external file, a page two levels down, and
    // with a2 a page that is already marked. The last shows whether the command sets one value for
    // all or flips each entry.
    CZelvanPageItem* a = doc.FindPageName("A");
    wxString name = "sub";
    CZelvanPageItem* sub = doc.FindPageID(doc.AddFolder(name, a->PageID));
    CZelvanPageItem* file = doc.FindPageID(doc.AddFile("/tmp/report.pdf", a->PageID));
    CZelvanPageItem* under = doc.FindPageName("a1");
    name = "deep";
    doc.AddPage(name, under->PageID);
    doc.FindPageName("a2")->Page.DontPublish = true;
    // The additions above went into the document only; this brings them into the tree and clears
    // the modified mark.
    Show();

    Select("A");
    EXPECT_FALSE(Update(CSiteManagerDlg::ID_DONT_PUBLISH).second);
    // A is unmarked, so the whole branch becomes marked. Flipping each entry would have unmarked
    // a2.
    Command(CSiteManagerDlg::ID_DONT_PUBLISH);
    EXPECT_TRUE(Update(CSiteManagerDlg::ID_DONT_PUBLISH).second);
    EXPECT_TRUE(doc.IsModified());
    for (const char* label : {"A", "sub"})
        EXPECT_EQ(Image(label), CSiteManagerDlg::PictureHiddenFolder) << label;
    for (const char* label : {"a1", "a2", "deep"})
        EXPECT_EQ(Image(label), CSiteManagerDlg::PictureHiddenPage) << label;
    // The file's flag is set like the others, as the loop below checks, but its picture shows
    // nothing of it.
    EXPECT_EQ(Image("report.pdf"), CSiteManagerDlg::PictureFile);
    for (CZelvanPageItem* node : {a, sub, file, under})
        EXPECT_TRUE(node->Page.DontPublish) << node->Name;
    // A page outside the branch is untouched.
    EXPECT_EQ(Image("index"), CSiteManagerDlg::PicturePage);

    // Now A is marked, so all are unmarked, a2 among them: its earlier setting is not restored.
    Command(CSiteManagerDlg::ID_DONT_PUBLISH);
    EXPECT_EQ(Image("A"), CSiteManagerDlg::PictureFolder);
    EXPECT_EQ(Image("sub"), CSiteManagerDlg::PictureFolder);
    EXPECT_EQ(Image("a2"), CSiteManagerDlg::PicturePage);
    EXPECT_EQ(Image("report.pdf"), CSiteManagerDlg::PictureFile);
    EXPECT_FALSE(doc.FindPageName("a2")->Page.DontPublish);

    // An external file keeps its picture.
    Select("report.pdf");
    Command(CSiteManagerDlg::ID_DONT_PUBLISH);
    EXPECT_TRUE(file->Page.DontPublish);
    EXPECT_EQ(Image("report.pdf"), CSiteManagerDlg::PictureFile);
}

TEST_F(SiteManagerTest, SiteMapSettingsOfAPageMarkTheSiteModified)
{
    CZelvanPageItem* c = doc.FindPageName("c");
    Select("c");
    // A new page: "Monthly" and "0.5".
    for (int i = 0; i < CSiteManagerDlg::FrequencyCount; ++i)
        EXPECT_EQ(Update(CSiteManagerDlg::ID_FREQUENCY_FIRST + i).second, i == 4) << i;
    for (int i = 0; i < CSiteManagerDlg::PriorityCount; ++i)
        EXPECT_EQ(Update(CSiteManagerDlg::ID_PRIORITY_FIRST + i).second, i == 5) << i;

    // Each command comes with a look at the field it must change. For the two groups the stored
    // value is the distance from the first id: the first priority id plus 10 stores 10.
    const struct
    {
        int id;
        std::function<bool()> changed;
    } commands[] = {
        {CSiteManagerDlg::ID_FREQUENCY_FIRST + 1, [c] { return c->Page.SiteMapChangeFrequency == 1; }},
        {CSiteManagerDlg::ID_PRIORITY_FIRST + 10, [c] { return c->Page.SiteMapPriority == 10; }},
        {CSiteManagerDlg::ID_DONT_INCLUDE_IN_SITEMAP, [c] { return c->Page.ExcludeFromSiteMap; }},
        {CSiteManagerDlg::ID_DONT_PUBLISH, [c] { return c->Page.DontPublish; }},
    };
    for (const auto& command : commands)
    {
        SCOPED_TRACE(command.id);
        // Cleared for each command, so that every one has to mark the site as modified by itself.
        doc.Modify(false);
        Command(command.id);
        EXPECT_TRUE(command.changed());
        EXPECT_TRUE(doc.IsModified());
        // The menu must show the new state too, not only the page.
        EXPECT_TRUE(Update(command.id).second);
    }
    // The root takes none of them.
    Select("site.zlv");
    // With the flag cleared, a command that wrongly took effect on the root would show below.
    doc.Modify(false);
    Command(CSiteManagerDlg::ID_DONT_INCLUDE_IN_SITEMAP);
    Command(CSiteManagerDlg::ID_PRIORITY_FIRST);
    EXPECT_FALSE(doc.IsModified());
}

namespace
{
// Types the answer into the name prompt and confirms it in place of the user.
class AnswerRename : public wxExpectModalBase<wxTextEntryDialog, AnswerRename>
{
public:
    explicit AnswerRename(const wxString& answer) : m_answer(answer) {}

protected:
    int OnInvoked(wxTextEntryDialog* dialog) const override
    {
        dialog->SetValue(m_answer);
        return wxID_OK;
    }

private:
    wxString m_answer;
};
} // namespace

TEST_F(SiteManagerTest, RenameComparesTheNameThatIsStored)
{
    struct Case
    {
        const char* answer;
        const char* stored;  // c's name afterwards
    };
    // The space and the question mark are both stored as underscores: "My Page?" becomes
    // "My_Page_" and is free, as the index lacks the last underscore. "MY_PAGE" and "b" clash with
    // the index and folder B when letter case is ignored. An empty answer changes nothing.
    const Case cases[] = {
        {"My Page?", "My_Page_"},
        // The index is named "My_Page" below: "My Page" would be stored as
        // that name too and publish into the same file.
        {"My Page", "c"},
        {"MY_PAGE", "c"},
        {"b", "c"},
        {"", "c"},
        {"fresh", "fresh"},
    };
    wxTreeItemId index = Entry("index");
    // Has to come before the cases, which need the stored name "My_Page" to be taken.
    wxTEST_DIALOG(pane->RenameItem(index), AnswerRename("My_Page"));
    ASSERT_EQ(doc.PageItems[0]->Name, "My_Page");
    // The node is kept because its name changes in the loop, after which a search for "c" would
    // fail.
    CZelvanPageItem* node = doc.FindPageName("c");
    wxTreeItemId item = Entry("c");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answer);
        // Puts name, label and modified mark back by hand, so no case depends on the one before
        // it.
        node->Name = "c";
        tree->SetItemText(item, "c");
        doc.Modify(false);
        wxTEST_DIALOG(pane->RenameItem(item), AnswerRename(c.answer));
        EXPECT_EQ(node->Name, c.stored);
        EXPECT_EQ(tree->GetItemText(item), c.stored);
        // A refused name must not mark the site as modified; only an answer that changed the
        // stored name does.
        EXPECT_EQ(doc.IsModified(), wxString(c.stored) != "c");
    }
    // The root is never renamed.
    wxTreeItemId root = tree->GetRootItem();
    // No answer is prepared here, so the call has to return before it opens a prompt.
    pane->RenameItem(root);
    EXPECT_EQ(tree->GetItemText(root), "site.zlv");
}

TEST_F(SiteManagerTest, ContextMenusByKind)
{
    // Turns the menu for a selection into one line: "-" for a separator, "(x)" behind an item that
    // can be checked, and "|" after each item.
    const auto labels = [this](const wxString& selected) {
        Select(selected);
        wxMenu menu;
        pane->FillContextMenu(menu);
        wxString text;
        for (const wxMenuItem* item : menu.GetMenuItems())
        {
            text << (item->IsSeparator() ? wxString("-") : item->GetItemLabel());
            if (item->IsCheckable())
                text << "(x)";
            if (item->IsSubMenu())
            {
                text << "{";
                // Each entry of the submenu is taken to be a submenu itself, and only the number
                // of its items is written: "Priority(11)" stands for eleven choices.
                for (const wxMenuItem* sub : item->GetSubMenu()->GetMenuItems())
                    text << sub->GetItemLabel() << "(" << sub->GetSubMenu()->GetMenuItemCount() << ")";
                text << "}";
            }
            text << "|";
        }
        return text;
    };
    const wxString add = "&New Page|New Page from &Template...|New &Folder|-|Insert External File...|-|";
    const wxString moves = "Move Up|Move Down|Move Left|Move Right|-|";
    EXPECT_EQ(labels(""), add + "&Sort Alphabetically|-|&Sitemap...|");
    // With nothing selected the pane offers the same menu as for the root.
    EXPECT_EQ(labels("site.zlv"), labels(""));
    EXPECT_EQ(labels("A"), add + "&Delete Folder|Re&name Folder|-|" + moves +
                               "&Sort Alphabetically|-|Don't Publish(x)|-|&Folder Properties...|");
    EXPECT_EQ(labels("c"), add + "&Clone Page|&Delete Page|Re&name Page|-|" + moves +
                               "&Sort Alphabetically|-|Site Map{Change frequency(7)Priority(11)}|-|"
                               "Don't Publish this Page(x)|Don't Include this Page in the Site Map(x)|");
    wxString name = "/tmp/x.pdf";
    doc.AddFile(name, -1);
    // The file was added to the document alone; without this the tree has no entry to select.
    Show();
    // A file offers neither the commands for adding and renaming nor the sort and the site map
    // settings.
    EXPECT_EQ(labels("x.pdf"), "&Delete File|-|" + moves + "Don't Publish this File(x)|");
}

namespace
{
// Confirms the message box at once and hands its caption and text to the test through the pointer.
class NoteSyncMessage : public wxExpectModalBase<wxMessageDialog, NoteSyncMessage>
{
public:
    explicit NoteSyncMessage(wxString* text) : m_text(text) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        *m_text = dialog->GetCaption() + ": " + dialog->GetMessage();
        return wxID_OK;
    }

private:
    wxString* m_text;
};
} // namespace

TEST_F(SiteManagerTest, EveryMoveReportsASiteThatCannotFollow)
{
    // An entry standing for a page of no site: the site cannot take the
    // tree over, whichever command moved it.
    CZelvanPageItem stranger;
    stranger.Name = "stranger";
    // Appended behind a2, which now has a sibling on both sides and a parent to leave, so there is
    // room for a move in each direction.
    tree->AppendItem(Entry("A"), "stranger", 1, 1, new CZelvanTreeItemData(&stranger));
    for (int id : {CSiteManagerDlg::ID_MOVE_UP, CSiteManagerDlg::ID_MOVE_DOWN, CSiteManagerDlg::ID_MOVE_LEFT,
                   CSiteManagerDlg::ID_MOVE_RIGHT, CSiteManagerDlg::ID_SORT_ALPHABETICALLY})
    {
        SCOPED_TRACE(id);
        Select("a2");
        wxString message;
        // Fails for any command that does not bring up the message.
        wxTEST_DIALOG(Command(id), NoteSyncMessage(&message));
        EXPECT_EQ(message, "Message: Error while synchronizing document structure");
        // Whatever the command did to the tree, the document keeps its old shape.
        EXPECT_EQ(PageTreeText(doc.PageItems), SiteStart);
        EXPECT_FALSE(doc.IsModified());
    }
}

TEST_F(SiteManagerTest, TheRootIsNeverDragged)
{
    // The tree offers every drag vetoed: only the pane allows one.
    wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, tree, tree->GetRootItem());
    // Puts the event into the state the pane receives it in; if the handler does nothing, the drag
    // stays forbidden.
    begin.Veto();
    pane->GetEventHandler()->ProcessEvent(begin);
    EXPECT_FALSE(begin.IsAllowed());
    wxTreeEvent page(wxEVT_TREE_BEGIN_DRAG, tree, Entry("c"));
    page.Veto();
    pane->GetEventHandler()->ProcessEvent(page);
    EXPECT_TRUE(page.IsAllowed());
    // An allowed drag is remembered until its end event arrives.
    EXPECT_TRUE(pane->m_Dragging);
    // Drops the drag begun above, so that the end event below arrives with none under way.
    pane->m_Dragging = false;
    EXPECT_FALSE(pane->m_Dragging);
    // An end without a begin, and a drop outside every entry, do nothing.
    wxTreeEvent end(wxEVT_TREE_END_DRAG, tree, Entry("index"));
    pane->GetEventHandler()->ProcessEvent(end);
    Drop("c", "");
    // A release outside the entries must still finish the drag, or a later end event would act on
    // it.
    EXPECT_FALSE(pane->m_Dragging);
    EXPECT_EQ(Tree(), SiteStart);
    EXPECT_FALSE(doc.IsModified());
}
