// Fuzz target: pictures from a site. Each input is loaded as a site picture
// is (LoadBoundedPicture), through the toolkit's own load (which the
// program's handlers lead to the same decoders), and as a picture inside
// rich text is checked (IsPaintablePicture); a PNG is also loaded with every
// chunk's checksum made right again, so that changed chunk data reaches the
// decoder. A picture that loads is within the pixel bound, and loading it
// twice, with the allocator filling new memory with other bytes each time,
// gives the same pixels: every pixel was written by a decoder. The damage
// check of a PNG, JPEG or BMP refuses what a decode refuses. No load may take
// more than 2 s of processor time or grow the process by more than 300 MB:
// among the seeds, a PNG of one pixel whose image data inflates to 1 GiB.
#include "FuzzSupport.h"

#include "foundation/BmpDecoder.h"
#include "foundation/JpegDecoder.h"
#include "foundation/PictureHeader.h"
#include "foundation/PngDecoder.h"
#include "foundation/ShadowBlur.h"

#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <malloc.h>
#include <zlib.h>

namespace
{
using fuzz::Require;
using Bytes = std::vector<uint8_t>;

constexpr double MaxLoadSeconds = 2.0;
constexpr long MaxLoadGrowthKb = 300 * 1024;

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

long ProcessKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

// Loads the bytes as a site picture, the allocator's fill set to fill.
bool Load(const Bytes& bytes, wxImage& image, int fill)
{
    mallopt(M_PERTURB, fill);
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    const bool loaded = LoadBoundedPicture(image, stream, wxBITMAP_TYPE_ANY);
    mallopt(M_PERTURB, 0);
    return loaded;
}

// The damage check (a PNG's rows read without its pixels, a JPEG decoded at
// an eighth of its size) gives what a decode gives.
void CheckDamageCheckAgrees(const Bytes& bytes)
{
    constexpr long long bound = 1 << 22;
    wxMemoryInputStream decoded(bytes.data(), bytes.size());
    wxMemoryInputStream checked(bytes.data(), bytes.size());
    wxImage image;
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG", 4) == 0)
        Require(CPngDecoder::Decode(decoded, image, bound) == CPngDecoder::Check(checked, bound),
                "a PNG's check and its decode disagree");
    else if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8)
        Require(CJpegDecoder::Decode(decoded, image, bound) == CJpegDecoder::Decode(checked, image, bound, 8),
                "a JPEG's reduced and full decodes disagree");
    else if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        Require(CBmpDecoder::Decode(decoded, image, bound) == CBmpDecoder::Check(checked, bound),
                "a BMP's check and its decode disagree");
}

void CheckLoads(const Bytes& bytes)
{
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = ProcessKb("VmRSS:");
    const double start = ThreadSeconds();
    wxImage first;
    const bool loaded = Load(bytes, first, 0x5A);
    const double seconds = ThreadSeconds() - start;
    const long grown = ProcessKb("VmHWM:") - before;
    Require(seconds <= MaxLoadSeconds, "a picture took more than 2 s to load");
    Require(before < 0 || grown <= MaxLoadGrowthKb, "a picture grew the process by more than 300 MB");
    Require(loaded == first.IsOk(), "a load's answer and its picture disagree");
    CheckDamageCheckAgrees(bytes);
    // Any load through the toolkit reaches the same decoders.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long plainBefore = ProcessKb("VmRSS:");
    const double plainStart = ThreadSeconds();
    wxImage plain;
    {
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        plain.LoadFile(stream, wxBITMAP_TYPE_ANY);
    }
    Require(ThreadSeconds() - plainStart <= MaxLoadSeconds, "a picture took more than 2 s to load");
    Require(plainBefore < 0 || ProcessKb("VmHWM:") - plainBefore <= MaxLoadGrowthKb,
            "a picture grew the process by more than 300 MB");
    Require(plain.IsOk() == loaded, "the toolkit's load and the bounded load disagree");
    if (!loaded)
        return;
    Require(plain.GetSize() == first.GetSize()
                && std::memcmp(plain.GetData(), first.GetData(),
                               static_cast<size_t>(first.GetWidth()) * first.GetHeight() * 3)
                       == 0,
            "the toolkit's load gives other pixels");
    Require(static_cast<long long>(first.GetWidth()) * first.GetHeight() <= MaxPaintPixels,
            "a picture over the pixel bound loaded");
    wxImage second;
    Require(Load(bytes, second, 0xC3), "a picture loaded once only");
    Require(first.GetSize() == second.GetSize() && first.HasAlpha() == second.HasAlpha(),
            "a picture loaded twice differs in size or transparency");
    const size_t pixels = static_cast<size_t>(first.GetWidth()) * first.GetHeight();
    Require(std::memcmp(first.GetData(), second.GetData(), pixels * 3) == 0,
            "a pixel not written by a decoder was handed on");
    Require(!first.HasAlpha() || std::memcmp(first.GetAlpha(), second.GetAlpha(), pixels) == 0,
            "an alpha value not written by a decoder was handed on");
}

