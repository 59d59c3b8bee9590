/*
 * Edits one bubble style through a dialog whose state lives in plain fields. SetStyle fills those
 * fields from a record, OnInitDialog puts them into the controls, and GetStyle writes them back to
 * a record. Generic validators carry the font name, the lists other than the size, the offsets and
 * the check box, while the size and the four colours are shown by hand in OnInitDialog and taken
 * over by event handlers as soon as the user picks. The order SetStyle, OnInitDialog, modal run,
 * OnOK, GetStyle therefore matters, as each step reads what the one before left in the fields.
 */
#include "styles/BubbleSettingsDlg.h"

#include "dialogs/WindowsSettings.h"
#include "foundation/BubbleStyle.h"
#include "foundation/ColorFunctions.h"
#include "foundation/DialogFunctions.h"
#include "imagingdialogs/wxColourPicker.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/fontenum.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

#include <vector>

namespace
{
// Kept as text because the list shows strings. OnFontSizeSelected turns the chosen text back into
// a number, so an entry has to be a plain whole number and is not translated.
const char* const BubbleFontSizes[] = {"6",  "7",  "8",  "9",  "10", "11", "12", "13", "14",
                                       "15", "16", "18", "20", "22", "24", "26", "28", "32",
                                       "36", "40", "48", "56", "64", "72", "80", "96"};
// The index of an entry is the stored value, 2 for "Bold" for instance, so inserting or reordering
// entries changes what existing records mean. The same holds for the three lists below.
// wxTRANSLATE only marks the text for the catalogue; the lookup happens in BubbleTranslated.
const char* const BubbleFontStyles[] = {wxTRANSLATE("Default"), wxTRANSLATE("Italic"), wxTRANSLATE("Bold"),
                                        wxTRANSLATE("Bold Italic")};
const char* const BubbleTypes[] = {wxTRANSLATE("Arrow at the bottom"), wxTRANSLATE("Arrow at the left"),
                                   wxTRANSLATE("ToolTip")};
const char* const BubblePositions[] = {wxTRANSLATE("top-left"), wxTRANSLATE("top-right"),
                                       wxTRANSLATE("center-right")};
const char* const BubbleEffects[] = {wxTRANSLATE("None"), wxTRANSLATE("Fade"), wxTRANSLATE("Slide")};

const int BubbleLabelWidth = 53;    // dialog units
const int BubbleLabelWidth2 = 29;
const int BubbleListWidth = 85;
const int BubbleSizeWidth = 52;
const int BubbleSpinWidth = 30;
// Limits the spin controls to -99..99; OnInitDialog clamps stored offsets to the same range.
const int BubbleOffsetLimit = 99;

// Looks the texts up when the dialog is built, when the interface language is already chosen,
// which a static initializer could not count on. N is deduced from the array, so a longer list
// needs no separate count.
template <size_t N>
wxArrayString BubbleTranslated(const char* const (&texts)[N])
{
    wxArrayString list;
    for (const char* text : texts)
        list.Add(wxGetTranslation(text));
    return list;
}
}

wxIMPLEMENT_DYNAMIC_CLASS(CBubbleSettingsDlg, CZelvanDialog);

// These five controls carry no validator. Without their handlers a picked size or colour would
// never reach the fields that GetStyle copies.
wxBEGIN_EVENT_TABLE(CBubbleSettingsDlg, CZelvanDialog)
    EVT_COMBOBOX(ID_BUBBLE_SIZE, CBubbleSettingsDlg::OnFontSizeSelected)
    EVT_COMMAND_COLOUR_CHANGED(ID_BUBBLE_TEXT_COLOR, CBubbleSettingsDlg::OnColorSelected)
    EVT_COMMAND_COLOUR_CHANGED(ID_BUBBLE_HINT_COLOR, CBubbleSettingsDlg::OnHintColorSelected)
    EVT_COMMAND_COLOUR_CHANGED(ID_BUBBLE_ERROR_COLOR, CBubbleSettingsDlg::OnErrorColorSelected)
    EVT_COMMAND_COLOUR_CHANGED(ID_BUBBLE_BORDER_COLOR, CBubbleSettingsDlg::OnBorderColorSelected)
wxEND_EVENT_TABLE()

