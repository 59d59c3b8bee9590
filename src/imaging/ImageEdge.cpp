#include "imaging/ImageEdge.h"

#include <algorithm>

CImageEx::CImageEdge::CImageEdge(int size) : m_size(size)
{
    m_rowsIndependent = true;
}

void CImageEx::CImageEdge::ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y)
{
    const int half = m_size / 2;
    const size_t stride = static_cast<size_t>(m_width) * 3;
    unsigned char* out = (copy ? copy : source) + y * stride + x * 3;
    if (m_size <= 0)
    {
        out[0] = out[1] = out[2] = 0;
        return;
    }
    int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
    for (int j = 0; j < m_size; ++j)
    {
        const int row = std::min(std::max(y + j - half, 0), m_height - 1);
        for (int i = 0; i < m_size; ++i)
        {
            const int column = std::min(std::max(x + i - half, 0), m_width - 1);
            const unsigned char* p = source + row * stride + column * 3;
            for (int c = 0; c < 3; ++c)
            {
                low[c] = std::min(low[c], static_cast<int>(p[c]));
                high[c] = std::max(high[c], static_cast<int>(p[c]));
            }
        }
    }
    for (int c = 0; c < 3; ++c)
        out[c] = static_cast<unsigned char>(255 - (high[c] - low[c]));
}
