#pragma once

#include <wx/arrstr.h>

#include "foundation/ZelvanDialog.h"

class wxChoice;

// Edits one item of a combo box: its text, its value and whether it starts
// selected.
class CComboBoxAddItemDlg : public CZelvanDialog
{
public:
    CComboBoxAddItemDlg();
    CComboBoxAddItemDlg(wxWindow* parent, wxWindowID id = 10007, const wxString& caption = wxEmptyString,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void CreateControls() override;

    // The selected word is kept untranslated ("Yes" or "No") whatever the
    // display language; the list shows it translated.
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    wxString m_strText;
    wxString m_strValue;
    wxString m_strSelected;     // "Yes" or "No"

    // Text, value and selected word, in the items list's column order.
    wxArrayString GetFields() const;
    void SetFields(const wxArrayString& fields);

    wxChoice* m_pSelected;

private:
    wxDECLARE_DYNAMIC_CLASS(CComboBoxAddItemDlg);
};
