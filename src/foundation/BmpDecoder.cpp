#include "foundation/BmpDecoder.h"

#include "foundation/PictureHeader.h"
#include "foundation/ShadowBlur.h"

#include <wx/stream.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
bool BmpReadBytes(wxInputStream& stream, void* buffer, size_t count)
{
    stream.Read(buffer, count);
    return stream.LastRead() == count;
}

bool BmpSkipBytes(wxInputStream& stream, unsigned long long count)
{
    unsigned char buffer[4096];
    while (count > 0)
    {
        const size_t part = count < sizeof(buffer) ? static_cast<size_t>(count) : sizeof(buffer);
        if (!BmpReadBytes(stream, buffer, part))
            return false;
        count -= part;
    }
    return true;
}

std::uint32_t BmpLittle16(const unsigned char* bytes)
{
    return (std::uint32_t(bytes[1]) << 8) | bytes[0];
}

std::uint32_t BmpLittle32(const unsigned char* bytes)
{
    return (std::uint32_t(bytes[3]) << 24) | (std::uint32_t(bytes[2]) << 16) | (std::uint32_t(bytes[1]) << 8)
           | bytes[0];
}

// A colour mask as a shift and a width: its bits must lie together.
struct BmpChannel
{
    std::uint32_t mask = 0;
    unsigned shift = 0;
    unsigned bits = 0;

    explicit BmpChannel(std::uint32_t m = 0)
        : mask(m)
    {
        if (mask == 0)
            return;
        while (!((mask >> shift) & 1u))
            ++shift;
        while (shift + bits < 32 && ((mask >> (shift + bits)) & 1u))
            ++bits;
    }

    bool Contiguous() const { return bits == 0 || (mask >> shift) == (bits >= 32 ? ~0u : (1u << bits) - 1u); }

    // The channel's value in the pixel, scaled to 8 bits.
    unsigned char Of(std::uint32_t pixel) const
    {
        if (bits == 0)
            return 0;
        const std::uint32_t value = (pixel & mask) >> shift;
        if (bits >= 8)
            return static_cast<unsigned char>(value >> (bits - 8));
        const std::uint32_t top = (1u << bits) - 1u;
        return static_cast<unsigned char>((value * 255u + top / 2) / top);
    }
};

// The bytes between the stream's position and its end, when it can tell.
bool BmpHoldsBytes(wxInputStream& stream, unsigned long long wanted)
{
    const wxFileOffset length = stream.GetLength();
    const wxFileOffset at = stream.TellI();
    if (length == wxInvalidOffset || at == wxInvalidOffset)
        return true; // the reads find out
    return length >= at && static_cast<unsigned long long>(length - at) >= wanted;
}

// The stream at the offset from the file's start (start: where the
// signature was): forward by reading when it cannot seek.
bool BmpMoveTo(wxInputStream& stream, wxFileOffset start, unsigned long long offset)
{
    const wxFileOffset at = stream.TellI();
    if (start == wxInvalidOffset || at == wxInvalidOffset || offset > static_cast<unsigned long long>(LLONG_MAX - start))
        return false;
    const wxFileOffset wanted = start + static_cast<wxFileOffset>(offset);
    if (wanted == at)
        return true;
    if (wanted > at && !stream.IsSeekable())
        return BmpSkipBytes(stream, static_cast<unsigned long long>(wanted - at));
    return stream.SeekI(wanted) == wanted;
}

// Reads run-length codes through a buffer, at most a given number of bytes.
class BmpRunReader
{
public:
    BmpRunReader(wxInputStream& stream, unsigned long long limit)
        : m_stream(stream), m_left(limit)
    {
    }

    // False when the file (or the bound) ends first.
    bool Take(unsigned char* to, size_t count)
    {
        while (count > 0)
        {
            if (m_at == m_held && !Fill())
                return false;
            const size_t part = std::min(count, m_held - m_at);
            if (to)
            {
                std::memcpy(to, m_buffer + m_at, part);
                to += part;
            }
            m_at += part;
            count -= part;
        }
        return true;
    }

private:
    bool Fill()
    {
        if (m_left == 0)
            return false;
        const size_t part = m_left < sizeof(m_buffer) ? static_cast<size_t>(m_left) : sizeof(m_buffer);
        m_stream.Read(m_buffer, part);
        m_held = m_stream.LastRead();
        m_at = 0;
        m_left -= m_held;
        return m_held > 0;
    }

