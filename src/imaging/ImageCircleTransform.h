/*
 * Holds the settings of a distortion that reads the source and writes to a separate copy.
 */
#pragma once

#include "imaging/ImageFilter.h"

// Punch (0), pinch (1), twirl (2) or cylinder (3) inside a circle.
class CImageEx::CImageCircleTransform : public CImageEx::CImageFilter
{
public:
    CImageCircleTransform(int type, int radius, float factor, int centreX, int centreY);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    int m_type;
    int m_radius;
    // Divides the distance to give the added angle, in type 2 only.
    float m_factor;
    int m_centreX;
    int m_centreY;
};
