// The item tree dialog: the tree it shows, Add, Edit and Remove, the item
// dialog it opens, and the menu bar's edit command around it.

#include "objects/menus/MenuBarTestSupport.h"

#include "objects/FormDialogTestSupport.h"

#include "objectdialogs/menus/MenuBarAddItemDlg.h"
#include "objectdialogs/menus/MenuBarItemsDlg.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <vector>

namespace
{
// ClickButton reaches the tree dialog's buttons by these numbers, so they have to equal the ids of
// its controls.
enum
{
    ID_ADD_ENTRY = 11151,
    ID_EDIT_ENTRY = 11000,
    ID_REMOVE_ENTRY = 11152
};

// The labels of the tree below an entry, nested in brackets.
std::string TreeText(wxTreeCtrl* tree, const wxTreeItemId& parent)
{
    // Each label ends with a semicolon, with its children in brackets before it: an entry A with
    // one child A1 reads "A[A1;];".
    std::string text;
    // The cookie holds the position of this walk between GetFirstChild and GetNextChild. Each
    // level of the recursion has its own, so a nested walk does not disturb the outer one.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk();
         child = tree->GetNextChild(parent, cookie))
    {
        text += tree->GetItemText(child).ToStdString();
        if (tree->ItemHasChildren(child))
            text += "[" + TreeText(tree, child) + "]";
        text += ";";
    }
    return text;
}

// Uses the format of TreeText and adds "=" and the address where there is one. Text, Target and
// Extra do not appear, so equal strings do not prove equal items and tests that care about those
// fields check them separately.
std::string ItemsText(const CArrayMenuBarItem& items)
{
    std::string text;
    for (const CMenuBarItem& item : items)
    {
        text += item.Label.ToStdString();
        if (!item.URL.empty())
            text += "=" + item.URL.ToStdString();
        if (!item.Items.IsEmpty())
            text += "[" + ItemsText(item.Items) + "]";
        text += ";";
    }
    return text;
}

// Types the item text and a web address into the item dialog.
void TypeItem(CMenuBarAddItemDlg* dialog, const wxString& text, const wxString& url)
{
    // The item dialog's controls are found by id: 11004 is the item text and 11012 the address.
    // wxDynamicCast gives null for a missing or different control, so both have to be text
    // controls.
    wxDynamicCast(dialog->FindWindow(11004), wxTextCtrl)->ChangeValue(text);
    wxDynamicCast(dialog->FindWindow(11012), wxTextCtrl)->ChangeValue(url);
}
} // namespace

TEST(MenuBarItemsDlg, ShowsTheTreeAndRebuildsItOnOK)
{
    REQUIRE_DISPLAY();
    CMenuBarItemsDlg dialog(nullptr);
    dialog.m_items = CWebMenuBar().Items;
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.GetId(), 10126);
    EXPECT_EQ(dialog.m_tree->GetItemText(dialog.m_root), "Menu Bar Items");
    EXPECT_EQ(TreeText(dialog.m_tree, dialog.m_root),
              "Item 1[Sub Item 1;Sub Item 2[Sub Item 3;Sub Item 4;];];Item 2[Sub Item 1;Sub Item 2[Sub Item 3;Sub Item 4;];];");
    EXPECT_TRUE(dialog.m_tree->IsExpanded(dialog.m_root));
    // OnOK rebuilds m_items from the tree. The same string before and after shows that order and
    // nesting survive the trip in both directions.
    dialog.OnOK();
    EXPECT_EQ(ItemsText(dialog.m_items),
              "Item 1[Sub Item 1;Sub Item 2[Sub Item 3;Sub Item 4;];];Item 2[Sub Item 1;Sub Item 2[Sub Item 3;Sub Item 4;];];");
}

