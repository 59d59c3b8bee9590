// The inspectors of the text menu and the jump menu: categories and rows in
// order, the rows each fill mode shows, applying every row (with or without
// a refit), font rows that show a value outside their list as the first
// choice and keep it, names of no row, and the item list that the items row
// and the edit commands open.

#include "objects/FormDialogTestSupport.h"
#include "../forms/FormInspectorFixture.h"

#include "support/TestSupport.h"

#include "document/ZelvanDoc.h"
#include "editor/ZelvanView.h"
#include "objectdialogs/menus/NavigationBarItemsDlg.h"
#include "objects/menus/NavigationBarItemsProperty.h"
#include "objects/menus/WebGoMenu.h"
#include "objects/menus/WebTextMenu.h"

#include <gtest/gtest.h>

#include <wx/listctrl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>

#include <functional>

namespace
{
const InspectorRows FlatMenuBackgroundRows = {"BackgroundMode", "BackgroundColor", "BackgroundImage",
                                              "HorizontalAlignment", "Repeat", "VerticalAlignment"};
const InspectorRows FlatMenuShownBackground[] = {
    {"BackgroundMode", "BackgroundColor"},
    {"BackgroundMode", "BackgroundImage", "HorizontalAlignment", "Repeat", "VerticalAlignment"},
    {"BackgroundMode"},
};

struct FlatMenuInspector : FormInspectorFixture
{
    CZelvanView view;

