// The JPEG decoder that reduces while decoding: the reduction it picks, its
// pixels against the toolkit's full decode scaled down, what it leaves to
// the toolkit, and files crafted to claim huge pictures or cut short.

#include "imaging/JpegScaledDecoder.h"

#include "support/JpegBytes.h"
#include "support/PictureBytes.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <wx/image.h>
#include <wx/log.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace
{
// Sky, hills and grain, like a photograph.
void Landscape(int x, int y, unsigned char* p)
{
    // The grain runs from -4 to 4 and depends only on the position, so each run encodes the same
    // picture.
    const int grain = static_cast<int>((x * 7919 + y * 104729) % 9) - 4;
    // The horizon waves between rows 260 and 340, so pictures taller than that hold both smooth
    // sky and textured ground.
    const bool sky = y < 300 + 40 * std::sin(x * 0.01);
    const int r = (sky ? 90 + y / 10 : 60) + grain;
    const int g = (sky ? 140 + y / 20 : 120 + x / 20) + grain;
    const int b = (sky ? 230 : 40 + (x * y) % 50) + grain;
    // Clamped before the cast, since a value outside 0 to 255 would wrap and turn a bright sample
    // dark or the reverse.
    p[0] = static_cast<unsigned char>(std::max(0, std::min(255, r)));
    p[1] = static_cast<unsigned char>(std::max(0, std::min(255, g)));
    p[2] = static_cast<unsigned char>(std::max(0, std::min(255, b)));
}

// Binary mode keeps newline bytes in the data as they are. The stream is a temporary, closed at
// the end of the statement, so the file is complete before a test opens it.
void Write(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The file with its frame header's size replaced.
std::string WithFrameSize(std::string bytes, unsigned width, unsigned height)
{
    // Looks for the first baseline (C0) or progressive (C2) frame marker. After its two bytes come
    // a two-byte length and one byte of precision, which puts the height at offset 5 and the width
    // at offset 7. Bytes without such a marker come back unchanged.
    for (size_t i = 0; i + 9 < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) == 0xFF
            && (static_cast<unsigned char>(bytes[i + 1]) == 0xC0 || static_cast<unsigned char>(bytes[i + 1]) == 0xC2))
        {
            // Both sizes are stored high byte first, height before width: a height of 5000 is
            // 0x1388 and becomes 13 88. Only the header changes; the compressed data stays that of
            // the small picture.
            bytes[i + 5] = static_cast<char>(height >> 8);
            bytes[i + 6] = static_cast<char>(height & 0xFF);
            bytes[i + 7] = static_cast<char>(width >> 8);
            bytes[i + 8] = static_cast<char>(width & 0xFF);
            break;
        }
    return bytes;
}

struct Difference
{
    double mean = 0;
    double far = 0; // the share of samples more than 16 levels apart
};

// Walks both pictures by the size of the first, so they must have the same size and not be empty.
Difference Compare(const wxImage& a, const wxImage& b)
{
    Difference d;
    const size_t count = static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3;
    long long sum = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const int delta = std::abs(static_cast<int>(a.GetData()[i]) - static_cast<int>(b.GetData()[i]));
        sum += delta;
        // Holds a count while the loop runs and becomes a share only with the division below.
        d.far += delta > 16 ? 1 : 0;
    }
    d.mean = static_cast<double>(sum) / static_cast<double>(count);
    d.far /= static_cast<double>(count);
    return d;
}

// Googletest builds a new fixture for each test, so each one gets its own scratch folder member.
// The image handlers are needed before wxImage can load the JPEG files.
class JpegScaledDecoderTest : public ::testing::Test
{
protected:
    void SetUp() override { PictureBytes::EnsureImageHandlers(); }
    ScratchFolder folder{"orvelle-jpeg-reduce"};
};
} // namespace

TEST_F(JpegScaledDecoderTest, ReductionIsTheSmallestPictureStillCoveringTheSize)
{
    // Both sides must still cover the request. 4000 x 3000 at an eighth is 500 x 375, so asking
    // for 501 columns falls back to a quarter, and 2001 columns rule out even the half. Rounding
    // up matters for 4001 x 3001, where an eighth is 501 x 376 and still covers exactly that
    // request.
    const struct
    {
        wxSize picture, atLeast;
        int reduction;
    } cases[] = {
        {{4000, 3000}, {100, 75}, 8},   {{4000, 3000}, {500, 375}, 8},  {{4000, 3000}, {501, 375}, 4},
        {{4000, 3000}, {1000, 750}, 4}, {{4000, 3000}, {1001, 10}, 2},  {{4000, 3000}, {2000, 1500}, 2},
        {{4000, 3000}, {2001, 1}, 1},   {{4000, 3000}, {4000, 3000}, 1},
        // A reduced side is rounded up, as the decoder makes it.
        {{4001, 3001}, {501, 376}, 8},  {{7, 7}, {1, 1}, 8},            {{3000, 4000}, {375, 500}, 8},
        {{3000, 4000}, {500, 375}, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.picture.x << "x" << c.picture.y << " to " << c.atLeast.x << "x"
                                        << c.atLeast.y);
        EXPECT_EQ(CJpegScaledDecoder::Reduction(c.picture, c.atLeast), c.reduction);
    }
}

