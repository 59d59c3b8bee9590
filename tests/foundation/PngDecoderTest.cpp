// PNG files decoded by libpng under the program's own limits: crafted files
// at the format's structure (chunk lengths, checksums, the file's end) are
// refused with little memory; real colour types decode, transparency as
// alpha.

#include "foundation/PngDecoder.h"

#include "support/PictureBytes.h"
#include "support/ProcessMemory.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <png.h>

using namespace PictureBytes;

namespace
{
CPngDecoder::Result DecodePngBytes(const std::string& bytes, wxImage& image, long long maxPixels = 1 << 20)
{
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    return CPngDecoder::Decode(stream, image, maxPixels);
}

CPngDecoder::Result CheckBytes(const std::string& bytes, long long maxPixels = 1 << 20)
{
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    return CPngDecoder::Check(stream, maxPixels);
}

// A PNG written by libpng: colourType and depth as the format has them;
// fill gives the samples of the pixel at x, y (as many as the type has, at
// most 8 bits each).
std::string WritePng(int width, int height, int colourType, bool interlaced,
                     const std::function<void(int, int, unsigned char*)>& fill, const std::string& palette = "",
                     const std::string& transparency = "")
{
    struct Out
    {
        static void Write(png_structp png, png_bytep data, size_t length)
        {
            static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
        }
    };
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return std::string();
    }
    png_set_write_fn(png, &bytes, Out::Write, nullptr);
    png_set_IHDR(png, info, width, height, 8, colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty())
        png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(palette.data()), int(palette.size() / 3));
    if (!transparency.empty())
        png_set_tRNS(png, info, reinterpret_cast<png_const_bytep>(transparency.data()), int(transparency.size()),
                     nullptr);
    png_write_info(png, info);
    const int channels = colourType == PNG_COLOR_TYPE_RGB          ? 3
                         : colourType == PNG_COLOR_TYPE_RGBA       ? 4
                         : colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                   : 1;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * channels);
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y)
    {
        rows[y] = &pixels[static_cast<size_t>(y) * width * channels];
        for (int x = 0; x < width; ++x)
            fill(x, y, rows[y] + x * channels);
    }
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// The file with its first chunk of the type changed by edit, its checksum
// made right again when fixCrc is set.
std::string EditChunk(std::string bytes, const std::string& type, const std::function<void(std::string&)>& edit,
                      bool fixCrc)
{
    size_t at = 8;
    while (at + 12 <= bytes.size())
    {
        const auto length = (std::uint32_t(std::uint8_t(bytes[at])) << 24)
                            | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16)
                            | (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint8_t(bytes[at + 3]);
        if (bytes.compare(at + 4, 4, type) == 0)
        {
            std::string data = bytes.substr(at + 8, length);
            const std::string crc = bytes.substr(at + 8 + length, 4);
            edit(data);
            return bytes.substr(0, at)
                   + (fixCrc ? PngChunk(type, data) : BigEndian32(std::uint32_t(data.size())) + type + data + crc)
                   + bytes.substr(at + 12 + length);
        }
        at += 12 + length;
    }
    return bytes;
}

void Red(int, int, unsigned char* p)
{
    p[0] = 255;
    p[1] = 0;
    p[2] = 0;
}
} // namespace

