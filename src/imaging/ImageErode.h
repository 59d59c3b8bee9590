#pragma once

#include "imaging/ImageFilter.h"

// Minimum of each channel over the window.
class CImageEx::CImageErode : public CImageEx::CImageFilter
{
public:
    explicit CImageErode(int size);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    int m_size;
};
