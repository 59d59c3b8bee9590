// The slide menu's item dialog and its header dialog, driven through the
// modal-dialog test hooks, and the slide menu's edit command around them.

#include "objects/menus/SlideMenuTestSupport.h"

#include "objects/FormDialogTestSupport.h"

#include "editor/EditorTestSite.h"
#include "objectdialogs/menus/MenuBarAddItemDlg.h"
#include "objectdialogs/menus/SlideMenuAddHeaderDlg.h"
#include "objectdialogs/menus/SlideMenuItemsDlg.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <vector>

namespace
{
// Plain numbers handed to ClickButton, which must match the ids of the dialog's buttons. Edit,
// remove, up and down share their numbers with the flat item list dialog.
enum
{
    SlideID_ADD_HEADER = 11148,
    SlideID_ADD_ITEM = 11147,
    SlideID_EDIT = 11000,
    SlideID_REMOVE = 11152,
    SlideID_UP = 11153,
    SlideID_DOWN = 11154
};

// The captions below an entry, nested in brackets, images after a colon.
std::string SlideTreeText(wxTreeCtrl* tree, const wxTreeItemId& parent)
{
    // Calls itself for every entry with children. "[" marks an expanded branch and "{" a collapsed
    // one, and both close with "]". The default menu's first branch reads "Folder 1:0[Item
    // 1:1;Item 2:1;];", with image 0 for a header and 1 for an item.
    std::string text;
    // The cookie holds the position of one enumeration. Each level of the recursion has its own,
    // so walking the children of an entry does not disturb the loop around it.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk();
         child = tree->GetNextChild(parent, cookie))
    {
        text += tree->GetItemText(child).ToStdString() + ":" + std::to_string(tree->GetItemImage(child));
        if (tree->ItemHasChildren(child))
            text += std::string(tree->IsExpanded(child) ? "[" : "{") + SlideTreeText(tree, child) + "]";
        text += ";";
    }
    return text;
}

wxTreeItemId SlideChild(wxTreeCtrl* tree, const wxTreeItemId& parent, int n)
{
    wxTreeItemIdValue cookie;
    wxTreeItemId child = tree->GetFirstChild(parent, cookie);
    // Counts from zero: n = 0 returns the first child without a step. When there are fewer
    // children the result is an invalid id, which callers must test or be sure to avoid.
    while (child.IsOk() && n-- > 0)
        child = tree->GetNextChild(parent, cookie);
    return child;
}

std::string SlideItemText(CMenuBarAddItemDlg* d)
{
    return wxDynamicCast(d->FindWindow(11004), wxTextCtrl)->GetValue().ToStdString();
}

// Answers the link editor with the text and address typed in.
AnswerDialog<CMenuBarAddItemDlg> SlideTypeItem(int answer, const wxString& text, const wxString& url,
                                          std::string* proposed = nullptr)
{
    // The lambda runs later, when the dialog opens, so it keeps its own copies of text and url.
    // Only the pointer in proposed is copied; the string it points to belongs to the caller and
    // must outlive the dialog.
    return AnswerDialog<CMenuBarAddItemDlg>(answer, [=](CMenuBarAddItemDlg* d) {
        // Read before the next line overwrites the field, otherwise the proposed name would be
        // lost.
        if (proposed)
            *proposed = SlideItemText(d);
        wxDynamicCast(d->FindWindow(11004), wxTextCtrl)->ChangeValue(text);
        wxDynamicCast(d->FindWindow(11012), wxTextCtrl)->ChangeValue(url);
    });
}

// Holds an items dialog that is initialised but never shown modally, so a test can click its
// buttons, read the tree at any time and take the result repeatedly.
struct SlideDialog
{
    explicit SlideDialog(const CArrayMenuBarItem& items)
        : dialog(nullptr)
    {
        dialog.m_items = items;
        dialog.OnInitDialog();
        // Clears any selection left by initialisation, because the commands depend on it and tests
        // that begin with "nothing selected" rely on this.
        dialog.m_tree->UnselectAll();
    }
    std::string Tree() { return SlideTreeText(dialog.m_tree, dialog.m_root); }
    std::string Items()
    {
        // OnOK rewrites m_items from the tree, so the text shows what would be stored. Tests that
        // look into m_items directly call this first, and may go on using the dialog afterwards.
        dialog.OnOK();
        return SlideTreeText(dialog.m_items);
    }
    void Select(const std::vector<int>& path)
    {
        // The path gives one zero-based index per level: {1, 0} is the first item of the second
        // header, and an empty path selects the root itself.
        wxTreeItemId entry = dialog.m_root;
        for (int n : path)
            entry = SlideChild(dialog.m_tree, entry, n);
        // A fatal check leaves only this helper. The calling test goes on with the previous
        // selection, and the failure is still recorded.
        ASSERT_TRUE(entry.IsOk());
        dialog.m_tree->SelectItem(entry);
    }
    CSlideMenuItemsDlg dialog;
};
} // namespace

