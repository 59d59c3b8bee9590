/*
 * Builds the dialog for one publish location and keeps its controls and members in step through
 * generic validators. CreateControls makes the controls of both location types once; OnLocal and
 * OnRemote then show or hide them, so a change of type loses nothing typed. Browsing, testing and
 * exploring pull the window's values into the members, and a chosen folder is pushed back. The
 * login test runs on a worker thread that returns its result through a struct on the handler's
 * stack.
 */
#include "publish/PublishLocationDlg.h"

#include "foundation/PublishLocation.h"
#include "platform/FtpClient.h"
#include "publish/FtpManagerDlg.h"
#include "platform/SecretStore.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dirdlg.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(CPublishLocationDlg, CZelvanDialog);

wxBEGIN_EVENT_TABLE(CPublishLocationDlg, CZelvanDialog)
    EVT_COMBOBOX(CPublishLocationDlg::ID_TYPE, CPublishLocationDlg::OnTypeSelected)
    EVT_BUTTON(CPublishLocationDlg::ID_BROWSE, CPublishLocationDlg::OnBrowseClick)
    EVT_BUTTON(CPublishLocationDlg::ID_TEST, CPublishLocationDlg::OnTestClick)
    EVT_BUTTON(CPublishLocationDlg::ID_EXPLORE, CPublishLocationDlg::OnExploreClick)
wxEND_EVENT_TABLE()

CPublishLocationDlg::CPublishLocationDlg()
{
    Init();
}

CPublishLocationDlg::CPublishLocationDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                         const wxPoint& pos, const wxSize& size, long style)
{
    // Init comes before Create because it sets the control pointers to null; run after
    // CreateControls it would lose the controls.
    Init();
    Create(parent, id, caption, pos, size, style);
}

void CPublishLocationDlg::Init()
{
    m_strName = _("New location");
    m_nPort = 21;
    m_bPassive = true;
    m_nType = 0;
    m_strURL = "http://";
    // Null means that CreateControls has not run yet. UpdatePasswordNote tests for it, which lets
    // SetPasswordStore be called before the controls exist.
    m_pTypeBox = nullptr;
    m_pHostLabel = nullptr;
    m_pHostText = nullptr;
    m_pPortLabel = nullptr;
    m_pPortText = nullptr;
    m_pUserNameLabel = nullptr;
    m_pUserNameText = nullptr;
    m_pPasswordLabel = nullptr;
    m_pPasswordText = nullptr;
    m_pPasswordNote = nullptr;
    m_pFolderLabel = nullptr;
    m_pFolderText = nullptr;
    m_pBrowseButton = nullptr;
    m_pPassiveCheck = nullptr;
    m_pTestButton = nullptr;
    m_pExploreButton = nullptr;
    // A borrowed pointer: the store has to outlive its use by the dialog.
    m_pPasswordStore = &CPublishLocation::GetPasswordStore();
}


void CPublishLocationDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    const wxSize labelSize = ConvertDialogToPixels(wxSize(50, -1));
    const wxSize blankSize = ConvertDialogToPixels(wxSize(50, 5));
    // The first column: the labels, and blanks that line the rows below up.
    std::vector<wxStaticText*> column;
    // Turns dialog units into pixels, so that widths follow the dialog font; -1 leaves the default
    // height.
    auto width = [this](int dialogUnits) { return wxSize(ConvertDialogToPixels(wxSize(dialogUnits, 0)).x, -1); };
    // Starts a row with its label and returns the row's sizer for the caller to fill. Pass a null
    // labelControl when the label is not needed later; the label joins the column for the width
    // pass below either way.
    auto addRow = [&](const wxString& label, wxStaticText** labelControl) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
        auto* text = new wxStaticText(this, wxID_STATIC, label, wxDefaultPosition, wxSize(labelSize.x, -1));
        row->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
        column.push_back(text);
        if (labelControl)
            *labelControl = text;
        return row;
    };

    // The order is fixed: the validator stores the selected index in m_nType, so entry 0 has to
    // stay the local folder and entry 1 the FTP server.
    wxArrayString types;
    types.Add(_("Local folder"));
    types.Add(_("FTP server"));
    wxBoxSizer* row = addRow(_("Type:"), nullptr);
    m_pTypeBox = new wxComboBox(this, ID_TYPE, wxEmptyString, wxDefaultPosition, width(110), types, wxCB_READONLY,
                                wxGenericValidator(&m_nType));
    row->Add(m_pTypeBox, 0, wxALIGN_CENTER_VERTICAL);

    row = addRow(_("&Description:"), nullptr);
    row->Add(new wxTextCtrl(this, ID_NAME, wxEmptyString, wxDefaultPosition, width(238), 0,
                            wxGenericValidator(&m_strName)),
             0, wxALIGN_CENTER_VERTICAL);

    row = addRow(_("UR&L:"), nullptr);
    row->Add(new wxTextCtrl(this, ID_URL, wxEmptyString, wxDefaultPosition, width(238), 0,
                            wxGenericValidator(&m_strURL)),
             0, wxALIGN_CENTER_VERTICAL);

    row = addRow(_("&Host:"), &m_pHostLabel);
    m_pHostText =
        new wxTextCtrl(this, ID_HOST, wxEmptyString, wxDefaultPosition, width(110), 0, wxGenericValidator(&m_strHost));
    row->Add(m_pHostText, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    m_pPortLabel = new wxStaticText(this, wxID_STATIC, _("P&ort:"));
    row->Add(m_pPortLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    m_pPortText =
        new wxTextCtrl(this, ID_PORT, wxEmptyString, wxDefaultPosition, width(30), 0, wxGenericValidator(&m_nPort));
    row->Add(m_pPortText, 0, wxALIGN_CENTER_VERTICAL);

    row = addRow(_("&Username:"), &m_pUserNameLabel);
    m_pUserNameText = new wxTextCtrl(this, ID_USERNAME, wxEmptyString, wxDefaultPosition, width(110), 0,
                                     wxGenericValidator(&m_strUserName));
    row->Add(m_pUserNameText, 0, wxALIGN_CENTER_VERTICAL);

    row = addRow(_("Pass&word:"), &m_pPasswordLabel);
    m_pPasswordText = new wxTextCtrl(this, ID_PASSWORD, wxEmptyString, wxDefaultPosition, width(110), wxTE_PASSWORD,
                                     wxGenericValidator(&m_strPassword));
    row->Add(m_pPasswordText, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    m_pPasswordNote = new wxStaticText(this, wxID_STATIC,
                                       _("No keyring is available: the password is kept only until Orvelle ends."));
    row->Add(m_pPasswordNote, 0, wxALIGN_CENTER_VERTICAL);

    row = addRow(_("&Folder:"), &m_pFolderLabel);
    m_pFolderText = new wxTextCtrl(this, ID_FOLDER, wxEmptyString, wxDefaultPosition, width(200), 0,
                                   wxGenericValidator(&m_strFolder));
    row->Add(m_pFolderText, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    m_pBrowseButton = new wxButton(this, ID_BROWSE, _("&Browse..."));
    row->Add(m_pBrowseButton, 0, wxALIGN_CENTER_VERTICAL);

    row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    // An empty label fills the first column, so the check box lines up with the fields above.
    column.push_back(new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition, blankSize));
    row->Add(column.back(), 0, wxRIGHT, 5);
    m_pPassiveCheck = new wxCheckBox(this, ID_PASSIVE, _("Use &passive mode for transfers"), wxDefaultPosition,
                                     wxDefaultSize, 0, wxGenericValidator(&m_bPassive));
    row->Add(m_pPassiveCheck, 0, wxALIGN_CENTER_VERTICAL);

    row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxEXPAND | wxALL, 5);
    column.push_back(new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition, blankSize));
    row->Add(column.back(), 0, wxRIGHT, 5);
    m_pTestButton = new wxButton(this, ID_TEST, _("&Test..."));
    row->Add(m_pTestButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    m_pExploreButton = new wxButton(this, ID_EXPLORE, _("&Explore..."));
    row->Add(m_pExploreButton, 0, wxALIGN_CENTER_VERTICAL);
    row->AddStretchSpacer();
    row->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    row->Add(ok, 0, wxALIGN_CENTER_VERTICAL);

    // The column is as wide as its widest label, in either of the folder
    // label's texts, so that no translation is cut.
    int columnWidth = labelSize.x;
    // Mnemonics are removed before measuring because the "&" is not drawn. With a starting width
    // of 75 pixels and label texts of 60 and 92, columnWidth ends at 92, and the last loop gives
    // that minimum to labels and blanks alike.
    for (wxStaticText* text : column)
        columnWidth = std::max(columnWidth, text->GetTextExtent(wxControl::RemoveMnemonics(text->GetLabel())).x);
    for (const wxString& folderLabel : {_("&Folder:"), _("Remote &folder:")})
        columnWidth = std::max(columnWidth, m_pFolderLabel->GetTextExtent(wxControl::RemoveMnemonics(folderLabel)).x);
    for (wxStaticText* text : column)
        text->SetMinSize(wxSize(columnWidth, text->GetMinSize().y));

    UpdatePasswordNote();
}

void CPublishLocationDlg::SetPasswordStore(CSecretStore* store)
{
    m_pPasswordStore = store;
    UpdatePasswordNote();
}

// Shows the note when the location is remote and the password would stay in memory; a null store
// counts as in memory. The host field's own visibility stands for the type, so a caller that
// changes the type has to show or hide that field first.
void CPublishLocationDlg::UpdatePasswordNote()
{
    if (!m_pPasswordNote)
        return;
    const bool remote = !m_pHostText || m_pHostText->IsShown();
    const bool inMemory = !m_pPasswordStore || !m_pPasswordStore->IsAvailable();
    m_pPasswordNote->Show(remote && inMemory);
}

// Needs the controls from CreateControls, as the pointers are used without a test. Hidden fields
// keep their text, and m_nType is left to the caller.
void CPublishLocationDlg::OnLocal()
{
    for (wxWindow* window : std::initializer_list<wxWindow*>{m_pHostLabel, m_pHostText, m_pPortLabel, m_pPortText,
                                                            m_pUserNameLabel, m_pUserNameText, m_pPasswordLabel,
                                                            m_pPasswordText, m_pTestButton, m_pPassiveCheck, m_pExploreButton})
        window->Hide();
    m_pBrowseButton->Show();
    m_pFolderLabel->SetLabel(_("&Folder:"));
    UpdatePasswordNote();
    Layout();
    // Hidden controls take no room in the sizer, so the window is fitted again to the rows that
    // are left.
    GetSizer()->SetSizeHints(this);
}

void CPublishLocationDlg::OnRemote()
{
    for (wxWindow* window : std::initializer_list<wxWindow*>{m_pHostLabel, m_pHostText, m_pPortLabel, m_pPortText,
                                                            m_pUserNameLabel, m_pUserNameText, m_pPasswordLabel,
                                                            m_pPasswordText, m_pTestButton, m_pPassiveCheck, m_pExploreButton})
        window->Show();
    // Browsing picks a folder of this computer, which is no use for a path on the server.
    m_pBrowseButton->Hide();
    m_pFolderLabel->SetLabel(_("Remote &folder:"));
    UpdatePasswordNote();
    Layout();
    GetSizer()->SetSizeHints(this);
}

void CPublishLocationDlg::OnTypeSelected(wxCommandEvent& event)
{
    // The validator fills m_nType only on a transfer, so the selection is read directly. Setting
    // the selection from code sends no such event, which is why the opener has to call OnLocal or
    // OnRemote itself.
    m_nType = m_pTypeBox->GetSelection();
    if (m_nType != 0)
        OnRemote();
    else
        OnLocal();
    event.Skip();
}

void CPublishLocationDlg::OnBrowseClick(wxCommandEvent& /*event*/)
{
    wxDirDialog dialog(this, _("Choose a folder"), wxEmptyString);
    if (dialog.ShowModal() == wxID_OK)
        TakeChosenFolder(dialog.GetPath());
}

void CPublishLocationDlg::TakeChosenFolder(const wxString& path)
{
    if (path.empty())
        return;
    // What was typed so far is kept.
    TransferDataFromWindow();
    // Set between the two transfers: earlier, the pull would overwrite it with the folder field's
    // old text; without the push, the field would not show it.
    m_strFolder = path;
    TransferDataToWindow();
}

void CPublishLocationDlg::OnTestClick(wxCommandEvent& /*event*/)
{
    TransferDataFromWindow();

    // The login runs on a thread of its own while a progress window keeps
    // the program alive and offers Cancel; the client's time-out bounds the
    // wait as well.
    struct Check
    {
        // Both flags are atomic because the two threads share them while the worker runs: the
        // dialog sets cancel, the worker sets done.
        std::atomic<bool> cancel{false};
        std::atomic<bool> done{false};
        // The plain fields belong to the worker until join returns; the dialog reads them after
        // that, so they need no lock.
        bool connected = false;
        // Set when the login worked but the change of folder failed with the connection still up;
        // a connection lost at that step is not taken for a missing folder.
        bool folderMissing = false;
        wxString reply;
    };
    Check check;
    const wxString host = m_strHost.Clone();
    const wxString userName = m_strUserName.Clone();
    const wxString password = m_strPassword.Clone();
    const auto port = static_cast<unsigned short>(m_nPort);
    const bool passive = m_bPassive;
    const wxString folder = m_strFolder.Clone();
    // The struct is captured by reference and lives on this function's stack, so the function must
    // not return before the join. The settings are captured by value.
    std::thread worker([&check, host, userName, password, port, passive, folder] {
        CFtpClient ftp;
        ftp.SetPassive(passive);
        ftp.SetCancelCheck([&check] { return check.cancel.load(); });
        check.connected = ftp.Connect(host, port, userName, password);
        // Taken right after Connect, before the folder check and Close, so that the error message
        // shows the login's reply.
        check.reply = ftp.GetLastResult().Clone();
        // The remote folder is looked for as well: publishing makes one
        // that is missing, and the user learns so now.
        if (check.connected && !folder.empty() && !CFtpClient::HasControlCharacter(folder) && !ftp.ChDir(folder))
            check.folderMissing = ftp.IsConnected();
        ftp.Close();
        check.done = true;
    });
    {
        // The inner block closes the progress window before a message box opens. Pulse shows
        // activity and no share done, so the maximum of 100 has no effect on the display.
        wxProgressDialog progress(_("Test Connection"), wxString::Format(_("Connecting to %s..."), host), 100, this,
                                  wxPD_APP_MODAL | wxPD_CAN_ABORT);
        while (!check.done)
        {
            // Cancel only asks: the loop goes on until the worker has ended its work and set done.
            if (!progress.Pulse())
                check.cancel = true;
            wxMilliSleep(20);
        }
    }
    // Required before the worker object goes out of scope, as destroying a joinable std::thread
    // terminates the program.
    worker.join();
    // A cancelled test ends without a message, even if the login succeeded in the meantime.
    if (check.cancel)
        return;

    if (check.connected && check.folderMissing)
    {
        wxMessageBox(wxString::Format(_("Successfully connected to the FTP server.\nThe server address, user name "
                                        "and password are correct.\n\nThe remote folder \"%s\" does not exist; "
                                        "publishing will create it."),
                                      folder),
                     _("Test Connection"), wxOK | wxICON_WARNING, this);
    }
    else if (check.connected)
    {
        wxMessageBox(
            _("Successfully connected to the FTP server.\nThe server address, user name and password are correct."),
            _("Test Connection"), wxOK | wxICON_INFORMATION, this);
    }
    else
    {
        wxString text = wxString::Format(_("FTP Connection Error: %s\n\n"), check.reply);
        text += _("Please verify the server address, username and password.\nAlso check that your firewall allows "
                  "Orvelle to connect to the Internet.");
        wxMessageBox(text, _("Test Connection"), wxOK | wxICON_ERROR, this);
    }
}

void CPublishLocationDlg::OnExploreClick(wxCommandEvent& /*event*/)
{
    TransferDataFromWindow();
    CFtpManagerDlg manager(this, 10023, _("Explore "));
    // The manager works on copies. Only the folder is taken back, and only after OK, so a login
    // changed there does not reach this dialog.
    manager.m_strHost = m_strHost;
    manager.m_strUserName = m_strUserName;
    manager.m_strPassword = m_strPassword;
    manager.m_bPassive = m_bPassive;
    manager.m_nPort = m_nPort;
    manager.m_strHomeFolder = m_strFolder;
    if (manager.ShowModal() != wxID_OK)
        return;
    m_strFolder = manager.m_strHomeFolder;
    TransferDataToWindow();
}
