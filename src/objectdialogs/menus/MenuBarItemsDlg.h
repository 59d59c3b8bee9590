#pragma once

#include "objectdialogs/menus/MenuTreeDlg.h"

#include <wx/intl.h>

class wxButton;
class wxCommandEvent;
class wxTreeEvent;

// Edits a menu bar's item tree: items and sub items at any depth, separators,
// moves in all four directions and drag and drop of whole branches. The
// opener fills m_items, calls OnInitDialog, shows the dialog and on OK calls
// OnOK and takes m_items back.
class CMenuBarItemsDlg : public CMenuTreeDlg
{
public:
    CMenuBarItemsDlg();
    CMenuBarItemsDlg(wxWindow* parent, wxWindowID id = 10126, const wxString& caption = _("MenuBar Items"),
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void CreateControls() override;
    // The root entry, with the items below it, every entry expanded.
    void OnInitDialog();
    // Enables the four move buttons for the selected entry.
    void UpdateButtonState();

    // Adds a last child to the selected entry (the root when none is).
    void OnAddClick(wxCommandEvent& event);
    // The same with a separator, without a dialog.
    void OnAddSplitClick(wxCommandEvent& event);
    void OnEditClick(wxCommandEvent& event);
    // Deletes the selected entry with its sub tree.
    void OnRemoveClick(wxCommandEvent& event);
    void OnMoveUpClick(wxCommandEvent& event);
    void OnMoveDownClick(wxCommandEvent& event);
    // One level out: after the former parent.
    void OnMoveLeftClick(wxCommandEvent& event);
    // One level in: last child of the previous sibling.
    void OnMoveRightClick(wxCommandEvent& event);
    void OnItemsSelChanged(wxTreeEvent& event);
    // A drag of any entry but the root; the drop appends it to the entry
    // under the pointer.
    void OnBeginDrag(wxTreeEvent& event);
    void OnEndDrag(wxTreeEvent& event);

protected:
    CMenuBarTreeItemData* NewItemData(const CMenuBarItem& item) const override;
    int ItemImage(const CMenuBarItem& item) const override;

private:
    // Appends the entry as the last child of the selected entry (the root
    // when none is), selects it and expands its parent.
    void AppendEntry(const wxString& caption, CMenuBarTreeItemData* data);

    wxButton* m_moveUp = nullptr;
    wxButton* m_moveDown = nullptr;
    wxButton* m_moveLeft = nullptr;
    wxButton* m_moveRight = nullptr;
    bool m_dragging = false;
    wxTreeItemId m_dragged;
    wxTreeItemId m_dropTarget;

    wxDECLARE_DYNAMIC_CLASS(CMenuBarItemsDlg);
};