TEST(MenuBarItemsDlg, AddEditAndRemoveWorkOnTheSelectedEntry)
{
    REQUIRE_DISPLAY();
    CMenuBarItemsDlg dialog(nullptr);
    // One entry with an address and one with a child. "Item1" is there so that the first free name
    // offered by Add is "Item2".
    dialog.m_items.Add(MenuItem("Home", "http://example.com/"));
    dialog.m_items.Add(MenuItem("Item1", "", {MenuItem("Deep")}));
    dialog.OnInitDialog();

    // Nothing selected: a new top-level item, named after the first free "Item<n>".
    wxTEST_DIALOG(ClickButton(&dialog, ID_ADD_ENTRY),
                  AnswerDialog<CMenuBarAddItemDlg>(wxID_OK, [](CMenuBarAddItemDlg* d) {
                      EXPECT_EQ(d->GetTitle(), "Add Menu Item");
                      EXPECT_EQ(d->GetId(), 10022);
                      EXPECT_EQ(wxDynamicCast(d->FindWindow(11004), wxTextCtrl)->GetValue(), "Item2");
                      // A new item opens as a page of this site.
                      wxDynamicCast(d->FindWindow(11004), wxTextCtrl)->ChangeValue("News");
                  }));
    // The new entry is selected: Add now makes a sub item of it.
    wxTEST_DIALOG(ClickButton(&dialog, ID_ADD_ENTRY),
                  AnswerDialog<CMenuBarAddItemDlg>(wxID_OK, [](CMenuBarAddItemDlg* d) { TypeItem(d, "Old", ""); }));
    // Cancel adds nothing.
    wxTEST_DIALOG(ClickButton(&dialog, ID_ADD_ENTRY),
                  AnswerDialog<CMenuBarAddItemDlg>(wxID_CANCEL, [](CMenuBarAddItemDlg* d) { TypeItem(d, "No", ""); }));

    // Edit the first entry: the dialog opens on its text and link.
    wxTreeItemIdValue cookie;
    // This id is used again after the edit to reach the next entry, so Edit has to change the
    // entry in place and not replace it.
    const wxTreeItemId home = dialog.m_tree->GetFirstChild(dialog.m_root, cookie);
    dialog.m_tree->SelectItem(home);
    wxTEST_DIALOG(ClickButton(&dialog, ID_EDIT_ENTRY),
                  AnswerDialog<CMenuBarAddItemDlg>(wxID_OK, [](CMenuBarAddItemDlg* d) {
                      EXPECT_EQ(d->GetTitle(), "Edit Item");
                      EXPECT_EQ(wxDynamicCast(d->FindWindow(11004), wxTextCtrl)->GetValue(), "Home");
                      EXPECT_EQ(wxDynamicCast(d->FindWindow(11012), wxTextCtrl)->GetValue(), "http://example.com/");
                      TypeItem(d, "Start", "http://example.com/start");
                  }));

    // Remove takes the second entry with its sub tree; the root is never removed.
    dialog.m_tree->SelectItem(dialog.m_tree->GetNextSibling(home));
    // The selected entry is "Item1", and its child "Deep" has to go with it.
    ClickButton(&dialog, ID_REMOVE_ENTRY);
    dialog.m_tree->SelectItem(dialog.m_root);
    ClickButton(&dialog, ID_REMOVE_ENTRY);
    ClickButton(&dialog, ID_EDIT_ENTRY); // nothing opens for the root

    dialog.OnOK();
    // "Old" sits inside "News" because the second Add found the new entry selected, and the
    // cancelled "No" left no trace.
    EXPECT_EQ(ItemsText(dialog.m_items),
              "Start=http://example.com/start;News[Old;];");
    // ItemsText shows only the label, so the item's separate Text field is checked here: it has to
    // follow the edited text as well.
    EXPECT_EQ(dialog.m_items[0].Text, "Start");
}

