// The menu bar's rows in the property inspector, and the theme data.

#include "objects/menus/WebMenuBar.h"

#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>

#include "document/ColourPropertyZqe.h"
#include "document/FilePropertyEx.h"
#include "document/PropertyRows.h"
#include "document/SpinRowEditor.h"
#include "foundation/ColorFunctions.h"
#include "foundation/DialogFunctions.h"
#include "foundation/SafePath.h"
#include "objects/menus/MenuBarItemsProperty.h"
#include "objects/menus/NavigationBarImageProperty.h"

namespace
{
// The style categories, in group order.
const char* const MenuBarCategories[CWebMenuBar::GroupCount] = {"Style Item", "Style Item Hover", "Style Sub Item",
                                                                  "Style Sub Item Hover"};

// Largest theme data file read.
constexpr wxFileOffset MenuBarMaxThemeDataBytes = 1024 * 1024;

// The entries of a shipped folder, in listing order: folders or files
// ("*.*"), no hidden ones.
wxArrayString MenuBarListFolder(const wxString& folder, bool folders)
{
    wxArrayString names;
    if (folder.empty() || !wxDirExists(folder))
        return names;
    wxDir dir(folder);
    wxString name;
    bool more = dir.IsOpened() && dir.GetFirst(&name, folders ? wxString() : wxString("*.*"),
                                                 folders ? wxDIR_DIRS : wxDIR_FILES);
    while (more)
    {
        names.Add(name);
        more = dir.GetNext(&name);
    }
    return names;
}

// The category row of that id, or null.
wxPGProperty* MenuBarFindCategory(wxPropertyGrid* grid, const char* id)
{
    if (!grid)
        return nullptr;
    // The lookup uses the translated name, because the rows are created with translated texts. The
    // category test keeps out an ordinary row that happens to have the same name.
    wxPGProperty* category = grid->GetProperty(wxGetTranslation(id));
    return category && category->IsCategory() ? category : nullptr;
}

// A row of the category by its id ("Padding.top" for a child row), or null.
wxPGProperty* MenuBarFindRow(wxPGProperty* category, const wxString& id)
{
    if (!category)
        return nullptr;
    wxPGProperty* row = category;
    // Goes down one level per part: "Padding.top" first finds the child labelled "Padding" and
    // then its child "top". The id is split before translation, so each part is translated alone.
    // Labels are compared because the names of the style rows carry their category as a prefix.
    wxStringTokenizer parts(id, ".");
    while (row && parts.HasMoreTokens())
    {
        const wxString label = wxGetTranslation(parts.GetNextToken());
        wxPGProperty* found = nullptr;
        for (unsigned int i = 0; i < row->GetChildCount() && !found; ++i)
            if (row->Item(i)->GetLabel() == label)
                found = row->Item(i);
        row = found;
    }
    return row;
}

// The category a row stands in, or null.
wxPGProperty* MenuBarCategoryOf(wxPGProperty* row)
{
    // Climbs past composed rows: for the side "top" the parent is "Padding", which is no category,
    // so the search goes on to the style category above it.
    wxPGProperty* parent = row ? row->GetParent() : nullptr;
    while (parent && !parent->IsCategory())
        parent = parent->GetParent();
    return parent;
}

// A whole number read from the start of the text ("12px" gives 12); 0
// without digits.
int MenuBarLeadingNumber(const wxString& text)
{
    size_t i = 0;
    while (i < text.length() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.length() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    // The value is capped after each digit, so a digit string of any length cannot overflow:
    // "99999999" gives 1000000. Reading stops at the first other character, so " -5pt" gives -5.
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), 1000000);
    return static_cast<int>(negative ? -value : value);
}

// A whole-number key; false when it is missing or not a number.
bool MenuBarReadNumber(wxFileConfig& config, const wxString& key, int& value)
{
    wxString text;
    long number = 0;
    // The whole text must be a number here, apart from blanks around it: "12px" fails, unlike in
    // MenuBarLeadingNumber. On failure value is not touched, so a caller can pass the current
    // setting in and keep it.
    if (!config.Read(key, &text) || !text.Trim(true).Trim(false).ToLong(&number) || number < -1000000
        || number > 1000000)
        return false;
    value = static_cast<int>(number);
    return true;
}
} // namespace

