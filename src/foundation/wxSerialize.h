#pragma once

#include <wx/arrstr.h>
#include <wx/buffer.h>
#include <wx/datetime.h>
#include <wx/gdicmn.h>
#include <wx/stream.h>
#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

class CZelvanDoc;
class wxColour;

// Typed binary archive over a toolkit byte stream.
//
// The stream starts with a preamble (header string, 32-bit version), then a
// flat sequence of items, each a tag byte and its payload. Numbers are
// big-endian; text is a 32-bit count of UTF-16 code units followed by the
// units. A reader must ask for exactly the items the writer wrote.
//
// The first error wins: it is logged once at error level and every later
// operation does nothing and reports failure. A value whose read fails keeps
// its previous content. The group markers "<" and ">" are reserved and never
// written; reading one where a tag belongs is an error like any wrong tag.
class wxSerialize
{
public:
    // Error codes.
    enum
    {
        ErrorNone = 0,
        ErrorEndOfStream = -1,
        ErrorIllegal = -2
    };

    // Message numbers for LogError.
    enum
    {
        MsgWrongHeader = 0,
        MsgWrongVersion = 1,
        MsgBadInputStream = 2,
        MsgBadOutputStream = 3,
        MsgCannotWritePreamble = 4,
        MsgNoHeader = 5,
        MsgNoVersion = 6,
        MsgWriteInReadMode = 7,
        MsgReadInWriteMode = 8,
        MsgEndOfStream = 9,
        MsgWrongTag = 10,
        MsgAllocation = 11,
        MsgRecordSize = 12,
        MsgIntReadSize = 13,
        MsgIntWriteSize = 14,
        MsgIllegalLeave = 15,
        MsgUnknownHeader = 16,
        MsgLevelBelowZero = 17
    };

    // Largest items the archive writes or accepts: text in 16-bit units,
    // string lists in entries, data records in bytes.
    static constexpr wxUint32 MaxStringUnits = 0x10000000;
    static constexpr wxUint32 MaxArrayCount = 0x01000000;
    static constexpr wxUint32 MaxRecordBytes = 0x40000000;

    // Reading: a version of 0 accepts any stored version, an empty header any
    // stored header. Writing: the program writes version 1 and an empty
    // header. The streams are not owned; `partial` has no effect.
    wxSerialize(wxInputStream& stream, unsigned long version = 0,
                const wxString& header = wxEmptyString, bool partial = false);
    wxSerialize(wxOutputStream& stream, unsigned long version = 1,
                const wxString& header = wxEmptyString, bool partial = false);
    ~wxSerialize();

    wxSerialize(const wxSerialize&) = delete;
    wxSerialize& operator=(const wxSerialize&) = delete;

    wxSerialize& operator<<(unsigned char value);
    wxSerialize& operator<<(unsigned short value);
    wxSerialize& operator<<(unsigned int value);
    wxSerialize& operator<<(unsigned long long value);
    wxSerialize& operator<<(int value);
    wxSerialize& operator<<(const wxString& value);
    wxSerialize& operator<<(const wxArrayString& value);
    wxSerialize& operator<<(const wchar_t* value);
    wxSerialize& operator<<(bool value);
    wxSerialize& operator<<(double value);
    wxSerialize& operator<<(const wxDateTime& value);
    wxSerialize& operator<<(const wxSize& value);
    wxSerialize& operator<<(const wxPoint& value);

    wxSerialize& operator>>(unsigned char& value);
    wxSerialize& operator>>(unsigned short& value);
    wxSerialize& operator>>(unsigned int& value);
    wxSerialize& operator>>(unsigned long long& value);
    wxSerialize& operator>>(int& value);
    wxSerialize& operator>>(wxString& value);
    wxSerialize& operator>>(wxArrayString& value);
    wxSerialize& operator>>(bool& value);
    wxSerialize& operator>>(double& value);
    wxSerialize& operator>>(wxDateTime& value);
    wxSerialize& operator>>(wxSize& value);
    wxSerialize& operator>>(wxPoint& value);

    // A narrow literal would silently become a bool item; write a wxString.
    wxSerialize& operator<<(const char* value) = delete;

    // True while no error is recorded and the stream in use reports OK.
    bool IsOk() const;
    bool IsStoring() const { return m_storing; }
    // Writes the field when storing, reads it into the field when loading.
    template <typename T>
    wxSerialize& Transfer(T& field)
    {
        return m_storing ? (*this << field) : (*this >> field);
    }

    int GetErrorCode() const { return m_errorCode; }
    const wxString& GetErrorMessage() const { return m_errorMessage; }
    const wxString& GetHeader() const { return m_header; }
    // The caller's version when writing; the stored one after reading opened.
    wxUint32 GetVersion() const { return m_version; }

    // Tagged writers; each returns IsOk() afterwards.
    bool WriteBool(bool value);
    bool WriteUint8(wxUint8 value);
    bool WriteUint16(wxUint16 value);
    bool WriteUint32(wxUint32 value);
    bool WriteUint64(wxUint64 value);
    bool WriteInt(int value);
    bool WriteIntInt(int first, int second);
    bool WriteDouble(double value);
    bool WriteString(const wxString& value);
    bool WriteArrayString(const wxArrayString& value);
    bool WriteDateTime(const wxDateTime& value);
    bool Write(const wxMemoryBuffer& buffer);
    // A data record item of the given bytes, as Write writes a buffer.
    bool WriteRecord(const void* data, size_t size);

