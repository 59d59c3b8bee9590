// The menu bar object: its record, copies, minimum size, canvas picture and
// rendered button pictures.

#include "MenuBarTestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "editor/EditorTestSite.h"
#include "foundation/wxSerialize.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/mstream.h>

namespace
{
// A tree four levels deep with links, targets and the two extra texts.
CArrayMenuBarItem DeepTree()
{
    // The label ends in the UTF-8 bytes of é, so the round trip also covers text outside ASCII.
    // This leaf alone fills Target, Extra and Text, four levels down, where a record that treated
    // nested items differently from top ones would lose them.
    CMenuBarItem leaf = MenuItem("Leaf \xC3\xA9", "smartlink://page00002");
    leaf.Target = "_blank";
    leaf.Extra = "extra";
    leaf.Text = "text";
    CArrayMenuBarItem items;
    // Depth-first the tree numbers Top 0, Mid 1, Deep 2, Leaf 3, the dashes 4 and Other 5. The
    // link checks below rely on these indexes, so adding or moving an item here shifts them.
    items.Add(MenuItem("Top", "", {MenuItem("Mid", "", {MenuItem("Deep", "", {leaf})}), MenuItem("----------")}));
    items.Add(MenuItem("Other", "http://example.com/"));
    return items;
}

void ExpectSameTree(const CArrayMenuBarItem& a, const CArrayMenuBarItem& b)
{
    // A failed ASSERT leaves only this call, so a different count skips the items of that level,
    // which keeps a[i] and b[i] in range, while the calls above go on comparing their siblings.
    ASSERT_EQ(a.GetCount(), b.GetCount());
    for (size_t i = 0; i < a.GetCount(); ++i)
    {
        EXPECT_EQ(a[i].Label, b[i].Label);
        EXPECT_EQ(a[i].URL, b[i].URL);
        EXPECT_EQ(a[i].Target, b[i].Target);
        EXPECT_EQ(a[i].Extra, b[i].Extra);
        EXPECT_EQ(a[i].Text, b[i].Text);
        // Recursion ends at items without children, where both counts are 0 and the loop body
        // doesn't run.
        ExpectSameTree(a[i].Items, b[i].Items);
    }
}

// Writes the bar's record and reads it into a fresh bar.
bool RoundTrip(CWebMenuBar& bar, CWebMenuBar& read, size_t cut = 0)
{
    wxMemoryOutputStream out;
    {
        // The inner block destroys the writing archive before the stream's size is taken, so
        // anything it still writes at its end is part of the bytes.
        wxSerialize archive(out);
        if (!bar.Serialize(archive))
            return false;
    }
    // A cut drops that many bytes from the end of the record. It must not exceed the record's
    // length, because the unsigned subtraction would wrap to a huge size.
    const size_t size = out.GetSize() - cut;
    std::vector<char> bytes(size);
    out.CopyTo(bytes.data(), size);
    // The memory stream reads straight from the vector without copying it, so bytes has to live
    // until Serialize has returned.
    wxMemoryInputStream in(bytes.data(), size);
    wxSerialize archive(in);
    return read.Serialize(archive);
}
} // namespace

// Checks the tree a new bar starts with and that the registry entry for its tool describes the
// same class. The count of 10 comes from two top items with five nodes each: the item itself, its
// two sub items, and two more below the second sub item. Items count whether or not they carry a
// link.
TEST(WebMenuBar, NewBarHasTheDefaultTreeAndKind)
{
    CWebMenuBar bar(wxRect(0, 0, 100, 20));
    ASSERT_EQ(bar.Items.GetCount(), 2u);
    for (const CMenuBarItem& item : bar.Items)
    {
        ASSERT_EQ(item.Items.GetCount(), 2u);
        EXPECT_EQ(item.Items[0].Label, "Sub Item 1");
        EXPECT_EQ(item.Items[1].Label, "Sub Item 2");
        ASSERT_EQ(item.Items[1].Items.GetCount(), 2u);
        EXPECT_EQ(item.Items[1].Items[1].Label, "Sub Item 4");
    }
    // The two sub trees are separate copies.
    bar.Items[0].Items[0].Label = "Changed";
    EXPECT_EQ(bar.Items[1].Items[0].Label, "Sub Item 1");
    EXPECT_EQ(bar.Theme, "User Defined");
    EXPECT_TRUE(bar.HideOpacity);
    EXPECT_EQ(bar.GetURLCount(), 10);

    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16035);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebMenuBar");
    EXPECT_EQ(kind->TypeName, bar.GetName());
    EXPECT_EQ(kind->ImageIndex, 23);
}

