// The image object's rows in the property inspector: their order, ranges
// and help, the frame that grows with the border width, which rows make the
// published picture out of date, and a new file drawn as the object's
// effects and stencil say.

#include "objects/images/ImageTestSupport.h"
#include "support/PixelProbe.h"

#include "document/EventsProperty.h"
#include "editor/EditorTestSite.h"
#include "document/FilePropertyEx.h"
#include "document/SpinRowEditor.h"

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Puts a real property grid in a shown frame so that a test can fill it from an image, read the
// rows back by name and push a value through the image's own apply step. The calls go in that
// order: construct, pass Page() to PopulatePropertyGrid, then use Row, RowsOf, Categories or
// Change. Rows show the image as it was when the grid was filled, so a test sets the image's
// fields before that.
struct ImageInspector
{
    // The page must exist before Page() is asked for index 0. It is the only page, so rows added
    // through Page() are the ones that Grid() finds by name.
    ImageInspector()
        : frame(new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 700)))
        , manager(new wxPropertyGridManager(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 700)))
    {
        manager->AddPage("Properties");
        frame->Show();
    }
    // Destroying the frame also destroys the manager, its child window, so the manager must not be
    // deleted separately. For a top-level window wxWidgets may put the actual deletion off until
    // pending events are handled.
    ~ImageInspector() { frame->Destroy(); }

    wxPropertyGridPage* Page() { return manager->GetPage(0); }
    wxPropertyGrid* Grid() { return manager->GetGrid(); }
    wxPGProperty* Row(const char* name) { return Grid()->GetPropertyByName(name); }

    // The value as the user would set it, then the object's apply.
    bool Change(CWebImage& image, const char* name, const wxVariant& value)
    {
        // SetValue on a row sends no change event and does not run the editor's validation, so
        // ApplyValue has to be called by hand. It also lets a test hand over a value outside the
        // row's range, such as 150 for a row that ends at 100. ASSERT_NE cannot be used here
        // because it needs a function returning void, hence the EXPECT_NE followed by an early
        // return.
        wxPGProperty* row = Row(name);
        EXPECT_NE(row, nullptr) << name;
        if (!row)
            return false;
        row->SetValue(value);
        return image.ApplyValue(row);
    }

    std::vector<std::string> RowsOf(const char* category)
    {
        // A category that is not found gives an empty list, so the caller's comparison fails with
        // a readable difference instead of a crash on a null pointer.
        std::vector<std::string> rows;
        if (wxPGProperty* parent = Row(category))
            for (unsigned i = 0; i < parent->GetChildCount(); ++i)
                rows.push_back(parent->Item(i)->GetName().ToStdString());
        return rows;
    }

    std::vector<std::string> Categories()
    {
        // Walks only the direct children of the root, in display order. A row added outside a
        // category would turn up in this list too and break the comparison.
        std::vector<std::string> names;
        wxPGProperty* root = Grid()->GetRoot();
        for (unsigned i = 0; i < root->GetChildCount(); ++i)
            names.push_back(root->Item(i)->GetName().ToStdString());
        return names;
    }

    // Members are initialised in the order they are declared, and the manager takes the frame as
    // its parent, so frame has to stay first.
    wxFrame* frame;
    wxPropertyGridManager* manager;
};

using ImageRows = std::vector<std::string>;

// wxVariant has no constructor for a colour; the stream operator is how wxWidgets stores one in a
// variant. The function lets the tables below build such a value in place.
wxVariant ImagePropertyColour(const wxColour& colour)
{
    wxVariant value;
    value << colour;
    return value;
}

// An image on a page shown by a view: a resize goes through the view.
struct ImageInView
{
    explicit ImageInView(const wxRect& rect)
    {
        image = site.Add(new CWebImage(rect));
        image->View = site.view;
    }
    EditorTestSite site;
    CWebImage* image = nullptr;
};

// Loads the picture as the canvas does when it first draws the object.
void ImageDrawOnce(CWebImage& image)
{
    // The bitmap is declared before the DC so that it outlives it: the DC is destroyed first and
    // lets go of the bitmap. A memory DC without a bitmap selected cannot be drawn on.
    wxBitmap bitmap(400, 400);
    wxMemoryDC dc(bitmap);
    image.Draw(&dc);
}
} // namespace

