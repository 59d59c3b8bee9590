/*
 * Builds the property grid rows that object kinds share and writes edited rows back. The Append
 * functions create rows from an object's fields; the Apply functions take one changed row, find
 * its field by the row's name and return whether it was theirs, so a caller can try them in turn.
 * The name is the translated label, so a row must be appended, applied, shown and enabled under
 * the same id. Choice rows hold an entry's number; gradient presets, fonts, font sizes and text
 * styles are read back from the entry's text instead.
 */
#include "document/PropertyRows.h"

#include <wx/fontenum.h>
#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/DocumentSettings.h"
#include "document/EventsProperty.h"
#include "document/ValidateProperty.h"
#include "document/ColourPropertyZqe.h"
#include "document/FilePropertyEx.h"
#include "document/SpinRowEditor.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "foundation/ColorFunctions.h"
#include "foundation/GradientColor.h"

#include <iterator>

// Append hands the row to the page, which then owns it; the returned pointer is for further setup,
// not for deleting. A null help leaves the row without help text.
wxPGProperty* AppendPropertyRow(wxPropertyGridPage* page, wxPGProperty* row, const char* help)
{
    page->Append(row);
    if (help)
        page->SetPropertyHelpString(row, wxGetTranslation(help));
    return row;
}

// With blank, the category's name gets a trailing space while its label stays the same. A category
// "Style" can then hold a row "Style", and a lookup by that name finds the row.
wxPGProperty* AppendCategoryRow(wxPropertyGridPage* page, const char* id, const char* help, bool blank)
{
    const wxString label = wxGetTranslation(id);
    return AppendPropertyRow(page, new wxPropertyCategory(label, blank ? label + " " : label), help);
}

// value is the number given to an entry, not its label. The lists built in this file number their
// entries from 0, so number and position agree.
wxPGProperty* AppendChoiceRow(wxPropertyGridPage* page, const char* id, wxPGChoices choices, int value,
                              const char* help)
{
    return AppendPropertyRow(page, new wxEnumProperty(wxGetTranslation(id), wxPG_LABEL, choices, value), help);
}

wxPGProperty* AppendTextRow(wxPropertyGridPage* page, const char* id, const wxString& value, const char* help)
{
    return AppendPropertyRow(page, new wxStringProperty(wxGetTranslation(id), wxPG_LABEL, value), help);
}

wxPGProperty* AppendSwitchRow(wxPropertyGridPage* page, const char* id, bool value, const char* help)
{
    return AppendPropertyRow(page, new wxBoolProperty(wxGetTranslation(id), wxPG_LABEL, value), help);
}

wxPGProperty* AppendSpinRow(wxPropertyGridPage* page, const char* id, int value, int minimum, int maximum,
                            const char* help)
{
    // The editor and the limits are set through the page, so the row has to be in it first.
    wxPGProperty* row = AppendPropertyRow(page, new wxIntProperty(wxGetTranslation(id), wxPG_LABEL, value), help);
    page->SetPropertyEditor(row, wxPGSpinRowEditor::Get());
    page->SetPropertyAttribute(row, wxPG_ATTR_MIN, minimum);
    page->SetPropertyAttribute(row, wxPG_ATTR_MAX, maximum);
    return row;
}

wxPGProperty* AppendColourRow(wxPropertyGridPage* page, const char* id, const wxColour& colour, const char* help)
{
    // The label also serves as the name, which matches the rows made with wxPG_LABEL and lets
    // IsPropertyRow find this one.
    const wxString label = wxGetTranslation(id);
    return AppendPropertyRow(page, new wxColourPropertyZqe(label, label, colour), help);
}

// The row's name is a translated label, so id gets the same translation before the comparison. Ids
// used on one page need distinct translations, or one would match the other's row.
bool IsPropertyRow(const wxString& name, const char* id)
{
    return name == wxGetTranslation(id);
}

