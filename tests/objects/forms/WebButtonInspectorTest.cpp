// The check box's, radio button's and push button's rows in the property
// inspector: categories and rows per kind in order, the background rows
// each fill shows and the look rows a text style greys (push buttons only),
// and what applying a row stores.

#include "support/TestSupport.h"

#include "FormInspectorFixture.h"

#include "document/CollectionProperty.h"
#include "objects/forms/WebButton.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// What the inspector has to show for one kind of button. The row lists are compared as a whole, so
// a missing row, an extra row or a changed order fails the test.
struct ButtonKindCase
{
    const char* name;
    int kind;
    // The id expected in the "Events" row, which differs for each kind. The check box's
    // "Validation" row carries the same id as its "Events" row.
    int tool;
    InspectorRows categories;
    InspectorRows misc;
    InspectorRows stateChoices;     // "InitialState" or "Type"
};

// The categories "Events " and "Style " end in a blank, which tells them apart from the rows
// "Events" and "Style" inside them. The blank is part of the name and has to be kept when looking
// them up.
const ButtonKindCase ButtonKinds[] = {
    {"check box", CWebButton::KindCheckbox, 16007, {"General", "Events ", "Form Validation", "Misc"},
     {"AccessKey", "Disabled", "InitialState", "Name", "TabIndex", "Title", "Value"}, {"Not Checked", "Checked"}},
    {"radio button", CWebButton::KindRadioButton, 16008, {"General", "Events ", "Misc"},
     {"AccessKey", "Disabled", "InitialState", "Name", "TabIndex", "Title", "Value"}, {"Not Selected", "Selected"}},
    {"push button", CWebButton::KindPushButton, 16010,
     {"General", "Background", "Border", "Events ", "Font", "Misc", "Shadow", "Style "},
     {"AccessKey", "Disabled", "Name", "TabIndex", "Title", "Type", "Value"}, {"Normal", "Submit", "Reset"}},
};

// Gives the texts of a row's drop-down list in their order. The row must not be null, so callers
// check it first.
InspectorRows ChoiceLabels(wxPGProperty* row)
{
    InspectorRows labels;
    for (const wxString& label : row->GetChoices().GetLabels())
        labels.push_back(label.ToStdString());
    return labels;
}
} // namespace

// Per kind: the categories in order, the rows of each, the tool ids of the
// dialog rows and the state choices.
TEST(WebButtonInspector, RowsPerKind)
{
    REQUIRE_DISPLAY();
    for (const ButtonKindCase& k : ButtonKinds)
    {
        SCOPED_TRACE(k.name);
        // A new fixture for each kind, so no row of the kind before can be counted for this one.
        FormInspectorFixture inspector;
        auto* button = inspector.Add(new CWebButton(wxRect(10, 10, 100, 25), k.kind));
        inspector.Populate(*button);
        EXPECT_EQ(inspector.Categories(), k.categories);
        EXPECT_EQ(inspector.RowsOf("General"), (InspectorRows{"(ID)", "Position", "Size", "Opacity"}));
        EXPECT_EQ(inspector.RowsOf("Events "), InspectorRows{"Events"});
        EXPECT_EQ(inspector.RowsOf("Misc"), k.misc);
        // The cast gives null if the row is of another class as well as if there is no row, and
        // the test stops here before using it.
        auto* events = dynamic_cast<wxCollectionProperty*>(inspector.Row("Events"));
        ASSERT_NE(events, nullptr);
        EXPECT_EQ(events->ObjectType, k.tool);
        EXPECT_EQ(events->Object, button);
        EXPECT_EQ(events->GetAttribute(wxPG_ATTR_HINT).GetString(), "(Collection)");
        // Here null is a valid outcome: the cast serves to find out whether the row exists, and it
        // may do so for the check box only.
        auto* validation = dynamic_cast<wxCollectionProperty*>(inspector.Row("Validation"));
        EXPECT_EQ(validation != nullptr, k.kind == CWebButton::KindCheckbox);
        if (validation)
        {
            EXPECT_EQ(inspector.RowsOf("Form Validation"), InspectorRows{"Validation"});
            EXPECT_EQ(validation->ObjectType, 16007);
            EXPECT_EQ(validation->Object, button);
        }
        // The same field, the button's state, appears under two names: as "Type" for a push button
        // and as "InitialState" for the other two.
        wxPGProperty* state = inspector.Row(k.kind == CWebButton::KindPushButton ? "Type" : "InitialState");
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(ChoiceLabels(state), k.stateChoices);
        // The row holds the state as a number that is also the place in the list of choices. A new
        // push button starts as a submit button, the others start unchecked.
        EXPECT_EQ(state->GetValue().GetLong(), k.kind == CWebButton::KindPushButton ? CWebButton::TypeSubmit : 0);
        // Only push buttons have rows for their look. For the other kinds the pair of rows present
        // and rows enabled has to be (0, 0), which proves them absent and not merely greyed.
        if (k.kind == CWebButton::KindPushButton)
        {
            EXPECT_EQ(inspector.RowsOf("Background"), InspectorBackgroundRows());
            EXPECT_EQ(inspector.RowsOf("Border"),
                      (InspectorRows{"BorderColor", "BorderRadius", "BorderStyle", "BorderWidth"}));
            EXPECT_EQ(inspector.RowsOf("Font"),
                      (InspectorRows{"Bold", "Italic", "FontName", "FontSize", "TextColor", "Underline"}));
            EXPECT_EQ(inspector.RowsOf("Shadow"), (InspectorRows{"Color", "Blur", "Offset X", "Offset Y"}));
            EXPECT_EQ(inspector.RowsOf("Style "), InspectorRows{"Style"});
        }
        else
            EXPECT_EQ(inspector.PresentAndEnabled(InspectorLookRows()), std::make_pair(0, 0));
    }
}

