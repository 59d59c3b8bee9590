// The button's model: the three tools and their defaults, its record byte
// for byte after the base record, older records through the gate, crafted
// records, copies, the size rule and its files.

#include "support/ArchiveBytes.h"
#include "support/ObjectBaseExtras.h"
#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "foundation/FileVersions.h"
#include "objects/forms/WebButton.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <algorithm>
#include <memory>

using ArchiveBytes::ItemBytes;

namespace
{
// Stands in for a button when the base part of the record is wanted alone. The qualified call
// skips virtual dispatch, so CWebButton's own Serialize isn't run and none of its 40 values
// follow. It keeps a reference, so the button must outlive it.
struct ButtonBasePartOf
{
    CWebButton& button;
    bool Serialize(wxSerialize& archive) { return button.CZelvanObject::Serialize(archive); }
};

// Gives the fields values that differ from the defaults where the tests look for a load or a copy.
// Each colour has its own three numbers, so two swapped colours would show. The fields are written
// directly, so the 80 by 24 Rect stays even though the kind becomes a radio button.
void FillButton(CWebButton& b)
{
    b.Rect = wxRect(5, 6, 80, 24);
    b.Name = "Agree";
    b.inputName = "terms";
    b.reservedText = "kept";
    b.value = "y\"es";
    b.state = 1;
    b.kind = CWebButton::KindRadioButton;
    b.TabIndex = "4";
    b.disabled = true;
    b.accessKey = "a";
    b.title = "Tip";
    b.fontName = "Verdana";
    b.fontSize = 12;
    b.bold = true;
    b.italic = false;
    b.underline = true;
    b.TextColor = wxColour(1, 2, 3);
    b.BackgroundColor = wxColour(4, 5, 6);
    b.BorderWidth = 2;
    b.BorderColor = wxColour(7, 8, 9);
    b.Repeat = 3;
    b.HorizontalAlignment = 1;
    b.VerticalAlignment = 2;
    b.required = true;
    b.errorText = "Pick one";
    b.bubbleStyle.m_noHint = true;
    b.bubbleStyle.m_colorBorder = wxColour(10, 11, 12);
    b.bubbleStyle.m_colorError = wxColour(13, 14, 15);
    b.bubbleStyle.m_colorHint = wxColour(16, 17, 18);
    b.bubbleStyle.m_colorText = wxColour(19, 20, 21);
    b.bubbleStyle.m_effect = 2;
    b.bubbleStyle.m_bubbleClass = 1;
    b.bubbleStyle.m_fontSize = 14;
    b.bubbleStyle.m_fontStyle = 3;
    b.bubbleStyle.m_offsetX = -4;
    b.bubbleStyle.m_offsetY = 5;
    b.bubbleStyle.m_position = 2;
    b.bubbleStyle.m_fontFamily = "Tahoma";
    b.validationMode = 1;
}

// Fields 1 to 26 as FillButton sets them, with the two reserved flags given.
ItemBytes ButtonCommonItems(bool reserved1, bool reserved2)
{
    // Written out by hand instead of taken from the class, so a changed field order or type breaks
    // the comparison. The order here is the file order; a change to a value in FillButton must be
    // repeated here and in ExpectFilled.
    ItemBytes items;
    items.Str("terms").Str("kept").Str("y\"es").Int(1).Int(1).Str("4").Bool(true).Str("a").Str("Tip");
    items.Str("Verdana").Int(12).Bool(true).Bool(false).Bool(true).Color(1, 2, 3).Color(4, 5, 6).Str("");
    items.Int(2).Color(7, 8, 9).Int(3).Int(1).Int(2).Bool(true).Str("Pick one").Bool(reserved1).Bool(reserved2);
    return items;
}

// Fields 27 to 40.
ItemBytes ButtonLaterItems()
{
    // The look comes first and validationMode is the last item. The four colours go in the order
    // border, error, hint, text, and the signed offsets -4 and 5 follow font size 14 and font
    // style 3.
    ItemBytes items;
    items.Bool(true).Color(10, 11, 12).Color(13, 14, 15).Color(16, 17, 18).Color(19, 20, 21);
    items.Int(2).Int(1).Int(14).Int(3).Int(-4).Int(5).Int(2).Str("Tahoma").Int(1);
    return items;
}

// Checks just those of the first 26 fields that FillButton sets. The bubble look and
// validationMode are left to the callers, because a record from before the gate loads these same
// values but keeps the defaults for the rest.
void ExpectFilled(const CWebButton& b)
{
    EXPECT_EQ(b.inputName, "terms");
    EXPECT_EQ(b.reservedText, "kept");
    EXPECT_EQ(b.value, "y\"es");
    EXPECT_EQ(b.state, 1);
    EXPECT_EQ(b.kind, CWebButton::KindRadioButton);
    EXPECT_EQ(b.TabIndex, "4");
    EXPECT_TRUE(b.disabled);
    EXPECT_EQ(b.accessKey, "a");
    EXPECT_EQ(b.title, "Tip");
    EXPECT_EQ(b.fontName, "Verdana");
    EXPECT_EQ(b.fontSize, 12);
    EXPECT_TRUE(b.bold);
    EXPECT_FALSE(b.italic);
    EXPECT_TRUE(b.underline);
    EXPECT_EQ(b.TextColor, wxColour(1, 2, 3));
    EXPECT_EQ(b.BackgroundColor, wxColour(4, 5, 6));
    EXPECT_EQ(b.BorderWidth, 2);
    EXPECT_EQ(b.BorderColor, wxColour(7, 8, 9));
    EXPECT_EQ(b.Repeat, 3);
    EXPECT_EQ(b.HorizontalAlignment, 1);
    EXPECT_EQ(b.VerticalAlignment, 2);
    EXPECT_TRUE(b.required);
    EXPECT_EQ(b.errorText, "Pick one");
}
} // namespace

