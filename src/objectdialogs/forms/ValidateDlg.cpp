/*
 * Lets the user edit the validation rules of a text field, showing only the format group that
 * suits the chosen data type. CreateControls builds every group once and binds most controls to
 * settings through validators. OnInitDialog then repairs out-of-range choices, sets the enabling
 * and fills the match list from the page. Each change of mode or type is stored in its member
 * first and followed by EnableControls, which enables, shows and hides from those members. The
 * match list goes its own way, through m_matchIds.
 */
#include "objectdialogs/forms/ValidateDlg.h"

#include "document/ZelvanPage.h"
#include "foundation/DialogFunctions.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebTextArea.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

namespace
{
enum
{
    ID_LABEL = 5105,
    ID_DATA_TYPE = 11031,
    ID_MINIMUM = 10621,
    ID_MAXIMUM = 10623,
    ID_MATCH = 10633,
    ID_MATCH_ERROR = 10635,
    ID_LETTERS = 10603,
    ID_DIGITS = 10604,
    ID_WHITESPACE = 10605,
    ID_OTHER = 10606,
    ID_OTHER_CHARACTERS = 10607,
    ID_COMPARE1 = 10609,
    ID_VALUE1 = 10611,
    ID_COMPARE2 = 10613,
    ID_VALUE2 = 10615,
    ID_EXPRESSION = 10630,
    ID_AJAX_URL = 10627
};

// Positions in the mode, data type and comparison lists. Moving an entry in those tables without
// changing its number here would make the dialog react to the wrong choice.
enum
{
    ValidationModeHtml5 = 2,
    TypeText = 1,
    TypeNumber = 2,
    TypeAjax = 15,
    TypeCustom = 16,
    CompareLessOrEqual = 3,
    CompareGreaterOrEqual = 4
};

const int DataTypeCount = 17;
const int CompareCount = 7;

// dataType stores the position in this table, so a new entry in the middle would change the
// meaning of settings already stored. "AJAX" is entry 15 and "Custom" entry 16, counted from 0.
const char* const DataTypes[DataTypeCount] = {
    "No Constraints", "Text", "Number", "Email Address", "All Major Creditcards",
    "Creditcard - American Express", "Creditcard - Dinersclub", "Creditcard - Discover",
    "Creditcard - Mastercard", "Creditcard - Visa", "Date - ddmmyyyy", "Date - mmddyyyy",
    "Date - yyyymmdd", "IP Address", "URL", "AJAX", "Custom"};

const char* const Comparisons[CompareCount] = {
    "Don't care", "Less than", "Greater than", "Less than or equal to",
    "Greater than or equal to", "Equal to", "Not equal to"};

// Translation happens when the list is built, so the wording follows the display language while
// the stored positions stay the same.
wxArrayString Translated(const char* const* texts, int count)
{
    wxArrayString list;
    for (int i = 0; i < count; ++i)
        list.Add(wxGetTranslation(texts[i]));
    return list;
}

// A value outside a list's choices (a damaged record) opens as the first choice.
void ClampChoice(int& value, int count)
{
    // For the 17 data types, 0 to 16 stay as they are, while -1 and 17 become 0.
    if (value < 0 || value >= count)
        value = 0;
}
}

wxIMPLEMENT_DYNAMIC_CLASS(CValidateDlg, CValidateBaseDlg);

// The mode list and "Settings..." are routed by the base table. Its handler for the mode is
// virtual, so the event still reaches the override in this class.
wxBEGIN_EVENT_TABLE(CValidateDlg, CValidateBaseDlg)
    EVT_COMBOBOX(ID_DATA_TYPE, CValidateDlg::OnTypeSelected)
    EVT_COMBOBOX(ID_MATCH, CValidateDlg::OnMatchFieldSelected)
wxEND_EVENT_TABLE()

CValidateDlg::CValidateDlg()
    : CValidateBaseDlg(3)
    , page(nullptr)
    , isEditbox(false)
    , m_pDataType(nullptr)
    , m_pMatch(nullptr)
    , m_pCompare1(nullptr)
    , m_pCompare2(nullptr)
    , m_pLetters(nullptr)
    , m_pDigits(nullptr)
    , m_pWhitespace(nullptr)
    , m_pOther(nullptr)
    , m_pOtherCharacters(nullptr)
    , m_pMinimum(nullptr)
    , m_pMaximum(nullptr)
    , m_pMatchError(nullptr)
    , m_pTextGroup(nullptr)
    , m_pNumberGroup(nullptr)
    , m_pAjaxGroup(nullptr)
    , m_pExpressionGroup(nullptr)
{
}

