/*
 * Lets the user pick one of three ways to start a form and steers the wizard accordingly. The
 * radio handlers store the choice in m_startChoice, and GetNext reads it when the wizard asks for
 * the following page, so the route can change until the user moves on.
 */
#include "dialogs/FormWizardPage1.h"

#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
enum
{
    ID_FORMWIZARD1_TEMPLATE = 11088,
    ID_FORMWIZARD1_WIZARD = 11157,
    ID_FORMWIZARD1_BLANK = 11158
};
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CFormWizardPage1, wxWizardPageSimple);

wxBEGIN_EVENT_TABLE(CFormWizardPage1, wxWizardPageSimple)
    EVT_RADIOBUTTON(ID_FORMWIZARD1_TEMPLATE, CFormWizardPage1::OnOption1Selected)
    EVT_RADIOBUTTON(ID_FORMWIZARD1_WIZARD, CFormWizardPage1::OnOption2Selected)
    EVT_RADIOBUTTON(ID_FORMWIZARD1_BLANK, CFormWizardPage1::OnOption3Selected)
wxEND_EVENT_TABLE()

CFormWizardPage1::CFormWizardPage1() = default;

CFormWizardPage1::CFormWizardPage1(wxWizard* parent)
{
    wxWizardPageSimple::Create(parent);
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
}

void CFormWizardPage1::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    column->Add(new wxStaticText(this, wxID_STATIC, _("How do you want to create the new form?")), 0, wxALL, 5);
    // wxRB_GROUP opens the group; the two buttons created after it join it, so their order of
    // creation matters.
    column->Add(new wxRadioButton(this, ID_FORMWIZARD1_TEMPLATE, _("Create a new Form based on a template."),
                                  wxDefaultPosition, wxDefaultSize, wxRB_GROUP),
                0, wxALL, 5);
    column->Add(new wxRadioButton(this, ID_FORMWIZARD1_WIZARD, _("Create a new Form from scratch using the wizard.")),
                0, wxALL, 5);
    column->Add(new wxRadioButton(this, ID_FORMWIZARD1_BLANK, _("Create a blank Form so you can add controls later.")),
                0, wxALL, 5);
    // SetValue sends no event, so no handler runs here. The button checked must therefore match
    // the initial m_startChoice of 0.
    static_cast<wxRadioButton*>(FindWindow(ID_FORMWIZARD1_TEMPLATE))->SetValue(true);
}

// The wizard has to set m_wizardNext and m_blankNext after building its pages. A null result would
// make wxWizard treat this page as the last one.
wxWizardPage* CFormWizardPage1::GetNext() const
{
    if (m_startChoice == 1)
        return m_wizardNext;
    if (m_startChoice == 2)
        return m_blankNext;
    return wxWizardPageSimple::GetNext();
}

void CFormWizardPage1::OnOption1Selected(wxCommandEvent& event)
{
    m_startChoice = 0;
    event.Skip();
}

void CFormWizardPage1::OnOption2Selected(wxCommandEvent& event)
{
    m_startChoice = 1;
    event.Skip();
}

void CFormWizardPage1::OnOption3Selected(wxCommandEvent& event)
{
    m_startChoice = 2;
    event.Skip();
}
