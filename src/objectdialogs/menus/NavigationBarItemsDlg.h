#pragma once

#include <wx/arrstr.h>

#include "foundation/ItemListDlg.h"
#include "objects/menus/WebNavigationBar.h"

class CZelvanDoc;
class CZelvanPageItem;
class wxButton;

// "Navigation Bar Items": the item records of a flat link menu as rows of
// name and link, with buttons to add, edit, remove and reorder them; one
// item is edited in the menu item link editor. Works on a copy: the opener
// sets the public fields, calls OnInitDialog, shows the dialog and on OK
// calls OnOK and takes m_items back.
class CNavigationBarItemsDlg : public CItemListDlg
{
public:
    CNavigationBarItemsDlg() = default;
    CNavigationBarItemsDlg(wxWindow* parent, wxWindowID id = 10126, const wxString& caption = wxEmptyString,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                           long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    // Frees the records the rows still hold.
    ~CNavigationBarItemsDlg() override;

    void CreateControls() override;

    // One row per record of m_items; called once.
    void OnInitDialog();
    // Rebuilds m_items from the rows, top to bottom, five fields each.
    void OnOK();
    // "Button n" for the smallest n that no row's name is.
    wxString GetUniqueMenuName() const;
    // The "URL" column's text for a link.
    wxString GetLinkDisplay(const wxString& link) const;

    CZelvanDoc* m_doc = nullptr;                // not owned
    CZelvanPageItem* m_pageItem = nullptr;      // the page holding the menu; not owned
    wxArrayString m_items;                      // item records
    wxButton* m_moveUp = nullptr;
    wxButton* m_moveDown = nullptr;

protected:
    // Both open the menu item link editor; Add appends its item, Edit
    // rewrites the row (the image field stays, the title follows the text).
    void AddItem() override;
    void EditItem(long row) override;
    void RemoveItem(long row) override;

private:
    // Runs the link editor on the item (the proposed text for a new one);
    // after OK the item takes its text, link and target, and the text as
    // its title.
    bool EditInEditor(CWebNavigationBar::Item& item, bool adding);
    // A row's texts: the name and the link as shown.
    wxArrayString RowTexts(const CWebNavigationBar::Item& item) const;

    wxDECLARE_DYNAMIC_CLASS(CNavigationBarItemsDlg);
};
