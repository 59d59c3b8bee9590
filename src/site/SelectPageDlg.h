#pragma once

#include "foundation/ZelvanDialog.h"
#include <wx/treebase.h>

class CZelvanDoc;
class CZelvanPageItem;
class wxTreeCtrl;
class wxTreeEvent;

// The page picker: the site's page tree below a "Web Site" root; the chosen
// page item is the result.
class CSelectPageDlg : public CZelvanDialog
{
public:
    CSelectPageDlg();
    CSelectPageDlg(wxWindow* parent, wxWindowID id = 10107, const wxString& caption = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER |
                                wxTAB_TRAVERSAL);

    void CreateControls() override;

    // Fills the tree and selects the first entry, in pre-order, named
    // m_PageName (ignoring case); the preset "Select a page" selects none.
    void OnInitDialog();
    // Inserts the children of item (the top level when null) below parent.
    void ShowPages(CZelvanPageItem* item, wxTreeItemId& parent);
    // The first entry, depth first from the root, whose label equals name
    // ignoring case; an invalid id when none does or name is empty.
    wxTreeItemId FindItem(wxString& name);

    void OnSiteTreeSelChanged(wxTreeEvent& event);
    // Closes the dialog only on a page (a folder where allowed) other than
    // the excluded one, which is refused with a message.
    void OnOkClick(wxCommandEvent& event);

    static constexpr int SiteTreeId = 11178;

    CZelvanDoc* m_Document;           // not owned
    bool m_AllowFolders;
    bool m_ShowFiles;
    CZelvanPageItem* m_ExcludeItem;   // not owned; may be null
    wxString m_PageName;              // preset
    CZelvanPageItem* m_SelectedItem;  // the chosen item; not owned
    wxTreeCtrl* m_SiteTree;

private:
    void AddEntry(CZelvanPageItem* item, wxTreeItemId& parent);

    wxDECLARE_DYNAMIC_CLASS(CSelectPageDlg);
};
