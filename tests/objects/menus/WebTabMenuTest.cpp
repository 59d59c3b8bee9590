// The tab menu: defaults, its kind and the tool's first use, the record byte
// for byte, themes cut into their states (short, uneven and missing
// pictures, names that are no theme folder), the canvas picture of both
// looks and the active tab, the minimum size, the item dialog and copies.

#include "TabMenuTestSupport.h"

#include "editor/ToolTestSupport.h"
#include "support/ArchiveBytes.h"
#include "support/PixelProbe.h"
#include "support/RecordArchive.h"

#include "document/ObjectKindRegistry.h"
#include "editor/ZelvanView.h"
#include "foundation/FileVersions.h"
#include "objects/menus/NavigationBarItemsProperty.h"
#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"
#include "platform/TextMeasurer.h"

#include <gtest/gtest.h>

#include <climits>

#include <cmath>

using ArchiveBytes::ItemBytes;

namespace
{
struct TabMenuBarPartOf
{
    CWebTabMenu& menu;
    bool Serialize(wxSerialize& archive) { return menu.CWebNavigationBar::Serialize(archive); }
};

wxSize TabExtent(const CWebTabMenu& m, const wxString& text)
{
    // A gap is measured in the menu's font; a label and the line as the
    // page has them.
    if (text == "I")
        return CTextMeasurer::TextExtent(text, TabMenuFont(m));
    const wxFont page = CPageFonts::PageFont(TabMenuFont(m));
    return wxSize(static_cast<int>(std::lround(CPageTextDC::TextWidth(text, page))),
                  CPageTextDC::Metrics(page).Height());
}

// Pixels of the area near the colour.
int TabInkOf(const wxImage& image, const wxRect& area, const wxColour& colour, int tolerance = 40)
{
    int count = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            if (ColourNear(PixelAt(image, x, y), colour, tolerance))
                ++count;
    return count;
}
} // namespace

TEST(WebTabMenu, DefaultsAndKind)
{
    CWebTabMenu menu;
    EXPECT_EQ(menu.GetName(), "TabMenu");
    EXPECT_EQ(menu.GetImageIndex(), 44);
    EXPECT_EQ(menu.Items.GetCount(), 4u);
    EXPECT_EQ(menu.Items[0], "Item 1||");
    EXPECT_EQ(menu.Items[3], "Item 4||");
    EXPECT_EQ(menu.Theme, "User Defined") << "stored untranslated";
    EXPECT_EQ(menu.ImageName, "User Defined") << "in the bar's picture name";
    EXPECT_TRUE(menu.IsUserDefined());
    EXPECT_EQ(menu.FontName, "Arial");
    EXPECT_EQ(menu.FontSize, 10);
    EXPECT_EQ(menu.TextColor, wxColour(255, 255, 255));
    EXPECT_EQ(menu.BackgroundColor, wxColour(255, 255, 255));
    EXPECT_TRUE(menu.TransparentBackground);
    EXPECT_EQ(menu.TabBorderColor, wxColour(85, 148, 210));
    EXPECT_EQ(menu.TabBackgroundColor, wxColour(111, 166, 222));
    EXPECT_EQ(menu.TabActiveBackgroundColor, wxColour(98, 112, 128));
    EXPECT_EQ(menu.TabHoverBackgroundColor, wxColour(98, 112, 128));
    EXPECT_TRUE(menu.HoverUnderline);
    EXPECT_FALSE(menu.ActiveUnderline);
    EXPECT_EQ(wxSize(menu.MenuPaddingLeft, menu.MenuPaddingTop), wxSize(10, 10));
    EXPECT_EQ(wxSize(menu.MenuPaddingRight, menu.MenuPaddingBottom), wxSize(0, 3));
    EXPECT_TRUE(menu.ShowBorderAtBottom);
    EXPECT_EQ(menu.Layout, 0);
    EXPECT_EQ(menu.GetHorizontalAlign(), 0);
    EXPECT_TRUE(menu.UseDIV());
    EXPECT_TRUE(menu.IncludePngFix());
    EXPECT_TRUE(menu.GetDocumentReadyScript().empty());
    wxArrayString resources;
    menu.IncludeResource(resources);
    menu.GetPreloadImages(resources);
    EXPECT_TRUE(resources.IsEmpty());

    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16057);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebTabMenu");
    EXPECT_EQ(kind->TypeName, "TabMenu");
    EXPECT_EQ(kind->ImageIndex, 44);
    EXPECT_NE(kind->FirstUse, nullptr);
}

