/*
 * Checks the bitmap helpers that stretch, copy, draw, mask and load pictures, by giving them small
 * images with known pixels and reading single pixels of the result. For stretching and decoding,
 * ColumnImage writes each column's number into its colours, SourceColumns reads the numbers back,
 * and Range and Join spell out the expected sequence. The drawing tests paint on a canvas of known
 * colour, so untouched pixels can be told from drawn ones. The loading tests put their files in
 * the temporary folder, remove them at the end, and use LogCapture to see what a failed load
 * reports.
 */
#include "foundation/BitmapFunctions.h"

#include "support/LogCapture.h"
#include "support/PictureBytes.h"
#include "support/PixelProbe.h"
#include "support/TestSupport.h"

#include <wx/dcmemory.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/mstream.h>

#include <vector>

using PictureBytes::EnsureImageHandlers;

namespace
{
// An image whose column x is recognisable: red x*10, green 255 - x*10, blue x
// and, with alpha, alpha 100 + x.
wxImage ColumnImage(int width, int height, bool alpha)
{
    wxImage image(width, height);
    if (alpha)
        image.InitAlpha();
    for (int x = 0; x < width; ++x)
    {
        for (int y = 0; y < height; ++y)
        {
            // The product x * 10 has to fit a byte, so the pattern holds for at most 26 columns;
            // the widest image here has 21.
            image.SetRGB(x, y, static_cast<unsigned char>(x * 10),
                         static_cast<unsigned char>(255 - x * 10), static_cast<unsigned char>(x));
            if (alpha)
                image.SetAlpha(x, y, static_cast<unsigned char>(100 + x));
        }
    }
    return image;
}

// The source column that each column of the image came from.
std::vector<int> SourceColumns(const wxImage& image, bool alpha)
{
    std::vector<int> columns;
    for (int x = 0; x < image.GetWidth(); ++x)
    {
        const int column = image.GetBlue(x, 0);
        // The blue value names the column and the other channels must agree with it: column 8
        // needs red 80, green 175 and, with alpha, 108. Blue is also compared in the bottom row. A
        // blended or foreign pixel gives -1, which no expected list contains.
        const bool consistent = image.GetRed(x, 0) == column * 10 &&
                                image.GetGreen(x, 0) == 255 - column * 10 &&
                                image.GetBlue(x, image.GetHeight() - 1) == column &&
                                (!alpha || image.GetAlpha(x, 0) == 100 + column);
        columns.push_back(consistent ? column : -1);
    }
    return columns;
}

// Both ends are included: Range(8, 11) is 8, 9, 10, 11.
std::vector<int> Range(int from, int to)
{
    std::vector<int> values;
    for (int v = from; v <= to; ++v)
        values.push_back(v);
    return values;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> joined;
    for (const auto& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// A negative alpha leaves the image without an alpha channel, which is not the same as 255, an
// opaque image that has one.
wxImage SolidImage(int width, int height, const wxColour& colour, int alpha = -1)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    if (alpha >= 0)
    {
        image.InitAlpha();
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                image.SetAlpha(x, y, static_cast<unsigned char>(alpha));
    }
    return image;
}

// A white 40 x 40 canvas drawn on by the given function.
template <typename Draw> wxImage DrawOnWhite(Draw draw)
{
    return PaintOnWhite(40, 40, draw);
}

// The process id keeps test runs at the same time from sharing files. The same name gives the same
// path within a run, and the caller removes the file.
wxString TempPath(const wxString& name)
{
    return wxFileName(wxFileName::GetTempDir(),
                      wxString::Format("orvelle-bitmap-%lu-%s", wxGetProcessId(), name))
        .GetFullPath();
}
} // namespace

TEST(RenderStretchedButton, KeepsBothEndsAndFillsTheMiddle)
{
    REQUIRE_DISPLAY();
    // The left ten columns stay at the left, the right part ends at the new right edge, and slices
    // of columns 8 to 11 fill the gap. From 20 to 32 the gap is 12 wide and takes three slices.
    // From 20 to 30 it is 10 wide, so the third slice, at 18 to 21, covers columns 10 and 11 of
    // the right part. Narrowed to 12, the right ten columns remain whole and only two of the left
    // ones are seen.
    const struct
    {
        const char* what;
        int sourceWidth;
        int newWidth;
        std::vector<int> columns;
    } cases[] = {
        {"widened", 20, 32,
         Join({Range(0, 9), Range(8, 11), Range(8, 11), Range(8, 11), Range(10, 19)})},
        {"slices cover the right part's start", 20, 30,
         Join({Range(0, 9), Range(8, 11), Range(8, 11), Range(8, 11), Range(12, 19)})},
        {"same width", 20, 20, Range(0, 19)},
        {"narrowed", 20, 12, Join({Range(0, 1), Range(10, 19)})},
        {"odd source keeps its last column", 21, 33,
         Join({Range(0, 9), Range(8, 11), Range(8, 11), Range(8, 11), Range(8, 11),
               Range(14, 20)})},
    };
    for (bool alpha : {true, false})
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(wxString::Format("%s, alpha %d", c.what, alpha).ToStdString());
            wxBitmap source(ColumnImage(c.sourceWidth, 3, alpha));
            // Guards the premise: if the conversion dropped or added alpha, the checks below would
            // say nothing about the stretching.
            ASSERT_EQ(source.HasAlpha(), alpha);
            // Made anew for each case, because a destination that already has the wanted width is
            // left as it is.
            wxBitmap destination;
            RenderStretchedButton(destination, source, c.newWidth);
            ASSERT_TRUE(destination.IsOk());
            EXPECT_EQ(destination.GetWidth(), c.newWidth);
            EXPECT_EQ(destination.GetHeight(), 3);
            EXPECT_EQ(destination.HasAlpha(), alpha);
            EXPECT_EQ(SourceColumns(destination.ConvertToImage(), alpha), c.columns);
        }
    }
}

