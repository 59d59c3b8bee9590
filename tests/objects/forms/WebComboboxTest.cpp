// The combo box and list box: defaults and kind, items read from records
// (well formed or not), the record byte for byte and through the gate,
// crafted records, copies, the height rule, the items command with its undo
// step, the canvas picture and the published markup, CSS and checks.

#include "support/ArchiveBytes.h"
#include "support/ObjectBaseExtras.h"
#include "support/PixelProbe.h"
#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "document/PropertyDialogs.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "foundation/FileVersions.h"
#include "objects/forms/WebCombobox.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using ArchiveBytes::ItemBytes;

namespace
{
// Takes a CWebCombobox from its stored bytes to its published markup. FillCombobox gives a box
// known values, ComboCommonItems and ComboLaterItems spell out the same values as the record holds
// them, and ExpectFilled reads them back from a loaded or cloned box. These helpers mirror one
// another, so a value changed in one must change in the others. The tests then cover item parsing,
// damaged records, sizes, the items command, drawing, and the HTML, CSS and scripts compared as
// text.
std::string ComboUtf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Stores only the CZelvanObject share of a combo box. The qualified call bypasses the override in
// CWebCombobox, so the base bytes need not be spelled out by hand. It holds a reference, so the
// combo box must outlive it.
struct ComboBasePartOf
{
    CWebCombobox& combobox;
    bool Serialize(wxSerialize& archive) { return combobox.CZelvanObject::Serialize(archive); }
};

// Nearly every value differs from the default, so an entry that is lost or read in the wrong place
// shows up. The colours run from 1 to 21 without repeating, which exposes two swapped colours as
// well.
void FillCombobox(CWebCombobox& c)
{
    c.Rect = wxRect(5, 6, 150, 60);
    c.Name = "Size";
    c.items.Add("Small|s|No");
    // The C++ literal holds one backslash. The pipe after it belongs to the text, so this is still
    // a record of three fields: "A | B", "ab" and "Yes".
    c.items.Add("A \\| B|ab|Yes");
    c.inputName = "size";
    c.visibleRows = 3;
    c.type = CWebCombobox::TypeListbox;
    c.multiSelect = true;
    c.fontName = "Verdana";
    c.fontSize = 12;
    c.bold = true;
    // Stays false between two true flags, so a shift by one in the order of the three font flags
    // would be noticed.
    c.italic = false;
    c.underline = true;
    c.TextColor = wxColour(1, 2, 3);
    c.BackgroundColor = wxColour(4, 5, 6);
    c.TabIndex = "2";
    c.disallowFirstChoice = true;
    c.required = true;
    c.errorText = "Choose";
    c.disabled = true;
    c.title = "Tip";
    c.BorderWidth = 2;
    c.BorderColor = wxColour(7, 8, 9);
    c.bubbleStyle.m_noHint = true;
    c.bubbleStyle.m_colorBorder = wxColour(10, 11, 12);
    c.bubbleStyle.m_colorError = wxColour(13, 14, 15);
    c.bubbleStyle.m_colorHint = wxColour(16, 17, 18);
    c.bubbleStyle.m_colorText = wxColour(19, 20, 21);
    c.bubbleStyle.m_effect = 2;
    c.bubbleStyle.m_bubbleClass = 1;
    c.bubbleStyle.m_fontSize = 14;
    c.bubbleStyle.m_fontStyle = 3;
    c.bubbleStyle.m_offsetX = -4;
    c.bubbleStyle.m_offsetY = 5;
    c.bubbleStyle.m_position = 2;
    c.bubbleStyle.m_fontFamily = "Tahoma";
    c.validationMode = 1;
}

// Entries 1 to 20 as FillCombobox sets them.
ItemBytes ComboCommonItems()
{
    // The order of the calls is the order in the file and must not be rearranged. The leading 2 is
    // the number of item records that follow; then come the field name, 3 rows, type 1 for the
    // list box and the multiple choice flag.
    ItemBytes items;
    items.Int(2).Str("Small|s|No").Str("A \\| B|ab|Yes").Str("size").Int(3).Int(1).Bool(true).Str("Verdana");
    items.Int(12).Bool(true).Bool(false).Bool(true).Color(1, 2, 3).Color(4, 5, 6).Str("").Str("2");
    // The two false flags here match nothing that FillCombobox sets: they are the reserved ones,
    // and the second closes the common part.
    items.Bool(true).Bool(true).Str("Choose").Bool(false).Bool(true).Str("Tip").Int(2).Color(7, 8, 9).Bool(false);
    return items;
}

// Entries 21 to 25.
ItemBytes ComboLaterItems()
{
    // The bubble style comes first, in the order FillCombobox sets it, and the validation mode
    // closes the record. The offset of -4 shows that a negative number survives.
    ItemBytes items;
    items.Bool(true).Color(10, 11, 12).Color(13, 14, 15).Color(16, 17, 18).Color(19, 20, 21);
    items.Int(2).Int(1).Int(14).Int(3).Int(-4).Int(5).Int(2).Str("Tahoma").Int(1);
    return items;
}

// Checks only what the common entries hold, so it serves for a version 119 record and a clone as
// well as for a current record. Bubble style and validation mode are left to the callers, because
// an old record lacks them.
void ExpectFilled(const CWebCombobox& c)
{
    // A failed ASSERT leaves only this helper, not the calling test. It is needed here because the
    // next line reads the second item.
    ASSERT_EQ(c.items.GetCount(), 2u);
    EXPECT_EQ(c.items[1], "A \\| B|ab|Yes");
    EXPECT_EQ(c.inputName, "size");
    EXPECT_EQ(c.visibleRows, 3);
    EXPECT_EQ(c.type, CWebCombobox::TypeListbox);
    EXPECT_TRUE(c.multiSelect);
    EXPECT_EQ(c.fontName, "Verdana");
    EXPECT_EQ(c.fontSize, 12);
    EXPECT_TRUE(c.bold && !c.italic && c.underline);
    EXPECT_EQ(c.TextColor, wxColour(1, 2, 3));
    EXPECT_EQ(c.BackgroundColor, wxColour(4, 5, 6));
    EXPECT_EQ(c.TabIndex, "2");
    EXPECT_TRUE(c.disallowFirstChoice);
    EXPECT_TRUE(c.required);
    EXPECT_EQ(c.errorText, "Choose");
    EXPECT_TRUE(c.disabled);
    EXPECT_EQ(c.title, "Tip");
    EXPECT_EQ(c.BorderWidth, 2);
    EXPECT_EQ(c.BorderColor, wxColour(7, 8, 9));
}

// A combo box with an edit command that goes through a stand-in items
// dialog.
struct ItemsDialogStandIn
{
    static bool answer;
    static wxArrayString given;
    static bool Edit(wxArrayString& items)
    {
        // Copied before the list is changed, so the test sees what the command handed over and not
        // the answer.
        given = items;
        if (answer)
            items = wxArrayString(1, wxString("New|n|Yes"));
        return answer;
    }
    // Members are initialised before the constructor body runs, so this keeps the earlier function
    // before the body puts Edit in its place.
    decltype(CPropertyDialogs::EditComboboxItems) saved = CPropertyDialogs::EditComboboxItems;
    ItemsDialogStandIn() { CPropertyDialogs::EditComboboxItems = &Edit; }
    ~ItemsDialogStandIn() { CPropertyDialogs::EditComboboxItems = saved; }
};
bool ItemsDialogStandIn::answer = false;
wxArrayString ItemsDialogStandIn::given;
} // namespace

