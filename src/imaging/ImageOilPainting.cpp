/*
 * Sorts the pixels within m_radius into luminance levels, finds the fullest level and writes the
 * mean colour of its members.
 */
#include "imaging/ImageOilPainting.h"

#include <vector>

CImageEx::CImageOilPainting::CImageOilPainting(int radius, int levels) : m_radius(radius), m_levels(levels)
{
}

void CImageEx::CImageOilPainting::ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y)
{
    // White reaches level m_levels itself, so one more bin than levels is needed.
    const int bins = m_levels + 1;
    std::vector<int> count(bins, 0), red(bins, 0), green(bins, 0), blue(bins, 0);
    const size_t stride = static_cast<size_t>(m_width) * 3;
    for (int row = y - m_radius; row <= y + m_radius; ++row)
    {
        // The window is cut off at the edges instead of repeating edge pixels.
        if (row < 0)
            continue;
        if (row >= m_height)
            break;
        for (int column = x - m_radius; column <= x + m_radius; ++column)
        {
            if (column < 0)
                continue;
            if (column >= m_width)
                break;
            const unsigned char* p = source + row * stride + column * 3;
            // The weights add up to 1000, so with 10 levels a grey of 128 gives 1280000 / 255000 =
            // 5.
            const int level = static_cast<unsigned char>(m_levels * (114 * p[2] + 587 * p[1] + 299 * p[0]) / 255000);
            if (level >= bins)
                continue;
            ++count[level];
            red[level] += p[0];
            green[level] += p[1];
            blue[level] += p[2];
        }
    }
    int best = 0;
    // The strict comparison lets the darkest level win a tie.
    for (int k = 1; k < bins; ++k)
        if (count[k] > count[best])
            best = k;
    // A negative radius counts nothing, and the division below needs a count.
    if (count[best] == 0)
        return;
    unsigned char* out = (copy ? copy : source) + y * stride + x * 3;
    out[0] = static_cast<unsigned char>(red[best] / count[best]);
    out[1] = static_cast<unsigned char>(green[best] / count[best]);
    out[2] = static_cast<unsigned char>(blue[best] / count[best]);
}
