#pragma once

#include "imaging/ImageFilter.h"

// Dark pixels white, the rest black.
class CImageEx::CImageBlack : public CImageEx::CImageFilter
{
public:
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;
};
