// Picture headers read without decoding, and pictures loaded only when the
// header shows a size within the pixel bound of painted pictures.

#include "foundation/PictureHeader.h"
#include "foundation/ShadowBlur.h"

#include "support/GrowthCheck.h"
#include "support/JpegBytes.h"
#include "support/LogCapture.h"
#include "support/PictureBytes.h"
#include "support/PixelProbe.h"
#include "support/PngBytes.h"
#include "support/ProcessMemory.h"
#include "support/ScratchEnvironment.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/imagxpm.h>
#include <wx/wfstream.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/palette.h>

#include <gtest/gtest.h>

#include <png.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstring>
#include <malloc.h>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace PictureBytes;

namespace
{
std::string Xpm(const std::string& beforeValues, const std::string& values)
{
    return "/* XPM */\n" + beforeValues + "static char *picture[] = {\n\"" + values + "\",\n\"a c #000000\",\n};\n";
}

// A 2 by 1 GIF: a black and a white pixel; with "89a" a second frame whose
// image data is broken (an initial code size of 0) follows the first.
std::string TwoPixelGif(bool brokenSecondFrame)
{
    std::string bytes = std::string(brokenSecondFrame ? "GIF89a" : "GIF87a") + LittleEndian16(2) + LittleEndian16(1);
    bytes += std::string("\x80\x00\x00", 3);                       // a global table of two colours
    bytes += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);           // black, white
    bytes += "\x2C" + LittleEndian16(0) + LittleEndian16(0) + LittleEndian16(2) + LittleEndian16(1);
    bytes += std::string("\x00", 1);
    bytes += std::string("\x02\x02\x44\x0A\x00", 5);               // clear, 0, 1, end of information
    if (brokenSecondFrame)
    {
        bytes += "\x2C" + LittleEndian16(0) + LittleEndian16(0) + LittleEndian16(2) + LittleEndian16(1);
        bytes += std::string("\x00\x00\x00", 3); // no colour table, code size 0, no data
    }
    return bytes + "\x3B";
}

// A colour table for the flags of a screen or frame, grey levels.
std::string ColourTable(unsigned char flags)
{
    std::string table;
    if (flags & 0x80)
        for (unsigned colour = 0; colour < (2u << (flags & 0x07)); ++colour)
            table += std::string(3, static_cast<char>(colour * 40));
    return table;
}

// A GIF of width x 1 pixels whose frame holds the codes (code size 2), each
// written with the number of bits given beside it; by default the screen
// has a table of four colours and the frame none.
std::string GifOfCodes(unsigned width, const std::vector<std::pair<unsigned, unsigned>>& codes,
                       unsigned char screenTable = 0x81, unsigned char frameTable = 0)
{
    std::string bytes = "GIF89a" + LittleEndian16(width) + LittleEndian16(1);
    bytes += static_cast<char>(screenTable) + std::string("\x00\x00", 2) + ColourTable(screenTable);
    bytes += "\x2C" + LittleEndian16(0) + LittleEndian16(0) + LittleEndian16(width) + LittleEndian16(1);
    bytes += static_cast<char>(frameTable) + ColourTable(frameTable) + "\x02";
    std::string data;
    unsigned long held = 0;
    unsigned heldBits = 0;
    for (const auto& code : codes)
    {
        held |= static_cast<unsigned long>(code.first) << heldBits;
        heldBits += code.second;
        for (; heldBits >= 8; heldBits -= 8, held >>= 8)
            data += static_cast<char>(held & 0xFF);
    }
    if (heldBits > 0)
        data += static_cast<char>(held & 0xFF);
    for (size_t at = 0; at < data.size(); at += 255)
    {
        const std::string block = data.substr(at, 255);
        bytes += static_cast<char>(block.size()) + block;
    }
    return bytes + std::string("\x00\x3B", 2);
}

std::string PictureFileBytes(const wxString& path)
{
    std::ifstream in(path.ToStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The navigation bar's first button, one bit of its picture data changed
// (0x40 to 0x41): a code then names a table entry not yet made.
const char* const NavigationButton = ORVELLE_BUILT_RESOURCES_DIR "/navbar/button01.gif";
constexpr size_t NavigationButtonDamageAt = 1377;

std::string DamagedNavigationButton()
{
    std::string bytes = PictureFileBytes(NavigationButton);
    if (bytes.size() > NavigationButtonDamageAt && bytes[NavigationButtonDamageAt] == '\x40')
        bytes[NavigationButtonDamageAt] = '\x41';
    else
        bytes.clear();
    return bytes;
}

// The picture as an interlaced RGB PNG, written by libpng.
std::string InterlacedPng(const wxImage& image)
{
    const unsigned char* data = image.GetData();
    const int width = image.GetWidth();
    return png_bytes::Encode(width, image.GetHeight(), PNG_COLOR_TYPE_RGB, true,
                             [data, width](int x, int y, unsigned char* pixel) {
                                 std::memcpy(pixel, data + (static_cast<size_t>(y) * width + x) * 3, 3);
                             });
}

// Everything a picture shows: size, colours, alpha and mask.
void ExpectSamePixels(const wxImage& actual, const wxImage& expected)
{
    ASSERT_TRUE(actual.IsOk());
    ASSERT_TRUE(expected.IsOk());
    ASSERT_EQ(actual.GetSize(), expected.GetSize());
    const size_t pixels = static_cast<size_t>(expected.GetWidth()) * expected.GetHeight();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(actual.GetData()), pixels * 3),
              std::string(reinterpret_cast<const char*>(expected.GetData()), pixels * 3));
    ASSERT_EQ(actual.HasAlpha(), expected.HasAlpha());
    if (expected.HasAlpha())
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(actual.GetAlpha()), pixels),
                  std::string(reinterpret_cast<const char*>(expected.GetAlpha()), pixels));
    ASSERT_EQ(actual.HasMask(), expected.HasMask());
    if (expected.HasMask())
        EXPECT_EQ(wxColour(actual.GetMaskRed(), actual.GetMaskGreen(), actual.GetMaskBlue()),
                  wxColour(expected.GetMaskRed(), expected.GetMaskGreen(), expected.GetMaskBlue()));
}
} // namespace