// Gives the fields values that differ from one another, so a field that is skipped, or read in
// another order than it was written, shows up as a mismatch after the round trip.
TEST(WebMenuBar, DeepTreeAndEveryFieldRoundTrip)
{
    CWebMenuBar bar(wxRect(5, 6, 300, 40));
    bar.Items = DeepTree();
    bar.Layout = 1;
    bar.Theme = "Slate";
    bar.FontSize = 14;
    bar.Effect = 2;
    bar.SubMenuOpacity = 80;
    bar.Direction = 3;
    bar.UniqueName = "img0007.png";
    bar.ButtonSize = wxSize(75, 26);
    bar.ReservedFlag = true;
    bar.ReservedText = "kept";
    // Values depend on the group index, so styles swapped between groups are noticed. For g = 2
    // the text colour is (2, 4, 6), the border width 4, the background mode 2, and only Italic is
    // set. Bold, Underline and Italic are each true in a different group, which tells the three
    // flags apart.
    for (int g = 0; g < CWebMenuBar::GroupCount; ++g)
    {
        bar.Styles[g].TextColor = wxColour(g, 2 * g, 3 * g);
        bar.Styles[g].BackgroundColor = wxColour(10 + g, 20, 30);
        bar.Styles[g].BorderColor = wxColour(40, 50 + g, 60);
        bar.Styles[g].BackgroundMode = g % 3;
        bar.Styles[g].BackgroundImage = wxString::Format("http://example.com/%d.png", g);
        bar.Styles[g].BorderWidth = g + 2;
        bar.Styles[g].FontName = wxString::Format("Face %d", g);
        bar.Styles[g].Bold = g == 0;
        bar.Styles[g].Underline = g == 1;
        bar.Styles[g].Italic = g == 2;
    }
    bar.Padding[0] = {1, 2, 3, 4};
    bar.Padding[1] = {5, 6, 7, 8};
    bar.TextAlign[0] = 2;
    bar.TextAlign[1] = 1;
    bar.ButtonImage[0] = "button02.gif";
    bar.ButtonImage[1] = "button03.gif";

    CWebMenuBar read;
    ASSERT_TRUE(RoundTrip(bar, read));
    ExpectSameTree(read.Items, bar.Items);
    EXPECT_EQ(read.Layout, 1);
    EXPECT_EQ(read.Theme, "Slate");
    EXPECT_EQ(read.FontSize, 14);
    EXPECT_EQ(read.Effect, 2);
    EXPECT_EQ(read.SubMenuOpacity, 80);
    EXPECT_EQ(read.Direction, 3);
    EXPECT_EQ(read.UniqueName, "img0007.png");
    EXPECT_EQ(read.ButtonSize, wxSize(75, 26));
    EXPECT_TRUE(read.ReservedFlag);
    EXPECT_EQ(read.ReservedText, "kept");
    for (int g = 0; g < CWebMenuBar::GroupCount; ++g)
    {
        SCOPED_TRACE(g);
        EXPECT_EQ(read.Styles[g].TextColor, bar.Styles[g].TextColor);
        EXPECT_EQ(read.Styles[g].BackgroundColor, bar.Styles[g].BackgroundColor);
        EXPECT_EQ(read.Styles[g].BorderColor, bar.Styles[g].BorderColor);
        EXPECT_EQ(read.Styles[g].BackgroundMode, bar.Styles[g].BackgroundMode);
        EXPECT_EQ(read.Styles[g].BackgroundImage, bar.Styles[g].BackgroundImage);
        EXPECT_EQ(read.Styles[g].BorderWidth, bar.Styles[g].BorderWidth);
        EXPECT_EQ(read.Styles[g].FontName, bar.Styles[g].FontName);
        EXPECT_EQ(read.Styles[g].Bold, bar.Styles[g].Bold);
        EXPECT_EQ(read.Styles[g].Underline, bar.Styles[g].Underline);
        EXPECT_EQ(read.Styles[g].Italic, bar.Styles[g].Italic);
    }
    // Checking the last value of the second padding and the first value of the first one covers
    // both ends of the two blocks.
    EXPECT_EQ(read.Padding[1].Bottom, 8);
    EXPECT_EQ(read.Padding[0].Left, 1);
    EXPECT_EQ(read.TextAlign[0], 2);
    EXPECT_EQ(read.ButtonImage[1], "button03.gif");

    // Depth-first links.
    EXPECT_EQ(read.GetURLCount(), 6);
    // Index 3 is Leaf, reached through Top, Mid and Deep. Index 5 is the second top item, because
    // the whole tree under Top, with its separator at 4, is counted first.
    EXPECT_EQ(read.GetURL(3), "smartlink://page00002");
    wxString link = "file:///tmp/x.pdf";
    read.SetURL(5, link);
    EXPECT_EQ(read.Items[1].URL, link);
    // An index past the last item gives an empty string instead of failing.
    EXPECT_EQ(read.GetURL(99), "");

    // Every cut of the record fails and never crashes.
    for (size_t cut : {1u, 5u, 40u, 200u})
    {
        // Each cut reads into a fresh bar, so nothing from an earlier attempt can help it. The
        // same bar was written and read whole above, so a false result here comes from reading the
        // shortened record.
        CWebMenuBar truncated;
        EXPECT_FALSE(RoundTrip(bar, truncated, cut)) << cut;
    }
}

