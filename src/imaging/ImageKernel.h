#pragma once

#include "imaging/ImageFilter.h"

// Convolution with a size x size kernel, edges replicated.
class CImageEx::CImageKernel : public CImageEx::CImageFilter
{
public:
    CImageKernel(long* kernel, int size, int divisor, int offset);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    long* m_kernel;
    int m_size;
    int m_divisor;
    int m_offset;
};