TEST(SlideMenuItemsDlg, ShowsTheDefaultMenuAndProposesFreeNames)
{
    REQUIRE_DISPLAY();
    SlideDialog d(CWebSlideMenu().Items);
    EXPECT_EQ(d.dialog.GetId(), 10044);
    EXPECT_EQ(d.dialog.m_tree->GetItemText(d.dialog.m_root), "Slide Menu Items");
    EXPECT_EQ(d.dialog.m_tree->GetItemImage(d.dialog.m_root), 0);
    EXPECT_TRUE(d.dialog.m_tree->IsExpanded(d.dialog.m_root));
    EXPECT_EQ(d.Tree(), "Folder 1:0[Item 1:1;Item 2:1;];Folder 2:0[Item 3:1;Item 4:1;];");
    // The default captions hold a blank, so "Item1" is free.
    EXPECT_EQ(d.dialog.GetUniqueMenuName(), "Item1");
    // An unchanged tree comes back whole.
    EXPECT_EQ(d.Items(), "Folder 1(1,)[Item 1;Item 2;];Folder 2(1,)[Item 3;Item 4;];");

    // Case is ignored and the lowest gap is taken, at any depth.
    CArrayMenuBarItem items;
    // The header's own caption differs from the free name only in number, and "ITEM1" sits one
    // level down. Item1 counts as taken in spite of its capitals, so Item2 is the lowest gap,
    // below item3 and Item4.
    items.Add(SlideHeader("item3", "1", "0", {MenuItem("ITEM1"), MenuItem("Item4")}));
    SlideDialog gaps(items);
    EXPECT_EQ(gaps.dialog.GetUniqueMenuName(), "Item2");
}

TEST(SlideMenuItemsDlg, AddItemFindsItsHeader)
{
    REQUIRE_DISPLAY();
    CArrayMenuBarItem items;
    // A gets the settings 0 and 1, the reverse of the 1 and 0 that B receives by default, so the
    // final text can show that adding items leaves a header's settings alone.
    items.Add(SlideHeader("A", "0", "1", {MenuItem("a1")}));
    items.Add(SlideHeader("B"));
    SlideDialog d(items);

    // Nothing selected: the first header; the item text comes proposed.
    std::string proposed;
    wxTEST_DIALOG(ClickButton(&d.dialog, SlideID_ADD_ITEM), SlideTypeItem(wxID_OK, "first", "", &proposed));
    EXPECT_EQ(proposed, "Item1");
    // A header selected: that header; an item selected: its header.
    d.Select({1});
    wxTEST_DIALOG(ClickButton(&d.dialog, SlideID_ADD_ITEM), SlideTypeItem(wxID_OK, "second", ""));
    // The selected entry a1 only decides the header. The new item goes to the end of A, behind
    // "first", not directly after a1.
    d.Select({0, 0});
    wxTEST_DIALOG(ClickButton(&d.dialog, SlideID_ADD_ITEM), SlideTypeItem(wxID_OK, "third", ""));
    // Cancel adds nothing.
    wxTEST_DIALOG(ClickButton(&d.dialog, SlideID_ADD_ITEM), SlideTypeItem(wxID_CANCEL, "never", ""));
    // The root selected: a new header at the end.
    d.Select({});
    wxTEST_DIALOG(ClickButton(&d.dialog, SlideID_ADD_ITEM), SlideTypeItem(wxID_OK, "fourth", ""));
    EXPECT_EQ(d.Tree(), "A:0[a1:1;first:1;third:1;];B:0[second:1;];New Header:0[fourth:1;];");
    // The third header and its first item are both new, and the item, not the header, ends up
    // selected.
    EXPECT_TRUE(d.dialog.m_tree->IsSelected(SlideChild(d.dialog.m_tree, SlideChild(d.dialog.m_tree, d.dialog.m_root, 2), 0)));
    EXPECT_EQ(d.Items(), "A(0,1)[a1;first;third;];B(1,0)[second;];New Header(1,0)[fourth;];");
    EXPECT_EQ(d.dialog.m_items[0].Items[1].Text, "first");
    EXPECT_EQ(d.dialog.m_items[0].Items[1].Extra, "");
    // The caption "New Header" is not kept in Text, which stays empty for a header created on the
    // way. For an item, Text is the caption itself.
    EXPECT_EQ(d.dialog.m_items[2].Text, "");

    // No header at all: a new one too.
    SlideDialog empty{CArrayMenuBarItem()};
    // With no header to take the item, one is created with the same caption and settings as in the
    // root case above.
    wxTEST_DIALOG(ClickButton(&empty.dialog, SlideID_ADD_ITEM), SlideTypeItem(wxID_OK, "only", ""));
    EXPECT_EQ(empty.Items(), "New Header(1,0)[only;];");
}

