#pragma once

#include "imaging/ImageFilter.h"

// Average grey of the three channels.
class CImageEx::CImageMetallicStep1 : public CImageEx::CImageFilter
{
public:
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;
};
