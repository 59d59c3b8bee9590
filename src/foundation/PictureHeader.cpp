#include "foundation/PictureHeader.h"

#include "foundation/BmpDecoder.h"
#include "foundation/ContentHash.h"
#include "foundation/JpegDecoder.h"
#include "foundation/PictureVerdictStore.h"
#include "foundation/PngDecoder.h"
#include "foundation/ShadowBlur.h"
#include "platform/ProcessorCount.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/imaggif.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stream.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace
{
bool ReadBytes(wxInputStream& stream, void* buffer, size_t count)
{
    stream.Read(buffer, count);
    return stream.LastRead() == count;
}

bool ReadByte(wxInputStream& stream, unsigned char& byte)
{
    return ReadBytes(stream, &byte, 1);
}

bool SkipBytes(wxInputStream& stream, size_t count)
{
    unsigned char buffer[4096];
    while (count > 0)
    {
        const size_t part = count < sizeof(buffer) ? count : sizeof(buffer);
        if (!ReadBytes(stream, buffer, part))
            return false;
        count -= part;
    }
    return true;
}

// A GIF chain of sub-blocks: each a length byte and that many bytes, up to
// a length of 0.
bool SkipSubBlocks(wxInputStream& stream)
{
    unsigned char count = 0;
    do
    {
        if (!ReadByte(stream, count) || !SkipBytes(stream, count))
            return false;
    } while (count != 0);
    return true;
}

unsigned BigEndian16(const unsigned char* bytes)
{
    return (unsigned(bytes[0]) << 8) | bytes[1];
}

unsigned LittleEndian16(const unsigned char* bytes)
{
    return (unsigned(bytes[1]) << 8) | bytes[0];
}

std::uint32_t BigEndian32(const unsigned char* bytes)
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8)
           | bytes[3];
}

// The GIF decoder reads every frame of an animated GIF ("89a"); the same
// bytes with the version "87a" make it stop after the first frame, which is
// all a picture shows.
class StillGifStream : public wxInputStream
{
public:
    explicit StillGifStream(wxInputStream& source)
        : m_source(source)
        , m_start(source.TellI())
    {
    }

    bool IsSeekable() const override { return m_source.IsSeekable(); }

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        const wxFileOffset at = m_source.TellI() - m_start;
        m_source.Read(buffer, size);
        const size_t count = m_source.LastRead();
        unsigned char* bytes = static_cast<unsigned char*>(buffer);
        static const char version[] = "87a";
        for (wxFileOffset offset = std::max<wxFileOffset>(at, 3); offset < 6 && offset < at + wxFileOffset(count);
             ++offset)
            bytes[offset - at] = static_cast<unsigned char>(version[offset - 3]);
        if (count < size)
            m_lasterror = m_source.Eof() ? wxSTREAM_EOF : wxSTREAM_READ_ERROR;
        return count;
    }

    wxFileOffset OnSysSeek(wxFileOffset position, wxSeekMode mode) override
    {
        if (mode == wxFromStart)
            position += m_start;
        const wxFileOffset reached = m_source.SeekI(position, mode);
        return reached == wxInvalidOffset ? wxInvalidOffset : reached - m_start;
    }

    wxFileOffset OnSysTell() const override
    {
        const wxFileOffset at = m_source.TellI();
        return at == wxInvalidOffset ? wxInvalidOffset : at - m_start;
    }

private:
    wxInputStream& m_source;
    wxFileOffset m_start;
};

// Refused pictures already reported, so that a picture drawn again and
// again is reported once while the program runs, however its path is
// spelled.
std::mutex g_reportedMutex;
std::set<wxString> g_reported;

wxString ReportedName(const wxString& path)
{
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    return name.GetFullPath();
}

bool FirstReport(const wxString& path)
{
    const wxString name = ReportedName(path);
    std::lock_guard<std::mutex> lock(g_reportedMutex);
    return g_reported.insert(name).second;
}

} // namespace

bool PictureRefusalReported(const wxString& path)
{
    const wxString name = ReportedName(path);
    std::lock_guard<std::mutex> lock(g_reportedMutex);
    return g_reported.count(name) != 0;
}

