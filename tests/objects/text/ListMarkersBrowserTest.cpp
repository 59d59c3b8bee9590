// List markers on the canvas as the browser draws them: texts of lists
// (discs, circles and squares by depth, numbers, letters and roman figures,
// nested, in both layout modes, several families and sizes, with a line
// spacing, and a base style smaller or larger than the runs') are published on one
// page, opened in headless Chromium and screenshot; the canvas paints the
// same texts. Each item's marker, found as the ink left of the item's
// content on its first line, stands within a pixel of the browser's on
// every side, so that it is as large as the browser's and stands where it
// does. The lists' grouping, counters and symbol boxes are checked on their
// own, and lists crafted at the limits draw without harm.

#include "objects/text/WebTextTestSupport.h"
#include "objects/images/ImageTestSupport.h"

#include "objects/text/ListMarkers.h"
#include "platform/PageFonts.h"
#include "platform/TextMeasurer.h"

#include "support/GrowthCheck.h"
#include "support/BrowserPageShot.h"
#include "support/HeadlessBrowser.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace text_test;

namespace
{
constexpr int Numbered = wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD;
constexpr int Lettered = wxTEXT_ATTR_BULLET_STYLE_LETTERS_LOWER | wxTEXT_ATTR_BULLET_STYLE_PARENTHESES;
constexpr int Roman = wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER | wxTEXT_ATTR_BULLET_STYLE_PERIOD;
constexpr int Disc = wxTEXT_ATTR_BULLET_STYLE_STANDARD;
// Numbers in parentheses are published as an unordered list: the browser
// shows discs for them.
constexpr int Parenthesised = wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PARENTHESES;
constexpr int Symbol = wxTEXT_ATTR_BULLET_STYLE_SYMBOL;

struct MarkerCase
{
    std::string name;
    wxString family = "Arial";
    int points = 12;
    int mode = 0;           // 0 default, 1 optimize text positioning
    int spacing = 10;       // tenths of a line
    std::vector<int> styles;   // the bullet style of each level
    std::vector<int> levels;   // each paragraph's level
    std::vector<wxString> paragraphs;
    wxString baseFamily;    // the text's base style, where it is not the runs'
    int basePoints = 0;
    bool defragment = false;   // the first run gives the base style, in bold here
};

std::vector<MarkerCase> MarkerCases()
{
    const wxString wrapped = "An item long enough to wrap onto a second line of the list";
    std::vector<MarkerCase> cases;
    for (int mode : {0, 1})
    {
        const std::string suffix = mode ? " optimize" : " default";
        MarkerCase c;
        c.mode = mode;
        c.name = "discs Arial 12pt" + suffix;
        c.styles = {Disc};
        c.paragraphs = {"First", wrapped, "Third"};
        cases.push_back(c);

        c.name = "numbers to 11 Arial 12pt" + suffix;
        c.styles = {Numbered};
        c.paragraphs.assign(11, "Item");
        c.paragraphs[1] = wrapped;
        cases.push_back(c);

        c.name = "letters and roman figures inside numbers" + suffix;
        c.styles = {Numbered, Lettered, Roman};
        c.levels = {0, 1, 1, 2, 2, 2, 0};
        c.paragraphs = {"One", "Inner", wrapped, "Deep", "Deeper", "Deepest", "Two"};
        cases.push_back(c);

        c = MarkerCase();
        c.mode = mode;
        c.name = "discs Times New Roman 24pt" + suffix;
        c.family = "Times New Roman";
        c.points = 24;
        c.styles = {Disc};
        c.levels = {0, 1, 2, 0};
        c.paragraphs = {"Large", "Circle", "Square", "Again"};
        cases.push_back(c);

        c.name = "numbers Courier New 10pt" + suffix;
        c.family = "Courier New";
        c.points = 10;
        c.styles = {Numbered};
        c.levels.clear();
        c.paragraphs = {"Mono", "Spaced", "Three"};
        cases.push_back(c);
    }
    MarkerCase spaced;
    spaced.name = "numbers and discs, line spacing 15";
    spaced.family = "DejaVu Sans";
    spaced.points = 14;
    spaced.spacing = 15;
    spaced.styles = {Numbered, Disc};
    spaced.levels = {0, 1, 1, 0};
    spaced.paragraphs = {"Spaced", wrapped, "Inner", "Last"};
    cases.push_back(spaced);

    MarkerCase discs;
    discs.name = "numbers in parentheses and symbols shown as discs";
    discs.points = 18;
    discs.styles = {Parenthesised, Symbol};
    discs.levels = {0, 0, 1, 1};
    discs.paragraphs = {"Paren", "Again", "Symbol", "More"};
    cases.push_back(discs);

    for (int mode : {0, 1})
    {
        MarkerCase based;
        based.mode = mode;
        based.name = std::string("markers in the base style's font") + (mode ? " optimize" : " default");
        based.baseFamily = "Times New Roman";
        based.basePoints = 10;
        based.points = 14;
        based.styles = {Numbered, Disc};
        based.levels = {0, 1, 0};
        based.paragraphs = {"Runs", "Larger", "Than the base"};
        cases.push_back(based);
    }
    // A base font larger than the items': the browser makes each item's
    // first line as tall as the marker's, and the items below stand lower.
    for (int mode : {0, 1})
    {
        MarkerCase larger;
        larger.mode = mode;
        larger.name = std::string("items smaller than the base style's font") + (mode ? " optimize" : " default");
        larger.baseFamily = "Arial";
        larger.basePoints = 18;
        larger.points = 10;
        larger.styles = {Numbered, Disc};
        larger.levels = {0, 0, 1, 1, 0};
        larger.paragraphs = {"Small", wrapped + " and on to a third", "Inner", wrapped, "Last"};
        cases.push_back(larger);
    }
    MarkerCase first;
    first.name = "markers in the first run's font, upright";
    first.baseFamily = "Times New Roman";
    first.basePoints = 10;
    first.points = 16;
    first.defragment = true;
    first.styles = {Numbered, Disc};
    first.levels = {0, 1, 0};
    first.paragraphs = {"Bold", "Runs", "Again"};
    cases.push_back(first);
    return cases;
}

wxRichTextAttr CaseFont(const MarkerCase& c)
{
    wxRichTextAttr a = Plain();
    a.SetFontFaceName(c.family);
    a.SetFontSize(c.points);
    return a;
}

wxRichTextAttr ItemStyle(const MarkerCase& c, size_t paragraph)
{
    const int level = paragraph < c.levels.size() ? c.levels[paragraph] : 0;
    wxRichTextAttr p;
    p.SetLeftIndent(60 + 60 * level, 60);
    if (c.spacing != 10)
        p.SetLineSpacing(c.spacing);
    const int style = c.styles[std::min(static_cast<size_t>(level), c.styles.size() - 1)];
    p.SetBulletStyle(style);
    if (style & wxTEXT_ATTR_BULLET_STYLE_STANDARD)
        p.SetBulletName("standard/circle");
    if (style & wxTEXT_ATTR_BULLET_STYLE_SYMBOL)
        p.SetBulletText(wxString(wxUniChar(0x2013)));
    // The toolkit's own numbering: what the paragraph was given.
    p.SetBulletNumber(static_cast<int>(paragraph) + 1);
    return p;
}

// The box of strong ink in the area: pixels dark enough in a channel.
struct Ink
{
    int left = 0, top = 0, right = 0, bottom = 0;
    bool found = false;
};

Ink InkIn(const wxImage& image, const wxRect& area)
{
    Ink ink;
    const wxRect within = area.Intersect(wxRect(image.GetSize()));
    for (int y = within.y; y < within.GetBottom() + 1; ++y)
        for (int x = within.x; x < within.GetRight() + 1; ++x)
        {
            if (std::min({image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}) >= 170)
                continue;
            if (!ink.found)
                ink = Ink{x, y, x + 1, y + 1, true};
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x + 1);
            ink.bottom = std::max(ink.bottom, y + 1);
        }
    return ink;
}

