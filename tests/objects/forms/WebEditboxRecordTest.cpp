// The edit box's model: defaults and registration, its record byte for byte
// after the base record, the older record's password flag, crafted records,
// copies and its files.

#include "foundation/ArchivedBounds.h"
#include "support/ArchiveBytes.h"
#include "support/ObjectBaseExtras.h"
#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/FileVersions.h"
#include "objects/forms/WebEditbox.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <algorithm>
#include <memory>

using ArchiveBytes::ItemBytes;

namespace
{
// The base part of an edit box's record alone.
struct EditboxBasePartOf
{
    // Held by reference, so the box must outlive this view. A change made to the box later shows
    // in the next StoreRecord, which the password part of BytesRoundTrip relies on.
    CWebEditbox& editbox;
    // The qualified call skips CWebEditbox's own Serialize, so the bytes stop where the field's
    // own values would begin. Their count is the offset the tests use for the first of those
    // values.
    bool Serialize(wxSerialize& archive) { return editbox.CZelvanObject::Serialize(archive); }
};

// Sets the values that EditboxCommonItems, EditboxLaterItems and ExpectFilled spell out again, so
// a change here needs the same change there. Most values differ from the constructor's, so that a
// field left unread shows; italic, allowDigits and disabled stay false, their default, and cannot
// show it.
void FillEditbox(CWebEditbox& e)
{
    e.Rect = wxRect(5, 6, 150, 22);
    e.Name = "Email";
    e.inputName = "mail";
    e.value = "a\"b";
    // Neither is the default 1 and they differ from each other, so both a skipped value and a
    // swapped pair are noticed.
    e.reserved1 = 7;
    e.reserved2 = 8;
    e.fontName = "Verdana";
    e.fontSize = 12;
    e.bold = true;
    e.italic = false;
    e.underline = true;
    e.TextColor = wxColour(1, 2, 3);
    e.BackgroundColor = wxColour(4, 5, 6);
    e.BorderWidth = 2;
    e.BorderColor = wxColour(7, 8, 9);
    e.maxLength = 40;
    e.TabIndex = "3";
    e.dataType = 5;
    e.allowLetters = true;
    e.allowDigits = false;
    e.allowWhitespace = true;
    e.allowOther = true;
    e.otherCharacters = "-_";
    e.validationReserved = 9;
    e.maximumLength = "30";
    e.minimumLength = "2";
    e.numberCompare1 = 3;
    e.numberCompare2 = 6;
    e.numberValue2 = "100";
    e.numberValue1 = "1";
    e.required = true;
    e.errorText = "Bad";
    e.readOnly = true;
    e.disabled = false;
    e.accessKey = "m";
    e.title = "Your mail";
    e.ajaxUrl = "check.php";
    e.customExpression = "/^a+$/";
    e.matchObjectId = 12;
    e.matchErrorText = "Same";
    e.inputType = 6;
    e.placeHolder = "you@example.com";
    // The default is true, so only false proves that the value was read.
    e.autoComplete = false;
    e.validationMode = 1;
    e.bubbleStyle.m_noHint = true;
    e.bubbleStyle.m_colorBorder = wxColour(10, 11, 12);
    e.bubbleStyle.m_colorError = wxColour(13, 14, 15);
    e.bubbleStyle.m_colorHint = wxColour(16, 17, 18);
    e.bubbleStyle.m_colorText = wxColour(19, 20, 21);
    e.bubbleStyle.m_effect = 2;
    e.bubbleStyle.m_bubbleClass = 1;
    e.bubbleStyle.m_fontSize = 14;
    e.bubbleStyle.m_fontStyle = 3;
    // A negative offset checks that the sign survives the record.
    e.bubbleStyle.m_offsetX = -4;
    e.bubbleStyle.m_offsetY = 5;
    e.bubbleStyle.m_position = 2;
    e.bubbleStyle.m_fontFamily = "Tahoma";
}

// Values 1 to 42 of the record as FillEditbox sets them, with the password
// flag given (written false by the program).
ItemBytes EditboxCommonItems(bool passwordFlag)
{
    // The order of these calls is the record's order; moving one describes a different format.
    // Strings, whole numbers, flags and colours are each written as their own kind of item, so the
    // kind matters as much as the value.
    ItemBytes items;
    items.Str("mail").Str("a\"b").Int(7).Int(8).Bool(passwordFlag).Str("Verdana").Int(12);
    items.Bool(true).Bool(false).Bool(true).Color(1, 2, 3).Color(4, 5, 6).Str("");
    items.Int(2).Color(7, 8, 9).Int(40).Str("3").Int(5);
    items.Bool(true).Bool(false).Bool(true).Bool(true).Str("-_").Int(9).Str("30").Str("2");
    // The second number limit, "100", comes before the first, "1", although the two comparisons
    // come in their natural order. The false that ends this row and the one that ends the next
    // match nothing FillEditbox sets.
    items.Int(3).Int(6).Str("100").Str("1").Bool(true).Str("Bad").Bool(false);
    items.Bool(true).Bool(false).Str("m").Str("Your mail").Bool(false);
    items.Str("check.php").Str("/^a+$/").Int(12).Str("Same");
    return items;
}

// Values 43 to 59.
ItemBytes EditboxLaterItems()
{
    ItemBytes items;
    // The input type is a single byte behind the tag 'c', two bytes in all. Tests patch it at
    // index 1 and replace it as a run of two bytes.
    items.Raw({'c', 6}).Str("you@example.com").Bool(false).Int(1).Bool(true);
    // Border, error, hint and text colour, in that order; then effect, class, font size, font
    // style, the two offsets, position and font family.
    items.Color(10, 11, 12).Color(13, 14, 15).Color(16, 17, 18).Color(19, 20, 21);
    items.Int(2).Int(1).Int(14).Int(3).Int(-4).Int(5).Int(2).Str("Tahoma");
    return items;
}

// Compares only fields that records of both ages carry, so it also serves for version 119. The
// input type, placeholder, autocomplete, validation mode and bubble style, as well as the name and
// rectangle, are left to the caller.
void ExpectFilled(const CWebEditbox& e)
{
    EXPECT_EQ(e.inputName, "mail");
    EXPECT_EQ(e.value, "a\"b");
    EXPECT_EQ(e.reserved1, 7);
    EXPECT_EQ(e.reserved2, 8);
    EXPECT_EQ(e.fontName, "Verdana");
    EXPECT_EQ(e.fontSize, 12);
    EXPECT_TRUE(e.bold);
    EXPECT_FALSE(e.italic);
    EXPECT_TRUE(e.underline);
    EXPECT_EQ(e.TextColor, wxColour(1, 2, 3));
    EXPECT_EQ(e.BackgroundColor, wxColour(4, 5, 6));
    EXPECT_EQ(e.BorderWidth, 2);
    EXPECT_EQ(e.BorderColor, wxColour(7, 8, 9));
    EXPECT_EQ(e.maxLength, 40);
    EXPECT_EQ(e.TabIndex, "3");
    EXPECT_EQ(e.dataType, 5);
    EXPECT_TRUE(e.allowLetters);
    EXPECT_FALSE(e.allowDigits);
    EXPECT_TRUE(e.allowWhitespace);
    EXPECT_TRUE(e.allowOther);
    EXPECT_EQ(e.otherCharacters, "-_");
    EXPECT_EQ(e.validationReserved, 9);
    EXPECT_EQ(e.maximumLength, "30");
    EXPECT_EQ(e.minimumLength, "2");
    EXPECT_EQ(e.numberCompare1, 3);
    EXPECT_EQ(e.numberCompare2, 6);
    EXPECT_EQ(e.numberValue2, "100");
    EXPECT_EQ(e.numberValue1, "1");
    EXPECT_TRUE(e.required);
    EXPECT_EQ(e.errorText, "Bad");
    EXPECT_TRUE(e.readOnly);
    EXPECT_FALSE(e.disabled);
    EXPECT_EQ(e.accessKey, "m");
    EXPECT_EQ(e.title, "Your mail");
    EXPECT_EQ(e.ajaxUrl, "check.php");
    EXPECT_EQ(e.customExpression, "/^a+$/");
    EXPECT_EQ(e.matchObjectId, 12);
    EXPECT_EQ(e.matchErrorText, "Same");
}
} // namespace

