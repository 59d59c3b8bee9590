/*
 * Converts nested menu items to a tree and back, and changes that tree in between. FillTree
 * creates entries from m_items, each owning a data object, and OnOK rebuilds m_items from the
 * entries, so the tree holds the working state while the dialog is open. The root is only a frame:
 * it has no data, is not stored and cannot be moved or removed. Moving copies a branch and deletes
 * the original, which makes earlier ids of that branch invalid.
 */
#include "objectdialogs/menus/MenuTreeDlg.h"

#include "objectdialogs/menus/MenuBarAddItemDlg.h"
#include "objects/menus/MenuBarTreeItemData.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

#include <algorithm>

wxIMPLEMENT_ABSTRACT_CLASS(CMenuTreeDlg, CZelvanDialog);

CMenuTreeDlg::CMenuTreeDlg()
    : m_doc(nullptr)
    , m_pageItem(nullptr)
    , m_tree(nullptr)
{
}

void CMenuTreeDlg::CreateTree(wxSizer* sizer, long style, const wxBitmap& first, const wxBitmap& second)
{
    m_tree = new wxTreeCtrl(this, 11027, wxDefaultPosition, ConvertDialogToPixels(wxSize(250, 200)), style);
    sizer->Add(m_tree, 1, wxEXPAND | wxALL, 5);
    auto* images = new wxImageList(16, 16, true, 2);
    // A picture that cannot be decoded leaves a blank, so the indexes hold.
    for (const wxBitmap* picture : {&first, &second})
    {
        if (picture->IsOk())
            images->Add(*picture);
        else
        {
            wxImage blank(16, 16);
            blank.SetAlpha();
            // One alpha byte per pixel, 16 * 16 = 256, is set because SetAlpha without an argument
            // only allocates the channel.
            std::fill_n(blank.GetAlpha(), 16 * 16, wxIMAGE_ALPHA_TRANSPARENT);
            images->Add(wxBitmap(blank));
        }
    }
    // Assigning, unlike setting, passes ownership to the tree, so the list is not deleted here.
    m_tree->AssignImageList(images);
}

wxButton* CMenuTreeDlg::AddTreeButton(wxSizer* column, int id, const wxString& label)
{
    auto* button = new wxButton(this, id, label);
    column->Add(button, 0, wxEXPAND | wxBOTTOM, 5);
    return button;
}

// Replaces the whole tree, so ids kept from before are no longer valid. The root is expanded last,
// once it has children to show.
void CMenuTreeDlg::FillTree(const wxString& rootCaption)
{
    m_tree->DeleteAllItems();
    m_root = m_tree->AddRoot(rootCaption, 0);
    for (const CMenuBarItem& item : m_items)
        InsertItem(m_root, item);
    m_tree->Expand(m_root);
}

// Adds the entry first and then its children, recursively, so siblings keep the order of the
// array. Expanding waits until the children exist.
void CMenuTreeDlg::InsertItem(const wxTreeItemId& parent, const CMenuBarItem& item)
{
    const int image = ItemImage(item);
    const wxTreeItemId entry = m_tree->AppendItem(parent, item.Label, image, image, NewItemData(item));
    for (const CMenuBarItem& child : item.Items)
        InsertItem(entry, child);
    if (m_tree->ItemHasChildren(entry))
        m_tree->Expand(entry);
}

// m_items changes only here; an opener that skips this call after Cancel keeps the items it passed
// in.
void CMenuTreeDlg::OnOK()
{
    m_items.Empty();
    BuildMenuArray(m_root, m_items);
}

// An item's own fields come from its data object, but its children come from the tree, since moves
// change only the tree. The sub tree is collected before the item is added, so the record is
// complete by then.
void CMenuTreeDlg::BuildMenuArray(const wxTreeItemId& parent, CArrayMenuBarItem& items)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(parent, cookie); child.IsOk();
         child = m_tree->GetNextChild(parent, cookie))
    {
        CMenuBarItem item;
        if (const CMenuBarTreeItemData* data = GetData(child))
            data->ToRecord(item);
        BuildMenuArray(child, item.Items);
        items.Add(item);
    }
}

