/*
 * Inverts channel values near 128 in place, each channel on its own.
 */
#include "imaging/ImageSolarize.h"

CImageEx::CImageSolarize::CImageSolarize(int band) : m_band(band)
{
}

void CImageEx::CImageSolarize::ProcessPixel(unsigned char* source, unsigned char*, int x, int y)
{
    unsigned char* p = source + (static_cast<size_t>(y) * m_width + x) * 3;
    for (int c = 0; c < 3; ++c)
    {
        const long long value = p[c];
        // With band 28, 100 becomes 155 and 99 stays.
        if (128LL - m_band <= value && value <= 128LL + m_band)
            p[c] = static_cast<unsigned char>(255 - p[c]);
    }
}
