#pragma once

#include "foundation/ZelvanDialog.h"

// "Set Control Label": asks for the label that a form control gets in front
// of it. Any text is accepted, also an empty one.
class CLabelDlg : public CZelvanDialog
{
public:
    CLabelDlg();
    CLabelDlg(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
              const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);

    void CreateControls() override;
    void OnTextEnter(wxCommandEvent& event);

    wxString m_label;

private:
    wxDECLARE_DYNAMIC_CLASS(CLabelDlg);
    wxDECLARE_EVENT_TABLE();
};
