// BMP files decoded by the program's own reader: every layout browsers show
// gives the pixels and alpha values its bytes hold, each written by the
// decoder, and the layouts it cannot show, or files cut short, are refused.

#include "foundation/BmpDecoder.h"
#include "foundation/PictureHeader.h"
#include "foundation/ShadowBlur.h"

#include "support/BrowserPictureDecode.h"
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
    // Together with the default 24 bits this gives rows of 15 bytes, which need one byte of
    // padding, so even a plain Layout tests the padding of rows.
    int width = 5;
    int height = 3; // below 0: rows stored from the top
    unsigned bits = 24;
    // Counts the info header alone, without the 14 bytes of the file header before it. The value
    // 12 makes Bmp write the short header, which has no place for compression, colours used or
    // masks.
    std::uint32_t headerBytes = 40;
    std::uint32_t compression = 0;
    // Independent of the length of table, so a test can name more or fewer colours than the file
    // really holds.
    std::uint32_t colours = 0;    // the "colours used" field
    std::string table;            // the colour table's bytes
    std::uint32_t masks[4] = {};  // written with colour masks (compression 3)
    unsigned gap = 0;             // bytes between the table and the rows
    // Not owned: the bytes must live until Bmp has copied them. A pointer that is not null
    // replaces the rows made from pixels, even when rowBytes is 0, and the file then has no row
    // data.
    const char* rows = nullptr;   // the rows' bytes as they are (run-length codes), with their count
    size_t rowBytes = 0;
    // Changes only the number in the file header. The rows themselves stay where they are, so a
    // test can point a reader into the table or the header.
    long long offset = -1;        // where the file header says the rows start (-1: where they do)
};

// The file: pixel gives the stored bits of the pixel at x, y (a palette
// index, or the 16-, 24- or 32-bit value); rows are padded to whole words.
std::string Bmp(const Layout& layout, const std::function<std::uint32_t(int, int)>& pixel)
{
    // The 12-byte header gets this count without its sign, so a negative height cannot be told
    // from a positive one there, though the rows would still be stored from the top.
    const int rows = layout.height < 0 ? -layout.height : layout.height;
    std::string info;
    if (layout.headerBytes == 12)
        info = LittleEndian32(12) + LittleEndian16(layout.width) + LittleEndian16(rows) + LittleEndian16(1)
               + LittleEndian16(layout.bits);
    else
    {
        // These fields fill exactly 40 bytes whatever headerBytes says. The loop and the resize
        // below then bring the header to the size asked for.
        info = LittleEndian32(layout.headerBytes) + LittleEndian32(static_cast<std::uint32_t>(layout.width))
               + LittleEndian32(static_cast<std::uint32_t>(layout.height)) + LittleEndian16(1)
               + LittleEndian16(layout.bits) + LittleEndian32(layout.compression) + LittleEndian32(0)
               + LittleEndian32(2835) + LittleEndian32(2835) + LittleEndian32(layout.colours) + LittleEndian32(0);
        // Masks go inside the header only as far as it has room: none in 40 bytes, three in 52,
        // four in 56 or more. They are written whatever the compression is, so an uncoded layout
        // can carry an alpha field too.
        for (int i = 0; i < 4 && info.size() + 4 <= layout.headerBytes; ++i)
            info += LittleEndian32(layout.masks[i]);
        // Works both ways: a longer header is filled up with zeros, a shorter one is cut. At 16
        // bytes it ends right after the bit count, at 20 after the compression.
        info.resize(layout.headerBytes, '\0');
    }
    std::string masks;
    // Only a 40-byte header is followed by separate masks: three for compression 3, four with
    // alpha for compression 6. A longer header already holds them, and writing them twice would
    // move the table.
    if ((layout.compression == 3 || layout.compression == 6) && layout.headerBytes == 40)
        for (int i = 0; i < (layout.compression == 6 ? 4 : 3); ++i)
            masks += LittleEndian32(layout.masks[i]);
    // Rounds the row's bits up to whole 32-bit words. 5 pixels of 24 bits are 120 bits, (120 + 31)
    // / 32 = 4 words, 16 bytes; 13 pixels of 1 bit take one word, 4 bytes.
    const size_t stride = (static_cast<size_t>(layout.width) * layout.bits + 31) / 32 * 4;
    std::string data;
    for (int stored = 0; stored < rows; ++stored)
    {
        // With a positive height the bottom row is stored first. Of 3 rows, stored row 0 is y = 2.
        // The pixel function thus always counts y from the top, whichever way the rows are stored.
        const int y = layout.height < 0 ? stored : rows - 1 - stored;
        std::string row(stride, '\0');
        for (int x = 0; x < layout.width; ++x)
        {
            const std::uint32_t value = pixel(x, y);
            if (layout.bits < 8)
            {
                // The leftmost pixel takes the highest bits of its byte. At 4 bits, x = 1 starts
                // at bit 4 and is shifted by 8 - 4 - 4 = 0, into the low half. The value must fit
                // in the bits, or it would spill into its neighbour.
                const size_t bit = static_cast<size_t>(x) * layout.bits;
                row[bit / 8] = static_cast<char>(row[bit / 8] | (value << (8 - layout.bits - bit % 8)));
            }
            else
                for (unsigned byte = 0; byte < layout.bits / 8; ++byte)
                    row[static_cast<size_t>(x) * (layout.bits / 8) + byte] = static_cast<char>(value >> (8 * byte));
        }
        data += row;
    }
    // Given codes replace the rows built above. The pixel function has been called by then all the
    // same, so callers with codes still pass one that can be called.
    if (layout.rows)
        data.assign(layout.rows, layout.rowBytes);
    // The first byte after the file header, the info header, any separate masks, the table and the
    // gap. For a default layout this is 14 + 40 = 54.
    const size_t start = 14 + info.size() + masks.size() + layout.table.size() + layout.gap;
    const size_t offset = layout.offset >= 0 ? static_cast<size_t>(layout.offset) : start;
    // The gap holds 0x5A rather than zeros, so a reader that starts the rows right after the
    // table, and not at the offset, gets wrong colours instead of black ones.
    return "BM" + LittleEndian32(static_cast<std::uint32_t>(start + data.size())) + LittleEndian32(0)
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
    // An alpha of 0 means the layout has no alpha mask. In a 40-byte header with compression 3
    // this fourth mask is not written at all.
    layout.masks[3] = alpha;
    return layout;
}