// Both constructors go through the same list, so a default set in one and forgotten in the other
// fails under its own trace.
TEST(WebEditboxRecord, DefaultsAndKind)
{
    for (bool withRect : {false, true})
    {
        SCOPED_TRACE(withRect);
        std::unique_ptr<CWebEditbox> made(withRect ? new CWebEditbox(wxRect(1, 2, 0, 0)) : new CWebEditbox());
        const CWebEditbox& e = *made;
        EXPECT_EQ(made->GetName(), "Editbox");
        EXPECT_EQ(made->GetImageIndex(), 11);
        EXPECT_EQ(e.fontName, "Arial");
        // One check for three flags: it fails if any is set, without telling which.
        EXPECT_FALSE(e.bold || e.italic || e.underline);
        EXPECT_EQ(e.fontSize, 10);
        EXPECT_FALSE(e.backgroundImageCache.IsOk());
        EXPECT_EQ(e.placeHolder, "");
        EXPECT_TRUE(e.autoComplete);
        EXPECT_EQ(e.reserved1, 1);
        EXPECT_EQ(e.reserved2, 1);
        EXPECT_EQ(e.dataType, 0);
        EXPECT_FALSE(e.allowLetters || e.allowDigits || e.allowWhitespace || e.allowOther);
        EXPECT_EQ(e.validationReserved, 0);
        EXPECT_FALSE(e.required);
        EXPECT_EQ(e.maximumLength, "");
        EXPECT_EQ(e.minimumLength, "");
        EXPECT_EQ(e.numberCompare1, 0);
        EXPECT_EQ(e.numberCompare2, 0);
        EXPECT_EQ(e.validationMode, 0);
        // With no object to match, the message below is already filled in but goes unused until an
        // ID is set.
        EXPECT_EQ(e.matchObjectId, -1);
        EXPECT_EQ(e.matchErrorText, "Values must be identical");
        EXPECT_EQ(e.bubbleStyle.m_fontFamily, "Arial");
        EXPECT_EQ(e.bubbleStyle.m_colorError, wxColour(255, 0, 0));
        EXPECT_EQ(e.inputName, "");
        EXPECT_EQ(e.value, "");
        EXPECT_EQ(e.inputType, 0);
        EXPECT_EQ(e.maxLength, 0);
        EXPECT_FALSE(e.readOnly || e.disabled);
        EXPECT_EQ(e.TextColor, wxColour(0, 0, 0));
        EXPECT_EQ(e.BackgroundColor, wxColour(255, 255, 255));
        EXPECT_EQ(e.BorderColor, wxColour(192, 192, 192));
        EXPECT_EQ(e.BackgroundImage, "");
        EXPECT_EQ(e.BorderWidth, 1);
        EXPECT_EQ(e.BorderStyle, 3);
        EXPECT_EQ(e.HorizontalAlign, 0);
        EXPECT_EQ(made->GetAssetCount(), 0);
    }

    // The class can be reached by its tool number and by its class name; both ways must end at
    // CWebEditbox. The pointer is asserted because the next lines read through it.
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16005);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebEditbox");
    EXPECT_EQ(kind->TypeName, "Editbox");
    EXPECT_EQ(kind->ImageIndex, 11);
    std::unique_ptr<CZelvanObject> byName(CObjectKindRegistry::Get().CreateObject("CWebEditbox"));
    EXPECT_TRUE(wxDynamicCast(byName.get(), CWebEditbox));
    std::unique_ptr<CZelvanObject> byTool(CObjectKindRegistry::Get().CreateObjectForTool(16005, wxRect(3, 4, 0, 0)));
    ASSERT_TRUE(wxDynamicCast(byTool.get(), CWebEditbox));
    // The rectangle is passed through as given: a size of zero is not replaced by a default one.
    EXPECT_EQ(byTool->Rect, wxRect(3, 4, 0, 0));
}

