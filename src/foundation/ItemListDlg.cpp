/*
 * Runs the list and button column of an item-editing dialog. AddItemList has to come first, since
 * it creates the list that the row methods use without checking for null. A button click looks up
 * the selected row and ends in AddItem, EditItem, RemoveItem or SwapRows. Texts put into a row
 * through SetRowTexts are measured into m_columnNeeds, from which FitColumns works out the column
 * widths again, as it also does when the list is resized.
 */
#include "foundation/ItemListDlg.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <algorithm>

wxIMPLEMENT_ABSTRACT_CLASS(CItemListDlg, CZelvanDialog);

// The list stays null until AddItemList runs; GetSelectedRow answers -1 until then.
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
    // One entry per column, starting at 0, so that the first fit goes by the headers alone.
    m_columnNeeds.assign(columns.size(), 0);
    FitColumns(m_pList, m_columnNeeds);
    m_pList->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        // Skipping lets the list control do its own layout for the new size as well.
        event.Skip();
        FitColumns(m_pList, m_columnNeeds);
    });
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
    // The labels are translated here, when the buttons are made, so the table itself can hold
    // plain literals.
    for (const auto& entry : entries)
    {
        if (entry.id == wxID_NONE)
            continue;
        buttons->Add(new wxButton(this, entry.id, wxGetTranslation(entry.label)), 0, wxEXPAND | wxALL, 5);
        // Bound on the dialog, not on the button: button events travel up to the parent, where the
        // id selects the handler.
        Bind(wxEVT_BUTTON, entry.handler, this, entry.id);
    }
    return buttons;
}

long CItemListDlg::GetSelectedRow() const
{
    return m_pList ? m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) : -1;
}

// The row is inserted empty at the end and then filled through SetRowTexts, so its texts count
// towards the column widths like those of an edited row.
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
    // A column without a text is cleared, so nothing of the old row remains; texts beyond the last
    // column are ignored.
    for (int column = 0; column < columns; ++column)
        m_pList->SetItem(row, column, column < static_cast<int>(texts.size()) ? texts[column] : wxString());
    // Columns grow to show their longest texts, so that rows that differ
    // only at their end can be told apart, as far as the list's width goes.
    MeasureRow(m_pList, row, m_columnNeeds);
    FitColumns(m_pList, m_columnNeeds);
}

int CItemListDlg::HeaderWidth(const wxListCtrl* list, int column)
{
    wxListItem header;
    header.SetMask(wxLIST_MASK_TEXT);
    list->GetColumn(column, header);
    // The header draws its label inside a padded button.
    return list->GetTextExtent(header.GetText()).x + list->FromDIP(24);
}

// Needs only grow here, and empty texts ask for nothing. With a need of 80, a text 90 pixels wide
// at standard DPI raises it to 106, and a later one of 50 leaves it there.
void CItemListDlg::MeasureRow(const wxListCtrl* list, long row, std::vector<int>& needs)
{
    const int columns = list->GetColumnCount();
    needs.resize(static_cast<size_t>(columns), 0);
    for (int column = 0; column < columns; ++column)
    {
        const wxString text = list->GetItemText(row, column);
        if (!text.empty())
            needs[static_cast<size_t>(column)] =
                std::max(needs[static_cast<size_t>(column)], list->GetTextExtent(text).x + list->FromDIP(16));
    }
}

