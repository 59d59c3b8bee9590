/*
 * Asks for a form control's label in a small dialog with one text box. The box is tied to m_label
 * by a validator, so the caller sets m_label before showing the dialog and reads it after OK.
 * Enter in the box takes the same path as a click on OK.
 */
#include "dialogs/LabelDlg.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

#include "foundation/DialogFunctions.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLabelDlg, CZelvanDialog);

namespace
{
constexpr int LabelDlgText = 10044;
}

wxBEGIN_EVENT_TABLE(CLabelDlg, CZelvanDialog)
    EVT_TEXT_ENTER(LabelDlgText, CLabelDlg::OnTextEnter)
wxEND_EVENT_TABLE()

CLabelDlg::CLabelDlg() = default;

CLabelDlg::CLabelDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                     const wxSize& size, long style)
{
    Create(parent, id, title, position, size, style);
}

void CLabelDlg::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    wxBoxSizer* explanation = new wxBoxSizer(wxHORIZONTAL);
    top->Add(explanation, 0, wxEXPAND | wxALL, 5);
    explanation->Add(new wxStaticText(this, wxID_STATIC,
                                      _("This label will be displayed in front of the form control.")),
                     0, wxEXPAND | wxALL, 5);

    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND | wxALL, 5);
    row->Add(new wxStaticText(this, wxID_STATIC, _("Label:"), wxDefaultPosition, wxDefaultSize,
                              wxALIGN_CENTRE_HORIZONTAL),
             0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // wxTE_PROCESS_ENTER is what makes the box send the event OnTextEnter handles. The width is
    // 150 dialog units; the height of -1 keeps the default.
    wxTextCtrl* text = new wxTextCtrl(this, LabelDlgText, wxEmptyString, wxDefaultPosition,
                                      wxSize(ConvertDialogToPixels(wxSize(150, -1)).x, -1), wxTE_PROCESS_ENTER,
                                      wxGenericValidator(&m_label));
    row->Add(text, 0, wxEXPAND | wxALL, 5);

    AddStandardButtons(this, top, wxALL);
    // The button exists once AddStandardButtons has run, so it is looked up here by its id.
    if (auto* ok = wxDynamicCast(FindWindow(wxID_OK), wxButton))
        ok->SetDefault();
}

void CLabelDlg::OnTextEnter(wxCommandEvent&)
{
    // Enter in the label presses OK.
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    // The event names the button as its source, as a real click would.
    ok.SetEventObject(FindWindow(wxID_OK));
    ProcessWindowEvent(ok);
}
