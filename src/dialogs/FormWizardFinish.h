#pragma once

#include <wx/wizard.h>

// The form wizard's last page: a word on what Finish does.
class CFormWizardFinish : public wxWizardPageSimple
{
public:
    CFormWizardFinish();
    explicit CFormWizardFinish(wxWizard* parent);

    bool Create(wxWizard* parent);
    void CreateControls();

private:
    wxDECLARE_DYNAMIC_CLASS(CFormWizardFinish);
};