namespace
{
// The bound that refuses a picture over the bounds: its pixels, a side, or
// (within both) the memory its decode would take.
enum class PictureBound
{
    Pixels,
    Side,
    Memory
};

PictureBound RefusingBound(const wxString& path, long long maxPixels, wxSize& size)
{
    CPictureHeader header;
    wxLogNull quiet;
    wxFFileInputStream stream(path);
    size = stream.IsOk() && header.Read(stream) ? header.Size : wxSize();
    if (size.x <= 0 || header.Pixels > maxPixels)
        return PictureBound::Pixels;
    if (size.x > MaxPaintSide || size.y > MaxPaintSide)
        return PictureBound::Side;
    return PictureBound::Memory;
}

constexpr unsigned long long MaxDecodeMegabytes = MaxDecodeBytes >> 20;

void ReportRefused(const wxString& path)
{
    if (!FirstReport(path))
        return;
    wxSize size;
    switch (RefusingBound(path, MaxPaintPixels, size))
    {
    case PictureBound::Pixels:
        wxLogWarning(_("The picture \"%s\" has more than %lld pixels and is not shown."), path, MaxPaintPixels);
        break;
    case PictureBound::Side:
        wxLogWarning(_("The picture \"%s\" is wider or higher than %d pixels and is not shown."), path, MaxPaintSide);
        break;
    case PictureBound::Memory:
        wxLogWarning(_("The picture \"%s\" needs more than %llu MB of memory to decode and is not shown."), path,
                     MaxDecodeMegabytes);
        break;
    }
}

void ReportDamaged(const wxString& path)
{
    if (FirstReport(path))
        wxLogWarning("%s", DamagedPictureText(path));
}

// A GIF frame's image data: a chain of sub-blocks holding LZW codes that
// start one bit wider than the code size and grow to 12 bits as the table
// fills. The decoder follows a code's table entries without asking whether
// they were ever filled, so a code that names no root, clear or end code,
// entry made so far or the entry made next (the only one a code may name
// before it exists) makes it read memory it never wrote. Codes after the
// frame's last pixel are never decoded, and the end of the chain ends the
// codes as an end code does. A pixel beyond the colours of the frame's table
// takes its colour from memory the decoder never wrote, and so do the
// pixels after codes that end too early: the first is damage, the second a
// frame cut short.
enum class GifCodes
{
    Sound,
    Short, // whole, but too few pixels
    CutShort,
    Damaged
};

GifCodes CheckGifCodes(wxInputStream& stream, unsigned codeSize, long long pixels, unsigned colours)
{
    constexpr unsigned MaxCodeBits = 12;
    constexpr unsigned TableSize = 1u << MaxCodeBits;
    const unsigned clear = 1u << codeSize;
    const unsigned end = clear + 1;
    unsigned bits = codeSize + 1;
    unsigned next = clear + 2; // the entry the next code makes
    long previous = -1; // none since the start or the last clear code
    // Pixels each entry stands for; a root stands for one.
    std::vector<std::uint16_t> lengths(TableSize, 1);
    long long decoded = 0;
    bool ended = false;
    std::uint32_t held = 0;
    unsigned heldBits = 0;
    unsigned char block[255];
    for (;;)
    {
        unsigned char count = 0;
        if (!ReadByte(stream, count) || !ReadBytes(stream, block, count))
            return GifCodes::CutShort;
        if (count == 0)
            return decoded >= pixels ? GifCodes::Sound : GifCodes::Short;
        for (unsigned i = 0; i < count && !ended; ++i)
        {
            held |= std::uint32_t(block[i]) << heldBits;
            heldBits += 8;
            while (heldBits >= bits && !ended)
            {
                const unsigned code = held & ((1u << bits) - 1);
                held >>= bits;
                heldBits -= bits;
                if (code == end)
                {
                    ended = true;
                    break;
                }
                if (code == clear)
                {
                    bits = codeSize + 1;
                    next = clear + 2;
                    previous = -1;
                    continue;
                }
                if (code < clear && code >= colours)
                    return GifCodes::Damaged;
                unsigned length = 1;
                if (previous < 0)
                {
                    if (code >= clear)
                        return GifCodes::Damaged;
                }
                else
                {
                    if (code > next)
                        return GifCodes::Damaged;
                    const unsigned made = lengths[static_cast<unsigned>(previous)] + 1u;
                    length = code == next ? made : lengths[code];
                    if (next < TableSize)
                    {
                        lengths[next] = static_cast<std::uint16_t>(made);
                        ++next;
                        if (next >= (1u << bits) && bits < MaxCodeBits)
                            ++bits;
                    }
                }
                previous = static_cast<long>(code);
                decoded += length;
                if (decoded >= pixels)
                    ended = true;
            }
        }
    }
}

// After the first frame of a GIF: true when the decoder finds no further
// frame, reading the blocks as it does (bytes that start no block passed
// over, a graphic control extension six bytes, other extensions chains of
// sub-blocks) up to the trailer or the end of the bytes.
bool HasNoFurtherGifFrame(wxInputStream& stream)
{
    for (;;)
    {
        unsigned char type = 0;
        if (!ReadByte(stream, type) || type == 0x3B)
            return true;
        if (type == 0x2C)
            return false;
        if (type != 0x21)
            continue;
        unsigned char label = 0;
        if (!ReadByte(stream, label))
            return true;
        if (label == 0xF9 ? !SkipBytes(stream, 6) : !SkipSubBlocks(stream))
            return true;
    }
}
} // namespace

