// The text area's model: defaults and registration, its record byte for byte
// after the base record, the older record through the gate, crafted records,
// copies and its files.

#include "support/ArchiveBytes.h"
#include "support/ObjectBaseExtras.h"
#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/FileVersions.h"
#include "objects/forms/WebTextArea.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <algorithm>
#include <memory>

using ArchiveBytes::ItemBytes;

namespace
{
// Calls the base class's Serialize by its qualified name, so StoreRecord gets the object's base
// bytes without the text area's own values behind them. The tests take the base part from the code
// this way and spell out by hand only what follows it. It holds a reference, so the text area must
// outlive it.
struct TextAreaBasePartOf
{
    CWebTextArea& textArea;
    bool Serialize(wxSerialize& archive) { return textArea.CZelvanObject::Serialize(archive); }
};

// The values here, in the two item lists and in the two Expect functions belong together: a change
// to one needs the same change in the others. Neighbouring fields of one type mostly get different
// values, such as rows 4 and columns 30, so that two swapped in the record show up.
// HorizontalAlign is left alone, and tests that need it set it themselves.
void FillTextArea(CWebTextArea& t)
{
    t.Rect = wxRect(5, 6, 150, 60);
    t.Name = "Notes";
    t.inputName = "notes";
    t.value = "line 1\nline \"2\"";
    t.rows = 4;
    t.columns = 30;
    t.fontName = "Verdana";
    t.fontSize = 12;
    t.bold = true;
    t.italic = false;
    t.underline = true;
    t.TextColor = wxColour(1, 2, 3);
    t.BackgroundColor = wxColour(4, 5, 6);
    t.BorderWidth = 2;
    t.BorderColor = wxColour(7, 8, 9);
    t.TabIndex = "3";
    t.dataType = 1;
    t.allowLetters = true;
    t.allowDigits = false;
    t.allowWhitespace = true;
    t.allowOther = true;
    t.otherCharacters = "-_";
    t.validationReserved = 9;
    t.maximumLength = "300";
    t.minimumLength = "2";
    t.numberCompare1 = 3;
    t.numberCompare2 = 6;
    t.numberValue2 = "100";
    t.numberValue1 = "1";
    t.required = true;
    t.errorText = "Bad";
    t.readOnly = true;
    t.disabled = false;
    t.accessKey = "n";
    t.title = "Your notes";
    t.ajaxUrl = "check.php";
    t.customExpression = "/^a+$/";
    t.matchObjectId = 12;
    t.matchErrorText = "Same";
    t.validationMode = 1;
    t.bubbleStyle.m_noHint = true;
    t.bubbleStyle.m_colorBorder = wxColour(10, 11, 12);
    t.bubbleStyle.m_colorError = wxColour(13, 14, 15);
    t.bubbleStyle.m_colorHint = wxColour(16, 17, 18);
    t.bubbleStyle.m_colorText = wxColour(19, 20, 21);
    t.bubbleStyle.m_effect = 2;
    t.bubbleStyle.m_bubbleClass = 1;
    t.bubbleStyle.m_fontSize = 14;
    t.bubbleStyle.m_fontStyle = 3;
    t.bubbleStyle.m_offsetX = -4;
    t.bubbleStyle.m_offsetY = 5;
    t.bubbleStyle.m_position = 2;
    t.bubbleStyle.m_fontFamily = "Tahoma";
}

// Values 1 to 40 of the record as FillTextArea sets them.
ItemBytes TextAreaCommonItems()
{
    // The chain is the record's order, not the order of the assignments in FillTextArea:
    // numberValue2 ("100") comes before numberValue1 ("1"). A colour counts as one value. The
    // empty string after the two colours and two of the three false values after "Bad" stand for
    // values that FillTextArea does not set, so they are written at their defaults.
    ItemBytes items;
    items.Str("notes").Str("line 1\nline \"2\"").Int(4).Int(30).Str("Verdana").Int(12);
    items.Bool(true).Bool(false).Bool(true).Color(1, 2, 3).Color(4, 5, 6).Str("");
    items.Int(2).Color(7, 8, 9).Str("3").Int(1);
    items.Bool(true).Bool(false).Bool(true).Bool(true).Str("-_").Int(9).Str("300").Str("2");
    items.Int(3).Int(6).Str("100").Str("1").Bool(true).Str("Bad").Bool(false);
    items.Bool(true).Bool(false).Str("n").Str("Your notes").Bool(false);
    items.Str("check.php").Str("/^a+$/").Int(12).Str("Same");
    return items;
}

// Values 41 to 54.
ItemBytes TextAreaLaterItems()
{
    // Kept apart from the first 40 because a record of version 119 ends before these. They are the
    // validation mode, then the bubble style: its flag, four colours, seven numbers and the font
    // family.
    ItemBytes items;
    items.Int(1).Bool(true);
    items.Color(10, 11, 12).Color(13, 14, 15).Color(16, 17, 18).Color(19, 20, 21);
    items.Int(2).Int(1).Int(14).Int(3).Int(-4).Int(5).Int(2).Str("Tahoma");
    return items;
}

// Checks only what a record of version 119 also carries, so it serves both old and current
// records. The mode, the bubble, the name and the rectangle are left to the callers.
void ExpectFilled(const CWebTextArea& t)
{
    EXPECT_EQ(t.inputName, "notes");
    EXPECT_EQ(t.value, "line 1\nline \"2\"");
    EXPECT_EQ(t.rows, 4);
    EXPECT_EQ(t.columns, 30);
    EXPECT_EQ(t.fontName, "Verdana");
    EXPECT_EQ(t.fontSize, 12);
    EXPECT_TRUE(t.bold);
    EXPECT_FALSE(t.italic);
    EXPECT_TRUE(t.underline);
    EXPECT_EQ(t.TextColor, wxColour(1, 2, 3));
    EXPECT_EQ(t.BackgroundColor, wxColour(4, 5, 6));
    EXPECT_EQ(t.BorderWidth, 2);
    EXPECT_EQ(t.BorderColor, wxColour(7, 8, 9));
    EXPECT_EQ(t.TabIndex, "3");
    EXPECT_EQ(t.dataType, 1);
    EXPECT_TRUE(t.allowLetters);
    EXPECT_FALSE(t.allowDigits);
    EXPECT_TRUE(t.allowWhitespace);
    EXPECT_TRUE(t.allowOther);
    EXPECT_EQ(t.otherCharacters, "-_");
    EXPECT_EQ(t.validationReserved, 9);
    EXPECT_EQ(t.maximumLength, "300");
    EXPECT_EQ(t.minimumLength, "2");
    EXPECT_EQ(t.numberCompare1, 3);
    EXPECT_EQ(t.numberCompare2, 6);
    EXPECT_EQ(t.numberValue2, "100");
    EXPECT_EQ(t.numberValue1, "1");
    EXPECT_TRUE(t.required);
    EXPECT_EQ(t.errorText, "Bad");
    EXPECT_TRUE(t.readOnly);
    EXPECT_FALSE(t.disabled);
    EXPECT_EQ(t.accessKey, "n");
    EXPECT_EQ(t.title, "Your notes");
    EXPECT_EQ(t.ajaxUrl, "check.php");
    EXPECT_EQ(t.customExpression, "/^a+$/");
    EXPECT_EQ(t.matchObjectId, 12);
    EXPECT_EQ(t.matchErrorText, "Same");
}

// Separate from ExpectFilled because a record of version 119 leaves the bubble at its defaults,
// where these checks would fail.
void ExpectFilledBubble(const CBubbleStyle& b)
{
    EXPECT_TRUE(b.m_noHint);
    EXPECT_EQ(b.m_colorBorder, wxColour(10, 11, 12));
    EXPECT_EQ(b.m_colorError, wxColour(13, 14, 15));
    EXPECT_EQ(b.m_colorHint, wxColour(16, 17, 18));
    EXPECT_EQ(b.m_colorText, wxColour(19, 20, 21));
    EXPECT_EQ(b.m_effect, 2);
    EXPECT_EQ(b.m_bubbleClass, 1);
    EXPECT_EQ(b.m_fontSize, 14);
    EXPECT_EQ(b.m_fontStyle, 3);
    EXPECT_EQ(b.m_offsetX, -4);
    EXPECT_EQ(b.m_offsetY, 5);
    EXPECT_EQ(b.m_position, 2);
    EXPECT_EQ(b.m_fontFamily, "Tahoma");
}
} // namespace

