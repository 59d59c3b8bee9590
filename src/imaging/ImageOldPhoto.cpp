/*
 * Turns a pixel into grey with a random offset and then lowers its blue. m_offset survives from
 * call to call, so the result depends on the order in which pixels arrive.
 */
#include "imaging/ImageOldPhoto.h"

#include <cstdlib>

CImageEx::CImageOldPhoto::CImageOldPhoto(int strength, int* columnOffsets)
    : m_strength(strength), m_columnOffsets(columnOffsets)
{
}

void CImageEx::CImageOldPhoto::ProcessPixel(unsigned char* source, unsigned char*, int x, int y)
{
    unsigned char* p = source + (static_cast<size_t>(y) * m_width + x) * 3;
    const int spread = m_strength / 3;
    // A strength below -2 would make the modulus zero or negative.
    const int modulus = spread + 1 > 0 ? spread + 1 : 1;
    const int r1 = std::rand() % 101;
    const int r2 = std::rand();
    // An even r1 draws a new offset and stores it for the column; otherwise the column's stored
    // offset or the previous pixel's is used.
    if ((r1 & 1) == 0)
    {
        // Strength 30 gives spread 10 and offsets from -10 to 0.
        m_offset = r2 % modulus - spread;
        if (m_columnOffsets)
            m_columnOffsets[x] = m_offset;
    }
    else if ((r2 % 101) % 2 == 0 && m_columnOffsets)
        m_offset = m_columnOffsets[x];
    const int l = static_cast<int>(0.715399980545044 * p[1] + 0.21250000596046448 * p[0] + 0.07209999859333038 * p[2]);
    const double v = m_offset + (m_strength / 1000.0 + 1.0) * l;
    const int c = v < 0 ? 0 : (v > 255 ? 255 : static_cast<int>(v));
    p[0] = p[1] = static_cast<unsigned char>(c);
    p[2] = static_cast<unsigned char>(ClampByte(static_cast<int>(static_cast<long long>(c) * (100 - spread) / 100)));
}