// A colour table of count entries (blue, green, red and a fourth byte, or
// three bytes after a 12-byte header).
Rgba Entry(unsigned i)
{
    // Green, 250 - i taken modulo 256, differs for all indexes from 0 to 255, so no two entries
    // are equal and a wrong index always shows. Entry 1 is red 13, green 249, blue 7.
    return {static_cast<unsigned char>(i * 3 + 10), static_cast<unsigned char>(250 - i),
            static_cast<unsigned char>(i * 7), 255};
}

// Turns Entry's red, green, blue into the stored order blue, green, red. The fourth byte is 0x33
// while Entry expects alpha 255, so a reader that took that byte for alpha would fail the
// comparison.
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

// Stretches a channel of the given bits to 0..255, rounding to the nearest value: adding half of
// top before dividing does that. For 7 in 5 bits, (7 * 255 + 15) / 31 = 58, where plain division
// would give 57. The value must not exceed top.
unsigned char Scaled(std::uint32_t value, unsigned bits)
{
    const std::uint32_t top = (1u << bits) - 1;
    return static_cast<unsigned char>((value * 255 + top / 2) / top);
}

// Four bytes a pixel, red, green, blue, alpha, row by row from the top. A picture without alpha
// gives 255, so opaque pictures compare with expected values and browser pixels of the same form;
// tests ask HasAlpha apart where the difference matters.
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
    // Makes glibc fill newly allocated blocks with a byte derived from fill, so memory the decoder
    // forgets to write does not happen to be zero. With fill 0 nothing is filled.
    mallopt(M_PERTURB, fill);
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    const CBmpDecoder::Result result = CBmpDecoder::Decode(stream, image, MaxPaintPixels);
    // The setting holds for the whole process, so it is switched off before the result is used;
    // otherwise later allocations in the tests would be filled as well.
    mallopt(M_PERTURB, 0);
    return result;
}

