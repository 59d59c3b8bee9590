/*
 * Replaces each pixel in source by its luminance, raised for red and lowered for green and blue.
 */
#include "imaging/ImageSepia.h"

void CImageEx::CImageSepia::ProcessPixel(unsigned char* source, unsigned char*, int x, int y)
{
    unsigned char* p = source + (static_cast<size_t>(y) * m_width + x) * 3;
    const int l = static_cast<unsigned char>(static_cast<int>(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]));
    // Grey 100 becomes 149, 86, 44.
    p[0] = static_cast<unsigned char>(l > 206 ? 255 : l + 49);
    p[1] = static_cast<unsigned char>(l < 14 ? 0 : l - 14);
    p[2] = static_cast<unsigned char>(l < 56 ? 0 : l - 56);
}
