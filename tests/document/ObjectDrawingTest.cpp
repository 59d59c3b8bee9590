// Drawing helpers of page objects, probed on the pixels of memory bitmaps:
// tiled background images, placeholder icons, the text style's values and
// the box shadow; the fill effect and the fill images written for
// publishing.

#include "DocTestSupport.h"
#include "support/GrowthCheck.h"
#include "support/LogCapture.h"
#include "support/PictureBytes.h"
#include "support/PixelProbe.h"
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "document/ZelvanPageItem.h"
#include "foundation/Style.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <algorithm>
#include <cstdlib>

namespace
{
// A white canvas of the size with a memory DC on it.
struct Canvas
{
    Canvas(int width, int height) : bitmap(width, height, 24)
    {
        dc.SelectObject(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
    wxColour At(int x, int y)
    {
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        dc.SelectObject(bitmap);
        return PixelAt(image, x, y);
    }

    wxBitmap bitmap;
    wxMemoryDC dc;
};

const wxColour Red(255, 0, 0);
const wxColour Blue(0, 0, 255);
const wxColour White(255, 255, 255);

// A 100 by 50 red PNG whose first column is blue, so tile edges show.
wxString WriteTile(const TempFolder& folder)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image(100, 50);
    image.SetRGB(wxRect(0, 0, 100, 50), 255, 0, 0);
    image.SetRGB(wxRect(0, 0, 1, 50), 0, 0, 255);
    const wxString path = folder / "tile.png";
    EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
    return path;
}

// 4 by 4: red with a magenta corner pixel.
const char* const LogoXpm[] = {
    "4 4 2 1",
    "r c #FF0000",
    "m c #FF00FF",
    "mrrr",
    "rrrr",
    "rrrr",
    "rrrr",
};
} // namespace

TEST(ObjectDrawing, BackgroundImageTiles)
{
    REQUIRE_DISPLAY();
    TempFolder folder;
    wxString file = WriteTile(folder);

    struct Probe
    {
        int x, y;
        wxColour colour;
    };
    struct Case
    {
        int repeat, horizontal, vertical;
        wxRect rect;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases = {
        // Right aligned, repeated across: tiles at -1, 99 and 199 in the first row.
        {1, 2, 0, wxRect(0, 0, 300, 120),
         {{0, 10, Red}, {98, 10, Red}, {99, 10, Blue}, {199, 10, Blue}, {298, 10, Red}, {299, 10, White}, {10, 49, Red}, {10, 50, White}, {10, 100, White}}},
        // No repeat: the one tile at 199.
        {3, 2, 0, wxRect(0, 0, 300, 120),
         {{150, 10, White}, {198, 10, White}, {199, 10, Blue}, {250, 10, Red}, {250, 60, White}}},
        // Both directions, left and top: every tile, last row and column unpainted.
        {0, 0, 0, wxRect(10, 10, 150, 120),
         {{10, 10, Blue}, {110, 100, Blue}, {150, 128, Red}, {159, 50, White}, {50, 129, White}, {9, 50, White}}},
        // Down only, centred: one column from x 50.
        {2, 1, 0, wxRect(0, 0, 200, 120),
         {{50, 5, Blue}, {50, 110, Blue}, {49, 5, White}, {150, 5, White}}},
    };
    for (const Case& c : cases)
    {
        Canvas canvas(320, 140);
        CZelvanObject object;
        object.Repeat = c.repeat;
        object.HorizontalAlignment = c.horizontal;
        object.VerticalAlignment = c.vertical;
        wxImage cache;
        wxRect rect = c.rect;
        object.DrawBackgroundImageEx(&canvas.dc, rect, cache, file);
        EXPECT_TRUE(cache.IsOk());
        for (const Probe& p : c.probes)
            EXPECT_EQ(canvas.At(p.x, p.y), p.colour) << "repeat " << c.repeat << " at " << p.x << "," << p.y;
    }

    // A file that does not load draws nothing.
    Canvas canvas(50, 50);
    CZelvanObject object;
    wxImage cache;
    wxRect rect(0, 0, 50, 50);
    wxString missing = folder / "missing.png";
    object.DrawBackgroundImageEx(&canvas.dc, rect, cache, missing);
    EXPECT_FALSE(cache.IsOk());
    EXPECT_EQ(canvas.At(10, 10), White);
}

TEST(ObjectDrawing, Logo)
{
    REQUIRE_DISPLAY();
    CZelvanObject object(wxRect(0, 0, 40, 20));
    object.LoadLogo(const_cast<const char**>(LogoXpm), wxColour(255, 255, 255));
    ASSERT_TRUE(object.LogoBitmap);
    EXPECT_EQ(object.LogoWidth, 4);
    EXPECT_EQ(object.LogoHeight, 4);
    EXPECT_EQ(object.LogoBitmap->GetMask(), nullptr);

    object.LoadLogo(const_cast<const char**>(LogoXpm), wxColour(255, 0, 255));
    ASSERT_TRUE(object.LogoBitmap);
    EXPECT_NE(object.LogoBitmap->GetMask(), nullptr);

    // Objects are made by the thousand when a site opens: a picture is
    // decoded once and shared, per mask colour.
    CZelvanObject other(wxRect(0, 0, 40, 20));
    other.LoadLogo(const_cast<const char**>(LogoXpm), wxColour(255, 0, 255));
    ASSERT_TRUE(other.LogoBitmap);
    EXPECT_TRUE(other.LogoBitmap->IsSameAs(*object.LogoBitmap));
    CZelvanObject unmasked(wxRect(0, 0, 40, 20));
    unmasked.LoadLogo(const_cast<const char**>(LogoXpm), wxColour(255, 255, 255));
    ASSERT_TRUE(unmasked.LogoBitmap);
    EXPECT_FALSE(unmasked.LogoBitmap->IsSameAs(*object.LogoBitmap));
    EXPECT_EQ(unmasked.LogoBitmap->GetMask(), nullptr);

    Canvas canvas(60, 30);
    object.DrawLogo(&canvas.dc, true);
    EXPECT_EQ(canvas.At(5, 5), wxColour(238, 238, 238));   // box
    EXPECT_EQ(canvas.At(18, 8), wxColour(238, 238, 238));  // masked corner of the icon
    EXPECT_EQ(canvas.At(19, 9), Red);                      // icon centred at (18, 8)
    EXPECT_EQ(canvas.At(21, 11), Red);
    EXPECT_EQ(canvas.At(22, 12), wxColour(238, 238, 238));
    EXPECT_EQ(canvas.At(45, 10), White);
}

TEST(ObjectDrawing, TextStyleValues)
{
    CZelvanDoc doc;
    wxString pageName = "index";
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(pageName, -1));
    ASSERT_NE(item, nullptr);
    item->Page.BackgroundColor = Blue;
    CStyle style;
    style.Name = "Fancy";
    style.BorderWidth = " 3px";
    style.BorderStyle = 4;
    style.BorderRadius = 7;
    doc.Styles.Add(style);

    CZelvanObject object;
    object.Document = &doc;
    object.PageItem = item;
    object.BorderWidth = 9;
    object.BorderStyle = 5;
    object.BorderRadius = 2;
    object.BorderColor = Red;
    object.TextColor = Red;
    object.BackgroundColor = Red;
    object.BoxShadowBlur = 10;
    object.BoxShadowOffsetX = 4;
    object.BoxShadowOffsetY = 6;

    // Own values while no style applies.
    EXPECT_EQ(object.GetBorderWidth(), 9);
    EXPECT_EQ(object.GetBorderStyle(), 5);
    EXPECT_EQ(object.GetBorderRadius(), 2);
    EXPECT_EQ(object.GetBackgroundColor(), Red);
    EXPECT_EQ(object.GetStyleFont(), nullptr);
    EXPECT_EQ(object.GetExtraSpace(), 6 + 15);
    wxRect rect(0, 0, 10, 10);
    EXPECT_FALSE(object.DrawBackgroundStyle(nullptr, rect));

    object.Style = "FANCY";
    EXPECT_EQ(object.GetBorderWidth(), 3);
    EXPECT_EQ(object.GetBorderStyle(), 3);
    EXPECT_EQ(object.GetBorderRadius(), 7);
    EXPECT_EQ(object.GetBorderColor(), wxColour(0, 0, 0));
    EXPECT_EQ(object.GetTextColor(), wxColour(0, 0, 0));
    EXPECT_EQ(object.GetBackgroundColor(), Blue);
    EXPECT_EQ(object.GetExtraSpace(), 0);
    EXPECT_TRUE(object.DrawBackgroundStyle(nullptr, rect));

    // A style's width beyond the spacing bound is held to it, either way.
    for (const auto& c : {std::make_pair("100000", 999), std::make_pair("-100000", -999),
                          std::make_pair("999", 999), std::make_pair(" 12px", 12)})
    {
        doc.FindStyle("Fancy")->BorderWidth = c.first;
        EXPECT_EQ(object.GetBorderWidth(), c.second) << c.first;
    }

    doc.FindStyle("Fancy")->BorderWidth.clear();
    doc.FindStyle("Fancy")->BorderStyle = 1;
    EXPECT_EQ(object.GetBorderWidth(), 0);
    EXPECT_EQ(object.GetBorderStyle(), 0);
}

TEST(ObjectDrawing, BackgroundStyleFillsTheRectangle)
{
    REQUIRE_DISPLAY();
    CZelvanDoc doc;
    CStyle style;
    style.Name = "Filled";
    style.BackgroundColor = Blue;
    doc.Styles.Add(style);
    CZelvanObject object;
    object.Document = &doc;
    object.Style = "Filled";

    Canvas canvas(40, 40);
    wxRect rect(10, 10, 20, 20);
    EXPECT_TRUE(object.DrawBackgroundStyle(&canvas.dc, rect));
    EXPECT_EQ(canvas.At(10, 10), Blue);
    EXPECT_EQ(canvas.At(29, 29), Blue);
    EXPECT_EQ(canvas.At(30, 30), White);
    EXPECT_EQ(canvas.At(5, 5), White);
}

TEST(ObjectDrawing, BoxShadow)
{
    REQUIRE_DISPLAY();
    CZelvanObject object(wxRect(20, 20, 100, 50));
    object.BoxShadowBlur = 10;
    object.BoxShadowOffsetX = 5;
    object.BoxShadowOffsetY = 5;
    object.BoxShadowColor = wxColour(0, 0, 0);

    Canvas canvas(160, 110);
    object.DrawBoxShadow(&canvas.dc);
    ASSERT_TRUE(object.BoxShadowBitmap);
    EXPECT_EQ(object.BoxShadowBitmap->GetWidth(), 127);
    EXPECT_EQ(object.BoxShadowBitmap->GetHeight(), 77);
    // Drawn 13 pixels up and left of the offset position (25, 25).
    EXPECT_LT(canvas.At(75, 50).Red(), 40);
    EXPECT_EQ(canvas.At(11, 50), White);
    EXPECT_GT(canvas.At(13, 50).Red(), canvas.At(75, 50).Red());
    EXPECT_EQ(canvas.At(75, 100), White);

    // Cached while the size stays, dropped when it changes, never built
    // during a resize drag.
    const wxBitmap* cached = object.BoxShadowBitmap.get();
    object.DrawBoxShadow(&canvas.dc);
    EXPECT_EQ(object.BoxShadowBitmap.get(), cached);
    object.Rect.width = 60;
    object.Resizing = true;
    object.DrawBoxShadow(&canvas.dc);
    EXPECT_FALSE(object.BoxShadowBitmap);

    // Without blur: the offset rectangle itself.
    CZelvanObject sharp(wxRect(10, 10, 20, 20));
    sharp.BoxShadowOffsetX = 4;
    sharp.BoxShadowOffsetY = 4;
    sharp.BoxShadowColor = Red;
    Canvas second(50, 50);
    sharp.DrawBoxShadow(&second.dc);
    EXPECT_EQ(second.At(14, 14), Red);
    EXPECT_EQ(second.At(33, 33), Red);
    EXPECT_EQ(second.At(34, 34), White);
    EXPECT_EQ(second.At(13, 13), White);
    EXPECT_FALSE(sharp.BoxShadowBitmap);
}

TEST(ObjectDrawing, SizesFromTheProjectBeyondThePictureBoundsPaintNothing)
{
    REQUIRE_DISPLAY();
    // A blur that would make the shadow picture tens of thousands of pixels
    // each way.
    CZelvanObject blurred(wxRect(10, 10, 20, 20));
    blurred.BoxShadowBlur = 30000;
    blurred.BoxShadowOffsetX = 2;
    blurred.BoxShadowColor = Red;
    Canvas canvas(40, 40);
    blurred.DrawBoxShadow(&canvas.dc);
    EXPECT_FALSE(blurred.BoxShadowBitmap);
    EXPECT_EQ(canvas.At(20, 20), White);

    // A filled object of 8000 by 8000 pixels.
    CZelvanObject filled(wxRect(0, 0, 8000, 8000));
    filled.BackgroundMode = 0;
    filled.BackgroundColor = Red;
    wxRect rect = filled.Rect;
    filled.DrawFillEffect(&canvas.dc, rect);
    EXPECT_EQ(canvas.At(20, 20), White);
}

TEST(ObjectDrawing, BackgroundFileName)
{
    CZelvanPageItem item;
    item.Name = "index";
    CZelvanObject object;
    object.PageItem = &item;
    object.Name = "Layer1";
    EXPECT_EQ(object.GetBackgroundFileName(), "index_Layer1_bkgrnd.png");
}

namespace
{
// An object of 40 by 30 with a red fill and a blue second colour.
void FillObject(CZelvanObject& object, int mode)
{
    object.Rect = wxRect(10, 10, 40, 30);
    object.BackgroundMode = mode;
    object.BackgroundColor = Red;
    object.GradientColor = Blue;
}

const wxColour Green(0, 255, 0);

// Draws the fill effect of an image-mode object showing the image, with
// rounded corners and a green border 2 pixels wide.
void DrawBorderedImageFill(Canvas& canvas, CZelvanObject& object, const wxString& image)
{
    FillObject(object, 1);
    object.BackgroundImage = image;
    object.BorderRadius = 6;
    object.BorderWidth = 2;
    object.BorderStyle = 3;
    object.BorderColor = Green;
    wxRect rect = object.Rect;
    object.DrawFillEffect(&canvas.dc, rect);
}
} // namespace

TEST(ObjectDrawing, FillEffectByMode)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        int mode;
        int style;
        wxColour top, bottom;   // probes at (30, 10) and (30, 39)
    };
    const Case cases[] = {
        {0, 0, Red, Red},
        {3, 4, Red, Blue},      // gradient down: fill colour at the top
        {3, 0, Blue, Red},      // gradient up
        {5, 0, Blue, Red},      // pattern 0 "5%", probed below
        {2, 0, Green, Green},   // transparent: nothing painted over the target
        {6, 0, Green, Green},
        {7, 4, Red, Blue},      // outside the table: the shape's default gradient fill
    };
    for (const Case& c : cases)
    {
        Canvas canvas(60, 50);
        canvas.dc.SetBackground(wxBrush(Green));
        canvas.dc.Clear();
        CZelvanObject object;
        FillObject(object, c.mode);
        object.GradientStyle = c.style;
        wxRect rect = object.Rect;
        object.DrawFillEffect(&canvas.dc, rect);
        EXPECT_EQ(canvas.At(9, 20), Green) << "mode " << c.mode;
        EXPECT_EQ(canvas.At(50, 20), Green) << "mode " << c.mode;
        if (c.mode == 5)
        {
            EXPECT_EQ(canvas.At(10, 10), Blue);
            EXPECT_EQ(canvas.At(11, 10), Red);
            EXPECT_EQ(canvas.At(14, 14), Blue);
            continue;
        }
        EXPECT_TRUE(std::abs(canvas.At(30, 10).Red() - c.top.Red()) <= 16
                    && std::abs(canvas.At(30, 10).Blue() - c.top.Blue()) <= 16
                    && canvas.At(30, 10).Green() == c.top.Green())
            << "mode " << c.mode << " top " << canvas.At(30, 10).GetAsString(wxC2S_CSS_SYNTAX);
        EXPECT_TRUE(std::abs(canvas.At(30, 39).Red() - c.bottom.Red()) <= 16
                    && std::abs(canvas.At(30, 39).Blue() - c.bottom.Blue()) <= 16
                    && canvas.At(30, 39).Green() == c.bottom.Green())
            << "mode " << c.mode << " bottom " << canvas.At(30, 39).GetAsString(wxC2S_CSS_SYNTAX);
    }
}