TEST(WebImageProperties, RowsInOrderWithTheirRangesAndHelp)
{
    REQUIRE_DISPLAY();
    ImageOnPage site;
    CWebImage& image = *site.image;
    // Values unlike each other, set before the grid is filled, so that the checks further down
    // show that each row took its own field.
    image.BorderWidth = 3;
    image.BorderStyle = 4;
    image.ShadowOffsetX = -7;
    image.AlternateText = "alt";
    image.FileName = "/nowhere/pic.png";
    ImageInspector inspector;
    image.PopulatePropertyGrid(inspector.Page());

    // The reflection category is named with a trailing blank, as the events
    // category is: a row of its own name sits in each.
    EXPECT_EQ(inspector.Categories(), ImageRows({"General", "Border", "Misc", "Reflection ", "Shadow", "Events "}));
    EXPECT_EQ(inspector.Row("Reflection ")->GetLabel(), "Reflection");
    EXPECT_EQ(inspector.RowsOf("Border"), ImageRows({"BorderColor", "BorderRadius", "BorderStyle", "BorderWidth"}));
    EXPECT_EQ(inspector.RowsOf("Misc"), ImageRows({"AlternateText", "Angle", "Filename", "Title"}));
    EXPECT_EQ(inspector.RowsOf("Reflection "), ImageRows({"EnableReflection", "Reflection"}));
    EXPECT_EQ(inspector.RowsOf("Shadow"),
              ImageRows({"EnableShadow", "Offset X", "Offset Y", "ShadowBlur", "ShadowColor", "ShadowOpacity"}));
    EXPECT_EQ(inspector.RowsOf("Events "), ImageRows({"Events"}));

    // Ranges as the row's attributes hold them. The shadow offsets are the only ones here that go
    // below zero, and they run from -99 to 100, not evenly to both sides. The angle ends at 359,
    // since 360 would be the same turn as 0.
    const struct
    {
        const char* row;
        int minimum, maximum;
    } spins[] = {
        {"BorderRadius", 0, 99}, {"BorderWidth", 0, 99},  {"Angle", 0, 359},      {"Reflection", 0, 100},
        {"Offset X", -99, 100},  {"Offset Y", -99, 100}, {"ShadowBlur", 0, 100}, {"ShadowOpacity", 0, 100},
    };
    for (const auto& spin : spins)
    {
        SCOPED_TRACE(spin.row);
        wxPGProperty* row = inspector.Row(spin.row);
        // Stops the test at a missing row, because the next lines use the pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetAttribute(wxPG_ATTR_MIN).GetLong(), spin.minimum);
        EXPECT_EQ(row->GetAttribute(wxPG_ATTR_MAX).GetLong(), spin.maximum);
        EXPECT_EQ(row->GetEditorClass(), wxPGSpinRowEditor::Get());
    }

    EXPECT_EQ(inspector.Row("BorderWidth")->GetValue().GetLong(), 3);
    EXPECT_EQ(inspector.Row("Offset X")->GetValue().GetLong(), -7);
    EXPECT_EQ(inspector.Row("AlternateText")->GetValueAsString(), "alt");
    // The stored number 4 picks the entry with the text "Double", so the position of the choices
    // in the list matters as well as their count.
    EXPECT_EQ(inspector.Row("BorderStyle")->GetValueAsString(), "Double");
    EXPECT_EQ(inspector.Row("BorderStyle")->GetChoices().GetCount(), 9u);
    EXPECT_NE(dynamic_cast<wxFilePropertyEx*>(inspector.Row("Filename")), nullptr);
    EXPECT_EQ(inspector.Row("Filename")->GetValue().GetString(), "/nowhere/pic.png");
    auto* events = dynamic_cast<wxEventsProperty*>(inspector.Row("Events"));
    ASSERT_NE(events, nullptr);
    // The row points at the image itself, not at a copy of it.
    EXPECT_EQ(events->Object, &image);
    EXPECT_EQ(events->ObjectType, 16003);
    EXPECT_EQ(events->GetAttribute(wxPG_ATTR_HINT).GetString(), "(Collection)");

    const struct
    {
        const char* row;
        const char* help;
    } helps[] = {
        {"Misc", "Miscellanious Properties."},
        {"Reflection ", "Reflection Properties."},
        {"Events ", "Events properties"},
        {"Border", ""},
        {"Shadow", ""},
        {"Title", "ToolTip displayed when you move the mouse over the image."},
        {"Angle", "Specifies the rotation angle of the image."},
        {"ShadowOpacity", "Sets the transparency of the shadow."},
        {"Events", "Trigger actions based on object events."},
    };
    for (const auto& help : helps)
        EXPECT_EQ(inspector.Grid()->GetPropertyHelpString(inspector.Row(help.row)), help.help) << help.row;
}