    // Tagged readers; each returns true when the item was read and stored.
    bool ReadBool(bool& value);
    bool ReadUint8(wxUint8& value);
    bool ReadUint16(wxUint16& value);
    bool ReadUint32(wxUint32& value);
    bool ReadUint64(wxUint64& value);
    bool ReadInt(int& value);
    bool ReadIntInt(int& first, int& second);
    bool ReadDouble(double& value);
    bool ReadString(wxString& value);
    bool ReadArrayString(wxArrayString& value);
    bool ReadDateTime(wxDateTime& value);
    bool Read(wxMemoryBuffer& buffer);
    // A data record item read as Read reads it, without a copy of its own:
    // data points at its bytes, valid until the next call on the archive.
    bool ReadRecord(const wxUint8*& data, size_t& size);

    // Sets colour to the opaque colour of the bytes given; a colour this
    // archive read before with the same value is shared, so that the
    // objects of a record hold one copy of each of their few colours.
    void ReadColour(wxUint8 red, wxUint8 green, wxUint8 blue, wxColour& colour);

    // Untagged primitives. Savers return IsOk(); loaders return true and set
    // the target only when the whole payload was read.
    bool SaveChar(wxUint8 value);
    bool SaveUint16(wxUint16 value);
    bool SaveUint32(wxUint32 value);
    bool SaveUint64(wxUint64 value);
    bool SaveString(const wxString& value);

    bool LoadChar(wxUint8& value);
    bool LoadBool(bool& value);
    bool LoadUint16(wxUint16& value);
    bool LoadUint32(wxUint32& value);
    bool LoadUint64(wxUint64& value);
    bool LoadInt(int& value);
    bool LoadIntInt(int& first, int& second);
    bool LoadDouble(double& value);
    bool LoadString(wxString& value);
    bool LoadArrayString(wxArrayString& value);
    bool LoadDateTime(wxDateTime& value);
    bool Load(wxMemoryBuffer& buffer);

    bool CanStore();
    bool CanLoad();
    // Reads the next tag byte and checks it against the expected one.
    bool LoadChunkHeader(wxUint8 expected);
    // Checks a count read from the stream before anything is made for it:
    // count entries of at least minBytesEach bytes must fit in the input
    // left (error -1 otherwise; a stream that does not know its length
    // passes) and the count must not pass the limit (error -2).
    bool CheckCount(wxUint32 count, wxUint32 minBytesEach, wxUint32 limit);
    static wxString GetHeaderName(int tag);

    // Records the first error and logs it; returns the error code now recorded.
    int LogError(int code, int message, const wxString& first = wxEmptyString,
                 const wxString& second = wxEmptyString);

    // The document being written or read; records test its BodyVersion.
    CZelvanDoc* Document;

private:
    void InitAll(unsigned long version, const wxString& header, bool storing);
    void OpenForReading();
    void OpenForWriting();

    bool WriteRaw(const void* data, size_t size);
    // Room for size more bytes at the end of the memory block, to be filled
    // and then taken with Advance; null when the archive writes another
    // stream, has failed or cannot grow the block.
    wxUint8* Reserve(size_t size);
    void Advance(wxUint8* end);
    // One tagged item already laid out as bytes.
    bool WriteItem(const wxUint8* bytes, size_t size);
    // The count and UTF-16 units of a text into m_scratch, after the tag
    // when one is given (tag >= 0); false when the text is too long.
    bool EncodeString(const wxString& value, int tag);
    bool ReadRaw(void* data, size_t size);
    // Makes room for at least needed more bytes in the block behind a memory
    // output stream, doubling it, so that many small writes cost one copy
    // each.
    bool GrowMemoryOutput(size_t needed);
    // Hands the block to the memory output stream to own and free.
    void ReleaseMemoryOutput();
    // A failure found inside a primitive; during the preamble the opening
    // code reports it with its own message.
    void Fail(int code, int message, const wxString& first = wxEmptyString);
    // Bytes left in the input, or -1 when the stream does not know.
    wxFileOffset RemainingInput() const;
    bool CheckWriteCount(size_t count, size_t limit);

    bool m_storing;
    std::unique_ptr<wxInputStream> m_emptyInput;
    std::unique_ptr<wxOutputStream> m_emptyOutput;
    wxInputStream* m_input;
    // The input's length, asked once (a file stream finds it by seeking to
    // its end and back); -2 until asked.
    mutable wxFileOffset m_inputLength = -2;
    wxOutputStream* m_output;
    // The buffers of memory streams, read and written directly with a
    // position and a length instead of through the stream's calls; null for
    // other streams.
    wxStreamBuffer* m_memoryInput;
    wxStreamBuffer* m_memoryOutput;
    // The block a memory output stream writes into while the archive lives:
    // larger than what the stream shows, whose buffer always ends at the
    // last byte written (the stream's length is its buffer's size).
    char* m_block;
    size_t m_blockSize;
    // Bytes of one text item on their way in or out.
    std::vector<wxUint8> m_scratch;
    // The first colours ReadColour read, for later ones to share.
    std::vector<wxColour> m_colours;
    // The next byte to write in the block and the block's end, while the
    // archive writes a memory stream and has not failed; null otherwise.
    char* m_put;
    char* m_putEnd;

    bool m_open;
    bool m_errorRecorded;
    int m_errorCode;
    wxString m_errorMessage;
    wxString m_header;
    wxUint32 m_version;

    bool m_inPreamble;
    bool m_preambleFailed;
};

// A colour as a valid flag and its red, green and blue bytes; alpha is not
// kept, so a valid colour reads back opaque and an invalid one as wxNullColour.
void SerializeColor(wxSerialize& archive, wxColour& colour);

// A string list as an int count, then one string item per entry.
void SerializeStringArray(wxSerialize& archive, wxArrayString& array);
