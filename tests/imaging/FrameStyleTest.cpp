/*
 * Tests a frame style, eight picture pieces that form a border: how piece files are found, when
 * loading succeeds or fails, and where the pieces land when drawn on a device context or pasted
 * into an image. The fixture points the application object at a scratch resources folder, so
 * styles have to be written under its gallery before they are loaded. Each piece is a solid colour
 * of its own. A test loads a style, draws or blends it on white, then classifies the pixels by
 * colour to recover each piece's rectangle and compares that with the expected layout.
 */
#include "imaging/FrameStyle.h"

#include "app/ZelvanApp.h"
#include "support/PictureBytes.h"
#include "support/PixelProbe.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace
{
// Piece edge sizes of the written test style: left 10, top 12, right 8, bottom 6.
const int FrameTestL = 10, FrameTestT = 12, FrameTestR = 8, FrameTestB = 6;

// One distinct colour per piece, so every pixel tells which piece drew it.
wxColour FrameTestColour(int piece)
{
    // Red grows by 25 per piece, which alone keeps the colours apart. Piece 7 gives (195, 60, 40),
    // so the values stay within a byte, and no piece is white, so bare canvas is not mistaken for
    // a piece.
    return wxColour(static_cast<unsigned char>(20 + piece * 25), static_cast<unsigned char>(200 - piece * 20),
                    static_cast<unsigned char>(40 * (piece % 3)));
}

// The natural size of each test piece; corners as wide and tall as the
// edges they join, edge lengths that match no rectangle tested.
wxSize FrameTestPieceSize(int piece)
{
    switch (piece)
    {
    case CFrameStyle::PIECE_LEFT: return wxSize(FrameTestL, 5);
    case CFrameStyle::PIECE_TOPLEFT: return wxSize(FrameTestL, FrameTestT);
    case CFrameStyle::PIECE_TOP: return wxSize(5, FrameTestT);
    case CFrameStyle::PIECE_TOPRIGHT: return wxSize(FrameTestR, FrameTestT);
    case CFrameStyle::PIECE_RIGHT: return wxSize(FrameTestR, 5);
    case CFrameStyle::PIECE_BOTTOMRIGHT: return wxSize(FrameTestR, FrameTestB);
    case CFrameStyle::PIECE_BOTTOM: return wxSize(5, FrameTestB);
    // The one piece left over is the bottom-left corner: as wide as the left edge and as tall as
    // the bottom edge.
    default: return wxSize(FrameTestL, FrameTestB);
    }
}

// A scratch resources folder with "gallery" in it, set as the program's
// shipped data for the test's lifetime.
class FrameStyleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application object is shared by the tests in the process, so its resources path has
        // to be put back after each one.
        m_app = GetZelvanApp();
        if (!m_app)
            GTEST_SKIP() << "needs the application object";
        PictureBytes::EnsureImageHandlers();
        // Saved before the next line overwrites it; TearDown needs the old value.
        m_oldResources = m_app->m_strResourcesDir;
        m_app->m_strResourcesDir = m_resources.W();
        std::filesystem::create_directories(m_resources / "gallery");
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, when there is no application object and no
        // saved path to restore.
        if (m_app)
            m_app->m_strResourcesDir = m_oldResources;
    }

    std::filesystem::path StyleFolder(const std::string& style) const
    {
        // The name is joined as it stands, so "a/b" gives a nested folder.
        return m_resources / "gallery" / style;
    }
    // Writes piece files of solid test colours; "skip" leaves one out.
    void WriteStyle(const std::string& style, int skip = -1, const std::string& extension = "png")
    {
        // Creates missing parents too and accepts a folder that already exists.
        std::filesystem::create_directories(StyleFolder(style));
        for (int i = 0; i < CFrameStyle::PIECE_COUNT; ++i)
            if (i != skip)
                WritePiece(style, i, FrameTestColour(i), extension);
    }
    // With alpha 255 the file gets no alpha channel at all; any other value gives the whole piece
    // that uniform alpha. An existing file of the same name is replaced, which lets a test change
    // one piece after WriteStyle.
    void WritePiece(const std::string& style, int piece, const wxColour& colour, const std::string& extension,
                    unsigned char alpha = 255)
    {
        const wxSize size = FrameTestPieceSize(piece);
        wxImage image(size.x, size.y);
        image.SetRGB(wxRect(size), colour.Red(), colour.Green(), colour.Blue());
        if (alpha != 255)
        {
            image.InitAlpha();
            memset(image.GetAlpha(), alpha, static_cast<size_t>(size.x) * size.y);
        }
        const wxString path = wxString((StyleFolder(style) / (wxString(CFrameStyle::PieceNames[piece]).ToStdString() +
                                                             "." + extension))
                                           .string());
        // A failed assertion here leaves only this helper, not the test that called it. Extensions
        // other than "jpg" get PNG data.
        ASSERT_TRUE(image.SaveFile(path, extension == "jpg" ? wxBITMAP_TYPE_JPEG : wxBITMAP_TYPE_PNG));
    }
    void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
    {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the next load. Binary mode keeps them unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Which piece coloured each pixel: -1 for none; the bounding box of each
    // piece's pixels, and whether those pixels fill their box.
    struct Coverage
    {
        // A piece with no pixels keeps an empty box and a count of 0.
        wxRect box[CFrameStyle::PIECE_COUNT];
        int count[CFrameStyle::PIECE_COUNT] = {};
        int uncovered = 0;
    };
    static Coverage Classify(const wxImage& image, const wxRect& area)
    {
        Coverage result;
        // GetBottom and GetRight name the last row and column inside the area, so the added 1
        // makes the limits exclusive: a height of 100 from 0 gives GetBottom 99 and rows 0 to 99.
        for (int y = area.y; y < area.GetBottom() + 1; ++y)
            for (int x = area.x; x < area.GetRight() + 1; ++x)
            {
                const wxColour pixel = PixelAt(image, x, y);
                int piece = -1;
                // The match is exact, so it suits lossless PNG pieces drawn unscaled in colour; a
                // JPEG piece could count as uncovered.
                for (int i = 0; i < CFrameStyle::PIECE_COUNT; ++i)
                    if (pixel == FrameTestColour(i))
                        piece = i;
                if (piece < 0)
                {
                    ++result.uncovered;
                    continue;
                }
                wxRect& box = result.box[piece];
                // The first pixel of a piece starts its box and later ones widen it. The count is
                // raised inside the condition, so it serves both as the first-pixel test and as
                // the total.
                box = result.count[piece]++ ? box.Union(wxRect(x, y, 1, 1)) : wxRect(x, y, 1, 1);
            }
        return result;
    }
    // Expected needs one rectangle per piece, in piece index order. Box and count together prove a
    // solid rectangle: a gap, or another piece painted over part of it, lowers the count even
    // where the box still matches.
    static void ExpectPlaces(const Coverage& coverage, const std::vector<wxRect>& expected)
    {
        for (int i = 0; i < CFrameStyle::PIECE_COUNT; ++i)
        {
            SCOPED_TRACE(wxString(CFrameStyle::PieceNames[i]).ToStdString());
            EXPECT_EQ(coverage.box[i], expected[i]);
            EXPECT_EQ(coverage.count[i], expected[i].width * expected[i].height);
        }
    }

    // The frame drawn around rect on a white canvas of the given size.
    wxImage DrawOn(CFrameStyle& style, const wxSize& canvas, wxRect rect)
    {
        // The rectangle is this function's own copy, so Draw works on that and not on the
        // caller's.
        return PaintOnWhite(canvas.x, canvas.y, [&](wxDC& dc) { style.Draw(&dc, rect); });
    }

    CZelvanApp* m_app = nullptr;
    wxString m_oldResources;
    // Each test gets a new fixture object and so its own folder. TearDown restores the
    // application's path before this member is destroyed.
    ScratchFolder m_resources;
};

} // namespace

