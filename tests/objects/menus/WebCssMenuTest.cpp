// The CSS button menu: defaults and the tool's first use, the record byte
// for byte with its second copies, the minimum size and the refit after the
// items command, the canvas picture (buttons, gaps, border, shadows, the
// current page's hover look, the fill modes through the painter), the CSS
// and the anchors as exact text, copies and linked files.

#include "support/ArchiveBytes.h"
#include "support/FileTypesScope.h"
#include "support/PixelProbe.h"
#include "support/RecordArchive.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "editor/EditorTestSite.h"
#include "editor/ToolTestSupport.h"
#include "editor/ZelvanView.h"
#include "foundation/FileVersions.h"
#include "foundation/GradientColor.h"
#include "objects/menus/NavigationBarItemsProperty.h"
#include "objects/menus/WebCssMenu.h"
#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"

#include <gtest/gtest.h>

#include <cmath>

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/font.h>

#include <climits>
#include <functional>
#include <vector>

using ArchiveBytes::ItemBytes;

namespace
{
// Stores only the navigation bar's share of a CSS menu's record. StoreRecord takes it like a menu,
// so the test obtains the leading bytes from the base class itself and appends the menu's own
// values to them.
struct CssMenuBarPartOf
{
    CWebCssMenu& menu;
    // The class-qualified call bypasses virtual dispatch. A plain menu.Serialize would run the CSS
    // menu's own override and put the whole record into what is meant to be the leading part.
    bool Serialize(wxSerialize& archive) { return menu.CWebNavigationBar::Serialize(archive); }
};

// The CSS menu's own values of the record; text and fill colour as given
// (their second copies).
ItemBytes CssMenuOwnItems(int text, int fill)
{
    // The order here is the stored order and must match the values FillCssMenu sets: the four
    // hover colours with the preset name before the last, then text and fill colour, border width
    // and colour, size mode, width and height, and the paddings as bottom, left, right, top.
    // Nearly every value differs from its neighbours, so two swapped fields change the bytes.
    ItemBytes items;
    items.Color(250, 251, 252).Color(11, 12, 13).Color(21, 22, 23).Str("Hover | preset").Color(31, 32, 33);
    items.Color(text, text, text).Color(fill, fill, fill).Int(3).Color(41, 42, 43);
    items.Int(1).Int(90).Int(30).Int(6).Int(17).Int(18).Int(5);
    return items;
}

// Gives each field of the menu's own record part a recognisable value that CssMenuOwnItems(7, 8)
// repeats as bytes. A value changed here has to be changed there too, or the byte comparison
// fails.
void FillCssMenu(CWebCssMenu& m)
{
    m.Rect = wxRect(5, 6, 400, 40);
    m.Name = "CssMenu1";
    m.Items.Clear();
    m.Items.Add("Home|index.html||");
    // An item is one string of fields parted by bars: caption, address, target, picture, title.
    // The C++ literal holds a single backslash before the bar, which makes that bar part of the
    // caption "A | B" and not the end of a field.
    m.Items.Add("A \\| B|http://example.com/|_blank||Tip");
    m.TextColorHover = wxColour(250, 251, 252);
    m.BackgroundColorHover = wxColour(11, 12, 13);
    m.GradientColorHover = wxColour(21, 22, 23);
    m.GradientNameHover = "Hover | preset";
    m.BorderColorHover = wxColour(31, 32, 33);
    m.TextColor = wxColour(7, 7, 7);
    m.BackgroundColor = wxColour(8, 8, 8);
    m.BorderWidth = 3;
    m.BorderColor = wxColour(41, 42, 43);
    m.ButtonSizeMode = 1;
    m.ButtonWidth = 90;
    m.ButtonHeight = 30;
    m.PaddingBottom = 6;
    m.PaddingLeft = 17;
    m.PaddingRight = 18;
    m.PaddingTop = 5;
}

// A document with two pages, "index" and "about", and a default menu on the first. The links to
// both pages let a test tell the current page's item from another page's.
struct CssMenuOnPage
{
    CssMenuOnPage()
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        name = "about";
        aboutId = doc.AddPage(name, -1);
        menu = new CWebCssMenu(wxRect(10, 10, 400, 40));
        doc.Add(page, menu);
        // Set after Add so that the name is this one whatever adding the object does to it; the
        // CSS tests expect the selector "#zv_CssMenu1".
        menu->Name = "CssMenu1";
    }
    wxString PageLink(int id) const { return wxString::Format("smartlink://page%05d", id); }
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    int aboutId = 0;
    CWebCssMenu* menu = nullptr; // owned by the page
};

// Builds the font from the menu's own font fields, so a test can measure captions itself and
// compare with the sizes the menu works out.
wxFont CssMenuFont(const CWebCssMenu& m)
{
    return wxFont(m.FontSize, wxFONTFAMILY_DEFAULT, m.Italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                  m.Bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, m.Underline, m.FontName);
}

// The application's gradient presets replaced for one test.
struct CssMenuPresets
{
    // Saves the application's presets before putting the given ones in place. Without an
    // application nothing is replaced, and app stays null, which tells the destructor that there
    // is nothing to restore.
    explicit CssMenuPresets(std::initializer_list<CGradientColor> presets)
    {
        app = GetZelvanApp();
        if (!app)
            return;
        saved = app->m_arrGradients;
        app->m_arrGradients.Clear();
        for (const CGradientColor& preset : presets)
            app->m_arrGradients.Add(preset);
    }
    // Restoring in the destructor also covers a test that leaves early through an ASSERT, so later
    // tests do not see these presets. The replaced list is in force exactly as long as this
    // object's scope, which tests use to switch between lists.
    ~CssMenuPresets()
    {
        if (app)
            app->m_arrGradients = saved;
    }
    CZelvanApp* app = nullptr;
    CArrayGradientColor saved;
};

// A preset with two stops, at 0 and at 1. Passing the same colour twice gives a flat fill, which
// lets a pixel be compared exactly wherever the probe lies.
CGradientColor CssMenuPreset(const char* name, const wxColour& first, const wxColour& last)
{
    CGradientColor preset;
    preset.m_name = name;
    preset.AddColor(first, 0.0);
    preset.AddColor(last, 1.0);
    return preset;
}
} // namespace