std::string Describe(const Ink& ink)
{
    if (!ink.found)
        return "nothing";
    std::ostringstream out;
    out << "x " << ink.left << ".." << ink.right << ", y " << ink.top << ".." << ink.bottom;
    return out.str();
}

// Per text: each list item's content start and its first line's top and
// bottom, on the page.
const char* const ItemsScript = R"JS(
(function () {
  var out = [];
  for (var i = 0; i < NAMES.length; ++i) {
    var box = document.getElementById('zv_' + NAMES[i]);
    var items = [];
    box.querySelectorAll('li').forEach(function (li) {
      var r = li.getBoundingClientRect();
      var walker = document.createTreeWalker(li, NodeFilter.SHOW_TEXT);
      var bottom = r.top;
      for (var node = walker.nextNode(); node; node = walker.nextNode()) {
        if (!node.data.trim()) continue;
        var range = document.createRange();
        range.selectNodeContents(node);
        var rects = range.getClientRects();
        if (rects.length) { bottom = rects[0].bottom; break; }
      }
      items.push([r.left, r.top, bottom]);
    });
    out.push(items);
  }
  return out;
})()
)JS";
} // namespace

TEST(ListMarkers, CounterTextsAsTheBrowserWritesThem)
{
    const struct
    {
        int number;
        const char* type;
        const char* text;
    } cases[] = {
        {1, "1", "1"},       {11, "1", "11"},       {1, "a", "a"},         {26, "a", "z"},
        {27, "a", "aa"},     {52, "a", "az"},       {703, "A", "AAA"},     {0, "a", "0"},
        {-3, "a", "-3"},     {4, "i", "iv"},        {9, "i", "ix"},        {14, "I", "XIV"},
        {1994, "i", "mcmxciv"}, {3999, "I", "MMMCMXCIX"}, {4000, "i", "4000"}, {0, "I", "0"},
        {2147483647, "a", "fxshrxw"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CListMarkers::CounterText(c.number, c.type), c.text) << c.number << " " << c.type;
}

// The symbol's box as Chromium sets it, for content at x 100 on a baseline
// at 50: the ascents of 16 px Arial, 32 px Arial or Times New Roman and
// 24 px Courier New (boxes read from Chromium's pictures), none, and one far
// too large, held to a million pixels.
TEST(ListMarkers, SymbolBoxAsTheBrowserSetsIt)
{
    const struct
    {
        int ascent;
        wxRect box;
    } cases[] = {
        {14, wxRect(84, 43, 5, 5)},
        {29, wxRect(74, 36, 10, 10)},
        {20, wxRect(80, 40, 7, 7)},
        {0, wxRect(93, 50, 0, 0)},
        {INT_MAX, wxRect(-698957, -524237, 349525, 349525)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CListMarkers::SymbolBox(c.ascent, 100, 50), c.box) << c.ascent;
}

// The lists as the page's writer opens them: typed by the item that opens
// each, counted from 1 in each list whatever the paragraphs' own numbers,
// an item between two lists' indents opening a list of its own, and a
// paragraph that is no item ending them all.
TEST(ListMarkers, ItemsGroupedAndCountedAsPublished)
{
    REQUIRE_DISPLAY();
    wxRichTextBuffer buffer;
    buffer.SetBasicStyle(Plain());
    auto item = [](int indent, int style, int number) {
        wxRichTextAttr p;
        p.SetLeftIndent(indent, 60);
        p.SetBulletStyle(style);
        p.SetBulletNumber(number);
        return p;
    };
    AddParagraph(buffer, {{"a", Plain()}}, item(60, Numbered, 7));
    AddParagraph(buffer, {{"b", Plain()}}, item(180, Lettered, 1));
    AddParagraph(buffer, {{"c", Plain()}}, item(180, Disc, 1));
    AddParagraph(buffer, {{"d", Plain()}}, item(120, Roman, 1));
    AddParagraph(buffer, {{"e", Plain()}}, item(60, Disc, 3));
    AddParagraph(buffer, {{"plain", Plain()}});
    AddParagraph(buffer, {{"f", Plain()}}, item(60, Disc, 9));
    const std::vector<CListMarkers::Item> items = CListMarkers::Find(buffer);
    const int margin = CTextMeasurer::TenthsMMToPixels(60);
    const struct
    {
        const char* type;
        int number;
        long outer, own;
        int content;
        int depth;
    } expected[] = {
        {"1", 1, 0, 60, margin, 0},
        {"a", 1, 60, 120, margin + CTextMeasurer::TenthsMMToPixels(120), 1},
        {"a", 2, 60, 120, margin + CTextMeasurer::TenthsMMToPixels(120), 1},
        {"I", 1, 60, 60, 2 * margin, 1},
        {"1", 2, 0, 60, margin, 0},
        {"", 1, 0, 60, margin, 0},
    };
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].Type, expected[i].type);
        EXPECT_EQ(items[i].Number, expected[i].number);
        EXPECT_EQ(items[i].Outer, expected[i].outer);
        EXPECT_EQ(items[i].Margin, expected[i].own);
        EXPECT_EQ(items[i].Content, expected[i].content);
        EXPECT_EQ(items[i].Depth, expected[i].depth);
    }
}

