// The "zvbObjects" clipboard payload: its bytes, its data-object protocol,
// and payloads that must paste nothing.

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "editor/ZelvanDataObjects.h"
#include "foundation/wxSerialize.h"
#include "objects/images/WebImage.h"

#include "support/ArchiveBytes.h"
#include "support/LogCapture.h"
#include "support/ScratchEnvironment.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

// A page-object class that is not registered as a kind.
class CDataObjectsUnregisteredKind : public CZelvanObject
{
    // The macros give the class its own entry in the wxWidgets class table, so an instance still
    // passes as a CZelvanObject and is told apart only by its class info.
    wxDECLARE_DYNAMIC_CLASS(CDataObjectsUnregisteredKind);
};
wxIMPLEMENT_DYNAMIC_CLASS(CDataObjectsUnregisteredKind, CZelvanObject);

namespace
{
using ArchiveBytes::Bytes;

// The record an object writes on its own, without the archive preamble.
Bytes DataObjectsRecordBytes(CZelvanObject& object)
{
    wxMemoryOutputStream stream;
    {
        // The inner scope ends the archive before the stream is measured and copied, so the bytes
        // are taken only when the archive is done with the stream.
        wxSerialize archive(stream, 1, wxEmptyString);
        EXPECT_TRUE(object.Serialize(archive));
    }
    Bytes bytes(static_cast<size_t>(stream.TellO()));
    stream.CopyTo(bytes.data(), bytes.size());
    // The eight bytes dropped are four for the length of the empty header and four for version 1.
    // A header with text in it would be longer and shift the record.
    return Bytes(bytes.begin() + 8, bytes.end());
}

Bytes DataObjectsPayload(const CZelvanDataObjects& data)
{
    return Bytes(data.GetPayload(), data.GetPayload() + data.GetPayloadSize());
}

// Reads a payload given as bytes; the objects read are owned by the list.
struct DataObjectsRead
{
    explicit DataObjectsRead(const Bytes& bytes)
    {
        // Built from an empty list, the data object holds no payload, so GetObjects can only read
        // what SetData hands over here.
        wxList none;
        CZelvanDataObjects data(none);
        data.SetData(data.GetPreferredFormat(), bytes.size(), bytes.data());
        ok = data.GetObjects(objects, nullptr);
    }
    ~DataObjectsRead()
    {
        // A wxList does not delete its items unless told to, so the objects must be freed here,
        // including any that a failed read left behind.
        for (wxObject* object : objects)
            delete object;
    }
    bool ok = false;
    wxList objects;
};
} // namespace

TEST(ZelvanDataObjects, PayloadIsOneArchiveOfClassNamesAndRecords)
{
    CZelvanObject first(wxRect(10, 20, 30, 40));
    first.Name = "Box";
    first.ObjectID = 3;
    CWebImage second(wxRect(1, 2, 3, 4));
    second.ObjectID = 7;
    wxList objects;
    objects.Append(&first);
    objects.Append(&second);
    CZelvanDataObjects data(objects);

    // The expected bytes are put together by hand, which pins the order: the count, then for each
    // object its class name followed by its record.
    Bytes expected = ArchiveBytes::Preamble();
    ArchiveBytes::PutInt(expected, 2);
    ArchiveBytes::PutString(expected, "CZelvanObject");
    ArchiveBytes::Append(expected, DataObjectsRecordBytes(first));
    ArchiveBytes::PutString(expected, "CWebImage");
    ArchiveBytes::Append(expected, DataObjectsRecordBytes(second));
    EXPECT_EQ(DataObjectsPayload(data), expected);
    // The start spelled out: empty header, version 1, count 2, the name.
    const Bytes head = {0, 0, 0, 0, 0, 0, 0, 1, 0x69, 4, 0, 0, 0, 2, 0x73, 0, 0, 0, 13, 0, 'C', 0, 'Z'};
    // In head, 0x69 at index 8 is the tag of an integer and 0x73 at index 14 that of a string; 13
    // is the number of characters in CZelvanObject, each stored in two bytes, high byte first.
    // Literal bytes also catch a change in the ArchiveBytes helpers that a like change in the
    // writer would hide.
    EXPECT_EQ(Bytes(expected.begin(), expected.begin() + static_cast<long>(head.size())), head);

    // The objects were not taken over, and read back equal.
    wxList read;
    ASSERT_TRUE(data.GetObjects(read, nullptr));
    ASSERT_EQ(read.GetCount(), 2u);
    auto* box = wxDynamicCast(read.GetFirst()->GetData(), CZelvanObject);
    auto* image = wxDynamicCast(read.GetLast()->GetData(), CWebImage);
    ASSERT_TRUE(box && image);
    // wxDynamicCast also accepts derived classes, so only the class info proves that a plain
    // CZelvanObject came back.
    EXPECT_EQ(box->GetClassInfo(), wxCLASSINFO(CZelvanObject));
    EXPECT_EQ(box->Rect, wxRect(10, 20, 30, 40));
    EXPECT_EQ(box->Name, "Box");
    EXPECT_EQ(box->ObjectID, 3);
    EXPECT_EQ(image->Rect, wxRect(1, 2, 3, 4));
    // Equal records mean that whatever the image writes survived the round trip, without naming
    // each field.
    EXPECT_EQ(DataObjectsRecordBytes(*image), DataObjectsRecordBytes(second));
    // A payload delivers its objects once.
    EXPECT_EQ(data.GetPayloadSize(), 0u);
    wxList again;
    EXPECT_FALSE(data.GetObjects(again, nullptr));
    EXPECT_TRUE(again.IsEmpty());
    // The objects read belong to the caller, unlike the two on the stack that were written.
    for (wxObject* object : read)
        delete object;
}

