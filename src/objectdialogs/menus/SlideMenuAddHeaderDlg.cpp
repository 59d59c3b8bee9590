/*
 * Asks for one slide menu header's text, start state and collapse setting. The constructors set
 * the defaults, the opener may overwrite the public fields, and validators copy them into the
 * controls and, on OK, back again.
 */
#include "objectdialogs/menus/SlideMenuAddHeaderDlg.h"

#include "foundation/DialogFunctions.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(CSlideMenuAddHeaderDlg, CZelvanDialog);

CSlideMenuAddHeaderDlg::CSlideMenuAddHeaderDlg()
    : m_initialState(1)
    , m_disableCollapse(false)
{
}

CSlideMenuAddHeaderDlg::CSlideMenuAddHeaderDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                               const wxPoint& pos, const wxSize& size, long style)
    : CSlideMenuAddHeaderDlg()
{
    // The delegated constructor has set the fields by now, so the validators find no unset value.
    Create(parent, id, caption, pos, size, style);
}

void CSlideMenuAddHeaderDlg::CreateControls()
{
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(mainSizer);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    mainSizer->Add(grid, 1, wxEXPAND | wxALL, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("&Text:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(new wxTextCtrl(this, 11179, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0,
                             wxGenericValidator(&m_text)),
              1, wxEXPAND | wxALL, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Initial state:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The validator stores the selected index in m_initialState, so the order of this array
    // defines the values: 0 is collapsed, 1 expanded.
    const wxString states[] = {_("Collapsed"), _("Expanded")};
    auto* state = new wxComboBox(this, 11083, states[1], wxDefaultPosition, wxDefaultSize, 2, states,
                                 wxCB_READONLY, wxGenericValidator(&m_initialState));
    grid->Add(state, 1, wxEXPAND | wxALL, 5);

    // Fills the label column, so that the check box lands in the second, growing one.
    grid->AddSpacer(0);
    grid->Add(new wxCheckBox(this, 11146, _("Discable collapse feature"), wxDefaultPosition, wxDefaultSize, 0,
                             wxGenericValidator(&m_disableCollapse)),
              0, wxALL, 5);

    AddStandardButtons(this, mainSizer, wxLEFT | wxRIGHT | wxBOTTOM);
}