TEST(WebTextAreaRecord, DefaultsAndKind)
{
    // Both constructors have to give the same defaults, so the whole list runs once for each; the
    // trace tells which one failed.
    for (bool withRect : {false, true})
    {
        SCOPED_TRACE(withRect);
        std::unique_ptr<CWebTextArea> made(withRect ? new CWebTextArea(wxRect(1, 2, 0, 0)) : new CWebTextArea());
        const CWebTextArea& t = *made;
        EXPECT_EQ(made->GetName(), "TextArea");
        EXPECT_EQ(made->GetImageIndex(), 12);
        EXPECT_EQ(t.fontName, "Arial");
        EXPECT_FALSE(t.bold || t.italic || t.underline);
        EXPECT_EQ(t.fontSize, 10);
        EXPECT_EQ(t.inputName, "");
        EXPECT_EQ(t.value, "");
        EXPECT_EQ(t.rows, 1);
        EXPECT_EQ(t.columns, 1);
        EXPECT_FALSE(t.readOnly || t.disabled);
        EXPECT_EQ(t.dataType, 0);
        EXPECT_FALSE(t.required);
        EXPECT_EQ(t.validationMode, 0);
        EXPECT_EQ(t.matchObjectId, -1);
        // The default goes through the translation macro, so it is compared with the translated
        // text and not with the bare English literal.
        EXPECT_EQ(t.matchErrorText, _("Values must be identical"));
        EXPECT_EQ(t.bubbleStyle.m_fontFamily, "Arial");
        // Fixed colours, not the desktop's.
        EXPECT_EQ(t.TextColor, wxColour(0, 0, 0));
        EXPECT_EQ(t.BackgroundColor, wxColour(255, 255, 255));
        EXPECT_EQ(t.BorderColor, wxColour(192, 192, 192));
        EXPECT_EQ(t.BackgroundImage, "");
        EXPECT_EQ(t.BorderWidth, 1);
        EXPECT_EQ(t.BorderStyle, 3);
        EXPECT_EQ(t.HorizontalAlign, 0);
        EXPECT_EQ(made->GetAssetCount(), 0);
    }

    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16006);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebTextArea");
    EXPECT_EQ(kind->TypeName, "TextArea");
    EXPECT_EQ(kind->ImageIndex, 12);
    // The registry hands back a new object that the caller owns, hence the unique_ptr.
    std::unique_ptr<CZelvanObject> byTool(CObjectKindRegistry::Get().CreateObjectForTool(16006, wxRect(3, 4, 0, 0)));
    // A null pointer and an object of another class both give null here, so the test stops before
    // the rectangle is read through it.
    ASSERT_TRUE(wxDynamicCast(byTool.get(), CWebTextArea));
    EXPECT_EQ(byTool->Rect, wxRect(3, 4, 0, 0));
}

