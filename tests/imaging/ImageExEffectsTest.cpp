// The compositing effects and their drawing helpers on small generated pictures.

#include "imaging/ImageEx.h"

#include "support/TestSupport.h"

#include <wx/image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace
{
// Checks the drawing helpers and the compositing effects against values that can be worked out by
// hand. Small pictures are built as one flat grey or as rows of rising red, passed through one
// effect, then probed at single pixels, compared byte for byte or scanned for changes. Flat
// pictures show what an effect adds, while rows show where a pixel was taken from. Each test
// builds its own pictures, since the effects work in place. Refused input, such as an empty
// picture or a tile size of 0, is checked through the returned bool.
CImageEx EffectUniform(int width, int height, unsigned char value, int alpha = -1)
{
    CImageEx image;
    image.Create(width, height);
    image.Image.SetRGB(wxRect(0, 0, width, height), value, value, value);
    // The default of -1 leaves the picture without an alpha plane, so a test can tell whether an
    // effect added one; 0 is a real value and gives full transparency.
    if (alpha >= 0)
    {
        image.Image.SetAlpha();
        std::memset(image.Image.GetAlpha(), alpha, static_cast<size_t>(width) * height);
    }
    return image;
}

// Rows of one grey each: row y has value y * step.
CImageEx EffectRows(int width, int height, int step)
{
    CImageEx image;
    image.Create(width, height);
    // Only red carries the row's value, and the cast wraps above 255, so (height - 1) * step has
    // to stay below 256. The largest use is 21 rows with a step of 12, ending at 240.
    for (int y = 0; y < height; ++y)
        image.Image.SetRGB(wxRect(0, y, width, 1), static_cast<unsigned char>(y * step), 0, 0);
    return image;
}

// Scans row by row and left to right, so the points come out ordered by y and then x. Callers
// comparing against a list need that same order.
std::vector<wxPoint> EffectRedPixels(const wxImage& image)
{
    std::vector<wxPoint> points;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) == 255)
                points.emplace_back(x, y);
    return points;
}
} // namespace

TEST(ImageExDrawing, LinesAreSteppedAndDroppedWhenTheyLeave)
{
    // A line with an end outside the 6 x 4 picture is dropped whole, not clipped: from (-1, 0) to
    // (5, 0) nothing appears, though columns 0 to 5 are inside. The last case has ends so far
    // apart that their difference does not fit an int.
    struct LineCase
    {
        wxPoint from, to;
        std::vector<wxPoint> pixels;
    } cases[] = {
        {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
        {{-1, 0}, {5, 0}, {}},
        {{0, 0}, {6, 0}, {}},
        {{2, 3}, {2, 3}, {{2, 3}}},
        {{1, 0}, {1, 3}, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}},
        {{5, 3}, {0, 0}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 3}}},
        {{0x7FFFFFFF, 0}, {-0x7FFFFFFF, 0}, {}},
    };
    for (const LineCase& c : cases)
    {
        wxImage image(6, 4, true);
        DrawLine(image, c.from, c.to, *wxRED);
        const std::vector<wxPoint> got = EffectRedPixels(image);
        // The table lists pixels in a readable order, so a copy is sorted into the scan order
        // before the comparison.
        std::vector<wxPoint> sorted = c.pixels;
        auto byRow = [](const wxPoint& a, const wxPoint& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
        std::sort(sorted.begin(), sorted.end(), byRow);
        EXPECT_EQ(got, sorted) << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    }
    // The overload with four coordinates has to draw the end point too, and in the colour given;
    // the blue of 3 would not come from the red used above.
    wxImage image(6, 4, true);
    DrawLine(image, 0, 3, 5, 3, wxColour(1, 2, 3));
    EXPECT_EQ(image.GetBlue(5, 3), 3);
}

