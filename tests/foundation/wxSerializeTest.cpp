/*
 * Checks the byte format of wxSerialize archives from both ends: what given values are written as,
 * and what given bytes read back as, including short, damaged and oversized input. Expected bytes
 * are kept as hex text, which FromHex and Reader turn into streams and ToHex turns back into text
 * for comparison. Small stream classes supply input of unknown length, broken streams and outputs
 * that fill up. Failure tests typically compare an error code (-1 at the end of input, -2 for
 * other errors), a single logged message and the target's old value. Later tests send the same
 * bytes through memory streams and plain ones and demand equal results.
 */
#include "foundation/wxSerialize.h"

#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include <wx/colour.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;
using Action = std::function<void(wxSerialize&)>;

// Splits at white space and parses each piece in base 16, so pieces can be joined freely as long
// as a space stands between them. "69 04" gives two bytes, but "6904" would give one, because the
// cast keeps the low eight bits. A piece with no hex digits makes std::stoul throw. An empty
// string gives no bytes.
Bytes FromHex(const std::string& hex)
{
    Bytes out;
    std::istringstream in(hex);
    std::string byte;
    while (in >> byte)
        out.push_back(static_cast<unsigned char>(std::stoul(byte, nullptr, 16)));
    return out;
}

// Writes two upper-case digits a byte with one space between bytes and none at the ends, so the
// hex literals compared with it must have exactly that form. {1, 171} becomes "01 AB". A text of n
// bytes, n above zero, is 3n - 1 characters long, which the tests that cut pieces out of the
// result count on.
std::string ToHex(const Bytes& bytes)
{
    std::string out;
    char part[4];
    for (unsigned char b : bytes)
    {
        snprintf(part, sizeof part, "%02X", b);
        if (!out.empty())
            out += ' ';
        out += part;
    }
    return out;
}

