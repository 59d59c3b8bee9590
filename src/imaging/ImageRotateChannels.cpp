/*
 * Reorders a pixel's channels; kinds 1 to 5 are the five orders that differ from the original.
 */
#include "imaging/ImageRotateChannels.h"

CImageEx::CImageRotateChannels::CImageRotateChannels(int kind) : m_kind(kind)
{
    m_rowsIndependent = true;
}

void CImageEx::CImageRotateChannels::ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y)
{
    const size_t offset = (static_cast<size_t>(y) * m_width + x) * 3;
    // All three are read before writing, since out may be the source pixel itself.
    const unsigned char r = source[offset], g = source[offset + 1], b = source[offset + 2];
    unsigned char* out = copy ? copy + offset : source + offset;
    switch (m_kind)
    {
    case 1: out[0] = r; out[1] = b; out[2] = g; break;
    case 2: out[0] = b; out[1] = r; out[2] = g; break;
    case 3: out[0] = b; out[1] = g; out[2] = r; break;
    case 4: out[0] = g; out[1] = r; out[2] = b; break;
    case 5: out[0] = g; out[1] = b; out[2] = r; break;
    // Other kinds write nothing, so the target keeps what it held.
    default: break;
    }
}
