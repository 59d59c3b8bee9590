// The image on the canvas, probed on the pixels of a memory bitmap: the
// picture, its border, placeholders, rotation, reflection, shadow and crop
// frame; the rectangles of its parts; moving, resizing and cropping; the
// stencil and the transparent colour; and crafted sizes.

#include "objects/images/ImageTestSupport.h"
#include "support/PictureBytes.h"
#include "support/PixelProbe.h"
#include "support/ScratchEnvironment.h"

#include "editor/ZelvanView.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <climits>
#include <fstream>

namespace
{
const wxColour Red(255, 0, 0);
const wxColour Blue(0, 0, 255);
const wxColour White(255, 255, 255);

// An image object showing a red picture file of the size.
struct RedPicture
{
    RedPicture(int width, int height, const wxRect& rect, const wxColour& colour = Red)
        : image(rect)
    {
        file = folder.W("red.png");
        EXPECT_TRUE(WriteTestPicture(file, width, height, colour));
        image.FileName = file;
    }
    ScratchFolder folder;
    wxString file;
    CWebImage image;
};

wxImage PaintImage(CWebImage& image, int width = 160, int height = 140)
{
    return PaintOnWhite(width, height, [&](wxDC& dc) { image.Draw(&dc); });
}

bool IsDarkerThanWhite(const wxColour& colour)
{
    return colour.Red() < 250 && colour.Green() < 250 && colour.Blue() < 250;
}
} // namespace

TEST(WebImageDrawing, PictureFillsItsRectangle)
{
    REQUIRE_DISPLAY();
    RedPicture site(40, 20, wxRect(10, 10, 40, 20));
    const wxImage painted = PaintImage(site.image);
    ExpectPixels(painted, {
        {10, 10, Red}, {49, 29, Red}, {30, 20, Red},
        {9, 10, White}, {50, 20, White}, {30, 30, White}, {30, 9, White},
    });
    EXPECT_TRUE(site.image.WorkingImage.IsLoaded());

    // Stretched to the object's size, whatever the picture's own.
    site.image.Rect = wxRect(0, 0, 80, 60);
    const wxImage stretched = PaintImage(site.image);
    ExpectPixels(stretched, {{79, 59, Red}, {80, 30, White}});
}

TEST(WebImageDrawing, BorderIsDrawnAroundTheInsetPicture)
{
    REQUIRE_DISPLAY();
    RedPicture site(40, 20, wxRect(10, 10, 46, 26));
    site.image.BorderWidth = 3;
    site.image.BorderColor = Blue;
    const wxImage painted = PaintImage(site.image);
    ExpectPixels(painted, {{11, 20, Blue}, {30, 12, Blue}, {53, 20, Blue}, {30, 33, Blue}, {13, 13, Red}, {30, 20, Red}, {51, 31, Red}, {57, 20, White}, {30, 37, White}});
    // No border is drawn for a rotated picture or with the reserved text.
    site.image.ReservedText = "x";
    EXPECT_EQ(PixelAt(PaintImage(site.image), 10, 10), Red);
}

TEST(WebImageDrawing, Placeholders)
{
    REQUIRE_DISPLAY();
    CWebImage image(wxRect(10, 10, 120, 60));
    for (const wxString& file : {wxString(), wxString("/no/such/picture.png")})
    {
        image.FileName = file;
        const wxImage painted = PaintImage(image);
            // The grey frame, white inside, and some dark text in the middle.
        EXPECT_TRUE(ColourNear(PixelAt(painted, 10, 10), wxColour(201, 201, 201), 4)) << file;
        EXPECT_TRUE(ColourNear(PixelAt(painted, 129, 69), wxColour(201, 201, 201), 4)) << file;
        EXPECT_EQ(PixelAt(painted, 12, 12), White) << file;
        int dark = 0;
        for (int y = 30; y < 50; ++y)
            for (int x = 11; x < 129; ++x)
                dark += PixelAt(painted, x, y).Red() < 128 ? 1 : 0;
        EXPECT_GT(dark, 10) << file;
    }
    // A name that failed is not tried again.
    EXPECT_EQ(image.WorkingImage.FailedName, "/no/such/picture.png");
}

