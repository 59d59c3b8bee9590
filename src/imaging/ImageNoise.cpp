/*
 * Draws a separate random change for each channel, so the noise is coloured, and limits the sum to
 * a byte.
 */
#include "imaging/ImageNoise.h"

#include <cstdlib>

CImageEx::CImageNoise::CImageNoise(long amount) : m_amount(static_cast<int>(amount))
{
}

void CImageEx::CImageNoise::ProcessPixel(unsigned char* source, unsigned char*, int x, int y)
{
    unsigned char* p = source + (static_cast<size_t>(y) * m_width + x) * 3;
    for (int c = 0; c < 3; ++c)
    {
        const float fraction = static_cast<float>(std::rand()) * 4.656612873077393e-10f;
        // Amount 40 with fraction 0.75 adds 10.
        const double change = m_amount * (static_cast<double>(fraction) - 0.5);
        p[c] = static_cast<unsigned char>(ClampByte(p[c] + static_cast<int>(change)));
    }
}
