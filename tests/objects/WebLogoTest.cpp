// The text logo as a page object: its record byte by byte, size presets,
// assets and copies; its picture probed pixel by pixel (background, border
// marks, aligned text, shadow, reflection); the published PNG against the
// canvas drawing; its fragment and CSS as exact text.

#include "editor/EditorTestSite.h"
#include "objects/images/ImageTestSupport.h"
#include "support/ArchiveBytes.h"
#include "support/PixelProbe.h"
#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "foundation/Geometry.h"
#include "objects/graphics/WebLogo.h"
#include "objects/graphics/WebShape.h"

#include <wx/dcmemory.h>
#include <wx/file.h>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

namespace
{
const wxColour LogoRed(255, 0, 0);
const wxColour LogoBlue(0, 0, 255);
const wxColour LogoWhite(255, 255, 255);

// The logo's own part of the record, after the base record.
ArchiveBytes::Bytes LogoOwnRecord(const CWebLogo& l)
{
    using namespace ArchiveBytes;
    Bytes b;
    PutString(b, l.LogoText);
    PutBool(b, false);
    PutInt(b, 0);
    PutString(b, l.FontName);
    PutInt(b, l.FontSize);
    PutBool(b, l.Bold);
    PutBool(b, l.Italic);
    PutBool(b, l.Underline);
    PutColour(b, l.TextColor);
    PutInt(b, l.TextAlignH);
    PutInt(b, l.TextAlignV);
    PutInt(b, l.TextOffsetX);
    PutInt(b, l.TextOffsetY);
    PutInt(b, l.SizePreset);
    PutString(b, l.LogoBackgroundImage);
    PutString(b, l.ImageName);
    PutInt(b, l.FillKind);
    PutInt(b, l.ImageStyle);
    PutInt(b, l.GradientStyle);
    PutColour(b, l.GradientColor);
    PutColour(b, l.LogoBorderColor);
    PutInt(b, l.BorderOffset);
    PutInt(b, l.LogoBorderWidth);
    PutInt(b, l.LogoBorderStyle);
    PutBool(b, l.ShadowEnabled);
    PutInt(b, l.TextShadowOffsetX);
    PutInt(b, l.TextShadowOffsetY);
    PutInt(b, l.ShadowOpacity);
    PutColour(b, l.ShadowColor);
    PutInt(b, l.ShadowBlur);
    PutBool(b, l.ReflectionEnabled);
    PutInt(b, l.ReflectionAmount);
    PutInt(b, l.ReflectionOffset);
    PutString(b, l.GradientName);
    PutInt(b, l.LogoPatternStyle);
    PutString(b, l.Link);
    PutString(b, l.LinkTarget);
    PutString(b, l.LinkTitle);
    return b;
}

void LogoFillEveryField(CWebLogo& l)
{
    l.LogoText = wxString::FromUTF8("Caf\xC3\xA9 \"Logo\"");
    l.FontName = "DejaVu Sans";
    l.FontSize = 30;
    l.Bold = true;
    l.Italic = true;
    l.Underline = true;
    l.TextColor = wxColour(1, 2, 3);
    l.TextAlignH = 2;
    l.TextAlignV = 0;
    l.TextOffsetX = 11;
    l.TextOffsetY = 12;
    l.SizePreset = 2;
    l.ImageName = "img0004.png";
    l.FillKind = CWebLogo::FillPattern;
    l.ImageStyle = 1;
    l.GradientStyle = 14;
    l.GradientColor = wxColour(4, 5, 6);
    l.LogoBorderColor = wxColour(7, 8, 9);
    l.BorderOffset = 3;
    l.LogoBorderWidth = 2;
    l.LogoBorderStyle = CWebLogo::BorderDash;
    l.ShadowEnabled = true;
    l.TextShadowOffsetX = -4;
    l.TextShadowOffsetY = 5;
    l.ShadowOpacity = 200;
    l.ShadowColor = wxColour(10, 11, 12);
    l.ShadowBlur = 9;
    l.ReflectionEnabled = true;
    l.ReflectionAmount = 70;
    l.ReflectionOffset = -3;
    l.GradientName = "Sunset";
    l.LogoPatternStyle = 40;
    l.Link = "http://example.com/";
    l.LinkTarget = "_blank";
    l.LinkTitle = "Home";
}

// A logo on the page "index" of a document of its own.
struct LogoSite
{
    explicit LogoSite(const wxRect& rect = wxRect(10, 20, 200, 60))
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        logo = new CWebLogo(rect);
        doc.Add(page, logo);
        logo->Name = "Logo1";
    }
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    CWebLogo* logo = nullptr; // owned by the page
};

