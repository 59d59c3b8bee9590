#pragma once

#include <wx/dialog.h>

#include "foundation/BubbleStyle.h"

class CZelvanDoc;
class CZelvanPageItem;
class wxButton;
class wxTextCtrl;

// "Validate" for check boxes and radio buttons: validation mode, error text
// and whether a selection is required. The opener copies the object's
// settings in, calls OnInitDialog, shows the dialog and copies them back on OK.
class CValidateCheckboxDlg : public wxDialog
{
public:
    CValidateCheckboxDlg();
    CValidateCheckboxDlg(wxWindow* parent, wxWindowID id = 10601, const wxString& caption = wxEmptyString,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    void CreateControls();

    // Enables the controls that the validation mode uses.
    void OnInitDialog();
    void OnValidationModeSelected(wxCommandEvent& event);

    CZelvanDoc* document;           // not owned
    CZelvanPageItem* pageItem;      // not owned
    int validationMode;             // 0 classic, 1 real-time bubble, 2 HTML5
    bool required;                  // selection required
    wxString errorText;
    CBubbleStyle bubbleStyle;

    wxButton* m_pSettings;
    wxTextCtrl* m_pErrorText;

private:
    void EnableControls();

    wxDECLARE_DYNAMIC_CLASS(CValidateCheckboxDlg);
    wxDECLARE_EVENT_TABLE();
};
