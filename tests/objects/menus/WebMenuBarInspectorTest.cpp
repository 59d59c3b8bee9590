// The menu bar's rows in the property inspector: which rows show for each
// theme and background mode, what applying a row stores, and the theme data
// a named theme loads.

#include "MenuBarTestSupport.h"

#include "editor/EditorTestSite.h"
#include "objects/menus/MenuBarItemsProperty.h"
#include "objects/menus/NavigationBarImageProperty.h"
#include "support/MemoryCatalogLoader.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using Rows = std::vector<std::string>;

// Drives a bar through the same two calls the property grid needs: Populate has the bar build its
// rows on the page, Change puts a value in one row and passes that row to ApplyValue. Row and
// Shown read the result back. Call Populate before any of them, since they look up rows that exist
// only after it. The grid sits in a real, shown frame, so a test needs a display to create one.
struct MenuBarInspector
{
    MenuBarInspector()
        : frame(new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 700)))
        , manager(new wxPropertyGridManager(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 700)))
    {
        manager->AddPage("Properties");
        frame->Show();
    }
    // The manager is a child window of the frame and goes with it, so it is not deleted here.
    ~MenuBarInspector() { frame->Destroy(); }

    void Populate(CWebMenuBar& bar)
    {
        // Populate adds rows to whatever the page holds. Clearing first lets a test populate again
        // after it has written a bar field directly.
        manager->GetPage(0)->Clear();
        bar.PopulatePropertyGrid(manager->GetPage(0));
    }
    wxPropertyGrid* Grid() { return manager->GetGrid(); }
    wxPGProperty* Category(const char* name) { return Grid()->GetPropertyByName(name); }
    // A row of a category (a child row as "Padding.top").
    wxPGProperty* Row(const char* category, const std::string& name)
    {
        // Walks down one label per dotted part. For "Padding.top" the first pass finds the dot at
        // 7 and looks for "Padding", then start becomes 8 and the second pass looks for "top"
        // among its children. A missing category or part leaves row null, which ends the loop and
        // is what the caller gets. Hidden rows are found too.
        wxPGProperty* row = Category(category);
        size_t start = 0;
        while (row && start <= name.size())
        {
            const size_t dot = name.find('.', start);
            const std::string part = name.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            wxPGProperty* found = nullptr;
            // The test on found ends the search at the first child with the label, so with equal
            // labels the earlier row wins.
            for (unsigned i = 0; i < row->GetChildCount() && !found; ++i)
                if (row->Item(i)->GetLabel() == part)
                    found = row->Item(i);
            row = found;
            if (dot == std::string::npos)
                break;
            start = dot + 1;
        }
        return row;
    }
    bool Change(CWebMenuBar& bar, const char* category, const std::string& name, const wxVariant& value)
    {
        wxPGProperty* row = Row(category, name);
        // Reports the missing row by name, then returns false instead of dereferencing null, so
        // the rest of the test still runs.
        EXPECT_NE(row, nullptr) << category << " " << name;
        if (!row)
            return false;
        // SetValue on the property sends no change event, so the bar hears of the new value only
        // through the direct ApplyValue call, whose result is returned.
        row->SetValue(value);
        return bar.ApplyValue(row);
    }
    Rows Shown(const char* category)
    {
        Rows rows;
        wxPGProperty* parent = Category(category);
        // A hidden category and a missing one both give an empty list. Otherwise the labels come
        // in grid order, so comparisons check the order as well, and child rows such as the
        // padding sides are not listed.
        if (!parent || parent->HasFlag(wxPG_PROP_HIDDEN))
            return rows;
        for (unsigned i = 0; i < parent->GetChildCount(); ++i)
            if (!parent->Item(i)->HasFlag(wxPG_PROP_HIDDEN))
                rows.push_back(parent->Item(i)->GetLabel().ToStdString());
        return rows;
    }

    // Must stay declared before manager: members are initialised in declaration order, and the
    // manager is constructed with this frame as its parent.
    wxFrame* frame;
    wxPropertyGridManager* manager;
};

// The rows expected in background mode 0. The hover list below lacks Padding, and the sub item
// list adds TextAlignment, which an item shows only in mode 3.
const Rows AllSolidItem = {"BackgroundMode", "BackgroundColor", "Bold", "BorderColor", "BorderWidth", "Italic",
                           "Padding", "TextColor", "Underline"};