// The record is the base record, then the field's 59 values; reading brings
// back every field and every bubble value.
TEST(WebEditboxRecord, BytesRoundTrip)
{
    CWebEditbox editbox;
    FillEditbox(editbox);
    EditboxBasePartOf basePart{editbox};
    // The base part comes from the same program code, so this test does not fix the base layout.
    // It fixes that the base part comes first and that exactly the listed values follow it.
    ArchiveBytes::Bytes expected = StoreRecord(basePart, BodyVersionCurrent);
    ArchiveBytes::Append(expected, EditboxCommonItems(false).Get());
    ArchiveBytes::Append(expected, EditboxLaterItems().Get());
    const ArchiveBytes::Bytes written = StoreRecord(editbox, BodyVersionCurrent);
    EXPECT_EQ(written, expected);

    // A password field writes its type, and the old flag still false.
    editbox.inputType = 1;
    // Stored anew through the same view, which now sees the changed box. The common items still
    // carry a false flag, because the type alone says that this is a password field.
    ArchiveBytes::Bytes password = StoreRecord(basePart, BodyVersionCurrent);
    ArchiveBytes::Append(password, EditboxCommonItems(false).Get());
    ArchiveBytes::Bytes later = EditboxLaterItems().Get();
    // Index 0 is the tag and index 1 the value, so this turns type 6 into type 1 and leaves the
    // length alone.
    later[1] = 1;
    ArchiveBytes::Append(password, later);
    EXPECT_EQ(StoreRecord(editbox, BodyVersionCurrent), password);

    CWebEditbox read;
    // The source is aligned left, so a 2 that survived loading would change the bytes stored again
    // at the end.
    read.HorizontalAlign = 2;
    ASSERT_TRUE(LoadRecord(written, read, BodyVersionCurrent));
    ExpectFilled(read);
    EXPECT_EQ(read.Name, "Email");
    EXPECT_EQ(read.Rect, wxRect(5, 6, 150, 22));
    EXPECT_EQ(read.inputType, 6);
    EXPECT_EQ(read.placeHolder, "you@example.com");
    EXPECT_FALSE(read.autoComplete);
    EXPECT_EQ(read.validationMode, 1);
    const CBubbleStyle& b = read.bubbleStyle;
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
    // Also covers stored values that have no comparison above.
    EXPECT_EQ(StoreRecord(read, BodyVersionCurrent), written) << "written again, the same bytes";
}

