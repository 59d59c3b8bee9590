#pragma once

#include "imaging/ImageFilter.h"

// Blocks of size x size in their average colour.
class CImageEx::CImagePixelate : public CImageEx::CImageFilter
{
public:
    explicit CImagePixelate(int size);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;
    int GetStep() override;

private:
    int m_size;
};