// A push button's background rows follow the fill mode, and a text style
// greys the 19 look rows but not the others; a check box, having none of
// them, is left alone by a style it holds.
TEST(WebButtonInspector, ShowHideAndEnable)
{
    REQUIRE_DISPLAY();
    FormInspectorFixture inspector;
    auto* button = inspector.Add(new CWebButton(wxRect(10, 10, 100, 25), CWebButton::KindPushButton));
    inspector.Populate(*button);
    EXPECT_EQ(inspector.RowsOf("Background", true), InspectorShownBackgroundRows(0));
    // Mode 0 comes last on purpose: the style cases further down expect the background rows of
    // mode 0 to be shown.
    for (int mode : {1, 2, 3, 4, 0})
    {
        SCOPED_TRACE(mode);
        EXPECT_FALSE(inspector.Change(*button, "BackgroundMode", long(mode)));
        EXPECT_EQ(button->BackgroundMode, mode);
        EXPECT_EQ(inspector.RowsOf("Background", true), InspectorShownBackgroundRows(mode));
    }

    // The 13 rows that a text style must leave enabled: the seven of "Misc", the events, the four
    // of the shadow and the "Style" row itself, without which the style could not be taken off
    // again.
    const InspectorRows stayEnabled = {"AccessKey", "Disabled", "Name", "TabIndex", "Title", "Type", "Value",
                                       "Events", "Color", "Blur", "Offset X", "Offset Y", "Style"};
    // Entry 0 of the style list is "(None)" and the document's styles follow, so the number of
    // styles is also the index of the last one. With two styles they sit at 1 and 2, and 2 picks
    // the last.
    const struct
    {
        long style;
        const char* stored;
        int enabled;
    } styles[] = {{long(inspector.doc.Styles.GetCount()), "Field", 0}, {0, "", 19}};
    // All 19 look rows start enabled, so the (19, 0) after choosing a style is a real change and
    // not the state they began in.
    EXPECT_EQ(inspector.PresentAndEnabled(InspectorLookRows()), std::make_pair(19, 19));
    for (const auto& s : styles)
    {
        SCOPED_TRACE(s.stored);
        // The result is not looked at here; the table in ApplyValueStores checks it for this row.
        inspector.Change(*button, "Style", s.style);
        EXPECT_EQ(button->Style, s.stored);
        EXPECT_EQ(inspector.PresentAndEnabled(InspectorLookRows()), std::make_pair(19, s.enabled));
        EXPECT_EQ(inspector.PresentAndEnabled(stayEnabled), std::make_pair(13, 13));
        // Greying does not hide: the same background rows are shown with and without a style.
        EXPECT_EQ(inspector.RowsOf("Background", true), InspectorShownBackgroundRows(0));
    }

    // A style that is gone shows "(None)" yet keeps the look rows greyed.
    button->Style = "Gone";
    // The rows have to be built again, as the name was set on the button directly and not through
    // its row.
    inspector.Populate(*button);
    // The row can only show a style the document has, but the greying goes by the name stored in
    // the button, which is still "Gone".
    EXPECT_EQ(inspector.Row("Style")->GetValueAsString(), "(None)");
    EXPECT_EQ(inspector.PresentAndEnabled(InspectorLookRows()), std::make_pair(19, 0));

    // A check box has no "Style" row, so the style is set in the field before the rows are built.
    // All nine rows it does have must stay enabled.
    auto* check = inspector.Add(new CWebButton(wxRect(10, 50, 20, 20), CWebButton::KindCheckbox));
    check->Style = "Field";
    inspector.Populate(*check);
    EXPECT_EQ(inspector.PresentAndEnabled({"AccessKey", "Disabled", "InitialState", "Name", "TabIndex", "Title",
                                           "Value", "Events", "Validation"}),
              std::make_pair(9, 9));
}

