#pragma once

#include "foundation/ZelvanDialog.h"

class wxStyledTextCtrl;

// "Page HTML": edits the six custom-code texts of a page (start of page,
// head, inside the body tag, after it, before the body's end, end of page)
// on copies, with a read-only preview of the page's generated HTML that
// shows the texts in their places.
class CPageHtmlDlg : public CZelvanDialog
{
public:
    CPageHtmlDlg();
    CPageHtmlDlg(wxWindow* parent, wxWindowID id = 10145, const wxString& caption = wxEmptyString,
                 const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE | wxMAXIMIZE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void CreateControls();

    // Puts the six texts into their pages and builds the preview. The opener
    // calls it after setting the fields, before showing the dialog.
    void OnInitDialog();
    // Rebuilds the preview from the page HTML and the current texts.
    void UpdateHtml();
    // The preview text UpdateHtml shows.
    wxString BuildPreview() const;

    void OnTextUpdated(wxCommandEvent& event);

    wxString m_pageHtml;        // generated without the six texts; read only
    wxString m_startOfPage;
    wxString m_endOfPage;
    wxString m_afterBody;
    wxString m_insideBodyTag;
    wxString m_head;
    wxString m_beforeBodyEnd;
    wxStyledTextCtrl* m_preview;
    bool m_updating;

private:
    wxDECLARE_DYNAMIC_CLASS(CPageHtmlDlg);
    wxDECLARE_EVENT_TABLE();
};