// The bar's record, then the 25 values in order; read back whole, and a
// record cut anywhere is refused.
TEST(WebTabMenu, RecordBytes)
{
    CWebTabMenu menu(wxRect(5, 6, 300, 40));
    menu.Name = "TabMenu1";
    menu.Items.Clear();
    menu.Items.Add("Home|smartlink://page00001|_self||Start");
    menu.Items.Add("A \\| B|http://example.com/|||");
    menu.Theme = "Blue";
    menu.TabBorderColor = wxColour(1, 2, 3);
    menu.TabHoverTextColor = wxColour(4, 5, 6);
    menu.TabHoverBackgroundColor = wxColour(7, 8, 9);
    menu.TabActiveTextColor = wxColour(10, 11, 12);
    menu.TabActiveBackgroundColor = wxColour(13, 14, 15);
    menu.TabBackgroundColor = wxColour(16, 17, 18);
    menu.HoverBold = true;
    menu.HoverItalic = false;
    menu.HoverUnderline = false;
    menu.ActiveBold = false;
    menu.ActiveItalic = true;
    menu.ActiveUnderline = true;
    int n = 20;
    for (int* number : {&menu.MenuPaddingLeft, &menu.MenuPaddingTop, &menu.MenuPaddingRight, &menu.MenuPaddingBottom,
                        &menu.TabPaddingLeft, &menu.TabPaddingTop, &menu.TabPaddingRight, &menu.TabPaddingBottom,
                        &menu.ThemeTabPaddingLeft, &menu.ThemeTabPaddingTop, &menu.ThemeTabPaddingRight,
                        &menu.ThemeTabPaddingBottom})
        *number = n++;
    menu.ShowBorderAtBottom = false;

    TabMenuBarPartOf barPart{menu};
    ArchiveBytes::Bytes expected = StoreRecord(barPart, BodyVersionCurrent);
    ItemBytes own;
    own.Color(1, 2, 3).Color(4, 5, 6).Color(7, 8, 9).Color(10, 11, 12).Color(13, 14, 15).Color(16, 17, 18);
    own.Bool(true).Bool(false).Bool(false).Bool(false).Bool(true).Bool(true);
    for (int i = 20; i < 32; ++i)
        own.Int(i);
    own.Bool(false);
    const size_t barSize = expected.size();
    ArchiveBytes::Append(expected, own.Get());
    const ArchiveBytes::Bytes written = StoreRecord(menu, BodyVersionCurrent);
    EXPECT_EQ(written, expected);

    CWebTabMenu read;
    ASSERT_TRUE(LoadRecord(written, read, BodyVersionCurrent));
    EXPECT_EQ(read.Items, menu.Items);
    EXPECT_EQ(read.Theme, "Blue");
    EXPECT_EQ(read.TabActiveBackgroundColor, wxColour(13, 14, 15));
    EXPECT_TRUE(read.ActiveItalic);
    EXPECT_EQ(read.ThemeTabPaddingBottom, 31);
    EXPECT_FALSE(read.ShowBorderAtBottom);
    EXPECT_EQ(StoreRecord(read, BodyVersionCurrent), written);

    for (size_t cut : {written.size() - 1, barSize + 3, barSize - 1})
    {
        SCOPED_TRACE(cut);
        CWebTabMenu broken;
        EXPECT_FALSE(LoadRecord(ArchiveBytes::Bytes(written.begin(), written.begin() + cut), broken,
                                BodyVersionCurrent));
    }
}

