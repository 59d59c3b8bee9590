#pragma once

#include <initializer_list>

#include <wx/colour.h>
#include <wx/propgrid/property.h>
#include <wx/string.h>

class CZelvanObject;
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