TEST(WebCombobox, DefaultsKindAndItems)
{
    CWebCombobox c(wxRect(1, 2, 0, 0));
    EXPECT_EQ(c.GetName(), "Combobox");
    EXPECT_EQ(c.GetImageIndex(), 13);
    EXPECT_EQ(c.fontName, "Arial");
    EXPECT_EQ(c.fontSize, 10);
    EXPECT_EQ(c.type, 0);
    EXPECT_EQ(c.visibleRows, 1);
    EXPECT_TRUE(c.items.IsEmpty());
    EXPECT_FALSE(c.multiSelect || c.disabled || c.required || c.disallowFirstChoice);
    EXPECT_EQ(c.TextColor, wxColour(0, 0, 0));
    EXPECT_EQ(c.BackgroundColor, wxColour(255, 255, 255));
    EXPECT_EQ(c.BorderColor, wxColour(192, 192, 192));
    EXPECT_EQ(c.BorderStyle, 3);
    EXPECT_EQ(c.BorderWidth, 1);
    EXPECT_FALSE(c.UseDIV());

    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16009);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebCombobox");
    // The registry returns a plain pointer, which the test owns and deletes through the
    // unique_ptr.
    std::unique_ptr<CZelvanObject> byName(CObjectKindRegistry::Get().CreateObject("CWebCombobox"));
    // The cast gives null for an object of another class, so this checks the type really created
    // and not only the registered name.
    EXPECT_TRUE(wxDynamicCast(byName.get(), CWebCombobox));

    // Item records: escaped separators and apostrophes survive; a record that
    // is not three fields shows its text only.
    struct Case
    {
        const char* record;
        const char* text;
        const char* value;
        bool selected;
    };
    // The third field selects only when it is exactly "Yes", so "yes" does not. An empty field
    // still counts as a field: "Empty||Yes" has three and is selected. "a|b|Yes|d" has four, so
    // only "a" is kept, and the "Yes" in it has no effect.
    const Case cases[] = {
        {"Red|r|Yes", "Red", "r", true},
        {"Red|r|yes", "Red", "r", false},
        {"O'Neil \\| Co|it's|No", "O'Neil | Co", "it's", false},
        {"Text only", "Text only", "", false},
        {"a|b", "a", "", false},
        {"a|b|Yes|d", "a", "", false},
        {"", "", "", false},
        {"Empty||Yes", "Empty", "", true},
    };
    for (const Case& c : cases)
    {
        // Names the record in a failure message, since all rows run through the same three checks.
        SCOPED_TRACE(c.record);
        const CWebCombobox::Item item = CWebCombobox::ReadItem(c.record);
        EXPECT_EQ(ComboUtf8(item.text), c.text);
        EXPECT_EQ(ComboUtf8(item.value), c.value);
        EXPECT_EQ(item.selected, c.selected);
    }
}

