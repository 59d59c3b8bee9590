// The text logo's rows in the property inspector: the rows shown for each
// fill kind, the two marks every row of its own sets, and the rows that
// share or limit a field.

#include "support/TestSupport.h"

#include "objects/graphics/WebLogo.h"

#include <wx/frame.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
// Each test opens a real property grid, lets a CWebLogo fill its page, and then does what an edit
// does: it puts a value on a row and hands that row to ApplyValue. The row and the logo are
// separate stores, so a value reaches the logo's fields only through that call, and the tests read
// the fields directly afterwards. The rows must be populated before they are looked up, because
// the helpers find them by name. One logo and one grid serve a whole test, so each step starts
// from what the step before left behind.
struct LogoInspector
{
    LogoInspector()
        : frame(new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 900)))
        , manager(new wxPropertyGridManager(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 900)))
    {
        // The tests populate GetPage(0), so this page has to exist before they ask for it.
        manager->AddPage("Properties");
        frame->Show();
    }
    // The manager is a child window and goes with the frame, so it needs no delete of its own.
    // Pointers from Row belong to the grid and must not be kept beyond this.
    ~LogoInspector() { frame->Destroy(); }

    wxPropertyGrid* Grid() { return manager->GetGrid(); }
    wxPGProperty* Row(const char* name) { return Grid()->GetPropertyByName(name); }

    // A row that is missing counts the same as one that is hidden. IsVisible also needs the
    // parents expanded, so a collapsed category would make its rows drop out of the set.
    std::set<std::string> ShownBackground()
    {
        std::set<std::string> shown;
        for (const char* name : {"BackgroundColor", "BackgroundFill", "BackgroundImage", "GradientColor",
                                 "GradientName", "GradientStyle", "ImageStyle", "PatternColor", "PatternStyle"})
            if (wxPGProperty* row = Row(name); row && row->IsVisible())
                shown.insert(name);
        return shown;
    }

    // Gives the direct children in grid order, hidden ones included, so the result does not depend
    // on the fill kind. An unknown category gives an empty list, which fails the comparison
    // instead of crashing.
    std::vector<std::string> RowsOf(const char* category)
    {
        std::vector<std::string> rows;
        if (wxPGProperty* parent = Row(category))
            for (unsigned i = 0; i < parent->GetChildCount(); ++i)
                rows.push_back(parent->Item(i)->GetName().ToStdString());
        return rows;
    }

    // Declared before the manager because members are initialised in this order and the manager
    // takes the frame as its parent.
    wxFrame* frame;
    wxPropertyGridManager* manager;
};

// wxVariant has no constructor for a colour; the value goes in through the stream operator.
wxVariant LogoRowColour(const wxColour& colour)
{
    wxVariant value;
    value << colour;
    return value;
}
} // namespace