// Rotate Left stores -90; the row counts 0 to 359 and shows 270.
TEST(WebImageProperties, AngleRowShowsATurnLeftAsItsPositiveEquivalent)
{
    REQUIRE_DISPLAY();
    // A negative angle gets a full turn added: -90 + 360 = 270 and -179 + 360 = 181. Angles
    // already within 0 to 359, such as 180 and 0, are shown as they are.
    for (const auto& [stored, shown] : std::vector<std::pair<int, int>>{{-90, 270}, {-179, 181}, {180, 180}, {0, 0}})
    {
        ImageOnPage site;
        site.image->Angle = stored;
        ImageInspector inspector;
        site.image->PopulatePropertyGrid(inspector.Page());
        EXPECT_EQ(inspector.Row("Angle")->GetValue().GetLong(), shown) << stored;
    }
    ImageOnPage site;
    CEffect left;
    left.Type = CEffect::TypeRotateLeft;
    site.image->ApplyEffect(left, true);
    ASSERT_EQ(site.image->Angle, -90);
    ImageInspector inspector;
    site.image->PopulatePropertyGrid(inspector.Page());
    EXPECT_EQ(inspector.Row("Angle")->GetValue().GetLong(), 270);

    // Applying the row takes the angle and redoes the pictures.
    site.image->AssetsModified = false;
    site.image->ReflectionDirty = false;
    site.image->RefreshCache = false;
    EXPECT_TRUE(inspector.Change(*site.image, "Angle", 45L));
    EXPECT_EQ(site.image->Angle, 45);
    EXPECT_TRUE(site.image->AssetsModified);
    EXPECT_TRUE(site.image->ReflectionDirty);
    EXPECT_TRUE(site.image->RefreshCache);
}

// The new size is the old one less twice the old border plus twice the new one. For 2 -> 5 that is
// 104 - 4 + 10 = 110 wide and 54 - 4 + 10 = 60 high; for 5 -> 0 it is 110 - 10 = 100 and 60 - 10 =
// 50. The position stays at 7, 9. Twice 2000000000 does not fit a 32-bit int, so in those rows the
// size is left alone while the new border width is still taken.
TEST(WebImageProperties, BorderWidthGrowsTheFrameAroundTheSameTopLeft)
{
    REQUIRE_DISPLAY();
    const struct
    {
        wxRect before;
        int from, to;
        wxRect after;
    } rows[] = {
        {{7, 9, 104, 54}, 2, 5, {7, 9, 110, 60}},
        {{7, 9, 110, 60}, 5, 0, {7, 9, 100, 50}},
        {{7, 9, 110, 60}, 5, 5, {7, 9, 110, 60}},
        // Widths from a crafted file: the size is never wrapped round.
        {{7, 9, 104, 54}, 2000000000, 5, {7, 9, 104, 54}},
        {{7, 9, 104, 54}, -2000000000, 5, {7, 9, 104, 54}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.from << " -> " << row.to);
        ImageInView site(row.before);
        site.image->BorderWidth = row.from;
        site.image->AssetsModified = false;
        ImageInspector inspector;
        site.image->PopulatePropertyGrid(inspector.Page());
        // wxVariant takes a long but has no constructor for int, which would make a plain int
        // ambiguous. The L on the numbers in the other tests is there for the same reason.
        EXPECT_TRUE(inspector.Change(*site.image, "BorderWidth", static_cast<long>(row.to)));
        EXPECT_EQ(site.image->Rect, row.after);
        EXPECT_EQ(site.image->BorderWidth, row.to);
        EXPECT_FALSE(site.image->AssetsModified);
    }
}

// After a corner drag the picture keeps its proportions when resized; a
// new border still adds the same width on every side.
TEST(WebImageProperties, BorderWidthAfterACornerDragStillAddsEvenly)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder;
    const wxString file = folder.W("wide.png");
    ASSERT_TRUE(WriteTestPicture(file, 100, 50, *wxGREEN));
    ImageInView site(wxRect(0, 0, 100, 50));
    site.image->FileName = file;
    // The picture has to be loaded first, so that its 2:1 proportions are known and could affect
    // the resize.
    ImageDrawOnce(*site.image);
    ASSERT_TRUE(site.image->WorkingImage.IsLoaded());
    site.image->LastHitHandle = 5;
    ImageInspector inspector;
    site.image->PopulatePropertyGrid(inspector.Page());
    inspector.Change(*site.image, "BorderWidth", 10L);
    // A border of 10 adds 20 to both sides: 100 + 20 = 120 and 50 + 20 = 70. Had the 2:1
    // proportions been kept, 120 wide would have gone with 60 high. The handle must still read 5
    // afterwards, so changing the border does not lose the state left by the drag.
    EXPECT_EQ(site.image->Rect, wxRect(0, 0, 120, 70));
    EXPECT_EQ(site.image->LastHitHandle, 5);
}

