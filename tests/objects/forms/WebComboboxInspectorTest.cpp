// The combo box's and list box's rows in the property inspector: the same
// rows in order for both types, the background rows each fill shows, the
// look rows a text style greys, and what applying a row stores (new items
// refit the box).

#include "support/TestSupport.h"

#include "FormInspectorFixture.h"

#include "document/CollectionProperty.h"
#include "editor/ZelvanView.h"
#include "objects/forms/WebCombobox.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace
{
wxArrayString Records(std::initializer_list<const char*> records)
{
    wxArrayString list;
    for (const char* record : records)
        list.Add(record);
    return list;
}
} // namespace

// Both types: the categories in order, the rows of each, the dialog rows'
// tool ids and the items row's copy of the records.
TEST(WebComboboxInspector, RowsOfBothTypes)
{
    REQUIRE_DISPLAY();
    for (int type : {CWebCombobox::TypeCombobox, CWebCombobox::TypeListbox})
    {
        SCOPED_TRACE(type);
        FormInspectorFixture inspector;
        auto* box = inspector.Add(new CWebCombobox(wxRect(10, 10, 150, 60)));
        box->type = type;
        box->items = Records({"One|1|No", "It's a \\| b|2|Yes"});
        inspector.Populate(*box);
        EXPECT_EQ(inspector.Categories(), (InspectorRows{"General", "Background", "Border", "Events ", "Font",
                                                          "Form Validation", "Misc", "Shadow", "Style "}));
        EXPECT_EQ(inspector.RowsOf("General"), (InspectorRows{"(ID)", "Position", "Size", "Opacity"}));
        EXPECT_EQ(inspector.RowsOf("Background"), InspectorBackgroundRows());
        EXPECT_EQ(inspector.RowsOf("Border"),
                  (InspectorRows{"BorderColor", "BorderRadius", "BorderStyle", "BorderWidth"}));
        EXPECT_EQ(inspector.RowsOf("Events "), InspectorRows{"Events"});
        EXPECT_EQ(inspector.RowsOf("Font"),
                  (InspectorRows{"Bold", "Italic", "FontName", "FontSize", "TextColor", "Underline"}));
        EXPECT_EQ(inspector.RowsOf("Form Validation"), InspectorRows{"Validation"});
        EXPECT_EQ(inspector.RowsOf("Misc"),
                  (InspectorRows{"Disabled", "Items", "MultiSelect", "Name", "TabIndex", "Title", "Type"}));
        EXPECT_EQ(inspector.RowsOf("Shadow"), (InspectorRows{"Color", "Blur", "Offset X", "Offset Y"}));
        EXPECT_EQ(inspector.RowsOf("Style "), InspectorRows{"Style"});
        for (const char* id : {"Events", "Validation"})
        {
            auto* row = dynamic_cast<wxCollectionProperty*>(inspector.Row(id));
            ASSERT_NE(row, nullptr) << id;
            EXPECT_EQ(row->ObjectType, 16009) << id;
            EXPECT_EQ(row->Object, box) << id;
            EXPECT_EQ(row->GetAttribute(wxPG_ATTR_HINT).GetString(), "(Collection)") << id;
        }
        EXPECT_EQ(inspector.Row("Items")->GetValue().GetArrayString(), box->items);
        EXPECT_EQ(inspector.Row("Type")->GetValue().GetLong(), type);
        EXPECT_EQ(inspector.Row("Type")->GetChoices().GetLabels(), Records({"Combobox", "Listbox"}));
    }
}

// The background rows follow the fill mode; a text style greys the 19 look
// rows but not the dialog, "Misc" and shadow rows; a style that is gone
// shows "(None)" and keeps them greyed.
TEST(WebComboboxInspector, ShowHideAndEnable)
{
    REQUIRE_DISPLAY();
    FormInspectorFixture inspector;
    auto* box = inspector.Add(new CWebCombobox(wxRect(10, 10, 150, 22)));
    inspector.Populate(*box);
    EXPECT_EQ(inspector.RowsOf("Background", true), InspectorShownBackgroundRows(0));
    for (int mode : {1, 2, 3, 4, 0})
    {
        SCOPED_TRACE(mode);
        EXPECT_FALSE(inspector.Change(*box, "BackgroundMode", long(mode)));
        EXPECT_EQ(box->BackgroundMode, mode);
        EXPECT_EQ(inspector.RowsOf("Background", true), InspectorShownBackgroundRows(mode));
    }

    const InspectorRows stayEnabled = {"Disabled", "Items", "MultiSelect", "Name", "TabIndex", "Title", "Type",
                                       "Events", "Validation", "Color", "Blur", "Offset X", "Offset Y", "Style"};
    const struct
    {
        long style;
        const char* stored;
        int enabled;
    } styles[] = {{long(inspector.doc.Styles.GetCount()), "Field", 0}, {0, "", 19}};
    EXPECT_EQ(inspector.PresentAndEnabled(InspectorLookRows()), std::make_pair(19, 19));
    for (const auto& s : styles)
    {
        SCOPED_TRACE(s.stored);
        inspector.Change(*box, "Style", s.style);
        EXPECT_EQ(box->Style, s.stored);
        EXPECT_EQ(inspector.PresentAndEnabled(InspectorLookRows()), std::make_pair(19, s.enabled));
        EXPECT_EQ(inspector.PresentAndEnabled(stayEnabled), std::make_pair(14, 14));
    }

    box->Style = "Gone";
    box->BackgroundMode = 9;
    inspector.Populate(*box);
    EXPECT_EQ(inspector.Row("Style")->GetValueAsString(), "(None)");
    EXPECT_EQ(inspector.PresentAndEnabled(InspectorLookRows()), std::make_pair(19, 0));
    EXPECT_EQ(inspector.RowsOf("Background", true), InspectorRows{"BackgroundMode"}) << "an unknown fill hides all";
}