// Builds the rows in grid order: the base class's, "Misc", "Style" and then the four style
// categories. Hiding rows and filling in theme values come last, since both look up rows that must
// already exist. ApplyValue is the counterpart that reads the rows back, so a row added here needs
// a branch there.
void CWebMenuBar::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    // The row carries the item list itself. ApplyValue takes the edited list back from the row's
    // Items and not from the property value.
    auto* items = new wxMenuBarItemsProperty(wxGetTranslation("Items"), wxPG_LABEL);
    items->Document = Document;
    items->PageItem = PageItem;
    items->Object = this;
    items->Items = Items;
    AppendPropertyRow(page, items, "The items in the menubar.");
    page->SetPropertyAttribute(items, "Hint", _("Click the button to edit menu items"));
    // The choices stand in the order of the stored numbers, so a new layout belongs at the end of
    // the list.
    AppendChoiceRow(page, "Layout", TranslatedChoices({"Horizontal", "Vertical"}), Layout,
                    "Specifies the layout type.");
    AppendChoiceRow(page, "Effect", TranslatedChoices({"None", "Fading", "Sliding"}), Effect,
                    "Specifies the effect type.");

    AppendCategoryRow(page, "Style", "Style Properties.");
    AppendFontNameRow(page, Styles[GroupItem].FontName, nullptr);
    AppendFontSizeRow(page, FontSize, nullptr);
    AppendSpinRow(page, "Opacity", SubMenuOpacity, 0, 100, "Specifies the opacity of the sub menu.");
    {
        wxPGChoices themes;
        // Choice 0 is the generated theme, shown translated, and folder i gets the number i + 1.
        // ApplyValue depends on this when it treats 0 as UserDefinedTheme. A theme whose folder is
        // not listed shows as choice 0, while the Theme field keeps its name.
        themes.Add(wxGetTranslation(UserDefinedTheme), 0);
        int selected = 0;
        const wxArrayString folders = MenuBarListFolder(GetThemesFolder(), true);
        for (size_t i = 0; i < folders.size(); ++i)
        {
            themes.Add(folders[i], static_cast<int>(i + 1));
            if (folders[i] == Theme)
                selected = static_cast<int>(i + 1);
        }
        AppendPropertyRow(page, new wxEnumProperty(wxGetTranslation("Theme"), wxPG_LABEL, themes, selected),
                          "Specifies the theme for the menubar.");
    }

    // The style rows repeat in the four categories; the grid's names are
    // unique, so each row is named after its category and shows its own
    // label.
    const wxArrayString buttons = MenuBarListFolder(GetButtonsFolder(), false);
    wxString prefix;
    // The prefix is captured by reference, so the loop below only has to set it once per category.
    // The row gets its full name, such as "Style Item: Bold", before it enters the page.
    auto styleRow = [&](wxPGProperty* row, const char* help) {
        row->SetName(prefix + row->GetLabel());
        return AppendPropertyRow(page, row, help);
    };
    // Expects a row that is already in the page, which is why callers pass the result of an
    // append.
    auto spinRow = [&](wxPGProperty* row, int maximum) {
        page->SetPropertyEditor(row, wxPGSpinRowEditor::Get());
        page->SetPropertyAttribute(row, wxPG_ATTR_MIN, 0);
        page->SetPropertyAttribute(row, wxPG_ATTR_MAX, maximum);
    };
    auto buttonRow = [&](const wxString& image) {
        wxPGChoices choices;
        int selected = 0;
        for (size_t i = 0; i < buttons.size(); ++i)
        {
            // The numbers are only positions in the current folder listing. ApplyValue stores the
            // file name, so a folder with added or removed files does not shift the chosen
            // picture.
            choices.Add(buttons[i], static_cast<int>(i));
            if (buttons[i] == image)
                selected = static_cast<int>(i);
        }
        const wxString label = wxGetTranslation("ButtonImage");
        styleRow(new wxNavigationBarImageProperty(label, label, choices, selected),
                 "Specifies the image use for the button.");
    };
    auto padding = [&](const Spacing& spacing) {
        const wxString label = wxGetTranslation("Padding");
        // The value "<composed>" makes the grid build this row's text from its child rows. It is
        // read-only, so the padding is edited through the four sides.
        auto* row = new wxStringProperty(label, label, "<composed>");
        row->ChangeFlag(wxPG_PROP_READONLY, true);
        styleRow(row, "Specifies the padding of the menu items.");
        // The sides follow the order of CSS, top, right, bottom, left, which is not the member
        // order of Spacing.
        const std::pair<const char*, int> sides[] = {
            {"top", spacing.Top}, {"right", spacing.Right}, {"bottom", spacing.Bottom}, {"left", spacing.Left}};
        for (const auto& side : sides)
            spinRow(page->AppendIn(row, new wxIntProperty(wxGetTranslation(side.first), wxPG_LABEL, side.second)), 99);
        page->Collapse(row);
    };
    auto choiceRow = [&](const char* id, wxPGChoices choices, int value, const char* help) {
        styleRow(new wxEnumProperty(wxGetTranslation(id), wxPG_LABEL, choices, value), help);
    };
    auto colourRow = [&](const char* id, const wxColour& colour, const char* help) {
        const wxString label = wxGetTranslation(id);
        styleRow(new wxColourPropertyZqe(label, label, colour), help);
    };
    auto switchRow = [&](const char* id, bool value) {
        styleRow(new wxBoolProperty(wxGetTranslation(id), wxPG_LABEL, value), nullptr);
    };
    for (int group = 0; group < GroupCount; ++group)
    {
        const ItemStyle& style = Styles[group];
        const bool main = group == GroupItem || group == GroupItemHover;
        // Padding and alignment exist for the two normal states only, so their arrays have two
        // entries: group 0 uses index 0 and group 2 uses index 1.
        const bool own = group == GroupItem || group == GroupSubItem;
        AppendCategoryRow(page, MenuBarCategories[group], nullptr);
        // Must be set before the first row of the category is made, because styleRow reads it for
        // each name.
        prefix = wxGetTranslation(MenuBarCategories[group]) + ": ";
        choiceRow("BackgroundMode", TranslatedChoices({"Solid", "Image", "Transparent", "ButtonImage"}),
                  style.BackgroundMode, "Specifies the fill effect.");
        colourRow("BackgroundColor", style.BackgroundColor, "Specifies the background color.");
        {
            const wxString label = wxGetTranslation("BackgroundImage");
            styleRow(wxFilePropertyEx::ForPictures(new wxFilePropertyEx(label, label, style.BackgroundImage)), "Specifies the background image.");
        }
        switchRow("Bold", style.Bold);
        colourRow("BorderColor", style.BorderColor, "Specifies the color of the border.");
        spinRow(styleRow(new wxIntProperty(wxGetTranslation("BorderWidth"), wxPG_LABEL, style.BorderWidth),
                         "Specifies the width of the border."),
                99);
        if (main)
            buttonRow(ButtonImage[group == GroupItem ? 0 : 1]);
        switchRow("Italic", style.Italic);
        if (own)
        {
            const int index = group == GroupItem ? 0 : 1;
            padding(Padding[index]);
            choiceRow("TextAlignment", TranslatedChoices({"Left", "Center", "Right"}), TextAlign[index],
                      "Sets the horizontal alignment of the text.");
        }
        colourRow("TextColor", style.TextColor, "Specifies the text color.");
        switchRow("Underline", style.Underline);
    }

    wxPropertyGrid* grid = page->GetGrid();
    // The theme data goes in after the cleanup. For a named theme the four categories are hidden
    // by then, but their rows still exist and can take the values.
    PropertyGridCleanup(grid);
    LoadThemeData(grid);
}