TEST(WebCombobox, RecordBytesGateAndCraftedRecords)
{
    CWebCombobox combobox;
    FillCombobox(combobox);
    ComboBasePartOf basePart{combobox};
    const ArchiveBytes::Bytes baseBytes = StoreRecord(basePart, BodyVersionCurrent);
    // The expected record is put together from three parts: the base object, the common entries
    // and the later ones. Comparing whole byte arrays catches a wrong order or size even where
    // reading and writing would agree with each other.
    ArchiveBytes::Bytes expected = baseBytes;
    ArchiveBytes::Append(expected, ComboCommonItems().Get());
    // The offset at which the later entries begin, kept for the cuts further down.
    const size_t laterStart = expected.size();
    ArchiveBytes::Append(expected, ComboLaterItems().Get());
    const ArchiveBytes::Bytes written = StoreRecord(combobox, BodyVersionCurrent);
    EXPECT_EQ(written, expected);

    CWebCombobox read;
    ASSERT_TRUE(LoadRecord(written, read, BodyVersionCurrent));
    ExpectFilled(read);
    EXPECT_EQ(read.validationMode, 1);
    EXPECT_EQ(read.bubbleStyle.m_fontFamily, "Tahoma");
    EXPECT_EQ(read.bubbleStyle.m_offsetX, -4);
    // Writing the loaded box again must give the same bytes. This covers the entries that are not
    // checked one by one, such as the bubble colours.
    EXPECT_EQ(StoreRecord(read, BodyVersionCurrent), written);

    // Version 119 stops after the second reserved flag.
    ArchiveBytes::Bytes old = StoreRecord(basePart, 119);
    // The base part is stored here with extra bytes at its end that the old layout does not have.
    // They are cut off before the common entries are added, or those entries would start at the
    // wrong place.
    old.resize(old.size() - ObjectBaseExtras(combobox).size());
    ArchiveBytes::Append(old, ComboCommonItems().Get());
    CWebCombobox older;
    ASSERT_TRUE(LoadRecord(old, older, 119));
    ExpectFilled(older);
    // The old record holds neither value, so the box must keep what it was constructed with.
    EXPECT_EQ(older.validationMode, 0);
    EXPECT_EQ(older.bubbleStyle.m_fontFamily, "Arial");

    // Four places to break off: one byte before the end, exactly before the later entries, one
    // byte short of that, and three bytes into the common entries. The second ends where a version
    // 119 record would, yet it must be refused when read as the current version.
    for (size_t cut : {written.size() - 1, laterStart, laterStart - 1, baseBytes.size() + 3})
    {
        SCOPED_TRACE(cut);
        CWebCombobox broken;
        EXPECT_FALSE(LoadRecord(ArchiveBytes::Bytes(written.begin(), written.begin() + cut), broken,
                                BodyVersionCurrent));
    }
    // A count far beyond the file, and a negative one.
    for (int count : {0x7fffffff, -1})
    {
        SCOPED_TRACE(count);
        ArchiveBytes::Bytes crafted = baseBytes;
        ArchiveBytes::Append(crafted, ItemBytes().Int(count).Get());
        // Appends the good record from just behind its item count, so the count is the only thing
        // wrong. The size of an encoded 2 tells how many bytes to skip.
        crafted.insert(crafted.end(), written.begin() + baseBytes.size() + ItemBytes().Int(2).Get().size(),
                       written.end());
        CWebCombobox broken;
        EXPECT_FALSE(LoadRecord(crafted, broken, BodyVersionCurrent));
        // Only two item records really follow, so the loader must not add entries merely because
        // the count claims them.
        EXPECT_LE(broken.items.GetCount(), 2u);
    }
}

