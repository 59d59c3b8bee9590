/*
 * Computes a pixel as the weighted mean of a square window, each kernel row weighting one source
 * row. Taps outside the picture are skipped and their weights stay out of the divisor.
 */
#include "imaging/ImageCorrelation.h"

#include <cstdlib>

CImageEx::CImageCorrelation::CImageCorrelation(int** rows, int size) : m_rows(rows), m_size(size)
{
    m_rowsIndependent = true;
}

void CImageEx::CImageCorrelation::ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y)
{
    long long sum[3] = {0, 0, 0};
    long long weights = 0;
    const size_t stride = static_cast<size_t>(m_width) * 3;
    for (int i = 0; i < m_size; ++i)
    {
        // Size 3 covers offsets -1 to 1, and an even size such as 4 covers -2 to 1.
        const int row = y - (m_size >> 1) + i;
        if (row < 0)
            continue;
        if (row >= m_height)
            break;
        for (int j = 0; j < m_size; ++j)
        {
            const int column = x - (m_size >> 1) + j;
            if (column < 0 || column >= m_width)
                continue;
            const int w = m_rows[i][j];
            const unsigned char* p = source + row * stride + column * 3;
            weights += w;
            sum[0] += static_cast<long long>(w) * p[0];
            sum[1] += static_cast<long long>(w) * p[1];
            sum[2] += static_cast<long long>(w) * p[2];
        }
    }
    unsigned char* out = (copy ? copy : source) + y * stride + x * 3;
    // The absolute value lets the sum keep its sign when the weights total less than zero; totals
    // of -1, 0 and 1 leave it undivided.
    const long long divisor = std::llabs(weights);
    for (int c = 0; c < 3; ++c)
    {
        const long long v = divisor >= 2 ? sum[c] / divisor : sum[c];
        out[c] = static_cast<unsigned char>(v < 0 ? 0 : (v > 255 ? 255 : v));
    }
}
