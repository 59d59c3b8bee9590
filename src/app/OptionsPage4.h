#pragma once

#include <wx/arrstr.h>
#include <wx/panel.h>

class wxListCtrl;
class wxTextCtrl;

// The "Publish" tab of the Preferences sheet: FTP time-out, the publish log,
// names of generated images, publish folders per file type and preview.
class COptionsPage4 : public wxPanel
{
public:
    enum
    {
        ID_OPTIONS_VIEW_LOG = 11110,
        ID_OPTIONS_CLEAR_LOG = 11111,
        ID_OPTIONS_USE_PAGENAME = 11113,
        ID_OPTIONS_FILETYPE_ADD = 11151,
        ID_OPTIONS_FILETYPE_EDIT = 11000,
        ID_OPTIONS_FILETYPE_REMOVE = 11152,
        ID_OPTIONS_FILETYPE_DIALOG = 10585
    };

    COptionsPage4() = default;
    COptionsPage4(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();

    // Fills the file-type rows from m_arrFileTypes and enables the prefix
    // field unless the page name is the prefix.
    void OnInitDialog();
    // Rebuilds m_arrFileTypes from the rows.
    void OnOK();

    void OnViewLogClick(wxCommandEvent& event);
    void OnClearLogClick(wxCommandEvent& event);
    void OnUsePagenameClick(wxCommandEvent& event);
    void OnAddClick(wxCommandEvent& event);
    void OnEditClick(wxCommandEvent& event);
    void OnRemoveClick(wxCommandEvent& event);

    // "publish.txt" in the user data folder, made (empty) with its folder
    // when missing; the path.
    static wxString PrepareLogFile();
    // The first selected row, or -1.
    long GetSelectedRow() const;

    int m_nPublishTimeout = 0;
    bool m_bEnableLogging = false;
    wxString m_strImagesPrefix;
    bool m_bUsePageName = false;
    int m_nPreviewScope = 0;
    bool m_bRemovePreviewFiles = false;
    bool m_bPreviewRemovePHP = false;
    wxTextCtrl* m_pImagesPrefixCtrl = nullptr;
    wxArrayString m_arrFileTypes;     // "extension|folder" per row
    wxListCtrl* m_pFileTypesCtrl = nullptr;

private:
    wxDECLARE_DYNAMIC_CLASS(COptionsPage4);
    wxDECLARE_EVENT_TABLE();
};