// Which rows make the published picture out of date, and what each changes.
TEST(WebImageProperties, OnlyRowsThatChangeThePictureSetTheModifiedAssetsFlag)
{
    REQUIRE_DISPLAY();
    // Border and text rows leave the flag alone; shadow and reflection rows set it. The applied
    // check proves that the value reached its field, so a row that only set the flag, or did
    // nothing, would fail. The text with angle brackets must be stored exactly as typed.
    const struct
    {
        const char* row;
        wxVariant value;
        bool assets;
        std::function<bool(const CWebImage&)> applied;
    } rows[] = {
        {"BorderColor", ImagePropertyColour(wxColour(1, 2, 3)), false,
         [](const CWebImage& i) { return i.BorderColor == wxColour(1, 2, 3); }},
        {"BorderStyle", 6L, false, [](const CWebImage& i) { return i.BorderStyle == 6; }},
        {"BorderRadius", 12L, false, [](const CWebImage& i) { return i.BorderRadius == 12; }},
        {"AlternateText", wxVariant("a <b>"), false, [](const CWebImage& i) { return i.AlternateText == "a <b>"; }},
        {"Title", wxVariant("tip"), false, [](const CWebImage& i) { return i.Title == "tip"; }},
        {"ShadowBlur", 33L, true, [](const CWebImage& i) { return i.ShadowBlur == 33; }},
        {"EnableShadow", true, true, [](const CWebImage& i) { return i.ShadowEnabled; }},
        {"Offset X", -20L, true, [](const CWebImage& i) { return i.ShadowOffsetX == -20; }},
        {"Offset Y", 30L, true, [](const CWebImage& i) { return i.ShadowOffsetY == 30; }},
        {"ShadowColor", ImagePropertyColour(wxColour(9, 8, 7)), true,
         [](const CWebImage& i) { return i.ShadowColor == wxColour(9, 8, 7); }},
        {"ShadowOpacity", 40L, true, [](const CWebImage& i) { return i.ShadowOpacity == 40; }},
        {"EnableReflection", true, true, [](const CWebImage& i) { return i.ReflectionEnabled && i.ReflectionDirty; }},
        {"Reflection", 70L, true, [](const CWebImage& i) { return i.ReflectionAmount == 70 && i.ReflectionDirty; }},
        // A value past the range from anywhere is kept at 100.
        {"Reflection", 150L, true, [](const CWebImage& i) { return i.ReflectionAmount == 100; }},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.row);
        // Each row gets a new image and a new grid, so no flag or value carries over from the row
        // before.
        ImageOnPage site;
        site.image->AssetsModified = false;
        site.image->ReflectionDirty = false;
        ImageInspector inspector;
        site.image->PopulatePropertyGrid(inspector.Page());
        EXPECT_TRUE(inspector.Change(*site.image, row.row, row.value));
        EXPECT_EQ(site.image->AssetsModified, row.assets);
        EXPECT_TRUE(row.applied(*site.image));
        // None of these rows may move or resize the object, unlike BorderWidth, which is therefore
        // tested on its own.
        EXPECT_EQ(site.image->Rect, wxRect(10, 20, 200, 100));
    }
}

// The shadow picture is built again for a new colour, blur or opacity; an
// offset only moves it.
TEST(WebImageProperties, ShadowPictureIsDroppedOnlyWhenItsPixelsChange)
{
    REQUIRE_DISPLAY();
    const struct
    {
        const char* row;
        wxVariant value;
        bool dropped;
    } rows[] = {
        {"ShadowColor", ImagePropertyColour(*wxRED), true},
        {"ShadowBlur", 5L, true},
        {"ShadowOpacity", 50L, true},
        {"Offset X", 4L, false},
        {"Offset Y", 4L, false},
        {"EnableShadow", false, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.row);
        ImageOnPage site;
        // Any loaded picture will do here: the test asks only whether it is still there after the
        // change, not what it shows. Switching the shadow off keeps it as well.
        site.image->ShadowImage.Image.Create(8, 8);
        ASSERT_TRUE(site.image->ShadowImage.IsLoaded());
        ImageInspector inspector;
        site.image->PopulatePropertyGrid(inspector.Page());
        inspector.Change(*site.image, row.row, row.value);
        EXPECT_EQ(site.image->ShadowImage.IsLoaded(), !row.dropped);
    }
}