// One class, three tools: each tool makes its kind with that kind's
// defaults; the factory by class name makes a push button.
TEST(WebButtonRecord, ToolsKindsAndDefaults)
{
    struct Case
    {
        int toolId;
        int kind;
        const char* typeName;
        int image;
        const char* value;
        int state;
        const char* reserved;
        wxSize size;  // a check box and a radio button take the browser's size
    };
    const Case cases[] = {
        {16007, CWebButton::KindCheckbox, "Checkbox", 9, "on", 0, "Button", wxSize(13, 13)},
        {16008, CWebButton::KindRadioButton, "RadioButton", 10, "on", 0, "Button", wxSize(13, 13)},
        {16010, CWebButton::KindPushButton, "Button", 8, "Submit", 1, "", wxSize(30, 30)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.toolId);
        // Every tool is asked for 30 by 30 at (3, 4). The position is kept in each case, while the
        // size becomes 13 by 13 for the first two tools and stays 30 by 30 for the push button.
        std::unique_ptr<CZelvanObject> made(
            CObjectKindRegistry::Get().CreateObjectForTool(c.toolId, wxRect(3, 4, 30, 30)));
        // The cast gives null for another class, and the assertion then ends the test before b is
        // used. The pointer owns nothing; made deletes the object at the end of each round.
        auto* b = wxDynamicCast(made.get(), CWebButton);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->kind, c.kind);
        EXPECT_EQ(b->GetName(), c.typeName);
        EXPECT_EQ(b->GetImageIndex(), c.image);
        EXPECT_EQ(b->value, c.value);
        EXPECT_EQ(b->state, c.state);
        EXPECT_EQ(b->reservedText, c.reserved);
        EXPECT_EQ(b->Rect, wxRect(wxPoint(3, 4), c.size));
        EXPECT_EQ(b->fontName, "Arial");
        EXPECT_EQ(b->fontSize, 10);
        EXPECT_FALSE(b->bold || b->italic || b->underline || b->disabled || b->required);
        // These two colours are compared with the class's own functions, so their values aren't
        // fixed here; the border colour is fixed at 166, 166, 166.
        EXPECT_EQ(b->TextColor, CWebButton::ButtonTextColour());
        EXPECT_EQ(b->BackgroundColor, CWebButton::ButtonFaceColour());
        EXPECT_EQ(b->BorderColor, wxColour(166, 166, 166));
        EXPECT_EQ(b->BorderWidth, 1);
        EXPECT_EQ(b->BorderStyle, 3);
        EXPECT_EQ(b->validationMode, 0);
        EXPECT_EQ(b->bubbleStyle.m_fontFamily, "Arial");
        EXPECT_EQ(b->GetAssetCount(), 0);
    }
    std::unique_ptr<CZelvanObject> byName(CObjectKindRegistry::Get().CreateObject("CWebButton"));
    auto* b = wxDynamicCast(byName.get(), CWebButton);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->kind, CWebButton::KindPushButton);
    // The push button tool sets more than the kind: it gives the value "Submit" and clears
    // reservedText. An object made by class name has had neither done, so the value is empty and
    // reservedText is still "Button".
    EXPECT_EQ(b->value, "");
    EXPECT_EQ(b->reservedText, "Button");
}

