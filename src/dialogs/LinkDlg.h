#pragma once

#include <wx/dialog.h>

class CZelvanDoc;
class CZelvanPageItem;
class wxTextCtrl;

// The link editor. This first version edits the link string as an address;
// the link kinds, anchors, targets and popup settings come with its own
// growth.
class CLinkDlg : public wxDialog
{
public:
    CLinkDlg(wxWindow* parent, bool showLinkStyles, bool urlOnly, wxWindowID id = 10002,
             const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize,
             long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    // Fills the controls from m_strLink.
    void OnInitDialog();
    // Builds the link string into m_strLink and closes with wxID_OK.
    void OnOK(wxCommandEvent& event);

    wxString m_strLink;             // the link string edited
    CZelvanDoc* m_pDocument;        // not owned
    CZelvanPageItem* m_pPageItem;   // not owned
    bool m_bShowLinkStyles;
    bool m_bUrlOnly;
    wxTextCtrl* m_pUrl;
};
