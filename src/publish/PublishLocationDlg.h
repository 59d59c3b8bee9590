#pragma once

#include "foundation/ZelvanDialog.h"

#include <wx/intl.h>

class CSecretStore;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxStaticText;
class wxTextCtrl;

// Describes one publish location: a local folder, or an FTP server with its
// address, port, login, remote folder and transfer mode, plus a name and the
// web address of the published site. The opener fills the members, calls
// OnLocal or OnRemote to match the type, and reads the members after OK.
class CPublishLocationDlg : public CZelvanDialog
{
public:
    enum
    {
        ID_TYPE = 11101,
        ID_NAME,
        ID_URL,
        ID_HOST,
        ID_PORT,
        ID_USERNAME,
        ID_PASSWORD,
        ID_FOLDER,
        ID_BROWSE,
        ID_PASSIVE,
        ID_TEST,
        ID_EXPLORE
    };

    CPublishLocationDlg();
    CPublishLocationDlg(wxWindow* parent, wxWindowID id = wxID_ANY,
                        const wxString& caption = _("Add Publish Location"),
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxDEFAULT_DIALOG_STYLE);

    void Init();
    void CreateControls() override;

    // Show the controls of a local folder or of an FTP server.
    void OnLocal();
    void OnRemote();

    // Takes a folder from the folder chooser (an empty one changes nothing).
    void TakeChosenFolder(const wxString& path);

    // The store the FTP password goes to; when it cannot reach the desktop's
    // secret store, the dialog says that the password is kept only while
    // the program runs.
    void SetPasswordStore(CSecretStore* store);

    wxString m_strName;
    wxString m_strPassword;
    int m_nPort;
    wxString m_strUserName;
    wxString m_strHost;
    wxString m_strFolder;
    bool m_bPassive;
    int m_nType;                // 0 local folder, 1 FTP server
    wxString m_strURL;

    wxComboBox* m_pTypeBox;
    wxStaticText* m_pHostLabel;
    wxTextCtrl* m_pHostText;
    wxStaticText* m_pPortLabel;
    wxTextCtrl* m_pPortText;
    wxStaticText* m_pUserNameLabel;
    wxTextCtrl* m_pUserNameText;
    wxStaticText* m_pPasswordLabel;
    wxTextCtrl* m_pPasswordText;
    wxStaticText* m_pPasswordNote;
    wxStaticText* m_pFolderLabel;
    wxTextCtrl* m_pFolderText;
    wxButton* m_pBrowseButton;
    wxCheckBox* m_pPassiveCheck;
    wxButton* m_pTestButton;
    wxButton* m_pExploreButton;

private:
    void OnTypeSelected(wxCommandEvent& event);
    void OnBrowseClick(wxCommandEvent& event);
    void OnTestClick(wxCommandEvent& event);
    void OnExploreClick(wxCommandEvent& event);
    void UpdatePasswordNote();

    CSecretStore* m_pPasswordStore;

    wxDECLARE_DYNAMIC_CLASS(CPublishLocationDlg);
    wxDECLARE_EVENT_TABLE();
};
