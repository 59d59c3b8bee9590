// JPEG files decoded by libjpeg-turbo under the program's own limits: a
// progressive file repeating its scans is refused at the library tools'
// scan count, a file cut short is refused rather than filled in, and the
// colour kinds decode.

#include "foundation/JpegDecoder.h"

#include "support/JpegBytes.h"
#include "support/PictureBytes.h"
#include "support/ProcessMemory.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
CJpegDecoder::Result DecodeJpegBytes(const std::string& bytes, wxImage& image, long long maxPixels = 1 << 20)
{
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    return CJpegDecoder::Decode(stream, image, maxPixels);
}

// The number of scans (start-of-scan markers) of a file, and the bytes of
// its last scan: its marker up to the end marker.
int ScanCount(const std::string& bytes)
{
    int count = 0;
    for (size_t at = bytes.find("\xFF\xDA"); at != std::string::npos; at = bytes.find("\xFF\xDA", at + 2))
        ++count;
    return count;
}

std::string WithLastScanRepeated(const std::string& bytes, int times)
{
    const size_t last = bytes.rfind("\xFF\xDA");
    const size_t end = bytes.size() - 2; // the end marker
    std::string scan = bytes.substr(last, end - last);
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += scan;
    return bytes.substr(0, end) + repeated + bytes.substr(end);
}

// The file with copies of its first scan whose spectral band and point
// transform are those given inserted before the end marker.
std::string WithScanRepeated(const std::string& bytes, int start, int end, int high, int times)
{
    for (size_t at = bytes.find("\xFF\xDA"); at != std::string::npos; at = bytes.find("\xFF\xDA", at + 2))
    {
        const auto byte = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
        const size_t header = at + 2 + ((byte(at + 2) << 8) | byte(at + 3));
        if (byte(header - 3) != start || byte(header - 2) != end || (byte(header - 1) >> 4) != high)
            continue;
        // The scan's data runs up to the next marker (not a restart marker).
        size_t next = header;
        while (next + 1 < bytes.size()
               && !(byte(next) == 0xFF && byte(next + 1) != 0 && (byte(next + 1) < 0xD0 || byte(next + 1) > 0xD7)))
            ++next;
        std::string copies;
        for (int i = 0; i < times; ++i)
            copies += bytes.substr(at, next - at);
        return bytes.substr(0, bytes.size() - 2) + copies + bytes.substr(bytes.size() - 2);
    }
    return std::string();
}

void Grey(int x, int y, unsigned char* p)
{
    p[0] = p[1] = p[2] = static_cast<unsigned char>((x * 7 + y * 3) & 0xFF);
}
} // namespace

// Scans beyond the count are refused, and so are scans that decode each
// coefficient more often than a file sending each of its bits once needs:
// refinements of the whole band repeated (cheap DC refinements within the
// count still decode).
TEST(JpegDecoder, ScansBeyondTheLibraryToolsCountAreRefused)
{
    jpeg_bytes::Options options;
    options.progressive = true;
    const std::string progressive = jpeg_bytes::Encode(options, Grey);
    const int scans = ScanCount(progressive);
    ASSERT_GT(scans, 2);
    ASSERT_LT(scans, CJpegDecoder::MaxScans);
    struct Case
    {
        const char* name;
        std::string bytes;
        int scans;
        CJpegDecoder::Result result;
    };
    const auto dc = [&](int total) { return WithScanRepeated(progressive, 0, 0, 1, total - scans); };
    const Case cases[] = {
        {"as written", progressive, scans, CJpegDecoder::Result::Decoded},
        {"DC refinements up to the count", dc(CJpegDecoder::MaxScans), CJpegDecoder::MaxScans,
         CJpegDecoder::Result::Decoded},
        {"DC refinements beyond the count", dc(CJpegDecoder::MaxScans + 1), CJpegDecoder::MaxScans + 1,
         CJpegDecoder::Result::Damaged},
        {"last scan repeated", WithLastScanRepeated(progressive, 5000 - scans), 5000, CJpegDecoder::Result::Damaged},
        {"refinements of the whole band 20 times more", WithScanRepeated(progressive, 1, 63, 1, 20), scans + 20,
         CJpegDecoder::Result::Damaged},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(ScanCount(c.bytes), c.scans);
        wxImage image;
        EXPECT_EQ(DecodeJpegBytes(c.bytes, image), c.result);
        EXPECT_EQ(image.IsOk(), c.result == CJpegDecoder::Result::Decoded);
    }
}