// The logo drawn where it stands on a white picture of the size.
wxImage LogoPaint(CWebLogo& logo, int width, int height)
{
    return PaintOnWhite(width, height, [&](wxDC& dc) { logo.Draw(&dc); });
}

// A plain white logo with no border, to look at one part alone.
void LogoPlain(CWebLogo& logo)
{
    logo.FillKind = CWebLogo::FillSolid;
    logo.BackgroundColor = LogoWhite;
    logo.LogoBorderWidth = 0;
    logo.LogoText.clear();
}

// The rectangle of the pixels that are not white; empty when none is.
wxRect LogoInk(const wxImage& image, const wxRect& within)
{
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = within.y; y < within.GetBottom() + 1; ++y)
        for (int x = within.x; x < within.GetRight() + 1; ++x)
            if (PixelAt(image, x, y) != LogoWhite)
            {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    return left == INT_MAX ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

#define EXPECT_FRAGMENT(actual, expected) \
    EXPECT_EQ(std::string((actual).utf8_str()), std::string(wxString(expected).utf8_str()))
} // namespace

TEST(WebLogo, RegisteredWithItsDefaults)
{
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByClassName("CWebLogo");
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ToolID, 16024);
    EXPECT_EQ(kind->TypeName, "Logo");
    EXPECT_EQ(kind->ImageIndex, 22);

    CWebLogo logo;
    EXPECT_EQ(logo.GetName(), "Logo");
    EXPECT_EQ(logo.GetImageIndex(), 22);
    EXPECT_FALSE(logo.UseDIV());
    EXPECT_FALSE(logo.Rotatable);
    EXPECT_EQ(logo.LogoText, "Welcome to my web site!");
    EXPECT_EQ(logo.FontName, "Arial");
    EXPECT_EQ(logo.FontSize, 24);
    EXPECT_EQ(logo.TextColor, wxColour(175, 184, 199));
    EXPECT_EQ(logo.TextAlignH, 1);
    EXPECT_EQ(logo.TextAlignV, 1);
    EXPECT_EQ(logo.FillKind, CWebLogo::FillGradient);
    EXPECT_EQ(logo.GradientStyle, 9);
    EXPECT_EQ(logo.BackgroundColor, wxColour(217, 222, 229));
    EXPECT_EQ(logo.GradientColor, wxColour(243, 245, 248));
    EXPECT_EQ(logo.LogoBorderColor, wxColour(175, 184, 199));
    EXPECT_EQ(logo.LogoBorderWidth, 1);
    EXPECT_EQ(logo.ShadowBlur, 4);
    EXPECT_EQ(logo.ShadowOpacity, 100);
    EXPECT_EQ(logo.ReflectionAmount, 50);
    EXPECT_FALSE(logo.ShadowEnabled);
    EXPECT_FALSE(logo.ReflectionEnabled);
    EXPECT_EQ(logo.HorizontalAlign, 0);
    EXPECT_EQ(logo.VerticalAlign, 0);
    EXPECT_TRUE(logo.RefreshCache);
    EXPECT_EQ(CWebLogo::g_szPatterns[0], "5%");
    EXPECT_EQ(CWebLogo::g_szPatterns[47], "Solid diamond");
}

TEST(WebLogo, RecordOfThirtyEightValues)
{
    REQUIRE_DISPLAY();
    CWebLogo logo(wxRect(5, 6, 234, 60));
    LogoFillEveryField(logo);
    const ArchiveBytes::Bytes stored = StoreRecord(logo);
    const ArchiveBytes::Bytes own = LogoOwnRecord(logo);
    ASSERT_GE(stored.size(), own.size());
    EXPECT_TRUE(std::equal(own.begin(), own.end(), stored.end() - own.size()));

    CWebLogo back;
    ASSERT_TRUE(LoadRecord(stored, back));
    EXPECT_EQ(LogoOwnRecord(back), own);
    EXPECT_EQ(back.Rect, wxRect(5, 6, 234, 60));

    // The logo's copies of the base's gradient fields come later and win.
    const ArchiveBytes::Bytes base(stored.begin(), stored.end() - own.size());
    CWebLogo other(wxRect(5, 6, 234, 60));
    LogoFillEveryField(other);
    other.GradientStyle = 3;
    other.GradientColor = wxColour(200, 201, 202);
    other.GradientName = "Own";
    other.ShadowColor = wxColour(90, 91, 92);
    other.ShadowOpacity = 25;
    ArchiveBytes::Bytes crafted = base;
    ArchiveBytes::Append(crafted, LogoOwnRecord(other));
    CWebLogo read;
    ASSERT_TRUE(LoadRecord(crafted, read));
    EXPECT_EQ(read.GradientStyle, 3);
    EXPECT_EQ(read.GradientColor, wxColour(200, 201, 202));
    EXPECT_EQ(read.GradientName, "Own");
    EXPECT_EQ(read.ShadowColor, wxColour(90, 91, 92));
    EXPECT_EQ(read.ShadowOpacity, 25);

    // The same bytes whatever the body version.
    for (int version : {120, 200})
    {
        CWebLogo versioned;
        EXPECT_TRUE(LoadRecord(StoreRecord(logo, version), versioned, version)) << version;
        EXPECT_EQ(LogoOwnRecord(versioned), own) << version;
    }

    // Cut short anywhere in the logo's part: false.
    for (size_t cut : {size_t(1), own.size() / 2, own.size() - 1})
    {
        const ArchiveBytes::Bytes shortRecord(stored.begin(), stored.end() - cut);
        CWebLogo partial;
        EXPECT_FALSE(LoadRecord(shortRecord, partial)) << cut;
    }
}