// Copies what the stream holds, so the result stays valid after the stream is gone or written to
// again. The copy is skipped for an empty stream, since data() of an empty vector may be null.
Bytes StreamBytes(const wxMemoryOutputStream& out)
{
    Bytes bytes(out.GetLength());
    if (!bytes.empty())
        out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// What an archive with version 1 and an empty header starts with: a four-byte count of header
// characters, here 0, then the four-byte version, high byte first. It has no item tags. WriteItems
// strips it from written archives, and the reading tests put it before their items.
const char* const PreambleHex = "00 00 00 00 00 00 00 01";

// Every byte an archive (version 1, empty header) writes.
std::string WriteArchive(const Action& write)
{
    wxMemoryOutputStream out;
    {
        // The inner block destroys the archive before the stream's bytes are taken, so the text
        // returned is that of a finished archive. The version given here must stay 1, or the start
        // no longer matches PreambleHex and WriteItems cuts in the wrong place.
        wxSerialize ar(out, 1, wxEmptyString);
        write(ar);
        EXPECT_TRUE(ar.IsOk());
    }
    return ToHex(StreamBytes(out));
}

// The bytes of the items alone.
std::string WriteItems(const Action& write)
{
    // The preamble is 23 characters of hex, so the items start at character 24, past the
    // separating space. An archive without items is exactly 23 long, and substr(24) would throw
    // there; hence the size test. A wrong preamble is reported with EXPECT, because ASSERT cannot
    // be used in a function that returns a value.
    const std::string all = WriteArchive(write);
    EXPECT_EQ(all.compare(0, strlen(PreambleHex), PreambleHex), 0) << all;
    return all.size() > strlen(PreambleHex) ? all.substr(strlen(PreambleHex) + 1) : std::string();
}

// Heap in use as the C library counts it, mapped blocks included.
size_t HeapInUse()
{
    // uordblks counts the blocks handed out from the heap, hblkhd those the allocator mapped
    // separately. Large requests are usually mapped, so without the second term a huge buffer made
    // for a false count would not show.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Input stream over bytes that does not tell its length unless asked to, and
// notes the most heap in use seen while it is read: whatever a reader made
// for a count it read is there when it reads on.
class ProbeInputStream : public wxInputStream
{
public:
    // Without tellsLength the stream reports neither length nor position, so a reader cannot work
    // out how many bytes are left and has to find the end by reading. With it, a reader can
    // compare a count with the rest of the input before reading on.
    explicit ProbeInputStream(Bytes bytes, bool tellsLength = false)
        : m_bytes(std::move(bytes)), m_tellsLength(tellsLength)
    {
    }

    wxFileOffset GetLength() const override
    {
        return m_tellsLength ? wxFileOffset(m_bytes.size()) : wxInvalidOffset;
    }
    // Most heap in use during the reads, beyond what was in use before.
    size_t HeapGrowth() const { return m_peakHeap > m_startHeap ? m_peakHeap - m_startHeap : 0; }

protected:
    // Position and length are known or unknown together. With both known, the bytes left are
    // GetLength() less this; a test also compares the two to see that an item used up the whole
    // input.
    wxFileOffset OnSysTell() const override { return m_tellsLength ? wxFileOffset(m_pos) : wxInvalidOffset; }

    size_t OnSysRead(void* buffer, size_t size) override
    {
        // Measured at the start of a read call, when a buffer made to receive the bytes already
        // exists. Memory both taken and released between two calls is not seen.
        m_peakHeap = std::max(m_peakHeap, HeapInUse());
        // A request larger than the rest gets the rest without an error, and the following one
        // gets 0 and the end of stream. With 3 bytes left and 8 asked for, the calls return 3 and
        // then 0. m_pos does not pass the size, so the subtraction cannot wrap.
        const size_t n = std::min(size, m_bytes.size() - m_pos);
        if (n == 0)
        {
            m_lasterror = wxSTREAM_EOF;
            return 0;
        }
        memcpy(buffer, m_bytes.data() + m_pos, n);
        m_pos += n;
        return n;
    }

private:
    Bytes m_bytes;
    size_t m_pos = 0;
    bool m_tellsLength;
    // Members are initialised in the order they are declared. m_bytes has been filled by then, so
    // the input's own storage is part of the starting level and not of the growth. m_peakHeap
    // copies this value and has to stay below it.
    size_t m_startHeap = HeapInUse();
    size_t m_peakHeap = m_startHeap;
};

// Input stream that is broken from the start.
class BrokenInputStream : public wxInputStream
{
public:
    // The error is set before anything is read, so an archive can notice the bad stream from its
    // state alone as it opens.
    BrokenInputStream() { m_lasterror = wxSTREAM_READ_ERROR; }

protected:
    size_t OnSysRead(void*, size_t) override { return 0; }
};

// Output stream that takes a fixed number of bytes and then fails.
class LimitedOutputStream : public wxOutputStream
{
public:
    // With brokenFromStart the error is there before the first write, whatever the capacity.
    // Otherwise the stream looks healthy until a write does not fit, which allows a failure to be
    // placed at an exact byte.
    LimitedOutputStream(size_t capacity, bool brokenFromStart)
        : m_capacity(capacity)
    {
        if (brokenFromStart)
            m_lasterror = wxSTREAM_WRITE_ERROR;
    }

    size_t Written() const { return m_written; }

protected:
    size_t OnSysWrite(const void*, size_t size) override
    {
        // The part that fits is accepted and counted before the error is set. With a capacity of
        // 3, a write of 8 bytes returns 3 and fails. m_written stays at or below m_capacity, so
        // the difference cannot wrap, and once full it is 0.
        const size_t n = std::min(size, m_capacity - m_written);
        m_written += n;
        if (n < size)
            m_lasterror = wxSTREAM_WRITE_ERROR;
        return n;
    }

private:
    size_t m_capacity;
    size_t m_written = 0;
};

// Reads archive bytes given as hex, preamble included.
struct Reader
{
    // The defaults, version 0 and an empty header, accept an archive of any version and any
    // header, so tests of items need not care about the preamble's values. The version and header
    // tests pass their own.
    explicit Reader(const std::string& hex, unsigned long version = 0, const wxString& header = wxEmptyString)
        : bytes(FromHex(hex)), stream(bytes.data(), bytes.size()), ar(stream, version, header)
    {
    }
    // The order of these three matters: the memory stream reads from the vector's storage without
    // copying it, and the archive reads from the stream. They are built from top to bottom and
    // destroyed in reverse, so what is being read outlives its reader.
    Bytes bytes;
    wxMemoryInputStream stream;
    wxSerialize ar;
};

// The space between the parts is needed, because FromHex would take the last preamble byte and the
// first tag as a single piece. Without items the result is a valid archive that ends right after
// its preamble.
std::string WithPreamble(const std::string& items)
{
    return items.empty() ? PreambleHex : std::string(PreambleHex) + " " + items;
}

wxMemoryBuffer MemoryBufferOf(const Bytes& bytes)
{
    wxMemoryBuffer buffer;
    buffer.AppendData(bytes.data(), bytes.size());
    return buffer;
}

// Copies the buffer into a vector, so EXPECT_EQ can compare contents and print both sides when
// they differ. An empty buffer gives an empty vector.
Bytes FromBuffer(const wxMemoryBuffer& buffer)
{
    const unsigned char* p = static_cast<const unsigned char*>(buffer.GetData());
    return Bytes(p, p + buffer.GetDataLen());
}

// Local time, with 40 milliseconds so that the last field is not zero. Its item is 74, then day
// 0C, month 0B (wxDateTime counts months from 0, so December is 11), year 07 EA, hour 0A, minute
// 14, second 1E and milliseconds 00 28.
const wxDateTime Date2026(12, wxDateTime::Dec, 2026, 10, 20, 30, 40);
} // namespace

// The bytes are spelled out and not taken from PreambleHex, so a mistake in that constant does not
// confirm itself.
TEST(wxSerialize, EmptyArchiveIsPreambleOnly)
{
    EXPECT_EQ(WriteArchive([](wxSerialize&) {}), "00 00 00 00 00 00 00 01");
}

// The header is stored as a count and two bytes a character: 00 00 00 03, then 4F, 52 and 56 with
// a zero byte before each, then version 7 in four bytes. That makes 4 + 6 + 4 = 14 bytes, with no
// tag in front.
TEST(wxSerialize, HeaderIsWrittenAsText)
{
    wxMemoryOutputStream out;
    {
        wxSerialize ar(out, 7, "ORV");
    }
    EXPECT_EQ(ToHex(StreamBytes(out)), "00 00 00 03 00 4F 00 52 00 56 00 00 00 07");
}

// Pins the written form of each item type: a tag byte, then the value with its high byte first.
// Archives already stored depend on these bytes, so a changed expectation here means a changed
// file format and not just a changed test.
TEST(wxSerialize, ItemBytes)
{
    struct Case
    {
        const char* name;
        Action write;
        const char* hex;
    };
    // Text is counted in 16-bit units, not characters. U+1F600 less 0x10000 is 0xF600; its upper
    // ten bits 0x3D give D8 3D and its lower ten 0x200 give DE 00, so "a", that character and "b"
    // count as 4. Doubles take ten bytes, with sign and exponent in two and the leading 1 of the
    // fraction stored: 1.0 is 3F FF 80, and -2.5, which is -1.25 times 2, is C0 00 A0, each
    // followed by zeros.
    const std::vector<Case> cases = {
        {"int -1", [](wxSerialize& ar) { ar << -1; }, "69 04 FF FF FF FF"},
        {"int 168", [](wxSerialize& ar) { ar << 168; }, "69 04 00 00 00 A8"},
        {"bool true", [](wxSerialize& ar) { ar << true; }, "62 01"},
        {"bool false", [](wxSerialize& ar) { ar << false; }, "62 00"},
        {"string abc", [](wxSerialize& ar) { ar << wxString("abc"); }, "73 00 00 00 03 00 61 00 62 00 63"},
        {"wide C string", [](wxSerialize& ar) { ar << L"abc"; }, "73 00 00 00 03 00 61 00 62 00 63"},
        {"empty string", [](wxSerialize& ar) { ar << wxString(); }, "73 00 00 00 00"},
        {"BMP text", [](wxSerialize& ar) { ar << wxString::FromUTF8("\xC3\xA9\xE4\xB8\x96"); }, "73 00 00 00 02 00 E9 4E 16"},
        {"surrogate pair", [](wxSerialize& ar) { ar << wxString::FromUTF8("a\xF0\x9F\x98\x80" "b"); },
         "73 00 00 00 04 00 61 D8 3D DE 00 00 62"},
        {"last plane", [](wxSerialize& ar) { ar << wxString(wxUniChar(0x10FFFF)); }, "73 00 00 00 02 DB FF DF FF"},
        {"date", [](wxSerialize& ar) { ar << Date2026; }, "74 0C 0B 07 EA 0A 14 1E 00 28"},
        {"invalid date", [](wxSerialize& ar) { ar << wxInvalidDateTime; }, "74 00 00 00 00 00 00 00 00 00"},
        {"uint8", [](wxSerialize& ar) { ar << static_cast<unsigned char>(0xAB); }, "63 AB"},
        {"uint16", [](wxSerialize& ar) { ar << static_cast<unsigned short>(0x1234); }, "77 12 34"},
        {"uint32", [](wxSerialize& ar) { ar << 0x12345678u; }, "6C 12 34 56 78"},
        {"uint64", [](wxSerialize& ar) { ar << 0x0102030405060708ull; }, "71 01 02 03 04 05 06 07 08"},
        {"size", [](wxSerialize& ar) { ar << wxSize(3, -1); }, "49 04 00 00 00 03 FF FF FF FF"},
        {"point", [](wxSerialize& ar) { ar << wxPoint(-2, 258); }, "49 04 FF FF FF FE 00 00 01 02"},
        {"double 1", [](wxSerialize& ar) { ar << 1.0; }, "64 3F FF 80 00 00 00 00 00 00 00"},
        {"double -2.5", [](wxSerialize& ar) { ar << -2.5; }, "64 C0 00 A0 00 00 00 00 00 00 00"},
        {"string array",
         [](wxSerialize& ar) {
             // One tag covers the whole array. The count 2 follows, then the strings as bare
             // counts and units without tags of their own, so the empty string is just four zero
             // bytes.
             wxArrayString list;
             list.Add("a");
             list.Add("");
             ar << list;
         },
         "61 00 00 00 02 00 00 00 01 00 61 00 00 00 00"},
        {"data record", [](wxSerialize& ar) { ar.Write(MemoryBufferOf({1, 2, 3})); }, "72 00 00 00 03 01 02 03"},
        {"empty data record", [](wxSerialize& ar) { ar.Write(wxMemoryBuffer()); }, "72 00 00 00 00"},
        {"invalid colour",
         [](wxSerialize& ar) {
             // An invalid colour still writes its three channels, as zeros after a false flag. The
             // record is eight bytes long either way, so a reader can take the same four items
             // whatever the flag says.
             wxColour c;
             SerializeColor(ar, c);
         },
         "62 00 63 00 63 00 63 00"},
        {"colour with alpha",
         [](wxSerialize& ar) {
             // The alpha of 10 appears nowhere in the bytes: a colour is a flag and three
             // channels. A half transparent colour therefore cannot survive a round trip, as
             // LoadAndCompare also expects.
             wxColour c(1, 2, 3, 10);
             SerializeColor(ar, c);
         },
         "62 01 63 01 63 02 63 03"},
        {"string list record",
         [](wxSerialize& ar) {
             // Unlike the array item with tag 61, this record is an int item holding the count
             // followed by ordinary string items, each with its own tag. The two forms cannot be
             // read in place of one another.
             wxArrayString list;
             list.Add("x");
             SerializeStringArray(ar, list);
         },
         "69 04 00 00 00 01 73 00 00 00 01 00 78"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WriteItems(c.write), c.hex) << c.name;
}

TEST(wxSerialize, ItemDecoding)
{
    // Bytes another writer may produce, and how they read.
    struct Case
    {
        const char* name;
        const char* items;
        Action check;
    };
    // Narrow widths are filled up with zeros, not with the sign: one byte FF reads as 255 and FF
    // FE as 65534, although a four-byte FF FF FF FF is -1. Any reader that sign-extended them
    // would change values stored by such a writer.
    const std::vector<Case> cases = {
        {"width-1 int is zero-extended", "69 01 FF",
         [](wxSerialize& ar) {
             int v = 0;
             EXPECT_TRUE(ar.ReadInt(v));
             EXPECT_EQ(v, 255);
         }},
        {"width-2 int is zero-extended", "69 02 FF FE",
         [](wxSerialize& ar) {
             int v = 0;
             EXPECT_TRUE(ar.ReadInt(v));
             EXPECT_EQ(v, 0xFFFE);
         }},
        {"width-8 int keeps its low half", "69 08 00 00 00 01 FF FF FF FE",
         [](wxSerialize& ar) {
             // Only the last four bytes count. The upper half 00 00 00 01 is dropped without an
             // error, and FF FF FF FE is -2 as an int.
             int v = 0;
             EXPECT_TRUE(ar.ReadInt(v));
             EXPECT_EQ(v, -2);
         }},
        {"width-1 size", "49 01 05 FF",
         [](wxSerialize& ar) {
             // A pair has a single width byte that holds for both values, so with width 1 the
             // whole item is four bytes long: 05 is 5 and FF is 255.
             wxSize v;
             ar >> v;
             EXPECT_TRUE(ar.IsOk());
             EXPECT_EQ(v, wxSize(5, 255));
         }},
        {"any non-zero byte is true", "62 07",
         [](wxSerialize& ar) {
             bool v = false;
             EXPECT_TRUE(ar.ReadBool(v));
             EXPECT_TRUE(v);
         }},
        {"unpaired surrogates become U+FFFD", "73 00 00 00 04 DC 00 00 41 D8 3D 00 42",
         [](wxSerialize& ar) {
             // Four units give four characters. DC00 has no high surrogate before it and becomes
             // U+FFFD. D83D is followed by 0042, which is no low surrogate, so it is replaced
             // alone and the B is still read as itself.
             wxString v;
             EXPECT_TRUE(ar.ReadString(v));
             EXPECT_EQ(v, wxString::FromUTF8("\xEF\xBF\xBD" "A" "\xEF\xBF\xBD" "B"));
         }},
        {"high surrogate at the end", "73 00 00 00 02 00 41 DB FF",
         [](wxSerialize& ar) {
             wxString v;
             EXPECT_TRUE(ar.ReadString(v));
             EXPECT_EQ(v, wxString::FromUTF8("A\xEF\xBF\xBD"));
         }},
        {"date fields out of range read as the invalid date", "74 1F 01 07 EA 0A 14 1E 00 28",
         [](wxSerialize& ar) {
             // Day 1F is 31 and month 01 is February, a date that does not exist. The read still
             // succeeds and sets no error, so callers have to check IsValid(). The target starts
             // as a valid date to show that it is really overwritten.
             wxDateTime v = Date2026;
             EXPECT_TRUE(ar.ReadDateTime(v));
             EXPECT_FALSE(v.IsValid());
         }},
        {"an empty data record empties the buffer", "72 00 00 00 00",
         [](wxSerialize& ar) {
             wxMemoryBuffer v = MemoryBufferOf({9, 9});
             EXPECT_TRUE(ar.Read(v));
             EXPECT_EQ(v.GetDataLen(), 0u);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Created before the reader, so an error logged while the archive opens is captured as
        // well and not just one from the item.
        LogCapture log;
        Reader r(WithPreamble(c.items));
        c.check(r.ar);
        EXPECT_TRUE(r.ar.IsOk());
        EXPECT_TRUE(log.Errors().empty());
    }
}

TEST(wxSerialize, ReadErrorsAndFirstErrorWins)
{
    struct Case
    {
        const char* name;
        const char* items;
        std::function<bool(wxSerialize&)> read; // fails and checks the target is unchanged
        int code;
        const char* message;
    };
    // Codes tell the two kinds of failure apart: -1 when the input ends too soon, -2 when the
    // bytes are there but do not fit. In each row the target starts with a value the input does
    // not hold, so a partly read value left behind would be noticed.
    const std::vector<Case> cases = {
        {"wrong tag", "63 05",
         [](wxSerialize& ar) {
             int v = 7;
             const bool ok = ar.ReadInt(v);
             EXPECT_EQ(v, 7);
             return ok;
         },
         -2, "Expected chunk item of type 'i' but got type '8bits uint'"},
        {"unprintable tag", "01",
         [](wxSerialize& ar) {
             wxString v = "keep";
             const bool ok = ar.ReadString(v);
             EXPECT_EQ(v, "keep");
             return ok;
         },
         -2, "Expected chunk item of type 'string' but got type '0x01'"},
        {"data record expected", "61 00 00 00 00",
         [](wxSerialize& ar) {
             wxMemoryBuffer v = MemoryBufferOf({1});
             const bool ok = ar.Read(v);
             EXPECT_EQ(FromBuffer(v), Bytes({1}));
             return ok;
         },
         -2, "Expected chunk item of type 'data record' but got type 'a'"},
        {"past the last item", "",
         [](wxSerialize& ar) {
             // With no items the archive opens normally, and it is the read of the tag that meets
             // the end. Callers can thus tell a finished archive from a wrong item by the code, -1
             // against -2.
             int v = 7;
             const bool ok = ar.ReadInt(v);
             EXPECT_EQ(v, 7);
             return ok;
         },
         -1, "End of stream error while reading!"},
        {"truncated int", "69 04 00 00",
         [](wxSerialize& ar) {
             int v = 7;
             const bool ok = ar.ReadInt(v);
             EXPECT_EQ(v, 7);
             return ok;
         },
         -1, "End of stream error while reading!"},
        {"truncated date", "74 0C 0B 07",
         [](wxSerialize& ar) {
             wxDateTime v = Date2026;
             const bool ok = ar.ReadDateTime(v);
             EXPECT_EQ(v, Date2026);
             return ok;
         },
         -1, "End of stream error while reading!"},
        {"int of unknown width", "69 03 00 00 00",
         [](wxSerialize& ar) {
             int v = 7;
             const bool ok = ar.ReadInt(v);
             EXPECT_EQ(v, 7);
             return ok;
         },
         -2, "Cannot read back 'int' value because it's of unknown size (need 1, 2, 4 or 8)"},
        {"pair of unknown width", "49 00",
         [](wxSerialize& ar) {
             // The stream operator returns no success flag, so the archive's state stands in for
             // it. A width of 0 is refused like any other unknown one, before either coordinate is
             // changed.
             wxPoint v(1, 2);
             ar >> v;
             EXPECT_EQ(v, wxPoint(1, 2));
             return ar.IsOk();
         },
         -2, "Cannot read back 'int' value because it's of unknown size (need 1, 2, 4 or 8)"},
        // Counts that claim more than the stream holds.
        {"string count", "73 7F FF FF FF 00 41",
         [](wxSerialize& ar) {
             // The count 7F FF FF FF is also above the limit for strings, 0x10000000, yet the
             // error is the end of stream. This input's length is known, and a count that the
             // bytes left cannot hold is reported as such first. The same bytes in a stream of
             // unknown length would hit the limit.
             wxString v = "keep";
             const bool ok = ar.ReadString(v);
             EXPECT_EQ(v, "keep");
             return ok;
         },
         -1, "End of stream error while reading!"},
        {"string list count", "61 FF FF FF FF 00 00 00 00",
         [](wxSerialize& ar) {
             wxArrayString v;
             v.Add("keep");
             const bool ok = ar.ReadArrayString(v);
             EXPECT_EQ(v.GetCount(), 1u);
             return ok;
         },
         -1, "End of stream error while reading!"},
        {"string list entry", "61 00 00 00 02 00 00 00 01 00 41 00 00 10 00 00 42",
         [](wxSerialize& ar) {
             // The first entry, "A", is complete. The second announces 0x1000 = 4096 units and has
             // one. The caller's list still holds its old entry alone, so entries read before the
             // failure must not be put into it.
             wxArrayString v;
             v.Add("keep");
             const bool ok = ar.ReadArrayString(v);
             EXPECT_EQ(v.GetCount(), 1u);
             return ok;
         },
         -1, "End of stream error while reading!"},
        {"data record length", "72 FF FF FF F0 01 02",
         [](wxSerialize& ar) {
             wxMemoryBuffer v = MemoryBufferOf({9});
             const bool ok = ar.Read(v);
             EXPECT_EQ(FromBuffer(v), Bytes({9}));
             return ok;
         },
         -1, "End of stream error while reading!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Reader r(WithPreamble(c.items));
        // Shows that opening succeeded, so the failure checked below comes from the item and not
        // from the preamble.
        ASSERT_TRUE(r.ar.IsOk());

        EXPECT_FALSE(c.read(r.ar));
        EXPECT_FALSE(r.ar.IsOk());
        EXPECT_EQ(r.ar.GetErrorCode(), c.code);
        EXPECT_EQ(r.ar.GetErrorMessage(), c.message);
        // ASSERT and not EXPECT, because the next line takes the first element, which must exist.
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(log.Errors()[0], c.message);

        // A second failure is neither recorded nor logged.
        bool b = true;
        EXPECT_FALSE(r.ar.ReadBool(b));
        EXPECT_TRUE(b);
        EXPECT_EQ(r.ar.GetErrorCode(), c.code);
        EXPECT_EQ(log.Errors().size(), 1u);
    }
}

TEST(wxSerialize, CountsFromStreamsWithoutLength)
{
    // A stream that cannot tell its length: a count is read piece by piece
    // and fails at the end of the input; a count beyond the archive's limit
    // is refused before reading.
    const char* const endOfStream = "End of stream error while reading!";
    const char* const tooLarge = "Record to read is 0 bytes or larger then expected (does not fit maxcount)";
    struct Case
    {
        const char* name;
        const char* items;
        std::function<bool(wxSerialize&)> read;
        int code;
        const char* message;
    };
    // These three readers keep the target's check together with the read, so a row is just bytes
    // and an expected result. They return the read's own result, and the loop expects false in all
    // rows.
    const auto readString = [](wxSerialize& ar) {
        wxString v = "keep";
        const bool ok = ar.ReadString(v);
        EXPECT_EQ(v, "keep");
        return ok;
    };
    const auto readRecord = [](wxSerialize& ar) {
        wxMemoryBuffer v = MemoryBufferOf({9});
        const bool ok = ar.Read(v);
        EXPECT_EQ(FromBuffer(v), Bytes({9}));
        return ok;
    };
    // The row within the limit holds one complete entry, "A". The list must be empty all the same,
    // since a failed read leaves out what it has gathered.
    const auto readList = [](wxSerialize& ar) {
        wxArrayString v;
        const bool ok = ar.ReadArrayString(v);
        EXPECT_TRUE(v.IsEmpty());
        return ok;
    };
    // The counts within the limits are one below them: 0x0FFFFFFF units, 0x3FFFFFFF bytes and
    // 0x00FFFFFF entries. They are believed until the input runs out, hence -1. Those beyond are
    // refused with -2 from the count alone.
    const std::vector<Case> cases = {
        {"string within the limit", "73 0F FF FF FF 00 41 00 42", readString, -1, endOfStream},
        {"string beyond the limit", "73 FF FF FF FF 00 41", readString, -2, tooLarge},
        {"record within the limit", "72 3F FF FF FF 01 02 03", readRecord, -1, endOfStream},
        {"record beyond the limit", "72 FF FF FF FF 01 02 03", readRecord, -2, tooLarge},
        {"list within the limit", "61 00 FF FF FF 00 00 00 01 00 41", readList, -1, endOfStream},
        {"list beyond the limit", "61 7F FF FF FF 00 00 00 00", readList, -2, tooLarge},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Made without tellsLength, so the archive cannot compare the count with the bytes left.
        // This is what separates these rows from the ones in the read error test.
        ProbeInputStream in(FromHex(WithPreamble(c.items)));
        wxSerialize ar(in);
        ASSERT_TRUE(ar.IsOk());
        EXPECT_FALSE(c.read(ar));
        EXPECT_EQ(ar.GetErrorCode(), c.code);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(log.Errors()[0], c.message);
    }

    // Items that are all there read from such a stream too.
    ProbeInputStream in(FromHex(WithPreamble("73 00 00 00 01 00 41 72 00 00 00 02 05 06")));
    wxSerialize ar(in);
    wxString s;
    wxMemoryBuffer b;
    EXPECT_TRUE(ar.ReadString(s));
    EXPECT_TRUE(ar.Read(b));
    EXPECT_EQ(s, "A");
    EXPECT_EQ(FromBuffer(b), Bytes({5, 6}));
}

// SerializeStringArray fills the caller's list directly, unlike ReadArrayString: the old content
// goes in all rows, and strings read before an error stay. A caller must therefore check the
// archive before using the list.
TEST(wxSerialize, StringListRecordCounts)
{
    struct Case
    {
        const char* name;
        const char* items;
        std::vector<const char*> strings; // what the list holds afterwards
        int code;
    };
    // 00 0F 42 40 is 1000000. After the one string there, the next read meets the end and the loop
    // has to stop, which gives one error and a list of "x". A count refused as negative or over
    // the limit reads no string and leaves the list empty.
    const std::vector<Case> cases = {
        {"complete", "69 04 00 00 00 02 73 00 00 00 01 00 78 73 00 00 00 00", {"x", ""}, 0},
        // The count claims a million strings; one is there.
        {"count beyond the input", "69 04 00 0F 42 40 73 00 00 00 01 00 78", {"x"}, -1},
        {"negative count", "69 04 FF FF FF FF 73 00 00 00 01 00 78", {}, -2},
        {"count beyond the limit", "69 04 7F FF FF FF 73 00 00 00 01 00 78", {}, -2},
        // The limit is 0x01000000 strings.
        {"count at the limit", "69 04 01 00 00 00 73 00 00 00 01 00 78", {"x"}, -1},
        {"count one over the limit", "69 04 01 00 00 01 73 00 00 00 01 00 78", {}, -2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Reader r(WithPreamble(c.items));
        wxArrayString list;
        list.Add("old");
        SerializeStringArray(r.ar, list);
        ASSERT_EQ(list.GetCount(), c.strings.size());
        for (size_t i = 0; i < list.GetCount(); ++i)
            EXPECT_EQ(list[i], c.strings[i]);
        EXPECT_EQ(r.ar.GetErrorCode(), c.code);
        EXPECT_EQ(log.Errors().size(), c.code == 0 ? 0u : 1u);
    }
}

TEST(wxSerialize, WrongDirection)
{
    struct Case
    {
        const char* name;
        bool storing;
        Action act;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"write on a reading archive", false, [](wxSerialize& ar) { EXPECT_FALSE(ar.WriteInt(1)); },
         "Cannot write while in read mode!"},
        {"read on a writing archive", true,
         [](wxSerialize& ar) {
             int v = 3;
             EXPECT_FALSE(ar.ReadInt(v));
             EXPECT_EQ(v, 3);
         },
         "Cannot read while in write mode!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Bytes bytes = FromHex(PreambleHex);
        wxMemoryInputStream in(bytes.data(), bytes.size());
        wxMemoryOutputStream out;
        // Just one of the two streams gets an archive, since the constructor taken decides the
        // direction. The input holds a bare preamble, enough for a reading archive to open without
        // error.
        std::unique_ptr<wxSerialize> ar(c.storing ? new wxSerialize(out, 1) : new wxSerialize(in));
        ASSERT_TRUE(ar->IsOk());
        c.act(*ar);
        EXPECT_FALSE(ar->IsOk());
        EXPECT_EQ(ar->GetErrorCode(), -2);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(log.Errors()[0], c.message);
        // After the error the writer writes nothing more.
        if (c.storing)
        {
            EXPECT_FALSE(ar->WriteInt(5));
            // Eight bytes are the preamble written on opening. Neither the refused read nor the
            // write after it may add to them.
            EXPECT_EQ(out.GetLength(), 8);
        }
    }
}

TEST(wxSerialize, GroupMarkerWhereATagBelongsIsAReadError)
{
    // The reserved markers are never written: one where a tag belongs fails
    // the archive at once, so a file cut short with one is not taken as read.
    struct Case
    {
        const char* items;
        bool boolFirst; // a bool item comes before the marker
        const char* message;
    };
    // In these rows a complete int item with value 1 follows the marker. A reader that skipped
    // markers would return it, so the test looks for v still being 9. The third row puts the
    // marker after a good item, to show that the start of the archive is not a special case.
    const std::vector<Case> cases = {
        {"3C 69 04 00 00 00 01", false, "Expected chunk item of type 'i' but got type '<'"},
        {"3E 69 04 00 00 00 01", false, "Expected chunk item of type 'i' but got type '>'"},
        {"62 01 3C 69 04 00 00 00 01", true, "Expected chunk item of type 'i' but got type '<'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.items);
        LogCapture log;
        Reader r(WithPreamble(c.items));
        bool b = false;
        if (c.boolFirst)
            EXPECT_TRUE(r.ar.ReadBool(b) && b);
        int v = 9;
        EXPECT_FALSE(r.ar.ReadInt(v));
        EXPECT_EQ(v, 9);
        EXPECT_FALSE(r.ar.IsOk());
        EXPECT_EQ(r.ar.GetErrorCode(), -2);
        EXPECT_EQ(r.ar.GetErrorMessage(), c.message);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(log.Errors()[0], c.message);
        // Nothing after it is read.
        EXPECT_FALSE(r.ar.ReadInt(v));
        EXPECT_EQ(v, 9);
    }
}

TEST(wxSerialize, CountsAtTheLimits)
{
    // A count exactly at the archive's limit is read on, one over is refused
    // before anything is read; a count the input's known length cannot hold
    // is refused, one that fills it exactly is read. None allocates for the
    // count before the bytes are there.
    const char* const endOfStream = "End of stream error while reading!";
    const char* const tooLarge = "Record to read is 0 bytes or larger then expected (does not fit maxcount)";
    struct Case
    {
        const char* name;
        bool tellsLength;
        const char* items;
        int code;
    };
    // At its smallest a string unit takes two bytes, a list entry four (a zero count) and a record
    // byte one. Three list entries need 12 bytes where 8 are there, and three units need 6 where 4
    // are there, so both fail with -1. Two of each fit exactly and are read.
    const std::vector<Case> cases = {
        // Limits: strings 0x10000000 units, lists 0x01000000 entries,
        // records 0x40000000 bytes.
        {"string at the limit", false, "73 10 00 00 00 00 41", -1},
        {"string one over the limit", false, "73 10 00 00 01 00 41", -2},
        {"list at the limit", false, "61 01 00 00 00 00 00 00 01 00 41", -1},
        {"list one over the limit", false, "61 01 00 00 01 00 00 00 01 00 41", -2},
        {"record at the limit", false, "72 40 00 00 00 01 02", -1},
        {"record one over the limit", false, "72 40 00 00 01 01 02", -2},
        {"string at the limit, short input", true, "73 10 00 00 00 00 41", -1},
        {"record at the limit, short input", true, "72 40 00 00 00 01 02", -1},
        {"list at the limit, short input", true, "61 01 00 00 00 00 00 00 00", -1},
        // The input's length: two units, two empty entries, two bytes.
        {"string filling the input", true, "73 00 00 00 02 00 41 00 42", 0},
        {"string one unit over the input", true, "73 00 00 00 03 00 41 00 42", -1},
        {"list filling the input", true, "61 00 00 00 02 00 00 00 00 00 00 00 00", 0},
        {"list one entry over the input", true, "61 00 00 00 03 00 00 00 00 00 00 00 00", -1},
        {"record filling the input", true, "72 00 00 00 02 05 06", 0},
        {"record one byte over the input", true, "72 00 00 00 03 05 06", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        ProbeInputStream in(FromHex(WithPreamble(c.items)), c.tellsLength);
        wxSerialize ar(in);
        ASSERT_TRUE(ar.IsOk());

        wxString text = "keep";
        wxArrayString list;
        wxMemoryBuffer record = MemoryBufferOf({9});
        // The first two hex digits are the tag, and they choose the read call, so a row does not
        // name its reader. Anything other than 73 or 61 is read as a record.
        const std::string tag(c.items, 2);
        const bool ok = c.code == 0;
        if (tag == "73")
        {
            EXPECT_EQ(ar.ReadString(text), ok);
            EXPECT_EQ(text, ok ? "AB" : "keep");
        }
        else if (tag == "61")
        {
            EXPECT_EQ(ar.ReadArrayString(list), ok);
            EXPECT_EQ(list.GetCount(), ok ? 2u : 0u);
        }
        else
        {
            EXPECT_EQ(ar.Read(record), ok);
            EXPECT_EQ(FromBuffer(record), ok ? Bytes({5, 6}) : Bytes({9}));
        }
        EXPECT_EQ(ar.GetErrorCode(), c.code);
        if (ok)
        {
            EXPECT_TRUE(log.Errors().empty());
            // The position equals the length after a good read, so the item was taken to its last
            // byte and nothing was left or read twice.
            EXPECT_EQ(in.TellI(), in.GetLength());
        }
        else
        {
            ASSERT_EQ(log.Errors().size(), 1u);
            EXPECT_EQ(log.Errors()[0], c.code == -1 ? endOfStream : tooLarge);
        }
        // The bound is 4194304 bytes. A record at its limit would need 1 GiB and a string 512 MiB
        // at two bytes a unit, so a buffer made from the count is far above it, while reading in
        // moderate pieces stays below.
        EXPECT_LT(in.HeapGrowth(), size_t(4) << 20);
    }
}

TEST(wxSerialize, VersionRule)
{
    struct Case
    {
        const char* stored;
        unsigned long expected;
        const char* message; // empty when accepted
    };
    // An expected version of 0 accepts any stored one. Otherwise the stored version must not be
    // higher than the expected: 1 read as 2 passes, 2 read as 1 does not. In the message the first
    // number is the version the caller asked for and the second the one in the stream.
    const std::vector<Case> cases = {
        {"00 00 00 01", 0, ""},
        {"00 00 00 02", 0, ""},
        {"FF FF FF FF", 0, ""},
        {"00 00 00 01", 1, ""},
        {"00 00 00 01", 2, ""},
        {"00 00 00 02", 1, "Invalid version in stream, got v1 but expected v2 or higher"},
        {"FF FF FF FF", 7, "Invalid version in stream, got v7 but expected v4294967295 or higher"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.stored) + " read as " + std::to_string(c.expected));
        LogCapture log;
        Reader r(std::string("00 00 00 00 ") + c.stored + " 62 01", c.expected);
        bool b = false;
        if (*c.message == 0)
        {
            EXPECT_TRUE(r.ar.IsOk());
            const Bytes v = FromHex(c.stored);
            // Puts the four bytes together with the high one first. The cast is needed for the
            // first byte, since 0xFF shifted by 24 does not fit a signed int; the others stay
            // within it.
            EXPECT_EQ(r.ar.GetVersion(), (wxUint32(v[0]) << 24) | (v[1] << 16) | (v[2] << 8) | v[3]);
            EXPECT_TRUE(r.ar.ReadBool(b));
            EXPECT_TRUE(log.Errors().empty());
        }
        else
        {
            EXPECT_FALSE(r.ar.IsOk());
            EXPECT_EQ(r.ar.GetErrorCode(), -2);
            EXPECT_FALSE(r.ar.ReadBool(b));
            ASSERT_EQ(log.Errors().size(), 1u);
            EXPECT_EQ(log.Errors()[0], c.message);
        }
    }
}

TEST(wxSerialize, HeaderRule)
{
    const std::string stored = "00 00 00 03 00 4F 00 52 00 56 00 00 00 01";
    struct Case
    {
        const char* expected;
        const char* message;
    };
    // An empty expected header accepts any stored one. Otherwise the whole text has to match: "OR"
    // is refused against a stored "ORV", so a common start is not enough.
    const std::vector<Case> cases = {
        {"", ""},
        {"ORV", ""},
        {"XYZ", "Wrong header in start of stream, expected header 'XYZ and got 'ORV'"},
        {"OR", "Wrong header in start of stream, expected header 'OR and got 'ORV'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        LogCapture log;
        Reader r(stored, 0, c.expected);
        EXPECT_EQ(r.ar.IsOk(), *c.message == 0);
        if (*c.message == 0)
            EXPECT_TRUE(log.Errors().empty());
        else
        {
            ASSERT_EQ(log.Errors().size(), 1u);
            EXPECT_EQ(log.Errors()[0], c.message);
        }
    }
}

TEST(wxSerialize, OpeningFailures)
{
    struct Case
    {
        const char* name;
        // A function and not a ready archive, because the errors are logged during construction.
        // Calling it inside the loop puts each message into the LogCapture of its own row.
        std::function<std::unique_ptr<wxSerialize>()> open;
        const char* message;
    };
    // The streams and the byte vectors live outside the table: the functions capture them by
    // reference, the memory streams read straight from the vectors, and the archives use the
    // streams after opening.
    BrokenInputStream brokenIn;
    LimitedOutputStream brokenOut(100, true);
    LimitedOutputStream fullOut(3, false);
    Bytes empty;
    // The three short inputs end in different fields. The first has three of the four count bytes,
    // the second a full count of 0 but two of the four version bytes, and the third announces two
    // header characters and holds one.
    Bytes shortCount = FromHex("00 00 00");
    Bytes noVersion = FromHex("00 00 00 00 00 01");
    Bytes shortHeader = FromHex("00 00 00 02 00 41");
    wxMemoryInputStream emptyIn(empty.data(), 0);
    wxMemoryInputStream shortCountIn(shortCount.data(), shortCount.size());
    wxMemoryInputStream noVersionIn(noVersion.data(), noVersion.size());
    wxMemoryInputStream shortHeaderIn(shortHeader.data(), shortHeader.size());
    const std::vector<Case> cases = {
        {"bad input", [&] { return std::make_unique<wxSerialize>(brokenIn); }, "Bad input stream"},
        {"bad output", [&] { return std::make_unique<wxSerialize>(brokenOut, 1); }, "Bad output stream"},
        {"preamble not written", [&] { return std::make_unique<wxSerialize>(fullOut, 1); },
         "Cannot write version and/or header information to stream"},
        {"empty input", [&] { return std::make_unique<wxSerialize>(emptyIn, 0, "H"); },
         "No valid header found in stream but expected header 'H'"},
        {"short count", [&] { return std::make_unique<wxSerialize>(shortCountIn); },
         "No valid header found in stream but expected header ''"},
        {"short header", [&] { return std::make_unique<wxSerialize>(shortHeaderIn); },
         "No valid header found in stream but expected header ''"},
        {"no version", [&] { return std::make_unique<wxSerialize>(noVersionIn); },
         "No version information found in stream"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        std::unique_ptr<wxSerialize> ar = c.open();
        EXPECT_FALSE(ar->IsOk());
        EXPECT_EQ(ar->GetErrorCode(), -2);
        EXPECT_EQ(ar->Document, nullptr);
        // The archive stays unusable and quiet.
        if (ar->IsStoring())
            EXPECT_FALSE(ar->WriteInt(1));
        else
        {
            // A failed opening still leaves an object that can be called: the read is refused, v
            // keeps its value, and the log checked below has just the message from the opening.
            int v = 4;
            EXPECT_FALSE(ar->ReadInt(v));
            EXPECT_EQ(v, 4);
        }
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(log.Errors()[0], c.message);
    }
}

TEST(wxSerialize, FailedWriteIsReported)
{
    LogCapture log;
    // Ten bytes are the preamble's eight plus the two of the bool, so WriteBool fills the stream
    // to the brim and succeeds. The int after it finds no room, and the string is then refused
    // because of the error already recorded.
    LimitedOutputStream out(10, false);
    wxSerialize ar(out, 1);
    ASSERT_TRUE(ar.IsOk());
    EXPECT_TRUE(ar.WriteBool(true));
    EXPECT_FALSE(ar.WriteInt(1));
    EXPECT_FALSE(ar.WriteString("more"));
    EXPECT_EQ(ar.GetErrorCode(), -2);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "Bad output stream");
}

TEST(wxSerialize, LogErrorMessages)
{
    // A message's place in this list is its number, which the loop passes to LogError, so entries
    // must not be reordered or left out. "A" and "B" replace the arguments; messages without a
    // place for them ignore them.
    const std::vector<const char*> messages = {
        "Wrong header in start of stream, expected header 'A and got 'B'",
        "Invalid version in stream, got vA but expected vB or higher",
        "Bad input stream",
        "Bad output stream",
        "Cannot write version and/or header information to stream",
        "No valid header found in stream but expected header 'A'",
        "No version information found in stream",
        "Cannot write while in read mode!",
        "Cannot read while in write mode!",
        "End of stream error while reading!",
        "Expected chunk item of type 'A' but got type 'B'",
        "Memory allocation error. Cannot allocate A bytes",
        "Record to read is 0 bytes or larger then expected (does not fit maxcount)",
        "Cannot read back 'int' value because it's of unknown size (need 1, 2, 4 or 8)",
        "Cannot save 'int' value because it's of unknown size (need 1, 2, 4 or 8)",
        "Sync Error: Illegal LeaveObject() header encountered, expected EnterObject()",
        "Unknown 'A' header in stream",
        "Sync Error: Level dropped below 0, too much LeaveObject() calls ?",
        "Unknown error error (aint that something ...)",
    };
    for (size_t number = 0; number < messages.size(); ++number)
    {
        SCOPED_TRACE(number);
        LogCapture log;
        wxMemoryOutputStream out;
        wxSerialize ar(out, 1);
        EXPECT_EQ(ar.LogError(0, int(number), "A", "B"), 0); // code 0 records nothing
        EXPECT_TRUE(ar.IsOk());
        EXPECT_EQ(ar.LogError(-1, int(number), "A", "B"), -1);
        // Returns the code recorded before, not the one passed in, and the message stays that of
        // the first error as well.
        EXPECT_EQ(ar.LogError(-2, 3), -1); // the first error wins
        EXPECT_EQ(ar.GetErrorMessage(), messages[number]);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(log.Errors()[0], messages[number]);
    }
}

TEST(wxSerialize, HeaderNames)
{
    // Known tags get a name, some others are shown as the character itself, and the rest as two
    // hex digits. 47 is the code just below '0' and already appears as 0x2F, while '0' is shown as
    // a character. 'i' and 'a' are tags in use, yet they have no longer name.
    const std::vector<std::pair<int, const char*>> cases = {
        {'b', "bool"},   {'c', "8bits uint"}, {'w', "16bits uint"}, {'l', "32bits uint"},
        {'q', "64bits uint"}, {'s', "string"}, {'r', "data record"}, {'d', "double"},
        {'i', "i"},      {'I', "I"},          {'a', "a"},           {'t', "t"},
        {'0', "0"},      {47, "0x2F"},        {0, "0x00"},          {200, "0xC8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wxSerialize::GetHeaderName(c.first), c.second) << c.first;
}

namespace
{
enum class StreamKind
{
    Memory,
    File
};

// Holds the values written and, in a second object, the values read. yes and no start as the
// opposite of what Sample sets, so a bool read that changes nothing is noticed.
struct ItemValues
{
    bool yes = false, no = true;
    unsigned char u8 = 0;
    unsigned short u16 = 0;
    unsigned int u32 = 0;
    unsigned long long u64 = 0;
    int ints[4] = {};
    wxSize size;
    wxPoint point;
    double reals[4] = {};
    wxString text, wide, longText;
    wxArrayString list, recordList;
    wxDateTime date, noDate;
    wxMemoryBuffer data, emptyData;
    wxColour red, translucent, unset;
};

// Picks values at the edges of their types: INT_MIN and INT_MAX, the largest 16-bit number, and
// 1e-310, which is below the smallest normal double and must survive the ten-byte form. In
// longText the surrogate pair takes units 32767 and 32768 counted from 0, so it lies across a
// boundary at 32768.
ItemValues Sample()
{
    ItemValues v;
    v.yes = true;
    v.no = false;
    v.u8 = 200;
    v.u16 = 65535;
    v.u32 = 0xDEADBEEF;
    v.u64 = 0x0123456789ABCDEFull;
    v.ints[0] = INT_MIN;
    v.ints[1] = -1;
    v.ints[2] = 0;
    v.ints[3] = INT_MAX;
    v.size = wxDefaultSize;
    v.point = wxPoint(-5, 7);
    v.reals[0] = 3.141592653589793;
    v.reals[1] = -1e300;
    v.reals[2] = 0.1;
    v.reals[3] = 1e-310;
    v.text = wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F" "e \xE4\xB8\x96\xE7\x95\x8C \xF0\x9F\x98\x80 \"<b>\"");
    v.text += wxUniChar(0); // an embedded zero survives
    v.text += "end";
    v.wide = "wide";
    // A surrogate pair split across the reader's pieces.
    v.longText = wxString('x', 32767) + wxString::FromUTF8("\xF0\x9F\x98\x80") + wxString('y', 40000);
    v.list.Add("");
    v.list.Add("one");
    v.list.Add(wxString::FromUTF8("\xF0\x9F\x98\x80"));
    v.recordList.Add("a");
    v.recordList.Add("b|c");
    v.date = wxDateTime(1, wxDateTime::Jan, 2000, 23, 59, 58, 999);
    v.noDate = wxInvalidDateTime;
    for (int i = 0; i < 100000; ++i)
    {
        // Seven is odd, so the low byte runs through all 256 values before it repeats. Bytes that
        // arrive shifted by anything but a multiple of 256 differ from the expected ones.
        const unsigned char b = static_cast<unsigned char>(i * 7);
        v.data.AppendData(&b, 1);
    }
    v.red = wxColour(255, 0, 0);
    v.translucent = wxColour(1, 2, 3, 10);
    v.unset = wxNullColour;
    return v;
}

// Takes a copy because SerializeColor and SerializeStringArray work in both directions and need a
// value they may change. The items carry a type but no name, so LoadAndCompare has to read them in
// just this order; a new item goes into both.
void Store(wxSerialize& ar, ItemValues v)
{
    ar << v.yes << v.no << v.u8 << v.u16 << v.u32 << v.u64;
    for (int i : v.ints)
        ar << i;
    ar << v.size << v.point;
    for (double d : v.reals)
        ar << d;
    // The cast picks the operator for wide C strings, so that path is written too. It gives an
    // ordinary string item, which LoadAndCompare reads into a wxString.
    ar << v.text << static_cast<const wchar_t*>(v.wide.wc_str()) << v.longText << v.list << v.date << v.noDate;
    ar.Write(v.data);
    ar.Write(v.emptyData);
    SerializeColor(ar, v.red);
    SerializeColor(ar, v.translucent);
    SerializeColor(ar, v.unset);
    SerializeStringArray(ar, v.recordList);
}

void LoadAndCompare(wxSerialize& ar, const ItemValues& expected)
{
    ItemValues v;
    // These four start with something the archive does not hold. Reading has to turn the date and
    // the colour into invalid ones and drop the stale entry, not just leave the values alone.
    v.date = wxDateTime::Now();
    v.noDate = wxDateTime::Now();
    v.unset = *wxBLUE;
    v.recordList.Add("stale");
    ar >> v.yes >> v.no >> v.u8 >> v.u16 >> v.u32 >> v.u64;
    for (int& i : v.ints)
        ar >> i;
    ar >> v.size >> v.point;
    for (double& d : v.reals)
        ar >> d;
    ar >> v.text >> v.wide >> v.longText >> v.list >> v.date >> v.noDate;
    EXPECT_TRUE(ar.Read(v.data));
    EXPECT_TRUE(ar.Read(v.emptyData));
    SerializeColor(ar, v.red);
    SerializeColor(ar, v.translucent);
    SerializeColor(ar, v.unset);
    SerializeStringArray(ar, v.recordList);
    ASSERT_TRUE(ar.IsOk());

    EXPECT_TRUE(v.yes);
    EXPECT_FALSE(v.no);
    EXPECT_EQ(v.u8, expected.u8);
    EXPECT_EQ(v.u16, expected.u16);
    EXPECT_EQ(v.u32, expected.u32);
    EXPECT_EQ(v.u64, expected.u64);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(v.ints[i], expected.ints[i]);
    EXPECT_EQ(v.size, expected.size);
    EXPECT_EQ(v.point, expected.point);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(v.reals[i], expected.reals[i]);
    EXPECT_EQ(v.text, expected.text);
    EXPECT_EQ(v.text.length(), expected.text.length());
    EXPECT_EQ(v.wide, expected.wide);
    EXPECT_EQ(v.longText, expected.longText);
    EXPECT_EQ(v.list, expected.list);
    EXPECT_EQ(v.date, expected.date);
    EXPECT_FALSE(v.noDate.IsValid());
    EXPECT_EQ(FromBuffer(v.data), FromBuffer(expected.data));
    EXPECT_EQ(v.emptyData.GetDataLen(), 0u);
    EXPECT_EQ(v.red, expected.red);
    EXPECT_EQ(v.red.Alpha(), wxALPHA_OPAQUE);
    // Compared with an opaque colour and not with the expected one, whose alpha of 10 is not
    // stored.
    EXPECT_EQ(v.translucent, wxColour(1, 2, 3, wxALPHA_OPAQUE));
    EXPECT_FALSE(v.unset.IsOk());
    EXPECT_EQ(v.unset, wxNullColour);
    EXPECT_EQ(v.recordList, expected.recordList);

    // Nothing is left over.
    LogCapture log;
    bool b;
    // The read must fail with -1, the end of input. A stray byte after the last item would give a
    // wrong tag and -2, or even a value.
    EXPECT_FALSE(ar.ReadBool(b));
    EXPECT_EQ(ar.GetErrorCode(), -1);
    EXPECT_EQ(log.Errors().size(), 1u);
}

class wxSerializeRoundTrip : public ::testing::TestWithParam<StreamKind>
{
};
} // namespace

TEST_P(wxSerializeRoundTrip, EveryItemType)
{
    const ItemValues expected = Sample();
    if (GetParam() == StreamKind::Memory)
    {
        wxMemoryOutputStream out;
        {
            wxSerialize ar(out, 1);
            Store(ar, expected);
            ASSERT_TRUE(ar.IsOk());
        }
        wxMemoryInputStream in(out);
        wxSerialize ar(in);
        LoadAndCompare(ar, expected);
        return;
    }

    // The same items through file streams. The blocks close the file before it is opened for
    // reading, cut short or removed, so what is read is what really reached the file.
    const wxString path = wxFileName::CreateTempFileName("orvelle-archive");
    ASSERT_FALSE(path.empty());
    {
        wxFileOutputStream out(path);
        ASSERT_TRUE(out.IsOk());
        wxSerialize ar(out, 1);
        Store(ar, expected);
        ASSERT_TRUE(ar.IsOk());
    }
    {
        wxFileInputStream in(path);
        ASSERT_TRUE(in.IsOk());
        wxSerialize ar(in);
        LoadAndCompare(ar, expected);
    }
    wxRemoveFile(path);
}

INSTANTIATE_TEST_SUITE_P(Streams, wxSerializeRoundTrip,
                         ::testing::Values(StreamKind::Memory, StreamKind::File),
                         [](const ::testing::TestParamInfo<StreamKind>& info) {
                             return info.param == StreamKind::Memory ? "Memory" : "File";
                         });

// A record of megabytes is read from a file stream a piece at a time: every
// byte arrives in its place, and the record cut short is refused.
TEST(wxSerialize, LargeRecordsReadFromAFileStreamWhole)
{
    // 3 MiB and 5 bytes, 3145733 in all. The odd rest makes the last piece shorter than the others
    // when the pieces are a power of two in size.
    const size_t size = (size_t(3) << 20) + 5;
    // Filled in place: a call for each byte took most of the time under
    // valgrind.
    wxMemoryBuffer record(size);
    char* fill = static_cast<char*>(record.GetWriteBuf(size));
    // The pattern moves on by one every 4093 bytes, so it does not repeat at the usual block
    // sizes: bytes 4096 apart differ by 1 or 2. A piece put in the wrong place or read twice
    // therefore shows.
    for (size_t i = 0; i < size; ++i)
        fill[i] = static_cast<char>((i * 7 + i / 4093) & 0xff);
    // Tells the buffer how much of it was filled. Writing through GetWriteBuf does not change the
    // data length, and without this call the record would be written as empty.
    record.UngetWriteBuf(size);
    const wxString path = wxFileName::CreateTempFileName("orvelle-archive");
    ASSERT_FALSE(path.empty());
    {
        wxFileOutputStream out(path);
        ASSERT_TRUE(out.IsOk());
        wxSerialize ar(out, 1);
        ar.Write(record);
        ASSERT_TRUE(ar.IsOk());
    }
    {
        wxFileInputStream in(path);
        ASSERT_TRUE(in.IsOk());
        wxSerialize ar(in);
        wxMemoryBuffer read;
        ASSERT_TRUE(ar.Read(read));
        ASSERT_EQ(read.GetDataLen(), size);
        EXPECT_EQ(std::memcmp(read.GetData(), record.GetData(), size), 0);
    }
    // Takes three bytes off the end. The length at the front of the record still says 3145733, so
    // the record now claims more than the file has.
    std::filesystem::resize_file(path.fn_str().data(), std::filesystem::file_size(path.fn_str().data()) - 3);
    {
        wxFileInputStream in(path);
        wxSerialize ar(in);
        wxMemoryBuffer read;
        wxLogNull quiet;
        EXPECT_FALSE(ar.Read(read));
        EXPECT_FALSE(ar.IsOk());
    }
    wxRemoveFile(path);
}

// Memory streams are read straight from their buffer; any other stream
// through its calls. Both must give the same value, the same failure and the
// same message for every item, whole, cut short at each byte, or behind a
// wrong tag.
TEST(wxSerialize, MemoryAndStreamReadsAgree)
{
    using Read = std::function<std::string(wxSerialize&)>;
    // Turns success and the value held afterwards into text. The value is shown after a failure
    // too, so two ways of reading that leave different things in the target do not count as equal.
    auto show = [](bool ok, const std::string& value) { return (ok ? "ok " : "failed ") + value; };
    const Read readBool = [&](wxSerialize& ar) { bool v = false; const bool ok = ar.ReadBool(v); return show(ok, std::to_string(v)); };
    const Read readUint8 = [&](wxSerialize& ar) { wxUint8 v = 7; const bool ok = ar.ReadUint8(v); return show(ok, std::to_string(v)); };
    const Read readUint16 = [&](wxSerialize& ar) { wxUint16 v = 7; const bool ok = ar.ReadUint16(v); return show(ok, std::to_string(v)); };
    const Read readUint32 = [&](wxSerialize& ar) { wxUint32 v = 7; const bool ok = ar.ReadUint32(v); return show(ok, std::to_string(v)); };
    const Read readInt = [&](wxSerialize& ar) { int v = 7; const bool ok = ar.ReadInt(v); return show(ok, std::to_string(v)); };
    const Read readPair = [&](wxSerialize& ar) {
        int a = 7, b = 8;
        const bool ok = ar.ReadIntInt(a, b);
        return show(ok, std::to_string(a) + "," + std::to_string(b));
    };
    const Read readString = [&](wxSerialize& ar) {
        wxString v = "keep";
        const bool ok = ar.ReadString(v);
        std::string units;
        // Lists the characters by their numbers, so a replacement character or a lone surrogate
        // stays visible and is compared exactly.
        for (wxUniChar c : v)
            units += std::to_string(unsigned(c.GetValue())) + " ";
        return show(ok, units);
    };
    const struct
    {
        const char* items;
        Read read;
    } cases[] = {
        {"62 01", readBool},
        {"63 FE", readUint8},
        {"77 12 34", readUint16},
        {"6C 12 34 56 78", readUint32},
        {"69 01 FF", readInt},
        {"69 02 FF FE", readInt},
        {"69 04 FF FF FF FE", readInt},
        {"69 08 00 00 00 01 80 00 00 05", readInt},
        {"69 03 00 00 00", readInt},
        {"69 00", readInt},
        {"49 02 00 10 FF F0", readPair},
        {"49 08 00 00 00 00 00 00 00 01 00 00 00 00 FF FF FF FF", readPair},
        {"73 00 00 00 00", readString},
        {"73 00 00 00 02 00 41 00 E9", readString},
        {"73 00 00 00 03 D8 3D DE 00 00 5A", readString},  // a pair, then a letter
        {"73 00 00 00 02 00 41 D8 3D", readString},        // high surrogate last
        {"73 00 00 00 02 DE 00 00 41", readString},        // low surrogate alone
        {"73 00 00 00 02 D8 3D D8 3D", readString},        // two highs
    };
    for (const auto& c : cases)
    {
        const Bytes whole = FromHex(c.items);
        std::vector<Bytes> variants;
        // Both ends are included: cut 0 leaves no item at all and the last cut the whole item. "62
        // 01" gives three of these, and with the wrong tag and the followed one five variants.
        for (size_t cut = 0; cut <= whole.size(); ++cut)
            variants.emplace_back(whole.begin(), whole.begin() + cut);
        Bytes wrongTag = whole;
        // 0x78 is the tag of no item in the table above, so the first read of this variant has to
        // fail whichever reader is used.
        wrongTag[0] = 0x78;
        variants.push_back(wrongTag);
        // The item, then a bool, so a read that took too much or too little
        // shows in the next one.
        Bytes followed = whole;
        followed.insert(followed.end(), {0x62, 0x01});
        variants.push_back(followed);

        for (const Bytes& items : variants)
        {
            SCOPED_TRACE(std::string(c.items) + " as [" + ToHex(items) + "]");
            Bytes bytes = FromHex(PreambleHex);
            bytes.insert(bytes.end(), items.begin(), items.end());
            std::string outcome[2];
            for (int way = 0; way < 2; ++way)
            {
                LogCapture log;
                wxMemoryInputStream memory(bytes.data(), bytes.size());
                // Tells its length, as a memory stream can, so the two ways differ in how the
                // bytes are fetched and not in what is known about the input.
                ProbeInputStream probe(bytes, true);
                wxInputStream& stream = way == 0 ? static_cast<wxInputStream&>(memory) : probe;
                wxSerialize ar(stream);
                outcome[way] = c.read(ar);
                // Reads a bool after the item in either case. After a failure it must be refused,
                // after the whole item alone it meets the end, and in the followed variant it
                // gives true only if the first read stopped in the right place.
                outcome[way] += " then " + readBool(ar);
                outcome[way] += " code " + std::to_string(ar.GetErrorCode()) + " " + ar.GetErrorMessage().ToStdString();
                outcome[way] += " logged " + std::to_string(log.Errors().size());
            }
            EXPECT_EQ(outcome[0], outcome[1]);
        }
    }
}

// An output stream that keeps what it is given.
class CollectingOutputStream : public wxOutputStream
{
public:
    Bytes bytes;

protected:
    // Not a memory stream, so the archive has to pass its bytes through the stream's calls. It
    // takes whatever it is given and does not fail, which makes its content the reference for the
    // memory block.
    size_t OnSysWrite(const void* data, size_t size) override
    {
        const unsigned char* from = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), from, from + size);
        return size;
    }
};

// Records written from bytes and read back without a copy, and everything
// written into a memory block, are the bytes a plain stream receives: texts
// with units from U+D800 up, records, a write of the stream's own between
// items, and enough items that the block grows many times (from 4 KB to
// about 6 MB: eleven times).
TEST(wxSerialize, MemoryBlockWritesTheBytesOfAPlainStream)
{
    const int rounds = 40;
    // U+D7FF and U+E000 are the neighbours of the surrogate range and must come back unchanged,
    // while U+1F600 needs a pair. A lone 0xD800 and 0x110000, which is past the last code point,
    // cannot be stored as they are and read back as U+FFFD.
    const wxString texts[] = {
        wxString(), "a", wxString(wxUniChar(0xD7FF)) + "b", wxString(wxUniChar(0xE000)),
        wxString(wxUniChar(0x1F600)) + "x", wxString(wxUniChar(0xD800)), wxString(wxUniChar(0x110000)),
        wxString(70000, wxUniChar('q')),
    };
    const Action write = [&](wxSerialize& ar) {
        for (int round = 0; round < rounds; ++round)
        {
            for (const wxString& text : texts)
                ar.WriteString(text);
            const char record[] = "record bytes";
            // The length runs from 0 to 12 and starts again. Twelve is the whole of "record bytes"
            // without its end, so empty and full records are both written.
            ar.WriteRecord(record, round % 13);
            ar.WriteInt(round);
        }
    };
    CollectingOutputStream plain;
    {
        wxSerialize ar(plain, 1);
        write(ar);
        ASSERT_TRUE(ar.IsOk());
    }
    wxMemoryOutputStream memory;
    {
        wxSerialize ar(memory, 1);
        write(ar);
        ASSERT_TRUE(ar.IsOk());
    }
    const Bytes written = StreamBytes(memory);
    // The sizes are compared first and the content with EXPECT_TRUE, so a mismatch does not print
    // megabytes of bytes.
    ASSERT_EQ(written.size(), plain.bytes.size());
    EXPECT_TRUE(written == plain.bytes);

    // Read back, from memory and from a stream of unknown length.
    for (int way = 0; way < 2; ++way)
    {
        SCOPED_TRACE(way);
        wxMemoryInputStream fromMemory(written.data(), written.size());
        ProbeInputStream probe(written);
        wxSerialize ar(way == 0 ? static_cast<wxInputStream&>(fromMemory) : probe);
        for (int round = 0; round < rounds; ++round)
        {
            for (const wxString& text : texts)
            {
                wxString read = "before";
                ASSERT_TRUE(ar.ReadString(read));
                if (text == wxString(wxUniChar(0xD800)) || text == wxString(wxUniChar(0x110000)))
                    EXPECT_EQ(read, wxString(wxUniChar(0xFFFD)));
                else
                    EXPECT_EQ(read, text);
            }
            // The archive gives out a pointer and a size and no copy. Nothing here frees the
            // bytes, and they are compared before the next read. The size starts at 99 to show
            // that an empty record really sets it to 0.
            const wxUint8* data = nullptr;
            size_t size = 99;
            ASSERT_TRUE(ar.ReadRecord(data, size));
            ASSERT_EQ(size, size_t(round % 13));
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), std::string("record bytes").substr(0, size));
            int value = -1;
            ASSERT_TRUE(ar.ReadInt(value));
            EXPECT_EQ(value, round);
        }
    }

    // A write of the stream's own between items lands between them, also
    // when the block was taken large (after the large archive above).
    wxMemoryOutputStream mixed;
    {
        wxSerialize ar(mixed, 1);
        ar.WriteString("ab");
        // Goes to the stream directly while the archive is open. The archive must have its earlier
        // items in place by now and carry on after these two bytes, or one would overwrite the
        // other.
        mixed.Write("\x01\x02", 2);
        ar.WriteString(wxString(5000, wxUniChar('z')));
        ar.WriteBool(true);
        ASSERT_TRUE(ar.IsOk());
    }
    const std::string hex = ToHex(StreamBytes(mixed));
    // The first 19 bytes are the preamble's 8, the 9 of "ab" (tag, count and two units) and the 2
    // written directly, which is 3 * 19 - 1 = 56 characters of hex. The last check adds the long
    // text, 5 + 10000 bytes, and the 2 of the bool.
    EXPECT_EQ(hex.substr(0, 3 * 19 - 1), std::string(PreambleHex) + " 73 00 00 00 02 00 61 00 62 01 02");
    EXPECT_EQ(hex.substr(hex.size() - 5), "62 01");
    EXPECT_EQ(StreamBytes(mixed).size(), 8u + 9u + 2u + 5u + 10000u + 2u);
}

// A memory stream given a buffer is written in place while the buffer has
// room and moved to a block of its own beyond it, never writing past its
// end; the bytes are those of a plain stream either way.
TEST(wxSerialize, GivenBufferIsWrittenInPlaceWhileItHasRoom)
{
    const Action write = [](wxSerialize& ar) {
        ar.WriteString("ab");
        ar.WriteInt(7);
        ar.WriteString(wxString(300, wxUniChar('z')));
        ar.WriteBool(true);
    };
    CollectingOutputStream plain;
    {
        wxSerialize ar(plain, 1);
        write(ar);
        ASSERT_TRUE(ar.IsOk());
    }
    // The plain stream gives the exact size: 8 for the preamble, 9 for "ab", 6 for the int, 605
    // for the long text and 2 for the bool, 630 in all. The rooms are set around it: 630 just
    // fits, 629 lacks the last byte, 8 holds the preamble alone.
    const size_t size = plain.bytes.size();
    const struct
    {
        size_t room;
        bool inPlace;
    } cases[] = {{size + 64, true}, {size, true}, {size - 1, false}, {8, false}, {0, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.room);
        // Sixteen bytes beyond the room are not announced to the stream. They must keep their
        // fill, so a write past the end is caught even where it would hit no other data.
        std::vector<char> given(c.room + 16, '\x5a');
        wxMemoryOutputStream memory(c.room ? given.data() : nullptr, c.room);
        {
            wxSerialize ar(memory, 1);
            write(ar);
            ASSERT_TRUE(ar.IsOk());
        }
        EXPECT_TRUE(StreamBytes(memory) == plain.bytes);
        // The address tells where the bytes ended up: still in the given block, or in one the
        // stream took for itself. For a room of 0 the stream got no buffer, so the addresses must
        // differ.
        EXPECT_EQ(memory.GetOutputStreamBuffer()->GetBufferStart() == given.data(), c.inPlace);
        EXPECT_EQ(std::string(given.data() + c.room, 16), std::string(16, '\x5a'));
    }
}

// A record read without a copy keeps the bounds of one read with a copy:
// a length beyond the bytes left, or beyond the limit, fails before anything
// is taken, and the first error wins.
TEST(wxSerialize, RecordReadInPlaceKeepsTheBounds)
{
    // The first row announces four bytes and has three. The second is over the limit too, but the
    // length is known in both ways, so it counts as the end of input and gives -1. The fourth is a
    // string where a record belongs.
    const struct
    {
        const char* items;
        int code;
    } cases[] = {
        {"72 00 00 00 04 41 42 43", -1},
        {"72 FF FF FF FF 41", -1},
        {"72 00 00 00", -1},
        {"73 00 00 00 00", -2},
        {"72 00 00 00 03 41 42 43", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.items);
        Bytes bytes = FromHex(PreambleHex);
        const Bytes items = FromHex(c.items);
        bytes.insert(bytes.end(), items.begin(), items.end());
        for (int way = 0; way < 2; ++way)
        {
            LogCapture log;
            wxMemoryInputStream memory(bytes.data(), bytes.size());
            ProbeInputStream probe(bytes, true);
            wxSerialize ar(way == 0 ? static_cast<wxInputStream&>(memory) : probe);
            const wxUint8* data = nullptr;
            // Seven is the length of no record here, so a failed read that still sets the size is
            // noticed.
            size_t size = 7;
            const bool read = ar.ReadRecord(data, size);
            EXPECT_EQ(read, c.code == 0);
            EXPECT_EQ(ar.GetErrorCode(), c.code);
            if (read)
                EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), "ABC");
            else
                EXPECT_EQ(size, 7u);
        }
    }
}

// Texts and dates read one after another into the same values, from memory
// and from a plain stream: each is what was written, whatever the value
// held before (a longer text, a shorter one, one with surrogate pairs) and
// whatever date came before (the same second with other milliseconds, the
// next second, dates outside the C library's range, the invalid date).
TEST(wxSerialize, TextsAndDatesReadOneAfterAnother)
{
    const wxString texts[] = {
        wxString(5000, 'x'),
        "short",
        "",
        wxString::FromUTF8("pair \xF0\x9F\x98\x80 and \xE2\x82\xAC"),
        "short",
        wxString(70000, 'y') + "z",
        "a",
    };
    // The first three share a second and differ in milliseconds, so a result kept from one read to
    // the next must not bring its old milliseconds along. The fifth falls in the hour that Central
    // European clocks skip. The last returns to the first second right after the invalid date.
    const wxDateTime dates[] = {
        wxDateTime(12, wxDateTime::Dec, 2026, 10, 20, 30, 40),
        wxDateTime(12, wxDateTime::Dec, 2026, 10, 20, 30, 999),
        wxDateTime(12, wxDateTime::Dec, 2026, 10, 20, 30, 0),
        wxDateTime(12, wxDateTime::Dec, 2026, 10, 20, 31, 40),
        wxDateTime(29, wxDateTime::Mar, 2026, 2, 30, 0, 5),
        wxDateTime(1, wxDateTime::Jan, 1969, 23, 59, 58, 7),
        wxDateTime(1, wxDateTime::Jan, 2040, 0, 0, 1, 8),
        wxInvalidDateTime,
        wxDateTime(12, wxDateTime::Dec, 2026, 10, 20, 30, 41),
    };
    wxMemoryOutputStream out;
    {
        wxSerialize ar(out);
        for (const wxString& text : texts)
            ar.WriteString(text);
        for (const wxDateTime& date : dates)
            ar.WriteDateTime(date);
    }
    const Bytes bytes = StreamBytes(out);
    for (int way = 0; way < 2; ++way)
    {
        SCOPED_TRACE(way == 0 ? "memory" : "stream");
        wxMemoryInputStream memory(bytes.data(), bytes.size());
        ProbeInputStream probe(bytes, true);
        wxSerialize ar(way == 0 ? static_cast<wxInputStream&>(memory) : probe);
        // One value for all texts, and below one for all dates, so each read starts from what the
        // one before left behind. A fresh value each time would hide leftovers.
        wxString text = "held before";
        for (const wxString& expected : texts)
        {
            ASSERT_TRUE(ar.ReadString(text));
            EXPECT_TRUE(text == expected) << text.length() << " units, not " << expected.length();
        }
        wxDateTime date = wxDateTime::Now();
        for (const wxDateTime& expected : dates)
        {
            ASSERT_TRUE(ar.ReadDateTime(date));
            EXPECT_EQ(date.IsValid(), expected.IsValid());
            // An invalid date has no value to ask for, so just its validity is compared. For the
            // others the count of milliseconds is compared, which shows an error in any field.
            if (expected.IsValid())
                EXPECT_EQ(date.GetValue().GetValue(), expected.GetValue().GetValue()) << expected.FormatISOCombined().ToStdString();
        }
    }
}

// A value read over keeps its own storage when it is large enough, from a
// stream as from memory: a value kept from one read to the next (the class
// name of listed objects) then holds what it has grown to, not what the
// kind of stream read last left in it.
TEST(wxSerialize, TextReadOverAValueKeepsItsStorage)
{
    wxMemoryOutputStream out;
    {
        wxSerialize ar(out);
        ar.WriteString(wxString(200, 'x'));
        ar.WriteString("short");
        ar.WriteString(wxString(150, 'y'));
    }
    const Bytes bytes = StreamBytes(out);
    for (int way = 0; way < 2; ++way)
    {
        SCOPED_TRACE(way == 0 ? "memory" : "stream");
        wxMemoryInputStream memory(bytes.data(), bytes.size());
        ProbeInputStream probe(bytes, true);
        wxSerialize ar(way == 0 ? static_cast<wxInputStream&>(memory) : probe);
        wxString text;
        ASSERT_TRUE(ar.ReadString(text));
        EXPECT_TRUE(text == wxString(200, 'x'));
        // Kept as an address to compare and not to read from. The first text sets the capacity to
        // at least 200; the 5 and the 150 characters that follow both fit, so the text has no
        // reason to move to other storage.
        const wxChar* const storage = text.wx_str();
        ASSERT_TRUE(ar.ReadString(text));
        EXPECT_TRUE(text == "short");
        EXPECT_GE(text.capacity(), 200u);
        EXPECT_EQ(text.wx_str(), storage);
        ASSERT_TRUE(ar.ReadString(text));
        EXPECT_TRUE(text == wxString(150, 'y'));
        EXPECT_EQ(text.wx_str(), storage);
    }
}

// A text cut short at the very end of the bytes, whose units so far are
// those of the value read over: the shortcut that keeps a value the same
// as the text never reads past the end. The bytes end where a page the
// process may not read begins, so that any read past them stops the test
// (the memory checker's run sees it too).
TEST(wxSerialize, SameTextShortcutStopsAtTheEndOfACutShortBuffer)
{
    // Two pages are mapped and the second is closed to all access. Protection works on whole
    // pages, so the bytes are placed against the end of the first one, where the very next address
    // is forbidden.
    const long page = sysconf(_SC_PAGESIZE);
    ASSERT_GT(page, 0);
    void* mapped = mmap(nullptr, 2 * static_cast<size_t>(page), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                        -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    unsigned char* const guard = static_cast<unsigned char*>(mapped) + page;
    ASSERT_EQ(mprotect(guard, static_cast<size_t>(page), PROT_NONE), 0);
    // "ABCD" announced; the bytes end after one, two or three units, or
    // within a unit.
    const Bytes whole = FromHex("73 00 00 00 04 00 41 00 42 00 43 00 44");
    // Five bytes are the tag and the count, so the first cut has no text at all. The whole item
    // has 13 bytes; the last cut of 12 lacks half of the D. Odd numbers of text bytes end inside a
    // unit.
    for (size_t cut = 5; cut < whole.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        Bytes bytes = FromHex(PreambleHex);
        bytes.insert(bytes.end(), whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        ASSERT_LE(bytes.size(), static_cast<size_t>(page));
        // Placed so that the last byte is the one just before the closed page. The memory stream
        // reads from this address without a copy; a copy elsewhere would defeat the test.
        unsigned char* const start = guard - bytes.size();
        std::memcpy(start, bytes.data(), bytes.size());
        LogCapture log;
        wxMemoryInputStream memory(start, bytes.size());
        wxSerialize ar(memory);
        // The same text as the one announced, so a comparison with the old value finds no
        // difference that would stop it before the end of the bytes.
        wxString value = "ABCD";
        EXPECT_FALSE(ar.ReadString(value));
        EXPECT_FALSE(ar.IsOk());
    }
    munmap(mapped, 2 * static_cast<size_t>(page));
}

// Colours read through one archive: each has the value read (opaque, or
// invalid), whatever the colour held before; equal colours share one copy,
// also when the colour already held the value; past the first few distinct
// ones the values are still right.
TEST(wxSerialize, ColoursReadThroughOneArchiveShareEqualValues)
{
    // before is what the colour holds when it is read into, and the other fields what it must hold
    // afterwards. sharesWith counts rows from 0, so adding a row at the front moves the numbers.
    struct Case
    {
        wxColour before;
        bool valid;
        unsigned char red, green, blue;
        int sharesWith;  // index of the colour it shares with; -1 none
    };
    // The second and third rows start with the value itself, opaque and half transparent, and
    // still end up sharing with row 0. Invalid colours share with none. The two rows at the end
    // show that just the early distinct colours are kept for sharing: red 100, the fourth, is
    // shared again from row 8, while red 119, the 23rd, gets data of its own.
    std::vector<Case> cases = {
        {wxColour(), true, 1, 2, 3, -1},
        {wxColour(1, 2, 3), true, 1, 2, 3, 0},
        {wxColour(1, 2, 3, 128), true, 1, 2, 3, 0},
        {wxColour(9, 9, 9), false, 0, 0, 0, -1},
        {wxColour(), false, 0, 0, 0, -1},
        {wxColour(4, 5, 6), true, 4, 5, 6, -1},
        {wxColour(), true, 4, 5, 6, 5},
        {wxColour(7, 8, 9, 128), true, 7, 8, 9, -1},
    };
    for (int i = 0; i < 20; ++i)
        cases.push_back({wxColour(), true, static_cast<unsigned char>(100 + i), 0, 0, -1});
    cases.push_back({wxColour(), true, 119, 0, 0, -1});
    cases.push_back({wxColour(), true, 100, 0, 0, 8});

    wxMemoryOutputStream out;
    {
        wxSerialize ar(out);
        for (const Case& c : cases)
        {
            wxColour colour = c.valid ? wxColour(c.red, c.green, c.blue) : wxColour();
            SerializeColor(ar, colour);
        }
        ASSERT_TRUE(ar.IsOk());
    }
    const Bytes bytes = StreamBytes(out);
    std::vector<wxColour> read;
    {
        // The block ends the archive before the reference counts are taken, so references it may
        // hold for sharing do not count.
        wxMemoryInputStream in(bytes.data(), bytes.size());
        wxSerialize ar(in);
        for (const Case& c : cases)
        {
            // The copy shares its data with the row's before, so reading must not change that data
            // in place, or the row would change with it. The reference from back() is used at
            // once, because the next push_back may move the elements.
            read.push_back(c.before);
            SerializeColor(ar, read.back());
        }
        ASSERT_TRUE(ar.IsOk());
    }
    // Only the colours read hold their data.
    for (Case& c : cases)
        c.before = wxColour();
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        ASSERT_EQ(read[i].IsOk(), c.valid);
        if (c.valid)
        {
            EXPECT_EQ(read[i], wxColour(c.red, c.green, c.blue, wxALPHA_OPAQUE));
            EXPECT_EQ(read[i].Alpha(), wxALPHA_OPAQUE);
        }
        // A row that shares must have the very same data, not just an equal value. A valid row
        // that does not is held once by itself and once by each later row naming it: 3 references
        // for row 0, 2 for rows 5 and 8, 1 for both colours with red 119. Sharing that was not
        // intended raises the count and fails.
        if (c.sharesWith >= 0)
            EXPECT_EQ(read[i].GetRefData(), read[c.sharesWith].GetRefData());
        else if (c.valid)
            EXPECT_EQ(read[i].GetRefData()->GetRefCount(),
                      1 + std::count_if(cases.begin(), cases.end(),
                                        [i](const Case& later) { return later.sharesWith == int(i); }));
    }
}