TEST(WebCombobox, CloneHeightAndItemsCommand)
{
    CZelvanDoc doc;
    wxString pageName = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));
    auto* combobox = new CWebCombobox(wxRect(10, 10, 150, 60));
    doc.Add(page, combobox);
    FillCombobox(*combobox);
    // Set here because FillCombobox leaves the group alone; the clone is checked for it below.
    combobox->GroupID = 3;

    // The test owns the clone, which belongs to no page. The cast pointer below only looks into it
    // and must not be deleted.
    std::unique_ptr<CZelvanObject> loose(combobox->Clone(nullptr, nullptr));
    auto* copy = wxDynamicCast(loose.get(), CWebCombobox);
    ASSERT_NE(copy, nullptr);
    ExpectFilled(*copy);
    EXPECT_EQ(copy->bubbleStyle.m_fontFamily, "Tahoma");
    EXPECT_EQ(copy->Name, "Size");
    EXPECT_EQ(copy->GroupID, 3);

    // The height keeps one row of text, two for a list box; a border of
    // style 0 counts 6 pixels, another style twice its width and 4.
    CZelvanView view;
    CWebCombobox box(wxRect(0, 0, 100, 30));
    const int single = box.GetMinimumHeight();
    // The default border has style 3 and width 1 and so takes 2 * 1 + 4 = 6 pixels. Anything above
    // 6 is the row of text.
    EXPECT_GT(single, 6);
    box.MoveTo(wxRect(5, 5, 100, 2), &view);
    // Only the height is raised to the minimum; the position and width asked for are kept.
    EXPECT_EQ(box.Rect, wxRect(5, 5, 100, single));
    box.BorderStyle = 0;
    // Takes away the 6 pixels of the default border and adds the 6 that style 0 counts, so the
    // result equals the first height.
    EXPECT_EQ(box.GetMinimumHeight(), single - 2 * 1 - 4 + 6);
    box.BorderStyle = 3;
    box.BorderWidth = 5;
    // A width of 5 counts 2 * 5 + 4 = 14 pixels in place of 6, which is 8 more.
    EXPECT_EQ(box.GetMinimumHeight(), single + 8);
    box.type = CWebCombobox::TypeListbox;
    // The list box doubles the whole height, border included, and not just the text row. With a
    // text row of 16 that would be 2 * (16 + 14) = 60.
    EXPECT_EQ(box.GetMinimumHeight(), 2 * (single + 8));
    box.MoveTo(wxRect(5, 5, 100, 200), &view);
    EXPECT_EQ(box.Rect.height, 200) << "a taller box stays as asked";

    // The items command: Cancel changes nothing and takes no undo step; OK
    // replaces the items, marks the site and is one undo step.
    ItemsDialogStandIn dialog;
    // Clears the mark after the set-up above, so the checks below see only what the command does.
    doc.Modify(false);
    const size_t steps = page->Page.UndoList.size();
    // A copy, since the command may replace the list in the object.
    const wxArrayString before = combobox->items;
    ItemsDialogStandIn::answer = false;
    combobox->OnEditProperties();
    EXPECT_EQ(ItemsDialogStandIn::given, before) << "the dialog gets the items";
    EXPECT_EQ(combobox->items, before);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(page->Page.UndoList.size(), steps);
    ItemsDialogStandIn::answer = true;
    combobox->OnEditProperties();
    ASSERT_EQ(combobox->items.GetCount(), 1u);
    EXPECT_EQ(combobox->items[0], "New|n|Yes");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(page->Page.UndoList.size(), steps + 1) << "one step";
}

