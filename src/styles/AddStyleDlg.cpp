/*
 * Edits a style as rows of a property grid. OnInitDialog builds the rows from m_Style, and each
 * accepted change goes through ApplyValue straight back into m_Style, without waiting for OK. The
 * translated label of a row is also its name, and ApplyValue finds the field by it, so a label
 * must be spelled the same in both methods and be unique in the grid. Copy and paste from the
 * right-click menu work on a row's text, and a paste is sent through the grid as a change so that
 * it is stored in the same way.
 */
#include "styles/AddStyleDlg.h"

#include "document/SpinRowEditor.h"
#include "dialogs/WindowsSettings.h"
#include "document/ColourPropertyZqe.h"
#include "document/FilePropertyEx.h"
#include "foundation/ColorFunctions.h"
#include "foundation/DialogFunctions.h"
#include "foundation/StringFunctions.h"

#include <wx/clipbrd.h>
#include <wx/fontenum.h>
#include <wx/menu.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CAddStyleDlg, CZelvanDialog);

wxBEGIN_EVENT_TABLE(CAddStyleDlg, CZelvanDialog)
    EVT_PG_CHANGED(CAddStyleDlg::ID_ADDSTYLE_GRID, CAddStyleDlg::OnPropertyGridChange)
    EVT_PG_RIGHT_CLICK(CAddStyleDlg::ID_ADDSTYLE_GRID, CAddStyleDlg::OnPropertyGridRightClick)
wxEND_EVENT_TABLE()

const int CAddStyleDlg::nFontSizes[26] = {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 20,
                                          22, 24, 26, 28, 32, 36, 40, 48, 56, 64, 72, 80, 96};

namespace
{
// A choice list whose first entry is empty.
wxPGChoices AddStyleChoices(std::initializer_list<wxString> entries)
{
    // Entry 0 stands for "not set" and the real entries count from 1, so callers can pass a stored
    // number of 0 straight through.
    wxPGChoices choices;
    choices.Add(wxString());
    for (const wxString& entry : entries)
        choices.Add(entry);
    return choices;
}

// The entry whose text equals text exactly, else the empty entry.
int AddStyleChoiceIndex(const wxPGChoices& choices, const wxString& text)
{
    // The result 0 covers both an empty text and one that is not offered. A font size of "12"
    // gives 7, behind the empty entry and the sizes 6 to 11; "17" is not in the list and gives 0.
    for (unsigned i = 0; i < choices.GetCount(); ++i)
        if (choices.GetLabel(i) == text)
            return static_cast<int>(i);
    return 0;
}

// The sub-rows of "Margin" and "Padding", in order.
const char* const AddStyleSides[] = {wxTRANSLATE("top"), wxTRANSLATE("right"), wxTRANSLATE("bottom"),
                                     wxTRANSLATE("left")};
} // namespace

CAddStyleDlg::CAddStyleDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CAddStyleDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* column = new wxBoxSizer(wxVERTICAL);
    top->Add(column, 1, wxEXPAND | wxALL, 5);
    // Makes the grid library's additional editors, such as the spin control, available before
    // OnInitDialog creates rows.
    wxPropertyGrid::RegisterAdditionalEditors();
    m_pPropertyGrid = new wxPropertyGrid(this, ID_ADDSTYLE_GRID, wxDefaultPosition,
                                         ConvertDialogToPixels(wxSize(200, 200)), wxPG_SPLITTER_AUTO_CENTER);
    m_pPropertyGrid->SetMarginColour(wxColour(242, 245, 249));
    m_pPropertyGrid->SetCaptionBackgroundColour(wxColour(242, 245, 249));
    m_pPropertyGrid->SetCaptionTextColour(wxColour(98, 112, 128));
    m_pPropertyGrid->SetLineColour(wxColour(223, 223, 223));
    m_pPropertyGrid->SetSelectionBackgroundColour(wxColour(111, 166, 222));
    column->Add(m_pPropertyGrid, 1, wxEXPAND | wxALL, 6);
    AddStandardButtons(this, column, wxALL);
    // The button is looked up among the existing windows, so this has to follow
    // AddStandardButtons.
    SetDefaultItem(FindWindow(wxID_CANCEL));
}

