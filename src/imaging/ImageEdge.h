#pragma once

#include "imaging/ImageFilter.h"

// 255 minus the range of each channel over the window.
class CImageEx::CImageEdge : public CImageEx::CImageFilter
{
public:
    explicit CImageEdge(int size);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    int m_size;
};