// A clone copies the tree and the styles deeply but starts without UniqueName and ButtonSize,
// which belong to the picture generated for the source bar. The source sets both to non-empty
// values first, so the checks prove a reset and not just an unset default.
TEST(WebMenuBar, CloneHasItsOwnTreeAndNoGeneratedPictureName)
{
    MenuBarOnPage site;
    site.bar->Items = DeepTree();
    site.bar->UniqueName = "img0003.png";
    site.bar->ButtonSize = wxSize(50, 20);
    site.bar->Effect = 1;
    site.bar->Styles[CWebMenuBar::GroupSubItemHover].BorderColor = *wxRED;
    std::unique_ptr<CZelvanObject> copy(site.bar->Clone(nullptr, nullptr));
    // The cast pointer only borrows the object; copy keeps ownership and deletes it at the end of
    // the test.
    auto* clone = dynamic_cast<CWebMenuBar*>(copy.get());
    ASSERT_NE(clone, nullptr);
    ExpectSameTree(clone->Items, site.bar->Items);
    EXPECT_EQ(clone->UniqueName, "");
    EXPECT_EQ(clone->ButtonSize, wxSize(0, 0));
    EXPECT_EQ(clone->Effect, 1);
    EXPECT_EQ(clone->Styles[CWebMenuBar::GroupSubItemHover].BorderColor, *wxRED);
    EXPECT_EQ(clone->Name, "MenuBar1");
    // Renames Mid in the clone. The source still having its old label shows that child arrays
    // aren't shared below the top level either.
    clone->Items[0].Items[0].Label = "Changed";
    EXPECT_EQ(site.bar->Items[0].Items[0].Label, "Mid");
}

TEST(WebMenuBar, PopupScriptFollowsTheLinksAtAnyDepth)
{
    CWebMenuBar bar;
    EXPECT_FALSE(bar.IncludePopupScript());
    // This is the last node of the default tree, index 9 in depth-first order, so the search has
    // to go through both top items and down to the third level to find the popup call.
    bar.Items[1].Items[1].Items[1].URL = "javascript:popupwnd('a.html','no','no','no','no','no','no','1','2','3','4')";
    EXPECT_TRUE(bar.IncludePopupScript());
}

