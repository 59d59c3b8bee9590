/*
 * Overwrites a pixel's three channels with one truncated grey, weighted 72% green, 21% red and 7%
 * blue.
 */
#include "imaging/ImageGrayScale.h"

void CImageEx::CImageGrayScale::ProcessPixel(unsigned char* source, unsigned char*, int x, int y)
{
    unsigned char* p = source + (static_cast<size_t>(y) * m_width + x) * 3;
    const unsigned char v = static_cast<unsigned char>(static_cast<int>((72 * p[1] + 21 * p[0] + 7 * p[2]) / 100.0f));
    p[0] = p[1] = p[2] = v;
}