bool CPictureHeader::Read(wxInputStream& stream)
{
    Type = wxBITMAP_TYPE_INVALID;
    Size = wxSize();
    Pixels = 0;
    Damaged = false;
    Incomplete = false;

    unsigned char magic[2];
    if (!ReadBytes(stream, magic, 2))
        return false;
    bool known = false;
    wxBitmapType type = wxBITMAP_TYPE_INVALID;
    if (magic[0] == 0x89 && magic[1] == 'P')
    {
        type = wxBITMAP_TYPE_PNG;
        known = ReadPng(stream);
    }
    else if (magic[0] == 0xFF && magic[1] == 0xD8)
    {
        type = wxBITMAP_TYPE_JPEG;
        known = ReadJpeg(stream);
    }
    else if (magic[0] == 'G' && magic[1] == 'I')
    {
        type = wxBITMAP_TYPE_GIF;
        known = ReadGif(stream);
    }
    else if (magic[0] == 'B' && magic[1] == 'M')
    {
        type = wxBITMAP_TYPE_BMP;
        known = ReadBmp(stream);
        // A BMP whose headers no browser reads cannot be shown anywhere.
        Damaged = !known;
    }
    else if (magic[0] == '/' && magic[1] == '*')
    {
        type = wxBITMAP_TYPE_XPM;
        known = ReadXpm(stream);
    }
    if (!known || Size.x <= 0 || Size.y <= 0)
    {
        Size = wxSize();
        Pixels = 0;
        return false;
    }
    Type = type;
    return true;
}

bool CPictureHeader::IsPaintable() const
{
    return Type != wxBITMAP_TYPE_INVALID && Pixels <= MaxPaintPixels;
}

// The rest of the signature, then the first chunk, which must be the image
// header: its length 13, "IHDR", the width and the height.
bool CPictureHeader::ReadPng(wxInputStream& stream)
{
    unsigned char bytes[22];
    if (!ReadBytes(stream, bytes, sizeof(bytes)) || std::memcmp(bytes, "NG\r\n\x1a\n", 6) != 0
        || BigEndian32(bytes + 6) != 13 || std::memcmp(bytes + 10, "IHDR", 4) != 0)
        return false;
    const std::uint32_t width = BigEndian32(bytes + 14);
    const std::uint32_t height = BigEndian32(bytes + 18);
    if (width > INT_MAX || height > INT_MAX)
        return false;
    Size = wxSize(static_cast<int>(width), static_cast<int>(height));
    Pixels = static_cast<long long>(width) * height;
    return true;
}

// Segments up to the first frame header (SOF0 to SOF15 but DHT, JPG and DAC),
// which holds the height and the width. Anything but a marker where one must
// stand, or image data before a frame header, is malformed.
bool CPictureHeader::ReadJpeg(wxInputStream& stream)
{
    for (;;)
    {
        unsigned char byte = 0;
        if (!ReadByte(stream, byte) || byte != 0xFF)
            return false;
        do
        {
            if (!ReadByte(stream, byte))
                return false;
        } while (byte == 0xFF);
        const unsigned char marker = byte;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (marker == 0x00 || marker == 0xD8 || marker == 0xD9 || marker == 0xDA)
            return false;

        unsigned char length[2];
        if (!ReadBytes(stream, length, 2))
            return false;
        const unsigned segment = BigEndian16(length);
        if (segment < 2)
            return false;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (!frame)
        {
            if (!SkipBytes(stream, segment - 2))
                return false;
            continue;
        }
        unsigned char header[5];
        if (segment < 2 + sizeof(header) || !ReadBytes(stream, header, sizeof(header)))
            return false;
        const int height = static_cast<int>(BigEndian16(header + 1));
        const int width = static_cast<int>(BigEndian16(header + 3));
        Size = wxSize(width, height);
        Pixels = static_cast<long long>(width) * height;
        return true;
    }
}

