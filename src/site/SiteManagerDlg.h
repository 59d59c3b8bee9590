#pragma once

#include <wx/panel.h>
#include <wx/treebase.h>

class CZelvanDoc;
class CZelvanPageItem;
class wxAuiToolBar;
class wxCommandEvent;
class wxContextMenuEvent;
class wxMenu;
class wxTreeCtrl;
class wxTreeEvent;
class wxUpdateUIEvent;

// The docked Site Manager panel: the open site's page tree with a toolbar
// and a context menu for adding, cloning, renaming and removing items. The
// adding and removing is done by the main frame, which also opens the page
// the tree selects.
class CSiteManagerDlg : public wxPanel
{
public:
    CSiteManagerDlg(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                    long style);

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    void CreateControls();

    // Pictures of the tree's entries.
    enum Picture { PictureSite, PicturePage, PictureFolder, PictureHiddenPage, PictureFile, PictureHiddenFolder };

    // Asks for a new name of the item ("Name:", the caption naming its kind)
    // and gives it; nothing for an invalid item or the root.
    void RenameItem(wxTreeItemId& item);
    // Gives the item a new name: refused (false) when it is empty or a
    // sibling has it, ignoring case; characters a file name cannot hold
    // become "_". The page's own copy of an unchanged name follows, the
    // Object Manager shows it for the open page, the site is modified.
    bool ApplyName(const wxTreeItemId& item, const wxString& name);
    // Whether a child of parent other than item is named name, ignoring
    // case. An invalid parent becomes item's parent (the root for none).
    bool FindName(const wxTreeItemId& item, const wxString& name, wxTreeItemId& parent);
    // The name with each of  '/<>?\|*:  and the space replaced by "_".
    static wxString SafeItemName(const wxString& name);
    // The site entry an item of a site tree stands for, or null (the root,
    // an invalid item, no tree).
    static CZelvanPageItem* NodeOf(wxTreeCtrl* tree, const wxTreeItemId& item);
    // The context menu of the selected item's kind: the root's when none
    // or the root is selected, else the folder's, file's or page's.
    void FillContextMenu(wxMenu& menu);

    CZelvanDoc* m_Document;  // not owned; the site shown, null until it fills the tree
    bool m_LabelEditing;     // an entry's label is being edited in place
    wxAuiToolBar* m_pToolBar;
    // The site tree: the root stands for the site, every other entry holds
    // the page-tree node it shows. Its selection changes reach the frame.
    wxTreeCtrl* m_pTree;

private:
    void OnPageAdd(wxCommandEvent& event);
    void OnFolderAdd(wxCommandEvent& event);
    void OnFileAdd(wxCommandEvent& event);
    void OnPageClone(wxCommandEvent& event);
    void OnPageRemove(wxCommandEvent& event);
    void OnPageRename(wxCommandEvent& event);
    void OnUpdateRemove(wxUpdateUIEvent& event);
    void OnUpdateFolderAdd(wxUpdateUIEvent& event);
    void OnUpdateClone(wxUpdateUIEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnBeginlabeleditSiteTree(wxTreeEvent& event);
    void OnEndlabeleditSiteTree(wxTreeEvent& event);

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CSiteManagerDlg);
    wxDECLARE_EVENT_TABLE();
    CSiteManagerDlg();
};
