// The CSS menu's inspector: categories and rows in order, the rows each
// size mode and fill mode shows (hidden rows keep their values), every
// row's value and follow-up (refit, row visibility, the cached shadow),
// preset and font rows showing values outside their lists, the items row's
// refit, and names of no row.

#include "../forms/FormInspectorFixture.h"

#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "document/ZelvanDoc.h"
#include "editor/ZelvanView.h"
#include "foundation/GradientColor.h"
#include "objects/menus/NavigationBarItemsProperty.h"
#include "objects/menus/WebCssMenu.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/propgrid/props.h>

#include <functional>
#include <memory>

namespace
{
// Fixture that puts three known gradient presets in the application's shared list for as long as
// it lives and puts the real list back in its destructor. The gradient name rows can then be
// tested by position: choice 0 is Aqua, 1 is Sunset, 2 is Steel. The inspector itself, with Add,
// Populate, Change, Row and RowsOf, comes from the base; this type adds the helpers that tell
// which rows are showing.
struct CssMenuInspector : FormInspectorFixture
{
    CssMenuInspector()
    {
        // A constructor cannot use gtest's ASSERT macros, so a null application just ends it
        // early; each test asserts ui.app right after building the fixture.
        app = GetZelvanApp();
        if (!app)
            return;
        // The copy has to be taken before Clear, since the destructor restores the list from it.
        saved = app->m_arrGradients;
        app->m_arrGradients.Clear();
        // The order matters: the tests pick presets by index and expect the first, Aqua, for a
        // name not in the list.
        for (const char* name : {"Aqua", "Sunset", "Steel"})
        {
            CGradientColor preset;
            preset.m_name = name;
            preset.AddColor(wxColour(0, 0, 0), 0.0);
            preset.AddColor(wxColour(255, 255, 255), 1.0);
            app->m_arrGradients.Add(preset);
        }
    }
    ~CssMenuInspector()
    {
        // Without an application nothing was saved or replaced, so there is nothing to put back.
        if (app)
            app->m_arrGradients = saved;
    }
    // Every row shown under the categories, in order, with the children of
    // "Padding" as "Padding.<side>".
    InspectorRows Shown()
    {
        // Built afresh from the grid at each call, so the result follows the row visibility left
        // by the last Change.
        InspectorRows rows;
        for (const std::string& category : Categories())
            for (const std::string& row : RowsOf(category, true))
            {
                rows.push_back(row);
                // A row that is not found gives null, which the loop condition below checks before
                // asking for children.
                wxPGProperty* property = Row(row);
                for (unsigned i = 0; property && i < property->GetChildCount(); ++i)
                    if (!property->Item(i)->HasFlag(wxPG_PROP_HIDDEN))
                        rows.push_back(property->Item(i)->GetName().ToStdString());
            }
        return rows;
    }
    // A misspelt row name also gives false, so an expectation that a row is hidden proves
    // something only if the name is one that shows in another mode.
    bool IsShown(const std::string& row)
    {
        const InspectorRows rows = Shown();
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    }

    CZelvanView view;
    CZelvanApp* app = nullptr;
    CArrayGradientColor saved;
};

// Wraps a colour as a property value in a single expression, so the table of rows can use it in
// its initialisers; wxVariant takes a wxColour through operator<< and not through a constructor.
wxVariant CssMenuColourValue(const wxColour& colour)
{
    wxVariant value;
    value << colour;
    return value;
}
} // namespace

