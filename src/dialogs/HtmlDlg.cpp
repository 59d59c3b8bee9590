/*
 * Lets the user edit an HTML snippet in a modal code editor and hands the result back to the
 * caller. EditHtmlText drives the whole exchange: it copies the text into m_text, has OnInitDialog
 * place it in the editor, shows the dialog and, after OK, has OnOK read the editor back. Colours
 * and lexer come from SetupHtmlColouring, which the read-only previews use too.
 */
#include "dialogs/HtmlDlg.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stc/stc.h>

#include "dialogs/HtmlPreview.h"
#include "document/DocumentHost.h"
#include "foundation/DialogFunctions.h"

namespace
{
constexpr int HtmlDlgEditorID = 11049;
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CHtmlDlg, CZelvanDialog);

wxBEGIN_EVENT_TABLE(CHtmlDlg, CZelvanDialog)
wxEND_EVENT_TABLE()

CHtmlDlg::CHtmlDlg()
    : m_editor(nullptr)
{
}

CHtmlDlg::CHtmlDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                   const wxSize& size, long style)
    : m_editor(nullptr)
{
    Create(parent, id, caption, position, size, style);
}

CHtmlDlg::~CHtmlDlg() = default;

// Until this has run m_editor is null, which OnInitDialog and OnOK allow for.
void CHtmlDlg::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 1, wxEXPAND | wxALL, 5);

    // The size is in dialog units, so it follows the dialog's font.
    m_editor = new wxStyledTextCtrl(this, HtmlDlgEditorID, wxDefaultPosition, ConvertDialogToPixels(wxSize(300, 150)),
                                    wxBORDER_SIMPLE);
    SetupHtmlColouring(m_editor);
    // Line numbers in the first margin, styled after the reset so that
    // they keep their own colours.
    m_editor->SetMarginType(0, wxSTC_MARGIN_NUMBER);
    m_editor->SetMarginWidth(0, 25);
    m_editor->StyleSetForeground(wxSTC_STYLE_LINENUMBER, wxColour(75, 75, 75));
    m_editor->StyleSetBackground(wxSTC_STYLE_LINENUMBER, wxColour(220, 220, 220));
    row->Add(m_editor, 1, wxEXPAND | wxALL, 5);

    AddStandardButtons(this, top, wxLEFT | wxRIGHT | wxBOTTOM);
}

void CHtmlDlg::OnInitDialog()
{
    if (m_editor)
        m_editor->SetText(m_text);
}

void CHtmlDlg::OnOK()
{
    if (m_editor)
        m_text = m_editor->GetText();
}

bool EditHtmlText(wxString& text)
{
    CHtmlDlg dialog(GetDocumentHost().GetDialogParent(), 10004, _("HTML"));
    dialog.m_text = text;
    dialog.OnInitDialog();
    // Edits live in the editor until OnOK copies them, so leaving here keeps the caller's text as
    // it was.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK();
    text = dialog.m_text;
    return true;
}
