// The tab menu's rows in the property inspector, and the theme's text
// style from its "themedata.ini".

#include "objects/menus/WebTabMenu.h"

#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/wfstream.h>

#include "document/ColourPropertyZqe.h"
#include "document/PropertyRows.h"
#include "foundation/SafePath.h"
#include "objects/menus/NavigationBarItemsProperty.h"

namespace
{
// The style categories: the plain tabs, the active tab, the hovered tab.
enum TabStyle
{
    // The values index TabStyleCategories and bound the loops below, so they must stay consecutive
    // from 0 and in the same order as that array. ApplyValue also relies on the plain style being
    // the lowest, with -1 left for rows of no style.
    TabStylePlain,
    TabStyleActive,
    TabStyleHover
};
// Kept untranslated; each lookup passes the text through wxGetTranslation, so a category is found
// only while the grid was filled in the same language.
const char* const TabStyleCategories[] = {"Style", "Style Active", "Style Hover"};

// Largest theme data file read.
constexpr wxFileOffset TabMenuMaxThemeDataBytes = 1024 * 1024;

// The category row of that style, or null.
wxPGProperty* TabStyleCategory(wxPropertyGrid* grid, int style)
{
    // A property that merely shares the name but is no category counts as not found, so callers
    // need to test for null only.
    wxPGProperty* category = grid ? grid->GetProperty(wxGetTranslation(TabStyleCategories[style])) : nullptr;
    return category && category->IsCategory() ? category : nullptr;
}

// A row of the category by its identifier, or null.
wxPGProperty* TabStyleRow(wxPropertyGrid* grid, int style, const char* id)
{
    // The search goes by label inside one category. A lookup by name across the grid would not do:
    // the active and hover rows carry a prefixed name, and "Bold" alone names the plain row.
    wxPGProperty* category = TabStyleCategory(grid, style);
    if (!category)
        return nullptr;
    const wxString label = wxGetTranslation(id);
    for (unsigned int i = 0; i < category->GetChildCount(); ++i)
        if (category->Item(i)->GetLabel() == label)
            return category->Item(i);
    return nullptr;
}

// The style whose category holds the row; -1 for any other row.
int TabStyleOf(wxPGProperty* row)
{
    // Only the direct parent is looked at. A row without a parent skips the loop and gives -1, as
    // does a row under a category that is not one of the three.
    wxPGProperty* category = row ? row->GetParent() : nullptr;
    for (int style = TabStylePlain; category && style <= TabStyleHover; ++style)
        if (category->IsCategory() && category->GetName() == wxGetTranslation(TabStyleCategories[style]))
            return style;
    return -1;
}

// The subfolders of the themes folder, in listing order, hidden ones left
// out.
wxArrayString TabMenuThemeNames(const wxString& folder)
{
    // An absent folder gives an empty list, which leaves the theme row with its "User Defined"
    // entry alone.
    wxArrayString names;
    if (folder.empty() || !wxDirExists(folder))
        return names;
    wxDir dir(folder);
    wxString name;
    // The IsOpened test comes first so that a folder that cannot be opened is never listed.
    // Without wxDIR_FILES and wxDIR_HIDDEN in the flags, plain files and hidden folders are passed
    // over.
    for (bool more = dir.IsOpened() && dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more; more = dir.GetNext(&name))
        names.Add(name);
    return names;
}

// The row shows the value without reporting a change.
void TabShowRowValue(wxPropertyGrid* grid, wxPGProperty* row, const wxVariant& value)
{
    if (!row)
        return;
    row->SetValue(value);
    grid->RefreshProperty(row);
}

// wxVariant has no constructor for a colour, so the value goes in through the stream operator;
// ApplyValue takes it out again the same way.
wxVariant TabColourVariant(const wxColour& colour)
{
    wxVariant value;
    value << colour;
    return value;
}
} // namespace