TEST_F(FrameStyleTest, LoadsAllPiecesAndRecordsTheEdgeSizes)
{
    WriteStyle("Test");
    CFrameStyle style;
    wxString name = "Test";
    // The result is 0 here and also for the failed load in the next test, so m_loaded is what
    // tells success from failure.
    EXPECT_EQ(style.LoadStyle(name), 0);
    EXPECT_TRUE(style.m_loaded);
    EXPECT_EQ(style.m_name, "Test");
    EXPECT_EQ(style.m_leftWidth, FrameTestL);
    EXPECT_EQ(style.m_topHeight, FrameTestT);
    EXPECT_EQ(style.m_rightWidth, FrameTestR);
    EXPECT_EQ(style.m_bottomHeight, FrameTestB);

    style.UnloadStyle();
    EXPECT_FALSE(style.m_loaded);
    // Unloading clears the sizes and the bitmaps but keeps the name.
    EXPECT_EQ(style.m_name, "Test");
    EXPECT_EQ(style.m_leftWidth + style.m_topHeight + style.m_rightWidth + style.m_bottomHeight, 0);
    for (const wxBitmap& piece : style.m_pieces)
        EXPECT_FALSE(piece.IsOk());
}

TEST_F(FrameStyleTest, AMissingOrBrokenPieceLeavesTheStyleUnloadedWithTheSizesFoundSoFar)
{
    // Only a corner is missing, and corners do not set the edge sizes, so all four sizes are still
    // recorded although the load fails.
    WriteStyle("NoCorner", CFrameStyle::PIECE_BOTTOMLEFT);
    CFrameStyle style;
    wxString name = "NoCorner";
    EXPECT_EQ(style.LoadStyle(name), 0);
    EXPECT_FALSE(style.m_loaded);
    // No load has succeeded on this object yet, so there is no earlier name to keep.
    EXPECT_EQ(style.m_name, "");
    EXPECT_EQ(style.m_leftWidth, FrameTestL);
    EXPECT_EQ(style.m_topHeight, FrameTestT);
    EXPECT_EQ(style.m_rightWidth, FrameTestR);
    EXPECT_EQ(style.m_bottomHeight, FrameTestB);

    // A style that loaded once keeps its name when a later one fails.
    WriteStyle("Good");
    name = "Good";
    style.LoadStyle(name);
    ASSERT_TRUE(style.m_loaded);

    // Not a picture, and a picture that declares a huge size: both refused.
    struct
    {
        const char* style;
        std::string bytes;
    } crafted[] = {
        {"Garbage", "GIF89a not really a picture"},
        {"Huge", PictureBytes::PngHeader(200000, 200000) + PictureBytes::PngChunk("IEND", "")},
    };
    for (const auto& row : crafted)
    {
        SCOPED_TRACE(row.style);
        WriteStyle(row.style);
        // The intact right.png from WriteStyle stays beside it. The ".gif" is preferred, so the
        // load meets the broken file and does not fall back to the good one.
        WriteBytes(StyleFolder(row.style) / "right.gif", row.bytes);
        name = row.style;
        style.LoadStyle(name);
        EXPECT_FALSE(style.m_loaded);
        EXPECT_EQ(style.m_name, "Good");
        EXPECT_EQ(style.m_leftWidth, FrameTestL);
        EXPECT_EQ(style.m_topHeight, FrameTestT);
        // The Good style had set this to 8, so a load that fails at the right piece does not leave
        // the earlier style's width behind. Left and top are already measured by then.
        EXPECT_EQ(style.m_rightWidth, 0);
        EXPECT_FALSE(style.m_pieces[CFrameStyle::PIECE_RIGHT].IsOk());
        // Left and top were read, and 40 by 40 has room for a frame, so a blank canvas shows that
        // a partly loaded style draws nothing.
        wxImage canvas = DrawOn(style, wxSize(40, 40), wxRect(0, 0, 40, 40));
        EXPECT_EQ(Classify(canvas, wxRect(0, 0, 40, 40)).uncovered, 40 * 40);
    }
}