// Compares GetMinimumSize with sizes built by hand from measured text, so the expected numbers
// follow whatever font the machine supplies. The cases cover both layouts, separators and picture
// buttons, followed by the inputs for which there is no minimum.
TEST(WebMenuBar, MinimumSizeIsATableOfLayoutsAndModes)
{
    REQUIRE_DISPLAY();
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());
    // Text widths through the same font the bar measures with.
    CWebMenuBar probe;
    wxMemoryDC dc;
    wxBitmap bitmap(10, 10);
    // A memory DC needs a bitmap selected into it before it can measure text; the bitmap's own
    // size doesn't matter here.
    dc.SelectObject(bitmap);
    dc.SetFont(probe.GetMenuFont());
    const wxSize one = dc.GetTextExtent("Item 1");
    const wxSize two = dc.GetTextExtent("Item 2");
    // The horizontal height uses this line height, not the height of a particular caption, so it
    // doesn't depend on which letters the items contain.
    const int line = dc.GetTextExtent("Yy").y;

    struct Case
    {
        const char* what;
        int layout;
        int mode;
        std::vector<const char*> labels;
        wxSize minimum;
    };
    // With captions 36 wide and 13 high, each horizontal item takes 36 + 5 + 5 padding + 2 hover
    // border = 48, so two give 96 + 2 + 1 = 99 wide and 13 + 6 + 2 + 2 + 1 = 24 high. The vertical
    // case leaves the hover border out of the width, 36 + 10 + 2 + 1 = 49, but counts it in the
    // heights: 21 for the item, 9 for the separator, then 5, giving 35. Three 100 x 26 buttons
    // give 300 x 26 side by side and 100 x 78 stacked.
    const std::vector<Case> cases = {
        // Padding 5, 3, 5, 3; hover border 1; border 1.
        {"horizontal", 0, 0, {"Item 1", "Item 2"},
         wxSize((one.x + 12) + (two.x + 12) + 2 + 1, line + 6 + 2 + 2 + 1)},
        {"horizontal separator", 0, 0, {"Item 1", "----------"},
         wxSize((one.x + 12) + (5 + 5 + 2 + 5) + 2 + 1, line + 6 + 2 + 2 + 1)},
        {"vertical", 1, 0, {"Item 1", "----------"},
         wxSize(std::max(0, one.x + 10) + 2 + 1, (one.y + 6 + 2) + (3 + 3 + 2 + 1) + 2 + 2 + 1)},
        // The shipped button01.gif is 100 x 26.
        {"buttons horizontal", 0, 3, {"a", "b", "c"}, wxSize(300, 26)},
        {"buttons vertical", 1, 3, {"a", "b", "c"}, wxSize(100, 78)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The 1 x 1 rectangle is smaller than any expected result, so a minimum that merely echoed
        // the rectangle would fail.
        CWebMenuBar bar(wxRect(0, 0, 1, 1));
        bar.Layout = c.layout;
        bar.Styles[CWebMenuBar::GroupItem].BackgroundMode = c.mode;
        bar.LoadButtonImage();
        bar.Items.Empty();
        for (const char* label : c.labels)
            bar.Items.Add(MenuItem(label));
        wxSize minimum;
        EXPECT_TRUE(bar.GetMinimumSize(minimum));
        EXPECT_EQ(minimum, c.minimum);
    }

    // An empty tree keeps the rectangle; a missing button picture sets no minimum.
    CWebMenuBar empty(wxRect(0, 0, 1, 1));
    empty.Items.Empty();
    wxSize minimum;
    EXPECT_FALSE(empty.GetMinimumSize(minimum));
    CWebMenuBar missing(wxRect(0, 0, 1, 1));
    missing.Styles[CWebMenuBar::GroupItem].BackgroundMode = 3;
    missing.ButtonImage[0] = "none.gif";
    // Loading again after the name changed makes the bar try none.gif, so a picture from the
    // earlier name can't supply a size.
    missing.LoadButtonImage();
    EXPECT_FALSE(missing.GetMinimumSize(minimum));
    // An empty caption becomes one blank when measured.
    CWebMenuBar blank(wxRect(0, 0, 1, 1));
    blank.Items[0].Label.clear();
    // Measuring writes to the bar: the blank is stored in the item's label and stays there after
    // the call.
    EXPECT_TRUE(blank.GetMinimumSize(minimum));
    EXPECT_EQ(blank.Items[0].Label, " ");
}

namespace
{
// Draws the bar on white into a bitmap the size of its rectangle plus a margin.
wxImage DrawBar(CWebMenuBar& bar, int margin = 10)
{
    return DrawMenuObject(bar, margin);
}

// Coordinates are those of the page, not of the bar: a bar placed at (10, 10) has its corner at
// pixel (10, 10), whatever the margin.
wxColour At(const wxImage& image, int x, int y)
{
    return MenuPixel(image, x, y);
}
} // namespace