const Rows SolidHover = {"BackgroundMode", "BackgroundColor", "Bold", "BorderColor", "BorderWidth", "Italic",
                         "TextColor", "Underline"};
const Rows SolidSub = {"BackgroundMode", "BackgroundColor", "Bold", "BorderColor", "BorderWidth", "Italic",
                       "Padding", "TextAlignment", "TextColor", "Underline"};
} // namespace

TEST(WebMenuBarInspector, RowsByThemeAndMode)
{
    REQUIRE_DISPLAY();
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());
    MenuBarOnPage site;
    CWebMenuBar& bar = *site.bar;
    MenuBarInspector inspector;
    inspector.Populate(bar);
    EXPECT_EQ(inspector.Shown("Misc"), (Rows{"Items", "Layout", "Effect"}));
    EXPECT_EQ(inspector.Shown("Style"), (Rows{"FontName", "FontSize", "Opacity", "Theme"}));
    EXPECT_EQ(inspector.Shown("General"), (Rows{"(ID)", "Position", "Size"}));
    EXPECT_EQ(inspector.Shown("Style Item"), AllSolidItem);
    EXPECT_EQ(inspector.Shown("Style Item Hover"), SolidHover);
    EXPECT_EQ(inspector.Shown("Style Sub Item"), SolidSub);
    EXPECT_EQ(inspector.Shown("Style Sub Item Hover"),
              (Rows{"BackgroundMode", "BackgroundColor", "Bold", "BorderColor", "BorderWidth", "Italic", "TextColor",
                    "Underline"}));
    // The checks from here on read rows whether or not they show. ButtonImage is absent from
    // AllSolidItem, yet Row still finds it with its value already filled in.
    EXPECT_EQ(inspector.Row("Misc", "Items")->GetValueAsString(), "(Collection)");
    // The padding row itself cannot be typed into; its sides are edited through the child rows.
    EXPECT_TRUE(inspector.Row("Style Item", "Padding")->HasFlag(wxPG_PROP_READONLY));
    EXPECT_NE(dynamic_cast<wxNavigationBarImageProperty*>(inspector.Row("Style Item", "ButtonImage")), nullptr);
    EXPECT_EQ(inspector.Row("Style Item", "ButtonImage")->GetValueAsString(), "button01.gif");
    EXPECT_EQ(inspector.Row("Style", "FontSize")->GetValueAsString(), "10");
    EXPECT_EQ(inspector.Row("Style", "Theme")->GetValueAsString(), "User Defined");

    struct Case
    {
        const char* category;
        int mode;
        Rows shown;
    };
    // The cases run in order on one bar. "Style Item" passes through 3, 2 and 1 and ends at 0,
    // which proves that the full set of rows comes back. "Style Sub Item" is left in mode 3 for
    // the checks further down. In that mode it shows no ButtonImage row, unlike the two item
    // categories.
    const std::vector<Case> cases = {
        {"Style Item", 3, {"BackgroundMode", "Bold", "ButtonImage", "Italic", "TextAlignment", "TextColor", "Underline"}},
        {"Style Item", 2, {"BackgroundMode", "Bold", "BorderColor", "BorderWidth", "Italic", "Padding", "TextColor",
                           "Underline"}},
        {"Style Item", 1, {"BackgroundMode", "BackgroundImage", "Bold", "BorderColor", "BorderWidth", "Italic",
                           "Padding", "TextColor", "Underline"}},
        {"Style Item Hover", 3, {"BackgroundMode", "Bold", "ButtonImage", "Italic", "TextColor", "Underline"}},
        {"Style Sub Item", 3, {"BackgroundMode", "Bold", "BorderColor", "BorderWidth", "Italic", "Padding",
                               "TextAlignment", "TextColor", "Underline"}},
        {"Style Item", 0, AllSolidItem},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.mode));
        EXPECT_TRUE(inspector.Change(bar, c.category, "BackgroundMode", wxVariant(static_cast<long>(c.mode))));
        EXPECT_EQ(inspector.Shown(c.category), c.shown);
    }
    EXPECT_EQ(bar.Styles[CWebMenuBar::GroupSubItem].BackgroundMode, 3);

    // A named theme hides the four style categories; the theme row stores
    // the folder's name; "User Defined" shows them again, in English.
    const int slate = inspector.Row("Style", "Theme")->GetChoices().Index("Slate");
    // Index gives -1 for a label that is not in the list, and entry 0 is "User Defined", so a
    // usable theme has to lie above 0.
    ASSERT_GT(slate, 0);
    EXPECT_TRUE(inspector.Change(bar, "Style", "Theme", wxVariant(static_cast<long>(slate))));
    EXPECT_EQ(bar.Theme, "Slate");
    for (const char* category : {"Style Item", "Style Item Hover", "Style Sub Item", "Style Sub Item Hover"})
        EXPECT_EQ(inspector.Shown(category), Rows()) << category;
    EXPECT_TRUE(inspector.Change(bar, "Style", "Theme", wxVariant(0L)));
    EXPECT_EQ(bar.Theme, "User Defined");
    // The sub item style is still in mode 3 from the loop, so BackgroundColor is missing here.
    // Going to a named theme and back has not reset the mode.
    EXPECT_EQ(inspector.Shown("Style Sub Item"), (Rows{"BackgroundMode", "Bold", "BorderColor", "BorderWidth", "Italic",
                                                       "Padding", "TextAlignment", "TextColor", "Underline"}));

    // A theme naming no folder shows "User Defined" while the styles stay hidden.
    bar.Theme = "Gone";
    // The theme was written straight to the field, past ApplyValue, so the rows have to be built
    // again to reflect it.
    inspector.Populate(bar);
    EXPECT_EQ(inspector.Row("Style", "Theme")->GetValueAsString(), "User Defined");
    EXPECT_EQ(inspector.Shown("Style Item"), Rows());
}

