/*
 * Lets the user put page objects into a new z-order, using a one-column list and two move buttons.
 * The ids travel in m_arrObjectIds: OnInitDialog turns them into rows that carry their id as item
 * data, the buttons swap neighbouring rows, and OnOK reads the ids back in row order. The opener
 * sets the document, the page item and the ids before OnInitDialog and calls OnOK only once the
 * dialog was accepted, so a cancelled dialog leaves the array as it was given.
 */
#include "dialogs/ArrangeObjectsDlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "dialogs/ObjectsImageList.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"

wxIMPLEMENT_DYNAMIC_CLASS(CArrangeObjectsDlg, CZelvanDialog);

wxBEGIN_EVENT_TABLE(CArrangeObjectsDlg, CZelvanDialog)
    EVT_BUTTON(CArrangeObjectsDlg::ID_ARRANGE_MOVE_UP, CArrangeObjectsDlg::OnMoveupClick)
    EVT_BUTTON(CArrangeObjectsDlg::ID_ARRANGE_MOVE_DOWN, CArrangeObjectsDlg::OnMovedownClick)
wxEND_EVENT_TABLE()

CArrangeObjectsDlg::CArrangeObjectsDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                       const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CArrangeObjectsDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);

    auto* left = new wxBoxSizer(wxVERTICAL);
    top->Add(left, 1, wxEXPAND | wxALL, 5);
    m_pListCtrl = new wxListCtrl(this, ID_ARRANGE_LIST, wxDefaultPosition, ConvertDialogToPixels(wxSize(250, 200)),
                                 wxLC_REPORT | wxLC_SINGLE_SEL, wxDefaultValidator, "listCtrl");
    m_pListCtrl->InsertColumn(0, "ID");
    m_pListCtrl->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
    // AssignImageList, unlike SetImageList, makes the control the owner of the list, so nothing
    // here deletes it.
    m_pListCtrl->AssignImageList(CreateObjectsImageList(), wxIMAGE_LIST_SMALL);
    left->Add(m_pListCtrl, 1, wxEXPAND | wxLEFT | wxTOP | wxBOTTOM, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    top->Add(right, 0, wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM, 5);
    right->Add(new wxButton(this, ID_ARRANGE_MOVE_UP, _("Move &Up")), 0, wxEXPAND | wxALL, 5);
    right->Add(new wxButton(this, ID_ARRANGE_MOVE_DOWN, _("Move Down")), 0, wxEXPAND | wxALL, 5);
    right->Add(7, 8, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    right->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxEXPAND | wxALL, 5);
    right->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxEXPAND | wxALL, 5);
}

int CArrangeObjectsDlg::GetImageIndex(int nId)
{
    CZelvanObject* object = m_pDoc ? m_pDoc->GetObjectFromID(m_pPageItem, nId) : nullptr;
    return object ? object->GetImageIndex() : 0;
}

void CArrangeObjectsDlg::OnInitDialog()
{
    if (!m_pDoc || m_arrObjectIds.IsEmpty())
        return;
    for (const int id : m_arrObjectIds)
    {
        CZelvanObject* object = m_pDoc->GetObjectFromID(m_pPageItem, id);
        const long row = m_pListCtrl->InsertItem(m_pListCtrl->GetItemCount(), object ? object->Name : wxString(),
                                                 object ? object->GetImageIndex() : 0);
        // The id is the row's real content. OnOK reads only this, so an object with an empty or
        // repeated name still keeps its place.
        m_pListCtrl->SetItemData(row, id);
    }
}

void CArrangeObjectsDlg::OnOK()
{
    // The array is rebuilt from the rows, so the old order has to go first or each id would appear
    // twice.
    m_arrObjectIds.Clear();
    for (long row = 0; row < m_pListCtrl->GetItemCount(); ++row)
        m_arrObjectIds.Add(static_cast<int>(m_pListCtrl->GetItemData(row)));
}

// Swaps the contents of two rows instead of removing and inserting one, so the row count never
// changes and no id can drop out.
void CArrangeObjectsDlg::MoveSelection(int offset)
{
    const long row = m_pListCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    const long other = row + offset;
    // With three rows, Move Up on row 0 gives other = -1 and Move Down on row 2 gives 3, and both
    // do nothing. The test of row itself matters when nothing is selected: row is then -1, and
    // Move Down would make other 0, a valid row.
    if (row < 0 || other < 0 || other >= m_pListCtrl->GetItemCount())
        return;

    // Text and id of both rows are read before either is written, because the first SetItem below
    // overwrites the selected row.
    const wxString text = m_pListCtrl->GetItemText(row);
    const int id = static_cast<int>(m_pListCtrl->GetItemData(row));
    const wxString otherText = m_pListCtrl->GetItemText(other);
    const int otherId = static_cast<int>(m_pListCtrl->GetItemData(other));

    m_pListCtrl->SetItem(row, 0, otherText, GetImageIndex(otherId));
    m_pListCtrl->SetItemData(row, otherId);
    m_pListCtrl->SetItem(other, 0, text, GetImageIndex(id));
    m_pListCtrl->SetItemData(other, id);

    // The selection follows the moved object, so repeated clicks carry the same object further.
    m_pListCtrl->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    m_pListCtrl->SetItemState(other, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void CArrangeObjectsDlg::OnMoveupClick(wxCommandEvent&)
{
    MoveSelection(-1);
}

void CArrangeObjectsDlg::OnMovedownClick(wxCommandEvent&)
{
    MoveSelection(1);
}