// The row can hold typed text or the number of a picked entry. Text comes back as it is; a number
// gives the label of the entry with that value. A null value, a missing choice list or a number
// without an entry gives an empty string.
wxString EditableChoiceText(const wxPGProperty* row)
{
    const wxVariant value = row->GetValue();
    if (value.IsNull())
        return wxString();
    if (value.GetType() == wxPG_VARIANT_TYPE_STRING)
        return value.GetString();
    const wxPGChoices& choices = row->GetChoices();
    // Index searches by the entry's value and returns its position, which is what GetLabel
    // expects.
    const int index = choices.IsOk() ? choices.Index(static_cast<int>(value.GetLong())) : wxNOT_FOUND;
    return index == wxNOT_FOUND ? wxString() : choices.GetLabel(static_cast<unsigned int>(index));
}

void ShowRows(wxPropertyGrid* grid, std::initializer_list<CShownRow> rows)
{
    if (!grid)
        return;
    // Rows the grid does not have are skipped, so one list can serve objects with different sets
    // of rows.
    for (const CShownRow& row : rows)
        if (wxPGProperty* property = grid->GetPropertyByName(wxGetTranslation(row.id)))
            grid->HideProperty(property, !row.shown);
}

// Numbers the labels from 0 in the order given: in "Left", "Center", "Right", "Center" is 1. The
// Apply functions store these numbers in the object, so a new label belongs at the end of its
// list; one put in the middle would shift the meaning of values already stored.
wxPGChoices TranslatedChoices(std::initializer_list<const char*> labels)
{
    wxPGChoices choices;
    int value = 0;
    for (const char* label : labels)
        choices.Add(wxGetTranslation(label), value++);
    return choices;
}

// selected becomes the position of the preset with this name, upper and lower case being equal. It
// stays 0 when no preset matches, and the list stays empty while the settings supply no presets.
wxPGChoices GradientPresetChoices(const wxString& name, int& selected)
{
    wxPGChoices choices;
    selected = 0;
    if (CDocumentSettings::GradientPresetNames)
    {
        const wxArrayString presets = CDocumentSettings::GradientPresetNames();
        for (size_t i = 0; i < presets.GetCount(); ++i)
        {
            const wxString& preset = presets[i];
            choices.Add(preset, static_cast<int>(i));
            if (preset.CmpNoCase(name) == 0)
                selected = static_cast<int>(i);
        }
    }
    return choices;
}

namespace
{
void AppendBackgroundImageRow(wxPropertyGridPage* page, const CZelvanObject& object)
{
    const wxString label = wxGetTranslation("BackgroundImage");
    AppendPropertyRow(page, wxFilePropertyEx::ForPictures(new wxFilePropertyEx(label, label, object.BackgroundImage)),
                      "Specifies the background image.");
}

// The rows that place the background image.
void AppendImagePlacementRows(wxPropertyGridPage* page, const CZelvanObject& object)
{
    AppendChoiceRow(page, "HorizontalAlignment", TranslatedChoices({"Left", "Center", "Right"}),
                    object.HorizontalAlignment, nullptr);
    AppendChoiceRow(page, "Repeat",
                    TranslatedChoices({"Repeat in both directions", "Repeat horizontally", "Repeat vertically",
                                       "No repeat"}),
                    object.Repeat, nullptr);
    AppendChoiceRow(page, "VerticalAlignment", TranslatedChoices({"Top", "Middle", "Bottom"}),
                    object.VerticalAlignment, nullptr);
}
} // namespace

