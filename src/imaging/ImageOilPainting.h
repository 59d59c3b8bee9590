#pragma once

#include "imaging/ImageFilter.h"

// The average colour of the most common luminance level in the window.
class CImageEx::CImageOilPainting : public CImageEx::CImageFilter
{
public:
    CImageOilPainting(int radius, int levels);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    int m_radius;
    int m_levels;
};
