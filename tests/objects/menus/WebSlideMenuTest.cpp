// The slide menu object: its kind, defaults, record, copy, canvas picture
// and automatic height.

#include "SlideMenuTestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "editor/EditorTestSite.h"
#include "editor/ToolTestSupport.h"
#include "editor/BaseTool.h"
#include "foundation/wxSerialize.h"
#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"
#include "platform/TextMeasurer.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/mstream.h>

namespace
{
using Spacing = CWebSlideMenu::Spacing;

// The picture uses the menu's own coordinates: a menu at 10,10 has its top left corner at pixel
// 10,10.
wxImage SlideDrawMenu(CWebSlideMenu& menu)
{
    return DrawMenuObject(menu, 20);
}

wxColour SlideAt(const wxImage& image, int x, int y)
{
    return MenuPixel(image, x, y);
}

bool SlideSamePicture(const wxImage& a, const wxImage& b)
{
    // The sizes are compared first, since memcmp reads as many bytes from b as a holds. A pixel
    // takes three bytes; transparency is not compared.
    return a.GetSize() == b.GetSize() && memcmp(a.GetData(), b.GetData(), a.GetWidth() * a.GetHeight() * 3) == 0;
}

// A caption's extent in the menu's font.
int SlideFontHeight(const CWebSlideMenu& menu, bool header, const wxString& text)
{
    // A blank stands in for an empty caption, so that it is measured as one line.
    return CTextMeasurer::TextExtent(text.empty() ? wxString(" ") : text, menu.GetGroupFont(header)).y;
}

// A caption's row is as high as the page's normal line in its font.
int SlideTextHeight(const CWebSlideMenu& menu, bool header, const wxString&)
{
    // The height comes from the font alone, so the caption is not used and all rows of a group are
    // equally high.
    return CPageTextDC::Metrics(CPageFonts::PageFont(menu.GetGroupFont(header))).Height();
}

std::vector<char> SlideRecordBytes(CWebSlideMenu& menu)
{
    wxMemoryOutputStream out;
    {
        // The archive goes out of scope before the bytes are taken, so whatever it still writes on
        // closing is among them.
        wxSerialize archive(out);
        EXPECT_TRUE(menu.Serialize(archive));
    }
    std::vector<char> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

bool SlideReadRecord(const std::vector<char>& bytes, CWebSlideMenu& read)
{
    // The stream reads straight from the vector, which has to live until Serialize returns. The
    // result is handed on unchecked, because some callers expect a refusal.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxSerialize archive(in);
    return read.Serialize(archive);
}

// Every setting away from its default, the reserved ones included.
void SlideSetEveryField(CWebSlideMenu& menu)
{
    menu.Items.Empty();
    CMenuBarItem item = MenuItem("Report", "file:///tmp/report.pdf");
    item.Target = "_blank";
    item.Text = "Report";
    // The first header is folded, cannot fold by click and has a letter outside ASCII in its
    // caption; the second has no items, so an empty list is stored too.
    menu.Items.Add(SlideHeader("Docs \xC3\xA9", "0", "1", {item, MenuItem("Home", "smartlink://page00001")}));
    menu.Items.Add(SlideHeader("Empty"));
    for (int g = 0; g < CWebSlideMenu::GroupCount; ++g)
    {
        // The group number goes into a different part of each colour, so swapped groups or swapped
        // colours would show: group 2 has text 12,20,30, background 40,52,60 and border 70,80,92.
        // Bold and italic alternate between neighbouring groups, and underline separates headers
        // from items.
        CWebSlideMenu::GroupStyle& style = menu.Styles[g];
        style.TextColor = wxColour(10 + g, 20, 30);
        style.BackgroundColor = wxColour(40, 50 + g, 60);
        style.BorderColor = wxColour(70, 80, 90 + g);
        style.Bold = g % 2 == 0;
        style.Italic = g % 2 == 1;
        style.Underline = g >= 2;
    }
    menu.FontSize = 14;
    menu.FontName = "Verdana";
    menu.ReservedFlag = true;
    menu.UpperCaseHeaders = true;
    menu.ReservedNumber1 = 7;
    menu.ReservedNumber2 = -3;
    menu.MenuBorderWidth = 3;
    menu.ExpandOnHover = true;
    menu.SingleExpand = true;
    menu.Animation = 2;
    // The sixteen sides are numbered 1 to 16 in the order in which the record stores them. The
    // record test counts along, so these numbers and that loop have to change together.
    menu.ItemPadding = Spacing{1, 2, 3, 4};
    menu.ItemMargin = Spacing{5, 6, 7, 8};
    menu.HeaderPadding = Spacing{9, 10, 11, 12};
    menu.HeaderMargin = Spacing{13, 14, 15, 16};
}

void SlideExpectSameSettings(const CWebSlideMenu& a, const CWebSlideMenu& b)
{
    // The trees are compared as text, which covers captions, header settings and the order of
    // headers and items in one go.
    EXPECT_EQ(SlideTreeText(a.Items), SlideTreeText(b.Items));
    for (int g = 0; g < CWebSlideMenu::GroupCount; ++g)
    {
        SCOPED_TRACE(g);
        EXPECT_EQ(a.Styles[g].TextColor, b.Styles[g].TextColor);
        EXPECT_EQ(a.Styles[g].BackgroundColor, b.Styles[g].BackgroundColor);
        EXPECT_EQ(a.Styles[g].BorderColor, b.Styles[g].BorderColor);
        EXPECT_EQ(a.Styles[g].Bold, b.Styles[g].Bold);
        EXPECT_EQ(a.Styles[g].Italic, b.Styles[g].Italic);
        EXPECT_EQ(a.Styles[g].Underline, b.Styles[g].Underline);
    }
    EXPECT_EQ(a.FontSize, b.FontSize);
    EXPECT_EQ(a.FontName, b.FontName);
    EXPECT_EQ(a.ReservedFlag, b.ReservedFlag);
    EXPECT_EQ(a.UpperCaseHeaders, b.UpperCaseHeaders);
    EXPECT_EQ(a.ReservedNumber1, b.ReservedNumber1);
    EXPECT_EQ(a.ReservedNumber2, b.ReservedNumber2);
    EXPECT_EQ(a.MenuBorderWidth, b.MenuBorderWidth);
    EXPECT_EQ(a.ExpandOnHover, b.ExpandOnHover);
    EXPECT_EQ(a.SingleExpand, b.SingleExpand);
    EXPECT_EQ(a.Animation, b.Animation);
    // Pointers to members let one loop check all four spacings; a new spacing has to be added to
    // this list.
    for (auto field : {&CWebSlideMenu::ItemPadding, &CWebSlideMenu::ItemMargin, &CWebSlideMenu::HeaderPadding,
                       &CWebSlideMenu::HeaderMargin})
    {
        EXPECT_EQ((a.*field).Left, (b.*field).Left);
        EXPECT_EQ((a.*field).Right, (b.*field).Right);
        EXPECT_EQ((a.*field).Top, (b.*field).Top);
        EXPECT_EQ((a.*field).Bottom, (b.*field).Bottom);
    }
}
} // namespace

TEST(WebSlideMenu, KindAndDefaults)
{
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16060);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebSlideMenu");
    EXPECT_EQ(kind->TypeName, "SlideMenu");
    EXPECT_EQ(kind->ImageIndex, 27);

