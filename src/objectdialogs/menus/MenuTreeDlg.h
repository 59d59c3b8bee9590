#pragma once

#include "document/DocumentHost.h"
#include "foundation/MenuBarItem.h"
#include "foundation/ZelvanDialog.h"

#include <wx/treebase.h>

class CMenuBarTreeItemData;
class CZelvanDoc;
class CZelvanPageItem;
class wxBitmap;
class wxButton;
class wxSizer;
class wxTreeCtrl;

// Base of the dialogs that edit a menu's item tree in a tree control under
// one root entry: filling the tree from the records and rebuilding them,
// free item names, moving branches, and the link editor for one item. The
// opener fills m_items, calls OnInitDialog, shows the dialog and on OK calls
// OnOK and takes m_items back.
class CMenuTreeDlg : public CZelvanDialog
{
public:
    // Rebuilds m_items from the tree.
    void OnOK();

    // "Item1", "Item2"... the first that no entry below the root shows,
    // ignoring case.
    wxString GetUniqueMenuName();
    // True when an entry below parent, at any depth, shows the name
    // (ignoring case).
    bool FindName(const wxString& name, const wxTreeItemId& parent);
    // Moves the entry with its branch under newParent: after the sibling
    // after (first when that is invalid, and when firstWhenSameParent and
    // the entry already stands under newParent), or last when append. The
    // new entry, or an invalid id when the move is refused (into its own
    // branch, or to a parent AcceptsParent refuses).
    wxTreeItemId MoveTreeBranch(const wxTreeItemId& item, const wxTreeItemId& newParent, wxTreeItemId after,
                                bool firstWhenSameParent, bool append);

    // The entry's texts; null for the root.
    CMenuBarTreeItemData* GetData(const wxTreeItemId& entry) const;
    // The selected entry, the root included; invalid when none is.
    wxTreeItemId GetSelected() const;
    // The selected entry; invalid when none or the root is selected.
    wxTreeItemId GetSelectedEntry() const;

    // The opener's run of a tree dialog over a copy of items: the dialog
    // with the program's window as parent, centred, filled, shown; true
    // after OK, with items replaced by the edited tree.
    template <class Dialog>
    static bool EditTree(CZelvanDoc* doc, CZelvanPageItem* item, CArrayMenuBarItem& items, int id,
                         const wxString& caption)
    {
        Dialog dialog(GetDocumentHost().GetDialogParent(), id, caption, wxDefaultPosition, wxDefaultSize,
                      wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
        dialog.m_doc = doc;
        dialog.m_pageItem = item;
        dialog.m_items = items;
        dialog.Centre(wxBOTH);
        dialog.OnInitDialog();
        if (dialog.ShowModal() != wxID_OK)
            return false;
        dialog.OnOK();
        items = dialog.m_items;
        return true;
    }

    CZelvanDoc* m_doc;
    CZelvanPageItem* m_pageItem;
    CArrayMenuBarItem m_items;
    wxTreeCtrl* m_tree;
    wxTreeItemId m_root;

protected:
    CMenuTreeDlg();

    // The tree control with its two icons (0 and 1), owned by the tree.
    void CreateTree(wxSizer* sizer, long style, const wxBitmap& first, const wxBitmap& second);
    // A button of the button column.
    wxButton* AddTreeButton(wxSizer* column, int id, const wxString& label);
    // The root entry with the records below it, every entry expanded.
    void FillTree(const wxString& rootCaption);
    // Appends the record and its children below parent.
    void InsertItem(const wxTreeItemId& parent, const CMenuBarItem& item);
    // The records of parent's children, in order, into items.
    void BuildMenuArray(const wxTreeItemId& parent, CArrayMenuBarItem& items);

    // The selected entry moved before its previous sibling (up) or after its
    // next one, within its parent; invalid when it stayed.
    wxTreeItemId MoveSelectedEntry(bool up);
    // Deletes the selected entry with its branch.
    void RemoveSelectedEntry();
    // The menu item link editor over one item, titled title (the first
    // title, for "Add Menu Item", when title is empty); true after OK, with
    // the fields changed.
    bool RunLinkEditor(const wxString& title, wxString& text, wxString& url, wxString& target);
    // The link editor over a new item named after the first free name; true
    // after OK, with the fields set.
    bool AskNewItem(wxString& text, wxString& url, wxString& target);
    // The link editor over the entry's item ("Edit Item"); after OK the
    // entry's caption, label and text take the item text, its link and
    // target the editor's. False on Cancel.
    bool EditEntryLink(const wxTreeItemId& entry);

    // The texts an entry of the record carries.
    virtual CMenuBarTreeItemData* NewItemData(const CMenuBarItem& item) const = 0;
    // The icon of the record's entry.
    virtual int ItemImage(const CMenuBarItem& item) const = 0;
    // Whether the entry may stand under newParent.
    virtual bool AcceptsParent(const wxTreeItemId& item, const wxTreeItemId& newParent) const;

    // A moved entry is shown expanded.
    bool m_expandMoved = false;

private:
    wxDECLARE_ABSTRACT_CLASS(CMenuTreeDlg);
};