    wxInputStream& m_stream;
    unsigned long long m_left;
    unsigned char m_buffer[16 * 1024];
    size_t m_held = 0;
    size_t m_at = 0;
};

// Follows the run-length codes from the stream's position, writing the
// pixels they give into rgb (3 bytes a pixel, every one black before) when
// there is one. Codes end with the picture's end code, a line or a delta
// past its last row, or a delta past a row's end; a run past a row's end
// is cut there. False when the file ends first.
bool BmpDecodeRuns(wxInputStream& stream, const CBmpDecoder::Layout& layout, const unsigned char (*palette)[3],
                   unsigned char* rgb)
{
    const unsigned long long width = static_cast<unsigned long long>(layout.width);
    const unsigned long long height = static_cast<unsigned long long>(layout.height);
    const auto put = [&](unsigned long long x, unsigned long long y, const unsigned char* colour) {
        if (!rgb || x >= width)
            return;
        const unsigned long long row = layout.topDown ? y : height - 1 - y;
        std::memcpy(rgb + (row * width + x) * 3, colour, 3);
    };
    std::unique_ptr<BmpRunReader> reader(new BmpRunReader(stream, layout.dataEnd - layout.dataStart));
    unsigned char bytes[2 * 255 * 3 + 2];
    unsigned long long x = 0;
    unsigned long long y = 0;
    while (y < height)
    {
        if (!reader->Take(bytes, 2))
            return false;
        const unsigned count = bytes[0];
        if (count > 0)
        {
            // A run of one colour, or of two palette indexes by turns.
            unsigned char colour[2][3];
            if (layout.coding == CBmpDecoder::Coding::Runs24)
            {
                unsigned char rest[2];
                if (!reader->Take(rest, 2))
                    return false;
                colour[0][0] = colour[1][0] = rest[1];
                colour[0][1] = colour[1][1] = rest[0];
                colour[0][2] = colour[1][2] = bytes[1];
            }
            else if (layout.coding == CBmpDecoder::Coding::Runs4)
            {
                std::memcpy(colour[0], palette[bytes[1] >> 4], 3);
                std::memcpy(colour[1], palette[bytes[1] & 0xF], 3);
            }
            else
            {
                std::memcpy(colour[0], palette[bytes[1]], 3);
                std::memcpy(colour[1], palette[bytes[1]], 3);
            }
            for (unsigned i = 0; i < count && x < width; ++i, ++x)
                put(x, y, colour[i & 1]);
            continue;
        }
        switch (bytes[1])
        {
        case 0: // end of the line
            x = 0;
            ++y;
            break;
        case 1: // end of the picture
            return true;
        case 2: // delta
        {
            unsigned char step[2];
            if (!reader->Take(step, 2))
                return false;
            x += step[0];
            y += step[1];
            if (x > width)
                return true;
            break;
        }
        default: // pixels as they are, to a whole 16-bit word
        {
            const unsigned pixels = bytes[1];
            size_t size = layout.coding == CBmpDecoder::Coding::Runs24 ? pixels * 3u
                          : layout.coding == CBmpDecoder::Coding::Runs4 ? (pixels + 1u) / 2u
                                                                         : pixels;
            size += size & 1u;
            unsigned char* data = bytes + 2;
            if (!reader->Take(data, size))
                return false;
            for (unsigned i = 0; i < pixels && x < width; ++i, ++x)
            {
                if (layout.coding == CBmpDecoder::Coding::Runs24)
                {
                    const unsigned char colour[3] = {data[i * 3 + 2], data[i * 3 + 1], data[i * 3]};
                    put(x, y, colour);
                }
                else if (layout.coding == CBmpDecoder::Coding::Runs4)
                    put(x, y, palette[i & 1 ? data[i / 2] & 0xF : data[i / 2] >> 4]);
                else
                    put(x, y, palette[data[i]]);
            }
            break;
        }
        }
    }
    return true;
}

