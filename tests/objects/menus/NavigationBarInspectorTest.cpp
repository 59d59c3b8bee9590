// The navigation bar's inspector: its rows and the ones each image mode
// shows, switching to own pictures and back, every row applied with or
// without a refit, the button files marked for writing again, and the
// previews of the stock pictures.

#include "../forms/FormInspectorFixture.h"
#include "NavigationBarTestSupport.h"

#include "objects/menus/NavigationBarImageProperty.h"
#include "objects/menus/NavigationBarItemsProperty.h"
#include "objects/menus/WebCssMenu.h"
#include "objects/menus/WebTabMenu.h"
#include "objects/menus/WebTextMenu.h"
#include "foundation/StringFunctions.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/propgrid/props.h>
#include <wx/translation.h>

#include <fstream>
#include <functional>

namespace
{
// Drives a navigation bar through the property grid and compares three things after each edit: the
// bar's fields, its rectangle and its AssetsModified flag. The usual path is NewBar, Populate to
// fill the grid from the bar, then Change with a row name and a value. Fields written directly on
// the bar reach the grid only with another Populate, while Change is expected to update the
// dependent rows itself. Tests clear AssetsModified just before an edit, so that a set flag can
// only come from that edit. The last test also installs a process-wide translation and has to take
// it down again.
const InspectorRows NavBarInspectorImageRows = {"Animation", "AnimationDuration", "Image", "ImageFileName",
                                                "ImageHover", "ImageHoverFileName", "Items", "Layout",
                                                "ResizeButtons", "Space", "UseCustomImages",
                                                "UseHoverStyleForCurrentPage"};
// The image category's rows shown with stock pictures, and with own ones.
const InspectorRows NavBarInspectorShown[] = {
    {"Animation", "AnimationDuration", "Image", "ImageHover", "Items", "Layout", "ResizeButtons", "Space",
     "UseCustomImages", "UseHoverStyleForCurrentPage"},
    {"Animation", "AnimationDuration", "ImageFileName", "ImageHoverFileName", "Items", "Layout", "ResizeButtons",
     "Space", "UseCustomImages", "UseHoverStyleForCurrentPage"},
};

// Adds the shipped resources folder to the general inspector fixture. Tests check scope.Ready()
// before they make a bar, since the expected names and sizes are those of the stock pictures in
// that folder.
struct NavBarInspector : FormInspectorFixture
{
    NavBarInspector()
        : scope(MenuBarShippedResources())
    {
    }
    // A new bar with its picture loaded, on the page.
    CWebNavigationBar* NewBar()
    {
        // The rectangle starts as wide as one button, 100 x 26. It is not the fitted size of the
        // four default buttons, 412 x 26, so a refit shows in the rectangle.
        auto* bar = Add(new CWebNavigationBar(wxRect(10, 20, 100, 26)));
        bar->LoadImageButton();
        return bar;
    }
    // Gives the full path that a bare stock name turns into when the bar switches to own pictures.
    wxString Stock(const wxString& name) const { return MenuBarShippedResources() + "/navbar/" + name; }

    MenuBarResourcesScope scope;
};

wxVariant NavBarColour(const wxColour& colour)
{
    // A colour is not one of the variant's built-in types, so it goes in through the stream
    // operator and not through a constructor.
    wxVariant value;
    value << colour;
    return value;
}
} // namespace

