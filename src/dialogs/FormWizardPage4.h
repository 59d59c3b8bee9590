#pragma once

#include <wx/wizard.h>

class wxButton;
class wxChoice;
class wxComboBox;
class wxStaticText;
class wxTextCtrl;
class CWebForm;

// The form wizard's settings page: where the form's data go. It reads the
// target form each time it is shown and writes into it each time it is
// left, in either direction.
class CFormWizardPage4 : public wxWizardPageSimple
{
public:
    // The action modes.
    enum
    {
        NoAction = 0,
        MailLink = 1,
        ExternalScript = 2,
        FormProcessor = 3
    };

    CFormWizardPage4();
    explicit CFormWizardPage4(wxWizard* parent);

    bool Create(wxWizard* parent);
    void CreateControls();

    // Enables the controls for the action mode; the processor forces POST
    // and "multipart/form-data".
    void FormActionChanged();
    // The form's settings into the fields, and the fields into the form.
    void ReadForm(CWebForm& form);
    void WriteForm(CWebForm& form);

    void OnPageChanging(wxWizardEvent& event);
    void OnPageChanged(wxWizardEvent& event);
    void OnActionSelected(wxCommandEvent& event);
    void OnSelectSuccessUrlClick(wxCommandEvent& event);
    void OnSelectErrorUrlClick(wxCommandEvent& event);

    wxString m_address;
    wxString m_formName;
    wxString m_encodingType;
    wxString m_subject;
    int m_method = 0;
    int m_actionMode = FormProcessor;
    wxString m_successPage;
    wxString m_errorPage;

    wxChoice* m_actionList = nullptr;
    wxStaticText* m_addressLabel = nullptr;
    wxTextCtrl* m_addressText = nullptr;
    wxStaticText* m_subjectLabel = nullptr;
    wxTextCtrl* m_subjectText = nullptr;
    wxChoice* m_methodList = nullptr;
    wxComboBox* m_encodingBox = nullptr;
    wxStaticText* m_successLabel = nullptr;
    wxTextCtrl* m_successText = nullptr;
    wxButton* m_successButton = nullptr;
    wxStaticText* m_errorLabel = nullptr;
    wxTextCtrl* m_errorText = nullptr;
    wxButton* m_errorButton = nullptr;

private:
    CWebForm* TargetForm() const;
    // The link as the published page will use it from the form's page.
    wxString ResolveLink(const wxString& link) const;
    // Picks a page of the site for the link shown in the text box.
    void SelectPage(wxString& link, wxTextCtrl* shown);

    wxDECLARE_DYNAMIC_CLASS(CFormWizardPage4);
    wxDECLARE_EVENT_TABLE();
};
