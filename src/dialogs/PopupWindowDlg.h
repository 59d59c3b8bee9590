#pragma once

#include "foundation/ZelvanDialog.h"

// "Popup Window Settings": position, size and window features of a popup
// link. The opener copies its settings into the public members, shows the
// dialog and copies them back after OK; Cancel leaves the members alone.
class CPopupWindowDlg : public CZelvanDialog
{
public:
    CPopupWindowDlg();
    CPopupWindowDlg(wxWindow* parent, wxWindowID id = 10033, const wxString& caption = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);

    // Builds the controls, each bound to its member.
    void CreateControls() override;

    // Free text, kept as typed.
    wxString m_strLeft;
    wxString m_strTop;
    wxString m_strWidth;
    wxString m_strHeight;
    bool m_bResizable;
    bool m_bMenuBar;
    bool m_bLocationBar;
    bool m_bScrollbars;
    bool m_bStatusBar;
    bool m_bToolbar;

private:
    wxDECLARE_DYNAMIC_CLASS(CPopupWindowDlg);
};
