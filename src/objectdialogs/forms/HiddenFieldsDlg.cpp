/*
 * Shows name and value pairs as rows of a two-column list and turns the rows back into records.
 * OnInitDialog splits each entry of hiddenFields into a row, adding and editing touch only the
 * rows, and OnOK rebuilds the entries through JoinField. Cancelling therefore leaves hiddenFields
 * as the opener set it.
 */
#include "objectdialogs/forms/HiddenFieldsDlg.h"

#include "foundation/DialogFunctions.h"
#include "foundation/StringFunctions.h"
#include "objectdialogs/forms/AddFieldDlg.h"

#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace
{
const CItemListDlg::ListIds HiddenFieldsIds = {11027, 11151, 11000, 11152, wxID_NONE, wxID_NONE};
const int HiddenFieldPairDialogId = 10041;
const long HiddenFieldPairDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;
}

wxIMPLEMENT_DYNAMIC_CLASS(CHiddenFieldsDlg, CItemListDlg);

CHiddenFieldsDlg::CHiddenFieldsDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CHiddenFieldsDlg::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND);

    wxArrayString columns;
    columns.Add(_("Name"));
    columns.Add(_("Value"));
    AddItemList(inner, HiddenFieldsIds, columns, wxALL);

    AddStandardButtons(this, inner, 0);
    SetSizer(outer);
}

void CHiddenFieldsDlg::OnInitDialog()
{
    // Emptying the list first lets a repeated call refill it without doubling the rows.
    m_pList->DeleteAllItems();
    for (const wxString& entry : hiddenFields)
    {
        wxArrayString texts;
        texts.Add(SplitText(entry, 0));
        texts.Add(SplitText(entry, 1));
        AppendRow(texts);
    }
}

void CHiddenFieldsDlg::OnOK()
{
    // The old entries go first because every row is added anew, so removed rows disappear and
    // edited ones are not kept twice.
    hiddenFields.Clear();
    const int count = m_pList->GetItemCount();
    for (int row = 0; row < count; ++row)
        hiddenFields.Add(JoinField(m_pList->GetItemText(row, 0), m_pList->GetItemText(row, 1)));
}

wxString CHiddenFieldsDlg::JoinField(const wxString& name, const wxString& value)
{
    // The value is the last field: only its bars need the backslash.
    wxString escapedValue = value;
    // The literal is one backslash and a bar, and every bar is replaced: the value "x|y" is
    // written as "x\|y".
    escapedValue.Replace("|", "\\|");
    return EscapeItemField(name) + "|" + escapedValue;
}

void CHiddenFieldsDlg::AddItem()
{
    CAddFieldDlg dialog(this, HiddenFieldPairDialogId, _("Add Hidden Field"), wxDefaultPosition, wxDefaultSize,
                        HiddenFieldPairDialogStyle);
    dialog.Centre(wxBOTH);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxArrayString texts;
    texts.Add(dialog.fieldName);
    texts.Add(dialog.fieldValue);
    AppendRow(texts);
}

void CHiddenFieldsDlg::EditItem(long row)
{
    CAddFieldDlg dialog(this, HiddenFieldPairDialogId, _("Add Hidden Field"), wxDefaultPosition, wxDefaultSize,
                        HiddenFieldPairDialogStyle);
    // The pair is handed over before the dialog is shown, and the row is rewritten only after OK,
    // so a cancelled edit leaves it alone.
    dialog.fieldName = m_pList->GetItemText(row, 0);
    dialog.fieldValue = m_pList->GetItemText(row, 1);
    dialog.Centre(wxBOTH);
    // The dialog is created with the caption used for adding, so the title is replaced before it
    // appears.
    dialog.SetTitle(_("Edit Hidden Field"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxArrayString texts;
    texts.Add(dialog.fieldName);
    texts.Add(dialog.fieldValue);
    SetRowTexts(row, texts);
}
