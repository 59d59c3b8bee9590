// BMP files decoded by the program's own reader: every layout browsers show
// gives the pixels and alpha values its bytes hold, each written by the
// decoder, and the layouts it cannot show, or files cut short, are refused.

#include "foundation/BmpDecoder.h"
#include "foundation/PictureHeader.h"
#include "foundation/ShadowBlur.h"

#include "support/PictureBytes.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <malloc.h>
#include <string>
#include <vector>

using namespace PictureBytes;

namespace
{
using Rgba = std::array<unsigned char, 4>;

// A BMP's fields as a test writes them.
struct Layout
{
    int width = 5;
    int height = 3; // below 0: rows stored from the top
    unsigned bits = 24;
    std::uint32_t headerBytes = 40;
    std::uint32_t compression = 0;
    std::uint32_t colours = 0;    // the "colours used" field
    std::string table;            // the colour table's bytes
    std::uint32_t masks[4] = {};  // written with colour masks (compression 3)
    unsigned gap = 0;             // bytes between the table and the rows
};

// The file: pixel gives the stored bits of the pixel at x, y (a palette
// index, or the 16-, 24- or 32-bit value); rows are padded to whole words.
std::string Bmp(const Layout& layout, const std::function<std::uint32_t(int, int)>& pixel)
{
    const int rows = layout.height < 0 ? -layout.height : layout.height;
    std::string info;
    if (layout.headerBytes == 12)
        info = LittleEndian32(12) + LittleEndian16(layout.width) + LittleEndian16(rows) + LittleEndian16(1)
               + LittleEndian16(layout.bits);
    else
    {
        info = LittleEndian32(layout.headerBytes) + LittleEndian32(static_cast<std::uint32_t>(layout.width))
               + LittleEndian32(static_cast<std::uint32_t>(layout.height)) + LittleEndian16(1)
               + LittleEndian16(layout.bits) + LittleEndian32(layout.compression) + LittleEndian32(0)
               + LittleEndian32(2835) + LittleEndian32(2835) + LittleEndian32(layout.colours) + LittleEndian32(0);
        for (int i = 0; i < 4 && info.size() + 4 <= layout.headerBytes; ++i)
            info += LittleEndian32(layout.masks[i]);
        info.resize(layout.headerBytes, '\0');
    }
    std::string masks;
    if (layout.compression == 3 && layout.headerBytes == 40)
        for (int i = 0; i < 3; ++i)
            masks += LittleEndian32(layout.masks[i]);
    const size_t stride = (static_cast<size_t>(layout.width) * layout.bits + 31) / 32 * 4;
    std::string data;
    for (int stored = 0; stored < rows; ++stored)
    {
        const int y = layout.height < 0 ? stored : rows - 1 - stored;
        std::string row(stride, '\0');
        for (int x = 0; x < layout.width; ++x)
        {
            const std::uint32_t value = pixel(x, y);
            if (layout.bits < 8)
            {
                const size_t bit = static_cast<size_t>(x) * layout.bits;
                row[bit / 8] = static_cast<char>(row[bit / 8] | (value << (8 - layout.bits - bit % 8)));
            }
            else
                for (unsigned byte = 0; byte < layout.bits / 8; ++byte)
                    row[static_cast<size_t>(x) * (layout.bits / 8) + byte] = static_cast<char>(value >> (8 * byte));
        }
        data += row;
    }
    const size_t offset = 14 + info.size() + masks.size() + layout.table.size() + layout.gap;
    return "BM" + LittleEndian32(static_cast<std::uint32_t>(offset + data.size())) + LittleEndian32(0)
           + LittleEndian32(static_cast<std::uint32_t>(offset)) + info + masks + layout.table
           + std::string(layout.gap, '\x5A') + data;
}

// A layout of the bits whose pixels are told by colour masks (compression
// 3): red, green, blue and alpha, in a header of headerBytes.
Layout BmpMaskedLayout(unsigned bits, std::uint32_t headerBytes, std::uint32_t red, std::uint32_t green,
                       std::uint32_t blue, std::uint32_t alpha = 0)
{
    Layout layout;
    layout.bits = bits;
    layout.headerBytes = headerBytes;
    layout.compression = 3;
    layout.masks[0] = red;
    layout.masks[1] = green;
    layout.masks[2] = blue;
    layout.masks[3] = alpha;
    return layout;
}

// A colour table of count entries (blue, green, red and a fourth byte, or
// three bytes after a 12-byte header).
Rgba Entry(unsigned i)
{
    return {static_cast<unsigned char>(i * 3 + 10), static_cast<unsigned char>(250 - i),
            static_cast<unsigned char>(i * 7), 255};
}

std::string Table(unsigned count, unsigned entryBytes = 4)
{
    std::string table;
    for (unsigned i = 0; i < count; ++i)
    {
        const Rgba colour = Entry(i);
        table += {static_cast<char>(colour[2]), static_cast<char>(colour[1]), static_cast<char>(colour[0])};
        if (entryBytes == 4)
            table += '\x33';
    }
    return table;
}

// A layout of the bits with a colour table of entries, colours of them
// named used (0: the field left 0).
Layout BmpPaletteLayout(unsigned bits, unsigned entries, std::uint32_t colours = 0)
{
    Layout layout;
    layout.bits = bits;
    layout.colours = colours;
    layout.table = Table(entries);
    return layout;
}

unsigned char Scaled(std::uint32_t value, unsigned bits)
{
    const std::uint32_t top = (1u << bits) - 1;
    return static_cast<unsigned char>((value * 255 + top / 2) / top);
}

std::string Decoded(const wxImage& image)
{
    std::string pixels;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            pixels += {static_cast<char>(image.GetRed(x, y)), static_cast<char>(image.GetGreen(x, y)),
                       static_cast<char>(image.GetBlue(x, y)),
                       static_cast<char>(image.HasAlpha() ? image.GetAlpha(x, y) : 255)};
    return pixels;
}

CBmpDecoder::Result DecodeBmp(const std::string& bytes, wxImage& image, int fill = 0)
{
    mallopt(M_PERTURB, fill);
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    const CBmpDecoder::Result result = CBmpDecoder::Decode(stream, image, MaxPaintPixels);
    mallopt(M_PERTURB, 0);
    return result;
}

CBmpDecoder::Result CheckBmp(const std::string& bytes, long long maxPixels = MaxPaintPixels)
{
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    return CBmpDecoder::Check(stream, maxPixels);
}
} // namespace