// A GIF's first frame is read code by code as the decoder reads it: a code
// that names a table entry not yet made (the decoder would follow entries it
// never filled), or a pixel beyond the frame's colours, makes the picture
// damaged; codes that end before the last pixel leave it incomplete (the
// decoder would leave the rest unwritten). Codes of a sound frame pass,
// whatever their width, and codes after the frame's last pixel are never
// decoded.
TEST(PictureHeader, GifPictureDataIsCheckedCodeByCode)
{
    EnsureImageHandlers();
    enum Outcome
    {
        Sound,
        Incomplete,
        Damaged
    };
    struct Case
    {
        const char* name;
        unsigned width;
        std::vector<std::pair<unsigned, unsigned>> codes; // clear 4, end 5, first entry 6
        Outcome outcome;
        unsigned char screenTable = 0x81; // four colours
        unsigned char frameTable = 0;
    };
    const Case cases[] = {
        {"codes naming the entries made", 4, {{4, 3}, {0, 3}, {1, 3}, {6, 3}, {5, 4}}, Sound},
        {"a code naming the entry it makes", 3, {{4, 3}, {1, 3}, {6, 3}, {5, 3}}, Sound},
        {"a root first, without a clear code", 2, {{1, 3}, {0, 3}, {5, 3}}, Sound},
        {"codes grown to four bits", 5, {{4, 3}, {0, 3}, {1, 3}, {2, 3}, {8, 4}, {5, 4}}, Sound},
        {"codes after the last pixel", 2, {{4, 3}, {0, 3}, {1, 3}, {4, 3}, {6, 3}}, Sound},
        {"pixels within a table of two colours", 2, {{4, 3}, {1, 3}, {0, 3}, {5, 3}}, Sound, 0x80},
        {"pixels within the frame's own table", 2, {{4, 3}, {3, 3}, {0, 3}, {5, 3}}, Sound, 0, 0x81},
        {"data ending before the last pixel", 9, {{4, 3}, {0, 3}, {1, 3}}, Incomplete},
        {"the end code before the last pixel", 9, {{4, 3}, {0, 3}, {4, 3}, {5, 3}, {7, 3}}, Incomplete},
        {"a code beyond the entry it makes", 3, {{4, 3}, {1, 3}, {7, 3}, {5, 3}}, Damaged},
        {"an entry right after a clear code", 3, {{4, 3}, {6, 3}, {5, 3}}, Damaged},
        {"an entry as the first code", 3, {{6, 3}, {1, 3}, {5, 3}}, Damaged},
        {"an entry not made after four-bit growth", 6, {{4, 3}, {0, 3}, {1, 3}, {2, 3}, {9, 4}, {5, 4}}, Damaged},
        {"an entry right after a clear code mid-frame", 9, {{4, 3}, {0, 3}, {1, 3}, {4, 3}, {7, 3}, {5, 3}},
         Damaged},
        {"a pixel beyond a table of two colours", 2, {{4, 3}, {0, 3}, {3, 3}, {5, 3}}, Damaged, 0x80},
        {"a pixel beyond the frame's own table", 2, {{4, 3}, {0, 3}, {3, 3}, {5, 3}}, Damaged, 0x81, 0x80},
        {"pixels without any colour table", 1, {{4, 3}, {0, 3}, {5, 3}}, Damaged, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string bytes = GifOfCodes(c.width, c.codes, c.screenTable, c.frameTable);
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        CPictureHeader header;
        EXPECT_EQ(header.Read(stream), c.outcome != Damaged);
        EXPECT_EQ(header.Damaged, c.outcome == Damaged);
        EXPECT_EQ(header.Incomplete, c.outcome == Incomplete);
        EXPECT_EQ(header.Size, c.outcome == Damaged ? wxSize() : wxSize(int(c.width), 1));
        EXPECT_EQ(IsPaintablePicture(bytes.data(), bytes.size(), wxBITMAP_TYPE_GIF), c.outcome == Sound);
        wxMemoryInputStream again(bytes.data(), bytes.size());
        wxImage image;
        EXPECT_EQ(LoadBoundedPicture(image, again, wxBITMAP_TYPE_GIF), c.outcome == Sound);
    }
    // Data that ends with the file is damaged too.
    const std::string cut = GifOfCodes(2, {{4, 3}, {0, 3}, {1, 3}, {5, 3}}).substr(0, 32);
    wxMemoryInputStream stream(cut.data(), cut.size());
    CPictureHeader header;
    EXPECT_FALSE(header.Read(stream));
    EXPECT_TRUE(header.Damaged);
}

// Sound GIFs show exactly what the toolkit's decoder makes of them: the
// program's shipped pictures (transparent ones, an animated one whose first
// frame shows, codes of two, three and eight bits), a noisy picture whose
// codes reach twelve bits and clear the table, and the same interlaced.
TEST(LoadBoundedPicture, SoundGifsLoadAsTheToolkitDecodesThem)
{
    EnsureImageHandlers();
    ScratchFolder folder;
    std::vector<wxString> paths;
    for (const char* shipped : {"/navbar/button01.gif", "/navbar/button02.gif", "/scripts/trans.gif",
                                "/scripts/zv.newsviewer.gif", "/tabmenu/Azure/Azureright.gif"})
        paths.push_back(wxString(ORVELLE_BUILT_RESOURCES_DIR) + shipped);

    // Noise of 200 colours: no string repeats for long, the table fills.
    constexpr int Colours = 200;
    unsigned char reds[Colours], greens[Colours], blues[Colours];
    for (int colour = 0; colour < Colours; ++colour)
    {
        reds[colour] = static_cast<unsigned char>(colour);
        greens[colour] = static_cast<unsigned char>(colour * 7);
        blues[colour] = static_cast<unsigned char>(255 - colour);
    }
    const wxPalette palette(Colours, reds, greens, blues);
    wxImage noise(160, 97);
    noise.SetPalette(palette);
    unsigned seed = 12345;
    for (int y = 0; y < noise.GetHeight(); ++y)
        for (int x = 0; x < noise.GetWidth(); ++x)
        {
            seed = seed * 1103515245u + 12345u;
            const unsigned colour = (seed >> 16) % Colours;
            noise.SetRGB(x, y, reds[colour], greens[colour], blues[colour]);
        }
    const wxString noisy = folder.W("noise.gif");
    ASSERT_TRUE(noise.SaveFile(noisy, wxBITMAP_TYPE_GIF));
    paths.push_back(noisy);
    // Interlaced: the rows stored in the order of the four passes, and the
    // frame's flag set.
    wxImage stored(noise.GetWidth(), noise.GetHeight());
    stored.SetPalette(palette);
    int row = 0;
    for (const auto& pass : {std::make_pair(0, 8), std::make_pair(4, 8), std::make_pair(2, 4), std::make_pair(1, 2)})
        for (int y = pass.first; y < noise.GetHeight(); y += pass.second, ++row)
            for (int x = 0; x < noise.GetWidth(); ++x)
                stored.SetRGB(x, row, noise.GetRed(x, y), noise.GetGreen(x, y), noise.GetBlue(x, y));
    ASSERT_EQ(row, noise.GetHeight());
    const wxString interlaced = folder.W("interlaced.gif");
    ASSERT_TRUE(stored.SaveFile(interlaced, wxBITMAP_TYPE_GIF));
    std::string bytes = PictureFileBytes(interlaced);
    const size_t frame = bytes.find('\x2C', 13 + (bytes[10] & 0x80 ? 3u << ((bytes[10] & 7) + 1) : 0));
    ASSERT_NE(frame, std::string::npos);
    bytes[frame + 9] = static_cast<char>(bytes[frame + 9] | 0x40);
    ASSERT_TRUE(WriteFile(interlaced.ToStdString(), bytes));
    paths.push_back(interlaced);

    for (const wxString& path : paths)
    {
        SCOPED_TRACE(path.ToStdString());
        wxImage expected;
        {
            wxLogNull quiet;
            ASSERT_TRUE(expected.LoadFile(path, wxBITMAP_TYPE_GIF, 0));
        }
        wxImage image;
        ASSERT_TRUE(LoadBoundedPicture(image, path));
        ExpectSamePixels(image, expected);
    }
    // The interlaced picture shows the noise in its own row order.
    wxImage image;
    ASSERT_TRUE(LoadBoundedPicture(image, interlaced));
    wxImage noiseShown;
    ASSERT_TRUE(LoadBoundedPicture(noiseShown, noisy));
    ExpectSamePixels(image, noiseShown);
}

// One bit changed in the picture data of a navigation bar's button, the
// same picture ending halfway, and a picture of pixels beyond its colours:
// each is refused before the decoder sees it, with one message however
// often it is drawn, and the next picture loads.
TEST(LoadBoundedPicture, GifDamagedInOneBitIsRefusedWithAMessage)
{
    EnsureImageHandlers();
    ScratchFolder folder;
    const std::string damaged = DamagedNavigationButton();
    ASSERT_FALSE(damaged.empty());
    // The button's data up to its first sub-block of the second half, then
    // the chain's end and the trailer.
    std::string halfway = PictureFileBytes(NavigationButton);
    size_t block = 800; // the first sub-block, after the code size
    while (block < halfway.size() / 2)
        block += static_cast<unsigned char>(halfway[block]) + 1u;
    halfway = halfway.substr(0, block) + std::string("\x00\x3B", 2);
    struct Case
    {
        const char* file;
        std::string bytes;
    };
    const Case cases[] = {
        {"button01.gif", damaged},
        {"halfway.gif", halfway},
        {"colours.gif", GifOfCodes(2, {{4, 3}, {0, 3}, {3, 3}, {5, 3}}, 0x80)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const wxString path = folder.W(c.file);
        ASSERT_TRUE(WriteFile(path.ToStdString(), c.bytes));
        LogCapture log;
        for (int drawn = 0; drawn < 3; ++drawn)
        {
            wxImage image;
            EXPECT_FALSE(LoadBoundedPicture(image, path));
            EXPECT_FALSE(image.IsOk());
        }
        EXPECT_EQ(log.Entries().size(), 1u);
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_EQ(log.Warnings()[0], "The picture \"" + path + "\" is damaged and is not shown.");

        wxMemoryInputStream stream(c.bytes.data(), c.bytes.size());
        wxImage image;
        bool refused = true;
        EXPECT_FALSE(LoadBoundedPicture(image, stream, wxBITMAP_TYPE_GIF, 0, &refused));
        EXPECT_FALSE(refused);
        EXPECT_FALSE(IsPaintablePicture(c.bytes.data(), c.bytes.size(), wxBITMAP_TYPE_GIF));

        ASSERT_TRUE(LoadBoundedPicture(image, wxString(ORVELLE_BUILT_RESOURCES_DIR "/navbar/button02.gif")));
        EXPECT_EQ(image.GetSize(), wxSize(100, 26));
        EXPECT_EQ(log.Entries().size(), 1u);
    }
}

TEST(PictureHeader, ReadsTheSizeOfEachFormatFromItsHeader)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        wxBitmapType type; // wxBITMAP_TYPE_INVALID: the header is not read
        wxSize size;
        bool paintable;
    };
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8);
    const std::string jpeg("\xFF\xD8", 2);
    const std::string gif = "GIF89a" + LittleEndian16(100) + LittleEndian16(50) + std::string("\x00\x00\x00", 3);
    const std::string frame = "\x2C" + LittleEndian16(0) + LittleEndian16(0) + LittleEndian16(10)
                              + LittleEndian16(20) + std::string("\x00\x02\x00", 3);
    const Case cases[] = {
        {"PNG of 20000 x 20000", PngHeader(20000, 20000), wxBITMAP_TYPE_PNG, {20000, 20000}, false},
        {"PNG exactly at the bound", PngHeader(8192, 4096), wxBITMAP_TYPE_PNG, {8192, 4096}, true},
        {"PNG one row over the bound", PngHeader(8192, 4097), wxBITMAP_TYPE_PNG, {8192, 4097}, false},
        {"PNG thin and long", PngHeader(1, 140000), wxBITMAP_TYPE_PNG, {1, 140000}, true},
        {"PNG width beyond 31 bits", PngHeader(0x80000000u, 1), wxBITMAP_TYPE_INVALID, {}, false},
        {"PNG of no rows", PngHeader(10, 0), wxBITMAP_TYPE_INVALID, {}, false},
        {"PNG cut inside the image header", PngHeader(10, 10).substr(0, 20), wxBITMAP_TYPE_INVALID, {}, false},
        {"PNG whose first chunk is not the image header",
         png + PngChunk("tEXt", "a") + PngHeader(10, 10).substr(8), wxBITMAP_TYPE_INVALID, {}, false},
        {"JPEG of 65000 x 65000", JpegHeader(65000, 65000), wxBITMAP_TYPE_JPEG, {65000, 65000}, false},
        {"JPEG of 640 x 480", JpegHeader(640, 480), wxBITMAP_TYPE_JPEG, {640, 480}, true},
        {"JPEG with fill bytes before a marker", jpeg + "\xFF\xFF" + JpegHeader(64, 32).substr(3),
         wxBITMAP_TYPE_JPEG, {64, 32}, true},
        {"JPEG table segment shaped like a frame before the frame",
         jpeg + std::string("\xFF\xC4\x00\x07\x08\xFF\xFF\xFF\xFF", 9) + JpegHeader(64, 32).substr(2),
         wxBITMAP_TYPE_JPEG, {64, 32}, true},
        {"JPEG image data before any frame", jpeg + std::string("\xFF\xDA\x00\x02", 4) + JpegHeader(8, 8),
         wxBITMAP_TYPE_INVALID, {}, false},
        {"JPEG bytes where a marker must stand", jpeg + std::string("\x00", 1) + JpegHeader(8, 8).substr(2),
         wxBITMAP_TYPE_INVALID, {}, false},
        {"JPEG segment running past the end", jpeg + std::string("\xFF\xE1\x40\x00", 4), wxBITMAP_TYPE_INVALID,
         {}, false},
        {"GIF of 60000 x 60000", GifHeader("89a", 60000, 60000, 60000, 60000), wxBITMAP_TYPE_GIF, {60000, 60000},
         false},
        {"GIF frame inside a small screen", GifHeader("89a", 100, 50, 10, 20), wxBITMAP_TYPE_GIF, {10, 20}, true},
        {"GIF small frame on a huge screen", GifHeader("89a", 60000, 60000, 1, 1), wxBITMAP_TYPE_GIF, {1, 1}, false},
        {"GIF frame larger than the screen", GifHeader("87a", 10, 10, 20000, 20000), wxBITMAP_TYPE_INVALID, {},
         false},
        {"GIF extensions and stray bytes before the frame",
         gif + std::string("\x21\xF9\x04\x01\x00\x00\x00\x00", 8) + std::string("\x21\xFE\x03\x2C\x2C\x2C\x00", 7)
             + "\x07" + frame,
         wxBITMAP_TYPE_GIF, {10, 20}, true},
        {"GIF ending before any frame", gif + "\x3B" + frame, wxBITMAP_TYPE_INVALID, {}, false},
        {"GIF with a local colour table",
         gif + frame.substr(0, 9) + "\x81" + std::string(12, '\x7F') + "\x02\x01\x2C" + std::string(1, '\0'),
         wxBITMAP_TYPE_GIF, {10, 20}, true},
        {"GIF code size of 12 bits", gif + frame.substr(0, 10) + "\x0C", wxBITMAP_TYPE_INVALID, {}, false},
        {"GIF code size of 0", gif + frame.substr(0, 10) + std::string("\x00", 1), wxBITMAP_TYPE_INVALID, {}, false},
        {"GIF image data cut short", gif + frame.substr(0, 11) + "\x05\x01\x02", wxBITMAP_TYPE_INVALID, {}, false},
        {"GIF of an empty screen", GifHeader("89a", 0, 10, 0, 10), wxBITMAP_TYPE_INVALID, {}, false},
        {"BMP of 20000 x 20000", BmpHeader(20000, 20000), wxBITMAP_TYPE_BMP, {20000, 20000}, false},
        {"BMP stored from the top", BmpHeader(100, -50), wxBITMAP_TYPE_BMP, {100, 50}, true},
        {"BMP of the smallest height", BmpHeader(1, INT32_MIN), wxBITMAP_TYPE_INVALID, {}, false},
        {"BMP of a negative width", BmpHeader(-5, 5), wxBITMAP_TYPE_INVALID, {}, false},
        {"BMP of 8 bits with a full palette", BmpHeader(4, 4, 8, 0, 256), wxBITMAP_TYPE_BMP, {4, 4}, true},
        {"BMP of 4 bits, palette by depth", BmpHeader(4, 4, 4), wxBITMAP_TYPE_BMP, {4, 4}, true},
        {"BMP of 32 bits with colour masks", BmpHeader(4, 4, 32, 3) + LittleEndian32(0xFF0000) + LittleEndian32(0xFF00)
             + LittleEndian32(0xFF),
         wxBITMAP_TYPE_BMP, {4, 4}, true},
        {"BMP of 32 bits with colour masks cut short", BmpHeader(4, 4, 32, 3), wxBITMAP_TYPE_INVALID, {}, false},
        {"BMP of 24 bits with colours used", BmpHeader(4, 4, 24, 0, 300), wxBITMAP_TYPE_BMP, {4, 4}, true},
        {"BMP header size negative", BmpHeader(4, 4).replace(14, 4, LittleEndian32(0xFFFFFFD8u)),
         wxBITMAP_TYPE_INVALID, {}, false},
        {"BMP coded in runs", BmpHeader(4, 4, 8, 1), wxBITMAP_TYPE_BMP, {4, 4}, true},
        {"BMP coded in runs of 4 bits at 8 bits", BmpHeader(4, 4, 8, 2), wxBITMAP_TYPE_INVALID, {}, false},
        {"BMP palette shorter than its pixel values", BmpHeader(4, 4, 8, 0, 2), wxBITMAP_TYPE_BMP, {4, 4}, true},
        {"BMP palette count beyond 256", BmpHeader(4, 4, 8, 0, 0x7FFFFFFF), wxBITMAP_TYPE_BMP, {4, 4}, true},
        {"BMP palette count negative", BmpHeader(4, 4, 1, 0, 0xFFFFFFFF), wxBITMAP_TYPE_BMP, {4, 4}, true},
        {"BMP of 7 bits", BmpHeader(4, 4, 7), wxBITMAP_TYPE_INVALID, {}, false},
        {"XPM of 30000 x 30000", Xpm("", "30000 30000 1 1"), wxBITMAP_TYPE_XPM, {30000, 30000}, false},
        {"XPM after a comment holding a string", Xpm("/* \"1 1 1 1\" */\n", "3 2 1 1"), wxBITMAP_TYPE_XPM,
         {3, 2}, true},
        {"XPM with a quote mark before the values", Xpm("'\"' ", "3 2 1 1"), wxBITMAP_TYPE_INVALID, {}, false},
        {"XPM with an escaped quote in the values", Xpm("", "3 2\\\" 1 1"), wxBITMAP_TYPE_INVALID, {}, false},
        {"XPM with a comment left open", "/* XPM */\n/* \"3 2 1 1\"", wxBITMAP_TYPE_INVALID, {}, false},
        {"XPM without its signature", "/* PIXMAP */\n\"3 2 1 1\"", wxBITMAP_TYPE_INVALID, {}, false},
        {"TIFF", std::string("II*\x00\x08\x00\x00\x00", 8), wxBITMAP_TYPE_INVALID, {}, false},
        {"no bytes", "", wxBITMAP_TYPE_INVALID, {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxMemoryInputStream stream(c.bytes.data(), c.bytes.size());
        CPictureHeader header;
        EXPECT_EQ(header.Read(stream), c.type != wxBITMAP_TYPE_INVALID);
        EXPECT_EQ(header.Type, c.type);
        EXPECT_EQ(header.Size, c.size);
        EXPECT_EQ(header.IsPaintable(), c.paintable);
    }
}

TEST(LoadBoundedPicture, RealPicturesOfEachFormatLoad)
{
    EnsureImageHandlers();
    ScratchFolder folder;
    // Red on the left, blue on the right: each half fills whole JPEG blocks.
    wxImage source(16, 8);
    source.SetRGB(wxRect(0, 0, 16, 8), 0, 0, 255);
    source.SetRGB(wxRect(0, 0, 8, 8), 255, 0, 0);

    struct Case
    {
        const char* file;
        wxBitmapType type;
    };
    const Case cases[] = {
        {"picture.png", wxBITMAP_TYPE_PNG},
        {"picture.jpg", wxBITMAP_TYPE_JPEG},
        {"picture.bmp", wxBITMAP_TYPE_BMP},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const wxString path = folder.W(c.file);
        ASSERT_TRUE(source.SaveFile(path, c.type));
        wxImage image;
        ASSERT_TRUE(LoadBoundedPicture(image, path));
        EXPECT_EQ(image.GetSize(), wxSize(16, 8));
        EXPECT_TRUE(ColourNear(PixelAt(image, 2, 4), wxColour(255, 0, 0), 40));
        EXPECT_TRUE(ColourNear(PixelAt(image, 13, 4), wxColour(0, 0, 255), 40));
        EXPECT_TRUE(LoadBoundedPicture(image, path, c.type));
        // A type the header does not show is refused, as the toolkit would.
        EXPECT_FALSE(LoadBoundedPicture(image, path, c.type == wxBITMAP_TYPE_PNG ? wxBITMAP_TYPE_GIF
                                                                                 : wxBITMAP_TYPE_PNG));
        EXPECT_FALSE(image.IsOk());
    }

    // The largest picture within the bound still loads.
    const wxString atBound = folder.W("bound.png");
    ASSERT_TRUE(WriteFile(atBound.ToStdString(), BlackPng(8192, 4096)));
    wxImage image;
    ASSERT_TRUE(LoadBoundedPicture(image, atBound));
    EXPECT_EQ(image.GetSize(), wxSize(8192, 4096));
}

TEST(LoadBoundedPicture, AnimatedGifShowsItsFirstFrameWithoutDecodingTheOthers)
{
    EnsureImageHandlers();
    ScratchFolder folder;
    for (bool animated : {false, true})
    {
        SCOPED_TRACE(animated ? "89a with a broken second frame" : "87a");
        const wxString path = folder.W("two.gif");
        ASSERT_TRUE(WriteFile(path.ToStdString(), TwoPixelGif(animated)));
        wxImage image;
        ASSERT_TRUE(LoadBoundedPicture(image, path));
        EXPECT_EQ(image.GetSize(), wxSize(2, 1));
        EXPECT_EQ(PixelAt(image, 0, 0), wxColour(0, 0, 0));
        EXPECT_EQ(PixelAt(image, 1, 0), wxColour(255, 255, 255));
    }
}

TEST(LoadBoundedPicture, PicturesOverTheBoundAreRefusedBeforeDecodingAndReportedOnce)
{
    EnsureImageHandlers();
    ScratchFolder folder;
    struct Case
    {
        const char* file;
        std::string bytes;
    };
    // The first one is whole and decodes; the others are headers only.
    const Case cases[] = {
        {"over.png", BlackPng(8192, 4097)},
        {"huge.png", PngHeader(20000, 20000)},
        {"huge.jpg", JpegHeader(65000, 65000)},
        {"huge.gif", GifHeader("89a", 60000, 60000, 60000, 60000)},
        {"screen.gif", GifHeader("89a", 60000, 60000, 1, 1)},
        {"huge.bmp", BmpHeader(20000, 20000)},
    };
    LogCapture log;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const wxString path = folder.W(c.file);
        ASSERT_TRUE(WriteFile(path.ToStdString(), c.bytes));
        log.Clear();
        wxImage image;
        // Processor time of this thread: refused from the header, never decoded.
        const double seconds = ThreadSecondsOf([&] {
            EXPECT_FALSE(LoadBoundedPicture(image, path));
            EXPECT_FALSE(LoadBoundedPicture(image, path, wxBITMAP_TYPE_ANY));
        });
        EXPECT_LT(seconds, 0.2);
        EXPECT_FALSE(image.IsOk());
        EXPECT_EQ(log.Entries().size(), 1u);
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_NE(log.Warnings()[0].Find(path), wxNOT_FOUND);
    }

    // Missing files and bytes that are no picture fail quietly.
    log.Clear();
    const wxString text = folder.W("text.png");
    ASSERT_TRUE(WriteFile(text.ToStdString(), "this is not a picture"));
    wxImage image;
    EXPECT_FALSE(LoadBoundedPicture(image, folder.W("missing.png")));
    EXPECT_FALSE(LoadBoundedPicture(image, text));
    EXPECT_FALSE(LoadBoundedPicture(image, wxString()));
    EXPECT_TRUE(log.Entries().empty());
}