// Checks a menu built without arguments against its documented starting values, then makes one
// through the registry the way the tool does and runs its first-use step, which takes the page's
// font and fits the size.
TEST(WebCssMenu, DefaultsAndTheToolsFirstUse)
{
    REQUIRE_DISPLAY();
    CWebCssMenu fresh;
    EXPECT_EQ(fresh.GetName(), "CssMenu");
    EXPECT_EQ(fresh.GetImageIndex(), 46);
    // The temporary vector lives until the end of the full expression, so the pointer from data()
    // is still valid while wxArrayString copies the four strings.
    EXPECT_EQ(fresh.Items, wxArrayString(4, std::vector<wxString>{"Button 1||", "Button 2||", "Button 3||",
                                                                   "Button 4||"}.data()));
    EXPECT_EQ(fresh.TextColor, wxColour(98, 112, 128));
    EXPECT_EQ(fresh.TextColorHover, wxColour(255, 255, 255));
    EXPECT_EQ(fresh.BackgroundColor, wxColour(217, 222, 229));
    EXPECT_EQ(fresh.GradientColor, wxColour(243, 245, 248));
    EXPECT_EQ(fresh.BackgroundColorHover, wxColour(111, 166, 222));
    EXPECT_EQ(fresh.GradientColorHover, wxColour(64, 143, 218));
    EXPECT_EQ(fresh.GradientName, "Aqua");
    EXPECT_EQ(fresh.GradientNameHover, "Aqua");
    EXPECT_EQ(fresh.BorderColor, wxColour(175, 184, 199));
    EXPECT_EQ(fresh.BorderColorHover, wxColour(175, 184, 199));
    EXPECT_EQ(fresh.BackgroundMode, CWebCssMenu::FillGradient);
    EXPECT_EQ(fresh.BorderStyle, 3);
    EXPECT_EQ(fresh.BorderWidth, 1);
    EXPECT_EQ(fresh.BorderRadius, 0);
    EXPECT_EQ(fresh.ButtonSizeMode, 0);
    EXPECT_EQ(fresh.ButtonWidth, 80);
    EXPECT_EQ(fresh.ButtonHeight, 28);
    // wxSize serves only as a pair here, so that two paddings are compared in one line: top and
    // right, then bottom and left.
    EXPECT_EQ(wxSize(fresh.PaddingTop, fresh.PaddingRight), wxSize(5, 15));
    EXPECT_EQ(wxSize(fresh.PaddingBottom, fresh.PaddingLeft), wxSize(5, 15));
    EXPECT_EQ(fresh.Space, 4);
    EXPECT_EQ(fresh.Layout, 0);
    EXPECT_FALSE(fresh.HoverCurrentPage);
    EXPECT_EQ(fresh.GetHorizontalAlign(), 1);
    EXPECT_EQ(fresh.GetVerticalAlign(), 1);
    EXPECT_TRUE(fresh.UseDIV());
    EXPECT_TRUE(fresh.GetBkColor().empty());
    EXPECT_TRUE(fresh.GetHeaderHTML().empty());
    EXPECT_TRUE(fresh.GetDocumentReadyScript().empty());
    wxArrayString fonts;
    // The first call adds the menu's font to the list and says so; the second finds it already
    // there, returns false and leaves the count at 1.
    EXPECT_TRUE(fresh.IncludeFonts(fonts));
    EXPECT_FALSE(fresh.IncludeFonts(fonts));
    EXPECT_EQ(fonts.GetCount(), 1u);

    EditorTestSite site;
    // The page's font has to be set before the menu is made and FirstUse runs, because the menu is
    // expected to end up with it.
    site.Page().FontName = "Verdana";
    site.Page().FontSize = 12;
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16075);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebCssMenu");
    EXPECT_EQ(kind->TypeName, "CssMenu");
    EXPECT_EQ(kind->ImageIndex, 46);
    CZelvanObject* object = CObjectKindRegistry::Get().CreateObjectForTool(16075, wxRect(10, 10, 5, 5), site.view);
    auto* menu = site.Add(dynamic_cast<CWebCssMenu*>(object));
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(kind->FirstUse, nullptr);
    // The object starts as 5 x 5 pixels. FirstUse enlarges it to 4 * (80 + 4) + 2 = 338 by 28 and
    // keeps the corner at (10, 10).
    EXPECT_TRUE(kind->FirstUse(menu, site.view));
    EXPECT_EQ(menu->FontName, "Verdana");
    EXPECT_EQ(menu->FontSize, 12);
    EXPECT_EQ(menu->Rect, wxRect(10, 10, 338, 28)) << "four 80 x 28 buttons and their gaps";
}

// The record is the bar's bytes followed by the menu's own. The test compares it as written, reads
// it back, stores the result again, and then feeds in a record whose repeated values disagree and
// several that are cut short.
TEST(WebCssMenu, RecordBytesAndSecondCopies)
{
    CWebCssMenu menu;
    FillCssMenu(menu);
    CssMenuBarPartOf barPart{menu};
    const ArchiveBytes::Bytes barBytes = StoreRecord(barPart, BodyVersionCurrent);
    ArchiveBytes::Bytes expected = barBytes;
    ArchiveBytes::Append(expected, CssMenuOwnItems(7, 8).Get());
    const ArchiveBytes::Bytes written = StoreRecord(menu, BodyVersionCurrent);
    EXPECT_EQ(written, expected);

    CWebCssMenu read;
    ASSERT_TRUE(LoadRecord(written, read, BodyVersionCurrent));
    EXPECT_EQ(read.Items, menu.Items);
    EXPECT_EQ(read.TextColorHover, wxColour(250, 251, 252));
    EXPECT_EQ(read.BackgroundColorHover, wxColour(11, 12, 13));
    EXPECT_EQ(read.GradientColorHover, wxColour(21, 22, 23));
    EXPECT_EQ(read.GradientNameHover, "Hover | preset");
    EXPECT_EQ(read.BorderColorHover, wxColour(31, 32, 33));
    EXPECT_EQ(read.BorderWidth, 3);
    EXPECT_EQ(read.BorderColor, wxColour(41, 42, 43));
    EXPECT_EQ(read.ButtonSizeMode, 1);
    EXPECT_EQ(wxSize(read.ButtonWidth, read.ButtonHeight), wxSize(90, 30));
    // wxRect stands in for four plain numbers, top, right, bottom and left padding, and not for an
    // area.
    EXPECT_EQ(wxRect(read.PaddingTop, read.PaddingRight, read.PaddingBottom, read.PaddingLeft), wxRect(5, 18, 6, 17));
    // Storing the menu that was read must give the same bytes, which also covers the stored fields
    // not compared one by one above.
    EXPECT_EQ(StoreRecord(read, BodyVersionCurrent), written);

    // The bar's and the base's copies say 7 and 8, the second copies 60
    // and 70: the second copies are read into the same fields.
    ArchiveBytes::Bytes crafted = barBytes;
    ArchiveBytes::Append(crafted, CssMenuOwnItems(60, 70).Get());
    CWebCssMenu second;
    ASSERT_TRUE(LoadRecord(crafted, second, BodyVersionCurrent));
    EXPECT_EQ(second.TextColor, wxColour(60, 60, 60));
    EXPECT_EQ(second.BackgroundColor, wxColour(70, 70, 70));

    // Three places to cut: the last byte of the record, five bytes into the menu's own part, and
    // one byte before the bar's part ends. Loading has to report failure in each case and not
    // accept a half-filled menu.
    for (size_t cut : {written.size() - 1, barBytes.size() + 5, barBytes.size() - 1})
    {
        SCOPED_TRACE(cut);
        CWebCssMenu broken;
        EXPECT_FALSE(LoadRecord(ArchiveBytes::Bytes(written.begin(), written.begin() + cut), broken,
                                BodyVersionCurrent));
    }
}

