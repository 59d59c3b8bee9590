/*
 * Declares a filter whose one field is the amount, kept as int.
 */
#pragma once

#include "imaging/ImageFilter.h"

// Random noise on every channel.
class CImageEx::CImageNoise : public CImageEx::CImageFilter
{
public:
    explicit CImageNoise(long amount);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    int m_amount;
};
