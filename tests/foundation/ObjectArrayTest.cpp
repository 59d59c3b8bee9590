/*
 * Checks a list that owns its records, and the helper that writes or reads such a list through an
 * archive. Tracked keeps a shared count of live records, which the tests compare with what the
 * lists should own after each copy, removal or hand-over. The fixture sets that count to zero
 * before a test and expects zero again after it. The archive tests compare the written bytes, or
 * feed in handmade ones, and then look at the records left in the list, the error code and the
 * logged errors.
 */
#include "foundation/ObjectArray.h"
#include "foundation/wxSerialize.h"

#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include <wx/mstream.h>

#include <vector>

namespace
{
// A record that counts its live instances.
class Tracked
{
public:
    // Each constructor adds one and the destructor takes one off, so a leaked record leaves the
    // count above zero and a second delete takes it below.
    static int Live;

    Tracked() : Value(0) { ++Live; }
    explicit Tracked(int value) : Value(value) { ++Live; }
    Tracked(const Tracked& other) : Value(other.Value) { ++Live; }
    // Assignment copies the value only; no record comes or goes, so the count must not move here.
    Tracked& operator=(const Tracked& other) = default;
    ~Tracked() { --Live; }

    // One method serves both directions, and its false result is what lets the list helper stop at
    // a bad record.
    bool Serialize(wxSerialize& archive)
    {
        return archive.IsStoring() ? archive.WriteInt(Value) : archive.ReadInt(Value);
    }

    int Value;
};

int Tracked::Live = 0;

// A record whose Serialize returns nothing.
struct Plain
{
    wxString Text;
    void Serialize(wxSerialize& archive)
    {
        if (archive.IsStoring())
            archive.WriteString(Text);
        else
            archive.ReadString(Text);
    }
};

DECLARE_OBJECT_ARRAY(Tracked, CArrayTracked);
DECLARE_OBJECT_ARRAY(Plain, CArrayPlain);

std::vector<int> Values(const CArrayTracked& array)
{
    std::vector<int> values;
    for (const Tracked& item : array)
        values.push_back(item.Value);
    return values;
}

// The temporaries passed to Add die at once, so after the return only the records owned by the
// list are counted.
CArrayTracked MakeArray(std::initializer_list<int> values)
{
    CArrayTracked array;
    for (int v : values)
        array.Add(Tracked(v));
    return array;
}

class ObjectArray : public ::testing::Test
{
protected:
    void SetUp() override { Tracked::Live = 0; }
    // Runs after the locals of the test body are gone, so their lists have to have deleted
    // everything by now.
    void TearDown() override { EXPECT_EQ(Tracked::Live, 0) << "records leaked or deleted twice"; }
};
} // namespace

TEST_F(ObjectArray, AddAppendsIndependentCopies)
{
    CArrayTracked array;
    Tracked item(7);
    // Three copies and the item itself make four live records; adding with a count of 0 makes
    // none.
    array.Add(item, 3);
    array.Add(item, 0);
    ASSERT_EQ(array.GetCount(), 3u);
    EXPECT_EQ(Tracked::Live, 4);

    array[0].Value = 1;
    item.Value = 2;
    EXPECT_EQ(Values(array), (std::vector<int>{1, 7, 7}));
    EXPECT_NE(&array[1], &array[2]);

    // The list takes over this record instead of copying it, so the count rises by one, from 4 to
    // 5.
    array.Add(std::make_unique<Tracked>(9));
    EXPECT_EQ(Tracked::Live, 5);
    EXPECT_EQ(array.Last().Value, 9);
}

TEST_F(ObjectArray, CopyIsDeepAndAssignmentReplaces)
{
    CArrayTracked source = MakeArray({1, 2, 3});
    EXPECT_EQ(Tracked::Live, 3);

    CArrayTracked copy(source);
    EXPECT_EQ(Tracked::Live, 6);
    copy[1].Value = 20;
    EXPECT_EQ(Values(source), (std::vector<int>{1, 2, 3}));

    CArrayTracked target = MakeArray({8, 9});
    EXPECT_EQ(Tracked::Live, 8);
    // The two old records go and three copies come: 8 - 2 + 3 = 9.
    target = source;
    EXPECT_EQ(Tracked::Live, 9);
    EXPECT_EQ(Values(target), (std::vector<int>{1, 2, 3}));
    target[0].Value = 10;
    EXPECT_EQ(source[0].Value, 1);

    // Assigning a list to itself must not delete the records before they are copied; the 10 set
    // above has to survive.
    CArrayTracked& alias = target;
    target = alias;
    EXPECT_EQ(Values(target), (std::vector<int>{10, 2, 3}));
    EXPECT_EQ(Tracked::Live, 9);

    target = CArrayTracked();
    EXPECT_TRUE(target.IsEmpty());
    EXPECT_EQ(Tracked::Live, 6);

    // A move hands the records over without making new ones: three in source and three in moved
    // are still 6.
    CArrayTracked moved(std::move(copy));
    EXPECT_EQ(Values(moved), (std::vector<int>{1, 20, 3}));
    EXPECT_EQ(Tracked::Live, 6);
}

