/*
 * Overwrites the pixel in the source; a single channel above 126 is enough for black.
 */
#include "imaging/ImageBlack.h"

void CImageEx::CImageBlack::ProcessPixel(unsigned char* source, unsigned char*, int x, int y)
{
    unsigned char* p = source + (static_cast<size_t>(y) * m_width + x) * 3;
    const unsigned char v = (p[0] <= 126 && p[1] <= 126 && p[2] <= 126) ? 255 : 0;
    p[0] = p[1] = p[2] = v;
}