TEST(NavigationBarInspector, RowsByImageModeAndFontRows)
{
    REQUIRE_DISPLAY();
    NavBarInspector ui;
    ASSERT_TRUE(ui.scope.Ready());
    CWebNavigationBar* bar = ui.NewBar();
    ui.Populate(*bar);
    // The category's name ends in a space, and each lookup by "Image " has to spell it the same
    // way.
    EXPECT_EQ(ui.Categories(), (InspectorRows{"General", "Image ", "Text"}));
    // Without the second argument RowsOf lists hidden rows too, here all twelve. With true it
    // lists the ten that are shown, as the two file name rows are hidden while stock pictures are
    // in use.
    EXPECT_EQ(ui.RowsOf("Image "), NavBarInspectorImageRows);
    EXPECT_EQ(ui.RowsOf("Text"), (InspectorRows{"Alignment", "Bold", "Italic", "FontName", "FontSize", "TextColor",
                                                "TextColorMouseOver", "Underline"}));
    EXPECT_EQ(ui.RowsOf("Image ", true), NavBarInspectorShown[0]);
    EXPECT_NE(dynamic_cast<wxNavigationBarImageProperty*>(ui.Row("Image")), nullptr);
    EXPECT_NE(dynamic_cast<wxNavigationBarImageProperty*>(ui.Row("ImageHover")), nullptr);
    EXPECT_EQ(ui.Row("Image")->GetValueAsString(), "button01.gif");
    // The count is tied to the shipped folder, so adding or removing a stock picture there means
    // changing this number.
    EXPECT_EQ(ui.Row("Image")->GetChoices().GetCount(), 4u) << "the files of the stock folder";
    EXPECT_EQ(ui.Row("Items")->GetValueAsString(), "(Collection)");
    EXPECT_EQ(ui.Row("Alignment")->GetValueAsString(), "Center");
    EXPECT_EQ(ui.Row("AnimationDuration")->GetAttribute(wxPG_ATTR_MAX).GetLong(), 9999);
    EXPECT_EQ(ui.Row("Space")->GetAttribute(wxPG_ATTR_MAX).GetLong(), 99);

    // Web-safe families by name, installed or not, beside the installed faces.
    const wxPGChoices& faces = ui.Row("FontName")->GetChoices();
    EXPECT_NE(faces.Index("Verdana"), wxNOT_FOUND);
    EXPECT_NE(faces.Index("Georgia"), wxNOT_FOUND);
    EXPECT_EQ(ui.Row("FontName")->GetValueAsString(), "Arial");

    // Own pictures show the path rows instead.
    bar->UseCustomImages = true;
    // The flag was set on the bar directly and not through its row, so the grid has to be filled
    // again before the other set of rows appears.
    ui.Populate(*bar);
    EXPECT_EQ(ui.RowsOf("Image ", true), NavBarInspectorShown[1]);

    // A stock name the folder lacks shows the first file; the bar keeps it.
    bar->UseCustomImages = false;
    bar->ImageName = "gone.gif";
    ui.Populate(*bar);
    EXPECT_EQ(ui.Row("Image")->GetValueAsString(), ui.Row("Image")->GetChoices().GetLabel(0));
    EXPECT_EQ(bar->ImageName, "gone.gif");

    // A size outside the list shows as "6" and is kept until chosen.
    bar->FontSize = 17;
    ui.Populate(*bar);
    EXPECT_EQ(ui.Row("FontSize")->GetValueAsString(), "6");
    // Editing another row shows that only the edited row is written back. If all rows were
    // applied, the "6" on display would overwrite the 17.
    EXPECT_TRUE(ui.Change(*bar, "Bold", wxVariant(true)));
    EXPECT_EQ(bar->FontSize, 17);
    // Choice rows take the index of an entry and not its text. The index of "18" is looked up, so
    // the test does not depend on the order of the list.
    const int sizeOf18 = ui.Row("FontSize")->GetChoices().Index("18");
    EXPECT_TRUE(ui.Change(*bar, "FontSize", wxVariant(static_cast<long>(sizeOf18))));
    EXPECT_EQ(bar->FontSize, 18);
}

