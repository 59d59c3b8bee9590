#pragma once

#include <wx/gdicmn.h>
#include <wx/object.h>

// A 2-D affine transform in single precision. The rows of m_matrix are
// (a, b), (c, d) and the offset (dx, dy); a point (x, y) maps to
// (a*x + c*y + dx, b*x + d*y + dy).
class CTransform : public wxObject
{
public:
    CTransform();

    // Multiplies the transform by a rotation; the angle is in tenths of a degree.
    void Rotate(int tenths);
    // Rotation about (cx, cy) in a space scaled so that the size becomes a
    // square: a point on the ellipse inscribed in the box stays on it.
    void Rotate(int tenths, float cx, float cy, const wxSize& size);
    void Scale(float sx, float sy);
    // The transformed point, each coordinate rounded half away from zero.
    wxPoint TransformPoint(const wxPoint& point) const;

    float m_matrix[3][2];

private:
    wxDECLARE_DYNAMIC_CLASS(CTransform);
};