CBubbleSettingsDlg::CBubbleSettingsDlg()
    : m_FontStyle(0)
    , m_Effect(0)
    , m_BubbleType(0)
    , m_ErrorsOnly(false)
    , m_OffsetX(0)
    , m_OffsetY(0)
    , m_Position(0)
    , m_FontSize(0)
    , m_pTextColor(nullptr)
    , m_pHintColor(nullptr)
    , m_pErrorColor(nullptr)
    , m_pBorderColor(nullptr)
    , m_pFontSize(nullptr)
    , m_pFontName(nullptr)
{
}

// Delegating first gives the numbers and pointers their start values before Create runs. Create is
// called in the body because virtual calls made from a base constructor would not reach the
// overrides of this class.
CBubbleSettingsDlg::CBubbleSettingsDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                       const wxPoint& pos, const wxSize& size, long style)
    : CBubbleSettingsDlg()
{
    Create(parent, id, caption, pos, size, style);
}

void CBubbleSettingsDlg::CreateControls()
{
    // Has to stay a compile-time constant: the row lambda below reads it without capturing it.
    const int flags = wxALIGN_CENTER_VERTICAL | wxALL;
    // Only the width is converted; -1 leaves the height to the control.
    auto width = [this](int dialogUnits) { return wxSize(ConvertDialogToPixels(wxSize(dialogUnits, -1)).x, -1); };
    // A width of 0 means the natural width of the text, used for the short labels between the
    // offset controls. The fixed widths line the columns up.
    auto label = [this, &width](const wxString& text, int dialogUnits) {
        return new wxStaticText(this, wxID_STATIC, text, wxDefaultPosition,
                                dialogUnits > 0 ? width(dialogUnits) : wxDefaultSize);
    };
    auto row = [](wxSizer* group, const std::vector<wxWindow*>& windows) {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        group->Add(line, 0, wxEXPAND);
        for (wxWindow* window : windows)
            line->Add(window, 0, flags, 5);
        return line;
    };
    // Builds a read-only list. With a field, a validator moves the selected index between the list
    // and that int; with nullptr the caller has to do the transfer itself, as for the font size,
    // which is stored as a number and not as an index.
    auto list = [this, &width](int id, int dialogUnits, const wxArrayString& entries, int* field) {
        auto* combo = new wxComboBox(this, id, wxEmptyString, wxDefaultPosition, width(dialogUnits), entries,
                                     wxCB_READONLY);
        if (field)
            combo->SetValidator(wxGenericValidator(field));
        return combo;
    };
    const wxSize pickerSize = ConvertDialogToPixels(wxSize(88, 16));
    auto picker = [this, &pickerSize](int id) {
        auto* control = new wxColourPicker(this, id);
        control->SetInitialSize(pickerSize);
        return control;
    };

    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* styleGroup = new wxStaticBoxSizer(wxVERTICAL, this, _("Style"));
    inner->Add(styleGroup, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

    // The web-safe families by name, installed or not; with the setting off
    // also every other installed family.
    const bool webSafeOnly = CWindowsSettings::WebSafeFonts ? CWindowsSettings::WebSafeFonts() : true;
    // An unset WebSafeFonts hook counts as "web-safe only". In that case the installed fonts are
    // not enumerated at all and an empty array is passed.
    m_pFontName = new wxChoice(this, ID_BUBBLE_FONT, wxDefaultPosition, width(BubbleListWidth),
                               GetFontFaceChoices(webSafeOnly ? wxArrayString() : wxFontEnumerator::GetFacenames(),
                                                  webSafeOnly));
    m_pFontName->SetValidator(wxGenericValidator(&m_FontName));
    row(styleGroup, {label(_("Font:"), BubbleLabelWidth), m_pFontName, label(_("Style:"), BubbleLabelWidth2),
                     list(ID_BUBBLE_STYLE, BubbleListWidth, BubbleTranslated(BubbleFontStyles), &m_FontStyle)});

    // Tab order follows the order of creation in wxWidgets, so the controls are created in reading
    // order: the text colour before the size, then hint, error and border.
    m_pTextColor = picker(ID_BUBBLE_TEXT_COLOR);
    wxArrayString sizes;
    for (const char* size : BubbleFontSizes)
        sizes.Add(size);
    m_pFontSize = list(ID_BUBBLE_SIZE, BubbleSizeWidth, sizes, nullptr);
    row(styleGroup, {label(_("Text color:"), BubbleLabelWidth), m_pTextColor, label(_("Size:"), BubbleLabelWidth2),
                     m_pFontSize});
    m_pHintColor = picker(ID_BUBBLE_HINT_COLOR);
    row(styleGroup, {label(_("Hint color:"), BubbleLabelWidth), m_pHintColor});
    m_pErrorColor = picker(ID_BUBBLE_ERROR_COLOR);
    row(styleGroup, {label(_("Error color:"), BubbleLabelWidth), m_pErrorColor});
    m_pBorderColor = picker(ID_BUBBLE_BORDER_COLOR);
    row(styleGroup, {label(_("Border color:"), BubbleLabelWidth), m_pBorderColor});

    auto* miscGroup = new wxStaticBoxSizer(wxVERTICAL, this, _("Misc"));
    inner->Add(miscGroup, 0, wxEXPAND | wxALL, 5);
    row(miscGroup, {label(_("Bubble type:"), BubbleLabelWidth),
                    list(ID_BUBBLE_TYPE, BubbleListWidth, BubbleTranslated(BubbleTypes), &m_BubbleType)});
    // The validator ties the control to an int field of this dialog, so the field has to live as
    // long as the control does; members satisfy that.
    auto spin = [this, &width](int id, int* field) {
        auto* control = new wxSpinCtrl(this, id, "0", wxDefaultPosition, width(BubbleSpinWidth), wxSP_ARROW_KEYS,
                                       -BubbleOffsetLimit, BubbleOffsetLimit, 0);
        control->SetValidator(wxGenericValidator(field));
        return control;
    };
    row(miscGroup, {label(_("Position:"), BubbleLabelWidth),
                    list(ID_BUBBLE_POSITION, BubbleListWidth, BubbleTranslated(BubblePositions), &m_Position),
                    label(_("Offset x:"), 0), spin(ID_BUBBLE_OFFSET_X, &m_OffsetX), label(_("y:"), 0),
                    spin(ID_BUBBLE_OFFSET_Y, &m_OffsetY)});
    row(miscGroup, {label(_("Animation:"), BubbleLabelWidth),
                    list(ID_BUBBLE_EFFECT, BubbleListWidth, BubbleTranslated(BubbleEffects), &m_Effect)});
    auto* errorsOnly = new wxCheckBox(this, ID_BUBBLE_ERRORS_ONLY, _("Display errors messages only (no hints)."));
    errorsOnly->SetValue(false);
    errorsOnly->SetValidator(wxGenericValidator(&m_ErrorsOnly));
    // Built by hand because this row needs an extra border at the bottom, which the row helper
    // does not add.
    auto* lastRow = new wxBoxSizer(wxHORIZONTAL);
    miscGroup->Add(lastRow, 0, wxEXPAND | wxBOTTOM, 5);
    lastRow->Add(errorsOnly, 0, flags, 5);

    AddStandardButtons(this, inner, 0);
    SetSizer(outer);
}

// Needs the controls, since the pointers are used without a test, and the fields as SetStyle left
// them.
void CBubbleSettingsDlg::OnInitDialog()
{
    m_pTextColor->SetCurColor(m_TextColor);
    m_pHintColor->SetCurColor(m_HintColor);
    m_pErrorColor->SetCurColor(m_ErrorColor);
    m_pBorderColor->SetCurColor(m_BorderColor);

    // "arial" finds "Arial". When nothing matches, only the selection changes here; m_FontName
    // keeps its old text until the validator reads the list back.
    const int font = m_pFontName->FindString(m_FontName, false);
    if (font != wxNOT_FOUND)
        m_pFontName->SetSelection(font);
    else if (m_pFontName->GetCount() > 0)
        m_pFontName->SetSelection(0);

    // A stored 18 selects entry 11. A stored 17 has no entry, so FindString gives wxNOT_FOUND,
    // which clears the selection. The 17 survives an OK, because only a pick in the list writes
    // m_FontSize.
    m_pFontSize->SetSelection(m_pFontSize->FindString(wxString::Format("%d", m_FontSize), true));

    // A damaged record may hold a value no list offers.
    const struct
    {
        int id;
        int* field;
    } lists[] = {{ID_BUBBLE_STYLE, &m_FontStyle},
                 {ID_BUBBLE_TYPE, &m_BubbleType},
                 {ID_BUBBLE_POSITION, &m_Position},
                 {ID_BUBBLE_EFFECT, &m_Effect}};
    for (const auto& entry : lists)
    {
        // The number of entries comes from the control itself, so the check follows the text
        // arrays. With three positions, a stored 3 or -1 becomes 0.
        auto* combo = wxDynamicCast(FindWindow(entry.id), wxComboBox);
        if (combo && (*entry.field < 0 || *entry.field >= static_cast<int>(combo->GetCount())))
            *entry.field = 0;
    }
    // The inner call caps the top and the outer one the bottom: 150 becomes 99, -120 becomes -99.
    m_OffsetX = wxMax(-BubbleOffsetLimit, wxMin(BubbleOffsetLimit, m_OffsetX));
    m_OffsetY = wxMax(-BubbleOffsetLimit, wxMin(BubbleOffsetLimit, m_OffsetY));

    // Has to come last: the validators copy the fields into the controls, so the corrections above
    // must already be in place.
    TransferDataToWindow();
}

// Runs after the validators have read the controls, so a name that is already filled in is kept.
// Otherwise it takes the selected entry, or entry 0 without a selection, because GetString needs a
// valid index. With an empty font list the name stays empty.
void CBubbleSettingsDlg::OnOK()
{
    if (!m_FontName.empty() || !m_pFontName || m_pFontName->GetCount() == 0)
        return;
    const int font = m_pFontName->GetSelection();
    m_FontName = m_pFontName->GetString(font != wxNOT_FOUND ? static_cast<unsigned>(font) : 0);
}

// Stores the number, not the index: entry 11 gives 18. A bad index or a text that is no number
// leaves m_FontSize as it was.
void CBubbleSettingsDlg::OnFontSizeSelected(wxCommandEvent& event)
{
    const int entry = event.GetSelection();
    long size = 0;
    if (entry >= 0 && entry < static_cast<int>(m_pFontSize->GetCount()) &&
        m_pFontSize->GetString(static_cast<unsigned>(entry)).ToLong(&size))
        m_FontSize = static_cast<int>(size);
    event.Skip();
}

// Reads the picker instead of the event. OnOK does not look at the pickers, so this is where the
// new colour gets into the field; the three handlers below work the same way.
void CBubbleSettingsDlg::OnColorSelected(wxColourPickerEventEx& event)
{
    m_TextColor = m_pTextColor->GetCurColor();
    event.Skip();
}

void CBubbleSettingsDlg::OnHintColorSelected(wxColourPickerEventEx& event)
{
    m_HintColor = m_pHintColor->GetCurColor();
    event.Skip();
}

void CBubbleSettingsDlg::OnErrorColorSelected(wxColourPickerEventEx& event)
{
    m_ErrorColor = m_pErrorColor->GetCurColor();
    event.Skip();
}

void CBubbleSettingsDlg::OnBorderColorSelected(wxColourPickerEventEx& event)
{
    m_BorderColor = m_pBorderColor->GetCurColor();
    event.Skip();
}

// Fills only the fields; the controls show them after OnInitDialog. Some names differ between the
// two sides: m_bubbleClass is m_BubbleType and m_noHint is m_ErrorsOnly. A new setting needs a
// line here and one in GetStyle.
void CBubbleSettingsDlg::SetStyle(const CBubbleStyle& style)
{
    m_Effect = style.m_effect;
    m_BubbleType = style.m_bubbleClass;
    m_ErrorsOnly = style.m_noHint;
    m_OffsetX = style.m_offsetX;
    m_OffsetY = style.m_offsetY;
    m_Position = style.m_position;
    m_FontSize = style.m_fontSize;
    m_FontStyle = style.m_fontStyle;
    m_FontName = style.m_fontFamily;
    m_TextColor = style.m_colorText;
    m_HintColor = style.m_colorHint;
    m_ErrorColor = style.m_colorError;
    m_BorderColor = style.m_colorBorder;
}

// Reads the fields, not the controls, so it belongs after the validators and OnOK have run.
// Members of the record that are not assigned here keep their values.
void CBubbleSettingsDlg::GetStyle(CBubbleStyle& style) const
{
    style.m_effect = m_Effect;
    style.m_bubbleClass = m_BubbleType;
    style.m_noHint = m_ErrorsOnly;
    style.m_offsetX = m_OffsetX;
    style.m_offsetY = m_OffsetY;
    style.m_position = m_Position;
    style.m_fontSize = m_FontSize;
    style.m_fontStyle = m_FontStyle;
    style.m_fontFamily = m_FontName;
    style.m_colorText = m_TextColor;
    style.m_colorHint = m_HintColor;
    style.m_colorError = m_ErrorColor;
    style.m_colorBorder = m_BorderColor;
}