// The base record, then the 54 values; reading brings back every field and
// every bubble value, and writes the same bytes again.
TEST(WebTextAreaRecord, BytesRoundTrip)
{
    CWebTextArea textArea;
    FillTextArea(textArea);
    TextAreaBasePartOf basePart{textArea};
    // The base part comes from the same code that is under test, so a changed base layout passes
    // unnoticed here; only the 54 values after it are pinned byte for byte.
    ArchiveBytes::Bytes expected = StoreRecord(basePart, BodyVersionCurrent);
    ArchiveBytes::Append(expected, TextAreaCommonItems().Get());
    ArchiveBytes::Append(expected, TextAreaLaterItems().Get());
    const ArchiveBytes::Bytes written = StoreRecord(textArea, BodyVersionCurrent);
    EXPECT_EQ(written, expected);

    CWebTextArea read;
    // A value other than the source's 0, so that an alignment the load failed to set would be
    // written again and break the byte comparison at the end.
    read.HorizontalAlign = 2;
    ASSERT_TRUE(LoadRecord(written, read, BodyVersionCurrent));
    ExpectFilled(read);
    EXPECT_EQ(read.Name, "Notes");
    EXPECT_EQ(read.Rect, wxRect(5, 6, 150, 60));
    EXPECT_EQ(read.validationMode, 1);
    ExpectFilledBubble(read.bubbleStyle);
    EXPECT_EQ(StoreRecord(read, BodyVersionCurrent), written) << "written again, the same bytes";
}

