/*
 * Edits a set of ruler guides in a two-column list. The list control itself holds the working
 * data: OnInitDialog fills it from m_arrGuides, the buttons and the check box change only its
 * rows, and OnOK rebuilds the array from them. Until OnOK runs the array therefore keeps its old
 * content. The controls must exist before either call, and Create sees to that.
 */
#include "dialogs/RulerGuidesPage.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/numdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxBEGIN_EVENT_TABLE(CRulerGuidesPage, wxPanel)
    EVT_BUTTON(CRulerGuidesPage::ID_GUIDES_ADD, CRulerGuidesPage::OnAddClick)
    EVT_BUTTON(CRulerGuidesPage::ID_GUIDES_EDIT, CRulerGuidesPage::OnEditClick)
    EVT_BUTTON(CRulerGuidesPage::ID_GUIDES_REMOVE, CRulerGuidesPage::OnRemoveClick)
    EVT_BUTTON(CRulerGuidesPage::ID_GUIDES_REMOVE_ALL, CRulerGuidesPage::OnRemoveAllClick)
    EVT_CHECKBOX(CRulerGuidesPage::ID_GUIDES_LOCKED, CRulerGuidesPage::OnLockedClick)
    EVT_LIST_ITEM_SELECTED(CRulerGuidesPage::ID_GUIDES_LIST, CRulerGuidesPage::OnGuidesSelected)
wxEND_EVENT_TABLE()

CRulerGuidesPage::CRulerGuidesPage(wxWindow* parent, int id)
{
    Create(parent, id);
}

bool CRulerGuidesPage::Create(wxWindow* parent, int id)
{
    // The controls need the panel as their parent, so they are made only once it exists.
    if (!wxPanel::Create(parent, id))
        return false;
    CreateControls();
    return true;
}

void CRulerGuidesPage::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Ruler Guide Position:")), 0, wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 1, wxEXPAND);
    m_pListCtrl = new wxListCtrl(this, ID_GUIDES_LIST, wxDefaultPosition, wxSize(300, 200),
                                 wxLC_REPORT | wxLC_SINGLE_SEL);
    m_pListCtrl->InsertColumn(0, _("Position"));
    m_pListCtrl->InsertColumn(1, _("Locked"));
    m_pListCtrl->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
    m_pListCtrl->SetColumnWidth(1, wxLIST_AUTOSIZE_USEHEADER);
    row->Add(m_pListCtrl, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxALL, 5);
    buttons->Add(new wxButton(this, ID_GUIDES_ADD, _("&Add...")), 0, wxEXPAND | wxBOTTOM, 5);
    buttons->Add(new wxButton(this, ID_GUIDES_EDIT, _("&Edit...")), 0, wxEXPAND | wxBOTTOM, 5);
    buttons->Add(new wxButton(this, ID_GUIDES_REMOVE, _("&Remove")), 0, wxEXPAND | wxBOTTOM, 5);
    buttons->Add(new wxButton(this, ID_GUIDES_REMOVE_ALL, _("Remove &All")), 0, wxEXPAND | wxBOTTOM, 5);
    m_pLockedCheck = new wxCheckBox(this, ID_GUIDES_LOCKED, _("&Locked"));
    m_pLockedCheck->SetValue(false);
    buttons->Add(m_pLockedCheck, 0, wxEXPAND | wxBOTTOM, 5);
}

// Adds rows without clearing the list, so it expects an empty one. The array may be in any order,
// because InsertSorted finds the place for each guide.
void CRulerGuidesPage::OnInitDialog()
{
    for (size_t i = 0; i < m_arrGuides.GetCount(); ++i)
        InsertSorted(m_arrGuides[i].Position, m_arrGuides[i].Locked);
}

void CRulerGuidesPage::OnOK()
{
    m_arrGuides.Clear();
    for (long row = 0; row < m_pListCtrl->GetItemCount(); ++row)
    {
        // Stays 0 if the cell text is not a number.
        long position = 0;
        m_pListCtrl->GetItemText(row, 0).ToLong(&position);
        CGuideLine guide;
        guide.Position = static_cast<int>(position);
        // The word is stored data as well as display: it is left untranslated and must match the
        // text that InsertSorted and OnLockedClick write.
        guide.Locked = m_pListCtrl->GetItemText(row, 1) == "true";
        m_arrGuides.Add(guide);
    }
}

// Puts the guide before the first row whose position is equal or greater. With rows 50, 100 and
// 200, a new 100 goes to row 1, ahead of the existing one, and 300 passes all three and is
// appended as row 3. Duplicates are kept.
void CRulerGuidesPage::InsertSorted(int position, bool locked)
{
    long row = 0;
    const long count = m_pListCtrl->GetItemCount();
    for (; row < count; ++row)
    {
        long existing = 0;
        // Compared as numbers, because as text "100" would sort before "50".
        m_pListCtrl->GetItemText(row, 0).ToLong(&existing);
        if (existing >= position)
            break;
    }
    // The second column is set through the index InsertItem returns, which is where the row really
    // landed.
    const long inserted = m_pListCtrl->InsertItem(row, wxString::Format("%d", position));
    m_pListCtrl->SetItem(inserted, 1, locked ? "true" : "false");
}

long CRulerGuidesPage::GetSelectedRow() const
{
    // Starting from -1 includes the first row in the search; the result is -1 when no row is
    // selected.
    return m_pListCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void CRulerGuidesPage::OnAddClick(wxCommandEvent&)
{
    // Offers 100 and accepts 1 to 32767. A cancel returns -1, which the test below filters out.
    const long value = wxGetNumberFromUser(_("Add Ruler Guide"), _("Position:"), _("Add Ruler Guide"), 100, 1,
                                           32767, nullptr);
    if (value >= 1)
        InsertSorted(static_cast<int>(value), false);
}

void CRulerGuidesPage::OnEditClick(wxCommandEvent&)
{
    const long row = GetSelectedRow();
    if (row < 0)
        return;
    long current = 0;
    m_pListCtrl->GetItemText(row, 0).ToLong(&current);
    const long value = wxGetNumberFromUser(_("Edit Ruler Guide"), _("Position:"), _("Edit Ruler Guide"), current, 1,
                                           32767, nullptr);
    // Rewrites only the first column, so the guide keeps its locked state.
    if (value >= 1)
        m_pListCtrl->SetItem(row, 0, wxString::Format("%ld", value));
}

void CRulerGuidesPage::OnRemoveClick(wxCommandEvent&)
{
    const long row = GetSelectedRow();
    if (row >= 0)
        m_pListCtrl->DeleteItem(row);
}

void CRulerGuidesPage::OnRemoveAllClick(wxCommandEvent&)
{
    m_pListCtrl->DeleteAllItems();
}

// Writes the new state to the selected row; without a selection no row changes.
void CRulerGuidesPage::OnLockedClick(wxCommandEvent&)
{
    const long row = GetSelectedRow();
    if (row >= 0)
        m_pListCtrl->SetItem(row, 1, m_pLockedCheck->GetValue() ? "true" : "false");
}

// Makes the check box show the state of the newly selected row. SetValue sends no check box event,
// so this does not call OnLockedClick in turn.
void CRulerGuidesPage::OnGuidesSelected(wxListEvent& event)
{
    m_pLockedCheck->SetValue(m_pListCtrl->GetItemText(event.GetIndex(), 1) == "true");
}
