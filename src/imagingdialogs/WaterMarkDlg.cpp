/*
 * Builds the watermark dialog's controls in CreateControls and loads them from the public fields
 * in OnInitDialog. Most fields travel through a wxGenericValidator, which copies the field to its
 * control in TransferDataToWindow and back when the dialog transfers its data out. The point size
 * and the colour have no validator: their event handlers write the field at the moment of the
 * choice. OnInitDialog uses the control pointers that CreateControls stores, so the controls must
 * exist before it is called.
 */
#include "imagingdialogs/WaterMarkDlg.h"

#include "foundation/DialogFunctions.h"
#include "imagingdialogs/wxColourPicker.h"
#include "imagingdialogs/wxColourPickerEventEx.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/fontenum.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

#include <initializer_list>

wxIMPLEMENT_DYNAMIC_CLASS(CWaterMarkDlg, CZelvanDialog);

wxBEGIN_EVENT_TABLE(CWaterMarkDlg, CZelvanDialog)
    EVT_COMBOBOX(CWaterMarkDlg::ID_WATERMARK_TYPE, CWaterMarkDlg::OnWatermarkTypeSelected)
    EVT_COMBOBOX(CWaterMarkDlg::ID_WATERMARK_FONTSIZE, CWaterMarkDlg::OnFontSizeSelected)
    EVT_COMBOBOX(CWaterMarkDlg::ID_WATERMARK_FONTNAME, CWaterMarkDlg::OnFontTypeSelected)
    EVT_COMMAND_COLOUR_CHANGED(CWaterMarkDlg::ID_WATERMARK_COLOUR, CWaterMarkDlg::OnCWatermarkColorSelected)
wxEND_EVENT_TABLE()

namespace
{
// Point sizes offered in the size list.
const char* const WaterMarkFontSizes[] = {"6",  "7",  "8",  "9",  "10", "11", "12", "14", "16",
                                          "18", "20", "22", "24", "26", "28", "36", "48", "72"};

// A read-only list of translated entries.
wxComboBox* WaterMarkList(wxWindow* parent, int id, const wxSize& size, std::initializer_list<const char*> entries)
{
    // The entries arrive as plain literals and are translated here, at run time. The bound field
    // stores the position in the list, so the order of the entries gives the value its meaning in
    // whatever language is shown: in the type list, 2 is Inverted.
    wxArrayString choices;
    for (const char* entry : entries)
        choices.Add(wxGetTranslation(entry));
    return new wxComboBox(parent, id, wxEmptyString, wxDefaultPosition, size, choices, wxCB_READONLY);
}
} // namespace

// The three control pointers stay null until CreateControls has run.
CWaterMarkDlg::CWaterMarkDlg() = default;

CWaterMarkDlg::CWaterMarkDlg(wxWindow* parent, int id, const wxString& caption, const wxPoint& position,
                             const wxSize& size, long style)
{
    // Called from the constructor's body, where virtual calls already reach this class's
    // overrides.
    Create(parent, id, caption, position, size, style);
}

