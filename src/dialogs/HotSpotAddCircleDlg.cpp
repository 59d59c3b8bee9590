/*
 * Builds the window for a circle hotspot, starting from a circle of radius 25 centred on 50,50
 * with no title. The constructors set these values first, then Create sets up the window, and
 * CreateControls stacks a General box, the shared link section and the standard buttons. The title
 * validator is given the address of m_title, so a value has to be in the field before the dialog
 * is shown.
 */
#include "dialogs/HotSpotAddCircleDlg.h"

#include "foundation/DialogFunctions.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(CHotSpotAddCircleDlg, CZelvanDialog);

// The four references are aliases into m_link, which the class declares first, so it exists before
// they are bound.
CHotSpotAddCircleDlg::CHotSpotAddCircleDlg()
    : m_url(m_link.m_url)
    , m_target(m_link.m_target)
    , m_doc(m_link.m_doc)
    , m_pageItem(m_link.m_pageItem)
{
    Init();
}

CHotSpotAddCircleDlg::CHotSpotAddCircleDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                           const wxPoint& pos, const wxSize& size, long style)
    : CHotSpotAddCircleDlg()
{
    Create(parent, id, caption, pos, size, style);
}

void CHotSpotAddCircleDlg::Init()
{
    m_x = 50;
    m_y = 50;
    m_radius = 25;
    m_title.clear();
}

void CHotSpotAddCircleDlg::CreateControls()
{
    const auto width = [this](int units) { return wxSize(ConvertDialogToPixels(wxSize(units, -1)).x, -1); };

    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(mainSizer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    mainSizer->Add(inner, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, _("General"));
    inner->Add(general, 0, wxEXPAND | wxALL, 5);
    wxWindow* box = general->GetStaticBox();

    // Adds one line with a label and its control; the label is 50 units wide in all of them, so
    // the controls start in one column.
    const auto addRow = [&](const wxString& label, wxWindow* control, int proportion) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        general->Add(row, 0, wxEXPAND);
        row->Add(new wxStaticText(box, wxID_STATIC, label, wxDefaultPosition, width(50)), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
        row->Add(control, proportion, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    const auto newSpin = [&](int id, int* field) { return NewBoundSpin(box, id, field, width(50).x); };
    addRow(_("X coordinate:"), newSpin(11101, &m_x), 0);
    addRow(_("Y coordinate:"), newSpin(11166, &m_y), 0);
    addRow(_("Radius:"), newSpin(11100, &m_radius), 0);
    addRow(_("Title:"),
           new wxTextCtrl(box, 11032, wxEmptyString, wxDefaultPosition, width(250), 0, wxGenericValidator(&m_title)),
           1);

    m_link.CreateControls(this, inner, false, 250);
    AddStandardButtons(this, mainSizer, wxLEFT | wxRIGHT | wxBOTTOM);
}
