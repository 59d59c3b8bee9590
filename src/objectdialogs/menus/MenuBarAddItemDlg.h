#pragma once

#include "foundation/ZelvanDialog.h"

#include "dialogs/LinkSection.h"

#include <wx/intl.h>

// Edits one menu item: its text, and its link and target through the shared
// link section. The opener sets the public fields, calls OnInitDialog, shows
// the dialog and after OK calls OnOK and reads them back.
class CMenuBarAddItemDlg : public CZelvanDialog
{
    CLinkSection m_link;

public:
    CMenuBarAddItemDlg();
    CMenuBarAddItemDlg(wxWindow* parent, wxWindowID id = 10022, const wxString& caption = _("Add Menu Item"),
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void CreateControls() override;
    void OnInitDialog() { m_link.OnInitDialog(); }
    void OnOK() { m_link.OnOK(); }
    CLinkSection& LinkSection() { return m_link; }

    wxString m_text;
    wxString& m_url;
    wxString& m_target;
    CZelvanDoc*& m_doc;
    CZelvanPageItem*& m_pageItem;

private:
    wxDECLARE_DYNAMIC_CLASS(CMenuBarAddItemDlg);
};
