/*
 * Builds the window for a rectangle hotspot, starting at 0,0 with a size of 25 by 25. The
 * constructors put these values in the fields before Create sets up the window; an opener may then
 * replace them before it calls OnInitDialog and shows the dialog. CreateControls puts the number
 * rows and the title in a General box and adds the link section and the standard buttons below it.
 */
#include "dialogs/HotSpotAddRectangleDlg.h"

#include "foundation/DialogFunctions.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(CHotSpotAddRectangleDlg, CZelvanDialog);

// m_link is declared ahead of the references, so they bind to strings and pointers that already
// exist; writing m_url changes the link section's own value.
CHotSpotAddRectangleDlg::CHotSpotAddRectangleDlg()
    : m_url(m_link.m_url)
    , m_target(m_link.m_target)
    , m_doc(m_link.m_doc)
    , m_pageItem(m_link.m_pageItem)
{
    Init();
}

CHotSpotAddRectangleDlg::CHotSpotAddRectangleDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                 const wxPoint& pos, const wxSize& size, long style)
    : CHotSpotAddRectangleDlg()
{
    Create(parent, id, caption, pos, size, style);
}

void CHotSpotAddRectangleDlg::Init()
{
    m_left = 0;
    m_top = 0;
    m_width = 25;
    m_height = 25;
    m_title.clear();
}

void CHotSpotAddRectangleDlg::CreateControls()
{
    const auto width = [this](int units) { return wxSize(ConvertDialogToPixels(wxSize(units, -1)).x, -1); };

    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(mainSizer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    mainSizer->Add(inner, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, _("General"));
    inner->Add(general, 0, wxEXPAND | wxALL, 5);
    wxWindow* box = general->GetStaticBox();

    // The label width is a parameter because each row holds two pairs: 50 units for Left and
    // Width, 30 for Top and Height, which makes the rows line up in columns.
    const auto addSpin = [&](wxSizer* row, const wxString& label, int labelWidth, int id, int* field) {
        row->Add(new wxStaticText(box, wxID_STATIC, label, wxDefaultPosition, width(labelWidth)), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
        row->Add(NewBoundSpin(box, id, field, width(50).x), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    auto* positionRow = new wxBoxSizer(wxHORIZONTAL);
    general->Add(positionRow, 0, wxEXPAND);
    addSpin(positionRow, _("Left:"), 50, 11074, &m_left);
    addSpin(positionRow, _("Top:"), 30, 11075, &m_top);
    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    general->Add(sizeRow, 0, wxEXPAND);
    addSpin(sizeRow, _("Width:"), 50, 11025, &m_width);
    addSpin(sizeRow, _("Height:"), 30, 11026, &m_height);
    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    general->Add(titleRow, 0, wxEXPAND);
    titleRow->Add(new wxStaticText(box, wxID_STATIC, _("Title:"), wxDefaultPosition, width(50)), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
    titleRow->Add(new wxTextCtrl(box, 11032, wxEmptyString, wxDefaultPosition, width(250), 0,
                                 wxGenericValidator(&m_title)),
                  1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_link.CreateControls(this, inner, false, 250);
    AddStandardButtons(this, mainSizer, wxLEFT | wxRIGHT | wxBOTTOM);
}
