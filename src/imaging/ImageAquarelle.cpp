/*
 * Shifts a pixel by 5 * amount in place: down if all its channels are 121 or more, up if all are
 * 119 or less.
 */
#include "imaging/ImageAquarelle.h"

CImageEx::CImageAquarelle::CImageAquarelle(int amount) : m_amount(amount)
{
}

void CImageEx::CImageAquarelle::ProcessPixel(unsigned char* source, unsigned char*, int x, int y)
{
    unsigned char* p = source + (static_cast<size_t>(y) * m_width + x) * 3;
    long long d;
    if (p[0] >= 121 && p[1] >= 121 && p[2] >= 121)
        d = -5LL * m_amount;
    else if (p[0] <= 119 && p[1] <= 119 && p[2] <= 119)
        d = 5LL * m_amount;
    else
        return;
    // A channel that would leave 0 to 255 keeps its value instead of being clamped.
    for (int c = 0; c < 3; ++c)
        if (p[c] + d >= 0 && p[c] + d <= 255)
            p[c] = static_cast<unsigned char>(p[c] + d);
}
