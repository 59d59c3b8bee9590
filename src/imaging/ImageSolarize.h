#pragma once

#include "imaging/ImageFilter.h"

// Values within band of the middle are inverted.
class CImageEx::CImageSolarize : public CImageEx::CImageFilter
{
public:
    explicit CImageSolarize(int band);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    int m_band;
};
