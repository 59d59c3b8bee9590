// The slide menu's rows in the property inspector: the rows and their
// values, and what applying each row changes.

#include "SlideMenuTestSupport.h"

#include "editor/EditorTestSite.h"
#include "objects/menus/SlideMenuItemsProperty.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using SlideRows = std::vector<std::string>;

// Shows a menu's properties in a real property grid. Populate lets the menu fill the page itself,
// Row and Labels read it back, and the tests pass a row to the menu's ApplyValue to make a change
// take effect.
struct SlideInspector
{
    SlideInspector()
        : frame(new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 700)))
        , manager(new wxPropertyGridManager(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 700)))
    {
        // Populate fetches its page by index 0, so one page has to exist before the first call.
        manager->AddPage("Properties");
        frame->Show();
    }
    // Destroying the frame also destroys the manager, its child window, so the manager is not
    // deleted separately.
    ~SlideInspector() { frame->Destroy(); }

    void Populate(CWebSlideMenu& menu)
    {
        // Clearing first lets one inspector be filled again after the menu has changed. Row
        // pointers taken before this call must not be used afterwards.
        manager->GetPage(0)->Clear();
        menu.PopulatePropertyGrid(manager->GetPage(0));
    }
    wxPropertyGrid* Grid() { return manager->GetGrid(); }
    // A row of a category by its label (a child row as "Margin.top").
    wxPGProperty* Row(const char* category, const std::string& name)
    {
        // The search starts at the category because labels repeat: "Bold", for instance, is a row
        // in all four style groups. An unknown category gives null, which ends the loop below and
        // is returned.
        wxPGProperty* row = Grid()->GetPropertyByName(category);
        const size_t dot = name.find('.');
        // The name is split at its first dot into at most two steps. "Margin.bottom" looks for
        // "Margin" and then for "bottom" among its children; "Bold" has no dot, so the second part
        // is empty and the loop stops at the "Bold" row.
        for (const std::string& part :
             {name.substr(0, dot), dot == std::string::npos ? std::string() : name.substr(dot + 1)})
        {
            if (part.empty() || !row)
                break;
            wxPGProperty* found = nullptr;
            for (unsigned i = 0; i < row->GetChildCount() && !found; ++i)
                if (row->Item(i)->GetLabel() == part)
                    found = row->Item(i);
            // With no match this becomes null, so a missing parent row also yields null for its
            // child.
            row = found;
        }
        return row;
    }
    // Labels of the direct children in grid order, so comparing the result checks the order of the
    // rows as well as their presence. An unknown category gives an empty list.
    SlideRows Labels(const char* category)
    {
        SlideRows rows;
        wxPGProperty* parent = Grid()->GetPropertyByName(category);
        for (unsigned i = 0; parent && i < parent->GetChildCount(); ++i)
            rows.push_back(parent->Item(i)->GetLabel().ToStdString());
        return rows;
    }

    // Declared before manager because members are initialised in this order and the manager takes
    // the frame as its parent.
    wxFrame* frame;
    wxPropertyGridManager* manager;
};
} // namespace