    CWebSlideMenu menu(wxRect(0, 0, 150, 100));
    EXPECT_EQ(menu.GetName(), "SlideMenu");
    EXPECT_EQ(menu.GetImageIndex(), 27);
    EXPECT_FALSE(menu.UseDIV());
    EXPECT_TRUE(menu.OuterHTMLOnly);
    EXPECT_EQ(menu.HorizontalAlign, 0);
    EXPECT_EQ(menu.VerticalAlign, 0);
    // The text form is caption, then target and extra in brackets, then the items. Both headers
    // start unfolded, with target "1" and an empty extra.
    EXPECT_EQ(SlideTreeText(menu.Items), "Folder 1(1,)[Item 1;Item 2;];Folder 2(1,)[Item 3;Item 4;];");
    // wxColour takes a number as blue, green, red, so 0xDEA66F is #6FA6DE in the published CSS.
    // The rows follow the groups: header, header hover, item, item hover; the columns are text,
    // background and border.
    const wxColour expected[][3] = {{wxColour(0xFFFFFF), wxColour(0xDEA66F), wxColour(0xD29455)},
                                    {wxColour(0xFFFFFF), wxColour(0xDA8F40), wxColour(0xD29455)},
                                    {wxColour(0x807062), wxColour(0xF8F5F3), wxColour(0xBBBBBB)},
                                    {wxColour(0x807062), wxColour(0xDA8F40), wxColour(0xBBBBBB)}};
    for (int g = 0; g < CWebSlideMenu::GroupCount; ++g)
    {
        SCOPED_TRACE(g);
        EXPECT_EQ(menu.Styles[g].TextColor, expected[g][0]);
        EXPECT_EQ(menu.Styles[g].BackgroundColor, expected[g][1]);
        EXPECT_EQ(menu.Styles[g].BorderColor, expected[g][2]);
    }
    EXPECT_EQ(menu.FontSize, 10);
    EXPECT_EQ(menu.FontName, "Arial");
    EXPECT_EQ(menu.ReservedNumber1, 1);
    EXPECT_EQ(menu.ReservedNumber2, 0);
    EXPECT_EQ(menu.MenuBorderWidth, 1);
    EXPECT_EQ(menu.ItemMargin.Top, 1);
    EXPECT_EQ(menu.ItemMargin.Bottom, 1);
    EXPECT_EQ(menu.HeaderPadding.Left, 5);
    EXPECT_EQ(menu.HeaderPadding.Right, 2);
}

