#pragma once

#include "imaging/ImageFilter.h"

// Average along a line through the pixel.
class CImageEx::CImageMotionBlur : public CImageEx::CImageFilter
{
public:
    CImageMotionBlur(int angle, int distance);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    int m_distance;
    double m_cos;
    double m_sin;
};