TEST(ObjectDrawing, FillEffectRoundedBorder)
{
    REQUIRE_DISPLAY();
    // A radius with a solid border: rounded corners that show the target,
    // and the border in its colour.
    CZelvanObject object;
    FillObject(object, 0);
    object.BorderRadius = 10;
    object.BorderWidth = 2;
    object.BorderStyle = 3;   // solid
    object.BorderColor = Blue;
    Canvas canvas(60, 50);
    canvas.dc.SetBackground(wxBrush(Green));
    canvas.dc.Clear();
    wxRect rect = object.Rect;
    object.DrawFillEffect(&canvas.dc, rect);
    EXPECT_EQ(canvas.At(10, 10), Green);   // outside the rounded corner
    EXPECT_EQ(canvas.At(30, 10), Blue);    // top border
    EXPECT_EQ(canvas.At(10, 25), Blue);    // left border
    EXPECT_EQ(canvas.At(30, 25), Red);

    // Transparent mode paints only the border.
    object.BackgroundMode = 2;
    canvas.dc.Clear();
    object.DrawFillEffect(&canvas.dc, rect);
    EXPECT_EQ(canvas.At(30, 10), Blue);
    EXPECT_EQ(canvas.At(30, 25), Green);

    // Border style 0 (none) or width 0: no border, square corners.
    for (int style : {0, 3})
    {
        object.BackgroundMode = 0;
        object.BorderStyle = style;
        object.BorderWidth = style == 0 ? 2 : 0;
        canvas.dc.Clear();
        object.DrawFillEffect(&canvas.dc, rect);
        EXPECT_EQ(canvas.At(10, 10), Red) << style;
        EXPECT_EQ(canvas.At(30, 10), Red) << style;
    }

    // Without a radius the border settings are not passed at all.
    object.BorderRadius = 0;
    object.BorderStyle = 3;
    object.BorderWidth = 2;
    canvas.dc.Clear();
    object.DrawFillEffect(&canvas.dc, rect);
    EXPECT_EQ(canvas.At(10, 10), Red);
    EXPECT_EQ(canvas.At(30, 10), Red);
}

