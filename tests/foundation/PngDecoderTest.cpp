// PNG files decoded by libpng under the program's own limits: crafted files
// at the format's structure (chunk lengths, checksums, the file's end) are
// refused with little memory; real colour types decode, transparency as
// alpha.

#include "foundation/PngDecoder.h"

#include "foundation/PictureHeader.h"
#include "foundation/ShadowBlur.h"

#include "support/BrowserPictureDecode.h"
#include "support/GrowthCheck.h"
#include "support/PictureBytes.h"
#include "support/PngBytes.h"
#include "support/ProcessMemory.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <string>
#include <vector>

#include <png.h>
#include <zlib.h>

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

// A zlib stream of the bytes, then mebibytes MiB of zeros: one compressed
// MiB repeated (each piece ends with a full flush, so that the next starts
// afresh), an empty last block and the checksum of it all.
std::string WithZerosAfter(const std::string& bytes, unsigned mebibytes)
{
    z_stream zip{};
    deflateInit(&zip, 9);
    std::string out;
    const auto compress = [&zip, &out](const std::string& in) {
        zip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        zip.avail_in = static_cast<uInt>(in.size());
        unsigned char buffer[1 << 16];
        std::string piece;
        do
        {
            zip.next_out = buffer;
            zip.avail_out = sizeof(buffer);
            deflate(&zip, Z_FULL_FLUSH);
            piece.append(reinterpret_cast<const char*>(buffer), sizeof(buffer) - zip.avail_out);
        } while (zip.avail_out == 0);
        return piece;
    };
    out = compress(bytes);
    const std::string zeros(1 << 20, '\0');
    compress(zeros);
    const std::string piece = compress(zeros);
    deflateEnd(&zip);
    const auto sumOf = [](const std::string& in) {
        return adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(in.data()), static_cast<uInt>(in.size()));
    };
    uLong sum = sumOf(bytes);
    const uLong zerosSum = sumOf(zeros);
    for (unsigned i = 0; i < mebibytes; ++i)
    {
        out += piece;
        sum = adler32_combine(sum, zerosSum, static_cast<z_off_t>(zeros.size()));
    }
    return out + std::string("\x03\x00", 2) + BigEndian32(static_cast<std::uint32_t>(sum));
}

// The signature and image header of a PNG of 8-bit samples.
std::string Header(std::uint32_t width, std::uint32_t height, char colourType, char interlace = 0)
{
    return std::string("\x89PNG\r\n\x1a\n", 8)
           + PngChunk("IHDR", BigEndian32(width) + BigEndian32(height) + std::string(1, '\x08') + colourType
                                  + std::string(2, '\0') + interlace);
}