// Rebuilds all rows from m_Style. A row goes under the category appended last, so the order of the
// calls decides the grouping. The grid owns the properties handed to it.
void CAddStyleDlg::OnInitDialog()
{
    wxPropertyGrid* grid = m_pPropertyGrid;
    // Without this a second call would add every row again under names already in use.
    grid->Clear();
    const CStyle& s = m_Style;

    // With emptyWhenUnset, an invalid colour leaves the row blank instead of showing some colour
    // as if it had been chosen.
    auto colourRow = [grid](const wxString& label, const wxColour& colour, bool emptyWhenUnset) {
        wxPGProperty* row = grid->Append(new wxColourPropertyZqe(label, wxPG_LABEL, colour));
        if (emptyWhenUnset && !colour.IsOk())
            row->SetValueToUnspecified();
    };
    // The limits are attributes of the property, so they also hold for typed numbers and not just
    // for the spin buttons. The row is returned for further settings, such as a help text.
    auto numberRow = [grid](const wxString& label, int value, int minimum, int maximum) {
        wxPGProperty* row = grid->Append(new wxIntProperty(label, wxPG_LABEL, value));
        grid->SetPropertyEditor(row, wxPGSpinRowEditor::Get());
        row->SetAttribute(wxPG_ATTR_MIN, minimum);
        row->SetAttribute(wxPG_ATTR_MAX, maximum);
        return row;
    };
    // index is a position in choices, with 0 for the empty entry.
    auto choiceRow = [grid](const wxString& label, wxPGChoices choices, int index) {
        grid->Append(new wxEnumProperty(label, wxPG_LABEL, choices, index));
    };

    grid->Append(new wxPropertyCategory(_("General")));
    grid->Append(new wxStringProperty(_("Name"), wxPG_LABEL, s.Name));
    grid->Append(new wxStringProperty(_("CustomStyles"), wxPG_LABEL, s.CustomStyles));

    grid->Append(new wxPropertyCategory(_("Background")));
    colourRow(_("BackgroundColor"), s.BackgroundColor, true);
    grid->Append(new wxFilePropertyEx(_("BackgroundImage"), wxPG_LABEL, s.BackgroundImage));
    choiceRow(_("HorizontalAlignment"), AddStyleChoices({_("Left"), _("Center"), _("Right")}),
              s.HorizontalAlignment);
    // The position is what gets stored: "repeat-x" is 3, after the empty entry, "no-repeat" and
    // "repeat". Reordering or inserting entries would change the meaning of saved numbers. The
    // alignment lists are stored the same way, so their translated texts never reach the style.
    choiceRow(_("Repeat"), AddStyleChoices({"no-repeat", "repeat", "repeat-x", "repeat-y"}), s.Repeat);
    choiceRow(_("VerticalAlignment"), AddStyleChoices({_("Top"), _("Middle"), _("Bottom")}), s.VerticalAlignment);

    grid->Append(new wxPropertyCategory(_("Border")));
    colourRow(_("BorderColor"), s.BorderColor, true);
    numberRow(_("BorderRadius"), s.BorderRadius, 0, 99)->SetHelpString(_("Specifies the radius of the border."));
    choiceRow(_("BorderStyle"),
              AddStyleChoices({"none", "dotted", "dashed", "solid", "double", "groove", "ridge", "inset", "outset"}),
              s.BorderStyle);
    grid->Append(new wxStringProperty(_("BorderWidth"), wxPG_LABEL, s.BorderWidth));

    grid->Append(new wxPropertyCategory(_("Font")));
    // Positions are 0 for empty, 1 for "true" and 2 for "false", and GetBoolIndex has to answer in
    // these terms. Unlike the numbered lists, these rows store the text, so the words stay
    // untranslated.
    const wxPGChoices yesNo = AddStyleChoices({"true", "false"});
    choiceRow(_("Bold"), yesNo, GetBoolIndex(s.Bold));
    choiceRow(_("Italic"), yesNo, GetBoolIndex(s.Italic));
    // The web-safe families are offered by name whether or not they are
    // installed; the other installed faces only when the setting allows.
    const bool webSafeOnly = CWindowsSettings::WebSafeFonts ? CWindowsSettings::WebSafeFonts() : true;
    // When only web-safe families are wanted, which is also the case while no WebSafeFonts
    // function is set, the installed fonts are not enumerated.
    wxPGChoices faces;
    faces.Add(wxString());
    for (const wxString& face :
         GetFontFaceChoices(webSafeOnly ? wxArrayString() : wxFontEnumerator::GetFacenames(), webSafeOnly))
        faces.Add(face);
    // A font that is not in the list shows as the empty entry, but m_Style.FontName keeps it until
    // the row is changed.
    choiceRow(_("FontName"), faces, AddStyleChoiceIndex(faces, s.FontName));
    wxPGChoices sizes;
    sizes.Add(wxString());
    for (int size : nFontSizes)
        sizes.Add(wxString::Format("%d", size));
    choiceRow(_("FontSize"), sizes, AddStyleChoiceIndex(sizes, s.FontSize));
    choiceRow(_("StrikeOut"), yesNo, GetBoolIndex(s.StrikeOut));
    colourRow(_("TextColor"), s.TextColor, true);
    choiceRow(_("Underline"), yesNo, GetBoolIndex(s.Underline));

    // The value "<composed>" makes the grid form the parent's text from its sub-rows. The values
    // must come in the order of AddStyleSides, whose words are only marked for translation there
    // and are translated here, when the catalogue is in use.
    auto sidesRow = [grid](const wxString& label, const wxString* values[4]) {
        wxPGProperty* row = grid->Append(new wxStringProperty(label, wxPG_LABEL, "<composed>"));
        for (int k = 0; k < 4; ++k)
            grid->AppendIn(row, new wxStringProperty(wxGetTranslation(AddStyleSides[k]), wxPG_LABEL, *values[k]));
        // Locks the combined text only; without wxPG_DONT_RECURSE the four sides could not be
        // edited either.
        grid->SetPropertyReadOnly(row, true, wxPG_DONT_RECURSE);
        return row;
    };
    const wxString* margins[4] = {&s.MarginTop, &s.MarginRight, &s.MarginBottom, &s.MarginLeft};
    const wxString* paddings[4] = {&s.PaddingTop, &s.PaddingRight, &s.PaddingBottom, &s.PaddingLeft};
    wxPGProperty* margin = sidesRow(_("Margin"), margins);
    wxPGProperty* padding = sidesRow(_("Padding"), paddings);

    grid->Append(new wxPropertyCategory(_("Shadow")));
    colourRow(_("ShadowColor"), s.ShadowColor, false);
    numberRow(_("ShadowBlur"), s.ShadowBlur, 0, 99);
    // Offsets may be negative, unlike the blur and the border radius, which start at 0.
    numberRow(_("Offset X"), s.ShadowOffsetX, -99, 99);
    numberRow(_("Offset Y"), s.ShadowOffsetY, -99, 99);

    grid->Collapse(margin);
    grid->Collapse(padding);
}