TEST(RenderStretchedButton, LeavesDestinationOfThatWidthAlone)
{
    REQUIRE_DISPLAY();
    wxBitmap source(ColumnImage(20, 3, true));

    // Already 32 wide, but 5 high against the source's 3 and of another colour, so a redraw would
    // show in the height or in the corner pixels.
    wxBitmap destination(SolidImage(32, 5, *wxBLUE));
    RenderStretchedButton(destination, source, 32);
    const wxImage unchanged = destination.ConvertToImage();
    EXPECT_EQ(unchanged.GetHeight(), 5);
    EXPECT_EQ(PixelAt(unchanged, 0, 0), *wxBLUE);
    EXPECT_EQ(PixelAt(unchanged, 31, 4), *wxBLUE);

    // An invalid source changes nothing either.
    wxBitmap other(SolidImage(10, 5, *wxBLUE));
    wxBitmap invalid;
    RenderStretchedButton(other, invalid, 32);
    EXPECT_EQ(other.GetWidth(), 10);
    // With no valid bitmap on either side, the destination must stay invalid and not be created at
    // the requested width.
    wxBitmap empty;
    RenderStretchedButton(empty, invalid, 32);
    EXPECT_FALSE(empty.IsOk());
}

TEST(BlitPixels, CopiesBlockWithAlpha)
{
    REQUIRE_DISPLAY();
    wxBitmap source(ColumnImage(10, 4, true));
    wxBitmap destination(SolidImage(8, 5, wxColour(1, 2, 3), 4));

    // The numbers are the source corner 2,1, the destination corner 4,2 and the size 3 x 2, so the
    // block covers x 4 to 6 and y 2 to 3 of the destination.
    BlitPixels(destination, source, 2, 1, 4, 2, 3, 2);

    const wxImage result = destination.ConvertToImage();
    for (int x = 0; x < 8; ++x)
    {
        for (int y = 0; y < 5; ++y)
        {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const bool inside = x >= 4 && x < 7 && y >= 2 && y < 4;
            // Destination column 5 shows source column 3: red 30, green 225, blue 3, alpha 103.
            // Outside the block the number can be negative, -2 at x 0, but it is used only inside.
            const int column = x - 4 + 2;
            EXPECT_EQ(PixelAt(result, x, y),
                      inside ? wxColour(column * 10, 255 - column * 10, column) : wxColour(1, 2, 3));
            EXPECT_EQ(result.GetAlpha(x, y), inside ? 100 + column : 4);
        }
    }
}

