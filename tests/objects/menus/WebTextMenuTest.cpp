// The text menu: defaults and the tool's first use, the record byte for
// byte with its second copies, the minimum size and the handle rule, the
// canvas picture, the CSS and the fragment as exact text, the delimiters,
// links and the files a publishing copies.

#include "NavigationBarTestSupport.h"
#include "support/LogCapture.h"
#include "support/ArchiveBytes.h"
#include "support/FileTypesScope.h"
#include "support/PixelProbe.h"
#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "editor/EditorTestSite.h"
#include "editor/ZelvanView.h"
#include "foundation/FileVersions.h"
#include "objects/menus/NavigationBarItemsProperty.h"
#include "objects/menus/WebTextMenu.h"
#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"
#include "platform/TextMeasurer.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/font.h>

#include <cmath>
#include <memory>

using ArchiveBytes::ItemBytes;

namespace
{
// Hands StoreRecord just the CZelvanObject share of a text menu's record. The qualified call in
// Serialize bypasses virtual dispatch, so neither the bar's values nor the menu's own follow. The
// record test takes these bytes as its prefix and appends the other two parts itself.
struct TextMenuBasePartOf
{
    CWebTextMenu& menu;
    bool Serialize(wxSerialize& archive) { return menu.CZelvanObject::Serialize(archive); }
};

// Gives the menu values that mostly differ from its defaults, so that a field lost or swapped in
// the record shows up. TextMenuBarItems and TextMenuOwnItems repeat these values as literals: a
// change here must be made there as well, or the record test fails.
void FillTextMenu(CWebTextMenu& m)
{
    m.Rect = wxRect(5, 6, 300, 30);
    m.Name = "TextMenu1";
    m.Items.Clear();
    m.Items.Add("Home|index.html|||");
    // The bar after the backslash belongs to the label. An unescaped one would end the label field
    // at "A " and push the address, target and title one field along.
    m.Items.Add("A \\| B|http://example.com/|_blank||Tip");
    m.TextColor = wxColour(1, 2, 3);
    m.FontName = "Verdana";
    m.FontSize = 12;
    m.Bold = true;
    m.Italic = false;
    m.Layout = 1;
    m.Space = 5;
    m.HoverTextColor = wxColour(4, 5, 6);
    m.ReservedNumber = 7;
    m.ReservedFlag = true;
    m.ReservedText = "r";
    m.DelimiterStart = "<";
    m.DelimiterEnd = ">";
    m.IncludeDelimitersInLink = true;
    // Stored as the number 2 in the menu's own part of the record, which TextMenuOwnItems writes
    // as a literal.
    m.UnderlineMode = CWebTextMenu::UnderlineHover;
    m.DelimiterColor = wxColour(9, 9, 9);
}

// The navigation bar's values of the record as FillTextMenu sets them; bold
// as given.
ItemBytes TextMenuBarItems(bool bold)
{
    // The order of these calls is the order of the bytes, so values may not be regrouped. Those
    // that FillTextMenu does not set, such as the two button01.gif names, stand here as the
    // defaults a new menu carries.
    ItemBytes items;
    items.Color(1, 2, 3).Str("Verdana").Int(12).Bool(bold).Bool(false).Bool(false).Int(1).Int(5);
    items.Str("button01.gif").Int(0).Int(0).Color(4, 5, 6).Str("button01.gif").Int(7).Bool(true).Bool(false);
    items.NoColor().NoColor().Int(0).Int(500).Bool(false).Str("r");
    // The list goes out as its count, 2, followed by the item strings in their escaped form,
    // exactly as they are held in Items.
    items.Int(2).Str("Home|index.html|||").Str("A \\| B|http://example.com/|_blank||Tip").Bool(false);
    return items;
}

// The text menu's own values, with the second bold copy as given.
ItemBytes TextMenuOwnItems(bool bold)
{
    // Follows the bar's part directly. Bold appears here again, after the copy in the bar's part,
    // and the parameter lets a test make the two copies disagree.
    ItemBytes items;
    items.Str("<").Str(">").Bool(true).Bool(bold).Bool(false).Int(2).Color(9, 9, 9);
    return items;
}

// A document with one page and a text menu placed on it, for tests that need page context such as
// links, cloning and undo steps. The default box is 300 by 30 at (10, 20), and the expected markup
// and handle positions in the tests are derived from it.
struct TextMenuOnPage
{
    explicit TextMenuOnPage(const wxRect& rect = wxRect(10, 20, 300, 30))
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        menu = new CWebTextMenu(rect);
        doc.Add(page, menu);
        // Set after the menu is added, so that the name is known whatever adding it did. The
        // expected CSS selectors and the div's id contain it.
        menu->Name = "TextMenu1";
    }
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    CWebTextMenu* menu = nullptr; // owned by the page
};

// Rebuilds the font from the menu's public fields, so expected sizes follow any change a test
// makes to them. The underline is on in the Always mode alone, which is the default; a caller that
// needs plain text widths has to switch it off.
wxFont MenuFont(const CWebTextMenu& m)
{
    return wxFont(m.FontSize, wxFONTFAMILY_DEFAULT, m.Italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                  m.Bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, m.UnderlineMode == CWebTextMenu::UnderlineAlways,
                  m.FontName);
}

// Whole-pixel size of a text in the menu's font. Gaps and line heights are checked against it,
// whereas the minimum width is built from the fractional widths of CPageTextDC.
wxSize Extent(const CWebTextMenu& m, const wxString& text)
{
    return CTextMeasurer::TextExtent(text, MenuFont(m));
}
} // namespace

