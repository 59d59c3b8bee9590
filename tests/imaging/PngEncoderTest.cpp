// The PNG encoder of published pictures: its bytes against the toolkit's PNG
// handler's at the same effort for the same pictures (plain and with alpha, soft edges, noise,
// flat runs, 1-pixel sides, pictures small enough for a narrower zlib
// window), its row filter choice against a plain reading of the library's
// rule, and the pictures it hands to the toolkit.

#include "imaging/PngEncoder.h"

#include <wx/imagpng.h>
#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{
// The toolkit handler's bytes, at the compression level given (its own
// default for none).
std::vector<unsigned char> ToolkitPng(const wxImage& picture, int level = -1)
{
    // The toolkit's handler list is shared by the whole process, so the lookup lets only the first
    // call add a handler, and the list then owns it.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // The option goes on a deep copy, since an option left on the test's own picture would change
    // what Handles and Encode make of it.
    wxImage image = picture.Copy();
    // With a negative level no option is set, so one the picture already carries stays in force.
    // The last PNG test needs that for its level 9.
    if (level >= 0)
        image.SetOption(wxIMAGE_OPTION_PNG_COMPRESSION_LEVEL, level);
    wxMemoryOutputStream stream;
    EXPECT_TRUE(image.SaveFile(stream, wxBITMAP_TYPE_PNG));
    // CopyTo fills memory that is already there and copies no more than the size it is told, so
    // the vector gets its full length first.
    std::vector<unsigned char> bytes(stream.GetLength());
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

using Painter = std::function<void(int x, int y, unsigned char* rgb, unsigned char* alpha)>;

// The image is created uncleared, because the loop writes each pixel. InitAlpha has to run before
// GetAlpha, which gives null for a picture without an alpha plane.
wxImage Paint(int width, int height, bool alpha, const Painter& painter)
{
    wxImage image(width, height, false);
    if (alpha)
        image.InitAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* a = image.GetAlpha();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Colour and alpha lie in separate planes, of 3 bytes and 1 byte a pixel. At width
            // 130, pixel (2, 1) has index 132: colour at byte 396, alpha at byte 132.
            const size_t i = static_cast<size_t>(y) * width + x;
            // The painters write an alpha whether or not the picture has one; without a plane it
            // lands in this local and is dropped.
            unsigned char none = 0;
            painter(x, y, rgb + 3 * i, a ? a + i : &none);
        }
    return image;
}

// A shape's picture: a transparent margin, a soft edge and a gradient.
void ShapeLike(int x, int y, unsigned char* rgb, unsigned char* alpha)
{
    // The shape is an ellipse around (60, 40), twice as wide as high because dx counts a quarter.
    // At distance 1300 the edge's alpha is 300 * 255 / 400 = 191. A 20 by 12 picture never reaches
    // the inside: its nearest pixel (19, 11) has distance 420 + 841 = 1261, so it is white with a
    // varying alpha.
    const int dx = x - 60, dy = y - 40;
    const int distance = dx * dx / 4 + dy * dy;
    const bool inside = distance < 1200;
    // The red ramp wraps inside the shape: x = 127 gives 254 and x = 128 gives 0, a jump for the
    // filters to meet.
    rgb[0] = inside ? static_cast<unsigned char>(x * 2) : 255;
    rgb[1] = inside ? static_cast<unsigned char>(y * 3) : 255;
    rgb[2] = inside ? 200 : 255;
    *alpha = inside ? 255 : static_cast<unsigned char>(distance < 1600 ? (1600 - distance) * 255 / 400 : 0);
}

void Noise(int x, int y, unsigned char* rgb, unsigned char* alpha)
{
    // The bytes depend on the position alone, so each run sees the same noise, and unsigned
    // arithmetic makes the overflow well defined. Pixel (0, 0) hashes to 0, which makes the
    // one-pixel case transparent black.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 2654435761u ^ static_cast<std::uint32_t>(y) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    rgb[0] = static_cast<unsigned char>(h);
    rgb[1] = static_cast<unsigned char>(h >> 8);
    rgb[2] = static_cast<unsigned char>(h >> 16);
    *alpha = static_cast<unsigned char>(h >> 24);
}