TEST(LoadBoundedPicture, HeaderFieldsTheDecodersTrustAreChecked)
{
    EnsureImageHandlers();
    ScratchFolder folder;
    const std::string red("\x00\x00\xFF\x00", 4);
    const std::string palette = red + std::string(255 * 4, '\0');
    struct Case
    {
        const char* name;
        std::string bytes;
        bool loads;
    };
    const Case cases[] = {
        // 2 x 1 pixels of palette entry 0.
        {"palette of 256", BmpHeader(2, 1, 8, 0, 256) + palette + std::string(4, '\0'), true},
        // Runs that paint the top row's second pixel, then move 255 rows
        // away from the picture: the rest is black.
        {"coded in runs",
         BmpHeader(2, 2, 8, 1, 256).replace(10, 4, LittleEndian32(54 + 1024)) + palette
             + std::string("\x00\x00\x00\x02\x01\x00\x01\x00\x00\x02\x00\xFF\x04\x00", 14),
         true},
        // An image data code size of 254 bits (the decoder crashed on it).
        {"GIF code size beyond 8 bits", GifHeader("89a", 100, 50, 10, 20).substr(0, 23) + "\xFE", false},
        // Image data that ends where a sub-block must start (the decoder crashed on it).
        {"GIF image data cut short", GifHeader("89a", 100, 50, 10, 20).substr(0, 24), false},
    };
    LogCapture log;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = folder.W("picture");
        ASSERT_TRUE(WriteFile(path.ToStdString(), c.bytes));
        wxImage image;
        EXPECT_EQ(LoadBoundedPicture(image, path), c.loads);
        EXPECT_EQ(image.IsOk(), c.loads);
        if (c.loads)
            EXPECT_EQ(PixelAt(image, 1, 0), wxColour(255, 0, 0));
    }
    // Only the GIF cut short is reported, as damaged.
    ASSERT_EQ(log.Entries().size(), 1u);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_TRUE(log.Warnings()[0].Contains("is damaged"));
}