// A record from before the input type stops after the match text: the old
// password flag gives the type, the alignment goes back to left and the
// later settings keep their defaults. At the gate's own version the later
// values are read.
TEST(WebEditboxRecord, OlderRecordsThroughTheGate)
{
    CWebEditbox source;
    FillEditbox(source);
    // Goes into the base part of the record, where the reader must drop it at version 119 and keep
    // it at version 120.
    source.HorizontalAlign = 2;
    EditboxBasePartOf basePart{source};
    for (bool flag : {true, false})
    {
        SCOPED_TRACE(flag);
        ArchiveBytes::Bytes body = StoreRecord(basePart, 119);
        // The base part as stored ends with extras that a version 119 record does not have. They
        // are cut from the end, so this must come before the field's own items are appended.
        body.resize(body.size() - ObjectBaseExtras(source).size());
        ArchiveBytes::Append(body, EditboxCommonItems(flag).Get());
        CWebEditbox read;
        // Neither the source's 2 nor the expected 0, so the 0 below can come only from the reader
        // resetting it.
        read.HorizontalAlign = 1;
        ASSERT_TRUE(LoadRecord(body, read, 119));
        ExpectFilled(read);
        // A set flag gives type 1, password; a clear one gives type 0, text. The source's type 6
        // is not in the record and cannot appear.
        EXPECT_EQ(read.inputType, flag ? 1 : 0);
        EXPECT_EQ(read.HorizontalAlign, 0);
        EXPECT_EQ(read.placeHolder, "");
        EXPECT_TRUE(read.autoComplete);
        EXPECT_EQ(read.validationMode, 0);
        EXPECT_FALSE(read.bubbleStyle.m_noHint);
        EXPECT_EQ(read.bubbleStyle.m_fontFamily, "Arial");
        EXPECT_EQ(read.bubbleStyle.m_colorError, wxColour(255, 0, 0));
        EXPECT_EQ(read.bubbleStyle.m_fontSize, 10);

    }
    {
        // Version 120 reads the later values, and a set old flag is dropped.
        ArchiveBytes::Bytes body = StoreRecord(basePart, 120);
        // The flag says password while the later values say type 6; reading 6 shows that the type
        // wins. The extras are not cut here, since a version 120 base part keeps them.
        ArchiveBytes::Append(body, EditboxCommonItems(true).Get());
        ArchiveBytes::Append(body, EditboxLaterItems().Get());
        CWebEditbox read;
        ASSERT_TRUE(LoadRecord(body, read, 120));
        EXPECT_EQ(read.inputType, 6);
        EXPECT_EQ(read.validationMode, 1);
        EXPECT_EQ(read.bubbleStyle.m_fontFamily, "Tahoma");
        EXPECT_EQ(read.HorizontalAlign, 2) << "the base record's alignment stays";
    }
}

