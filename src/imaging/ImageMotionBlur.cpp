/*
 * Averages the source pixels met in up to 2 * m_distance + 1 steps along a line centred on the
 * pixel. The constructor fixes the line's direction.
 */
#include "imaging/ImageMotionBlur.h"

#include <cmath>

CImageEx::CImageMotionBlur::CImageMotionBlur(int angle, int distance) : m_distance(distance)
{
    const double pi = 3.1415927410125732;
    // Angle 0 gives a horizontal line and 90 a vertical one; steps run both ways, so the sign of
    // the direction hardly matters.
    const double theta = (180.0 - angle) / 180.0 * pi;
    m_cos = std::cos(theta);
    m_sin = std::sin(theta);
    m_rowsIndependent = true;
}

void CImageEx::CImageMotionBlur::ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y)
{
    const size_t stride = static_cast<size_t>(m_width) * 3;
    long long sum[3] = {0, 0, 0};
    long long count = 0;
    for (long long k = -static_cast<long long>(m_distance); k <= m_distance; ++k)
    {
        const long long column = x + static_cast<long long>(k * m_cos);
        const long long row = y + static_cast<long long>(k * m_sin);
        // Steps outside the picture are left out of count as well, so edges do not darken.
        if (column < 0 || row < 0 || column >= m_width || row >= m_height)
            continue;
        const unsigned char* p = source + row * stride + column * 3;
        sum[0] += p[0];
        sum[1] += p[1];
        sum[2] += p[2];
        ++count;
    }
    unsigned char* out = (copy ? copy : source) + y * stride + x * 3;
    // A negative distance takes no steps; otherwise k = 0 counts the pixel itself.
    if (count == 0)
        return;
    for (int c = 0; c < 3; ++c)
        out[c] = static_cast<unsigned char>(sum[c] / count);
}