    // Applies the row's value; whether the menu's rectangle changed.
    bool Refits(CZelvanObject& object, const wxString& row, const wxVariant& value)
    {
        const wxRect before = object.Rect;
        EXPECT_TRUE(Change(object, row, value)) << row;
        return object.Rect != before;
    }
    void ExpectModes(CZelvanObject& object)
    {
        for (int mode : {0, 1, 2, 0})
        {
            SCOPED_TRACE(mode);
            Change(object, "BackgroundMode", wxVariant(static_cast<long>(mode)));
            EXPECT_EQ(object.BackgroundMode, mode);
            EXPECT_EQ(RowsOf("Background", true), FlatMenuShownBackground[mode]);
        }
    }
};

// The item list's Remove button.
constexpr int FlatMenuItemsRemove = 11152;

// Answers the item list: the records it was given go to seen; on OK the
// row `remove` is removed first.
AnswerDialog<CNavigationBarItemsDlg> FlatMenuItemList(int answer, wxArrayString* seen, long remove = -1,
                                                      const wxString& title = "Text Menu Items")
{
    return AnswerDialog<CNavigationBarItemsDlg>(answer, [seen, remove, title](CNavigationBarItemsDlg* d) {
        EXPECT_EQ(d->GetTitle(), title);
        *seen = d->m_items;
        if (remove >= 0)
        {
            d->m_pList->SetItemState(remove, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            ClickButton(d, FlatMenuItemsRemove);
        }
    });
}

wxVariant ColourValue(const wxColour& colour)
{
    wxVariant value;
    value << colour;
    return value;
}
} // namespace

TEST(FlatMenuInspector, TextMenuRowsModesAndValues)
{
    REQUIRE_DISPLAY();
    FlatMenuInspector ui;
    auto* menu = ui.Add(new CWebTextMenu(wxRect(10, 10, 40, 20)));
    menu->View = &ui.view;
    ui.Populate(*menu);
    EXPECT_EQ(ui.Categories(), (InspectorRows{"General", "Background", "Misc", "Text"}));
    EXPECT_EQ(ui.RowsOf("Background"), FlatMenuBackgroundRows);
    EXPECT_EQ(ui.RowsOf("Misc"),
              (InspectorRows{"DelimiterStart", "DelimiterEnd", "IncludeDelimitersInLink", "Items", "Layout"}));
    EXPECT_EQ(ui.RowsOf("Text"), (InspectorRows{"Alignment", "Bold", "Italic", "FontName", "FontSize", "Color",
                                                "ColorMouseOver", "DelimiterColor", "UnderlineMode"}));
    EXPECT_EQ(ui.RowsOf("Background", true), FlatMenuShownBackground[2]) << "a new menu is transparent";
    EXPECT_EQ(ui.Row("Items")->GetValueAsString(), "(Collection)");
    EXPECT_EQ(ui.Row("UnderlineMode")->GetValueAsString(), "Always");
    EXPECT_EQ(ui.Row("Alignment")->GetValueAsString(), "Center");

    // Web-safe families by name only, installed or not.
    const wxPGChoices& faces = ui.Row("FontName")->GetChoices();
    EXPECT_NE(faces.Index("Arial"), wxNOT_FOUND);
    EXPECT_NE(faces.Index("Verdana"), wxNOT_FOUND);
    EXPECT_EQ(faces.Index("DejaVu Sans"), wxNOT_FOUND);
    EXPECT_EQ(ui.Row("FontName")->GetValueAsString(), "Arial");

    ui.ExpectModes(*menu);
    ui.Change(*menu, "BackgroundMode", wxVariant(1L));
    menu->BackgroundPicture = wxImage(4, 4);
    ui.Change(*menu, "BackgroundImage", wxVariant(wxString("/tmp/back.png")));
    EXPECT_EQ(menu->BackgroundImage, "/tmp/back.png");
    EXPECT_FALSE(menu->BackgroundPicture.IsOk()) << "the new picture is loaded on the next drawing";
    EXPECT_EQ(menu->BackgroundMode, 1);

    // Rows that only set their field never change the size.
    menu->MoveTo(wxRect(10, 10, 40, 20), &ui.view);
    const wxRect fitted = menu->Rect;
    const struct
    {
        const char* row;
        wxVariant value;
        std::function<bool(const CWebTextMenu&)> check;
    } plain[] = {
        {"Alignment", wxVariant(2L), [](const CWebTextMenu& m) { return m.HorizontalAlign == 2; }},
        {"UnderlineMode", wxVariant(0L), [](const CWebTextMenu& m) { return m.UnderlineMode == 0; }},
        {"Color", ColourValue(wxColour(1, 2, 3)), [](const CWebTextMenu& m) { return m.TextColor == wxColour(1, 2, 3); }},
        {"ColorMouseOver", ColourValue(wxColour(4, 5, 6)),
         [](const CWebTextMenu& m) { return m.HoverTextColor == wxColour(4, 5, 6); }},
        {"DelimiterColor", ColourValue(wxColour(7, 8, 9)),
         [](const CWebTextMenu& m) { return m.DelimiterColor == wxColour(7, 8, 9); }},
        {"IncludeDelimitersInLink", wxVariant(true), [](const CWebTextMenu& m) { return m.IncludeDelimitersInLink; }},
        {"BackgroundColor", ColourValue(wxColour(10, 11, 12)),
         [](const CWebTextMenu& m) { return m.BackgroundColor == wxColour(10, 11, 12); }},
        {"Repeat", wxVariant(3L), [](const CWebTextMenu& m) { return m.Repeat == 3; }},
        {"HorizontalAlignment", wxVariant(2L), [](const CWebTextMenu& m) { return m.HorizontalAlignment == 2; }},
        {"VerticalAlignment", wxVariant(1L), [](const CWebTextMenu& m) { return m.VerticalAlignment == 1; }},
    };
    for (const auto& row : plain)
    {
        SCOPED_TRACE(row.row);
        EXPECT_FALSE(ui.Refits(*menu, row.row, row.value));
        EXPECT_TRUE(row.check(*menu));
        EXPECT_EQ(menu->Rect, fitted);
    }

    // Rows that refit: the menu grows to its text, never shrinks by itself.
    const int sizeOf18 = ui.Row("FontSize")->GetChoices().Index("18");
    const struct
    {
        const char* row;
        wxVariant value;
        std::function<bool(const CWebTextMenu&)> check;
        bool grows;
    } refit[] = {
        {"FontSize", wxVariant(static_cast<long>(sizeOf18)), [](const CWebTextMenu& m) { return m.FontSize == 18; },
         true},
        {"Bold", wxVariant(true), [](const CWebTextMenu& m) { return m.Bold; }, true},
        {"Italic", wxVariant(true), [](const CWebTextMenu& m) { return m.Italic; }, false},
        {"DelimiterStart", wxVariant(wxString("<<<<<<")), [](const CWebTextMenu& m) { return m.DelimiterStart == "<<<<<<"; },
         true},
        {"DelimiterEnd", wxVariant(wxString()), [](const CWebTextMenu& m) { return m.DelimiterEnd.empty(); }, false},
        {"Layout", wxVariant(1L), [](const CWebTextMenu& m) { return m.Layout == 1; }, true},
        {"FontName", wxVariant(static_cast<long>(faces.Index("Verdana"))),
         [](const CWebTextMenu& m) { return m.FontName == "Verdana"; }, false},
    };
    for (const auto& row : refit)
    {
        SCOPED_TRACE(row.row);
        const wxRect before = menu->Rect;
        const bool changed = ui.Refits(*menu, row.row, row.value);
        EXPECT_TRUE(row.check(*menu));
        if (row.grows)
            EXPECT_TRUE(changed);
        EXPECT_GE(menu->Rect.width, before.width);
        EXPECT_GE(menu->Rect.height, before.height);
        EXPECT_GE(menu->Rect.width, menu->CalculateMinSize().x);
        EXPECT_GE(menu->Rect.height, menu->CalculateMinSize().y);
    }

    // A size outside the list shows as "6" and is kept until chosen.
    menu->FontSize = 17;
    ui.Populate(*menu);
    EXPECT_EQ(ui.Row("FontSize")->GetValueAsString(), "6");
    EXPECT_EQ(menu->FontSize, 17);
    EXPECT_TRUE(ui.Change(*menu, "Bold", wxVariant(false)));
    EXPECT_EQ(menu->FontSize, 17);
    EXPECT_TRUE(ui.Change(*menu, "FontSize", wxVariant(static_cast<long>(sizeOf18))));
    EXPECT_EQ(menu->FontSize, 18);

    // The items row: its copy goes to the menu, which refits.
    auto* items = wxDynamicCast(ui.Row("Items"), wxNavigationBarItemsProperty);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->Items, menu->Items);
    items->Items.Add("A very long link text that needs room||||");
    EXPECT_TRUE(menu->ApplyValue(items));
    EXPECT_EQ(menu->Items.GetCount(), 5u);
    EXPECT_GE(menu->Rect.height, menu->CalculateMinSize().y);

