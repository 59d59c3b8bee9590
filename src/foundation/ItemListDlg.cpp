#include "foundation/ItemListDlg.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

wxIMPLEMENT_ABSTRACT_CLASS(CItemListDlg, CZelvanDialog);

CItemListDlg::CItemListDlg()
    : m_pList(nullptr)
{
}

wxBoxSizer* CItemListDlg::AddItemList(wxSizer* sizer, const ListIds& ids, const wxArrayString& columns,
                                      int listBorder)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 1, wxEXPAND);

    m_pList = new wxListCtrl(this, ids.list, wxDefaultPosition, ConvertDialogToPixels(wxSize(250, 200)),
                             wxLC_REPORT | wxLC_SINGLE_SEL);
    for (const wxString& column : columns)
        m_pList->AppendColumn(column);
    for (int column = 0; column < m_pList->GetColumnCount(); ++column)
        m_pList->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
    row->Add(m_pList, 1, wxEXPAND | listBorder, 5);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxALL, 5);
    const struct
    {
        int id;
        const char* label;
        void (CItemListDlg::*handler)(wxCommandEvent&);
    } entries[] = {
        {ids.add, "&Add...", &CItemListDlg::OnAddClick},
        {ids.edit, "&Edit...", &CItemListDlg::OnEditClick},
        {ids.remove, "&Remove", &CItemListDlg::OnRemoveClick},
        {ids.moveUp, "Move &Up", &CItemListDlg::OnMoveUpClick},
        {ids.moveDown, "Move &Down", &CItemListDlg::OnMoveDownClick},
    };
    for (const auto& entry : entries)
    {
        if (entry.id == wxID_NONE)
            continue;
        buttons->Add(new wxButton(this, entry.id, wxGetTranslation(entry.label)), 0, wxEXPAND | wxALL, 5);
        Bind(wxEVT_BUTTON, entry.handler, this, entry.id);
    }
    return buttons;
}

long CItemListDlg::GetSelectedRow() const
{
    return m_pList ? m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) : -1;
}

long CItemListDlg::AppendRow(const wxArrayString& texts, wxUIntPtr data)
{
    const long row = m_pList->InsertItem(m_pList->GetItemCount(), wxString());
    m_pList->SetItemPtrData(row, data);
    SetRowTexts(row, texts);
    return row;
}

void CItemListDlg::SetRowTexts(long row, const wxArrayString& texts)
{
    const int columns = m_pList->GetColumnCount();
    for (int column = 0; column < columns; ++column)
    {
        const wxString text = column < static_cast<int>(texts.size()) ? texts[column] : wxString();
        m_pList->SetItem(row, column, text);
        // A column grows to show its longest text whole, so that rows that
        // differ only at their end can be told apart; it never shrinks.
        const int needed = m_pList->GetTextExtent(text).x + m_pList->FromDIP(16);
        if (!text.empty() && needed > m_pList->GetColumnWidth(column))
            m_pList->SetColumnWidth(column, needed);
    }
}

wxArrayString CItemListDlg::GetRowTexts(long row) const
{
    wxArrayString texts;
    const int columns = m_pList->GetColumnCount();
    for (int column = 0; column < columns; ++column)
        texts.Add(m_pList->GetItemText(row, column));
    return texts;
}

void CItemListDlg::RemoveItem(long row)
{
    m_pList->DeleteItem(row);
}

void CItemListDlg::SwapRows(long from, long to)
{
    const wxArrayString fromTexts = GetRowTexts(from);
    const wxUIntPtr fromData = m_pList->GetItemData(from);
    SetRowTexts(from, GetRowTexts(to));
    m_pList->SetItemPtrData(from, m_pList->GetItemData(to));
    SetRowTexts(to, fromTexts);
    m_pList->SetItemPtrData(to, fromData);

    const long states = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
    m_pList->SetItemState(from, 0, states);
    m_pList->SetItemState(to, states, states);
}

void CItemListDlg::OnAddClick(wxCommandEvent& /*event*/)
{
    AddItem();
}

void CItemListDlg::OnEditClick(wxCommandEvent& /*event*/)
{
    const long row = GetSelectedRow();
    if (row >= 0)
        EditItem(row);
}

void CItemListDlg::OnRemoveClick(wxCommandEvent& /*event*/)
{
    const long row = GetSelectedRow();
    if (row >= 0)
        RemoveItem(row);
}

void CItemListDlg::OnMoveUpClick(wxCommandEvent& /*event*/)
{
    const long row = GetSelectedRow();
    if (row > 0)
        SwapRows(row, row - 1);
}

void CItemListDlg::OnMoveDownClick(wxCommandEvent& /*event*/)
{
    const long row = GetSelectedRow();
    if (row >= 0 && row + 1 < m_pList->GetItemCount())
        SwapRows(row, row + 1);
}
