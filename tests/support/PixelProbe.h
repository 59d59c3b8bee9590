#pragma once

// Pixel probes for tests of painting code.

#include "support/HeadlessBrowser.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/string.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string>

// What the browser's window shows, also saved to the file (to look at after
// a failure); an empty picture when it could not be taken or read.
inline wxImage BrowserShot(HeadlessBrowser& browser, const std::filesystem::path& file)
{
    wxImage shown;
    if (!browser.Screenshot(file) || !shown.LoadFile(file.string(), wxBITMAP_TYPE_PNG))
        return wxImage();
    return shown;
}

// Writes both pictures into the folder named by ORVELLE_KEEP_TEXT_PICTURES,
// when it is set, as NAME-canvas.png and NAME-browser.png, to look at a
// failure; true when it is set.
inline bool KeepPicturesToLookAt(const wxImage& canvas, const wxImage& shown, const wxString& name)
{
    const char* const keep = std::getenv("ORVELLE_KEEP_TEXT_PICTURES");
    if (!keep || !*keep)
        return false;
    canvas.SaveFile(wxString(keep) + "/" + name + "-canvas.png", wxBITMAP_TYPE_PNG);
    shown.SaveFile(wxString(keep) + "/" + name + "-browser.png", wxBITMAP_TYPE_PNG);
    return true;
}

// Readable colours in failure messages.
inline void PrintTo(const wxColour& colour, std::ostream* os)
{
    *os << (colour.IsOk() ? colour.GetAsString(wxC2S_CSS_SYNTAX).ToStdString() : std::string("invalid"));
}

// The colour of one pixel, without its alpha.
inline wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Each channel of actual within tolerance of expected's: edges, gradients
// and blending are the graphics library's own.
inline ::testing::AssertionResult ColourNear(const wxColour& actual, const wxColour& expected, int tolerance)
{
    if (std::abs(actual.Red() - expected.Red()) <= tolerance && std::abs(actual.Green() - expected.Green()) <= tolerance
        && std::abs(actual.Blue() - expected.Blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual.GetAsString(wxC2S_CSS_SYNTAX).utf8_str()
                                         << ", expected " << expected.GetAsString(wxC2S_CSS_SYNTAX).utf8_str();
}

// A white 24-bit bitmap of the size, painted by draw(wxDC&) through a memory
// DC, as an image.
template <typename Draw> wxImage PaintOnWhite(int width, int height, Draw draw)
{
    wxBitmap bitmap(width, height, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        draw(dc);
    }
    return bitmap.ConvertToImage();
}

// Two pictures alike to the byte; a failure names the first pixel that
// differs.
inline ::testing::AssertionResult SamePicture(const wxImage& actual, const wxImage& expected)
{
    if (actual.GetSize() != expected.GetSize())
        return ::testing::AssertionFailure() << "sizes differ";
    const unsigned char* a = actual.GetData();
    const unsigned char* e = expected.GetData();
    const size_t bytes = static_cast<size_t>(actual.GetWidth()) * actual.GetHeight() * 3;
    for (size_t i = 0; i < bytes; ++i)
        if (a[i] != e[i])
            return ::testing::AssertionFailure() << "first difference at pixel " << (i / 3) % actual.GetWidth()
                                                 << "," << (i / 3) / actual.GetWidth();
    return ::testing::AssertionSuccess();
}

// One pixel and the colour it should have.
struct PixelProbe
{
    int x;
    int y;
    wxColour colour;
};

// Checks every probe; a failure names the pixel.
inline void ExpectPixels(const wxImage& image, std::initializer_list<PixelProbe> probes)
{
    for (const PixelProbe& probe : probes)
        EXPECT_EQ(PixelAt(image, probe.x, probe.y), probe.colour) << "pixel " << probe.x << "," << probe.y;
}

// The share of differing drawn pixels (DifferingShare) a picture on the
// canvas may have against the browser's: glyph shapes and anti-aliasing are
// each renderer's own.
constexpr double BrowserAllowedShare = 0.012;

// Whether two colours are alike within what anti-aliasing changes.
inline bool PixelsAlike(const wxImage& a, int ax, int ay, const wxImage& b, int bx, int by)
{
    constexpr int tolerance = 60;
    return std::abs(a.GetRed(ax, ay) - b.GetRed(bx, by)) <= tolerance &&
           std::abs(a.GetGreen(ax, ay) - b.GetGreen(bx, by)) <= tolerance &&
           std::abs(a.GetBlue(ax, ay) - b.GetBlue(bx, by)) <= tolerance;
}

// The share of the area's drawn pixels (not white in one picture or the
// other) that have no alike pixel within one pixel in the other picture,
// either way round: a small part drawn wrong in a large box counts.
inline double DifferingShare(const wxImage& canvas, const wxImage& browser, const wxRect& area)
{
    auto unmatched = [&](const wxImage& from, const wxImage& to, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                const int tx = x + dx;
                const int ty = y + dy;
                if (tx >= 0 && ty >= 0 && tx < to.GetWidth() && ty < to.GetHeight() &&
                    PixelsAlike(from, x, y, to, tx, ty))
                    return false;
            }
        return true;
    };
    const auto drawn = [](const wxImage& image, int x, int y) {
        return image.GetRed(x, y) < 250 || image.GetGreen(x, y) < 250 || image.GetBlue(x, y) < 250;
    };
    int differing = 0;
    int inked = 0;
    for (int y = area.y; y < area.GetBottom() + 1; ++y)
        for (int x = area.x; x < area.GetRight() + 1; ++x)
        {
            if (unmatched(canvas, browser, x, y) || unmatched(browser, canvas, x, y))
                ++differing;
            if (drawn(canvas, x, y) || drawn(browser, x, y))
                ++inked;
        }
    return inked == 0 ? 0.0 : static_cast<double>(differing) / inked;
}