TEST(WebImageDrawing, APictureOverThePixelBoundIsCalledTooLarge)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder{"orvelle-image-large"};
    const std::string large = (folder.Path() / "large.png").string();
    std::ofstream(large, std::ios::binary) << PictureBytes::PngHeader(8000, 8000);
    const std::string small = (folder.Path() / "small.png").string();
    std::ofstream(small, std::ios::binary) << PictureBytes::BlackPng(4, 4);

    EXPECT_EQ(CWebImage::MissingPictureText(wxString(large)), "Image too large");
    EXPECT_EQ(CWebImage::MissingPictureText(wxString(small)), "Image not found");
    // A picture refused as damaged says so, as the canvas's warning does.
    const std::string cut = (folder.Path() / "cut.png").string();
    const std::string whole = PictureBytes::BlackPng(40, 30);
    std::ofstream(cut, std::ios::binary) << PictureBytes::CutPng(whole);
    EXPECT_EQ(CWebImage::MissingPictureText(wxString(cut)), "The picture \"cut.png\" is damaged and is not shown.");
    EXPECT_EQ(CWebImage::MissingPictureText("/no/such/picture.png"), "Image not found");
    EXPECT_EQ(CWebImage::MissingPictureText(""), "Image not found");

    // The canvas shows the placeholder.
    wxLogNull quiet;
    CWebImage image(wxRect(10, 10, 120, 60));
    image.FileName = wxString(large);
    PaintImage(image);
    EXPECT_FALSE(image.WorkingImage.IsLoaded());
}

// In a box narrower than its message the canvas shows the whole message in
// lines, none of it cut at the box's sides.
TEST(WebImageDrawing, ADamagedPictureMessageStaysInsideASmallBox)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder{"orvelle-image-damaged"};
    const std::string cut = (folder.Path() / "a-damaged-picture-with-a-long-name.png").string();
    const std::string whole = PictureBytes::BlackPng(40, 30);
    std::ofstream(cut, std::ios::binary) << PictureBytes::CutPng(whole);
    wxLogNull quiet;
    for (const int width : {90, 140})
    {
        SCOPED_TRACE(width);
        CWebImage image(wxRect(10, 10, width, 110));
        image.FileName = wxString(cut);
        const wxImage painted = PaintImage(image, 200, 160);
        int dark = 0;
        int atTheSides = 0;
        for (int y = 11; y < 119; ++y)
        {
            for (int x = 11; x < 9 + width; ++x)
                dark += PixelAt(painted, x, y).Red() < 128 ? 1 : 0;
            for (const int x : {11, 12, 7 + width, 8 + width})
                atTheSides += IsDarkerThanWhite(PixelAt(painted, x, y)) ? 1 : 0;
        }
        EXPECT_GT(dark, 100);
        EXPECT_EQ(atTheSides, 0);
    }
}

TEST(WebImageDrawing, RotatedPictureFillsItsTurnedBox)
{
    REQUIRE_DISPLAY();
    RedPicture site(60, 20, wxRect(40, 60, 60, 20));
    site.image.SetAngle(90);
    const wxImage painted = PaintImage(site.image);
    // Turned a quarter about its centre (70, 70): 20 wide and 60 high.
    ExpectPixels(painted, {{70, 45, Red}, {70, 95, Red}, {42, 70, White}, {98, 70, White}});
    EXPECT_FALSE(site.image.RefreshCache);
    EXPECT_TRUE(site.image.RotatedImage.IsLoaded());
}

