#pragma once

#include "imaging/ImageFilter.h"

// Every pixel from a random neighbour within amount.
class CImageEx::CImageJitter : public CImageEx::CImageFilter
{
public:
    explicit CImageJitter(long amount);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    long m_amount;
};