// Records made at the format's structure: cut anywhere, a wrong tag in
// place of a value, a string length far beyond the file, and out-of-range
// values read as stored and drawn without harm.
TEST(WebEditboxRecord, CraftedRecords)
{
    CWebEditbox source;
    FillEditbox(source);
    EditboxBasePartOf basePart{source};
    const ArchiveBytes::Bytes baseBytes = StoreRecord(basePart, BodyVersionCurrent);
    ArchiveBytes::Bytes whole = baseBytes;
    ArchiveBytes::Append(whole, EditboxCommonItems(false).Get());
    // Taken before the later items are appended, so it is the offset of the input type's tag.
    const size_t laterStart = whole.size();
    ArchiveBytes::Append(whole, EditboxLaterItems().Get());

    // The cuts fall in the last string, between the input type's tag and its value, in the match
    // text, in the length of the first string, right after the base part, and after the first
    // byte. Ending neatly between two values is an error too, as the cut at the base size shows.
    for (size_t cut : {whole.size() - 1, whole.size() - 3, laterStart + 1, laterStart - 1, baseBytes.size() + 2,
                       baseBytes.size(), size_t(1)})
    {
        SCOPED_TRACE(cut);
        CWebEditbox read;
        EXPECT_FALSE(LoadRecord(ArchiveBytes::Bytes(whole.begin(), whole.begin() + cut), read, BodyVersionCurrent));
    }

    // Wrong tags: an int where the name belongs, a string where the input
    // type's byte belongs, a bool where the first bubble colour belongs.
    struct WrongTag
    {
        const char* what;
        // Offset of the item to replace, counted from the start of the whole record.
        size_t at;
        ArchiveBytes::Bytes replacement;
        // Bytes removed at that offset. This may differ from the replacement's size, in which case
        // what follows moves.
        size_t replaced;
    };
    const ArchiveBytes::Bytes intItem = ItemBytes().Int(5).Get();
    const ArchiveBytes::Bytes strItem = ItemBytes().Str("x").Get();
    // Offsets and sizes are measured by building the same items again, so they follow the format.
    // The third case skips the four items before the flag and swaps two bytes for two, so nothing
    // behind it moves.
    const WrongTag cases[] = {
        {"int for the name", baseBytes.size(), intItem, ItemBytes().Str("mail").Get().size()},
        {"string for the type", laterStart, strItem, 2},
        {"byte for the errors-only flag", laterStart + ItemBytes().Raw({'c', 6}).Str("you@example.com").Bool(false).Int(1).Get().size(),
         ItemBytes().Raw({'c', 1}).Get(), 2},
    };
    for (const WrongTag& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The bytes before the item, the replacement, then the untouched rest. As the rest is
        // still there, the failure comes from the wrong tag and not from a record that ends early.
        ArchiveBytes::Bytes body(whole.begin(), whole.begin() + c.at);
        ArchiveBytes::Append(body, c.replacement);
        body.insert(body.end(), whole.begin() + c.at + c.replaced, whole.end());
        CWebEditbox read;
        EXPECT_FALSE(LoadRecord(body, read, BodyVersionCurrent));
    }

    // A string whose length claims far more than the file holds.
    ArchiveBytes::Bytes huge = baseBytes;
    ArchiveBytes::Bytes hugeString = ItemBytes().Str("abc").Get();
    // The four bytes after the tag are the length. They said 3 and now claim at least 2147483647
    // in either byte order, while the text itself stays "abc".
    hugeString[1] = 0x7f;
    hugeString[2] = 0xff;
    hugeString[3] = 0xff;
    hugeString[4] = 0xff;
    ArchiveBytes::Append(huge, hugeString);
    // The proper remainder follows, so the length is the only thing wrong with this record.
    ArchiveBytes::Append(huge, ArchiveBytes::Bytes(whole.begin() + baseBytes.size() + ItemBytes().Str("mail").Get().size(), whole.end()));
    CWebEditbox hugeRead;
    EXPECT_FALSE(LoadRecord(huge, hugeRead, BodyVersionCurrent));

    // Numbers out of every range are read as stored, but for the font size
    // and the border width, which are held to their ranges.
    CWebEditbox wild;
    FillEditbox(wild);
    // The largest value the type's single byte can hold; it must come back unchanged although no
    // type word belongs to it.
    wild.inputType = 255;
    wild.fontSize = 2000000000;
    wild.BorderWidth = -7;
    wild.dataType = 99;
    wild.validationMode = -3;
    const ArchiveBytes::Bytes wildBytes = StoreRecord(wild, BodyVersionCurrent);
    CWebEditbox read;
    ASSERT_TRUE(LoadRecord(wildBytes, read, BodyVersionCurrent));
    EXPECT_EQ(read.inputType, 255);
    EXPECT_EQ(read.fontSize, MaxArchivedFontSize);
    // The stored -7 is raised to the lower end of the range, just as the font size above is
    // lowered to its upper end.
    EXPECT_EQ(read.BorderWidth, 0);
    EXPECT_EQ(read.dataType, 99);
    EXPECT_EQ(read.validationMode, -3);
}

