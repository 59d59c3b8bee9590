#pragma once

#include "foundation/ZelvanDialog.h"

#include <wx/treebase.h>

class CZelvanDoc;
class CZelvanPageItem;
class wxComboBox;
class wxStaticText;
class wxTreeCtrl;
class wxTreeEvent;

// The site map settings: whether "sitemap.xml" is published, the site's
// address, and each page's change frequency and priority. The page values
// are kept in the tree until OnOK writes them into the pages.
class CSiteMapDlg : public CZelvanDialog
{
public:
    CSiteMapDlg();
    CSiteMapDlg(wxWindow* parent, wxWindowID id = 10037, const wxString& caption = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void CreateControls() override;

    // Fills the tree with every entry of the site and selects the root.
    void OnInitDialog();
    // Inserts the children of item (the top level when null) below parent.
    void ShowPages(CZelvanPageItem* item, wxTreeItemId& parent);
    // Writes every entry's values into its page.
    void OnOK();

    void OnEnableSitemapClick(wxCommandEvent& event);
    void OnSiteTreeSelChanged(wxTreeEvent& event);
    void OnFrequencySelected(wxCommandEvent& event);
    void OnPrioritySelected(wxCommandEvent& event);

    static constexpr int FrequencyId = 11141;
    static constexpr int PriorityId = 11142;
    static constexpr int EnableId = 11143;
    static constexpr int URLId = 11144;
    static constexpr int DateId = 11145;
    static constexpr int SiteTreeId = 11178;

    CZelvanDoc* m_Document;  // not owned
    bool m_GenerateSitemap;
    wxString m_URL;
    int m_ChangeFrequency;
    int m_Priority;

    wxTreeCtrl* m_SiteTree;
    wxComboBox* m_PriorityList;
    wxComboBox* m_FrequencyList;
    wxStaticText* m_DateLabel;

    wxDECLARE_DYNAMIC_CLASS(CSiteMapDlg);
};
