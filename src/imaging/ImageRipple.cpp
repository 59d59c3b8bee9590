/*
 * Samples source at coordinates scaled by a sine of the distance from the centre and writes the
 * result to copy.
 */
#include "imaging/ImageRipple.h"

#include <algorithm>
#include <cmath>

CImageEx::CImageRipple::CImageRipple(int wavelength) : m_wavelength(wavelength)
{
    m_rowsIndependent = true;
}

void CImageEx::CImageRipple::ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y)
{
    // A wavelength of 0 leaves the picture as it is (and would divide by 0).
    if (m_wavelength == 0 || !copy)
        return;
    const double d = m_wavelength / 10.0;
    const double dx = x - m_width * 0.5, dy = y - m_height * 0.5;
    // Adding 1 keeps r, and so the divisor rr, above zero.
    const double r = std::sqrt(dx * dx + dy * dy) + 1;
    const double rr = std::max(d, r);
    // Wavelength 100 gives d = 10; near the centre rr is 10 too, and 1 + sin(1) is capped to 1.
    const double s = std::min(1.0, std::fabs((d * std::sin(rr / d) + rr) / rr));
    double sx = x * s, sy = y * s;
    if (!(sx >= 0 && sx < m_width))
        sx = x;
    if (!(sy >= 0 && sy < m_height))
        sy = y;
    ClampBicubic(m_width, m_height, sx, sy, copy + (static_cast<size_t>(y) * m_width + x) * 3, source, m_width * 3);
}
