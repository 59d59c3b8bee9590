/*
 * Declares a small modal form whose two public integers serve as both input and result: the opener
 * may set them before showing it and reads them after OK.
 */
#pragma once

#include "foundation/ZelvanDialog.h"

// Enters or changes one corner of a polygon hotspot.
class CHotSpotAddPointDlg : public CZelvanDialog
{
public:
    CHotSpotAddPointDlg();
    CHotSpotAddPointDlg(wxWindow* parent, wxWindowID id = 10016, const wxString& caption = _("Add Point"),
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void CreateControls() override;

    int m_x;
    int m_y;

private:
    wxDECLARE_DYNAMIC_CLASS(CHotSpotAddPointDlg);
};
