/*
 * Declares a filter that stores the wavelength alone and works out each pixel's displacement on
 * the fly.
 */
#pragma once

#include "imaging/ImageFilter.h"

// Radial waves, sampled bicubically.
class CImageEx::CImageRipple : public CImageEx::CImageFilter
{
public:
    explicit CImageRipple(int wavelength);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    int m_wavelength;
};