TEST_F(ObjectArray, RemovalDeletesAndClosesTheGap)
{
    struct Case
    {
        size_t index;
        size_t count;
        std::vector<int> left;
    };
    // Each case starts from 1 to 5. An index at or past the end removes nothing, and a count that
    // runs past the end is cut short, so (3, 10) removes just 4 and 5.
    const std::vector<Case> cases = {
        {0, 1, {2, 3, 4, 5}},
        {2, 2, {1, 2, 5}},
        {4, 1, {1, 2, 3, 4}},
        {5, 1, {1, 2, 3, 4, 5}},
        {99, 3, {1, 2, 3, 4, 5}},
        {3, 10, {1, 2, 3}},
        {1, 0, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "RemoveAt(" << c.index << ", " << c.count << ")");
        CArrayTracked array = MakeArray({1, 2, 3, 4, 5});
        array.RemoveAt(c.index, c.count);
        EXPECT_EQ(Values(array), c.left);
        EXPECT_EQ(Tracked::Live, int(c.left.size()));
    }
}

TEST_F(ObjectArray, InsertDetachEmptyAndDestruction)
{
    {
        CArrayTracked array = MakeArray({1, 2});
        // Two fives go in before index 1, a zero at the front, and index 100, past the end,
        // appends: {1, 2} becomes {0, 1, 5, 5, 2, 9}.
        array.Insert(Tracked(5), 1, 2);
        array.Insert(Tracked(0), 0);
        array.Insert(Tracked(9), 100);
        EXPECT_EQ(Values(array), (std::vector<int>{0, 1, 5, 5, 2, 9}));
        EXPECT_EQ(Tracked::Live, 6);

        // Detach gives the record to the caller without deleting it, so the count stays at 6 until
        // the pointer is reset. An index past the end gives null.
        std::unique_ptr<Tracked> taken = array.Detach(1);
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(taken->Value, 1);
        EXPECT_EQ(array.Detach(50), nullptr);
        EXPECT_EQ(Tracked::Live, 6);
        taken.reset();
        EXPECT_EQ(Tracked::Live, 5);

        array.Empty();
        EXPECT_EQ(array.GetCount(), 0u);
        EXPECT_EQ(Tracked::Live, 0);

        array.Add(Tracked(3), 2);
        array.Clear();
        EXPECT_EQ(Tracked::Live, 0);

        array.Add(Tracked(4), 4);
        EXPECT_EQ(Tracked::Live, 4);
    }
    // Destruction deleted the last four.
    EXPECT_EQ(Tracked::Live, 0);
}

TEST_F(ObjectArray, ArchivedListRoundTrip)
{
    CArrayTracked source = MakeArray({5, -1, 168});
    wxMemoryOutputStream out;
    {
        wxSerialize archive(out, 1);
        EXPECT_TRUE(SerializeObjectArray(archive, source));
    }
    std::vector<unsigned char> bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    // The count comes before the records and is written like them: a marker, a 4 and four bytes,
    // high byte first. So 168 ends in 0xA8 and -1 is four times 0xFF.
    const std::vector<unsigned char> expected = {
        0, 0, 0, 0, 0, 0, 0, 1,
        0x69, 4, 0, 0, 0, 3,
        0x69, 4, 0, 0, 0, 5,
        0x69, 4, 0xFF, 0xFF, 0xFF, 0xFF,
        0x69, 4, 0, 0, 0, 0xA8,
    };
    EXPECT_EQ(bytes, expected);

    // Reading replaces what the list held: the 42 is gone afterwards, and the 6 live records are
    // three in each list.
    CArrayTracked read = MakeArray({42});
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxSerialize archive(in, 0);
    EXPECT_TRUE(SerializeObjectArray(archive, read));
    EXPECT_EQ(Values(read), (std::vector<int>{5, -1, 168}));
    EXPECT_EQ(Tracked::Live, 6);

    // Records whose Serialize returns nothing go through the same helper.
    CArrayPlain plain;
    plain.Add(Plain{"a|b"});
    wxMemoryOutputStream plainOut;
    {
        wxSerialize writer(plainOut, 1);
        EXPECT_TRUE(SerializeObjectArray(writer, plain));
    }
    wxMemoryInputStream plainIn(plainOut);
    wxSerialize reader(plainIn, 0);
    CArrayPlain plainRead;
    EXPECT_TRUE(SerializeObjectArray(reader, plainRead));
    ASSERT_EQ(plainRead.GetCount(), 1u);
    EXPECT_EQ(plainRead[0].Text, "a|b");
}