// A record from before the bubble stops after the match text: the alignment
// goes back to left and the mode and bubble keep their defaults. At the
// gate's own version the later values are read.
TEST(WebTextAreaRecord, OlderRecordsThroughTheGate)
{
    CWebTextArea source;
    FillTextArea(source);
    source.HorizontalAlign = 2;
    TextAreaBasePartOf basePart{source};
    {
        ArchiveBytes::Bytes body = StoreRecord(basePart, 119);
        // Cuts from the end as many bytes as ObjectBaseExtras gives for this object, so that the
        // text area's first value follows directly on the shorter base part. StoreRecord on its
        // own does not leave them out at this version.
        body.resize(body.size() - ObjectBaseExtras(source).size());
        ArchiveBytes::Append(body, TextAreaCommonItems().Get());
        CWebTextArea read;
        // The source has 2 and the reader starts with 1, so the 0 expected below can come neither
        // from the record nor from the earlier state: the load itself has to reset it.
        read.HorizontalAlign = 1;
        ASSERT_TRUE(LoadRecord(body, read, 119));
        ExpectFilled(read);
        EXPECT_EQ(read.HorizontalAlign, 0);
        EXPECT_EQ(read.validationMode, 0);
        EXPECT_FALSE(read.bubbleStyle.m_noHint);
        EXPECT_EQ(read.bubbleStyle.m_fontFamily, "Arial");
        EXPECT_EQ(read.bubbleStyle.m_colorError, wxColour(255, 0, 0));
    }
    {
        // One version later nothing is cut from the base part and all 54 values follow. Together
        // with the block for 119 this pins the exact edge: a gate that compared with "greater than
        // 120" would fail here.
        ArchiveBytes::Bytes body = StoreRecord(basePart, 120);
        ArchiveBytes::Append(body, TextAreaCommonItems().Get());
        ArchiveBytes::Append(body, TextAreaLaterItems().Get());
        CWebTextArea read;
        ASSERT_TRUE(LoadRecord(body, read, 120));
        EXPECT_EQ(read.validationMode, 1);
        ExpectFilledBubble(read.bubbleStyle);
        EXPECT_EQ(read.HorizontalAlign, 2) << "the base record's alignment stays";
    }
}

