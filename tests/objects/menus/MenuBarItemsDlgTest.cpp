// The item tree dialog: the tree it shows, Add, Edit and Remove, the item
// dialog it opens, and the menu bar's edit command around it.

#include "MenuBarTestSupport.h"

#include "../FormDialogTestSupport.h"

#include "objects/menus/MenuBarAddItemDlg.h"
#include "objects/menus/MenuBarItemsDlg.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

namespace
{
enum
{
    ID_ADD = 11151,
    ID_EDIT = 11000,
    ID_REMOVE = 11152
};

// The labels of the tree below an entry, nested in brackets.
std::string TreeText(wxTreeCtrl* tree, const wxTreeItemId& parent)
{
    std::string text;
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
    dialog.OnOK();
    EXPECT_EQ(ItemsText(dialog.m_items),
              "Item 1[Sub Item 1;Sub Item 2[Sub Item 3;Sub Item 4;];];Item 2[Sub Item 1;Sub Item 2[Sub Item 3;Sub Item 4;];];");
}

TEST(MenuBarItemsDlg, AddEditAndRemoveWorkOnTheSelectedEntry)
{
    REQUIRE_DISPLAY();
    CMenuBarItemsDlg dialog(nullptr);
    dialog.m_items.Add(MenuItem("Home", "http://example.com/"));
    dialog.m_items.Add(MenuItem("Item1", "", {MenuItem("Deep")}));
    dialog.OnInitDialog();

    // Nothing selected: a new top-level item, named after the first free "Item<n>".
    wxTEST_DIALOG(ClickButton(&dialog, ID_ADD),
                  AnswerDialog<CMenuBarAddItemDlg>(wxID_OK, [](CMenuBarAddItemDlg* d) {
                      EXPECT_EQ(d->GetTitle(), "Add Menu Item");
                      EXPECT_EQ(d->GetId(), 10022);
                      EXPECT_EQ(wxDynamicCast(d->FindWindow(11004), wxTextCtrl)->GetValue(), "Item2");
                      // A new item opens as a page of this site.
                      wxDynamicCast(d->FindWindow(11004), wxTextCtrl)->ChangeValue("News");
                  }));
    // The new entry is selected: Add now makes a sub item of it.
    wxTEST_DIALOG(ClickButton(&dialog, ID_ADD),
                  AnswerDialog<CMenuBarAddItemDlg>(wxID_OK, [](CMenuBarAddItemDlg* d) { TypeItem(d, "Old", ""); }));
    // Cancel adds nothing.
    wxTEST_DIALOG(ClickButton(&dialog, ID_ADD),
                  AnswerDialog<CMenuBarAddItemDlg>(wxID_CANCEL, [](CMenuBarAddItemDlg* d) { TypeItem(d, "No", ""); }));

    // Edit the first entry: the dialog opens on its text and link.
    wxTreeItemIdValue cookie;
    const wxTreeItemId home = dialog.m_tree->GetFirstChild(dialog.m_root, cookie);
    dialog.m_tree->SelectItem(home);
    wxTEST_DIALOG(ClickButton(&dialog, ID_EDIT),
                  AnswerDialog<CMenuBarAddItemDlg>(wxID_OK, [](CMenuBarAddItemDlg* d) {
                      EXPECT_EQ(d->GetTitle(), "Edit Item");
                      EXPECT_EQ(wxDynamicCast(d->FindWindow(11004), wxTextCtrl)->GetValue(), "Home");
                      EXPECT_EQ(wxDynamicCast(d->FindWindow(11012), wxTextCtrl)->GetValue(), "http://example.com/");
                      TypeItem(d, "Start", "http://example.com/start");
                  }));

    // Remove takes the second entry with its sub tree; the root is never removed.
    dialog.m_tree->SelectItem(dialog.m_tree->GetNextSibling(home));
    ClickButton(&dialog, ID_REMOVE);
    dialog.m_tree->SelectItem(dialog.m_root);
    ClickButton(&dialog, ID_REMOVE);
    ClickButton(&dialog, ID_EDIT); // nothing opens for the root

    dialog.OnOK();
    EXPECT_EQ(ItemsText(dialog.m_items),
              "Start=http://example.com/start;News[Old;];");
    EXPECT_EQ(dialog.m_items[0].Text, "Start");
}

TEST(MenuBarItemsDlg, TheEditCommandReplacesTheTreeOnlyOnOK)
{
    REQUIRE_DISPLAY();
    MenuBarOnPage site;
    CWebMenuBar& bar = *site.bar;
    wxTEST_DIALOG(bar.OnEditProperties(), AnswerDialog<CMenuBarItemsDlg>(wxID_CANCEL, [](CMenuBarItemsDlg* d) {
                      EXPECT_EQ(d->GetTitle(), "MenuBar Items");
                      d->m_tree->DeleteChildren(d->m_root);
                  }));
    EXPECT_EQ(bar.Items.GetCount(), 2u);
    const wxRect before = bar.Rect;
    wxTEST_DIALOG(bar.OnEditProperties(),
                  AnswerDialog<CMenuBarItemsDlg>(wxID_OK, [](CMenuBarItemsDlg* d) { d->m_tree->DeleteChildren(d->m_root); }));
    EXPECT_EQ(bar.Items.GetCount(), 0u);
    EXPECT_EQ(bar.Rect, before) << "an empty tree keeps the rectangle";
}