// A side bound refuses a picture whose width or height passes it, whatever
// its pixel count; a picture at the bound on both sides loads.
TEST(LoadBoundedPicture, SideBoundChecksBothSides)
{
    EnsureImageHandlers();
    struct Case
    {
        unsigned width;
        unsigned height;
        bool loads;
    };
    const Case cases[] = {{16, 65, false}, {65, 16, false}, {64, 64, true}, {16, 64, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const std::string png = BlackPng(c.width, c.height);
        wxMemoryInputStream stream(png.data(), png.size());
        wxImage image;
        bool refused = false;
        EXPECT_EQ(LoadBoundedPicture(image, stream, wxBITMAP_TYPE_PNG, 64, &refused), c.loads);
        EXPECT_EQ(refused, !c.loads);
        EXPECT_EQ(image.IsOk(), c.loads);
        if (c.loads)
            EXPECT_EQ(image.GetSize(), wxSize(int(c.width), int(c.height)));
    }
}

// Picture bytes that the toolkit decodes by itself pass only when they decode
// as the stated type within the pixel bound, and a GIF only with one frame.
TEST(IsPaintablePicture, HeaderTypeBoundAndFrames)
{
    const std::string still = TwoPixelGif(false);
    std::string animated = TwoPixelGif(false);
    animated.pop_back(); // the trailer; a second frame follows the first
    animated += std::string("\x21\xF9\x04\x00\x00\x00\x00\x00", 8); // a graphic control extension
    animated += "\x2C" + LittleEndian16(0) + LittleEndian16(0) + LittleEndian16(2) + LittleEndian16(1);
    animated += std::string("\x00\x02\x02\x44\x0A\x00\x3B", 7);
    struct Case
    {
        const char* name;
        std::string bytes;
        wxBitmapType type;
        bool paintable;
    };
    const Case cases[] = {
        {"small PNG", BlackPng(3, 2), wxBITMAP_TYPE_PNG, true},
        {"PNG header alone", PngHeader(8192, 4096), wxBITMAP_TYPE_PNG, false},
        {"PNG of 60000 x 60000", PngHeader(60000, 60000), wxBITMAP_TYPE_PNG, false},
        {"PNG stated as JPEG", BlackPng(3, 2), wxBITMAP_TYPE_JPEG, false},
        {"JPEG header alone", JpegHeader(100, 80), wxBITMAP_TYPE_JPEG, false},
        {"whole JPEG", jpeg_bytes::Encode({}, [](int, int, unsigned char* p) { p[0] = p[1] = p[2] = 90; }),
         wxBITMAP_TYPE_JPEG, true},
        {"XPM", Xpm("", "3 2 1 1"), wxBITMAP_TYPE_XPM, false},
        {"BMP of 60000 x 60000", BmpHeader(60000, 60000), wxBITMAP_TYPE_BMP, false},
        {"still GIF", still, wxBITMAP_TYPE_GIF, true},
        {"GIF with a second frame", animated, wxBITMAP_TYPE_GIF, false},
        {"no picture", std::string("0123456789abcdef0123456789"), wxBITMAP_TYPE_PNG, false},
        {"no bytes", std::string(), wxBITMAP_TYPE_PNG, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsPaintablePicture(c.bytes.data(), c.bytes.size(), c.type), c.paintable);
    }
    EXPECT_FALSE(IsPaintablePicture(nullptr, 10, wxBITMAP_TYPE_PNG));
}

// Whether rich text may keep a picture is answered without making pixels
// where the check refuses what a load refuses: a PNG's rows are decoded one
// at a time, a BMP's counted.
TEST(IsPaintablePicture, MakesNoPixelsItNeedNot)
{
    const std::string png = BlackPng(8192, 4096);
    const std::string bmp = BmpHeader(4096, 4096) + std::string(4096u * 4096 * 3, '\x40');
    for (const std::string* bytes : {&png, &bmp})
    {
        SCOPED_TRACE(bytes == &png ? "PNG" : "BMP");
        bool paintable = false;
        const long grownKb
            = PeakGrowthKbOf([&] { paintable = IsPaintablePicture(bytes->data(), bytes->size(), wxBITMAP_TYPE_ANY); });
        EXPECT_TRUE(paintable);
        EXPECT_LT(grownKb, 16 * 1024);
    }
}

// Damage checks running at once share one memory bound: four progressive
// JPEGs whose checks each keep about 100 MB of coefficients (each scan's
// data ends early, at the next marker, and is filled in) are checked
// together within 300 MB.
TEST(FindDamagedPictures, ChecksShareOneMemoryBound)
{
    ScratchFolder folder;
    jpeg_bytes::Options options;
    options.width = 16;
    options.height = 16;
    options.progressive = true;
    std::string jpeg = jpeg_bytes::Encode(options, [](int x, int y, unsigned char* p) {
        p[0] = p[1] = p[2] = static_cast<unsigned char>(x * 9 + y);
    });
    const size_t frame = jpeg.find("\xFF\xC2");
    ASSERT_NE(frame, std::string::npos);
    jpeg.replace(frame + 5, 4, std::string("\x16\xA0\x16\xA0", 4)); // 5792 x 5792
    wxArrayString paths;
    for (int i = 0; i < 4; ++i)
    {
        paths.Add(folder.W("large-" + std::to_string(i) + ".jpg"));
        ASSERT_TRUE(WriteFile(paths.Last().ToStdString(), jpeg));
    }
    const long grownKb = PeakGrowthKbOf([&] { FindDamagedPictures(paths); });
    EXPECT_LT(grownKb, 300 * 1024);
    for (const wxString& path : paths)
        EXPECT_FALSE(IsDamagedPicture(path));
}

// Every pixel and alpha value handed on was written by a decoder: a picture
// read twice, with the allocator filling new blocks with other bytes each
// time, gives the same picture, or is refused both times. A 32-bit BMP cut
// short used to load with rows taken from whatever the memory held.
TEST(LoadBoundedPicture, EveryPixelIsWrittenByTheDecoder)
{
    EnsureImageHandlers();
    ScratchFolder folder;
    wxImage source(24, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            source.SetRGB(x, y, static_cast<unsigned char>(x * 10), static_cast<unsigned char>(y * 15), 77);
    wxImage withAlpha = source.Copy();
    withAlpha.InitAlpha();
    for (int x = 0; x < 24; ++x)
        withAlpha.SetAlpha(x, 3, static_cast<unsigned char>(x * 9));

    std::string png;
    std::string jpeg;
    std::string bmp;
    {
        wxMemoryOutputStream out;
        ASSERT_TRUE(withAlpha.SaveFile(out, wxBITMAP_TYPE_PNG));
        png.resize(out.GetLength());
        out.CopyTo(&png[0], png.size());
    }
    jpeg = jpeg_bytes::Encode({24, 16, 3, true, 90, ""}, [](int x, int y, unsigned char* p) {
        p[0] = static_cast<unsigned char>(x * 10);
        p[1] = static_cast<unsigned char>(y * 15);
        p[2] = 77;
    });
    // 24 x 16 pixels of 32 bits, each row four bytes a pixel.
    bmp = BmpHeader(24, 16, 32);
    for (int i = 0; i < 24 * 16; ++i)
        bmp += std::string("\x10\x20\x30\x80", 4);

    struct Case
    {
        const char* name;
        std::string bytes;
        bool loads;
    };
    const Case cases[] = {
        {"PNG with alpha", png, true},
        {"progressive JPEG", jpeg, true},
        {"GIF", TwoPixelGif(false), true},
        {"32-bit BMP", bmp, true},
        {"32-bit BMP cut short by a row", bmp.substr(0, bmp.size() - 24 * 4), false},
        {"32-bit BMP cut to its header", bmp.substr(0, 54), false},
        {"PNG cut short", png.substr(0, png.size() - 30), false},
        {"JPEG cut short", jpeg.substr(0, jpeg.size() * 2 / 3), false},
        {"GIF cut inside its first frame", TwoPixelGif(false).substr(0, 33), false},
    };
    LogCapture log;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = folder.W(std::string("fill-") + std::to_string(&c - cases));
        ASSERT_TRUE(WriteFile(path.ToStdString(), c.bytes));
        wxImage first;
        wxImage second;
        mallopt(M_PERTURB, 0x5A);
        const bool loadedFirst = LoadBoundedPicture(first, path);
        mallopt(M_PERTURB, 0xC3);
        const bool loadedSecond = LoadBoundedPicture(second, path);
        mallopt(M_PERTURB, 0);
        EXPECT_EQ(loadedFirst, c.loads);
        EXPECT_EQ(loadedSecond, c.loads);
        if (!loadedFirst || !loadedSecond)
            continue;
        ASSERT_EQ(first.GetSize(), second.GetSize());
        const size_t pixels = static_cast<size_t>(first.GetWidth()) * first.GetHeight();
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(first.GetData()), pixels * 3),
                  std::string(reinterpret_cast<const char*>(second.GetData()), pixels * 3));
        ASSERT_EQ(first.HasAlpha(), second.HasAlpha());
        if (first.HasAlpha())
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(first.GetAlpha()), pixels),
                      std::string(reinterpret_cast<const char*>(second.GetAlpha()), pixels));
    }
    // A picture cut short is reported as damaged, once.
    size_t damaged = 0;
    for (const wxString& warning : log.Warnings())
        damaged += warning.Contains("is damaged") ? 1 : 0;
    EXPECT_EQ(damaged, 5u);
}