TEST(WebSlideMenu, RecordHoldsEveryFieldInItsOrder)
{
    CWebSlideMenu menu(wxRect(1, 2, 150, 300));
    SlideSetEveryField(menu);
    const std::vector<char> bytes = SlideRecordBytes(menu);

    // The fields after the base record, read one by one in record order.
    {
        wxMemoryInputStream in(bytes.data(), bytes.size());
        wxSerialize archive(in);
        // The base object reads its own part first and leaves the stream at the first field of the
        // menu. If that failed, everything after it would be read from the wrong place, hence the
        // ASSERT.
        CZelvanObject base;
        ASSERT_TRUE(base.Serialize(archive));
        int count = 0;
        archive >> count;
        EXPECT_EQ(count, 2);
        for (int i = 0; i < count; ++i)
        {
            // A header reads its items along with itself, so two reads take in the whole tree.
            CMenuBarItem header;
            ASSERT_TRUE(header.Serialize(archive));
        }
        wxColour colour;
        bool flag = false;
        int number = 0;
        wxString text;
        // These helpers read from the shared archive and move it on. The order of the calls below
        // is therefore the record's order, and moving one breaks all that follow.
        auto colourIs = [&](const wxColour& expected) {
            SerializeColor(archive, colour);
            EXPECT_EQ(colour, expected);
        };
        auto flagIs = [&](bool expected) {
            archive >> flag;
            EXPECT_EQ(flag, expected);
        };
        auto numberIs = [&](int expected) {
            archive >> number;
            EXPECT_EQ(number, expected);
        };
        // Text and background colours are stored in pairs, group by group; the border colours are
        // not here but come later, all four together.
        for (int g : {0, 1})
        {
            colourIs(menu.Styles[g].TextColor);
            colourIs(menu.Styles[g].BackgroundColor);
        }
        // The flags go the other way round, field by field: bold of group 0, bold of group 1, then
        // italic of both, then underline of both.
        for (bool CWebSlideMenu::GroupStyle::*field :
             {&CWebSlideMenu::GroupStyle::Bold, &CWebSlideMenu::GroupStyle::Italic,
              &CWebSlideMenu::GroupStyle::Underline})
        {
            flagIs(menu.Styles[0].*field);
            flagIs(menu.Styles[1].*field);
        }
        // The two item groups repeat the header groups' pattern, after all header flags.
        for (int g : {2, 3})
        {
            colourIs(menu.Styles[g].TextColor);
            colourIs(menu.Styles[g].BackgroundColor);
        }
        for (bool CWebSlideMenu::GroupStyle::*field :
             {&CWebSlideMenu::GroupStyle::Bold, &CWebSlideMenu::GroupStyle::Italic,
              &CWebSlideMenu::GroupStyle::Underline})
        {
            flagIs(menu.Styles[2].*field);
            flagIs(menu.Styles[3].*field);
        }
        numberIs(14);
        archive >> text;
        EXPECT_EQ(text, "Verdana");
        flagIs(true);  // reserved
        flagIs(true);  // capitals
        numberIs(7);
        numberIs(-3);
        numberIs(3);
        for (int g = 0; g < 4; ++g)
            colourIs(menu.Styles[g].BorderColor);
        flagIs(true);
        flagIs(true);
        // The first number is the animation, 2; after it come the sixteen sides as 1 to 16. The
        // expected value is always set one turn ahead: turn 0 expects 2 and sets 1, turn 1 expects
        // 1 and sets 2, and turn 16 expects 16.
        for (int expected = 2, side = 0; side < 17; ++side)
        {
            numberIs(expected);
            expected = side + 1;
        }
        EXPECT_TRUE(archive.IsOk());
        // The stream has to stand exactly at its end, so a field appended to the record shows up
        // here even if all earlier ones still match.
        EXPECT_EQ(in.TellI(), static_cast<wxFileOffset>(bytes.size()));
    }

    CWebSlideMenu read;
    ASSERT_TRUE(SlideReadRecord(bytes, read));
    SlideExpectSameSettings(menu, read);
    // The rectangle is part of the base record and shows that this part came back as well.
    EXPECT_EQ(read.Rect, menu.Rect);

    // A cut record is refused.
    for (size_t cut : {size_t(1), size_t(40), bytes.size() / 2})
    {
        CWebSlideMenu broken;
        // The bytes are cut from the end: one byte, forty bytes, or half of the record. Reading
        // has to return false instead of passing off a half-filled menu as complete.
        EXPECT_FALSE(SlideReadRecord(std::vector<char>(bytes.begin(), bytes.end() - static_cast<long>(cut)), broken))
            << cut;
    }
}

