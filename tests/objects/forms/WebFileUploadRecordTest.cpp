// The file upload's model: defaults and registration, its record byte for
// byte after the base record, the older record through the gate, crafted
// records (counts among them), copies and its files.

#include "support/ArchiveBytes.h"
#include "support/ObjectBaseExtras.h"
#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/FileVersions.h"
#include "objects/forms/WebFileUpload.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <algorithm>
#include <memory>

using ArchiveBytes::ItemBytes;

namespace
{
// Stands in for the upload when only the CZelvanObject part of its record is wanted. StoreRecord
// calls Serialize on whatever it is given, so the tests get the base bytes as a prefix without
// spelling them out. It holds a reference, so the upload must outlive it.
struct FileUploadBasePartOf
{
    CWebFileUpload& upload;
    // The qualified name switches off virtual dispatch; a plain upload.Serialize(archive) would
    // write the upload's own values too, and the expected records would then hold them twice.
    bool Serialize(wxSerialize& archive) { return upload.CZelvanObject::Serialize(archive); }
};

// The values here and in UploadCommonItems, UploadLaterItems and ExpectFilled must change
// together. Most differ from the defaults, so a field that is not stored shows up: reserved1 is 7,
// for example, where a new object has 1.
void FillUpload(CWebFileUpload& u)
{
    u.Rect = wxRect(5, 6, 220, 25);
    u.Name = "Photo";
    u.inputName = "photo";
    u.value = "kept";
    u.reserved1 = 7;
    u.reserved2 = 8;
    u.TabIndex = "3";
    u.disabled = true;
    u.accessKey = "p";
    u.title = "Your photo";
    u.fontName = "Verdana";
    u.fontSize = 12;
    u.bold = true;
    // False between two trues, so a record that mixed up italic with either neighbour would fail
    // ExpectFilled.
    u.italic = false;
    u.underline = true;
    u.TextColor = wxColour(1, 2, 3);
    u.BackgroundColor = wxColour(4, 5, 6);
    u.BorderWidth = 2;
    u.BorderColor = wxColour(7, 8, 9);
    u.required = true;
    u.errorText = "Bad";
    u.allowedExtensions.Add("JPG");
    u.allowedExtensions.Add("png");
    u.validationMode = 1;
    u.bubbleStyle.m_noHint = true;
    u.bubbleStyle.m_colorBorder = wxColour(10, 11, 12);
    u.bubbleStyle.m_colorError = wxColour(13, 14, 15);
    u.bubbleStyle.m_colorHint = wxColour(16, 17, 18);
    u.bubbleStyle.m_colorText = wxColour(19, 20, 21);
    u.bubbleStyle.m_effect = 2;
    u.bubbleStyle.m_bubbleClass = 1;
    u.bubbleStyle.m_fontSize = 14;
    u.bubbleStyle.m_fontStyle = 3;
    u.bubbleStyle.m_offsetX = -4;
    u.bubbleStyle.m_offsetY = 5;
    u.bubbleStyle.m_position = 2;
    u.bubbleStyle.m_fontFamily = "Tahoma";
}

// Values 1 to 24 as FillUpload sets them.
ItemBytes UploadCommonItems()
{
    ItemBytes items;
    items.Str("photo").Str("kept").Int(7).Int(8).Str("3").Bool(true).Str("p").Str("Your photo");
    items.Str("Verdana").Int(12).Bool(true).Bool(false).Bool(true).Color(1, 2, 3).Color(4, 5, 6).Str("");
    items.Int(2).Color(7, 8, 9).Bool(true).Str("Bad").Bool(false);
    // The list is stored as its count followed by that many strings, so the 2 must match the
    // strings behind it. The flag after the list comes from no field that FillUpload sets.
    items.Int(2).Str("JPG").Str("png").Bool(false);
    return items;
}

// Values 25 to 38: the bubble, then the mode.
ItemBytes UploadLaterItems()
{
    ItemBytes items;
    items.Bool(true).Color(10, 11, 12).Color(13, 14, 15).Color(16, 17, 18).Color(19, 20, 21);
    // The mode closes the record, behind the bubble's font family, although FillUpload sets it
    // before the bubble.
    items.Int(2).Int(1).Int(14).Int(3).Int(-4).Int(5).Int(2).Str("Tahoma").Int(1);
    return items;
}

// Checks just the values stored in every version tested here. The mode and the bubble are left to
// the callers, because a record at 119 does not carry them.
void ExpectFilled(const CWebFileUpload& u)
{
    EXPECT_EQ(u.inputName, "photo");
    EXPECT_EQ(u.value, "kept");
    EXPECT_EQ(u.reserved1, 7);
    EXPECT_EQ(u.reserved2, 8);
    EXPECT_EQ(u.TabIndex, "3");
    EXPECT_TRUE(u.disabled);
    EXPECT_EQ(u.accessKey, "p");
    EXPECT_EQ(u.title, "Your photo");
    EXPECT_EQ(u.fontName, "Verdana");
    EXPECT_EQ(u.fontSize, 12);
    EXPECT_TRUE(u.bold);
    EXPECT_FALSE(u.italic);
    EXPECT_TRUE(u.underline);
    EXPECT_EQ(u.TextColor, wxColour(1, 2, 3));
    EXPECT_EQ(u.BackgroundColor, wxColour(4, 5, 6));
    EXPECT_EQ(u.BorderWidth, 2);
    EXPECT_EQ(u.BorderColor, wxColour(7, 8, 9));
    EXPECT_TRUE(u.required);
    EXPECT_EQ(u.errorText, "Bad");
    // ASSERT leaves this helper before the list is indexed out of range, but the calling test
    // carries on after the failure.
    ASSERT_EQ(u.allowedExtensions.size(), 2u);
    EXPECT_EQ(u.allowedExtensions[0], "JPG");
    EXPECT_EQ(u.allowedExtensions[1], "png");
}
} // namespace

