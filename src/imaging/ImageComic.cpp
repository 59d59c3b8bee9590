/*
 * Runs the passes over one pixel in place, testing it again in each: light pixels change by 5 *
 * amount in green and blue, dark ones by the opposite in all channels, and others stay as they
 * are.
 */
#include "imaging/ImageComic.h"

#include <algorithm>

CImageEx::CImageComic::CImageComic(int amount, int passes)
    : m_amount(amount), m_passes(std::min(passes, 256))
{
    // After 52 passes every change of 5 or more has left the range, so more
    // passes than 256 change nothing further.
}

void CImageEx::CImageComic::ProcessPixel(unsigned char* source, unsigned char*, int x, int y)
{
    unsigned char* p = source + (static_cast<size_t>(y) * m_width + x) * 3;
    const long long step = 5LL * m_amount;
    for (int pass = 0; pass < m_passes; ++pass)
    {
        if (p[0] >= 121 && p[1] >= 121 && p[2] >= 121)
        {
            // With amount 2, a green of 240 becomes 250 and then stays, because 260 is out of
            // range.
            for (int c = 1; c < 3; ++c)
                if (p[c] + step >= 0 && p[c] + step <= 255)
                    p[c] = static_cast<unsigned char>(p[c] + step);
        }
        else if (p[0] <= 119 && p[1] <= 119 && p[2] <= 119)
        {
            for (int c = 0; c < 3; ++c)
                if (p[c] - step >= 0 && p[c] - step <= 255)
                    p[c] = static_cast<unsigned char>(p[c] - step);
        }
    }
}
