/*
 * Lets the user edit a file upload's validation settings, with a sorted list of extensions beside
 * the simple fields. Create builds the controls, and OnInitDialog must follow it, because it fills
 * the list and sets the enabled states. Mode, error text and the required switch travel through
 * validators. The list has none: the add, edit and remove handlers change the list box first and
 * then copy it whole into allowedExtensions.
 */
#include "objects/forms/ValidateFileUploadDlg.h"

#include "foundation/DialogFunctions.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/valgen.h>

namespace
{
enum
{
    ID_LABEL = 5105,
    ID_MODE = 12293,
    ID_SETTINGS = 12294,
    ID_ERROR_TEXT = 11179,
    ID_ADD = 11151,
    ID_EDIT = 11000,
    ID_REMOVE = 11152
};

// Sizes the mode list and also bounds the check in OnInitDialog, so a mode added to the list must
// raise it.
const int ModeCount = 3;
}

wxIMPLEMENT_DYNAMIC_CLASS(CValidateFileUploadDlg, wxDialog);

wxBEGIN_EVENT_TABLE(CValidateFileUploadDlg, wxDialog)
    EVT_COMBOBOX(ID_MODE, CValidateFileUploadDlg::OnValidationModeSelected)
    EVT_BUTTON(ID_ADD, CValidateFileUploadDlg::OnAddClick)
    EVT_BUTTON(ID_EDIT, CValidateFileUploadDlg::OnEditClick)
    EVT_BUTTON(ID_REMOVE, CValidateFileUploadDlg::OnRemoveClick)
wxEND_EVENT_TABLE()

CValidateFileUploadDlg::CValidateFileUploadDlg()
    : document(nullptr)
    , pageItem(nullptr)
    , validationMode(0)
    , required(false)
    , m_pExtensions(nullptr)
    , m_pSettings(nullptr)
    , m_pErrorText(nullptr)
{
}

CValidateFileUploadDlg::CValidateFileUploadDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                               const wxPoint& pos, const wxSize& size, long style)
    : CValidateFileUploadDlg()
{
    Create(parent, id, caption, pos, size, style);
}

bool CValidateFileUploadDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                                    const wxPoint& pos, const wxSize& size, long style)
{
    // Validation and data transfer are asked to descend into nested windows as well; the style is
    // set before the window is created.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    CreateControls();
    // SetSizeHints fits the dialog to its contents and makes that the minimum size, so the size
    // passed in does not last. Centring comes afterwards because it needs the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CValidateFileUploadDlg::CreateControls()
{
    // Dialog units scale with the dialog's font. Each label gets this same width, which lines up
    // the fields to their right.
    const int labelWidth = ConvertDialogToPixels(wxSize(50, -1)).x;
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;

    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND | wxALL, 5);

    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, _("General"));
    inner->Add(general, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    general->Add(row, 0, wxEXPAND);
    row->Add(new wxStaticText(this, ID_LABEL, _("&Mode:"), wxDefaultPosition, wxSize(labelWidth, -1)), 0,
             centred, 5);
    const wxString modes[ModeCount] = {_("Default"), _("Info bubble (real-time)"), _("HTML5")};
    auto* mode = new wxComboBox(this, ID_MODE, wxEmptyString, wxDefaultPosition,
                                wxSize(ConvertDialogToPixels(wxSize(97, -1)).x, -1), ModeCount, modes,
                                wxCB_READONLY);
    row->Add(mode, 0, centred, 5);
    // Takes up the spare width and so pushes the settings button to the right edge.
    row->AddStretchSpacer();
    m_pSettings = new wxButton(this, ID_SETTINGS, _("Settings..."));
    row->Add(m_pSettings, 0, centred, 5);

    row = new wxBoxSizer(wxHORIZONTAL);
    general->Add(row, 0, wxEXPAND);
    row->Add(new wxStaticText(this, ID_LABEL, _("&Error message:"), wxDefaultPosition, wxSize(labelWidth, -1)),
             0, centred, 5);
    m_pErrorText = new wxTextCtrl(this, ID_ERROR_TEXT, wxEmptyString, wxDefaultPosition,
                                  wxSize(ConvertDialogToPixels(wxSize(238, -1)).x, -1));
    row->Add(m_pErrorText, 0, centred, 5);

    row = new wxBoxSizer(wxHORIZONTAL);
    general->Add(row, 0, wxEXPAND);
    auto* requiredBox = new wxCheckBox(this, wxID_ANY, _("Data required (the user must specify a filename)"));
    row->Add(requiredBox, 0, centred, 5);

    auto* extensions = new wxStaticBoxSizer(wxVERTICAL, this, _("Valid Extensions"));
    // Proportion 1 here, and for the row and list box inside, gives extra height to the extension
    // list; the general group keeps its own height.
    inner->Add(extensions, 1, wxEXPAND | wxALL, 5);
    row = new wxBoxSizer(wxHORIZONTAL);
    extensions->Add(row, 1, wxEXPAND);
    row->Add(new wxStaticText(this, ID_LABEL, _("&Extensions:"), wxDefaultPosition, wxSize(labelWidth, -1)), 0,
             wxALL, 5);
    m_pExtensions = new wxListBox(this, wxID_ANY, wxDefaultPosition, ConvertDialogToPixels(wxSize(183, 84)), 0,
                                  nullptr, wxLB_SINGLE);
    row->Add(m_pExtensions, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxALL, 5);
    buttons->Add(new wxButton(this, ID_ADD, _("&Add...")), 0, wxEXPAND | wxALL, 5);
    buttons->Add(new wxButton(this, ID_EDIT, _("&Edit...")), 0, wxEXPAND | wxALL, 5);
    buttons->Add(new wxButton(this, ID_REMOVE, _("&Remove")), 0, wxEXPAND | wxALL, 5);

    AddStandardButtons(this, inner, 0);
    SetSizer(outer);

    // For an int, the generic validator transfers the selected index, so the order of the modes
    // array must match the meaning of validationMode.
    mode->SetValidator(wxGenericValidator(&validationMode));
    m_pErrorText->SetValidator(wxGenericValidator(&errorText));
    requiredBox->SetValidator(wxGenericValidator(&required));
}

