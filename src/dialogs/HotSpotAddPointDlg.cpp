/*
 * Lets the user enter one pair of coordinates, starting at 0,0. The polygon dialog opens it for
 * both Add and Edit: for Edit it writes m_x and m_y before ShowModal, and in both cases it reads
 * them back only after wxID_OK.
 */
#include "dialogs/HotSpotAddPointDlg.h"

#include "foundation/DialogFunctions.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(CHotSpotAddPointDlg, CZelvanDialog);

CHotSpotAddPointDlg::CHotSpotAddPointDlg()
    : m_x(0)
    , m_y(0)
{
}

CHotSpotAddPointDlg::CHotSpotAddPointDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                         const wxPoint& pos, const wxSize& size, long style)
    : CHotSpotAddPointDlg()
{
    Create(parent, id, caption, pos, size, style);
}

void CHotSpotAddPointDlg::CreateControls()
{
    const wxSize spinSize = ConvertDialogToPixels(wxSize(50, 12));

    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(mainSizer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    mainSizer->Add(inner, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* grid = new wxFlexGridSizer(3, 2, 0, 0);
    inner->Add(grid, 0, wxEXPAND | wxALL, 5);
    // Each call adds a label and then its control, which fills one row of the two-column grid, so
    // the two Add calls must stay in this order.
    const auto addSpin = [&](const wxString& label, int id, int* field) {
        grid->Add(new wxStaticText(this, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        grid->Add(NewBoundSpin(this, id, field, spinSize.x), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    addSpin(_("X coordinate:"), 11101, &m_x);
    addSpin(_("Y coordinate:"), 11166, &m_y);

    AddStandardButtons(this, inner, 0);
}