TEST(ObjectDrawing, FillEffectBorderStyles)
{
    REQUIRE_DISPLAY();
    // The object's border styles map to the shape's: 1 dotted, 2 dashed,
    // any other style solid. Probed by the longest run of border pixels
    // along the top edge.
    struct Case
    {
        int style;
        int minRun, maxRun;
    };
    for (const Case& c : {Case{1, 1, 5}, Case{2, 6, 12}, Case{3, 80, 80}, Case{8, 80, 80}})
    {
        CZelvanObject object;
        FillObject(object, 2);
        object.Rect = wxRect(0, 0, 120, 40);
        object.BorderRadius = 4;
        object.BorderWidth = 2;
        object.BorderStyle = c.style;
        object.BorderColor = Blue;
        Canvas canvas(120, 40);
        wxRect rect = object.Rect;
        object.DrawFillEffect(&canvas.dc, rect);
        int longest = 0, run = 0;
        for (int x = 20; x < 100; ++x)
        {
            run = canvas.At(x, 1) == Blue ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_GE(longest, c.minRun) << c.style;
        EXPECT_LE(longest, c.maxRun) << c.style;
    }
}

TEST(ObjectDrawing, FillEffectImageMode)
{
    REQUIRE_DISPLAY();
    TempFolder folder;
    wxString file = WriteTile(folder);
    // An image-mode object with rounded corners shows its image inside the
    // border, from the rectangle's top-left corner.
    CZelvanObject object;
    Canvas canvas(60, 50);
    DrawBorderedImageFill(canvas, object, file);
    EXPECT_EQ(canvas.At(11, 25), Green);
    EXPECT_EQ(canvas.At(30, 25), Red);
    EXPECT_EQ(canvas.At(10, 10), White);

    // Without an image file only the border is painted.
    object.BackgroundImage.clear();
    Canvas second(60, 50);
    wxRect rect = object.Rect;
    object.DrawFillEffect(&second.dc, rect);
    EXPECT_EQ(second.At(11, 25), Green);
    EXPECT_EQ(second.At(30, 25), White);
}

namespace
{
// Publishing settings for the fill images, put back afterwards.
struct BackgroundImageFiles : ::testing::Test
{
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        app = GetZelvanApp();
        ASSERT_NE(app, nullptr);
        oldTypes = app->m_arrFileTypes;
        oldCss3 = app->UseCSS3Gradients;
        app->m_arrFileTypes.Clear();
        app->m_arrFileTypes.Add("png|images");
        app->UseCSS3Gradients = false;

        item.Name = "index";
        object.PageItem = &item;
        object.Name = "Box";
        object.Rect = wxRect(30, 40, 100, 50);
        object.BackgroundColor = Red;
        object.GradientColor = Blue;
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
    }
    void TearDown() override
    {
        if (!app)
            return;
        app->m_arrFileTypes = oldTypes;
        app->UseCSS3Gradients = oldCss3;
    }
    wxString Written() const { return folder / "images/index_Box_bkgrnd.png"; }

    CZelvanApp* app = nullptr;
    wxArrayString oldTypes;
    bool oldCss3 = false;
    TempFolder folder;
    CZelvanPageItem item;
    CZelvanObject object;
};
} // namespace

