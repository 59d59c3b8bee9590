/*
 * Averages the block whose top left corner is (x, y) and fills the block with the result. One
 * ProcessPixel call covers a whole block, and GetStep reports the block size, the distance at
 * which calls do not overlap.
 */
#include "imaging/ImagePixelate.h"

#include <algorithm>

// The size must not be 0, because its square is a divisor.
CImageEx::CImagePixelate::CImagePixelate(int size) : m_size(size)
{
}

int CImageEx::CImagePixelate::GetStep()
{
    return m_size;
}

void CImageEx::CImagePixelate::ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y)
{
    const size_t stride = static_cast<size_t>(m_width) * 3;
    // The sum is formed in long long, so a huge size cannot overflow before it is cut to the
    // picture.
    const int endX = static_cast<int>(std::min<long long>(m_width, static_cast<long long>(x) + m_size));
    const int endY = static_cast<int>(std::min<long long>(m_height, static_cast<long long>(y) + m_size));
    const unsigned char* corner = source + y * stride + x * 3;
    long long sum[3] = {0, 0, 0};
    for (int row = y; row < endY; ++row)
        for (int column = x; column < endX; ++column)
        {
            const unsigned char* p = source + row * stride + column * 3;
            sum[0] += p[0];
            sum[1] += p[1];
            sum[2] += p[2];
        }
    // Positions of the block outside the picture count with the corner's colour.
    const long long all = static_cast<long long>(m_size) * m_size;
    // Size 10 with 4 columns left and full height has 40 pixels inside and 60 outside.
    const long long outside = all - static_cast<long long>(endX - x) * (endY - y);
    unsigned char average[3];
    for (int c = 0; c < 3; ++c)
        average[c] = static_cast<unsigned char>((sum[c] + outside * corner[c]) / all);
    // The average is complete before the first write, so working in place is possible.
    unsigned char* out = copy ? copy : source;
    for (int row = y; row < endY; ++row)
        for (int column = x; column < endX; ++column)
        {
            unsigned char* p = out + row * stride + column * 3;
            p[0] = average[0];
            p[1] = average[1];
            p[2] = average[2];
        }
}