// What each row stores: a table of row, value and field. New items replace
// the list and refit the box; "Type" writes the type and leaves the box as
// it is; only "BorderRadius" drops the shadow cache and only
// "BackgroundImage" the picture cache.
TEST(WebComboboxInspector, ApplyValueStores)
{
    REQUIRE_DISPLAY();
    FormInspectorFixture inspector;
    auto* box = inspector.Add(new CWebCombobox(wxRect(10, 10, 150, 22)));
    inspector.Populate(*box);
    const wxArrayString items = Records({"A|a|No", "B \\| c|b|Yes"});
    struct Case
    {
        const char* row;
        wxVariant value;
        std::function<bool()> stored;
        bool result = false;
    };
    const Case cases[] = {
        {"Items", WXVARIANT(items), [&] { return box->items == items; }},
        {"Type", long(CWebCombobox::TypeListbox), [&] { return box->type == CWebCombobox::TypeListbox; }},
        {"MultiSelect", true, [&] { return box->multiSelect; }},
        {"Disabled", true, [&] { return box->disabled; }},
        {"Name", wxString("pick"), [&] { return box->inputName == "pick"; }},
        {"TabIndex", wxString("2"), [&] { return box->TabIndex == "2"; }},
        {"Title", wxString(" tip "), [&] { return box->title == " tip "; }},
        {"FontSize", long(25), [&] { return box->fontSize == 96; }},
        {"Bold", true, [&] { return box->bold; }},
        {"Underline", true, [&] { return box->underline; }},
        {"TextColor", WXVARIANT(wxColour(1, 2, 3)), [&] { return box->TextColor == wxColour(1, 2, 3); }},
        {"BorderStyle", long(0), [&] { return box->BorderStyle == 0; }},
        {"BorderWidth", long(3), [&] { return box->BorderWidth == 3; }},
        {"BorderRadius", long(6), [&] { return box->BorderRadius == 6; }},
        {"BackgroundImage", wxString("/tmp/list.png"), [&] { return box->BackgroundImage == "/tmp/list.png"; }},
        {"GradientColor", WXVARIANT(wxColour(7, 8, 9)), [&] { return box->GradientColor == wxColour(7, 8, 9); }},
        {"VerticalAlignment", long(2), [&] { return box->VerticalAlignment == 2; }},
        {"Style", long(inspector.doc.Styles.GetCount()), [&] { return box->Style == "Field"; }},
        {"Style", long(0), [&] { return box->Style.empty(); }},
        {"Offset Y", long(4), [&] { return box->BoxShadowOffsetY == 4; }, true},
        {"(ID)", wxString("Choices"), [&] { return box->Name == "Choices"; }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        box->BoxShadowBitmap = std::make_unique<wxBitmap>(2, 2);
        box->backgroundImageCache = wxImage(2, 2);
        EXPECT_EQ(inspector.Change(*box, c.row, c.value), c.result);
        EXPECT_TRUE(c.stored());
        EXPECT_EQ(box->BoxShadowBitmap == nullptr, std::string(c.row) == "BorderRadius");
        EXPECT_EQ(box->backgroundImageCache.IsOk(), std::string(c.row) != "BackgroundImage");
    }

    // A box made too low by hand is refitted by new items, not by its type.
    CZelvanView view;
    box->View = &view;
    box->type = CWebCombobox::TypeCombobox;
    box->fontSize = 10;
    box->Rect.height = 3;
    EXPECT_FALSE(inspector.Change(*box, "Type", long(CWebCombobox::TypeListbox)));
    EXPECT_EQ(box->Rect.height, 3);
    inspector.Change(*box, "Items", WXVARIANT(Records({"Only|1|Yes"})));
    EXPECT_EQ(box->items, Records({"Only|1|Yes"}));
    EXPECT_EQ(box->Rect.height, box->GetMinimumHeight());
    EXPECT_GT(box->Rect.height, 3);
    EXPECT_EQ(box->Rect.width, 150);
    box->View = nullptr;
}
