/*
 * Shows how much each channel varies around a pixel: flat areas come out white and strong edges
 * dark.
 */
#include "imaging/ImageEdge.h"

CImageEx::CImageEdge::CImageEdge(int size) : m_size(size)
{
    m_rowsIndependent = true;
}

void CImageEx::CImageEdge::ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y)
{
    const size_t stride = static_cast<size_t>(m_width) * 3;
    unsigned char* out = (copy ? copy : source) + y * stride + x * 3;
    // Without a window there is no range to measure, and the pixel turns black.
    if (m_size <= 0)
    {
        out[0] = out[1] = out[2] = 0;
        return;
    }
    int low[3], high[3];
    WindowMinMax(source, x, y, m_size, low, high);
    for (int c = 0; c < 3; ++c)
        out[c] = static_cast<unsigned char>(255 - (high[c] - low[c]));
}