TEST(WebLogo, SizePresetsAssetsAndCopies)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* logo = site.Add(new CWebLogo(wxRect(10, 10, 100, 40)));
    struct Case
    {
        int preset;
        wxRect asked;
        wxRect result;
    };
    const Case cases[] = {
        {0, {10, 10, 300, 300}, {10, 10, 300, 300}},
        {1, {20, 10, 300, 300}, {20, 10, 468, 60}},
        {2, {20, 10, 300, 300}, {20, 10, 234, 60}},
        {3, {20, 10, 300, 300}, {20, 10, 392, 72}},
        // A preset no inspector offers, from a file: free size.
        {7, {30, 30, 120, 50}, {30, 30, 120, 50}},
        {-1, {30, 30, 130, 50}, {30, 30, 130, 50}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.preset);
        logo->SizePreset = c.preset;
        logo->AssetsModified = false;
        const wxSize before = logo->Rect.GetSize();
        logo->MoveTo(c.asked, site.view);
        EXPECT_EQ(logo->Rect, c.result);
        EXPECT_EQ(logo->AssetsModified, before != c.result.GetSize());
    }
    // A move keeps the assets as they are.
    logo->AssetsModified = false;
    logo->MoveTo(wxRect(40, 40, 130, 50), site.view);
    EXPECT_EQ(logo->Rect, wxRect(40, 40, 130, 50));
    EXPECT_FALSE(logo->AssetsModified);

    // Assets: the background image first, then the linked file.
    EXPECT_EQ(logo->GetAssetCount(), 0);
    logo->Link = "file:///docs/a.pdf";
    EXPECT_EQ(logo->GetAssetCount(), 1);
    EXPECT_EQ(logo->GetAssetFileName(0), "/docs/a.pdf");
    logo->LogoBackgroundImage = "/pictures/back.png";
    EXPECT_EQ(logo->GetAssetCount(), 2);
    EXPECT_EQ(logo->GetAssetFileName(0), "/pictures/back.png");
    EXPECT_EQ(logo->GetAssetFileName(1), "/docs/a.pdf");
    wxString moved = "/moved/b.pdf";
    logo->BackgroundPicture = wxImage(2, 2);
    logo->AssetsModified = false;
    logo->SetAssetFileName(1, moved);
    EXPECT_EQ(logo->Link, "file:///moved/b.pdf");
    EXPECT_TRUE(logo->AssetsModified);
    EXPECT_FALSE(logo->BackgroundPicture.IsOk());
    wxString picture = "/moved/back.png";
    logo->SetAssetFileName(0, picture);
    EXPECT_EQ(logo->LogoBackgroundImage, picture);
    wxString url = "http://example.com/";
    logo->SetURL(2, url);
    EXPECT_EQ(logo->GetURLCount(), 1);
    EXPECT_EQ(logo->GetURL(3), url);

    // A copy has every field but the picture name.
    LogoFillEveryField(*logo);
    logo->ImageName = "img0042.png";
    auto* copy = static_cast<CWebLogo*>(logo->Clone(&site.doc, site.item));
    EXPECT_FALSE(copy->ImageName.empty()); // a picture of its own
    EXPECT_NE(copy->ImageName, logo->ImageName);
    copy->ImageName = logo->ImageName;
    EXPECT_EQ(LogoOwnRecord(*copy), LogoOwnRecord(*logo));
    EXPECT_EQ(copy->Name, logo->Name);
    EXPECT_EQ(copy->ObjectID, logo->ObjectID);
    // Without a document a copy has no name; a name is given when the
    // first page is generated.
    std::unique_ptr<CWebLogo> loose(static_cast<CWebLogo*>(logo->Clone(nullptr, nullptr)));
    EXPECT_EQ(loose->ImageName, "");
    wxArrayString names;
    copy->GetGeneratedImageNames(names);
    ASSERT_EQ(names.GetCount(), 1u);
    EXPECT_EQ(names[0], copy->ImageName);
    const wxString before = copy->ImageName;
    copy->ResetUniqueName();
    EXPECT_FALSE(copy->ImageName.empty());
    EXPECT_NE(copy->ImageName, before);
}