    // A menu on a page no view has painted yet still grows to its text.
    menu->View = nullptr;
    EXPECT_TRUE(ui.Change(*menu, "DelimiterStart", wxVariant(wxString("<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<"))));
    EXPECT_GE(menu->Rect.width, menu->CalculateMinSize().x);
    EXPECT_GE(menu->Rect.height, menu->CalculateMinSize().y);

    // A row of another kind changes nothing and is taken.
    wxStringProperty stranger("NoSuchRow", "NoSuchRow", "x");
    const wxRect before = menu->Rect;
    EXPECT_TRUE(menu->ApplyValue(&stranger));
    EXPECT_EQ(menu->Rect, before);
}

TEST(FlatMenuInspector, JumpMenuRowsModesAndValues)
{
    REQUIRE_DISPLAY();
    FlatMenuInspector ui;
    auto* menu = ui.Add(new CWebGoMenu(wxRect(10, 10, 200, 25)));
    menu->View = &ui.view;
    ui.Populate(*menu);
    EXPECT_EQ(ui.Categories(), (InspectorRows{"General", "Background", "Border", "Font", "Misc"}));
    EXPECT_EQ(ui.RowsOf("Background"), FlatMenuBackgroundRows);
    EXPECT_EQ(ui.RowsOf("Border"), (InspectorRows{"BorderColor", "BorderStyle", "BorderWidth"}));
    EXPECT_EQ(ui.RowsOf("Font"), (InspectorRows{"Bold", "Italic", "FontName", "FontSize", "TextColor", "Underline"}));
    EXPECT_EQ(ui.RowsOf("Misc"), (InspectorRows{"Items", "ButtonText", "InitialText", "ShowButton"}));
    EXPECT_EQ(ui.RowsOf("Background", true), FlatMenuShownBackground[0]) << "a new menu is solid";
    EXPECT_EQ(ui.Row("FontName")->GetValueAsString(), "Courier New");
    EXPECT_EQ(ui.Row("FontName")->GetChoices().Index("DejaVu Sans"), wxNOT_FOUND);
    EXPECT_EQ(ui.Row("BorderWidth")->GetAttribute(wxPG_ATTR_MIN).GetLong(), 0);
    EXPECT_EQ(ui.Row("BorderWidth")->GetAttribute(wxPG_ATTR_MAX).GetLong(), 99);

    // Switching the mode keeps the colour and the picture.
    menu->BackgroundImage = "/tmp/a.png";
    ui.ExpectModes(*menu);
    EXPECT_EQ(menu->BackgroundImage, "/tmp/a.png");
    EXPECT_EQ(menu->BackgroundColor, wxColour(255, 255, 255));

    menu->MoveTo(wxRect(10, 10, 200, 3), &ui.view);
    const wxRect fitted = menu->Rect;
    const int bw = menu->GetButtonWidth();

    // The border width refits at once: taller, and the button wider.
    EXPECT_TRUE(ui.Refits(*menu, "BorderWidth", wxVariant(10L)));
    EXPECT_EQ(menu->BorderWidth, 10);
    EXPECT_GT(menu->Rect.height, fitted.height);
    EXPECT_EQ(menu->GetButtonWidth(), bw + 18);

    // A font size is stored by its text and waits for the next move.
    const wxRect sized = menu->Rect;
    const int sizeOf14 = ui.Row("FontSize")->GetChoices().Index("14");
    EXPECT_FALSE(ui.Refits(*menu, "FontSize", wxVariant(static_cast<long>(sizeOf14))));
    EXPECT_EQ(menu->fontSize, 14) << "the size, not the choice's position " << sizeOf14;
    EXPECT_EQ(menu->Rect, sized);

    // Rows that only set their field.
    const struct
    {
        const char* row;
        wxVariant value;
        std::function<bool(const CWebGoMenu&)> check;
    } plain[] = {
        {"BorderColor", ColourValue(wxColour(1, 2, 3)),
         [](const CWebGoMenu& m) { return m.BorderColor == wxColour(1, 2, 3); }},
        {"BorderStyle", wxVariant(5L), [](const CWebGoMenu& m) { return m.BorderStyle == 5; }},
        {"BackgroundColor", ColourValue(wxColour(4, 5, 6)),
         [](const CWebGoMenu& m) { return m.BackgroundColor == wxColour(4, 5, 6); }},
        {"Bold", wxVariant(true), [](const CWebGoMenu& m) { return m.bold; }},
        {"Italic", wxVariant(true), [](const CWebGoMenu& m) { return m.italic; }},
        {"Underline", wxVariant(true), [](const CWebGoMenu& m) { return m.underline; }},
        {"TextColor", ColourValue(wxColour(7, 8, 9)), [](const CWebGoMenu& m) { return m.TextColor == wxColour(7, 8, 9); }},
        {"InitialText", wxVariant(wxString("Choose")), [](const CWebGoMenu& m) { return m.initialText == "Choose"; }},
        {"Repeat", wxVariant(2L), [](const CWebGoMenu& m) { return m.Repeat == 2; }},
        {"HorizontalAlignment", wxVariant(1L), [](const CWebGoMenu& m) { return m.HorizontalAlignment == 1; }},
        {"VerticalAlignment", wxVariant(2L), [](const CWebGoMenu& m) { return m.VerticalAlignment == 2; }},
        {"BackgroundImage", wxVariant(wxString("/tmp/b.png")),
         [](const CWebGoMenu& m) { return m.BackgroundImage == "/tmp/b.png"; }},
    };
    for (const auto& row : plain)
    {
        SCOPED_TRACE(row.row);
        EXPECT_FALSE(ui.Refits(*menu, row.row, row.value));
        EXPECT_TRUE(row.check(*menu));
    }

    // The button text refits; the button off keeps the size (the list takes
    // the button's room).
    menu->MoveTo(wxRect(10, 10, 20, 40), &ui.view);
    EXPECT_TRUE(ui.Refits(*menu, "ButtonText", wxVariant(wxString("Go to the chosen page now"))));
    EXPECT_EQ(menu->buttonText, "Go to the chosen page now");
    EXPECT_EQ(menu->Rect.width, menu->GetButtonWidth());
    const wxRect wide = menu->Rect;
    EXPECT_FALSE(ui.Refits(*menu, "ShowButton", wxVariant(false)));
    EXPECT_FALSE(menu->showButton);
    EXPECT_EQ(menu->Rect, wide);
    EXPECT_EQ(menu->GetButtonWidth(), 0);

    // A menu on a page no view has painted yet still grows.
    menu->View = nullptr;
    menu->showButton = true;
    EXPECT_TRUE(ui.Change(*menu, "BorderWidth", wxVariant(30L)));
    EXPECT_EQ(menu->Rect.width, menu->GetButtonWidth());
    EXPECT_GT(menu->Rect.height, 60);
    menu->View = &ui.view;

    // A font size outside the list shows as "6" and is kept.
    menu->fontSize = 17;
    ui.Populate(*menu);
    EXPECT_EQ(ui.Row("FontSize")->GetValueAsString(), "6");
    EXPECT_EQ(menu->fontSize, 17);

    // The items row and a row of another kind.
    auto* items = wxDynamicCast(ui.Row("Items"), wxNavigationBarItemsProperty);
    ASSERT_NE(items, nullptr);
    EXPECT_TRUE(items->Items.IsEmpty());
    items->Items.Add("Home|index.html|||");
    EXPECT_TRUE(menu->ApplyValue(items));
    EXPECT_EQ(menu->items, items->Items);
    wxStringProperty stranger("NoSuchRow", "NoSuchRow", "x");
    EXPECT_TRUE(menu->ApplyValue(&stranger));
    EXPECT_EQ(menu->items.GetCount(), 1u);
}