TEST(WebSlideMenuInspector, RowsShowTheMenu)
{
    REQUIRE_DISPLAY();
    SlideMenuOnPage site;
    CWebSlideMenu& menu = *site.menu;
    menu.FontName = "Verdana";
    menu.FontSize = 14;
    menu.Animation = 2;
    menu.HeaderMargin.Bottom = 7;
    SlideInspector inspector;
    inspector.Populate(menu);
    EXPECT_EQ(inspector.Labels("Misc"), (SlideRows{"Animation", "BorderWidth", "ExpandOnMouseOver", "FontName",
                                                   "FontSize", "Items", "SingleExpand", "EnableUpperCaseFolderNames"}));
    // The hover groups have the same rows except Margin and Padding, which only the normal styles
    // offer.
    const SlideRows full = {"BackgroundColor", "Bold", "BorderColor", "Italic", "Margin", "Padding", "TextColor",
                            "Underline"};
    const SlideRows hover = {"BackgroundColor", "Bold", "BorderColor", "Italic", "TextColor", "Underline"};
    EXPECT_EQ(inspector.Labels("Header Style"), full);
    EXPECT_EQ(inspector.Labels("Header Hover Style"), hover);
    EXPECT_EQ(inspector.Labels("Item Style"), full);
    EXPECT_EQ(inspector.Labels("Item Hover Style"), hover);
    EXPECT_EQ(inspector.Row("Misc", "Animation")->GetValueAsString(), "Fade");
    EXPECT_EQ(inspector.Row("Misc", "FontName")->GetValueAsString(), "Verdana");
    EXPECT_EQ(inspector.Row("Misc", "FontSize")->GetValueAsString(), "14");
    EXPECT_EQ(inspector.Row("Misc", "Items")->GetValueAsString(), "(Collection)");
    EXPECT_EQ(inspector.Row("Header Style", "Margin.bottom")->GetValue().GetLong(), 7);
    // Margin itself cannot be edited; its sides are changed through the child rows.
    EXPECT_TRUE(inspector.Row("Header Style", "Margin")->HasFlag(wxPG_PROP_READONLY));
    EXPECT_FALSE(inspector.Row("Header Style", "Margin.bottom")->HasFlag(wxPG_PROP_READONLY));
    auto* items = dynamic_cast<wxSlideMenuItemsProperty*>(inspector.Row("Misc", "Items"));
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(SlideTreeText(items->Items), SlideTreeText(menu.Items));
    // The row holds its own tree, so editing it must not reach the menu before the row is applied.
    items->Items[0].Label = "row copy";
    EXPECT_EQ(menu.Items[0].Label, "Folder 1");

    // A face or size that is not offered shows the first choice and stays.
    menu.FontName = "No Such Face";
    menu.FontSize = 17;
    inspector.Populate(menu);
    // "6" is the first size on offer. Only the row falls back to a first choice; populating must
    // not write that choice into the menu.
    EXPECT_EQ(inspector.Row("Misc", "FontSize")->GetValueAsString(), "6");
    EXPECT_EQ(inspector.Row("Misc", "FontName")->GetChoiceSelection(), 0);
    EXPECT_EQ(menu.FontName, "No Such Face");
}

