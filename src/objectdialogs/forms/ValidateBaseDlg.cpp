/*
 * Builds the rows shared by the validation dialogs and keeps their enabling in step with the
 * chosen mode. Controls are bound to the settings through validators, which copy values only when
 * the dialog transfers its data. The handlers therefore store a new mode in validationMode at once
 * and then call EnableControls, which reads the member and not the list. Derived dialogs pass the
 * number of modes they offer and either use the ready layout or place the rows themselves.
 */
#include "objectdialogs/forms/ValidateBaseDlg.h"

#include "foundation/DialogFunctions.h"
#include "styles/BubbleSettingsDlg.h"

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

// These are positions in Modes and must change together with its order, because validationMode
// stores the position.
enum
{
    ModeRealTime = 1,
    ModeHtml5 = 2
};

const char* const Modes[] = {"Default", "Info bubble (real-time)", "HTML5"};
const int LabelWidth = 50;      // dialog units
const int ModeListWidth = 97;   // dialog units
}

wxIMPLEMENT_ABSTRACT_CLASS(CValidateBaseDlg, CZelvanDialog);

wxBEGIN_EVENT_TABLE(CValidateBaseDlg, CZelvanDialog)
    EVT_COMBOBOX(ID_MODE, CValidateBaseDlg::OnValidationModeSelected)
    EVT_BUTTON(ID_SETTINGS, CValidateBaseDlg::OnSettingsClick)
wxEND_EVENT_TABLE()

CValidateBaseDlg::CValidateBaseDlg(int modeCount)
    : document(nullptr)
    , pageItem(nullptr)
    , m_pSettings(nullptr)
    , m_pErrorText(nullptr)
    , m_modeCount(wxMax(1, wxMin(modeCount, static_cast<int>(WXSIZEOF(Modes)))))
{
}

void CValidateBaseDlg::AddModeRow(wxSizer* box, int labelId)
{
    const int flags = wxALIGN_CENTER_VERTICAL | wxALL;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    box->Add(row, 0, wxEXPAND);
    row->Add(new wxStaticText(this, labelId, _("&Mode:"), wxDefaultPosition,
                              wxSize(ConvertDialogToPixels(wxSize(LabelWidth, -1)).x, -1)),
             0, flags, 5);
    wxArrayString modes;
    // Takes modes from the start of the table, so a count of 2 offers the first two and leaves out
    // HTML5. Positions keep their meaning in every dialog.
    for (int i = 0; i < m_modeCount; ++i)
        modes.Add(wxGetTranslation(Modes[i]));
    auto* mode = new wxComboBox(this, ID_MODE, wxEmptyString, wxDefaultPosition,
                                wxSize(ConvertDialogToPixels(wxSize(ModeListWidth, -1)).x, -1), modes,
                                wxCB_READONLY);
    row->Add(mode, 0, flags, 5);
    // A spacer at least 7 by 8 pixels; its proportion of 1 takes the free width and pushes the
    // button to the right end.
    row->Add(7, 8, 1, flags, 5);
    m_pSettings = new wxButton(this, ID_SETTINGS, _("Settings..."));
    row->Add(m_pSettings, 0, flags, 5);
    // The validator keeps the address of validationMode, so the list is read and written as a
    // position, not as its translated text.
    mode->SetValidator(wxGenericValidator(&validationMode));
}

void CValidateBaseDlg::AddErrorRow(wxSizer* box, int labelId, const wxString& label, int textWidth)
{
    const int flags = wxALIGN_CENTER_VERTICAL | wxALL;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    box->Add(row, 0, wxEXPAND);
    row->Add(new wxStaticText(this, labelId, label, wxDefaultPosition,
                              wxSize(ConvertDialogToPixels(wxSize(LabelWidth, -1)).x, -1)),
             0, flags, 5);
    // A negative width means stretching: the box then gets proportion 1 and the default size,
    // otherwise proportion 0 and a fixed width converted from dialog units.
    const bool stretch = textWidth < 0;
    m_pErrorText = new wxTextCtrl(this, ID_ERROR_TEXT, wxEmptyString, wxDefaultPosition,
                                  stretch ? wxDefaultSize
                                          : wxSize(ConvertDialogToPixels(wxSize(textWidth, -1)).x, -1));
    row->Add(m_pErrorText, stretch ? 1 : 0, flags, 5);
    m_pErrorText->SetValidator(wxGenericValidator(&errorText));
}

void CValidateBaseDlg::CreateGeneralControls(const wxString& errorLabel, int errorWidth,
                                             const std::vector<std::pair<wxString, bool*>>& checks)
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, _("General"));
    inner->Add(general, 0, wxEXPAND | wxALL, 5);
    AddModeRow(general, wxID_STATIC);
    AddErrorRow(general, wxID_STATIC, errorLabel, errorWidth);
    for (const auto& check : checks)
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        general->Add(row, 0, wxEXPAND);
        auto* box = new wxCheckBox(this, wxID_ANY, check.first);
        row->Add(box, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        // Only the address of the flag is kept, so the flag must live as long as the dialog; the
        // vector of checks may go once the controls exist.
        box->SetValidator(wxGenericValidator(check.second));
    }

    AddStandardButtons(this, inner, 0);
    SetSizer(outer);
}

// The pointers are tested because a derived dialog need not create both rows.
void CValidateBaseDlg::EnableControls()
{
    if (m_pSettings)
        m_pSettings->Enable(validationMode == ModeRealTime);
    if (m_pErrorText)
        m_pErrorText->Enable(validationMode != ModeHtml5);
}

void CValidateBaseDlg::OnInitDialog()
{
    // Runs before the enabling so that it works on a mode the list has: with two modes offered, a
    // stored 2 becomes 0.
    if (validationMode < 0 || validationMode >= m_modeCount)
        validationMode = 0;
    EnableControls();
}

void CValidateBaseDlg::OnValidationModeSelected(wxCommandEvent& event)
{
    // The validator would not update the member until the dialog closes, so it is set here for
    // EnableControls to see the new mode.
    validationMode = event.GetSelection();
    EnableControls();
    event.Skip();
}

void CValidateBaseDlg::OnSettingsClick(wxCommandEvent& WXUNUSED(event))
{
    CBubbleSettingsDlg dialog(this, 10599, _("Bubble Settings"), wxDefaultPosition, wxDefaultSize,
                              wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    dialog.SetStyle(bubbleStyle);
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return;
    dialog.OnOK();
    // Reached only after OK, so cancelling the bubble settings leaves bubbleStyle unchanged.
    dialog.GetStyle(bubbleStyle);
}