CValidateDlg::CValidateDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
    : CValidateDlg()
{
    Create(parent, id, caption, pos, size, style);
}

// The lambdas each create one control or sizer, add it to the given parent and, except for labels,
// return it. The order of the calls is the order on screen, and creation order also sets the tab
// order.
void CValidateDlg::CreateControls()
{
    const int labelWidth = ConvertDialogToPixels(wxSize(50, -1)).x;
    const int listWidth = ConvertDialogToPixels(wxSize(97, -1)).x;
    const wxSize smallBox = ConvertDialogToPixels(wxSize(40, 12));
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;

    auto label = [&](wxSizer* row, const wxString& text, bool fixedWidth) {
        row->Add(new wxStaticText(this, ID_LABEL, text, wxDefaultPosition,
                                  fixedWidth ? wxSize(labelWidth, -1) : wxDefaultSize),
                 0, centred, 5);
    };
    // A proportion of 0 keeps the list at its given width; 1 lets it take the free width of the
    // row. The text boxes follow the same rule.
    auto list = [&](wxSizer* row, int id, const wxArrayString& choices, int proportion) {
        auto* box = new wxComboBox(this, id, wxEmptyString, wxDefaultPosition, wxSize(listWidth, -1), choices,
                                   wxCB_READONLY);
        row->Add(box, proportion, centred, 5);
        return box;
    };
    auto textBox = [&](wxSizer* row, int id, const wxSize& size, int proportion) {
        auto* box = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, size);
        row->Add(box, proportion, centred, 5);
        return box;
    };
    auto group = [&](wxSizer* parent, const wxString& title) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
        parent->Add(box, 0, wxEXPAND | wxALL, 5);
        return box;
    };
    auto newRow = [&](wxSizer* parent) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        parent->Add(row, 0, wxEXPAND);
        return row;
    };

    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND | wxALL, 5);

    // General
    wxSizer* box = group(inner, _("General"));
    AddModeRow(box, ID_LABEL);
    wxSizer* row = newRow(box);
    label(row, _("Data &type:"), true);
    m_pDataType = list(row, ID_DATA_TYPE, Translated(DataTypes, DataTypeCount), 0);
    AddErrorRow(box, ID_LABEL, _("&Error message:"), -1);

    // Data Length
    box = group(inner, _("Data Length"));
    row = newRow(box);
    auto* requiredBox = new wxCheckBox(this, wxID_ANY, _("Data required"));
    row->Add(requiredBox, 0, centred, 5);
    row->AddStretchSpacer();
    label(row, _("M&inimum:"), false);
    m_pMinimum = textBox(row, ID_MINIMUM, wxSize(smallBox.x, -1), 0);
    row->AddStretchSpacer();
    label(row, _("M&aximum:"), false);
    m_pMaximum = textBox(row, ID_MAXIMUM, wxSize(smallBox.x, -1), 0);

    // Match
    box = group(inner, _("Match"));
    row = newRow(box);
    label(row, _("This field must have the same value as:"), false);
    // Starts empty because its choices depend on the page; OnInitDialog fills it.
    m_pMatch = list(row, ID_MATCH, wxArrayString(), 1);
    row = newRow(box);
    label(row, _("Match error:"), true);
    m_pMatchError = textBox(row, ID_MATCH_ERROR, wxDefaultSize, 1);

    // Text Format
    m_pTextGroup = group(inner, _("Text Format"));
    row = newRow(m_pTextGroup);
    m_pLetters = new wxCheckBox(this, ID_LETTERS, _("&Letters"));
    row->Add(m_pLetters, 0, centred, 5);
    row->AddStretchSpacer();
    m_pDigits = new wxCheckBox(this, ID_DIGITS, _("&Digits"));
    row->Add(m_pDigits, 0, centred, 5);
    row->AddStretchSpacer();
    m_pWhitespace = new wxCheckBox(this, ID_WHITESPACE, _("&Whitespace"));
    row->Add(m_pWhitespace, 0, centred, 5);
    row->AddStretchSpacer();
    m_pOther = new wxCheckBox(this, ID_OTHER, _("&Other:"));
    row->Add(m_pOther, 0, centred, 5);
    m_pOtherCharacters = textBox(row, ID_OTHER_CHARACTERS, smallBox, 0);

    // Numeric Format
    const wxArrayString comparisons = Translated(Comparisons, CompareCount);
    m_pNumberGroup = group(inner, _("Numeric Format"));
    row = newRow(m_pNumberGroup);
    label(row, _("&Field must be:"), true);
    m_pCompare1 = list(row, ID_COMPARE1, comparisons, 0);
    row->AddStretchSpacer();
    label(row, _("&Value:"), false);
    // The value boxes need no member: no later step enables or fills them directly, and their
    // validators carry the text.
    wxTextCtrl* value1 = textBox(row, ID_VALUE1, smallBox, 0);
    row = newRow(m_pNumberGroup);
    label(row, _("And must &be:"), true);
    m_pCompare2 = list(row, ID_COMPARE2, comparisons, 0);
    row->AddStretchSpacer();
    label(row, _("Val&ue:"), false);
    wxTextCtrl* value2 = textBox(row, ID_VALUE2, smallBox, 0);

    // Custom Regular Expression
    m_pExpressionGroup = group(inner, _("Custom Regular Expression"));
    row = newRow(m_pExpressionGroup);
    label(row, _("&Value:"), true);
    wxTextCtrl* expression = textBox(row, ID_EXPRESSION, wxDefaultSize, 1);

    // AJAX
    m_pAjaxGroup = group(inner, _("AJAX"));
    row = newRow(m_pAjaxGroup);
    label(row, _("&URL:"), true);
    wxTextCtrl* ajax = textBox(row, ID_AJAX_URL, wxDefaultSize, 1);

    AddStandardButtons(this, inner, 0);
    SetSizer(outer);

    // Validators are attached last, when all controls exist. m_pMatch gets none: its position is
    // not what is stored, so OnMatchFieldSelected translates it into an object id instead.
    m_pDataType->SetValidator(wxGenericValidator(&dataType));
    requiredBox->SetValidator(wxGenericValidator(&required));
    m_pMinimum->SetValidator(wxGenericValidator(&minimumLength));
    m_pMaximum->SetValidator(wxGenericValidator(&maximumLength));
    m_pMatchError->SetValidator(wxGenericValidator(&matchErrorText));
    m_pLetters->SetValidator(wxGenericValidator(&allowLetters));
    m_pDigits->SetValidator(wxGenericValidator(&allowDigits));
    m_pWhitespace->SetValidator(wxGenericValidator(&allowWhitespace));
    m_pOther->SetValidator(wxGenericValidator(&allowOther));
    m_pOtherCharacters->SetValidator(wxGenericValidator(&otherCharacters));
    m_pCompare1->SetValidator(wxGenericValidator(&numberCompare1));
    value1->SetValidator(wxGenericValidator(&numberValue1));
    m_pCompare2->SetValidator(wxGenericValidator(&numberCompare2));
    value2->SetValidator(wxGenericValidator(&numberValue2));
    expression->SetValidator(wxGenericValidator(&customExpression));
    ajax->SetValidator(wxGenericValidator(&ajaxUrl));
}

