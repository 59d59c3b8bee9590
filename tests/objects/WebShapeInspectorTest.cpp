// The shape's rows in the property inspector: rows by fill kind and shape
// type, the sorted "Shape" list, and what applying each row does.

#include "support/TestSupport.h"

#include "document/DocumentSettings.h"
#include "document/EventsProperty.h"
#include "objects/graphics/WebShape.h"

#include <wx/frame.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// A window of its own around an empty property page. A test lets a shape fill the page through
// PopulatePropertyGrid, then looks rows up by name and plays the user's part with Change.
struct ShapeRowsInspector
{
    // The page is added at once because Page() asks for index 0, and a shape has nowhere to put
    // its rows before that page exists.
    ShapeRowsInspector()
        : frame(new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 900)))
        , manager(new wxPropertyGridManager(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 900)))
    {
        manager->AddPage("Properties");
        frame->Show();
    }
    // Destroy() leaves the deletion of a top-level window to wxWidgets, and the manager goes with
    // it as a child of the frame. Neither pointer may be deleted by hand.
    ~ShapeRowsInspector() { frame->Destroy(); }

    wxPropertyGridPage* Page() { return manager->GetPage(0); }
    wxPropertyGrid* Grid() { return manager->GetGrid(); }
    wxPGProperty* Row(const char* name) { return Grid()->GetPropertyByName(name); }

    // Puts the value in the row and passes the row straight to the shape's ApplyValue, so no grid
    // event takes part. The result is what ApplyValue returned. A missing row is reported as a
    // failure and gives false, so the null pointer is not used.
    bool Change(CWebShape& shape, const char* name, const wxVariant& value)
    {
        wxPGProperty* row = Row(name);
        EXPECT_NE(row, nullptr) << name;
        if (!row)
            return false;
        row->SetValue(value);
        return shape.ApplyValue(row);
    }

    // The rows shown among those whose visibility depends on the shape.
    std::set<std::string> Shown()
    {
        std::set<std::string> shown;
        // A name with no row in the grid is left out just like a hidden row, so this set alone
        // cannot tell the two apart. RowsOf is what shows that a row exists.
        for (const char* name : {"BackgroundColor", "BackgroundImage", "GradientColor", "GradientName", "GradientStyle",
                                 "PatternColor", "PatternStyle", "Round", "Points", "Radius", "BottomLeft",
                                 "BottomRight", "TopLeft", "TopRight"})
            if (wxPGProperty* row = Row(name); row && row->IsVisible())
                shown.insert(name);
        return shown;
    }

    // Gives the names of a category's children in grid order, hidden ones included, so comparing
    // the result checks the order too. An unknown category gives an empty list.
    std::vector<std::string> RowsOf(const char* category)
    {
        std::vector<std::string> rows;
        if (wxPGProperty* parent = Row(category))
            for (unsigned i = 0; i < parent->GetChildCount(); ++i)
                rows.push_back(parent->Item(i)->GetName().ToStdString());
        return rows;
    }

    wxFrame* frame;
    wxPropertyGridManager* manager;
};

// wxVariant takes a colour through wxWidgets' stream operator, not through a constructor, hence
// the helper for colours in the tables of cases.
wxVariant ShapeRowColour(const wxColour& colour)
{
    wxVariant value;
    value << colour;
    return value;
}

using ShapeRowNames = std::vector<std::string>;
using ShapeRowsShown = std::set<std::string>;
} // namespace

