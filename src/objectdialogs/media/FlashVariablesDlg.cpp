/*
 * Shows a movie's variables as rows of name and value and turns the rows back into single strings.
 * OnInitDialog splits EntryList into rows, AddItem and EditItem work on the rows through the same
 * pair dialog, and OnOK joins them again. Edits stay in the list control until OnOK, so a
 * cancelled dialog leaves EntryList as the opener set it.
 */
#include "objectdialogs/media/FlashVariablesDlg.h"

#include "foundation/DialogFunctions.h"
#include "objectdialogs/forms/AddFieldDlg.h"
#include "objects/media/WebFlash.h"

#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace
{
// The last two places stay wxID_NONE; the photo gallery's list, which can also reorder its rows,
// fills them.
const CItemListDlg::ListIds FlashVariablesIds = {11027, 11151, 11000, 11152, wxID_NONE, wxID_NONE};
const int FlashVariablePairDialogId = 10041;
const long FlashVariablePairDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;
}

wxIMPLEMENT_DYNAMIC_CLASS(CFlashVariablesDlg, CItemListDlg);

CFlashVariablesDlg::CFlashVariablesDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                       const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CFlashVariablesDlg::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND | wxALL, 5);

    wxArrayString columns;
    columns.Add(_("Name"));
    columns.Add(_("Value"));
    AddItemList(inner, FlashVariablesIds, columns, wxLEFT | wxTOP | wxBOTTOM);

    AddStandardButtons(this, inner, 0);
    SetSizer(outer);
}

void CFlashVariablesDlg::OnInitDialog()
{
    m_pList->DeleteAllItems();
    for (const wxString& entry : EntryList)
    {
        wxString name, value;
        // SplitVariable here and JoinVariable in OnOK have to stay each other's inverse, or
        // entries the user did not touch would change on OK.
        CWebFlash::SplitVariable(entry, name, value);
        wxArrayString texts;
        texts.Add(name);
        texts.Add(value);
        AppendRow(texts);
    }
}

void CFlashVariablesDlg::OnOK()
{
    // The rows are the sole source for the rebuild, so removed variables vanish and the array
    // takes the order of the list.
    EntryList.Clear();
    const int count = m_pList->GetItemCount();
    for (int row = 0; row < count; ++row)
        EntryList.Add(CWebFlash::JoinVariable(m_pList->GetItemText(row, 0), m_pList->GetItemText(row, 1)));
}

void CFlashVariablesDlg::AddItem()
{
    CAddFieldDlg dialog(this, FlashVariablePairDialogId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                        FlashVariablePairDialogStyle);
    dialog.SetTitle(_("Add Flash Variable"));
    dialog.Centre(wxBOTH);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxArrayString texts;
    texts.Add(dialog.fieldName);
    texts.Add(dialog.fieldValue);
    AppendRow(texts);
}

void CFlashVariablesDlg::EditItem(long row)
{
    CAddFieldDlg dialog(this, FlashVariablePairDialogId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                        FlashVariablePairDialogStyle);
    dialog.SetTitle(_("Edit Flash Variable"));
    // Filled in before ShowModal so that the dialog opens with the row's present pair. The row
    // must exist, as it is not checked here.
    dialog.fieldName = m_pList->GetItemText(row, 0);
    dialog.fieldValue = m_pList->GetItemText(row, 1);
    dialog.Centre(wxBOTH);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxArrayString texts;
    texts.Add(dialog.fieldName);
    texts.Add(dialog.fieldValue);
    SetRowTexts(row, texts);
}