// The logical screen, then the blocks up to the first image descriptor, read
// as the decoder reads them: bytes that start no block are passed over, a
// graphic control extension is six bytes, other extensions are chains of
// sub-blocks. Decoding stops after that first frame (StillGifStream), and
// the decoder refuses a frame larger than the screen. The frame's codes are
// checked here (CheckGifCodes): the decoder trusts them.
bool CPictureHeader::ReadGif(wxInputStream& stream)
{
    unsigned char header[11];
    if (!ReadBytes(stream, header, sizeof(header)) || header[0] != 'F' || header[1] != '8'
        || (header[2] != '7' && header[2] != '9') || header[3] != 'a')
        return false;
    const int screenWidth = static_cast<int>(LittleEndian16(header + 4));
    const int screenHeight = static_cast<int>(LittleEndian16(header + 6));
    if (screenWidth == 0 || screenHeight == 0)
        return false;
    // From here a read that finds the file's end finds a picture cut short:
    // damaged, as a PNG or JPEG cut short is.
    const auto cutShort = [this]() {
        Damaged = true;
        return false;
    };
    const unsigned char flags = header[8];
    if ((flags & 0x80) && !SkipBytes(stream, 3u << ((flags & 0x07) + 1)))
        return cutShort();

    for (;;)
    {
        unsigned char type = 0;
        if (!ReadByte(stream, type))
            return cutShort();
        if (type == 0x3B)
            return false;
        if (type == 0x21)
        {
            unsigned char label = 0;
            if (!ReadByte(stream, label))
                return cutShort();
            if (label == 0xF9)
            {
                if (!SkipBytes(stream, 6))
                    return cutShort();
                continue;
            }
            if (!SkipSubBlocks(stream))
                return cutShort();
        }
        else if (type == 0x2C)
        {
            unsigned char descriptor[9];
            if (!ReadBytes(stream, descriptor, sizeof(descriptor)))
                return cutShort();
            const int width = static_cast<int>(LittleEndian16(descriptor + 4));
            const int height = static_cast<int>(LittleEndian16(descriptor + 6));
            if (width > screenWidth || height > screenHeight)
                return false;
            // The image data: the code size, which the decoder shifts by
            // unchecked (a GIF never needs more than 8 bits), then a chain of
            // sub-blocks, which the decoder reads past the end of the file
            // when it is cut short.
            const unsigned char local = descriptor[8];
            unsigned char codeSize = 0;
            if (((local & 0x80) && !SkipBytes(stream, 3u << ((local & 0x07) + 1))) || !ReadByte(stream, codeSize))
                return cutShort();
            if (codeSize < 1 || codeSize > 8)
                return false;
            const unsigned colours = (local & 0x80) ? 2u << (local & 0x07) : (flags & 0x80) ? 2u << (flags & 0x07) : 0;
            const GifCodes codes
                = CheckGifCodes(stream, codeSize, static_cast<long long>(width) * height, colours);
            if (codes == GifCodes::CutShort || codes == GifCodes::Damaged)
                return cutShort();
            Incomplete = codes == GifCodes::Short;
            Size = wxSize(width, height);
            // The decoder's frame is never larger than the screen: bounding
            // the screen too keeps any frame it finds within the bound.
            Pixels = std::max(static_cast<long long>(width) * height,
                              static_cast<long long>(screenWidth) * screenHeight);
            return true;
        }
    }
}

// The headers as the program's own decoder reads them (CBmpDecoder).
bool CPictureHeader::ReadBmp(wxInputStream& stream)
{
    CBmpDecoder::Layout layout;
    if (!CBmpDecoder::ReadLayout(stream, layout))
        return false;
    Size = wxSize(layout.width, layout.height);
    Pixels = static_cast<long long>(layout.width) * layout.height;
    return true;
}

// The first string outside comments holds "width height colours
// characters-per-pixel". Text the decoder could read another way (a quote
// mark, an escaped quote, a NUL byte, an unclosed comment) is malformed.
bool CPictureHeader::ReadXpm(wxInputStream& stream)
{
    // The signature comment, "/* XPM */", has begun with the magic bytes.
    constexpr size_t MaxHeaderBytes = 64 * 1024;
    std::string text("/*");
    text.reserve(1024);
    unsigned char byte = 0;
    bool inComment = true;
    bool inString = false;
    std::string values;
    while (text.size() < MaxHeaderBytes)
    {
        if (!ReadByte(stream, byte) || byte == 0)
            return false;
        text.push_back(static_cast<char>(byte));
        if (inComment)
        {
            if (text.size() >= 4 && byte == '/' && text[text.size() - 2] == '*')
                inComment = false;
            continue;
        }
        if (inString)
        {
            if (byte == '\\')
                return false;
            if (byte == '"')
                break;
            values.push_back(static_cast<char>(byte));
            continue;
        }
        if (byte == '\'')
            return false;
        if (byte == '"')
            inString = true;
        else if (byte == '*' && text[text.size() - 2] == '/')
            inComment = true;
    }
    if (!inString || byte != '"' || text.compare(0, 9, "/* XPM */") != 0)
        return false;

    long long numbers[2] = {0, 0};
    size_t at = 0;
    for (long long& number : numbers)
    {
        while (at < values.size() && (values[at] == ' ' || values[at] == '\t'))
            ++at;
        if (at >= values.size() || values[at] < '0' || values[at] > '9')
            return false;
        for (; at < values.size() && values[at] >= '0' && values[at] <= '9'; ++at)
        {
            number = number * 10 + (values[at] - '0');
            if (number > INT_MAX)
                return false;
        }
    }
    Size = wxSize(static_cast<int>(numbers[0]), static_cast<int>(numbers[1]));
    Pixels = numbers[0] * numbers[1];
    return true;
}

