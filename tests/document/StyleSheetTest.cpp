// The document's text styles as rich-text style sheet, style list and Style
// submenu.

#include "document/ZelvanDoc.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/StringFunctions.h"

#include "support/GrowthCheck.h"
#include "support/TestSupport.h"

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
CStyle MakeStyle(const wxString& name, const wxString& selector)
{
    // An empty selector stands for a style that is known by its name alone.
    CStyle style;
    style.Name = name;
    style.Selector = selector;
    return style;
}

// Makes the document's styles exactly these (name, selector) pairs.
void SetStyles(CZelvanDoc& doc, const std::vector<std::pair<wxString, wxString>>& styles)
{
    // A new document already has seven styles, which would otherwise shift every index and menu id
    // that the tests expect.
    doc.Styles.Clear();
    for (const auto& [name, selector] : styles)
        doc.Styles.Add(MakeStyle(name, selector));
}

// A frame holding a style list, and a Style submenu.
struct StyleTargets
{
    StyleTargets()
        : frame(new wxFrame(nullptr, wxID_ANY, "styles"))
        , list(new wxChoice(frame, wxID_ANY))
        , menu(std::make_unique<wxMenu>())
    {
    }
    // A wxWidgets frame is closed through Destroy rather than delete, and it takes its child, the
    // list, with it. The menu is attached to no menu bar, so the unique_ptr remains its owner.
    ~StyleTargets() { frame->Destroy(); }

    std::vector<wxString> ListEntries() const
    {
        std::vector<wxString> entries;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            entries.push_back(list->GetString(i));
        return entries;
    }
    // Id and label of every submenu item.
    std::vector<std::pair<int, wxString>> MenuItems() const
    {
        // GetItemLabelText strips mnemonic ampersands and accelerators, so the labels compare as
        // the plain text a user sees.
        std::vector<std::pair<int, wxString>> items;
        for (const wxMenuItem* item : menu->GetMenuItems())
            items.emplace_back(item->GetId(), item->GetItemLabelText());
        return items;
    }

    // The order of these members matters: they are initialised as declared, and the list needs the
    // finished frame as its parent.
    wxFrame* frame;
    wxChoice* list;
    std::unique_ptr<wxMenu> menu;
};
}  // namespace