TEST(JpegDecoder, FilesCutShortOrOverTheBoundAreRefused)
{
    const std::string whole = jpeg_bytes::Encode({}, Grey);
    jpeg_bytes::Options options;
    options.progressive = true;
    const std::string progressive = jpeg_bytes::Encode(options, Grey);
    struct Case
    {
        const char* name;
        std::string bytes;
        long long maxPixels;
        CJpegDecoder::Result result;
    };
    const Case cases[] = {
        {"whole", whole, 64 * 48, CJpegDecoder::Result::Decoded},
        {"one pixel over the bound", whole, 64 * 48 - 1, CJpegDecoder::Result::TooLarge},
        {"cut in its data", whole.substr(0, whole.size() / 2), 1 << 20, CJpegDecoder::Result::Damaged},
        {"progressive, cut in its data", progressive.substr(0, progressive.size() / 2), 1 << 20,
         CJpegDecoder::Result::Damaged},
        {"header alone", PictureBytes::JpegHeader(100, 80), 1 << 20, CJpegDecoder::Result::Damaged},
        {"start marker alone", std::string("\xFF\xD8", 2), 1 << 20, CJpegDecoder::Result::Damaged},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxImage image;
        EXPECT_EQ(DecodeJpegBytes(c.bytes, image, c.maxPixels), c.result);
        EXPECT_EQ(image.IsOk(), c.result == CJpegDecoder::Result::Decoded);
    }
}

TEST(JpegDecoder, ColourGreyAndFourColourPicturesDecode)
{
    struct Case
    {
        int components;
        unsigned char samples[4];
        unsigned char expected[3];
    };
    // Four-colour samples are stored inverted: 255 is no ink.
    const Case cases[] = {
        {3, {200, 40, 90, 0}, {200, 40, 90}},
        {1, {128, 0, 0, 0}, {128, 128, 128}},
        {4, {255, 0, 255, 255}, {255, 0, 255}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.components);
        jpeg_bytes::Options options;
        options.components = c.components;
        options.quality = 100;
        const std::string bytes = jpeg_bytes::Encode(options, [&c](int, int, unsigned char* p) {
            for (int i = 0; i < c.components; ++i)
                p[i] = c.samples[i];
        });
        wxImage image;
        ASSERT_EQ(DecodeJpegBytes(bytes, image), CJpegDecoder::Result::Decoded);
        EXPECT_EQ(image.GetSize(), wxSize(64, 48));
        EXPECT_FALSE(image.HasAlpha());
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(image.GetData()[(10 * 64 + 10) * 3 + i], c.expected[i], 4) << i;
    }
}

namespace
{
void Noise(int x, int y, unsigned char* p)
{
    unsigned seed = static_cast<unsigned>(x * 7919 + y * 104729);
    for (int i = 0; i < 3; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        p[i] = static_cast<unsigned char>(((x + y) * 2 + (seed >> 16) % 64) & 0xFF);
    }
}

// Where the entropy-coded data of the file's last scan starts: after its
// start-of-scan marker and that marker's header.
size_t LastScanData(const std::string& bytes)
{
    const size_t last = bytes.rfind("\xFF\xDA");
    const size_t length =
        static_cast<unsigned char>(bytes[last + 2]) * 256u + static_cast<unsigned char>(bytes[last + 3]);
    return last + 2 + length;
}
} // namespace

