/*
 * Gives each channel the lowest value WindowMinMax reports around the pixel, so dark areas spread.
 */
#include "imaging/ImageErode.h"

CImageEx::CImageErode::CImageErode(int size) : m_size(size)
{
    m_rowsIndependent = true;
}

void CImageEx::CImageErode::ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y)
{
    const size_t stride = static_cast<size_t>(m_width) * 3;
    unsigned char* out = (copy ? copy : source) + y * stride + x * 3;
    // An empty window gives white, the neutral value of a minimum over bytes.
    if (m_size <= 0)
    {
        out[0] = out[1] = out[2] = 255;
        return;
    }
    int low[3], high[3];
    WindowMinMax(source, x, y, m_size, low, high);
    for (int c = 0; c < 3; ++c)
        out[c] = static_cast<unsigned char>(low[c]);
}
