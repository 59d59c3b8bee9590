#pragma once

#include "foundation/ZelvanDialog.h"
#include "foundation/MenuBarItem.h"

#include <wx/intl.h>
#include <wx/treebase.h>

class CZelvanDoc;
class CZelvanPageItem;
class wxCommandEvent;
class wxTreeCtrl;

// Edits a menu bar's item tree: items and sub items at any depth, added,
// edited and removed. The opener fills m_items, calls OnInitDialog, shows
// the dialog and on OK calls OnOK and takes m_items back.
class CMenuBarItemsDlg : public CZelvanDialog
{
public:
    CMenuBarItemsDlg();
    CMenuBarItemsDlg(wxWindow* parent, wxWindowID id = 10126, const wxString& caption = _("MenuBar Items"),
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void CreateControls() override;
    // The root entry, with the items below it, every entry expanded.
    void OnInitDialog();
    // Rebuilds m_items from the tree.
    void OnOK();

    // Adds a last child to the selected entry (the root when none is).
    void OnAddClick(wxCommandEvent& event);
    void OnEditClick(wxCommandEvent& event);
    // Deletes the selected entry with its sub tree.
    void OnRemoveClick(wxCommandEvent& event);

    // "Item1", "Item2"... the first that no entry shows (ignoring case).
    wxString GetUniqueMenuName();

    CZelvanDoc* m_doc;
    CZelvanPageItem* m_pageItem;
    CArrayMenuBarItem m_items;
    wxTreeCtrl* m_tree;
    wxTreeItemId m_root;

private:
    void InsertItem(const wxTreeItemId& parent, const CMenuBarItem& item);
    void BuildMenuArray(const wxTreeItemId& parent, CArrayMenuBarItem& items);
    bool FindName(const wxString& name, const wxTreeItemId& parent);

    wxDECLARE_DYNAMIC_CLASS(CMenuBarItemsDlg);
};
