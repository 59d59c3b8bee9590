/*
 * Edits one item as three strings: text, value and a selected flag stored as the word "No" or
 * "Yes". SetFields and GetFields exchange them with the caller as an array in that order.
 * Validators move the text and value, while the two transfer overrides convert the flag between
 * its word and the index in the choice.
 */
#include "objectdialogs/forms/ComboBoxAddItemDlg.h"

#include "foundation/DialogFunctions.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

namespace
{
enum
{
    ID_ITEM_LABEL = 5105,
    ID_TEXT = 11179,
    ID_VALUE = 11149,
    ID_SELECTED = 11083
};

// Untranslated words of the choices, in list order.
const char* const SelectedWords[] = {"No", "Yes"};
}

wxIMPLEMENT_DYNAMIC_CLASS(CComboBoxAddItemDlg, CZelvanDialog);

CComboBoxAddItemDlg::CComboBoxAddItemDlg()
    : m_pSelected(nullptr)
{
}

CComboBoxAddItemDlg::CComboBoxAddItemDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                         const wxPoint& pos, const wxSize& size, long style)
    : CComboBoxAddItemDlg()
{
    Create(parent, id, caption, pos, size, style);
}

void CComboBoxAddItemDlg::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND);

    auto* grid = new wxFlexGridSizer(3, 2, 0, 0);
    grid->AddGrowableCol(1);
    inner->Add(grid, 1, wxEXPAND | wxALL, 5);

    const wxSize fieldSize = ConvertDialogToPixels(wxSize(160, 12));
    grid->Add(new wxStaticText(this, ID_ITEM_LABEL, _("&Item Text:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* text = new wxTextCtrl(this, ID_TEXT, wxEmptyString, wxDefaultPosition, fieldSize);
    grid->Add(text, 1, wxEXPAND | wxALL, 5);
    grid->Add(new wxStaticText(this, ID_ITEM_LABEL, _("&Value:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* value = new wxTextCtrl(this, ID_VALUE, wxEmptyString, wxDefaultPosition, fieldSize);
    grid->Add(value, 1, wxEXPAND | wxALL, 5);
    grid->Add(new wxStaticText(this, ID_ITEM_LABEL, _("Selected:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_pSelected = new wxChoice(this, ID_SELECTED);
    // Only the display is translated; index 0 stays "No" and index 1 "Yes" in any language, which
    // both transfer methods rely on.
    for (const char* word : SelectedWords)
        m_pSelected->Append(wxGetTranslation(word));
    m_pSelected->SetSelection(0);
    grid->Add(m_pSelected, 0, wxALL, 5);

    AddStandardButtons(this, inner, 0);
    // Enter in the text or value box accepts the item.
    if (auto* ok = wxDynamicCast(FindWindow(wxID_OK), wxButton))
        ok->SetDefault();
    SetSizer(outer);

    text->SetValidator(wxGenericValidator(&m_strText));
    value->SetValidator(wxGenericValidator(&m_strValue));
}

// Ignores case, so "yes" selects index 1. An empty or unknown word falls back to index 0, "No".
// The choice must exist by now, so CreateControls has to run first.
bool CComboBoxAddItemDlg::TransferDataToWindow()
{
    int selection = 0;
    for (int i = 0; i < 2; ++i)
        if (m_strSelected.IsSameAs(SelectedWords[i], false))
            selection = i;
    m_pSelected->SetSelection(selection);
    return wxDialog::TransferDataToWindow();
}

bool CComboBoxAddItemDlg::TransferDataFromWindow()
{
    // Stores the untranslated word, so the result doesn't depend on the interface language. No
    // selection counts as "No".
    m_strSelected = SelectedWords[m_pSelected->GetSelection() == 1 ? 1 : 0];
    return wxDialog::TransferDataFromWindow();
}

wxArrayString CComboBoxAddItemDlg::GetFields() const
{
    wxArrayString fields;
    fields.Add(m_strText);
    fields.Add(m_strValue);
    fields.Add(m_strSelected);
    return fields;
}

// Missing entries become empty and extra ones are ignored. An array of two sets text and value and
// empties the flag, which the window then shows as "No".
void CComboBoxAddItemDlg::SetFields(const wxArrayString& fields)
{
    wxString* const targets[] = {&m_strText, &m_strValue, &m_strSelected};
    for (size_t i = 0; i < WXSIZEOF(targets); ++i)
        *targets[i] = i < fields.size() ? fields[i] : wxString();
}
