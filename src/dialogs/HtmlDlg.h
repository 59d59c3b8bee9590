#pragma once

#include "foundation/ZelvanDialog.h"

class wxStyledTextCtrl;

// "HTML": the editor of an HTML snippet, a coloured code editor with line
// numbers. The text goes in and comes out exactly as the editor holds it.
class CHtmlDlg : public CZelvanDialog
{
public:
    CHtmlDlg();
    CHtmlDlg(wxWindow* parent, wxWindowID id = 10004, const wxString& caption = wxEmptyString,
             const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = wxDEFAULT_DIALOG_STYLE | wxMAXIMIZE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    ~CHtmlDlg() override;

    void CreateControls() override;

    // Puts the text into the editor; the opener calls it before showing.
    void OnInitDialog();
    // Takes the editor's whole text; the opener calls it after OK.
    void OnOK();

    wxStyledTextCtrl* m_editor;
    wxString m_text;

private:
    wxDECLARE_DYNAMIC_CLASS(CHtmlDlg);
    wxDECLARE_EVENT_TABLE();
};

// Opens the editor on the text over the program's window. True on OK, with
// the edited text in text; false on Cancel, text untouched.
bool EditHtmlText(wxString& text);