// The minimum size by layout and size mode, the handle rule, the items
// command's refit, and sizes far too large.
TEST(WebCssMenu, MinimumSizeAndRefit)
{
    REQUIRE_DISPLAY();
    CssMenuOnPage site;
    CWebCssMenu& menu = *site.menu;
    CZelvanView view;
    // Side by side, each button counts its width and a gap, the last one too, plus 2: 4 * (80 + 4)
    // + 2 = 338. The height is that of one button.
    EXPECT_EQ(menu.CalculateMinSize(), wxSize(338, 28));
    menu.Layout = 1;
    // Stacked, the gap goes to the height instead: 80 + 2 = 82 wide and 4 * (28 + 4) = 128 high.
    EXPECT_EQ(menu.CalculateMinSize(), wxSize(82, 4 * (28 + 4)));
    menu.ButtonSizeMode = 1;
    int widest = 0, total = 0;
    // Each button as wide and high as the page makes it: its caption in
    // the page's font and that font's line, padding and border.
    const wxFont page = CPageFonts::PageFont(CssMenuFont(menu));
    for (const char* label : {"Button 1", "Button 2", "Button 3", "Button 4"})
    {
        // Caption widths are rounded up to the next 1/64 pixel before anything is added. A width
        // of 50.01 becomes 3201 / 64 = 50.015625; with 15 + 15 padding and 2 for the border that
        // is 82.015625, and the whole button rounds up to 83.
        const double caption = std::ceil(CPageTextDC::TextWidth(label, page) * 64) / 64;
        widest = std::max(widest, static_cast<int>(std::ceil(15 + caption + 15 + 2)));
        // Top padding, line height, bottom padding, two border edges and the gap of 4. The gap is
        // counted below the last button as well, as it is for fixed buttons.
        total += 5 + CPageTextDC::Metrics(page).Height() + 5 + 2 + 4;
    }
    EXPECT_EQ(menu.CalculateMinSize(), wxSize(widest + 2, total));
    menu.Layout = 0;
    menu.ButtonSizeMode = 0;

    // A handle dragged inward past the minimum keeps the corner.
    menu.MoveTo(wxRect(40, 20, 10, 60), &view);
    // The width of 10 is below the minimum, so it becomes 338 and the left edge stays at the old
    // 10 and does not follow to 40. The height of 60 is large enough, so the new top of 20 is
    // taken. Each direction is decided on its own.
    EXPECT_EQ(menu.Rect, wxRect(10, 20, 338, 60));
    menu.MoveTo(wxRect(5, 50, 400, 3), &view);
    // The same rule the other way round: 400 is wide enough and x moves to 5, while the height of
    // 3 becomes 28 and the top stays at 20.
    EXPECT_EQ(menu.Rect, wxRect(5, 20, 400, 28));

    // The items command: Cancel changes nothing; OK refits, one undo step.
    struct StandIn
    {
        // Has the signature of wxNavigationBarItemsProperty::EditItems, which the items command
        // calls to show its dialog. Being static, it can be assigned to that pointer and answers
        // without a window.
        static bool Edit(CZelvanDoc*, CZelvanPageItem*, wxArrayString& items, const wxString& title)
        {
            EXPECT_EQ(title, "CSS Menu Items");
            items.Add("Five||");
            items.Add("Six||");
            return true;
        }
        static bool Cancel(CZelvanDoc*, CZelvanPageItem*, wxArrayString& items, const wxString&)
        {
            // Empties the list before refusing. The menu must still have its four items
            // afterwards, so the command may hand out only a copy and must take it over on a true
            // result alone.
            items.Clear();
            return false;
        }
    };
    const auto saved = wxNavigationBarItemsProperty::EditItems;
    menu.View = &view;
    // Clears the modified flag left by setting up the page, so that IsModified below speaks of the
    // command alone.
    site.doc.Modify(false);
    const size_t steps = site.page->Page.UndoList.size();
    wxNavigationBarItemsProperty::EditItems = &StandIn::Cancel;
    menu.OnEditProperties();
    EXPECT_EQ(menu.Items.GetCount(), 4u);
    EXPECT_FALSE(site.doc.IsModified());
    EXPECT_EQ(site.page->Page.UndoList.size(), steps);
    wxNavigationBarItemsProperty::EditItems = &StandIn::Edit;
    menu.OnEditProperties();
    wxNavigationBarItemsProperty::EditItems = saved;
    EXPECT_EQ(menu.Items.GetCount(), 6u);
    // Six buttons need 6 * 84 + 2 = 506 pixels. The refit widens the menu from 400 to that and
    // keeps its corner and height.
    EXPECT_EQ(menu.Rect, wxRect(5, 20, 6 * 84 + 2, 28));
    EXPECT_TRUE(site.doc.IsModified());
    EXPECT_EQ(site.page->Page.UndoList.size(), steps + 1);

    // No items: two pixels wide; sizes and counts far too large stay
    // bounded and are drawn without harm.
    CWebCssMenu none;
    none.Items.Clear();
    EXPECT_EQ(none.CalculateMinSize(), wxSize(2, 0));
    CWebCssMenu wild(wxRect(0, 0, 300, 40));
    // Button size and gap at the largest int would overflow if they were simply added, and a
    // wrapped sum would show up as a negative or zero size in the checks below.
    wild.ButtonWidth = INT_MAX;
    wild.ButtonHeight = INT_MAX;
    wild.Space = INT_MAX;
    const wxSize huge = wild.CalculateMinSize();
    EXPECT_GT(huge.x, 0);
    EXPECT_GT(huge.y, 0);
    wild.ButtonSizeMode = 1;
    wild.PaddingLeft = INT_MAX;
    wild.BorderWidth = INT_MAX;
    for (int i = 0; i < 300; ++i)
        wild.Items.Add("x||");
    EXPECT_GT(wild.CalculateMinSize().x, 0);
    // Of the 304 items, the four defaults and 300 added, 14 remain, all captioned "x". Border and
    // left padding go back to 1, which leaves the enormous font and gap as the strain on drawing.
    // No picture is expected; Draw merely has to come back.
    wild.Items.RemoveAt(0, 290);
    wild.FontSize = 2000000000;
    wild.BorderWidth = 1;
    wild.PaddingLeft = 1;
    PaintOnWhite(300, 40, [&](wxDC& dc) { wild.Draw(&dc); });
}