// Pages never show XPM: a site's XPM file is refused before its decoder
// runs, however small and well formed.
TEST(LoadBoundedPicture, XpmIsRefused)
{
    ScratchFolder folder;
    const wxString path = folder.W("picture.xpm");
    {
        wxImage source(4, 3);
        wxFFileOutputStream file(path);
        ASSERT_TRUE(wxXPMHandler().SaveFile(&source, file));
    }
    wxImage image;
    EXPECT_FALSE(LoadBoundedPicture(image, path));
    EXPECT_FALSE(LoadBoundedPicture(image, path, wxBITMAP_TYPE_XPM));
    EXPECT_FALSE(image.IsOk());
    EXPECT_FALSE(IsDamagedPicture(path));
}

// Only pictures refused as damaged or cut short are damaged; missing files,
// sound pictures, those over the bound and other kinds are not.
TEST(IsDamagedPicture, TellsDamagedPicturesFromOthers)
{
    ScratchFolder folder;
    const std::string png = BlackPng(4, 4);
    // A JPEG is checked at an eighth of its size, which still reads its last
    // scan to the end.
    jpeg_bytes::Options options;
    options.width = 96;
    options.height = 64;
    options.progressive = true;
    const std::string jpeg = jpeg_bytes::Encode(options, [](int x, int y, unsigned char* p) {
        p[0] = static_cast<unsigned char>(x * 37 + y * 11);
        p[1] = static_cast<unsigned char>(x * y);
        p[2] = static_cast<unsigned char>(y * 53);
    });
    const size_t lastScan = jpeg.rfind("\xFF\xDA");
    ASSERT_GT(jpeg.size() - lastScan, 40u);
    // 5 pixels of 24 bits: a row of 15 bytes and one of padding.
    const std::string bmp = BmpHeader(5, 4) + std::string(64, '\x40');
    // A screen with a table of 8 colours, then its frame.
    const std::string gif = GifOfCodes(2, {{4, 3}, {1, 3}, {2, 3}, {5, 3}}, 0x82);
    const size_t table = 13;
    // Pixels that hardly compress, so that the last pass (half of them)
    // takes the second half of the image data.
    wxImage noise(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            noise.SetRGB(x, y, static_cast<unsigned char>((x * 2654435761u + y * 40503u) >> 13),
                         static_cast<unsigned char>((x * 40503u + y * 2654435761u) >> 11),
                         static_cast<unsigned char>((x + y) * 97u));
    const std::string interlaced = InterlacedPng(noise);
    ASSERT_FALSE(interlaced.empty());
    const size_t imageData = interlaced.find("IDAT") - 4;
    const size_t imageDataEnd = interlaced.rfind("IEND") - 4;
    ASSERT_EQ(interlaced.find("IDAT", imageData + 8), std::string::npos); // one chunk of image data
    // Its image data cut in the last pass, as a whole chunk.
    std::string cutData = interlaced.substr(imageData + 8, imageDataEnd - imageData - 12);
    cutData.resize(cutData.size() * 3 / 4);
    const std::string cutPass
        = interlaced.substr(0, imageData) + PngChunk("IDAT", cutData) + interlaced.substr(imageDataEnd);
    std::string badText = png;
    badText.insert(33, PngChunk("tEXt", std::string("a\0b", 3)));
    badText[33 + 12 + 3 - 1] ^= 0x01; // its checksum
    struct Case
    {
        const char* name;
        std::string bytes; // none: the file is missing
        bool damaged;
    };
    const Case cases[] = {
        {"sound PNG", png, false},
        {"PNG cut short", png.substr(0, png.find("IDAT") + 6), true},
        {"PNG cut inside its last checksum", png.substr(0, png.size() - 14), false},
        {"sound JPEG", jpeg, false},
        {"JPEG cut in its last scan", jpeg.substr(0, jpeg.size() - 20), true},
        {"PNG over the bound", PngHeader(20000, 20000), false},
        {"GIF cut inside its first frame", TwoPixelGif(false).substr(0, 33), true},
        {"BMP cut short", BmpHeader(4, 4) + std::string(20, '\0'), true},
        {"sound BMP with padded rows", bmp, false},
        {"BMP short by its last row's padding", bmp.substr(0, bmp.size() - 1), true},
        {"sound GIF with a colour table", gif, false},
        {"GIF cut inside its colour table", gif.substr(0, table + 10), true},
        {"GIF cut right after its colour table", gif.substr(0, table + 24), true},
        {"sound interlaced PNG", interlaced, false},
        {"interlaced PNG cut in its last pass", interlaced.substr(0, (imageData + imageDataEnd * 3) / 4), true},
        {"interlaced PNG whose image data ends in its last pass", cutPass, true},
        {"PNG whose text chunk's checksum is wrong", badText, false},
        {"JPEG without its end marker", jpeg.substr(0, jpeg.size() - 2), false},
        {"PNG of 65535 x 1", BlackPng(65535, 1), false},
        {"text", "no picture at all", false},
        {"missing", "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A file of each case: answers are kept by name, size and time, which
        // two cases written within the same moment may share.
        const wxString path = folder.W(std::string("picture-") + std::to_string(&c - cases));
        if (!c.bytes.empty())
            ASSERT_TRUE(WriteFile(path.ToStdString(), c.bytes));
        EXPECT_EQ(IsDamagedPicture(path), c.damaged);
    }
}

// Publishing leaves out a missing or damaged picture; one over the pixel
// bound is published as it is, or, where the publish scales it down, only a
// sound PNG or JPEG within the publish's own bound.
TEST(PictureNotPublishedReason, MissingDamagedAndLargePictures)
{
    ScratchFolder folder;
    const std::string small = BlackPng(4, 4);
    // Just over the pixel bound: 8200 x 4100.
    const std::string wide = BlackPng(8200, 4100);
    constexpr long long scaledBound = 4 * MaxPaintPixels;
    enum Reason
    {
        None,
        Missing,
        Damaged,
        TooLarge
    };
    struct Case
    {
        const char* name;
        std::string bytes; // none: the file is missing
        Reason asItIs;     // published as it is
        Reason scaled;     // scaled down up to scaledBound
        const char* bound; // the too-large text's size and bound
    };
    const Case cases[] = {
        {"sound PNG", small, None, None, ""},
        {"missing", "", Missing, Missing, ""},
        {"PNG cut short", small.substr(0, small.find("IDAT") + 6), Damaged, Damaged, ""},
        {"sound PNG over the bound", wide, None, None, ""},
        {"PNG over the bound cut short", wide.substr(0, wide.find("IDAT") + 40), None, Damaged, ""},
        {"PNG over the publish's bound", PngHeader(40000, 40000), None, TooLarge,
         "40000 x 40000 pixels; at most 134217728 pixels"},
        {"BMP over the bound", BmpHeader(8200, 4100), None, TooLarge, "8200 x 4100 pixels; at most 33554432 pixels"},
        // Within the publish's pixel bound, but its pixels alone would take
        // more memory than a decode may.
        {"PNG of 32767 x 4096", BlackPng(32767, 4096), None, TooLarge,
         "32767 x 4096 pixels; its decode would take more than 300 MB of memory"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = folder.W(std::string("picture-") + std::to_string(&c - cases));
        if (!c.bytes.empty())
            ASSERT_TRUE(WriteFile(path.ToStdString(), c.bytes));
        const auto text = [&](Reason reason) -> wxString {
            switch (reason)
            {
            case Missing:
                return "The picture \"" + path + "\" does not exist.";
            case Damaged:
                return "The picture \"" + path + "\" is damaged and is not published.";
            case TooLarge:
                return "The picture \"" + path + "\" is too large (" + c.bound + ").";
            default:
                return wxString();
            }
        };
        EXPECT_EQ(PictureNotPublishedReason(path), text(c.asItIs));
        EXPECT_EQ(PictureNotPublishedReason(path, scaledBound), text(c.scaled));
    }
}

// Files crafted at the formats' structure are refused through the site's
// loader, holding little memory: a text chunk declaring 2 GB at the end of a
// 41-byte PNG (the toolkit's reader allocated it and read past the file),
// image data with a wrong checksum, and a progressive JPEG repeating a scan
// beyond the library tools' count of 100.
TEST(LoadBoundedPicture, CraftedPngAndJpegAreRefusedWithLittleMemory)
{
    EnsureImageHandlers();
    ScratchFolder folder;
    const std::string png = BlackPng(12, 12);
    std::string badChecksum = png;
    badChecksum[badChecksum.size() - 13] ^= 0x01; // the image data's checksum, before the end chunk
    jpeg_bytes::Options options;
    options.progressive = true;
    const std::string progressive = jpeg_bytes::Encode(options, [](int x, int y, unsigned char* p) {
        p[0] = p[1] = p[2] = static_cast<unsigned char>(x * 3 + y);
    });
    const size_t last = progressive.rfind("\xFF\xDA");
    const size_t end = progressive.size() - 2;
    std::string scans = progressive.substr(0, end);
    for (int i = 0; i < 120; ++i)
        scans += progressive.substr(last, end - last);
    scans += progressive.substr(end);
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"PNG text chunk of 2 GB", PngHeader(12, 12) + BigEndian32(0x7FFFFFF0) + "tEXt"},
        {"PNG image data with a wrong checksum", badChecksum},
        {"JPEG of 130 scans", scans},
    };
    ASSERT_EQ(cases[0].bytes.size(), 41u);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = folder.W("crafted");
        ASSERT_TRUE(WriteFile(path.ToStdString(), c.bytes));
        wxImage image;
        bool loaded = true;
        const long grownKb = PeakGrowthKbOf([&] { loaded = LoadBoundedPicture(image, path); });
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(image.IsOk());
        EXPECT_LT(grownKb, 32 * 1024);
        EXPECT_FALSE(IsPaintablePicture(c.bytes.data(), c.bytes.size(), wxBITMAP_TYPE_ANY));
    }
}