TEST(ImageExDrawing, RectanglesClipTheirFillAndNeverTouchAlpha)
{
    wxImage image(6, 4, true);
    image.SetAlpha();
    std::memset(image.GetAlpha(), 9, 24);
    // Only columns 4 and 5 of rows 2 and 3 lie inside the picture, hence 4 pixels out of a 10 x 10
    // fill.
    DrawRect(image, wxRect(4, 2, 10, 10), true, *wxRED);
    EXPECT_EQ(EffectRedPixels(image).size(), 4u);
    EXPECT_EQ(image.GetAlpha(5, 3), 9);
    DrawRect(image, wxRect(-20, -20, 5, 5), true, *wxGREEN);
    // A negative width counts as nothing to fill, just like the rectangle lying wholly outside.
    DrawRect(image, wxRect(1, 1, -5, 3), true, *wxGREEN);
    EXPECT_EQ(image.GetGreen(0, 0), 0);

    wxImage outline(6, 4, true);
    // A 4 x 3 outline has two rows of 4 and one more pixel on each side between them: 10 pixels,
    // with (1, 1) left black.
    DrawRect(outline, wxRect(0, 0, 4, 3), false, *wxRED);
    EXPECT_EQ(EffectRedPixels(outline).size(), 10u);
    EXPECT_EQ(outline.GetRed(1, 1), 0);
    // An outline leaving the picture keeps only its lines that stay inside:
    // here the left side, drawn back from y + 1 to y + h - 2.
    wxImage partial(6, 4, true);
    // The top, bottom and right lines reach x = 11 in a picture 6 wide and are dropped. With y = 1
    // and h = 2 the left side runs from row 2 back to row 1.
    DrawRect(partial, wxRect(2, 1, 10, 2), false, *wxRED);
    EXPECT_EQ(EffectRedPixels(partial), (std::vector<wxPoint>{{2, 1}, {2, 2}}));

    wxRect out;
    EXPECT_TRUE(ClipArea(wxRect(0, 0, 10, 10), wxRect(5, 5, 10, 10), out));
    EXPECT_EQ(out, wxRect(5, 5, 5, 5));
    // The right edge is exclusive: a rectangle starting at x = 10 only touches one covering 0 to
    // 9, so there is no overlap.
    EXPECT_FALSE(ClipArea(wxRect(0, 0, 10, 10), wxRect(10, 0, 5, 5), out));
}

TEST(ImageExDrawing, BlurArrayWeighsNeighboursInPlace)
{
    std::vector<unsigned char> store(9, 29);
    unsigned char* columns[3] = {&store[0], &store[3], &store[6]};
    BlurArray(columns, 3, 3);
    EXPECT_EQ(columns[1][1], 29);
    std::fill(store.begin(), store.end(), 0);
    // A lone 29 in the centre drops to 1, so the centre has only a small share of the total
    // weight. The uniform case before it shows that the weights add up to one whole.
    columns[1][1] = 29;
    BlurArray(columns, 3, 3);
    EXPECT_EQ(columns[1][1], 1);
    EXPECT_EQ(columns[0][0], 0);
    // Two rows have no inner row: nothing changes.
    std::vector<unsigned char> flat(6, 50);
    flat[1] = 200;
    // Three columns of two rows each: flat[1] is the lower entry of the first column.
    unsigned char* two[3] = {&flat[0], &flat[2], &flat[4]};
    BlurArray(two, 3, 2);
    EXPECT_EQ(flat[1], 200);
    EXPECT_EQ(flat[2], 50);
}

