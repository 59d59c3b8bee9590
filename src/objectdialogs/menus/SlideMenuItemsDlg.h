#pragma once

#include "objectdialogs/menus/MenuTreeDlg.h"

#include <wx/intl.h>

class wxCommandEvent;

// Edits a slide menu's two-level tree: headers under the root, items under
// the headers. The opener fills m_items, calls OnInitDialog, shows the
// dialog and on OK calls OnOK and takes m_items back.
class CSlideMenuItemsDlg : public CMenuTreeDlg
{
public:
    CSlideMenuItemsDlg();
    CSlideMenuItemsDlg(wxWindow* parent, wxWindowID id = 10044, const wxString& caption = _("Slide Menu Items"),
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void CreateControls() override;
    // The root entry with the headers and their items, all expanded.
    void OnInitDialog();

    // A header at the end, from the header dialog.
    void OnAddHeaderClick(wxCommandEvent& event);
    // An item at the end of the selected header (of the selected item's
    // header; the first header when nothing is selected; a new header when
    // there is none or the root is selected).
    void OnAddItemClick(wxCommandEvent& event);
    void OnEditClick(wxCommandEvent& event);
    void OnRemoveClick(wxCommandEvent& event);
    // A header among the headers, an item within its header.
    void OnMoveUpClick(wxCommandEvent& event);
    void OnMoveDownClick(wxCommandEvent& event);

protected:
    CMenuBarTreeItemData* NewItemData(const CMenuBarItem& item) const override;
    // 0 for a header, 1 for an item.
    int ItemImage(const CMenuBarItem& item) const override;
    // Headers stand under the root, items under a header.
    bool AcceptsParent(const wxTreeItemId& item, const wxTreeItemId& newParent) const override;

private:
    // Runs the header dialog over the texts; true after OK, with them changed.
    bool RunHeaderDialog(const wxString& title, wxString& text, wxString& target, wxString& extra);
    bool IsHeader(const wxTreeItemId& entry) const;

    wxDECLARE_DYNAMIC_CLASS(CSlideMenuItemsDlg);
};