// The drop button sits in the 22 pixels at the right and only where they
// fit; the first item's text is drawn in a combo box, every item's in a
// list box; the visible rows follow the height.
TEST(WebCombobox, CanvasPicture)
{
    REQUIRE_DISPLAY();
    // Draws on a fresh white picture each time, so no ink is left over from an earlier box.
    auto paint = [](CWebCombobox& c) { return PaintOnWhite(200, 120, [&](wxDC& dc) { c.Draw(&dc); }); };
    // Counts the dark pixels in an area. All three channels must be below 100, so the white ground
    // and the grey border of 192 do not count.
    auto inkIn = [](const wxImage& image, const wxRect& area) {
        int count = 0;
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x)
            {
                const wxColour c = PixelAt(image, x, y);
                if (c.Red() < 100 && c.Green() < 100 && c.Blue() < 100)
                    ++count;
            }
        return count;
    };
    CWebCombobox combo(wxRect(10, 10, 150, 25));
    combo.items.Add("WWWW|w|No");
    combo.items.Add("MMMM|m|No");
    const wxImage picture = paint(combo);
    EXPECT_EQ(PixelAt(picture, 10, 20), wxColour(192, 192, 192)) << "the border";
    // The box covers columns 10 to 159, and this area covers columns 137 to 156, near the right
    // edge. The text area checked next ends at column 111, so the arrow cannot pass for text.
    EXPECT_GT(inkIn(picture, wxRect(137, 12, 20, 20)), 0) << "the drop arrow";
    EXPECT_GT(inkIn(picture, wxRect(12, 12, 100, 20)), 10) << "the first item";

    // At 20 pixels the box is narrower than the 22 the button needs. It has no items either, so
    // there must be no dark pixel at all.
    CWebCombobox narrow(wxRect(10, 10, 20, 25));
    EXPECT_EQ(inkIn(paint(narrow), wxRect(10, 10, 20, 25)), 0) << "no room for the button";

    CWebCombobox list(wxRect(10, 10, 150, 100));
    list.type = CWebCombobox::TypeListbox;
    list.items = combo.items;
    list.items.Add("Third|t|No");
    const wxImage listPicture = paint(list);
    EXPECT_EQ(inkIn(listPicture, wxRect(140, 12, 18, 90)), 0) << "no drop button";
    // The box is tall enough for more rows, but Draw must not store that number. Only the call to
    // UpdateVisibleRows below does.
    EXPECT_EQ(list.visibleRows, 1) << "drawing changes nothing";
    list.UpdateVisibleRows();
    EXPECT_GT(list.visibleRows, 3) << "sizing sets the rows";
    EXPECT_LT(list.visibleRows, 10);
    // Counts rows of pixels that hold ink, not lines of text, so each drawn item adds several.
    int inkedRows = 0;
    for (int y = 12; y < 105; ++y)
        if (inkIn(listPicture, wxRect(12, y, 100, 1)) > 0)
            ++inkedRows;
    EXPECT_GT(inkedRows, 15) << "three lines of text";

    // Items far too many and a font far too large are drawn safely.
    CWebCombobox wild(wxRect(10, 10, 150, 100));
    wild.type = CWebCombobox::TypeListbox;
    for (int i = 0; i < 5000; ++i)
        wild.items.Add("x|y|No");
    // The number still fits a 32-bit int, but twice the size would not. The test passes when
    // drawing returns; the picture is not looked at.
    wild.fontSize = 2000000000;
    paint(wild);
}