namespace
{
// The toolkit's own GIF decoder, called here only, after the check of its
// codes: the handler registered for the kind leads back to this code.
bool ToolkitDecodeGif(wxImage& image, wxInputStream& stream)
{
    static wxImageHandler* const gif = new wxGIFHandler;
    return gif->LoadFile(&image, stream, false, 0);
}

// LoadBoundedPicture for a stream; damaged tells a picture whose data the
// header check or the decoder found damaged. With checkOnly the picture is
// only checked, which reads and refuses the same: a PNG's rows are read
// without making its pixels, a JPEG is decoded at an eighth of its size, a
// BMP's headers are read and its rows counted; the image is then not the
// picture.
bool LoadPicture(wxImage& image, wxInputStream& stream, wxBitmapType type, int maxSide, bool* refused,
                 bool* damaged, bool checkOnly = false, long long maxPixels = MaxPaintPixels)
{
    image.Destroy();
    if (refused)
        *refused = false;
    if (damaged)
        *damaged = false;
    // The toolkit's decoders log their own errors; a picture that cannot be
    // read is an ordinary "false" for callers.
    wxLogNull quiet;
    const wxFileOffset start = stream.TellI();
    CPictureHeader header;
    if (!header.Read(stream) || (type != wxBITMAP_TYPE_ANY && type != header.Type))
    {
        if (damaged)
            *damaged = header.Damaged;
        return false;
    }
    // Pages never show this kind: no site picture needs its decoder.
    if (header.Type == wxBITMAP_TYPE_XPM)
        return false;
    if (header.Pixels > maxPixels || header.Size.x > MaxPaintSide || header.Size.y > MaxPaintSide
        || (maxSide > 0 && (header.Size.x > maxSide || header.Size.y > maxSide)))
    {
        if (refused)
            *refused = true;
        return false;
    }
    if (header.Incomplete)
    {
        if (damaged)
            *damaged = true;
        return false;
    }
    // The picture checked is the picture decoded.
    if (stream.SeekI(start) != start)
        return false;
    const long long bound
        = maxSide > 0 ? std::min<long long>(maxPixels, static_cast<long long>(maxSide) * maxSide) : maxPixels;
    bool decoderRefused = false;
    bool decoderDamaged = false;
    switch (header.Type)
    {
    case wxBITMAP_TYPE_PNG:
    {
        const CPngDecoder::Result result =
            checkOnly ? CPngDecoder::Check(stream, bound) : CPngDecoder::Decode(stream, image, bound);
        if (checkOnly && result == CPngDecoder::Result::Decoded)
            return true;
        decoderRefused = result == CPngDecoder::Result::TooLarge;
        decoderDamaged = result == CPngDecoder::Result::Damaged;
        break;
    }
    case wxBITMAP_TYPE_JPEG:
    {
        const CJpegDecoder::Result result = CJpegDecoder::Decode(stream, image, bound, checkOnly ? 8 : 1);
        decoderRefused = result == CJpegDecoder::Result::TooLarge;
        decoderDamaged = result == CJpegDecoder::Result::Damaged;
        break;
    }
    case wxBITMAP_TYPE_GIF:
    {
        // Its codes are checked (CPictureHeader::ReadGif).
        StillGifStream still(stream);
        ToolkitDecodeGif(image, still);
        decoderDamaged = !image.IsOk();
        break;
    }
    default:
    {
        const CBmpDecoder::Result result
            = checkOnly ? CBmpDecoder::Check(stream, bound) : CBmpDecoder::Decode(stream, image, bound);
        if (checkOnly && result == CBmpDecoder::Result::Decoded)
            return true;
        decoderRefused = result == CBmpDecoder::Result::TooLarge;
        decoderDamaged = result == CBmpDecoder::Result::Damaged;
        break;
    }
    }
    if (image.IsOk() && maxSide > 0 && (image.GetWidth() > maxSide || image.GetHeight() > maxSide))
    {
        decoderRefused = true;
        image.Destroy();
    }
    if (!image.IsOk())
    {
        image.Destroy();
        if (refused)
            *refused = decoderRefused;
        if (damaged)
            *damaged = decoderDamaged && !decoderRefused;
        return false;
    }
    return true;
}

// The picture in a file, loaded (or with checkOnly only checked) by
// LoadPicture without reporting.
bool LoadPictureFile(wxImage& image, const wxString& path, wxBitmapType type, bool& refused, bool& damaged,
                     bool checkOnly = false, long long maxPixels = MaxPaintPixels)
{
    image.Destroy();
    refused = false;
    damaged = false;
    if (path.empty() || !wxFileExists(path))
        return false;
    wxLogNull quiet;
    wxFFileInputStream file(path);
    return file.IsOk() && LoadPicture(image, file, type, 0, &refused, &damaged, checkOnly, maxPixels);
}
} // namespace

bool LoadBoundedPicture(wxImage& image, wxInputStream& stream, wxBitmapType type, int maxSide, bool* refused)
{
    return LoadPicture(image, stream, type, maxSide, refused, nullptr);
}