TEST(WebImageDrawing, ReflectionFadesBelowThePicture)
{
    REQUIRE_DISPLAY();
    RedPicture site(40, 90, wxRect(10, 0, 40, 90));
    site.image.ReflectionEnabled = true;
    site.image.ReflectionAmount = 100;
    wxRect part;
    ASSERT_TRUE(site.image.GetItemRect(2, part));
    EXPECT_EQ(part, wxRect(10, 90, 40, 30));
    const wxImage painted = PaintImage(site.image, 80, 130);
    // Next to the picture about 0.76 of red over white; the last row white.
    const wxColour next = PixelAt(painted, 30, 90);
    EXPECT_EQ(next.Red(), 255);
    EXPECT_NEAR(next.Green(), 255 - 0.758 * 255, 4);
    EXPECT_TRUE(ColourNear(PixelAt(painted, 30, 119), White, 10));
    EXPECT_EQ(PixelAt(painted, 30, 121), White);
    EXPECT_FALSE(site.image.ReflectionDirty);

    // Off: nothing below.
    site.image.ReflectionEnabled = false;
    EXPECT_EQ(PixelAt(PaintImage(site.image, 80, 130), 30, 95), White);
}

TEST(WebImageDrawing, ShadowGeometryAndPixels)
{
    REQUIRE_DISPLAY();
    RedPicture site(40, 40, wxRect(20, 20, 40, 40));
    CWebImage& image = site.image;
    image.ShadowEnabled = true;
    image.ShadowOffsetX = 5;
    image.ShadowOffsetY = 5;
    image.ShadowBlur = 10;
    EXPECT_EQ(image.GetExtraSpace(), 15);
    wxRect shadow;
    ASSERT_TRUE(image.GetItemRect(1, shadow));
    EXPECT_EQ(shadow, wxRect(10, 10, 70, 70));
    EXPECT_EQ(image.GetRealRect(), wxRect(10, 10, 70, 70));
    EXPECT_EQ(image.GetPosition(), wxRect(10, 10, 70, 70));

    const wxImage painted = PaintImage(image, 120, 120);
    EXPECT_EQ(PixelAt(painted, 40, 40), Red);
    // Beyond the picture's bottom-right corner the shadow darkens the page;
    // far away it does not.
    EXPECT_TRUE(IsDarkerThanWhite(PixelAt(painted, 62, 62)));
    EXPECT_EQ(PixelAt(painted, 100, 100), White);

    // The shadow off: no shadow rectangle beyond the object.
    image.ShadowEnabled = false;
    ASSERT_TRUE(image.GetItemRect(1, shadow));
    EXPECT_EQ(shadow, image.Rect);
    EXPECT_EQ(image.GetExtraSpace(), 15);
}

TEST(WebImageDrawing, ShadowBlurIsLimitedByThePictureSize)
{
    REQUIRE_DISPLAY();
    CWebImage image(wxRect(0, 0, 100, 80));
    image.ShadowBlur = 60;
    CZelvanImage shadow;
    image.RenderShadow(shadow, 100, 80, 0);
    ASSERT_TRUE(shadow.IsLoaded());
    // Blur 40, margin 60 on every side.
    EXPECT_EQ(shadow.Image.GetWidth(), 220);
    EXPECT_EQ(shadow.Image.GetHeight(), 200);
    EXPECT_TRUE(shadow.Image.Image.HasAlpha());
    // Opaque box without a picture: the middle is shadowed most.
    EXPECT_GT(shadow.Image.Image.GetAlpha(110, 100), 128);
    EXPECT_GT(shadow.Image.Image.GetAlpha(110, 100), shadow.Image.Image.GetAlpha(40, 100));
    EXPECT_EQ(shadow.Image.Image.GetAlpha(0, 0), 0);

    // A held picture is kept; crafted sizes make none.
    image.RenderShadow(shadow, 10, 10, 0);
    EXPECT_EQ(shadow.Image.GetWidth(), 220);
    for (const wxSize& size : {wxSize(0, 10), wxSize(-5, 10), wxSize(1 << 20, 1 << 20)})
    {
        CZelvanImage none;
        image.RenderShadow(none, size.GetWidth(), size.GetHeight(), 0);
        EXPECT_FALSE(none.IsLoaded()) << size.GetWidth();
    }
    image.ShadowBlur = -30;
    CZelvanImage negative;
    image.RenderShadow(negative, 20, 10, 0);
    ASSERT_TRUE(negative.IsLoaded());
    EXPECT_EQ(negative.Image.GetWidth(), 20);
}