// Paints one menu over and over while its fields change, and probes single pixels for borders,
// gaps and fills and counts pixels for labels. The settings carry over from one section to the
// next, so the order of the sections matters.
TEST(WebCssMenu, CanvasPicture)
{
    REQUIRE_DISPLAY();
    CssMenuOnPage site;
    CWebCssMenu& menu = *site.menu;
    menu.Rect = wxRect(10, 10, 338, 28);
    // The lambda holds the menu by reference, so each call paints the fields as they are at that
    // moment.
    auto paint = [&]() { return PaintOnWhite(360, 60, [&](wxDC& dc) { menu.Draw(&dc); }); };
    // Counts the pixels near a colour in an area. Smoothed glyph edges differ between systems, so
    // labels are judged by how much of their colour is present and not by exact positions.
    auto inkOf = [](const wxImage& image, const wxRect& area, const wxColour& colour, int tolerance) {
        int count = 0;
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x)
                if (ColourNear(PixelAt(image, x, y), colour, tolerance))
                    ++count;
        return count;
    };
    const wxColour white(255, 255, 255);
    const wxColour border(175, 184, 199);

    // Four 80 x 28 buttons, 4 pixels apart: a border round each, the gap
    // white, a gradient inside, the labels in the text colour.
    const wxImage picture = paint();
    for (int b = 0; b < 4; ++b)
    {
        SCOPED_TRACE(b);
        // The buttons start at 10, 94, 178 and 262. The first covers x 10 to 89 and y 10 to 37, so
        // the border shows at left + 79 and row 37, while left + 80 to left + 83 and row 38 are
        // outside it.
        const int left = 10 + b * 84;
        ExpectPixels(picture, {{left, 24, border}, {left + 79, 24, border}, {left + 40, 10, border},
                               {left + 40, 37, border}, {left + 80, 24, white}, {left + 83, 24, white},
                               {left + 40, 38, white}});
        // Rows 12 and 35 lie two rows inside the top and bottom edges, close to the ends of the
        // gradient but not on the border. The tolerance of 6 allows for the part of the blend
        // already run through there.
        const wxColour top = PixelAt(picture, left + 3, 12);
        const wxColour bottom = PixelAt(picture, left + 3, 35);
        EXPECT_TRUE(ColourNear(top, wxColour(243, 245, 248), 6)) << "the gradient colour above";
        EXPECT_TRUE(ColourNear(bottom, wxColour(217, 222, 229), 6)) << "the fill colour below";
        EXPECT_GT(inkOf(picture, wxRect(left + 10, 12, 60, 24), wxColour(98, 112, 128), 30), 10) << "the label";
    }
    EXPECT_EQ(menu.BackgroundMode, CWebCssMenu::FillGradient) << "the menu's own fill mode is put back";

    // The current page's button in the hover look (fill, border, white
    // label), the others as they were; a shadow behind every button.
    menu.HoverCurrentPage = true;
    // Only this link leads to the page the menu stands on. Item 3 leads to another page, item 4
    // out of the site and item 1 nowhere, so the hover look must appear on button 2 alone.
    menu.Items[1] = "Here|" + site.PageLink(site.page->PageID) + "||";
    menu.Items[2] = "About|" + site.PageLink(site.aboutId) + "||";
    menu.Items[3] = "Out|http://example.com/||";
    menu.BorderColorHover = wxColour(255, 0, 0);
    menu.BoxShadowOffsetX = 3;
    menu.BoxShadowOffsetY = 3;
    menu.BoxShadowColor = wxColour(0, 160, 0);
    const wxImage current = paint();
    ExpectPixels(current, {{94, 24, wxColour(255, 0, 0)}, {10, 24, border}, {178, 24, border}, {262, 24, border}});
    EXPECT_TRUE(ColourNear(PixelAt(current, 97, 35), wxColour(111, 166, 222), 6));
    EXPECT_TRUE(ColourNear(PixelAt(current, 97, 12), wxColour(64, 143, 218), 6));
    EXPECT_GT(inkOf(current, wxRect(104, 12, 60, 24), white, 20), 10) << "the label in the hover text colour";
    EXPECT_EQ(inkOf(current, wxRect(104, 12, 60, 24), wxColour(98, 112, 128), 30), 0);
    EXPECT_GT(inkOf(current, wxRect(272, 12, 60, 24), wxColour(98, 112, 128), 30), 10) << "back to the text colour";
    // Moved by 3, button 1's shadow covers x 13 to 92 and y 13 to 40, so (92, 39) is shadow to the
    // right of and below the button itself. (176, 39) is the same spot for button 2.
    ExpectPixels(current, {{92, 39, wxColour(0, 160, 0)}, {176, 39, wxColour(0, 160, 0)}});
    EXPECT_EQ(menu.BackgroundColor, wxColour(217, 222, 229)) << "the hover look stood in only while painting";
    EXPECT_EQ(menu.BorderColor, border);

    // The fill modes: solid (square without the painter, rounded through
    // it), transparent, and a preset by name; the mode is put back after
    // every button. Probes inside the buttons, clear of the labels, and
    // just inside button 1's corner.
    CssMenuPresets presets({CssMenuPreset("Reds", wxColour(255, 0, 0), wxColour(255, 0, 0)),
                            CssMenuPreset("Blues", wxColour(0, 0, 255), wxColour(0, 0, 255))});
    // Without an offset the shadow no longer shows beside the buttons, so it cannot colour the
    // corner probed below. HoverCurrentPage and the links stay as set above, which is why button 2
    // still takes the hover colours.
    menu.BoxShadowOffsetX = menu.BoxShadowOffsetY = 0;
    const wxColour green(0, 200, 0);
    // Each row gives the settings and the colours expected at three probes. Fill (1, 1, 1) means
    // no fill, so the white page shows. With radius 8, (11, 11) lies outside the arc: the arc's
    // centre is near (18, 18), about 9.9 away. With border style 0 the radius has no effect and
    // the corner is filled.
    const struct
    {
        int mode;
        int radius;
        int style;
        wxColour fill;
        wxColour normal;   // inside button 1
        wxColour hover;    // inside button 2, the current page's
        wxColour corner;   // just inside button 1's top-left corner
    } modes[] = {
        {0, 0, 3, green, green, wxColour(111, 166, 222), green},
        {0, 8, 3, green, green, wxColour(111, 166, 222), white},
        {0, 0, 3, wxColour(1, 1, 1), white, wxColour(111, 166, 222), white},
        {0, 8, 0, green, green, wxColour(111, 166, 222), green},
        {2, 0, 3, green, wxColour(255, 0, 0), wxColour(0, 0, 255), wxColour(255, 0, 0)},
    };
    // Written in lower case on purpose: it must still find the preset called "Reds", and painting
    // must leave the name as it was typed.
    menu.GradientName = "reds";
    menu.GradientNameHover = "Blues";
    for (const auto& row : modes)
    {
        SCOPED_TRACE(::testing::Message() << "mode " << row.mode << " radius " << row.radius << " style "
                                          << row.style << " fill " << row.fill.GetAsString(wxC2S_CSS_SYNTAX));
        menu.BackgroundMode = row.mode;
        menu.BorderRadius = row.radius;
        menu.BorderStyle = row.style;
        menu.BackgroundColor = row.fill;
        const wxImage look = paint();
        // Four pixels in from the corner of button 1, then of button 2, which starts at 94. The
        // first is compared exactly, which works because the preset used here has the same colour
        // at both ends.
        EXPECT_TRUE(ColourNear(PixelAt(look, 14, 14), row.normal, 0));
        EXPECT_TRUE(ColourNear(PixelAt(look, 98, 14), row.hover, 2));
        EXPECT_TRUE(ColourNear(PixelAt(look, 11, 11), row.corner, 0));
        EXPECT_EQ(menu.BackgroundMode, row.mode);
        EXPECT_EQ(menu.BackgroundColor, row.fill);
        EXPECT_EQ(menu.GradientName, "reds");
    }
}