void PngNoise(int x, int y, unsigned char* p)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>((x * 2654435761u + y * 40503u + i * 977u) >> 11);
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
    const std::string whole = png_bytes::Encode(12, 12, PNG_COLOR_TYPE_RGB, false, Red);
    ASSERT_FALSE(whole.empty());
    const std::string interlaced = png_bytes::Encode(
        12, 12, PNG_COLOR_TYPE_PALETTE, true,
        [](int x, int y, unsigned char* p) { p[0] = static_cast<unsigned char>((x + y) % 2); },
        std::string("\0\0\0\xFF\xFF\xFF", 6));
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
        {"cut inside the image data", whole.substr(0, whole.find("IDAT") + 10)},
        {"interlaced, cut inside the image data", interlaced.substr(0, interlaced.find("IDAT") + 10)},
        {"image data declared longer than the file, cut before the rows",
         EditChunk(
             whole, "IDAT", [](std::string& d) { d += std::string(1000, '\0'); }, true)
             .substr(0, whole.find("IDAT") + 10)},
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
        {"grey", png_bytes::Encode(5, 4, PNG_COLOR_TYPE_GRAY, false, grey), false, {120, 120, 120, 255}},
        {"grey, interlaced", png_bytes::Encode(5, 4, PNG_COLOR_TYPE_GRAY, true, grey), false, {120, 120, 120, 255}},
        {"colour with alpha", png_bytes::Encode(5, 4, PNG_COLOR_TYPE_RGBA, false, rgba), true, {200, 60, 10, 150}},
        {"colour with alpha, interlaced", png_bytes::Encode(5, 4, PNG_COLOR_TYPE_RGBA, true, rgba), true,
         {200, 60, 10, 150}},
        {"palette with a transparent entry",
         png_bytes::Encode(5, 4, PNG_COLOR_TYPE_PALETTE, false, index, palette, std::string("\x00", 1)),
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

// A picture of one pixel whose image data holds 4 GiB of zeros after its
// row, in 4 MB: decoding stops with the last row, so the file costs as
// little as one of the same length whose extra bytes lie in a chunk passed
// over (before, the zeros were inflated, for seconds).
TEST(PngDecoder, CompressedDataBeyondTheRowsIsNotInflated)
{
    const std::string row("\x00\x0A\x14\x1E\x28", 5); // no filter, then red, green, blue and alpha
    const std::string data = WithZerosAfter(row, 4096);
    ASSERT_LT(data.size(), 8u << 20);
    const std::string bomb = Header(1, 1, 6) + PngChunk("IDAT", data) + PngChunk("IEND", "");
    const std::string plain = Header(1, 1, 6) + PngChunk("IDAT", WithZerosAfter(row, 0))
                              + PngChunk("zeRo", std::string(data.size(), '\0')) + PngChunk("IEND", "");
    wxImage image;
    ASSERT_EQ(DecodePngBytes(bomb, image), CPngDecoder::Result::Decoded);
    EXPECT_EQ(image.GetSize(), wxSize(1, 1));
    EXPECT_EQ(wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0)), wxColour(10, 20, 30));
    ASSERT_TRUE(image.HasAlpha());
    EXPECT_EQ(image.GetAlpha(0, 0), 40);
    EXPECT_EQ(CheckBytes(bomb), CPngDecoder::Result::Decoded);
    double bombSeconds = 1e9;
    double plainSeconds = 1e9;
    for (int turn = 0; turn < 3; ++turn)
    {
        bombSeconds = std::min(bombSeconds, ThreadSecondsOf([&] { DecodePngBytes(bomb, image); }));
        plainSeconds = std::min(plainSeconds, ThreadSecondsOf([&] { DecodePngBytes(plain, image); }));
    }
    EXPECT_LT(bombSeconds, 10 * plainSeconds + 0.05) << bombSeconds << " s against " << plainSeconds << " s";
}

// Faults browsers pass over leave a picture shown, and a picture over a
// bound is too large, not damaged: a text chunk with a wrong checksum, no
// end chunk; a side over the side bound (under the pixel bound), pixels
// whose memory would pass the decode's bound.
TEST(PngDecoder, RefusalsSayTheirReason)
{
    const std::string whole = png_bytes::Encode(12, 12, PNG_COLOR_TYPE_RGB, false, Red);
    ASSERT_FALSE(whole.empty());
    const std::string ihdrOnly = whole.substr(0, 33);
    struct Case
    {
        const char* name;
        std::string bytes;
        long long maxPixels;
        CPngDecoder::Result result;
    };
    const Case cases[] = {
        {"text chunk with a wrong checksum",
         ihdrOnly + BigEndian32(4) + std::string("tEXta\0bc", 8) + BigEndian32(0) + whole.substr(33), 1 << 20,
         CPngDecoder::Result::Decoded},
        {"no end chunk", whole.substr(0, whole.size() - 12), 1 << 20, CPngDecoder::Result::Decoded},
        {"65535 x 1", BlackPng(65535, 1), 1 << 20, CPngDecoder::Result::TooLarge},
        {"32767 x 4096 within a publish's pixel bound", BlackPng(32767, 4096), 4 * MaxPaintPixels,
         CPngDecoder::Result::TooLarge},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxImage image;
        CPngDecoder::Result result = CPngDecoder::Result::Damaged;
        EXPECT_LT(PeakGrowthKbOf([&] { result = DecodePngBytes(c.bytes, image, c.maxPixels); }), 32 * 1024);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(image.IsOk(), c.result == CPngDecoder::Result::Decoded);
        EXPECT_EQ(CheckBytes(c.bytes, c.maxPixels), c.result);
    }
    // A site picture's load says the same.
    const std::string wide = BlackPng(65535, 1);
    wxMemoryInputStream stream(wide.data(), wide.size());
    wxImage image;
    bool refused = false;
    EXPECT_FALSE(LoadBoundedPicture(image, stream, wxBITMAP_TYPE_ANY, 0, &refused));
    EXPECT_TRUE(refused);
}