TEST(WebImageDrawing, CropModeHandlesAndFrame)
{
    REQUIRE_DISPLAY();
    CZelvanView view;
    RedPicture site(100, 80, wxRect(10, 20, 100, 80));
    CWebImage& image = site.image;
    image.EnableCropMode(true);
    EXPECT_EQ(image.CropRect, wxRect(20, 28, 80, 64));
    EXPECT_EQ(image.GetHandle(1), wxPoint(20, 28));
    EXPECT_EQ(image.GetHandle(5), wxPoint(98, 90));
    EXPECT_EQ(image.GetHandle(9), wxPoint(0, 0));

    // The crop frame in its pen colour.
    const wxImage painted = PaintImage(image);
    EXPECT_EQ(PixelAt(painted, 20, 50), wxColour(255, 128, 128));

    // Handle 1 dragged past the opposite corner swaps the corners.
    image.MoveHandleTo(1, wxPoint(105, 95), &view);
    EXPECT_EQ(image.CropRect, wxRect(99, 91, 7, 5));
    // Handle 5 dragged outside stops at the object's last pixel.
    image.MoveHandleTo(5, wxPoint(500, 500), &view);
    EXPECT_EQ(image.CropRect, wxRect(99, 91, 11, 9));
    EXPECT_EQ(image.Rect, wxRect(10, 20, 100, 80));

    // Moving: a step that would leave the object on the left keeps x only.
    image.CropRect = wxRect(12, 30, 20, 20);
    image.MoveTo(wxRect(0, 25, 100, 80), &view);
    EXPECT_EQ(image.CropRect, wxRect(12, 35, 20, 20));
    EXPECT_EQ(image.Rect, wxRect(10, 20, 100, 80));

    // A tiny object keeps its own rectangle.
    CWebImage tiny(wxRect(3, 4, 9, 9));
    tiny.EnableCropMode(true);
    EXPECT_EQ(tiny.CropRect, wxRect(3, 4, 9, 9));
}

TEST(WebImageDrawing, CroppingBecomesAnEffect)
{
    REQUIRE_DISPLAY();
    CZelvanView view;
    RedPicture site(200, 100, wxRect(0, 0, 100, 50));
    CWebImage& image = site.image;
    image.View = &view;
    PaintImage(image);
    image.EnableCropMode(true);
    image.CropRect = wxRect(10, 5, 50, 20);
    image.EnableCropMode(false);
    image.ApplyCropping();
    ASSERT_EQ(image.Effects.GetCount(), 1u);
    const CEffect& crop = image.Effects[0];
    EXPECT_EQ(crop.Type, CEffect::TypeCrop);
    EXPECT_EQ(crop.P3, 20);
    EXPECT_EQ(crop.P4, 10);
    EXPECT_EQ(crop.P5, 120);
    EXPECT_EQ(crop.P6, 50);
    EXPECT_EQ(image.WorkingImage.Image.GetWidth(), 100);
    EXPECT_EQ(image.WorkingImage.Image.GetHeight(), 40);
    EXPECT_EQ(image.Rect, wxRect(10, 5, 50, 20));
    EXPECT_TRUE(image.AssetsModified);
}

