/*
 * Takes a pixel to HSL, replaces lightness L by 255 - L and converts back in place, so 40 becomes
 * 215.
 */
#include "imaging/ImageInvertLuminance.h"

void CImageEx::CImageInvertLuminance::ProcessPixel(unsigned char* source, unsigned char*, int x, int y)
{
    unsigned char* p = source + (static_cast<size_t>(y) * m_width + x) * 3;
    const wxColour hsl = RGBtoHSL(wxColour(p[0], p[1], p[2]));
    const wxColour rgb = HSLtoRGB(wxColour(hsl.Red(), hsl.Green(), static_cast<unsigned char>(255 - hsl.Blue())));
    p[0] = rgb.Red();
    p[1] = rgb.Green();
    p[2] = rgb.Blue();
}