// Paddings are read within the spacing bound: at the ends of int they
// overflowed the bar's size and its published markup.
TEST(WebTabMenu, PaddingsAreReadWithinTheSpacingBound)
{
    REQUIRE_DISPLAY();
    CWebTabMenu menu;
    int* paddings[] = {&menu.MenuPaddingLeft, &menu.MenuPaddingTop, &menu.MenuPaddingRight,
                       &menu.MenuPaddingBottom, &menu.TabPaddingLeft, &menu.TabPaddingTop,
                       &menu.TabPaddingRight, &menu.TabPaddingBottom, &menu.ThemeTabPaddingLeft,
                       &menu.ThemeTabPaddingTop, &menu.ThemeTabPaddingRight, &menu.ThemeTabPaddingBottom};
    for (size_t i = 0; i < 12; ++i)
        *paddings[i] = i % 3 == 0 ? INT_MAX : i % 3 == 1 ? INT_MIN : 12;
    CWebTabMenu read;
    ASSERT_TRUE(LoadRecord(StoreRecord(menu, BodyVersionCurrent), read, BodyVersionCurrent));
    const int readPaddings[] = {read.MenuPaddingLeft, read.MenuPaddingTop, read.MenuPaddingRight,
                                read.MenuPaddingBottom, read.TabPaddingLeft, read.TabPaddingTop,
                                read.TabPaddingRight, read.TabPaddingBottom, read.ThemeTabPaddingLeft,
                                read.ThemeTabPaddingTop, read.ThemeTabPaddingRight, read.ThemeTabPaddingBottom};
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(readPaddings[i], i % 3 == 0 ? 999 : i % 3 == 1 ? 0 : 12) << i;
    // Sized and written with them.
    EXPECT_GT(read.GetHTMLCode(false).length(), 0u);
}

// Each theme picture is cut into thirds of the left picture's height; what
// does not fit gives no piece, and names that are no theme folder load
// nothing.
TEST(WebTabMenu, ThemesCutIntoStates)
{
    ScratchFolder root{"orvelle-tabmenu-themes"};
    MenuBarResourcesScope scope(root.W());
    ASSERT_TRUE(scope.Ready());
    ASSERT_TRUE(WriteTabTheme(root.W(), "Even", wxSize(4, 90), wxSize(60, 90)));
    ASSERT_TRUE(WriteTabTheme(root.W(), "Odd", wxSize(5, 91), wxSize(60, 91)));
    ASSERT_TRUE(WriteTabTheme(root.W(), "Flat", wxSize(4, 2), wxSize(60, 2)));
    ASSERT_TRUE(WriteTabTheme(root.W(), "NoRight", wxSize(4, 90), wxSize()));
    ASSERT_TRUE(WriteTabTheme(root.W(), "Short", wxSize(4, 90), wxSize(60, 89)));
    ASSERT_TRUE(WriteTabTheme(root.W(), "Tall", wxSize(4, 60), wxSize(60, 90)));
    ASSERT_TRUE(WriteTabTheme(root.W(), "NoLeft", wxSize(), wxSize(60, 90)));
    // A theme reached by a path outside the themes folder.
    ASSERT_TRUE(WriteTabTheme(root.W() + "/tabmenu/Even", "Inner", wxSize(4, 90), wxSize(60, 90)));

    const struct
    {
        const char* theme;
        int state;          // expected state height; 0: no pieces
        bool right;         // right pieces expected
    } cases[] = {
        {"Even", 30, true}, {"Odd", 30, true},     {"Flat", 0, false}, {"NoRight", 30, false},
        {"Short", 30, false}, {"Tall", 20, true},  {"NoLeft", 0, false}, {"Missing", 0, false},
        {"../tabmenu/Even", 0, false}, {"Even/tabmenu/Inner", 0, false}, {"", 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.theme);
        CWebTabMenu menu;
        menu.Theme = c.theme;
        menu.LoadTheme();
        EXPECT_EQ(menu.StateHeight, c.state);
        EXPECT_EQ(menu.LeftNormal.IsOk(), c.state > 0);
        EXPECT_EQ(menu.LeftActive.IsOk(), c.state > 0);
        EXPECT_EQ(menu.RightNormal.IsOk(), c.right);
        EXPECT_EQ(menu.RightActive.IsOk(), c.right);
        if (c.state > 0)
        {
            EXPECT_EQ(menu.LeftNormal.GetHeight(), c.state);
            EXPECT_EQ(PixelAt(menu.LeftNormal, 0, 0), TabStateColour(true, 0));
            EXPECT_EQ(PixelAt(menu.LeftNormal, 0, c.state - 1), TabStateColour(true, 0));
            EXPECT_EQ(PixelAt(menu.LeftActive, 0, 0), TabStateColour(true, 2));
            EXPECT_EQ(PixelAt(menu.LeftActive, 0, c.state - 1), TabStateColour(true, 2));
        }
        if (c.right)
        {
            EXPECT_EQ(menu.RightNormal.GetSize(), wxSize(60, c.state));
            EXPECT_EQ(PixelAt(menu.RightNormal, 59, 0), TabStateColour(false, 0));
            // The right picture is cut by the left picture's thirds.
            EXPECT_EQ(PixelAt(menu.RightActive, 0, 0),
                      c.state == 20 ? TabStateColour(false, 1) : TabStateColour(false, 2));
        }
    }

    // The plain look keeps what an earlier theme loaded; a theme change
    // replaces it.
    CWebTabMenu menu;
    menu.Theme = "Even";
    menu.LoadTheme();
    menu.Theme = CWebTabMenu::UserDefinedTheme;
    menu.LoadTheme();
    EXPECT_EQ(menu.StateHeight, 30);
    menu.Theme = "Flat";
    menu.LoadTheme();
    EXPECT_EQ(menu.StateHeight, 0);
    EXPECT_FALSE(menu.LeftNormal.IsOk());
}