// Each layout decodes to the pixels its bytes hold, with the allocator
// filling new memory with two different bytes: every pixel and alpha value
// was written by the decoder. A site picture's load gives the same picture.
TEST(BmpDecoder, LayoutsBrowsersShowDecodeEveryPixel)
{
    EnsureImageHandlers();
    const auto index = [](unsigned modulo) {
        return [modulo](int x, int y) { return static_cast<std::uint32_t>((x + 3 * y) % static_cast<int>(modulo)); };
    };
    const auto bgr = [](int x, int y) {
        return static_cast<std::uint32_t>((x * 40) | ((y * 60 + 5) << 8) | ((200 - x * 9) << 16));
    };
    const auto fromBgr = [](int x, int y) -> Rgba {
        return {static_cast<unsigned char>(200 - x * 9), static_cast<unsigned char>(y * 60 + 5),
                static_cast<unsigned char>(x * 40), 255};
    };
    const auto bgra = [bgr](unsigned char alpha) {
        return [bgr, alpha](int x, int y) {
            return bgr(x, y) | (static_cast<std::uint32_t>(alpha == 1 ? (x * 50 + y * 7) & 0xFF : alpha) << 24);
        };
    };
    const auto five = [](int x, int y) {
        return static_cast<std::uint32_t>(((x * 7) & 31) << 10 | ((y * 11) & 31) << 5 | (x + y));
    };
    struct Case
    {
        const char* name;
        Layout layout;
        std::function<std::uint32_t(int, int)> pixel;
        std::function<Rgba(int, int)> expected;
        bool alpha;
    };
    const auto palette = [index](unsigned modulo, unsigned colours) {
        return [index, modulo, colours](int x, int y) {
            const unsigned i = index(modulo)(x, y);
            return i < colours ? Entry(i) : Rgba{0, 0, 0, 255};
        };
    };
    Layout oneBit = BmpPaletteLayout(1, 2);
    oneBit.width = 13;
    const Layout fourBits = BmpPaletteLayout(4, 5, 5);
    Layout topDown = BmpPaletteLayout(8, 256);
    topDown.height = -3;
    Layout core;
    core.bits = 8;
    core.headerBytes = 12;
    core.table = Table(256, 3);
    Layout rgb555;
    rgb555.bits = 16;
    const Layout rgb565 = BmpMaskedLayout(16, 56, 0xF800, 0x7E0, 0x1F);
    const Layout rgb444 = BmpMaskedLayout(16, 52, 0xF00, 0xF0, 0xF);
    Layout colourTable24;
    colourTable24.colours = 3;
    colourTable24.table = Table(3);
    Layout gap24;
    gap24.gap = 7;
    Layout alpha32;
    alpha32.bits = 32;
    Layout clearAlpha32 = alpha32;
    Layout colourTable32 = alpha32;
    colourTable32.colours = 2;
    colourTable32.table = Table(2);
    const Layout masks32 = BmpMaskedLayout(32, 40, 0xFF0000, 0xFF00, 0xFF);
    const Layout v5 = BmpMaskedLayout(32, 124, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    Layout v4 = v5;
    v4.headerBytes = 108;
    v4.height = -3;
    const auto swapped = [](int x, int y) {
        return static_cast<std::uint32_t>((200 - x * 9) | ((y * 60 + 5) << 8) | ((x * 40) << 16)
                                          | ((x * 50 + y * 7) << 24));
    };
    const auto withAlpha = [fromBgr](int x, int y) {
        Rgba colour = fromBgr(x, y);
        colour[3] = static_cast<unsigned char>((x * 50 + y * 7) & 0xFF);
        return colour;
    };
    const Case cases[] = {
        {"1 bit, 13 pixels a row", oneBit, index(2), palette(2, 2), false},
        {"4 bits, 5 colours used, other indexes black", fourBits, index(7), palette(7, 5), false},
        {"8 bits, rows from the top", topDown, index(256), palette(256, 256), false},
        {"8 bits, 12-byte header", core, index(256), palette(256, 256), false},
        {"16 bits, 5-5-5", rgb555, five,
         [](int x, int y) -> Rgba {
             return {Scaled((x * 7) & 31, 5), Scaled((y * 11) & 31, 5), Scaled(static_cast<std::uint32_t>(x + y), 5),
                     255};
         },
         false},
        {"16 bits, masks 5-6-5 in a 56-byte header", rgb565,
         [](int x, int y) { return static_cast<std::uint32_t>(((x * 7) & 31) << 11 | ((y * 21) & 63) << 5 | (x + y)); },
         [](int x, int y) -> Rgba {
             return {Scaled((x * 7) & 31, 5), Scaled((y * 21) & 63, 6), Scaled(static_cast<std::uint32_t>(x + y), 5),
                     255};
         },
         false},
        {"16 bits, masks 4-4-4 in a 52-byte header", rgb444,
         [](int x, int y) { return static_cast<std::uint32_t>((x * 3) << 8 | (y * 5) << 4 | 15); },
         [](int x, int y) -> Rgba {
             return {static_cast<unsigned char>(x * 3 * 17), static_cast<unsigned char>(y * 5 * 17), 255, 255};
         },
         false},
        {"24 bits, colour table passed over", colourTable24, bgr, fromBgr, false},
        {"24 bits, rows after a gap", gap24, bgr, fromBgr, false},
        {"32 bits with alpha", alpha32, bgra(1), withAlpha, true},
        {"32 bits, every alpha 0: opaque", clearAlpha32, bgra(0), fromBgr, false},
        {"32 bits with alpha and 2 colours used", colourTable32, bgra(1), withAlpha, true},
        {"32 bits, masks after a 40-byte header, no alpha", masks32, bgra(0x77), fromBgr, false},
        {"32 bits, 124-byte header with an alpha mask", v5, swapped, withAlpha, true},
        {"32 bits, 108-byte header, rows from the top", v4, swapped, withAlpha, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string bytes = Bmp(c.layout, c.pixel);
        const int height = c.layout.height < 0 ? -c.layout.height : c.layout.height;
        std::string expected;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < c.layout.width; ++x)
            {
                const Rgba colour = c.expected(x, y);
                expected.append(reinterpret_cast<const char*>(colour.data()), 4);
            }
        for (int fill : {0x5A, 0xC3})
        {
            wxImage image;
            ASSERT_EQ(DecodeBmp(bytes, image, fill), CBmpDecoder::Result::Decoded);
            EXPECT_EQ(image.GetSize(), wxSize(c.layout.width, height));
            EXPECT_EQ(image.HasAlpha(), c.alpha);
            EXPECT_EQ(Decoded(image), expected);
        }
        EXPECT_EQ(CheckBmp(bytes), CBmpDecoder::Result::Decoded);
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        wxImage loaded;
        ASSERT_TRUE(LoadBoundedPicture(loaded, stream, wxBITMAP_TYPE_ANY));
        EXPECT_EQ(Decoded(loaded), expected);
        EXPECT_TRUE(IsPaintablePicture(bytes.data(), bytes.size(), wxBITMAP_TYPE_BMP));
    }
}

// Layouts browsers do not show, header fields no sound file holds, and
// files that end before their last row (its padding included) are refused
// by a decode and a check alike; a picture over a bound is too large.
TEST(BmpDecoder, RefusesLayoutsItCannotShowAndFilesCutShort)
{
    const auto zero = [](int, int) { return 0u; };
    Layout rle8 = BmpPaletteLayout(8, 256);
    rle8.compression = 1;
    Layout rle4 = rle8;
    rle4.bits = 4;
    rle4.compression = 2;
    rle4.table = Table(16);
    const Layout twoBits = BmpPaletteLayout(2, 4);
    const Layout masks24 = BmpMaskedLayout(24, 40, 0xFF0000, 0, 0);
    const Layout overlapping = BmpMaskedLayout(32, 40, 0xFF0000, 0x1FF00, 0xFF);
    const Layout scattered = BmpMaskedLayout(32, 40, 0x10000, 0xF0F0, 0xFF);
    const Layout wide16 = BmpMaskedLayout(16, 40, 0x10000, 0xFF00, 0xFF);
    const Layout manyColours = BmpPaletteLayout(8, 257, 257);
    Layout noWidth;
    noWidth.width = 0;
    const auto withHeaderBytes = [](std::string bytes, std::uint32_t size) {
        bytes.replace(14, 4, LittleEndian32(size));
        return bytes;
    };
    const std::string padded = Bmp(Layout(), zero); // 5 pixels of 24 bits: 15 bytes and one of padding a row
    const std::string eightBits = Bmp(BmpPaletteLayout(8, 256), zero);
    Layout wide;
    wide.width = 40000;
    wide.height = 1;
    struct Case
    {
        const char* name;
        std::string bytes;
        CBmpDecoder::Result result;
        bool header; // CPictureHeader reads it
    };
    const Case cases[] = {
        {"coded in runs of 8 bits", Bmp(rle8, zero), CBmpDecoder::Result::Damaged, false},
        {"coded in runs of 4 bits", Bmp(rle4, zero), CBmpDecoder::Result::Damaged, false},
        {"2 bits a pixel", Bmp(twoBits, zero), CBmpDecoder::Result::Damaged, false},
        {"24 bits with colour masks", Bmp(masks24, zero), CBmpDecoder::Result::Damaged, false},
        {"masks sharing a bit", Bmp(overlapping, zero), CBmpDecoder::Result::Damaged, false},
        {"a mask whose bits are apart", Bmp(scattered, zero), CBmpDecoder::Result::Damaged, false},
        {"16 bits with a mask beyond them", Bmp(wide16, zero), CBmpDecoder::Result::Damaged, false},
        {"257 colours used", Bmp(manyColours, zero), CBmpDecoder::Result::Damaged, false},
        {"no width", Bmp(noWidth, zero), CBmpDecoder::Result::Damaged, false},
        {"the smallest height", BmpHeader(1, INT32_MIN) + std::string(64, '\0'), CBmpDecoder::Result::Damaged, false},
        {"header of 64 bytes", withHeaderBytes(padded, 64), CBmpDecoder::Result::Damaged, false},
        {"header size with its top bit set", withHeaderBytes(padded, 0x80000028u), CBmpDecoder::Result::Damaged,
         false},
        {"header size negative", withHeaderBytes(padded, static_cast<std::uint32_t>(-40)),
         CBmpDecoder::Result::Damaged, false},
        {"short by its last row's padding", padded.substr(0, padded.size() - 1), CBmpDecoder::Result::Damaged, true},
        {"cut in its colour table", eightBits.substr(0, 54 + 300), CBmpDecoder::Result::Damaged, true},
        {"wider than a side may be", Bmp(wide, zero), CBmpDecoder::Result::TooLarge, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxImage image;
        EXPECT_EQ(DecodeBmp(c.bytes, image), c.result);
        EXPECT_FALSE(image.IsOk());
        EXPECT_EQ(CheckBmp(c.bytes), c.result);
        wxMemoryInputStream stream(c.bytes.data(), c.bytes.size());
        CPictureHeader header;
        EXPECT_EQ(header.Read(stream), c.header);
        wxMemoryInputStream load(c.bytes.data(), c.bytes.size());
        bool refused = false;
        EXPECT_FALSE(LoadBoundedPicture(image, load, wxBITMAP_TYPE_ANY, 0, &refused));
        EXPECT_EQ(refused, c.result == CBmpDecoder::Result::TooLarge);
    }
    // The pixel bound given is kept before anything is allocated.
    EXPECT_EQ(CheckBmp(padded, 14), CBmpDecoder::Result::TooLarge);
    EXPECT_EQ(CheckBmp(padded, 15), CBmpDecoder::Result::Decoded);
}