TEST(BlitPixels, RefusesBlocksOutsideAndBitmapsWithoutAlpha)
{
    REQUIRE_DISPLAY();
    // A block that does not fit is refused whole, not clipped: the first one still has columns 8
    // and 9 inside the 10-wide source, yet nothing of it may be copied.
    const struct
    {
        int sx, sy, dx, dy, w, h;
    } blocks[] = {
        {8, 0, 0, 0, 3, 1},  // past the source's right edge
        {0, 3, 0, 0, 1, 2},  // past the source's bottom
        {-1, 0, 0, 0, 2, 1}, // before the source
        {0, 0, 7, 0, 2, 1},  // past the destination's right edge
        {0, 0, 0, -1, 1, 1}, // above the destination
        {0, 0, 0, 0, 0, 1},  // empty
    };
    wxBitmap source(ColumnImage(10, 4, true));
    for (const auto& b : blocks)
    {
        SCOPED_TRACE(testing::Message() << b.sx << "," << b.sy << " -> " << b.dx << "," << b.dy);
        wxBitmap destination(SolidImage(8, 5, wxColour(1, 2, 3), 4));
        BlitPixels(destination, source, b.sx, b.sy, b.dx, b.dy, b.w, b.h);
        const wxImage result = destination.ConvertToImage();
        // Row 0 is enough, since the blocks that lie partly inside are aimed at it and a clipped
        // copy would show there.
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(PixelAt(result, x, 0), wxColour(1, 2, 3)) << x;
    }

    // This 4 x 4 block fits both bitmaps, so the source's lack of alpha is the only reason left to
    // refuse it.
    wxBitmap opaqueSource(ColumnImage(10, 4, false));
    wxBitmap destination(SolidImage(8, 5, wxColour(1, 2, 3), 4));
    BlitPixels(destination, opaqueSource, 0, 0, 0, 0, 4, 4);
    EXPECT_EQ(PixelAt(destination.ConvertToImage(), 1, 1), wxColour(1, 2, 3));
}