// Goes both ways through the UseCustomImages row. The first block starts from stock names and
// checks that they survive the round trip; the loop starts from own files and checks what replaces
// them.
TEST(NavigationBarInspector, OwnPicturesOnAndOff)
{
    REQUIRE_DISPLAY();
    NavBarInspector ui;
    ASSERT_TRUE(ui.scope.Ready());
    ScratchFolder pictures{"orvelle-navbar-inspector"};
    const wxString mine = pictures.W() + "/mine.png";
    const wxString sameName = pictures.W() + "/button02.gif";
    ASSERT_TRUE(WriteSolidPicture(mine, 30, 12, *wxRED));
    ASSERT_TRUE(WriteSolidPicture(sameName, 40, 10, *wxGREEN));

    // Stock names become the stock files' paths and back, unreloaded.
    {
        CWebNavigationBar* bar = ui.NewBar();
        // The hover name differs from the normal one, so a mix-up of the two, or a fall back to
        // button01.gif for both, would fail the checks below.
        bar->HoverImageName = "button02.gif";
        ui.Populate(*bar);
        // Cleared after Populate and right before the edit, so the check at the end of this step
        // sees only what the switch itself did.
        bar->AssetsModified = false;
        EXPECT_TRUE(ui.Change(*bar, "UseCustomImages", wxVariant(true)));
        EXPECT_TRUE(bar->UseCustomImages);
        EXPECT_EQ(bar->ImageName, ui.Stock("button01.gif"));
        EXPECT_EQ(bar->HoverImageName, ui.Stock("button02.gif"));
        EXPECT_EQ(ui.Row("ImageFileName")->GetValue().GetString(), ui.Stock("button01.gif"));
        EXPECT_EQ(ui.Row("ImageHoverFileName")->GetValue().GetString(), ui.Stock("button02.gif"));
        // No Populate comes between the switch and this check: changing the row has to swap the
        // visible rows by itself.
        EXPECT_EQ(ui.RowsOf("Image ", true), NavBarInspectorShown[1]);
        EXPECT_TRUE(bar->AssetsModified);

        // On the way back the file name at the end of each path is looked up in the stock folder.
        // Both are there, so button02.gif stays the hover name and is not replaced by the
        // fallback.
        EXPECT_TRUE(ui.Change(*bar, "UseCustomImages", wxVariant(false)));
        EXPECT_EQ(bar->ImageName, "button01.gif");
        EXPECT_EQ(bar->HoverImageName, "button02.gif");
        EXPECT_EQ(ui.Row("Image")->GetValueAsString(), "button01.gif");
        EXPECT_EQ(ui.Row("ImageHover")->GetValueAsString(), "button02.gif");
        EXPECT_EQ(ui.RowsOf("Image ", true), NavBarInspectorShown[0]);
    }

    // Own pictures back to stock ones: a name the folder lacks becomes the
    // fallback, one it has its stock file; the picture shown and the size
    // follow the stock file.
    const struct
    {
        // Refers to the strings declared above, which outlive this table.
        const wxString& path;
        // The name expected after switching back: mine.png is not in the stock folder and gives
        // button01.gif, while the own button02.gif shares its name with a stock file and gives
        // that one.
        const char* stock;
    } cases[] = {{mine, "button01.gif"}, {sameName, "button02.gif"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stock);
        CWebNavigationBar* bar = ui.NewBar();
        bar->UseCustomImages = true;
        ui.Populate(*bar);
        // Choosing a file loads it and refits the bar at once: mine.png at 30 x 12 gives 4 * 30 +
        // 12 = 132 by 12, and the own button02.gif at 40 x 10 gives 172 by 10.
        EXPECT_TRUE(ui.Change(*bar, "ImageFileName", wxVariant(c.path)));
        EXPECT_TRUE(ui.Change(*bar, "ImageHoverFileName", wxVariant(c.path)));
        EXPECT_EQ(bar->ImageName, c.path);
        ASSERT_TRUE(bar->NormalImage.IsOk());
        // Stock buttons are 100 wide, so another width proves that the own file was loaded, even
        // where its name equals a stock name.
        EXPECT_NE(bar->NormalImage.GetWidth(), 100);
        // Four buttons side by side with three gaps of 4 between them, which is where the 12 comes
        // from.
        EXPECT_EQ(bar->Rect.GetSize(), wxSize(4 * bar->NormalImage.GetWidth() + 12, bar->NormalImage.GetHeight()));

        bar->AssetsModified = false;
        EXPECT_TRUE(ui.Change(*bar, "UseCustomImages", wxVariant(false)));
        EXPECT_EQ(bar->ImageName, c.stock);
        EXPECT_EQ(bar->HoverImageName, c.stock);
        EXPECT_EQ(ui.Row("Image")->GetValueAsString(), c.stock);
        EXPECT_EQ(ui.Row("ImageHover")->GetValueAsString(), c.stock);
        // The name alone would not tell the own button02.gif from the stock one. The size does: 40
        // x 10 against 100 x 26.
        EXPECT_EQ(bar->NormalImage.GetSize(), wxSize(100, 26));
        EXPECT_EQ(bar->HoverImage.GetSize(), wxSize(100, 26));
        EXPECT_EQ(bar->Rect.GetSize(), wxSize(412, 26));
        EXPECT_TRUE(bar->AssetsModified);
    }
}

