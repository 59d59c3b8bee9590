#pragma once

#include "imaging/ImageFilter.h"

// Keeps only a channel strictly larger than both others.
class CImageEx::CImageThermique : public CImageEx::CImageFilter
{
public:
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;
};
