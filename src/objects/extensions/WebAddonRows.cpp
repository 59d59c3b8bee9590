/*
 * Turns descriptor values into property grid rows and reads the rows back as text. AppendAddonRow
 * picks a row class by the PROPERTY's type code and AddonRowText reads the value by the same code,
 * so a type added to one switch needs a case in the other. Both should get the same place for a
 * row: Inspector rows give back option labels and plain colour text, while Column rows give back
 * the option's value and the colour form the definition asks for.
 */
#include "objects/extensions/WebAddonRows.h"

#include "document/SpinRowEditor.h"
#include "document/ColourPropertyZqe.h"
#include "document/FilePropertyEx.h"
#include "document/LinkProperty.h"
#include "document/PropertyRows.h"
#include "foundation/ColorFunctions.h"
#include "foundation/StringFunctions.h"
#include "foundation/XmlElement.h"

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/editors.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

#include <iterator>

namespace
{
// The choices of an options row and the one that shows value. Inspector
// rows match labels; column rows match an item's value or label (the whole
// item when it has no value) and show the matching label. The last match
// wins; -1 when nothing matched.
wxPGChoices AddonOptionChoices(const wxString& options, wxString& value, int& selected, AddonRowPlace place)
{
    wxPGChoices choices;
    selected = -1;
    wxString shown = value;
    const wxArrayString items = AddonOptionItems(options);
    for (size_t i = 0; i < items.size(); ++i)
    {
        // Choices added without a value are numbered from 0, so the item's index can later serve
        // as the enum row's value.
        const wxString label = SplitText(items[i], 0, L'~');
        choices.Add(label);
        bool match = label == value;
        if (place == AddonRowPlace::Column)
        {
            // With "Red~r|Green~g" in a column, the value "g" shows "Green" and selects 1; in the
            // inspector "g" matches nothing and stays as it is.
            const wxString published = SplitText(items[i], 1, L'~');
            match = published.empty() ? items[i] == value : (published == value || label == value);
        }
        if (match)
        {
            shown = label;
            selected = static_cast<int>(i);
        }
    }
    value = shown;
    return choices;
}

bool AddonHasAttribute(const CXmlElement* definition, const char* name)
{
    return !definition->GetAttribute(name).empty();
}
} // namespace

// Splits at each bar that has no backslash before it: "a|b\|c" gives "a" and "b|c". A backslash
// before another character is kept. Empty text gives one empty item, so the result is never empty.
wxArrayString AddonOptionItems(const wxString& options)
{
    wxArrayString items;
    wxString item;
    for (size_t i = 0; i < options.length(); ++i)
    {
        const wxUniChar c = options[i];
        if (c == '\\' && i + 1 < options.length() && options[i + 1] == '|')
        {
            item += '|';
            ++i;
        }
        else if (c == '|')
        {
            items.Add(item);
            item.clear();
        }
        else
            item += c;
    }
    items.Add(item);
    return items;
}

// Maps a label to the value after its tilde, the first match winning: with "Small~s|Large~l",
// "Large" gives "l". Text that matches no such label, such as an entry typed by the user, comes
// back unchanged.
wxString AddonOptionValue(const wxString& options, const wxString& label)
{
    for (const wxString& item : AddonOptionItems(options))
    {
        if (!item.Contains("~"))
            continue;
        if (item.BeforeFirst('~') == label)
            return item.AfterFirst('~').BeforeFirst('~');
    }
    return label;
}

// The result is invalid when the text is empty or reads as no colour, so callers must test IsOk.
wxColour AddonRowColour(const wxString& value)
{
    wxString text = value;
    if (!text.Contains("#"))
        text = "#" + text;
    // Hex digits contain no "x", so only a prefix goes: "0xFFEECC" became "#0xFFEECC" above and is
    // now "#FFEECC".
    text.Replace("0x", "");
    text.Replace("0X", "");
    wxColour colour(text);
    // A colour given by its name.
    if (!colour.IsOk() && !value.Contains("#"))
        colour = wxColour(value);
    return colour;
}

wxString AddonColourForm(const CXmlElement* definition, const wxString& colour)
{
    wxString colourType = definition->GetAttribute("colortype");
    colourType.Trim(true);
    // A package may give its default as "0xFFEECC" or "FFEECC", which a
    // browser does not take: a value that reads as a colour is written as
    // "#FFEECC" before the colour type makes it another form.
    const wxColour parsed = colour.empty() ? wxColour() : AddonRowColour(colour);
    wxString text = parsed.IsOk() ? RGB2String(parsed) : colour;
    if (colourType.empty())
        return text;
    // For "#FFEECC" kind 1 gives "0xFFEECC" and kind 2 gives "FFEECC"; another kind leaves the
    // text alone.
    const int kind = LeadingInteger(colourType);
    if (kind == 1)
        text.Replace("#", "0x");
    else if (kind == 2)
        text.Replace("#", "");
    return text;
}

// Tries the label, then "Label (2)", "Label (3)" and so on. The name is not reserved: append the
// row before asking for the next name, or two rows may get the same one.
wxString UniqueRowName(wxPropertyGridInterface* grid, const wxString& label)
{
    wxString name = label;
    for (int n = 2; grid->GetPropertyByName(name); ++n)
        name = wxString::Format("%s (%d)", label, n);
    return name;
}

