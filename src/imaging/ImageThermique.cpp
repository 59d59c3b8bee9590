/*
 * Zeroes the other two channels in place when one is strictly largest; a tie such as 90, 90, 10
 * changes nothing.
 */
#include "imaging/ImageThermique.h"

void CImageEx::CImageThermique::ProcessPixel(unsigned char* source, unsigned char*, int x, int y)
{
    unsigned char* p = source + (static_cast<size_t>(y) * m_width + x) * 3;
    for (int c = 0; c < 3; ++c)
    {
        if (p[c] > p[(c + 1) % 3] && p[c] > p[(c + 2) % 3])
        {
            p[(c + 1) % 3] = 0;
            p[(c + 2) % 3] = 0;
            return;
        }
    }
}
