/*
 * Edits one gradient whose name and stops travel by separate ways. The name box is tied to
 * m_gradient.m_name by a validator, while the stops live in the gradient control from OnInitDialog
 * until OnOK fetches them. The controls must therefore exist before either call, and the typed
 * name must have been transferred out of its box before OnOK runs.
 */
#include "styles/AddGradientDlg.h"

#include "foundation/DialogFunctions.h"
#include "styles/GradientCtrl.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(CAddGradientDlg, CZelvanDialog);

CAddGradientDlg::CAddGradientDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CAddGradientDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* column = new wxBoxSizer(wxVERTICAL);
    top->Add(column, 1, wxEXPAND | wxALL, 5);

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(nameRow, 0, wxEXPAND | wxALL, 5);
    nameRow->Add(new wxStaticText(this, wxID_STATIC, _("&Name:"), wxDefaultPosition, wxDefaultSize,
                                  wxALIGN_CENTRE_HORIZONTAL),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The validator keeps the address of m_gradient.m_name, so m_gradient may be assigned as a
    // whole while the dialog lives.
    m_pName = new wxTextCtrl(this, ID_ADDGRADIENT_NAME, wxEmptyString, wxDefaultPosition,
                             ConvertDialogToPixels(wxSize(150, -1)), 0, wxGenericValidator(&m_gradient.m_name));
    nameRow->Add(m_pName, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* stopsRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(stopsRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    m_pGradientCtrl = new CGradientCtrl(this, ID_ADDGRADIENT_STOPS, wxDefaultPosition,
                                        ConvertDialogToPixels(wxSize(288, 31)), 0, wxString());
    stopsRow->Add(m_pGradientCtrl, 1, wxEXPAND | wxALL, 5);

    const wxString notes[] = {
        _("Notes:"),
        _("1. Drag a color tracker to change its position."),
        _("2. Click anywhere in the gradient control to add a new color."),
        _("3. Double click on a color tracker to change the color."),
        _("4. Drag a color tracker outside the control to remove the color."),
    };
    for (const wxString& note : notes)
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        column->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
        row->Add(new wxStaticText(this, wxID_STATIC, note), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }

    AddStandardButtons(this, column, wxALL);
}

void CAddGradientDlg::OnInitDialog()
{
    m_pGradientCtrl->m_gradient = m_gradient;
    m_pGradientCtrl->Refresh();
}

void CAddGradientDlg::OnOK()
{
    // The control's gradient carries the name it was given in OnInitDialog, so the typed name is
    // set aside before the assignment and put back after it: opened as "A" and retyped as "B", the
    // gradient ends up as "B".
    const wxString name = m_gradient.m_name;
    m_gradient = m_pGradientCtrl->m_gradient;
    m_gradient.m_name = name;
}