void Flat(int, int, unsigned char* rgb, unsigned char* alpha)
{
    rgb[0] = 10;
    rgb[1] = 200;
    rgb[2] = 30;
    *alpha = 128;
}

// Text on a band of colour, as a logo.
void LogoLike(int x, int y, unsigned char* rgb, unsigned char* alpha)
{
    // The ink is upright bars 3 pixels wide in every 15, on rows 11 to 39, crossed on row 25 by
    // dashes of 5 pixels in every 7.
    const bool ink = ((x / 3) % 5 == 0 && y > 10 && y < 40) || (y == 25 && x % 7 < 5);
    rgb[0] = ink ? 20 : static_cast<unsigned char>(100 + y);
    rgb[1] = ink ? 20 : static_cast<unsigned char>(150 + x % 50);
    rgb[2] = ink ? 90 : 240;
    *alpha = 255;
}
} // namespace

TEST(PngEncoder, BytesAreTheToolkitHandlersForEveryKindOfPicture)
{
    struct Case
    {
        const char* Name;
        int Width, Height;
        bool Alpha;
        Painter Paint;
    };
    // The sizes set how much data reaches zlib, counting one filter byte a row. The 20 by 12
    // picture with alpha gives 81 * 12 = 972 bytes, while 600 by 400 gives 2401 * 400 = 960400
    // bytes of noise that hardly shrinks.
    const Case cases[] = {
        {"shape with alpha", 130, 90, true, ShapeLike},
        {"shape without alpha", 130, 90, false, ShapeLike},
        {"noise with alpha", 150, 120, true, Noise},
        {"noise without alpha", 97, 61, false, Noise},
        {"flat", 300, 200, true, Flat},
        {"logo", 400, 50, false, LogoLike},
        {"one pixel high", 500, 1, true, Noise},
        {"one pixel wide", 1, 300, false, Noise},
        {"one pixel", 1, 1, true, Noise},
        {"two by two", 2, 2, true, Noise},
        {"small, a narrower window", 20, 12, true, ShapeLike},
        {"small noise", 40, 30, false, Noise},
        {"navigation-bar button", 100, 26, true, ShapeLike},
        {"over several IDAT chunks", 600, 400, true, Noise},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const wxImage image = Paint(c.Width, c.Height, c.Alpha, c.Paint);
        // This comes first so that a picture passed on to the toolkit cannot succeed by comparing
        // the toolkit's output with itself.
        ASSERT_TRUE(CPngEncoder::Handles(image));
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(CPngEncoder::Encode(image, bytes));
        // The whole files are compared, not the decoded pixels, so filters, zlib header and chunk
        // sizes must agree too. That can only hold when both sides compress at the same level.
        EXPECT_EQ(bytes, ToolkitPng(image, CPngEncoder::CompressionLevel));
    }
}