// Runs a table of single edits, each on a fresh bar, and then covers what does not fit the table:
// the items row, files that hold no picture, and a property the bar does not know.
TEST(NavigationBarInspector, EveryRowAppliedWithItsRefit)
{
    REQUIRE_DISPLAY();
    NavBarInspector ui;
    ASSERT_TRUE(ui.scope.Ready());
    ScratchFolder pictures{"orvelle-navbar-rows"};
    const wxString small = pictures.W() + "/small.png";
    ASSERT_TRUE(WriteSolidPicture(small, 30, 12, *wxRED));
    using Check = std::function<bool(const CWebNavigationBar&)>;
    // The index of a choice of a row, as a value.
    auto choice = [&](const char* row, const char* label) {
        // A throwaway bar fills the grid so that the row has its choices. The index depends on the
        // installed fonts and the folder's files, so it is looked up and not written into the
        // table.
        ui.Populate(*ui.NewBar());
        return wxVariant(static_cast<long>(ui.Row(row)->GetChoices().Index(label)));
    };
    // Matches none of the fitted sizes below, so a refit and an untouched rectangle can be told
    // apart in each case.
    const wxRect wide(10, 20, 600, 80);
    // The sizes come from four buttons of 100 x 26 with gaps of 4. Side by side that is 4 * 100 +
    // 3 * 4 = 412 by 26; stacked, with Layout 1, it is 100 by 4 * 26 + 3 * 4 = 116. A gap of 10
    // gives 430 by 26, and a 30 x 12 picture gives 132 by 12. Hover pictures and text settings do
    // not affect the size.
    const struct
    {
        const char* row;
        wxVariant value;
        // Two of the checks hold the path of the small picture by reference, so they may run only
        // while that string is alive.
        Check check;
        wxSize fitted;      // 0 x 0: the rectangle stays
        bool buttons;       // the button files change
    } rows[] = {
        {"Layout", wxVariant(1L), [](const CWebNavigationBar& b) { return b.Layout == 1; }, wxSize(100, 116), true},
        {"Space", wxVariant(10L), [](const CWebNavigationBar& b) { return b.Space == 10; }, wxSize(430, 26), true},
        {"ResizeButtons", wxVariant(true), [](const CWebNavigationBar& b) { return b.ResizeButtons; },
         wxSize(412, 26), true},
        {"Image", choice("Image", "button04.png"),
         [](const CWebNavigationBar& b) { return b.ImageName == "button04.png"; }, wxSize(412, 26), true},
        {"ImageFileName", wxVariant(small),
         [&](const CWebNavigationBar& b) { return b.ImageName == small && b.NormalImage.GetWidth() == 30; },
         wxSize(132, 12), true},
        {"ImageHover", choice("ImageHover", "button03.gif"),
         [](const CWebNavigationBar& b) { return b.HoverImageName == "button03.gif"; }, wxSize(), true},
        {"ImageHoverFileName", wxVariant(small),
         [&](const CWebNavigationBar& b) { return b.HoverImageName == small && b.HoverImage.GetWidth() == 30; },
         wxSize(), true},
        {"Alignment", wxVariant(2L), [](const CWebNavigationBar& b) { return b.HorizontalAlign == 2; }, wxSize(),
         true},
        {"Bold", wxVariant(true), [](const CWebNavigationBar& b) { return b.Bold; }, wxSize(), true},
        {"Italic", wxVariant(true), [](const CWebNavigationBar& b) { return b.Italic; }, wxSize(), true},
        {"Underline", wxVariant(true), [](const CWebNavigationBar& b) { return b.Underline; }, wxSize(), true},
        {"FontName", choice("FontName", "Verdana"), [](const CWebNavigationBar& b) { return b.FontName == "Verdana"; },
         wxSize(), true},
        {"FontSize", choice("FontSize", "24"), [](const CWebNavigationBar& b) { return b.FontSize == 24; }, wxSize(),
         true},
        {"TextColor", NavBarColour(wxColour(1, 2, 3)),
         [](const CWebNavigationBar& b) { return b.TextColor == wxColour(1, 2, 3); }, wxSize(), true},
        {"TextColorMouseOver", NavBarColour(wxColour(4, 5, 6)),
         [](const CWebNavigationBar& b) { return b.HoverTextColor == wxColour(4, 5, 6); }, wxSize(), true},
        {"Animation", wxVariant(3L), [](const CWebNavigationBar& b) { return b.Animation == 3; }, wxSize(), true},
        {"UseHoverStyleForCurrentPage", wxVariant(true), [](const CWebNavigationBar& b) { return b.HoverCurrentPage; },
         wxSize(), true},
        {"AnimationDuration", wxVariant(1200L), [](const CWebNavigationBar& b) { return b.AnimationDuration == 1200; },
         wxSize(), true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.row);
        // A new bar for each row keeps one edit from showing up in the next case. It uses stock
        // pictures, so the two file name rows are edited here while hidden and still have to load
        // their file.
        CWebNavigationBar* bar = ui.NewBar();
        ui.Populate(*bar);
        // Set after loading and filling the grid, so nothing but the edit below can change the
        // rectangle.
        bar->Rect = wide;
        bar->AssetsModified = false;
        EXPECT_TRUE(ui.Change(*bar, row.row, row.value));
        EXPECT_TRUE(row.check(*bar));
        // An empty size in the table stands for "no refit", in which case the wide rectangle has
        // to survive.
        EXPECT_EQ(bar->Rect.GetSize(), row.fitted == wxSize() ? wide.GetSize() : row.fitted);
        // A refit changes width and height only; the top left corner stays where the user put the
        // bar.
        EXPECT_EQ(bar->Rect.GetPosition(), wide.GetPosition());
        EXPECT_EQ(bar->AssetsModified, row.buttons);
    }

    // The items row hands its copy over; the bar refits and names the new
    // button's file.
    CWebNavigationBar* bar = ui.NewBar();
    ui.Populate(*bar);
    bar->Rect = wide;
    bar->AssetsModified = false;
    // This row's value is just the text "(Collection)"; the data sits in the property's own Items.
    // So the test edits that member and calls ApplyValue directly instead of going through Change.
    auto* items = wxDynamicCast(ui.Row("Items"), wxNavigationBarItemsProperty);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->Items, bar->Items);
    // Fields are separated by bars. Field 0 is the label "Home", and field 3 is left empty so that
    // the bar has to fill it in.
    items->Items.Add("Home|index.html|||");
    EXPECT_TRUE(bar->ApplyValue(items));
    // Stops the test on a wrong count, because the next lines read the fifth item.
    ASSERT_EQ(bar->Items.GetCount(), 5u);
    EXPECT_EQ(SplitText(bar->Items[4], 0), "Home");
    EXPECT_FALSE(SplitText(bar->Items[4], 3).empty());
    // Five buttons and four gaps: 5 * 100 + 4 * 4 = 516.
    EXPECT_EQ(bar->Rect.GetSize(), wxSize(516, 26));
    EXPECT_TRUE(bar->AssetsModified);

    // A path that holds no picture drops the old one: no stale size.
    const wxString empty = pictures.W() + "/empty.png";
    // Creates a file of no bytes: it exists, but there is no picture in it to load.
    std::ofstream(empty.ToStdString()).close();
    bar->Rect = wide;
    EXPECT_TRUE(ui.Change(*bar, "ImageFileName", wxVariant(empty)));
    EXPECT_FALSE(bar->NormalImage.IsOk());
    // With no picture there is no button size to fit to, so the rectangle is left as it was.
    EXPECT_EQ(bar->Rect, wide);
    // The hover picture is loaded first, so that its absence after the edit is the edit's doing.
    bar->LoadHoverImageButton();
    ASSERT_TRUE(bar->HoverImage.IsOk());
    EXPECT_TRUE(ui.Change(*bar, "ImageHoverFileName", wxVariant(empty)));
    EXPECT_FALSE(bar->HoverImage.IsOk());

    // A row of no name of the bar's changes nothing and is taken.
    bar->AssetsModified = false;
    const wxRect before = bar->Rect;
    // Never added to the grid; it is handed to ApplyValue only to carry an unknown name.
    wxStringProperty stranger("NoSuchRow", "NoSuchRow", "x");
    EXPECT_TRUE(bar->ApplyValue(&stranger));
    EXPECT_EQ(bar->Rect, before);
    EXPECT_FALSE(bar->AssetsModified);
}

