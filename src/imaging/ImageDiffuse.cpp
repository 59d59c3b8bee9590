/*
 * Copies a pixel from a random diagonal offset, the same on both axes, straight into the source,
 * so pixels handled later can read ones already replaced.
 */
#include "imaging/ImageDiffuse.h"

#include <cstdlib>

CImageEx::CImageDiffuse::CImageDiffuse(int amount) : m_amount(amount)
{
}

void CImageEx::CImageDiffuse::ProcessPixel(unsigned char* source, unsigned char*, int x, int y)
{
    const long long d = static_cast<long long>(m_amount * ((std::rand() % 101) / 100.0) - m_amount / 2);
    // An offset reaching column 0 or beyond is dropped for this axis only.
    long long dx = x + d <= 0 ? 0 : d;
    if (x + dx >= m_width)
        dx = 0;
    long long dy = y + d <= 0 ? 0 : d;
    if (y + dy >= m_height)
        dy = 0;
    const unsigned char* from = source + (static_cast<size_t>(y + dy) * m_width + (x + dx)) * 3;
    unsigned char* to = source + (static_cast<size_t>(y) * m_width + x) * 3;
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}