TEST(DrawTransparentBitmap, DrawsAtOwnSizeOrStretched)
{
    REQUIRE_DISPLAY();
    // Left half opaque red, right half fully transparent.
    wxImage picture = SolidImage(10, 10, *wxRED, 255);
    for (int x = 5; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            picture.SetAlpha(x, y, 0);
    wxBitmap bitmap(picture);

    wxRect rect(5, 5, 30, 20);
    // Unstretched, the picture covers 5 to 14 both ways, red up to x 9. The rectangle gives only
    // the position, so y 16 stays white although the rectangle reaches to 24.
    const wxImage plain = DrawOnWhite([&](wxDC& dc) { DrawTransparentBitmap(&dc, bitmap, rect, false); });
    EXPECT_EQ(PixelAt(plain, 6, 6), *wxRED);
    EXPECT_EQ(PixelAt(plain, 9, 14), *wxRED);
    EXPECT_EQ(PixelAt(plain, 12, 6), *wxWHITE) << "transparent through alpha";
    EXPECT_EQ(PixelAt(plain, 6, 16), *wxWHITE) << "own size only";
    EXPECT_EQ(PixelAt(plain, 4, 6), *wxWHITE);

    // Ten columns now fill 30, three pixels each, so red covers x 5 to 19 and the transparent half
    // 20 to 34; the rows end at 24. The probes keep away from the border at 20, where scaling
    // might blend.
    const wxImage stretched = DrawOnWhite([&](wxDC& dc) { DrawTransparentBitmap(&dc, bitmap, rect, true); });
    EXPECT_EQ(PixelAt(stretched, 6, 6), *wxRED);
    EXPECT_EQ(PixelAt(stretched, 18, 23), *wxRED);
    EXPECT_EQ(PixelAt(stretched, 22, 10), *wxWHITE);
    EXPECT_EQ(PixelAt(stretched, 6, 26), *wxWHITE);
}

TEST(DrawBitmapScaled, ScalesToTheRectangle)
{
    REQUIRE_DISPLAY();
    wxImage image(2, 2);
    image.SetRGB(0, 0, 255, 0, 0);
    image.SetRGB(1, 0, 0, 255, 0);
    image.SetRGB(0, 1, 0, 0, 255);
    image.SetRGB(1, 1, 0, 0, 0);

    // Each source pixel grows to a 10 x 10 square. The probes sit near the outer corners, clear of
    // the seams at 20 where smoothing could mix colours, while 9,9 and 30,30 lie just outside the
    // rectangle.
    const wxImage drawn =
        DrawOnWhite([&](wxDC& dc) { DrawBitmapScaled(&dc, image, wxRect(10, 10, 20, 20)); });
    EXPECT_EQ(PixelAt(drawn, 12, 12), wxColour(255, 0, 0));
    EXPECT_EQ(PixelAt(drawn, 27, 12), wxColour(0, 255, 0));
    EXPECT_EQ(PixelAt(drawn, 12, 27), wxColour(0, 0, 255));
    EXPECT_EQ(PixelAt(drawn, 27, 27), wxColour(0, 0, 0));
    EXPECT_EQ(PixelAt(drawn, 9, 9), *wxWHITE);
    EXPECT_EQ(PixelAt(drawn, 30, 30), *wxWHITE);
    EXPECT_EQ(image.GetWidth(), 2) << "the image itself is not scaled";

    // A rectangle without width and an invalid image are both accepted and draw nothing.
    const wxImage nothing = DrawOnWhite([&](wxDC& dc) {
        DrawBitmapScaled(&dc, image, wxRect(10, 10, 0, 20));
        wxImage invalid;
        DrawBitmapScaled(&dc, invalid, wxRect(10, 10, 20, 20));
    });
    EXPECT_EQ(PixelAt(nothing, 12, 12), *wxWHITE);
}

TEST(InitToolBitmap, LightGreyBecomesTransparent)
{
    REQUIRE_DISPLAY();
    wxImage image(2, 1);
    image.SetRGB(0, 0, 192, 192, 192);
    image.SetRGB(1, 0, 10, 20, 30);
    wxBitmap bitmap(image);

    InitToolBitmap(bitmap);
    ASSERT_NE(bitmap.GetMask(), nullptr);

    // Blue occurs in neither pixel of the bitmap, so where it shows, the mask let the background
    // through.
    wxBitmap canvas(2, 1, 24);
    {
        wxMemoryDC dc(canvas);
        dc.SetBackground(*wxBLUE_BRUSH);
        dc.Clear();
        // The last argument makes the drawing use the mask; without it the grey pixel would be
        // painted as well.
        dc.DrawBitmap(bitmap, 0, 0, true);
        // The canvas is released from the device context before its pixels are read.
        dc.SelectObject(wxNullBitmap);
    }
    const wxImage drawn = canvas.ConvertToImage();
    EXPECT_EQ(PixelAt(drawn, 0, 0), *wxBLUE);
    EXPECT_EQ(PixelAt(drawn, 1, 0), wxColour(10, 20, 30));

    wxBitmap invalid;
    InitToolBitmap(invalid);
    EXPECT_FALSE(invalid.IsOk());
}

TEST(LoadImage, LoadsFilesOfAnyRegisteredType)
{
    REQUIRE_DISPLAY();
    EnsureImageHandlers();

    const wxString png = TempPath("alpha.png");
    ASSERT_TRUE(ColumnImage(6, 4, true).SaveFile(png, wxBITMAP_TYPE_PNG));

    // A picture with a mask colour and no alpha (a GIF of a black and a
    // transparent white pixel): the mask becomes alpha.
    const wxString gif = TempPath("masked.gif");
    {
        // The inner scope closes the file, so its bytes are written out before LoadImage opens it.
        wxFile file(gif, wxFile::write);
        static const unsigned char bytes[] = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0xFF,
                                              0xFF, 0xFF, 0x21, 0xF9, 4, 1, 0, 0, 1, 0, 0x2C, 0, 0, 0, 0, 2, 0, 1,
                                              0, 0, 2, 2, 0x44, 0x0A, 0, 0x3B};
        ASSERT_TRUE(file.Write(bytes, sizeof(bytes)) == sizeof(bytes));
    }

    const wxString garbage = TempPath("garbage.png");
    {
        wxFile file(garbage, wxFile::write);
        ASSERT_TRUE(file.Write(wxString("this is not a picture")));
    }

    wxBitmap bitmap;
    ASSERT_TRUE(LoadImage(bitmap, png));
    EXPECT_EQ(bitmap.GetSize(), wxSize(6, 4));
    EXPECT_TRUE(bitmap.HasAlpha());
    // Column 5 was given alpha 100 + 5, so the file's own alpha values must survive, not merely
    // the presence of a channel.
    EXPECT_EQ(bitmap.ConvertToImage().GetAlpha(5, 0), 105);

    // The same bitmap is loaded again, so a success must replace the earlier 6 x 4 picture. The 2
    // x 1 size left here is what the failed loads below must not change.
    ASSERT_TRUE(LoadImage(bitmap, gif));
    EXPECT_EQ(bitmap.GetSize(), wxSize(2, 1));
    ASSERT_TRUE(bitmap.HasAlpha());
    const wxImage loaded = bitmap.ConvertToImage();
    EXPECT_EQ(loaded.GetAlpha(1, 0), 0);
    EXPECT_EQ(loaded.GetAlpha(0, 0), 255);

    // Failures leave the bitmap as it was and report nothing.
    LogCapture log;
    EXPECT_FALSE(LoadImage(bitmap, TempPath("missing.png")));
    EXPECT_FALSE(LoadImage(bitmap, garbage));
    EXPECT_EQ(bitmap.GetSize(), wxSize(2, 1));
    EXPECT_TRUE(log.Entries().empty());

    wxRemoveFile(png);
    wxRemoveFile(gif);
    wxRemoveFile(garbage);
}