TEST_F(JpegScaledDecoderTest, ReducedPixelsMatchTheFullDecodeScaledDown)
{
    // The reduced sizes follow from the same rule: 1001 x 667 at an eighth is only 126 wide, short
    // of 200, so it is read at a quarter, 251 x 167. The progressive picture needs 300 columns and
    // gets 400 at a half. Orientation 6 would swap the sides if it were applied, but 200 x 150
    // stays wide.
    const struct
    {
        const char* name;
        jpeg_bytes::Options options;
        wxSize atLeast;
        wxSize reduced;
    } cases[] = {
        {"colour", {800, 600, 3, false, 92, ""}, {100, 75}, {100, 75}},
        {"odd size", {1001, 667, 3, false, 92, ""}, {200, 100}, {251, 167}},
        {"progressive", {800, 600, 3, true, 92, ""}, {300, 10}, {400, 300}},
        {"grey", {640, 480, 1, false, 92, ""}, {80, 60}, {80, 60}},
        // The orientation tag is not applied, as the toolkit's decoder leaves it.
        {"turned by its tag", {800, 600, 3, false, 92, jpeg_bytes::ExifOrientation(6)}, {150, 100}, {200, 150}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto path = folder / (std::string(c.name) + ".jpg");
        Write(path, jpeg_bytes::Encode(c.options, [&c](int x, int y, unsigned char* p) {
                  unsigned char rgb[3];
                  Landscape(x, y, rgb);
                  // A one-component picture takes a single level per pixel, here the green of the
                  // landscape.
                  if (c.options.components == 1)
                      p[0] = rgb[1];
                  else
                      std::copy(rgb, rgb + 3, p);
              }));
        wxImage reduced;
        wxSize original;
        const wxSize asked = c.atLeast;
        wxSize seen;
        // Decode hands the callback the full size of the picture and takes the smallest acceptable
        // size back. The callback notes what it was given, which the next check compares with the
        // encoded size.
        ASSERT_EQ(CJpegScaledDecoder::Decode(wxString(path.string()),
                                             [&](const wxSize& size) {
                                                 seen = size;
                                                 return asked;
                                             },
                                             reduced, original),
                  CJpegScaledDecoder::Result::Decoded);
        EXPECT_EQ(seen, wxSize(c.options.width, c.options.height));
        EXPECT_EQ(original, seen);
        // Asserted because Compare below relies on both pictures having this size.
        ASSERT_EQ(reduced.GetSize(), c.reduced);
        EXPECT_FALSE(reduced.HasAlpha());

        wxImage full;
        {
            // Silences wxWidgets' log messages while the toolkit loads the file; the block ends
            // the silence straight after.
            wxLogNull quiet;
            ASSERT_TRUE(full.LoadFile(wxString(path.string()), wxBITMAP_TYPE_JPEG));
        }
        // Box averaging makes each pixel from the area it covers, which is the closest counterpart
        // to a picture reduced while decoding.
        const wxImage expected = full.Scale(c.reduced.x, c.reduced.y, wxIMAGE_QUALITY_BOX_AVERAGE);
        const Difference d = Compare(reduced, expected);
        // Edges and the last, partial blocks may differ a little more.
        EXPECT_LT(d.mean, 1.5);
        // At most one sample in a hundred may be far off: for 100 x 75 pixels that is 225 of 22500
        // samples.
        EXPECT_LE(d.far, 0.01);
    }
}

TEST_F(JpegScaledDecoderTest, LeavesToTheToolkitWhatItDoesNotReduce)
{
    const auto fill = [](int x, int y, unsigned char* p) { p[0] = p[1] = p[2] = p[3] = static_cast<unsigned char>(x + y); };
    Write(folder / "cmyk.jpg", jpeg_bytes::Encode({400, 300, 4, false, 90, ""}, fill));
    Write(folder / "colour.jpg", jpeg_bytes::Encode({400, 300, 3, false, 90, ""}, fill));
    // Same size as the two JPEG files, and the size asked for is small, so the format alone
    // decides.
    Write(folder / "picture.png", PictureBytes::BlackPng(400, 300));
    // Half of 400 is 200, one column short of the 201 asked for, so no reduction is possible. The
    // CMYK file could be reduced by size and is turned down for its four components.
    const struct
    {
        const char* name;
        wxSize atLeast;
    } cases[] = {
        {"cmyk.jpg", {10, 10}},      // four colours keep the toolkit's conversion
        {"colour.jpg", {201, 10}},   // no reduction still covers the size
        {"colour.jpg", {400, 300}},
        {"picture.png", {10, 10}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.atLeast.x);
        wxImage image;
        wxSize original;
        EXPECT_EQ(CJpegScaledDecoder::Decode(folder.W(c.name), [&c](const wxSize&) { return c.atLeast; }, image,
                                             original),
                  CJpegScaledDecoder::Result::NotReduced);
        // The output must stay empty with NotReduced, so a caller cannot take a partial result for
        // a picture.
        EXPECT_FALSE(image.IsOk());
    }
}

TEST_F(JpegScaledDecoderTest, CraftedFilesAreRefusedOrReadSafely)
{
    const auto fill = [](int x, int y, unsigned char* p) { p[0] = p[1] = p[2] = static_cast<unsigned char>(x ^ y); };
    // Small real files whose headers are then patched to claim other sizes; the progressive one
    // covers the second marker that WithFrameSize looks for.
    const std::string small = jpeg_bytes::Encode({64, 48, 3, false, 90, ""}, fill);
    const std::string progressive = jpeg_bytes::Encode({64, 48, 3, true, 90, ""}, fill);
    // Large enough that cutting it to a third loses picture data and not the header, which is why
    // that row still reports 640 x 480.
    const std::string whole = jpeg_bytes::Encode({640, 480, 3, false, 90, ""}, fill);
    // The bound on pixels lies between 30 million, accepted for 6000 x 5000, and 64 million,
    // refused for 8000 x 8000. 60000 squared is 3.6 billion, more than a 32-bit int holds, so the
    // count needs a wider type or it could slip under the bound. TooLarge still reports the
    // claimed size, while rows that fail before the header is accepted leave it at zero.
    const struct
    {
        const char* name;
        std::string bytes;
        CJpegScaledDecoder::Result result;
        wxSize original; // the size the header claims, when read
        wxSize reduced;  // the picture made, when decoded
    } cases[] = {
        // Headers claiming far more pixels than a picture may have: refused
        // before anything is made.
        {"60000 square", WithFrameSize(small, 60000, 60000), CJpegScaledDecoder::Result::TooLarge, {60000, 60000}, {}},
        {"progressive 65500", WithFrameSize(progressive, 65500, 65500), CJpegScaledDecoder::Result::TooLarge,
         {65500, 65500}, {}},
        // Past the format's own limit the library refuses by itself.
        {"65535 square", WithFrameSize(small, 65535, 65535), CJpegScaledDecoder::Result::Failed, {}, {}},
        {"8000 square", WithFrameSize(small, 8000, 8000), CJpegScaledDecoder::Result::TooLarge, {8000, 8000}, {}},
        // Within the bound but with the data of a small picture: the rest is
        // filled in by the decoder, at the reduced size only. A file cut
        // short is refused rather than filled in.
        {"claims 6000 x 5000", WithFrameSize(small, 6000, 5000), CJpegScaledDecoder::Result::Decoded, {6000, 5000},
         {750, 625}},
        {"cut short", whole.substr(0, whole.size() / 3), CJpegScaledDecoder::Result::Failed, {640, 480}, {}},
        {"whole", whole, CJpegScaledDecoder::Result::Decoded, {640, 480}, {80, 60}},
        {"no frame data", PictureBytes::JpegHeader(4000, 3000), CJpegScaledDecoder::Result::Failed, {}, {}},
        {"start only", std::string("\xFF\xD8\xFF", 3), CJpegScaledDecoder::Result::Failed, {}, {}},
        {"no side", WithFrameSize(small, 0, 48), CJpegScaledDecoder::Result::Failed, {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The same file is overwritten for each row, as opening it for writing drops the old
        // content.
        Write(folder / "crafted.jpg", c.bytes);
        wxImage image;
        wxSize original;
        // 10 x 10 is small enough for an eighth in the rows that decode: 640 x 480 gives 80 x 60.
        EXPECT_EQ(CJpegScaledDecoder::Decode(folder.W("crafted.jpg"), [](const wxSize&) { return wxSize(10, 10); },
                                             image, original),
                  c.result);
        EXPECT_EQ(original, c.original);
        // A picture that was not made counts as an empty size, which matches the {} in the refused
        // rows.
        EXPECT_EQ(image.IsOk() ? image.GetSize() : wxSize(), c.reduced);
    }
    wxImage image;
    wxSize original;
    // A file that cannot be opened is a failure, not something left to the toolkit.
    EXPECT_EQ(CJpegScaledDecoder::Decode(folder.W("missing.jpg"), [](const wxSize&) { return wxSize(1, 1); }, image,
                                         original),
              CJpegScaledDecoder::Result::Failed);
}