// The record is the base record, then 40 values; the reserved flags are
// always written false; reading brings back every field.
TEST(WebButtonRecord, BytesRoundTrip)
{
    CWebButton button;
    FillButton(button);
    ButtonBasePartOf basePart{button};
    // The base bytes come from the base class's own code, so this test pins just the button's part
    // and where it starts, not the layout of the base record.
    ArchiveBytes::Bytes expected = StoreRecord(basePart, BodyVersionCurrent);
    ArchiveBytes::Append(expected, ButtonCommonItems(false, false).Get());
    ArchiveBytes::Append(expected, ButtonLaterItems().Get());
    const ArchiveBytes::Bytes written = StoreRecord(button, BodyVersionCurrent);
    EXPECT_EQ(written, expected);

    // Set reserved flags in a file are read and dropped.
    ArchiveBytes::Bytes flagged = StoreRecord(basePart, BodyVersionCurrent);
    // The flags are true here, but the items keep their place, so the fields after them must still
    // load correctly. A reader that skipped the flags without consuming them would go wrong from
    // field 27 on.
    ArchiveBytes::Append(flagged, ButtonCommonItems(true, true).Get());
    ArchiveBytes::Append(flagged, ButtonLaterItems().Get());
    CWebButton read;
    ASSERT_TRUE(LoadRecord(flagged, read, BodyVersionCurrent));
    ExpectFilled(read);
    EXPECT_EQ(read.Name, "Agree");
    EXPECT_EQ(read.validationMode, 1);
    const CBubbleStyle& s = read.bubbleStyle;
    EXPECT_TRUE(s.m_noHint);
    EXPECT_EQ(s.m_colorBorder, wxColour(10, 11, 12));
    EXPECT_EQ(s.m_colorText, wxColour(19, 20, 21));
    EXPECT_EQ(s.m_effect, 2);
    EXPECT_EQ(s.m_bubbleClass, 1);
    EXPECT_EQ(s.m_fontSize, 14);
    EXPECT_EQ(s.m_fontStyle, 3);
    EXPECT_EQ(s.m_offsetX, -4);
    EXPECT_EQ(s.m_offsetY, 5);
    EXPECT_EQ(s.m_position, 2);
    EXPECT_EQ(s.m_fontFamily, "Tahoma");
    // Storing the loaded button again compares the whole record at once. That also covers fields
    // with no check of their own above, such as m_colorError and m_colorHint, and shows that the
    // true flags weren't kept.
    EXPECT_EQ(StoreRecord(read, BodyVersionCurrent), written) << "written again with false flags";
}

// A record from before the bubble look stops after the reserved flags; the
// look and the mode keep their defaults. The gate's own version reads them.
TEST(WebButtonRecord, OlderRecordsThroughTheGate)
{
    CWebButton source;
    FillButton(source);
    ButtonBasePartOf basePart{source};
    ArchiveBytes::Bytes old = StoreRecord(basePart, 119);
    // Drops the base extras from the end of the stored base part, so that the button's first item
    // comes straight after the shorter base that a version 119 load reads. This has to happen
    // before the button's items are appended, because resize cuts from the end.
    old.resize(old.size() - ObjectBaseExtras(source).size());
    ArchiveBytes::Append(old, ButtonCommonItems(false, false).Get());
    CWebButton read;
    ASSERT_TRUE(LoadRecord(old, read, 119));
    ExpectFilled(read);
    // Nothing in the record supplies these values, so they come from the constructor of the fresh
    // button: mode 0, no m_noHint, Arial and a red error colour.
    EXPECT_EQ(read.validationMode, 0);
    EXPECT_FALSE(read.bubbleStyle.m_noHint);
    EXPECT_EQ(read.bubbleStyle.m_fontFamily, "Arial");
    EXPECT_EQ(read.bubbleStyle.m_colorError, wxColour(255, 0, 0));

    // At the gate's version the base part keeps its extras, so nothing is cut, and both blocks of
    // button items follow. This pins the boundary itself: a load that asked for a version above
    // the gate would leave the mode at 0.
    ArchiveBytes::Bytes gate = StoreRecord(basePart, BodyVersionButtonValidation);
    ArchiveBytes::Append(gate, ButtonCommonItems(false, false).Get());
    ArchiveBytes::Append(gate, ButtonLaterItems().Get());
    CWebButton later;
    ASSERT_TRUE(LoadRecord(gate, later, BodyVersionButtonValidation));
    EXPECT_EQ(later.validationMode, 1);
    EXPECT_EQ(later.bubbleStyle.m_fontFamily, "Tahoma");
}

