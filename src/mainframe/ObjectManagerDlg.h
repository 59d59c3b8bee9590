#pragma once

#include <wx/panel.h>
#include <wx/treebase.h>

class CZelvanDoc;
class CZelvanObject;
class CZelvanPageItem;
class wxTreeCtrl;
class wxTreeEvent;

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

    // Rebuilds the tree from the page shown on the canvas and selects the
    // previously selected object again. Does nothing while the pane is
    // hidden, without a canvas view or while the document closes.
    void Refresh(bool bForce);
    // Selects the object's entry (the root for null) and scrolls it into view.
    void SelectObject(CZelvanObject* pObject);
    // Renames the root entry.
    void UpdatePageName(const wxString& strName);

    void ShowObjects(CZelvanPageItem* pItem);
    void ShowChildObjects(CZelvanPageItem* pItem, CZelvanObject* pContainer, wxTreeItemId& parent);
    // Depth first below parent; an invalid id when the object has no entry.
    wxTreeItemId FindItem(wxTreeItemId parent, CZelvanObject* pObject);

    CZelvanDoc* m_pDoc;       // not owned; the open document
    bool m_bSelecting;        // the pane itself is changing a selection
    wxTreeCtrl* m_pTree;

private:
    // Appends an object's entry: name, icon, grey text when hidden.
    wxTreeItemId AppendObject(const wxTreeItemId& parent, CZelvanObject* object);
    // Selects and scrolls to the object's entry, or the root for no object;
    // nothing when the tree is empty or the object has no entry.
    void SelectInTree(CZelvanObject* object);
    void OnSelectionChanged(wxTreeEvent& event);

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CObjectManagerDlg);
    CObjectManagerDlg();
};
