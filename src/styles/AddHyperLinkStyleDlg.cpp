/*
 * Edits four link states through one set of pickers and check boxes. A state number from 0 to 3
 * ties everything together: it is the position in the state list, the index of the preview line
 * and the argument of the accessors that pick fields of m_Style. OnInitDialog formats the previews
 * and loads state 0; after that each change is written to m_Style at once and shown on its preview
 * line, so switching states needs no saving step. Since m_Style changes before OK is pressed, a
 * caller that honours Cancel must read it only after OK.
 */
#include "styles/AddHyperLinkStyleDlg.h"

#include "foundation/DialogFunctions.h"
#include "imagingdialogs/wxColourPicker.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(CAddHyperLinkStyleDlg, CZelvanDialog);

wxBEGIN_EVENT_TABLE(CAddHyperLinkStyleDlg, CZelvanDialog)
    EVT_COMBOBOX(CAddHyperLinkStyleDlg::ID_LINKSTYLE_STATE, CAddHyperLinkStyleDlg::OnItemSelected)
    EVT_CHECKBOX(CAddHyperLinkStyleDlg::ID_LINKSTYLE_BOLD, CAddHyperLinkStyleDlg::OnBoldClick)
    EVT_CHECKBOX(CAddHyperLinkStyleDlg::ID_LINKSTYLE_UNDERLINE, CAddHyperLinkStyleDlg::OnUnderlineClick)
    EVT_CHECKBOX(CAddHyperLinkStyleDlg::ID_LINKSTYLE_ITALIC, CAddHyperLinkStyleDlg::OnItalicClick)
    EVT_COMMAND_COLOUR_CHANGED(CAddHyperLinkStyleDlg::ID_LINKSTYLE_COLOR, CAddHyperLinkStyleDlg::OnColorSelected)
    EVT_COMMAND_COLOUR_CHANGED(CAddHyperLinkStyleDlg::ID_LINKSTYLE_BACKGROUND,
                               CAddHyperLinkStyleDlg::OnBackgroundColorSelected)
wxEND_EVENT_TABLE()

namespace
{
// What the four preview lines show.
const char* const LinkStyleSampleAddress = "http://www.example.com";
} // namespace

CAddHyperLinkStyleDlg::CAddHyperLinkStyleDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                             const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

// Returns a reference into m_Style, so callers assign through it. The order of the array must
// match the state list and the preview lines: 1 gives VisitedColor, as "Visited Link" is entry 1.
// The index is not checked here; callers pass 0 to 3.
wxColour& CAddHyperLinkStyleDlg::StateColour(int state)
{
    wxColour* fields[StateCount] = {&m_Style.LinkColor, &m_Style.VisitedColor, &m_Style.ActiveColor,
                                    &m_Style.HoverColor};
    return *fields[state];
}

// A background may be an invalid wxColour, which means the state has none. Test IsOk before
// handing it to a control.
wxColour& CAddHyperLinkStyleDlg::StateBackground(int state)
{
    wxColour* fields[StateCount] = {&m_Style.LinkBackground, &m_Style.VisitedBackground, &m_Style.ActiveBackground,
                                    &m_Style.HoverBackground};
    return *fields[state];
}

// The three flag accessors follow the same state order as the colours; a new state would need an
// entry in all five arrays and a larger StateCount.
bool& CAddHyperLinkStyleDlg::StateBold(int state)
{
    bool* fields[StateCount] = {&m_Style.LinkBold, &m_Style.VisitedBold, &m_Style.ActiveBold, &m_Style.HoverBold};
    return *fields[state];
}

bool& CAddHyperLinkStyleDlg::StateItalic(int state)
{
    bool* fields[StateCount] = {&m_Style.LinkItalic, &m_Style.VisitedItalic, &m_Style.ActiveItalic,
                                &m_Style.HoverItalic};
    return *fields[state];
}

bool& CAddHyperLinkStyleDlg::StateUnderline(int state)
{
    bool* fields[StateCount] = {&m_Style.LinkUnderline, &m_Style.VisitedUnderline, &m_Style.ActiveUnderline,
                                &m_Style.HoverUnderline};
    return *fields[state];
}

void CAddHyperLinkStyleDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* column = new wxBoxSizer(wxVERTICAL);
    top->Add(column, 1, wxEXPAND | wxALL, 5);
    // One fixed label width lines up the controls of all rows; the height of -1 leaves that to the
    // label itself.
    const wxSize labelSize(ConvertDialogToPixels(wxSize(50, -1)).x, -1);
    auto label = [&labelSize](wxWindow* parent, const wxString& text) {
        return new wxStaticText(parent, wxID_STATIC, text, wxDefaultPosition, labelSize);
    };
    // Puts the windows side by side, each with its own stretch proportion. With flags 0 the outer
    // border of 5 applies to no side, so rows add no space beyond that around their items.
    auto row = [](wxSizer* sizer, std::initializer_list<std::pair<wxWindow*, int>> items, int flags = 0) {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(line, 0, wxEXPAND | flags, 5);
        for (const auto& item : items)
            line->Add(item.first, item.second, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        return line;
    };

    auto* styleBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Style"));
    column->Add(styleBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    // Controls inside a static box sizer are created as children of the box, not of the dialog.
    wxWindow* box = styleBox->GetStaticBox();
    m_pName = new wxTextCtrl(box, ID_LINKSTYLE_NAME, wxEmptyString, wxDefaultPosition,
                             wxSize(ConvertDialogToPixels(wxSize(218, -1)).x, -1), 0,
                             wxGenericValidator(&m_strName));
    row(styleBox, {{label(box, _("&Name:")), 0}, {m_pName, 1}});
    // The order is that of the accessors' arrays, because the selected position is used directly
    // as the state number.
    const wxString states[] = {_("Link"), _("Visited Link"), _("Active Link"), _("Hover Link")};
    m_pState = new wxComboBox(box, ID_LINKSTYLE_STATE, states[0], wxDefaultPosition,
                              wxSize(ConvertDialogToPixels(wxSize(85, -1)).x, -1), 4, states, wxCB_READONLY);
    // Agrees with OnInitDialog, which loads state 0 without touching the list.
    m_pState->SetSelection(0);
    row(styleBox, {{label(box, _("Sho&w style for:")), 0}, {m_pState, 0}});

    auto* colours = new wxBoxSizer(wxHORIZONTAL);
    styleBox->Add(colours, 0, wxEXPAND);
    auto* pickers = new wxBoxSizer(wxVERTICAL);
    colours->Add(pickers, 0);
    const wxSize pickerSize = ConvertDialogToPixels(wxSize(88, 16));
    m_pColour = new wxColourPicker(box, ID_LINKSTYLE_COLOR);
    m_pColour->SetInitialSize(pickerSize);
    row(pickers, {{label(box, _("&Color:")), 0}, {m_pColour, 0}});
    m_pBackground = new wxColourPicker(box, ID_LINKSTYLE_BACKGROUND);
    m_pBackground->SetInitialSize(pickerSize);
    row(pickers, {{label(box, _("&Background:")), 0}, {m_pBackground, 0}});
    auto* checks = new wxBoxSizer(wxHORIZONTAL);
    colours->Add(checks, 0, wxALIGN_CENTER_VERTICAL);
    // The check boxes edit the three m_b members, not m_Style. The validators hold those members'
    // addresses, and the click handlers carry the values on to the shown state.
    const struct
    {
        int id;
        wxString text;
        bool* flag;
    } flags[] = {{ID_LINKSTYLE_BOLD, _("&Bold"), &m_bBold},
                 {ID_LINKSTYLE_UNDERLINE, _("&Underline"), &m_bUnderline},
                 {ID_LINKSTYLE_ITALIC, _("&Italic"), &m_bItalic}};
    for (const auto& flag : flags)
        checks->Add(new wxCheckBox(box, flag.id, flag.text, wxDefaultPosition, wxDefaultSize, 0,
                                   wxGenericValidator(flag.flag)),
                    0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* previewBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Preview"));
    column->Add(previewBox, 0, wxEXPAND | wxALL, 5);
    wxWindow* pbox = previewBox->GetStaticBox();
    const wxString previewLabels[] = {_("Link:"), _("Visited Link:"), _("Active Link:"), _("Hover Link:")};
    // The lines get consecutive ids, 11078 for state 0 up to 11081 for state 3, so the ids after
    // ID_LINKSTYLE_PREVIEW_LINK are taken too.
    for (int state = 0; state < StateCount; ++state)
    {
        m_pPreview[state] = new wxStaticText(pbox, ID_LINKSTYLE_PREVIEW_LINK + state, LinkStyleSampleAddress);
        row(previewBox, {{label(pbox, previewLabels[state]), 0}, {m_pPreview[state], 0}},
            state == StateCount - 1 ? wxBOTTOM : 0);
    }

    AddStandardButtons(this, column, wxALL);

    // Mouse events do not travel up to the parent window as command events do, so the dialog's
    // event table would not see these clicks; each line is bound directly.
    m_pPreview[0]->Bind(wxEVT_LEFT_DOWN, &CAddHyperLinkStyleDlg::OnLeftDownLinked, this);
    m_pPreview[1]->Bind(wxEVT_LEFT_DOWN, &CAddHyperLinkStyleDlg::OnLeftDownVisited, this);
    m_pPreview[2]->Bind(wxEVT_LEFT_DOWN, &CAddHyperLinkStyleDlg::OnLeftDownActive, this);
    m_pPreview[3]->Bind(wxEVT_LEFT_DOWN, &CAddHyperLinkStyleDlg::OnLeftDownHover, this);
}

// Starts from the line's current font, which keeps its face and size. Each attribute is set in
// both directions, because that font still has what an earlier call gave it.
void CAddHyperLinkStyleDlg::FormatPreviewFont(int state)
{
    wxFont font = m_pPreview[state]->GetFont();
    font.SetWeight(StateBold(state) ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    font.SetUnderlined(StateUnderline(state));
    font.SetStyle(StateItalic(state) ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    m_pPreview[state]->SetFont(font);
}

void CAddHyperLinkStyleDlg::OnInitDialog()
{
    for (int state = 0; state < StateCount; ++state)
    {
        m_pPreview[state]->SetForegroundColour(StateColour(state));
        // Without a background of its own the line keeps the one it already has.
        if (StateBackground(state).IsOk())
            m_pPreview[state]->SetBackgroundColour(StateBackground(state));
        FormatPreviewFont(state);
    }
    UpdateStyle(0);
}

// Loads the pickers directly, but the check boxes by way of the m_b members and the validators, so
// the members must be set before the transfer. An index outside 0 to 3 leaves pickers and members
// as they were.
void CAddHyperLinkStyleDlg::UpdateStyle(int state)
{
    if (state >= 0 && state < StateCount)
    {
        m_pColour->SetCurColor(StateColour(state));
        const wxColour background = StateBackground(state);
        // An unset background is shown as the button face; OnBackgroundColorSelected turns that
        // colour back into an unset one.
        m_pBackground->SetCurColor(background.IsOk() ? background
                                                     : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
        m_bBold = StateBold(state);
        m_bItalic = StateItalic(state);
        m_bUnderline = StateUnderline(state);
    }
    TransferDataToWindow();
}

int CAddHyperLinkStyleDlg::ShownState() const
{
    // GetSelection gives wxNOT_FOUND when nothing is selected. The handlers test for -1 so that
    // they never index the accessors' arrays out of range.
    const int state = m_pState->GetSelection();
    return state >= 0 && state < StateCount ? state : -1;
}

void CAddHyperLinkStyleDlg::OnItemSelected(wxCommandEvent& event)
{
    // The selection may be passed on unchecked, since UpdateStyle tests the range.
    UpdateStyle(m_pState->GetSelection());
    event.Skip();
}

void CAddHyperLinkStyleDlg::OnBoldClick(wxCommandEvent& event)
{
    // Until this transfer m_bBold still holds the value from before the click.
    TransferDataFromWindow();
    if (const int state = ShownState(); state >= 0)
    {
        StateBold(state) = m_bBold;
        FormatPreviewFont(state);
    }
    event.Skip();
}

void CAddHyperLinkStyleDlg::OnUnderlineClick(wxCommandEvent& event)
{
    TransferDataFromWindow();
    if (const int state = ShownState(); state >= 0)
    {
        StateUnderline(state) = m_bUnderline;
        FormatPreviewFont(state);
    }
    event.Skip();
}

void CAddHyperLinkStyleDlg::OnItalicClick(wxCommandEvent& event)
{
    TransferDataFromWindow();
    if (const int state = ShownState(); state >= 0)
    {
        StateItalic(state) = m_bItalic;
        FormatPreviewFont(state);
    }
    event.Skip();
}

void CAddHyperLinkStyleDlg::OnColorSelected(wxColourPickerEventEx& event)
{
    if (const int state = ShownState(); state >= 0)
    {
        // The picker has no validator, so it is asked for its colour directly. The repaint is
        // requested below because setting a colour does not itself redraw the window.
        StateColour(state) = m_pColour->GetCurColor();
        m_pPreview[state]->SetForegroundColour(StateColour(state));
        m_pPreview[state]->Refresh();
    }
    event.Skip();
}

void CAddHyperLinkStyleDlg::OnBackgroundColorSelected(wxColourPickerEventEx& event)
{
    if (const int state = ShownState(); state >= 0)
    {
        const wxColour picked = m_pBackground->GetCurColor();
        // The button face stands for "no background".
        const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
        // wxColour() is invalid, so IsOk is false when the state is next loaded. The preview is
        // given the picked colour instead of the stored one, which may be invalid.
        StateBackground(state) = picked == face ? wxColour() : picked;
        m_pPreview[state]->SetBackgroundColour(picked);
        m_pPreview[state]->Refresh();
    }
    event.Skip();
}

void CAddHyperLinkStyleDlg::ShowClickedState(int state, wxMouseEvent& event)
{
    // Selecting from code sends no combo box event, so OnItemSelected does not run and the state
    // has to be loaded here.
    m_pState->SetSelection(state);
    UpdateStyle(state);
    event.Skip();
}

void CAddHyperLinkStyleDlg::OnLeftDownLinked(wxMouseEvent& event)
{
    ShowClickedState(0, event);
}

void CAddHyperLinkStyleDlg::OnLeftDownVisited(wxMouseEvent& event)
{
    ShowClickedState(1, event);
}

void CAddHyperLinkStyleDlg::OnLeftDownActive(wxMouseEvent& event)
{
    ShowClickedState(2, event);
}

void CAddHyperLinkStyleDlg::OnLeftDownHover(wxMouseEvent& event)
{
    ShowClickedState(3, event);
}
