#pragma once

#include <wx/wizard.h>

#include "objects/forms/FormTemplateFile.h"

class wxListBox;
class wxPreviewBox;

// The form wizard's template page: the templates' titles in a sorted list
// and a preview of the one picked. Picking only records the title; the
// control list page applies it when it is next shown.
class CFormWizardPage2 : public wxWizardPageSimple
{
public:
    CFormWizardPage2();
    explicit CFormWizardPage2(wxWizard* parent);

    // Builds the page and reads the shipped templates.
    void CreateControls();
    // Reads the templates of the file into the list (nothing picked).
    void LoadTemplates(const wxString& path);

    void OnFormTemplatesSelected(wxCommandEvent& event);

    wxListBox* m_templateList = nullptr;
    wxPreviewBox* m_previewBox = nullptr;
    // The title picked and not applied yet; empty for none.
    wxString m_chosenTitle;
    CFormTemplateFile m_templates;

private:
    wxDECLARE_DYNAMIC_CLASS(CFormWizardPage2);
    wxDECLARE_EVENT_TABLE();
};