// While the checks run on other threads, the thread that asked counts them:
// from none to all, never backwards. A question asked meanwhile waits
// without it, and a thread that did not install it does not call it.
TEST(FindDamagedPictures, ReportsProgressWhileChecking)
{
    ScratchFolder folder;
    wxArrayString paths;
    for (int i = 0; i < 5; ++i)
    {
        paths.Add(folder.W("progress-" + std::to_string(i) + ".png"));
        ASSERT_TRUE(WriteFile(paths.Last().ToStdString(), BlackPng(4 + i, 4)));
    }
    const wxString other = folder.W("other.png");
    ASSERT_TRUE(WriteFile(other.ToStdString(), BlackPng(3, 3)));
    std::vector<std::pair<size_t, size_t>> calls;
    const std::thread::id asker = std::this_thread::get_id();
    bool otherThread = false;
    // The first check waits until progress was reported while it ran.
    std::atomic<bool> reported(false);
    SetDamageCheckDecodeHook([&reported](const wxString&) {
        for (int i = 0; i < 2000 && !reported; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    SetDamagedPicturesWait([&](size_t checked, size_t total) {
        otherThread = otherThread || std::this_thread::get_id() != asker;
        calls.emplace_back(checked, total);
        if (checked < total)
            reported = true;
        if (calls.size() == 1)
        {
            wxArrayString nested;
            nested.Add(other);
            FindDamagedPictures(nested);
        }
    });
    FindDamagedPictures(paths);
    SetDamageCheckDecodeHook(DamageCheckDecodeHook());
    const size_t before = calls.size();
    std::thread([&] {
        wxArrayString elsewhere;
        elsewhere.Add(folder.W("missing.png"));
        FindDamagedPictures(elsewhere);
    }).join();
    SetDamagedPicturesWait(DamagedPicturesWait());
    EXPECT_EQ(calls.size(), before);
    EXPECT_FALSE(otherThread);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front(), std::make_pair(size_t(0), size_t(5)));
    EXPECT_EQ(calls.back(), std::make_pair(size_t(5), size_t(5)));
    for (size_t i = 1; i < calls.size(); ++i)
    {
        EXPECT_EQ(calls[i].second, 5u);
        EXPECT_GE(calls[i].first, calls[i - 1].first);
    }
}

// One verdict for one file: the canvas's load, a chooser that names a
// picture without loading it and the publish's check agree on every file of
// a generated set (run-length BMPs, PNGs cut before and after their last
// row, a cut GIF, BMP headers no browser reads, pictures over the pixel and
// the memory bounds), with the same words, and a picture is named once
// while the program runs, whoever asks first.
TEST(PictureVerdict, CanvasChooserAndPublishGiveOneVerdict)
{
    EnsureImageHandlers();
    ScratchFolder folder;
    const std::string png = BlackPng(6, 4);
    const std::string palette = std::string("\x00\x00\xFF\x00", 4) + std::string(255 * 4, '\0');
    const std::string runs = BmpHeader(2, 2, 8, 1, 256).replace(10, 4, LittleEndian32(54 + 1024)) + palette;
    // A progressive four-colour JPEG whose frame header says 5700 x 5700:
    // within the pixel bound, but its coefficients pass the memory bound.
    jpeg_bytes::Options options;
    options.width = 16;
    options.height = 16;
    options.components = 4;
    options.progressive = true;
    std::string cmyk = jpeg_bytes::Encode(options, [](int, int, unsigned char* p) { p[0] = p[1] = p[2] = p[3] = 9; });
    const size_t frame = cmyk.find("\xFF\xC2");
    ASSERT_NE(frame, std::string::npos);
    cmyk.replace(frame + 5, 4, std::string("\x16\x44\x16\x44", 4));
    enum Verdict
    {
        Sound,
        Damaged,
        OverPixels,
        OverMemory
    };
    struct Case
    {
        const char* name;
        std::string bytes;
        Verdict verdict;
    };
    const Case cases[] = {
        {"sound PNG", png, Sound},
        {"PNG cut inside its last checksum", png.substr(0, png.size() - 14), Sound},
        {"PNG cut before its rows", CutPng(png), Damaged},
        {"BMP coded in runs", runs + std::string("\x02\x00\x00\x00\x01\x00\x00\x01", 8), Sound},
        {"BMP coded in runs, cut", runs + std::string("\x02\x00\x00", 3), Damaged},
        {"BMP of 2 bits a pixel", BmpHeader(2, 2, 2) + std::string(32, '\0'), Damaged},
        {"GIF cut short", GifHeader("89a", 100, 50, 10, 20).substr(0, 24), Damaged},
        {"PNG over the pixel bound", BlackPng(8200, 4100), OverPixels},
        {"four-colour JPEG over the memory bound", cmyk, OverMemory},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = folder.W(std::string("verdict-") + std::to_string(&c - cases));
        ASSERT_TRUE(WriteFile(path.ToStdString(), c.bytes));
        const wxString quoted = "The picture \"" + path + "\"";
        wxArrayString named;
        if (c.verdict == Damaged)
            named.Add(quoted + " is damaged and is not shown.");
        else if (c.verdict == OverPixels)
            named.Add(quoted + " has more than 33554432 pixels and is not shown.");
        else if (c.verdict == OverMemory)
            named.Add(quoted + " needs more than 300 MB of memory to decode and is not shown.");
        LogCapture log;
        // The chooser first, for half of them; the canvas first for the rest.
        if (&c - cases < 4)
            EXPECT_EQ(ReportDamagedPicture(path), c.verdict == Damaged);
        wxImage image;
        EXPECT_EQ(LoadBoundedPicture(image, path), c.verdict == Sound);
        EXPECT_EQ(ReportDamagedPicture(path), c.verdict == Damaged);
        EXPECT_FALSE(LoadBoundedPicture(image, path) && c.verdict != Sound);
        EXPECT_EQ(log.Warnings(), named);
        EXPECT_TRUE(log.Errors().empty());
        EXPECT_EQ(IsDamagedPicture(path), c.verdict == Damaged);
        // The same picture by another spelling of its path is not named again.
        const wxString spelled = folder.W("./") + "../" + folder.Path().filename().string() + "/"
                                 + wxFileName(path).GetFullName();
        EXPECT_EQ(LoadBoundedPicture(image, spelled), c.verdict == Sound);
        EXPECT_EQ(ReportDamagedPicture(spelled), c.verdict == Damaged);
        EXPECT_EQ(log.Warnings(), named);
        EXPECT_EQ(PictureNotPublishedReason(path),
                  c.verdict == Damaged ? quoted + " is damaged and is not published." : wxString());
        EXPECT_EQ(PictureNotPublishedReason(path, 4 * MaxPaintPixels), PictureNotPublishedReason(path));
    }
}
