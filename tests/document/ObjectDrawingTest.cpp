// Drawing helpers of page objects, probed on the pixels of memory bitmaps:
// tiled background images, placeholder icons, the text style's values and
// the box shadow.

#include "DocTestSupport.h"
#include "support/TestSupport.h"

#include "foundation/Style.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/imagpng.h>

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
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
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

TEST(ObjectDrawing, BackgroundFileName)
{
    CZelvanPageItem item;
    item.Name = "index";
    CZelvanObject object;
    object.PageItem = &item;
    object.Name = "Layer1";
    EXPECT_EQ(object.GetBackgroundFileName(), "index_Layer1_bkgrnd.png");
}