// Records made at the format's structure: cut anywhere, a wrong tag, a
// string length far beyond the file; wild numbers are read as stored and
// published clamped.
TEST(WebButtonRecord, CraftedRecords)
{
    CWebButton source;
    FillButton(source);
    ButtonBasePartOf basePart{source};
    const ArchiveBytes::Bytes baseBytes = StoreRecord(basePart, BodyVersionCurrent);
    ArchiveBytes::Bytes whole = baseBytes;
    ArchiveBytes::Append(whole, ButtonCommonItems(false, false).Get());
    const size_t laterStart = whole.size();
    ArchiveBytes::Append(whole, ButtonLaterItems().Get());
    // From the end backwards, the cuts lose the last byte of validationMode, stop one byte into
    // the second block, lose the last byte of the second reserved flag, stop inside the length of
    // the first string, and leave no button items at all. Each must make the load fail, not fall
    // back to defaults.
    for (size_t cut : {whole.size() - 1, laterStart + 1, laterStart - 1, baseBytes.size() + 2, baseBytes.size()})
    {
        SCOPED_TRACE(cut);
        CWebButton read;
        EXPECT_FALSE(LoadRecord(ArchiveBytes::Bytes(whole.begin(), whole.begin() + cut), read, BodyVersionCurrent));
    }

    ArchiveBytes::Bytes wrong(whole.begin(), whole.begin() + baseBytes.size());
    ArchiveBytes::Append(wrong, ItemBytes().Int(5).Get());
    // Puts back everything after the "terms" item, so the int is the one wrong item and the rest
    // is whole. The load therefore fails because of the item's type and not because the data runs
    // out.
    wrong.insert(wrong.end(), whole.begin() + baseBytes.size() + ItemBytes().Str("terms").Get().size(), whole.end());
    CWebButton wrongRead;
    EXPECT_FALSE(LoadRecord(wrong, wrongRead, BodyVersionCurrent)) << "an int where the name belongs";

    ArchiveBytes::Bytes huge = baseBytes;
    ArchiveBytes::Bytes hugeString = ItemBytes().Str("abc").Get();
    // Byte 0 of a string item is its tag and bytes 1 to 4 are its length. With 7f ff ff ff there,
    // the length is 2147483647 read high byte first, or 4294967167 read low byte first; both are
    // far more than the bytes that follow, so the load must give up.
    hugeString[1] = 0x7f;
    hugeString[2] = hugeString[3] = hugeString[4] = 0xff;
    ArchiveBytes::Append(huge, hugeString);
    huge.insert(huge.end(), whole.begin() + baseBytes.size() + ItemBytes().Str("terms").Get().size(), whole.end());
    CWebButton hugeRead;
    EXPECT_FALSE(LoadRecord(huge, hugeRead, BodyVersionCurrent));

    CWebButton wild;
    FillButton(wild);
    wild.kind = 7;
    wild.state = -5;
    wild.fontSize = 2000000000;
    CWebButton read;
    // Loading succeeds and keeps 7 and -5 as they are, so code that uses kind or state can't
    // assume they are in range. GetName and GetHTMLCode have to limit them on their own, without
    // writing back, or opening and saving a file would change it.
    ASSERT_TRUE(LoadRecord(StoreRecord(wild, BodyVersionCurrent), read, BodyVersionCurrent));
    EXPECT_EQ(read.kind, 7);
    EXPECT_EQ(read.state, -5);
    EXPECT_EQ(read.GetName(), "Button");
    EXPECT_TRUE(read.GetHTMLCode(true).StartsWith("<input type=\"button\"")) << "published clamped";
    EXPECT_EQ(read.kind, 7) << "writing the page changes nothing";
    EXPECT_EQ(read.state, -5);
}

