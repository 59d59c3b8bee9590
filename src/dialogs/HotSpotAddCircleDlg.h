#pragma once

#include "foundation/ZelvanDialog.h"

#include "dialogs/LinkSection.h"

// Adds or edits one circle hotspot: its centre, radius and title, and its
// link through the shared link section. The opener sets the public fields,
// calls OnInitDialog, shows the dialog and after OK calls OnOK and reads
// them back.
class CHotSpotAddCircleDlg : public CZelvanDialog
{
    CLinkSection m_link;

public:
    CHotSpotAddCircleDlg();
    CHotSpotAddCircleDlg(wxWindow* parent, wxWindowID id = 10013, const wxString& caption = _("Add Circle HotSpot"),
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void Init();
    void CreateControls() override;
    void OnInitDialog() { m_link.OnInitDialog(); }
    void OnOK() { m_link.OnOK(); }
    CLinkSection& LinkSection() { return m_link; }

    int m_x;
    int m_y;
    int m_radius;
    wxString m_title;
    wxString& m_url;
    wxString& m_target;
    CZelvanDoc*& m_doc;
    CZelvanPageItem*& m_pageItem;

private:
    wxDECLARE_DYNAMIC_CLASS(CHotSpotAddCircleDlg);
};
