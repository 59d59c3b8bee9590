/*
 * Adds to CValidateBaseDlg the form body for check boxes and radio buttons: the shared mode and
 * error rows, then one check box tied to the required member.
 */
#include "objects/forms/ValidateCheckboxDlg.h"

#include "foundation/DialogFunctions.h"

#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(CValidateCheckboxDlg, CValidateBaseDlg);

CValidateCheckboxDlg::CValidateCheckboxDlg()
    : CValidateBaseDlg(3)
{
}

// Delegating to the default constructor first gives the members their start values before Create
// makes a window.
CValidateCheckboxDlg::CValidateCheckboxDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                           const wxPoint& pos, const wxSize& size, long style)
    : CValidateCheckboxDlg()
{
    Create(parent, id, caption, pos, size, style);
}

void CValidateCheckboxDlg::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, _("General"));
    inner->Add(general, 0, wxEXPAND | wxALL, 5);
    AddModeRow(general, wxID_STATIC);
    AddErrorRow(general, wxID_STATIC, _("Error message:"), -1);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    general->Add(row, 0, wxEXPAND);
    auto* requiredBox = new wxCheckBox(this, wxID_ANY, _("&Selection required"));
    row->Add(requiredBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    AddStandardButtons(this, inner, 0);
    SetSizer(outer);

    // The validator keeps the address of required: the box takes its tick from the member when
    // data goes to the window and stores it back when data is read out.
    requiredBox->SetValidator(wxGenericValidator(&required));
}
