#pragma once

#include "foundation/ZelvanDialog.h"

#include "dialogs/LinkSection.h"

// Adds or edits one rectangle hotspot: its position, size and title, and
// its link through the shared link section. The opener sets the public
// fields, calls OnInitDialog, shows the dialog and after OK calls OnOK and
// reads them back.
class CHotSpotAddRectangleDlg : public CZelvanDialog
{
    CLinkSection m_link;

public:
    CHotSpotAddRectangleDlg();
    CHotSpotAddRectangleDlg(wxWindow* parent, wxWindowID id = 10014,
                            const wxString& caption = _("Add Rectangle HotSpot"),
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void Init();
    void CreateControls() override;
    void OnInitDialog() { m_link.OnInitDialog(); }
    void OnOK() { m_link.OnOK(); }
    CLinkSection& LinkSection() { return m_link; }

    int m_left;
    int m_top;
    int m_width;
    int m_height;
    wxString m_title;
    wxString& m_url;
    wxString& m_target;
    CZelvanDoc*& m_doc;
    CZelvanPageItem*& m_pageItem;

private:
    wxDECLARE_DYNAMIC_CLASS(CHotSpotAddRectangleDlg);
};