void CWebMenuBar::PropertyGridCleanup(wxPropertyGrid* grid)
{
    if (!grid)
        return;
    const bool user = IsUserDefinedTheme();
    for (int group = 0; group < GroupCount; ++group)
    {
        wxPGProperty* category = MenuBarFindCategory(grid, MenuBarCategories[group]);
        if (!category)
            continue;
        // Shows or hides the category with all its rows. For the generated theme this brings every
        // row back, so the calls below must come afterwards to hide the ones that do not fit the
        // background mode.
        grid->HideProperty(category, !user, wxPG_RECURSE);
        if (!user)
            continue;
        // Each group is judged by its own mode. With mode 3 the Item group hides its colour,
        // image, border and padding rows and shows "ButtonImage" and "TextAlignment"; with mode 0
        // it shows the colour, border and padding rows.
        const int mode = Styles[group].BackgroundMode;
        auto show = [&](const char* id, bool shown) {
            if (wxPGProperty* row = MenuBarFindRow(category, id))
                grid->HideProperty(row, !shown, wxPG_RECURSE);
        };
        show("BackgroundColor", mode == 0);
        show("BackgroundImage", mode == 1);
        if (group == GroupItem)
        {
            show("TextAlignment", mode == 3);
            show("Padding", mode != 3);
        }
        if (group == GroupItem || group == GroupItemHover)
        {
            show("BorderColor", mode != 3);
            show("BorderWidth", mode != 3);
            show("ButtonImage", mode == 3);
        }
    }
}