TEST(PngEncoder, RowFilterIsTheLibrarysLeastSumWithTiesToTheEarlierFilter)
{
    // A plain reading of the rule: each filter's bytes, summed as signed.
    const auto expected = [](const std::vector<unsigned char>& row, const std::vector<unsigned char>& previous,
                             int bpp) {
        // A best of -1 means no filter has been tried yet. The strict comparison below keeps the
        // earlier filter on a tie: with row and previous all 77, filters 2 and 4 both sum to 0 and
        // 2 is chosen.
        long best = -1;
        int chosen = 0;
        for (int filter = 0; filter < 5; ++filter)
        {
            long sum = 0;
            for (size_t i = 0; i < row.size(); ++i)
            {
                // The neighbours are bpp bytes back, the same channel of the pixel to the left,
                // and count as 0 within the first pixel.
                const int a = i >= static_cast<size_t>(bpp) ? row[i - bpp] : 0;
                const int b = previous[i];
                const int c = i >= static_cast<size_t>(bpp) ? previous[i - bpp] : 0;
                int predicted = 0;
                switch (filter)
                {
                case 1: predicted = a; break;
                case 2: predicted = b; break;
                case 3: predicted = (a + b) / 2; break;
                case 4:
                {
                    // The neighbour nearest to a + b - c wins, with ties going to a, then b. For a
                    // = 50, b = 60, c = 40 the estimate is 70, the distances are 20, 10 and 30,
                    // and b is taken.
                    const int p = a + b - c;
                    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                    break;
                }
                default: break;
                }
                // The difference wraps to a byte and is then weighed by its signed size: 10 - 20
                // becomes 246, which counts as 10.
                const int v = static_cast<unsigned char>(row[i] - predicted);
                sum += v < 128 ? v : 256 - v;
            }
            if (best < 0 || sum < best)
            {
                best = sum;
                chosen = filter;
            }
        }
        return chosen;
    };
    // The fixed seed makes a failing trial number repeatable. The bytes come from bits 16 to 23,
    // as the low bits of such a generator repeat quickly.
    std::uint32_t seed = 7;
    const auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return static_cast<unsigned char>(seed >> 16);
    };
    int seen[5] = {0, 0, 0, 0, 0};
    for (int trial = 0; trial < 400; ++trial)
    {
        const int bpp = trial % 2 ? 4 : 3;
        // Rows are 1 to 37 pixels long. As 2, 5 and 37 share no factor, 370 trials already pair
        // each pixel size with each pattern and each length.
        const size_t count = static_cast<size_t>(bpp) * (1 + trial % 37);
        std::vector<unsigned char> row(count), previous(count);
        // Smooth, noisy, flat and repeating rows, so that every filter wins
        // some and ties happen.
        for (size_t i = 0; i < count; ++i)
        {
            switch (trial % 5)
            {
            case 0: row[i] = next(); previous[i] = next(); break;
            case 1: row[i] = static_cast<unsigned char>(i * 3); previous[i] = static_cast<unsigned char>(i * 3 + 1); break;
            case 2: row[i] = 77; previous[i] = 77; break;
            case 3: row[i] = static_cast<unsigned char>(i % bpp * 50 + 100); previous[i] = next(); break;
            default: row[i] = static_cast<unsigned char>(previous[i] = next()) / 2 + static_cast<unsigned char>(i); break;
            }
        }
        const int chosen = CPngEncoder::ChooseFilter(row.data(), previous.data(), count, bpp);
        EXPECT_EQ(chosen, expected(row, previous, bpp)) << "trial " << trial;
        ++seen[chosen];
    }
    // This checks the test data: a filter that no row brings out would leave its branch of the
    // rule untested.
    for (int filter = 0; filter < 5; ++filter)
        EXPECT_GT(seen[filter], 0) << "filter " << filter << " never chosen";
}

TEST(PngEncoder, PicturesItDoesNotTakeGoThroughTheToolkit)
{
    // Each of the four pictures has just one feature that makes Handles refuse it: a mask, a
    // level, a filter or a resolution.
    wxImage masked = Paint(30, 20, false, ShapeLike);
    masked.SetMaskColour(255, 255, 255);
    wxImage levelled = Paint(30, 20, true, Noise);
    levelled.SetOption(wxIMAGE_OPTION_PNG_COMPRESSION_LEVEL, 9);
    wxImage filtered = Paint(30, 20, true, Noise);
    filtered.SetOption(wxIMAGE_OPTION_PNG_FILTER, PNG_FILTER_NONE);
    wxImage resolution = Paint(30, 20, false, LogoLike);
    resolution.SetOption(wxIMAGE_OPTION_RESOLUTION, 300);
    for (const wxImage* image : {&masked, &levelled, &filtered, &resolution})
    {
        EXPECT_FALSE(CPngEncoder::Handles(*image));
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(CPngEncoder::Encode(*image, bytes));
        // No level is passed here, so both sides work from the picture's own options; a level
        // would overwrite the 9 set above.
        EXPECT_EQ(bytes, ToolkitPng(*image));
    }
    // The vector starts filled to show that a failed Encode empties it and leaves no old bytes
    // behind.
    std::vector<unsigned char> bytes{1, 2, 3};
    EXPECT_FALSE(CPngEncoder::Encode(wxImage(), bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(CPngEncoder::WriteFile(wxString(), Paint(4, 4, false, Flat)));
}
