/*
 * Builds up a matrix from rotations and scalings and maps whole-number points through it. Each
 * operation is multiplied on after those already present, so the order of calls matters. Results
 * stay in single precision until TransformPoint rounds them.
 */
#include "foundation/Transform.h"

#include <climits>
#include <cmath>
#include <cstring>

wxIMPLEMENT_DYNAMIC_CLASS(CTransform, wxObject);

namespace
{
const float matrixIdentity[3][2] = {{1, 0}, {0, 1}, {0, 0}};

// Degrees to radians with the shortened single-precision factor.
const float kRadiansPerDegree = 0.01745328f;

// Rounds half away from zero; values outside the int range saturate and NaN
// gives 0.
int RoundCoordinate(float value)
{
    if (std::isnan(value))
        return 0;
    const float magnitude = std::fabs(value);
    // 2147483648 is exact as a float while INT_MAX is not, and converting a value outside the int
    // range is undefined.
    if (magnitude >= 2147483648.0f)
        return value < 0 ? INT_MIN : INT_MAX;
    float whole = std::floor(magnitude);
    // Working on the magnitude makes both signs alike: -2.5 becomes 2.5, then 3, then -3.
    if (magnitude - whole >= 0.5f)
        whole += 1;
    if (whole >= 2147483648.0f)
        return value < 0 ? INT_MIN : INT_MAX;
    const int rounded = static_cast<int>(whole);
    return value < 0 ? -rounded : rounded;
}
} // namespace

CTransform::CTransform()
{
    std::memcpy(m_matrix, matrixIdentity, sizeof(m_matrix));
}

// The offset row turns too, so this rotates about the origin; 900 takes (1, 0) to (0, 1).
void CTransform::Rotate(int tenths)
{
    const float radians = static_cast<float>(tenths) / 10.0f * kRadiansPerDegree;
    const float c = static_cast<float>(std::cos(static_cast<double>(radians)));
    const float s = static_cast<float>(std::sin(static_cast<double>(radians)));
    for (auto& row : m_matrix)
    {
        const float u = row[0];
        const float v = row[1];
        row[0] = u * c - v * s;
        row[1] = u * s + v * c;
    }
}

void CTransform::Rotate(int tenths, float cx, float cy, const wxSize& size)
{
    // A box with a zero side has no ellipse to keep; it turns unscaled.
    const bool square = size.x == size.y || size.x == 0 || size.y == 0;
    float sx = 1;
    float sy = 1;
    if (!square)
    {
        // For 200 × 100, sy is 2: relative to the centre, (100, 0) turned by 90 degrees becomes
        // (0, 100) and is scaled back to (0, 50), still on the ellipse.
        if (size.x > size.y)
            sy = static_cast<float>(size.x) / static_cast<float>(size.y);
        else
            sx = static_cast<float>(size.y) / static_cast<float>(size.x);
    }

    // Moves the centre to the origin; the last two lines move it back.
    m_matrix[2][0] -= cx;
    m_matrix[2][1] -= cy;
    if (square)
    {
        Rotate(tenths);
    }
    else
    {
        Scale(sx, sy);
        Rotate(tenths);
        Scale(1.0f / sx, 1.0f / sy);
    }
    m_matrix[2][0] += cx;
    m_matrix[2][1] += cy;
}

void CTransform::Scale(float sx, float sy)
{
    if (sx == 1.0f && sy == 1.0f)
        return;
    for (auto& row : m_matrix)
    {
        row[0] *= sx;
        row[1] *= sy;
    }
}

wxPoint CTransform::TransformPoint(const wxPoint& point) const
{
    const float x = static_cast<float>(point.x);
    const float y = static_cast<float>(point.y);
    const float tx = m_matrix[0][0] * x + m_matrix[1][0] * y + m_matrix[2][0];
    const float ty = m_matrix[0][1] * x + m_matrix[1][1] * y + m_matrix[2][1];
    return wxPoint(RoundCoordinate(tx), RoundCoordinate(ty));
}
