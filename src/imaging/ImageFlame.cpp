/*
 * Shifts pixels whose blue is at least as strong as their red towards red, and leaves the others
 * and all green values alone.
 */
#include "imaging/ImageFlame.h"

#include <algorithm>
#include <cstdlib>

void CImageEx::CImageFlame::ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y)
{
    const size_t offset = (static_cast<size_t>(y) * m_width + x) * 3;
    const int r = source[offset], g = source[offset + 1], b = source[offset + 2];
    unsigned char* out = copy ? copy + offset : source + offset;
    // For (100, 120, 200) the average is 140, r1 is 240 and m is 186, so the pixel becomes (240,
    // 120, 54).
    if (b >= r)
    {
        const int average = (r + g + b) / 3;
        const int r1 = r + average;
        const int m = (g + b + r1) / 3;
        out[0] = static_cast<unsigned char>(std::min(255, r1));
        out[2] = static_cast<unsigned char>(std::min(255, std::abs(r1 - m)));
    }
}