void CAddStyleDlg::OnPropertyGridChange(wxPropertyGridEvent& event)
{
    if (wxPGProperty* property = event.GetProperty())
        ApplyValue(property);
}

// Stores one row's value in the matching field of m_Style and tells whether it did. A row without
// a value, such as a blank colour, is turned away first because the conversions below need one;
// its field stays as it is.
bool CAddStyleDlg::ApplyValue(wxPGProperty* property)
{
    if (!property || property->IsValueUnspecified() || property->GetValue().IsNull())
        return false;
    CStyle& s = m_Style;
    const wxVariant value = property->GetValue();

    // Sub-rows of "Margin" and "Padding": matched by their parent's and their
    // own label, so that they are found under any catalogue.
    wxPGProperty* parent = property->GetParent();
    // Rows directly under a category are ordinary rows, so only a parent that is a real property
    // marks a side of "Margin" or "Padding". The grid calls such a row "Margin.top" in full, which
    // is why the base names are compared.
    if (parent && !parent->IsCategory() && !parent->IsRoot())
    {
        wxString* margins[4] = {&s.MarginTop, &s.MarginRight, &s.MarginBottom, &s.MarginLeft};
        wxString* paddings[4] = {&s.PaddingTop, &s.PaddingRight, &s.PaddingBottom, &s.PaddingLeft};
        wxString** fields = parent->GetBaseName() == _("Margin")    ? margins
                            : parent->GetBaseName() == _("Padding") ? paddings
                                                                    : nullptr;
        if (!fields)
            return false;
        for (int k = 0; k < 4; ++k)
            if (property->GetBaseName() == wxGetTranslation(AddStyleSides[k]))
            {
                *fields[k] = property->GetValueAsString();
                return true;
            }
        return false;
    }

    // Categories add no prefix to a row's name, so this is the plain label. The three tables below
    // group the fields by how the value is converted.
    const wxString name = property->GetName();
    const struct
    {
        wxString label;
        wxString* field;
    } texts[] = {{_("Name"), &s.Name},           {_("CustomStyles"), &s.CustomStyles},
                 {_("BackgroundImage"), &s.BackgroundImage}, {_("BorderWidth"), &s.BorderWidth},
                 {_("Bold"), &s.Bold},           {_("Italic"), &s.Italic},
                 {_("StrikeOut"), &s.StrikeOut}, {_("Underline"), &s.Underline},
                 {_("FontName"), &s.FontName},   {_("FontSize"), &s.FontSize}};
    for (const auto& row : texts)
        if (name == row.label)
        {
            // A choice stores the chosen entry's text, a text row its text.
            *row.field = wxDynamicCast(property, wxEnumProperty) ? property->GetValueAsString() : value.GetString();
            return true;
        }
    const struct
    {
        wxString label;
        wxColour* field;
    } colours[] = {{_("BackgroundColor"), &s.BackgroundColor},
                   {_("BorderColor"), &s.BorderColor},
                   {_("TextColor"), &s.TextColor},
                   {_("ShadowColor"), &s.ShadowColor}};
    for (const auto& row : colours)
        if (name == row.label)
        {
            // This operator takes the colour out of the variant, although it reads as if it went
            // the other way.
            wxColour colour;
            colour << value;
            *row.field = colour;
            return true;
        }
    // For the four lists the value is the position of the chosen entry: "solid" as BorderStyle is
    // stored as 4, after the empty entry, "none", "dotted" and "dashed".
    const struct
    {
        wxString label;
        int* field;
    } numbers[] = {{_("HorizontalAlignment"), &s.HorizontalAlignment},
                   {_("Repeat"), &s.Repeat},
                   {_("VerticalAlignment"), &s.VerticalAlignment},
                   {_("BorderStyle"), &s.BorderStyle},
                   {_("BorderRadius"), &s.BorderRadius},
                   {_("ShadowBlur"), &s.ShadowBlur},
                   {_("Offset X"), &s.ShadowOffsetX},
                   {_("Offset Y"), &s.ShadowOffsetY}};
    for (const auto& row : numbers)
        if (name == row.label)
        {
            *row.field = static_cast<int>(value.GetLong());
            return true;
        }
    // Reached by names in none of the tables, such as "Margin" itself, whose sub-rows hold the
    // values.
    return false;
}