TEST(ListMarkersBrowser, MarkersStandAndMeasureAsTheBrowserDrawsThem)
{
    REQUIRE_TEXT_BROWSER();
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-list-markers"};

    const std::vector<MarkerCase> cases = MarkerCases();
    TextOnPage site(wxRect(0, 0, 10, 10));
    site.page->Page.BackgroundColor = *wxWHITE;
    std::vector<CWebText*> texts;
    CTextMeasurer measurer;
    ASSERT_TRUE(measurer.IsOk());
    TextColumns columns(320, 3, 30);
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const MarkerCase& c = cases[i];
        CWebText* text = site.ForCase(i);
        text->Name = wxString::Format("Markers%zu", i);
        text->BorderWidth = 0;
        text->BorderStyle = 0;
        text->m_overflow = 1;
        text->m_compatibility = c.mode;
        wxRichTextAttr base = CaseFont(c);
        if (!c.baseFamily.empty())
        {
            base.SetFontFaceName(c.baseFamily);
            base.SetFontSize(c.basePoints);
        }
        text->Buffer().SetBasicStyle(base);
        text->m_defragment = c.defragment;
        wxRichTextAttr runs = CaseFont(c);
        if (c.defragment)
            runs.SetFontWeight(wxFONTWEIGHT_BOLD);
        for (size_t p = 0; p < c.paragraphs.size(); ++p)
            AddParagraph(text->Buffer(), {{c.paragraphs[p], runs}}, ItemStyle(c, p));
        columns.Place(text, measurer.GetDC());
        texts.push_back(text);
    }
    const wxSize pageSize = columns.PageSize();
    ASSERT_LE(pageSize.y, 1400) << "the page must fit the browser's window";

    HeadlessBrowser browser;
    wxImage canvas;
    wxImage shown;
    ASSERT_NO_FATAL_FAILURE(DrawAndShowTexts(site, texts, out, pageSize, browser, canvas, shown));

    std::string names = "[";
    for (size_t i = 0; i < texts.size(); ++i)
        names += (i ? ",'" : "'") + texts[i]->Name.ToStdString() + "'";
    names += "]";
    std::string script = ItemsScript;
    script.replace(script.find("NAMES.length"), 5, names);
    script.replace(script.find("NAMES[i]"), 5, names);
    const JsonValue found = browser.Evaluate(script);
    ASSERT_EQ(found.Size(), cases.size());

    for (size_t i = 0; i < cases.size(); ++i)
    {
        const MarkerCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const JsonValue& items = found[i];
        ASSERT_EQ(items.Size(), c.paragraphs.size()) << c.name << ": list items";
        for (size_t n = 0; n < items.Size(); ++n)
        {
            // Left of the item's content, over its first line.
            const int content = static_cast<int>(std::floor(items[n][0].AsNumber()));
            const int top = static_cast<int>(std::floor(items[n][1].AsNumber()));
            const int bottom = static_cast<int>(std::ceil(items[n][2].AsNumber()));
            const wxRect area(texts[i]->Rect.x, top, content - texts[i]->Rect.x, std::max(1, bottom - top));
            const Ink drawn = InkIn(canvas, area), browsed = InkIn(shown, area);
            ASSERT_TRUE(browsed.found) << c.name << " item " << n << ": the browser shows no marker";
            const bool near = drawn.found && std::abs(drawn.left - browsed.left) <= 1 &&
                              std::abs(drawn.right - browsed.right) <= 1 && std::abs(drawn.top - browsed.top) <= 1 &&
                              std::abs(drawn.bottom - browsed.bottom) <= 1;
            EXPECT_TRUE(near) << c.name << " item " << n << ": the canvas's marker " << Describe(drawn)
                              << ", the browser's " << Describe(browsed);
        }
    }
}