// A new file is loaded and drawn with the object's effects and stencil, the
// turn is undone and the object takes the picture's size plus its frame;
// the same name loads nothing.
TEST(WebImageProperties, NewFilenameIsDrawnWithTheEffectsAndTheStencil)
{
    REQUIRE_DISPLAY();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ASSERT_TRUE(wxFileName::Mkdir(scope.Resources().W("stencils"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    // A mask that cuts away the left half.
    {
        // The alpha channel must be created with InitAlpha before SetAlpha may be used. Columns 0
        // and 1 become fully transparent, columns 2 and 3 stay opaque.
        wxImage mask(4, 4);
        mask.SetRGB(wxRect(0, 0, 4, 4), 255, 255, 255);
        mask.InitAlpha();
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                mask.SetAlpha(x, y, x < 2 ? 0 : 255);
        ASSERT_TRUE(mask.SaveFile(scope.Resources().W("stencils/Half.png"), wxBITMAP_TYPE_PNG));
    }
    ScratchFolder folder;
    const wxString first = folder.W("first.png");
    const wxString second = folder.W("second.png");
    ASSERT_TRUE(WriteTestPicture(first, 20, 10, *wxBLUE));
    ASSERT_TRUE(WriteTestPicture(second, 40, 30, wxColour(255, 0, 0)));

    // The object starts at the first picture's size plus its frame: 20 + 2 * 2 = 24 wide and 10 +
    // 2 * 2 = 14 high.
    ImageInView site(wxRect(5, 6, 24, 14));
    CWebImage& image = *site.image;
    image.FileName = first;
    image.BorderWidth = 2;
    image.StencilName = "Half";
    CEffect negative;
    negative.Type = 9;
    image.Effects.Add(negative, 1);
    ImageDrawOnce(image);
    ASSERT_TRUE(image.WorkingImage.IsLoaded());
    // Set after the first draw, so that the next two changes can be told apart: the same name must
    // keep the 90, a new file must set it back to 0.
    image.Angle = 90;

    ImageInspector inspector;
    image.PopulatePropertyGrid(inspector.Page());
    image.AssetsModified = false;
    // The same name, in the same letter case: nothing is loaded again.
    EXPECT_TRUE(inspector.Change(image, "Filename", wxVariant(first)));
    EXPECT_EQ(image.WorkingImage.Image.GetWidth(), 20);
    EXPECT_EQ(image.Angle, 90);
    EXPECT_FALSE(image.AssetsModified);

    EXPECT_TRUE(inspector.Change(image, "Filename", wxVariant(second)));
    EXPECT_EQ(image.FileName, second);
    EXPECT_EQ(image.Angle, 0);
    EXPECT_TRUE(image.AssetsModified);
    // The second picture is 40 by 30, and the border of 2 on each side makes 44 by 34. The top
    // left stays at 5, 6.
    EXPECT_EQ(image.Rect, wxRect(5, 6, 44, 34));
    const wxImage& picture = image.WorkingImage.Image.Image;
    // Ends the test if the size is wrong, since the pixel at x = 30 would lie outside a picture
    // still 20 wide.
    ASSERT_EQ(picture.GetWidth(), 40);
    // Red turned negative: cyan, and the stencil's left half cut away.
    EXPECT_EQ(PixelAt(picture, 30, 15), wxColour(0, 255, 255));
    ASSERT_TRUE(picture.HasAlpha());
    // The 4 pixel mask covers the whole 40 pixel width, so its cut falls at x = 20. The points at
    // 30 and 5 lie well to either side, where any blending along the edge cannot reach.
    EXPECT_EQ(picture.GetAlpha(30, 15), 255);
    EXPECT_EQ(picture.GetAlpha(5, 15), 0);
    // The effect is applied to the new picture but stays listed once, neither used up nor added
    // again.
    EXPECT_EQ(image.Effects.size(), 1u);
}

// Rows the image does not know, and the events row's empty report, change
// nothing and are still taken.
TEST(WebImageProperties, UnknownRowsChangeNothing)
{
    REQUIRE_DISPLAY();
    ImageOnPage site;
    site.image->AssetsModified = false;
    ImageInspector inspector;
    site.image->PopulatePropertyGrid(inspector.Page());
    EXPECT_TRUE(inspector.Change(*site.image, "Events", wxVariant(wxString())));
    // The row is a local variable and is never added to the grid, which would otherwise take
    // ownership and delete it.
    wxStringProperty stray("Unknown", wxPG_LABEL, "x");
    EXPECT_TRUE(site.image->ApplyValue(&stray));
    EXPECT_FALSE(site.image->AssetsModified);
    EXPECT_EQ(site.image->Rect, wxRect(10, 20, 200, 100));
}