// Works from validationMode and dataType alone, so callers must update those first. CreateControls
// must have run, since the pointers used here are not tested.
void CValidateDlg::EnableControls()
{
    CValidateBaseDlg::EnableControls();

    const bool text = dataType == TypeText;
    m_pLetters->Enable(text);
    m_pDigits->Enable(text);
    m_pWhitespace->Enable(text);
    m_pOther->Enable(text);
    m_pOtherCharacters->Enable(text);

    // An HTML5 number field takes its limits as min and max: the comparisons
    // are fixed to "greater than or equal" and "less than or equal". The
    // fields follow at once, so the dialog shows what OK hands back.
    const bool html5Number = validationMode == ValidationModeHtml5 && dataType == TypeNumber;
    if (html5Number)
    {
        // The earlier comparisons are overwritten, not remembered: after leaving HTML5 the lists
        // can be changed again but still show these two.
        numberCompare1 = CompareGreaterOrEqual;
        numberCompare2 = CompareLessOrEqual;
        // The lists are set along with the members because their validators read them back on OK
        // and would otherwise restore the old choice.
        m_pCompare1->SetSelection(numberCompare1);
        m_pCompare2->SetSelection(numberCompare2);
    }

    // Lengths and matching are open in every mode but HTML5, whereas the comparisons are locked
    // only when HTML5 meets the number type.
    const bool notHtml5 = validationMode != ValidationModeHtml5;
    m_pMinimum->Enable(notHtml5);
    m_pMaximum->Enable(notHtml5);
    m_pMatch->Enable(notHtml5);
    m_pMatchError->Enable(notHtml5);
    m_pCompare1->Enable(!html5Number);
    m_pCompare2->Enable(!html5Number);

    // At most one group remains visible. A type without its own settings, such as "Email Address"
    // at 3, hides all four.
    ShowGroup(1, dataType == TypeText);
    ShowGroup(2, dataType == TypeNumber);
    ShowGroup(3, dataType == TypeAjax);
    ShowGroup(4, dataType == TypeCustom);
}