TEST(MenuBarItemsDlg, TheEditCommandReplacesTheTreeOnlyOnOK)
{
    REQUIRE_DISPLAY();
    MenuBarOnPage site;
    CWebMenuBar& bar = *site.bar;
    // The tree is emptied before Cancel, so the two items counted afterwards show that the dialog
    // worked on its own copy.
    wxTEST_DIALOG(bar.OnEditProperties(), AnswerDialog<CMenuBarItemsDlg>(wxID_CANCEL, [](CMenuBarItemsDlg* d) {
                      EXPECT_EQ(d->GetTitle(), "MenuBar Items");
                      d->m_tree->DeleteChildren(d->m_root);
                  }));
    EXPECT_EQ(bar.Items.GetCount(), 2u);
    // Copied before the command runs, because bar.Rect is compared with it after the items are
    // gone.
    const wxRect before = bar.Rect;
    wxTEST_DIALOG(bar.OnEditProperties(),
                  AnswerDialog<CMenuBarItemsDlg>(wxID_OK, [](CMenuBarItemsDlg* d) { d->m_tree->DeleteChildren(d->m_root); }));
    EXPECT_EQ(bar.Items.GetCount(), 0u);
    EXPECT_EQ(bar.Rect, before) << "an empty tree keeps the rectangle";
}

namespace
{
// Up, Down, Left and Right have to stay consecutive and in this order, because MoveStates reaches
// them by adding 0 to 3 to the first.
enum
{
    MENU_ID_ADD_SPLIT = 11108,
    MENU_ID_UP = 11153,
    MENU_ID_DOWN = 11154,
    MENU_ID_LEFT = 11155,
    MENU_ID_RIGHT = 11156
};

// The path lists child positions from the root, counted from 0: in MovesTree {0, 1, 0} is A2a, and
// an empty path is the root itself. A position past the last child gives an invalid id. A negative
// one would give the first child, so the drag test handles {-1} itself.
wxTreeItemId EntryAt(CMenuBarItemsDlg& dialog, const std::vector<int>& path)
{
    wxTreeItemId entry = dialog.m_root;
    for (int n : path)
    {
        wxTreeItemIdValue cookie;
        wxTreeItemId child = dialog.m_tree->GetFirstChild(entry, cookie);
        for (int i = 0; i < n && child.IsOk(); ++i)
            child = dialog.m_tree->GetNextChild(entry, cookie);
        entry = child;
    }
    return entry;
}

// Which of Up, Down, Left and Right are enabled, as "UDLR" with "-" for off.
std::string MoveStates(CMenuBarItemsDlg& dialog)
{
    std::string states;
    const char* letters = "UDLR";
    for (int i = 0; i < 4; ++i)
        states += dialog.FindWindow(MENU_ID_UP + i)->IsEnabled() ? letters[i] : '-';
    return states;
}

// A drag from one entry dropped on another (an invalid id: outside any).
bool DragAndDrop(CMenuBarItemsDlg& dialog, const wxTreeItemId& from, const wxTreeItemId& to)
{
    wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, dialog.m_tree, from);
    // The tree starts the drag only when a handler allows it.
    begin.Veto();
    // ProcessEvent runs the handlers before it returns, so the drop below already finds whatever
    // the start of the drag recorded. The drop is sent even when the start was refused, which
    // checks that nothing moves in that case.
    dialog.m_tree->GetEventHandler()->ProcessEvent(begin);
    wxTreeEvent end(wxEVT_TREE_END_DRAG, dialog.m_tree, to);
    dialog.m_tree->GetEventHandler()->ProcessEvent(end);
    return begin.IsAllowed();
}

// In the notation of ItemsText this is "A[A1;A2[A2a;];];B;C[C1;];". It is built anew on each call,
// so a case cannot see the moves of the one before.
CArrayMenuBarItem MovesTree()
{
    CArrayMenuBarItem items;
    items.Add(MenuItem("A", "", {MenuItem("A1"), MenuItem("A2", "", {MenuItem("A2a")})}));
    items.Add(MenuItem("B"));
    items.Add(MenuItem("C", "", {MenuItem("C1")}));
    return items;
}
} // namespace