TEST_F(FrameStyleTest, FileNamePrefersGifThenJpegThenPng)
{
    WriteStyle("Both");
    const std::filesystem::path folder = StyleFolder("Both");
    CFrameStyle style;
    wxString name = "Both";
    EXPECT_EQ(style.GetFileName(name, L"top"), wxString((folder / "top.png").string()));
    // Red sets the JPEG apart from the PNG beside it: test colours reach at most 195 in red, below
    // the 240 checked after loading. The limits are loose because JPEG does not keep colours
    // exactly.
    WritePiece("Both", CFrameStyle::PIECE_TOP, *wxRED, "jpg");
    EXPECT_EQ(style.GetFileName(name, L"top"), wxString((folder / "top.jpg").string()));
    style.LoadStyle(name);
    ASSERT_TRUE(style.m_loaded);
    const wxImage top = style.m_pieces[CFrameStyle::PIECE_TOP].ConvertToImage();
    EXPECT_GT(top.GetRed(2, 2), 240);
    EXPECT_LT(top.GetGreen(2, 2), 16);

    // A ".gif" piece is taken first, also when it cannot be read.
    WriteBytes(folder / "top.gif", "GIF89a");
    // The file holds only a signature. The name is chosen by which file exists, not by whether it
    // can be read, so the load below fails even with a usable JPEG and PNG present.
    EXPECT_EQ(style.GetFileName(name, L"top"), wxString((folder / "top.gif").string()));
    style.LoadStyle(name);
    EXPECT_FALSE(style.m_loaded);
    EXPECT_EQ(style.GetFileName(name, L"nothing"), "");
}