TEST(WebLogoInspector, RowsInTheirCategoriesAndByFillKind)
{
    // Stands before the inspector, whose constructor creates and shows a real window.
    REQUIRE_DISPLAY();
    LogoInspector inspector;
    CWebLogo logo(wxRect(0, 0, 300, 60));
    logo.PopulatePropertyGrid(inspector.manager->GetPage(0));

    using Names = std::vector<std::string>;
    // Vectors are compared, so the order of the rows counts as well as their names.
    EXPECT_EQ(inspector.RowsOf("Background"), (Names{"BackgroundColor", "BackgroundFill", "BackgroundImage",
                                                     "GradientColor", "GradientName", "GradientStyle", "ImageStyle",
                                                     "PatternColor", "PatternStyle"}));
    EXPECT_EQ(inspector.RowsOf("Border"), (Names{"BorderColor", "BorderOffset", "BorderStyle", "BorderWidth"}));
    EXPECT_EQ(inspector.RowsOf("Font"), (Names{"Bold", "Italic", "FontName", "FontSize", "TextColor", "Underline"}));
    // The trailing space is part of the category's name and keeps it apart from the row "Text"
    // inside it, since both are found by name. "Reflection " below does the same.
    EXPECT_EQ(inspector.RowsOf("Text "),
              (Names{"HorizontalAlignment", "HorizontalOffset", "Text", "VerticalAlignment", "VerticalOffset"}));
    EXPECT_EQ(inspector.RowsOf("Reflection "), (Names{"EnableReflection", "Reflection", "ReflectionOffset"}));
    EXPECT_EQ(inspector.RowsOf("Shadow"),
              (Names{"Blur", "EnableShadow", "Offset X", "Offset Y", "ShadowColor", "ShadowOpacity"}));
    EXPECT_NE(inspector.Row("Size"), nullptr);
    EXPECT_NE(inspector.Row("Opacity"), nullptr);
    // The text row is the row, not its category; the amount row holds the
    // limits and the help text.
    EXPECT_FALSE(inspector.Row("Text")->IsCategory());
    EXPECT_EQ(inspector.Row("Reflection")->GetAttribute("Max").GetLong(), 100);
    EXPECT_EQ(inspector.Row("Reflection")->GetHelpString(), "Specifies the amount of reflection.");
    EXPECT_EQ(inspector.Row("ShadowOpacity")->GetAttribute("Max").GetLong(), 255);
    EXPECT_EQ(inspector.Row("ReflectionOffset")->GetAttribute("Min").GetLong(), -99);
    EXPECT_EQ(inspector.Row("HorizontalOffset")->GetAttribute("Max").GetLong(), 999);
    // 48 choices numbered from 0 make 47 the last pattern, the value the next test stores.
    EXPECT_EQ(inspector.Row("PatternStyle")->GetChoices().GetCount(), 48u);
    // The web-safe families are offered whether installed or not.
    EXPECT_NE(inspector.Row("FontName")->GetChoices().Index("Arial"), wxNOT_FOUND);
    EXPECT_EQ(inspector.Row("FontName")->GetValueAsString(), "Arial");
    // Compared as shown text, because the row's own value is the number of a choice and not the
    // size.
    EXPECT_EQ(inspector.Row("FontSize")->GetValueAsString(), "24");

    using Shown = std::set<std::string>;
    // Each entry's position equals its fill kind, which the check of kinds[1] relies on. The loop
    // never resets the grid, so every step must also hide the rows of the kind before: going from
    // 3 to 4 removes BackgroundColor, PatternColor and PatternStyle and brings in GradientName and
    // GradientStyle.
    const std::pair<int, Shown> kinds[] = {
        {0, {"BackgroundColor", "BackgroundFill"}},
        {1, {"BackgroundColor", "BackgroundFill", "GradientColor", "GradientStyle"}},
        {2, {"BackgroundColor", "BackgroundFill", "BackgroundImage", "ImageStyle"}},
        {3, {"BackgroundColor", "BackgroundFill", "PatternColor", "PatternStyle"}},
        {4, {"BackgroundFill", "GradientName", "GradientStyle"}},
    };
    EXPECT_EQ(inspector.ShownBackground(), kinds[1].second); // a new logo
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.first);
        wxPGProperty* fill = inspector.Row("BackgroundFill");
        fill->SetValue(kind.first);
        EXPECT_TRUE(logo.ApplyValue(fill));
        EXPECT_EQ(logo.FillKind, kind.first);
        EXPECT_EQ(inspector.ShownBackground(), kind.second);
    }
}

