/*
 * Brightens each pixel by strength percent of itself plus strength percent of the same pixel in a
 * blurred picture, which the caller owns and must keep at the same size.
 */
#include "imaging/ImageGlow.h"

CImageEx::CImageGlow::CImageGlow(const unsigned char* blurred, int strength) : m_blurred(blurred), m_strength(strength)
{
    m_rowsIndependent = true;
}

void CImageEx::CImageGlow::ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y)
{
    const size_t offset = (static_cast<size_t>(y) * m_width + x) * 3;
    unsigned char* out = (copy ? copy : source) + offset;
    for (int c = 0; c < 3; ++c)
    {
        // With strength 20, source 100 and blurred 100 give 14000, thus 140; source 200 gives
        // 26000, which is held at 255.
        const long long v = (100LL + m_strength) * source[offset + c] + static_cast<long long>(m_strength) * m_blurred[offset + c];
        out[c] = static_cast<unsigned char>(v <= -100 ? 0 : (v >= 25600 ? 255 : v / 100));
    }
}