TEST(WebSlideMenu, AnimationOutsideItsChoicesReadsAsNone)
{
    // The choices are 0, 1 and 2, so -1 and 3 lie just outside them. Writing stores the value as
    // it is; it is put right on reading.
    for (int stored : {-1, 3, 1000})
    {
        CWebSlideMenu menu;
        menu.Animation = stored;
        CWebSlideMenu read;
        ASSERT_TRUE(SlideReadRecord(SlideRecordBytes(menu), read));
        EXPECT_EQ(read.Animation, 0) << stored;
        // A stored value never read back as such still writes valid script.
        menu.Animation = stored;
        // The setting can also be assigned directly, without a record being read, so the script
        // has its own fallback to plain show and hide.
        const wxString script = menu.GetDocumentReadyScript();
        EXPECT_TRUE(script.Contains("$(this).parent().find('ul').show();")) << stored;
        EXPECT_TRUE(script.Contains("$(this).parent().find('ul').hide();")) << stored;
    }
}

TEST(WebSlideMenu, CloneIsADeepCopyOnTheSamePlace)
{
    SlideMenuOnPage site;
    CWebSlideMenu& menu = *site.menu;
    SlideSetEveryField(menu);
    auto* copy = wxDynamicCast(menu.Clone(&site.doc, site.page), CWebSlideMenu);
    ASSERT_NE(copy, nullptr);
    SlideExpectSameSettings(menu, *copy);
    EXPECT_EQ(copy->Name, menu.Name);
    EXPECT_EQ(copy->ObjectID, menu.ObjectID);
    // Items shared between the two menus would carry this change back into the original.
    copy->Items[0].Items[0].Label = "changed";
    EXPECT_EQ(menu.Items[0].Items[0].Label, "Report");
}