// Each file is refused as damaged, by a decode and by a check alike, and
// none makes the decoder hold more than a few megabytes, whatever its chunks
// declare.
TEST(PngDecoder, CraftedFilesAreRefusedWithLittleMemory)
{
    const std::string whole = WritePng(12, 12, PNG_COLOR_TYPE_RGB, false, Red);
    ASSERT_FALSE(whole.empty());
    const std::string interlaced = WritePng(12, 12, PNG_COLOR_TYPE_PALETTE, true, [](int x, int y, unsigned char* p) {
        p[0] = static_cast<unsigned char>((x + y) % 2);
    }, std::string("\0\0\0\xFF\xFF\xFF", 6));
    ASSERT_FALSE(interlaced.empty());
    const std::string ihdrOnly = PngHeader(12, 12);
    const auto flip = [](std::string& data) { data[data.size() / 2] ^= 0x10; };
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        // 41 bytes: a text chunk declaring 0x7FFFFFF0 bytes, then the end.
        {"text chunk of 2 GB declared", ihdrOnly + BigEndian32(0x7FFFFFF0) + "tEXt"},
        {"text chunk of 2 GB declared, before the image data",
         ihdrOnly + BigEndian32(0x7FFFFFF0) + "tEXt" + whole.substr(33)},
        {"colour profile of 2 GB declared", ihdrOnly + BigEndian32(0x7FFFFFF0) + "iCCP" + whole.substr(33)},
        {"unknown chunk of 2 GB declared", ihdrOnly + BigEndian32(0x7FFFFFF0) + "abCd" + whole.substr(33)},
        {"image data with a wrong checksum", EditChunk(whole, "IDAT", flip, false)},
        {"image data changed, checksum made right", EditChunk(whole, "IDAT", flip, true)},
        {"ancillary chunk with a wrong checksum",
         ihdrOnly + BigEndian32(4) + std::string("tEXta\0bc", 8) + BigEndian32(0) + whole.substr(33)},
        {"cut inside the image data", whole.substr(0, whole.size() - 20)},
        {"interlaced, cut inside the image data", interlaced.substr(0, interlaced.size() - 20)},
        {"image data declared longer than the file",
         EditChunk(
             whole, "IDAT", [](std::string& d) { d += std::string(1000, '\0'); }, true)
             .substr(0, whole.size() + 100)},
        {"no image data", ihdrOnly + PngChunk("IEND", "")},
        {"image data too short for the rows", EditChunk(
                                                  whole, "IDAT", [](std::string& d) { d.resize(d.size() / 2); }, true)},
        {"no width", PngHeader(0, 12) + whole.substr(33)},
        {"signature only", std::string("\x89PNG\r\n\x1a\n", 8)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxImage image;
        CPngDecoder::Result result = CPngDecoder::Result::Decoded;
        const long grownKb = PeakGrowthKbOf([&] { result = DecodePngBytes(c.bytes, image); });
        EXPECT_EQ(result, CPngDecoder::Result::Damaged);
        EXPECT_FALSE(image.IsOk());
        EXPECT_LT(grownKb, 32 * 1024);
        EXPECT_LT(PeakGrowthKbOf([&] { result = CheckBytes(c.bytes); }), 32 * 1024);
        EXPECT_EQ(result, CPngDecoder::Result::Damaged);
    }
    wxImage image;
    EXPECT_EQ(DecodePngBytes(whole, image), CPngDecoder::Result::Decoded);
    EXPECT_EQ(CheckBytes(whole), CPngDecoder::Result::Decoded);
    EXPECT_EQ(CheckBytes(interlaced), CPngDecoder::Result::Decoded);
    EXPECT_EQ(CheckBytes(whole, 143), CPngDecoder::Result::TooLarge);
    // A large text chunk that the file does hold is passed over.
    const std::string text
        = PngChunk("tEXt", "k" + std::string(1, '\0') + std::string(CPngDecoder::MaxChunkBytes + 1, 'x'));
    EXPECT_EQ(DecodePngBytes(ihdrOnly + text + whole.substr(33), image), CPngDecoder::Result::Decoded);
    // The pixel bound given is kept before any row is decoded.
    EXPECT_EQ(DecodePngBytes(whole, image, 143), CPngDecoder::Result::TooLarge);
    EXPECT_FALSE(image.IsOk());
    EXPECT_EQ(DecodePngBytes(whole, image, 144), CPngDecoder::Result::Decoded);
}

TEST(PngDecoder, ColourTypesDecodeWithTransparencyAsAlpha)
{
    const auto grey = [](int x, int, unsigned char* p) { p[0] = static_cast<unsigned char>(x * 40); };
    const auto rgba = [](int x, int y, unsigned char* p) {
        p[0] = 200;
        p[1] = static_cast<unsigned char>(y * 30);
        p[2] = 10;
        p[3] = static_cast<unsigned char>(x * 50);
    };
    const auto index = [](int x, int, unsigned char* p) { p[0] = static_cast<unsigned char>(x % 2); };
    const std::string palette("\x10\x20\x30\xF0\xE0\xD0", 6);
    struct Case
    {
        const char* name;
        std::string bytes;
        bool alpha;
        // Red, green, blue and alpha at 3, 2.
        unsigned char expected[4];
    };
    const Case cases[] = {
        {"grey", WritePng(5, 4, PNG_COLOR_TYPE_GRAY, false, grey), false, {120, 120, 120, 255}},
        {"grey, interlaced", WritePng(5, 4, PNG_COLOR_TYPE_GRAY, true, grey), false, {120, 120, 120, 255}},
        {"colour with alpha", WritePng(5, 4, PNG_COLOR_TYPE_RGBA, false, rgba), true, {200, 60, 10, 150}},
        {"colour with alpha, interlaced", WritePng(5, 4, PNG_COLOR_TYPE_RGBA, true, rgba), true, {200, 60, 10, 150}},
        {"palette with a transparent entry",
         WritePng(5, 4, PNG_COLOR_TYPE_PALETTE, false, index, palette, std::string("\x00", 1)),
         true,
         {0xF0, 0xE0, 0xD0, 255}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        wxImage image;
        ASSERT_EQ(DecodePngBytes(c.bytes, image), CPngDecoder::Result::Decoded);
        EXPECT_EQ(image.GetSize(), wxSize(5, 4));
        EXPECT_EQ(image.HasAlpha(), c.alpha);
        EXPECT_EQ(image.GetRed(3, 2), c.expected[0]);
        EXPECT_EQ(image.GetGreen(3, 2), c.expected[1]);
        EXPECT_EQ(image.GetBlue(3, 2), c.expected[2]);
        if (c.alpha)
        {
            EXPECT_EQ(image.GetAlpha(3, 2), c.expected[3]);
            EXPECT_EQ(image.GetAlpha(0, 0), 0);
        }
    }
}