// Checks a new menu's rows and limits first, then walks the fill modes and the size modes. Each
// walk ends in the mode it began with, which shows that rows hidden on the way come back.
TEST(WebCssMenuInspector, RowsInOrderAndByMode)
{
    REQUIRE_DISPLAY();
    CssMenuInspector ui;
    ASSERT_NE(ui.app, nullptr);
    auto* menu = ui.Add(new CWebCssMenu(wxRect(10, 10, 338, 28)));
    menu->View = &ui.view;
    ui.Populate(*menu);
    EXPECT_EQ(ui.Categories(), (InspectorRows{"General", "Background", "Border", "Misc", "Shadow", "Text"}));
    // Called without its second argument, RowsOf also lists hidden rows: the two gradient name
    // rows are here although the menu starts in gradient mode, which hides them. The same holds
    // for Padding under Misc.
    EXPECT_EQ(ui.RowsOf("Background"),
              (InspectorRows{"BackgroundMode", "BackgroundColor", "BackgroundColorHover", "GradientColor",
                             "GradientColorHover", "GradientName", "GradientNameHover", "GradientStyle"}));
    EXPECT_EQ(ui.RowsOf("Border"),
              (InspectorRows{"BorderColor", "BorderColorHover", "BorderRadius", "BorderStyle", "BorderWidth"}));
    EXPECT_EQ(ui.RowsOf("Misc"), (InspectorRows{"Items", "Layout", "Space", "ButtonSize", "ButtonHeight",
                                                "ButtonWidth", "Padding", "UseHoverStyleForCurrentPage"}));
    EXPECT_EQ(ui.RowsOf("Text"), (InspectorRows{"Alignment", "Bold", "Italic", "FontName", "FontSize", "TextColor",
                                                "TextColorHover", "Underline"}));
    wxPGProperty* padding = ui.Row("Padding");
    ASSERT_NE(padding, nullptr);
    // Fatal on a wrong count, because the checks below index the children directly.
    ASSERT_EQ(padding->GetChildCount(), 4u);
    EXPECT_EQ(padding->Item(0)->GetName(), "Padding.top");
    EXPECT_EQ(padding->Item(3)->GetName(), "Padding.left");
    EXPECT_EQ(padding->Item(1)->GetAttribute(wxPG_ATTR_MAX).GetLong(), 99);
    // The parent row is read only; a side is changed through its own child row, such as
    // "Padding.top".
    EXPECT_TRUE(padding->HasFlag(wxPG_PROP_READONLY));
    EXPECT_EQ(ui.Row("ButtonWidth")->GetAttribute(wxPG_ATTR_MIN).GetLong(), 1);
    EXPECT_EQ(ui.Row("ButtonHeight")->GetAttribute(wxPG_ATTR_MAX).GetLong(), 999);
    EXPECT_EQ(ui.Row("BorderRadius")->GetAttribute(wxPG_ATTR_MAX).GetLong(), 99);
    EXPECT_EQ(ui.Row("Items")->GetValueAsString(), "(Collection)");
    EXPECT_EQ(ui.Row("BackgroundMode")->GetValueAsString(), "Gradient");
    // Seventeen choices make 16 the last valid index, the one read below.
    EXPECT_EQ(ui.Row("GradientStyle")->GetChoices().GetCount(), 17u);
    EXPECT_EQ(ui.Row("GradientStyle")->GetChoices().GetLabel(16), "Glossy");
    EXPECT_EQ(ui.Row("BorderStyle")->GetValueAsString(), "Solid");
    EXPECT_EQ(ui.Row("Alignment")->GetValueAsString(), "Center");

    // Web-safe families by name, installed or not.
    const wxPGChoices& faces = ui.Row("FontName")->GetChoices();
    EXPECT_NE(faces.Index("Verdana"), wxNOT_FOUND);
    EXPECT_NE(faces.Index("Georgia"), wxNOT_FOUND);
    EXPECT_EQ(ui.Row("FontName")->GetValueAsString(), "Arial");

    // A new menu: fixed size and a two-colour gradient.
    const InspectorRows modeRows = {"BackgroundColor", "BackgroundColorHover", "GradientColor", "GradientColorHover",
                                    "GradientStyle",   "GradientName",         "GradientNameHover"};
    const struct
    {
        int mode;
        // One flag for each entry of modeRows, in the same order; the loop below indexes both by
        // the length of modeRows, so a row added there needs a flag in every mode.
        std::vector<bool> shown; // by modeRows
    } modes[] = {
        {1, {true, true, true, true, true, false, false}},
        {0, {true, true, false, false, false, false, false}},
        {2, {false, false, false, false, true, true, true}},
        {1, {true, true, true, true, true, false, false}},
    };
    // Mode 1 is what a new menu has, so the first pass changes nothing and checks the rows as
    // Populate left them; the last pass reaches mode 1 again through Change.
    bool first = true;
    for (const auto& row : modes)
    {
        SCOPED_TRACE(row.mode);
        if (!first)
            EXPECT_TRUE(ui.Change(*menu, "BackgroundMode", wxVariant(static_cast<long>(row.mode))));
        first = false;
        EXPECT_EQ(menu->BackgroundMode, row.mode);
        for (size_t i = 0; i < modeRows.size(); ++i)
            EXPECT_EQ(ui.IsShown(modeRows[i]), row.shown[i]) << modeRows[i];
        EXPECT_EQ(menu->BackgroundColor, wxColour(217, 222, 229)) << "hidden rows keep their values";
        EXPECT_EQ(menu->GradientColor, wxColour(243, 245, 248));
    }
    // The first 0 sets the mode the menu already has, and Change is still expected to succeed.
    for (const int size : {0, 1, 0})
    {
        SCOPED_TRACE(size);
        EXPECT_TRUE(ui.Change(*menu, "ButtonSize", wxVariant(static_cast<long>(size))));
        EXPECT_EQ(menu->ButtonSizeMode, size);
        EXPECT_EQ(ui.IsShown("ButtonWidth"), size == 0);
        EXPECT_EQ(ui.IsShown("ButtonHeight"), size == 0);
        EXPECT_EQ(ui.IsShown("Padding"), size == 1);
        // Shown walks the children of visible rows only, so hiding Padding is enough to hide its
        // sides here; with size 1 the child must also be free of the hidden flag itself.
        EXPECT_EQ(ui.IsShown("Padding.left"), size == 1);
        EXPECT_TRUE(ui.IsShown("BorderColorHover"));
        EXPECT_TRUE(ui.IsShown("TextColorHover"));
        EXPECT_TRUE(ui.IsShown("UseHoverStyleForCurrentPage"));
    }
    // The width is still the default 80 after its row was hidden and shown again.
    EXPECT_EQ(menu->ButtonWidth, 80);
}