// Every pass of an interlaced picture is decoded, by a check as by a
// decode: its pixels are those of the same picture stored plainly, at sizes
// whose passes are partly empty, and a file cut inside its last pass is
// damaged, its image data's checksum right or not.
TEST(PngDecoder, InterlacedPicturesAreReadToTheirLastPass)
{
    const wxSize sizes[] = {{1, 1}, {9, 1}, {1, 9}, {3, 5}, {13, 11}};
    for (const wxSize& size : sizes)
    {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        wxImage plain;
        wxImage interlaced;
        ASSERT_EQ(DecodePngBytes(png_bytes::Encode(size.x, size.y, PNG_COLOR_TYPE_RGBA, false, PngNoise), plain),
                  CPngDecoder::Result::Decoded);
        for (int fill : {0x5A, 0xC3})
        {
            mallopt(M_PERTURB, fill);
            const CPngDecoder::Result result
                = DecodePngBytes(png_bytes::Encode(size.x, size.y, PNG_COLOR_TYPE_RGBA, true, PngNoise), interlaced);
            mallopt(M_PERTURB, 0);
            ASSERT_EQ(result, CPngDecoder::Result::Decoded);
            const size_t pixels = static_cast<size_t>(size.x) * size.y;
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(interlaced.GetData()), pixels * 3),
                      std::string(reinterpret_cast<const char*>(plain.GetData()), pixels * 3));
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(interlaced.GetAlpha()), pixels),
                      std::string(reinterpret_cast<const char*>(plain.GetAlpha()), pixels));
        }
    }
    // PngNoise does not compress: the last pass, half of the pixels, is the
    // second half of the image data.
    const std::string interlaced = png_bytes::Encode(64, 64, PNG_COLOR_TYPE_RGBA, true, PngNoise);
    const auto cut = [](std::string& data) { data.resize(data.size() * 3 / 4); };
    const std::string cuts[] = {EditChunk(interlaced, "IDAT", cut, true), EditChunk(interlaced, "IDAT", cut, false),
                                interlaced.substr(0, interlaced.size() * 3 / 4)};
    for (const std::string& bytes : cuts)
    {
        SCOPED_TRACE(&bytes - cuts);
        wxImage image;
        EXPECT_EQ(DecodePngBytes(bytes, image), CPngDecoder::Result::Damaged);
        EXPECT_EQ(CheckBytes(bytes), CPngDecoder::Result::Damaged);
    }
}

namespace
{
// The file with its image data in two chunks, the first ending after
// firstBytes bytes, and between them the chunk given.
std::string SplitImageData(const std::string& bytes, size_t firstBytes, const std::string& between)
{
    const size_t at = bytes.find("IDAT") - 4;
    const std::uint32_t length = (std::uint32_t(std::uint8_t(bytes[at])) << 24)
                                 | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16)
                                 | (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint8_t(bytes[at + 3]);
    const std::string data = bytes.substr(at + 8, length);
    return bytes.substr(0, at) + PngChunk("IDAT", data.substr(0, firstBytes)) + between
           + PngChunk("IDAT", data.substr(firstBytes)) + bytes.substr(at + 12 + length);
}
} // namespace

