#pragma once

#include <wx/panel.h>
#include <wx/treebase.h>

#include "dialogs/ObjectsImageList.h"

class CZelvanDoc;
class CZelvanObject;
class CZelvanPageItem;
class wxAuiToolBar;
class wxCommandEvent;
class wxContextMenuEvent;
class wxImageList;
class wxTreeCtrl;
class wxTreeEvent;
class wxUpdateUIEvent;

// The entry data of an object in the Object Manager's tree.
class CZelvanObjectItemData : public wxTreeItemData
{
public:
    explicit CZelvanObjectItemData(CZelvanObject* object)
        : m_pObject(object)
    {
    }

    CZelvanObject* m_pObject; // not owned
};

// The docked Object Manager panel: the objects of the open page as a tree,
// the page as its root, form and layer members below their container.
class CObjectManagerDlg : public wxPanel
{
public:
    CObjectManagerDlg(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                      long style);

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    void CreateControls();

    // Rebuilds the tree from the page shown on the canvas and highlights the
    // canvas's first selected object (the root when none), without changing
    // the canvas's selection. Does nothing while the pane is
    // hidden, without a canvas view or while the document closes. (It hides
    // the window's repaint request of the same name on purpose: the pane is
    // repainted through its tree.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    void Refresh(bool bForce);
#pragma GCC diagnostic pop
    // Selects the object's entry (the root for null) and scrolls it into view.
    void SelectObject(CZelvanObject* pObject);
    // Renames the root entry.
    void UpdatePageName(const wxString& strName);
    // Deletes every entry and forgets the document (the site has closed).
    void Empty();

    void ShowObjects(CZelvanPageItem* pItem);
    void ShowChildObjects(CZelvanPageItem* pItem, CZelvanObject* pContainer, wxTreeItemId& parent);
    // Depth first below parent; an invalid id when the object has no entry.
    wxTreeItemId FindItem(wxTreeItemId parent, CZelvanObject* pObject);

    // Commands on the chosen entry's object (the pane's toolbar and context
    // menu raise them inside the pane, so they never reach the canvas's
    // selection): delete, show or hide, and the stacking order.
    void OnDelete(wxCommandEvent& event);
    void OnShowHide(wxCommandEvent& event);
    void OnMoveForward(wxCommandEvent& event);
    void OnMoveBack(wxCommandEvent& event);
    void OnMoveToFront(wxCommandEvent& event);
    void OnMoveToBack(wxCommandEvent& event);
    // Enabled while an entry other than the root is chosen; Show/Hide reads
    // "Hide object" or "Unhide object".
    void OnUpdateDelete(wxUpdateUIEvent& event);
    void OnUpdateShowHide(wxUpdateUIEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);

    CZelvanDoc* m_pDoc;       // not owned; the open document
    bool m_bSelecting;        // the pane itself is changing a selection
    wxAuiToolBar* m_pToolBar;
    wxTreeCtrl* m_pTree;

private:
    // Appends an object's entry: name, icon, grey text when hidden.
    wxTreeItemId AppendObject(const wxTreeItemId& parent, CZelvanObject* object);
    // Selects and scrolls to the object's entry, or the root for no object;
    // nothing when the tree is empty or the object has no entry.
    void SelectInTree(CZelvanObject* object);
    void OnSelectionChanged(wxTreeEvent& event);
    // The object of the chosen entry; null for none or the root.
    CZelvanObject* ChosenObject() const;
    // The chosen entry's object when it is on the page the canvas shows.
    CZelvanObject* ChosenObjectOnPage() const;
    // Selects the chosen visible object alone and runs the canvas's
    // stacking command with that id.
    void Restack(int id);

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CObjectManagerDlg);
    wxDECLARE_EVENT_TABLE();
    CObjectManagerDlg();
};
