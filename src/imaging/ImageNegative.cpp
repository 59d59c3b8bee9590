/*
 * Inverts a pixel in place, v becoming 255 - v, so a second pass restores the picture.
 */
#include "imaging/ImageNegative.h"

void CImageEx::CImageNegative::ProcessPixel(unsigned char* source, unsigned char*, int x, int y)
{
    unsigned char* p = source + (static_cast<size_t>(y) * m_width + x) * 3;
    p[0] = static_cast<unsigned char>(255 - p[0]);
    p[1] = static_cast<unsigned char>(255 - p[1]);
    p[2] = static_cast<unsigned char>(255 - p[2]);
}