// Files at the edges of what a browser shows whole, decoded by headless
// Chromium and by the reader: a file cut after its last row (inside the
// last checksum, inside the data's own checksum, or inside image data
// declared longer than the file) shows every pixel; one cut before its last
// row, or whose image data a text chunk ends early, does not; transparency
// with more entries than the palette applies to the palette's entries.
TEST(PngDecoder, DecodesAsChromiumShowsIt)
{
    const auto pattern = [](int x, int y, unsigned char* p) {
        p[0] = static_cast<unsigned char>(x * 20);
        p[1] = static_cast<unsigned char>(y * 20);
        p[2] = static_cast<unsigned char>((x * y * 7) & 0xFF);
        p[3] = static_cast<unsigned char>((x + y) * 15);
    };
    const std::string rgba = png_bytes::Encode(12, 12, PNG_COLOR_TYPE_RGB_ALPHA, false, pattern);
    ASSERT_FALSE(rgba.empty());
    const size_t end = rgba.size() - 12; // the end chunk's start
    const std::string palette("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF", 9);
    const auto index = [](int x, int y, unsigned char* p) { p[0] = static_cast<unsigned char>((x + y) % 3); };
    const std::string longTransparency = EditChunk(
        png_bytes::Encode(6, 6, PNG_COLOR_TYPE_PALETTE, false, index, palette, std::string("\x40\x80\xC0", 3)),
        "tRNS", [](std::string& d) { d += std::string("\x20\x10", 2); }, true);
    const std::string noisy = png_bytes::Encode(64, 64, PNG_COLOR_TYPE_RGB_ALPHA, false, PngNoise);
    ASSERT_FALSE(noisy.empty());
    struct Case
    {
        const char* name;
        std::string bytes;
        const std::string* uncut; // the file it was made from
        bool whole; // the reader's verdict: the browser shows every pixel
    };
    const Case cases[] = {
        {"whole", rgba, &rgba, true},
        {"cut inside the last checksum", rgba.substr(0, end - 2), &rgba, true},
        {"cut before the last checksum", rgba.substr(0, end - 4), &rgba, true},
        {"cut inside the data's own checksum", rgba.substr(0, end - 6), &rgba, true},
        {"image data declared longer than the file",
         EditChunk(
             rgba, "IDAT", [](std::string& d) { d += std::string(1000, '\0'); }, true)
             .substr(0, rgba.size() + 100),
         &rgba, true},
        {"cut before the last row", noisy.substr(0, noisy.size() / 2), &noisy, false},
        {"a text chunk between two image data chunks",
         SplitImageData(noisy, 100, PngChunk("tEXt", std::string("k\0v", 3))), &noisy, false},
        {"an unknown chunk between two image data chunks", SplitImageData(noisy, 100, PngChunk("abCd", "x")), &noisy,
         false},
        {"transparency of more entries than the palette", longTransparency, &longTransparency, true},
    };
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed";
    ScratchFolder folder;
    HeadlessBrowser browser;
    ASSERT_NO_FATAL_FAILURE(StartPictureBrowser(browser, folder));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const BrowserPicture shown = DecodeInBrowser(browser, c.bytes, "image/png", true);
        const BrowserPicture uncut = DecodeInBrowser(browser, *c.uncut, "image/png", true);
        ASSERT_TRUE(uncut.whole);
        EXPECT_EQ(!shown.rgba.empty() && shown.rgba == uncut.rgba, c.whole);
        wxImage image;
        const CPngDecoder::Result result = DecodePngBytes(c.bytes, image);
        EXPECT_EQ(CheckBytes(c.bytes), result);
        EXPECT_EQ(result, c.whole ? CPngDecoder::Result::Decoded : CPngDecoder::Result::Damaged);
        if (shown.rgba.empty() || result != CPngDecoder::Result::Decoded)
            continue;
        ASSERT_EQ(image.GetSize(), wxSize(shown.width, shown.height));
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x)
            {
                const size_t at = (static_cast<size_t>(y) * shown.width + x) * 4;
                const int alpha = static_cast<unsigned char>(shown.rgba[at + 3]);
                EXPECT_EQ(image.HasAlpha() ? image.GetAlpha(x, y) : 255, alpha) << x << ", " << y;
                // The browser keeps colours premultiplied by their alpha.
                const int slack = alpha == 255 ? 0 : alpha == 0 ? 255 : 255 / (2 * alpha) + 1;
                const int colour[3] = {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
                for (int i = 0; i < 3; ++i)
                    EXPECT_LE(std::abs(colour[i] - static_cast<unsigned char>(shown.rgba[at + i])), slack)
                        << x << ", " << y << ", channel " << i;
            }
    }
}