// Takes one changed row into the fields and returns whether the row was known. The base class goes
// first, then the rows outside the style categories, then the style rows of the group found from
// the category. Changes that can alter the size of the main items also call MoveTo with the
// present rectangle, which enlarges it when the items need more room.
bool CWebMenuBar::ApplyValue(wxPGProperty* property)
{
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxVariant value = property->GetValue();
    wxPGProperty* category = MenuBarCategoryOf(property);
    wxPropertyGrid* grid = property->GetGrid();
    // Stays -1 for rows outside the four style categories, such as those under "Misc" and "Style".
    int group = -1;
    for (int g = 0; g < GroupCount && category; ++g)
        if (category->GetName() == wxGetTranslation(MenuBarCategories[g]))
            group = g;
    // Style rows by their label (their names carry the category); a side of
    // "Padding" as "Padding.<side>".
    wxString name = group < 0 ? property->GetName() : property->GetLabel();
    // A side of the padding has a composed row as its parent, so its name becomes "Padding.top"
    // and cannot be mistaken for a row directly in the category.
    if (group >= 0 && property->GetParent() && !property->GetParent()->IsCategory())
        name = property->GetParent()->GetLabel() + "." + property->GetLabel();

    if (IsPropertyRow(name, "Theme"))
    {
        const int index = static_cast<int>(value.GetLong());
        // The first choice shows a translated text, so the untranslated constant is stored for it.
        // The other choices are folder names and are taken as shown.
        Theme = index <= 0 ? UserDefinedTheme : property->GetValueAsString();
        PropertyGridCleanup(grid);
        if (grid && property->GetParent())
            grid->SelectProperty(property->GetParent());
        // Picking a named theme overwrites the Item style fields with the theme's values. Going
        // back to the generated theme does not restore the earlier ones, since the call then
        // returns at once.
        LoadThemeData(grid);
    }
    else if (IsPropertyRow(name, "Items"))
    {
        if (auto* row = dynamic_cast<wxMenuBarItemsProperty*>(property))
            Items = row->Items;
        MoveTo(Rect, View);
    }
    else if (IsPropertyRow(name, "Layout"))
    {
        Layout = static_cast<int>(value.GetLong());
        MoveTo(Rect, View);
    }
    else if (IsPropertyRow(name, "Effect"))
        Effect = static_cast<int>(value.GetLong());
    else if (IsPropertyRow(name, "FontName"))
    {
        Styles[GroupItem].FontName = property->GetValueAsString();
        MoveTo(Rect, View);
    }
    else if (IsPropertyRow(name, "FontSize"))
    {
        // Accepts text with a unit: "12pt" gives 12.
        FontSize = MenuBarLeadingNumber(property->GetValueAsString());
        MoveTo(Rect, View);
    }
    else if (IsPropertyRow(name, "Opacity") && group < 0)
        SubMenuOpacity = static_cast<int>(value.GetLong());
    else if (group < 0)
        return false;
    else if (IsPropertyRow(name, "ButtonImage") && group <= GroupItemHover)
    {
        // From here on group is a valid index, because rows outside the style categories have been
        // turned away above. Item and Item Hover are 0 and 1, the same as the indexes of
        // ButtonImage.
        ButtonImage[group] = property->GetValueAsString();
        if (group == GroupItem)
        {
            // Only the normal picture is cached and shown on the canvas. The hover picture is read
            // from its file when SaveImage needs it, so a change to it reloads nothing.
            LoadButtonImage();
            MoveTo(Rect, View);
        }
        PropertyGridCleanup(grid);
        wxPGPropertyFixFocus(property);
    }
    else if (IsPropertyRow(name, "BackgroundColor"))
        Styles[group].BackgroundColor << value;
    else if (IsPropertyRow(name, "BorderColor"))
        Styles[group].BorderColor << value;
    else if (IsPropertyRow(name, "TextColor"))
        Styles[group].TextColor << value;
    else if (IsPropertyRow(name, "BorderWidth"))
        Styles[group].BorderWidth = static_cast<int>(value.GetLong());
    else if (IsPropertyRow(name, "Bold"))
        Styles[group].Bold = value.GetBool();
    else if (IsPropertyRow(name, "Italic"))
        Styles[group].Italic = value.GetBool();
    else if (IsPropertyRow(name, "Underline"))
        Styles[group].Underline = value.GetBool();
    else if (IsPropertyRow(name, "BackgroundMode"))
    {
        Styles[group].BackgroundMode = static_cast<int>(value.GetLong());
        // Must follow the assignment, since the cleanup reads the new mode from Styles to decide
        // which rows to show.
        PropertyGridCleanup(grid);
        wxPGPropertyFixFocus(property);
    }
    else if (IsPropertyRow(name, "BackgroundImage"))
    {
        Styles[group].BackgroundImage = value.GetString();
        if (group == GroupItem)
            ItemBackgroundPicture = wxImage();
        AssetsModified = true;
    }
    else if (IsPropertyRow(name, "TextAlignment") && (group == GroupItem || group == GroupSubItem))
        TextAlign[group == GroupItem ? 0 : 1] = static_cast<int>(value.GetLong());
    else if (IsPropertyRow(name, "Padding") && (group == GroupItem || group == GroupSubItem))
    {
        // The composed row itself was changed, so all four sides are read from its children. They
        // are told apart by label, which keeps this independent of the order in which they were
        // added.
        Spacing& padding = Padding[group == GroupItem ? 0 : 1];
        for (unsigned int i = 0; i < property->GetChildCount(); ++i)
        {
            wxPGProperty* side = property->Item(i);
            const int n = static_cast<int>(side->GetValue().GetLong());
            if (side->GetLabel() == wxGetTranslation("left"))
                padding.Left = n;
            else if (side->GetLabel() == wxGetTranslation("top"))
                padding.Top = n;
            else if (side->GetLabel() == wxGetTranslation("right"))
                padding.Right = n;
            else if (side->GetLabel() == wxGetTranslation("bottom"))
                padding.Bottom = n;
        }
        // The canvas shows the main items alone, so padding of the sub items has no effect on the
        // size of the bar.
        if (group == GroupItem)
            MoveTo(Rect, View);
    }
    else if (name.StartsWith(wxGetTranslation("Padding") + ".") && (group == GroupItem || group == GroupSubItem))
    {
        // A single side was changed: the other three keep their values.
        Spacing& padding = Padding[group == GroupItem ? 0 : 1];
        const wxString side = property->GetLabel();
        const int n = static_cast<int>(value.GetLong());
        if (side == wxGetTranslation("left"))
            padding.Left = n;
        else if (side == wxGetTranslation("top"))
            padding.Top = n;
        else if (side == wxGetTranslation("right"))
            padding.Right = n;
        else if (side == wxGetTranslation("bottom"))
            padding.Bottom = n;
        if (group == GroupItem)
            MoveTo(Rect, View);
    }
    else
        return false;
    return true;
}

