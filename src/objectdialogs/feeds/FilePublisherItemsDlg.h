#pragma once

#include "foundation/FileItem.h"
#include "foundation/ZelvanDialog.h"

#include <wx/treectrl.h>

class CFilePublisherItemData;

// "File Publisher": the publisher's tree of folders and files under a root
// row "Files". Files and whole folders are added from disk, empty folders by
// name; rows are changed, removed and moved by dragging. Works on Items: the
// opener sets it, calls OnInitDialog, shows the dialog and after OK calls
// OnOK and takes Items back.
class CFilePublisherItemsDlg : public CZelvanDialog
{
public:
    enum
    {
        TreeId = 11085,
        AddFilesId = 11188,
        AddFolderId = 11189,
        NewFolderId = 11190,
        PropertiesId = 11037,
        RemoveId = 11152,
        RemoveAllId = 11053
    };

    CFilePublisherItemsDlg();
    CFilePublisherItemsDlg(wxWindow* parent, wxWindowID id = 10126, const wxString& caption = wxEmptyString,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                           long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void CreateControls() override;
    // Fills the tree from Items.
    void OnInitDialog();
    // Rebuilds Items from the tree.
    void OnOK();

    // Moves source with its subtree to the end of destination's children;
    // the new row, or an empty id when the move is refused (an item into its
    // own subtree). after places it after that child instead when append is
    // false.
    wxTreeItemId MoveTreeBranch(const wxTreeItemId& source, const wxTreeItemId& destination, wxTreeItemId after,
                                bool clearAfter, bool append);
    // "Add Folder..." after the folder was chosen: a folder row named after
    // the folder's last level, with its contents, selected.
    wxTreeItemId AddFolderFromDisk(const wxString& path);
    // Adds the entries of a folder on disk below parent, folders with their
    // contents; links to folders are not followed.
    bool RecursiveAddFile(const wxTreeItemId& parent, const wxString& folderPath, int depth = 0);

    wxTreeCtrl* GetTree() const { return m_tree; }

    CArrayFileItem Items;

private:
    void OnAddFile(wxCommandEvent& event);
    void OnAddFile2(wxCommandEvent& event);
    void OnAddFolder(wxCommandEvent& event);
    void OnProperties(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnRemoveAll(wxCommandEvent& event);
    void OnBeginDrag(wxTreeEvent& event);
    void OnEndDrag(wxTreeEvent& event);

    void AddRoot();
    wxTreeItemId AppendRow(const wxTreeItemId& parent, const wxString& name, const wxString& fileName, bool isFolder);
    void ShowItems(const wxTreeItemId& parent, const CFileItem& item);
    void AddItems(const wxTreeItemId& parent, CFileItem& item);
    CFilePublisherItemData* DataOf(const wxTreeItemId& row) const;
    // The selected folder (or the root), or the parent of a selected file.
    wxTreeItemId InsertionTarget() const;
    // A folder name typed by the user: one safe component; says why not.
    bool AcceptFolderName(const wxString& name);

    wxTreeCtrl* m_tree;
    bool m_dragging;
    wxTreeItemId m_dragItem;
    wxTreeItemId m_dropItem;

    wxDECLARE_DYNAMIC_CLASS(CFilePublisherItemsDlg);
    wxDECLARE_EVENT_TABLE();
};