// The items row's button and the edit command (what a double-click runs)
// open the item list of the links; OK takes the edited records over as one
// undo step, Cancel changes nothing.
TEST(FlatMenuInspector, ItemsRowAndEditCommandOpenTheItemList)
{
    REQUIRE_DISPLAY();
    FlatMenuInspector ui;
    auto* menu = ui.Add(new CWebTextMenu(wxRect(10, 10, 40, 20)));
    menu->View = &ui.view;
    const wxArrayString links = menu->Items;
    ASSERT_EQ(links.GetCount(), 4u);
    wxArrayString seen;

    // The edit command.
    ui.doc.Modify(false);
    const size_t steps = ui.item->Page.UndoList.size();
    wxTEST_DIALOG(menu->OnEditProperties(), FlatMenuItemList(wxID_CANCEL, &seen, 0));
    EXPECT_EQ(seen, links);
    EXPECT_EQ(menu->Items, links);
    EXPECT_FALSE(ui.doc.IsModified());
    EXPECT_EQ(ui.item->Page.UndoList.size(), steps);
    wxTEST_DIALOG(menu->OnEditProperties(), FlatMenuItemList(wxID_OK, &seen, 0));
    wxArrayString rest = links;
    rest.RemoveAt(0);
    EXPECT_EQ(menu->Items, rest);
    EXPECT_TRUE(ui.doc.IsModified());
    EXPECT_EQ(ui.item->Page.UndoList.size(), steps + 1);
    EXPECT_GE(menu->Rect.width, menu->CalculateMinSize().x);

    // The row's button: a confirmed list reports the row as changed, and the
    // menu takes the row's records.
    ui.Populate(*menu);
    auto* row = wxDynamicCast(ui.Row("Items"), wxNavigationBarItemsProperty);
    ASSERT_NE(row, nullptr);
    int changes = 0;
    ui.manager->Bind(wxEVT_PG_CHANGED, [&](wxPropertyGridEvent& event) {
        ++changes;
        menu->ApplyValue(event.GetProperty());
    });
    auto press = [&] {
        ui.Grid()->SelectProperty(row, true);
        wxWindow* button = ui.Grid()->GetEditorControlSecondary();
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    };
    wxTEST_DIALOG(press(), FlatMenuItemList(wxID_CANCEL, &seen, 1));
    EXPECT_EQ(seen, rest);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(menu->Items, rest);
    wxTEST_DIALOG(press(), FlatMenuItemList(wxID_OK, &seen, 1));
    EXPECT_EQ(changes, 1);
    rest.RemoveAt(1);
    EXPECT_EQ(row->Items, rest);
    EXPECT_EQ(menu->Items, rest);

    // The jump menu's edit command opens the same list over its links.
    auto* jump = ui.Add(new CWebGoMenu(wxRect(10, 60, 200, 25)));
    jump->View = &ui.view;
    jump->items.Add("Home|index.html|||");
    jump->items.Add("About|about.html|||");
    const size_t jumpSteps = ui.item->Page.UndoList.size();
    wxTEST_DIALOG(jump->OnEditProperties(), FlatMenuItemList(wxID_OK, &seen, 1, "Quick Menu Items"));
    EXPECT_EQ(seen.GetCount(), 2u);
    EXPECT_EQ(jump->items, wxArrayString(1, wxString("Home|index.html|||")));
    EXPECT_EQ(ui.item->Page.UndoList.size(), jumpSteps + 1);
}