TEST(WebSlideMenu, PictureOfHeadersAndItems)
{
    REQUIRE_DISPLAY();
    const wxColour border(85, 148, 210);
    const wxColour fill(111, 166, 222);
    const wxColour itemBorder(187, 187, 187);
    const wxColour itemFill(243, 245, 248);

    CWebSlideMenu menu(wxRect(10, 10, 150, 200));
    const int t = SlideTextHeight(menu, true, "Folder 1");
    // The browser's normal line for 10 pt (13 px) Arial.
    if (menu.FontName == "Arial" && menu.FontSize == 10)
        EXPECT_EQ(t, 15);
    // Top padding, text line, bottom padding and two borders of 1: with a line of 15 the header is
    // 21 high and covers rows 10 to 30.
    const int headerHeight = 2 + t + 2 + 2;
    wxImage picture = SlideDrawMenu(menu);
    EXPECT_EQ(SlideAt(picture, 10, 10), border);
    EXPECT_EQ(SlideAt(picture, 11, 11), fill);
    EXPECT_EQ(SlideAt(picture, 159, 10), border);
    // A menu at 10 with a width of 150 ends at column 159; column 160 is already the page.
    EXPECT_EQ(SlideAt(picture, 160, 10), *wxWHITE);
    // The first item: one pixel of margin, then its box.
    const int item = 10 + headerHeight + 1;
    EXPECT_EQ(SlideAt(picture, 150, item - 1), *wxWHITE);
    EXPECT_EQ(SlideAt(picture, 150, item), itemBorder);
    EXPECT_EQ(SlideAt(picture, 150, item + 1), itemFill);

    // A collapsed header draws no items: the second header follows it at
    // once, below the first's bottom margin.
    menu.Items[0].Target = "0";
    picture = SlideDrawMenu(menu);
    // The second header starts at row 31, directly behind the first, so its top border is there
    // instead of an item's margin.
    EXPECT_EQ(SlideAt(picture, 150, 10 + headerHeight), border);
    EXPECT_EQ(SlideAt(picture, 150, 10 + headerHeight + 1), fill);
    // Header margins: the box starts m below and is m taller.
    menu.HeaderMargin.Top = 3;
    menu.HeaderMargin.Left = 4;
    picture = SlideDrawMenu(menu);
    EXPECT_EQ(SlideAt(picture, 20, 12), *wxWHITE);
    EXPECT_EQ(SlideAt(picture, 14, 13), border);
    EXPECT_EQ(SlideAt(picture, 13, 13), *wxWHITE);
    // With a header height of 21 and a top margin of 3, the box is 24 high and covers rows 13 to
    // 36. Row 37 is white, and the next box starts at row 40, after its own margin.
    EXPECT_EQ(SlideAt(picture, 14, 13 + headerHeight + 3 - 1), border);
    EXPECT_EQ(SlideAt(picture, 14, 13 + headerHeight + 3), *wxWHITE) << "bottom margin 0, then the next box's margin";
    EXPECT_EQ(SlideAt(picture, 14, 13 + headerHeight + 3 + 3), border);
    // Set back to zero so that the checks below can use the plain positions again.
    menu.HeaderMargin = Spacing{0, 0, 0, 0};

    // Border 0: no border colour anywhere.
    menu.MenuBorderWidth = 0;
    picture = SlideDrawMenu(menu);
    EXPECT_EQ(SlideAt(picture, 10, 10), fill);
    menu.MenuBorderWidth = 1;

    // Capitals for headers only; an empty caption is one blank line.
    menu.Items.Empty();
    menu.Items.Add(SlideHeader("abc", "1", "0", {MenuItem("xyz")}));
    CWebSlideMenu upper(menu.Rect);
    upper.Items.Empty();
    upper.Items.Add(SlideHeader("ABC", "1", "0", {MenuItem("xyz")}));
    menu.UpperCaseHeaders = true;
    // Both menus have the same rectangle and the same item, so equal pictures mean that "abc" was
    // drawn as "ABC".
    EXPECT_TRUE(SlideSamePicture(SlideDrawMenu(menu), SlideDrawMenu(upper)));
    // The counterpart: if capitals reached the items as well, the pictures would now be equal.
    upper.Items[0].Items[0].Label = "XYZ";
    EXPECT_FALSE(SlideSamePicture(SlideDrawMenu(menu), SlideDrawMenu(upper)));
    menu.Items[0].Label.clear();
    picture = SlideDrawMenu(menu);
    // This is the last padding row above the bottom border. A caption of no height would have let
    // the box end much higher up, and the header's colour would not be here.
    EXPECT_EQ(SlideAt(picture, 12, 10 + 2 + SlideTextHeight(menu, true, "") + 2), fill);
    EXPECT_EQ(menu.Items[0].Label, "");
}