// Appends the rows of all modes whatever the object's mode is; ShowBackgroundRows then hides those
// that do not apply.
void AppendBackgroundRows(wxPropertyGridPage* page, const CZelvanObject& object)
{
    AppendCategoryRow(page, "Background", nullptr);
    // The order fixes the numbers that ShowBackgroundRows tests: 0 "Solid", 1 "Image", 2
    // "Transparent", 3 "Gradient", 4 "Multicolor Gradient".
    AppendChoiceRow(page, "BackgroundMode",
                    TranslatedChoices({"Solid", "Image", "Transparent", "Gradient", "Multicolor Gradient"}),
                    object.BackgroundMode, "Specifies the fill effect.");
    AppendColourRow(page, "BackgroundColor", object.BackgroundColor, "Specifies the background color.");
    AppendBackgroundImageRow(page, object);
    AppendColourRow(page, "GradientColor", object.GradientColor, "Specifies the gradient color.");
    int selected = 0;
    const wxPGChoices gradients = GradientPresetChoices(object.GradientName, selected);
    AppendChoiceRow(page, "GradientName", gradients, selected, nullptr);
    wxPGChoices styles;
    // The list follows CGradientColor's own numbering, so the entry's number can be stored in
    // GradientStyle unchanged.
    for (int style = 0; style < CGradientColor::StyleCount; ++style)
        styles.Add(wxGetTranslation(CGradientColor::GetStyleName(style)), style);
    AppendChoiceRow(page, "GradientStyle", styles, object.GradientStyle, nullptr);
    AppendImagePlacementRows(page, object);
}

// False means that the row is not a background row and the object is unchanged. Both flags are
// cleared first, so they describe this call alone; after modeChanged the caller can pass the new
// mode to ShowBackgroundRows. The preset is stored by its name, the other choices by number.
bool ApplyBackgroundRow(CZelvanObject& object, wxPGProperty* property, bool& modeChanged, bool& imageChanged)
{
    modeChanged = imageChanged = false;
    const wxVariant value = property->GetValue();
    const wxString name = property->GetName();
    // Converted on demand, since only the two colour rows hold a colour in their value.
    auto colour = [&]() {
        wxColour c;
        c << value;
        return c;
    };
    if (IsPropertyRow(name, "BackgroundColor"))
        object.BackgroundColor = colour();
    else if (IsPropertyRow(name, "GradientColor"))
        object.GradientColor = colour();
    else if (IsPropertyRow(name, "BackgroundMode"))
    {
        object.BackgroundMode = value.GetLong();
        modeChanged = true;
    }
    else if (IsPropertyRow(name, "BackgroundImage"))
    {
        object.BackgroundImage = value.GetString();
        imageChanged = true;
    }
    else if (IsPropertyRow(name, "GradientName"))
        object.GradientName = property->GetValueAsString();
    else if (IsPropertyRow(name, "GradientStyle"))
        object.GradientStyle = value.GetLong();
    else if (IsPropertyRow(name, "HorizontalAlignment"))
        object.HorizontalAlignment = value.GetLong();
    else if (IsPropertyRow(name, "Repeat"))
        object.Repeat = value.GetLong();
    else if (IsPropertyRow(name, "VerticalAlignment"))
        object.VerticalAlignment = value.GetLong();
    else
        return false;
    return true;
}

// The three modes are the first three of AppendBackgroundRows in the same order, so 0 to 2 mean
// the same in both sets and ApplyBackgroundRow serves either.
void AppendPlainBackgroundRows(wxPropertyGridPage* page, const CZelvanObject& object)
{
    AppendCategoryRow(page, "Background", nullptr);
    AppendChoiceRow(page, "BackgroundMode", TranslatedChoices({"Solid", "Image", "Transparent"}),
                    object.BackgroundMode, "Specifies the fill effect.");
    AppendColourRow(page, "BackgroundColor", object.BackgroundColor, "Specifies the background color.");
    AppendBackgroundImageRow(page, object);
    AppendImagePlacementRows(page, object);
}

// ---------------------------------------------------------------------------
// Rows of the form fields