// What each row stores: a table of kind, row, value and field. Only
// "BorderRadius" drops the shadow cache and only "BackgroundImage" the
// picture cache; every row of its own gives false, the base and shadow rows
// true.
TEST(WebButtonInspector, ApplyValueStores)
{
    REQUIRE_DISPLAY();
    FormInspectorFixture inspector;
    auto* push = inspector.Add(new CWebButton(wxRect(10, 10, 100, 25), CWebButton::KindPushButton));
    auto* check = inspector.Add(new CWebButton(wxRect(10, 50, 20, 20), CWebButton::KindCheckbox));
    auto* radio = inspector.Add(new CWebButton(wxRect(10, 80, 20, 20), CWebButton::KindRadioButton));
    // One change to one row. The button is named in each case because the three kinds share the
    // table.
    struct Case
    {
        CWebButton* button;
        const char* row;
        wxVariant value;
        // Looks at the button's field and runs after the change, so it sees what the row really
        // stored.
        std::function<bool()> stored;
        // Most cases leave this out and so expect false; only "Offset X" and "Opacity" set it to
        // true.
        bool result = false;
    };
    // The cases run in this order on the same three buttons, so a change stays in force for the
    // cases after it: "Style" is first set to "Field" and then emptied again. Some values are not
    // stored as given: for "FontSize" the value 6 stores the size 12. The tab index in contrast
    // keeps its blanks.
    const Case cases[] = {
        {push, "Type", long(CWebButton::TypeReset), [&] { return push->state == CWebButton::TypeReset; }},
        {push, "Value", wxString("Send it"), [&] { return push->value == "Send it"; }},
        {push, "AccessKey", wxString("s"), [&] { return push->accessKey == "s"; }},
        {push, "Disabled", true, [&] { return push->disabled; }},
        {push, "Name", wxString("go"), [&] { return push->inputName == "go"; }},
        {push, "TabIndex", wxString(" 4 "), [&] { return push->TabIndex == " 4 "; }},
        {push, "Title", wxString("tip"), [&] { return push->title == "tip"; }},
        {push, "FontSize", long(6), [&] { return push->fontSize == 12; }},
        {push, "FontName", long(0), [&] { return push->fontName == inspector.Row("FontName")->GetValueAsString(); }},
        {push, "Bold", true, [&] { return push->bold; }},
        {push, "Italic", true, [&] { return push->italic; }},
        {push, "Underline", true, [&] { return push->underline; }},
        {push, "TextColor", WXVARIANT(wxColour(1, 2, 3)), [&] { return push->TextColor == wxColour(1, 2, 3); }},
        {push, "BorderColor", WXVARIANT(wxColour(4, 5, 6)), [&] { return push->BorderColor == wxColour(4, 5, 6); }},
        {push, "BorderStyle", long(4), [&] { return push->BorderStyle == 4; }},
        {push, "BorderWidth", long(3), [&] { return push->BorderWidth == 3; }},
        {push, "BorderRadius", long(7), [&] { return push->BorderRadius == 7; }},
        {push, "BackgroundColor", WXVARIANT(wxColour(9, 9, 9)),
         [&] { return push->BackgroundColor == wxColour(9, 9, 9); }},
        {push, "BackgroundImage", wxString("/tmp/face.png"), [&] { return push->BackgroundImage == "/tmp/face.png"; }},
        {push, "GradientStyle", long(16), [&] { return push->GradientStyle == 16; }},
        {push, "Repeat", long(3), [&] { return push->Repeat == 3; }},
        {push, "Style", long(inspector.doc.Styles.GetCount()), [&] { return push->Style == "Field"; }},
        {push, "Style", long(0), [&] { return push->Style.empty(); }},
        {push, "Offset X", long(5), [&] { return push->BoxShadowOffsetX == 5; }, true},
        {push, "Opacity", long(40), [&] { return push->Opacity == 40; }, true},
        {check, "InitialState", long(1), [&] { return check->state == 1; }},
        {check, "Value", wxString("yes"), [&] { return check->value == "yes"; }},
        {radio, "InitialState", long(1), [&] { return radio->state == 1; }},
        {radio, "Name", wxString("group"), [&] { return radio->inputName == "group"; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        // Builds the rows anew for this case's button, since the case before may have been about
        // another one.
        inspector.Populate(*c.button);
        // Both caches are filled again before each change, as an earlier case may have emptied
        // them. The tiny pictures are mere markers: what counts is whether they are still there
        // afterwards.
        c.button->BoxShadowBitmap = std::make_unique<wxBitmap>(2, 2);
        c.button->backgroundImageCache = wxImage(2, 2);
        EXPECT_EQ(inspector.Change(*c.button, c.row, c.value), c.result);
        EXPECT_TRUE(c.stored());
        // Holds in both directions: for "BorderRadius" the bitmap must be gone, for every other
        // row it must still be there, even for "Offset X", which moves the shadow.
        EXPECT_EQ(c.button->BoxShadowBitmap == nullptr, std::string(c.row) == "BorderRadius");
        // The other way round from the line above: the picture must survive unless the row is
        // "BackgroundImage".
        EXPECT_EQ(c.button->backgroundImageCache.IsOk(), std::string(c.row) != "BackgroundImage");
    }
    // Checked once after the whole table, so it covers all the changes made to these two buttons,
    // the "Type" row of the push button included.
    EXPECT_EQ(check->kind, CWebButton::KindCheckbox) << "no row edits the kind";
    EXPECT_EQ(push->kind, CWebButton::KindPushButton);
}