// Gives the verdict without an image to fill. It makes its own stream, so it starts at the first
// byte whatever a decode of the same bytes has read. Tests expect the same result as from
// DecodeBmp.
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
    // Neighbouring pixels get different indexes, which shows a shifted or swapped row. With modulo
    // 7 in a 5 by 3 picture the indexes 5 and 6 occur, beyond a table of 5 colours.
    const auto index = [](unsigned modulo) {
        return [modulo](int x, int y) { return static_cast<std::uint32_t>((x + 3 * y) % static_cast<int>(modulo)); };
    };
    // Blue is in the low byte, red in the third. The channels stay within a byte only for small
    // pictures: x * 40 reaches 160 at x = 4 and would run into green from x = 7 on.
    const auto bgr = [](int x, int y) {
        return static_cast<std::uint32_t>((x * 40) | ((y * 60 + 5) << 8) | ((200 - x * 9) << 16));
    };
    const auto fromBgr = [](int x, int y) -> Rgba {
        return {static_cast<unsigned char>(200 - x * 9), static_cast<unsigned char>(y * 60 + 5),
                static_cast<unsigned char>(x * 40), 255};
    };
    // An alpha of 1 is a switch, not a value: it asks for a fourth byte that changes from pixel to
    // pixel. Other arguments are stored as they are in all pixels.
    const auto bgra = [bgr](unsigned char alpha) {
        return [bgr, alpha](int x, int y) {
            return bgr(x, y) | (static_cast<std::uint32_t>(alpha == 1 ? (x * 50 + y * 7) & 0xFF : alpha) << 24);
        };
    };
    // Red in bits 10 to 14, green in 5 to 9, blue in 0 to 4. Blue, x + y, is at most 6 in a 5 by 3
    // picture, so it needs no mask to stay in its bits.
    const auto five = [](int x, int y) {
        return static_cast<std::uint32_t>(((x * 7) & 31) << 10 | ((y * 11) & 31) << 5 | (x + y));
    };
    struct Case
    {
        const char* name;
        Layout layout;
        std::function<std::uint32_t(int, int)> pixel;
        std::function<Rgba(int, int)> expected;
        // Whether the decoded image must have an alpha channel at all. Decoded gives 255 for both
        // an opaque channel and a missing one, so this is checked separately.
        bool alpha;
    };
    // An index at or beyond the colours used is expected as opaque black, not as a refusal.
    const auto palette = [index](unsigned modulo, unsigned colours) {
        return [index, modulo, colours](int x, int y) {
            const unsigned i = index(modulo)(x, y);
            return i < colours ? Entry(i) : Rgba{0, 0, 0, 255};
        };
    };
    Layout oneBit = BmpPaletteLayout(1, 2);
    // 13 pixels end inside the second byte, so both the unused bits and the two bytes of row
    // padding must be passed over.
    oneBit.width = 13;
    const Layout fourBits = BmpPaletteLayout(4, 5, 5);
    Layout topDown = BmpPaletteLayout(8, 256);
    topDown.height = -3;
    Layout core;
    core.bits = 8;
    core.headerBytes = 12;
    core.table = Table(256, 3);
    // No masks are given and the compression is 0, so the reader has to take 5-5-5 by itself.
    Layout rgb555;
    rgb555.bits = 16;
    const Layout rgb565 = BmpMaskedLayout(16, 56, 0xF800, 0x7E0, 0x1F);
    // 52 bytes have room for the three colour masks and no alpha field, the smallest header here
    // with masks inside it.
    const Layout rgb444 = BmpMaskedLayout(16, 52, 0xF00, 0xF0, 0xF);
    // 24-bit pixels do not use a table, but its 12 bytes move the rows from 54 to 66. A reader
    // that ignored the offset would take the table for pixels.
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
    // Red is in the low byte, the reverse of the order without masks, so a reader that ignored the
    // masks would swap red and blue.
    const Layout v5 = BmpMaskedLayout(32, 124, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    Layout v4 = v5;
    v4.headerBytes = 108;
    v4.height = -3;
    // Stores the colours that fromBgr expects in the order of the v5 masks, with an alpha that
    // goes from 0 at the first pixel to 200 + 14 = 214 at the last.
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
             // Green has 6 bits here and is scaled by 63, not 31: at y = 1 the stored 21 gives 85.
             // Scaling all channels as 5 bits would go wrong on it.
             return {Scaled((x * 7) & 31, 5), Scaled((y * 21) & 63, 6), Scaled(static_cast<std::uint32_t>(x + y), 5),
                     255};
         },
         false},
        {"16 bits, masks 4-4-4 in a 52-byte header", rgb444,
         [](int x, int y) { return static_cast<std::uint32_t>((x * 3) << 8 | (y * 5) << 4 | 15); },
         [](int x, int y) -> Rgba {
             // Four bits scale exactly by 17, since 15 * 17 = 255; no rounding comes in. At x = 1
             // the stored 3 becomes 51.
             return {static_cast<unsigned char>(x * 3 * 17), static_cast<unsigned char>(y * 5 * 17), 255, 255};
         },
         false},
        {"24 bits, colour table passed over", colourTable24, bgr, fromBgr, false},
        {"24 bits, rows after a gap", gap24, bgr, fromBgr, false},
        {"32 bits, 40-byte header: the fourth byte passed over", alpha32, bgra(1), fromBgr, false},
        {"32 bits, every alpha 0: opaque", clearAlpha32, bgra(0), fromBgr, false},
        {"32 bits, 2 colours used and their table", colourTable32, bgra(1), fromBgr, false},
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
        // A byte left unwritten would differ between the two rounds, so it could match the
        // expected value in one of them at most. The image is new in each round, so no pixels
        // carry over.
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
        // The same bytes go through the general loader with the type left open, which must
        // recognise them as a BMP by itself and end at the same pixels.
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
    // The pixels do not matter here: the result depends on the header fields and the length of the
    // file.
    const auto zero = [](int, int) { return 0u; };
    Layout rle4Bits = BmpPaletteLayout(4, 16);
    rle4Bits.compression = 1;
    // In an OS/2 header of 64 bytes compression 3 means Huffman coding, while after a 40-byte
    // header the same number means colour masks. The reader must tell them apart by the header's
    // size.
    Layout huffman = BmpPaletteLayout(1, 2);
    huffman.headerBytes = 64;
    huffman.compression = 3;
    const Layout twoBits = BmpPaletteLayout(2, 4);
    const Layout masks24 = BmpMaskedLayout(24, 40, 0xFF0000, 0, 0);
    // Green's 0x1FF00 reaches up to bit 16, which is also the lowest bit of red's 0xFF0000.
    const Layout overlapping = BmpMaskedLayout(32, 40, 0xFF0000, 0x1FF00, 0xFF);
    const Layout scattered = BmpMaskedLayout(32, 40, 0x10000, 0xF0F0, 0xFF);
    // Red's 0x10000 is bit 16, one above the highest bit a 16-bit pixel has.
    const Layout wide16 = BmpMaskedLayout(16, 40, 0x10000, 0xFF00, 0xFF);
    Layout noWidth;
    noWidth.width = 0;
    // Overwrites only the size field, the first four bytes after the 14 of the file header. The
    // rest keeps the form of a 40-byte header, so the false size is the one thing wrong.
    const auto withHeaderBytes = [](std::string bytes, std::uint32_t size) {
        bytes.replace(14, 4, LittleEndian32(size));
        return bytes;
    };
    const std::string padded = Bmp(Layout(), zero); // 5 pixels of 24 bits: 15 bytes and one of padding a row
    const std::string eightBits = Bmp(BmpPaletteLayout(8, 256), zero);
    // A complete file of one row, only 40000 pixels in all, so it is the length of a side that
    // makes it too large and not missing data.
    Layout wide;
    wide.width = 40000;
    wide.height = 1;
    struct Case
    {
        const char* name;
        std::string bytes;
        CBmpDecoder::Result result;
        // True where the header itself is in order and the fault comes later: missing row or table
        // bytes, or a size over the bound. CPictureHeader does not look that far.
        bool header; // CPictureHeader reads it
    };
    // The smallest height is made by BmpHeader because Bmp would have to negate INT32_MIN, which
    // overflows an int. The size 0x80000028 is 40 with the top bit set, so a reader that lost that
    // bit would accept it.
    const Case cases[] = {
        {"2 bits a pixel", Bmp(twoBits, zero), CBmpDecoder::Result::Damaged, false},
        {"24 bits with colour masks", Bmp(masks24, zero), CBmpDecoder::Result::Damaged, false},
        {"masks sharing a bit", Bmp(overlapping, zero), CBmpDecoder::Result::Damaged, false},
        {"a mask whose bits are apart", Bmp(scattered, zero), CBmpDecoder::Result::Damaged, false},
        {"16 bits with a mask beyond them", Bmp(wide16, zero), CBmpDecoder::Result::Damaged, false},
        {"no width", Bmp(noWidth, zero), CBmpDecoder::Result::Damaged, false},
        {"the smallest height", BmpHeader(1, INT32_MIN) + std::string(64, '\0'), CBmpDecoder::Result::Damaged, false},
        {"header of 66 bytes", withHeaderBytes(padded, 66), CBmpDecoder::Result::Damaged, false},
        {"runs of 8 bits in a 4-bit picture", Bmp(rle4Bits, zero), CBmpDecoder::Result::Damaged, false},
        {"OS/2 Huffman coding", Bmp(huffman, zero), CBmpDecoder::Result::Damaged, false},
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
        // A refusal must leave no image behind, not even a partly filled one.
        EXPECT_FALSE(image.IsOk());
        EXPECT_EQ(CheckBmp(c.bytes), c.result);
        wxMemoryInputStream stream(c.bytes.data(), c.bytes.size());
        CPictureHeader header;
        EXPECT_EQ(header.Read(stream), c.header);
        wxMemoryInputStream load(c.bytes.data(), c.bytes.size());
        // Tells the caller why a load failed: it must be set for a picture over the bounds and
        // stay false for a damaged one.
        bool refused = false;
        EXPECT_FALSE(LoadBoundedPicture(image, load, wxBITMAP_TYPE_ANY, 0, &refused));
        EXPECT_EQ(refused, c.result == CBmpDecoder::Result::TooLarge);
    }
    // The pixel bound given is kept before anything is allocated.
    EXPECT_EQ(CheckBmp(padded, 14), CBmpDecoder::Result::TooLarge);
    // The bound is inclusive: 5 by 3 is 15 pixels, refused with a bound of 14 and accepted with
    // 15.
    EXPECT_EQ(CheckBmp(padded, 15), CBmpDecoder::Result::Decoded);
}

