/*
 * Lays out the general preferences and lets the user pick a backup folder. Each setting is a
 * member tied to its control by a validator, so the members are current only after a transfer.
 * Browsing goes through TakeBackupFolder, which reads all controls, replaces the one member and
 * writes everything back. The language list is made when the page is created, from the running
 * application's resources folder.
 */
#include "app/OptionsPage5.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dirdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

#include <algorithm>
#include <vector>

#include "app/ZelvanApp.h"
#include "foundation/DialogFunctions.h"

wxIMPLEMENT_DYNAMIC_CLASS(COptionsPage5, wxPanel);

wxBEGIN_EVENT_TABLE(COptionsPage5, wxPanel)
    EVT_CHOICE(COptionsPage5::ID_OPTIONS_LANGUAGE, COptionsPage5::OnLanguageSelected)
    EVT_BUTTON(COptionsPage5::ID_OPTIONS_BROWSE_BACKUP, COptionsPage5::OnBrowseClick)
wxEND_EVENT_TABLE()

COptionsPage5::COptionsPage5(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool COptionsPage5::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // Lets validation and transfer reach nested children, and ends the upward travel of command
    // events at this panel.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS | wxWS_EX_VALIDATE_RECURSIVELY);
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    CreateControls();
    Centre(wxBOTH);
    return true;
}

void COptionsPage5::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    const int labelWidth = ConvertDialogToPixels(wxSize(60, -1)).x;
    // Adds a titled box and returns a vertical sizer inside it, to which the caller adds one row
    // after another.
    const auto group = [this, top](const wxString& title) {
        auto* box = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, title), wxHORIZONTAL);
        top->Add(box, 0, wxEXPAND | wxALL, 5);
        auto* rows = new wxBoxSizer(wxVERTICAL);
        box->Add(rows, 1, wxEXPAND);
        return rows;
    };
    // Collects the row captions as they are made, across both groups that use them, so that
    // LineUpLabels can treat them together at the end.
    std::vector<wxWindow*> labels;
    const auto label = [this, &labels](const wxString& text) {
        labels.push_back(new wxStaticText(this, wxID_STATIC, text));
        return labels.back();
    };

    // The language names are shown as the toolkit gives them, untranslated.
    wxArrayString languages;
    // Has no entry in the installed languages' loop, so it is offered even when no application
    // runs or no other language is installed.
    languages.Add("English");
    const CZelvanApp* app = GetZelvanApp();
    if (app)
    {
        for (const CZelvanApp::InstalledLanguage& language : CZelvanApp::ListInstalledLanguages(app->m_strResourcesDir))
            languages.Add(language.info->Description);
    }

    wxBoxSizer* ui = group(_("User Interface"));
    auto* languageRow = new wxBoxSizer(wxHORIZONTAL);
    ui->Add(languageRow, 0, wxEXPAND);
    languageRow->Add(label(_("&Language:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Bound to a string, so the validator stores the chosen text and not its position. The name in
    // m_strLanguage must be spelled as in the list to be selected again, while the order of the
    // list may change.
    m_pLanguageChoice = new wxChoice(this, ID_OPTIONS_LANGUAGE, wxDefaultPosition,
                                     wxSize(ConvertDialogToPixels(wxSize(100, -1)).x, -1), languages, 0,
                                     wxGenericValidator(&m_strLanguage));
    languageRow->Add(m_pLanguageChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    ui->Add(new wxCheckBox(this, wxID_ANY, _("Display &websafe fonts only (recommended)."), wxDefaultPosition,
                           wxDefaultSize, 0, wxGenericValidator(&m_bWebSafeFonts)),
            0, wxALL, 5);
    ui->Add(new wxCheckBox(this, wxID_ANY, _("Enable docking/floating panes."), wxDefaultPosition, wxDefaultSize, 0,
                           wxGenericValidator(&m_bEnableDocking)),
            0, wxALL, 5);
    ui->Add(new wxCheckBox(this, wxID_ANY, _("Enable standard context menu in text controls (requires restart)."),
                           wxDefaultPosition, wxDefaultSize, 0, wxGenericValidator(&m_bEnableContextMenu)),
            0, wxALL, 5);

    wxBoxSizer* backups = group(_("Backups"));
    auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
    backups->Add(folderRow, 0, wxEXPAND);
    folderRow->Add(label(_("Backup &folder:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    folderRow->Add(new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                  wxSize(ConvertDialogToPixels(wxSize(150, -1)).x, -1), 0,
                                  wxTextValidator(wxFILTER_NONE, &m_strBackupFolder)),
                   1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    folderRow->Add(new wxButton(this, ID_OPTIONS_BROWSE_BACKUP, _("&Browse...")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* countRow = new wxBoxSizer(wxHORIZONTAL);
    backups->Add(countRow, 0, wxEXPAND);
    countRow->Add(label(_("&Total backups:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Made at the toolkit's own size and only then widened: GTK reports a
    // critical error for a spin field made narrower than its buttons.
    auto* count = new wxSpinCtrl(this, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 100, 0);
    // Attached afterwards because the constructor takes no validator. The control itself limits
    // the number to the range 0 to 100.
    count->SetValidator(wxGenericValidator(&m_nMaxBackups));
    // Takes at least the toolkit's best width: should 35 dialog units give 50 pixels and the best
    // size be 110, the field gets 110.
    count->SetMinSize(wxSize(std::max(ConvertDialogToPixels(wxSize(35, -1)).x, count->GetBestSize().x), -1));
    countRow->Add(count, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* autoRow = new wxBoxSizer(wxHORIZONTAL);
    backups->Add(autoRow, 0, wxEXPAND);
    autoRow->Add(label(_("Auto backup:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // m_nAutoBackup receives the position in this list and not minutes: 0 is never, 1 is 5
    // minutes, 2 is 15 and 3 is 30. A new interval put in the middle would shift the saved values
    // after it.
    wxArrayString intervals;
    intervals.Add(_("Never"));
    intervals.Add(_("Every 5 minutes"));
    intervals.Add(_("Every 15 minutes"));
    intervals.Add(_("Every 30 minutes"));
    autoRow->Add(new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(ConvertDialogToPixels(wxSize(100, -1)).x, -1),
                              intervals, 0, wxGenericValidator(&m_nAutoBackup)),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    wxBoxSizer* assets = group(_("Asset Management"));
    assets->Add(new wxCheckBox(this, wxID_ANY, _("&Automatically manage images and other files used by a project."),
                               wxDefaultPosition, wxDefaultSize, 0, wxGenericValidator(&m_bEnableAssetManagement)),
                0, wxALL, 5);
    // Has to come after the last label call, since a caption made later would be missing from the
    // vector.
    LineUpLabels(labels, labelWidth);
}

void COptionsPage5::OnLanguageSelected(wxCommandEvent& event)
{
    // Choosing a language changes nothing at once; the name reaches m_strLanguage with the next
    // transfer. Skip lets other handlers see the event.
    event.Skip();
}

void COptionsPage5::OnBrowseClick(wxCommandEvent&)
{
    // The style flag offers existing folders only. A cancelled dialog leaves the page as it was.
    wxDirDialog dialog(this, _("Select a backup folder"), m_strBackupFolder, wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK)
        TakeBackupFolder(dialog.GetPath());
}

void COptionsPage5::TakeBackupFolder(const wxString& folder)
{
    // Must come first: TransferDataToWindow rewrites every bound control from its member, so edits
    // not yet read would be replaced by the old values. If the count was changed from 5 to 8, this
    // line stores the 8 before it is shown again.
    TransferDataFromWindow();
    m_strBackupFolder = folder;
    TransferDataToWindow();
}
