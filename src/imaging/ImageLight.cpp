/*
 * Works out the result for all 256 levels once in the constructor, so that a pixel costs three
 * table lookups.
 */
#include "imaging/ImageLight.h"

#include <cmath>

CImageEx::CImageLight::CImageLight(long brightness, long contrast)
{
    const float factor = (static_cast<float>(contrast) + 100) / 100;
    for (int i = 0; i < 256; ++i)
    {
        // Contrast stretches around level 128: brightness 10 and contrast 50 take level 100 to 138
        // - 28 * 1.5 = 96.
        float v = (static_cast<float>(brightness) + 128) + static_cast<float>(i - 128) * factor;
        // Limited before the conversion, so that huge values stay defined.
        v = std::fmax(-1.0f, std::fmin(256.0f, v));
        m_table[i] = static_cast<unsigned char>(ClampByte(static_cast<int>(v)));
    }
}

void CImageEx::CImageLight::ProcessPixel(unsigned char* source, unsigned char*, int x, int y)
{
    unsigned char* p = source + (static_cast<size_t>(y) * m_width + x) * 3;
    p[0] = m_table[p[0]];
    p[1] = m_table[p[1]];
    p[2] = m_table[p[2]];
}