// Applies one row at a time and, for many of them, also checks the same field in another group.
// That catches a row that writes to the wrong group, which checking the target alone would miss.
TEST(WebMenuBarInspector, ApplyingRowsStoresTheirGroupsFields)
{
    REQUIRE_DISPLAY();
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());
    MenuBarOnPage site;
    CWebMenuBar& bar = *site.bar;
    MenuBarInspector inspector;
    inspector.Populate(bar);

    // A colour has no wxVariant constructor of its own and is streamed into the variant instead.
    wxVariant colour;
    colour << wxColour(1, 2, 3);
    EXPECT_TRUE(inspector.Change(bar, "Style Sub Item Hover", "TextColor", colour));
    EXPECT_EQ(bar.Styles[CWebMenuBar::GroupSubItemHover].TextColor, wxColour(1, 2, 3));
    EXPECT_EQ(bar.Styles[CWebMenuBar::GroupItem].TextColor, *wxWHITE);
    EXPECT_TRUE(inspector.Change(bar, "Style Item Hover", "BorderWidth", wxVariant(4L)));
    EXPECT_EQ(bar.Styles[CWebMenuBar::GroupItemHover].BorderWidth, 4);
    EXPECT_TRUE(inspector.Change(bar, "Style Sub Item", "Bold", wxVariant(true)));
    EXPECT_TRUE(bar.Styles[CWebMenuBar::GroupSubItem].Bold);
    EXPECT_FALSE(bar.Styles[CWebMenuBar::GroupItem].Bold);
    EXPECT_TRUE(inspector.Change(bar, "Style Sub Item", "Padding.left", wxVariant(9L)));
    // Index 1 holds the sub item padding and index 0 the item padding, which keeps its 5.
    EXPECT_EQ(bar.Padding[1].Left, 9);
    EXPECT_EQ(bar.Padding[0].Left, 5);
    // TextAlignment is hidden for an item in mode 0, as BackgroundImage is for the hover style
    // below. Applying a hidden row still stores its value.
    EXPECT_TRUE(inspector.Change(bar, "Style Item", "TextAlignment", wxVariant(2L)));
    EXPECT_EQ(bar.TextAlign[0], 2);
    EXPECT_TRUE(inspector.Change(bar, "Style Item Hover", "BackgroundImage", wxVariant("/tmp/x.png")));
    EXPECT_EQ(bar.Styles[CWebMenuBar::GroupItemHover].BackgroundImage, "/tmp/x.png");
    EXPECT_TRUE(inspector.Change(bar, "Style", "Opacity", wxVariant(60L)));
    // The "Opacity" row belongs to SubMenuOpacity. The bar's own Opacity field has the same name
    // as the row but must stay at 100.
    EXPECT_EQ(bar.SubMenuOpacity, 60);
    EXPECT_EQ(bar.Opacity, 100);
    EXPECT_TRUE(inspector.Change(bar, "Misc", "Effect", wxVariant(2L)));
    EXPECT_EQ(bar.Effect, 2);
    // The row's value is a position in its list, while the field takes the number in the label.
    // Looking up "14" and expecting 14 tells the two apart.
    const int size14 = inspector.Row("Style", "FontSize")->GetChoices().Index("14");
    EXPECT_TRUE(inspector.Change(bar, "Style", "FontSize", wxVariant(static_cast<long>(size14))));
    EXPECT_EQ(bar.FontSize, 14);
    const int second = 1;
    EXPECT_TRUE(inspector.Change(bar, "Style Item Hover", "ButtonImage", wxVariant(static_cast<long>(second))));
    // The field stores the label of the chosen picture, not its position. Index 1 is the hover
    // picture; index 0, the normal one, keeps its name.
    EXPECT_EQ(bar.ButtonImage[1], inspector.Row("Style Item Hover", "ButtonImage")->GetChoices().GetLabel(second));
    EXPECT_EQ(bar.ButtonImage[0], "button01.gif");

    EXPECT_TRUE(inspector.Change(bar, "Misc", "Layout", wxVariant(1L)));
    EXPECT_EQ(bar.Layout, 1);

    // The items row hands its tree over.
    auto* items = dynamic_cast<wxMenuBarItemsProperty*>(inspector.Row("Misc", "Items"));
    ASSERT_NE(items, nullptr);
    // The tree is edited on the property itself, so this row goes to ApplyValue directly instead
    // of through Change, which would set a variant value.
    items->Items.Empty();
    items->Items.Add(MenuItem("Only"));
    EXPECT_TRUE(bar.ApplyValue(items));
    ASSERT_EQ(bar.Items.GetCount(), 1u);
    EXPECT_EQ(bar.Items[0].Label, "Only");
}