void CWebTabMenu::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    AppendCategoryRow(page, "Misc", "Menu Properties.");
    wxNavigationBarItemsProperty::AppendRow(page, *this, Items);
    if (wxPGProperty* items = page->GetPropertyByName(wxGetTranslation("Items")))
        page->SetPropertyHelpString(items, wxGetTranslation("The items in the tab menu."));
    {
        // Choice value 0 is the plain look and the folders count from 1: two folders get 1 and 2.
        // ApplyValue depends on this when it takes any value of 0 or less as "User Defined".
        wxPGChoices themes;
        themes.Add(wxGetTranslation(UserDefinedTheme), 0);
        // Stays 0 in the plain look, and also when no listed folder bears the theme's name.
        int selected = 0;
        const wxArrayString folders = TabMenuThemeNames(GetThemesFolder());
        for (size_t i = 0; i < folders.size(); ++i)
        {
            themes.Add(folders[i], static_cast<int>(i + 1));
            if (folders[i] == Theme && !IsUserDefined())
                selected = static_cast<int>(i + 1);
        }
        AppendChoiceRow(page, "Theme", themes, selected, "Specifies the theme to use for the tab menu.");
    }

    // The three style categories repeat their identifiers; the grid's names
    // are unique, so the active and hover rows are named after their
    // category and show the identifier as their label.
    wxString prefix;
    // Sees the prefix by reference, so the same helper serves all three styles. The name is set
    // before the row is appended, because the grid registers it then: in English the active
    // style's "Bold" row is named "Style Active: Bold" and still shows "Bold".
    auto named = [&](wxPGProperty* row, const char* help) {
        if (!prefix.empty())
            row->SetName(prefix + row->GetLabel());
        return AppendPropertyRow(page, row, help);
    };
    auto colourRow = [&](const char* id, const wxColour& colour, const char* help) {
        const wxString label = wxGetTranslation(id);
        named(new wxColourPropertyZqe(label, label, colour), help);
    };
    auto switchRow = [&](const char* id, bool value) {
        named(new wxBoolProperty(wxGetTranslation(id), wxPG_LABEL, value), nullptr);
    };

    AppendCategoryRow(page, TabStyleCategories[TabStylePlain], nullptr);
    colourRow("BackgroundColor", TabBackgroundColor, "Specifies the background color.");
    colourRow("BorderColor", TabBorderColor, "Specifies the border color.");
    switchRow("Bold", Bold);
    switchRow("Italic", Italic);
    AppendFontNameRow(page, FontName, nullptr);
    AppendFontSizeRow(page, FontSize, nullptr);
    // Despite standing under the tab style, the two padding rows edit the menu's own padding,
    // which GetNeededSize adds around the row of tabs. TabPaddingLeft and its siblings have no row
    // here.
    AppendSpinRow(page, "PaddingLeft", MenuPaddingLeft, 0, 99, "Specifies the padding from the left.");
    AppendSpinRow(page, "PaddingTop", MenuPaddingTop, 0, 99, "Specifies the padding from the top.");
    AppendSwitchRow(page, "ShowBorderAtBottom", ShowBorderAtBottom,
                    "Specifies whether to show a border at the bottom of the tab menu.");
    colourRow("TextColor", TextColor, "Specifies the text color.");
    switchRow("Underline", Underline);

    // The colours are held by reference to the members and the switches as copies; the table is
    // only read while the rows are built. Neither style has border, font or padding rows, since
    // those exist once, under the plain style.
    const struct
    {
        int style;
        const wxColour& background;
        bool bold;
        bool italic;
        const wxColour& text;
        bool underline;
    } states[] = {{TabStyleActive, TabActiveBackgroundColor, ActiveBold, ActiveItalic, TabActiveTextColor,
                   ActiveUnderline},
                  {TabStyleHover, TabHoverBackgroundColor, HoverBold, HoverItalic, TabHoverTextColor, HoverUnderline}};
    for (const auto& state : states)
    {
        prefix.clear();
        AppendCategoryRow(page, TabStyleCategories[state.style], nullptr);
        prefix = wxGetTranslation(TabStyleCategories[state.style]) + ": ";
        colourRow("BackgroundColor", state.background, "Specifies the background color.");
        switchRow("Bold", state.bold);
        switchRow("Italic", state.italic);
        colourRow("TextColor", state.text, "Specifies the text color.");
        switchRow("Underline", state.underline);
    }

    // Has to come last: it looks the background rows up in their categories, so they must already
    // be in the grid.
    PropertyGridCleanup(page->GetGrid());
}

// A themed tab is drawn from pictures and uses none of the background colours. The border colour
// row stays, because the line under the tabs is drawn in it in both looks. The rows are hidden
// rather than removed, so returning to the plain look brings them back.
void CWebTabMenu::PropertyGridCleanup(wxPropertyGrid* grid)
{
    if (!grid)
        return;
    const bool shown = IsUserDefined();
    for (int style = TabStylePlain; style <= TabStyleHover; ++style)
        if (wxPGProperty* row = TabStyleRow(grid, style, "BackgroundColor"))
            grid->HideProperty(row, !shown, wxPG_RECURSE);
}

