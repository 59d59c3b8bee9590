#pragma once

#include <wx/panel.h>

class wxChoice;

// The "Miscellaneous" tab of the Preferences sheet: interface language,
// fonts, docking, context menus, backups and asset management.
class COptionsPage5 : public wxPanel
{
public:
    enum
    {
        ID_OPTIONS_LANGUAGE = 11118,
        ID_OPTIONS_BROWSE_BACKUP = 11002
    };

    COptionsPage5() = default;
    COptionsPage5(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();

    void OnLanguageSelected(wxCommandEvent& event);
    // Chooses the backup folder in a folder dialog.
    void OnBrowseClick(wxCommandEvent& event);
    // The chosen folder goes into the folder field; other edits of the page
    // stay.
    void TakeBackupFolder(const wxString& folder);

    wxString m_strBackupFolder;
    int m_nMaxBackups = 0;
    bool m_bWebSafeFonts = false;
    wxString m_strLanguage;
    bool m_bEnableAssetManagement = false;
    bool m_bEnableDocking = false;
    bool m_bEnableContextMenu = false;
    int m_nAutoBackup = 0;
    wxChoice* m_pLanguageChoice = nullptr;

private:
    wxDECLARE_DYNAMIC_CLASS(COptionsPage5);
    wxDECLARE_EVENT_TABLE();
};
