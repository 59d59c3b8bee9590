#pragma once

#include <wx/wizard.h>

class CFormWizardPage1;
class CFormWizardPage2;
class CFormWizardPage3;
class CFormWizardPage4;
class CFormWizardFinish;
class CWebForm;

// The form wizard, run once on a form the user has just drawn with the
// form-wizard tool: the form starts from a template, from a list of controls
// the user composes, or blank. The caller sets the target form, runs the
// wizard from its first page and, when it finishes, calls OnWizardFinish.
class CFormWizard : public wxWizard
{
public:
    CFormWizard();
    CFormWizard(wxWindow* parent, int id = 10145, const wxPoint& pos = wxDefaultPosition);

    bool Create(wxWindow* parent, int id = 10145, const wxPoint& pos = wxDefaultPosition);
    // Builds the five pages and chains them.
    void CreateControls();

    // Lays the control list's rows into the target form: labels as text
    // objects at the left, the controls in a column right of them, hidden
    // fields into the form's list; the form grows to hold them. Processing
    // code becomes an HTML snippet beside the form. A form that uses the
    // built-in processor makes its page a PHP page.
    void OnWizardFinish();

    wxWizardPage* GetFirstPage() const;

    // The form being built; not owned.
    CWebForm* m_targetForm = nullptr;

    CFormWizardPage1* m_page1 = nullptr;
    CFormWizardPage2* m_page2 = nullptr;
    CFormWizardPage3* m_page3 = nullptr;
    CFormWizardPage4* m_page4 = nullptr;
    CFormWizardFinish* m_finish = nullptr;

private:
    wxDECLARE_DYNAMIC_CLASS(CFormWizard);
};