// Works from validationMode, not from the combo box, so callers set the member first. Mode 0
// enables only the error text, mode 1 both controls, mode 2 neither.
void CValidateFileUploadDlg::EnableControls()
{
    m_pSettings->Enable(validationMode == 1);
    m_pErrorText->Enable(validationMode != 2);
}

void CValidateFileUploadDlg::OnInitDialog()
{
    // A mode the list does not offer (a damaged record) opens as the default.
    if (validationMode < 0 || validationMode >= ModeCount)
        validationMode = 0;
    EnableControls();
    // Clearing first keeps a repeated call from listing entries twice. The list is sorted while
    // allowedExtensions keeps its order until the first add, edit or remove.
    m_pExtensions->Clear();
    for (const wxString& extension : allowedExtensions)
        InsertSorted(extension);
}

void CValidateFileUploadDlg::InsertSorted(const wxString& extension)
{
    // Relies on the list being sorted already and steps past entries that are smaller or equal.
    // With "gif" and "png" listed, "jpg" stops at position 1. An equal entry does not block
    // insertion: the new one goes after it. Cmp is case-sensitive, so "ZIP" sorts before "gif".
    unsigned int position = 0;
    const unsigned int count = m_pExtensions->GetCount();
    while (position < count && m_pExtensions->GetString(position).Cmp(extension) <= 0)
        ++position;
    m_pExtensions->Insert(extension, position);
}

void CValidateFileUploadDlg::UpdateItems()
{
    // Replaces the whole array, so each handler calls this after its last change to the list box.
    allowedExtensions = m_pExtensions->GetStrings();
}

void CValidateFileUploadDlg::OnValidationModeSelected(wxCommandEvent& event)
{
    // The validator would update the member only at the next data transfer, but EnableControls
    // needs the new mode now.
    validationMode = event.GetSelection();
    EnableControls();
    event.Skip();
}

void CValidateFileUploadDlg::OnAddClick(wxCommandEvent& /*event*/)
{
    const wxString extension = wxGetTextFromUser(_("Extension"), _("Add File Extension"), wxEmptyString, this,
                                                 wxDefaultCoord, wxDefaultCoord, true);
    // wxGetTextFromUser returns an empty string on cancel, so cancelling and confirming an empty
    // text both leave the list alone.
    if (extension.empty())
        return;
    InsertSorted(extension);
    UpdateItems();
}

void CValidateFileUploadDlg::OnEditClick(wxCommandEvent& /*event*/)
{
    const int selection = m_pExtensions->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    const wxString extension = wxGetTextFromUser(_("Extension"), _("Edit File Extension"),
                                                 m_pExtensions->GetString(selection), this, wxDefaultCoord,
                                                 wxDefaultCoord, true);
    if (extension.empty())
        return;
    // The old entry goes only once a new text is known, so cancelling loses nothing. Deleting and
    // inserting again, instead of changing the text in place, keeps the order: "gif" edited to
    // "zip" moves behind "png".
    m_pExtensions->Delete(selection);
    InsertSorted(extension);
    UpdateItems();
}

void CValidateFileUploadDlg::OnRemoveClick(wxCommandEvent& /*event*/)
{
    const int selection = m_pExtensions->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    // The index is valid because GetSelection has just returned it and the list is unchanged
    // since.
    m_pExtensions->Delete(selection);
    UpdateItems();
}
