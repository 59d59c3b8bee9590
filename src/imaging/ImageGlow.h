#pragma once

#include "imaging/ImageFilter.h"

// Adds a blurred copy to the picture by strength percent.
class CImageEx::CImageGlow : public CImageEx::CImageFilter
{
public:
    CImageGlow(const unsigned char* blurred, int strength);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    const unsigned char* m_blurred;
    int m_strength;
};
