#pragma once

#include <initializer_list>

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/propgrid/property.h>
#include <wx/string.h>

class CZelvanObject;
class wxPropertyGrid;
class wxPropertyGridPage;

// Rows of the property inspector, appended to the page. Labels and help
// texts are translated; a row is named after its translated label.

// Appends the row with its help text (none when help is null).
wxPGProperty* AppendPropertyRow(wxPropertyGridPage* page, wxPGProperty* row, const char* help);
// A category; with blank its name takes a trailing blank, for a category
// that holds a row of its own name (the grid's names are unique).
wxPGProperty* AppendCategoryRow(wxPropertyGridPage* page, const char* id, const char* help, bool blank = false);
wxPGProperty* AppendChoiceRow(wxPropertyGridPage* page, const char* id, wxPGChoices choices, int value,
                              const char* help);
wxPGProperty* AppendTextRow(wxPropertyGridPage* page, const char* id, const wxString& value, const char* help);
wxPGProperty* AppendSwitchRow(wxPropertyGridPage* page, const char* id, bool value, const char* help);
// A number edited with a spin control between minimum and maximum.
wxPGProperty* AppendSpinRow(wxPropertyGridPage* page, const char* id, int value, int minimum, int maximum,
                            const char* help);
wxPGProperty* AppendColourRow(wxPropertyGridPage* page, const char* id, const wxColour& colour, const char* help);

// True when a row's name is that of the row id.
bool IsPropertyRow(const wxString& name, const char* id);

// A row by its id, and whether it is to be shown.
struct CShownRow
{
    const char* id;
    bool shown;
};
// Shows or hides each row; rows missing from the grid are skipped.
void ShowRows(wxPropertyGrid* grid, std::initializer_list<CShownRow> rows);

// The text of a choice row that also takes typing (wxEditEnumProperty): the
// label of the choice picked, or typed text that names a choice, arrives as
// the choice's number; other typed text arrives as it is. Either way this is
// the text the row shows.
wxString EditableChoiceText(const wxPGProperty* row);

// The translated labels, valued 0, 1, 2... in order.
wxPGChoices TranslatedChoices(std::initializer_list<const char*> labels);

// The application's gradient presets as choices, by their own names
// (untranslated), valued by position. selected becomes the position of the
// last preset named name, ignoring case; 0 when none is.
wxPGChoices GradientPresetChoices(const wxString& name, int& selected);

// The "Background" category with the object's fill rows: mode, colour,
// image, gradient colour, preset and style, and the image's alignment and
// repeat.
void AppendBackgroundRows(wxPropertyGridPage* page, const CZelvanObject& object);
// Takes the value of a row of AppendBackgroundRows into the object; false
// for any other row. modeChanged is set when the fill mode changed (the
// rows shown depend on it), imageChanged when the background image did.
bool ApplyBackgroundRow(CZelvanObject& object, wxPGProperty* property, bool& modeChanged, bool& imageChanged);

// The "Background" category of the kinds that fill only with a colour or a
// picture: mode (solid, image, transparent), colour, image and the image's
// alignment and repeat. ApplyBackgroundRow takes their values.
void AppendPlainBackgroundRows(wxPropertyGridPage* page, const CZelvanObject& object);

// --- Rows of the form fields (edit box, text area, file upload, buttons,
// combo box) ----------------------------------------------------------------

// Shows the background rows that the fill mode uses and hides the others;
// rows missing from the grid are skipped.
void ShowBackgroundRows(wxPropertyGrid* grid, int mode);

// The "Border" category: colour, radius (when withRadius), style and width.
void AppendBorderRows(wxPropertyGridPage* page, const CZelvanObject& object, bool withRadius);
// Takes the value of a border row into the object (a new radius drops the
// cached shadow); false for any other row.
bool ApplyBorderRow(CZelvanObject& object, wxPGProperty* property);

// The font fields of a form field, which the field classes hold under these
// names.
struct CFontRowFields
{
    wxString& fontName;
    int& fontSize;      // points
    bool& bold;
    bool& italic;
    bool& underline;
};

// The faces installed on the system, enumerated on the first call only;
// the same list afterwards.
const wxArrayString& InstalledFontFaces();
// The faces the font row offers: the web-safe families by name whether
// installed or not, and, unless only those are allowed, the installed faces,
// enumerated once per run. selected becomes the last entry equal to name; 0
// when none is. With webSafeOnly the web-safe families alone, whatever the
// setting.
wxPGChoices FontFaceRowChoices(const wxString& name, int& selected, bool webSafeOnly = false);
// The font sizes the font row offers, in points. selected becomes the
// position of size; 0 when it is not offered.
wxPGChoices FontSizeRowChoices(int size, int& selected);
// The "FontName" and "FontSize" rows over those choices, the face or size
// selected.
wxPGProperty* AppendFontNameRow(wxPropertyGridPage* page, const wxString& name, const char* help,
                               bool webSafeOnly = false);
wxPGProperty* AppendFontSizeRow(wxPropertyGridPage* page, int size, const char* help);
// The "Font" category: the text alignment (when withAlignment), bold,
// italic, face, size, text colour and underline; webSafeOnly as for
// FontFaceRowChoices.
void AppendFontRows(wxPropertyGridPage* page, const CZelvanObject& object, const CFontRowFields& font,
                    bool withAlignment, bool webSafeOnly = false);
// Takes the value of a font row into the object and its font fields; false
// for any other row.
bool ApplyFontRow(CZelvanObject& object, wxPGProperty* property, const CFontRowFields& font);

// The "Style" category with the row of the document's text styles, "(None)"
// first.
void AppendTextStyleRows(wxPropertyGridPage* page, const CZelvanObject& object);
// Takes the "Style" row into the object: "(None)" gives an empty style name.
// False for any other row.
bool ApplyTextStyleRow(CZelvanObject& object, wxPGProperty* property);

// The "Events " category with the row that opens the events dialog; a kind
// of 0 leaves the row's own.
void AppendEventRows(wxPropertyGridPage* page, CZelvanObject& object, int kind);
// The "Form Validation" category with the row that opens the validation
// dialog of the kind.
void AppendValidationRows(wxPropertyGridPage* page, CZelvanObject& object, int kind);

// Enables the look rows (fill, border and font rows) while no text style
// gives the look, and disables them while one does; rows missing from the
// grid are skipped.
void EnableLookRows(wxPropertyGrid* grid, const CZelvanObject& object);