TEST(LoadImage, RefusesPicturesOverThePixelBound)
{
    REQUIRE_DISPLAY();
    EnsureImageHandlers();
    // A whole PNG of 8192 x 4097 pixels, one row over the bound.
    const wxString bomb = TempPath("bomb.png");
    // The file is valid, so only its size can be the reason for refusal: 8192 * 4097 is 33,562,624
    // pixels, 8192 more than with 4096 rows.
    ASSERT_TRUE(PictureBytes::WriteFile(bomb.ToStdString(), PictureBytes::BlackPng(8192, 4097)));

    wxBitmap bitmap(3, 2);
    LogCapture log;
    EXPECT_FALSE(LoadImage(bitmap, bomb));
    // The second refusal of the same file must stay silent: after two attempts the log holds a
    // single entry, a warning that names the path.
    EXPECT_FALSE(LoadImage(bitmap, bomb));
    EXPECT_EQ(bitmap.GetSize(), wxSize(3, 2));
    EXPECT_EQ(log.Entries().size(), 1u);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].Find(bomb), wxNOT_FOUND);
    wxRemoveFile(bomb);
}

TEST(LoadFromResource, DecodesPngData)
{
    REQUIRE_DISPLAY();
    EnsureImageHandlers();

    wxMemoryOutputStream out;
    ASSERT_TRUE(ColumnImage(16, 16, true).SaveFile(out, wxBITMAP_TYPE_PNG));
    // The buffer must have its full size before CopyTo, which writes into existing memory and does
    // not grow the vector.
    std::vector<unsigned char> data(out.GetLength());
    out.CopyTo(data.data(), data.size());

    const wxBitmap bitmap = LoadFromResource(data.data(), static_cast<unsigned long>(data.size()));
    ASSERT_TRUE(bitmap.IsOk());
    EXPECT_EQ(bitmap.GetSize(), wxSize(16, 16));
    EXPECT_TRUE(bitmap.HasAlpha());
    // PNG is lossless, so all 16 columns must come back exactly, alpha included.
    EXPECT_EQ(SourceColumns(bitmap.ConvertToImage(), true), Range(0, 15));

    LogCapture log;
    const unsigned char garbage[] = "not a png at all";
    EXPECT_FALSE(LoadFromResource(garbage, sizeof garbage).IsOk());
    // The first 20 bytes hold a correct PNG signature but end inside the header chunk, so
    // recognising the format is not enough for success.
    EXPECT_FALSE(LoadFromResource(data.data(), 20).IsOk()) << "truncated";
    // No data at all gives an invalid bitmap too, and like the other failures it logs nothing.
    EXPECT_FALSE(LoadFromResource(nullptr, 0).IsOk());
    EXPECT_TRUE(log.Entries().empty());
}
