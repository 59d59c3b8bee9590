/*
 * Bends the levels along a sine wave, tabulated once and shared by the three channels.
 */
#include "imaging/ImagePsychedelic.h"

#include <cmath>

CImageEx::CImagePsychedelic::CImagePsychedelic(int amount, int frequency)
{
    const double pi = 3.1415927410125732;
    for (int i = 0; i < 256; ++i)
    {
        const double s = std::sin((i / 255.0) * 2 * pi * frequency / 10);
        // Scaling by the room left on each side means that at amount 100 a sine of -1 reaches 0
        // and +1 reaches 255.
        const double t = s < 0 ? i * s : (255 - i) * s;
        const double v = i + amount * t / 100;
        m_table[i] = v < 0 ? 0 : (v > 255 ? 255 : static_cast<unsigned char>(static_cast<int>(v)));
    }
}

void CImageEx::CImagePsychedelic::ProcessPixel(unsigned char* source, unsigned char*, int x, int y)
{
    unsigned char* p = source + (static_cast<size_t>(y) * m_width + x) * 3;
    p[0] = m_table[p[0]];
    p[1] = m_table[p[1]];
    p[2] = m_table[p[2]];
}