TEST(StyleSheetTest, LabelsAndSheetNames)
{
    struct Case
    {
        const char* name;
        const char* selector;
        const char* label;
        const char* sheetName;
    };
    // The label is the name, followed by the selector in angle brackets if there is one, with
    // nothing escaped. The sheet name is the selector, or the name when the selector is empty,
    // escaped as for an attribute: & becomes &amp;, a quote becomes &quot; and é, U+00E9, becomes
    // &#233;.
    const std::vector<Case> cases = {
        {"Heading 1", "h1", "Heading 1 <h1>", "h1"},
        {"CustomStyle", "", "CustomStyle", "CustomStyle"},
        {"Say \"hi\"", "", "Say \"hi\"", "Say &quot;hi&quot;"},
        {"Fish & Chips", "", "Fish & Chips", "Fish &amp; Chips"},
        {"Links", "a.menu&x", "Links <a.menu&x>", "a.menu&amp;x"},
        {"Caf\u00e9", "", "Caf\u00e9", "Caf&#233;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const CStyle style = MakeStyle(wxString::FromUTF8(c.name), wxString::FromUTF8(c.selector));
        EXPECT_EQ(style.GetLabel(), wxString::FromUTF8(c.label));
        EXPECT_EQ(CZelvanDoc::GetStyleSheetName(style), wxString::FromUTF8(c.sheetName));
    }
}

TEST(StyleSheetTest, NewSiteFillsSheetListAndMenu)
{
    REQUIRE_DISPLAY();
    CZelvanDoc doc;
    ASSERT_EQ(doc.Styles.size(), 7u);
    StyleTargets targets;
    doc.CreateRichTextStyleSheet(targets.list, targets.menu.get());

    const std::vector<wxString> labels = {"Heading 1 <h1>", "Heading 2 <h2>", "Heading 3 <h3>", "Heading 4 <h4>",
                                          "Heading 5 <h5>", "Heading 6 <h6>", "CustomStyle"};
    // "(None)" takes the first place, so style i stands at entry i + 1 of the list, but at
    // position i in the submenu and the sheet.
    std::vector<wxString> entries = {"(None)"};
    entries.insert(entries.end(), labels.begin(), labels.end());
    EXPECT_EQ(targets.ListEntries(), entries);
    EXPECT_EQ(targets.list->GetSelection(), 0);

    std::vector<std::pair<int, wxString>> items;
    // The id encodes the style's index: 12130 is the first style and CustomStyle, at index 6, gets
    // 12136.
    for (size_t i = 0; i < labels.size(); ++i)
        items.emplace_back(12130 + static_cast<int>(i), labels[i]);
    EXPECT_EQ(targets.MenuItems(), items);

    const std::vector<wxString> sheetNames = {"h1", "h2", "h3", "h4", "h5", "h6", "CustomStyle"};
    // This has to stop the test on a mismatch, because the loop below dereferences a definition
    // for every expected name.
    ASSERT_EQ(doc.StyleSheet.GetCharacterStyleCount(), sheetNames.size());
    for (size_t i = 0; i < sheetNames.size(); ++i)
        EXPECT_EQ(doc.StyleSheet.GetCharacterStyle(i)->GetName(), sheetNames[i]);

    // Heading 1: Arial, 24 points, bold, black.
    const wxRichTextAttr& h1 = doc.StyleSheet.GetCharacterStyle(0)->GetStyle();
    EXPECT_EQ(h1.GetFontFaceName(), "Arial");
    EXPECT_EQ(h1.GetFontSize(), 24);
    EXPECT_EQ(h1.GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(h1.GetTextColour(), *wxBLACK);

    ASSERT_EQ(doc.StyleSheet.GetListStyleCount(), 2u);
    const wxRichTextListStyleDefinition* bullets = doc.StyleSheet.GetListStyle(0);
    EXPECT_EQ(bullets->GetName(), "Bullet List");
    for (int level = 0; level < 10; ++level)
    {
        SCOPED_TRACE(level);
        const wxRichTextAttr* attr = bullets->GetLevelAttributes(level);
        // Rich-text indents are in tenths of a millimetre, so each level moves 6 mm further in:
        // level 0 stands at 60 and level 9 at 600. The sub-indent, the room between bullet and
        // text, stays the same on all ten levels.
        EXPECT_EQ(attr->GetLeftIndent(), 60 * (level + 1));
        EXPECT_EQ(attr->GetLeftSubIndent(), 60);
        EXPECT_EQ(attr->GetBulletName(), (level == 1 || level == 3) ? "standard/square" : "standard/circle");
    }
    const wxRichTextListStyleDefinition* numbers = doc.StyleSheet.GetListStyle(1);
    EXPECT_EQ(numbers->GetName(), "Numbered List");
    // Only the first five levels have an entry of their own; deeper ones repeat the fifth.
    const std::vector<int> numbering = {
        wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD,
        wxTEXT_ATTR_BULLET_STYLE_LETTERS_LOWER | wxTEXT_ATTR_BULLET_STYLE_PARENTHESES,
        wxTEXT_ATTR_BULLET_STYLE_ROMAN_LOWER | wxTEXT_ATTR_BULLET_STYLE_PARENTHESES,
        wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER | wxTEXT_ATTR_BULLET_STYLE_PARENTHESES,
        wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD};
    for (int level = 0; level < 10; ++level)
    {
        SCOPED_TRACE(level);
        // Level 7, for example, is clamped to index 4 and so is numbered in Arabic digits with a
        // period. The whole style value is compared, so an extra or missing flag fails too.
        const int expected = numbering[static_cast<size_t>(std::min(level, 4))] | wxTEXT_ATTR_BULLET_STYLE_ALIGN_RIGHT;
        EXPECT_EQ(numbers->GetLevelAttributes(level)->GetBulletStyle(), expected);
        EXPECT_EQ(numbers->GetLevelAttributes(level)->GetLeftIndent(), 60 * (level + 1));
    }
}

TEST(StyleSheetTest, CharacterStyleAttributes)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* fontName;
        const char* fontSize;
        const char* bold;
        const char* italic;
        const char* underline;
        const char* strikeOut;
        wxColour text;
        wxColour background;
        const char* face;
        int points;
    };
    // The first case shows the defaults: an empty font name and size give Arial at 10 points. A
    // size is text that may carry a unit or a fraction, so "14.5pt" gives 14. Text without a
    // number, such as "x", gives 0 and not the default of 10.
    const std::vector<Case> cases = {
        {"", "", "", "", "", "", wxColour(), wxColour(), "Arial", 10},
        {"Georgia", "14.5pt", "True", "", "True", "", *wxRED, *wxWHITE, "Georgia", 14},
        {"Verdana", "9", "", "True", "", "True", wxColour(1, 2, 3), wxColour(), "Verdana", 9},
        {"Verdana", "x", "", "", "", "", wxColour(), wxColour(), "Verdana", 0},
    };
    for (const Case& c : cases)
    {
        // The size is part of the trace because two of the cases share the face Verdana.
        SCOPED_TRACE(c.face + std::string(" ") + c.fontSize);
        CZelvanDoc doc;
        doc.Styles.Clear();
        CStyle style = MakeStyle("S", "");
        style.FontName = c.fontName;
        style.FontSize = c.fontSize;
        style.Bold = c.bold;
        style.Italic = c.italic;
        style.Underline = c.underline;
        style.StrikeOut = c.strikeOut;
        style.TextColor = c.text;
        style.BackgroundColor = c.background;
        doc.Styles.Add(style);
        StyleTargets targets;
        doc.CreateRichTextStyleSheet(targets.list, targets.menu.get());

        ASSERT_EQ(doc.StyleSheet.GetCharacterStyleCount(), 1u);
        const wxRichTextAttr& attr = doc.StyleSheet.GetCharacterStyle(0)->GetStyle();
        EXPECT_EQ(attr.GetFontFaceName(), c.face);
        EXPECT_EQ(attr.GetFontSize(), c.points);
        // The switches are strings, and dereferencing one reads its first character: for "" that
        // is the terminating zero, meaning off, and for "True" it is 'T', meaning on.
        EXPECT_EQ(attr.GetFontWeight(), *c.bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
        EXPECT_EQ(attr.GetFontStyle(), *c.italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
        EXPECT_EQ(attr.GetFontUnderlined(), *c.underline != 0);
        // Strikethrough is one bit among the text effects, unlike underline, which is a font
        // property with its own getter. The mask leaves the other effect bits out of the check.
        EXPECT_EQ((attr.GetTextEffects() & wxTEXT_ATTR_EFFECT_STRIKETHROUGH) != 0, *c.strikeOut != 0);
        // A colour that is not set must leave the attribute without one, rather than writing black
        // or white. The value is therefore only compared when the case sets a colour.
        EXPECT_EQ(attr.HasTextColour(), c.text.IsOk());
        if (c.text.IsOk())
            EXPECT_EQ(attr.GetTextColour(), c.text);
        EXPECT_EQ(attr.HasBackgroundColour(), c.background.IsOk());
        if (c.background.IsOk())
            EXPECT_EQ(attr.GetBackgroundColour(), c.background);
    }
}

TEST(StyleSheetTest, NoStylesNoListAndMenuRebuild)
{
    REQUIRE_DISPLAY();
    CZelvanDoc doc;
    StyleTargets targets;
    doc.CreateRichTextStyleSheet(targets.list, targets.menu.get());
    // Kept as the reference for the steps below, which check that the submenu is either untouched
    // or rebuilt to the same items.
    const auto items = targets.MenuItems();
    ASSERT_EQ(items.size(), 7u);

    // Without a style list nothing changes, not even the sheet.
    doc.Styles.Clear();
    doc.CreateRichTextStyleSheet(nullptr, targets.menu.get());
    EXPECT_EQ(doc.StyleSheet.GetCharacterStyleCount(), 7u);
    EXPECT_EQ(targets.MenuItems(), items);

    // The submenu alone is rebuilt the same way; the list keeps its entries.
    CZelvanDoc other;
    // The second document still has its seven initial styles, and the submenu already holds seven
    // items. Equal items afterwards prove that the old ones are replaced and not added to.
    other.InitStyleMenu(targets.menu.get());
    EXPECT_EQ(targets.MenuItems(), items);
    // Eight entries are "(None)" and the seven styles from the first call.
    EXPECT_EQ(targets.list->GetCount(), 8u);

    // A document without styles: "(None)", an empty submenu, two list styles.
    doc.CreateRichTextStyleSheet(targets.list, targets.menu.get());
    EXPECT_EQ(targets.ListEntries(), std::vector<wxString>{"(None)"});
    EXPECT_TRUE(targets.MenuItems().empty());
    EXPECT_EQ(doc.StyleSheet.GetCharacterStyleCount(), 0u);
    // The document has now built its sheet twice, so a count of two also shows that the list
    // styles do not pile up.
    EXPECT_EQ(doc.StyleSheet.GetListStyleCount(), 2u);
}

TEST(StyleSheetTest, MenuLabelLeadsBackToTheSheetName)
{
    REQUIRE_DISPLAY();
    CZelvanDoc doc;
    // One style has no selector and a name with quotes and an ampersand, which both menu labels
    // and attributes treat specially. The other has a selector, which must win over its name.
    SetStyles(doc, {{"Say \"hi\" & go", ""}, {"Title", "h1.main"}});
    StyleTargets targets;
    doc.CreateRichTextStyleSheet(targets.list, targets.menu.get());
    for (size_t i = 0; i < doc.Styles.size(); ++i)
    {
        // The main window finds the style from the item's label by the same rule.
        const wxMenuItem* item = targets.menu->FindItem(12130 + static_cast<int>(i));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetItemLabelText(), doc.Styles[i].GetLabel());
        // The two calls undo the label and then escape the result. "Title <h1.main>" leads to
        // h1.main, while the first style's label has no selector part and leads to its escaped
        // name, Say &quot;hi&quot; &amp; go.
        const wxString name = ToSafeAttribute(ExtractStyleName(item->GetItemLabelText()));
        EXPECT_EQ(name, CZelvanDoc::GetStyleSheetName(doc.Styles[i]));
        EXPECT_NE(doc.StyleSheet.FindCharacterStyle(name), nullptr) << name;
        EXPECT_EQ(doc.StyleSheet.GetCharacterStyle(i)->GetName(), name);
    }
}

TEST(StyleSheetTest, StyleWithoutANameGetsABlankMenuItem)
{
    REQUIRE_DISPLAY();
    // The toolkit refuses a menu item without a label; the items keep their
    // places and ids.
    CZelvanDoc doc;
    SetStyles(doc, {{"A", ""}, {"", ""}, {"", "h2"}, {"B", ""}});
    // Only the wholly empty label is replaced by a space. The third style has no name either, but
    // its selector makes the label " <h2>", which is not empty and stays as it is.
    const std::vector<std::pair<int, wxString>> items = {{12130, "A"}, {12131, " "}, {12132, " <h2>"}, {12133, "B"}};

    StyleTargets targets;
    doc.CreateRichTextStyleSheet(targets.list, targets.menu.get());
    EXPECT_EQ(targets.MenuItems(), items);
    // The list accepts an empty entry, so it gets the real label and not the submenu's space. The
    // extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(targets.ListEntries(), (std::vector<wxString>{"(None)", "A", "", " <h2>", "B"}));
    ASSERT_EQ(doc.StyleSheet.GetCharacterStyleCount(), 4u);
    // The nameless style still takes its place in the sheet. Were it skipped, every later style
    // would sit one position below its index in the document.
    EXPECT_EQ(doc.StyleSheet.GetCharacterStyle(1)->GetName(), "");
    EXPECT_EQ(doc.StyleSheet.GetCharacterStyle(2)->GetName(), "h2");

    // Rebuilding the submenu alone must apply the same replacement for an empty label.
    doc.InitStyleMenu(targets.menu.get());
    EXPECT_EQ(targets.MenuItems(), items);
}

TEST(StyleSheetTest, ManyStylesBuildInLinearTime)
{
    REQUIRE_DISPLAY();
    // The sheet and the submenu take every style; the toolkit's drop-down
    // list, whose filling grows with the square of its entries, shows the
    // first five hundred.
    const int count = 10000;
    const auto fill = [](CZelvanDoc& doc, int styles) {
        doc.Styles.Clear();
        // Even styles have only a name and odd ones a selector too, so both ways of naming are
        // measured. Style 9998 is found in the sheet as "S9998" and style 9999 as "p.s9999".
        for (int i = 0; i < styles; ++i)
            doc.Styles.Add(MakeStyle(wxString::Format("S%d", i), i % 2 ? wxString::Format("p.s%d", i) : wxString()));
    };
    // Twice the styles take at most about twice the time to build into the
    // sheet of a document that has none yet (as a site that opens) and to
    // list in the submenu, measured side by side in this run.
    const GrowthTimes sheet = MeasureGrowth([&fill](bool twice) {
        // Each run gets a new document and new targets, so no run has to clear away the result of
        // an earlier one. Filling in the styles stays outside the timed call.
        CZelvanDoc fresh;
        fill(fresh, twice ? count : count / 2);
        StyleTargets shown;
        return ThreadSecondsOf([&] { fresh.CreateRichTextStyleSheet(shown.list, shown.menu.get()); });
    });
    EXPECT_LINEAR_GROWTH(sheet) << " (the sheet of " << count << " styles)";
    // For the submenu, both documents are prepared once and only the rebuild is repeated, each on
    // its own menu, so that the cost of building the sheet stays out of the figures.
    CZelvanDoc halfDoc;
    fill(halfDoc, count / 2);
    StyleTargets halfTargets;
    halfDoc.CreateRichTextStyleSheet(halfTargets.list, halfTargets.menu.get());
    CZelvanDoc doc;
    fill(doc, count);
    StyleTargets targets;
    doc.CreateRichTextStyleSheet(targets.list, targets.menu.get());
    const GrowthTimes menu = MeasureGrowth([&](bool twice) {
        return ThreadSecondsOf([&] { (twice ? doc : halfDoc).InitStyleMenu((twice ? targets : halfTargets).menu.get()); });
    });
    EXPECT_LINEAR_GROWTH(menu) << " (the submenu of " << count << " styles)";
    // One last rebuild, so that the submenu checks below look at what InitStyleMenu leaves behind
    // whichever size was measured last.
    doc.InitStyleMenu(targets.menu.get());

    ASSERT_EQ(doc.StyleSheet.GetCharacterStyleCount(), size_t(count));
    // Finding the very last style shows that the sheet is not cut short as the list and the
    // submenu are.
    wxRichTextCharacterStyleDefinition* found = doc.StyleSheet.FindCharacterStyle("p.s9999");
    ASSERT_NE(found, nullptr);
    // The attributes carry the style's own name as well, not just the definition that holds them.
    EXPECT_EQ(found->GetStyle().GetCharacterStyleName(), "p.s9999");
    EXPECT_NE(doc.StyleSheet.FindCharacterStyle("S9998"), nullptr);

    // The submenu stops at the last id the window answers; later ids belong
    // to other commands.
    ASSERT_EQ(targets.menu->GetMenuItemCount(), 17u);
    const wxMenuItem* last = targets.menu->FindItemByPosition(16);
    // Seventeen items use the ids from 12130 to 12130 + 16 = 12146. The last is style 16, which is
    // even and so has a label without a selector.
    EXPECT_EQ(last->GetId(), 12146);
    EXPECT_EQ(last->GetItemLabelText(), "S16");

    // The limit of five hundred counts styles only, and "(None)" comes on top. The last entry,
    // 500, is therefore style 499, an odd one that shows its selector.
    ASSERT_EQ(targets.list->GetCount(), 501u);
    EXPECT_EQ(targets.list->GetString(0), "(None)");
    EXPECT_EQ(targets.list->GetString(1), "S0");
    EXPECT_EQ(targets.list->GetString(500), "S499 <p.s499>");
    EXPECT_EQ(targets.list->GetSelection(), 0);
}
