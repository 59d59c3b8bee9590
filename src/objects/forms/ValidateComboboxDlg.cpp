/*
 * Adds to CValidateBaseDlg the form body for combo boxes: the shared mode and error rows, then two
 * check boxes tied to required and disallowFirstChoice.
 */
#include "objects/forms/ValidateComboboxDlg.h"

#include "foundation/DialogFunctions.h"

#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(CValidateComboboxDlg, CValidateBaseDlg);

// A combo box has no HTML5 mode: its list offers the first two.
CValidateComboboxDlg::CValidateComboboxDlg()
    : CValidateBaseDlg(2)
    , disallowFirstChoice(false)
{
}

CValidateComboboxDlg::CValidateComboboxDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                           const wxPoint& pos, const wxSize& size, long style)
    : CValidateComboboxDlg()
{
    Create(parent, id, caption, pos, size, style);
}

void CValidateComboboxDlg::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, _("General"));
    inner->Add(general, 0, wxEXPAND | wxALL, 5);
    AddModeRow(general, wxID_STATIC);
    AddErrorRow(general, wxID_STATIC, _("&Error message:"), 238);

    // The position in both arrays is the link between a label and its setting: index 0 is the
    // required selection, index 1 the disallowed first choice. Reordering the labels means
    // reordering the validators below too.
    wxCheckBox* boxes[2];
    const wxString labels[2] = {_("&Selection required"), _("&Disallow first choice")};
    for (int i = 0; i < 2; ++i)
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        general->Add(row, 0, wxEXPAND);
        boxes[i] = new wxCheckBox(this, wxID_ANY, labels[i]);
        row->Add(boxes[i], 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }

    AddStandardButtons(this, inner, 0);
    SetSizer(outer);

    // Each validator holds a pointer to a member of this dialog, so the ticks reach the members
    // only when the dialog transfers its data, not at each click.
    boxes[0]->SetValidator(wxGenericValidator(&required));
    boxes[1]->SetValidator(wxGenericValidator(&disallowFirstChoice));
}
