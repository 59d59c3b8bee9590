#pragma once

#include <wx/arrstr.h>
#include "foundation/ZelvanDialog.h"

class CZelvanDoc;
class CZelvanPageItem;
class wxBoxSizer;
class wxButton;
class wxChoice;
class wxComboBox;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

// "Add Event" / "Edit Event": one event action of a page object or a page.
// The opener sets the public fields and the event names, calls OnInitDialog,
// shows the dialog and, after OK, calls OnOK and reads every field back.
class CAddEventDlg : public CZelvanDialog
{
public:
    CAddEventDlg();
    CAddEventDlg(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = wxEmptyString,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);

    void CreateControls() override;

    // Fills the event, target and style lists and selects their entries.
    void OnInitDialog();
    // Shows the parameter rows of the current action and refits the dialog.
    void ShowControls();
    // Completes the event name and, for Set Style, the value.
    void OnOK();

    void OnEventSelected(wxCommandEvent& event);
    void OnActionSelected(wxCommandEvent& event);
    void OnBrowseClick(wxCommandEvent& event);
    void OnStylesSelected(wxCommandEvent& event);
    void OnEffectSelected(wxCommandEvent& event);

    // The style list stands for the style name: its first entry, "(None)",
    // for an empty name.
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    int m_nAction;                  // 0 Show .. 13 Animate
    int m_nMoveX;
    int m_nMoveY;
    wxString m_strTarget;           // an object name or "(None)"
    wxString m_strValue;            // Set Image: file; Set Style: style name
    wxString m_strScript;
    wxString m_strAnimateLeft;
    wxString m_strAnimateTop;
    wxString m_strAnimateWidth;
    wxString m_strAnimateHeight;
    wxString m_strAnimateOpacity;
    int m_nAnimateDuration;
    int m_nEffectDuration;
    wxString m_strStyleName;        // the Set Style choice being edited
    int m_nEffect;                  // 0 .. 20
    wxString m_strEventName;        // "onclick" and the like
    wxArrayString m_arrEventNames;  // offered in the event list
    CZelvanDoc* m_pDocument;        // not owned
    CZelvanPageItem* m_pPageItem;   // not owned

    wxChoice* m_pEvents;
    wxChoice* m_pActions;
    wxChoice* m_pTargets;
    wxTextCtrl* m_pMoveX;
    wxTextCtrl* m_pMoveY;
    wxTextCtrl* m_pFileName;
    wxComboBox* m_pScript;
    wxChoice* m_pStyles;
    wxChoice* m_pEffects;
    wxTextCtrl* m_pEffectDuration;
    wxTextCtrl* m_pAnimateLeft;
    wxTextCtrl* m_pAnimateTop;
    wxTextCtrl* m_pAnimateWidth;
    wxTextCtrl* m_pAnimateHeight;
    wxTextCtrl* m_pAnimateOpacity;
    wxSpinCtrl* m_pAnimateDuration;

private:
    void Init();

    // Parameter rows 3 to 10, in order.
    wxBoxSizer* m_rows[8];
    wxBoxSizer* m_pMainSizer;

    wxDECLARE_DYNAMIC_CLASS(CAddEventDlg);
    wxDECLARE_EVENT_TABLE();
};
