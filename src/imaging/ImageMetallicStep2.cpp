/*
 * Maps channels through a table of alternately rising and falling grey bands, which the
 * constructor builds and then rotates by offset.
 */
#include "imaging/ImageMetallicStep2.h"

#include <cstring>

CImageEx::CImageMetallicStep2::CImageMetallicStep2(int levels, int offset)
{
    std::memset(m_table, 0, sizeof m_table);
    // At most 255 bands keeps the band width at 1 or more.
    const int n = levels < 1 ? 1 : (levels > 255 ? 255 : levels);
    const int band = 255 / n;
    int previous = 0;
    for (int k = 0; k < n; ++k)
    {
        const int end = previous + band;
        if (k % 2 == 0)
        {
            // The division drops its remainder, so with n = 2 the bands end at 127 and 254 and the
            // last entry is set by hand.
            m_table[255] = 255;
            MakeGradient(previous + 1, end, 0, 0, 0, 255, 255, 255, m_table, m_table, m_table);
        }
        else
        {
            m_table[255] = 0;
            MakeGradient(k * band, end, 255, 255, 255, 0, 0, 0, m_table, m_table, m_table);
        }
        previous = end;
    }
    // The rotation reads from a copy because it overwrites entries still to be moved; offset 10
    // sends entry 250 to 4.
    unsigned char copy[256];
    std::memcpy(copy, m_table, sizeof copy);
    for (int i = 0; i < 256; ++i)
    {
        long long index = static_cast<long long>(offset) + i;
        if (index < 0)
            index = -index;
        m_table[index % 256] = copy[i];
    }
}

void CImageEx::CImageMetallicStep2::ProcessPixel(unsigned char* source, unsigned char*, int x, int y)
{
    unsigned char* p = source + (static_cast<size_t>(y) * m_width + x) * 3;
    p[0] = m_table[p[0]];
    p[1] = m_table[p[1]];
    p[2] = m_table[p[2]];
}
