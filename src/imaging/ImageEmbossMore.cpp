/*
 * Embosses a pixel by summing three rows in the columns left and right of it and adding the
 * difference to the base colour.
 */
#include "imaging/ImageEmbossMore.h"

CImageEx::CImageEmbossMore::CImageEmbossMore(const wxColour& base, bool reverse) : m_base(base), m_reverse(reverse)
{
    m_rowsIndependent = true;
}

void CImageEx::CImageEmbossMore::ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y)
{
    // A border two pixels wide is skipped, so the neighbours read below exist.
    if (x < 2 || y < 2 || x > m_width - 3 || y > m_height - 3)
        return;
    const size_t stride = static_cast<size_t>(m_width) * 3;
    unsigned char* out = (copy ? copy : source) + y * stride + x * 3;
    const int base[3] = {m_base.Red(), m_base.Green(), m_base.Blue()};
    for (int c = 0; c < 3; ++c)
    {
        int left = 0, right = 0;
        for (int row = y - 1; row <= y + 1; ++row)
        {
            left += source[row * stride + (x - 1) * 3 + c];
            right += source[row * stride + (x + 1) * 3 + c];
        }
        // With base 128, left 300 and right 250 the result is 178, or 78 reversed.
        out[c] = static_cast<unsigned char>(ClampByte(m_reverse ? base[c] + right - left : base[c] + left - right));
    }
}