// The cast relies on entries carrying no other type of data. The root is created without data and
// gives null, as does an invalid id.
CMenuBarTreeItemData* CMenuTreeDlg::GetData(const wxTreeItemId& entry) const
{
    return entry.IsOk() ? static_cast<CMenuBarTreeItemData*>(m_tree->GetItemData(entry)) : nullptr;
}

wxTreeItemId CMenuTreeDlg::GetSelected() const
{
    // The tree keeps its current entry after the selection was cleared.
    const wxTreeItemId selected = m_tree->GetSelection();
    return selected.IsOk() && m_tree->IsSelected(selected) ? selected : wxTreeItemId();
}

// Treats a selected root as no selection, so callers need a single IsOk test before changing an
// entry.
wxTreeItemId CMenuTreeDlg::GetSelectedEntry() const
{
    const wxTreeItemId selected = GetSelected();
    return selected.IsOk() && selected != m_root ? selected : wxTreeItemId();
}

// Searches the captions below parent at every depth, ignoring case; the caption of parent itself
// is not compared.
bool CMenuTreeDlg::FindName(const wxString& name, const wxTreeItemId& parent)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(parent, cookie); child.IsOk();
         child = m_tree->GetNextChild(parent, cookie))
    {
        if (m_tree->GetItemText(child).CmpNoCase(name) == 0 || FindName(name, child))
            return true;
    }
    return false;
}

// Takes the lowest free number: with "Item1" and "item2" in the tree the result is "Item3". The
// loop ends because the tree has finitely many captions.
wxString CMenuTreeDlg::GetUniqueMenuName()
{
    for (int n = 1;; ++n)
    {
        const wxString name = wxString::Format("Item%d", n);
        if (!FindName(name, m_root))
            return name;
    }
}

bool CMenuTreeDlg::AcceptsParent(const wxTreeItemId&, const wxTreeItemId&) const
{
    return true;
}

// Recreates the entry under newParent, moves its children one by one in the same way and then
// deletes the original. Callers must use the returned id, which is invalid when the move is
// refused. With append the entry goes last and after is ignored; otherwise it goes behind after,
// or first when after is invalid.
wxTreeItemId CMenuTreeDlg::MoveTreeBranch(const wxTreeItemId& item, const wxTreeItemId& newParent,
                                          wxTreeItemId after, bool firstWhenSameParent, bool append)
{
    if (!item.IsOk() || !newParent.IsOk() || item == m_root)
        return wxTreeItemId();
    if (item == newParent)
        return item;
    // MoveSelectedEntry passes false here, as it moves within one parent and needs its position
    // kept.
    if (firstWhenSameParent && m_tree->GetItemParent(item) == newParent)
        after = wxTreeItemId();
    // Walks from the target up to the root to refuse a move into the branch itself: with A above B
    // above C, moving A below C meets A on the way.
    for (wxTreeItemId up = newParent; up.IsOk(); up = m_tree->GetItemParent(up))
        if (up == item)
            return wxTreeItemId();
    if (!AcceptsParent(item, newParent))
        return wxTreeItemId();

    const int image = m_tree->GetItemImage(item);
    const CMenuBarTreeItemData* data = GetData(item);
    // The tree deletes the old data object with the old entry, so the new entry needs its own.
    wxTreeItemData* copy = data ? data->Copy() : nullptr;
    const wxString text = m_tree->GetItemText(item);
    wxTreeItemId entry;
    if (append)
        entry = m_tree->AppendItem(newParent, text, image, image, copy);
    else if (after.IsOk())
        entry = m_tree->InsertItem(newParent, after, text, image, image, copy);
    else
        entry = m_tree->InsertItem(newParent, size_t(0), text, image, image, copy);

    wxTreeItemIdValue cookie;
    // Each successful move deletes the child from item, so the next one is always the first child.
    // The break prevents an endless loop on a child that cannot be moved. Inserting behind the
    // last child of the new entry keeps the order; the first child finds none there and goes to
    // position 0.
    for (wxTreeItemId child = m_tree->GetFirstChild(item, cookie); child.IsOk();
         child = m_tree->GetFirstChild(item, cookie))
    {
        if (!MoveTreeBranch(child, entry, m_tree->GetLastChild(entry), true, false).IsOk())
            break;
    }
    m_tree->Delete(item);
    if (m_expandMoved)
        m_tree->Expand(entry);
    return entry;
}

