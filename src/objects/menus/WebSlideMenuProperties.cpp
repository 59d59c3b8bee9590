// The slide menu's rows in the property inspector.

#include "objects/menus/WebSlideMenu.h"

#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/ColourPropertyZqe.h"
#include "document/PropertyRows.h"
#include "document/SpinRowEditor.h"
#include "objects/menus/SlideMenuItemsProperty.h"

namespace
{
// The style categories, in group order.
const char* const SlideMenuCategories[CWebSlideMenu::GroupCount] = {"Header Style", "Header Hover Style",
                                                                      "Item Style", "Item Hover Style"};

// The category a row stands in, or null.
wxPGProperty* SlideMenuCategoryOf(wxPGProperty* row)
{
    // Climbs until a category turns up, so it serves a plain row and a side nested in a margin
    // alike: top, then Margin, then Header Style. A null row, or one with no category above it,
    // gives null.
    wxPGProperty* parent = row ? row->GetParent() : nullptr;
    while (parent && !parent->IsCategory())
        parent = parent->GetParent();
    return parent;
}

// The side of a spacing that a child row's label names, or null.
int* SlideMenuSide(CWebSlideMenu::Spacing& spacing, const wxString& side)
{
    // Compared in translated form because PopulatePropertyGrid labels the child rows with the same
    // translated ids; an id changed in one place only would leave that side unstored. The pointer
    // aims into the caller's spacing, so writing through it changes the menu itself.
    if (side == wxGetTranslation("top"))
        return &spacing.Top;
    if (side == wxGetTranslation("right"))
        return &spacing.Right;
    if (side == wxGetTranslation("bottom"))
        return &spacing.Bottom;
    if (side == wxGetTranslation("left"))
        return &spacing.Left;
    return nullptr;
}
} // namespace