// Decoding at an eighth of the size still reads every scan to its end: a
// file damaged in its last scan (cut there, or a broken table marker in its
// data, which the decoder reads after the scan) is refused as by a full
// decode, and a sound one gives the reduced picture.
TEST(JpegDecoder, AReducedDecodeRefusesWhatAFullDecodeRefuses)
{
    jpeg_bytes::Options options;
    options.width = 160;
    options.height = 120;
    const std::string baseline = jpeg_bytes::Encode(options, Noise);
    options.progressive = true;
    const std::string progressive = jpeg_bytes::Encode(options, Noise);
    const size_t end = progressive.size() - 2;
    const size_t data = LastScanData(progressive);
    ASSERT_GT(end - data, 16u);
    const size_t middle = (data + end) / 2;
    const size_t baselineData = LastScanData(baseline);
    struct Case
    {
        const char* name;
        std::string bytes;
        CJpegDecoder::Result result;
    };
    const Case cases[] = {
        {"baseline", baseline, CJpegDecoder::Result::Decoded},
        {"progressive", progressive, CJpegDecoder::Result::Decoded},
        {"baseline cut in its last rows", baseline.substr(0, baseline.size() - 24), CJpegDecoder::Result::Damaged},
        {"baseline without its end marker", baseline.substr(0, baseline.size() - 2), CJpegDecoder::Result::Decoded},
        {"progressive without its end marker", progressive.substr(0, progressive.size() - 2),
         CJpegDecoder::Result::Decoded},
        {"progressive cut in its last scan", progressive.substr(0, middle), CJpegDecoder::Result::Damaged},
        {"progressive with a broken table in its last scan",
         progressive.substr(0, middle) + std::string("\xFF\xDB\x00\x03\x05", 5) + progressive.substr(middle),
         CJpegDecoder::Result::Damaged},
    };
    ASSERT_GT(baseline.size() - 24, baselineData);
    for (const Case& c : cases)
    {
        for (int reduction : {1, 8})
        {
            SCOPED_TRACE(std::string(c.name) + ", reduction " + std::to_string(reduction));
            wxMemoryInputStream stream(c.bytes.data(), c.bytes.size());
            wxImage image;
            EXPECT_EQ(CJpegDecoder::Decode(stream, image, 1 << 20, reduction), c.result);
            EXPECT_EQ(image.IsOk(), c.result == CJpegDecoder::Result::Decoded);
            if (image.IsOk())
                EXPECT_EQ(image.GetSize(), reduction == 1 ? wxSize(160, 120) : wxSize(20, 15));
        }
    }
}

// A picture's pixels and the decoder's working memory share one bound: a
// four-colour progressive picture of 5600 x 5600 (under the pixel bound)
// would keep 250 MB of coefficients beside 94 MB of pixels, and is too
// large before any of it is allocated; at half the side it decodes.
TEST(JpegDecoder, PixelsAndWorkingMemoryStayWithinTheBound)
{
    jpeg_bytes::Options options;
    options.width = 16;
    options.height = 16;
    options.components = 4;
    options.progressive = true;
    const std::string small = jpeg_bytes::Encode(options, [](int x, int y, unsigned char* p) {
        p[0] = p[1] = p[2] = static_cast<unsigned char>(x * 9 + y);
        p[3] = 200;
    });
    const size_t frame = small.find("\xFF\xC2");
    ASSERT_NE(frame, std::string::npos);
    const auto sized = [&](unsigned side) {
        std::string bytes = small;
        bytes.replace(frame + 5, 4, {static_cast<char>(side >> 8), static_cast<char>(side & 0xFF),
                                     static_cast<char>(side >> 8), static_cast<char>(side & 0xFF)});
        return bytes;
    };
    const std::string large = sized(5600);
    wxImage image;
    CJpegDecoder::Result result = CJpegDecoder::Result::Decoded;
    EXPECT_LT(PeakGrowthKbOf([&] { result = DecodeJpegBytes(large, image, 32 << 20); }), 32 * 1024);
    EXPECT_EQ(result, CJpegDecoder::Result::TooLarge);
    wxMemoryInputStream reduced(large.data(), large.size());
    EXPECT_EQ(CJpegDecoder::Decode(reduced, image, 32 << 20, 8), CJpegDecoder::Result::TooLarge);
    // Scans whose data ends at the next marker are filled in, as browsers
    // fill them.
    EXPECT_EQ(DecodeJpegBytes(sized(2800), image, 32 << 20), CJpegDecoder::Result::Decoded);
    EXPECT_EQ(image.GetSize(), wxSize(2800, 2800));
    EXPECT_EQ(DecodeJpegBytes(small, image), CJpegDecoder::Result::Decoded);
}