// Up inserts behind the entry before the previous one: in A, B, C moving C goes behind A and gives
// A, C, B. Moving B up leaves after invalid, which means first place. Down inserts behind the next
// sibling. At either end nothing moves and the result is invalid.
wxTreeItemId CMenuTreeDlg::MoveSelectedEntry(bool up)
{
    const wxTreeItemId selected = GetSelectedEntry();
    if (!selected.IsOk())
        return wxTreeItemId();
    const wxTreeItemId parent = m_tree->GetItemParent(selected);
    wxTreeItemId after;
    if (up)
    {
        const wxTreeItemId previous = m_tree->GetPrevSibling(selected);
        if (!previous.IsOk())
            return wxTreeItemId();
        after = m_tree->GetPrevSibling(previous);
    }
    else
    {
        after = m_tree->GetNextSibling(selected);
        if (!after.IsOk())
            return wxTreeItemId();
    }
    const wxTreeItemId moved = MoveTreeBranch(selected, parent, after, false, false);
    if (moved.IsOk())
        m_tree->SelectItem(moved);
    return moved;
}

void CMenuTreeDlg::RemoveSelectedEntry()
{
    const wxTreeItemId selected = GetSelectedEntry();
    if (!selected.IsOk())
        return;
    // Read before the deletion, after which the selected id can no longer be used.
    const wxTreeItemId parent = m_tree->GetItemParent(selected);
    m_tree->Delete(selected);
    if (parent.IsOk())
        m_tree->SelectItem(parent);
}

// The three strings are input and output but are written only after OK. An empty title keeps the
// caption for adding.
bool CMenuTreeDlg::RunLinkEditor(const wxString& title, wxString& text, wxString& url, wxString& target)
{
    CMenuBarAddItemDlg dialog(this, 10022, _("Add Menu Item"));
    if (!title.empty())
        dialog.SetTitle(title);
    dialog.m_doc = m_doc;
    dialog.m_pageItem = m_pageItem;
    dialog.m_text = text;
    dialog.m_url = url;
    dialog.m_target = target;
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Composes the link first; url and target are read from the section's fields afterwards.
    dialog.OnOK();
    text = dialog.m_text;
    url = dialog.m_url;
    target = dialog.m_target;
    return true;
}

// Overwrites all three arguments before asking, so after Cancel text holds the suggested name; use
// the values only when the result is true.
bool CMenuTreeDlg::AskNewItem(wxString& text, wxString& url, wxString& target)
{
    text = GetUniqueMenuName();
    url.clear();
    target.clear();
    return RunLinkEditor(wxString(), text, url, target);
}

bool CMenuTreeDlg::EditEntryLink(const wxTreeItemId& entry)
{
    CMenuBarTreeItemData* data = GetData(entry);
    if (!data)
        return false;
    wxString text = data->Label;
    wxString url = data->Link;
    wxString target = data->Target;
    if (!RunLinkEditor(_("Edit Item"), text, url, target))
        return false;
    // Caption and record must change together: FindName compares captions, while OnOK stores what
    // the record holds.
    m_tree->SetItemText(entry, text);
    data->Label = text;
    data->Text = text;
    data->Link = url;
    data->Target = target;
    return true;
}
