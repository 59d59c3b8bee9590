#pragma once

#include <wx/wizard.h>

// The form wizard's start page: from a template, with the wizard, or blank.
class CFormWizardPage1 : public wxWizardPageSimple
{
public:
    CFormWizardPage1();
    explicit CFormWizardPage1(wxWizard* parent);

    void CreateControls();

    // Page 2 after a template choice, the page set for the other two.
    wxWizardPage* GetNext() const override;

    void OnOption1Selected(wxCommandEvent& event);
    void OnOption2Selected(wxCommandEvent& event);
    void OnOption3Selected(wxCommandEvent& event);

    // 0 from a template, 1 with the wizard, 2 blank.
    int m_startChoice = 0;
    wxWizardPage* m_wizardNext = nullptr;
    wxWizardPage* m_blankNext = nullptr;

private:
    wxDECLARE_DYNAMIC_CLASS(CFormWizardPage1);
    wxDECLARE_EVENT_TABLE();
};
