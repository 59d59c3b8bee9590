#include "dialogs/LinkDlg.h"

#include "foundation/DialogFunctions.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CLinkDlg::CLinkDlg(wxWindow* parent, bool showLinkStyles, bool urlOnly, wxWindowID id, const wxString& caption,
                   const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, caption, pos, size, style)
    , m_pDocument(nullptr)
    , m_pPageItem(nullptr)
    , m_bShowLinkStyles(showLinkStyles)
    , m_bUrlOnly(urlOnly)
    , m_pUrl(nullptr)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_STATIC, _("URL:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    m_pUrl = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(360, -1));
    sizer->Add(m_pUrl, 0, wxALL | wxEXPAND, 5);
    AddStandardButtons(this, sizer, 0);
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, &CLinkDlg::OnOK, this, wxID_OK);
}

void CLinkDlg::OnInitDialog()
{
    m_pUrl->ChangeValue(m_strLink);
}

void CLinkDlg::OnOK(wxCommandEvent& /*event*/)
{
    m_strLink = m_pUrl->GetValue().Trim().Trim(false);
    EndModal(wxID_OK);
}
