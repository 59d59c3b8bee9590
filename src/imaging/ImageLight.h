#pragma once

#include "imaging/ImageFilter.h"

// Brightness and contrast through one table of 256 values.
class CImageEx::CImageLight : public CImageEx::CImageFilter
{
public:
    CImageLight(long brightness, long contrast);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    unsigned char m_table[256];
};