void CAddStyleDlg::OnPropertyGridRightClick(wxPropertyGridEvent& event)
{
    wxPGProperty* property = event.GetProperty();
    if (!property)
        return;
    wxMenu menu;
    menu.Append(wxID_COPY, _("Copy"));
    menu.Append(wxID_PASTE, _("Paste"));
    // Waits until the menu closes and returns the chosen id, so no menu handlers are needed.
    // Dismissing the menu gives wxID_NONE, which matches neither branch.
    const int chosen = GetPopupMenuSelectionFromUser(menu);
    if (chosen == wxID_COPY)
        CopyValue(property);
    else if (chosen == wxID_PASTE)
        PasteValue(property);
}

void CAddStyleDlg::CopyValue(wxPGProperty* property)
{
    const wxString text = property->GetValueAsString();
    if (!wxTheClipboard->Open())
        return;
    // The clipboard takes ownership of the data object, so it must be on the heap and is not
    // deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

void CAddStyleDlg::PasteValue(wxPGProperty* property)
{
    if (!wxTheClipboard->Open())
        return;
    wxString text;
    // Tells missing text from empty text: an empty string on the clipboard is still pasted.
    bool found = false;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT))
    {
        // Reading fills an object that stays ours, so a local one will do.
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data))
        {
            text = data.GetText();
            found = true;
        }
    }
    // Closed before the row changes, so the change handlers run while the clipboard is free again.
    wxTheClipboard->Close();
    if (!found)
        return;
    // Parses the text by the row's own rules. Text that it rejects leaves the old value, which is
    // then simply stored once more.
    property->SetValueFromString(text, wxPG_PROGRAMMATIC_VALUE);
    // Setting a value from code sends no event. This call does send one, and through
    // OnPropertyGridChange the pasted value reaches m_Style.
    m_pPropertyGrid->ChangePropertyValue(property, property->GetValue());
}
