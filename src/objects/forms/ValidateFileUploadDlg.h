#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

#include "foundation/BubbleStyle.h"

class CZelvanDoc;
class CZelvanPageItem;
class wxButton;
class wxListBox;
class wxTextCtrl;

// "Validate" for a file upload: validation mode, whether a file is required,
// the error text and the permitted file extensions. The opener copies the
// field's settings in, calls OnInitDialog, shows the dialog and copies them
// back on OK.
class CValidateFileUploadDlg : public wxDialog
{
public:
    CValidateFileUploadDlg();
    CValidateFileUploadDlg(wxWindow* parent, wxWindowID id = 10650, const wxString& caption = wxEmptyString,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(320, 188),
                           long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    void CreateControls();

    // Enables the controls that the mode uses and lists the extensions.
    void OnInitDialog();
    // allowedExtensions becomes the list's entries, in list order.
    void UpdateItems();

    void OnValidationModeSelected(wxCommandEvent& event);
    void OnAddClick(wxCommandEvent& event);
    void OnEditClick(wxCommandEvent& event);
    void OnRemoveClick(wxCommandEvent& event);

    CZelvanDoc* document;           // not owned
    CZelvanPageItem* pageItem;      // not owned
    int validationMode;             // 0 classic, 1 real-time bubble, 2 HTML5
    bool required;
    wxString errorText;
    wxArrayString allowedExtensions;
    CBubbleStyle bubbleStyle;

    wxListBox* m_pExtensions;
    wxButton* m_pSettings;
    wxTextCtrl* m_pErrorText;

private:
    void EnableControls();
    // Inserts the entry where it keeps the list in character-code order.
    void InsertSorted(const wxString& extension);

    wxDECLARE_DYNAMIC_CLASS(CValidateFileUploadDlg);
    wxDECLARE_EVENT_TABLE();
};