void CWaterMarkDlg::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Watermark"));
    inner->Add(box, 0, wxEXPAND | wxALL, 5);
    // The controls of the grid become children of the static box itself, the parent wxWidgets
    // recommends for controls that such a box surrounds.
    wxWindow* const boxWindow = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    // Column 1 takes the spare width, so the text field and the placement rows, which are added
    // with wxEXPAND, grow with the box.
    grid->AddGrowableCol(1);
    box->Add(grid, 0, wxEXPAND);

    // Dialog units follow the dialog's font; -1 leaves the height at the control's default.
    const wxSize wide = ConvertDialogToPixels(wxSize(85, -1));
    const wxSize narrow = ConvertDialogToPixels(wxSize(40, -1));
    const int labelFlags = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL;
    auto addLabel = [&](const wxString& text, int flags) {
        grid->Add(new wxStaticText(boxWindow, wxID_STATIC, text), 0, flags, 5);
    };

    addLabel(_("Typ&e:"), labelFlags);
    wxComboBox* type = WaterMarkList(boxWindow, ID_WATERMARK_TYPE, wide, {"None", "Standard", "Inverted", "Embossed"});
    grid->Add(type, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    addLabel(_("&Text:"), labelFlags);
    auto* text = new wxTextCtrl(boxWindow, ID_WATERMARK_TEXT);
    grid->Add(text, 1, wxEXPAND | wxALL, 5);

    addLabel(_("&Font:"), labelFlags);
    const wxArrayString faces = wxFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false);
    // The faces are sorted by the control, so a face has to be looked up by its name, not by its
    // position in the enumerated array.
    m_fontNameCombo = new wxComboBox(boxWindow, ID_WATERMARK_FONTNAME, wxEmptyString, wxDefaultPosition, wide, faces,
                                     wxCB_READONLY | wxCB_SORT);
    grid->Add(m_fontNameCombo, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    addLabel(_("&Style:"), wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL);
    wxComboBox* style =
        WaterMarkList(boxWindow, ID_WATERMARK_FONTSTYLE, wide, {"Regular", "Italic", "Bold", "Bold Italic"});
    grid->Add(style, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    addLabel(_("Font si&ze:"), labelFlags);
    wxArrayString sizes;
    for (const char* size : WaterMarkFontSizes)
        sizes.Add(size);
    m_fontSizeCombo = new wxComboBox(boxWindow, ID_WATERMARK_FONTSIZE, wxEmptyString, wxDefaultPosition, narrow,
                                     sizes, wxCB_READONLY);
    grid->Add(m_fontSizeCombo, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    addLabel(_("&Color:"), labelFlags);
    m_colourPicker = new wxColourPicker(boxWindow, ID_WATERMARK_COLOUR);
    m_colourPicker->SetSize(ConvertDialogToPixels(wxSize(88, 16)));
    m_colourPicker->SetMinSize(ConvertDialogToPixels(wxSize(88, 16)));
    grid->Add(m_colourPicker, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    addLabel(_("Op&acity:"), labelFlags);
    auto* opacity = new wxSpinCtrl(boxWindow, ID_WATERMARK_OPACITY, wxEmptyString, wxDefaultPosition, narrow,
                                   wxSP_ARROW_KEYS, 0, 255, 0);
    grid->Add(opacity, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Alignment list, offset label, spacer and offset spin box in one row.
    auto addPlacement = [&](const wxString& label, int listId, std::initializer_list<const char*> entries,
                            const wxString& offsetLabel, int offsetId, wxComboBox** list, wxSpinCtrl** offset) {
        addLabel(label, labelFlags);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        grid->Add(row, 0, wxEXPAND);
        *list = WaterMarkList(boxWindow, listId, wide, entries);
        row->Add(*list, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        row->Add(new wxStaticText(boxWindow, wxID_STATIC, offsetLabel), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        // The proportion of 1 lets this spacer take the row's spare width, which pushes the offset
        // boxes of both rows to the right edge.
        row->Add(7, 8, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        *offset = new wxSpinCtrl(boxWindow, offsetId, wxEmptyString, wxDefaultPosition, narrow, wxSP_ARROW_KEYS, 0,
                                 100, 0);
        row->Add(*offset, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    wxComboBox* horizontal = nullptr;
    wxComboBox* vertical = nullptr;
    wxSpinCtrl* horizontalOffset = nullptr;
    wxSpinCtrl* verticalOffset = nullptr;
    addPlacement(_("&Horizontal:"), ID_WATERMARK_HALIGN, {"Left", "Center", "Right"}, _("Horizontal offset:"),
                 ID_WATERMARK_HOFFSET, &horizontal, &horizontalOffset);
    addPlacement(_("&Vertical:"), ID_WATERMARK_VALIGN, {"Top", "Middle", "Bottom"}, _("Vertical offset:"),
                 ID_WATERMARK_VOFFSET, &vertical, &verticalOffset);

    // Fills the label column, so that the check box lands in the column of the controls.
    grid->Add(7, 8, 0, wxALL, 5);
    auto* repeat = new wxCheckBox(boxWindow, ID_WATERMARK_REPEAT, _("Repeat text"));
    grid->Add(repeat, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    AddStandardButtons(this, inner, 0);
    SetSizer(outer);

    // Each validator keeps the address of its field and reads or writes it at every transfer. A
    // list bound to an int exchanges its position, a list bound to a string the text of its entry.
    // The size list gets no validator, since an int binding would store position 7 for the entry
    // "14" instead of 14.
    type->SetValidator(wxGenericValidator(&m_type));
    text->SetValidator(wxGenericValidator(&m_text));
    m_fontNameCombo->SetValidator(wxGenericValidator(&m_fontName));
    style->SetValidator(wxGenericValidator(&m_fontStyle));
    opacity->SetValidator(wxGenericValidator(&m_opacity));
    horizontal->SetValidator(wxGenericValidator(&m_horizontalAlign));
    horizontalOffset->SetValidator(wxGenericValidator(&m_horizontalOffset));
    vertical->SetValidator(wxGenericValidator(&m_verticalAlign));
    verticalOffset->SetValidator(wxGenericValidator(&m_verticalOffset));
    repeat->SetValidator(wxGenericValidator(&m_repeat));
}

void CWaterMarkDlg::OnInitDialog()
{
    // A face that is not installed falls back to the first one in the list. The validator then
    // finds no match for m_fontName and leaves that selection alone, so transferring the data back
    // replaces the missing name with the face shown.
    const int face = m_fontNameCombo->FindString(m_fontName);
    if (face != wxNOT_FOUND)
        m_fontNameCombo->SetSelection(face);
    else if (m_fontNameCombo->GetCount() > 0)
        m_fontNameCombo->SetSelection(0);

    // A size that is not offered, such as 13, selects nothing; m_fontSize keeps it until the user
    // picks an entry.
    const int size = m_fontSizeCombo->FindString(wxString::Format("%d", m_fontSize), true);
    if (size != wxNOT_FOUND)
        m_fontSizeCombo->SetSelection(size);

    m_colourPicker->SetCurColor(m_colour);
    TransferDataToWindow();
}

void CWaterMarkDlg::OnWatermarkTypeSelected(wxCommandEvent& event)
{
    event.Skip();
}

void CWaterMarkDlg::OnFontSizeSelected(wxCommandEvent& event)
{
    // The entry's text is parsed, not its position. With no selection or a text that is no number,
    // the old size stays.
    long size = 0;
    if (event.GetSelection() != wxNOT_FOUND && event.GetString().ToLong(&size, 10))
        m_fontSize = static_cast<int>(size);
    event.Skip();
}

void CWaterMarkDlg::OnFontTypeSelected(wxCommandEvent& event)
{
    // The name is stored at once, ahead of the validator, which stores the same text again when
    // the data is transferred back.
    if (event.GetSelection() != wxNOT_FOUND)
        m_fontName = event.GetString();
    event.Skip();
}

void CWaterMarkDlg::OnCWatermarkColorSelected(wxColourPickerEventEx& event)
{
    // The colour is read from the picker, not from the event. It changes the field immediately,
    // even if the user cancels the dialog later, so the fields count as a result only after OK.
    m_colour = m_colourPicker->GetCurColor();
}
