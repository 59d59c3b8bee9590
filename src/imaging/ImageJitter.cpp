/*
 * Gives a pixel in copy the colour of a source pixel found by two random draws, one per axis.
 * Without a copy, or when the draw lands outside the picture, nothing is written.
 */
#include "imaging/ImageJitter.h"

#include <cstdlib>

CImageEx::CImageJitter::CImageJitter(long amount) : m_amount(amount)
{
}

void CImageEx::CImageJitter::ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y)
{
    const int r1 = std::rand();
    const int r2 = std::rand();
    const float f1 = static_cast<float>(r1) * 4.656612873077393e-10f;
    const float f2 = static_cast<float>(r2) * 4.656612873077393e-10f;
    // With amount 5 a fraction of 0.95 gives 4.5, which the later cast cuts to 4 rows.
    const double dy = 2.0 * m_amount * (static_cast<double>(f2) - 0.5);
    const double dx = 2.0 * m_amount * (static_cast<double>(f1) - 0.5);
    // Compared as real numbers first, so that huge amounts stay defined.
    if (!copy || y + dy <= -1 || y + dy >= m_height + 1.0 || x + dx <= -1 || x + dx >= m_width + 1.0)
        return;
    const int sy = y + static_cast<int>(dy), sx = x + static_cast<int>(dx);
    // The test on real numbers lets a sum such as m_height + 0.5 through, so the exact bounds are
    // checked here.
    if (sy < 0 || sy >= m_height || sx < 0 || sx >= m_width)
        return;
    const unsigned char* from = source + (static_cast<size_t>(sy) * m_width + sx) * 3;
    unsigned char* to = copy + (static_cast<size_t>(y) * m_width + x) * 3;
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}