// Groups are numbered 1 text, 2 number, 3 AJAX and 4 custom expression; another number does
// nothing.
void CValidateDlg::ShowGroup(int group, bool show)
{
    wxSizer* sizer = GetSizer();
    if (!sizer)
        return;
    wxSizer* box = nullptr;
    switch (group)
    {
    case 1:
        box = m_pTextGroup;
        break;
    case 2:
        box = m_pNumberGroup;
        break;
    case 3:
        box = m_pAjaxGroup;
        break;
    case 4:
        box = m_pExpressionGroup;
        break;
    default:
        return;
    }
    // The group sits inside the inner sizer, not directly in the dialog's own, so the search has
    // to be recursive to find it.
    sizer->Show(box, show, true);
    sizer->Layout();
    // Refits the window to its new minimum size, so the dialog grows or shrinks with the visible
    // group.
    sizer->SetSizeHints(this);
}

void CValidateDlg::OnInitDialog()
{
    // All four choices are repaired before EnableControls, which decides from the mode and the
    // type and may replace the comparisons.
    ClampChoice(validationMode, m_modeCount);
    ClampChoice(dataType, DataTypeCount);
    ClampChoice(numberCompare1, CompareCount);
    ClampChoice(numberCompare2, CompareCount);

    EnableControls();
    m_pDataType->Enable(true);

    m_pMatch->Clear();
    // m_matchIds runs parallel to the list: the entry at a position is the object id of the choice
    // there, and "(None)" at 0 has -1. Each Append needs its push_back, or later choices would
    // name the wrong object.
    m_matchIds.clear();
    m_pMatch->Append(_("(None)"));
    m_matchIds.push_back(-1);
    int selection = 0;
    // Without a page the list offers just "(None)".
    if (page)
    {
        for (CZelvanObject* object : page->Objects)
        {
            // Skipping other objects leaves no gaps, so a list position is not a position in
            // page->Objects.
            if (!wxDynamicCast(object, CWebEditbox) && !wxDynamicCast(object, CWebTextArea))
                continue;
            m_pMatch->Append(object->Name);
            m_matchIds.push_back(object->ObjectID);
            // The id was just added, so its position is the size less one. With an edit box 7 and
            // a text area 9 the ids are -1, 7, 9, and a matchObjectId of 9 selects position 2.
            if (object->ObjectID == matchObjectId)
                selection = static_cast<int>(m_matchIds.size()) - 1;
        }
    }
    m_pMatch->SetSelection(selection);
}

// Does the work of the base handler itself, because the data type has to be settled between
// storing the mode and the enabling.
void CValidateDlg::OnValidationModeSelected(wxCommandEvent& event)
{
    validationMode = event.GetSelection();
    if (!isEditbox)
    {
        // A text area has no HTML5 data types.
        if (validationMode == ValidationModeHtml5)
        {
            // Setting the selection from code sends no event, so OnTypeSelected does not run and
            // the member must be reset by hand. Both happen before EnableControls, which then
            // hides the group of the former type.
            m_pDataType->SetSelection(0);
            dataType = 0;
        }
        // The list opens again as soon as another mode is chosen, but the type stays at "No
        // Constraints".
        m_pDataType->Enable(validationMode != ValidationModeHtml5);
    }
    EnableControls();
    event.Skip();
}

void CValidateDlg::OnTypeSelected(wxCommandEvent& event)
{
    // Stored before the enabling, which picks the visible group from the member and not from the
    // list.
    dataType = event.GetSelection();
    EnableControls();
    event.Skip();
}

void CValidateDlg::OnMatchFieldSelected(wxCommandEvent& event)
{
    const int selection = event.GetSelection();
    // Position 0 is "(None)", and a missing selection is negative; both give -1, as does a
    // position beyond the ids.
    if (selection <= 0 || static_cast<size_t>(selection) >= m_matchIds.size())
        matchObjectId = -1;
    else
        matchObjectId = m_matchIds[static_cast<size_t>(selection)];
    event.Skip();
}