TEST(WebMenuBar, PictureShowsBorderFillSeparatorAndButtons)
{
    REQUIRE_DISPLAY();
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());
    // The fill and border a new bar has for its top items; the test changes neither and expects
    // them in the picture.
    const wxColour fill(111, 166, 222);
    const wxColour border(85, 148, 210);

    // Border 2: the ring at the corner, the fill 2 pixels in.
    CWebMenuBar bar(wxRect(10, 10, 300, 40));
    bar.Styles[CWebMenuBar::GroupItem].BorderWidth = 2;
    bar.Items.Empty();
    bar.Items.Add(MenuItem("A"));
    bar.Items.Add(MenuItem("----------"));
    bar.Items.Add(MenuItem("B"));
    wxImage picture = DrawBar(bar);
    EXPECT_EQ(At(picture, 10, 10), border);
    EXPECT_EQ(At(picture, 11, 11), border);
    EXPECT_EQ(At(picture, 12, 12), fill);
    EXPECT_EQ(At(picture, 9, 9), *wxWHITE);

    // The separator: a line in the text colour at pl + h + 2 from its box.
    wxMemoryDC dc;
    wxBitmap scratch(10, 10);
    dc.SelectObject(scratch);
    dc.SetFont(bar.GetMenuFont());
    // The box of A is its text plus 5 padding on each side and 1 hover border on each side. If A
    // is 8 wide, the box is 20 and the line falls at 10 + 2 + 20 + 5 + 1 + 2 = 40.
    const int boxA = 5 + dc.GetTextExtent("A").x + 5 + 2;
    const int lineX = 10 + 2 + boxA + 5 + 1 + 2;
    // The text colour is white like the paper, so the neighbours on both sides are checked for the
    // fill. Together they prove a line exactly one pixel wide and not a gap in the bar.
    EXPECT_EQ(At(picture, lineX, 20), *wxWHITE);
    EXPECT_EQ(At(picture, lineX - 1, 20), fill);
    EXPECT_EQ(At(picture, lineX + 1, 20), fill);

    // Border 0: the fill starts at the corner; transparent mode draws no fill.
    bar.Styles[CWebMenuBar::GroupItem].BorderWidth = 0;
    picture = DrawBar(bar);
    EXPECT_EQ(At(picture, 10, 10), fill);
    // The border width is still 0 from the step above, so with the fill gone nothing covers the
    // corner and the white paper shows.
    bar.Styles[CWebMenuBar::GroupItem].BackgroundMode = 2;
    picture = DrawBar(bar);
    EXPECT_EQ(At(picture, 10, 10), *wxWHITE);

    // Buttons: 300 wide with four items gives four 75-pixel buttons.
    CWebMenuBar buttons(wxRect(0, 0, 300, 26));
    buttons.Styles[CWebMenuBar::GroupItem].BackgroundMode = 3;
    buttons.Items.Empty();
    for (const char* label : {"", "", "", ""})
        buttons.Items.Add(MenuItem(label));
    picture = DrawBar(buttons);
    // Drawing sets ButtonSize as a side effect, so this check has to come after DrawBar.
    EXPECT_EQ(buttons.ButtonSize, wxSize(75, 26));
    // Each button's rounded corner leaves the white background showing,
    // its middle is the picture's shade.
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(At(picture, i * 75, 0), *wxWHITE);
        // Pixel (37, 13) is about the middle of a 75 x 26 button. The captions are empty, so no
        // text can colour it, and each button must match the first one there.
        EXPECT_NE(At(picture, i * 75 + 37, 13), *wxWHITE);
        EXPECT_EQ(At(picture, i * 75 + 37, 13), At(picture, 37, 13));
    }
    EXPECT_EQ(At(picture, 299, 0), *wxWHITE);
}

TEST(WebMenuBar, RedrawReadsNoFile)
{
    REQUIRE_DISPLAY();
    ScratchFolder resources{"orvelle-menubar-redraw"};
    std::filesystem::create_directories(resources / "navbar");
    // The test works on a copy of the shipped button so that it can delete the file later without
    // touching the real resources.
    std::filesystem::copy_file(std::filesystem::path(MenuBarShippedResources().ToStdString()) / "navbar/button01.gif",
                               resources / "navbar/button01.gif");
    MenuBarResourcesScope scope(resources.W());
    ASSERT_TRUE(scope.Ready());
    CWebMenuBar bar(wxRect(0, 0, 200, 26));
    bar.Styles[CWebMenuBar::GroupItem].BackgroundMode = 3;
    // The picture must be loaded while the file still exists; the second drawing depends on what
    // this call keeps in memory.
    bar.LoadButtonImage();
    const wxImage first = DrawBar(bar);
    // With the file gone the cached picture still draws the same.
    std::filesystem::remove(resources / "navbar/button01.gif");
    const wxImage second = DrawBar(bar);
    ASSERT_EQ(first.GetSize(), second.GetSize());
    // wxImage holds three bytes per pixel, hence the factor 3. The size check before it keeps
    // memcmp inside both buffers.
    EXPECT_EQ(0, memcmp(first.GetData(), second.GetData(), first.GetWidth() * first.GetHeight() * 3));
}