TEST(SlideMenuItemsDlg, HeadersAreAddedAtTheEndAndEditedInTheHeaderDialog)
{
    REQUIRE_DISPLAY();
    CArrayMenuBarItem items;
    CMenuBarItem kept = SlideHeader("Kept", "0", "1", {MenuItem("k", "http://k/")});
    // Deliberately different from the caption "Kept", so that renaming the header can be seen to
    // leave this field alone.
    kept.Text = "own text";
    items.Add(kept);
    items.Add(SlideHeader("Other"));
    SlideDialog d(items);
    // An item inside the first header is selected while the header is added. The new header must
    // still land at the end of the top level.
    d.Select({0, 0});
    wxTEST_DIALOG(ClickButton(&d.dialog, SlideID_ADD_HEADER),
                  AnswerDialog<CSlideMenuAddHeaderDlg>(wxID_OK, [](CSlideMenuAddHeaderDlg* h) {
                      EXPECT_EQ(h->GetTitle(), "Add Header");
                      EXPECT_EQ(h->GetId(), 10127);
                      EXPECT_EQ(wxDynamicCast(h->FindWindow(11083), wxComboBox)->GetValue(), "Expanded");
                      EXPECT_FALSE(wxDynamicCast(h->FindWindow(11146), wxCheckBox)->GetValue());
                      wxDynamicCast(h->FindWindow(11179), wxTextCtrl)->ChangeValue("Third");
                      // Entry 0 is "Collapsed" and is stored as "0"; the ticked box is stored as
                      // "1". That is why the new header reads "Third(0,1)" at the end, against
                      // defaults that would give (1,0).
                      PickChoice(wxDynamicCast(h->FindWindow(11083), wxComboBox), 0);
                      wxDynamicCast(h->FindWindow(11146), wxCheckBox)->SetValue(true);
                  }));
    wxTEST_DIALOG(ClickButton(&d.dialog, SlideID_ADD_HEADER),
                  AnswerDialog<CSlideMenuAddHeaderDlg>(wxID_CANCEL, [](CSlideMenuAddHeaderDlg* h) {
                      wxDynamicCast(h->FindWindow(11179), wxTextCtrl)->ChangeValue("Never");
                  }));
    EXPECT_EQ(d.Tree(), "Kept:0[k:1;];Other:0;Third:0;");

    // Editing shows the stored state; OK writes "0"/"1" back and keeps the
    // header's own text.
    d.Select({0});
    wxTEST_DIALOG(ClickButton(&d.dialog, SlideID_EDIT),
                  AnswerDialog<CSlideMenuAddHeaderDlg>(wxID_OK, [](CSlideMenuAddHeaderDlg* h) {
                      EXPECT_EQ(h->GetTitle(), "Edit Header");
                      EXPECT_EQ(wxDynamicCast(h->FindWindow(11179), wxTextCtrl)->GetValue(), "Kept");
                      EXPECT_EQ(wxDynamicCast(h->FindWindow(11083), wxComboBox)->GetValue(), "Collapsed");
                      EXPECT_TRUE(wxDynamicCast(h->FindWindow(11146), wxCheckBox)->GetValue());
                      wxDynamicCast(h->FindWindow(11179), wxTextCtrl)->ChangeValue("Renamed");
                      // Entry 1 is "Expanded". Together with the cleared box this turns the stored
                      // pair from (0,1) into (1,0).
                      PickChoice(wxDynamicCast(h->FindWindow(11083), wxComboBox), 1);
                      wxDynamicCast(h->FindWindow(11146), wxCheckBox)->SetValue(false);
                  }));
    // Editing an item opens the link editor on it.
    d.Select({0, 0});
    wxTEST_DIALOG(ClickButton(&d.dialog, SlideID_EDIT), AnswerDialog<CMenuBarAddItemDlg>(wxID_OK, [](CMenuBarAddItemDlg* e) {
                      EXPECT_EQ(e->GetTitle(), "Edit Item");
                      EXPECT_EQ(SlideItemText(e), "k");
                      wxDynamicCast(e->FindWindow(11004), wxTextCtrl)->ChangeValue("link");
                      wxDynamicCast(e->FindWindow(11012), wxTextCtrl)->ChangeValue("http://b/");
                  }));
    EXPECT_EQ(d.Items(), "Renamed(1,0)[link=http://b/;];Other(1,0);Third(0,1);");
    EXPECT_EQ(d.dialog.m_items[0].Text, "own text");
    // An edited item takes the new caption into Text, unlike the header above it, whose Text
    // survived the renaming.
    EXPECT_EQ(d.dialog.m_items[0].Items[0].Text, "link");

    // A header whose state is no number shows "Collapsed".
    CArrayMenuBarItem odd;
    odd.Add(SlideHeader("Odd", "x", ""));
    SlideDialog o(odd);
    o.Select({0});
    wxTEST_DIALOG(ClickButton(&o.dialog, SlideID_EDIT),
                  AnswerDialog<CSlideMenuAddHeaderDlg>(wxID_CANCEL, [](CSlideMenuAddHeaderDlg* h) {
                      EXPECT_EQ(wxDynamicCast(h->FindWindow(11083), wxComboBox)->GetValue(), "Collapsed");
                  }));
    // After Cancel the odd state "x" and the empty second setting are written back exactly as
    // loaded; showing "Collapsed" does not turn them into "0".
    EXPECT_EQ(o.Items(), "Odd(x,);");
}

