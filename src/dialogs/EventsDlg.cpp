#include "dialogs/EventsDlg.h"

#include "foundation/DialogFunctions.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

namespace
{
enum
{
    ID_REMOVE = 10036
};

wxString RowText(const CEventEx& event)
{
    return event.Event + " - " + event.GetActionName() + (event.Target.empty() ? wxString() : " " + event.Target);
}
}

CEventsDlg::CEventsDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxDialog(parent, id, caption, pos, size, style)
    , m_pDocument(nullptr)
    , m_pPageItem(nullptr)
    , m_nObjectType(16003)
    , m_pList(nullptr)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_pList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(360, 200));
    row->Add(m_pList, 1, wxALL | wxEXPAND, 5);
    row->Add(new wxButton(this, ID_REMOVE, _("Remove")), 0, wxALL, 5);
    sizer->Add(row, 1, wxEXPAND);
    AddStandardButtons(this, sizer, 0);
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, &CEventsDlg::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CEventsDlg::OnRemove, this, ID_REMOVE);
}

void CEventsDlg::OnInitDialog()
{
    m_rows = m_arrEvents;
    m_pList->Clear();
    for (const CEventEx& event : m_rows)
        m_pList->Append(RowText(event));
}

void CEventsDlg::OnRemove(wxCommandEvent& /*event*/)
{
    const int row = m_pList->GetSelection();
    if (row == wxNOT_FOUND || static_cast<size_t>(row) >= m_rows.GetCount())
        return;
    m_rows.RemoveAt(static_cast<size_t>(row));
    m_pList->Delete(static_cast<unsigned int>(row));
}

void CEventsDlg::OnOK(wxCommandEvent& /*event*/)
{
    m_arrEvents = m_rows;
    EndModal(wxID_OK);
}