TEST(WebSlideMenu, EmptyMenuDrawsItsHint)
{
    REQUIRE_DISPLAY();
    CWebSlideMenu menu(wxRect(10, 10, 200, 60));
    menu.Items.Empty();
    const wxImage picture = SlideDrawMenu(menu);
    // A grey frame (its line may be smoothed), white inside.
    for (const wxPoint& corner : {wxPoint(10, 10), wxPoint(209, 69)})
    {
        const wxColour frame = SlideAt(picture, corner.x, corner.y);
        EXPECT_TRUE(frame.Red() == frame.Green() && frame.Green() == frame.Blue() && frame.Red() >= 190
                    && frame.Red() < 240)
            << frame.GetAsString(wxC2S_HTML_SYNTAX);
    }
    EXPECT_EQ(SlideAt(picture, 11, 11), *wxWHITE);
    // The hint's wording and font are left open; one pixel that is not white, well inside the
    // frame, is enough, and the loops stop there.
    bool ink = false;
    for (int y = 30; y < 50 && !ink; ++y)
        for (int x = 20; x < 200 && !ink; ++x)
            ink = SlideAt(picture, x, y) != *wxWHITE;
    EXPECT_TRUE(ink);
}

TEST(WebSlideMenu, HeightGrowsToEveryHeaderAndItemAndNeverShrinks)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* menu = site.Add(new CWebSlideMenu(wxRect(10, 20, 150, 10)));
    menu->View = site.view;
    // Collapsed headers keep their items' height.
    menu->Items[1].Target = "0";
    const int h = SlideFontHeight(*menu, true, "Folder 1");
    const int i = SlideFontHeight(*menu, false, "Item 1");
    // Two headers, each with paddings 2 and 2 and two borders, and four items, each with margins 1
    // and 1, paddings 2 and 2 and two borders. The folded header's items count too, since a
    // visitor can open it.
    const int needed = 2 * (h + 2 + 2 + 2) + 4 * (i + 1 + 1 + 2 + 2 + 2);
    EXPECT_EQ(menu->GetNeededHeight(), needed);
    menu->MoveTo(menu->Rect, site.view);
    // Moving the menu to its own rectangle is enough to make it grow; the height becomes one pixel
    // more than needed.
    EXPECT_EQ(menu->Rect, wxRect(10, 20, 150, needed + 1));
    menu->MoveTo(wxRect(30, 40, 120, 500), site.view);
    EXPECT_EQ(menu->Rect, wxRect(30, 40, 120, 500));
    // At 11 points the page's 15 pixels are taller than the canvas's font:
    // the height holds the published captions.
    menu->FontSize = 11;
    wxFont header = menu->GetGroupFont(true);
    wxFont item = menu->GetGroupFont(false);
    // Fifteen pixels turned into points for this screen: 11.25 at 96 pixels per inch, slightly
    // more than the 11 points set.
    header.SetFractionalPointSize(15 * 72.0 / CTextMeasurer::GetPPI().y);
    item.SetFractionalPointSize(15 * 72.0 / CTextMeasurer::GetPPI().y);
    // The added 6 and 8 are the same paddings, borders and margins as in the sum above.
    EXPECT_GE(menu->GetNeededHeight(), 2 * (CTextMeasurer::TextExtent("Folder 1", header).y + 6)
                                           + 4 * (CTextMeasurer::TextExtent("Item 1", item).y + 8));
    menu->FontSize = 10;
    // Margins count on both sides.
    menu->HeaderMargin = Spacing{0, 0, 10, 20};
    menu->MoveTo(wxRect(30, 40, 120, 5), site.view);
    // Top 10 and bottom 20 add 30 for each of the two headers.
    EXPECT_EQ(menu->Rect.height, needed + 2 * 30 + 1);
    // Without headers the rectangle is kept.
    menu->Items.Empty();
    EXPECT_EQ(menu->GetNeededHeight(), 0);
    menu->MoveTo(wxRect(30, 40, 120, 5), site.view);
    EXPECT_EQ(menu->Rect.height, 5);
    // Huge sizes from a file stay within bounds.
    menu->Items.Add(SlideHeader("x"));
    // The two margins add up to four billion, more than a 32-bit int holds, so a plain int sum
    // would overflow. The height must still grow, but to no more than a million and the one extra
    // pixel.
    menu->HeaderMargin = Spacing{0, 0, 2000000000, 2000000000};
    menu->FontSize = 2000000000;
    menu->MoveTo(wxRect(0, 0, 10, 10), site.view);
    EXPECT_GT(menu->Rect.height, 10);
    EXPECT_LE(menu->Rect.height, 1000001);
}

