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
// and a context menu for adding, cloning, renaming, moving, sorting and
// removing items and for their publishing and site-map settings. The adding
// and removing is done by the main frame, which also opens the page the tree
// selects. After a move, drop or sort the document takes its page tree from
// this tree.
class CSiteManagerDlg : public wxPanel
{
public:
    CSiteManagerDlg(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                    long style);

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    void CreateControls();

    // Pictures of the tree's entries.
    enum Picture { PictureSite, PicturePage, PictureFolder, PictureHiddenPage, PictureFile, PictureHiddenFolder };

    // Commands of the pane's toolbar and context menus.
    static constexpr int ID_DONT_PUBLISH = 11139;
    static constexpr int ID_DONT_INCLUDE_IN_SITEMAP = 11140;
    static constexpr int ID_MOVE_UP = 11153;
    static constexpr int ID_MOVE_DOWN = 11154;
    static constexpr int ID_MOVE_LEFT = 11155;
    static constexpr int ID_MOVE_RIGHT = 11156;
    static constexpr int ID_SORT_ALPHABETICALLY = 12114;
    static constexpr int ID_FOLDER_PROPERTIES = 12234;
    static constexpr int ID_FREQUENCY_FIRST = 12245; // "Always" ... 12251 "Never"
    static constexpr int ID_PRIORITY_FIRST = 12252;  // "1.0" ... 12262 "0"
    static constexpr int FrequencyCount = 7;   // as many as the site map's words
    static constexpr int PriorityCount = 11;

    // Moves item with its branch below newParent: last when append is set,
    // or when appendIfSameParent is set and newParent already holds it;
    // otherwise after previous (first when previous is not a child of
    // newParent). Refused (empty id) when newParent lies in item's branch
    // or already has a child of item's name, ignoring case. The result is
    // the item's new id, or item itself when it equals newParent.
    wxTreeItemId MoveTreeBranch(wxTreeItemId& item, wxTreeItemId& newParent, wxTreeItemId& previous,
                                bool appendIfSameParent, bool append);
    // Sorts item's children by label, exactly by character code; with
    // recursive their children as well.
    void SortItem(wxTreeItemId& item, bool recursive);
    // Sets the don't-publish flag of item and its branch and their pictures;
    // an external file keeps its picture and its children are left alone.
    void SetDontPublish(wxTreeItemId& item, bool dontPublish);
    // The picture of a site entry by its kind and don't-publish flag.
    static int PictureOf(const CZelvanPageItem& node);
    // The document takes its page tree from the tree; a failure is shown.
    // False when it failed.
    bool ApplyTreeToDocument();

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
    bool m_Dragging;          // a drag started in the tree has not ended
    wxTreeItemId m_DragItem;  // the entry being dragged
    wxTreeItemId m_DropItem;  // the entry it was dropped on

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
    void OnMoveUp(wxCommandEvent& event);
    void OnMoveDown(wxCommandEvent& event);
    void OnMoveLeft(wxCommandEvent& event);
    void OnMoveRight(wxCommandEvent& event);
    void OnBeginDrag(wxTreeEvent& event);
    void OnEndDrag(wxTreeEvent& event);
    void OnSortAlphabetically(wxCommandEvent& event);
    void OnDontPublish(wxCommandEvent& event);
    void OnDontIncludeInSiteMap(wxCommandEvent& event);
    void OnPopupSitemapChangeFrequency(wxCommandEvent& event);
    void OnPopupSitemapPriority(wxCommandEvent& event);
    void OnTreeKeyDown(wxTreeEvent& event);
    void OnUpdateMove(wxUpdateUIEvent& event);
    void OnUpdateDontPublish(wxUpdateUIEvent& event);
    void OnUpdateDontIncludeInSiteMap(wxUpdateUIEvent& event);
    void OnUpdateChangeFrequency(wxUpdateUIEvent& event);
    void OnUpdatePriority(wxUpdateUIEvent& event);
    // The selected entry unless it is the root, else an empty id.
    wxTreeItemId SelectedEntry() const;
    // Runs a move's result: the document follows the tree, the new entry is
    // selected.
    void FinishMove(const wxTreeItemId& moved);
    // Copies source's children, with their branches, below target.
    void CopyChildren(const wxTreeItemId& source, const wxTreeItemId& target);
    // Marks the document of the node modified.
    void SettingChanged(CZelvanPageItem* node);

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CSiteManagerDlg);
    wxDECLARE_EVENT_TABLE();
    CSiteManagerDlg();
};