TEST_F(ObjectArray, ArchivedListStopsAtTheFirstFailure)
{
    // Count 3, one good record, then a string where the second is expected:
    // the list stops at the second, which keeps its default.
    const std::vector<unsigned char> bytes = {
        0, 0, 0, 0, 0, 0, 0, 1,
        0x69, 4, 0, 0, 0, 3,
        0x69, 4, 0, 0, 0, 5,
        0x73, 0, 0, 0, 0,
    };
    LogCapture log;
    CArrayTracked read = MakeArray({1, 2});
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxSerialize archive(in, 0);
    EXPECT_FALSE(SerializeObjectArray(archive, read));
    // The two old records are gone; 5 was read, and 0 is the value a new Tracked starts with.
    EXPECT_EQ(Values(read), (std::vector<int>{5, 0}));
    EXPECT_EQ(Tracked::Live, 2);
    EXPECT_EQ(log.Errors().GetCount(), 1u);

    // A writing archive after an error writes nothing and reports failure.
    wxMemoryOutputStream out;
    wxSerialize writer(out, 1);
    writer.LogError(wxSerialize::ErrorIllegal, wxSerialize::MsgWriteInReadMode);
    EXPECT_FALSE(SerializeObjectArray(writer, read));
}

TEST_F(ObjectArray, ArchivedListCountsAtTheLimits)
{
    // Records of one bool item, two bytes each, the fewest a record takes.
    struct Flag
    {
        bool Value = false;
        bool Serialize(wxSerialize& archive)
        {
            return archive.IsStoring() ? archive.WriteBool(Value) : archive.ReadBool(Value);
        }
    };
    struct Case
    {
        const char* name;
        int count;
        int present; // good records in the input after the count
        int padding; // zero bytes after them, where no record starts
        int code;
        size_t read; // records in the list afterwards, the failed one kept
    };
    const int limit = MaxArchivedListCount;
    // The padding decides which check is reached. At the limit, 2 + 2 * (limit - 1) bytes are just
    // enough for the claimed records, so reading starts and fails at the second. One over the
    // limit also has enough bytes, yet is refused at the count. Five claimed records need 10 bytes
    // where 8 are present, which gives -1 instead of -2.
    const std::vector<Case> cases = {
        // Input for every record claimed: at the limit the list is read, up
        // to the bytes that are no record.
        {"at the limit", limit, 1, 2 * (limit - 1), -2, 2},
        {"one over the limit", limit + 1, 1, 2 * limit, -2, 0},
        {"filling the input", 4, 4, 0, 0, 4},
        // Refused at the count: nothing is made for it.
        {"one more than the input holds", 5, 4, 0, -1, 0},
        {"a million claimed, one there", 1 << 20, 1, 0, -1, 0},
        {"negative", -1, 1, 0, -2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> bytes = {0, 0, 0, 0, 0, 0, 0, 1, 0x69, 4};
        // Writes the count high byte first; the cast to unsigned turns -1 into four bytes of 0xFF.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<unsigned char>(static_cast<unsigned>(c.count) >> shift));
        for (int i = 0; i < c.present; ++i)
            bytes.insert(bytes.end(), {0x62, 1});
        bytes.resize(bytes.size() + static_cast<size_t>(c.padding), 0);

        LogCapture log;
        CObjectArray<Flag> read;
        wxMemoryInputStream in(bytes.data(), bytes.size());
        wxSerialize archive(in, 0);
        EXPECT_EQ(SerializeObjectArray(archive, read), c.code == 0);
        EXPECT_EQ(archive.GetErrorCode(), c.code);
        EXPECT_EQ(read.GetCount(), c.read);
        EXPECT_EQ(log.Errors().GetCount(), c.code == 0 ? 0u : 1u);
    }
}