namespace
{
// Gives the drawing tests a suite name of their own; the editor and the mouse helpers come from
// ToolTest.
class SlideMenuTool : public ToolTest
{
};
} // namespace

TEST_F(SlideMenuTool, DrawnWithItsToolItGrowsToItsHeadersAndPaints)
{
    // The tool type is global to all tools, so it has to be chosen before the press and is set to
    // another tool at the end.
    CBaseTool::g_toolType = 16060;
    const size_t before = m_item->Page.Objects.size();
    Press(wxPoint(40, 50));
    // Dragging from column 40 to 189 gives a width of 150, both ends counted. The rows 50 to 60
    // are far too few for the headers, so the height has to come from the menu.
    Move(wxPoint(189, 60));
    Release(wxPoint(189, 60));
    const std::vector<CZelvanObject*> objects(m_item->Page.Objects.begin(), m_item->Page.Objects.end());
    ASSERT_EQ(objects.size(), before + 1);
    auto* menu = wxDynamicCast(objects.back(), CWebSlideMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Name, "SlideMenu1");
    EXPECT_EQ(menu->Rect.GetPosition(), wxPoint(40, 50));
    EXPECT_EQ(menu->Rect.width, 150);
    EXPECT_EQ(menu->Rect.height, menu->GetNeededHeight() + 1) << "grown while it was drawn";
    const wxImage picture = SlideDrawMenu(*menu);
    // One pixel inside the border, the first header's fill colour shows that the drawn menu has
    // its default headers.
    EXPECT_EQ(SlideAt(picture, 41, 51), wxColour(111, 166, 222));
    CBaseTool::g_toolType = 16000;
}

TEST(WebSlideMenu, PlacedAtARectangleItTakesTheHeightItsHeadersNeed)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    // The registry creates the object from the tool number alone; it is added to the page
    // afterwards, and the cast gives null for an object of another class.
    CZelvanObject* object = CObjectKindRegistry::Get().CreateObjectForTool(16060, wxRect(10, 10, 120, 40), site.view);
    auto* menu = site.Add(dynamic_cast<CWebSlideMenu*>(object));
    ASSERT_NE(menu, nullptr);
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16060);
    ASSERT_NE(kind->FirstUse, nullptr);
    // The height is corrected in this step: the 40 asked for becomes the needed height plus one,
    // while position and width stay as given.
    EXPECT_TRUE(kind->FirstUse(menu, site.view));
    EXPECT_EQ(menu->Rect, wxRect(10, 10, 120, menu->GetNeededHeight() + 1));
}