// One menu goes through the whole test and its edits add up: the font set in the first table and
// the spacing and sizes set in the second still hold in the later steps, so moving a step can
// change the sizes expected after it.
TEST(WebCssMenuInspector, ValuesAndFollowUps)
{
    REQUIRE_DISPLAY();
    CssMenuInspector ui;
    ASSERT_NE(ui.app, nullptr);
    auto* menu = ui.Add(new CWebCssMenu(wxRect(10, 10, 338, 28)));
    menu->View = &ui.view;
    menu->GradientName = "sunset";
    menu->GradientNameHover = "Nowhere";
    menu->FontSize = 17;
    ui.Populate(*menu);

    // Presets ignoring case, the first for an unknown name; a size outside
    // the list shows as "6"; the fields stay until their rows are edited.
    EXPECT_EQ(ui.Row("GradientName")->GetValueAsString(), "Sunset");
    EXPECT_EQ(ui.Row("GradientNameHover")->GetValueAsString(), "Aqua");
    EXPECT_EQ(ui.Row("FontSize")->GetValueAsString(), "6");
    EXPECT_EQ(menu->GradientName, "sunset");
    EXPECT_EQ(menu->GradientNameHover, "Nowhere");
    EXPECT_EQ(menu->FontSize, 17);

    using Check = std::function<bool(const CWebCssMenu&)>;
    // List rows take the index of a choice, not its value, so 72 and Verdana are looked up here
    // and the checks below expect the values themselves.
    const int sizeOf72 = ui.Row("FontSize")->GetChoices().Index("72");
    const int verdana = ui.Row("FontName")->GetChoices().Index("Verdana");
    ASSERT_GE(verdana, 0);
    // Rows that store their value and leave the size alone.
    const struct
    {
        const char* row;
        // For list rows this is a choice index: 1 for GradientName must store "Sunset", the second
        // preset of the fixture.
        wxVariant value;
        Check check;
    } plain[] = {
        {"GradientName", wxVariant(1L), [](const CWebCssMenu& m) { return m.GradientName == "Sunset"; }},
        {"GradientNameHover", wxVariant(2L), [](const CWebCssMenu& m) { return m.GradientNameHover == "Steel"; }},
        {"GradientStyle", wxVariant(12L), [](const CWebCssMenu& m) { return m.GradientStyle == 12; }},
        {"BackgroundColor", CssMenuColourValue(wxColour(1, 2, 3)),
         [](const CWebCssMenu& m) { return m.BackgroundColor == wxColour(1, 2, 3); }},
        {"BackgroundColorHover", CssMenuColourValue(wxColour(4, 5, 6)),
         [](const CWebCssMenu& m) { return m.BackgroundColorHover == wxColour(4, 5, 6); }},
        {"GradientColor", CssMenuColourValue(wxColour(7, 8, 9)),
         [](const CWebCssMenu& m) { return m.GradientColor == wxColour(7, 8, 9); }},
        {"GradientColorHover", CssMenuColourValue(wxColour(10, 11, 12)),
         [](const CWebCssMenu& m) { return m.GradientColorHover == wxColour(10, 11, 12); }},
        {"BorderColor", CssMenuColourValue(wxColour(13, 14, 15)),
         [](const CWebCssMenu& m) { return m.BorderColor == wxColour(13, 14, 15); }},
        {"BorderColorHover", CssMenuColourValue(wxColour(16, 17, 18)),
         [](const CWebCssMenu& m) { return m.BorderColorHover == wxColour(16, 17, 18); }},
        {"BorderStyle", wxVariant(4L), [](const CWebCssMenu& m) { return m.BorderStyle == 4; }},
        {"TextColor", CssMenuColourValue(wxColour(19, 20, 21)),
         [](const CWebCssMenu& m) { return m.TextColor == wxColour(19, 20, 21); }},
        {"TextColorHover", CssMenuColourValue(wxColour(22, 23, 24)),
         [](const CWebCssMenu& m) { return m.TextColorHover == wxColour(22, 23, 24); }},
        {"Alignment", wxVariant(2L), [](const CWebCssMenu& m) { return m.HorizontalAlign == 2; }},
        {"Underline", wxVariant(true), [](const CWebCssMenu& m) { return m.Underline; }},
        {"UseHoverStyleForCurrentPage", wxVariant(true), [](const CWebCssMenu& m) { return m.HoverCurrentPage; }},
        {"FontSize", wxVariant(static_cast<long>(sizeOf72)), [](const CWebCssMenu& m) { return m.FontSize == 72; }},
        {"FontName", wxVariant(static_cast<long>(verdana)), [](const CWebCssMenu& m) { return m.FontName == "Verdana"; }},
        {"Bold", wxVariant(true), [](const CWebCssMenu& m) { return m.Bold; }},
        {"Blur", wxVariant(6L), [](const CWebCssMenu& m) { return m.BoxShadowBlur == 6; }},
        {"Offset X", wxVariant(-3L), [](const CWebCssMenu& m) { return m.BoxShadowOffsetX == -3; }},
    };
    // Taken once before the loop, so each row is compared with the starting size, even after the
    // font has become 72 point bold Verdana.
    const wxRect fixed = menu->Rect;
    for (const auto& row : plain)
    {
        SCOPED_TRACE(row.row);
        EXPECT_TRUE(ui.Change(*menu, row.row, row.value));
        EXPECT_TRUE(row.check(*menu));
        EXPECT_EQ(menu->Rect, fixed) << "fixed-size buttons do not follow the font";
    }

    // The radius drops the cached shadow.
    menu->BoxShadowBitmap = std::make_unique<wxBitmap>(4, 4);
    // The 4 by 4 bitmap only marks the cache as filled; a null pointer afterwards shows that the
    // change emptied it.
    EXPECT_TRUE(ui.Change(*menu, "BorderRadius", wxVariant(6L)));
    EXPECT_EQ(menu->BorderRadius, 6);
    EXPECT_EQ(menu->BoxShadowBitmap, nullptr);

    // Rows of the layout refit the menu at once; it grows, never shrinks.
    const struct
    {
        // The order of the rows matters, as each size builds on the rows before. With four items,
        // Space 10 gives 4 * (80 + 10) + 2 = 362, and ButtonWidth 100 then gives 442. Layout 1
        // stacks the buttons to 4 * (40 + 10) = 200 high, while the width stays 442 because the
        // menu does not shrink.
        const char* row;
        wxVariant value;
        Check check;
        wxSize size; // the minimum afterwards; (0, 0): at least the measured minimum
    } layout[] = {
        {"Space", wxVariant(10L), [](const CWebCssMenu& m) { return m.Space == 10; }, wxSize(4 * 90 + 2, 28)},
        {"ButtonWidth", wxVariant(100L), [](const CWebCssMenu& m) { return m.ButtonWidth == 100; },
         wxSize(4 * 110 + 2, 28)},
        {"ButtonHeight", wxVariant(40L), [](const CWebCssMenu& m) { return m.ButtonHeight == 40; },
         wxSize(4 * 110 + 2, 40)},
        {"Layout", wxVariant(1L), [](const CWebCssMenu& m) { return m.Layout == 1; }, wxSize(4 * 110 + 2, 4 * 50)},
        {"ButtonSize", wxVariant(1L), [](const CWebCssMenu& m) { return m.ButtonSizeMode == 1; }, wxSize()},
        {"Padding.top", wxVariant(60L), [](const CWebCssMenu& m) { return m.PaddingTop == 60; }, wxSize()},
        {"Padding.left", wxVariant(90L), [](const CWebCssMenu& m) { return m.PaddingLeft == 90; }, wxSize()},
        {"Padding.right", wxVariant(91L), [](const CWebCssMenu& m) { return m.PaddingRight == 91; }, wxSize()},
        {"Padding.bottom", wxVariant(92L), [](const CWebCssMenu& m) { return m.PaddingBottom == 92; }, wxSize()},
        {"BorderWidth", wxVariant(20L), [](const CWebCssMenu& m) { return m.BorderWidth == 20; }, wxSize()},
        {"Italic", wxVariant(true), [](const CWebCssMenu& m) { return m.Italic; }, wxSize()},
    };
    for (const auto& row : layout)
    {
        SCOPED_TRACE(row.row);
        // Taken anew for each row, so growth is checked step by step and not only from the start
        // to the end.
        const wxRect before = menu->Rect;
        EXPECT_TRUE(ui.Change(*menu, row.row, row.value));
        EXPECT_TRUE(row.check(*menu));
        // A default wxSize is (0, 0), which marks rows whose result depends on measured text;
        // these get only the lower bounds below.
        if (row.size != wxSize())
            EXPECT_EQ(menu->Rect.GetSize(), row.size);
        EXPECT_GE(menu->Rect.width, before.width);
        EXPECT_GE(menu->Rect.height, before.height);
        EXPECT_GE(menu->Rect.width, menu->CalculateMinSize().x);
        EXPECT_GE(menu->Rect.height, menu->CalculateMinSize().y);
    }
    // Four stacked buttons with 60 above and 92 below each caption need 608 pixels for padding
    // alone, so the height must exceed that.
    EXPECT_GT(menu->Rect.height, 4 * (60 + 92));

    // The items row refits the menu, as the item dialog does.
    ASSERT_TRUE(ui.Change(*menu, "ButtonSize", wxVariant(0L)));
    // Changed only after the buttons are fixed again. With variable buttons in one row, the side
    // padding alone takes 4 * (90 + 91) = 724 pixels, and the large captions could push the menu
    // past the 1102 expected below, from which it would not shrink back.
    ASSERT_TRUE(ui.Change(*menu, "Layout", wxVariant(0L)));
    auto* items = wxDynamicCast(ui.Row("Items"), wxNavigationBarItemsProperty);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->Items, menu->Items);
    // The entries go straight into the property's own list, so no new value passes through Change;
    // the direct ApplyValue call below is what brings them to the menu.
    for (int i = 0; i < 6; ++i)
        items->Items.Add("More||");
    EXPECT_TRUE(menu->ApplyValue(items));
    EXPECT_EQ(menu->Items.GetCount(), 10u);
    // The four items of a new menu and the six added make ten, each 100 wide with a gap of 10: 10
    // * 110 + 2 = 1102.
    EXPECT_EQ(menu->Rect.width, 10 * 110 + 2);

    // A row of another kind changes nothing and is taken.
    wxStringProperty stranger("NoSuchRow", "NoSuchRow", "x");
    const wxRect before = menu->Rect;
    // True is the expected answer even for a name the menu has no row for, so the result does not
    // tell a caller whether anything was stored.
    EXPECT_TRUE(menu->ApplyValue(&stranger));
    EXPECT_EQ(menu->Rect, before);
}
