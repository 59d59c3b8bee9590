/*
 * Lets the user edit a list of items, each with a name, a value and a selected text, in a
 * three-column list control. OnInitDialog splits the "|" separated records of m_arrItems into
 * rows, and OnOK joins the rows into records again. Between the two, the button handlers change
 * nothing but the list control, so m_arrItems keeps its old contents unless OnOK runs. Rows are
 * added and edited through a second modal dialog, and the move buttons exchange the texts of
 * neighbouring rows.
 */
#include "objects/forms/ComboBoxItemsDlg.h"

#include "foundation/DialogFunctions.h"
#include "foundation/StringFunctions.h"
#include "objects/forms/ComboBoxAddItemDlg.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace
{
enum
{
    // The event table below ties the button ids to their handlers, so the buttons made in
    // CreateControls must use the same ones. ID_ITEM_DIALOG serves both the add and the edit
    // dialog.
    ID_LIST = 11027,
    ID_ADD = 11151,
    ID_EDIT = 11000,
    ID_REMOVE = 11152,
    ID_MOVE_UP = 11153,
    ID_MOVE_DOWN = 11154,
    ID_ITEM_DIALOG = 10007
};

const long ItemDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;
}

wxIMPLEMENT_DYNAMIC_CLASS(CComboBoxItemsDlg, wxDialog);

wxBEGIN_EVENT_TABLE(CComboBoxItemsDlg, wxDialog)
    EVT_BUTTON(ID_ADD, CComboBoxItemsDlg::OnAddClick)
    EVT_BUTTON(ID_EDIT, CComboBoxItemsDlg::OnEditClick)
    EVT_BUTTON(ID_REMOVE, CComboBoxItemsDlg::OnRemoveClick)
    EVT_BUTTON(ID_MOVE_UP, CComboBoxItemsDlg::OnMoveUpClick)
    EVT_BUTTON(ID_MOVE_DOWN, CComboBoxItemsDlg::OnMoveDownClick)
wxEND_EVENT_TABLE()

CComboBoxItemsDlg::CComboBoxItemsDlg()
    : m_pList(nullptr)
{
}

// Builds the whole window at once. After the default constructor m_pList is null until Create is
// called, and the other methods use it unchecked.
CComboBoxItemsDlg::CComboBoxItemsDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                     const wxPoint& pos, const wxSize& size, long style)
    : m_pList(nullptr)
{
    Create(parent, id, caption, pos, size, style);
}