TEST(WebShapeInspector, RowsByFillKindAndShapeType)
{
    REQUIRE_DISPLAY();
    CWebShape shape(wxRect(0, 0, 80, 60));
    ShapeRowsInspector inspector;
    shape.PopulatePropertyGrid(inspector.Page());

    // These lists hold for a new shape whose type and fill hide many of the rows: the rows exist
    // from the start, and later changes only show or hide them.
    EXPECT_EQ(inspector.RowsOf("General"), ShapeRowNames({"(ID)", "Position", "Size"}));
    EXPECT_EQ(inspector.RowsOf("Background"), ShapeRowNames({"BackgroundColor", "BackgroundFill", "BackgroundImage",
                                                     "GradientColor", "GradientName", "GradientStyle", "PatternColor",
                                                     "PatternStyle"}));
    EXPECT_EQ(inspector.RowsOf("Border"), ShapeRowNames({"BorderColor", "BorderStyle", "BorderWidth"}));
    EXPECT_EQ(inspector.RowsOf("Misc"), ShapeRowNames({"AlternateText", "Angle", "Opacity", "Shape", "Round", "Points", "Radius",
                                               "BottomLeft", "BottomRight", "TopLeft", "TopRight"}));
    EXPECT_EQ(inspector.RowsOf("Shadow"),
              ShapeRowNames({"EnableShadow", "Offset X", "Offset Y", "ShadowBlur", "ShadowColor", "ShadowOpacity"}));
    // The category's name ends in a blank, which keeps it apart from the "Events" row inside it,
    // since both are looked up by name.
    EXPECT_EQ(inspector.RowsOf("Events "), ShapeRowNames({"Events"}));
    auto* events = dynamic_cast<wxEventsProperty*>(inspector.Row("Events"));
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->ObjectType, 16005);
    // The row points at the shape itself, not at a copy. The shape is declared before the
    // inspector and so outlives it.
    EXPECT_EQ(events->Object, &shape);

    // The spin rows' ranges.
    const struct
    {
        const char* row;
        int minimum, maximum;
    } spins[] = {{"BorderWidth", 0, 99}, {"Round", 0, 99},      {"Points", 0, 99},        {"Radius", 0, 99},
                 {"Angle", 0, 359},     {"Opacity", 0, 100},   {"ShadowBlur", 0, 100},   {"ShadowOpacity", 0, 100},
                 {"Offset X", -25, 25}, {"Offset Y", -25, 25}};
    for (const auto& spin : spins)
    {
        SCOPED_TRACE(spin.row);
        wxPGProperty* row = inspector.Row(spin.row);
        ASSERT_NE(row, nullptr);
        // The limits are read back from the row's own attributes. They bind the editor; a value
        // set by code, as Change does, is a separate path.
        EXPECT_EQ(row->GetAttribute("Min").GetLong(), spin.minimum);
        EXPECT_EQ(row->GetAttribute("Max").GetLong(), spin.maximum);
    }

    // A new shape: gradient rows, no type rows; "Shape" shows "Rectangle".
    EXPECT_EQ(inspector.Shown(), ShapeRowsShown({"BackgroundColor", "GradientColor", "GradientStyle"}));
    wxPGProperty* shapeRow = inspector.Row("Shape");
    EXPECT_EQ(shapeRow->GetValueAsString(), "Rectangle");

    // The kinds are applied one after another to the same shape, so each case also shows that the
    // rows of the kind before are hidden again. Going from 3 to 4, for example, the background
    // colour and both pattern rows leave and the preset name and gradient style come.
    const struct
    {
        int fill;
        ShapeRowsShown shown;
    } fills[] = {
        {0, {"BackgroundColor"}},
        {1, {"BackgroundColor", "GradientColor", "GradientStyle"}},
        {2, {"BackgroundColor", "BackgroundImage"}},
        {3, {"BackgroundColor", "PatternColor", "PatternStyle"}},
        {4, {"GradientName", "GradientStyle"}},
        {5, {"BackgroundColor"}},
    };
    for (const auto& fill : fills)
    {
        SCOPED_TRACE(fill.fill);
        inspector.Change(shape, "BackgroundFill", static_cast<long>(fill.fill));
        EXPECT_EQ(shape.FillKind, fill.fill);
        EXPECT_EQ(inspector.Shown(), fill.shown);
    }
    // Kind 0 shows the background colour alone, so whatever else appears in the type cases below
    // comes from the shape type.
    inspector.Change(shape, "BackgroundFill", 0L);

    // The "Shape" list, sorted with case ignored; "Star" is type 56.
    const wxPGChoices& choices = shapeRow->GetChoices();
    // An assertion that stops the test, because entries up to 92 are read by index right after it.
    ASSERT_EQ(choices.GetCount(), 93u);
    EXPECT_EQ(choices.GetLabel(0), "Alternating Star");
    EXPECT_EQ(choices.GetLabel(1), "Arrow");
    EXPECT_EQ(choices.GetLabel(2), "Arrow Chevron");
    EXPECT_EQ(choices.GetLabel(91), "Triangle Right");
    EXPECT_EQ(choices.GetLabel(92), "Triangle Up");
    // Neighbours are compared in lower case and may be equal. A name that is the start of another
    // comes first, as "Arrow" before "Arrow Chevron".
    for (unsigned i = 0; i + 1 < choices.GetCount(); ++i)
        EXPECT_LE(choices.GetLabel(i).Lower().compare(choices.GetLabel(i + 1).Lower()), 0) << i;
    const struct
    {
        const char* name;
        int type;
        ShapeRowsShown shown;
    } types[] = {
        {"Star", 56, {"BackgroundColor", "Points", "Radius"}},
        {"Round corner", 57, {"BackgroundColor", "Round", "BottomLeft", "BottomRight", "TopLeft", "TopRight"}},
        {"Round rect", 1, {"BackgroundColor", "Round"}},
        {"Alternating Star", 92, {"BackgroundColor", "Points", "Radius"}},
        {"Heart", 30, {"BackgroundColor"}},
    };
    for (const auto& t : types)
    {
        SCOPED_TRACE(t.name);
        // The place in the sorted list is not the type: "Alternating Star" is entry 0, yet
        // choosing it must give type 92. The entry is therefore found by name and its value passed
        // on.
        const int entry = choices.Index(t.name);
        ASSERT_NE(entry, wxNOT_FOUND);
        inspector.Change(shape, "Shape", static_cast<long>(choices.GetValue(entry)));
        EXPECT_EQ(shape.ShapeType, t.type);
        EXPECT_EQ(inspector.Shown(), t.shown);
    }

    // The pattern colour is the gradient colour.
    inspector.Change(shape, "BackgroundFill", 3L);
    // Kind 3 shows its own colour row, but there is no separate field behind it; the value is
    // checked in GradientColor.
    inspector.Change(shape, "PatternColor", ShapeRowColour(wxColour(1, 2, 3)));
    EXPECT_EQ(shape.GradientColor, wxColour(1, 2, 3));

    // A shape of a type without a name shows the first entry.
    CWebShape nameless;
    // No entry of the list belongs to -1, so the row has to fall back to some entry instead of
    // showing nothing.
    nameless.SetType(-1);
    ShapeRowsInspector other;
    nameless.PopulatePropertyGrid(other.Page());
    EXPECT_EQ(other.Row("Shape")->GetValueAsString(), "Alternating Star");
    EXPECT_EQ(other.Shown().count("Round"), 0u);
}