// A new menu: blue boxes outlined on three sides, white labels, 10 pixels
// in, a line along the bottom; the tab of a link to its own page in the
// active colours; a theme's pieces in place of the boxes.
TEST(WebTabMenu, CanvasPicture)
{
    REQUIRE_DISPLAY();
    ScratchFolder root{"orvelle-tabmenu-canvas"};
    MenuBarResourcesScope scope(root.W());
    ASSERT_TRUE(scope.Ready());
    ASSERT_TRUE(WriteTabTheme(root.W(), "Pieces", wxSize(4, 90), wxSize(300, 90)));
    TabMenuOnPage site(wxRect(20, 30, 400, 40));
    CWebTabMenu& menu = *site.menu;
    const wxColour border(85, 148, 210), box(111, 166, 222), active(98, 112, 128), white(255, 255, 255);

    const int height = TabExtent(menu, "Yy").GetHeight() + 7;
    const int first = TabExtent(menu, "Item 1").GetWidth() + 10;
    // The tabs stand a blank apart, each where its fractional place rounds
    // to, as in the page.
    const wxFont page = CPageFonts::PageFont(TabMenuFont(menu));
    const double blank = CPageTextDC::TextWidth(" ", page);
    const auto tabWidth = [&](const wxString& label) { return CPageTextDC::TextWidth(label, page) + 10; };
    const int x = 30, y = 40;
    const int second = static_cast<int>(std::lround(x + tabWidth("Item 1") + blank));
    wxImage picture = DrawMenuObject(menu, 20);
    // The list's bottom border runs under the tabs, not over their last row.
    ExpectPixels(picture, {{x, y, border},
                           {x + 2, y, border},
                           {x + first - 1, y + 5, border},
                           {x + 2, y + 3, box},
                           {x + first - 3, y + height - 3, box},
                           {x + 2, y + height - 1, box},
                           {x + first + 1, y + 5, white},
                           {second, y + 1, border},
                           {25, y + height, border},
                           {415, y + height, border},
                           {25, y + height + 1, white},
                           {x + 2, y - 2, white}});
    EXPECT_GT(TabInkOf(picture, wxRect(x + 2, y + 2, first - 4, height - 4), white, 60), 10) << "a white label";

    // The second tab links to the page that holds the menu, through a
    // popup window as well: it opens into the line under it.
    site.menu->Items[1] = "Item 2|javascript:popupwnd('" + TabMenuOnPage::PageLink(site.page)
                          + "','no','no','no','no','no','no','10','10','200','200')||";
    site.menu->Items[2] = "Item 3|" + TabMenuOnPage::PageLink(site.about) + "||";
    picture = DrawMenuObject(menu, 20);
    EXPECT_EQ(PixelAt(picture, second + 2, y + 3), active);
    EXPECT_EQ(PixelAt(picture, second + 2, y + height), active);
    EXPECT_EQ(PixelAt(picture, x + 2, y + 3), box);
    EXPECT_EQ(PixelAt(picture, x + 2, y + height), border);
    const int third = static_cast<int>(std::lround(x + tabWidth("Item 1") + tabWidth("Item 2") + 2 * blank));
    EXPECT_EQ(PixelAt(picture, third + 2, y + 3), box) << "a link to another page";

    // An empty label is a tab of its own; an empty list draws nothing.
    site.menu->Items.Clear();
    site.menu->Items.Add("||");
    picture = DrawMenuObject(menu, 20);
    EXPECT_EQ(PixelAt(picture, x + 2, y + 3), box);
    EXPECT_EQ(PixelAt(picture, x + TabExtent(menu, " ").GetWidth() + 9, y + 3), border);
    site.menu->Items.Clear();
    picture = DrawMenuObject(menu, 20);
    EXPECT_EQ(TabInkOf(picture, wxRect(0, 0, picture.GetWidth(), picture.GetHeight()), white, 0),
              picture.GetWidth() * picture.GetHeight());

    // Themed: the left piece, then the right end of the right piece.
    site.menu->Items.Add("Item 1||");
    site.menu->Items.Add("Item 2|" + TabMenuOnPage::PageLink(site.page) + "||");
    site.menu->Theme = "Pieces";
    site.menu->LoadTheme();
    site.menu->ShowBorderAtBottom = false;
    picture = DrawMenuObject(menu, 20);
    const int tab = TabExtent(menu, "Item 1").GetWidth() + 21;
    ExpectPixels(picture, {{x, y + 1, TabStateColour(true, 0)},
                           {x + 3, y + 1, TabStateColour(true, 0)},
                           {x + 4, y + 1, TabStateColour(false, 0)},
                           {x + 3 + tab, y + 1, TabStateColour(false, 0)},
                           {x + tab + 4, y + 1, TabStateColour(true, 2)},
                           {x + tab + 8, y + 1, TabStateColour(false, 2)},
                           {x + 2, y + TabExtent(menu, "Yy").GetHeight() + 9, white}});
}