// The signature, the headers and the bounds, as both Decode and Check read
// them, then the colour table into palette (when given); the stream is left
// at the start of the rows. start is where the signature was.
CBmpDecoder::Result BmpPrepare(wxInputStream& stream, CBmpDecoder::Layout& layout, long long maxPixels,
                               unsigned char (*palette)[3], wxFileOffset& start)
{
    start = stream.TellI();
    unsigned char magic[2];
    if (!BmpReadBytes(stream, magic, 2) || magic[0] != 'B' || magic[1] != 'M' || !CBmpDecoder::ReadLayout(stream, layout))
        return CBmpDecoder::Result::Damaged;
    if (layout.width > MaxPaintSide || layout.height > MaxPaintSide
        || static_cast<long long>(layout.width) * layout.height > maxPixels)
        return CBmpDecoder::Result::TooLarge;
    // The pixels made (RGB, and alpha apart) and one stored row.
    const unsigned long long pixels = static_cast<unsigned long long>(layout.width) * layout.height;
    if (pixels * (layout.masks[3] != 0 ? 4 : 3) + layout.stride > MaxDecodeBytes)
        return CBmpDecoder::Result::TooLarge;
    // Entries the table does not hold are black.
    for (unsigned i = 0; i < layout.colours; ++i)
    {
        unsigned char entry[4];
        if (!BmpReadBytes(stream, entry, layout.entryBytes))
            return CBmpDecoder::Result::Damaged;
        if (palette)
        {
            palette[i][0] = entry[2];
            palette[i][1] = entry[1];
            palette[i][2] = entry[0];
        }
    }
    if (!BmpMoveTo(stream, start, layout.dataStart))
        return CBmpDecoder::Result::Damaged;
    // The file must hold every row (its padding too) before anything is
    // allocated for it.
    if (layout.coding == CBmpDecoder::Coding::Rows && !BmpHoldsBytes(stream, layout.dataEnd - layout.dataStart))
        return CBmpDecoder::Result::Damaged;
    return CBmpDecoder::Result::Decoded;
}
} // namespace

unsigned long long CBmpDecoder::MaxRunBytes(int width, int height)
{
    return 4ull * (static_cast<unsigned long long>(width) + 1) * static_cast<unsigned long long>(height) + 1024;
}