// Every row applied: the field it sets, and that the picture is marked for
// publishing again (every row but the alternate text).
TEST(WebShapeInspector, EveryRowApplied)
{
    REQUIRE_DISPLAY();
    CWebShape shape(wxRect(0, 0, 80, 60));
    // The corner rows and the "Round" row are checked to leave the type at 57, so the shape starts
    // as that type.
    shape.SetType(CWebShape::TypeRoundCorner);
    ShapeRowsInspector inspector;
    shape.PopulatePropertyGrid(inspector.Page());
    struct Case
    {
        const char* row;
        wxVariant value;
        std::function<bool(CWebShape&)> check;
        // The AssetsModified value expected after the row is applied.
        bool picture;
    };
    const wxColour c(10, 20, 30);
    // The cases run in this order on one shape and their effects add up. In RoundedCorners,
    // turning TopLeft off leaves 2, BottomRight adds 4 to make 6, BottomLeft adds 8 to make 14,
    // and turning TopRight off takes 2 away, leaving 12. Moving a corner case changes the numbers
    // expected of the others.
    const std::vector<Case> cases = {
        {"BorderColor", ShapeRowColour(c), [&](CWebShape& s) { return s.ShapeBorderColor == c; }, true},
        {"BorderStyle", 3L, [](CWebShape& s) { return s.ShapeBorderStyle == 3; }, true},
        {"BorderWidth", 7L, [](CWebShape& s) { return s.ShapeBorderWidth == 7; }, true},
        {"BackgroundColor", ShapeRowColour(c), [&](CWebShape& s) { return s.BackgroundColor == c; }, true},
        {"BackgroundFill", 2L, [](CWebShape& s) { return s.FillKind == 2; }, true},
        {"BackgroundImage", wxString("/pictures/a.png"),
         [](CWebShape& s) { return s.ShapeBackgroundImage == "/pictures/a.png" && !s.ImageFillBitmap; }, true},
        {"GradientColor", ShapeRowColour(c), [&](CWebShape& s) { return s.GradientColor == c; }, true},
        {"GradientStyle", 14L, [](CWebShape& s) { return s.GradientStyle == 14; }, true},
        {"PatternStyle", 47L, [](CWebShape& s) { return s.ShapePatternStyle == 47; }, true},
        {"Opacity", 40L, [](CWebShape& s) { return s.ShapeOpacity == 40 && !s.ImageFillBitmap; }, true},
        {"Round", 12L, [](CWebShape& s) { return s.CornerRadius == 12 && s.ShapeType == 57; }, true},
        {"Points", 7L, [](CWebShape& s) { return s.StarPoints == 7; }, true},
        {"Radius", 33L, [](CWebShape& s) { return s.StarRadius == 33; }, true},
        {"TopLeft", false, [](CWebShape& s) { return s.RoundedCorners == 2 && s.ShapeType == 57; }, true},
        {"BottomRight", true, [](CWebShape& s) { return s.RoundedCorners == 6; }, true},
        {"BottomLeft", true, [](CWebShape& s) { return s.RoundedCorners == 14; }, true},
        {"TopRight", false, [](CWebShape& s) { return s.RoundedCorners == 12; }, true},
        {"AlternateText", wxString("alt"), [](CWebShape& s) { return s.AlternateText == "alt"; }, false},
        {"Angle", 45L, [](CWebShape& s) { return s.Angle == 45 && s.RefreshCache; }, true},
        {"EnableShadow", true, [](CWebShape& s) { return s.ShadowEnabled && s.ShadowCacheRect.IsEmpty(); }, true},
        {"Offset X", -5L, [](CWebShape& s) { return s.ShadowOffsetX == -5; }, true},
        {"Offset Y", 6L, [](CWebShape& s) { return s.ShadowOffsetY == 6; }, true},
        {"ShadowBlur", 9L, [](CWebShape& s) { return s.ShadowBlur == 9; }, true},
        {"ShadowColor", ShapeRowColour(c), [&](CWebShape& s) { return s.ShadowColor == c; }, true},
        {"ShadowOpacity", 80L, [](CWebShape& s) { return s.ShadowOpacity == 80; }, true},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.row);
        // The flags are cleared and the shadow rectangle filled before each row, so that what the
        // checks find was done by this row and not by an earlier one. The angle case needs
        // RefreshCache to start false, and the shadow case needs a rectangle that is not empty.
        shape.AssetsModified = false;
        shape.RefreshCache = false;
        shape.ShadowCacheRect = wxRect(1, 1, 5, 5);
        EXPECT_TRUE(inspector.Change(shape, k.row, k.value));
        EXPECT_TRUE(k.check(shape));
        // Compared with the expected value, not just tested for true, so the alternate text must
        // leave the flag alone.
        EXPECT_EQ(shape.AssetsModified, k.picture);
    }
    // The shape's own opacity row is the only one.
    EXPECT_EQ(inspector.RowsOf("General").size(), 3u);
}