TEST(ImageExEffects, WaterReflectionMirrorsBelowTheWaterLine)
{
    CImageEx image = EffectRows(6, 20, 10);
    // With 20 rows and a first argument of 50 the water line L is row 10. Row 11 gets alpha 255 *
    // (20 - 11) / 10 = 229.5, cut to 229, and row 19 gets 25.5, cut to 25.
    ASSERT_TRUE(image.WaterReflection(50, -2, 100, 5));
    ASSERT_EQ(image.GetHeight(), 20);
    ASSERT_TRUE(image.Image.HasAlpha());
    for (int y = 0; y <= 10; ++y)
    {
        EXPECT_EQ(image.Image.GetRed(3, y), y * 10) << y;
        EXPECT_EQ(image.AlphaGet(3, y), 255) << y;
    }
    // Row 11 mirrors row 9 (smoothed by the spline), fading by (2L - y) / L.
    EXPECT_NEAR(image.Image.GetRed(3, 11), 90, 1);
    EXPECT_NEAR(image.Image.GetRed(3, 15), 50, 1);
    EXPECT_EQ(image.AlphaGet(3, 11), 229);
    EXPECT_EQ(image.AlphaGet(3, 19), 25);

    // The picture grows only when the mirror needs the room: distance 100 puts the line on row 99
    // and gives 2 * 99 = 198 rows, while 30 keeps 100 rows and is fully transparent from row 60
    // on. Row 59 still has 255 * 1 / 30 = 8. Distances of -40 and 500 act as 0 and 100.
    struct SizeCase
    {
        int distance, height, alphaRow, alpha;
    } sizes[] = {{100, 198, 0, 255}, {0, 100, 1, 0}, {0, 100, 0, 255}, {-40, 100, 99, 0}, {30, 100, 61, 0},
                 {30, 100, 59, 8}, {500, 198, 10, 255}};
    for (const SizeCase& c : sizes)
    {
        CImageEx picture = EffectUniform(4, 100, 80);
        ASSERT_TRUE(picture.WaterReflection(c.distance, 0, 100, 10)) << c.distance;
        EXPECT_EQ(picture.GetHeight(), c.height) << c.distance;
        EXPECT_EQ(picture.AlphaGet(2, c.alphaRow), c.alpha) << c.distance << " row " << c.alphaRow;
    }
    // Frequencies out of range are limited; an empty picture is refused.
    CImageEx odd = EffectUniform(4, 10, 80);
    EXPECT_TRUE(odd.WaterReflection(50, 300, 100, 0));
    EXPECT_TRUE(odd.WaterReflection(50, -300, 100, -7));
    CImageEx empty;
    EXPECT_FALSE(empty.WaterReflection(50, 0, 100, 10));
}

TEST(ImageExEffects, ReflectionAppendsAFadingMirror)
{
    // At amount 100 the alpha falls by 20 a row, from 180 at row 10 through 100 at row 14 to 0 at
    // row 19. Amounts of 1000 and -50 end at the limits 255 and 0 instead of wrapping.
    struct ReflectionCase
    {
        int amount, row, alpha;
    } cases[] = {{100, 10, 180}, {100, 19, 0}, {100, 0, 255}, {100, 14, 100}, {0, 10, 0}, {0, 15, 0},
                 {1000, 10, 255}, {-50, 10, 0}};
    for (const ReflectionCase& c : cases)
    {
        CImageEx image = EffectRows(10, 10, 20);
        ASSERT_TRUE(image.Reflection(c.amount));
        ASSERT_EQ(image.GetWidth(), 10);
        ASSERT_EQ(image.GetHeight(), 20);
        EXPECT_EQ(image.AlphaGet(4, c.row), c.alpha) << c.amount << " row " << c.row;
    }
    CImageEx image = EffectRows(10, 10, 20);
    image.Reflection(100);
    EXPECT_EQ(image.Image.GetRed(0, 10), 180); // picture row 9 just below it
    // Row r of the lower half shows picture row 19 - r, so the last row repeats row 0.
    EXPECT_EQ(image.Image.GetRed(0, 19), 0);
    CImageEx empty;
    EXPECT_FALSE(empty.Reflection(50));
}

TEST(ImageExEffects, WaterMarkShortcutsAndTypes)
{
    CImageEx empty;
    // Type 0 succeeds before the picture is looked at, so even an empty one returns true; type 1
    // needs a picture. Empty text also succeeds and must not leave an alpha plane behind.
    EXPECT_TRUE(empty.WaterMark("x", 0, 0, 0, 0, 0, "", false, false, false, false, 12, 255, *wxRED));
    EXPECT_FALSE(empty.WaterMark("x", 1, 0, 0, 0, 0, "", false, false, false, false, 12, 255, *wxRED));
    CImageEx plain = EffectUniform(20, 20, 0);
    EXPECT_TRUE(plain.WaterMark("", 1, 0, 0, 0, 0, "", false, false, false, false, 12, 255, *wxRED));
    EXPECT_FALSE(plain.Image.HasAlpha());
    // A size that measures nothing draws nothing (no division by an empty extent).
    EXPECT_TRUE(plain.WaterMark("abc", 1, 0, 0, 0, 0, "", false, false, false, true, 0, 255, *wxRED));
}