bool CBmpDecoder::ReadLayout(wxInputStream& stream, Layout& layout)
{
    layout = Layout();
    // The rest of the file header (size, reserved, where the rows start) and
    // the information header's size.
    unsigned char file[16];
    if (!BmpReadBytes(stream, file, sizeof(file)))
        return false;
    const std::uint32_t dataOffset = BmpLittle32(file + 8);
    const std::uint32_t headerBytes = BmpLittle32(file + 12);
    const bool core = headerBytes == 12;
    const bool windows = headerBytes == 40 || headerBytes == 52 || headerBytes == 56 || headerBytes == 108
                         || headerBytes == 124;
    // OS/2 2.x: a multiple of 4 from 16 to 64, or 42 or 46; fields the
    // header leaves out are 0.
    const bool os2 = !windows && headerBytes >= 16 && headerBytes <= 64
                     && (headerBytes % 4 == 0 || headerBytes == 42 || headerBytes == 46);
    if (!core && !windows && !os2)
        return false;
    unsigned char header[124] = {};
    if (!BmpReadBytes(stream, header + 4, headerBytes - 4))
        return false;

    constexpr std::uint32_t Uncompressed = 0, Runs8 = 1, Runs4 = 2, BitFields = 3, Runs24 = 4, AlphaBitFields = 6;
    long long width = 0;
    long long height = 0;
    std::uint32_t compression = Uncompressed;
    std::uint32_t colours = 0;
    if (core)
    {
        width = BmpLittle16(header + 4);
        height = BmpLittle16(header + 6);
        layout.bitsPerPixel = BmpLittle16(header + 10);
        layout.entryBytes = 3;
        if (layout.bitsPerPixel != 1 && layout.bitsPerPixel != 4 && layout.bitsPerPixel != 8
            && layout.bitsPerPixel != 24)
            return false;
    }
    else
    {
        width = static_cast<std::int32_t>(BmpLittle32(header + 4));
        height = static_cast<std::int32_t>(BmpLittle32(header + 8));
        layout.bitsPerPixel = BmpLittle16(header + 14);
        compression = BmpLittle32(header + 16);
        colours = BmpLittle32(header + 32);
        // OS/2 2.x numbers its codings apart: 3 is Huffman, 4 runs of 24 bits.
        if (os2 && (compression == BitFields || compression > Runs24))
            return false;
        if (!os2 && compression == Runs24)
            return false;
    }
    if (height < 0)
    {
        layout.topDown = true;
        height = -height;
    }
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX)
        return false;

    unsigned long long masksBytes = 0;
    const unsigned bits = layout.bitsPerPixel;
    switch (compression)
    {
    case Uncompressed:
        if (bits == 16 || bits == 32)
        {
            const bool wide = bits == 32;
            layout.masks[0] = wide ? 0xFF0000u : 0x7C00u;
            layout.masks[1] = wide ? 0xFF00u : 0x3E0u;
            layout.masks[2] = wide ? 0xFFu : 0x1Fu;
            // A 32-bit picture's header of 108 bytes or more names its alpha.
            layout.masks[3] = wide && headerBytes >= 108 ? BmpLittle32(header + 52) : 0;
            if ((layout.masks[3] & 0xFFFFFFu) != 0 || !BmpChannel(layout.masks[3]).Contiguous())
                return false;
        }
        else if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
            return false;
        break;
    case Runs8:
    case Runs4:
    case Runs24:
        if (bits != (compression == Runs8 ? 8u : compression == Runs4 ? 4u : 24u))
            return false;
        layout.coding = compression == Runs8 ? Coding::Runs8 : compression == Runs4 ? Coding::Runs4 : Coding::Runs24;
        break;
    case BitFields:
    case AlphaBitFields:
    {
        if (bits != 16 && bits != 32)
            return false;
        // The masks a 40-byte header leaves out follow it.
        const unsigned count = compression == AlphaBitFields ? 4 : 3;
        unsigned char masks[16] = {};
        if (headerBytes == 40)
        {
            if (!BmpReadBytes(stream, masks, 4 * count))
                return false;
            masksBytes = 4 * count;
        }
        else
            std::memcpy(masks, header + 40, 16);
        for (unsigned i = 0; i < 4; ++i)
            layout.masks[i] = BmpLittle32(masks + 4 * i);
        if (compression == BitFields && headerBytes < 56)
            layout.masks[3] = 0;
        if (compression == AlphaBitFields && headerBytes == 52)
            return false;
        const std::uint32_t within = bits == 16 ? 0xFFFFu : 0xFFFFFFFFu;
        std::uint32_t seen = 0;
        for (std::uint32_t mask : layout.masks)
        {
            if ((mask & ~within) != 0 || (mask & seen) != 0 || !BmpChannel(mask).Contiguous())
                return false;
            seen |= mask;
        }
        break;
    }
    default:
        return false;
    }

    // The colour table of a palette picture: as many entries as the header
    // says (all of them when it says 0), at most one for each index.
    if (bits <= 8)
    {
        const std::uint32_t indexes = 1u << bits;
        layout.colours = colours != 0 && colours < indexes ? colours : indexes;
    }
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    layout.tableStart = 14 + headerBytes + masksBytes;
    layout.dataStart = dataOffset;
    const unsigned long long rows = static_cast<unsigned long long>(height);
    if (layout.coding != Coding::Rows)
    {
        layout.dataEnd = layout.dataStart + MaxRunBytes(layout.width, layout.height);
        return true;
    }
    layout.stride = (static_cast<unsigned long long>(width) * bits + 31) / 32 * 4;
    // Beyond what any file holds when it does not fit (a picture over the
    // side bound).
    layout.dataEnd = layout.stride <= (ULLONG_MAX - layout.dataStart) / rows ? layout.dataStart + layout.stride * rows
                                                                           : ULLONG_MAX;
    return true;
}

