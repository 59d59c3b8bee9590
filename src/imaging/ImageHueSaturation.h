#pragma once

#include "imaging/ImageFilter.h"

// Shifts the hue and scales the saturation through two tables
// (100 and 100 keep both).
class CImageEx::CImageHueSaturation : public CImageEx::CImageFilter
{
public:
    CImageHueSaturation(int hue, int saturation);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    int m_hueTable[256];
    int m_saturationTable[256];
};
