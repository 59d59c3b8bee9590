/*
 * Distorts the inside of a circle by working backwards: each target position becomes a distance
 * and an angle about the centre, one of which the type may alter, and the colour is fetched from
 * the source position they lead to. Skipped pixels keep what the copy already holds.
 */
#include "imaging/ImageCircleTransform.h"

#include <cmath>

CImageEx::CImageCircleTransform::CImageCircleTransform(int type, int radius, float factor, int centreX, int centreY)
    : m_type(type), m_radius(radius), m_factor(factor), m_centreX(centreX), m_centreY(centreY)
{
    m_rowsIndependent = true;
}

void CImageEx::CImageCircleTransform::ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y)
{
    if (!copy)
        return;
    const double dx = static_cast<double>(m_centreX) - x, dy = static_cast<double>(m_centreY) - y;
    double r = std::sqrt(static_cast<double>(static_cast<float>(dx * dx + dy * dy)));
    if (r >= m_radius)
        return;
    double theta = std::atan2(dy, dx);
    double column, row;
    switch (m_type)
    {
    case 0:
        // With radius 100, a distance of 50 reads from 25, which magnifies the middle.
        r = r * r / m_radius;
        break;
    case 1:
        // The reverse curve: with radius 100, a distance of 25 reads from 50.
        r = std::sqrt(r * m_radius);
        break;
    case 2:
        theta += r / m_factor;
        break;
    case 3:
        break;
    default:
        return;
    }
    if (m_type == 3)
    {
        column = std::trunc(std::fabs(theta * 2 * m_centreX / 6.2831852));
        row = std::trunc(std::fabs(r * 2 * m_centreY / m_radius));
    }
    else
    {
        column = m_centreX - std::trunc(r * std::cos(theta));
        row = m_centreY - std::trunc(r * std::sin(theta));
    }
    // The negated test also turns away NaN, which a zero factor produces in the twirl.
    if (!(column >= 0 && column < m_width && row >= 0 && row < m_height))
        return;
    const unsigned char* from = source + (static_cast<size_t>(row) * m_width + static_cast<size_t>(column)) * 3;
    unsigned char* to = copy + (static_cast<size_t>(y) * m_width + x) * 3;
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}