bool CComboBoxItemsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                               const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    CreateControls();
    // Fits the dialog to its controls and keeps it from being made smaller than they need.
    // Centring follows, because it depends on the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CComboBoxItemsDlg::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(row, 1, wxEXPAND);
    // The size is in dialog units, so it grows with the dialog's font. Single selection is what
    // lets GetSelectedRow answer with one row.
    m_pList = new wxListCtrl(this, ID_LIST, wxDefaultPosition, ConvertDialogToPixels(wxSize(250, 200)),
                             wxLC_REPORT | wxLC_SINGLE_SEL);
    // The column order is the field order of a record: 0 name, 1 value, 2 selected. OnInitDialog,
    // OnOK, SetRow and SwapRows rely on these numbers.
    m_pList->AppendColumn(_("Name"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE_USEHEADER);
    m_pList->AppendColumn(_("Value"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE_USEHEADER);
    m_pList->AppendColumn(_("Selected"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE_USEHEADER);
    row->Add(m_pList, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxALL, 5);
    buttons->Add(new wxButton(this, ID_ADD, _("&Add...")), 0, wxEXPAND | wxALL, 5);
    buttons->Add(new wxButton(this, ID_EDIT, _("&Edit...")), 0, wxEXPAND | wxALL, 5);
    buttons->Add(new wxButton(this, ID_REMOVE, _("&Remove")), 0, wxEXPAND | wxALL, 5);
    buttons->Add(new wxButton(this, ID_MOVE_UP, _("Move &Up")), 0, wxEXPAND | wxALL, 5);
    buttons->Add(new wxButton(this, ID_MOVE_DOWN, _("Move &Down")), 0, wxEXPAND | wxALL, 5);

    AddStandardButtons(this, inner, 0);
    // The dialog takes ownership of the outer sizer and, through it, of the nested ones.
    SetSizer(outer);
}

void CComboBoxItemsDlg::OnInitDialog()
{
    // Emptied first, so that a second run doesn't list the items twice.
    m_pList->DeleteAllItems();
    for (const wxString& record : m_arrItems)
    {
        const long row = m_pList->InsertItem(m_pList->GetItemCount(), wxString());
        SetRow(row, SplitText(record, 0), SplitText(record, 1), SplitText(record, 2));
    }
}

// Rebuilds m_arrItems from the rows in their displayed order, which is how moves and removals
// reach the caller.
void CComboBoxItemsDlg::OnOK()
{
    m_arrItems.Clear();
    const int count = m_pList->GetItemCount();
    for (int row = 0; row < count; ++row)
    {
        // Fields are escaped one by one before joining, so the separators stay plain. A row with
        // Red, r and Yes, needing no escapes, becomes "Red|r|Yes".
        m_arrItems.Add(EscapeItemField(m_pList->GetItemText(row, 0)) + "|" +
                       EscapeItemField(m_pList->GetItemText(row, 1)) + "|" +
                       EscapeItemField(m_pList->GetItemText(row, 2)));
    }
}

int CComboBoxItemsDlg::GetSelectedRow() const
{
    // Starting at -1 searches from the first row. The result is -1 when nothing is selected, which
    // the callers have to check.
    return static_cast<int>(m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

// Overwrites the texts of an existing row; a new one must be inserted beforehand, as OnAddClick
// and OnInitDialog do.
void CComboBoxItemsDlg::SetRow(long row, const wxString& text, const wxString& value, const wxString& selected)
{
    m_pList->SetItem(row, 0, text);
    m_pList->SetItem(row, 1, value);
    m_pList->SetItem(row, 2, selected);
}

void CComboBoxItemsDlg::OnAddClick(wxCommandEvent& /*event*/)
{
    CComboBoxAddItemDlg dialog(this, ID_ITEM_DIALOG, _("Add Item"), wxDefaultPosition, wxDefaultSize,
                               ItemDialogStyle);
    dialog.Centre(wxBOTH);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const long row = m_pList->InsertItem(m_pList->GetItemCount(), wxString());
    SetRow(row, dialog.m_strText, dialog.m_strValue, dialog.m_strSelected);
}

void CComboBoxItemsDlg::OnEditClick(wxCommandEvent& /*event*/)
{
    // The index stays valid while the item dialog is open, since that dialog is modal and blocks
    // the list.
    const int row = GetSelectedRow();
    if (row < 0)
        return;
    CComboBoxAddItemDlg dialog(this, ID_ITEM_DIALOG, _("Add Item"), wxDefaultPosition, wxDefaultSize,
                               ItemDialogStyle);
    // Handed over before ShowModal as the starting texts; after OK the same members hold the
    // result.
    dialog.m_strText = m_pList->GetItemText(row, 0);
    dialog.m_strValue = m_pList->GetItemText(row, 1);
    dialog.m_strSelected = m_pList->GetItemText(row, 2);
    dialog.Centre(wxBOTH);
    // Replaces the "Add Item" caption given at construction.
    dialog.SetTitle(_("Edit Item"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    SetRow(row, dialog.m_strText, dialog.m_strValue, dialog.m_strSelected);
}

void CComboBoxItemsDlg::OnRemoveClick(wxCommandEvent& /*event*/)
{
    const int row = GetSelectedRow();
    if (row >= 0)
        m_pList->DeleteItem(row);
}

// Exchanges the texts of two rows and moves the selection to the second, so that repeated clicks
// carry the same item along.
void CComboBoxItemsDlg::SwapRows(long from, long to)
{
    // The target's texts are saved first because the next SetRow overwrites them. Moving row 2 up
    // saves row 1, writes row 2 over it, then puts the saved texts into row 2.
    wxString fields[3];
    for (int column = 0; column < 3; ++column)
        fields[column] = m_pList->GetItemText(to, column);
    SetRow(to, m_pList->GetItemText(from, 0), m_pList->GetItemText(from, 1), m_pList->GetItemText(from, 2));
    SetRow(from, fields[0], fields[1], fields[2]);
    m_pList->SetItemState(from, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_pList->SetItemState(to, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                          wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void CComboBoxItemsDlg::OnMoveUpClick(wxCommandEvent& /*event*/)
{
    const int row = GetSelectedRow();
    // Excludes both the top row, 0, and the -1 of no selection.
    if (row > 0)
        SwapRows(row, row - 1);
}

void CComboBoxItemsDlg::OnMoveDownClick(wxCommandEvent& /*event*/)
{
    const int row = GetSelectedRow();
    // Without the first test, -1 would pass the second, as 0 is below the count of a filled list.
    // With three rows, row 2 stays put because 3 < 3 fails.
    if (row >= 0 && row + 1 < m_pList->GetItemCount())
        SwapRows(row, row + 1);
}
