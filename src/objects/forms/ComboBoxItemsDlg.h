#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxListCtrl;

// "ComboBox Items": the items of a combo box as rows of text, value and
// selected word, with buttons to add, edit, remove and reorder them. Works on
// a copy: the opener fills m_arrItems, calls OnInitDialog, shows the dialog
// and on OK calls OnOK and takes m_arrItems back.
class CComboBoxItemsDlg : public wxDialog
{
public:
    CComboBoxItemsDlg();
    CComboBoxItemsDlg(wxWindow* parent, wxWindowID id = 10126, const wxString& caption = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    void CreateControls();

    // One row per record of m_arrItems.
    void OnInitDialog();
    // Rebuilds m_arrItems from the rows, top to bottom.
    void OnOK();

    void OnAddClick(wxCommandEvent& event);
    void OnEditClick(wxCommandEvent& event);
    void OnRemoveClick(wxCommandEvent& event);
    void OnMoveUpClick(wxCommandEvent& event);
    void OnMoveDownClick(wxCommandEvent& event);

    // Records of text, value and "Yes"/"No" joined by "|" ("\|" inside a field).
    wxArrayString m_arrItems;
    wxListCtrl* m_pList;

private:
    int GetSelectedRow() const;
    void SetRow(long row, const wxString& text, const wxString& value, const wxString& selected);
    // Swaps the rows' columns and moves the selection along.
    void SwapRows(long from, long to);

    wxDECLARE_DYNAMIC_CLASS(CComboBoxItemsDlg);
    wxDECLARE_EVENT_TABLE();
};