// Uses a resources folder of its own, so that the sizes and the unreadable file are known.
// Previews have to fit a box of 100 x 30 with their proportions kept, and are never enlarged.
TEST(NavigationBarInspector, PreviewsFitTheirBoxAndAreKept)
{
    REQUIRE_DISPLAY();
    ScratchFolder resources{"orvelle-navbar-previews"};
    const wxString folder = resources.W() + "/navbar";
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    MenuBarResourcesScope scope(resources.W());
    ASSERT_TRUE(scope.Ready());
    // The wide picture is limited by the box's width: 200 x 30 halves to 100 x 15. The tall one is
    // limited by its height: 50 x 60 halves to 25 x 30. The small one already fits and keeps its
    // size.
    const struct
    {
        const char* name;
        wxSize picture;
        wxSize preview;
    } cases[] = {
        {"wide.png", wxSize(200, 30), wxSize(100, 15)},
        {"tall.png", wxSize(50, 60), wxSize(25, 30)},
        {"small.png", wxSize(40, 20), wxSize(40, 20)},
    };
    for (const auto& c : cases)
        ASSERT_TRUE(WriteSolidPicture(folder + "/" + c.name, c.picture.x, c.picture.y, *wxRED));
    std::ofstream((folder + "/broken.png").ToStdString()).close();

    const wxArrayString names = wxNavigationBarImageProperty::StockPictures();
    // Three good pictures and the broken one: the list goes by the files present, not by whether
    // they can be read.
    ASSERT_EQ(names.GetCount(), 4u);
    wxPGChoices choices;
    // One index serves the names, the choices and the row's Previews, so choices have to be added
    // in the order of the names.
    for (size_t i = 0; i < names.GetCount(); ++i)
        choices.Add(names[i], static_cast<int>(i));
    wxNavigationBarImageProperty row("Image", "Image", choices, 0);
    EXPECT_EQ(row.OnMeasureImage(-1), wxSize(0, 0)) << "no preview in the value cell";
    // The box has the same size for each entry, whatever the size of its picture.
    EXPECT_EQ(row.OnMeasureImage(0), wxSize(100, 30));

    // Larger than the box at (2, 3), so that white pixels remain around it to compare with.
    wxBitmap bitmap(120, 40, 24);
    auto paint = [&](int index) {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        wxPGPaintData data;
        // The structure does not initialise its own fields, so each is set before the row gets to
        // read it.
        data.m_parent = nullptr;
        data.m_choiceItem = index;
        data.m_drawnWidth = 0;
        data.m_drawnHeight = 0;
        row.OnCustomPaint(dc, wxRect(2, 3, 100, 30), data);
        // The bitmap has to be released from the device context before its pixels are read.
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int index = names.Index(c.name);
        const wxImage drawn = paint(index);
        ASSERT_TRUE(row.Previews[static_cast<size_t>(index)].IsOk());
        EXPECT_EQ(row.Previews[static_cast<size_t>(index)].GetSize(), c.preview);
        EXPECT_EQ(PixelAt(drawn, 2, 3), wxColour(255, 0, 0));
        // The preview starts at the box's top left corner. For wide.png its last pixel is (2 + 100
        // - 1, 3 + 15 - 1) = (101, 17), and the next check finds white at (102, 3), just past its
        // right edge.
        EXPECT_EQ(PixelAt(drawn, 2 + c.preview.x - 1, 3 + c.preview.y - 1), wxColour(255, 0, 0));
        EXPECT_EQ(PixelAt(drawn, 2 + c.preview.x, 3), wxColour(255, 255, 255));
    }

    // Kept: the file is read once.
    const int wide = names.Index("wide.png");
    ASSERT_TRUE(wxRemoveFile(folder + "/wide.png"));
    // The file is gone by now, so the red pixel can only come from the preview kept by the first
    // painting.
    EXPECT_EQ(PixelAt(paint(wide), 2, 3), wxColour(255, 0, 0));

    // An unreadable file has no preview and is tried again; indexes outside
    // the list paint nothing.
    const int broken = names.Index("broken.png");
    // The list has four entries, so 4 is the first index past its end, and -1 is the value cell.
    for (int index : {broken, -1, 4, 1000})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(PixelAt(paint(index), 2, 3), wxColour(255, 255, 255));
    }
    // A failed load leaves the slot empty, and that is what lets the next painting try the file
    // again.
    EXPECT_FALSE(row.Previews[static_cast<size_t>(broken)].IsOk());
    ASSERT_TRUE(WriteSolidPicture(folder + "/broken.png", 10, 10, *wxRED));
    // Painted only for its effect on Previews; the file now holds a 10 x 10 picture, which fits
    // without scaling.
    paint(broken);
    EXPECT_EQ(row.Previews[static_cast<size_t>(broken)].GetSize(), wxSize(10, 10));
}