// The menu grows to its tabs, never shrinks by itself, and applies no
// minimum without items.
TEST(WebTabMenu, SizeFollowsTheTabs)
{
    REQUIRE_DISPLAY();
    TabMenuOnPage site;
    CWebTabMenu& menu = *site.menu;
    CZelvanView view;
    menu.View = &view;
    const int gap = TabExtent(menu, "I").GetWidth();
    int width = 10 - gap;
    for (const char* text : {"Item 1", "Item 2", "Item 3", "Item 4"})
        width += TabExtent(menu, text).GetWidth() + gap + 11;
    const wxSize needed(width, TabExtent(menu, "Yy").GetHeight() + 7 + 10);
    EXPECT_EQ(menu.GetNeededSize(), needed);
    menu.MoveTo(wxRect(40, 50, 5, 5), &view);
    EXPECT_EQ(menu.Rect, wxRect(wxPoint(40, 50), needed));
    menu.MoveTo(wxRect(40, 50, needed.x + 30, needed.y + 8), &view);
    EXPECT_EQ(menu.Rect.GetSize(), needed + wxSize(30, 8));

    menu.Theme = "Anything";
    int themed = 10 - 4;
    for (const char* text : {"Item 1", "Item 2", "Item 3", "Item 4"})
        themed += TabExtent(menu, text).GetWidth() + 27;
    EXPECT_EQ(menu.GetNeededSize(), wxSize(themed, TabExtent(menu, "Yy").GetHeight() + 9 + 10));

    menu.Items.Clear();
    EXPECT_EQ(menu.GetNeededSize(), wxSize(0, 0));
    menu.MoveTo(wxRect(40, 50, 3, 4), &view);
    EXPECT_EQ(menu.Rect, wxRect(40, 50, 3, 4));

    // Counts and paddings far too large stay within bounds.
    menu.Items.Add("Item||");
    menu.MenuPaddingLeft = INT_MAX;
    menu.TabPaddingTop = INT_MAX;
    const wxSize huge = menu.GetNeededSize();
    EXPECT_GT(huge.x, 0);
    EXPECT_GT(huge.y, 0);
}

