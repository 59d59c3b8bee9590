#pragma once

#include "imaging/ImageFilter.h"

// Lightness inverted, hue and saturation kept.
class CImageEx::CImageInvertLuminance : public CImageEx::CImageFilter
{
public:
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;
};
