#pragma once

#include "imaging/ImageFilter.h"

// Weighted grey of the three channels.
class CImageEx::CImageGrayScale : public CImageEx::CImageFilter
{
public:
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;
};
