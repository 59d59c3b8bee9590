/*
 * Shows two lines of closing text as the wizard's last step; it keeps no data and handles no
 * events.
 */
#include "dialogs/FormWizardFinish.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(CFormWizardFinish, wxWizardPageSimple);

CFormWizardFinish::CFormWizardFinish() = default;

CFormWizardFinish::CFormWizardFinish(wxWizard* parent)
{
    Create(parent);
}

bool CFormWizardFinish::Create(wxWizard* parent)
{
    // The texts are child windows of the page, so a page that could not be created gets none.
    if (!wxWizardPageSimple::Create(parent))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

void CFormWizardFinish::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    const wxString texts[] = {
        _("You have successfully entered all of the information required to setup a new form."),
        _("Click Finish to insert the form to your webpage.")};
    // One border set for each text: only the first row has a margin above it, so the two lines
    // stay close together.
    const int borders[] = {wxLEFT | wxRIGHT | wxTOP, wxLEFT | wxRIGHT};
    for (int i = 0; i < 2; ++i)
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        column->Add(row, 0, wxEXPAND | borders[i], 5);
        row->Add(new wxStaticText(this, wxID_STATIC, texts[i]), 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
}
