#pragma once

#include "imaging/ImageFilter.h"

// Every pixel from a random offset of up to half the amount, in place.
class CImageEx::CImageDiffuse : public CImageEx::CImageFilter
{
public:
    explicit CImageDiffuse(int amount);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    int m_amount;
};