TEST_F(BackgroundImageFiles, SizeFollowsModeAndStyle)
{
    struct Case
    {
        int mode, style;
        int width, height;   // 0: no file
        bool css3;
    };
    const Case cases[] = {
        {3, 0, 1, 50, false},     // strip repeated across
        {4, 9, 1, 50, false},
        {3, 2, 100, 1, false},    // strip repeated down
        {3, 11, 100, 1, false},
        {3, 12, 100, 50, false},  // whole picture
        {5, 0, 40, 40, false},    // pattern tile
        {6, 0, 100, 50, false},
        {3, 0, 0, 0, true},       // written as CSS instead
        {4, 6, 0, 0, true},
        {3, 15, 100, 50, true},   // no CSS form: still an image
        {5, 0, 40, 40, true},
        {0, 0, 0, 0, false},      // solid, image and transparent need no file
        {1, 0, 0, 0, false},
        {2, 0, 0, 0, false},
        {7, 0, 0, 0, false},
    };
    wxString output = folder.Path();
    for (const Case& c : cases)
    {
        if (wxFileExists(Written()))
            wxRemoveFile(Written());
        object.BackgroundMode = c.mode;
        object.GradientStyle = c.style;
        app->UseCSS3Gradients = c.css3;
        EXPECT_TRUE(object.GenerateBackgroundImage(output)) << "mode " << c.mode << " style " << c.style;
        if (c.width == 0)
        {
            EXPECT_FALSE(wxFileExists(Written())) << "mode " << c.mode << " style " << c.style;
            continue;
        }
        wxImage image;
        ASSERT_TRUE(image.LoadFile(Written(), wxBITMAP_TYPE_PNG)) << "mode " << c.mode << " style " << c.style;
        EXPECT_EQ(image.GetWidth(), c.width) << "mode " << c.mode << " style " << c.style;
        EXPECT_EQ(image.GetHeight(), c.height) << "mode " << c.mode << " style " << c.style;
    }
}

