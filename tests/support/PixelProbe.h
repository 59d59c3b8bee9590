#pragma once

// Pixel probes for tests of painting code.

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstdlib>
#include <initializer_list>
#include <ostream>
#include <string>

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