TEST(WebImageDrawing, CroppedPictureIsExactlyTheCropFrame)
{
    REQUIRE_DISPLAY();
    // Every pixel of the picture carries its own coordinates, so the kept
    // part shows which columns and rows survived.
    ScratchFolder folder;
    const wxString file = folder.W("ramp.png");
    {
        EnsureImageHandlers();
        wxImage ramp(60, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                ramp.SetRGB(x, y, static_cast<unsigned char>(x), static_cast<unsigned char>(y), 7);
        ASSERT_TRUE(ramp.SaveFile(file, wxBITMAP_TYPE_PNG));
    }
    struct CropCase
    {
        wxRect crop;
    };
    const CropCase cases[] = {
        {wxRect(0, 0, 60, 40)},  // the whole picture
        {wxRect(5, 3, 10, 10)},  // a small square inside
        {wxRect(0, 0, 10, 7)},   // from the top-left corner
        {wxRect(41, 29, 19, 11)}, // up to the bottom-right corner
        {wxRect(12, 8, 30, 20)},
    };
    for (const CropCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "crop " << c.crop.x << "," << c.crop.y << " " << c.crop.width << "x" << c.crop.height);
        CZelvanView view;
        CWebImage image(wxRect(0, 0, 60, 40));
        image.FileName = file;
        image.View = &view;
        PaintImage(image);
        image.CropRect = c.crop;
        image.ApplyCropping();
        const wxImage& kept = image.WorkingImage.Image.Image;
        ASSERT_EQ(kept.GetWidth(), c.crop.width);
        ASSERT_EQ(kept.GetHeight(), c.crop.height);
        EXPECT_EQ(image.Rect, c.crop);
        const int lastX = c.crop.width - 1, lastY = c.crop.height - 1;
        EXPECT_EQ(kept.GetRed(0, 0), c.crop.x);
        EXPECT_EQ(kept.GetGreen(0, 0), c.crop.y);
        EXPECT_EQ(kept.GetRed(lastX, lastY), c.crop.GetRight());
        EXPECT_EQ(kept.GetGreen(lastX, lastY), c.crop.GetBottom());
        // Nothing from outside the picture was filled in.
        EXPECT_EQ(kept.GetBlue(lastX, lastY), 7);
    }
}

TEST(WebImageDrawing, BottomRightHandleKeepsTheAspect)
{
    REQUIRE_DISPLAY();
    CZelvanView view;
    RedPicture site(200, 100, wxRect(0, 0, 200, 100));
    CWebImage& image = site.image;
    PaintImage(image);
    image.LastHitHandle = 5;
    image.MoveTo(wxRect(0, 0, 300, 300), &view);
    EXPECT_EQ(image.Rect, wxRect(0, 0, 300, 150));
    EXPECT_TRUE(image.RefreshCache);

    image.LastHitHandle = 3;
    image.MoveTo(wxRect(0, 0, 100, 300), &view);
    EXPECT_EQ(image.Rect, wxRect(0, 0, 100, 300));

    // A rotated or shadowed picture must be published again after a resize.
    image.AssetsModified = false;
    image.ShadowOffsetX = 4;
    image.MoveTo(wxRect(0, 0, 120, 300), &view);
    EXPECT_TRUE(image.AssetsModified);
}

TEST(WebImageDrawing, StencilAndTransparentColour)
{
    REQUIRE_DISPLAY();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    // A stencil mask: opaque on the left half, transparent on the right.
    const std::filesystem::path stencils = scope.Resources() / "stencils";
    std::filesystem::create_directories(stencils);
    wxImage mask(10, 10);
    mask.InitAlpha();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            mask.SetAlpha(x, y, x < 5 ? 255 : 0);
    ASSERT_TRUE(mask.SaveFile(wxString((stencils / "half.png").string()), wxBITMAP_TYPE_PNG));

    RedPicture site(40, 20, wxRect(0, 0, 40, 20));
    CWebImage& image = site.image;
    image.StencilName = "half";
    const wxImage painted = PaintImage(image, 60, 30);
    EXPECT_EQ(PixelAt(painted, 5, 10), Red);
    EXPECT_EQ(PixelAt(painted, 35, 10), White);

    // Names that are no single name of the folder are ignored.
    for (const char* name : {"../stencils/half", "/etc/passwd", "missing", "half/.."})
    {
        image.FreeMemory();
        image.StencilName = name;
        EXPECT_EQ(PixelAt(PaintImage(image, 60, 30), 35, 10), Red) << name;
    }

    // The same stencil name again unloads nothing.
    image.StencilName = "half";
    PaintImage(image, 60, 30);
    ASSERT_TRUE(image.WorkingImage.IsLoaded());
    image.SetStencil("half");
    EXPECT_TRUE(image.WorkingImage.IsLoaded());
    image.SetStencil("");
    EXPECT_FALSE(image.WorkingImage.IsLoaded());

    // The transparent colour lets the page through.
    image.SetTransparentColor(Red, true);
    EXPECT_EQ(image.TransparentColor, Red);
    image.FreeMemory();
    EXPECT_EQ(PixelAt(PaintImage(image, 60, 30), 20, 10), White);
}

