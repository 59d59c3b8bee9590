/*
 * Recolours a pixel in place: RGBtoHSL supplies its lightness, and HSLtoRGB combines that with the
 * fixed hue and saturation.
 */
#include "imaging/ImageColorize.h"

CImageEx::CImageColorize::CImageColorize(unsigned char hue, unsigned char saturation, int weight, bool full)
    : m_hue(hue), m_saturation(saturation), m_weight(weight), m_complement(256 - weight), m_full(full)
{
}

void CImageEx::CImageColorize::ProcessPixel(unsigned char* source, unsigned char*, int x, int y)
{
    unsigned char* p = source + (static_cast<size_t>(y) * m_width + x) * 3;
    const wxColour hsl = RGBtoHSL(wxColour(p[0], p[1], p[2]));
    const wxColour coloured = HSLtoRGB(wxColour(m_hue, m_saturation, hsl.Blue()));
    const int channels[3] = {coloured.Red(), coloured.Green(), coloured.Blue()};
    // Both weights add up to 256, hence the shift: 200 over 100 at weight 128 gives 150.
    for (int c = 0; c < 3; ++c)
        p[c] = static_cast<unsigned char>(m_full ? channels[c] : (channels[c] * m_weight + p[c] * m_complement) >> 8);
}