TEST(SlideMenuItemsDlg, MovesKeepTheTwoLevels)
{
    REQUIRE_DISPLAY();
    CArrayMenuBarItem items;
    items.Add(SlideHeader("A", "0", "1", {MenuItem("a1"), MenuItem("a2")}));
    items.Add(SlideHeader("B", "1", "0", {MenuItem("b1")}));
    SlideDialog d(items);

    struct Step
    {
        std::vector<int> select;
        int button;
        const char* tree;
    };
    // All steps run on one dialog, so each starts from the tree the step before it left. The order
    // matters: the swap of a1 and a2 in the fifth step shows in every later expectation that still
    // contains A.
    const Step steps[] = {
        {{0}, SlideID_UP, "A(0,1)[a1;a2;];B(1,0)[b1;];"},          // the first header stays
        {{1}, SlideID_DOWN, "A(0,1)[a1;a2;];B(1,0)[b1;];"},        // the last header stays
        {{0, 0}, SlideID_UP, "A(0,1)[a1;a2;];B(1,0)[b1;];"},       // a header's first item stays
        {{0, 1}, SlideID_DOWN, "A(0,1)[a1;a2;];B(1,0)[b1;];"},     // and its last
        {{0, 1}, SlideID_UP, "A(0,1)[a2;a1;];B(1,0)[b1;];"},
        {{0}, SlideID_DOWN, "B(1,0)[b1;];A(0,1)[a2;a1;];"},        // with its items and settings
        {{1}, SlideID_UP, "A(0,1)[a2;a1;];B(1,0)[b1;];"},
        {{1, 0}, SlideID_UP, "A(0,1)[a2;a1;];B(1,0)[b1;];"},       // an item never leaves its header
        {{}, SlideID_UP, "A(0,1)[a2;a1;];B(1,0)[b1;];"},           // nothing for the root
        {{}, SlideID_REMOVE, "A(0,1)[a2;a1;];B(1,0)[b1;];"},
        {{0}, SlideID_REMOVE, "B(1,0)[b1;];"},                     // a header goes with its items
    };
    for (const Step& step : steps)
    {
        d.Select(step.select);
        ClickButton(&d.dialog, step.button);
        // Comparing the stored items instead of the tree also proves that a moved header carries
        // its settings along, not only its captions and children.
        EXPECT_EQ(d.Items(), step.tree);
    }
    // The moved entry stays selected; Edit on the root opens nothing.
    d.Select({});
    // No answer is prepared for a dialog here, so the click passes only if Edit ignores the root.
    ClickButton(&d.dialog, SlideID_EDIT);

    // Branch moves that would break the levels are refused.
    SlideDialog two(items);
    // Built from the same items array, which still has its original order because the first dialog
    // worked on its own copy.
    wxTreeCtrl* tree = two.dialog.m_tree;
    const wxTreeItemId a = SlideChild(tree, two.dialog.m_root, 0);
    const wxTreeItemId b = SlideChild(tree, two.dialog.m_root, 1);
    // An invalid id in return means refusal. The three refused cases are a header under another
    // header, an item directly under the root, and an item under another item.
    EXPECT_FALSE(two.dialog.MoveTreeBranch(a, b, wxTreeItemId(), false, true).IsOk());
    EXPECT_FALSE(two.dialog.MoveTreeBranch(SlideChild(tree, a, 0), two.dialog.m_root, wxTreeItemId(), false, true).IsOk());
    EXPECT_FALSE(two.dialog.MoveTreeBranch(SlideChild(tree, a, 0), SlideChild(tree, b, 0), wxTreeItemId(), false, true).IsOk());
    // Moving an item to another header keeps the two levels and is accepted here, although the up
    // and down buttons never take an item out of its header.
    const wxTreeItemId moved = two.dialog.MoveTreeBranch(SlideChild(tree, a, 0), b, wxTreeItemId(), false, true);
    ASSERT_TRUE(moved.IsOk());
    // a1 now follows b1 at the end of B. The text also shows that the refused attempts before it
    // left nothing behind.
    EXPECT_EQ(two.Items(), "A(0,1)[a2;];B(1,0)[b1;a1;];");
}