// A menu restyled step by step shows each button's fill as the painter
// paints it for the look it has now: the fill, gradient and border colours,
// the gradient's direction, the border's width, style and corners, the
// buttons' size and the fill mode. The strips compared lie clear of the
// labels.
TEST(WebCssMenu, ARestyledMenuShowsItsNewFill)
{
    REQUIRE_DISPLAY();
    CssMenuOnPage site;
    CWebCssMenu& menu = *site.menu;
    menu.Rect = wxRect(10, 10, 338, 28);
    menu.BackgroundMode = CWebCssMenu::FillGradient;
    menu.BorderRadius = 6;
    const struct
    {
        const char* step;
        // Applied to the same menu one after another, so each step builds on all earlier ones.
        // Moving or dropping a step changes the look that the following ones start from.
        std::function<void(CWebCssMenu&)> change;
    } steps[] = {
        {"first", [](CWebCssMenu&) {}},
        {"fill colour", [](CWebCssMenu& m) { m.BackgroundColor = wxColour(200, 30, 30); }},
        {"gradient colour", [](CWebCssMenu& m) { m.GradientColor = wxColour(30, 30, 200); }},
        {"gradient direction", [](CWebCssMenu& m) { m.GradientStyle = m.GradientStyle == 0 ? 1 : 0; }},
        {"border colour", [](CWebCssMenu& m) { m.BorderColor = wxColour(0, 150, 0); }},
        {"border width", [](CWebCssMenu& m) { m.BorderWidth = 3; }},
        {"border style", [](CWebCssMenu& m) { m.BorderStyle = 2; }},
        {"corners", [](CWebCssMenu& m) { m.BorderRadius = 12; }},
        {"wider buttons", [](CWebCssMenu& m) { m.ButtonWidth += 6; }},
        {"taller buttons", [](CWebCssMenu& m) {
             m.ButtonHeight += 4;
             // The menu's rectangle grows along with its buttons, keeping it as high as one row of
             // them.
             m.Rect.height += 4;
         }},
        {"solid", [](CWebCssMenu& m) { m.BackgroundMode = CWebCssMenu::FillSolid; }},
        {"solid colour", [](CWebCssMenu& m) { m.BackgroundColor = wxColour(250, 200, 0); }},
    };
    // The strips of the previous step. It is empty at first, so the comparison at the end says
    // nothing about the step "first".
    std::vector<wxColour> before;
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.step);
        s.change(menu);
        const wxImage drawn = PaintOnWhite(420, 70, [&](wxDC& dc) { menu.Draw(&dc); });
        // Each button's fill painted straight through the painter.
        const int mode = menu.BackgroundMode;
        const int gap = menu.Space;
        std::vector<wxRect> buttons;
        for (int b = 0; b < 4; ++b)
            buttons.emplace_back(menu.Rect.x + b * (menu.ButtonWidth + gap), menu.Rect.y, menu.ButtonWidth,
                                 menu.ButtonHeight);
        // The reference picture: only the fills, painted by DrawFillEffect without the menu's own
        // drawing code. A result that Draw kept from an earlier look would differ from it.
        const wxImage painted = PaintOnWhite(420, 70, [&](wxDC& dc) {
            // DrawFillEffect reads the mode from the menu, so it is set for the call: 0 for a
            // solid fill, 3 for the two-colour gradient. It goes back afterwards because the next
            // step reads it again.
            menu.BackgroundMode = mode == CWebCssMenu::FillSolid ? 0 : 3;
            // Each rectangle is passed as a copy, so buttons still holds the original areas when
            // the strips are read from it.
            for (wxRect area : buttons)
                menu.DrawFillEffect(&dc, area);
            menu.BackgroundMode = mode;
        });
        std::vector<wxColour> strips;
        for (const wxRect& button : buttons)
            for (int y = button.y; y < button.GetBottom(); ++y)
                for (int x = button.x; x < button.x + 8; ++x)
                {
                    // The eight leftmost columns of each button are compared exactly, border and
                    // rounded corners included. GetBottom is the last row inside, and the loop
                    // stops before it.
                    EXPECT_EQ(PixelAt(drawn, x, y), PixelAt(painted, x, y)) << x << "," << y;
                    strips.push_back(PixelAt(drawn, x, y));
                }
        // Makes sure the loops really compared something: 4 buttons * 8 columns * 27 rows give 864
        // pixels at the first height of 28.
        ASSERT_GT(strips.size(), 400u);
        EXPECT_NE(strips, before) << "the step changes the look";
        before = strips;
    }
}

