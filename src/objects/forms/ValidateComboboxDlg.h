#pragma once

#include <wx/dialog.h>

#include "foundation/BubbleStyle.h"

class CZelvanDoc;
class CZelvanPageItem;
class wxButton;
class wxTextCtrl;

// "Validate" for combo boxes and list boxes: validation mode, error text,
// whether a selection is required and whether the first choice counts. The
// opener copies the object's settings in, calls OnInitDialog, shows the
// dialog and copies them back on OK.
class CValidateComboboxDlg : public wxDialog
{
public:
    CValidateComboboxDlg();
    CValidateComboboxDlg(wxWindow* parent, wxWindowID id = 10631, const wxString& caption = wxEmptyString,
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
    bool disallowFirstChoice;
    wxString errorText;
    CBubbleStyle bubbleStyle;

    wxButton* m_pSettings;
    wxTextCtrl* m_pErrorText;

private:
    void EnableControls();

    wxDECLARE_DYNAMIC_CLASS(CValidateComboboxDlg);
    wxDECLARE_EVENT_TABLE();
};