// Builds a resource folder of small themes, each with one oddity in its data file, and checks
// which fields a load changes and which it leaves. One bar is used throughout, so a value that a
// theme fails to supply shows up as the one left by the step before.
TEST(WebMenuBarInspector, ThemeDataFillsTheItemFieldsAndRows)
{
    REQUIRE_DISPLAY();
    // Declared before the resources scope, so the folder is still there when the scope ends.
    ScratchFolder resources{"orvelle-menubar-themes"};
    const std::filesystem::path data = ORVELLE_TEST_DATA_DIR "/menubar/Edges/themedata.ini";
    struct File
    {
        const char* folder;
        std::string text;
    };
    std::filesystem::create_directories(resources / "menubar/Edges");
    std::filesystem::copy_file(data, resources / "menubar/Edges/themedata.ini");
    const std::vector<File> files = {
        {"Pad4", "[Style]\nPadding=2,4,2,4\nBorderWidth=3\n"},
        {"Pad3", "[Style]\nPadding=2,4,2\n"},
        {"Pad5", "[Style]\nPadding=2,4,2,4,1\nBorderWidth=wide\n"},
        {"PadText", "[Style]\nPadding= 7px,x,-2,1\\\\,5\n"},
        {"NoData", ""},
    };
    for (const File& file : files)
    {
        std::filesystem::create_directories(resources / "menubar" / file.folder);
        // "NoData" gets its folder but no data file, which makes it an existing theme with nothing
        // to load. The stream is a temporary and closes at the end of the statement, so the text
        // is on disk before anything reads it.
        if (!file.text.empty())
            std::ofstream(resources / "menubar" / file.folder / "themedata.ini") << file.text;
    }
    MenuBarResourcesScope scope(resources.W());
    ASSERT_TRUE(scope.Ready());

    MenuBarOnPage site;
    CWebMenuBar& bar = *site.bar;
    CWebMenuBar::ItemStyle& item = bar.Styles[CWebMenuBar::GroupItem];
    // Starting values that differ from the expected result. The hover border has to drop from 6 to
    // 1 to show that it follows the item, and Italic has to be true already for "unchanged" to
    // mean something.
    bar.Styles[CWebMenuBar::GroupItemHover].BorderWidth = 6;
    item.Italic = true;
    MenuBarInspector inspector;
    inspector.Populate(bar);
    const int edges = inspector.Row("Style", "Theme")->GetChoices().Index("Edges");
    ASSERT_GT(edges, 0);
    // Applying the theme row also loads that theme's data, so no separate LoadThemeData call is
    // needed here.
    EXPECT_TRUE(inspector.Change(bar, "Style", "Theme", wxVariant(static_cast<long>(edges))));
    EXPECT_EQ(item.FontName, "Georgia");
    EXPECT_EQ(item.BorderColor, wxColour(0x10, 0x20, 0x30));
    EXPECT_EQ(item.BackgroundColor, wxColour(111, 166, 222)) << "an unreadable colour keeps the field";
    EXPECT_EQ(item.TextColor, wxColour(0xA0, 0xB0, 0xC0));
    EXPECT_FALSE(item.Bold) << "2 clears";
    EXPECT_TRUE(item.Italic) << "not a number: unchanged";
    EXPECT_TRUE(item.Underline);
    EXPECT_EQ(bar.Styles[CWebMenuBar::GroupItemHover].BorderWidth, 1) << "follows the item border";
    EXPECT_EQ(bar.Padding[0].Top + bar.Padding[0].Right + bar.Padding[0].Bottom + bar.Padding[0].Left, 0);
    // The rows of "Style Item" show the loaded values.
    EXPECT_EQ(inspector.Row("Style Item", "Padding.left")->GetValue().GetLong(), 0);
    EXPECT_TRUE(inspector.Row("Style Item", "Underline")->GetValue().GetBool());
    wxColour shown;
    shown << inspector.Row("Style Item", "TextColor")->GetValue();
    EXPECT_EQ(shown, wxColour(0xA0, 0xB0, 0xC0));

    struct Case
    {
        const char* theme;
        CWebMenuBar::Spacing padding; // left, top, right, bottom
        int border;
    };
    // The file lists top, right, bottom, left, while the struct starts at left: "2,4,2,4" becomes
    // {4, 2, 4, 2}. In "PadText", 7px reads as 7, x as 0 and -2 stays negative, the fourth value
    // gives left 1 and the fifth is ignored. The order of the cases matters: the border of 3 comes
    // from "Pad4" and survives the themes with no readable width, and "NoData" keeps the padding
    // of "PadText".
    const std::vector<Case> cases = {
        {"Pad4", {4, 2, 4, 2}, 3},
        {"Pad3", {4, 2, 4, 2}, 3},
        {"Pad5", {4, 2, 4, 2}, 3},
        {"PadText", {1, 7, 0, -2}, 3},
        {"NoData", {1, 7, 0, -2}, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.theme);
        bar.Theme = c.theme;
        bar.LoadThemeData(inspector.Grid());
        EXPECT_EQ(bar.Padding[0].Left, c.padding.Left);
        EXPECT_EQ(bar.Padding[0].Top, c.padding.Top);
        EXPECT_EQ(bar.Padding[0].Right, c.padding.Right);
        EXPECT_EQ(bar.Padding[0].Bottom, c.padding.Bottom);
        EXPECT_EQ(item.BorderWidth, c.border);
    }
    // "User Defined" never reads a file; a name outside the folder neither.
    for (const char* theme : {"User Defined", "../menubar/Pad4", "Missing"})
    {
        // A marker that a load would overwrite. "../menubar/Pad4" leads to a data file that does
        // exist and would set left to 4, so a left of 1 shows that the name was refused, not that
        // a file was missing.
        bar.Padding[0] = {1, 1, 1, 1};
        bar.Theme = theme;
        bar.LoadThemeData(inspector.Grid());
        EXPECT_EQ(bar.Padding[0].Left, 1) << theme;
    }
    // Without a grid the fields still load.
    bar.Theme = "Pad4";
    // The loop left the padding at 1, so the 4 can only come from this load.
    bar.LoadThemeData(nullptr);
    EXPECT_EQ(bar.Padding[0].Left, 4);
}