TEST(WebFileUploadRecord, DefaultsAndKind)
{
    for (bool withRect : {false, true})
    {
        SCOPED_TRACE(withRect);
        // Both constructors go through the same checks, so neither can leave a field unset or give
        // it another default.
        std::unique_ptr<CWebFileUpload> made(withRect ? new CWebFileUpload(wxRect(1, 2, 0, 0)) : new CWebFileUpload());
        const CWebFileUpload& u = *made;
        EXPECT_EQ(made->GetName(), "FileUpload");
        EXPECT_EQ(made->GetImageIndex(), 14);
        EXPECT_EQ(u.reserved1, 1);
        EXPECT_EQ(u.reserved2, 1);
        EXPECT_EQ(u.fontName, "Arial");
        EXPECT_EQ(u.fontSize, 10);
        EXPECT_FALSE(u.bold || u.italic || u.underline || u.disabled || u.required);
        EXPECT_EQ(u.inputName, "");
        EXPECT_TRUE(u.allowedExtensions.empty());
        EXPECT_EQ(u.validationMode, 0);
        EXPECT_EQ(u.TextColor, wxColour(0, 0, 0));
        EXPECT_EQ(u.BackgroundColor, wxColour(255, 255, 255));
        EXPECT_EQ(u.BorderColor, wxColour(192, 192, 192));
        EXPECT_EQ(u.BorderWidth, 1);
        EXPECT_EQ(u.BorderStyle, 0) << "the base's default: no CSS border";
        EXPECT_EQ(made->GetAssetCount(), 0);
    }
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16032);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebFileUpload");
    EXPECT_EQ(kind->TypeName, "FileUpload");
    EXPECT_EQ(kind->ImageIndex, 14);
    std::unique_ptr<CZelvanObject> byTool(CObjectKindRegistry::Get().CreateObjectForTool(16032, wxRect(3, 4, 0, 0)));
    // The cast goes by wx run-time class information and gives null for another class or a null
    // pointer, so this one check covers both a failed creation and a wrong kind.
    ASSERT_TRUE(wxDynamicCast(byTool.get(), CWebFileUpload));
}

TEST(WebFileUploadRecord, BytesRoundTrip)
{
    CWebFileUpload upload;
    FillUpload(upload);
    FileUploadBasePartOf basePart{upload};
    // The expected record is put together in stored order: base part, values 1 to 24, then the
    // later ones. Comparing bytes catches a wrong order or type that a load and store sharing the
    // same mistake would hide.
    ArchiveBytes::Bytes expected = StoreRecord(basePart, BodyVersionCurrent);
    ArchiveBytes::Append(expected, UploadCommonItems().Get());
    ArchiveBytes::Append(expected, UploadLaterItems().Get());
    const ArchiveBytes::Bytes written = StoreRecord(upload, BodyVersionCurrent);
    EXPECT_EQ(written, expected);

    CWebFileUpload read;
    ASSERT_TRUE(LoadRecord(written, read, BodyVersionCurrent));
    ExpectFilled(read);
    EXPECT_EQ(read.validationMode, 1);
    EXPECT_TRUE(read.bubbleStyle.m_noHint);
    EXPECT_EQ(read.bubbleStyle.m_colorText, wxColour(19, 20, 21));
    EXPECT_EQ(read.bubbleStyle.m_offsetX, -4);
    EXPECT_EQ(read.bubbleStyle.m_fontFamily, "Tahoma");
    // Storing the loaded object again also covers what the checks above pass over, such as the
    // bubble's border colour and offsetY.
    EXPECT_EQ(StoreRecord(read, BodyVersionCurrent), written) << "written again, the same bytes";
}