TEST(WebMenuBar, EmptyTreeDrawsItsHintOnly)
{
    REQUIRE_DISPLAY();
    CWebMenuBar bar(wxRect(0, 0, 300, 40));
    bar.Items.Empty();
    const wxImage picture = DrawBar(bar, 0);
    EXPECT_EQ(At(picture, 1, 1), *wxWHITE);
    bool ink = false;
    // Scans the row halfway down the 40-pixel bar and stops at the first pixel that isn't white,
    // so the test needs neither the hint's wording nor its position.
    for (int x = 0; x < 300 && !ink; ++x)
        ink = At(picture, x, 20) != *wxWHITE;
    EXPECT_TRUE(ink);
}

// Stores the column number in the red channel, so a pixel of the saved picture tells which source
// column it came from. PNG is lossless, which lets the numbers be compared exactly.
TEST(WebMenuBar, SaveImageMapsTheColumnsOfTheSource)
{
    REQUIRE_DISPLAY();
    PictureBytes::EnsureImageHandlers();
    ScratchFolder resources{"orvelle-menubar-save"};
    std::filesystem::create_directories(resources / "navbar");
    // Sources whose column x has red x and green 200, fully opaque.
    for (int width : {20, 21})
    {
        wxImage source(width, 3);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < 3; ++y)
                source.SetRGB(x, y, x, 200, 0);
        ASSERT_TRUE(source.SaveFile(resources.W(wxString::Format("navbar/s%d.png", width).ToStdString()),
                                    wxBITMAP_TYPE_PNG));
    }
    MenuBarResourcesScope scope(resources.W());
    ASSERT_TRUE(scope.Ready());
    CWebMenuBar bar;
    struct Case
    {
        int width;
        std::vector<std::pair<int, int>> columns; // canvas x, source column
    };
    // Width 20 onto 100: columns 0-9 stay at the left, 10-19 land at 90-99, and the middle repeats
    // columns 8-11 from x = 10. So x = 14 is column 8 again, and x = 89 is 8 + (79 % 4) = 11. For
    // width 21 the repeat of columns 9-12 starts at x = 11 and still covers 89 and 90, giving 11
    // and 12; from 91 on the right half shows, starting with column 12.
    const std::vector<Case> cases = {
        {20, {{0, 0}, {9, 9}, {10, 8}, {11, 9}, {12, 10}, {13, 11}, {14, 8}, {89, 11}, {90, 10}, {99, 19}}},
        // d = 11, odd = 1: the right half is columns 10-20 at 89-99; the
        // middle strips (columns 9-12) overlap its first column.
        {21, {{0, 0}, {10, 10}, {11, 9}, {14, 12}, {87, 9}, {88, 10}, {89, 11}, {90, 12}, {91, 12}, {92, 13}, {99, 20}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.width);
        bar.ButtonImage[0] = wxString::Format("s%d.png", c.width);
        const wxString path = resources.W("out.png");
        // The height asked equals the source's 3 rows. The fourth argument picks the picture:
        // false takes ButtonImage[0], true takes ButtonImage[1]. Both cases write the same
        // out.png, so it's read back before the next one replaces it.
        bar.SaveImage(path, 100, 3, false, true);
        wxImage saved(path, wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(saved.IsOk());
        ASSERT_EQ(saved.GetSize(), wxSize(100, 3));
        for (const auto& [x, column] : c.columns)
        {
            EXPECT_EQ(saved.GetRed(x, 2), column) << "x " << x;
            // A fully opaque PNG may load without an alpha channel, and GetAlpha may only be
            // called when there is one.
            if (saved.HasAlpha())
                EXPECT_EQ(saved.GetAlpha(x, 2), 255) << "x " << x;
        }
    }
    // A missing picture gives a transparent picture of the size asked; a
    // name reaching out of the button folder finds no picture either.
    std::filesystem::create_directories(resources / "outside");
    // A real, readable picture is put at the outside path, so the transparent result is due to the
    // name being refused and not to an absent file.
    std::filesystem::copy_file(resources / "navbar/s20.png", resources / "outside/away.png");
    bar.ButtonImage[0] = "../outside/away.png";
    bar.SaveImage(resources.W("away.png"), 40, 3, false, true);
    wxImage away(resources.W("away.png"), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(away.IsOk());
    EXPECT_EQ(away.GetAlpha(20, 1), 0);
    bar.ButtonImage[1] = "missing.png";
    bar.SaveImage(resources.W("hover.png"), 40, 10, true, true);
    wxImage hover(resources.W("hover.png"), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(hover.IsOk());
    EXPECT_EQ(hover.GetSize(), wxSize(40, 10));
    EXPECT_EQ(hover.GetAlpha(20, 5), 0);
    // Nothing for a zero size or one far too large.
    bar.SaveImage(resources.W("none.png"), 0, 10, false, true);
    // A million by a million is 10^12 pixels. The call has to return without writing a file, just
    // like the zero width above.
    bar.SaveImage(resources.W("huge.png"), 1000000, 1000000, false, true);
    EXPECT_FALSE(wxFileExists(resources.W("none.png")));
    EXPECT_FALSE(wxFileExists(resources.W("huge.png")));
}

TEST(WebMenuBar, ToolTakesThePageFontAndMovingKeepsTheMinimumSize)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    // The page font is set before the tool's first use, because FirstUse reads it at that moment.
    site.Page().FontName = "Verdana";
    site.Page().FontSize = 12;
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16035);
    ASSERT_NE(kind, nullptr);
    CZelvanObject* object = CObjectKindRegistry::Get().CreateObjectForTool(16035, wxRect(10, 10, 5, 5), site.view);
    auto* bar = site.Add(dynamic_cast<CWebMenuBar*>(object));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(kind->FirstUse, nullptr);
    EXPECT_TRUE(kind->FirstUse(bar, site.view));
    EXPECT_EQ(bar->Styles[CWebMenuBar::GroupItem].FontName, "Verdana");
    EXPECT_EQ(bar->Styles[CWebMenuBar::GroupItemHover].FontName, "Verdana");
    // Only the two top-level groups take the page font; the sub menu groups checked here keep
    // their own Arial.
    EXPECT_EQ(bar->Styles[CWebMenuBar::GroupSubItem].FontName, "Arial");
    EXPECT_EQ(bar->FontSize, 12);

    wxSize minimum;
    // The minimum is measured after FirstUse, since the font it sets changes the text widths.
    ASSERT_TRUE(bar->GetMinimumSize(minimum));
    // A 3 x 3 target is raised to the minimum while the position is taken as given. The larger
    // rectangle in the second move is used unchanged.
    bar->MoveTo(wxRect(20, 30, 3, 3), site.view);
    EXPECT_EQ(bar->Rect, wxRect(wxPoint(20, 30), minimum));
    bar->MoveTo(wxRect(20, 30, minimum.x + 50, minimum.y + 9), site.view);
    EXPECT_EQ(bar->Rect.GetSize(), minimum + wxSize(50, 9));
}

TEST(WebMenuBar, ButtonPictureIsDroppedWhenNoneIsNamed)
{
    REQUIRE_DISPLAY();
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());
    CWebMenuBar bar(wxRect(0, 0, 200, 26));
    bar.LoadButtonImage();
    ASSERT_TRUE(bar.ButtonBitmap.IsOk());
    bar.ButtonImage[0].clear();
    // Loading with an empty name clears both ButtonBitmap and ButtonPicture. The bar held a valid
    // bitmap just before, so leftovers from the first load would be seen here.
    bar.LoadButtonImage();
    EXPECT_FALSE(bar.ButtonBitmap.IsOk());
    EXPECT_FALSE(bar.ButtonPicture.IsOk());
    // A name outside the button folder loads nothing.
    bar.ButtonImage[0] = "../menubar/Slate/themedata.ini";
    bar.LoadButtonImage();
    EXPECT_FALSE(bar.ButtonBitmap.IsOk());
}