TEST(WebMenuBarInspector, APaddingSideIsAppliedFromItsOwnRowAndFromThePaddingRow)
{
    REQUIRE_DISPLAY();
    MenuBarOnPage site;
    CWebMenuBar& bar = *site.bar;
    MenuBarInspector inspector;
    inspector.Populate(bar);
    std::vector<std::string> changed;
    // The handler applies each changed property, as an editor would. It holds references to locals
    // of the test, which works because ChangePropertyValue sends its events before it returns.
    inspector.manager->Bind(wxEVT_PG_CHANGED, [&](wxPropertyGridEvent& event) {
        changed.push_back(event.GetProperty()->GetName().ToStdString());

        bar.ApplyValue(event.GetProperty());
    });
    // Unlike Change, this takes the grid's own path for an edit and raises change events. One edit
    // raises two, and applying the padding row second must not undo the side, hence the check for
    // 7.
    inspector.Grid()->ChangePropertyValue(inspector.Row("Style Item", "Padding.top"), wxVariant(7L));
    // The side, then the row it stands under; either one applies the side.
    EXPECT_EQ(changed, (std::vector<std::string>{"Style Item: Padding.top", "Style Item: Padding"}));
    EXPECT_EQ(bar.Padding[0].Top, 7);
}

TEST(WebMenuBarInspector, EachRowChangesItsFieldAndRefitsOrRefreshes)
{
    REQUIRE_DISPLAY();
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());
    using Bar = CWebMenuBar;
    wxColour red(200, 0, 0);
    wxVariant colour;
    colour << red;
    // One row to change and its expected effects: refit means that the bar's rectangle is
    // recalculated, refresh that the visibility of the rows is worked out again.
    struct Case
    {
        const char* category;
        const char* row;
        // A function, not a plain value, because the position of a choice is known only once an
        // inspector has been populated, and each case gets a new one.
        std::function<wxVariant(MenuBarInspector&)> value;
        std::function<bool(Bar&)> changed; // the field holds the new value, its neighbours not
        bool refit;
        bool refresh;
    };
    auto fixed = [](wxVariant v) { return [v](MenuBarInspector&) { return v; }; };
    // Turns a label into its position in the row's list at the time of the call, so the table does
    // not depend on the order of fonts, sizes or pictures.
    auto choice = [](const char* category, const char* row, const char* label) {
        return [=](MenuBarInspector& i) {
            return wxVariant(static_cast<long>(i.Row(category, row)->GetChoices().Index(label)));
        };
    };
    // Only changes to the item's own look refit the bar: its button picture and padding do, while
    // the hover picture and the sub item padding do not. The button pictures, the background mode
    // and the theme refresh the rows.
    const std::vector<Case> cases = {
        {"Style", "Theme", choice("Style", "Theme", "Slate"), [](Bar& b) { return b.Theme == "Slate"; }, false, true},
        {"Misc", "Layout", fixed(wxVariant(1L)), [](Bar& b) { return b.Layout == 1; }, true, false},
        {"Misc", "Effect", fixed(wxVariant(2L)), [](Bar& b) { return b.Effect == 2; }, false, false},
        {"Style", "FontName", choice("Style", "FontName", "Verdana"),
         [](Bar& b) { return b.Styles[Bar::GroupItem].FontName == "Verdana"; }, true, false},
        {"Style", "FontSize", choice("Style", "FontSize", "12"), [](Bar& b) { return b.FontSize == 12; }, true, false},
        {"Style", "Opacity", fixed(wxVariant(60L)), [](Bar& b) { return b.SubMenuOpacity == 60 && b.Opacity == 100; },
         false, false},
        {"Style Item", "ButtonImage", choice("Style Item", "ButtonImage", "button02.gif"),
         [](Bar& b) { return b.ButtonImage[0] != "button01.gif" && b.ButtonImage[1] == "button01.gif"; }, true, true},
        {"Style Item Hover", "ButtonImage", choice("Style Item Hover", "ButtonImage", "button02.gif"),
         [](Bar& b) { return b.ButtonImage[1] != "button01.gif" && b.ButtonImage[0] == "button01.gif"; }, false,
         true},
        {"Style Sub Item", "BackgroundMode", fixed(wxVariant(2L)),
         [](Bar& b) { return b.Styles[Bar::GroupSubItem].BackgroundMode == 2 && b.Styles[Bar::GroupItem].BackgroundMode == 0; },
         false, true},
        {"Style Sub Item Hover", "BackgroundColor", fixed(colour),
         [red](Bar& b) {
             // Checks three things: the field itself, the same field in the sub item group, and a
             // different colour in the same group.
             return b.Styles[Bar::GroupSubItemHover].BackgroundColor == red
                    && b.Styles[Bar::GroupSubItem].BackgroundColor != red && b.Styles[Bar::GroupSubItemHover].TextColor != red;
         },
         false, false},
        {"Style Item", "BackgroundImage", fixed(wxVariant("/tmp/none.png")),
         [](Bar& b) { return b.Styles[Bar::GroupItem].BackgroundImage == "/tmp/none.png" && !b.ItemBackgroundPicture.IsOk(); },
         false, false},
        {"Style Item Hover", "BorderColor", fixed(colour),
         [red](Bar& b) { return b.Styles[Bar::GroupItemHover].BorderColor == red && b.Styles[Bar::GroupItem].BorderColor != red; },
         false, false},
        {"Style Sub Item", "BorderWidth", fixed(wxVariant(5L)),
         [](Bar& b) { return b.Styles[Bar::GroupSubItem].BorderWidth == 5 && b.Styles[Bar::GroupItem].BorderWidth == 1; },
         false, false},
        {"Style Item Hover", "Italic", fixed(wxVariant(true)),
         [](Bar& b) { return b.Styles[Bar::GroupItemHover].Italic && !b.Styles[Bar::GroupItem].Italic; }, false, false},
        {"Style Item", "TextColor", fixed(colour),
         [red](Bar& b) { return b.Styles[Bar::GroupItem].TextColor == red && b.Styles[Bar::GroupItemHover].TextColor != red; },
         false, false},
        {"Style Sub Item", "TextAlignment", fixed(wxVariant(1L)), [](Bar& b) { return b.TextAlign[1] == 1 && b.TextAlign[0] == 0; },
         false, false},
        {"Style Item", "Padding.left", fixed(wxVariant(30L)), [](Bar& b) { return b.Padding[0].Left == 30 && b.Padding[1].Left == 5; },
         true, false},
        {"Style Sub Item", "Padding.bottom", fixed(wxVariant(30L)),
         [](Bar& b) { return b.Padding[1].Bottom == 30 && b.Padding[0].Bottom == 3; }, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.category) + " " + c.row);
        // A new page, bar and inspector for each case, so no case sees the changes of an earlier
        // one.
        EditorTestSite site;
        CWebMenuBar& bar = *site.Add(new CWebMenuBar(wxRect(10, 20, 200, 24)));
        bar.View = site.view;
        MenuBarInspector inspector;
        inspector.Populate(bar);
        const wxVariant value = c.value(inspector);
        // A row the clean-up hides, shown by hand: hidden again after a refresh.
        wxPGProperty* probe = inspector.Row("Style Item", "BackgroundImage");
        ASSERT_NE(probe, nullptr);
        inspector.Grid()->HideProperty(probe, false);
        const wxRect tiny(10, 20, 1, 1);
        // A size of 1 by 1 is too small for the items, so a refit has to change the rectangle, and
        // a row that does not refit has to leave it exactly as it is.
        bar.Rect = tiny;
        EXPECT_TRUE(inspector.Change(bar, c.category, c.row, value));
        EXPECT_TRUE(c.changed(bar));
        EXPECT_EQ(bar.Rect != tiny, c.refit) << bar.Rect.width << "x" << bar.Rect.height;
        EXPECT_EQ(probe->HasFlag(wxPG_PROP_HIDDEN) != 0, c.refresh);
    }

    // A font size text that starts with no number gives 0.
    MenuBarOnPage site;
    MenuBarInspector inspector;
    inspector.Populate(*site.bar);
    wxPGProperty* size = inspector.Row("Style", "FontSize");
    // Replaces the list with a single entry whose text is not a number, which the regular list of
    // sizes would not offer.
    size->SetChoices(wxPGChoices());
    size->AddChoice("x12", 0);
    size->SetChoiceSelection(0);
    site.bar->ApplyValue(size);
    EXPECT_EQ(site.bar->FontSize, 0);
}