// Records made at the format's structure: cut anywhere, a wrong tag in place
// of a value, a string length far beyond the file; numbers out of range read
// as stored.
TEST(WebTextAreaRecord, CraftedRecords)
{
    CWebTextArea source;
    FillTextArea(source);
    TextAreaBasePartOf basePart{source};
    const ArchiveBytes::Bytes baseBytes = StoreRecord(basePart, BodyVersionCurrent);
    ArchiveBytes::Bytes whole = baseBytes;
    ArchiveBytes::Append(whole, TextAreaCommonItems().Get());
    // The offset of value 41, the validation mode. The cuts and the second wrong-tag case are
    // measured from it.
    const size_t laterStart = whole.size();
    ArchiveBytes::Append(whole, TextAreaLaterItems().Get());

    // In order: the last byte of the record missing, one byte into the mode, one byte short of the
    // match text's end, two bytes into the first string, and a record that stops right after the
    // base part. The last one ends cleanly between two values and still has to fail, since at this
    // version the values are not optional.
    for (size_t cut : {whole.size() - 1, laterStart + 1, laterStart - 1, baseBytes.size() + 2, baseBytes.size()})
    {
        SCOPED_TRACE(cut);
        CWebTextArea read;
        EXPECT_FALSE(LoadRecord(ArchiveBytes::Bytes(whole.begin(), whole.begin() + cut), read, BodyVersionCurrent));
    }

    struct WrongTag
    {
        const char* what;
        size_t at;
        ArchiveBytes::Bytes replacement;
        // The length of the value taken out. It is kept apart from the replacement's length
        // because the two encodings may differ in size, and the bytes after the gap must start
        // exactly at the next value.
        size_t replaced;
    };
    // The rows are the third value, so their offset is the base part plus the encoded sizes of the
    // two strings before them. Offsets and lengths are computed from ItemBytes and not written as
    // numbers, so they follow the encoding.
    const WrongTag cases[] = {
        {"string for the rows", baseBytes.size() + ItemBytes().Str("notes").Str("line 1\nline \"2\"").Get().size(),
         ItemBytes().Str("4").Get(), ItemBytes().Int(4).Get().size()},
        {"bool for the mode", laterStart, ItemBytes().Bool(true).Get(), ItemBytes().Int(1).Get().size()},
    };
    for (const WrongTag& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Everything before the value, the replacement, then everything after the old value. The
        // rest of the record stays whole, so a failure comes from the wrong type and not from
        // missing data.
        ArchiveBytes::Bytes body(whole.begin(), whole.begin() + c.at);
        ArchiveBytes::Append(body, c.replacement);
        body.insert(body.end(), whole.begin() + c.at + c.replaced, whole.end());
        CWebTextArea read;
        EXPECT_FALSE(LoadRecord(body, read, BodyVersionCurrent));
    }

    ArchiveBytes::Bytes huge = baseBytes;
    ArchiveBytes::Bytes hugeString = ItemBytes().Str("abc").Get();
    // Byte 0 is the tag and bytes 1 to 4 are the length. Read high byte first, 7f ff ff ff claims
    // 2147483647 characters where three follow.
    hugeString[1] = 0x7f;
    hugeString[2] = 0xff;
    hugeString[3] = 0xff;
    hugeString[4] = 0xff;
    ArchiveBytes::Append(huge, hugeString);
    // The rest of the record after "notes" follows the bad string, so that the length is the one
    // thing wrong.
    ArchiveBytes::Append(huge, ArchiveBytes::Bytes(whole.begin() + baseBytes.size() + ItemBytes().Str("notes").Get().size(),
                                                   whole.end()));
    CWebTextArea hugeRead;
    EXPECT_FALSE(LoadRecord(huge, hugeRead, BodyVersionCurrent));

    // Loading does not clamp or refuse such numbers, so code that uses rows, columns or the data
    // type has to cope with any int. 2000000000 still fits a signed 32-bit value.
    CWebTextArea wild;
    FillTextArea(wild);
    wild.rows = -5;
    wild.columns = 2000000000;
    wild.dataType = 99;
    const ArchiveBytes::Bytes wildBytes = StoreRecord(wild, BodyVersionCurrent);
    CWebTextArea read;
    ASSERT_TRUE(LoadRecord(wildBytes, read, BodyVersionCurrent));
    EXPECT_EQ(read.rows, -5);
    EXPECT_EQ(read.columns, 2000000000);
    EXPECT_EQ(read.dataType, 99);
}