bool IsPaintablePicture(const void* data, size_t size, wxBitmapType type)
{
    if (!data || size == 0)
        return false;
    // The check refuses what a load refuses, making no pixels it need not.
    wxMemoryInputStream stream(data, size);
    wxImage image;
    if (!LoadPicture(image, stream, type, 0, nullptr, nullptr, true))
        return false;
    if (type != wxBITMAP_TYPE_GIF)
        return true;
    // A text keeps still pictures only.
    CPictureHeader header;
    return stream.SeekI(0) == 0 && header.Read(stream) && HasNoFurtherGifFrame(stream);
}

bool LoadBoundedPicture(wxImage& image, const wxString& path, wxBitmapType type)
{
    bool refused = false;
    bool damaged = false;
    if (LoadPictureFile(image, path, type, refused, damaged))
        return true;
    if (refused)
        ReportRefused(path);
    else if (damaged)
        ReportDamaged(path);
    return false;
}

namespace
{
// The damage answers for files as they are now: a placeholder asks at every
// paint, and a publish asks for each picture once for its page and once for
// its files. When full, the half asked for longest ago is forgotten, so that
// a publish of up to half as many pictures decodes each of them once.
class DamageAnswers
{
public:
    static constexpr size_t Capacity = 4096;

    struct Answer
    {
        unsigned long long size = 0;
        long long modified = 0; // nanoseconds
        // The status change time and the file's number: a file put in place
        // of another with the same size and modification time shows here.
        long long changed = 0;
        unsigned long long inode = 0;
        bool damaged = false;
        bool refused = false; // over a bound the header alone does not show
        unsigned long long asked = 0;
    };

    static DamageAnswers& Shared()
    {
        static DamageAnswers answers;
        return answers;
    }

    // The file and the pixel bound it was checked under.
    using Key = std::pair<wxString, long long>;

    // True, with found set, when the file was checked as it is now.
    bool Find(const Key& path, const Answer& now, Answer& found)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto known = m_answers.find(path);
        if (known == m_answers.end() || known->second.size != now.size || known->second.modified != now.modified ||
            known->second.changed != now.changed || known->second.inode != now.inode)
            return false;
        known->second.asked = ++m_clock;
        found = known->second;
        return true;
    }

    void Keep(const Key& path, Answer now)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_answers.size() >= Capacity && m_answers.find(path) == m_answers.end())
        {
            std::vector<unsigned long long> asked;
            asked.reserve(m_answers.size());
            for (const auto& answer : m_answers)
                asked.push_back(answer.second.asked);
            const auto middle = asked.begin() + static_cast<std::ptrdiff_t>(asked.size() / 2);
            std::nth_element(asked.begin(), middle, asked.end());
            const unsigned long long oldest = *middle;
            for (auto answer = m_answers.begin(); answer != m_answers.end();)
                answer = answer->second.asked <= oldest ? m_answers.erase(answer) : std::next(answer);
        }
        now.asked = ++m_clock;
        m_answers[path] = now;
    }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answers.clear();
    }

private:
    std::mutex m_mutex;
    std::map<Key, Answer> m_answers;
    unsigned long long m_clock = 0;
};

// The memory damage checks running at once may take together: each holds
// its share, as the picture's header estimates it, while it runs, and waits
// until the others leave room for it. A check alone always runs.
class CheckMemory
{
public:
    CheckMemory(const wxString& path, long long maxPixels)
        : m_bytes(Estimate(path, maxPixels))
    {
        std::unique_lock<std::mutex> lock(Mutex());
        Room().wait(lock, [this] { return InUse() == 0 || InUse() + m_bytes <= MaxDecodeBytes; });
        InUse() += m_bytes;
    }

    ~CheckMemory()
    {
        {
            std::lock_guard<std::mutex> lock(Mutex());
            InUse() -= m_bytes;
        }
        Room().notify_all();
    }

    CheckMemory(const CheckMemory&) = delete;
    CheckMemory& operator=(const CheckMemory&) = delete;

private:
    // A PNG's rows are read one at a time and a BMP's only counted; a JPEG
    // keeps coefficients of every pixel and a GIF is decoded.
    static unsigned long long Estimate(const wxString& path, long long maxPixels)
    {
        CPictureHeader header;
        wxLogNull quiet;
        wxFFileInputStream stream(path);
        if (!stream.IsOk() || !header.Read(stream) || header.Pixels > maxPixels)
            return 0;
        const unsigned long long pixels = static_cast<unsigned long long>(header.Pixels);
        unsigned long long bytes = 0;
        if (header.Type == wxBITMAP_TYPE_JPEG)
            bytes = pixels * static_cast<unsigned long long>(CJpegDecoder::MaxWorkingBytesPerPixel);
        else if (header.Type == wxBITMAP_TYPE_GIF)
            bytes = pixels * 4;
        return std::min(bytes, MaxDecodeBytes);
    }

    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }

    static std::condition_variable& Room()
    {
        static std::condition_variable room;
        return room;
    }

    static unsigned long long& InUse()
    {
        static unsigned long long inUse = 0;
        return inUse;
    }

    const unsigned long long m_bytes;
};
} // namespace