namespace
{
// The row's value is a position in this table, not the size: 12 points is entry 6. ApplyFontRow
// therefore reads the size from the label.
const int FontRowSizes[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 26, 28, 32, 36, 40, 48, 56, 64, 72, 80, 96};

// The rows a text style overrides, in order.
const char* const LookRowIds[] = {"BackgroundMode", "BackgroundColor", "BackgroundImage", "HorizontalAlignment",
                                  "Repeat", "VerticalAlignment", "GradientColor", "GradientStyle", "GradientName",
                                  "BorderStyle", "BorderColor", "BorderWidth", "BorderRadius", "Bold", "Italic",
                                  "FontName", "FontSize", "TextColor", "Underline"};

wxColour RowColour(const wxVariant& value)
{
    wxColour colour;
    colour << value;
    return colour;
}
} // namespace

// Mode 0 shows only the background colour, 1 the image and its three placement rows, 3 both
// colours and the gradient style, 4 the gradient style and the preset name. Mode 2, transparent,
// hides all eight rows. The mode row itself is not touched, so the user can switch back.
void ShowBackgroundRows(wxPropertyGrid* grid, int mode)
{
    if (!grid)
        return;
    const struct
    {
        const char* id;
        bool shown;
    } rows[] = {
        {"BackgroundColor", mode == 0 || mode == 3},
        {"BackgroundImage", mode == 1},
        {"HorizontalAlignment", mode == 1},
        {"Repeat", mode == 1},
        {"VerticalAlignment", mode == 1},
        {"GradientColor", mode == 3},
        {"GradientStyle", mode == 3 || mode == 4},
        {"GradientName", mode == 4},
    };
    // A page made with AppendPlainBackgroundRows has no gradient rows; the lookup gives null for
    // them and they are passed over.
    for (const auto& row : rows)
        if (wxPGProperty* property = grid->GetPropertyByName(wxGetTranslation(row.id)))
            grid->HideProperty(property, !row.shown);
}

// withRadius only decides whether the radius row exists. ApplyBorderRow needs no such switch, as
// it acts on whichever row it is handed.
void AppendBorderRows(wxPropertyGridPage* page, const CZelvanObject& object, bool withRadius)
{
    AppendCategoryRow(page, "Border", nullptr);
    AppendColourRow(page, "BorderColor", object.BorderColor, "Specifies the color of the border.");
    if (withRadius)
        AppendSpinRow(page, "BorderRadius", object.BorderRadius, 0, 99, "Specifies the radius of the border.");
    // The entry's number goes into BorderStyle, so 0 is "Default" and 3 is "Solid".
    AppendChoiceRow(page, "BorderStyle",
                    TranslatedChoices({"Default", "Dotted", "Dashed", "Solid", "Double", "Groove", "Ridge", "Inset",
                                       "Outset"}),
                    object.BorderStyle, "Specifies the style of the border.");
    AppendSpinRow(page, "BorderWidth", object.BorderWidth, 0, 99, "Specifies the width of the border.");
}

bool ApplyBorderRow(CZelvanObject& object, wxPGProperty* property)
{
    const wxVariant value = property->GetValue();
    const wxString name = property->GetName();
    if (IsPropertyRow(name, "BorderColor"))
        object.BorderColor = RowColour(value);
    else if (IsPropertyRow(name, "BorderStyle"))
        object.BorderStyle = value.GetLong();
    else if (IsPropertyRow(name, "BorderWidth"))
        object.BorderWidth = value.GetLong();
    else if (IsPropertyRow(name, "BorderRadius"))
    {
        object.BorderRadius = value.GetLong();
        // A new radius also discards the object's box shadow; the colour, style and width rows
        // leave it alone.
        object.DestroyBoxShadow();
    }
    else
        return false;
    return true;
}

// The list is filled on the first call and kept until the program ends, so a font installed
// meanwhile is not in it. The reference stays valid throughout.
const wxArrayString& InstalledFontFaces()
{
    // Enumerating the faces takes long; selecting an object must not.
    static const wxArrayString faces = wxFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false);
    return faces;
}