// The preset row lists the library's presets; it shows the stored name
// found with case ignored, else the first, and stores the chosen text.
TEST(WebShapeInspector, GradientPresetRow)
{
    REQUIRE_DISPLAY();
    auto* const saved = CDocumentSettings::GradientPresetNames;
    // A lambda without captures converts to the plain function pointer that GradientPresetNames
    // holds.
    CDocumentSettings::GradientPresetNames = [] {
        wxArrayString names;
        names.Add("Aqua");
        names.Add("Sunset");
        return names;
    };
    // Puts the old function back however the test is left, since the pointer is static and later
    // tests would otherwise see these two presets.
    struct Restore
    {
        wxArrayString (*names)();
        ~Restore() { CDocumentSettings::GradientPresetNames = names; }
    } restore{saved};

    CWebShape shape(wxRect(0, 0, 80, 60));
    shape.FillKind = CWebShape::FillMultiColorGradient;
    shape.GradientName = "sunset";
    {
        // The inner block ends this inspector before the second one is made for the other stored
        // name.
        ShapeRowsInspector inspector;
        shape.PopulatePropertyGrid(inspector.Page());
        EXPECT_EQ(inspector.Row("GradientName")->GetValueAsString(), "Sunset");
        shape.AssetsModified = false;
        // The row's value is an index into the presets, 0 for "Aqua", while the shape stores the
        // text.
        inspector.Change(shape, "GradientName", 0L);
        EXPECT_EQ(shape.GradientName, "Aqua");
        EXPECT_TRUE(shape.AssetsModified);
    }
    shape.GradientName = "Deleted";
    ShapeRowsInspector inspector;
    shape.PopulatePropertyGrid(inspector.Page());
    EXPECT_EQ(inspector.Row("GradientName")->GetValueAsString(), "Aqua");
    // Showing the first preset for an unknown name is display only: filling the grid must not
    // write it into the shape.
    EXPECT_EQ(shape.GradientName, "Deleted");
}
