#pragma once

#include <wx/dynarray.h>

#include "foundation/ZelvanDialog.h"

class CZelvanDoc;
class CZelvanPageItem;
class wxListCtrl;

// "Arrange Objects (z-order)": puts a list of page objects, given by their
// ids, into a new order with Move Up and Move Down. The first row is the
// back-most object.
class CArrangeObjectsDlg : public CZelvanDialog
{
public:
    enum
    {
        ID_ARRANGE_LIST = 11082,
        ID_ARRANGE_MOVE_UP = 11153,
        ID_ARRANGE_MOVE_DOWN = 11154
    };

    CArrangeObjectsDlg() = default;
    CArrangeObjectsDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize,
                       long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void CreateControls() override;

    // Fills the list from m_arrObjectIds; an id that names no object is
    // listed with an empty name and icon 0 and kept.
    void OnInitDialog();
    // Writes the rows' ids back into m_arrObjectIds, first to last.
    void OnOK();
    void OnMoveupClick(wxCommandEvent& event);
    void OnMovedownClick(wxCommandEvent& event);
    // The icon of the object with that id on the page, 0 when none.
    int GetImageIndex(int nId);

    wxListCtrl* m_pListCtrl = nullptr;
    wxArrayInt m_arrObjectIds;
    CZelvanDoc* m_pDoc = nullptr;
    CZelvanPageItem* m_pPageItem = nullptr;

private:
    // Exchanges the selected row with the one offset rows away.
    void MoveSelection(int offset);

    wxDECLARE_DYNAMIC_CLASS(CArrangeObjectsDlg);
    wxDECLARE_EVENT_TABLE();
};
