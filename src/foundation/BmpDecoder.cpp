#include "foundation/BmpDecoder.h"

#include "foundation/PictureHeader.h"
#include "foundation/ShadowBlur.h"

#include <wx/stream.h>

#include <climits>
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

// The signature, the headers and the bounds, as both Decode and Check read
// them; the stream is left at the start of the colour table.
CBmpDecoder::Result BmpPrepare(wxInputStream& stream, CBmpDecoder::Layout& layout, long long maxPixels)
{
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
    // The file must hold every row (its padding too) before anything is
    // allocated for it.
    if (!BmpHoldsBytes(stream, layout.dataEnd - layout.tableStart))
        return CBmpDecoder::Result::Damaged;
    return CBmpDecoder::Result::Decoded;
}
} // namespace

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
    if (headerBytes != 12 && headerBytes != 40 && headerBytes != 52 && headerBytes != 56 && headerBytes != 108
        && headerBytes != 124)
        return false;
    unsigned char header[124] = {};
    if (!BmpReadBytes(stream, header + 4, headerBytes - 4))
        return false;

    constexpr std::uint32_t Uncompressed = 0, BitFields = 3;
    long long width = 0;
    long long height = 0;
    std::uint32_t compression = Uncompressed;
    std::uint32_t colours = 0;
    if (headerBytes == 12)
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
    }
    if (height < 0)
    {
        layout.topDown = true;
        height = -height;
    }
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX)
        return false;

    unsigned long long masksBytes = 0;
    switch (layout.bitsPerPixel)
    {
    case 1:
    case 4:
    case 8:
    case 24:
        if (compression != Uncompressed)
            return false;
        break;
    case 16:
    case 32:
        if (compression == Uncompressed)
        {
            const bool wide = layout.bitsPerPixel == 32;
            layout.masks[0] = wide ? 0xFF0000u : 0x7C00u;
            layout.masks[1] = wide ? 0xFF00u : 0x3E0u;
            layout.masks[2] = wide ? 0xFFu : 0x1Fu;
            layout.masks[3] = wide ? 0xFF000000u : 0;
        }
        else if (compression == BitFields)
        {
            unsigned char masks[12];
            if (headerBytes == 40)
            {
                // The three masks follow the header.
                if (!BmpReadBytes(stream, masks, sizeof(masks)))
                    return false;
                masksBytes = sizeof(masks);
            }
            else
                std::memcpy(masks, header + 40, sizeof(masks));
            for (int i = 0; i < 3; ++i)
                layout.masks[i] = BmpLittle32(masks + 4 * i);
            layout.masks[3] = headerBytes >= 56 ? BmpLittle32(header + 52) : 0;
            const std::uint32_t within = layout.bitsPerPixel == 16 ? 0xFFFFu : 0xFFFFFFFFu;
            std::uint32_t seen = 0;
            for (std::uint32_t mask : layout.masks)
            {
                if ((mask & ~within) != 0 || (mask & seen) != 0 || !BmpChannel(mask).Contiguous())
                    return false;
                seen |= mask;
            }
        }
        else
            return false;
        break;
    default:
        return false;
    }

    // The colour table: as many entries as the header says (a palette
    // picture's full table when it says 0), at most 256.
    constexpr std::uint32_t MaxColours = 256;
    if (colours > MaxColours)
        return false;
    layout.colours = colours != 0 ? colours : layout.bitsPerPixel <= 8 ? 1u << layout.bitsPerPixel : 0;
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    layout.tableStart = 14 + headerBytes + masksBytes;
    const unsigned long long tableEnd
        = layout.tableStart + static_cast<unsigned long long>(layout.colours) * layout.entryBytes;
    // Rows start where the file header says, never inside the table.
    layout.dataStart = dataOffset > tableEnd ? dataOffset : tableEnd;
    layout.stride = (static_cast<unsigned long long>(width) * layout.bitsPerPixel + 31) / 32 * 4;
    // Beyond what any file holds when it does not fit (a picture over the
    // side bound).
    const unsigned long long rows = static_cast<unsigned long long>(height);
    layout.dataEnd = layout.stride <= (ULLONG_MAX - layout.dataStart) / rows ? layout.dataStart + layout.stride * rows
                                                                           : ULLONG_MAX;
    return true;
}

CBmpDecoder::Result CBmpDecoder::Check(wxInputStream& stream, long long maxPixels)
{
    Layout layout;
    const Result prepared = BmpPrepare(stream, layout, maxPixels);
    if (prepared != Result::Decoded)
        return prepared;
    // A stream that cannot tell its length is read to the last row.
    return BmpSkipBytes(stream, layout.dataEnd - layout.tableStart) ? Result::Decoded : Result::Damaged;
}

CBmpDecoder::Result CBmpDecoder::Decode(wxInputStream& stream, wxImage& image, long long maxPixels)
{
    image.Destroy();
    Layout layout;
    const Result prepared = BmpPrepare(stream, layout, maxPixels);
    if (prepared != Result::Decoded)
        return prepared;

    // Entries the table does not hold are black.
    unsigned char palette[256][3] = {};
    for (unsigned i = 0; i < layout.colours; ++i)
    {
        unsigned char entry[4];
        if (!BmpReadBytes(stream, entry, layout.entryBytes))
            return Result::Damaged;
        if (layout.bitsPerPixel <= 8)
        {
            palette[i][0] = entry[2];
            palette[i][1] = entry[1];
            palette[i][2] = entry[0];
        }
    }
    const unsigned long long tableEnd
        = layout.tableStart + static_cast<unsigned long long>(layout.colours) * layout.entryBytes;
    if (!BmpSkipBytes(stream, layout.dataStart - tableEnd))
        return Result::Damaged;

    const size_t width = static_cast<size_t>(layout.width);
    const size_t height = static_cast<size_t>(layout.height);
    const size_t pixels = width * height;
    const bool hasAlpha = layout.masks[3] != 0;
    unsigned char* rgb = static_cast<unsigned char*>(std::malloc(pixels * 3));
    unsigned char* alpha = hasAlpha ? static_cast<unsigned char*>(std::malloc(pixels)) : nullptr;
    if (!rgb || (hasAlpha && !alpha))
    {
        std::free(rgb);
        std::free(alpha);
        return Result::TooLarge;
    }
    const BmpChannel channels[4] = {BmpChannel(layout.masks[0]), BmpChannel(layout.masks[1]), BmpChannel(layout.masks[2]),
                                 BmpChannel(layout.masks[3])};
    const unsigned bits = layout.bitsPerPixel;
    bool anyAlpha = false;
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
                {
                    toAlpha[x] = channels[3].Of(pixel);
                    anyAlpha = anyAlpha || toAlpha[x] != 0;
                }
            }
        }
    }
    // Alpha values that are all 0 are no transparency: the picture is opaque.
    if (!anyAlpha)
    {
        std::free(alpha);
        alpha = nullptr;
    }
    image.Create(layout.width, layout.height, rgb); // takes the malloc'd pixels
    if (alpha)
        image.SetAlpha(alpha); // and the alpha
    return image.IsOk() ? Result::Decoded : Result::Damaged;
}
