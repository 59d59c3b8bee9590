#pragma once

#include "document/GuideLine.h"

#include <wx/panel.h>

class wxCheckBox;
class wxListCtrl;
class wxListEvent;

// One tab of the ruler guides dialog: a list of guide positions with a lock
// flag. Rows carry no orientation; the tab decides it.
class CRulerGuidesPage : public wxPanel
{
public:
    enum
    {
        ID_GUIDES_LIST = 11135,
        ID_GUIDES_ADD = 11151,
        ID_GUIDES_EDIT = 11000,
        ID_GUIDES_REMOVE = 11152,
        ID_GUIDES_REMOVE_ALL = 11053,
        ID_GUIDES_LOCKED = 11052
    };

    CRulerGuidesPage() = default;
    CRulerGuidesPage(wxWindow* parent, int id);
    bool Create(wxWindow* parent, int id);
    void CreateControls();

    // Fills the list from m_arrGuides, in ascending order.
    void OnInitDialog();
    // Rebuilds m_arrGuides from the rows, top to bottom.
    void OnOK();
    // Inserts a row above the first row at or beyond the position.
    void InsertSorted(int position, bool locked);

    void OnAddClick(wxCommandEvent& event);
    void OnEditClick(wxCommandEvent& event);
    void OnRemoveClick(wxCommandEvent& event);
    void OnRemoveAllClick(wxCommandEvent& event);
    void OnLockedClick(wxCommandEvent& event);
    void OnGuidesSelected(wxListEvent& event);

    wxListCtrl* m_pListCtrl = nullptr;
    wxCheckBox* m_pLockedCheck = nullptr;
    CArrayGuideLine m_arrGuides;

private:
    // The first selected row, or -1.
    long GetSelectedRow() const;

    wxDECLARE_EVENT_TABLE();
};