bool CWebTabMenu::ApplyValue(wxPGProperty* property)
{
    // The base class gets the first try; only rows it does not take reach the names below.
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxVariant value = property->GetValue();
    const int style = TabStyleOf(property);
    // The active and hover rows answer to their label.
    const wxString name = style > TabStylePlain ? property->GetLabel() : property->GetName();
    auto colour = [&]() {
        wxColour c;
        c << value;
        return c;
    };
    // Returns a reference to the member, so the assignment at the call writes straight into it.
    // For the row named "Style Active: Bold" the style is active and the label "Bold", which
    // selects ActiveBold.
    auto pick = [&](bool& plain, bool& active, bool& hover) -> bool& {
        return style == TabStylePlain ? plain : style == TabStyleActive ? active : hover;
    };
    auto pickColour = [&](wxColour& plain, wxColour& active, wxColour& hover) -> wxColour& {
        return style == TabStylePlain ? plain : style == TabStyleActive ? active : hover;
    };

    // Set by the branches whose value changes the tabs' size, so the menu is refitted once, after
    // the new value is in its field. The theme branch refits by itself.
    bool refit = false;
    if (wxNavigationBarItemsProperty::ApplyRow(property, Items))
        refit = true;
    else if (IsPropertyRow(name, "Theme"))
    {
        // The plain look is stored as the untranslated constant, not as the row's translated text.
        // The steps after it read Theme, so it must be set first.
        Theme = value.GetLong() <= 0 ? UserDefinedTheme : property->GetValueAsString();
        wxPropertyGrid* grid = property->GetGrid();
        LoadTheme();
        PropertyGridCleanup(grid);
        if (grid && property->GetParent())
            grid->SelectProperty(property->GetParent(), true);
        ResizeRectTracker();
        // Replaces the style fields with those of the theme's file and updates their rows. A theme
        // without a readable file keeps the present style; the result is not needed here.
        LoadThemeData(grid);
    }
    else if (IsPropertyRow(name, "PaddingLeft"))
    {
        MenuPaddingLeft = static_cast<int>(value.GetLong());
        refit = true;
    }
    else if (IsPropertyRow(name, "PaddingTop"))
    {
        MenuPaddingTop = static_cast<int>(value.GetLong());
        refit = true;
    }
    else if (IsPropertyRow(name, "Bold"))
    {
        pick(Bold, ActiveBold, HoverBold) = value.GetBool();
        refit = true;
    }
    else if (IsPropertyRow(name, "Italic"))
        pick(Italic, ActiveItalic, HoverItalic) = value.GetBool();
    else if (IsPropertyRow(name, "FontName"))
    {
        FontName = property->GetValueAsString();
        refit = true;
    }
    else if (IsPropertyRow(name, "FontSize"))
    {
        // Taken from the row's text, not from its choice index; text that is no number leaves the
        // size as it was. MakeFont holds the size within 1 to 1000 when it is used.
        long points = 0;
        if (property->GetValueAsString().ToLong(&points))
            FontSize = static_cast<int>(points);
        refit = true;
    }
    else if (IsPropertyRow(name, "TextColor"))
        pickColour(TextColor, TabActiveTextColor, TabHoverTextColor) = colour();
    else if (IsPropertyRow(name, "BackgroundColor"))
        pickColour(TabBackgroundColor, TabActiveBackgroundColor, TabHoverBackgroundColor) = colour();
    else if (IsPropertyRow(name, "BorderColor"))
        TabBorderColor = colour();
    else if (IsPropertyRow(name, "Underline"))
        pick(Underline, ActiveUnderline, HoverUnderline) = value.GetBool();
    else if (IsPropertyRow(name, "ShowBorderAtBottom"))
        ShowBorderAtBottom = value.GetBool();
    if (refit)
        ResizeRectTracker();
    return true;
}