// A copy keeps every field (a radio button stays in its group) and takes
// the source's identity.
TEST(WebButtonRecord, CloneKeepsEveryField)
{
    CZelvanDoc doc;
    wxString pageName = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));
    ASSERT_NE(page, nullptr);
    auto* button = new CWebButton(wxRect(10, 10, 20, 20), CWebButton::KindCheckbox);
    doc.Add(page, button);
    // Filled after Add, so the values compared below are the last ones written, whatever Add set.
    // The kind also changes here from check box to radio button.
    FillButton(*button);
    button->Style = "Choice";
    button->GroupID = 4;
    button->Locked = true;

    // A copy made without a document belongs to the caller, so a unique_ptr deletes it. The copy
    // made with the document and page ends up in the page's object list, as the last check shows,
    // and is held by a plain pointer.
    std::unique_ptr<CZelvanObject> loose(button->Clone(nullptr, nullptr));
    CZelvanObject* added = button->Clone(&doc, page);
    for (CZelvanObject* object : {loose.get(), added})
    {
        auto* copy = wxDynamicCast(object, CWebButton);
        ASSERT_NE(copy, nullptr);
        ExpectFilled(*copy);
        EXPECT_EQ(copy->validationMode, 1);
        EXPECT_EQ(copy->bubbleStyle.m_fontFamily, "Tahoma");
        EXPECT_EQ(copy->Style, "Choice");
        EXPECT_EQ(copy->Name, "Agree");
        // The page now holds two objects with the same ObjectID and Name, so a caller that needs
        // them distinct must change the copy itself.
        EXPECT_EQ(copy->ObjectID, button->ObjectID);
        EXPECT_EQ(copy->GroupID, 4);
        EXPECT_TRUE(copy->Locked);
        // The source is a radio button of 80 by 24, so equal rectangles also show that cloning
        // doesn't apply the 13 by 13 rule.
        EXPECT_EQ(copy->Rect, button->Rect);
    }
    const auto& objects = page->Page.Objects;
    EXPECT_NE(std::find(objects.begin(), objects.end(), added), objects.end());
}

// Check boxes and radio buttons keep the browser's size, 13 by 13; a push
// button keeps the size asked for.
TEST(WebButtonRecord, SizeRule)
{
    struct Case
    {
        int kind;
        wxRect asked;
        wxRect kept;
    };
    // The asked sizes lie on both sides of 13: 10 by 10 is too small, 240 by 160 too large, and 30
    // by 4 is too wide and too low. The push button's 10 by 8 shows that 13 isn't a minimum for
    // it.
    const Case cases[] = {
        {CWebButton::KindCheckbox, wxRect(5, 5, 10, 10), wxRect(5, 5, 13, 13)},
        {CWebButton::KindRadioButton, wxRect(5, 5, 30, 4), wxRect(5, 5, 13, 13)},
        {CWebButton::KindCheckbox, wxRect(5, 5, 240, 160), wxRect(5, 5, 13, 13)},
        {CWebButton::KindPushButton, wxRect(5, 5, 10, 8), wxRect(5, 5, 10, 8)},
    };
    CZelvanView view;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        CWebButton button(wxRect(0, 0, 40, 40), c.kind);
        // The rule is tested through MoveTo, the path a move or resize takes, and not through the
        // constructor. The position asked for, (5, 5), is kept in every case.
        button.MoveTo(c.asked, &view);
        EXPECT_EQ(button.Rect, c.kept);
    }
}

// The background image is the one asset at any index; publishing copies a
// local file only, and fails when it is missing.
TEST(WebButtonRecord, AssetsAndFiles)
{
    CWebButton button(wxRect(0, 0, 80, 24), CWebButton::KindPushButton);
    wxString name = "/nowhere/back.png";
    // A valid image is put in the cache first, so the later IsOk check proves that setting the
    // name dropped it. Otherwise the old picture could still be drawn for the new file.
    button.backgroundImageCache = wxImage(2, 2);
    // Index 3 is used for writing and 5 for reading, though the count is 1; both reach the same
    // name, so the index isn't checked against the count.
    button.SetAssetFileName(3, name);
    EXPECT_EQ(button.GetAssetCount(), 1);
    EXPECT_EQ(button.GetAssetFileName(5), name);
    EXPECT_TRUE(button.AssetsModified);
    EXPECT_FALSE(button.backgroundImageCache.IsOk());

    wxString folder = wxFileName::CreateTempFileName("button");
    // CreateTempFileName makes an actual file, which has to go before a folder of the same name
    // can be made.
    wxRemoveFile(folder);
    ASSERT_TRUE(wxMkdir(folder));
    // SetAssetFileName has just raised AssetsModified. With both flags cleared, the call with true
    // succeeds although the image doesn't exist, while the call with false tries to copy it and
    // fails.
    button.AssetsModified = false;
    button.FilesModified = false;
    EXPECT_TRUE(button.CopyObjectSpecificFiles(folder, true));
    EXPECT_FALSE(button.CopyObjectSpecificFiles(folder, false)) << "a missing local image fails";
    // Assigned directly, so no flag is raised; the next call passes false, which made the missing
    // local file fail just before. It succeeds now because a web address is left alone.
    button.BackgroundImage = "http://example.com/back.png";
    EXPECT_TRUE(button.CopyObjectSpecificFiles(folder, false));
    // Removes the folder only if it is empty, which it is here because none of the three calls
    // copied a file into it.
    wxRmdir(folder);
}