// Appends the base class's rows, one category for the whole menu and one for each style group.
// ApplyValue recognises rows by the translated ids and category labels used here, so a row added
// or renamed here needs the matching change there.
void CWebSlideMenu::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    // The order of the choices is the numbering of Animation: None 0, Slide 1, Fade 2. ApplyValue
    // stores the row's number as it comes, and the published script uses it as an index into its
    // effect names.
    AppendChoiceRow(page, "Animation", TranslatedChoices({"None", "Slide", "Fade"}), Animation,
                    "Specifies the animation effect.");
    AppendSpinRow(page, "BorderWidth", MenuBorderWidth, 0, 25, "Specifies the width of the border.");
    AppendSwitchRow(page, "ExpandOnMouseOver", ExpandOnHover, "Specifies whether the menu should expand on mouseover.");
    AppendFontNameRow(page, FontName, "Specifies the font name.");
    AppendFontSizeRow(page, FontSize, "Specifies the font size.");
    auto* items = new wxSlideMenuItemsProperty(wxGetTranslation("Items"), wxPG_LABEL);
    items->Document = Document;
    items->PageItem = PageItem;
    items->Object = this;
    AppendPropertyRow(page, items, "The items in the slidemenu.");
    page->SetPropertyAttribute(items, "Hint", _("Click the button to edit menu items"));
    // The row holds the list in a member of its own, and ApplyValue assigns it back to the menu.
    items->Items = Items;
    AppendSwitchRow(page, "SingleExpand", SingleExpand,
                    "Specifies whether only one folder can be open at the same time.");
    AppendSwitchRow(page, "EnableUpperCaseFolderNames", UpperCaseHeaders,
                    "Specifies whether to use uppercase folder names.");

    // The style rows repeat in the four categories; the grid's names are
    // unique, so each row is named after its category and shows its own
    // label.
    wxString prefix;
    // The name has to be set before the row is appended, since the grid files rows by name from
    // then on. The prefix is captured by reference, so the category set last counts: the Bold row
    // is named "Header Style: Bold" in the first group and "Item Style: Bold" in the third.
    auto styleRow = [&](wxPGProperty* row, const char* help) {
        row->SetName(prefix + row->GetLabel());
        return AppendPropertyRow(page, row, help);
    };
    auto colourRow = [&](const char* id, const wxColour& colour, const char* help) {
        const wxString label = wxGetTranslation(id);
        styleRow(new wxColourPropertyZqe(label, label, colour), help);
    };
    auto switchRow = [&](const char* id, bool value, const char* help) {
        styleRow(new wxBoolProperty(wxGetTranslation(id), wxPG_LABEL, value), help);
    };
    auto spacingRow = [&](const char* id, const Spacing& spacing, const char* help) {
        const wxString label = wxGetTranslation(id);
        // This special value makes the grid compose the row's text from its children, and
        // read-only keeps that text from being typed over, so the sides are edited in the child
        // rows.
        auto* row = new wxStringProperty(label, label, "<composed>");
        row->ChangeFlag(wxPG_PROP_READONLY, true);
        styleRow(row, help);
        const std::pair<const char*, int> sides[] = {
            {"top", spacing.Top}, {"right", spacing.Right}, {"bottom", spacing.Bottom}, {"left", spacing.Left}};
        for (const auto& side : sides)
        {
            wxPGProperty* child =
                page->AppendIn(row, new wxIntProperty(wxGetTranslation(side.first), wxPG_LABEL, side.second));
            page->SetPropertyEditor(child, wxPGSpinRowEditor::Get());
            page->SetPropertyAttribute(child, wxPG_ATTR_MIN, 0);
            page->SetPropertyAttribute(child, wxPG_ATTR_MAX, 99);
        }
    };
    for (int group = 0; group < GroupCount; ++group)
    {
        const GroupStyle& style = Styles[group];
        const bool header = group == GroupHeader || group == GroupHeaderHover;
        AppendCategoryRow(page, SlideMenuCategories[group], nullptr);
        prefix = wxGetTranslation(SlideMenuCategories[group]) + ": ";
        colourRow("BackgroundColor", style.BackgroundColor, "Specifies the color of the background.");
        switchRow("Bold", style.Bold, "Specifies whether to use Bold style.");
        colourRow("BorderColor", style.BorderColor, "Specifies the color of the border.");
        switchRow("Italic", style.Italic, "Specifies whether to use Italic style.");
        // The hover groups get no spacing rows: the menu keeps one margin and one padding for
        // headers and one of each for items, with or without the pointer.
        if (group == GroupHeader || group == GroupItem)
        {
            spacingRow("Margin", header ? HeaderMargin : ItemMargin, "Specifies the margin of the menu items.");
            spacingRow("Padding", header ? HeaderPadding : ItemPadding, "Specifies the padding of the menu items.");
        }
        colourRow("TextColor", style.TextColor,
                  header ? "Specifies the color of the header text." : "Specifies the color of the item text.");
        switchRow("Underline", style.Underline, "Specifies whether to use Underline style.");
    }
}

