#pragma once

#include <wx/arrstr.h>

#include <vector>

#include "foundation/ZelvanDialog.h"

class wxBoxSizer;
class wxListCtrl;
class wxSizer;

// Base of the dialogs that edit a list of items: a report list with one row
// per item and, beside it, a column of "&Add...", "&Edit...", "&Remove" and,
// where the dialog keeps an order, "Move &Up" and "Move &Down". The derived
// dialog says what Add and Edit do and what a row carries (its texts and,
// where rows hold records, the record as item data). The base decides when a
// button applies: Edit, Remove and the moves need a selected row, Move Up a
// row below the first, Move Down a row above the last; otherwise they do
// nothing. Remove asks nothing; a move takes texts and item data along and
// the selection with them.
class CItemListDlg : public CZelvanDialog
{
public:
    // Control ids of the list and its buttons; wxID_NONE leaves a button out.
    struct ListIds
    {
        int list;
        int add;
        int edit;
        int remove;
        int moveUp;
        int moveDown;
    };

    // The first selected row, or -1.
    long GetSelectedRow() const;

    // Column sizing shared by the report lists of the dialogs. needs holds,
    // for each column, the width its texts ask for; MeasureRow widens it to
    // the row's texts. FitColumns makes each column at least as wide as its
    // header and, where the columns' texts allow, keeps them all within the
    // list's width: the widest columns give way (their texts end in an
    // ellipsis) and the last column takes whatever room is left.
    static void MeasureRow(const wxListCtrl* list, long row, std::vector<int>& needs);
    static void FitColumns(wxListCtrl* list, const std::vector<int>& needs);

    void OnAddClick(wxCommandEvent& event);
    void OnEditClick(wxCommandEvent& event);
    void OnRemoveClick(wxCommandEvent& event);
    void OnMoveUpClick(wxCommandEvent& event);
    void OnMoveDownClick(wxCommandEvent& event);

    wxListCtrl* m_pList;

protected:
    CItemListDlg();

    // Adds to sizer a row (proportion 1, expanding) of the list, 250 by 200
    // dialog units, growing, with a 5-pixel border on the listBorder sides,
    // and the button column (5-pixel border). The columns are sized to fit
    // their headers, and sized again whenever the list's width changes. Binds the buttons and returns their column, so that a
    // dialog can add buttons of its own.
    wxBoxSizer* AddItemList(wxSizer* sizer, const ListIds& ids, const wxArrayString& columns, int listBorder);

    // Appends a row with one text per column and the item data; returns it.
    long AppendRow(const wxArrayString& texts, wxUIntPtr data = 0);
    // Sets the row's texts; the columns are sized again (FitColumns) with
    // room for them.
    void SetRowTexts(long row, const wxArrayString& texts);
    wxArrayString GetRowTexts(long row) const;

    // The Add button.
    virtual void AddItem() = 0;
    // The Edit button, with the selected row.
    virtual void EditItem(long row) = 0;
    // The Remove button, with the selected row: deletes the row. Rows that
    // own their records delete the record first.
    virtual void RemoveItem(long row);
    // Exchanges the texts and item data of the two rows; the selection moves
    // from row `from` to row `to`.
    void SwapRows(long from, long to);

private:
    // The width a column's header needs to be read whole.
    static int HeaderWidth(const wxListCtrl* list, int column);

    // The width each column's texts have asked for; it never shrinks.
    std::vector<int> m_columnNeeds;

    wxDECLARE_ABSTRACT_CLASS(CItemListDlg);
};