// Compares the default style sheet in full and then, after each change, the lines that the change
// touches. The same menu is used throughout, so later expectations include the border, fill and
// preset settings made earlier.
TEST(WebCssMenu, CssAsExactText)
{
    REQUIRE_DISPLAY();
    CssMenuOnPage site;
    CWebCssMenu& menu = *site.menu;
    // The fill colour, #D9DEE5, stands at the bottom and the gradient colour above. The prefixed
    // forms name the side where the gradient starts, "bottom", and the standard form the direction
    // it runs in, "to top"; both describe the same picture.
    const wxString gradient = "   background: -moz-linear-gradient(bottom,#D9DEE5 0%,#F3F5F8 100%);\r\n"
                              "   background: -webkit-linear-gradient(bottom,#D9DEE5 0%,#F3F5F8 100%);\r\n"
                              "   background: -o-linear-gradient(bottom,#D9DEE5 0%,#F3F5F8 100%);\r\n"
                              "   background: -ms-linear-gradient(bottom,#D9DEE5 0%,#F3F5F8 100%);\r\n"
                              "   background: linear-gradient(to top,#D9DEE5 0%,#F3F5F8 100%);\r\n";
    const wxString hoverGradient = "   background: -moz-linear-gradient(bottom,#6FA6DE 0%,#408FDA 100%);\r\n"
                                   "   background: -webkit-linear-gradient(bottom,#6FA6DE 0%,#408FDA 100%);\r\n"
                                   "   background: -o-linear-gradient(bottom,#6FA6DE 0%,#408FDA 100%);\r\n"
                                   "   background: -ms-linear-gradient(bottom,#6FA6DE 0%,#408FDA 100%);\r\n"
                                   "   background: linear-gradient(to top,#6FA6DE 0%,#408FDA 100%);\r\n";
    // CSS sizes leave out the border: 80 - 2 * 1 = 78 and 28 - 2 * 1 = 26. The line height equals
    // the height, which centres the one line of text vertically. The space of 4 becomes the right
    // margin.
    const wxString defaults = "#zv_CssMenu1 a\r\n{\r\n"
                              "   display: block;\r\n"
                              "   float: left;\r\n"
                              "   margin: 0px 4px 0px 0px;\r\n"
                              "   color: #627080;\r\n"
                              "   border: 1px #AFB8C7 solid;\r\n"
                              "   background-color: #D9DEE5;\r\n" +
                              gradient +
                              "   font-family: Arial, sans-serif;\r\n"
                              "   font-size: 13px;\r\n"
                              "   font-weight: normal;\r\n"
                              "   font-style: normal;\r\n"
                              "   text-decoration: none;\r\n"
                              "   width: 78px;\r\n"
                              "   height: 26px;\r\n"
                              "   vertical-align: middle;\r\n"
                              "   line-height: 26px;\r\n"
                              "   white-space: nowrap;\r\n"
                              "   overflow: hidden;\r\n"
                              "   text-align: center;\r\n"
                              "}\r\n"
                              "#zv_CssMenu1 a:hover\r\n{\r\n"
                              "   color: #FFFFFF;\r\n"
                              "   background-color: #6FA6DE;\r\n" +
                              hoverGradient +
                              "   border: 1px #AFB8C7 solid;\r\n"
                              "}\r\n";
    EXPECT_EQ(menu.GetCSS(), defaults);

    // Border style 0 with a width and a radius: no border in the first
    // rule, radius lines of 0; the hover rule keeps the width.
    menu.BorderStyle = 0;
    menu.BorderWidth = 3;
    menu.BorderRadius = 5;
    wxString css = menu.GetCSS();
    EXPECT_NE(css.Find("   color: #627080;\r\n   border: 0px #AFB8C7 none;\r\n   -moz-border-radius: 0px;\r\n"
                       "   -webkit-border-radius: 0px;\r\n   border-radius: 0px;\r\n   background-color: #D9DEE5;\r\n"),
              wxNOT_FOUND)
        << css;
    EXPECT_NE(css.Find("   border: 3px #AFB8C7 none;\r\n}\r\n"), wxNOT_FOUND) << css;
    // The content size still loses the border width, 80 - 2 * 3 = 74 and 28 - 2 * 3 = 22, although
    // the first rule just written has no border.
    EXPECT_NE(css.Find("   width: 74px;\r\n   height: 22px;\r\n   vertical-align: middle;\r\n   line-height: 22px;\r\n"),
              wxNOT_FOUND);
    menu.BorderStyle = 2;
    EXPECT_NE(menu.GetCSS().Find("   border: 3px #AFB8C7 dashed;\r\n   -moz-border-radius: 5px;\r\n"
                                 "   -webkit-border-radius: 5px;\r\n   border-radius: 5px;\r\n"),
              wxNOT_FOUND);
    menu.BorderRadius = 0;
    EXPECT_EQ(menu.GetCSS().Find("radius"), wxNOT_FOUND);

    // Solid and transparent fills; a multicolour preset by name, the first
    // preset for an unknown name, nothing without presets.
    menu.BackgroundMode = CWebCssMenu::FillSolid;
    menu.BackgroundColor = wxColour(1, 1, 1);
    css = menu.GetCSS();
    EXPECT_NE(css.Find("   background-color: transparent;\r\n   font-family"), wxNOT_FOUND) << css;
    // The transparent colour belongs to the normal look alone; the hover rule keeps its own fill.
    EXPECT_NE(css.Find("   background-color: #6FA6DE;\r\n   border"), wxNOT_FOUND) << css;
    {
        // The inner scope ends this preset list before the next block installs an empty one, so
        // the two replacements do not overlap.
        CssMenuPresets presets({CssMenuPreset("Reds", wxColour(255, 0, 0), wxColour(128, 0, 0)),
                                CssMenuPreset("Blues", wxColour(0, 0, 255), wxColour(0, 0, 128))});
        menu.BackgroundMode = CWebCssMenu::FillPreset;
        menu.GradientName = "blues";
        menu.GradientNameHover = "Nowhere";
        menu.GradientStyle = CGradientColor::StyleLinearRight;
        css = menu.GetCSS();
        // The plain background colour comes from the preset's first stop, #0000FF, and not from
        // the menu's fill, which is still (1, 1, 1). StyleLinearRight runs to the right and so
        // starts at "left".
        EXPECT_NE(css.Find("   background-color: #0000FF;\r\n   background: -moz-linear-gradient(left,#0000FF 0%,"
                           "#000080 100%);\r\n"),
                  wxNOT_FOUND)
            << css;
        // "Nowhere" matches no preset, so the hover rule takes the first in the list, "Reds".
        EXPECT_NE(css.Find("   color: #FFFFFF;\r\n   background-color: #FF0000;\r\n   background: "
                           "-moz-linear-gradient(left,#FF0000 0%,#800000 100%);\r\n"),
                  wxNOT_FOUND)
            << css;
    }
    {
        CssMenuPresets none({});
        css = menu.GetCSS();
        // The search covers both "background:" and "background-color:", so neither rule may
        // contain a fill of any kind.
        EXPECT_EQ(css.Find("background"), wxNOT_FOUND) << css;
    }

    // Vertical layout, variable size, alignments, font, shadow and the
    // current page's selector.
    menu.Layout = 1;
    menu.Space = 7;
    menu.ButtonSizeMode = 1;
    menu.HorizontalAlign = 2;
    menu.FontName = "Times New Roman";
    menu.FontSize = 12;
    menu.Bold = menu.Italic = menu.Underline = true;
    menu.BoxShadowOffsetX = 2;
    menu.BoxShadowOffsetY = 3;
    menu.BoxShadowBlur = 4;
    menu.BoxShadowColor = wxColour(16, 32, 48);
    menu.HoverCurrentPage = true;
    css = menu.GetCSS();
    // Stacked buttons need no float, and the space of 7 moves from the right margin to the bottom
    // one.
    EXPECT_TRUE(css.StartsWith("#zv_CssMenu1 a\r\n{\r\n   display: block;\r\n   margin: 0px 0px 7px 0px;\r\n"))
        << css;
    // One unbroken stretch from the font to the next selector, so it also shows that variable
    // buttons get padding and no width, height or line height. Font size 12 is written as 16px,
    // which is 12 * 4 / 3.
    EXPECT_NE(css.Find("   font-family: \"Times New Roman\", serif;\r\n   font-size: 16px;\r\n   font-weight: bold;\r\n"
                       "   font-style: italic;\r\n   text-decoration: underline;\r\n"
                       "   padding: 5px 15px 5px 15px;\r\n   text-align: right;\r\n"
                       "   -moz-box-shadow: 2px 3px 4px #102030;\r\n   -webkit-box-shadow: 2px 3px 4px #102030;\r\n"
                       "   box-shadow: 2px 3px 4px #102030;\r\n}\r\n"
                       "#zv_CssMenu1 a:hover, #zv_CssMenu1 .active\r\n{\r\n"),
              wxNOT_FOUND)
        << css;
    for (int align : {0, 7})
    {
        // Alignment 0 and the unknown value 7 both come out as left.
        menu.HorizontalAlign = align;
        EXPECT_NE(menu.GetCSS().Find("   text-align: left;\r\n"), wxNOT_FOUND) << align;
    }
}