TEST(WebLogo, BackgroundAndBorderMarks)
{
    REQUIRE_DISPLAY();
    // A new logo: the gradient of style 9 from the fill colour at the top and
    // bottom to the second colour in the middle, with its 1-pixel border.
    CWebLogo logo(wxRect(10, 10, 100, 100));
    logo.LogoText.clear();
    logo.BackgroundColor = LogoRed;
    logo.GradientColor = LogoBlue;
    wxImage image = LogoPaint(logo, 130, 130);
    EXPECT_TRUE(ColourNear(PixelAt(image, 60, 12), LogoRed, 24));
    EXPECT_TRUE(ColourNear(PixelAt(image, 60, 59), LogoBlue, 24));
    EXPECT_TRUE(ColourNear(PixelAt(image, 60, 107), LogoRed, 24));
    EXPECT_EQ(PixelAt(image, 60, 10), wxColour(175, 184, 199)); // the border on the box's edge
    EXPECT_EQ(PixelAt(image, 10, 60), wxColour(175, 184, 199));
    EXPECT_EQ(PixelAt(image, 9, 60), LogoWhite);
    EXPECT_EQ(PixelAt(image, 110, 60), LogoWhite);

    // Fill kind Image without a picture: the fill colour only.
    logo.FillKind = CWebLogo::FillImage;
    logo.LogoBorderWidth = 0;
    EXPECT_EQ(PixelAt(LogoPaint(logo, 130, 130), 60, 59), LogoRed);

    // Discs of 2 by 2 from (x + 5, y + 5) every 4 pixels; the side columns
    // start at y + 9.
    LogoPlain(logo);
    logo.LogoBorderColor = LogoBlue;
    logo.LogoBorderStyle = CWebLogo::BorderDisc;
    logo.LogoBorderWidth = 2;
    logo.BorderOffset = 5;
    image = LogoPaint(logo, 130, 130);
    for (const wxPoint& p : {wxPoint(15, 15), wxPoint(19, 15), wxPoint(23, 15), wxPoint(15, 19), wxPoint(15, 23),
                             wxPoint(103, 19), wxPoint(15, 102)})
        EXPECT_NE(PixelAt(image, p.x, p.y), LogoWhite) << p.x << "," << p.y;
    for (const wxPoint& p : {wxPoint(17, 15), wxPoint(21, 15), wxPoint(15, 17), wxPoint(14, 15), wxPoint(60, 60)})
        EXPECT_EQ(PixelAt(image, p.x, p.y), LogoWhite) << p.x << "," << p.y;

    // Dashes of width 3: 9 by 3 on the rows every 12 pixels, 3 by 9 on the
    // columns from y + 6.
    logo.LogoBorderStyle = CWebLogo::BorderDash;
    logo.LogoBorderWidth = 3;
    logo.BorderOffset = 0;
    image = LogoPaint(logo, 130, 130);
    ExpectPixels(image, {{10, 10, LogoBlue},  {18, 12, LogoBlue},  {19, 11, LogoWhite}, {21, 11, LogoWhite},
                         {22, 10, LogoBlue},  {30, 12, LogoBlue},  {10, 13, LogoWhite}, {10, 16, LogoBlue},
                         {12, 24, LogoBlue},  {11, 25, LogoWhite}, {10, 28, LogoBlue},  {107, 16, LogoBlue},
                         {22, 106, LogoBlue}, {22, 108, LogoBlue}, {22, 105, LogoWhite}, {22, 109, LogoWhite}});

    // Squares and circles share the discs' places; a width of 0 draws none.
    logo.LogoBorderStyle = CWebLogo::BorderSquare;
    logo.LogoBorderWidth = 2;
    ExpectPixels(LogoPaint(logo, 130, 130), {{10, 10, LogoBlue}, {11, 11, LogoBlue}, {12, 10, LogoWhite}});
    logo.LogoBorderWidth = 0;
    EXPECT_EQ(LogoInk(LogoPaint(logo, 130, 130), wxRect(0, 0, 130, 130)), wxRect());
}