TEST(WebMenuBarInspector, UserDefinedIsStoredInEnglishAndReadInEitherLanguage)
{
    REQUIRE_DISPLAY();
    // The test installs its own global translations and removes them at the end, which would throw
    // away a catalogue that was already active.
    if (wxTranslations::Get())
        GTEST_SKIP() << "a translation catalogue is already active";
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());
    auto* translations = new wxTranslations;
    // The translations object takes ownership of the loader, and Set below takes ownership of the
    // translations object, so neither is deleted here.
    translations->SetLoader(new MemoryCatalogLoader("menubarrows", {{"User Defined", "Benutzerdefiniert"}}));
    translations->SetLanguage("de");
    ASSERT_TRUE(translations->AddCatalog("menubarrows"));
    wxTranslations::Set(translations);
    {
        MenuBarOnPage site;
        CWebMenuBar& bar = *site.bar;
        MenuBarInspector inspector;
        // A file saved in German holds the translation: it is the generated look.
        bar.Theme = "Benutzerdefiniert";
        EXPECT_TRUE(bar.IsUserDefinedTheme());
        EXPECT_EQ(bar.GetPublishedThemeFolder(), "");
        inspector.Populate(bar);
        EXPECT_FALSE(inspector.Shown("Style Item").empty());
        EXPECT_EQ(inspector.Row("Style", "Theme")->GetValueAsString(), "Benutzerdefiniert");
        // Choosing it stores the English name.
        const int slate = inspector.Row("Style", "Theme")->GetChoices().Index("Slate");
        EXPECT_TRUE(inspector.Change(bar, "Style", "Theme", wxVariant(static_cast<long>(slate))));
        EXPECT_TRUE(inspector.Shown("Style Item").empty());
        EXPECT_TRUE(inspector.Change(bar, "Style", "Theme", wxVariant(0L)));
        EXPECT_EQ(bar.Theme, "User Defined");
        EXPECT_FALSE(inspector.Shown("Style Item").empty());
    }
    // Deletes the translations installed above. The block before it has already ended, so the bar
    // and inspector are gone by then and later tests run untranslated.
    wxTranslations::Set(nullptr);
}

