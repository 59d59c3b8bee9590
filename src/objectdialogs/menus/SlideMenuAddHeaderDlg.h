#pragma once

#include "foundation/ZelvanDialog.h"

#include <wx/intl.h>

// One header of a slide menu: its text, whether it starts expanded and
// whether the visitor may fold it. The fields move through validators.
class CSlideMenuAddHeaderDlg : public CZelvanDialog
{
public:
    CSlideMenuAddHeaderDlg();
    CSlideMenuAddHeaderDlg(wxWindow* parent, wxWindowID id = 10127, const wxString& caption = _("Add Header"),
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                           long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void CreateControls() override;

    wxString m_text;
    int m_initialState;       // 0 collapsed, 1 expanded
    bool m_disableCollapse;

private:
    wxDECLARE_DYNAMIC_CLASS(CSlideMenuAddHeaderDlg);
};
