/*
 * Tints a picture through one ramp per channel, filled in the constructor. Each channel indexes
 * its own table, so a pixel lands on a colour of the ramp when its three channels are equal, as in
 * a grey picture.
 */
#include "imaging/ImageMetallicStep3.h"

#include <cstring>

CImageEx::CImageMetallicStep3::CImageMetallicStep3(int style)
{
    // A style other than 1 or 2 leaves the tables at zero and turns pixels black.
    std::memset(m_red, 0, sizeof m_red);
    std::memset(m_green, 0, sizeof m_green);
    std::memset(m_blue, 0, sizeof m_blue);
    if (style == 1)
    {
        MakeGradient(0, 55, 0, 0, 0, 190, 55, 0, m_red, m_green, m_blue);
        // Each segment starts at the index and colour where the previous one ends.
        MakeGradient(55, 155, 190, 55, 0, 255, 190, 50, m_red, m_green, m_blue);
        MakeGradient(155, 255, 255, 190, 50, 255, 255, 255, m_red, m_green, m_blue);
    }
    else if (style == 2)
    {
        MakeGradient(0, 55, 0, 0, 0, 0, 65, 205, m_red, m_green, m_blue);
        MakeGradient(55, 155, 0, 65, 205, 65, 205, 255, m_red, m_green, m_blue);
        MakeGradient(155, 255, 65, 205, 255, 255, 255, 255, m_red, m_green, m_blue);
    }
}

void CImageEx::CImageMetallicStep3::ProcessPixel(unsigned char* source, unsigned char*, int x, int y)
{
    unsigned char* p = source + (static_cast<size_t>(y) * m_width + x) * 3;
    p[0] = m_red[p[0]];
    p[1] = m_green[p[1]];
    p[2] = m_blue[p[2]];
}
