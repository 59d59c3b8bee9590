#include "foundation/wxSerialize.h"

#include <wx/colour.h>
#include <wx/log.h>
#include <wx/math.h>
#include <wx/mstream.h>
#include <wx/sstream.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace
{
const wxUint8 TagBool = 'b';
const wxUint8 TagUint8 = 'c';
const wxUint8 TagUint16 = 'w';
const wxUint8 TagUint32 = 'l';
const wxUint8 TagUint64 = 'q';
const wxUint8 TagInt = 'i';
const wxUint8 TagIntInt = 'I';
const wxUint8 TagDouble = 'd';
const wxUint8 TagString = 's';
const wxUint8 TagArrayString = 'a';
const wxUint8 TagDateTime = 't';
const wxUint8 TagRecord = 'r';

// Longest single read from a stream whose length is unknown.
const size_t ReadChunk = 64 * 1024;

const wxUint32 ReplacementChar = 0xFFFD;

void PutUint16(wxUint8* p, wxUint16 v)
{
    p[0] = wxUint8(v >> 8);
    p[1] = wxUint8(v);
}

void PutUint32(wxUint8* p, wxUint32 v)
{
    p[0] = wxUint8(v >> 24);
    p[1] = wxUint8(v >> 16);
    p[2] = wxUint8(v >> 8);
    p[3] = wxUint8(v);
}

wxUint16 GetUint16(const wxUint8* p)
{
    return wxUint16((p[0] << 8) | p[1]);
}

wxUint32 GetUint32(const wxUint8* p)
{
    return (wxUint32(p[0]) << 24) | (wxUint32(p[1]) << 16) | (wxUint32(p[2]) << 8) | wxUint32(p[3]);
}

// The end of a stream buffer's data, which the toolkit only lets a caller
// set through a call that also resets the buffer: the memory writer moves it
// after every write.
struct StreamBufferEnd : wxStreamBuffer
{
    static char* wxStreamBuffer::*Member() { return &StreamBufferEnd::m_buffer_end; }
    static char* wxStreamBuffer::*Position() { return &StreamBufferEnd::m_buffer_pos; }
};

// The stream's buffer after a write that ended at end: it ends there and
// its position is there.
inline void EndStreamBufferAt(wxStreamBuffer* buffer, char* end)
{
    buffer->*StreamBufferEnd::Member() = end;
    buffer->*StreamBufferEnd::Position() = end;
}

// The size of the last memory block this thread wrote: a block of about
// that size is taken at once by the next archive, so that writing the same
// record again (an undo snapshot, a save) grows nothing.
thread_local size_t t_lastBlockSize = 0;
const size_t MaxBlockHint = size_t(64) << 20;

// Texts read from memory are decoded here first; one of up to this many
// units leaves the buffer at its size for the next text.
thread_local std::wstring t_decoded;
const wxUint32 KeptDecodeUnits = 64 * 1024;

// The fields of the last date read, without its milliseconds (day, month,
// year, hour, minute, second), the moment they came to and when.
struct LastDate
{
    wxUint8 fields[7] = {};
    std::time_t turnedAt = -1;
    wxDateTime moment;
};
thread_local LastDate t_lastDate;

bool IsHighSurrogate(wxUint32 u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(wxUint32 u) { return u >= 0xDC00 && u <= 0xDFFF; }

static_assert(sizeof(wchar_t) == 4, "text is converted from UTF-32 wide characters");

// The UTF-16 code units of one character. A character beyond the BMP
// becomes a surrogate pair; a value that is no Unicode character (a lone
// surrogate, anything past U+10FFFF) becomes U+FFFD. Returns the count.
int EncodeUtf16(wxUint32 c, wxUint16 units[2])
{
    if (c >= 0x10000 && c <= 0x10FFFF)
    {
        const wxUint32 v = c - 0x10000;
        units[0] = wxUint16(0xD800 + (v >> 10));
        units[1] = wxUint16(0xDC00 + (v & 0x3FF));
        return 2;
    }
    units[0] = c > 0x10FFFF || IsHighSurrogate(c) || IsLowSurrogate(c) ? wxUint16(ReplacementChar) : wxUint16(c);
    return 1;
}

// Turns UTF-16 code units into characters, fed in pieces. An unpaired
// surrogate becomes U+FFFD.
class Utf16Decoder
{
public:
    explicit Utf16Decoder(std::wstring& out) : m_out(out) {}

    void Put(wxUint16 unit)
    {
        if (m_high)
        {
            if (IsLowSurrogate(unit))
            {
                m_out.push_back(wchar_t(0x10000 + ((m_high - 0xD800) << 10) + (unit - 0xDC00)));
                m_high = 0;
                return;
            }
            m_out.push_back(wchar_t(ReplacementChar));
            m_high = 0;
        }
        if (IsHighSurrogate(unit))
            m_high = unit;
        else if (IsLowSurrogate(unit))
            m_out.push_back(wchar_t(ReplacementChar));
        else
            m_out.push_back(wchar_t(unit));
    }

    void Finish()
    {
        if (m_high)
            m_out.push_back(wchar_t(ReplacementChar));
        m_high = 0;
    }

private:
    std::wstring& m_out;
    wxUint32 m_high = 0;
};

wxString MessageText(int number, const wxString& a, const wxString& b)
{
    switch (number)
    {
    case wxSerialize::MsgWrongHeader:
        return "Wrong header in start of stream, expected header '" + a + " and got '" + b + "'";
    case wxSerialize::MsgWrongVersion:
        return "Invalid version in stream, got v" + a + " but expected v" + b + " or higher";
    case wxSerialize::MsgBadInputStream:
        return "Bad input stream";
    case wxSerialize::MsgBadOutputStream:
        return "Bad output stream";
    case wxSerialize::MsgCannotWritePreamble:
        return "Cannot write version and/or header information to stream";
    case wxSerialize::MsgNoHeader:
        return "No valid header found in stream but expected header '" + a + "'";
    case wxSerialize::MsgNoVersion:
        return "No version information found in stream";
    case wxSerialize::MsgWriteInReadMode:
        return "Cannot write while in read mode!";
    case wxSerialize::MsgReadInWriteMode:
        return "Cannot read while in write mode!";
    case wxSerialize::MsgEndOfStream:
        return "End of stream error while reading!";
    case wxSerialize::MsgWrongTag:
        return "Expected chunk item of type '" + a + "' but got type '" + b + "'";
    case wxSerialize::MsgAllocation:
        return "Memory allocation error. Cannot allocate " + a + " bytes";
    case wxSerialize::MsgRecordSize:
        return "Record to read is 0 bytes or larger then expected (does not fit maxcount)";
    case wxSerialize::MsgIntReadSize:
        return "Cannot read back 'int' value because it's of unknown size (need 1, 2, 4 or 8)";
    case wxSerialize::MsgIntWriteSize:
        return "Cannot save 'int' value because it's of unknown size (need 1, 2, 4 or 8)";
    case wxSerialize::MsgIllegalLeave:
        return "Sync Error: Illegal LeaveObject() header encountered, expected EnterObject()";
    case wxSerialize::MsgUnknownHeader:
        return "Unknown '" + a + "' header in stream";
    case wxSerialize::MsgLevelBelowZero:
        return "Sync Error: Level dropped below 0, too much LeaveObject() calls ?";
    default:
        return "Unknown error error (aint that something ...)";
    }
}
} // namespace

// ---------------------------------------------------------------------------
// Construction and state

wxSerialize::wxSerialize(wxInputStream& stream, unsigned long version, const wxString& header, bool)
    : m_emptyOutput(new wxStringOutputStream),
      m_input(&stream),
      m_output(m_emptyOutput.get()),
      m_memoryInput(nullptr),
      m_memoryOutput(nullptr),
      m_block(nullptr),
      m_blockSize(0),
      m_put(nullptr),
      m_putEnd(nullptr)
{
    // A memory stream is read straight from its buffer, unless bytes were
    // pushed back into it (its position then differs from the buffer's).
    if (auto* memory = dynamic_cast<wxMemoryInputStream*>(&stream))
    {
        wxStreamBuffer* buffer = memory->GetInputStreamBuffer();
        if (buffer && stream.IsOk() && stream.TellI() == wxFileOffset(buffer->GetIntPosition()))
            m_memoryInput = buffer;
    }
    InitAll(version, header, false);
    OpenForReading();
}

wxSerialize::wxSerialize(wxOutputStream& stream, unsigned long version, const wxString& header, bool)
    : m_emptyInput(new wxStringInputStream(wxEmptyString)),
      m_input(m_emptyInput.get()),
      m_output(&stream),
      m_memoryInput(nullptr),
      m_memoryOutput(nullptr),
      m_block(nullptr),
      m_blockSize(0),
      m_put(nullptr),
      m_putEnd(nullptr)
{
    // A growing memory stream is written straight into its buffer.
    if (auto* memory = dynamic_cast<wxMemoryOutputStream*>(&stream))
    {
        wxStreamBuffer* buffer = memory->GetOutputStreamBuffer();
        if (buffer && !buffer->IsFixed() && !buffer->IsFlushable() && stream.IsOk())
            m_memoryOutput = buffer;
    }
    InitAll(version, header, true);
    OpenForWriting();
}

wxSerialize::~wxSerialize()
{
    ReleaseMemoryOutput();
}

bool wxSerialize::GrowMemoryOutput(size_t needed)
{
    char* start = static_cast<char*>(m_memoryOutput->GetBufferStart());
    const size_t used = m_memoryOutput->GetIntPosition();
    // A write of the stream's own may have moved the block or made it
    // smaller (it grows it to what it wrote): the stream's size holds then.
    if (m_block && (start != m_block || m_memoryOutput->GetBufferPos() != m_put))
    {
        m_block = start;
        m_blockSize = m_memoryOutput->GetBufferSize();
    }
    if (needed > size_t(-1) / 4 - used)
        return false;
    if (m_block && m_blockSize >= used && m_blockSize - used >= needed)
    {
        m_put = m_block + used;
        m_putEnd = m_block + m_blockSize;
        return true;
    }
    // A stream given a buffer with room (a scratch buffer written again) is
    // written in place; the buffer stays the stream's.
    const size_t room = m_memoryOutput->GetBufferSize();
    if (!m_block && start && room >= used && room - used >= needed)
    {
        m_put = start + used;
        m_putEnd = start + room;
        return true;
    }
    const size_t hint = m_block ? 0 : std::min(t_lastBlockSize, MaxBlockHint);
    const size_t size = std::max({used + needed, m_blockSize * 2, size_t(4096), hint + hint / 8});
    char* bigger = nullptr;
    if (m_block)
    {
        bigger = static_cast<char*>(std::realloc(m_block, size));
    }
    else
    {
        bigger = static_cast<char*>(std::malloc(size));
        if (bigger && used)
            std::memcpy(bigger, start, used);
    }
    if (!bigger)
        return false;
    // Not owned by the stream while the archive writes: setting it frees
    // only the stream's own first buffer, never the block.
    m_memoryOutput->SetBufferIO(bigger, used, false);
    m_memoryOutput->SetIntPosition(used);
    m_block = bigger;
    m_blockSize = size;
    m_put = m_block + used;
    m_putEnd = m_block + m_blockSize;
    return true;
}

void wxSerialize::ReleaseMemoryOutput()
{
    m_put = m_putEnd = nullptr;
    if (!m_memoryOutput || !m_block)
        return;
    char* start = static_cast<char*>(m_memoryOutput->GetBufferStart());
    const size_t used = m_memoryOutput->GetIntPosition();
    if (start == m_block)
    {
        t_lastBlockSize = used;
        // A block far larger than what was written gives the rest back.
        if (m_blockSize - used > 65536 && m_blockSize - used > used / 4)
        {
            if (char* smaller = static_cast<char*>(std::realloc(m_block, std::max<size_t>(used, 1))))
                start = smaller;
        }
    }
    m_memoryOutput->SetBufferIO(start, m_memoryOutput->GetBufferSize(), true);
    m_memoryOutput->SetIntPosition(used);
    m_block = nullptr;
    m_blockSize = 0;
}

void wxSerialize::InitAll(unsigned long version, const wxString& header, bool storing)
{
    m_storing = storing;
    m_open = false;
    m_errorRecorded = false;
    m_errorCode = ErrorIllegal;
    m_header = header;
    m_version = wxUint32(version);
    m_inPreamble = false;
    m_preambleFailed = false;
    Document = nullptr;
}

void wxSerialize::OpenForWriting()
{
    if (!m_output->IsOk())
    {
        LogError(ErrorIllegal, MsgBadOutputStream);
        return;
    }
    m_errorCode = ErrorNone;
    m_open = true;

    m_inPreamble = true;
    SaveString(m_header);
    SaveUint32(m_version);
    m_inPreamble = false;

    if (m_preambleFailed || !IsOk())
        LogError(ErrorIllegal, MsgCannotWritePreamble);
}

void wxSerialize::OpenForReading()
{
    if (!m_input->IsOk())
    {
        LogError(ErrorIllegal, MsgBadInputStream);
        return;
    }
    m_errorCode = ErrorNone;
    m_open = true;

    m_inPreamble = true;
    wxString stored;
    const bool haveHeader = LoadString(stored) && !m_preambleFailed && IsOk();
    m_inPreamble = false;
    if (!haveHeader)
    {
        LogError(ErrorIllegal, MsgNoHeader, m_header);
        return;
    }
    if (!m_header.empty() && m_header != stored)
    {
        LogError(ErrorIllegal, MsgWrongHeader, m_header, stored);
        return;
    }

    m_inPreamble = true;
    wxUint32 version = 0;
    const bool haveVersion = LoadUint32(version) && !m_preambleFailed && IsOk();
    m_inPreamble = false;
    if (!haveVersion)
    {
        LogError(ErrorIllegal, MsgNoVersion);
        return;
    }
    if (m_version != 0 && version > m_version)
    {
        LogError(ErrorIllegal, MsgWrongVersion, wxString::Format("%u", unsigned(m_version)),
                 wxString::Format("%u", unsigned(version)));
        return;
    }
    m_version = version;
}

bool wxSerialize::IsOk() const
{
    if (m_errorCode != ErrorNone)
        return false;
    return m_storing ? m_output->IsOk() : m_input->IsOk();
}

int wxSerialize::LogError(int code, int message, const wxString& first, const wxString& second)
{
    if (m_errorRecorded || code == ErrorNone)
        return m_errorCode;

    m_errorRecorded = true;
    m_open = false;
    m_errorCode = code;
    m_put = m_putEnd = nullptr;
    m_errorMessage = MessageText(message, first, second);
    wxLogError("%s", m_errorMessage);
    return m_errorCode;
}

void wxSerialize::Fail(int code, int message, const wxString& first)
{
    if (m_inPreamble)
        m_preambleFailed = true;
    else
        LogError(code, message, first);
}

bool wxSerialize::CanStore()
{
    if (!m_storing)
    {
        LogError(ErrorIllegal, MsgWriteInReadMode);
        return false;
    }
    return m_open && m_errorCode == ErrorNone;
}

bool wxSerialize::CanLoad()
{
    if (m_storing)
    {
        LogError(ErrorIllegal, MsgReadInWriteMode);
        return false;
    }
    if (!m_open)
        return false;
    // The stream's own end test reads a byte and pushes it back; a memory
    // buffer read directly must never get pushed-back bytes.
    if (m_memoryInput ? m_memoryInput->GetBytesLeft() == 0 : m_input->Eof())
    {
        Fail(ErrorEndOfStream, MsgEndOfStream);
        return false;
    }
    return m_errorCode == ErrorNone;
}

wxString wxSerialize::GetHeaderName(int tag)
{
    switch (tag)
    {
    case TagBool: return "bool";
    case TagUint8: return "8bits uint";
    case TagUint16: return "16bits uint";
    case TagUint32: return "32bits uint";
    case TagUint64: return "64bits uint";
    case TagString: return "string";
    case TagRecord: return "data record";
    case TagDouble: return "double";
    default: break;
    }
    if (tag >= 48 && tag <= 127)
        return wxString(wxUniChar(tag));
    return wxString::Format("0x%02X", unsigned(tag) & 0xFF);
}

// ---------------------------------------------------------------------------
// Raw byte access

bool wxSerialize::WriteRaw(const void* data, size_t size)
{
    // A memory output (only ever made for writing) that has not failed
    // needs none of the checks of other streams.
    if (!(m_memoryOutput && m_open && m_errorCode == ErrorNone) && !CanStore())
        return false;
    if (size == 0)
        return true;
    if (m_memoryOutput)
    {
        wxUint8* at = Reserve(size);
        if (!at)
            return false;
        std::memcpy(at, data, size);
        Advance(at + size);
        return true;
    }
    m_output->Write(data, size);
    if (m_output->LastWrite() != size || !m_output->IsOk())
    {
        Fail(ErrorIllegal, MsgBadOutputStream);
        return false;
    }
    return true;
}

wxUint8* wxSerialize::Reserve(size_t size)
{
    // The stream's position differs from the archive's after a write of the
    // stream's own; the block is then looked at again.
    if (m_put && m_memoryOutput->GetBufferPos() == m_put && size_t(m_putEnd - m_put) >= size)
        return reinterpret_cast<wxUint8*>(m_put);
    if (!m_memoryOutput || !m_open || m_errorCode != ErrorNone)
        return nullptr;
    if (!GrowMemoryOutput(size))
    {
        Fail(ErrorIllegal, MsgBadOutputStream);
        return nullptr;
    }
    return reinterpret_cast<wxUint8*>(m_put);
}

void wxSerialize::Advance(wxUint8* end)
{
    m_put = reinterpret_cast<char*>(end);
    // The stream's buffer ends at the last byte written.
    EndStreamBufferAt(m_memoryOutput, m_put);
}

bool wxSerialize::ReadRaw(void* data, size_t size)
{
    // A memory buffer with the bytes at hand needs none of the checks below.
    if (m_memoryInput && m_open && m_errorCode == ErrorNone && size > 0 &&
        m_memoryInput->GetBytesLeft() >= size)
    {
        std::memcpy(data, m_memoryInput->GetBufferPos(), size);
        m_memoryInput->SetIntPosition(m_memoryInput->GetIntPosition() + size);
        return true;
    }
    if (!CanLoad())
        return false;
    if (size == 0)
        return true;
    if (m_memoryInput)
    {
        if (m_memoryInput->GetBytesLeft() < size)
        {
            // What is left is consumed, as the stream's own read would.
            m_memoryInput->SetIntPosition(m_memoryInput->GetBufferSize());
            Fail(ErrorEndOfStream, MsgEndOfStream);
            return false;
        }
        std::memcpy(data, m_memoryInput->GetBufferPos(), size);
        m_memoryInput->SetIntPosition(m_memoryInput->GetIntPosition() + size);
        return true;
    }
    // The toolkit's stream clears the whole destination before it reads into
    // it: a large record is read a piece at a time, so that the clearing
    // stays in the cache instead of passing over all its memory once more.
    constexpr size_t piece = 1 << 20;
    for (size_t done = 0; done < size;)
    {
        const size_t n = std::min(size - done, piece);
        m_input->Read(static_cast<char*>(data) + done, n);
        if (m_input->LastRead() != n)
        {
            if (m_input->GetLastError() == wxSTREAM_READ_ERROR)
                Fail(ErrorIllegal, MsgBadInputStream);
            else
                Fail(ErrorEndOfStream, MsgEndOfStream);
            return false;
        }
        done += n;
    }
    return true;
}

wxFileOffset wxSerialize::RemainingInput() const
{
    if (m_memoryInput)
        return wxFileOffset(m_memoryInput->GetBytesLeft());
    if (m_inputLength == -2)
        m_inputLength = m_input->GetLength();
    const wxFileOffset length = m_inputLength;
    if (length == wxInvalidOffset)
        return -1;
    const wxFileOffset position = m_input->TellI();
    if (position == wxInvalidOffset)
        return -1;
    return length > position ? length - position : 0;
}

bool wxSerialize::CheckCount(wxUint32 count, wxUint32 minBytesEach, wxUint32 limit)
{
    const wxFileOffset left = RemainingInput();
    if (left >= 0 && wxFileOffset(count) * minBytesEach > left)
    {
        Fail(ErrorEndOfStream, MsgEndOfStream);
        return false;
    }
    if (count > limit)
    {
        Fail(ErrorIllegal, MsgRecordSize);
        return false;
    }
    return true;
}

bool wxSerialize::CheckWriteCount(size_t count, size_t limit)
{
    if (count > limit)
    {
        Fail(ErrorIllegal, MsgRecordSize);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Untagged primitives

bool wxSerialize::SaveChar(wxUint8 value)
{
    WriteRaw(&value, 1);
    return IsOk();
}

bool wxSerialize::SaveUint16(wxUint16 value)
{
    wxUint8 bytes[2];
    PutUint16(bytes, value);
    WriteRaw(bytes, sizeof bytes);
    return IsOk();
}

bool wxSerialize::SaveUint32(wxUint32 value)
{
    wxUint8 bytes[4];
    PutUint32(bytes, value);
    WriteRaw(bytes, sizeof bytes);
    return IsOk();
}

bool wxSerialize::SaveUint64(wxUint64 value)
{
    wxUint8 bytes[8];
    PutUint32(bytes, wxUint32(value >> 32));
    PutUint32(bytes + 4, wxUint32(value));
    WriteRaw(bytes, sizeof bytes);
    return IsOk();
}

bool wxSerialize::EncodeString(const wxString& value, int tag)
{
    const wchar_t* text = value.wx_str();
    const size_t length = value.length();
    size_t count = length;
    for (size_t i = 0; i < length; ++i)
        count += wxUint32(text[i]) >= 0x10000 && wxUint32(text[i]) <= 0x10FFFF ? 1 : 0;
    if (!CheckWriteCount(count, MaxStringUnits))
        return false;

    const size_t head = tag >= 0 ? 1 : 0;
    m_scratch.resize(head + 4 + 2 * count);
    wxUint8* out = m_scratch.data();
    if (head)
        *out++ = wxUint8(tag);
    PutUint32(out, wxUint32(count));
    out += 4;
    for (size_t i = 0; i < length; ++i)
    {
        const wxUint32 c = wxUint32(text[i]);
        if (c < 0xD800)
        {
            PutUint16(out, wxUint16(c));
            out += 2;
            continue;
        }
        wxUint16 units[2];
        const int n = EncodeUtf16(c, units);
        for (int k = 0; k < n; ++k, out += 2)
            PutUint16(out, units[k]);
    }
    return true;
}

bool wxSerialize::SaveString(const wxString& value)
{
    if (!CanStore())
        return IsOk();
    if (!EncodeString(value, -1))
        return false;
    WriteRaw(m_scratch.data(), m_scratch.size());
    return IsOk();
}

bool wxSerialize::LoadChar(wxUint8& value)
{
    wxUint8 byte;
    if (!ReadRaw(&byte, 1))
        return false;
    value = byte;
    return true;
}

bool wxSerialize::LoadBool(bool& value)
{
    wxUint8 byte;
    if (!LoadChar(byte))
        return false;
    value = byte != 0;
    return true;
}

bool wxSerialize::LoadUint16(wxUint16& value)
{
    wxUint8 bytes[2];
    if (!ReadRaw(bytes, sizeof bytes))
        return false;
    value = GetUint16(bytes);
    return true;
}

bool wxSerialize::LoadUint32(wxUint32& value)
{
    wxUint8 bytes[4];
    if (!ReadRaw(bytes, sizeof bytes))
        return false;
    value = GetUint32(bytes);
    return true;
}

bool wxSerialize::LoadUint64(wxUint64& value)
{
    wxUint8 bytes[8];
    if (!ReadRaw(bytes, sizeof bytes))
        return false;
    value = (wxUint64(GetUint32(bytes)) << 32) | GetUint32(bytes + 4);
    return true;
}

// One integer of the given width: 1 and 2 are zero-extended, 8 keeps its
// low 32 bits.
static bool LoadSizedInt(wxSerialize& ar, wxUint8 width, wxUint32& value)
{
    switch (width)
    {
    case 1:
    {
        wxUint8 v;
        if (!ar.LoadChar(v))
            return false;
        value = v;
        return true;
    }
    case 2:
    {
        wxUint16 v;
        if (!ar.LoadUint16(v))
            return false;
        value = v;
        return true;
    }
    case 4:
        return ar.LoadUint32(value);
    case 8:
    {
        wxUint64 v;
        if (!ar.LoadUint64(v))
            return false;
        value = wxUint32(v);
        return true;
    }
    default:
        ar.LogError(wxSerialize::ErrorIllegal, wxSerialize::MsgIntReadSize);
        return false;
    }
}

bool wxSerialize::LoadInt(int& value)
{
    wxUint8 width;
    wxUint32 v;
    if (!LoadChar(width) || !LoadSizedInt(*this, width, v))
        return false;
    value = wxInt32(v);
    return true;
}

bool wxSerialize::LoadIntInt(int& first, int& second)
{
    wxUint8 width;
    wxUint32 a, b;
    if (!LoadChar(width) || !LoadSizedInt(*this, width, a) || !LoadSizedInt(*this, width, b))
        return false;
    first = wxInt32(a);
    second = wxInt32(b);
    return true;
}

bool wxSerialize::LoadDouble(double& value)
{
    wxInt8 bytes[10];
    if (!ReadRaw(bytes, sizeof bytes))
        return false;
    value = wxConvertFromIeeeExtended(bytes);
    return true;
}

bool wxSerialize::LoadString(wxString& value)
{
    wxUint32 count;
    if (!LoadUint32(count) || !CheckCount(count, 2, MaxStringUnits))
        return false;

    // From a memory buffer the units are decoded where they lie (the count
    // is already checked against what is left) into this thread's decoding
    // buffer, and the text is copied once into the value, whose own storage
    // is reused when it is large enough.
    if (m_memoryInput && m_open && m_errorCode == ErrorNone && count > 0)
    {
        const wxUint8* units = static_cast<const wxUint8*>(m_memoryInput->GetBufferPos());
        std::wstring local;
        std::wstring& decoded = count <= KeptDecodeUnits ? t_decoded : local;
        decoded.resize(count);
        wxUint32 i = 0;
        // Text without surrogates, the common case, one unit a character.
        for (; i < count; ++i)
        {
            const wxUint32 unit = GetUint16(units + 2 * i);
            if (unit >= 0xD800 && unit <= 0xDFFF)
                break;
            decoded[i] = wchar_t(unit);
        }
        // The rest pairs its surrogates; the storage is already large enough.
        decoded.resize(i);
        Utf16Decoder decoder(decoded);
        for (; i < count; ++i)
            decoder.Put(wxUint16(GetUint16(units + 2 * i)));
        decoder.Finish();
        m_memoryInput->SetIntPosition(m_memoryInput->GetIntPosition() + size_t(count) * 2);
        value.assign(decoded.data(), decoded.size());
        return true;
    }

    std::wstring text;
    if (RemainingInput() >= 0)
        text.reserve(count); // the input holds at least 2 * count bytes

    // Read in bounded pieces, so that a count larger than the input fails
    // at its end instead of allocating for the count up front.
    Utf16Decoder decoder(text);
    std::vector<wxUint8>& bytes = m_scratch;
    bytes.resize(std::min<size_t>(size_t(count) * 2, ReadChunk));
    wxUint32 left = count;
    while (left > 0)
    {
        const wxUint32 n = std::min<wxUint32>(left, ReadChunk / 2);
        if (!ReadRaw(bytes.data(), size_t(n) * 2))
            return false;
        for (wxUint32 i = 0; i < n; ++i)
            decoder.Put(GetUint16(&bytes[2 * i]));
        left -= n;
    }
    decoder.Finish();
    value.assign(text.data(), text.size());
    return true;
}

bool wxSerialize::LoadArrayString(wxArrayString& value)
{
    wxUint32 count;
    // Every entry takes at least its 4-byte count.
    if (!LoadUint32(count) || !CheckCount(count, 4, MaxArrayCount))
        return false;

    wxArrayString list;
    for (wxUint32 i = 0; i < count; ++i)
    {
        wxString entry;
        if (!LoadString(entry))
            return false;
        list.Add(entry);
    }
    value = list;
    return true;
}

bool wxSerialize::LoadDateTime(wxDateTime& value)
{
    wxUint8 b[9];
    if (!ReadRaw(b, sizeof b))
        return false;
    const unsigned day = b[0];
    const unsigned month = b[1];
    const int year = GetUint16(b + 2);
    const unsigned hour = b[4];
    const unsigned minute = b[5];
    const unsigned second = b[6];
    const unsigned millisecond = GetUint16(b + 7);

    // Fields out of range (an invalid date is written as zeros) give the
    // invalid date.
    if (month > 11 || day < 1 ||
        day > wxDateTime::GetNumberOfDays(wxDateTime::Month(month), year) ||
        hour > 23 || minute > 59 || second > 59 || millisecond > 999)
    {
        value = wxInvalidDateTime;
        return true;
    }
    // The local time is turned into a moment by the C library, which looks
    // at the time-zone file every time; a record's dates are mostly the same
    // few, so this thread keeps the last second it turned, for as long as
    // the clock shows the same second. The moment of a whole second is a
    // whole number of seconds, so the milliseconds are added to it.
    LastDate& last = t_lastDate;
    const std::time_t now = std::time(nullptr);
    if (last.turnedAt != now || std::memcmp(b, last.fields, sizeof last.fields) != 0)
    {
        last.moment.Set(wxDateTime::wxDateTime_t(day), wxDateTime::Month(month), year,
                        wxDateTime::wxDateTime_t(hour), wxDateTime::wxDateTime_t(minute),
                        wxDateTime::wxDateTime_t(second), 0);
        std::memcpy(last.fields, b, sizeof last.fields);
        last.turnedAt = now;
    }
    value = last.moment.IsValid() ? wxDateTime(last.moment.GetValue() + wxLongLong(millisecond)) : last.moment;
    return true;
}

bool wxSerialize::Load(wxMemoryBuffer& buffer)
{
    wxUint32 length;
    if (!LoadUint32(length) || !CheckCount(length, 1, MaxRecordBytes))
        return false;

    // When the input's length is known the count is already checked against
    // it; otherwise the buffer grows only as bytes arrive.
    const bool checked = RemainingInput() >= 0;
    wxMemoryBuffer data(checked ? length : std::min<size_t>(length, ReadChunk));
    size_t done = 0;
    while (done < length)
    {
        const size_t n = checked ? length - done : std::min<size_t>(length - done, ReadChunk);
        if (data.GetBufSize() < done + n)
            data.SetBufSize(std::max(done + n, std::min<size_t>(length, data.GetBufSize() * 2)));
        if (!ReadRaw(static_cast<char*>(data.GetData()) + done, n))
            return false;
        done += n;
        data.SetDataLen(done);
    }
    buffer = data;
    return true;
}

// ---------------------------------------------------------------------------
// Tagged items

bool wxSerialize::LoadChunkHeader(wxUint8 expected)
{
    // The group markers "<" and ">" are never written: one found where a tag
    // belongs is as wrong as any other byte.
    wxUint8 tag;
    if (!ReadRaw(&tag, 1))
        return false;
    if (tag != expected)
    {
        LogError(ErrorIllegal, MsgWrongTag, GetHeaderName(expected), GetHeaderName(tag));
        return false;
    }
    return true;
}

bool wxSerialize::WriteItem(const wxUint8* bytes, size_t size)
{
    // A tag and its payload go out in one write; into a memory block with
    // room for it, straight.
    if (m_put && m_memoryOutput->GetBufferPos() == m_put && size_t(m_putEnd - m_put) >= size)
    {
        std::memcpy(m_put, bytes, size);
        Advance(reinterpret_cast<wxUint8*>(m_put) + size);
        return true;
    }
    WriteRaw(bytes, size);
    return IsOk();
}

bool wxSerialize::WriteBool(bool value)
{
    const wxUint8 bytes[2] = {TagBool, wxUint8(value ? 1 : 0)};
    return WriteItem(bytes, sizeof bytes);
}

bool wxSerialize::WriteUint8(wxUint8 value)
{
    const wxUint8 bytes[2] = {TagUint8, value};
    return WriteItem(bytes, sizeof bytes);
}

bool wxSerialize::WriteUint16(wxUint16 value)
{
    wxUint8 bytes[3] = {TagUint16};
    PutUint16(bytes + 1, value);
    return WriteItem(bytes, sizeof bytes);
}

bool wxSerialize::WriteUint32(wxUint32 value)
{
    wxUint8 bytes[5] = {TagUint32};
    PutUint32(bytes + 1, value);
    return WriteItem(bytes, sizeof bytes);
}

bool wxSerialize::WriteUint64(wxUint64 value)
{
    wxUint8 bytes[9] = {TagUint64};
    PutUint32(bytes + 1, wxUint32(value >> 32));
    PutUint32(bytes + 5, wxUint32(value));
    return WriteItem(bytes, sizeof bytes);
}

bool wxSerialize::WriteInt(int value)
{
    wxUint8 bytes[6] = {TagInt, 4};
    PutUint32(bytes + 2, wxUint32(value));
    return WriteItem(bytes, sizeof bytes);
}

bool wxSerialize::WriteIntInt(int first, int second)
{
    wxUint8 bytes[10] = {TagIntInt, 4};
    PutUint32(bytes + 2, wxUint32(first));
    PutUint32(bytes + 6, wxUint32(second));
    return WriteItem(bytes, sizeof bytes);
}

bool wxSerialize::WriteDouble(double value)
{
    wxUint8 bytes[11] = {TagDouble};
    wxConvertToIeeeExtended(value, reinterpret_cast<wxInt8*>(bytes + 1));
    return WriteItem(bytes, sizeof bytes);
}

bool wxSerialize::WriteString(const wxString& value)
{
    // Into a memory block the units go straight where they belong; a text
    // with a unit from U+D800 up takes the general way.
    const size_t length = value.length();
    if (length <= MaxStringUnits)
    {
        if (wxUint8* out = Reserve(5 + 2 * length))
        {
            const wchar_t* text = value.wx_str();
            wxUint8* units = out + 5;
            size_t i = 0;
            for (; i < length; ++i, units += 2)
            {
                const wxUint32 c = wxUint32(text[i]);
                if (c >= 0xD800)
                    break;
                units[0] = wxUint8(c >> 8);
                units[1] = wxUint8(c);
            }
            if (i == length)
            {
                out[0] = TagString;
                PutUint32(out + 1, wxUint32(length));
                Advance(units);
                return true;
            }
        }
    }
    if (CanStore() && EncodeString(value, TagString))
        return WriteItem(m_scratch.data(), m_scratch.size());
    return IsOk();
}

bool wxSerialize::WriteArrayString(const wxArrayString& value)
{
    if (!CanStore() || !CheckWriteCount(value.GetCount(), MaxArrayCount))
        return IsOk();
    if (SaveChar(TagArrayString) && SaveUint32(wxUint32(value.GetCount())))
    {
        for (const wxString& entry : value)
            if (!SaveString(entry))
                break;
    }
    return IsOk();
}

bool wxSerialize::WriteDateTime(const wxDateTime& value)
{
    // An invalid date, or one whose year does not fit, is written as zeros
    // and reads back as the invalid date.
    wxUint8 b[9] = {};
    if (value.IsValid())
    {
        const wxDateTime::Tm tm = value.GetTm(wxDateTime::TimeZone(wxDateTime::Local));
        if (tm.year >= 0 && tm.year <= 0xFFFF)
        {
            b[0] = wxUint8(tm.mday);
            b[1] = wxUint8(tm.mon);
            PutUint16(b + 2, wxUint16(tm.year));
            b[4] = wxUint8(tm.hour);
            b[5] = wxUint8(tm.min);
            b[6] = wxUint8(tm.sec);
            PutUint16(b + 7, wxUint16(tm.msec));
        }
    }
    if (CanStore() && SaveChar(TagDateTime))
        WriteRaw(b, sizeof b);
    return IsOk();
}

bool wxSerialize::Write(const wxMemoryBuffer& buffer)
{
    return WriteRecord(buffer.GetData(), buffer.GetDataLen());
}

bool wxSerialize::WriteRecord(const void* data, size_t size)
{
    if (!CanStore() || !CheckWriteCount(size, MaxRecordBytes))
        return IsOk();
    if (wxUint8* out = Reserve(5 + size))
    {
        out[0] = TagRecord;
        PutUint32(out + 1, wxUint32(size));
        if (size)
            std::memcpy(out + 5, data, size);
        Advance(out + 5 + size);
        return true;
    }
    if (SaveChar(TagRecord) && SaveUint32(wxUint32(size)))
        WriteRaw(data, size);
    return IsOk();
}

namespace
{
// An item read straight from a memory buffer (null when the archive reads
// another stream or has failed): its payload when the next byte is the tag
// and the whole payload is there (the reading position then moves past it),
// else null and nothing moves; the caller then reads it the slow way, which
// reports what is wrong. A sized item has a width byte after the tag and
// that many bytes for each value.
const wxUint8* TakeItem(wxStreamBuffer* memory, wxUint8 tag, size_t payload)
{
    if (!memory)
        return nullptr;
    const wxUint8* at = static_cast<const wxUint8*>(memory->GetBufferPos());
    if (memory->GetBytesLeft() < 1 + payload || at[0] != tag)
        return nullptr;
    memory->SetIntPosition(memory->GetIntPosition() + 1 + payload);
    return at + 1;
}

const wxUint8* TakeSizedItem(wxStreamBuffer* memory, wxUint8 tag, size_t values, wxUint8& width)
{
    if (!memory)
        return nullptr;
    const wxUint8* at = static_cast<const wxUint8*>(memory->GetBufferPos());
    const size_t left = memory->GetBytesLeft();
    if (left < 2 || at[0] != tag || (at[1] != 1 && at[1] != 2 && at[1] != 4 && at[1] != 8) ||
        left < 2 + values * at[1])
        return nullptr;
    width = at[1];
    memory->SetIntPosition(memory->GetIntPosition() + 2 + values * width);
    return at + 2;
}

// One integer of a sized item laid out in memory: 1 and 2 are zero-extended,
// 8 keeps its low 32 bits.
wxUint32 SizedIntAt(const wxUint8* p, wxUint8 width)
{
    switch (width)
    {
    case 1: return p[0];
    case 2: return GetUint16(p);
    case 4: return GetUint32(p);
    default: return GetUint32(p + 4);
    }
}
} // namespace

bool wxSerialize::ReadBool(bool& value)
{
    if (const wxUint8* p = TakeItem(m_open && m_errorCode == ErrorNone ? m_memoryInput : nullptr, TagBool, 1))
    {
        value = p[0] != 0;
        return true;
    }
    bool v;
    if (!LoadChunkHeader(TagBool) || !LoadBool(v) || !IsOk())
        return false;
    value = v;
    return true;
}

bool wxSerialize::ReadUint8(wxUint8& value)
{
    if (const wxUint8* p = TakeItem(m_open && m_errorCode == ErrorNone ? m_memoryInput : nullptr, TagUint8, 1))
    {
        value = p[0];
        return true;
    }
    wxUint8 v;
    if (!LoadChunkHeader(TagUint8) || !LoadChar(v) || !IsOk())
        return false;
    value = v;
    return true;
}

bool wxSerialize::ReadUint16(wxUint16& value)
{
    if (const wxUint8* p = TakeItem(m_open && m_errorCode == ErrorNone ? m_memoryInput : nullptr, TagUint16, 2))
    {
        value = GetUint16(p);
        return true;
    }
    wxUint16 v;
    if (!LoadChunkHeader(TagUint16) || !LoadUint16(v) || !IsOk())
        return false;
    value = v;
    return true;
}

bool wxSerialize::ReadUint32(wxUint32& value)
{
    if (const wxUint8* p = TakeItem(m_open && m_errorCode == ErrorNone ? m_memoryInput : nullptr, TagUint32, 4))
    {
        value = GetUint32(p);
        return true;
    }
    wxUint32 v;
    if (!LoadChunkHeader(TagUint32) || !LoadUint32(v) || !IsOk())
        return false;
    value = v;
    return true;
}

bool wxSerialize::ReadUint64(wxUint64& value)
{
    wxUint64 v;
    if (!LoadChunkHeader(TagUint64) || !LoadUint64(v) || !IsOk())
        return false;
    value = v;
    return true;
}

bool wxSerialize::ReadInt(int& value)
{
    wxUint8 width;
    if (const wxUint8* p = TakeSizedItem(m_open && m_errorCode == ErrorNone ? m_memoryInput : nullptr, TagInt, 1, width))
    {
        value = wxInt32(SizedIntAt(p, width));
        return true;
    }
    int v;
    if (!LoadChunkHeader(TagInt) || !LoadInt(v) || !IsOk())
        return false;
    value = v;
    return true;
}

bool wxSerialize::ReadIntInt(int& first, int& second)
{
    wxUint8 width;
    if (const wxUint8* p = TakeSizedItem(m_open && m_errorCode == ErrorNone ? m_memoryInput : nullptr, TagIntInt, 2, width))
    {
        first = wxInt32(SizedIntAt(p, width));
        second = wxInt32(SizedIntAt(p + width, width));
        return true;
    }
    int a, b;
    if (!LoadChunkHeader(TagIntInt) || !LoadIntInt(a, b) || !IsOk())
        return false;
    first = a;
    second = b;
    return true;
}

bool wxSerialize::ReadDouble(double& value)
{
    double v;
    if (!LoadChunkHeader(TagDouble) || !LoadDouble(v) || !IsOk())
        return false;
    value = v;
    return true;
}

bool wxSerialize::ReadString(wxString& value)
{
    // From a memory buffer, a text the same as the value's (a default read
    // over itself) leaves the value as it is.
    if (m_memoryInput && m_open && m_errorCode == ErrorNone)
    {
        const wxUint8* at = static_cast<const wxUint8*>(m_memoryInput->GetBufferPos());
        const size_t left = m_memoryInput->GetBytesLeft();
        const size_t length = value.length();
        if (length <= MaxStringUnits && left >= 5 && at[0] == TagString && GetUint32(at + 1) == length &&
            left - 5 >= 2 * length)
        {
            const wchar_t* chars = value.wx_str();
            size_t i = 0;
            for (; i < length; ++i)
            {
                const wxUint32 c = wxUint32(chars[i]);
                if (c >= 0xD800 || GetUint16(at + 5 + 2 * i) != c)
                    break;
            }
            if (i == length)
            {
                m_memoryInput->SetIntPosition(m_memoryInput->GetIntPosition() + 5 + 2 * length);
                return true;
            }
        }
    }
    // From memory the text goes straight into the value: once the count is
    // read and checked nothing can fail.
    if (TakeItem(m_open && m_errorCode == ErrorNone ? m_memoryInput : nullptr, TagString, 0))
        return LoadString(value);
    wxString v;
    if (!LoadChunkHeader(TagString) || !LoadString(v) || !IsOk())
        return false;
    // Into the value's own storage, as from memory: a value kept from one
    // read to the next keeps what it has grown to, whatever it reads from.
    value.assign(v.wx_str(), v.length());
    return true;
}

bool wxSerialize::ReadArrayString(wxArrayString& value)
{
    wxArrayString v;
    if (!LoadChunkHeader(TagArrayString) || !LoadArrayString(v) || !IsOk())
        return false;
    value.swap(v);
    return true;
}

bool wxSerialize::ReadDateTime(wxDateTime& value)
{
    wxDateTime v;
    if (!LoadChunkHeader(TagDateTime) || !LoadDateTime(v) || !IsOk())
        return false;
    value = v;
    return true;
}

bool wxSerialize::Read(wxMemoryBuffer& buffer)
{
    wxMemoryBuffer v;
    if (!LoadChunkHeader(TagRecord) || !Load(v) || !IsOk())
        return false;
    buffer = v;
    return true;
}

bool wxSerialize::ReadRecord(const wxUint8*& data, size_t& size)
{
    if (!LoadChunkHeader(TagRecord))
        return false;
    // From a memory buffer the bytes stay where they are; the length is
    // checked against what is left first, as Load checks it.
    if (m_memoryInput)
    {
        wxUint32 length;
        if (!LoadUint32(length) || !CheckCount(length, 1, MaxRecordBytes))
            return false;
        if (!m_open || m_errorCode != ErrorNone || m_memoryInput->GetBytesLeft() < length)
        {
            Fail(ErrorEndOfStream, MsgEndOfStream);
            return false;
        }
        data = static_cast<const wxUint8*>(m_memoryInput->GetBufferPos());
        size = length;
        m_memoryInput->SetIntPosition(m_memoryInput->GetIntPosition() + length);
        return IsOk();
    }
    wxMemoryBuffer v;
    if (!Load(v) || !IsOk())
        return false;
    const wxUint8* bytes = static_cast<const wxUint8*>(v.GetData());
    m_scratch.assign(bytes, bytes + v.GetDataLen());
    data = m_scratch.data();
    size = m_scratch.size();
    return true;
}

namespace
{
// Colours ReadColour keeps to share.
constexpr size_t KeptColours = 16;
} // namespace

void wxSerialize::ReadColour(wxUint8 red, wxUint8 green, wxUint8 blue, wxColour& colour)
{
    const auto holds = [red, green, blue](const wxColour& known) {
        return known.IsOk() && known.Red() == red && known.Green() == green && known.Blue() == blue &&
               known.Alpha() == wxALPHA_OPAQUE;
    };
    for (const wxColour& known : m_colours)
    {
        if (holds(known))
        {
            if (colour.GetRefData() != known.GetRefData())
                colour = known;
            return;
        }
    }
    if (!holds(colour))
        colour = wxColour(red, green, blue, wxALPHA_OPAQUE);
    // A record of many colours shares its first few.
    if (m_colours.size() < KeptColours)
        m_colours.push_back(colour);
}

// ---------------------------------------------------------------------------
// Operators

wxSerialize& wxSerialize::operator<<(unsigned char value) { WriteUint8(value); return *this; }
wxSerialize& wxSerialize::operator<<(unsigned short value) { WriteUint16(value); return *this; }
wxSerialize& wxSerialize::operator<<(unsigned int value) { WriteUint32(value); return *this; }
wxSerialize& wxSerialize::operator<<(unsigned long long value) { WriteUint64(value); return *this; }
wxSerialize& wxSerialize::operator<<(int value) { WriteInt(value); return *this; }
wxSerialize& wxSerialize::operator<<(const wxString& value) { WriteString(value); return *this; }
wxSerialize& wxSerialize::operator<<(const wxArrayString& value) { WriteArrayString(value); return *this; }
wxSerialize& wxSerialize::operator<<(const wchar_t* value) { WriteString(wxString(value)); return *this; }
wxSerialize& wxSerialize::operator<<(bool value) { WriteBool(value); return *this; }
wxSerialize& wxSerialize::operator<<(double value) { WriteDouble(value); return *this; }
wxSerialize& wxSerialize::operator<<(const wxDateTime& value) { WriteDateTime(value); return *this; }
wxSerialize& wxSerialize::operator<<(const wxSize& value) { WriteIntInt(value.x, value.y); return *this; }
wxSerialize& wxSerialize::operator<<(const wxPoint& value) { WriteIntInt(value.x, value.y); return *this; }

wxSerialize& wxSerialize::operator>>(unsigned char& value) { ReadUint8(value); return *this; }
wxSerialize& wxSerialize::operator>>(unsigned short& value) { ReadUint16(value); return *this; }
wxSerialize& wxSerialize::operator>>(unsigned int& value) { ReadUint32(value); return *this; }

wxSerialize& wxSerialize::operator>>(unsigned long long& value)
{
    wxUint64 v;
    if (ReadUint64(v))
        value = v;
    return *this;
}

wxSerialize& wxSerialize::operator>>(int& value) { ReadInt(value); return *this; }
wxSerialize& wxSerialize::operator>>(wxString& value) { ReadString(value); return *this; }
wxSerialize& wxSerialize::operator>>(wxArrayString& value) { ReadArrayString(value); return *this; }
wxSerialize& wxSerialize::operator>>(bool& value) { ReadBool(value); return *this; }
wxSerialize& wxSerialize::operator>>(double& value) { ReadDouble(value); return *this; }
wxSerialize& wxSerialize::operator>>(wxDateTime& value) { ReadDateTime(value); return *this; }
wxSerialize& wxSerialize::operator>>(wxSize& value) { ReadIntInt(value.x, value.y); return *this; }
wxSerialize& wxSerialize::operator>>(wxPoint& value) { ReadIntInt(value.x, value.y); return *this; }

// ---------------------------------------------------------------------------
// Shared records

void SerializeColor(wxSerialize& archive, wxColour& colour)
{
    if (archive.IsStoring())
    {
        const bool valid = colour.IsOk();
        archive.WriteBool(valid);
        archive.WriteUint8(valid ? colour.Red() : 0);
        archive.WriteUint8(valid ? colour.Green() : 0);
        archive.WriteUint8(valid ? colour.Blue() : 0);
        return;
    }

    bool valid;
    wxUint8 red, green, blue;
    if (!archive.ReadBool(valid) || !archive.ReadUint8(red) || !archive.ReadUint8(green) ||
        !archive.ReadUint8(blue))
        return;
    if (valid)
        archive.ReadColour(red, green, blue, colour);
    else if (colour.IsOk())
        colour = wxNullColour;
}

void SerializeStringArray(wxSerialize& archive, wxArrayString& array)
{
    if (archive.IsStoring())
    {
        archive.WriteInt(int(array.GetCount()));
        for (const wxString& entry : array)
            archive.WriteString(entry);
        return;
    }

    array.Clear();
    int count;
    if (!archive.ReadInt(count))
        return;
    if (count < 0 || wxUint32(count) > wxSerialize::MaxArrayCount)
    {
        archive.LogError(wxSerialize::ErrorIllegal, wxSerialize::MsgRecordSize);
        return;
    }
    // Stop at the first failure: the count alone reserves nothing.
    for (int i = 0; i < count; ++i)
    {
        wxString entry;
        if (!archive.ReadString(entry))
            break;
        array.Add(entry);
    }
}
