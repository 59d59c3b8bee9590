/*
 * Fills two lookup tables in the constructor, then takes a pixel through HSL and back, swapping
 * hue and saturation for their table entries and leaving lightness alone.
 */
#include "imaging/ImageHueSaturation.h"

#include <algorithm>

CImageEx::CImageHueSaturation::CImageHueSaturation(int hue, int saturation)
{
    // Hue 100 gives shift 0 and hue 200 gives 180 * 255 / 360 = 127.
    const int shift = hue < 0 ? -127 : ((std::min(hue, 200) * 180 - 18000) / 100 * 255) / 360;
    const int k = saturation < 0 ? -255 : (std::min(saturation, 200) * 255 - 25500) / 100;
    // Saturation 100 gives step 255, which keeps j; 200 gives 510, which doubles it up to the
    // limit of 255.
    const int step = k + 255;
    for (int j = 0; j < 256; ++j)
    {
        // The shift stays within -127 to 127, so one correction by 255 brings h back into range.
        int h = j + shift;
        if (h < 0)
            h += 255;
        else if (h >= 256)
            h -= 255;
        m_hueTable[j] = h;
        m_saturationTable[j] = std::min(255, j * step / 255);
    }
}

void CImageEx::CImageHueSaturation::ProcessPixel(unsigned char* source, unsigned char*, int x, int y)
{
    unsigned char* p = source + (static_cast<size_t>(y) * m_width + x) * 3;
    const wxColour hsl = RGBtoHSL(wxColour(p[0], p[1], p[2]));
    const wxColour rgb = HSLtoRGB(wxColour(static_cast<unsigned char>(m_hueTable[hsl.Red()]),
                                           static_cast<unsigned char>(m_saturationTable[hsl.Green()]), hsl.Blue()));
    p[0] = rgb.Red();
    p[1] = rgb.Green();
    p[2] = rgb.Blue();
}