TEST(MenuBarItemsDlg, SeparatorsAndFreeNames)
{
    REQUIRE_DISPLAY();
    CMenuBarItemsDlg dialog(nullptr);
    dialog.m_items.Add(MenuItem("item1", "", {MenuItem("Item3")}));
    dialog.OnInitDialog();
    // "item1" counts as taken in spite of its small first letter, otherwise the free name would be
    // "Item1".
    EXPECT_EQ(dialog.GetUniqueMenuName(), "Item2");
    dialog.m_tree->UnselectAll();
    ClickButton(&dialog, MENU_ID_ADD_SPLIT);
    EXPECT_EQ(dialog.m_tree->GetItemText(dialog.m_tree->GetSelection()), "----------");
    // {0, 0} is "Item3", so this separator becomes its child. With no selection or with the root
    // selected, a separator goes to the end of the top level instead.
    dialog.m_tree->SelectItem(EntryAt(dialog, {0, 0}));
    ClickButton(&dialog, MENU_ID_ADD_SPLIT);
    dialog.m_tree->SelectItem(dialog.m_root);
    ClickButton(&dialog, MENU_ID_ADD_SPLIT);
    // Edit and Remove leave the root alone.
    dialog.m_tree->SelectItem(dialog.m_root);
    ClickButton(&dialog, ID_REMOVE_ENTRY);
    ClickButton(&dialog, ID_EDIT_ENTRY);
    dialog.OnOK();
    EXPECT_EQ(ItemsText(dialog.m_items), "item1[Item3[----------;];];----------;----------;");
    // The dashes are only the label that marks a separator; its Text stays empty.
    EXPECT_EQ(dialog.m_items[1].Text, "");
    EXPECT_EQ(dialog.m_tree->GetItemImage(EntryAt(dialog, {1})), 1);
    EXPECT_EQ(dialog.m_tree->GetItemImage(dialog.m_root), 0);

    // An empty tree: the root alone, and an empty tree back.
    CMenuBarItemsDlg empty(nullptr);
    empty.OnInitDialog();
    EXPECT_FALSE(empty.m_tree->ItemHasChildren(empty.m_root));
    empty.OnOK();
    EXPECT_TRUE(empty.m_items.IsEmpty());
}