// Three cases: when all wanted widths fit, they are used; when even the headers fill or exceed the
// room, each column gets its header width; in between, a common cap is searched. For headers 50
// and 60, wanted widths 200 and 100 and a room of 220, the cap becomes 120 and the columns 120 and
// 100.
void CItemListDlg::FitColumns(wxListCtrl* list, const std::vector<int>& needs)
{
    const int columns = list->GetColumnCount();
    if (columns == 0)
        return;
    std::vector<int> least(static_cast<size_t>(columns));
    std::vector<int> wanted(static_cast<size_t>(columns));
    int leastTotal = 0;
    int wantedTotal = 0;
    for (int column = 0; column < columns; ++column)
    {
        const size_t at = static_cast<size_t>(column);
        least[at] = HeaderWidth(list, column);
        // needs may be shorter than the column count; a column without an entry asks for its
        // header only.
        wanted[at] = std::max(least[at], at < needs.size() ? needs[at] : 0);
        leastTotal += least[at];
        wantedTotal += wanted[at];
    }
    const int room = list->GetClientSize().x;
    std::vector<int> widths = wanted;
    if (wantedTotal > room && leastTotal < room)
    {
        // The widest columns give way: every column is held to a cap, never
        // below its header, with the cap as large as the room allows.
        int low = 0;
        int high = *std::max_element(wanted.begin(), wanted.end());
        const auto total = [&](int cap) {
            int sum = 0;
            for (size_t at = 0; at < wanted.size(); ++at)
                sum += std::max(least[at], std::min(wanted[at], cap));
            return sum;
        };
        // Binary search for the largest cap that fits. low always fits, because a cap of 0 gives
        // the header widths, whose total is below the room here, and the total never falls as the
        // cap rises.
        while (low < high)
        {
            // Rounding up is needed for the loop to end: with low 4 and high 5, rounding down
            // would try 4 again and again.
            const int cap = (low + high + 1) / 2;
            if (total(cap) <= room)
                low = cap;
            else
                high = cap - 1;
        }
        for (size_t at = 0; at < wanted.size(); ++at)
            widths[at] = std::max(least[at], std::min(wanted[at], low));
    }
    else if (wantedTotal > room)
        widths = least;
    // The last column takes the room that is left.
    int used = 0;
    for (int column = 0; column + 1 < columns; ++column)
        used += widths[static_cast<size_t>(column)];
    // Only widened, never narrowed: widths 80 and 60 in a room of 200 become 80 and 120, while in
    // a room of 100 a negative or small remainder leaves the last column as it was.
    widths.back() = std::max(widths.back(), room - used);
    bool changed = false;
    // Only widths that differ are set, so a resize that changes nothing causes no repainting.
    for (int column = 0; column < columns; ++column)
        if (list->GetColumnWidth(column) != widths[static_cast<size_t>(column)])
        {
            list->SetColumnWidth(column, widths[static_cast<size_t>(column)]);
            changed = true;
        }
    // The header is a window of its own that the list does not always
    // repaint with new widths: it would show the old ones above the rows.
    if (changed)
        for (wxWindow* part : list->GetChildren())
            part->Refresh();
}

wxArrayString CItemListDlg::GetRowTexts(long row) const
{
    wxArrayString texts;
    const int columns = m_pList->GetColumnCount();
    for (int column = 0; column < columns; ++column)
        texts.Add(m_pList->GetItemText(row, column));
    return texts;
}

// The column needs are not measured again, so the columns keep the width the deleted texts asked
// for.
void CItemListDlg::RemoveItem(long row)
{
    m_pList->DeleteItem(row);
}

void CItemListDlg::SwapRows(long from, long to)
{
    // The texts and data of the first row are saved before it is overwritten with those of the
    // second.
    const wxArrayString fromTexts = GetRowTexts(from);
    const wxUIntPtr fromData = m_pList->GetItemData(from);
    SetRowTexts(from, GetRowTexts(to));
    m_pList->SetItemPtrData(from, m_pList->GetItemData(to));
    SetRowTexts(to, fromTexts);
    m_pList->SetItemPtrData(to, fromData);

    // Focus moves with the selection, so keyboard navigation goes on from the moved row and
    // repeated clicks on a move button carry the same item further.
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
    // Leaves out both the first row and -1 for no selection.
    if (row > 0)
        SwapRows(row, row - 1);
}

void CItemListDlg::OnMoveDownClick(wxCommandEvent& /*event*/)
{
    const long row = GetSelectedRow();
    // With three rows, row 2 is the last: 2 + 1 is not below 3, so nothing moves.
    if (row >= 0 && row + 1 < m_pList->GetItemCount())
        SwapRows(row, row + 1);
}