// Sizes a crafted project may hold: drawing never makes a picture beyond
// the painting bounds and never fails.
TEST(WebImageDrawing, CraftedSizesDrawSafely)
{
    REQUIRE_DISPLAY();
    const std::vector<wxRect> rects = {
        wxRect(0, 0, 1 << 20, 1 << 20), wxRect(0, 0, 0, 0), wxRect(5, 5, -40, -40),
        wxRect(-100000, -100000, 50, 50), wxRect(0, 0, 70000, 2),
    };
    for (const wxRect& rect : rects)
    {
        RedPicture site(8, 8, rect);
        CWebImage& image = site.image;
        for (int extreme : {1 << 29, INT_MAX, INT_MIN})
        {
            image.FreeMemory();
            image.SetAngle(0);
            image.BorderWidth = extreme;
            image.ShadowEnabled = true;
            image.ShadowBlur = extreme;
            image.ShadowOffsetX = extreme;
            image.ShadowOffsetY = ~extreme;
            image.ReflectionEnabled = true;
            image.ReflectionAmount = extreme;
            PaintImage(image, 40, 40);
            image.GetRealRect();
            image.GetHTMLCode(false);
            image.SetAngle(33);
            PaintImage(image, 40, 40);
            image.GetRealRect();
        }
    }
}

// A blur limited by the picture's size makes a smaller shadow picture; it
// is still centred on the picture, not moved by the blur asked for.
TEST(WebImageDrawing, LimitedShadowStaysCentred)
{
    REQUIRE_DISPLAY();
    RedPicture site(100, 80, wxRect(100, 60, 100, 80));
    CWebImage& image = site.image;
    image.ShadowEnabled = true;
    image.ShadowBlur = 60;
    const wxImage painted = PaintImage(image, 320, 220);
    // Equally far left and right of the picture, the shadow is equally dark.
    for (int distance : {5, 20, 40})
    {
        const wxColour left = PixelAt(painted, 100 - distance, 100);
        const wxColour right = PixelAt(painted, 199 + distance, 100);
        EXPECT_TRUE(ColourNear(left, right, 3)) << distance;
        EXPECT_TRUE(IsDarkerThanWhite(left)) << distance;
    }
}

TEST(WebImageDrawing, PreviewCopyOfTheWorkingPicture)
{
    REQUIRE_DISPLAY();
    RedPicture site(12, 6, wxRect(0, 0, 12, 6));
    CZelvanImage preview;
    EXPECT_FALSE(site.image.Clone(preview));
    PaintImage(site.image, 20, 10);
    ASSERT_TRUE(site.image.Clone(preview));
    EXPECT_EQ(preview.Image.GetWidth(), 12);
    EXPECT_EQ(PixelAt(preview.Image.Image, 1, 1), Red);
    // A copy: changing it leaves the object's picture alone.
    preview.Image.Negative();
    EXPECT_EQ(PixelAt(site.image.WorkingImage.Image.Image, 1, 1), Red);
}
