#pragma once

#include "imaging/ImageFilter.h"

// Raises green and blue of light pixels, darkens dark ones, in passes.
class CImageEx::CImageComic : public CImageEx::CImageFilter
{
public:
    CImageComic(int amount, int passes);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    int m_amount;
    int m_passes;
};