CBmpDecoder::Result CBmpDecoder::Check(wxInputStream& stream, long long maxPixels)
{
    Layout layout;
    wxFileOffset start = 0;
    const Result prepared = BmpPrepare(stream, layout, maxPixels, nullptr, start);
    if (prepared != Result::Decoded)
        return prepared;
    if (layout.coding != Coding::Rows)
    {
        static const unsigned char black[256][3] = {};
        return BmpDecodeRuns(stream, layout, black, nullptr) ? Result::Decoded : Result::Damaged;
    }
    // A stream that cannot tell its length is read to the last row.
    return BmpSkipBytes(stream, layout.dataEnd - layout.dataStart) ? Result::Decoded : Result::Damaged;
}

CBmpDecoder::Result CBmpDecoder::Decode(wxInputStream& stream, wxImage& image, long long maxPixels)
{
    image.Destroy();
    Layout layout;
    wxFileOffset start = 0;
    unsigned char palette[256][3] = {};
    const Result prepared = BmpPrepare(stream, layout, maxPixels, palette, start);
    if (prepared != Result::Decoded)
        return prepared;

    const size_t width = static_cast<size_t>(layout.width);
    const size_t height = static_cast<size_t>(layout.height);
    const size_t pixels = width * height;
    const bool hasAlpha = layout.masks[3] != 0;
    unsigned char* rgb = static_cast<unsigned char*>(
        layout.coding != Coding::Rows ? std::calloc(pixels, 3) : std::malloc(pixels * 3));
    unsigned char* alpha = hasAlpha ? static_cast<unsigned char*>(std::malloc(pixels)) : nullptr;
    if (!rgb || (hasAlpha && !alpha))
    {
        std::free(rgb);
        std::free(alpha);
        return Result::TooLarge;
    }
    if (layout.coding != Coding::Rows)
    {
        if (!BmpDecodeRuns(stream, layout, palette, rgb))
        {
            std::free(rgb);
            return Result::Damaged;
        }
        image.Create(layout.width, layout.height, rgb); // takes the malloc'd pixels
        return image.IsOk() ? Result::Decoded : Result::Damaged;
    }
    const BmpChannel channels[4] = {BmpChannel(layout.masks[0]), BmpChannel(layout.masks[1]), BmpChannel(layout.masks[2]),
                                 BmpChannel(layout.masks[3])};
    const unsigned bits = layout.bitsPerPixel;
    std::vector<unsigned char> row(static_cast<size_t>(layout.stride));
    for (size_t stored = 0; stored < height; ++stored)
    {
        if (!BmpReadBytes(stream, row.data(), row.size()))
        {
            std::free(rgb);
            std::free(alpha);
            return Result::Damaged;
        }
        const size_t y = layout.topDown ? stored : height - 1 - stored;
        unsigned char* to = rgb + y * width * 3;
        unsigned char* toAlpha = alpha ? alpha + y * width : nullptr;
        const unsigned char* from = row.data();
        for (size_t x = 0; x < width; ++x, to += 3)
        {
            if (bits <= 8)
            {
                const size_t bit = x * bits;
                const unsigned index = (from[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1u);
                std::memcpy(to, palette[index], 3);
            }
            else if (bits == 24)
            {
                to[0] = from[x * 3 + 2];
                to[1] = from[x * 3 + 1];
                to[2] = from[x * 3];
            }
            else
            {
                const std::uint32_t pixel = bits == 16 ? BmpLittle16(from + x * 2) : BmpLittle32(from + x * 4);
                to[0] = channels[0].Of(pixel);
                to[1] = channels[1].Of(pixel);
                to[2] = channels[2].Of(pixel);
                if (toAlpha)
                    toAlpha[x] = channels[3].Of(pixel);
            }
        }
    }
    image.Create(layout.width, layout.height, rgb); // takes the malloc'd pixels
    if (alpha)
        image.SetAlpha(alpha); // and the alpha
    return image.IsOk() ? Result::Decoded : Result::Damaged;
}