TEST(ImageExEffects, WaterMarkDrawsTheTextWhereAligned)
{
    REQUIRE_DISPLAY();
    auto rightmostChanged = [](const CImageEx& image, unsigned char background) {
        // Stays -1 when no pixel differs from the background, which callers use to detect that
        // nothing was drawn.
        int right = -1;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (image.Image.GetRed(x, y) != background)
                    right = std::max(right, x);
        return right;
    };
    // Standard: the pen's colour whatever the opacity.
    CImageEx a = EffectUniform(120, 40, 0), b = EffectUniform(120, 40, 0);
    ASSERT_TRUE(a.WaterMark("WWW", 1, 2, 20, 1, 0, "DejaVu Sans", true, false, false, false, 14, 64, *wxWHITE));
    ASSERT_TRUE(b.WaterMark("WWW", 1, 2, 20, 1, 0, "DejaVu Sans", true, false, false, false, 14, 255, *wxWHITE));
    EXPECT_EQ(0, std::memcmp(a.Image.GetData(), b.Image.GetData(), 120 * 40 * 3));
    // The offset of 20 keeps the text left of column 120 - 20 = 100.
    const int standardRight = rightmostChanged(a, 0);
    EXPECT_GT(standardRight, 80);
    EXPECT_LE(standardRight, 100);

    // Inverted: the flat colour outside the letters, flush right (offsets ignored).
    CImageEx inverted = EffectUniform(120, 40, 0);
    ASSERT_TRUE(inverted.WaterMark("WWW", 2, 2, 20, 1, 0, "DejaVu Sans", true, false, false, false, 14, 255,
                                   wxColour(200, 0, 0)));
    EXPECT_EQ(inverted.Image.GetRed(0, 0), 200);
    EXPECT_EQ(inverted.AlphaGet(0, 0), 255);
    // The letters keep the black background, so dark pixels mark them. Passing column 105 shows
    // that the offset of 20 was not applied.
    int darkRight = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            if (inverted.Image.GetRed(x, y) < 100)
                darkRight = std::max(darkRight, x);
    EXPECT_GT(darkRight, 105);

    // Repeat: lines from the left edge and the top.
    CImageEx repeated = EffectUniform(120, 60, 0);
    ASSERT_TRUE(repeated.WaterMark("I", 1, 2, 50, 2, 50, "DejaVu Sans", false, false, false, true, 14, 255, *wxWHITE));
    // Both start beyond the picture, so drawing nothing fails the two checks below.
    int left = 1000, top = 1000;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
            if (repeated.Image.GetRed(x, y) != 0)
            {
                left = std::min(left, x);
                top = std::min(top, y);
            }
    EXPECT_LT(left, 8);
    EXPECT_LT(top, 10);

    // Embossed: a relief around the letters, the rest unchanged.
    CImageEx embossed = EffectUniform(120, 40, 100);
    ASSERT_TRUE(embossed.WaterMark("WWW", 3, 1, 0, 1, 0, "DejaVu Sans", true, false, false, false, 16, 255, *wxWHITE));
    EXPECT_EQ(embossed.Image.GetRed(2, 2), 100);
    EXPECT_NE(rightmostChanged(embossed, 100), -1);
}

TEST(ImageExEffects, FishEyeMovesOnlyInsideTheCircle)
{
    CImageEx empty;
    EXPECT_FALSE(empty.FishEye(100));
    // An odd side gives an exact centre pixel, (10, 10), which maps onto itself; the corners lie
    // outside the circle.
    CImageEx image = EffectRows(21, 21, 12);
    EXPECT_FALSE(image.FishEye(0));
    for (double strength : {255.0, -255.0})
    {
        CImageEx bent = EffectRows(21, 21, 12), original = EffectRows(21, 21, 12);
        ASSERT_TRUE(bent.FishEye(strength));
        EXPECT_EQ(bent.Image.GetRed(0, 0), original.Image.GetRed(0, 0));
        EXPECT_EQ(bent.Image.GetRed(20, 20), original.Image.GetRed(20, 20));
        EXPECT_EQ(bent.Image.GetRed(10, 10), original.Image.GetRed(10, 10));
        EXPECT_NE(0, std::memcmp(bent.Image.GetData(), original.Image.GetData(), 21 * 21 * 3)) << strength;
    }
    CImageEx dot = EffectUniform(1, 1, 9);
    EXPECT_TRUE(dot.FishEye(50));
}