// All cases run on one logo and earlier values stay in place. The colours differ from case to
// case, so one stored in the wrong field is noticed.
TEST(WebLogoInspector, EveryOwnRowMarksThePicture)
{
    REQUIRE_DISPLAY();
    LogoInspector inspector;
    CWebLogo logo(wxRect(0, 0, 300, 60));
    logo.PopulatePropertyGrid(inspector.manager->GetPage(0));
    struct Case
    {
        const char* row;
        wxVariant value;
        // A check on the logo instead of a plain expected value, because the field may differ from
        // what the row was given.
        std::function<bool(const CWebLogo&)> stored;
    };
    // Two results differ from their input: FontSize 23 is a choice number and ends as 72, and
    // Reflection 150 lies above the row's Max of 100 and ends as 100. The text case must keep its
    // outer spaces and angle brackets unchanged.
    const Case cases[] = {
        {"BackgroundColor", LogoRowColour(wxColour(1, 2, 3)), [](const CWebLogo& l) { return l.BackgroundColor == wxColour(1, 2, 3); }},
        {"BackgroundImage", wxVariant("/p/back.png"), [](const CWebLogo& l) { return l.LogoBackgroundImage == "/p/back.png"; }},
        {"GradientColor", LogoRowColour(wxColour(4, 5, 6)), [](const CWebLogo& l) { return l.GradientColor == wxColour(4, 5, 6); }},
        // The pattern colour is the same field as the gradient colour.
        {"PatternColor", LogoRowColour(wxColour(7, 8, 9)), [](const CWebLogo& l) { return l.GradientColor == wxColour(7, 8, 9); }},
        {"GradientStyle", wxVariant(12L), [](const CWebLogo& l) { return l.GradientStyle == 12; }},
        {"ImageStyle", wxVariant(1L), [](const CWebLogo& l) { return l.ImageStyle == 1; }},
        {"PatternStyle", wxVariant(47L), [](const CWebLogo& l) { return l.LogoPatternStyle == 47; }},
        {"BorderColor", LogoRowColour(wxColour(10, 11, 12)), [](const CWebLogo& l) { return l.LogoBorderColor == wxColour(10, 11, 12); }},
        {"BorderOffset", wxVariant(5L), [](const CWebLogo& l) { return l.BorderOffset == 5; }},
        {"BorderStyle", wxVariant(4L), [](const CWebLogo& l) { return l.LogoBorderStyle == 4; }},
        {"BorderWidth", wxVariant(3L), [](const CWebLogo& l) { return l.LogoBorderWidth == 3; }},
        {"Bold", wxVariant(true), [](const CWebLogo& l) { return l.Bold; }},
        {"Italic", wxVariant(true), [](const CWebLogo& l) { return l.Italic; }},
        {"Underline", wxVariant(true), [](const CWebLogo& l) { return l.Underline; }},
        {"TextColor", LogoRowColour(wxColour(13, 14, 15)), [](const CWebLogo& l) { return l.TextColor == wxColour(13, 14, 15); }},
        {"FontSize", wxVariant(23L), [](const CWebLogo& l) { return l.FontSize == 72; }},
        {"HorizontalAlignment", wxVariant(2L), [](const CWebLogo& l) { return l.TextAlignH == 2; }},
        {"HorizontalOffset", wxVariant(10L), [](const CWebLogo& l) { return l.TextOffsetX == 10; }},
        {"Text", wxVariant("  New <text> "), [](const CWebLogo& l) { return l.LogoText == "  New <text> "; }},
        {"VerticalAlignment", wxVariant(0L), [](const CWebLogo& l) { return l.TextAlignV == 0; }},
        {"VerticalOffset", wxVariant(7L), [](const CWebLogo& l) { return l.TextOffsetY == 7; }},
        {"EnableReflection", wxVariant(true), [](const CWebLogo& l) { return l.ReflectionEnabled; }},
        {"Reflection", wxVariant(150L), [](const CWebLogo& l) { return l.ReflectionAmount == 100; }},
        {"ReflectionOffset", wxVariant(-99L), [](const CWebLogo& l) { return l.ReflectionOffset == -99; }},
        {"Blur", wxVariant(9L), [](const CWebLogo& l) { return l.ShadowBlur == 9; }},
        {"EnableShadow", wxVariant(true), [](const CWebLogo& l) { return l.ShadowEnabled; }},
        {"Offset X", wxVariant(-50L), [](const CWebLogo& l) { return l.TextShadowOffsetX == -50; }},
        {"Offset Y", wxVariant(50L), [](const CWebLogo& l) { return l.TextShadowOffsetY == 50; }},
        {"ShadowColor", LogoRowColour(wxColour(16, 17, 18)), [](const CWebLogo& l) { return l.ShadowColor == wxColour(16, 17, 18); }},
        {"ShadowOpacity", wxVariant(255L), [](const CWebLogo& l) { return l.ShadowOpacity == 255; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        wxPGProperty* row = inspector.Row(c.row);
        // Stops the test here, as the next line would dereference a null row.
        ASSERT_NE(row, nullptr);
        row->SetValue(c.value);
        // Both marks are cleared for every row, so a true value afterwards can only come from this
        // ApplyValue.
        logo.AssetsModified = false;
        logo.RefreshCache = false;
        // Any valid image will do: it lets the last check tell a dropped picture from one that was
        // never there.
        logo.BackgroundPicture = wxImage(2, 2);
        EXPECT_TRUE(logo.ApplyValue(row));
        EXPECT_TRUE(logo.AssetsModified);
        EXPECT_TRUE(logo.RefreshCache);
        EXPECT_TRUE(c.stored(logo));
        // These two rows must discard the loaded picture and the others must keep it. The names
        // are wrapped in std::string because comparing two const char* would compare addresses.
        const bool dropsPicture = std::string(c.row) == "BackgroundImage" || std::string(c.row) == "ImageStyle";
        EXPECT_EQ(logo.BackgroundPicture.IsOk(), !dropsPicture);
    }

    // A font face and a preset by the text they show.
    wxPGProperty* face = inspector.Row("FontName");
    const int verdana = face->GetChoices().Index("Verdana");
    // wxNOT_FOUND is negative and must not reach GetValue as an index.
    ASSERT_NE(verdana, wxNOT_FOUND);
    // Index gives a position in the list while the row holds the choice's value, and the two need
    // not be equal, so the position is translated first.
    face->SetValue(static_cast<long>(face->GetChoices().GetValue(verdana)));
    EXPECT_TRUE(logo.ApplyValue(face));
    EXPECT_EQ(logo.FontName, "Verdana");

    // The "General" rows go to the base alone, without the marks; a row
    // the logo does not know still marks it.
    logo.AssetsModified = false;
    logo.RefreshCache = false;
    EXPECT_TRUE(logo.ApplyValue(inspector.Row("Opacity")));
    EXPECT_FALSE(logo.AssetsModified);
    EXPECT_FALSE(logo.RefreshCache);
    // This property is never added to a grid; ApplyValue gets it directly. The marks are still
    // false from the Opacity step, so these checks depend on coming after it.
    wxStringProperty unknown("Nothing", "Nothing", "x");
    EXPECT_TRUE(logo.ApplyValue(&unknown));
    EXPECT_TRUE(logo.AssetsModified);
    EXPECT_TRUE(logo.RefreshCache);
}