bool IsDamagedPicture(const wxString& path)
{
    return IsDamagedPicture(path, MaxPaintPixels);
}

namespace
{
std::atomic<unsigned long long> g_damageCheckDecodes(0);
std::mutex g_damageDecodeHookMutex;
DamageCheckDecodeHook g_damageDecodeHook;

long long PictureHeaderNanoseconds(const struct timespec& time)
{
    return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

// The file as it is now, for the answers kept in this session; false when
// it is no regular file.
bool PictureHeaderFileNow(const wxString& path, DamageAnswers::Answer& now)
{
    struct stat st;
    if (path.empty() || stat(path.fn_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    now.size = static_cast<unsigned long long>(st.st_size);
    now.modified = PictureHeaderNanoseconds(st.st_mtim);
    now.changed = PictureHeaderNanoseconds(st.st_ctim);
    now.inode = static_cast<unsigned long long>(st.st_ino);
    return true;
}

// The answer of the check of a picture file under the pixel bound, kept for
// the file as it is: for this session, and in the store of the verdicts
// kept between sessions when one is installed. The store answers only for
// the same bytes (their hash) under the same name, size and time.
DamageAnswers::Answer CheckPictureFile(const wxString& path, long long maxPixels)
{
    DamageAnswers::Answer now;
    if (!PictureHeaderFileNow(path, now))
        return now;
    DamageAnswers::Answer found;
    const DamageAnswers::Key key(path, maxPixels);
    if (DamageAnswers::Shared().Find(key, now, found))
        return found;
    const std::shared_ptr<CPictureVerdictStore> store = CPictureVerdictStore::Installed();
    CPictureVerdictStore::Key kept;
    bool hashed = false;
    if (store)
    {
        kept.Path = path;
        kept.MaxPixels = maxPixels;
        kept.Size = now.size;
        kept.Modified = now.modified;
        unsigned long long size = 0;
        hashed = CContentHash::OfFile(path, store->Seed(), kept.Hash, size) && size == now.size;
        CPictureVerdictStore::Verdict verdict;
        if (hashed && store->Find(kept, verdict))
        {
            now.damaged = verdict.Damaged;
            now.refused = verdict.Refused;
            DamageAnswers::Shared().Keep(key, now);
            return now;
        }
    }
    wxImage image;
    {
        const CheckMemory memory(path, maxPixels);
        ++g_damageCheckDecodes;
        DamageCheckDecodeHook hook;
        {
            std::lock_guard<std::mutex> lock(g_damageDecodeHookMutex);
            hook = g_damageDecodeHook;
        }
        if (hook)
            hook(path);
        LoadPictureFile(image, path, wxBITMAP_TYPE_ANY, now.refused, now.damaged, true, maxPixels);
    }
    DamageAnswers::Shared().Keep(key, now);
    // Kept between sessions only when the file did not change while it was
    // hashed and checked.
    DamageAnswers::Answer after;
    if (hashed && PictureHeaderFileNow(path, after) && after.size == now.size && after.modified == now.modified &&
        after.changed == now.changed && after.inode == now.inode)
    {
        CPictureVerdictStore::Verdict verdict;
        verdict.Damaged = now.damaged;
        verdict.Refused = now.refused;
        store->Keep(kept, verdict);
    }
    return now;
}

// What the thread that installed it does while FindDamagedPictures waits for
// the checks.
std::mutex g_damageWaitMutex;
DamagedPicturesWait g_damageWait;
std::thread::id g_damageWaitThread;
thread_local bool t_damageWaiting = false;
} // namespace

bool IsDamagedPicture(const wxString& path, long long maxPixels)
{
    return CheckPictureFile(path, maxPixels).damaged;
}

void SetDamagedPicturesWait(DamagedPicturesWait wait)
{
    std::lock_guard<std::mutex> lock(g_damageWaitMutex);
    g_damageWait = std::move(wait);
    g_damageWaitThread = std::this_thread::get_id();
}

unsigned long long DamageChecksDecoded()
{
    return g_damageCheckDecodes.load();
}

void SetDamageCheckDecodeHook(DamageCheckDecodeHook hook)
{
    std::lock_guard<std::mutex> lock(g_damageDecodeHookMutex);
    g_damageDecodeHook = std::move(hook);
}

void ForgetDamagedPictureAnswers()
{
    DamageAnswers::Shared().Clear();
}

void FindDamagedPictures(const wxArrayString& paths)
{
    std::vector<wxString> files;
    std::set<wxString> seen;
    for (const wxString& path : paths)
        if (!path.empty() && seen.insert(path).second)
            files.push_back(path);
    if (files.empty())
        return;
    DamagedPicturesWait wait;
    {
        std::lock_guard<std::mutex> lock(g_damageWaitMutex);
        // A wait that lets the program handle its events may ask again
        // meanwhile: that question waits without it.
        if (g_damageWait && g_damageWaitThread == std::this_thread::get_id() && !t_damageWaiting)
            wait = g_damageWait;
    }
    const size_t threads = std::min(static_cast<size_t>(std::max(1, CProcessorCount::Usable())), files.size());
    if (threads <= 1 && !wait)
    {
        for (const wxString& file : files)
            IsDamagedPicture(file);
    }
    else
    {
        std::atomic<size_t> next(0);
        std::mutex doneMutex;
        std::condition_variable doneChanged;
        size_t done = 0;
        auto work = [&]() {
            for (size_t i = next++; i < files.size(); i = next++)
            {
                IsDamagedPicture(files[i]);
                {
                    std::lock_guard<std::mutex> lock(doneMutex);
                    ++done;
                }
                doneChanged.notify_all();
            }
        };
        std::vector<std::thread> pool;
        for (size_t i = 0; i < threads; ++i)
            pool.emplace_back(work);
        if (wait)
        {
            // The asking thread shows the progress about once a frame.
            t_damageWaiting = true;
            size_t shown = 0;
            wait(0, files.size());
            for (;;)
            {
                {
                    std::unique_lock<std::mutex> lock(doneMutex);
                    doneChanged.wait_for(lock, std::chrono::milliseconds(50), [&] { return done == files.size(); });
                    shown = done;
                }
                if (shown == files.size())
                    break;
                wait(shown, files.size());
            }
            t_damageWaiting = false;
        }
        for (std::thread& thread : pool)
            thread.join();
        if (wait)
            wait(files.size(), files.size());
    }
    if (const std::shared_ptr<CPictureVerdictStore> store = CPictureVerdictStore::Installed())
        store->Save();
}

wxString DamagedPictureText(const wxString& path)
{
    return wxString::Format(_("The picture \"%s\" is damaged and is not shown."), path);
}

wxString DamagedPictureNotPublishedText(const wxString& path)
{
    return wxString::Format(_("The picture \"%s\" is damaged and is not published."), path);
}

wxString TooLargePictureText(const wxString& path, long long maxPixels)
{
    wxSize size;
    const PictureBound bound = RefusingBound(path, maxPixels, size);
    if (size.x <= 0 || size.y <= 0)
        return wxString::Format(_("The picture \"%s\" is too large (at most %lld pixels)."), path, maxPixels);
    switch (bound)
    {
    case PictureBound::Side:
        return wxString::Format(_("The picture \"%s\" is too large (%d x %d pixels; at most %d pixels a side)."),
                                path, size.x, size.y, MaxPaintSide);
    case PictureBound::Memory:
        return wxString::Format(
            _("The picture \"%s\" is too large (%d x %d pixels; its decode would take more than %llu MB of memory)."),
            path, size.x, size.y, MaxDecodeMegabytes);
    default:
        return wxString::Format(_("The picture \"%s\" is too large (%d x %d pixels; at most %lld pixels)."), path,
                                size.x, size.y, maxPixels);
    }
}

wxString TooLargePictureText(const wxString& path)
{
    return TooLargePictureText(path, MaxPaintPixels);
}

bool ReportDamagedPicture(const wxString& path)
{
    if (!IsDamagedPicture(path))
        return false;
    ReportDamaged(path);
    return true;
}

wxString PictureNotPublishedReason(const wxString& path, long long scaledMaxPixels)
{
    if (!wxFileExists(path))
        return wxString::Format(_("The picture \"%s\" does not exist."), path);
    if (IsDamagedPicture(path))
        return DamagedPictureNotPublishedText(path);
    if (scaledMaxPixels <= 0)
        return wxString();
    CPictureHeader header;
    {
        wxLogNull quiet;
        wxFFileInputStream stream(path);
        if (!stream.IsOk() || !header.Read(stream) || header.IsPaintable())
            return wxString();
    }
    const bool scaled = header.Type == wxBITMAP_TYPE_PNG || header.Type == wxBITMAP_TYPE_JPEG;
    if (!scaled)
        return TooLargePictureText(path);
    if (header.Pixels > scaledMaxPixels)
        return TooLargePictureText(path, scaledMaxPixels);
    // The decode may still find it damaged, or its pixels over the memory
    // one decode may take.
    const DamageAnswers::Answer checked = CheckPictureFile(path, scaledMaxPixels);
    if (checked.damaged)
        return DamagedPictureNotPublishedText(path);
    if (checked.refused)
        return TooLargePictureText(path, scaledMaxPixels);
    return wxString();
}