TEST(NavigationBarInspector, NoStockFolderLeavesTheImageRowsEmpty)
{
    REQUIRE_DISPLAY();
    ScratchFolder resources{"orvelle-navbar-nostock"};
    MenuBarResourcesScope scope(resources.W());
    ASSERT_TRUE(scope.Ready());
    EXPECT_TRUE(wxNavigationBarImageProperty::StockPictures().IsEmpty());
    // The plain fixture is used because NavBarInspector would bring in the shipped resources, and
    // with them the stock pictures this test has to do without.
    FormInspectorFixture ui;
    auto* bar = ui.Add(new CWebNavigationBar(wxRect(10, 20, 100, 26)));
    bar->UseCustomImages = true;
    // The path names a file that does not exist, so neither the bar nor the folder has a picture
    // to offer.
    bar->ImageName = resources.W("gone.png");
    ui.Populate(*bar);
    EXPECT_EQ(ui.Row("Image")->GetChoices().GetCount(), 0u);
    EXPECT_EQ(ui.Row("ImageHover")->GetChoices().GetCount(), 0u);

    // Back to stock pictures: the fallback name; nothing to load or fit.
    EXPECT_TRUE(ui.Change(*bar, "UseCustomImages", wxVariant(false)));
    EXPECT_EQ(bar->ImageName, "button01.gif");
    EXPECT_EQ(bar->HoverImageName, "button01.gif");
    EXPECT_EQ(bar->Rect, wxRect(10, 20, 100, 26));
    EXPECT_EQ(ui.RowsOf("Image ", true), NavBarInspectorShown[0]);
}