// The row is appended after the switch; from then on the grid owns it and the returned pointer is
// only borrowed. A result of nullptr means the type has no row here and the grid is unchanged.
wxPGProperty* AppendAddonRow(wxPropertyGridInterface* grid, const CXmlElement* definition, int type,
                             const wxString& label, const wxString& value, const wxString& help, CZelvanDoc* doc,
                             CZelvanPageItem* pageItem, AddonRowPlace place)
{
    const wxString name = UniqueRowName(grid, label);
    wxPGProperty* row = nullptr;
    switch (type)
    {
    case 0:
        row = new wxBoolProperty(label, name, value == "true");
        break;
    case 1:
    {
        const wxColour colour = AddonRowColour(value);
        row = new wxColourPropertyZqe(label, name, colour.IsOk() ? colour : *wxWHITE);
        // White only fills the constructor's argument; a colour that cannot be read is shown as
        // unspecified, not as white.
        if (!colour.IsOk())
            row->SetValueToUnspecified();
        break;
    }
    case 2:
    {
        const int editType = LeadingInteger(definition->GetAttribute("edittype"));
        if (editType >= 1 && editType <= 3)
            row = new wxLongStringProperty(label, name, value);
        else
            row = new wxStringProperty(label, name, value);
        break;
    }
    case 3:
        row = new wxFilePropertyEx(label, name, value);
        break;
    case 4:
    {
        int selected = 0;
        wxPGChoices faces = FontFaceRowChoices(value, selected, true);
        row = new wxEnumProperty(label, name, faces, selected);
        break;
    }
    case 5:
    {
        wxPGChoices sizes;
        int selected = 0;
        const int points = LeadingInteger(value);
        for (size_t i = 0; i < std::size(ExtensionFontSizes); ++i)
        {
            sizes.Add(wxString::Format("%d", ExtensionFontSizes[i]));
            // A size outside the table leaves selected at 0, so the row shows the first size.
            if (ExtensionFontSizes[i] == points)
                selected = static_cast<int>(i);
        }
        row = new wxEnumProperty(label, name, sizes, selected);
        break;
    }
    case 7:
    {
        wxString shown = value;
        int selected = -1;
        wxPGChoices choices = AddonOptionChoices(definition->GetAttribute("options"), shown, selected, place);
        // An editable row keeps text that matches no choice; a fixed one falls back to choice 0,
        // which exists because AddonOptionItems gives at least one item.
        if (definition->GetAttribute("editable") == "1")
            row = new wxEditEnumProperty(label, name, choices, shown);
        else
            row = new wxEnumProperty(label, name, choices, selected < 0 ? 0 : selected);
        break;
    }
    case 8:
    {
        auto* link = new wxLinkProperty(label, name, value);
        link->Document = doc;
        link->PageItem = pageItem;
        link->UrlOnly = place == AddonRowPlace::Column;
        row = link;
        break;
    }
    case 10:
        row = new wxIntProperty(label, name, LeadingInteger(value));
        break;
    default:
        return nullptr;
    }

    grid->Append(row);
    grid->SetPropertyHelpString(row, help);
    if (type == 10)
    {
        grid->SetPropertyEditor(row, wxPGSpinRowEditor::Get());
        // Bounds only where the descriptor gives them.
        if (AddonHasAttribute(definition, "min"))
            grid->SetPropertyAttribute(row, wxPG_ATTR_MIN, LeadingInteger(definition->GetAttribute("min")));
        if (AddonHasAttribute(definition, "max"))
            grid->SetPropertyAttribute(row, wxPG_ATTR_MAX, LeadingInteger(definition->GetAttribute("max")));
    }
    return row;
}

wxString AddonRowText(const CXmlElement* definition, int type, wxPGProperty* row, AddonRowPlace place)
{
    const wxVariant value = row->GetValue();
    switch (type)
    {
    case 0:
        return value.GetBool() ? "true" : "false";
    case 1:
    {
        wxColour colour;
        // The variant may hold either of two types, and each needs its own conversion.
        if (value.GetType() == "wxColour")
            colour << value;
        else if (value.GetType() == "wxColourPropertyValue")
        {
            wxColourPropertyValue chosen;
            chosen << value;
            colour = chosen.m_colour;
        }
        const wxString text = RGB2String(colour);
        return place == AddonRowPlace::Column ? AddonColourForm(definition, text) : text;
    }
    case 2:
    case 3:
    case 8:
        return value.GetString();
    case 4:
    case 5:
        // An enum row's value is a number, not the text shown, so the text is asked for instead.
        return row->GetValueAsString();
    case 7:
    {
        const wxString text = EditableChoiceText(row);
        return place == AddonRowPlace::Column ? AddonOptionValue(definition->GetAttribute("options"), text) : text;
    }
    case 10:
        return ToString(static_cast<int>(value.GetLong()));
    default:
        return wxString();
    }
}

bool IsAddonElementName(const wxString& name)
{
    // The loop below would accept an empty name, as it finds no bad character in it.
    if (name.empty())
        return false;
    for (const wxUniChar c : name)
    {
        // Code values are compared, so only ASCII letters and digits pass, whatever the locale.
        const wxUint32 v = c.GetValue();
        const bool allowed = (v >= 'A' && v <= 'Z') || (v >= 'a' && v <= 'z') || (v >= '0' && v <= '9') ||
                             v == '_' || v == '-' || v == '.' || v == ':';
        if (!allowed)
            return false;
    }
    return true;
}