// The fields are filled first and the rows afterwards, so a call without a grid still applies the
// style. Background colours are not read from the file and keep their values.
bool CWebTabMenu::LoadThemeData(wxPropertyGrid* grid)
{
    if (IsUserDefined())
        return false;
    const wxString folder = GetThemeFolder();
    const wxString path = folder.empty() ? wxString() : SafeResourcePath(folder, "themedata.ini");
    if (path.empty() || !wxFileExists(path))
        return false;
    // Silences wxWidgets' log messages until the method returns, so a file that fails to open or
    // parse shows no message to the user.
    wxLogNull quiet;
    wxFileInputStream stream(path);
    if (!stream.IsOk() || stream.GetLength() > TabMenuMaxThemeDataBytes)
        return false;
    // Built from a stream, the configuration has no file of its own to save to, so the theme's
    // file is only read.
    wxFileConfig config(stream, wxConvAuto());
    config.SetPath("/Style");

    // A key that is missing, or holds no colour or number, leaves its field.
    auto readColour = [&](const char* key, wxColour& field) {
        // Surrounding blanks are trimmed before parsing: " #FF8000 " gives 255, 128, 0. An unknown
        // colour text gives an invalid colour, and the field is left alone.
        wxString text;
        if (!config.Read(key, &text))
            return;
        const wxColour read(text.Trim(true).Trim(false));
        if (read.IsOk())
            field = read;
    };
    // The whole text must be a number: "12" is taken, "12pt" is not.
    auto readNumber = [&](const char* key, long& number) {
        wxString text;
        long read = 0;
        if (config.Read(key, &text) && text.Trim(true).Trim(false).ToLong(&read))
            number = read;
    };
    // Only the number 1 switches the flag on; 0 or 2 switches it off. The fallback counts when the
    // key is missing or holds no number.
    auto readFlag = [&](const char* key, bool& field, bool fallback) {
        long number = fallback ? 1 : 0;
        readNumber(key, number);
        field = number == 1;
    };

    const wxString font = config.Read("Font", FontName);
    if (!font.empty())
        FontName = font;
    // A size outside 1 to 1000 is ignored, not clamped: 1200 leaves FontSize as it was.
    long size = FontSize;
    readNumber("FontSize", size);
    if (size >= 1 && size <= 1000)
        FontSize = static_cast<int>(size);
    readColour("BorderColor", TabBorderColor);
    readColour("TextColor", TextColor);
    readFlag("Bold", Bold, Bold);
    readFlag("Italic", Italic, Italic);
    readFlag("Underline", Underline, Underline);
    readColour("HoverTextColor", TabHoverTextColor);
    readFlag("HoverBold", HoverBold, HoverBold);
    readFlag("HoverItalic", HoverItalic, HoverItalic);
    readFlag("HoverUnderline", HoverUnderline, HoverUnderline);
    // The active style defaults to the hover style just read.
    readColour("ActiveTextColor", TabActiveTextColor);
    // The hover flags must be read before these lines. With HoverUnderline=1 and no
    // ActiveUnderline key, the active tab is underlined too. Only the flags fall back this way; a
    // missing ActiveTextColor keeps the colour already set.
    readFlag("ActiveBold", ActiveBold, HoverBold);
    readFlag("ActiveItalic", ActiveItalic, HoverItalic);
    readFlag("ActiveUnderline", ActiveUnderline, HoverUnderline);

    if (!grid)
        return true;
    if (wxPGProperty* row = TabStyleRow(grid, TabStylePlain, "FontName"))
    {
        // A font the list does not offer shows the first entry, while FontName keeps the name from
        // the file. The size row below works alike.
        const int index = row->GetChoices().Index(FontName);
        row->SetChoiceSelection(index == wxNOT_FOUND ? 0 : index);
        grid->RefreshProperty(row);
    }
    if (wxPGProperty* row = TabStyleRow(grid, TabStylePlain, "FontSize"))
    {
        const int index = row->GetChoices().Index(wxString::Format("%d", FontSize));
        row->SetChoiceSelection(index == wxNOT_FOUND ? 0 : index);
        grid->RefreshProperty(row);
    }
    TabShowRowValue(grid, TabStyleRow(grid, TabStylePlain, "BorderColor"), TabColourVariant(TabBorderColor));
    const struct
    {
        int style;
        const wxColour& text;
        bool bold;
        bool italic;
        bool underline;
    } states[] = {{TabStylePlain, TextColor, Bold, Italic, Underline},
                  {TabStyleHover, TabHoverTextColor, HoverBold, HoverItalic, HoverUnderline},
                  {TabStyleActive, TabActiveTextColor, ActiveBold, ActiveItalic, ActiveUnderline}};
    // The rows of all three styles share their labels, so one set of identifiers serves each
    // category. A row that is not found is skipped by TabShowRowValue.
    for (const auto& state : states)
    {
        TabShowRowValue(grid, TabStyleRow(grid, state.style, "TextColor"), TabColourVariant(state.text));
        TabShowRowValue(grid, TabStyleRow(grid, state.style, "Bold"), wxVariant(state.bold));
        TabShowRowValue(grid, TabStyleRow(grid, state.style, "Italic"), wxVariant(state.italic));
        TabShowRowValue(grid, TabStyleRow(grid, state.style, "Underline"), wxVariant(state.underline));
    }
    return true;
}