TEST(ImageExEffects, MosaicTilesBevelEachTile)
{
    CImageEx image = EffectUniform(50, 30, 0);
    // Each tile is filled from its corner pixel, so colouring (0, 0) and (40, 20) sets two tiles.
    // Around a fill of 100 the left and bottom lines go 130, 120, 110 inwards and the top and
    // right ones start at 70.
    image.Image.SetRGB(0, 0, 100, 100, 100);
    image.Image.SetRGB(40, 20, 200, 200, 200);
    ASSERT_TRUE(image.MosaicTiles(20, 0, 0, wxColour(192, 192, 192)));
    struct
    {
        int x, y, value;
    } probes[] = {
        {10, 10, 100}, {0, 5, 130}, {5, 19, 130}, {18, 5, 70}, {5, 0, 70}, {1, 5, 120}, {17, 5, 80}, {2, 7, 110},
        // The partial tile's fill is clipped and its lines leaving the picture dropped.
        {45, 25, 200}, {40, 25, 200}, {45, 20, 200},
    };
    for (const auto& p : probes)
        EXPECT_EQ(image.Image.GetRed(p.x, p.y), p.value) << p.x << "," << p.y;

    // A tile whose corner is nearly transparent stays as it was.
    CImageEx clear = EffectUniform(40, 20, 60, 255);
    // Only the second tile's corner is made nearly transparent; the first is still bevelled, 60 +
    // 30 = 90 on its left side.
    clear.Image.SetAlpha(20, 0, 15);
    ASSERT_TRUE(clear.MosaicTiles(20, 0, 0, *wxBLACK));
    EXPECT_EQ(clear.Image.GetRed(20, 10), 60);
    EXPECT_EQ(clear.Image.GetRed(0, 10), 90);

    // Grout recolours the gaps; a tile size of 0 or below is refused.
    CImageEx grout = EffectUniform(20, 20, 60);
    ASSERT_TRUE(grout.MosaicTiles(10, 3, 2, wxColour(7, 7, 7)));
    EXPECT_EQ(grout.Image.GetRed(0, 0), 7);
    CImageEx kept = EffectUniform(4, 4, 60);
    EXPECT_FALSE(kept.MosaicTiles(0, 0, 0, *wxBLACK));
    EXPECT_FALSE(kept.MosaicTiles(-3, 0, 0, *wxBLACK));
    EXPECT_TRUE(kept.MosaicTiles(1, -5, 0x7FFFFFFF, *wxBLACK));
}

TEST(ImageExEffects, ButtonizeShadesOnlyTheBand)
{
    CImageEx empty;
    EXPECT_FALSE(empty.Buttonize(4, 45, 135));
    CImageEx image = EffectUniform(30, 30, 120);
    ASSERT_TRUE(image.Buttonize(0, 45, 135));
    EXPECT_EQ(image.Image.GetRed(15, 15), 120);
    EXPECT_EQ(image.Image.GetRed(0, 0), 120);
    CImageEx band = EffectUniform(30, 30, 120);
    ASSERT_TRUE(band.Buttonize(5, 45, 135));
    EXPECT_EQ(band.Image.GetRed(15, 15), 120);
    // Counts changes across columns 2 to 7 without fixing the shades, so only the presence of a
    // band near the left edge is required.
    int changed = 0;
    for (int i = 2; i < 8; ++i)
        changed += band.Image.GetRed(i, 15) != 120;
    EXPECT_GT(changed, 0);

    // Heights far beyond the shape stop once nothing survives.
    CImageEx tall = EffectUniform(40, 40, 120);
    // The time limit is the real check: running through all 0x7FFFFFFF steps would not finish in 5
    // seconds.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(tall.Buttonize(0x7FFFFFFF, 30, 30));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    CImageEx tiny = EffectUniform(3, 3, 120);
    EXPECT_TRUE(tiny.Buttonize(3, 10, 10));
}
