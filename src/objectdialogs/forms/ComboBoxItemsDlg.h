#pragma once

#include <wx/arrstr.h>

#include "foundation/ItemListDlg.h"

// "ComboBox Items": the items of a combo box as rows of text, value and
// selected word, with buttons to add, edit, remove and reorder them. Works on
// a copy: the opener fills m_arrItems, calls OnInitDialog, shows the dialog
// and on OK calls OnOK and takes m_arrItems back.
class CComboBoxItemsDlg : public CItemListDlg
{
public:
    CComboBoxItemsDlg() = default;
    CComboBoxItemsDlg(wxWindow* parent, wxWindowID id = 10126, const wxString& caption = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void CreateControls() override;

    // One row per record of m_arrItems.
    void OnInitDialog();
    // Rebuilds m_arrItems from the rows, top to bottom.
    void OnOK();

    // Records of text, value and "Yes"/"No" joined by "|" ("\|" inside a field).
    wxArrayString m_arrItems;

protected:
    // Both open the item dialog; Add appends its item, Edit rewrites the row.
    void AddItem() override;
    void EditItem(long row) override;

private:
    wxDECLARE_DYNAMIC_CLASS(CComboBoxItemsDlg);
};
