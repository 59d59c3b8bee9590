/*
 * Declares the inverting filter, which adds no fields to its base.
 */
#pragma once

#include "imaging/ImageFilter.h"

// Every channel inverted.
class CImageEx::CImageNegative : public CImageEx::CImageFilter
{
public:
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;
};