TEST(WebLogo, TextAlignedInItsBox)
{
    REQUIRE_DISPLAY();
    CWebLogo logo(wxRect(10, 10, 300, 100));
    LogoPlain(logo);
    logo.LogoText = "HIH";
    logo.TextColor = wxColour(0, 0, 0);
    const wxSize extent = logo.MeasureText(logo.LogoText);
    ASSERT_GT(extent.x, 10);
    struct Case
    {
        int h;
        int v;
        int offsetX;
        int offsetY;
        wxRect area;   // where the ink must lie
    };
    const Case cases[] = {
        {0, 0, 10, 5, {20, 15, extent.x, extent.y}},
        {2, 2, 10, 5, {310 - 10 - extent.x, 110 - 5 - extent.y, extent.x, extent.y}},
        {1, 1, 0, 0, {10 + (300 - extent.x) / 2 - 1, 10 + (100 - extent.y) / 2 - 1, extent.x + 2, extent.y + 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.h);
        logo.TextAlignH = c.h;
        logo.TextAlignV = c.v;
        logo.TextOffsetX = c.offsetX;
        logo.TextOffsetY = c.offsetY;
        const wxRect ink = LogoInk(LogoPaint(logo, 330, 130), wxRect(0, 0, 330, 130));
        ASSERT_FALSE(ink.IsEmpty());
        EXPECT_TRUE(c.area.Contains(ink)) << ink.x << "," << ink.y << " " << ink.width << "x" << ink.height;
        EXPECT_GT(ink.width, extent.x / 2);
    }

    // Where a picture's text meets the label's text.
    wxRect at;
    const wxRect box(100, 50, 200, 80);
    logo.AlignRect(0, 0, 50, 30, box, at, 6);
    EXPECT_EQ(at.GetPosition(), wxPoint(94, 44));
    logo.AlignRect(2, 2, 50, 30, box, at, 6);
    EXPECT_EQ(at.GetPosition(), wxPoint(100 + 200 - 50 + 6, 50 + 80 - 30 + 6));
    logo.AlignRect(1, 1, 51, 31, box, at, 6);
    EXPECT_EQ(at.GetPosition(), wxPoint(100 + 74, 50 + 24));
}

TEST(WebLogo, ShadowMarginOffsetAndSharpness)
{
    REQUIRE_DISPLAY();
    CWebLogo logo(wxRect(10, 10, 300, 100));
    LogoPlain(logo);
    logo.LogoText = "I";
    logo.TextAlignH = 0;
    logo.TextAlignV = 0;
    const wxSize extent = logo.MeasureText(logo.LogoText);
    wxImage coverage;
    logo.DrawText(coverage, logo.LogoText, 0);
    ASSERT_TRUE(coverage.IsOk());
    ASSERT_EQ(coverage.GetSize(), extent);

    // Blur 0 and 1: sharp, the coverage doubled at opacity 100 and kept at 50.
    for (int blur : {0, 1})
        for (int opacity : {100, 50})
        {
            SCOPED_TRACE(blur * 1000 + opacity);
            logo.ShadowBlur = blur;
            logo.ShadowOpacity = opacity;
            logo.ShadowColor = LogoRed;
            logo.RenderShadow(logo.LogoText);
            // The margin is Round(1.5 x blur): 0, then 2.
            const int m = logo.GetShadowMargin();
            EXPECT_EQ(m, blur * 2);
            ASSERT_EQ(logo.ShadowPicture.GetSize(), extent + wxSize(2 * m, 2 * m));
            for (int y = 0; y < extent.y; ++y)
                for (int x = 0; x < extent.x; ++x)
                {
                    const int a = coverage.GetAlpha(x, y);
                    ASSERT_EQ(logo.ShadowPicture.GetAlpha(x + m, y + m), std::min(255, a * opacity / 50)) << x << "," << y;
                }
            EXPECT_EQ(PixelAt(logo.ShadowPicture, m, m), LogoRed);
        }

    // Blur 4: a margin of 6 around the text, soft.
    logo.ShadowBlur = 4;
    logo.ShadowOpacity = 100;
    logo.RenderShadow(logo.LogoText);
    EXPECT_EQ(logo.GetShadowMargin(), 6);
    EXPECT_EQ(logo.ShadowPicture.GetSize(), extent + wxSize(12, 12));
    int soft = 0;
    for (int y = 0; y < logo.ShadowPicture.GetHeight(); ++y)
        for (int x = 0; x < logo.ShadowPicture.GetWidth(); ++x)
            if (logo.ShadowPicture.GetAlpha(x, y) > 0 && logo.ShadowPicture.GetAlpha(x, y) < 255)
                ++soft;
    EXPECT_GT(soft, extent.y);

    // Drawn: a sharp red shadow 20 pixels right of the white text, solid
    // where the glyph covers half a pixel or more (opacity 100 doubles it).
    logo.ShadowEnabled = true;
    logo.ShadowBlur = 0;
    logo.ShadowOpacity = 100;
    logo.TextColor = LogoWhite;
    logo.TextShadowOffsetX = 20;
    logo.TextShadowOffsetY = 3;
    logo.RefreshCache = true;
    const wxImage image = LogoPaint(logo, 330, 130);
    int checked = 0;
    for (int y = 0; y < extent.y; ++y)
        for (int x = 0; x < extent.x; ++x)
            if (coverage.GetAlpha(x, y) >= 128)
            {
                EXPECT_EQ(PixelAt(image, 10 + x + 20, 10 + y + 3), LogoRed) << x << "," << y;
                ++checked;
            }
    EXPECT_GT(checked, 10);
    EXPECT_FALSE(logo.RefreshCache);

    // Right aligned with an offset of (3, 3): under the text, right and down.
    logo.TextAlignH = 2;
    logo.TextAlignV = 2;
    logo.TextShadowOffsetX = 3;
    logo.TextShadowOffsetY = 3;
    logo.TextOffsetX = 0;
    logo.TextColor = wxColour(0, 0, 0);
    const wxImage right = LogoPaint(logo, 330, 130);
    const wxPoint origin(310 - extent.x, 110 - extent.y);
    int red = 0;
    for (int y = 0; y + 3 < extent.y; ++y)
        for (int x = 0; x + 3 < extent.x; ++x)
            if (coverage.GetAlpha(x, y) >= 128 && coverage.GetAlpha(x + 3, y + 3) == 0 && origin.x + x + 3 < 310 &&
                origin.y + y + 3 < 110)
            {
                EXPECT_EQ(PixelAt(right, origin.x + x + 3, origin.y + y + 3), LogoRed) << x << "," << y;
                ++red;
            }
    EXPECT_GT(red, 0);

    // A changed text renders the pictures again, the flag aside.
    logo.LogoText = "II";
    const int before = logo.ShadowPicture.GetWidth();
    LogoPaint(logo, 330, 130);
    EXPECT_GT(logo.ShadowPicture.GetWidth(), before);

    // No picture for an empty text; a huge blur from a file makes none.
    logo.LogoText.clear();
    logo.ShadowBlur = 0;
    logo.RenderShadow(logo.LogoText);
    EXPECT_FALSE(logo.ShadowPicture.IsOk());
    logo.LogoText = "I";
    logo.ShadowBlur = INT_MAX;
    logo.RenderShadow(logo.LogoText);
    EXPECT_FALSE(logo.ShadowPicture.IsOk());
    logo.RefreshCache = true;
    LogoPaint(logo, 330, 130);
}

TEST(WebLogo, FadingReflection)
{
    REQUIRE_DISPLAY();
    CWebLogo logo(wxRect(10, 10, 300, 100));
    LogoPlain(logo);
    logo.LogoText = "Hg";
    logo.TextColor = LogoBlue;
    logo.ReflectionAmount = 100;
    wxImage coverage;
    logo.DrawText(coverage, logo.LogoText, 0);
    ASSERT_TRUE(coverage.IsOk());
    logo.RenderReflection(logo.LogoText);
    const wxImage& r = logo.ReflectionPicture;
    ASSERT_EQ(r.GetSize(), coverage.GetSize());
    const int h = r.GetHeight();
    // Mirrored: row i holds the text's row h - 1 - i, faded by its place.
    for (int i : {0, h / 3, h / 2, h - 1})
        for (int x = 0; x < r.GetWidth(); ++x)
        {
            const int source = h - 1 - i;
            const double factor = (source * (100.0 / h)) / 255.0;
            EXPECT_EQ(r.GetAlpha(x, i), std::min(255, Round(coverage.GetAlpha(x, source) * factor))) << x << "," << i;
        }
    EXPECT_EQ(PixelAt(r, 0, 0), LogoBlue);

    // Drawn with Top alignment from the row below the text; at most 39
    // percent strong.
    logo.ReflectionEnabled = true;
    logo.TextAlignV = 0;
    logo.TextAlignH = 0;
    logo.RefreshCache = true;
    const wxImage image = LogoPaint(logo, 330, 130);
    const wxRect below = LogoInk(image, wxRect(10, 10 + h, 300, h));
    ASSERT_FALSE(below.IsEmpty());
    for (int y = below.y; y < below.GetBottom(); ++y)
        for (int x = below.x; x < below.GetRight(); ++x)
            EXPECT_GE(image.GetRed(x, y), 150) << x << "," << y;
    // Bottom alignment: clipped away below the text box.
    logo.TextAlignV = 2;
    logo.Rect = wxRect(10, 10, 300, 40);
    const wxImage clipped = LogoPaint(logo, 330, 130);
    EXPECT_TRUE(LogoInk(clipped, wxRect(0, 50, 330, 80)).IsEmpty());
}

// A device that shows only a window of the logo, plain or scaled, gets the
// pixels a drawing of the whole logo has there: the shadow and the
// reflection are drawn from the part of their pictures the device shows.
TEST(WebLogo, AWindowOfTheLogoIsDrawnAsTheWholeLogoThere)
{
    REQUIRE_DISPLAY();
    CWebLogo logo(wxRect(10, 10, 200, 110));
    LogoPlain(logo);
    logo.LogoText = "Wg";
    logo.FontSize = 36;
    logo.TextColor = LogoBlue;
    logo.TextAlignH = 0;
    logo.TextAlignV = 0;
    logo.ShadowEnabled = true;
    logo.ShadowColor = LogoRed;
    logo.ShadowBlur = 3;
    logo.TextShadowOffsetX = 9;
    logo.TextShadowOffsetY = 7;
    logo.ReflectionEnabled = true;
    logo.ReflectionAmount = 100;
    struct Case
    {
        double scale;
        wxRect window;  // in device pixels of the whole drawing
    };
    const Case cases[] = {
        {1, wxRect(25, 20, 40, 30)},   // inside the shadow and the text
        {1, wxRect(15, 50, 70, 60)},   // the lower shadow and the reflection
        {2, wxRect(50, 40, 90, 70)},   // scaled
        {2, wxRect(30, 110, 120, 90)}, // scaled, the reflection
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", window at " << c.window.x << "," << c.window.y);
        const int width = int(230 * c.scale), height = int(130 * c.scale);
        const wxImage whole = PaintOnWhite(width, height, [&](wxDC& dc) {
            dc.SetUserScale(c.scale, c.scale);
            logo.Draw(&dc);
        });
        const wxImage part = PaintOnWhite(c.window.width, c.window.height, [&](wxDC& dc) {
            dc.SetDeviceOrigin(-c.window.x, -c.window.y);
            dc.SetUserScale(c.scale, c.scale);
            logo.Draw(&dc);
        });
        const wxImage expected = whole.GetSubImage(c.window);
        ASSERT_EQ(part.GetSize(), expected.GetSize());
        int differing = 0, inked = 0;
        for (int y = 0; y < part.GetHeight(); ++y)
            for (int x = 0; x < part.GetWidth(); ++x)
            {
                differing += PixelAt(part, x, y) != PixelAt(expected, x, y);
                inked += PixelAt(expected, x, y) != LogoWhite;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(inked, 0) << "the window shows nothing of the logo";
    }
}

TEST(WebLogo, PublishedPngIsTheCanvasDrawing)
{
    REQUIRE_DISPLAY();
    PictureBytes::EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-logo-publish"};
    wxString folder = out.W();
    LogoSite site(wxRect(30, 40, 240, 70));
    CWebLogo& logo = *site.logo;
    logo.LogoText = "Logo Wg";
    logo.TextColor = wxColour(20, 60, 160);
    logo.LogoBorderStyle = CWebLogo::BorderDisc;
    logo.LogoBorderWidth = 3;
    logo.BorderOffset = 4;
    logo.ShadowEnabled = true;
    logo.TextShadowOffsetX = 3;
    logo.TextShadowOffsetY = 4;
    logo.ReflectionEnabled = true;
    logo.ReflectionAmount = 90;
    logo.TextAlignV = 0;
    logo.TextOffsetY = 4;

    const wxImage canvas = LogoPaint(logo, 300, 150).GetSubImage(wxRect(30, 40, 240, 70));
    ASSERT_TRUE(logo.CopyObjectSpecificFiles(folder, false));
    EXPECT_EQ(logo.ImageName, "img0001.png");
    EXPECT_EQ(logo.Rect, wxRect(30, 40, 240, 70));
    wxImage published;
    ASSERT_TRUE(published.LoadFile(out.W("images/img0001.png"), wxBITMAP_TYPE_PNG));
    ASSERT_EQ(published.GetSize(), wxSize(240, 70));
    int differing = 0;
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 240; ++x)
            if (PixelAt(published, x, y) != PixelAt(canvas, x, y))
                ++differing;
    EXPECT_EQ(differing, 0);

    // Only modified files: nothing at all while the assets are unchanged,
    // not even the linked file.
    ScratchFolder second{"orvelle-logo-modified"};
    wxString modifiedFolder = second.W();
    ScratchFolder docs{"orvelle-logo-docs"};
    {
        wxFile file(docs.W("report.pdf"), wxFile::write);
        ASSERT_TRUE(file.IsOpened());
        file.Write("pdf");
    }
    logo.Link = "file://" + docs.W("report.pdf");
    logo.AssetsModified = false;
    EXPECT_TRUE(logo.CopyObjectSpecificFiles(modifiedFolder, true));
    EXPECT_EQ(second.Count(), 0u);
    logo.AssetsModified = true;
    EXPECT_TRUE(logo.CopyObjectSpecificFiles(modifiedFolder, true));
    EXPECT_TRUE(wxFileExists(second.W("images/img0001.png")));
    EXPECT_TRUE(wxFileExists(second.W("files/report.pdf")));

    // Sizes that make no picture, and a folder that cannot be made, fail.
    for (const wxRect& bad : {wxRect(0, 0, 0, 40), wxRect(0, 0, INT_MAX, INT_MAX)})
    {
        LogoSite one(bad);
        EXPECT_FALSE(one.logo->CopyObjectSpecificFiles(folder, false));
    }
    {
        wxFile blocker(out.W("blocker"), wxFile::write);
        ASSERT_TRUE(blocker.IsOpened());
    }
    wxString blocked = out.W("blocker/site");
    LogoSite one;
    EXPECT_FALSE(one.logo->CopyObjectSpecificFiles(blocked, false));
}