TEST(WebMenuBarInspector, URLsAreNumberedDepthFirstAndPopupsFoundAtAnyDepth)
{
    // This test uses no page and no grid. A new bar already holds items, so they are emptied
    // before the tree is built.
    CWebMenuBar bar;
    bar.Items.Empty();
    bar.Items.Add(MenuItem("A", "a", {MenuItem("A1", "a1"), MenuItem("A2", "a2", {MenuItem("A2a", "a2a")})}));
    bar.Items.Add(MenuItem("B", "b"));
    // The order is parent, then its children, then the next sibling: a, a1, a2, a2a, b. Index 3 is
    // therefore the third-level item that SetURL changes below, reached through
    // Items[0].Items[1].Items[0].
    ASSERT_EQ(bar.GetURLCount(), 5);
    const char* const expected[] = {"a", "a1", "a2", "a2a", "b"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bar.GetURL(i), expected[i]) << i;
    wxString url = "new";
    bar.SetURL(3, url);
    EXPECT_EQ(bar.Items[0].Items[1].Items[0].URL, "new");
    EXPECT_EQ(bar.Items[0].Items[1].Items[0].Label, "A2a");

    EXPECT_FALSE(bar.IncludePopupScript());
    // The popup text counts only in an address. In a label or a target it must not ask for the
    // script.
    bar.Items[1].Label = "javascript:popupwnd(";
    bar.Items[1].Target = "javascript:popupwnd(";
    EXPECT_FALSE(bar.IncludePopupScript());
    bar.Items[0].Items[1].Items[0].URL = "javascript:popupwnd('x.html','x',0,0,0,0,0,0,0,0,0)";
    EXPECT_TRUE(bar.IncludePopupScript());

    // The assets are counted as none even with both pictures set.
    bar.Styles[CWebMenuBar::GroupItem].BackgroundImage = "/tmp/a.png";
    bar.Styles[CWebMenuBar::GroupItemHover].BackgroundImage = "/tmp/b.png";
    EXPECT_EQ(bar.GetAssetCount(), 0);
    // The names are still available by index, 0 for the item picture and 1 for the hover picture,
    // even though the count is 0.
    EXPECT_EQ(bar.GetAssetFileName(0), "/tmp/a.png");
    EXPECT_EQ(bar.GetAssetFileName(1), "/tmp/b.png");
}
