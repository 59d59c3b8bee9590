/*
 * Declares a pixel filter that adds no state of its own.
 */
#pragma once

#include "imaging/ImageFilter.h"

// Brown-toned grey.
class CImageEx::CImageSepia : public CImageEx::CImageFilter
{
public:
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;
};