TEST(WebLogo, FragmentAndCssAsExactText)
{
    REQUIRE_DISPLAY();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    LogoSite site;
    CWebLogo& logo = *site.logo;
    logo.LogoText = "Logo";
    const wxString style = "position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;";
    const wxString img = "<img src=\"images/img0001.png\" id=\"Logo1\" alt=\"Logo\"";
    // Placed on a site, the logo has its picture name before any page is
    // generated: generating a preview changes nothing of the site.
    EXPECT_EQ(logo.ImageName, "img0001.png");
    EXPECT_FRAGMENT(logo.GetHTMLCode(false), img + " style=\"" + style + "border-width:0;z-index:$Z_INDEX$;\">");
    EXPECT_EQ(logo.ImageName, "img0001.png");
    EXPECT_EQ(logo.GetCSS(), "");

    logo.Visible = false;
    EXPECT_FRAGMENT(logo.GetHTMLCode(false),
                    img + " style=\"" + style + "visibility:hidden;border-width:0;z-index:$Z_INDEX$;\">");
    logo.Visible = true;

    logo.Opacity = 50;
    EXPECT_EQ(logo.GetCSS(), "#Logo1\r\n{\r\n   opacity: 0.50;\r\n   -moz-opacity: 0.50;\r\n"
                             "   -khtml-opacity: 0.50;\r\n   filter: alpha(opacity=50);\r\n}\r\n");

    logo.Link = "http://example.com/?a=1&b=2";
    logo.LinkTarget = "_blank";
    logo.CustomStyleHTML = "margin:0;";
    logo.BeforeTagHTML = "<!--b-->";
    logo.InsideTagHTML = "data-x=\"1\"";
    logo.AfterTagHTML = "<!--a-->";
    EXPECT_FRAGMENT(logo.GetHTMLCode(false), "<!--b--><a href=\"http://example.com/?a=1&amp;b=2\" target=\"_blank\">" +
                                                 img + " style=\"" + style +
                                                 "border-width:0;z-index:$Z_INDEX$;margin:0;\" data-x=\"1\"></a><!--a-->");
    EXPECT_FRAGMENT(logo.GetHTMLCode(true),
                    "<a href=\"http://example.com/?a=1&amp;b=2\" target=\"_blank\">" + img + "></a>");
    logo.LinkTitle = "Go \"home\"";
    EXPECT_FRAGMENT(logo.GetHTMLCode(true), "<a href=\"http://example.com/?a=1&amp;b=2\" target=\"_blank\" "
                                            "title=\"Go &quot;home&quot;\">" + img + "></a>");

    // A local file: into its publish folder, the name encoded.
    logo.LinkTarget.clear();
    logo.LinkTitle.clear();
    logo.Link = "file:///docs/my report.pdf";
    EXPECT_FRAGMENT(logo.GetHTMLCode(true), "<a href=\"./files/my%20report.pdf\">" + img + "></a>");
    logo.Link.clear();
    EXPECT_FRAGMENT(logo.GetHTMLCode(true), img + ">");

    // Hostile text stays inside its attributes.
    logo.LogoText = wxString::FromUTF8("a\"b<c>&\xC3\xA9");
    logo.Name = "L\"><script>";
    logo.Link = "http://x/\"onmouseover=\"alert(1)";
    logo.LinkTarget = "t\"x";
    const wxString html = logo.GetHTMLCode(false);
    EXPECT_NE(html.Find("alt=\"a&quot;b&lt;c&gt;&amp;&#233;\""), wxNOT_FOUND);
    EXPECT_EQ(html.Find("<script>"), wxNOT_FOUND);
    EXPECT_EQ(html.Find("\"onmouseover"), wxNOT_FOUND);
    EXPECT_NE(html.Find("target=\"t&quot;x\""), wxNOT_FOUND);
    EXPECT_EQ(logo.GetCSS().Find("<"), wxNOT_FOUND);
}