TEST(MenuBarItemsDlg, MovesAndTheirEnabledStates)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        std::vector<int> select;
        const char* states;  // before the move
        int button;          // 0: none
        const char* tree;    // after it
        std::vector<int> selected; // after it
    };
    // Up and Right need an earlier sibling, Down a later one, and Left a parent other than the
    // root. Left puts an entry directly after its parent: A2 lands between A and B. Right makes it
    // the last child of the sibling before it: B goes behind A2 inside A. Rows whose button is
    // disabled expect the tree and the selection unchanged.
    const std::vector<Case> cases = {
        {{}, "----", MENU_ID_UP, "A[A1;A2[A2a;];];B;C[C1;];", {}},
        {{0}, "-D--", MENU_ID_UP, "A[A1;A2[A2a;];];B;C[C1;];", {0}},
        {{2}, "U--R", MENU_ID_DOWN, "A[A1;A2[A2a;];];B;C[C1;];", {2}},
        {{1}, "UD-R", MENU_ID_UP, "B;A[A1;A2[A2a;];];C[C1;];", {0}},
        {{1}, "UD-R", MENU_ID_DOWN, "A[A1;A2[A2a;];];C[C1;];B;", {2}},
        {{0, 1}, "U-LR", MENU_ID_LEFT, "A[A1;];A2[A2a;];B;C[C1;];", {1}},
        {{0, 1, 0}, "--L-", MENU_ID_LEFT, "A[A1;A2;A2a;];B;C[C1;];", {0, 2}},
        {{0, 0}, "-DL-", MENU_ID_RIGHT, "A[A1;A2[A2a;];];B;C[C1;];", {0, 0}},
        {{2}, "U--R", MENU_ID_RIGHT, "A[A1;A2[A2a;];];B[C[C1;];];", {1, 0}},
        {{1}, "UD-R", MENU_ID_RIGHT, "A[A1;A2[A2a;];B;];C[C1;];", {0, 2}},
        {{0}, "-D--", MENU_ID_LEFT, "A[A1;A2[A2a;];];B;C[C1;];", {0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(ItemsText(MovesTree()) + " " + std::to_string(c.button) + " " + c.tree);
        CMenuBarItemsDlg dialog(nullptr);
        dialog.m_items = MovesTree();
        dialog.OnInitDialog();
        dialog.m_tree->UnselectAll();
        if (!c.select.empty())
            dialog.m_tree->SelectItem(EntryAt(dialog, c.select));
        else
            dialog.m_tree->SelectItem(dialog.m_root);
        // The states have to be read before the click, since the move changes what is possible for
        // the entry.
        EXPECT_EQ(MoveStates(dialog), c.states);
        ClickButton(&dialog, c.button);
        // The path is resolved after the move, so this checks that the selection followed the
        // entry to its new place.
        EXPECT_EQ(dialog.m_tree->GetSelection(), EntryAt(dialog, c.selected));
        dialog.OnOK();
        EXPECT_EQ(ItemsText(dialog.m_items), c.tree);
    }
}

TEST(MenuBarItemsDlg, DragAndDropAppendsWholeBranches)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        std::vector<int> from;
        std::vector<int> to;  // {-1}: outside any entry
        // Tells only whether the drag may start. A drop on the entry itself, into its own branch
        // or outside the tree still has true here and simply leaves the tree as it was.
        bool allowed;
        const char* tree;
    };
    // A dropped entry becomes the last child of its target together with its whole branch: A
    // dropped on C lands behind C1.
    const std::vector<Case> cases = {
        {{0}, {2}, true, "B;C[C1;A[A1;A2[A2a;];];];"},
        {{0}, {0, 1, 0}, true, "A[A1;A2[A2a;];];B;C[C1;];"}, // into its own branch
        {{0}, {0}, true, "A[A1;A2[A2a;];];B;C[C1;];"},
        {{0}, {-1}, true, "A[A1;A2[A2a;];];B;C[C1;];"},
        {{0, 1, 0}, {}, true, "A[A1;A2;];B;C[C1;];A2a;"},   // on the root: last top-level
        {{}, {1}, false, "A[A1;A2[A2a;];];B;C[C1;];"},      // the root never moves
        {{0, 1}, {1}, true, "A[A1;];B[A2[A2a;];];C[C1;];"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tree);
        CMenuBarItemsDlg dialog(nullptr);
        dialog.m_items = MovesTree();
        dialog.OnInitDialog();
        // An invalid id stands for a drop outside the entries.
        const wxTreeItemId to = c.to == std::vector<int>{-1} ? wxTreeItemId() : EntryAt(dialog, c.to);
        EXPECT_EQ(DragAndDrop(dialog, EntryAt(dialog, c.from), to), c.allowed);
        dialog.OnOK();
        EXPECT_EQ(ItemsText(dialog.m_items), c.tree);
    }
}

TEST(MenuBarItemsDlg, OKGivesBackAnEqualTree)
{
    REQUIRE_DISPLAY();
    CArrayMenuBarItem items;
    CMenuBarItem deep = MenuItem("Deep \xC3\xA9", "smartlink://page00002");
    deep.Target = "_blank";
    deep.Text = "deep text";
    deep.Extra = "dropped";
    // The item is copied into the tree here, so its fields have to be set before this line.
    CMenuBarItem top = MenuItem("Top", "http://example.com/", {MenuItem("Mid", "", {deep}), MenuItem("----------")});
    top.Text = "top text";
    items.Add(top);
    CMenuBarItemsDlg dialog(nullptr);
    dialog.m_items = items;
    dialog.OnInitDialog();
    dialog.OnOK();
    // Stops the test when the shape differs, because the lines below index three levels deep.
    ASSERT_EQ(ItemsText(dialog.m_items), ItemsText(items));
    const CMenuBarItem& back = dialog.m_items[0].Items[0].Items[0];
    EXPECT_EQ(back.Label, deep.Label);
    // Label and Text were given different values so that a mix-up of the two would show.
    EXPECT_EQ(back.Text, "deep text");
    EXPECT_EQ(back.URL, deep.URL);
    EXPECT_EQ(back.Target, "_blank");
    // Extra is the one field set above that does not survive the dialog: it comes back empty.
    EXPECT_EQ(back.Extra, "");
    EXPECT_EQ(dialog.m_items[0].Text, "top text");
}
