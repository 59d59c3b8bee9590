/*
 * Edits the settings for the layout guides and the grid. Two ways carry the data: the check boxes
 * and spin fields are bound to the members by validators, while the two colour pickers are filled
 * in OnInitDialog and report back through their change events. The caller sets the members before
 * the dialog is initialised and reads them afterwards.
 */
#include "dialogs/GuideSettingsDlg.h"

#include <algorithm>
#include <vector>

#include "foundation/DialogFunctions.h"
#include "imagingdialogs/wxColourPicker.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(CGuideSettingsDlg, CZelvanDialog);

wxBEGIN_EVENT_TABLE(CGuideSettingsDlg, CZelvanDialog)
    EVT_COMMAND_COLOUR_CHANGED(CGuideSettingsDlg::ID_GUIDE_GRID_COLOUR, CGuideSettingsDlg::OnGridColorSelected)
    EVT_COMMAND_COLOUR_CHANGED(CGuideSettingsDlg::ID_GUIDE_GUIDE_COLOUR, CGuideSettingsDlg::OnGuideColorSelected)
wxEND_EVENT_TABLE()

CGuideSettingsDlg::CGuideSettingsDlg(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

// The validators keep pointers to the dialog's members, so those must live as long as the
// controls, which they do as parts of the same object.
void CGuideSettingsDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // Dialog units follow the size of the font, so these sizes grow with the text.
    const wxSize labelSize = ConvertDialogToPixels(wxSize(70, -1));
    const wxSize pickerSize = ConvertDialogToPixels(wxSize(80, 16));
    const wxSize spinSize = ConvertDialogToPixels(wxSize(50, -1));

    auto addCheck = [this](wxSizer* sizer, int id, const wxString& label, bool* member) {
        auto* check = new wxCheckBox(this, id, label);
        check->SetValidator(wxGenericValidator(member));
        sizer->Add(check, 0, wxALL, 5);
    };
    // Gathers the labels that are to share one width. A row added with natural set to true stays
    // out and keeps the label's own width.
    std::vector<wxWindow*> labels;
    auto addRow = [this, &labels](wxSizer* sizer, const wxString& label, wxWindow* control, bool natural) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(row, 0, wxEXPAND);
        auto* text = new wxStaticText(this, wxID_STATIC, label);
        if (!natural)
            labels.push_back(text);
        row->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        row->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };

    auto* guides = new wxStaticBoxSizer(wxVERTICAL, this, _("Layout Guides"));
    top->Add(guides, 0, wxEXPAND | wxALL, 5);
    addCheck(guides, ID_GUIDE_TABLE_OUTLINES, _("Show &Table Cell Outlines (if border = 0)"),
             &m_bShowTableCellOutlines);
    addCheck(guides, ID_GUIDE_SHOW_GUIDES, _("Show Ruler Guides"), &m_bShowRulerGuides);
    addCheck(guides, ID_GUIDE_GUIDES_ON_TOP, _("Display Ruler Guides on top"), &m_bRulerGuidesOnTop);
    addCheck(guides, ID_GUIDE_SNAP_GUIDES, _("Snap to &Ruler Guides"), &m_bSnapToGuideLines);
    m_pGuideColourPicker = new wxColourPicker(this, ID_GUIDE_GUIDE_COLOUR);
    m_pGuideColourPicker->SetInitialSize(pickerSize);
    addRow(guides, _("G&uide Color:"), m_pGuideColourPicker, false);

    auto* grid = new wxStaticBoxSizer(wxVERTICAL, this, _("Grid"));
    top->Add(grid, 0, wxEXPAND | wxALL, 5);
    addCheck(grid, ID_GUIDE_SHOW_GRID, _("Show &Grid"), &m_bShowGrid);
    addCheck(grid, wxID_ANY, _("Display Grid on top"), &m_bGridOnTop);
    addCheck(grid, ID_GUIDE_SNAP_GRID, _("S&nap to Grid"), &m_bSnapToGrid);
    m_pGridColourPicker = new wxColourPicker(this, ID_GUIDE_GRID_COLOUR);
    m_pGridColourPicker->SetInitialSize(pickerSize);
    addRow(grid, _("Grid &Color:"), m_pGridColourPicker, false);
    // Spin fields are made at the toolkit's own size and only then widened:
    // GTK reports a critical error for one made narrower than its buttons.
    auto* horz = new wxSpinCtrl(this, ID_GUIDE_HORZ_SPACE, "0", wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, 0, 100, 0);
    // The larger of the two widths wins: if the 50 units come to 75 pixels and the toolkit wants
    // 90, the field gets 90.
    horz->SetMinSize(wxSize(std::max(spinSize.x, horz->GetBestSize().x), -1));
    horz->SetValidator(wxGenericValidator(&m_nHorzSpace));
    addRow(grid, _("Hori&zontal Spacing:"), horz, false);
    auto* vert = new wxSpinCtrl(this, ID_GUIDE_VERT_SPACE, "0", wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, 0, 100, 0);
    vert->SetMinSize(wxSize(std::max(spinSize.x, vert->GetBestSize().x), -1));
    vert->SetValidator(wxGenericValidator(&m_nVertSpace));
    addRow(grid, _("&Vertical Spacing:"), vert, true);
    // Has to come after the last addRow call, as only labels collected by then are lined up.
    LineUpLabels(labels, labelSize.x);

    AddStandardButtons(this, top, wxALL);
}

// The pickers have no validators, so their colours are set here. CreateControls must have made
// both pickers before this runs.
void CGuideSettingsDlg::OnInitDialog()
{
    m_pGuideColourPicker->SetCurColor(m_colGuide);
    m_pGridColourPicker->SetCurColor(m_colGrid);
}

// A picked colour goes into the member at once, whereas the fields with validators reach theirs
// only when the dialog's data are transferred. The value is read from the picker, not from the
// event.
void CGuideSettingsDlg::OnGridColorSelected(wxColourPickerEventEx&)
{
    m_colGrid = m_pGridColourPicker->GetCurColor();
}

void CGuideSettingsDlg::OnGuideColorSelected(wxColourPickerEventEx&)
{
    m_colGuide = m_pGuideColourPicker->GetCurColor();
}
