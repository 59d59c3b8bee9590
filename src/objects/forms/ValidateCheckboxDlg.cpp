#include "objects/forms/ValidateCheckboxDlg.h"

#include "foundation/DialogFunctions.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

namespace
{
enum
{
    ID_MODE = 12293,
    ID_SETTINGS = 12294,
    ID_ERROR_TEXT = 11179
};

const int ModeCount = 3;
}

wxIMPLEMENT_DYNAMIC_CLASS(CValidateCheckboxDlg, wxDialog);

wxBEGIN_EVENT_TABLE(CValidateCheckboxDlg, wxDialog)
    EVT_COMBOBOX(ID_MODE, CValidateCheckboxDlg::OnValidationModeSelected)
wxEND_EVENT_TABLE()

CValidateCheckboxDlg::CValidateCheckboxDlg()
    : document(nullptr)
    , pageItem(nullptr)
    , validationMode(0)
    , required(false)
    , m_pSettings(nullptr)
    , m_pErrorText(nullptr)
{
}

CValidateCheckboxDlg::CValidateCheckboxDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                           const wxPoint& pos, const wxSize& size, long style)
    : CValidateCheckboxDlg()
{
    Create(parent, id, caption, pos, size, style);
}

bool CValidateCheckboxDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                                  const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CValidateCheckboxDlg::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, _("General"));
    inner->Add(general, 0, wxEXPAND | wxALL, 5);
    const int labelWidth = ConvertDialogToPixels(wxSize(50, -1)).x;
    const int listWidth = ConvertDialogToPixels(wxSize(97, -1)).x;

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    general->Add(row, 0, wxEXPAND);
    row->Add(new wxStaticText(this, wxID_STATIC, _("&Mode:"), wxDefaultPosition, wxSize(labelWidth, -1)), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 5);
    const wxString modes[] = {_("Default"), _("Info bubble (real-time)"), _("HTML5")};
    auto* mode = new wxComboBox(this, ID_MODE, wxEmptyString, wxDefaultPosition, wxSize(listWidth, -1),
                                ModeCount, modes, wxCB_READONLY);
    row->Add(mode, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(7, 8, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_pSettings = new wxButton(this, ID_SETTINGS, _("Settings..."));
    row->Add(m_pSettings, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    row = new wxBoxSizer(wxHORIZONTAL);
    general->Add(row, 0, wxEXPAND);
    row->Add(new wxStaticText(this, wxID_STATIC, _("Error message:"), wxDefaultPosition, wxSize(labelWidth, -1)),
             0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_pErrorText = new wxTextCtrl(this, ID_ERROR_TEXT);
    row->Add(m_pErrorText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    row = new wxBoxSizer(wxHORIZONTAL);
    general->Add(row, 0, wxEXPAND);
    auto* requiredBox = new wxCheckBox(this, wxID_ANY, _("&Selection required"));
    row->Add(requiredBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    AddStandardButtons(this, inner, 0);
    SetSizer(outer);

    mode->SetValidator(wxGenericValidator(&validationMode));
    m_pErrorText->SetValidator(wxGenericValidator(&errorText));
    requiredBox->SetValidator(wxGenericValidator(&required));
}

void CValidateCheckboxDlg::EnableControls()
{
    m_pSettings->Enable(validationMode == 1);
    m_pErrorText->Enable(validationMode != 2);
}

void CValidateCheckboxDlg::OnInitDialog()
{
    // A mode the list does not offer (a damaged record) opens as the default.
    if (validationMode < 0 || validationMode >= ModeCount)
        validationMode = 0;
    EnableControls();
}

void CValidateCheckboxDlg::OnValidationModeSelected(wxCommandEvent& event)
{
    validationMode = event.GetSelection();
    EnableControls();
    event.Skip();
}