// Before the gate the record ends after the second obsolete flag: the mode
// stays classic and the bubble keeps its defaults. At the gate's version the
// later values are read.
TEST(WebFileUploadRecord, OlderRecordsThroughTheGate)
{
    CWebFileUpload source;
    FillUpload(source);
    FileUploadBasePartOf basePart{source};
    {
        ArchiveBytes::Bytes body = StoreRecord(basePart, 119);
        // Cuts as many bytes off the end of the base part as ObjectBaseExtras gives for this
        // source. A load at 119 does not expect them, and left in they would push the upload's
        // first value out of place.
        body.resize(body.size() - ObjectBaseExtras(source).size());
        ArchiveBytes::Append(body, UploadCommonItems().Get());
        CWebFileUpload read;
        ASSERT_TRUE(LoadRecord(body, read, 119));
        ExpectFilled(read);
        EXPECT_EQ(read.validationMode, 0);
        EXPECT_FALSE(read.bubbleStyle.m_noHint);
        EXPECT_EQ(read.bubbleStyle.m_fontFamily, "Arial");
    }
    {
        // Nothing is cut from the base part here: from 120 on the record holds both the base
        // extras and the upload's later values.
        ArchiveBytes::Bytes body = StoreRecord(basePart, 120);
        ArchiveBytes::Append(body, UploadCommonItems().Get());
        ArchiveBytes::Append(body, UploadLaterItems().Get());
        CWebFileUpload read;
        ASSERT_TRUE(LoadRecord(body, read, 120));
        EXPECT_EQ(read.validationMode, 1);
        EXPECT_EQ(read.bubbleStyle.m_fontFamily, "Tahoma");
    }
}

// Crafted records: cut anywhere, an extension count that is negative, far
// beyond the file or beyond what follows, and a wrong tag; none is read as
// whole and none reserves room for its count.
TEST(WebFileUploadRecord, CraftedRecords)
{
    CWebFileUpload source;
    FillUpload(source);
    FileUploadBasePartOf basePart{source};
    const ArchiveBytes::Bytes baseBytes = StoreRecord(basePart, BodyVersionCurrent);
    ArchiveBytes::Bytes whole = baseBytes;
    ArchiveBytes::Append(whole, UploadCommonItems().Get());
    const size_t laterStart = whole.size();
    ArchiveBytes::Append(whole, UploadLaterItems().Get());

    // The cuts fall one byte before the end, one byte into the bubble, one byte before the end of
    // the common values, and two bytes into the upload's first value.
    for (size_t cut : {whole.size() - 1, laterStart + 1, laterStart - 1, baseBytes.size() + 2})
    {
        SCOPED_TRACE(cut);
        CWebFileUpload read;
        EXPECT_FALSE(LoadRecord(ArchiveBytes::Bytes(whole.begin(), whole.begin() + cut), read, BodyVersionCurrent));
    }

    // The count sits after the first 21 values.
    ItemBytes before;
    // Repeats the start of UploadCommonItems up to the list. Just its length is used, so a value
    // added there before the list must be added here too, or countAt points into the wrong item.
    before.Str("photo").Str("kept").Int(7).Int(8).Str("3").Bool(true).Str("p").Str("Your photo");
    before.Str("Verdana").Int(12).Bool(true).Bool(false).Bool(true).Color(1, 2, 3).Color(4, 5, 6).Str("");
    before.Int(2).Color(7, 8, 9).Bool(true).Str("Bad").Bool(false);
    const size_t countAt = baseBytes.size() + before.Get().size();
    // Measured from a real item, so the test does not depend on how many bytes ItemBytes uses for
    // an integer.
    const size_t countSize = ItemBytes().Int(2).Get().size();
    // With 3, the two strings are read and the third read meets the flag behind them. 0x7fffffff
    // is the largest 32-bit signed value, and 0x00ffffff is still over 16 million entries.
    for (int count : {-1, 3, 0x7fffffff, 0x00ffffff})
    {
        SCOPED_TRACE(count);
        ArchiveBytes::Bytes body(whole.begin(), whole.begin() + countAt);
        ArchiveBytes::Append(body, ItemBytes().Int(count).Get());
        // Resumes just behind the old count, so the count is the one item that differs from a good
        // record.
        body.insert(body.end(), whole.begin() + countAt + countSize, whole.end());
        CWebFileUpload read;
        EXPECT_FALSE(LoadRecord(body, read, BodyVersionCurrent));
        // A failed load may leave the strings it had already read, but the list must not have
        // grown to the claimed count.
        EXPECT_LE(read.allowedExtensions.size(), 3u);
    }
    {
        ArchiveBytes::Bytes body(whole.begin(), whole.begin() + countAt);
        // The same digit stored as a string: the load has to fail on the item's type, since the
        // value itself would fit.
        ArchiveBytes::Append(body, ItemBytes().Str("2").Get());
        body.insert(body.end(), whole.begin() + countAt + countSize, whole.end());
        CWebFileUpload read;
        EXPECT_FALSE(LoadRecord(body, read, BodyVersionCurrent));
    }
    // No extensions at all reads back whole.
    CWebFileUpload none;
    FillUpload(none);
    none.allowedExtensions.Clear();
    CWebFileUpload read;
    ASSERT_TRUE(LoadRecord(StoreRecord(none, BodyVersionCurrent), read, BodyVersionCurrent));
    EXPECT_TRUE(read.allowedExtensions.empty());
    // The mode is the last value, so reading it correctly shows that a count of zero leaves the
    // following items in step.
    EXPECT_EQ(read.validationMode, 1);
}

