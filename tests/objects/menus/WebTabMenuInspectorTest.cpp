// The tab menu's inspector: categories and rows in order, the theme list
// from the themes folder, the background rows each theme shows, every row
// applied in its category (with or without a refit), and a theme's text
// style taken from its "themedata.ini".

#include "TabMenuTestSupport.h"

#include "../forms/FormInspectorFixture.h"

#include "editor/ZelvanView.h"
#include "objects/menus/NavigationBarItemsProperty.h"

#include <gtest/gtest.h>

#include <wx/propgrid/props.h>

#include <functional>

namespace
{
// Adds lookups by category to the form fixture. They are needed because identifiers such as "Bold"
// or "TextColor" stand in all three style categories, where the identifier alone does not say
// which row is meant.
struct TabMenuInspector : FormInspectorFixture
{
    // The menu is given a pointer to this view, so it is a member and lasts as long as the
    // fixture.
    CZelvanView view;

    // A row of a style category by its identifier.
    wxPGProperty* StyleRow(const wxString& category, const wxString& id)
    {
        // Goes from the category down to its direct children and compares their labels. A missing
        // category and a missing row both give null, which callers have to expect.
        wxPGProperty* parent = Row(category);
        if (!parent)
            return nullptr;
        for (unsigned i = 0; i < parent->GetChildCount(); ++i)
            if (parent->Item(i)->GetLabel() == id)
                return parent->Item(i);
        return nullptr;
    }
    InspectorRows Labels(const wxString& category, bool shownOnly = false)
    {
        // A missing category gives an empty list, so a comparison fails with a readable message
        // instead of a crash. With shownOnly set, rows that carry the hidden flag are left out.
        InspectorRows rows;
        if (wxPGProperty* parent = Row(category))
            for (unsigned i = 0; i < parent->GetChildCount(); ++i)
                if (!shownOnly || !parent->Item(i)->HasFlag(wxPG_PROP_HIDDEN))
                    rows.push_back(parent->Item(i)->GetLabel().ToStdString());
        return rows;
    }
    // Sets a style row and applies it; whether the rectangle changed.
    bool Set(CWebTabMenu& menu, const wxString& category, const wxString& id, const wxVariant& value)
    {
        wxPGProperty* row = StyleRow(category, id);
        // A missing row is reported and answered with false, as there is nothing to set a value
        // on.
        EXPECT_NE(row, nullptr) << category << " " << id;
        if (!row)
            return false;
        // A copy taken before the value is applied. Comparing it with the rectangle afterwards
        // shows whether the menu was refitted, for example when a larger padding needs more room
        // than the menu had.
        const wxRect before = menu.Rect;
        row->SetValue(value);
        EXPECT_TRUE(menu.ApplyValue(row));
        return menu.Rect != before;
    }
};

// wxVariant takes a colour through its stream operator, not through a constructor, so the table
// below needs this helper to write colours in place.
wxVariant TabColourValue(const wxColour& colour)
{
    wxVariant value;
    value << colour;
    return value;
}

// Lists are compared position by position, so these constants fix the order of the rows as well as
// their presence.
const InspectorRows TabStyleRows = {"BackgroundColor", "BorderColor", "Bold",       "Italic",
                                    "FontName",        "FontSize",    "PaddingLeft", "PaddingTop",
                                    "ShowBorderAtBottom", "TextColor", "Underline"};
// Shared by the active and the hover category: font, padding and border exist only once, in
// "Style".
const InspectorRows TabStateRows = {"BackgroundColor", "Bold", "Italic", "TextColor", "Underline"};
} // namespace