namespace
{
// A layout coded in runs (compression 1: 8 bits, 2: 4 bits, 4 after an
// OS/2 2.x header: 24 bits) of the codes given.
template <size_t N>
Layout BmpRunLayout(int width, int height, std::uint32_t compression, const unsigned char (&codes)[N],
                    std::uint32_t headerBytes = 40)
{
    Layout layout;
    layout.width = width;
    layout.height = height;
    layout.headerBytes = headerBytes;
    layout.compression = compression;
    // The bits follow from the code type, as each type goes with one pixel size. A test that wants
    // a mismatch changes bits afterwards.
    layout.bits = compression == 1 ? 8 : compression == 2 ? 4 : 24;
    if (layout.bits <= 8)
        layout.table = Table(1u << layout.bits);
    // Only the address is kept, so the array must outlive the layout; the tests pass static
    // arrays. N counts all bytes, zeros included, which matters as zeros begin the special codes.
    layout.rows = reinterpret_cast<const char*>(codes);
    layout.rowBytes = N;
    return layout;
}
} // namespace

// A matrix of layouts, run-length codes above all, decoded by headless
// Chromium and by the program's reader: what the browser shows whole the
// reader decodes to the same pixels and alpha values (the colour of a pixel
// whose alpha is 0 aside), and what the browser cannot show whole (a file
// cut short, a layout it refuses) the reader refuses as damaged, a decode
// and a check alike.
TEST(BmpDecoder, DecodesEveryLayoutAsChromiumShowsIt)
{
    // Indexes stay below 16, so the same function serves 4-bit and 8-bit pictures. In tables of 4
    // or 8 colours some of them lie beyond the last entry.
    const auto index = [](int x, int y) { return static_cast<std::uint32_t>((x * 5 + y * 3) % 16); };
    const auto bgra = [](int x, int y) {
        return static_cast<std::uint32_t>((x * 40) | ((y * 60 + 5) << 8) | ((200 - x * 9) << 16)
                                          | (((x * 50 + y * 7) & 0xFF) << 24));
    };
    const auto bgr = [](int x, int y) { return static_cast<std::uint32_t>((x * 40) | ((y * 60 + 5) << 8) | 0x800000); };
    const auto clear = [bgra](int x, int y) { return bgra(x, y) & 0xFFFFFFu; };
    // Alternates like a chessboard between magenta with the alpha bit set (0xFC1F) and green plus
    // a little blue with it clear, so both values of the single alpha bit occur.
    const auto alpha16 = [](int x, int y) { return static_cast<std::uint32_t>((x + y) % 2 ? 0xFC1F : 0x03E0 + x); };

    std::vector<std::pair<std::string, std::string>> files;
    // Files are only built and named here. What is expected of them is not written down: the
    // browser's own result decides it in the loop at the end.
    const auto add = [&files](const std::string& name, const Layout& layout,
                              const std::function<std::uint32_t(int, int)>& pixel) {
        files.emplace_back(name, Bmp(layout, pixel));
    };
    // Alpha by header.
    Layout plain32;
    plain32.bits = 32;
    add("32 bits, 40-byte header: the fourth byte passed over", plain32, bgra);
    add("32 bits, 40-byte header, every fourth byte 0", plain32, clear);
    add("32 bits, masks in a 52-byte header", BmpMaskedLayout(32, 52, 0xFF0000, 0xFF00, 0xFF), bgra);
    add("32 bits, alpha mask in a 56-byte header", BmpMaskedLayout(32, 56, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u),
        bgra);
    add("32 bits, alpha mask in a 56-byte header, every alpha 0",
        BmpMaskedLayout(32, 56, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u), clear);
    Layout rgb56 = BmpMaskedLayout(32, 56, 0, 0, 0, 0xFF000000u);
    // Back to uncoded pixels while the alpha mask stays in the header, as Bmp writes masks
    // whatever the compression is. The three colour masks are 0.
    rgb56.compression = 0;
    add("32 bits uncoded, alpha field of a 56-byte header", rgb56, bgra);
    Layout rgb108 = rgb56;
    rgb108.headerBytes = 108;
    add("32 bits uncoded, alpha field of a 108-byte header", rgb108, bgra);
    add("32 bits uncoded, alpha field of a 108-byte header, every alpha 0", rgb108, clear);
    rgb108.masks[3] = 0;
    add("32 bits uncoded, 108-byte header without alpha", rgb108, bgra);
    add("32 bits, alpha mask in a 124-byte header, every alpha 0",
        BmpMaskedLayout(32, 124, 0xFF, 0xFF00, 0xFF0000, 0xFF000000u), clear);
    Layout alphaFields = BmpMaskedLayout(32, 40, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u);
    alphaFields.compression = 6;
    add("32 bits, four masks after a 40-byte header", alphaFields, bgra);
    add("16 bits, one bit of alpha in a 108-byte header", BmpMaskedLayout(16, 108, 0x7C00, 0x3E0, 0x1F, 0x8000),
        alpha16);
    // OS/2 2.x headers.
    for (std::uint32_t size : {16u, 20u, 36u, 42u, 46u, 64u, 18u, 41u, 68u})
    {
        // Bmp cuts or lengthens its 40 bytes to the size asked for, so 18 ends in the middle of
        // the compression field and 41 is one byte over. Which of the sizes count as valid is left
        // to the browser.
        Layout os2 = BmpPaletteLayout(8, 256);
        os2.headerBytes = size;
        add("8 bits, header of " + std::to_string(size) + " bytes", os2, index);
    }
    Layout os2TopDown = BmpPaletteLayout(4, 16);
    os2TopDown.headerBytes = 16;
    os2TopDown.height = -3;
    add("4 bits, 16-byte header, rows from the top", os2TopDown, index);
    Layout os2Wide;
    os2Wide.headerBytes = 64;
    os2Wide.bits = 32;
    add("32 bits, 64-byte header", os2Wide, bgra);
    // Where the rows start.
    Layout noTable24;
    noTable24.colours = 5;
    add("24 bits, 5 colours used and no table", noTable24, bgr);
    Layout noTable32 = plain32;
    noTable32.colours = 5;
    add("32 bits, 5 colours used and no table", noTable32, bgra);
    Layout cut4 = BmpPaletteLayout(4, 16);
    // Puts the start at 86, after 8 of the 16 entries. The bytes of the other 8 entries are then
    // read as rows, so the pixels shown come from the table and not from index.
    cut4.offset = 54 + 8 * 4;
    add("4 bits, rows starting inside the colour table", cut4, index);
    Layout cut8 = BmpPaletteLayout(8, 8, 8);
    cut8.offset = 54 + 4 * 4;
    add("8 bits, 8 colours used, rows starting inside their table", cut8, index);
    Layout inHeader = BmpPaletteLayout(8, 256);
    inHeader.offset = 40;
    add("8 bits, rows starting inside the header", inHeader, index);
    // With the colours field left 0, 8 bits mean 256 entries, 1024 bytes. The file has 4 entries
    // and 24 bytes of rows after them, so such a table runs past its end.
    Layout short8 = BmpPaletteLayout(8, 4);
    short8.offset = 54 + 4 * 4;
    add("8 bits, a table of 256 cut by the file's end", short8, index);
    add("8 bits, 300 colours used", BmpPaletteLayout(8, 256, 300), index);

    // Run-length codes: runs, pixels as they are (padded to a whole word),
    // deltas, ends of lines and of the picture, and runs and deltas past
    // the picture's edges.
    const auto none = [](int, int) { return 0u; };
    // In a picture 6 wide: three pixels of 1, then 2, 3, 4 as they are with a byte of padding,
    // which fills the row. After the end of line come two of 5, a delta one to the right and one
    // pixel of 6. The rest of that row and the whole third row are never written by a code.
    static const unsigned char runs8[] = {3, 1, 0, 3, 2, 3, 4, 0, 0, 0, 2, 5, 0, 2, 1, 0, 1, 6, 0, 1};
    add("runs of 8 bits, a delta and the end code", BmpRunLayout(6, 3, 1, runs8), none);
    static const unsigned char lines8[] = {6, 1, 0, 0, 6, 2, 0, 0, 6, 3, 0, 0};
    add("runs of 8 bits, a line each, no end code", BmpRunLayout(6, 3, 1, lines8), none);
    add("runs of 8 bits, rows from the top", BmpRunLayout(6, -3, 1, runs8), none);
    // A run of 20 in a row of 6, then a delta one row on, 10 pixels as they are in that row, and
    // another delta. Ten bytes are an even count and need no padding.
    static const unsigned char past8[] = {20, 7, 0, 2, 0, 1, 2, 9, 0, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 2, 0, 1, 3, 4, 0, 1};
    add("runs of 8 bits past the row's end, then deltas", BmpRunLayout(6, 4, 1, past8), none);
    // From column 2 the delta goes 5 to the right, to column 7 of a row of 6, and a run follows
    // there.
    static const unsigned char deltaPastSide[] = {2, 1, 0, 2, 5, 0, 2, 3, 0, 1};
    add("runs of 8 bits, a delta past the row's end", BmpRunLayout(6, 3, 1, deltaPastSide), none);
    static const unsigned char deltaPastTop[] = {2, 1, 0, 2, 1, 9, 2, 3, 0, 1};
    add("runs of 8 bits, a delta past the last row", BmpRunLayout(6, 3, 1, deltaPastTop), none);
    static const unsigned char emptyLines[] = {0, 0, 0, 0, 4, 200, 0, 1};
    add("runs of 8 bits, empty lines", BmpRunLayout(4, 3, 1, emptyLines), none);
    // The codes use indexes up to 6 with a table of 4, and go on after the only row is full.
    Layout fewColours = BmpRunLayout(4, 1, 1, runs8);
    fewColours.colours = 4;
    fewColours.table = Table(4);
    add("runs of 8 bits, 4 colours used", fewColours, none);
    static const unsigned char cut[] = {3, 1, 0, 3, 2, 3, 4, 0, 0, 0};
    add("runs of 8 bits, cut after a line", BmpRunLayout(6, 3, 1, cut), none);
    static const unsigned char cutPixels[] = {2, 1, 0, 10, 1, 2, 3};
    add("runs of 8 bits, cut inside pixels as they are", BmpRunLayout(6, 3, 1, cutPixels), none);
    static const unsigned char cutDelta[] = {6, 1, 0, 0, 0, 2, 1};
    add("runs of 8 bits, cut inside a delta", BmpRunLayout(6, 3, 1, cutDelta), none);
    // The run 5, 0x12 alternates 1, 2, 1, 2, 1. Four more pixels make 9 in a row of 7. The delta
    // 2, 1 goes from column 3 to column 5 of the next row, where 8 and 9 fit exactly. The last
    // five pixels take three bytes and one of padding.
    static const unsigned char runs4[] = {5, 0x12, 0, 4, 0x34, 0x56, 0, 0, 3, 0x77, 0, 2, 2, 1, 2, 0x89,
                                          0, 0, 0, 5, 0xAB, 0xCD, 0xE0, 0, 0, 1};
    add("runs of 4 bits", BmpRunLayout(7, 4, 2, runs4), none);
    // Three pixels take two bytes, the last half byte being filler, and need no padding; five take
    // three bytes and one more. A reader that padded by pixels instead of bytes would lose its
    // place.
    static const unsigned char odd4[] = {0, 3, 0x12, 0x30, 0, 0, 0, 5, 0x45, 0x67, 0x80, 0, 0, 1};
    add("runs of 4 bits, odd counts of pixels as they are", BmpRunLayout(7, 2, 2, odd4), none);
    Layout wrongBits = BmpRunLayout(4, 1, 2, runs8);
    wrongBits.bits = 8;
    add("runs of 4 bits in an 8-bit picture", wrongBits, none);
    add("runs of 8 bits after a 64-byte header", BmpRunLayout(6, 3, 1, runs8, 64), none);
    // A run holds three colour bytes after its count. Three pixels as they are make 9 bytes and
    // one of padding. After the end of line the delta goes one row on, past the second and last
    // row, so the pixel 40, 50, 60 falls outside the picture.
    static const unsigned char runs24[] = {2, 10, 20, 30, 0, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 2, 1, 1, 1, 40, 50, 60, 0, 1};
    add("runs of 24 bits after a 64-byte header", BmpRunLayout(5, 2, 4, runs24, 64), none);
    add("runs of 24 bits after a 40-byte header", BmpRunLayout(5, 2, 4, runs24), none);

    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed";
    // Declared before the browser and so destroyed after it: the folder is still there while the
    // browser is being closed.
    ScratchFolder folder;
    HeadlessBrowser browser;
    ASSERT_NO_FATAL_FAILURE(StartPictureBrowser(browser, folder));
    // The end of the test asks that all but 12 files at most were shown whole, so a browser that
    // shows too little cannot make the comparison empty.
    size_t whole = 0;
    for (const auto& [name, bytes] : files)
    {
        SCOPED_TRACE(name);
        const BrowserPicture shown = DecodeInBrowser(browser, bytes, "image/bmp");
        wxImage image;
        const CBmpDecoder::Result result = DecodeBmp(bytes, image, 0xA5);
        EXPECT_EQ(CheckBmp(bytes), result);
        // A file the browser cannot show whole must come back as Damaged exactly; TooLarge would
        // fail here as well.
        if (!shown.whole)
        {
            EXPECT_EQ(result, CBmpDecoder::Result::Damaged);
            continue;
        }
        ++whole;
        ASSERT_EQ(result, CBmpDecoder::Result::Decoded);
        ASSERT_EQ(image.GetSize(), wxSize(shown.width, shown.height));
        const std::string decoded = Decoded(image);
        // Asserted rather than expected, because the loop below indexes both strings by the length
        // of one.
        ASSERT_EQ(decoded.size(), shown.rgba.size());
        for (size_t at = 0; at < decoded.size(); at += 4)
        {
            const int x = static_cast<int>(at / 4 % static_cast<size_t>(shown.width));
            const int y = static_cast<int>(at / 4 / static_cast<size_t>(shown.width));
            // The browser keeps a pixel's colour premultiplied by its
            // alpha: a colour it shows partly transparent is the one read to
            // within that rounding, one it shows invisible has none.
            const int alpha = static_cast<unsigned char>(shown.rgba[at + 3]);
            EXPECT_EQ(static_cast<unsigned char>(decoded[at + 3]), alpha) << "pixel " << x << ", " << y;
            // Rounding the premultiplied value loses up to half a step, which dividing by alpha /
            // 255 enlarges to 255 / (2 * alpha); the 1 covers the fraction cut off and the second
            // rounding. At alpha 200 the slack is 1, at 50 it is 3, at 1 it is 128.
            const int slack = alpha == 255 ? 0 : alpha == 0 ? 255 : 255 / (2 * alpha) + 1;
            for (size_t c = 0; c < 3; ++c)
                EXPECT_LE(std::abs(static_cast<unsigned char>(decoded[at + c])
                                   - static_cast<unsigned char>(shown.rgba[at + c])),
                          slack)
                    << "pixel " << x << ", " << y << ", channel " << c;
        }
    }
    // The browser shows most of them.
    EXPECT_GE(whole, files.size() - 12);
}