TEST(WebTextMenu, DefaultsAndTheToolsFirstUse)
{
    REQUIRE_DISPLAY();
    CWebTextMenu fresh;
    EXPECT_EQ(fresh.GetName(), "TextMenu");
    EXPECT_EQ(fresh.GetImageIndex(), 25);
    EXPECT_EQ(fresh.Items.GetCount(), 4u);
    EXPECT_EQ(fresh.Items[3], "Link 4||||");
    EXPECT_EQ(fresh.DelimiterStart, "[");
    EXPECT_EQ(fresh.DelimiterEnd, "]");
    EXPECT_EQ(fresh.DelimiterColor, wxColour(0, 0, 0));
    EXPECT_FALSE(fresh.IncludeDelimitersInLink);
    EXPECT_EQ(fresh.UnderlineMode, CWebTextMenu::UnderlineAlways);
    EXPECT_EQ(fresh.BackgroundMode, 2);
    EXPECT_EQ(fresh.Space, 2);
    EXPECT_EQ(fresh.FontName, "Arial");
    EXPECT_EQ(fresh.FontSize, 10);
    EXPECT_EQ(fresh.TextColor, wxColour(88, 88, 91));
    EXPECT_EQ(fresh.HoverTextColor, wxColour(88, 88, 91));
    EXPECT_EQ(fresh.GetHorizontalAlign(), 1);
    EXPECT_EQ(fresh.GetVerticalAlign(), 1);
    EXPECT_FALSE(fresh.UseDIV());
    EXPECT_TRUE(fresh.IncludePngFix());
    EXPECT_TRUE(fresh.GetDocumentReadyScript().empty());

    EditorTestSite site;
    // The page differs from the menu's defaults in font, size and text colour, so the expectations
    // after FirstUse can tell which values came from the page: font and size do, the page's text
    // colour goes to the delimiters, and the links keep 88, 88, 91.
    site.Page().FontName = "Verdana";
    site.Page().FontSize = 12;
    site.Page().DefaultTextColor = wxColour(255, 0, 0);
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16044);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebTextMenu");
    EXPECT_EQ(kind->TypeName, "TextMenu");
    EXPECT_EQ(kind->ImageIndex, 25);
    // A box of 5 by 5 cannot hold the four links, so the size expected below can come about only
    // through the refit.
    CZelvanObject* object = CObjectKindRegistry::Get().CreateObjectForTool(16044, wxRect(10, 10, 5, 5), site.view);
    auto* menu = site.Add(dynamic_cast<CWebTextMenu*>(object));
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(kind->FirstUse, nullptr);
    EXPECT_TRUE(kind->FirstUse(menu, site.view));
    EXPECT_EQ(menu->FontName, "Verdana");
    EXPECT_EQ(menu->FontSize, 12);
    EXPECT_EQ(menu->TextColor, wxColour(88, 88, 91));
    EXPECT_EQ(menu->DelimiterColor, wxColour(255, 0, 0));
    EXPECT_EQ(menu->BackgroundMode, 2);
    // Measured after FirstUse, because the minimum depends on the font and the gap that the first
    // use has just changed.
    const wxSize minimum = menu->CalculateMinSize();
    EXPECT_EQ(menu->Rect, wxRect(wxPoint(10, 10), minimum)) << "refitted to its text";
    EXPECT_EQ(menu->Space, Extent(*menu, " ").GetWidth()) << "the gap is a blank";
}

TEST(WebTextMenu, RecordBytesAndSecondCopies)
{
    CWebTextMenu menu;
    FillTextMenu(menu);
    TextMenuBasePartOf basePart{menu};
    // The expected record is joined from three parts in fixed order: the base object, the bar's
    // values, the menu's own values.
    const ArchiveBytes::Bytes baseBytes = StoreRecord(basePart, BodyVersionCurrent);
    ArchiveBytes::Bytes expected = baseBytes;
    ArchiveBytes::Append(expected, TextMenuBarItems(true).Get());
    ArchiveBytes::Append(expected, TextMenuOwnItems(true).Get());
    const ArchiveBytes::Bytes written = StoreRecord(menu, BodyVersionCurrent);
    EXPECT_EQ(written, expected);

    CWebTextMenu read;
    ASSERT_TRUE(LoadRecord(written, read, BodyVersionCurrent));
    EXPECT_EQ(read.Items, menu.Items);
    EXPECT_EQ(read.FontName, "Verdana");
    EXPECT_EQ(read.Layout, 1);
    EXPECT_EQ(read.Space, 5);
    EXPECT_EQ(read.ReservedText, "r");
    EXPECT_EQ(read.DelimiterStart, "<");
    EXPECT_EQ(read.DelimiterEnd, ">");
    EXPECT_TRUE(read.IncludeDelimitersInLink);
    EXPECT_EQ(read.UnderlineMode, CWebTextMenu::UnderlineHover);
    EXPECT_EQ(read.DelimiterColor, wxColour(9, 9, 9));
    // Storing the loaded menu again also covers the values that have no expectation of their own
    // above: one that was read wrongly would change the bytes.
    EXPECT_EQ(StoreRecord(read, BodyVersionCurrent), written);

    // The bar's bold says off, the second copy on: the second copy wins.
    ArchiveBytes::Bytes crafted = baseBytes;
    // The base part is reused unchanged, so the two bold flags are the one contradiction in this
    // record. The menu's own part is read after the bar's, and its flag has to overwrite the
    // earlier one.
    ArchiveBytes::Append(crafted, TextMenuBarItems(false).Get());
    ArchiveBytes::Append(crafted, TextMenuOwnItems(true).Get());
    CWebTextMenu second;
    ASSERT_TRUE(LoadRecord(crafted, second, BodyVersionCurrent));
    EXPECT_TRUE(second.Bold);

    // Three places to cut: one byte before the end, exactly where the menu's own values begin, and
    // two bytes into the bar's values. The second matters most, since the record up to there is a
    // complete bar and must still be refused as a text menu.
    for (size_t cut : {written.size() - 1, written.size() - TextMenuOwnItems(true).Get().size(), baseBytes.size() + 2})
    {
        SCOPED_TRACE(cut);
        CWebTextMenu broken;
        EXPECT_FALSE(LoadRecord(ArchiveBytes::Bytes(written.begin(), written.begin() + cut), broken,
                                BodyVersionCurrent));
    }
}