// A copy keeps every field and takes the source's identity; added to a page
// it belongs to that page.
TEST(WebEditboxRecord, CloneKeepsEveryField)
{
    CZelvanDoc doc;
    wxString pageName = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));
    ASSERT_NE(page, nullptr);
    auto* editbox = new CWebEditbox(wxRect(10, 10, 100, 20));
    doc.Add(page, editbox);
    // Filled after being added, so the values compared below are these, whatever adding does to
    // the name or position.
    FillEditbox(*editbox);
    // Properties FillEditbox leaves alone. The container number is arbitrary; this test makes no
    // object with that ID.
    editbox->Style = "Field";
    editbox->Visible = false;
    editbox->GroupID = 4;
    editbox->Locked = true;
    editbox->ContainerID = 77;

    // Cloned without a document, the copy belongs to the caller and is freed here. The second one
    // is listed by the page, so deleting it here would leave the page with a dangling pointer.
    std::unique_ptr<CZelvanObject> loose(editbox->Clone(nullptr, nullptr));
    CZelvanObject* added = editbox->Clone(&doc, page);
    for (CZelvanObject* object : {loose.get(), added})
    {
        auto* copy = wxDynamicCast(object, CWebEditbox);
        ASSERT_NE(copy, nullptr);
        ExpectFilled(*copy);
        EXPECT_EQ(copy->inputType, 6);
        EXPECT_EQ(copy->placeHolder, "you@example.com");
        EXPECT_FALSE(copy->autoComplete);
        EXPECT_EQ(copy->validationMode, 1);
        EXPECT_EQ(copy->bubbleStyle.m_fontFamily, "Tahoma");
        EXPECT_EQ(copy->bubbleStyle.m_colorHint, wxColour(16, 17, 18));
        EXPECT_EQ(copy->Style, "Field");
        EXPECT_EQ(copy->Name, "Email");
        // Cloning hands out no new ID: after this the page holds two objects with the same one.
        EXPECT_EQ(copy->ObjectID, editbox->ObjectID);
        EXPECT_EQ(copy->ContainerID, 77);
        EXPECT_FALSE(copy->Visible);
        EXPECT_EQ(copy->GroupID, 4);
        EXPECT_TRUE(copy->Locked);
        EXPECT_EQ(copy->Rect, editbox->Rect);
    }
    const auto& objects = page->Page.Objects;
    EXPECT_NE(std::find(objects.begin(), objects.end(), added), objects.end());
}

// The background image is the one asset at any index; publishing copies it
// only when asked to and only a local file.
TEST(WebEditboxRecord, AssetsAndFiles)
{
    CWebEditbox editbox;
    EXPECT_EQ(editbox.GetAssetCount(), 0);
    wxString name = "/nowhere/back.png";
    // Any valid image will do; it is there so that emptying the cache can be seen.
    editbox.backgroundImageCache = wxImage(2, 2);
    // Written at index 3 and read back at index 5: the index is ignored, and the count goes from 0
    // to 1 only because a name is set.
    editbox.SetAssetFileName(3, name);
    EXPECT_EQ(editbox.GetAssetCount(), 1);
    EXPECT_EQ(editbox.GetAssetFileName(5), name);
    EXPECT_TRUE(editbox.AssetsModified);
    EXPECT_FALSE(editbox.backgroundImageCache.IsOk()) << "a new image empties the cache";

    wxString folder = wxFileName::CreateTempFileName("editbox");
    // CreateTempFileName makes a file to reserve the name, and it must go before a folder can take
    // that name.
    wxRemoveFile(folder);
    ASSERT_TRUE(wxMkdir(folder));
    // SetAssetFileName has just set this flag. With both cleared, the call that copies only
    // changes succeeds without touching the missing image; the call after it ignores the flags and
    // fails on the same name.
    editbox.AssetsModified = false;
    editbox.FilesModified = false;
    EXPECT_TRUE(editbox.CopyObjectSpecificFiles(folder, true)) << "nothing changed: nothing to copy";
    EXPECT_FALSE(editbox.CopyObjectSpecificFiles(folder, false)) << "a missing local image fails";
    editbox.BackgroundImage = "http://example.com/back.png";
    EXPECT_TRUE(editbox.CopyObjectSpecificFiles(folder, false)) << "a web address is no file";
    // wxRmdir removes only an empty folder, which is enough because none of the three calls copied
    // anything.
    wxRmdir(folder);
}