// Checks the anchors' escaping and link forms, then what publishing copies when the linked file
// exists, is gone, or is gone while another is there. The later expectations build on the first
// anchor text.
TEST(WebCssMenu, AnchorsAsExactTextAndLinkedFiles)
{
    REQUIRE_DISPLAY();
    // Sorts files by extension into folders: a linked pdf goes to "files", which is where
    // "./files/" in the anchors and in the output folder comes from.
    FileTypesScope types({"pdf|files", "png|images"});
    CssMenuOnPage site;
    CWebCssMenu& menu = *site.menu;
    // Items without an address still give an anchor, but one without href.
    EXPECT_EQ(menu.GetHTMLCode(false), "<a>Button 1</a>\r\n<a>Button 2</a>\r\n"
                                       "<a>Button 3</a>\r\n<a>Button 4</a>\r\n");
    ScratchFolder files{"orvelle-cssmenu-files"};
    const wxString pdf = files.W() + "/my doc.pdf";
    ASSERT_TRUE(wxFile().Create(pdf, true));
    menu.Items.Clear();
    // The captions, targets and titles contain characters that HTML reserves, so a field written
    // without escaping would break out of its attribute or tag and show up in the exact text.
    menu.Items.Add("A & <B>|" + site.PageLink(site.page->PageID) + "|_self||Say \"hi\"");
    menu.Items.Add("About|" + site.PageLink(site.aboutId) + "|\"><b>||");
    menu.Items.Add("Q|page.html?a=1&b=\"2\"|||");
    menu.Items.Add("Doc|file://" + pdf + "|||");
    menu.BeforeTagHTML = "<!--b-->";
    menu.AfterTagHTML = "<!--a-->";
    const wxString anchors = "<a href=\"./index.html\" target=\"_self\" title=\"Say &quot;hi&quot;\">A &amp; "
                             "&lt;B&gt;</a>\r\n"
                             "<a href=\"./about.html\" target=\"&quot;&gt;&lt;b&gt;\">About</a>\r\n"
                             "<a href=\"page.html?a=1&amp;b=&quot;2&quot;\">Q</a>\r\n"
                             "<a href=\"./files/my%20doc.pdf\">Doc</a>\r\n";
    EXPECT_EQ(menu.GetHTMLCode(false), "<!--b-->" + anchors + "<!--a-->");
    // The flag true leaves out the texts before and after the tag and gives the anchors alone.
    EXPECT_EQ(menu.GetHTMLCode(true), anchors);
    menu.HoverCurrentPage = true;
    EXPECT_NE(menu.GetHTMLCode(true).Find("title=\"Say &quot;hi&quot;\" class=\"active\">A &amp;"), wxNOT_FOUND);
    // Counting equals signs finds every added attribute at once: class="active" brings exactly
    // one, so no second item can have been marked.
    EXPECT_EQ(menu.GetHTMLCode(true).Freq('='), anchors.Freq('=') + 1) << "only the current page's item";

    // Publishing copies the linked file and nothing else; a linked file
    // that is gone is a failure.
    ScratchFolder out{"orvelle-cssmenu-out"};
    wxString folder = out.W();
    EXPECT_TRUE(menu.CopyObjectSpecificFiles(folder, false));
    EXPECT_TRUE(wxFileName::FileExists(folder + "/files/my doc.pdf"));
    wxArrayString none;
    menu.IncludeResource(none);
    menu.GetPreloadImages(none);
    EXPECT_TRUE(none.IsEmpty());
    ASSERT_TRUE(wxRemoveFile(pdf));
    ScratchFolder again{"orvelle-cssmenu-out2"};
    folder = again.W();
    EXPECT_FALSE(menu.CopyObjectSpecificFiles(folder, false));

    // The gone file's item stays as text without an address; a file that
    // is there is still copied and linked.
    ASSERT_TRUE(wxFile().Create(files.W() + "/kept.pdf", true));
    menu.Items.Add("Kept|file://" + files.W() + "/kept.pdf|_blank||");
    // Without the hover marking the output has no class attribute, so the expected text can be
    // built from the anchors above.
    menu.HoverCurrentPage = false;
    ScratchFolder third{"orvelle-cssmenu-out3"};
    folder = third.W();
    {
        // Keeps the missing file's messages out of the test output until the block ends; the
        // return value still reports the failure.
        wxLogNull quiet;
        EXPECT_FALSE(menu.CopyObjectSpecificFiles(folder, false));
    }
    EXPECT_TRUE(wxFileName::FileExists(folder + "/files/kept.pdf"));
    EXPECT_FALSE(wxFileName::FileExists(folder + "/files/my doc.pdf"));
    wxString expected = anchors;
    // Replace returns the number of replacements. Anything but 1 would mean that the expected text
    // no longer contains the pdf's anchor, and the comparison below would prove nothing.
    ASSERT_EQ(expected.Replace("<a href=\"./files/my%20doc.pdf\">Doc</a>", "<a>Doc</a>"), 1u);
    expected << "<a href=\"./files/kept.pdf\" target=\"_blank\">Kept</a>\r\n";
    EXPECT_EQ(menu.GetHTMLCode(true), expected);
}

// Copies a menu with values set away from the defaults and compares it field by field, then as
// stored bytes, so a field that the copying forgets is noticed even if it is not listed here.
TEST(WebCssMenu, CloneKeepsTheLook)
{
    CssMenuOnPage site;
    CWebCssMenu& menu = *site.menu;
    FillCssMenu(menu);
    menu.FontName = "Verdana";
    menu.Bold = menu.Italic = menu.Underline = true;
    menu.FontSize = 14;
    menu.Layout = 1;
    menu.Space = 9;
    menu.GradientStyle = 5;
    menu.HoverCurrentPage = true;
    menu.BorderRadius = 4;
    menu.BoxShadowBlur = 3;
    // Gives the first item a picture name, the one part of an item that the copy is expected to
    // lose.
    menu.Items[0] = "Home|index.html||img0001.png|";
    // The caller owns what Clone returns, and the unique_ptr deletes it. If it were another type
    // the cast would give null, which the next line catches.
    std::unique_ptr<CWebCssMenu> copy(dynamic_cast<CWebCssMenu*>(menu.Clone(nullptr, nullptr)));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name, menu.Name);
    EXPECT_EQ(copy->Items[0], "Home|index.html|||") << "picture names are not copied";
    CWebCssMenu& c = *copy;
    EXPECT_EQ(c.FontName, "Verdana");
    EXPECT_TRUE(c.Bold && c.Italic && c.Underline);
    EXPECT_EQ(c.FontSize, 14);
    EXPECT_EQ(c.Layout, 1);
    EXPECT_EQ(c.Space, 9);
    EXPECT_EQ(c.GradientStyle, 5);
    EXPECT_TRUE(c.HoverCurrentPage);
    EXPECT_EQ(c.BorderRadius, 4);
    EXPECT_EQ(c.BoxShadowBlur, 3);
    // The lost picture name is a wanted difference. Taking the copy's item back into the original
    // removes it, so the records can be equal byte for byte.
    menu.Items[0] = c.Items[0];
    EXPECT_EQ(StoreRecord(c, BodyVersionCurrent), StoreRecord(menu, BodyVersionCurrent)) << "every stored field";
}