// A copy keeps every field and the source's identity, but no events.
TEST(WebFileUploadRecord, CloneKeepsEveryField)
{
    CZelvanDoc doc;
    wxString pageName = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));
    auto* upload = new CWebFileUpload(wxRect(10, 10, 200, 25));
    doc.Add(page, upload);
    // Filled after being added to the document, so the name compared below is "Photo" whatever Add
    // does to it.
    FillUpload(*upload);
    upload->Style = "Field";
    upload->ContainerID = 77;
    CEventEx event;
    event.Event = "onclick";
    upload->Events.Add(event);

    // Cloned without a document or page, this copy is deleted by the unique_ptr. The next one is
    // made for the document and is not deleted here.
    std::unique_ptr<CZelvanObject> loose(upload->Clone(nullptr, nullptr));
    CZelvanObject* added = upload->Clone(&doc, page);
    for (CZelvanObject* object : {loose.get(), added})
    {
        auto* copy = wxDynamicCast(object, CWebFileUpload);
        ASSERT_NE(copy, nullptr);
        ExpectFilled(*copy);
        EXPECT_EQ(copy->validationMode, 1);
        EXPECT_EQ(copy->bubbleStyle.m_fontFamily, "Tahoma");
        EXPECT_EQ(copy->Style, "Field");
        EXPECT_EQ(copy->Name, "Photo");
        // Holds even for the copy made on the source's own page, so Clone gives out no new
        // ObjectID or Name. A caller that needs a distinct object must see to that itself.
        EXPECT_EQ(copy->ObjectID, upload->ObjectID);
        EXPECT_EQ(copy->ContainerID, 77);
        EXPECT_TRUE(copy->Events.IsEmpty());
    }
}

TEST(WebFileUploadRecord, AssetsAndFiles)
{
    CWebFileUpload upload;
    wxString name = "/nowhere/back.png";
    // Gives the cache a valid image first, so the check below can tell that SetAssetFileName
    // dropped it.
    upload.backgroundImageCache = wxImage(2, 2);
    upload.SetAssetFileName(0, name);
    EXPECT_EQ(upload.GetAssetCount(), 1);
    // The index is not used to choose: with a single asset, 3 gives the name that was set under 0.
    EXPECT_EQ(upload.GetAssetFileName(3), name);
    EXPECT_TRUE(upload.AssetsModified);
    EXPECT_FALSE(upload.backgroundImageCache.IsOk());

    wxString folder = wxFileName::CreateTempFileName("upload");
    // CreateTempFileName also creates a file under the name it returns, and wxMkdir would fail
    // while that file exists.
    wxRemoveFile(folder);
    ASSERT_TRUE(wxMkdir(folder));
    upload.AssetsModified = false;
    EXPECT_TRUE(upload.CopyObjectSpecificFiles(folder, true));
    // The background file does not exist, and the second argument decides what that means: true
    // lets the copy succeed, false reports the failure.
    EXPECT_FALSE(upload.CopyObjectSpecificFiles(folder, false));
    upload.BackgroundImage = "http://example.com/back.png";
    // A web address is no local file to copy, so it succeeds even with false, where the missing
    // path failed.
    EXPECT_TRUE(upload.CopyObjectSpecificFiles(folder, false));
    // Removes the folder only if it is empty, which fits here because there was no local file to
    // copy into it.
    wxRmdir(folder);
}
