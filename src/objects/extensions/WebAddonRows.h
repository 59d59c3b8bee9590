#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/string.h>

class CXmlElement;
class CZelvanDoc;
class CZelvanPageItem;
class wxPGProperty;
class wxPropertyGridInterface;

// Rows of an extension's typed values, shared by the inspector (one row per
// descriptor PROPERTY) and the data-set item dialog (one row per column
// definition). Type codes: 0 boolean, 1 colour, 2 text, 3 file, 4 font
// family, 5 font size, 6 image list, 7 options, 8 link, 9 data set, 10
// integer.

// The font sizes a font-size row offers, in points.
constexpr int ExtensionFontSizes[] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The items of an "options" attribute: split at "|", a backslash before a
// "|" keeping it in the item.
wxArrayString AddonOptionItems(const wxString& options);
// The published value of the option labelled label: the text after the
// first "~" of the first item that has one and that label; label itself
// when there is none.
wxString AddonOptionValue(const wxString& options, const wxString& label);

// Where a row is shown and what it stores.
enum class AddonRowPlace
{
    Inspector, // stores option labels and colours as "#RRGGBB"
    Column     // stores option values and colours in the "colortype" form
};

// A name for a row labelled label that no row of the grid has yet: the
// label, or the label and a number. The grid refuses a name twice, and a
// package may repeat one of its own labels or one of the base rows.
wxString UniqueRowName(wxPropertyGridInterface* grid, const wxString& label);
// Appends the row of that type for definition, labelled label (under a name
// of UniqueRowName) and showing value, with help as its help text; null,
// nothing appended, for the list types and unknown codes. Link rows get doc
// and pageItem.
wxPGProperty* AppendAddonRow(wxPropertyGridInterface* grid, const CXmlElement* definition, int type,
                             const wxString& label, const wxString& value, const wxString& help, CZelvanDoc* doc,
                             CZelvanPageItem* pageItem, AddonRowPlace place);
// The text a row of that type stores for its current value.
wxString AddonRowText(const CXmlElement* definition, int type, wxPGProperty* row, AddonRowPlace place);
// A stored colour as its row shows it: "#" put in front when there is
// none, every "0x" and "0X" taken out; a colour name as it stands. Invalid
// when neither reads as a colour.
wxColour AddonRowColour(const wxString& value);
// A colour text ("#RRGGBB") in the form the definition's "colortype" asks
// for: 1 "0xRRGGBB", 2 "RRGGBB", anything else as it is.
wxString AddonColourForm(const CXmlElement* definition, const wxString& colour);
// True for a name a data-set column may give its value elements: letters,
// digits, "_", "-", "." and ":", not empty.
bool IsAddonElementName(const wxString& name);