// A menu no view has painted yet (its page not shown) takes its tabs' size
// when refitted, so that its next move does not make it grow.
TEST(WebTabMenu, NotYetPaintedTakesItsSizeAtOnce)
{
    REQUIRE_DISPLAY();
    TabMenuOnPage site(wxRect(20, 30, 5, 5));
    CWebTabMenu& menu = *site.menu;
    ASSERT_EQ(menu.View, nullptr);
    const wxSize needed = menu.GetNeededSize();
    ASSERT_GT(needed.x, 5);
    menu.ResizeRectTracker();
    EXPECT_EQ(menu.Rect, wxRect(wxPoint(20, 30), needed));

    // Dragged to another place: the size stays.
    CZelvanView view;
    menu.MoveTo(wxRect(wxPoint(60, 70), menu.Rect.GetSize()), &view);
    EXPECT_EQ(menu.Rect, wxRect(wxPoint(60, 70), needed));

    // Larger tabs, still unpainted: the menu grows at once, never shrinks.
    menu.View = nullptr;
    menu.Items.Add("A much longer tab label||");
    const wxSize wider = menu.GetNeededSize();
    ASSERT_GT(wider.x, needed.x);
    menu.ResizeRectTracker();
    EXPECT_EQ(menu.Rect, wxRect(wxPoint(60, 70), wider));
    menu.Items.RemoveAt(menu.Items.GetCount() - 1);
    menu.ResizeRectTracker();
    EXPECT_EQ(menu.Rect.GetSize(), wider);
}