TEST_F(FrameStyleTest, StyleNamesMustNameAFolderOfTheGallery)
{
    // Valid pieces reachable from the gallery by a path, and through a link.
    WriteStyle("Real");
    std::filesystem::create_directories(m_resources / "gallery" / "a");
    WriteStyle("a/b");
    ScratchFolder outside;
    std::filesystem::create_directories(outside / "x");
    for (int i = 0; i < CFrameStyle::PIECE_COUNT; ++i)
        std::filesystem::copy_file(
            StyleFolder("Real") / (wxString(CFrameStyle::PieceNames[i]).ToStdString() + ".png"),
            outside / "x" / (wxString(CFrameStyle::PieceNames[i]).ToStdString() + ".png"));
    // The link's target holds a full set of valid pieces, so only the link itself can be the
    // reason for refusing "Linked".
    std::filesystem::create_directory_symlink(outside / "x", StyleFolder("Linked"));
    std::filesystem::create_directories(m_resources / "x");
    // This folder sits beside the gallery, so "../x" also leads to valid pieces. The default copy
    // takes the files directly inside the folder, which is all a style has.
    std::filesystem::copy(StyleFolder("Real"), m_resources / "x");

    // "../x", "a/b", "Linked" and "Real/" all lead to complete styles, so their refusal comes from
    // the form of the name or the kind of folder, not from missing files.
    const char* refused[] = {"../x", "a/b", "", ".", "..", "Linked", "Missing", "/tmp", "Real/"};
    for (const char* refusedName : refused)
    {
        SCOPED_TRACE(refusedName);
        // A new object for each name, so a left width of 0 shows that not even the first edge was
        // measured.
        CFrameStyle style;
        wxString name = wxString(refusedName);
        EXPECT_EQ(style.GetFileName(name, L"left"), "");
        style.LoadStyle(name);
        EXPECT_FALSE(style.m_loaded);
        EXPECT_EQ(style.m_leftWidth, 0);
    }
    // The counterpart to the refusals: the same pieces load under their plain folder name.
    CFrameStyle style;
    wxString name = "Real";
    style.LoadStyle(name);
    EXPECT_TRUE(style.m_loaded);
}

TEST_F(FrameStyleTest, DrawTilesTheRectangleWithWiderRightAndBottomPieces)
{
    WriteStyle("Test");
    CFrameStyle style;
    wxString name = "Test";
    style.LoadStyle(name);
    ASSERT_TRUE(style.m_loaded);

    // The second origin shows that the whole layout moves with the rectangle and is not tied to
    // the canvas corner.
    for (const wxPoint origin : {wxPoint(0, 0), wxPoint(5, 7)})
    {
        SCOPED_TRACE(origin.x);
        const int x = origin.x, y = origin.y;
        // The canvas is 20 larger each way than the rectangle, so anything drawn past its right or
        // bottom side would be noticed.
        wxImage canvas = DrawOn(style, wxSize(120, 100), wxRect(x, y, 100, 80));
        const Coverage coverage = Classify(canvas, wxRect(0, 0, 120, 100));
        // The top edge is 100 - 10 - 8 - 1 = 81 wide and the left edge 80 - 12 - 6 - 1 = 61 tall.
        // The right pieces therefore start at 10 + 81 = 91 and are 9 wide, one more than their
        // natural 8; the bottom ones start at 12 + 61 = 73 and are 7 tall instead of 6.
        ExpectPlaces(coverage, {
                                   wxRect(x, y + 12, 10, 61),     // left
                                   wxRect(x, y, 10, 12),          // top-left
                                   wxRect(x + 10, y, 81, 12),     // top
                                   wxRect(x + 91, y, 9, 12),      // top-right
                                   wxRect(x + 91, y + 12, 9, 61), // right
                                   wxRect(x + 91, y + 73, 9, 7),  // bottom-right
                                   wxRect(x + 10, y + 73, 81, 7), // bottom
                                   wxRect(x, y + 73, 10, 7),      // bottom-left
                               });
        // Inside the frame and outside the rectangle nothing is drawn.
        EXPECT_EQ(coverage.uncovered, 120 * 100 - 100 * 80 + 81 * 61);
    }
}

