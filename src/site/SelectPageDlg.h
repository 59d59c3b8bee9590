#pragma once

#include "foundation/ZelvanDialog.h"
#include <wx/treebase.h>

#include <vector>

class CZelvanDoc;
class CZelvanPageItem;
class wxTreeCtrl;

// The page picker: the site's page tree below a "Web Site" root; the chosen
// page item is the result.
class CSelectPageDlg : public CZelvanDialog
{
public:
    CSelectPageDlg(wxWindow* parent, wxWindowID id = 10107, const wxString& caption = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER |
                                wxTAB_TRAVERSAL);

    void CreateControls() override;

    // Fills the tree and selects the item named m_strPageName.
    void OnInitDialog();
    // Confirms the selected page: a folder (unless allowed) or the root is not
    // taken, the excluded page is refused with a message; the dialog stays open.
    void OnOK(wxCommandEvent& event);

    CZelvanDoc* m_pDocument;              // not owned
    bool m_bAllowFolders;
    bool m_bShowFiles;
    CZelvanPageItem* m_pExcludePageItem;  // not owned; may be null
    CZelvanPageItem* m_pPageItem;         // the chosen item; not owned
    wxString m_strPageName;               // preset, compared ignoring case
    wxTreeCtrl* m_pTree;

private:
    void AddItems(const wxTreeItemId& parent, const std::vector<CZelvanPageItem*>& items);
};
