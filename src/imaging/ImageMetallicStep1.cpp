/*
 * Greys a pixel in place by the truncated channel mean: 10, 20, 31 become 20.
 */
#include "imaging/ImageMetallicStep1.h"

void CImageEx::CImageMetallicStep1::ProcessPixel(unsigned char* source, unsigned char*, int x, int y)
{
    unsigned char* p = source + (static_cast<size_t>(y) * m_width + x) * 3;
    p[0] = p[1] = p[2] = static_cast<unsigned char>((p[0] + p[1] + p[2]) / 3);
}