TEST(WebSlideMenuInspector, EachRowChangesItsGroupAndRelaysOnlyWhatItShould)
{
    REQUIRE_DISPLAY();
    using Menu = CWebSlideMenu;
    const wxColour red(200, 0, 0);
    wxVariant colour;
    colour << red;
    // One edit: the row to find, the value to put in it, a check on the menu afterwards, and
    // whether the menu must grow.
    struct Case
    {
        const char* category;
        const char* row;
        // For rows with a list of choices this is the index of the choice, not its text: 10 in
        // FontSize selects size 16, while 4 in BorderWidth is the width itself.
        wxVariant value;
        std::function<bool(Menu&)> changed;
        bool relayout;
    };
    const std::vector<Case> cases = {
        {"Misc", "BorderWidth", wxVariant(4L), [](Menu& m) { return m.MenuBorderWidth == 4; }, true},
        {"Misc", "Animation", wxVariant(1L), [](Menu& m) { return m.Animation == 1; }, false},
        {"Misc", "ExpandOnMouseOver", wxVariant(true), [](Menu& m) { return m.ExpandOnHover; }, false},
        {"Misc", "SingleExpand", wxVariant(true), [](Menu& m) { return m.SingleExpand; }, false},
        {"Misc", "EnableUpperCaseFolderNames", wxVariant(true), [](Menu& m) { return m.UpperCaseHeaders; }, false},
        {"Misc", "FontSize", wxVariant(10L), [](Menu& m) { return m.FontSize == 16; }, true},
        {"Header Hover Style", "Bold", wxVariant(true),
         [](Menu& m) {
             // All four groups have a Bold row, so the other three are checked to stay unchanged.
             return m.Styles[Menu::GroupHeaderHover].Bold && !m.Styles[Menu::GroupHeader].Bold
                    && !m.Styles[Menu::GroupItem].Bold && !m.Styles[Menu::GroupItemHover].Bold;
         },
         false},
        {"Item Hover Style", "BackgroundColor", colour,
         [red](Menu& m) {
             return m.Styles[Menu::GroupItemHover].BackgroundColor == red && m.Styles[Menu::GroupItem].BackgroundColor != red;
         },
         false},
        {"Header Style", "TextColor", colour,
         [red](Menu& m) { return m.Styles[Menu::GroupHeader].TextColor == red && m.Styles[Menu::GroupHeaderHover].TextColor != red; },
         false},
        {"Item Style", "BorderColor", colour, [red](Menu& m) { return m.Styles[Menu::GroupItem].BorderColor == red; }, false},
        {"Item Style", "Underline", wxVariant(true), [](Menu& m) { return m.Styles[Menu::GroupItem].Underline; }, false},
        {"Header Style", "Italic", wxVariant(true), [](Menu& m) { return m.Styles[Menu::GroupHeader].Italic; }, false},
        {"Item Style", "Padding.top", wxVariant(20L),
         [](Menu& m) { return m.ItemPadding.Top == 20 && m.HeaderPadding.Top == 2; }, true},
        {"Header Style", "Margin.left", wxVariant(9L),
         [](Menu& m) { return m.HeaderMargin.Left == 9 && m.ItemMargin.Left == 0; }, true},
        {"Header Style", "Margin.bottom", wxVariant(9L), [](Menu& m) { return m.HeaderMargin.Bottom == 9; }, true},
        {"Item Style", "Margin.right", wxVariant(9L), [](Menu& m) { return m.ItemMargin.Right == 9; }, true},
        {"Header Style", "Padding.right", wxVariant(9L), [](Menu& m) { return m.HeaderPadding.Right == 9; }, true},
    };
    for (const Case& c : cases)
    {
        // Names the category and row in a failure message, since every case runs through the same
        // lines.
        SCOPED_TRACE(std::string(c.category) + " " + c.row);
        // Each case gets a new site and menu, so no earlier change can satisfy a later check.
        EditorTestSite site;
        // A height of 10 is too small for the contents, so a recalculated layout shows as growth,
        // even for a change such as Margin.left that adds no height.
        CWebSlideMenu& menu = *site.Add(new CWebSlideMenu(wxRect(10, 20, 150, 10)));
        menu.View = site.view;
        SlideInspector inspector;
        inspector.Populate(menu);
        wxPGProperty* row = inspector.Row(c.category, c.row);
        ASSERT_NE(row, nullptr);
        // This changes only the row; the menu takes the value over in ApplyValue.
        row->SetValue(c.value);
        EXPECT_TRUE(menu.ApplyValue(row));
        EXPECT_TRUE(c.changed(menu));
        // Compares two booleans, so a case with relayout false also fails if the menu grows.
        EXPECT_EQ(menu.Rect.height > 10, c.relayout) << menu.Rect.height;
    }

    // The items row hands its tree over and the menu grows to it; so it does
    // to a larger font.
    EditorTestSite site;
    CWebSlideMenu& menu = *site.Add(new CWebSlideMenu(wxRect(10, 20, 150, 10)));
    menu.View = site.view;
    SlideInspector inspector;
    inspector.Populate(menu);
    auto* items = dynamic_cast<wxSlideMenuItemsProperty*>(inspector.Row("Misc", "Items"));
    ASSERT_NE(items, nullptr);
    items->Items.Empty();
    items->Items.Add(SlideHeader("Only", "0", "1", {MenuItem("one"), MenuItem("two"), MenuItem("three")}));
    EXPECT_TRUE(menu.ApplyValue(items));
    EXPECT_EQ(SlideTreeText(menu.Items), "Only(0,1)[one;two;three;];");
    const int grown = menu.Rect.height;
    // The applied height is the needed height plus one.
    EXPECT_EQ(grown, menu.GetNeededHeight() + 1);
    // The menu must have copied the tree when the row was applied, so a later edit to the row
    // leaves it alone.
    items->Items[0].Label = "later";
    EXPECT_EQ(menu.Items[0].Label, "Only");
    wxPGProperty* size = inspector.Row("Misc", "FontSize");
    // The index is looked up by text, so the test does not depend on where 48 stands in the list.
    size->SetValue(wxVariant(static_cast<long>(size->GetChoices().Index("48"))));
    EXPECT_TRUE(menu.ApplyValue(size));
    EXPECT_EQ(menu.FontSize, 48);
    EXPECT_GT(menu.Rect.height, grown);
    EXPECT_EQ(menu.Rect.height, menu.GetNeededHeight() + 1);
    // A smaller size never makes it shorter.
    const int tall = menu.Rect.height;
    // Index 0 is the smallest size tried here, 6, coming down from 48.
    size->SetValue(wxVariant(0L));
    EXPECT_TRUE(menu.ApplyValue(size));
    EXPECT_EQ(menu.Rect.height, tall);
    // A row the menu does not know changes nothing and is still handled.
    wxPGProperty* margin = inspector.Row("Header Style", "Margin");
    // This is the parent row, which names no single side, unlike Margin.left or Margin.bottom in
    // the cases above.
    EXPECT_TRUE(menu.ApplyValue(margin));
    // Choosing a face stores its name.
    wxPGProperty* face = inspector.Row("Misc", "FontName");
    const int verdana = face->GetChoices().Index("Verdana");
    // Index gives a negative number when the face is not among the choices, and the test stops
    // here instead of applying that as a selection.
    ASSERT_GE(verdana, 0);
    face->SetValue(wxVariant(static_cast<long>(verdana)));
    EXPECT_TRUE(menu.ApplyValue(face));
    EXPECT_EQ(menu.FontName, "Verdana");
}