// The shipped German catalogue names the flat menus' rows: each is found,
// once, under its German name and no longer under the English one, and a
// change under the German name reaches its field.
TEST(NavigationBarInspector, ShippedGermanCatalogueNamesTheMenusRows)
{
    REQUIRE_DISPLAY();
    // The translation is global to the process. The test replaces it and clears it at the end, so
    // it must not run over one that is already in use.
    if (wxTranslations::Get())
        GTEST_SKIP() << "a translation catalogue is already active";
    NavBarInspector ui;
    ASSERT_TRUE(ui.scope.Ready());
    ScratchFolder catalogue{"orvelle-navbar-de"};
    // The loader looks for the catalogue in a folder named after the language below the search
    // prefix, hence de/orvelle.mo.
    ASSERT_TRUE(wxFileName::Mkdir(catalogue.W("de"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString po = MenuBarShippedResources() + "/de/orvelle.po";
    const wxString mo = catalogue.W("de/orvelle.mo");
    // The converted paths are kept in named buffers because the argument list holds only pointers
    // into them.
    const wxScopedCharBuffer poPath = po.fn_str();
    const wxScopedCharBuffer moPath = mo.fn_str();
    const char* argv[] = {"msgfmt", "-c", "-o", moPath.data(), poPath.data(), nullptr};
    // A synchronous run returns the program's exit code, or -1 if it could not be started, so this
    // also fails when msgfmt is not installed.
    ASSERT_EQ(wxExecute(const_cast<char**>(argv), wxEXEC_SYNC), 0) << "msgfmt " << po;
    // The prefix has to be registered before AddCatalog, which searches it.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(catalogue.W());
    auto* translations = new wxTranslations;
    translations->SetLanguage("de");
    ASSERT_TRUE(translations->AddCatalog("orvelle"));
    // Takes ownership of the object, which is why nothing here deletes it. From now on newly
    // filled grids use the German names.
    wxTranslations::Set(translations);
    {
        const wxRect rect(10, 20, 300, 40);
        CWebNavigationBar* bar = ui.NewBar();
        const struct
        {
            CZelvanObject* object;
            std::vector<const char*> rows;
        } kinds[] = {
            {bar, {"AnimationDuration", "Layout", "Space", "ResizeButtons", "UseCustomImages",
                   "UseHoverStyleForCurrentPage", "Alignment", "TextColorMouseOver", "Items"}},
            {ui.Add(new CWebTabMenu(rect)), {"Misc", "Items", "Theme", "PaddingLeft", "PaddingTop",
                                              "ShowBorderAtBottom"}},
            {ui.Add(new CWebCssMenu(rect)), {"ButtonSize", "ButtonWidth", "ButtonHeight", "TextColorHover",
                                              "BackgroundColorHover", "BorderColorHover", "Layout", "Space"}},
            {ui.Add(new CWebTextMenu(rect)), {"DelimiterStart", "DelimiterEnd", "UnderlineMode", "DelimiterColor",
                                               "IncludeDelimitersInLink"}},
        };
        for (const auto& kind : kinds)
        {
            SCOPED_TRACE(kind.object->GetName().ToStdString());
            ui.Populate(*kind.object);
            for (const char* row : kind.rows)
            {
                SCOPED_TRACE(row);
                // The expected name is taken from the catalogue itself, so rewording a translation
                // does not break this loop.
                const wxString german = wxGetTranslation(row);
                // A text without a translation comes back unchanged. The two checks below would
                // then contradict each other, so this one names the real cause.
                EXPECT_NE(german, row);
                EXPECT_EQ(ui.Row(row), nullptr);
                EXPECT_NE(ui.Row(german), nullptr);
                // A lookup by name returns a single row and would hide a duplicate, for example
                // two English names translated alike. Walking the whole grid, hidden rows
                // included, counts them.
                int found = 0;
                for (wxPropertyGridIterator it = ui.Grid()->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
                    found += (*it)->GetName() == german ? 1 : 0;
                EXPECT_EQ(found, 1);
            }
        }
        // The loop left the text menu's rows in the grid, so the bar's have to be filled in again
        // before they can be edited.
        ui.Populate(*bar);
        EXPECT_TRUE(ui.Change(*bar, wxString::FromUTF8("Animationsdauer"), wxVariant(900L)));
        EXPECT_EQ(bar->AnimationDuration, 900);
        // The row shows its German name, but the value still has to reach the Space field.
        EXPECT_TRUE(ui.Change(*bar, "Zwischenraum", wxVariant(10L)));
        EXPECT_EQ(bar->Space, 10);
    }
    // Removes and frees the translation. Left in place, it would give later tests in the same
    // process German row names where they look for English ones.
    wxTranslations::Set(nullptr);
}