TEST(WebCombobox, MarkupOverTypesAndItems)
{
    struct Case
    {
        const char* what;
        std::function<void(CWebCombobox&)> set;
        bool innerOnly;
        std::string html;
    };
    // The position, size and stacking order stay as $...$ marks in the markup of the object, so
    // the rectangle used below never shows up as numbers.
    const std::string style = " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;"
                              "height:$HEIGHT$px;z-index:$Z_INDEX$;box-sizing:content-box;\"";
    const std::vector<Case> cases = {
        {"empty field name takes the object's", [](CWebCombobox&) {}, false,
         "<select name=\"Combo1\" size=\"1\" id=\"Combo1\"" + style + ">\r\n</select>"},
        {"multiple combo keeps size 1", [](CWebCombobox& c) {
             c.inputName = "n";
             c.multiSelect = true;
             // Four rows are asked for, but the expected markup still says size 1: the row count
             // is written only for a list box.
             c.visibleRows = 4;
         },
         false, "<select name=\"n\" multiple size=\"1\" id=\"Combo1\"" + style + ">\r\n</select>"},
        {"list box rows; items", [](CWebCombobox& c) {
             c.inputName = "n";
             c.type = 1;
             c.visibleRows = 4;
             c.items.Add("A < B & C|\"q\"|Yes");
             // An empty value leaves out the value attribute, and the lower-case "yes" does not
             // select the option.
             c.items.Add("Plain||yes");
             c.items.Add(" it's |it's|No");
             c.items.Add("bad record");
             c.items.Add("pipe \\| in|v \\| w|No");
         },
         false,
         "<select name=\"n\" size=\"4\" id=\"Combo1\"" + style +
             ">\r\n<option selected value=\"&quot;q&quot;\">A &lt; B &amp; C</option>\r\n"
             "<option>Plain</option>\r\n<option value=\"it's\"> it's </option>\r\n<option>bad record</option>\r\n"
             "<option value=\"v | w\">pipe | in</option>\r\n</select>"},
        {"every attribute and custom HTML", [](CWebCombobox& c) {
             c.inputName = "n";
             c.Style = "Field";
             c.Visible = false;
             c.TabIndex = "5";
             c.disabled = true;
             c.title = "a \"b\"";
             c.BeforeTagHTML = "<p>";
             // Custom text goes in unescaped, as the last thing inside the tag, while the title
             // before it has its quotes escaped.
             c.InsideTagHTML = "data-x=\"1\"";
             c.AfterTagHTML = "</p>";
             c.CustomStyleHTML = "margin:0;";
         },
         false,
         "<p><select name=\"n\" size=\"1\" id=\"Combo1\" class=\"Field\" style=\"position:absolute;left:$LEFT$px;"
         "top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;visibility:hidden;z-index:$Z_INDEX$;box-sizing:content-box;"
         "margin:0;\""
         " tabindex=\"5\" disabled=\"disabled\" title=\"a &quot;b&quot;\" data-x=\"1\">\r\n</select></p>"},
        {"hostile names stay in their attributes", [](CWebCombobox& c) {
             c.inputName = "n\"><script>";
             c.Name = "x\"y";
             c.Style = "s\" onclick=\"z";
             c.TabIndex = "1\" a=\"";
         },
         true,
         "<select name=\"n&quot;&gt;&lt;script&gt;\" size=\"1\" id=\"x&quot;y\" class=\"s&quot; onclick=&quot;z\"" +
             style + " tabindex=\"1&quot; a=&quot;\">\r\n</select>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new box for each case, so no setting carries over. The name is set before the case
        // runs, which lets a case replace it.
        CWebCombobox combobox(wxRect(10, 20, 150, 25));
        combobox.Name = "Combo1";
        c.set(combobox);
        EXPECT_EQ(ComboUtf8(combobox.GetHTMLCode(c.innerOnly)), c.html);
    }
    CWebCombobox named(wxRect(0, 0, 10, 10));
    named.Name = "Combo9";
    EXPECT_TRUE(named.GetHTMLCode(true).StartsWith("<select name=\"Combo9\""));
    // The object's name stands in for the empty field name in the markup only and is not stored in
    // the field.
    EXPECT_EQ(named.inputName, "") << "writing the page changes nothing";
}

TEST(WebCombobox, CssChecksAndFiles)
{
    CWebCombobox c(wxRect(10, 20, 150, 25));
    c.Name = "Combo1";
    // The font size of 10 is written as 13px, in line with 10 * 96 / 72 = 13.3 without the
    // fraction. The border colour 192 is C0 in hex.
    EXPECT_EQ(ComboUtf8(c.GetCSS()), "#Combo1\r\n{\r\n   border: 1px #C0C0C0 solid;\r\n   background-color: #FFFFFF;\r\n"
                                     "   color: #000000;\r\n   font-family: Arial, sans-serif;\r\n   font-size: 13px;\r\n}\r\n");
    // Style 0 keeps the border line with its width and writes "none" as the style. An opacity of
    // 50 comes out as 0.50, and as 50 in the filter.
    c.BorderStyle = 0;
    c.BorderRadius = 4;
    c.bold = c.italic = c.underline = true;
    c.Opacity = 50;
    EXPECT_EQ(ComboUtf8(c.GetCSS()),
              "#Combo1\r\n{\r\n   border: 1px #C0C0C0 none;\r\n   -moz-border-radius: 4px;\r\n"
              "   -webkit-border-radius: 4px;\r\n   border-radius: 4px;\r\n   background-color: #FFFFFF;\r\n"
              "   color: #000000;\r\n   font-family: Arial, sans-serif;\r\n   font-weight: bold;\r\n   font-style: italic;\r\n"
              "   text-decoration: underline;\r\n   font-size: 13px;\r\n   opacity: 0.50;\r\n   -moz-opacity: 0.50;\r\n"
              "   -khtml-opacity: 0.50;\r\n   filter: alpha(opacity=50);\r\n}\r\n");
    // With a style name set, the object writes no rule of its own; the markup names the style as
    // its class instead.
    c.Style = "Named";
    EXPECT_EQ(c.GetCSS(), "");

    // Classic lines: required, then the first choice; built-in messages name
    // the field; texts escaped for the script.
    c.inputName = "size";
    EXPECT_EQ(c.GetValidateHTML(), "");
    // An index below 0 means nothing is chosen, and index 0 is the first option. The script finds
    // the field by the object's name, while the message shows the field name "size".
    c.required = true;
    c.disallowFirstChoice = true;
    EXPECT_EQ(ComboUtf8(c.GetValidateHTML()),
              "   if (theForm[\"Combo1\"].selectedIndex < 0)\r\n   {\r\n"
              "      alert(\"Please select one of the \\\"size\\\" options.\");\r\n"
              "      theForm[\"Combo1\"].focus();\r\n      return false;\r\n   }\r\n"
              "   if (theForm[\"Combo1\"].selectedIndex == 0)\r\n   {\r\n"
              "      alert(\"The first \\\"size\\\" option is not a valid selection.  Please choose one of the other "
              "options.\");\r\n      theForm[\"Combo1\"].focus();\r\n      return false;\r\n   }\r\n");
    // The custom text replaces the built-in message. Its quotes and apostrophe each get a
    // backslash in the script, and the C++ literals below double those again.
    c.errorText = "Don't \"skip\"";
    c.required = false;
    EXPECT_EQ(ComboUtf8(c.GetValidateHTML()),
              "   if (theForm[\"Combo1\"].selectedIndex == 0)\r\n   {\r\n      alert(\"Don\\'t \\\"skip\\\"\");\r\n"
              "      theForm[\"Combo1\"].focus();\r\n      return false;\r\n   }\r\n");
    EXPECT_EQ(c.GetDocumentReadyScript(), "");

    // Mode 1 moves the check out of the classic function and into the document ready script, so
    // the first one must now be empty.
    c.validationMode = 1;
    EXPECT_EQ(c.GetValidateHTML(), "");
    EXPECT_TRUE(c.UseRealTimeValidation());
    EXPECT_EQ(ComboUtf8(c.GetDocumentReadyScript()),
              "   $(\"#Combo1\").validate(\r\n   {\r\n      required: false,\r\n      type: 'select',\r\n"
              "      disallowfirstchoice: true,\r\n" + ComboUtf8(c.bubbleStyle.GetBubbleStyle()) +
                  "      error_text: 'Don\\'t \\\"skip\\\"'\r\n   });\r\n");
    wxArrayString files;
    c.IncludeResource(files);
    EXPECT_EQ(files.GetCount(), 3u);

    c.validationMode = 2;
    // Emptied first, since the list still holds the three files of mode 1 and the check below
    // expects none.
    files.Clear();
    c.IncludeResource(files);
    EXPECT_EQ(c.GetValidateHTML(), "");
    EXPECT_EQ(c.GetDocumentReadyScript(), "");
    EXPECT_TRUE(files.IsEmpty());
    // The required flag was turned off above, so mode 2 must not write the attribute either.
    EXPECT_EQ(c.GetHTMLCode(true).Find("required"), wxNOT_FOUND);
}