TEST(SlideMenuItemsDlg, TheEditCommandTakesTheTreeOnlyOnOK)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    // Created with a height of 10, too low for its items, so that a new layout becomes visible as
    // a larger height.
    CWebSlideMenu& menu = *site.Add(new CWebSlideMenu(wxRect(10, 20, 150, 10)));
    menu.View = site.view;
    site.doc.Modify(false);
    const std::string before = SlideTreeText(menu.Items);
    wxTEST_DIALOG(menu.OnEditProperties(), AnswerDialog<CSlideMenuItemsDlg>(wxID_CANCEL, [](CSlideMenuItemsDlg* d) {
                      EXPECT_EQ(d->GetTitle(), "Slide Menu Items");
                      // Empties the control directly, without the dialog's commands. Cancel must
                      // still leave the menu's items, its height and the modified flag untouched.
                      d->m_tree->DeleteChildren(d->m_root);
                  }));
    EXPECT_EQ(SlideTreeText(menu.Items), before);
    EXPECT_FALSE(site.doc.IsModified());
    EXPECT_EQ(menu.Rect.height, 10);

    wxTEST_DIALOG(menu.OnEditProperties(), AnswerDialog<CSlideMenuItemsDlg>(wxID_OK, [](CSlideMenuItemsDlg* d) {
                      ClickButton(d, SlideID_REMOVE); // nothing selected
                      // Deletes the second header straight from the tree control. On OK the items
                      // are read from the tree, so this is enough to drop Folder 2 from the menu.
                      d->m_tree->Delete(SlideChild(d->m_tree, d->m_root, 1));
                  }));
    EXPECT_EQ(SlideTreeText(menu.Items), "Folder 1(1,)[Item 1;Item 2;];");
    EXPECT_TRUE(site.doc.IsModified());
    EXPECT_GT(menu.Rect.height, 10) << "grown to its items";
}

// An edit that keeps the menu's size (two items swapped) still marks the
// site and the page as changed: nothing else would.
TEST(SlideMenuItemsDlg, AnEditThatKeepsTheSizeMarksSiteAndPage)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    CWebSlideMenu& menu = *site.Add(new CWebSlideMenu(wxRect(10, 20, 150, 10)));
    menu.View = site.view;
    // Lays the menu out first, so that it already has the size its items need. Otherwise the edit
    // would enlarge it, and the changed size alone could set the flags.
    menu.Relayout();
    const std::string before = SlideTreeText(menu.Items);
    ASSERT_EQ(before, "Folder 1(1,)[Item 1;Item 2;];Folder 2(1,)[Item 3;Item 4;];");
    const wxRect rect = menu.Rect;
    // Both flags are cleared after the layout and just before the command, so whatever is set
    // afterwards comes from the edit.
    site.doc.Modify(false);
    menu.PageItem->Page.HtmlModified = false;

    wxTEST_DIALOG(menu.OnEditProperties(), AnswerDialog<CSlideMenuItemsDlg>(wxID_OK, [](CSlideMenuItemsDlg* d) {
                      // Selects the first item of the first header. Moving it down swaps it with
                      // its neighbour, so the number of rows, and with it the height, stays the
                      // same.
                      d->m_tree->SelectItem(SlideChild(d->m_tree, SlideChild(d->m_tree, d->m_root, 0), 0));
                      ClickButton(d, SlideID_DOWN);
                  }));
    EXPECT_EQ(SlideTreeText(menu.Items), "Folder 1(1,)[Item 2;Item 1;];Folder 2(1,)[Item 3;Item 4;];");
    // Confirms the premise of the test: with the rectangle unchanged, the two flags below cannot
    // be due to a resize.
    EXPECT_EQ(menu.Rect, rect);
    EXPECT_TRUE(site.doc.IsModified());
    EXPECT_TRUE(menu.PageItem->Page.HtmlModified);
}