// One menu goes through all the steps, and later checks rely on values left by earlier ones: the
// hover colour (6, 6, 6) set from the table must still be there after the theme is chosen. Take
// care when moving or removing a step.
TEST(WebTabMenuInspector, RowsThemesAndValues)
{
    REQUIRE_DISPLAY();
    ScratchFolder root{"orvelle-tabmenu-inspector"};
    MenuBarResourcesScope scope(root.W());
    ASSERT_TRUE(scope.Ready());
    // The data holds cases that must not take effect: a FontSize in another section, an Italic
    // that is neither 0 nor 1, and a hover colour that is no colour. It has no keys for the active
    // style.
    ASSERT_TRUE(WriteTabTheme(root.W(), "Blue", wxSize(4, 90), wxSize(60, 90),
                              "[Other]\nFontSize=30\n[Style]\nFont=Verdana\nFontSize=12\nBorderColor=#102030\n"
                              "TextColor=#010203\nBold=1\nItalic=2\nUnderline=1\nHoverBold=1\nHoverUnderline=0\n"
                              "HoverTextColor=no colour\n"));
    // A theme with pictures but no data, used near the end.
    ASSERT_TRUE(WriteTabTheme(root.W(), "Bare", wxSize(4, 90), wxSize(60, 90)));
    // A folder whose name starts with a dot, which the theme list must leave out.
    ASSERT_TRUE(wxFileName::Mkdir(root.W("tabmenu/.hidden"), 0777, 0));

    TabMenuInspector ui;
    auto* menu = ui.Add(new CWebTabMenu(wxRect(10, 10, 40, 20)));
    menu->View = &ui.view;
    ui.Populate(*menu);
    EXPECT_EQ(ui.Categories(), (InspectorRows{"General", "Misc", "Style", "Style Active", "Style Hover"}));
    EXPECT_EQ(ui.RowsOf("General"), (InspectorRows{"(ID)", "Position", "Size", "Opacity"}));
    EXPECT_EQ(ui.RowsOf("Misc"), (InspectorRows{"Items", "Theme"}));
    EXPECT_EQ(ui.Labels("Style"), TabStyleRows);
    EXPECT_EQ(ui.Labels("Style Active"), TabStateRows);
    EXPECT_EQ(ui.Labels("Style Hover"), TabStateRows);
    EXPECT_EQ(ui.Row("Items")->GetValueAsString(), "(Collection)");
    EXPECT_EQ(ui.Row("Items")->GetHelpString(), "The items in the tab menu.");
    EXPECT_EQ(ui.Row("Misc")->GetHelpString(), "Menu Properties.");
    EXPECT_EQ(ui.Row("Theme")->GetHelpString(), "Specifies the theme to use for the tab menu.");
    EXPECT_EQ(ui.Row("ShowBorderAtBottom")->GetHelpString(),
              "Specifies whether to show a border at the bottom of the tab menu.");
    for (const char* padding : {"PaddingLeft", "PaddingTop"})
    {
        EXPECT_EQ(ui.Row(padding)->GetAttribute(wxPG_ATTR_MIN).GetLong(), 0);
        EXPECT_EQ(ui.Row(padding)->GetAttribute(wxPG_ATTR_MAX).GetLong(), 99);
    }
    // Underlined from the start, so the theme's HoverUnderline=0 makes a visible difference later.
    EXPECT_EQ(ui.StyleRow("Style Hover", "Underline")->GetValueAsString(), "True");

    // The theme list: the plain look, then every shown folder.
    const wxPGChoices themes = ui.Row("Theme")->GetChoices();
    // "User Defined", "Blue" and "Bare" make three; ".hidden" would be a fourth. The two folders
    // are looked up by name, so their order does not matter.
    ASSERT_EQ(themes.GetCount(), 3u);
    EXPECT_EQ(themes.GetLabel(0), "User Defined");
    EXPECT_NE(themes.Index("Blue"), wxNOT_FOUND);
    EXPECT_NE(themes.Index("Bare"), wxNOT_FOUND);
    EXPECT_EQ(ui.Row("Theme")->GetValueAsString(), "User Defined");
    EXPECT_EQ(ui.Labels("Style", true), TabStyleRows) << "a new menu shows its background rows";

    // Web-safe families by name, installed or not.
    const wxPGChoices faces = ui.Row("FontName")->GetChoices();
    EXPECT_NE(faces.Index("Verdana"), wxNOT_FOUND);
    EXPECT_NE(faces.Index("Georgia"), wxNOT_FOUND);
    EXPECT_EQ(ui.Row("FontName")->GetValueAsString(), "Arial");

    // Each row in its category, refitting or not.
    menu->MoveTo(wxRect(10, 10, 40, 20), &ui.view);
    // The entries are applied in turn to the same menu, each on top of the ones before it.
    const struct
    {
        const char* category;
        const char* id;
        // A choice row takes the position in its list, not the label, so the font size "20" is
        // passed as its index.
        wxVariant value;
        // Several checks also look at the same switch of another state, which would reveal a value
        // written to the wrong category: after setting the hover italic, the active italic must
        // still be off.
        std::function<bool(const CWebTabMenu&)> check;
        // Whether the rectangle has to change. Bold refits in "Style" but not in "Style Hover",
        // and colours never do.
        bool refits;
    } rows[] = {
        {"Style", "BackgroundColor", TabColourValue(wxColour(1, 1, 1)),
         [](const CWebTabMenu& m) { return m.TabBackgroundColor == wxColour(1, 1, 1); }, false},
        {"Style Active", "BackgroundColor", TabColourValue(wxColour(2, 2, 2)),
         [](const CWebTabMenu& m) { return m.TabActiveBackgroundColor == wxColour(2, 2, 2); }, false},
        {"Style Hover", "BackgroundColor", TabColourValue(wxColour(3, 3, 3)),
         [](const CWebTabMenu& m) { return m.TabHoverBackgroundColor == wxColour(3, 3, 3); }, false},
        {"Style", "TextColor", TabColourValue(wxColour(4, 4, 4)),
         [](const CWebTabMenu& m) { return m.TextColor == wxColour(4, 4, 4); }, false},
        {"Style Active", "TextColor", TabColourValue(wxColour(5, 5, 5)),
         [](const CWebTabMenu& m) { return m.TabActiveTextColor == wxColour(5, 5, 5); }, false},
        {"Style Hover", "TextColor", TabColourValue(wxColour(6, 6, 6)),
         [](const CWebTabMenu& m) { return m.TabHoverTextColor == wxColour(6, 6, 6); }, false},
        {"Style", "BorderColor", TabColourValue(wxColour(7, 7, 7)),
         [](const CWebTabMenu& m) { return m.TabBorderColor == wxColour(7, 7, 7); }, false},
        {"Style", "Italic", wxVariant(true), [](const CWebTabMenu& m) { return m.Italic && !m.HoverItalic; }, false},
        {"Style Hover", "Italic", wxVariant(true), [](const CWebTabMenu& m) { return m.HoverItalic && !m.ActiveItalic; },
         false},
        {"Style Active", "Underline", wxVariant(true),
         [](const CWebTabMenu& m) { return m.ActiveUnderline && !m.Underline; }, false},
        {"Style", "ShowBorderAtBottom", wxVariant(false), [](const CWebTabMenu& m) { return !m.ShowBorderAtBottom; },
         false},
        {"Style Hover", "Bold", wxVariant(true), [](const CWebTabMenu& m) { return m.HoverBold && !m.Bold; }, false},
        {"Style", "Bold", wxVariant(true), [](const CWebTabMenu& m) { return m.Bold && !m.ActiveBold; }, true},
        {"Style", "PaddingLeft", wxVariant(40L), [](const CWebTabMenu& m) { return m.MenuPaddingLeft == 40; }, true},
        {"Style", "PaddingTop", wxVariant(30L), [](const CWebTabMenu& m) { return m.MenuPaddingTop == 30; }, true},
        {"Style", "FontSize", wxVariant(static_cast<long>(ui.Row("FontSize")->GetChoices().Index("20"))),
         [](const CWebTabMenu& m) { return m.FontSize == 20; }, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.category) + " " + row.id);
        // Compared for equality, so a refit where none is expected fails just like a missing one.
        EXPECT_EQ(ui.Set(*menu, row.category, row.id, row.value), row.refits);
        EXPECT_TRUE(row.check(*menu));
        // Holds after every entry, refitting or not: the menu is at least as large as its content
        // needs.
        EXPECT_GE(menu->Rect.width, menu->GetNeededSize().x);
        EXPECT_GE(menu->Rect.height, menu->GetNeededSize().y);
    }
    EXPECT_TRUE(ui.Change(*menu, "FontName", wxVariant(static_cast<long>(faces.Index("Georgia")))));
    EXPECT_EQ(menu->FontName, "Georgia");

    // A size outside the list shows as "6" and is kept.
    menu->FontSize = 17;
    // The size was written straight to the field, so the rows are built anew to show it.
    ui.Populate(*menu);
    EXPECT_EQ(ui.Row("FontSize")->GetValueAsString(), "6");
    EXPECT_TRUE(ui.Change(*menu, "Underline", wxVariant(true)));
    // Applying another row must not write the displayed "6" back over the stored 17.
    EXPECT_EQ(menu->FontSize, 17);

    // The items row's list replaces the items and refits.
    auto* items = wxDynamicCast(ui.Row("Items"), wxNavigationBarItemsProperty);
    // The cast gives null when the row is of another class, and the list is used right below.
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->Items, menu->Items);
    // Changes the row's own list; the menu takes it over with ApplyValue.
    items->Items.Add("A very long tab text that needs room||||");
    const int width = menu->Rect.width;
    EXPECT_TRUE(menu->ApplyValue(items));
    // Four items of a new menu plus the added one.
    EXPECT_EQ(menu->Items.GetCount(), 5u);
    EXPECT_GT(menu->Rect.width, width);

    // A theme: the background rows go, the pieces are cut, the theme's
    // text style comes in (missing keys and keys that hold no colour leave
    // their field; the active style defaults to the hover style).
    menu->TabActiveTextColor = wxColour(9, 9, 9);
    // The two italics are set to opposite values, so that the active one changes only if it is
    // taken from the hover style.
    menu->ActiveItalic = true;
    menu->HoverItalic = false;
    EXPECT_TRUE(ui.Change(*menu, "Theme", wxVariant(static_cast<long>(themes.Index("Blue")))));
    EXPECT_EQ(menu->Theme, "Blue");
    // A third of the picture's 90 pixels.
    EXPECT_EQ(menu->StateHeight, 30);
    for (const char* category : {"Style", "Style Active", "Style Hover"})
        EXPECT_TRUE(ui.StyleRow(category, "BackgroundColor")->HasFlag(wxPG_PROP_HIDDEN)) << category;
    EXPECT_EQ(menu->FontName, "Verdana");
    // The 12 comes from [Style]; the 30 under [Other] is passed over.
    EXPECT_EQ(menu->FontSize, 12);
    // The hexadecimal pairs of "#102030" are red, green and blue in that order.
    EXPECT_EQ(menu->TabBorderColor, wxColour(0x10, 0x20, 0x30));
    EXPECT_EQ(menu->TextColor, wxColour(1, 2, 3));
    EXPECT_TRUE(menu->Bold);
    EXPECT_FALSE(menu->Italic) << "any number but 1 is off";
    EXPECT_TRUE(menu->Underline);
    EXPECT_TRUE(menu->HoverBold);
    EXPECT_FALSE(menu->HoverUnderline);
    // The value from the table above, as "no colour" cannot be read as a colour.
    EXPECT_EQ(menu->TabHoverTextColor, wxColour(6, 6, 6));
    // Unlike the switches, a missing active text colour does not fall back to the hover style, so
    // the colour set just before stays.
    EXPECT_EQ(menu->TabActiveTextColor, wxColour(9, 9, 9));
    EXPECT_TRUE(menu->ActiveBold) << "from HoverBold";
    EXPECT_FALSE(menu->ActiveItalic) << "from the hover italic";
    // The table had switched this on; it goes off because HoverUnderline is 0.
    EXPECT_FALSE(menu->ActiveUnderline);
    // Choosing the theme changed fields whose rows nobody edited, so the rows are checked besides
    // the fields: one still showing the old value would mislead the user.
    EXPECT_EQ(ui.Row("FontSize")->GetValueAsString(), "12");
    EXPECT_EQ(ui.Row("FontName")->GetValueAsString(), "Verdana");
    EXPECT_EQ(ui.StyleRow("Style Hover", "Underline")->GetValueAsString(), "False");
    EXPECT_EQ(ui.StyleRow("Style Active", "Bold")->GetValueAsString(), "True");
    wxColour shown;
    shown << ui.StyleRow("Style", "TextColor")->GetValue();
    EXPECT_EQ(shown, wxColour(1, 2, 3));

    // A theme without data changes only the theme; the plain look again
    // shows the rows and is stored in English.
    EXPECT_TRUE(ui.Change(*menu, "Theme", wxVariant(static_cast<long>(themes.Index("Bare")))));
    EXPECT_EQ(menu->Theme, "Bare");
    // The text style of "Blue" stays, since "Bare" has nothing to replace it with.
    EXPECT_EQ(menu->FontName, "Verdana");
    // Index 0 is the plain look, the first entry of the list.
    EXPECT_TRUE(ui.Change(*menu, "Theme", wxVariant(0L)));
    EXPECT_EQ(menu->Theme, "User Defined");
    EXPECT_EQ(ui.Labels("Style", true), TabStyleRows);

    // A theme folder gone since: the row shows the plain look, the name is
    // kept and the background rows stay hidden.
    menu->Theme = "Gone";
    ui.Populate(*menu);
    EXPECT_EQ(ui.Row("Theme")->GetValueAsString(), "User Defined");
    EXPECT_EQ(menu->Theme, "Gone");
    // Hiding goes by the stored name "Gone", not by the "User Defined" that the row displays.
    EXPECT_TRUE(ui.StyleRow("Style", "BackgroundColor")->HasFlag(wxPG_PROP_HIDDEN));

    // A row of another kind changes nothing and is taken.
    wxStringProperty stranger("NoSuchRow", "NoSuchRow", "x");
    const wxRect before = menu->Rect;
    // True here means that the row was dealt with, not that something changed; the unchanged
    // rectangle below shows the difference.
    EXPECT_TRUE(menu->ApplyValue(&stranger));
    EXPECT_EQ(menu->Rect, before);
}