// Lists crafted at the limits: indents and sub-indents at the ends of their
// range, a list two hundred levels deep, numbers past every alphabet and a
// base font far too large. The text lays out and draws without harm, and a
// plain item after them still gets its disc.
TEST(ListMarkers, CraftedListsDrawWithoutHarm)
{
    REQUIRE_DISPLAY();
    TextOnPage site(wxRect(10, 10, 300, 400));
    wxRichTextBuffer& buffer = site.text->Buffer();
    auto item = [](int indent, int subIndent, int style) {
        wxRichTextAttr p;
        p.SetLeftIndent(indent, subIndent);
        p.SetBulletStyle(style);
        return p;
    };
    AddParagraph(buffer, {{"far", Plain()}}, item(INT_MAX, INT_MIN, Numbered));
    AddParagraph(buffer, {{"back", Plain()}}, item(INT_MIN, INT_MAX, Lettered));
    AddParagraph(buffer, {{"zero", Plain()}}, item(-60, 0, Roman));
    for (int level = 1; level <= 200; ++level)
        AddParagraph(buffer, {{"deep", Plain()}}, item(level * 5, 5, level % 2 ? Disc : Numbered));
    AddParagraph(buffer, {{"between", Plain()}});
    for (int n = 0; n < 800; ++n)
        AddParagraph(buffer, {{"n", Plain()}}, item(60, 60, Lettered));
    const std::vector<CListMarkers::Item> items = CListMarkers::Find(buffer);
    ASSERT_EQ(items.size(), 1003u);
    EXPECT_EQ(CListMarkers::CounterText(items.back().Number, items.back().Type), "adt");
    EXPECT_EQ(items[202].Depth, 201);
    for (const CListMarkers::Item& i : items)
        EXPECT_LE(std::abs(static_cast<long long>(i.Content)), 1LL << 24);

    wxRichTextAttr huge = Plain();
    huge.SetFontSize(5000);
    buffer.SetBasicStyle(huge);
    site.text->Layout();
    PaintOnWhite(320, 420, [&](wxDC& dc) { site.text->Draw(&dc); });

    // After all that, a plain list of one item.
    buffer.Clear();
    buffer.SetBasicStyle(Plain());
    AddParagraph(buffer, {{"after", Plain()}}, item(60, 60, Disc));
    site.text->Layout();
    const wxImage picture = PaintOnWhite(320, 420, [&](wxDC& dc) { site.text->Draw(&dc); });
    const wxRect inner = site.text->GetInnerRect(site.text->Rect);
    const wxRect disc = CListMarkers::SymbolBox(14, inner.x + CTextMeasurer::TenthsMMToPixels(60), inner.y + 14);
    int inked = 0;
    for (int y = disc.y - 2; y < disc.GetBottom() + 3; ++y)
        for (int x = disc.x - 2; x < disc.GetRight() + 3; ++x)
            inked += PixelAt(picture, x, y).Red() < 128 ? 1 : 0;
    EXPECT_GE(inked, 9) << "no disc before the item";
}