// A copy keeps every field and takes the source's identity.
TEST(WebTextAreaRecord, CloneKeepsEveryField)
{
    CZelvanDoc doc;
    wxString pageName = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));
    ASSERT_NE(page, nullptr);
    auto* textArea = new CWebTextArea(wxRect(10, 10, 100, 60));
    doc.Add(page, textArea);
    // Filled after Add, so that the name and the other values compared below are the ones set
    // here, whatever adding the object assigned.
    FillTextArea(*textArea);
    textArea->Style = "Field";
    textArea->GroupID = 4;
    textArea->ContainerID = 77;
    // A valid image, since with an empty one the check that the copy has none would prove nothing.
    textArea->backgroundImageCache = wxImage(2, 2);

    // With neither document nor page the copy belongs to the caller, so a unique_ptr holds it. The
    // second copy is put into the page's list, as the last check shows, and must not be deleted
    // here.
    std::unique_ptr<CZelvanObject> loose(textArea->Clone(nullptr, nullptr));
    CZelvanObject* added = textArea->Clone(&doc, page);
    for (CZelvanObject* object : {loose.get(), added})
    {
        auto* copy = wxDynamicCast(object, CWebTextArea);
        ASSERT_NE(copy, nullptr);
        ExpectFilled(*copy);
        EXPECT_EQ(copy->validationMode, 1);
        ExpectFilledBubble(copy->bubbleStyle);
        EXPECT_EQ(copy->Style, "Field");
        EXPECT_EQ(copy->Name, "Notes");
        // Clone gives no new ID, so after the second call the page holds two objects with the same
        // one. A caller that needs them distinct has to renumber the copy.
        EXPECT_EQ(copy->ObjectID, textArea->ObjectID);
        EXPECT_EQ(copy->ContainerID, 77);
        EXPECT_EQ(copy->GroupID, 4);
        EXPECT_FALSE(copy->backgroundImageCache.IsOk()) << "the picture cache is not copied";
    }
    const auto& objects = page->Page.Objects;
    EXPECT_NE(std::find(objects.begin(), objects.end(), added), objects.end());
}

// The background image is the text area's one asset, counted only once a name is set. The index is
// ignored: a name set at 3 is read back at 5. Setting it also marks the assets as modified and
// drops the cached picture, which would otherwise still show the former file.
TEST(WebTextAreaRecord, AssetsAndFiles)
{
    CWebTextArea textArea;
    wxString name = "/nowhere/back.png";
    textArea.backgroundImageCache = wxImage(2, 2);
    textArea.SetAssetFileName(3, name);
    EXPECT_EQ(textArea.GetAssetCount(), 1);
    EXPECT_EQ(textArea.GetAssetFileName(5), name);
    EXPECT_TRUE(textArea.AssetsModified);
    EXPECT_FALSE(textArea.backgroundImageCache.IsOk());

    wxString folder = wxFileName::CreateTempFileName("textarea");
    // CreateTempFileName creates the file as well as choosing the name, so it has to go before a
    // folder can take the same path.
    wxRemoveFile(folder);
    ASSERT_TRUE(wxMkdir(folder));
    // SetAssetFileName raised the first flag. With both cleared, a call with true succeeds
    // although the image does not exist, while false makes it try the copy and fail.
    textArea.AssetsModified = false;
    textArea.FilesModified = false;
    EXPECT_TRUE(textArea.CopyObjectSpecificFiles(folder, true));
    EXPECT_FALSE(textArea.CopyObjectSpecificFiles(folder, false)) << "a missing local image fails";
    // A web address has no local file to copy, so even the full copy succeeds.
    textArea.BackgroundImage = "https://example.com/back.png";
    EXPECT_TRUE(textArea.CopyObjectSpecificFiles(folder, false));
    // Removes the folder only if it is empty, which holds because none of the calls had a file to
    // copy.
    wxRmdir(folder);
}