TEST(ZelvanDataObjects, DataObjectProtocol)
{
    wxList none;
    // No objects means no payload at all, not an archive with a count of 0: the pointer is null,
    // the size is 0 and GetDataHere fails.
    CZelvanDataObjects empty(none);
    const wxDataFormat format = empty.GetPreferredFormat();
    EXPECT_EQ(format.GetId(), "zvbObjects");
    EXPECT_EQ(empty.GetFormatCount(), 1u);
    wxDataFormat all[1];
    empty.GetAllFormats(all);
    EXPECT_EQ(all[0], format);
    EXPECT_EQ(empty.GetPayload(), nullptr);
    EXPECT_EQ(empty.GetDataSize(format), 0u);
    unsigned char buffer[16] = {};
    EXPECT_FALSE(empty.GetDataHere(format, buffer));

    const unsigned char bytes[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(empty.SetData(wxDataFormat(wxDF_UNICODETEXT), sizeof bytes, bytes));
    EXPECT_EQ(empty.GetDataSize(format), 0u);
    EXPECT_TRUE(empty.SetData(format, sizeof bytes, bytes));
    EXPECT_EQ(empty.GetDataSize(format), 5u);
    EXPECT_EQ(empty.GetDataSize(wxDataFormat(wxDF_UNICODETEXT)), 0u);
    // A zero length keeps what is there.
    EXPECT_TRUE(empty.SetData(format, 0, nullptr));
    ASSERT_EQ(empty.GetDataSize(format), 5u);
    EXPECT_FALSE(empty.GetDataHere(wxDataFormat(wxDF_UNICODETEXT), buffer));
    EXPECT_TRUE(empty.GetDataHere(format, buffer));
    // The buffer began zeroed, so a sixth byte of 0 shows that the copy stopped after the five
    // payload bytes.
    EXPECT_EQ(Bytes(buffer, buffer + 6), (Bytes{1, 2, 3, 4, 5, 0}));
}

// Payloads another program, another version or a damaged clipboard could
// offer: each reads as nothing, whatever came before the fault.
TEST(ZelvanDataObjects, ForeignOrDamagedPayloadsGiveNoObjects)
{
    CZelvanObject box(wxRect(5, 5, 50, 50));
    const Bytes record = DataObjectsRecordBytes(box);
    // The count is independent of the names, so it can lie about what follows. Each name gets the
    // same valid box record, so a case fails for its name or count and not for a broken record.
    auto payload = [&](int count, std::vector<wxString> names) {
        Bytes bytes = ArchiveBytes::Preamble();
        ArchiveBytes::PutInt(bytes, count);
        for (const wxString& name : names)
        {
            ArchiveBytes::PutString(bytes, name);
            ArchiveBytes::Append(bytes, record);
        }
        return bytes;
    };
    const Bytes good = payload(2, {"CZelvanObject", "CZelvanObject"});
    {
        // Shows that the builder's own output can be read; otherwise the cases below could fail
        // for a reason other than their fault.
        DataObjectsRead control(good);
        ASSERT_TRUE(control.ok);
        EXPECT_EQ(control.objects.GetCount(), 2u);
    }

    struct Case
    {
        const char* what;
        Bytes bytes;
    };
    Bytes wrongTag = good;
    // Index 8 is the first byte after the preamble, the integer tag of the count; the string tag
    // takes its place.
    wrongTag[8] = 's';
    Bytes bigHeader = good;
    // Byte 0 is the high byte of the header length, which turns 0 into 0x7f000000.
    bigHeader[0] = 0x7f; // a header string "longer" than the payload
    std::vector<Case> cases = {
        {"unknown class name", payload(2, {"CZelvanObject", "CNoSuchKind"})},
        {"a class that is no page object", payload(1, {"CZelvanDoc"})},
        {"the toolkit's base class", payload(1, {"wxObject"})},
        {"an empty class name", payload(1, {""})},
        {"huge count", payload(0x7fffffff, {"CZelvanObject"})},
        {"negative count", payload(-1, {"CZelvanObject"})},
        {"more objects counted than stored", payload(3, {"CZelvanObject", "CZelvanObject"})},
        {"wrong tag for the count", wrongTag},
        {"header length past the end", bigHeader},
        {"preamble only", ArchiveBytes::Preamble()},
        {"three bytes", Bytes{0, 0, 0}},
    };
    // Every truncation of a good payload.
    for (size_t length = 1; length < good.size(); ++length)
        cases.push_back({"truncated", Bytes(good.begin(), good.begin() + static_cast<long>(length))});

    LogCapture log;
    for (const Case& c : cases)
    {
        // The truncated cases share one name, so the size tells which of them failed.
        SCOPED_TRACE(testing::Message() << c.what << " (" << c.bytes.size() << " bytes)");
        DataObjectsRead read(c.bytes);
        EXPECT_FALSE(read.ok);
        EXPECT_TRUE(read.objects.IsEmpty());
    }
}

TEST(ZelvanDataObjects, AListWithAnUnregisteredKindIsNotPutOnTheClipboard)
{
    // Written, it could not be read back: the payload stays empty.
    CZelvanObject box(wxRect(0, 0, 5, 5));
    CDataObjectsUnregisteredKind other;
    wxList objects;
    // The registered box comes first, so the payload must stay empty as a whole even though its
    // first object is of a kind that can be read back.
    objects.Append(&box);
    objects.Append(&other);
    LogCapture log;
    CZelvanDataObjects data(objects);
    EXPECT_EQ(data.GetPayloadSize(), 0u);
    EXPECT_EQ(data.GetPayload(), nullptr);
    wxList read;
    EXPECT_FALSE(data.GetObjects(read, nullptr));
}

TEST(ZelvanDataObjects, PastedFileNamesLeadToTheCopyingSitesFiles)
{
    // Two sites in different folders, each with a picture of one relative
    // name.
    ScratchFolder first("orvelle-clipboard-first");
    ScratchFolder second("orvelle-clipboard-second");
    for (ScratchFolder* folder : {&first, &second})
    {
        // The same relative file exists in both folders, so a name resolved against the target
        // would also point to a real file; only the folder in the result tells the two apart.
        std::filesystem::create_directories(folder->Path() / "shop");
        std::ofstream(folder->Path() / "shop/own.png", std::ios::binary) << "PICTURE";
    }
    CZelvanDoc source;
    source.ProjectPath = first.W("shop.zlv");
    CZelvanDoc target;
    target.ProjectPath = second.W("shop.zlv");

    CWebImage image(wxRect(1, 2, 3, 4));
    image.Document = &source;
    image.FileName = first.W("shop/own.png");
    wxList objects;
    objects.Append(&image);
    CZelvanDataObjects data(objects);

    wxList pasted;
    ASSERT_TRUE(data.GetObjects(pasted, &target));
    ASSERT_EQ(pasted.GetCount(), 1u);
    std::unique_ptr<wxObject> copy(pasted.GetFirst()->GetData());
    ASSERT_TRUE(wxDynamicCast(copy.get(), CWebImage));
    EXPECT_EQ(static_cast<CWebImage*>(copy.get())->FileName, first.W("shop/own.png"));
}