// Each item one list deeper than the one before: finding the items and
// their margins takes twice as long for twice the items, not four times.
// The lists are long enough that a walk over the open lists for each item
// would dominate (it takes 4.4 times as long for twice the items); each time
// measured finds the items twice (some 70 ms of work), and the fastest of
// nine turns counts. Two processors shared by six such runs make twice the
// items take up to 3.3 times as long: the cache holds less of the longer
// lists.
TEST(ListMarkers, DeepListsFoundInLinearTime)
{
    REQUIRE_DISPLAY();
    constexpr int Items = 20000;
    constexpr int Repeats = 2;
    wxRichTextBuffer once, twice;
    auto fill = [](wxRichTextBuffer& buffer, int count) {
        buffer.SetBasicStyle(Plain());
        for (int i = 1; i <= count; ++i)
        {
            wxRichTextAttr p;
            p.SetLeftIndent(i * 10, 10);
            p.SetBulletStyle(Disc);
            buffer.AppendChild(new wxRichTextParagraph("x", &buffer, &p));
        }
        buffer.UpdateRanges();
    };
    fill(once, Items);
    fill(twice, 2 * Items);
    size_t found = 0;
    const GrowthTimes times = MeasureGrowth(
        [&](bool doubled) {
            return ThreadSecondsOf([&] {
                for (int i = 0; i < Repeats; ++i)
                    found = CListMarkers::Find(doubled ? twice : once).size();
            });
        },
        9, 3.5);
    EXPECT_EQ(found, 2u * Items);
    EXPECT_GROWTH_WITHIN_BOUND(times);
}

// The markers' font follows the choice of the base style: a drawing kept
// from before the first run's style became the base is not played again.
TEST(ListMarkers, MarkersFollowTheBaseStyleChoice)
{
    REQUIRE_DISPLAY();
    TextOnPage site(wxRect(10, 10, 300, 80));
    CWebText& text = *site.text;
    wxRichTextAttr large = Plain();
    large.SetFontSize(28);
    wxRichTextAttr item;
    item.SetLeftIndent(60, 60);
    item.SetBulletStyle(Disc);
    AddParagraph(text.Buffer(), {{"big", large}}, item);
    auto disc = [&]() {
        const wxImage picture = PaintOnWhite(320, 100, [&](wxDC& dc) { text.Draw(&dc); });
        const wxRect inner = text.GetInnerRect(text.Rect);
        // Left of the content, the box's padding and beyond included.
        Ink ink = InkIn(picture, wxRect(0, inner.y, inner.x + CTextMeasurer::TenthsMMToPixels(60), inner.height));
        return ink.found ? ink.bottom - ink.top : 0;
    };
    text.m_defragment = false;
    text.Layout();
    const int small = disc();
    text.m_defragment = true;
    const int big = disc();
    EXPECT_GT(small, 0);
    EXPECT_GT(big, small + 3) << "the disc kept the base style's size";
}
