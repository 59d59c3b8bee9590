/*
 * Recolours each pixel by whether its level lies in an inclusive range, writing to copy if there
 * is one and over source otherwise.
 */
#include "imaging/ImageThreshold.h"

CImageEx::CImageThreshold::CImageThreshold(bool levels, int low, int high, int channel, const wxColour& outside,
                                           const wxColour& inside)
    : m_levels(levels), m_high(high), m_channel(channel), m_low(low), m_outside(outside), m_inside(inside)
{
    // Each result needs only its own pixel and members fixed at construction.
    m_rowsIndependent = true;
}

void CImageEx::CImageThreshold::ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y)
{
    const size_t offset = (static_cast<size_t>(y) * m_width + x) * 3;
    const unsigned char* p = source + offset;
    unsigned char* out = copy ? copy + offset : source + offset;
    // Stays 0 for a channel outside 0 to 3.
    int v = 0;
    if (m_levels || m_channel == 0)
        v = static_cast<int>(0.2125f * p[0] + 0.7154f * p[1] + 0.0721f * p[2]);
    else if (m_channel >= 1 && m_channel <= 3)
        v = p[m_channel - 1];
    // With low above high nothing is inside. Outside, levels mode turns 100 into grey 96.
    if (m_low <= v && v <= m_high)
    {
        out[0] = m_inside.Red();
        out[1] = m_inside.Green();
        out[2] = m_inside.Blue();
    }
    else if (m_levels)
        out[0] = out[1] = out[2] = static_cast<unsigned char>(v & ~15);
    else
    {
        out[0] = m_outside.Red();
        out[1] = m_outside.Green();
        out[2] = m_outside.Blue();
    }
}
