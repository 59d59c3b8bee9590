#pragma once

#include <wx/wizard.h>

#include <vector>

#include "objects/forms/FormControlRow.h"

class wxButton;
class wxListCtrl;

// The form wizard's control list: the controls the form will get, top to
// bottom, each with the label in front of it. The rows own their objects
// until the finish step takes them; whatever is left is deleted with the
// page.
class CFormWizardPage3 : public wxWizardPageSimple
{
public:
    CFormWizardPage3();
    explicit CFormWizardPage3(wxWizard* parent);
    ~CFormWizardPage3() override;

    void CreateControls();

    // Asks for the label (not for the push buttons and hidden fields), makes
    // the row and puts it above the last row.
    void AddControl(int id);
    // Deletes every row's object and the rows.
    void ClearRows();
    // The selected row, or -1.
    long GetSelectedRow() const;

    void OnAddClick(wxCommandEvent& event);
    void OnAddMenu(wxCommandEvent& event);
    void OnDeleteClick(wxCommandEvent& event);
    void OnMoveupClick(wxCommandEvent& event);
    void OnMovedownClick(wxCommandEvent& event);
    void OnSetlabelClick(wxCommandEvent& event);
    // Applies a template picked on the template page since the last time.
    void OnPageChanged(wxWizardEvent& event);

    wxListCtrl* m_controlList = nullptr;
    wxButton* m_addButton = nullptr;
    std::vector<CFormControlRow> m_rows;
    wxString m_processingCode;

private:
    // Shows the rows in the list; the selection goes to the row given.
    void ShowRows(long selected);
    void SwapRows(long from, long to);

    wxDECLARE_DYNAMIC_CLASS(CFormWizardPage3);
    wxDECLARE_EVENT_TABLE();
};