// Run-length codes made to break out of the picture: runs and pixels as
// they are past a row's end, deltas past every edge, counts of 255, codes
// that end inside their pixels, and codes that never end. Each decodes
// inside the picture, every pixel written (the allocator's two fillings
// give the same picture), or is refused; codes beyond what the pixels can
// need are not read.
TEST(BmpDecoder, RunCodesStayInsideThePicture)
{
    const auto none = [](int, int) { return 0u; };
    // The length is given because the codes hold zero bytes, at which a plain string would end.
    // Two runs of 255 overrun rows of 4, then a delta of 255 both ways leaves the picture and a
    // run of 5 follows out there.
    const std::string huge255 = std::string("\xFF\x07\x00\x00\xFF\x08\x00\x02\xFF\xFF\x05\x09\x00\x01", 14);
    // 255 bytes and one of padding. Read as 4-bit codes, the 255 pixels take only the first 128
    // bytes; the other 128 are then 64 runs of three pixels, up to the end code.
    const std::string absolute255 = std::string("\x00\xFF", 2) + std::string(256, '\x03') + std::string("\x00\x01", 2);
    const std::string absoluteCut = std::string("\x00\xFF", 2) + std::string(200, '\x03');
    // 255 pixels of three bytes are 765, an odd count, so one byte of padding precedes the end
    // code.
    const std::string absolute24 = std::string("\x00\xFF", 2) + std::string(3 * 255 + 1, '\x40') + std::string("\x00\x01", 2);
    const Layout small = BmpPaletteLayout(8, 256);
    const unsigned long long bound = CBmpDecoder::MaxRunBytes(4, 2);
    // Filled with deltas of 0, 0 so that two bytes are left for the end code. Were the bound 20,
    // this would stop at 16: with the end code 18 bytes, within the bound. One delta more makes
    // 22, past it.
    std::string noOps;
    while (noOps.size() + 4 <= bound - 2)
        noOps += std::string("\x00\x02\x00\x00", 4);
    const std::string noOpsPast = noOps + std::string("\x00\x02\x00\x00", 4);
    struct Case
    {
        const char* name;
        std::uint32_t compression;
        int width;
        int height;
        std::string codes;
        CBmpDecoder::Result result;
    };
    // An end code alone is a whole picture even at 4096 by 2048: the file's length need not grow
    // with the pixels. The codes then write no pixel at all, so the decoder itself must fill them.
    const Case cases[] = {
        {"runs of 255 past the row, a delta past the top", 1, 4, 2, huge255, CBmpDecoder::Result::Decoded},
        {"255 pixels as they are in a row of 4", 1, 4, 2, absolute255, CBmpDecoder::Result::Decoded},
        {"255 pixels of 4 bits as they are", 2, 4, 2, absolute255, CBmpDecoder::Result::Decoded},
        {"255 pixels of 24 bits as they are", 4, 4, 2, absolute24, CBmpDecoder::Result::Decoded},
        {"pixels as they are past the file's end", 1, 4, 2, absoluteCut, CBmpDecoder::Result::Damaged},
        {"a run's colour cut by the file's end", 4, 4, 2, std::string("\x02\x10\x20", 3), CBmpDecoder::Result::Damaged},
        {"no code at all", 1, 4, 2, std::string(), CBmpDecoder::Result::Damaged},
        {"an end code alone", 1, 4, 2, std::string("\x00\x01", 2), CBmpDecoder::Result::Decoded},
        {"deltas that stay put, up to the bound", 1, 4, 2, noOps + std::string("\x00\x01", 2),
         CBmpDecoder::Result::Decoded},
        {"deltas that stay put, past the bound", 1, 4, 2, noOpsPast + std::string("\x00\x01", 2),
         CBmpDecoder::Result::Damaged},
        {"a large picture of one end code", 1, 4096, 2048, std::string("\x00\x01", 2), CBmpDecoder::Result::Decoded},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Layout layout = small;
        layout.width = c.width;
        layout.height = c.height;
        layout.compression = c.compression;
        layout.bits = c.compression == 1 ? 8 : c.compression == 2 ? 4 : 24;
        // The table is remade to fit the bits: 256 entries for 8 bits, 16 for 4, none for 24. The
        // one copied from small fits 8 bits only.
        layout.table = layout.bits <= 8 ? Table(1u << layout.bits) : std::string();
        layout.headerBytes = c.compression == 4 ? 64 : 40;
        // Points into the case, which outlives the call to Bmp. For the case with no codes, data()
        // is still not null, so the file ends right after its table instead of getting rows of
        // zeros.
        layout.rows = c.codes.data();
        layout.rowBytes = c.codes.size();
        const std::string bytes = Bmp(layout, none);
        wxImage first;
        wxImage second;
        EXPECT_EQ(DecodeBmp(bytes, first, 0x5A), c.result);
        EXPECT_EQ(DecodeBmp(bytes, second, 0xC3), c.result);
        EXPECT_EQ(CheckBmp(bytes), c.result);
        if (c.result == CBmpDecoder::Result::Decoded)
        {
            EXPECT_EQ(first.GetSize(), wxSize(c.width, c.height));
            // Pixels passed over by codes must come out opaque, not transparent.
            EXPECT_FALSE(first.HasAlpha());
            // No expected picture is written down for these codes. Equal results under both
            // fillings show that no pixel was left as the allocator made it.
            EXPECT_EQ(Decoded(first), Decoded(second));
        }
    }
}