TEST_F(FrameStyleTest, BlendPastesPiecesWithoutOnePixelAdjustments)
{
    WriteStyle("Test");
    CFrameStyle style;
    wxString name = "Test";
    style.LoadStyle(name);
    ASSERT_TRUE(style.m_loaded);

    wxImage image(100, 80);
    image.SetRGB(wxRect(0, 0, 100, 80), 255, 255, 255);
    style.Blend(image, 100, 80);
    const Coverage coverage = Classify(image, wxRect(0, 0, 100, 80));
    // Without the extra 1 that Draw subtracts, the edges span 100 - 10 - 8 = 82 and 80 - 12 - 6 =
    // 62, and the right and bottom pieces keep their natural 8 and 6.
    ExpectPlaces(coverage, {
                               wxRect(0, 12, 10, 62),  // left
                               wxRect(0, 0, 10, 12),   // top-left
                               wxRect(10, 0, 82, 12),  // top
                               wxRect(92, 0, 8, 12),   // top-right
                               wxRect(92, 12, 8, 62),  // right
                               wxRect(92, 74, 8, 6),   // bottom-right
                               wxRect(10, 74, 82, 6),  // bottom
                               wxRect(0, 74, 10, 6),   // bottom-left
                           });
    EXPECT_EQ(coverage.uncovered, 82 * 62);

    // Into a smaller image the parts outside are cut off.
    wxImage small(50, 40);
    small.SetRGB(wxRect(0, 0, 50, 40), 255, 255, 255);
    // The layout follows the size passed in, not the image's own. The top edge would run from 10
    // to 91 and is cut at 50, leaving 40; the right edge starts at 92 and vanishes.
    style.Blend(small, 100, 80);
    const Coverage cut = Classify(small, wxRect(0, 0, 50, 40));
    EXPECT_EQ(cut.box[CFrameStyle::PIECE_TOP], wxRect(10, 0, 40, 12));
    EXPECT_EQ(cut.box[CFrameStyle::PIECE_LEFT], wxRect(0, 12, 10, 28));
    EXPECT_EQ(cut.count[CFrameStyle::PIECE_RIGHT], 0);
}

TEST_F(FrameStyleTest, BlendCopiesAlphaInsteadOfBlending)
{
    WriteStyle("Clear");
    // Replaces only the top piece with a fully transparent one; the others stay without an alpha
    // channel.
    WritePiece("Clear", CFrameStyle::PIECE_TOP, FrameTestColour(CFrameStyle::PIECE_TOP), "png", 0);
    CFrameStyle style;
    wxString name = "Clear";
    style.LoadStyle(name);
    ASSERT_TRUE(style.m_loaded);

    wxImage image(100, 80);
    image.SetRGB(wxRect(0, 0, 100, 80), 255, 255, 255);
    // The image must start without alpha, so that the channel found afterwards is known to come
    // from Blend.
    ASSERT_FALSE(image.HasAlpha());
    style.Blend(image, 100, 80);
    ASSERT_TRUE(image.HasAlpha());
    // The transparent piece replaced the white pixels with its own colour
    // and its alpha of 0.
    EXPECT_EQ(image.GetAlpha(50, 5), 0);
    // Ordinary blending at alpha 0 would have left this pixel white. The point lies inside the top
    // edge, which covers x 10 to 91 and y 0 to 11.
    EXPECT_EQ(PixelAt(image, 50, 5), FrameTestColour(CFrameStyle::PIECE_TOP));
}