bool IsPng(const Bytes& bytes)
{
    return bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) == 0;
}

std::uint32_t BigEndian32(const uint8_t* at)
{
    return (std::uint32_t(at[0]) << 24) | (std::uint32_t(at[1]) << 16) | (std::uint32_t(at[2]) << 8) | at[3];
}

// Each whole chunk's checksum made right for its type and data.
Bytes WithChecksumsMadeRight(Bytes bytes)
{
    size_t at = 8;
    while (at + 12 <= bytes.size())
    {
        const std::uint32_t length = BigEndian32(&bytes[at]);
        if (length > bytes.size() - at - 12)
            break;
        const uLong crc = crc32(crc32(0, nullptr, 0), &bytes[at + 4], static_cast<uInt>(length + 4));
        for (int i = 0; i < 4; ++i)
            bytes[at + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return bytes;
}

bool IsBmp(const Bytes& bytes)
{
    return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

// Where each PNG chunk's length, or each JPEG segment's, stands; for a BMP,
// its header's counts and sizes (where the rows start, the header's size,
// width, height, bits a pixel, compression, colours used).
std::vector<size_t> LengthFields(const Bytes& bytes)
{
    std::vector<size_t> fields;
    if (IsBmp(bytes))
    {
        for (size_t at : {10, 14, 18, 22, 28, 30, 46})
            if (at + 4 <= bytes.size())
                fields.push_back(at);
        return fields;
    }
    if (IsPng(bytes))
    {
        for (size_t at = 8; at + 8 <= bytes.size(); at += 12 + BigEndian32(&bytes[at]))
        {
            fields.push_back(at);
            if (BigEndian32(&bytes[at]) > bytes.size())
                break;
        }
    }
    else if (bytes.size() >= 4 && bytes[0] == 0xFF && bytes[1] == 0xD8)
    {
        for (size_t at = 2; at + 4 <= bytes.size() && bytes[at] == 0xFF;)
        {
            const uint8_t marker = bytes[at + 1];
            if (marker == 0xD8 || marker == 0xD9 || (marker >= 0xD0 && marker <= 0xD7))
            {
                at += 2;
                continue;
            }
            fields.push_back(at + 2);
            if (marker == 0xDA)
                break;
            at += 2 + ((size_t(bytes[at + 2]) << 8) | bytes[at + 3]);
        }
    }
    return fields;
}

void Append(Bytes& bytes, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A BMP of 13 x 5 pixels (rows padded), of the layout: the information
// header's size, bits a pixel, compression, colours used (that many table
// entries follow), masks (after a 40-byte header, or in a larger one), rows
// from the top or the bottom, and a gap before the rows.
Bytes Bmp(std::uint32_t headerBytes, unsigned bits, std::uint32_t compression, std::uint32_t colours,
          std::vector<std::uint32_t> masks, bool topDown, unsigned gap = 0)
{
    const int width = 13;
    const int height = 5;
    Bytes info;
    if (headerBytes == 12)
    {
        Append(info, 12, 4);
        Append(info, width, 2);
        Append(info, height, 2);
        Append(info, 1, 2);
        Append(info, bits, 2);
    }
    else
    {
        Append(info, headerBytes, 4);
        Append(info, width, 4);
        Append(info, static_cast<std::uint32_t>(topDown ? -height : height), 4);
        Append(info, 1, 2);
        Append(info, bits, 2);
        Append(info, compression, 4);
        Append(info, 0, 4);
        Append(info, 2835, 4);
        Append(info, 2835, 4);
        Append(info, colours, 4);
        Append(info, 0, 4);
        for (std::uint32_t mask : masks)
            if (headerBytes > 40 && info.size() + 4 <= headerBytes)
                Append(info, mask, 4);
        info.resize(headerBytes, 0);
    }
    if (headerBytes == 40 && compression == 3)
        for (std::uint32_t mask : masks)
            Append(info, mask, 4);
    const unsigned entries = colours != 0 ? colours : bits <= 8 ? 1u << bits : 0;
    for (unsigned i = 0; i < entries; ++i)
        Append(info, (i * 0x0A1B2C) & 0xFFFFFF, headerBytes == 12 ? 3 : 4);
    info.resize(info.size() + gap, 0x5A);
    const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    Bytes bytes{'B', 'M'};
    Append(bytes, static_cast<std::uint32_t>(14 + info.size() + stride * height), 4);
    Append(bytes, 0, 4);
    Append(bytes, static_cast<std::uint32_t>(14 + info.size()), 4);
    bytes.insert(bytes.end(), info.begin(), info.end());
    for (size_t i = 0; i < stride * height; ++i)
        bytes.push_back(static_cast<uint8_t>(i * 37 + (i >> 3)));
    return bytes;
}

// The same picture coded in runs (compression 1: 8 bits, 2: 4 bits, 4
// after an OS/2 2.x header: 24 bits), its rows the codes given.
Bytes RunBmp(std::uint32_t headerBytes, std::uint32_t compression, const Bytes& codes, bool topDown = false)
{
    const unsigned bits = compression == 1 ? 8 : compression == 2 ? 4 : 24;
    Bytes bytes = Bmp(headerBytes, bits, compression, 0, {}, topDown);
    const size_t start = bytes[10] | (size_t(bytes[11]) << 8) | (size_t(bytes[12]) << 16);
    bytes.resize(start);
    bytes.insert(bytes.end(), codes.begin(), codes.end());
    for (int i = 0; i < 4; ++i)
        bytes[2 + i] = static_cast<uint8_t>(bytes.size() >> (8 * i));
    return bytes;
}

// A PNG of one transparent pixel whose image data holds 1 GiB of zeros
// after its row, in about 1 MB: one compressed MiB of zeros repeated, each
// piece ending with a full flush so that the next starts afresh.
Bytes InflatingPng()
{
    z_stream zip{};
    deflateInit(&zip, 9);
    const auto compress = [&zip](const Bytes& in) {
        zip.next_in = const_cast<Bytef*>(in.data());
        zip.avail_in = static_cast<uInt>(in.size());
        Bytes out;
        unsigned char buffer[1 << 16];
        do
        {
            zip.next_out = buffer;
            zip.avail_out = sizeof(buffer);
            deflate(&zip, Z_FULL_FLUSH);
            out.insert(out.end(), buffer, buffer + sizeof(buffer) - zip.avail_out);
        } while (zip.avail_out == 0);
        return out;
    };
    const Bytes row(5, 0);
    const Bytes zeros(1 << 20, 0);
    Bytes data = compress(row);
    compress(zeros);
    const Bytes piece = compress(zeros);
    deflateEnd(&zip);
    uLong sum = adler32(adler32(0, nullptr, 0), row.data(), static_cast<uInt>(row.size()));
    const uLong zerosSum = adler32(adler32(0, nullptr, 0), zeros.data(), static_cast<uInt>(zeros.size()));
    for (int i = 0; i < 1024; ++i)
    {
        data.insert(data.end(), piece.begin(), piece.end());
        sum = adler32_combine(sum, zerosSum, static_cast<z_off_t>(zeros.size()));
    }
    data.push_back(0x03);
    data.push_back(0x00);
    for (int i = 0; i < 4; ++i)
        data.push_back(static_cast<uint8_t>(sum >> (24 - 8 * i)));
    const auto chunk = [](Bytes& bytes, const char* type, const Bytes& content) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(content.size() >> (24 - 8 * i)));
        const size_t start = bytes.size();
        bytes.insert(bytes.end(), type, type + 4);
        bytes.insert(bytes.end(), content.begin(), content.end());
        const uLong crc = crc32(crc32(0, nullptr, 0), &bytes[start], static_cast<uInt>(bytes.size() - start));
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(crc >> (24 - 8 * i)));
    };
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    chunk(png, "IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0});
    chunk(png, "IDAT", data);
    chunk(png, "IEND", {});
    return png;
}

Bytes Seed(const char* data, size_t size)
{
    return Bytes(reinterpret_cast<const uint8_t*>(data), reinterpret_cast<const uint8_t*>(data) + size);
}

Bytes Saved(const wxImage& image, wxBitmapType type)
{
    wxMemoryOutputStream out;
    Require(image.SaveFile(out, type), "a seed picture cannot be written");
    Bytes bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

Bytes Jpeg(bool progressive, int components)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 19;
    info.image_height = 13;
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(19 * components);
    while (info.next_scanline < info.image_height)
    {
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = static_cast<unsigned char>(i * 13 + info.next_scanline * 7);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartToolkit();
    const Bytes bytes(data, data + size);
    CheckLoads(bytes);
    if (IsPng(bytes))
    {
        const Bytes fixed = WithChecksumsMadeRight(bytes);
        if (fixed != bytes)
            CheckLoads(fixed);
    }
    // Rich text hands its picture's bytes with their stated type.
    for (wxBitmapType type : {wxBITMAP_TYPE_PNG, wxBITMAP_TYPE_JPEG, wxBITMAP_TYPE_GIF, wxBITMAP_TYPE_BMP})
        IsPaintablePicture(data, size, type);
    return 0;
}

// Edits at the formats' structure: a bit flipped, a chunk's or segment's
// length set to an extreme or nearby value, the file cut where a chunk or
// segment begins.
bool FuzzMutate(std::vector<uint8_t>& input, std::mt19937& random)
{
    if (input.empty())
        return false;
    const std::vector<size_t> fields = LengthFields(input);
    switch (random() % 3)
    {
    case 0: input[random() % input.size()] ^= static_cast<uint8_t>(1u << (random() % 8)); return true;
    case 1: {
        if (fields.empty())
            return false;
        const size_t at = fields[random() % fields.size()];
        const bool png = IsPng(input);
        const bool bmp = IsBmp(input);
        const size_t width = png || bmp ? 4 : 2;
        if (at + width > input.size())
            return false;
        std::uint32_t value = 0;
        for (size_t i = 0; i < width; ++i)
            value = bmp ? value | (std::uint32_t(input[at + i]) << (8 * i)) : (value << 8) | input[at + i];
        static const std::uint32_t extremes[] = {0, 1, 2, 0x7FFFFFF0, 0xFFFFFFFF, 0xFFFF};
        switch (random() % 3)
        {
        case 0: value = extremes[random() % (sizeof(extremes) / sizeof(extremes[0]))]; break;
        case 1: value += 1 + random() % 16; break;
        default: value -= 1 + random() % 16; break;
        }
        for (size_t i = 0; i < width; ++i)
            input[at + i] = static_cast<uint8_t>(value >> (8 * (bmp ? i : width - 1 - i)));
        return true;
    }
    default:
        if (fields.empty())
            return false;
        input.resize(std::min(input.size(), fields[random() % fields.size()] + random() % 3));
        return true;
    }
}

std::vector<std::vector<uint8_t>> FuzzSeeds()
{
    fuzz::StartToolkit();
    wxImage picture(19, 13);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 19; ++x)
            picture.SetRGB(x, y, static_cast<unsigned char>(x * 13), static_cast<unsigned char>(y * 19), 90);
    wxImage transparent = picture.Copy();
    transparent.InitAlpha();
    for (int x = 0; x < 19; ++x)
        transparent.SetAlpha(x, 5, static_cast<unsigned char>(x * 12));
    wxImage grey = picture.ConvertToGreyscale();
    grey.SetOption(wxIMAGE_OPTION_PNG_FORMAT, wxPNG_TYPE_GREY);

    // A 2 x 1 GIF, a black and a white pixel, still and with a second frame.
    static const char gif[] = "GIF89a\x02\x00\x01\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF"
                              "\x21\xF9\x04\x00\x00\x00\x00\x00"
                              "\x2C\x00\x00\x00\x00\x02\x00\x01\x00\x00\x02\x02\x44\x0A\x00"
                              "\x2C\x00\x00\x00\x00\x02\x00\x01\x00\x00\x02\x02\x44\x0A\x00\x3B";
    return {
        Saved(picture, wxBITMAP_TYPE_PNG),
        Saved(transparent, wxBITMAP_TYPE_PNG),
        Saved(grey, wxBITMAP_TYPE_PNG),
        Jpeg(false, 3),
        Jpeg(true, 3),
        Jpeg(true, 1),
        Seed(gif, sizeof(gif) - 1),
        Seed(gif, 6 + 7 + 6 + 8 + 15),
        Saved(picture, wxBITMAP_TYPE_BMP),
        Bmp(40, 1, 0, 0, {}, false),
        Bmp(40, 4, 0, 5, {}, false),
        Bmp(40, 8, 0, 0, {}, true),
        Bmp(12, 8, 0, 0, {}, false),
        Bmp(12, 24, 0, 0, {}, false),
        Bmp(40, 16, 0, 0, {}, false),
        Bmp(52, 16, 3, 0, {0xF00, 0xF0, 0xF}, false),
        Bmp(56, 16, 3, 0, {0xF800, 0x7E0, 0x1F, 0}, true),
        Bmp(40, 24, 0, 3, {}, false, 7),
        Bmp(40, 32, 0, 0, {}, false),
        Bmp(40, 32, 0, 2, {}, true),
        Bmp(40, 32, 3, 0, {0xFF0000, 0xFF00, 0xFF}, false),
        Bmp(108, 32, 3, 0, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}, true),
        Bmp(124, 32, 3, 0, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, false),
        // Runs, pixels as they are (padded), a delta, ends of lines and of
        // the picture, and a run past the row's end.
        RunBmp(40, 1, {5, 1, 0, 4, 2, 3, 4, 5, 0, 0, 0, 3, 6, 7, 8, 0, 0, 2, 2, 1, 20, 9, 0, 0, 13, 10, 0, 1}),
        RunBmp(40, 1, {13, 1, 0, 0, 13, 2, 0, 0, 13, 3, 0, 0, 13, 4, 0, 0, 13, 5, 0, 0}, true),
        RunBmp(40, 2, {5, 0x12, 0, 5, 0x34, 0x56, 0x70, 0, 0, 0, 0, 2, 3, 1, 4, 0xAB, 0, 1}),
        RunBmp(64, 1, {13, 7, 0, 2, 0, 3, 6, 8, 0, 1}),
        RunBmp(64, 4, {2, 10, 20, 30, 0, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 13, 40, 50, 60, 0, 1}),
        Bmp(16, 8, 0, 0, {}, false),
        InflatingPng(),
    };
}