TEST_F(BackgroundImageFiles, Pixels)
{
    wxString output = folder.Path();
    // Gradient up as a one-pixel strip: second colour at the top, fill
    // colour at the bottom.
    object.BackgroundMode = 3;
    object.GradientStyle = 0;
    ASSERT_TRUE(object.GenerateBackgroundImage(output));
    wxImage image;
    ASSERT_TRUE(image.LoadFile(Written(), wxBITMAP_TYPE_PNG));
    EXPECT_GT(image.GetBlue(0, 0), 230);
    EXPECT_LT(image.GetRed(0, 0), 25);
    EXPECT_GT(image.GetRed(0, 49), 230);
    EXPECT_LT(image.GetBlue(0, 49), 25);

    // Pattern tile: the object's pattern style, tiled five times across.
    object.BackgroundMode = 5;
    object.PatternStyle = 1;
    ASSERT_TRUE(object.GenerateBackgroundImage(output));
    ASSERT_TRUE(image.LoadFile(Written(), wxBITMAP_TYPE_PNG));
    for (int x : {0, 8, 32, 38})
    {
        EXPECT_EQ(wxColour(image.GetRed(x, 0), image.GetGreen(x, 0), image.GetBlue(x, 0)), Blue) << x;
        EXPECT_EQ(wxColour(image.GetRed(x + 1, 0), image.GetGreen(x + 1, 0), image.GetBlue(x + 1, 0)), Red) << x;
    }

    // An existing file is replaced.
    object.BackgroundMode = 3;
    object.GradientStyle = 12;
    ASSERT_TRUE(object.GenerateBackgroundImage(output));
    ASSERT_TRUE(image.LoadFile(Written(), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(image.GetWidth(), 100);
}

TEST_F(BackgroundImageFiles, Failures)
{
    object.BackgroundMode = 3;
    object.GradientStyle = 12;

    // The images folder cannot be made: a file of that name is in the way.
    wxString blocked = folder / "blocked";
    ASSERT_TRUE(wxMkdir(blocked));
    ASSERT_TRUE(WriteFileBytes(blocked + "/images", Bytes{1, 2, 3}));
    EXPECT_FALSE(object.GenerateBackgroundImage(blocked));
    EXPECT_EQ(ReadFileBytes(blocked + "/images"), (Bytes{1, 2, 3}));

    // A page or object name that is not a plain file name writes nothing.
    wxString output = folder.Path();
    object.Name = "../escape";
    EXPECT_FALSE(object.GenerateBackgroundImage(output));
    EXPECT_TRUE(FolderEntries(folder.Path()) == std::vector<std::string>({"blocked"}));

    // The free function on a path that cannot be written.
    wxString missing = folder / "no/such/folder/x.png";
    EXPECT_FALSE(GenerateBackgroundImage(missing, 10, 10, 0, Red, Blue, 0, wxEmptyString, 0, wxEmptyString));
    wxString good = folder / "x.png";
    EXPECT_TRUE(GenerateBackgroundImage(good, 10, 10, 0, Red, Blue, 0, wxEmptyString, 0, wxEmptyString));
    EXPECT_FALSE(GenerateBackgroundImage(good, 0, 10, 0, Red, Blue, 0, wxEmptyString, 0, wxEmptyString));

    // An object far too big for one picture (its size comes from the
    // project) gets no image.
    wxString huge = folder / "huge.png";
    EXPECT_FALSE(GenerateBackgroundImage(huge, 10000, 10000, 0, Red, Blue, 0, wxEmptyString, 0, wxEmptyString));
    EXPECT_FALSE(wxFileExists(huge));
}

TEST(ObjectDrawing, BackgroundPicturesOverTheBoundDrawNothingAndAreReportedOnce)
{
    REQUIRE_DISPLAY();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    TempFolder folder;
    // A whole PNG of 8192 x 4097 pixels, one row over the bound: a few
    // kilobytes that would decode to a hundred megabytes.
    wxString bomb = folder / "bomb.png";
    ASSERT_TRUE(PictureBytes::WriteFile(bomb.ToStdString(), PictureBytes::BlackPng(8192, 4097)));

    LogCapture log;
    for (int paint = 0; paint < 2; ++paint)
    {
        SCOPED_TRACE(paint);
        CZelvanObject object;
        wxRect rect(0, 0, 50, 40);
        {
            // The object's background, tiled and drawn whole.
            Canvas canvas(60, 50);
            wxImage cache;
            object.DrawBackgroundImageEx(&canvas.dc, rect, cache, bomb);
            EXPECT_FALSE(cache.IsOk());
            EXPECT_FALSE(object.BackgroundBitmap);
            object.DrawBackgroundImage(&canvas.dc, rect, cache, nullptr, bomb);
            EXPECT_FALSE(cache.IsOk());
            EXPECT_EQ(canvas.At(20, 20), White);
        }
        {
            // The fill image of an image-mode object: only its border is painted.
            Canvas canvas(60, 50);
            DrawBorderedImageFill(canvas, object, bomb);
            EXPECT_EQ(canvas.At(11, 25), Green);
            EXPECT_EQ(canvas.At(30, 25), White);
        }
    }
    const wxArrayString warnings = log.Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].Find(bomb), wxNOT_FOUND);
}

// A long object name (set in the editor; names read from a record are held
// short) names the generated background picture: writing it fails for a
// name no file system takes, and costs about twice the time for twice the
// name, not four times.
TEST_F(BackgroundImageFiles, ALongNameCostsTimeInProportion)
{
    object.BackgroundMode = 3;
    object.GradientStyle = 12;
    wxString output = folder.Path();
    const auto publish = [&](size_t length) {
        object.Name = wxString(length, 'n');
        return ThreadSecondsOf([&] {
            wxLogNull quiet;
            EXPECT_FALSE(object.GenerateBackgroundImage(output));
        });
    };
    const GrowthTimes times = MeasureGrowth([&](bool twice) { return publish(twice ? 16384 : 8192); }, 3);
    EXPECT_LINEAR_GROWTH(times);
    EXPECT_TRUE(FolderEntries(folder.Path()) == std::vector<std::string>({"images"})
                || FolderEntries(folder.Path()).empty());
}
