#pragma once

#include "foundation/ZelvanDialog.h"

#include <wx/intl.h>

class wxListCtrl;

// Edits the list of preview browsers kept under "/Preview" in the
// configuration file. The opener calls OnInitDialog, shows the dialog and
// after OK calls OnOK, which writes the list and rebuilds the Preview menu;
// Cancel leaves both as they were.
class CEditBrowserListDlg : public CZelvanDialog
{
public:
    enum
    {
        ID_BROWSER_LIST = 11150,
        ID_ADD = 11151,
        ID_EDIT = 11000,
        ID_REMOVE = 11152
    };

    CEditBrowserListDlg();
    CEditBrowserListDlg(wxWindow* parent, wxWindowID id = 10031, const wxString& title = _("Edit Browser List"),
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void CreateControls() override;
    void OnInitDialog();
    void OnOK();

    void OnAddClick(wxCommandEvent& event);
    void OnEditClick(wxCommandEvent& event);
    void OnRemoveClick(wxCommandEvent& event);

    // The edit-browser-list command: the dialog from start to end.
    static void EditBrowserList(wxWindow* parent);

    wxListCtrl* m_pBrowserList = nullptr;

private:
    long GetSelectedRow() const;
    void AppendRow(const wxString& name, const wxString& command);

    wxDECLARE_DYNAMIC_CLASS(CEditBrowserListDlg);
    wxDECLARE_EVENT_TABLE();
};
