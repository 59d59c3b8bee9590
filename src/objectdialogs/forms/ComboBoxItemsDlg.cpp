/*
 * Shows each record of m_arrItems as a row of a three-column list and writes the rows back as
 * escaped, bar-separated records. The selected word changes form on every crossing: rows hold it
 * translated, while records and the item dialog hold "Yes" or "No". While the dialog is open the
 * rows are the working data, and m_arrItems changes again only in OnOK.
 */
#include "objectdialogs/forms/ComboBoxItemsDlg.h"

#include "foundation/DialogFunctions.h"
#include "foundation/StringFunctions.h"
#include "objectdialogs/forms/ComboBoxAddItemDlg.h"

#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace
{
const CItemListDlg::ListIds Ids = {11027, 11151, 11000, 11152, 11153, 11154};
const int ItemDialogId = 10007;
const long ItemDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;
const int ColumnCount = 3;
const size_t ComboItemsSelectedColumn = 2;

// The selected field is kept as the untranslated "Yes" or "No"; the list
// shows it in the interface language.
const char* const ComboItemsSelectedWords[] = {"No", "Yes"};

wxArrayString ComboItemsShownFields(wxArrayString fields)
{
    // A row too short to have the selected column passes unchanged instead of being indexed past
    // its end.
    if (fields.size() > ComboItemsSelectedColumn)
        for (const char* word : ComboItemsSelectedWords)
            if (fields[ComboItemsSelectedColumn] == word)
            {
                fields[ComboItemsSelectedColumn] = wxGetTranslation(word);
                // Stopping at the first match keeps an already translated text from being compared
                // with the next word and translated again.
                break;
            }
    return fields;
}

// Finds the stored word by translating both candidates and comparing: where "Yes" is shown as
// "Ja", "Ja" gives back "Yes". A text that matches neither is returned as it is.
wxString ComboItemsStoredSelected(const wxString& shown)
{
    for (const char* word : ComboItemsSelectedWords)
        if (shown == wxGetTranslation(word))
            return word;
    return shown;
}

wxArrayString ComboItemsStoredFields(wxArrayString fields)
{
    if (fields.size() > ComboItemsSelectedColumn)
        fields[ComboItemsSelectedColumn] = ComboItemsStoredSelected(fields[ComboItemsSelectedColumn]);
    return fields;
}
}

wxIMPLEMENT_DYNAMIC_CLASS(CComboBoxItemsDlg, CItemListDlg);

CComboBoxItemsDlg::CComboBoxItemsDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                     const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CComboBoxItemsDlg::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND);

    wxArrayString columns;
    columns.Add(_("Name"));
    columns.Add(_("Value"));
    columns.Add(_("Selected"));
    AddItemList(inner, Ids, columns, wxALL);

    AddStandardButtons(this, inner, 0);
    SetSizer(outer);
}

void CComboBoxItemsDlg::OnInitDialog()
{
    m_pList->DeleteAllItems();
    for (const wxString& record : m_arrItems)
    {
        wxArrayString fields;
        // Asks for three fields whatever the record holds, so the row has a text for every column.
        for (int field = 0; field < ColumnCount; ++field)
            fields.Add(SplitText(record, field));
        AppendRow(ComboItemsShownFields(fields));
    }
}

void CComboBoxItemsDlg::OnOK()
{
    m_arrItems.Clear();
    const int count = m_pList->GetItemCount();
    for (int row = 0; row < count; ++row)
    {
        wxString record;
        const wxArrayString fields = ComboItemsStoredFields(GetRowTexts(row));
        // The bar goes before every field but the first, so a, b and Yes give "a|b|Yes". Each
        // field is escaped before joining; afterwards its own bars could not be told from the
        // separators.
        for (size_t column = 0; column < fields.size(); ++column)
            record += (column ? "|" : "") + EscapeItemField(fields[column]);
        m_arrItems.Add(record);
    }
}

void CComboBoxItemsDlg::AddItem()
{
    CComboBoxAddItemDlg dialog(this, ItemDialogId, _("Add Item"), wxDefaultPosition, wxDefaultSize,
                               ItemDialogStyle);
    dialog.Centre(wxBOTH);
    if (dialog.ShowModal() != wxID_OK)
        return;
    AppendRow(ComboItemsShownFields(dialog.GetFields()));
}

void CComboBoxItemsDlg::EditItem(long row)
{
    CComboBoxAddItemDlg dialog(this, ItemDialogId, _("Add Item"), wxDefaultPosition, wxDefaultSize,
                               ItemDialogStyle);
    // The row holds the translated word, so it is turned back into the stored one before the item
    // dialog gets it.
    dialog.SetFields(ComboItemsStoredFields(GetRowTexts(row)));
    dialog.Centre(wxBOTH);
    dialog.SetTitle(_("Edit Item"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    SetRowTexts(row, ComboItemsShownFields(dialog.GetFields()));
}