// Opening a site reads no button picture: a text menu never asks for the
// bar's stock picture, and a bar reads it on first use, as it is then.
TEST(WebTextMenu, OpeningReadsNoButtonPicture)
{
    REQUIRE_DISPLAY();
    ScratchFolder resources{"orvelle-textmenu-res"};
    ASSERT_TRUE(wxFileName::Mkdir(resources.W("navbar"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString stock = resources.W("navbar/button01.gif");
    // This is the picture name a default bar stores, so a bar that loads its picture finds this
    // file. Its size of 100 by 26 serves to recognise it later.
    ASSERT_TRUE(WriteSolidPicture(stock, 100, 26, *wxRED));
    MenuBarResourcesScope scope(resources.W());
    ASSERT_TRUE(scope.Ready());

    CWebTextMenu menu;
    FillTextMenu(menu);
    CWebTextMenu read;
    ASSERT_TRUE(LoadRecord(StoreRecord(menu, BodyVersionCurrent), read, BodyVersionCurrent));
    EXPECT_FALSE(read.NormalImage.IsOk()) << "the text menu read the bar's picture";
    EXPECT_FALSE(read.HoverImage.IsOk());
    // Measuring the menu reads no picture either.
    EXPECT_EQ(read.CalculateMinSize(), menu.CalculateMinSize());
    EXPECT_FALSE(read.NormalImage.IsOk());

    CWebNavigationBar bar;
    CWebNavigationBar readBar;
    ASSERT_TRUE(LoadRecord(StoreRecord(bar, BodyVersionCurrent), readBar, BodyVersionCurrent));
    EXPECT_FALSE(readBar.NormalImage.IsOk());
    // The picture changed after the site was opened: the bar uses the new one.
    ASSERT_TRUE(WriteSolidPicture(stock, 60, 20, *wxGREEN));
    // The size tells when the file was read: 100 by 26 would mean a picture kept from loading
    // time, 60 by 20 means it was read by this call.
    EXPECT_EQ(readBar.GetButtonSize(), wxSize(60, 20));
    EXPECT_TRUE(readBar.NormalImage.IsOk());
}

// The minimum size of the text, the handle rule and the refit after the
// items command.
TEST(WebTextMenu, MinimumSizeAndHandles)
{
    REQUIRE_DISPLAY();
    TextMenuOnPage site;
    CWebTextMenu& menu = *site.menu;
    CZelvanView view;
    const int blank = Extent(menu, " ").GetWidth();
    // unused
    menu.Space = blank;
    // The widths the page gives the links, each with its gap (the last
    // one's too); the heights the menu font measures.
    wxFont page = CPageFonts::PageFont(MenuFont(menu));
    // MenuFont underlines in the default Always mode; the widths are to be those of the plain
    // text.
    page.SetUnderlined(false);
    double width = 0, widest = 0;
    int height = 0, tallest = 0;
    for (const char* text : {"[Link 1]", "[Link 2]", "[Link 3]", "[Link 4]"})
    {
        const double words = CPageTextDC::TextWidth(text, page);
        const wxSize extent = Extent(menu, text);
        width += words;
        height += extent.GetHeight();
        tallest = std::max(tallest, extent.GetHeight());
        widest = std::max(widest, words);
    }
    EXPECT_GT(width, 100);
    // The fractional widths are added first and rounded up once. Four links of 40.3 pixels make
    // 161.2 and so 162, where rounding each would give 164. Four gaps and 2 pixels are added to
    // that, and the height is the tallest link plus 2.
    EXPECT_EQ(menu.CalculateMinSize(), wxSize(static_cast<int>(std::ceil(width)) + 4 * blank + 2, tallest + 2));
    menu.Layout = 1;
    // Stacked links need the widest one plus 2 and no gap. In height, each of the four adds its
    // own extent and 1 pixel, with 1 more for the whole: four links of 16 pixels give 64 + 4 + 1 =
    // 69.
    EXPECT_EQ(menu.CalculateMinSize(), wxSize(static_cast<int>(std::ceil(widest)) + 2, height + 4 + 1));
    menu.Layout = 0;
    const wxSize minimum = menu.CalculateMinSize();

    // The left handle dragged inward past the minimum keeps x; outward
    // enlarges; the top handle likewise.
    menu.MoveTo(wxRect(40, 20, 10, 60), &view);
    // The requested width of 10 is below the minimum, so x returns from 40 to the old 10 and the
    // width becomes the minimum. The height of 60 is large enough and is taken as asked.
    EXPECT_EQ(menu.Rect, wxRect(10, 20, minimum.x, 60));
    // Both axes in one move, each judged by itself: the width is above the minimum, so x = 5 is
    // accepted, while the height of 3 is too small, so y stays at 20 and the height becomes the
    // minimum.
    menu.MoveTo(wxRect(5, 50, minimum.x + 40, 3), &view);
    EXPECT_EQ(menu.Rect, wxRect(5, 20, minimum.x + 40, minimum.y));

    // An empty start delimiter: a smaller minimum, the rectangle stays.
    menu.DelimiterStart.clear();
    // A smaller minimum is merely a lower limit: moving the menu to its own rectangle must not
    // pull the extra 40 pixels back in.
    EXPECT_LT(menu.CalculateMinSize().x, minimum.x);
    menu.MoveTo(menu.Rect, &view);
    EXPECT_EQ(menu.Rect.width, minimum.x + 40);

    CWebTextMenu none;
    none.Items.Clear();
    // Without items there is no text to measure, and the minimum is a fixed 10 by 10 instead of
    // zero.
    EXPECT_EQ(none.CalculateMinSize(), wxSize(10, 10));

    // The items command: Cancel changes nothing, OK refits and is one step.
    struct StandIn
    {
        // Takes the place of the modal item dialog, which a test cannot answer. It changes the
        // list it is given and returns true, which the command treats as OK.
        static bool Edit(CZelvanDoc*, CZelvanPageItem*, wxArrayString& items, const wxString& title)
        {
            EXPECT_EQ(title, "Text Menu Items");
            items.Add("A much longer link than the others||||");
            return true;
        }
        static bool Cancel(CZelvanDoc*, CZelvanPageItem*, wxArrayString&, const wxString&) { return false; }
    };
    // EditItems is a function pointer shared by the whole program, so it has to be put back for
    // later tests. The checks up to that point are EXPECTs: a failing ASSERT would leave the test
    // early and skip the restoring line.
    const auto saved = wxNavigationBarItemsProperty::EditItems;
    menu.View = &view;
    // Building the page may already have marked the document as modified. Clearing the flag and
    // noting the undo count ties the results below to the two commands.
    site.doc.Modify(false);
    const size_t steps = site.page->Page.UndoList.size();
    wxNavigationBarItemsProperty::EditItems = &StandIn::Cancel;
    menu.OnEditProperties();
    EXPECT_FALSE(site.doc.IsModified());
    EXPECT_EQ(site.page->Page.UndoList.size(), steps);
    wxNavigationBarItemsProperty::EditItems = &StandIn::Edit;
    // The box is still wider than its old minimum, so the added label has to use up that slack
    // before the width grows. Afterwards the width equals the new minimum exactly.
    const int before = menu.Rect.width;
    menu.OnEditProperties();
    wxNavigationBarItemsProperty::EditItems = saved;
    EXPECT_EQ(menu.Items.GetCount(), 5u);
    EXPECT_GT(menu.Rect.width, before);
    EXPECT_EQ(menu.Rect.width, menu.CalculateMinSize().x);
    EXPECT_TRUE(site.doc.IsModified());
    EXPECT_EQ(site.page->Page.UndoList.size(), steps + 1);
}

TEST(WebTextMenu, CanvasPicture)
{
    REQUIRE_DISPLAY();
    auto paint = [](CWebTextMenu& m) { return PaintOnWhite(320, 120, [&](wxDC& dc) { m.Draw(&dc); }); };
    // Counts the pixels within a tolerance of 40 around a colour. Smoothed glyph edges blend into
    // the background and may fall outside it, so the callers ask for a few pixels and not for an
    // exact number. An area with no width or height counts as 0.
    auto inkOf = [](const wxImage& image, const wxRect& area, const wxColour& colour) {
        int count = 0;
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x)
                if (ColourNear(PixelAt(image, x, y), colour, 40))
                    ++count;
        return count;
    };
    CWebTextMenu menu(wxRect(10, 10, 300, 40));
    menu.FontSize = 14;
    menu.Items.Clear();
    menu.Items.Add("WWW||||");
    // Red delimiters and blue links let each pixel be assigned to its part of the text.
    menu.DelimiterColor = wxColour(255, 0, 0);
    menu.TextColor = wxColour(0, 0, 255);
    menu.HorizontalAlign = 0;
    // The row starts at x = 10 here, so the start delimiter covers 10 to 10 + start and the link
    // follows directly. The areas below are cut at these borders.
    const int start = Extent(menu, "[").GetWidth();
    const int text = Extent(menu, "WWW").GetWidth();
    const wxImage picture = paint(menu);
    EXPECT_GT(inkOf(picture, wxRect(10, 10, start, 30), wxColour(255, 0, 0)), 3) << "the start delimiter in red";
    EXPECT_GT(inkOf(picture, wxRect(10 + start, 10, text, 30), wxColour(0, 0, 255)), 10) << "the link in blue";
    EXPECT_EQ(inkOf(picture, wxRect(10 + start, 10, text, 30), wxColour(255, 0, 0)), 0);
    // The end delimiter is looked for in a strip as wide as the start delimiter plus 2 pixels of
    // slack.
    EXPECT_GT(inkOf(picture, wxRect(10 + start + text, 10, start + 2, 30), wxColour(255, 0, 0)), 3) << "the end";
    EXPECT_EQ(PixelAt(picture, 300, 45), wxColour(255, 255, 255)) << "transparent";

    // A horizontal menu's row of links, each with its gap, stands in the box
    // as the alignment says (the page's text-align): left, right (the gaps
    // before the links, as its CSS puts them) or centred, the default.
    EXPECT_GT(inkOf(picture, wxRect(10, 10, 3, 30), wxColour(255, 0, 0)), 0);
    const int blank = Extent(menu, " ").GetWidth();
    const int whole = Extent(menu, "[WWW]").GetWidth();
    // Expected start of the row for each alignment. Flush right, the gap lies before the link, so
    // the text ends at the box's edge, 310. Centred, the gap after the link counts as part of the
    // row: with a text of 60 and a blank of 4, the row starts at 10 + (300 - 60 - 4) / 2 = 128.
    const struct
    {
        int alignment;
        int left;  // where the start delimiter stands
    } rows[] = {{2, 310 - whole}, {1, 10 + (300 - whole - blank) / 2}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.alignment);
        menu.HorizontalAlign = row.alignment;
        const wxImage aligned = paint(menu);
        // The empty area ends 2 pixels before the expected start: for a start at 128 it runs from
        // 10 up to 126. This leaves room for rounding in the placement.
        EXPECT_EQ(inkOf(aligned, wxRect(10, 10, row.left - 12, 30), wxColour(255, 0, 0)), 0);
        EXPECT_EQ(inkOf(aligned, wxRect(10, 10, row.left - 12, 30), wxColour(0, 0, 255)), 0);
        EXPECT_GT(inkOf(aligned, wxRect(row.left - 2, 10, start + 3, 30), wxColour(255, 0, 0)), 3);
        EXPECT_GT(inkOf(aligned, wxRect(row.left + start, 10, text, 30), wxColour(0, 0, 255)), 10);
        // Looks at the rest of the box from 3 pixels after the text. For the right-aligned row
        // that width comes out as -3, so nothing is counted there.
        EXPECT_EQ(inkOf(aligned, wxRect(row.left + whole + 3, 10, 310 - row.left - whole - 3, 30),
                        wxColour(255, 0, 0)),
                  0);
    }
    menu.HorizontalAlign = 2;

    // A solid fill; a vertical menu aligned right draws its link at the
    // right edge.
    menu.BackgroundMode = 0;
    menu.BackgroundColor = wxColour(0, 255, 0);
    menu.Layout = 1;
    menu.HorizontalAlign = 2;
    const wxImage right = paint(menu);
    // A point near the lower left corner of the box, away from the link at the upper right, so its
    // colour is that of the fill.
    EXPECT_EQ(PixelAt(right, 12, 45), wxColour(0, 255, 0));
    EXPECT_GT(inkOf(right, wxRect(310 - whole, 10, whole, 30), wxColour(0, 0, 255)), 10);
    EXPECT_EQ(inkOf(right, wxRect(10, 10, 300 - whole - 2, 30), wxColour(0, 0, 255)), 0);

    // Underlined only in the Always mode: the underline row of the link.
    const int dots = Extent(menu, "...").GetWidth();
    // Counts rows in which blue covers more than three quarters of the link's width. The label
    // "..." is used with it because dots leave most of their own row empty: at a width of 16, a
    // row needs more than 12 blue pixels, which an underline reaches and the dots do not.
    auto rowsWithInk = [&](const wxImage& image) {
        int rows = 0;
        for (int y = 10; y < 50; ++y)
            if (inkOf(image, wxRect(10 + start, y, dots, 1), wxColour(0, 0, 255)) > dots * 3 / 4)
                ++rows;
        return rows;
    };
    menu.BackgroundMode = 2;
    menu.Layout = 0;
    menu.HorizontalAlign = 0;
    menu.Items[0] = "...||||";
    EXPECT_GT(rowsWithInk(paint(menu)), 0) << "Always";
    menu.UnderlineMode = CWebTextMenu::UnderlineHover;
    EXPECT_EQ(rowsWithInk(paint(menu)), 0) << "Hover Only";

    // The underline as the browser draws the link's: one whole row a pixel
    // under the baseline, under the link and not under its delimiters.
    menu.UnderlineMode = CWebTextMenu::UnderlineAlways;
    const CPageTextDC::LineMetrics metrics = CPageTextDC::Metrics(CPageFonts::PageFont(MenuFont(menu)));
    // Half the line gap and the ascent lead from the top of the box at 10 to the baseline. With a
    // gap of 1 and an ascent of 17 the row is 10 + 0 + 17 + 1 = 28, as the integer division drops
    // the half pixel.
    const int row = 10 + metrics.LineGap / 2 + metrics.Ascent + 1;
    const wxImage underlined = paint(menu);
    EXPECT_EQ(rowsWithInk(underlined), 1);
    EXPECT_GT(inkOf(underlined, wxRect(10 + start, row, dots, 1), wxColour(0, 0, 255)), dots * 3 / 4);
    EXPECT_LE(inkOf(underlined, wxRect(10, row, start, 1), wxColour(255, 0, 0)), 2) << "the delimiter's stem only";

    // Many links and a huge font are drawn safely.
    CWebTextMenu wild(wxRect(10, 10, 300, 40));
    for (int i = 0; i < 5000; ++i)
        wild.Items.Add("x||||");
    // Close to the largest 32-bit int, 2,147,483,647, so even doubling it would overflow. The
    // picture is not examined: the test passes when Draw returns.
    wild.FontSize = 2000000000;
    paint(wild);
}

TEST(WebTextMenu, CssAndFragmentAsExactText)
{
    REQUIRE_DISPLAY();
    TextMenuOnPage site;
    CWebTextMenu& menu = *site.menu;
    const int blank = Extent(menu, " ").GetWidth();
    // The block's colour is the delimiter colour, because the delimiters are plain text of the
    // block while the links get a rule of their own. The size of 10 points becomes 13px: 10 * 96 /
    // 72 = 13.3.
    const wxString block = "#TextMenu1\r\n{\r\n"
                           "   color: #000000;\r\n"
                           "   font-family: Arial, sans-serif;\r\n"
                           "   font-size: 13px;\r\n"
                           "   font-weight: normal;\r\n"
                           "   font-style: normal;\r\n"
                           "   margin: 0;\r\n"
                           "   padding: 0;\r\n"
                           "   text-align: center;\r\n"
                           "}\r\n";
    // Builds the two link rules for a pair of text decorations. #58585B is the default link colour
    // 88, 88, 91 in hexadecimal.
    auto links = [](const char* normal, const char* hover) {
        return wxString("#TextMenu1 a\r\n{\r\n   color: #58585B;\r\n   text-decoration: ") + normal +
               ";\r\n}\r\n#TextMenu1 a:hover\r\n{\r\n   color: #58585B;\r\n   text-decoration: " + hover +
               ";\r\n}\r\n";
    };
    // The gap is a right margin on each span, as wide as a blank in the menu's font. The test
    // never sets Space itself.
    const wxString spans =
        wxString::Format("#TextMenu1 span\r\n{\r\n   white-space: pre;\r\n   margin: 0px %dpx 0px 0px;\r\n}\r\n", blank);
    EXPECT_EQ(menu.GetCSS(), block + links("underline", "underline") + spans);
    // The items have no address, so their anchors carry no href. The position and z-index stay as
    // $...$ placeholders in the fragment. With false the positioned div is included; with true, as
    // used further down, the spans come alone.
    EXPECT_EQ(menu.GetHTMLCode(false),
              "<div id=\"TextMenu1\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:300px;height:30px;"
              "z-index:$Z_INDEX$\">\r\n"
              "<span>[<a>Link 1</a>]</span><span>[<a>Link 2</a>]</span>"
              "<span>[<a>Link 3</a>]</span><span>[<a>Link 4</a>]</span></div>");

    // The underline modes.
    const struct
    {
        int mode;
        const char* normal;
        const char* hover;
    } modes[] = {{0, "none", "none"}, {1, "underline", "underline"}, {2, "none", "underline"}};
    for (const auto& row : modes)
    {
        SCOPED_TRACE(row.mode);
        menu.UnderlineMode = row.mode;
        EXPECT_NE(menu.GetCSS().Find(links(row.normal, row.hover)), wxNOT_FOUND);
    }
    // The loop leaves the mode at 2, so the default is restored for the checks that follow.
    menu.UnderlineMode = CWebTextMenu::UnderlineAlways;

    // Right alignment puts the gap on the left; the row stands right.
    menu.HorizontalAlign = 2;
    EXPECT_NE(menu.GetCSS().Find(wxString::Format("   margin: 0px 0px 0px %dpx;\r\n", blank)), wxNOT_FOUND);
    EXPECT_NE(menu.GetCSS().Find("   padding: 0;\r\n   text-align: right;\r\n}\r\n"), wxNOT_FOUND);
    menu.HorizontalAlign = 0;
    EXPECT_NE(menu.GetCSS().Find("   padding: 0;\r\n   text-align: left;\r\n}\r\n"), wxNOT_FOUND);
    menu.HorizontalAlign = 2;

    // Vertical: spans as blocks with the line height of "Yy", the links
    // aligned, a line end after each span.
    menu.Layout = 1;
    // The alignment is still 2, yet the vertical layout writes no side gap: each block gets 1
    // pixel below it, the same pixel per link that the minimum height counts.
    const wxString css = menu.GetCSS();
    EXPECT_NE(css.Find("   padding: 0;\r\n   text-align: right;\r\n}\r\n"), wxNOT_FOUND);
    EXPECT_NE(css.Find(wxString::Format("#TextMenu1 span\r\n{\r\n   white-space: pre;\r\n   display: block;\r\n   margin: 0px 0px 1px 0px;\r\n"
                                        "   line-height: %dpx;\r\n}\r\n",
                                        Extent(menu, "Yy").GetHeight())),
              wxNOT_FOUND)
        << css;
    menu.HorizontalAlign = 7;
    EXPECT_NE(menu.GetCSS().Find("   text-align: left;\r\n"), wxNOT_FOUND) << "any other value is left";
    EXPECT_NE(menu.GetHTMLCode(true).Find("Link 1</a>]</span>\r\n<span>["), wxNOT_FOUND);

    // Delimiters inside the links; delimiters and hostile fields escaped;
    // a "file://" link points where the file is copied.
    FileTypesScope types({"pdf|files", "png|images"});
    menu.Layout = 0;
    menu.IncludeDelimitersInLink = true;
    // Quotes, angle brackets and ampersands in the delimiters show that these are escaped like the
    // labels, both inside and outside the link.
    menu.DelimiterStart = "\"<";
    menu.DelimiterEnd = ">&";
    menu.Items.Clear();
    // Fields in order: label, address, target, picture name, title. Each text field holds
    // characters that would break out of its attribute or tag if written raw; the picture name
    // must not appear in the output at all.
    menu.Items.Add("A & B|page.html?a=1&b=\"2\"|\"><b>|img0001.png|Say \"hi\"");
    // The linked file is there: a missing one leaves its link out.
    const wxString docFolder = wxFileName::CreateTempFileName("textmenudoc");
    // CreateTempFileName creates an empty file to reserve the name, and that file has to go before
    // a folder can take its place.
    wxRemoveFile(docFolder);
    ASSERT_TRUE(wxFileName::Mkdir(docFolder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFile().Create(docFolder + "/my doc.pdf", true));
    // Deletes the folder when the test's scope ends. It must live that long, because each later
    // call of GetHTMLCode writes the link only while the file exists.
    struct RemoveFolder
    {
        wxString path;
        ~RemoveFolder() { wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE); }
    } removeDocFolder{docFolder};
    menu.Items.Add("Doc|file://" + docFolder + "/my doc.pdf|||");
    menu.Visible = false;
    // These two are markup supplied for the page and are written as they stand, outside the div;
    // unlike the labels they are not escaped.
    menu.BeforeTagHTML = "<!--b-->";
    menu.AfterTagHTML = "<!--a-->";
    // The label "A & B" between the delimiters \"< and >& becomes one escaped text inside the
    // anchor. The blank in the linked file's name turns into %20, and the folder it came from is
    // replaced by ./files.
    EXPECT_EQ(menu.GetHTMLCode(false),
              "<!--b--><div id=\"TextMenu1\" style=\"position:absolute;visibility:hidden;left:$LEFT$px;top:$TOP$px;"
              "width:300px;height:30px;z-index:$Z_INDEX$\">\r\n"
              "<span><a href=\"page.html?a=1&amp;b=&quot;2&quot;\" target=\"&quot;&gt;&lt;b&gt;\" "
              "title=\"Say &quot;hi&quot;\">&quot;&lt;A &amp; B&gt;&amp;</a></span>"
              "<span><a href=\"./files/my%20doc.pdf\">&quot;&lt;Doc&gt;&amp;</a></span></div><!--a-->");
    menu.IncludeDelimitersInLink = false;
    EXPECT_NE(menu.GetHTMLCode(true).Find("<span>&quot;&lt;<a href=\"./files/my%20doc.pdf\">Doc</a>&gt;&amp;</span>"),
              wxNOT_FOUND);
    menu.DelimiterStart.clear();
    menu.DelimiterEnd.clear();
    EXPECT_NE(menu.GetHTMLCode(true).Find("<span><a href=\"./files/my%20doc.pdf\">Doc</a></span>"), wxNOT_FOUND);
    menu.Items.Clear();
    EXPECT_EQ(menu.GetHTMLCode(true), "");

    // Backgrounds: a solid colour, a picture with its place (no colour).
    menu.BackgroundMode = 0;
    menu.BackgroundColor = wxColour(1, 2, 3);
    EXPECT_NE(menu.GetCSS().Find("{\r\n   background: #010203;\r\n   color: #000000;"), wxNOT_FOUND);
    menu.BackgroundMode = 1;
    menu.BackgroundImage = "/tmp/pics/my back.png";
    // Repeat 1 becomes repeat-x, and the places 1 and 2 become center and bottom.
    // HorizontalAlignment places the picture; the similarly named HorizontalAlign, used above,
    // aligns the links.
    menu.Repeat = 1;
    menu.HorizontalAlignment = 1;
    menu.VerticalAlignment = 2;
    EXPECT_NE(menu.GetCSS().Find("{\r\n   background-image:url(images/my%20back.png);\r\n"
                                 "   background-repeat:repeat-x;\r\n"
                                 "   background-position:center bottom;\r\n   color: #000000;"),
              wxNOT_FOUND)
        << menu.GetCSS();
    menu.Repeat = 9;
    EXPECT_EQ(menu.GetCSS().Find("background-repeat"), wxNOT_FOUND) << "a value out of range writes nothing";
    menu.Opacity = 50;
    EXPECT_NE(menu.GetCSS().Find("opacity"), wxNOT_FOUND);
}

TEST(WebTextMenu, LinksCopiesAndFiles)
{
    TextMenuOnPage site;
    CWebTextMenu& menu = *site.menu;
    FillTextMenu(menu);
    menu.Items[0] = "Home|index.html|_top|img0003.png|Start";
    // An address with a bar in it: SetURL has to escape it, or "y.html" would be read as the
    // target. GetURL removes the escape again, so callers see the address they set.
    wxString url = "x|y.html";
    menu.SetURL(0, url);
    EXPECT_EQ(menu.Items[0], "Home|x\\|y.html|_top|img0003.png|Start");
    EXPECT_EQ(menu.GetURL(0), "x|y.html");
    EXPECT_EQ(menu.GetURLCount(), 2);
    EXPECT_FALSE(menu.IncludePopupScript());
    menu.Items.Add("P|javascript:popupwnd('a.html')||");
    EXPECT_TRUE(menu.IncludePopupScript());

    menu.GroupID = 2;
    const int id = menu.ObjectID;
    // A copy placed in the document keeps the identity, name and group of its source. Of the
    // item's five fields only the picture name is dropped.
    CZelvanObject* placed = menu.Clone(&site.doc, site.page);
    auto* copy = wxDynamicCast(placed, CWebTextMenu);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ObjectID, id);
    EXPECT_EQ(copy->Name, "TextMenu1");
    EXPECT_EQ(copy->GroupID, 2);
    EXPECT_EQ(copy->Items[0], "Home|x\\|y.html|_top||Start") << "the picture name is cleared";
    EXPECT_EQ(copy->FontName, "Verdana");
    EXPECT_EQ(copy->TextColor, wxColour(1, 2, 3));
    EXPECT_EQ(copy->HoverTextColor, wxColour(4, 5, 6));
    EXPECT_EQ(copy->DelimiterStart, "<");
    EXPECT_EQ(copy->DelimiterColor, wxColour(9, 9, 9));
    EXPECT_EQ(copy->UnderlineMode, CWebTextMenu::UnderlineHover);
    EXPECT_EQ(copy->Layout, 1);
    EXPECT_EQ(copy->ReservedText, "r");

    // Publishing copies linked files and the background picture, whatever
    // the fill mode.
    const wxString root = wxFileName::CreateTempFileName("textmenu");
    wxRemoveFile(root);
    ASSERT_TRUE(wxFileName::Mkdir(root + "/source", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(root + "/out", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    {
        // The inner braces close both files before publishing starts, so their contents are
        // written out by the time they are copied.
        wxFile pdf(root + "/source/doc.pdf", wxFile::write);
        pdf.Write("pdf");
        wxFile png(root + "/source/back.png", wxFile::write);
        png.Write("png");
    }
    // Maps extensions to the folders used in publishing: a pdf goes to files, a png to images. The
    // paths expected below depend on it.
    FileTypesScope types({"pdf|files", "png|images"});
    wxString out = root + "/out";
    menu.Items.Add("Doc|file://" + root + "/source/doc.pdf|||");
    menu.BackgroundMode = 2;
    menu.BackgroundImage = root + "/source/back.png";
    EXPECT_TRUE(menu.CopyObjectSpecificFiles(out, true));
    EXPECT_TRUE(wxFileExists(root + "/out/files/doc.pdf"));
    EXPECT_TRUE(wxFileExists(root + "/out/images/back.png"));
    menu.BackgroundImage = root + "/source/none.png";
    // A local picture that does not exist makes the call fail, whereas the web address after it
    // has nothing to copy and succeeds.
    EXPECT_FALSE(menu.CopyObjectSpecificFiles(out, true));
    menu.BackgroundImage = "https://example.com/b.png";
    EXPECT_TRUE(menu.CopyObjectSpecificFiles(out, true));
    // A link to a file that is gone fails the menu and is named; the files
    // of the other links are still copied.
    wxRemoveFile(root + "/out/files/doc.pdf");
    // Put at the front so that the missing file is met before the existing one. The copy found
    // afterwards proves that the loop goes on after a failure, as the earlier copy was deleted
    // first.
    menu.Items.Insert("Gone|file://" + root + "/source/gone.pdf|||", 0);
    {
        LogCapture log;
        EXPECT_FALSE(menu.CopyObjectSpecificFiles(out, true));
        EXPECT_EQ(log.Errors(), wxArrayString(1, "The file \"" + root +
                                                     "/source/gone.pdf\" that a link points to does not exist."));
    }
    EXPECT_TRUE(wxFileExists(root + "/out/files/doc.pdf"));

    // The item whose file is gone stays as text without an address; the
    // other keeps its link.
    menu.Items.Clear();
    menu.Items.Add("Gone|file://" + root + "/source/gone.pdf|_blank||Was");
    menu.Items.Add("Doc|file://" + root + "/source/doc.pdf|_blank||");
    wxRemoveFile(root + "/out/files/doc.pdf");
    {
        // The failure is expected here and its message was checked above, so logging is silenced
        // for this scope.
        wxLogNull quiet;
        EXPECT_FALSE(menu.CopyObjectSpecificFiles(out, true));
    }
    EXPECT_TRUE(wxFileExists(root + "/out/files/doc.pdf"));
    EXPECT_FALSE(wxFileExists(root + "/out/files/gone.pdf"));
    // The missing file costs the link its href and its target too, while the title stays.
    // FillTextMenu chose the vertical layout, hence the line end after each span.
    EXPECT_EQ(menu.GetHTMLCode(true), "<span><a title=\"Was\">&lt;Gone&gt;</a></span>\r\n"
                                      "<span><a href=\"./files/doc.pdf\" target=\"_blank\">&lt;Doc&gt;</a></span>\r\n");
    wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
}

// The bar's fields are the menu's own: what the bar's code reads and writes
// is what the menu draws and publishes. The bar's button files stay out:
// a placed or copied menu names none, and publishing writes none.
TEST(WebTextMenu, BarFieldsAreSharedAndNoButtonFilesLeak)
{
    REQUIRE_DISPLAY();
    TextMenuOnPage site;
    CWebTextMenu& menu = *site.menu;
    // Writing through the base class reference is the point of this test: if the text menu
    // declared fields of the same names, these writes would reach the bar's copies and the menu's
    // CSS would not change.
    CWebNavigationBar& bar = menu;
    bar.FontName = "Verdana";
    bar.TextColor = wxColour(1, 2, 3);
    bar.Items.Clear();
    bar.Items.Add("Only|only.html|||");
    EXPECT_NE(menu.GetCSS().Find("   font-family: Verdana, sans-serif;\r\n"), wxNOT_FOUND);
    EXPECT_NE(menu.GetCSS().Find("#TextMenu1 a\r\n{\r\n   color: #010203;"), wxNOT_FOUND);
    EXPECT_EQ(menu.GetHTMLCode(true), "<span>[<a href=\"only.html\">Only</a>]</span>");
    EXPECT_EQ(bar.GetURLCount(), 1);
    EXPECT_EQ(bar.GetURL(0), "only.html");

    // Placed, copied and reset: no button file names, no image numbers used.
    EXPECT_FALSE(CWebTextMenu().AssetsModified);
    // Taken before placing, resetting and copying, so that any image number used up by one of
    // these steps shows at the end.
    const int counter = site.doc.ImageCounter;
    auto* placed = new CWebTextMenu(wxRect(0, 0, 50, 20));
    site.doc.Add(site.page, placed);
    EXPECT_EQ(placed->Items[0], "Link 1||||");
    // The fourth field is the picture name. It is filled by hand to show that ResetUniqueName
    // empties it, where a bar would need a name of its own.
    menu.Items[0] = "Only|only.html||img0042.png|";
    menu.ResetUniqueName();
    EXPECT_EQ(menu.Items[0], "Only|only.html|||");
    auto* copy = wxDynamicCast(menu.Clone(&site.doc, site.page), CWebTextMenu);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Items[0], "Only|only.html|||");
    wxArrayString generated;
    copy->GetGeneratedImageNames(generated);
    placed->GetGeneratedImageNames(generated);
    EXPECT_TRUE(generated.IsEmpty());
    EXPECT_EQ(site.doc.ImageCounter, counter);

    // The size follows the text, never a button picture.
    const wxRect rect = menu.Rect;
    // The box of 300 by 30 already holds the single short link, so the refit has to leave it
    // alone; a size taken from a button picture would show here.
    menu.ResizeRectTracker();
    EXPECT_EQ(menu.Rect, rect);

    // Publishing, also with the bar's hover look and current-page switch
    // set, writes no file at all for a menu without linked files.
    menu.HoverImageName = "button02.gif";
    menu.HoverCurrentPage = true;
    // The item links to the page that holds the menu, so the current-page switch set above would
    // apply to it. The page's number is padded to five digits: 1 gives page00001.
    menu.Items[0] = "Only|" + wxString::Format("smartlink://page%05d", site.page->PageID) + "|||";
    const wxString root = wxFileName::CreateTempFileName("textmenu");
    wxRemoveFile(root);
    ASSERT_TRUE(wxFileName::Mkdir(root, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    wxString out = root;
    // A new menu has this flag off, so it is set by hand to ask for button files that a text menu
    // must still not write.
    menu.AssetsModified = true;
    EXPECT_TRUE(menu.CopyObjectSpecificFiles(out, false));
    wxArrayString written;
    wxDir::GetAllFiles(root, &written);
    // The message indexes the list only when the check fails, and then it holds at least one name;
    // on success the stream after the macro is not evaluated.
    EXPECT_TRUE(written.IsEmpty()) << written[0];
    EXPECT_TRUE(menu.GetDocumentReadyScript().empty());
    wxArrayString resources, preload;
    menu.IncludeResource(resources);
    menu.GetPreloadImages(preload);
    EXPECT_TRUE(resources.IsEmpty());
    EXPECT_TRUE(preload.IsEmpty());
    EXPECT_EQ(menu.GetHTMLCode(true).Find("<img"), wxNOT_FOUND);
    wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
}