// Copies the theme's data file into the Item fields and then into the matching rows. Without a
// file, or with one that is too large, fields and rows stay as they are. The grid may be null, in
// which case the fields alone are set.
void CWebMenuBar::LoadThemeData(wxPropertyGrid* grid)
{
    if (IsUserDefinedTheme())
        return;
    const wxString themes = GetThemesFolder();
    // The theme name is stored with the object, so it is resolved through SafeResourcePath and an
    // empty result ends the load.
    const wxString folder = themes.empty() ? wxString() : SafeResourcePath(themes, Theme);
    const wxString path = folder.empty() ? wxString() : SafeResourcePath(folder, "themedata.ini");
    if (path.empty() || !wxFileExists(path))
        return;
    wxFileInputStream stream(path);
    if (!stream.IsOk() || stream.GetLength() > MenuBarMaxThemeDataBytes)
        return;
    // Silences log messages for the rest of the method, so a malformed line in the data file
    // brings up no message.
    wxLogNull quiet;
    wxFileConfig config(stream, wxConvAuto());
    config.SetPath("/Style");

    ItemStyle& item = Styles[GroupItem];
    // The present value is the default, so a theme that names no font leaves the font alone.
    item.FontName = config.Read("Font", item.FontName);
    auto colour = [&](const char* key, wxColour& field) {
        // The present colour is written out as the default, for example 255, 128, 0 as "#FF8000",
        // so a missing key reads back the same colour. Text that is no colour gives an invalid
        // wxColour and is ignored.
        const wxColour read(config.Read(key, wxString::Format("#%02X%02X%02X", field.Red(), field.Green(), field.Blue())));
        if (read.IsOk())
            field = read;
    };
    colour("BorderColor", item.BorderColor);
    MenuBarReadNumber(config, "BorderWidth", item.BorderWidth);
    // The data file has one border width for both states. Draw reserves room by the hover width,
    // so this also sets the space around the captions.
    Styles[GroupItemHover].BorderWidth = item.BorderWidth;
    colour("BackgroundColor", item.BackgroundColor);
    colour("TextColor", item.TextColor);
    for (const auto& flag : {std::make_pair("Bold", &item.Bold), std::make_pair("Italic", &item.Italic),
                             std::make_pair("Underline", &item.Underline)})
    {
        int number = *flag.second ? 1 : 0;
        // The number 1 switches the style on and any other number switches it off. A missing key
        // or a text that is no number leaves the flag unchanged.
        if (MenuBarReadNumber(config, flag.first, number))
            *flag.second = number == 1;
    }
    wxArrayString parts;
    // A missing key means no padding at all, unlike the colours and flags above, which then keep
    // their present values.
    const wxString padding = config.Read("Padding", "0,0,0,0");
    {
        // Commas separate, a comma after a backslash does not.
        wxString part;
        for (size_t i = 0; i < padding.length(); ++i)
        {
            if (padding[i] == '\\' && i + 1 < padding.length() && padding[i + 1] == ',')
            {
                part += ',';
                ++i;
            }
            else if (padding[i] == ',')
            {
                parts.Add(part);
                part.clear();
            }
            else
                part += padding[i];
        }
        // The text after the last comma is a part too, so three separating commas give the four
        // parts needed. "5,10" gives two, and the padding then stays as it was.
        parts.Add(part);
    }
    if (parts.size() == 4)
        Padding[0] = Spacing{MenuBarLeadingNumber(parts[3]), MenuBarLeadingNumber(parts[0]),
                             MenuBarLeadingNumber(parts[1]), MenuBarLeadingNumber(parts[2])};

    wxPGProperty* category = MenuBarFindCategory(grid, MenuBarCategories[GroupItem]);
    // The fields are complete at this point. What follows only brings the rows into line with
    // them.
    if (!category)
        return;
    auto set = [&](const char* id, wxVariant v) {
        if (wxPGProperty* row = MenuBarFindRow(category, id))
        {
            // Setting the value from code sends no change event, so ApplyValue is not called again
            // for these rows. A row that is not found is skipped.
            row->SetValue(v);
            grid->RefreshProperty(row);
        }
    };
    wxVariant v;
    v << item.BorderColor;
    set("BorderColor", v);
    set("BorderWidth", wxVariant(static_cast<long>(item.BorderWidth)));
    v << item.BackgroundColor;
    set("BackgroundColor", v);
    v << item.TextColor;
    set("TextColor", v);
    set("Bold", wxVariant(item.Bold));
    set("Italic", wxVariant(item.Italic));
    set("Underline", wxVariant(item.Underline));
    set("Padding.top", wxVariant(static_cast<long>(Padding[0].Top)));
    set("Padding.right", wxVariant(static_cast<long>(Padding[0].Right)));
    set("Padding.bottom", wxVariant(static_cast<long>(Padding[0].Bottom)));
    set("Padding.left", wxVariant(static_cast<long>(Padding[0].Left)));
}