// Either the caller or the document settings can limit the list to web-safe faces. selected is the
// position of the name, compared with case, and stays 0 when the name is not listed.
wxPGChoices FontFaceRowChoices(const wxString& name, int& selected, bool webSafeOnly)
{
    webSafeOnly = webSafeOnly || (CDocumentSettings::WebSafeFonts && CDocumentSettings::WebSafeFonts());
    // An empty list goes in for web-safe faces, which spares the slow enumeration when its result
    // is not wanted.
    const wxArrayString faces = GetFontFaceChoices(webSafeOnly ? wxArrayString() : InstalledFontFaces(), webSafeOnly);
    wxPGChoices choices;
    selected = 0;
    for (size_t i = 0; i < faces.GetCount(); ++i)
    {
        choices.Add(faces[i], static_cast<int>(i));
        if (faces[i] == name)
            selected = static_cast<int>(i);
    }
    return choices;
}

// Size 12 sets selected to 6; a size that is not in the table, such as 17, leaves it at 0.
wxPGChoices FontSizeRowChoices(int size, int& selected)
{
    wxPGChoices sizes;
    selected = 0;
    for (size_t i = 0; i < std::size(FontRowSizes); ++i)
    {
        sizes.Add(wxString::Format("%d", FontRowSizes[i]), static_cast<int>(i));
        if (FontRowSizes[i] == size)
            selected = static_cast<int>(i);
    }
    return sizes;
}

wxPGProperty* AppendFontNameRow(wxPropertyGridPage* page, const wxString& name, const char* help, bool webSafeOnly)
{
    int selected = 0;
    const wxPGChoices choices = FontFaceRowChoices(name, selected, webSafeOnly);
    return AppendChoiceRow(page, "FontName", choices, selected, help);
}

wxPGProperty* AppendFontSizeRow(wxPropertyGridPage* page, int size, const char* help)
{
    int selected = 0;
    const wxPGChoices choices = FontSizeRowChoices(size, selected);
    return AppendChoiceRow(page, "FontSize", choices, selected, help);
}

// Bold, italic, underline, name and size come from font, so kinds that keep them in different
// members can share these rows. Alignment and text colour are read from the object itself.
void AppendFontRows(wxPropertyGridPage* page, const CZelvanObject& object, const CFontRowFields& font,
                    bool withAlignment, bool webSafeOnly)
{
    AppendCategoryRow(page, "Font", "The font used to display text in the object.");
    if (withAlignment)
        AppendChoiceRow(page, "Alignment", TranslatedChoices({"Left", "Center", "Right"}), object.HorizontalAlign,
                        nullptr);
    AppendSwitchRow(page, "Bold", font.bold, nullptr);
    AppendSwitchRow(page, "Italic", font.italic, nullptr);
    AppendFontNameRow(page, font.fontName, nullptr, webSafeOnly);
    AppendFontSizeRow(page, font.fontSize, nullptr);
    AppendColourRow(page, "TextColor", object.TextColor, "Specifies the text color.");
    AppendSwitchRow(page, "Underline", font.underline, nullptr);
}

// Counterpart of AppendFontRows with the same split: alignment and text colour go to the object,
// the rest is written through font, whose members can be assigned although it is passed as const.
bool ApplyFontRow(CZelvanObject& object, wxPGProperty* property, const CFontRowFields& font)
{
    const wxVariant value = property->GetValue();
    const wxString name = property->GetName();
    if (IsPropertyRow(name, "Alignment"))
        object.HorizontalAlign = value.GetLong();
    else if (IsPropertyRow(name, "Bold"))
        font.bold = value.GetBool();
    else if (IsPropertyRow(name, "Italic"))
        font.italic = value.GetBool();
    else if (IsPropertyRow(name, "FontName"))
        font.fontName = property->GetValueAsString();
    else if (IsPropertyRow(name, "FontSize"))
    {
        // The label is parsed because the row's value is only a position: entry 6 reads "12" and
        // stores 12. Text that is not a number keeps the old size, yet the row still counts as
        // handled.
        long points = 0;
        if (property->GetValueAsString().ToLong(&points))
            font.fontSize = static_cast<int>(points);
    }
    else if (IsPropertyRow(name, "TextColor"))
        object.TextColor = RowColour(value);
    else if (IsPropertyRow(name, "Underline"))
        font.underline = value.GetBool();
    else
        return false;
    return true;
}