namespace
{
// Lets these tests use the ToolTest fixture, its page item and its pointer calls under a name of
// their own.
class CssMenuTool : public ToolTest
{
};
} // namespace

// Drawn with its tool as a user drags it: made at the pointer with the
// page's font, four 80 x 28 buttons wide and high, painted by the canvas.
TEST_F(CssMenuTool, DraggingMakesAMenuThatFitsItsButtons)
{
    m_item->Page.FontName = "Verdana";
    m_item->Page.FontSize = 11;
    // The tool has to be chosen before the press, since the pointer calls below carry only
    // positions. It is the same id the registry test looks up.
    CBaseTool::g_toolType = 16075;
    Press(wxPoint(40, 50));
    Move(wxPoint(90, 60));
    Release(wxPoint(90, 60));
    // Guards back(), which must not be called on an empty list if the drag made nothing.
    ASSERT_FALSE(m_item->Page.Objects.empty());
    auto* menu = wxDynamicCast(m_item->Page.Objects.back(), CWebCssMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Name, "CssMenu1");
    EXPECT_EQ(menu->FontName, "Verdana");
    EXPECT_EQ(menu->FontSize, 11);
    // The drag covers only 50 x 10 pixels, less than the buttons need, so the size grows to 338 x
    // 28 with the corner staying at the press point (40, 50).
    EXPECT_EQ(menu->Rect, wxRect(40, 50, 338, 28));

    const wxImage picture = PaintOnWhite(400, 100, [&](wxDC& dc) { menu->Draw(&dc); });
    // Row 64 is halfway down the buttons. Button 1 ends at 40 + 79 = 119, the gap starts at 120
    // and button 2 at 124. Button 4 starts at 40 + 3 * 84 = 292 and ends at 371, so 372 is white
    // again.
    ExpectPixels(picture, {{40, 64, wxColour(175, 184, 199)}, {119, 64, wxColour(175, 184, 199)},
                           {120, 64, wxColour(255, 255, 255)}, {124, 64, wxColour(175, 184, 199)},
                           {371, 64, wxColour(175, 184, 199)}, {372, 64, wxColour(255, 255, 255)}});
}

// A fixed button's caption stays on one line inside the button's border,
// cut where it does not fit: nothing of it below the button or over the
// border. A caption that fits is aligned in the button; one that does not
// starts at the left whatever the alignment, as the page sets it.
TEST(WebCssMenu, LongCaptionStaysOnItsLineInsideTheButton)
{
    REQUIRE_DISPLAY();
    const wxColour label(98, 112, 128);
    const struct
    {
        const char* caption;
        int alignment;
        bool fits;
    } cases[] = {{"Home", 1, true},
                 {"Home", 0, true},
                 {"Home", 2, true},
                 {"Words that run far past", 1, false},
                 {"Words that run far past the button", 2, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.caption) + " " + std::to_string(c.alignment));
        CssMenuOnPage site;
        CWebCssMenu& menu = *site.menu;
        menu.Items.Clear();
        menu.Items.Add(wxString(c.caption) + "|||||");
        menu.HorizontalAlign = c.alignment;
        // Far higher than the one button of 28 pixels, so a caption that wrapped onto a second
        // line would have room to appear below it and be found.
        menu.Rect = wxRect(10, 10, 100, 100);
        const wxImage picture = PaintOnWhite(140, 140, [&](wxDC& dc) { menu.Draw(&dc); });
        // Grows into the smallest rectangle around all pixels near the label colour. The border
        // colour is 77 away in red alone, well beyond the tolerance of 40, so the border itself is
        // not taken for text.
        wxRect ink;
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 140; ++x)
                if (ColourNear(PixelAt(picture, x, y), label, 40))
                    ink = ink.IsEmpty() ? wxRect(x, y, 1, 1) : ink.Union(wxRect(x, y, 1, 1));
        ASSERT_FALSE(ink.IsEmpty());
        // Inside the border of the 80 x 28 button at (10, 10), on one line.
        EXPECT_TRUE(wxRect(11, 11, 78, 26).Contains(ink)) << ink.x << "," << ink.y << " " << ink.width << "x"
                                                          << ink.height;
        // The room inside the border is 26 pixels high, so lying within it would not rule out two
        // tight lines; the smaller limit does.
        EXPECT_LT(ink.height, 16);
        if (!c.fits)
        {
            // From the left of the room to its right edge, where it is cut.
            EXPECT_LE(ink.x, 12);
            // The room's last column is 11 + 78 - 1 = 88. A cut caption must reach nearly to it,
            // with a few pixels allowed for a space or a letter's thin edge at the cut.
            EXPECT_GE(ink.GetRight(), 85);
        }
        else if (c.alignment == 0)
            EXPECT_LE(ink.x, 12);
        else if (c.alignment == 2)
            EXPECT_GE(ink.GetRight(), 86);
        else
            EXPECT_LE(std::abs((ink.x - 11) - (88 - ink.GetRight())), 2);
    }
}

// A variable button's border counts as the page's rule writes it: a style
// the page shows as none, or one it does not know, gives no border.
TEST(WebCssMenu, VariableButtonsTakeThePublishedBorder)
{
    REQUIRE_DISPLAY();
    CssMenuOnPage site;
    CWebCssMenu& menu = *site.menu;
    menu.ButtonSizeMode = 1;
    menu.BorderWidth = 0;
    // The size with no border at all, caption and padding only. Every case below is measured as a
    // difference from it, so the test does not depend on the font's measurements.
    const wxSize bare = menu.ButtonSizes().front();
    menu.BorderWidth = 3;
    const struct
    {
        int style;
        // Pixels expected on each side, so a button grows by twice this: style 3 with width 3 adds
        // 6 to both width and height, and styles 9, -1 and 99 add nothing.
        int border;
    } cases[] = {{0, 0}, {3, 3}, {1, 3}, {8, 3}, {9, 0}, {-1, 0}, {99, 0}};
    for (const auto& c : cases)
    {
        menu.BorderStyle = c.style;
        EXPECT_EQ(menu.ButtonSizes().front(), bare + wxSize(2 * c.border, 2 * c.border)) << c.style;
        // The style sheet writes 0px only for style 0. For the unknown styles it still contains a
        // 3px border although the button is not made larger, so the size cannot be derived from
        // the written width alone.
        EXPECT_EQ(menu.GetCSS().Find(wxString::Format("   border: %dpx #", c.style == 0 ? 0 : 3)) != wxNOT_FOUND,
                  true)
            << c.style;
    }
}
