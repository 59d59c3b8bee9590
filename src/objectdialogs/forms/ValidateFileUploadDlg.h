#pragma once

#include <wx/arrstr.h>

#include "objectdialogs/forms/ValidateBaseDlg.h"

class wxListBox;

// "Validate" for a file upload: validation mode, whether a file is required,
// the error text and the permitted file extensions. The opener copies the
// field's settings in, calls OnInitDialog, shows the dialog and copies them
// back on OK.
class CValidateFileUploadDlg : public CValidateBaseDlg
{
public:
    CValidateFileUploadDlg();
    CValidateFileUploadDlg(wxWindow* parent, wxWindowID id = 10650, const wxString& caption = wxEmptyString,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(320, 188),
                           long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void CreateControls() override;

    // Enables the controls that the mode uses and lists the extensions.
    void OnInitDialog() override;
    // allowedExtensions becomes the list's entries, in list order.
    void UpdateItems();

    void OnAddClick(wxCommandEvent& event);
    void OnEditClick(wxCommandEvent& event);
    void OnRemoveClick(wxCommandEvent& event);

    wxArrayString allowedExtensions;

    wxListBox* m_pExtensions;

private:
    // Inserts the entry where it keeps the list in character-code order.
    void InsertSorted(const wxString& extension);

    wxDECLARE_DYNAMIC_CLASS(CValidateFileUploadDlg);
    wxDECLARE_EVENT_TABLE();
};
