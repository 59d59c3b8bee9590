/*
 * Adds the difference between a pixel and its lower-right neighbour to a base colour. When the
 * source itself is written, that neighbour must still hold its old value, or the difference is
 * wrong.
 */
#include "imaging/ImageEmboss.h"

#include <algorithm>
#include <cstdlib>

CImageEx::CImageEmboss::CImageEmboss(const wxColour& base, bool reverse) : m_base(base), m_reverse(reverse)
{
}

void CImageEx::CImageEmboss::ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y)
{
    if (x < 1 || y < 1 || x > m_width - 2 || y > m_height - 2)
        return;
    const size_t stride = static_cast<size_t>(m_width) * 3;
    unsigned char* p = source + y * stride + x * 3;
    const unsigned char* q = source + (y + 1) * stride + (x + 1) * 3;
    unsigned char* out = (copy ? copy : source) + y * stride + x * 3;
    const int base[3] = {m_base.Red(), m_base.Green(), m_base.Blue()};
    for (int c = 0; c < 3; ++c)
    {
        const int v = m_reverse ? base[c] + q[c] - p[c] : base[c] + p[c] - q[c];
        // Negative values are mirrored, not cut to zero: 10 - 30 gives 20.
        out[c] = static_cast<unsigned char>(std::min(255, std::abs(v)));
    }
}