// Stores one edited row. The base class is asked first, and a row it takes ends the matter.
// Otherwise the category tells which style group is meant and the label which field. The result is
// true on every path, also when no row matched.
bool CWebSlideMenu::ApplyValue(wxPGProperty* property)
{
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxVariant value = property->GetValue();
    wxPGProperty* category = SlideMenuCategoryOf(property);
    const wxString categoryName = category ? category->GetLabel() : wxString();
    // The loop tests the first three categories, so Item Hover Style is what remains when none
    // matches. Rows under Misc get that group too, but they are stored or returned before the
    // style is written.
    int group = GroupItemHover;
    for (int g = GroupHeader; g < GroupItemHover; ++g)
        if (categoryName == wxGetTranslation(SlideMenuCategories[g]))
        {
            group = g;
            break;
        }
    // Style rows are found by their label (their names carry the category);
    // a side of "Margin" or "Padding" as "Margin.<side>".
    const bool styleRow = category && categoryName != wxGetTranslation("Misc");
    // In English, the row named "Item Style: Bold" becomes Bold with group 2, and the top side of
    // a header margin becomes Margin.top.
    wxString name = styleRow ? property->GetLabel() : property->GetName();
    wxPGProperty* parent = property->GetParent();
    if (styleRow && parent && !parent->IsCategory())
        name = parent->GetLabel() + "." + property->GetLabel();
    GroupStyle& style = Styles[group];
    const bool headerSpacing = categoryName == wxGetTranslation(SlideMenuCategories[GroupHeader]);

    // Set by changes to the list, font, border width, margins and paddings; colours, switches and
    // the animation leave it false.
    bool relayout = false;
    if (IsPropertyRow(name, "Items"))
    {
        if (auto* row = dynamic_cast<wxSlideMenuItemsProperty*>(property))
            Items = row->Items;
        relayout = true;
    }
    // A new face or size changes the captions' height: the menu is laid out
    // again so that it still holds them.
    else if (IsPropertyRow(name, "FontName"))
    {
        FontName = property->GetValueAsString();
        relayout = true;
    }
    else if (IsPropertyRow(name, "FontSize"))
    {
        long points = 0;
        // Text that is not a whole number gives 0: "12" is stored as 12, "12pt" as 0.
        FontSize = property->GetValueAsString().ToLong(&points) ? static_cast<int>(points) : 0;
        relayout = true;
    }
    else if (IsPropertyRow(name, "BorderWidth"))
    {
        MenuBorderWidth = static_cast<int>(value.GetLong());
        relayout = true;
    }
    else if (IsPropertyRow(name, "Animation"))
        Animation = static_cast<int>(value.GetLong());
    else if (IsPropertyRow(name, "ExpandOnMouseOver"))
        ExpandOnHover = value.GetBool();
    else if (IsPropertyRow(name, "SingleExpand"))
        SingleExpand = value.GetBool();
    else if (IsPropertyRow(name, "EnableUpperCaseFolderNames"))
        UpperCaseHeaders = value.GetBool();
    else if (!styleRow)
        return true;
    else if (IsPropertyRow(name, "BackgroundColor"))
        style.BackgroundColor << value;
    else if (IsPropertyRow(name, "TextColor"))
        style.TextColor << value;
    else if (IsPropertyRow(name, "BorderColor"))
        style.BorderColor << value;
    else if (IsPropertyRow(name, "Bold"))
        style.Bold = value.GetBool();
    else if (IsPropertyRow(name, "Italic"))
        style.Italic = value.GetBool();
    else if (IsPropertyRow(name, "Underline"))
        style.Underline = value.GetBool();
    else
    {
        // A side of a margin or padding; the composed row above it applies
        // all four sides.
        for (const char* id : {"Margin", "Padding"})
        {
            const wxString prefix = wxGetTranslation(id);
            const bool margin = wxString(id) == "Margin";
            Spacing& spacing = margin ? (headerSpacing ? HeaderMargin : ItemMargin)
                                      : (headerSpacing ? HeaderPadding : ItemPadding);
            // The dot keeps the two cases apart: Margin.top changes one side, while plain Margin
            // walks the children and stores each of them.
            if (name.StartsWith(prefix + "."))
            {
                if (int* side = SlideMenuSide(spacing, property->GetLabel()))
                {
                    *side = static_cast<int>(value.GetLong());
                    relayout = true;
                }
            }
            else if (name == prefix)
            {
                for (unsigned int i = 0; i < property->GetChildCount(); ++i)
                    if (int* side = SlideMenuSide(spacing, property->Item(i)->GetLabel()))
                        *side = static_cast<int>(property->Item(i)->GetValue().GetLong());
                relayout = true;
            }
        }
    }
    // Comes last so that the layout is worked out from the stored values, and runs once even when
    // four sides changed.
    if (relayout)
        Relayout();
    return true;
}
