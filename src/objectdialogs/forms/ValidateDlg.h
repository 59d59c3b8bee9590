#pragma once

#include <vector>

#include "objects/forms/TextValidation.h"
#include "objectdialogs/forms/ValidateBaseDlg.h"

class CZelvanPage;
class wxCheckBox;
class wxComboBox;
class wxSizer;
class wxTextCtrl;

// "Validation Properties" of an edit box or a text area: mode, data type with
// its options, length limits, match field, error texts. The opener copies the
// object's settings in, calls OnInitDialog, shows the dialog and copies them
// back on OK.
class CValidateDlg : public CValidateBaseDlg, public CTextValidation
{
public:
    CValidateDlg();
    CValidateDlg(wxWindow* parent, wxWindowID id = 10598, const wxString& caption = wxEmptyString,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void CreateControls() override;

    // Sets the enabling and the visible groups and fills the match list; the
    // bound fields reach their controls when the dialog is shown.
    void OnInitDialog() override;
    // The controls hand their values back through their validators.
    void OnOK() {}

    // Enables controls and shows the groups by validationMode and dataType.
    void EnableControls() override;
    // 1 "Text Format", 2 "Numeric Format", 3 "AJAX", 4 "Custom Regular Expression".
    void ShowGroup(int group, bool show);

    void OnValidationModeSelected(wxCommandEvent& event) override;
    void OnTypeSelected(wxCommandEvent& event);
    void OnMatchFieldSelected(wxCommandEvent& event);

    CZelvanPage* page;              // holds the edited object; not owned
    bool isEditbox;                 // false for a text area

    wxComboBox* m_pDataType;
    wxComboBox* m_pMatch;
    wxComboBox* m_pCompare1;
    wxComboBox* m_pCompare2;
    wxCheckBox* m_pLetters;
    wxCheckBox* m_pDigits;
    wxCheckBox* m_pWhitespace;
    wxCheckBox* m_pOther;
    wxTextCtrl* m_pOtherCharacters;
    wxTextCtrl* m_pMinimum;
    wxTextCtrl* m_pMaximum;
    wxTextCtrl* m_pMatchError;
    wxSizer* m_pTextGroup;
    wxSizer* m_pNumberGroup;
    wxSizer* m_pAjaxGroup;
    wxSizer* m_pExpressionGroup;

private:
    // Object ids of the match list's entries; -1 for "(None)".
    std::vector<int> m_matchIds;

    wxDECLARE_DYNAMIC_CLASS(CValidateDlg);
    wxDECLARE_EVENT_TABLE();
};