TEST_F(FrameStyleTest, RectanglesWithoutRoomForTheEdgesGetNoFrame)
{
    WriteStyle("Test");
    CFrameStyle style;
    wxString name = "Test";
    style.LoadStyle(name);
    ASSERT_TRUE(style.m_loaded);

    // Draw needs w - L - R - 1 and h - T - B - 1 of at least 1 (here 20 by 20).
    struct
    {
        wxRect rect;
        bool framed;
    } drawn[] = {
        {wxRect(0, 0, 20, 20), true},   {wxRect(0, 0, 19, 60), false}, {wxRect(0, 0, 60, 19), false},
        {wxRect(0, 0, 0, 0), false},    {wxRect(0, 0, -30, 60), false}, {wxRect(0, 0, 60, -5), false},
        {wxRect(0, 0, 18, 18), false},
    };
    for (const auto& row : drawn)
    {
        SCOPED_TRACE(testing::Message() << row.rect.width << "x" << row.rect.height);
        wxImage canvas = DrawOn(style, wxSize(70, 70), row.rect);
        const Coverage coverage = Classify(canvas, wxRect(0, 0, 70, 70));
        // A single covered pixel counts as framed, so the refused sizes must leave the canvas
        // entirely white, with no stray corners.
        EXPECT_EQ(coverage.uncovered < 70 * 70, row.framed);
        // At 20 by 20 the top edge is 20 - 10 - 8 - 1 = 1 pixel wide; at a width of 19 it would be
        // 0, which is why that row expects no frame.
        if (row.framed)
            EXPECT_EQ(coverage.box[CFrameStyle::PIECE_TOP], wxRect(FrameTestL, 0, 1, FrameTestT));
    }

    // Blend needs W - L - R and H - T - B of at least 1 (here 19 by 19).
    struct
    {
        int width, height;
        bool framed;
    } blended[] = {
        {19, 19, true}, {18, 60, false}, {60, 18, false}, {0, 0, false}, {-10, 60, false}, {60, -1, false},
    };
    for (const auto& row : blended)
    {
        SCOPED_TRACE(testing::Message() << row.width << "x" << row.height);
        // The image stays 60 by 60 for each row, so only the width and height passed to Blend
        // decide the outcome.
        wxImage image(60, 60);
        image.SetRGB(wxRect(0, 0, 60, 60), 255, 255, 255);
        style.Blend(image, row.width, row.height);
        const Coverage coverage = Classify(image, wxRect(0, 0, 60, 60));
        EXPECT_EQ(coverage.uncovered < 60 * 60, row.framed);
        // At 19 by 19 the bottom edge is 19 - 10 - 8 = 1 wide and starts at 19 - 6 = 13.
        if (row.framed)
            EXPECT_EQ(coverage.box[CFrameStyle::PIECE_BOTTOM], wxRect(FrameTestL, 13, 1, FrameTestB));
    }
}

TEST_F(FrameStyleTest, UnloadedStyleDrawsAndBlendsNothing)
{
    CFrameStyle style;
    wxRect rect(0, 0, 40, 40);
    wxImage canvas = DrawOn(style, wxSize(40, 40), rect);
    EXPECT_EQ(Classify(canvas, wxRect(0, 0, 40, 40)).uncovered, 40 * 40);
    wxImage image(40, 40);
    image.SetRGB(wxRect(0, 0, 40, 40), 255, 255, 255);
    style.Blend(image, 40, 40);
    EXPECT_EQ(Classify(image, wxRect(0, 0, 40, 40)).uncovered, 40 * 40);
    // Blend on an unloaded style must not even add an alpha channel, as it does in the transparent
    // piece test.
    EXPECT_FALSE(image.HasAlpha());
}

TEST_F(FrameStyleTest, TheShippedStyleLoads)
{
    // Replaces the scratch folder with the real resources; TearDown still restores the saved path.
    // The macro must be a string literal, because the path is formed by joining adjacent literals.
    m_app->m_strResourcesDir = wxFileName(ORVELLE_TEST_DATA_DIR "/../../resources").GetFullPath();
    CFrameStyle style;
    wxString name = "Wood";
    style.LoadStyle(name);
    EXPECT_TRUE(style.m_loaded);
    // These sizes come from the shipped piece files, so replacing those pictures with others of a
    // different thickness means changing the numbers here.
    EXPECT_EQ(style.m_leftWidth, 12);
    EXPECT_EQ(style.m_bottomHeight, 12);
}
