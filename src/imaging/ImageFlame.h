#pragma once

#include "imaging/ImageFilter.h"

// Warm tones from bluish pixels.
class CImageEx::CImageFlame : public CImageEx::CImageFilter
{
public:
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;
};
