#pragma once

#include "imaging/ImageFilter.h"

// Every pixel from a random position in a size x size square; the
// constructor reseeds the random generator.
class CImageEx::CImageSplash : public CImageEx::CImageFilter
{
public:
    explicit CImageSplash(int size);
    void ProcessPixel(unsigned char* source, unsigned char* copy, int x, int y) override;

private:
    int m_size;
};