// Entry 0 is "(None)" and style i of the document is entry i + 1, so the third style is entry 3.
// Without a document, or when it has no style of the object's name, "(None)" is selected.
void AppendTextStyleRows(wxPropertyGridPage* page, const CZelvanObject& object)
{
    // The blank keeps the category's name apart from that of the "Style" row below, which
    // ApplyTextStyleRow looks for.
    AppendCategoryRow(page, "Style", "Style properties", true);
    wxPGChoices styles;
    styles.Add(_("(None)"), 0);
    int selected = 0;
    if (object.Document)
    {
        for (size_t i = 0; i < object.Document->Styles.GetCount(); ++i)
        {
            const wxString& name = object.Document->Styles[i].Name;
            styles.Add(name, static_cast<int>(i) + 1);
            if (name == object.Style)
                selected = static_cast<int>(i) + 1;
        }
    }
    AppendChoiceRow(page, "Style", styles, selected,
                    "Specifies the style name (as defined in the Style Manager). This option will overwrite all "
                    "custom style settings for this object.");
}

// The style is stored by name, not by number, so reordering the document's styles does not change
// which one the object uses. An empty name means no style.
bool ApplyTextStyleRow(CZelvanObject& object, wxPGProperty* property)
{
    if (!IsPropertyRow(property->GetName(), "Style"))
        return false;
    // The first entry is "(None)", whatever a style may be called.
    const wxVariant value = property->GetValue();
    object.Style = value.GetLong() == 0 ? wxString() : property->GetValueAsString();
    return true;
}

// A chosen style overrides the look rows, so they are disabled but stay visible. The object's
// style is read only at the call, so call this once the rows are appended and again after
// ApplyTextStyleRow has changed it.
void EnableLookRows(wxPropertyGrid* grid, const CZelvanObject& object)
{
    if (!grid)
        return;
    for (const char* id : LookRowIds)
        if (wxPGProperty* property = grid->GetPropertyByName(wxGetTranslation(id)))
            grid->EnableProperty(property, object.Style.empty());
}

void AppendEventRows(wxPropertyGridPage* page, CZelvanObject& object, int kind)
{
    // The space at the end of "Events " gives the category a name different from that of the
    // "Events" row.
    AppendCategoryRow(page, "Events ", "Events properties");
    auto* events = new wxEventsProperty(wxGetTranslation("Events"), wxPG_LABEL);
    events->Document = object.Document;
    events->PageItem = object.PageItem;
    // The row keeps the object's address, so the object has to outlive the row.
    events->Object = &object;
    // A kind of 0 leaves the object type the row was constructed with.
    if (kind != 0)
        events->ObjectType = kind;
    AppendPropertyRow(page, events, "Trigger actions based on object events.");
    // Set through the page, hence only after the row was appended.
    page->SetPropertyAttribute(events, wxPG_ATTR_HINT, wxGetTranslation("(Collection)"));
}

// Unlike in AppendEventRows, kind is passed on even when it is 0. The category needs no added
// space, as "Form Validation" and "Validation" already differ. Here too the row refers to the
// object by address and must not outlive it.
void AppendValidationRows(wxPropertyGridPage* page, CZelvanObject& object, int kind)
{
    AppendCategoryRow(page, "Form Validation", nullptr);
    auto* validation = new wxValidateProperty(wxGetTranslation("Validation"), wxPG_LABEL);
    validation->Document = object.Document;
    validation->PageItem = object.PageItem;
    validation->Object = &object;
    validation->ObjectType = kind;
    AppendPropertyRow(page, validation, "Input validation.");
    page->SetPropertyAttribute(validation, wxPG_ATTR_HINT, wxGetTranslation("(Collection)"));
}