// The item dialog: Cancel leaves everything; OK takes the list, refits and
// is one undo step. A copy has its own theme pieces and the same identity.
TEST(WebTabMenu, ItemDialogAndCopies)
{
    REQUIRE_DISPLAY();
    ScratchFolder root{"orvelle-tabmenu-copies"};
    MenuBarResourcesScope scope(root.W());
    ASSERT_TRUE(WriteTabTheme(root.W(), "Blue", wxSize(4, 90), wxSize(60, 90)));
    TabMenuOnPage site;
    CWebTabMenu& menu = *site.menu;
    CZelvanView view;
    menu.View = &view;
    menu.MoveTo(wxRect(20, 30, 5, 5), &view);
    struct StandIn
    {
        static bool Edit(CZelvanDoc*, CZelvanPageItem*, wxArrayString& items, const wxString& title)
        {
            EXPECT_EQ(title, "Tab Menu Items");
            items.Add("A much longer tab than the others||||");
            return true;
        }
        static bool Cancel(CZelvanDoc*, CZelvanPageItem*, wxArrayString& items, const wxString&)
        {
            items.Clear();
            return false;
        }
    };
    const auto saved = wxNavigationBarItemsProperty::EditItems;
    site.doc.Modify(false);
    const size_t steps = site.page->Page.UndoList.size();
    wxNavigationBarItemsProperty::EditItems = &StandIn::Cancel;
    menu.OnEditProperties();
    EXPECT_EQ(menu.Items.GetCount(), 4u);
    EXPECT_FALSE(site.doc.IsModified());
    EXPECT_EQ(site.page->Page.UndoList.size(), steps);
    wxNavigationBarItemsProperty::EditItems = &StandIn::Edit;
    const int before = menu.Rect.width;
    menu.OnEditProperties();
    wxNavigationBarItemsProperty::EditItems = saved;
    EXPECT_EQ(menu.Items.GetCount(), 5u);
    EXPECT_GT(menu.Rect.width, before);
    EXPECT_EQ(menu.Rect.width, menu.GetNeededSize().x);
    EXPECT_TRUE(site.doc.IsModified());
    EXPECT_EQ(site.page->Page.UndoList.size(), steps + 1);

    menu.Items[0] = "Home|index.html|_blank|img0001.png|Title";
    menu.Theme = "Blue";
    menu.TabBackgroundColor = wxColour(1, 2, 3);
    menu.ActiveBold = true;
    menu.ThemeTabPaddingRight = 30;
    menu.TransparentBackground = false;
    menu.BackgroundColor = wxColour(9, 9, 9);
    std::unique_ptr<CZelvanObject> loose(menu.Clone(nullptr, nullptr));
    auto* copy = wxDynamicCast(loose.get(), CWebTabMenu);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name, "TabMenu1");
    EXPECT_EQ(copy->ObjectID, menu.ObjectID);
    EXPECT_EQ(copy->Rect, menu.Rect);
    EXPECT_EQ(copy->Items, menu.Items);
    EXPECT_EQ(copy->Theme, "Blue");
    EXPECT_EQ(copy->TabBackgroundColor, wxColour(1, 2, 3));
    EXPECT_TRUE(copy->ActiveBold);
    EXPECT_EQ(copy->ThemeTabPaddingRight, 30);
    EXPECT_FALSE(copy->TransparentBackground);
    EXPECT_EQ(copy->BackgroundColor, wxColour(9, 9, 9));
    EXPECT_EQ(copy->StateHeight, 30) << "its own pieces";
    EXPECT_TRUE(copy->RightActive.IsOk());

    // Placed in the document: its own name, the items' picture names
    // emptied and none handed out.
    CZelvanObject* placed = menu.Clone(&site.doc, site.page);
    EXPECT_EQ(placed->Name, "TabMenu1");
    auto* placedMenu = wxDynamicCast(placed, CWebTabMenu);
    ASSERT_NE(placedMenu, nullptr);
    EXPECT_EQ(placedMenu->Items[0], "Home|index.html|_blank||Title");
    wxArrayString names;
    placedMenu->GetGeneratedImageNames(names);
    EXPECT_TRUE(names.IsEmpty());
}

// Drawn with its tool: made at the pointer, sized to its tabs, with the
// page's font.
class TabMenuTool : public ToolTest
{
};

TEST_F(TabMenuTool, DraggingMakesAMenuThatFitsItsTabs)
{
    m_item->Page.FontName = "Verdana";
    m_item->Page.FontSize = 14;
    CBaseTool::g_toolType = 16057;
    Press(wxPoint(40, 50));
    Move(wxPoint(60, 55));
    Release(wxPoint(60, 55));
    ASSERT_FALSE(m_item->Page.Objects.empty());
    auto* menu = wxDynamicCast(m_item->Page.Objects.back(), CWebTabMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Name, "TabMenu1");
    EXPECT_EQ(menu->FontName, "Verdana");
    EXPECT_EQ(menu->FontSize, 14);
    EXPECT_EQ(menu->Rect.GetPosition(), wxPoint(40, 50));
    EXPECT_EQ(menu->Rect.GetSize(), menu->GetNeededSize()) << "refitted to the page's font";
}
