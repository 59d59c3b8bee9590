/*
 * Replaces each channel by the weighted sum of the m_size x m_size pixels around it, divided,
 * offset and limited to 0 to 255. Pixels are read from source and written to copy when there is
 * one.
 */
#include "imaging/ImageKernel.h"

#include <algorithm>

// The kernel pointer is kept as it is, so its size * size weights must stay alive while the filter
// runs.
CImageEx::CImageKernel::CImageKernel(long* kernel, int size, int divisor, int offset)
    : m_kernel(kernel), m_size(size), m_divisor(divisor), m_offset(offset)
{
    m_rowsIndependent = true;
}

void CImageEx::CImageKernel::ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y)
{
    const int half = m_size / 2;
    long long sum[3] = {0, 0, 0};
    const size_t stride = static_cast<size_t>(m_width) * 3;
    // Away from the edges the whole window fits, which saves limiting every coordinate.
    const bool inside = x >= half && y >= half && x - half + m_size <= m_width && y - half + m_size <= m_height;
    for (int j = 0; j < m_size; ++j)
    {
        const int row = inside ? y + j - half : std::min(std::max(y + j - half, 0), m_height - 1);
        const unsigned char* line = source + row * stride;
        const long* weights = m_kernel + static_cast<size_t>(j) * m_size;
        for (int i = 0; i < m_size; ++i)
        {
            // At x = 0 with size 3, columns -1, 0 and 1 are read as 0, 0 and 1.
            const int column = inside ? x + i - half : std::min(std::max(x + i - half, 0), m_width - 1);
            const unsigned char* p = line + column * 3;
            const long w = weights[i];
            sum[0] += w * p[0];
            sum[1] += w * p[1];
            sum[2] += w * p[2];
        }
    }
    unsigned char* out = (copy ? copy : source) + y * stride + x * 3;
    for (int c = 0; c < 3; ++c)
    {
        // A divisor of 0 means no division.
        const long long v = (m_divisor == 0 ? sum[c] : sum[c] / m_divisor) + m_offset;
        out[c] = static_cast<unsigned char>(v < 0 ? 0 : (v > 255 ? 255 : v));
    }
}
