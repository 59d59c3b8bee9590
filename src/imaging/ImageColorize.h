#pragma once

#include "imaging/ImageFilter.h"

// Lightness kept, hue and saturation given, blended by weight.
class CImageEx::CImageColorize : public CImageEx::CImageFilter
{
public:
    CImageColorize(unsigned char hue, unsigned char saturation, int weight, bool full);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    unsigned char m_hue;
    unsigned char m_saturation;
    int m_weight;
    int m_complement;
    bool m_full;
};
